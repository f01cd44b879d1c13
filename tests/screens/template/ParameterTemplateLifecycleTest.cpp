/*
 * Drives the parameter template window from outside and checks what it shows against the session
 * and the stored analysis records. Most cases first fill the records or the session, then open the
 * window as screen 4 (subject) or 5 (measuring), because loading is what moves those values into
 * the boxes. They then press buttons, type or send commands, and read back widget texts, toolbar
 * keys and session fields. The analysis, session and settings come from the fixture and are shared
 * with the window, so a test can change them behind it; loops call resetGroups() before they open
 * the window again.
 */
#include <gtest/gtest.h>

#include <QFile>

#include <QDir>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QToolBar>
#include <algorithm>

#include "data/ui/InstrumentDataBase.h"
#include "document/AnalysisDocument.h"
#include "document/AnalysisReader.h"
#include "screens/template/ParameterTemplateFixture.h"
#include "screens/template/TemplateToolbar.h"
#include "support/Fixtures.h"
#include "support/ModalWindowDriver.h"
#include "support/WidgetDriving.h"

namespace {

// Separators are kept as "-" so that a position in the list equals the action's index on the bar.
// That is why the tests can look at index 10 or 28 and expect the same total of 31 as the button
// table.
QStringList toolbarKeys(QToolBar* tb) {
    QStringList keys;
    for (QAction* a : tb->actions())
        keys << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return keys;
}

TEST(TemplateToolbar, ButtonsAndTheirCommands) {
    // The flag chooses the kind: true gives the subject's buttons, false the measuring ones. The
    // two sets differ at index 10 in key and image, and at index 28 in the image, while the
    // subject's key there is plain "plot".
    const QList<TemplateToolbarButton> su = TemplateToolbarButtons(true);
    const QList<TemplateToolbarButton> mte = TemplateToolbarButtons(false);
    ASSERT_EQ(su.size(), 31);
    EXPECT_EQ(su[10].key, "getSU");
    EXPECT_EQ(su[28].key, "plot");
    EXPECT_EQ(su[28].image, "plotSU");
    EXPECT_EQ(mte[10].key, "getMTE");
    EXPECT_EQ(mte[10].image, "getMTE");
    EXPECT_EQ(mte[28].image, "plotMTE");
    EXPECT_TRUE(su[1].key.isEmpty());  // a separator

    using M = TemplateMenu;
    // Each row pairs a button key with the menu and item index it must run. Two keys may share a
    // command, as "getMTE" and "ID_SELECT_PARAM" both give File 6. Keys are case-sensitive: "plot"
    // is top-level item 6, but "Plot" is unknown and gives None.
    const struct {
        const char* key;
        TemplateMenuCommand expected;
    } cases[] = {
        {"exit", {M::Exit, 0}},          {"saveAs", {M::File, 4}},
        {"preview", {M::File, 17}},      {"configuration", {M::ReportOptions, 0}},
        {"getMTE", {M::File, 6}},        {"ID_SELECT_PARAM", {M::File, 6}},
        {"browse", {M::File, 10}},       {"calculator", {M::Run, 2}},
        {"notes", {M::TopLevel, 11}},    {"units", {M::Edit, 6}},
        {"undo", {M::EditUndo, 0}},      {"deleteRed", {M::Edit, 4}},
        {"ID_SCREEN", {M::TopLevel, 9}}, {"plot", {M::TopLevel, 6}},
        {"help", {M::HelpPopup, 13}},    {"Plot", {M::None, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TemplateToolbarCommand(QString::fromLatin1(c.key)), c.expected) << c.key;
}

// The toolbar's Save As saves what the File menu's Save As saves: the
// template as typed, not the store as it was before.
TEST_F(ParameterTemplateTest, TheToolbarsSaveStoresWhatTheFileMenuStores) {
    settings.HomeFolder = scratch("home");
    QDir().mkpath(settings.HomeFolder + "/Temp");
    ResetAnalysis(analysis, session, settings);
    analysis.records.SUParameter = twoSidedSpec();
    ParameterTemplate& w = open(4);
    typeInto(control<QLineEdit>("ManufacturerBox"), "Fluke");
    typeInto(control<QLineEdit>("ParameterNameBox"), "DC Volts");
    const QString path = scratch("toolbar.vlm");
    // Queues the answer for the file dialog before the click, since the save asks for its path
    // while the click is still running.
    ui_->fileAnswers = {path};
    w.tb_Template_ButtonClick("saveAs");
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(session.ParameterItem[ParameterSide::Subject].Manufacturer, "Fluke");
    // The groups are reset before the read so that the last two checks rest on what the file holds
    // and not on values left over from typing.
    resetGroups();
    ReadAnalysisFile(analysis, session, settings, path);
    EXPECT_EQ(session.ParameterItem[ParameterSide::Subject].Manufacturer, "Fluke");
    EXPECT_EQ(analysis.records.SUParameter.ParameterName, "DC Volts");
}

TEST_F(ParameterTemplateTest, ToolbarFollowsTheTemplateAndIsRebuiltOnRequest) {
    analysis.records.SUParameter = twoSidedSpec();
    ParameterTemplate& w = open(4);
    QToolBar* tb = control<QToolBar>("tb_Template");
    QStringList keys = toolbarKeys(tb);
    ASSERT_EQ(keys.size(), 31);
    EXPECT_EQ(keys[10], "getSU");

    // Any other command word only names the kind and refreshes the steps.
    session.CurrentScreen = Screen::MTEParameterTemplate;
    w.FormCommand.clear();
    // The button is a command channel: the word is put in FormCommand first and the click then
    // acts on it. Here the word is empty, so the side is taken from CurrentScreen.
    w.cmd_FormControl->click();
    EXPECT_EQ(w.ShownSide, ParameterSide::Measuring);
    // The shown side has already changed, yet the bar still carries the subject's key at index 10.
    // Only the "Make Toolbar" word below replaces the buttons.
    EXPECT_EQ(toolbarKeys(tb)[10], "getSU");
    w.FormCommand = "Make Toolbar";
    w.cmd_FormControl->click();
    keys = toolbarKeys(tb);
    ASSERT_EQ(keys.size(), 31);  // rebuilt, not added to
    EXPECT_EQ(keys[10], "getMTE");
    EXPECT_EQ(tb->actions()[28]->property("image").toString(), "plotMTE");

    // The browse key shows the database browser; the hidden Screen key does nothing.
    {
        // The driver has to exist before the click, because a modal window holds up the code that
        // opened it. The lambda dismisses the browser from inside, and seen counts how many were
        // met.
        ModalWindowDriver<InstrumentDataBase> browser(
            [](InstrumentDataBase* b) { b->mnu_Click(0); });
        ui_->answers = {MsgAnswer::Cancel};  // no database is set up
        w.tb_Template_ButtonClick("browse");
        EXPECT_EQ(browser.seen, 1);
    }
    ASSERT_EQ(ui_->messageTexts().size(), 1u);
    // The count of messages was 1 after the browse key, so a count still at 1 shows that this key
    // raised none.
    w.tb_Template_ButtonClick("ID_SCREEN");
    EXPECT_EQ(ui_->messageTexts().size(), 1u);
}

TEST_F(ParameterTemplateTest, SwitchingToTheOtherTemplateKeepsTheWindow) {
    analysis.records.SUParameter = twoSidedSpec();
    // The measuring record differs from the subject's in name, mode and numbers, so a box still
    // filled from the wrong side after the switch would be noticed.
    ParameterRecord m = twoSidedSpec();
    m.ParameterName = "Reference";
    m.BiasDataMode = true;
    m.BiasUncertainty = 0.002;
    m.BiasUncertaintyFormat = "#,##0.0000";
    m.CoverageFactor = 2;
    m.CoverageFactorFormat = "#,##0";
    analysis.records.MTEParameter = m;
    session.ParameterItem[ParameterSide::Measuring].Manufacturer = "Acme";
    ParameterTemplate& w = open(4);
    // The window object stays the same; only its content is loaded anew from the measuring store.
    // The screen that was current becomes the previous one.
    w.SwitchToTemplate(Screen::MTEParameterTemplate);
    EXPECT_EQ(session.PreviousScreen, Screen::SUParameterTemplate);
    EXPECT_EQ(session.CurrentScreen, Screen::MTEParameterTemplate);
    EXPECT_EQ(w.ShownSide, ParameterSide::Measuring);
    EXPECT_EQ(text("pnl_Tolerances_Hdr"), "  Measuring Parameter Bias Uncertainty Data");
    EXPECT_EQ(text("ParameterNameBox"), "Reference");
    EXPECT_EQ(text("ManufacturerBox"), "Acme");
    // Worked through: u = 0.002 and k = 2 give U = 0.004, shown with four decimals as in
    // BiasUncertaintyFormat, hence "0.0040".
    EXPECT_EQ(text("ExpandedUncertaintyBox"), "0.0040");  // U = k u
    EXPECT_EQ(toolbarKeys(control<QToolBar>("tb_Template"))[10], "getMTE");
    EXPECT_TRUE(control<QWidget>("stdLabelPanel")->isVisibleTo(&w));
}

TEST_F(ParameterTemplateTest, LoadChecksTheStartupScreenAndMarksTheBiasOutdated) {
    settings.StartupScreenIndex = 4;
    // Cleared first, so that finding it true afterwards can only come from the load.
    session.BiasOutdated[ParameterSide::Subject] = false;
    ParameterTemplate& w = open(5);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(w.mnu_StartupScreen[i]->isChecked(), i == 4) << i;
    EXPECT_TRUE(session.BiasOutdated[ParameterSide::Subject]);
    EXPECT_EQ(w.mnu_Edit4->text(), "&Delete\tDel");
    // isVisibleTo asks whether the widget would show if the window did, so the check also holds
    // for a window that is not on screen.
    EXPECT_FALSE(control<QWidget>("cmd_FormControl")->isVisibleTo(&w));
    EXPECT_FALSE(control<QWidget>("txt_GotFocus")->isVisibleTo(&w));
}

TEST_F(ParameterTemplateTest, EquationSetIsTakenThroughTheWorkingSetAtLoad) {
    ParameterRecord p = twoSidedSpec();
    // Option 2 takes the limits from equations, so the box for the fixed part is hidden at the end
    // of this test.
    p.SpecOption = 2;
    p.UpperToleranceOffset = 0.05;
    p.LowerToleranceOffset = -0.05;
    p.DisplayUnitOption = 0;
    analysis.records.SUParameter = p;
    analysis.records.SULimitDisplayDigits = 3;
    // The equations and digits are stored per side in the records, but the window works on the
    // session's copy. They must be in the records before open(), which makes that copy.
    analysis.records.SUOrdaneLimitEquations[1] = "0.05";
    analysis.records.SUOrdaneVariableCount = 0;
    open(4);
    EXPECT_EQ(session.LimitDisplayDigits, 3);
    EXPECT_EQ(session.OrdaneLimitEquations[1], "0.05");
    // Three display digits turn 0.05 into "0.050". The lower offset is stored as -0.05 and its box
    // shows it without the sign.
    EXPECT_EQ(text("UpperOffsetBox"), "0.050");
    EXPECT_EQ(text("LowerOffsetBox"), "0.050");
    EXPECT_FALSE(control<QWidget>("UpperFixedBox")->isVisibleTo(window_.get()));
}

TEST_F(ParameterTemplateTest, AnotherItemIdentityClearsTheParameter) {
    session.ParameterItem[ParameterSide::Subject].Manufacturer = "Fluke";
    session.ParameterItem[ParameterSide::Subject].ModelNumber = "8508A";
    analysis.records.SUParameter = twoSidedSpec();
    analysis.records.MeasurementArea = "DC Voltage";
    ParameterTemplate& w = open(4);
    // An entry is added and selected so that there is a selection to lose: the index must stay 0
    // for the same item and fall to -1 for another.
    named<QComboBox>(w, "MeasurementAreaBox")->addItem("DC Voltage");
    named<QComboBox>(w, "MeasurementAreaBox")->setCurrentIndex(0);

    // A new description only: the parameter and the units stay.
    session.TransferItem = session.TemplateItem;
    session.TransferItem.Description = "Another description";
    // A name is given to the transferred parameter so that both outcomes can be told apart: kept
    // below, emptied after the serial number changes.
    session.TransferParameter.ParameterName = "DC Voltage";
    w.RefreshUnitIdentification();
    EXPECT_EQ(session.TransferParameter.ParameterName, "DC Voltage");
    EXPECT_EQ(named<QComboBox>(w, "MeasurementAreaBox")->currentIndex(), 0);
    EXPECT_GT(named<QComboBox>(w, "NominalUnitsBox")->count(), 0);

    // The serial number alone is enough to make it another item. The parameter name is then
    // emptied, the measurement area deselected and both unit lists cleared.
    session.TransferItem.SerialNumber = "42";
    w.RefreshUnitIdentification();
    EXPECT_TRUE(session.TransferParameter.ParameterName.isEmpty());
    EXPECT_EQ(named<QComboBox>(w, "MeasurementAreaBox")->currentIndex(), -1);
    EXPECT_EQ(named<QComboBox>(w, "NominalUnitsBox")->count(), 0);
    EXPECT_EQ(named<QComboBox>(w, "OffsetUnitsBox")->count(), 0);
}

TEST_F(ParameterTemplateTest, RecentAnalysisFillsTheTemplateWithItsOwnParameter) {
    analysis.records.SUParameter = twoSidedSpec();
    analysis.records.SUParameter.ParameterName = "Before";
    ParameterTemplate& w = open(4);
    EXPECT_EQ(text("ParameterNameBox"), "Before");

    // A file that cannot be read leaves the template as it was.
    settings.RecentFiles[1] = scratch("missing.vlm");
    w.OpenRecentAnalysis(1);
    // The failure is reported through ErrorFlag. Nothing resets the flag before the second
    // attempt, so the successful read must clear it itself.
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(text("ParameterNameBox"), "Before");

    // The read goes through both parameters; the subject template shows the subject's.
    settings.RecentFiles[2] = fixturePath("/analysis_rich.vlm");
    session.AnalysisChanged = false;
    w.OpenRecentAnalysis(2);
    ASSERT_FALSE(session.ErrorFlag);
    EXPECT_EQ(analysis.records.SUParameter.ParameterName, "DC Voltage");
    EXPECT_EQ(analysis.records.MTEParameter.ParameterName, "Ref");
    EXPECT_EQ(session.TemplateParameter.ParameterName, "DC Voltage");
    EXPECT_EQ(text("ParameterNameBox"), "DC Voltage");
    EXPECT_EQ(w.ShownSide, ParameterSide::Subject);
    // Filling the template from a file is not an edit, so the analysis must not come out of the
    // load marked as changed.
    EXPECT_FALSE(session.AnalysisChanged);
    EXPECT_EQ(session.AnalysisFileName, "analysis_rich.vlm");
    // The analysis left is now on the recent-files list, shown in the File menu.
    EXPECT_TRUE(w.mnu_File_List[1]->isVisible());
    EXPECT_FALSE(w.mnu_File_List[3]->isVisible());
}

TEST_F(ParameterTemplateTest, StepClicksAndFlatPanelsAfterActivation) {
    analysis.records.SUParameter = twoSidedSpec();
    ParameterTemplate& w = open(4);
    shoot("ParameterTemplate_SU_activated.png");
    EXPECT_EQ(control<QFrame>("UpperFixedPanel")->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(control<QFrame>("pnl_Label(0)")->frameShape(), QFrame::NoFrame);

    // A release alone, without a press before it, is enough for the step label to take it as a
    // click.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // Step 5 opens its help topic; there are no help pages here.
    QApplication::sendEvent(w.pnl_StepLabel[5], &release);
    // Stops here if no message came, because back() on an empty list is undefined.
    ASSERT_FALSE(ui_->messageTexts().empty());
    EXPECT_TRUE(ui_->messageTexts().back().contains("context number 369"));
    // The click ends with every step's hover colour removed.
    const QColor procedure = w.pnl_Procedure->palette().color(QPalette::Window);
    for (int i = 0; i < kProcedureStepCount; ++i)
        EXPECT_EQ(w.pnl_Step[i]->palette().color(QPalette::Window), procedure) << i;
}

TEST_F(ParameterTemplateTest, WindowFitsAWideScreenWithoutScrollingSideways) {
    for (int screen : {4, 5}) {
        for (bool bias : {false, true}) {
            // Four passes run in one test, two screens by two modes, so each starts from reset
            // groups. The record is filled before open(), since loading reads it.
            resetGroups();
            ParameterRecord p = twoSidedSpec();
            p.BiasDataMode = bias;
            (screen == 4 ? analysis.records.SUParameter : analysis.records.MTEParameter) = p;
            ParameterTemplate& w = open(screen);
            // The main window's 1280 x 800 less its tab strip.
            w.resize(1280, 770);
            w.show();
            // Lets the pending show and resize events run, so that the widths measured below are
            // those of the finished layout.
            QApplication::processEvents();
            auto* scroll = control<QScrollArea>("FrameScroll");
            QWidget* frames = control<QWidget>("Frames");
            // If the content's smallest width fits the viewport, no sideways scrolling is needed.
            EXPECT_LE(frames->minimumSizeHint().width(), scroll->viewport()->width())
                << screen << bias;
            // The right-most boxes end inside the visible area.
            for (const char* name : {"SerialNumberBox", "NominalValueBox", "pnl_Options"}) {
                QWidget* box = control<QWidget>(name);
                // Maps the box's top right corner into viewport coordinates. A box that starts at
                // x = 900 and is 200 wide gives 1100, which must not exceed the viewport's width.
                const QPoint right = box->mapTo(scroll->viewport(), QPoint(box->width(), 0));
                EXPECT_LE(right.x(), scroll->viewport()->width()) << name << screen << bias;
            }
            shoot(QStringLiteral("ParameterTemplate_fit_%1_%2.png")
                      .arg(screen == 4 ? "SU" : "MTE")
                      .arg(bias ? "bias" : "limits")
                      .toLatin1()
                      .constData());
        }
    }
}

TEST_F(ParameterTemplateTest, AHugeToleranceKeepsTheBoxesWidthsInTheExponentForm) {
    analysis.records.SUParameter = twoSidedSpec();
    // Here the window sits in host_, so the host is what gets resized, shown and measured.
    ParameterTemplate& w = show(4);
    // The main window's 1280 x 800 less its tab strip.
    host_->resize(1280, 770);
    host_->show();
    QApplication::processEvents();
    typeInto(named<QLineEdit>(w, "UpperFixedBox"), QStringLiteral("1e300"));
    QApplication::processEvents();
    // 1e300 V plus 10 ppm of 10 V, with the 7 decimals of the limit format.
    EXPECT_EQ(named<QLabel>(w, "UpperOffsetBox")->text(), "1.0000000E+300");
    // The lower limit is untouched by the typing: 5 mV plus 10 ppm of 10 V is 0.005 + 0.0001 =
    // 0.0051 V, with seven decimals.
    EXPECT_EQ(named<QLabel>(w, "LowerOffsetBox")->text(), "0.0051000");
    auto* scroll = named<QScrollArea>(w, "FrameScroll");
    ASSERT_NE(scroll, nullptr);
    EXPECT_LE(scroll->widget()->sizeHint().width(), scroll->viewport()->width());
    EXPECT_LE(host_->sizeHint().width(), 1280);
    // Written out in full, 1e300 would need 301 digits before its decimals and push the layout
    // wide. The exponent form takes 14 characters.
    EXPECT_LE(named<QLabel>(w, "UpperOffsetBox")->width(), 300);
    saveScreenshot(host_->grab().toImage(), QStringLiteral("ParameterTemplate_huge_tolerance.png"));

    // Opened on it, the fixed part shows in its own format's exponent form.
    analysis.records.SUParameter = twoSidedSpec();
    // The store holds mV and the box shows V, so 1e303 / 1000 gives the 1e300 expected below.
    analysis.records.SUParameter.UpperFixedOffset = 1e303;  // mV
    // Drops the first host before the second is shown. From here on the test uses the new
    // reference and no longer w.
    host_.reset();
    ParameterTemplate& again = show(4);
    EXPECT_EQ(named<QLineEdit>(again, "UpperFixedBox")->text(), "1.0E+300");
}

TEST_F(ParameterTemplateTest, ProcedureStepCaptionsShowWholeOnLargeScreens) {
    struct Case {
        int width, height;
    };
    for (const Case& c : {Case{1280, 800}, Case{1920, 1080}}) {
        for (int screen : {4, 5}) {
            SCOPED_TRACE(testing::Message() << c.width << " screen " << screen);
            resetGroups();
            // The scales are relative to 1024 x 768: 1280 x 800 gives 1.25 and about 1.04, 1920 x
            // 1080 gives 1.875 and about 1.41. They are set after the reset and before open(), so
            // the window is built with them.
            session.ScreenScaleX = c.width / 1024.0;
            session.ScreenScaleY = c.height / 768.0;
            ParameterTemplate& w = open(screen);
            w.resize(c.width, c.height - 60);
            w.show();
            QApplication::processEvents();
            for (QLabel* label : w.pnl_StepLabel) {
                SCOPED_TRACE(label->text().toStdString());
                // Every line of the caption has the room its text needs.
                const QFontMetrics fm(label->font());
                int widest = 0;
                // Splits on runs of line breaks, so "\r\n" counts as one break. The widest single
                // line decides the room needed, not the length of the whole caption.
                for (const QString& line : label->text().split(QRegularExpression("[\r\n]+")))
                    widest = std::max(widest, fm.horizontalAdvance(line));
                EXPECT_GE(label->contentsRect().width(), widest);
                // Wide enough is not sufficient: the label's whole rectangle, moved into the
                // panel's coordinates, must also lie inside the panel, or the panel would clip it.
                EXPECT_TRUE(w.pnl_Procedure->rect().contains(
                    QRect(label->mapTo(w.pnl_Procedure, QPoint(0, 0)), label->size())));
            }
            shoot(QStringLiteral("ParameterTemplate_procedure_%1_%2.png")
                      .arg(screen)
                      .arg(c.width)
                      .toLatin1()
                      .constData());
        }
    }
}

}  // namespace
