/*
 * Writes and reads text made of items separated by commas and line ends, in windows-1252 bytes.
 * The format functions give single items as strings; ItemWriter appends the same forms to one
 * growing buffer, reserving room for the worst case, writing through a raw pointer and then
 * closing the item. ItemReader keeps a position in its bytes: next() cuts out one token and takes
 * the delimiter after it, and the typed reads convert that token. A read that fails throws
 * ItemReadError with the line where the item began.
 */
#include "platform/ItemNotation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <string_view>

#include "platform/TextFile.h"

namespace {

// Room for the longest item form of a number.
constexpr int kNumberRoom = 48;
// Decimal exponents from which the E form is used: the single 1234567 has exponent 6 and stays as
// it is, while 10000000 has 7 and becomes 1E+07.
constexpr int kSingleExponentFrom = 7;
constexpr int kDoubleExponentFrom = 15;

// Writes at out the shortest digits that read back as value, in the item
// notation; returns the end.
template <class T>
char* writeFloating(char* out, T value, int exponentFrom) {
    if (!std::isfinite(value))
        throw ItemWriteError("A number that is not finite cannot be saved.");
    if (value == 0) {
        *out++ = '0';
        return out;
    }
    char s[kNumberRoom];
    const char* const end =
        std::to_chars(s, s + sizeof s, value, std::chars_format::scientific).ptr;
    const char* p = s;
    if (*p == '-') {
        *out++ = '-';
        ++p;
    }
    // The digits are kept without their point, and exponent tells where it belongs: 12.5 arrives
    // as 1.25e+01, giving digits 125 and exponent 1.
    char digits[kNumberRoom];
    int count = 0;
    for (; *p != 'e'; ++p) {
        if (*p != '.')
            digits[count++] = *p;
    }
    // "e", then the exponent's sign, which is always there.
    const bool negativeExponent = p[1] == '-';
    int magnitude = 0;
    std::from_chars(p + 2, end, magnitude);
    const int exponent = negativeExponent ? -magnitude : magnitude;
    // Small numbers change to the E form below exponent -4: 0.0001 stays, 0.00001 becomes 1E-05.
    // The exponent gets at least two digits.
    if (exponent >= exponentFrom || exponent < -4) {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = '.';
            out = std::copy(digits + 1, digits + count, out);
        }
        *out++ = 'E';
        *out++ = negativeExponent ? '-' : '+';
        if (magnitude < 10)
            *out++ = '0';
        out = std::to_chars(out, out + 8, magnitude).ptr;
    } else if (exponent >= 0) {
        // whole is the number of digits before the point. 1200 has digits 12 and exponent 3, so
        // two zeros are added; 12.5 has whole 2 and is split into 12 and 5.
        const int whole = exponent + 1;
        if (count <= whole) {
            out = std::copy(digits, digits + count, out);
            out = std::fill_n(out, whole - count, '0');
        } else {
            out = std::copy(digits, digits + whole, out);
            *out++ = '.';
            out = std::copy(digits + whole, digits + count, out);
        }
    } else {
        *out++ = '0';
        *out++ = '.';
        out = std::fill_n(out, -exponent - 1, '0');
        out = std::copy(digits, digits + count, out);
    }
    return out;
}

