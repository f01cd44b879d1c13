// The bias worksheet's compact plot and zoom bar, its menus and command
// buttons, the procedure panel with its links and printout, and its layout.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>

#include "core/TemplateBiasData.h"
#include "data/ui/UnitsRevision.h"
#include "document/ProgramSettings.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/SpreadGrid.h"
#include "support/ContextHelpKeys.h"
#include "support/ServicesUnderTest.h"
#include "tools/OrdaneWorksheet.h"
#include "tools/SampleSizeCalculator.h"
#include "ui/BiasCalcOption.h"
#include "ui/ProcedureText.h"
#include "worksheets/bias/BiasPlot.h"
#include "worksheets/bias/BiasWorksheetFixture.h"

namespace {

// The item browser, the sample size calculator and the print preview are replaced by handlers that
// a test registers, so the menu commands run without opening those windows. The handler then plays
// the user's part, including the call back into the worksheet.
class WorksheetCommandsTest : public ToleranceOffsetWorksheetTest {
protected:
    // These handlers are global, and the tests' lambdas capture this or local variables by
    // reference. One left behind could be called by a later test after its captures are gone. The
    // base class is torn down last.
    void TearDown() override {
        ToleranceOffsetWorksheet::setItemBrowser({});
        setSampleSizeCalculator({});
        setPreviewHandler({});
        ToleranceOffsetWorksheetTest::TearDown();
    }
    QScrollBar* zoomBar() { return control<QScrollBar>("scl_Plot"); }
    BiasPlotPicture* picture() { return window_->plotPicture(); }
    // A missing plot is reported as a failure but does not stop the test. The static empty input
    // gives the caller something valid to read after it.
    const DistributionPlotInput& shown() {
        static DistributionPlotInput none;
        const auto& p = picture()->shownPlot();
        EXPECT_TRUE(p.has_value());
        return p ? *p : none;
    }
    QAction* action(const QString& name) { return control<QAction>(name); }
    // A toleranced measuring parameter: ±100 mV around its nominal value.
    void fillMeasuring() {
        ParameterRecord& m = g.analysis.records.MTEParameter;
        // A whole copy, so changes to the subject must come before the call: a nominal value of 5
        // set on the subject first becomes the measuring parameter's too. The name and the limits
        // are then overwritten.
        m = g.analysis.records.SUParameter;
        m.ParameterName = "Meter";
        m.UpperFixedOffset = m.LowerFixedOffset = 100;
    }
    QString markup() { return window_->procedureMarkup(); }
};

// ---- zoom and plot ----

TEST_F(WorksheetCommandsTest, TheZoomBarSetsTheZoomAndDragsRedrawOnRelease) {
    // The bar follows zoom = (402 - position) / 100, so a stored 3.0 would belong at position 102.
    // The opening puts the bar at 300 all the same, and if that change reached the session, 3.0
    // would become 1.02.
    g.session.PlotZoom[ParameterSide::Subject] = 3.0f;
    open("SU");
    // The opening puts the bar at 300 without drawing: the stored zoom stays.
    EXPECT_EQ(zoomBar()->value(), 300);
    EXPECT_FLOAT_EQ(g.session.PlotZoom[ParameterSide::Subject], 3.0f);
    struct Case {
        int position;
        double zoom;
    } cases[] = {{2, 4.00}, {400, 0.02}, {300, 1.02}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_NEAR(PlotZoomOfPosition(c.position), c.zoom, 1e-12);
        zoomBar()->setValue(c.position);
        EXPECT_NEAR(g.session.PlotZoom[ParameterSide::Subject], c.zoom, 1e-6);
        EXPECT_TRUE(picture()->shownPlot().has_value());
    }
    EXPECT_EQ(PlotPositionOfZoom(1.0), 302);
    const int draws = picture()->drawCount();
    // While the slider is held down, moves change its position without a redraw. The release draws
    // once, for the last position: 60 gives (402 - 60) / 100 = 3.42, and 50 is passed over.
    zoomBar()->setSliderDown(true);
    zoomBar()->setSliderPosition(50);
    zoomBar()->setSliderPosition(60);
    EXPECT_EQ(picture()->drawCount(), draws);
    zoomBar()->setSliderDown(false);
    EXPECT_EQ(picture()->drawCount(), draws + 1);
    EXPECT_NEAR(g.session.PlotZoom[ParameterSide::Subject], 3.42, 1e-6);
    EXPECT_TRUE(ui_->prompts.empty());
}

// With the measuring parameter open, the plot still takes the subject's nominal value as its
// centre. The two values are made different, 10 and 5, because equal ones would hide a plot
// centred on the wrong parameter.
TEST_F(WorksheetCommandsTest, TheMeasuringParameterIsDrawnAroundTheSubjectsNominalValue) {
    g.analysis.records.SUParameter.NominalValue = 5;
    fillMeasuring();
    open("MTE");
    // The analyst gives the measuring parameter a nominal value of its own.
    QTableWidget* grid = control<QTableWidget>("ss_para");
    control<QTabWidget>("tab_Details")->setCurrentIndex(1);
    QTableWidgetItem* item = grid->item(4, 1);
    grid->setCurrentItem(item);
    grid->editItem(item);
    // editItem() makes the line edit a child of the grid's viewport, so it can be found only from
    // here on. Return sent to it commits the text and closes it.
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("10.000 V");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    QApplication::processEvents();
    ASSERT_DOUBLE_EQ(g.analysis.records.MTEParameter.NominalValue, 10);
    ASSERT_DOUBLE_EQ(g.analysis.records.SUParameter.NominalValue, 5);
    // The limit record uses the parameter's own nominal value, 10 + 0.1 = 10.1, while the plot
    // lays the same 100 mV around 5.
    EXPECT_NEAR(g.analysis.records.MTEParameter.UpperLimit, 10.1, 1e-12);
    // The recompute's drawing and the zoom's redraw use the same centre.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        if (pass == 1)
            zoomBar()->setValue(250);
        EXPECT_DOUBLE_EQ(shown().Centre, 5);
        EXPECT_NEAR(shown().LowerLimit, 4.9, 1e-12);
        EXPECT_NEAR(shown().UpperLimit, 5.1, 1e-12);
        EXPECT_GT(shown().XMax, 5.1);
        EXPECT_LT(shown().XMin, 4.9);
    }
    // The compact plot names its distribution once, under the axis.
    PlotTextMetrics metrics;
    metrics.lineHeight = 0.05;
    metrics.width = [](const QString& t) { return 0.01 * t.size(); };
    const PlotLayout layout = layoutDistributionPlot(g.session, shown(), metrics);
    int names = 0;
    for (const PlotLayout::Text& t : layout.texts)
        names += t.text == QLatin1String("Normal");
    EXPECT_EQ(names, 1);
}

// The offset drawn is sign times size, -1 x 0.002, and 0 when the include flag is off. The records
// are changed after opening, without any signal, so DrawBiasPlot() has to be called to pick them
// up.
TEST_F(WorksheetCommandsTest, TheBiasHandedToThePlotFollowsTheIncludeFlag) {
    open("SU");
    g.analysis.records.SUParameter.BiasOffset = 0.002;
    g.analysis.records.ParameterBiasSign[0] = -1;
    g.session.ParameterIncludeBias[0] = false;
    window_->DrawBiasPlot();
    EXPECT_DOUBLE_EQ(shown().BiasOffset, 0);
    g.session.ParameterIncludeBias[0] = true;
    window_->DrawBiasPlot();
    EXPECT_DOUBLE_EQ(shown().BiasOffset, -0.002);
}

