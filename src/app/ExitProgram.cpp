#include "app/ExitProgram.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include "app/ProgramSettings.h"
#include "app/RecentFiles.h"
#include "document/AnalysisDocument.h"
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

// A working file is deleted only when it lies in the home folder's "Temp":
// a path that names a user's own file elsewhere is never touched.
void deleteWorkingFile(const QString& path) {
    if (path.trimmed().isEmpty() || path == QStringLiteral("(Untitled)"))
        return;
    const QFileInfo file(path);
    if (!file.isFile())
        return;
    const QString temp = QFileInfo(HomeFolder + QStringLiteral("/Temp")).canonicalFilePath();
    if (temp.isEmpty())
        return;
    if (QFileInfo(file.canonicalPath()).canonicalFilePath() != temp)
        return;
    QFile::remove(file.canonicalFilePath());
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
    ExitRequested = true;
    if (AnalysisChanged) {
        ErrorFlag = false;
        const MsgAnswer a =
            MsgBox(QStringLiteral("Save changes to ") + AnalysisFileName + QStringLiteral("?"),
                   MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Save Changes?"));
        if (a == MsgAnswer::Yes)
            SaveAnalysis();
        if (a == MsgAnswer::Cancel || ErrorFlag) {
            ExitRequested = false;
            ErrorFlag = false;
            return false;
        }
    }
    SavePlotColors();
    SaveBoldFontOption();
    AnalysisFileName = AnalysisFileName.trimmed();
    if (!AnalysisFileName.isEmpty() && AnalysisFileName != QStringLiteral("(Untitled)")) {
        SaveRecentFiles(AnalysisFileName, AnalysisFileFolder + QLatin1Char('/') + AnalysisFileName);
    }
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        const QWidgetList windows = app->topLevelWidgets();
        for (qsizetype i = windows.size() - 1; i >= 0; --i) {
            if (windows[i]->isVisible())
                windows[i]->close();
        }
    }
    ui().processEvents();
    deleteWorkingFile(SpcHandoffFile);
    deleteWorkingFile(MainScratchpadTitle);
    for (qsizetype i = 0; i <= RootVariableCount && i < RootScratchpadTitles.size(); ++i) {
        deleteWorkingFile(RootScratchpadTitles[i]);
    }
    deleteWorkingFile(SystemDiagramLastFile);
    deleteWorkingFile(SystemEquationLastFile);
    deleteWorkingFile(ErrorEquationLastFile);
    DeleteHelpIndexFiles();
    endProcess()();
    return true;
}
