/*
 * Opens the main screen on an analysis prepared in memory and checks what the table, the panels
 * and the worksheets opened from it then show. Tests write their inputs into the analysis and the
 * session first, because opening the screen fills the table from them; a later change shows only
 * after RefreshErrorSourceTable. Row numbers on the screen count from 1 and the analysis rows from
 * 0, so rows[6] is row 7 and rows[12] is the total in row 13. The uncertainties of the two bias
 * rows are entered through the session, those of the other rows through the rows themselves.
 * Messages are read from the recorded prompts.
 */
#include "screens/main/MainScreen.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <memory>

#include "core/MainScreenLogic.h"
#include "document/AnalysisDocument.h"
#include "document/AnalysisReader.h"
#include "document/AnalysisWriter.h"
#include "model/Screens.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/main/MainScreenFixture.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/StateComparison.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"
#include "support/WidgetDriving.h"
#include "ui/SharedResources.h"
#include "worksheets/computation/DataReductionWorksheet.h"
#include "worksheets/sampling/DataAcquisitionWorksheet.h"

namespace {

// The helpers read the window owned by the fixture, so they may be called only after open() has
// created it.
class MainScreenTest : public MainScreenFixture {
protected:
    Velmoran& open() { return openScreen(); }
    QString cell(int row, int col) const { return window_->table().grid()->cellText(row, col); }
    // cellText counts rows and columns from 1, but item counts from 0. Taking 1 off both here lets
    // tests pass the same numbers to fore and cell.
    QColor fore(int row, int col) const {
        return window_->table().grid()->item(row - 1, col - 1)->foreground().color();
    }
    // The window is shown before it is grabbed, as most tests here open it without needing it on
    // the display.
    void shoot(const char* file) {
        window_->show();
        saveScreenshot(window_->grab().toImage(), QString::fromLatin1(file));
    }
};

TEST_F(MainScreenTest, NewAnalysisShowsTheDefaultTable) {
    ResetAnalysis(analysis, session, settings);
    Velmoran& w = open();
    EXPECT_EQ(Velmoran::instance(), &w);
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
    EXPECT_FALSE(w.FormLoading);
    for (int r = 1; r <= 13; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(cell(r, 4), QStringLiteral("95.00"));
        EXPECT_EQ(cell(r, 3), QStringLiteral("0.000"));
        EXPECT_EQ(cell(r, 5), QStringLiteral("0.000"));
        // The degrees of freedom stay blank while a row has no uncertainty; once it has one, they
        // are a number or the infinity sign.
        EXPECT_TRUE(cell(r, 6).isEmpty());
        // Row 13 is the total and has no include box, so the check stops at row 12.
        if (r <= 12) {
            EXPECT_TRUE(w.table().includeBox(r)->isChecked());
        }
    }
    EXPECT_EQ(w.table().rowButton(1)->text(), QStringLiteral("Subject Parameter Bias"));
    EXPECT_EQ(w.table().rowButton(12)->text(), QStringLiteral("User Defined"));
    EXPECT_EQ(cell(13, 1), QStringLiteral("Combined Uncertainty"));
    EXPECT_EQ(w.table().exitButton()->text(), QStringLiteral("Exit"));
    EXPECT_EQ(session.ErrorSourceNames[0], QStringLiteral("Subject Parameter Bias"));
    // A refresh collects its failures in a list instead of stopping, so an empty list is the proof
    // that each part was filled. The texts are joined to show what failed.
    EXPECT_TRUE(w.refreshFailures().isEmpty())
        << w.refreshFailures().join(QLatin1Char('\n')).toStdString();
}

// The screen's fonts are the same before and after an activation, also when
// the first activation was skipped, as a closing bias worksheet skips it: a
// message box answered on the screen changes no label.
TEST_F(MainScreenTest, FontsDoNotChangeWhenTheScreenIsActivatedAgain) {
    ResetAnalysis(analysis, session, settings);
    const auto fonts = [](QWidget* w) {
        QStringList out;
        for (QWidget* c : w->findChildren<QWidget*>()) {
            // Widgets without an object name are passed over, since a difference in them could not
            // be traced to a control.
            if (!c->objectName().isEmpty())
                out << c->objectName() + QLatin1Char(' ') + c->font().toString();
        }
        return out;
    };
    // The second pass sets the skip flag before the screen opens, so the fonts are first read with
    // no completed activation behind them. A font set only by an activation would then differ
    // afterwards.
    for (const bool skipped : {false, true}) {
        SCOPED_TRACE(skipped ? "first activation skipped" : "activated");
        session.SkipNextActivate = skipped;
        Velmoran& w = openScreen();
        const QStringList before = fonts(&w);
        w.Form_Activate();
        // The second activation catches a change that adds up, such as a font scaled again on each
        // call.
        w.Form_Activate();
        const QStringList after = fonts(&w);
        // The sizes have to agree before the loop, which indexes both lists by the first one's
        // length.
        ASSERT_EQ(before.size(), after.size());
        for (qsizetype i = 0; i < before.size(); ++i)
            EXPECT_EQ(before[i], after[i]);
        // The window is dropped so that the next pass builds a new one under its own skip flag.
        window_.reset();
    }
}

TEST_F(MainScreenTest, IncludeBoxesFollowTheSettingsFile) {
    // The keys count from 0, so "Include 3" is row 4 and "Include 5" is row 6. "Tru" is not
    // accepted as true and switches its row off, while rows without a key stay included. The file
    // has to be written before the analysis is reset and the screen opened.
    writeIni(QStringLiteral("[Main Screen Options]\nInclude 3=False\nInclude 5=Tru\n"));
    ResetAnalysis(analysis, session, settings);
    Velmoran& w = open();
    for (int r = 1; r <= 12; ++r)
        EXPECT_EQ(w.table().includeBox(r)->isChecked(), r != 4 && r != 6) << r;
}

TEST_F(MainScreenTest, TotalOfTwoIncludedRows) {
    ResetAnalysis(analysis, session, settings);
    // Row 7 u = 3 from a sample of 5, row 10 u = 4 with infinite degrees of
    // freedom: 625 / (81 / 4) = 30.9, so 31 degrees of freedom.
    analysis.mainTable.rows[6].ErrorSourceStdUncertainty = 3;
    // The field holds the sample size, not the degrees of freedom: 5 is shown as 5 - 1 = 4 in row
    // 7. Row 10 leaves it unset and shows the infinity sign.
    analysis.mainTable.rows[6].ErrorSourceDegFreedom = 5;
    analysis.mainTable.rows[9].ErrorSourceStdUncertainty = 4;
    Velmoran& w = open();
    EXPECT_EQ(cell(13, 3), QStringLiteral("5.000"));
    EXPECT_EQ(cell(13, 6), QStringLiteral("31"));
    EXPECT_EQ(cell(7, 6), QStringLiteral("4"));
    EXPECT_EQ(cell(10, 6), kInfinitySign);
    // Both halves of the matrix are set to keep it symmetric. The correlation adds 2 * 0.5 * 3 * 4
    // = 12 to 9 + 16 = 25, and the root of 37 is 6.083.
    analysis.correlation.MainCorrelation.at(6, 9) = analysis.correlation.MainCorrelation.at(9, 6) =
        0.5;
    w.RefreshErrorSourceTable();
    EXPECT_EQ(cell(13, 3), QStringLiteral("6.083"));
    // The total is written back to the analysis in full precision; only the cell is rounded to
    // three decimals.
    EXPECT_NEAR(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, std::sqrt(37.0), 1e-12);
}

TEST_F(MainScreenTest, BiasRowsFromTheTwoParameters) {
    ResetAnalysis(analysis, session, settings);
    analysis.records.SUParameter.Distribution = QStringLiteral("Uniform");
    analysis.bias.SUDistributionHalfWidth = 2;
    // A uniform distribution of half width 2 has the standard uncertainty 2 / sqrt(3) = 1.1547,
    // shown as 1.155. At 100% confidence its limits are the full half width, so column 5 shows
    // 2.000.
    session.BiasStdUncertainty[ParameterSide::Subject] = 2 / std::sqrt(3.0);
    analysis.mainTable.rows[0].ErrorSourceConfidence = 100;
    analysis.records.MTEParameter.Distribution = QStringLiteral("Normal");
    session.BiasStdUncertainty[ParameterSide::Measuring] = 0.5;
    // A normal distribution has no bounds, so 100% confidence gives infinite limits, shown as text
    // instead of a number.
    analysis.mainTable.rows[1].ErrorSourceConfidence = 100;
    Velmoran& w = open();
    EXPECT_EQ(cell(1, 3), QStringLiteral("1.155"));
    EXPECT_EQ(cell(1, 5), QStringLiteral("2.000"));
    EXPECT_EQ(cell(1, 4), QStringLiteral("100.00"));
    EXPECT_EQ(cell(2, 5), kInfiniteText);
    // Bias rows given by specification data have infinite degrees of freedom.
    EXPECT_EQ(cell(1, 6), kInfinitySign);
    // At 0% confidence the limits shrink to zero, but the standard uncertainty does not depend on
    // the confidence and stays 0.500.
    analysis.mainTable.rows[1].ErrorSourceConfidence = 0;
    w.RefreshErrorSourceTable();
    EXPECT_EQ(cell(2, 5), QStringLiteral("0.000"));
    EXPECT_EQ(cell(2, 3), QStringLiteral("0.500"));
}

TEST_F(MainScreenTest, FailingBiasRowIsMarkedAndTheOthersStayRight) {
    ResetAnalysis(analysis, session, settings);
    analysis.records.SUParameter.Distribution = QStringLiteral("Triangular");
    analysis.bias.SUDistributionHalfWidth = 2;
    session.BiasStdUncertainty[ParameterSide::Subject] = 0.5;
    // No distribution has limits containing 150%, so column 5 of this row cannot be computed. The
    // failure stays in that cell, with its reason in the tooltip.
    analysis.mainTable.rows[0].ErrorSourceConfidence = 150;
    analysis.mainTable.rows[6].ErrorSourceStdUncertainty = 3;
    Velmoran& w = open();
    EXPECT_EQ(cell(1, 5), kNotComputedText);
    EXPECT_FALSE(w.table().grid()->item(0, 4)->toolTip().isEmpty());
    EXPECT_EQ(cell(7, 3), QStringLiteral("3.000"));
    // The failing row's own uncertainty is still good and still counts: sqrt(0.25 + 9) = 3.041.
    // Only its limits are missing.
    EXPECT_EQ(cell(13, 3), QString::number(std::hypot(0.5, 3.0), 'f', 3));
}

TEST_F(MainScreenTest, InconsistentCorrelationsLeaveTheTotalNotComputed) {
    ResetAnalysis(analysis, session, settings);
    analysis.mainTable.rows[6].ErrorSourceStdUncertainty = 3;
    analysis.mainTable.rows[9].ErrorSourceStdUncertainty = 4;
    // 9 + 16 - 2 * 1.5 * 12 < 0: no process has these correlations.
    analysis.correlation.MainCorrelation.at(6, 9) = analysis.correlation.MainCorrelation.at(9, 6) =
        -1.5;
    // The sum under the root is 25 - 36 = -11, so no total exists. The marker stands in both the
    // uncertainty and the limits of row 13, while the rows that feed it keep their values.
    open();
    EXPECT_EQ(cell(13, 3), kNotComputedText);
    EXPECT_EQ(cell(13, 5), kNotComputedText);
    EXPECT_EQ(cell(7, 3), QStringLiteral("3.000"));
    EXPECT_EQ(cell(10, 3), QStringLiteral("4.000"));
    // One opening must report the problem once, not once for each cell that depends on the total.
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Invalid Correlations"));
}

TEST_F(MainScreenTest, TypesAndShadesOfTheRows) {
    ResetAnalysis(analysis, session, settings);
    analysis.records.SUParameter.Distribution = QStringLiteral("Normal");
    session.BiasStdUncertainty[ParameterSide::Subject] = 1;  // specification data: Type B
    analysis.mainTable.rows[2].ErrorSourceStdUncertainty = 2;
    // A sample size makes the row Type A. Without one the uncertainty counts as an estimate, Type
    // B, as for the bias row above.
    analysis.mainTable.rows[2].ErrorSourceDegFreedom = 10;  // a sample: Type A
    Velmoran& w = open();
    EXPECT_EQ(cell(1, 2), QStringLiteral("B"));
    EXPECT_EQ(cell(3, 2), QStringLiteral("A"));
    // The total names each type found among the included rows, so excluding row 3 later leaves
    // only "B".
    EXPECT_EQ(cell(13, 2), QStringLiteral("A,B"));
    // Excluded: the Type text stays but takes the cell's colour; values silver.
    analysis.mainTable.rows[2].IncludeInTotal = false;
    w.RefreshErrorSourceTable();
    EXPECT_EQ(cell(3, 2), QStringLiteral("A"));
    // Text in the background's colour cannot be seen, yet cellText still returns "A". A test of
    // the text alone would not notice that the type is hidden.
    EXPECT_EQ(fore(3, 2), w.table().grid()->item(2, 1)->background().color());
    EXPECT_EQ(fore(3, 3), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(cell(13, 2), QStringLiteral("B"));
}

TEST_F(MainScreenTest, RowThreeDoesNotApplyUnderMte) {
    ResetAnalysis(analysis, session, settings);
    // Under this configuration row 3 is switched off whatever it holds. It gets an uncertainty and
    // a sample size here, so blank type and degrees of freedom cannot come from missing data.
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("MTE");
    analysis.mainTable.rows[2].ErrorSourceStdUncertainty = 2;
    analysis.mainTable.rows[2].ErrorSourceDegFreedom = 10;
    Velmoran& w = open();
    EXPECT_TRUE(cell(3, 2).isEmpty());
    EXPECT_TRUE(cell(3, 6).isEmpty());
    EXPECT_EQ(w.table().rowButton(3)->palette().color(QPalette::ButtonText), QColor(0xA0, 0xA0, 0xA0));
    EXPECT_EQ(fore(3, 3), QColor(0xC0, 0xC0, 0xC0));
    // Sub-step 0 leads to the same source as row 3, so it has to be disabled along with it.
    EXPECT_FALSE(w.pnl_Process_Step[0]->isEnabled());
}

TEST_F(MainScreenTest, SubjectParameterPanelsAndGrowthRow) {
    ResetAnalysis(analysis, session, settings);
    analysis.records.SUParameter.ParameterName = QStringLiteral("DC Voltage");
    analysis.records.SUParameter.NominalValue = 10;
    // The stored format shapes the display: with three decimals the value 10 reads "10.000".
    analysis.records.SUParameter.NominalValueFormat = QStringLiteral("#,##0.000");
    analysis.records.SUParameter.NominalUnits = QStringLiteral("V");
    analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
    analysis.records.SUParameter.ReliabilityModel = QStringLiteral("Exponential");
    analysis.records.SUParameter.CalInterval = 12;
    analysis.records.SUParameter.CalIntervalFormat = QStringLiteral("#,##0");
    analysis.records.SUParameter.IntervalUnits = QStringLiteral("Months");
    // "Offset" selects the tolerance units, so both the deviation box and the uncertainty column's
    // heading show mV, not the V of the nominal value.
    analysis.mainTable.DeviationUnits = QStringLiteral("Offset");
    analysis.root.UserWorksheetLabels[1] = QStringLiteral("Thermal EMF");
    Velmoran& w = open();
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("SUNominalBox"))->text(), QStringLiteral("10.000"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("MeanDevUnitsBox"))->text(), QStringLiteral("mV"));
    // Controls that form an array are named with their index in brackets, and findChild has to be
    // given that full name.
    EXPECT_TRUE(w.findChild<QRadioButton*>(QStringLiteral("DevUnitsOptionButton(1)"))->isChecked());
    EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("txt_CalInterval"))->text(), QStringLiteral("12 Months"));
    EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("txt_RelModel"))->text(), QStringLiteral("Exponential"));
    EXPECT_EQ(w.table().rowButton(12)->text(), QStringLiteral("Thermal EMF"));
    EXPECT_EQ(w.table().grid()->horizontalHeaderItem(2)->text(), QStringLiteral("Std Uncertainty\n(mV)"));
    EXPECT_FALSE(w.findChild<QFrame*>(QStringLiteral("pnl_AverageUncertainty"))->isVisible());
    // An interval of 0 means none was entered. The box goes blank instead of showing "0 Months".
    analysis.records.SUParameter.CalInterval = 0;
    w.RefreshErrorSourceTable();
    EXPECT_TRUE(w.findChild<QLineEdit*>(QStringLiteral("txt_CalInterval"))->text().isEmpty());
}

