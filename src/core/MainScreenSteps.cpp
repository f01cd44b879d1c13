#include "core/MainScreenSteps.h"

#include <algorithm>

#include "core/NotesText.h"
#include "model/State.h"

namespace {

bool counts(double v) {
    return v != 0.0;
}

double correlation(const CorrelationTables& c, int i, int j) {
    return c.MainCorrelation.contains(i, j) ? c.MainCorrelation.at(i, j) : 0.0;
}

int flagAt(const IntList& list, int i) {
    return list.value(i, 0);
}

}  // namespace

int ParameterStepMark(const ParameterRecord& p, double biasStdUncertainty) {
    if (counts(p.PctInTolerance) && counts(biasStdUncertainty))
        return -1;
    if (p.BiasDataMode) {
        for (double v : {p.NominalValue, p.CoverageFactor, p.BiasUncertainty, p.SampleSize,
                         p.BiasOffset, p.ConfidenceLevel, p.ErrorLimits})
            if (counts(v))
                return 1;
        return 0;
    }
    for (double v : {p.NominalValue, p.UpperToleranceOffset, p.LowerToleranceOffset})
        if (counts(v))
            return 1;
    return 0;
}

int CorrelationStepMark(const Analysis& analysis) {
    return CorrelationStepMark(analysis.correlation, analysis.mainTable);
}

int CorrelationStepMark(const CorrelationTables& c, const MainTable& mainTable) {
    // Sources 1 to 12 only: the subject parameter's bias (0) is not looked
    // at, and no index beyond the table's rows.
    const int last = static_cast<int>(mainTable.rows.size()) - 1;
    const int b1 = std::min(c.MainCorrelation.ub0(), last);
    const int b2 = std::min(c.MainCorrelation.ub1(), last);
    int nonzero = 0;
    int inside = 0;
    for (int i = 1; i <= b1; ++i) {
        for (int j = i + 1; j <= b2; ++j) {
            // The pair counts wherever the worksheet stored it.
            if (correlation(c, i, j) == 0.0 && correlation(c, j, i) == 0.0)
                continue;
            ++nonzero;
            if (mainTable.rows[i].IncludeInTotal && mainTable.rows[j].IncludeInTotal)
                ++inside;
            else if (mainTable.rows[i].IncludeInTotal != mainTable.rows[j].IncludeInTotal)
                return 1;
        }
    }
    return nonzero > 0 && inside == nonzero ? -1 : 0;
}

ProcessSubSteps processSubSteps(const MainTable& mainTable) {
    ProcessSubSteps s;
    for (int d = 0; d < kProcessSubStepCount; ++d) {
        const int v = d + 2;
        s[d].valued = mainTable.rows[v].ErrorSourceStdUncertainty > 0.0;
        s[d].included = mainTable.rows[v].IncludeInTotal;
    }
    return s;
}

ProcessSubSteps RefreshMainStepDone(const Analysis& analysis, const Session& session,
                                    IntList& mainStepDone, const StepStamps& stamps) {
    if (mainStepDone.size() < kMainStepCount)
        mainStepDone.resize(kMainStepCount);
    mainStepDone[0] = analysis.mainTable.ConfigurationChosen ? -1 : 0;
    mainStepDone[1] = ParameterStepMark(analysis.records.SUParameter,
                                        session.BiasStdUncertainty[ParameterSide::Subject]);
    mainStepDone[2] = ParameterStepMark(analysis.records.MTEParameter,
                                        session.BiasStdUncertainty[ParameterSide::Measuring]);
    mainStepDone[4] = CorrelationStepMark(analysis);
    const double g = stamps.growthSigma;
    if (IsRichTextNotEmpty(analysis.notes.MainScreenNotes))
        mainStepDone[5] = stamps.notesGrowthSigma == g ? -1 : 1;
    else
        mainStepDone[5] = 0;
    mainStepDone[6] = flagAt(session.ReportOptionsVisited, 1) ? -1 : 0;
    const bool printed = flagAt(session.ReportPrinted, 1) != 0;
    if (stamps.reportGrowthSigma == g)
        mainStepDone[7] = printed ? -1 : 0;
    else
        // A summary printed for earlier results is, like stale notes, only
        // partly done.
        mainStepDone[7] = printed ? 1 : 0;

    const ProcessSubSteps s = processSubSteps(analysis.mainTable);
    int valued = 0;
    int included = 0;
    for (const ProcessSubStep& d : s) {
        valued += d.valued ? 1 : 0;
        included += d.included ? 1 : 0;
    }
    if (valued < 1)
        mainStepDone[3] = 0;
    else if (included == 0)
        // Uncertainties estimated but none taken into the total: begun.
        mainStepDone[3] = 1;
    else
        mainStepDone[3] = included == valued ? -1 : 1;
    return s;
}

ProcessSubSteps RefreshMainStepDone(const Analysis& analysis, Session& session,
                                    const StepStamps& stamps) {
    return RefreshMainStepDone(analysis, session, session.MainStepDone, stamps);
}
