// The correlations, module gain and loss, tolerance-limit and reliability
// model reports, written from views and tables filled by hand.
#include <QDate>
#include <QImage>

#include "model/OrdaneSets.h"
#include "reports/CorrelationReport.h"
#include "reports/InterfaceReport.h"
#include "reports/ReliabilityReport.h"
#include "reports/ReportWriterFixture.h"
#include "reports/ToleranceLimitReport.h"

namespace {

using SingleScreenReportsTest = ReportWriterTest;

// ---------------------------------------------------------------- correlations

TEST_F(SingleScreenReportsTest, CorrelationsWithoutPairsDataOrCoefficientPrintOnlyTheFrame) {
    CorrelationReportView v;
    // A coefficient of "0" counts as none, so this view asks for no section at all: no pairs, no
    // selected pair, no data rows, no result lines.
    v.coefficient = QStringLiteral("0");
    ASSERT_TRUE(PrintCorrelationReport(analysis, session, settings, doc_, v));
    EXPECT_EQ(doc_.pageHeader(1),
              QStringLiteral("Uncertainty Analysis Report||Error Source Correlations"));
    // Blank lines are dropped before counting, so the test holds whatever vertical spacing the
    // frame uses.
    QStringList text = lines();
    text.removeAll(QString());
    ASSERT_EQ(text.size(), 1);  // the date line alone
}

TEST_F(SingleScreenReportsTest, CorrelationsPairsTheSelectedPairsDataAndCoefficient) {
    CorrelationReportView v;
    // The first pair is also the selected one below. Its names therefore turn up again in the data
    // heading and the sample headings, which is why the ordered check looks for the second pair's
    // row instead.
    v.pairs = {
        {QStringLiteral("SU Bias"), QStringLiteral("MTE Bias"), QStringLiteral("0.25")},
        {QStringLiteral("Operator"), QStringLiteral("Environment"), QStringLiteral("-0.10")}};
    v.firstSample = QStringLiteral("SU Bias");
    v.secondSample = QStringLiteral("MTE Bias");
    // Row j holds j and 2j, so row 3 reads "3" and "6". Row 5 has no second value, which models
    // two samples with a gap in one of them.
    for (int j = 1; j <= 12; ++j)
        v.rows << QStringList{QString::number(j), j == 5 ? QString() : QString::number(2 * j)};
    v.sampleSize = QStringLiteral("12");
    v.firstMean = QStringLiteral("6.5");
    v.secondMean = QStringLiteral("12.9");
    v.firstDeviation = QStringLiteral("3.61");
    v.secondDeviation = QStringLiteral("7.00");
    v.coefficient = QStringLiteral("0.998");
    v.compensatingBiases = true;
    ASSERT_TRUE(PrintCorrelationReport(analysis, session, settings, doc_, v));
    const QStringList text = lines();
    const QString joined = text.join(QLatin1Char('\n'));
    expectOnceInOrder(
        joined, {"Correlated Error Sources:", "Variable 1\tVariable 2\tCoefficient",
                 "Operator\tEnvironment\t-0.10", "Correlation Data for Selected Pair:",
                 "Sample Size:  12", "Analysis Results:", "SU Bias Sample:", "Mean Value:  6.5",
                 "MTE Bias Sample:", "Standard Uncertainty:  7.00",
                 "Selected Correlation Coefficient:  0.998", "Compensating Biases:  Yes"});
    // One header row and 12 data rows, the empty cell of row 5 kept.
    const qsizetype header = text.indexOf(QStringLiteral("SU Bias\tMTE Bias"));
    // indexOf() gives -1 when the header row is missing. Stopping here keeps the row arithmetic
    // below from reading unrelated lines: data row j stands exactly j lines under the header.
    ASSERT_GE(header, 0);
    for (int j = 1; j <= 12; ++j)
        EXPECT_EQ(text[header + j].split(QLatin1Char('\t')).value(0), QString::number(j));
    // An empty cell must not pull later rows up. The loop above has already checked that rows 6 to
    // 12 still follow at their own distance from the header.
    EXPECT_EQ(text[header + 5].split(QLatin1Char('\t')).value(1), QString());
    // The second sample's heading is in the dates font, the first's in the labels font.
    doc_.EndDoc();
    // The loop alone would pass if neither heading had been placed. The ordered check above
    // already requires both, so here only the fonts are left to compare.
    for (const auto& t : doc_.placedTexts()) {
        if (t.text == QLatin1String("SU Bias Sample:")) {
            EXPECT_EQ(t.font, doc_.kindFont(4));
        }
        if (t.text == QLatin1String("MTE Bias Sample:")) {
            EXPECT_EQ(t.font, doc_.kindFont(3));
        }
    }
}

TEST_F(SingleScreenReportsTest, OnlyANonZeroCoefficientPrintsTheCoefficientAndBiasesLines) {
    // The coefficient arrives as text and is judged by its numeric value. A negative number prints
    // like a positive one, while an empty text and "abc" are treated like "0".
    const struct {
        const char* coefficient;
        bool printed;
    } cases[] = {{"-0.5", true}, {"0.25", true}, {"", false}, {"abc", false}, {"0", false}};
    for (const auto& c : cases) {
        // Cases that expect no line come after cases that print one. Without a restart the label
        // left by "0.25" would still be found when the empty coefficient is checked.
        restart();
        CorrelationReportView v;
        v.coefficient = QString::fromUtf8(c.coefficient);
        ASSERT_TRUE(PrintCorrelationReport(analysis, session, settings, doc_, v));
        const QString text = lines().join(QLatin1Char('\n'));
        const QString selected = QStringLiteral("Selected Correlation Coefficient:  ");
        // For the empty coefficient the search text is the bare label, so that case proves the
        // label itself is left out and not just its number.
        EXPECT_EQ(text.contains(selected + v.coefficient), c.printed) << c.coefficient;
        // The flag is never set in this test, so the biases line reads "No" when it is printed. It
        // depends on the coefficient in the same way as the line above it.
        EXPECT_EQ(text.contains(QStringLiteral("Compensating Biases:  No")), c.printed)
            << c.coefficient;
    }
}

// ---------------------------------------------------------------- gains and losses

class InterfaceReportTest : public ReportWriterTest {
protected:
    // Fills slot m and the shared slot 0, with interface rows counted from 1. It also makes m the
    // session's current module, so when it is called twice the last call decides what the session
    // shows. Rows written earlier for another slot stay as they were, but the system name and slot
    // 0 are written again.
    void fillModule(int m, int rows) {
        session.CurrentModule = qint16(m);
        analysis.system.SystemName = QStringLiteral("Bridge");
        analysis.system.SystemModuleTable.ModuleName[std::size_t(m)] = QStringLiteral("Amplifier");
        // Slot 0 holds the signal that enters the first module. A module's input is the output of
        // the slot before it: module 1 reads 0.25 from here, module 2 reads slot 1's output.
        analysis.system.SystemModuleTable.ModuleOutputValue[0] = 0.25;
        analysis.system[0].ModuleOutputValueFormat = QStringLiteral("#,##0.000");
        analysis.system[0].ModuleOutputUnits = QStringLiteral("V");
        analysis.system.SystemModuleTable.ModuleOutputValue[std::size_t(m)] = 2.5;
        // Slot m shows two decimals and slot 0 three, so "2.50" and "0.250" reveal which slot's
        // value and format were used.
        analysis.system[std::size_t(m)].ModuleOutputValueFormat = QStringLiteral("#,##0.00");
        analysis.system[std::size_t(m)].ModuleOutputUnits = QStringLiteral("V");
        analysis.interfaces.InterfaceCount[std::size_t(m)] = qint16(rows);
        for (int i = 1; i <= rows; ++i) {
            analysis.notes.InterfaceDescription.at(m, i) = QStringLiteral("Stage %1").arg(i);
            // Only row 1 gets a gain of exactly 0, the value that must print as an empty cell. The
            // later rows get 3.0 for contrast.
            analysis.interfaces.InterfaceGainDb.at(m, i) = i == 1 ? 0.0 : 3.0;
            analysis.interfaces.InterfaceGainDbFormat.at(m, i) = QStringLiteral("#,##0.0");
            analysis.interfaces.InterfaceGainPct.at(m, i) = 41.25;
            analysis.interfaces.InterfaceGainPctFormat.at(m, i) = QStringLiteral("#,##0.00");
            analysis.interfaces.InterfaceMultiplier.at(m, i) = 1.41;
            analysis.interfaces.InterfaceMultiplierFormat.at(m, i) = QStringLiteral("#,##0.00");
            // The level grows with the row, 0.350 then 0.700, so a value taken from the wrong row
            // would show.
            analysis.interfaces.InterfaceSignalLevel.at(m, i) = 0.35 * i;
            analysis.interfaces.InterfaceSignalLevelFormat.at(m, i) = QStringLiteral("#,##0.000");
        }
    }
};

TEST_F(InterfaceReportTest, RowsDashesEmptyZeroCellsAndTotals) {
    fillModule(1, 2);
    // Totals are stored per module slot and set by hand. They are not the sum of the rows, whose
    // dB gains here are 0 and 3.
    analysis.interfaces.InterfaceTotalLossDb[1] = 0.5;
    analysis.interfaces.InterfaceTotalLossPct[1] = 12.25;
    ASSERT_TRUE(PrintInterfaceReport(analysis, session, settings, doc_, 1, 1));
    EXPECT_EQ(doc_.pageHeader(1),
              QStringLiteral("Uncertainty Analysis Report||Module Gain / Loss"));
    const QStringList text = lines();
    // m = 1 shows slot 0's signal level in the input row.
    EXPECT_EQ(cellsOf(text, QStringLiteral("Module Input")),
              (QStringList{"Module Input", "-", "-", "-", "0.250"}));
    // A dB gain of exactly 0 leaves its cell empty.
    EXPECT_EQ(cellsOf(text, QStringLiteral("Stage 1")),
              (QStringList{"Stage 1", "", "41.25", "1.41", "0.350"}));
    EXPECT_EQ(cellsOf(text, QStringLiteral("Stage 2")).value(1), QStringLiteral("3.0"));
    const QString joined = text.join(QLatin1Char('\n'));
    // The two totals use different formats: the dB figure has no leading zero, so 0.5 prints as
    // ".500", while the percentage keeps it, as "0.500 %" in the next test shows.
    expectOnceInOrder(
        joined, {"System Identification Data:", "System Name:  Bridge", "Module Name:  Amplifier",
                 "Module Number:  1", "Interface Gains/Losses:", "Gains/Losses Summary:",
                 "Signal In:  0.250 V", "Signal Out:  2.50 V", "Number of Module Interfaces:  2",
                 "Total dB Gain/Loss:  .500 dB", "Total % Gain/Loss:  12.250 %"});
}

TEST_F(InterfaceReportTest, TotalsInTheirFormatsOrBareLabels) {
    struct Case {
        double db, pct;
        const char* dbLine;
        const char* pctLine;
    };
    // The first case swaps the sizes used in the test above, to cover a dB total above 1 and a
    // percentage below 1. In the second, totals of 0 leave the label without number or unit.
    const Case cases[] = {
        {12.25, 0.5, "Total dB Gain/Loss:  12.250 dB", "Total % Gain/Loss:  0.500 %"},
        {0, 0, "Total dB Gain/Loss:", "Total % Gain/Loss:"}};
    for (const Case& c : cases) {
        restart();
        // With no interface rows the count is 0, and the count line is then expected as a bare
        // label too.
        fillModule(2, 0);
        analysis.interfaces.InterfaceTotalLossDb[2] = c.db;
        analysis.interfaces.InterfaceTotalLossPct[2] = c.pct;
        ASSERT_TRUE(PrintInterfaceReport(analysis, session, settings, doc_, 2, 1));
        QStringList text;
        // The list is searched for whole lines, so blanks after a bare label would spoil the
        // match. Trimming removes them, and an unexpected number after the label still fails.
        for (const QString& line : lines())
            text << line.trimmed();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.dbLine)))
            << c.db << text.join('|').toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.pctLine))) << c.pct;
        EXPECT_TRUE(text.contains(QStringLiteral("Number of Module Interfaces:")));
    }
}

