// The screen switcher: every tab's screen through ShowMainScreen, and the
// analysis summary that the main screen leaves behind.
#include "screens/ScreenSwitcher.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QEvent>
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
#include "model/State.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/main/MainScreen.h"
#include "screens/template/ParameterTemplate.h"
#include "screens/template/TemplateCommit.h"
#include "support/PlainScreens.h"
#include "support/Screenshots.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "worksheets/resolution/ResolutionErrorWorksheet.h"
#include "system/ui/SystemModelForm.h"
#include "tools/AnalysisDescription.h"
#include "tools/guide/AnalysisGuideScreen.h"
#include "system/ui/SystemModelGUI.h"
#include "ui/MainScreenPage.h"
#include "ui/SharedResources.h"

namespace {

class ScreenSwitcherTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ThousandsSeparator = QStringLiteral(",");
        DecimalSeparator = QStringLiteral(".");
        ResetAnalysis(gAnalysis, gSession, gSettings);
        DisplayBackColor = 0xFFFFFF;
        registerMainScreenVelmoran({});
        registerParameterTemplate();
        registerSystemModelScreen();
        registerSystemModelGUIScreen(gSession);
        host_ = std::make_unique<ScreenHost>();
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
    ASSERT_TRUE(ShowMainScreen(ProcessGroups(), 3));
    ASSERT_NE(qobject_cast<Velmoran*>(host_->currentPage()), nullptr);
    for (const MainScreenInfo& s : mainScreens()) {
        SCOPED_TRACE(s.number);
        if (s.number == 3)
            continue;
        ASSERT_TRUE(ShowMainScreen(ProcessGroups(), s.number));
        settleDeletes();
        MainScreenPage* page = host_->currentPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->objectName(), s.windowName);
        EXPECT_EQ(CurrentScreen, s.screenName);
        EXPECT_EQ(PreviousScreen, Screen::MainScreen);
        if (s.number == 4 || s.number == 5) {
            EXPECT_NE(qobject_cast<ParameterTemplate*>(page), nullptr);
            EXPECT_EQ(CurrentParameterKind, s.number == 4 ? "SU" : "MTE");
        } else if (s.number == 6) {
            EXPECT_NE(qobject_cast<SystemModelForm*>(page), nullptr);
        } else if (s.number == 7) {
            EXPECT_NE(qobject_cast<SystemModelGUI*>(page), nullptr);
        } else if (s.number == 1) {
            EXPECT_NE(qobject_cast<AnalysisGuideScreen*>(page), nullptr);
        } else {
            EXPECT_NE(qobject_cast<form_Description*>(page), nullptr);
        }
        ASSERT_TRUE(ShowMainScreen(ProcessGroups(), 3));
        settleDeletes();
        EXPECT_EQ(CurrentScreen, Screen::MainScreen);
        EXPECT_EQ(PreviousScreen, Screen::MainScreen);
        EXPECT_NE(qobject_cast<Velmoran*>(host_->currentPage()), nullptr);
    }
    // The screen in front is not built again; an index outside 1 to 7 does nothing.
    MainScreenPage* front = host_->currentPage();
    for (int n : {3, 0, 8}) {
        ShowMainScreen(ProcessGroups(), n);
        EXPECT_EQ(host_->currentPage(), front);
        EXPECT_EQ(CurrentScreen, Screen::MainScreen);
    }
    // A screen without a window is refused before anything is left.
    registerMainScreen(2, {});
    EXPECT_FALSE(ShowMainScreen(ProcessGroups(), 2));
    EXPECT_EQ(host_->currentPage(), front);
    EXPECT_EQ(CurrentScreen, Screen::MainScreen);
}

