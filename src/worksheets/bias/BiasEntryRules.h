#pragma once
// The bias worksheet's specification rules as plain functions: the tails from
// the % in-tolerance and back, the limit display formats from the entered
// parts, which entry panels each specification option enables, the
// conversions of bias data (u and L, p and k, sample size and degrees of
// freedom) and the Distribution menu's enabling. The window reads its boxes,
// calls these and shows what comes back.
#include <QString>
#include <array>
#include <optional>

#include "model/Records.h"

// ---- % in-tolerance and tails ----

// The tails that a % in-tolerance gives (two-sided: half each; single-sided:
// all on the one side), into t.PctInTail, and what the tail boxes show:
// box 0 is the lower tail of two-sided limits, box 1 the upper tail or the
// one tail of a single side. pctBoxText is what txt_PctInTol shows.
struct TailBoxTexts {
    std::optional<QString> box0;
    QString box1;
};
TailBoxTexts ShowTailPercentages(bool& errorFlag, ParameterRecord& t, const QString& pctBoxText);

// The % in-tolerance that the tails give, when they give one: its value,
// format and whether the fit of a biased distribution is needed first.
struct PctFromTypedTails {
    double value = 0.0;
    QString format;
    // Two-sided: unequal tails or asymmetric limits (not lognormal).
    bool fitBias = false;
    // Two-sided: a tail box is blank, so the fit and the commit wait.
    bool waitForTails = false;
};
// tailBoxes are the texts of txt_PctInTail(0) and (1), which tell only
// whether a tail is blank and the decimals of a typed two-sided tail: the
// tails themselves are those held. Writes the upper side's other tail (0)
// and PctInTailEntered for the lower side.
std::optional<PctFromTypedTails> PctInToleranceFromTailBoxes(
    ParameterRecord& t, const std::array<QString, 2>& tailBoxes);

// The tail that box i commits into: two-sided the box's own, a single side
// its own side.
int WorksheetTailSlot(const ParameterRecord& t, int box);

// ---- limit display formats ----

// What the limit format is built from: the texts the boxes show.
struct LimitFormatInputs {
    QString nominalText;    // txt_Data(3)
    QString rangeText;      // txt_Data(0), the upper range limit
    QString fullScaleText;  // txt_Data(2)
    bool nominalDisplay = true;
    int unitDigitOffset = 0;
    // The fixed box shows the part in nominal units already (with the unit
    // digits), not in tolerance units.
    bool fixedInNominalUnits = false;
    QString fixed, reading, scale, range;  // the row of the side
    bool readingPpm = false, scalePpm = false, rangePpm = false;
    double shownOffset = 0.0;  // factor times the side's offset
    // The lower side counts only positive numbers.
    bool lowerSide = false;
    // The lower side of a single-sided upper specification reads no part.
    bool noParts = false;
};
// The decimals of the limit format; nominalDecimals follows a nominal value
// that counts.
int LimitFormatDecimals(const LimitFormatInputs& in, int& nominalDecimals);

// ---- entry panels of the specification option ----

struct EntryPanelLayout {
    bool toleranceEnabled = false;        // pnl_ToleranceData, pnl_ToleranceOptions, ...
    bool standardEnabled = false;         // pnl_StandardData
    bool categoryEnabled = false;         // pnl_Category
    bool partsShown = true;               // the part boxes as the sidedness shows them
    bool onlyPhysicalLimitShown = false;  // "Other (Define)": txt_LowerFixed alone
    bool physicalLimitShown = false;
    bool tailsShown = false;
    bool standardShown = false;
    std::array<bool, 3> categoryEnabledEach{true, true, true};
    bool selectCategoryB = false;
    std::optional<bool> sampleSizeButtonEnabled;  // CmdSampleSize
    bool specComboButtonEnabled = true;           // cmd_SpecCombo
    std::array<bool, 19> frameWhite{};            // pnl(3) .. pnl(18)
    std::optional<bool> tolDisplay;
};
// mode -1 bias data, 0 toleranced parameter; any other mode only keeps the
// tolerance display option (tolDisplay nothing).
EntryPanelLayout ArrangeEntryPanels(int mode, bool biasDataOption, int specOption,
                                    const QString& distribution, bool showLimitsSelected);

// ---- bias data: reference standard and containment limits ----

// The degrees of freedom of a sample size: n - 1 for 1 < n < 5000, else 0
// (infinite).
double BiasDataDegreesOfFreedom(double sampleSize);
// The number of a bias data box: without a leading "±", the infinity sign
// as 0; nothing for a text that is not a number.
std::optional<double> BiasDataBoxNumber(const QString& text);

// k for the confidence level of t (its own distribution's bound at 100 %);
// the decimals of k from the confidence shown. ok false: no factor.
struct CoverageFromConfidenceResult {
    bool ok = false;
    double k = 0.0;
    QString format;
};
CoverageFromConfidenceResult CoverageFromConfidence(bool& errorFlag, const ParameterRecord& t,
                                                    double kShown, int confidenceDecimalsShown);

// p for the coverage factor of t. Without a standard uncertainty from the
// factor alone; with one from the limits L (lowered to the bound of a
// bounded distribution, lowered then true).
struct ConfidenceFromCoverageResult {
    bool failed = false;  // the computation refused (ErrorFlag)
    double confidence = 0.0;
    QString format;
    QString distribution;  // the distribution the computation named
    double limit = 0.0;
    bool lowered = false;
};
// pShown is the number in the confidence box (its decimals are matched when
// there is no standard uncertainty). At 100 % an empty chosenDistribution (the
// working copy's limit distribution) becomes "Uniform".
ConfidenceFromCoverageResult ConfidenceFromCoverage(bool& errorFlag, QString& chosenDistribution,
                                                    const ParameterRecord& t, double limit,
                                                    int coverageDecimalsShown, double pShown);

// The sample size that the sample-size box's number stands for.
double SampleSizeFromEntry(double v, bool degreesOfFreedomShown);
// The box shows the infinity sign for this number.
bool SampleSizeShowsInfinity(double v);

// ---- the Distribution menu ----

// Items 1 to 9 enabled, the checked item (0 none), and whether the limit
// distribution had to be dropped (it became unavailable).
struct WorksheetDistributionMenu {
    std::array<bool, 10> enabled{};
    int checked = 0;
    bool dropped = false;
};
// centre is the nominal value plus the included bias.
WorksheetDistributionMenu EnableDistributionMenu(ParameterRecord& t, double centre);
