#pragma once
// The import profile file (".imp"): what the data import screen keeps of a
// source and its field assignments, one item a line in the item notation of
// the analysis file. Version 1.2 is written; 1.1 (with a user name and a
// password in the clear) and 1 (without the data source name) are read. A
// password is never written.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

inline constexpr const char* kImportProfileMagic = "ZVK Data Import Profile";

struct ImportProfile {
    QString name;
    QString dataType;       // the caption of the source type
    QString connectPrefix;  // the Connect String label's text
    QString sourceFile;
    QString dataSource;                         // the table name
    std::optional<QString> userName, password;  // read from a version 1.1 file only
    std::optional<QString> dataSourceName;      // missing in version 1 and below
    QString otherDelimiter;
    std::array<bool, 5> delimiters{};  // Tab, Semicolon, Comma, Space, Other
    int headers = 0;
    QStringList externalFields;  // column 2 of the cross reference, rows from 1
};

// The items of the file in their order, as far as a short file reaches.
enum class ImportProfileItem {
    Nothing,
    Name,
    DataType,
    ConnectPrefix,
    SourceFile,
    DataSource,
    Login,
    DataSourceName,
    OtherDelimiter,
    Delimiters,  // all five options
    Headers,
    FieldCount,  // externalFields holds as many as were read
    Everything,
};

struct ImportProfileRead {
    enum class Outcome { Read, Truncated, NotAProfile, Failed };
    Outcome outcome = Outcome::Read;
    ImportProfile profile;
    ImportProfileItem reached = ImportProfileItem::Nothing;  // the last item read whole
    QString error;                                           // Failed: the reader's words
    bool has(ImportProfileItem item) const { return reached >= item; }
};

QByteArray writeImportProfile(const ImportProfile& profile);
ImportProfileRead readImportProfile(const QByteArray& bytes);
