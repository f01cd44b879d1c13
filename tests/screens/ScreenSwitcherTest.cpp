// The screen switcher: every tab's screen through ShowMainScreen, and the
// analysis summary that the main screen leaves behind.
#include "screens/ScreenSwitcher.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidgetItem>
#include <memory>

#include "document/AnalysisDocument.h"
#include "document/AnalysisReader.h"
#include "document/MainTableComputations.h"
#include "model/ModuleCorrelationTables.h"
#include "model/Screens.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/main/MainScreen.h"
#include "screens/template/ParameterTemplate.h"
#include "screens/template/TemplateCommit.h"
#include "support/GroupsUnderTest.h"
#include "support/PlainScreens.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "system/ui/SystemModelForm.h"
#include "system/ui/SystemModelGUI.h"
#include "tools/AnalysisDescription.h"
#include "tools/guide/AnalysisGuideScreen.h"
#include "ui/MainScreenPage.h"
#include "ui/SharedResources.h"
#include "worksheets/resolution/ResolutionErrorWorksheet.h"

namespace {

class ScreenSwitcherTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
        ResetAnalysis(analysis, session, settings);
        settings.DisplayBackColor = 0xFFFFFF;
        registerMainScreenVelmoran({});
        registerParameterTemplate();
        registerSystemModelScreen();
        registerSystemModelGUIScreen(session);
        host_ = std::make_unique<ScreenHost>(servicesOver(groups_));
        host_->resize(1200, 760);
    }
    void TearDown() override {
        host_.reset();
        settleDeletes();
        for (int n = 1; n <= 7; ++n)
            registerMainScreen(n, {});
        SharedResources::unload();
        ShellTest::TearDown();
    }
    static void settleDeletes() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<ScreenHost> host_;
    PlainScreens others_;  // the screens the test does not build
};

TEST_F(ScreenSwitcherTest, EveryTabReachesItsScreen) {
    // From the main screen to each screen and back.
    registerAnalysisGuideScreen();
    registerAnalysisDescriptionScreen();
    ASSERT_TRUE(ShowMainScreen(groups_, 3));
    ASSERT_NE(qobject_cast<Velmoran*>(host_->currentPage()), nullptr);
    for (const MainScreenInfo& s : mainScreens()) {
        SCOPED_TRACE(s.number);
        if (s.number == 3)
            continue;
        ASSERT_TRUE(ShowMainScreen(groups_, s.number));
        settleDeletes();
        MainScreenPage* page = host_->currentPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->objectName(), s.windowName);
        EXPECT_EQ(session.CurrentScreen, s.screenName);
        EXPECT_EQ(session.PreviousScreen, Screen::MainScreen);
        if (s.number == 4 || s.number == 5) {
            auto* t = qobject_cast<ParameterTemplate*>(page);
            EXPECT_NE(t, nullptr);
            if (t) {
                EXPECT_EQ(t->ShownSide,
                          s.number == 4 ? ParameterSide::Subject : ParameterSide::Measuring);
            }
        } else if (s.number == 6) {
            EXPECT_NE(qobject_cast<SystemModelForm*>(page), nullptr);
        } else if (s.number == 7) {
            EXPECT_NE(qobject_cast<SystemModelGUI*>(page), nullptr);
        } else if (s.number == 1) {
            EXPECT_NE(qobject_cast<AnalysisGuideScreen*>(page), nullptr);
        } else {
            EXPECT_NE(qobject_cast<form_Description*>(page), nullptr);
        }
        ASSERT_TRUE(ShowMainScreen(groups_, 3));
        settleDeletes();
        EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
        EXPECT_EQ(session.PreviousScreen, Screen::MainScreen);
        EXPECT_NE(qobject_cast<Velmoran*>(host_->currentPage()), nullptr);
    }
    // The screen in front is not built again; an index outside 1 to 7 does nothing.
    MainScreenPage* front = host_->currentPage();
    for (int n : {3, 0, 8}) {
        ShowMainScreen(groups_, n);
        EXPECT_EQ(host_->currentPage(), front);
        EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
    }
    // A screen without a window is refused before anything is left.
    registerMainScreen(2, {});
    EXPECT_FALSE(ShowMainScreen(groups_, 2));
    EXPECT_EQ(host_->currentPage(), front);
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
}

