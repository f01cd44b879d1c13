#pragma once
// What an edit of one of the parameter worksheet's boxes does, over the box
// texts: which boxes take typing, how a committed number is shown again with
// its units, which lower limit an upper limit is mirrored into, the
// resolution limit that follows the increment, and the entries of the
// uncertainty boxes that are refused.
#include <QString>
#include <optional>

#include "platform/Refusal.h"

// The item boxes (0 to 5 and the revision date, 34) name the item and take
// no typing.
bool parameterBoxTakesTyping(int box);

// The text a box shows once its edit is committed: the number in the format
// of its text with the nominal (12, 13, 26, 38, 49, 52, 53) or offset (18,
// 22) units; nothing for any other box, or when its units are empty.
std::optional<QString> committedBoxText(int box, const QString& text, const QString& nominalUnits,
                                        const QString& offsetUnits);

// The lower limit box (22 to 25) that an upper one (18 to 21) is copied into
// while the limits are symmetric; -1 for any other box.
int symmetricLowerBox(int upperBox);

// Half the resolution increment, with one decimal more than the increment
// shows. With 30 decimals or more the general number form, and refusal
// holds "Uncertainty units are too small relative to the nominal units.".
QString resolutionLimitText(const QString& incrementText, std::optional<Refusal>* refusal);

// Why a typed entry of the uncertainty boxes (48 coverage factor, 49
// standard and 53 expanded uncertainty, 50 degrees of freedom, 51
// confidence level) cannot stand; nothing when it can, and for an empty box.
std::optional<Refusal> uncertaintyEntryRefusal(int box, const QString& text);
// Why a typed entry of one of the other number boxes (the limits, ranges,
// percentages, multipliers, coefficients, reliabilities and the resolution
// boxes) cannot stand: a text that holds no number, or one beyond the range of
// a number ("abc", "1e309", "nan"), which the column would take as 0. Nothing
// for an empty box, one that shows only its units, and any box that is no
// number box. units: the units the box shows.
std::optional<Refusal> numberEntryRefusal(int box, const QString& text, const QString& units);

// The largest degrees of freedom that the box takes.
inline constexpr double kLargestEnteredDegreesOfFreedom = 1.0e6;
