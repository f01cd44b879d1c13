// The system report with the diagram that the diagram editor gives: the one
// in the diagram file while another screen is in front.
#include <gtest/gtest.h>

#include "model/Screens.h"
#include "platform/ui/DiagramScene.h"
#include "reports/ReportWriterFixture.h"
#include "reports/SystemReport.h"
#include "support/Screenshots.h"
#include "system/ui/SystemModelGUI.h"

namespace {

using SystemReportDiagramTest = ReportWriterTest;

// The main screen is in front and the drawing lives in a local scene that no screen shows, so the
// picture has to come from the file saved here.
TEST_F(SystemReportDiagramTest, TheEditorsProviderDrawsTheDiagramOfTheFile) {
    analysis.system.SystemName = QStringLiteral("Bridge");
    analysis.system.ModuleCount = 1;
    analysis.system.SystemModuleTable.ModuleName[1] = QStringLiteral("Amplifier");
    session.ReportSectionSelected[22] = true;
    session.CurrentScreen = Screen::MainScreen;
    session.SystemDiagramTempPath = scratch(QStringLiteral("drawn.mdr"));
    DiagramScene drawn(15, 15);
    drawn.setPageSize(QSize(9420, 5340));
    drawn.addObject(DiagramKind::Rectangle, 500, 500, 3500, 2500);
    drawn.addObject(DiagramKind::Ellipse, 5000, 1000, 8000, 4000);
    QString message;
    ASSERT_TRUE(drawn.save(session.SystemDiagramTempPath, message)) << message.toStdString();

    // The provider and the screens are program-wide state. Both are replaced again before the
    // result is asserted, because a failing ASSERT leaves the test at once and the lines after it
    // would not run; the result waits in printed until then.
    registerSystemModelGUIScreen(session);
    const bool printed = PrintSystemReport(analysis, session, settings, doc_);
    registerMainScreen(7, {});
    setSystemDiagramProvider({});
    ASSERT_TRUE(printed);
    EXPECT_TRUE(lines().contains(QStringLiteral("System Diagram:")));
    const auto pictures = doc_.placedPictures();
    ASSERT_EQ(pictures.size(), 1);
    // The page of 9420 by 5340 twips, scaled to the room between the margins.
    const double available = doc_.PageWidth() - doc_.MarginLeft() - doc_.MarginRight();
    // The smaller width holds: a drawing narrower than the room keeps its 9420 twips, a wider one
    // shrinks to fit. The ratio of height to width, about 0.567, stays the same in both cases.
    EXPECT_NEAR(pictures[0].rect.width(), std::min(available, 9420.0), 0.5);
    EXPECT_NEAR(pictures[0].rect.height() / pictures[0].rect.width(), 5340.0 / 9420.0, 1e-3);
    const QImage page = doc_.pageImage(0, 96);
    saveScreenshot(page, QStringLiteral("system_report_drawn_diagram.png"));
    // The page image has 96 dots to the inch and a twip is 1/1440 inch, so 1440 twips become 96
    // pixels.
    const double px = 96.0 / 1440;
    const QRectF r = pictures[0].rect;
    EXPECT_TRUE(showsSomething(page, QRect(int(r.left() * px), int(r.top() * px),
                                           int(r.width() * px), int(r.height() * px))));
}

}  // namespace
