// The error source file commands of the error-source worksheet (New, Open,
// Save, Save As), driven through its File menu: the hand-written fixture
// read into the boxes and written back, the notes kept until OK, and files
// that are refused leaving the worksheet and its file as they were.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "model/RootVariableTables.h"
#include "model/Screens.h"
#include "platform/Profile.h"
#include "platform/ui/SpreadGrid.h"
#include "support/FixtureDatabase.h"
#include "support/Fixtures.h"
#include "support/GroupsUnderTest.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "ui/SharedResources.h"
#include "worksheets/errorsource/UserSpreadSheet.h"
#include "worksheets/errorsource/UserSpreadSheetControls.h"

namespace {

// Drives the worksheet's New, Open, Save and Save As the way a user would and checks boxes, title,
// recorded dialogs and the bytes on disk. Setup fills root variable kRow in the shared tables, and
// each test builds a UserSpreadSheet over them. Answers to dialogs and questions are queued before
// the command that will ask for them, and the requests and prompts are read back afterwards.
// Values reach the tables only when the worksheet is left with OK, so tests that check this look
// at the tables after the exit.
constexpr int kRow = 2;

// A file that can't be opened reads as empty, just like an empty one, so tests assert non-empty
// bytes where the difference matters.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening for writing empties an existing file. A failed or short write returns another count than
// the size and so gives false.
bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray fixtureBytes() {
    return bytesOf(fixturePath("/errorsource/resistor.esu"));
}

// Prepares one root variable with values that differ from those in the fixture file, such as a
// fixed limit of 0.1 against 0.005. A test can therefore tell whether a box or table holds the
// worksheet's own data or the file's.
class ErrorSourceFileCommandsTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The fixture's units: ohm and mohm of "Electrical".
        ASSERT_TRUE(makeUnitsFixture(
            scratch("units.mdb"), {"units_lookups.sql"},
            {"INSERT INTO [Units] VALUES (40, 3, 'Electrical', 'ohm', NULL, 'Ohms', 1)",
             "INSERT INTO [Units] VALUES (41, 3, 'Electrical', 'mohm', NULL, 'Ohms', 0.001)"}));
        WriteProfileString("Units Database", "Database Name", scratch("units.mdb"));
        // The same path goes into the profile and into the settings, both before the shared
        // resources are first asked for.
        settings.UnitsDatabasePath = scratch("units.mdb");
        SharedResources::instance();
        // Sizing and clearing come before the assignments below, which clearing afterwards would
        // wipe out. Row kRow is then the last row.
        ResizeErrorSourceTables(analysis, session, kRow);
        ClearErrorSourceTables(analysis, session, kRow);
        analysis.root.RootVariableNames[kRow] = "X2";
        analysis.notes.RootVariableDescriptions[kRow] = "Voltage drift";
        analysis.root.RootMeasurementArea[kRow] = "Electrical";
        analysis.root.RootNominalUnits[kRow] = "V";
        analysis.root.RootOffsetUnits[kRow] = "V";
        analysis.root.RootOffsetUnitFactor[kRow] = 1.0;
        analysis.root.RootReferenceNames.at(0, kRow) = "Nominal Value";
        analysis.root.RootReferenceValues.at(0, kRow) = 10.0;
        analysis.root.RootReferenceFormats.at(0, kRow) = "#,##0.00";
        analysis.root.RootFixedLimit[kRow] = 0.1;
        analysis.root.RootFixedLimitFormat[kRow] = "#,##0.0";
        analysis.root.RootConfidence[kRow] = 95.0;
        analysis.root.RootConfidenceFormat[kRow] = "#,##0.00";
        analysis.root.RootDistribution[kRow] = "Normal";
        // Indexed by root variable like the other tables, so two empty entries come before the one
        // for kRow.
        analysis.root.UserVariableComments = {QString(), QString(), QStringLiteral("Own notes")};
        session.CallerScreen = Screen::MainScreen;
        session.CurrentScreen = Screen::UserErrorWorksheet;
        analysis.root.CurrentRootVariable = kRow;
        fixture_ = scratch("resistor.esu");
        // Tests work on a scratch copy, so no command can write to the fixture itself.
        ASSERT_TRUE(writeBytes(fixture_, fixtureBytes()));
    }
    // Undoes the setup in reverse: the shared resources go first, the base class last.
    void TearDown() override {
        SharedResources::unload();
        ShellTest::TearDown();
    }
    // Runs a File menu command with the file dialog's answer queued.
    void fileCommand(UserSpreadSheet& w, int index, std::optional<QString> answer) {
        // Queued before the click, because the command asks for the file while it runs. An empty
        // optional is a cancelled dialog. The menu indexes are 0 for New, 1 for Open, 3 for Save
        // and 4 for Save As.
        ui_->fileAnswers.push_back(std::move(answer));
        w.mnu_File_Action_Click(index);
    }
    // Keeps only plain messages, since the recorded prompts also hold questions such as the one
    // about saving changes. The result is a copy and stays valid when the prompts are cleared.
    std::vector<RecordedPrompt> messages() {
        std::vector<RecordedPrompt> out;
        for (const RecordedPrompt& p : ui_->prompts)
            if (p.kind == RecordedPrompt::Kind::Message)
                out.push_back(p);
        return out;
    }
    QString fixture_;
};

