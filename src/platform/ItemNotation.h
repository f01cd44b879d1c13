#pragma once
// The item notation of the analysis file, which the other text files of the
// program reuse. A file is lines ending in CR LF; an item line holds items
// separated by single commas:
//   String   "text"   (a double quote inside is written twice)
//   Integer, Long     decimal digits, "-" before a negative value
//   Single, Double    shortest digits that read back to the same value, "."
//                     as the decimal point, exponent form (1.5E+07) from 1e7
//                     (Single) or 1e15 (Double) on and below 1e-4
//   Boolean  #TRUE# or #FALSE#
//   Date     #yyyy-mm-dd hh:mm:ss#, the date or the time left out when zero
//   Variant  its content in the forms above; empty: nothing; null: #NULL#
// A text line holds a text as it is, unquoted; it follows a count.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <stdexcept>
#include <string_view>

#include "platform/Variant.h"

QString formatStringItem(const QString& text);
QString formatIntegerItem(qint32 value);
QString formatSingleItem(float value);
QString formatDoubleItem(double value);
QString formatBooleanItem(bool value);
QString formatDateItem(const DateValue& value);
QString formatVariantItem(const Variant& value);

// A value that cannot be written (a number that is not finite).
struct ItemWriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Builds a file line by line, in the windows-1252 bytes it is saved as.
class ItemWriter {
public:
    ItemWriter() = default;
    // A copy writes into a buffer of its own once it writes at all.
    ItemWriter(const ItemWriter& o) : bytes_(o.bytes_), end_(o.end_), lineOpen_(o.lineOpen_) {}
    ItemWriter& operator=(const ItemWriter& o) {
        bytes_ = o.bytes_;
        end_ = o.end_;
        lineOpen_ = o.lineOpen_;
        data_ = nullptr;
        room_ = 0;
        return *this;
    }

    ItemWriter& putString(const QString& text);
    ItemWriter& putInteger(qint16 value) { return putWhole(value); }
    ItemWriter& putLong(qint32 value) { return putWhole(value); }
    ItemWriter& putSingle(float value);
    ItemWriter& putDouble(double value);
    ItemWriter& putBoolean(bool value);
    ItemWriter& putDate(const DateValue& value);
    ItemWriter& putVariant(const Variant& value);
    // Ends the current item line.
    void endLine();

    // One-item lines.
    void lineString(const QString& text);
    void lineInteger(qint16 value) { putInteger(value).endLine(); }
    void lineLong(qint32 value) { putLong(value).endLine(); }
    void lineSingle(float value) { putSingle(value).endLine(); }
    void lineDouble(double value) { putDouble(value).endLine(); }
    void lineBoolean(bool value) { putBoolean(value).endLine(); }
    void lineDate(const DateValue& value) { putDate(value).endLine(); }
    void lineVariant(const Variant& value) { putVariant(value).endLine(); }

    // A text line: the text as it is, then CR LF.
    void textLine(const QString& text);

    // The file as it is saved.
    const QByteArray& bytes();
    // How many bytes were written so far.
    qsizetype size() const { return end_; }
    // The same bytes decoded, for a caller that wants the text.
    QString text() const;
    void reserve(qsizetype n);

private:
    ItemWriter& putWhole(qint32 value);
    ItemWriter& putAscii(std::string_view item);
    // Items are written in place at the end of the buffer, which holds
    // spare room beyond the end_ bytes written so far: room() makes space
    // for n bytes and returns where they go, close() takes what was written.
    // The buffer's bytes are reached through data_, taken once for room_
    // bytes, not through the array's own accessors, each of which checks
    // whether it is shared.
    char* room(qsizetype n) {
        if (room_ - end_ < n)
            grow(n);
        return data_ + end_;
    }
    void close(const char* end) { end_ = end - data_; }
    void grow(qsizetype n);
    char* startItem(qsizetype n) {
        char* p = room(n + 1);
        if (lineOpen_)
            *p++ = ',';
        lineOpen_ = true;
        return p;
    }
    QByteArray bytes_;
    qsizetype end_ = 0;
    bool lineOpen_ = false;
    char* data_ = nullptr;
    qsizetype room_ = 0;
};

// A failed read: the number and the text shown in the "Error # " line.
struct ItemReadError {
    int number = 0;
    QString description;
};

// Reads items from a file's windows-1252 bytes, one after the other; the end
// of a line ends an item like a comma. Only the texts that are asked for are
// decoded. Every failure throws ItemReadError.
class ItemReader {
public:
    explicit ItemReader(QByteArray bytes) : bytes_(std::move(bytes)) {}
    ItemReader(const ItemReader& other) : bytes_(other.bytes_), pos_(other.pos_),
                                          tokenStart_(other.tokenStart_) {}
    ItemReader& operator=(const ItemReader&) = delete;
    ~ItemReader();
    // A text as the file would hold it.
    explicit ItemReader(const QString& text);
    explicit ItemReader(const char* text) : ItemReader(QString::fromUtf8(text)) {}

    QString readString();
    qint16 readInteger();
    qint32 readLong();
    float readSingle();
    double readDouble();
    bool readBoolean();
    DateValue readDate();
    Variant readVariant();

    // The rest of the current line, without its line end, which is consumed.
    QString readLine();
    // Exactly n characters, line breaks included.
    QString readChars(qsizetype n);

    bool atEnd() const { return pos_ >= bytes_.size(); }
    // Characters not yet read.
    qsizetype remaining() const { return bytes_.size() - pos_; }
    // The line (from 1) at which the next item starts.
    int lineNumber() const;

    // Errors in the platform's numbering.
    static constexpr int kPastEnd = 62;
    static constexpr int kTypeMismatch = 13;
    static constexpr int kOverflow = 6;
    static constexpr int kOutOfRange = 9;

    [[noreturn]] void fail(int number, const QString& what) const;

private:
    // An item as it stands in the file: for a quoted one, what lies between
    // the quotes, its doubled quotes not yet undone.
    struct Token {
        QByteArrayView raw;
        bool quoted = false;
        bool doubledQuotes = false;
        QString text() const;
    };
    Token next(const char* expected);
    void skipDelimiter();
    qint64 readWhole(const char* expected, qint64 lo, qint64 hi);
    template <class T>
    T readFloating();
    [[noreturn]] void mismatch(const char* expected, const Token& t) const;
    // The text of a token; a short one is decoded into the current block.
    QString textOf(const Token& t);
    QString shortText(QByteArrayView raw);
    void releaseBlock();

    QByteArray bytes_;
    // Short texts are decoded side by side into shared blocks, each text a
    // reference to its part: one allocation for many texts on the read, and
    // one release when the last text of a block goes. A text that is changed
    // later detaches as any shared text does. The reader holds one reference
    // to the block it fills, and blockRefs_ more that it has not handed out.
    QTypedArrayData<char16_t>* block_ = nullptr;
    int blockRefs_ = 0;
    char16_t* blockNext_ = nullptr;
    qsizetype blockLeft_ = 0;
    qsizetype pos_ = 0;
    qsizetype tokenStart_ = 0;
};
