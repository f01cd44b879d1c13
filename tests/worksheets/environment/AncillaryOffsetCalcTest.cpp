// The environment error source worksheet driven through its controls: the
// set-up from one parameter, area and units from a small units database, the
// limits and u, refused entries, the work-up boxes, OK writing the parameter
// back and the table's row refreshed, Cancel and the close box leaving the
// records alone, and pictures of both modes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <cmath>
#include <vector>

#include "core/TemplateBiasData.h"
#include "data/ui/InstrumentDataBase.h"
#include "data/ui/UnitsRevision.h"
#include "document/AnalysisDocument.h"
#include "model/State.h"
#include "platform/Profile.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/PrintPreview.h"
#include "support/ContextHelpKeys.h"
#include "support/FixtureDatabase.h"
#include "support/ModalWindowDriver.h"
#include "support/OwnedGroups.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/StateComparison.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "tools/NotesEditor.h"
#include "tools/SampleSizeCalculator.h"
#include "ui/FullFormDisplay.h"
#include "ui/SharedResources.h"
#include "worksheets/environment/AncillaryErrorWorksheet.h"
#include "worksheets/environment/AncillaryOffsetCalc.h"

namespace {

using W = AncillaryOffsetCalc;
using T = AncillaryErrorWorksheet;

// The two-sided 95 % point of the normal distribution, by which limits are divided to give u. With
// limits of 0.5 that is 0.5 / 1.95996 = 0.2551, shown as "0.255" at three decimals. It applies
// where the sample size is infinite; a finite one takes Student's t instead.
constexpr double kNormal95 = 1.959963984540054;

// The fixture drives real widgets over record groups of its own. A test first fills `g`, then
// calls open(), because the worksheet takes over the parameter while it is being built. After that
// it types into the boxes and compares both what is shown and what the records hold. The prompts a
// test provokes collect in `ui_->prompts`.
class AncillaryOffsetCalcTest : public ShellTest {
protected:
    // The order counts here. The reset comes first, so that the separators and units set
    // afterwards survive it, and the units database is written and named in the settings before
    // SharedResources is asked for its instance. A failed ASSERT_TRUE leaves SetUp at once, and
    // GoogleTest then skips the test body but still runs TearDown.
    void SetUp() override {
        ShellTest::SetUp();
        g.settings.HomeFolder = scratch(QStringLiteral("home"));
        ResetAnalysis(g.analysis, g.session, g.settings);
        g.settings.ThousandsSeparator = QStringLiteral(",");
        g.settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(g.settings);
        // Electrical lists mA, ppm, zero (a multiplier of 0), mV, V and kV.
        ASSERT_TRUE(makeUnitsFixture(
            scratch("units.mdb"), {QStringLiteral("units_sample.sql")},
            {QStringLiteral("INSERT INTO [Units] VALUES (20, 3, 'Electrical', 'ppm', NULL, "
                            "'Ratio', 0.000001)"),
             QStringLiteral("INSERT INTO [Units] VALUES (21, 3, 'Electrical', 'zero', NULL, "
                            "'Volts', 0)"),
             QStringLiteral("INSERT INTO [Areas] ([Area Index], [Measurement Area]) VALUES (9, "
                            "'None')"),
             // A multiplier that is no power of ten: converted limits do not
             // show exactly.
             QStringLiteral("INSERT INTO [Units] VALUES (22, 2, 'length', 'm', NULL, 'Metres', 1)"),
             QStringLiteral("INSERT INTO [Units] VALUES (23, 2, 'length', 'ft', NULL, 'Metres', "
                            "0.3048)")}));
        // The profile entry and the settings field both name the scratch copy, so a reader of
        // either one gets the same units. A test that adds units, as the one for the units editor
        // does, changes this copy alone.
        WriteProfileString("Units Database", "Database Name", scratch("units.mdb"));
        g.settings.UnitsDatabasePath = scratch("units.mdb");
        SharedResources::instance();
        // Offset units of mV with nominal units of V and a factor of 1 keep the hand calculations
        // plain: the factor F drops out of K = E x S x V x F. Tests that need F to show set it
        // themselves, for example to 1000.
        g.analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
        g.analysis.records.SUParameter.NominalUnits = QStringLiteral("V");
        g.analysis.records.SUParameter.ToleranceUnitFactor = 1;
        g.session.CurrentErrorSource = 9;
        g.session.FormControlCommand = 9;
    }
    // The worksheet was given a pointer to the table, so it has to go first. The handler set with
    // setParameterWorksheet is static and would outlive this fixture, so it is emptied before the
    // shared resources are unloaded and the base class clears up.
    void TearDown() override {
        window_.reset();
        table_.reset();
        T::setParameterWorksheet({});
        SharedResources::unload();
        ShellTest::TearDown();
    }
    // Built on the first call and kept for the rest of the test. Records that the table should
    // show from the start must therefore be set before this call, or before the first open(),
    // which calls it too. Tests that compare whole analyses call it before taking their snapshot,
    // so that nothing the table does while being built counts as a difference.
    T& table() {
        if (!table_) {
            table_ = std::make_unique<T>(T::partsOf(g.groups()), servicesOver(g.groups()));
            table_->show();
        }
        return *table_;
    }
    // Opens the worksheet for parameter k without a modal loop, so a test can go on driving it
    // from its own code. The new window is fully built before the assignment destroys the previous
    // one, and the reference from an earlier call is dangling from then on. That is why tests
    // opening it several times keep each reference in its own block or loop turn.
    W& open(int k = 2) {
        window_ =
            std::make_unique<W>(W::partsOf(g.groups(), k), servicesOver(g.groups()), &table());
        window_->show();
        QApplication::processEvents();
        return *window_;
    }
    // Selects by text, as the positions depend on the units database. A text that is missing fails
    // the test and returns before the index is set; the ASSERT leaves just this helper, so the
    // calling test runs on. Choosing the entry that is already current sends no change signal,
    // because Qt signals a new index and not a repeated one.
    static void choose(QComboBox* box, const QString& text) {
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        box->setCurrentIndex(i);
    }
    // The positions in txt_Workup, as the tests use them: 0 the reading in variation mode, 1 the
    // engineering coefficient E, 2 its units conversion S, 3 the subject value V, 4 the deviation
    // D (the limits in variation mode), 5 the confidence, 6 the correction uncertainty, 7 the
    // sample size or degrees of freedom, 8 the u of the limits, 9 the interaction coefficient K,
    // 10 the coverage factor.
    static void box(W& w, int i, const QString& text) { typeInto(w.txt_Workup[std::size_t(i)], text); }
    // Parameter 2: 20 C read against a reference of 18 C, +-0.5 C at 95 %,
    // 0.002 V/C of a subject value of 10 V.
    void temperature() {
        // Index 2 is the parameter number, counted from 1; the table counts its rows from 0, so
        // the same parameter is row 1 and button IDNumber[1] there. Numbers are stored next to the
        // text or format they are shown with, and a test that changes the one usually has to
        // change the other as well.
        g.analysis.environment.EnvParamName[2] = QStringLiteral("Temperature");
        g.analysis.environment.EnvParamReadingText[2] = QStringLiteral("20");
        g.analysis.environment.EnvParamReadingValue[2] = 20;
        g.analysis.environment.EnvSpecFixedText[2] = QStringLiteral("0.50");
        g.analysis.environment.EnvSpecFixed[2] = 0.5;
        g.analysis.environment.EnvParamConfidence[2] = 95;
        g.analysis.environment.EnvParamConfidenceFormat[2] = QStringLiteral("#,##0");
        // Despite its name this field holds the reference value itself. The deviation is worked
        // out from it: 20 - 18 = 2, and a typed deviation of 3 turns the reading into 18 + 3 = 21.
        g.analysis.environment.EnvDeviationFromReference[2] = 18;
        g.analysis.environment.EnvEngineeringCoefficient[2] = 0.002;
        g.analysis.environment.EnvEngineeringCoefficientFormat[2] = QStringLiteral("#,##0.000");
        // Source 2 is the "Other" choice, which takes the subject value from EnvSubjectValue, here
        // 10. Source 0 would take the nominal value of the subject parameter and leave this 10
        // unused.
        g.analysis.environment.EnvSubjectValueSource[2] = 2;
        g.analysis.environment.EnvSubjectValue[2] = 10;
        g.analysis.environment.EnvSubjectValueFormat[2] = QStringLiteral("#,##0");
    }
    // The order of these members matters. `numbers_` is built from g.settings, so `g` must exist
    // before it and outlive it. `window_` comes after `table_` because members are destroyed from
    // the last to the first, and the worksheet points to the table.
    OwnedGroups g;
    NumberSettingsOf numbers_{g.settings};
    std::unique_ptr<T> table_;
    std::unique_ptr<W> window_;
};

// With no area stored, nothing is selected in the area list and the unit lists stay empty, since
// units are listed by area. The conversion opens as 1, which leaves a product unchanged, while the
// confidence and sample size stay blank and do not show a zero. Option 3 of the menu is the
// correction mode, the one a fresh parameter has.
TEST_F(AncillaryOffsetCalcTest, ANeverEditedParameterOpensEmpty) {
    W& w = open(2);
    EXPECT_EQ(w.windowTitle(), "Tolerance Worksheet for Environment Parameter 2");
    EXPECT_TRUE(g.session.EnvWorksheetOpen);
    EXPECT_EQ(w.txt_ParameterName->text(), "");
    EXPECT_EQ(w.MeasAreaBox->currentIndex(), -1);
    EXPECT_EQ(w.MeasAreaBox->count(), 5);
    EXPECT_EQ(w.ModeUnitsBox->count(), 0);
    EXPECT_EQ(w.txt_Workup[2]->text(), "1");
    EXPECT_EQ(w.txt_Workup[5]->text(), "");
    EXPECT_EQ(w.txt_Workup[7]->text(), "");
    EXPECT_EQ(w.Lbl_DegFreedom->text(), "Degrees of Freedom");
    EXPECT_EQ(w.Lbl_ComputedOffset->text(), "\u00B1 Tolerance Limits\n(Nominal Units)");
    EXPECT_TRUE(w.mnu_Options_Action[3]->isChecked());
    EXPECT_TRUE(ui_->prompts.empty());
}

// No box of the window has a page of its own: F1 opens the window's, the
// Help menu's page, not the page of the table that opened it.
TEST_F(AncillaryOffsetCalcTest, F1OpensTheWindowsPageFromEveryBox) {
    W& w = open(2);
    // The element type is spelled out because the boxes are of different widget classes, from
    // which a list type cannot be deduced. One box of each kind is tried: a name, a list, a term
    // and a work-up box.
    for (QWidget* focus : std::initializer_list<QWidget*>{w.txt_ParameterName, w.MeasAreaBox,
                                                          w.FixedBox, w.txt_Workup[4]}) {
        SCOPED_TRACE(focus->objectName().toStdString());
        EXPECT_EQ(pageOfF1(focus, *ui_), 199);
    }
}

TEST_F(AncillaryOffsetCalcTest, RowButtonOpensTheWorksheetAgainAfterEveryClose) {
    temperature();
    T& t = table();
    QString title;
    // The action has to be registered before the click: the button runs the worksheet modally, and
    // click() does not return until that window has closed. The title is copied out because the
    // window is no longer there to ask afterwards.
    whenModalOpens<W>([&title](W* d) {
        title = d->windowTitle();
        d->close();  // the close box, without changes
    });
    t.IDNumber[1]->click();
    EXPECT_EQ(title, "Tolerance Worksheet for Environment Parameter 2");
    EXPECT_FALSE(g.session.EnvWorksheetOpen);
    EXPECT_TRUE(ui_->prompts.empty());
    // The next press opens the worksheet again instead of being swallowed.
    title.clear();
    // The title was emptied just before, so the text left from the first press cannot satisfy the
    // check below. This round leaves through Cancel and not the close box, as both ways out have
    // to reset EnvWorksheetOpen.
    whenModalOpens<W>([&title](W* d) {
        title = d->windowTitle();
        d->mnu_Cancel_Click();
    });
    t.IDNumber[1]->click();
    EXPECT_EQ(title, "Tolerance Worksheet for Environment Parameter 2");
    EXPECT_FALSE(g.session.EnvWorksheetOpen);
}

TEST_F(AncillaryOffsetCalcTest, AreaUnitsAndTermsGiveTheLimitsAndU) {
    W& w = open(2);
    choose(w.MeasAreaBox, "Electrical");
    // Six entries: mA, ppm, zero, mV, V and kV. The entry with a multiplier of 0 is listed like
    // the others and is refused when chosen, not left out.
    ASSERT_EQ(w.ModeUnitsBox->count(), 6);
    EXPECT_EQ(w.ModeUnitsBox->currentText(), "V");
    choose(w.OffsetUnitsBox, "mV");
    // The term is typed in the offset units and the limit is shown in the units of the reading: 5
    // mV x 0.001 = 0.005 V.
    typeInto(w.FixedBox, "5");
    EXPECT_EQ(w.pnl_AncillaryOffset->text(), "0.005");
    box(w, 5, "95");
    EXPECT_EQ(w.txt_Workup[10]->text(), "1.96");
    // 0.005 / 1.95996 = 0.00255, shown as "0.0026". The sample size box is still blank here, which
    // counts as infinite, so the normal distribution applies and the coverage factor above reads
    // 1.96.
    EXPECT_EQ(w.txt_Workup[8]->text(), QString::number(0.005 / kNormal95, 'f', 4));
    // A sample size of 10 (degrees of freedom shown: 9) takes Student's t.
    box(w, 7, "9");
    // With 9 degrees of freedom the two-sided 95 % point of Student's t is 2.262. The confidence
    // was typed last, so it stays at 95 and the coverage factor follows from it.
    EXPECT_EQ(w.txt_Workup[10]->text(), "2.26");
    // Typing the coverage factor derives the confidence and divides by it.
    box(w, 10, "2.00");
    // The flag records which of the pair leads. While it is set, a new sample size leaves the
    // factor of 2.00 alone and recomputes the confidence. At infinite degrees of freedom a factor
    // of 2 covers 95.45 %, shown as "95", and u becomes 0.005 / 2 = 0.0025. Were the confidence
    // still leading, u would come out as 0.0026.
    EXPECT_TRUE(w.CoverageEnteredLast);
    box(w, 7, "0");
    EXPECT_EQ(w.txt_Workup[7]->text(), "\u221E");
    EXPECT_EQ(w.txt_Workup[5]->text(), "95");
    EXPECT_EQ(w.txt_Workup[8]->text(), QString::number(0.005 / 2, 'f', 4));
    EXPECT_TRUE(ui_->prompts.empty());
}

// Another area and back gives the units chosen in the area back; units the
// lists lack stay the parameter's on OK; an unedited OK stores nothing; an
// edited one keeps what the boxes only show rounded (E 0.25 shown as "0")
// and the interaction coefficient E V S F follows from it.
TEST_F(AncillaryOffsetCalcTest, WhatTheBoxesAndListsOnlyShowIsNotStored) {
    // The set-up makes what is shown differ from what is stored: "degC" is not a unit of the
    // Electrical area, the format "#,##0" shows 0.25 as "0", and the stored correction of 0.001 is
    // not what the terms give. An OK that read the values back from the boxes would change all
    // three.
    temperature();
    g.analysis.environment.EnvParamMeasurementArea[2] = QStringLiteral("Electrical");
    g.analysis.environment.EnvParamReadingUnits[2] = QStringLiteral("degC");
    g.analysis.environment.EnvParamUnits[2] = QStringLiteral("mV");
    g.analysis.environment.EnvEngineeringCoefficient[2] = 0.25;
    g.analysis.environment.EnvEngineeringCoefficientFormat[2] = QStringLiteral("#,##0");
    g.analysis.environment.EnvCorrectionValues[2][2] = 0.001;
    table();
    // The reference copy is taken after the table has been built and before the first worksheet
    // opens, so a difference found later comes from the worksheet.
    const Analysis found = g.analysis;
    {
        W& w = open(2);
        ASSERT_EQ(w.txt_Workup[1]->text(), "0");
        // kV is picked because it is not the unit the list opened with, so finding it again after
        // the detour shows that the choice made in the area was remembered, not the opening
        // default. The round ends in Cancel, so the next one starts from the same records.
        choose(w.ModeUnitsBox, "kV");
        const QString offset = w.OffsetUnitsBox->currentText();
        choose(w.MeasAreaBox, "Ohm's Law");
        choose(w.MeasAreaBox, "Electrical");
        EXPECT_EQ(w.ModeUnitsBox->currentText(), "kV");
        EXPECT_EQ(w.OffsetUnitsBox->currentText(), offset);
        w.mnu_Cancel_Click();
    }
    {
        // An OK straight after opening must be a complete no-op: the comparison covers the whole
        // analysis, and the changed flag must stay off as well.
        W& w = open(2);
        w.mnu_OK_Click();
        EXPECT_EQ(differingAnalysisValues(found, g.analysis), QStringList());
        EXPECT_FALSE(g.session.AnalysisChanged);
    }
    W& w = open(2);
    // The name alone is edited, which makes OK store the parameter. The values behind the other
    // boxes must still come from the record, or E would be saved as the 0 it shows. K follows from
    // the stored E: 0.25 x 1 x 10 x 1 = 2.5.
    typeInto(w.txt_ParameterName, "Ambient");
    w.mnu_OK_Click();
    const EnvironmentFactors& e = g.analysis.environment;
    EXPECT_EQ(e.EnvParamName[2], "Ambient");
    EXPECT_EQ(e.EnvParamReadingUnits[2], "degC");
    EXPECT_EQ(e.EnvParamUnits[2], "mV");
    EXPECT_EQ(e.EnvEngineeringCoefficient[2], 0.25);
    EXPECT_EQ(e.EnvEngineeringCoefficientFormat[2], "#,##0");
    EXPECT_DOUBLE_EQ(e.EnvParamCoefficient[2], 0.25 * 1 * 10 * 1);
}

TEST_F(AncillaryOffsetCalcTest, UnitsThatCannotConvertAreRefused) {
    W& w = open(2);
    choose(w.MeasAreaBox, "Electrical");
    // Both unit lists hold the units of the same area, so the position of V in the one serves to
    // check the other. A refused choice must put back the entry that was selected before it.
    const int volts = w.ModeUnitsBox->currentIndex();
    // "ppm" of a reading of 0.
    choose(w.OffsetUnitsBox, "ppm");
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Undefined Relative Unit");
    EXPECT_EQ(ui_->prompts[0].text,
              "Subject Unit units cannot be \"ppm\" when the Mode\r\nis zero.  Please select "
              "another unit.");
    EXPECT_EQ(w.OffsetUnitsBox->currentIndex(), volts);
    // A multiplier of 0 never divides.
    choose(w.OffsetUnitsBox, "mV");
    choose(w.OffsetUnitsBox, "zero");
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[1].title, "Undefined Relative Unit");
    EXPECT_EQ(w.OffsetUnitsBox->currentText(), "mV");
    choose(w.ModeUnitsBox, "zero");
    ASSERT_EQ(ui_->prompts.size(), 3u);
    EXPECT_EQ(w.ModeUnitsBox->currentText(), "V");
    // With a reading, "ppm" is parts per million of it.
    typeInto(w.ModeBox, "20");
    choose(w.OffsetUnitsBox, "ppm");
    typeInto(w.FixedBox, "10");
    EXPECT_EQ(ui_->prompts.size(), 3u);
    EXPECT_EQ(w.pnl_AncillaryOffset->text(), "0.00020");
}

