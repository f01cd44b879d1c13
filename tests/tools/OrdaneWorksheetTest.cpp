// The Ordane worksheet as a user meets it: opened on the template record,
// evaluated on activation and on COMPUTE, its grid and section, and the two
// ways out; end to end from the subject template and from the bias worksheet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidgetItem>
#include <memory>

#include "core/OrdaneProgram.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/template/TemplateCommit.h"
#include "support/ModalWindowDriver.h"
#include "support/ServicesUnderTest.h"
#include "tools/OrdaneWorksheet.h"
#include "tools/SubjectTemplate.h"
#include "worksheets/bias/BiasWorksheetFixture.h"

#include "tools/OrdaneVariableGrid.h"
#include "tools/OrdaneWorksheetFixture.h"

namespace {

TEST_F(OrdaneWorksheetTest, OpensOnTheTemplateAndEvaluatesOnActivation) {
    OrdaneWorksheet& w = openSheet();
    EXPECT_EQ(w.windowTitle(), "Ordane Worksheet - (Untitled)");
    EXPECT_EQ(in<QLabel>("pnlHeader")->text(), "Subject Parameter Description");
    EXPECT_EQ(in<QLineEdit>("txt_ItemText_0")->text(), "Fluke");
    EXPECT_EQ(in<QLineEdit>("txt_ParamText_0")->text(), "DC Voltage");
    EXPECT_EQ(in<QLineEdit>("txt_Precision")->text(), "3");
    EXPECT_TRUE(in<QRadioButton>("opt_Limits_0")->isChecked());
    // V against mV: the stored 0.00001 V is 0.010 mV.
    EXPECT_EQ(shown("pnl_UpperLimit"), "0.010 mV");
    // The equation L1 = 0.01 states a distance below the nominal value; its sign is turned for the
    // panel.
    EXPECT_EQ(shown("pnl_LowerLimit"), "-0.010 mV");
    // The limit equation goes into the evaluated program once, as a line of its own ended by CR
    // LF.
    EXPECT_EQ(w.lastProgram().count("L2 = 0.01\r\n"), 1);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(OrdaneWorksheetTest, TheLoadPrecisionAndTheDigitsHandedBack) {
    // The box shows the stored digits less the unit offset: 7 - 3 gives 4, and 2 - 3 is held at 0
    // instead of -1. Stored digits of 0 are not subtracted from; they open at 3.
    const struct {
        int digits, offset;
        const char* shown;
    } cases[] = {{0, 3, "3"}, {2, 3, "0"}, {7, 3, "4"}};
    // The order matters: the worksheet left by the last case, with offset 3, is the one that OK is
    // pressed on below.
    for (const auto& c : cases) {
        session.LimitDisplayDigits = qint16(c.digits);
        session.TemplateParameter.UnitDigitOffset = qint16(c.offset);
        openSheet();
        EXPECT_EQ(in<QLineEdit>("txt_Precision")->text(), c.shown) << c.digits;
    }
    // OK with 4 and the V/mV offset 3 stores 7.
    in<QLineEdit>("txt_Precision")->setText("4");
    sheet_->mnu_Exit_Click(0);
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_EQ(session.LimitDisplayDigits, 7);
    EXPECT_EQ(session.TemplateParameter.UnitDigitOffset, 3);
    // The limit format follows the stored 7 digits, which count decimals in volts, and not the 4
    // shown for millivolts.
    EXPECT_EQ(session.TemplateParameter.UpperLimitFormat, DecimalFormat(7));
}

TEST_F(OrdaneWorksheetTest, OkHandsBackTheEvaluatedLimitsNotTheRoundedTexts) {
    session.LimitDisplayDigits = 4;  // precision 1 with the offset 3
    // A factor of 0 differs from the 1000 mV per V that OK must store, so the value read later
    // tells whether opening or OK wrote it.
    session.TemplateParameter.ToleranceUnitFactor = 0;
    openSheet();
    // At one decimal 0.01 mV reads 0.0. An OK that took the limit from this text would store 0,
    // whereas the evaluated 0.01 / 1000 gives the 0.00001 V expected below.
    EXPECT_EQ(shown("pnl_UpperLimit"), "0.0 mV");
    EXPECT_EQ(session.TemplateParameter.ToleranceUnitFactor, 0);  // nothing written before OK
    // The helper types into whichever line edit it is given; this one feeds Qualifier1 and is no
    // equation.
    setEquation("txt_ParamText_1", "Front");
    sheet_->mnu_Exit_Click(0);
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_DOUBLE_EQ(session.TemplateParameter.ToleranceUnitFactor, 1000);
    EXPECT_DOUBLE_EQ(session.TemplateParameter.UpperToleranceOffset, 0.00001);
    EXPECT_DOUBLE_EQ(session.TemplateParameter.LowerToleranceOffset, -0.00001);
    EXPECT_EQ(session.TemplateParameter.ToleranceCategory, "Two-Sided");
    EXPECT_EQ(session.TemplateParameter.Qualifier1, "Front");
    EXPECT_EQ(session.TemplateParameter.NominalUnits, "V");
    EXPECT_EQ(session.TemplateParameter.OffsetUnits, "mV");
    EXPECT_EQ(analysis.records.MeasurementArea, "Electrical");
    EXPECT_EQ(session.OrdaneLimitEquations[1], "L2 = 0.01");
    EXPECT_FALSE(sheet_->isVisible());
}

// An OK that a check refuses writes nothing and keeps the worksheet open,
// so that the caller's refusal and the template copies agree.
TEST_F(OrdaneWorksheetTest, ARefusedOkWritesNothing) {
    // Each case fails a different check. A ppm tolerance is relative to the nominal value and has
    // no meaning at 0. Precision 27 plus the unit offset 3 asks for 30 decimals in nominal units.
    // A null title means that the case is recognised by its message text instead.
    const struct {
        const char* name;
        const char* toleranceUnits;
        double nominal;
        const char* precision;
        const char* title;
    } cases[] = {
        {"ppm of a zero nominal value", "ppm", 0, "3", "Undefined Relative Unit"},
        {"30 decimals", "mV", 10, "27", nullptr},
    };
    for (const auto& c : cases) {
        ui_->prompts.clear();
        session.TemplateParameter.OffsetUnits = QString::fromLatin1(c.toleranceUnits);
        session.TemplateParameter.NominalValue = c.nominal;
        // Taken after the case has set its units and nominal value, so the comparison is with what
        // the worksheet was opened on.
        const ParameterRecord before = session.TemplateParameter;
        const qint16 digits = session.LimitDisplayDigits;
        openSheet();
        // Shown explicitly, because a worksheet that was never shown could not prove by its
        // visibility that OK left it open.
        sheet_->show();
        // The edit gives the refused OK something to write: had any of it gone through, the stored
        // equation would read 0.5 and no longer 0.01.
        setEquation("txt_UpperLimitEq", "L2 = 0.5");
        in<QLineEdit>("txt_Precision")->setText(QString::fromLatin1(c.precision));
        sheet_->mnu_Exit_Click(0);
        EXPECT_TRUE(session.ErrorFlag) << c.name;
        EXPECT_TRUE(sheet_->isVisible()) << c.name;
        ASSERT_FALSE(ui_->prompts.empty()) << c.name;
        if (c.title) {
            EXPECT_EQ(ui_->prompts.back().title, c.title) << c.name;
        } else {
            EXPECT_EQ(ui_->prompts.back().text,
                      "Uncertainty units are too small relative to the nominal units.");
        }
        EXPECT_EQ(session.OrdaneLimitEquations[1], "L2 = 0.01") << c.name;
        EXPECT_EQ(session.TemplateParameter.UpperToleranceOffset, before.UpperToleranceOffset)
            << c.name;
        EXPECT_EQ(session.TemplateParameter.ToleranceUnitFactor, before.ToleranceUnitFactor)
            << c.name;
        EXPECT_EQ(session.LimitDisplayDigits, digits) << c.name;
    }
}

// OK hands back the limits of the equations as they stand: an edit not yet
// computed is computed, and equations that give no limits keep the worksheet
// open with one message instead of handing back limits of 0.
TEST_F(OrdaneWorksheetTest, OkHandsBackOnlyLimitsTheEquationsGive) {
    openSheet();
    sheet_->show();
    SpreadGrid* g = sheet_->grid();
    g->setCellText(1, 1, "a");
    g->setCellText(1, 3, "1");
    g->setCellText(2, 1, "z");
    g->setCellText(2, 3, "0");
    const ParameterRecord before = session.TemplateParameter;
    // Both equations are well formed and fail only when run: a / z divides 1 by 0, and misspelt
    // has no row in the grid and no assignment in the section.
    for (const char* failing : {"L2 = a / z", "L2 = a + misspelt"}) {
        ui_->prompts.clear();
        setEquation("txt_UpperLimitEq", QString::fromLatin1(failing));
        in<QPushButton>("cmd_Evaluate")->click();
        EXPECT_TRUE(shown("pnl_UpperLimit").isEmpty()) << failing;
        sheet_->mnu_Exit_Click(0);
        // COMPUTE reports a failed run inside the worksheet without a prompt, so the single prompt
        // counted here comes from OK.
        ASSERT_EQ(ui_->prompts.size(), 1u) << failing;
        EXPECT_EQ(ui_->prompts[0].title, kLimitsNotComputedTitle);
        EXPECT_TRUE(ui_->prompts[0].text.contains(sheet_->evaluationMessage())) << failing;
        EXPECT_TRUE(sheet_->isVisible()) << failing;
        EXPECT_EQ(session.TemplateParameter.UpperToleranceOffset, before.UpperToleranceOffset);
        EXPECT_EQ(session.OrdaneLimitEquations[1], "L2 = 0.01");
    }
    // An improper equation told by COMPUTE is told once more by OK, once.
    ui_->prompts.clear();
    // Without an equals sign the text is no equation at all. This kind of mistake is prompted by
    // COMPUTE too, so prompts[0] is COMPUTE's and prompts[1] is OK's.
    setEquation("txt_UpperLimitEq", QStringLiteral("L2 a"));
    in<QPushButton>("cmd_Evaluate")->click();
    sheet_->mnu_Exit_Click(0);
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[1].text, kUpperImproperText);
    EXPECT_TRUE(sheet_->isVisible());
    // Typed and not computed: OK computes it.
    ui_->prompts.clear();
    setEquation("txt_UpperLimitEq", QStringLiteral("L2 = 0.5 * a"));
    sheet_->mnu_Exit_Click(0);
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_FALSE(sheet_->isVisible());
    // With a = 1 the equation gives 0.5 mV, stored as 0.0005 V.
    EXPECT_DOUBLE_EQ(session.TemplateParameter.UpperToleranceOffset, 0.5 / 1000);
}

TEST_F(OrdaneWorksheetTest, TheNotesMenuTellsWhetherThereAreNotes) {
    openSheet();
    EXPECT_EQ(sheet_->findChild<QAction*>("mnu_Notes")->text(), "&Notes");
    analysis.notes.OrdaneNotes[0] = QStringLiteral("{\\rtf1 Calibrated at 23 C.}");
    // The note was added after the first opening, so the worksheet is opened again to pick up the
    // marked caption.
    openSheet();
    EXPECT_EQ(sheet_->findChild<QAction*>("mnu_Notes")->text(), "* &Notes *");
}

TEST_F(OrdaneWorksheetTest, AParameterWithoutAnAreaKeepsItsUnits) {
    // An empty text, blanks and the word None all count as no area. The unit lists are then empty,
    // and OK must not write their missing choice over V and mV. Each round opens on what the
    // previous OK stored, so a unit lost in one round would also show in the next.
    for (const char* area : {"", "   ", "None"}) {
        analysis.records.MeasurementArea = QString::fromLatin1(area);
        openSheet();
        EXPECT_EQ(in<QComboBox>("cbo_NomUnits")->count(), 0) << area;
        EXPECT_EQ(in<QComboBox>("cbo_TolUnits")->count(), 0) << area;
        sheet_->mnu_Exit_Click(0);
        EXPECT_FALSE(session.ErrorFlag) << area;
        // The area itself comes back exactly as it was, the three blanks included.
        EXPECT_EQ(analysis.records.MeasurementArea, area);
        EXPECT_EQ(session.TemplateParameter.NominalUnits, "V") << area;
        EXPECT_EQ(session.TemplateParameter.OffsetUnits, "mV") << area;
    }
}

TEST_F(OrdaneWorksheetTest, TheCategoryChoosesTheEquationsShown) {
    session.TemplateParameter.ToleranceCategory = QStringLiteral("SingleSidedLower");
    session.TemplateParameter.LowerToleranceOffset = 0.00002;
    // Built without Form_Activate, so nothing is evaluated and the panels show the stored limits:
    // 0.00002 V times 1000 is 0.020 mV. Through openSheet the equation L1 = 0.01 would be
    // evaluated and the stored figure would no longer be what is tested.
    sheet_ = std::make_unique<OrdaneWorksheet>(OrdaneWorksheet::partsOf(groups_),
                                               servicesOver(groups_), ParameterSide::Subject);
    EXPECT_TRUE(in<QRadioButton>("opt_Limits_2")->isChecked());
    EXPECT_EQ(in<QLineEdit>("txt_LowerLimitEq")->text(), "L1 = 0.01");
    // The session still holds L2 = 0.01; the upper box stays empty because a lower-only category
    // has no upper limit.
    EXPECT_TRUE(in<QLineEdit>("txt_UpperLimitEq")->text().isEmpty());
    EXPECT_FALSE(in<QLineEdit>("txt_UpperLimitEq")->isEnabled());
    EXPECT_EQ(shown("pnl_LowerLimit"), "0.020 mV");
    EXPECT_TRUE(shown("pnl_UpperLimit").isEmpty());

    // With no category no option is chosen, and neither the stored equations nor the stored limits
    // are shown, although the session still has them.
    session.TemplateParameter.ToleranceCategory = QString();
    sheet_ = std::make_unique<OrdaneWorksheet>(OrdaneWorksheet::partsOf(groups_),
                                               servicesOver(groups_), ParameterSide::Subject);
    for (const char* o : {"opt_Limits_0", "opt_Limits_1", "opt_Limits_2"})
        EXPECT_FALSE(in<QRadioButton>(o)->isChecked()) << o;
    EXPECT_TRUE(in<QLineEdit>("txt_UpperLimitEq")->text().isEmpty());
    EXPECT_TRUE(in<QLineEdit>("txt_LowerLimitEq")->text().isEmpty());
    EXPECT_TRUE(shown("pnl_UpperLimit").isEmpty());
}

TEST_F(OrdaneWorksheetTest, CancelAsksOnlyWhenSomethingChanged) {
    // OK would turn this 0 into 1000, so finding 0 afterwards shows that neither opening nor
    // Cancel wrote to the template copy.
    session.TemplateParameter.ToleranceUnitFactor = 0;
    const ParameterRecord before = session.TemplateParameter;
    openSheet();
    sheet_->mnu_Exit_Click(1);
    EXPECT_TRUE(ui_->prompts.empty());
    // The flag is how the caller learns that the worksheet was left without a hand-back.
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(session.TemplateParameter.ToleranceUnitFactor, 0);  // as it was
    EXPECT_EQ(session.TemplateParameter.UpperToleranceOffset, before.UpperToleranceOffset);

    // A changed limit equation: the retain question; Cancel keeps it open,
    // No closes as Cancel, Yes as OK.
    for (MsgAnswer answer : {MsgAnswer::Cancel, MsgAnswer::No, MsgAnswer::Yes}) {
        // Yes has to be the last answer: it stores L2 = 0.02, after which typing the same equation
        // would change nothing and raise no question.
        ui_->prompts.clear();
        // A fresh worksheet for each answer; after Cancel the previous one is still open with its
        // edit and is dropped here.
        openSheet();
        sheet_->show();
        setEquation("txt_UpperLimitEq", "L2 = 0.02");
        // The answer is queued before close(), because the question is asked and answered inside
        // that call.
        ui_->answers.push_back(answer);
        sheet_->close();  // the close box runs Cancel
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].text, "Do you want to retain changes made to Ordane?");
        EXPECT_EQ(ui_->prompts[0].title, "Changes Made");
        EXPECT_EQ(sheet_->isVisible(), answer == MsgAnswer::Cancel);
        EXPECT_EQ(session.OrdaneLimitEquations[1],
                  answer == MsgAnswer::Yes ? "L2 = 0.02" : "L2 = 0.01");
        // After Cancel the worksheet has not been left yet, so the flag has no outcome to report
        // and is not checked.
        if (answer != MsgAnswer::Cancel) {
            EXPECT_EQ(session.ErrorFlag, answer == MsgAnswer::No);
        }
    }
}

