/*
 * Turns the current item, alone or with a parameter, into one tab-separated line. Item fields go
 * through findTextOf, the conversion that the find code uses, so a field reads the same when
 * copied and when searched. An empty field still gets its tab, so a receiver can go by position.
 */
#include "data/ItemClipboard.h"

#include <QSqlRecord>

#include "data/ItemFind.h"
#include "model/State.h"
#include "platform/DateText.h"
#include "platform/numbers/NumberText.h"

namespace {

// A set with fewer columns gives empty texts for the missing positions, so the line keeps its 18
// tabs. The column name goes along because findTextOf picks the conversion by it.
QString storedText(const QString& dateFormat, const RecordSet& set, int row, int position) {
    const QSqlRecord& r = set.record(row);
    if (position >= r.count())
        return {};
    return findTextOf(dateFormat, r.value(position), r.fieldName(position)).value_or(QString());
}

void append(QString& out, const QString& field) {
    out += field;
    out += QLatin1Char('\t');
}

}  // namespace

QString itemClipboardText(const QString& dateFormat, const RecordSet& items) {
    const int row = items.currentRow();
    // Without a current row there are no tabs either, whereas parameterClipboardText still writes
    // its five item fields as blanks.
    if (row < 0)
        return {};
    QString out;
    for (int position = 0; position < 18; ++position)
        append(out, storedText(dateFormat, items, row, position));
    return out;
}

QString parameterClipboardText(const QString& dateFormat, const RecordSet& items,
                               const ParameterRecord& p, bool hasParameter) {
    QString out;
    const int row = items.currentRow();
    for (const char* field :
         {"Manufacturer", "Model Number", "Serial Number", "Description", "Control Number"}) {
        const QString name = QLatin1String(field);
        append(out, row < 0
                        ? QString()
                        : findTextOf(dateFormat, items.value(row, name), name).value_or(QString()));
    }
    // Both helpers blank the field when there is no parameter, yet the members of p are passed to
    // them all the same, so p must be a real object in either case.
    const auto number = [&](double v) { return hasParameter ? plainNumberText(v) : QString(); };
    const auto text = [&](const QString& v) { return hasParameter ? v : QString(); };
    // The order is the layout of the line: five item fields and these 33 make 38 tabs on every
    // call. A zero revision date gives an empty text.
    const QString fields[] = {
        text(p.ParameterName),
        text(p.Qualifier1),
        text(p.Qualifier2),
        text(p.MeasurementArea),
        number(p.NominalValue),
        text(p.NominalUnits),
        number(p.UpperRangeLimit),
        number(p.FullScale),
        number(p.CalInterval),
        text(p.IntervalUnits),
        text(p.OffsetUnits),
        text(p.ToleranceCategory),
        hasParameter ? QString::number(p.SpecOption) : QString(),
        number(p.UpperFixedOffset),
        number(p.UpperPctOfReading),
        number(p.UpperPctOfRange),
        number(p.UpperPctOfScale),
        number(p.LowerFixedOffset),
        number(p.LowerPctOfReading),
        number(p.LowerPctOfRange),
        number(p.LowerPctOfScale),
        number(p.PhysicalLimit),
        number(p.TestMultiplier),
        number(p.AdjMultiplier),
        number(p.SigMultiplier),
        text(p.ReliabilityModel),
        number(p.ReliabilityA),
        number(p.ReliabilityB),
        number(p.ReliabilityC),
        hasParameter && !p.RevisionDate.isZeroDate() ? formatDate(p.RevisionDate.date, dateFormat)
                                                     : QString(),
        number(p.EOP),
        number(p.AOP),
        number(p.BOP),
    };
    for (const QString& f : fields)
        append(out, f);
    return out;
}
