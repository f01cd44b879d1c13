#pragma once
// The value kinds that the analysis file and the records carry: a date with
// its time of day, and a variant that is empty, null or one typed value.
#include <QDate>
#include <QString>
#include <QTime>
#include <QtGlobal>
#include <variant>

// A date and a time of day. The zero date is 30 December 1899, midnight.
struct DateValue {
    QDate date{1899, 12, 30};
    QTime time{0, 0, 0};
    bool operator==(const DateValue&) const = default;
    bool isZeroDate() const { return date == QDate(1899, 12, 30); }
    bool isZeroTime() const { return time == QTime(0, 0, 0); }
};

struct NullValue {
    bool operator==(const NullValue&) const = default;
};

// Empty (std::monostate), null, 16-bit, 32-bit, single, double, Boolean, text
// or date.
using Variant = std::variant<std::monostate, NullValue, qint16, qint32, float, double, bool,
                             QString, DateValue>;

inline bool isEmptyVariant(const Variant& v) {
    return std::holds_alternative<std::monostate>(v);
}
inline bool isNullVariant(const Variant& v) {
    return std::holds_alternative<NullValue>(v);
}
