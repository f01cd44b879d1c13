#include "data/ModuleFileLocations.h"

#include <QFile>
#include <QFileInfo>
#include <QVariant>

#include "data/ModuleLibraryDatabase.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool fileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// The copy of source at target, written beside the target and renamed over
// it, then read back and compared. Empty when it is there; else why not.
QString copyModuleFile(const QString& source, const QString& target) {
    QByteArray bytes;
    FileFailure failure;
    if (!readWholeFile(source, bytes, &failure))
        return QStringLiteral("It could not be read: ") + failure.description;
    if (!saveFileAtomically(target, bytes, &failure))
        return QStringLiteral("It could not be written to the new folder: ") + failure.description;
    QByteArray check;
    if (!readWholeFile(target, check) || check != bytes)
        return QStringLiteral("The copy does not match the file.");
    return {};
}

// Deletes source after its copy: a read-only file stays (as the file system
// object left it). Empty when deleted; else why not.
QString deleteModuleFile(const QString& source) {
    const QFileInfo info(source);
    if (!info.isWritable())
        return QStringLiteral("It is read-only and was not deleted.");
    QFile f(source);
    if (!f.remove())
        return QStringLiteral("It could not be deleted: ") + f.errorString();
    return {};
}

void tell(const QString& text, const QString& title) {
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, title);
}

QString shown(const QString& path) {
    return canonicalFilePath(path);
}

}  // namespace

QString readDefaultModuleLocation() {
    return GetProfileString(kModuleLibrarySection, kDefaultLocationKey, QString(), 255).trimmed();
}

bool writeDefaultModuleLocation(const QString& folder) {
    return WriteProfileString(kModuleLibrarySection, kDefaultLocationKey, folder);
}

bool isSameModuleFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty())
        return false;
    return a == b || isSameFile(a, b) || canonicalFilePath(a) == canonicalFilePath(b);
}

UnitsDatabaseResult readModuleFileRecords(const QString& library, QList<ModuleFileRecord>& rows) {
    rows.clear();
    DatabaseConnection db(library, DatabaseConnection::Mode::ReadOnly);
    if (!db.isOpen())
        return db.status();
    QList<QSqlRecord> records;
    const UnitsDatabaseResult r =
        db.exec(QStringLiteral("SELECT [Module Index], [File Name], [File Location] FROM "
                               "[Modules] ORDER BY [File Location], [Module Index]"),
                {}, &records);
    for (const QSqlRecord& q : records)
        rows.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
    return r;
}

UnitsDatabaseResult repointModuleRecord(const QString& library, qint64 moduleIndex,
                                        const QString& fileName, const QString& location) {
    DatabaseConnection db(library, DatabaseConnection::Mode::ReadWrite);
    if (!db.isOpen())
        return db.status();
    return db.transaction([&] {
        QList<QSqlRecord> found;
        UnitsDatabaseResult r =
            db.exec(QStringLiteral("SELECT [Module Index] FROM [Modules] WHERE [Module Index] = ?"),
                    {moduleIndex}, &found);
        if (!r.ok() || found.isEmpty())
            return r;
        return db.exec(QStringLiteral("UPDATE [Modules] SET [File Name] = ?, [File Location] = ? "
                                      "WHERE [Module Index] = ?"),
                       {fileName, location, moduleIndex});
    });
}

