#include "document/AuxiliaryFiles.h"

#include <QFileInfo>

#include "document/AnalysisWriter.h"
#include "document/FilePaths.h"
#include "model/State.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"

namespace {

struct AuxiliaryKind {
    QString extension;  // without the point; empty for an unknown kind
    QString filter;
    QString openTitle;
    QString saveTitle;
};

AuxiliaryKind kindOf(const QString& kind) {
    auto make = [](const char* ext, const char* filterName, const char* what) {
        const QString e = QString::fromLatin1(ext);
        const QString w = QString::fromLatin1(what);
        return AuxiliaryKind{e,
                             QString::fromLatin1(filterName) + QStringLiteral(" (*.") + e +
                                 QStringLiteral(")|*.") + e,
                             QStringLiteral("Open ") + w + QStringLiteral(" File"),
                             QStringLiteral("Save ") + w + QStringLiteral(" File As")};
    };
    if (kind == QLatin1String("dgm"))
        return make("dgm", "System Diagram", "System Diagram");
    if (kind == QLatin1String("sqn"))
        return make("sqn", "System Equation", "System Equation");
    if (kind == QLatin1String("erq"))
        return make("erq", "Error Equation", "Error Equation");
    if (kind == QLatin1String("usr"))
        return make("usr", "User File", "User Scratchpad");
    return {};
}

// The folder of a path that has one, else the analysis's folder.
QString startFolder(const AuxiliaryFolders& folders, const QString& path) {
    const QString p = path.trimmed();
    if (p.contains(QLatin1Char('/')))
        return GetFolder(p);
    return folders.analysisFolder;
}

qsizetype nameStart(const QString& path) {
    return path.lastIndexOf(QLatin1Char('/')) + 1;
}

void reportWriteFailure(const FileFailure& failure) {
    MsgBox(QStringLiteral("Error writing file\r\n") + failure.path +
               QStringLiteral("\r\n\r\nError # ") + QString::number(failure.number) +
               QStringLiteral("\r\n") + failure.description,
           MsgButtons::OK, MsgIcon::Critical, QStringLiteral("File Write Error"));
}

}  // namespace

FileOutcome OpenAuxiliaryFile(Session& session, QString& path, const QString& kind) {
    const QString noHome;
    return OpenAuxiliaryFile(AuxiliaryFolders{session.AnalysisFileFolder, noHome}, path, kind);
}

FileOutcome OpenAuxiliaryFile(const AuxiliaryFolders& folders, QString& path, const QString& kind) {
    const AuxiliaryKind k = kindOf(kind);
    FileDialogRequest request;
    request.title = k.openTitle;
    request.filter = k.filter;
    request.filterIndex = 1;
    request.folder = startFolder(folders, path);
    request.mustExist = true;
    const std::optional<QString> chosen = ui().openFileName(request);
    if (!chosen || chosen->trimmed().isEmpty())
        return FileOutcome::Cancelled;
    const QString picked = chosen->trimmed();
    const qsizetype start = nameStart(picked);
    QString result = picked;
    // A file whose extension differs only in case is the file the user
    // picked: renaming it would name a file that is not there.
    const bool sameExtension =
        !k.extension.isEmpty() &&
        QFileInfo(picked).suffix().compare(k.extension, Qt::CaseInsensitive) == 0 &&
        QFileInfo(picked).isFile();
    if (!k.extension.isEmpty() && !sameExtension)
        result = picked.left(start) + withFileExtension(picked.mid(start), k.extension);
    if (!QFileInfo(result).isFile()) {
        MsgBox(QStringLiteral("The file ") + result + QStringLiteral(" does not exist."),
               MsgButtons::OK, MsgIcon::Exclamation,
               k.openTitle.isEmpty() ? kProgramTitle : k.openTitle);
        return FileOutcome::Failed;
    }
    path = result;
    return FileOutcome::Done;
}

FileOutcome SaveAuxiliaryFileAs(Session& session, Settings& settings, QString& path,
                                const QString& kind) {
    return SaveAuxiliaryFileAs(AuxiliaryFolders{session.AnalysisFileFolder, settings.HomeFolder},
                               path, kind);
}

FileOutcome SaveAuxiliaryFileAs(const AuxiliaryFolders& folders, QString& path,
                                const QString& kind) {
    const AuxiliaryKind k = kindOf(kind);
    FileDialogRequest request;
    request.title = k.saveTitle;
    request.filter = k.filter;
    request.filterIndex = 1;
    request.fileName = path;
    request.folder = startFolder(folders, path);
    request.promptOverwrite = true;
    const std::optional<QString> chosen = ui().saveFileName(request);
    const QString picked = chosen ? chosen->trimmed() : QString();
    const qsizetype start = nameStart(picked);
    QString name = picked.mid(start);
    if (name.isEmpty())
        return FileOutcome::Cancelled;
    // Only the file name's own extension goes, never a point in a folder.
    if (!GetFileExtension(name).isEmpty() && name.at(name.size() - 4) == QLatin1Char('.'))
        name.chop(4);
    if (!k.extension.isEmpty())
        name += QLatin1Char('.') + k.extension;
    const QString target = picked.left(start) + name;
    if (RefuseTempFolderTarget(folders.homeFolder, target))
        return FileOutcome::Failed;
    // The dialog asked about the name typed; a file that only the forced
    // extension reaches is not replaced without asking.
    if (target != picked && QFileInfo::exists(target) &&
        MsgBox(target + QStringLiteral(" already exists.\r\nDo you want to replace it?"),
               MsgButtons::YesNo, MsgIcon::Exclamation,
               k.saveTitle.isEmpty() ? kProgramTitle : k.saveTitle) != MsgAnswer::Yes)
        return FileOutcome::Cancelled;
    path = target;
    return FileOutcome::Done;
}

bool WriteAuxiliaryFile(const QString& path, const QByteArray& contents) {
    FileFailure failure;
    if (saveFileAtomically(path, contents, &failure))
        return true;
    reportWriteFailure(failure);
    return false;
}

bool CopyAuxiliaryFile(const QString& source, const QString& path) {
    QByteArray bytes;
    FileFailure failure;
    if (!readWholeFile(source, bytes, &failure)) {
        MsgBox(QStringLiteral("Error reading file\r\n") + failure.path +
                   QStringLiteral("\r\n\r\nError # ") + QString::number(failure.number) +
                   QStringLiteral("\r\n") + failure.description,
               MsgButtons::OK, MsgIcon::Critical, QStringLiteral("File Read Error"));
        return false;
    }
    return WriteAuxiliaryFile(path, bytes);
}