TEST_F(WorksheetCommandsTest, ASingleSidedParameterIsDrawnWithItsOneLimit) {
    open("SU");
    option("opt_SingleSidedUpper")->click();
    QApplication::processEvents();
    // 10 mV, in the nominal units shown.
    typeInto(box("txt_UpperFixed"), "0.010");
    window_->DrawBiasPlot();
    const DistributionPlotInput& in = shown();
    EXPECT_TRUE(in.SingleSidedUpper);
    EXPECT_FALSE(in.TwoSided);
    EXPECT_NEAR(in.UpperLimit, 10.01, 1e-12);
}

// Bias data has limits on both sides whatever the sidedness of the parameter: 10 ± 2 x 2 gives 6
// and 14. The plot is told two-sided, but the working copy must have its own flags back after the
// drawing, or the single-sided choice would be lost.
TEST_F(WorksheetCommandsTest, BiasDataIsDrawnTwoSidedAndKeepsTheSidedness) {
    open("SU");
    option("opt_SingleSidedLower")->click();
    QApplication::processEvents();
    option("opt_SpecOption(1)")->click();
    QApplication::processEvents();
    ParameterRecord& t = g.session.TemplateParameter;
    const std::array<bool, 3> sides{t.TwoSided, t.SingleSidedUpper, t.SingleSidedLower};
    typeInto(box("txt_StdUncertainty"), "2");
    typeInto(box("txt_CoverageFactor"), "2");
    window_->DrawBiasPlot();
    EXPECT_NEAR(shown().LowerLimit, 6, 1e-9);
    EXPECT_NEAR(shown().UpperLimit, 14, 1e-9);
    EXPECT_TRUE(shown().TwoSided);
    EXPECT_EQ((std::array<bool, 3>{t.TwoSided, t.SingleSidedUpper, t.SingleSidedLower}), sides);
    // A redraw that stops for a zero uncertainty puts the flags back too.
    t.BiasUncertainty = 0;
    t.StdUncertaintyEntered = true;
    window_->DrawBiasPlot();
    EXPECT_EQ((std::array<bool, 3>{t.TwoSided, t.SingleSidedUpper, t.SingleSidedLower}), sides);
}

// Unequal tails mean that the centre of the distribution is off the nominal value. Tails of 1 %
// and 4 % at limits of ±0.010 V give 0.01 x (2.3263 - 1.7507) / (2.3263 + 1.7507) = 0.00141.
TEST_F(WorksheetCommandsTest, PlotInToleranceLimitsRefitsOnlyTwoSidedLimitsWithTails) {
    open("SU");
    ParameterRecord& t = g.session.TemplateParameter;
    ASSERT_EQ(t.ToleranceCategory, "Two-Sided");
    // No tails: nothing happens.
    t.PctInTail = {0, 0};
    // An offset far from what the fit gives, so a refit shows at once as a change from 0.5.
    t.BiasOffset = 0.5;
    const int draws = picture()->drawCount();
    window_->PlotInToleranceLimits();
    EXPECT_EQ(picture()->drawCount(), draws);
    EXPECT_DOUBLE_EQ(t.BiasOffset, 0.5);
    // Unequal tails typed on symmetric ±10 mV limits: the normal fit of the tails.
    t.PctInTail = {1, 4};
    // With the tails marked as typed the call leaves the offset alone. Once the mark is cleared,
    // the same tails are fitted.
    t.PctInTailEntered = true;
    window_->PlotInToleranceLimits();
    EXPECT_DOUBLE_EQ(t.BiasOffset, 0.5);
    t.PctInTailEntered = false;
    window_->PlotInToleranceLimits();
    const double z1 = 2.3263478740408408, z2 = 1.7506860712521692;  // Φ⁻¹(0.99), Φ⁻¹(0.96)
    EXPECT_NEAR(t.BiasOffset, (z1 * 0.01 - z2 * 0.01) / (z1 + z2), 1e-9);
    EXPECT_GT(picture()->drawCount(), draws);
    // A zero limit offset clears the plot.
    t.UpperToleranceOffset = 0;
    window_->PlotInToleranceLimits();
    EXPECT_FALSE(picture()->shownPlot().has_value());
}

// ---- menus and commands ----

TEST_F(WorksheetCommandsTest, TheMenuBarHasTheWorksheetsMenusInOrder) {
    open("SU");
    QStringList captions;
    for (QAction* a : window_->menuBar()->actions())
        captions << a->text();
    EXPECT_EQ(captions, (QStringList{"&OK", "&Cancel", "&Procedure", "&Edit", "&Get Item",
                                     "Reliability &Model", "&Bias Reference", "&Distribution",
                                     "&Run", "&Notes", "&Help"}));
    // A tab in the text of an action separates the caption from the shortcut shown beside it in
    // the menu.
    EXPECT_EQ(action("mnu_Edit(1)")->text(), "Cu&t\tCtrl+X");
    EXPECT_EQ(action("mnu_Edit(4)")->text(), "&Delete\tDel");
    EXPECT_EQ(ToleranceOffsetWorksheet::infoTopic(1), ToleranceOffsetWorksheet::infoTopic(2));
    EXPECT_EQ(ToleranceOffsetWorksheet::infoTopic(7), 675);
}

// F1 in a box opens the page of its frame, the one the frame's info button
// opens; outside the frames, the worksheet's page.
TEST_F(WorksheetCommandsTest, F1OpensThePageOfTheFrameItIsPressedIn) {
    open("SU");
    window_->show();
    // Each row pairs a widget with the help page of the frame around it. txt_StdUncertainty stands
    // last, because it needs the reference standard selected; placed earlier, the rows after it
    // would run with bias data.
    struct Case {
        const char* focus;
        int page;
    } cases[] = {{"cbo_MeasArea", 160},      {"ss_Item", 161},
                 {"opt_SpecOption(0)", 803}, {"opt_DisplayUnits(0)", 805},
                 {"opt_SpecCombo(0)", 804},  {"txt_UpperFixed", 163},
                 {"ParameterBiasBox", 675},  {"txt_PctInTol", 166},
                 {"ht_Procedure", 157},      {"txt_StdUncertainty", 164}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        // The reference standard's data shows only for a reference standard.
        if (QLatin1String(c.focus) == QLatin1String("txt_StdUncertainty"))
            control<QRadioButton>("opt_SpecOption(1)")->click();
        auto* focus = control<QWidget>(c.focus);
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(pageOfF1(focus, *ui_), c.page);
    }
}

