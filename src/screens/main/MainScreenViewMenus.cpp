// The main screen's View, Startup Screen, Run, Notes, Go To and Help menus.
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <exception>

#include "core/DistributionScales.h"
#include "core/ParameterBias.h"
#include "document/MainTableComputations.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ErrorPlot.h"
#include "reports/ParameterPlot.h"
#include "reports/ParetoPlot.h"
#include "screens/AboutBox.h"
#include "screens/AnalysisChanges.h"
#include "screens/ScreenFunctions.h"
#include "screens/ScreenSwitcher.h"
#include "screens/main/MainScreen.h"
#include "tools/NotesEditor.h"
#include "tools/NotesReturn.h"
#include "tools/OptionsDialog.h"
#include "ui/ComputationFlags.h"
#include "ui/ExitProgram.h"
#include "ui/HelpTopics.h"
#include "ui/MainScreenPage.h"
#include "ui/RunCommands.h"
#include "ui/ScreenCommands.h"

namespace {

// Carries out the menu commands that lead away from the main table: plots, the startup choice,
// external programs, notes, other tabs and help. The parameter, process and Pareto plots commit a
// typed cell and set session flags before their window opens, since the session is what they hand
// over. Both parameter plots run through showParameterPlot and differ only in the side. Go To and
// Help translate the menu index through small tables, and an index with no meaning is ignored.
const QString kAppTitle = QStringLiteral("Velmoran");

// The Help menu's topics by their context numbers.
struct HelpTopic {
    // The index that mnu_Help_Action_Click receives; items not listed here go on to the shared
    // help items and then to its switch.
    int item;
    int context;
    const char* name;
};
constexpr HelpTopic kHelpTopics[] = {{2, 93, "Main Screen Functions"},
                                     {5, 5, "Examples"},
                                     {7, 110, "Basic Analysis Procedure"},
                                     {8, 149, "Process Uncertainty Analysis Procedure"},
                                     {9, 202, "Tolerancing Analysis Procedure"}};

// The tab of the main window's strip for each Go To item; -1 for separators.
constexpr int kGoToTab[] = {0, 1, -1, 3, 4, -1, 5, 6};

// The two parameter distribution commands: the plot opens beside the screen.
void showParameterPlot(const StateGroups& groups, ErrorSourceTable& table, QWidget* screen,
                       bool subject) {
    // References to the shared state, so what is set here is what the plot window is given.
    Analysis& analysis_ = groups.analysis;
    Session& session_ = groups.session;
    Settings& settings_ = groups.settings;
    ui().processEvents();
    table.commitTypedCell();
    session_.ErrorFlag = false;
    session_.PlotDataChanged = false;
    ui().setHourglass(true);
    // Refers to the stored record itself, so the change of distribution below is a change to the
    // analysis.
    ParameterRecord& x = subject ? analysis_.records.SUParameter : analysis_.records.MTEParameter;
    runTrappedStep(session_, [&] {
        session_.ActiveParameterIndex = subject ? 0 : 1;
        if (subject)
            LoadSUParameter(analysis_, session_);
        else
            LoadMTEParameter(analysis_, session_);
        PutTemplateParameter(analysis_, session_);
    });
    session_.PlotViewFlags[1] = false;
    session_.CurrentParameterKind = subject ? QStringLiteral("SU") : QStringLiteral("MTE");
    // The subject's bias is marked outdated only when it has no distribution, the measuring
    // parameter's in every case.
    if (subject) {
        if (x.Distribution.isEmpty())
            session_.SUBiasOutdated = true;
    } else {
        session_.MTEBiasOutdated = true;
    }
    session_.ToleranceDataChanged = true;
    session_.CurrentScreen = Screen::MainScreen;
    session_.TemplateUpdateInProgress = false;
    session_.ParameterSpecChanged = false;
    session_.ProcessPlotMode = false;
    session_.ParameterPlotOpen = true;
    // A distribution given for the limits replaces the parameter's own: "Uniform" with a limit
    // distribution of "Normal" becomes "Normal", while an empty one changes nothing. This has to
    // come before the copy into the template and the bias computation.
    if (!x.LimitDistribution.isEmpty())
        x.Distribution = x.LimitDistribution;
    session_.TemplateParameter.Distribution = x.Distribution;
    session_.TemplateParameter.LimitDistribution = x.LimitDistribution;
    // The helper's true result means failure here and goes straight into ErrorFlag, which decides
    // whether a window opens.
    runTrappedStep(session_, [&] {
        session_.ErrorFlag = flaggedParameterBias(
            analysis_, session_, subject ? ParameterSide::Subject : ParameterSide::Measuring);
    });
    // Takes back what was set for the plot: the error flag, the hourglass and the open mark from
    // above.
    if (session_.ErrorFlag) {
        session_.ErrorFlag = false;
        ui().setHourglass(false);
        // No window opens.
        session_.ParameterPlotOpen = false;
        tellMissingToleranceInformation();
        return;
    }
    session_.PlotViewFlags[0] = false;
    if (subject)
        session_.PlotViewFlags[1] = false;
    ui().setHourglass(false);
    // Beside the main screen: the call returns while the plot stays open.
    ShowParameterPlot(analysis_, session_, settings_,
                      subject ? ParameterSide::Subject : ParameterSide::Measuring, screen, false);
    ui().processEvents();
}

}  // namespace

