#pragma once
// What the parameter template shows of its record, as plain functions: the
// display rules of nominal-unit values, fixed parts and percentage parts, the
// out-of-tolerance tails, and the expanded uncertainty or the standard
// uncertainty derived from containment limits. The window passes the texts of
// its boxes (nothing for a box it does not have) and shows what comes back.
#include <QString>
#include <optional>

#include "model/Records.h"
#include "model/analysis/StateGroups.h"

// A value in nominal units with its stored format: in tolerance units the
// value times the factor with the unit digits fewer decimals (at least
// minDecimals), else the value in its own format.
QString NominalUnitValueText(const ParameterRecord& t, double value, const QString& format,
                             int minDecimals = 0);
// The bias offset as the bias box shows it: as NominalUnitValueText, with
// the decimals more that the bias held needs, so that the box never shows a
// rounded bias that is not the one used (a bias the program worked out keeps
// its own digits, whatever the format stored beside it).
QString BiasOffsetText(const ParameterRecord& t);
// The format of a shown bias: `decimals` decimals, or as many more as the
// bias needs to show its own digits.
QString BiasShownFormat(double shownBias, int decimals);
// A fixed part (tolerance units): "0" when not positive; in nominal units
// divided by the factor with the unit digits more decimals.
QString FixedPartText(const ParameterRecord& t, double value, const QString& format);
// A percentage part as its units show it ("ppm": times 10000).
QString PercentPartText(double value, const QString& format, const QString& units);

// The tails that the % in-tolerance implies for the record's category, and the
// texts of the two tail boxes and the % in-tolerance box (nothing: unchanged).
struct TailTexts {
    std::optional<QString> lowerTail;  // txt_PctInTail(0)
    std::optional<QString> upperTail;  // txt_PctInTail(1), the single tail of a one-sided limit
    std::optional<QString> pctInTolerance;
};
TailTexts SettleTemplateTails(ParameterRecord& t);
// The tail boxes for the held % in-tolerance, nothing while it is not
// positive: two-sided limits show the held tails with one decimal more than
// the % in-tolerance box shows; one-sided limits show 100 less the
// % in-tolerance in the upper tail box, the held tails unchanged.
TailTexts PctInTailTexts(const ParameterRecord& t, const QString& pctInToleranceShown);
// A held percentage in its format, with the decimals it needs beyond the
// format's: a tail of 2.5 held in a whole-number format reads 2.5, never 3.
QString HeldPercentText(double value, const QString& format);

// The coverage factor of bias data: the entered one, else from the confidence
// level (100 %: the uniform distribution's root 3) by Student's t for a sample
// size of 2 to 4999 and the normal distribution otherwise; nothing when
// neither a coverage factor nor a confidence level is given.
std::optional<double> TemplateCoverageFactor(const ParameterRecordFields& t);

// U = k u becomes the record's symmetric offsets, limits and error limits.
// On the main screen (`CurrentScreen` "Velmoran") U keeps its full precision,
// the formats become the uncertainty's and nothing is shown; otherwise U is
// rounded to the precision of the standard uncertainty box and the text for
// the expanded uncertainty box is returned.
std::optional<QString> ShowTemplateUncertainty(const Session& session, ParameterRecord& t,
                                               const std::optional<QString>& sigmaBox);
std::optional<QString> ShowTemplateUncertainty(const QString& currentScreen, ParameterRecord& t,
                                               const std::optional<QString>& sigmaBox);
// u = U / k from the containment limit (the upper offset), rounded to the
// precision of the expanded uncertainty box; returns the text for the
// standard uncertainty box.
std::optional<QString> ShowTemplateContainment(ParameterRecord& t,
                                               const std::optional<QString>& expandedBox);

// The computed offsets as the template shows them (sizes, in the display
// units, with `LimitDisplayDigits`), the sidedness flags set from the category
// text, and the limits of the sides there are. Nothing is shown and nothing
// changes for a category text that is none of the three.
struct ToleranceOffsetTexts {
    std::optional<QString> upperBox;        // UpperOffsetBox: the single row of a one-sided limit
    std::optional<QString> lowerBox;        // LowerOffsetBox
    std::optional<QString> units0, units1;  // pnl_OffsetUnits(0), (1)
};
ToleranceOffsetTexts ShowToleranceOffsets(const Session& session, ParameterRecord& t);

// The arrangement of the tolerance section that the record's mode asks for.
enum class TemplateMode {
    ExpandedUncertainty,  // bias data as a standard uncertainty with k, confidence or n
    Containment,          // bias data as containment limits ±U
    TwoSided,
    SingleSidedUpper,
    SingleSidedLower,
    None,  // a specification without sidedness: no components shown
};
TemplateMode TemplateModeOf(const ParameterRecord& t);

// The units the template's values are shown in: the tolerance units or the nominal units.
QString DisplayedUnits(const ParameterRecord& t);
// A value with its format, followed by a blank and the units when there are any.
QString ValueWithUnitsText(double value, const QString& format, const QString& units);
// The bias sign option: 0 " Add" for a sign of +1 or 0, 1 " Subtract" for -1.
int BiasSignOptionIndex(int sign);
// The sample-size box: the degrees of freedom (n - 1) or the sample size, empty
// for a sample size of 1 or less.
QString SampleSizeText(const ParameterRecord& t, bool degreesOfFreedom);
// The analysis type option for "A", "B" and "A,B"; -1 for any other text.
int AnalysisCategoryOptionIndex(const QString& category);
