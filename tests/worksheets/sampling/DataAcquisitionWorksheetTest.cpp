// The digital sampling worksheet driven through its controls: the header for
// the main analysis and for a module, the rows and the total, the entries
// that a check refuses, the signal sub-worksheet's return and Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <cmath>

#include "core/SamplingComputation.h"
#include "core/SamplingReportTable.h"
#include "core/TemplateIdentification.h"
#include "data/ui/UnitsSelection.h"
#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "system/ui/SystemModelForm.h"
#include "worksheets/sampling/DataAcquisitionFixture.h"
#include "worksheets/sampling/DataAcquisitionWorksheet.h"
#include "worksheets/sampling/ImpulseErrorWorksheet.h"
#include "worksheets/sampling/NoiseWorksheet.h"
#include "worksheets/sampling/SensorErrorWorksheet.h"
#include "worksheets/sampling/SignalCharacteristics.h"

namespace {

// Nothing is typed in this test: building the worksheet fills the header and also writes defaults
// back into the analysis. The checks therefore read both the controls and the model. The main
// analysis lives in slot 12 and modules use their own number, so the module number box is hidden
// here.
TEST_F(DataAcquisitionWorksheetTest, OpensAResetSlotForTheMainAnalysis) {
    analysis.system.SystemModuleTable.ModuleName[12] = QStringLiteral("Front-end converter");
    // Cleared before the worksheet is built, because the default unit is filled in during
    // construction. Clearing it afterwards would leave the box and the slot disagreeing.
    analysis.sampling[12].ApertureTimeUnits.clear();
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(groups_), servicesOver(groups_));
    EXPECT_EQ(w.windowTitle(), "Digital Sampling Uncertainty Worksheet");
    EXPECT_EQ(w.SystemNameBox->text(), "");
    EXPECT_EQ(w.findChild<QLabel*>("pnl_SystemLbl")->text(), " Parameter Name");
    EXPECT_EQ(w.findChild<QLineEdit*>("txt_Description")->text(), "Front-end converter");
    // The worksheet is never shown here, so isVisible() would be false for every child.
    // isVisibleTo(&w) asks instead whether the box would appear if the worksheet did.
    EXPECT_FALSE(w.ModuleNumberBox->isVisibleTo(&w));
    EXPECT_EQ(w.NominalValueBox->text(), "10.000");
    EXPECT_EQ(w.NominalUnitsBox->text(), "V");
    // Row numbers index the control arrays directly, starting at 1. Rows 1 to 6 have a coefficient
    // and an uncertainty panel, while entry box 7 is the full scale, which feeds row 2 and has
    // neither checked here.
    for (int row = 1; row <= 6; ++row) {
        EXPECT_EQ(w.CoefficientBox[std::size_t(row)]->text(), "1.0") << row;
        EXPECT_EQ(w.SamplingSigmaPanel[std::size_t(row)]->text(), "") << row;
    }
    EXPECT_EQ(w.SamplingErrorBox[1]->text(), "");
    EXPECT_EQ(w.RateUnitsBox->currentText(), "Hz");
    // Empty aperture units take "Sec"; empty full-scale units the input's.
    EXPECT_EQ(analysis.sampling[12].ApertureTimeUnits, "Sec");
    EXPECT_EQ(w.ApertureUnitsBox->currentText(), "Sec");
    EXPECT_EQ(analysis.sampling[12].SamplingFullScaleUnits, "V");
    EXPECT_EQ(w.SamplingErrorTotalPanel->text(), "");
    // The subject parameter is the input of slots 0 and 11.
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleOutputValue[11], 10.0);
    EXPECT_EQ(analysis.system[0].ModuleOutputUnits, "V");
    // The multipliers turn a shown rate into Hz and rise by a factor of 1000 per list entry: index
    // 1 is kHz, index 2 is MHz, and index 4 gives 1000^4 = 1e12.
    EXPECT_EQ(session.FrequencyUnitMultipliers[4], 1e12);
}

// The configuration picks which parameter names the header. An empty configuration falls to the
// same side as "MTE". The captions are compared exactly, including the two spaces after the first
// word.
TEST_F(DataAcquisitionWorksheetTest, HeaderNamesTheParameterByConfiguration) {
    analysis.records.SUParameter.ParameterName = QStringLiteral("DC Voltage");
    analysis.records.MTEParameter.ParameterName = QStringLiteral("Voltmeter input");
    const struct {
        const char *config, *name, *caption;
    } rows[] = {{"SU", "DC Voltage", "Subject  Parameter Name"},
                {"MTE", "Voltmeter input", "Measuring  Parameter Name"},
                {"", "Voltmeter input", "Measuring  Parameter Name"}};
    // The header is filled while the worksheet is built, so the configuration has to be set first
    // and a new worksheet is needed for each row of the table.
    for (const auto& r : rows) {
        analysis.mainTable.MeasurementConfiguration = QString::fromLatin1(r.config);
        DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(groups_),
                                   servicesOver(groups_));
        EXPECT_EQ(w.SystemNameBox->text(), r.name) << r.config;
        EXPECT_EQ(w.findChild<QLabel*>("pnl_SystemLbl")->text(), r.caption) << r.config;
    }
}

