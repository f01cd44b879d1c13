/*
 * Turns the file a user chose into the path of a library that can be opened, converting a library
 * of the original program on the way. moduleLibraryToOpen decides by what the file is recognized
 * as, and calls importOriginalModuleLibrary only when no earlier import is found. The import fills
 * a file under a working name, one table after another through copyTable, and renames it once
 * nothing has failed. Two kinds of trouble are kept apart: what cannot be taken over is listed in
 * notRead and the import goes on, while a failed read ends it and the working file is removed.
 */
#include "data/ModuleLibraryImport.h"

#include <QFile>
#include <QFileInfo>
#include <QVariant>

#include "data/DatabaseConnection.h"
#include "data/DatabaseSchema.h"
#include "data/ModuleLibraryDatabase.h"
#include "data/SourceFiles.h"
#include "platform/UiServices.h"

namespace {

// One table of the original into ours: the columns both have, by name
// letter case aside; a row that our table refuses is named and left out.
void copyTable(const QString& source, const ModuleLibraryTable& table,
                              DatabaseConnection& db, QStringList& notRead,
                              QString& readFailure) {
    QList<int> sourceColumn;  // per column of ours, the original's; -1 none
    QString insert;
    qint64 row = 0;
    // The first function takes the headings and prepares sourceColumn and insert, the second takes
    // one row of cells at a time and relies on both. The headings must therefore arrive before any
    // row.
    const SourceRowSink sink{
        [&](const QStringList& headings) {
            QStringList names, marks;
            for (const ColumnDefinition& c : table.columns) {
                int found = -1;
                // The search ends at the first match, so of two headings that differ only in
                // letter case the earlier one is used.
                for (int k = 0; k < headings.size() && found < 0; ++k) {
                    if (headings[k].compare(c.name, Qt::CaseInsensitive) == 0)
                        found = k;
                }
                // Added for a column without a match too, so that this list keeps the same index
                // as table.columns, while names and marks hold matches only. With our columns A,
                // B, C and the headings C, A it becomes 1, -1, 0 and the statement names A and C.
                sourceColumn << found;
                if (found >= 0) {
                    names << QLatin1Char('[') + c.name + QLatin1Char(']');
                    marks << QStringLiteral("?");
                } else {
                    notRead << QStringLiteral("[%1] has no field \"%2\"").arg(table.name, c.name);
                }
            }
            for (const QString& h : headings) {
                bool ours = false;
                for (const ColumnDefinition& c : table.columns)
                    ours = ours || h.compare(c.name, Qt::CaseInsensitive) == 0;
                if (!ours)
                    notRead << QStringLiteral("the field \"%1\" of [%2]").arg(h, table.name);
            }
            // The names in the statement are those of our own table definition, and the cells are
            // bound to the question marks.
            insert = QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                         .arg(table.name, names.join(QStringLiteral(", ")),
                              marks.join(QStringLiteral(", ")));
            // Without a common column there is nothing to insert, so false ends the reading, which
            // is reported below as Stopped.
            return !names.isEmpty();
        },
        [&](const QStringList& cells) {
            ++row;
            QVariantList values;
            for (int c = 0; c < table.columns.size(); ++c) {
                // Leaves out the same columns as the statement does; otherwise the values would
                // not line up with the question marks.
                if (sourceColumn[c] < 0)
                    continue;
                const QString text = cells.value(sourceColumn[c]);
                const ColumnDefinition& column = table.columns[c];
                if (column.type == FieldType::Text) {
                    values << text;
                } else {
                    bool ok = false;
                    // A column that is not text takes whole numbers only: " 42 " is stored as 42,
                    // while an empty cell or "12.5" becomes Null.
                    const qlonglong n = text.trimmed().toLongLong(&ok);
                    values << (ok ? QVariant(n) : QVariant());
                }
            }
            const UnitsDatabaseResult r = db.exec(insert, values);
            // A refused row does not end the table, since true is returned either way. The row
            // number is filled in first and the two texts together after it, so a percent sign in
            // the description is not taken for a place marker.
            if (!r.ok())
                notRead << QStringLiteral("row %1 of [%2]: %3").arg(row).arg(table.name, r.description);
            return true;
        }};
    const SourceReadResult r = readAccessTable(source, table.name, sink);
    // The row function always returns true, so Stopped can only come from the headings function
    // and means that no field matched. A missing table is noted and the import goes on; other
    // errors end it through readFailure.
    if (!r.ok() && r.error != SourceReadResult::Error::Stopped) {
        if (r.error == SourceReadResult::Error::TableMissing)
            notRead << QStringLiteral("the table [%1], which the file does not have").arg(table.name);
        else
            readFailure = r.detail;
    } else if (r.error == SourceReadResult::Error::Stopped) {
        notRead << QStringLiteral("the table [%1], which has none of the library's fields")
                       .arg(table.name);
    }
}

}  // namespace

