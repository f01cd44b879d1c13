/*
 * Holds the fixed table behind the Sort menu and answers lookups in it by index or by key, with
 * "Parameter Name" as the key for whatever the table does not know.
 */
#include "data/ParameterSortKeys.h"

#include <array>

namespace {

const std::array<ParameterSortEntry, kParameterSortEntryCount> kEntries = {{
    {"&Parameter Name", "Parameter Name", true},
    {"Qualifier &1", "Qualifier 1", true},
    {"Qualifier &2", "Qualifier 2", true},
    {"&Measurement Area", "Measurement Area", true},
    {"&Nominal Value", "Nominal Value", true},
    {"&Cal/Test Interval", "Cal /Test Interval", true},
    {"&Reliability Model", "Reliability Model", true},
    {"Revision &Date", "Revision Date", true},
    {nullptr, nullptr, false},
    {"Control Nu&mber", "Control Number", false},
    {"&Serial Number", "Serial Number", false},
}};

}  // namespace

const ParameterSortEntry& parameterSortEntry(int index) {
    // A negative index becomes a huge one in the cast, so at() throws for it as for one past the
    // end.
    return kEntries.at(static_cast<std::size_t>(index));
}

QString parameterSortKeyOf(int index) {
    // The range test must come first, as the subscript behind it checks nothing.
    if (index < 0 || index >= kParameterSortEntryCount || !kEntries[index].key)
        return QStringLiteral("Parameter Name");
    return QLatin1String(kEntries[index].key);
}

QString listedParameterSortKey(const QString& key) {
    for (const ParameterSortEntry& e : kEntries) {
        if (e.key && key == QLatin1String(e.key))
            return key;
    }
    return QStringLiteral("Parameter Name");
}
