#pragma once
// What the calculators' boxes refuse before they compute: a text that holds
// no number at all, and numbers too large to square.
#include <QString>

// Entries of this size or more are typing slips.
inline constexpr double kLargestEntry = 1e100;

// True for letters or a stray sign with no digit; false for the empty text
// and for the start of a number that is still being typed ("-", ".", "E").
bool isNoNumberText(const QString& text);

// The value of a box's text as ControlNumber reads it, except that a number
// beyond the range of a double reads as infinite (ControlNumber reads it as 0,
// which would pass every check) and one too small for a double as 0.
double entryValue(const QString& text);
