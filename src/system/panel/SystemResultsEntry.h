#pragma once
// The two entries of a view's results grid, the system confidence level
// and the coverage factor: the typed text checked, stored and the other
// results derived from it, as texts for the view to write back.
#include <optional>

#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"

struct SystemResultTexts;

enum class SystemResultEntry { Confidence, CoverageFactor };

inline const QString kConfidenceRangeText = QStringLiteral("Must be between 0 and 100");
inline const QString kCoverageFactorText = QStringLiteral("Must be greater than zero");
inline const QString kResultEntryTitle = QStringLiteral("Illegal Entry");

// A confidence level from 0 to 100 gives the coverage factor (two more
// decimals than the level shows) and the tolerance limits of `total`; a
// coverage factor of 0 or more gives the confidence and the limits. Text
// that is no number, a level outside 0 to 100 or a negative factor is
// refused and nothing is stored. AnalysisChanged on an accepted entry.
std::optional<Refusal> EnterSystemResult(Analysis& analysis, Session& session,
                                         SystemResultTexts& texts, SystemResultEntry which,
                                         const QString& typed, double total);
