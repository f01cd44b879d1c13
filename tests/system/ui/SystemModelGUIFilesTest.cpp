// The System Model GUI window's diagram files, the hand-over of its diagram
// and results to the analysis, its close and its toolbar.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <memory>

#include "document/AnalysisDocument.h"
#include "document/AnalysisReader.h"
#include "document/AnalysisWriter.h"
#include "model/ModuleCorrelationTables.h"
#include "model/Screens.h"
#include "platform/TextFile.h"
#include "platform/ui/DiagramCanvas.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/ScreenSwitcher.h"
#include "screens/main/MainScreen.h"
#include "screens/template/ParameterTemplate.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WindowBindings.h"
#include "system/DiagramHandOver.h"
#include "system/ui/ParameterGridPanel.h"
#include "system/ui/SystemDiagramPanel.h"
#include "system/ui/SystemGUIWindowFixture.h"
#include "system/ui/SystemModelGUI.h"
#include "ui/ExitProgram.h"
#include "ui/MainScreenPage.h"
#include "ui/MenuTree.h"
#include "ui/SharedResources.h"
#include "ui/WorksheetToolbar.h"

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SystemModelGUIFilesTest : public SystemGUIWindowTest {
protected:
    WindowBindingsOf bindings_{session, settings};
    void SetUp() override {
        SystemGUIWindowTest::SetUp();
        temp_ = TemporaryDiagramPath(settings);
        setEndProcessHandler([this] { ++ended_; });
    }
    void TearDown() override {
        gui_.reset();
        setEndProcessHandler({});
        setPreviewHandler({});
        setReportPrinterHandler({});
        setSaveFailureHook({});
        SystemGUIWindowTest::TearDown();
    }
    SystemModelGUI& open() { return openWindow(); }
    // Blocks numbered 1 to n, named "Stage i".
    void blocks(int n) {
        for (int i = 1; i <= n; ++i) {
            const int h = md().addObject(DiagramKind::Rectangle, 1500 * i, 0, 1500 * i + 1000, 600);
            md().setAttribute(h, QStringLiteral("Number"), QString::number(i));
            md().setAttribute(h, QStringLiteral("Name"), QStringLiteral("Stage %1").arg(i));
        }
    }
    QAction* menu(const char* name, int index = -1) {
        return findMenuItem(gui_->MenuBar, QString::fromLatin1(name), index);
    }
    std::vector<RecordedPrompt> messages() {
        std::vector<RecordedPrompt> out;
        for (const RecordedPrompt& p : ui_->prompts)
            if (p.kind == RecordedPrompt::Kind::Message)
                out.push_back(p);
        return out;
    }
    QStringList toolbarKeys() const {
        QStringList keys;
        for (QAction* a : gui_->tb->actions())
            keys << (a->isSeparator() ? QStringLiteral("|") : a->objectName().mid(3));
        return keys;
    }
    QString temp_;
    int ended_ = 0;
};

TEST_F(SystemModelGUIFilesTest, DiagramsAreSavedOpenedAndStartedAnew) {
    SystemModelGUI& f = open();
    // Save before any file was named asks for one; a cancel changes nothing.
    f.findChild<QToolButton*>("cmd_FileGUI(2)")->click();
    ASSERT_EQ(ui_->fileRequests.size(), 1u);
    EXPECT_EQ(ui_->fileRequests[0].title, "Save File As");
    EXPECT_EQ(ui_->fileRequests[0].filter, "System GUI Files (*.mdr)|*.mdr");
    EXPECT_TRUE(ui_->fileRequests[0].promptOverwrite);
    EXPECT_EQ(session.SystemDiagramOpenPath, kUntitled);

    blocks(3);
    const QString chain = scratch(QStringLiteral("Chain"));
    ui_->fileAnswers.push_back(chain);
    ASSERT_TRUE(f.findChild<SystemDiagramPanel*>()->cmd_FileGUI_Click(3));
    EXPECT_EQ(session.SystemDiagramOpenPath, chain + ".mdr");  // the extension is added
    ASSERT_TRUE(QFile::exists(chain + ".mdr"));

    // Saved: New asks nothing, empties the canvas and forgets the file.
    ui_->prompts.clear();
    ASSERT_TRUE(f.findChild<SystemDiagramPanel*>()->cmd_FileGUI_Click(0));
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(md().objectCount(), 0);
    EXPECT_EQ(session.SystemDiagramOpenPath, kUntitled);
    EXPECT_EQ(analysis.system.SystemDiagramTitle, kUntitled);
    ui_->fileRequests.clear();
    EXPECT_FALSE(f.findChild<SystemDiagramPanel*>()->cmd_FileGUI_Click(2));
    ASSERT_EQ(ui_->fileRequests.size(), 1u);
    EXPECT_EQ(ui_->fileRequests[0].title, "Save File As");

    // Opened on a system of one module: the blocks name three modules.
    analysis.system.ModuleCount = 1;
    ui_->fileRequests.clear();
    ui_->fileAnswers.push_back(chain + ".mdr");
    ASSERT_TRUE(f.findChild<SystemDiagramPanel*>()->cmd_FileGUI_Click(1));
    ASSERT_EQ(ui_->fileRequests.size(), 1u);
    EXPECT_EQ(ui_->fileRequests[0].title, "Open System GUI File");
    EXPECT_TRUE(ui_->fileRequests[0].mustExist);
    EXPECT_EQ(md().objectCount(), 3);
    EXPECT_EQ(analysis.system.ModuleCount, 3);
    for (int m = 1; m <= 3; ++m)
        EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[std::size_t(m)],
                  QStringLiteral("Stage %1").arg(m));
    EXPECT_EQ(md().editMode(), DiagramEditMode::Select);
    EXPECT_EQ(md().selectedCount(), 0);
    EXPECT_EQ(session.SystemDiagramOpenPath, chain + ".mdr");

    // With two or more modules the names stay; a cancelled open changes nothing.
    analysis.system.ModuleCount = 2;
    analysis.system.SystemModuleTable.ModuleName[1] = QStringLiteral("Sensor");
    ui_->fileAnswers.push_back(chain + ".mdr");
    ASSERT_TRUE(f.findChild<SystemDiagramPanel*>()->cmd_FileGUI_Click(1));
    EXPECT_EQ(analysis.system.ModuleCount, 2);
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[1], "Sensor");
    EXPECT_FALSE(f.findChild<SystemDiagramPanel*>()->cmd_FileGUI_Click(1));
    EXPECT_EQ(md().objectCount(), 3);
    EXPECT_EQ(session.SystemDiagramOpenPath, chain + ".mdr");

    // Save writes the named file again, without a dialog.
    md().deleteObject(md().handleAt(3));
    ui_->fileRequests.clear();
    ASSERT_TRUE(f.findChild<SystemDiagramPanel*>()->cmd_FileGUI_Click(2));
    EXPECT_TRUE(ui_->fileRequests.empty());
    DiagramData saved;
    QString message;
    ASSERT_TRUE(readDiagramFile(chain + ".mdr", saved, message));
    EXPECT_EQ(saved.objects.size(), 2u);
}