// Only the last extension is dropped: D:/lib/parts.v2.mdb gives D:/lib/parts.v2 (imported).mdb.
QString importedLibraryPath(const QString& source) {
    const QFileInfo info(source);
    return info.path() + QLatin1Char('/') + info.completeBaseName() +
           QStringLiteral(" (imported).mdb");
}

LibraryImportResult importOriginalModuleLibrary(const QString& source, const QString& target) {
    LibraryImportResult out;
    const QString building = target + QStringLiteral(".importing");
    // A file left under the working name by an interrupted import is removed, so that this one
    // starts from nothing.
    QFile::remove(building);
    const UnitsDatabaseResult made = createDatabaseFile(building, moduleLibraryStatements());
    if (!made.ok()) {
        out.why = made.description;
        return out;
    }
    QString readFailure;
    {
        // The connection lives only in this block, so the file is closed before it is renamed or
        // removed below. Windows refuses both while a file is held open.
        DatabaseConnection db(building, DatabaseConnection::Mode::ReadWrite);
        if (!db.isOpen()) {
            out.why = db.status().description;
        } else {
            // One transaction spans all the tables. A read failure only ends the loop and is not
            // returned as an error here; readFailure carries it out of the block, and the file is
            // then dropped.
            const UnitsDatabaseResult r = db.transaction([&] {
                for (const ModuleLibraryTable& table : moduleLibraryTables()) {
                    copyTable(source, table, db, out.notRead, readFailure);
                    if (!readFailure.isEmpty())
                        break;
                }
                return UnitsDatabaseResult{};
            });
            if (!r.ok())
                out.why = r.description;
        }
    }
    if (!readFailure.isEmpty())
        out.why = readFailure;
    // An empty why means that all went well so far. QFile::rename does not replace an existing
    // file, so a target that is already there makes the import fail and stays untouched.
    if (out.why.isEmpty() && !QFile::rename(building, target))
        out.why = QStringLiteral("The library %1 could not be written.").arg(target);
    if (!out.why.isEmpty()) {
        QFile::remove(building);
        return out;
    }
    out.ok = true;
    return out;
}

std::optional<QString> moduleLibraryToOpen(const QString& chosen) {
    const LibraryRecognition kind = recognizeModuleLibrary(chosen);
    if (kind == LibraryRecognition::Library)
        return chosen;
    const QString title = QStringLiteral("Failure Opening Database");
    if (kind != LibraryRecognition::OriginalEngine) {
        MsgBox(libraryRecognitionMessage(chosen, kind), MsgButtons::OK, MsgIcon::Exclamation,
               title);
        return std::nullopt;
    }
    const QString target = importedLibraryPath(chosen);
    // Imported before: that library is the one.
    if (recognizeModuleLibrary(target) == LibraryRecognition::Library)
        return target;
    // Reached only when the target is not a library of ours, so a file standing there is some
    // other file and is kept. Asked before the check above, this would refuse every library
    // imported earlier.
    if (QFileInfo::exists(target)) {
        MsgBox(chosen + QStringLiteral("\r\nis a module library of the original program.  It "
                                       "cannot be imported: the file ") +
                   target + QStringLiteral(" stands where the library would be made."),
               MsgButtons::OK, MsgIcon::Exclamation, title);
        return std::nullopt;
    }
    const LibraryImportResult r = importOriginalModuleLibrary(chosen, target);
    if (!r.ok) {
        MsgBox(chosen + QStringLiteral("\r\nis a module library of the original program, which "
                                       "could not be read: ") +
                   r.why,
               MsgButtons::OK, MsgIcon::Exclamation, title);
        return std::nullopt;
    }
    QString text = chosen +
                   QStringLiteral("\r\nis a module library of the original program.  It was "
                                  "imported into\r\n") +
                   target + QStringLiteral("\r\nwhich is opened in its place.");
    // An import with gaps still counts as done and its library is opened. The message lists at
    // most 12 of them: 15 notes show 12 and then "and 3 more."
    if (!r.notRead.isEmpty()) {
        constexpr int kShown = 12;
        text += QStringLiteral("\r\n\r\nNot read: ") +
                r.notRead.mid(0, kShown).join(QStringLiteral(";\r\n"));
        if (r.notRead.size() > kShown)
            text += QStringLiteral(";\r\nand %1 more.").arg(r.notRead.size() - kShown);
        else
            text += QLatin1Char('.');
    }
    MsgBox(text, MsgButtons::OK, r.notRead.isEmpty() ? MsgIcon::Information : MsgIcon::Exclamation,
           QStringLiteral("Module Library Imported"));
    return target;
}
