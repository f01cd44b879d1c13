// The sampling noise worksheet driven through its controls: the circuit's
// noise, the entered ratio, the temperature scales, the other sources, the
// refused entries, and OK and Cancel with their question.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

#include "document/AnalysisDocument.h"
#include "model/State.h"
#include "support/ContextHelpKeys.h"
#include "support/GroupsUnderTest.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "worksheets/sampling/NoiseWorksheet.h"

namespace {

// Fixture for the noise worksheet, again on slot 12 but with no signal and no circuit entered. The
// worksheet writes accepted entries to the slot as they are made, so the tests can check
// analysis.sampling[12] while the window is still open. Tests that need a signal level set a
// component before they construct the worksheet.
class NoiseWorksheetTest : public ShellTest, protected GroupsUnderTest {
protected:
    // What the worksheet's opener hands it, from the test's groups.
    SamplingSubWorksheetParts parts() { return NoiseWorksheet::partsOf(own_.groups()); }
    const WorksheetServices& host() { return servicesOver(own_.groups()); }
    void SetUp() override {
        ShellTest::SetUp();
        ResetAnalysis(analysis, session, settings);
        session.CurrentModule = 12;
        analysis.sampling[12].SignalUnits = QStringLiteral("V");
    }
    // Picks a list entry as a user would. It is static and returns nothing, which ASSERT_GE needs;
    // a failed assertion leaves only this helper, and the calling test goes on.
    static void pick(QComboBox* list, const QString& text) {
        const int i = list->findText(text);
        // findText gives -1 for a text that isn't in the list, and selecting -1 would quietly
        // clear the list.
        ASSERT_GE(i, 0) << text.toStdString();
        list->setCurrentIndex(i);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it is
        // sent by hand. The index is set first so that a handler reading the list sees the new
        // unit.
        emit list->activated(i);
    }
    // 300 K, 1 kohm, 1 MHz, 1 mA and one junction.
    static void enterCircuit(NoiseWorksheet& w) {
        pick(w.BandwidthUnitsBox, QStringLiteral("MHz"));
        typeInto(w.BandwidthBox, QStringLiteral("1"));
        pick(w.TemperatureUnitsBox, QStringLiteral("K"));
        typeInto(w.TemperatureBox, QStringLiteral("300"));
        pick(w.ResistanceUnitsBox, QStringLiteral("kohm"));
        typeInto(w.ResistanceBox, QStringLiteral("1"));
        pick(w.CurrentUnitsBox, QStringLiteral("mA"));
        typeInto(w.CurrentBox, QStringLiteral("1"));
        typeInto(w.NumberJunctionsBox, QStringLiteral("1"));
    }
};

TEST_F(NoiseWorksheetTest, ANewAnalysisOpensEmpty) {
    NoiseWorksheet w(parts(), host());
    EXPECT_EQ(w.windowTitle(), "Sampling Noise Worksheet");
    for (QComboBox* l :
         {w.BandwidthUnitsBox, w.TemperatureUnitsBox, w.ResistanceUnitsBox, w.CurrentUnitsBox})
        EXPECT_EQ(l->currentIndex(), -1);
    for (QLineEdit* e : {w.BandwidthBox, w.TemperatureBox, w.NumberJunctionsBox, w.SN_RatioBox})
        EXPECT_EQ(e->text(), "");
    EXPECT_FALSE(w.IncludeOptionBox[1]->isChecked());
    // Option 1 is "Computed" and is the mode a new analysis starts in; option 0 is "Entered".
    EXPECT_TRUE(w.SN_OptionButton[1]->isChecked());
    EXPECT_EQ(w.NoiseSigmaBox->text(), "");
    EXPECT_EQ(analysis.sampling[12].NoiseTotalUncertainty, 0.0);
    analysis.system.SystemModuleTable.ModuleName[4] = QStringLiteral("Amplifier");
    session.CurrentModule = 4;
    NoiseWorksheet module(parts(), host());
    EXPECT_EQ(module.windowTitle(), "Sampling Noise Uncertainty for Amplifier");
}

TEST_F(NoiseWorksheetTest, TheCircuitGivesThermalShotAndTheirSum) {
    analysis.sampling[12].signalComponents.at(0).SignalComponentAmplitude = 1.0;
    analysis.sampling[12].signalComponents.at(0).SignalComponentIncluded = -1;
    NoiseWorksheet w(parts(), host());
    // One included component of amplitude 1 has an RMS value of sqrt(1/2) = 0.70711.
    EXPECT_NEAR(w.signalRms(), 0.70711, 5e-6);
    enterCircuit(w);
    // sqrt(4 k T B R) and sqrt(2 I q B) R with the exact SI constants, to 30 digits.
    EXPECT_NEAR(analysis.sampling[12].ThermalNoise / 4.07035477569216e-6, 1.0, 1e-12);
    EXPECT_NEAR(analysis.sampling[12].ShotNoise / 1.79007074385344e-5, 1.0, 1e-12);
    // Neither term included: no ratio.
    EXPECT_EQ(w.SN_RatioBox->text(), "");
    // The boxes let the thermal term (1) and the shot term (2) into the total. Both were computed
    // already, whether included or not.
    w.IncludeOptionBox[1]->click();
    w.IncludeOptionBox[2]->click();
    // The terms add as squares: sqrt((4.070e-6)^2 + (1.790e-5)^2) = 1.836e-5, not the plain sum of
    // 2.197e-5.
    EXPECT_NEAR(w.electronicNoise() / 1.83576445874736e-5, 1.0, 1e-12);
    EXPECT_NEAR(analysis.sampling[12].NoiseTotalUncertainty / 1.83576445874736e-5, 1.0, 1e-12);
    // The stored ratio is about 38518, from 0.70711 / 1.83576e-5.
    EXPECT_DOUBLE_EQ(analysis.sampling[12].NoiseSignalToNoiseRatio,
                     w.signalRms() / w.electronicNoise());
    // The boxes show two significant digits here, while the slot keeps the full value.
    EXPECT_EQ(w.NoiseSigmaBox->text(), "0.000018 V");
    EXPECT_EQ(w.ThermalNoiseBox->text(), "0.0000041");
    // In "Computed" mode a typed ratio gives way to the computed one.
    const QString computed = w.SN_RatioBox->text();
    typeInto(w.SN_RatioBox, QStringLiteral("5"));
    EXPECT_EQ(w.SN_RatioBox->text(), computed);

    // "Entered" takes the ratio as typed.
    w.SN_OptionButton[0]->click();
    typeInto(w.SN_RatioBox, QStringLiteral("1000"));
    // In this mode the noise follows from the ratio, 0.70711 / 1000 = 7.0711e-4, and the circuit's
    // 1.836e-5 no longer enters the total even though both boxes are still checked.
    EXPECT_NEAR(w.electronicNoise(), 7.0711e-4, 5e-9);
    EXPECT_NEAR(analysis.sampling[12].NoiseTotalUncertainty, 7.0711e-4, 5e-9);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(NoiseWorksheetTest, TheRatioComparesSignalAndNoiseInLikeUnits) {
    // The module input is held in mV (1000 mV, shown as 1 V): its RMS value is
    // sqrt(1/2) V = 0.70711 V, whatever units the amplitudes are held in.
    analysis.sampling[12].signalComponents.at(0).SignalComponentAmplitude = 1000.0;
    analysis.sampling[12].signalComponents.at(0).SignalComponentIncluded = -1;
    analysis.sampling[12].SignalUnitFactor = 0.001;  // V per mV
    NoiseWorksheet w(parts(), host());
    w.SN_OptionButton[0]->click();
    typeInto(w.SN_RatioBox, QStringLiteral("1000"));
    // Without the unit factor the signal would count as 707.11 and the noise would come out 1000
    // times too large, 0.70711 where 7.0711e-4 is right.
    EXPECT_NEAR(w.electronicNoise() / (std::sqrt(0.5) / 1000.0), 1.0, 1e-12);
    EXPECT_NEAR(analysis.sampling[12].NoiseTotalUncertainty / (std::sqrt(0.5) / 1000.0), 1.0,
                1e-12);
    // "Computed": 0.70711 V over the circuit's 1.83576e-5 V.
    w.SN_OptionButton[1]->click();
    enterCircuit(w);
    w.IncludeOptionBox[1]->click();
    w.IncludeOptionBox[2]->click();
    // The ratio is again about 38518, as for the same signal held in V.
    EXPECT_NEAR(
        analysis.sampling[12].NoiseSignalToNoiseRatio / (std::sqrt(0.5) / 1.83576445874736e-5), 1.0,
        1e-12);
}

TEST_F(NoiseWorksheetTest, UnitsReadTheShownNumberAndTemperaturesTheirScale) {
    {
        // This worksheet has its own scope so that it is gone before the second one opens and
        // reads the slot.
        NoiseWorksheet w(parts(), host());
        pick(w.BandwidthUnitsBox, QStringLiteral("kHz"));
        typeInto(w.BandwidthBox, QStringLiteral("10"));
        EXPECT_EQ(analysis.sampling[12].NoiseBandwidth, 1e4);
        pick(w.BandwidthUnitsBox, QStringLiteral("MHz"));
        // A change of unit keeps the number in the box and changes the stored value: 10 kHz is
        // 1e4, and the same 10 read as MHz is 1e7.
        EXPECT_EQ(analysis.sampling[12].NoiseBandwidth, 1e7);
        EXPECT_EQ(w.BandwidthBox->text(), "10");
        pick(w.TemperatureUnitsBox, QStringLiteral("deg C"));
        typeInto(w.TemperatureBox, QStringLiteral("26.85"));
        // Temperatures are stored in kelvin, so a scale needs an offset as well as a factor: 26.85
        // + 273.15 = 300.
        EXPECT_NEAR(analysis.sampling[12].NoiseTemperature, 300.0, 1e-12);
        w.cmd_OK();
    }
    NoiseWorksheet again(parts(), host());
    // The stored 300 K has to be turned back into the scale chosen before, and rounded so that no
    // stray digits show.
    EXPECT_EQ(again.TemperatureBox->text(), "26.85");
    EXPECT_EQ(again.BandwidthBox->text(), "10");
    EXPECT_EQ(again.BandwidthUnitsBox->currentText(), "MHz");
}

TEST_F(NoiseWorksheetTest, OtherSourcesEnterTheTotalByTheirCoefficient) {
    NoiseWorksheet w(parts(), host());
    typeInto(w.OtherLimitsBox[1], QStringLiteral("0.01"));
    typeInto(w.OtherConfBox[1], QStringLiteral("95"));
    // Limits at a confidence level are read as a normal distribution's: 0.01 / 1.95996 = 0.0051021
    // for 95 percent.
    EXPECT_NEAR(analysis.sampling[12].otherNoise.at(1).OtherNoiseUncertainty, 0.0051021, 5e-8);
    EXPECT_EQ(w.OtherSigmaBox[1]->text(), "0.0051");
    // A coefficient of 0 (the reset value) leaves the total at 0.
    EXPECT_EQ(analysis.sampling[12].NoiseTotalUncertainty, 0.0);
    typeInto(w.OtherCoeffBox[1], QStringLiteral("2"));
    EXPECT_NEAR(analysis.sampling[12].NoiseTotalUncertainty, 2.0 * 0.0051021, 1e-7);
    // At 100 percent the normal distribution would need infinite limits, so the limits are taken
    // as those of a uniform distribution: 0.01 / sqrt(3) = 0.0057735.
    typeInto(w.OtherConfBox[1], QStringLiteral("100"));
    EXPECT_NEAR(analysis.sampling[12].otherNoise.at(1).OtherNoiseUncertainty, 0.0057735, 5e-8);
    typeInto(w.OtherConfBox[1], QStringLiteral("0"));
    // A level of 0 gives no uncertainty, so the box is blank and the source drops out of the total
    // although its limits and its coefficient of 2 are still entered.
    EXPECT_EQ(w.OtherSigmaBox[1]->text(), "");
    EXPECT_EQ(analysis.sampling[12].NoiseTotalUncertainty, 0.0);
}

TEST_F(NoiseWorksheetTest, BadEntriesAreRefusedAndNothingStoredIsLost) {
    NoiseWorksheet w(parts(), host());
    typeInto(w.OtherLimitsBox[2], QStringLiteral("0.02"));
    typeInto(w.OtherConfBox[2], QStringLiteral("95"));
    typeInto(w.OtherCoeffBox[2], QStringLiteral("1.5"));
    const double total = analysis.sampling[12].NoiseTotalUncertainty;
    // The total is about 0.0153, from 1.5 * 0.02 / 1.95996. It must be above 0, or the comparison
    // at the end would hold even if the source had been lost.
    ASSERT_GT(total, 0.0);
    // Each row holds a box, the refused text, the message's title, the beginning of the message
    // and the text the box must return to. The junction box had no entry before, so it goes back
    // to empty.
    const struct {
        QLineEdit* box;
        const char *typed, *title, *message, *back;
    } rows[] = {
        {w.OtherCoeffBox[2], "-1", "Improper Coefficient",
         "Coefficients must be greater than or equal to zero.", "1.5"},
        {w.OtherConfBox[2], "120", "Improper Confidence Level", "The confidence level", "95"},
        {w.OtherLimitsBox[2], "abc", "Illegal Entry", "abc\nis not a number.", "0.02"},
        {w.NumberJunctionsBox, "40000", "Illegal Entry", "The number of junctions", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        ui_->prompts.clear();
        typeInto(r.box, QString::fromLatin1(r.typed));
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].title, r.title);
        EXPECT_TRUE(ui_->prompts[0].text.startsWith(QString::fromLatin1(r.message)))
            << ui_->prompts[0].text.toStdString();
        EXPECT_EQ(r.box->text(), r.back);
    }
    // The boxes were checked in the loop; these lines check that the slot behind them kept its
    // values as well.
    EXPECT_EQ(analysis.sampling[12].otherNoise.at(2).OtherNoiseCoefficient, 1.5);
    EXPECT_EQ(analysis.sampling[12].otherNoise.at(2).OtherNoiseConfidence, 95.0);
    EXPECT_EQ(analysis.sampling[12].otherNoise.at(2).OtherNoiseLimits, 0.02);
    EXPECT_EQ(analysis.sampling[12].NoiseJunctionCount, 0.0);
    EXPECT_DOUBLE_EQ(analysis.sampling[12].NoiseTotalUncertainty, total);
}

TEST_F(NoiseWorksheetTest, CancelAsksOnlyAfterAChangeAndNoPutsTheSlotBack) {
    analysis.sampling[12].otherNoise.at(1).OtherNoiseName = QStringLiteral("Mains pickup");
    {
        NoiseWorksheet w(parts(), host());
        // A mode switched and back is no change.
        w.SN_OptionButton[0]->click();
        w.SN_OptionButton[1]->click();
        // The comparison is between present and opening values, so two clicks that cancel out
        // leave nothing to ask about.
        EXPECT_FALSE(w.DetectWorksheetChanges());
        w.cmd_Cancel();
        EXPECT_TRUE(ui_->prompts.empty());
    }
    NoiseWorksheet w(parts(), host());
    enterCircuit(w);
    typeInto(w.OtherNameBox[1], QStringLiteral("Ground loop"));
    // The entries are in the slot before OK is pressed. That is why No has to put the old values
    // back and can't simply close the window.
    ASSERT_GT(analysis.sampling[12].NoiseBandwidth, 0.0);
    // Cancel to the question keeps the window and the entries.
    ui_->answers.push_back(MsgAnswer::Cancel);
    w.cmd_Cancel();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Do you want to retain noise analysis changes?");
    EXPECT_EQ(ui_->prompts[0].title, "Changes Made");
    EXPECT_EQ(analysis.sampling[12].NoiseBandwidth, 1e6);
    // The same window is cancelled a second time, which works only because the first answer kept
    // it open.
    ui_->answers.push_back(MsgAnswer::No);
    w.cmd_Cancel();
    EXPECT_EQ(analysis.sampling[12].NoiseBandwidth, 0.0);
    EXPECT_EQ(analysis.sampling[12].NoiseBandwidthUnits, "");
    EXPECT_EQ(analysis.sampling[12].otherNoise.at(1).OtherNoiseName, "Mains pickup");
    // Restoring covers the computed results too, not only what was typed: the thermal noise is
    // back at 0 along with the bandwidth.
    EXPECT_EQ(analysis.sampling[12].ThermalNoise, 0.0);
    EXPECT_FALSE(session.AnalysisChanged);
}

TEST_F(NoiseWorksheetTest, OkMarksTheAnalysisOnlyWhenSomethingChanged) {
    {
        NoiseWorksheet w(parts(), host());
        w.cmd_OK();
        EXPECT_FALSE(session.AnalysisChanged);
    }
    NoiseWorksheet w(parts(), host());
    // The last argument, false, leaves the text as an entry still being edited, so nothing but OK
    // can take it over. If OK looked for changes first, it would miss the 3 and leave the analysis
    // unmarked.
    typeInto(w.NumberJunctionsBox, QStringLiteral("3"), false);
    // OK takes the entry being edited before it checks.
    w.NumberJunctionsBox->setFocus();
    w.cmd_OK();
    EXPECT_EQ(analysis.sampling[12].NoiseJunctionCount, 3.0);
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_FALSE(session.ErrorFlag);
}

// F1 in a box opens the page of its row's info button; elsewhere, the
// worksheet's page.
TEST_F(NoiseWorksheetTest, F1OpensThePageOfTheRowItIsPressedIn) {
    NoiseWorksheet w(parts(), host());
    w.show();
    struct Case {
        const char* focus;
        int page;
    } cases[] = {{"BandwidthBox", 622},        {"BandwidthUnitsBox", 622},
                 {"TemperatureBox", 623},      {"ResistanceUnitsBox", 624},
                 {"CurrentBox", 625},          {"NumberJunctionsBox", 626},
                 {"IncludeOptionBox(1)", 617}, {"IncludeOptionBox(2)", 618},
                 {"OtherLimitsBox(3)", 634},   {"SN_RatioBox", 193}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        auto* focus = w.findChild<QWidget*>(QString::fromLatin1(c.focus));
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(pageOfF1(focus, *ui_), c.page);
    }
    w.cmd_Cancel();
}

TEST_F(NoiseWorksheetTest, Picture) {
    // The signal is set before the worksheet is built, so the picture shows a computed ratio and
    // not an empty box.
    analysis.sampling[12].signalComponents.at(0).SignalComponentAmplitude = 1.0;
    analysis.sampling[12].signalComponents.at(0).SignalComponentIncluded = -1;
    NoiseWorksheet w(parts(), host());
    w.show();
    enterCircuit(w);
    w.IncludeOptionBox[1]->click();
    w.IncludeOptionBox[2]->click();
    typeInto(w.OtherNameBox[1], QStringLiteral("Power supply ripple"));
    typeInto(w.OtherLimitsBox[1], QStringLiteral("0.01"));
    typeInto(w.OtherConfBox[1], QStringLiteral("95"));
    typeInto(w.OtherCoeffBox[1], QStringLiteral("1"));
    QApplication::processEvents();
    const QImage shot = w.grab().toImage();
    expectShowsWindow(w, shot);
    // The window has to fit a screen of 1280 by 800 with all its rows filled in.
    EXPECT_LE(w.width(), 1280);
    EXPECT_LE(w.height(), 800);
    saveScreenshot(shot, QStringLiteral("sampling_noise_worksheet.png"));
    w.cmd_OK();
}

}  // namespace
