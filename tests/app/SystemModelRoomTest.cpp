// The room both System Model views give the parameter grid inside the main
// window on a 1280 x 800 screen: the program started as a user starts it,
// the length of an end gauge (the GUM's H.1, six parameter rows) entered,
// and each view shown in its tab. The test executable runs on a 1280 x 800
// offscreen screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>

#include "app/ToolbarForm.h"
#include "platform/ui/SpreadGrid.h"
#include "support/Screenshots.h"
#include "support/StartedProgram.h"
#include "core/ModuleTables.h"
#include "ui/MainScreenPage.h"

namespace {

class SystemModelRoomTest : public StartedProgramTest {
protected:
    // l = ls + d - ls (da theta + als dt), in mm; d is the comparator's
    // difference, the other rows as in the GUM's example.
    void endGaugeLength() {
        struct Row {
            const char* name;
            const char* description;
            double nominal, u;
        } const rows[] = {{"ls", "Length of the standard", 50.000623, 25e-6},
                          {"d", "Difference measured", 0.000215, 9.7e-6},
                          {"da", "Expansion difference", 0.0, 0.58e-6},
                          {"theta", "Temperature deviation", -0.1, 0.41},
                          {"als", "Expansion of the standard", 11.5e-6, 1.2e-6},
                          {"dt", "Temperature difference", 0.0, 0.029}};
        analysis.system.ModuleCount = 1;
        analysis.system.SystemModuleTable.ModuleName[1] = QStringLiteral("End gauge length");
        analysis.system[1].ModuleEquationRtf =
            QStringLiteral("l = ls + d - ls * (da * theta + als * dt)");
        analysis.system[1].ModuleOutputUnits = QStringLiteral("mm");
        analysis.system[1].ModuleUncertaintyUnits = QStringLiteral("mm");
        int r = 0;
        for (const Row& row : rows) {
            ++r;
            analysis.system[1].row(r).ModuleParameterName = QString::fromLatin1(row.name);
            analysis.system[1].row(r).ModuleParameterLabel = QString::fromLatin1(row.name);
            analysis.notes.ModuleParameterDescription.at(1, r) =
                QString::fromLatin1(row.description);
            analysis.system[1].row(r).ModuleParameterNominal = row.nominal;
            analysis.system[1].row(r).ModuleParameterStdUncertainty = row.u;
            analysis.system[1].row(r).ModuleParameterStdUncertaintyFormat =
                QStringLiteral("0.0000000");
            analysis.system[1].row(r).ModuleParameterCoefficient = 1.0;
            analysis.system[1].row(r).ModuleParameterCoefficientFormat =
                QStringLiteral("#,##0.000");
        }
        analysis.system[1].ModuleRowCount = qint16(r);
        analysis.system[1].row(kModuleInputRow).ModuleParameterName = QStringLiteral("x");
    }

    // The parameter rows the grid shows whole, from its first row on.
    static int wholeRows(const SpreadGrid* g) {
        int n = 0;
        for (int r = 0; r < g->rowCount(); ++r) {
            const int top = g->rowViewportPosition(r);
            if (top < 0 || top + g->rowHeight(r) > g->viewport()->height())
                break;
            ++n;
        }
        return n;
    }
};

TEST_F(SystemModelRoomTest, BothViewsShowEightParameterRowsAndFitTheScreen) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1280, 800));
    ToolbarForm* form = start();
    ASSERT_NE(form, nullptr);
    endGaugeLength();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        int tab;
        const char* picture;
    } views[] = {{5, "system-model-room-grid.png"}, {6, "system-model-room-diagram.png"}};
    for (const auto& v : views) {
        SCOPED_TRACE(v.picture);
        form->selectTab(v.tab);
        QCoreApplication::processEvents();
        QWidget* page = form->host->currentPage();
        ASSERT_NE(page, nullptr);
        // The diagram view shows its grid on the "Parameters" page.
        if (auto* views = page->findChild<QTabWidget*>(QStringLiteral("tab_Views")))
            views->setCurrentIndex(2);
        QCoreApplication::processEvents();
        auto* grid = page->findChild<SpreadGrid*>(QStringLiteral("ss_data"));
        ASSERT_NE(grid, nullptr);
        ASSERT_TRUE(grid->isVisible());
        EXPECT_EQ(grid->cellText(6, v.tab == 5 ? 2 : 1), "dt");
        EXPECT_GE(wholeRows(grid), 8);
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
        // The window still on the screen, nothing of the page cut off.
        EXPECT_TRUE(screen.contains(form->frameGeometry()))
            << form->frameGeometry().height() << " page " << page->height() << " min "
            << page->minimumSizeHint().height();
        const QImage shot = page->grab().toImage();
        expectShowsWindow(*page, shot);
        saveScreenshot(form->grab().toImage(), QString::fromLatin1(v.picture));
    }
}

}  // namespace