ModuleFileOutcome runModuleFileStep(const ModuleFileStep& step) {
    if (isSameModuleFile(step.source, step.target))
        return ModuleFileOutcome::Unchanged;
    const auto repoint = [&] {
        const UnitsDatabaseResult r = repointModuleRecord(step.library, step.moduleIndex,
                                                          step.recordName, step.recordLocation);
        if (!r.ok())
            tell(QStringLiteral("The library record of the module could not be changed.") + kCrLf +
                     r.description,
                 QStringLiteral("Module Library"));
        return r.ok();
    };
    const bool targetThere = fileExists(step.target);
    if (targetThere) {
        const MsgAnswer a = MsgBox(
            QStringLiteral("The file ") + step.questionName +
                QStringLiteral(" already exists in the folder ") + shown(step.questionFolder) +
                QStringLiteral(".") + kCrLf + QStringLiteral("Do you want to overwrite it?"),
            MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Overwrite File?"));
        if (a == MsgAnswer::Cancel)
            return ModuleFileOutcome::Stopped;
        if (a == MsgAnswer::No)
            return repoint() ? ModuleFileOutcome::Done : ModuleFileOutcome::Failed;
    }
    if (!fileExists(step.source)) {
        MsgBox(QStringLiteral("File not found at ") + step.missingFolder + QStringLiteral("."),
               MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Missing File"));
        return ModuleFileOutcome::Stopped;
    }
    const QString why = copyModuleFile(step.source, step.target);
    if (!why.isEmpty()) {
        // A check that failed leaves no stray copy where there was no file.
        if (!targetThere && fileExists(step.target))
            QFile::remove(step.target);
        tell(QStringLiteral("The module file ") + shown(step.source) +
                 QStringLiteral(" could not be copied to ") + shown(step.target) +
                 QStringLiteral(".") + kCrLf + why + kCrLf + QStringLiteral("Nothing was changed."),
             QStringLiteral("File Write Error"));
        return ModuleFileOutcome::Failed;
    }
    if (!repoint()) {
        if (!targetThere)
            QFile::remove(step.target);
        return ModuleFileOutcome::Failed;
    }
    if (step.move) {
        const QString kept = deleteModuleFile(step.source);
        if (!kept.isEmpty())
            tell(QStringLiteral("The module file ") + shown(step.source) +
                     QStringLiteral(" was copied to ") + shown(step.target) +
                     QStringLiteral(", and the library now names the copy.") + kCrLf + kept,
                 QStringLiteral("File Not Deleted"));
    }
    return ModuleFileOutcome::Done;
}

namespace {

// False for a name that also names a folder ("..", "sub/x", "..\\x").
bool isPlainFileName(const QString& name) {
    const QString n = name.trimmed();
    return n != QLatin1String(".") && n != QLatin1String("..") && !n.contains(QLatin1Char('/')) &&
           !n.contains(QLatin1Char('\\'));
}

}  // namespace

void runAllModulesCommand(const QString& library, const QString& defaultFolder,
                          AllModulesCommand command) {
    if (defaultFolder.isEmpty())
        return;
    QList<ModuleFileRecord> records;
    if (!readModuleFileRecords(library, records).ok() || records.isEmpty())
        return;
    QStringList problems;
    const auto note = [&](const QString& path, const QString& why) {
        problems << shown(path) + QStringLiteral(": ") + why;
    };
    for (const ModuleFileRecord& r : records) {
        const QString current = JoinPath(r.location, r.fileName);
        // A name that reaches into another folder would put the file outside
        // the default (a library from elsewhere, or a damaged one).
        if (!isPlainFileName(r.fileName)) {
            note(current, QStringLiteral("its file name names a folder as well."));
            continue;
        }
        const QString target = JoinPath(defaultFolder, r.fileName);
        if (target.isEmpty() || current == target || isSameModuleFile(current, target))
            continue;
        if (command == AllModulesCommand::Set) {
            const UnitsDatabaseResult u =
                repointModuleRecord(library, r.moduleIndex, r.fileName, defaultFolder);
            if (!u.ok())
                note(current, QStringLiteral("its record could not be changed (") + u.description +
                                  QStringLiteral(")."));
            continue;
        }
        if (!fileExists(current))
            continue;
        if (fileExists(target)) {
            note(current, QStringLiteral("a file of that name is already in the default folder."));
            continue;
        }
        const QString why = copyModuleFile(current, target);
        if (!why.isEmpty()) {
            if (fileExists(target))
                QFile::remove(target);
            note(current, why);
            continue;
        }
        const UnitsDatabaseResult u =
            repointModuleRecord(library, r.moduleIndex, r.fileName, defaultFolder);
        if (!u.ok()) {
            QFile::remove(target);
            note(current, QStringLiteral("its record could not be changed (") + u.description +
                              QStringLiteral(")."));
            continue;
        }
        if (command == AllModulesCommand::Move) {
            const QString kept = deleteModuleFile(current);
            if (!kept.isEmpty())
                note(current, QStringLiteral("copied, and the library names the copy. ") + kept);
        }
    }
    if (problems.isEmpty())
        return;
    const QString what = command == AllModulesCommand::Move   ? QStringLiteral("moved")
                         : command == AllModulesCommand::Copy ? QStringLiteral("copied")
                                                              : QStringLiteral("re-pointed");
    tell(QStringLiteral("These module files were not ") + what + QStringLiteral(" to ") +
             shown(defaultFolder) + QStringLiteral(":") + kCrLf + kCrLf + problems.join(kCrLf),
         QStringLiteral("Module File Locations"));
}