TEST_F(OrdaneWorksheetTest, EveryNamedRowIsHandedBack) {
    openSheet();
    SpreadGrid* g = sheet_->grid();
    // Rows 1 to 5 stay blank on purpose. The count handed back is the number of the last named
    // row, 6, and not the number of names, 1. That keeps the blank rows in place, so k returns to
    // row 6 on the next opening. Name and description lose their outer blanks; the value does not.
    g->setCellText(6, 1, "  k  ");
    g->setCellText(6, 2, " gain ");
    g->setCellText(6, 3, " 2 ");
    sheet_->mnu_Exit_Click(0);
    ASSERT_EQ(session.OrdaneVariableCount, 6);
    EXPECT_EQ(session.OrdaneVariableColumns.at(1, 6), "k");
    EXPECT_EQ(session.OrdaneVariableColumns.at(2, 6), "gain");
    EXPECT_EQ(session.OrdaneVariableColumns.at(3, 6), " 2 ");  // a value as typed
    EXPECT_TRUE(session.OrdaneVariableColumns.at(1, 1).isEmpty());

    // And they come back on the next opening.
    openSheet();
    EXPECT_EQ(sheet_->grid()->cellText(6, 1), "k");
}

TEST_F(OrdaneWorksheetTest, NamesNoEquationUsesAreMarked) {
    openSheet();
    // Of the three names only a is used, by the section. Nothing uses b, and A differs from a by
    // its case alone, so a comparison that ignored case would leave row 3 unmarked.
    setRows({"a", "b", "A"});
    setEquation("txt_UpperLimitEq", "L2 = c + 1");
    setSection("c = a * 2");
    SpreadGrid* g = sheet_->grid();
    // The table's own item() counts rows and columns from 0 while setCellText counts from 1, hence
    // row - 1 and column 0 for the names.
    auto marked = [g](int row) {
        const QTableWidgetItem* it = g->item(row - 1, 0);
        return it->font().bold() && it->foreground().color() == QColor(180, 0, 0);
    };
    EXPECT_FALSE(marked(1));
    EXPECT_EQ(g->item(0, 0)->foreground().color(), QColor(Qt::black));
    EXPECT_TRUE(marked(2));
    EXPECT_TRUE(marked(3));  // names keep their case
}