TEST_F(SystemModelGUIFilesTest, AChangedDiagramIsOfferedForSavingBeforeItIsReplaced) {
    SystemModelGUI& f = open();
    blocks(2);
    // Cancel keeps the drawing; No lets it go.
    ui_->answers.push_back(MsgAnswer::Cancel);
    EXPECT_FALSE(f.findChild<SystemDiagramPanel*>()->cmd_FileGUI_Click(0));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Save Diagram?");
    EXPECT_EQ(md().objectCount(), 2);
    ui_->answers.push_back(MsgAnswer::Cancel);
    EXPECT_FALSE(f.findChild<SystemDiagramPanel*>()->cmd_FileGUI_Click(1));
    EXPECT_TRUE(ui_->fileRequests.empty());
    EXPECT_EQ(md().objectCount(), 2);

    // Yes saves it first; a cancelled save dialog keeps it on the canvas.
    ui_->answers.push_back(MsgAnswer::Yes);
    EXPECT_FALSE(f.findChild<SystemDiagramPanel*>()->cmd_FileGUI_Click(0));
    EXPECT_EQ(md().objectCount(), 2);
    const QString path = scratch(QStringLiteral("Pair.mdr"));
    ui_->answers.push_back(MsgAnswer::Yes);
    ui_->fileAnswers.push_back(path);
    ASSERT_TRUE(f.findChild<SystemDiagramPanel*>()->cmd_FileGUI_Click(0));
    EXPECT_EQ(md().objectCount(), 0);
    DiagramData saved;
    QString message;
    ASSERT_TRUE(readDiagramFile(path, saved, message));
    EXPECT_EQ(saved.objects.size(), 2u);

    blocks(1);
    ui_->answers.push_back(MsgAnswer::No);
    ui_->fileAnswers.push_back(path);
    ASSERT_TRUE(f.findChild<SystemDiagramPanel*>()->cmd_FileGUI_Click(1));
    EXPECT_EQ(md().objectCount(), 2);
}

TEST_F(SystemModelGUIFilesTest, BadDiagramFilesGetAMessageNamingThemAndLoseNothing) {
    SystemModelGUI& f = open();
    blocks(1);
    const QString kept = scratch(QStringLiteral("Kept.mdr"));
    ui_->fileAnswers.push_back(kept);
    ASSERT_TRUE(f.findChild<SystemDiagramPanel*>()->cmd_FileGUI_Click(3));

    for (const QByteArray& bytes : {QByteArray("\"ZVKVLM\"\r\n1.39\r\n"),
                                    QByteArray("VELMORAN DIAGRAM\r\n1\r\n9420,5340\r\n4\r\n")}) {
        const QString foreign = scratch(QStringLiteral("Foreign.mdr"));
        QFile file(foreign);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        ui_->prompts.clear();
        ui_->fileAnswers.push_back(foreign);
        EXPECT_FALSE(f.findChild<SystemDiagramPanel*>()->cmd_FileGUI_Click(1));
        const std::vector<RecordedPrompt> told = messages();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].title, "File Read Error");
        EXPECT_TRUE(told[0].text.contains(QDir::toNativeSeparators(foreign)));
        EXPECT_EQ(md().objectCount(), 1);
        // The next Save writes the file it came from, never the foreign one.
        EXPECT_EQ(session.SystemDiagramOpenPath, kept);
        EXPECT_EQ(bytesOf(foreign), bytes);
    }

    // A folder that cannot be written.
    const QString nowhere = scratch(QStringLiteral("missing/folder/Chain.mdr"));
    ui_->prompts.clear();
    ui_->fileAnswers.push_back(nowhere);
    EXPECT_FALSE(f.findChild<SystemDiagramPanel*>()->cmd_FileGUI_Click(3));
    const std::vector<RecordedPrompt> told = messages();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].title, "File Write Error");
    EXPECT_TRUE(told[0].text.contains(QDir::toNativeSeparators(nowhere)));
    EXPECT_EQ(session.SystemDiagramOpenPath, kept);
    EXPECT_EQ(md().objectCount(), 1);
}

