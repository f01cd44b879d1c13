#pragma once
// The conversions of the coverage-factor calculator over the texts of its
// boxes: the coverage factor for a confidence level in percent and the
// confidence level for a coverage factor, each shown with the decimals that
// match the other box. Numbers are read as every other entry field reads them,
// with the regional separators.
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/Refusal.h"

// The distributions of the list, in its order.
const QStringList& covFactorDistributions();
// The largest coverage factor of a distribution; infinity for "Normal" and
// "Student's t", 0 for any other name that is not in the list.
double largestCoverageFactor(const QString& name);

// Tells the user that a negative count of degrees of freedom is no entry and
// sets errorFlag (the session's ErrorFlag); true when it did. Such a count
// converts as nothing.
bool refusedDegreesOfFreedom(bool& errorFlag, const QString& dofText);

// The coverage factor text for the confidence text; empty when there is none
// to show (no confidence, no distribution, or a refused confidence: 100 % for
// an unbounded distribution, anything above 100 % for every one). A refusal
// comes back to be told and is flagged in errorFlag.
struct FactorResult {
    QString factor;
    std::optional<Refusal> refusal;
};
FactorResult coverageFactorText(bool& errorFlag, const QString& confidenceText,
                                const QString& distribution, const QString& dofText);

struct ConfidenceResult {
    std::optional<QString> cappedFactor;  // the coverage factor box's new text
    std::optional<QString> confidence;    // the confidence box's new text; nothing: keep it
};
ConfidenceResult confidenceText(bool& errorFlag, const QString& factorText,
                                const QString& confidenceText, const QString& distribution,
                                const QString& dofText);