TEST_F(OrdaneWorksheetTest, VariablesOfTheSectionGoIntoTheGrid) {
    openSheet();
    setRows({"p", "", "q", "", "r"});
    // Blank rows between used ones are filled from the bottom up: s takes row 4 and t takes row 2.
    // Only when no blank is left would a name go below r, so row 6 stays empty.
    sheet_->findChild<OrdaneVariableGrid*>()->AddVariableRows({"s", "t"});
    SpreadGrid* g = sheet_->grid();
    EXPECT_EQ(g->cellText(4, 1), "s");
    EXPECT_EQ(g->cellText(2, 1), "t");
    EXPECT_TRUE(g->cellText(6, 1).isEmpty());

    openSheet();
    // In a grid without names the inputs start at row 1 in the order they are met. y is assigned
    // and left out, and y0 is used twice but entered once.
    setSection("y = y0 + k * y0");
    sheet_->AddVariablesFromEquation();
    EXPECT_EQ(sheet_->grid()->cellText(1, 1), "y0");
    EXPECT_EQ(sheet_->grid()->cellText(2, 1), "k");
    EXPECT_TRUE(sheet_->grid()->cellText(3, 1).isEmpty());

    // The last worksheet was never left with OK, so its section was not stored and this one opens
    // with an empty section. That calls for the prompt instead of new rows. The count of 1 also
    // shows that the additions above raised none.
    openSheet();
    sheet_->AddVariablesFromEquation();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text,
              "Please enter the algorithm for determining the parameter tolerances.");
    EXPECT_EQ(ui_->prompts[0].title, "Missing Algorithm");
    EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Critical);
}

