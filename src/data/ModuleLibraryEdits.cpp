/*
 * Adds, updates and deletes one module record, with its parameter rows, in a SQLite module
 * library. An edit first checks its input and puts its questions to the user, then makes its
 * database changes inside one transaction. The result tells the caller what happened, or that the
 * user wants the other edit: AddModuleToLibrary can answer UpdateInstead and UpdateModuleInLibrary
 * can answer AddInstead, and neither calls the other itself. The overloads taking a Session only
 * pass on its library path, and for an update its error flag. Between calls the code keeps a
 * single piece of changeable state, the step check.
 */
#include "data/ModuleLibraryEdits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>
#include <QVariant>

#include "data/ModuleLibraryDatabase.h"
#include "model/analysis/Session.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "document/ModuleFileMagic.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The holder of the step check. Being a static inside the function, it is made on first use and
// shared by every edit in the process; it starts empty, which afterStep takes as success.
std::function<UnitsDatabaseResult(const QString&)>& stepCheck() {
    static std::function<UnitsDatabaseResult(const QString&)> check;
    return check;
}

// Called inside the transactions between their steps. A failure returned by the step check is
// passed on like a failed statement, so the edit ends there; without a check the default result
// lets it go on.
UnitsDatabaseResult afterStep(const QString& step) {
    return stepCheck() ? stepCheck()(step) : UnitsDatabaseResult{};
}

