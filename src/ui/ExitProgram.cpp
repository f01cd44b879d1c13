/*
 * Asks first the questions that can still stop the exit, then saves settings, closes the windows,
 * deletes working files and last calls the handler that ends the process. A refusal at any
 * question clears ExitRequested and returns false before this final clean-up starts. The handler
 * is held in a function-local static, so a replacement stays in force for later calls.
 */
#include "ui/ExitProgram.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include "document/AnalysisDefaults.h"
#include "document/AnalysisDocument.h"
#include "document/ProgramSettings.h"
#include "document/RecentFiles.h"
#include "document/exchange/TresvikFile.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"

namespace {

void quitApplication() {
    QCoreApplication::exit(0);
}

std::function<void()>& endProcess() {
    static std::function<void()> handler = quitApplication;
    return handler;
}

}  // namespace

void setEndProcessHandler(std::function<void()> handler) {
    // Calling an empty std::function throws std::bad_function_call, so an empty handler is never
    // stored.
    endProcess() = handler ? std::move(handler) : quitApplication;
}

void DeleteHelpIndexFiles() {}

bool ExitProgram(const StateGroups& groups) {
    Analysis& analysis = groups.analysis;
    Session& session = groups.session;
    Settings& settings = groups.settings;
    // ExitConfirmed skips only this first question; the worksheet, scratchpad and save checks
    // below still run.
    if (!session.ExitConfirmed) {
        if (MsgBox(QStringLiteral("This will end your Velmoran session."), MsgButtons::OKCancel,
                   MsgIcon::Exclamation, QStringLiteral("Exit Velmoran")) == MsgAnswer::Cancel) {
            session.ExitRequested = false;
            return false;
        }
    }
    // A worksheet open beside the analysis closes first; kept open, it stops the exit.
    if (!closeOpenWorksheets()) {
        session.ExitRequested = false;
        return false;
    }
    // A scratch object kept only in its temporary file is lost at exit.
    if (!askToDiscardScratchpads(analysis, session)) {
        session.ExitRequested = false;
        return false;
    }
    // Already true while SaveAnalysis runs; Cancel, or a save that ends in anything but Done,
    // clears it again. Answering No goes on with the changes unsaved.
    session.ExitRequested = true;
    if (session.AnalysisChanged) {
        const MsgAnswer a = MsgBox(
            QStringLiteral("Save changes to ") + session.AnalysisFileName + QStringLiteral("?"),
            MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Save Changes?"));
        if (a == MsgAnswer::Cancel ||
            (a == MsgAnswer::Yes && SaveAnalysis(analysis, session, settings) != FileOutcome::Done)) {
            session.ExitRequested = false;
            return false;
        }
    }
    SavePlotColors(settings);
    SaveBoldFontOption(settings);
    session.AnalysisFileName = session.AnalysisFileName.trimmed();
    if (const QString path = CurrentAnalysisPath(session); !path.isEmpty())
        SaveRecentFiles(settings, session.AnalysisFileName, path);
    // Without a QApplication instance the cast gives null and no windows are closed, but the files
    // below are still deleted.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        const QWidgetList windows = app->topLevelWidgets();
        for (qsizetype i = windows.size() - 1; i >= 0; --i) {
            if (windows[i]->isVisible())
                windows[i]->close();
        }
    }
    ui().processEvents();
    deleteSpcHandoffFile(session);
    deleteScratchpadWorkingFiles(analysis, session, settings);
    deleteWorkingFile(settings, session.SystemDiagramLastFile);
    deleteWorkingFile(settings, session.SystemEquationLastFile);
    deleteWorkingFile(settings, session.ErrorEquationLastFile);
    DeleteHelpIndexFiles();
    // The default handler only tells the event loop to leave and then returns, so the caller still
    // receives true and runs on until control is back in the loop.
    endProcess()();
    return true;
}
