/*
 * Describes the columns of the reference database tables, turns them into CREATE TABLE text and
 * creates new database files. The two arrays give columns in words, which columnsOf converts to
 * ColumnDefinition values; the areas and units tables build theirs directly. columnDefinition adds
 * CHECK constraints, so the engine itself keeps the sizes and ranges that its loose typing would
 * let through. createDatabaseFile runs a caller's statements in one transaction on a temporary
 * file and then renames it into place. CreateChosenDatabase asks for a path, hands it to a create
 * function and reports failure through an error flag.
 */
#include "data/DatabaseSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include "document/FilePaths.h"
#include "model/State.h"
#include "platform/UiServices.h"

// The order of rows is the order of columns. The key must stay first, because columnsOf turns the
// first row into AutoKey whatever its words say; fieldTypeOf does not know the spelling
// "AutoNumber". The count in the type has to follow the rows: one too high would add blank rows at
// the end.
const std::array<FieldDefinition, 25> kInstrumentFields = {{
    {"Item Index", "AutoNumber", "Long Integer"},
    {"Manufacturer", "Text", "60"},
    {"Model Number", "Text", "80"},
    {"Option", "Text", "50"},
    {"Description", "Text", "120"},
    {"Class Description", "Text", "120"},
    {"Class Code", "Text", "30"},
    {"Serial Number", "Text", "50"},
    {"Control Number", "Text", "50"},
    {"PID Number", "Text", "30"},
    {"Location", "Text", "120"},
    {"Building", "Text", "30"},
    {"Room", "Text", "30"},
    {"Department", "Text", "80"},
    {"Dept Number", "Text", "30"},
    {"User", "Text", "80"},
    {"System Name", "Text", "120"},
    {"Recall Interval", "Number", "Double"},
    {"Recall Interval Units", "Text", "10"},
    {"Reference Standard", "Number", "Yes/No"},
    {"User 1", "Text", "60"},
    {"User 2", "Text", "60"},
    {"User 3", "Text", "60"},
    {"User 4", "Text", "60"},
    {"Revision Date", "Date/Time", ""},
}};

// The third word is a maximum length for Text but selects the type for Number. "Yes/No" is
// understood in either place, so "Symmetric Specs" and "Resolution Increment Entered" both become
// Boolean.
const std::array<FieldDefinition, 61> kParameterFields = {{
    {"Parameter Index", "Auto Number", "Long Integer"},
    {"Item Index", "Number", "Long Integer"},
    {"Manufacturer", "Text", "60"},
    {"Model Number", "Text", "80"},
    {"Option", "Text", "50"},
    {"Description", "Text", "120"},
    {"Serial Number", "Text", "50"},
    {"Control Number", "Text", "50"},
    {"Parameter Name", "Text", "120"},
    {"Qualifier 1", "Text", "80"},
    {"Qualifier 2", "Text", "80"},
    {"Measurement Area", "Text", "80"},
    {"Nominal Value", "Number", "Double"},
    {"Nominal Units", "Text", "50"},
    {"Offset Units", "Text", "50"},
    {"Tolerance Category", "Text", "25"},
    {"Symmetric Specs", "Number", "Yes/No"},
    {"Spec Option", "Number", "Integer"},
    {"Lower Fixed Offset", "Number", "Double"},
    {"Upper Fixed Offset", "Number", "Double"},
    {"Lower Range Limit", "Number", "Double"},
    {"Upper Range Limit", "Number", "Double"},
    {"Full Scale", "Number", "Double"},
    {"Lower % of Reading", "Number", "Double"},
    {"Upper % of Reading", "Number", "Double"},
    {"Lower % of Range", "Number", "Double"},
    {"Upper % of Range", "Number", "Double"},
    {"Lower % of Scale", "Number", "Double"},
    {"Upper % of Scale", "Number", "Double"},
    {"Physical Limit", "Number", "Double"},
    {"Resolution Type", "Number", "Integer"},
    {"Resolution Limit", "Number", "Double"},
    {"Resolution Digits", "Number", "Integer"},
    {"Resolution Confidence", "Number", "Double"},
    {"Test Multiplier", "Number", "Double"},
    {"Adj Multiplier", "Number", "Double"},
    {"Sig Multiplier", "Number", "Double"},
    {"Cal /Test Interval", "Number", "Double"},
    {"Interval Units", "Text", "10"},
    {"Reliability Model", "Text", "30"},
    {"a", "Number", "Double"},
    {"b", "Number", "Double"},
    {"c", "Number", "Double"},
    {"EOP", "Number", "Double"},
    {"AOP", "Number", "Double"},
    {"BOP", "Number", "Double"},
    {"Coverage Factor", "Number", "Double"},
    {"Bias Uncertainty", "Number", "Double"},
    {"Sample Size", "Number", "Double"},
    {"Confidence Level", "Number", "Double"},
    {"Bias Offset", "Number", "Double"},
    {"Error Limits", "Number", "Double"},
    {"Analysis Category", "Text", "5"},
    {"User 1", "Text", "60"},
    {"User 2", "Text", "60"},
    {"User 3", "Text", "60"},
    {"User 4", "Text", "60"},
    {"Revision Date", "Date/Time", ""},
    {"Resolution Units Index", "Number", "Integer"},
    {"Resolution Increment", "Number", "Double"},
    {"Resolution Increment Entered", "Yes/No", "Boolean"},
}};