// The button takes the names that the section's right-hand sides use and no
// statement assigns, each once, into the rows in use first; names already
// there stay where they are and are no longer marked unused.
TEST_F(OrdaneWorksheetTest, TheAddVariablesButtonTakesTheSectionsInputs) {
    openSheet();
    setRows({"e", "", "old"});
    // Each line tries the name scan in a different way. Sqr is a function and no variable; a is
    // assigned on the first line and so is no input on the second; the words after the apostrophe
    // are a comment and must not arrive as names; the E of 2.5E-3 belongs to a number. What
    // remains is b, c and e, and e already has a row.
    setSection("a = b * c + Sqr(b)\r\nd = a + e ' e is kept\r\nf = 2.5E-3 * c");
    SpreadGrid* g = sheet_->grid();
    QTableWidgetItem* old = g->item(2, 0);
    ASSERT_TRUE(old);
    in<QPushButton>("cmd_AddVariables")->click();
    // b fills the blank row 2; c, with no blank row left, goes below.
    EXPECT_EQ(g->cellText(1, 1), "e");
    EXPECT_EQ(g->cellText(2, 1), "b");
    EXPECT_EQ(g->cellText(3, 1), "old");
    EXPECT_EQ(g->cellText(4, 1), "c");
    EXPECT_TRUE(g->cellText(5, 1).isEmpty());
    // These rows are b, c and e, which the section uses. The button has to renew the marks itself,
    // since no field is edited after it.
    for (int r : {1, 2, 4}) {
        EXPECT_FALSE(g->item(r - 1, 0)->font().bold()) << r;
    }
    EXPECT_TRUE(g->item(2, 0)->font().bold()) << "old is used nowhere";
    // A second press adds nothing.
    in<QPushButton>("cmd_AddVariables")->click();
    EXPECT_TRUE(g->cellText(5, 1).isEmpty());
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(OrdaneWorksheetTest, ANameUsedInALimitEquationLosesItsUnusedMark) {
    openSheet();
    setRows({"x", "y"});
    // The section names neither x nor y, so x starts out marked; without that start the unmarking
    // below would prove nothing.
    setSection("z = 1");
    SpreadGrid* g = sheet_->grid();
    ASSERT_TRUE(g->item(0, 0)->font().bold());
    setEquation("txt_UpperLimitEq", "L2 = 2*x");
    // Typing the equation is enough to renew the marks, with no COMPUTE in between.
    EXPECT_FALSE(g->item(0, 0)->font().bold());
    EXPECT_EQ(g->item(0, 0)->foreground().color(), QColor(Qt::black));
    EXPECT_TRUE(g->item(1, 0)->font().bold()) << "y is still used nowhere";
}

TEST_F(OrdaneWorksheetTest, ComputeShowsTheLimitsOfTheGrid) {
    openSheet();
    SpreadGrid* g = sheet_->grid();
    g->setCellText(1, 1, "a");
    g->setCellText(1, 3, "10");
    g->setCellText(2, 1, "b");
    // Column 3 holds the value, column 1 the name. With a = 10 and b = 1 the upper equation gives
    // 11, and the lower gives 9, which the panel shows as -9.
    g->setCellText(2, 3, "1");
    setEquation("txt_UpperLimitEq", "L2 = a + b");
    setEquation("txt_LowerLimitEq", "L1 = a - b");
    in<QPushButton>("cmd_Evaluate")->click();
    EXPECT_EQ(shown("pnl_UpperLimit"), "11.000 mV");
    EXPECT_EQ(shown("pnl_LowerLimit"), "-9.000 mV");

    // Symmetric: typing the upper equation writes the mirrored lower one.
    in<QCheckBox>("chk_Symmetric")->setChecked(true);
    EXPECT_FALSE(in<QLineEdit>("txt_LowerLimitEq")->isEnabled());
    setEquation("txt_UpperLimitEq", "L2 = 2 * a");
    // The mirrored text keeps the name L2 and puts the right-hand side in brackets, so that the
    // minus covers all of it: a + b has to become - (a + b) and not - a + b. Its result is already
    // negative, and the panel shows -20 for it, whereas an equation for L1 has its sign turned.
    EXPECT_EQ(in<QLineEdit>("txt_LowerLimitEq")->text(), "L2 = - (2 * a)");
    in<QPushButton>("cmd_Evaluate")->click();
    EXPECT_EQ(shown("pnl_UpperLimit"), "20.000 mV");
    EXPECT_EQ(shown("pnl_LowerLimit"), "-20.000 mV");
    EXPECT_TRUE(ui_->prompts.empty());
}

// COMPUTE leaves the flag as the evaluation reports it: set by a precision
// that cannot be shown and by a failed program, clear otherwise, whatever it
// was before.
TEST_F(OrdaneWorksheetTest, EachComputeSetsTheFlagFromItsEvaluation) {
    openSheet();
    sheet_->show();
    SpreadGrid* g = sheet_->grid();
    g->setCellText(1, 1, "a");
    g->setCellText(1, 3, "10");
    setEquation("txt_UpperLimitEq", "L2 = a");
    setEquation("txt_LowerLimitEq", "L1 = a");
    // In each case the flag starts as the opposite of what is expected, so a COMPUTE that left it
    // alone would fail.
    const struct {
        const char* upper;
        const char* precision;
        bool before, after;
    } cases[] = {
        {"L2 = a", "30", false, true},     // refused precision, limits still shown
        {"L2 = a", "3", true, false},      // shown
        {"L2 = a / 0", "3", false, true},  // the program failed
        {"L2 a", "3", true, false},        // an improper equation is told, not flagged
    };
    for (const auto& c : cases) {
        setEquation("txt_UpperLimitEq", c.upper);
        // Set without leaving the field: COMPUTE reads the precision box itself when it is
        // pressed.
        in<QLineEdit>("txt_Precision")->setText(QString::fromLatin1(c.precision));
        session.ErrorFlag = c.before;
        in<QPushButton>("cmd_Evaluate")->click();
        EXPECT_EQ(session.ErrorFlag, c.after) << c.upper << " " << c.precision;
    }
}

TEST_F(OrdaneWorksheetTest, BadInputIsToldAndLosesNothing) {
    openSheet();
    SpreadGrid* g = sheet_->grid();
    g->setCellText(1, 1, "a");
    g->setCellText(1, 3, "1");
    g->setCellText(2, 1, "z");
    g->setCellText(2, 3, "0");

    // An improper upper equation: its message, and red when the box is left.
    setEquation("txt_UpperLimitEq", "L2 a + b");
    EXPECT_EQ(in<QLineEdit>("txt_UpperLimitEq")->palette().color(QPalette::Text),
              QColor(180, 0, 0));
    in<QPushButton>("cmd_Evaluate")->click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, kUpperImproperText);
    EXPECT_TRUE(shown("pnl_UpperLimit").isEmpty());
    // The activation that follows the message does not tell it again.
    sheet_->Form_Activate();
    EXPECT_EQ(ui_->prompts.size(), 1u);

    // An empty upper equation ends silently.
    in<QLineEdit>("txt_UpperLimitEq")->clear();
    leaveField(in<QLineEdit>("txt_UpperLimitEq"));
    in<QPushButton>("cmd_Evaluate")->click();
    EXPECT_EQ(ui_->prompts.size(), 1u);

    // A division by zero and a loop: no limits, the flag, the reason in the
    // worksheet and no message box; a name that is no identifier is told.
    const struct {
        const char* upper;
        const char* section;
        const char* reason;
    } failures[] = {{"L2 = a / z", "", "Division by zero"},
                    {"L2 = a", "Do: Loop", "The script ran too long"},
                    {"L2 = a", "While 1 = 1: Wend", "The script ran too long"}};
    for (const auto& f : failures) {
        setEquation("txt_UpperLimitEq", f.upper);
        setSection(f.section);
        // Neither loop ends by itself, so COMPUTE returns only because the run is cut off. The
        // five seconds are this test's allowance for that and not the limit used by the
        // evaluation.
        QElapsedTimer clock;
        clock.start();
        in<QPushButton>("cmd_Evaluate")->click();
        EXPECT_LT(clock.elapsed(), 5000) << f.upper;
        EXPECT_TRUE(session.ErrorFlag) << f.upper;
        EXPECT_TRUE(shown("pnl_UpperLimit").isEmpty()) << f.upper;
        EXPECT_TRUE(sheet_->evaluationMessage().startsWith(f.reason))
            << sheet_->evaluationMessage().toStdString();
        // The reason is followed by a second line beginning with In.
        EXPECT_TRUE(sheet_->evaluationMessage().contains("\r\nIn "));
        EXPECT_EQ(ui_->prompts.size(), 1u) << f.upper;
    }
    // The endless While is removed first, so that the bad variable name is the only thing left to
    // refuse.
    setSection("");
    g->setCellText(3, 1, "a b");
    in<QPushButton>("cmd_Evaluate")->click();
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_TRUE(ui_->prompts[1].text.startsWith("\"a b\" cannot name a variable"));
    // The name is refused before a program is put together, and the program of the run before is
    // not left standing either.
    EXPECT_TRUE(sheet_->lastProgram().isEmpty());
    // Nothing of it reached the stored set.
    EXPECT_EQ(analysis.records.SUOrdaneVariableCount, 0);
    EXPECT_EQ(session.OrdaneLimitEquations[1], "L2 = 0.01");
    EXPECT_EQ(g->cellText(3, 1), "a b");
}

