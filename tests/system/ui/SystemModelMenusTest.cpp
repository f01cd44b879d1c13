// The System Model window's menus as the analyst uses them: the analysis and
// module files, the reports, the notes, the Edit and View menus and the
// window's own events.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <cmath>
#include <memory>

#include "core/ModuleTables.h"
#include "document/AnalysisDocument.h"
#include "document/AnalysisWriter.h"
#include "model/ModuleCorrelationTables.h"
#include "model/Screens.h"
#include "platform/Rtf.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ParetoPlot.h"
#include "reports/PrintPreviewWindow.h"
#include "reports/ReportRebuild.h"
#include "reports/SystemReport.h"
#include "support/ModalWindowDriver.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"
#include "support/StateComparison.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "system/ui/BridgeModules.h"
#include "system/ui/GridViewParts.h"
#include "system/ui/SystemModelForm.h"
#include "system/ui/SystemPopUps.h"
#include "tools/FindReplace.h"
#include "tools/NotesEditor.h"
#include "ui/ExitProgram.h"
#include "ui/MenuTree.h"
#include "ui/WindowHelpers.h"

namespace {

// Opens the System Model window on a prepared analysis and calls its menu handlers as a user's
// choice would. Answers to messages and file dialogs are queued in ui_ before a click, because the
// handlers ask while they run. The effect is then read from the session, settings, analysis, grid
// and recorded prompts. Hooks for the notes editor, the diagram picture, the printer and the
// preview replace parts that would open windows or need a device. They outlast a single test, so
// TearDown empties them once the window is gone.
class SystemModelMenusTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        // Later tests count on what this prepares: two modules, the first named "Bridge" and
        // holding the parameters p1 to p5 in its first five rows.
        SetUpBridgeModules(groups_);
        // An editor that returns at once, so a test that opens the notes does not wait for a user.
        setNotesEditor([](QWidget*, const QString&) {});
        // Reports that ask for the diagram get an empty picture with a fixed frame, so they need
        // no diagram window.
        setSystemDiagramProvider([](const QString&) {
            return std::optional<SystemDiagramPicture>(
                SystemDiagramPicture{QPicture(), QRectF(0, 0, 7200, 4320)});
        });
    }
    void TearDown() override {
        // The window is destroyed while its hooks and the base fixture still stand. The hooks go
        // next, since some of them refer to local variables of the test that has just ended.
        form_.reset();
        setNotesEditor({});
        setSystemDiagramProvider({});
        setReportPrinterHandler({});
        setPreviewHandler({});
        ShellTest::TearDown();
    }
    SystemModelForm& open() {
        // Assigning over a window that is still held builds the new one before the old one is
        // destroyed. A test that wants them strictly one after the other resets form_ first.
        form_ = ShowSystemModelForm(groups_);
        return *form_;
    }
    QAction* item(const char* name, int index = -1) {
        return findMenuItem(form_->MenuBar, QString::fromLatin1(name), index);
    }
    // An analysis with a file of its own, changed since.
    void titled() {
        session.AnalysisFileFolder = dir_.path();
        session.AnalysisFileName = QStringLiteral("bridge.vlm");
        // The changed flag is what makes New Analysis ask about saving.
        session.AnalysisChanged = true;
    }
    void focusGrid(int row, int column) {
        form_->ss_data->setFocus();
        // The grid takes the column first here, while cellText and this helper take the row first.
        form_->ss_data->SetActiveCell(column, row);
        // The change of focus is handled before the test goes on, because inserting and deleting
        // rows depend on the grid having the focus.
        QCoreApplication::processEvents();
    }
    std::unique_ptr<SystemModelForm> form_;
};

TEST_F(SystemModelMenusTest, NewAnalysisCancelledOrUntitledLeavesTheRecentFiles) {
    settings.RecentFiles[1] = QStringLiteral("/data/old.vlm");
    titled();
    SystemModelForm& f = open();
    // Cancel must stop the command before anything is touched: the module shown, the recent files
    // and the changed flag are all compared below.
    ui_->answers.push_back(MsgAnswer::Cancel);
    f.mnu_FileTopic_Click(1);
    EXPECT_TRUE(ui_->messageTexts().at(0).startsWith("Save changes to "));
    EXPECT_EQ(Named<QComboBox>(f, QStringLiteral("cbo_ModuleName"))->currentText(), "Bridge");
    EXPECT_EQ(settings.RecentFiles[1], "/data/old.vlm");
    EXPECT_TRUE(session.AnalysisChanged);

    // Answered No: a new analysis, the one left on the list.
    ui_->answers.push_back(MsgAnswer::No);
    f.mnu_FileTopic_Click(1);
    EXPECT_EQ(session.AnalysisFileName, kUntitled);
    // The analysis being left goes to the first place, and the older entry moves down to the
    // second, as the last check of this test shows.
    EXPECT_EQ(settings.RecentFiles[1], QDir(dir_.path()).filePath("bridge.vlm"));
    EXPECT_FALSE(session.AnalysisChanged);
    // This value and the series check box stand for the same option: 1 is ticked and 0 is not.
    EXPECT_EQ(analysis.system.ModuleEditAllowed, 1);
    EXPECT_TRUE(Named<QCheckBox>(f, QStringLiteral("chk_SeriesSystem"))->isChecked());

    // An untitled analysis never goes on the list.
    const QString first = settings.RecentFiles[1];
    // The new analysis is untitled and unchanged, so no answer is queued for this click.
    f.mnu_FileTopic_Click(1);
    EXPECT_EQ(settings.RecentFiles[1], first);
    EXPECT_EQ(settings.RecentFiles[2], "/data/old.vlm");
}

