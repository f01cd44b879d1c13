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
    s.stdUncertainty = analysis.mainTable.ErrorSourceStdUncertainty;
    s.limits = analysis.mainTable.ErrorSourceLimits;
    s.confidence = analysis.mainTable.ErrorSourceConfidence;
    s.stdUncertaintyFormat = analysis.mainTable.ErrorSourceStdUncertaintyFormat;
    s.limitsFormat = analysis.mainTable.ErrorSourceLimitsFormat;
    s.confidenceFormat = analysis.mainTable.ErrorSourceConfidenceFormat;
    s.stdUncertaintyDigits = analysis.mainTable.ErrorSourceStdUncertaintyDigits;
    s.limitsDigits = analysis.mainTable.ErrorSourceLimitsDigits;
    s.confidenceDigits = analysis.mainTable.ErrorSourceConfidenceDigits;
    s.stdUncertaintyPrecision = analysis.mainTable.ErrorSourceStdUncertaintyPrecision;
    s.limitsPrecision = analysis.mainTable.ErrorSourceLimitsPrecision;
    s.confidencePrecision = analysis.mainTable.ErrorSourceConfidencePrecision;
    s.testProcessUncertainty = analysis.mainTable.TestProcessUncertainty;
    return s;
}

void DetectAnalysisChanges(const Analysis& analysis, Session& session,
                           const ErrorSourceSnapshot& s) {
    // The total row follows from the others and is not compared.
    for (int i = 0; i < 12; ++i) {
        if (differs(s.stdUncertainty[i], analysis.mainTable.ErrorSourceStdUncertainty[i], 12) ||
            differs(s.limits[i], analysis.mainTable.ErrorSourceLimits[i], 12) ||
            formatNumber(s.confidence[i], s.confidenceFormat[i]) !=
                formatNumber(analysis.mainTable.ErrorSourceConfidence[i],
                             analysis.mainTable.ErrorSourceConfidenceFormat[i]))
            session.AnalysisChanged = true;
    }
    if (differs(analysis.mainTable.TestProcessUncertainty, s.testProcessUncertainty, 7))
        session.AnalysisChanged = true;
}
