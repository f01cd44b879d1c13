#pragma once
// The kinds of source the data import reads, in the order of its type list,
// and the rules that turn the screen's entries into a connection: the connect
// string shown and the name of the source table. Plain functions over the
// entries, so that every rule is tested without the window.
#include <QString>
#include <QStringList>
#include <array>

enum class ImportSourceKind {
    Access,
    DBase,
    Excel4,
    Excel5,
    Excel8,
    LotusWk1,
    LotusWk3,
    LotusWk4,
    Html,
    Text,
    Odbc,
};

struct ImportSourceType {
    ImportSourceKind kind;
    const char* caption;        // stored in the remembered settings and the profiles
    const char* connectPrefix;  // the connect-string text shown, with its leading blank
    const char* linkName;       // the scratch table's name; ODBC sets none of its own
    const char* browseExtension;
    bool dataSourceBox;  // a table, worksheet or page table is named
    bool login;          // user name and password
    bool textOptions;    // the delimiter options and the header check
};

inline constexpr int kImportSourceTypeCount = 11;
const std::array<ImportSourceType, kImportSourceTypeCount>& importSourceTypes();
// -1 when no type has the caption.
int importSourceTypeIndex(const QString& caption);
// The type of index, nullptr outside 0 to 10.
const ImportSourceType* importSourceType(int index);

// The ODBC connect-string text: "ODBC;DSN=" + name + ";", or "ODBC;".
QString odbcConnectText(const QString& dataSourceName);

// The "Browse" dialog's filter for a type ("" caption with "*" for none).
struct BrowseFilter {
    QString caption;  // e.g. "Text (*.txt)"
    QString pattern;  // e.g. "*.txt"
};
BrowseFilter importBrowseFilter(int typeIndex);

// What the screen's entries say about the source to connect.
struct ImportEntries {
    int typeIndex = -1;
    QString sourceFile;  // as typed: trimmed here
    QString dataSource;
    QString userName;
    QString password;
    QString dataSourceName;  // ODBC
};

struct ImportConnection {
    QString connect;      // the connect string, as the source's description
    QString sourceTable;  // the table, worksheet or file within the source
    QString folder;       // the source file's folder
};
ImportConnection importConnection(const ImportEntries& entries);

// The format of a delimited text source from the delimiter option (1 Tab,
// 2 Semicolon, 3 Comma, 4 Space, 5 Other with its text): "TabDelimited",
// "Delimited(;)", "CSVDelimited", "Delimited( )" or "Delimited(x)"; empty when
// no option is chosen.
QString textSourceFormat(int delimiterIndex, const QString& otherDelimiter);
// The character that the option stands for; a null character when none (no
// option, or Other without text). Other takes the first character of its text.
QChar textSourceDelimiter(int delimiterIndex, const QString& otherDelimiter);
// The option's name for messages: "Tab", ";", ",", "Space" or the character.
QString delimiterName(QChar delimiter);

// The status after a connection: count + " sampled values captured from " ...
// target: 0 values, 1 items, 2 parameters, 3 units; -1 no target.
QString capturedStatus(qint64 rows, int target, const QString& source);
