// The System Model window driven through its controls: the layout rules for
// the screen, the grids, loading the analysis into slot 0 and module 1, and a
// parameter row typed into the grid with the modules and results following.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <cmath>
#include <memory>
#include <tuple>

#include "core/ModuleTables.h"
#include "core/TemplateIdentification.h"
#include "document/AnalysisDocument.h"
#include "document/AnalysisReader.h"
#include "document/AnalysisWriter.h"
#include "model/Screens.h"
#include "model/WorksheetResults.h"
#include "platform/Rtf.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "support/Fixtures.h"
#include "support/GroupsUnderTest.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/StateComparison.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"
#include "system/ParameterRowEntry.h"
#include "system/ui/GridViewParts.h"
#include "system/ui/SystemModelForm.h"
#include "system/ui/SystemModelLayout.h"
#include "ui/ProcedureStepColumn.h"

namespace {

// Each row pins a limit by bracketing it. The toolbar needs both scales up to it: 0.85 on both
// axes shows it, 0.84 on either one hides it. The font size follows y alone: 7 points at 1.0, 8 at
// 1.01 and still at 1.4, 10 at 1.41. The bold step captions follow y too, since 0.84 by 1.0 is
// bold and 1.0 by 0.84 is not.
TEST(SystemModelLayoutTest, TheScreenDecidesToolbarFontsAndCaptions) {
    struct Case {
        double x, y;
        bool toolbar;
        int points;
        bool boldSteps;
    } cases[] = {{1.0, 1.0, true, 7, true},   {0.85, 0.85, true, 7, false},
                 {0.84, 1.0, false, 7, true}, {1.0, 0.84, false, 7, false},
                 {1.2, 1.4, true, 8, true},   {1.2, 1.41, true, 10, true},
                 {1.0, 1.01, true, 8, true}};
    for (const Case& c : cases) {
        const SystemModelLayoutRules r = SystemModelLayoutFor(c.x, c.y);
        EXPECT_EQ(r.toolbarShown, c.toolbar) << c.x << " " << c.y;
        EXPECT_EQ(r.controlFontSize, c.points) << c.y;
        EXPECT_EQ(r.stepCaptionsBold, c.boldSteps) << c.y;
    }
    // The second argument picks between two texts for the same step: 1.1 still gets the short
    // form, 1.11 the long one, which carries its own line break.
    EXPECT_EQ(SystemStepCaption(1, 1.1), "Set the Meas. Area and Units");
    EXPECT_EQ(SystemStepCaption(1, 1.11), "Set the Measurement \r\nArea and Units");
    // The array lists step indexes in order, so index 8 comes ahead of 0 to 7 and 9 closes the
    // list.
    EXPECT_EQ(kSystemStepOrder, (std::array<int, 10>{8, 0, 1, 2, 3, 4, 5, 6, 7, 9}));
}

TEST(SystemModelLayoutTest, GridWidthsAndRows) {
    // Blanks around the units are trimmed before they go into the parentheses. Without units the
    // whole third line is left out, so no empty "()" appears.
    EXPECT_EQ(ComponentColumnHeader(QStringLiteral(" mV ")), "Component\nUncertainty\n(mV)");
    EXPECT_EQ(ComponentColumnHeader(QString()), "Component\nUncertainty");
    // Entry 0 is a filler so that the index equals the 1-based column number. The samples of
    // columns 1 to 7 add up to 11700, which leaves 1633 of the 13333 to hand out.
    const std::array<int, 8> samples{0, 2700, 1300, 1700, 1000, 2000, 1300, 1700};
    const int room = 13333;
    const auto w = ParameterColumnWidths(samples, room, 15);
    int sum = 0;
    for (int c = 1; c <= 7; ++c) {
        EXPECT_EQ(w[std::size_t(c)] % 12, 0) << c;
        sum += w[std::size_t(c)];
    }
    // Column 1 takes the remainder; column 7 gave up 4 px.
    EXPECT_LE(sum + 60, room);
    // Together the two bounds leave one possible sum. The 60 stands for the 4 px at 15 units each,
    // so the sum lies above 13261 and at most at 13273, and as seven multiples of 12 it can only
    // be 13272.
    EXPECT_GT(sum + 60, room - 12);

    // The exact fit is the edge case: ten rows of 300 in a height of 3000 must not bring up a
    // scroll bar.
    EXPECT_FALSE(ModuleGridRowsFor(10 * 300, 300, 15).scrollBar);
    // A height of 1900 holds six rows of 300 with 100 left over. The part row does not count as
    // visible, and the four rows that do not fit call for the scroll bar.
    const ModuleGridRows few = ModuleGridRowsFor(6 * 300 + 100, 300, 15);
    EXPECT_TRUE(few.scrollBar);
    EXPECT_EQ(few.visible, 6);
    EXPECT_EQ((few.rowHeight + 30) % 12, 0);
}

// The form is not built in SetUp but by open(), so a test can first arrange the analysis and
// session the form loads from. Message boxes and file dialogs go through ui_: answers are queued
// before the action that asks, and the prompts shown are read back afterwards.
class SystemModelFormTest : public ShellTest, protected GroupsUnderTest {
protected:
    // The subject is filled in after ResetAnalysis, so the reset cannot undo it. Nominal 10.0 with
    // the format "#,##0.00" and units V is what the results grid later shows as "10.00 V".
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        ResetAnalysis(analysis, session, settings);
        analysis.records.SUParameter.NominalValue = 10.0;
        analysis.records.SUParameter.NominalUnits = QStringLiteral("V");
        analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
        analysis.records.SUParameter.NominalValueFormat = QStringLiteral("#,##0.00");
    }
    // The form was given groups_ and the services built over them, so it goes before the base
    // class takes its environment down. Left to the fixture's destructor, it would still be alive
    // while ShellTest::TearDown runs.
    void TearDown() override {
        form_.reset();
        ShellTest::TearDown();
    }
    // Shows the form at a fixed size and lets the pending show and layout events run, so that
    // cells, scroll bars and visibility can be read at once. A second call builds the new form
    // before the old one is destroyed, which is why tests that open twice reset form_ first. The
    // reference returned is good until that reset.
    SystemModelForm& open() {
        form_ = std::make_unique<SystemModelForm>(*mainScreenByName(Screen::SystemModules), groups_,
                                                  servicesOver(groups_));
        form_->resize(1100, 700);
        form_->show();
        QCoreApplication::processEvents();
        return *form_;
    }
    // Stands in for a user's cell entry: the cell is made active, gets its text, and cellEdited is
    // emitted by hand so that the form takes the entry. Row and column count from 1, and
    // SetActiveCell takes the column first while the other two calls take the row first.
    void type(int row, int column, const QString& text) {
        form_->ss_data->SetActiveCell(column, row);
        form_->ss_data->setCellText(row, column, text);
        emit form_->ss_data->cellEdited(row, column);
    }
    // Null until open() is called. Several tests reset it themselves, to reload from a changed
    // analysis or to see what closing the window leaves behind.
    std::unique_ptr<SystemModelForm> form_;
};

TEST_F(SystemModelFormTest, LoadTakesTheSubjectIntoSlotZeroAndOpensModuleOne) {
    // An empty chain together with a stale position, module 3 and row 7, from an earlier visit.
    // Loading must not trust that position but start again at module 1, row 1.
    analysis.system.ModuleCount = 0;
    session.CurrentModule = 3;
    session.CurrentModuleRow = 7;
    SystemModelForm& f = open();
    EXPECT_EQ(session.CurrentModule, 1);
    EXPECT_EQ(session.CurrentModuleRow, 1);
    EXPECT_EQ(session.CurrentScreen, Screen::SystemModules);
    // No modules: one empty entry in each combo.
    ASSERT_EQ(Named<QComboBox>(f, QStringLiteral("cbo_ModuleNumber"))->count(), 1);
    EXPECT_EQ(Named<QComboBox>(f, QStringLiteral("cbo_ModuleNumber"))->itemText(0), "");
    ASSERT_EQ(Named<QComboBox>(f, QStringLiteral("cbo_ModuleName"))->count(), 1);
    EXPECT_EQ(Named<QComboBox>(f, QStringLiteral("cbo_ModuleName"))->itemText(0), "");
    EXPECT_EQ(f.ss_results->cellText(1, 1), "10.00 V");
    EXPECT_EQ(f.ss_results->cellText(2, 1), "10.00 V");
    EXPECT_TRUE(f.ss_results->cellText(6, 1).isEmpty());
    // Row 7 is compared as a number, so its units or number of decimals do not matter here, while
    // row 6 must be truly blank.
    EXPECT_EQ(ControlNumber(f.ss_results->cellText(7, 1)), 0.0);
    EXPECT_TRUE(f.ss_modules->cellText(1, 1).isEmpty());
    EXPECT_EQ(f.ss_ModuleIDData->cellText(7, 1), "Description");
    EXPECT_EQ(f.ss_ModuleIDData->colHeaderText(2), "Description");
    // The first window is closed before the subject is edited, so the values found in slot 0
    // further down can only come from the second load.
    form_.reset();

    // A subject changed elsewhere reaches slot 0 at the next load.
    analysis.records.SUParameter.NominalValue = 12.5;
    analysis.records.SUParameter.NominalUnits = QStringLiteral("mA");
    analysis.records.SUParameter.OffsetUnits = QStringLiteral("uA");
    analysis.records.MeasurementArea = QStringLiteral("DC Current");
    open();
    // Index 0 of the module tables is the subject itself, and modules start at 1. The subject's
    // OffsetUnits arrive there as the uncertainty units, and its measurement area as the output
    // parameter.
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleOutputValue[0], 12.5);
    EXPECT_EQ(analysis.system[0].ModuleOutputUnits, "mA");
    EXPECT_EQ(analysis.system[0].ModuleUncertaintyUnits, "uA");
    EXPECT_EQ(analysis.system[0].ModuleOutputParameter, "DC Current");
    EXPECT_EQ(form_->ss_results->cellText(1, 1), "12.50 mA");
}