// ---- View ----

void Velmoran::mnu_SUPlot_Click() {
    showParameterPlot(groups(), *table_, this, true);
}

void Velmoran::mnu_MTEPlot_Click() {
    showParameterPlot(groups(), *table_, this, false);
}

// Sets the two mode flags the opposite way to showParameterPlot: process mode on, parameter plot
// not open. The measuring bias is brought up to date first and the plot statistics follow.
void Velmoran::mnu_ProcessPlot_Click() {
    table_->commitTypedCell();
    session_.ErrorFlag = false;
    session_.CurrentScreen = Screen::MainScreen;
    session_.CurrentParameterKind = QStringLiteral("MTE");
    session_.ParameterPlotOpen = false;
    session_.ProcessPlotMode = true;
    session_.ParameterSpecChanged = false;
    session_.TemplateUpdateInProgress = false;
    session_.MTEBiasOutdated = true;
    runTrappedStep(session_,
                   [this] { flaggedParameterBias(analysis_, session_, ParameterSide::Measuring); });
    ui().setHourglass(false);
    // A complaint about the measuring parameter does not stop the plot.
    session_.ErrorFlag = false;
    analysis_.mainTable.TestProcessUncertaintyIsTotal = true;
    // A false result is turned into ErrorFlag, so the test below sees a failed computation and a
    // zero uncertainty alike.
    runTrappedStep(session_, [this] {
        if (!PlotStatistics(analysis_, session_))
            session_.ErrorFlag = true;
    });
    ui().setHourglass(false);
    // Either case ends with a message and no window; the flag is cleared so that it does not reach
    // the next command.
    if (session_.TestProcessStdUncertainty == 0.0 || session_.ErrorFlag) {
        session_.ErrorFlag = false;
        MsgBox(QStringLiteral("No data to plot."), MsgButtons::OK, MsgIcon::None, kAppTitle);
        return;
    }
    session_.PlotViewFlags[0] = true;
    // Cleared before the plot opens and set once the call has returned.
    session_.PlotDataChanged = false;
    analysis_.mainTable.TestProcessUncertaintyIsTotal = true;
    ShowErrorPlot(analysis_, session_, settings_, this);
    ui().processEvents();
    session_.PlotDataChanged = true;
}

void Velmoran::mnu_Plot_UGrowth_Click() {
    ui().processEvents();
}

void Velmoran::mnu_ParetoChart_Click() {
    table_->commitTypedCell();
    session_.CallerScreen = Screen::MainScreen;
    session_.CurrentScreen = Screen::MainScreen;
    ShowParetoPlot(analysis_, session_, settings_, kParetoMainSlot, this);
    ui().processEvents();
}

