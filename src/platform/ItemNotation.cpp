#include "platform/ItemNotation.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// Digits and decimal exponent of the shortest text that reads back as value.
template <class T>
QString formatFloating(T value, int exponentFrom) {
    if (!std::isfinite(value))
        throw ItemWriteError("A number that is not finite cannot be saved.");
    if (value == 0)
        return QStringLiteral("0");
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string s(buf, res.ptr);
    const bool negative = s[0] == '-';
    const size_t ePos = s.find('e');
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < ePos; ++i) {
        if (s[i] != '.')
            digits += s[i];
    }
    const int exponent = std::stoi(s.substr(ePos + 1));
    std::string out = negative ? "-" : "";
    if (exponent >= exponentFrom || exponent < -4) {
        out += digits[0];
        if (digits.size() > 1)
            out += '.' + digits.substr(1);
        const int a = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        if (a < 10)
            out += '0';
        out += std::to_string(a);
    } else if (exponent >= 0) {
        const size_t whole = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            out += digits + std::string(whole - digits.size(), '0');
        } else {
            out += digits.substr(0, whole) + '.' + digits.substr(whole);
        }
    } else {
        out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

// A decimal number in the notation: sign, digits, one point, exponent.
bool isDecimalText(const QString& t) {
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    int digits = 0;
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < n && t[i] == u'.') {
        ++i;
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && (t[i] == u'E' || t[i] == u'e')) {
        ++i;
        if (i < n && (t[i] == u'-' || t[i] == u'+'))
            ++i;
        int e = 0;
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
            ++i;
            ++e;
        }
        if (e == 0)
            return false;
    }
    return i == n;
}

bool isWholeText(const QString& t) {
    qsizetype i = (!t.isEmpty() && (t[0] == u'-' || t[0] == u'+')) ? 1 : 0;
    if (i >= t.size())
        return false;
    for (; i < t.size(); ++i) {
        if (!(t[i].unicode() >= '0' && t[i].unicode() <= '9'))
            return false;
    }
    return true;
}

template <class T>
bool parseFloating(const QString& t, T& out) {
    if (!isDecimalText(t))
        return false;
    std::string s = t.toStdString();
    if (s[0] == '+')
        s.erase(0, 1);
    const auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

bool parseDate(const QString& body, DateValue& out) {
    const QString t = body.trimmed();
    DateValue v;
    const QStringList parts = t.split(u' ', Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.size() > 2)
        return false;
    for (const QString& p : parts) {
        if (p.contains(u'-')) {
            const QDate d = QDate::fromString(p, QStringLiteral("yyyy-MM-dd"));
            if (!d.isValid())
                return false;
            v.date = d;
        } else if (p.contains(u':')) {
            const QTime tm = QTime::fromString(p, QStringLiteral("HH:mm:ss"));
            if (!tm.isValid())
                return false;
            v.time = tm;
        } else {
            return false;
        }
    }
    out = v;
    return true;
}

}  // namespace

QString formatStringItem(const QString& text) {
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    if (text.contains(u'"')) {
        QString escaped = text;
        escaped.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        out += escaped;
    } else {
        out += text;
    }
    out += u'"';
    return out;
}

QString formatIntegerItem(qint32 value) {
    return QString::number(value);
}

QString formatSingleItem(float value) {
    return formatFloating(value, 7);
}

QString formatDoubleItem(double value) {
    return formatFloating(value, 15);
}

QString formatBooleanItem(bool value) {
    return value ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
}

QString formatDateItem(const DateValue& value) {
    const QString time = value.time.toString(QStringLiteral("HH:mm:ss"));
    if (value.isZeroDate())
        return u'#' + time + u'#';
    const QString date = value.date.toString(QStringLiteral("yyyy-MM-dd"));
    if (value.isZeroTime())
        return u'#' + date + u'#';
    return u'#' + date + u' ' + time + u'#';
}