TEST_F(SystemModelMenusTest, SavesCancelledOrRefusedKeepTheAnalysis) {
    titled();
    SystemModelForm& f = open();
    const QString recent = settings.RecentFiles[1];
    // An empty answer plays a file dialog that was cancelled.
    ui_->fileAnswers.push_back(std::nullopt);
    f.mnu_FileTopic_Click(4);
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_EQ(session.AnalysisFileName, "bridge.vlm");
    EXPECT_EQ(settings.RecentFiles[1], recent);
    // The window must still take input after the cancelled dialog.
    EXPECT_TRUE(f.isEnabled());

    // A folder that cannot be made (a file stands in its place): one
    // message naming the file.
    QFile blocker(scratch("locked"));
    // A plain file named "locked" makes the folder of that name impossible. Unlike a folder
    // without write permission, this also works when the tests run with full rights.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ui_->prompts.clear();
    ui_->fileAnswers.push_back(scratch("locked/bridge.vlm"));
    f.mnu_FileTopic_Click(4);
    EXPECT_TRUE(session.AnalysisChanged);
    // Nothing may point at the place that failed: the folder, the recent files and the changed
    // flag stay as they were.
    EXPECT_EQ(session.AnalysisFileFolder, dir_.path());
    EXPECT_EQ(settings.RecentFiles[1], recent);
    const auto texts = ui_->messageTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].contains("bridge.vlm"));
}

// Save Analysis As has Ctrl+Shift+S here too, also where the desktop names no
// key, and the key saves under the name given from the grid's focus.
TEST_F(SystemModelMenusTest, CtrlShiftSSavesTheAnalysisUnderANewName) {
    titled();
    SystemModelForm& f = open();
    const QKeySequence key(QStringLiteral("Ctrl+Shift+S"));
    QAction* saveAs = item("mnu_FileTopic", 4);
    ASSERT_NE(saveAs, nullptr);
    EXPECT_TRUE(saveAs->shortcuts().contains(key));
    const QString path = QDir(dir_.path()).filePath(QStringLiteral("renamed.vlm"));
    ui_->fileAnswers.push_back(path);
    EXPECT_TRUE(pressShortcut(f.ss_data, key));
    // The queued path is used up, which shows that the key really reached the file dialog.
    EXPECT_TRUE(ui_->fileAnswers.empty());
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(session.AnalysisFileName, "renamed.vlm");
    EXPECT_FALSE(session.AnalysisChanged);
}

// Save As writes the modules as shown: the exit right after it asks only
// whether to end the session, for a new analysis and for the one saved
// again under another name.
TEST_F(SystemModelMenusTest, ExitRightAfterSaveAsAsksNothingAboutSaving) {
    int ended = 0;
    // Replaces the step that ends the process, which would stop the test run, with a counter.
    setEndProcessHandler([&ended] { ++ended; });
    titled();
    SystemModelForm& f = open();
    const auto exitAsks = [&] {
        ui_->prompts.clear();
        // Only one answer is queued, for the question about ending the session. The confirmed flag
        // is lowered after the exit, so that a later exit asks again.
        ui_->answers = {MsgAnswer::OK};
        f.mnu_Exit_Click();
        session.ExitConfirmed = false;
        return ui_->messageTexts();
    };
    // The whole list of messages is compared, so a question about saving would fail the test
    // wherever it came.
    const std::vector<QString> onlyTheEnd{"This will end your Velmoran session."};
    ui_->fileAnswers.push_back(scratch("first.vlm"));
    f.mnu_FileTopic_Click(4);
    ASSERT_EQ(session.AnalysisFileName, "first.vlm");
    EXPECT_EQ(exitAsks(), onlyTheEnd);
    EXPECT_EQ(ended, 1);
    // Saved again under another name after the window was shown anew.
    form_.reset();
    SystemModelForm& again = open();
    ui_->fileAnswers.push_back(scratch("second.vlm"));
    again.mnu_FileTopic_Click(4);
    ASSERT_EQ(session.AnalysisFileName, "second.vlm");
    ui_->prompts.clear();
    ui_->answers = {MsgAnswer::OK};
    again.mnu_Exit_Click();
    EXPECT_EQ(ui_->messageTexts(), onlyTheEnd);
    EXPECT_EQ(ended, 2);
    // The handler refers to a local counter and TearDown does not clear it, so it has to be
    // removed before the test returns.
    setEndProcessHandler({});
}

