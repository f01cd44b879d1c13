#include "data/ItemWorksheetRows.h"

#include <type_traits>

#include "data/InstrumentDatabase.h"
#include "data/ParameterLoading.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/DateText.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/numbers/NumberText.h"

namespace {

const QDate kZeroDate(1899, 12, 30);

QString textOf(const Variant& v) {
    if (const auto* s = std::get_if<QString>(&v))
        return *s;
    if (const auto* d = std::get_if<double>(&v))
        return plainNumberText(*d);
    if (const auto* i = std::get_if<qint16>(&v))
        return QString::number(*i);
    if (const auto* i = std::get_if<qint32>(&v))
        return QString::number(*i);
    return {};
}

}  // namespace

ItemWorksheetMenus itemWorksheetMenusFor(const QString& screen, bool browserOpen) {
    ItemWorksheetMenus m;
    const bool fromTemplate =
        screen == Screen::SUParameterTemplate || screen == Screen::MTEParameterTemplate;
    m.select = m.enterData = fromTemplate && !browserOpen;
    m.database = screen != Screen::InstrumentDataBase;
    return m;
}

const std::array<ItemBoxField, 21>& itemBoxFields() {
    static const std::array<ItemBoxField, 21> fields = {{{"", ""},
                                                         {"Manufacturer", "Manufacturer"},
                                                         {"Model Number", "Model Number"},
                                                         {"Option", "Option"},
                                                         {"Description", "Description"},
                                                         {"Class Description", "Class Description"},
                                                         {"Class Code", "Class Code"},
                                                         {"Serial Number", "Serial Number"},
                                                         {"Control Number", "Control Number"},
                                                         {"PID Number", "PID Number"},
                                                         {"Location", "Location"},
                                                         {"Building", "Building"},
                                                         {"Room", "Room"},
                                                         {"Department", "Department"},
                                                         {"Department Number", "Dept Number"},
                                                         {"User", "User"},
                                                         {"System", "System Name"},
                                                         {"Recall Interval", "Recall Interval"},
                                                         {"Interval Units", "Recall Interval Units"},
                                                         {"Reference Standard", "Reference Standard"},
                                                         {"Revision Date", "Revision Date"}}};
    return fields;
}

int itemBoxLength(int box) {
    if (InstrumentSchemaTable.size() < 25)
        DefineInstrumentFields();
    if (box < 1 || box > 19)
        return 0;
    const SchemaRow& row = InstrumentSchemaTable.at(box);
    return row.typeWord == QLatin1String("Text") ? row.sizeWord.toInt() : 0;
}

const std::array<SortField, 13>& worksheetSortFields() {
    static const std::array<SortField, 13> fields = {{{"Manufacturer", "&Manufacturer"},
                                                      {"Model Number", "Model &Number"},
                                                      {"Serial Number", "&Serial Number"},
                                                      {"Control Number", "&Control Number"},
                                                      {"Description", "&Description"},
                                                      {"Class Code", "Class C&ode"},
                                                      {"PID Number", "&PID Number"},
                                                      {"Location", "&Location"},
                                                      {"Department", "D&epartment"},
                                                      {"User", "&User"},
                                                      {"System Name", "S&ystem Name"},
                                                      {"Recall Interval", "&Recall Interval"},
                                                      {"Revision Date", "Re&vision Date"}}};
    return fields;
}

QString worksheetItemSortKey(const QString& key, int& checked) {
    // A key of no entry (the browser's "Class Description") checks none.
    checked = sortFieldIndex(worksheetSortFields(), key);
    return checked >= 0 ? key : QStringLiteral("Control Number");
}

QString itemPositionText(int n, int m) {
    return QStringLiteral("Item:  ") + QString::number(n) + QStringLiteral(" of ") +
           QString::number(m);
}

std::array<std::optional<QString>, 21> itemBoxTexts(const QString& dateFormat,
                                                    const RecordSet& set) {
    std::array<std::optional<QString>, 21> out;
    const int row = set.currentRow();
    if (row < 0)
        return out;
    for (int box = 1; box <= 20; ++box) {
        const QString field = QLatin1String(itemBoxFields()[box].field);
        if (!set.hasField(field))
            continue;
        if (box == kRecallIntervalBox || box == kReferenceStandardBox ||
            box == kRevisionDateBox) {
            const Variant v = FieldValue(dateFormat, set, field);
            if (isEmptyVariant(v))
                continue;  // a value that does not read as its type
            out[box] = textOf(v);
            continue;
        }
        const QVariant v = set.value(row, field);
        out[box] = v.isNull() ? QString() : v.toString();
    }
    return out;
}

std::optional<int> referenceStandardChoice(const QString& dateFormat, const RecordSet& set) {
    const Variant v = FieldValue(dateFormat, set, QStringLiteral("Reference Standard"));
    if (const auto* flag = std::get_if<qint16>(&v))
        return *flag != 0 ? 1 : 0;
    return std::nullopt;
}

bool revisionDateMissing(const QString& dateFormat, const Variant& date) {
    if (isEmptyVariant(date) || isNullVariant(date))
        return true;
    if (const auto* d = std::get_if<DateValue>(&date))
        return d->isZeroDate();
    if (const auto* s = std::get_if<QString>(&date)) {
        const QString t = s->trimmed();
        if (t.isEmpty())
            return true;
        if (const std::optional<QDate> d = readDate(t, dateFormat))
            return *d == kZeroDate;
        return isNumericText(t) && TextNumber(t) == 0.0;
    }
    return std::visit(
        [](const auto& x) -> bool {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_arithmetic_v<T>)
                return x == 0;
            else
                return false;
        },
        date);
}

ItemEntries EnterTemplateItem(ItemRecord& templateItem, ItemRecord& transferItem, bool biasDataMode,
                              const QString& dateFormat) {
    if (revisionDateMissing(dateFormat, templateItem.RevisionDate)) {
        templateItem.RevisionDate = QDate::currentDate().toString(Qt::ISODate);
    } else if (const auto* s = std::get_if<QString>(&templateItem.RevisionDate)) {
        // The template may show its date in the regional form: the transfer
        // copy reads ISO dates.
        if (const std::optional<QDate> d = readDate(*s, dateFormat))
            templateItem.RevisionDate = d->toString(Qt::ISODate);
    }
    GetTemplateUnitID(templateItem, transferItem, biasDataMode);
    const ItemRecord& t = transferItem;
    ItemEntries e;
    const QString* texts[] = {&t.Manufacturer, &t.ModelNumber, &t.Option,     &t.Description,
                              &t.ClassDescription, &t.ClassCode, &t.SerialNumber,
                              &t.ControlNumber,    &t.PidNumber, &t.Location,     &t.Building,
                              &t.Room,             &t.Department, &t.DeptNumber,  &t.User,
                              &t.SystemName};
    for (int i = 0; i < 16; ++i)
        e[i + 1] = *texts[i];
    e[kRecallIntervalBox] = QString::number(static_cast<qint64>(t.RecallInterval));
    e[kIntervalUnitsBox] = t.RecallIntervalUnits;
    e[kReferenceStandardBox] = biasDataMode ? QStringLiteral("-1") : QStringLiteral("0");
    if (const auto* d = std::get_if<DateValue>(&t.RevisionDate))
        e[kRevisionDateBox] = formatDate(d->date, dateFormat);
    return e;
}

bool revisionDateMissing(Settings& settings, const Variant& date) {
    return revisionDateMissing(settings.DateFormatString, date);
}