TEST_F(OrdaneWorksheetTest, RefreshFormatsOnlyWhileAnEquationIsBeingEdited) {
    openSheet();
    auto* upper = in<QLineEdit>("txt_UpperLimitEq");
    // Left: formatted on the way out; Refresh then has nothing to do.
    typeInto(upper, "L2=0.02*3");
    EXPECT_EQ(upper->text(), "L2 = 0.02 * 3");
    // Still in the box: Refresh formats what was edited, and evaluates nothing.
    enterField(upper);
    upper->setText("L2=1+2");
    in<QPushButton>("cmd_Refresh")->click();
    EXPECT_EQ(upper->text(), "L2 = 1 + 2");
    // Still the limit from activation. An evaluation would have shown 3.000 mV for 1 + 2.
    EXPECT_EQ(shown("pnl_UpperLimit"), "0.010 mV");
}

// ---- from the callers ----

// What a user does in the worksheet once it is up: the limits ±0.01 mV... as
// equations of the tolerance units, then OK or Cancel.
void limitsInWorksheet(OrdaneWorksheet* w, bool ok) {
    // Runs while the caller waits in the modal worksheet, so it has to end with an exit that
    // closes it. Where the typed equations differ from the stored ones, Cancel asks the retain
    // question, and its answer must be queued before this is called.
    auto* upper = w->findChild<QLineEdit*>("txt_UpperLimitEq");
    auto* lower = w->findChild<QLineEdit*>("txt_LowerLimitEq");
    typeInto(upper, "L2 = 0.01");
    typeInto(lower, "L1 = 0.01");
    w->findChild<QPushButton*>("cmd_Evaluate")->click();
    w->mnu_Exit_Click(ok ? 0 : 1);
}

