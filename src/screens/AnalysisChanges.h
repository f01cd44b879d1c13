#pragma once
// Whether the analysis changed on the main screen since it was loaded or
// saved: a copy of the error-source values taken then, compared before the
// analysis is replaced or the program ends.
#include "model/AnalysisTypes.h"

struct Analysis;
struct MainTable;
struct Session;

struct ErrorSourceSnapshot {
    RowDoubles stdUncertainty{}, limits{}, confidence{};
    RowTexts stdUncertaintyFormat, limitsFormat, confidenceFormat;
    RowIntegers stdUncertaintyDigits{}, limitsDigits{}, confidenceDigits{};
    RowIntegers stdUncertaintyPrecision{}, limitsPrecision{}, confidencePrecision{};
    double testProcessUncertainty = 0;
};

ErrorSourceSnapshot TakeErrorSourceSnapshot(const MainTable& table);
ErrorSourceSnapshot TakeErrorSourceSnapshot(const Analysis& analysis);
// Sets AnalysisChanged when a source row's u or limits moved by 5e-13 or
// more, its confidence shows another text, or the test-process uncertainty
// moved by 5e-8 or more. Never clears it.
void DetectAnalysisChanges(const Analysis& analysis, Session& session,
                           const ErrorSourceSnapshot& snapshot);