// Two ways of not importing: No to the question stops before the browser opens, and a browser left
// by Return must not leave its change of the bias mode behind.
TEST_F(WorksheetCommandsTest, GetItemAsksFirstWhenTheValueIsEstimatedAndReturnRestoresTheMode) {
    open("SU");
    int opened = 0;
    ToleranceOffsetWorksheet::setItemBrowser([&](QWidget*) { ++opened; });
    // An estimated value makes the import ask first. The answer is queued before the command,
    // since the prompt comes up while mnu_Click() is still running.
    g.analysis.mainTable.UseEstimatedValue = true;
    ui_->answers.push_back(MsgAnswer::No);
    window_->mnu_Click(1);
    EXPECT_EQ(opened, 0);
    ASSERT_FALSE(ui_->prompts.empty());
    EXPECT_EQ(ui_->prompts.back().title, "Warning!");
    EXPECT_TRUE(ui_->prompts.back().text.endsWith("Do you want to continue the import?"));
    g.analysis.mainTable.UseEstimatedValue = false;
    // Return: the browser puts the records back and tells the worksheet.
    const ParameterRecord before = g.session.TemplateParameter;
    // On this path the browser leaves the bias mode switched on, raises ErrorFlag and calls back
    // through cmd_Form_Click(). The raised flag tells the worksheet that nothing was chosen, so
    // the records from before have to stand.
    ToleranceOffsetWorksheet::setItemBrowser([&](QWidget* w) {
        g.session.TemplateParameter.BiasDataMode = true;  // what the browser's own choice left
        g.session.ErrorFlag = true;
        static_cast<ToleranceOffsetWorksheet*>(w)->cmd_Form_Click();
        // Raised once more, so that it is also up when mnu_Click() continues after the browser,
        // whatever the call before did with it.
        g.session.ErrorFlag = true;
    });
    window_->mnu_Click(1);
    EXPECT_FALSE(g.session.TemplateParameter.BiasDataMode);
    EXPECT_EQ(g.session.TemplateParameter.ParameterName, before.ParameterName);
}

// Yes turns the parameter into bias data, in the working copy and the store, and sets the display
// unit option to 1. No leaves a toleranced parameter with option 0. The item itself is taken
// either way.
TEST_F(WorksheetCommandsTest, AnItemMarkedAsReferenceStandardAsksHowToUseIt) {
    struct Case {
        MsgAnswer answer;
        bool biasData;
        int displayUnits;
    } cases[] = {{MsgAnswer::Yes, true, 1}, {MsgAnswer::No, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.biasData);
        if (window_)
            delete window_.data();
        // The case before has left bias data in the store, so the record is emptied before
        // fillSubject() fills it again.
        g.analysis.records.SUParameter = ParameterRecord{};
        fillSubject();
        open("SU");
        ToleranceOffsetWorksheet::setItemBrowser([this](QWidget* w) {
            g.session.TransferItem.ItemIndex = 5;
            g.session.TransferParameter.ParameterIndex = 7;
            g.session.TransferParameter.MeasurementArea = "Electrical";
            g.session.TransferParameter.NominalUnits = "V";
            g.session.TransferParameter.OffsetUnits = "mV";
            // The browser's copies: the transfer record and the working one.
            g.session.TransferItem.ReferenceStandard = g.session.TemplateItem.ReferenceStandard =
                true;
            g.session.TransferItem.Manufacturer = g.session.TemplateItem.Manufacturer = "Maker";
            // Cleared to say that an item was chosen, the opposite of the Return path, which
            // raises it.
            g.session.ErrorFlag = false;
            static_cast<ToleranceOffsetWorksheet*>(w)->cmd_Form_Click();
        });
        ui_->prompts.clear();
        ui_->answers.push_back(c.answer);
        window_->mnu_Click(1);
        ASSERT_FALSE(ui_->prompts.empty());
        EXPECT_EQ(ui_->prompts[0].text, "Use as reference standard?");
        EXPECT_EQ(ui_->prompts[0].title, "Reference Standard Option");
        EXPECT_EQ(g.session.TemplateParameter.BiasDataMode, c.biasData);
        EXPECT_EQ(g.analysis.records.SUParameter.BiasDataMode, c.biasData);
        EXPECT_EQ(g.session.TemplateParameter.DisplayUnitOption, c.displayUnits);
        EXPECT_EQ(g.session.SelectedItemIndex[0], 5);
        EXPECT_EQ(control<QTableWidget>("ss_Item")->item(0, 1)->text(), "Maker");
        EXPECT_EQ(control<QComboBox>("cbo_NominalUnits")->currentText(), "V");
    }
}

// One coefficient other than zero is enough to open the command. A negative one counts as well,
// and so does one as small as 1e-9.
TEST_F(WorksheetCommandsTest, BiasReferenceFollowsTheReliabilityCoefficients) {
    open("SU");
    ParameterRecord& t = g.session.TemplateParameter;
    struct Case {
        double a, b, c;
        bool enabled;
    } cases[] = {{0, 0, 0, false}, {0, -0.1, 0, true}, {0, 0, 2, true}, {1e-9, 0, 0, true}};
    for (const Case& c : cases) {
        // Written straight into the working copy, which raises no signal, so
        // EnableBiasReferenceMenu() has to be called to look at the coefficients again.
        t.ReliabilityA = c.a;
        t.ReliabilityB = c.b;
        t.ReliabilityC = c.c;
        window_->EnableBiasReferenceMenu();
        EXPECT_EQ(action("mnu(3)")->isEnabled(), c.enabled);
    }
}

// A command first takes the entry being typed, whichever frame holds its box.
TEST_F(WorksheetCommandsTest, ACommandFirstTakesTheBoxBeingTyped) {
    // The field is a pointer to a member of the record, so one loop can check a different value
    // for each box.
    struct Case {
        const char* box;
        const char* typed;
        double ParameterRecordFields::*field;
        double expected;
    };
    const Case cases[] = {
        {"txt_Data(3)", "11", &ParameterRecordFields::NominalValue, 11},
        // Typed in the nominal units (V), held in the tolerance units (mV).
        {"txt_UpperFixed", "20", &ParameterRecordFields::UpperFixedOffset, 20000},
        {"txt_PctInTol", "90", &ParameterRecordFields::PctInTolerance, 90},
        {"ParameterBiasBox", "0.002", &ParameterRecordFields::BiasOffset, 0.002},
    };
    for (const Case& c : cases) {
        if (window_)
            delete window_.data();
        fillSubject();
        open("SU");
        // An entry is pending only in a box that has the focus, and that in turn needs a window
        // that is shown and active.
        window_->show();
        window_->activateWindow();
        QLineEdit* b = box(QString::fromLatin1(c.box));
        b->setFocus();
        // Where the platform does not make the window active the case cannot be tried, so the test
        // is skipped and not failed.
        if (QApplication::focusWidget() != b)
            GTEST_SKIP() << "no focus without an active window";
        // Keys only, without leaving the box, so the entry is still pending when the command
        // starts.
        typeKeys(b, QString::fromLatin1(c.typed));
        // Bias Reference is off without a reliability model: only the entry is taken.
        window_->mnu_Click(3);
        EXPECT_NEAR(g.session.TemplateParameter.*c.field, c.expected, 1e-12) << c.box;
    }
}

