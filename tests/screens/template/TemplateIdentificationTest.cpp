/*
 * Checks how identification texts, units and typed numbers travel from the template's boxes into
 * the session's working records, and how those records are shown again. Plain functions come
 * first, tested with tables of cases and no window. The window tests then run on a scratch units
 * database, drive the boxes with focus and key events, and read the working records, the store in
 * analysis and the prompts. The database must exist and the shared lists be loaded before a window
 * opens; the last test swaps in a database with a unit whose multiplier is no power of ten.
 */
#include <gtest/gtest.h>

#include "support/StateComparison.h"

#include <QAbstractItemView>
#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QSignalBlocker>

#include "core/TemplateIdentification.h"
#include "data/ui/UnitsRevision.h"
#include "data/ui/UnitsSelection.h"
#include "model/TemplateLimits.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "screens/template/ParameterTemplateFixture.h"
#include "support/FixtureDatabase.h"
#include "support/Screenshots.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "ui/SharedResources.h"

namespace {

// ---- plain functions

TEST(TemplateIdentification, TypedNumbers) {
    // Incomplete is a text that more keys could still turn into a number, such as "-" or "1e-";
    // NotNumber can't become one. A unit after a blank is passed over, but the "x" of "12x"
    // touches the digits and spoils the number.
    struct Case {
        const char* text;
        TypedNumberState state;
        double value;
    } cases[] = {
        {"12.5", TypedNumberState::Number, 12.5},
        {"", TypedNumberState::Number, 0.0},  // an emptied box commits 0
        {"   ", TypedNumberState::Number, 0.0},
        {"12.5 V", TypedNumberState::Number, 12.5},  // as a value with units shows it
        {"-3.5E-2 mV", TypedNumberState::Number, -0.035},
        {"12.", TypedNumberState::Number, 12.0},
        {"-", TypedNumberState::Incomplete, 0.0},
        {".", TypedNumberState::Incomplete, 0.0},
        {"1e-", TypedNumberState::Incomplete, 0.0},
        {"abc", TypedNumberState::NotNumber, 0.0},
        {"12x", TypedNumberState::NotNumber, 0.0},
        {"e", TypedNumberState::NotNumber, 0.0},
        {"1.2.3", TypedNumberState::NotNumber, 0.0},
        {"ten V", TypedNumberState::NotNumber, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TypedNumber n = ReadTypedNumber(QString::fromLatin1(c.text));
        EXPECT_EQ(n.state, c.state);
        // The value counts only for a number; the 0.0 in the other cases is a filler that is not
        // compared.
        if (c.state == TypedNumberState::Number) {
            EXPECT_DOUBLE_EQ(n.value, c.value);
        }
    }
}

// Takes each box from its name to its field description and on to the record, so a wrong length or
// a wrong target shows up under the name of the box.
TEST(TemplateIdentification, EachBoxFillsItsFieldOfTheDatabaseLength) {
    // The text field sizes of the instrument database's tables.
    struct Case {
        const char* box;
        int length;
        // Gets both records, so boxes of the item and boxes of the parameter fit into one table.
        std::function<QString(const ItemRecord&, const ParameterRecord&)> field;
    } cases[] = {
        {"ManufacturerBox", 60, [](auto& i, auto&) { return i.Manufacturer; }},
        {"ModelNumberBox", 80, [](auto& i, auto&) { return i.ModelNumber; }},
        {"DescriptionBox", 120, [](auto& i, auto&) { return i.Description; }},
        {"txt_ClassDescription", 120, [](auto& i, auto&) { return i.ClassDescription; }},
        {"ClassCodeBox", 30, [](auto& i, auto&) { return i.ClassCode; }},
        {"ControlNumberBox", 50, [](auto& i, auto&) { return i.ControlNumber; }},
        {"RoomNumberBox", 30, [](auto& i, auto&) { return i.Room; }},
        {"DeptNumberBox", 30, [](auto& i, auto&) { return i.DeptNumber; }},
        {"SystemIDBox", 120, [](auto& i, auto&) { return i.SystemName; }},
        {"ParameterNameBox", 120, [](auto&, auto& p) { return p.ParameterName; }},
        {"Qualifier1Box", 80, [](auto&, auto& p) { return p.Qualifier1; }},
        {"Qualifier2Box", 80, [](auto&, auto& p) { return p.Qualifier2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        const IdentificationField* f = identificationField(QString::fromLatin1(c.box));
        // The pointer is dereferenced below, so an unknown box name has to end the test here.
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->maxLength, c.length);
        ItemRecord item;
        ParameterRecord parameter;
        // The box's own name serves as the text. Each field thus expects a different text, and one
        // stored in a neighbouring field is noticed.
        StoreIdentificationText(*f, QString::fromLatin1(c.box), item, parameter);
        EXPECT_EQ(c.field(item, parameter), QString::fromLatin1(c.box));
    }
    // Only the option loses its outer blanks.
    ItemRecord item;
    ParameterRecord parameter;
    // The two texts have blanks at both ends; the option comes back without them, the serial
    // number with them.
    StoreIdentificationText(*identificationField("OptionBox"), "  opt 1 ", item, parameter);
    StoreIdentificationText(*identificationField("SerialNumberBox"), " 12 ", item, parameter);
    EXPECT_EQ(item.Option, "opt 1");
    EXPECT_EQ(item.SerialNumber, " 12 ");
}

// A record in volts with tolerances in millivolts. The fixed parts are held in tolerance units
// (5), the tolerance offsets in nominal units (0.005), and UnitDigitOffset gives the three
// decimals between the two units.
ParameterRecord voltsAndMillivolts() {
    ParameterRecord t = twoSidedSpec();
    t.UnitDigitOffset = 3;
    t.UpperFixedOffset = 5;
    t.UpperFixedOffsetFormat = "#,##0";
    t.LowerFixedOffset = 5;
    t.LowerFixedOffsetFormat = "#,##0";
    t.UpperToleranceOffset = 0.005;
    t.LowerToleranceOffset = -0.005;
    t.UpperLimitFormat = "#,##0.000";
    t.LowerLimitFormat = "#,##0.000";
    return t;
}

// The fourth argument holds the texts now shown, in the order bias, uncertainty, upper and lower
// fixed part. Option 1 asks for tolerance units, option 0 for nominal units.
TEST(TemplateIdentification, DisplaySwitchBetweenNominalAndToleranceUnits) {
    const ParameterRecord t = voltsAndMillivolts();  // factor 1000, 3 unit digits
    Session session;
    const DisplaySwitchTexts toTolerance =
        DisplayUnitsSwitchTexts(session, t, 1, {"0.0025", "", "", ""});
    // 0.0025 V times 1000 is 2.5 mV, and four decimals less three leaves one.
    EXPECT_EQ(toTolerance.bias, "2.5");
    EXPECT_EQ(toTolerance.upperFixed, "5");
    EXPECT_EQ(toTolerance.lowerFixed, "5");
    // 3 - 3 decimals, as the limits computation shows them in mV.
    EXPECT_EQ(toTolerance.upperOffset, "5");
    EXPECT_EQ(toTolerance.lowerOffset, "5");
    // The way back divides by 1000 and adds three decimals, so 2.5 with one decimal becomes 0.0025
    // with four.
    const DisplaySwitchTexts back = DisplayUnitsSwitchTexts(session, t, 0, {"2.5", "", "5", "5"});
    EXPECT_EQ(back.bias, "0.0025");
    EXPECT_EQ(back.upperFixed, "0.005");
    EXPECT_EQ(back.lowerFixed, "0.005");
    EXPECT_EQ(back.upperOffset, "0.005");
    EXPECT_EQ(back.lowerOffset, "0.005");
    // An empty bias text converts as zero instead of staying empty.
    EXPECT_EQ(DisplayUnitsSwitchTexts(session, t, 1, {"", "", "", ""}).bias, "0");

    // Entered limits: the equations' display digits, whatever format was read.
    ParameterRecord entered = t;
    // With this option LimitDisplayDigits replaces the format of the record, which has no decimals
    // and would show 0.0125 V as 0. Four digits show 0.0125 V, and 4 - 3 = 1 digit shows 12.5 mV.
    entered.SpecOption = kEnteredCombination;
    entered.UpperLimitFormat = "#,##0";
    entered.UpperToleranceOffset = 0.0125;
    session.LimitDisplayDigits = 4;
    EXPECT_EQ(DisplayUnitsSwitchTexts(session, entered, 0, {"", "", "", ""}).upperOffset,
              "0.0125");
    EXPECT_EQ(DisplayUnitsSwitchTexts(session, entered, 1, {"", "", "", ""}).upperOffset, "12.5");


    // A one-sided lower limit shows its lower part and offset in the upper row.
    ParameterRecord lower = t;
    lower.TwoSided = false;
    lower.SingleSidedLower = true;
    // With the upper part at 0, the "5" expected in the upper row can only be the lower part.
    lower.UpperFixedOffset = 0;
    const DisplaySwitchTexts one = DisplayUnitsSwitchTexts(session, lower, 1, {"0", "", "", ""});
    EXPECT_EQ(one.upperFixed, "5");
    EXPECT_EQ(one.upperOffset, "5");
    // The lower texts are left unset, which differs from an empty text: there is nothing to write
    // into the lower row.
    EXPECT_FALSE(one.lowerFixed);
    EXPECT_FALSE(one.lowerOffset);

    // Bias data: the uncertainty converts like the bias; no fixed parts.
    ParameterRecord bias = t;
    bias.BiasDataMode = true;
    const DisplaySwitchTexts b =
        DisplayUnitsSwitchTexts(session, bias, 1, {"0.0025", "0.0010", "", ""});
    // 0.0010 V becomes 1.0 mV: the last zero was a shown digit and stays one, as four decimals
    // less three leave one.
    EXPECT_EQ(b.sigma, "1.0");
    EXPECT_FALSE(b.upperFixed);
}

// The shift is the power of ten between the new and the last ratio: from mV to kV it is 1000 /
// 0.001, or 6. A ratio of 0 has no logarithm and gives 0, as do an empty area and the relative
// unit ppm.
TEST(TemplateIdentification, DecimalShiftOfNewNominalUnits) {
    struct Case {
        const char* area;
        const char* units;
        double newRatio, lastRatio;
        int shift;
    } cases[] = {
        {"Electrical", "mV", 0.001, 1, -3},  // V to mV: three decimals fewer
        {"Electrical", "V", 1, 0.001, 3},   {"Electrical", "kV", 1000, 0.001, 6},
        {"Electrical", "x", 0.5, 1, 0},  // -0.30 truncates toward zero
        {"Electrical", "x", 5, 1, 1},    // 0.70 rounds
        {"Electrical", "x", 0, 1, 0},       {"", "mV", 0.001, 1, 0},
        {"Electrical", "ppm", 1, 0.001, 0},
    };
    // The units text names the case when one fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        EXPECT_EQ(NominalUnitsDecimalShift(c.area, c.units, c.newRatio, c.lastRatio), c.shift);
    }
}

TEST(TemplateIdentification, FixedPartsFollowNewToleranceUnits) {
    ParameterRecord t = voltsAndMillivolts();
    // mV to V: 5 mV is 0.005 V and needs three decimals more.
    ConvertFixedParts(t, 1000, 1, 3);
    EXPECT_DOUBLE_EQ(t.UpperFixedOffset, 0.005);
    EXPECT_DOUBLE_EQ(t.LowerFixedOffset, 0.005);
    EXPECT_EQ(t.UpperFixedOffsetFormat, "#,##0.000");
    EXPECT_EQ(ShiftedFixedPartText(t.UpperFixedOffset, "5", 3), "0.005");
    // A zero part needs no further decimals and stays a plain "0".
    EXPECT_EQ(ShiftedFixedPartText(0, "5", 3), "0");
}

// ---- the window, with a units database

class TemplateUnitsTest : public ParameterTemplateTest {
protected:
    // As a member it stands before SetUp runs and lasts until the fixture is destroyed after
    // TearDown.
    WindowBindingsOf bindings_{session, settings};
    void SetUp() override {
        ParameterTemplateTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its database.
        ASSERT_TRUE(makeUnitsFixture(scratch("units.mdb"), {"units_template.sql"}));
        // The path must be set before the shared resources are created on the next line, since
        // their lists are read from this database.
        settings.UnitsDatabasePath = scratch("units.mdb");
        SharedResources::instance();
    }
    // A subject parameter of 10 V with ±5 mV, shown in nominal units.
    ParameterTemplate& openVolts(int screen = 4, bool biasData = false) {
        // Builds the record, puts it into the store for the chosen screen and opens the window on
        // it. The fixture keeps the window in window_, so the reference returned is good until
        // that is reset.
        ParameterRecord p = voltsAndMillivolts();
        p.MeasurementArea = "Electrical";
        p.PctOfReadingUnits = "pct";
        p.UpperPctOfReading = 0;
        p.LowerPctOfReading = 0;
        // Four decimals are needed to show this bias; with the three of the limits the box could
        // not read "0.0025".
        p.BiasOffset = 0.0025;
        p.BiasOffsetFormat = "#,##0.0000";
        p.BiasDataMode = biasData;
        (screen == 4 ? analysis.records.SUParameter : analysis.records.MTEParameter) = p;
        // The area is held twice, in the parameter and for the whole analysis, and both are set to
        // the same one.
        analysis.records.MeasurementArea = "Electrical";
        ParameterTemplate& w = open(screen);
        // Volts have the multiplier 1, the value that later unit changes are converted from.
        w.identification()->setNominalUnitRatio(1.0);
        return w;
    }
    // Picks an entry as the user does: enter, select, confirm.
    void pick(QComboBox* combo, const QString& text) {
        enterField(combo);
        const int i = combo->findText(text);
        // An assertion in a helper leaves only the helper. It keeps an index of -1 from clearing
        // the selection and being announced as a choice.
        ASSERT_GE(i, 0) << text.toStdString();
        combo->setCurrentIndex(i);
        // Qt sends activated for a user's choice and not for setCurrentIndex, so it is emitted
        // here for the handlers that wait for it.
        emit combo->activated(i);
    }
    // Lists the entries in their order, so comparing the result checks the order as well as the
    // names.
    static QStringList items(QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    // Deletes with a key event, since clear() would not emit textEdited as a user's edit does.
    static void clearBox(QLineEdit* box) {
        enterField(box);
        box->selectAll();
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(box, &del);
        leaveField(box);
    }
    // Sends one event for each character, so whatever a box does while typed happens after each
    // key. The focus is neither taken nor given up, which lets a test look at the state in the
    // middle of an entry.
    static void typeKeys(QLineEdit* box, const QString& keys) {
        for (const QChar ch : keys) {
            // Qt's codes for letter keys are those of the capital letters, while the text of the
            // event carries the character as typed.
            QKeyEvent press(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
            QApplication::sendEvent(box, &press);
        }
    }
};

TEST_F(TemplateUnitsTest, TheListsShowTheDatabasesNamesAndKeepTheirOwnRatios) {
    ParameterTemplate& w = openVolts();
    w.resize(1280, 800);
    w.show();
    EXPECT_EQ(items(named<QComboBox>(w, "MeasurementAreaBox")),
              QStringList({"Electrical", "Empty", "None"}));
    EXPECT_EQ(items(named<QComboBox>(w, "NominalUnitsBox")), QStringList({"ppm", "mV", "V", "kV"}));
    EXPECT_EQ(named<QComboBox>(w, "NominalUnitsBox")->currentText(), "V");
    EXPECT_EQ(named<QComboBox>(w, "OffsetUnitsBox")->currentText(), "mV");
    saveScreenshot(w.grab().toImage(), "subject-template-units.png");

    // The hidden lists refilled for another area leave this list's ratios alone.
    double factor = 0;
    // Names "Empty" as the area and other units, to disturb the shared lists as much as possible
    // while the window is open.
    ApplyUnitsSelection(settings, 1, "kV", "mV", factor, "Empty");
    // The list must still give V the ratio 1 and mV the ratio 0.001; a wrong one would spoil each
    // conversion that follows.
    EXPECT_DOUBLE_EQ(unitRatioAt(named<QComboBox>(w, "NominalUnitsBox"),
                                 named<QComboBox>(w, "NominalUnitsBox")->currentIndex()),
                     1.0);
    EXPECT_DOUBLE_EQ(unitRatioAt(named<QComboBox>(w, "OffsetUnitsBox"),
                                 named<QComboBox>(w, "OffsetUnitsBox")->currentIndex()),
                     0.001);
}

// Looks at the working record after each key, before the box is left, and at the text of the box
// only after that.
TEST_F(TemplateUnitsTest, TypedNominalValueCommitsOnEveryKeyAndShowsItsUnitsOnLeaving) {
    ParameterTemplate& w = openVolts();
    ASSERT_EQ(named<QComboBox>(w, "NominalUnitsBox")->currentText(), "V");
    enterField(named<QLineEdit>(w, "NominalValueBox"));
    named<QLineEdit>(w, "NominalValueBox")->selectAll();
    // The limit is the nominal value plus 5 mV: 12 gives 12.005. The point adds no digit, so "12."
    // still counts as 12.
    struct Step {
        QChar key;
        double nominal, upperLimit;
    } steps[] = {{'1', 1, 1.005}, {'2', 12, 12.005}, {'.', 12, 12.005}, {'5', 12.5, 12.505}};
    for (const Step& s : steps) {
        SCOPED_TRACE(QString(s.key).toStdString());
        typeKeys(named<QLineEdit>(w, "NominalValueBox"), QString(s.key));
        EXPECT_DOUBLE_EQ(session.TemplateParameter.NominalValue, s.nominal);
        EXPECT_NEAR(session.TemplateParameter.UpperLimit, s.upperLimit, 1e-12);
    }
    // The format follows the decimals typed: "12.5" has one, where the value before had three.
    EXPECT_EQ(session.TemplateParameter.NominalValueFormat, "#,##0.0");
    leaveField(named<QLineEdit>(w, "NominalValueBox"));
    EXPECT_EQ(named<QLineEdit>(w, "NominalValueBox")->text(), "12.5 V");

    // Without nominal units the box keeps the text as typed.
    session.TemplateParameter.NominalUnits.clear();
    // With the units cleared there is nothing to append, and the value is not brought into another
    // format either.
    typeInto(named<QLineEdit>(w, "NominalValueBox"), "7.25");
    EXPECT_EQ(named<QLineEdit>(w, "NominalValueBox")->text(), "7.25");
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(TemplateUnitsTest, TextThatIsNoNumberIsRefusedAndNothingIsReadAsZero) {
    ParameterTemplate& w = openVolts();
    // held is called before and after the entry and reads the session each time, so it sees what
    // the entry did to the field.
    struct Case {
        QLineEdit* box;
        std::function<double()> held;
        const char* shownAfter;
    } cases[] = {
        {named<QLineEdit>(w, "NominalValueBox"),
         [this] { return session.TemplateParameter.NominalValue; }, "10.000 V"},
        {named<QLineEdit>(w, "RangeLimitBox(1)"),
         [this] { return session.TemplateParameter.UpperRangeLimit; }, "0 V"},
        {named<QLineEdit>(w, "UpperScaleLimitBox"),
         [this] { return session.TemplateParameter.FullScale; }, "0 V"},
        {named<QLineEdit>(w, "RecallIntervalBox"),
         [this] { return session.TemplateItem.RecallInterval; }, "0"},
    };
    // Makes sure the record holds something other than 0, so a text read as zero would show.
    session.TemplateParameter.NominalValue = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        // Each case counts its own prompts; without this the second case would find two.
        ui_->prompts.clear();
        const double before = c.held();
        typeInto(c.box, "abc");
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].title, "Illegal Entry");
        EXPECT_EQ(ui_->prompts[0].text, "abc\nis not a number.\nPlease Try Again.");
        EXPECT_DOUBLE_EQ(c.held(), before);
        // The refused text gives way to the accepted value with its units; the recall interval has
        // no units to append.
        EXPECT_EQ(c.box->text(), c.shownAfter);
    }
    // A number under way is no refusal: "-" waits, "-2" commits.
    ui_->prompts.clear();
    // The first key leaves "-" in the box, which is incomplete and passes without a prompt; the
    // second makes it -2.
    typeInto(named<QLineEdit>(w, "NominalValueBox"), "-2");
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_DOUBLE_EQ(session.TemplateParameter.NominalValue, -2);
}

// The box stores every key that leaves a number: "1e30" on the way to
// "1e309". The refusal on leaving gives back the value from before the entry,
// with the limits that go with it, not the last number on the way.
TEST_F(TemplateUnitsTest, ARefusedNominalValueKeepsTheValueFromBeforeTheEntry) {
    ParameterTemplate& w = openVolts();
    enterField(named<QLineEdit>(w, "NominalValueBox"));
    // With the whole text selected, the first key replaces the old value instead of being added to
    // it.
    named<QLineEdit>(w, "NominalValueBox")->selectAll();
    typeKeys(named<QLineEdit>(w, "NominalValueBox"), "1e30");
    // Shows that the keys really stored a number, so the return to 10 below is a return and not
    // just an entry without effect.
    EXPECT_DOUBLE_EQ(session.TemplateParameter.NominalValue, 1e30);
    // 1e309 lies beyond the largest double, about 1.8e308, so it is no number, and 1e30 stays
    // stored until the box is left.
    typeKeys(named<QLineEdit>(w, "NominalValueBox"), "9");
    leaveField(named<QLineEdit>(w, "NominalValueBox"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "1e309\nis not a number.\nPlease Try Again.");
    EXPECT_DOUBLE_EQ(session.TemplateParameter.NominalValue, 10);
    EXPECT_EQ(session.TemplateParameter.NominalValueFormat, "#,##0.000");
    // The limits must go back with the value; those of 1e30 would no longer belong to a nominal
    // value of 10.
    EXPECT_NEAR(session.TemplateParameter.UpperLimit, 10.005, 1e-12);  // 10 V + 5 mV
    EXPECT_EQ(named<QLineEdit>(w, "NominalValueBox")->text(), "10.000 V");

    // The range limit stores while typed as well.
    ui_->prompts.clear();
    typeInto(named<QLineEdit>(w, "RangeLimitBox(1)"), "20");
    // The way to this text passes "2" and "2e4", both storable, so the 20 found afterwards is the
    // value from before this entry.
    typeInto(named<QLineEdit>(w, "RangeLimitBox(1)"), "2e400");
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_DOUBLE_EQ(session.TemplateParameter.UpperRangeLimit, 20);
}

// The mark belongs to the measuring record, so the same keys are tried from both templates: 4 must
// leave it alone, 5 must change it.
TEST_F(TemplateUnitsTest, EmptyingTheMeasuringNominalValueClearsItsDatabaseMark) {
    for (int screen : {4, 5}) {
        SCOPED_TRACE(screen);
        ParameterTemplate& w = openVolts(screen);
        // Set after the window has opened, so the opening can't have altered it.
        analysis.records.MTEParameter.SpecFromDatabase = true;
        clearBox(named<QLineEdit>(w, "NominalValueBox"));
        EXPECT_DOUBLE_EQ(session.TemplateParameter.NominalValue, 0);
        EXPECT_EQ(analysis.records.MTEParameter.SpecFromDatabase,
                  screen == 4);  // the subject leaves it alone
        analysis.records.MTEParameter.SpecFromDatabase = false;
        typeInto(named<QLineEdit>(w, "NominalValueBox"), "3");
        // Starting from a cleared mark, a value typed in the measuring template sets it and one
        // typed in the subject's does not.
        EXPECT_EQ(analysis.records.MTEParameter.SpecFromDatabase, screen == 5);
    }
}

// Goes from an area to "None" and back, and checks the lists, the working record, the labels and
// the colours at both stops.
TEST_F(TemplateUnitsTest, AreaNoneEmptiesBothUnitListsAndAnAreaSelectsItsBaseUnits) {
    ParameterTemplate& w = openVolts();
    ASSERT_EQ(items(named<QComboBox>(w, "NominalUnitsBox")), QStringList({"ppm", "mV", "V", "kV"}));
    pick(named<QComboBox>(w, "MeasurementAreaBox"), "None");
    EXPECT_EQ(named<QComboBox>(w, "NominalUnitsBox")->count(), 0);
    EXPECT_EQ(named<QComboBox>(w, "OffsetUnitsBox")->count(), 0);
    // "None" is an entry of the list only; the store keeps an empty text for it.
    EXPECT_EQ(analysis.records.MeasurementArea, "");
    EXPECT_EQ(session.TemplateParameter.NominalUnits, "");
    EXPECT_EQ(session.TemplateParameter.OffsetUnits, "");
    // The value itself stays, without a unit behind it.
    EXPECT_EQ(named<QLineEdit>(w, "NominalValueBox")->text(), "10.000");
    EXPECT_EQ(named<QComboBox>(w, "NominalUnitsBox")->palette().color(QPalette::Base),
              QColor(Qt::yellow));
    // Committed, "None" stays no area.
    w.pressCommitButton();
    EXPECT_EQ(analysis.records.MeasurementArea, "");

    // The last unit of multiplier 1 that is not "ppm" is the base unit.
    pick(named<QComboBox>(w, "MeasurementAreaBox"), "Electrical");
    EXPECT_EQ(analysis.records.MeasurementArea, "Electrical");
    // ppm has the multiplier 1 as well, so a search by multiplier alone could end on it.
    EXPECT_EQ(named<QComboBox>(w, "NominalUnitsBox")->currentText(), "V");
    EXPECT_EQ(named<QComboBox>(w, "OffsetUnitsBox")->currentText(), "V");
    EXPECT_EQ(session.TemplateParameter.NominalUnits, "V");
    EXPECT_EQ(session.TemplateParameter.OffsetUnits, "V");
    // Both lists now stand on V, and one V per V is a factor of 1, not the 1000 from before.
    EXPECT_DOUBLE_EQ(session.TemplateParameter.ToleranceUnitFactor, 1.0);
    EXPECT_EQ(named<QLineEdit>(w, "NominalValueBox")->text(), "10.000 V");
    EXPECT_EQ(named<QLabel>(w, "pnl_OffsetUnits(0)")->text(), "V");
    EXPECT_EQ(named<QLabel>(w, "pnl_BiasUnits")->text(), " V");
    EXPECT_EQ(named<QComboBox>(w, "NominalUnitsBox")->palette().color(QPalette::Base),
              QColor(Qt::white));
    // The first units after a new area leave the bias as it was shown.
    EXPECT_EQ(named<QLineEdit>(w, "ParameterBiasBox")->text(), "0.0025");
    EXPECT_TRUE(ui_->prompts.empty());

    // An area picked while a file is read is only noted.
    session.ReadingFile = true;
    // Set to true beforehand, so finding it false afterwards shows that the pick cleared it.
    session.UserEdited = true;
    pick(named<QComboBox>(w, "MeasurementAreaBox"), "None");
    // The flag is taken back before the checks so that it does not stay set.
    session.ReadingFile = false;
    EXPECT_EQ(analysis.records.MeasurementArea, "Electrical");
    EXPECT_EQ(named<QComboBox>(w, "NominalUnitsBox")->count(), 4);
    EXPECT_FALSE(session.UserEdited);
}

TEST_F(TemplateUnitsTest, AnAreaWithoutUnitsOrWithoutADatabaseIsTold) {
    ParameterTemplate& w = openVolts();
    // The area exists in the database but has no units, which is told in other words than a
    // database that can't be found.
    pick(named<QComboBox>(w, "MeasurementAreaBox"), "Empty");
    ASSERT_FALSE(ui_->prompts.empty());
    EXPECT_EQ(ui_->prompts[0].title, "No Units Available");
    EXPECT_EQ(ui_->prompts[0].text, "No units found");
    EXPECT_EQ(named<QComboBox>(w, "NominalUnitsBox")->count(), 0);

    ui_->prompts.clear();
    // The setting still names the file; only the file is gone, so the fault shows when the list is
    // filled.
    QFile::remove(scratch("units.mdb"));
    QString area = "Electrical", units;
    // Calls the filling function directly, as the missing file is its own case and needs no pick.
    FillUnitsCombo(settings, named<QComboBox>(w, "NominalUnitsBox"), area, units);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Units Loading Error");
    EXPECT_EQ(ui_->prompts[0].text, "Units file not found in (" + scratch("units.mdb") + ").");
    // No entry is selected, so nothing of the list passes for a chosen unit.
    EXPECT_EQ(named<QComboBox>(w, "NominalUnitsBox")->currentIndex(), -1);
}

// The switch changes what is shown and not what is held: the bias stays 0.0025 V in the record
// while the box reads 2.5.
TEST_F(TemplateUnitsTest, DisplaySwitchConvertsTheShownBiasAndFixedParts) {
    ParameterTemplate& w = openVolts();
    ASSERT_EQ(named<QComboBox>(w, "OffsetUnitsBox")->currentText(), "mV");
    ASSERT_EQ(named<QLineEdit>(w, "ParameterBiasBox")->text(), "0.0025");
    // The opening writes the bias units as every later change does.
    EXPECT_EQ(named<QLabel>(w, "pnl_BiasUnits")->text(), " V");
    named<QRadioButton>(w, "OffsetUnitsOption(1)")->click();
    EXPECT_EQ(session.TemplateParameter.DisplayUnitOption, 1);
    EXPECT_EQ(named<QLineEdit>(w, "ParameterBiasBox")->text(), "2.5");
    EXPECT_EQ(named<QLineEdit>(w, "UpperFixedBox")->text(), "5");
    EXPECT_EQ(named<QLabel>(w, "pnl_OffsetUnits(0)")->text(), "mV");
    EXPECT_EQ(named<QLabel>(w, "pnl_BiasUnits")->text(), " mV");
    EXPECT_DOUBLE_EQ(session.TemplateParameter.BiasOffset, 0.0025);  // held in nominal units
    // The File menu switches back by calling the handler.
    w.tolerance()->OffsetUnitsOption_Click(0);
    // The handler was called without a click, so it has to move the button itself, or button and
    // option would differ.
    EXPECT_TRUE(named<QRadioButton>(w, "OffsetUnitsOption(0)")->isChecked());
    EXPECT_EQ(named<QLineEdit>(w, "ParameterBiasBox")->text(), "0.0025");
    EXPECT_EQ(named<QLineEdit>(w, "UpperFixedBox")->text(), "0.005");
    EXPECT_EQ(named<QLineEdit>(w, "LowerFixedBox")->text(), "0.005");
    EXPECT_EQ(named<QLabel>(w, "pnl_OffsetUnits(1)")->text(), "V");
    // The option already chosen changes nothing.
    named<QLineEdit>(w, "ParameterBiasBox")->setText("0.0030");
    // The box holds a text that differs from the record's 0.0025, so a conversion or a refresh by
    // the handler would be seen.
    w.tolerance()->OffsetUnitsOption_Click(0);
    EXPECT_EQ(named<QLineEdit>(w, "ParameterBiasBox")->text(), "0.0030");
}

// A relative nominal unit allows no other tolerance unit, so the second list follows it and is
// locked, with the factor at 1.
TEST_F(TemplateUnitsTest, PpmNominalUnitsLockTheToleranceUnits) {
    ParameterTemplate& w = openVolts();
    pick(named<QComboBox>(w, "NominalUnitsBox"), "ppm");
    EXPECT_EQ(named<QComboBox>(w, "OffsetUnitsBox")->currentText(), "ppm");
    EXPECT_FALSE(named<QComboBox>(w, "OffsetUnitsBox")->isEnabled());
    EXPECT_EQ(session.TemplateParameter.NominalUnits, "ppm");
    EXPECT_EQ(session.TemplateParameter.OffsetUnits, "ppm");
    EXPECT_DOUBLE_EQ(session.TemplateParameter.ToleranceUnitFactor, 1.0);
    // Choosing another unit must open the list again, or the tolerance unit would stay locked at
    // ppm.
    pick(named<QComboBox>(w, "NominalUnitsBox"), "V");
    EXPECT_TRUE(named<QComboBox>(w, "OffsetUnitsBox")->isEnabled());
}

// The nominal value and the bias are treated differently: 10 V becomes 10 mV, a new label on the
// same number, while the bias of 0.002 V becomes 2 mV.
TEST_F(TemplateUnitsTest, NewNominalUnitsRelabelTheValuesAndConvertTheBias) {
    ParameterTemplate& w = openVolts();
    named<QLineEdit>(w, "ParameterBiasBox")->setText("0.002");
    pick(named<QComboBox>(w, "NominalUnitsBox"), "mV");
    EXPECT_EQ(named<QLineEdit>(w, "NominalValueBox")->text(), "10.000 mV");
    EXPECT_DOUBLE_EQ(session.TemplateParameter.NominalValue, 10);  // no conversion
    EXPECT_EQ(named<QLineEdit>(w, "ParameterBiasBox")->text(), "2");
    EXPECT_NEAR(session.TemplateParameter.BiasOffset, 2, 1e-12);
    EXPECT_DOUBLE_EQ(session.TemplateParameter.ToleranceUnitFactor, 1.0);  // mV per mV
    // The ratio kept for the next change must follow the list, since that change is converted from
    // it.
    EXPECT_DOUBLE_EQ(w.identification()->nominalUnitRatio(), 0.001);
    // The limits follow the fixed part in the new factor: 5 mV about 10 mV.
    EXPECT_NEAR(session.TemplateParameter.UpperLimit, 15, 1e-12);
}

// The size of the tolerance stays and its number changes: 5 mV over 1000 is 0.005 V, and three
// more decimals are needed to show it.
TEST_F(TemplateUnitsTest, NewToleranceUnitsKeepTheFixedPartsSize) {
    ParameterTemplate& w = openVolts();
    named<QRadioButton>(w, "OffsetUnitsOption(1)")->click();
    pick(named<QComboBox>(w, "OffsetUnitsBox"), "V");
    EXPECT_DOUBLE_EQ(session.TemplateParameter.ToleranceUnitFactor, 1.0);
    EXPECT_DOUBLE_EQ(session.TemplateParameter.UpperFixedOffset, 0.005);
    EXPECT_EQ(session.TemplateParameter.UpperFixedOffsetFormat, "#,##0.000");
    // Both units are now V, so no decimals lie between them.
    EXPECT_EQ(session.TemplateParameter.UnitDigitOffset, 0);
    EXPECT_EQ(named<QLineEdit>(w, "UpperFixedBox")->text(), "0.005");
    EXPECT_EQ(named<QLineEdit>(w, "LowerFixedBox")->text(), "0.005");
    // The factor and the fixed part changed together; with only one of them converted, the limit
    // would be off by a factor of 1000.
    EXPECT_NEAR(session.TemplateParameter.UpperLimit, 10.005, 1e-12);
    EXPECT_EQ(named<QLabel>(w, "pnl_OffsetUnits(0)")->text(), "V");
}

TEST_F(TemplateUnitsTest, PpmToleranceOfANominalValueOfZeroIsTold) {
    ParameterTemplate& w = openVolts();
    pick(named<QComboBox>(w, "OffsetUnitsBox"), "ppm");
    EXPECT_DOUBLE_EQ(session.TemplateParameter.ToleranceUnitFactor, 100000.0);  // 1e6 / 10 V
    ui_->prompts.clear();
    // The factor for ppm is 1e6 divided by the nominal value, which has no result for 0.
    typeInto(named<QLineEdit>(w, "NominalValueBox"), "0");
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Undefined Relative Unit");
    EXPECT_EQ(
        ui_->prompts[0].text,
        " Tolerance units can't be \"ppm\" when the Nominal Value \r\nis zero.  Please select "
        "another unit.");
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(named<QComboBox>(w, "OffsetUnitsBox")->currentText(), "ppm");
    // The user is told, but the unit and the last usable factor stay as they were.
    EXPECT_DOUBLE_EQ(session.TemplateParameter.ToleranceUnitFactor, 100000.0);
}

// The working record already names the new units while the lists and the three texts still hold
// the old ones. The call brings the lists, texts, factor and ratio in line with the record.
TEST_F(TemplateUnitsTest, UnitsLeftByTheEquationWorksheetAreShown) {
    ParameterTemplate& w = openVolts();
    // The worksheet left the parameter in millivolts with tolerances in volts.
    session.TemplateParameter.NominalUnits = "mV";
    session.TemplateParameter.OffsetUnits = "V";
    QString area = "Electrical", nominal = "V", tolerance = "mV";
    w.identification()->RestoreUnitsSelection(area, nominal, tolerance);
    // The texts are both input and output: they went in as "V" and "mV" and come back with the
    // units now selected.
    EXPECT_EQ(nominal, "mV");
    EXPECT_EQ(tolerance, "V");
    EXPECT_EQ(named<QComboBox>(w, "NominalUnitsBox")->currentText(), "mV");
    EXPECT_EQ(named<QComboBox>(w, "OffsetUnitsBox")->currentText(), "V");
    // The factor is the nominal ratio over the tolerance ratio: 0.001 / 1.
    EXPECT_DOUBLE_EQ(session.TemplateParameter.ToleranceUnitFactor, 0.001);
    EXPECT_EQ(named<QLineEdit>(w, "NominalValueBox")->text(), "10.000 mV");
    EXPECT_DOUBLE_EQ(w.identification()->nominalUnitRatio(), 0.001);
}

TEST_F(TemplateUnitsTest, IdentificationBoxesFillTheirFields) {
    ParameterTemplate& w = openVolts();
    typeInto(named<QLineEdit>(w, "ManufacturerBox"), "Fluke");
    typeInto(named<QLineEdit>(w, "OptionBox"), "  002 ");
    // Ten characters more than the field holds, so the keys past the 120th must be dropped in the
    // box and in the record alike.
    typeInto(named<QLineEdit>(w, "ParameterNameBox"), QString(130, QLatin1Char('p')));
    EXPECT_EQ(session.TemplateItem.Manufacturer, "Fluke");
    EXPECT_EQ(session.TemplateItem.Option, "002");
    EXPECT_EQ(session.TemplateParameter.ParameterName, QString(120, QLatin1Char('p')));
    EXPECT_EQ(named<QLineEdit>(w, "ParameterNameBox")->text().size(), 120);
    // A paste is cut to the field; a text written by the program (from a
    // file) is kept whole.
    named<QLineEdit>(w, "ManufacturerBox")->clear();
    // insert() keeps to the length limit as typing does, so 70 characters become the 60 of the
    // manufacturer field.
    named<QLineEdit>(w, "ManufacturerBox")->insert(QString(70, QLatin1Char('m')));
    EXPECT_EQ(session.TemplateItem.Manufacturer, QString(60, QLatin1Char('m')));
    // The field takes 80 characters; all 90 arrive because this text came through setText.
    named<QLineEdit>(w, "Qualifier1Box")->setText(QString(90, QLatin1Char('q')));
    EXPECT_EQ(session.TemplateParameter.Qualifier1, QString(90, QLatin1Char('q')));
    // Text written by the program lands in the field and counts as an edit.
    session.UserEdited = false;
    named<QLineEdit>(w, "SerialNumberBox")->setText("SN 7");
    EXPECT_EQ(session.TemplateItem.SerialNumber, "SN 7");
    EXPECT_TRUE(session.UserEdited);
    // Leaving refreshes the step marks that the texts decide.
    typeInto(named<QLineEdit>(w, "ModelNumberBox"), "8508A");
    typeInto(named<QLineEdit>(w, "DescriptionBox"), "Reference multimeter");
    EXPECT_EQ(w.stepStates()[0], -1);
}

// Another area chosen and the area before chosen back, nothing done between:
// both parameters, their units and the tolerances are as they were.
TEST_F(TemplateUnitsTest, AnAreaChosenAndChosenBackChangesNothing) {
    for (int screen : {4, 5}) {
        SCOPED_TRACE(screen);
        // The window of the round before goes first, since it works on the groups that are reset
        // next.
        window_.reset();
        resetGroups();
        // The parameter not on screen is filled as well, so a change made to it by the area switch
        // would show.
        ParameterRecord other = voltsAndMillivolts();
        other.MeasurementArea = "Electrical";
        (screen == 4 ? analysis.records.MTEParameter : analysis.records.SUParameter) = other;
        ParameterTemplate& w = openVolts(screen);
        // Copies of both states, taken after the opening, so what the opening itself changes does
        // not count as a difference.
        const Analysis before = analysis;
        const ParameterRecord working = session.TemplateParameter;
        const QString fixed = named<QLineEdit>(w, "UpperFixedBox")->text();
        auto* area = named<QComboBox>(w, "MeasurementAreaBox");
        ASSERT_EQ(area->currentText(), "Electrical");
        pick(area, "None");
        pick(area, "Electrical");
        // Compares the whole analysis and names the values that differ, which a bare failure would
        // not tell.
        EXPECT_TRUE(before == analysis)
            << differingAnalysisValues(before, analysis).join(", ").toStdString();
        EXPECT_TRUE(working == session.TemplateParameter);
        EXPECT_EQ(named<QComboBox>(w, "NominalUnitsBox")->currentText(), working.NominalUnits);
        EXPECT_EQ(named<QComboBox>(w, "OffsetUnitsBox")->currentText(), working.OffsetUnits);
        EXPECT_EQ(named<QLineEdit>(w, "UpperFixedBox")->text(), fixed);
    }
}

TEST_F(TemplateUnitsTest, IntervalUnitsAndTheFullScaleAndRangeEntries) {
    ParameterTemplate& w = openVolts();
    // Interval units store a user's choice; an empty recall unit is yellow.
    named<QComboBox>(w, "RecallIntervalUnitsBox")->setCurrentIndex(-1);
    EXPECT_EQ(named<QComboBox>(w, "RecallIntervalUnitsBox")->palette().color(QPalette::Base),
              QColor(Qt::yellow));
    pick(named<QComboBox>(w, "RecallIntervalUnitsBox"), "Months");
    EXPECT_EQ(session.TemplateItem.RecallIntervalUnits, "Months");
    EXPECT_EQ(named<QComboBox>(w, "RecallIntervalUnitsBox")->palette().color(QPalette::Base),
              QColor(Qt::white));
    pick(named<QComboBox>(w, "CalIntervalUnitsBox"), "Weeks");
    EXPECT_EQ(session.TemplateParameter.IntervalUnits, "Weeks");

    // The full scale commits on Enter, without leaving, or on leaving.
    typeInto(named<QLineEdit>(w, "UpperScaleLimitBox"), "20", false);
    EXPECT_DOUBLE_EQ(session.TemplateParameter.FullScale, 0);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Enter commits and reformats while the box still has the focus, with the unit appended.
    QApplication::sendEvent(named<QLineEdit>(w, "UpperScaleLimitBox"), &enter);
    EXPECT_DOUBLE_EQ(session.TemplateParameter.FullScale, 20);
    EXPECT_EQ(named<QLineEdit>(w, "UpperScaleLimitBox")->text(), "20 V");

    // Both range limits share the format of the one typed last.
    typeInto(named<QLineEdit>(w, "RangeLimitBox(0)"), "5");
    // Typed last with two decimals, so the shared format becomes one of two decimals.
    typeInto(named<QLineEdit>(w, "RangeLimitBox(1)"), "0.25");
    // The lower box was left before the format changed; entering and leaving it shows its 5 anew
    // as "5.00 V".
    enterField(named<QLineEdit>(w, "RangeLimitBox(0)"));
    leaveField(named<QLineEdit>(w, "RangeLimitBox(0)"));
    EXPECT_EQ(named<QLineEdit>(w, "RangeLimitBox(0)")->text(), "5.00 V");
    EXPECT_DOUBLE_EQ(session.TemplateParameter.LowerRangeLimit, 5);
    EXPECT_DOUBLE_EQ(session.TemplateParameter.UpperRangeLimit, 0.25);

    typeInto(named<QLineEdit>(w, "RecallIntervalBox"), "12");
    EXPECT_DOUBLE_EQ(session.TemplateItem.RecallInterval, 12);

    // A recall interval beyond a long integer would fail every save: it is
    // refused where it is typed.
    ui_->prompts.clear();
    // A long integer ends at 2147483647. The text is a proper number, so the refusal is for its
    // range and has its own wording, and the 12 from before is kept.
    typeInto(named<QLineEdit>(w, "RecallIntervalBox"), "3000000000");
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "The recall interval is out of range.");
    EXPECT_DOUBLE_EQ(session.TemplateItem.RecallInterval, 12);
    EXPECT_EQ(named<QLineEdit>(w, "RecallIntervalBox")->text(), "12");
}

// Range and full scale normally feed the limits computed from the specification parts. With bias
// data the offsets come from elsewhere, so a recomputation from the parts would overwrite them.
TEST_F(TemplateUnitsTest, RangeAndFullScaleLeaveTheLimitsOfBiasDataAlone) {
    openVolts(4, true);
    // Set after opening and unlike the 0.005 the fixed parts would give, so the two sources can be
    // told apart.
    session.TemplateParameter.UpperToleranceOffset = 0.002;
    session.TemplateParameter.LowerToleranceOffset = -0.002;
    ParameterTemplate& w = *window_;
    typeInto(named<QLineEdit>(w, "RangeLimitBox(1)"), "20");
    typeInto(named<QLineEdit>(w, "UpperScaleLimitBox"), "20");
    EXPECT_DOUBLE_EQ(session.TemplateParameter.UpperRangeLimit, 20);
    EXPECT_DOUBLE_EQ(session.TemplateParameter.FullScale, 20);
    // Not the 5 mV of the specification parts the record still holds.
    EXPECT_DOUBLE_EQ(session.TemplateParameter.UpperToleranceOffset, 0.002);
    EXPECT_DOUBLE_EQ(session.TemplateParameter.LowerToleranceOffset, -0.002);
}

// The same call opens a closed list and closes an open one. An index without a button must pass
// without effect.
TEST_F(TemplateUnitsTest, DropDownButtonsOpenAndCloseTheirLists) {
    ParameterTemplate& w = openVolts();
    w.show();
    w.identification()->cmd_DropDown_Pressed(3);
    EXPECT_TRUE(named<QComboBox>(w, "OffsetUnitsBox")->view()->isVisible());
    w.identification()->cmd_DropDown_Pressed(3);
    EXPECT_FALSE(named<QComboBox>(w, "OffsetUnitsBox")->view()->isVisible());
    w.identification()->cmd_DropDown_Pressed(7);  // no such button
}

TEST_F(TemplateUnitsTest, ScreenshotWithIdentificationAndUnits) {
    ParameterTemplate& w = openVolts();
    const std::pair<QLineEdit*, const char*> entries[] = {
        {named<QLineEdit>(w, "ManufacturerBox"), "Fluke"},
        {named<QLineEdit>(w, "ModelNumberBox"), "8508A"},
        {named<QLineEdit>(w, "OptionBox"), "002"},
        {named<QLineEdit>(w, "SerialNumberBox"), "1234567"},
        {named<QLineEdit>(w, "DescriptionBox"), "Reference Multimeter"},
        {named<QLineEdit>(w, "ControlNumberBox"), "CAL-0042"},
        {named<QLineEdit>(w, "LocationBox"), "Primary Lab"},
        {named<QLineEdit>(w, "UserBox"), "Metrology"},
        {named<QLineEdit>(w, "ParameterNameBox"), "DC Voltage"},
        {named<QLineEdit>(w, "Qualifier1Box"), "20 V Range"},
        {named<QLineEdit>(w, "RecallIntervalBox"), "12"},
    };
    // Enters and leaves the boxes one after another in the order of the table.
    for (const auto& [box, text] : entries)
        typeInto(box, text);
    typeInto(named<QLineEdit>(w, "NominalValueBox"), "12.5");
    typeInto(named<QLineEdit>(w, "RangeLimitBox(0)"), "0");
    typeInto(named<QLineEdit>(w, "RangeLimitBox(1)"), "20");
    typeInto(named<QLineEdit>(w, "UpperScaleLimitBox"), "20");
    pick(named<QComboBox>(w, "RecallIntervalUnitsBox"), "Months");
    // Clicked after the numbers are in, so the picture shows the bias in millivolts: 0.0025 V as
    // 2.5.
    named<QRadioButton>(w, "OffsetUnitsOption(1)")->click();
    EXPECT_EQ(named<QLineEdit>(w, "NominalValueBox")->text(), "12.5 V");
    EXPECT_EQ(named<QLineEdit>(w, "ParameterBiasBox")->text(), "2.5");
    shoot("TemplateIdentification.png");
}

// An entry the database does not know is the probe: a refill drops it, an untouched list keeps it.
TEST_F(TemplateUnitsTest, UpdateUnitsRefillsTheListsOnlyWhenTheDatabaseChanged) {
    ParameterTemplate& w = openVolts();
    {
        // Without the blocker, adding the entry could run the list's handlers and change the units
        // under test. It ends with the braces, so later changes are signalled again.
        const QSignalBlocker block(named<QComboBox>(w, "NominalUnitsBox"));
        named<QComboBox>(w, "NominalUnitsBox")->addItem("marker");
    }
    // Returned without a change: the lists stay as they are.
    whenModalOpens<UnitsRevision>([](UnitsRevision* d) { d->mnu_Return_Click(); });
    // The dialog is modal and this call returns after it has closed, so the action on it had to be
    // set up beforehand.
    w.mnu_Edit_Click(6);
    // Closing without a change leaves the flag true, and a changed database leaves it false; here
    // the flag tells the two outcomes apart.
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_GE(named<QComboBox>(w, "NominalUnitsBox")->findText("marker"), 0);

    // A unit added in the editor: the lists are read again and keep the units.
    bool opened = false;
    // The result is taken out through opened and checked after the menu call, which also shows
    // that the dialog came up at all.
    whenModalOpens<UnitsRevision>([&opened](UnitsRevision* d) {
        // The editor is expected to open on the unit the template has selected.
        opened = d->findChild<QLineEdit*>("UnitsBox")->text() == "V";
        typeInto(d->findChild<QLineEdit*>("UnitsBox"), "uV", false);
        typeInto(d->findChild<QLineEdit*>("MultipliersBox"), "0.000001", false);
        d->findChild<QAction*>("tb_addUnit")->trigger();
        d->mnu_Return_Click();
    });
    w.mnu_Edit_Click(6);
    EXPECT_TRUE(opened);
    EXPECT_FALSE(session.ErrorFlag);
    // The probe entry is gone and the new unit is there, so the list was read again and not just
    // extended.
    EXPECT_EQ(named<QComboBox>(w, "NominalUnitsBox")->findText("marker"), -1);
    EXPECT_GE(named<QComboBox>(w, "NominalUnitsBox")->findText("uV"), 0);
    EXPECT_EQ(named<QComboBox>(w, "MeasurementAreaBox")->currentText(), "Electrical");
    EXPECT_EQ(named<QComboBox>(w, "NominalUnitsBox")->currentText(), "V");
    // A refill loses the selection of a list, so each list must be set again to the unit its
    // record holds.
    EXPECT_EQ(named<QComboBox>(w, "OffsetUnitsBox")->currentText(),
              session.TemplateParameter.OffsetUnits);
    EXPECT_EQ(session.TemplateParameter.NominalUnits, "V");
}

}  // namespace

namespace {

// A tolerance unit whose multiplier is no power of ten: "fV", 0.3048 V.
class TemplateOddUnitsTest : public TemplateUnitsTest {
protected:
    // The base has already made a database and loaded its lists. The file is therefore replaced by
    // one with the extra unit, and the shared resources are unloaded before instance() reads them
    // again; without the unload the old lists would stay.
    void SetUp() override {
        TemplateUnitsTest::SetUp();
        QFile::remove(scratch("units.mdb"));
        ASSERT_TRUE(makeUnitsFixture(
            scratch("units.mdb"), {"units_template.sql"},
            {"INSERT INTO [Units] VALUES (5, 1, 'Electrical', 'fV', NULL, 'Volts', 0.3048)"}));
        SharedResources::unload();
        SharedResources::instance();
    }
};

// 0.002 V fixed and 0.01 % of 10 V: limits 0.003 V. In fV the fixed part is
// shown with the decimals that bring it back to 0.002 V, and a focus pass
// over it keeps the part and the limits.
TEST_F(TemplateOddUnitsTest, AConvertedFixedPartIsShownWithTheDigitsItNeeds) {
    ParameterTemplate& w = openVolts();
    // A reference to the working record, so each check reads the state of that moment.
    const ParameterRecord& t = session.TemplateParameter;
    // Starts in V, where the tolerance factor is 1 and the typed 0.002 is held as it stands.
    pick(named<QComboBox>(w, "OffsetUnitsBox"), "V");
    typeInto(named<QLineEdit>(w, "UpperFixedBox"), "0.002");
    typeInto(named<QLineEdit>(w, "UpperPctReadingBox"), "0.01");
    ASSERT_NEAR(t.UpperToleranceOffset, 0.003, 1e-15);
    pick(named<QComboBox>(w, "OffsetUnitsBox"), "fV");
    // One V is 1 / 0.3048, about 3.28084 fV, so 0.002 V is about 0.0065617 fV, a number no short
    // text gives exactly.
    const double f = 1 / 0.3048;
    EXPECT_NEAR(t.UpperFixedOffset, 0.002 * f, 1e-15);
    EXPECT_NEAR(t.UpperToleranceOffset, 0.003, 1e-15);
    named<QRadioButton>(w, "OffsetUnitsOption(1)")->click();
    QLineEdit* fixed = named<QLineEdit>(w, "UpperFixedBox");
    const QString shown = fixed->text();
    // The shown text is converted back and rounded to three decimals. Cut to "0.007" it would give
    // 0.0021 V, which only just rounds to 0.002, so the text is printed on failure.
    EXPECT_EQ(formatNumber(ControlNumber(shown) / f, "#,##0.000"), "0.002") << shown.toStdString();
    // The whole tolerance of 0.003 V is about 0.0098425 fV, shown here with four decimals.
    EXPECT_EQ(named<QLabel>(w, "UpperOffsetBox")->text(), "0.0098");
    // Nothing is typed between entering and leaving, so the rounded text must not be read back in
    // place of the exact number.
    enterField(fixed);
    leaveField(fixed);
    EXPECT_EQ(fixed->text(), shown);
    // The tolerance is far finer than the digits shown, so a part taken over from the text would
    // fail here.
    EXPECT_NEAR(t.UpperFixedOffset, 0.002 * f, 1e-15);
    EXPECT_NEAR(t.UpperToleranceOffset, 0.003, 1e-15);
}

}  // namespace