TEST_F(AncillaryOffsetCalcTest, OhmsLawAreaListsItsUnits) {
    // The name of this area holds an apostrophe, the character that ends a string literal in SQL,
    // so listing its units shows that the name passes through the look-up unharmed. Both units are
    // stored in the parameter and must be selected when the worksheet opens, not replaced by the
    // first entry of the list.
    g.analysis.environment.EnvParamMeasurementArea[3] = QStringLiteral("Ohm's Law");
    g.analysis.environment.EnvParamReadingUnits[3] = QStringLiteral("kohm");
    g.analysis.environment.EnvParamUnits[3] = QStringLiteral("ohm");
    W& w = open(3);
    EXPECT_EQ(w.MeasAreaBox->currentText(), "Ohm's Law");
    ASSERT_EQ(w.ModeUnitsBox->count(), 2);
    EXPECT_EQ(w.ModeUnitsBox->itemText(0), "ohm");
    EXPECT_EQ(w.ModeUnitsBox->itemText(1), "kohm");
    EXPECT_EQ(w.ModeUnitsBox->currentText(), "kohm");
    EXPECT_EQ(w.OffsetUnitsBox->currentText(), "ohm");
    // 1 ohm of a kohm reading is 0.001 kohm.
    typeInto(w.FixedBox, "1");
    EXPECT_EQ(w.pnl_AncillaryOffset->text(), "0.001");
    EXPECT_TRUE(ui_->prompts.empty());
}