TEST_F(SystemModelMenusTest, OpenAnalysisKeepsTheFilesSeriesOptionAndRefusesADamagedFile) {
    analysis.system.ModuleEditAllowed = 0;
    analysis.system.SystemModuleTable.ModuleName[1] = QStringLiteral("Thermocouple");
    const QString path = scratch("series.vlm");
    session.AnalysisFileFolder = dir_.path();
    session.AnalysisFileName = QStringLiteral("series.vlm");
    ASSERT_TRUE(WriteAnalysisFile(analysis, session, settings, path));
    // Memory is reset after the file is written, so the name and the series option seen below can
    // only come from the file.
    ResetAnalysis(analysis, session, settings);
    SystemModelForm& f = open();
    ui_->fileAnswers.push_back(path);
    f.mnu_FileTopic_Click(2);
    EXPECT_EQ(Named<QComboBox>(f, QStringLiteral("cbo_ModuleName"))->currentText(), "Thermocouple");
    EXPECT_EQ(analysis.system.ModuleEditAllowed, 0);
    EXPECT_FALSE(Named<QCheckBox>(f, QStringLiteral("chk_SeriesSystem"))->isChecked());
    EXPECT_FALSE(session.AnalysisChanged);

    const QString damaged = scratch("damaged.vlm");
    QFile d(damaged);
    ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    // The text opens a quote that is never closed, as in a file cut off while being written.
    d.write("ZVKVLM,1.39,\"cut");
    d.close();
    const QString recent = settings.RecentFiles[1];
    ui_->prompts.clear();
    ui_->fileAnswers.push_back(damaged);
    f.mnu_FileTopic_Click(2);
    // A file that fails to load leaves the open analysis complete: its name, its modules and the
    // recent files.
    EXPECT_EQ(session.AnalysisFileName, "series.vlm");
    EXPECT_EQ(settings.RecentFiles[1], recent);
    EXPECT_EQ(Named<QComboBox>(f, QStringLiteral("cbo_ModuleName"))->currentText(), "Thermocouple");
    const auto texts = ui_->messageTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].contains("damaged.vlm"));
}

// The window tells its own callers how a module file command ended: a file
// that is no module file is told and fails, a cancelled dialog is no success
// either, a module read is one.
TEST_F(SystemModelMenusTest, TheModuleFileMenuSetsTheWindowsFlagFromTheOutcome) {
    SystemModelForm& f = open();
    // With the module marked as unchanged, opening a file has no question to ask first, so the
    // single message counted below is the one about the damaged file.
    session.ModuleChanged[1] = false;
    const QString damaged = scratch(QStringLiteral("damaged.mdl"));
    {
        // The inner block closes the file at its end, so its bytes are on disk before the menu
        // reads it.
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("ZVKVLM,1.39,\"cut");
    }
    ui_->fileAnswers.push_back(damaged);
    f.mnu_File_Module_Click(2);
    // The four commands run as failure, success, cancel, success. The flag has to change each
    // time, so a value left from the command before cannot pass.
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(ui_->messageTexts().size(), 1u);

    const QString good = scratch(QStringLiteral("bridge.mdl"));
    ui_->fileAnswers.push_back(good);
    f.mnu_File_Module_Click(4);
    ASSERT_TRUE(QFile::exists(good));
    EXPECT_FALSE(session.ErrorFlag);

    ui_->fileAnswers.push_back(std::nullopt);
    f.mnu_File_Module_Click(2);
    EXPECT_TRUE(session.ErrorFlag);

    ui_->fileAnswers.push_back(good);
    f.mnu_File_Module_Click(2);
    EXPECT_FALSE(session.ErrorFlag);
    // The path is kept by module number, so the file now belongs to module 1.
    EXPECT_EQ(session.ModuleFilePath[1], good);
}

