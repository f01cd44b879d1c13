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
#include <QString>
#include <QtGlobal>
#include <stdexcept>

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

// Builds the text of a file line by line; the caller encodes and saves it.
class ItemWriter {
public:
    ItemWriter& putString(const QString& text) { return put(formatStringItem(text)); }
    ItemWriter& putInteger(qint16 value) { return put(formatIntegerItem(value)); }
    ItemWriter& putLong(qint32 value) { return put(formatIntegerItem(value)); }
    ItemWriter& putSingle(float value) { return put(formatSingleItem(value)); }
    ItemWriter& putDouble(double value) { return put(formatDoubleItem(value)); }
    ItemWriter& putBoolean(bool value) { return put(formatBooleanItem(value)); }
    ItemWriter& putDate(const DateValue& value) { return put(formatDateItem(value)); }
    ItemWriter& putVariant(const Variant& value) { return put(formatVariantItem(value)); }
    // Ends the current item line.
    void endLine();

    // One-item lines.
    void lineString(const QString& text) { putString(text).endLine(); }
    void lineInteger(qint16 value) { putInteger(value).endLine(); }
    void lineLong(qint32 value) { putLong(value).endLine(); }
    void lineSingle(float value) { putSingle(value).endLine(); }
    void lineDouble(double value) { putDouble(value).endLine(); }
    void lineBoolean(bool value) { putBoolean(value).endLine(); }
    void lineDate(const DateValue& value) { putDate(value).endLine(); }
    void lineVariant(const Variant& value) { putVariant(value).endLine(); }

    // A text line: the text as it is, then CR LF.
    void textLine(const QString& text);

    const QString& text() const { return text_; }
    void reserve(qsizetype n) { text_.reserve(n); }

private:
    ItemWriter& put(const QString& item);
    QString text_;
    bool lineOpen_ = false;
};

// A failed read: the number and the text shown in the "Error # " line.
struct ItemReadError {
    int number = 0;
    QString description;
};

// Reads items from the text of a file, one after the other; the end of a
// line ends an item like a comma. Every failure throws ItemReadError.
class ItemReader {
public:
    explicit ItemReader(QString text) : text_(std::move(text)) {}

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

    bool atEnd() const { return pos_ >= text_.size(); }
    // Characters not yet read.
    qsizetype remaining() const { return text_.size() - pos_; }
    // The line (from 1) at which the next item starts.
    int lineNumber() const;

    // Errors in the platform's numbering.
    static constexpr int kPastEnd = 62;
    static constexpr int kTypeMismatch = 13;
    static constexpr int kOverflow = 6;
    static constexpr int kOutOfRange = 9;

    [[noreturn]] void fail(int number, const QString& what) const;

private:
    struct Token {
        QString text;
        bool quoted = false;
    };
    Token next(const char* expected);
    void skipDelimiter();
    qint64 readWhole(const char* expected, qint64 lo, qint64 hi);

    QString text_;
    qsizetype pos_ = 0;
    qsizetype tokenStart_ = 0;
};
