#pragma once
// Member-by-member comparisons of the process's groups, so that a test can
// say which value a command changed that it should have left alone.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "model/State.h"

// The names of the members of a group that differ between two states.
inline QStringList differingAnalysisValues(const Analysis& a, const Analysis& b) {
    QStringList names;
#define VM_COMPARE(type, name, ...) \
    if (!(a.name == b.name))        \
        names << QStringLiteral(#name);
    VELMORAN_ANALYSIS_LISTS(VM_COMPARE)
    VM_COMPARE(Sampling, sampling)
#undef VM_COMPARE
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
    VM_COMPARE(StatsViewInputs, StatsView)
    VM_COMPARE(QString, DataEntryLayout)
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
