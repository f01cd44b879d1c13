/*
 * Describes the kinds of import source in one constant table and derives the screen's texts from
 * it: connect strings, browse filters, delimiter settings and the status line. A row's position in
 * the table is the type index that the entries carry, and captions lead back to that index. An
 * index outside the table gives a null pointer, an empty connection or a filter for all files.
 * Paths are only taken apart as text, and no state but the constant table is kept between calls.
 */
#include "data/ImportSourceTypes.h"

#include <QDir>
#include <QFileInfo>

namespace {

using K = ImportSourceKind;

}  // namespace

// Built on the first call and kept for the rest of the program, so references and pointers into it
// stay valid. Reordering the rows changes what every type index means. With fewer rows than
// kImportSourceTypeCount the table still compiles and ends in zeroed entries; with more it does
// not compile.
const std::array<ImportSourceType, kImportSourceTypeCount>& importSourceTypes() {
    static const std::array<ImportSourceType, kImportSourceTypeCount> types = {{
        {K::Access, "Microsoft Access", " ;", "JetTable", "mdb", true, true, false},
        {K::DBase, "dBASE III or IV", " dBase IV;", "dBASETable", "dbf", false, false, false},
        {K::Excel4, "Microsoft Excel 3.0 or 4.0", " Excel 4.0;", "ExcelTable", "xls", false, false,
         false},
        {K::Excel5, "Microsoft Excel 5.0 or 95", " Excel 5.0;", "ExcelTable", "xls", true, false,
         false},
        {K::Excel8, "Microsoft Excel 97 or 2000", " Excel 8.0;", "ExcelTable", "xls", true, false,
         false},
        {K::LotusWk1, "Lotus 1-2-3 WK1", " Lotus WK1;", "LotusTable", "wk1", false, false, false},
        {K::LotusWk3, "Lotus 1-2-3 WK3", " Lotus WK3;", "LotusTable", "wk3", false, false, false},
        {K::LotusWk4, "Lotus 1-2-3 WK4", " Lotus WK4;", "LotusTable", "wk4", false, false, false},
        {K::Html, "HTML Import", " HTML Import;", "Linked HTMLTable", "html", true, false, false},
        {K::Text, "Text", " Text;", "CSVTable", "txt", false, false, true},
        {K::Odbc, "ODBC", "ODBC;", "", "*", true, true, false},
    }};
    return types;
}

int importSourceTypeIndex(const QString& caption) {
    const auto& types = importSourceTypes();
    for (int i = 0; i < kImportSourceTypeCount; ++i) {
        // Compared exactly, letter case included: "text" does not find "Text".
        if (caption == QLatin1String(types[i].caption))
            return i;
    }
    return -1;
}

const ImportSourceType* importSourceType(int index) {
    if (index < 0 || index >= kImportSourceTypeCount)
        return nullptr;
    return &importSourceTypes()[index];
}

QString odbcConnectText(const QString& dataSourceName) {
    if (dataSourceName.isEmpty())
        return QStringLiteral("ODBC;");
    return QStringLiteral("ODBC;DSN=") + dataSourceName + QLatin1Char(';');
}

BrowseFilter importBrowseFilter(int typeIndex) {
    const ImportSourceType* type = importSourceType(typeIndex);
    const QString caption = type ? QString::fromLatin1(type->caption) : QString();
    if (type && type->kind == K::Html)
        return {caption + QStringLiteral(" (*.htm; *.html)"), QStringLiteral("*.htm;*.html")};
    // Text gives "Text (*.txt)" with the pattern "*.txt". The extension "*" of ODBC gives "ODBC
    // (*.*)", and no type gives " (*.*)".
    const QString ext = type ? QString::fromLatin1(type->browseExtension) : QStringLiteral("*");
    return {caption + QStringLiteral(" (*.") + ext + QLatin1Char(')'), QStringLiteral("*.") + ext};
}

namespace {

// The name without its extension when that has exactly three characters.
QString baseName(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // "sales.dbf" has its dot at 5 and 9 characters, so 9 - 5 - 1 = 3 and "sales" remains;
    // "page.html" has four after the dot and stays whole.
    if (dot >= 0 && fileName.size() - dot - 1 == 3)
        return fileName.left(dot);
    return fileName;
}

}  // namespace