TEST_F(SystemModelFormTest, TheThreeModuleAnalysisShowsModuleOne) {
    // The file dialog's answer has to be queued before OpenAnalysis runs, because the dialog is
    // answered from this list.
    ui_->fileAnswers.push_back(fixturePath("/analysis_three_modules.vlm"));
    ASSERT_EQ(OpenAnalysis(analysis, session, settings), FileOutcome::Done);
    ASSERT_EQ(analysis.system.ModuleCount, 3);
    SystemModelForm& f = open();
    EXPECT_EQ(Named<QComboBox>(f, QStringLiteral("cbo_ModuleNumber"))->count(), 3);
    EXPECT_EQ(f.ss_data->cellText(1, 2), "a");
    EXPECT_EQ(f.ss_data->cellText(2, 2), "b");
    EXPECT_EQ(f.ss_data->cellText(1, 3), "0.300");  // the file's format "#,##0.000"
    EXPECT_EQ(f.ss_modules->cellText(2, 1), "Stage 2");
    EXPECT_EQ(f.ss_modules->cellText(3, 1), "Stage 3");
    // The box holds text, possibly with units, so it is read through ControlNumber. The root of
    // 0.26 is about 0.50990, and the tolerance of 1e-4 leaves room for the rounding of the
    // display.
    EXPECT_NEAR(ControlNumber(f.ErrorSigmaBox->text()), std::sqrt(0.26), 1e-4);
    // The header of the component column carries module 1's output units.
    EXPECT_EQ(f.ss_data->colHeaderText(7), "Component\nUncertainty\n(V)");
    // All ten module rows without a scroll bar, nothing cut off.
    EXPECT_EQ(f.ss_modules->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(f.ss_data->horizontalScrollBar()->isVisible());
    const QImage shot = f.grab().toImage();
    expectShowsWindow(f, shot);
    saveScreenshot(shot, QStringLiteral("system-model.png"));

    // Another module number shows that module and marks its row.
    Named<QComboBox>(f, QStringLiteral("cbo_ModuleNumber"))->setCurrentIndex(1);
    // The combo box counts from 0 while modules count from 1, so index 1 is module 2.
    EXPECT_EQ(session.CurrentModule, 2);
    EXPECT_EQ(f.ss_data->cellText(1, 2), "p");
    EXPECT_EQ(f.ss_data->cellText(3, 2), "r");
    // item() counts from 0 as well, so item(1, 0) is the row of module 2. The check on row 0 is as
    // important, because the mark has to leave the module shown before.
    EXPECT_EQ(f.ss_modules->item(1, 0)->background().color(), QColor(0xFF, 0xFF, 0xC0));
    EXPECT_EQ(f.ss_modules->item(0, 0)->background().color(), QColor(Qt::white));
}

TEST_F(SystemModelFormTest, ATypedRowConvertsAndTheResultsFollow) {
    // One module with one row, with both the row's coefficient and the module's coefficient at 1.
    // The row's uncertainty therefore passes unchanged through the module to the system total, and
    // a single expected number serves for the row, the module and the total.
    analysis.system.ModuleCount = 1;
    analysis.system[1].row(1).ModuleParameterName = QStringLiteral("a");
    analysis.system[1].row(1).ModuleParameterLabel = QStringLiteral("a");
    analysis.system[1].row(1).ModuleParameterCoefficient = 1.0;
    analysis.system[1].row(1).ModuleParameterCoefficientFormat = QStringLiteral("##0.0");
    analysis.system[1].ModuleRowCount = 1;
    analysis.system[1].ModuleCoefficient = 1.0;
    analysis.system[1].ModuleOutputUnits = QStringLiteral("V");
    analysis.system[1].ModuleUncertaintyUnits = QStringLiteral("V");
    SystemModelForm& f = open();
    // Confidence and limits are typed, the standard uncertainty is not. It is derived from them:
    // limits of 1.0 at 95 % divided by the normal factor 1.95996 give 0.51021, shown as "0.5102"
    // in column 3.
    type(1, 4, QStringLiteral("95.000"));
    type(1, 5, QStringLiteral("1.0"));
    const double z = 1.959963984540054;
    EXPECT_EQ(f.ss_data->cellText(1, 3), "0.5102");
    // The table is held to 1e-12 although the cell shows four decimals, which proves that the
    // value kept is the computed one and not the rounded text read back.
    EXPECT_NEAR(analysis.system[1].row(1).ModuleParameterStdUncertainty, 1.0 / z, 1e-12);
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[1], 1.0 / z, 1e-9);
    // The module's uncertainty shows to 0.1 %, the system total to 0.01 %.
    EXPECT_NEAR(ControlNumber(f.ss_modules->cellText(1, 4)), 1.0 / z, 1e-3 / z);
    EXPECT_NEAR(ControlNumber(f.ErrorSigmaBox->text()), 1.0 / z, 1e-3 / z);
    EXPECT_NEAR(ControlNumber(f.ss_results->cellText(3, 1)), 1.0 / z, 1e-4 / z);

    // Refused entries: the message, the cell's previous text back, the
    // tables kept.
    const auto tables = [this] {
        // Values and display formats are compared together, because an entry refused with its
        // value put back could still have changed the format of the cell.
        return std::make_tuple(
            eachRow(analysis.system, &ParameterRow::ModuleParameterStdUncertainty),
            eachRow(analysis.system, &ParameterRow::ModuleParameterLimits),
            eachRow(analysis.system, &ParameterRow::ModuleParameterConfidence),
            eachRow(analysis.system, &ParameterRow::ModuleParameterLimitsFormat),
            eachRow(analysis.system, &ParameterRow::ModuleParameterStdUncertaintyFormat));
    };
    const auto before = tables();
    // Column 3 is the uncertainty, 4 the confidence and 5 the limits. "1e309" lies beyond the
    // largest double, about 1.8e308, and is refused under the title of its own column, whereas
    // "a1" is no number at all and gets the title for typed numbers.
    struct Case {
        int column;
        const char* typed;
        const QString& title;
    } cases[] = {{4, "150", kConfidenceRefusalTitle}, {5, "0", kLimitsRefusalTitle},
                 {5, "a1", kTypedNumberRefusalTitle}, {5, "1e309", kLimitsRefusalTitle},
                 {3, "1e309", kSigmaRefusalTitle},    {3, "0", kSigmaRefusalTitle},
                 {3, "-2", kSigmaRefusalTitle}};
    for (const Case& c : cases) {
        ui_->prompts.clear();
        // Read afresh for each case, since the three columns show different texts.
        const QString was = f.ss_data->cellText(1, c.column);
        type(1, c.column, QString::fromLatin1(c.typed));
        ASSERT_EQ(ui_->prompts.size(), 1u) << c.typed;
        EXPECT_EQ(ui_->prompts[0].title, c.title);
        EXPECT_EQ(f.ss_data->cellText(1, c.column), was) << c.typed;
        // The snapshot is taken once, before the loop, so damage done by one refused entry would
        // also fail the cases after it.
        EXPECT_TRUE(tables() == before) << c.typed;
    }
}

TEST_F(SystemModelFormTest, TheResultsGridTakesAConfidenceOrAFactor) {
    analysis.system.ModuleCount = 1;
    analysis.system[1].row(1).ModuleParameterName = QStringLiteral("a");
    analysis.system[1].row(1).ModuleParameterLabel = QStringLiteral("a");
    analysis.system[1].row(1).ModuleParameterStdUncertainty = 0.5;
    analysis.system[1].row(1).ModuleParameterStdUncertaintyFormat = QStringLiteral("#,##0.0000");
    analysis.system[1].row(1).ModuleParameterCoefficient = 1.0;
    analysis.system[1].ModuleRowCount = 1;
    analysis.system[1].ModuleCoefficient = 1.0;
    SystemModelForm& f = open();
    // Row 4 of the results takes a confidence, row 5 shows the matching coverage factor and row 7
    // the expanded uncertainty. A confidence of 100 % gives the finite factor 1.7321, the root of
    // 3, and with the row's 0.5 an expanded value of 0.8660.
    f.ss_results->setCellText(4, 1, QStringLiteral("100"));
    emit f.ss_results->cellEdited(4, 1);
    EXPECT_EQ(f.ss_results->cellText(5, 1), "1.7321");
    EXPECT_NEAR(ControlNumber(f.ss_results->cellText(7, 1)), std::sqrt(3.0) * 0.5, 1e-4);
    f.ss_results->setCellText(4, 1, QStringLiteral("120"));
    emit f.ss_results->cellEdited(4, 1);
    ASSERT_FALSE(ui_->prompts.empty());
    EXPECT_EQ(ui_->prompts.back().text, "Must be between 0 and 100");
    // What comes back is the formatted text of the last accepted entry, "100.00 %", and not the
    // bare "100" that was typed.
    EXPECT_EQ(f.ss_results->cellText(4, 1), "100.00 %");
}

