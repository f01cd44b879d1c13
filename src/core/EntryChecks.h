#pragma once
// What the calculators' boxes refuse before they compute: a text that holds
// no number at all, and numbers too large to square.
#include <QString>
#include <optional>

// Entries of this size or more are typing slips.
inline constexpr double kLargestEntry = 1e100;

// True for letters or a stray sign with no digit; false for the empty text
// and for the start of a number that is still being typed ("-", ".", "E").
bool isNoNumberText(const QString& text);

// The value of a box's text as ControlNumber reads it, except that a number
// beyond the range of a double reads as infinite (ControlNumber reads it as 0,
// which would pass every check) and one too small for a double as 0.
double entryValue(const QString& text);

// What is wrong with a box's text as a number: "Must be a number." for
// letters, "Must be less than 1E+100." for a number of that size or beyond a
// double, "Must be greater than or equal to zero." for a negative one unless
// negatives are allowed. Nothing for a usable number, for the empty text and
// for the start of a number still being typed.
std::optional<QString> numberEntryProblem(const QString& text, bool negativeAllowed);