template <class T>
QString formatFloating(T value, int exponentFrom) {
    char buf[kNumberRoom];
    const char* const end = writeFloating(buf, value, exponentFrom);
    return QString::fromLatin1(buf, end - buf);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A decimal number in the notation: sign, digits, one point, exponent.
bool isDecimalText(QByteArrayView t) {
    // Checked before from_chars, which would also accept words such as inf and nan. 5. and .5
    // pass, as one digit on either side is enough; a lone point or an E without digits does not.
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == '-' || t[i] == '+'))
        ++i;
    int digits = 0;
    while (i < n && isDigit(t[i])) {
        ++i;
        ++digits;
    }
    if (i < n && t[i] == '.') {
        ++i;
        while (i < n && isDigit(t[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && (t[i] == 'E' || t[i] == 'e')) {
        ++i;
        if (i < n && (t[i] == '-' || t[i] == '+'))
            ++i;
        int e = 0;
        while (i < n && isDigit(t[i])) {
            ++i;
            ++e;
        }
        if (e == 0)
            return false;
    }
    return i == n;
}

// An optional sign and decimal digits: true with the value, or with
// overflow set when it does not fit 64 bits.
bool parseWhole(QByteArrayView t, qint64& value, bool& overflow) {
    const char* p = t.data();
    const char* const end = p + t.size();
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+'))
        ++p;
    if (p == end || !std::all_of(p, end, isDigit))
        return false;
    qint64 v = 0;
    overflow = false;
    for (; p < end; ++p) {
        // Up to this limit v * 10 + 9 still fits. On overflow the function returns true with just
        // the digits read so far in value, so callers must look at overflow first.
        if (v > (std::numeric_limits<qint64>::max() - 9) / 10) {
            overflow = true;
            break;
        }
        v = v * 10 + (*p - '0');
    }
    value = negative ? -v : v;
    return true;
}

template <class T>
bool parseFloating(QByteArrayView t, T& out) {
    if (!isDecimalText(t))
        return false;
    const char* p = t.data();
    const char* const end = p + t.size();
    // from_chars takes no leading plus. t is not empty here, as isDecimalText asks for a digit. A
    // number beyond the range of T, such as 1E+400, gives false.
    if (*p == '+')
        ++p;
    const auto res = std::from_chars(p, end, out);
    return res.ec == std::errc() && res.ptr == end;
}

// The letters of an item, in either case.
bool sameLetters(QByteArrayView t, const char* letters) {
    const qsizetype n = static_cast<qsizetype>(std::strlen(letters));
    if (t.size() != n)
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        char c = t[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != letters[i])
            return false;
    }
    return true;
}

bool isHashed(QByteArrayView t) {
    // Two characters at least, so that a lone # is not taken for both ends and callers can cut one
    // off each side.
    return t.size() >= 2 && t.front() == '#' && t.back() == '#';
}

bool parseDate(const QString& body, DateValue& out) {
    const QString t = body.trimmed();
    DateValue v;
    const QStringList parts = t.split(u' ', Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.size() > 2)
        return false;
    // Either part may be missing, and they may come in either order. A missing part keeps the
    // value a new DateValue has, and out is set once all parts have proved valid.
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
    return formatFloating(value, kSingleExponentFrom);
}

QString formatDoubleItem(double value) {
    return formatFloating(value, kDoubleExponentFrom);
}

QString formatBooleanItem(bool value) {
    return value ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
}

QString formatDateItem(const DateValue& value) {
    const QString time = value.time.toString(QStringLiteral("HH:mm:ss"));
    // The time is written whenever the date is zero, even if the time is zero too, so the item is
    // not left empty between its # signs.
    if (value.isZeroDate())
        return u'#' + time + u'#';
    const QString date = value.date.toString(QStringLiteral("yyyy-MM-dd"));
    if (value.isZeroTime())
        return u'#' + date + u'#';
    return u'#' + date + u' ' + time + u'#';
}

// The notation does not keep the width of a number: a qint32 of 5 is written as 5, and readVariant
// returns it as a qint16.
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

// The buffer doubles: reserve() allocates just what it is asked for, where
// a growing resize() would round the doubled size up once more.
void ItemWriter::grow(qsizetype n) {
    // With 100 bytes held, 90 used and 20 wanted, reserve() is asked for max(200, 110) = 200.
    reserve(std::max(bytes_.size() - end_ < n ? 2 * bytes_.size() : 0, end_ + n));
}

void ItemWriter::reserve(qsizetype n) {
    if (bytes_.size() < n) {
        bytes_.reserve(n);
        // The whole allocation is made usable. Bytes from end_ on are not content, which is why
        // text() and bytes() stop at end_.
        bytes_.resize(bytes_.capacity());
    }
    // A buffer shared with a copy or with bytes() handed out is made this
    // writer's own here, once.
    data_ = bytes_.data();
    room_ = bytes_.size();
}

// Returns the writer's own buffer by reference, so a caller who goes on writing must take a copy
// to keep this state.
const QByteArray& ItemWriter::bytes() {
    bytes_.resize(end_);
    // What the caller keeps of these bytes is never written over.
    data_ = nullptr;
    room_ = 0;
    return bytes_;
}

// One pass over the text: plain ASCII is copied as it is, a double quote
// doubled, anything else through the code page.
ItemWriter& ItemWriter::putString(const QString& text) {
    const char16_t* const s = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    // The worst case is a text made up of quotes: each takes two bytes, plus the two around the
    // text.
    char* p = startItem(2 + 2 * n);
    *p++ = '"';
    // Most texts are plain ASCII without a quote: copied in one pass, and
    // gone over again only when they are not.
    if (copyPlainAscii(s, n, p)) {
        p[n] = '"';
        close(p + n + 1);
        return *this;
    }
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i];
        if (c < 0x80) {
            *p++ = static_cast<char>(c);
            if (c == u'"')
                *p++ = '"';
            continue;
        }
        const qsizetype length =
            QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1]) ? 2 : 1;
        p = writeWindows1252(p, QStringView(s + i, length));
        i += length - 1;
    }
    *p++ = '"';
    close(p);
    return *this;
}