TEST_F(InterfaceReportTest, RowsOnANewPageFollowTheContinuationHeading) {
    // Thirty rows with descriptions of three lines each are too tall for one page, which forces
    // the break this test is about.
    fillModule(3, 30);
    for (int i = 1; i <= 30; ++i)
        analysis.notes.InterfaceDescription.at(3, i) =
            QStringLiteral("Stage %1\nwith a second line\nand a third").arg(i);
    ASSERT_TRUE(PrintInterfaceReport(analysis, session, settings, doc_, 3, 1));
    const QString text = pdfText(QStringLiteral("interface_continued"));
    // The page count is checked before pages[1] is read. That index is the second page, because
    // the list counts from 0 and the text has a form feed between pages.
    ASSERT_GT(doc_.pageCount(), 1);
    // The heading and header open the new page, above its first row.
    const QStringList pages = text.split(QChar('\f'));
    const qsizetype heading = pages[1].indexOf(QStringLiteral("Interface Gains/Losses (cont.):"));
    ASSERT_GE(heading, 0);
    // If no row had reached the second page, the search for "Stage " would give -1 and this
    // comparison would fail, so it also proves that rows continue there.
    EXPECT_LT(heading, pages[1].indexOf(QStringLiteral("Stage ")));
    EXPECT_LT(pages[1].indexOf(QStringLiteral("Gain/Loss Description")),
              pages[1].indexOf(QStringLiteral("Stage ")));
    // The blank after the number keeps "Stage 1 " from matching inside "Stage 10". Finding each
    // text once and in order shows that the page break neither loses nor repeats a row.
    QStringList stages;
    for (int i = 1; i <= 30; ++i)
        stages << QStringLiteral("Stage %1 ").arg(i);
    expectOnceInOrder(text, stages);
}

