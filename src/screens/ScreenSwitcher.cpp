#include "screens/ScreenSwitcher.h"

#include <QLabel>
#include <QWidget>
#include "core/MainScreenLogic.h"
#include "core/MainTableCommand.h"
#include "document/AnalysisDocument.h"
#include "document/MainTableComputations.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ParameterPlot.h"
#include "screens/main/MainScreen.h"
#include "screens/main/MainScreenCommands.h"
#include "screens/template/ParameterTemplate.h"
#include "screens/template/TemplateCommit.h"
#include "system/ui/SystemModelForm.h"
#include "system/ui/SystemModelGUI.h"
#include "ui/FrontWindows.h"
#include "ui/MainScreenPage.h"
#include "ui/MainWindowFrame.h"

namespace {

bool isTemplate(const QString& screen) {
    return screen == Screen::SUParameterTemplate || screen == Screen::MTEParameterTemplate;
}

// The measuring template shows the measuring parameter's own test point.
void loadMeasuringTestPoint() {
    LoadMTEUnitID(gAnalysis, gSession);
    LoadMTEParameter(gAnalysis, gSession);
    TransferParameter.NominalValue = MTETestPoint;
    MTEParameter.NominalValue = MTETestPoint;
    TransferParameter.NominalUnits = MTEParameter.NominalUnits;
    TransferParameter.PhysicalLimit = MTETestPointPhysicalLimit;
    TransferParameter.PhysicalLimitFormat = MTETestPointPhysicalLimitFormat;
    MTEParameter.PhysicalLimit = MTETestPointPhysicalLimit;
    MTEParameter.PhysicalLimitFormat = MTETestPointPhysicalLimitFormat;
}

}  // namespace

void CaptureAnalysisSummary() {
    const Velmoran* v = Velmoran::instance();
    if (!v)
        return;
    AnalysisSummaryRecord s;
    s.Manufacturer = v->pnl_Manufacturer->text();
    s.Model = v->pnl_Model->text();
    const QString option = v->pnl_Option->text().trimmed();
    if (!option.isEmpty())
        s.Model += QStringLiteral(" Opt ") + option;
    s.ParameterName = v->ParameterNameBox->text();
    s.Qualifier1 = v->pnl_Qualifier[0]->text();
    s.Qualifier2 = v->pnl_Qualifier[1]->text();
    s.MeasurementArea = MeasurementArea;
    s.NominalUnits = v->SUNominalUnitsBox->text();
    s.OffsetUnits = SUParameter.OffsetUnits;
    s.NominalValue = v->SUNominalBox->text();
    s.MeanValue = v->ComputedMeanBox->text();
    const int total = MainGrid::TotalRow;
    s.UncertaintyType = v->SS->cellText(total, 2);
    s.StdUncertainty = v->SS->cellText(total, 3);
    s.ConfidenceLevel = v->SS->cellText(total, 4);
    s.ErrorLimits = v->SS->cellText(total, 5);
    s.DegreesOfFreedom = v->SS->cellText(total, 6);
    AnalysisSummary = s;
}