// A module's input is the output of the slot before it: with CurrentModule 3, the value, format
// and units come from slot 2, while the module's own name comes from slot 3.
TEST_F(DataAcquisitionWorksheetTest, ModuleSlotTakesItsInputFromTheSlotBefore) {
    session.CurrentModule = 3;
    analysis.system.SystemName = QStringLiteral("Data logger");
    analysis.system.SystemModuleTable.ModuleName[3] = QStringLiteral("Converter");
    analysis.system.SystemModuleTable.ModuleOutputValue[2] = 2.5;
    // The format decides the text as well as the value: 2.5 under two decimals must show as
    // "2.50", so a header that ignored the stored format would fail below.
    analysis.system[2].ModuleOutputValueFormat = QStringLiteral("#,##0.00");
    analysis.system[2].ModuleOutputUnits = QStringLiteral("mV");
    analysis.system[2].ModuleUncertaintyUnits = QStringLiteral("mV");
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(groups_), servicesOver(groups_));
    EXPECT_EQ(w.SystemNameBox->text(), "Data logger");
    EXPECT_EQ(w.ModuleNameBox->text(), "Converter");
    EXPECT_EQ(w.ModuleNumberBox->text(), "3");
    EXPECT_FALSE(w.findChild<QLineEdit*>("txt_Description")->isVisibleTo(&w));
    EXPECT_EQ(w.NominalValueBox->text(), "2.50");
    EXPECT_EQ(w.SamplingUnitsBox[5]->text(), "mV");
    EXPECT_EQ(w.SamplingErrorUnitsPanel->text(), "mV");
    // A value typed earlier for this input is shown in its place.
    analysis.sampling[3].SamplingInputValueEntered = -1;
    // The entered flag is -1 for set and 0 for not set. With it set, 3.0 under one decimal shows
    // as "3.0" and hides the 2.50 that slot 2 still offers.
    analysis.sampling[3].SamplingInputValue = 3.0;
    analysis.sampling[3].SamplingInputValueFormat = QStringLiteral("#,##0.0");
    // The first worksheet took its header text when it was built, so a second one has to be opened
    // to read the stored entry.
    DataAcquisitionWorksheet again(DataAcquisitionWorksheet::partsOf(groups_),
                                   servicesOver(groups_));
    EXPECT_EQ(again.NominalValueBox->text(), "3.0");
}

TEST_F(DataAcquisitionWorksheetTest, RowsAndTotalFollowTheEntries) {
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(groups_), servicesOver(groups_));
    // Row 2 needs both the full scale and the bits. With 10 and 12 bits it gives 10 / 2^13 / sqrt
    // 3 = 0.0012207 / 1.73205 = 7.0477e-4.
    typeInto(w.SamplingErrorBox[7], QStringLiteral("10"));
    typeInto(w.SamplingErrorBox[2], QStringLiteral("12"));
    EXPECT_EQ(analysis.sampling[12].SignificantBits, 12.0);
    EXPECT_NEAR(analysis.sampling[12].rows.at(2).SamplingRowUncertainty, 7.0477e-4, 5e-9);
    // Two significant digits, not 0.0007, and the total shows the row's decimals.
    EXPECT_EQ(w.SamplingSigmaPanel[2]->text(), "0.00070");
    EXPECT_EQ(w.SamplingErrorTotalPanel->text(), "0.00070");
    typeInto(w.CoefficientBox[2], QStringLiteral("-2"));
    // The total is a root of summed squares, so the minus sign of the coefficient drops out: 2 x
    // 7.0477e-4 = 1.40954e-3. Doubling the rounded constant also doubles its rounding error, to
    // about 6.6e-9, hence the wider tolerance.
    EXPECT_NEAR(analysis.sampling[12].SamplingTotalUncertainty, 2.0 * 7.0477e-4, 1e-8);
    // Bits of 0 empty the row and store 0.
    typeInto(w.SamplingErrorBox[2], QStringLiteral("0"));
    // An uncertainty of 0 is shown as an empty panel, the same as in a reset slot, not as a row of
    // zeros.
    EXPECT_EQ(w.SamplingSigmaPanel[2]->text(), "");
    EXPECT_EQ(analysis.sampling[12].rows.at(2).SamplingRowUncertainty, 0.0);
    // Sensing limits of 0.0003 at 95 %: 0.0003 / 1.959964 = 0.000153.
    analysis.sampling[12].rows.at(6).SamplingRowConfidence = 95.0;
    // The confidence has to be in the row already, because leaving the box computes the
    // uncertainty from the limit and the confidence together.
    typeInto(w.SamplingErrorBox[6], QStringLiteral("0.0003"));
    EXPECT_NEAR(analysis.sampling[12].rows.at(6).SamplingRowUncertainty, 1.530640e-4, 5e-10);
    EXPECT_EQ(w.SamplingSigmaPanel[6]->text(), "0.00015");
    // A negative coefficient and a bit count of 0 are both legal entries, so none of the steps
    // above may have raised a message.
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(DataAcquisitionWorksheetTest, BadEntriesAreRefusedAndTheEarlierValueComesBack) {
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(groups_), servicesOver(groups_));
    // A good value goes in first, so the checks after the loop can tell that the refusals left an
    // accepted entry alone.
    typeInto(w.SamplingErrorBox[2], QStringLiteral("12"));
    // A row holds the box, the text typed, the start of the message and the text the box must
    // return to. The third entry is a digit one followed by a capital letter O, which looks like
    // ten but does not parse.
    const struct {
        QLineEdit* box;
        const char *typed, *message, *back;
    } rows[] = {
        {w.SamplingErrorBox[1], "-100", "The sampling rate cannot be negative.", ""},
        {w.CoefficientBox[2], "two", "two\nis not a number.", "1.0"},
        {w.SamplingErrorBox[7], "1O", "1O\nis not a number.", ""},
        // A square beyond the largest number cannot enter the total.
        {w.CoefficientBox[2], "1e300", "1e300\nis too large", "1.0"},
        {w.SamplingErrorBox[7], "1e300", "1e300\nis too large", ""},
    };
    // The rows share one worksheet on purpose: a refusal that left something behind would show up
    // in a later row or in the slot checks after the loop. Clearing the prompts makes the count
    // below belong to the current entry.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        ui_->prompts.clear();
        typeInto(r.box, QString::fromLatin1(r.typed));
        // This has to be an ASSERT, since the next lines index the first prompt and would read
        // past the end of an empty list.
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_TRUE(ui_->prompts[0].text.startsWith(QString::fromLatin1(r.message)))
            << ui_->prompts[0].text.toStdString();
        EXPECT_EQ(ui_->prompts[0].title, "Illegal Entry");
        EXPECT_EQ(r.box->text(), r.back);
    }
    // The slot must hold what it held after the 12 bits went in: rate and full scale still 0, the
    // coefficient still 1. A box that reverts while the model keeps the refused number would pass
    // the loop and fail here.
    EXPECT_EQ(analysis.sampling[12].SignificantBits, 12.0);
    EXPECT_EQ(analysis.sampling[12].SamplingRate, 0.0);
    EXPECT_EQ(analysis.sampling[12].rows.at(2).SamplingRowCoefficient, 1.0);
    EXPECT_EQ(analysis.sampling[12].SamplingFullScale, 0.0);
    // The bits take digits only: a minus sign is not taken.
    ui_->prompts.clear();
    // The box drops the minus sign and keeps the 3, so what gets committed is a valid count and no
    // refusal follows. The coefficient boxes differ: they accept a sign.
    typeInto(w.SamplingErrorBox[2], QStringLiteral("-3"));
    EXPECT_EQ(w.SamplingErrorBox[2]->text(), "3");
    EXPECT_EQ(analysis.sampling[12].SignificantBits, 3.0);
    EXPECT_TRUE(ui_->prompts.empty());
}