// Any text but "Nominal" means tolerance units to every computation, an older
// or foreign one too: the checked option agrees, and choosing the other option
// and back leaves the units shown as they were.
TEST_F(MainScreenTest, CheckedDeviationUnitsOptionFollowsTheStoredUnits) {
    const struct {
        const char* stored;
        int checked;
        // Option 0 stands for nominal units and option 1 for tolerance units. "Deviation" and the
        // empty text are not "Nominal", so they check option 1 and show mV just as "Offset" does.
        const char* units;
    } cases[] = {{"Nominal", 0, "V"}, {"Offset", 1, "mV"}, {"Deviation", 1, "mV"}, {"", 1, "mV"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ResetAnalysis(analysis, session, settings);
        analysis.records.SUParameter.NominalUnits = QStringLiteral("V");
        analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
        analysis.mainTable.DeviationUnits = QString::fromLatin1(c.stored);
        Velmoran& w = open();
        auto* box = w.findChild<QLabel*>(QStringLiteral("MeanDevUnitsBox"));
        auto option = [&](int i) {
            return w.findChild<QRadioButton*>(QStringLiteral("DevUnitsOptionButton(%1)").arg(i));
        };
        EXPECT_TRUE(option(c.checked)->isChecked());
        EXPECT_EQ(box->text(), QString::fromLatin1(c.units));
        // The detour over the other option makes the screen store units again, so an old text such
        // as "Deviation" may be replaced. What has to survive is its meaning, so the last check
        // asks only whether the text is "Nominal".
        option(1 - c.checked)->click();
        option(c.checked)->click();
        EXPECT_EQ(box->text(), QString::fromLatin1(c.units));
        EXPECT_EQ(analysis.mainTable.DeviationUnits == QLatin1String("Nominal"), c.checked == 0);
    }
}

TEST_F(MainScreenTest, RowNineOpensTheComputationWorksheetForTheMainSlot) {
    ResetAnalysis(analysis, session, settings);
    Velmoran& w = open();
    // The module and the updated flag start with values the click has to replace. Had they been 12
    // and false already, the checks in the callback would pass without the row button setting
    // them.
    session.CurrentModule = 4;
    session.ComputationWorksheetUpdated = true;
    // The digital sampling description stays what it is.
    analysis.system.SystemModuleTable.ModuleName[12] = QStringLiteral("Sampler A");
    int seen = 0;
    // The checks run inside the callback because the session describes the open worksheet only
    // while it is open, and the click below blocks until the callback has closed it.
    whenModalOpens<DataReductionWorksheet>([&](DataReductionWorksheet* d) {
        ++seen;
        EXPECT_EQ(d->slot(), 12);
        EXPECT_EQ(session.CurrentModule, 12);
        EXPECT_EQ(session.CurrentErrorSource, 8);
        EXPECT_FALSE(session.ComputationWorksheetUpdated);
        EXPECT_EQ(session.WorksheetParameterRole, QStringLiteral("MTE"));
        d->mnu_Exit_Click(2);
    });
    w.table().rowButton(9)->click();
    // Without this count the test would pass even if no worksheet opened, since the checks in the
    // callback would never run.
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[12], QStringLiteral("Sampler A"));
    // Closing the worksheet has to make the main screen current again, or later commands would act
    // for the wrong screen.
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
}

