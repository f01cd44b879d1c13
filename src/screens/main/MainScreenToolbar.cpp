// The main screen's toolbar: one click to the most used menu commands. A
// button runs the very handler of its menu item.
#include <QAction>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "screens/main/MainScreen.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"

namespace {

// Keeps the toolbar as one table and both builds the buttons and runs them from it. BuildToolbar
// turns the entries into actions, and a triggered action comes back through tb_Main_ButtonClick,
// which finds its key in the same table and calls that entry's function. The key is image name,
// object name and command identifier at once, so it has to be unique and must match an image in
// ImageList. menuAndToolbar has to create tb_Main before BuildToolbar can fill it.
struct ToolbarEntry {
    const char* key;  // nullptr for a separator
    const char* toolTip;
    // A plain function pointer, which lambdas without captures convert to; the screen is passed in
    // at the call, so the table is tied to no window.
    void (*run)(Velmoran&);
};

// Refuses the General model with a plain message, where mnu_SPC_Action_Click would offer to change
// the configuration. "None" passes this test and still gets that offer. The typed cell is
// committed in the handler, so a refusal here leaves it uncommitted.
void runSmpc(Velmoran& v) {
    if (v.groups().analysis.mainTable.MeasurementConfiguration == QLatin1String("General")) {
        MsgBox(QStringLiteral("SMPC analysis is not available for the General Model.\r\n"
                              "(Click the 'Meas Configuration' button.)"),
               MsgButtons::OK, MsgIcon::None, QStringLiteral("SMPC Analysis"));
        return;
    }
    v.mnu_SPC_Action_Click(1);
}

// The topic that the Help menu's "Main Screen Functions" opens; the toolbar
// neither commits a typed value nor clears the help index first.
void runHelp(Velmoran&) {
    ShowHelpTopic(93, QStringLiteral("Main Screen Functions"));
}

// The null key marks it for both loops over the table; run is null too and must not be called.
constexpr ToolbarEntry kSeparator{nullptr, nullptr, nullptr};

// The buttons from the left, in order.
const ToolbarEntry kToolbar[] = {
    {"exit", "Exit Velmoran", [](Velmoran& v) { v.mnu_Exit_Click(); }},
    kSeparator,
    {"new", "New Analysis", [](Velmoran& v) { v.mnu_File_Action_Click(1); }},
    {"open", "Open Analysis File", [](Velmoran& v) { v.mnu_File_Action_Click(2); }},
    {"save", "Save Analysis", [](Velmoran& v) { v.mnu_File_Action_Click(3); }},
    {"saveAs", "Save Analysis As...", [](Velmoran& v) { v.mnu_File_Action_Click(4); }},
    {"print", "Print Report", [](Velmoran& v) { v.mnu_Print_Click(1); }},
    {"preview", "Print Preview", [](Velmoran& v) { v.mnu_Print_Click(2); }},
    {"configuration", "Select Report Options", [](Velmoran& v) { v.mnu_ReportOptions_Click(0); }},
    {"getSU", "Get Parameter from Database", [](Velmoran& v) { v.mnu_Select_SU_Click(); }},
    {"import", "Import Brevant Analysis", [](Velmoran& v) { v.mnu_BRLink_Click(1); }},
    kSeparator,
    {"cutBlue", "Cut", [](Velmoran& v) { v.mnu_Edit_Action_Click(1); }},
    {"copyBlue", "Copy", [](Velmoran& v) { v.mnu_Edit_Action_Click(2); }},
    {"pasteBlue", "Paste", [](Velmoran& v) { v.mnu_Edit_Action_Click(3); }},
    {"deleteRed", "Delete", [](Velmoran& v) { v.mnu_Edit_Action_Click(4); }},
    {"units", "Update Units", [](Velmoran& v) { v.mnu_Edit_Action_Click(6); }},
    kSeparator,
    {"precision", "Set Displayed Precision", [](Velmoran& v) { v.mnu_Precision_Click(); }},
    {"bold", "Bold Fonts", [](Velmoran& v) { v.mnu_BoldFonts_Click(); }},
    {"blankZeros", "Hide Zero Uncertainties", [](Velmoran& v) { v.mnu_BlankZeros_Click(); }},
    kSeparator,
    {"correlations", "Establish Correlations", [](Velmoran& v) { v.mnu_Correlations_Click(); }},
    {"smpc", "View SMPC Analysis", runSmpc},
    {"tresvik", "Start Tresvik", [](Velmoran& v) { v.mnu_SPC_Action_Click(2); }},
    {"scratchPad", "Open Scratchpad", [](Velmoran& v) { v.mnu_Scratchpad_Click(); }},
    kSeparator,
    {"plotSU", "View Subject Parameter Plot", [](Velmoran& v) { v.mnu_SUPlot_Click(); }},
    {"plotMTE", "View Measuring Parameter Plot", [](Velmoran& v) { v.mnu_MTEPlot_Click(); }},
    {"plotError", "View Process Uncertainty Plot", [](Velmoran& v) { v.mnu_ProcessPlot_Click(); }},
    {"pareto", "View Pareto Diagram", [](Velmoran& v) { v.mnu_ParetoChart_Click(); }},
    kSeparator,
    {"run", "Run External Application", [](Velmoran& v) { v.mnu_RunAction_Click(0); }},
    {"spreadsheet", "Run Spreadsheet", [](Velmoran& v) { v.mnu_RunAction_Click(1); }},
    {"calculator", "Run Calculator", [](Velmoran& v) { v.mnu_RunAction_Click(2); }},
    kSeparator,
    {"help", "Show Help Menu", runHelp},
};

}  // namespace