// An empty text goes in as the empty text, never as Null.
QVariant bound(const QString& text) {
    // A null QString would be bound as SQL NULL, and a comparison with NULL is never true, so a
    // lookup by an unset field would find no row. A text that is empty but not null already goes
    // in as ''.
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

// One comparison with one placeholder, so the caller must add exactly one value for each use, in
// the same order. same("Type") gives ifnull([Type], '') = ? followed by the collation, and the
// ifnull lets a stored NULL match an empty text. The field name goes into the SQL as it is, so
// pass fixed names only.
QString same(const char* field) {
    return QStringLiteral("ifnull([%1], '') = ? COLLATE %2")
        .arg(QLatin1String(field), QLatin1String(kNameCollation));
}

// The [Modules] fields written from an entry, beside their values.
struct Assignment {
    // The column name without its brackets, which the users of the list put around it because many
    // of the names contain spaces.
    const char* field;
    QString value;
};
// The single list behind the search, the INSERT and the UPDATE, so a field added here takes part
// in all three. Category and Type are left out because they are written together with their index
// keys. trimmedEntry has a list of its own, which a new field needs as well.
QList<Assignment> moduleAssignments(const ModuleLibraryEntry& e) {
    return {{"Name", e.Name},
            {"Input Measurement Area", e.InputArea},
            {"Input Nominal Units", e.InputUnits},
            {"Input Tolerance Units", e.InputToleranceUnits},
            {"Output Measurement Area", e.OutputArea},
            {"Output Nominal Units", e.OutputUnits},
            {"Output Tolerance Units", e.OutputToleranceUnits},
            {"File Name", e.FileName},
            {"File Location", e.FileLocation},
            {"Manufacturer", e.Manufacturer},
            {"Model Number", e.ModelNumber},
            {"Option", e.Option},
            {"Description", e.Description},
            {"Vendor", e.Vendor},
            {"Serial Number", e.SerialNumber},
            {"Comments", e.Comments}};
}

// Must run on the connection that made the INSERT and before any further one, since SQLite keeps
// only the latest rowid of each connection. On failure id keeps its former value.
UnitsDatabaseResult lastId(DatabaseConnection& db, qint64& id) {
    QList<QSqlRecord> rows;
    UnitsDatabaseResult r = db.exec(QStringLiteral("SELECT last_insert_rowid()"), {}, &rows);
    if (r.ok())
        id = rows.isEmpty() ? 0 : rows.first().value(0).toLongLong();
    return r;
}

// The first key of a row found by the statement, or nothing.
UnitsDatabaseResult firstKey(DatabaseConnection& db, const QString& sql, const QVariantList& values,
                             std::optional<qint64>& key) {
    QList<QSqlRecord> rows;
    UnitsDatabaseResult r = db.exec(sql, values, &rows);
    // The key is emptied on a failure too, so a caller that must tell "no such row" from "could
    // not be read" has to look at the returned result first.
    key = r.ok() && !rows.isEmpty() ? std::optional<qint64>(rows.first().value(0).toLongLong())
                                    : std::nullopt;
    return r;
}

// Finds the category or adds it, and gives its key either way. Should the name occur more than
// once, the lowest index wins, so repeated calls settle on the same row. The text is passed
// without bound(), which holds because both callers come here only with a category that is not
// empty.
UnitsDatabaseResult categoryIndex(DatabaseConnection& db, const QString& category, qint64& id) {
    std::optional<qint64> found;
    UnitsDatabaseResult r =
        firstKey(db,
                 QStringLiteral("SELECT [Category Index] FROM [Categories] WHERE ") +
                     same("Category") + QStringLiteral(" ORDER BY [Category Index] LIMIT 1"),
                 {category}, found);
    if (!r.ok())
        return r;
    if (found) {
        id = *found;
        return {};
    }
    r = db.exec(QStringLiteral("INSERT INTO [Categories] ([Category]) VALUES (?)"), {category});
    return r.ok() ? lastId(db, id) : r;
}

// The category goes in twice, as its key and as its text, so both arguments must describe the same
// category.
UnitsDatabaseResult insertType(DatabaseConnection& db, const QString& type, qint64 categoryId,
                               const QString& category, qint64& id) {
    UnitsDatabaseResult r =
        db.exec(QStringLiteral(
                    "INSERT INTO [Types] ([Type], [Category Index], [Category]) VALUES (?, ?, ?)"),
                {type, categoryId, category});
    return r.ok() ? lastId(db, id) : r;
}

// Each parameter row carries its module's category key and the type and category texts besides the
// module key. The module's own key must therefore be known before the first parameter is written.
UnitsDatabaseResult insertParameter(DatabaseConnection& db, qint64 module, qint64 categoryId,
                                    const QString& type, const QString& category,
                                    const LibraryParameterRow& row) {
    return db.exec(QStringLiteral("INSERT INTO [Parameter List] ([Module Index], [Category Index], "
                                  "[Category Type], [Category Name], [Parameter Name], "
                                  "[Description]) VALUES (?, ?, ?, ?, ?, ?)"),
                   {module, categoryId, bound(type), bound(category), bound(row.name),
                    bound(row.description)});
}

// The text promises that the library was not changed, so this is for the result of a whole
// transaction and not for a single statement whose predecessors might stand. The database's own
// description closes the message.
void tellFailure(const QString& what, const QString& library, const UnitsDatabaseResult& r) {
    MsgBox(what + QStringLiteral(" The Module Library ") + library +
               QStringLiteral(" was not changed.") + kCrLf + kCrLf + r.description,
           MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Module Library Error"));
}

// The module added or updated, or the failure told.
LibraryEditResult moduleWritten(const UnitsDatabaseResult& r, const QString& failure,
                                const QString& library, qint64 module) {
    if (!r.ok()) {
        tellFailure(failure, library, r);
        return {LibraryEdit::Failed};
    }
    return {LibraryEdit::Done, module};
}

// A parameter row as the library keeps it, trimmed. The description is
// required: a named parameter without one is described by its name, so that
// every parameter of the module is stored; a blank row stays blank.
LibraryParameterRow storedParameterRow(const LibraryParameterRow& given) {
    LibraryParameterRow row{given.name.trimmed(), given.description.trimmed()};
    // A row of " Gain " with no description becomes "Gain" described as "Gain". A row with a
    // description but no name keeps its empty name. Only a row blank in both ends up with an empty
    // description, and that is what the callers test to skip it.
    if (row.description.isEmpty())
        row.description = row.name;
    return row;
}

// True when the file name is a plain name whose file lies in the folder
// itself, not a path that leads elsewhere.
bool inNamedFolder(const QString& folder, const QString& fileName) {
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) ||
        fileName.contains(QLatin1Char('\\')) || fileName == QLatin1String(".") ||
        fileName == QLatin1String(".."))
        return false;
    // Canonical paths have links and ".." resolved, so two spellings of one folder compare equal.
    // The path is empty when the folder does not exist, and the test for that below keeps two
    // empty paths from passing as the same folder.
    const QString there = QFileInfo(folder).canonicalFilePath();
    const QString parent = QFileInfo(JoinPath(folder, fileName)).absoluteDir().canonicalPath();
    return !there.isEmpty() && there == parent;
}