ImportConnection importConnection(const ImportEntries& e) {
    ImportConnection c;
    const ImportSourceType* type = importSourceType(e.typeIndex);
    if (!type)
        return c;
    const QString path = e.sourceFile.trimmed();
    const QString table = e.dataSource.trimmed();
    const QString user = e.userName.trimmed();
    const QString password = e.password.trimmed();
    const QFileInfo info(path);
    const QString fileName = path.isEmpty() ? QString() : info.fileName();
    // A file typed without a folder, such as "sales.dbf", gives the folder "."; an empty entry
    // keeps it empty.
    c.folder = path.isEmpty() ? QString() : QDir::toNativeSeparators(info.path());
    // Trimming takes the table's leading blank away: " Excel 8.0;" becomes "Excel 8.0;DATABASE="
    // in the next step, and Access's " ;" becomes ";DATABASE=".
    const QString prefix = QString::fromLatin1(type->connectPrefix).trimmed();
    const QString database = prefix + QStringLiteral("DATABASE=");
    switch (type->kind) {
        case K::Access:
            c.connect = database + path;
            if (!user.isEmpty())
                c.connect += QStringLiteral(";UID=") + user;
            if (!password.isEmpty())
                c.connect += QStringLiteral(";PWD=") + password + QLatin1Char(';');
            c.sourceTable = table;
            break;
        case K::DBase:
            // The folder counts as the database and the file as a table in it: on Windows
            // "C:/data/sales.dbf" gives "dBase IV;DATABASE=C:\data" and the table "sales".
            c.connect = database + c.folder;
            c.sourceTable = baseName(fileName);
            break;
        case K::Excel4:
            c.connect = database + path;
            // "book.xls" gives the table "book#xls"; the entered data source is not used for this
            // kind.
            c.sourceTable = baseName(fileName) + QStringLiteral("#xls");
            break;
        case K::Excel5:
        case K::Excel8:
            c.connect = database + path;
            // A worksheet is named with a trailing "$": "Sheet1" becomes "Sheet1$".
            c.sourceTable = table + QLatin1Char('$');
            break;
        case K::LotusWk1:
        case K::LotusWk3:
        case K::LotusWk4:
            c.connect = database + path;
            c.sourceTable = baseName(fileName);
            break;
        case K::Html:
            c.connect = database + path;
            c.sourceTable = table;
            break;
        case K::Text:
            c.connect = database + c.folder;
            c.sourceTable = fileName;
            break;
        case K::Odbc:
            // This text already ends in ";", so the parts added below end in one and do not begin
            // with one, unlike those of Access.
            c.connect = odbcConnectText(e.dataSourceName.trimmed());
            if (!password.isEmpty())
                c.connect += QStringLiteral("PWD=") + password + QLatin1Char(';');
            if (!user.isEmpty())
                c.connect += QStringLiteral("UID=") + user + QLatin1Char(';');
            c.sourceTable = table;
            break;
    }
    return c;
}

namespace {

// The text delimiters 1 to 4 of the profile, each with its source format;
// 5 is the one the user types.
struct TextDelimiter {
    const char* format;
    char delimiter;
};
constexpr TextDelimiter kTextDelimiters[] = {
    {"TabDelimited", '\t'}, {"Delimited(;)", ';'}, {"CSVDelimited", ','}, {"Delimited( )", ' '}};
constexpr int kOtherDelimiter = 5;

bool listedDelimiter(int delimiterIndex) {
    // Keeps index - 1 within the four entries of kTextDelimiters; 0, negative values and
    // kOtherDelimiter are all turned away.
    return delimiterIndex >= 1 && delimiterIndex < kOtherDelimiter;
}

}  // namespace

// The whole trimmed text goes into the format while textSourceDelimiter takes its first character:
// for Other with "||" the format is "Delimited(||)" and the delimiter "|".
QString textSourceFormat(int delimiterIndex, const QString& otherDelimiter) {
    if (listedDelimiter(delimiterIndex))
        return QLatin1String(kTextDelimiters[delimiterIndex - 1].format);
    if (delimiterIndex == kOtherDelimiter)
        return QStringLiteral("Delimited(") + otherDelimiter.trimmed() + QLatin1Char(')');
    return {};
}

QChar textSourceDelimiter(int delimiterIndex, const QString& otherDelimiter) {
    if (listedDelimiter(delimiterIndex))
        return QLatin1Char(kTextDelimiters[delimiterIndex - 1].delimiter);
    if (delimiterIndex == kOtherDelimiter) {
        // Trimming means that a blank or a tab typed as the other delimiter counts as no text;
        // those two are reached through options 1 and 4.
        const QString t = otherDelimiter.trimmed();
        return t.isEmpty() ? QChar() : t.front();
    }
    return {};
}

QString delimiterName(QChar delimiter) {
    if (delimiter == QLatin1Char('\t'))
        return QStringLiteral("Tab");
    if (delimiter == QLatin1Char(' '))
        return QStringLiteral("Space");
    return QString(delimiter);
}

QString capturedStatus(qint64 rows, int target, const QString& source) {
    // The order is that of the target numbers 0 to 3; any other target falls back to " rows
    // captured from ". So 12 rows with target 1 from "A" read "12 items captured from A."
    static const char* const words[] = {" sampled values captured from ", " items captured from ",
                                        " parameters captured from ", " units captured from "};
    if (rows <= 0)
        return {};
    const QString what = target >= 0 && target <= 3 ? QString::fromLatin1(words[target])
                                                    : QStringLiteral(" rows captured from ");
    return QString::number(rows) + what + source + QLatin1Char('.');
}
