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
#include "model/State.h"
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
    endProcess() = handler ? std::move(handler) : quitApplication;
}

void DeleteHelpIndexFiles() {}

bool ExitProgram() {
    if (!ExitConfirmed) {
        if (MsgBox(QStringLiteral("This will end your Velmoran session."), MsgButtons::OKCancel,
                   MsgIcon::Exclamation, QStringLiteral("Exit Velmoran")) == MsgAnswer::Cancel) {
            ExitRequested = false;
            return false;
        }
    }
    // A worksheet open beside the analysis closes first; kept open, it stops the exit.
    if (!closeOpenWorksheets()) {
        ExitRequested = false;
        return false;
    }
    // A scratch object kept only in its temporary file is lost at exit.
    if (!askToDiscardScratchpads(gAnalysis, gSession)) {
        ExitRequested = false;
        return false;
    }
    ExitRequested = true;
    if (AnalysisChanged) {
        ErrorFlag = false;
        const MsgAnswer a =
            MsgBox(QStringLiteral("Save changes to ") + AnalysisFileName + QStringLiteral("?"),
                   MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Save Changes?"));
        if (a == MsgAnswer::Yes)
            SaveAnalysis(gAnalysis, gSession, gSettings);
        if (a == MsgAnswer::Cancel || ErrorFlag) {
            ExitRequested = false;
            ErrorFlag = false;
            return false;
        }
    }
    SavePlotColors(gSettings);
    SaveBoldFontOption(gSettings);
    AnalysisFileName = AnalysisFileName.trimmed();
    if (const QString path = CurrentAnalysisPath(gSession); !path.isEmpty())
        SaveRecentFiles(gSettings, AnalysisFileName, path);
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        const QWidgetList windows = app->topLevelWidgets();
        for (qsizetype i = windows.size() - 1; i >= 0; --i) {
            if (windows[i]->isVisible())
                windows[i]->close();
        }
    }
    ui().processEvents();
    deleteSpcHandoffFile(gSession);
    deleteScratchpadWorkingFiles(gAnalysis, gSession, gSettings);
    deleteWorkingFile(gSettings, SystemDiagramLastFile);
    deleteWorkingFile(gSettings, SystemEquationLastFile);
    deleteWorkingFile(gSettings, ErrorEquationLastFile);
    DeleteHelpIndexFiles();
    endProcess()();
    return true;
}
