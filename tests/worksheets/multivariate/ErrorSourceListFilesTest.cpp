// The root variables list without its window: the list files, taking a list
// into the root variables, the narrower clear that replacing them uses, and
// the comments page's text.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "document/UserDefinedAnalysis.h"
#include "model/RootVariableTables.h"
#include "platform/TextFile.h"
#include "platform/ui/SpreadGrid.h"
#include "support/GroupsUnderTest.h"
#include "support/TestEnvironment.h"
#include "worksheets/multivariate/ErrorSourceListFiles.h"

namespace {

// It returns void because a fatal gtest assertion can only stand in a function without a return
// value. Opening for writing alone empties a file that is already there. Without the text flag the
// bytes go out as given, so the CR LF and the single high bytes the tests rely on reach the disk
// unchanged.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened gives an empty array, the same as an empty file, so a test that
// must tell the two apart asks QFile::exists as well.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A list grid as the window has it: four columns, 1000 rows.
std::unique_ptr<SpreadGrid> listGrid() {
    auto g = std::make_unique<SpreadGrid>();
    g->setMaxCols(kRootListColumns);
    g->setMaxRows(kRootListMaxRows);
    return g;
}

// Rows and columns count from 1. A row has four entries here even when its cells are blank, so the
// result compares directly with a list of four-field rows.
QList<QStringList> cells(SpreadGrid& g, int rows) {
    QList<QStringList> out;
    for (int r = 1; r <= rows; ++r) {
        QStringList row;
        for (int c = 1; c <= 4; ++c)
            row << g.cellText(r, c);
        out << row;
    }
    return out;
}

// Protected inheritance is enough for the groups: TEST_F derives the class of a test from this
// one, so its body reaches them without their being public.
class ErrorSourceListFilesTest : public ShellTest, protected GroupsUnderTest {};

// Letter case does not matter to the format, and only the last part of the path is looked at:
// "/l/x.esl/a" is Invalid although its folder ends in ".esl".
TEST_F(ErrorSourceListFilesTest, FormatsByExtensionAndTheSaveAsPath) {
    const struct {
        const char* path;
        RootListFormat format;
    } formats[] = {{"/l/a.txt", RootListFormat::Text}, {"/l/a.TXT", RootListFormat::Text},
                   {"/l/a.Esl", RootListFormat::Grid}, {"/l/a.usr", RootListFormat::Grid},
                   {"/l/a.dat", RootListFormat::Invalid}, {"/l/a", RootListFormat::Invalid},
                   {"/l/x.esl/a", RootListFormat::Invalid}};
    for (const auto& f : formats)
        EXPECT_EQ(RootListFormatOf(QString::fromLatin1(f.path)), f.format) << f.path;

    // Typed names keep their letters; only the extension is looked at.
    const struct {
        // An extension that cannot be saved is replaced, not added to: "Vars.dat" becomes
        // "Vars.esl", not "Vars.dat.esl". The same happens to ".usr", which can be read as a grid
        // list but is not offered as a name to save under. The dot in "/My.Lists" belongs to a
        // folder and does not count, and blanks around the typed path are dropped.
        const char* typed;
        const char* saved;
    } paths[] = {{"/Lists/Vars", "/Lists/Vars.esl"},
                 {"/Lists/Vars.TXT", "/Lists/Vars.TXT"},
                 {"/Lists/Vars.ESL", "/Lists/Vars.ESL"},
                 {"/Lists/Vars.usr", "/Lists/Vars.esl"},
                 {"/Lists/Vars.dat", "/Lists/Vars.esl"},
                 {"/My.Lists/Vars", "/My.Lists/Vars.esl"},
                 {"  /Lists/Vars.txt ", "/Lists/Vars.txt"}};
    for (const auto& p : paths)
        EXPECT_EQ(RootListSaveAsPath(QString::fromLatin1(p.typed)), QString::fromLatin1(p.saved))
            << p.typed;
}

TEST_F(ErrorSourceListFilesTest, TextListsReadAndWriteWithTabsAndCommas) {
    // Written by hand as the format stands: no header, no quotes, CR LF; the
    // last line has no line feed and is kept; a blank name between rows is
    // a root variable without a name.
    const QString tabFile = scratch("tab.txt");
    // The literal is split after \xb0 because a hex escape takes in all the hex digits that
    // follow, and the C would be one of them. A lone B0 byte is the degree sign in Latin-1 but not
    // valid UTF-8, so the reader has to take the file as one byte per character.
    writeBytes(tabFile, "R1\tElectrical\tV\tmV\r\n\t\t\t\r\nT\tTemperature\t\xb0"
                        "C\tmK");
    const QString commaFile = scratch("comma.txt");
    writeBytes(commaFile, "R1,Electrical,V,mV\r\n,,,\r\nT,Temperature,\xb0"
                          "C,mK");
    const QList<QStringList> expected = {{"R1", "Electrical", "V", "mV"},
                                         {"", "", "", ""},
                                         {"T", "Temperature", QString::fromUtf8("°C"), "mK"}};
    for (const auto& [file, delimiter] :
         {std::pair{tabFile, QStringLiteral("tab")}, {commaFile, QStringLiteral("comma")}}) {
        SCOPED_TRACE(delimiter.toStdString());
        auto g = listGrid();
        // Row 7 lies below the three rows of the file. A read that only wrote over cells would
        // leave this text behind, and DataRowCnt would give 7 instead of 3.
        g->setCellText(7, 2, "earlier list");
        ASSERT_EQ(ReadRootVariableList(file, RootListFormat::Text, delimiter, g.get()), "");
        EXPECT_EQ(cells(*g, 3), expected);
        EXPECT_EQ(g->DataRowCnt(), 3) << "the earlier list is gone";
        // Row 2 is blank and still counts: the number of rows is the position of the last one with
        // data, not how many are filled.
        EXPECT_EQ(RootListRowCount(g.get()), 3);

        const QString out = scratch("out-" + delimiter + ".txt");
        ASSERT_TRUE(WriteRootVariableList(out, RootListFormat::Text, delimiter, g.get()));
        // The input has no line ending after its last line, while the writer ends that line too,
        // so the output is the input plus one CR LF. Comparing bytes also shows that the degree
        // sign goes back to the single byte it came from.
        EXPECT_EQ(readBytes(out), readBytes(file) + "\r\n");
        auto back = listGrid();
        ASSERT_EQ(ReadRootVariableList(out, RootListFormat::Text, delimiter, back.get()), "");
        EXPECT_EQ(cells(*back, 3), expected);
    }

    // A name holding the delimiter comes back whole.
    auto g = listGrid();
    // Written bare, this line would begin a,b,Electrical and column 2 would read back as "b". The
    // check on column 2 below catches that shift.
    g->setCellText(1, 1, "a,b");
    g->setCellText(1, 2, "Electrical");
    ASSERT_TRUE(WriteRootVariableList(scratch("q.txt"), RootListFormat::Text, "comma", g.get()));
    auto back = listGrid();
    ASSERT_EQ(ReadRootVariableList(scratch("q.txt"), RootListFormat::Text, "comma", back.get()),
              "");
    EXPECT_EQ(back->cellText(1, 1), "a,b");
    EXPECT_EQ(back->cellText(1, 2), "Electrical");
}

TEST_F(ErrorSourceListFilesTest, GridListsReadAHandWrittenFileAndComeBackWhole) {
    const QString file = scratch("hand.esl");
    // After the heading line come the row and column counts, here 3 and 4, then one line per
    // filled cell with row, column and text between tabs. Cells without a line come back blank:
    // the whole of row 2, and columns 2 and 4 of row 3.
    writeBytes(file, "VELMORAN GRID 1\n3\t4\n1\t1\tR1\n1\t2\tElectrical\n1\t3\tV\n1\t4\tmV\n"
                     "3\t1\tT\n3\t3\tK\n");
    auto g = listGrid();
    ASSERT_EQ(ReadRootVariableList(file, RootListFormat::Grid, "", g.get()), "");
    EXPECT_EQ(cells(*g, 3), (QList<QStringList>{{"R1", "Electrical", "V", "mV"},
                                                {"", "", "", ""},
                                                {"T", "", "K", ""}}));
    // The file speaks of 3 rows only. Taking that as the size of the grid would leave the user no
    // room to add variables.
    EXPECT_EQ(g->rowCount(), kRootListMaxRows) << "the grid keeps its size";
    EXPECT_EQ(g->columnCount(), kRootListColumns);

    // The width is set after the first read, so it can only reach the file from the grid itself.
    // The line W, 1, 210 looked for below is column 1 with this width.
    g->setColWidth(1, 210);
    const QString out = scratch("Out.ESL");
    ASSERT_TRUE(WriteRootVariableList(out, RootListFormat::Grid, "", g.get()));
    auto back = listGrid();
    ASSERT_EQ(ReadRootVariableList(out, RootListFormat::Grid, "", back.get()), "");
    EXPECT_EQ(cells(*back, 3), cells(*g, 3));
    EXPECT_TRUE(readBytes(out).contains("W\t1\t210")) << "the grid's formatting is kept";
}

TEST_F(ErrorSourceListFilesTest, BadListsAreRefusedWithTheListAsItWas) {
    // Both long lists have 1001 rows, one more than the grid holds. The text one fills four fields
    // a row, the grid one only the name.
    QByteArray manyRows;
    for (int r = 1; r <= 1001; ++r)
        manyRows += "v" + QByteArray::number(r) + ",Electrical,V,mV\r\n";
    QByteArray manyGridRows = "VELMORAN GRID 1\n1001\t4\n";
    for (int r = 1; r <= 1001; ++r)
        manyGridRows += QByteArray::number(r) + "\t1\tv" + QByteArray::number(r) + "\n";
    const struct {
        const char* name;
        RootListFormat format;
        QByteArray bytes;
        // This is a part of the message, looked for with contains, since the full text may also
        // hold a file name and the closing sentence.
        const char* told;
    } cases[] = {
        {"damaged.esl", RootListFormat::Grid, "VELMORAN GRID 1\n2\t4\n1\t1\tR1\nR2 no tabs\n",
         "is not a root variables list, or it is damaged"},
        {"other.esl", RootListFormat::Grid, "R1,Electrical,V,mV\r\n",
         "is not a root variables list, or it is damaged"},
        {"wide.usr", RootListFormat::Grid, "VELMORAN GRID 1\n1\t5\n1\t1\tR1\n1\t5\tx\n",
         "holds more than four columns"},
        {"long.esl", RootListFormat::Grid, manyGridRows, "has more than 1000 rows"},
        {"five.txt", RootListFormat::Text, "R1,Electrical,V,mV\r\nR2,Electrical,V,mV,extra\r\n",
         "Line 2 of five.txt has more than four fields"},
        {"long.txt", RootListFormat::Text, manyRows, "has more than 1000 rows"},
        // A field longer than any name stops the reading, quoted or not.
        {"cell.txt", RootListFormat::Text, "R1,E,V,mV\r\nR2," + QByteArray(32768, 'x') + ",V\r\n",
         "Line 2 of cell.txt has a field of more than 32767 characters"},
        {"quoted.txt", RootListFormat::Text, "\"" + QByteArray(40000, 'y') + "\",E\r\n",
         "Line 1 of quoted.txt has a field of more than 32767 characters"},
        // The grid format holds to the same bound.
        {"name.esl", RootListFormat::Grid,
         "VELMORAN GRID 1\n2\t4\n1\t1\tR1\n2\t1\t" + QByteArray(32768, 'n') + "\n",
         "Row 2 of name.esl has a field of more than 32767 characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = scratch(QString::fromLatin1(c.name));
        writeBytes(file, c.bytes);
        auto g = listGrid();
        // Several of the bad files have a good value for row 1, column 1 before the place where
        // they fail, such as R1 in damaged.esl. A reader that filled the grid as it went would
        // have lost "kept" by then, so the whole file must be checked before the grid is touched.
        g->setCellText(1, 1, "kept");
        g->setCellText(2, 4, "units");
        const QString told =
            ReadRootVariableList(file, c.format,
                                 c.format == RootListFormat::Text ? "comma" : "", g.get());
        // An empty result means the list was taken; any other text is the reason for the refusal,
        // ready to be shown.
        EXPECT_TRUE(told.contains(QString::fromLatin1(c.told))) << told.toStdString();
        EXPECT_TRUE(told.endsWith("Nothing was read.")) << told.toStdString();
        EXPECT_EQ(g->cellText(1, 1), "kept");
        EXPECT_EQ(g->cellText(2, 4), "units");
        // The two cells put in above lie in rows 1 and 2, so a count of 2 shows that no row of the
        // refused file was left further down.
        EXPECT_EQ(g->DataRowCnt(), 2);
    }
    // Empty fields past the fourth lose nothing and are taken.
    writeBytes(scratch("trailing.txt"), "R1\tElectrical\tV\tmV\t\t\r\n");
    // The line has six fields, the last two blank. In five.txt the fifth field holds "extra",
    // which would be lost, and that list is refused.
    auto g = listGrid();
    EXPECT_EQ(ReadRootVariableList(scratch("trailing.txt"), RootListFormat::Text, "tab", g.get()),
              "");
    EXPECT_EQ(g->cellText(1, 4), "mV");
    // A field of the longest length is taken.
    writeBytes(scratch("longest.txt"), "R1," + QByteArray(32767, 'z') + ",V,mV\r\n");
    EXPECT_EQ(ReadRootVariableList(scratch("longest.txt"), RootListFormat::Text, "comma", g.get()),
              "");
    // 32767 characters is the last length taken; cell.txt and name.esl above go one over and are
    // refused. Checking the size shows that the text was not cut short on the way in.
    EXPECT_EQ(g->cellText(1, 2).size(), 32767);
    writeBytes(scratch("longest.esl"),
               "VELMORAN GRID 1\n1\t4\n1\t1\t" + QByteArray(32767, 'z') + "\n");
    EXPECT_EQ(ReadRootVariableList(scratch("longest.esl"), RootListFormat::Grid, "", g.get()), "");
    EXPECT_EQ(g->cellText(1, 1).size(), 32767);
    auto missing = listGrid();
    EXPECT_TRUE(ReadRootVariableList(scratch("none.esl"), RootListFormat::Grid, "", missing.get())
                    .contains("could not be found"));
}

TEST_F(ErrorSourceListFilesTest, AFailedWriteLeavesTheFileAsItWas) {
    auto g = listGrid();
    g->setCellText(1, 1, "R1");
    const QString file = scratch("kept.esl");
    writeBytes(file, "old");
    // The hook answers true for whatever path it is asked about, so both writes below fail. It
    // stays set until it is replaced, so an empty one has to follow before anything else is saved.
    setSaveFailureHook([](const QString&) { return true; });
    FileFailure failure;
    EXPECT_FALSE(WriteRootVariableList(file, RootListFormat::Grid, "", g.get(), &failure));
    EXPECT_FALSE(WriteRootVariableList(scratch("kept.txt"), RootListFormat::Text, "tab", g.get(),
                                       &failure));
    setSaveFailureHook({});
    // The earlier content survives, so a write may take the place of the old file only once it has
    // succeeded. Where there was no file, a failed write leaves none, not even a partial one.
    EXPECT_EQ(readBytes(file), "old");
    EXPECT_FALSE(QFile::exists(scratch("kept.txt")));
}

// Two root variables with data of their own, and the analysis's other parts.
void fillAnalysis(Analysis& analysis, Session& session) {
    analysis.root.RootSampleCapacity = 3;
    ResizeErrorSourceTables(analysis, session, 2);
    analysis.root.RootVariableCount = 2;
    // Root variables count from 1. The numbers grow with the index, 0.1 and 0.2 or 10 and 20, so a
    // value that ends up in the wrong row shows.
    for (int i = 1; i <= 2; ++i) {
        analysis.root.RootVariableNames[i] = QStringLiteral("old%1").arg(i);
        analysis.root.RootMeasurementArea[i] = "Electrical";
        analysis.root.RootNominalUnits[i] = "V";
        analysis.root.RootOffsetUnits[i] = "mV";
        analysis.root.RootStdUncertainty[i] = 0.1 * i;
        analysis.root.RootMeanValue[i] = 10.0 * i;
        analysis.root.RootVariableComments[i] = QStringLiteral("comment %1").arg(i);
        analysis.root.RootIncluded[i] = true;
    }
    analysis.root.UserCorrelation.redim(2, 2);
    analysis.root.UserCorrelation.at(1, 2) = 0.5;
    analysis.root.UserPairSampleCount = 4;
    analysis.notes.UserWorksheetNotes = "worksheet notes";
    analysis.mainTable.EquipmentList.redim(2, 2);
    analysis.mainTable.EquipmentList.at(1, 1) = "DMM";
    analysis.mainTable.EquipmentListCount = {1, -1};
    analysis.root.UserParameterEquation = "y = old1 * old2";
    analysis.root.UserWorksheetLabels[2] = "Thermal drift";
    analysis.root.RootVariablesFile = "/lists/vars.esl";
    analysis.root.UserCombinedUncertainty = 0.3;
}

TEST_F(ErrorSourceListFilesTest, AListOfAsManyRowsRenamesAndKeepsEveryValue) {
    fillAnalysis(analysis, session);
    // The list is compared with the two root variables present: 2 rows agree, 3 do not. That
    // answer decides whether the user must be warned, and the last argument of
    // TakeRootVariableList says whether the variables are to be replaced.
    EXPECT_FALSE(RootVariableCountDiffers(analysis.root, 2));
    EXPECT_TRUE(RootVariableCountDiffers(analysis.root, 3));
    TakeRootVariableList(rootVariableRowsOf(analysis, session),
                         {{"a", "Length", "m", "mm"}, {"b", "", "", ""}}, false);
    EXPECT_EQ(analysis.root.RootVariableCount, 2);
    EXPECT_EQ(analysis.root.RootVariableNames[1], "a");
    EXPECT_EQ(analysis.root.RootMeasurementArea[1], "Length");
    EXPECT_EQ(analysis.root.RootNominalUnits[1], "m");
    EXPECT_EQ(analysis.root.RootOffsetUnits[1], "mm");
    // A blank field is taken like any other and overwrites the "mV" that was there; it does not
    // mean that the old text is kept.
    EXPECT_EQ(analysis.root.RootOffsetUnits[2], "");
    EXPECT_EQ(analysis.root.RootStdUncertainty[2], 0.2);
    EXPECT_EQ(analysis.root.RootMeanValue[1], 10.0);
    EXPECT_EQ(analysis.root.RootVariableComments[2], "comment 2");
    EXPECT_EQ(analysis.root.UserCorrelation.at(1, 2), 0.5);
    EXPECT_EQ(analysis.root.UserPairSampleCount, 4);
}

TEST_F(ErrorSourceListFilesTest, ReplacingDeletesTheRootVariablesAndNothingMore) {
    fillAnalysis(analysis, session);
    TakeRootVariableList(rootVariableRowsOf(analysis, session),
                         {{"p", "Electrical", "V", "V"}, {"q", "", "", ""}, {"r", "", "", ""}},
                         true);
    EXPECT_EQ(analysis.root.RootVariableCount, 3);
    // Slot 0 is not used, so three variables need a size of 4. These checks are fatal because the
    // lines below index up to 3.
    ASSERT_GE(analysis.root.RootVariableNames.size(), 4);
    ASSERT_GE(analysis.root.RootStdUncertainty.size(), 4)
        << "every table holds every root variable";
    EXPECT_EQ(analysis.root.RootVariableNames[3], "r");
    EXPECT_EQ(analysis.root.RootMeasurementArea[1], "Electrical");
    // Rows 1 and 2 existed before and are emptied like the new row 3: no value is carried over to
    // a variable that merely has the same number.
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(analysis.root.RootStdUncertainty[i], 0.0);
        EXPECT_EQ(analysis.root.RootMeanValue[i], 0.0);
        EXPECT_EQ(analysis.root.RootVariableComments[i], "");
        EXPECT_FALSE(analysis.root.RootIncluded[i]);
    }
    // The correlation table has grown to the new count, and the 0.5 between variables 1 and 2 is
    // gone with the variables it belonged to.
    EXPECT_TRUE(analysis.root.UserCorrelation.contains(3, 3));
    EXPECT_EQ(analysis.root.UserCorrelation.at(1, 2), 0.0);
    EXPECT_EQ(analysis.root.UserPairSampleCount, 0);
    EXPECT_EQ(analysis.root.UserCombinedUncertainty, 0.0);
    // What the warning does not name stays.
    EXPECT_EQ(analysis.notes.UserWorksheetNotes, "worksheet notes");
    EXPECT_EQ(analysis.mainTable.EquipmentList.at(1, 1), "DMM");
    EXPECT_EQ(analysis.mainTable.EquipmentListCount[0], 1);
    EXPECT_EQ(analysis.mainTable.EquipmentListCount[1], -1);
    // The equation is kept as text, even though it names old1 and old2, which are no longer in the
    // list.
    EXPECT_EQ(analysis.root.UserParameterEquation, "y = old1 * old2");
    EXPECT_EQ(analysis.root.UserWorksheetLabels[2], "Thermal drift");
    EXPECT_EQ(analysis.root.RootVariablesFile, "/lists/vars.esl");

    // A new analysis still empties all of it.
    ClearUserDefinedAnalysis(analysis, session);
    EXPECT_EQ(analysis.root.RootVariableCount, 0);
    EXPECT_EQ(analysis.notes.UserWorksheetNotes, "");
    EXPECT_TRUE(analysis.mainTable.EquipmentList.empty());
    EXPECT_EQ(analysis.root.UserParameterEquation, "");
    EXPECT_EQ(analysis.root.RootVariablesFile, "");
}

TEST_F(ErrorSourceListFilesTest, WithoutRootVariablesTheListIsTakenIntoClearedTables) {
    // Values left beyond a count of 0 do not reach the new root variables.
    ResizeErrorSourceTables(analysis, session, 2);
    analysis.root.RootStdUncertainty[1] = 0.7;
    analysis.root.RootVariableCount = 0;
    // With no root variables there is nothing to lose, so a list of 5 rows does not count as a
    // difference and no warning is due. The list is then taken with false as the last argument,
    // and the clearing must happen all the same, or the 0.7 would become the value of "a".
    EXPECT_FALSE(RootVariableCountDiffers(analysis.root, 5));
    TakeRootVariableList(rootVariableRowsOf(analysis, session),
                         {{"a", "", "", ""}, {"b", "", "", ""}, {"c", "", "", ""}}, false);
    EXPECT_EQ(analysis.root.RootVariableCount, 3);
    EXPECT_EQ(analysis.root.RootVariableNames[3], "c");
    EXPECT_EQ(analysis.root.RootStdUncertainty[1], 0.0);
    // A cleared row has a unit factor of 1, not 0. Row 3 lies beyond the two rows the tables were
    // sized for, so rows added by growing must get it too.
    EXPECT_EQ(analysis.root.RootOffsetUnitFactor[3], 1.0);
    EXPECT_TRUE(analysis.root.UserCorrelation.contains(3, 3));
}

TEST_F(ErrorSourceListFilesTest, TheCommentsPageListsOnlyNonBlankComments) {
    ResizeErrorSourceTables(analysis, session, 3);
    analysis.root.RootVariableCount = 3;
    analysis.root.RootVariableNames = {"", "a", "b", "c"};
    analysis.notes.RootVariableDescriptions = {"", "Reference <1>", "", "Drift"};
    // Slot 0 is filler. Variable 2 has only blanks for a comment and is left out like an empty
    // one; variable 3 has a line break inside its comment, which must come through.
    analysis.root.RootVariableComments = {"", "From C:\\Bob\\cal.txt", "   ", "Two\r\nlines"};
    const QString heading =
        "\\HRoot Variables Comments\\h\r\n\r\nBelow are listed comments for the root variables "
        "defined on the \\BUser Defined Error Worksheet\\b.  To enter comments, right-click the "
        "desired \\BVariable Name\\b on the Worksheet.\r\n\r\n";
    // The entries are headed by the descriptions, "Reference <1>" and "Drift", not by the names a
    // and c.
    EXPECT_EQ(RootVariableCommentsMarkup(analysis.root, analysis.notes),
              heading + "\\HReference <1>:\\h\r\nFrom C:\\Bob\\cal.txt\r\n\r\n" +
                  "\\HDrift:\\h\r\nTwo\r\nlines\r\n\r\n");
    // The plain text has neither the page heading nor the colons, only description and comment.
    EXPECT_EQ(RootVariableCommentsText(analysis.root, analysis.notes),
              "Reference <1>\r\nFrom C:\\Bob\\cal.txt\r\n\r\nDrift\r\nTwo\r\nlines\r\n\r\n");
    const QString html = RootVariableCommentsHtml(analysis.root, analysis.notes);
    EXPECT_TRUE(html.contains("Reference &lt;1&gt;:")) << html.toStdString();
    // The path holds a \B, the same two characters that turn bold on in the heading. Text the user
    // typed must not be run through the markup, or part of the path would vanish.
    EXPECT_TRUE(html.contains("From C:\\Bob\\cal.txt")) << "a backslash is no markup";
    EXPECT_TRUE(html.contains("Two<br>lines"));

    analysis.root.RootVariableComments = {"", "", "", ""};
    // Without comments the page still shows its heading, while the plain text is empty.
    EXPECT_EQ(RootVariableCommentsMarkup(analysis.root, analysis.notes), heading);
    EXPECT_EQ(RootVariableCommentsText(analysis.root, analysis.notes), "");
}

}  // namespace
