#pragma once
// The bias rows of the main table: the standard uncertainty of the subject
// and the measuring parameter's bias from their stored specification, after
// the checks of their tolerance data, and for the measuring parameter the
// test-process figures of the error plot.
//
// The parameter is the one named by CurrentParameterKind ("SU" or "MTE"); the
// solver reads the parameter's working copy in TemplateParameter, as the
// callers leave it. Every routine reports through ErrorFlag (set on failure).
// Only the measuring parameter's checks show messages, and only on its
// template and on the bias worksheet.

#include <QString>
#include "model/analysis/StateGroups.h"

// Checks the current parameter when its tolerance inputs changed, then
// recomputes its bias when it is outdated. A call made while one is running
// (from a message box's event loop) does nothing.
void ComputeParameterBias(Analysis& analysis, Session& session);
// One parameter's bias without the checks.
void ComputeSUBias(Analysis& analysis, Session& session);
void ComputeMTEBias(Analysis& analysis, Session& session);

// The checks; each sets ErrorFlag on failure and never clears it, except
// CheckParameterDataEntered, which clears it first.
void CheckParameterDataEntered(Analysis& analysis, Session& session);
void CheckSuLimits(Analysis& analysis, Session& session);
void CheckSUPctInTolerance(Analysis& analysis, Session& session);
void CheckMteLimits(Analysis& analysis, Session& session);
void CheckMTEPctInTolerance(Analysis& analysis, Session& session);
// False when the in-tolerance probability is 0 or the sidedness leaves no
// interval.
bool CheckToleranceDefined(double pctInTolerance, double nominal, double lowerLimit,
                           double upperLimit, bool twoSided, bool singleSidedUpper,
                           bool singleSidedLower);
// True when the reliability data of "SU" or "MTE" lack an interval, its units,
// a model, coefficients, or the beginning or end-of-period probability.
bool ReliabilityDataIncomplete(Analysis& analysis, const QString& kind);

// The names other screens use for the last two.
inline bool IsSUOrMTE(Analysis& analysis, const QString& kind) {
    return ReliabilityDataIncomplete(analysis, kind);
}
inline bool CheckPositiveAndOrdered(double pctInTolerance, double nominal, double lowerLimit,
                                    double upperLimit, bool twoSided, bool singleSidedUpper,
                                    bool singleSidedLower) {
    return CheckToleranceDefined(pctInTolerance, nominal, lowerLimit, upperLimit, twoSided,
                                 singleSidedUpper, singleSidedLower);
}

inline const QString kTryAgainText = QStringLiteral("Try again.");
