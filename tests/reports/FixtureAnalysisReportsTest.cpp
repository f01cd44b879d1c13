// Every report of this family printed from a hand-written analysis file.
#include "document/AnalysisReader.h"
#include "reports/EnvironmentReport.h"
#include "reports/EquipmentListReport.h"
#include "reports/ModuleReport.h"
#include "reports/MultivariateReport.h"
#include "reports/OperatorBiasReport.h"
#include "reports/ReportWriterFixture.h"
#include "reports/StressResponseReport.h"
#include "reports/SystemReport.h"
#include "support/Fixtures.h"

namespace {

// Loads one hand-written analysis into the shared analysis, session and settings, then prints
// seven reports from it one after another into doc_ and looks for headings and row labels in the
// PDF text of each. The reports run on the same loaded state, so whatever one print leaves behind
// in it is what the next one starts from. A print that fails ends the test at its ASSERT_TRUE, and
// the reports after it are not tried.
class FixtureAnalysisReportsTest : public ReportWriterTest {
protected:
    void SetUp() override {
        ReportWriterTest::SetUp();
        // A fatal failure here keeps the test body from running, so no report is printed from a
        // partly read file.
        ASSERT_TRUE(
            ReadAnalysisFile(analysis, session, settings, fixturePath("/analysis_rich.vlm")));
    }
};

TEST_F(FixtureAnalysisReportsTest, EachReportPrintsItsRowsOnceAndInOrder) {
    // The view is built from the tables in the same call, so the check covers that conversion as
    // well as the print.
    ASSERT_TRUE(PrintOperatorReport(analysis, session, settings, doc_,
                                    OperatorReportViewFromTables(analysis, session, settings)));
    expectOnceInOrder(pdfText(QStringLiteral("fixture_operator")),
                      {"Subject Parameter Data:", "Measuring Parameter Data:", "Bias Source",
                       "Analysis Summary:", "Correlation ="});

    restart();
    ASSERT_TRUE(PrintStressReport(analysis, session, settings, doc_,
                                  StressReportViewFromTables(analysis), 1));
    expectOnceInOrder(pdfText(QStringLiteral("fixture_stress")),
                      {"Event Description", "Shock", "Vibration, 5 g",
                       "Analysis Summary:", "Stress Response Uncertainty:"});

    restart();
    ASSERT_TRUE(PrintEnvironmentReport(analysis, session, settings, doc_));
    expectOnceInOrder(pdfText(QStringLiteral("fixture_environment")),
                      {"Interaction", "Temperature",
                       "Analysis Summary:", "Estimated Uncertainty due to Environment:"});

    restart();
    ASSERT_TRUE(PrintMeasuringSystemReport(analysis, session, settings, doc_,
                                           EquipmentListRows(analysis), 1));
    // The document was restarted just before, so page 1 belongs to this report. The header joins
    // the report title and the section title with "||".
    EXPECT_EQ(doc_.pageHeader(1),
              QStringLiteral("Uncertainty Analysis Report||Measuring System Components"));
    expectOnceInOrder(
        pdfText(QStringLiteral("fixture_equipment")),
        {"Equipment Used Listing:", "Measured Quantity", "f1", "f2", "f4", "f5", "f6", "f7"});

    restart(1);
    ASSERT_TRUE(PrintUserWorksheetReport(analysis, session, settings, doc_, std::nullopt, 1));
    expectOnceInOrder(pdfText(QStringLiteral("fixture_multivariate")),
                      {"Root Variables Analysis Results:", "Variable Name",
                       "Analysis Summary:", "Computed Parameter Value:"});

    restart();
    ASSERT_TRUE(PrintSystemReport(analysis, session, settings, doc_));
    expectOnceInOrder(pdfText(QStringLiteral("fixture_system")),
                      {"System Name: Bridge, 4-wire", "Amplifier", "Divider",
                       "System Analysis Summary:", "Tolerance Limits:"});

    // The session's current module is set before the print and agrees with the heading "Module 1:
    // Amplifier" expected below.
    session.CurrentModule = 1;
    restart();
    ASSERT_TRUE(PrintModuleReport(analysis, session, settings, doc_, 1, 1));
    expectOnceInOrder(
        pdfText(QStringLiteral("fixture_module")),
        {"Module 1: Amplifier", "Analysis Results:", "Module Analysis Summary:", "Module Output:"});
}

}  // namespace
