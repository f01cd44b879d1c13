#include "system/ModuleFileCommands.h"

#include "document/FilePaths.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/UiServices.h"
#include "system/ModuleFile.h"
#include "system/ModuleSlot.h"

namespace {

const QString kUntitledModule = QStringLiteral("(Untitled)");

bool hasFile(const Session& s, int m) {
    const QString path = s.ModuleFilePath[m].trimmed();
    return !path.isEmpty() && path != kUntitledModule;
}

// Asks whether to save a changed slot: false when the user cancelled or the
// save did not complete, so that the slot must stay as it is.
bool offerToSave(Analysis& a, Session& s, int m, const QString& question, const QString& title) {
    if (!s.ModuleChanged[m])
        return true;
    const MsgAnswer answer = MsgBox(question, MsgButtons::YesNoCancel, MsgIcon::None, title);
    if (answer == MsgAnswer::Cancel) {
        s.ErrorFlag = true;
        return false;
    }
    if (answer == MsgAnswer::Yes) {
        s.ErrorFlag = false;
        SaveModuleFile(a, s, m);
        if (s.ErrorFlag)
            return false;
    }
    return true;
}

FileDialogRequest moduleFileDialog(const QString& title) {
    FileDialogRequest request;
    request.title = title;
    request.filter = kModuleFileFilter;
    return request;
}

}  // namespace

QString ModuleFileSavePath(const QString& chosen) {
    QString path = chosen.trimmed();
    const QString extension = GetFileExtension(path);
    if (extension.isEmpty())
        return path + QStringLiteral(".mdl");
    if (extension == QLatin1String("mdl"))
        return path;
    path.chop(4);
    return path + QStringLiteral(".mdl");
}

void CloseModuleFile(Analysis& analysis, Session& session, int m) {
    session.ErrorFlag = false;
    const QString question = hasFile(session, m)
                                 ? QStringLiteral("Save module changes to ") +
                                       session.ModuleFilePath[m] + QStringLiteral("?")
                                 : QStringLiteral("Save module changes to file?");
    if (!offerToSave(analysis, session, m, question, QStringLiteral("Save Module File")))
        return;
    ModuleBusyPointer busy;
    ResetSystemModule(analysis, session, m);
    session.ModuleFilePath[m] = kUntitledModule;
    session.ModuleFileName[m].clear();
    session.ModuleFileFolder[m].clear();
}

void OpenModuleFile(Analysis& analysis, Session& session, int m) {
    FileDialogRequest request = moduleFileDialog(QStringLiteral("Open System Module File"));
    request.mustExist = true;
    if (hasFile(session, m)) {
        request.fileName = session.ModuleFilePath[m].trimmed();
        request.folder = GetFolder(request.fileName);
    }
    session.ErrorFlag = false;
    const QString question = QStringLiteral("Save changes to ") +
                             analysis.system.SystemModuleTable.ModuleName[m] + QStringLiteral("?");
    if (!offerToSave(analysis, session, m, question, QStringLiteral("Save Module")))
        return;
    const std::optional<QString> chosen = ui().openFileName(request);
    if (!chosen) {
        session.ErrorFlag = true;
        return;
    }
    QString path = chosen->trimmed();
    QString name;
    QString folder;
    QString extension = QStringLiteral("mdl");
    NormalizeFilePath(path, name, folder, extension);
    ModuleBusyPointer busy;
    session.ErrorFlag = false;
    ReadModuleFile(analysis, session, path, m);
}

bool OfferToSaveModuleFile(Analysis& analysis, Session& session, int m) {
    const QString question =
        QStringLiteral("Save changes to ") + session.ModuleFilePath[m] + QStringLiteral("?");
    if (offerToSave(analysis, session, m, question, QStringLiteral("Save Module")))
        return true;
    session.ErrorFlag = true;
    return false;
}

void ReloadModuleFile(Analysis& analysis, Session& session, int m) {
    session.ErrorFlag = false;
    const QString path = session.ModuleFilePath[m];
    if (!OfferToSaveModuleFile(analysis, session, m))
        return;
    ModuleBusyPointer busy;
    session.ErrorFlag = false;
    ReadModuleFile(analysis, session, path, m);
}

void SaveModuleFile(Analysis& analysis, Session& session, int m) {
    if (!hasFile(session, m)) {
        SaveModuleFileAs(analysis, session, m);
        return;
    }
    ModuleBusyPointer busy;
    if (WriteModuleFile(analysis, session, session.ModuleFilePath[m], m))
        session.ModuleChanged[m] = false;
}

void SaveModuleFileAs(Analysis& analysis, Session& session, int m) {
    FileDialogRequest request = moduleFileDialog(QStringLiteral("Save Module As"));
    request.promptOverwrite = true;
    if (hasFile(session, m)) {
        request.fileName = session.ModuleFileName[m];
        request.folder = session.ModuleFileFolder[m];
    } else {
        request.fileName = QStringLiteral("*.mdl");
    }
    session.ErrorFlag = false;
    const std::optional<QString> chosen = ui().saveFileName(request);
    if (!chosen || chosen->trimmed().isEmpty()) {
        session.ErrorFlag = true;
        return;
    }
    const QString path = ModuleFileSavePath(*chosen);
    ModuleBusyPointer busy;
    // The slot names the new file only once it has been written.
    if (!WriteModuleFile(analysis, session, path, m))
        return;
    session.ModuleFilePath[m] = path;
    session.ModuleFileName[m] = GetFileName(path);
    session.ModuleFileFolder[m] = GetFolder(path);
    session.ModuleChanged[m] = false;
}
