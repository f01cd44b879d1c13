#include "platform/Profile.h"

#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

QString windowsFolder() {
    const QByteArray overrideDir = qgetenv("VELMORAN_WINDOWS_DIR");
    if (!overrideDir.isEmpty()) {
        return QDir::cleanPath(QString::fromLocal8Bit(overrideDir));
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Velmoran");
}

QString settingsFilePath() {
    return windowsFolder() + QStringLiteral("/VELMO3.INI");
}

namespace {

QStringList readLines(const QString& filePath, bool* exists = nullptr) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        if (exists)
            *exists = false;
        return {};
    }
    if (exists)
        *exists = true;
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Section name of a "[name]" line, or a null string when the line is none.
QString sectionOf(const QString& line) {
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return {};
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return {};
    return t.mid(1, close - 1).trimmed();
}

// Key name of a "key=value" line, or a null string.
QString keyOf(const QString& line, QString* value = nullptr) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return {};
    const QString key = line.left(eq).trimmed();
    if (key.startsWith(QLatin1Char(';')))
        return {};
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return key;
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString unquoted(const QString& value) {
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first) {
            return value.mid(1, value.size() - 2);
        }
    }
    return value;
}

QString truncated(const QString& text, int bufferSize) {
    const int keep = bufferSize > 0 ? bufferSize - 1 : 0;
    return text.size() > keep ? text.left(keep) : text;
}

// Index of the section's header line and one past its last line.
bool findSection(const QStringList& lines, const QString& section, int* begin, int* end) {
    for (int i = 0; i < lines.size(); ++i) {
        const QString name = sectionOf(lines[i]);
        if (!name.isNull() && sameName(name, section)) {
            int j = i + 1;
            while (j < lines.size() && sectionOf(lines[j]).isNull())
                ++j;
            *begin = i;
            *end = j;
            return true;
        }
    }
    return false;
}

bool writeLines(const QString& filePath, const QStringList& lines) {
    const QFileInfo info(filePath);
    // A read-only settings file stays as it is, as the profile functions leave it.
    // (The owner's write bit counts too, so that root honours it as well.)
    if (info.exists() && (!info.isWritable() || !(info.permissions() & QFile::WriteOwner))) {
        return false;
    }
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QByteArray data;
    for (const QString& line : lines) {
        data += line.toUtf8();
        data += '\n';
    }
    return saveFileAtomically(filePath, data);
}

}  // namespace

QString GetProfileString(const QString& section, const QString& key, const QString& defaultText,
                         int bufferSize, const QString& filePath) {
    const QStringList lines = readLines(filePath);
    int begin = 0;
    int end = 0;
    if (findSection(lines, section, &begin, &end)) {
        for (int i = begin + 1; i < end; ++i) {
            QString value;
            const QString name = keyOf(lines[i], &value);
            if (!name.isNull() && sameName(name, key)) {
                return truncated(unquoted(value), bufferSize);
            }
        }
    }
    return truncated(defaultText, bufferSize);
}

bool WriteProfileString(const QString& section, const QString& key, const QString& value,
                        const QString& filePath) {
    // A line break in a value would split it into lines of its own.
    QString clean = value;
    clean.replace(QLatin1Char('\r'), QLatin1Char(' '));
    clean.replace(QLatin1Char('\n'), QLatin1Char(' '));

    QStringList lines = readLines(filePath);
    int begin = 0;
    int end = 0;
    if (!findSection(lines, section, &begin, &end)) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QString());
        lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines.append(key + QLatin1Char('=') + clean);
        return writeLines(filePath, lines);
    }
    for (int i = begin + 1; i < end; ++i) {
        const QString name = keyOf(lines[i]);
        if (!name.isNull() && sameName(name, key)) {
            lines[i] = name + QLatin1Char('=') + clean;
            return writeLines(filePath, lines);
        }
    }
    int insertAt = end;
    while (insertAt > begin + 1 && lines[insertAt - 1].trimmed().isEmpty())
        --insertAt;
    lines.insert(insertAt, key + QLatin1Char('=') + clean);
    return writeLines(filePath, lines);
}

bool DeleteProfileKey(const QString& section, const QString& key, const QString& filePath) {
    bool exists = false;
    QStringList lines = readLines(filePath, &exists);
    if (!exists)
        return true;
    int begin = 0;
    int end = 0;
    if (!findSection(lines, section, &begin, &end))
        return true;
    bool removed = false;
    for (int i = end - 1; i > begin; --i) {
        const QString name = keyOf(lines[i]);
        if (!name.isNull() && sameName(name, key)) {
            lines.removeAt(i);
            removed = true;
        }
    }
    return !removed || writeLines(filePath, lines);
}

double leadingNumber(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = t.size();
    auto isDigit = [&](qsizetype k) { return k < n && t[k].isDigit() && t[k].unicode() < 128; };
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    const qsizetype digitsStart = i;
    while (isDigit(i))
        ++i;
    if (i < n && t[i] == QLatin1Char('.')) {
        ++i;
        while (isDigit(i))
            ++i;
    }
    if (i == digitsStart || (i == digitsStart + 1 && t[digitsStart] == QLatin1Char('.'))) {
        return 0.0;
    }
    qsizetype mantissaEnd = i;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        qsizetype k = i + 1;
        if (k < n && (t[k] == QLatin1Char('+') || t[k] == QLatin1Char('-')))
            ++k;
        if (isDigit(k)) {
            while (isDigit(k))
                ++k;
            mantissaEnd = k;
        }
    }
    bool ok = false;
    const double v = t.left(mantissaEnd).toDouble(&ok);
    return ok ? v : 0.0;
}
