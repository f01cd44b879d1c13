/*
 * Shows the message boxes that several menu commands share and stores the choice of start-up
 * screen. The session form of the error report hands its flag to the bool& form, so both behave
 * alike. The settings in memory follow the profile: they change only after it has taken the new
 * name.
 */
#include "ui/ScreenCommands.h"

#include "model/Screens.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"

void reportIllegalInputCombination(Session& session, const QString& description) {
    reportIllegalInputCombination(session.ErrorFlag, description);
}

void reportIllegalInputCombination(bool& errorFlag, const QString& description) {
    MsgBox(description +
               QStringLiteral("\n\nThe combination of input values has resulted in a fatal "
                              "execution error.  Please check inputs for validity."),
           MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Illegal Input Combination"));
    // Nothing is thrown or returned, so this flag is how later code learns that the step failed.
    errorFlag = true;
    ui().processEvents();
    ui().setHourglass(false);
}

void tellMissingToleranceInformation() {
    MsgBox(QStringLiteral("Unable to plot parameter distribution.\n\nEnter parameter tolerance "
                          "information on the Main Screen or in the Parameter Bias Uncertainty "
                          "Worksheet."),
           MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Missing Tolerance Information"));
}

bool chooseStartupScreen(Settings& settings, int index) {
    if (index < 0 || index > 6)
        return false;
    // The index goes straight into the screen table, so the range check has to come first; -1 and
    // 7 both leave with false and no message.
    const QString name = mainScreens()[index].startupName;
    if (!WriteProfileString(QStringLiteral("Startup Screen"), QStringLiteral("Screen Name"),
                            name)) {
        MsgBox(QStringLiteral("The settings file %1 cannot be written, so the start-up screen "
                              "stays as it was.")
                   .arg(settingsFilePath()),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Settings Not Saved"));
        return false;
    }
    // Reached only after a successful write, so name and index change together; a failed write
    // leaves both as they were.
    settings.StartupScreenName = name;
    settings.StartupScreenIndex = index;
    return true;
}
