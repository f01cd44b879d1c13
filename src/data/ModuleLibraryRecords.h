#pragma once
// Reading the module library: the module list in its order, a module's
// parameter rows, and the module that catalogues a given module file. Each
// call opens the file for reading and closes it again.
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>

#include "data/DatabaseConnection.h"

// The ORDER BY of the module list: the default [Category],[Type],[Name], or
// the sort fields at list indices first and second (0 to 12; the same one
// once). Names come from the fixed list only; another index gives the default.
QString moduleListOrder(int first = -1, int second = -1);

// The ORDER BY of these [Modules] fields in turn (each once; a name outside
// the table's fields is left out; none gives the default).
QString moduleListOrderBy(const QStringList& fields);

// Every [Modules] record in that order.
UnitsDatabaseResult readLibraryModules(const QString& path, QList<QSqlRecord>& rows, int first = -1,
                                       int second = -1);

// Every [Modules] record ordered by these fields (moduleListOrderBy).
UnitsDatabaseResult readLibraryModulesBy(const QString& path, const QStringList& fields,
                                         QList<QSqlRecord>& rows);

// Every module's [Parameter List] rows, ordered by [Parameter Name] or
// [Description] (another name gives [Description]).
UnitsDatabaseResult readAllLibraryParameters(const QString& path, const QString& field,
                                             QList<QSqlRecord>& rows);

// The [Parameter List] rows of one module, by [Description] when ordered,
// else as stored.
UnitsDatabaseResult readLibraryParameters(const QString& path, qint64 moduleIndex,
                                          QList<QSqlRecord>& rows, bool byDescription = false);

// The [Module Index] of the first record (in the default order) whose [File
// Name] and [File Location] are these texts; nothing when there is none.
std::optional<qint64> findModuleByFile(const QString& path, const QString& fileName,
                                       const QString& folder);

// A field of a record as text; empty for Null or a missing field.
QString recordText(const QSqlRecord& record, const QString& field);
