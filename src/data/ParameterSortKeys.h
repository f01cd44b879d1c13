#pragma once
// The keys by which the parameter update worksheet orders an item's
// parameters: the entries of its Sort menu. A key from anywhere else (the
// settings file) is used only when it is one of them.
#include <QString>

struct ParameterSortEntry {
    const char* caption;  // nullptr for the separator
    const char* key;
    bool shown;
};
// The Sort menu's entries 0 to 10 (8 the separator; 8 to 10 never shown).
inline constexpr int kParameterSortEntryCount = 11;
const ParameterSortEntry& parameterSortEntry(int index);
// The key of an entry; "Parameter Name" for an index without a key.
QString parameterSortKeyOf(int index);
// The key when it is one of the entries' keys, else "Parameter Name".
QString listedParameterSortKey(const QString& key);
