#pragma once
// The parameter update worksheet's boxes and the `Parameters` columns they
// stand for, kept once: which column a box shows, in which text form, and how
// its text is read back when a row is written. Besides the table, the codes
// of the option groups and the display of one row, as plain values that the
// window writes into its controls.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

#include "data/RecordSet.h"

// How the record display fills a box.
enum class FieldShown {
    NotShown,            // the item boxes, set at opening; carriers of lists and options
    Text,                // the column's text, empty for Null
    Number,              // the general number format, empty for Null
    NumberNominalUnits,  // the number, one blank and the nominal units
    NumberOffsetUnits,   // the number, one blank and the offset units
    DegreesOfFreedom,    // "Sample Size" minus 1; "0" below 1 or for Null
    Code,                // a whole-number code as text ("0", "1")
    ResolutionUnits,     // the text of the chosen resolution units
};

// How a box's text goes into its column when a row is written.
enum class FieldWritten {
    NotWritten,
    TrimmedText,    // leading and trailing blanks removed; empty stays empty
    Number,         // the number at the head of the text; 0 when there is none
    SampleSize,     // the degrees of freedom plus 1
    UntrimmedText,  // as it stands
};

struct FieldSpec {
    int box;
    const char* caption;  // the label beside the box, or a carrier's design text
    const char* column;   // the `Parameters` column; nullptr for none
    FieldShown shown;
    FieldWritten written;
};

// Boxes 0 to 54; there is no box 44.
inline constexpr int kParameterBoxCount = 55;
inline constexpr int kMissingParameterBox = 44;
extern const std::array<FieldSpec, 54> kParameterFieldMap;
// The entry of a box; nullptr for 44 and anything out of range.
const FieldSpec* parameterFieldSpec(int box);

// The text a box shows for a stored value.
QString parameterBoxText(const FieldSpec& field, const QVariant& stored,
                         const QString& nominalUnits, const QString& offsetUnits);
// The value a box's text stores; an invalid QVariant for a box that writes
// nothing.
QVariant parameterBoxValue(const FieldSpec& field, const QString& boxText);

// A box's number shown under other units: the same number in the format the
// box showed it, one blank and the units; no conversion ("" gives "0 " + units).
QString relabelledNumberText(const QString& boxText, const QString& units);

// The option groups' stored codes.
struct ResolutionCodes {
    qint16 resolutionType = 0;          // "Resolution Type": 0 analog, 1 digital
    qint16 digitalResolutionIndex = 0;  // 0 round-off, 1 truncation; 0 while analog
};
ResolutionCodes resolutionCodes(bool digital, bool truncation);
// "Spec Option" of the checked option of TolOption 3 to 5: RSS 1, Other 2,
// anything else 0.
qint16 specOptionCode(int checkedTolOption);
// "Two-Sided", "SingleSidedUpper", "SingleSidedLower" for TolOption 0 to 2.
QString toleranceCategoryOf(int tolOption);
// The TolOption (0 to 2) of a stored category compared exactly; -1 for any
// other text.
int sidednessOption(const QString& category);

// The fixed entries of the worksheet's lists.
QStringList parameterIntervalUnits();
QStringList parameterReliabilityModels();
QStringList parameterAnalysisCategories();
// The position of text in the list compared exactly; -1 when it is not there.
int listedEntry(const QStringList& list, const QString& text);

// One row as the record display shows it.
struct ParameterRowView {
    // The row's texts that the template takes.
    QString measurementArea, nominalUnits, offsetUnits, toleranceCategory, reliabilityModel,
        intervalUnits;
    // Box texts to write; boxes without a text keep theirs.
    std::array<std::optional<QString>, kParameterBoxCount> boxes;
    // Two entries, the nominal and the offset units, and the one chosen.
    QStringList resolutionUnits;
    int resolutionUnitsEntry = 0;
    int sidedness = -1;  // TolOption 0 to 2, -1 for none
    qint16 specOption = 0;
    int specOptionButton = -1;  // TolOption 3 to 5, -1 for none
    bool symmetric = false;
    bool symmetricEnabled = false;
    // The lower limit boxes: 1 disabled showing the upper texts, 0 enabled,
    // -1 as they are.
    int lowerLimits = -1;
    int analysisCategoryEntry = -1;
    int intervalUnitsEntry = -1;
    int reliabilityModelEntry = -1;
    int displayType = -1;                            // optResDisplayType, -1 for none
    int digitalType = -1;                            // optResDigitalType, -1 for none
    std::optional<bool> resolutionIncrementEntered;  // nothing: as it is
    bool refStandardEnabled = false;
};
// The row of the set as the worksheet shows it, given the "Spec Option" the
// template holds (a Null there keeps it). Nothing, with why, when a field
// holds a value that does not fit it or a text longer than it holds.
std::optional<ParameterRowView> parameterRowView(const RecordSet& set, int row,
                                                 qint16 previousSpecOption, QString* why);