TEST_F(SystemModelFormTest, TheToolbarHidesOnASmallScreen) {
    const double x = session.ScreenScaleX, y = session.ScreenScaleY;
    // 0.84 is the value just under the toolbar's limit. Both scales must be in the session before
    // open(), because the form lays itself out from them while it loads.
    session.ScreenScaleX = 0.84;
    session.ScreenScaleY = 0.84;
    SystemModelForm& f = open();
    EXPECT_FALSE(f.tb_SysModel->isVisible());
    EXPECT_EQ(f.ss_modules->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(f.ss_data->horizontalScrollBar()->isVisible());
    const QImage shot = f.grab().toImage();
    expectShowsWindow(f, shot);
    saveScreenshot(shot, QStringLiteral("system-model-small-scale.png"));
    // The captions follow the y scale, and 0.84 is too small for bold ones.
    for (ProcedureStep* s : f.pnl_Step)
        EXPECT_FALSE(s->label()->font().bold());
    session.ScreenScaleX = x;
    session.ScreenScaleY = y;
}

TEST_F(SystemModelFormTest, TypedNamesAreCheckedAndMarked) {
    analysis.system.ModuleCount = 1;
    analysis.system[1].ModuleEquationRtf = QStringLiteral("Y = a + b");
    // Row 31 lies behind the 30 parameter rows and holds the name of the module's input variable.
    // "vin" does not occur in "Y = a + b", so its box has to be marked just like an unused
    // parameter name.
    analysis.system[1].row(31).ModuleParameterName = QStringLiteral("vin");
    SystemModelForm& f = open();
    type(1, 2, QStringLiteral("a"));
    type(2, 2, QStringLiteral("b"));
    type(3, 2, QStringLiteral("c"));
    // Nothing set the row count beforehand: it follows from the names typed, here three.
    EXPECT_EQ(analysis.system[1].ModuleRowCount, 3);
    // Grid items count from 0, so the name column 2 of row r is item(r - 1, 1).
    const auto bold = [&f](int row) { return f.ss_data->item(row - 1, 1)->font().bold(); };
    EXPECT_FALSE(bold(1));
    EXPECT_FALSE(bold(2));
    EXPECT_TRUE(bold(3));
    // "c" is missing from the equation and is marked in two ways, by bold type and by this dark
    // red.
    EXPECT_EQ(f.ss_data->cellForeColor(3, 2), QColor(180, 0, 0));
    EXPECT_TRUE(Named<QLineEdit>(f, QStringLiteral("txt_InputVariable"))
                    ->font()
                    .bold());  // vin is not in the equation

    // A duplicate (any letter case) puts the edit-start text back.
    ui_->prompts.clear();
    type(3, 2, QStringLiteral("A"));
    // "A" clashes with the "a" of row 1. The entry is refused without a choice, unlike the clash
    // with the input variable below, which is a question.
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Duplicate Variable Name");
    EXPECT_EQ(f.ss_data->cellText(3, 2), "c");
    EXPECT_EQ(analysis.system[1].row(3).ModuleParameterName, "c");

    // The input variable's name asks; No puts the text back, Yes keeps it.
    ui_->prompts.clear();
    ui_->answers.push_back(MsgAnswer::No);
    type(3, 2, QStringLiteral("Vin"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    // "Vin" matches the "vin" of row 31 although the case differs, so this comparison ignores case
    // too.
    EXPECT_TRUE(ui_->prompts[0].text.startsWith("The variable you entered in row 3 is the same"));
    EXPECT_EQ(f.ss_data->cellText(3, 2), "c");
    ui_->answers.push_back(MsgAnswer::Yes);
    type(3, 2, QStringLiteral("vin"));
    EXPECT_EQ(analysis.system[1].row(3).ModuleParameterName, "vin");

    // A name the equations could not see stays to correct; nothing stored.
    const auto names = eachRow(analysis.system, &ParameterRow::ModuleParameterName);
    // The names were recorded after "vin" was accepted in row 3, so the comparison below expects
    // that name and not the earlier "c".
    ui_->prompts.clear();
    type(2, 2, QStringLiteral("Sin"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(f.ss_data->cellText(2, 2), "Sin");
    EXPECT_TRUE(eachRow(analysis.system, &ParameterRow::ModuleParameterName) == names);
    // An entry in another row follows while the refused "Sin" still stands in row 2. It must not
    // carry that text into the analysis, so row 2 keeps "b".
    type(1, 3, QStringLiteral("0.5"));
    EXPECT_EQ(analysis.system[1].row(2).ModuleParameterName, "b");
}

TEST_F(SystemModelFormTest, BothEquationBoxesCommitOnLeaving) {
    analysis.system.ModuleCount = 1;
    analysis.system[1].ModuleEquationRtf = QStringLiteral("Y = a");
    SystemModelForm& f = open();
    // Typing the names and uncertainties creates the rows; the nominal values 2 and 3 are then set
    // straight in the analysis. They take effect when the equation is next committed.
    type(1, 2, QStringLiteral("a"));
    type(2, 2, QStringLiteral("b"));
    type(1, 3, QStringLiteral("0.1"));
    type(2, 3, QStringLiteral("0.2"));
    analysis.system[1].row(1).ModuleParameterNominal = 2.0;
    analysis.system[1].row(2).ModuleParameterNominal = 3.0;
    // The focus event is sent straight to the widget, so leaving a box does not depend on which
    // window the desktop has made active.
    const auto leave = [](QWidget* w) {
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(w, &out);
    };
    const auto key = [](QWidget* w, Qt::Key k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
    };

    // Escape brings back the text of the last click; the exit commits it.
    QFocusEvent in(QEvent::FocusIn);
    // Entering the box while it holds "Y = a" makes that the text Escape returns to. The same
    // event object is used again further down for the coefficient box.
    QCoreApplication::sendEvent(f.txt_ModuleEquation, &in);
    f.txt_ModuleEquation->setPlainText(QStringLiteral("Y = a * b"));
    key(f.txt_ModuleEquation, Qt::Key_Escape);
    EXPECT_EQ(f.txt_ModuleEquation->toPlainText(), "Y = a");
    f.txt_ModuleEquation->setPlainText(QStringLiteral("Y = a * b"));
    leave(f.txt_ModuleEquation);
    // Kept as rich text, with the equation's layout and colours.
    EXPECT_TRUE(isRtfText(analysis.system[1].ModuleEquationRtf));
    EXPECT_EQ(StoredEquationText(analysis.system[1].ModuleEquationRtf).trimmed(), "Y = a * b");
    // No closing blank line in the box.
    EXPECT_EQ(f.txt_ModuleEquation->toPlainText(), "Y = a * b");
    // Leaving the box evaluates the equation with a = 2 and b = 3, so the output is 6. The
    // coefficient of a is the derivative of a * b by a, which is b = 3, and it appears in column 6
    // as "3".
    EXPECT_DOUBLE_EQ(analysis.system.SystemModuleTable.ModuleOutputValue[1], 6.0);
    EXPECT_NEAR(analysis.system[1].row(1).ModuleParameterCoefficient, 3.0, 1e-6);
    EXPECT_EQ(f.ss_data->cellText(1, 6), "3");

    // A pass through the empty box of a row without a coefficient equation
    // keeps the coefficient the output equation gives.
    ASSERT_EQ(f.cbo_ParamName->count(), 2);
    f.cbo_ParamName->setCurrentIndex(0);
    ASSERT_TRUE(f.CoefficientEquationBox->toPlainText().isEmpty());
    // Cleared here so that the check after the pass sees only what entering and leaving the empty
    // box did.
    session.AnalysisChanged = false;
    QCoreApplication::sendEvent(f.CoefficientEquationBox, &in);
    leave(f.CoefficientEquationBox);
    // An empty coefficient box means that the row has no equation of its own, and not that its
    // coefficient is 0. The 3 derived from the output equation has to survive.
    EXPECT_NEAR(analysis.system[1].row(1).ModuleParameterCoefficient, 3.0, 1e-6);
    EXPECT_EQ(f.ss_data->cellText(1, 6), "3");
    EXPECT_FALSE(session.AnalysisChanged);

    // The picker's row gets the coefficient box's equation.
    f.cbo_ParamName->setCurrentIndex(1);
    EXPECT_EQ(Named<QLabel>(f, QStringLiteral("pnl_CoeffLabel"))->text(),
              "Coefficient Equation For");
    f.CoefficientEquationBox->setPlainText(QStringLiteral("= 2.5"));
    leave(f.CoefficientEquationBox);
    // A coefficient equation overrides the derivative: a * b alone would give row 2 the
    // coefficient a = 2. The component in column 7 is then 2.5 times the typed 0.2, which is 0.5.
    EXPECT_EQ(analysis.system[1].row(2).ModuleParameterCoefficient, 2.5);
    EXPECT_EQ(f.ss_data->cellText(2, 6), "2.5");
    EXPECT_EQ(f.ss_data->cellText(2, 7), "0.5");
    // The components add as a root sum of squares: row 1 gives 3 * 0.1 = 0.3 and row 2 gives 2.5 *
    // 0.2 = 0.5, about 0.583 together.
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[1], std::hypot(0.3, 0.5),
                1e-6);

    // A syntax error: told, the text kept to correct, the tables as they were.
    const auto before = eachRow(analysis.system, &ParameterRow::ModuleParameterCoefficient);
    ui_->prompts.clear();
    f.CoefficientEquationBox->setPlainText(QStringLiteral("= 2 +* a"));
    leave(f.CoefficientEquationBox);
    EXPECT_EQ(ui_->prompts.size(), 1u);
    // In the equation layout, spaced around its operators.
    EXPECT_EQ(f.CoefficientEquationBox->toPlainText(), "= 2 + * a");
    // Leaving a second time with the faulty text must not space it out further or store it. The
    // text in the box and the equation in the analysis may differ until it is corrected.
    leave(f.CoefficientEquationBox);
    EXPECT_EQ(f.CoefficientEquationBox->toPlainText(), "= 2 + * a");
    EXPECT_TRUE(eachRow(analysis.system, &ParameterRow::ModuleParameterCoefficient) == before);
    EXPECT_EQ(StoredEquationText(analysis.system[1].row(2).ModuleCoefficientEquationRtf).trimmed(),
              "= 2.5");

    // Shown and left again, a stored equation stays as it was.
    f.cbo_ParamName->setCurrentIndex(0);
    // Moving the picker away and back reloads the box from the analysis, so the faulty text is
    // dropped and the stored "= 2.5" returns.
    f.cbo_ParamName->setCurrentIndex(1);
    EXPECT_EQ(f.CoefficientEquationBox->toPlainText(), "= 2.5");
    // The raw rich text is compared and not just its plain text, so a rewrite with the same words
    // but other markup would fail here.
    const QString stored = analysis.system[1].row(2).ModuleCoefficientEquationRtf;
    leave(f.CoefficientEquationBox);
    EXPECT_EQ(analysis.system[1].row(2).ModuleCoefficientEquationRtf, stored);
    EXPECT_EQ(f.CoefficientEquationBox->toPlainText(), "= 2.5");
}

TEST_F(SystemModelFormTest, AFullModuleFitsTheScreen) {
    analysis.system.ModuleCount = 1;
    // The equation starts with p1 and the loop adds the others from row 2 on, so it names all 30
    // parameters and no name is marked as unused.
    QString equation = QStringLiteral("Y = p1");
    for (int r = 1; r <= 30; ++r) {
        const QString name = QStringLiteral("p%1").arg(r);
        analysis.system[1].row(r).ModuleParameterName = name;
        analysis.system[1].row(r).ModuleParameterLabel = name;
        analysis.notes.ModuleParameterDescription.at(1, r) =
            QStringLiteral("Error source %1").arg(r);
        analysis.system[1].row(r).ModuleParameterStdUncertainty = 0.001 * r;
        analysis.system[1].row(r).ModuleParameterStdUncertaintyFormat =
            QStringLiteral("#,##0.0000");
        analysis.system[1].row(r).ModuleParameterConfidence = 95;
        analysis.system[1].row(r).ModuleParameterConfidenceFormat = QStringLiteral("##0.00");
        // Limits and uncertainty agree with the 95 % confidence: 1.96 times 0.001 * r. Row 30, for
        // example, has 0.030 and 0.0588.
        analysis.system[1].row(r).ModuleParameterLimits = 0.00196 * r;
        analysis.system[1].row(r).ModuleParameterLimitsFormat = QStringLiteral("#,##0.0000");
        // Every third row gets a negative coefficient, so the picture also shows how wide the
        // cells with a minus sign are.
        analysis.system[1].row(r).ModuleParameterCoefficient = r % 3 == 0 ? -1.0 : 1.0;
        analysis.system[1].row(r).ModuleParameterCoefficientFormat = QStringLiteral("#,##0.000");
        if (r > 1)
            equation += QStringLiteral(" + p%1").arg(r);
    }
    analysis.system[1].ModuleRowCount = 30;
    analysis.system[1].ModuleEquationRtf = equation;
    analysis.system[1].row(2).ModuleCoefficientEquationRtf = QStringLiteral("= 1");
    SystemModelForm& f = open();
    f.resize(1280, 760);
    QCoreApplication::processEvents();
    // Index 1 of the picker is row 2, the one row that was given a coefficient equation, so the
    // box has something to show.
    f.cbo_ParamName->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.CoefficientEquationBox->toPlainText(), "= 1");
    EXPECT_FALSE(f.ss_data->horizontalScrollBar()->isVisible());
    EXPECT_EQ(f.ss_data->cellText(30, 2), "p30");
    const QImage shot = f.grab().toImage();
    expectShowsWindow(f, shot);
    saveScreenshot(shot, QStringLiteral("system-model-full-module.png"));
}

TEST_F(SystemModelFormTest, UnloadClosesTheExternalProgramAndTheBiasWorksheet) {
    SystemModelForm& f = open();
    // Neither widget has an owner here, because the form is expected to find them by object name
    // and delete them. QPointer turns null when its widget is destroyed, so the result can be
    // checked without touching freed memory.
    QPointer<QWidget> run = new QWidget;
    run->setObjectName(QStringLiteral("form_RunExternal"));
    QPointer<QWidget> bias = new QWidget;
    bias->setObjectName(QStringLiteral("ToleranceOffsetWorksheet"));
    // The counterexample: a top-level window with a name the form does not close. It must stay
    // open, so the test owns it.
    auto other = std::make_unique<QWidget>();
    other->setObjectName(QStringLiteral("NotesEditor"));
    for (QWidget* w : {run.data(), bias.data(), other.get()})
        w->show();
    f.Form_Unload();
    // deleteLater() takes effect only once its event is delivered. This call delivers those events
    // now; without it the pointers could still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(run.isNull());
    EXPECT_TRUE(bias.isNull());
    EXPECT_TRUE(other->isVisible());
}

TEST_F(SystemModelFormTest, TheUncertaintyCellShowsTheRowsUnits) {
    analysis.system.ModuleCount = 1;
    // The units come from the row's nominal units. Typing the bare number 0.5 therefore shows "0.5
    // mV" in the cell, while the analysis holds the number alone.
    analysis.system[1].row(1).ModuleParameterNominalUnits = QStringLiteral("mV");
    SystemModelForm& f = open();
    type(1, 2, QStringLiteral("a"));
    type(1, 3, QStringLiteral("0.5"));
    EXPECT_EQ(f.ss_data->cellText(1, 3), "0.5 mV");
    // Typed over with its units, the number is what counts.
    type(1, 3, QStringLiteral("0.25 mV"));
    // The units inside the typed text are not an error: "0.25 mV" is read as 0.25 and shown again
    // with its units once, not twice.
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(analysis.system[1].row(1).ModuleParameterStdUncertainty, 0.25);
    EXPECT_EQ(f.ss_data->cellText(1, 3), "0.25 mV");
}

TEST_F(SystemModelFormTest, DeleteOutsideEditModeClearsAndMarksTheRow) {
    analysis.system.ModuleCount = 1;
    SystemModelForm& f = open();
    // Row 12 is filled while the rows above it stay empty, so the entry does not depend on the
    // rows being used without gaps.
    type(12, 2, QStringLiteral("x"));
    type(12, 4, QStringLiteral("95"));
    type(12, 3, QStringLiteral("0.5"));
    // These flags use -1 for set and 0 for clear. The uncertainty was typed last, after the
    // confidence, so it counts as the entered value of the row.
    ASSERT_EQ(analysis.system[1].row(12).ModuleParameterUncertaintyEntered, -1);
    // Column 5, row 12: the limits cell, which was not typed into. The key goes to the grid itself
    // with no cell editor open, so it clears the cell instead of a character.
    f.ss_data->SetActiveCell(5, 12);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(f.ss_data, &del);
    EXPECT_EQ(f.ss_data->cellText(12, 5), "");
    EXPECT_EQ(analysis.system[1].row(12).ModuleParameterLimits, 0.0);
    // Deleting counts as an entry. The limits become the entered value, now 0, and the flag moves
    // away from the uncertainty.
    EXPECT_EQ(analysis.system[1].row(12).ModuleParameterLimitsEntered, -1);
    EXPECT_EQ(analysis.system[1].row(12).ModuleParameterUncertaintyEntered, 0);
}

TEST_F(SystemModelFormTest, ATypedModuleOpensAgainAsItWasShown) {
    analysis.system.ModuleCount = 1;
    analysis.system[1].ModuleEquationRtf = QStringLiteral("Y = a * b");
    // The nominal values give the output equation coefficients to derive: with "Y = a * b" row 1
    // gets b = 3. Row 2 is typed over later with -2, so both a derived and a typed coefficient go
    // through the file.
    analysis.system[1].row(1).ModuleParameterNominal = 2.0;
    analysis.system[1].row(2).ModuleParameterNominal = 3.0;
    SystemModelForm& f = open();
    type(1, 1, QStringLiteral("Offset"));
    type(1, 2, QStringLiteral("a"));
    type(2, 2, QStringLiteral("b"));
    type(1, 4, QStringLiteral("95"));
    type(1, 5, QStringLiteral("0.00000005"));
    type(2, 3, QStringLiteral("0.123"));
    type(2, 6, QStringLiteral("-2"));
    // Three rows of seven cells give 21 texts. Row 3 is empty on purpose, so that a reload that
    // filled an unused row would be noticed.
    const auto texts = [](SystemModelForm& form) {
        QStringList t;
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 7; ++c)
                t << form.ss_data->cellText(r, c);
        return t;
    };
    // An equation kept as rich text, with a line break and quotes.
    RtfDocument doc;
    // This equation goes straight into the analysis behind the open form, with a comment line,
    // quotes and a line break to strain the file format. The later comparison with the variable
    // equation shows that neither closing the form nor the file changed it.
    doc.appendText(QStringLiteral("' the \"output\"\nY = a * b"), {});
    const QString equation = writeRtf(doc);
    analysis.system[1].ModuleEquationRtf = equation;
    const QStringList shown = texts(f);
    // Below 1e-6 in the exponent form, with the digits typed.
    EXPECT_EQ(analysis.system[1].row(1).ModuleParameterLimitsFormat, "#.0E+00");
    // The limits 0.00000005 at 95 % give about 2.55e-8, a value that would lose digits if the file
    // kept only the formatted text.
    const double u1 = analysis.system[1].row(1).ModuleParameterStdUncertainty;
    const QString path = scratch(QStringLiteral("typed-module.vlm"));
    // The form is closed before the file is written, so the analysis saved is what the window
    // leaves behind.
    form_.reset();
    ASSERT_TRUE(WriteAnalysisFile(analysis, session, settings, path));
    // The analysis is emptied between writing and reading. What matches afterwards must have come
    // from the file and cannot be left over in memory.
    ResetAnalysis(analysis, session, settings);
    ASSERT_TRUE(ReadAnalysisFile(analysis, session, settings, path));
    // The stored double, not the rounded text, came back.
    EXPECT_EQ(analysis.system[1].row(1).ModuleParameterStdUncertainty, u1);
    EXPECT_EQ(analysis.system[1].ModuleEquationRtf, equation);
    SystemModelForm& g = open();
    EXPECT_EQ(texts(g), shown);
    EXPECT_EQ(g.txt_ModuleEquation->toPlainText(), "' the \"output\"\nY = a * b");
}

}  // namespace

namespace {

class SystemModelPanelTest : public SystemModelFormTest {
protected:
    // Three named modules of one row each, module 1 shown.
    void threeModules() { chain(3); }
    // Fills modules 1 to n before open(). Module m is called "Stage m" and has one row "a" with
    // the uncertainty 0.1 * m, shown as "0.300" for module 3. Its equation is "Y = a + x", with
    // the input variable x kept in row 31. All coefficients are 1, so expected results can be
    // worked out by hand.
    void chain(int n) {
        analysis.system.ModuleCount = qint16(n);
        for (int m = 1; m <= n; ++m) {
            analysis.system.SystemModuleTable.ModuleName[std::size_t(m)] =
                QStringLiteral("Stage %1").arg(m);
            analysis.system[m].row(1).ModuleParameterName = QStringLiteral("a");
            analysis.system[m].row(1).ModuleParameterLabel = QStringLiteral("a");
            analysis.system[m].row(1).ModuleParameterStdUncertainty = 0.1 * m;
            analysis.system[m].row(1).ModuleParameterStdUncertaintyFormat =
                QStringLiteral("#,##0.000");
            analysis.system[m].row(1).ModuleParameterCoefficient = 1.0;
            analysis.system[std::size_t(m)].ModuleRowCount = 1;
            analysis.system[std::size_t(m)].ModuleEquationRtf = QStringLiteral("Y = a + x");
            analysis.system[m].row(31).ModuleParameterName = QStringLiteral("x");
            analysis.system[std::size_t(m)].ModuleCoefficient = 1.0;
        }
    }
    // The text goes along for keys that type a character, such as the digits. Cursor and shift
    // keys are sent with the default empty text.
    void key(QWidget* w, Qt::Key k, const QString& text = QString()) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QCoreApplication::sendEvent(w, &press);
    }
    // One full visit to a box: enter, change the text, leave. setText() does not emit the signal
    // Qt sends for typing, so UserEdited is set by hand to make the change count as the user's.
    void leave(QLineEdit* box, const QString& text) {
        QFocusEvent in(QEvent::FocusIn);
        QCoreApplication::sendEvent(box, &in);
        box->setText(text);
        session.UserEdited = true;
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(box, &out);
    }
    // The values a refused or cancelled entry must leave alone, gathered for a single comparison.
    // The row uncertainties are not among them; a change there would show through the output
    // uncertainties once the chain is computed.
    auto moduleTables() {
        return std::make_tuple(eachModule(analysis.system, &ChainModule::ModuleInputUncertainty),
                               eachModule(analysis.system, &ChainModule::ModuleInputCoefficient),
                               eachModule(analysis.system, &ChainModule::ModuleInputComponent),
                               eachModule(analysis.system, &ChainModule::ModuleCoefficient),
                               eachRow(analysis.system, &ParameterRow::ModuleParameterName),
                               int(analysis.system.ModuleCount),
                               analysis.system.SystemModuleTable.ModuleOutputUncertainty);
    }
};

TEST_F(SystemModelPanelTest, TypedModuleNumbersChooseAndGrowTheChain) {
    threeModules();
    SystemModelForm& f = open();
    const auto digit = [&](int d) {
        key(Named<QComboBox>(f, QStringLiteral("cbo_ModuleNumber")), Qt::Key(Qt::Key_0 + d),
            QString::number(d));
    };
    // Keys that are no digit move nothing.
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Shift, Qt::Key_A})
        key(Named<QComboBox>(f, QStringLiteral("cbo_ModuleNumber")), k);
    EXPECT_EQ(session.CurrentModule, 1);
    // A digit beyond the end of the chain extends it: from 3 modules to 5, with module 5 shown and
    // both lists grown to match.
    digit(5);
    EXPECT_EQ(analysis.system.ModuleCount, 5);
    EXPECT_EQ(session.CurrentModule, 5);
    EXPECT_EQ(Named<QComboBox>(f, QStringLiteral("cbo_ModuleNumber"))->count(), 5);
    EXPECT_EQ(Named<QComboBox>(f, QStringLiteral("cbo_ModuleName"))->count(), 5);
    // Choosing a lower number only moves there. The chain keeps its length, as the ten modules
    // after the next digit confirm.
    digit(1);
    EXPECT_EQ(session.CurrentModule, 1);
    EXPECT_EQ(f.ss_data->cellText(1, 2), "a");
    // A 0 typed after module 1 makes 10. Typed after module 2 below, it is refused with the
    // maximum of 10, and module and chain stay as they are.
    digit(0);
    EXPECT_EQ(analysis.system.ModuleCount, 10);
    EXPECT_EQ(session.CurrentModule, 10);
    digit(2);
    ui_->prompts.clear();
    digit(0);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "The maximum number of modules allowed is 10.");
    EXPECT_EQ(session.CurrentModule, 2);
    EXPECT_EQ(analysis.system.ModuleCount, 10);

    // Out of range: told, the module stays.
    ui_->prompts.clear();
    f.SelectModuleNumber(11);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "System Number Out of Range");
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(session.CurrentModule, 2);
    // A module picked by its name; the current one does nothing.
    emit Named<QComboBox>(f, QStringLiteral("cbo_ModuleName"))->activated(2);
    // The name list counts from 0, so entry 2 is module 3.
    EXPECT_EQ(session.CurrentModule, 3);
    analysis.system[3].row(1).ModuleParameterStdUncertainty =
        0.7;  // not shown: a pick of 3 would show it
    emit Named<QComboBox>(f, QStringLiteral("cbo_ModuleName"))->activated(2);
    EXPECT_EQ(f.ss_data->cellText(1, 3), "0.300");
}

