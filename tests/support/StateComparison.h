#pragma once
// Member-by-member comparisons of the process's groups, so that a test can
// say which value a command changed that it should have left alone.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <vector>

#include "model/State.h"

// One value of every module slot, to compare a value across the chain.
template <class T>
std::array<T, SystemChain::size()> eachModule(const SystemChain& chain,
                                              T ChainModuleValues::*value) {
    std::array<T, SystemChain::size()> values{};
    for (std::size_t m = 0; m < values.size(); ++m)
        values[m] = chain[m].*value;
    return values;
}

// One value of every row of every module slot, module by module, to compare
// a row value across the chain.
template <class T>
std::vector<T> eachRow(const SystemChain& chain, T ParameterRow::*value) {
    std::vector<T> values;
    for (std::size_t m = 0; m < SystemChain::size(); ++m)
        for (const ParameterRow& row : chain[m].rows)
            values.push_back(row.*value);
    return values;
}

// The names of the members of a group that differ between two states.
inline QStringList differingAnalysisValues(const Analysis& a, const Analysis& b) {
    QStringList names;
#define VM_COMPARE(part) \
    if (!(a.part == b.part)) \
        names << QStringLiteral(#part);
    VM_COMPARE(records)
    VM_COMPARE(correlation)
    VM_COMPARE(samples)
    VM_COMPARE(bias)
    VM_COMPARE(root)
    VM_COMPARE(operatorWorksheet)
    VM_COMPARE(environment)
    VM_COMPARE(interfaces)
    VM_COMPARE(stress)
    VM_COMPARE(computation)
    VM_COMPARE(system)
    VM_COMPARE(notes)
    VM_COMPARE(report)
    VM_COMPARE(sampling)
#undef VM_COMPARE
    // The file's version apart from the rest of the main table, as a saved
    // file is of the current version whatever it was read from.
    MainTable mainA = a.mainTable;
    mainA.AnalysisFileVersion = b.mainTable.AnalysisFileVersion;
    if (!(mainA == b.mainTable))
        names << QStringLiteral("mainTable");
    if (a.mainTable.AnalysisFileVersion != b.mainTable.AnalysisFileVersion)
        names << QStringLiteral("AnalysisFileVersion");
    return names;
}

inline QStringList differingSessionValues(const Session& a, const Session& b) {
    QStringList names;
#define VM_COMPARE(type, name, ...) \
    if (!(a.name == b.name))        \
        names << QStringLiteral(#name);
    VELMORAN_SESSION_LISTS(VM_COMPARE)
    VELMORAN_BIAS_WORKSHEET_STATE(VM_COMPARE)
    VELMORAN_ERROR_SOURCE_WORKSHEET_STATE(VM_COMPARE)
    VELMORAN_SAMPLING_WORKSHEET_STATE(VM_COMPARE)
#undef VM_COMPARE
    return names;
}

inline QStringList differingSettingsValues(const Settings& a, const Settings& b) {
    QStringList names;
#define VM_COMPARE(type, name, ...) \
    if (!(a.name == b.name))        \
        names << QStringLiteral(#name);
    VELMORAN_SETTINGS_LISTS(VM_COMPARE)
#undef VM_COMPARE
    return names;
}