QString formatVariantItem(const Variant& value) {
    struct Visitor {
        QString operator()(std::monostate) const { return {}; }
        QString operator()(NullValue) const { return QStringLiteral("#NULL#"); }
        QString operator()(qint16 v) const { return formatIntegerItem(v); }
        QString operator()(qint32 v) const { return formatIntegerItem(v); }
        QString operator()(float v) const { return formatSingleItem(v); }
        QString operator()(double v) const { return formatDoubleItem(v); }
        QString operator()(bool v) const { return formatBooleanItem(v); }
        QString operator()(const QString& v) const { return formatStringItem(v); }
        QString operator()(const DateValue& v) const { return formatDateItem(v); }
    };
    return std::visit(Visitor{}, value);
}

void ItemWriter::endLine() {
    text_ += QLatin1String("\r\n");
    lineOpen_ = false;
}

void ItemWriter::textLine(const QString& text) {
    text_ += text;
    endLine();
}

ItemWriter& ItemWriter::put(const QString& item) {
    if (lineOpen_)
        text_ += u',';
    text_ += item;
    lineOpen_ = true;
    return *this;
}

void ItemReader::fail(int number, const QString& what) const {
    static const char* const names[] = {"",         "",
                                        "",         "",
                                        "",         "",
                                        "Overflow", "",
                                        "",         "Subscript out of range",
                                        "",         "",
                                        "",         "Type mismatch"};
    QString text;
    if (number == kPastEnd)
        text = QStringLiteral("Input past end of file");
    else if (number >= 0 && number < 14 && names[number][0])
        text = QString::fromLatin1(names[number]);
    else
        text = QStringLiteral("Read error");
    text += QStringLiteral(" (line %1").arg(lineNumber());
    if (!what.isEmpty())
        text += QStringLiteral(": ") + what;
    text += u')';
    throw ItemReadError{number, text};
}

int ItemReader::lineNumber() const {
    const qsizetype end = std::min(tokenStart_, text_.size());
    int line = 1;
    for (qsizetype i = 0; i < end; ++i) {
        if (text_[i] == u'\n')
            ++line;
    }
    return line;
}

void ItemReader::skipDelimiter() {
    if (pos_ >= text_.size())
        return;
    const QChar c = text_[pos_];
    if (c == u',') {
        ++pos_;
    } else if (c == u'\r') {
        ++pos_;
        if (pos_ < text_.size() && text_[pos_] == u'\n')
            ++pos_;
    } else if (c == u'\n') {
        ++pos_;
    }
}

ItemReader::Token ItemReader::next(const char* expected) {
    tokenStart_ = pos_;
    if (pos_ >= text_.size())
        fail(kPastEnd, QStringLiteral("%1 expected").arg(QLatin1String(expected)));
    const qsizetype n = text_.size();
    while (pos_ < n && (text_[pos_] == u' ' || text_[pos_] == u'\t'))
        ++pos_;
    Token t;
    if (pos_ < n && text_[pos_] == u'"') {
        t.quoted = true;
        ++pos_;
        qsizetype start = pos_;
        for (;;) {
            if (pos_ >= n)
                fail(kPastEnd, QStringLiteral("closing quote expected"));
            if (text_[pos_] == u'"') {
                t.text += QStringView(text_).mid(start, pos_ - start);
                if (pos_ + 1 < n && text_[pos_ + 1] == u'"') {
                    t.text += u'"';
                    pos_ += 2;
                    start = pos_;
                    continue;
                }
                ++pos_;
                break;
            }
            ++pos_;
        }
        while (pos_ < n && text_[pos_] != u',' && text_[pos_] != u'\r' && text_[pos_] != u'\n')
            ++pos_;
    } else {
        const qsizetype start = pos_;
        while (pos_ < n && text_[pos_] != u',' && text_[pos_] != u'\r' && text_[pos_] != u'\n')
            ++pos_;
        qsizetype end = pos_;
        while (end > start && (text_[end - 1] == u' ' || text_[end - 1] == u'\t'))
            --end;
        t.text = text_.mid(start, end - start);
    }
    skipDelimiter();
    return t;
}

