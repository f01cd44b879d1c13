// The Ordane worksheet's display precision, typed and stepped, its area and
// units lists, and the unit digit offset it hands back.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "core/OrdaneProgram.h"
#include "support/FixtureDatabase.h"
#include "tools/OrdaneIdentificationPanel.h"
#include "tools/OrdaneResultsPanel.h"
#include "tools/OrdaneWorksheetFixture.h"

namespace {

class OrdaneUnitsTest : public OrdaneWorksheetTest {
protected:
    void SetUp() override {
        OrdaneWorksheetTest::SetUp();
        // An area "None" with a unit of its own, as some units databases have.
        ASSERT_TRUE(makeUnitsFixture(
            scratch("units-none.mdb"), {"units_sample.sql"},
            {"INSERT INTO [Units] VALUES (40, 3, 'Electrical', 'ppm', 'parts per million', "
             "'Relative', 0.000001)",
             "INSERT INTO [Areas] ([Area Index], [Measurement Area]) VALUES (5, 'None')",
             "INSERT INTO [Units] VALUES (41, 5, 'None', 'each', 'each', 'Count', 1)"}));
        WriteProfileString("Units Database", "Database Name", scratch("units-none.mdb"));
        settings.UnitsDatabasePath = scratch("units-none.mdb");
    }
    // The limits 11 and -11 evaluated once.
    OrdaneWorksheet& sheetWithLimits() {
        openSheet();
        setEquation("txt_UpperLimitEq", "L1 = 11");
        setEquation("txt_LowerLimitEq", "L2 = -11");
        in<QPushButton>("cmd_Evaluate")->click();
        return *sheet_;
    }
    QLineEdit* precision() { return in<QLineEdit>("txt_Precision"); }
    void typePrecision(const QString& text) {
        precision()->setFocus();
        precision()->setText(text);
        session.UserEdited = true;
        sheet_->findChild<OrdaneResultsPanel*>()->txt_Precision_LostFocus();
    }
    void step(bool up) {
        in<QToolButton>(up ? "spn_Resolution_Up" : "spn_Resolution_Down")->click();
    }
    QComboBox* combo(const char* name) { return in<QComboBox>(QString::fromLatin1(name)); }
    // A choice from the area list, as the user makes it.
    void chooseArea(const QString& area) {
        QComboBox* box = combo("cbo_MeasArea");
        const int i = box->findText(area);
        ASSERT_GE(i, 0) << area.toStdString();
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
};

TEST(OrdaneUnitDigitOffset, FollowsTheRatioOfTheTwoUnits) {
    const struct {
        const char *area, *nominal, *tolerance;
        double nominalRatio, toleranceRatio, nominalValue;
        int offset;
    } cases[] = {
        {"Electrical", "V", "mV", 1, 0.001, 10, 3},
        {"Electrical", "mV", "V", 0.001, 1, 10, -3},
        // Multipliers kept in single precision: still exact decades.
        {"Electrical", "mV", "V", double(0.001f), 1, 10, -3},
        {"Electrical", "V", "mV", 1, double(0.001f), 10, 3},
        {"Electrical", "kV", "mV", 1000, 0.001, 10, 6},
        // A ratio of 1/2: log10 is -0.30, truncated toward zero.
        {"Electrical", "A", "B", 1, 2, 10, 0},
        // 20: log10 is 1.30, rounded.
        {"Electrical", "A", "B", 20, 1, 10, 1},
        {"Electrical", "V", "ppm", 1, 1e-6, 10, 5},
        {"Electrical", "V", "ppm", 1, 1e-6, -10, 5},
        {"Electrical", "V", "ppm", 1, 1e-6, 0, 6},
        {"Electrical", "V", "ppm", 1, 1e-6, 3, 6},  // log10(333 333) = 5.52
        {"Electrical", "ppm", "V", 1e-6, 1, 10, 0},
        {"Electrical", "PPM", "V", 1e-6, 1, 10, -6},  // only "ppm" itself
        {"None", "V", "mV", 1, 0.001, 10, 0},
        {"", "V", "mV", 1, 0.001, 10, 0},
        {"Electrical", "V", "mV", 0, 0.001, 10, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ordaneUnitDigitOffset(c.area, c.nominal, c.tolerance, c.nominalRatio,
                                        c.toleranceRatio, c.nominalValue),
                  c.offset)
            << c.nominal << "/" << c.tolerance << " ratios " << c.nominalRatio << ", "
            << c.toleranceRatio << " nominal " << c.nominalValue;
}

TEST_F(OrdaneUnitsTest, CalcUnitDiffReadsTheBoxesAndTheSharedArea) {
    OrdaneWorksheet& w = openSheet();
    session.TemplateParameter.UnitDigitOffset = 99;
    w.findChild<OrdaneIdentificationPanel*>()
        ->CalcUnitDiff();  // V and mV of the fixture's parameter
    EXPECT_EQ(session.TemplateParameter.UnitDigitOffset, 3);
    combo("cbo_NomUnits")->setCurrentIndex(combo("cbo_NomUnits")->findText("mV"));
    combo("cbo_TolUnits")->setCurrentIndex(combo("cbo_TolUnits")->findText("V"));
    w.findChild<OrdaneIdentificationPanel*>()->CalcUnitDiff();
    EXPECT_EQ(session.TemplateParameter.UnitDigitOffset, -3);
    combo("cbo_TolUnits")->setCurrentIndex(combo("cbo_TolUnits")->findText("ppm"));
    combo("cbo_NomUnits")->setCurrentIndex(combo("cbo_NomUnits")->findText("V"));
    session.TemplateParameter.NominalValue = 10;
    w.findChild<OrdaneIdentificationPanel*>()->CalcUnitDiff();
    EXPECT_EQ(session.TemplateParameter.UnitDigitOffset, 5);
    analysis.records.MeasurementArea = QStringLiteral("None");
    w.findChild<OrdaneIdentificationPanel*>()->CalcUnitDiff();
    EXPECT_EQ(session.TemplateParameter.UnitDigitOffset, 0);
}

TEST_F(OrdaneUnitsTest, TheSpinnerStepsWithinZeroToFourteen) {
    sheetWithLimits();
    EXPECT_EQ(session.ScriptUpperLimit, 11);
    EXPECT_EQ(shown("pnl_UpperLimit"), "11.000 mV");
    const struct {
        const char* start;
        bool up;
        const char *box, *upper, *lower;
    } cases[] = {
        {"3", true, "4", "11.0000 mV", "-11.0000 mV"},
        {"3", false, "2", "11.00  mV", "-11.00  mV"},
        {"14", true, "14", "11.00000000000000 mV", "-11.00000000000000 mV"},
        {"0", false, "0", "11  mV", "-11  mV"},
        {"1", false, "0", "11  mV", "-11  mV"},
    };
    for (const auto& c : cases) {
        precision()->setText(c.start);
        in<QLabel>("pnl_UpperLimit")->clear();
        in<QLabel>("pnl_LowerLimit")->clear();
        step(c.up);
        EXPECT_EQ(precision()->text(), c.box) << c.start << (c.up ? " up" : " down");
        // Rewritten even when the precision stays.
        EXPECT_EQ(shown("pnl_UpperLimit"), c.upper) << c.start;
        EXPECT_EQ(shown("pnl_LowerLimit"), c.lower) << c.start;
    }
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(OrdaneUnitsTest, ATypedPrecisionShowsTheLimitsWithTwoBlanks) {
    sheetWithLimits();
    typePrecision("4");
    EXPECT_EQ(shown("pnl_UpperLimit"), "11.0000  mV");
    EXPECT_EQ(shown("pnl_LowerLimit"), "-11.0000  mV");
    step(true);
    EXPECT_EQ(precision()->text(), "5");
    EXPECT_EQ(shown("pnl_UpperLimit"), "11.00000 mV");
    // Left without an edit: nothing is rewritten.
    in<QLabel>("pnl_UpperLimit")->setText("kept");
    session.UserEdited = false;
    sheet_->findChild<OrdaneResultsPanel*>()->txt_Precision_LostFocus();
    EXPECT_EQ(shown("pnl_UpperLimit"), "kept");
    // Enter in the box does what leaving it does.
    precision()->setFocus();
    precision()->setText("2");
    session.UserEdited = true;
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(precision(), &enter);
    EXPECT_EQ(shown("pnl_UpperLimit"), "11.00  mV");
    // Without tolerance units the value ends in one blank after a typed precision.
    combo("cbo_TolUnits")->setCurrentIndex(-1);
    combo("cbo_TolUnits")->setEditText(QString());
    typePrecision("1");
    EXPECT_EQ(shown("pnl_UpperLimit"), "11.0 ");
    // A single-sided upper parameter writes the upper display only.
    in<QRadioButton>("opt_Limits_1")->setChecked(true);
    in<QLabel>("pnl_LowerLimit")->setText("kept");
    typePrecision("2");
    EXPECT_EQ(shown("pnl_UpperLimit"), "11.00 ");
    EXPECT_EQ(shown("pnl_LowerLimit"), "kept");
}

// The precision in effect typed again changes no display, as opened or evaluated;
// after a refused precision it shows the limits in it again.
TEST_F(OrdaneUnitsTest, TheSamePrecisionTypedAgainChangesNothing) {
    openSheet();
    const QString upper = shown("pnl_UpperLimit");
    const QString lower = shown("pnl_LowerLimit");
    typePrecision(precision()->text());
    EXPECT_EQ(shown("pnl_UpperLimit"), upper);
    EXPECT_EQ(shown("pnl_LowerLimit"), lower);
    setEquation("txt_UpperLimitEq", "L1 = 11");
    setEquation("txt_LowerLimitEq", "L2 = -11");
    in<QPushButton>("cmd_Evaluate")->click();
    EXPECT_EQ(shown("pnl_UpperLimit"), "11.000 mV");
    typePrecision("3");
    typePrecision("03");
    EXPECT_EQ(shown("pnl_UpperLimit"), "11.000 mV");
    EXPECT_EQ(shown("pnl_LowerLimit"), "-11.000 mV");
    typePrecision("30");
    EXPECT_EQ(shown("pnl_UpperLimit"), "11  mV");
    typePrecision("3");
    EXPECT_EQ(shown("pnl_UpperLimit"), "11.000  mV");
}

TEST_F(OrdaneUnitsTest, APrecisionThatCannotBeShownIsTold) {
    sheetWithLimits();
    typePrecision("30");
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text,
              "Uncertainty units are too small relative to the nominal units.");
    // No number format: the limits stand as plain numbers.
    EXPECT_EQ(shown("pnl_UpperLimit"), "11  mV");
    for (const char* text : {"70000", "abc", "99999999", "4x"}) {
        precision()->setText("5");
        typePrecision("5");
        ui_->prompts.clear();
        typePrecision(QString::fromLatin1(text));
        ASSERT_EQ(ui_->prompts.size(), 1u) << text;
        EXPECT_EQ(ui_->prompts[0].text,
                  "Uncertainty units are too small relative to the nominal units.");
        EXPECT_EQ(precision()->text(), "5") << text;
        EXPECT_EQ(shown("pnl_UpperLimit"), "11.00000  mV") << text;
    }
    // The refused entry is not what OK hands back.
    sheet_->mnu_Exit_Click(0);
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_EQ(session.LimitDisplayDigits, 8);  // 5 and the V/mV offset 3
}

// The worksheet evaluates each time it becomes active, as it does when the
// message closes: a precision that cannot be shown is told once, not again
// for every activation (which would never end).
TEST_F(OrdaneUnitsTest, APrecisionThatCannotBeShownIsNotToldAgainOnActivation) {
    sheetWithLimits();
    typePrecision("30");
    ASSERT_EQ(ui_->prompts.size(), 1u);
    sheet_->Form_Activate();
    sheet_->Form_Activate();
    EXPECT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(precision()->text(), "30");
    // OK is a command of its own: it tells why it stops, once.
    sheet_->mnu_Exit_Click(0);
    EXPECT_TRUE(session.ErrorFlag);
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[1].text,
              "Uncertainty units are too small relative to the nominal units.");
    sheet_->Form_Activate();
    EXPECT_EQ(ui_->prompts.size(), 2u);
    // A precision that can be shown ends it.
    typePrecision("4");
    EXPECT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(shown("pnl_UpperLimit"), "11.0000  mV");
}

TEST_F(OrdaneUnitsTest, AfterAFailedEvaluationTheLastGoodLimitsAreShown) {
    sheetWithLimits();
    setEquation("txt_UpperLimitEq", "L1 = 1 / ");
    in<QPushButton>("cmd_Evaluate")->click();
    ui_->prompts.clear();
    EXPECT_EQ(shown("pnl_UpperLimit"), "");
    step(false);
    EXPECT_EQ(shown("pnl_UpperLimit"), "11.00  mV");
    EXPECT_EQ(shown("pnl_LowerLimit"), "-11.00  mV");
    // What is shown is what OK hands back, in nominal units.
    setEquation("txt_UpperLimitEq", "L1 = 11");
    sheet_->mnu_Exit_Click(0);
    EXPECT_DOUBLE_EQ(session.TemplateParameter.UpperToleranceOffset, 0.011);
}

TEST_F(OrdaneUnitsTest, ChoosingAnAreaRefillsBothUnitsLists) {
    OrdaneWorksheet& w = openSheet();
    QComboBox* nominal = combo("cbo_NomUnits");
    QComboBox* tolerance = combo("cbo_TolUnits");
    EXPECT_TRUE(combo("cbo_MeasArea")->isEnabled());
    combo("cbo_MeasArea")->setFocus();
    QApplication::processEvents();
    // The area already selected: the parameter's own units stay.
    chooseArea("Electrical");
    EXPECT_EQ(nominal->currentText(), "V");
    EXPECT_EQ(tolerance->currentText(), "mV");
    // Another: its units, each list on the base unit.
    chooseArea("Ohm's Law");
    EXPECT_EQ(nominal->count(), 2);
    EXPECT_EQ(nominal->currentText(), "ohm");
    EXPECT_EQ(tolerance->currentText(), "ohm");
    EXPECT_EQ(analysis.records.MeasurementArea, "Electrical");  // held in the worksheet until OK
    // Back to Electrical: the base unit is V in both, ppm and kV are not.
    chooseArea("Electrical");
    EXPECT_EQ(nominal->currentText(), "V");
    EXPECT_EQ(tolerance->currentText(), "V");
    chooseArea("None");
    EXPECT_EQ(nominal->count(), 1);
    EXPECT_EQ(nominal->currentIndex(), -1);
    EXPECT_EQ(tolerance->currentIndex(), -1);
    EXPECT_TRUE(ui_->prompts.empty());
    // Leaving the box after a choice refills nothing again.
    nominal->setCurrentIndex(0);
    w.findChild<OrdaneIdentificationPanel*>()->cbo_MeasArea_LostFocus();
    EXPECT_EQ(nominal->currentIndex(), 0);
    // OK hands the area and the units back.
    chooseArea("Ohm's Law");
    tolerance->setCurrentIndex(tolerance->findText("kohm"));
    w.mnu_Exit_Click(0);
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_EQ(analysis.records.MeasurementArea, "Ohm's Law");
    EXPECT_EQ(session.TemplateParameter.NominalUnits, "ohm");
    EXPECT_EQ(session.TemplateParameter.OffsetUnits, "kohm");
    EXPECT_EQ(session.TemplateParameter.UnitDigitOffset, -3);
}

TEST_F(OrdaneUnitsTest, AnAreaWithoutUnitsIsToldForEachList) {
    openSheet();
    chooseArea("Empty");
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[0].title, "No Units Available");
    EXPECT_EQ(combo("cbo_NomUnits")->count(), 0);
    EXPECT_EQ(combo("cbo_TolUnits")->count(), 0);
    EXPECT_FALSE(session.ErrorFlag);
}

TEST_F(OrdaneUnitsTest, TheDropDownButtonsOpenAndCloseTheirLists) {
    openSheet();
    sheet_->show();
    for (int i = 0; i < 3; ++i) {
        QComboBox* box = combo(i == 0 ? "cbo_MeasArea" : i == 1 ? "cbo_NomUnits" : "cbo_TolUnits");
        auto* drop = in<QToolButton>(QStringLiteral("cmd_DropDown_%1").arg(i));
        drop->click();
        EXPECT_TRUE(box->view()->isVisible()) << i;
        sheet_->findChild<OrdaneIdentificationPanel*>()->cmd_DropDown_Click(i);
        EXPECT_FALSE(box->view()->isVisible()) << i;
    }
}

}  // namespace

// Before any evaluation succeeds, a new precision shows the loaded limits; OK
// hands back no limits of equations that give none: it says so and writes nothing.
TEST_F(OrdaneUnitsTest, BeforeAGoodEvaluationTheLoadedLimitsStand) {
    session.OrdaneLimitEquations[1] = QStringLiteral("L1 = 1 / ");
    session.OrdaneLimitEquations[2] = QStringLiteral("L2 = 1 / ");
    openSheet();
    ui_->prompts.clear();
    step(false);
    EXPECT_TRUE(shown("pnl_UpperLimit").startsWith("0.01"))
        << shown("pnl_UpperLimit").toStdString();
    EXPECT_TRUE(shown("pnl_LowerLimit").startsWith("-0.01"))
        << shown("pnl_LowerLimit").toStdString();
    sheet_->mnu_Exit_Click(0);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, kLimitsNotComputedTitle);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(session.OrdaneLimitEquations[1], "L1 = 1 / ");
    EXPECT_DOUBLE_EQ(session.TemplateParameter.UpperToleranceOffset, 0.00001);
    EXPECT_DOUBLE_EQ(session.TemplateParameter.LowerToleranceOffset, -0.00001);
}