// Refused entries are undone in two ways. The boxes for the terms and the range go back to the
// text they had before the entry began, "0.50" and blank here. The work-up boxes keep what was
// acceptable up to the refused character: "0.00x" leaves "0.00", and "150" leaves "15". Each entry
// must bring up exactly one prompt.
TEST_F(AncillaryOffsetCalcTest, NonNumbersAndConfidencesOutOfRangeAreRefused) {
    temperature();
    W& w = open(2);
    typeInto(w.FixedBox, "abc");
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Illegal Entry");
    EXPECT_EQ(w.FixedBox->text(), "0.50");
    typeInto(w.RangeBox, "1x");
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(w.RangeBox->text(), "");
    // The record is checked as well as the box, because a refused text must not reach the analysis
    // behind a box that looks right.
    EXPECT_EQ(g.analysis.environment.EnvSpecRangeText[2], "");
    box(w, 1, "0.00x");
    ASSERT_EQ(ui_->prompts.size(), 3u);
    EXPECT_EQ(w.txt_Workup[1]->text(), "0.00");
    box(w, 5, "150");
    ASSERT_EQ(ui_->prompts.size(), 4u);
    EXPECT_EQ(w.txt_Workup[5]->text(), "15");
}

TEST_F(AncillaryOffsetCalcTest, WorkupFollowsEveryEdit) {
    temperature();
    // Every step below builds on the state the step before has left, so the order of the edits is
    // part of the expected numbers.
    W& w = open(2);
    // L = 0.50; D = 20 - 18; K = 0.002 x 1 x 10.
    EXPECT_EQ(w.pnl_AncillaryOffset->text(), "0.50");
    EXPECT_EQ(w.txt_Workup[4]->text(), "2");
    EXPECT_EQ(w.pnl_Correction->text(), "0.040");
    EXPECT_EQ(w.txt_Workup[9]->text(), "0.020");
    // u is the limit over the normal 95 % point: 0.50 / 1.95996 = 0.2551. The correction above it
    // is K x D = 0.020 x 2 = 0.040.
    EXPECT_EQ(w.txt_Workup[8]->text(), "0.255");
    // The deviation typed changes the reading.
    box(w, 4, "3");
    EXPECT_EQ(w.ModeBox->text(), "21");
    // A % of reading: the reading's edit recomputes the correction and u at once.
    typeInto(w.PctReadingBox, "1");
    // The limit is the sum of the fixed part and 1 % of the reading: 0.50 + 0.01 x 30 = 0.80. The
    // deviation becomes 30 - 18 = 12 and the correction 0.020 x 12 = 0.240. One edit of the
    // reading has to bring all of these up to date, and u with them.
    typeInto(w.ModeBox, "30");
    EXPECT_EQ(w.pnl_AncillaryOffset->text(), "0.80");
    EXPECT_EQ(w.txt_Workup[4]->text(), "12");
    EXPECT_EQ(w.pnl_Correction->text(), "0.240");
    EXPECT_EQ(w.txt_Workup[8]->text(), QString::number(0.8 / kNormal95, 'f', 3));
    // So does the range.
    typeInto(w.PctRangeBox, "10");
    // 10 % of a range of 2 adds 0.20 to the 0.80, which gives 1.00. The percentage is typed first,
    // so the limit must react to the range edit that follows it.
    typeInto(w.RangeBox, "2");
    EXPECT_EQ(w.pnl_AncillaryOffset->text(), "1.00");
    EXPECT_EQ(w.txt_Workup[8]->text(), QString::number(1.0 / kNormal95, 'f', 3));
    // "Other" keeps its text through "Use Nominal Value".
    g.analysis.records.SUParameter.NominalValue = 5;
    // The typed 12.5 and the nominal value 5 are kept apart: switching to the nominal value shows
    // 5 without overwriting the typed text, and switching back finds 12.5 again. The lines below
    // go on with V = 12.5.
    box(w, 3, "12.5");
    w.opt_ParamValue[0]->click();
    EXPECT_EQ(w.txt_Workup[3]->text(), "5");
    w.opt_ParamValue[2]->click();
    EXPECT_EQ(w.txt_Workup[3]->text(), "12.5");
    // A negative coefficient (a falling response): shown with its sign, and its
    // correction uncertainty is |K| u F, as large as that of +0.002.
    box(w, 1, "-0.002");
    const QString coefficient = w.txt_Workup[9]->text();
    EXPECT_TRUE(coefficient.startsWith(QLatin1Char('-'))) << coefficient.toStdString();
    EXPECT_FALSE(coefficient.contains(QLatin1Char('E'))) << coefficient.toStdString();
    EXPECT_NEAR(ControlNumber(coefficient), -0.002 * 12.5, 1e-12);
    // The expected value by hand: |K| = 0.002 x 12.5 = 0.025 and u = 1.00 / 1.95996 = 0.5102, so
    // the product is 0.01276. The box shows it to three decimals, so a difference of up to half a
    // step, 0.0005, comes from the display.
    const double r = 0.002 * 12.5 * (1.0 / kNormal95);
    EXPECT_NEAR(ControlNumber(w.txt_Workup[6]->text()), r, 0.0005);  // 3 decimals shown
    // E of 0: no coefficient, no correction uncertainty.
    box(w, 1, "0");
    EXPECT_EQ(w.txt_Workup[9]->text(), "");
    EXPECT_EQ(w.txt_Workup[6]->text(), "");
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(AncillaryOffsetCalcTest, TheEngineeringCoefficientIsDerivedFromTheInteractionCoefficient) {
    temperature();
    // With E stored as 0 and K present, the worksheet has to work backwards: E = K / (S x V x F) =
    // 0.04 / (1 x 10 x 1) = 0.004. S and F are both stored as 0 here, and dividing by them as they
    // stand would give no usable number.
    g.analysis.environment.EnvEngineeringCoefficient[2] = 0;
    g.analysis.environment.EnvParamCoefficient[2] = 0.04;
    g.analysis.environment.EnvParamCoefficientFormat[2] = QStringLiteral("#,##0.000");
    g.analysis.environment.EnvCoefficientUnitsConversion[2] = 0;  // from a file: counts as 1
    g.analysis.records.SUParameter.ToleranceUnitFactor = 0;       // counts as 1, never divides
    W& w = open(2);
    EXPECT_EQ(w.txt_Workup[1]->text(), "0.004");
    EXPECT_EQ(w.txt_Workup[2]->text(), "1");
    EXPECT_EQ(w.txt_Workup[9]->text(), "0.040");
    // An untouched OK keeps the stored conversion, which counts as 1.
    w.mnu_OK_Click();
    // K is compared after OK to show that the way there and back loses nothing: 0.004 x 1 x 10 x 1
    // is 0.04 again. The two zeros that were read as 1 must stay zeros in the records, since
    // counting as 1 is a matter of reading and not a correction of the data.
    EXPECT_DOUBLE_EQ(g.analysis.environment.EnvParamCoefficient[2], 0.04);
    EXPECT_EQ(g.analysis.records.SUParameter.ToleranceUnitFactor, 0.0);
    EXPECT_DOUBLE_EQ(g.analysis.environment.EnvCoefficientUnitsConversion[2], 0.0);
}

TEST_F(AncillaryOffsetCalcTest, VariationModeShowsTheLimitsAndDiscardsTyping) {
    temperature();
    // Option 1 is the variation mode. In it box 4 no longer holds a deviation that can be typed
    // but repeats the computed limits, so a typed 7 gives way to 0.50 again. The error limits are
    // 0.50 x 0.020 = 0.010.
    g.analysis.environment.EnvParamOption[2] = 1;
    W& w = open(2);
    EXPECT_TRUE(w.mnu_Options_Action[4]->isChecked());
    EXPECT_EQ(w.pnl_CorrHeader[1]->text(), "Environmental Uncertainty");
    EXPECT_FALSE(w.pnl_IncludeCorrection[0]->isVisible());
    EXPECT_FALSE(w.txt_Workup[0]->isVisible());
    EXPECT_EQ(w.txt_Workup[4]->text(), "0.50");
    box(w, 4, "7");
    EXPECT_EQ(w.txt_Workup[4]->text(), "0.50");
    // The limits times K are the error limits.
    EXPECT_EQ(w.pnl_Correction->text(), "0.010");
    typeInto(w.ModeBox, "25");
    // Box 0 is hidden in this mode and still has to follow the reading, while the limits stay at
    // 0.50 because no percentage of the reading is set.
    EXPECT_EQ(w.txt_Workup[0]->text(), "25");
    EXPECT_EQ(w.txt_Workup[4]->text(), "0.50");
}

TEST_F(AncillaryOffsetCalcTest, OkWritesTheParameterBackAndTheRowRefreshes) {
    temperature();
    // A factor of 1000 separates the two kinds of result. K and the u of the row contain it, 0.002
    // x 1 x 10 x 1000 = 20, while the corrections stay in the nominal units, 0.040. A factor
    // applied in the wrong place would show as an error of a thousand.
    g.analysis.records.SUParameter.ToleranceUnitFactor = 1000;
    g.analysis.environment.EnvCorrectionApplied[1][5] = false;
    g.analysis.environment.EnvCorrectionValues[1][5] = 9;  // never summed: not applied
    g.analysis.environment.EnvParamReadingUnits[2] =
        QStringLiteral("C");  // typed in the table, no area
    T& t = table();
    // Cleared after the table exists and right before the worksheet opens, so the flag found set
    // at the end can be put down to the OK.
    g.session.AnalysisChanged = false;
    whenModalOpens<W>([](W* d) {
        typeInto(d->txt_ParameterName, "Ambient");
        // Box 0 applies the correction to the subject's sample and box 1 to the measuring
        // parameter's. Option 1 subtracts it from the subject, and option 2 adds it to the
        // measuring parameter. In the records the first index is 2 for the subject and 1 for the
        // measuring parameter, and EnvCorrectionOption is true for adding.
        d->chk_ApplyCorrection[0]->setChecked(true);
        d->opt_IncludeCorrection[1]->setChecked(true);
        d->chk_ApplyCorrection[1]->setChecked(true);
        d->opt_IncludeCorrection[2]->setChecked(true);
        d->mnu_OK_Click();
    });
    t.IDNumber[1]->click();
    EXPECT_FALSE(g.session.EnvWorksheetOpen);
    EXPECT_TRUE(g.session.AnalysisChanged);
    EXPECT_EQ(g.analysis.environment.EnvParamName[2], "Ambient");
    EXPECT_DOUBLE_EQ(g.analysis.environment.EnvParamCoefficient[2], 0.002 * 1 * 10 * 1000);
    EXPECT_DOUBLE_EQ(g.analysis.environment.EnvParamLimit[2], 0.5);
    EXPECT_DOUBLE_EQ(g.analysis.environment.EnvSpecFixed[2], 0.5);
    EXPECT_DOUBLE_EQ(g.analysis.environment.EnvParamConfidence[2], 95);
    // The correction 0.040, subtracted from the subject's sample and added to
    // the measuring parameter's.
    EXPECT_DOUBLE_EQ(g.analysis.environment.EnvCorrectionValues[2][2], -0.04);
    EXPECT_DOUBLE_EQ(g.analysis.environment.EnvCorrectionValues[1][2], 0.04);
    EXPECT_TRUE(g.analysis.environment.EnvCorrectionApplied[2][2]);
    EXPECT_FALSE(g.analysis.environment.EnvCorrectionOption[2][2]);
    EXPECT_TRUE(g.analysis.environment.EnvCorrectionOption[1][2]);
    // The number of decimals the correction was shown with, three for "0.040", is stored beside
    // its value.
    EXPECT_EQ(g.analysis.environment.EnvCorrectionDigits[2][2], 3);
    // The totals run over the applied corrections of all parameters. The 9 planted in [1][5] is
    // not applied; were it summed, the total of the measuring parameter would be 9.04 and not
    // 0.04.
    EXPECT_DOUBLE_EQ(g.analysis.environment.EnvCorrectionTotal[2], -0.04);
    EXPECT_DOUBLE_EQ(g.analysis.environment.EnvCorrectionTotal[1], 0.04);
    EXPECT_EQ(g.analysis.environment.EnvParamReadingUnits[2], "C");
    EXPECT_EQ(g.session.EnvParamLimitUnits[2], "C");
    EXPECT_EQ(t.cell(T::Units, 1)->text(), "C");
    // The table's row, recomputed from what OK stored.
    EXPECT_EQ(t.cell(T::Name, 1)->text(), "Ambient");
    EXPECT_EQ(t.cell(T::Limit, 1)->text(), "0.50");
    // The row's u is the limit times K over the coverage factor: 0.5 x 20 / 1.95996 = 5.10, this
    // time with the factor of 1000 in it.
    EXPECT_NEAR(g.analysis.environment.EnvParamStdUncertainty[2], 0.5 * 20 / kNormal95, 1e-9);
}

// A fixed part in feet of a reading in metres shows its limit rounded
// (0.003 for 0.003048 m); OK stores, and the u is computed from, the limit
// itself, whether typed now or the row's limit the opening put in the box.
TEST_F(AncillaryOffsetCalcTest, AConvertedLimitIsStoredAndUsedAsComputedNotAsShown) {
    // 0.01 ft x 0.3048 = 0.003048 m. The panel shows 0.003, so storing the shown text would lose
    // 0.000048, far more than EXPECT_DOUBLE_EQ lets pass.
    const double limit = 0.01 * 0.3048;
    T& t = table();
    whenModalOpens<W>([](W* d) {
        choose(d->MeasAreaBox, "length");
        choose(d->ModeUnitsBox, "m");
        choose(d->OffsetUnitsBox, "ft");
        typeInto(d->FixedBox, "0.01");
        EXPECT_EQ(d->pnl_AncillaryOffset->text(), "0.003");
        box(*d, 5, "95");
        d->mnu_OK_Click();
    });
    t.IDNumber[1]->click();
    EXPECT_DOUBLE_EQ(g.analysis.environment.EnvParamLimit[2], limit);

    // The row's limit, opened with no terms: the fixed box shows it in feet
    // and a change of the confidence alone keeps it.
    auto& env = g.analysis.environment;
    // Emptying all four texts together with the fixed value makes a row that has a limit but no
    // terms it could come from. The worksheet then puts the limit into the fixed box, converted to
    // the feet that the first OK stored as the units.
    for (QString* text : {&env.EnvSpecFixedText[2], &env.EnvSpecPctReadingText[2],
                          &env.EnvSpecPctScaleText[2], &env.EnvSpecPctRangeText[2]})
        text->clear();
    env.EnvSpecFixed[2] = 0;
    // The limit has more digits than its format shows: 0.00123456 appears as 0.0012. Were the box
    // text taken back as the value, both the stored limit and u would change by about 3 %.
    env.EnvParamLimit[2] = 0.00123456;
    env.EnvParamLimitFormat[2] = QStringLiteral("#,##0.0000");
    // A coefficient of 1, so that the row's u is the limit's.
    env.EnvEngineeringCoefficient[2] = 1;
    env.EnvEngineeringCoefficientFormat[2] = QStringLiteral("#,##0");
    env.EnvSubjectValueSource[2] = 2;
    env.EnvSubjectValue[2] = 1;
    env.EnvSubjectValueFormat[2] = QStringLiteral("#,##0");
    whenModalOpens<W>([](W* d) {
        box(*d, 5, "99");
        d->mnu_OK_Click();
    });
    t.IDNumber[1]->click();
    EXPECT_DOUBLE_EQ(env.EnvParamLimit[2], 0.00123456);
    // 2.5758 is the two-sided 99 % point of the normal distribution. With a coefficient of 1,
    // multiplying the row's u by it must give back the exact limit, which shows that u too was
    // computed from the unrounded value.
    EXPECT_NEAR(env.EnvParamStdUncertainty[2] * 2.5758293035489, 0.00123456, 1e-12);
}

TEST_F(AncillaryOffsetCalcTest, ARowTypedIntoTheTableOpensOnItsValuesAndAnUntouchedOkKeepsIt) {
    // +-1 degC at 100 % with an interaction coefficient of 0.00002: by hand
    // u = 0.00002 / sqrt 3 = 0.0000115470.
    const double u = 0.00002 / std::sqrt(3.0);
    struct Case {
        const char* name;
        double nominal;  // the subject value of the work-up (its nominal value)
    };
    // The two subject values lead through different calculations. With 10 V the engineering
    // coefficient can be derived, 0.00002 / 10 = 0.000002. With 0 there is nothing to divide by,
    // so the typed interaction coefficient itself has to survive the OK.
    for (const Case c : {Case{"subject value 0", 0.0}, Case{"subject value 10 V", 10.0}}) {
        SCOPED_TRACE(c.name);
        // Each case starts from clean records, which also wipes the units SetUp had entered, so
        // they are set again. The old table is dropped because table() would otherwise hand back
        // the one that still shows the previous case.
        ResetAnalysis(g.analysis, g.session, g.settings);
        g.analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
        g.analysis.records.SUParameter.NominalUnits = QStringLiteral("V");
        g.analysis.records.SUParameter.ToleranceUnitFactor = 1;
        g.analysis.records.SUParameter.NominalValue = c.nominal;
        table_.reset();
        T& t = table();
        typeInto(t.cell(T::Name, 0), "Temperature");
        typeInto(t.cell(T::Limit, 0), "1");
        typeInto(t.cell(T::Confidence, 0), "100");
        typeInto(t.cell(T::Coefficient, 0), "0.00002");
        ASSERT_NEAR(g.analysis.environment.EnvParamStdUncertainty[1], u, 1e-15);
        // The cell texts are noted before the worksheet opens, as the row has to look the same
        // afterwards and not merely hold the same numbers.
        const QString limitText = t.cell(T::Limit, 0)->text();
        const QString coefficientText = t.cell(T::Coefficient, 0)->text();
        const QString sigmaText = t.cell(T::Sigma, 0)->text();
        const QString totalText = t.AncillarySigmaBox->text();
        EXPECT_EQ(sigmaText, "0.0000115");

        QString shownLimit, shownCoefficient;
        whenModalOpens<W>([&](W* d) {
            shownLimit = d->pnl_AncillaryOffset->text();
            shownCoefficient = d->txt_Workup[9]->text();
            d->mnu_OK_Click();
        });
        t.IDNumber[0]->click();
        EXPECT_EQ(ControlNumber(shownLimit), 1.0);
        EXPECT_DOUBLE_EQ(ControlNumber(shownCoefficient), 0.00002);
        EXPECT_DOUBLE_EQ(g.analysis.environment.EnvParamLimit[1], 1.0);
        EXPECT_DOUBLE_EQ(g.analysis.environment.EnvParamCoefficient[1], 0.00002);
        EXPECT_DOUBLE_EQ(g.analysis.environment.EnvParamConfidence[1], 100.0);
        EXPECT_NEAR(g.analysis.environment.EnvParamStdUncertainty[1], u, 1e-15);
        EXPECT_EQ(t.cell(T::Limit, 0)->text(), limitText);
        // The coefficient is compared as a number, unlike its neighbours, so a different number of
        // decimals in the cell does not count as a change.
        EXPECT_DOUBLE_EQ(ControlNumber(t.cell(T::Coefficient, 0)->text()),
                         ControlNumber(coefficientText));
        EXPECT_EQ(t.cell(T::Sigma, 0)->text(), sigmaText);
        EXPECT_EQ(t.AncillarySigmaBox->text(), totalText);
        EXPECT_TRUE(ui_->prompts.empty());
    }
}

// The field always holds a sample size n, with 0 for infinite, whichever way the box displays it.
// Degrees of freedom are n - 1, so a typed 12 is stored as 13 in that display and as 12 in the
// other. A sample size of 1 leaves no degrees of freedom and is stored as 0, and so is 6000, as
// 5000 or more counts as infinite.
TEST_F(AncillaryOffsetCalcTest, OkStoresTheSampleSizeAsTheDisplayReadsIt) {
    struct Case {
        bool degreesOfFreedom;
        const char* typed;
        double stored;
    } cases[] = {{false, "1", 0}, {true, "1", 2}, {false, "12", 12}, {true, "12", 13},
                 {true, "6000", 0}};
    for (const Case& c : cases) {
        g.session.AncillaryDegFreedomOption = c.degreesOfFreedom;
        // A starting value of 7 is the result of none of the cases, so an OK that stored nothing
        // could not pass, not even where 0 is expected.
        g.analysis.environment.EnvParamDegFreedom[2] = 7;
        W& w = open(2);
        box(w, 7, c.typed);
        w.mnu_OK_Click();
        EXPECT_EQ(g.analysis.environment.EnvParamDegFreedom[2], c.stored)
            << c.typed << " " << c.degreesOfFreedom;
        EXPECT_EQ(g.session.AncillaryDegFreedomOption, c.degreesOfFreedom);
    }
}

TEST_F(AncillaryOffsetCalcTest, AreaNoneKeepsTheUnitsIndexes) {
    // "None" is an entry of the area list but is stored as an empty name. The unit lists are empty
    // then and have no selection, and the two indexes must stay 4 and 3 and not be overwritten
    // with the position of an empty list.
    g.analysis.environment.EnvParamMeasurementArea[2] = QStringLiteral("Electrical");
    g.analysis.environment.EnvParamReadingUnits[2] = QStringLiteral("V");
    g.analysis.environment.EnvParamReadingUnitsIndex[2] = 4;
    g.analysis.environment.EnvParamOffsetUnitsIndex[2] = 3;
    W& w = open(2);
    choose(w.MeasAreaBox, "None");
    EXPECT_EQ(w.ModeUnitsBox->count(), 0);
    w.mnu_OK_Click();
    EXPECT_EQ(g.analysis.environment.EnvParamMeasurementArea[2], "");
    EXPECT_EQ(g.analysis.environment.EnvParamReadingUnitsIndex[2], 4);
    EXPECT_EQ(g.analysis.environment.EnvParamOffsetUnitsIndex[2], 3);
}

TEST_F(AncillaryOffsetCalcTest, OkRefusesNegativeTermsAndStoresNothing) {
    struct Case {
        // A pointer to member, so the table of cases can name a box before a worksheet exists.
        // Each case opens a new one and applies the pointer to it with `w.*c.box`.
        QLineEdit* W::*box;
        const char* title;
    } cases[] = {{&W::FixedBox, "Ancillary Unit Fixed \u00B1 Limit"},
                 {&W::PctReadingBox, "Ancillary Unit Percent of Reading Spec"},
                 {&W::PctScaleBox, "Ancillary Unit Percent of Scale Spec"},
                 {&W::PctRangeBox, "Ancillary Unit Percent of Range Spec"}};
    temperature();
    for (const Case& c : cases) {
        ui_->prompts.clear();
        W& w = open(2);
        // A minus sign is accepted while typing, as the single prompt shows: the check for
        // negative terms is made at OK. It has to come before anything is stored, so the fixed
        // part still reads 0.5 afterwards, and the window stays open for another try.
        typeInto(w.*c.box, "-1");
        w.mnu_OK_Click();
        ASSERT_EQ(ui_->prompts.size(), 1u) << c.title;
        EXPECT_EQ(ui_->prompts[0].text, "Must be greater than or equal to zero.\nTry again.");
        EXPECT_EQ(ui_->prompts[0].title, QString::fromUtf8(c.title));
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(g.session.EnvWorksheetOpen);
        EXPECT_DOUBLE_EQ(g.analysis.environment.EnvSpecFixed[2], 0.5);
        EXPECT_EQ(g.analysis.environment.EnvSpecPctReading[2], 0.0);
        w.mnu_Cancel_Click();
    }
}

TEST_F(AncillaryOffsetCalcTest, CloseBoxAsksWhenThereAreChanges) {
    temperature();
    W& w = open(2);
    typeInto(w.txt_ParameterName, "Ambient");
    // The answers are laid out before the call that asks for them. Cancel here answers the
    // question about closing, so it keeps the worksheet open with its edits; it does not discard
    // them as the worksheet's own Cancel command does.
    ui_->answers = {MsgAnswer::Cancel};
    w.close();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Keep Changes");
    EXPECT_EQ(ui_->prompts[0].text,
              "The environmental correction uncertainty data have changed.  Do you want to "
              "keep the changes?");
    EXPECT_TRUE(w.isVisible());
    // Yes with a negative fixed part: its message, and the window stays.
    typeInto(w.FixedBox, "-2");
    ui_->answers = {MsgAnswer::Yes};
    w.close();
    // Three prompts in all: the question from the first close, the question from the second, and
    // the message that refuses the negative term. The name edited earlier must not have been
    // stored either, since a refused OK stores nothing at all.
    ASSERT_EQ(ui_->prompts.size(), 3u);
    EXPECT_EQ(ui_->prompts[2].title, "Ancillary Unit Fixed \u00B1 Limit");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(g.analysis.environment.EnvParamName[2], "Temperature");
    // No cancels.
    ui_->answers = {MsgAnswer::No};
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(g.session.EnvWorksheetOpen);
    EXPECT_EQ(g.analysis.environment.EnvParamName[2], "Temperature");
    EXPECT_DOUBLE_EQ(g.analysis.environment.EnvSpecFixed[2], 0.5);
}

TEST_F(AncillaryOffsetCalcTest, OkHandsItsParameterToTheTableOnce) {
    temperature();
    W& w = open(2);
    std::vector<int> delivered;
    int cancels = 0;
    // This receiver takes the place of the one the table would use, so the test can count the
    // deliveries itself. It also means that the table is not told, and its cell keeps the old name
    // although the record already has the new one.
    w.setResultReceiver(
        [&](const EnvironmentParameterResult& r) { delivered.push_back(r.parameter); },
        [&cancels] { ++cancels; });
    typeInto(w.txt_ParameterName, "Ambient");
    w.mnu_OK_Click();
    // The braces make a vector with the single element 2; round brackets would make one of two
    // zeros. The comparison therefore checks the number of deliveries and the parameter delivered
    // at the same time.
    EXPECT_EQ(delivered, std::vector<int>{2});
    EXPECT_EQ(cancels, 0);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(g.analysis.environment.EnvParamName[2], "Ambient");
    // The table's cells are the table's to redraw when it receives the result.
    EXPECT_EQ(table().cell(T::Name, 1)->text(), "Temperature");
}

TEST_F(AncillaryOffsetCalcTest, CancelLeavesTheParameterAsItWas) {
    temperature();
    // The worksheet shows 12, the nominal value, while the record still holds 10 from an earlier
    // choice. Bringing the box up to date on opening must not leak into the record, which is why
    // EnvSubjectValue is compared with 10 below.
    g.analysis.environment.EnvSubjectValueSource[2] = 0;  // the nominal value, which differs
    g.analysis.records.SUParameter.NominalValue = 12;
    g.session.AnalysisChanged = false;
    table();
    const Analysis before = g.analysis;
    W& w = open(2);
    int results = 0, cancels = 0;
    w.setResultReceiver([&results](const EnvironmentParameterResult&) { ++results; },
                        [&cancels] { ++cancels; });
    EXPECT_EQ(w.txt_Workup[3]->text(), "12");
    // The range and scale are typed before their percentages, and the reading last, so that many
    // of the boxes have live values by the time Cancel is pressed.
    typeInto(w.RangeBox, "100");
    typeInto(w.ScaleBox, "50");
    typeInto(w.PctRangeBox, "2");
    typeInto(w.PctReadingBox, "1");
    typeInto(w.ModeBox, "25");
    // Set while the worksheet is open, as an edit would do. Cancel has to bring back the state
    // found at opening, which was false.
    g.session.AnalysisChanged = true;
    w.mnu_Cancel_Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(g.session.AnalysisChanged);
    EXPECT_FALSE(g.session.EnvWorksheetOpen);
    EXPECT_EQ(g.analysis.environment.EnvSpecRangeText[2], "");
    EXPECT_EQ(g.analysis.environment.EnvSpecFullScaleText[2], "");
    EXPECT_EQ(g.analysis.environment.EnvSpecPctRange[2], 0.0);
    EXPECT_EQ(g.analysis.environment.EnvSpecPctReading[2], 0.0);
    EXPECT_EQ(g.analysis.environment.EnvParamReadingValue[2], 20.0);
    EXPECT_EQ(g.analysis.environment.EnvParamReadingText[2], "20");
    EXPECT_EQ(g.analysis.environment.EnvSubjectValue[2], 10.0);
    EXPECT_EQ(results, 0);
    EXPECT_EQ(cancels, 1);
    // The single checks above name the likely fields. This one compares the whole analysis with
    // the copy taken before opening, so a change anywhere else is found too.
    EXPECT_EQ(differingAnalysisValues(before, g.analysis), QStringList());
}

TEST_F(AncillaryOffsetCalcTest, PicturesOfBothModes) {
    temperature();
    g.analysis.environment.EnvParamMeasurementArea[2] = QStringLiteral("Electrical");
    g.analysis.environment.EnvParamReadingUnits[2] = QStringLiteral("V");
    g.analysis.environment.EnvParamUnits[2] = QStringLiteral("mV");
    g.analysis.environment.EnvCorrectionApplied[2][2] = true;
    for (int mode : {0, 1}) {
        g.analysis.environment.EnvParamOption[2] = qint16(mode);
        W& w = open(2);
        // The window grows to its size hint where it is smaller and does not shrink where it is
        // larger. The limits below keep it usable on a screen of 1280 by 800.
        w.resize(w.sizeHint().expandedTo(w.size()));
        QApplication::processEvents();
        EXPECT_LE(w.width(), 1280);
        EXPECT_LE(w.height(), 800);
        const QImage shot = w.grab().toImage();
        expectShowsWindow(w, shot);
        saveScreenshot(shot, mode == 0 ? QStringLiteral("environment_parameter_correction.png")
                                       : QStringLiteral("environment_parameter_variation.png"));
        // These labels change their text with the mode, and one narrower than its size hint would
        // cut its text off in the picture.
        for (QLabel* l : {w.Lbl_ComputedOffset, w.Lbl_Deviation, w.Lbl_MeasuredValue})
            EXPECT_GE(l->width(), l->sizeHint().width()) << l->objectName().toStdString();
        w.mnu_Cancel_Click();
    }
}

// ---- the commands, the procedure guide and its printout ----

class EnvironmentCommandsTest : public AncillaryOffsetCalcTest {
protected:
    // The handlers are set through free functions and their lambdas hold `this` or locals of a
    // test. They are emptied before the fixture goes, so that no later test can call into objects
    // that no longer exist.
    void TearDown() override {
        setSampleSizeCalculator({});
        setNotesEditor({});
        setPreviewHandler({});
        setPrintHandler({});
        setReportPrinterHandler({});
        AncillaryOffsetCalcTest::TearDown();
    }
    // The calculator answers with the equivalent sample size n at 95 %, or
    // is cancelled.
    int calculatorAnswers(double n, double confidence = 95, bool cancel = false) {
        calls_ = 0;
        setSampleSizeCalculator([this, n, confidence, cancel] {
            ++calls_;
            seenScreen_ = g.session.CurrentScreen;
            if (cancel)
                return false;
            g.session.DofCalcEquivalentSampleSize = n;
            g.session.DofCalcConfidence = confidence;
            g.session.DofCalcConfidenceFormat = QStringLiteral("#,##0.0");
            g.session.DofCalcMethod = 2;
            g.session.DofCalcSampleSize = 7;
            g.session.DofCalcDeltaLimits = 0.1;
            return true;
        });
        return 0;
    }
    static QString sampleBox(W& w) { return w.txt_Workup[7]->text(); }
    int calls_ = 0;
    QString seenScreen_;
};

TEST_F(EnvironmentCommandsTest, CalculatorAnswersShowAsTheDisplayReadsThem) {
    temperature();
    struct Case {
        double n;
        bool degreesOfFreedom;
        QString shown;
        double storedOnOk;
    } const cases[] = {
        {0, true, QStringLiteral("∞"), 0},       // infinite
        {6000, true, QStringLiteral("∞"), 0},    // 5000 or more reads as infinite
        {13, false, QStringLiteral("13"), 13},
        {13, true, QStringLiteral("12"), 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        g.session.AncillaryDegFreedomOption = c.degreesOfFreedom;
        W& w = open(2);
        calculatorAnswers(c.n);
        w.cmd_DegFreedom->click();
        EXPECT_EQ(calls_, 1);
        EXPECT_EQ(seenScreen_, QStringLiteral("AncillaryOffsetCalc"));
        // The working copy keeps the answer as given, 6000 included. It is OK that turns the 6000
        // into the 0 for infinite, as storedOnOk says.
        EXPECT_EQ(w.parameter().EnvParamDegFreedom, c.n);
        EXPECT_EQ(w.parameter().EnvTypeBFlag, -1);
        EXPECT_EQ(w.parameter().EnvDofCalcMethod, 2);
        EXPECT_EQ(w.parameter().EnvDofCalcDeltaLimits, 0.1);
        // The worksheet takes the limits over into its own parameter and then clears the session's
        // field, so the 0.1 cannot carry over into a later use of the calculator.
        EXPECT_EQ(g.session.DofCalcDeltaLimits, 0.0);
        EXPECT_EQ(sampleBox(w), c.shown);
        // The decimal comes from the format the calculator hands over together with the
        // confidence, "#,##0.0"; the parameter's own format would have shown "95".
        EXPECT_EQ(w.txt_Workup[5]->text(), QStringLiteral("95.0"));
        w.mnu_OK_Click();
        EXPECT_EQ(g.analysis.environment.EnvParamDegFreedom[2], c.storedOnOk);
        EXPECT_EQ(g.analysis.environment.EnvTypeBFlag[2], -1);
    }
}

TEST_F(EnvironmentCommandsTest, CancelledOrUnusableAnswersChangeNothing) {
    temperature();
    g.analysis.environment.EnvParamDegFreedom[2] = 11;
    g.session.AncillaryDegFreedomOption = true;
    // One cancelled answer, and two accepted ones with a confidence above 100 and below 0. All
    // three must leave the worksheet as it was, but the unusable ones are reported with one
    // message each, while cancelling is silent.
    for (const auto& [confidence, cancel] : {std::pair{95.0, true}, std::pair{150.0, false},
                                            std::pair{-1.0, false}}) {
        W& w = open(2);
        const QString u = w.txt_Workup[8]->text();
        ui_->prompts.clear();
        calculatorAnswers(20, confidence, cancel);
        w.mnu_External[0]->trigger();
        // The stored sample size of 11 appears as 10 degrees of freedom. Had the answer of 20 been
        // taken in spite of its confidence, the box would read 19.
        EXPECT_EQ(sampleBox(w), QStringLiteral("10"));
        EXPECT_EQ(w.txt_Workup[5]->text(), QStringLiteral("95"));
        EXPECT_EQ(w.txt_Workup[8]->text(), u);
        EXPECT_EQ(w.parameter().EnvParamDegFreedom, 11);
        EXPECT_EQ(w.parameter().EnvTypeBFlag, 0);
        EXPECT_FALSE(g.session.ErrorFlag);
        EXPECT_EQ(ui_->messageTexts().size(), cancel ? 0u : 1u);
        w.mnu_Cancel_Click();
    }
}

TEST_F(EnvironmentCommandsTest, DisplayOptionsSwitchTheSampleSizeBox) {
    temperature();
    struct Case {
        bool startWithDegreesOfFreedom;
        QString typed;
        int choose;
        QString shown;
        QString label;
        QString command;
    } const cases[] = {
        {false, QStringLiteral("13"), 1, QStringLiteral("12"), QStringLiteral("Degrees of Freedom"),
         QStringLiteral("Deg &Freedom")},
        {false, QStringLiteral("1"), 1, QString(), QStringLiteral("Degrees of Freedom"),
         QStringLiteral("Deg &Freedom")},
        {false, QStringLiteral("∞"), 1, QString(), QStringLiteral("Degrees of Freedom"),
         QStringLiteral("Deg &Freedom")},
        {true, QStringLiteral("12"), 0, QStringLiteral("13"), QStringLiteral("Sample Size"),
         QStringLiteral("&Sample Size")},
        {true, QStringLiteral("∞"), 0, QString(), QStringLiteral("Sample Size"),
         QStringLiteral("&Sample Size")},
        // The ticked option again only re-formats.
        {true, QStringLiteral("1200"), 1, QStringLiteral("1,200"),
         QStringLiteral("Degrees of Freedom"), QStringLiteral("Deg &Freedom")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + " " + std::to_string(c.choose));
        g.session.AncillaryDegFreedomOption = c.startWithDegreesOfFreedom;
        W& w = open(2);
        box(w, 7, c.typed);
        // Noted after the typing, so the comparison below covers the switch of the display alone.
        const QString u = w.txt_Workup[8]->text();
        w.mnu_Options_Action[std::size_t(c.choose)]->trigger();
        EXPECT_EQ(sampleBox(w), c.shown);
        EXPECT_EQ(w.Lbl_DegFreedom->text(), c.label);
        EXPECT_EQ(w.mnu_External[0]->text(), c.command);
        EXPECT_EQ(w.mnu_Options_Action[std::size_t(c.choose)]->isChecked(), true);
        // Choices 0 and 1 are sample size and degrees of freedom, so 1 - choose is the other one.
        // They work as a pair, and exactly one of them carries the tick.
        EXPECT_EQ(w.mnu_Options_Action[std::size_t(1 - c.choose)]->isChecked(), false);
        EXPECT_EQ(w.txt_Workup[8]->text(), u);  // the display changes, u does not
        w.mnu_Cancel_Click();
    }
}

TEST_F(EnvironmentCommandsTest, ModeOptionsSwitchLabelsTopicAndButton) {
    temperature();
    W& w = open(2);
    const QString correctionHeader = w.Lbl[6]->text();
    // Options 3 and 4 are the correction and the variation mode. Changing the mode also moves the
    // procedure guide to the topic of that mode, and the button of the shown topic has its caption
    // in capitals.
    w.mnu_Options_Action[4]->trigger();
    EXPECT_EQ(w.VariationMode, 1);
    EXPECT_TRUE(w.mnu_Options_Action[4]->isChecked());
    EXPECT_FALSE(w.mnu_Options_Action[3]->isChecked());
    EXPECT_EQ(w.Lbl[6]->text(), QStringLiteral("Confidence Level"));
    EXPECT_EQ(w.ProcedureTopic, 1);
    EXPECT_EQ(w.cmd_Procedure[3]->text(), QStringLiteral("VARIATION  UNCERTAINTY"));
    // The correction button switches back and shows its topic.
    w.cmd_Procedure[2]->click();
    EXPECT_EQ(w.VariationMode, 0);
    EXPECT_EQ(w.Lbl[6]->text(), correctionHeader);
    EXPECT_EQ(w.ProcedureTopic, 0);
    EXPECT_TRUE(w.txt_Procedure->toPlainText().contains(QStringLiteral("Reference Value")));
    w.mnu_OK_Click();
    EXPECT_EQ(g.analysis.environment.EnvParamOption[2], 0);
}

// The other mode chosen in the Options menu and this one again gives back
// the work-up header the parameter has (OK keeps it) and the topic shown;
// the mode the worksheet has, chosen again, changes nothing.
TEST_F(EnvironmentCommandsTest, TheOtherModeAndBackGiveBackWhatThisModeShowed) {
    temperature();
    // A header of the parameter's own, which the variation mode replaces on the screen with
    // another. If the replacement were written into the parameter, the way back could not show
    // this text and OK would store the wrong one.
    g.analysis.environment.EnvWorkupText[2] = QStringLiteral("Our own work-up of the correction");
    table();
    const Analysis found = g.analysis;
    W& w = open(2);
    ASSERT_EQ(w.VariationMode, 0);
    const QString procedure = w.txt_Procedure->toPlainText();
    w.mnu_Options_Action[3]->trigger();
    EXPECT_EQ(w.txt_Procedure->toPlainText(), procedure);
    EXPECT_EQ(w.cmd_Procedure[0]->text(), QStringLiteral("GENERAL"));
    w.mnu_Options_Action[4]->trigger();
    ASSERT_EQ(w.VariationMode, 1);
    EXPECT_NE(w.pnl_CorrHeader[0]->text(), "Our own work-up of the correction");
    w.mnu_Options_Action[3]->trigger();
    EXPECT_EQ(w.pnl_CorrHeader[0]->text(), "Our own work-up of the correction");
    EXPECT_EQ(w.txt_Procedure->toPlainText(), procedure);
    EXPECT_EQ(w.cmd_Procedure[0]->text(), QStringLiteral("GENERAL"));
    w.mnu_OK_Click();
    EXPECT_EQ(differingAnalysisValues(found, g.analysis), QStringList());
}

TEST_F(EnvironmentCommandsTest, TopicButtonsShowTheirTextsAndMark) {
    temperature();
    for (int mode : {0, 1}) {
        g.analysis.environment.EnvParamOption[2] = qint16(mode);
        W& w = open(2);
        EXPECT_EQ(w.cmd_Procedure[0]->text(), QStringLiteral("GENERAL"));
        EXPECT_TRUE(w.cmd_Procedure[0]->font().bold());
        EXPECT_TRUE(w.txt_Procedure->toPlainText().startsWith(
            QStringLiteral("Tolerance Worksheet for Environment Parameters")));
        w.cmd_Procedure[1]->click();
        EXPECT_EQ(w.cmd_Procedure[1]->text(), QStringLiteral("ENVIRONMENT  PARAMETER  DATA"));
        EXPECT_TRUE(w.cmd_Procedure[1]->font().bold());
        EXPECT_EQ(w.cmd_Procedure[0]->text(), QStringLiteral("General"));
        EXPECT_FALSE(w.cmd_Procedure[0]->font().bold());
        const QString text = w.txt_Procedure->toPlainText();
        // The same boxes have different names in the two modes, and the guide has to use those the
        // window shows.
        const QStringList words =
            mode == 1 ? QStringList{"Nominal or Baseline Value", "Uncertainty Units",
                                    "Confidence Limits", "Confidence Level"}
                      : QStringList{"Nominal or Reading Value", "Tolerance Units",
                                    "Tolerance Limits", "In-Tolerance Probability"};
        for (const QString& word : words)
            EXPECT_TRUE(text.contains(word)) << word.toStdString();
        // The calculator link in either display.
        for (int display : {0, 1}) {
            w.mnu_Options_Action[std::size_t(display)]->trigger();
            calculatorAnswers(0, 95, true);
            // The link is followed by calling its handler with the link's text. It reads "Sample
            // Size" in both displays, although the command itself is captioned "Deg Freedom" in
            // one of them.
            w.txt_Procedure_LinkClick(QStringLiteral("Sample Size"));
            EXPECT_EQ(calls_, 1);
        }
        // Setting the calculator again puts the count back to 0, so the check below shows that an
        // unknown link opens nothing. The cancelled answer keeps these link tests from changing
        // the worksheet.
        calculatorAnswers(0, 95, true);
        w.txt_Procedure_LinkClick(QStringLiteral("Nothing of ours"));
        EXPECT_EQ(calls_, 0);
        w.mnu_Cancel_Click();
    }
}

TEST_F(EnvironmentCommandsTest, HidingTheProcedureDisablesPrintingAndIsRemembered) {
    temperature();
    W& w = open(2);
    ASSERT_TRUE(w.pnl_Procedure->isVisible());
    const int full = w.width();
    w.mnu_ViewProcedure->trigger();
    EXPECT_FALSE(w.pnl_Procedure->isVisible());
    EXPECT_FALSE(w.mnu_Print->isEnabled());
    EXPECT_FALSE(w.mnu_Preview->isEnabled());
    EXPECT_EQ(w.mnu_ViewProcedure->text(), QStringLiteral("&View Procedure"));
    EXPECT_LT(w.width(), full);
    EXPECT_FALSE(FullFormDisplayShown(QStringLiteral("Environment")));
    EXPECT_TRUE(readIni().contains(QStringLiteral("Environment=No")));
    // Whether the guide is shown is a setting of the window and not part of the parameter, so
    // leaving through Cancel must not take it back. The next worksheet opens without the guide and
    // with printing disabled, as it would have no visible text to print.
    w.mnu_Cancel_Click();
    W& again = open(2);
    EXPECT_FALSE(again.pnl_Procedure->isVisible());
    EXPECT_FALSE(again.mnu_Print->isEnabled());
    again.mnu_ViewProcedure->trigger();
    EXPECT_TRUE(again.pnl_Procedure->isVisible());
    EXPECT_TRUE(again.mnu_Print->isEnabled());
    EXPECT_TRUE(again.mnu_Preview->isEnabled());
    EXPECT_TRUE(FullFormDisplayShown(QStringLiteral("Environment")));
}

TEST_F(EnvironmentCommandsTest, NotesCaptionFollowsTheRowsNotesAndOkKeepsThem) {
    temperature();
    W& w = open(2);
    EXPECT_EQ(w.mnu_Notes->text(), QStringLiteral("&Notes"));
    QString seenKey;
    setNotesEditor([this, &seenKey](QWidget*, const QString& contextKey) {
        seenKey = contextKey;
        g.analysis.environment.EnvironmentParameterNotes[2] = QStringLiteral("Room logged hourly.");
    });
    w.mnu_Notes->trigger();
    EXPECT_EQ(seenKey, QStringLiteral("EnvironmentParameter"));
    EXPECT_EQ(w.mnu_Notes->text(), QStringLiteral("* &Notes *"));
    setNotesEditor([this](QWidget*, const QString&) {
        g.analysis.environment.EnvironmentParameterNotes[2].clear();
    });
    w.mnu_Notes->trigger();
    EXPECT_EQ(w.mnu_Notes->text(), QStringLiteral("&Notes"));
    setNotesEditor([this](QWidget*, const QString&) {
        g.analysis.environment.EnvironmentParameterNotes[2] = QStringLiteral("Kept.");
    });
    w.mnu_Notes->trigger();
    // The notes were written into the record by the editor, yet the record is empty again here:
    // the worksheet holds them itself until OK. Without this step, Cancel would leave notes behind
    // in the analysis.
    EXPECT_TRUE(
        g.analysis.environment.EnvironmentParameterNotes[2].isEmpty());  // not stored before OK
    w.mnu_OK_Click();
    EXPECT_EQ(g.analysis.environment.EnvironmentParameterNotes[2], QStringLiteral("Kept."));
}

TEST_F(EnvironmentCommandsTest, DatabaseLookUpOpensTheBrowserViewOnly) {
    temperature();
    W& w = open(2);
    g.session.CurrentScreen = QStringLiteral("AncillaryOffsetCalc");
    QString during;
    bool selectShown = true, importShown = true, updateShown = true;
    // An action that cannot be found counts as shown. A renamed menu item then fails the checks
    // below and cannot pass for a hidden one.
    const auto shownItem = [](InstrumentDataBase* b, int i) {
        const QAction* a = b->findChild<QAction*>(QStringLiteral("mnu(%1)").arg(i));
        return a == nullptr || a->isVisible();
    };
    // The driver must exist before the command is triggered, as the browser runs modally. It
    // counts the windows it has seen, and its action closes the browser through its first menu
    // command.
    ModalWindowDriver<InstrumentDataBase> browser([&](InstrumentDataBase* b) {
        during = g.session.CurrentScreen;
        selectShown = shownItem(b, 1);
        importShown = shownItem(b, 3);
        updateShown = shownItem(b, 5);
        b->mnu_Click(0);
    });
    ui_->answers = {MsgAnswer::Cancel};  // no database is set up
    w.mnu_External[1]->trigger();
    EXPECT_EQ(browser.seen, 1);
    // The browser is opened under a screen name of its own, which must be in place while it runs
    // and be replaced by the worksheet's name once it has closed.
    EXPECT_EQ(during, QStringLiteral("AncillaryOffsetWorksheet"));
    EXPECT_FALSE(selectShown);
    EXPECT_FALSE(importShown);
    // Update is hidden once a database is open; none is set up here.
    (void)updateShown;
    EXPECT_EQ(g.session.CurrentScreen, QStringLiteral("AncillaryOffsetCalc"));
    w.mnu_Cancel_Click();
}

TEST_F(EnvironmentCommandsTest, UnitsEditorRefillsTheListsAndKeepsTheChoices) {
    temperature();
    g.analysis.environment.EnvParamMeasurementArea[2] = QStringLiteral("Electrical");
    g.analysis.environment.EnvParamReadingUnits[2] = QStringLiteral("V");
    g.analysis.environment.EnvParamUnits[2] = QStringLiteral("mV");
    W& w = open(2);
    const int areas = w.MeasAreaBox->count();
    const int units = w.ModeUnitsBox->count();
    whenModalOpens<UnitsRevision>([](UnitsRevision* d) {
        typeInto(d->findChild<QLineEdit*>("UnitsBox"), "uV", false);
        typeInto(d->findChild<QLineEdit*>("MultipliersBox"), "0.000001", false);
        d->findChild<QAction*>("tb_addUnit")->trigger();
        auto* list = d->findChild<QListWidget*>("List1");
        const auto found = list->findItems("uV", Qt::MatchExactly);
        // If the unit was not added there is nothing to select, and the editor still closes, so
        // the test fails on the count below and does not hang in the modal window.
        if (!found.isEmpty())
            list->setCurrentItem(found.first());
        d->mnu_Return_Click();
    });
    w.mnu_Units->trigger();
    EXPECT_EQ(w.MeasAreaBox->count(), areas);
    EXPECT_EQ(w.MeasAreaBox->currentText(), QStringLiteral("Electrical"));
    // One unit more in the same area. The lists are filled anew and a new entry may shift the
    // positions, so the earlier choices have to be found again by their text.
    EXPECT_EQ(w.ModeUnitsBox->count(), units + 1);
    EXPECT_GE(w.ModeUnitsBox->findText(QStringLiteral("uV")), 0);
    EXPECT_EQ(w.ModeUnitsBox->currentText(), QStringLiteral("V"));
    EXPECT_EQ(w.OffsetUnitsBox->currentText(), QStringLiteral("mV"));
    w.mnu_OK_Click();
    EXPECT_EQ(g.analysis.environment.EnvParamReadingUnits[2], QStringLiteral("V"));
    EXPECT_EQ(g.analysis.environment.EnvParamUnits[2], QStringLiteral("mV"));
}

TEST_F(EnvironmentCommandsTest, PrintMakesADocumentPerCopyAndACancelledDialogNone) {
    temperature();
    W& w = open(2);
    w.cmd_Procedure[1]->click();
    QStringList docs;
    // The printer reports three copies, and each printed document adds its text to docs. Copies 1
    // and 3 are compared to show that a later copy is not cut short or empty.
    setReportPrinterHandler([&] { return std::make_unique<RecordingPrinter>(3, docs); });
    w.mnu_Print->trigger();
    ASSERT_EQ(docs.size(), 3);
    EXPECT_EQ(docs[0], docs[2]);
    EXPECT_FALSE(docs[0].trimmed().isEmpty());

    docs.clear();
    // A null printer stands for a cancelled print dialog. docs was cleared first, so any entry
    // would come from this second command.
    setReportPrinterHandler([] { return std::unique_ptr<ReportPrinter>(); });
    w.mnu_Print->trigger();
    EXPECT_TRUE(docs.isEmpty());
}

TEST_F(EnvironmentCommandsTest, TopicsPrintWithTheirHeaderAndARaisedExponent) {
    temperature();
    g.analysis.environment.EnvParamOption[2] = 1;
    W& w = open(2);
    ReportDocument shown;
    int previews = 0;
    // The document is copied out of the handler because the checks run after the command has
    // returned. The count shows that each command made exactly one preview, so `shown` cannot be
    // left over from the topic before.
    setPreviewHandler([&](const ReportDocument& d) {
        shown = d;
        ++previews;
    });
    w.cmd_Procedure[1]->click();
    w.mnu_Preview->trigger();
    ASSERT_EQ(previews, 1);
    EXPECT_EQ(shown.pageHeader(1),
              QStringLiteral("Environment Error Source Worksheet||Environment Parameter Data"));
    // The printed topic uses the short form "Conf. Level" where the guide on the screen says
    // "Confidence Level". The second check makes sure that the long form is gone and not printed
    // beside it.
    EXPECT_TRUE(shown.plainText().contains(QStringLiteral("Conf. Level")));
    EXPECT_FALSE(shown.plainText().contains(QStringLiteral("Confidence Level")));

    w.cmd_Procedure[3]->click();
    w.mnu_Preview->trigger();
    ASSERT_EQ(previews, 2);
    EXPECT_EQ(shown.pageHeader(1), QStringLiteral("Environment Error Source Worksheet||"
                                                  "Environmental Variation Uncertainty"));
    QRectF base, exponent;
    // A raised exponent is placed as a text of its own, so 5.3 x 10 to the power -6 consists of
    // two pieces that are found separately. A rectangle that stays null means that its piece was
    // not printed, and the two ASSERT lines below stop before its position is used.
    for (const ReportDocument::PlacedText& t : shown.placedTexts()) {
        if (t.text.endsWith(QLatin1String("5.3 x 10")))
            base = t.rect;
        if (t.text == QLatin1String("-6")) {
            exponent = t.rect;
            EXPECT_EQ(t.font.size, 8);
        }
    }
    ASSERT_FALSE(base.isNull());
    ASSERT_FALSE(exponent.isNull());
    // Positions grow downwards, so a smaller top lies higher on the page. The one unit allowed at
    // the left edge below leaves room for rounding.
    EXPECT_LT(exponent.top(), base.top() - 20);   // raised
    EXPECT_GE(exponent.left(), base.right() - 1);  // behind the 10
    QTemporaryDir dir;
    // The document is also written as a PDF and its text read back, which covers the way to the
    // finished page and not just the placing of the texts.
    const RenderedPdf pdf = renderAndReadPdf(shown, dir.filePath(QStringLiteral("topic.pdf")),
                                             QStringLiteral("environment_procedure"));
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    EXPECT_TRUE(pdf.text.contains(QStringLiteral("Environment Error Source Worksheet")));
    EXPECT_TRUE(pdf.text.contains(QStringLiteral("-6")));

    w.mnu_Cancel_Click();
}

TEST_F(EnvironmentCommandsTest, PicturesWithTheProcedureShownAndHidden) {
    temperature();
    g.analysis.environment.EnvParamMeasurementArea[2] = QStringLiteral("Electrical");
    g.analysis.environment.EnvParamReadingUnits[2] = QStringLiteral("V");
    g.analysis.environment.EnvParamUnits[2] = QStringLiteral("mV");
    for (int mode : {0, 1}) {
        g.analysis.environment.EnvParamOption[2] = qint16(mode);
        W& w = open(2);
        w.cmd_Procedure[1]->click();
        // The shown state has to come first, because the command toggles. The second turn hides
        // the guide and takes its picture of the same window.
        for (bool hidden : {false, true}) {
            if (hidden)
                w.mnu_ViewProcedure->trigger();
            w.resize(w.sizeHint().expandedTo(w.size()));
            QApplication::processEvents();
            EXPECT_LE(w.width(), 1280);
            EXPECT_LE(w.height(), 800);
            // The guide has to wrap its lines within its width; a horizontal scroll bar would mean
            // that some line is too wide.
            EXPECT_FALSE(w.txt_Procedure->horizontalScrollBar()->isVisible());
            const QImage shot = w.grab().toImage();
            expectShowsWindow(w, shot);
            saveScreenshot(shot, QStringLiteral("environment_procedure_%1_%2.png")
                                     .arg(mode == 0 ? "correction" : "variation")
                                     .arg(hidden ? "hidden" : "shown"));
        }
        // Toggles the guide back on. The setting is remembered between windows, so without this
        // the worksheet for the second mode would open with the guide hidden and its two pictures
        // would be swapped.
        w.mnu_ViewProcedure->trigger();
        w.mnu_Cancel_Click();
    }
}

}  // namespace


