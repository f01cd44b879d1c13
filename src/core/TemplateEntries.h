#pragma once
// The specification entries, the % in-tolerance and the tail percentages of
// the parameter template as plain functions over the template copy: what a
// typed entry stores, the check of the parts before a commit, and the
// % in-tolerance that the tails give. The window passes its box texts.
#include <QString>
#include <array>
#include <optional>

#include "model/Records.h"

enum class SpecPart { Fixed, Reading, Scale, Range };
// The row of the entry boxes: the upper row holds the parts of a single-sided
// specification whatever its side; the lower fixed box is the physical limit
// of a single-sided one.
enum class SpecRow { Upper, Lower };

// The value and format of a part's upper or lower side in the template copy.
struct SpecPartField {
    double* value;
    QString* format;
};
SpecPartField specPartField(ParameterRecordFields& t, SpecPart part, bool lower);
// The units word (pct or ppm) of a percent part; the fixed part has none and
// gives the range's.
QString& specPartUnits(ParameterRecordFields& t, SpecPart part);
const QString& specPartUnits(const ParameterRecordFields& t, SpecPart part);

struct SpecEntryResult {
    bool stored = false;
    bool computeUpper = false;
    bool computeLower = false;
    // Two-sided and symmetric: the matching lower box takes the typed text.
    bool mirrorToLower = false;
};

// Commits the text typed in one of the eight boxes into the template copy:
// percentage parts in percent (ppm / 10000), a fixed part in tolerance units
// (times the factor with the unit digits fewer decimals when typed in nominal
// units), the lower fixed box of a single-sided specification as the physical
// limit. Says which limits must be recomputed.
SpecEntryResult CommitSpecEntry(ParameterRecord& t, SpecPart part, SpecRow row, const QString& text,
                                bool toleranceUnits);

// The first negative part of the current sidedness (of those that the box
// named inBox holds, when one is named): its message title and the box that
// takes the focus; nothing when all of them are good.
struct SpecEntryFailure {
    QString title;
    QString focusBox;
};
std::optional<SpecEntryFailure> FindNegativeSpecPart(const ParameterRecordFields& t, bool twoSided,
                                                     bool singleUpper, bool singleLower,
                                                     const QString& inBox = {});
inline const QString kNegativeSpecText =
    QStringLiteral("Must be greater than or equal to zero.\nTry again.");

// Why a typed % in-tolerance is refused, or nothing when it is accepted.
// confidence is the number in the % confidence box (read with bias data only).
std::optional<QString> PctInToleranceRefusal(double p, const ParameterRecordFields& t,
                                             double confidence);
inline const QString kUnallowedInputTitle = QStringLiteral("Unallowed Input");

// Whether the limits the sidedness needs are there, so that an accepted
// % in-tolerance goes on to the distributions and the plot.
bool ToleranceLimitsPresent(const ParameterRecord& t);

// The Distribution menu items 1 to 9 that a % in-tolerance p allows, and the
// item that is checked by force (Student's t for bias data with a sample).
struct DistributionChoice {
    std::array<bool, 10> enabled{};
    int forcedCheck = 0;
};
DistributionChoice DistributionItemsFor(const ParameterRecord& t, double p);

// The tail slot that tail box i (0 lower, 1 upper) writes: a single-sided
// tail is typed in box 1 and held on its own side.
int TailSlot(const QString& toleranceCategory, int box);

// The % in-tolerance that the held tails give, with its format and whether it
// counts as an edit; nothing when a needed tail is 0. The decimals typed into
// the tails (their held formats) set the format of a two-sided result, not
// the tail boxes, which show the tails with more decimals after each commit.
struct PctFromTails {
    double value = 0.0;
    QString format;
    bool edited = false;
};
std::optional<PctFromTails> PctInToleranceFromTails(const ParameterRecord& t);
