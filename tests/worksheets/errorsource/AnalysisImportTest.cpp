// The import of another analysis's results into the error-source worksheet:
// which files are taken, the reader's refusals, summaries written under other
// number separators, and what applying the import shows and locks.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "model/RootVariableTables.h"
#include "model/Screens.h"
#include "platform/Profile.h"
#include "support/FixtureDatabase.h"
#include "support/Fixtures.h"
#include "support/GroupsUnderTest.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "ui/SharedResources.h"
#include "worksheets/errorsource/ImportedResults.h"
#include "worksheets/errorsource/UserSpreadSheet.h"
#include "worksheets/errorsource/UserSpreadSheetControls.h"

namespace {

// The root variable the worksheet is opened for. SetUp fills this row and the tests read the
// stored result back from it.
constexpr int kRow = 2;

// Opened without the text flag, so the CR LF line ends stay in the bytes; variant() relies on
// them. The check is an EXPECT because a fatal assertion cannot be used in a function that returns
// a value.
QByteArray importFixture() {
    QFile f(fixturePath("/errorsource_import.vlm"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// The fixture with some of its lines replaced.
QByteArray variant(std::initializer_list<std::pair<const char*, const char*>> lines) {
    // Each pair is matched together with its line end and replaced wherever it occurs. A text that
    // is not in the fixture changes nothing and reports nothing, so the pairs have to follow the
    // fixture file exactly, quotes included.
    QByteArray bytes = importFixture();
    for (const auto& [from, to] : lines)
        bytes.replace(QByteArray(from) + "\r\n", QByteArray(to) + "\r\n");
    return bytes;
}

// Holds a units database and one filled root variable in V and mV, while the imported file is in
// Ohm and mOhm. The difference makes it visible whether the worksheet shows its own units or the
// imported ones.
class AnalysisImportTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // A failure here skips the test body, but TearDown still runs. The ratios 1 and 0.001 give
        // the 1000 mOhm per Ohm expected later.
        ASSERT_TRUE(makeUnitsFixture(
            scratch("units.mdb"), {"units_lookups.sql"},
            {"INSERT INTO [Areas] ([Area Index], [Measurement Area]) VALUES (7, 'Resistance')",
             "INSERT INTO [Units] VALUES (50, 7, 'Resistance', 'Ohm', NULL, 'Ohms', 1)",
             "INSERT INTO [Units] VALUES (51, 7, 'Resistance', 'mOhm', NULL, 'Ohms', 0.001)"}));
        // The database exists and is named in both the profile and the settings before the shared
        // resources are first asked for.
        WriteProfileString("Units Database", "Database Name", scratch("units.mdb"));
        settings.UnitsDatabasePath = scratch("units.mdb");
        SharedResources::instance();
        // The tables are sized before the assignments below, which index them at kRow.
        ResizeErrorSourceTables(analysis, session, kRow);
        ClearErrorSourceTables(analysis, session, kRow);
        analysis.root.RootVariableNames[kRow] = "X2";
        analysis.notes.RootVariableDescriptions[kRow] = "Voltage drift";
        analysis.root.RootMeasurementArea[kRow] = "Electrical";
        analysis.root.RootNominalUnits[kRow] = "V";
        analysis.root.RootOffsetUnits[kRow] = "mV";
        // Offset units per nominal unit: 1000 mV in 1 V. A standard uncertainty in offset units is
        // divided by this kind of factor when it is stored.
        analysis.root.RootOffsetUnitFactor[kRow] = 1000.0;
        // The reference tables take the reference number first and the root variable second.
        // RootImportedSummary, read further down, has the root variable first.
        analysis.root.RootReferenceValues.at(0, kRow) = 10.0;
        analysis.root.RootReferenceFormats.at(0, kRow) = "#,##0.00";
        analysis.root.RootFixedLimit[kRow] = 5.0;
        analysis.root.RootFixedLimitFormat[kRow] = "#,##0";
        analysis.root.RootConfidence[kRow] = 95.0;
        analysis.root.RootConfidenceFormat[kRow] = "#,##0.00";
        analysis.root.RootDistribution[kRow] = "Normal";
        session.CallerScreen = Screen::MainScreen;
        session.CurrentScreen = Screen::UserErrorWorksheet;
        analysis.root.CurrentRootVariable = kRow;
        settings.DecimalSeparator = QStringLiteral(".");
        settings.ThousandsSeparator = QStringLiteral(",");
        useNumberSeparatorsOf(settings);
    }
    // Undoes SetUp in reverse: the shared resources go before the base fixture is torn down.
    void TearDown() override {
        SharedResources::unload();
        ShellTest::TearDown();
    }
    // The QFile is closed when it goes out of scope at the return, so the bytes are written out
    // before a caller hands the path to the worksheet.
    QString file(const char* name, const QByteArray& bytes) {
        const QString path = scratch(QLatin1String(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Earlier prompts are dropped so that messages() reports on this import alone. The answer has
    // to be queued before the click, because the click runs the whole import and asks for the file
    // on the way.
    void browse(UserSpreadSheet& w, const QString& path) {
        ui_->prompts.clear();
        ui_->fileAnswers.push_back(path);
        child<QPushButton>(w, "cmd_Browse")->click();
    }
    // Returns copies of the message boxes in the order they appeared and leaves out prompts of
    // other kinds.
    std::vector<RecordedPrompt> messages() {
        std::vector<RecordedPrompt> out;
        for (const RecordedPrompt& p : ui_->prompts)
            if (p.kind == RecordedPrompt::Kind::Message)
                out.push_back(p);
        return out;
    }
};

// The first two cases hold a good analysis under a wrong name, so the refusal there can come only
// from the extension. The later ones have the right extension and are refused because the file is
// absent, too old, of another kind or cut off.
TEST_F(AnalysisImportTest, TheFileIsRefusedByItsExtensionAndTheReaderBeforeAnythingIsTaken) {
    const QByteArray good = importFixture();
    const struct Case {
        const char* what;
        QString path;
        // Left empty where the title and the icon are not checked.
        const char* title;
        const char* text;  // the message, or a part of it
    } cases[] = {
        {"another kind", file("results.txt", good), "Invalid File",
         "The file must be an Velmoran analysis file."},
        {"no extension", file("results", good), "Invalid File",
         "The file must be an Velmoran analysis file."},
        {"missing", scratch("gone.vlm"), "File Not Found", "The specified file could not be located."},
        {"version 1.1", file("old.vlm", variant({{"\"ZVKVLM\",1.39", "\"ZVKVLM\",1.1"}})),
         "No Data Available", "Summary analysis results are available from files"},
        {"not an analysis", file("letter.vlm", "Dear reader,\r\n"), "", "Not a valid Analysis file."},
        {"damaged", file("cut.vlm", good.left(good.indexOf("\"Ohm\""))), "", "cut.vlm"},
    };
    for (const Case& c : cases) {
        // The previous round closed a worksheet, so the current screen is put back before a new
        // one is built.
        session.CurrentScreen = Screen::UserErrorWorksheet;
        UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
        // Tab 3 is the import tab; a worksheet that uses an imported result opens on it.
        w.tab_Controls->setCurrentIndex(3);
        browse(w, c.path);
        // Fatal, because the lines below read the first message and would index an empty list.
        ASSERT_EQ(messages().size(), 1u) << c.what;
        EXPECT_TRUE(messages()[0].text.contains(QLatin1String(c.text)))
            << c.what << ": " << messages()[0].text.toStdString();
        if (*c.title) {
            EXPECT_EQ(messages()[0].title, QString::fromLatin1(c.title)) << c.what;
            EXPECT_EQ(messages()[0].icon, MsgIcon::Information) << c.what;
        }
        // The tab as it was, the check boxes still disabled.
        EXPECT_TRUE(child<QLineEdit>(w, "txt_AnalysisFile")->text().isEmpty()) << c.what;
        // Panel 4 shows the imported uncertainty and panel 10 the file version. Both stay empty
        // after a refusal, even where the reader had got through part of the file.
        EXPECT_TRUE(child<QLabel>(w, childName("pnl_Import", 4))->text().isEmpty()) << c.what;
        EXPECT_TRUE(child<QLabel>(w, childName("pnl_Import", 10))->text().isEmpty()) << c.what;
        EXPECT_FALSE(child<QCheckBox>(w, "chk_UseImported")->isEnabled()) << c.what;
        EXPECT_FALSE(child<QCheckBox>(w, "chk_ClearImported")->isEnabled()) << c.what;
        EXPECT_EQ(w.firstChangedRow(), 0) << c.what;
        EXPECT_FALSE(session.ErrorFlag) << c.what;
        // The answer is queued before the exit, so a question asked on leaving finds it. Argument
        // 1 leaves without storing, argument 0 is OK.
        ui_->answers.push_back(MsgAnswer::No);
        w.mnu_Exit_Click(1);
    }
}

// Follows one import through its stages: reading fills the import tab, the check box moves the
// result into the worksheet, OK stores it, and a second worksheet shows it again from the stored
// data.
TEST_F(AnalysisImportTest, AnExtensionInCapitalsIsTakenAndApplyingLocksTheUnits) {
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    const QString path = file("X.VLM", importFixture());
    browse(w, path);
    // The text after the assertion is evaluated only when it fails, so messages()[0] is not
    // touched while the list is empty.
    ASSERT_TRUE(messages().empty()) << messages()[0].text.toStdString();
    EXPECT_EQ(child<QLabel>(w, childName("pnl_Import", 8))->text(), path);
    EXPECT_EQ(child<QLabel>(w, childName("pnl_Import", 10))->text(), "1.39");
    EXPECT_EQ(child<QLabel>(w, childName("pnl_Import", 7))->text(), "Normal");
    EXPECT_TRUE(child<QCheckBox>(w, "chk_UseImported")->isEnabled());

    child<QCheckBox>(w, "chk_UseImported")->click();
    EXPECT_EQ(w.windowTitle(), "Resistance Uncertainty Worksheet");
    EXPECT_EQ(w.ParameterNameBox->text(), "Resistance");
    EXPECT_EQ(child<QComboBox>(w, "MeasAreaBox")->currentText(), "Resistance");
    EXPECT_EQ(child<QComboBox>(w, "NominalUnitsBox")->currentText(), "Ohm");
    EXPECT_EQ(child<QComboBox>(w, "OffsetUnitsBox")->currentText(), "mOhm");
    // The imported uncertainty is a number in the file's own units, so these boxes are locked
    // while it is in use.
    for (QComboBox* box :
         {child<QComboBox>(w, "MeasAreaBox"), child<QComboBox>(w, "NominalUnitsBox"),
          child<QComboBox>(w, "OffsetUnitsBox")})
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    EXPECT_EQ(child<QLineEdit>(w, childName("ReferenceNameBox", 0))->text(), "Nominal Value");
    EXPECT_EQ(child<QLineEdit>(w, childName("ReferenceValueBox", 0))->text(), "100.000 Ohm");
    EXPECT_EQ(child<QLineEdit>(w, childName("ReferenceNameBox", 3))->text(), "Estimated Value");
    EXPECT_EQ(child<QLineEdit>(w, childName("ReferenceValueBox", 3))->text(), "100.002 Ohm");
    // References 1 and 2 have no counterpart in the import. isHidden is asked because isVisible is
    // false for any child of a window that has not been shown.
    for (int k : {1, 2}) {
        EXPECT_TRUE(child<QLineEdit>(w, childName("ReferenceNameBox", k))->isHidden());
        EXPECT_TRUE(child<QLineEdit>(w, childName("ReferenceValueBox", k))->isHidden());
    }
    EXPECT_EQ(w.UncertaintyBox->text(), "  1.25 mOhm");
    EXPECT_EQ(w.DegreesFreedomBox->text().trimmed(), "24");
    EXPECT_EQ(w.pnl_Type->text(), "A,B");
    // The ratio of the two units in the database: 1 / 0.001.
    EXPECT_EQ(w.source().UnitFactor, 1000.0);  // mOhm per Ohm

    // OK stores the imported result in the root variable's units.
    w.mnu_Exit_Click(0);
    // Until OK the import lives in the worksheet; these checks read what it wrote to the analysis.
    EXPECT_TRUE(analysis.root.RootUseImported[kRow]);
    // Stored in nominal units: 1.25 mOhm / 1000 = 0.00125 Ohm, while the worksheet goes on showing
    // mOhm.
    EXPECT_DOUBLE_EQ(analysis.root.RootStdUncertainty[kRow], 1.25 / 1000.0);
    EXPECT_EQ(analysis.root.RootOffsetUnits[kRow], "mOhm");
    EXPECT_EQ(analysis.root.RootImportedSummary.at(kRow, 17), path);

    // Opened again it shows the imported result it uses.
    session.CurrentScreen = Screen::UserErrorWorksheet;
    // Built from the same groups without browsing again, so what it shows comes from the stored
    // result.
    UserSpreadSheet again(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    EXPECT_EQ(again.tab_Controls->currentIndex(), 3);
    EXPECT_EQ(again.UncertaintyBox->text(), "  1.25 mOhm");
    EXPECT_FALSE(child<QComboBox>(again, "OffsetUnitsBox")->isEnabled());
}

// The first click applies the import and the second takes it back. The displayed uncertainty is
// noted before browsing, as the text to return to.
TEST_F(AnalysisImportTest, ClearingTheUseGivesTheOwnUnitsBack) {
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    const QString own = w.UncertaintyBox->text();
    browse(w, file("a.vlm", importFixture()));
    child<QCheckBox>(w, "chk_UseImported")->click();
    child<QCheckBox>(w, "chk_UseImported")->click();
    EXPECT_EQ(child<QComboBox>(w, "MeasAreaBox")->currentText(), "Electrical");
    EXPECT_EQ(child<QComboBox>(w, "OffsetUnitsBox")->currentText(), "mV");
    EXPECT_TRUE(child<QComboBox>(w, "OffsetUnitsBox")->isEnabled());
    // The factor is 1000 for mV per V just as for mOhm per Ohm, so the unit texts above are what
    // tells the two states apart.
    EXPECT_EQ(w.source().UnitFactor, 1000.0);
    EXPECT_EQ(w.UncertaintyBox->text(), own);
}

TEST_F(AnalysisImportTest, AnUncertaintyOfZeroIsNotAppliedAndInfiniteDegreesOfFreedomShowTheSign) {
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    // In the file the single byte A5 in place of the number means infinite degrees of freedom; the
    // worksheet turns it into the infinity sign. The file is accepted without a message even with
    // an uncertainty of 0.
    browse(w, file("zero.vlm", variant({{"\"1.25\"", "\"0.00\""}, {"\"24\"", "\"\xA5\""}})));
    ASSERT_TRUE(messages().empty());
    EXPECT_EQ(child<QLabel>(w, childName("pnl_Import", 2))->text(), QString(QChar(0x221E)));
    const QString own = w.UncertaintyBox->text();
    child<QCheckBox>(w, "chk_UseImported")->click();
    // The box clears itself when the uncertainty is 0, and the worksheet keeps its own result and
    // its unlocked units.
    EXPECT_FALSE(child<QCheckBox>(w, "chk_UseImported")->isChecked());
    EXPECT_EQ(w.UncertaintyBox->text(), own);
    EXPECT_TRUE(child<QComboBox>(w, "OffsetUnitsBox")->isEnabled());

    // The same worksheet takes a second file, this time with the fixture's 1.25, so that the
    // infinite degrees of freedom can be applied.
    browse(w, file("infinite.vlm", variant({{"\"24\"", "\"\xA5\""}})));
    child<QCheckBox>(w, "chk_UseImported")->click();
    EXPECT_EQ(w.DegreesFreedomBox->text().trimmed(), QString(QChar(0x221E)));
}

// The summary's numbers are texts as the other analysis showed them: taken
// when they read as the same numbers here, refused whole otherwise.
TEST_F(AnalysisImportTest, ASummaryWrittenUnderOtherSeparatorsIsRefusedWhole) {
    // The same numbers with a decimal comma. Under English separators 100,000 would still read as
    // a well-formed hundred thousand, but 1,25 has no group of three digits. One such text is
    // enough to refuse the summary, which keeps the misread values from being taken.
    const QByteArray german = variant({{"\"100.000\"", "\"100,000\""},
                                       {"\"100.002\"", "\"100,002\""},
                                       {"\"1.25\"", "\"1,25\""},
                                       {"\"95.00\"", "\"95,00\""},
                                       {"\"2.50\"", "\"2,50\""}});
    const QString germanFile = file("german.vlm", german);
    const QString englishFile = file("english.vlm", importFixture());
    const struct Case {
        const char* decimal;
        const char* thousands;
        QString path;
        bool taken;
        // The uncertainty as the import tab shows it: the file's own text, not reformatted, or
        // empty after a refusal.
        const char* u;
    } cases[] = {{".", ",", englishFile, true, "1.25"},
                 {".", ",", germanFile, false, ""},
                 {",", ".", germanFile, true, "1,25"},
                 {",", ".", englishFile, false, ""},
                 {",", " ", englishFile, false, ""}};
    for (const Case& c : cases) {
        settings.DecimalSeparator = QLatin1String(c.decimal);
        settings.ThousandsSeparator = QLatin1String(c.thousands);
        useNumberSeparatorsOf(settings);
        session.CurrentScreen = Screen::UserErrorWorksheet;
        // A copy taken before the import, to show that a refusal leaves no part of the new summary
        // in the session.
        const AnalysisSummaryRecord before = session.AnalysisSummary;
        UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
        browse(w, c.path);
        const std::string what = c.path.toStdString() + " with " + c.decimal;
        EXPECT_EQ(messages().empty(), c.taken) << what;
        EXPECT_EQ(child<QLabel>(w, childName("pnl_Import", 4))->text(), QLatin1String(c.u)) << what;
        EXPECT_EQ(child<QCheckBox>(w, "chk_UseImported")->isEnabled(), c.taken) << what;
        if (c.taken) {
            child<QCheckBox>(w, "chk_UseImported")->click();
            // Both spellings give the same number, so the separators affect the text and not the
            // value.
            EXPECT_EQ(w.standardUncertainty(), 1.25) << what;
        } else {
            EXPECT_EQ(messages()[0].title, "Invalid File") << what;
            EXPECT_TRUE(messages()[0].text.contains(c.path)) << what;
            EXPECT_TRUE(child<QLineEdit>(w, "txt_AnalysisFile")->text().isEmpty()) << what;
            EXPECT_TRUE(session.AnalysisSummary == before) << what;
        }
        ui_->answers.push_back(MsgAnswer::No);
        w.mnu_Exit_Click(1);
    }
}

// A number may be empty, may start with the decimal point and may have an exponent. Thousands
// separators need exactly three digits after them, which rules out 1,25 and 1,2345 as well as the
// short last group of 1,234,56. An exponent sign without digits and a trailing unit are refused
// too.
TEST_F(AnalysisImportTest, ShownNumbersUnderTheSeparatorsInUse) {
    settings.DecimalSeparator = QStringLiteral(".");
    settings.ThousandsSeparator = QStringLiteral(",");
    useNumberSeparatorsOf(settings);
    const std::pair<const char*, bool> cases[] = {
        {"", true},         {"1.25", true},    {"-0.5", true},    {"1,234.5", true},
        {"12,345,678", true}, {"2.5E-03", true}, {".5", true},     {"1,25", false},
        {"95,00", false},   {"1,2345", false}, {"1.2.3", false},  {"abc", false},
        {"1.5 mV", false},  {"1,234,56", false}, {"2.5E", false}};
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(isShownNumberText(QString::fromLatin1(text)), shown) << text;
}

}  // namespace