// The temporary file T carries the diagram between the window and the
// analysis file.
TEST_F(SystemModelGUIFilesTest, TheDiagramGoesWithTheAnalysisThroughTheTemporaryFile) {
    // A new analysis: a stale T goes at loading, the empty diagram is
    // written at unloading, and the save puts it beside the analysis.
    session.SystemDiagramTempPath = kUntitled;
    {
        QFile stale(temp_);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("stale");
    }
    open();
    EXPECT_FALSE(QFile::exists(temp_));
    EXPECT_EQ(session.SystemDiagramTempPath, temp_);
    gui_.reset();
    ASSERT_TRUE(QFile::exists(temp_));
    const QString target = scratch(QStringLiteral("Bridge.vlm"));
    ASSERT_TRUE(WriteAnalysisFile(analysis, session, settings, target));
    EXPECT_TRUE(QFile::exists(scratch(QStringLiteral("Bridge.mdr"))));

    // A drawn diagram survives the save and the reopening.
    open();
    blocks(2);
    md().setText(md().handleAt(1), QStringLiteral("Sensor head"));
    const DiagramData drawn = md().data();
    gui_.reset();
    EXPECT_TRUE(session.AnalysisChanged);  // a changed diagram is a changed analysis
    ASSERT_TRUE(WriteAnalysisFile(analysis, session, settings, target));
    const QByteArray vlm = bytesOf(target);
    const QByteArray mdr = bytesOf(scratch(QStringLiteral("Bridge.mdr")));
    ResetAnalysis(analysis, session, settings);
    ASSERT_TRUE(ReadAnalysisFile(analysis, session, settings, target));
    EXPECT_EQ(session.SystemDiagramTempPath, scratch(QStringLiteral("Bridge.mdr")));
    analysis.system.ModuleCount = 3;
    analysis.system.SystemModuleTable.ModuleName[1] = QStringLiteral("Bridge");
    open();
    EXPECT_EQ(md().data().objects, drawn.objects);
    EXPECT_EQ(session.SystemDiagramTempPath, temp_);
    // A chain of three keeps its modules and names beside two blocks.
    EXPECT_EQ(analysis.system.ModuleCount, 3);
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[1], "Bridge");

    // A save that fails leaves both files as they were.
    blocks(1);
    gui_.reset();
    setSaveFailureHook([](const QString&) { return true; });
    EXPECT_FALSE(WriteAnalysisFile(analysis, session, settings, target));
    setSaveFailureHook({});
    EXPECT_EQ(bytesOf(target), vlm);
    EXPECT_EQ(bytesOf(scratch(QStringLiteral("Bridge.mdr"))), mdr);

    // The diagram file gone: an empty canvas, and a left-over T deleted.
    ResetAnalysis(analysis, session, settings);
    QFile::remove(scratch(QStringLiteral("Bridge.mdr")));
    ReadAnalysisFile(analysis, session, settings, target);
    ASSERT_TRUE(QFile::exists(temp_));
    open();
    EXPECT_EQ(md().objectCount(), 0);
    EXPECT_FALSE(QFile::exists(temp_));
}

TEST_F(SystemModelGUIFilesTest, AnUnreadableDiagramOfTheAnalysisStaysAsItWas) {
    const QString beside = scratch(QStringLiteral("Bridge.mdr"));
    QFile file(beside);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a diagram");
    file.close();
    session.SystemDiagramTempPath = beside;
    open();
    gui_.reset();
    // Nothing drawn: the analysis keeps pointing at its own file.
    EXPECT_EQ(session.SystemDiagramTempPath, beside);
    EXPECT_EQ(bytesOf(beside), QByteArray("not a diagram"));
    // Something drawn: that goes to T.
    session.SystemDiagramTempPath = beside;
    open();
    blocks(1);
    gui_.reset();
    EXPECT_EQ(session.SystemDiagramTempPath, temp_);
    EXPECT_EQ(bytesOf(beside), QByteArray("not a diagram"));
}

// An analysis moved with its diagram to another folder still names the
// folder it was saved in: the diagram beside it is its diagram all the same.
// A damaged one is refused with a message that names it, and stays on disk
// as it was, through the window's close and the next save.
TEST_F(SystemModelGUIFilesTest, TheDiagramMovedWithItsAnalysisOpensOrIsToldAndKept) {
    open();
    blocks(2);
    const DiagramData drawn = md().data();
    gui_.reset();
    const QString saved = scratch(QStringLiteral("Bridge.vlm"));
    ASSERT_TRUE(WriteAnalysisFile(analysis, session, settings, saved));
    ASSERT_TRUE(QDir().mkpath(scratch(QStringLiteral("moved"))));
    const QString vlm = scratch(QStringLiteral("moved/Bridge.vlm"));
    const QString mdr = scratch(QStringLiteral("moved/Bridge.mdr"));
    ASSERT_TRUE(QFile::rename(saved, vlm));
    ASSERT_TRUE(QFile::rename(scratch(QStringLiteral("Bridge.mdr")), mdr));
    const QByteArray good = bytesOf(mdr);
    // Each opening is of the analysis as it was moved, naming the old folder.
    const QByteArray moved = bytesOf(vlm);
    const auto reopen = [&] {
        QFile file(vlm);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(moved);
        file.close();
        ResetAnalysis(analysis, session, settings);
        ASSERT_TRUE(ReadAnalysisFile(analysis, session, settings, vlm));
        ui_->prompts.clear();
        open();
    };

    reopen();
    EXPECT_EQ(md().data().objects, drawn.objects);
    EXPECT_TRUE(messages().empty());
    gui_.reset();
    ASSERT_TRUE(WriteAnalysisFile(analysis, session, settings, vlm));
    EXPECT_EQ(bytesOf(mdr), good);

    const auto edited = [&good](const char* from, const char* to) {
        QByteArray b = good;
        b.replace(from, to);
        EXPECT_NE(b, good) << from;
        return b;
    };
    const struct {
        const char* what;
        QByteArray bytes;
        const char* reason;
    } damaged[] = {
        {"cut to 20 bytes", good.left(20), "past end of file"},
        {"absurd object count", edited("\r\n2\r\n", "\r\n2000000000\r\n"),
         "claims 2000000000 objects"},
        {"absurd member count", edited("\r\n2,0,1500,", "\r\n0,2000000000,1500,"),
         "member count 2000000000"},
        {"coordinate beyond any page", edited(",2500,600,", ",10000001,600,"),
         "coordinate 10000001"},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.what);
        QFile file(mdr);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(d.bytes);
        file.close();
        reopen();
        const std::vector<RecordedPrompt> told = messages();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].title, "File Read Error");
        EXPECT_TRUE(told[0].text.contains(QDir::toNativeSeparators(mdr))) << told[0].text.toStdString();
        EXPECT_TRUE(told[0].text.contains(QString::fromLatin1(d.reason)))
            << told[0].text.toStdString();
        EXPECT_EQ(md().objectCount(), 0);
        EXPECT_EQ(bytesOf(mdr), d.bytes);
        gui_.reset();
        EXPECT_EQ(bytesOf(mdr), d.bytes);
        ASSERT_TRUE(WriteAnalysisFile(analysis, session, settings, vlm));
        EXPECT_EQ(bytesOf(mdr), d.bytes);
    }
}