// Words are matched exactly, with letter case. Whatever is not recognised, including a Number with
// an unknown size word, ends as Text, so a misspelt row gives a text column and no error.
FieldType fieldTypeOf(const QString& typeWord, const QString& sizeWord) {
    if (typeWord == QStringLiteral("Number")) {
        if (sizeWord == QStringLiteral("Double"))
            return FieldType::Double;
        if (sizeWord == QStringLiteral("Long Integer"))
            return FieldType::Long;
        if (sizeWord == QStringLiteral("Integer"))
            return FieldType::Integer;
        if (sizeWord == QStringLiteral("Yes/No"))
            return FieldType::Boolean;
    }
    if (typeWord == QStringLiteral("Date/Time"))
        return FieldType::Date;
    if (typeWord == QStringLiteral("Yes/No"))
        return FieldType::Boolean;
    // Only a Long at this stage; columnsOf makes the key out of it.
    if (typeWord == QStringLiteral("Auto Number"))
        return FieldType::Long;
    return FieldType::Text;
}

ColumnDefinition columnOf(const FieldDefinition& row) {
    ColumnDefinition c;
    c.name = QString::fromLatin1(row.name);
    c.type = fieldTypeOf(QString::fromLatin1(row.typeWord), QString::fromLatin1(row.sizeWord));
    // Only Text has a length to read. A size word that is no number gives 0, and the column would
    // then accept nothing but empty text or NULL.
    if (c.type == FieldType::Text)
        c.size = QString::fromLatin1(row.sizeWord).toInt();
    return c;
}

