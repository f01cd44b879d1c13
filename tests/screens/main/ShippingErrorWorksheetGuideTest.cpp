// The shipping worksheet's guide closed from the main screen that opened it.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTextBrowser>
#include <QToolBar>

#include "model/Screens.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ParetoPlot.h"
#include "screens/main/MainScreenFixture.h"
#include "support/OwnedGroups.h"
#include "support/PdfTools.h"
#include "support/Screenshots.h"
#include "support/UserInput.h"
#include "support/WidgetDriving.h"
#include "tools/AnalysisGuideTopic.h"
#include "tools/NotesEditor.h"
#include "ui/HelpWindow.h"
#include "ui/ProcedureStepColumn.h"
#include "worksheets/stress/ShippingErrorWorksheet.h"
#include "worksheets/stress/ShippingTyping.h"

namespace {

// Opens the shipping worksheet from the main table, types an unfinished event and asks it twice to
// close on behalf of its guide. The first request is answered with Cancel and leaves the worksheet
// open, the second with No and closes it without the event. In between, the test reads whether the
// main grid beneath still accepts repaints.
class StressGuideCloseTest : public MainScreenFixture {
protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        ResetAnalysis(analysis, session, settings);
    }
};

TEST_F(StressGuideCloseTest, TheGuideClosesThroughCancelAndTheMainGridPaintsAgain) {
    Velmoran& v = openScreen();
    analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
    // The flags for closing and for painting after the guide start as false, so the test fails if
    // the worksheet never opens.
    bool kept = true, closed = false, paintingWhileOpen = true, paintingAfterGuide = false;
    whenModalOpens<ShippingErrorWorksheet>([&](ShippingErrorWorksheet* w) {
        paintingWhileOpen = v.table().grid()->updatesEnabled();
        // Closing has something to ask about only once the worksheet has been edited.
        type(*w, 1, 1, QStringLiteral("Shipping"));
        type(*w, 1, 4, QStringLiteral("0.5"));
        ui_->answers.push_back(MsgAnswer::Cancel);
        kept = !w->closeForGuide();
        // Read while the worksheet is still open, straight after the refused close.
        paintingAfterGuide = v.table().grid()->updatesEnabled();
        ui_->answers.push_back(MsgAnswer::No);
        closed = w->closeForGuide();
    });
    v.table().SS_ButtonClicked(1, 11);
    EXPECT_TRUE(paintingWhileOpen);  // a grid held still would stay unpainted under it
    EXPECT_TRUE(kept);
    EXPECT_TRUE(paintingAfterGuide);
    EXPECT_TRUE(closed);
    // The typed event was dropped by the No, and the row got no uncertainty from it.
    EXPECT_EQ(analysis.stress.StressEventCount, 0);
    EXPECT_EQ(analysis.mainTable.rows[10].ErrorSourceStdUncertainty, 0.0);
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
}

}  // namespace