// Entries each a number whose square is finite, yet with the others a row's
// c u or the rows' sum of squares beyond the largest number: the last entry
// is refused, naming it, and the worksheet is as it was before it.
TEST_F(DataAcquisitionWorksheetTest, AnEntryThatMakesATermOrTheTotalOverflowIsRefused) {
    // A box is named by a pair: true with a row for an entry box, false with a row for a
    // coefficient box. The boxOf lambda below turns the pair into the control, because the
    // worksheet does not exist yet when the table is built.
    const auto entry = [](int row) { return std::pair{true, row}; };
    const auto coefficient = [](int row) { return std::pair{false, row}; };
    // Range is lost in the squaring. In the first case 1e154 / 1.96 = 5.1e153, and times the
    // coefficient 1e154 that is 5.1e307, which a double still holds; its square, about 2.6e615, is
    // far past the limit of 1.8e308.
    const struct {
        const char* name;
        std::vector<std::pair<std::pair<bool, int>, const char*>> typed;  // the last refused
    } cases[] = {
        // Sensing 1e154 at 95 %: u 5.1e153; c u 5.1e307.
        {"a coefficient beside the sensing row",
         {{entry(6), "1e154"}, {coefficient(6), "1e154"}}},
        {"the sensing limits beside a coefficient",
         {{entry(7), "10"}, {entry(2), "12"}, {coefficient(6), "1e154"}, {entry(6), "1e154"}}},
        // 1e10 / 2^2 / sqrt 3 = 1.44e9 times 1e150.
        {"a full scale beside the quantization coefficient",
         {{entry(6), "0.001"}, {entry(2), "1"}, {coefficient(2), "1e150"}, {entry(7), "1e10"}}},
        // 1e154 / 2^1.5 / sqrt 3 x 6 = 1.22e154 (square 1.50e308) and
        // 1.3e154 / 1.96 = 6.63e153 (square 4.40e307): the sum beyond 1.8e308.
        {"the rows' sum of squares",
         {{entry(7), "1e154"}, {entry(2), "0.5"}, {coefficient(2), "6"}, {entry(6), "1.3e154"}}},
    };
    // A copy by value, taken before any case runs. Restoring it inside the loop keeps the huge
    // numbers of one case out of the next.
    const SamplingSlot fresh = analysis.sampling[12];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui_->prompts.clear();
        analysis.sampling[12] = fresh;
        // Set after the slot is restored, which would wipe it, and before the worksheet is built.
        // The sensing row needs it to turn a limit into an uncertainty.
        analysis.sampling[12].rows.at(6).SamplingRowConfidence = 95.0;
        DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(groups_),
                                   servicesOver(groups_));
        const auto boxOf = [&w](std::pair<bool, int> b) {
            return b.first ? w.SamplingErrorBox[std::size_t(b.second)]
                           : w.CoefficientBox[std::size_t(b.second)];
        };
        // Gathers the total, the seven entries, the six coefficients and the six row uncertainties
        // into one list, so a single comparison covers the text on screen before and after the
        // refusal.
        const auto shown = [&w] {
            QStringList texts{w.SamplingErrorTotalPanel->text()};
            for (int row = 1; row <= 7; ++row)
                texts << w.SamplingErrorBox[std::size_t(row)]->text();
            for (int row = 1; row <= 6; ++row)
                texts << w.CoefficientBox[std::size_t(row)]->text()
                      << w.SamplingSigmaPanel[std::size_t(row)]->text();
            return texts;
        };
        // Types everything but the last entry. Writing i + 1 < size() avoids size() - 1, which
        // would wrap to a huge number for an empty list.
        for (std::size_t i = 0; i + 1 < c.typed.size(); ++i)
            typeInto(boxOf(c.typed[i].first), QString::fromLatin1(c.typed[i].second));
        // If an earlier entry had been refused, the single prompt counted below could not be put
        // down to the last one.
        ASSERT_TRUE(ui_->prompts.empty());
        const SamplingSlot slotBefore = analysis.sampling[12];
        const QStringList shownBefore = shown();
        // The starting total must be a real, positive number. Were it 0, the check that it is
        // unchanged could not tell a kept total from one that had been reset.
        ASSERT_TRUE(std::isfinite(slotBefore.SamplingTotalUncertainty));
        ASSERT_GT(slotBefore.SamplingTotalUncertainty, 0.0);
        const QString refused = QString::fromLatin1(c.typed.back().second);
        typeInto(boxOf(c.typed.back().first), refused);
        EXPECT_EQ(ui_->prompts.size(), 1u);
        // EXPECT_EQ lets the test go on, so the size is checked again before indexing. The state
        // checks further down still run even when no message came.
        if (!ui_->prompts.empty()) {
            EXPECT_EQ(ui_->prompts[0].title, "Illegal Entry");
            EXPECT_EQ(ui_->prompts[0].text, TooLargeTermRefusal(refused));
        }
        // Boxes, rows, total and the slot as before the entry: no total of
        // 0 or beyond the largest number is kept.
        EXPECT_EQ(shown(), shownBefore);
        EXPECT_TRUE(analysis.sampling[12] == slotBefore);
        // The comparison of whole slots reports just true or false; this one prints both totals
        // when they differ.
        EXPECT_EQ(analysis.sampling[12].SamplingTotalUncertainty,
                  slotBefore.SamplingTotalUncertainty);
    }
    // A sub-worksheet's result beside a coefficient: refused alike, naming
    // the row's uncertainty, with the sensor's entries gone back.
    ui_->prompts.clear();
    analysis.sampling[12] = fresh;
    analysis.system.SystemModuleTable.ModuleOutputValue[11] = 10.0;
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(groups_),
                               servicesOver(groups_));
    typeInto(w.SamplingErrorBox[7], QStringLiteral("10"));
    typeInto(w.SamplingErrorBox[2], QStringLiteral("12"));
    // Accepted at this point because row 6 has no uncertainty yet and its term is 0. The overflow
    // appears once the sensor worksheet supplies 5.1e153 to multiply it by.
    typeInto(w.CoefficientBox[6], QStringLiteral("1e154"));
    const SamplingSlot slotBefore = analysis.sampling[12];
    const QString totalBefore = w.SamplingErrorTotalPanel->text();
    // The handler is registered before the click, because the click opens a modal dialog and does
    // not return until that dialog closes. The handler drives the dialog from inside that wait.
    whenModalOpens<SensorErrorWorksheet>([](SensorErrorWorksheet* e) {
        typeInto(e->FixedBox, QStringLiteral("1e154"));
        typeInto(e->ConfidenceLevelBox, QStringLiteral("95"));
        e->cmd_OK();
    });
    w.cmdErrorSource[6]->click();
    // 1e154 / 1.959964 = 5.1021e153.
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, TooLargeTermRefusal(QStringLiteral("5.10E+153")));
    // The slot also holds the sensor worksheet's own fields, so equality here means its confirmed
    // entries were undone along with row 6.
    EXPECT_TRUE(analysis.sampling[12] == slotBefore);
    EXPECT_EQ(w.SamplingErrorTotalPanel->text(), totalBefore);
    EXPECT_EQ(w.SamplingErrorBox[6]->text(), "");
}