// The most common line of all, a plain text alone, in one go.
void ItemWriter::lineString(const QString& text) {
    const char16_t* const s = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    // Five more bytes than the text: a comma, two quotes, CR and LF.
    char* p = room(n + 5);
    if (lineOpen_)
        *p++ = ',';
    *p++ = '"';
    if (!copyPlainAscii(s, n, p)) {
        // Nothing of it is taken yet: the text goes the whole way.
        putString(text).endLine();
        return;
    }
    p += n;
    *p++ = '"';
    *p++ = '\r';
    *p++ = '\n';
    close(p);
    lineOpen_ = false;
}

ItemWriter& ItemWriter::putWhole(qint32 value) {
    char* p = startItem(12);
    close(std::to_chars(p, p + 12, value).ptr);
    return *this;
}

ItemWriter& ItemWriter::putSingle(float value) {
    char* p = startItem(kNumberRoom);
    close(writeFloating(p, value, kSingleExponentFrom));
    return *this;
}

ItemWriter& ItemWriter::putDouble(double value) {
    char* p = startItem(kNumberRoom);
    close(writeFloating(p, value, kDoubleExponentFrom));
    return *this;
}

ItemWriter& ItemWriter::putAscii(std::string_view item) {
    char* p = startItem(static_cast<qsizetype>(item.size()));
    close(std::copy(item.begin(), item.end(), p));
    return *this;
}

ItemWriter& ItemWriter::putBoolean(bool value) {
    return putAscii(value ? "#TRUE#" : "#FALSE#");
}

ItemWriter& ItemWriter::putDate(const DateValue& value) {
    const QString item = formatDateItem(value);
    char* p = startItem(item.size());
    close(writeWindows1252(p, item));
    return *this;
}

ItemWriter& ItemWriter::putVariant(const Variant& value) {
    struct Visitor {
        ItemWriter& w;
        // An empty value still takes up an item, which next() finds as an empty token between two
        // delimiters.
        void operator()(std::monostate) const { w.close(w.startItem(0)); }
        void operator()(NullValue) const { w.putAscii("#NULL#"); }
        void operator()(qint16 v) const { w.putInteger(v); }
        void operator()(qint32 v) const { w.putLong(v); }
        void operator()(float v) const { w.putSingle(v); }
        void operator()(double v) const { w.putDouble(v); }
        void operator()(bool v) const { w.putBoolean(v); }
        void operator()(const QString& v) const { w.putString(v); }
        void operator()(const DateValue& v) const { w.putDate(v); }
    };
    std::visit(Visitor{*this}, value);
    return *this;
}

void ItemWriter::endLine() {
    char* p = room(2);
    *p++ = '\r';
    *p++ = '\n';
    close(p);
    lineOpen_ = false;
}

