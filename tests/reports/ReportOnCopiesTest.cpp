#include <gtest/gtest.h>

#include "platform/ui/PrintPreview.h"
#include "reports/PrintPreviewWindow.h"
#include "support/GroupsUnderTest.h"
#include "support/StateComparison.h"
#include "support/TestEnvironment.h"

namespace {

class ReportOnCopiesTest : public ShellTest, protected GroupsUnderTest {};

// What a worksheet's report section computes while it is written stays out
// of the open analysis and session; only what the report leaves for its
// readers (the report table and the report's name) comes back.
TEST_F(ReportOnCopiesTest, ASectionWrittenOnCopiesLeavesTheOpenAnalysisAsItWas) {
    analysis.mainTable.rows[10].ErrorSourceStdUncertainty = 0.7;
    session.RootCommentsContinued = 0;
    const auto before = std::make_unique<ProcessState>(ProcessState{analysis, session, settings});
    ReportDocument doc;
    const bool written = BuildReportDocument(
        analysis, session, settings, doc, [](Analysis& a, Session& s, ReportDocument& d) {
            a.mainTable.rows[10].ErrorSourceStdUncertainty = 0.9;
            s.RootCommentsContinued = -1;
            s.CurrentReportName = QStringLiteral("Stress");
            s.ReportTableLastRow = 3;
            d.Text(QStringLiteral("Stress Response Uncertainty"));
            return true;
        });
    EXPECT_TRUE(written);
    EXPECT_TRUE(doc.plainText().contains("Stress Response Uncertainty"));
    EXPECT_EQ(differingAnalysisValues(*before, analysis), QStringList());
    QStringList changed = differingSessionValues(*before, session);
    changed.sort();
    EXPECT_EQ(changed, QStringList({"CurrentReportName", "ReportTableLastRow"}));
}

// The preview of a worksheet's section shows the section chosen and leaves
// the analyst's report choices as they are, during the preview and after.
TEST_F(ReportOnCopiesTest, APreviewLeavesTheReportChoicesAsTheyAre) {
    session.ReportSectionSelected[10] = false;
    session.WorksheetOpenForReport[10] = 2;
    const auto before = std::make_unique<Session>(session);
    ReportDocument doc;
    BuildReportDocument(session, settings, doc, [](ReportDocument& d) {
        d.Text(QStringLiteral("x"));
        return true;
    });
    bool shown = false;
    setPreviewHandler([&](const ReportDocument&) {
        shown = true;
        EXPECT_FALSE(session.ReportSectionSelected[10]);
    });
    PreviewWorksheetReport(analysis, session, settings, doc, nullptr, QStringLiteral("Stress"), 10);
    setPreviewHandler({});
    EXPECT_TRUE(shown);
    EXPECT_EQ(differingSessionValues(*before, session), QStringList());
}

}  // namespace
