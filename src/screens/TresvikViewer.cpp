/*
 * Hands the current results to a separate chart viewer and starts it. StartTresvikViewer loops
 * over three steps: find the program in the stored folder, write the results file, start the
 * program. When the program is not found or does not start, locateViewer asks the user for it and
 * the loop runs again. The settings' TresvikProgramFolder links the rounds, since locateViewer
 * sets it and findProgram searches it next time.
 */
#include "screens/TresvikViewer.h"

#include <QDir>
#include <QFileInfo>

#include "document/FilePaths.h"
#include "document/exchange/TresvikFile.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/ExternalPrograms.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "tools/OptionsDialogSettings.h"

namespace {

const QString kMissingModule = QStringLiteral("Missing Module");
const QString kSection = QStringLiteral("Tresvik");

// The program file in folder whose name is the program's name in any case;
// empty when there is none.
QString findProgram(const QString& folder, const QString& name) {
    // QDir takes an empty path as the current directory, so without this test a program lying
    // there could be picked up.
    if (folder.trimmed().isEmpty())
        return {};
    const QDir dir(folder);
    // The folder is listed and compared name by name because a file system may distinguish case:
    // "TRESVIK.EXE" on disk still matches "Tresvik.exe". A folder that does not exist lists
    // nothing and gives the empty result.
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files))
        if (f.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return f.absoluteFilePath();
    return {};
}

// Cancelled also covers a wrong file after which the user declines another try.
enum class Located { Yes, Cancelled };

// The user locates the viewer; a right choice stores its folder.
Located locateViewer(Session& session, Settings& settings, const QString& name) {
    // Only a wrong file name followed by Yes brings another round; the other paths return.
    for (;;) {
        session.ErrorFlag = false;
        FileDialogRequest request;
        request.title = QStringLiteral("Locate the Tresvik Application - ") + name;
        // The name fills both places: with "Tresvik.exe" the first entry reads "Tresvik
        // (Tresvik.exe)|Tresvik.exe". The All Files entry lets the user pick a file of another
        // name, hence the check below.
        request.filter = QStringLiteral("Tresvik (%1)|%1|All Files (*)|*").arg(name);
        request.mustExist = true;
        const std::optional<QString> chosen = ui().openFileName(request);
        if (!chosen || chosen->trimmed().isEmpty()) {
            session.ErrorFlag = true;
            MsgBox(QStringLiteral("Tresvik was not located.\r\n\r\n"), MsgButtons::OK,
                   MsgIcon::None, kMissingModule);
            return Located::Cancelled;
        }
        const QString path = chosen->trimmed();
        // Case is ignored here as in findProgram. A file with another name must not pass, because
        // the next search would not find it and the user would be asked again.
        if (QFileInfo(path).fileName().toUpper() != name.toUpper()) {
            if (MsgBox(QStringLiteral("The selected file is not %1.  Do you want to try again?")
                           .arg(name),
                       MsgButtons::YesNo, MsgIcon::Question,
                       QStringLiteral("File Not Found")) == MsgAnswer::Yes)
                continue;
            session.ErrorFlag = true;
            return Located::Cancelled;
        }
        const QString folder = GetFolder(path);
        // The settings in memory are set before anything is stored, so the next search uses the
        // new folder even when storing fails.
        settings.TresvikProgramFolder = folder;
        settings.TresvikFilesFolder = folder;
        // The writes stop at the first failure, and one failure is enough for the message below.
        // The last one goes to the viewer's own settings and takes at most 255 characters of the
        // folder.
        const bool stored =
            WriteProfileString(kSection, QStringLiteral("Program Files"), folder) &&
            WriteProfileString(kSection, QStringLiteral("Analysis Files"), folder) &&
            WriteProfileString(QStringLiteral("Home Location"), QStringLiteral("Directory"),
                               folder.left(255), tresvikSettingsPath());
        if (!stored)
            MsgBox(QStringLiteral("The viewer's folder could not be stored in the settings, so "
                                  "it is used for this session only."),
                   MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Settings Not Saved"));
        session.ErrorFlag = false;
        return Located::Yes;
    }
}

}  // namespace

QString tresvikProgramName() {
    // A blank entry, or one such as "bin/Tresvik.exe", yields the default name.
    const QString name = GetProfileString(kSection, QStringLiteral("Program Name"),
                                          QStringLiteral("Tresvik.exe"), 256)
                             .trimmed();
    // A name, not a path: the viewer lives in its folder.
    return name.isEmpty() || name.contains(QLatin1Char('/')) ? QStringLiteral("Tresvik.exe")
                                                             : name;
}

// The name is read once, so the search, the file dialog and the messages agree on it through all
// rounds.
void StartTresvikViewer(const StateGroups& groups, const TotalRowCells& total) {
    Session& session = groups.session;
    Settings& settings = groups.settings;
    const QString name = tresvikProgramName();
    for (;;) {
        const QString program = findProgram(settings.TresvikProgramFolder, name);
        if (program.isEmpty()) {
            const QString text =
                QStringLiteral(
                    "Tresvik could not be located.\r\n\r\n"
                    "Tresvik is a separate program for viewing the results as statistical "
                    "process control charts. Ask your Velmoran supplier for it and install it "
                    "on this computer.\r\n\r\n"
                    "If you have already installed Tresvik on your computer, and would like to "
                    "find it, click OK and locate the program %1.  Otherwise, click Cancel.")
                    .arg(name);
            if (MsgBox(text, MsgButtons::OKCancel, MsgIcon::Exclamation, kMissingModule) !=
                MsgAnswer::OK)
                break;
        } else {
            FileFailure failure;
            // The file is written anew in each round that found the program, always before the
            // start. The failure details are read only when writing returned false.
            if (!WriteTresvikFile(groups.analysis, session, settings, total, &failure)) {
                // The viewer would show earlier results: it is not started.
                MsgBox(QStringLiteral("The results could not be handed to Tresvik:\r\n") +
                           failure.path + QStringLiteral("\r\n") + failure.description,
                       MsgButtons::OK, MsgIcon::Critical, QStringLiteral("File Write Error"));
                break;
            }
            if (startProgram(program, {QStringLiteral("2")}, settings.TresvikProgramFolder)) {
                ui().processEvents();
                break;
            }
            if (MsgBox(QStringLiteral("The Tresvik module could not be located.\r\n\r\n"
                                      "Please try to find the program '%1' on your computer.")
                           .arg(name),
                       MsgButtons::OKCancel, MsgIcon::Exclamation,
                       kMissingModule) != MsgAnswer::OK)
                break;
        }
        // Reached after OK in either message: program not found, or found but not started.
        if (locateViewer(session, settings, name) == Located::Cancelled)
            break;
    }
    // Each way out of the loop is a break, so the hourglass is cleared here whatever the outcome.
    ui().setHourglass(false);
}