// Why the module file of a record to be deleted stays where it is (the
// message naming it), or empty when it may be deleted.
QString moduleFileKeptReason(const QString& file, const QString& fileName,
                             const QString& fileLocation, const QString& library) {
    // The tests run from the gravest reason down and the first that applies is the one told. A
    // directory or a link to nothing fails isFile() and is reported as not found, with the path as
    // given because a missing file has no canonical one.
    const QFileInfo info(file);
    if (!info.isFile())
        return QStringLiteral("The file ") + file + QStringLiteral(" could not be found.");
    // The read-only test looks at the owner's write bit besides isWritable(), which can be true
    // for a privileged user whatever the bit says. It is needed at all because on Unix removing a
    // file depends on the rights of its folder, not on those of the file.
    QString why;
    if (isSameFile(file, library))
        why = QStringLiteral("is the Module Library itself and will not be deleted.");
    else if (!inNamedFolder(fileLocation, fileName))
        why = QStringLiteral("is not in the folder ") + fileLocation +
              QStringLiteral(" that the Module Library names and will not be deleted.");
    else if (!IsModuleFile(file))
        why = QStringLiteral("is not a module file and will not be deleted.");
    else if (!info.isWritable() || !(info.permissions() & QFile::WriteOwner))
        why = QStringLiteral("is read-only and will not be deleted.");
    if (why.isEmpty())
        return {};
    return QStringLiteral("The file ") + canonicalFilePath(file) + QStringLiteral(" ") + why;
}

QString trimmedText(const QString& text) {
    return text.trimmed();
}

}  // namespace

// Replaces the check for all later edits; an empty function removes it. Adding and updating report
// "module" once the module row is written and "parameters" at the end, while deleting reports only
// "parameters", between its two deletions.
void setModuleLibraryStepCheck(std::function<UnitsDatabaseResult(const QString& step)> check) {
    stepCheck() = std::move(check);
}

// Copies the fields as they stand, without trimming; the edits do that themselves. Category, Type
// and the descriptive texts come out of the Library array by their kLib indexes, so those must
// agree with the order in which the array was filled.
ModuleLibraryEntry libraryEntryOf(const ModuleFields& f) {
    ModuleLibraryEntry e;
    e.Name = f.Name;
    e.InputArea = f.InputArea;
    e.InputUnits = f.InputUnits;
    e.InputToleranceUnits = f.InputToleranceUnits;
    e.OutputArea = f.OutputArea;
    e.OutputUnits = f.OutputUnits;
    e.OutputToleranceUnits = f.OutputToleranceUnits;
    e.FileName = f.FileName;
    e.FileLocation = f.FileFolder;
    e.Category = f.Library[kLibCategory];
    e.Type = f.Library[kLibType];
    e.Manufacturer = f.Library[kLibManufacturer];
    e.ModelNumber = f.Library[kLibModelNumber];
    e.Option = f.Library[kLibOption];
    e.Description = f.Library[kLibDescription];
    e.Vendor = f.Library[kLibVendor];
    e.SerialNumber = f.Library[kLibSerialNumber];
    e.Comments = f.Library[kLibComments];
    return e;
}

// Works on its own copy, so the caller's entry keeps its spaces.
ModuleLibraryEntry trimmedEntry(ModuleLibraryEntry e, bool withKind) {
    for (QString* s :
         {&e.Name, &e.InputArea, &e.InputUnits, &e.InputToleranceUnits, &e.OutputArea,
          &e.OutputUnits, &e.OutputToleranceUnits, &e.FileName, &e.FileLocation, &e.Manufacturer,
          &e.ModelNumber, &e.Option, &e.Description, &e.Vendor, &e.SerialNumber, &e.Comments})
        *s = trimmedText(*s);
    // Without withKind, Category and Type stay exactly as given. UpdateModuleInLibrary relies on
    // this form and does its own blank test on them.
    if (withKind) {
        e.Category = e.Category.trimmed();
        e.Type = e.Type.trimmed();
    }
    return e;
}