bool ShowMainScreen(int number) {
    // The summary follows the main screen whenever a tab is chosen from it.
    if (CurrentScreen == Screen::MainScreen)
        CaptureAnalysisSummary();
    const MainScreenInfo* info = mainScreenByNumber(number);
    ScreenHost* host = ScreenHost::active();
    if (!info || !host || !isMainScreenRegistered(number))
        return false;
    if (CurrentScreen == info->screenName)
        return true;
    MainScreenPage* leaving = host->currentPage();
    const QString leavingName = CurrentScreen;
    const bool fromTemplate = qobject_cast<ParameterTemplate*>(leaving) && isTemplate(leavingName);

    if (fromTemplate) {
        // The template is committed first; entries it refuses keep it in front.
        ToleranceRecomputeNeeded = false;
        if (!leaving->validateBeforeLeaving())
            return false;
        ui().processEvents();
    } else if (leaving) {
        // A System Model view recomputes its module for the screen that
        // follows before it unloads.
        if (auto* system = qobject_cast<SystemModelForm*>(leaving))
            system->LeaveForScreen(info->screenName);
        else if (auto* diagram = qobject_cast<SystemModelGUI*>(leaving))
            diagram->LeaveForScreen(info->screenName);
        if (!leaving->validateBeforeLeaving())
            return false;
    }
    // The main screen goes: a worksheet open beside it closes first, and
    // stays with the main screen when the user keeps it.
    if (leavingName == Screen::MainScreen && !closeOpenWorksheets())
        return false;

    // Between the two templates the one window stays and is set up again.
    if (fromTemplate && isTemplate(info->screenName)) {
        static_cast<ParameterTemplate*>(leaving)->SwitchToTemplate(info->screenName);
        return true;
    }

    // A bias worksheet in front of the main screen stays for a template and
    // goes, unreported, when the guide, the description or a System Model
    // screen takes the main screen's place.
    if (info->screenName == Screen::AnalysisGuide ||
        info->screenName == Screen::AnalysisDescription ||
        info->screenName == Screen::SystemModules || info->screenName == Screen::SystemGUI) {
        if (QWidget* bias = frontWorksheet(Screen::ToleranceOffsetWorksheet)) {
            bias->hide();
            bias->deleteLater();
        }
    }

    // The plot window beside the screen being left goes with it.
    UnloadParameterPlot(gAnalysis, gSession, gSettings);
    ui().setHourglass(true);
    if (number == 4 && !isTemplate(leavingName)) {
        LoadSUUnitID(gAnalysis, gSession);
        LoadSUParameter(gAnalysis, gSession);
    } else if (number == 5 && !isTemplate(leavingName)) {
        loadMeasuringTestPoint();
    }
    ui().processEvents();
    PreviousScreen = leavingName;
    CurrentScreen = info->screenName;
    host->setUpdatesEnabled(false);
    MainScreenPage* page = createMainScreen(*info, {gAnalysis, gSession, gSettings}, host);
    host->setPage(page);
    if (number == 4 || number == 5)
        CurrentParameterKind = number == 4 ? QStringLiteral("SU") : QStringLiteral("MTE");
    host->setUpdatesEnabled(true);
    if (number == 3) {
        if (fromTemplate) {
            // The parameter's bias row, then its resolution row.
            const int k = leavingName == Screen::SUParameterTemplate ? 0 : 1;
            if (Velmoran* screen = Velmoran::instance()) {
                receiveParameterTemplate(ProcessGroups(), *screen, k);
            } else {
                tellBiasOutcome(gSession, RecomputeMainTableRow(gAnalysis, gSession, gSettings, k));
                tellBiasOutcome(gSession,
                                RecomputeMainTableRow(gAnalysis, gSession, gSettings, k + 4));
            }
        }
        PreviousScreen = CurrentScreen;
        ::ScreenUpdating = false;
    }
    ui().setHourglass(false);
    ui().processEvents();
    return true;
}

void SetScreenCaption(QWidget* window, const QString& title) {
    const QString caption =
        MeasurementConfiguration != QLatin1String("None")
            ? title + QStringLiteral(" - ") + MeasurementConfiguration + QStringLiteral(" Model")
            : title + QStringLiteral(" - Measurement Configuration Not Selected");
    // The open analysis's name leads, as in any desktop window's title.
    const QString file = AnalysisFileName.trimmed();
    if (ScreenHost* host = ScreenHost::active())
        host->window()->setWindowTitle(file.isEmpty() ? caption
                                                      : file + QStringLiteral(" - ") + caption);
    if (window)
        window->setWindowTitle(AnalysisFileName);
}

void selectScreenTab(QWidget* from, int tab) {
    if (MainWindowFrame* form = MainWindowFrame::of(from))
        form->selectTab(tab);
    else
        ShowMainScreen(tab + 1);
}