TEST_F(ScreenSwitcherTest, TheMainScreenLeavesItsSummary) {
    session.ParameterItem[ParameterSide::Subject].Manufacturer = QStringLiteral("Fluke");
    session.ParameterItem[ParameterSide::Subject].ModelNumber = QStringLiteral("8508A");
    session.ParameterItem[ParameterSide::Subject].Option = QStringLiteral("02");
    analysis.records.SUParameter.ParameterName = QStringLiteral("DC Voltage");
    analysis.records.SUParameter.NominalValue = 10;
    analysis.records.SUParameter.NominalValueFormat = QStringLiteral("#,##0.000");
    analysis.records.SUParameter.NominalUnits = QStringLiteral("V");
    analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
    analysis.records.MeasurementArea = QStringLiteral("DC Voltage");
    analysis.mainTable.rows[6].ErrorSourceStdUncertainty = 0.25;
    analysis.mainTable.rows[6].IncludeInTotal = true;
    ASSERT_TRUE(ShowMainScreen(groups_, 3));
    auto* w = qobject_cast<Velmoran*>(host_->currentPage());
    ASSERT_NE(w, nullptr);
    const QString model = w->findChild<QLabel*>(QStringLiteral("pnl_Model"))->text();
    const QString total[] = {w->table().grid()->cellText(13, 2), w->table().grid()->cellText(13, 3), w->table().grid()->cellText(13, 4),
                             w->table().grid()->cellText(13, 5), w->table().grid()->cellText(13, 6)};
    ASSERT_FALSE(total[1].isEmpty());

    ASSERT_TRUE(ShowMainScreen(groups_, 2));
    const AnalysisSummaryRecord& s = session.AnalysisSummary;
    EXPECT_TRUE(s.Manufacturer.startsWith(QStringLiteral("Fluke")));
    EXPECT_EQ(s.Model, model + QStringLiteral(" Opt 02"));
    EXPECT_TRUE(s.ParameterName.startsWith(QStringLiteral("DC Voltage")));
    EXPECT_EQ(s.MeasurementArea, QStringLiteral("DC Voltage"));
    EXPECT_EQ(s.NominalValue, QStringLiteral("10.000"));
    EXPECT_EQ(s.NominalUnits, QStringLiteral("V"));
    EXPECT_EQ(s.OffsetUnits, QStringLiteral("mV"));
    EXPECT_EQ(s.UncertaintyType, total[0]);
    EXPECT_EQ(s.StdUncertainty, total[1]);
    EXPECT_EQ(s.ConfidenceLevel, total[2]);
    EXPECT_EQ(s.ErrorLimits, total[3]);
    EXPECT_EQ(s.DegreesOfFreedom, total[4]);

    // Asking for the main screen while it is in front captures it again;
    // from any other screen nothing is captured.
    ASSERT_TRUE(ShowMainScreen(groups_, 3));
    w = qobject_cast<Velmoran*>(host_->currentPage());
    ASSERT_NE(w, nullptr);
    w->findChild<QLabel*>(QStringLiteral("ComputedMeanBox"))->setText(QStringLiteral("10.001"));
    ShowMainScreen(groups_, 3);
    EXPECT_EQ(session.AnalysisSummary.MeanValue, QStringLiteral("10.001"));
    ASSERT_TRUE(ShowMainScreen(groups_, 2));
    session.AnalysisSummary = {};
    ASSERT_TRUE(ShowMainScreen(groups_, 1));
    EXPECT_EQ(session.AnalysisSummary, AnalysisSummaryRecord{});
}