TEST_F(InterfaceReportTest, TheMainAnalysisNamesTheMeasuringParameter) {
    // Slot 12 stands for the main analysis here. It brings a block with the measuring parameter's
    // name, under a heading built from the report words in the settings.
    fillModule(12, 1);
    analysis.records.MTEParameter.ParameterName = QStringLiteral("DC Voltage");
    ASSERT_TRUE(PrintInterfaceReport(analysis, session, settings, doc_, 12, 1));
    const QString text = lines().join(QLatin1Char('\n'));
    expectOnceInOrder(text, {settings.ReportNomenclature[3] + QStringLiteral(" Data:"),
                             "Parameter Name:  DC Voltage"});
}

// The slot given, not the one the session shows.
TEST_F(InterfaceReportTest, TheGivenModuleWhileTheSessionShowsAnother) {
    // The order of the two calls matters: module 2 is filled first, then module 1, which leaves
    // the session showing module 1 while module 2 keeps its own row.
    fillModule(2, 1);
    // Renaming module 2's only row leaves "Stage 1" to module 1 alone, so that text can serve
    // below as the sign of the wrong module.
    analysis.notes.InterfaceDescription.at(2, 1) = QStringLiteral("Attenuator");
    fillModule(1, 2);
    ASSERT_EQ(session.CurrentModule, 1);
    ASSERT_TRUE(PrintInterfaceReport(analysis, session, settings, doc_, 2, 1));
    const QString text = lines().join(QLatin1Char('\n'));
    // Module 2's input is the output of slot 1, 2.5 in that slot's two-decimal format. Printing
    // module 1 by mistake would give "0.250 V" from slot 0.
    expectOnceInOrder(text, {"Module Number:  2", "Attenuator", "Signal In:  2.50 V",
                             "Number of Module Interfaces:  1"});
    EXPECT_FALSE(text.contains(QStringLiteral("Stage 1")));
    // The module remembered after printing is the one passed in. The session's current module is
    // still 1.
    EXPECT_EQ(LastInterfaceReportModule(), 2);
}