TEST_F(OrdaneWorksheetTest, EndToEndFromTheSubjectTemplate) {
    analysis.records.SUParameter.SpecOption = 2;  // the limits come from equations
    // Tolerance and nominal units are both V here, with factor 1, so an equation result of 0.01 is
    // stored as 0.01 and not divided by 1000 as in the tests above.
    analysis.records.SUParameter.OffsetUnits = QStringLiteral("V");
    analysis.records.SUParameter.ToleranceUnitFactor = 1;
    // The old limits of 0.5 differ from the 0.01 typed later, so a hand-back that did nothing
    // would be seen.
    analysis.records.SUParameter.UpperToleranceOffset = 0.5;
    analysis.records.SUParameter.LowerToleranceOffset = -0.5;
    analysis.records.SUOrdaneLimitEquations = {};
    auto t = openSubjectTemplate(groups_);
    // The driver has to exist before the click, because the click returns only after the modal
    // worksheet has closed.
    ModalWindowDriver<OrdaneWorksheet> driver(
        [](OrdaneWorksheet* w) { limitsInWorksheet(w, true); });
    t->findChild<QPushButton*>(QStringLiteral("cmd_SpecCombo"))->click();
    ASSERT_EQ(driver.seen, 1);
    EXPECT_FALSE(session.ErrorFlag);
    // The equations are in the records as soon as the worksheet is left, ahead of the commit
    // below.
    EXPECT_EQ(analysis.records.SUOrdaneLimitEquations[1], "L2 = 0.01");
    EXPECT_DOUBLE_EQ(session.TemplateParameter.UpperToleranceOffset, 0.01);
    EXPECT_DOUBLE_EQ(session.TemplateParameter.LowerToleranceOffset, -0.01);
    EXPECT_EQ(session.TemplateParameter.ToleranceCategory, "Two-Sided");
    EXPECT_EQ(ControlNumber(t->findChild<QLabel*>(QStringLiteral("UpperOffsetBox"))->text()), 0.01);
    // The template shows the lower limit without its sign, although -0.01 is what the session
    // holds.
    EXPECT_EQ(ControlNumber(t->findChild<QLabel*>(QStringLiteral("LowerOffsetBox"))->text()), 0.01);
    // The worksheet hands the limits to the session's copy; the commit carries them on into the
    // subject record.
    ASSERT_TRUE(CommitTemplateParameter(groups_));
    EXPECT_DOUBLE_EQ(analysis.records.SUParameter.UpperToleranceOffset, 0.01);
    EXPECT_DOUBLE_EQ(analysis.records.SUParameter.LowerToleranceOffset, -0.01);
}