TEST_F(MainScreenTest, RowEightOpensTheDigitalSamplingWorksheetForTheMainSlot) {
    ResetAnalysis(analysis, session, settings);
    Velmoran& w = open();
    // As for row 9, stale values are set first so that the click has to replace them: row 8 gives
    // source 7 and module 12.
    session.CurrentModule = 4;
    session.SamplingWorksheetUpdated = true;
    int seen = 0;
    whenModalOpens<DataAcquisitionWorksheet>([&](DataAcquisitionWorksheet* d) {
        ++seen;
        EXPECT_EQ(session.CurrentModule, 12);
        EXPECT_EQ(session.CurrentErrorSource, 7);
        EXPECT_FALSE(session.SamplingWorksheetUpdated);
        EXPECT_EQ(session.WorksheetParameterRole, QStringLiteral("MTE"));
        // Cancelling leaves the modal loop without entering anything, and control returns to the
        // click.
        d->cmd_Cancel();
    });
    w.table().rowButton(8)->click();
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
}

TEST_F(MainScreenTest, TabThreeShowsTheMainScreen) {
    ResetAnalysis(analysis, session, settings);
    // The screen is created through the registry, as a tab would do it, and not by naming its
    // class. The cast then shows that number 3 leads to this window.
    registerMainScreenVelmoran({});
    std::unique_ptr<MainScreenPage> page(
        createMainScreen(*mainScreenByNumber(3), groups_, servicesOver(groups_), nullptr));
    EXPECT_NE(dynamic_cast<Velmoran*>(page.get()), nullptr);
    EXPECT_EQ(page->objectName(), QStringLiteral("Velmoran"));
    // The registry outlives the test, so the entry is emptied again to keep it from later tests.
    registerMainScreen(3, {});
}

