#pragma once
// The bias reference of a parameter: the point of its calibration interval
// (end of period, average over it, or a time since calibration) at which its
// bias uncertainty is evaluated, worked out without the windows.
#include <QString>
#include <QStringList>
#include <optional>

#include "core/ParameterBias.h"
#include "model/Records.h"
#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"

struct ErrorSourceRow;
struct ParameterRecords;

// "Hours", "Days", "Weeks", "Months", "Years", in the lists' order.
QStringList biasTimeUnitNames();
// days(timeUnit) / days(intervalUnit); 1 when either is not a unit name.
double biasTimeScale(const QString& timeUnit, const QString& intervalUnit);

// The in-tolerance probability in percent that a reference gives: option 0
// EOP, 1 AOP, 2 R(t) with t the elapsed time in the interval's units (at
// t = 0 the BOP, or the confidence level of a parameter given by bias data),
// with the model's refusal (a failure). R(t) is p's own model.
Refusable<double> biasReferenceProbability(int option, const ParameterRecord& p,
                                           double intervalTime);
Refusable<double> biasReferenceProbability(const Session& session, int option,
                                           const ParameterRecord& p, double intervalTime);

// Before the bias reference of kind (0 subject, 1 measuring) is set: when
// the parameter's reliability model is incomplete, the question whether to
// define it now (a Yes/No box titled kMissingReliabilityModelTitle); nothing
// when the model is complete. The window asks, lets the user define the model
// on Yes and asks this again to see whether it is complete now.
std::optional<QString> MissingReliabilityModelQuestion(const Analysis& analysis, int kind);

// The row's error limits from its confidence level and standard uncertainty
// after the reference was set (kind 0 row 1, kind 1 row 2).
void DeriveBiasRowLimits(Analysis& analysis, int kind);
// The same on the row, with the parameter stores.
void DeriveBiasRowLimits(ErrorSourceRow& row, const ParameterRecords& records, int kind);

inline const QString kMissingReliabilityModelTitle = QStringLiteral("Missing Reliability Model");

// What the bias reference dialog confirms for a parameter.
struct BiasReferenceChoice {
    QString reference;  // "EOP", "AOP" or "User"
    double elapsed = 0;        // in timeUnits
    QString timeUnits;
    QString timeFormat;
    double intervalTime = 0;   // elapsed in the calibration interval's units
    double pctInTolerance = 0;
    QString pctInToleranceFormat;
};
// Stores the choice with the parameter and sets its % in-tolerance; false
// when its tolerance then fails the check, and its bias must not be
// recomputed.
bool StoreBiasReference(ParameterRecord& parameter, const BiasReferenceChoice& choice);
// Recomputes the bias uncertainty of the parameter of kind (0 subject, 1
// measuring) into its row (tolerance units). Returns the bias computation's
// outcome.
[[nodiscard]] BiasOutcome RecomputeBiasRow(Analysis& analysis, Session& session, int kind);
