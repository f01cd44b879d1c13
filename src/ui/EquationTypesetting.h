#pragma once
// An equation of the program's own syntax set as a formula for a picture:
// names in italics, "a_b" with b as a subscript, Greek letters by name, powers
// for "^", fractions for "/", roots for Sqr, bars for Abs, e raised for Exp,
// numbers in E notation as powers of ten, and the statement words (If, Then,
// Else, ...) upright. Several lines of the text are set one under the other.
// Only the picture is made here; the equation is neither checked nor run.
#include <QFont>
#include <QImage>
#include <QString>

// The longest equation text that is set.
inline constexpr qsizetype kMaxTypesetEquationLength = 4000;

struct TypesetEquation {
    // The formula in a TeX-like notation ("\frac{a}{b}", "x^{2}", "x_{1}"),
    // one line of the equation after another, joined by "\\"; what tests and
    // the picture are built from.
    QString structure;
    // Why the text cannot be set, as a sentence; empty when it can.
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Reads the equation; an empty or blank text is refused.
TypesetEquation typesetEquation(const QString& source);

// The formula's picture in font (its size the size of the running text), at
// scale pixels a pixel of the screen (the picture's device pixel ratio), on
// a white ground; null when the text cannot be set or the picture would
// exceed what a note holds.
QImage equationPicture(const QString& source, const QFont& font, double scale = 2.0);

// The font equations are set in: a serif of the size given.
QFont equationPictureFont(double points);
