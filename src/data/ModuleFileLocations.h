#pragma once
// Where the module library's module files lie: the default folder kept in
// the settings file, the same-file test, and the commands that move, copy or
// re-point the files of one module or of every module. A library record is
// changed only after its file step has succeeded, a source file is deleted
// only after its copy has been checked at the target and the record names
// it, and a file is never copied onto itself. Questions and failures go
// through the user-interface services.
#include <QList>
#include <QString>
#include <QStringList>

#include "data/DatabaseConnection.h"

inline const QString kDefaultLocationKey = QStringLiteral("Default Location");

// The default folder of module files ("" when none is set), trimmed.
QString readDefaultModuleLocation();
// Writes the folder under the key; false when the settings file refused it.
bool writeDefaultModuleLocation(const QString& folder);

// True when both paths name one file: the same text, the same canonical path,
// or the same file through a link (never by letter case alone).
bool isSameModuleFile(const QString& a, const QString& b);

// The file fields of a [Modules] record.
struct ModuleFileRecord {
    qint64 moduleIndex = 0;
    QString fileName;
    QString location;
};
// Every record, ordered by [File Location].
UnitsDatabaseResult readModuleFileRecords(const QString& library, QList<ModuleFileRecord>& rows);
// Sets [File Name] and [File Location] of one record (bound values).
UnitsDatabaseResult repointModuleRecord(const QString& library, qint64 moduleIndex,
                                        const QString& fileName, const QString& location);

// One module's file step: the file at source goes to target (copied, or
// copied and then deleted at source), and the record then names
// recordName in recordLocation.
struct ModuleFileStep {
    QString library;
    qint64 moduleIndex = 0;
    QString source;
    QString target;
    bool move = true;
    QString questionName;    // the overwrite question's file name
    QString questionFolder;  // and folder
    QString missingFolder;   // the folder named when no file is found
    QString recordName;
    QString recordLocation;
};
enum class ModuleFileOutcome {
    Done,       // the file placed (or the target's file kept) and the record re-pointed
    Unchanged,  // source and target are one file: nothing to do
    Stopped,    // cancelled, or no file found (the message said so)
    Failed,     // a copy, check or record update failed (the message said so)
};
ModuleFileOutcome runModuleFileStep(const ModuleFileStep& step);

// The commands on all modules, with the default folder.
enum class AllModulesCommand { Move, Copy, Set };
// Runs the command record by record. A module already at the default, one
// whose file is missing (Move, Copy) or one whose file's name is taken in the
// default by another file (Move, Copy) keeps its record; a failure for one
// module leaves that module as it was and the command goes on. One message at
// the end lists the modules that were not moved or copied.
void runAllModulesCommand(const QString& library, const QString& defaultFolder,
                          AllModulesCommand command);