// The template's limit rows keep the height of an entry, before the
// hand-back and after it, whichever boxes the arrangement shows.
TEST_F(OrdaneWorksheetTest, TheTemplatesLimitRowsKeepTheirHeightAcrossTheHandBack) {
    analysis.records.SUParameter.SpecOption = 2;
    analysis.records.SUParameter.OffsetUnits = QStringLiteral("V");
    analysis.records.SUParameter.ToleranceUnitFactor = 1;
    auto t = openSubjectTemplate(groups_);
    t->show();
    QApplication::processEvents();
    const QStringList rows{"pnl_Label(26)",      "pnl_Label(27)",  "UpperFixedPanel",
                           "LowerPctRangePanel", "UpperOffsetBox", "LowerOffsetBox"};
    // Measured on a fresh line edit, so the expected height follows the font and style the tests
    // run under.
    const int entry = QLineEdit().sizeHint().height();
    // Looks the widgets up by name on each call, so both measurements cover the same list in the
    // same order and can be compared as a whole.
    const auto heights = [&] {
        QList<int> h;
        for (const QString& name : rows)
            h << t->findChild<QWidget*>(name)->height();
        return h;
    };
    const QList<int> before = heights();
    ModalWindowDriver<OrdaneWorksheet> driver(
        [](OrdaneWorksheet* w) { limitsInWorksheet(w, true); });
    t->findChild<QPushButton*>(QStringLiteral("cmd_SpecCombo"))->click();
    ASSERT_EQ(driver.seen, 1);
    // Layout changes caused by the hand-back are carried out with the pending events; measured
    // earlier, the old heights could be read.
    QApplication::processEvents();
    EXPECT_EQ(heights(), before);
    // Two pixels less than an entry are tolerated. Testing the first measurement is enough, as the
    // second was just found equal to it.
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_GE(before[i], entry - 2) << rows[i].toStdString();
}