TEST_F(ScreenSwitcherTest, LeavingTheSystemModelRecomputesItsModuleForTheNextScreen) {
    analysis.system.ModuleCount = 2;
    analysis.system.ModulePairSampleMax = 30;
    CopyCorrelationArrays(analysis);
    for (int r = 1; r <= 2; ++r) {
        analysis.system[2].row(r).ModuleParameterName =
            analysis.system[2].row(r).ModuleParameterLabel = QStringLiteral("p%1").arg(r);
        analysis.system[2].row(r).ModuleParameterCoefficient = 1.0;
        analysis.system[2].row(r).ModuleParameterNominal = r;
        analysis.system[2].row(r).ModuleParameterStdUncertainty = 0.3;
    }
    analysis.system[2].ModuleRowCount = 2;
    analysis.system[2].ModuleEquationRtf = QStringLiteral("Y = p1 + p2");
    analysis.records.MeasurementArea = QStringLiteral("DC Voltage");
    ASSERT_TRUE(ShowMainScreen(groups_, 6));
    auto* form = qobject_cast<SystemModelForm*>(host_->currentPage());
    ASSERT_NE(form, nullptr);
    auto* numbers = form->findChild<QComboBox*>(QStringLiteral("cbo_ModuleNumber"));
    ASSERT_NE(numbers, nullptr);
    numbers->setCurrentIndex(1);
    ASSERT_EQ(session.CurrentModule, 2);
    // Module 2 changed behind the display: the switch computes it again.
    analysis.system[2].row(1).ModuleParameterNominal = 4.0;
    analysis.system[2].row(2).ModuleParameterStdUncertainty = 0.4;
    analysis.system[0].ModuleOutputParameter = QStringLiteral("Temperature");
    form->mnu_GoToTopic_Click(3);
    settleDeletes();
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
    EXPECT_NE(qobject_cast<Velmoran*>(host_->currentPage()), nullptr);
    EXPECT_DOUBLE_EQ(analysis.system.SystemModuleTable.ModuleOutputValue[2], 6.0);
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[2], 0.5, 1e-12);
    EXPECT_EQ(analysis.records.MeasurementArea, "Temperature");

    // For the guide the area stays; with no module nothing is computed.
    ASSERT_TRUE(ShowMainScreen(groups_, 6));
    analysis.system.ModuleCount = 0;
    analysis.system[1].ModuleEquationRtf.clear();
    analysis.system[0].ModuleOutputParameter = QStringLiteral("Length");
    analysis.records.MeasurementArea = QStringLiteral("Mass");
    const double before = analysis.system.SystemModuleTable.ModuleOutputUncertainty[2];
    ASSERT_TRUE(ShowMainScreen(groups_, 1));
    settleDeletes();
    EXPECT_EQ(analysis.records.MeasurementArea, "Mass");
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleOutputUncertainty[2], before);
}