// Looks for a record equal in Category, Type and every assigned field but the comments: 17
// conditions joined by AND. A difference in the serial number alone therefore makes it another
// module. The texts are compared as given, so the caller trims them first.
std::optional<qint64> FindModuleRecord(const QString& library, const ModuleLibraryEntry& e) {
    DatabaseConnection db(library, DatabaseConnection::Mode::ReadOnly);
    QString where = same("Category") + QStringLiteral(" AND ") + same("Type");
    QVariantList values{bound(e.Category), bound(e.Type)};
    for (const Assignment& a : moduleAssignments(e)) {
        // Comments do not identify a module: an entry that differs from a stored one only here
        // still counts as already present.
        if (qstrcmp(a.field, "Comments") == 0)
            continue;
        where += QStringLiteral(" AND ") + same(a.field);
        // Appended in step with the condition just added, because the placeholders are filled by
        // position.
        values << bound(a.value);
    }
    std::optional<qint64> found;
    // The result is not kept: a query that fails leaves found empty, the same as no match. The
    // order with [Module Index] last makes the choice among several equal records repeatable.
    firstKey(
        db,
        QStringLiteral("SELECT [Module Index] FROM [Modules] WHERE ") + where +
            QStringLiteral(" ORDER BY [Category] COLLATE %1, [Type] COLLATE %1, [Name] COLLATE "
                           "%1, [Module Index] LIMIT 1")
                .arg(QLatin1String(kNameCollation)),
        values, found);
    return found;
}

LibraryEditResult AddModuleToLibrary(Session& session, const QString& screenName,
                                     const ModuleLibraryEntry& entry,
                                     const QList<LibraryParameterRow>& rows,
                                     qint32& libraryModuleIndex) {
    return AddModuleToLibrary(session.ModuleLibraryPath, screenName, entry, rows,
                              libraryModuleIndex);
}

