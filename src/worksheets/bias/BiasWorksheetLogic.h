#pragma once
// The bias worksheet's rules as plain functions over the working copy
// (TemplateItem, TemplateParameter) and the two parameter stores: what the
// opening derives, the limits of each side, the distribution that the limits
// allow, the checks before OK, the write-back into the store with the
// report to the main table, and the state that Cancel puts back. The window
// (ToleranceOffsetWorksheet) passes its box texts and shows the results.
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "model/AnalysisTypes.h"
#include "model/ParameterSide.h"
#include "model/Records.h"
#include "model/TemplateLimits.h"
#include "model/WorksheetResults.h"
#include "worksheets/bias/BiasEntryRules.h"
#include "worksheets/bias/ToleranceOffsetWorksheetParts.h"

struct ParameterRecords;

// The stores whole as the opening found them: Cancel brings back every field,
// also those that the record backups do not carry (limits, bias reference,
// sidedness).
struct BiasKeptStores {
    ItemRecord suItem, mteItem;
    ParameterRecord suParameter, mteParameter;
    double mteTestPoint = 0;
    bool suOutdated = false, mteOutdated = false;
};

// The worksheet's own values that live as long as the window.
struct BiasWorksheetState {
    QString kind;  // "SU", "MTE" or another text (no store)
    int parameterIndex = 0;
    QString callerScreen;
    int specCombination = 0;
    bool biasOutdated = false;
    QString workReliabilityPoint;
    double mteTestPointAtOpening = 0.0;
    bool commitTailChanges = false;
    bool plotPending = true;
    bool symmetry = false;
    // Last accepted values of the percentage parts and the % in-tolerance.
    double lastUpperPctOfReading = 0, lastLowerPctOfReading = 0;
    double lastUpperPctOfRange = 0, lastLowerPctOfRange = 0;
    double lastUpperPctOfScale = 0, lastLowerPctOfScale = 0;
    double lastPctInTolerance = 0;
    QString lastPctInToleranceFormat;
    std::array<double, 2> lastPctInTail{};
    double lastErrorLimits = 0;
    // Set by a recompute whose computation found no distribution for the entries.
    bool computationRefused = false;
    // The worksheet's copy of its side's ToleranceFlag of the session,
    // written back by OK.
    bool toleranceFlag = false;
    // Each window keeps its own, so that two open analyses cannot cross.
    BiasKeptStores keptStores;
    bool isSubject() const { return kind == QLatin1String("SU"); }
    bool isMeasuring() const { return kind == QLatin1String("MTE"); }
    // The side whose store the worksheet edits.
    ParameterSide side() const {
        return isSubject() ? ParameterSide::Subject : ParameterSide::Measuring;
    }
};

// "Subject " or "Measuring " + "Parameter Bias Uncertainty Worksheet", with
// " for " and the name and the qualifiers that are not blank.
QString BiasWorksheetTitle(const QString& kind, const ParameterRecordFields& t);

// Loads the parameter of state.kind into the working copy as the opening
// does: the measuring parameter is worked on at the subject's nominal value
// and units. The stores are kept whole as they were, for Cancel, so the
// measuring parameter gets its own nominal value and units back. Sets the
// worksheet's working values from the store.
void LoadWorksheetParameter(const ToleranceOffsetWorksheetParts& parts, BiasWorksheetState& state);

// The record backups that changes are looked for against: the working copy
// as the opening leaves it, with the side's bias flags.
void SaveRecordBackups(const ToleranceOffsetWorksheetParts& parts, ParameterSide side);

// The % in-tolerance box and the tails at opening. A tail text of nothing
// leaves the box as it is.
struct OpeningTailTexts {
    QString pctInTolerance;
    std::optional<QString> lowerTail;  // txt_PctInTail(0)
    std::optional<QString> upperTail;  // txt_PctInTail(1), the single tail
};
OpeningTailTexts SettleOpeningTails(ParameterRecord& t);

// The decimals that the tolerance units add to the nominal units, into
// UnitDigitOffset and UnitsDigits of the working copy.
void ComputeToleranceDigits(ParameterRecord& t, const QString& measurementArea);

// The display format of the measuring parameter's physical limit in the
// units the worksheet shows it in (the subject's nominal units), and the
// decimals that this shifts by: from the stores, the test point and the
// format of its physical limit, and the working copy's physical limit.
void TestPointUnitsFormat(const ParameterRecords& records, const ParameterRecord& t,
                          double testPoint, const QString& testPointFormat, int& shift,
                          QString& format);

// One side's offset and limit from its parts by the combination, its limit
// format from what the boxes show (not for entered offsets, not for bias
// data), and the text of the side's limit box (empty when the offset does not
// lie on its side). nominalDecimals are those the nominal value is shown with.
QString ComputeToleranceLimit(qint16& nominalDecimals, ParameterRecord& t, LimitSide side,
                              int combination, bool toleranceDisplay,
                              const LimitFormatInputs& format);
// Which limit box the side writes: 0 txt_Offset(0), 1 txt_Offset(1), -1 none.
int LimitBoxOf(const ParameterRecord& t, LimitSide side);

// Equal within a relative 1e-12 (exactly for zeros).
bool NearlyEqual(double a, double b);

