/*
 * Copies the limit-equation data between one parameter's stored set and the working set, and
 * empties them all for a new analysis. Each set is a bundle of references into the records or the
 * session, so writing to a bundle changes its owner directly. The text kind picks the stored
 * bundle, and one copy routine then serves both directions. The overloads that take the analysis
 * and the session bind the session's working set and pass on to the others.
 */
#include "model/OrdaneSets.h"

#include <optional>

#include "model/State.h"

namespace {

using OrdaneSet = OrdaneWorkingSet;

// A parameter's set, read only.
struct StoredSet {
    // The members refer into the ParameterRecords given to storedSet, so a StoredSet must not
    // outlive those records.
    const qint16& digits;
    const TextTriple& equations;
    const QString& rtf;
    const qint16& count;
    const TextTable2& columns;
};

// The match is exact and case-sensitive, so "su" gives no set, and the store that asked for it
// then changes nothing.
std::optional<OrdaneSet> parameterSet(ParameterRecords& records, const QString& kind) {
    if (kind == QLatin1String("SU"))
        return OrdaneSet{records.SULimitDisplayDigits, records.SUOrdaneLimitEquations,
                         records.SUOrdaneEquationRtf, records.SUOrdaneVariableCount,
                         records.SUOrdaneVariableColumns};
    if (kind == QLatin1String("MTE"))
        return OrdaneSet{records.MTELimitDisplayDigits, records.MTEOrdaneLimitEquations,
                         records.MTEOrdaneEquationRtf, records.MTEOrdaneVariableCount,
                         records.MTEOrdaneVariableColumns};
    return std::nullopt;
}

std::optional<StoredSet> storedSet(const ParameterRecords& records, const QString& kind) {
    if (kind == QLatin1String("SU"))
        return StoredSet{records.SULimitDisplayDigits, records.SUOrdaneLimitEquations,
                         records.SUOrdaneEquationRtf, records.SUOrdaneVariableCount,
                         records.SUOrdaneVariableColumns};
    if (kind == QLatin1String("MTE"))
        return StoredSet{records.MTELimitDisplayDigits, records.MTEOrdaneLimitEquations,
                         records.MTEOrdaneEquationRtf, records.MTEOrdaneVariableCount,
                         records.MTEOrdaneVariableColumns};
    return std::nullopt;
}

// The target is const, yet its members are references, so the assignments reach the data behind
// it. Element 0 of the equations is not copied and keeps the target's value.
template <class From>
void copySet(const From& from, const OrdaneSet& to) {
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
    // Cells are addressed by column first, then row, both from 1. With a count of 3 and a source
    // of two rows, the four cells of row 3 are skipped.
    for (int v = 1; v <= from.count; ++v)
        for (int c = 1; c <= 4; ++c)
            if (from.columns.contains(c, v))
                to.columns.at(c, v) = from.columns.at(c, v);
}

}  // namespace

OrdaneWorkingSet ordaneWorkingSetOf(Session& session) {
    return {.digits = session.LimitDisplayDigits,
            .equations = session.OrdaneLimitEquations,
            .rtf = session.OrdaneEquationRtf,
            .count = session.OrdaneVariableCount,
            .columns = session.OrdaneVariableColumns};
}

void LoadOrdaneWorksheet(Analysis& analysis, Session& session, const QString& kind) {
    LoadOrdaneWorksheet(analysis.records, ordaneWorkingSetOf(session), kind);
}

void LoadOrdaneWorksheet(const ParameterRecords& records, const OrdaneWorkingSet& working,
                         const QString& kind) {
    if (std::optional<StoredSet> set = storedSet(records, kind))
        copySet(*set, working);
}

void StoreOrdaneWorksheet(Analysis& analysis, Session& session, const QString& kind) {
    StoreOrdaneWorksheet(analysis.records, ordaneWorkingSetOf(session), kind);
}

void StoreOrdaneWorksheet(ParameterRecords& records, const OrdaneWorkingSet& working,
                          const QString& kind) {
    if (std::optional<OrdaneSet> set = parameterSet(records, kind))
        copySet(working, *set);
}

void ClearToleranceTemplate(Analysis& analysis, Session& session) {
    // The two dereferences rely on these literals being kinds that parameterSet knows; another
    // text would give an empty optional.
    OrdaneSet sets[] = {ordaneWorkingSetOf(session),
                        *parameterSet(analysis.records, QStringLiteral("SU")),
                        *parameterSet(analysis.records, QStringLiteral("MTE"))};
    for (OrdaneSet& set : sets) {
        set.equations[1].clear();
        set.equations[2].clear();
        set.rtf.clear();
        // Here the rows do go, unlike in a copy with a count of 0, which leaves the target's table
        // as it was.
        set.columns.erase();
        set.count = 0;
        set.digits = 0;
    }
    session.ScriptUpperLimit = session.ScriptLowerLimit = 0.0;
    session.OrdaneReport = OrdaneReportData();
}
