/*
 * Turns the stored values of one record-set row into values of their fields' declared types and
 * refuses those that do not fit. The reads meet in typed(), which looks the field up in the
 * database layout and converts the value by the type found there. The first failure leaves its
 * text in why_, and from then on typed() gives a null value without looking at the row. A caller
 * can therefore read a whole row, ask failed() once at the end and let tell() show the reason.
 */
#include "data/ParameterRowReader.h"

#include <QDateTime>
#include <cmath>

#include "data/InstrumentDatabase.h"
#include "platform/UiServices.h"

namespace {

// The fields that files of earlier versions may lack: they read as Null.
bool isLaterField(const QString& field) {
    return field == QLatin1String("Resolution Increment") ||
           field == QLatin1String("Resolution Increment Entered") ||
           field == QLatin1String("Resolution Units Index") ||
           field == QLatin1String("Digital Resolution Index");
}

// Milliseconds are parsed but dropped: "2024-03-05 14:30:15.250" becomes "2024-03-05T14:30:15.250"
// and gives 14:30:15. A date alone counts as midnight.
std::optional<DateValue> isoDate(const QString& text) {
    QString t = text.trimmed();
    if (t.size() > 10 && t[10] == QLatin1Char(' '))
        t[10] = QLatin1Char('T');
    const QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (dt.isValid())
        return DateValue{dt.date(),
                         QTime(dt.time().hour(), dt.time().minute(), dt.time().second())};
    const QDate d = QDate::fromString(t, Qt::ISODate);
    if (d.isValid())
        return DateValue{d, QTime(0, 0, 0)};
    return std::nullopt;
}

QString typeName(FieldType t) {
    switch (t) {
        case FieldType::Double:
            return QStringLiteral("a number");
        case FieldType::Integer:
            return QStringLiteral("a whole number from -32768 to 32767");
        case FieldType::Long:
        case FieldType::AutoKey:
            return QStringLiteral("a whole number");
        case FieldType::Boolean:
            return QStringLiteral("Yes or No");
        case FieldType::Date:
            return QStringLiteral("a date");
        case FieldType::Text:
            break;
    }
    return QStringLiteral("text");
}

}  // namespace

void RowReader::tell(const QString& what) const {
    MsgBox(why_ + QStringLiteral("  The ") + what +
               QStringLiteral(" was not loaded; the analysis keeps what it held."),
           MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Database Read Error"));
}

QVariant RowReader::typed(const QString& field) {
    if (failed())
        return {};
    if (!set_.hasField(field)) {
        // A missing later field is no failure: text() then gives an empty string, number() 0 and
        // index() -1. Any other missing field fails the whole row.
        if (isLaterField(field))
            return {};
        return fail(QStringLiteral("The instrument database has no field [%1].").arg(field));
    }
    const std::optional<ColumnDefinition> definition = instrumentDatabaseField(set_.table(), field);
    const QVariant raw = set_.value(row_, field);
    if (raw.isNull())
        return {};
    // A field that the layout does not define is read as text, so it can never be a misfit.
    const FieldType type = definition ? definition->type : FieldType::Text;
    if (type == FieldType::Text)
        return raw.toString();
    // A field that is no text may still hold a text; only then is the value parsed, and a blank
    // one counts as Null.
    const bool isText = raw.typeId() == QMetaType::QString;
    const QString text = raw.toString();
    if (isText && text.trimmed().isEmpty())
        return {};
    const auto misfit = [&] {
        return fail(QStringLiteral("The value \"%1\" of the field [%2] in the instrument "
                                   "database is not %3.")
                        .arg(text, field, typeName(type)));
    };
    if (type == FieldType::Date) {
        // Dates are accepted as text only; a number stored in a date field is a misfit.
        const std::optional<DateValue> d = isText ? isoDate(text) : std::nullopt;
        return d ? QVariant::fromValue(*d) : misfit();
    }
    // Other texts go on to the number test below, so the text "-1" reads as true and "0" as false.
    if (type == FieldType::Boolean && isText) {
        if (text.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.trimmed().compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
    }
    bool ok = true;
    const double v = isText ? text.toDouble(&ok) : raw.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return misfit();
    switch (type) {
        case FieldType::Double:
            return v;
        case FieldType::Boolean:
            return v != 0.0;
        case FieldType::Integer: {
            const double w = std::nearbyint(v);  // halves to the even one
            // The range is tested after rounding, so 32767.4 fits as 32767 while 32767.5 rounds to
            // 32768 and is refused. The test has to precede the cast, which is undefined for a
            // value out of range.
            if (w < -32768.0 || w > 32767.0)
                return misfit();
            return QVariant::fromValue(static_cast<qint16>(w));
        }
        // Only Long and AutoKey arrive here, as Text and Date have returned above.
        default: {
            const double w = std::nearbyint(v);
            if (w < -2147483648.0 || w > 2147483647.0)
                return misfit();
            return QVariant::fromValue(static_cast<qint32>(w));
        }
    }
}

// A number field read as a 32-bit whole number, halves to the even one.
qint32 RowReader::whole32(const QString& f) {
    const QVariant v = typed(f);
    // A result of 0 may be a stored zero, a Null or a failure; only failed() tells the last one
    // apart.
    if (v.isNull())
        return 0;
    const double w = std::nearbyint(v.toDouble());
    if (w < -2147483648.0 || w > 2147483647.0) {
        fail(QStringLiteral("The value \"%1\" of the field [%2] in the instrument database "
                            "is not a whole number.")
                 .arg(v.toString(), f));
        return 0;
    }
    return static_cast<qint32>(w);
}

bool RowReader::fitsLength(const QString& field) {
    // After an earlier failure the answer is false whatever the field; a missing field fits.
    if (failed() || !set_.hasField(field))
        return !failed();
    const std::optional<ColumnDefinition> definition = instrumentDatabaseField(set_.table(), field);
    if (!definition || definition->type != FieldType::Text || definition->size <= 0)
        return true;
    const QVariant raw = set_.value(row_, field);
    if (raw.isNull() || raw.toString().size() <= definition->size)
        return true;
    fail(QStringLiteral("The text of the field [%1] in the instrument database is longer than "
                        "the %2 characters the field holds.")
             .arg(field)
             .arg(definition->size));
    return false;
}

// Keeps the first reason only, so the message names the value that stopped the reading. The null
// result lets typed() fail and return in one statement.
QVariant RowReader::fail(const QString& why) {
    if (why_.isEmpty())
        why_ = why;
    return {};
}