// ---------------------------------------------------------------- tolerance limits

class ToleranceLimitReportTest : public ReportWriterTest {
protected:
    void SetUp() override {
        // The base set-up runs first, so the values below are the last ones written before each
        // test.
        ReportWriterTest::SetUp();
        session.ParameterItem[ParameterSide::Subject].Manufacturer = QStringLiteral("Varno");
        session.ParameterItem[ParameterSide::Subject].ModelNumber = QStringLiteral("VC-72");
        analysis.records.SUParameter.ParameterName = QStringLiteral("DC Voltage");
        analysis.records.SUParameter.NominalUnits = QStringLiteral("V");
        analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
        // Offsets are kept in the nominal unit and multiplied by this factor for display: 0.0125 V
        // x 1000 gives 12.50 mV.
        analysis.records.SUParameter.ToleranceUnitFactor = 1000;
        analysis.records.SUParameter.UnitsDigits = 3;
        analysis.records.SUParameter.UpperToleranceOffset = 0.0125;
        analysis.records.SUParameter.LowerToleranceOffset = -0.0125;
        // The decimals of a limit are the display digits less the unit digits. Here 5 - 3 = 2,
        // which gives the format "#,##0.00".
        analysis.records.SULimitDisplayDigits = 5;
        // Slot 1 holds the upper limit's equation and slot 2 the lower one's. Each is printed as
        // text next to its limit.
        analysis.records.SUOrdaneLimitEquations[1] = QStringLiteral("0.001*x + 0.0025");
        analysis.records.SUOrdaneLimitEquations[2] = QStringLiteral("-(0.001*x + 0.0025)");
        analysis.records.SUOrdaneVariableCount = 2;
        // The first index is the column (name, description, value, units) and the second the
        // variable, both counted from 1. The C array below is laid out the other way round and
        // counts from 0, hence the shifted subscripts.
        analysis.records.SUOrdaneVariableColumns.redim(4, 2);
        const char* rows[2][4] = {{"x", "Reading", "10", "V"}, {"r", "Range", "20", "V"}};
        for (int v = 1; v <= 2; ++v)
            for (int c = 1; c <= 4; ++c)
                analysis.records.SUOrdaneVariableColumns.at(c, v) =
                    QString::fromUtf8(rows[v - 1][c - 1]);
        analysis.records.MeasurementArea = QStringLiteral("DC Voltage");
    }
};