// The dropdown handler sets the entries for the control that has the focus at that moment and for
// what the clipboard then holds. It is therefore run again after the clipboard or the focus has
// changed.
TEST_F(WorksheetCommandsTest, TheEditMenuFollowsTheFocusedControl) {
    open("SU");
    window_->activateWindow();
    // Entry 3 depends on text in the clipboard. Emptying it first keeps text left there by
    // something else from turning the entry on.
    QApplication::clipboard()->clear();
    auto* area = control<QComboBox>("cbo_MeasArea");
    area->setFocus();
    if (QApplication::focusWidget() != area)
        GTEST_SKIP() << "no focus without an active window";
    window_->mnu_Edit_Dropdown_Click();
    EXPECT_TRUE(action("mnu_Edit(1)")->isEnabled());
    EXPECT_TRUE(action("mnu_Edit(2)")->isEnabled());
    EXPECT_FALSE(action("mnu_Edit(3)")->isEnabled());
    EXPECT_FALSE(action("mnu_Edit(4)")->isEnabled());
    QApplication::clipboard()->setText("mV");
    window_->mnu_Edit_Dropdown_Click();
    EXPECT_TRUE(action("mnu_Edit(3)")->isEnabled());
    // A radio button has no text to work on, so entries 1 to 4 go off although the clipboard still
    // holds text. Entry 6, which opens the units editor, does not depend on the focus.
    option("opt_TwoSided")->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), option("opt_TwoSided"));
    window_->mnu_Edit_Dropdown_Click();
    for (int i : {1, 2, 3, 4})
        EXPECT_FALSE(action(QStringLiteral("mnu_Edit(%1)").arg(i))->isEnabled()) << i;
    EXPECT_FALSE(action("mnu_Undo(0)")->isEnabled());
    EXPECT_TRUE(action("mnu_Edit(6)")->isEnabled());
    // Undo once takes the typing back; a second Undo does nothing.
    QLineEdit* bias = box("ParameterBiasBox");
    bias->setFocus();
    // setText() empties the box's undo history and insert() adds to it, so there is one step to
    // take back. The second Undo must not bring the text back as a redo would.
    bias->setText("1");
    bias->insert("2");
    window_->mnu_Undo_Click(0);
    const QString once = bias->text();
    window_->mnu_Undo_Click(0);
    EXPECT_EQ(bias->text(), once);
}

// The worksheet passes its current size in DofCalcEquivalentSampleSize, and the calculator answers
// in the same field. Returning true has the answer taken, returning false leaves the box as it
// was.
TEST_F(WorksheetCommandsTest, EstimateTakesTheCalculatorsSampleSizeOrNothing) {
    open("SU");
    option("opt_SpecOption(2)")->click();
    QApplication::processEvents();
    typeInto(box("txt_ExpandedUncertainty"), "0.01");
    const double envFlag = g.analysis.mainTable.rows[9].ErrorSourceTypeBFlag,
                 stressFlag = g.analysis.mainTable.rows[10].ErrorSourceTypeBFlag;
    // Cancel changes nothing.
    const QString before = box("txt_SampleSize")->text();
    setSampleSizeCalculator([] { return false; });
    window_->CmdSampleSize_Click();
    EXPECT_EQ(box("txt_SampleSize")->text(), before);
    // Returned sizes of 1 and 5000 are both shown as infinite. 12 is shown as 12, or as 12 - 1 =
    // 11 where the box shows degrees of freedom.
    struct Case {
        double returned;
        bool dof;
        const char* shown;
    } cases[] = {
        {1, false, "\u221E"}, {5000, false, "\u221E"}, {12, false, "12"}, {12, true, "11"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.returned);
        option(c.dof ? "optDegFreedom(1)" : "optDegFreedom(0)")->click();
        // Starts below zero, so the check for 0 or more also fails when the calculator was not
        // called.
        double passed = -1;
        setSampleSizeCalculator([&] {
            passed = g.session.DofCalcEquivalentSampleSize;
            g.session.DofCalcEquivalentSampleSize = c.returned;
            return true;
        });
        window_->CmdSampleSize_Click();
        EXPECT_EQ(box("txt_SampleSize")->text(), QString::fromUtf8(c.shown));
        EXPECT_GE(passed, 0);
    }
    // A box showing the infinity sign passes 0.
    box("txt_SampleSize")->setText(QString::fromUtf8("\u221E"));
    double passed = -1;
    setSampleSizeCalculator([&] {
        passed = g.session.DofCalcEquivalentSampleSize;
        return false;
    });
    window_->CmdSampleSize_Click();
    EXPECT_EQ(passed, 0);
    // Containment limits are Type B, so row 0 carries -1 by now. The environment and stress rows
    // must not have been marked along with it.
    EXPECT_EQ(g.analysis.mainTable.rows[0].ErrorSourceTypeBFlag, -1);
    EXPECT_EQ(g.analysis.mainTable.rows[9].ErrorSourceTypeBFlag, envFlag);
    EXPECT_EQ(g.analysis.mainTable.rows[10].ErrorSourceTypeBFlag, stressFlag);
    // Clear leaves no category and the row's flag 0, without a recompute.
    int recomputes = 0;
    // Set only now, so the recomputes of the entries above are not counted.
    ToleranceOffsetWorksheet::setRecomputeProbe([&] { ++recomputes; });
    window_->findChild<ToleranceOffsetStandardDataPanel*>()->cmd_ClearType_Click();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(option(QStringLiteral("opt_Category(%1)").arg(i))->isChecked());
    EXPECT_TRUE(g.session.TemplateParameter.AnalysisCategory.isEmpty());
    EXPECT_TRUE(g.analysis.records.SUParameter.AnalysisCategory.isEmpty());
    EXPECT_EQ(g.analysis.mainTable.rows[0].ErrorSourceTypeBFlag, 0);
    EXPECT_EQ(recomputes, 0);
    EXPECT_EQ(g.analysis.mainTable.rows[9].ErrorSourceTypeBFlag, envFlag);
}

// All the runs return size 12. DofCalcLimitText is set by the last handler alone, and only then is
// the limit box written, so an unchanged limit keeps its text with the sign and the unit.
TEST_F(WorksheetCommandsTest, EstimateWritesTheLimitOnlyWhenTheCalculatorChangedIt) {
    open("SU");
    option("opt_SpecOption(2)")->click();
    QApplication::processEvents();
    typeInto(box("txt_ExpandedUncertainty"), "0.01");
    setSampleSizeCalculator([this] {
        g.session.DofCalcEquivalentSampleSize = 12;
        return true;
    });
    window_->CmdSampleSize_Click();
    const QString shown = box("txt_ExpandedUncertainty")->text();
    const double limit = g.session.TemplateParameter.ErrorLimits;
    // The doubling checked at the end needs a limit above zero to start from.
    ASSERT_GT(limit, 0.0);
    // The same limit back: the box keeps its text.
    window_->CmdSampleSize_Click();
    EXPECT_EQ(box("txt_ExpandedUncertainty")->text(), shown);
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.ErrorLimits, limit);
    // A new limit is written and taken.
    setSampleSizeCalculator([this] {
        g.session.DofCalcEquivalentSampleSize = 12;
        g.session.DofCalcLimitText = QStringLiteral("0.02");
        return true;
    });
    window_->CmdSampleSize_Click();
    EXPECT_DOUBLE_EQ(ControlNumber(box("txt_ExpandedUncertainty")->text()), 0.02);
    // The limit goes from 0.01 to 0.02 in the box, so the value held must double.
    EXPECT_NEAR(g.session.TemplateParameter.ErrorLimits, 2.0 * limit, 1e-12);
}

// The model worksheet is modal, so mnu_Click(2) does not return until it is closed. A timer
// running in the dialog's own event loop reads the state from inside and then closes it.
TEST_F(WorksheetCommandsTest, ReliabilityModelOpensTheWorksheetOfTheParameter) {
    for (const char* kind : {"SU", "MTE"}) {
        SCOPED_TRACE(kind);
        if (QString(kind) == "MTE")
            fillMeasuring();
        open(kind);
        QString opened, screenWhileOpen;
        bool forMeasuring = false, specOptionsEnabled = true;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            // Stopped before the state is read, so the timer does not fire again while the dialog
            // closes.
            poll.stop();
            opened = modal->objectName();
            screenWhileOpen = g.session.CurrentScreen;
            forMeasuring = g.session.ReliabilityModelForMeasuring;
            specOptionsEnabled = option("opt_SpecOption(0)")->isEnabled();
            static_cast<QDialog*>(modal)->reject();
        });
        poll.start();
        window_->mnu_Click(2);
        // Stops the timer also when no dialog came up. Its callback refers to local variables of
        // this pass.
        poll.stop();
        EXPECT_EQ(opened, "ReliabilityModelCoefficients");
        EXPECT_EQ(screenWhileOpen,
                  QString(kind) == "SU" ? Screen::SUParameterOffset : Screen::MTEParameterOffset);
        EXPECT_EQ(forMeasuring, QString(kind) == "MTE");
        EXPECT_FALSE(specOptionsEnabled);
        EXPECT_TRUE(option("opt_SpecOption(0)")->isEnabled());
        EXPECT_EQ(g.session.CurrentScreen, Screen::ToleranceOffsetWorksheet);
        delete window_.data();
    }
}

