/*
 * Each command reads its section's "Path" from the profile, tries to start that program and, on
 * failure, asks whether the user wants to set one up. A Yes leads through the options dialog to
 * one more attempt, whose result is dropped. The profile is what connects the steps: the dialog is
 * given no path and returns none.
 */
#include "tools/PreferredPrograms.h"

#include <QString>

#include "document/FilePaths.h"
#include "model/Screens.h"
#include "model/analysis/StateGroups.h"
#include "platform/ExternalPrograms.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"
#include "tools/OptionsDialog.h"

namespace {

QString storedPath(const char* section) {
    return GetProfileString(QString::fromLatin1(section), QStringLiteral("Path"), QString(), 255);
}

// The user answered that they want to name the program: the options dialog on
// its programs tab, then one more start of what is stored now. A second
// failure is not asked about again.
void setUpAndStart(const StateGroups& groups, const char* section) {
    ShowOptionsDialog(groups, Screen::Notes, 1);
    // Read afresh, since the dialog may have stored another path than the one that just failed.
    const QString path = storedPath(section).trimmed();
    if (!path.isEmpty())
        startStoredProgram(path);
}

}  // namespace

bool startStoredProgram(const QString& path) {
    const QString text = path.trimmed();
    // A bare name such as "calc" has no slash and gets no working folder.
    const QString folder = text.contains(QLatin1Char('/')) ? GetFolder(text) : QString();
    return startProgram(text, {}, folder);
}

void OpenPreferredSpreadsheet(const StateGroups& groups) {
    ui().setHourglass(true);
    const bool started = startStoredProgram(storedPath("Preferred Spreadsheet").trimmed());
    ui().processEvents();
    if (!started) {
        // The pointer goes back to normal before the question, as the user now has to answer.
        ui().setHourglass(false);
        if (MsgBox(QStringLiteral("Unable to locate the spreadsheet application.  Do you want to "
                                  "set this up?"),
                   MsgButtons::YesNo, MsgIcon::Question,
                   QStringLiteral("Missing Application")) == MsgAnswer::Yes) {
            setUpAndStart(groups, "Preferred Spreadsheet");
        }
    }
    ui().setHourglass(false);
}

void OpenPreferredCalculator(const StateGroups& groups) {
    const QString path = storedPath("Preferred Calculator");
    // A path of blanks only is not empty: it goes to startStoredProgram, fails there and brings up
    // the question.
    const bool started =
        path.isEmpty() ? startProgram(defaultCalculatorProgram()) : startStoredProgram(path);
    ui().processEvents();
    if (!started &&
        MsgBox(QStringLiteral("Unable to locate the preferred calculator.  Do you want to find "
                              "this yourself?"),
               MsgButtons::YesNo, MsgIcon::Question,
               QStringLiteral("Missing Calculator")) == MsgAnswer::Yes) {
        setUpAndStart(groups, "Preferred Calculator");
    }
    ui().setHourglass(false);
}