TEST_F(SystemModelMenusTest, SaveModuleAfterTheLibraryAsksForANameOnce) {
    SystemModelForm& f = open();
    // Accepting a module from the library can set this flag, as the last test of this file shows.
    // While it is set, Save behaves like Save As and asks for a name.
    f.menuFlags().saveAsPending = true;
    const QString path = scratch("bridge.mdl");
    ui_->fileAnswers.push_back(path);
    f.mnu_File_Module_Click(3);
    ASSERT_EQ(ui_->fileRequests.size(), 1u);
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_FALSE(f.menuFlags().saveAsPending);

    analysis.system.SystemModuleTable.ModuleName[1] = QStringLiteral("Bridge 2");
    f.mnu_File_Module_Click(3);
    // The count stays at one: the second Save has a path by now and writes there without asking.
    // The new name found in the file proves that it did write.
    EXPECT_EQ(ui_->fileRequests.size(), 1u);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Bridge 2"));
    EXPECT_FALSE(session.ModuleChanged[1]);
}

TEST_F(SystemModelMenusTest, ReportsPrintEveryCopyAndPreviewTheirOwnKind) {
    SystemModelForm& f = open();
    QStringList docs;
    // The printer is set to three copies and adds the text of each to docs, so three complete
    // entries are expected.
    setReportPrinterHandler([&] { return std::make_unique<RecordingPrinter>(3, docs); });
    f.mnu_File_Report_Click(3);
    ASSERT_EQ(docs.size(), 3);
    for (const QString& d : docs)
        EXPECT_TRUE(d.contains("System Name:"));
    EXPECT_EQ(session.ReportPrinted.value(4), -1);

    // The previews carry their kind; the export renders the same report.
    QString exported;
    // The handler leaves the given document aside and builds a new one from the session, as an
    // export does. Its text therefore shows whether the session knows which report was previewed.
    setPreviewHandler([&](const ReportDocument&) {
        ReportDocument again;
        StartReportDocument(session, settings, again);
        // A failure here leaves only this lambda. The text from the preview before would then
        // remain and fail the checks that follow.
        ASSERT_TRUE(RebuildReport(analysis, session, settings, again));
        again.EndDoc();
        exported = renderAndReadPdf(again, scratch("export.pdf"), QString()).text;
    });
    f.mnu_File_Report_Click(4);
    EXPECT_EQ(session.ReportKind, "System");
    EXPECT_TRUE(exported.contains("System Analysis Results")) << exported.toStdString();
    f.mnu_File_Report_Click(2);
    EXPECT_EQ(session.ReportKind, "SysModule");
    EXPECT_TRUE(exported.contains("System Module Analysis Results")) << exported.toStdString();
    // The two titles differ by the word "Module" in the middle, so the title of the system report
    // is not found inside the other one.
    EXPECT_FALSE(exported.contains("System Analysis Results"));
}

TEST_F(SystemModelMenusTest, EmptyModuleNotesCannotBeIncluded) {
    analysis.notes.ModuleNotes[1] = QStringLiteral("{\\rtf1 Calibrated against the bridge.}");
    SystemModelForm& f = open();
    f.mnu_Notes_Click(1);
    // These flags use -1 for chosen and 0 for not chosen, and each click on the item switches
    // between them.
    EXPECT_EQ(session.ReportNotesSelected[19], -1);
    EXPECT_TRUE(item("mnu_Notes", 1)->isChecked());
    f.mnu_Notes_Click(1);
    EXPECT_EQ(session.ReportNotesSelected[19], 0);
    // The third click chooses the notes again, so that emptying them below has something to undo.
    f.mnu_Notes_Click(1);

    // The editor leaves the notes empty.
    QString key;
    setNotesEditor([this, &key](QWidget*, const QString& contextKey) {
        key = contextKey;
        analysis.notes.ModuleNotes[1].clear();
    });
    f.mnu_Notes_Click(0);
    EXPECT_EQ(key, Screen::SystemModules);
    // Back from the editor, the window looks at the notes again. Empty ones disable the item,
    // remove its tick and drop the notes from the report.
    EXPECT_FALSE(item("mnu_Notes", 1)->isEnabled());
    EXPECT_FALSE(item("mnu_Notes", 0)->isChecked());
    EXPECT_EQ(session.ReportNotesSelected[19], 0);
    // Notes without text are not included by the item either.
    f.mnu_Notes_Click(1);
    EXPECT_EQ(session.ReportNotesSelected[19], 0);
}