// ---- Startup Screen ----

void Velmoran::showStartupScreenMark() {
    // At most one of the seven items ends up checked; a stored index outside 0 to 6 leaves all of
    // them unchecked.
    for (int i = 0; i <= 6; ++i)
        menuItem(QStringLiteral("mnu_Setup_Start"), i)
            ->setChecked(i == settings_.StartupScreenIndex);
}

void Velmoran::mnu_Setup_Start_Click(int index) {
    // Clicks that arrive while the program itself is setting controls are ignored, as is an index
    // with no menu item.
    if (ControlsUpdating || index < 0 || index > 6)
        return;
    // The marks are redrawn only if the choice was taken.
    if (chooseStartupScreen(settings_, index))
        showStartupScreenMark();
}

// ---- Run ----

void Velmoran::mnu_Run_Click() {
    table_->commitTypedCell();
}

void Velmoran::mnu_RunAction_Click(int index) {
    // Focus is not moved to the grid while the form is still loading.
    if (!FormLoading)
        SS->setFocus();
    runMenuCommand(groups(), index);
    ui().processEvents();
}

// ---- Notes ----

void Velmoran::mnu_Notes_Click() {
    // Set before the editor opens, from the text the growth panel shows at this moment.
    table_->NotesGrowthSigma = ControlNumber(growth_->sigmaText());
    ui().setHourglass(true);
    ui().setHourglass(false);
    ShowNotesEditor(groups(), services(), this, kMainScreenNotesContext);
    RefreshStepCheckMarks();
}

// ---- Go To ----

void Velmoran::mnu_Window_Action_Click(int index) {
    // The range is tested first, because the table has eight entries and any other index would
    // read outside it. Items 2 and 5 are separators and stop here.
    if (index < 0 || index > 7 || kGoToTab[index] < 0)
        return;
    table_->commitTypedCell();
    session_.PreviousScreen = Screen::MainScreen;
    // These two tabs work on one parameter, so changes are detected and that parameter is loaded
    // before the switch.
    if (index == 3 || index == 4) {
        ui().setHourglass(true);
        const bool before = session_.AnalysisChanged;
        // Cleared so that the detection's own finding can be told from earlier changes. If the
        // flag was set before and nothing new is found, no tolerance recomputation is asked for,
        // yet the flag ends up true again.
        session_.AnalysisChanged = false;
        DetectAnalysisChanges(analysis_, session_, table_->Snapshot);
        if (session_.AnalysisChanged)
            session_.ToleranceRecomputeNeeded = true;
        session_.AnalysisChanged = session_.AnalysisChanged || before;
        if (index == 3)
            LoadSUParameter(analysis_, session_);
        else
            LoadMTEParameter(analysis_, session_);
        ui().processEvents();
    }
    // This screen goes away with the switch: nothing of it is used after.
    selectScreenTab(groups(), this, kGoToTab[index]);
}

// ---- Help ----

void Velmoran::mnu_Help_Action_Click(int index) {
    table_->commitTypedCell();
    DeleteHelpIndexFiles();
    for (const HelpTopic& t : kHelpTopics) {
        if (t.item == index) {
            ShowHelpTopic(t.context, QString::fromLatin1(t.name));
            return;
        }
    }
    if (ShowSharedHelpItem(index))
        return;
    switch (index) {
        case 10:
            for (const char* name : {"List_Screen_DB", "List_Screen_EX", "List_Screen_OP",
                                     "List_Screen_PL", "List_Screen_UN"}) {
                // A list that is not found under this screen is skipped.
                if (auto* list = findChild<QListWidget*>(QString::fromLatin1(name)))
                    list->clearSelection();
            }
            // Reset together with the list selections, before the functions window is shown.
            session_.NavigatorTab = 0;
            ShowScreenFunctions(session_);
            break;
        case 12:
            ShowAboutBox(groups(), this);
            break;
        default:
            break;
    }
}
