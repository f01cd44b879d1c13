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
    s.stdUncertainty = analysis.ErrorSourceStdUncertainty;
    s.limits = analysis.ErrorSourceLimits;
    s.confidence = analysis.ErrorSourceConfidence;
    s.stdUncertaintyFormat = analysis.ErrorSourceStdUncertaintyFormat;
    s.limitsFormat = analysis.ErrorSourceLimitsFormat;
    s.confidenceFormat = analysis.ErrorSourceConfidenceFormat;
    s.stdUncertaintyDigits = analysis.ErrorSourceStdUncertaintyDigits;
    s.limitsDigits = analysis.ErrorSourceLimitsDigits;
    s.confidenceDigits = analysis.ErrorSourceConfidenceDigits;
    s.stdUncertaintyPrecision = analysis.ErrorSourceStdUncertaintyPrecision;
    s.limitsPrecision = analysis.ErrorSourceLimitsPrecision;
    s.confidencePrecision = analysis.ErrorSourceConfidencePrecision;
    s.testProcessUncertainty = analysis.TestProcessUncertainty;
    return s;
}

void DetectAnalysisChanges(const Analysis& analysis, Session& session,
                           const ErrorSourceSnapshot& s) {
    // The total row follows from the others and is not compared.
    for (int i = 0; i < 12; ++i) {
        if (differs(s.stdUncertainty[i], analysis.ErrorSourceStdUncertainty[i], 12) ||
            differs(s.limits[i], analysis.ErrorSourceLimits[i], 12) ||
            formatNumber(s.confidence[i], s.confidenceFormat[i]) !=
                formatNumber(analysis.ErrorSourceConfidence[i],
                             analysis.ErrorSourceConfidenceFormat[i]))
            session.AnalysisChanged = true;
    }
    if (differs(analysis.TestProcessUncertainty, s.testProcessUncertainty, 7))
        session.AnalysisChanged = true;
}