// A unit picked that makes a term square beyond the largest number: the list
// goes back to the unit accepted, naming the row's uncertainty.
TEST_F(DataAcquisitionWorksheetTest, AUnitThatMakesATermOverflowIsRefused) {
    // A reference into the slot, so the lines below change the analysis itself. They come before
    // the worksheet is built, and the -1 marks the component as included so that it counts in the
    // aperture row.
    auto& component = analysis.sampling[12].signalComponents.at(0);
    component.SignalComponentAmplitude = 1e150;
    component.SignalComponentFrequency = 1.0;
    component.SignalComponentIncluded = -1;
    analysis.sampling[12].ApertureTimeUnits = QStringLiteral("Sec");
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(groups_),
                               servicesOver(groups_));
    // 1 s: 2 pi 1e150 / sqrt 6 = 2.565e150, times 1e3; a minute makes it 60 times that.
    typeInto(w.SamplingErrorBox[3], QStringLiteral("1"));
    // The term is now 2.565e153 and its square about 6.6e306, which still fits. In minutes the
    // term would be 1.54e155 and its square about 2.4e310, which does not.
    typeInto(w.CoefficientBox[3], QStringLiteral("1e3"));
    ASSERT_TRUE(ui_->prompts.empty());
    const SamplingSlot slotBefore = analysis.sampling[12];
    const QString totalBefore = w.SamplingErrorTotalPanel->text(),
                  rowBefore = w.SamplingSigmaPanel[3]->text();
    ASSERT_FALSE(totalBefore.isEmpty());
    const int minutes = w.ApertureUnitsBox->findText(QStringLiteral("Min"));
    // In Qt, setCurrentIndex does not emit activated; that signal is for a choice made by the
    // user. The test sets the index first and then emits the signal, so the handler finds the new
    // unit already selected.
    w.ApertureUnitsBox->setCurrentIndex(minutes);
    emit w.ApertureUnitsBox->activated(minutes);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    // The message gives the row's uncertainty without its coefficient: 60 x 2.565e150 = 1.54e152.
    // Nothing was typed, so there is no entry text to name.
    EXPECT_EQ(ui_->prompts[0].text, TooLargeTermRefusal(QStringLiteral("1.54E+152")));
    EXPECT_EQ(w.ApertureUnitsBox->currentText(), "Sec");
    EXPECT_TRUE(analysis.sampling[12] == slotBefore);
    EXPECT_EQ(w.SamplingErrorTotalPanel->text(), totalBefore);
    EXPECT_EQ(w.SamplingSigmaPanel[3]->text(), rowBefore);
}