qint64 ItemReader::readWhole(const char* expected, qint64 lo, qint64 hi) {
    const Token t = next(expected);
    if (!isWholeText(t.text)) {
        fail(kTypeMismatch,
             QStringLiteral("%1 expected, found \"%2\"").arg(QLatin1String(expected), t.text));
    }
    bool ok = false;
    const qint64 v = t.text.toLongLong(&ok);
    if (!ok || v < lo || v > hi)
        fail(kOverflow, QStringLiteral("%1 out of range: %2").arg(QLatin1String(expected), t.text));
    return v;
}

QString ItemReader::readString() {
    return next("text").text;
}

qint16 ItemReader::readInteger() {
    return static_cast<qint16>(readWhole("integer", -32768, 32767));
}

qint32 ItemReader::readLong() {
    return static_cast<qint32>(readWhole("long integer", INT32_MIN, INT32_MAX));
}

float ItemReader::readSingle() {
    const Token t = next("number");
    float v = 0;
    if (!parseFloating(t.text, v))
        fail(kTypeMismatch, QStringLiteral("number expected, found \"%1\"").arg(t.text));
    return v;
}

double ItemReader::readDouble() {
    const Token t = next("number");
    double v = 0;
    if (!parseFloating(t.text, v))
        fail(kTypeMismatch, QStringLiteral("number expected, found \"%1\"").arg(t.text));
    return v;
}

bool ItemReader::readBoolean() {
    const Token t = next("Boolean");
    if (!t.quoted) {
        if (t.text.compare(QStringLiteral("#TRUE#"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.text.compare(QStringLiteral("#FALSE#"), Qt::CaseInsensitive) == 0)
            return false;
    }
    double v = 0;
    if (parseFloating(t.text, v))
        return v != 0;
    fail(kTypeMismatch, QStringLiteral("Boolean expected, found \"%1\"").arg(t.text));
}

DateValue ItemReader::readDate() {
    const Token t = next("date");
    DateValue v;
    if (t.quoted || t.text.size() < 2 || !t.text.startsWith(u'#') || !t.text.endsWith(u'#') ||
        !parseDate(t.text.mid(1, t.text.size() - 2), v)) {
        fail(kTypeMismatch, QStringLiteral("date expected, found \"%1\"").arg(t.text));
    }
    return v;
}

Variant ItemReader::readVariant() {
    const Token t = next("value");
    if (t.quoted)
        return t.text;
    if (t.text.isEmpty())
        return std::monostate{};
    if (t.text.startsWith(u'#') && t.text.endsWith(u'#') && t.text.size() >= 2) {
        const QString body = t.text.mid(1, t.text.size() - 2);
        if (body.compare(QStringLiteral("NULL"), Qt::CaseInsensitive) == 0)
            return NullValue{};
        if (body.compare(QStringLiteral("TRUE"), Qt::CaseInsensitive) == 0)
            return true;
        if (body.compare(QStringLiteral("FALSE"), Qt::CaseInsensitive) == 0)
            return false;
        DateValue d;
        if (parseDate(body, d))
            return d;
        fail(kTypeMismatch, QStringLiteral("value expected, found \"%1\"").arg(t.text));
    }
    if (isWholeText(t.text)) {
        bool ok = false;
        const qint64 v = t.text.toLongLong(&ok);
        if (ok && v >= -32768 && v <= 32767)
            return static_cast<qint16>(v);
        if (ok && v >= INT32_MIN && v <= INT32_MAX)
            return static_cast<qint32>(v);
    }
    double d = 0;
    if (parseFloating(t.text, d))
        return d;
    return t.text;
}

QString ItemReader::readLine() {
    tokenStart_ = pos_;
    if (pos_ >= text_.size())
        fail(kPastEnd, QStringLiteral("text line expected"));
    const qsizetype start = pos_;
    while (pos_ < text_.size() && text_[pos_] != u'\r' && text_[pos_] != u'\n')
        ++pos_;
    const QString line = text_.mid(start, pos_ - start);
    skipDelimiter();
    return line;
}

QString ItemReader::readChars(qsizetype n) {
    tokenStart_ = pos_;
    if (n < 0 || pos_ + n > text_.size())
        fail(kPastEnd, QStringLiteral("%1 characters of text expected").arg(n));
    const QString s = text_.mid(pos_, n);
    pos_ += n;
    return s;
}
