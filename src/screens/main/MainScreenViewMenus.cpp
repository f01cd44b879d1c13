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
#include "model/State.h"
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
#include "tools/RunCommands.h"
#include "ui/ExitProgram.h"
#include "ui/HelpTopics.h"
#include "ui/MainScreenPage.h"
#include "ui/ScreenCommands.h"

namespace {

const QString kAppTitle = QStringLiteral("Velmoran");

// The Help menu's topics by their context numbers.
struct HelpTopic {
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

}  // namespace

// ---- View ----

void Velmoran::mnu_SUPlot_Click() {
    showParameterPlot(true);
}

void Velmoran::mnu_MTEPlot_Click() {
    showParameterPlot(false);
}

void Velmoran::showParameterPlot(bool subject) {
    ui().processEvents();
    commitTypedCell();
    ErrorFlag = false;
    PlotDataChanged = false;
    ui().setHourglass(true);
    ParameterRecord& x = subject ? SUParameter : MTEParameter;
    runTrappedStep(gSession, [&] {
        ActiveParameterIndex = subject ? 0 : 1;
        if (subject)
            LoadSUParameter(gAnalysis, gSession);
        else
            LoadMTEParameter(gAnalysis, gSession);
        PutTemplateParameter(gAnalysis, gSession);
    });
    PlotViewFlags[1] = false;
    ShowCalProcess = true;
    PlotParameter = CurrentParameterKind = subject ? QStringLiteral("SU") : QStringLiteral("MTE");
    if (subject) {
        if (x.Distribution.isEmpty())
            SUBiasOutdated = true;
    } else {
        MTEBiasOutdated = true;
    }
    ToleranceDataChanged = true;
    CurrentScreen = Screen::MainScreen;
    TemplateUpdateInProgress = false;
    ParameterSpecChanged = false;
    ProcessPlotMode = false;
    ParameterPlotOpen = true;
    if (!x.LimitDistribution.isEmpty())
        x.Distribution = x.LimitDistribution;
    TemplateParameter.Distribution = x.Distribution;
    TemplateParameter.LimitDistribution = x.LimitDistribution;
    runTrappedStep(gSession, [] { runParameterBias(gAnalysis, gSession); });
    if (ErrorFlag) {
        ErrorFlag = false;
        ui().setHourglass(false);
        // No window opens.
        ParameterPlotOpen = false;
        tellMissingToleranceInformation();
        return;
    }
    PlotViewFlags[0] = false;
    if (subject)
        PlotViewFlags[1] = false;
    CalProcessShown = false;
    PlotOpenedFromErrorPlot = false;
    ui().setHourglass(false);
    // Beside the main screen: the call returns while the plot stays open.
    ShowParameterPlot(gAnalysis, gSession, gSettings, this, false);
    ui().processEvents();
}

void Velmoran::mnu_ProcessPlot_Click() {
    commitTypedCell();
    ErrorFlag = false;
    CurrentScreen = Screen::MainScreen;
    PlotParameter = QStringLiteral("Error");
    CurrentParameterKind = QStringLiteral("MTE");
    ParameterPlotOpen = false;
    PlotOpenedFromErrorPlot = false;
    CalProcessShown = false;
    ProcessPlotMode = true;
    ParameterSpecChanged = false;
    TemplateUpdateInProgress = false;
    MTEBiasOutdated = true;
    runTrappedStep(gSession, [] { runParameterBias(gAnalysis, gSession); });
    ui().setHourglass(false);
    // A complaint about the measuring parameter does not stop the plot.
    ErrorFlag = false;
    TestProcessUncertaintyIsTotal = true;
    runTrappedStep(gSession, [] {
        if (!PlotStatistics(gAnalysis, gSession))
            ErrorFlag = true;
    });
    ui().setHourglass(false);
    if (TestProcessStdUncertainty == 0.0 || ErrorFlag) {
        ErrorFlag = false;
        MsgBox(QStringLiteral("No data to plot."), MsgButtons::OK, MsgIcon::None, kAppTitle);
        return;
    }
    PlotViewFlags[0] = true;
    PlotDataChanged = false;
    TestProcessUncertaintyIsTotal = true;
    ShowErrorPlot(gAnalysis, gSession, gSettings, this);
    ui().processEvents();
    PlotDataChanged = true;
}

void Velmoran::mnu_Plot_UGrowth_Click() {
    ui().processEvents();
}

void Velmoran::mnu_ParetoChart_Click() {
    commitTypedCell();
    CallerScreen = Screen::MainScreen;
    CurrentScreen = Screen::MainScreen;
    ShowParetoPlot(gAnalysis, gSession, gSettings, this);
    ui().processEvents();
}

// ---- Startup Screen ----

void Velmoran::showStartupScreenMark() {
    for (int i = 0; i <= 6; ++i)
        menuItem(QStringLiteral("mnu_Setup_Start"), i)->setChecked(i == StartupScreenIndex);
}

void Velmoran::mnu_Setup_Start_Click(int index) {
    if (ControlsUpdating || index < 0 || index > 6)
        return;
    if (chooseStartupScreen(gSettings, index))
        showStartupScreenMark();
}

// ---- Run ----

void Velmoran::mnu_Run_Click() {
    commitTypedCell();
}

void Velmoran::mnu_RunAction_Click(int index) {
    if (!FormLoading)
        SS->setFocus();
    runMenuCommand(index);
    ui().processEvents();
}

// ---- Notes ----

void Velmoran::mnu_Notes_Click() {
    NotesGrowthSigma = ControlNumber(UGrowthSigmaBox->text());
    NotesContextKey = kMainScreenNotesContext;
    ui().setHourglass(true);
    ui().setHourglass(false);
    ShowNotesEditor(this);
    refreshStepMarks();
}

// ---- Go To ----

void Velmoran::mnu_Window_Action_Click(int index) {
    if (index < 0 || index > 7 || kGoToTab[index] < 0)
        return;
    commitTypedCell();
    PreviousScreen = Screen::MainScreen;
    if (index == 3 || index == 4) {
        ui().setHourglass(true);
        const bool before = AnalysisChanged;
        AnalysisChanged = false;
        DetectAnalysisChanges(Snapshot);
        if (AnalysisChanged)
            ToleranceRecomputeNeeded = true;
        AnalysisChanged = AnalysisChanged || before;
        if (index == 3)
            LoadSUParameter(gAnalysis, gSession);
        else
            LoadMTEParameter(gAnalysis, gSession);
        ui().processEvents();
    }
    // This screen goes away with the switch: nothing of it is used after.
    selectScreenTab(this, kGoToTab[index]);
}

// ---- Help ----

void Velmoran::mnu_Help_Action_Click(int index) {
    commitTypedCell();
    DeleteHelpIndexFiles();
    for (const HelpTopic& t : kHelpTopics) {
        if (t.item == index) {
            ShowHelpTopic(t.context, QString::fromLatin1(t.name));
            return;
        }
    }
    switch (index) {
        case 1:
            ShowHelpContents();
            break;
        case 3:
            ShowHelpOnHelp();
            break;
        case 10:
            for (const char* name : {"List_Screen_DB", "List_Screen_EX", "List_Screen_OP",
                                     "List_Screen_PL", "List_Screen_UN"}) {
                if (auto* list = findChild<QListWidget*>(QString::fromLatin1(name)))
                    list->clearSelection();
            }
            NavigatorTab = 0;
            ShowScreenFunctions();
            break;
        case 12:
            ShowAboutBox(this);
            break;
        default:
            break;
    }
}
