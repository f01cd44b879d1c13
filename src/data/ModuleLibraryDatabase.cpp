#include "data/ModuleLibraryDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlField>
#include <QSqlRecord>

#include "model/analysis/Session.h"
#include "platform/UiServices.h"

namespace {

ColumnDefinition key(const char* name) {
    return {QString::fromLatin1(name), FieldType::AutoKey, 0, false, true};
}
ColumnDefinition number(const char* name) {
    return {QString::fromLatin1(name), FieldType::Long, 0, true, true};
}
// Required text may not be empty; optional text may.
ColumnDefinition text(const char* name, int size, bool required) {
    return {QString::fromLatin1(name), FieldType::Text, size, required, !required};
}

}  // namespace

const QList<ModuleLibraryTable>& moduleLibraryTables() {
    static const QList<ModuleLibraryTable> tables{
        {QStringLiteral("Categories"), {key("Category Index"), text("Category", 50, true)}},
        {QStringLiteral("Types"),
         {key("Type Index"), text("Type", 60, true), number("Category Index"),
          text("Category", 50, true)}},
        {QStringLiteral("Parameter List"),
         {key("Parameter Index"), number("Module Index"), number("Category Index"),
          text("Category Type", 60, true), text("Category Name", 50, true),
          text("Parameter Name", 50, false), text("Description", 80, true)}},
        {QStringLiteral("Modules"),
         {key("Module Index"),
          number("Category Index"),
          number("Type Index"),
          text("Name", 50, true),
          text("Category", 50, true),
          text("Type", 80, true),
          text("Description", 140, false),
          text("Manufacturer", 80, false),
          text("Model Number", 80, false),
          text("Option", 50, false),
          text("Serial Number", 50, false),
          text("Vendor", 80, false),
          text("Input Measurement Area", 50, false),
          text("Input Nominal Units", 50, false),
          text("Input Tolerance Units", 50, false),
          text("Output Measurement Area", 50, false),
          text("Output Nominal Units", 50, false),
          text("Output Tolerance Units", 50, false),
          text("File Name", 50, true),
          text("File Location", 255, true),
          text("Designer", 50, false),
          text("Comments", 50, false)}},
    };
    return tables;
}

QStringList moduleLibraryStatements() {
    QStringList out;
    for (const ModuleLibraryTable& t : moduleLibraryTables())
        out << createTableStatement(t.name, t.columns);
    return out;
}

const QStringList& moduleListFields() {
    static const QStringList fields = [] {
        QStringList out;
        for (const ColumnDefinition& c : moduleLibraryTables().last().columns)
            out << c.name;
        return out;
    }();
    return fields;
}

const QStringList& moduleSortFields() {
    static const QStringList fields{
        QStringLiteral("Name"),
        QStringLiteral("Category"),
        QStringLiteral("Type"),
        QStringLiteral("Description"),
        QStringLiteral("Manufacturer"),
        QStringLiteral("Model Number"),
        QStringLiteral("Serial Number"),
        QStringLiteral("Vendor"),
        QStringLiteral("Input Measurement Area"),
        QStringLiteral("Output Measurement Area"),
        QStringLiteral("File Name"),
        QStringLiteral("File Location"),
        QStringLiteral("Designer"),
    };
    return fields;
}

QString JoinPath(const QString& folder, const QString& file) {
    if (folder.endsWith(QLatin1Char('/')))
        return folder + file;
    if (!folder.isEmpty() && !file.isEmpty())
        return folder + QLatin1Char('/') + file;
    return {};
}

namespace {

// The headers of the Jet engine's files (at their start, or after the four
// bytes of the page signature).
bool isJetFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(32);
    for (const char* magic : {"Standard Jet DB", "Standard ACE DB"}) {
        const QByteArray m(magic);
        if (head.startsWith(m) || head.mid(4).startsWith(m))
            return true;
    }
    return false;
}

bool fieldsStartWith(DatabaseConnection& db, const QString& sql, const QStringList& names) {
    QSqlRecord fields;
    if (!db.exec(sql, {}, nullptr, &fields).ok() || fields.count() < names.size())
        return false;
    for (int i = 0; i < names.size(); ++i) {
        if (fields.fieldName(i) != names[i])
            return false;
    }
    return true;
}

}  // namespace

LibraryRecognition recognizeModuleLibrary(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return LibraryRecognition::NotLibrary;
    if (isJetFile(path))
        return LibraryRecognition::OriginalEngine;
    DatabaseConnection db(path, DatabaseConnection::Mode::ReadOnly);
    if (!db.isOpen())
        return LibraryRecognition::NotLibrary;
    const bool modules =
        fieldsStartWith(db, QStringLiteral("SELECT * FROM [Modules] ORDER BY [Category] LIMIT 0"),
                        {QStringLiteral("Module Index"), QStringLiteral("Category Index")});
    const bool parameters = fieldsStartWith(
        db, QStringLiteral("SELECT * FROM [Parameter List] ORDER BY [Description] LIMIT 0"),
        {QStringLiteral("Parameter Index"), QStringLiteral("Module Index"),
         QStringLiteral("Category Index"), QStringLiteral("Category Type"),
         QStringLiteral("Category Name"), QStringLiteral("Parameter Name")});
    return modules && parameters ? LibraryRecognition::Library : LibraryRecognition::NotLibrary;
}

QString libraryRecognitionMessage(const QString& path, LibraryRecognition why) {
    if (why == LibraryRecognition::OriginalEngine)
        return path + QStringLiteral("\r\n") +
               QStringLiteral(
                   "is a module library of the original program (a Jet database). Such "
                   "libraries cannot be opened; create a new library with 'New Database'.");
    return path + QStringLiteral("\r\nis not a Velmoran module library database.");
}

bool VerifyModuleLibraryDatabase(const QString& path) {
    const LibraryRecognition r = recognizeModuleLibrary(path);
    if (r == LibraryRecognition::Library)
        return true;
    MsgBox(libraryRecognitionMessage(path, r), MsgButtons::OK, MsgIcon::Exclamation,
           QStringLiteral("Failure Opening Database"));
    return false;
}

bool CreateModuleLibraryDatabase(QString& libraryPath, bool& errorFlag) {
    const std::optional<QString> path = CreateChosenDatabase(
        errorFlag, QStringLiteral("Create Module Database"), kModuleLibraryFilter, true,
        [](const QString& p) { return createDatabaseFile(p, moduleLibraryStatements()); });
    if (!path)
        return false;
    libraryPath = *path;
    return true;
}

bool CreateModuleLibraryDatabase(Session& session) {
    return CreateModuleLibraryDatabase(session.ModuleLibraryPath, session.ErrorFlag);
}