TEST_F(SystemModelMenusTest, ActivationInputPanelAndStartupScreen) {
    SystemModelForm& f = open();
    f.Form_Activate();
    EXPECT_TRUE(f.activated());
    // The coefficient equation starts hidden.
    EXPECT_FALSE(item("mnu_ViewTopic", 9)->isChecked());
    // A later activation lays nothing out again.
    f.txt_ModuleEquation->setFixedHeight(f.txt_ModuleEquation->height() + 40);
    // The height is read after 40 pixels were added by hand. A second layout would set it back and
    // show up as a difference.
    const int h = f.txt_ModuleEquation->height();
    f.Form_Activate();
    EXPECT_EQ(f.txt_ModuleEquation->height(), h);

    Named<QLineEdit>(f, QStringLiteral("InputSigmaBox"))->setText(QStringLiteral("0.25 mV"));
    // The panel repeats the box's text followed by one space, so an empty box gives a single space
    // and not an empty name.
    EXPECT_EQ(Named<QFrame>(f, QStringLiteral("InputSigmaPanel"))->accessibleName(), "0.25 mV ");
    Named<QLineEdit>(f, QStringLiteral("InputSigmaBox"))->clear();
    EXPECT_EQ(Named<QFrame>(f, QStringLiteral("InputSigmaPanel"))->accessibleName(), " ");

    // Triggering the action goes through its connection, as a click in the menu does. The choice
    // is in the settings file right afterwards.
    item("mnu_StartupScreen", 6)->trigger();
    EXPECT_TRUE(readIni().contains("Screen Name=System GUI"));
    item("mnu_StartupScreen", 1)->trigger();
    int checked = 0;
    // All seven items are counted, which shows that choosing item 1 removed the tick from item 6.
    for (int i = 0; i <= 6; ++i)
        checked += item("mnu_StartupScreen", i)->isChecked() ? 1 : 0;
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(item("mnu_StartupScreen", 1)->isChecked());
}

TEST_F(SystemModelMenusTest, InsertAndDeleteNeedTheGridAndAskForNamedRows) {
    SystemModelForm& f = open();
    Named<QLineEdit>(f, QStringLiteral("txt_InputVariable"))->setFocus();
    QCoreApplication::processEvents();
    // Index 6 inserts and 7 deletes. With the focus in a text box neither knows which row is
    // meant, so each shows its own message and changes nothing.
    f.mnu_EditTopic_Click(6);
    f.mnu_EditTopic_Click(7);
    EXPECT_EQ(ui_->messageTexts(),
              (std::vector<QString>{
                  "Please place the cursor on the desired Error Source in the table.",
                  "Please insert the cursor on the desired Error Source in the table."}));

    // A block of three named rows: asked, and answered No.
    focusGrid(2, 2);
    // The corners are given with the column first: columns 1 to 7 and rows 2 to 4, so the block
    // covers p2, p3 and p4.
    f.ss_data->SetSelection(1, 2, 7, 4);
    // The total is kept as a reference: it must stay the same after No and differ after Yes.
    const QString total = f.ErrorSigmaBox->text();
    ui_->prompts.clear();
    ui_->answers.push_back(MsgAnswer::No);
    f.mnu_EditTopic_Click(7);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Are you sure you want to delete the selected parameters?");
    EXPECT_EQ(ui_->prompts[0].title, "Warning");
    EXPECT_EQ(f.ss_data->cellText(2, 2), "p2");
    EXPECT_EQ(f.ErrorSigmaBox->text(), total);

    // Yes: exactly those rows go, in the grid and in the tables.
    ui_->answers.push_back(MsgAnswer::Yes);
    f.mnu_EditTopic_Click(7);
    EXPECT_EQ(f.ss_data->cellText(1, 2), "p1");
    EXPECT_EQ(f.ss_data->cellText(2, 2), "p5");
    EXPECT_TRUE(f.ss_data->cellText(3, 2).isEmpty());
    EXPECT_EQ(analysis.system[1].row(2).ModuleParameterName, "p5");
    EXPECT_TRUE(analysis.system[1].row(3).ModuleParameterName.isEmpty());
    // Only p1 and p5 are left, with uncertainties 0.1 and 0.5. They combine as the root of the sum
    // of squares: the root of 0.01 + 0.25, about 0.51.
    const double u = std::hypot(0.1, 0.5);
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[1], u, 1e-12);
    EXPECT_TRUE(f.ErrorSigmaBox->text().endsWith(" mV"));
    EXPECT_NE(f.ErrorSigmaBox->text(), total);

    // A row that holds nothing: told, nothing removed.
    ui_->prompts.clear();
    // After the deletion only rows 1 and 2 are filled, so row 5 is past the end of the parameters.
    focusGrid(5, 1);
    f.mnu_EditTopic_Click(7);
    EXPECT_EQ(ui_->messageTexts(), (std::vector<QString>{"Row 5 holds no parameter to delete."}));
    EXPECT_EQ(analysis.system[1].row(2).ModuleParameterName, "p5");

    // An unnamed row before named ones goes without a question.
    f.ss_data->setCellText(1, 2, QString());
    ui_->prompts.clear();
    focusGrid(1, 1);
    f.mnu_EditTopic_Click(7);
    EXPECT_TRUE(ui_->prompts.empty());
    // The rows below close the gap, so p5 moves from row 2 to row 1, in the tables as well as in
    // the grid.
    EXPECT_EQ(analysis.system[1].row(1).ModuleParameterName, "p5");
    EXPECT_EQ(f.ss_data->cellText(1, 2), "p5");

    // Separators do nothing.
    for (int i : {5, 8, 10, 12})
        f.mnu_EditTopic_Click(i);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(SystemModelMenusTest, InsertParameterStartsAtTheBlock) {
    SystemModelForm& f = open();
    focusGrid(2, 2);
    f.ss_data->SetSelection(1, 2, 7, 4);
    // This plays the opening of the Edit menu. With three rows selected the item speaks of several
    // parameters. The ampersand marks its shortcut letter.
    f.mnu_Edit_Click();
    EXPECT_TRUE(item("mnu_EditTopic", 6)->isVisible());
    EXPECT_TRUE(item("mnu_EditTopic", 6)->text().startsWith("&Insert Parameters"));
    session.AnalysisChanged = false;
    f.mnu_EditTopic_Click(6);
    // Insertion starts at the first row of the block and adds as many rows as the block has.
    EXPECT_EQ(session.CurrentModuleRow, 2);
    EXPECT_TRUE(session.AnalysisChanged);
    // Three empty rows at 2 to 4; p2 to p5 below them, in grid and tables.
    const char* const names[] = {"p1", "", "", "", "p2", "p3", "p4", "p5"};
    // Five parameters and three new rows make eight. Rows count from 1 and the array from 0, hence
    // the r - 1.
    for (int r = 1; r <= 8; ++r) {
        EXPECT_EQ(analysis.system[1].row(r).ModuleParameterName, names[r - 1]) << r;
        EXPECT_EQ(f.ss_data->cellText(r, 2), names[r - 1]) << r;
    }
    // A row moves as a whole: p2 brings its uncertainty of 0.2 along from row 2 to row 5.
    EXPECT_DOUBLE_EQ(analysis.system[1].row(5).ModuleParameterStdUncertainty, 0.2);

    // Row 30 holding a parameter: refused with its name, nothing moved.
    analysis.system[1].row(30).ModuleParameterName = QStringLiteral("last");
    // Inserting pushes the rows down, which would lose a parameter in row 30. The command
    // therefore has to refuse before it moves anything.
    analysis.system[1].row(30).ModuleParameterLabel = QStringLiteral("last");
    f.ss_data->setCellText(30, 2, QStringLiteral("last"));
    // The names of every row are copied first, so a shift that was begun and then given up would
    // be noticed.
    const auto before = eachRow(analysis.system, &ParameterRow::ModuleParameterName);
    ui_->prompts.clear();
    focusGrid(1, 2);
    f.mnu_EditTopic_Click(6);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_TRUE(ui_->prompts[0].text.contains("\"last\""));
    EXPECT_TRUE(eachRow(analysis.system, &ParameterRow::ModuleParameterName) == before);
    EXPECT_EQ(f.ss_data->cellText(1, 2), "p1");
}

