/*
 * Lets the user pick, check, copy and close the instrument database. Opening takes two stages: a
 * path is chosen and checked first, and a separate call then records it and marks the database
 * open. Save As does both in one call, moving the shared state to the copy only once copying has
 * succeeded. The state arrives as a const reference, yet its members are written through it, so
 * const does not mean unchanged here.
 */
#include "data/InstrumentFileCommands.h"

#include <QDir>
#include <QFileInfo>

#include "data/InstrumentDatabase.h"
#include "document/FilePaths.h"
#include "model/State.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"

namespace {

const QString kFilter = QStringLiteral("Instrument Database (*.mdb)|*.mdb");
const QString kCrLf = QStringLiteral("\r\n");

// Serves both the open and the save dialog. An empty path and the "(Untitled)" left by
// closeInstrumentDatabaseState name no file, so the name box is preset with "*.mdb" instead.
FileDialogRequest databaseDialog(const QString& path, const QString& title) {
    FileDialogRequest request;
    request.title = title;
    request.filter = kFilter;
    request.filterIndex = 1;
    const QString current = path.trimmed();
    request.fileName = current.isEmpty() || current == QLatin1String("(Untitled)")
                           ? QStringLiteral("*.mdb")
                           : current;
    request.promptOverwrite = true;
    return request;
}

}  // namespace

// For "data/backup.old" the name is the last 10 of 15 characters, so the folder is the first 5,
// "data/"; four characters come off the name and the result is "data/backup.mdb". The folder is
// cut by length and so keeps its own separators.
QString saveAsTargetPath(const QString& chosen) {
    const QString path = chosen.trimmed();
    const QString name = GetFileName(path).isEmpty() ? path : GetFileName(path);
    const QString folder = path.left(path.size() - name.size());
    QString stem = name;
    if (!GetFileExtension(name).isEmpty())
        stem.chop(4);
    return folder + stem + QStringLiteral(".mdb");
}

// The status of each statement decides; the fetched rows are not looked at, so a database whose
// tables are still empty passes.
bool isInstrumentDatabaseFile(const QString& path) {
    DatabaseConnection db(path, DatabaseConnection::Mode::ReadOnly);
    if (!db.isOpen())
        return false;
    for (const char* sql :
         {"SELECT * FROM [Instruments] LIMIT 1", "SELECT * FROM [Parameters] LIMIT 1"}) {
        QList<QSqlRecord> rows;
        if (!db.exec(QLatin1String(sql), {}, &rows).ok())
            return false;
    }
    return true;
}

bool confirmNewInstrumentDatabase(bool open) {
    if (!open)
        return true;
    return MsgBox(QStringLiteral("Creating a new database will close the current database.") +
                      kCrLf + QStringLiteral("Do you want to continue?"),
                  MsgButtons::OKCancel, MsgIcon::None,
                  QStringLiteral("Close Database?")) == MsgAnswer::OK;
}

std::optional<QString> chooseInstrumentDatabaseToOpen(const InstrumentDbState& db, bool fullCheck) {
    for (;;) {
        // Cleared on every round and set below for a cancelled or empty choice. A declined
        // "Invalid Database" question returns nothing without setting it, which lets the caller
        // tell the two apart.
        db.errorFlag = false;
        const std::optional<QString> chosen =
            ui().openFileName(databaseDialog(db.path, QStringLiteral("Open Instrument Database")));
        if (!chosen || chosen->trimmed().isEmpty()) {
            db.errorFlag = true;
            return std::nullopt;
        }
        const QString path = chosen->trimmed();
        if (!isInstrumentDatabaseFile(path)) {
            if (MsgBox(QStringLiteral("The selected file is not a Velmoran instrumentation "
                                      "database.") +
                           kCrLf + kCrLf +
                           QStringLiteral("Would you like to search for the instrumentation "
                                          "database?"),
                       MsgButtons::YesNo, MsgIcon::Question,
                       QStringLiteral("Invalid Database")) == MsgAnswer::Yes)
                continue;
            return std::nullopt;
        }
        // Runs after the table probe, so a file without both tables gets the question above and
        // never reaches the field check. A failure here ends the command without offering the
        // dialog again.
        if (fullCheck && !CheckInstrumentDatabase(path))
            return std::nullopt;
        return path;
    }
}