TEST_F(DataAcquisitionWorksheetTest, ApertureWiderThanTheSamplePeriodIsRefused) {
    // The index and the text describe the same unit and are set together; index 2 is MHz. A rate
    // is stored in Hz whatever the unit, so a typed 1 becomes 1e6.
    analysis.sampling[12].SamplingRateUnitsIndex = 2;
    analysis.sampling[12].SamplingRateUnits = QStringLiteral("MHz");
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(groups_), servicesOver(groups_));
    ASSERT_EQ(w.RateUnitsBox->currentText(), "MHz");
    ASSERT_EQ(w.ApertureUnitsBox->currentText(), "uSec");
    typeInto(w.SamplingErrorBox[1], QStringLiteral("1"));
    EXPECT_EQ(analysis.sampling[12].SamplingRate, 1e6);
    // At 1 MHz the sample period is 1 us, so this aperture is exactly as wide as the period.
    // Equality is accepted; the 1.1 typed next is the first value beyond it.
    typeInto(w.SamplingErrorBox[3], QStringLiteral("1"));
    EXPECT_TRUE(ui_->prompts.empty());
    // The stored time is in seconds and comes from a unit conversion, which may land a rounding
    // step away from the literal 1e-6. EXPECT_DOUBLE_EQ allows for that.
    EXPECT_DOUBLE_EQ(analysis.sampling[12].ApertureTime, 1e-6);
    typeInto(w.SamplingErrorBox[3], QStringLiteral("1.1"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Sampling Aperture");
    EXPECT_EQ(w.SamplingErrorBox[3]->text(), "1");
    EXPECT_DOUBLE_EQ(analysis.sampling[12].ApertureTime, 1e-6);
    // The flag lives in the session, which outlasts the entry and is shared with the
    // sub-worksheets, so a refusal must not leave it raised.
    EXPECT_FALSE(session.ErrorFlag);
}

TEST_F(DataAcquisitionWorksheetTest, UnitsListsReadTheShownNumberInTheNewUnit) {
    analysis.sampling[12].SamplingRateUnitsIndex = 1;
    analysis.sampling[12].SamplingRateUnits = QStringLiteral("kHz");
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(groups_), servicesOver(groups_));
    typeInto(w.SamplingErrorBox[1], QStringLiteral("50"));
    EXPECT_EQ(analysis.sampling[12].SamplingRate, 50e3);
    // A new unit re-reads the number on screen and does not convert it: the box keeps 50, and the
    // stored rate goes from 50 kHz to 50 MHz.
    w.RateUnitsBox->setCurrentIndex(2);
    emit w.RateUnitsBox->activated(2);
    EXPECT_EQ(analysis.sampling[12].SamplingRate, 50e6);
    EXPECT_EQ(analysis.sampling[12].SamplingRateUnits, "MHz");
    EXPECT_EQ(w.SamplingErrorBox[1]->text(), "50");
    // The aperture in a unit that makes it wider than the period is refused.
    ASSERT_EQ(w.ApertureUnitsBox->currentText(), "uSec");
    w.ApertureUnitsBox->setCurrentIndex(4);  // nSec
    emit w.ApertureUnitsBox->activated(4);
    // At 50 MHz the period is 20 ns, so 10 nSec fits. The same 10 read as mSec would be 500,000
    // times the period, which is why the next choice is refused and the list returns to nSec.
    typeInto(w.SamplingErrorBox[3], QStringLiteral("10"));
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_DOUBLE_EQ(analysis.sampling[12].ApertureTime, 10e-9);
    EXPECT_EQ(analysis.sampling[12].ApertureTimeUnits, "nSec");
    w.ApertureUnitsBox->setCurrentIndex(2);  // mSec
    emit w.ApertureUnitsBox->activated(2);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(w.ApertureUnitsBox->currentText(), "nSec");
    EXPECT_DOUBLE_EQ(analysis.sampling[12].ApertureTime, 10e-9);
}

TEST_F(DataAcquisitionWorksheetTest, TheDefinedSignalGivesRowOneAndTheTotal) {
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(groups_), servicesOver(groups_));
    int opened = 0;
    whenModalOpens<SignalCharacteristics>([&](SignalCharacteristics* s) {
        ++opened;
        defineSignal(s, QStringLiteral("1000"));
    });
    w.cmdErrorSource[1]->click();
    EXPECT_EQ(opened, 1);
    // The rate typed in the signal worksheet comes back into row 1's box. With no other row
    // contributing, the total shows the same text as that row: 0.0252644 rounded to 0.0253.
    EXPECT_EQ(w.SamplingErrorBox[1]->text(), "1000");
    EXPECT_EQ(w.SamplingSigmaPanel[1]->text(), "0.0253");
    EXPECT_EQ(w.SamplingErrorTotalPanel->text(), "0.0253");
    EXPECT_NEAR(analysis.sampling[12].SamplingTotalUncertainty, 0.0252644, 1e-7);
    EXPECT_TRUE(ui_->prompts.empty());

    // The report table shows what the worksheet shows.
    w.FillReportTable();
    EXPECT_EQ(session.ReportTable[1][1], "SamplingRate");
    EXPECT_EQ(session.ReportTable[1][2], "1000");
    EXPECT_EQ(session.ReportTable[1][3], "Hz");
    EXPECT_EQ(session.ReportTable[1][4], "0.0253");
    EXPECT_EQ(session.ReportTable[1][5], "1.0");

    // Cancel leaves the slot as it was when the worksheet opened.
    w.cmd_Cancel();
    // The OK inside the signal worksheet is not final: Cancel here also undoes the signal
    // definition and the rate it had already handed over.
    EXPECT_EQ(analysis.sampling[12].SamplingRate, 0.0);
    EXPECT_EQ(analysis.sampling[12].signalComponents.at(0).SignalComponentAmplitude, 0.0);
    EXPECT_EQ(analysis.sampling[12].signalComponents.at(0).SignalComponentIncluded, 0);
    EXPECT_EQ(analysis.sampling[12].SignalSamplingUncertainty, 0.0);
    EXPECT_EQ(analysis.sampling[12].SamplingTotalUncertainty, 0.0);
}