TEST_F(SystemModelPanelTest, TheModuleInputStrip) {
    threeModules();
    // The input of module 2 is in the uncertainty units of module 1, mV, while its output is in V.
    // The factor of 1000 on module 1 is the step between them.
    analysis.system[1].ModuleUncertaintyUnits = QStringLiteral("mV");
    analysis.system[2].ModuleOutputUnits = QStringLiteral("V");
    analysis.system[1].ModuleFactor = 1000.0;
    SystemModelForm& f = open();
    f.SelectModuleNumber(2);
    EXPECT_FALSE(Named<QLineEdit>(f, QStringLiteral("InputSigmaBox"))->isReadOnly());
    leave(Named<QLineEdit>(f, QStringLiteral("SigmaCoefficientBox")), QStringLiteral("2"));
    leave(Named<QLineEdit>(f, QStringLiteral("InputSigmaBox")), QStringLiteral("300"));
    EXPECT_EQ(Named<QLineEdit>(f, QStringLiteral("InputSigmaBox"))->text(), "300 mV");
    // 300 mV times the coefficient 2 is 600 mV, and divided by the factor 1000 it is 0.6 V. With
    // the module's own 0.2 the output uncertainty becomes the root of 0.04 + 0.36, about 0.632.
    EXPECT_EQ(Named<QLabel>(f, QStringLiteral("InputUncertaintyBox"))->text(), "0.6 V");
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[2], std::hypot(0.2, 0.6),
                1e-9);
    // Enter commits too.
    Named<QLineEdit>(f, QStringLiteral("SigmaCoefficientBox"))->setText(QStringLiteral("3"));
    session.UserEdited = true;
    // Return is sent without any focus change, so the commit must come from the key. The component
    // rises to 300 * 3 / 1000 = 0.9 V.
    key(Named<QLineEdit>(f, QStringLiteral("SigmaCoefficientBox")), Qt::Key_Return);
    EXPECT_EQ(analysis.system[2].ModuleInputCoefficient, 3.0);
    EXPECT_EQ(Named<QLabel>(f, QStringLiteral("InputUncertaintyBox"))->text(), "0.9 V");
    leave(Named<QLineEdit>(f, QStringLiteral("SigmaCoefficientBox")), QStringLiteral("0"));
    EXPECT_EQ(Named<QLineEdit>(f, QStringLiteral("SigmaCoefficientBox"))->text(), "0.000");
    // With a coefficient of 0 the input adds nothing, and the component is left blank instead of
    // showing a zero with units. An emptied uncertainty box, by contrast, is read as 0 and shown
    // as "0.000 mV".
    EXPECT_TRUE(Named<QLabel>(f, QStringLiteral("InputUncertaintyBox"))->text().isEmpty());
    leave(Named<QLineEdit>(f, QStringLiteral("InputSigmaBox")), QString());
    EXPECT_EQ(Named<QLineEdit>(f, QStringLiteral("InputSigmaBox"))->text(), "0.000 mV");
    // The name loses its blanks and is marked against the equation.
    leave(Named<QLineEdit>(f, QStringLiteral("txt_InputVariable")), QStringLiteral(" x 2 "));
    // Blanks inside the name go as well as those around it. The result "x2" is not in "Y = a + x",
    // hence the bold type checked below.
    EXPECT_EQ(Named<QLineEdit>(f, QStringLiteral("txt_InputVariable"))->text(), "x2");
    EXPECT_EQ(analysis.system[2].row(31).ModuleParameterName, "x2");
    EXPECT_TRUE(Named<QLineEdit>(f, QStringLiteral("txt_InputVariable"))->font().bold());

    // Refused entries: told, the text kept to correct, the tables as they were.
    const auto before = moduleTables();
    // Covers text that is no number, a number beyond the range of a double, a negative
    // uncertainty, and two names the input variable may not have.
    struct Case {
        QLineEdit* box;
        const char* typed;
    } cases[] = {{Named<QLineEdit>(f, QStringLiteral("InputSigmaBox")), "abc"},
                 {Named<QLineEdit>(f, QStringLiteral("InputSigmaBox")), "1e309"},
                 {Named<QLineEdit>(f, QStringLiteral("InputSigmaBox")), "-3"},
                 {Named<QLineEdit>(f, QStringLiteral("SigmaCoefficientBox")), "two"},
                 {Named<QLineEdit>(f, QStringLiteral("txt_InputVariable")), "Step"},
                 {Named<QLineEdit>(f, QStringLiteral("txt_InputVariable")), "Sin"}};
    for (const Case& c : cases) {
        ui_->prompts.clear();
        leave(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(ui_->prompts.size(), 1u) << c.typed;
        // A refused number in the parameter grid is replaced by the previous text. Here the
        // refused text stays in the box, so the analysis and the box differ until the user
        // corrects it.
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.typed));
        EXPECT_TRUE(moduleTables() == before) << c.typed;
    }
    // Module 1's input is the system input's.
    f.SelectModuleNumber(1);
    // No module comes before module 1, so its input uncertainty cannot be typed here, while module
    // 2 allowed it above.
    EXPECT_TRUE(Named<QLineEdit>(f, QStringLiteral("InputSigmaBox"))->isReadOnly());
}

