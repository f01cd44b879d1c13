// The worksheet file of the Ordane worksheet: its format, read and
// written, and the File menu's commands with their save question.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>

#include "document/OrdaneSheetFile.h"
#include "platform/TextFile.h"
#include "tools/OrdaneWorksheetFixture.h"

namespace {

// Written by hand, in the form the equation formatter gives the texts: a
// section of three lines, a row with a blank name between two named ones,
// quoted area and units.
const QByteArray kFixture =
    "\"Ordane\",1\r\n"
    "5\r\nFluke\r\n"
    "5\r\n8846A\r\n"
    "0\r\n"
    "18\r\nDigital multimeter\r\n"
    "10\r\nDC Voltage\r\n"
    "6\r\nOutput\r\n"
    "0\r\n"
    "0\r\n"
    "0\r\n"
    "\"Electrical\"\r\n"
    "\"V\"\r\n"
    "\"mV\"\r\n"
    "10\r\nL1 = b + c\r\n"
    "14\r\nL2 = - (b + c)\r\n"
    "36\r\nb = a * 3\r\n' the offset\r\nb = b + 0\r\n\r\n"
    "3\r\n"
    "3\r\n"
    "1\r\na\r\n4\r\ngain\r\n1\r\n2\r\n0\r\n"
    "0\r\n5\r\nspare\r\n0\r\n0\r\n"
    "1\r\nc\r\n6\r\noffset\r\n3\r\n0.5\r\n2\r\nmV\r\n";

// The same worksheet as kFixture in data form, so the two must be changed together. An empty text
// here matches a lone "0" in the file, with no text line after it.
OrdaneSheetData fixtureData() {
    OrdaneSheetData s;
    s.itemTexts = {"Fluke", "8846A", "", "Digital multimeter"};
    s.paramTexts = {"DC Voltage", "Output", ""};
    s.limitType = 0;
    s.symmetric = 0;
    s.area = "Electrical";
    s.nominalUnits = "V";
    s.toleranceUnits = "mV";
    s.upperEquation = "L1 = b + c";
    s.lowerEquation = "L2 = - (b + c)";
    // The final line break belongs to the section: 9 + 2 + 12 + 2 + 9 + 2 gives the 36 in the
    // file. The blank line after it there comes from the line break that closes every counted
    // text.
    s.section = "b = a * 3\r\n' the offset\r\nb = b + 0\r\n";
    s.precision = 3;
    // Cells stand in file order. The middle row has no name but still counts as a row, so the
    // file's row count is 3.
    s.rows = {{"a", "gain", "2", ""}, {"", "spare", "", ""}, {"c", "offset", "0.5", "mV"}};
    return s;
}

TEST(OrdaneSheetFormat, TheFixtureReadsAndIsWrittenBackByteForByte) {
    OrdaneSheetData read;
    ASSERT_EQ(readOrdaneSheet(kFixture, read), OrdaneSheetRead::Read);
    EXPECT_EQ(read, fixtureData());
    // Equality to the byte holds only because the fixture is already in the writer's form. An item
    // text with outer blanks would read but come back trimmed.
    EXPECT_EQ(writeOrdaneSheet(read), kFixture);

    OrdaneSheetData again;
    EXPECT_EQ(readOrdaneSheet(kFixture, again), OrdaneSheetRead::Read);
    EXPECT_EQ(again, fixtureData());
}

// The sum is 1 header, 4 item texts, 3 parameter texts, 2 limit settings, 3 quoted texts, 2
// equations, the section, the precision and the row count. Empty counted texts take one line each,
// since no text line follows a zero.
TEST(OrdaneSheetFormat, AnEmptyWorksheetIsEighteenLines) {
    const QByteArray bytes = writeOrdaneSheet(OrdaneSheetData{});
    EXPECT_EQ(bytes,
              "\"Ordane\",1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"
              "\"\"\r\n\"\"\r\n\"\"\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    EXPECT_EQ(bytes.count("\r\n"), 18);
}

TEST(OrdaneSheetFormat, TextsKeepLineBreaksQuotesAndLengthsBeyondSixteenBits) {
    OrdaneSheetData s;
    // The count includes the inner line break as two characters: 4 + 2 + 5 = 11. A reader that
    // went by lines instead of the count would stop after "abcd".
    s.section = "abcd\r\nefghi";
    s.itemTexts[0] = "  Fluke  ";
    // The file has two text forms. Quoted texts such as the units double an inner quote, while
    // counted texts such as the row cell below keep quotes as they are.
    s.nominalUnits = "in\"Hg";
    s.rows = {{"x", "say \"hi\"", "1", ""}};
    // 40000 is above 32767, the largest signed 16-bit number, so a count held in such a type would
    // not survive the round trip.
    s.upperEquation = QString(40000, 'x');
    const QByteArray bytes = writeOrdaneSheet(s);
    EXPECT_TRUE(bytes.contains("\r\n11\r\nabcd\r\nefghi\r\n")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("\"in\"\"Hg\"\r\n"));
    EXPECT_TRUE(bytes.contains("40000\r\n"));
    OrdaneSheetData read;
    ASSERT_EQ(readOrdaneSheet(bytes, read), OrdaneSheetRead::Read);
    EXPECT_EQ(read.section, "abcd\r\nefghi");
    EXPECT_EQ(read.itemTexts[0], "Fluke") << "written trimmed";
    EXPECT_EQ(read.nominalUnits, "in\"Hg");
    EXPECT_EQ(read.rows[0][1], "say \"hi\"");
    EXPECT_EQ(read.upperEquation.size(), 40000);
}

// The fixture with the entry on one line replaced; lines counted from 0:
// header 0, limit type 13, symmetric 14, precision 27.
QByteArray withEntry(int line, const QByteArray& text) {
    // Splitting at the line feed leaves the carriage return on each entry, so the new entry needs
    // its own before joining. A text with inner line breaks spans several entries: the section
    // starts at 23 and, with its closing blank line, ends at 26, which puts the precision at 27.
    QList<QByteArray> lines = kFixture.split('\n');
    lines[line] = text + '\r';
    return lines.join('\n');
}

TEST(OrdaneSheetFormat, DamagedAndForeignFilesAreRefusedWhole) {
    // The pattern spans the precision, the row count and the first cell, because a bare "3" occurs
    // more than once in the file. Only the row count changes, from 3 to 100000.
    const QByteArray huge =
        QByteArray(kFixture).replace("3\r\n3\r\n1\r\na", "3\r\n100000\r\n1\r\na");
    // Two kinds of refusal are told apart, and the File menu gives each its own message. An empty
    // file counts as damaged, not as foreign. The cut-off case loses its last 20 bytes, which
    // leaves the count 6 followed by only "off".
    const struct {
        const char* what;
        QByteArray bytes;
        OrdaneSheetRead result;
    } cases[] = {
        {"empty", QByteArray(), OrdaneSheetRead::Damaged},
        {"magic in other case", withEntry(0, "\"ordane\",1"), OrdaneSheetRead::NotOrdane},
        {"another file", "\"ZVKVLM\",1.39\r\n", OrdaneSheetRead::NotOrdane},
        {"limit type 3", withEntry(13, "3"), OrdaneSheetRead::Damaged},
        {"symmetric 5", withEntry(14, "5"), OrdaneSheetRead::Damaged},
        {"precision beyond 16 bits", withEntry(27, "70000"), OrdaneSheetRead::Damaged},
        {"cut off", kFixture.left(kFixture.size() - 20), OrdaneSheetRead::Damaged},
        {"count beyond the file", QByteArray(kFixture).replace("36\r\nb =", "3600\r\nb ="),
         OrdaneSheetRead::Damaged},
        {"100 000 rows in a small file", huge, OrdaneSheetRead::Damaged},
    };
    for (const auto& c : cases) {
        // The target starts filled and marked, so a reader that stored fields before it had
        // accepted the whole file would overwrite the mark.
        OrdaneSheetData out = fixtureData();
        out.area = "untouched";
        EXPECT_EQ(readOrdaneSheet(c.bytes, out), c.result) << c.what;
        EXPECT_EQ(out.area, "untouched") << c.what;
    }
    // Both halves are needed to pin the rounding: cutting off would give 2 and 3, rounding up
    // would give 3 and 4, and only rounding to even gives 2 and 4.
    OrdaneSheetData out;
    ASSERT_EQ(readOrdaneSheet(withEntry(27, "2.5"), out), OrdaneSheetRead::Read);
    EXPECT_EQ(out.precision, 2) << "halves go to even";
    ASSERT_EQ(readOrdaneSheet(withEntry(27, "3.5"), out), OrdaneSheetRead::Read);
    EXPECT_EQ(out.precision, 4);
    // The range of the limit type reaches below zero: -1 is read and kept as it is, while 3 is
    // refused above.
    ASSERT_EQ(readOrdaneSheet(withEntry(13, "-1"), out), OrdaneSheetRead::Read);
    EXPECT_EQ(out.limitType, -1);
}

// ---- the File menu ----

class OrdaneFileTest : public OrdaneWorksheetTest {
protected:
    // Puts the given bytes into the scratch folder and returns the full path. The file is closed
    // when f goes out of scope, so the contents are on disk before the caller opens them.
    QString writeFixture(const QString& name, const QByteArray& bytes = kFixture) {
        const QString path = scratch(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    static std::string bytesOf(const QString& path) {
        QByteArray b;
        readWholeFile(path, b);
        return b.toStdString();
    }
    // Counts by title, so that other messages shown by the same command do not disturb the count.
    // It covers the prompts since the list was last cleared.
    int promptsTitled(const QString& title) {
        int n = 0;
        for (const RecordedPrompt& p : ui_->prompts)
            n += p.title == title;
        return n;
    }
    // The answer is queued first, because the command asks for its file while it runs. Any save
    // question it raises takes its reply from ui_->answers, which the caller sets beforehand.
    void open(const QString& path) {
        ui_->fileAnswers.push_back(path);
        sheet_->mnu_File_Open_Click();
    }
};

TEST_F(OrdaneFileTest, OpenShowsTheFileAndSaveAsWritesItBackUnchanged) {
    openSheet();
    const QString path = writeFixture("dmm.smr");
    // The name without its extension finds the ".smr".
    open(scratch("dmm"));
    EXPECT_TRUE(ui_->messageTexts().empty());
    ASSERT_FALSE(ui_->fileRequests.empty());
    EXPECT_EQ(ui_->fileRequests[0].title, "Open Spec File");
    EXPECT_EQ(ui_->fileRequests[0].filter, "Specification Files (*.smr)|*.smr");
    EXPECT_TRUE(ui_->fileRequests[0].mustExist);
    EXPECT_EQ(sheet_->windowTitle(), "Ordane Worksheet - dmm.smr");
    EXPECT_EQ(in<QLineEdit>("txt_ItemText_3")->text(), "Digital multimeter");
    EXPECT_EQ(in<QComboBox>("cbo_MeasArea")->currentText(), "Electrical");
    EXPECT_EQ(in<QComboBox>("cbo_TolUnits")->currentText(), "mV");
    EXPECT_EQ(sheet_->grid()->cellText(2, 2), "spare");
    // Grid rows and columns count from 1, the data from 0: cell (3, 4) is rows[2][3].
    EXPECT_EQ(sheet_->grid()->cellText(3, 4), "mV");
    EXPECT_EQ(in<QLineEdit>("txt_Precision")->text(), "3");
    // Open evaluates: b = 6, but the blank row ends the variables, so c has
    // no value; that is said, and no limits are shown.
    EXPECT_TRUE(shown("pnl_UpperLimit").isEmpty());
    EXPECT_TRUE(shown("pnl_LowerLimit").isEmpty());
    EXPECT_TRUE(sheet_->evaluationMessage().startsWith("The equations use c, which has no value."))
        << sheet_->evaluationMessage().toStdString();
    EXPECT_TRUE(sheet_->evaluationMessage().contains("c stands below it"));
    // Neither loading the file nor the evaluation that follows, even one without a result, counts
    // as an edit.
    EXPECT_FALSE(sheet_->sheetChanged());

    // The name has no extension here either, and the file is expected as "copy.smr". The byte
    // comparison shows that nothing was altered on the way through the boxes and the grid.
    ui_->fileAnswers.push_back(scratch("copy"));
    sheet_->mnu_File_SaveAs_Click();
    EXPECT_EQ(bytesOf(scratch("copy.smr")), kFixture.toStdString());
    EXPECT_EQ(sheet_->windowTitle(), "Ordane Worksheet - copy.smr");
    EXPECT_EQ(ui_->fileRequests.back().title, "Save Analysis As");
    EXPECT_EQ(ui_->fileRequests.back().filter, "Analysis Files (*.smr)|*.smr");
    EXPECT_EQ(bytesOf(path), kFixture.toStdString());
}

TEST_F(OrdaneFileTest, AFailedOpenLeavesTheWorksheetItsNameAndSnapshot) {
    openSheet();
    typeInto(in<QLineEdit>("txt_ItemText_0"), "Keysight");
    // The state is recorded after the edit, so that each failed open is compared with a worksheet
    // holding unsaved work and not with a fresh one.
    const bool changed = sheet_->sheetChanged();
    const OrdaneSheetData before = sheet_->sheetData();
    const struct {
        const char* name;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"empty.smr", QByteArray(), "Error opening analysis file."},
        {"foreign.smr", withEntry(0, "\"ordane\",1"), "File is not a valid Ordane file."},
        {"cut.smr", kFixture.left(kFixture.size() - 20), "Error opening analysis file."},
        {"type.smr", withEntry(13, "3"), "Error opening analysis file."},
        {"rows.smr", QByteArray(kFixture).replace("3\r\n3\r\n1\r\na", "3\r\n100000\r\n1\r\na"),
         "Error opening analysis file."},
    };
    for (const auto& c : cases) {
        ui_->prompts.clear();
        // Assigned anew in each round, so no reply is left over from the previous case.
        ui_->answers = {MsgAnswer::No};  // keep the edit unsaved, ask nothing more
        open(writeFixture(c.name, c.bytes));
        // Stops the test here, since back() on an empty list is undefined.
        ASSERT_FALSE(ui_->messageTexts().empty()) << c.name;
        EXPECT_EQ(ui_->messageTexts().back(), c.message) << c.name;
        EXPECT_EQ(sheet_->sheetData(), before) << c.name;
        EXPECT_EQ(sheet_->windowTitle(), "Ordane Worksheet - (Untitled)") << c.name;
        EXPECT_EQ(sheet_->specFileName(), "(Untitled)") << c.name;
        EXPECT_EQ(sheet_->sheetChanged(), changed) << c.name;
        // The case with 100000 rows must be refused before the grid is resized for it.
        EXPECT_EQ(sheet_->grid()->MaxRows(), 500) << c.name;
    }
}

TEST_F(OrdaneFileTest, AFailedWriteKeepsTheOldFileAndTheWorksheetUnsaved) {
    openSheet();
    const QString path = writeFixture("dmm.smr");
    open(path);
    typeInto(in<QLineEdit>("txt_ItemText_0"), "Keysight");
    // The hook makes saves fail until an empty one replaces it. Keep ASSERT lines out of the
    // stretch between the two calls: they return at once and would leave it set.
    setSaveFailureHook([](const QString&) { return true; });
    sheet_->mnu_File_Save_Click();
    setSaveFailureHook({});
    EXPECT_EQ(ui_->messageTexts().back(), "Error saving analysis file.");
    EXPECT_TRUE(session.ErrorFlag);
    // A failed save must not truncate or replace the file already there; its old bytes remain
    // whole.
    EXPECT_EQ(bytesOf(path), kFixture.toStdString());
    EXPECT_TRUE(sheet_->sheetChanged());

    // New asks again, and a failed save at its question clears nothing.
    ui_->prompts.clear();
    ui_->answers = {MsgAnswer::Yes};
    setSaveFailureHook([](const QString&) { return true; });
    sheet_->mnu_File_New_Click();
    setSaveFailureHook({});
    ASSERT_EQ(promptsTitled("Save Analysis Results"), 1);
    EXPECT_EQ(ui_->prompts[0].text, "Save changes to dmm.smr?");
    EXPECT_EQ(in<QLineEdit>("txt_ItemText_0")->text(), "Keysight");

    // OK asks the same question and stays open after a failed save.
    ui_->prompts.clear();
    ui_->answers = {MsgAnswer::Yes};
    setSaveFailureHook([](const QString&) { return true; });
    // Index 0 is OK and index 1 is Cancel.
    sheet_->mnu_Exit_Click(0);
    setSaveFailureHook({});
    EXPECT_EQ(promptsTitled("Save Analysis Results"), 1);
    // Fails only if the worksheet is both hidden and accepted, that is, closed by OK.
    EXPECT_TRUE(sheet_->isVisible() || sheet_->result() != QDialog::Accepted);
    EXPECT_EQ(bytesOf(path), kFixture.toStdString());

    // A folder that does not exist fails the same way.
    ui_->prompts.clear();
    ui_->fileAnswers.push_back(scratch("no such folder/sheet.smr"));
    sheet_->mnu_File_SaveAs_Click();
    EXPECT_EQ(ui_->messageTexts().back(), "Error saving analysis file.");
    EXPECT_TRUE(sheet_->sheetChanged());
}

TEST_F(OrdaneFileTest, YesForAnUntitledWorksheetAsksForANameFirst) {
    openSheet();
    // A save under the bare name "(Untitled)" would be a relative path and land in the working
    // directory. Moving that to the scratch folder lets the checks below find such a file.
    QDir::setCurrent(scratch(""));
    typeInto(in<QLineEdit>("txt_ItemText_0"), "Keysight");
    // Yes, then the save dialog cancelled: New stops, nothing is written.
    ui_->answers = {MsgAnswer::Yes};
    // An empty optional stands for the cancelled file dialog.
    ui_->fileAnswers.push_back(std::nullopt);
    sheet_->mnu_File_New_Click();
    ASSERT_FALSE(ui_->fileRequests.empty());
    EXPECT_EQ(ui_->fileRequests.back().title, "Save Analysis As");
    EXPECT_EQ(in<QLineEdit>("txt_ItemText_0")->text(), "Keysight");
    EXPECT_TRUE(QDir(scratch("")).entryList({"*Untitled*"}).isEmpty());

    // Yes and a name: saved under it, then cleared.
    ui_->answers = {MsgAnswer::Yes};
    ui_->fileAnswers.push_back(scratch("keysight"));
    sheet_->mnu_File_New_Click();
    EXPECT_TRUE(QFile::exists(scratch("keysight.smr")));
    EXPECT_EQ(in<QLineEdit>("txt_ItemText_0")->text(), "");
    EXPECT_EQ(sheet_->windowTitle(), "Ordane Worksheet - (Untitled)");
    EXPECT_TRUE(QDir(scratch("")).entryList({"*Untitled*"}).isEmpty());
    // Reading the file back proves the order: had New cleared the worksheet before saving, the
    // item text would be empty here.
    OrdaneSheetData saved;
    ASSERT_EQ(readOrdaneSheet(QByteArray::fromStdString(bytesOf(scratch("keysight.smr"))), saved),
              OrdaneSheetRead::Read);
    EXPECT_EQ(saved.itemTexts[0], "Keysight");

    // Cancel at the question: nothing happens.
    typeInto(in<QLineEdit>("txt_ItemText_0"), "Agilent");
    ui_->answers = {MsgAnswer::Cancel};
    sheet_->mnu_File_New_Click();
    EXPECT_EQ(in<QLineEdit>("txt_ItemText_0")->text(), "Agilent");
    // The flag also reports a command stopped by the user, not only a failure.
    EXPECT_TRUE(session.ErrorFlag);
}

// Checks that the state remembered at saving matches the worksheet with only one limit in use; a
// difference would make New ask although nothing was edited.
TEST_F(OrdaneFileTest, ASingleSidedSaveThenNewAsksNothing) {
    openSheet();
    in<QRadioButton>("opt_Limits_1")->click();
    setEquation("txt_UpperLimitEq", "L1 = 4");
    ui_->fileAnswers.push_back(scratch("upper"));
    sheet_->mnu_File_Save_Click();
    ASSERT_TRUE(QFile::exists(scratch("upper.smr")));
    ui_->prompts.clear();
    sheet_->mnu_File_New_Click();
    EXPECT_TRUE(ui_->prompts.empty());
    // New returns to the first limit choice, so the check after reopening can only pass if the
    // single-sided setting came from the file.
    EXPECT_TRUE(in<QRadioButton>("opt_Limits_0")->isChecked());

    // And the file reads back single-sided.
    open(scratch("upper.smr"));
    EXPECT_TRUE(in<QRadioButton>("opt_Limits_1")->isChecked());
    EXPECT_EQ(in<QLineEdit>("txt_UpperLimitEq")->text(), "L1 = 4");
}

TEST_F(OrdaneFileTest, ANamedSpecificationIsOfferedForSavingBeforeCancelCloses) {
    openSheet();
    const QString path = writeFixture("dmm.smr");
    open(path);
    typeInto(in<QLineEdit>("txt_ItemText_0"), "Keysight");
    // Yes saves, and Cancel then closes without the retain question.
    ui_->prompts.clear();
    ui_->answers = {MsgAnswer::Yes};
    sheet_->mnu_Exit_Click(1);
    // Exactly one prompt: the save question appears and no second question follows it.
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Save changes to dmm.smr?");
    EXPECT_EQ(ui_->prompts[0].title, "Save Analysis Results");
    EXPECT_EQ(ui_->prompts[0].buttons, MsgButtons::YesNoCancel);
    // Saving the file does not turn Cancel into OK. The flag and the rejected result still tell
    // the caller to take nothing, while the edit is found on disk and not in the session.
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(sheet_->result(), QDialog::Rejected);
    OrdaneSheetData saved;
    ASSERT_EQ(readOrdaneSheet(QByteArray::fromStdString(bytesOf(path)), saved),
              OrdaneSheetRead::Read);
    EXPECT_EQ(saved.itemTexts[0], "Keysight");
    EXPECT_NE(session.TemplateItem.Manufacturer, "Keysight") << "Cancel hands nothing back";
}

}  // namespace