TEST_F(OrdaneWorksheetTest, CancelFromTheSubjectTemplateChangesNothing) {
    analysis.records.SUParameter.SpecOption = 2;
    // Differs from the equation that the helper types, so Cancel finds a change and asks; the No
    // is queued before the helper runs.
    analysis.records.SUOrdaneLimitEquations[1] = QStringLiteral("L2 = 0.5");
    const ParameterRecord before = analysis.records.SUParameter;
    auto t = openSubjectTemplate(groups_);
    ModalWindowDriver<OrdaneWorksheet> driver([this](OrdaneWorksheet* w) {
        ui_->answers.push_back(MsgAnswer::No);
        limitsInWorksheet(w, false);
    });
    t->findChild<QPushButton*>(QStringLiteral("cmd_SpecCombo"))->click();
    ASSERT_EQ(driver.seen, 1);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(analysis.records.SUOrdaneLimitEquations[1], "L2 = 0.5");
    EXPECT_EQ(analysis.records.SUParameter.UpperToleranceOffset, before.UpperToleranceOffset);
}

TEST_F(OrdaneWorksheetTest, EndToEndFromTheBiasWorksheet) {
    ToleranceOffsetWorksheet& bias = open("SU");
    option("opt_SpecCombo(2)")->click();
    // Lets the effects of the chosen option settle before its button is used.
    QApplication::processEvents();
    ModalWindowDriver<OrdaneWorksheet> driver(
        [](OrdaneWorksheet* w) { limitsInWorksheet(w, true); });
    control<QPushButton>("cmd_SpecCombo")->click();
    ASSERT_EQ(driver.seen, 1);
    // No commit is needed for the equations here either: both are in the records once the
    // worksheet is left.
    EXPECT_EQ(analysis.records.SUOrdaneLimitEquations[1], "L2 = 0.01");
    EXPECT_EQ(analysis.records.SUOrdaneLimitEquations[2], "L1 = 0.01");
    // The bias worksheet's template copy holds the limits in nominal units.
    EXPECT_DOUBLE_EQ(session.TemplateParameter.UpperToleranceOffset, 0.00001);
    EXPECT_DOUBLE_EQ(session.TemplateParameter.LowerToleranceOffset, -0.00001);
    (void)bias;
}

TEST_F(OrdaneWorksheetTest, LooksRightAtTheScreenSize) {
    session.OrdaneVariableCount = 20;
    // The columns are name, description, value and unit. The array is sized before it is filled,
    // and the session is filled before openSheet, which reads it.
    session.OrdaneVariableColumns.redim(4, 20);
    for (int r = 1; r <= 20; ++r) {
        session.OrdaneVariableColumns.at(1, r) = QStringLiteral("v%1").arg(r);
        session.OrdaneVariableColumns.at(2, r) = QStringLiteral("contribution %1").arg(r);
        session.OrdaneVariableColumns.at(3, r) = QString::number(r * 0.001);
        session.OrdaneVariableColumns.at(4, r) = QStringLiteral("mV");
    }
    QStringList lines;
    // The index 1 + i % 20 runs from 2 up to 20 and then back to 1, so the 30 lines use each of
    // the 20 variables and name none outside the grid.
    for (int i = 1; i <= 30; ++i)
        lines << QStringLiteral("s%1 = v%2 * 2").arg(i).arg(1 + i % 20);
    session.OrdaneEquationRtf = lines.join("\r\n");
    openSheet();
    sheet_->show();
    // Showing and layout have to be done before sizes are read; the frame measured next includes
    // the title bar and borders.
    QApplication::processEvents();
    EXPECT_LE(sheet_->frameGeometry().width(), 1280);
    EXPECT_LE(sheet_->frameGeometry().height(), 800);
    const QImage shot = sheet_->grab().toImage();
    saveScreenshot(shot, "ordane-worksheet.png");
    expectShowsWindow(*sheet_, shot);
    // Long sections may scroll, but all four filled grid columns have to fit the width.
    EXPECT_FALSE(sheet_->grid()->horizontalScrollBar()->isVisible());
}

}  // namespace