TEST_F(ToleranceLimitReportTest, LoadFillsTheReportAndLeavesTheAnalysisAlone) {
    // A factor of 0 would turn each limit into 0, so the loader has to replace it for the report.
    analysis.records.SUParameter.ToleranceUnitFactor = 0;
    LoadToleranceTemplate(analysis, session, QStringLiteral("SU"));
    // The index follows the kind asked for: 0 for "SU", 1 for "MTE" in the next test.
    EXPECT_EQ(session.ActiveParameterIndex, 0);
    EXPECT_EQ(session.OrdaneReport.ParameterKind, QStringLiteral("SU"));
    EXPECT_EQ(session.OrdaneReport.Manufacturer, QStringLiteral("Varno"));
    EXPECT_EQ(session.OrdaneReport.UpperLimitEquation, QStringLiteral("0.001*x + 0.0025"));
    // Flags are stored as -1 for yes and 0 for no, so they must be compared with -1 and not with
    // 1.
    EXPECT_EQ(session.OrdaneReport.HasVariables, -1);
    EXPECT_EQ(session.OrdaneReport.ToleranceCategory, QStringLiteral("Two-Sided"));
    // A zero factor reads as 1 in the report only.
    EXPECT_DOUBLE_EQ(session.OrdaneReport.UpperLimit, 0.0125);
    EXPECT_EQ(analysis.records.SUParameter.ToleranceUnitFactor, 0.0);
    EXPECT_EQ(session.OrdaneReport.UpperLimitFormat, QStringLiteral("#,##0.00"));

    // Fewer display digits than unit digits give whole numbers.
    analysis.records.SULimitDisplayDigits = 2;
    // The format is worked out while loading, so a changed digit count shows only after another
    // load. Here 2 - 3 = -1, which is treated as no decimals.
    LoadToleranceTemplate(analysis, session, QStringLiteral("SU"));
    EXPECT_EQ(session.OrdaneReport.LowerLimitFormat, QStringLiteral("#,##0"));
}

TEST_F(ToleranceLimitReportTest, TheMeasuringParameterTakesTheSubjectsFactorAndDigits) {
    // With the subject's factor of 1000 this offset reads 2.0. The measuring parameter's own
    // factor of 1, set below, would leave it at 0.002.
    analysis.records.MTEParameter.UpperToleranceOffset = 0.002;
    analysis.records.MTEParameter.ToleranceUnitFactor = 1;
    analysis.records.MTEParameter.UnitsDigits = 0;
    // Only the display digits are the measuring parameter's own. Less the subject's 3 unit digits
    // they give 4 - 3 = 1 decimal, where its own 0 would have given four.
    analysis.records.MTELimitDisplayDigits = 4;
    LoadToleranceTemplate(analysis, session, QStringLiteral("MTE"));
    EXPECT_EQ(session.ActiveParameterIndex, 1);
    EXPECT_DOUBLE_EQ(session.OrdaneReport.UpperLimit, 2.0);
    EXPECT_EQ(session.OrdaneReport.UpperLimitFormat, QStringLiteral("#,##0.0"));
    // Only the subject's variables were filled by the set-up. They must not be reported for the
    // measuring parameter.
    EXPECT_EQ(session.OrdaneReport.HasVariables, 0);
}

TEST_F(ToleranceLimitReportTest, HeadingEquationsAndLimitsByCategory) {
    struct Case {
        const char* category;
        bool plural, upper, lower;
    };
    // Only "Two-Sided" has the plural heading and both limits. "Asymmetric" prints as
    // "SingleSidedLower" does: the singular heading and the lower limit alone.
    const Case cases[] = {{"Two-Sided", true, true, true},
                          {"SingleSidedUpper", false, true, false},
                          {"SingleSidedLower", false, false, true},
                          {"Asymmetric", false, false, true}};
    for (const Case& c : cases) {
        restart();
        LoadToleranceTemplate(analysis, session, QStringLiteral("SU"));
        // Loading sets the category itself, so the case's value has to be written afterwards. The
        // sheet prints from this session record and picks up the change.
        session.OrdaneReport.ToleranceCategory = QString::fromUtf8(c.category);
        ASSERT_TRUE(PrintToleranceLimitSheet(analysis, session, settings, doc_));
        const QString text = lines().join(QLatin1Char('\n'));
        EXPECT_EQ(text.contains(QStringLiteral("Tolerance Limit Equations:")), c.plural)
            << c.category;
        EXPECT_EQ(text.contains(QStringLiteral("Tolerance Limit Equation:\n")), !c.plural)
            << c.category;
        EXPECT_EQ(text.contains(QStringLiteral("Upper Limit Equation:  0.001*x + 0.0025")), c.upper)
            << c.category;
        EXPECT_EQ(text.contains(QStringLiteral("Lower Limit Equation:  -(0.001*x")), c.lower)
            << c.category;
        EXPECT_EQ(text.contains(QStringLiteral("Upper Tolerance Limit:  12.50 mV")), c.upper)
            << c.category;
        EXPECT_EQ(text.contains(QStringLiteral("Lower Tolerance Limit:  -12.50 mV")), c.lower)
            << c.category;
    }
    // This looks at the document of the last case only. The subject's wording in the title comes
    // from the settings.
    EXPECT_EQ(doc_.pageHeader(1), QStringLiteral("Uncertainty Analysis Report||") +
                                      settings.ReportNomenclature[9] +
                                      QStringLiteral(" Tolerance Limit Definition"));
}