TEST_F(ScreenSwitcherTest, TheMainScreenLeavesItsSummary) {
    SUItem.Manufacturer = QStringLiteral("Fluke");
    SUItem.ModelNumber = QStringLiteral("8508A");
    SUItem.Option = QStringLiteral("02");
    SUParameter.ParameterName = QStringLiteral("DC Voltage");
    SUParameter.NominalValue = 10;
    SUParameter.NominalValueFormat = QStringLiteral("#,##0.000");
    SUParameter.NominalUnits = QStringLiteral("V");
    SUParameter.OffsetUnits = QStringLiteral("mV");
    MeasurementArea = QStringLiteral("DC Voltage");
    ErrorSourceStdUncertainty[6] = 0.25;
    IncludeInTotal[6] = true;
    ASSERT_TRUE(ShowMainScreen(ProcessGroups(), 3));
    auto* w = qobject_cast<Velmoran*>(host_->currentPage());
    ASSERT_NE(w, nullptr);
    const QString model = w->pnl_Model->text();
    const QString total[] = {w->SS->cellText(13, 2), w->SS->cellText(13, 3), w->SS->cellText(13, 4),
                             w->SS->cellText(13, 5), w->SS->cellText(13, 6)};
    ASSERT_FALSE(total[1].isEmpty());

    ASSERT_TRUE(ShowMainScreen(ProcessGroups(), 2));
    const AnalysisSummaryRecord& s = AnalysisSummary;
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
    ASSERT_TRUE(ShowMainScreen(ProcessGroups(), 3));
    w = qobject_cast<Velmoran*>(host_->currentPage());
    ASSERT_NE(w, nullptr);
    w->ComputedMeanBox->setText(QStringLiteral("10.001"));
    ShowMainScreen(ProcessGroups(), 3);
    EXPECT_EQ(AnalysisSummary.MeanValue, QStringLiteral("10.001"));
    ASSERT_TRUE(ShowMainScreen(ProcessGroups(), 2));
    AnalysisSummary = {};
    ASSERT_TRUE(ShowMainScreen(ProcessGroups(), 1));
    EXPECT_EQ(AnalysisSummary, AnalysisSummaryRecord{});
}