// MenuBar must exist before this runs, as the layout places it above the toolbar and makes strip
// its parent.
QWidget* Velmoran::menuAndToolbar() {
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("MenuAndToolbar"));
    auto* v = new QVBoxLayout(strip);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(MenuBar);
    tb_Main = new QToolBar(strip);
    tb_Main->setObjectName(QStringLiteral("tb_Main"));
    tb_Main->setIconSize(QSize(18, 18));
    tb_Main->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The bar itself takes no keyboard focus, so a click on its empty area does not draw the focus
    // away from the cell or box being edited.
    tb_Main->setFocusPolicy(Qt::NoFocus);
    v->addWidget(tb_Main);
    // The buttons are made even if the bar is then hidden: a vertical scale of 0.85 shows it, 0.84
    // does not.
    BuildToolbar();
    // Small screens keep their height for the table.
    tb_Main->setVisible(session_.ScreenScaleY >= 0.85);
    return strip;
}

void Velmoran::BuildToolbar() {
    SharedResources& r = SharedResources::instance();
    // The images are loaded first because the loop below takes each icon from ImageList.
    LoadToolbarImages();
    // Emptied first, so that building again does not show the buttons twice.
    tb_Main->clear();
    for (const ToolbarEntry& e : kToolbar) {
        // Tested before the conversions below, since a separator has neither key nor tip.
        if (!e.key) {
            tb_Main->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(e.key);
        const QString tip = QString::fromLatin1(e.toolTip);
        QAction* a = tb_Main->addAction(QIcon(r.ImageList.value(key)), tip);
        a->setObjectName(key);
        a->setToolTip(tip);
        a->setStatusTip(tip);
        // The key is captured by value because the local is gone by the time of a click. Naming
        // this as the context drops the connection when the screen is destroyed.
        connect(a, &QAction::triggered, this, [this, key] { tb_Main_ButtonClick(key); });
    }
}

// The first entry with the key wins, and an unknown key does nothing. Separators are passed over
// before their null key could be compared.
void Velmoran::tb_Main_ButtonClick(const QString& key) {
    for (const ToolbarEntry& e : kToolbar) {
        if (e.key && key == QLatin1String(e.key)) {
            e.run(*this);
            // Leaves at once after the command; nothing of the screen is touched once it has run.
            return;
        }
    }
}
