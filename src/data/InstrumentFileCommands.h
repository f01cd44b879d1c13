#pragma once
// The Database menu of the instrument database windows, apart from the
// windows: New, Open, Save As and Close of the one instrument database that
// the program works on. The functions ask the user, check and copy files and
// change the shared state (InstrumentDatabasePath, InstrumentDbOpen, the
// settings file); the windows then bind their lists to what they leave.
#include <QString>
#include <optional>

#include "data/DatabaseConnection.h"
#include "data/InstrumentDatabase.h"

// The path Save As writes: the chosen file name with an extension of three
// characters dropped, then ".mdb" appended ("backup.old" gives "backup.mdb",
// "Backup.MDB" gives "Backup.mdb").
QString saveAsTargetPath(const QString& chosen);

// Whether the file opens as a database and both tables can be read.
bool isInstrumentDatabaseFile(const QString& path);

// New: with a database open, asks whether it may be closed ("Close
// Database?"). False when the user cancels.
bool confirmNewInstrumentDatabase(bool open);

// Open: the file dialog (preset with the current database), then the check of
// the chosen file. A file that is no instrument database gives the "Invalid
// Database" question, which offers the dialog again. fullCheck adds the
// field check of CheckInstrumentDatabase, with its messages. Gives the
// accepted path exactly as chosen; nothing when the user cancelled (ErrorFlag
// set) or gave up. Nothing of the shared state changes here.
std::optional<QString> chooseInstrumentDatabaseToOpen(const InstrumentDbState& db, bool fullCheck);

// The accepted file becomes the program's instrument database: its path in
// InstrumentDatabasePath and the settings file, InstrumentDbOpen set.
void takeOpenedInstrumentDatabase(const InstrumentDbState& db, const QString& path);

// Copies the database at source to target through SQLite's own copy: into a
// new file in the target's folder, renamed over the target only when the
// copy is complete. On a failure the target is as it was and no new file
// stays. The source is only read.
UnitsDatabaseResult copyInstrumentDatabase(const QString& source, const QString& target);

enum class SaveAsOutcome {
    NotDone,   // not open, cancelled, or the copy failed (told): nothing changed
    SameFile,  // the chosen name is the open database: nothing copied
    Copied,    // the copy is InstrumentDatabasePath now
};
// Save As: "Database not open yet." when none is open; else the dialog, the
// name rule, and the copy. After a copy the program works on it; the
// settings file keeps naming the database last opened.
SaveAsOutcome SaveInstrumentDatabaseAs(const InstrumentDbState& db);

// Close: no database open, the path "(Untitled)".
void closeInstrumentDatabaseState(const InstrumentDbState& db);

// The text shown for an unexpected failure of a database command.
void tellDatabaseCommandFailure(const QString& what, const UnitsDatabaseResult& r);
