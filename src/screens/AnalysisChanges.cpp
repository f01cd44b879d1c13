#include "screens/AnalysisChanges.h"

#include <cfenv>
#include <cmath>

#include "model/State.h"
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

ErrorSourceSnapshot TakeErrorSourceSnapshot() {
    ErrorSourceSnapshot s;
    s.stdUncertainty = ErrorSourceStdUncertainty;
    s.limits = ErrorSourceLimits;
    s.confidence = ErrorSourceConfidence;
    s.stdUncertaintyFormat = ErrorSourceStdUncertaintyFormat;
    s.limitsFormat = ErrorSourceLimitsFormat;
    s.confidenceFormat = ErrorSourceConfidenceFormat;
    s.stdUncertaintyDigits = ErrorSourceStdUncertaintyDigits;
    s.limitsDigits = ErrorSourceLimitsDigits;
    s.confidenceDigits = ErrorSourceConfidenceDigits;
    s.stdUncertaintyPrecision = ErrorSourceStdUncertaintyPrecision;
    s.limitsPrecision = ErrorSourceLimitsPrecision;
    s.confidencePrecision = ErrorSourceConfidencePrecision;
    s.testProcessUncertainty = TestProcessUncertainty;
    return s;
}

void DetectAnalysisChanges(const ErrorSourceSnapshot& s) {
    // The total row follows from the others and is not compared.
    for (int i = 0; i < 12; ++i) {
        if (differs(s.stdUncertainty[i], ErrorSourceStdUncertainty[i], 12) ||
            differs(s.limits[i], ErrorSourceLimits[i], 12) ||
            formatNumber(s.confidence[i], s.confidenceFormat[i]) !=
                formatNumber(ErrorSourceConfidence[i], ErrorSourceConfidenceFormat[i]))
            AnalysisChanged = true;
    }
    if (differs(TestProcessUncertainty, s.testProcessUncertainty, 7))
        AnalysisChanged = true;
}
