#pragma once
// Whether a measured sample is large enough: the least sample size whose mean
// lies within ±T of the population mean at a confidence level, for a sample
// standard deviation s, and the confidence that a given size reaches. T and s
// are in the same units here; the window converts T first.
#include <QString>
#include <QtGlobal>
#include <optional>

#include "platform/Refusal.h"

// The least n (at least 2) with t·s/√n ≤ T, t Student's two-sided quantile
// of the confidence p (a fraction) for n − 1 degrees of freedom. −1 when
// (z·s/T)², z the normal quantile, exceeds e^20 (too large to show), 0 when
// the inputs are not usable (T, s or p not above 0, or p not below 1).
qint64 RequiredSampleSize(double T, double s, double p);
// The probability that Student's t for n − 1 degrees of freedom lies within
// ±√n·T/s; 0 when T, s or n is not above 0, or n is below 2.
double ConfidenceForSampleSize(double T, double s, double n);

// T typed in the first unit is worth factor second units.
double toleranceInSecondUnits(double T, bool firstUnitChosen, double factor);
// The tolerance box's text after the unit is changed: T (shown with decimals
// decimals) converted by the factor, its decimals moved by the factor's
// power of ten.
QString convertedToleranceText(double T, int decimals, double factor, bool toSecondUnit);

// A box of the evaluator refuses a text that is no number, a negative one,
// an absurdly large one and, for the confidence, 100 % or more.
enum class EvaluatorBox { Tolerance, Deviation, Confidence, Required, Current };
std::optional<Refusal> evaluatorEntryRefusal(EvaluatorBox box, const QString& text);