// The strip shows its values rounded: a text left as it was shown, passed
// through or typed again, enters nothing, so the value kept stays exact.
TEST_F(SystemModelPanelTest, TheInputStripsTextsLeftAsShownEnterNothing) {
    threeModules();
    // The input's coefficient a third, as the equation gives it.
    analysis.system[2].ModuleEquationRtf = QStringLiteral("Y = a * x");
    // For "Y = a * x" the derivative by x is a, so the input's coefficient becomes 1/3, a value
    // that no rounded text can hold exactly.
    analysis.system[2].row(1).ModuleParameterNominal = 1.0 / 3.0;
    analysis.system[1].ModuleInputUncertainty = 0.123456789;
    SystemModelForm& f = open();
    f.SelectModuleNumber(2);
    auto* coefficient = Named<QLineEdit>(f, QStringLiteral("SigmaCoefficientBox"));
    auto* sigma = Named<QLineEdit>(f, QStringLiteral("InputSigmaBox"));
    auto* variable = Named<QLineEdit>(f, QStringLiteral("txt_InputVariable"));
    const double kept = analysis.system[2].ModuleInputCoefficient;
    ASSERT_NEAR(kept, 1.0 / 3.0, 1e-6);
    // The test means something only if the text and the kept value differ. If the box showed the
    // value exactly, reading the text back would do no visible harm and the checks below would
    // prove nothing.
    ASSERT_NE(ControlNumber(coefficient->text()), kept) << coefficient->text().toStdString();
    ASSERT_EQ(variable->text(), "x");
    // The whole chain is compared further down, so a slip in a field the test does not name is
    // caught too.
    const SystemChain before = analysis.system;
    session.AnalysisChanged = false;
    for (QLineEdit* box : {coefficient, sigma, variable}) {
        SCOPED_TRACE(box->objectName().toStdString());
        const QString shown = box->text();
        // Each box is passed in both ways that commit: by leaving it and, below, by Return.
        // UserEdited is set both times, so the form cannot rely on that flag and has to compare
        // the text with the one it showed.
        leave(box, shown);
        box->setText(shown);
        session.UserEdited = true;
        key(box, Qt::Key_Return);
        EXPECT_EQ(box->text(), shown);
    }
    EXPECT_TRUE(analysis.system == before);
    EXPECT_EQ(analysis.system[2].ModuleInputCoefficient, kept);
    EXPECT_TRUE(analysis.system[2].ModuleInputText.isEmpty());
    EXPECT_FALSE(session.AnalysisChanged);
    // Another text is an entry.
    leave(coefficient, QStringLiteral("2.5"));
    // The counterpart: with a different text the same path does store the value, so the quiet
    // passes above are not due to a box that ignores its input.
    EXPECT_EQ(analysis.system[2].ModuleInputCoefficient, 2.5);
}