TEST_F(SystemModelMenusTest, ClipboardItemsMarkTheAnalysis) {
    SystemModelForm& f = open();
    Named<QLineEdit>(f, QStringLiteral("SigmaCoefficientBox"))->setText(QStringLiteral("1.5"));
    Named<QLineEdit>(f, QStringLiteral("SigmaCoefficientBox"))->setFocus();
    Named<QLineEdit>(f, QStringLiteral("SigmaCoefficientBox"))->selectAll();
    QCoreApplication::processEvents();
    session.AnalysisChanged = session.UserEdited = false;
    // Index 1 copies, 0 cuts and 2 pastes. Copying changes nothing, so it must not mark the
    // analysis as edited, while the other two must.
    f.mnu_EditTopic_Click(1);
    EXPECT_FALSE(session.AnalysisChanged);
    EXPECT_FALSE(session.UserEdited);
    f.mnu_EditTopic_Click(0);
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_TRUE(session.UserEdited);
    EXPECT_TRUE(Named<QLineEdit>(f, QStringLiteral("SigmaCoefficientBox"))->text().isEmpty());
    session.AnalysisChanged = session.UserEdited = false;
    // The box was emptied by the cut, so the "1.5" found afterwards came back from the clipboard.
    f.mnu_EditTopic_Click(2);
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_TRUE(session.UserEdited);
    EXPECT_EQ(Named<QLineEdit>(f, QStringLiteral("SigmaCoefficientBox"))->text(), "1.5");

    // Delete in a cell being edited takes the one character after the caret.
    focusGrid(1, 1);
    // The model counts from 0, so this is the cell in row 1 and column 1 that the grid's own calls
    // name from 1.
    f.ss_data->edit(f.ss_data->model()->index(0, 0));
    QCoreApplication::processEvents();
    QLineEdit* editor = f.ss_data->activeLineEditor();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Ratio"));
    // The caret stands between "R" and "a", so Delete takes the "a" and "Rtio" is left.
    editor->setCursorPosition(1);
    f.mnu_EditTopic_Click(3);
    EXPECT_EQ(editor->text(), "Rtio");
}

