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

OrdaneSet workingSet(Session& session) {
    return {session.LimitDisplayDigits, session.OrdaneLimitEquations, session.OrdaneEquationRtf,
            session.OrdaneVariableCount, session.OrdaneVariableColumns};
}

std::optional<OrdaneSet> parameterSet(Analysis& analysis, const QString& kind) {
    if (kind == QLatin1String("SU"))
        return OrdaneSet{
            analysis.records.SULimitDisplayDigits, analysis.records.SUOrdaneLimitEquations,
            analysis.records.SUOrdaneEquationRtf, analysis.records.SUOrdaneVariableCount,
            analysis.records.SUOrdaneVariableColumns};
    if (kind == QLatin1String("MTE"))
        return OrdaneSet{
            analysis.records.MTELimitDisplayDigits, analysis.records.MTEOrdaneLimitEquations,
            analysis.records.MTEOrdaneEquationRtf, analysis.records.MTEOrdaneVariableCount,
            analysis.records.MTEOrdaneVariableColumns};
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

void LoadOrdaneWorksheet(Analysis& analysis, Session& session, const QString& kind) {
    if (std::optional<OrdaneSet> set = parameterSet(analysis, kind)) {
        OrdaneSet working = workingSet(session);
        copySet(*set, working);
    }
}

void StoreOrdaneWorksheet(Analysis& analysis, Session& session, const QString& kind) {
    if (std::optional<OrdaneSet> set = parameterSet(analysis, kind))
        copySet(workingSet(session), *set);
}

void ClearToleranceTemplate(Analysis& analysis, Session& session) {
    OrdaneSet sets[] = {workingSet(session), *parameterSet(analysis, QStringLiteral("SU")),
                        *parameterSet(analysis, QStringLiteral("MTE"))};
    for (OrdaneSet& set : sets) {
        set.equations[1].clear();
        set.equations[2].clear();
        set.rtf.clear();
        set.columns.erase();
        set.count = 0;
        set.digits = 0;
    }
    session.ScriptUpperLimit = session.ScriptLowerLimit = 0.0;
    session.OrdaneReport = OrdaneReportData();
}