TEST_F(SystemModelPanelTest, TheModulesAndResultsTables) {
    threeModules();
    // The flag and the series weights are set before open(), so the form finds a series system and
    // ticks the box by itself.
    analysis.system.ModuleEditAllowed = -1;
    SetSeriesSystemWeights(analysis);
    SystemModelForm& f = open();
    ASSERT_TRUE(Named<QCheckBox>(f, QStringLiteral("chk_SeriesSystem"))->isChecked());
    // Column 6 of the modules table is the module's weight, the cell a user can type into here.
    // The signal is emitted by hand after the text is set.
    const auto typeModule = [&f](int row, const QString& text) {
        f.ss_modules->setCellText(row, 6, text);
        emit f.ss_modules->cellEdited(row, 6);
    };
    // In a series system the last module alone carries a weight. A 2 there keeps that pattern and
    // the tick, while a weight on module 1 breaks it and clears both the tick and the flag.
    typeModule(3, QStringLiteral("2"));
    EXPECT_TRUE(Named<QCheckBox>(f, QStringLiteral("chk_SeriesSystem"))->isChecked());
    typeModule(1, QStringLiteral("2"));
    EXPECT_FALSE(Named<QCheckBox>(f, QStringLiteral("chk_SeriesSystem"))->isChecked());
    EXPECT_EQ(analysis.system.ModuleEditAllowed, 0);
    ui_->prompts.clear();
    const auto before = moduleTables();
    typeModule(2, QStringLiteral("x"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_TRUE(moduleTables() == before);

    // A double click on module 3 shows it; below the last row only the status.
    emit f.ss_modules->cellDoubleClicked(2, 0);
    // The signal counts rows from 0, so row 2 is module 3.
    EXPECT_EQ(session.CurrentModule, 3);
    // Row 4 lies beyond the three modules. No module is chosen, but the status bar still names the
    // place, counting from 1 as "Row 5".
    emit f.ss_modules->cellDoubleClicked(4, 0);
    EXPECT_EQ(session.CurrentModule, 3);
    auto* one = f.sb->findChild<QLabel*>(QStringLiteral("sb_Panel1"));
    auto* two = f.sb->findChild<QLabel*>(QStringLiteral("sb_Panel2"));
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->text(), " System Modules Table ");
    EXPECT_EQ(two->text(), "  Row 5  ");

    // Results: confidences 0 and 100 taken, 100.5 and -1 refused, the text back.
    const auto typeResult = [&f](int row, const QString& text) {
        f.ss_results->setCellText(row, 1, text);
        emit f.ss_results->cellEdited(row, 1);
    };
    // The two ends of the range are valid entries. 100.5 and -1 then fall just outside, one on
    // each side.
    for (const char* ok : {"100", "0"}) {
        ui_->prompts.clear();
        typeResult(4, QString::fromLatin1(ok));
        EXPECT_TRUE(ui_->prompts.empty()) << ok;
    }
    // Taken after the last accepted entry, so this is the text for a confidence of 0, and both
    // refused entries have to bring it back.
    const QString shown = f.ss_results->cellText(4, 1);
    for (const char* bad : {"100.5", "-1"}) {
        ui_->prompts.clear();
        typeResult(4, QString::fromLatin1(bad));
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].text, "Must be between 0 and 100");
        EXPECT_EQ(ui_->prompts[0].title, "Illegal Entry");
        EXPECT_EQ(f.ss_results->cellText(4, 1), shown);
    }
    ui_->prompts.clear();
    typeResult(5, QStringLiteral("0"));
    EXPECT_TRUE(ui_->prompts.empty());
    typeResult(5, QStringLiteral("-0.5"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Must be greater than zero");
    // A factor of 2 and then a total uncertainty of 0.5 give an expanded uncertainty of 1.00.
    // Typing the total must keep the factor entered before it.
    typeResult(5, QStringLiteral("2"));
    typeResult(3, QStringLiteral("0.5"));
    EXPECT_TRUE(f.ss_results->cellText(7, 1).startsWith("1.00"))
        << f.ss_results->cellText(7, 1).toStdString();
}

TEST_F(SystemModelPanelTest, ReportBacksAndLeaving) {
    threeModules();
    SystemModelForm& f = open();
    f.SelectModuleNumber(2);
    session.CurrentModuleRow = 1;
    // A Cancel changes nothing.
    const auto before = moduleTables();
    // A complete result is built with the cancelled flag set. Its 0.01 would visibly change module
    // 2, so ignoring it is a real test; the same object is sent again later with the flag cleared.
    ModuleRowResult total;
    total.source = ModuleRowResult::Source::Sampling;
    total.module = 2;
    total.row = 1;
    total.cancelled = true;
    total.stdUncertainty = 0.01;
    total.stdUncertaintyFormat = QStringLiteral("#,##0.0000");
    f.receiveModuleRow(total);
    EXPECT_TRUE(moduleTables() == before);
    // The sampling worksheet's total: module 2's input factor times it.
    analysis.system[1].ModuleFactor = 2.0;
    total.cancelled = false;
    f.receiveModuleRow(total);
    // 0.01 times the factor 2 is 0.02, shown with the four decimals of the format that came with
    // the result. No confidence was set in the result here, yet the row shows 95.000.
    EXPECT_EQ(f.ss_data->cellText(1, 3), "0.0200");
    EXPECT_EQ(f.ss_data->cellText(1, 4), "95.000");
    // With module 1's 0.1 as its input's component (d(a + x)/dx = 1).
    EXPECT_NEAR(ControlNumber(f.ErrorSigmaBox->text()), std::hypot(0.02, 0.1), 1e-4);
    f.resize(1280, 760);
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.ss_data->horizontalScrollBar()->isVisible());
    const QImage shot = f.grab().toImage();
    expectShowsWindow(f, shot);
    saveScreenshot(shot, QStringLiteral("system-model-after-sampling.png"));

    // A pop-up of the system goes with the screen; the module shown stays so.
    QWidget popUp;
    popUp.setObjectName(QStringLiteral("SystemEquationPopUp"));
    popUp.show();
    analysis.system.SystemName = QStringLiteral("Renamed");
    // Cleared just before unloading, so a true value afterwards has to come from Form_Unload
    // itself.
    session.AnalysisChanged = false;
    f.Form_Unload();
    // The pop-up lives on the stack, so the test looks at whether it is still visible and not at
    // whether it was deleted.
    EXPECT_FALSE(popUp.isVisible());
    EXPECT_EQ(session.CurrentModule, 2);
    EXPECT_TRUE(session.AnalysisChanged);
    // Module 2 took the total; module 1 was only looked at.
    EXPECT_TRUE(session.ModuleChanged[2]);
    EXPECT_FALSE(session.ModuleChanged[1]);
}