TEST_F(ScreenSwitcherTest, LeavingTheSystemModelRecomputesItsModuleForTheNextScreen) {
    ModuleCount = 2;
    ModulePairSampleMax = 30;
    CopyCorrelationArrays(gAnalysis);
    for (int r = 1; r <= 2; ++r) {
        ModuleParameterName.at(2, r) = ModuleParameterLabel.at(2, r) = QStringLiteral("p%1").arg(r);
        ModuleParameterCoefficient.at(2, r) = 1.0;
        ModuleParameterNominal.at(2, r) = r;
        ModuleParameterStdUncertainty.at(2, r) = 0.3;
    }
    ModuleRowCount[2] = 2;
    ModuleEquationRtf[2] = QStringLiteral("Y = p1 + p2");
    MeasurementArea = QStringLiteral("DC Voltage");
    ASSERT_TRUE(ShowMainScreen(ProcessGroups(), 6));
    auto* form = qobject_cast<SystemModelForm*>(host_->currentPage());
    ASSERT_NE(form, nullptr);
    form->cbo_ModuleNumber->setCurrentIndex(1);
    ASSERT_EQ(CurrentModule, 2);
    // Module 2 changed behind the display: the switch computes it again.
    ModuleParameterNominal.at(2, 1) = 4.0;
    ModuleParameterStdUncertainty.at(2, 2) = 0.4;
    ModuleOutputParameter[0] = QStringLiteral("Temperature");
    form->mnu_GoToTopic_Click(3);
    settleDeletes();
    EXPECT_EQ(CurrentScreen, Screen::MainScreen);
    EXPECT_NE(qobject_cast<Velmoran*>(host_->currentPage()), nullptr);
    EXPECT_DOUBLE_EQ(SystemModuleTable.ModuleOutputValue[2], 6.0);
    EXPECT_NEAR(SystemModuleTable.ModuleOutputUncertainty[2], 0.5, 1e-12);
    EXPECT_EQ(MeasurementArea, "Temperature");

    // For the guide the area stays; with no module nothing is computed.
    ASSERT_TRUE(ShowMainScreen(ProcessGroups(), 6));
    ModuleCount = 0;
    ModuleEquationRtf[1].clear();
    ModuleOutputParameter[0] = QStringLiteral("Length");
    MeasurementArea = QStringLiteral("Mass");
    const double before = SystemModuleTable.ModuleOutputUncertainty[2];
    ASSERT_TRUE(ShowMainScreen(ProcessGroups(), 1));
    settleDeletes();
    EXPECT_EQ(MeasurementArea, "Mass");
    EXPECT_EQ(SystemModuleTable.ModuleOutputUncertainty[2], before);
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
    BlankZerosOption = true;
    for (int r = 0; r < 13; ++r)
        ErrorSourceStdUncertaintyDigits[r] = ErrorSourceLimitsDigits[r] = 8;
    host_->show();
    const auto rowFiveSeen = [this] {
        auto* w = qobject_cast<Velmoran*>(host_->currentPage());
        QStringList seen;
        for (int c = 3; w && c <= 6; ++c) {
            QApplication::processEvents();
            if (cellShowsText(*w->SS, 5, c))
                seen << QStringLiteral("column %1 shows \"%2\"").arg(c).arg(w->SS->cellText(5, c));
        }
        return seen.join(QStringLiteral("; ")).toStdString();
    };
    ASSERT_TRUE(ShowMainScreen(ProcessGroups(), 3));
    EXPECT_EQ(rowFiveSeen(), "");

    ASSERT_TRUE(ShowMainScreen(ProcessGroups(), 4));
    settleDeletes();
    auto* t = qobject_cast<ParameterTemplate*>(host_->currentPage());
    ASSERT_NE(t, nullptr);
    typeInto(t->NominalValueBox, QStringLiteral("10"));
    typeInto(t->UpperFixedBox, QStringLiteral("0.5"));
    typeInto(t->PctInToleranceBox, QStringLiteral("95"));
    ASSERT_TRUE(ui_->prompts.empty());
    typeInto(t->UpperFixedBox, QStringLiteral("abc"));
    typeInto(t->UpperFixedBox, QStringLiteral("1e309"));
    typeInto(t->PctInToleranceBox, QStringLiteral("abc"));
    EXPECT_EQ(ui_->prompts.size(), 3u);
    ASSERT_TRUE(ShowMainScreen(ProcessGroups(), 3));
    settleDeletes();
    auto* main = qobject_cast<Velmoran*>(host_->currentPage());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(rowFiveSeen(), "") << "after the switch from the template";
    EXPECT_TRUE(cellShowsText(*main->SS, 1, 3)) << "the bias row is computed and shown";

    ui_->prompts.clear();
    bool opened = false;
    whenModalOpens<ResolutionErrorWorksheet>([this, &opened](ResolutionErrorWorksheet* w) {
        opened = true;
        typeInto(w->txt_Resolution, QStringLiteral("-5"));
        typeInto(w->txt_Resolution, QStringLiteral("1e309"));
        // Both refused and nothing else changed: Cancel closes without a question.
        w->mnu_Click(1);
    });
    main->rowButton(5)->click();
    settleDeletes();
    QApplication::processEvents();
    ASSERT_TRUE(opened);
    ASSERT_EQ(ui_->prompts.size(), 2u) << "both increments refused, no question on Cancel";
    EXPECT_EQ(main->SS->ActiveRow(), 5);
    EXPECT_EQ(rowFiveSeen(), "") << "after the resolution worksheet";
    EXPECT_EQ(ErrorSourceStdUncertainty[4], 0.0);
    EXPECT_FALSE(ErrorSourceDefined[4]);

    HomeFolder = scratch(QStringLiteral("home"));
    QDir().mkpath(HomeFolder + QStringLiteral("/Temp"));
    const QString path = scratch(QStringLiteral("refusals.vlm"));
    AnalysisFileName = kUntitled;
    ui_->fileAnswers = {path};
    main->menuItem(QStringLiteral("mnu_File_Action"), 3)->trigger();  // File > Save
    ASSERT_TRUE(QFile::exists(path));
    ResetAnalysis(gAnalysis, gSession, gSettings);
    ReadAnalysisFile(gAnalysis, gSession, gSettings, path);
    EXPECT_DOUBLE_EQ(SUParameter.NominalValue, 10.0);
    EXPECT_DOUBLE_EQ(SUParameter.UpperFixedOffset, 0.5);
    EXPECT_DOUBLE_EQ(SUParameter.PctInTolerance, 95.0);
    EXPECT_DOUBLE_EQ(SUParameter.ResolutionIncrement, 0.0);
    EXPECT_EQ(ErrorSourceStdUncertainty[4], 0.0);
}

}  // namespace
