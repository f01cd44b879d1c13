// The main screen's ways into the report options and what it does with
// their answer.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>

#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "reports/ReportOptions.h"
#include "screens/main/MainScreenFixture.h"
#include "support/WidgetDriving.h"

namespace {

class MainScreenReportOptionsTest : public MainScreenFixture {};

TEST_F(MainScreenReportOptionsTest, EveryWayInOpensTheDialogAndOkMarksTheStep) {
    ResetAnalysis(analysis, session, settings);
    Velmoran& w = openScreen();
    w.show();
    struct Way {
        const char* what;
        std::function<void()> run;
    };
    const Way ways[] = {
        {"procedure step", [&] { w.pnl_Step_Click(6); }},
        {"setup list", [&] { named<QListWidget>(w, "List_Screen_Setup")->setCurrentRow(1); }},
        {"File menu", [&] { trigger(w, "mnu_Print", 3); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        // Emptied on each pass, so that the -1 expected below comes from this way in and not from
        // the one before.
        session.ReportOptionsVisited.clear();
        // The list signals a change of row only when the row differs; without going back to -1,
        // choosing row 1 could pass unnoticed.
        named<QListWidget>(w, "List_Screen_Setup")->setCurrentRow(-1);
        // Starts from another screen, so that seen proves the current screen was set before the
        // dialog opened.
        session.CurrentScreen = Screen::SUParameterTemplate;
        QString seen;
        // Registered before way.run(), because a modal dialog holds up the caller until it is
        // closed.
        whenModalOpens<PrintOpt>([&](PrintOpt* d) {
            seen = session.CurrentScreen;
            d->ReportTitleBox->setText(QStringLiteral("Voltage"));
            d->mnu_Exit_Click(0);
        });
        way.run();
        EXPECT_EQ(seen, Screen::MainScreen);
        EXPECT_EQ(session.ReportOptionsVisited.value(1), -1);
        EXPECT_EQ(session.MainStepDone.value(6), -1);  // the marks were refreshed
    }
}

}  // namespace
