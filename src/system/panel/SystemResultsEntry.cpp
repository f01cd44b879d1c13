/*
 * Checks and stores one typed result, derives the others from it in the texts passed in, and marks
 * the analysis as changed only after the entry was accepted.
 */
#include "system/panel/SystemResultsEntry.h"

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/numbers/NumberParsing.h"
#include "system/SystemResults.h"

std::optional<Refusal> EnterSystemResult(Analysis& a, Session& session, SystemResultTexts& t,
                                         SystemResultEntry which, const QString& typed,
                                         double total) {
    if (which == SystemResultEntry::Confidence) {
        QString shown;
        // A text that is no number is refused, not taken as 0 %.
        if (!EnterSystemConfidence(a, typed, shown))
            return Refusal{kResultEntryTitle, kConfidenceRangeText, MsgIcon::Information};
        t.confidence = shown;
        ConfidenceToToleranceLimits(a, t, total);
    } else {
        if (!EnterSystemCoverageFactor(a, typed))
            return Refusal{kResultEntryTitle, kCoverageFactorText, MsgIcon::Information};
        t.coverageFactor = typed.trimmed();
        // The factor first gives t.confidence, and the limits follow from that. The same text is
        // then read back as the stored level, so table and view agree.
        ToleranceLimitsToConfidence(a, t, total);
        ConfidenceToToleranceLimits(a, t, total);
        a.system.SystemConfidence = ControlNumber(t.confidence);
    }
    session.AnalysisChanged = true;
    return std::nullopt;
}