// A signal so small that its format fails sets ErrorFlag inside the signal
// worksheet; its OK still counts.
TEST_F(DataAcquisitionWorksheetTest, ATinySignalsOkIsNotTakenForACancel) {
    analysis.sampling[12].SignalErrorModel = 1;  // "Quadratic Spline" adds every positive term
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(groups_), servicesOver(groups_));
    whenModalOpens<SignalCharacteristics>([&](SignalCharacteristics* s) {
        typeInto(s->AmplitudeBox[0], QStringLiteral("1E-30"));
        typeInto(s->FrequencyBox[0], QStringLiteral("100"));
        s->ComponentButton[0]->click();
        typeInto(s->SamplingFreqBox, QStringLiteral("1000"));
        s->cmd_OK();
    });
    w.cmdErrorSource[1]->click();
    const auto texts = ui_->messageTexts();
    ASSERT_FALSE(texts.empty());
    // The message is expected, but it warns and does not refuse: the rate and the uncertainty
    // checked next were still taken.
    EXPECT_EQ(texts[0], "Uncertainty units are too small relative to the nominal units.");
    EXPECT_EQ(w.SamplingErrorBox[1]->text(), "1000");
    // The check is on a ratio because the value is near 1e-33. A plain difference with a tolerance
    // such as 1e-12 would also accept 0, which is what a lost OK would leave.
    EXPECT_NEAR(analysis.sampling[12].rows.at(1).SamplingRowUncertainty / 1.00305e-33, 1.0, 1e-5);
    EXPECT_NEAR(analysis.sampling[12].SamplingTotalUncertainty / 1.00305e-33, 1.0, 1e-5);
    EXPECT_EQ(w.SamplingSigmaPanel[1]->text(), "1.00E-33");
}

TEST_F(DataAcquisitionWorksheetTest, ACancelledSignalWorksheetChangesNothing) {
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(groups_), servicesOver(groups_));
    whenModalOpens<SignalCharacteristics>([&](SignalCharacteristics* s) {
        typeInto(s->AmplitudeBox[0], QStringLiteral("1"));
        // Something is typed before the Cancel, so that there is a change to throw away. The
        // checks then look at the model and at the rate box of the outer worksheet.
        s->cmd_Cancel();
    });
    w.cmdErrorSource[1]->click();
    EXPECT_EQ(analysis.sampling[12].signalComponents.at(0).SignalComponentAmplitude, 0.0);
    EXPECT_EQ(w.SamplingErrorBox[1]->text(), "");
}

TEST_F(DataAcquisitionWorksheetTest, ARateThatTheApertureRefusesIsTakenBack) {
    // The aperture is held twice: here in seconds, and in row 3 as the number shown, 10 for 10 us.
    // At the stored 50 Hz the period is 20 ms, so the worksheet opens with a valid pair.
    analysis.sampling[12].ApertureTime = 10e-6;
    analysis.sampling[12].rows.at(3).SamplingRowLimits = 10.0;
    analysis.sampling[12].rows.at(3).SamplingRowLimitsFormat = QStringLiteral("#,##0");
    analysis.sampling[12].rows.at(1).SamplingRowLimits = 50.0;
    analysis.sampling[12].SamplingRate = 50.0;
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(groups_), servicesOver(groups_));
    ASSERT_EQ(w.SamplingErrorBox[3]->text(), "10");
    // 200000 Hz gives a period of 5 us, shorter than the 10 us aperture. The signal worksheet
    // accepts the rate, and it is refused when the outer worksheet takes it over.
    whenModalOpens<SignalCharacteristics>(
        [&](SignalCharacteristics* s) { defineSignal(s, QStringLiteral("200000")); });
    w.cmdErrorSource[1]->click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Sampling Aperture");
    EXPECT_EQ(w.SamplingErrorBox[1]->text(), "50");
    EXPECT_EQ(analysis.sampling[12].SamplingRate, 50.0);
    // Row 1 is recomputed for the rate that stays: 100 Hz above 50 Hz counts fully.
    EXPECT_NEAR(analysis.sampling[12].rows.at(1).SamplingRowUncertainty, 1.0, 1e-12);
}

TEST_F(DataAcquisitionWorksheetTest, BesideTheNavigatorTheSignalComesFirst) {
    session.NavigatorOpen = true;
    int opened = 0;
    // Registered before the worksheet is built, because with the navigator open the signal
    // worksheet comes up by itself, with no button clicked.
    whenModalOpens<SignalCharacteristics>([&](SignalCharacteristics* s) {
        ++opened;
        s->cmd_Cancel();
    });
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(groups_), servicesOver(groups_));
    // The opening is waited for by running events. The limit of 20 rounds turns a worksheet that
    // never opens into a failed check instead of an endless loop.
    for (int i = 0; i < 20 && !opened; ++i)
        QApplication::processEvents();
    EXPECT_EQ(opened, 1);
    session.NavigatorOpen = false;
}