TEST_F(SystemModelMenusTest, ViewItemsPopUpsParetoAndTheCoefficientEquation) {
    SystemModelForm& f = open();
    f.Form_Activate();
    // The error models pop-up is open: it stays above the diagram shown.
    QWidget errors;
    // A bare widget with this name plays the pop-up. The session flag has to be set too, to say
    // that it is open.
    errors.setObjectName(QStringLiteral("ErrorEquationPopUp"));
    errors.show();
    session.ErrorEquationPopUpOpen = true;
    int diagrams = 0;
    const auto previous =
        setSystemDiagramPopUp([&](QWidget*, const MainScreenGroups&) { ++diagrams; });
    f.mnu_ViewTopic_Click(1);
    EXPECT_EQ(diagrams, 1);
    EXPECT_TRUE(errors.windowFlags() & Qt::WindowStaysOnTopHint);
    // The earlier handler is put back here, because TearDown does not restore this one and the
    // lambda refers to a local counter.
    setSystemDiagramPopUp(previous);
    session.ErrorEquationPopUpOpen = false;

    // Twice: the first layout and tooltip again, the box empty.
    QAction* button = f.tb_SysModel->findChild<QAction*>(QStringLiteral("tb_coeffEqn"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), "Coefficient Equation");
    EXPECT_FALSE(item("mnu_ViewTopic", 9)->isChecked());
    EXPECT_FALSE(f.CoefficientEquationBox->isVisible());
    // The equation's box gives up some of its height when the coefficient equation appears, and
    // must get exactly this height back when it is hidden.
    const int h = f.txt_ModuleEquation->height();
    f.mnu_ViewTopic_Click(9);
    // The new layout is only applied once the pending events are handled, so the heights are read
    // after that.
    QCoreApplication::processEvents();
    EXPECT_TRUE(item("mnu_ViewTopic", 9)->isChecked());
    EXPECT_TRUE(f.CoefficientEquationBox->isVisible());
    EXPECT_LT(f.txt_ModuleEquation->height(), h);
    EXPECT_EQ(button->toolTip(), "Hide Coefficient Equation");
    f.mnu_ViewTopic_Click(9);
    QCoreApplication::processEvents();
    EXPECT_FALSE(item("mnu_ViewTopic", 9)->isChecked());
    EXPECT_FALSE(f.CoefficientEquationBox->isVisible());
    EXPECT_EQ(f.txt_ModuleEquation->height(), h);
    // The button has three texts: the one it starts with, "Hide" while the box is shown and "View"
    // once it has been hidden.
    EXPECT_EQ(button->toolTip(), "View Coefficient Equation");
    EXPECT_EQ(f.cbo_ParamName->currentIndex(), -1);
    EXPECT_TRUE(f.CoefficientEquationBox->toPlainText().isEmpty());
}

TEST_F(SystemModelMenusTest, SpinnersStopAtTheirLimits) {
    SystemModelForm& f = open();
    f.Form_Activate();
    ASSERT_EQ(Named<QComboBox>(f, QStringLiteral("cbo_ModuleNumber"))->count(), 2);
    // With two modules, false steps down and stops at 1, and true steps up and stops at 2. A step
    // past either end is ignored without a message.
    DefinitionPanelOf(f).spn_ModuleNumber_Click(false);
    EXPECT_EQ(session.CurrentModule, 1);
    DefinitionPanelOf(f).spn_ModuleNumber_Click(true);
    EXPECT_EQ(session.CurrentModule, 2);
    DefinitionPanelOf(f).spn_ModuleNumber_Click(true);
    EXPECT_EQ(session.CurrentModule, 2);
    EXPECT_TRUE(ui_->prompts.empty());

    // Up shrinks the box down to its spinner, never further.
    RichTextBox* box = f.txt_ModuleEquation;
    // Twenty clicks are more than the way down needs, so the box ends at its lower limit, which is
    // the height its spinner asks for.
    for (int i = 0; i < 20; ++i)
        EquationPanelsOf(f).spn_EquationHeight_Click(box, true);
    const int lowest = box->height();
    EXPECT_EQ(lowest, Named<QWidget>(f, QStringLiteral("spn_ModuleEqH"))->sizeHint().height());
    EquationPanelsOf(f).spn_EquationHeight_Click(box, false);
    // One click changes the height by 20 pixels.
    EXPECT_EQ(box->height(), lowest + 20);
    const QSize window = f.size();
    // Sixty clicks ask for 1200 pixels more, enough to reach the upper limit. Events are handled
    // after each one, so the next click starts from the heights as laid out.
    for (int i = 0; i < 60; ++i) {
        EquationPanelsOf(f).spn_EquationHeight_Click(box, false);
        QCoreApplication::processEvents();
    }
    const int highest = box->height();
    // One more click at the limit must change nothing.
    EquationPanelsOf(f).spn_EquationHeight_Click(box, false);
    EXPECT_EQ(box->height(), highest);
    // The window keeps its size: the box grew into the grid's room.
    EXPECT_EQ(f.size(), window);
    EXPECT_GT(highest, lowest + 20);
}

