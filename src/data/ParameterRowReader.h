#pragma once
// One row of an instrument-database record set read by the types of the
// database layout, so that a value that does not fit its field is told by
// name instead of being taken as something else.
#include <QString>
#include <QVariant>
#include <optional>

#include "data/RecordSet.h"
#include "platform/Variant.h"

// Reads the fields of one row by the types of the database layout. The first
// value that does not fit is remembered; later reads then give defaults.
class RowReader {
public:
    RowReader(const RecordSet& set, int row) : set_(set), row_(row) {}

    bool failed() const { return !why_.isEmpty(); }
    // Why the row could not be read: the field and its value.
    const QString& why() const { return why_; }
    // "Database Read Error": why, and that the named thing was not loaded.
    void tell(const QString& what) const;
    // The stored value as its field's type: QString, double, qint16, qint32,
    // bool or DateValue; a null QVariant for Null (and for the empty text in a
    // field that is no text).
    QVariant typed(const QString& field);

    QVariant raw(const QString& field) const { return set_.value(row_, field); }

    QString text(const QString& f) {
        const QVariant v = typed(f);
        return v.isNull() ? QString() : v.toString();
    }
    double number(const QString& f) {
        const QVariant v = typed(f);
        return v.isNull() ? 0.0 : v.toDouble();
    }
    qint16 whole(const QString& f) {
        const QVariant v = typed(f);
        return v.isNull() ? qint16{0} : static_cast<qint16>(v.toInt());
    }
    bool flag(const QString& f) {
        const QVariant v = typed(f);
        return !v.isNull() && v.toBool();
    }
    qint32 index(const QString& f) {
        const QVariant v = typed(f);
        return v.isNull() ? -1 : v.toInt();
    }
    std::optional<DateValue> date(const QString& f) {
        const QVariant v = typed(f);
        if (v.isNull())
            return std::nullopt;
        return v.value<DateValue>();
    }
    // A number field read as a 32-bit whole number, halves to the even one.
    qint32 whole32(const QString& f);
    // False, with why, for a text longer than its field holds; fields that
    // are no text always fit.
    bool fitsLength(const QString& field);

private:
    QVariant fail(const QString& why);

    const RecordSet& set_;
    int row_;
    QString why_;
};