TEST_F(DataAcquisitionWorksheetTest, SubWorksheetResultsAreTakenIntoTheirRows) {
    analysis.sampling[12].SignalUnits = QStringLiteral("V");
    analysis.sampling[12].signalComponents.at(0).SignalComponentAmplitude = 1.0;
    analysis.sampling[12].signalComponents.at(0).SignalComponentFrequency = 100.0;
    analysis.sampling[12].signalComponents.at(0).SignalComponentIncluded = -1;
    analysis.sampling[12].SamplingRate = 1000.0;
    analysis.sampling[12].rows.at(1).SamplingRowLimits = 1000.0;
    // Together with the signal above this makes row 3 nonzero at opening: 10e-6 x 2 pi x 100 /
    // sqrt 6 = 0.00257. The fields must agree, so the factor 1e6 below times 10e-6 s equals the 10
    // stored as the row's limit.
    analysis.sampling[12].ApertureTime = 10e-6;
    analysis.sampling[12].rows.at(3).SamplingRowLimits = 10.0;
    analysis.sampling[12].ApertureTimeUnits = QStringLiteral("uSec");
    analysis.sampling[12].TimeUnitFactor = 1e6;
    // Copied before the worksheet is built, since opening already computes rows and a total into
    // the slot. A copy taken later could not show that Cancel removes those as well.
    const Sampling beforeOpening = analysis.sampling;
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(groups_), servicesOver(groups_));
    ASSERT_GT(analysis.sampling[12].SamplingTotalUncertainty, 0.0);
    // Impulse response: the worksheet's own row 4.
    whenModalOpens<ImpulseErrorWorksheet>([](ImpulseErrorWorksheet* i) {
        typeInto(i->ResponseTimeBox, QStringLiteral("2"));
        i->cmd_OK();
    });
    w.cmdErrorSource[4]->click();
    ASSERT_GT(analysis.sampling[12].rows.at(4).SamplingRowUncertainty, 0.0);
    EXPECT_EQ(
        w.SamplingSigmaPanel[4]->text(),
        sampling::RowUncertaintyText(4, analysis.sampling[12].rows.at(4).SamplingRowUncertainty,
                                     QStringLiteral("#,##0.0000")));
    // Sampling noise: another source of 0.01 at 95 %.
    whenModalOpens<NoiseWorksheet>([](NoiseWorksheet* n) {
        typeInto(n->OtherLimitsBox[1], QStringLiteral("0.01"));
        typeInto(n->OtherConfBox[1], QStringLiteral("95"));
        typeInto(n->OtherCoeffBox[1], QStringLiteral("1"));
        n->cmd_OK();
    });
    w.cmdErrorSource[5]->click();
    // 0.01 at 95 % is 0.01 / 1.959964 = 0.0051021, and the coefficient of 1 leaves it as it is.
    EXPECT_NEAR(analysis.sampling[12].rows.at(5).SamplingRowUncertainty, 0.0051021, 5e-8);
    EXPECT_EQ(w.SamplingSigmaPanel[5]->text(), "0.0051");
    // Sensing: a flag left over inside the sensor worksheet does not make
    // its OK a Cancel.
    analysis.system.SystemModuleTable.ModuleOutputValue[11] = 10.0;
    whenModalOpens<SensorErrorWorksheet>([this](SensorErrorWorksheet* e) {
        typeInto(e->FixedBox, QStringLiteral("0.03"));
        typeInto(e->ConfidenceLevelBox, QStringLiteral("95"));
        session.ErrorFlag = true;
        e->cmd_OK();
    });
    w.cmdErrorSource[6]->click();
    EXPECT_NEAR(analysis.sampling[12].SensorErrorLimits, 0.03, 1e-12);
    EXPECT_NEAR(analysis.sampling[12].rows.at(6).SamplingRowUncertainty, 0.03 / 1.959963984540054,
                1e-9);
    EXPECT_FALSE(session.ErrorFlag);
    const double total = analysis.sampling[12].SamplingTotalUncertainty;
    // The squares are compared, so the contributions simply add up. Row 2 is missing from the sum
    // because neither bits nor a full scale were given, and all coefficients are still 1.
    EXPECT_NEAR(total * total,
                std::pow(analysis.sampling[12].rows.at(1).SamplingRowUncertainty, 2) +
                    std::pow(analysis.sampling[12].rows.at(3).SamplingRowUncertainty, 2) +
                    std::pow(analysis.sampling[12].rows.at(4).SamplingRowUncertainty, 2) +
                    std::pow(0.0051021346, 2) + std::pow(0.03 / 1.959963984540054, 2),
                1e-12);
    // A Cancel without a change leaves the rows alone.
    const double row4 = analysis.sampling[12].rows.at(4).SamplingRowUncertainty;
    whenModalOpens<ImpulseErrorWorksheet>([](ImpulseErrorWorksheet* i) { i->cmd_Cancel(); });
    w.cmdErrorSource[4]->click();
    EXPECT_EQ(analysis.sampling[12].rows.at(4).SamplingRowUncertainty, row4);

    // Cancel of the digital sampling worksheet puts the whole slot back.
    w.cmd_Cancel();
    EXPECT_EQ(analysis.sampling[12].ImpulseResponseTime, 0.0);
    EXPECT_EQ(analysis.sampling[12].rows.at(4).SamplingRowUncertainty, 0.0);
    EXPECT_EQ(analysis.sampling[12].NoiseTotalUncertainty, 0.0);
    EXPECT_EQ(analysis.sampling[12].otherNoise.at(1).OtherNoiseLimits, 0.0);
    EXPECT_EQ(analysis.sampling[12].SensorFixedLimit, 0.0);
    // The rate goes back to 1000, not to 0: Cancel restores the state at opening, which already
    // had a signal and a rate.
    EXPECT_EQ(analysis.sampling[12].SamplingRate, 1000.0);
    // What the opening computed goes too: the tables are as they were.
    EXPECT_TRUE(analysis.sampling == beforeOpening);
}

TEST_F(DataAcquisitionWorksheetTest, AfterTheSensorWorksheetTheFirstClickOnTheRateButtonActs) {
    // Row 2 computed: a commit of a row lets pending events run.
    analysis.sampling[12].SamplingFullScale = 10.0;
    analysis.sampling[12].SignificantBits = 12.0;
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(groups_), servicesOver(groups_));
    w.show();
    whenModalOpens<SensorErrorWorksheet>([](SensorErrorWorksheet* e) {
        typeInto(e->FixedBox, QStringLiteral("0.03"));
        typeInto(e->ConfidenceLevelBox, QStringLiteral("95"));
        // Tab out of the last box: a key that changes no text.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(e->ConfidenceLevelBox, &tab);
        e->cmd_OK();
    });
    w.cmdErrorSource[6]->click();
    // The sensor's result must have been taken, or the sensing row would have nothing to commit
    // when its box loses the focus below.
    ASSERT_NEAR(analysis.sampling[12].SensorErrorLimits, 0.03, 1e-12);
    // A quick click on the rate's button: its release is queued while the
    // press takes the focus from the sensing box, which the return focused.
    int opened = 0;
    whenModalOpens<SignalCharacteristics>([&opened](SignalCharacteristics* s) {
        ++opened;
        s->cmd_Cancel();
    });
    QPushButton* rate = w.cmdErrorSource[1];
    const QPointF at(rate->rect().center()), global(rate->mapToGlobal(rate->rect().center()));
    // postEvent only queues the release and takes ownership of the event, hence the new. The
    // events sent below are delivered at once and stay on the stack. If committing the sensing box
    // ran the queue, the release would reach the button before its press and the click would be
    // lost.
    QApplication::postEvent(rate, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                  Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    // The focus leaves the sensing box before the button sees its press, the order a real click
    // produces. This is the moment at which a commit could let the queued release through.
    QApplication::sendEvent(w.SamplingErrorBox[6], &out);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(rate, &press);
    QApplication::processEvents();
    EXPECT_EQ(opened, 1);
}