TEST_F(SystemModelPanelTest, AnAreaOfNoneEmptiesBothUnitsLists) {
    threeModules();
    analysis.system[1].ModuleOutputUnits = QStringLiteral("V");
    SystemModelForm& f = open();
    // Both units lists get an entry first, so that a count of 0 afterwards shows they were emptied
    // and had not simply started out empty.
    Named<QComboBox>(f, QStringLiteral("OutputUnitsBox"))->addItem(QStringLiteral("V"));
    Named<QComboBox>(f, QStringLiteral("OffsetUnitsBox"))->addItem(QStringLiteral("mV"));
    Named<QComboBox>(f, QStringLiteral("MeasAreaBox"))->addItem(QStringLiteral("None"));
    // "None" was appended last, so its index is the count minus one, whatever areas the list
    // already had.
    Named<QComboBox>(f, QStringLiteral("MeasAreaBox"))
        ->setCurrentIndex(Named<QComboBox>(f, QStringLiteral("MeasAreaBox"))->count() - 1);
    EXPECT_EQ(analysis.system[1].ModuleOutputParameter, "None");
    EXPECT_EQ(Named<QComboBox>(f, QStringLiteral("OutputUnitsBox"))->count(), 0);
    EXPECT_EQ(Named<QComboBox>(f, QStringLiteral("OffsetUnitsBox"))->count(), 0);
    EXPECT_TRUE(analysis.system[1].ModuleOutputUnits.isEmpty());
}