// ---- procedure panel ----

TEST_F(WorksheetCommandsTest, TheProcedureButtonsChooseTheTextAndTheOption) {
    open("SU");
    EXPECT_TRUE(window_->generalProcedureShown());
    EXPECT_TRUE(markup().startsWith("Enter identifying information, e.g., \\BManufacturer\\b"));
    EXPECT_TRUE(markup().contains("\\HTolerance Display Units\\h\r\n"));
    EXPECT_FALSE(markup().contains("Indicate whether"));
    EXPECT_TRUE(
        control<QTextBrowser>("ht_Procedure")->toPlainText().contains("Specification Options"));
    // This button changes the text and the option together. Button 0 changes the text but leaves
    // the option, and an option button changes the option but leaves the text, as the steps below
    // show.
    control<QPushButton>("cmd_ProcedureType(2)")->click();
    EXPECT_TRUE(option("opt_SpecOption(1)")->isChecked());
    EXPECT_TRUE(g.session.TemplateParameter.BiasDataMode);
    EXPECT_TRUE(markup().startsWith("If the parameter is a reference standard"));
    EXPECT_TRUE(markup().endsWith("at the time of measurement.\r\n\r\n\r\n\r\n"));
    EXPECT_EQ(control<QPushButton>("cmd_ProcedureType(2)")->text(), "REFERENCE\nSTANDARD");
    control<QPushButton>("cmd_ProcedureType(0)")->click();
    EXPECT_TRUE(markup().startsWith("Enter identifying"));
    EXPECT_TRUE(option("opt_SpecOption(1)")->isChecked());
    // Choosing the option itself leaves the text.
    option("opt_SpecOption(2)")->click();
    EXPECT_TRUE(markup().startsWith("Enter identifying"));
}

TEST_F(WorksheetCommandsTest, TheTextOfBothSectionsAndItsPrintout) {
    // The text is built from this choice without a window. A toleranced parameter that carries the
    // containment mark gets both sections, the tolerance first and the containment limits after
    // it.
    ProcedureChoice c;
    c.general = false;
    c.biasDataMode = false;
    c.biasDataOption = true;
    const QString m = ProcedureMarkup(c);
    EXPECT_TRUE(m.startsWith("Indicate whether the parameter tolerance is \\JTwo-Sided\\j"));
    const int c1 = m.indexOf("If the parameter uncertainty is to be estimated");
    EXPECT_GT(c1, m.indexOf("tolerance limit(s) at the time of measurement."));
    EXPECT_EQ(ProcedurePrintTitles(c),
              (QStringList{"Toleranced Parameter Procedure", "Working with Containment Limits"}));
    const auto runs = ProcedurePrintRuns(c);
    // The second title follows the end of T5 on the same line.
    int second = -1;
    for (int i = 0; i < static_cast<int>(runs.size()); ++i)
        if (runs[i].text == "Working with Containment Limits\n")
            second = i;
    // Above 0 and not just found, because the run before it is read next.
    ASSERT_GT(second, 0);
    EXPECT_TRUE(runs[second - 1].text.endsWith("at the time of measurement."));
    EXPECT_TRUE(runs[second].bold);
    EXPECT_EQ(runs[second].size, 12);
    // A sentence may be spread over several runs where its style changes, so the runs are joined
    // before they are searched.
    QString printed;
    for (const PrintRun& r : runs)
        printed += r.text;
    EXPECT_TRUE(printed.contains("Percent In-Tolerance at Time of Measurement\nEnter"));
    EXPECT_TRUE(printed.contains("Percent Containment at Time of Measurement\n"));
    EXPECT_TRUE(printed.contains("entered in the Containment Limits box."));
    ProcedureChoice r;
    r.general = false;
    r.biasDataMode = true;
    QString reference;
    for (const PrintRun& run : ProcedurePrintRuns(r))
        reference += run.text;
    EXPECT_TRUE(
        reference.contains("Select Type A if the standard uncertainty was obtained "
                           "statistically.  Select Type B if"));
    // ProcedureHtml() collects the words that can be clicked while it converts the markup. They
    // have the wording that ht_Procedure_LinkClicked() compares.
    QStringList links;
    ProcedureHtml(ProcedureMarkup(c), &links);
    EXPECT_TRUE(links.contains("Containment Limits box"));
    EXPECT_TRUE(links.contains("Estimate"));
}

// Links are told apart by their words, so a loose match could act on the wrong control. Links that
// belong to the other kind of data do nothing: Estimate and the types for a tolerance, sidedness,
// RSS and Symmetric for bias data.
TEST_F(WorksheetCommandsTest, LinksAreMatchedExactlyAndOnlyWhereTheyApply) {
    open("SU");
    // "Containment Limits box" moves the focus; only "Containment Limits" selects.
    window_->ht_Procedure_LinkClicked("Containment Limits box");
    EXPECT_TRUE(option("opt_SpecOption(0)")->isChecked());
    // A toleranced parameter: "Estimate" and the types do nothing.
    setSampleSizeCalculator([] {
        // Being called at all is the failure here; false only gives the worksheet an answer to go
        // on with.
        ADD_FAILURE() << "no calculator for a toleranced parameter";
        return false;
    });
    window_->ht_Procedure_LinkClicked("Estimate");
    window_->ht_Procedure_LinkClicked("Type B");
    EXPECT_FALSE(option("opt_Category(1)")->isChecked());
    // "Symmetric" twice toggles twice.
    const bool symmetric = g.session.TemplateParameter.SymmetricSpecs;
    window_->ht_Procedure_LinkClicked("Symmetric");
    EXPECT_NE(g.session.TemplateParameter.SymmetricSpecs, symmetric);
    window_->ht_Procedure_LinkClicked("Symmetric");
    EXPECT_EQ(g.session.TemplateParameter.SymmetricSpecs, symmetric);
    window_->ht_Procedure_LinkClicked("RSS");
    EXPECT_TRUE(option("opt_SpecCombo(1)")->isChecked());
    // Linear takes RSS off again, so the RSS link tried under bias data further down would show if
    // it acted.
    window_->ht_Procedure_LinkClicked("Linear");
    window_->ht_Procedure_LinkClicked("Containment Limits");
    EXPECT_TRUE(option("opt_SpecOption(2)")->isChecked());
    // Bias data: the toleranced links do nothing.
    const bool twoSided = option("opt_TwoSided")->isChecked();
    window_->ht_Procedure_LinkClicked("Single-Sided Upper");
    window_->ht_Procedure_LinkClicked("RSS");
    window_->ht_Procedure_LinkClicked("Symmetric");
    EXPECT_EQ(option("opt_TwoSided")->isChecked(), twoSided);
    EXPECT_FALSE(option("opt_SpecCombo(1)")->isChecked());
    EXPECT_EQ(g.session.TemplateParameter.SymmetricSpecs, symmetric);
    window_->ht_Procedure_LinkClicked("containment limits");
    window_->ht_Procedure_LinkClicked("Nowhere");
    EXPECT_TRUE(option("opt_SpecOption(2)")->isChecked());
}