TEST_F(SystemModelMenusTest, TheParetoChartGivesTheScreenBack) {
    SystemModelForm& f = open();
    session.CurrentScreen = Screen::SystemModules;
    QString charted;
    // The menu call returns only when the chart is closed. The driver has to be ready before the
    // click, and its function runs while the chart is open and then closes it.
    ModalWindowDriver<ParetoPlot> driver([&](ParetoPlot* p) {
        charted = session.CurrentScreen;
        p->reject();
    });
    f.mnu_ViewTopic_Click(5);
    // This shows that the chart did open; otherwise the name noted inside the function would still
    // be empty.
    EXPECT_EQ(driver.seen, 1);
    EXPECT_EQ(charted, Screen::SystemModules);
    EXPECT_EQ(session.CurrentScreen, Screen::SystemModules);
}

TEST_F(SystemModelMenusTest, FindReplaceOpensOnTheRowsName) {
    SystemModelForm& f = open();
    // The focus is put in column 5 on purpose: the dialog must still propose the name from column
    // 2 of that row and move the active cell there.
    focusGrid(3, 5);
    session.CallerScreen = QStringLiteral("Velmoran");
    QString proposed;
    ModalWindowDriver<FindReplaceDialog> driver([&](FindReplaceDialog* d) {
        proposed = d->txt_What->text();
        d->reject();
    });
    f.mnu_EditTopic_Click(9);
    EXPECT_EQ(driver.seen, 1);
    EXPECT_EQ(proposed, "p3");
    EXPECT_EQ(f.ss_data->ActiveCol(), 2);
    // The dialog must leave the caller's screen name as it found it.
    EXPECT_EQ(session.CallerScreen, "Velmoran");
}

TEST_F(SystemModelMenusTest, AModuleFromTheLibraryFirstOffersTheChangedOneForItsOwnFile) {
    const ModuleFileLocation own{scratch("own.mdl"), QStringLiteral("own.mdl"), dir_.path()};
    // Puts the chosen library file into the session, as if it had just been picked. It is called
    // again before the second try, because Cancel puts the module's own file back.
    const auto choose = [this] {
        session.ModuleFilePath[1] = QStringLiteral("/library/chosen.mdl");
        session.ModuleFileName[1] = QStringLiteral("chosen.mdl");
        session.ModuleFileFolder[1] = QStringLiteral("/library");
    };
    SystemMenuFlags flags;
    session.ModuleChanged[1] = true;
    choose();
    ui_->answers.push_back(MsgAnswer::Cancel);
    // Cancel refuses the new module, returns the session to the module's own file and sets no
    // flag, so the changed module stays as it is.
    EXPECT_FALSE(AcceptLibraryModule(analysis, session, flags, 1, own, true));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_TRUE(ui_->prompts[0].text.contains("own.mdl"));
    EXPECT_EQ(session.ModuleFilePath[1], own.path);
    EXPECT_FALSE(flags.openFromLibrary);

    choose();
    ui_->answers.push_back(MsgAnswer::Yes);
    EXPECT_TRUE(AcceptLibraryModule(analysis, session, flags, 1, own, true));
    EXPECT_TRUE(QFile::exists(own.path));
    // Yes saves the changed module to its own file. The session already names the library file by
    // then, so this makes sure that nothing was written there.
    EXPECT_FALSE(QFile::exists("/library/chosen.mdl"));
    EXPECT_EQ(session.ModuleFilePath[1], "/library/chosen.mdl");
    EXPECT_FALSE(session.ModuleChanged[1]);
    EXPECT_TRUE(flags.openFromLibrary);
    // The flag makes the next Save ask for a name, so the library file just opened is not
    // overwritten.
    EXPECT_TRUE(flags.saveAsPending);

    // An unchanged module is replaced without a question.
    ui_->prompts.clear();
    SystemMenuFlags select;
    // The save above left the module unchanged, so there is nothing to ask. With false as the last
    // argument the module is accepted without making the next Save ask for a name.
    EXPECT_TRUE(AcceptLibraryModule(analysis, session, select, 1, own, false));
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_FALSE(select.saveAsPending);
}

}  // namespace