// For the required "Measurement Area" of areasColumns this gives [Measurement Area] TEXT NOT NULL
// CHECK (length([Measurement Area]) <= 120) CHECK (length([Measurement Area]) > 0). The brackets
// allow names with spaces, "%" or "/", but a name must not contain a closing bracket.
QString columnDefinition(const ColumnDefinition& c) {
    const QString name = QLatin1Char('[') + c.name + QLatin1Char(']');
    QString def = name;
    QStringList checks;
    switch (c.type) {
        case FieldType::AutoKey:
            // The type must be spelled INTEGER for the column to become SQLite's row id.
            // AUTOINCREMENT keeps the numbers of deleted rows from being given out again and adds
            // the engine's sqlite_sequence table to the file, which DatabaseConnection::tables
            // lists too. The required flag plays no part for a key.
            return name + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
        case FieldType::Long:
            def += QStringLiteral(" INTEGER");
            // SQLite stores integers of up to 64 bits whatever the declared type, so the 32-bit
            // range has to be a constraint.
            checks << name + QStringLiteral(" BETWEEN -2147483648 AND 2147483647");
            break;
        case FieldType::Integer:
            def += QStringLiteral(" SMALLINT");
            checks << name + QStringLiteral(" BETWEEN -32768 AND 32767");
            break;
        case FieldType::Double:
            def += QStringLiteral(" DOUBLE");
            break;
        case FieldType::Boolean:
            def += QStringLiteral(" BOOLEAN");
            // True is stored as -1, so a writer that binds 1 has its row refused.
            checks << name + QStringLiteral(" IN (-1, 0)");
            break;
        case FieldType::Date:
            def += QStringLiteral(" DATETIME");
            break;
        case FieldType::Text:
            def += QStringLiteral(" TEXT");
            // length counts characters, not bytes, so accented letters do not use up the size
            // faster.
            checks << QStringLiteral("length(%1) <= %2").arg(name).arg(c.size);
            if (!c.allowZeroLength)
                checks << QStringLiteral("length(%1) > 0").arg(name);
            break;
    }
    // A CHECK that evaluates to NULL passes, so without NOT NULL an empty field is accepted
    // whatever range or length is set.
    if (c.required)
        def += QStringLiteral(" NOT NULL");
    for (const QString& check : checks)
        def += QStringLiteral(" CHECK (") + check + QLatin1Char(')');
    return def;
}

QString createTableStatement(const QString& table, const QList<ColumnDefinition>& columns) {
    QStringList defs;
    for (const ColumnDefinition& c : columns)
        defs << columnDefinition(c);
    // Both places are filled in a single pass, so a "%" within the column text, as in "Lower % of
    // Reading", cannot be taken for a placeholder.
    return QStringLiteral("CREATE TABLE [%1] (%2)").arg(table, defs.join(QStringLiteral(", ")));
}

namespace {

// Needs at least one row, since the first is changed into the key after the conversion.
template <std::size_t N>
QList<ColumnDefinition> columnsOf(const std::array<FieldDefinition, N>& rows) {
    QList<ColumnDefinition> out;
    for (const FieldDefinition& row : rows)
        out << columnOf(row);
    out.first().type = FieldType::AutoKey;
    out.first().size = 0;
    return out;
}

// The braces fill ColumnDefinition by position. Swapping its two flags there would still compile
// and would exchange required and allowZeroLength in every column built here.
ColumnDefinition column(const char* name, FieldType type, int size, bool required, bool allowZeroLength) {
    return {QString::fromLatin1(name), type, size, required, allowZeroLength};
}

}  // namespace

QList<ColumnDefinition> instrumentColumns() {
    return columnsOf(kInstrumentFields);
}

QList<ColumnDefinition> parameterColumns() {
    return columnsOf(kParameterFields);
}

QList<ColumnDefinition> areasColumns() {
    return {column("Area Index", FieldType::AutoKey, 0, false, true),
            column("Measurement Area", FieldType::Text, 120, true, false)};
}

// "Area Index" is a plain number with a range check. No foreign key is declared, so the engine
// does not tie it to the areas table, and the area's name is stored here as well.
QList<ColumnDefinition> unitsColumns() {
    return {column("Units Index", FieldType::AutoKey, 0, false, true),
            column("Area Index", FieldType::Long, 0, true, true),
            column("Measurement Area", FieldType::Text, 120, true, false),
            column("Units", FieldType::Text, 80, true, false),
            column("Description", FieldType::Text, 255, false, true),
            column("Units Group", FieldType::Text, 10, false, true),
            column("Multipliers", FieldType::Double, 0, true, true)};
}

