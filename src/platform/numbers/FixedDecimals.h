#pragma once
// Texts that a format of fixed decimals shows unchanged: a grid of typed
// readings is mostly written back as typed, without formatting every value.
#include <QString>

// Whether a text is already what a format of fixed decimals ("#,##0.000")
// shows of the value the text reads as, told from the text alone: an optional
// minus before a value that is not zero, one to three integer digits without a
// leading zero (a single "0" before the separator), then the decimal separator
// in use and exactly `decimals` digits (none and no separator for 0), at most
// 15 significant digits in all and `decimals` at most 15. A text refused here
// may still show as itself; one accepted needs no formatting.
bool showsAsFixedDecimals(const QString& text, int decimals);