TEST_F(ToleranceLimitReportTest, VariablesTableAndItsContinuation) {
    LoadToleranceTemplate(analysis, session, QStringLiteral("SU"));
    ASSERT_TRUE(PrintToleranceLimitSheet(analysis, session, settings, doc_));
    QString text = lines().join(QLatin1Char('\n'));
    expectOnceInOrder(
        text, {"Item Identification Data:", "Manufacturer:  Varno",
               "Parameter Identification Data:", "Measurement Units:", "Specification Algorithm:",
               "Specification Variables:", "Variable\tDescription\tValue\tUnits",
               "x\tReading\t10\tV", "r\tRange\t20\tV", "Parameter Tolerance Limits:"});

    // No variables: neither heading nor table.
    restart();
    // The column table still holds x and r, so the count alone must keep the heading and the table
    // away. The reload below carries the new count into the report.
    analysis.records.SUOrdaneVariableCount = 0;
    LoadToleranceTemplate(analysis, session, QStringLiteral("SU"));
    ASSERT_TRUE(PrintToleranceLimitSheet(analysis, session, settings, doc_));
    text = lines().join(QLatin1Char('\n'));
    EXPECT_FALSE(text.contains(QStringLiteral("Specification Variables")));
    EXPECT_FALSE(text.contains(QStringLiteral("Variable\tDescription")));

    // Over a page: the heading and header again, the first row there plain.
    restart();
    analysis.records.SUOrdaneVariableCount = 80;
    // The table is enlarged before it is filled, since the set-up made room for two variables
    // only.
    analysis.records.SUOrdaneVariableColumns.redim(4, 80);
    for (int v = 1; v <= 80; ++v) {
        analysis.records.SUOrdaneVariableColumns.at(1, v) = QStringLiteral("v%1").arg(v);
        analysis.records.SUOrdaneVariableColumns.at(2, v) = QStringLiteral("Variable %1").arg(v);
        analysis.records.SUOrdaneVariableColumns.at(3, v) = QString::number(v);
        analysis.records.SUOrdaneVariableColumns.at(4, v) = QStringLiteral("V");
    }
    LoadToleranceTemplate(analysis, session, QStringLiteral("SU"));
    ASSERT_TRUE(PrintToleranceLimitSheet(analysis, session, settings, doc_));
    doc_.EndDoc();
    ASSERT_GT(doc_.pageCount(), 1);
    const auto placed = doc_.placedTexts();
    // Each index keeps the first match on page 2, with -1 meaning not found yet. Placed texts are
    // listed in the order they were put down, so comparing indexes compares that order.
    int continuedOnPage2 = -1, headerRow = -1, firstRow = -1;
    for (qsizetype i = 0; i < placed.size(); ++i) {
        if (placed[i].page != 2)
            continue;
        if (placed[i].text == QLatin1String("Specification Variables (cont.):") &&
            continuedOnPage2 < 0)
            continuedOnPage2 = int(i);
        // The match is on the whole cell, so a description such as "Variable 40" is not mistaken
        // for the header.
        if (placed[i].text == QLatin1String("Variable") && headerRow < 0)
            headerRow = int(i);
        // Names start with a small v and the comparison heeds case, so "v40" matches while
        // "Variable 40" does not.
        if (placed[i].text.startsWith(QLatin1Char('v')) && firstRow < 0)
            firstRow = int(i);
    }
    // These three checks stop the test on failure because the indexes are used below. A missing
    // header or row stays at -1 and fails the comparison with the one before it.
    ASSERT_GE(continuedOnPage2, 0);
    ASSERT_GT(headerRow, continuedOnPage2);
    ASSERT_GT(firstRow, headerRow);
    EXPECT_TRUE(placed[headerRow].font.bold);
    // The header drawn again on the new page is bold. The row after it must return to the table's
    // own font, or the rest of the table would be bold as well.
    EXPECT_FALSE(placed[firstRow].font.bold);
    EXPECT_EQ(placed[firstRow].font, doc_.kindFont(5));
    QStringList names;
    // The tab after the number separates "Variable 1" from "Variable 10". All 80 rows must appear
    // once, in order, across the break.
    for (int v = 1; v <= 80; ++v)
        names << QStringLiteral("Variable %1\t").arg(v);
    expectOnceInOrder(doc_.plainText(), names);
}