// The text goes out without quotes or escapes, as the counterpart of readLine(); a line break
// inside it would be read as the end of the line.
void ItemWriter::textLine(const QString& text) {
    close(writeWindows1252(room(text.size()), text));
    endLine();
}

QString ItemWriter::text() const {
    return decodeWindows1252(QByteArrayView(bytes_.constData(), end_));
}

ItemReader::ItemReader(const QString& text) : bytes_(encodeWindows1252(text)) {}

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
    // Counts the LF bytes before the start of the last item, so an error in a text that spans
    // lines names the line where it begins.
    const qsizetype end = std::min(tokenStart_, bytes_.size());
    return 1 + static_cast<int>(std::count(bytes_.constData(), bytes_.constData() + end, '\n'));
}

// Takes one delimiter at most, so two commas in a row leave an empty item between them. CR LF is
// one delimiter; taking the CR alone would leave an empty item at the start of the next line.
void ItemReader::skipDelimiter() {
    const qsizetype n = bytes_.size();
    if (pos_ >= n)
        return;
    const char* const s = bytes_.constData();
    const char c = s[pos_];
    if (c == ',') {
        ++pos_;
    } else if (c == '\r') {
        ++pos_;
        if (pos_ < n && s[pos_] == '\n')
            ++pos_;
    } else if (c == '\n') {
        ++pos_;
    }
}

QString ItemReader::Token::text() const {
    if (!doubledQuotes)
        return decodeWindows1252(raw);
    // raw still has each inner quote twice; one of each pair is left out here, so a""b becomes
    // a"b.
    QByteArray once;
    once.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        once += raw[i];
        if (raw[i] == '"')
            ++i;
    }
    return decodeWindows1252(once);
}

namespace {
// Texts up to this many bytes go into a block of kBlockChars characters.
constexpr qsizetype kShortText = 256;
constexpr qsizetype kBlockChars = 16384;
// A text takes at least two characters of a block (one and its zero): the
// references a block can hand out.
constexpr int kBlockTexts = kBlockChars / 2;
}  // namespace

ItemReader::~ItemReader() {
    releaseBlock();
}

// The block is taken with the references of every text it can hold, and
// gives back those not handed out: one atomic step a block, not a text.
void ItemReader::releaseBlock() {
    if (!block_)
        return;
    // The references not handed out, plus the one that allocate() gives. If 10 texts were taken
    // from a block and all still live, 8182 + 1 are given back and 8193 falls to 10. If the old
    // count equals mine, no text uses the block any more and it is freed.
    const int mine = blockRefs_ + 1;
    if (block_->ref_.fetchAndAddOrdered(-mine) == mine)
        QTypedArrayData<char16_t>::deallocate(block_);
    block_ = nullptr;
}

// Puts many short texts into one shared allocation. A text cut from a block holds one reference to
// all of it, so a single one kept alive keeps the block's 32 KB alive.
QString ItemReader::shortText(QByteArrayView raw) {
    const qsizetype n = raw.size();
    if (n == 0)
        return QString();
    if (n > kShortText)
        return decodeWindows1252(raw);
    // Each text is followed by its terminating zero, as every QString is.
    if (blockLeft_ < n + 1) {
        auto [header, data] = QTypedArrayData<char16_t>::allocate(kBlockChars);
        if (!header)
            throw std::bad_alloc();
        // Released after the new block is there, so a failed allocation leaves the old state
        // whole. Texts already handed out keep the old block.
        releaseBlock();
        header->ref_.fetchAndAddRelaxed(kBlockTexts);
        block_ = header;
        blockRefs_ = kBlockTexts;
        blockNext_ = data;
        blockLeft_ = kBlockChars;
    }
    char16_t* const d = blockNext_;
    decodeWindows1252Into(d, raw);
    d[n] = 0;
    blockNext_ += n + 1;
    blockLeft_ -= n + 1;
    // The QString below takes over one of the prepaid references without raising the count. They
    // cannot run out before the characters do, as a text uses at least two.
    --blockRefs_;
    return QString(QString::DataPointer(block_, d, n));
}

