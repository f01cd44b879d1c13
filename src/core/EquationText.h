#pragma once
// Text procedures over equations: listing the names an equation uses,
// telling keywords and operators from names, checking assignments, removing
// comments and blank lines, and the rewrites that give an equation its
// canonical layout (operators spaced, function and statement words spelled
// as their word lists spell them, exponent marks as "E", comparison
// operators whole).
//
// An equation is lines separated by "\r\n"; a comment runs from an apostrophe
// to the end of its line. To trim is to remove leading and trailing spaces
// (not tabs or line breaks). Searches are case-sensitive unless stated.

#include <QString>
#include <QStringList>
#include "model/EvaluatorWords.h"

// The longest equation that an equation field holds: the specification file
// counts its characters in 16 bits. The procedures that take a whole equation
// (listing, the assignment check, stripping, trimming, the lines after the
// first, the normalisation) leave a longer text, as from a damaged file,
// alone before any pass over it: nothing is listed or rewritten, and
// IsImproperAssignment is true for it.
constexpr qsizetype MaxEquationLength = 32767;
bool IsEquationTooLong(const QString& text);

// ---- analysis and clean-up ----

// The names an equation uses on the right of its assignments, in order and
// with repeats: names the equation assigns itself, keywords, numbers (also
// in exponent form, 1E-6 or 2.5e+3) and words holding "." or "," are left
// out. Without "=" the list is empty and
// count keeps the caller's value; otherwise count is the list's size. At most
// 1000 words are collected.
QStringList ListEquationVariables(const EvaluatorWords& words, QString text, int& count);
QStringList ListEquationVariables(const Session& session, QString text, int& count);

// True for a function name followed by "(", a keyword or an operator of the
// equation language ("sin", "Mod", "+", "((" are; "Log10" is not).
bool IsKeyword(const EvaluatorWords& words, const QString& word);
bool IsKeyword(const Session& session, const QString& word);
// True when some occurrence of name (not necessarily a whole word) is followed
// by "=" or by " =".
bool IsAssignedName(const QString& text, const QString& name);
// True when text occurs in the operator list (the empty text does).
bool IsOperatorOrBracket(const QString& text);
// True when text is not a proper assignment of an expression to a name:
// no "=", nothing after it, or two operands side by side ("y = a b").
bool IsImproperAssignment(const EvaluatorWords& words, const QString& text);
bool IsImproperAssignment(const Session& session, const QString& text);

// Trims the text and cuts every line at its first apostrophe outside double
// quotes (the code before it trimmed and ended with "\r\n").
void StripEquationComments(QString& text);
// Trims the text and turns each line led by a double quote into a comment.
void QuoteLinesToComments(QString& text);
// Trims the text, applies QuoteLinesToComments and drops leading blank lines.
void TrimEquationText(QString& text);
// The statement lines after the first statement line (leading comment lines
// skipped), trimmed and ended by "\r\n"; "\r\n" alone for a one-line equation.
QString EquationLinesAfterFirst(const QString& text);
// The statement a stored coefficient equation (rich or plain text) runs: its
// plain text with "\r\n" line ends, trimmed; empty when it assigns nothing
// (no "="), so that the coefficient comes from the derivative instead.
QString CoefficientStatement(const QString& stored);
// Trims text in place; returns it without tab characters.
QString RemoveTabs(QString& text);
// The name without spaces; "txfieofkop23pp" (a name no variable has) for an
// empty name.
QString CompactName(const QString& name);
// While pattern occurs, deletes the first character of its first occurrence.
QString RemoveLeadingCharOfPattern(QString text, const QString& pattern);

// ---- normalisation ----

// The operators that SpaceOperators spaces, in the order of its passes.
const QStringList& spacedOperators();
// The text trimmed, with one SpaceOperator pass per operator.
QString SpaceOperators(const QString& text);
// One pass: every occurrence of op outside quoted texts and comments gets a
// space on each side ("(" and ")" none; the sign of a number's exponent none).
// done receives the whole rewritten text; rest is consumed.
void SpaceOperator(QString& done, QString& rest, const QString& op);
// Whether op's first occurrence in piece stands inside double quotes on its
// line; when it does, piece becomes the text through the closing quote and
// rest the text after it.
bool IsInsideQuotedText(QString& piece, const QString& op, QString& rest, int& offset);
// Whether op's first occurrence in piece stands in a comment; when it does,
// piece becomes the text through the end of that line and rest the text after.
bool IsInsideComment(QString& piece, const QString& op, QString& rest);
// "endif" as "End If", and whole function words spelled as their list does.
void NormalizeFunctionWords(const EvaluatorWords& words, QString& text);
// The "e" of numbers in exponent form written "E".
void CapitalizeExponentMarks(QString& text);
// Whole statement words spelled as their list does.
void NormalizeStatementWords(const EvaluatorWords& words, QString& text);
// "< =", "> =" and "< >" joined again.
void RejoinComparisonOperators(QString& text);

// The normalisation of an equation box: the operator passes, the word and
// exponent rewrites and the rejoined comparisons. Applying it to its own
// result changes nothing.
QString NormalizeEquationText(const EvaluatorWords& words, const QString& text);
QString NormalizeEquationText(const Session& session, const QString& text);