TEST_F(MainScreenTest, FilledAnalysisPicture) {
    ResetAnalysis(analysis, session, settings);
    session.ParameterItem[ParameterSide::Subject].Manufacturer = QStringLiteral("Fluke");
    session.ParameterItem[ParameterSide::Subject].ModelNumber = QStringLiteral("8508A");
    analysis.records.SUParameter.ParameterName = QStringLiteral("DC Voltage");
    analysis.records.SUParameter.NominalValue = 10;
    analysis.records.SUParameter.NominalValueFormat = QStringLiteral("#,##0.000");
    analysis.records.SUParameter.NominalUnits = QStringLiteral("V");
    analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
    analysis.records.SUParameter.Distribution = QStringLiteral("Normal");
    session.BiasStdUncertainty[ParameterSide::Subject] = 0.0025;
    // The bias is stored in V and the table shows mV, so the factor is 1000: 0.0025 V appears as
    // 2.5 mV.
    analysis.records.SUParameter.ToleranceUnitFactor = 1000;
    analysis.records.MTEParameter.Distribution = QStringLiteral("Uniform");
    analysis.bias.MTEDistributionHalfWidth = 0.001;
    session.BiasStdUncertainty[ParameterSide::Measuring] = 0.001 / std::sqrt(3.0);
    analysis.mainTable.rows[2].ErrorSourceStdUncertainty = 0.8;
    analysis.mainTable.rows[2].ErrorSourceDegFreedom = 10;
    analysis.mainTable.rows[4].ErrorSourceStdUncertainty = 0.29;
    analysis.mainTable.rows[6].ErrorSourceStdUncertainty = 0.3;
    analysis.mainTable.rows[6].ErrorSourceDegFreedom = 6;
    // One row with a value is excluded so that the picture also contains the shading of an
    // excluded row.
    analysis.mainTable.rows[7].IncludeInTotal = false;
    analysis.mainTable.rows[7].ErrorSourceStdUncertainty = 0.1;
    Velmoran& w = open();
    EXPECT_TRUE(w.refreshFailures().isEmpty());
    shoot("main_screen.png");
    // The same analysis as a file, to open in the program and look at.
    if (!qEnvironmentVariable("VELMORAN_SCREENSHOT_DIR").isEmpty())
        WriteAnalysisFile(analysis, session, settings,
                          qEnvironmentVariable("VELMORAN_SCREENSHOT_DIR") + "/main_screen.vlm");
}

}  // namespace