QString ItemReader::textOf(const Token& t) {
    if (!t.doubledQuotes)
        return shortText(t.raw);
    return t.text();
}

ItemReader::Token ItemReader::next(const char* expected) {
    // Set before anything can fail, since lineNumber() counts up to here.
    tokenStart_ = pos_;
    const qsizetype n = bytes_.size();
    if (pos_ >= n)
        fail(kPastEnd, QStringLiteral("%1 expected").arg(QLatin1String(expected)));
    const char* const s = bytes_.constData();
    auto endsItem = [](char c) { return c == ',' || c == '\r' || c == '\n'; };
    while (pos_ < n && (s[pos_] == ' ' || s[pos_] == '\t'))
        ++pos_;
    Token t;
    if (pos_ < n && s[pos_] == '"') {
        t.quoted = true;
        const qsizetype start = ++pos_;
        for (;;) {
            const auto* quote = static_cast<const char*>(std::memchr(s + pos_, '"', n - pos_));
            if (!quote)
                fail(kPastEnd, QStringLiteral("closing quote expected"));
            pos_ = quote - s;
            // Two quotes in a row are one quote within the text, and the search goes on behind
            // them; a comma or line break inside the quotes ends nothing.
            if (pos_ + 1 < n && s[pos_ + 1] == '"') {
                t.doubledQuotes = true;
                pos_ += 2;
                continue;
            }
            // raw points into the reader's bytes and is not a copy.
            t.raw = QByteArrayView(s + start, pos_ - start);
            ++pos_;
            break;
        }
        // What stands between the closing quote and the next delimiter is dropped: "a" x,5 gives a
        // and then 5.
        while (pos_ < n && !endsItem(s[pos_]))
            ++pos_;
    } else {
        const qsizetype start = pos_;
        while (pos_ < n && !endsItem(s[pos_]))
            ++pos_;
        qsizetype end = pos_;
        while (end > start && (s[end - 1] == ' ' || s[end - 1] == '\t'))
            --end;
        t.raw = QByteArrayView(s + start, end - start);
    }
    skipDelimiter();
    return t;
}

void ItemReader::mismatch(const char* expected, const Token& t) const {
    fail(kTypeMismatch,
         QStringLiteral("%1 expected, found \"%2\"").arg(QLatin1String(expected), t.text()));
}

qint64 ItemReader::readWhole(const char* expected, qint64 lo, qint64 hi) {
    // The quoted flag is not looked at, so a number in quotes is read as well. No number at all is
    // a type mismatch; one outside lo and hi is an overflow.
    const Token t = next(expected);
    qint64 v = 0;
    bool overflow = false;
    if (!parseWhole(t.raw, v, overflow))
        mismatch(expected, t);
    if (overflow || v < lo || v > hi)
        fail(kOverflow,
             QStringLiteral("%1 out of range: %2").arg(QLatin1String(expected), t.text()));
    return v;
}

QString ItemReader::readString() {
    // Most texts are quoted, hold no quote and end where the item ends: such a
    // text is taken at once; any other goes the whole way through next().
    const qsizetype n = bytes_.size();
    const char* const s = bytes_.constData();
    if (pos_ < n && s[pos_] == '"') {
        const auto* quote =
            static_cast<const char*>(std::memchr(s + pos_ + 1, '"', n - pos_ - 1));
        if (quote) {
            const qsizetype end = quote - s;
            // A second quote or a blank after the closing one means that the text needs next(),
            // which starts afresh because pos_ has not moved yet.
            if (end + 1 == n || s[end + 1] == ',' || s[end + 1] == '\r' || s[end + 1] == '\n') {
                tokenStart_ = pos_;
                const QByteArrayView raw(s + pos_ + 1, end - pos_ - 1);
                // The delimiter after it, as skipDelimiter() takes it.
                qsizetype next = end + 1;
                if (next < n) {
                    const char c = s[next++];
                    if (c == '\r' && next < n && s[next] == '\n')
                        ++next;
                }
                pos_ = next;
                return shortText(raw);
            }
        }
    }
    return textOf(next("text"));
}