// The distribution on a physical limit: a single-sided parameter whose centre
// plus bias lies on its entered physical limit works with "Exponential"
// unless a bounded distribution was chosen. True when the rule applied, and
// boundedDistributionUsed is then set.
bool AdjustForPhysicalLimit(bool& boundedDistributionUsed, ParameterRecord& t, double centre,
                            double bias);
// A two-sided "LogNormal" whose bias lies midway between its limits with
// equal tails is "Normal".
void AdjustMidwayLogNormal(ParameterRecord& t, double bias);
// Bias data works with "Normal" instead of "LogNormal" or "Exponential".
void AdjustForBiasData(ParameterRecord& t);

// The first entry that OK refuses: a negative fixed or %-of-reading box of
// the current sidedness, then a negative part of the record (the range and
// scale parts included). box is the worksheet's box name.
struct EntryRefusal {
    QString title;
    QString box;
};
std::optional<EntryRefusal> ToleranceEntryRefusal(const ParameterRecord& t, double upperFixed,
                                                  double lowerFixed, double upperReading,
                                                  double lowerReading);

// "EOP", "AOP" or "User" for the % in-tolerance p (within tolerance).
QString ReferencePointFor(double p, double eop, double aop, double tolerance);

// The bias box after the computation moved the bias: format and text.
struct BiasBoxText {
    QString format;
    QString text;
};
BiasBoxText BiasOffsetBoxText(const ParameterRecord& t, bool toleranceDisplay, bool typed,
                              const QString& typedFormat);

// The bias-uncertainty caption: u in tolerance units with the upper limit's
// decimals (at least 4), empty while p is not positive.
QString BiasUncertaintyCaption(double u, const ParameterRecord& t, double p,
                               const QString& toleranceUnitsText);

// The values kept at opening that the record backups do not carry.
struct BiasOpeningSnapshot {
    bool analysisChanged = false;
    double templateBiasHalfWidth = 0, suHalfWidth = 0, mteHalfWidth = 0;
    bool biasOutdated = false;
    DofCalcSettings dofSettings;
    qint16 typeBFlag = 0;
    double mteTestPoint = 0;
    double suNominal = 0;
    QString suNominalFormat;
    qint16 biasSign = 1;
    bool includeBias = false;
    qint16 entryFlag = 0;
    QString offsetDisplayFormat;
    double suBiasU = 0, mteBiasU = 0;
};
BiasOpeningSnapshot SaveStateAtLoad(const ToleranceOffsetWorksheetParts& parts,
                                    const BiasWorksheetState& state);
void RestoreStateAtLoad(const ToleranceOffsetWorksheetParts& parts, const BiasWorksheetState& state,
                        const BiasOpeningSnapshot& s);

// The parts of the analysis that the worksheet edits (the parameter records,
// the bias data, the main table, the correction factors, the system chain),
// whole as the opening found them: Cancel puts back every value, also those
// that the recomputes of the worksheet write beside the stores.
struct BiasAnalysisAtOpening;
std::shared_ptr<const BiasAnalysisAtOpening> KeepAnalysisAtOpening(
    const ToleranceOffsetWorksheetParts& parts);
void RestoreAnalysisAtOpening(const ToleranceOffsetWorksheetParts& parts,
                              const BiasAnalysisAtOpening& kept);

// What an entry of the worksheet can change (the analysis parts above, the
// working copies, the notes, the worksheet's memory), taken when the opening
// has ended: the same at OK means nothing was entered.
struct BiasEntriesState;
std::shared_ptr<const BiasEntriesState> KeepEntriesState(
    const ToleranceOffsetWorksheetParts& parts);
bool SameEntriesState(const ToleranceOffsetWorksheetParts& parts, const BiasEntriesState& kept);

// Cancel's No: the records, the working copy and the store as they were.
void RestoreRecordsAtLoad(const ToleranceOffsetWorksheetParts& parts,
                          const BiasWorksheetState& state, const BiasOpeningSnapshot& s);

// Whether the working copy differs from the backups (sets AnalysisChanged
// then, else keeps it), and the main screen's step mark of the parameter.
bool DetectWorksheetChanges(const ToleranceOffsetWorksheetParts& parts,
                            const BiasWorksheetState& state);

// What OK takes from the window besides the working copy.
struct OkInputs {
    QString pctInTolShown;       // txt_PctInTol
    QString parameterBiasShown;  // ParameterBiasBox
    bool degFreedomShown = false;
};
// OK's write-back of the working copy into the store (the nominal questions
// already answered), the bias recompute by computeBias (true when it failed),
// and the parameter's bias for the opener's table.
BiasResult WriteBackParameter(const ToleranceOffsetWorksheetParts& parts, BiasWorksheetState& state,
                              const OkInputs& in, const BiasOpeningSnapshot& snapshot,
                              const std::function<bool()>& computeBias);

// The subject parameter as the input of the system model's module chain;
// returns the text of the caller's input box.
QString WriteSystemInput(ParameterRecords& records, SystemChain& system,
                         double subjectBiasStdUncertainty);

// The last accepted percentages of the state are those of the working copy.
void RememberAcceptedPercentages(BiasWorksheetState& s, const ParameterRecord& t);
