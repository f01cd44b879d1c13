#pragma once
// What the formatting dialog (form_Paragraph) computes: the numbers of its
// boxes, indents and tab stops in twips, the tab list in inches or
// centimetres, the paper list, and the size of a picture. No window.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/Rtf.h"

inline constexpr double kTwipsPerInch = 1440.0;
// Page margins count the centimetre exactly; indents and tab stops as the
// whole number the rich-text box takes.
inline constexpr double kTwipsPerCentimetre = 1440.0 / 2.54;
inline constexpr int kWholeTwipsPerCentimetre = 567;

// The number a box holds: the number its text begins with (a period as the
// decimal point; a unit or sign after it is ignored, so "1.5cm", "2.00\"" and
// "75 %" read as numbers); 0 for an empty box; nothing when the text begins
// with anything else.
std::optional<double> dialogNumber(const QString& text);
// "##0.00": two decimals, at least one integer digit, a period as the point.
QString twoDecimals(double value);
// "##0": a whole number.
QString wholeNumber(double value);
// The value in its shortest plain form, to three decimals at most.
QString plainNumber(double value);

// True when a length in the unit (0 inches, 1 centimetres) is more than 22
// inches either way: no page is that large.
bool beyondAnyPage(double number, int unit);

// ---- indents and tab stops (unit 0 inches, 1 centimetres) ----
int indentTwips(double number, int unit);
// The list's text of a position entered in the list's unit.
bool isTabListed(const QStringList& list, const QString& entry);
// Each entry converted from one unit into the other, "##0.00".
QStringList convertTabList(const QStringList& list, int toUnit);
// The list's positions in twips, in the list's order.
QList<int> tabStopsOf(const QStringList& list, int unit);
// The list of stops read from the selection, in inches.
QStringList tabListOf(const QList<int>& twips);

// ---- page set-up ----
struct PaperEntry {
    int code;
    QString text;
};
// The paper sizes the printer offers, in the dialog's order; code 256 is the
// custom size, named with the custom width and length when both are given.
QList<PaperEntry> paperEntries(const std::function<bool(int code)>& supported,
                               const QString& customWidth, const QString& customLength);
// The entry of a code, else the first (0); -1 for an empty list.
int paperIndexFor(const QList<PaperEntry>& entries, int code);
// A margin's box text in the unit (0 inches, 1 centimetres): empty for 0 or less.
QString marginText(int twips, int unit);
int marginTwips(double number, int unit);

// ---- picture size ----
// The size a picture shows at, in inches: its goal size (or its pixels at 96
// to the inch when it has none) times its scale.
double pictureWidthInches(const RtfEmbedded& picture);
double pictureHeightInches(const RtfEmbedded& picture);
// The picture shown at the scales (percent) of the size it shows at now: its
// goal size changes, its pixels, their count and its own scale words do not.
RtfEmbedded resizedPicture(const RtfEmbedded& picture, double heightScale, double widthScale);