qint16 ItemReader::readInteger() {
    return static_cast<qint16>(readWhole("integer", -32768, 32767));
}

qint32 ItemReader::readLong() {
    return static_cast<qint32>(readWhole("long integer", INT32_MIN, INT32_MAX));
}

template <class T>
T ItemReader::readFloating() {
    const Token t = next("number");
    T v = 0;
    if (!parseFloating(t.raw, v))
        mismatch("number", t);
    return v;
}

float ItemReader::readSingle() {
    return readFloating<float>();
}

double ItemReader::readDouble() {
    return readFloating<double>();
}

bool ItemReader::readBoolean() {
    const Token t = next("Boolean");
    if (!t.quoted) {
        if (sameLetters(t.raw, "#TRUE#"))
            return true;
        if (sameLetters(t.raw, "#FALSE#"))
            return false;
    }
    // Numbers count as Booleans too: 0 is false, any other value true. A quoted #TRUE# gets here
    // and fails as a mismatch.
    double v = 0;
    if (parseFloating(t.raw, v))
        return v != 0;
    mismatch("Boolean", t);
}

DateValue ItemReader::readDate() {
    const Token t = next("date");
    DateValue v;
    if (t.quoted || !isHashed(t.raw) ||
        !parseDate(decodeWindows1252(t.raw.sliced(1, t.raw.size() - 2)), v))
        mismatch("date", t);
    return v;
}

Variant ItemReader::readVariant() {
    const Token t = next("value");
    // Quotes decide before the content does: a quoted 5 stays text, and a quoted empty text
    // differs from an empty item.
    if (t.quoted)
        return textOf(t);
    if (t.raw.isEmpty())
        return std::monostate{};
    if (isHashed(t.raw)) {
        const QByteArrayView body = t.raw.sliced(1, t.raw.size() - 2);
        if (sameLetters(body, "NULL"))
            return NullValue{};
        if (sameLetters(body, "TRUE"))
            return true;
        if (sameLetters(body, "FALSE"))
            return false;
        DateValue d;
        if (parseDate(decodeWindows1252(body), d))
            return d;
        mismatch("value", t);
    }
    qint64 whole = 0;
    bool overflow = false;
    // The smallest type that fits is chosen: 5 gives a qint16, 40000 a qint32, and 3000000000 goes
    // on to be a double.
    if (parseWhole(t.raw, whole, overflow) && !overflow) {
        if (whole >= -32768 && whole <= 32767)
            return static_cast<qint16>(whole);
        if (whole >= INT32_MIN && whole <= INT32_MAX)
            return static_cast<qint32>(whole);
    }
    double d = 0;
    if (parseFloating(t.raw, d))
        return d;
    return textOf(t);
}

QString ItemReader::readLine() {
    // Takes the rest of the line as it stands, with quotes and commas. An empty line gives an
    // empty text, but after the last line end there is no further line and the read fails.
    tokenStart_ = pos_;
    const qsizetype n = bytes_.size();
    if (pos_ >= n)
        fail(kPastEnd, QStringLiteral("text line expected"));
    const char* const s = bytes_.constData();
    const qsizetype start = pos_;
    while (pos_ < n && s[pos_] != '\r' && s[pos_] != '\n')
        ++pos_;
    const QString line = decodeWindows1252(QByteArrayView(s + start, pos_ - start));
    skipDelimiter();
    return line;
}

// Takes n bytes whatever they are, line ends included, and does not skip a delimiter afterwards.
// windows-1252 has one byte per character, so n counts both.
QString ItemReader::readChars(qsizetype n) {
    tokenStart_ = pos_;
    if (n < 0 || pos_ + n > bytes_.size())
        fail(kPastEnd, QStringLiteral("%1 characters of text expected").arg(n));
    const QString s = decodeWindows1252(QByteArrayView(bytes_.constData() + pos_, n));
    pos_ += n;
    return s;
}
