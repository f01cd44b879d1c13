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

ErrorSourceSnapshot TakeErrorSourceSnapshot(const Analysis& analysis) {
    ErrorSourceSnapshot s;
    s.stdUncertainty = analysis.mainTable.column(&ErrorSourceRow::ErrorSourceStdUncertainty);
    s.limits = analysis.mainTable.column(&ErrorSourceRow::ErrorSourceLimits);
    s.confidence = analysis.mainTable.column(&ErrorSourceRow::ErrorSourceConfidence);
    s.stdUncertaintyFormat =
        analysis.mainTable.column(&ErrorSourceRow::ErrorSourceStdUncertaintyFormat);
    s.limitsFormat = analysis.mainTable.column(&ErrorSourceRow::ErrorSourceLimitsFormat);
    s.confidenceFormat = analysis.mainTable.column(&ErrorSourceRow::ErrorSourceConfidenceFormat);
    s.stdUncertaintyDigits =
        analysis.mainTable.column(&ErrorSourceRow::ErrorSourceStdUncertaintyDigits);
    s.limitsDigits = analysis.mainTable.column(&ErrorSourceRow::ErrorSourceLimitsDigits);
    s.confidenceDigits = analysis.mainTable.column(&ErrorSourceRow::ErrorSourceConfidenceDigits);
    s.stdUncertaintyPrecision =
        analysis.mainTable.column(&ErrorSourceRow::ErrorSourceStdUncertaintyPrecision);
    s.limitsPrecision = analysis.mainTable.column(&ErrorSourceRow::ErrorSourceLimitsPrecision);
    s.confidencePrecision =
        analysis.mainTable.column(&ErrorSourceRow::ErrorSourceConfidencePrecision);
    s.testProcessUncertainty = analysis.mainTable.TestProcessUncertainty;
    return s;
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
