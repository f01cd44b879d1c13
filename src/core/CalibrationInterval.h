#pragma once
// The calibration interval: the time at which a reliability model falls to a
// target reliability (the EOP, a fraction).

#include <QString>
#include <optional>

#include "core/Reliability.h"
#include "model/analysis/StateGroups.h"

enum class IntervalFailure {
    None = 0,
    NonPositiveTarget = 1,        // "Illegal EOP"
    IllDefinedModel = 2,          // coefficients absent or ill-defined
    IllConditioned = 3,           // no interval for this target
    AboveInitialReliability = 4,  // the target exceeds R(0)
};

struct IntervalSolution {
    IntervalFailure failure = IntervalFailure::None;
    // The interval to write, when there is one to write: some failures also
    // write 0, others leave the caller's interval as it was.
    std::optional<double> interval;
    // The gamma model's time search ended without a small residual.
    bool suspect = false;
};

// The interval of the model with the coefficients a, b, c for the target r.
// templateBop bounds the target of the two random walks. Shows nothing.
IntervalSolution solveCalibrationInterval(ReliabilityModelKind model, double a, double b, double c,
                                          double r, double templateBop);

inline const QString kIllegalEopTitle = QStringLiteral("Illegal EOP");
inline const QString kIllegalEopText = QStringLiteral("EOP Reliability must be greater than zero.");
inline const QString kIntervalFailureTitle = QStringLiteral("Interval Computation Failure");
inline const QString kIntervalFailureText =
    QStringLiteral("Reliability function parameters are absent or ill-defined.");
inline const QString kIllConditionedTitle = QStringLiteral("Ill-Conditioned Reliability Function");
inline const QString kIllConditionedText =
    QStringLiteral("An interval cannot be found for the value entered.");
inline const QString kIllegalReliabilityTitle = QStringLiteral("Illegal Reliability");
inline const QString kIllegalReliabilityText = QStringLiteral(
    "The entered reliability is greater than the reliability at time t = 0.  No interval can be "
    "found.");
inline const QString kDubiousIntervalTitle = QStringLiteral("Dubious Cal /Test Interval");
inline const QString kDubiousIntervalText =
    QStringLiteral("Cal /Test interval solution is suspect.");

struct CalibrationIntervalResult {
    IntervalFailure failure = IntervalFailure::None;
    double T = 0.0;
    // A suspect solution, then the failure, in that order; notices only.
    Refusals refusals;
};

// solveCalibrationInterval for the model named in TemplateParameter.
// ReliabilityModel, bounded by TemplateParameter.BOP: the interval where there
// is one to write, otherwise the T given (so when a, b and c are all 0).
CalibrationIntervalResult CalibrationInterval(const ParameterRecord& templateParameter, double T,
                                              double a, double b, double c, double target);
CalibrationIntervalResult CalibrationInterval(const Session& session, double T, double a, double b,
                                              double c, double target);

// Solves a e^(-x) (1 + x + x^2/2 + x^3/6) = R for x >= 0, rounded to four
// decimals, for the template's model "Gamma" only (otherwise x stays). x is 0
// when a and R agree within 1e-10 and stays when R > a. failed is set when the
// search finds no sign change or the bisection step vanishes (x is then the
// last point tried, or unchanged when nothing was bracketed).
void SolveGammaModelTime(const Session& session, double& x, double a, double R, bool& failed);
inline void GammaModelTime(const Session& session, double& x, double a, double R, bool& failed) {
    SolveGammaModelTime(session, x, a, R, failed);
}