// Copied under another name, beside the original or in another folder, the
// analysis still names the original's diagram: its own copy is the one shown
// and kept, never an empty canvas written over it.
TEST_F(SystemModelGUIFilesTest, TheDiagramCopiedWithItsAnalysisUnderAnotherNameOpensAndIsKept) {
    open();
    blocks(2);
    const DiagramData drawn = md().data();
    gui_.reset();
    const QString h1d = scratch(QStringLiteral("h1d.vlm"));
    ASSERT_TRUE(WriteAnalysisFile(analysis, session, settings, h1d));
    const QByteArray good = bytesOf(scratch(QStringLiteral("h1d.mdr")));
    ASSERT_FALSE(good.isEmpty());
    ASSERT_TRUE(QDir().mkpath(scratch(QStringLiteral("copies"))));
    for (const char* name : {"d1", "copies/d1", "copies/h1d"}) {
        SCOPED_TRACE(name);
        const QString vlm = scratch(QStringLiteral("%1.vlm").arg(QLatin1String(name)));
        const QString mdr = scratch(QStringLiteral("%1.mdr").arg(QLatin1String(name)));
        QFile::remove(vlm);
        QFile::remove(mdr);
        ASSERT_TRUE(QFile::copy(h1d, vlm));
        ASSERT_TRUE(QFile::copy(scratch(QStringLiteral("h1d.mdr")), mdr));
        ResetAnalysis(analysis, session, settings);
        ASSERT_TRUE(ReadAnalysisFile(analysis, session, settings, vlm));
        ui_->prompts.clear();
        open();
        EXPECT_EQ(md().data().objects, drawn.objects);
        EXPECT_TRUE(messages().empty());
        gui_.reset();
        ASSERT_TRUE(WriteAnalysisFile(analysis, session, settings, vlm));
        EXPECT_EQ(bytesOf(mdr), good);
        EXPECT_EQ(bytesOf(scratch(QStringLiteral("h1d.mdr"))), good);
    }
}

TEST_F(SystemModelGUIFilesTest, AnUnloadThatCannotKeepTheDiagramKeepsTheScreen) {
    SystemModelGUI& f = open();
    blocks(1);
    // T and the backup stand where folders are: neither can be written.
    QDir().mkpath(temp_);
    QDir().mkpath(DiagramBackupFilePath(settings));
    EXPECT_FALSE(f.validateBeforeLeaving());
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_TRUE(
        ui_->prompts[0].text.contains(QDir::toNativeSeparators(DiagramBackupFilePath(settings))));
    EXPECT_TRUE(ui_->prompts[1].text.contains(QDir::toNativeSeparators(temp_)));
    EXPECT_EQ(md().objectCount(), 1);
    // Once the place is free again the screen can go.
    QDir(temp_).removeRecursively();
    QDir(DiagramBackupFilePath(settings)).removeRecursively();
    ui_->prompts.clear();
    EXPECT_TRUE(f.validateBeforeLeaving());
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_TRUE(QFile::exists(temp_));
    EXPECT_TRUE(QFile::exists(DiagramBackupFilePath(settings)));
}

TEST_F(SystemModelGUIFilesTest, TheUnloadHandsBackTheResults) {
    // No module: nothing is recomputed, the current module stays.
    analysis.system.ModuleCount = 0;
    session.CurrentModule = 4;
    session.AnalysisChanged = false;
    open();
    gui_.reset();
    EXPECT_EQ(session.CurrentModule, 4);
    EXPECT_EQ(analysis.system[0].ModuleFactor, 1.0);
    EXPECT_EQ(session.CorrelationPairIndex, (IntegerPair{1, 2}));
    // Nothing edited leaves AnalysisChanged as it was, set or clear.
    EXPECT_FALSE(session.AnalysisChanged);
    session.AnalysisChanged = true;
    open();
    gui_.reset();
    EXPECT_TRUE(session.AnalysisChanged);
    // A confidence shown otherwise than when the window loaded is a change.
    session.AnalysisChanged = false;
    open().ss_results->setCellText(1, 4, QStringLiteral("99.00 %"));
    gui_.reset();
    EXPECT_TRUE(session.AnalysisChanged);

    // Names in rows 1, 2 and 5 of the parameter grid.
    analysis.system.ModuleCount = 2;
    analysis.system.SystemModuleTable.ModuleOutputValue[1] = 2.5;
    analysis.system[1].ModuleOutputValueFormat = QStringLiteral("#,##0.00");
    for (int r = 1; r <= 30; ++r)
        analysis.system[2].row(r).ModuleParameterNominal = 7.0;
    analysis.system[2].row(7).ModuleParameterName = QStringLiteral("Rd");
    SystemModelGUI& f = open();
    session.CurrentModule = 2;
    for (int r = 1; r <= 30; ++r)
        f.ss_data->setCellText(r, 1, QString());
    f.ss_data->setCellText(1, 1, QStringLiteral(" Ra "));
    f.ss_data->setCellText(2, 1, QStringLiteral("Rb"));
    f.ss_data->setCellText(5, 1, QStringLiteral("Rc"));
    f.findChild<ParameterGridPanel*>()->StoreParameterNames();
    EXPECT_EQ(analysis.system[2].ModuleRowCount, 5);
    EXPECT_EQ(analysis.system[2].row(1).ModuleParameterName, "Ra");
    EXPECT_EQ(analysis.system[2].row(5).ModuleParameterLabel, "Rc");
    EXPECT_EQ(analysis.system[2].row(3).ModuleParameterName, "");
    EXPECT_EQ(analysis.system[2].row(4).ModuleParameterName, "");
    // The input is module 1's output as the chain computed it.
    EXPECT_EQ(analysis.system[2].row(31).ModuleParameterNominal,
              analysis.system.SystemModuleTable.ModuleOutputValue[1]);
    EXPECT_EQ(analysis.system[2].row(31).ModuleParameterNominalFormat,
              analysis.system[1].ModuleOutputValueFormat);
    // The row whose name was taken out is cleared; those without a name
    // keep what they hold.
    EXPECT_EQ(analysis.system[2].row(7).ModuleParameterName, "");
    EXPECT_EQ(analysis.system[2].row(7).ModuleParameterNominal, 0.0);
    EXPECT_EQ(analysis.system[2].row(7).ModuleParameterNominalFormat, "#,##0.0000");
    for (int r : {6, 8, 30})
        EXPECT_EQ(analysis.system[2].row(r).ModuleParameterNominal, 7.0) << r;
    // Every module recomputed, the last one left current.
    gui_.reset();
    EXPECT_EQ(session.CurrentModule, 2);

    // With no current module the input row is left alone.
    SystemModelGUI& g = open();
    analysis.system[1].row(31).ModuleParameterNominal = 9.0;
    session.CurrentModule = 0;
    g.findChild<ParameterGridPanel*>()->StoreParameterNames();
    EXPECT_EQ(analysis.system[1].row(31).ModuleParameterNominal, 9.0);
}

