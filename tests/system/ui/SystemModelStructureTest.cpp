// The System Model window's module buttons and its equation boxes' file and
// font buttons, driven through their controls.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <memory>

#include "core/ModuleTables.h"
#include "document/AnalysisDocument.h"
#include "document/AnalysisWriter.h"
#include "model/Screens.h"
#include "platform/Profile.h"
#include "platform/Rtf.h"
#include "platform/TextFile.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "support/GroupsUnderTest.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/StateComparison.h"
#include "support/TestEnvironment.h"
#include "system/panel/ModuleStructure.h"
#include "system/ui/GridViewParts.h"
#include "system/ui/SystemModelForm.h"

namespace {

// Drives a live SystemModelForm by clicking its named controls and checks what reaches the screen,
// the shared analysis and session, and the files written. A test first builds modules with
// chain(), then calls open(), which constructs the form over that data. Replies to message boxes
// and to file and font dialogs are queued in ui_ before the click that needs them, and ui_ also
// records what was asked. The recorded prompts pile up across clicks, so tests clear them where
// they count or index them.
class SystemModelStructureTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        ResetAnalysis(analysis, session, settings);
        analysis.records.SUParameter.NominalValue = 10.0;
        analysis.records.SUParameter.NominalUnits = QStringLiteral("V");
        analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
    }
    void TearDown() override {
        // The form goes before the base fixture is torn down. Left to the member's destructor, it
        // would outlive ShellTest::TearDown while still built over groups_ and its services.
        form_.reset();
        ShellTest::TearDown();
    }
    // Modules named A, B, C...; module m's rows a1, b1... with uncertainty 0.1.
    void chain(int modules, int rows) {
        // Modules and rows count from 1 here, as in the tables they fill. Slots beyond the given
        // counts are left as they were, so a second call with smaller counts would leave old rows
        // behind the new count.
        analysis.system.ModuleCount = qint16(modules);
        for (int m = 1; m <= modules; ++m) {
            // Module 1 gives 'A', module 3 gives 'C' and module 10 gives 'J'; the row names take
            // the same letter in lower case.
            const QChar letter(QLatin1Char(char('A' + m - 1)));
            analysis.system.SystemModuleTable.ModuleName[m] = QString(letter);
            analysis.system.ModuleShown[m] = true;
            QStringList names;
            for (int r = 1; r <= rows; ++r) {
                const QString name = QString(letter.toLower()) + QString::number(r);
                names << name;
                // Name and label are equal, while the description in the notes reads "row a1", so
                // a test can tell the grid's description column from its name column.
                analysis.system[m].row(r).ModuleParameterName =
                    analysis.system[m].row(r).ModuleParameterLabel = name;
                analysis.notes.ModuleParameterDescription.at(m, r) = QStringLiteral("row ") + name;
                analysis.system[m].row(r).ModuleParameterNominal = 1.0;
                analysis.system[m].row(r).ModuleParameterStdUncertainty = 0.1;
                analysis.system[m].row(r).ModuleParameterConfidence = 95.0;
            }
            analysis.system[m].ModuleRowCount = qint16(rows);
            // chain(1, 2) gives "y = a1 + a2". With no rows the equation is left empty rather than
            // a bare "y = ". The text is plain although the field also takes rich text.
            analysis.system[m].ModuleEquationRtf =
                rows > 0 ? QStringLiteral("y = ") + names.join(" + ") : QString();
        }
    }
    // make_unique builds the new form before the assignment destroys an old one, so a test that
    // opens twice resets form_ first and never has two forms over the same groups. The fixed size
    // keeps the layout and screenshots comparable, and processEvents handles the pending show and
    // layout events before a test touches a control.
    SystemModelForm& open() {
        form_ = std::make_unique<SystemModelForm>(*mainScreenByName(Screen::SystemModules), groups_,
                                                  servicesOver(groups_));
        form_->resize(1200, 760);
        form_->show();
        QCoreApplication::processEvents();
        return *form_;
    }
    QStringList comboTexts(QComboBox* box) const {
        QStringList t;
        for (int i = 0; i < box->count(); ++i)
            t << box->itemText(i);
        return t;
    }
    // Returns the full path under the scratch folder "eq". The check is EXPECT because ASSERT
    // cannot be used in a function that returns a value. The bytes reach the disk when f is
    // destroyed on return, so a caller can open the file at once.
    QString write(const QString& name, const QByteArray& bytes) {
        QDir().mkpath(scratch("eq"));
        QFile f(scratch("eq/" + name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    std::unique_ptr<SystemModelForm> form_;
};

TEST_F(SystemModelStructureTest, TheModuleButtonsInsertDeleteAndAddModules) {
    chain(3, 2);
    SystemModelForm& f = open();
    // With module 2 current, the insert has to land between A and B, which tells it apart from an
    // append.
    f.SelectModuleNumber(2);
    // A programmatic click() does not move the keyboard focus, so the button does not take it from
    // the equation box during the insert.
    f.txt_ModuleEquation->setFocus();
    ui_->prompts.clear();

    // cmdEditModule holds insert at 0, delete at 1 and add at 2.
    f.cmdEditModule[0]->click();
    ASSERT_EQ(ui_->messageTexts(), std::vector<QString>{kModuleInsertNotice});
    EXPECT_EQ(analysis.system.ModuleCount, 4);
    EXPECT_EQ(session.CurrentModule, 2);
    EXPECT_EQ(comboTexts(Named<QComboBox>(f, QStringLiteral("cbo_ModuleNumber"))),
              (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(comboTexts(Named<QComboBox>(f, QStringLiteral("cbo_ModuleName"))),
              (QStringList{"A", "", "B", "C"}));
    EXPECT_EQ(f.ss_data->cellText(1, 2), QString()) << "the new module is empty";
    EXPECT_EQ(f.txt_ModuleEquation->toPlainText(), QString());
    // The old module 2 has moved to 3 with its rows, and not just its name in the combo box.
    EXPECT_EQ(analysis.system[3].row(1).ModuleParameterName, QStringLiteral("b1"));
    EXPECT_TRUE(session.AnalysisChanged);

    // Delete asks, No first.
    ui_->prompts.clear();
    // No answer is queued for this click. The test counts on the reply then not being Yes, which
    // the unchanged count of 4 confirms.
    f.cmdEditModule[1]->click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, kModuleDeleteQuestion);
    EXPECT_EQ(ui_->prompts[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(analysis.system.ModuleCount, 4);
    ui_->answers = {MsgAnswer::Yes};
    f.cmdEditModule[1]->click();
    EXPECT_EQ(analysis.system.ModuleCount, 3);
    // Deleting module 2 makes the one before it current, so the number box and the grid must both
    // turn to module 1.
    EXPECT_EQ(session.CurrentModule, 1);
    EXPECT_EQ(comboTexts(Named<QComboBox>(f, QStringLiteral("cbo_ModuleName"))),
              (QStringList{"A", "B", "C"}));
    EXPECT_EQ(Named<QComboBox>(f, QStringLiteral("cbo_ModuleNumber"))->currentText(), "1");
    EXPECT_EQ(f.ss_data->cellText(1, 2), QStringLiteral("a1"));
    // The modules table has no row left for the deleted module.
    EXPECT_EQ(f.ss_modules->cellText(3, 1), "C");
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(f.ss_modules->cellText(4, c), QString()) << c;

    // Add: a fresh fourth module, shown.
    analysis.system.SystemModuleTable.ModuleName[4] = QStringLiteral("stale");
    // Slot 4 lies beyond the count of 3 and holds a leftover name. Add has to empty the slot as
    // well as raise the count, or "stale" would show up as the new module's name.
    f.cmdEditModule[2]->click();
    EXPECT_EQ(analysis.system.ModuleCount, 4);
    EXPECT_EQ(session.CurrentModule, 4);
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[4], QString());
    EXPECT_EQ(Named<QComboBox>(f, QStringLiteral("cbo_ModuleNumber"))->currentText(), "4");
}

TEST_F(SystemModelStructureTest, TenModulesRefuseMoreAndASeriesSystemWeighsTheLastOnly) {
    chain(10, 1);
    analysis.system.ModuleEditAllowed = 0;
    SystemModelForm& f = open();
    ui_->prompts.clear();
    // A copy by value, so the comparison below finds a change to the analysis made by a refused
    // click.
    const Analysis before = analysis;
    f.cmdEditModule[0]->click();
    // Insert shows its usual notice first and refuses only afterwards, so two messages are
    // expected. Add refuses with a wording of its own.
    EXPECT_EQ(ui_->messageTexts(),
              (std::vector<QString>{kModuleInsertNotice,
                                    "System already has maximum number of allowable modules."}));
    f.cmdEditModule[2]->click();
    EXPECT_EQ(ui_->messageTexts().back(), "The maximum number of modules allowed is 10.");
    EXPECT_EQ(analysis.system.ModuleCount, 10);
    EXPECT_EQ(differingAnalysisValues(analysis, before), QStringList());

    Named<QCheckBox>(f, QStringLiteral("chk_SeriesSystem"))->setChecked(true);
    // Add is clicked once more on the full system, now with the series box ticked. Modules 1 to 9
    // then carry the format "##0.0", whereas the next test, which only ticks the box, expects
    // "##0" on the modules before the last.
    f.cmdEditModule[2]->click();
    for (int m = 1; m <= 9; ++m) {
        EXPECT_EQ(analysis.system[m].ModuleCoefficient, 0.0) << m;
        EXPECT_EQ(analysis.system[m].ModuleCoefficientFormat, "##0.0") << m;
        EXPECT_EQ(f.ss_modules->cellText(m, 6), "0") << m;
    }
    EXPECT_EQ(analysis.system[10].ModuleCoefficient, 1.0);
}

// "Series System" weighs the last module alone: its weight 1 kept with the
// format "##0.0", the others 0 with "##0"; the recomputation shows them as
// the include flags "1" and "0", and the analysis file keeps the formats.
TEST_F(SystemModelStructureTest, TheSeriesSystemsWeightsKeepTheirFormatsThroughTheFile) {
    chain(3, 1);
    analysis.system.ModuleEditAllowed = 0;
    // The starting format matches neither expected one, and the weight of 1 has to drop to 0 on
    // modules 1 and 2, so a tick that skipped a module would be noticed.
    for (int m = 1; m <= 3; ++m) {
        analysis.system[m].ModuleCoefficient = 1.0;
        analysis.system[m].ModuleCoefficientFormat = QStringLiteral("#,##0.000");
    }
    SystemModelForm& f = open();
    // Run once after the tick and once after reopening, so both states meet the same checks on the
    // box, the stored weights and the grid. The trace text tells which run failed.
    const auto expectSeries = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(Named<QCheckBox>(f, QStringLiteral("chk_SeriesSystem"))->isChecked());
        for (int m = 1; m <= 3; ++m) {
            EXPECT_EQ(analysis.system[m].ModuleCoefficient, m == 3 ? 1.0 : 0.0) << m;
            EXPECT_EQ(analysis.system[m].ModuleCoefficientFormat, m == 3 ? "##0.0" : "##0") << m;
            EXPECT_EQ(f.ss_modules->cellText(m, 6), m == 3 ? "1" : "0") << m;
        }
    };
    Named<QCheckBox>(f, QStringLiteral("chk_SeriesSystem"))->setChecked(true);
    expectSeries("ticked");

    const QString path = scratch("series.vlm");
    session.AnalysisFileFolder = dir_.path();
    session.AnalysisFileName = QStringLiteral("series.vlm");
    ASSERT_TRUE(WriteAnalysisFile(analysis, session, settings, path));
    ResetAnalysis(analysis, session, settings);
    // Guards the second half of the test: if the reset left the series format in place, the checks
    // after reopening would pass without the file having supplied it.
    ASSERT_NE(analysis.system[3].ModuleCoefficientFormat, "##0.0");
    // Nothing to keep of the analysis replaced.
    ui_->answers = {MsgAnswer::No, MsgAnswer::No};
    ui_->fileAnswers.push_back(path);
    // The file is opened through the form's own menu handler, so the check box and the modules
    // table have to follow the loaded data too.
    f.mnu_FileTopic_Click(2);
    ASSERT_EQ(analysis.system.ModuleCount, 3);
    expectSeries("reopened");
}

TEST_F(SystemModelStructureTest, ABlockInsertedIntoTheGridShowsTheRowsMoved) {
    chain(2, 6);
    SystemModelForm& f = open();
    session.CurrentModule = 1;
    // The rows go into the analysis behind the form's back, so the grid shows them only after
    // RefreshModuleDisplay. Three rows enter at row 3: a3 to a6 move from rows 3 to 6 down to rows
    // 6 to 9, and a1 and a2 stay.
    ASSERT_TRUE(InsertModuleParameterRows(analysis, session, 1, 3, 3));
    f.RefreshModuleDisplay();
    EXPECT_EQ(f.ss_data->cellText(2, 2), "a2");
    for (int r = 3; r <= 5; ++r)
        EXPECT_EQ(f.ss_data->cellText(r, 2), QString()) << r;
    EXPECT_EQ(f.ss_data->cellText(6, 2), "a3");
    EXPECT_EQ(f.ss_data->cellText(9, 2), "a6");
    EXPECT_EQ(f.ss_data->cellText(9, 1), "row a6");
    const QImage shot = f.grab().toImage();
    expectShowsWindow(f, shot);
    saveScreenshot(shot, QStringLiteral("system-model-block-insert.png"));
}

TEST_F(SystemModelStructureTest, TheOutputEquationKeepsItsFileInEitherFormat) {
    chain(1, 2);
    SystemModelForm& f = open();
    // The cmdParamEq buttons are 0 for clear, 1 for open, 2 for save and 3 for save as.
    RichTextBox* box = f.txt_ModuleEquation;
    ASSERT_EQ(box->toPlainText(), "y = a1 + a2");

    // Save on a box tied to no file asks for one.
    Named<QAbstractButton>(f, QStringLiteral("cmdParamEq(2)"))->click();
    // No file answer was queued, so the request ends without a file and the box must stay untied,
    // with an empty ModuleTitle.
    ASSERT_EQ(ui_->fileRequests.size(), 1u);
    EXPECT_EQ(ui_->fileRequests[0].title, "Save Parameter Equation File As...");
    EXPECT_EQ(ui_->fileRequests[0].filter,
              "Rich Text Files (*.rtf)|*.rtf|Text Files (*.txt)|*.txt");
    EXPECT_EQ(session.ModuleTitle[1], QString());

    // The text filter writes plain text under the txt extension.
    const QString base = scratch("eq/plain");
    // The folder must exist beforehand, since a save into a missing folder fails. Filters count
    // from 1, so answer 2 picks "*.txt" and the bare name "plain" is written as "plain.txt".
    QDir().mkpath(scratch("eq"));
    ui_->fileAnswers = {base};
    ui_->filterAnswers = {2};
    Named<QAbstractButton>(f, QStringLiteral("cmdParamEq(3)"))->click();
    QByteArray bytes;
    ASSERT_TRUE(readWholeFile(base + ".txt", bytes));
    EXPECT_EQ(bytes, "y = a1 + a2");
    EXPECT_EQ(session.ModuleTitle[1], base + ".txt");
    // The path is kept twice, in the session and in the form's own tie, and the two must agree.
    EXPECT_EQ(f.equationFiles().moduleEquation.path, base + ".txt");

    // Save keeps the plain file plain; opening it gives the same text.
    box->setPlainText("y = a1 * a2");
    Named<QAbstractButton>(f, QStringLiteral("cmdParamEq(2)"))->click();
    ASSERT_TRUE(readWholeFile(base + ".txt", bytes));
    EXPECT_EQ(bytes, "y = a1 * a2");
    box->setPlainText("y = a1");
    // The box was edited after the last save, so Open first asks about the changed text. No lets
    // it carry on and drop "y = a1".
    ui_->answers = {MsgAnswer::No};
    ui_->fileAnswers = {base + ".txt"};
    Named<QAbstractButton>(f, QStringLiteral("cmdParamEq(1)"))->click();
    EXPECT_EQ(ui_->fileRequests.back().title, "Open Parameter Equation File");
    EXPECT_EQ(ui_->fileRequests.back().filter,
              "Rich Text Files (*.rtf)|*.rtf|Text Files (*.txt)| *.txt");
    EXPECT_EQ(box->toPlainText().trimmed(), "y = a1 * a2");
    // Opening must also store the equation in the analysis, not just show it in the box.
    EXPECT_TRUE(rtfToPlainText(analysis.system[1].ModuleEquationRtf).contains("y = a1 * a2"));

    // A rich-text file gives back the same rich text.
    const QString rich = scratch("eq/rich.rtf");
    ui_->fileAnswers = {rich};
    ui_->filterAnswers = {1};
    Named<QAbstractButton>(f, QStringLiteral("cmdParamEq(3)"))->click();
    const QString saved = box->TextRTF();
    ASSERT_TRUE(readWholeFile(rich, bytes));
    // Latin-1 maps each byte to one character, so this compares the file with the box's rich text
    // byte for byte.
    EXPECT_EQ(QString::fromLatin1(bytes), saved);
    // Replaces the text so that a match afterwards can only come from reading the file.
    box->setPlainText("y = 0");
    ui_->answers = {MsgAnswer::No};
    ui_->fileAnswers = {rich};
    Named<QAbstractButton>(f, QStringLiteral("cmdParamEq(1)"))->click();
    EXPECT_EQ(box->TextRTF(), saved);
    EXPECT_EQ(session.ModuleTitle[1], rich);

    // Capitals are an extension too.
    const QString capitals = write("CAPS.TXT", "y = a2\r\n");
    ui_->fileAnswers = {capitals};
    Named<QAbstractButton>(f, QStringLiteral("cmdParamEq(1)"))->click();
    EXPECT_EQ(box->toPlainText().trimmed(), "y = a2");
    EXPECT_EQ(session.ModuleTitle[1], capitals);
}

TEST_F(SystemModelStructureTest, ClearAsksForAChangedFileAndThenFreesTheBox) {
    chain(1, 2);
    SystemModelForm& f = open();
    RichTextBox* box = f.txt_ModuleEquation;
    const QString path = scratch("eq.txt");
    ui_->fileAnswers = {path};
    ui_->filterAnswers = {2};
    Named<QAbstractButton>(f, QStringLiteral("cmdParamEq(3)"))->click();
    // The edit after the save makes the box differ from its file, and that is what makes Clear
    // ask.
    box->setPlainText("y = a2");
    ui_->prompts.clear();
    ui_->answers = {MsgAnswer::Cancel};
    Named<QAbstractButton>(f, QStringLiteral("cmdParamEq(0)"))->click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    // The question names the file without its folder: "eq.txt", not the full path.
    EXPECT_EQ(ui_->prompts[0].text,
              "The Module Equation has changed.  Do you want to update eq.txt?");
    EXPECT_EQ(ui_->prompts[0].title, "Save Equation");
    EXPECT_EQ(ui_->prompts[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(box->toPlainText(), "y = a2") << "Cancel ends the click";
    EXPECT_EQ(session.ModuleTitle[1], path);

    // Yes writes the edited text to the tied file before the box is emptied. Both records of the
    // path are then cleared, so a later save cannot reach the old file.
    ui_->answers = {MsgAnswer::Yes};
    Named<QAbstractButton>(f, QStringLiteral("cmdParamEq(0)"))->click();
    QByteArray bytes;
    ASSERT_TRUE(readWholeFile(path, bytes));
    EXPECT_EQ(bytes, "y = a2");
    EXPECT_EQ(box->toPlainText(), QString());
    EXPECT_EQ(session.ModuleTitle[1], QString());
    EXPECT_EQ(f.equationFiles().moduleEquation.path, QString());
    // A free box asks nothing.
    box->setPlainText("y = a1");
    ui_->prompts.clear();
    Named<QAbstractButton>(f, QStringLiteral("cmdParamEq(0)"))->click();
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(SystemModelStructureTest, BadFilesAndFailedSavesChangeNothing) {
    chain(1, 2);
    SystemModelForm& f = open();
    RichTextBox* box = f.txt_ModuleEquation;
    const QString tied = scratch("tied.rtf");
    ui_->fileAnswers = {tied};
    Named<QAbstractButton>(f, QStringLiteral("cmdParamEq(3)"))->click();
    box->setPlainText("y = a1 + 2 * a2");
    const QString shown = box->toPlainText();
    // Taken after the edit, so the tie's path, text and changed mark are those of an unsaved box.
    // A failed click that marked the box as saved would show up as a difference.
    const EquationFileTie tie = f.equationFiles().moduleEquation;
    const Analysis before = analysis;
    // A folder with an accepted extension gets past the file type check and fails only when it is
    // read, which leads to a different message.
    QDir().mkpath(scratch("folder.rtf"));
    // One failing click: the button's index in cmdParamEq, the file picked in the dialog and how
    // the message must begin. The Save case has no picked file because it writes to the tied path.
    struct Case {
        int button;
        QString answer;
        QString message;  // the start of the message
    } cases[] = {
        {1, write("notes.doc", "y"), "File is not in an acceptable format"},
        {1, write("noext", "y"), "File is not in an acceptable format"},
        {1, scratch("folder.rtf"), "The equation file \""},
        {3, scratch("missing/x.rtf"), "The equation was not written to \""},
        {2, QString(), "The equation was not written to \""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        ui_->prompts.clear();
        // Open first answers No to keeping the changed box; Save writes where
        // the tie points, which is made a folder.
        ui_->answers = {MsgAnswer::No};
        // A folder cannot be made while a file has that name, so the file is removed first. The
        // path stays a folder from here on, and this case is the last in the table.
        if (c.button == 2) {
            QFile::remove(tied);
            QDir().mkpath(tied);
        } else {
            ui_->fileAnswers = {c.answer};
        }
        Named<QPushButton>(f, QStringLiteral("cmdParamEq(%1)").arg(c.button))->click();
        const std::vector<QString> texts = ui_->messageTexts();
        ASSERT_FALSE(texts.empty());
        EXPECT_TRUE(texts.back().startsWith(c.message)) << texts.back().toStdString();
        if (c.message.startsWith("File is not")) {
            EXPECT_EQ(ui_->prompts.back().title, "Incorrect File Type");
        }
        // Messages that quote a path must name the file concerned. For Save that is tied.rtf, as
        // its answer is empty; for the others it is the file picked.
        if (c.message.contains("\"")) {
            EXPECT_TRUE(texts.back().contains(c.button == 2 ? QStringLiteral("tied.rtf")
                                                            : QFileInfo(c.answer).fileName()));
        }
        // Checked after each case, so the box, the tie, the analysis and the session all have to
        // survive every failure in turn.
        EXPECT_EQ(box->toPlainText(), shown);
        EXPECT_EQ(f.equationFiles().moduleEquation.path, tie.path);
        EXPECT_EQ(f.equationFiles().moduleEquation.text, tie.text);
        EXPECT_EQ(f.equationFiles().moduleEquation.changed, tie.changed);
        EXPECT_EQ(differingAnalysisValues(analysis, before), QStringList());
        EXPECT_EQ(session.ModuleTitle[1], tied);
    }
}

TEST_F(SystemModelStructureTest, CoefficientFilesNeedAParameterAndKeepTheirPathWithTheRow) {
    chain(2, 0);
    SystemModelForm& f = open();
    Named<QAbstractButton>(f, QStringLiteral("cmdCoeffEq(1)"))->click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text,
              "There are no parameters to open.  To add parameters, enter "
              "them in the Module Parameters Table.");
    EXPECT_EQ(ui_->prompts[0].title, "Enter Parameter");
    EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Critical);

    // The first form is closed before the rows change, so the second one is built from the new
    // data.
    form_.reset();
    chain(2, 3);
    SystemModelForm& g = open();
    ui_->prompts.clear();
    // Rows exist now but none is chosen in the combo box, so the complaint changes from "Enter
    // Parameter" to "Select Parameter".
    Named<QAbstractButton>(g, QStringLiteral("cmdCoeffEq(2)"))->click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Select Parameter");
    // The combo box counts from 0 and the rows from 1, so index 1 is a2 in row 2; the dialog title
    // and at(1, 2) below follow from that.
    g.cbo_ParamName->setCurrentIndex(1);
    const QString file = write("k.txt", "2 * a1");
    ui_->fileAnswers = {file};
    Named<QAbstractButton>(g, QStringLiteral("cmdCoeffEq(1)"))->click();
    EXPECT_EQ(ui_->fileRequests.back().title, "Open Coefficient Equation File for a2");
    EXPECT_EQ(ui_->fileRequests.back().filter,
              "Rich Text Files (*.rtf)|*.rtf|Text Files (*.txt)| *.txt");
    EXPECT_EQ(session.ModuleRowText.at(1, 2), file);
    EXPECT_TRUE(
        rtfToPlainText(analysis.system[1].row(2).ModuleCoefficientEquationRtf).contains("2 * a1"));
    // An empty answer stands for a cancelled dialog. The row must keep the path of k.txt.
    ui_->fileAnswers = {std::nullopt};
    Named<QAbstractButton>(g, QStringLiteral("cmdCoeffEq(3)"))->click();
    EXPECT_EQ(ui_->fileRequests.back().title, "Save Coefficient Equation File As...");
    EXPECT_EQ(session.ModuleRowText.at(1, 2), file);
}

TEST_F(SystemModelStructureTest, TheEquationFontIsChosenAndStored) {
    chain(1, 1);
    SystemModelForm& f = open();
    writeIni("[Equation Font]\nFont Size=0\n");
    // The size is 0 both in the profile and in the settings, so neither can supply the 10 that the
    // dialog is expected to offer.
    settings.EquationFontSize = 0;
    Named<QPushButton>(f, QStringLiteral("btn_Font"))->click();  // cancelled
    ASSERT_EQ(ui_->fontRequests.size(), 1u);
    EXPECT_EQ(ui_->fontRequests[0].size, 10);
    EXPECT_EQ(ui_->fontRequests[0].title, "Equation Font");
    // The key was not in the profile written above, so getting the default back shows that
    // cancelling stored no italic setting.
    EXPECT_EQ(GetProfileString("Equation Font", "Font Italic", "<none>", 40), "<none>");
    FontChoice chosen;
    chosen.name = "DejaVu Sans Mono";
    chosen.size = 13;
    chosen.italic = true;
    chosen.bold = false;
    ui_->fontAnswers = {chosen};
    Named<QPushButton>(f, QStringLiteral("btn_Font"))->click();
    EXPECT_EQ(GetProfileString("Equation Font", "Font Name", "", 40), "DejaVu Sans Mono");
    EXPECT_EQ(GetProfileString("Equation Font", "Font Size", "", 40), "13");
    // True is stored as -1 and false as 0, so code reading these keys must not test for 1.
    EXPECT_EQ(GetProfileString("Equation Font", "Font Italic", "", 40), "-1");
    EXPECT_EQ(GetProfileString("Equation Font", "Font Bold", "", 40), "0");
    // The choice has to reach the open form at once as well as the profile, and the equation's
    // text must survive the change of font.
    EXPECT_EQ(f.CoefficientEquationBox->font().pointSize(), 13);
    EXPECT_EQ(f.txt_ModuleEquation->toPlainText().trimmed(), "y = a1");
}

}  // namespace