UnitsDatabaseResult createDatabaseFile(const QString& path, const QStringList& statements) {
    const QFileInfo target(path);
    // A blank path and an existing file are both refused with 14, SQLITE_CANTOPEN, which
    // fromEngine turns into the FileNotFound error.
    if (path.trimmed().isEmpty() || target.exists())
        return UnitsDatabaseResult::fromEngine(
            14, QStringLiteral("The file '%1' exists already.").arg(path));
    // The temporary file lies in the target's folder, so the rename stays on one volume, and the
    // UUID keeps two runs apart: units.mdb is built as .units.mdb., the UUID and .part.
    const QString temporary =
        target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".") +
        QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".part");
    UnitsDatabaseResult r;
    {
        // The scope closes the connection before the rename, which Windows would refuse while the
        // file is open. If the file could not be created, transaction returns that status without
        // running anything.
        DatabaseConnection db(temporary, DatabaseConnection::Mode::Create);
        r = db.transaction([&] {
            for (const QString& s : statements) {
                // The first failing statement ends the loop, and its result makes transaction roll
                // back the earlier ones.
                if (UnitsDatabaseResult step = db.exec(s); !step.ok())
                    return step;
            }
            return UnitsDatabaseResult{};
        });
    }
    // Renaming never replaces a file that appeared meanwhile.
    if (r.ok() && !QFile::rename(temporary, target.absoluteFilePath()))
        r = UnitsDatabaseResult::fromEngine(
            14, QStringLiteral("The file '%1' could not be written.").arg(path));
    if (!r.ok()) {
        QFile::remove(temporary);
        // SQLite's rollback journal has the database's name plus this suffix and can outlive a
        // failure. Removing a file that is not there does nothing.
        QFile::remove(temporary + QStringLiteral("-journal"));
    }
    return r;
}

std::optional<QString> CreateChosenDatabase(
    Session& session, const QString& title, const QString& filter, bool trimFileName,
    const std::function<UnitsDatabaseResult(const QString& path)>& create) {
    // ErrorFlag is passed by reference, so the other overload sets it in the session itself.
    return CreateChosenDatabase(session.ErrorFlag, title, filter, trimFileName, create);
}

// The flag is only ever set to true here, so a caller that tests it has to clear it beforehand. A
// cancelled dialog sets it without a message, while a failed create shows one first.
std::optional<QString> CreateChosenDatabase(
    bool& errorFlag, const QString& title, const QString& filter, bool trimFileName,
    const std::function<UnitsDatabaseResult(const QString& path)>& create) {
    FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    request.fileName = QStringLiteral("*.mdb");
    // The dialog only asks; nothing here removes the existing file, so what happens to it is up to
    // create.
    request.promptOverwrite = true;
    const std::optional<QString> chosen = ui().saveFileName(request);
    if (!chosen || chosen->trimmed().isEmpty()) {
        errorFlag = true;
        return std::nullopt;
    }
    QString path = chosen->trimmed();
    QString fileName = GetFileName(path);
    // This trims only the separate name used for the extension test and NormalizeFilePath; path
    // was already trimmed at its ends.
    if (trimFileName)
        fileName = fileName.trimmed();
    QString folder;
    QString extension = QStringLiteral("mdb");
    // Letter case is ignored, so a path ending in .MDB goes to create as it was chosen.
    if (GetFileExtension(fileName).toLower() != extension)
        NormalizeFilePath(path, fileName, folder, extension);
    if (!create(path).ok()) {
        MsgBox(QStringLiteral("Could not create database"), MsgButtons::OK);
        errorFlag = true;
        return std::nullopt;
    }
    return path;
}

// The name follows "The ", so it is given without an article. An empty path leaves out the blank
// line and the path below the message.
void tellDamagedDatabase(const QString& name, const QString& path) {
    MsgBox(QStringLiteral("The ") + name +
               QStringLiteral(" is damaged.  It cannot be opened at this time.") +
               (path.isEmpty() ? QString()
                               : QStringLiteral("\n\n") + QDir::toNativeSeparators(path)),
           MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Database Damaged"));
}
