// The template's Report Elements opens the report options for its own
// parameter, which OK marks as visited without pressing anything.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "model/Screens.h"
#include "model/State.h"
#include "reports/ReportOptions.h"
#include "screens/template/ParameterTemplateFixture.h"
#include "support/WidgetDriving.h"

namespace {

TEST_F(ParameterTemplateTest, ReportElementsOpenTheReportOptionsForTheTemplate) {
    for (const int number : {4, 5}) {
        SCOPED_TRACE(number);
        ParameterTemplate& w = open(number);
        session.ReportOptionsVisited.clear();
        QString seen;
        whenModalOpens<PrintOpt>([&](PrintOpt* d) {
            seen = session.CurrentScreen;
            d->SubmitterBox->setText(QStringLiteral("Ann Smith"));
            d->mnu_Exit_Click(0);
        });
        w.mnu_ReportOptions_Click(0);
        EXPECT_EQ(seen, number == 4 ? Screen::SUParameterTemplate : Screen::MTEParameterTemplate);
        EXPECT_EQ(session.ReportOptionsVisited.value(number == 4 ? 2 : 3), -1);
        EXPECT_EQ(session.ReportOptionsVisited.value(1), 0);
    }
}

}  // namespace