// A subject parameter without a resolution: refused entries in the template,
// the switch back (which recomputes the parameter's bias and resolution rows),
// then refused increments in the resolution worksheet, Cancel and No. The
// empty resolution row stays empty and, with blank zeros, blank.
// The path by hand: refusals in the template, then in the resolution
// worksheet opened from row 5's button, Cancel. The row has no value: with
// zeros shown blank it must look empty, also as the active cell the worksheet
// hands back; and File > Save stores the values last accepted.
TEST_F(ScreenSwitcherTest, RefusedEntriesLeaveAnEmptyResolutionRowBlank) {
    settings.BlankZerosOption = true;
    for (int r = 0; r < 13; ++r)
        analysis.mainTable.rows[r].ErrorSourceStdUncertaintyDigits =
            analysis.mainTable.rows[r].ErrorSourceLimitsDigits = 8;
    host_->show();
    const auto rowFiveSeen = [this] {
        auto* w = qobject_cast<Velmoran*>(host_->currentPage());
        QStringList seen;
        for (int c = 3; w && c <= 6; ++c) {
            QApplication::processEvents();
            if (cellShowsText(*w->table().grid(), 5, c))
                seen << QStringLiteral("column %1 shows \"%2\"").arg(c).arg(w->table().grid()->cellText(5, c));
        }
        return seen.join(QStringLiteral("; ")).toStdString();
    };
    ASSERT_TRUE(ShowMainScreen(groups_, 3));
    EXPECT_EQ(rowFiveSeen(), "");

    ASSERT_TRUE(ShowMainScreen(groups_, 4));
    settleDeletes();
    auto* t = qobject_cast<ParameterTemplate*>(host_->currentPage());
    ASSERT_NE(t, nullptr);
    typeInto(t->findChild<QLineEdit*>(QStringLiteral("NominalValueBox")), QStringLiteral("10"));
    typeInto(t->findChild<QLineEdit*>(QStringLiteral("UpperFixedBox")), QStringLiteral("0.5"));
    typeInto(t->findChild<QLineEdit*>(QStringLiteral("PctInToleranceBox")), QStringLiteral("95"));
    ASSERT_TRUE(ui_->prompts.empty());
    typeInto(t->findChild<QLineEdit*>(QStringLiteral("UpperFixedBox")), QStringLiteral("abc"));
    typeInto(t->findChild<QLineEdit*>(QStringLiteral("UpperFixedBox")), QStringLiteral("1e309"));
    typeInto(t->findChild<QLineEdit*>(QStringLiteral("PctInToleranceBox")), QStringLiteral("abc"));
    EXPECT_EQ(ui_->prompts.size(), 3u);
    ASSERT_TRUE(ShowMainScreen(groups_, 3));
    settleDeletes();
    auto* main = qobject_cast<Velmoran*>(host_->currentPage());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(rowFiveSeen(), "") << "after the switch from the template";
    EXPECT_TRUE(cellShowsText(*main->table().grid(), 1, 3)) << "the bias row is computed and shown";

    ui_->prompts.clear();
    bool opened = false;
    whenModalOpens<ResolutionErrorWorksheet>([this, &opened](ResolutionErrorWorksheet* w) {
        opened = true;
        typeInto(w->txt_Resolution, QStringLiteral("-5"));
        typeInto(w->txt_Resolution, QStringLiteral("1e309"));
        // Both refused and nothing else changed: Cancel closes without a question.
        w->mnu_Click(1);
    });
    main->table().rowButton(5)->click();
    settleDeletes();
    QApplication::processEvents();
    ASSERT_TRUE(opened);
    ASSERT_EQ(ui_->prompts.size(), 2u) << "both increments refused, no question on Cancel";
    EXPECT_EQ(main->table().grid()->ActiveRow(), 5);
    EXPECT_EQ(rowFiveSeen(), "") << "after the resolution worksheet";
    EXPECT_EQ(analysis.mainTable.rows[4].ErrorSourceStdUncertainty, 0.0);
    EXPECT_FALSE(analysis.mainTable.rows[4].ErrorSourceDefined);

    settings.HomeFolder = scratch(QStringLiteral("home"));
    QDir().mkpath(settings.HomeFolder + QStringLiteral("/Temp"));
    const QString path = scratch(QStringLiteral("refusals.vlm"));
    session.AnalysisFileName = kUntitled;
    ui_->fileAnswers = {path};
    main->menuItem(QStringLiteral("mnu_File_Action"), 3)->trigger();  // File > Save
    ASSERT_TRUE(QFile::exists(path));
    ResetAnalysis(analysis, session, settings);
    ReadAnalysisFile(analysis, session, settings, path);
    EXPECT_DOUBLE_EQ(analysis.records.SUParameter.NominalValue, 10.0);
    EXPECT_DOUBLE_EQ(analysis.records.SUParameter.UpperFixedOffset, 0.5);
    EXPECT_DOUBLE_EQ(analysis.records.SUParameter.PctInTolerance, 95.0);
    EXPECT_DOUBLE_EQ(analysis.records.SUParameter.ResolutionIncrement, 0.0);
    EXPECT_EQ(analysis.mainTable.rows[4].ErrorSourceStdUncertainty, 0.0);
}

}  // namespace