// The file's own bytes come back from the writer (ErrorSourceFileTest); here
// the worksheet shows what the file holds, and what it saves reads back into
// the same file again.
TEST_F(ErrorSourceFileCommandsTest, OpenShowsTheFileAndWhatItSavesReadsBackUnchanged) {
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    fileCommand(w, 1, fixture_);
    ASSERT_TRUE(messages().empty()) << messages()[0].text.toStdString();
    ASSERT_EQ(ui_->fileRequests.size(), 1u);
    EXPECT_EQ(ui_->fileRequests[0].title, "Open Error Source File");
    EXPECT_EQ(ui_->fileRequests[0].filter, "Error Source Files (*.esu)|*.esu");
    EXPECT_TRUE(ui_->fileRequests[0].mustExist);

    EXPECT_EQ(w.errorSourcePath(), fixture_);
    EXPECT_EQ(w.windowTitle(), "Resistor1 Uncertainty Worksheet - " + fixture_);
    EXPECT_EQ(w.ParameterNameBox->text(), "Reference resistor");
    EXPECT_EQ(child<QComboBox>(w, "MeasAreaBox")->currentText(), "Electrical");
    EXPECT_EQ(child<QComboBox>(w, "NominalUnitsBox")->currentText(), "ohm");
    EXPECT_EQ(child<QComboBox>(w, "OffsetUnitsBox")->currentText(), "mohm");
    EXPECT_EQ(child<QLineEdit>(w, childName("ReferenceNameBox", 0))->text(), "Nominal");
    // The box shows the value joined with its units, not the bare number.
    EXPECT_EQ(child<QLineEdit>(w, childName("ReferenceValueBox", 0))->text(), "100.000 ohm");
    EXPECT_EQ(child<QLineEdit>(w, childName("ReferenceNameBox", 1))->text(), "Ref 1");
    EXPECT_EQ(child<QLineEdit>(w, "FixedBox")->text(), "0.005");
    EXPECT_TRUE(child<QRadioButton>(w, childName("opt_SpecCombo", 1))->isChecked());
    EXPECT_TRUE(percentOption(w, 1, 1)->isChecked());  // ppm of Ref 1
    // Finite degrees of freedom of the limits (item 57: 10, so 9) leave
    // Student's t the only distribution; the entered coverage factor stays.
    EXPECT_EQ(child<QLineEdit>(w, "txt_DegFreedom")->text(), "9");
    EXPECT_EQ(child<QComboBox>(w, "cbo_Distribution")->currentText(), "Student's t");
    EXPECT_EQ(child<QLineEdit>(w, "txt_CoverageFactor")->text(), "2.00");
    EXPECT_EQ(child<SpreadGrid>(w, "ss")->cellText(1, 1), "100.001");
    EXPECT_EQ(child<SpreadGrid>(w, "ss")->cellText(3, 1), "100.0011");
    // The fixture has three samples, so the fourth row has to be empty.
    EXPECT_TRUE(child<SpreadGrid>(w, "ss")->cellText(4, 1).isEmpty());
    EXPECT_EQ(w.source().SampleSize, 3);
    // From the two units added in the setup: ohm with factor 1 over mohm with 0.001 gives 1000.
    EXPECT_EQ(w.source().UnitFactor, 1000.0);
    // The asterisks mark that there are notes; without any the caption is plain "&Notes".
    EXPECT_EQ(w.mnu_Notes->text(), "* &Notes *");
    EXPECT_EQ(w.sourceNotes(), "line one\r\ntwo");
    // The notes are the worksheet's until OK: the analysis keeps its own.
    EXPECT_EQ(analysis.root.UserVariableComments[kRow], "Own notes");

    const QString copy = scratch("copy.esu");
    fileCommand(w, 4, copy);
    ASSERT_TRUE(messages().empty()) << messages()[0].text.toStdString();
    EXPECT_EQ(ui_->fileRequests.back().title, "Save Error Source As");
    EXPECT_EQ(ui_->fileRequests.back().fileName, fixture_);  // the current path proposed
    EXPECT_TRUE(ui_->fileRequests.back().promptOverwrite);
    // Save As moves the worksheet to the new file, in its path and its title.
    EXPECT_EQ(w.errorSourcePath(), copy);
    EXPECT_TRUE(w.windowTitle().endsWith(" - " + copy));
    const QByteArray saved = bytesOf(copy);
    ASSERT_TRUE(saved.startsWith("\"ZVK Error Source File\",1.2\r\n9\r\nResistor1\r\n"));
    // The three sample lines as read, and the notes at the end.
    EXPECT_TRUE(saved.contains("\r\n#FALSE#\r\n100.001,3\r\n100.0015,4\r\n100.0011,4\r\n"));
    // The notes are preceded by their length: 8 for "line one", 2 for the line break and 3 for
    // "two" make 13. They contain a line break themselves, so a line end alone couldn't mark where
    // they stop.
    EXPECT_TRUE(saved.endsWith("\r\n13\r\nline one\r\ntwo\r\n"));

    // Read by a fresh worksheet and saved again: the same bytes.
    w.mnu_File_Action_Click(0);
    // New has emptied the boxes before this, so what is saved next can come only from the copy. No
    // answer about unsaved changes is queued, as the values were just written.
    fileCommand(w, 1, copy);
    const QString again = scratch("again.esu");
    fileCommand(w, 4, again);
    EXPECT_EQ(bytesOf(again), saved);
}