TEST_F(DataAcquisitionWorksheetTest, EnterCommitsTheRateOnceAndARefusalKeepsTheFocus) {
    analysis.sampling[12].SamplingRateUnitsIndex = 1;
    analysis.sampling[12].SamplingRateUnits = QStringLiteral("kHz");
    analysis.sampling[12].ApertureTime = 10e-6;
    analysis.sampling[12].rows.at(3).SamplingRowLimits = 10.0;
    analysis.sampling[12].ApertureTimeUnits = QStringLiteral("uSec");
    analysis.sampling[12].rows.at(1).SamplingRowLimits = 50.0;
    analysis.sampling[12].SamplingRate = 50e3;
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(groups_), servicesOver(groups_));
    w.show();
    QLineEdit* rate = w.SamplingErrorBox[1];
    rate->setFocus();
    // The false keeps typeInto from leaving the box, so the Enter sent next is what commits. 200
    // kHz means a period of 5 us against an aperture of 10 us, so it is refused; the 50 kHz that
    // returns has 20 us.
    typeInto(rate, QStringLiteral("200"), false);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(rate, &enter);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Sampling Aperture");
    EXPECT_EQ(rate->text(), "50");
    EXPECT_EQ(analysis.sampling[12].SamplingRate, 50e3);
    EXPECT_EQ(w.focusWidget(), rate);
    // Leaving after the refusal must not try the same entry again, so the prompt count stays at 1.
    leaveField(rate);
    EXPECT_EQ(ui_->prompts.size(), 1u);
    // An accepted rate, committed by Enter, is not committed again on leaving.
    ui_->prompts.clear();
    typeInto(rate, QStringLiteral("80"), false);
    QApplication::sendEvent(rate, &enter);
    EXPECT_EQ(analysis.sampling[12].SamplingRate, 80e3);
    // setText does not count as typing: Qt emits no textEdited for it and clears the modified
    // flag. 90 kHz would pass the aperture check with a period of 11.1 us, so the stored 80e3
    // shows that leaving committed nothing.
    rate->setText(QStringLiteral("90"));
    leaveField(rate);
    EXPECT_EQ(analysis.sampling[12].SamplingRate, 80e3);
    // Picking the unit already stored does nothing.
    w.RateUnitsBox->setCurrentIndex(1);
    emit w.RateUnitsBox->activated(1);
    EXPECT_EQ(analysis.sampling[12].SamplingRate, 80e3);
    EXPECT_TRUE(ui_->prompts.empty());
    w.cmd_Cancel();
}

// Enter ends the typing of the input value as leaving it does, and Enter in
// a box presses none of the rows' buttons: no sub-worksheet opens over the
// typing.
TEST_F(DataAcquisitionWorksheetTest, EnterInABoxPressesNoRowButton) {
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(groups_), servicesOver(groups_));
    w.show();
    ASSERT_EQ(w.NominalValueBox->text(), "10.000");
    int pressed = 0;
    // The array has empty places, as buttons are indexed by row number, so null pointers are
    // skipped.
    for (QPushButton* b : w.cmdErrorSource) {
        if (!b)
            continue;
        // A press shows as a count here, not as a sub-worksheet.
        QObject::disconnect(b, &QPushButton::clicked, nullptr, nullptr);
        QObject::connect(b, &QPushButton::pressed, [&pressed] { ++pressed; });
    }
    // Sent straight to the box. A line edit passes Enter on to its dialog, and a QDialog answers
    // it by clicking its default button, which is the press being counted here.
    const auto pressEnter = [](QLineEdit* box) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
    };
    typeInto(w.NominalValueBox, QStringLiteral("twelve"), false);
    pressEnter(w.NominalValueBox);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Illegal Entry");
    EXPECT_EQ(w.NominalValueBox->text(), "10.000");
    // The second round sends Enter with unchanged text. It must neither press a button nor raise
    // another message, so the prompt count after the loop is still the 1 from "twelve".
    for (QLineEdit* box : {w.NominalValueBox, w.txt_Description}) {
        box->setFocus();
        pressEnter(box);
    }
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(ui_->prompts.size(), 1u);
    w.cmd_Cancel();
}

TEST_F(DataAcquisitionWorksheetTest, TheInputValueCanBeTypedAndEmptied) {
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(groups_), servicesOver(groups_));
    ASSERT_EQ(w.NominalValueBox->text(), "10.000");
    typeInto(w.NominalValueBox, QStringLiteral("12.5"));
    EXPECT_EQ(analysis.sampling[12].SamplingInputValueEntered, -1);
    EXPECT_EQ(analysis.sampling[12].SamplingInputValue, 12.5);
    // The format follows the text typed: one decimal in 12.5 gives one decimal in the format.
    EXPECT_EQ(analysis.sampling[12].SamplingInputValueFormat, "#,##0.0");
    EXPECT_EQ(w.context().nominalInput, 12.5);
    typeInto(w.NominalValueBox, QStringLiteral("twelve"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Illegal Entry");
    EXPECT_EQ(w.NominalValueBox->text(), "12.5");
    EXPECT_EQ(analysis.sampling[12].SamplingInputValue, 12.5);
    // Emptied, the module's value comes back.
    typeInto(w.NominalValueBox, QString());
    enterField(w.NominalValueBox);
    w.NominalValueBox->clear();
    leaveField(w.NominalValueBox);
    EXPECT_EQ(analysis.sampling[12].SamplingInputValueEntered, 0);
    // The value goes back to the module's 10, but it is shown with the one decimal of the earlier
    // entry, not as the "10.000" seen at opening.
    EXPECT_EQ(w.NominalValueBox->text(), "10.0");
    EXPECT_EQ(w.context().nominalInput, 10.0);
    w.cmd_Cancel();
}

}  // namespace