TEST_F(SystemModelGUIFilesTest, TheExitAsksOnceAndNoKeepsTheProgram) {
    SystemModelGUI& f = open();
    blocks(1);
    ui_->answers.push_back(MsgAnswer::Cancel);
    f.mnu_Exit_Click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "This will end your Velmoran session.");
    EXPECT_FALSE(session.ExitRequested);
    EXPECT_EQ(ended_, 0);
    // The diagram is in T for the save the exit may ask for.
    DiagramData kept;
    QString message;
    ASSERT_TRUE(readDiagramFile(temp_, kept, message));
    EXPECT_EQ(kept.objects.size(), 1u);
    EXPECT_TRUE(session.AnalysisChanged);
}

// Save As saves everything: the exit right after it has nothing to ask.
TEST_F(SystemModelGUIFilesTest, ExitRightAfterSaveAsAsksNothingMore) {
    SystemModelGUI& f = open();
    blocks(2);
    analysis.system.ModuleCount = 2;
    session.AnalysisChanged = true;
    ui_->fileAnswers.push_back(scratch(QStringLiteral("saved.vlm")));
    f.mnu_FileOption_Click(3);
    ASSERT_FALSE(session.ErrorFlag);
    ASSERT_TRUE(QFile::exists(scratch(QStringLiteral("saved.vlm"))));
    EXPECT_FALSE(session.AnalysisChanged);
    ui_->prompts.clear();
    ui_->answers.push_back(MsgAnswer::OK);
    f.mnu_Exit_Click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "This will end your Velmoran session.");
    EXPECT_EQ(ended_, 1);
}

TEST_F(SystemModelGUIFilesTest, TheToolbarFollowsTheMenus) {
    SystemModelGUI& f = open();
    // No module entered.
    f.findChild<QLineEdit*>("txt_ModuleNumber")->clear();
    f.UpdateEditMenu();
    const QStringList keys = toolbarKeys();
    // Library items and Pareto hidden: no buttons and no separators of theirs.
    EXPECT_FALSE(keys.contains("getMTE"));
    EXPECT_FALSE(keys.contains("item"));
    EXPECT_FALSE(keys.contains("pareto"));
    const QString row = keys.join(' ');
    EXPECT_TRUE(row.contains("configuration | undo cutBlue copyBlue pasteBlue deleteRed |"))
        << row.toStdString();
    EXPECT_TRUE(row.startsWith("exit | new open save saveAs | newModule")) << row.toStdString();
    EXPECT_TRUE(row.endsWith("| functions help")) << row.toStdString();
    for (QAction* a : f.tb->actions())
        if (!a->isSeparator()) {
            EXPECT_FALSE(a->toolTip().isEmpty()) << a->objectName().toStdString();
            EXPECT_EQ(a->statusTip(), a->toolTip()) << a->objectName().toStdString();
        }

    menu("mnu_UpdateLibrary", 0)->setVisible(true);
    menu("mnu_View", 4)->setVisible(true);
    menu("mnu_EditOption", 6)->setVisible(true);
    f.BuildToolbar();
    const QString shown = toolbarKeys().join(' ');
    EXPECT_TRUE(shown.contains("configuration | getMTE item | undo")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("deleteRed insertRow | pareto | correlations"))
        << shown.toStdString();

    // A button runs its menu item: the canvas's Undo.
    md().addObject(DiagramKind::Rectangle, 0, 0, 900, 600);
    ASSERT_EQ(md().objectCount(), 1);
    PressWorksheetToolbarButton(f.tb, QStringLiteral("undo"));
    EXPECT_EQ(md().objectCount(), 0);
}

TEST_F(SystemModelGUIFilesTest, PrintAndPreviewLookAtTheSelection) {
    SystemModelGUI& f = open();
    int dialogs = 0;
    setReportPrinterHandler([&]() -> std::unique_ptr<ReportPrinter> {
        ++dialogs;
        return nullptr;
    });
    QStringList kinds;
    setPreviewHandler([&](const ReportDocument&) { kinds << session.ReportKind; });
    // A block without a module number: nothing.
    const int plain = md().addObject(DiagramKind::Rectangle, 0, 0, 900, 600);
    md().select(plain);
    PressWorksheetToolbarButton(f.tb, QStringLiteral("print"));
    PressWorksheetToolbarButton(f.tb, QStringLiteral("preview"));
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(kinds.isEmpty());
    // Two selected: nothing either.
    blocks(1);
    md().setSelection({plain, md().handleAt(2)});
    PressWorksheetToolbarButton(f.tb, QStringLiteral("preview"));
    EXPECT_TRUE(kinds.isEmpty());
    // Nothing selected: the system analysis.
    md().clearSelection();
    PressWorksheetToolbarButton(f.tb, QStringLiteral("print"));
    EXPECT_EQ(dialogs, 1);
    PressWorksheetToolbarButton(f.tb, QStringLiteral("preview"));
    EXPECT_EQ(kinds, QStringList{"System"});
    // A module's block: that module's report.
    analysis.system.ModuleCount = 1;
    md().select(md().handleAt(2));
    PressWorksheetToolbarButton(f.tb, QStringLiteral("preview"));
    EXPECT_EQ(kinds, (QStringList{"System", "SysModule"}));
}

