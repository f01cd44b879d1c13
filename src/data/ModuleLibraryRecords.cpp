/*
 * Builds the sort orders of the module library and runs its read queries. Field names cannot be
 * bound as values, so they are written into the SQL text, and only names from fixed lists get that
 * far; indexes and file names are bound. Each sort ends in a record index, which gives records
 * with equal keys a settled order. The readers that fill a caller's list empty it before opening
 * the library, so rows of an earlier call do not outlast a failure.
 */
#include "data/ModuleLibraryRecords.h"

#include <QVariant>

#include "data/ModuleLibraryDatabase.h"

namespace {

// The name goes between the brackets unchecked, so callers must pass a known field. The collation
// is attached to each field because in SQL it applies to a single sort term.
QString orderedBy(const QString& field) {
    return QLatin1Char('[') + field + QStringLiteral("] COLLATE ") + QLatin1String(kNameCollation);
}

}  // namespace

QString moduleListOrderBy(const QStringList& fields) {
    QStringList parts;
    QStringList used;
    for (const QString& f : fields) {
        // Unknown and repeated names are dropped, and the others keep their turn: Type, Type, Name
        // sorts by [Type], then [Name].
        if (moduleListFields().contains(f) && !used.contains(f)) {
            used << f;
            parts << orderedBy(f);
        }
    }
    if (parts.isEmpty()) {
        parts << orderedBy(QStringLiteral("Category")) << orderedBy(QStringLiteral("Type"))
              << orderedBy(QStringLiteral("Name"));
    }
    // Equal keys keep the order in which the modules were stored.
    parts << QStringLiteral("[Module Index]");
    // The leading space matters, as callers append this directly to their SELECT text.
    return QStringLiteral(" ORDER BY ") + parts.join(QStringLiteral(", "));
}

QString moduleListOrder(int first, int second) {
    const QStringList& keys = moduleSortFields();
    const auto valid = [&](int k) { return k >= 0 && k < keys.size(); };
    // Both indices must be valid; a single good one, as in (3, -1), still gives the default order.
    // Two equal ones leave one sort key, because moduleListOrderBy drops the repeat.
    if (valid(first) && valid(second))
        return moduleListOrderBy({keys[first], keys[second]});
    return moduleListOrderBy({});
}

UnitsDatabaseResult readLibraryModulesBy(const QString& path, const QStringList& fields,
                                         QList<QSqlRecord>& rows) {
    rows.clear();
    DatabaseConnection db(path, DatabaseConnection::Mode::ReadOnly);
    return db.exec(QStringLiteral("SELECT * FROM [Modules]") + moduleListOrderBy(fields), {},
                   &rows);
}

UnitsDatabaseResult readAllLibraryParameters(const QString& path, const QString& field,
                                             QList<QSqlRecord>& rows) {
    rows.clear();
    // Only these two names can reach the SQL text, whatever the caller passes.
    const QString key =
        field == QLatin1String("Parameter Name") ? field : QStringLiteral("Description");
    DatabaseConnection db(path, DatabaseConnection::Mode::ReadOnly);
    return db.exec(QStringLiteral("SELECT * FROM [Parameter List] ORDER BY ") + orderedBy(key) +
                       QStringLiteral(", [Parameter Index]"),
                   {}, &rows);
}

UnitsDatabaseResult readLibraryModules(const QString& path, QList<QSqlRecord>& rows, int first,
                                       int second) {
    rows.clear();
    DatabaseConnection db(path, DatabaseConnection::Mode::ReadOnly);
    return db.exec(QStringLiteral("SELECT * FROM [Modules]") + moduleListOrder(first, second), {},
                   &rows);
}

UnitsDatabaseResult readLibraryParameters(const QString& path, qint64 moduleIndex,
                                          QList<QSqlRecord>& rows, bool byDescription) {
    rows.clear();
    DatabaseConnection db(path, DatabaseConnection::Mode::ReadOnly);
    // The module index is bound to the question mark, and the sort is appended after the
    // condition. Rows with the same description fall back to their [Parameter Index].
    QString sql = QStringLiteral("SELECT * FROM [Parameter List] WHERE [Module Index] = ?");
    sql += byDescription ? QStringLiteral(" ORDER BY ") + orderedBy(QStringLiteral("Description")) +
                               QStringLiteral(", [Parameter Index]")
                         : QStringLiteral(" ORDER BY [Parameter Index]");
    return db.exec(sql, {moduleIndex}, &rows);
}

std::optional<qint64> findModuleByFile(const QString& path, const QString& fileName,
                                       const QString& folder) {
    DatabaseConnection db(path, DatabaseConnection::Mode::ReadOnly);
    QList<QSqlRecord> rows;
    // When several records name the same file, the sort before LIMIT 1 settles which one is
    // returned. A query that fails gives nothing, just like a file without a record, so the caller
    // cannot tell the two apart.
    if (!db.exec(QStringLiteral("SELECT [Module Index] FROM [Modules] WHERE [File Name] = ? AND "
                                "[File Location] = ?") +
                     moduleListOrder() + QStringLiteral(" LIMIT 1"),
                 {fileName, folder}, &rows)
             .ok() ||
        rows.isEmpty())
        return std::nullopt;
    return rows.first().value(0).toLongLong();
}

QString recordText(const QSqlRecord& record, const QString& field) {
    // The index is tested first, since a missing field gives -1, which is no position to read
    // from.
    const int i = record.indexOf(field);
    return i < 0 || record.isNull(i) ? QString() : record.value(i).toString();
}
