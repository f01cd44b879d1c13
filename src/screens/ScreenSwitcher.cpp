#include "screens/ScreenSwitcher.h"

#include <QWidget>
#include "core/MainTableCommand.h"
#include "document/AnalysisDocument.h"
#include "document/MainTableComputations.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "reports/ParameterPlot.h"
#include "ui/ComputationFlags.h"
#include "ui/FrontWindows.h"
#include "ui/MainScreenPage.h"
#include "ui/MainWindowFrame.h"

namespace {

bool isTemplate(const QString& screen) {
    return screen == Screen::SUParameterTemplate || screen == Screen::MTEParameterTemplate;
}

// The measuring template shows the measuring parameter's own test point.
void loadMeasuringTestPoint(Analysis& analysis, Session& session) {
    LoadMTEUnitID(analysis, session);
    LoadMTEParameter(analysis, session);
    session.TransferParameter.NominalValue = session.MTETestPoint;
    analysis.records.MTEParameter.NominalValue = session.MTETestPoint;
    if (!session.MTETestPointUnits.isEmpty())
        analysis.records.MTEParameter.NominalUnits = session.MTETestPointUnits;
    session.TransferParameter.NominalUnits = analysis.records.MTEParameter.NominalUnits;
    session.TransferParameter.PhysicalLimit = session.MTETestPointPhysicalLimit;
    session.TransferParameter.PhysicalLimitFormat = session.MTETestPointPhysicalLimitFormat;
    analysis.records.MTEParameter.PhysicalLimit = session.MTETestPointPhysicalLimit;
    analysis.records.MTEParameter.PhysicalLimitFormat = session.MTETestPointPhysicalLimitFormat;
}

}  // namespace

void CaptureAnalysisSummary(const Analysis& analysis, Session& session) {
    if (const LoadedMainScreen* screen = LoadedMainScreen::current())
        session.AnalysisSummary = screen->shownSummary(analysis);
}

bool ShowMainScreen(const StateGroups& groups, int number) {
    Analysis& analysis = groups.analysis;
    Session& session = groups.session;
    Settings& settings = groups.settings;
    // The summary follows the main screen whenever a tab is chosen from it.
    if (session.CurrentScreen == Screen::MainScreen)
        CaptureAnalysisSummary(analysis, session);
    const MainScreenInfo* info = mainScreenByNumber(number);
    ScreenHost* host = ScreenHost::active();
    if (!info || !host || !isMainScreenRegistered(number))
        return false;
    if (session.CurrentScreen == info->screenName)
        return true;
    MainScreenPage* leaving = host->currentPage();
    const QString leavingName = session.CurrentScreen;
    const bool fromTemplate = leaving && leaving->isParameterTemplate() && isTemplate(leavingName);

    if (fromTemplate) {
        // The template is committed first; entries it refuses keep it in front.
        session.ToleranceRecomputeNeeded = false;
        if (!leaving->validateBeforeLeaving())
            return false;
        ui().processEvents();
    } else if (leaving) {
        // A System Model view recomputes its module for the screen that
        // follows before it unloads.
        leaving->leaveForScreen(info->screenName);
        if (!leaving->validateBeforeLeaving())
            return false;
    }
    // The main screen goes: a worksheet open beside it closes first, and
    // stays with the main screen when the user keeps it.
    if (leavingName == Screen::MainScreen && !closeOpenWorksheets())
        return false;

    // Between the two templates the one window stays and is set up again.
    if (fromTemplate && isTemplate(info->screenName)) {
        leaving->switchToTemplate(info->screenName);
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
    UnloadParameterPlot();
    ui().setHourglass(true);
    if (number == 4 && !isTemplate(leavingName)) {
        LoadSUUnitID(analysis, session);
        LoadSUParameter(analysis, session);
    } else if (number == 5 && !isTemplate(leavingName)) {
        loadMeasuringTestPoint(analysis, session);
    }
    ui().processEvents();
    session.PreviousScreen = leavingName;
    session.CurrentScreen = info->screenName;
    host->setUpdatesEnabled(false);
    MainScreenPage* page = createMainScreen(*info, groups, host->services(), host);
    host->setPage(page);
    if (number == 4 || number == 5)
        session.CurrentParameterKind = number == 4 ? QStringLiteral("SU") : QStringLiteral("MTE");
    host->setUpdatesEnabled(true);
    if (number == 3) {
        if (fromTemplate) {
            // The parameter's bias row, then its resolution row.
            const int k = leavingName == Screen::SUParameterTemplate ? 0 : 1;
            if (LoadedMainScreen* screen = LoadedMainScreen::current()) {
                screen->receiveParameterTemplate(groups, k, screen->loadFailed());
            } else {
                flagBiasOutcome(session, RecomputeMainTableRow(analysis, session, settings, k));
                flagBiasOutcome(session, RecomputeMainTableRow(analysis, session, settings, k + 4));
            }
        }
        session.PreviousScreen = session.CurrentScreen;
        session.ScreenUpdating = false;
    }
    ui().setHourglass(false);
    ui().processEvents();
    return true;
}

void SetScreenCaption(const Analysis& analysis, const Session& session, QWidget* window,
                      const QString& title) {
    const QString caption =
        analysis.mainTable.MeasurementConfiguration != QLatin1String("None")
            ? title + QStringLiteral(" - ") + analysis.mainTable.MeasurementConfiguration +
                  QStringLiteral(" Model")
            : title + QStringLiteral(" - Measurement Configuration Not Selected");
    // The open analysis's name leads, as in any desktop window's title.
    const QString file = session.AnalysisFileName.trimmed();
    if (ScreenHost* host = ScreenHost::active())
        host->window()->setWindowTitle(file.isEmpty() ? caption
                                                      : file + QStringLiteral(" - ") + caption);
    if (window)
        window->setWindowTitle(session.AnalysisFileName);
}

void selectScreenTab(const StateGroups& groups, QWidget* from, int tab) {
    if (MainWindowFrame* form = MainWindowFrame::of(from))
        form->selectTab(tab);
    else
        ShowMainScreen(groups, tab + 1);
}
