#include "screens/ScreenSwitcher.h"

#include <QWidget>
#include "model/State.h"
#include "platform/UiServices.h"
#include "screens/MainScreenPage.h"
#include "screens/ParameterTemplate.h"

bool ShowMainScreen(int number) {
    const MainScreenInfo* info = mainScreenByNumber(number);
    ScreenHost* host = ScreenHost::active();
    if (!info || !host)
        return false;
    if (CurrentScreen == info->screenName)
        return true;
    MainScreenPage* leaving = host->currentPage();
    if (leaving && !leaving->validateBeforeLeaving())
        return false;
    // Between the two templates the one window stays and is set up again.
    if (auto* tpl = qobject_cast<ParameterTemplate*>(leaving);
        tpl && (number == 4 || number == 5)) {
        tpl->SwitchToTemplate(info->screenName);
        return true;
    }

    ui().setHourglass(true);
    PreviousScreen = CurrentScreen;
    CurrentScreen = info->screenName;
    host->setUpdatesEnabled(false);
    host->setPage(createMainScreen(*info, host));
    host->setUpdatesEnabled(true);
    ui().setHourglass(false);
    return true;
}

void SetScreenCaption(QWidget* window, const QString& title) {
    const QString caption =
        MeasurementConfiguration != QLatin1String("None")
            ? title + QStringLiteral(" - ") + MeasurementConfiguration + QStringLiteral(" Model")
            : title + QStringLiteral(" - Measurement Configuration Not Selected");
    if (ScreenHost* host = ScreenHost::active())
        host->window()->setWindowTitle(caption);
    if (window)
        window->setWindowTitle(AnalysisFileName);
}