TEST_F(SystemModelPanelTest, ATiedOutputEquationAsksOnceAfterAChange) {
    threeModules();
    SystemModelForm& f = open();
    const QString path = scratch(QStringLiteral("module-equation.txt"));
    // The tie records the file's equation, which is the same as the module's. Leaving the box with
    // that text is therefore no change and asks nothing.
    f.equationFiles().moduleEquation = {QStringLiteral("module-equation.txt"), path,
                                        QStringLiteral("Y = a + x"), false};
    // One visit to the equation box. The question about the file comes when the box loses the
    // focus, not while the text is set.
    const auto edit = [&f](const QString& text) {
        QFocusEvent in(QEvent::FocusIn);
        QCoreApplication::sendEvent(f.txt_ModuleEquation, &in);
        f.txt_ModuleEquation->setPlainText(text);
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(f.txt_ModuleEquation, &out);
    };
    ui_->prompts.clear();
    edit(QStringLiteral("Y = a + x"));
    EXPECT_TRUE(ui_->prompts.empty());
    ui_->answers.push_back(MsgAnswer::Yes);
    edit(QStringLiteral("Y = 2 * a + x"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text,
              "The Module Equation has changed.  Do you want to update module-equation.txt?");
    EXPECT_EQ(ui_->prompts[0].title, "Save Equation");
    QFile file(path);
    // The test did not create this file, so being able to open it already shows that the answer
    // Yes wrote it.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(file.readAll()).trimmed(), "Y = 2 * a + x");
    // No: the box is tied to no file any more.
    ui_->answers.push_back(MsgAnswer::No);
    edit(QStringLiteral("Y = 3 * a + x"));
    EXPECT_TRUE(f.equationFiles().moduleEquation.path.isEmpty());
}

// A recent analysis replaces the one shown, which is first compared with its
// copy so that the save question covers the module's edits; a read that fails
// or a cancelled question leaves the module, its number list and its
// equation files as they were.
TEST_F(SystemModelPanelTest, ARecentAnalysisOpensOverTheModuleShown) {
    const QString three = fixturePath("/analysis_three_modules.vlm");
    const QString damaged = scratch(QStringLiteral("damaged.vlm"));
    {
        // The inner block ends the life of the QFile, which closes it and flushes the text before
        // the form tries to read it.
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not an analysis\r\n");
    }
    chain(5);
    SystemModelForm& f = open();
    f.SelectModuleNumber(4);
    // The last member marks an edit that has not been written to the tied file. It is the one
    // change present when AnalysisChanged is cleared below.
    const EquationFileTie tie{QStringLiteral("eq.txt"), scratch(QStringLiteral("eq.txt")),
                              QStringLiteral("Y = a + x"), true};
    f.equationFiles().moduleEquation = tie;
    session.AnalysisChanged = false;
    const auto before = moduleTables();

    // The slots hold a file that cannot be read and one that can. OpenRecentAnalysis takes the
    // slot number.
    settings.RecentFiles[1] = damaged;
    settings.RecentFiles[2] = three;
    ui_->prompts.clear();
    f.OpenRecentAnalysis(1);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(moduleTables(), before);
    EXPECT_EQ(session.CurrentModule, 4);
    // The list must still offer five numbers with 4 selected. A failed read that had already
    // rebuilt it would show here even though the tables are intact.
    EXPECT_EQ(Named<QComboBox>(f, QStringLiteral("cbo_ModuleNumber"))->count(), 5);
    EXPECT_EQ(Named<QComboBox>(f, QStringLiteral("cbo_ModuleNumber"))->currentText(), "4");
    EXPECT_EQ(f.equationFiles().moduleEquation.path, tie.path);
    // The tied file's pending edit counts as a change of the analysis.
    EXPECT_TRUE(session.AnalysisChanged);

    // Cancel at the save question: nothing read, the edits still unsaved.
    ui_->prompts.clear();
    ui_->answers.push_back(MsgAnswer::Cancel);
    f.OpenRecentAnalysis(2);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Save Analysis Results");
    EXPECT_TRUE(session.AnalysisChanged);
    // Compared with the same snapshot as after the failed read, so neither attempt may have
    // touched the chain.
    EXPECT_EQ(moduleTables(), before);
    EXPECT_EQ(Named<QComboBox>(f, QStringLiteral("cbo_ModuleNumber"))->currentText(), "4");

    // No: the analysis read shows its module 1, unchanged, tied to no file.
    ui_->answers.push_back(MsgAnswer::No);
    f.OpenRecentAnalysis(2);
    // A flag left from the failed read would also stop the test here, so the successful read has
    // to clear it.
    ASSERT_FALSE(session.ErrorFlag);
    EXPECT_EQ(analysis.system.ModuleCount, 3);
    EXPECT_EQ(session.CurrentModule, 1);
    // The list shrinks from five numbers to three and the selection moves from 4 to 1, since
    // module 4 no longer exists.
    EXPECT_EQ(Named<QComboBox>(f, QStringLiteral("cbo_ModuleNumber"))->count(), 3);
    EXPECT_EQ(Named<QComboBox>(f, QStringLiteral("cbo_ModuleNumber"))->currentText(), "1");
    EXPECT_TRUE(f.equationFiles().moduleEquation.path.isEmpty());
    EXPECT_FALSE(session.AnalysisChanged);
    EXPECT_EQ(f.windowTitle(), session.AnalysisFileName);
    // Its copy is the analysis read: leaving it unchanged tells no change.
    f.SelectModuleNumber(2);
    EXPECT_FALSE(session.AnalysisChanged);
}

// The grid's focus, its cell editor included, steers the row's Tools items
// and Find/Replace; a double click or a key keeps the arrows in the cell's
// text until another cell is entered.
TEST_F(SystemModelPanelTest, TheGridsFocusAndItsArrowKeys) {
    threeModules();
    SystemModelForm& f = open();
    // Focus changes reach widgets only in an active window, so the window is activated first and
    // made the active one for Qt directly.
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    // The action is found by its object name at each call, so each check sees the state it has at
    // that moment.
    const auto recalcRow = [&f] {
        return f.findChild<QAction*>(QStringLiteral("mnu_Autocalc_Action(0)"));
    };
    ASSERT_NE(recalcRow(), nullptr);
    // The focus is put on another box first, so that the grid then really gains it and its focus
    // handling runs.
    Named<QLineEdit>(f, QStringLiteral("SystemNameBox"))->setFocus();
    QCoreApplication::processEvents();
    f.ss_data->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(recalcRow()->isEnabled());
    EXPECT_EQ(f.findTarget(), f.ss_data);
    // The cell editor is still the grid.
    f.ss_data->SetActiveCell(2, 1);
    // Column 2 of row 1 is item(0, 1), as items count from 0. Opening the editor moves the focus
    // to a child widget, which must not look as if the grid had been left.
    f.ss_data->editItem(f.ss_data->item(0, 1));
    QCoreApplication::processEvents();
    ASSERT_NE(f.ss_data->activeLineEditor(), nullptr);
    EXPECT_TRUE(recalcRow()->isEnabled());
    f.ss_data->endEdit();
    Named<QLineEdit>(f, QStringLiteral("SystemNameBox"))->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(recalcRow()->isEnabled());
    EXPECT_TRUE(f.sb->findChild<QLabel*>(QStringLiteral("sb_Panel1"))->text().isEmpty());

    f.ss_data->SetActiveCell(3, 2);
    EXPECT_TRUE(f.ss_data->arrowsExitEditMode());
    // The signal counts from 0, so (1, 2) is row 2, column 3, the cell made active just above.
    // From now on the arrows move within its text.
    emit f.ss_data->cellDoubleClicked(1, 2);
    EXPECT_FALSE(f.ss_data->arrowsExitEditMode());
    // Entering another cell puts the arrows back to moving between cells. The digit sent to the
    // grid then starts an entry by typing, the second way to switch them.
    f.ss_data->SetActiveCell(3, 3);
    EXPECT_TRUE(f.ss_data->arrowsExitEditMode());
    key(f.ss_data, Qt::Key_5, QStringLiteral("5"));
    EXPECT_FALSE(f.ss_data->arrowsExitEditMode());
}

TEST_F(SystemModelPanelTest, TenModulesFitTheScreen) {
    chain(10);
    // Long names and a separate unit for output and uncertainty make the modules table as wide as
    // this test needs, with "Stage 10" in its last row.
    for (int m = 1; m <= 10; ++m) {
        analysis.system[m].row(1).ModuleParameterStdUncertainty = 0.01 * m;
        analysis.system[std::size_t(m)].ModuleOutputUnits = QStringLiteral("V");
        analysis.system[std::size_t(m)].ModuleUncertaintyUnits = QStringLiteral("mV");
    }
    SystemModelForm& f = open();
    f.resize(1280, 760);
    QCoreApplication::processEvents();
    // The update computes the chain again but must leave module 1 as the one shown.
    f.cmdUpdate->click();
    EXPECT_EQ(session.CurrentModule, 1);
    EXPECT_EQ(f.ss_modules->cellText(10, 1), "Stage 10");
    EXPECT_FALSE(f.ss_data->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(f.ss_modules->horizontalScrollBar()->isVisible());
    const QImage shot = f.grab().toImage();
    expectShowsWindow(f, shot);
    saveScreenshot(shot, QStringLiteral("system-model-ten-modules.png"));
}

}  // namespace

namespace {

// The rich analysis as read, in the System Model.
class SystemModelFormPassTest : public SystemModelFormTest {
protected:
    // Recomputing comes between reading and opening, so the form loads finished values. The checks
    // are EXPECT and not ASSERT because ASSERT cannot be used in a function that returns a value.
    // The window is activated because these tests press real keys at the focus.
    SystemModelForm& openRich() {
        EXPECT_TRUE(
            ReadAnalysisFile(analysis, session, settings, fixturePath("/analysis_rich.vlm")));
        RecomputeAfterLoad(analysis, session, settings);
        SystemModelForm& f = open();
        EXPECT_TRUE(activate(&f));
        return f;
    }
    // F2 on a cell, the text typed (none: the editor as it opened), and Enter.
    static void passCell(SpreadGrid* grid, int row, int column, const QString& typed = {}) {
        // The grid needs the focus before F2, since the key goes to whichever widget has it. Row
        // and column are given from 1 and turned into the 0-based ones setCurrentCell expects.
        grid->setFocus();
        grid->setCurrentCell(row - 1, column - 1);
        pressFocusKey(Qt::Key_F2);
        // If no editor opened, the ASSERT leaves this helper with a failure recorded, but the
        // calling test goes on.
        QLineEdit* editor = grid->activeLineEditor();
        ASSERT_NE(editor, nullptr);
        // A null string means that nothing is typed. An empty string that is not null would select
        // the text and type nothing in its place, so callers use QString() for a mere pass.
        if (!typed.isNull()) {
            editor->selectAll();
            typeAtFocus(typed);
        }
        pressFocusKey(Qt::Key_Return);
    }
};

// A cell's editor opened and closed, or given the text it showed, changes
// nothing: the cells show what the analysis holds.
TEST_F(SystemModelFormPassTest, ACellPassedWithoutTypingChangesNothing) {
    SystemModelForm& f = openRich();
    // The coefficient computed when the window opened is the one shown.
    EXPECT_EQ(f.ss_data->cellText(1, 6), StoredParameterRowCells(analysis, 1, 1).coefficient);
    ui_->prompts.clear();
    // The label is checked here and again after the passes, so that retyping the same name is
    // shown not to replace "Gain".
    ASSERT_EQ(analysis.system[1].row(1).ModuleParameterLabel, "Gain");
    // The names go into the trace, so a failure tells which cell it belongs to. With retyped set,
    // the text shown is typed again; otherwise the editor is just opened and closed.
    struct Pass {
        const char* what;
        SpreadGrid* grid;
        int row, column;
        bool retyped;
    };
    const Pass passes[] = {
        {"description", f.ss_data, 1, 1, false},
        {"name", f.ss_data, 1, 2, false},
        {"name retyped", f.ss_data, 1, 2, true},
        {"coefficient", f.ss_data, 1, 6, false},
        {"coefficient retyped", f.ss_data, 1, 6, true},
        {"blank total system uncertainty", f.ss_results, 3, 1, false},
        {"coverage factor", f.ss_results, 5, 1, false},
        {"coverage factor retyped", f.ss_results, 5, 1, true},
    };
    for (const Pass& pass : passes) {
        SCOPED_TRACE(pass.what);
        // A copy of the whole analysis is taken before each pass, so a failure is put down to the
        // pass that caused it, and the differing values are listed in the message.
        const Analysis before = analysis;
        const QString shown = pass.grid->cellText(pass.row, pass.column);
        passCell(pass.grid, pass.row, pass.column, pass.retyped ? shown : QString());
        EXPECT_TRUE(analysis == before)
            << differingAnalysisValues(analysis, before).join(' ').toStdString();
        EXPECT_EQ(pass.grid->cellText(pass.row, pass.column), shown);
        EXPECT_TRUE(ui_->prompts.empty());
        ui_->prompts.clear();
    }
    EXPECT_EQ(analysis.system[1].row(1).ModuleParameterLabel, "Gain");
    EXPECT_TRUE(analysis.system[1].row(1).ModuleCoefficientEquationRtf.startsWith("{\\rtf1"));

    // A name typed: the chain gives the row its coefficient, and the row shows it.
    passCell(f.ss_data, 2, 2, QStringLiteral("b"));
    // Typing the name is enough for the row to get a coefficient other than 0. The loop then
    // checks that row 1 still shows its stored value as well.
    EXPECT_EQ(analysis.system[1].row(2).ModuleParameterName, "b");
    EXPECT_NE(analysis.system[1].row(2).ModuleParameterCoefficient, 0.0);
    for (int r = 1; r <= 2; ++r)
        EXPECT_EQ(f.ss_data->cellText(r, 6), StoredParameterRowCells(analysis, 1, r).coefficient)
            << r;

    // Closing the window keeps the row not edited as it was.
    const ParameterRow shownRow = analysis.system[1].row(1);
    const QString description = analysis.notes.ModuleParameterDescription.at(1, 1);
    form_.reset();
    EXPECT_TRUE(analysis.system[1].row(1) == shownRow);
    EXPECT_EQ(analysis.notes.ModuleParameterDescription.at(1, 1), description);
}

// "Series System" ticked and cleared again gives the chain its weights back.
TEST_F(SystemModelFormPassTest, SeriesSystemTickedAndClearedKeepsTheWeights) {
    SystemModelForm& f = openRich();
    auto* series = Named<QCheckBox>(f, QStringLiteral("chk_SeriesSystem"));
    // The box has to start cleared, since the test relies on the first click ticking it.
    ASSERT_FALSE(series->isChecked());
    ASSERT_EQ(analysis.system.ModuleCount, 2);
    const Analysis before = analysis;
    series->click();
    // Ticking gives the series weights, 0 for module 1 and 1 for module 2, the last of the chain.
    EXPECT_EQ(analysis.system[1].ModuleCoefficient, 0.0);
    EXPECT_EQ(analysis.system[2].ModuleCoefficient, 1.0);
    series->click();
    // The comparison takes in the whole analysis, so the second click has to bring back the former
    // weights and leave no other trace. The table then shows module 1 with its weight of 1 again.
    EXPECT_TRUE(analysis == before)
        << differingAnalysisValues(analysis, before).join(' ').toStdString();
    EXPECT_EQ(f.ss_modules->cellText(1, 6), "1");
}

}  // namespace