LibraryEditResult AddModuleToLibrary(const QString& libraryPath, const QString& screenName,
                                     const ModuleLibraryEntry& given,
                                     const QList<LibraryParameterRow>& gridRows,
                                     qint32& libraryModuleIndex) {
    // A copy, so that the edit stays with one library even if the caller's path changes while a
    // message box is open.
    const QString library = libraryPath;
    const ModuleLibraryEntry e = trimmedEntry(given);
    // Tested before anything else because every later step needs the library. The message names
    // the path only when one is set but its file is gone.
    if (library.isEmpty() || !QFileInfo(library).isFile()) {
        MsgBox(QStringLiteral("No Module Library is open") +
                   (library.isEmpty()
                        ? QString()
                        : QStringLiteral(" (") + library + QStringLiteral(" cannot be found)")) +
                   QStringLiteral(".  Open or create one with 'Open Database' or 'New "
                                  "Database' from the File menu."),
               MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Missing File"));
        return {LibraryEdit::Refused};
    }
    struct Check {
        // Refers to a field of e rather than copying it, so e must outlive the checks.
        const QString& value;
        QString message;
        QString title;
        MsgIcon icon;
        EntryFocus focus;
    };
    const QString messageA =
        QStringLiteral("A Module Library file is required to add a module to the Module Library.") +
        kCrLf + kCrLf +
        QStringLiteral(
            "To save the module's data to file, it must be open.  Module files can be "
            "opened from the ") +
        screenName +
        QStringLiteral(" screen.  Return to this screen and do one of the following:") +
        kCrLf + kCrLf +
        QStringLiteral(
            "1.  If a module has been developed and is currently displayed, select "
            "'Save Module File As' from the File menu.") +
        kCrLf + kCrLf +
        QStringLiteral(
            "2.  Otherwise, open an existing module file to be added to the Module "
            "Library by selecting 'Open Module File' from the File menu.");
    const QString missing = QStringLiteral("Missing Data");
    // The order is the order of telling: only the first missing text is reported, and its focus
    // value lets the caller put the cursor in the right field. The texts were trimmed above, so a
    // name made of spaces counts as missing.
    const Check checks[] = {
        {e.FileLocation, messageA, QStringLiteral("No Module File Opened"), MsgIcon::Information,
         EntryFocus::None},
        {e.FileName, QStringLiteral("Please enter a file name for the module to be added."),
         missing, MsgIcon::Critical, EntryFocus::None},
        {e.Name, QStringLiteral("Please enter a module name."), missing, MsgIcon::Critical,
         EntryFocus::ModuleName},
        {e.Category, QStringLiteral("Please enter a module category."), missing, MsgIcon::Critical,
         EntryFocus::Category},
        {e.Type, QStringLiteral("Please enter a module type."), missing, MsgIcon::Critical,
         EntryFocus::Type},
    };
    for (const Check& c : checks) {
        if (c.value.isEmpty()) {
            MsgBox(c.message, MsgButtons::OK, c.icon, c.title);
            return {LibraryEdit::Refused, 0, c.focus};
        }
    }
    // Folder and name are both known to be filled here, so JoinPath cannot return an empty path:
    // "lib" and "a.dat" give "lib/a.dat".
    const QString moduleFile = JoinPath(e.FileLocation, e.FileName);
    if (!QFileInfo(moduleFile).isFile()) {
        MsgBox(QStringLiteral("The file ") + e.FileName + QStringLiteral(" at the location ") +
                   e.FileLocation + QStringLiteral(" does not exist.") + kCrLf + kCrLf +
                   QStringLiteral("A Module Library file is required.  To save the module's data "
                                  "to file, return to the ") +
                   screenName +
                   QStringLiteral(" screen and select 'Save Module' from the File menu."),
               MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Missing File"));
        return {LibraryEdit::Refused};
    }
    if (const std::optional<qint64> equal = FindModuleRecord(library, e)) {
        // Set before the question is asked, so the caller holds the index of the existing record
        // whatever the answer. The index of a newly added record is handed back in the result
        // instead.
        libraryModuleIndex = qint32(*equal);
        const MsgAnswer a =
            MsgBox(QStringLiteral("The module already exists in the Module Library.") + kCrLf +
                       QStringLiteral("Do you want to update it with the current information?"),
                   MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Module Exists"));
        // Nothing is written here; the caller is to run the update with the index returned.
        if (a == MsgAnswer::Yes)
            return {LibraryEdit::UpdateInstead, *equal, EntryFocus::ModuleName};
        // No goes on and adds a second, equal record. Any other answer ends the edit with the
        // library as it was.
        if (a != MsgAnswer::No)
            return {LibraryEdit::Cancelled, 0, EntryFocus::ModuleName};
    }

    // Declared outside the transaction because the function inside fills it and the final result
    // reads it.
    qint64 module = 0;
    DatabaseConnection db(library, DatabaseConnection::Mode::ReadWrite);
    // The steps follow the keys: the module row needs the category and type keys, and each
    // parameter row needs the module's key. A failing step returns at once, and that result
    // becomes the outcome of the transaction.
    const UnitsDatabaseResult r = db.transaction([&]() -> UnitsDatabaseResult {
        qint64 category = 0;
        if (UnitsDatabaseResult s = categoryIndex(db, e.Category, category); !s.ok())
            return s;
        // Type and category must both match, so the same type name can exist once under each of
        // two categories, each with its own key.
        std::optional<qint64> found;
        if (UnitsDatabaseResult s =
                firstKey(db,
                         QStringLiteral("SELECT [Type Index] FROM [Types] WHERE ") + same("Type") +
                             QStringLiteral(" AND ") + same("Category") +
                             QStringLiteral(" ORDER BY [Type Index] LIMIT 1"),
                         {e.Type, e.Category}, found);
            !s.ok())
            return s;
        qint64 type = found.value_or(0);
        if (!found) {
            if (UnitsDatabaseResult s = insertType(db, e.Type, category, e.Category, type); !s.ok())
                return s;
        }
        // Fields and values grow side by side and must keep the same order. Four kind columns and
        // the 16 assignments make 20 columns, and the loop below gives each its question mark.
        QStringList fields{QStringLiteral("[Category Index]"), QStringLiteral("[Type Index]"),
                           QStringLiteral("[Category]"), QStringLiteral("[Type]")};
        QVariantList values{category, type, e.Category, e.Type};
        for (const Assignment& a : moduleAssignments(e)) {
            fields << QLatin1Char('[') + QLatin1String(a.field) + QLatin1Char(']');
            values << bound(a.value);
        }
        QStringList marks;
        for (int i = 0; i < fields.size(); ++i)
            marks << QStringLiteral("?");
        if (UnitsDatabaseResult s = db.exec(
                QStringLiteral("INSERT INTO [Modules] (%1) VALUES (%2)")
                    .arg(fields.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                values);
            !s.ok())
            return s;
        // Read before the parameter rows go in, because each of their INSERTs replaces the last
        // rowid.
        if (UnitsDatabaseResult s = lastId(db, module); !s.ok())
            return s;
        if (UnitsDatabaseResult s = afterStep(QStringLiteral("module")); !s.ok())
            return s;
        for (const LibraryParameterRow& given : gridRows) {
            const LibraryParameterRow row = storedParameterRow(given);
            if (row.description.isEmpty())
                continue;
            // A parameter that occurs twice in the grid is stored once. The test runs on the
            // stored form, so the rows "Gain" without a description and "Gain" described as "Gain"
            // are the same, and the second is passed over. The module is new, so its earlier rows
            // all come from this grid.
            std::optional<qint64> twin;
            if (UnitsDatabaseResult s = firstKey(
                    db,
                    QStringLiteral("SELECT [Parameter Index] FROM [Parameter List] WHERE [Module "
                                   "Index] = ? AND ") +
                        same("Description") + QStringLiteral(" AND ") + same("Parameter Name"),
                    {module, bound(row.description), bound(row.name)}, twin);
                !s.ok())
                return s;
            if (twin)
                continue;
            if (UnitsDatabaseResult s =
                    insertParameter(db, module, category, e.Type, e.Category, row);
                !s.ok())
                return s;
        }
        return afterStep(QStringLiteral("parameters"));
    });
    return moduleWritten(r, QStringLiteral("The module could not be added."), library, module);
}

LibraryEditResult UpdateModuleInLibrary(Session& session, const ModuleLibraryEntry& entry,
                                        const QList<LibraryParameterRow>& rows,
                                        qint32 libraryModuleIndex) {
    return UpdateModuleInLibrary(session.ModuleLibraryPath, session.ErrorFlag, entry, rows,
                                 libraryModuleIndex);
}

LibraryEditResult UpdateModuleInLibrary(const QString& libraryPath, bool& errorFlag,
                                        const ModuleLibraryEntry& given,
                                        const QList<LibraryParameterRow>& gridRows,
                                        qint32 libraryModuleIndex) {
    const QString library = libraryPath;
    // Category and Type are left untrimmed since blank ones have a meaning here: keep what the
    // record already has.
    const ModuleLibraryEntry e = trimmedEntry(given, false);
    QList<QSqlRecord> modules;
    {
        // The block closes the reading connection before a message box can open or the writing
        // connection is made. The records hold their own values and outlive it.
        DatabaseConnection db(library, DatabaseConnection::Mode::ReadOnly);
        db.exec(QStringLiteral("SELECT [Module Index], [Category Index], [Category], [Type Index], "
                               "[Type] FROM [Modules] ORDER BY [Module Index]"),
                {}, &modules);
    }
    if (modules.isEmpty()) {
        MsgBox(QStringLiteral("No modules could be found in the current database."), MsgButtons::OK,
               MsgIcon::Information, QStringLiteral("Update Aborted"));
        // Set when the update comes to nothing because there is no module or the user declines to
        // add one. It is never cleared here, and a failed write does not set it but returns
        // Failed.
        errorFlag = true;
        return {LibraryEdit::Refused};
    }
    // Points into modules and is still used inside the transaction, so that list must not be
    // changed in between.
    const QSqlRecord* stored = nullptr;
    for (const QSqlRecord& m : modules) {
        if (m.value(0).toLongLong() == libraryModuleIndex) {
            stored = &m;
            break;
        }
    }
    // Serves two moments: the record was not there at the first look, or it vanished before the
    // write. On OK the caller is told to add the module; nothing is added here.
    const auto notFound = [&errorFlag]() -> LibraryEditResult {
        if (MsgBox(QStringLiteral("The module could not be found in the database.  Do you want to "
                                  "add it?"),
                   MsgButtons::OKCancel, MsgIcon::Question,
                   QStringLiteral("Module Not Found")) == MsgAnswer::OK)
            return {LibraryEdit::AddInstead};
        errorFlag = true;
        return {LibraryEdit::Cancelled};
    };
    if (!stored)
        return notFound();
    const qint64 module = libraryModuleIndex;
    DatabaseConnection db(library, DatabaseConnection::Mode::ReadWrite);
    const UnitsDatabaseResult r = db.transaction([&]() -> UnitsDatabaseResult {
        // The stored kind is the starting point. With category 3 "Sensor" in the record and a
        // blank category in the entry, 3 and "Sensor" are written back unchanged.
        qint64 category = stored->value(1).toLongLong();
        QString categoryName = stored->value(2).toString();
        if (!e.Category.trimmed().isEmpty()) {
            categoryName = e.Category;
            if (UnitsDatabaseResult s = categoryIndex(db, e.Category, category); !s.ok())
                return s;
        }
        // Handled apart from the category: the entry may replace one and leave the other blank to
        // keep it.
        qint64 type = stored->value(3).toLongLong();
        QString typeName = stored->value(4).toString();
        if (!e.Type.trimmed().isEmpty()) {
            typeName = e.Type;
            std::optional<qint64> found;
            if (UnitsDatabaseResult s = firstKey(
                    db,
                    QStringLiteral("SELECT [Type Index] FROM [Types] WHERE ") + same("Type") +
                        QStringLiteral(" ORDER BY [Type] COLLATE %1, [Type Index] LIMIT 1")
                            .arg(QLatin1String(kNameCollation)),
                    {e.Type}, found);
                !s.ok())
                return s;
            type = found.value_or(0);
            // An unknown type is added under the category settled above, which is why the category
            // has to be worked out first.
            if (!found) {
                if (UnitsDatabaseResult s = insertType(db, e.Type, category, categoryName, type);
                    !s.ok())
                    return s;
            }
        }
        QStringList sets{QStringLiteral("[Category Index] = ?"), QStringLiteral("[Type Index] = ?"),
                         QStringLiteral("[Category] = ?"), QStringLiteral("[Type] = ?")};
        QVariantList values{category, type, bound(categoryName), bound(typeName)};
        for (const Assignment& a : moduleAssignments(e)) {
            sets << QLatin1Char('[') + QLatin1String(a.field) + QStringLiteral("] = ?");
            values << bound(a.value);
        }
        // Must come last, as it fills the placeholder of the WHERE clause after the 20 values of
        // the SET list.
        values << module;
        if (UnitsDatabaseResult s =
                db.exec(QStringLiteral("UPDATE [Modules] SET ") + sets.join(QStringLiteral(", ")) +
                            QStringLiteral(" WHERE [Module Index] = ?"),
                        values);
            !s.ok())
            return s;
        // Removed by another program since it was looked up.
        if (db.rowsChanged() == 0)
            return UnitsDatabaseResult::noRow();
        if (UnitsDatabaseResult s = afterStep(QStringLiteral("module")); !s.ok())
            return s;
        // The parameter list is replaced, not merged: the grid is taken as the complete list, so a
        // row removed there disappears from the library, and those that remain are inserted anew.
        if (UnitsDatabaseResult s = db.exec(
                QStringLiteral("DELETE FROM [Parameter List] WHERE [Module Index] = ?"), {module});
            !s.ok())
            return s;
        for (const LibraryParameterRow& given : gridRows) {
            const LibraryParameterRow row = storedParameterRow(given);
            if (row.description.isEmpty())
                continue;
            if (UnitsDatabaseResult s =
                    insertParameter(db, module, category, typeName, categoryName, row);
                !s.ok())
                return s;
        }
        return afterStep(QStringLiteral("parameters"));
    });
    // Tested before moduleWritten, which would otherwise tell the vanished record as a failed
    // write instead of offering to add it.
    if (r.noRowFound())
        return notFound();
    return moduleWritten(r, QStringLiteral("The module could not be updated."), library, module);
}

LibraryEditResult DeleteModuleFromLibrary(Session& session, bool hasRecord, qint64 moduleIndex,
                                          const QString& name, const QString& fileName,
                                          const QString& fileLocation) {
    return DeleteModuleFromLibrary(session.ModuleLibraryPath, hasRecord, moduleIndex, name,
                                   fileName, fileLocation);
}

// All questions come before the first change, so a cancelled dialog leaves both the record and the
// file. The record goes first and the file last.
LibraryEditResult DeleteModuleFromLibrary(const QString& libraryPath, bool hasRecord,
                                          qint64 moduleIndex, const QString& name,
                                          const QString& fileName, const QString& fileLocation) {
    const QString library = libraryPath;
    if (!hasRecord || library.isEmpty()) {
        MsgBox(QStringLiteral("There are currently no records in the database."), MsgButtons::OK,
               MsgIcon::Information, QStringLiteral("Delete Aborted"));
        return {LibraryEdit::Refused};
    }
    if (MsgBox(QStringLiteral("Are you sure you want to delete the module ") + name +
                   QStringLiteral("?"),
               MsgButtons::YesNo, MsgIcon::Question,
               QStringLiteral("Confirm Action")) != MsgAnswer::Yes)
        return {LibraryEdit::Cancelled};
    // A record without a file name or folder names no file: nothing to ask.
    const bool namesFile = !fileName.trimmed().isEmpty() && !fileLocation.trimmed().isEmpty();
    // Joined from the texts as stored, spaces included; trimming serves only to see whether they
    // are blank.
    const QString file = namesFile ? JoinPath(fileLocation, fileName) : QString();
    // No also stands for the cases in which nothing is asked: the record names no file, or the
    // file has to stay. The record is deleted all the same.
    MsgAnswer deleteFile = MsgAnswer::No;
    if (namesFile) {
        // A file that would not be deleted is told before any question about
        // it, and then none is asked.
        if (const QString kept = moduleFileKeptReason(file, fileName, fileLocation, library);
            !kept.isEmpty()) {
            MsgBox(kept, MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Delete File"));
        } else {
            const QString question = QStringLiteral("Do you also want to delete the module file ") +
                                     fileName + QStringLiteral(" located at ") + fileLocation +
                                     QStringLiteral("?") + kCrLf + kCrLf +
                                     QStringLiteral("The file is ") + canonicalFilePath(file) +
                                     QStringLiteral(".");
            deleteFile = MsgBox(question, MsgButtons::YesNoCancel, MsgIcon::Question,
                                QStringLiteral("Delete File"));
            // Cancel gives up the whole deletion, although the first question was answered with
            // Yes; No deletes the record and leaves the file.
            if (deleteFile == MsgAnswer::Cancel)
                return {LibraryEdit::Cancelled};
        }
    }
    DatabaseConnection db(library, DatabaseConnection::Mode::ReadWrite);
    const UnitsDatabaseResult r = db.transaction([&]() -> UnitsDatabaseResult {
        if (UnitsDatabaseResult s =
                db.exec(QStringLiteral("DELETE FROM [Parameter List] WHERE [Module Index] = ?"),
                        {moduleIndex});
            !s.ok())
            return s;
        if (UnitsDatabaseResult s = afterStep(QStringLiteral("parameters")); !s.ok())
            return s;
        UnitsDatabaseResult s = db.exec(
            QStringLiteral("DELETE FROM [Modules] WHERE [Module Index] = ?"), {moduleIndex});
        // The count belongs to the deletion just made in [Modules]. No such test follows the
        // deletion of the parameters, because a module may well have none. Returning noRow() makes
        // an already missing module a result of its own instead of a success.
        if (s.ok() && db.rowsChanged() == 0)
            return UnitsDatabaseResult::noRow();
        return s;
    });
    // Comes before the general failure test so that a record already gone gets its own message and
    // the result Missing.
    if (r.noRowFound()) {
        // Nothing was deleted, the module's file neither.
        MsgBox(QStringLiteral("The module ") + name +
                   QStringLiteral(" is no longer in the database: another user or program has "
                                  "deleted it since it was shown."),
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("Module Not Found"));
        return {LibraryEdit::Missing};
    }
    if (!r.ok()) {
        tellFailure(QStringLiteral("The module could not be deleted."), library, r);
        return {LibraryEdit::Failed};
    }
    // Removing a file cannot be rolled back, so it waits until the record's deletion has
    // succeeded. If it fails the user is told, but the result is still Done, since the record is
    // gone.
    if (deleteFile == MsgAnswer::Yes && !QFile::remove(file))
        MsgBox(QStringLiteral("The file ") + canonicalFilePath(file) +
                   QStringLiteral(" could not be deleted."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Delete File"));
    return {LibraryEdit::Done, moduleIndex};
}