// Leaving the screen through the screen switcher: what it recomputes
// depends on the screen that follows, and it never asks.
TEST_F(SystemModelGUIFilesTest, LeavingTheScreenRecomputesForTheScreenThatFollows) {
    registerMainScreenVelmoran({});
    registerParameterTemplate();
    registerSystemModelGUIScreen(session);
    auto host = std::make_unique<ScreenHost>(servicesOver(groups_));
    host->resize(1200, 760);
    const auto settle = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); };
    analysis.system.ModuleCount = 2;
    analysis.system.ModulePairSampleMax = 30;
    CopyCorrelationArrays(analysis);
    for (int r = 1; r <= 2; ++r) {
        analysis.system[2].row(r).ModuleParameterName =
            analysis.system[2].row(r).ModuleParameterLabel = QStringLiteral("p%1").arg(r);
        analysis.system[2].row(r).ModuleParameterCoefficient = 1.0;
        analysis.system[2].row(r).ModuleParameterNominal = r;
        analysis.system[2].row(r).ModuleParameterStdUncertainty = 0.3;
    }
    analysis.system[2].ModuleRowCount = 2;
    analysis.system[2].ModuleEquationRtf = QStringLiteral("Y = p1 + p2");
    ASSERT_TRUE(ShowMainScreen(groups_, 7));
    auto* gui = qobject_cast<SystemModelGUI*>(host->currentPage());
    ASSERT_NE(gui, nullptr);
    gui->findChild<QLineEdit*>("txt_ModuleNumber")->setText(QStringLiteral("2"));
    ASSERT_TRUE(gui->SelectModuleByNumber());
    ASSERT_EQ(session.CurrentModule, 2);
    // Module 2 changed behind the display.
    analysis.system[2].row(1).ModuleParameterNominal = 4.0;
    analysis.system[2].row(2).ModuleParameterStdUncertainty = 0.4;
    ui_->prompts.clear();
    ASSERT_TRUE(ShowMainScreen(groups_, 3));
    settle();
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
    EXPECT_DOUBLE_EQ(analysis.system.SystemModuleTable.ModuleOutputValue[2], 6.0);
    // sqrt(0.3^2 + 0.4^2)
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[2], 0.5, 1e-12);
    EXPECT_NEAR(analysis.system.SystemOutputValue, 0.5, 1e-12);

    // For the measuring parameter too the output is the equation's at the
    // values entered: 9 + 2.
    ASSERT_TRUE(ShowMainScreen(groups_, 7));
    analysis.system[2].row(1).ModuleParameterNominal = 9.0;
    ui_->prompts.clear();
    ASSERT_TRUE(ShowMainScreen(groups_, 5));
    settle();
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_DOUBLE_EQ(analysis.system.SystemModuleTable.ModuleOutputValue[2], 11.0);

    host.reset();
    settle();
    for (int n = 1; n <= 7; ++n)
        registerMainScreen(n, {});
    SharedResources::unload();
}

// Opening another analysis from the window: a failed opening gets the
// canvas back from the backup, a good one shows the other diagram.
TEST_F(SystemModelGUIFilesTest, OpenAnalysisKeepsABackupOfTheDiagram) {
    // An analysis with one block beside it.
    open();
    blocks(1);
    gui_.reset();
    const QString other = scratch(QStringLiteral("Other.vlm"));
    ASSERT_TRUE(WriteAnalysisFile(analysis, session, settings, other));
    ResetAnalysis(analysis, session, settings);

    SystemModelGUI& f = open();
    blocks(3);
    const DiagramData drawn = md().data();
    const QString damaged = scratch(QStringLiteral("Damaged.vlm"));
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not an analysis");
    }
    ui_->answers.push_back(MsgAnswer::No);  // the changed analysis is not saved
    ui_->fileAnswers.push_back(damaged);
    const QString openName = session.AnalysisFileName;
    f.mnu_FileOption_Click(1);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(session.AnalysisFileName, openName);
    EXPECT_EQ(md().data().objects, drawn.objects);
    EXPECT_FALSE(QFile::exists(DiagramBackupFilePath(settings)));
    EXPECT_EQ(session.SystemDiagramTempPath, temp_);

    ui_->answers.push_back(MsgAnswer::No);
    ui_->fileAnswers.push_back(other);
    f.mnu_FileOption_Click(1);
    ASSERT_FALSE(session.ErrorFlag);
    EXPECT_EQ(md().objectCount(), 1);
    EXPECT_EQ(session.SystemDiagramTempPath, temp_);
    EXPECT_TRUE(QFile::exists(DiagramBackupFilePath(settings)));
    EXPECT_FALSE(session.AnalysisChanged);

    // New Analysis starts an empty canvas with no diagram file.
    f.mnu_FileOption_Click(0);
    ASSERT_FALSE(session.ErrorFlag);
    EXPECT_EQ(md().objectCount(), 0);
    EXPECT_FALSE(QFile::exists(temp_));
}

// ---- the analysis and module commands of the File menu ----

TEST_F(SystemModelGUIFilesTest, ModuleCommandsWantAModuleNumberFrom1To10) {
    SystemModelGUI& f = open();
    QApplication::setActiveWindow(&f);
    f.tab_ModuleData->setCurrentIndex(1);
    for (int index = 0; index <= 3; ++index) {
        SCOPED_TRACE(index);
        for (const char* typed : {"", "0", "abc", "11"}) {
            ui_->prompts.clear();
            f.findChild<QLineEdit*>("txt_ModuleNumber")->setText(QString::fromLatin1(typed));
            f.mnu_FileModule_Click(index);
            const std::vector<RecordedPrompt> told = messages();
            ASSERT_EQ(told.size(), 1u) << typed;
            if (QByteArray(typed) == "11") {
                EXPECT_EQ(told[0].title, "System Number Out of Range");
            } else {
                EXPECT_EQ(told[0].text, "Please enter a module number in the Module Number box.");
                EXPECT_EQ(told[0].title, "Missing Module Number");
                EXPECT_EQ(told[0].buttons, MsgButtons::OK);
            }
            EXPECT_TRUE(ui_->fileRequests.empty());
            EXPECT_EQ(f.tab_ModuleData->currentIndex(), 0);
            EXPECT_TRUE(f.findChild<QLineEdit*>("txt_ModuleNumber")->hasFocus());
        }
    }
    EXPECT_EQ(analysis.system.ModuleCount, 1);
}

