#pragma once
// The identification and units entries of the parameter template as plain
// functions: which record field each identification box fills and how long it
// may be, how a typed number is read (and when it is refused), and the value
// conversions behind a change of the units or of the units the tolerance
// values are shown in. The window passes its box texts and shows the results.
#include <QString>
#include <array>
#include <optional>

#include "model/Records.h"
#include "model/analysis/StateGroups.h"

// One identification box: the field it fills, in the item or the parameter,
// and the length of that field in the instrument database.
struct IdentificationField {
    const char* box;
    QString ItemRecordFields::*itemField;            // nullptr for a parameter field
    QString ParameterRecordFields::*parameterField;  // nullptr for an item field
    int maxLength;
    bool trimmed;        // stored without leading and trailing blanks
    bool selectOnFocus;  // entering the box selects its text
};
const std::array<IdentificationField, 19>& identificationFields();
// The field of the box with that name, or nullptr.
const IdentificationField* identificationField(const QString& boxName);
// Writes a box's text into its field, trimmed where the box says so. The
// window keeps typed text within the field's length.
void StoreIdentificationText(const IdentificationField& f, const QString& text, ItemRecord& item,
                             ParameterRecord& parameter);

// The measurement area that an entry of the area list names: "None" names none.
QString MeasurementAreaOf(const QString& listText);

// A text typed into a numeric box. The units word after the last blank (as a
// value with units shows it) is passed over; an empty text is the number 0.
// Incomplete is the beginning of a number that is still being typed ("-",
// ".", "1e-"): nothing is committed yet, and nothing refused.
enum class TypedNumberState { Number, Incomplete, NotNumber };
struct TypedNumber {
    TypedNumberState state = TypedNumberState::NotNumber;
    double value = 0.0;
    bool isNumber() const { return state == TypedNumberState::Number; }
};
TypedNumber ReadTypedNumber(const QString& text);
// The message and title that refuse a text that is not a number.
QString TypedNumberRefusal(const QString& typed);
inline const QString kTypedNumberRefusalTitle = QStringLiteral("Illegal Entry");

// A number whose square is beyond the largest number there is: no
// root-sum-square can take it, so a worksheet refuses it where it is entered
// (title kTypedNumberRefusalTitle) rather than combine an infinity.
bool SquareOverflows(double x);
QString TooLargeNumberRefusal(const QString& typed);
// For a value whose square is a number but that, with the row's other
// entries, makes a term or a total whose square is not.
QString TooLargeTermRefusal(const QString& typed);

// The refusals of a term's degrees of freedom, sample size and standard
// uncertainty, alike in every worksheet that lists terms. A sample size of 1
// is none (infinite degrees of freedom); below it, none can be had.
inline const QString kNegativeDofTitle = QStringLiteral("Inappropriate Degrees of Freedom");
inline const QString kNegativeDofText =
    QStringLiteral("Degrees of freedom must be greater than zero.");
inline const QString kSmallSampleSizeTitle = QStringLiteral("Inappropriate Sample Size");
inline const QString kSmallSampleSizeText = QStringLiteral("The sample size must be 1 or more.");
inline const QString kNegativeSigmaTitle = QStringLiteral("Inappropriate Sigma");
inline const QString kNegativeSigmaText =
    QStringLiteral("Standard uncertainty must be greater than zero.");

// A shown number in other units: times factor with digits fewer decimals
// (toTolerance) or divided by it with digits more decimals, the decimals
// counted from the shown text. factor 0 counts as 1.
QString ConvertShownNumber(const QString& shown, bool toTolerance, double factor, int digits);

// The boxes that a switch of the tolerance display shows anew (nothing: the
// box is left as it is). The bias and sigma boxes are converted from what they
// show; the fixed parts and the offsets (as `ShownOffsetText` shows them)
// come from the record.
struct DisplaySwitchTexts {
    QString bias;
    std::optional<QString> sigma;
    std::optional<QString> upperFixed, lowerFixed;
    std::optional<QString> upperOffset, lowerOffset;
};
struct ShownTolerance {
    QString bias, sigma, upperFixed, lowerFixed;
};
// index 1 shows tolerance units, 0 nominal units; t.DisplayUnitOption is not read.
DisplaySwitchTexts DisplayUnitsSwitchTexts(const Session& session, const ParameterRecord& t,
                                           int index, const ShownTolerance& shown);

// The decimals to add to a bias value shown in nominal units when those
// units change: from the ratio of the new units' multiplier to the last
// nominal units' one (a power of ten), 0 for no area or "ppm" nominal units.
int NominalUnitsDecimalShift(const QString& area, const QString& newNominalUnits, double newRatio,
                             double lastRatio);

// After a new tolerance unit: the fixed parts (held in tolerance units) taken
// to the new units; their formats gain shift decimals.
void ConvertFixedParts(ParameterRecord& t, double oldFactor, double newFactor, int shift);
// The decimals of a value shown with decimals once it is converted by ratio:
// decimals + shift (not below 0), more where the ratio is no power of ten,
// until the converted value shown and converted back shows as the value did.
int ConvertedDecimals(double value, int decimals, double ratio, int shift);
// A fixed part box after a new tolerance unit: the value (converted by ratio)
// with the box's decimals as `ConvertedDecimals` gives them, "0" when it is not positive.
QString ShiftedFixedPartText(double value, const QString& shownText, int shift, double ratio = 1.0);
