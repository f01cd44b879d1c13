// The imports of parameters, items and units over plain rows, into small
// instrument and units databases built here: the conversions, the required
// fields, the duplicate rules and their questions, Cancel, and what a refused
// row leaves behind. What an import left in the file is read back with plain
// SQL.
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

#include "data/DataImportRows.h"
#include "data/DataImportSamples.h"
#include "data/InstrumentDatabase.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "support/FixtureDatabase.h"
#include "support/TestEnvironment.h"

// Values as their type and text in failure messages.
inline void PrintTo(const QVariant& v, std::ostream* os) {
    *os << (v.isNull() ? "Null" : v.typeName()) << ":" << v.toString().toStdString();
}
// googletest finds PrintTo through argument-dependent lookup, so this overload stands outside the
// unnamed namespace below. testing::PrintToString(ui_->prompts) prints a container element by
// element, so a failed count of prompts shows the title and text of those that did appear.
inline void PrintTo(const RecordedPrompt& p, std::ostream* os) {
    *os << p.title.toStdString() << ": " << p.text.toStdString();
}

namespace {

// The expected message texts join their lines with this pair. Whole prompts are compared character
// for character, so a bare line feed in an expected text would fail the comparison.
const QString kCrLf = QStringLiteral("\r\n");

// A source: the first row holds the headings.
struct Table {
    // Row 0 is the heading row, so the index in this list is also the record number that messages
    // give: rows[2] is "record 2". A row may be shorter than the headings; the fields it leaves
    // out read as blank.
    QList<QStringList> rows;
    // Builds the view of the table that the imports read. It copies the headings but reaches the
    // cells through a pointer to rows, so the Table has to outlive the returned source, and a row
    // appended after the call would not be in rowCount. The list must hold at least the heading
    // row, because first() needs an element.
    ImportSourceRows source() const {
        ImportSourceRows s;
        s.headings = rows.first();
        // The heading row is no record: a table of four lines gives a rowCount of 3, and its
        // records are numbered 1 to 3.
        s.rowCount = int(rows.size()) - 1;
        const QList<QStringList>* r = &rows;
        // The row number is used without an offset, since the headings take index 0 and record 1
        // sits at index 1. QStringList::value gives an empty string for a column past the end of
        // the row, which is why a short row such as {"A", "1"} can stand under seven headings.
        s.cell = [r](int row, int column) { return (*r)[row].value(column); };
        return s;
    }
};

// Each target assigned to the source field of the same name.
ImportAssignments sameNames(const QStringList& targets) {
    // The entries are pairs of target and source field, in that order. Here both halves hold the
    // same text, so the headings of the source table must spell the target names exactly.
    ImportAssignments a;
    for (const QString& t : targets)
        a.append({t, t});
    return a;
}

// Common ground for the tests that write to a file. A test gets an instrument database of its own
// in a scratch path, a run description with a fixed date, and helpers that read the file back
// apart from the import code. The prompts and the queued answers are reached through ui_, which
// the base fixture supplies.
class DataImportRowsTest : public ShellTest {
protected:
    // The base fixture is set up first, because scratch() and ui_ come from it. The database file
    // has to exist before it is opened. If the ASSERT fails, googletest does not run the test
    // body, so no test works on a file that was not created.
    void SetUp() override {
        ShellTest::SetUp();
        DefineInstrumentFields();
        path_ = scratch(QStringLiteral("instruments.mdb"));
        ASSERT_TRUE(createInstrumentDatabaseFile(path_).ok());
        OpenInstrumentDatabase(path_);
        // A fixed day stands for the day of the import, so a record that is dated by the run can
        // be compared with the literal 2026-05-04 whatever day the tests run.
        run_.today = QDate(2026, 5, 4);
        // Day before month is the order for dates in digits unless a test sets another format in
        // its own copy of the run: 04.01.2025 is the 4th of January here.
        run_.dateFormat = QStringLiteral("dd-mmm-yyyy");
    }
    // Runs SQL directly against the file, the instrument database when no path is given. ASSERT
    // needs a function that returns void, and it leaves this helper alone, not the calling test:
    // after a failed statement the test is marked as failed but carries on.
    void sql(const QStringList& statements, const QString& path = {}) {
        QString error;
        ASSERT_TRUE(runFixtureStatements(path.isEmpty() ? path_ : path, statements, &error))
            << error.toStdString();
    }
    // Reads with plain SQL so that the result does not rest on the code under test. A function
    // that returns a value cannot use ASSERT, so an error is recorded with EXPECT and the caller
    // still receives whatever rows came back. Check the size before indexing into the result when
    // it may be short.
    QList<QVariantList> rows(const QString& query, const QString& path = {}) {
        QString error;
        const QList<QVariantList> out = fixtureRows(path.isEmpty() ? path_ : path, query, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return out;
    }
    // The table's rows as one text, to compare before and after.
    QString dump(const QString& table, const QString& path = {}) {
        // Fields are joined with a bar and rows with a line feed, for example "40|1|...". A
        // missing value is written as <null>, so that it differs from an empty text; without this
        // a column changed from one to the other would go unnoticed. The order by the first column
        // makes two dumps comparable, and an empty table gives an empty string.
        QStringList out;
        for (const QVariantList& r :
             rows(QStringLiteral("SELECT * FROM [%1] ORDER BY 1").arg(table), path)) {
            QStringList cells;
            for (const QVariant& v : r)
                cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            out << cells.join(u'|');
        }
        return out.join(u'\n');
    }
    // Both ends are included and count records from 1: range(1, 3) takes three records, range(3,
    // 3) just the third. The result is a copy, so a test can set overwrite or the callbacks on it
    // without changing run_ for its later imports.
    ImportRun range(int first, int last) {
        ImportRun r = run_;
        r.first = first;
        r.last = last;
        return r;
    }
    // The item as a caller hands it to the parameter import. Its fields match the row that
    // addItem() stores, except the description: DMM is set here alone, so when it turns up in a
    // stored parameter it was taken from this record and not read from the Instruments table.
    // Another index gives an item that the file does not hold.
    ItemRecord item(qint32 index = 1) {
        ItemRecord i;
        i.ItemIndex = index;
        i.Manufacturer = QStringLiteral("Fluke");
        i.ModelNumber = QStringLiteral("8846A");
        i.SerialNumber = QStringLiteral("S1");
        i.ControlNumber = QStringLiteral("C1");
        i.Description = QStringLiteral("DMM");
        return i;
    }
    // A file whose own rule refuses a parameter of that category.
    void refuseCategory(const char* category) {
        // RAISE(ABORT) makes SQLite fail the one INSERT statement and undo it, while the
        // transaction around it stays open, so the import has to decide what becomes of the rows
        // before. The trigger fires on INSERT and not on UPDATE: a refused row in a test must be a
        // new parameter. The category goes into the SQL unescaped, so pass a plain letter.
        sql({QStringLiteral("CREATE TRIGGER RefuseCategory BEFORE INSERT ON Parameters WHEN "
                            "NEW.[Analysis Category] = '%1' BEGIN SELECT RAISE(ABORT, 'refused "
                            "by the file'); END")
                 .arg(QLatin1String(category))});
    }
    void addItem() {
        // The parameter import refuses an item that is not in Instruments, so tests that expect
        // parameters to be written call this first. The index 1 is the default of item(), and the
        // two must stay in step.
        sql(
            {"INSERT INTO Instruments ([Item Index], Manufacturer, [Model Number], "
             "[Serial Number], [Control Number]) VALUES (1, 'Fluke', '8846A', 'S1', 'C1')"});
    }
    // The instrument database of the running test, and the file that sql(), rows() and dump() use
    // when they get no path.
    QString path_;
    // The template that range() copies. Tests change the copy and leave this one as SetUp() filled
    // it.
    ImportRun run_;
};

// Table-driven checks of the conversions alone; no import runs here. The tables fix the agreed
// readings, so a change in the number, flag or date rules shows up as the one line whose text
// reads differently.
TEST_F(DataImportRowsTest, CellTextsConvertAsTheTargetColumnsRead) {
    // A field is a number only as a whole: in the regional form, else in the
    // plain form that files write.
    struct NumberCase {
        const char* decimal;
        const char* thousands;
        const char* text;
        // An empty optional means that the text must not be taken for a number. This differs from
        // the value 0, which a caller would store.
        std::optional<double> value;
    };
    // The regional form is tried before the plain one. Under decimal commas "1.500" is therefore
    // 1500 and not 1.5, while "0.05" does not fit as a grouped number and is read in the plain
    // form as 0.05. Under decimal points "1,500" is 1500 but "0,05" and "12,5" are refused,
    // because a comma there can only group digits. "1O" ends in the letter O, and "1E400" is
    // beyond the range of a double.
    const NumberCase numbers[] = {
        {".", ",", "12.5", 12.5},     {".", ",", " -2.5 ", -2.5}, {".", ",", "1,500", 1500},
        {".", ",", "1.5E-3", 0.0015}, {".", ",", "0,05", {}},     {".", ",", "12,5", {}},
        {".", ",", "12.5 V", {}},     {".", ",", "12%", {}},      {".", ",", "twelve", {}},
        {".", ",", "1O", {}},         {".", ",", "", {}},         {".", ",", "1E400", {}},
        {",", ".", "0,05", 0.05},     {",", ".", "0.05", 0.05},   {",", ".", "1.500", 1500},
        {",", ".", "1,5E-3", 0.0015}, {",", ".", "0,05 %", {}},   {",", ".", "1,2,3", {}},
    };
    for (const NumberCase& c : numbers) {
        Settings settings;
        Session session;
        settings.DecimalSeparator = QLatin1String(c.decimal);
        settings.ThousandsSeparator = QLatin1String(c.thousands);
        useNumberSeparatorsOf(settings);
        // Nothing reads this object afterwards; it is there for its effect while it lives. It
        // needs a name, because an unnamed temporary would be gone at the end of this statement,
        // before importFieldNumber runs. The settings it was given are declared before it and so
        // outlive it.
        const NumberSettingsOf bound(settings);
        const std::optional<double> got = importFieldNumber(QLatin1String(c.text));
        // Whether there is a value is compared first, and the value itself just when both sides
        // have one: reading an empty optional is undefined, and a mismatch has already been
        // reported here.
        EXPECT_EQ(got.has_value(), c.value.has_value()) << c.decimal << " " << c.text;
        if (got && c.value) {
            EXPECT_DOUBLE_EQ(*got, *c.value) << c.decimal << " " << c.text;
        }
    }
    // Whole numbers round a half to the even neighbour.
    using K = ImportFieldKind;
    // Rounding a half to the even neighbour gives 12 for 12.5 but 14 for 13.5, and -2 for -2.5.
    // Rounding away from zero would give 13 and -3, so these lines tell the two rules apart. A
    // blank text counts as 0 here, although importFieldNumber finds no number in it.
    const std::tuple<const char*, K, double> values[] = {
        {"12.5", K::Number, 12.5},          {"12.5", K::WholeNumber, 12},
        {"13.5", K::WholeNumber, 14},       {"-2.5", K::SmallWholeNumber, -2},
        {"3.5", K::SmallWholeNumber, 4},    {"", K::Number, 0},
        {"1E6", K::WholeNumber, 1000000.0},
    };
    for (const auto& [text, kind, value] : values)
        EXPECT_DOUBLE_EQ(importFieldValue(QLatin1String(text), kind), value) << text;

    struct FlagCase {
        const char* text;
        // Two results, because a false alone is ambiguous: "No" and a blank are a known false,
        // while "maybe" is read as false but reported as not known. The import uses that
        // difference to tell the user about a column of other words.
        bool value, known;
    };
    // Spaces inside the word and its letter case do not matter, as "Y E S" and "True" show. -1
    // stands beside 1 because it is the form in which the imports store a true flag.
    const FlagCase flags[] = {{"Yes", true, true},    {"Y E S", true, true}, {"-1", true, true},
                              {"True", true, true},   {"1", true, true},     {"No", false, true},
                              {"False", false, true}, {"0", false, true},    {"", false, true},
                              {"maybe", false, false}};
    for (const FlagCase& c : flags) {
        // Starts as true, so the "maybe" line passes only if importYesNo really clears it.
        bool known = true;
        EXPECT_EQ(importYesNo(c.text, &known), c.value) << c.text;
        EXPECT_EQ(known, c.known) << c.text;
    }

    // Dates in the user's order (the stored format's), ISO dates always.
    struct DateCase {
        // Taken for the order of day, month and year alone: with "dd-mmm-yyyy" a month in digits
        // is accepted as well as a month name. An empty format reads day first.
        const char* format;
        const char* text;
        // An empty initializer gives an invalid QDate, which stands for a text that is no date.
        QDate date;
    };
    const QDate jan4(2025, 1, 4);
    // The same digits change with the order: "04.01.2025" is the 4th of January with the day first
    // and the 1st of April with the month first, while a text that begins with a four-digit year
    // ignores the format. Two-digit years split between 29 and 30: "1.4.29" is 2029, "1.4.30" is
    // 1930. Refused are days and months that do not exist, a three-digit year, two different
    // separators in one date and a bare number such as "45661".
    const DateCase dates[] = {
        {"dd-mmm-yyyy", "03-Feb-2001", QDate(2001, 2, 3)},
        {"dd-mmm-yyyy", "04.01.2025", jan4},
        {"dd-mmm-yyyy", "4.1.25", jan4},
        {"dd-mmm-yyyy", "4. 1. 2025", jan4},
        {"dd-mmm-yyyy", "04/01/2025 10:15", jan4},
        {"dd-mmm-yyyy", "2025-01-04", jan4},
        {"dd-mmm-yyyy", "2025-01-04T10:15:00", jan4},
        {"dd-mmm-yyyy", "2025/01/04", jan4},
        {"dd-mmm-yyyy", "1.4.29", QDate(2029, 4, 1)},
        {"dd-mmm-yyyy", "1.4.30", QDate(1930, 4, 1)},
        {"mmm-dd-yyyy", "04.01.2025", QDate(2025, 4, 1)},
        {"mmm-dd-yyyy", "1/4/2025", jan4},
        {"mmm-dd-yyyy", "2025-01-04", jan4},
        {"yyyy-mmm-dd", "25.01.04", jan4},
        {"", "04.01.2025", jan4},
        {"dd-mmm-yyyy", "31.02.2025", {}},
        {"dd-mmm-yyyy", "13.13.2025", {}},
        {"dd-mmm-yyyy", "04.01.225", {}},
        {"dd-mmm-yyyy", "04.01-2025", {}},
        {"dd-mmm-yyyy", "Tuesday", {}},
        {"dd-mmm-yyyy", "45661", {}},
        {"dd-mmm-yyyy", "", {}},
    };
    for (const DateCase& c : dates) {
        ImportRun run = run_;
        run.dateFormat = QLatin1String(c.format);
        // value_or turns a missing result into the invalid QDate that the table uses for "no
        // date"; two invalid dates compare equal, so one comparison serves both outcomes.
        EXPECT_EQ(importFieldDate(QLatin1String(c.text), run).value_or(QDate()), c.date)
            << c.format << " " << c.text;
    }

    // One is written as a word with the singular and "has"; 0 takes the digit, the plural and
    // "have". The two leading spaces belong to the text, and the status checks below expect them
    // too.
    EXPECT_EQ(importedCountText(1, "unit", "units"),
              QStringLiteral("  One unit has been imported."));
    EXPECT_EQ(importedCountText(0, "unit", "units"),
              QStringLiteral("  0 units have been imported."));
}

// A plain TEST without the fixture: a plan is computed from the layout name, the assignments and
// the headings, so neither a file nor a prompt is involved.
TEST(DataImportSamplesTest, EachLayoutTakesItsColumns) {
    // Source columns count from 0, so A is 0 and E is 4. Z, used below, is a heading that the
    // source does not have.
    const QStringList heads = {"A", "B", "C", "D", "E"};
    using Copies = QList<QPair<int, int>>;
    struct Case {
        const char* layout;
        ImportAssignments assigned;
        Copies copies;  // (source column from 0, worksheet column)
        int active;
        bool recompute;
        const char* leftOut;
    };
    // In the Cells case the expected copies go by position, A to 1, B to 2 and C to 3, although
    // these assignments name E and A.
    const ImportAssignments cells = {
        {"Sampled Value", "E"}, {"Mean Deviation", ""}, {"Number Sampled", "A"}};
    // With Means the names count: C goes to worksheet column 1 and A, as the sample size, to
    // column 4. The blank assignment and the one to the unknown heading Z give no copy and leave
    // columns 2 and 3 alone.
    const ImportAssignments means = {{"Mean Value", "C"},
                                     {"Mean Deviation", ""},
                                     {"Sample Size", "A"},
                                     {"Standard Deviation", "Z"}};
    // In Data and Mixed a deviation goes to worksheet column 2 and a measured value to column 1,
    // and the filled column becomes the active one. When both are assigned, the deviation wins and
    // the heading of the other, E, is reported as left out. An assignment to the missing heading Z
    // does not win: E is then copied to column 1. Means with nothing but an unknown heading falls
    // back to the first four columns in order, and no assignment at all copies nothing and asks
    // for no recompute.
    const Case cases[] = {
        {"Data", {{"Deviation from Nominal", "C"}}, {{2, 2}}, 2, true, ""},
        {"Data",
         {{"Measured Value", "E"}, {"Deviation from Nominal", "B"}},
         {{1, 2}},
         2,
         true,
         "E"},
        {"Mixed",
         {{"Measured Value", "E"}, {"Deviation from Nominal", "Z"}},
         {{4, 1}},
         1,
         true,
         ""},
        {"Data", {}, {}, 1, false, ""},
        {"Cells", cells, {{0, 1}, {1, 2}, {2, 3}}, 1, true, ""},
        {"Means", means, {{2, 1}, {0, 4}}, 1, true, ""},
        {"Means", {{"Mean Value", "Z"}}, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}, 1, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        const SampleImportPlan plan = planSampleImport(c.layout, c.assigned, heads);
        Copies copies;
        // The copies are reduced to pairs so that whole lists can be compared, which checks their
        // order as well as their contents.
        for (const SampleColumnCopy& k : plan.copies)
            copies.append({k.source, k.target});
        EXPECT_EQ(copies, c.copies);
        EXPECT_EQ(plan.activeColumn, c.active);
        EXPECT_EQ(plan.recompute, c.recompute);
        EXPECT_EQ(plan.leftOut, QLatin1String(c.leftOut));
    }
    EXPECT_EQ(sampledValuesStatus(1), QStringLiteral("  One sampled value has been imported."));
}

// --- parameters ------------------------------------------------------------

TEST_F(DataImportRowsTest, ParametersAreStoredForTheItemWithTheirConversions) {
    // The item has to be in the file first; without it the import would end at once with a message
    // and store nothing.
    addItem();
    // The three records cover a filled row, a row with other spellings and a row that is blank but
    // for its name and flag. The category is given in the first record alone, and so is Qualifier
    // 1.
    const Table t{{{"Name", "Q1", "Spec", "Sym", "Limit", "Value", "Date", "Category"},
                   {"DC Volts", "10 V", "2.5", "Y E S", "0.5", "12.5", "", "B"},
                   {"AC Volts", "", "3.5", "True", "1", "12", "03-Feb-2001", ""},
                   {"Ohms", "", "", "No", "", "", "", ""}}};
    // "Limit" is assigned twice on purpose. The first target takes it, so Lower Fixed becomes 0.5,
    // and Upper Fixed is treated as not assigned and becomes 0.
    ImportAssignments a = {
        {"Parameter Name", "Name"}, {"Qualifier 1", "Q1"},     {"Spec Option", "Spec"},
        {"Symmetric Specs", "Sym"}, {"Lower Fixed", "Limit"},  {"Upper Fixed", "Limit"},
        {"Nominal Value", "Value"}, {"Revision Date", "Date"}, {"Analysis Category", "Category"}};
    const ImportRunResult r = importParameters(path_, item(), t.source(), a, range(1, 3));
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(r.status, QStringLiteral("  3 parameters have been imported."));
    const QList<QVariantList> stored = rows(
        "SELECT [Item Index], Manufacturer, [Model Number], [Serial Number], [Control Number], "
        "Description, [Parameter Name], [Qualifier 1], [Qualifier 2], [Spec Option], "
        "[Symmetric Specs], [Lower Fixed Offset], [Upper Fixed Offset], [Nominal Value], "
        "[Revision Date], [Analysis Category], [Resolution Increment Entered], [User 1] "
        "FROM Parameters ORDER BY [Parameter Index]");
    // ASSERT and not EXPECT, because the lines below index into the three rows.
    ASSERT_EQ(stored.size(), 3);
    const QVariantList& dc = stored[0];
    EXPECT_EQ(dc[0].toInt(), 1);
    EXPECT_EQ(dc[1], "Fluke");
    EXPECT_EQ(dc[4], "C1");
    EXPECT_EQ(dc[5], "DMM");
    EXPECT_EQ(dc[6], "DC Volts");
    EXPECT_EQ(dc[7], "10 V");
    // Qualifier 2 has no source field and is expected as an empty text. The user column at
    // position 17, which the import does not write, is expected to stay null; the two kinds of
    // emptiness are kept apart.
    EXPECT_EQ(dc[8], "");
    EXPECT_EQ(dc[9].toInt(), 2);  // halves to even
    // A true flag is stored as -1 and a false one as 0, so compare with -1 and not with 1 when
    // reading the file by SQL.
    EXPECT_EQ(dc[10].toInt(), -1);
    EXPECT_DOUBLE_EQ(dc[11].toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(dc[12].toDouble(), 0.0);  // the column fed Lower Fixed only
    EXPECT_DOUBLE_EQ(dc[13].toDouble(), 12.5);
    EXPECT_TRUE(dc[14].isNull());  // a blank date stays blank
    EXPECT_EQ(dc[16].toInt(), 0);
    EXPECT_TRUE(dc[17].isNull());
    EXPECT_EQ(stored[1][9].toInt(), 4);
    EXPECT_EQ(stored[1][10].toInt(), -1);  // "True" reads true
    EXPECT_DOUBLE_EQ(stored[1][13].toDouble(), 12.0);
    EXPECT_EQ(stored[1][14], "2001-02-03");
    EXPECT_EQ(stored[2][9].toInt(), 0);
    EXPECT_EQ(stored[2][10].toInt(), 0);
    EXPECT_DOUBLE_EQ(stored[2][13].toDouble(), 0.0);

    // Without a date field the record is dated the day of the import.
    const Table one{{{"Name"}, {"Hz"}}};
    // The assignments still name Date and the other fields, but this table has a Name column and
    // nothing else. A target whose source field is missing counts as not fed, so the record gets
    // the run's day. A date column that exists but is blank, as in record 1 above, leaves the date
    // empty instead.
    EXPECT_EQ(importParameters(path_, item(), one.source(), a, range(1, 1)).status,
              QStringLiteral("  One parameter has been imported."));
    EXPECT_EQ(rows("SELECT [Revision Date] FROM Parameters WHERE [Parameter Name] = 'Hz'"),
              (QList<QVariantList>{{"2026-05-04"}}));
}

// addItem() is not called here, so Instruments is empty and neither index can be found. The file
// gives no help with this, so the import itself has to look the item up before it writes.
TEST_F(DataImportRowsTest, AParameterWithoutItsItemIsRefusedAndNothingIsWritten) {
    const Table t{{{"Name"}, {"Volts"}}};
    const auto a = ImportAssignments{{"Parameter Name", "Name"}};
    for (qint32 index : {-1, 7}) {
        // The prompts of earlier imports stay recorded until they are cleared, so the count of one
        // below holds for this pass alone.
        ui_->prompts.clear();
        const ImportRunResult r = importParameters(path_, item(index), t.source(), a, range(1, 1));
        EXPECT_FALSE(r.summary);
        ASSERT_EQ(ui_->prompts.size(), 1u) << testing::PrintToString(ui_->prompts);
        EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Import Failed"));
    }
    EXPECT_EQ(dump("Parameters"), QString());
}

TEST_F(DataImportRowsTest, ABlankParameterNameAsksAndCancelEndsWithoutACount) {
    addItem();
    const Table t{{{"Name"}, {"Volts"}, {"   "}, {"Amps"}, {""}, {"Hz"}}};
    const auto a = ImportAssignments{{"Parameter Name", "Name"}};
    // Queued answers are used up in order, one for each question. The third prompt, "Import
    // Cancelled", is a message and takes none, so two answers serve three prompts.
    ui_->answers = {MsgAnswer::OK, MsgAnswer::Cancel};
    const ImportRunResult r = importParameters(path_, item(), t.source(), a, range(1, 5));
    ASSERT_EQ(ui_->prompts.size(), 3u) << testing::PrintToString(ui_->prompts);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Missing Fields"));
    EXPECT_EQ(ui_->prompts[0].text,
              QStringLiteral("A parameter name is needed to import the parameter in record 2.") +
                  kCrLf + "Do you want to continue?" + kCrLf + kCrLf +
                  "If so, the import will continue with this record excluded.  If not, the "
                  "import will be canceled.");
    EXPECT_TRUE(ui_->prompts[1].text.contains(QStringLiteral("record 4.")));
    EXPECT_EQ(ui_->prompts[2].text, QStringLiteral("Import Cancelled"));
    EXPECT_EQ(ui_->prompts[2].title, QStringLiteral("Data Import"));
    EXPECT_FALSE(r.summary);
    // Volts and Amps were written before the Cancel and stay, and Hz is not reached. A name of
    // spaces counts as blank just like an empty one. The result has no summary although two rows
    // are in the file.
    EXPECT_EQ(rows("SELECT [Parameter Name] FROM Parameters ORDER BY 1").size(), 2);
}

TEST_F(DataImportRowsTest, AnExistingParameterIsRewrittenInPlaceOrKeptAsTheUserSays) {
    addItem();
    // Parameter 40 has a null Qualifier 2 and 41 an empty one, so the lookup has to treat a blank
    // source field as equal to either. The user columns and the resolution index are filled to
    // show what a rewrite leaves alone.
    sql(
        {"INSERT INTO Parameters ([Parameter Index], [Item Index], [Parameter Name], "
         "[Qualifier 1], [Qualifier 2], [Nominal Value], [User 1], [User 4], "
         "[Digital Resolution Index]) VALUES "
         "(40, 1, 'DC Volts', '10 V', NULL, 1, 'kept', 'four', 1),"
         "(41, 1, 'Ohms', '', '', 1, NULL, NULL, 0)"});
    const ImportAssignments a = {{"Parameter Name", "Name"},
                                 {"Qualifier 1", "Q1"},
                                 {"Qualifier 2", "Q2"},
                                 {"Nominal Value", "Value"}};
    // Letter case differs: a duplicate; another Qualifier 2: a new parameter.
    const Table t{{{"Name", "Q1", "Q2", "Value"},
                   {"dc volts", "10 v", "", "2"},
                   {"DC Volts", "10 V", "B", "3"},
                   {"OHMS", "", "", "4"}}};
    // Two answers for three records: "DC Volts" with Qualifier 2 "B" matches no stored key and is
    // added without a question. The Yes therefore belongs to record 1 and the No to record 3.
    ui_->answers = {MsgAnswer::Yes, MsgAnswer::No};
    ImportRunResult r = importParameters(path_, item(), t.source(), a, range(1, 3));
    ASSERT_EQ(ui_->prompts.size(), 2u) << testing::PrintToString(ui_->prompts);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Overwrite Parameter?"));
    EXPECT_EQ(ui_->prompts[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(ui_->prompts[0].text,
              QStringLiteral("The parameter dc volts/10 v/") + kCrLf +
                  " already exists in the database.  Do you want to overwrite it?" + kCrLf +
                  "If so, the parameter will be replaced with the imported parameter." + kCrLf +
                  kCrLf + "Press Cancel if you want to stop the import.");
    // The rewritten and the added parameter count, the one kept after No does not.
    EXPECT_EQ(r.status, QStringLiteral("  2 parameters have been imported."));
    QList<QVariantList> stored = rows(
        "SELECT [Parameter Index], [Parameter Name], [Qualifier 2], [Nominal Value], "
        "[User 1], [User 4], [Digital Resolution Index] FROM Parameters ORDER BY 1");
    ASSERT_EQ(stored.size(), 3);
    // Rewritten in place: its key and the columns the import does not write stay.
    EXPECT_EQ(stored[0], (QVariantList{40, "dc volts", "", 2.0, "kept", "four", 1}));
    // Kept after No with its old value of 1; the letter case of the source, OHMS, must not have
    // reached the file either.
    EXPECT_DOUBLE_EQ(stored[1][3].toDouble(), 1.0);  // kept after No
    EXPECT_EQ(stored[2][2], "B");

    // Overwrite set: replaced without a question.
    ui_->prompts.clear();
    // Record 3 alone, the one answered with No before. Its value 4 now replaces the 1 in parameter
    // 41.
    ImportRun quiet = range(3, 3);
    quiet.overwrite = true;
    r = importParameters(path_, item(), t.source(), a, quiet);
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(rows("SELECT [Nominal Value] FROM Parameters WHERE [Parameter Index] = 41")[0][0],
              4.0);

    // Cancel: the import ends without a message or a count.
    ui_->answers = {MsgAnswer::Cancel};
    // Cancel at the overwrite question ends the run with that one prompt. Cancel at the Missing
    // Fields question behaves differently: there an "Import Cancelled" message follows.
    r = importParameters(path_, item(), t.source(), a, range(1, 3));
    EXPECT_EQ(ui_->prompts.size(), 1u);
    EXPECT_FALSE(r.summary);
    EXPECT_TRUE(r.status.isEmpty());
}

// A file of decimal commas read under decimal points (or the reverse) once
// stored 0 over 16 of 20 accuracies. A field that is no number, or no whole
// number where one is kept, stops the import before it writes anything.
TEST_F(DataImportRowsTest, AFieldThatIsNoNumberStopsTheImportBeforeAnythingIsWritten) {
    addItem();
    sql(
        {"INSERT INTO Parameters ([Parameter Index], [Item Index], [Parameter Name], "
         "[Qualifier 1], [Qualifier 2], [Nominal Value], [Lower % of Reading], [Spec Option]) "
         "VALUES (40, 1, 'DC Volts', '', '', 10, 0.0035, 3), (41, 1, 'Ohms', '', '', 100, "
         "0.01, 3)"});
    const QString before = dump("Parameters");
    const ImportAssignments a = {{"Parameter Name", "Name"},
                                 {"Nominal Value", "Nominal"},
                                 {"Lower % of Reading", "Accuracy"},
                                 {"Spec Option", "Spec"}};
    const struct {
        const char* decimal;
        const char* nominal;
        const char* accuracy;
        const char* spec;
        // The beginning of the expected message. It names the record, the heading in the source
        // (Accuracy, not the target column) and the text as it was read.
        const char* says;
    } cases[] = {
        {".", "100", "0,01", "2", "Row 2, field \"Accuracy\": \"0,01\" is not a number."},
        {".", "100 Ohm", "0.01", "2", "Row 2, field \"Nominal\": \"100 Ohm\" is not a number."},
        {".", "100", "0.01", "1O", "Row 2, field \"Spec\": \"1O\" is not a number."},
        {".", "100", "0.01", "40000",
         "Row 2, field \"Spec\": \"40000\" is not a whole number from -32768 to 32767."},
        {",", "100", "1 %", "2", "Row 2, field \"Accuracy\": \"1 %\" is not a number."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        Settings settings;
        Session session;
        settings.DecimalSeparator = QLatin1String(c.decimal);
        // The thousands separator is the other of the two marks, since one mark cannot serve as
        // both.
        settings.ThousandsSeparator = QLatin1String(*c.decimal == '.' ? "," : ".");
        useNumberSeparatorsOf(settings);
        const NumberSettingsOf bound(settings);
        const Table t{{{"Name", "Nominal", "Accuracy", "Spec"},
                       {"DC Volts", "10", "0.0035", "2"},
                       {"Ohms", c.nominal, c.accuracy, c.spec}}};
        ui_->prompts.clear();
        ImportRun run = range(1, 2);
        // Both names are already stored, so without this the overwrite questions could mix with
        // the one message that is expected.
        run.overwrite = true;
        const ImportRunResult r = importParameters(path_, item(), t.source(), a, run);
        ASSERT_EQ(ui_->prompts.size(), 1u) << testing::PrintToString(ui_->prompts);
        EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Data Import"));
        // The beginning and the end of the message are compared; what stands between them is
        // explanation that depends on the kind of field and the settings.
        EXPECT_TRUE(ui_->prompts[0].text.startsWith(QLatin1String(c.says)))
            << ui_->prompts[0].text.toStdString();
        EXPECT_TRUE(ui_->prompts[0].text.endsWith(QStringLiteral("Nothing was imported.")));
        EXPECT_FALSE(r.summary);
        EXPECT_EQ(dump("Parameters"), before);
    }
    // Under decimal commas the plain form of a file is read too, and the
    // message says which separator the regional settings give.
    Settings settings;
    Session session;
    settings.DecimalSeparator = QStringLiteral(",");
    settings.ThousandsSeparator = QStringLiteral(".");
    useNumberSeparatorsOf(settings);
    // Bound for the rest of the test, after the objects of the loop are gone, so the last import
    // below reads with decimal commas.
    const NumberSettingsOf bound(settings);
    // A row without a name is never written, so its fields are not read.
    ui_->prompts.clear();
    // The answer is for record 2, which has no name. Its three fields hold "x" and would stop the
    // import if they were examined before the name.
    ui_->answers = {MsgAnswer::OK};
    // Three readings under decimal commas: "0,0035" is the regional form, "1.000" is a grouped
    // 1000, and "0.01" falls back to the plain form. The blank Spec is no error; it is stored as
    // 0.
    const Table mixed{{{"Name", "Nominal", "Accuracy", "Spec"},
                       {"DC Volts", "10", "0,0035", "2"},
                       {"", "x", "x", "x"},
                       {"Ohms", "1.000", "0.01", ""}}};
    ImportRun run = range(1, 3);
    run.overwrite = true;
    EXPECT_EQ(importParameters(path_, item(), mixed.source(), a, run).status,
              QStringLiteral("  2 parameters have been imported."));
    ASSERT_EQ(ui_->prompts.size(), 1u) << testing::PrintToString(ui_->prompts);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Missing Fields"));
    // Parameter 41 had a spec option of 3 and now holds 0: a blank field of an assigned column
    // replaces the old value and does not leave it standing.
    EXPECT_EQ(rows("SELECT [Nominal Value], [Lower % of Reading], [Spec Option] FROM Parameters "
                   "ORDER BY [Parameter Index]"),
              (QList<QVariantList>{{10.0, 0.0035, 2}, {1000.0, 0.01, 0}}));
}

// The first record is added during the same run, so the duplicate check must see the run's own
// rows as well as those stored before it. After No the value 1 of the first record stays.
TEST_F(DataImportRowsTest, TheSecondOfTwoEqualSourceRowsMeetsTheFirst) {
    addItem();
    const Table t{{{"Name", "Value"}, {"Volts", "1"}, {"Volts", "2"}}};
    ui_->answers = {MsgAnswer::No};
    importParameters(path_, item(), t.source(),
                     {{"Parameter Name", "Name"}, {"Nominal Value", "Value"}}, range(1, 2));
    ASSERT_EQ(ui_->prompts.size(), 1u) << testing::PrintToString(ui_->prompts);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Overwrite Parameter?"));
    EXPECT_EQ(rows("SELECT [Nominal Value] FROM Parameters"), (QList<QVariantList>{{1.0}}));
}

// A rewritten row holds every column as a new row of the same source
// would: the fed ones, the fixed ones (a date of the day, numbers 0) and the
// item's fields; it keeps its index.
TEST_F(DataImportRowsTest, AnOverwrittenParameterHoldsWhatANewOneWould) {
    addItem();
    const ImportAssignments a = {{"Parameter Name", "Name"}, {"Qualifier 1", "Q1"},
                                 {"Nominal Value", "Value"}, {"Symmetric Specs", "Sym"},
                                 {"Spec Option", "Spec"},    {"Analysis Category", "Category"}};
    const Table before{{{"Name", "Q1", "Value", "Sym", "Spec", "Category"},
                        {"Volts", "DC", "1", "No", "1", "A"}}};
    const Table after{{{"Name", "Q1", "Value", "Sym", "Spec", "Category"},
                       {"Volts", "DC", "2.5", "Yes", "3", "B"}}};
    const QString fresh = scratch(QStringLiteral("fresh.mdb"));
    // The copy is taken before any parameter is stored, so the same "after" record goes in as a
    // new row there and as a rewrite in the original file. The two results can then be compared
    // column by column.
    ASSERT_TRUE(QFile::copy(path_, fresh));
    ASSERT_EQ(importParameters(fresh, item(), after.source(), a, range(1, 1)).count, 1);

    ASSERT_EQ(importParameters(path_, item(), before.source(), a, range(1, 1)).count, 1);
    // Gives the stored row an index that a new row in this nearly empty table would not get, so a
    // rewrite that deleted and added the row anew would be noticed by its changed index.
    sql({"UPDATE Parameters SET [Parameter Index] = 7"});
    ImportRun run = range(1, 1);
    run.overwrite = true;
    ASSERT_EQ(importParameters(path_, item(), after.source(), a, run).count, 1);
    EXPECT_TRUE(ui_->prompts.empty());
    const QString rewritten = dump("Parameters");
    ASSERT_TRUE(rewritten.startsWith(QStringLiteral("7|"))) << rewritten.toStdString();
    // The index is left out on both sides. mid(1) drops the single digit 7 and leaves a text that
    // starts with a bar; section() drops the first field together with its bar, which is why a bar
    // is put back in front. With an index of two digits the first cut would no longer fit.
    EXPECT_EQ(rewritten.mid(1).toStdString(),
              dump("Parameters", fresh).section(u'|', 1).prepend(u'|').toStdString());
    // Spells out the values, because two rows that are equally wrong would pass the comparison
    // above. True is -1, the date is the run's day since no date field is assigned, and the offset
    // that has no source is 0.
    EXPECT_EQ(rows("SELECT [Nominal Value], [Symmetric Specs], [Spec Option], [Revision Date], "
                   "[Upper Fixed Offset] FROM Parameters"),
              (QList<QVariantList>{{2.5, -1, 3, "2026-05-04", 0.0}}));
}

// Quotes, semicolons and comment marks are values, in every target.
TEST_F(DataImportRowsTest, SourceTextsAreStoredByteForByte) {
    addItem();
    // Holds both kinds of quotes, a semicolon and a comment mark. A text joined into a statement
    // without quoting would break the statement or end it early, and the comparison below would
    // fail.
    const QString odd = QStringLiteral("O'Hare \"5\"; DROP TABLE x --");
    // A source column feeds one target: a column of its own for each.
    const Table t{{{"A", "B", "C", "Num"}, {odd, odd, odd, "1"}}};
    importParameters(path_, item(), t.source(), {{"Parameter Name", "A"}, {"Qualifier 1", "B"}},
                     range(1, 1));
    EXPECT_EQ(rows("SELECT [Parameter Name], [Qualifier 1] FROM Parameters"),
              (QList<QVariantList>{{odd, odd}}));
    importItems(path_, t.source(),
                {{"Manufacturer", "A"}, {"Model Number", "B"}, {"Location", "C"}}, range(1, 1));
    // Index 1 belongs to the item from addItem(), so the condition picks out the imported one.
    EXPECT_EQ(rows("SELECT Manufacturer, [Model Number], Location FROM Instruments WHERE "
                   "[Item Index] > 1"),
              (QList<QVariantList>{{odd, odd, odd}}));
    const QString units = scratch(QStringLiteral("units.mdb"));
    ASSERT_TRUE(makeUnitsFixture(units));
    // The odd texts go to the three text targets. The multiplier has to be a number or the unit
    // would be refused, hence the separate Num column.
    importUnits(
        units, t.source(),
        {{"Measurement Area", "A"}, {"Units", "B"}, {"Description", "C"}, {"Multipliers", "Num"}},
        range(1, 1));
    EXPECT_EQ(rows("SELECT [Measurement Area], Units, Description FROM Units", units),
              (QList<QVariantList>{{odd, odd, odd}}));
    // The measurement area was not known before, so the unit import creates it in a table of its
    // own; the odd text has to survive there too.
    EXPECT_EQ(rows("SELECT [Measurement Area] FROM Areas", units), (QList<QVariantList>{{odd}}));
    EXPECT_TRUE(ui_->prompts.empty()) << testing::PrintToString(ui_->prompts);
}

// Stopping through cancelRequested is an orderly end: the rows done so far are kept and counted,
// and the status is filled in. Cancel at a question, by contrast, gives no summary.
TEST_F(DataImportRowsTest, CancelImportStopsAfterTheCurrentRowAndCountsTheRowsSoFar) {
    addItem();
    const Table t{{{"Name"}, {"A"}, {"B"}, {"C"}, {"D"}}};
    ImportRun r = range(1, 4);
    QList<int> progress;
    // Both callbacks refer to locals of this test, which is fine because the import calls them
    // before it returns.
    r.progress = [&](int p) { progress << p; };
    int rowsDone = 0;
    // Counts its own calls and is true at the second. The import asks once after a row, so two of
    // the four rows are done; a second call for the same row would stop the run too early and
    // change the progress list below.
    r.cancelRequested = [&] { return ++rowsDone == 2; };
    const ImportRunResult out =
        importParameters(path_, item(), t.source(), {{"Parameter Name", "Name"}}, r);
    // Progress is given in percent of the range and is reported before the stop is noticed: one
    // row of four is 25, two are 50.
    EXPECT_EQ(progress, (QList<int>{25, 50}));
    ASSERT_EQ(ui_->prompts.size(), 1u) << testing::PrintToString(ui_->prompts);
    EXPECT_EQ(ui_->prompts[0].text, QStringLiteral("Import Cancelled"));
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Data Import"));
    EXPECT_TRUE(out.cancelled);
    EXPECT_EQ(out.status, QStringLiteral("  2 parameters have been imported."));
    EXPECT_EQ(rows("SELECT [Parameter Name] FROM Parameters ORDER BY 1"),
              (QList<QVariantList>{{"A"}, {"B"}}));
}

// A value the file refuses, a locked file and a read-only file: one
// message, the rows before kept, nothing of the refused row written.
TEST_F(DataImportRowsTest, ARefusedWriteEndsTheImportWithOneMessageAndKeepsTheRowsBefore) {
    addItem();
    refuseCategory("Z");
    // Record 2 is a new parameter of the refused category. Record 3 would be accepted and is not
    // attempted, because a refused write ends the run; the same record then serves for the locked
    // and the read-only file, where its own contents cannot be the reason for a failure.
    const Table t{{{"Name", "Category"}, {"A", "B"}, {"B", "Z"}, {"C", "A"}}};
    const ImportAssignments a = {{"Parameter Name", "Name"}, {"Analysis Category", "Category"}};
    ImportRunResult r = importParameters(path_, item(), t.source(), a, range(1, 3));
    ASSERT_EQ(ui_->prompts.size(), 1u) << testing::PrintToString(ui_->prompts);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Import Failed"));
    EXPECT_TRUE(ui_->prompts[0].text.contains(QStringLiteral("record 2")));
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.status, QStringLiteral("  One parameter has been imported."));
    EXPECT_EQ(rows("SELECT [Parameter Name] FROM Parameters"), (QList<QVariantList>{{"A"}}));

    const QString before = dump("Parameters");
    {
        // The lock lasts to the end of this block, so it is gone before the table is read back.
        // Move the dump inside and it would run against the locked file.
        LockedDatabase lock(path_);
        ui_->prompts.clear();
        r = importParameters(path_, item(), t.source(), a, range(3, 3));
        EXPECT_EQ(ui_->prompts.size(), 1u);
        EXPECT_FALSE(r.count);
    }
    EXPECT_EQ(dump("Parameters"), before);

    // The owner may read but not write, and the permission is restored straight after the import,
    // before the results are examined.
    QFile(path_).setPermissions(QFileDevice::ReadOwner);
    ui_->prompts.clear();
    r = importParameters(path_, item(), t.source(), a, range(3, 3));
    QFile(path_).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(dump("Parameters"), before);
}

// A run over stored duplicates and refused rows, against the table its rules
// give, row for row: a key matches letter case aside (also beyond ASCII) and
// a missing qualifier as an empty one, the lowest index of two stored rows of
// one key is rewritten in place, a row the run added is met by a later one,
// another item's parameter is none of this item's, and a refused write ends
// the run with the rows before it kept.
TEST_F(DataImportRowsTest, ARunOverDuplicatesAndRefusalsLeavesTheTableItsRulesGive) {
    addItem();
    refuseCategory("Z");
    // Parameters 40 and 45 have the same key, one with a null and one with an empty Qualifier 2,
    // so the lower index must win. 41 has the name Ohms but belongs to item 2. 42 has a qualifier
    // outside ASCII, which SQLite's built-in case folding would not match with its capital. The
    // highest index is 45, so added rows start at 46.
    sql({"INSERT INTO Instruments ([Item Index], Manufacturer, [Model Number]) "
         "VALUES (2, 'Keithley', '2000')",
         "INSERT INTO Parameters ([Parameter Index], [Item Index], [Parameter Name], "
         "[Qualifier 1], [Qualifier 2], [Nominal Value], [User 1]) VALUES "
         "(40, 1, 'DC Volts', '10 V', NULL, 1, 'kept'),"
         "(41, 2, 'Ohms', '', '', 1, NULL),"
         "(42, 1, 'Hz', 'ä', '', 1, NULL),"
         "(45, 1, 'DC VOLTS', '10 V', '', 1, 'second')"});
    const ImportAssignments a = {{"Parameter Name", "Name"},
                                 {"Qualifier 1", "Q1"},
                                 {"Qualifier 2", "Q2"},
                                 {"Nominal Value", "Value"},
                                 {"Analysis Category", "Category"}};
    const Table t{{{"Name", "Q1", "Q2", "Value", "Category"},
                   {"AC Volts", "", "", "1", ""},       // new: 46
                   {"dc volts", "10 v", "", "2", ""},   // 40 rewritten after Yes
                   {"   ", "", "", "3", ""},            // Missing Fields, OK: skipped
                   {"Ohms", "", "", "4", ""},           // new for this item: 47
                   {"OHMS", "", "", "5", ""},           // meets 47, No: skipped
                   {"AC Volts", "", "", "6", ""},       // meets 46, Yes: rewritten
                   {"HZ", "Ä", "", "7", ""},            // meets 42, No: skipped
                   {"Amps", "", "", "8", "Z"},          // refused: the run ends
                   {"Watts", "", "", "9", ""}}};
    // In the order of the questions: Yes for 40, OK for the blank name, No for 47, Yes for 46 and
    // No for 42. A question more or less would shift the later answers to the wrong records.
    ui_->answers = {MsgAnswer::Yes, MsgAnswer::OK, MsgAnswer::No, MsgAnswer::Yes, MsgAnswer::No};
    const ImportRunResult r = importParameters(path_, item(), t.source(), a, range(1, 9));

    QStringList asked;
    for (const RecordedPrompt& p : ui_->prompts)
        asked << p.title;
    // The titles are compared as one list, which fixes the number and the order of the prompts
    // together.
    EXPECT_EQ(asked, (QStringList{"Overwrite Parameter?", "Missing Fields",
                                  "Overwrite Parameter?", "Overwrite Parameter?",
                                  "Overwrite Parameter?", "Import Failed"}));
    ASSERT_EQ(ui_->prompts.size(), 6u);
    EXPECT_TRUE(ui_->prompts[1].text.contains(QStringLiteral("record 3.")));
    EXPECT_TRUE(ui_->prompts[5].text.contains(QStringLiteral("record 8")));
    // The count is of source records and not of table rows: AC Volts is added and later rewritten
    // and so counts twice, with dc volts and Ohms making four. Three rows of the table changed.
    EXPECT_TRUE(ui_->prompts[5].text.contains(QStringLiteral("The 4 records imported before it stay.")))
        << ui_->prompts[5].text.toStdString();
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.status, QStringLiteral("  4 parameters have been imported."));

    QStringList stored;
    for (const QVariantList& row :
         rows("SELECT [Parameter Index], [Item Index], [Parameter Name], [Qualifier 1], "
              "[Qualifier 2], [Nominal Value], Manufacturer, [User 1] FROM Parameters "
              "ORDER BY 1")) {
        QStringList cells;
        for (const QVariant& v : row)
            cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        stored << cells.join(u'|');
    }
    // The rewritten rows carry the manufacturer of the item that was passed in, while 41, 42 and
    // 45 keep the null they were stored with, which shows that they were not touched. Parameter 40
    // keeps its user column. The refused Amps and the Watts after it are missing.
    EXPECT_EQ(stored, (QStringList{"40|1|dc volts|10 v||2|Fluke|kept",
                                   "41|2|Ohms|||1|<null>|<null>",
                                   "42|1|Hz|ä||1|<null>|<null>",
                                   "45|1|DC VOLTS|10 V||1|<null>|second",
                                   "46|1|AC Volts|||6|Fluke|<null>",
                                   "47|1|Ohms|||4|Fluke|<null>"}));
}

// The run lands whole at its end: a commit the file refuses (a reader holds
// it) leaves the table as it was and says that nothing was imported.
TEST_F(DataImportRowsTest, ARunThatCannotBeCommittedLeavesTheTableAsItWas) {
    addItem();
    sql({"INSERT INTO Parameters ([Parameter Index], [Item Index], [Parameter Name], "
         "[Nominal Value]) VALUES (40, 1, 'Volts', 1)"});
    const QString before = dump("Parameters");
    const Table t{{{"Name", "Value"}, {"Volts", "2"}, {"Amps", "3"}}};
    // One existing row to rewrite and one to add, so a rollback has to undo both kinds of change.
    ImportRun run = range(1, 2);
    run.overwrite = true;
    const QString name = QStringLiteral("reader");
    {
        // A second connection with a name of its own, so that it does not replace another
        // connection. The inner block matters: the QSqlDatabase and QSqlQuery objects must be gone
        // before removeDatabase() is called for their name.
        QSqlDatabase reader = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        reader.setDatabaseName(path_);
        ASSERT_TRUE(reader.open());
        QSqlQuery q(reader);
        // In SQLite a plain BEGIN takes no lock; the SELECT after it does. The shared lock then
        // lasts until the transaction ends, also after q.finish() has released the statement. The
        // import can still write its rows and is stopped at the commit.
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM Parameters")) && q.next());
        q.finish();
        const ImportRunResult r = importParameters(
            path_, item(), t.source(), {{"Parameter Name", "Name"}, {"Nominal Value", "Value"}},
            run);
        EXPECT_TRUE(r.failed);
        // Both rows had been written when the commit failed, but rows that are rolled back must
        // not be counted, so count is 0 and the status says so.
        EXPECT_EQ(r.count, 0);
        EXPECT_EQ(r.status, QStringLiteral("  0 parameters have been imported."));
        ASSERT_EQ(ui_->prompts.size(), 1u) << testing::PrintToString(ui_->prompts);
        EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Import Failed"));
        EXPECT_TRUE(ui_->prompts[0].text.contains(QStringLiteral("nothing was imported")))
            << ui_->prompts[0].text.toStdString();
        // Ends the read transaction, so that the dump after the block meets no lock of this
        // connection.
        q.exec(QStringLiteral("ROLLBACK"));
        reader.close();
    }
    QSqlDatabase::removeDatabase(name);
    EXPECT_EQ(dump("Parameters"), before);
}

// A program killed part way through a run loses nothing that was there
// before: the file comes back as it was, undamaged.
TEST_F(DataImportRowsTest, AKillPartWayLeavesTheFileAsItWas) {
    addItem();
    sql({"INSERT INTO Parameters ([Parameter Index], [Item Index], [Parameter Name], "
         "[Nominal Value]) VALUES (40, 1, 'Volts', 1)"});
    const QString before = dump("Parameters");
    Table t{{{"Name", "Value"}}};
    // The first record rewrites the stored parameter and the other 399, P1 to P399, are new, so
    // the interrupted run holds both kinds of change.
    for (int i = 0; i < 400; ++i)
        t.rows.append({i == 0 ? QStringLiteral("Volts") : QStringLiteral("P%1").arg(i),
                       QString::number(i)});
    ImportRun run = range(1, 400);
    run.overwrite = true;
    // Past half the run, with the rewritten and added rows in the journal.
    run.progress = [](int percent) {
        // SIGKILL cannot be caught: no destructor, rollback or close runs in the child. The file
        // is left just as a crash in the middle of the run would leave it.
        if (percent > 50)
            ::raise(SIGKILL);
    };
    // The import runs in a child process, so the kill does not end the test program. The file on
    // disk is what both processes share; changes the child makes to its own memory are not seen
    // here.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // If the run comes to its end without the kill, _exit(0) leaves at once, so the child does
        // not go on to run further tests. The parent then sees a normal exit and fails at the
        // signal check.
        importParameters(path_, item(), t.source(),
                         {{"Parameter Name", "Name"}, {"Nominal Value", "Value"}}, run);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Confirms that the child died from the intended signal. Without this a run that ended in some
    // other way could pass the comparison below without having been interrupted.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    // The first read after the kill is also the first time the file is opened again, and that is
    // when SQLite rolls back what an unfinished transaction left behind.
    EXPECT_EQ(dump("Parameters"), before);
    EXPECT_EQ(rows("PRAGMA integrity_check"), (QList<QVariantList>{{"ok"}}));
}

// --- items ------------------------------------------------------------------

class ItemImportTest : public DataImportRowsTest {
protected:
    // The assignments shared by the item tests. The names must stay equal to those in head, since
    // a target is found through the heading of the same name.
    const ImportAssignments a =
        sameNames({"Manufacturer", "Model Number", "Serial Number", "Control Number",
                   "Recall Interval", "Reference Standard", "Revision Date"});
    // The order of the fields in the rows below. Rows are often cut short after the last field
    // that matters: {"A", "1"} is a manufacturer and a model with the other five blank.
    const QStringList head = {"Manufacturer",   "Model Number",    "Serial Number",
                              "Control Number", "Recall Interval", "Reference Standard",
                              "Revision Date"};
    // Item A (control C1) with two parameters; item B (Keithley 2000 S9).
    void addItems() {
        // The control numbers differ, and so do the identifications, so one source record can meet
        // item 1 through its control number and item 2 through its maker, model and serial number.
        // The parameters belong to item 1, to show what its replacement takes along.
        sql(
            {"INSERT INTO Instruments ([Item Index], Manufacturer, [Model Number], "
             "[Serial Number], [Control Number]) VALUES (1, 'Fluke', '8846A', 'S1', 'C1'),"
             "(2, 'Keithley', '2000', 'S9', 'C9')",
             "INSERT INTO Parameters ([Parameter Index], [Item Index], [Parameter Name]) "
             "VALUES (5, 1, 'Volts'), (6, 1, 'Ohms')"});
    }
};

// Five records are written, but the status counts four: an item that replaces another after Yes is
// not in the count. Parameters and units behave differently, there a replacement does count.
TEST_F(ItemImportTest, FiveRowsWithOneReplacementCountFourItems) {
    addItems();
    // Record 3 has the control number of item 1 and brings the one question. The intervals 12.5
    // and 13.5 become 12 and 14, a half going to the even neighbour.
    const Table t{{head,
                   {"HP", "34401A", "1", "", "12.5", "Yes", "03-Feb-2001"},
                   {"HP", "34401A", "2", "", "13.5", "True", ""},
                   {"Fluke", "8846A", "S1", "C1", "12", "1", ""},
                   {"Agilent", "E3631", "", "", "", "no", ""},
                   {"Tek", "TDS", "7", "", "", "", ""}}};
    ui_->answers = {MsgAnswer::Yes};
    const ImportRunResult r = importItems(path_, t.source(), a, range(1, 5));
    ASSERT_EQ(ui_->prompts.size(), 1u) << testing::PrintToString(ui_->prompts);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Overwrite Item?"));
    EXPECT_EQ(ui_->prompts[0].text,
              QStringLiteral("An item with the same control number as the import item "
                             "Fluke/8846A already exists in the database.") +
                  kCrLf + "Do you want to overwrite it?" + kCrLf +
                  "If so, the item will be replaced with the import item and its parameter "
                  "data will be deleted." +
                  kCrLf + kCrLf + "Press No to preserve the existing item." + kCrLf +
                  "Press Cancel if you want to stop the import.");
    EXPECT_EQ(r.status, QStringLiteral("  4 items have been imported."));
    EXPECT_EQ(dump("Parameters"), QString());  // the replaced item's parameters went with it
    // Items 1 and 2 were there before, so new ones start at 3. The replacing item gets a new index
    // as well and appears third, in the order of the source; it does not take over index 1. ifnull
    // makes a missing date visible as a word.
    EXPECT_EQ(rows("SELECT Manufacturer, [Serial Number], [Recall Interval], "
                   "[Reference Standard], ifnull([Revision Date], 'blank') FROM Instruments "
                   "WHERE [Item Index] > 2 ORDER BY [Item Index]"),
              (QList<QVariantList>{{"HP", "1", 12.0, -1, "2001-02-03"},
                                   {"HP", "2", 14.0, -1, "blank"},
                                   {"Fluke", "S1", 12.0, -1, "blank"},
                                   {"Agilent", "", 0.0, 0, "blank"},
                                   {"Tek", "7", 0.0, 0, "blank"}}));
}

TEST_F(ItemImportTest, ARecallIntervalThatIsNoNumberStopsTheImportNamingItsRow) {
    addItems();
    const QString before = dump("Instruments");
    // A word, a digit followed by the letter O, and a number with a unit: none may be read as its
    // leading digits. Record 1 is valid, so the unchanged table shows that nothing was written
    // before record 2 was examined.
    for (const char* interval : {"twelve", "1O", "12 months"}) {
        const Table t{{head, {"HP", "34401A", "1", "", "12"}, {"HP", "34401A", "2", "", interval}}};
        ui_->prompts.clear();
        const ImportRunResult r = importItems(path_, t.source(), a, range(1, 2));
        ASSERT_EQ(ui_->prompts.size(), 1u) << testing::PrintToString(ui_->prompts);
        EXPECT_TRUE(ui_->prompts[0].text.startsWith(
            QStringLiteral("Row 2, field \"Recall Interval\": \"%1\" is not a number.")
                .arg(interval)))
            << ui_->prompts[0].text.toStdString();
        EXPECT_FALSE(r.summary);
        EXPECT_EQ(dump("Instruments"), before);
    }
}

// Under a German locale "04.01.2025" was no date and today was stored; a
// blank date was stored as today too.
TEST_F(ItemImportTest, RevisionDatesAreReadInTheUsersOrderAndAnUnreadableOneStopsTheImport) {
    const Table t{{head,
                   {"HP", "34401A", "1", "", "", "", "04.01.2025"},
                   {"HP", "34401A", "2", "", "", "", ""},
                   {"HP", "34401A", "3", "", "", "", "2025-02-28"}}};
    // The expected first date changes with the format, from the 4th of January to the 1st of
    // April. The blank date and the year-first one must come out the same in both passes.
    for (const auto& [format, first] :
         {std::pair{"dd-mmm-yyyy", "2025-01-04"}, std::pair{"mmm-dd-yyyy", "2025-04-01"}}) {
        // Empties the table, since the items of the first pass would otherwise be met as
        // duplicates in the second and raise questions.
        sql({"DELETE FROM Instruments"});
        ImportRun run = range(1, 3);
        run.dateFormat = QLatin1String(format);
        EXPECT_EQ(importItems(path_, t.source(), a, run).status,
                  QStringLiteral("  3 items have been imported."));
        EXPECT_EQ(rows("SELECT ifnull([Revision Date], 'blank') FROM Instruments ORDER BY "
                       "[Serial Number]"),
                  (QList<QVariantList>{{first}, {"blank"}, {"2025-02-28"}}))
            << format;
    }
    EXPECT_TRUE(ui_->prompts.empty()) << testing::PrintToString(ui_->prompts);

    // A date that is none stops the item import, and the parameter import,
    // before either writes.
    addItems();
    const QString before = dump("Instruments") + dump("Parameters");
    // The first record has a valid date and the second a day that February does not have, so an
    // import that wrote row by row would leave the first behind.
    const Table bad{{head,
                     {"HP", "34401A", "4", "", "", "", "1.1.2025"},
                     {"HP", "34401A", "5", "", "", "", "31.02.2025"}}};
    importItems(path_, bad.source(), a, range(1, 2));
    const Table parameters{{{"Name", "Date"}, {"Volts", "1.1.2025"}, {"Ohms", "next week"}}};
    // The source field is called Date here and the target Revision Date. The message below names
    // the source field, which is what the user can find in the file.
    importParameters(path_, item(), parameters.source(),
                     {{"Parameter Name", "Name"}, {"Revision Date", "Date"}}, range(1, 2));
    // One prompt from each of the two imports; the list is not cleared between them.
    ASSERT_EQ(ui_->prompts.size(), 2u) << testing::PrintToString(ui_->prompts);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Data Import"));
    EXPECT_EQ(ui_->prompts[0].text,
              QStringLiteral("Row 2, field \"Revision Date\": \"31.02.2025\" is not a date.") +
                  kCrLf + kCrLf +
                  "A date is read with its day, month, year in the order of the regional "
                  "settings, or as year-month-day (2025-01-04)." +
                  kCrLf + kCrLf + "Nothing was imported.");
    EXPECT_TRUE(ui_->prompts[1].text.startsWith(
        QStringLiteral("Row 2, field \"Date\": \"next week\" is not a date.")));
    EXPECT_EQ(dump("Instruments") + dump("Parameters"), before);
}

TEST_F(ItemImportTest, CancelOnMissingFieldsKeepsTheRowsBeforeAndWritesNoSummary) {
    // Record 3 lacks the model number, which alone is enough for the question: manufacturer and
    // model are both required. Record 4 is complete but is not reached after Cancel.
    const Table t{{head, {"A", "1"}, {"B", "2"}, {"C", ""}, {"D", "4"}}};
    ui_->answers = {MsgAnswer::Cancel};
    const ImportRunResult r = importItems(path_, t.source(), a, range(1, 4));
    ASSERT_EQ(ui_->prompts.size(), 2u) << testing::PrintToString(ui_->prompts);
    EXPECT_EQ(ui_->prompts[0].text,
              QStringLiteral("Both a manufacturer and model number are needed to import the item "
                             "in record 3.") +
                  kCrLf + "Do you want to continue?" + kCrLf + kCrLf +
                  "If so, the import will continue with this record excluded.  If not, the "
                  "import will be canceled.");
    EXPECT_EQ(ui_->prompts[1].title, QStringLiteral("Data Import"));
    EXPECT_FALSE(r.summary);
    EXPECT_EQ(rows("SELECT Manufacturer FROM Instruments ORDER BY 1"),
              (QList<QVariantList>{{"A"}, {"B"}}));
}

TEST_F(ItemImportTest, ImportSelectedHandlesExactlyItsRows) {
    const Table t{
        {head, {"A", "1"}, {"B", "2"}, {"C", "3"}, {"D", "4"}, {"E", ""}, {"F", "6"}, {"G", "7"}}};
    // No answer is queued for the incomplete record 5, and the run goes on to record 6. The
    // message gives the number in the whole source, 5, and not the position within the selected
    // range, 2.
    const ImportRunResult r = importItems(path_, t.source(), a, range(4, 6));
    ASSERT_EQ(ui_->prompts.size(), 1u) << testing::PrintToString(ui_->prompts);
    EXPECT_TRUE(ui_->prompts[0].text.contains(QStringLiteral("record 5.")));
    EXPECT_EQ(r.status, QStringLiteral("  2 items have been imported."));
    EXPECT_EQ(rows("SELECT Manufacturer FROM Instruments ORDER BY 1"),
              (QList<QVariantList>{{"D"}, {"F"}}));
}

TEST_F(ItemImportTest, TheStagesDecideBeforeAnythingIsDeleted) {
    addItems();
    const QString before = dump("Instruments") + dump("Parameters");
    // Control number of A, identification of B: Yes for A, No for B.
    const Table t{{head, {"Keithley", "2000", "S9", "C1"}}};
    // The control number is asked about first and the identification second. The first Yes must
    // not delete anything yet, because the No that follows keeps both items.
    ui_->answers = {MsgAnswer::Yes, MsgAnswer::No};
    ImportRunResult r = importItems(path_, t.source(), a, range(1, 1));
    ASSERT_EQ(ui_->prompts.size(), 2u) << testing::PrintToString(ui_->prompts);
    EXPECT_EQ(ui_->prompts[1].text.left(37),
              QStringLiteral("The item Keithley/2000/S9 already exi"));
    EXPECT_EQ(dump("Instruments") + dump("Parameters"), before);
    // After No the run still ends normally, with a status that counts 0; after Cancel, below,
    // there is no summary at all.
    EXPECT_EQ(r.status, QStringLiteral("  0 items have been imported."));

    // Cancel at the second question: nothing deleted either, and no summary.
    ui_->answers = {MsgAnswer::Yes, MsgAnswer::Cancel};
    r = importItems(path_, t.source(), a, range(1, 1));
    EXPECT_FALSE(r.summary);
    EXPECT_EQ(dump("Instruments") + dump("Parameters"), before);

    // Yes to both: A and B go, with A's parameters, and the row comes in.
    ui_->answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    importItems(path_, t.source(), a, range(1, 1));
    // The new item gets index 3 although both stored items were deleted, so the number does not
    // restart from the emptied table. The control number C1 has passed from the old item to the
    // new one.
    EXPECT_EQ(rows("SELECT [Item Index], [Control Number] FROM Instruments"),
              (QList<QVariantList>{{3, "C1"}}));
    EXPECT_EQ(dump("Parameters"), QString());
}

TEST_F(ItemImportTest, StageTwoRunsAlsoWithoutParametersAndAnEmptyControlNumberSkipsStageOne) {
    // Items 2 and 3 both have an empty control number. If blanks were compared, a source record
    // without one would seem to match them. The doubled quote is SQL for the single one in O'Hare.
    sql(
        {"INSERT INTO Instruments ([Item Index], Manufacturer, [Model Number], [Serial Number], "
         "[Control Number]) VALUES (1, 'Fluke', '8846A', 'S1', 'C1'), "
         "(2, 'O''Hare', 'M', '', ''), (3, 'Tek', 'X', 'S3', '')"});
    // Row 1: the control number of item 1 and the identification of item 3.
    // Row 2: no control number, so item 3's empty one meets nothing; no serial.
    const Table t{{head, {"TEK", "x", "s3", "C1"}, {"O'Hare", "M", "", ""}, {"Tek", "Y", "", ""}}};
    // Yes at stage 1 with no parameter in the database: stage 2 still asks.
    ui_->answers = {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Yes};
    // Record 1 raises both questions and is dropped by the No, record 2 replaces item 2 after Yes,
    // and record 3 has a new model and is added without a question.
    const ImportRunResult r = importItems(path_, t.source(), a, range(1, 3));
    ASSERT_EQ(ui_->prompts.size(), 3u) << testing::PrintToString(ui_->prompts);
    EXPECT_TRUE(ui_->prompts[0].text.startsWith(QStringLiteral("An item with the same control")));
    EXPECT_TRUE(ui_->prompts[1].text.startsWith(QStringLiteral("The item TEK/x/s3 already")));
    // Without a serial number the message joins maker and model with spaces around the slash and
    // drops the third part.
    EXPECT_TRUE(ui_->prompts[2].text.startsWith(QStringLiteral("The item O'Hare / M already")));
    // Record 3 is the one counted. Record 2 was written too, but as a replacement it is left out
    // of the count.
    EXPECT_EQ(r.status, QStringLiteral("  One item has been imported."));
    EXPECT_EQ(rows("SELECT [Item Index], Manufacturer, [Model Number] FROM Instruments ORDER BY 1"),
              (QList<QVariantList>{
                  {1, "Fluke", "8846A"}, {3, "Tek", "X"}, {4, "O'Hare", "M"}, {5, "Tek", "Y"}}));
}

// A failure after the item row of a replacing row: the row's deletions go
// back with it, and the rows before stay.
TEST_F(ItemImportTest, ARowFailingHalfWayLeavesNothingOfItself) {
    addItems();
    // The trigger fires after the item row is in, so the failure comes in the middle of the work
    // for this record. The model name boom keeps the other records clear of it.
    sql(
        {"CREATE TRIGGER fail AFTER INSERT ON Instruments WHEN NEW.[Model Number] = 'boom' "
         "BEGIN SELECT RAISE(ABORT, 'injected failure'); END"});
    const Table t{{head, {"HP", "1"}, {"Fluke", "boom", "", "C1"}, {"HP", "3"}}};
    const QString parameters = dump("Parameters");
    ImportRun run = range(1, 3);
    // Record 2 carries the control number of item 1. With overwrite set it replaces that item
    // without a question, so the failure message is the one prompt.
    run.overwrite = true;
    const ImportRunResult r = importItems(path_, t.source(), a, run);
    ASSERT_EQ(ui_->prompts.size(), 1u) << testing::PrintToString(ui_->prompts);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Import Failed"));
    EXPECT_TRUE(ui_->prompts[0].text.contains(QStringLiteral("injected failure")));
    EXPECT_TRUE(ui_->prompts[0].text.contains(QStringLiteral("record 2")));
    EXPECT_EQ(r.status, QStringLiteral("  One item has been imported."));
    // Item 1 is back with its index and, as the next check shows, its parameters. The new item 3
    // from record 1 stays, and record 3 of the source was not attempted.
    EXPECT_EQ(rows("SELECT [Item Index], [Model Number] FROM Instruments ORDER BY 1"),
              (QList<QVariantList>{{1, "8846A"}, {2, "2000"}, {3, "1"}}));
    EXPECT_EQ(dump("Parameters"), parameters);
}

// Another program's yes/no column: a word that is neither is told once, by
// its column, and read as No.
TEST_F(ItemImportTest, AFlagColumnOfOtherWordsIsToldOnce) {
    // "maybe" and "perhaps" are both unknown words, but the message quotes the first one and the
    // second brings no further prompt. "TRUE" is understood in the same column.
    const Table t{{{"Maker", "Model", "Std"},
                   {"A", "1", "maybe"},
                   {"B", "2", "perhaps"},
                   {"C", "3", "TRUE"}}};
    importItems(
        path_, t.source(),
        {{"Manufacturer", "Maker"}, {"Model Number", "Model"}, {"Reference Standard", "Std"}},
        range(1, 3));
    ASSERT_EQ(ui_->prompts.size(), 1u) << testing::PrintToString(ui_->prompts);
    EXPECT_TRUE(
        ui_->prompts[0].text.startsWith(QStringLiteral("The column \"Std\" holds \"maybe\"")));
    // Sorted by the flag itself and not by record, so the -1 of the third record comes first.
    EXPECT_EQ(rows("SELECT [Reference Standard] FROM Instruments ORDER BY 1"),
              (QList<QVariantList>{{-1}, {0}, {0}}));
}

TEST_F(ItemImportTest, CancelImportIsToldUnderImportStatus) {
    const Table t{{head, {"A", "1"}, {"B", "2"}}};
    ImportRun run = range(1, 2);
    // True from the first call on, and still one item is imported: the import asks after a record
    // and not before it. The title of the message is Import Status here, where the parameter
    // import uses Data Import.
    run.cancelRequested = [] { return true; };
    const ImportRunResult r = importItems(path_, t.source(), a, run);
    ASSERT_EQ(ui_->prompts.size(), 1u) << testing::PrintToString(ui_->prompts);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Import Status"));
    EXPECT_EQ(r.status, QStringLiteral("  One item has been imported."));
}

// --- units -----------------------------------------------------------------

class UnitImportTest : public DataImportRowsTest {
protected:
    // The base SetUp() runs first because it prepares what scratch() and the prompts need. The
    // units live in a file of their own beside the instrument database, so rows() and dump() have
    // to be given units_ in these tests.
    void SetUp() override {
        DataImportRowsTest::SetUp();
        units_ = scratch(QStringLiteral("units.mdb"));
        ASSERT_TRUE(makeUnitsFixture(
            units_, {},
            {"INSERT INTO Areas ([Area Index], [Measurement Area]) VALUES (1, 'Electrical')",
             "INSERT INTO Units ([Units Index], [Area Index], [Measurement Area], Units, "
             "Description, [Units Group], Multipliers) VALUES "
             "(1, 1, 'Electrical', 'mV', 'millivolt', 'Voltage', 0.001),"
             "(2, 1, 'Electrical', 'kV', 'kilovolt', 'Voltage', 1000)"}));
    }
    // Includes Multipliers, which the unit import requires as a number. The names must match those
    // in head.
    const ImportAssignments a =
        sameNames({"Measurement Area", "Units", "Units Group", "Description", "Multipliers"});
    const QStringList head = {"Measurement Area", "Units", "Units Group", "Description",
                              "Multipliers"};
    // Path of the units database. Left out of a call to rows() or dump(), the instrument file
    // would be read instead.
    QString units_;
};

TEST_F(UnitImportTest, ANewAreaIsCreatedOnceAndExistingUnitsAreAskedFor) {
    // Areas are matched letter case aside and unit names with it: PRESSURE belongs to Pressure and
    // electrical to Electrical, but KV is another unit than the stored kV and is added without a
    // question. The multiplier "1000 V/kV" is read as 1000, while a parameter field such as "100
    // Ohm" is refused.
    const Table t{{head,
                   {"Pressure", "Pa", "SI", "pascal", "1"},
                   {"PRESSURE", "kPa", "SI", "", "1000"},
                   {"electrical", "mV", "Voltage", "new millivolt", "0.001"},
                   {"Electrical", "KV", "Voltage", "", "1000 V/kV"},
                   {"Electrical", "kV", "Voltage", "kept", "1000"}}};
    // Yes is for record 3, the stored mV, and No for record 5, the stored kV.
    ui_->answers = {MsgAnswer::Yes, MsgAnswer::No};
    const ImportRunResult r = importUnits(units_, t.source(), a, range(1, 5));
    ASSERT_EQ(ui_->prompts.size(), 2u) << testing::PrintToString(ui_->prompts);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Overwrite Unit?"));
    EXPECT_EQ(ui_->prompts[0].text,
              QStringLiteral("A unit with the same name and measurement area  as electrical/mV "
                             "already exists in the database.") +
                  kCrLf + "Do you want to overwrite it?" + kCrLf + kCrLf +
                  "If so, the existing unit will be replaced.  If not, the action will be "
                  "cancelled.");
    EXPECT_TRUE(ui_->prompts[1].text.contains(QStringLiteral("Electrical/kV")));
    // The new Pa, kPa and KV count, and so does the replaced mV; the kV kept after No does not.
    EXPECT_EQ(r.status, QStringLiteral("  4 units have been imported."));
    // The new area is created for record 1 and found again for record 2, so there is one row for
    // it, in the spelling that came first.
    EXPECT_EQ(rows("SELECT [Area Index], [Measurement Area] FROM Areas ORDER BY 1", units_),
              (QList<QVariantList>{{1, "Electrical"}, {2, "Pressure"}}));
    // The unit rows keep the spelling of the area from their own record while sharing its index:
    // Pressure and PRESSURE both have 2. The replaced mV now sorts after kPa, so it was given a
    // new index, unlike a parameter, which is rewritten in place.
    EXPECT_EQ(rows("SELECT [Area Index], [Measurement Area], Units, Description, Multipliers "
                   "FROM Units ORDER BY [Units Index]",
                   units_),
              (QList<QVariantList>{{1, "Electrical", "kV", "kilovolt", 1000.0},
                                   {2, "Pressure", "Pa", "pascal", 1.0},
                                   {2, "PRESSURE", "kPa", "", 1000.0},
                                   {1, "electrical", "mV", "new millivolt", 0.001},
                                   {1, "Electrical", "KV", "", 1000.0}}));

    // With overwrite set, no question.
    ui_->prompts.clear();
    ImportRun run = range(5, 5);
    run.overwrite = true;
    EXPECT_EQ(importUnits(units_, t.source(), a, run).status,
              QStringLiteral("  One unit has been imported."));
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(UnitImportTest, AUnitWithoutANumericMultiplierIsRefusedWithItsRowNamed) {
    const QString before = dump("Units", units_);
    // One fault for each of the first three records: no multiplier, a word as multiplier, no unit
    // name. The fourth is complete and shows that the run goes on after OK.
    const Table t{{head,
                   {"Length", "m", "", "", ""},
                   {"Length", "km", "", "", "many"},
                   {"Length", "", "", "", "1"},
                   {"Length", "cm", "", "", "0.01"}}};
    ui_->answers = {MsgAnswer::OK, MsgAnswer::OK, MsgAnswer::OK};
    const ImportRunResult r = importUnits(units_, t.source(), a, range(1, 4));
    ASSERT_EQ(ui_->prompts.size(), 3u) << testing::PrintToString(ui_->prompts);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Invalid Multiplier"));
    EXPECT_TRUE(ui_->prompts[0].text.contains(QStringLiteral("record 1 has no multiplier")));
    EXPECT_TRUE(
        ui_->prompts[1].text.contains(QStringLiteral("record 2 has the multiplier \"many\"")));
    EXPECT_EQ(ui_->prompts[2].title, QStringLiteral("Missing Fields"));
    EXPECT_EQ(ui_->prompts[2].text,
              QStringLiteral("A units name and measurement area are needed to import the unit in "
                             "record 3.") +
                  kCrLf +
                  "If you want to continue the import with this record excluded, press OK." +
                  kCrLf + kCrLf + "Press Cancel to stop the import.");
    EXPECT_EQ(r.status, QStringLiteral("  One unit has been imported."));
    EXPECT_EQ(
        rows("SELECT Units, Multipliers FROM Units WHERE [Measurement Area] = 'Length'", units_),
        (QList<QVariantList>{{"cm", 0.01}}));

    // Cancel stops the import, without a summary; what came before stays.
    const QString after = dump("Units", units_);
    ui_->prompts.clear();
    ui_->answers = {MsgAnswer::Cancel};
    // The same source again, now with Cancel at its first question. The run ends there and does
    // not reach record 4, whose unit is stored by now and would bring an overwrite question.
    const ImportRunResult cancelled = importUnits(units_, t.source(), a, range(1, 4));
    EXPECT_FALSE(cancelled.summary);
    ASSERT_EQ(ui_->prompts.size(), 2u) << testing::PrintToString(ui_->prompts);
    EXPECT_EQ(ui_->prompts[1].text, QStringLiteral("Import Cancelled"));
    EXPECT_EQ(ui_->prompts[1].title, QStringLiteral("Data Import"));
    EXPECT_EQ(dump("Units", units_), after);
    // Makes sure that the first run did change the table, so that the equality above compares a
    // table with the imported unit in it.
    EXPECT_NE(after, before);
}

TEST_F(UnitImportTest, ALockedUnitsDatabaseIsToldAndStaysAsItWas) {
    // Both tables are compared, because the area Mass is new: a run that failed between the area
    // and the unit could leave an area without units.
    const QString before = dump("Units", units_) + dump("Areas", units_);
    const Table t{{head, {"Mass", "kg", "", "", "1"}}};
    {
        // Held to the end of the block, so that the dumps after it can read the file again.
        LockedDatabase lock(units_);
        const ImportRunResult r = importUnits(units_, t.source(), a, range(1, 1));
        ASSERT_EQ(ui_->prompts.size(), 1u) << testing::PrintToString(ui_->prompts);
        EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Import Failed"));
        EXPECT_EQ(r.count, 0);
    }
    EXPECT_EQ(dump("Units", units_) + dump("Areas", units_), before);
}

}  // namespace

// --- texts longer than their column ------------------------------------------

// A text longer than its column stopped the import at its row with the
// engine's words and kept the rows before it. Every field is checked before
// anything is written: the row, the field and its length are named, and the
// user may import the texts cut to their columns or nothing.
TEST_F(DataImportRowsTest, ATextLongerThanItsColumnIsToldBeforeAnythingIsWrittenOrCut) {
    addItem();
    const QString units = scratch(QStringLiteral("units.mdb"));
    ASSERT_TRUE(makeUnitsFixture(units));
    // 716 characters of one letter. The length appears in the expected message, and the repeated
    // letter makes the cut text easy to build for the comparison at the end.
    const QString memo(716, u'm');
    const struct {
        const char* name;
        QString path;
        QString table;
        Table source;
        // The heading in the source and the column it feeds. The message names both, so they
        // differ in these cases to show which is which.
        QString field, target;
        // A starting value that the schema lookup below replaces when it finds the target column.
        // Where it is 0, a column that was not found stops the test at ASSERT_GT.
        int longest;
        // The three imports take different arguments, so a case carries its call as a function.
        // The lambdas refer to the locals of this test and run before it ends.
        std::function<ImportRunResult(const Table&)> import;
    } cases[] = {
        {"items", path_, "Instruments",
         {{{"Manufacturer", "Model Number", "Notes"},
           {"HP", "34401A", "short"},
           {"HP", "3458A", memo}}},
         "Notes", "Description", 120,
         [&](const Table& t) {
             return importItems(path_, t.source(),
                                {{"Manufacturer", "Manufacturer"},
                                 {"Model Number", "Model Number"},
                                 {"Description", "Notes"}},
                                range(1, 2));
         }},
        {"parameters", path_, "Parameters",
         {{{"Parameter Name", "Area"}, {"Volts", "Electrical"}, {"Ohms", memo}}},
         "Area", "Measurement Area", 0,
         [&](const Table& t) {
             return importParameters(path_, item(), t.source(),
                                     {{"Parameter Name", "Parameter Name"},
                                      {"Measurement Area", "Area"}},
                                     range(1, 2));
         }},
        {"units", units, "Units",
         {{{"Area", "Unit", "Multiplier", "Note"},
           {"Electrical", "mV", "0.001", ""},
           {"Electrical", "kV", "1000", memo}}},
         "Note", "Description", 0,
         [&](const Table& t) {
             return importUnits(units, t.source(),
                                {{"Measurement Area", "Area"},
                                 {"Units", "Unit"},
                                 {"Multipliers", "Multiplier"},
                                 {"Description", "Note"}},
                                range(1, 2));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The column's length as the file's own schema holds it.
        int longest = c.longest;
        // The limit is looked up by the name of the target in the column definitions of the table
        // concerned, so the expected message and the expected cut follow the schema when a size is
        // changed there.
        for (const ColumnDefinition& d :
             c.table == "Instruments" ? instrumentColumns()
             : c.table == "Parameters" ? parameterColumns()
                                       : unitsColumns()) {
            if (d.name == c.target)
                longest = d.size;
        }
        ASSERT_GT(longest, 0);
        const QString before = dump(c.table, c.path);
        ui_->prompts.clear();
        // No writes nothing at all, not even record 1, whose texts fit. This is also what lets the
        // same source be imported again below without meeting its own rows as duplicates.
        ui_->answers = {MsgAnswer::No};
        const ImportRunResult refused = c.import(c.source);
        ASSERT_EQ(ui_->prompts.size(), 1u) << testing::PrintToString(ui_->prompts);
        EXPECT_EQ(ui_->prompts[0].text,
                  QStringLiteral("Row 2, field \"%1\" holds 716 characters, where its target "
                                 "\"%2\" takes at most %3.")
                          .arg(c.field, c.target)
                          .arg(longest) +
                      kCrLf + kCrLf +
                      "Do you want to import each text that is too long cut to the length of "
                      "its target?  If not, nothing is imported.");
        EXPECT_FALSE(refused.summary);
        // A No is the user's decision and not an error, so failed stays false even though there is
        // no summary.
        EXPECT_FALSE(refused.failed);
        EXPECT_EQ(dump(c.table, c.path), before);

        ui_->prompts.clear();
        ui_->answers = {MsgAnswer::Yes};
        const ImportRunResult cut = c.import(c.source);
        EXPECT_TRUE(cut.summary) << testing::PrintToString(ui_->prompts);
        EXPECT_FALSE(cut.failed);
        // Looks for a text of exactly the column's length. One row is expected: the long text was
        // cut to that length, neither shorter nor dropped, and the text of the other record is not
        // mistaken for it.
        EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM [%1] WHERE [%2] = '%3'")
                           .arg(c.table, c.target, QString(longest, u'm')),
                       c.path),
                  (QList<QVariantList>{{1}}));
    }
}

// An empty cell of a text target is the empty text the windows store, not a
// missing value: lists and look-ups treat both alike only by chance.
TEST_F(DataImportRowsTest, AnEmptyTextCellIsStoredAsTheEmptyText) {
    // QString() is a null string, which Qt's SQL layer would store as a missing value when it is
    // bound as it is. The import has to turn it into an empty text first.
    const Table t{{{"Manufacturer", "Model Number", "Location"}, {"HP", "34401A", QString()}}};
    importItems(path_, t.source(),
                {{"Manufacturer", "Manufacturer"},
                 {"Model Number", "Model Number"},
                 {"Location", "Location"}},
                range(1, 1));
    // typeof() gives the storage class in SQLite, "text" or "null". The value alone would not do
    // as a check, because a null also turns into an empty string once it is read as a QString.
    EXPECT_EQ(rows("SELECT typeof(Location), Location FROM Instruments"),
              (QList<QVariantList>{{"text", ""}}));
}

// Under the C locale the regional settings name the month ("4 Jan 2025")
// and give no order for a date in digits: the form with the name reads, and
// a date in digits reads in the program's own order, which the user is told
// once, before anything is written.
TEST_F(ItemImportTest, ADateInDigitsSaysItsOrderWhereTheLocaleGivesNone) {
    const Table t{{head,
                   {"HP", "34401A", "1", "", "", "", "4 Jan 2025"},
                   {"HP", "34401A", "2", "", "", "", "01/04/2025"},
                   {"HP", "34401A", "3", "", "", "", "02/04/2025"}}};
    ImportRun run = range(1, 3);
    // The date format stays day first, so "01/04/2025" is the 1st of April. This flag does not
    // change how the digits are read; it decides whether the user is told.
    run.localeOrdersDigitDates = false;
    EXPECT_EQ(importItems(path_, t.source(), a, run).status,
              QStringLiteral("  3 items have been imported."));
    EXPECT_EQ(rows("SELECT [Revision Date] FROM Instruments ORDER BY [Serial Number]"),
              (QList<QVariantList>{{"2025-01-04"}, {"2025-04-01"}, {"2025-04-02"}}));
    const std::vector<RecordedPrompt> told = ui_->messages();
    // Records 2 and 3 both have a date in digits, and the message comes once, for the first of
    // them. Record 1 names its month and needs no remark.
    ASSERT_EQ(told.size(), 1u) << testing::PrintToString(ui_->prompts);
    EXPECT_EQ(told[0].title, QStringLiteral("Data Import"));
    EXPECT_EQ(told[0].text,
              QStringLiteral("Row 2, field \"Revision Date\": \"01/04/2025\" is a date in digits, "
                             "and the regional settings give no order for such dates: it is "
                             "read as day, month, year (2025-04-01), and so are the others."));

    // Where the settings give the order, nothing is said.
    sql({"DELETE FROM Instruments"});
    ui_->prompts.clear();
    // The same source and format with the flag set: the dates are read as before, and the import
    // stays silent.
    run.localeOrdersDigitDates = true;
    importItems(path_, t.source(), a, run);
    EXPECT_TRUE(ui_->messages().empty()) << testing::PrintToString(ui_->prompts);
}

TEST(ImportDateOrder, TheLocaleGivesAnOrderWhenItWritesDatesInDigits) {
    // The C locale writes the month as a name in its short date, so nothing can be learned from it
    // about the order of digits. The German and the American settings differ in their order, but
    // each of them gives one, and that is what is asked here.
    EXPECT_FALSE(localeOrdersDigitDates(QLocale::c()));
    EXPECT_TRUE(localeOrdersDigitDates(QLocale(QLocale::German, QLocale::Germany)));
    EXPECT_TRUE(localeOrdersDigitDates(QLocale(QLocale::English, QLocale::UnitedStates)));
}