TEST_F(WorksheetCommandsTest, ThePreviewCarriesTheHeaderAndTheTitle) {
    open("SU");
    QString header, text;
    // The handler gets the finished document in place of the preview window, so the header and the
    // text can be read without showing it.
    setPreviewHandler([&](const ReportDocument& doc) {
        header = doc.pageHeader(1);
        text = doc.plainText();
        const QString dir = qEnvironmentVariable("VELMORAN_SCREENSHOT_DIR");
        // Files are written only when the variable names a directory; a run without it leaves
        // none.
        if (!dir.isEmpty()) {
            renderReportToPdf(doc, QDir(dir).filePath("bias_procedure_preview.pdf"));
            doc.pageImage(0, 96).save(QDir(dir).filePath("bias_procedure_preview.png"));
        }
    });
    action("mnu_Preview")->trigger();
    EXPECT_TRUE(header.startsWith("Parameter Bias Uncertainty Worksheet"));
    EXPECT_TRUE(text.startsWith("General Procedure"));
    EXPECT_TRUE(text.contains("Select either Nominal or Tolerance units"));
}

// ---- layout ----

TEST_F(WorksheetCommandsTest, FontSizesAndGridsFollowTheScreen) {
    // The size goes in steps and does not grow evenly with the scale: 1.0 gives 7, 1.4 gives 8 and
    // 1.5 gives 10.
    EXPECT_EQ(BiasWorksheetControlFontSize(1.5), 10);
    EXPECT_EQ(BiasWorksheetControlFontSize(1.4), 8);
    EXPECT_EQ(BiasWorksheetControlFontSize(1.0), 7);
    struct Case {
        double scale;
        bool boldHeader;
    } cases[] = {{1.0, true}, {0.95, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        if (window_)
            delete window_.data();
        // Set before open(), because the layout is worked out while the window opens. 0.95 is just
        // below the designed scale and already loses the bold header.
        g.session.ScreenScaleX = g.session.ScreenScaleY = c.scale;
        open("SU");
        EXPECT_TRUE(window_->layoutDone());
        auto* item = control<SpreadGrid>("ss_Item");
        auto* para = control<SpreadGrid>("ss_para");
        EXPECT_EQ(item->rowCount(), 19);
        EXPECT_EQ(para->rowCount(), 12);
        EXPECT_EQ(item->horizontalHeader()->font().bold(), c.boldHeader);
        EXPECT_EQ(box("txt_UpperFixed")->font().pointSize(), 7);
        // The frame is bold and its boxes are not. A child widget takes over its parent's font
        // unless it has one of its own, so the boxes need their weight set.
        EXPECT_TRUE(control<QWidget>("pnl_ToleranceData")->font().bold());
        EXPECT_FALSE(box("txt_UpperFixed")->font().bold());
        // The %/ppm options: 1.2 text heights in the frames' text size.
        const QFont text = control<QLabel>("Lbl_TextHeight")->font();
        for (const char* name : {"opt_ReadingPct(0)", "opt_ScalePct(1)", "opt_RangePct(0)"}) {
            SCOPED_TRACE(name);
            auto* o = control<QRadioButton>(name);
            EXPECT_EQ(o->height(), static_cast<int>(1.2 * QFontMetrics(text).height()));
            EXPECT_EQ(o->font().pointSize(), text.pointSize());
        }
        EXPECT_EQ(control<QLabel>("Panel3D6Caption")->text(), "of Nominal\nor Reading");
    }
    // The first-focus layout runs once: a later focus leaves the page shown.
    auto* tabs = control<QTabWidget>("tab_Details");
    tabs->setCurrentIndex(1);
    window_->finishOpening();
    EXPECT_EQ(tabs->currentIndex(), 1);
    // The scale is held in the session, so it is set back and nothing later is laid out at 0.95.
    g.session.ScreenScaleX = g.session.ScreenScaleY = 1.0;
}

TEST_F(WorksheetCommandsTest, TheIntervalUnitsArePickedFromTheirLists) {
    g.session.ParameterItem[ParameterSide::Subject].RecallIntervalUnits = "Months";
    open("SU");
    auto* item = control<SpreadGrid>("ss_Item");
    auto* para = control<SpreadGrid>("ss_para");
    // SpreadGrid counts rows and columns from 1, QTableWidget from 0: cell (18, 2) here is
    // item(17, 1) when it is edited below.
    EXPECT_TRUE(item->isComboBoxCell(18, 2));
    EXPECT_TRUE(para->isComboBoxCell(12, 2));
    EXPECT_EQ(item->comboBoxItems(18, 2), IntervalUnitNames());
    EXPECT_EQ(item->cellText(18, 2), "Months");
    // The list editor offers the five units and takes no typing.
    QTableWidgetItem* cell = item->item(17, 1);
    item->setCurrentItem(cell);
    item->editItem(cell);
    auto* editor = item->viewport()->findChild<QComboBox*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->isEditable());
    editor->setCurrentIndex(editor->findText("Weeks"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Return commits the cell editor, and the unit then has to arrive in the working item.
    QApplication::sendEvent(editor, &enter);
    QApplication::processEvents();
    EXPECT_EQ(g.session.TemplateItem.RecallIntervalUnits, "Weeks");
}

// At 96 dots per inch the screen factors take the small-fonts factor 15/12
// on top: the designed size then exceeds the screen, which the window never does.
TEST_F(WorksheetCommandsTest, TheWindowNeverOpensLargerThanTheScreen) {
    // 1.25 x 1.25 = 1.5625 turns a designed width of 1024 into 1600. The height factor is 1.302,
    // which makes 1000 out of 768.
    g.session.ScreenScaleX = 1280.0 / 1024.0 * 15.0 / 12.0;
    g.session.ScreenScaleY = 800.0 / 768.0 * 15.0 / 12.0;
    g.session.CurrentScreen = Screen::MainScreen;
    window_ = ShowToleranceOffsetWorksheet(g, servicesOver(g),
                                           ParameterSide::Subject);  // in the size it gives itself
    // The test screen may be smaller than what the content needs at least.
    const QRect room = window_->screen()->availableGeometry();
    const QSize least = window_->minimumSizeHint();
    // A window is not made smaller than its contents need, so the bound is the larger of the
    // screen's room and that minimum.
    EXPECT_LE(window_->width(), std::max(room.width(), least.width()));
    // The title bar is not part of height(), so its share is taken off the room first.
    EXPECT_LE(window_->height(),
              std::max(room.height() - window_->style()->pixelMetric(QStyle::PM_TitleBarHeight),
                       least.height()));
    EXPECT_LT(window_->width(), 1600) << "the designed size times the factors";
    g.session.ScreenScaleX = g.session.ScreenScaleY = 1.0;
}

// ---- screenshots ----

TEST_F(WorksheetCommandsTest, Screenshots) {
    struct Screen {
        int width, height;
        const char* suffix;
    } screens[] = {{1024, 768, "1024"}, {1280, 800, "1280"}};
    for (const Screen& s : screens) {
        if (window_)
            delete window_.data();
        // The shots of a pass end with reference and containment data in the records, so the next
        // pass starts from an empty record filled anew.
        g.analysis.records.SUParameter = ParameterRecord{};
        fillSubject();
        g.session.ParameterItem[ParameterSide::Subject].Manufacturer = "Fluke";
        g.session.ParameterItem[ParameterSide::Subject].ModelNumber = "5522A";
        g.session.ParameterItem[ParameterSide::Subject].SerialNumber = "1234567";
        g.session.ParameterItem[ParameterSide::Subject].RecallIntervalUnits = "Months";
        LoadPlotColors(g.settings);
        // 1280 x 800 gives the factors 1.25 and 1.04 against the designed 1024 x 768.
        g.session.ScreenScaleX = s.width / 1024.0;
        g.session.ScreenScaleY = s.height / 768.0;
        open("SU");
        window_->resize(s.width, s.height - 30);
        window_->show();
        QApplication::processEvents();
        const QString suffix = QString::fromLatin1(s.suffix);
        // The fonts fitted to the screen change the frames' heights.
        window_->layout()->activate();
        QApplication::processEvents();
        // At neither size may the procedure text need sideways scrolling, or the contents need
        // more than the screen's width.
        EXPECT_FALSE(control<QTextBrowser>("ht_Procedure")->horizontalScrollBar()->isVisible());
        EXPECT_LE(window_->minimumSizeHint().width(), s.width);
        auto* para = control<SpreadGrid>("ss_para");
        // The first column must hold its long label with 8 pixels to spare, or the label would be
        // cut off.
        EXPECT_GE(para->columnWidth(0),
                  QFontMetrics(para->font()).horizontalAdvance("Nominal or Reading Value") + 8);
        saveScreenshot(window_->grab().toImage(),
                       QStringLiteral("bias_layout_toleranced_%1.png").arg(suffix));
        control<QTabWidget>("tab_Details")->setCurrentIndex(1);
        QApplication::processEvents();
        saveScreenshot(window_->grab().toImage(),
                       QStringLiteral("bias_layout_parameter_grid_%1.png").arg(suffix));
        control<QTabWidget>("tab_Details")->setCurrentIndex(0);
        control<QPushButton>("cmd_ProcedureType(1)")->click();
        option("opt_SpecOption(1)")->click();
        typeInto(box("txt_StdUncertainty"), "0.004");
        typeInto(box("txt_CoverageFactor"), "2");
        QApplication::processEvents();
        saveScreenshot(window_->grab().toImage(),
                       QStringLiteral("bias_layout_reference_%1.png").arg(suffix));
        control<QPushButton>("cmd_ProcedureType(3)")->click();
        typeInto(box("txt_ExpandedUncertainty"), "0.01");
        QApplication::processEvents();
        saveScreenshot(window_->grab().toImage(),
                       QStringLiteral("bias_layout_containment_%1.png").arg(suffix));
    }
    g.session.ScreenScaleX = g.session.ScreenScaleY = 1.0;
}

}  // namespace

namespace {

TEST_F(WorksheetCommandsTest, ARedrawThatCannotBePlottedIsToldAndClearsThePlot) {
    open("SU");
    // There has to be a plot to begin with, or its absence afterwards would say nothing about the
    // redraw.
    ASSERT_TRUE(picture()->shownPlot().has_value());
    ui_->prompts.clear();
    // Changed in the store after opening, so it is the drawing that meets the unknown name. It
    // tells of it in one prompt and takes the old plot away, which would otherwise stand for data
    // it no longer fits.
    g.analysis.records.SUParameter.Distribution = "Bogus";
    window_->DrawBiasPlot();
    EXPECT_FALSE(picture()->shownPlot().has_value());
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_TRUE(ui_->prompts[0].text.contains("Bogus distribution"))
        << ui_->prompts[0].text.toStdString();
}

TEST_F(WorksheetCommandsTest, ACancelledBiasReferenceLeavesThePercentInTolerance) {
    open("SU");
    // A coefficient other than zero is what opens the Bias Reference command, and the menu has to
    // be looked at again after it is set.
    g.session.TemplateParameter.ReliabilityB = 0.1;
    g.session.TemplateParameter.ReliabilityModel = "Exponential";
    window_->EnableBiasReferenceMenu();
    const QString shown = box("txt_PctInTol")->text();
    // Registered before the command, which does not return until the dialog closes. mnu_Click(2)
    // cancels the dialog; mnu_Click(1), used in the next test, takes the choice.
    whenModalOpens<BiasCalcOption>([](BiasCalcOption* d) { d->mnu_Click(2); });
    window_->mnu_Click(3);
    EXPECT_EQ(box("txt_PctInTol")->text(), shown);
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.PctInTolerance, 95);
    EXPECT_TRUE(option("opt_SpecOption(0)")->isEnabled());
}

TEST_F(WorksheetCommandsTest, TheBiasReferenceChosenIsTheOneTheWorksheetAndItsRowUse) {
    // A model 99 % in tolerance at the start of the period, 85 % at its end.
    ParameterRecord& s = g.analysis.records.SUParameter;
    s.ReliabilityModel = "Weibull";
    s.ReliabilityModelIndex = 4;
    s.ReliabilityA = 0.1;
    s.ReliabilityB = 2;
    s.CalInterval = 12;
    s.IntervalUnits = "Months";
    s.BOP = 0.99;
    s.AOP = 0.93;
    s.EOP = 0.85;
    // The figure at the start of the period, so the change to 85 shows that the point chosen in
    // the dialog replaced it.
    s.PctInTolerance = 99;
    open("SU");
    ParameterRecord& t = g.session.TemplateParameter;
    // The model is copied into the working copy by hand, since EnableBiasReferenceMenu() looks at
    // the coefficients there.
    t.ReliabilityModel = s.ReliabilityModel;
    t.ReliabilityA = s.ReliabilityA;
    t.ReliabilityB = s.ReliabilityB;
    window_->EnableBiasReferenceMenu();
    ASSERT_TRUE(action("mnu(3)")->isEnabled());
    QString shown;
    whenModalOpens<BiasCalcOption>([&](BiasCalcOption* d) {
        d->BiasOption[0]->setChecked(true);
        // Read between choosing and closing. The dialog shows the 0.85 as 85.00, and the box, the
        // working copy and the store must then agree with it.
        shown = d->InTolPanel->text();
        d->mnu_Click(1);
    });
    window_->mnu_Click(3);
    EXPECT_EQ(shown, "85.00");
    EXPECT_EQ(box("txt_PctInTol")->text(), "85.00");
    EXPECT_DOUBLE_EQ(t.PctInTolerance, 85);
    window_->mnu_OK_Click();
    ASSERT_EQ(results_.size(), 1u);
    // 85 % inside two limits leaves 7.5 % in each tail, hence z(0.925) = 1.4395 and u = 0.01 /
    // 1.4395 = 0.00695.
    EXPECT_DOUBLE_EQ(g.analysis.records.SUParameter.PctInTolerance, 85);
    EXPECT_EQ(g.analysis.records.SUParameter.ReliabilityPoint, "EOP");
    // ±10 mV at 85 %: u = 0.01 V / z(0.925).
    EXPECT_NEAR(g.session.BiasStdUncertainty[ParameterSide::Subject], 0.01 / 1.4395314709384563,
                1e-9);
}

TEST_F(WorksheetCommandsTest, AnOrdaneSetWithASingleLowerLimitShowsItInTheFirstBox) {
    open("SU");
    option("opt_SpecCombo(2)")->click();
    QApplication::processEvents();
    // The handler writes its result into the working copy and returns true for OK. The sidedness
    // comes only as the category text, so the worksheet has to set its flag and its button from
    // that.
    setOrdaneWorksheet([this](ParameterSide, QWidget*) {
        ParameterRecord& t = g.session.TemplateParameter;
        t.ToleranceCategory = "SingleSidedLower";
        // Held with its sign and shown without it: -0.02 appears as 0.020 V.
        t.LowerToleranceOffset = -0.02;
        t.LowerLimitFormat = "#,##0.000";
        g.session.LimitDisplayDigits = 3;
        return true;
    });
    window_->cmd_SpecCombo_Click();
    // The TearDown above does not take this handler off, and it captures this, so the test removes
    // it.
    setOrdaneWorksheet({});
    EXPECT_TRUE(g.session.TemplateParameter.SingleSidedLower);
    EXPECT_TRUE(option("opt_SingleSidedLower")->isChecked());
    // Shown as the offset, as "Show Limits" has it.
    EXPECT_EQ(box("txt_Offset(0)")->text(), "0.020 V");
    // Its Cancel changes nothing.
    const QString before = box("txt_Offset(0)")->text();
    setOrdaneWorksheet([](ParameterSide, QWidget*) { return false; });
    window_->cmd_SpecCombo_Click();
    setOrdaneWorksheet({});
    EXPECT_EQ(box("txt_Offset(0)")->text(), before);
}

}  // namespace