void takeOpenedInstrumentDatabase(const InstrumentDbState& db, const QString& path) {
    // The file that was checked is the one recorded: no extension is added
    // that would name another file or none.
    db.file = GetFileName(path);
    db.path = path;
    // Written from db.path, which therefore has to be assigned first.
    WriteProfileString(QStringLiteral("Instrument Database"), QStringLiteral("Database Name"),
                       db.path);
    db.open = true;
}

UnitsDatabaseResult copyInstrumentDatabase(const QString& source, const QString& target) {
    // A bare "inv.mdb" is judged by the working directory. Testing the folder before copying lets
    // the message name it.
    const QString folder = QFileInfo(target).absolutePath();
    if (!QFileInfo(folder).isDir())
        return UnitsDatabaseResult::fromEngine(
            14,
            QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(folder)));
    return copyDatabaseFile(source, target);
}

SaveAsOutcome SaveInstrumentDatabaseAs(const InstrumentDbState& db) {
    if (!db.open) {
        MsgBox(QStringLiteral("Database not open yet."), MsgButtons::OK);
        return SaveAsOutcome::NotDone;
    }
    const QString source = db.path;
    db.errorFlag = false;
    const std::optional<QString> chosen = ui().saveFileName(
        databaseDialog(db.path, QStringLiteral("Save Instrument Database As...")));
    if (!chosen || chosen->trimmed().isEmpty()) {
        db.errorFlag = true;
        return SaveAsOutcome::NotDone;
    }
    // From here on this path, not the name typed, is compared, asked about and written.
    const QString target = saveAsTargetPath(*chosen);
    // The same file by the file system, never by letter case: on Linux
    // "Inv.mdb" and "inv.mdb" are two files.
    if (isSameFile(source, target))
        return SaveAsOutcome::SameFile;
    // The dialog asked about the name it was given; the name rule may have
    // made another one of it.
    if (target != chosen->trimmed() && QFileInfo::exists(target) &&
        MsgBox(QDir::toNativeSeparators(target) + QStringLiteral(" already exists.") + kCrLf +
                   QStringLiteral("Do you want to replace it?"),
               MsgButtons::YesNo, MsgIcon::Exclamation,
               QStringLiteral("Save Instrument Database As...")) != MsgAnswer::Yes)
        return SaveAsOutcome::NotDone;
    // The recorded path, file name and open flag are still untouched, so a failed copy leaves the
    // program on the source. This failure is told by the message and the outcome, not by
    // errorFlag.
    if (const UnitsDatabaseResult r = copyInstrumentDatabase(source, target); !r.ok()) {
        MsgBox(QStringLiteral("The instrument database could not be saved as") + kCrLf +
                   QDir::toNativeSeparators(target) + kCrLf + r.description + kCrLf +
                   QStringLiteral("The database in use is still ") +
                   QDir::toNativeSeparators(source) + QLatin1Char('.'),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Database Not Saved"));
        return SaveAsOutcome::NotDone;
    }
    db.file = GetFileName(target);
    db.path = target;
    db.open = true;
    // Fills an empty key only; a sort order already chosen carries over to the copy.
    if (db.itemSortKey.isEmpty())
        db.itemSortKey = QStringLiteral("Control Number");
    return SaveAsOutcome::Copied;
}

// Changes these two fields only; db.file and the sort keys keep their last values. databaseDialog
// compares with this same path text, so the two literals must stay equal.
void closeInstrumentDatabaseState(const InstrumentDbState& db) {
    db.open = false;
    db.path = QStringLiteral("(Untitled)");
}

void tellDatabaseCommandFailure(const QString& what, const UnitsDatabaseResult& r) {
    MsgBox(what + kCrLf + r.description, MsgButtons::OK, MsgIcon::Exclamation);
}