// The same file is opened twice, first left with Cancel and then with OK. Each worksheet lives in
// its own block and is gone before the tables are checked.
TEST_F(ErrorSourceFileCommandsTest, NotesReadFromAFileReachTheAnalysisOnlyWithOk) {
    {
        UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
        fileCommand(w, 1, fixture_);
        ui_->answers.push_back(MsgAnswer::No);  // "Do you want to retain changes?"
        // Index 1 leaves without keeping the values and asks first, so the No must already be
        // queued; index 0 below is OK.
        w.mnu_Exit_Click(1);
        EXPECT_EQ(ui_->prompts.back().text, "Do you want to retain changes?");
    }
    EXPECT_EQ(analysis.root.UserVariableComments[kRow], "Own notes");
    EXPECT_EQ(analysis.root.RootVariableNames[kRow], "X2");

    // Set again as in the setup before a second worksheet is opened.
    session.CurrentScreen = Screen::UserErrorWorksheet;
    {
        UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
        fileCommand(w, 1, fixture_);
        w.mnu_Exit_Click(0);
    }
    // With OK everything read from the file arrives together: notes, name, description and limits.
    EXPECT_EQ(analysis.root.UserVariableComments[kRow], "line one\r\ntwo");
    EXPECT_EQ(analysis.root.RootVariableNames[kRow],
              "Resistor1");  // the file's name with the values
    EXPECT_EQ(analysis.notes.RootVariableDescriptions[kRow], "Reference resistor");
    EXPECT_EQ(analysis.root.RootFixedLimit[kRow], 0.005);
}