namespace {

// In the units editor: adds a unit to the open area and leaves with the units
// list standing on `select`.
void addUnitAndReturn(UnitsRevision* d, const QString& units, const QString& select) {
    typeInto(d->findChild<QLineEdit*>("UnitsBox"), units, false);
    typeInto(d->findChild<QLineEdit*>("MultipliersBox"), "0.000001", false);
    d->findChild<QAction*>("tb_addUnit")->trigger();
    auto* list = d->findChild<QListWidget*>("List1");
    // When the unit is not in the list, the selection stays as it was and the editor is left on
    // that.
    const auto found = list->findItems(select, Qt::MatchExactly);
    if (!found.isEmpty())
        list->setCurrentItem(found.first());
    d->mnu_Return_Click();
}

TEST_F(WorksheetCommandsTest, UpdateUnitsActsOnlyAfterTheDatabaseChanged) {
    open("SU");
    auto* nominal = control<QComboBox>("cbo_NominalUnits");
    {
        // The marker is not in the database, so it disappears when the list is read again and
        // stays when it is not. Signals are blocked so that adding it is not taken for a choice of
        // units.
        const QSignalBlocker block(nominal);
        nominal->addItem("marker");
    }
    // Left without a change (ErrorFlag set): nothing is read again.
    whenModalOpens<UnitsRevision>([](UnitsRevision* d) { d->mnu_Return_Click(); });
    window_->mnu_Edit_Click(6);
    EXPECT_GE(nominal->findText("marker"), 0);
    EXPECT_EQ(g.session.TemplateParameter.NominalUnits, "V");
    EXPECT_EQ(g.session.TemplateParameter.OffsetUnits, "mV");

    // A unit added while the same nominal units stay chosen: the lists are
    // read again and the tolerance units stay.
    whenModalOpens<UnitsRevision>([](UnitsRevision* d) { addUnitAndReturn(d, "uV", "V"); });
    window_->mnu_Edit_Click(6);
    // The marker is gone, so the list was read again. The units chosen before have to survive that
    // refill.
    EXPECT_EQ(nominal->findText("marker"), -1);
    EXPECT_GE(nominal->findText("uV"), 0);
    EXPECT_EQ(nominal->currentText(), "V");
    EXPECT_EQ(g.session.TemplateParameter.NominalUnits, "V");
    EXPECT_EQ(g.session.TemplateParameter.OffsetUnits, "mV");
    EXPECT_EQ(control<QComboBox>("cbo_ToleranceUnits")->currentText(), "mV");

    // Other nominal units chosen in the editor carry the tolerance units.
    whenModalOpens<UnitsRevision>([](UnitsRevision* d) { addUnitAndReturn(d, "nV", "mV"); });
    // The editor is left on mV instead of V, so both units become mV while the measurement area
    // stays.
    window_->mnu_Edit_Click(6);
    EXPECT_EQ(g.session.TemplateParameter.NominalUnits, "mV");
    EXPECT_EQ(g.session.TemplateParameter.OffsetUnits, "mV");
    EXPECT_EQ(nominal->currentText(), "mV");
    EXPECT_EQ(control<QComboBox>("cbo_ToleranceUnits")->currentText(), "mV");
    EXPECT_EQ(control<QComboBox>("cbo_MeasArea")->currentText(), "Electrical");
    EXPECT_FALSE(isOpen() && QApplication::activeModalWidget());
}

TEST_F(WorksheetCommandsTest, AnotherParameterOfTheSameItemBringsItsOwnUnits) {
    open("SU");
    // Registers a browser that takes one parameter of item 5. The arguments are captured by value,
    // because the handler runs later, when take() has already returned.
    auto take = [this](int parameter, const char* nominal, const char* offset) {
        ToleranceOffsetWorksheet::setItemBrowser([=, this](QWidget* w) {
            g.session.TransferItem.ItemIndex = 5;
            g.session.TransferParameter.ParameterIndex = parameter;
            g.session.TransferParameter.MeasurementArea = "Electrical";
            g.session.TransferParameter.NominalUnits = nominal;
            g.session.TransferParameter.OffsetUnits = offset;
            g.session.TransferItem.Manufacturer = g.session.TemplateItem.Manufacturer = "Maker";
            g.session.ErrorFlag = false;
            static_cast<ToleranceOffsetWorksheet*>(w)->cmd_Form_Click();
        });
    };
    take(7, "V", "mV");
    window_->mnu_Click(1);
    EXPECT_EQ(control<QComboBox>("cbo_NominalUnits")->currentText(), "V");
    EXPECT_EQ(control<QComboBox>("cbo_ToleranceUnits")->currentText(), "mV");
    // The same item's other parameter: its own units, the item kept.
    auto* area = control<QComboBox>("cbo_MeasArea");
    int areaCleared = 0;
    // Index -1 is an empty selection. Counting it catches a measurement area that is cleared for a
    // moment and filled again, which its final text would not show.
    QObject::connect(area, &QComboBox::currentIndexChanged, area,
                     [&areaCleared](int i) { areaCleared += i == -1; });
    // The item is still 5; the other parameter index, 8 instead of 7, is what makes the worksheet
    // take the new units.
    take(8, "mA", "mA");
    window_->mnu_Click(1);
    EXPECT_EQ(areaCleared, 0);
    EXPECT_EQ(g.session.TemplateParameter.NominalUnits, "mA");
    EXPECT_EQ(g.session.TemplateParameter.OffsetUnits, "mA");
    EXPECT_EQ(control<QComboBox>("cbo_NominalUnits")->currentText(), "mA");
    EXPECT_EQ(control<QTableWidget>("ss_Item")->item(0, 1)->text(), "Maker");
    EXPECT_EQ(g.session.SelectedItemIndex[0], 5);
    // The same parameter again keeps the units the worksheet has.
    take(8, "V", "V");
    // The parameter index is 8 again, so the V offered this time is passed over and mA stays.
    window_->mnu_Click(1);
    EXPECT_EQ(g.session.TemplateParameter.NominalUnits, "mA");
}

}  // namespace
