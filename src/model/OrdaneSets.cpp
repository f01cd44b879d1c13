#include "model/OrdaneSets.h"

#include <optional>

#include "model/State.h"

namespace {

struct OrdaneSet {
    qint16& digits;
    TextTriple& equations;
    QString& rtf;
    qint16& count;
    TextTable2& columns;
};

OrdaneSet workingSet() {
    return {LimitDisplayDigits, OrdaneLimitEquations, OrdaneEquationRtf, OrdaneVariableCount,
            OrdaneVariableColumns};
}

std::optional<OrdaneSet> parameterSet(const QString& kind) {
    if (kind == QLatin1String("SU"))
        return OrdaneSet{SULimitDisplayDigits, SUOrdaneLimitEquations, SUOrdaneEquationRtf,
                         SUOrdaneVariableCount, SUOrdaneVariableColumns};
    if (kind == QLatin1String("MTE"))
        return OrdaneSet{MTELimitDisplayDigits, MTEOrdaneLimitEquations, MTEOrdaneEquationRtf,
                         MTEOrdaneVariableCount, MTEOrdaneVariableColumns};
    return std::nullopt;
}

void copySet(const OrdaneSet& from, OrdaneSet& to) {
    to.digits = from.digits;
    to.equations[1] = from.equations[1];
    to.equations[2] = from.equations[2];
    to.rtf = from.rtf;
    to.count = from.count;
    if (from.count <= 0)
        return;
    // The target holds every row the count names; a source shorter than its
    // count gives empty cells instead of a failure.
    to.columns.redim(4, from.count);
    for (int v = 1; v <= from.count; ++v)
        for (int c = 1; c <= 4; ++c)
            if (from.columns.contains(c, v))
                to.columns.at(c, v) = from.columns.at(c, v);
}

}  // namespace

void LoadOrdaneWorksheet(const QString& kind) {
    if (std::optional<OrdaneSet> set = parameterSet(kind)) {
        OrdaneSet working = workingSet();
        copySet(*set, working);
    }
}

void StoreOrdaneWorksheet(const QString& kind) {
    if (std::optional<OrdaneSet> set = parameterSet(kind))
        copySet(workingSet(), *set);
}