TEST_F(ErrorSourceFileCommandsTest, ARefusedFileLeavesTheWorksheetAndItsFileAlone) {
    QByteArray cut = fixtureBytes();
    // The part before the cut stays as it was, so the file is recognised as an error source file
    // and fails only because items are missing.
    cut.truncate(cut.indexOf("#FALSE#"));
    QByteArray damaged = fixtureBytes();
    // A word takes the place of a number while the line count stays the same, so the error lies in
    // the line's content and not in the file's length.
    damaged.replace("\r\n4.303\r\n", "\r\nfour\r\n");
    const struct Case {
        const char* what;
        // Foreign content is refused as the wrong kind of file; a damaged file of the right kind
        // gets a different title and a text that tells what is wrong.
        QByteArray bytes;
        const char* title;
        const char* text;  // a part of the message
    } cases[] = {
        {"foreign", "\"ZVKVLM\",1.39\r\n12\r\n", "Invalid File", "Not a valid Error Source file."},
        {"text", "Dear reader,\r\nthis is a letter.\r\n", "Invalid File",
         "Not a valid Error Source file."},
        {"truncated", cut, "File Open Error", "ends before its last item"},
        {"damaged", damaged, "File Open Error", "is damaged at line"},
    };
    // The worksheet has a file of its own first.
    const QString own = scratch("own.esu");
    for (const Case& c : cases) {
        // The previous pass ended by leaving the worksheet, so the screen is set again for the new
        // one.
        session.CurrentScreen = Screen::UserErrorWorksheet;
        UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
        // Gives the worksheet a path that a refused Open could wrongly replace.
        fileCommand(w, 4, own);
        const QByteArray ownBytes = bytesOf(own);
        ASSERT_FALSE(ownBytes.isEmpty());
        const QString caption = w.windowTitle();
        const QString bad = scratch(QStringLiteral("%1.esu").arg(QLatin1String(c.what)));
        ASSERT_TRUE(writeBytes(bad, c.bytes));
        // Cleared so that the count below covers only what this Open reports.
        ui_->prompts.clear();
        fileCommand(w, 1, bad);
        ASSERT_EQ(messages().size(), 1u) << c.what;
        EXPECT_EQ(messages()[0].title, QString::fromLatin1(c.title)) << c.what;
        EXPECT_EQ(messages()[0].icon, MsgIcon::Information) << c.what;
        EXPECT_TRUE(messages()[0].text.contains(QLatin1String(c.text)))
            << c.what << ": " << messages()[0].text.toStdString();
        // One side has to be a std::string: comparing two char pointers would compare addresses,
        // not text.
        if (c.title == std::string("File Open Error")) {
            EXPECT_TRUE(messages()[0].text.contains(bad)) << c.what;  // names the file
        }
        EXPECT_EQ(w.errorSourcePath(), own) << c.what;
        EXPECT_EQ(w.windowTitle(), caption) << c.what;
        // 0 means that no row of the grid counts as changed, so nothing from the refused file was
        // partly taken over.
        EXPECT_EQ(w.firstChangedRow(), 0) << c.what;
        EXPECT_EQ(child<QLineEdit>(w, "FixedBox")->text(), "0.1") << c.what;
        EXPECT_EQ(w.sourceNotes(), "Own notes") << c.what;
        // Save writes the worksheet's own file, never the refused one.
        typeInto(child<QLineEdit>(w, "FixedBox"), "0.2");
        w.mnu_File_Action_Click(3);
        EXPECT_EQ(bytesOf(bad), c.bytes) << c.what;
        // The limit went from 0.1 to 0.2, so different bytes prove that Save really wrote, and
        // wrote here.
        EXPECT_NE(bytesOf(own), ownBytes) << c.what;
        // The edit leads to the question about retaining changes on the way out, and the answer
        // has to be waiting.
        ui_->answers.push_back(MsgAnswer::No);
        w.mnu_Exit_Click(1);
    }
}

TEST_F(ErrorSourceFileCommandsTest, AForeignFileOnAWorksheetWithoutAFileLeavesSaveAskingForAName) {
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    const QString foreign = scratch("analysis.esu");
    ASSERT_TRUE(writeBytes(foreign, "\"ZVKVLM\",1.39\r\n"));
    fileCommand(w, 1, foreign);
    // The path must stay empty. If the refused file's path were kept, the Save below would write
    // over that file without asking.
    EXPECT_TRUE(w.errorSourcePath().isEmpty());
    fileCommand(w, 3, std::nullopt);  // the save dialog, cancelled
    EXPECT_EQ(ui_->fileRequests.back().title, "Save Error Source As");
    EXPECT_EQ(ui_->fileRequests.back().fileName, "*.esu");
    EXPECT_EQ(bytesOf(foreign), "\"ZVKVLM\",1.39\r\n");
    // A cancelled save sets the flag just as a failed write does, so a caller can tell that
    // nothing was saved.
    EXPECT_TRUE(session.ErrorFlag);
}