TEST_F(SystemModelGUIFilesTest, OpeningAModuleBeyondTheChainGrowsItToThatModule) {
    SystemModelGUI& f = open();
    QApplication::setActiveWindow(&f);
    // Module 1 saved as a module file; the extension is added.
    analysis.system.SystemModuleTable.ModuleName[1] = QStringLiteral("Bridge");
    f.findChild<QLineEdit*>("txt_ModuleNumber")->setText(QStringLiteral("1"));
    const QString path = scratch(QStringLiteral("bridge"));
    ui_->fileAnswers.push_back(path);
    f.mnu_FileModule_Click(3);
    ASSERT_TRUE(QFile::exists(path + ".mdl"));
    EXPECT_FALSE(session.ModuleChanged[1]);

    analysis.system.ModuleCount = 2;
    analysis.system.SystemModuleTable.ModuleName[2] = QStringLiteral("Divider");
    blocks(4);
    f.findChild<QLineEdit*>("txt_ModuleNumber")->setText(QStringLiteral("4"));
    ui_->fileRequests.clear();
    ui_->fileAnswers.push_back(path + ".mdl");
    f.mnu_FileModule_Click(1);
    ASSERT_FALSE(session.ErrorFlag);
    ASSERT_EQ(ui_->fileRequests.size(), 1u);
    EXPECT_EQ(ui_->fileRequests[0].filter, "System Module Files (*.mdl)|*.mdl");
    EXPECT_EQ(analysis.system.ModuleCount, 4);
    EXPECT_EQ(session.CurrentModule, 4);
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[4], "Bridge");
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[2], "Divider");
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_ModuleName")->text(), "Bridge");
    EXPECT_TRUE(f.findChild<QLineEdit*>("txt_ModuleName")->hasFocus());
    EXPECT_EQ(f.tab_ModuleData->currentIndex(), 0);
    EXPECT_FALSE(session.ModuleChanged[4]);
    // Module 4's block is the diagram's selection.
    ASSERT_EQ(md().selectedCount(), 1);
    EXPECT_EQ(md().attribute(md().selection().front(), QStringLiteral("Number")), "4");

    // Opening module 1 puts the focus into the system name box; a
    // cancelled dialog changes nothing.
    f.findChild<QLineEdit*>("txt_ModuleNumber")->setText(QStringLiteral("1"));
    ui_->fileAnswers.push_back(path + ".mdl");
    f.mnu_FileModule_Click(1);
    EXPECT_EQ(session.CurrentModule, 1);
    EXPECT_TRUE(f.findChild<QLineEdit*>("txt_SystemName")->hasFocus());
    f.findChild<QLineEdit*>("txt_ModuleNumber")->setText(QStringLiteral("3"));
    ui_->fileAnswers.push_back(std::nullopt);
    f.mnu_FileModule_Click(1);
    EXPECT_EQ(session.CurrentModule, 1);
    EXPECT_EQ(analysis.system.ModuleCount, 4);
    EXPECT_TRUE(f.isEnabled());

    // A file that is no module file: told, and nothing changes.
    const QString damaged = scratch(QStringLiteral("damaged.mdl"));
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("ZVKVLM,1.39,\"cut");
    }
    f.findChild<QLineEdit*>("txt_ModuleNumber")->setText(QStringLiteral("6"));
    ui_->prompts.clear();
    ui_->fileAnswers.push_back(damaged);
    f.mnu_FileModule_Click(1);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(session.CurrentModule, 1);
    EXPECT_EQ(analysis.system.ModuleCount, 4);
    EXPECT_TRUE(analysis.system.SystemModuleTable.ModuleName[6].isEmpty());
    EXPECT_TRUE(f.isEnabled());
}

TEST_F(SystemModelGUIFilesTest, CancelledOpenAndSaveAsKeepTheCanvasAndTheChangeMark) {
    SystemModelGUI& f = open();
    blocks(2);
    const DiagramData drawn = md().data();
    session.AnalysisChanged = true;
    ui_->answers.push_back(MsgAnswer::No);  // the changes are not saved
    ui_->fileAnswers.push_back(std::nullopt);
    f.mnu_FileOption_Click(1);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(md().data().objects, drawn.objects);
    EXPECT_FALSE(QFile::exists(DiagramBackupFilePath(settings)));
    EXPECT_TRUE(f.isEnabled());

    ui_->fileAnswers.push_back(std::nullopt);
    f.mnu_FileOption_Click(3);
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_EQ(md().data().objects, drawn.objects);
    EXPECT_TRUE(f.isEnabled());
}

TEST_F(SystemModelGUIFilesTest, AFailedSaveKeepsTheModulesEditsUnsaved) {
    SystemModelGUI& f = open();
    session.AnalysisFileFolder = QDir(scratch(QString())).absolutePath();
    session.AnalysisFileName = QStringLiteral("Bridge.vlm");
    f.findChild<QLineEdit*>("txt_ModuleNumber")->setText(QStringLiteral("1"));
    ASSERT_TRUE(f.SelectModuleByNumber());
    session.ModuleChanged[1] = false;
    // Module 1 edited, then a save that fails: the edit is still a change.
    analysis.system[1].row(1).ModuleParameterStdUncertainty = 0.25;
    setSaveFailureHook([](const QString& path) { return path.endsWith(QLatin1String(".vlm")); });
    f.mnu_FileOption_Click(2);
    setSaveFailureHook({});
    EXPECT_TRUE(session.ErrorFlag);
    f.ModuleReference.detect();
    EXPECT_TRUE(session.ModuleChanged[1]);
    // Saved: the next detection compares against what is in the file.
    session.ModuleChanged[1] = false;
    ui_->prompts.clear();
    f.mnu_FileOption_Click(2);
    ASSERT_FALSE(session.ErrorFlag) << (ui_->prompts.empty() ? "" : ui_->prompts[0].text.toStdString());
    EXPECT_FALSE(session.AnalysisChanged);
    f.ModuleReference.detect();
    EXPECT_FALSE(session.ModuleChanged[1]);
}