namespace {

TEST_F(MainScreenTest, AnalysisReadFromAFileFillsTheTable) {
    ResetAnalysis(analysis, session, settings);
    ASSERT_TRUE(ReadAnalysisFile(analysis, session, settings, fixturePath("/analysis_rich.vlm")));
    // The values derived from the file's data have to be recomputed before the screen opens,
    // because opening only shows what it finds.
    RecomputeAfterLoad(analysis, session, settings);
    Velmoran& w = open();
    // The decimals follow the loaded analysis: a new one shows "95.00" and "0.000", this one
    // "99.0" and "0.0000".
    EXPECT_EQ(cell(1, 4), QStringLiteral("99.0"));
    EXPECT_EQ(cell(1, 3), QStringLiteral("0.0000"));
    // The total's name changes with the loaded analysis too, and the reference option has to carry
    // the same wording as the row.
    EXPECT_EQ(cell(13, 1), QStringLiteral("SMPC Bias Uncertainty"));
    EXPECT_EQ(w.findChild<QRadioButton*>(QStringLiteral("opt_InTolReference(1)"))->text(), QStringLiteral("SMPC Bias Uncertainty"));
    EXPECT_EQ(cell(10, 2), QStringLiteral("B"));
    for (int r = 1; r <= 12; ++r)
        EXPECT_EQ(w.table().includeBox(r)->isChecked(),
                  analysis.mainTable.rows[r - 1].IncludeInTotal)
            << r;
    // At least one box has to be off, or the loop above would also pass on a screen that ignored
    // the flags and checked every box.
    EXPECT_FALSE(w.table().includeBox(2)->isChecked());
    EXPECT_EQ(w.table().rowButton(12)->text(), analysis.root.UserWorksheetLabels[1]);
    EXPECT_TRUE(w.refreshFailures().isEmpty());
}

// A cell's editor opened on the shown value and closed, or given the same
// text again, enters nothing: the row's worksheet values stay as they were.
TEST_F(MainScreenTest, AnUncertaintyCellPassedWithoutTypingChangesNothing) {
    ResetAnalysis(analysis, session, settings);
    ASSERT_TRUE(ReadAnalysisFile(analysis, session, settings, fixturePath("/analysis_rich.vlm")));
    RecomputeAfterLoad(analysis, session, settings);
    Velmoran& w = open();
    w.show();
    // Key presses go to the focused widget, and a window has to be active to have one.
    ASSERT_TRUE(activate(&w));
    SpreadGrid* ss = w.table().grid();
    // The first pass only opens and closes the editor; the second types the shown text over
    // itself. Both must count as no entry.
    for (const bool retyped : {false, true}) {
        for (int row = 1; row <= 3; ++row) {
            SCOPED_TRACE(QStringLiteral("row %1%2").arg(row).arg(retyped ? ", retyped" : "")
                             .toStdString());
            // A full copy taken for each row keeps a change made in one row from being reported
            // again in the next.
            const Analysis before = analysis;
            ss->setFocus();
            ss->setCurrentCell(row - 1, MainGrid::StdUncertaintyColumn - 1);
            // The cell shows a rounded value. Storing this text would replace the full value by
            // the rounded one and could turn a computed uncertainty into a typed one.
            const QString shown = cell(row, MainGrid::StdUncertaintyColumn);
            pressFocusKey(Qt::Key_F2);
            QLineEdit* editor = ss->activeLineEditor();
            ASSERT_NE(editor, nullptr);
            if (retyped) {
                // Everything is selected first so that the typed text replaces the old one instead
                // of being added to it.
                editor->selectAll();
                typeAtFocus(shown);
            }
            pressFocusKey(Qt::Key_Return);
            // and on to the next row's cell, which commits the cell left
            ss->setCurrentCell(row, MainGrid::StdUncertaintyColumn - 1);
            EXPECT_TRUE(analysis == before)
                << differingAnalysisValues(analysis, before).join(' ').toStdString();
            EXPECT_EQ(analysis.records.SUParameter.ToleranceCategory,
                      before.records.SUParameter.ToleranceCategory);
            EXPECT_TRUE(ui_->prompts.empty());
        }
    }
}

}  // namespace
