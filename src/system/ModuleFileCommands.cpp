/*
 * Carries out the user's commands on a module slot: open, close, reload, save and save under a new
 * name. Commands that would replace a slot's content first go through offerToSave and stop unless
 * it returns Done. The file work itself is left to ReadModuleFile and WriteModuleFile, which show
 * their own failure messages, so a command only passes on the outcome. The session's path and
 * changed flag for the slot decide whether a question or a file dialog is needed.
 */
#include "system/ModuleFileCommands.h"

#include "document/FilePaths.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/UiServices.h"
#include "system/ModuleFile.h"
#include "system/ModuleSlot.h"

namespace {

// Stands in the path field of a closed slot, so code that wants a real path has to ask hasFile
// first.
const QString kUntitledModule = QStringLiteral("(Untitled)");

bool hasFile(const Session& s, int m) {
    const QString path = s.ModuleFilePath[m].trimmed();
    return !path.isEmpty() && path != kUntitledModule;
}

// Asks whether to save a changed slot: anything but done when the user
// cancelled or the save did not complete, so that the slot must stay as it is.
FileOutcome offerToSave(Analysis& a, Session& s, int m, const QString& question,
                        const QString& title) {
    // An unchanged slot counts as done without a question.
    if (!s.ModuleChanged[m])
        return FileOutcome::Done;
    const MsgAnswer answer = MsgBox(question, MsgButtons::YesNoCancel, MsgIcon::None, title);
    if (answer == MsgAnswer::Cancel)
        return FileOutcome::Cancelled;
    // The result of the save is passed on, so cancelling the Save As dialog also cancels the
    // command that asked. Answering No gives Done, and the caller may then discard the changes.
    if (answer == MsgAnswer::Yes)
        return SaveModuleFile(a, s, m);
    return FileOutcome::Done;
}

// The outcome of a command that ends with the slot read or written.
FileOutcome doneIf(bool ok) {
    return ok ? FileOutcome::Done : FileOutcome::Failed;
}

FileDialogRequest moduleFileDialog(const QString& title) {
    FileDialogRequest request;
    request.title = title;
    request.filter = kModuleFileFilter;
    return request;
}

}  // namespace

// Surrounding blanks are dropped. A name without an extension gets one, so "pump" becomes
// "pump.mdl", while "pump.mdl" comes back as it is.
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

FileOutcome CloseModuleFile(Analysis& analysis, Session& session, int m) {
    const QString question = hasFile(session, m)
                                 ? QStringLiteral("Save module changes to ") +
                                       session.ModuleFilePath[m] + QStringLiteral("?")
                                 : QStringLiteral("Save module changes to file?");
    if (const FileOutcome asked =
            offerToSave(analysis, session, m, question, QStringLiteral("Save Module File"));
        asked != FileOutcome::Done)
        return asked;
    // The busy pointer starts only after the questions have been answered.
    ModuleBusyPointer busy;
    ResetSystemModule(analysis, session, m);
    // With the placeholder set, hasFile is false and the next save asks for a name.
    session.ModuleFilePath[m] = kUntitledModule;
    session.ModuleFileName[m].clear();
    session.ModuleFileFolder[m].clear();
    return FileOutcome::Done;
}

FileOutcome OpenModuleFile(Analysis& analysis, Session& session, int m) {
    FileDialogRequest request = moduleFileDialog(QStringLiteral("Open System Module File"));
    request.mustExist = true;
    if (hasFile(session, m)) {
        request.fileName = session.ModuleFilePath[m].trimmed();
        request.folder = GetFolder(request.fileName);
    }
    // A module without a name is named by its file ("(Untitled)" without one).
    QString named = analysis.system.SystemModuleTable.ModuleName[m].trimmed();
    if (named.isEmpty())
        named = session.ModuleFilePath[m].trimmed();
    if (named.isEmpty())
        named = QStringLiteral("(Untitled)");
    const QString question = QStringLiteral("Save changes to ") + named + QStringLiteral("?");
    if (const FileOutcome asked =
            offerToSave(analysis, session, m, question, QStringLiteral("Save Module"));
        asked != FileOutcome::Done)
        return asked;
    // The offer to save comes before this dialog. Cancelling here leaves the slot's content in
    // place, although its changes may already have been saved.
    const std::optional<QString> chosen = ui().openFileName(request);
    if (!chosen)
        return FileOutcome::Cancelled;
    QString path = chosen->trimmed();
    QString name;
    QString folder;
    QString extension = QStringLiteral("mdl");
    NormalizeFilePath(path, name, folder, extension);
    ModuleBusyPointer busy;
    return doneIf(ReadModuleFile(analysis, session, path, m));
}

namespace {

FileOutcome offerToSaveSlot(Analysis& analysis, Session& session, int m) {
    const QString question =
        QStringLiteral("Save changes to ") + session.ModuleFilePath[m] + QStringLiteral("?");
    return offerToSave(analysis, session, m, question, QStringLiteral("Save Module"));
}

}  // namespace

// True also when there was nothing to save or the user answered No; false means the user cancelled
// or the save failed, and the caller should leave the slot alone.
bool OfferToSaveModuleFile(Analysis& analysis, Session& session, int m) {
    return offerToSaveSlot(analysis, session, m) == FileOutcome::Done;
}

FileOutcome ReloadModuleFile(Analysis& analysis, Session& session, int m) {
    const QString path = session.ModuleFilePath[m];
    // Answering No goes on to the read, which replaces the slot's unsaved changes with the content
    // of the file.
    if (const FileOutcome asked = offerToSaveSlot(analysis, session, m);
        asked != FileOutcome::Done)
        return asked;
    ModuleBusyPointer busy;
    return doneIf(ReadModuleFile(analysis, session, path, m));
}

FileOutcome SaveModuleFile(Analysis& analysis, Session& session, int m) {
    // A slot without a real path cannot be written directly, so the user chooses one.
    if (!hasFile(session, m))
        return SaveModuleFileAs(analysis, session, m);
    ModuleBusyPointer busy;
    if (!WriteModuleFile(analysis, session, session.ModuleFilePath[m], m))
        return FileOutcome::Failed;
    // Cleared only after a successful write. After a failure the slot still counts as changed, and
    // closing it asks again.
    session.ModuleChanged[m] = false;
    return FileOutcome::Done;
}

FileOutcome SaveModuleFileAs(Analysis& analysis, Session& session, int m) {
    FileDialogRequest request = moduleFileDialog(QStringLiteral("Save Module As"));
    request.promptOverwrite = true;
    if (hasFile(session, m)) {
        request.fileName = session.ModuleFileName[m];
        request.folder = session.ModuleFileFolder[m];
    } else {
        request.fileName = QStringLiteral("*.mdl");
    }
    const std::optional<QString> chosen = ui().saveFileName(request);
    // A blank name is treated like a cancelled dialog, so nothing is written and no message
    // appears.
    if (!chosen || chosen->trimmed().isEmpty())
        return FileOutcome::Cancelled;
    const QString path = ModuleFileSavePath(*chosen);
    ModuleBusyPointer busy;
    // The slot names the new file only once it has been written.
    if (!WriteModuleFile(analysis, session, path, m))
        return FileOutcome::Failed;
    // Path, name and folder describe the same file and are set together, as ReadModuleFile does;
    // the next save and the dialogs rely on them agreeing.
    session.ModuleFilePath[m] = path;
    session.ModuleFileName[m] = GetFileName(path);
    session.ModuleFileFolder[m] = GetFolder(path);
    session.ModuleChanged[m] = false;
    return FileOutcome::Done;
}