TEST_F(SystemModelGUIFilesTest, NewAnalysisSavesTheDiagramDrawnAndStartsAtModule1) {
    session.AnalysisFileFolder = QDir(scratch(QString())).absolutePath();
    session.AnalysisFileName = QStringLiteral("Bridge.vlm");
    analysis.system.ModuleCount = 3;
    session.CurrentModule = 3;
    SystemModelGUI& f = open();
    blocks(2);
    ui_->answers.push_back(MsgAnswer::Yes);  // save the changes first
    f.mnu_FileOption_Click(0);
    ASSERT_FALSE(session.ErrorFlag);
    EXPECT_EQ(session.CurrentModule, 1);
    EXPECT_EQ(md().objectCount(), 0);
    EXPECT_FALSE(session.AnalysisChanged);
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_ModuleNumber")->text(), "1");
    DiagramData saved;
    QString message;
    ASSERT_TRUE(readDiagramFile(scratch(QStringLiteral("Bridge.mdr")), saved, message))
        << message.toStdString();
    EXPECT_EQ(saved.objects.size(), 2u);
    EXPECT_EQ(settings.RecentFiles[1].toStdString(), scratch(QStringLiteral("Bridge.vlm")).toStdString());
    EXPECT_TRUE(menu("mnu_File_List", 1)->isVisible());
}

TEST_F(SystemModelGUIFilesTest, RecentAnalysesAreListedAndOpenedWithTheirDiagram) {
    // Two analyses: one with two blocks beside it, one whose diagram is gone.
    const QString withDiagram = scratch(QStringLiteral("Pair.vlm"));
    const QString without = scratch(QStringLiteral("Lone.vlm"));
    open();
    blocks(2);
    gui_.reset();
    ASSERT_TRUE(WriteAnalysisFile(analysis, session, settings, withDiagram));
    ASSERT_TRUE(WriteAnalysisFile(analysis, session, settings, without));
    ASSERT_TRUE(QFile::remove(scratch(QStringLiteral("Lone.mdr"))));
    ResetAnalysis(analysis, session, settings);
    session.AnalysisFileName = kUntitled;
    settings.RecentFiles[1] = withDiagram;
    settings.RecentFiles[2] = without;
    settings.RecentFiles[3] = settings.RecentFiles[4] = QString();

    SystemModelGUI& f = open();
    EXPECT_TRUE(menu("mnu_FileListSep")->isVisible());
    EXPECT_EQ(menu("mnu_File_List", 1)->text(), "&1 - " + withDiagram);
    EXPECT_TRUE(menu("mnu_File_List", 2)->isVisible());
    EXPECT_FALSE(menu("mnu_File_List", 3)->isVisible());
    EXPECT_FALSE(menu("mnu_File_List", 4)->isVisible());

    blocks(3);
    ui_->answers.push_back(MsgAnswer::No);
    menu("mnu_File_List", 1)->trigger();
    ASSERT_FALSE(session.ErrorFlag);
    EXPECT_EQ(md().objectCount(), 2);
    EXPECT_EQ(session.CurrentModule, 1);
    EXPECT_FALSE(session.AnalysisChanged);
    // The open analysis is now first on the list.
    EXPECT_EQ(menu("mnu_File_List", 1)->text(), "&1 - " + withDiagram);

    // The diagram gone: an empty canvas.
    f.mnu_File_List_Click(2);
    ASSERT_FALSE(session.ErrorFlag);
    EXPECT_EQ(md().objectCount(), 0);

    // An entry that cannot be read leaves the canvas as it is.
    blocks(1);
    const QString missing = scratch(QStringLiteral("Gone.vlm"));
    settings.RecentFiles[3] = missing;
    ui_->answers.push_back(MsgAnswer::No);
    ui_->prompts.clear();
    f.mnu_File_List_Click(3);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(md().objectCount(), 1);
    EXPECT_EQ(session.SystemDiagramTempPath, temp_);
}

TEST_F(SystemModelGUIFilesTest, AModuleCommandOnANumberNotShownLeavesTheShownModulesFile) {
    analysis.system.ModuleCount = 2;
    session.ModuleTitle[1] = scratch(QStringLiteral("one.rtf"));
    session.ModuleTitle[2] = scratch(QStringLiteral("two.rtf"));
    session.CurrentModule = 1;
    SystemModelGUI& f = open();
    ASSERT_EQ(f.DisplayedModule, 1);
    // Module 2 typed in the box, not yet shown: its own equation file goes
    // with its module file.
    f.findChild<QLineEdit*>("txt_ModuleNumber")->setText(QStringLiteral("2"));
    ui_->fileAnswers.push_back(scratch(QStringLiteral("two.mdl")));
    f.mnu_FileModule_Click(3);
    ASSERT_FALSE(session.ErrorFlag);
    EXPECT_EQ(session.ModuleTitle[2].toStdString(), scratch(QStringLiteral("two.rtf")).toStdString());
    EXPECT_EQ(session.ModuleTitle[1].toStdString(), scratch(QStringLiteral("one.rtf")).toStdString());
    // New Module 2 leaves module 1's changes to be told.
    analysis.system[1].row(1).ModuleParameterStdUncertainty = 0.5;
    session.ModuleChanged[1] = false;
    f.findChild<QLineEdit*>("txt_ModuleNumber")->setText(QStringLiteral("2"));
    f.mnu_FileModule_Click(0);
    ASSERT_FALSE(session.ErrorFlag);
    f.ModuleReference.detect();
    EXPECT_TRUE(session.ModuleChanged[1]);
}

}  // namespace