TEST_F(ToleranceLimitReportTest, NotesOnlyWhenSwitchedOnAndNotBlank) {
    analysis.notes.OrdaneNotes[0] = QStringLiteral("Limits from the data sheet.");
    LoadToleranceTemplate(analysis, session, QStringLiteral("SU"));
    ASSERT_TRUE(PrintToleranceLimitSheet(analysis, session, settings, doc_));
    EXPECT_FALSE(lines().join('\n').contains(QStringLiteral("Limits from the data sheet.")));
    restart();
    // Only the switch changes between the two printings, and the report is not loaded again, so
    // the switch must be read when the sheet is printed.
    session.OrdaneIncludeNotes[0] = -1;
    ASSERT_TRUE(PrintToleranceLimitSheet(analysis, session, settings, doc_));
    expectOnceInOrder(lines().join('\n'),
                      {"Parameter Tolerance Limits:", settings.ReportNomenclature[5],
                       "Limits from the data sheet."});
    restart();
    // The switch is still on from the step above, so a text of blanks must be enough by itself to
    // leave out the notes heading.
    analysis.notes.OrdaneNotes[0] = QStringLiteral("  ");
    ASSERT_TRUE(PrintToleranceLimitSheet(analysis, session, settings, doc_));
    EXPECT_FALSE(lines().contains(settings.ReportNomenclature[5]));
}

// ---------------------------------------------------------------- reliability

class ReliabilityReportTest : public ReportWriterTest {
protected:
    // A complete set of texts from which each test alters only what it needs. The second qualifier
    // is left empty, and b and c are both "0" because the report treats the two differently.
    static ReliabilityReportData data() {
        ReliabilityReportData d;
        d.subject = true;
        d.manufacturer = QStringLiteral("Varno");
        d.modelNumber = QStringLiteral("VC-72");
        d.parameterName = QStringLiteral("DC Voltage");
        d.qualifier1 = QStringLiteral("10 V range");
        d.modelText = QStringLiteral("Exponential");
        d.formula = QStringLiteral("R(t) = exp(-a t)");
        d.interval = QStringLiteral("12");
        d.units = QStringLiteral("Months");
        d.plotTime = QStringLiteral("12");
        d.bop = QStringLiteral("99.00");
        d.aop = QStringLiteral("95.00");
        d.eop = QStringLiteral("90.00");
        d.a = QStringLiteral("0.00878");
        d.b = QStringLiteral("0");
        d.c = QStringLiteral("0");
        // A plain white 200 x 150 image is enough, since the tests look at the picture's place and
        // size and not at its content.
        QImage curve(200, 150, QImage::Format_RGB32);
        curve.fill(Qt::white);
        d.chart = curve;
        return d;
    }
};

TEST_F(ReliabilityReportTest, TitleWordsByTheUseDefaultSetting) {
    // Words unlike the built-in "Subject Parameter" make it visible which source the title was
    // taken from.
    settings.ReportNomenclature[9] = QStringLiteral("Unit Under Test");
    struct Case {
        const char* ini;
        const char* title;
    };
    // Only the value 1 selects the built-in words. A 0, a missing entry and a text such as "yes"
    // all leave the wording from the settings in force.
    const Case cases[] = {
        {"[Reports Nomenclature]\nUse Default=1\n", "Subject Parameter Reliability Model"},
        {"[Reports Nomenclature]\nUse Default=0\n", "Unit Under Test Reliability Model"},
        {"", "Unit Under Test Reliability Model"},
        {"[Reports Nomenclature]\nUse Default=yes\n", "Unit Under Test Reliability Model"}};
    for (const Case& c : cases) {
        // The ini text must be in place before the report is printed, because the title depends on
        // it.
        writeIni(QString::fromUtf8(c.ini));
        restart();
        ASSERT_TRUE(PrintReliabilityReport(analysis, session, settings, doc_, data()));
        doc_.EndDoc();
        EXPECT_EQ(doc_.pageHeader(1),
                  QStringLiteral("Uncertainty Analysis Report||") + QString::fromUtf8(c.title))
            << c.ini;
    }
}

TEST_F(ReliabilityReportTest, DataLinesUnitsAndCoefficients) {
    ASSERT_TRUE(PrintReliabilityReport(analysis, session, settings, doc_, data()));
    const QStringList text = lines();
    // Labels and values may be separated by tabs. Removing them joins the two, which is why the
    // expected texts read "Manufacturer:Varno" and "Beginning of Period99.00".
    const QString joined = text.join('\n').remove('\t');
    expectOnceInOrder(joined, {"Item Data:", "Manufacturer:Varno", "Parameter Name:DC Voltage",
                               "Qualifier 1:10 V range", "Model Data:",
                               "Reliability Model:Exponential", "Cal/Test Interval (t):12 Months",
                               "In-Tolerance Probabilities", "Beginning of Period99.00",
                               "Reliability Model Coefficients", "a = 0.00878", "b = 0"});
    // A third coefficient of 0 is left out, although b is printed with the same value.
    EXPECT_FALSE(joined.contains(QStringLiteral("c = ")));
    EXPECT_FALSE(joined.contains(QStringLiteral("Qualifier 2")));
    // No report title: no date line either.
    EXPECT_FALSE(joined.contains(QString::number(QDate::currentDate().year())));
}

