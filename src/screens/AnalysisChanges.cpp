#include "screens/AnalysisChanges.h"

#include <cfenv>
#include <cmath>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/numbers/NumberFormatter.h"

namespace {

// Rounded half to even at the given decimals; a difference that overflows
// the scaling stays non-zero.
bool differs(double a, double b, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint((a - b) * scale);
    std::fesetround(mode);
    return r != 0.0;
}

}  // namespace

ErrorSourceSnapshot TakeErrorSourceSnapshot(const MainTable& table) {
    ErrorSourceSnapshot s;
    s.stdUncertainty = table.column(&ErrorSourceRow::ErrorSourceStdUncertainty);
    s.limits = table.column(&ErrorSourceRow::ErrorSourceLimits);
    s.confidence = table.column(&ErrorSourceRow::ErrorSourceConfidence);
    s.stdUncertaintyFormat = table.column(&ErrorSourceRow::ErrorSourceStdUncertaintyFormat);
    s.limitsFormat = table.column(&ErrorSourceRow::ErrorSourceLimitsFormat);
    s.confidenceFormat = table.column(&ErrorSourceRow::ErrorSourceConfidenceFormat);
    s.stdUncertaintyDigits = table.column(&ErrorSourceRow::ErrorSourceStdUncertaintyDigits);
    s.limitsDigits = table.column(&ErrorSourceRow::ErrorSourceLimitsDigits);
    s.confidenceDigits = table.column(&ErrorSourceRow::ErrorSourceConfidenceDigits);
    s.stdUncertaintyPrecision = table.column(&ErrorSourceRow::ErrorSourceStdUncertaintyPrecision);
    s.limitsPrecision = table.column(&ErrorSourceRow::ErrorSourceLimitsPrecision);
    s.confidencePrecision = table.column(&ErrorSourceRow::ErrorSourceConfidencePrecision);
    s.testProcessUncertainty = table.TestProcessUncertainty;
    return s;
}

ErrorSourceSnapshot TakeErrorSourceSnapshot(const Analysis& analysis) {
    return TakeErrorSourceSnapshot(analysis.mainTable);
}

void DetectAnalysisChanges(const Analysis& analysis, Session& session,
                           const ErrorSourceSnapshot& s) {
    // The total row follows from the others and is not compared.
    for (int i = 0; i < 12; ++i) {
        if (differs(s.stdUncertainty[i], analysis.mainTable.rows[i].ErrorSourceStdUncertainty,
                    12) ||
            differs(s.limits[i], analysis.mainTable.rows[i].ErrorSourceLimits, 12) ||
            formatNumber(s.confidence[i], s.confidenceFormat[i]) !=
                formatNumber(analysis.mainTable.rows[i].ErrorSourceConfidence,
                             analysis.mainTable.rows[i].ErrorSourceConfidenceFormat))
            session.AnalysisChanged = true;
    }
    if (differs(analysis.mainTable.TestProcessUncertainty, s.testProcessUncertainty, 7))
        session.AnalysisChanged = true;
}