// New clears values, notes and path but keeps the source's name, which still stands in the title.
TEST_F(ErrorSourceFileCommandsTest, NewEmptiesTheSourceAndSaveThenAsksForAName) {
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    fileCommand(w, 1, fixture_);
    w.mnu_File_Action_Click(0);
    EXPECT_TRUE(w.errorSourcePath().isEmpty());
    EXPECT_EQ(w.windowTitle(), "Resistor1 Uncertainty Worksheet");  // the name stays
    EXPECT_TRUE(w.ParameterNameBox->text() == "Resistor1" || w.ParameterNameBox->text().isEmpty());
    EXPECT_TRUE(child<QLineEdit>(w, "FixedBox")->text().isEmpty());
    // -1 means that no area is selected at all, not that an empty entry is.
    EXPECT_EQ(child<QComboBox>(w, "MeasAreaBox")->currentIndex(), -1);
    EXPECT_TRUE(child<SpreadGrid>(w, "ss")->cellText(1, 1).isEmpty());
    EXPECT_EQ(w.source().SampleSize, 0);
    EXPECT_FALSE(w.source().Included);
    // A new source isn't blank everywhere: the distribution goes back to "Normal", and this
    // percentage unit holds the text "0".
    EXPECT_EQ(w.source().DistributionName, "Normal");
    EXPECT_EQ(w.source().PercentUnits[1], "0");
    EXPECT_TRUE(w.sourceNotes().isEmpty());
    EXPECT_EQ(w.mnu_Notes->text(), "&Notes");

    // Save after New: the name is asked for; one typed without an extension
    // gets ".esu".
    fileCommand(w, 3, scratch("fresh"));
    EXPECT_EQ(ui_->fileRequests.back().title, "Save Error Source As");
    EXPECT_EQ(ui_->fileRequests.back().fileName, "*.esu");
    // The dialog was answered without an extension, so the path kept by the worksheet must be the
    // completed one, the same under which the file is found below.
    EXPECT_EQ(w.errorSourcePath(), scratch("fresh.esu"));
    ASSERT_FALSE(bytesOf(scratch("fresh.esu")).isEmpty());
    // Written with no sample lines: item 31 (no samples, False) is followed
    // by the standard deviation.
    EXPECT_TRUE(bytesOf(scratch("fresh.esu")).contains("\r\n#FALSE#\r\n0\r\n\"\"\r\n"));
    // Another extension is kept as typed.
    fileCommand(w, 4, scratch("kept.dat"));
    EXPECT_EQ(w.errorSourcePath(), scratch("kept.dat"));
}

TEST_F(ErrorSourceFileCommandsTest, OpenOverChangesAsksToSaveThemFirst) {
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    const QString own = scratch("own.esu");
    // The worksheet needs a file before the edit, since the question names the path that would be
    // overwritten.
    fileCommand(w, 4, own);
    typeInto(child<QLineEdit>(w, "FixedBox"), "0.3");

    // Cancel: no dialog, nothing read or written.
    const QByteArray before = bytesOf(own);
    ui_->answers.push_back(MsgAnswer::Cancel);
    const std::size_t dialogs = ui_->fileRequests.size();
    // Called directly and not through fileCommand: no dialog may open here, and a queued file
    // answer would be left over for the next command.
    w.mnu_File_Action_Click(1);
    EXPECT_EQ(ui_->prompts.back().text, "Save changes to " + own + "?");
    EXPECT_EQ(ui_->prompts.back().title, "Save Error Source Data");
    EXPECT_EQ(ui_->fileRequests.size(), dialogs);
    EXPECT_EQ(bytesOf(own), before);
    EXPECT_EQ(child<QLineEdit>(w, "FixedBox")->text(), "0.3");

    // Yes: written, then the open dialog; cancelled, the values stay.
    ui_->answers.push_back(MsgAnswer::Yes);
    fileCommand(w, 1, std::nullopt);
    // Exactly one more dialog: saving to the known path asks for no name, so the only one is that
    // of Open.
    EXPECT_EQ(ui_->fileRequests.size(), dialogs + 1);
    // The changes are written before the open dialog appears, so cancelling that dialog doesn't
    // undo the save.
    EXPECT_NE(bytesOf(own), before);
    EXPECT_EQ(child<QLineEdit>(w, "FixedBox")->text(), "0.3");
    EXPECT_EQ(w.errorSourcePath(), own);

    // No: the fixture replaces the values.
    ui_->answers.push_back(MsgAnswer::No);
    fileCommand(w, 1, fixture_);
    EXPECT_EQ(child<QLineEdit>(w, "FixedBox")->text(), "0.005");
    EXPECT_EQ(w.errorSourcePath(), fixture_);
}

TEST_F(ErrorSourceFileCommandsTest, AWriteThatFailsSaysSoAndKeepsThePath) {
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    const QString own = scratch("own.esu");
    fileCommand(w, 4, own);
    // The folder does not exist, and opening a QFile for writing doesn't create folders, so the
    // write fails at once.
    const QString nowhere = scratch("no such folder/x.esu");
    // Leaves only the failed save's message to be counted.
    ui_->prompts.clear();
    fileCommand(w, 4, nowhere);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].title, "File Save Error");
    EXPECT_TRUE(messages()[0].text.contains("x.esu")) << messages()[0].text.toStdString();
    EXPECT_TRUE(session.ErrorFlag);
    // The path changes only after a successful write. Otherwise the next Save would go to a file
    // that was never created.
    EXPECT_EQ(w.errorSourcePath(), own);
    EXPECT_FALSE(QFile::exists(nowhere));
}

}  // namespace