TEST_F(ReliabilityReportTest, ASingleUnitForAReadOutTimeOfOne) {
    const std::pair<const char*, const char*> units[] = {
        {"Days", "Day "}, {"Weeks", "Week"}, {"Months", "Month"}, {"Years", "Year"}};
    for (const auto& [plural, single] : units) {
        restart();
        ReliabilityReportData d = data();
        d.units = QString::fromUtf8(plural);
        // The read-out time is 1 while the interval stays 12, so the interval line reads "12
        // Month". The unit follows the read-out time and not the number it stands beside.
        d.plotTime = QStringLiteral("1");
        ASSERT_TRUE(PrintReliabilityReport(analysis, session, settings, doc_, d));
        doc_.EndDoc();
        // The comparison sits inside a condition, so without this flag a report with no interval
        // line at all would pass.
        bool found = false;
        for (const auto& t : doc_.placedTexts())
            if (t.text.startsWith(QStringLiteral("12 "))) {
                // Both sides are trimmed because the singular of "Days" is listed with a blank at
                // its end.
                EXPECT_EQ(t.text.trimmed(),
                          QStringLiteral("12 ") + QString::fromUtf8(single).trimmed());
                found = true;
            }
        EXPECT_TRUE(found) << plural;
    }
}

TEST_F(ReliabilityReportTest, EmptyItemTextsQualifiersAndCoefficientC) {
    ReliabilityReportData d = data();
    // The block heading disappears only when nothing would stand under it, so the qualifiers are
    // cleared along with the item texts.
    d.manufacturer = d.modelNumber = d.parameterName = d.qualifier1 = d.qualifier2 = QString();
    d.c = QStringLiteral("0.5");
    ASSERT_TRUE(PrintReliabilityReport(analysis, session, settings, doc_, d));
    QString text = lines().join('\n').remove('\t');
    EXPECT_FALSE(text.contains(QStringLiteral("Item Data:")));
    EXPECT_TRUE(text.contains(QStringLiteral("c = 0.5")));

    restart();
    d = data();
    // Manufacturer and model are still set, so the block prints. The qualifier belongs to the
    // parameter and is left out when the parameter has no name, even though it has a text.
    d.parameterName = QString();
    d.qualifier1 = QStringLiteral("set");
    ASSERT_TRUE(PrintReliabilityReport(analysis, session, settings, doc_, d));
    text = lines().join('\n');
    EXPECT_TRUE(text.contains(QStringLiteral("Item Data:")));
    EXPECT_FALSE(text.contains(QStringLiteral("Qualifier 1")));
}

TEST_F(ReliabilityReportTest, TheCurveStandsAtTheRightFromTheIntervalLine) {
    analysis.report.ReportTitle = QStringLiteral("Reference Divider");
    // The title needs both its text and this flag, stored as -1 for yes. The date line checked at
    // the end comes with it.
    analysis.report.ShowReportTitle = -1;
    ASSERT_TRUE(PrintReliabilityReport(analysis, session, settings, doc_, data()));
    doc_.EndDoc();
    const auto pictures = doc_.placedPictures();
    ASSERT_EQ(pictures.size(), 1);
    const QRectF r = pictures[0].rect;
    // The picture is placed at this size and not in the image's own proportions: 4306 / 3298 is
    // about 1.31, while 200 / 150 is 1.33.
    EXPECT_DOUBLE_EQ(r.width(), 4306);
    EXPECT_DOUBLE_EQ(r.height(), 3298);
    // The right edge is measured from the page, 720 units inside the right margin, so it moves
    // with the page width and the margin.
    EXPECT_DOUBLE_EQ(r.right(), doc_.PageWidth() - doc_.MarginRight() - 720);
    double intervalTop = -1;
    for (const auto& t : doc_.placedTexts())
        if (t.text == QLatin1String("Cal/Test Interval (t):"))
            intervalTop = t.rect.top();
    ASSERT_GE(intervalTop, 0);
    // The picture starts slightly above the interval line, by less than 300 units. The line's own
    // position is looked up, so added lines above it do not upset the test.
    EXPECT_LT(r.top(), intervalTop);
    EXPECT_GT(r.top(), intervalTop - 300);
    // With a report title the date line is there.
    EXPECT_TRUE(doc_.plainText().contains(QString::number(QDate::currentDate().year())));
    pdfText(QStringLiteral("reliability_report"));
}

TEST_F(ReliabilityReportTest, AReadOutTimeThatIsNoNumberStopsTheReportWithAMessage) {
    ReliabilityReportData d = data();
    d.plotTime = QStringLiteral("soon");
    EXPECT_FALSE(PrintReliabilityReport(analysis, session, settings, doc_, d));
    // This check stops the test before back() is called on an empty list. The message must quote
    // the text that could not be read as a number.
    ASSERT_FALSE(ui_->messageTexts().empty());
    EXPECT_TRUE(ui_->messageTexts().back().contains(QStringLiteral("soon")));
}

}  // namespace
