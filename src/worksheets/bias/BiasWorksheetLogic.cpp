/*
 * Holds the calculations and record transfers behind a worksheet that edits one parameter, subject
 * or measuring, in a shared template copy. LoadWorksheetParameter fills the template from the
 * chosen side's store, the tail, limit and text functions work on a record such as that template,
 * and WriteBackParameter files it again, runs the caller's bias computation and hands back the
 * result. Per-side data is reached through side() or through an index that is 0 for the subject
 * and 1 for the measuring parameter. Undoing relies on snapshots taken at opening, so the load has
 * to come before SaveStateAtLoad, which reads the index and test point that the load sets.
 */
#include "worksheets/bias/BiasWorksheetLogic.h"

#include <algorithm>
#include <cmath>

#include "core/CalibrationInterval.h"
#include "core/MainTableCommand.h"
#include "core/ParameterBias.h"
#include "core/TemplateEntries.h"
#include "document/MainTableComputations.h"
#include "model/RecordProcedures.h"
#include "model/TemplateChanges.h"
#include "model/analysis/BiasGrowth.h"
#include "model/analysis/MainTable.h"
#include "model/analysis/ParameterRecords.h"
#include "model/analysis/RandomSamples.h"
#include "model/analysis/SystemChain.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace {

const QString kTwoSided = QStringLiteral("Two-Sided");
const QString kLower = QStringLiteral("SingleSidedLower");
const QString kUpper = QStringLiteral("SingleSidedUpper");

// Gives the live record of the side, not the template copy, so a write through the reference
// changes the analysis at once.
ParameterRecord& storeOf(ParameterRecords& records, const BiasWorksheetState& s) {
    return records.parameter(s.side());
}

// A factor of 0 counts as not set and is taken as 1; multiplying by it would turn every offset
// shown in tolerance units into 0.
double usableFactor(double f) {
    return f == 0.0 ? 1.0 : f;
}

int clampDecimals(int d, int lo, int hi) {
    return std::clamp(d, lo, hi);
}

}  // namespace

// Any kind other than "SU" is titled as measuring. A blank name drops the qualifiers too, and a
// blank first qualifier does not hide the second: SU, "Voltage", "", "DC" ends in "for Voltage -
// DC". Trimming serves only the blank test; the text itself is added as entered.
QString BiasWorksheetTitle(const QString& kind, const ParameterRecordFields& t) {
    QString title =
        kind == QLatin1String("SU") ? QStringLiteral("Subject ") : QStringLiteral("Measuring ");
    if (t.ParameterName.trimmed().isEmpty())
        return title + QStringLiteral("Parameter Bias Uncertainty Worksheet");
    title += QStringLiteral("Parameter Bias Uncertainty Worksheet for ") + t.ParameterName;
    if (!t.Qualifier1.trimmed().isEmpty())
        title += QStringLiteral(" - ") + t.Qualifier1;
    if (!t.Qualifier2.trimmed().isEmpty())
        title += QStringLiteral(" - ") + t.Qualifier2;
    return title;
}

// RestoreRecordsAtLoad reads these backups and DetectWorksheetChanges compares the template with
// them, so they have to be taken before either runs.
void SaveRecordBackups(const ToleranceOffsetWorksheetParts& w, ParameterSide side) {
    GetTemplateUnitID(w.copies);
    GetTemplateParameter(w.records, w.copies);
    SaveItemRecord(w.copies);
    CopyParameterBackup(w.records, w.copies, side);
}

void LoadWorksheetParameter(const ToleranceOffsetWorksheetParts& w, BiasWorksheetState& s) {
    // Taken before anything below touches the live data. Both sides are kept, whichever is open,
    // because writing back one side can also fill fields of the other. The values are positional
    // and must follow the member order.
    s.keptStores = {w.copies.subjectItem,
                    w.copies.measuringItem,
                    w.records.SUParameter,
                    w.records.MTEParameter,
                    w.copies.measuringTestPoint,
                    w.biasOutdated[ParameterSide::Subject],
                    w.biasOutdated[ParameterSide::Measuring]};
    // With neither side chosen only the kept stores are set; the template and the working flags
    // stay as they were.
    if (!s.isSubject() && !s.isMeasuring())
        return;
    const bool su = s.isSubject();
    w.copies.activeParameterIndex = su ? 0 : 1;
    ParameterRecord& p = storeOf(w.records, s);
    w.copies.templateParameter.DisplayUnitOption = p.DisplayUnitOption;
    LoadParameterOf(w.records, w.copies, su);
    if (!su) {
        // SaveStateAtLoad takes the measuring side's test point from this copy instead of the live
        // value.
        s.mteTestPointAtOpening = w.copies.measuringTestPoint;
        // The subject's nominal value, format and units replace those of the transfer record each
        // time, but its offset units only fill an empty entry, so units already there survive.
        w.copies.transferParameter.NominalValue = w.records.SUParameter.NominalValue;
        w.copies.transferParameter.NominalValueFormat = w.records.SUParameter.NominalValueFormat;
        w.copies.transferParameter.NominalUnits = w.records.SUParameter.NominalUnits;
        if (w.copies.transferParameter.OffsetUnits.isEmpty())
            w.copies.transferParameter.OffsetUnits = w.records.SUParameter.OffsetUnits;
    }
    w.biasCalcTime = p.BiasCalcTime;
    w.biasCalcTimeUnits = p.BiasCalcTimeUnits;
    w.biasCalcTimeFormat = p.BiasCalcTimeFormat;
    s.workReliabilityPoint = p.ReliabilityPoint;
    s.toleranceFlag = w.toleranceFlag[s.side()];
    s.biasOutdated = w.biasOutdated[s.side()];
    // Starting from the side's plot mark carries an earlier "outdated" through the session:
    // WriteBackParameter stores this flag back as part of the plot mark.
    w.toleranceDataChanged = w.plotOutdated[s.side()];
    w.degreesOfFreedomShown = w.sideDegreesOfFreedomShown[s.side()];
    s.specCombination = p.SpecOption;
    s.parameterIndex = w.copies.activeParameterIndex;
    PutTemplateUnitID(w.copies);
    PutTemplateParameter(w.records, w.copies);
    // Copied from the store after the load and put calls, so the template ends with the store's
    // values whatever those calls left in these fields.
    w.copies.templateParameter.BiasDataOption = p.BiasDataOption;
    w.copies.templateParameter.LimitDistribution = p.LimitDistribution;
    w.copies.templateParameter.PctOfReadingUnits = p.PctOfReadingUnits;
    w.copies.templateParameter.PctOfScaleUnits = p.PctOfScaleUnits;
    w.copies.templateParameter.PctOfRangeUnits = p.PctOfRangeUnits;
    w.copies.templateParameter.TolDisplay = p.TolDisplay;
    w.copies.templateParameter.BiasDataMode = p.BiasDataMode;
    w.copies.templateParameter.DisplayUnitOption = p.DisplayUnitOption;
    s.lastErrorLimits = w.copies.templateParameter.ErrorLimits;
}

// Fills missing tails from the in-tolerance percentage and returns the texts to show. It changes
// the record as well as reading it, so the derived tails are then stored values marked as entered.
OpeningTailTexts SettleOpeningTails(ParameterRecord& t) {
    OpeningTailTexts out;
    // Only the shown text is held to 2 to 4 decimals: a format with none shows 95 as 95.00 and one
    // with six is cut to four. The record keeps its own format.
    const int d = clampDecimals(DecimalPlacesOf(t.PctInToleranceFormat), 2, 4);
    out.pctInTolerance = formatNumber(t.PctInTolerance, DecimalFormat(d));
    const double p = t.PctInTolerance;
    const QString& f = t.PctInToleranceFormat;
    auto shown = [&](int i) -> QString {
        return t.PctInTail[i] > 0 ? formatNumber(t.PctInTail[i], t.PctInTailFormat[i]) : QString();
    };
    const QString& cat = t.ToleranceCategory;
    if (p > 0) {
        if (cat == kTwoSided) {
            // A single zero tail is enough to replace both. With 95 in tolerance, tails of 0 and 3
            // both become (100 - 95) / 2 = 2.5 and take the in-tolerance format. Two nonzero tails
            // stay as they are, even if they do not add up to 5.
            if (!(t.PctInTail[0] != 0 && t.PctInTail[1] != 0)) {
                t.PctInTailEntered = true;
                t.PctInTail = {(100 - p) / 2, (100 - p) / 2};
                t.PctInTailFormat = {f, f};
            }
            out.lowerTail = shown(0);
            out.upperTail = shown(1);
        } else if (cat == kLower || cat == kUpper) {
            // Index 0 is the lower tail and 1 the upper. A single side carries the whole
            // remainder, so 95 in tolerance gives a tail of 5, not 2.5; the other side's tail is
            // not touched.
            const int i = cat == kLower ? 0 : 1;
            if (t.PctInTail[i] == 0) {
                t.PctInTailEntered = true;
                t.PctInTail[i] = 100 - p;
                t.PctInTailFormat[i] = f;
                out.upperTail = shown(i);
            }
        }
        return out;
    }
    // Without a % in-tolerance there are no tails; their formats stay those
    // entered, as nothing shows them.
    if (cat == kLower || cat == kUpper) {
        const int i = cat == kLower ? 0 : 1;
        t.PctInTail[i] = 0;
        out.upperTail = QString();
    } else if (cat == kTwoSided) {
        t.PctInTail = {0, 0};
        out.lowerTail = QString();
        out.upperTail = QString();
    }
    // A negative percentage also arrives here and is stored as 0, so later tests for "above 0" and
    // "not 0" agree.
    t.PctInTolerance = 0;
    out.pctInTolerance = formatNumber(0.0, QStringLiteral("0.0000"));
    return out;
}

// Both fields get the same number. UnitDigitOffset is the one the formatting below uses to move
// between decimals in nominal units and decimals in tolerance units.
void ComputeToleranceDigits(ParameterRecord& t, const QString& measurementArea) {
    t.UnitDigitOffset = ComputeUnitsDigits(t, measurementArea);
    t.UnitsDigits = t.UnitDigitOffset;
}

// Finds by how many decimals a test point's format must move between the subject's and the
// measuring units. The cases are tried in order and the unit names compared exactly, so "PPM" is
// not taken for "ppm" and falls through to the ratio of the values.
void TestPointUnitsFormat(const ParameterRecords& records, const ParameterRecord& t,
                          double testPoint, const QString& testPointFormat, int& shift,
                          QString& format) {
    const QString& su = records.SUParameter.NominalUnits;
    const QString& mte = records.MTEParameter.NominalUnits;
    const QString ppm = QStringLiteral("ppm");
    const int m = DecimalPlacesOf(testPointFormat);
    if (su == mte) {
        shift = 0;
        format = testPointFormat;
    } else if (su == ppm) {
        shift = 6;
        format = DecimalFormat(m + 6);
    } else if (mte == ppm) {
        shift = -6;
        format = DecimalFormat(m - 6);
    } else if (records.SUParameter.NominalValue != 0 && testPoint != 0) {
        // The shift is the order of magnitude of the ratio, rounded down: 500 against 2 is 250,
        // log10 is about 2.4, so two decimals are added; 2 against 500 is 0.004, about -2.4, so
        // the shift is -3. Both values must be nonzero, as neither a division by zero nor the
        // logarithm of zero gives a usable integer; the signs do not matter.
        shift = static_cast<int>(
            std::floor(std::log10(std::fabs(testPoint / records.SUParameter.NominalValue))));
        format = DecimalFormat(m + shift);
    } else {
        // With no usable ratio the format comes from the physical limit, and the shift is its
        // decimals less those of the measuring parameter's physical limit. A limit of 0 gives an
        // empty format.
        QString out;
        FormatSignificant(t.PhysicalLimit, t.PhysicalLimitFormat, out);
        format = t.PhysicalLimit == 0 ? QString() : out;
        shift = DecimalPlacesOf(format) - DecimalPlacesOf(records.MTEParameter.PhysicalLimitFormat);
    }
}

// Index of the text box that shows a limit. A lone lower limit uses the first box, so its index is
// 0 and not 1. -1 means that there is no box, which a caller has to test before indexing. The
// upper side gives 0 without a look at the sidedness.
int LimitBoxOf(const ParameterRecord& t, LimitSide side) {
    if (side == LimitSide::Upper)
        return 0;
    if (t.TwoSided)
        return 1;
    return t.SingleSidedLower ? 0 : -1;
}

// Computes the limit into the record first, because the format and text below read the offsets
// found there. nominalDecimals goes in and out: if the same variable is passed for both sides, the
// second call starts from what the first left. An empty result means that this side has no limit
// to show.
QString ComputeToleranceLimit(qint16& nominalDecimals, ParameterRecord& t, LimitSide side,
                              int combination, bool toleranceDisplay,
                              const LimitFormatInputs& formatInputs) {
    ComputeTemplateLimitFromSpec(t, side, combination);
    const bool upper = side == LimitSide::Upper;
    // Only the linear and RSS combinations outside bias data mode get a new limit format;
    // otherwise the one already in the record stands.
    if ((combination == kLinearCombination || combination == kRssCombination) && !t.BiasDataMode) {
        // Worked on as a copy, so the caller can pass the same inputs for the other side. The
        // offset is given in tolerance units.
        LimitFormatInputs in = formatInputs;
        in.shownOffset = usableFactor(t.ToleranceUnitFactor) *
                         (upper ? t.UpperToleranceOffset : t.LowerToleranceOffset);
        int decimals = nominalDecimals;
        const int n = LimitFormatDecimals(in, decimals);
        nominalDecimals = static_cast<qint16>(decimals);
        (upper ? t.UpperLimitFormat : t.LowerLimitFormat) = DecimalFormat(n);
    }
    const double offset = upper ? t.UpperToleranceOffset : t.LowerToleranceOffset;
    // An upper offset has to lie above 0 and a lower one below 0. The negated tests also turn away
    // 0 and a value that is not a number, so a lower offset of 0.5 gives no text.
    if (upper ? !(offset > 0) : !(offset < 0))
        return {};
    const QString& limitFormat = upper ? t.UpperLimitFormat : t.LowerLimitFormat;
    QString format = limitFormat;
    QString units = t.NominalUnits;
    // For a nominal of 10, an upper offset of 0.02 and a factor of 1000, this gives the limit
    // 10.02, or 0.02 when TolDisplay is set, both in nominal units. With toleranceDisplay the
    // block below overrides either one and gives 20 in offset units.
    double value = t.TolDisplay ? std::fabs(offset) : (upper ? t.UpperLimit : t.LowerLimit);
    if (toleranceDisplay) {
        // Scaling up uses up decimals: a limit format with 4 decimals and a digit offset of 3
        // leaves 1, so 0.0200 becomes 20.0.
        format = DecimalFormat(DecimalPlacesOf(limitFormat) - t.UnitDigitOffset);
        units = t.OffsetUnits;
        value = std::fabs(offset) * usableFactor(t.ToleranceUnitFactor);
    }
    return formatNumber(value, format) + QLatin1Char(' ') + units;
}

// The tolerance is relative to the larger value: around 1000 a difference of 1e-10 passes, as the
// bound is 1e-9. Against 0 only an exact 0 passes, because the bound is then smaller than the
// other value itself. The first test also lets equal infinities match, whose difference is not a
// number.
bool NearlyEqual(double a, double b) {
    if (a == b)
        return true;
    return std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b));
}

// Acts only on single-sided limits with an entered physical limit, and only when the centre plus
// the bias falls on that limit. On false nothing is changed: the flag is set here but never
// cleared, so the caller's starting value stands.
bool AdjustForPhysicalLimit(bool& boundedDistributionUsed, ParameterRecord& t, double centre,
                            double bias) {
    if (t.TwoSided || !t.PhysicalLimitEntered || !NearlyEqual(centre + bias, t.PhysicalLimit))
        return false;
    boundedDistributionUsed = true;
    static const QStringList bounded{QStringLiteral("Cosine"), QStringLiteral("Quadratic"),
                                     QStringLiteral("Uniform"), QStringLiteral("Triangular")};
    // One of the four listed distributions is kept as chosen; any other becomes exponential.
    if (!bounded.contains(t.LimitDistribution))
        t.LimitDistribution = QStringLiteral("Exponential");
    t.Distribution = t.LimitDistribution;
    return true;
}

// Replaces a two-sided log-normal by the normal when the bias lies midway between the offsets and
// the tails are equal, where nothing is left to skew it. Offsets of 3 and -1 have their middle at
// 1, so a bias of 1 passes as 2 * 1 = 3 - 1.
void AdjustMidwayLogNormal(ParameterRecord& t, double bias) {
    if (!t.TwoSided || t.LimitDistribution != QLatin1String("LogNormal"))
        return;
    if (NearlyEqual(2 * bias, t.UpperToleranceOffset + t.LowerToleranceOffset) &&
        NearlyEqual(t.PctInTail[0], t.PctInTail[1]))
        t.LimitDistribution = QStringLiteral("Normal");
}

// Changes only the limit distribution; unlike AdjustForPhysicalLimit it leaves Distribution alone.
// Any other choice is kept.
void AdjustForBiasData(ParameterRecord& t) {
    if (t.LimitDistribution == QLatin1String("LogNormal") ||
        t.LimitDistribution == QLatin1String("Exponential"))
        t.LimitDistribution = QStringLiteral("Normal");
}

// Returns the first entry refused, so the order of the checks decides which box is named when
// several are negative; an empty optional accepts them. A negative upper fixed part is allowed for
// a single lower limit, and a negative lower one is refused only for two-sided limits, while the
// reading percentages are checked for every sidedness.
std::optional<EntryRefusal> ToleranceEntryRefusal(const ParameterRecord& t, double upperFixed,
                                                  double lowerFixed, double upperReading,
                                                  double lowerReading) {
    if (upperFixed < 0 && !t.SingleSidedLower)
        return EntryRefusal{QStringLiteral("Parameter Upper Fixed Limit"),
                            QStringLiteral("txt_UpperFixed")};
    if (lowerFixed < 0 && t.TwoSided)
        return EntryRefusal{QStringLiteral("Parameter Lower Fixed Limit"),
                            QStringLiteral("txt_LowerFixed")};
    if (upperReading < 0)
        return EntryRefusal{QStringLiteral("Parameter Upper Percent of Reading Spec"),
                            QStringLiteral("txt_UpperPctReading")};
    if (lowerReading < 0)
        return EntryRefusal{QStringLiteral("Parameter Lower Percent of Reading Spec"),
                            QStringLiteral("txt_LowerPctReading")};
    // In bias data mode or with an entered combination only the four values passed in are checked,
    // not the stored parts.
    if (t.BiasDataMode || t.SpecOption == kEnteredCombination)
        return std::nullopt;
    // The stored parts too, as the template's commit checks them.
    if (auto f = FindNegativeSpecPart(t, t.TwoSided, t.SingleSidedUpper, t.SingleSidedLower)) {
        QString box = f->focusBox;
        // Cuts three letters without looking at them, so "UpperFixedBox" becomes "txt_UpperFixed".
        // A focus name without that ending would lose part of its own name.
        box.chop(3);  // "...Box"
        return EntryRefusal{f->title, QStringLiteral("txt_") + box};
    }
    return std::nullopt;
}

// Takes p as a percentage and eop and aop as fractions: 95 against 0.95 differs by no more than
// rounding and gives "EOP". If both match, EOP wins. The comparison is strict, so a tolerance of 0
// would match nothing.
QString ReferencePointFor(double p, double eop, double aop, double tolerance) {
    if (std::fabs(p - 100 * eop) < tolerance)
        return QStringLiteral("EOP");
    if (std::fabs(p - 100 * aop) < tolerance)
        return QStringLiteral("AOP");
    return QStringLiteral("User");
}

// Gives the text together with the format used for it. In nominal units a zero bias has a fixed
// format, a typed one keeps the format it was typed in, and a computed one gets four decimals
// beyond the digit offset.
BiasBoxText BiasOffsetBoxText(const ParameterRecord& t, bool toleranceDisplay, bool typed,
                              const QString& typedFormat) {
    BiasBoxText r;
    const double b = t.BiasOffset;
    if (!toleranceDisplay) {
        if (b == 0)
            r.format = QStringLiteral("#,##0.0");
        else
            r.format = typed ? typedFormat : DecimalFormat(t.UnitDigitOffset + 4);
        r.text = formatNumber(b, r.format) + QLatin1Char(' ') + t.NominalUnits;
        return r;
    }
    // Typed decimals are moved to tolerance units and then raised to at least 6: ten typed
    // decimals with a digit offset of 3 give 7, while four would give 1 and so become 6.
    const int d = b != 0 && typed ? DecimalPlacesOf(typedFormat) - t.UnitDigitOffset : 0;
    r.format = DecimalFormat(std::max(d, 6));
    r.text = formatNumber(b * usableFactor(t.ToleranceUnitFactor), r.format) + QLatin1Char(' ') +
             t.OffsetUnits;
    return r;
}

// Empty unless p is above 0, since the uncertainty then has no confidence level to go with. Takes
// u in nominal units and scales it by the tolerance factor; the result starts with a space.
QString BiasUncertaintyCaption(double u, const ParameterRecord& t, double p,
                               const QString& toleranceUnitsText) {
    if (!(p > 0))
        return {};
    const int d = std::max(DecimalPlacesOf(t.UpperLimitFormat) - t.UnitDigitOffset, 4);
    // At least two significant digits: a small uncertainty is no rounded "0.0003".
    const double shown = u * usableFactor(t.ToleranceUnitFactor);
    return QLatin1Char(' ') + formatNumber(shown, UncertaintyFormat(shown, DecimalFormat(d))) +
           QLatin1Char(' ') + toleranceUnitsText;
}

// Keeps the values outside the record backups that the worksheet can change. RestoreStateAtLoad
// writes back the same list, so a field added here needs its line there too.
BiasOpeningSnapshot SaveStateAtLoad(const ToleranceOffsetWorksheetParts& w,
                                    const BiasWorksheetState& state) {
    BiasOpeningSnapshot s;
    const int i = state.parameterIndex != 0 ? 1 : 0;
    const ParameterSide side = i == 0 ? ParameterSide::Subject : ParameterSide::Measuring;
    s.analysisChanged = w.analysisChanged;
    s.templateBiasHalfWidth = w.distributionHalfWidth;
    s.suHalfWidth = w.bias.SUDistributionHalfWidth;
    s.mteHalfWidth = w.bias.MTEDistributionHalfWidth;
    s.biasOutdated = w.biasOutdated[side];
    s.dofSettings = w.bias.BiasDofCalcSettings[i];
    // The bias rows' own Type B marks (rows 1 and 2), not the environment
    // and stress rows.
    s.typeBFlag = w.mainTable.rows[i].ErrorSourceTypeBFlag;
    // For the measuring side the value seen by LoadWorksheetParameter is used, so a test point
    // changed between loading and this call is not taken for the opening one.
    s.mteTestPoint =
        state.isMeasuring() ? state.mteTestPointAtOpening : w.copies.measuringTestPoint;
    s.suNominal = w.records.SUParameter.NominalValue;
    s.suNominalFormat = w.records.SUParameter.NominalValueFormat;
    s.biasSign = w.records.ParameterBiasSign[i];
    s.includeBias = w.copies.includeBias[i];
    s.entryFlag = w.entryFlags[i];
    s.offsetDisplayFormat = w.memory.offsetDisplayFormat[i];
    s.suBiasU = w.biasStdUncertainty[ParameterSide::Subject];
    s.mteBiasU = w.biasStdUncertainty[ParameterSide::Measuring];
    return s;
}

// The parts object is const, but its members refer to the live data, so these assignments change
// the analysis itself. The index must be the one in force when the snapshot was taken, or one
// side's values would land in the other's slots. The subject's nominal value and both bias
// uncertainties return whichever side was open.
void RestoreStateAtLoad(const ToleranceOffsetWorksheetParts& w, const BiasWorksheetState& state,
                        const BiasOpeningSnapshot& s) {
    const int i = state.parameterIndex != 0 ? 1 : 0;
    const ParameterSide side = i == 0 ? ParameterSide::Subject : ParameterSide::Measuring;
    w.analysisChanged = s.analysisChanged;
    w.distributionHalfWidth = s.templateBiasHalfWidth;
    w.bias.SUDistributionHalfWidth = s.suHalfWidth;
    w.bias.MTEDistributionHalfWidth = s.mteHalfWidth;
    w.biasOutdated[side] = s.biasOutdated;
    w.bias.BiasDofCalcSettings[i] = s.dofSettings;
    w.mainTable.rows[i].ErrorSourceTypeBFlag = s.typeBFlag;
    w.copies.measuringTestPoint = s.mteTestPoint;
    w.records.SUParameter.NominalValue = s.suNominal;
    w.records.SUParameter.NominalValueFormat = s.suNominalFormat;
    w.records.ParameterBiasSign[i] = s.biasSign;
    w.copies.includeBias[i] = s.includeBias;
    w.entryFlags[i] = s.entryFlag;
    w.memory.offsetDisplayFormat[i] = s.offsetDisplayFormat;
    w.biasStdUncertainty[ParameterSide::Subject] = s.suBiasU;
    w.biasStdUncertainty[ParameterSide::Measuring] = s.mteBiasU;
}

// Copies of the five analysis parts. The struct is filled by position in two places, so a change
// of member order has to be made in both.
struct BiasAnalysisAtOpening {
    ParameterRecords records;
    BiasGrowth bias;
    MainTable mainTable;
    RandomSamples samples;
    SystemChain system;
};

// The result is a constant copy that later edits do not reach, so it can be restored more than
// once.
std::shared_ptr<const BiasAnalysisAtOpening> KeepAnalysisAtOpening(
    const ToleranceOffsetWorksheetParts& w) {
    return std::make_shared<const BiasAnalysisAtOpening>(
        BiasAnalysisAtOpening{w.records, w.bias, w.mainTable, w.samples, w.system});
}

// Puts back just these five parts; the template copies, notes and worksheet memory are left as
// they are.
void RestoreAnalysisAtOpening(const ToleranceOffsetWorksheetParts& w,
                              const BiasAnalysisAtOpening& kept) {
    w.records = kept.records;
    w.bias = kept.bias;
    w.mainTable = kept.mainTable;
    w.samples = kept.samples;
    w.system = kept.system;
}

struct BiasEntriesState {
    BiasAnalysisAtOpening analysis;
    ItemRecord templateItem;
    ParameterRecord templateParameter;
    QString subjectNotes, measuringNotes;
    BiasWorksheetMemory memory;
    bool degreesOfFreedomShown = false;
};

namespace {

// Both KeepEntriesState and SameEntriesState gather the live values here, so the two sides of the
// comparison hold the same fields. A new field also needs its own term in SameEntriesState, which
// compares them one by one.
BiasEntriesState entriesStateOf(const ToleranceOffsetWorksheetParts& w) {
    return {{w.records, w.bias, w.mainTable, w.samples, w.system},
            w.copies.templateItem,
            w.copies.templateParameter,
            w.subjectNotes,
            w.measuringNotes,
            w.memory,
            w.degreesOfFreedomShown};
}

}  // namespace

std::shared_ptr<const BiasEntriesState> KeepEntriesState(const ToleranceOffsetWorksheetParts& w) {
    return std::make_shared<const BiasEntriesState>(entriesStateOf(w));
}

// Compares values, not edits, so an entry changed and then changed back counts as the same. Each
// call copies the whole state first, which costs time with large analyses.
bool SameEntriesState(const ToleranceOffsetWorksheetParts& w, const BiasEntriesState& kept) {
    const BiasEntriesState now = entriesStateOf(w);
    const BiasAnalysisAtOpening &a = now.analysis, &b = kept.analysis;
    return a.records == b.records && a.bias == b.bias && a.mainTable == b.mainTable &&
           a.samples == b.samples && a.system == b.system &&
           now.templateItem == kept.templateItem &&
           now.templateParameter == kept.templateParameter &&
           now.subjectNotes == kept.subjectNotes && now.measuringNotes == kept.measuringNotes &&
           now.memory == kept.memory && now.degreesOfFreedomShown == kept.degreesOfFreedomShown;
}

// The order matters: the backups are restored, put into the template and stored, and only then do
// the kept stores overwrite both sides' records. For a known side the subject's nominal value
// therefore ends as the kept store has it; the snapshot's value is the last word only when neither
// side is open.
void RestoreRecordsAtLoad(const ToleranceOffsetWorksheetParts& w, const BiasWorksheetState& state,
                          const BiasOpeningSnapshot& s) {
    RestoreItemRecord(w.copies);
    RestoreParameterRecord(w.records, w.copies, state.side());
    PutTemplateUnitID(w.copies);
    PutTemplateParameter(w.records, w.copies);
    w.records.SUParameter.NominalValue = s.suNominal;
    w.records.SUParameter.NominalValueFormat = s.suNominalFormat;
    if (state.isSubject() || state.isMeasuring())
        StoreParameterOf(w.records, w.copies, state.isSubject());
    if (state.isSubject() || state.isMeasuring()) {
        // The fields outside the records (limits, sidedness, bias reference)
        // come back as well: the stores are as they were at opening.
        const BiasKeptStores& k = state.keptStores;
        w.copies.subjectItem = k.suItem;
        w.copies.measuringItem = k.mteItem;
        w.records.SUParameter = k.suParameter;
        w.records.MTEParameter = k.mteParameter;
        w.copies.measuringTestPoint = k.mteTestPoint;
        w.biasOutdated[ParameterSide::Subject] = k.suOutdated;
        w.biasOutdated[ParameterSide::Measuring] = k.mteOutdated;
    }
}

// Tells whether the template differs from its backup, without losing an earlier change. The shared
// flag is cleared so that the comparison speaks for itself, and its old value returns if nothing
// is found: an earlier true with no new change returns false and leaves the flag true.
bool DetectWorksheetChanges(const ToleranceOffsetWorksheetParts& w,
                            const BiasWorksheetState& state) {
    const bool kept = w.analysisChanged;
    w.analysisChanged = false;
    CompareTemplateWithBackup(w.records, w.copies, w.analysisChanged);
    const bool changed = w.analysisChanged;
    if (!changed)
        w.analysisChanged = kept;
    const ParameterRecord& p = w.records.parameter(state.side());
    // The subject's mark is at 1 and the measuring one at 2. A shorter list is filled up with
    // zeros first, so an empty list grows to three entries before entry 2 is written.
    const int mark = state.isMeasuring() ? 2 : 1;
    while (w.mainStepDone.size() <= mark)
        w.mainStepDone.append(0);
    // One nonzero value among the nominal value, offsets and percentage is enough for the mark of
    // -1. They are read from the store, not the template, so entries not yet written back do not
    // count.
    w.mainStepDone[mark] = p.NominalValue != 0 || p.UpperToleranceOffset != 0 ||
                                   p.LowerToleranceOffset != 0 || p.PctInTolerance != 0
                               ? -1
                               : 0;
    return changed;
}

namespace {

// Names the reference point from the template's percentage and, for a "User" point, derives the
// time that belongs to it. That needs all three reliability coefficients to be nonzero and a model
// percentage below 100; otherwise the stored time stays.
void setReferencePoint(const ToleranceOffsetWorksheetParts& w, ParameterRecord& p,
                       double tolerance) {
    const double pct = w.copies.templateParameter.PctInTolerance;
    p.ReliabilityPoint = ReferencePointFor(pct, p.EOP, p.AOP, tolerance);
    if (p.ReliabilityPoint == QLatin1String("User") && p.ReliabilityA != 0 && p.ReliabilityB != 0 &&
        p.ReliabilityC != 0 && w.reliabilityModelPercent < 100) {
        // Lets pending events run before and after the calculation, so other handlers may be
        // called in the middle of a write-back.
        ui().processEvents();
        const CalibrationIntervalResult interval =
            CalibrationInterval(w.copies.templateParameter, p.BiasCalcTime, p.ReliabilityA,
                                p.ReliabilityB, p.ReliabilityC, pct / 100);
        ShowRefusals(interval.refusals);
        // On failure the refusals have been shown and the earlier time is kept.
        if (interval.failure == IntervalFailure::None)
            p.BiasCalcTime = interval.T;
        ui().processEvents();
    }
}

void writeCommon(const ToleranceOffsetWorksheetParts& w, const BiasWorksheetState& s,
                 ParameterRecord& p, const OkInputs& in) {
    p.LimitDistribution = w.copies.templateParameter.LimitDistribution;
    p.SpecOption = static_cast<qint16>(s.specCombination);
    p.PctOfReadingUnits = w.copies.templateParameter.PctOfReadingUnits;
    p.PctOfScaleUnits = w.copies.templateParameter.PctOfScaleUnits;
    p.PctOfRangeUnits = w.copies.templateParameter.PctOfRangeUnits;
    w.memory.offsetDisplayFormat[s.isSubject() ? 0 : 1] = FormatLike(in.parameterBiasShown);
}

// Has to run before setReferencePoint, which may replace the time by a calculated interval;
// afterwards it would overwrite that interval with the worksheet's time.
void writeBiasTime(const ToleranceOffsetWorksheetParts& w, ParameterRecord& p) {
    p.BiasCalcTime = w.biasCalcTime;
    p.BiasCalcTimeUnits = w.biasCalcTimeUnits;
    p.BiasCalcTimeFormat = w.biasCalcTimeFormat;
}

}  // namespace

// Stores the template on its side first, then computes the bias, and only then reads the
// uncertainty for the result, because the computation works on the stored records. With neither
// side chosen it returns an empty result and writes nothing.
BiasResult WriteBackParameter(const ToleranceOffsetWorksheetParts& w, BiasWorksheetState& s,
                              const OkInputs& in, const BiasOpeningSnapshot& snapshot,
                              const std::function<bool()>& computeBias) {
    const ParameterRecord& t = w.copies.templateParameter;
    if (s.isSubject()) {
        StoreParameterOf(w.records, w.copies, true);
        w.records.SUParameter.BiasDataMode = t.BiasDataMode;
        w.records.SUParameter.DisplayUnitOption = t.DisplayUnitOption;
        w.records.SUParameter.UpperToleranceOffset = t.UpperToleranceOffset;
        w.records.SUParameter.LowerToleranceOffset = t.LowerToleranceOffset;
        // Rebuilt from the template so that limits and offsets agree: 10 with offsets of 0.02 and
        // -0.02 gives 10.02 and 9.98.
        w.records.SUParameter.UpperLimit = t.NominalValue + t.UpperToleranceOffset;
        w.records.SUParameter.LowerLimit = t.NominalValue + t.LowerToleranceOffset;
        w.records.SUParameter.PctInTolerance = t.PctInTolerance;
        w.records.SUParameter.PctInToleranceFormat = t.PctInToleranceFormat;
        writeBiasTime(w, w.records.SUParameter);
        w.biasOutdated[ParameterSide::Subject] = true;
        w.records.SUParameter.NominalValue = t.NominalValue;
        // The subject only seeds the measuring record: a nominal value of 0 and empty units are
        // filled, and values already there are not replaced.
        if (w.records.MTEParameter.NominalValue == 0) {
            w.records.MTEParameter.NominalValue = t.NominalValue;
            w.records.MTEParameter.NominalValueFormat = w.records.SUParameter.NominalValueFormat;
        }
        if (w.records.MTEParameter.OffsetUnits.isEmpty()) {
            w.records.MTEParameter.OffsetUnits = w.records.SUParameter.OffsetUnits;
            if (w.records.SUParameter.OffsetUnits.trimmed().isEmpty())
                w.records.MTEParameter.ToleranceUnitFactor =
                    w.records.SUParameter.ToleranceUnitFactor;
        }
        if (w.records.MTEParameter.NominalUnits.isEmpty())
            w.records.MTEParameter.NominalUnits = w.records.SUParameter.NominalUnits;
        setReferencePoint(w, w.records.SUParameter, 1e-11);
        writeCommon(w, s, w.records.SUParameter, in);
    } else if (s.isMeasuring()) {
        StoreParameterOf(w.records, w.copies, false);
        w.records.MTEParameter.BiasDataMode = t.BiasDataMode;
        w.records.MTEParameter.DisplayUnitOption = t.DisplayUnitOption;
        w.records.MTEParameter.PctInTolerance = t.PctInTolerance;
        w.records.MTEParameter.PctInToleranceFormat = t.PctInToleranceFormat;
        writeBiasTime(w, w.records.MTEParameter);
        w.records.MTEParameter.UpperToleranceOffset = t.UpperToleranceOffset;
        w.records.MTEParameter.LowerToleranceOffset = t.LowerToleranceOffset;
        w.biasOutdated[ParameterSide::Measuring] = true;
        // The subject's nominal value is the analyst's: OK replaced it before
        // this only on Yes, and a No keeps it.
        if (w.records.SUParameter.NominalValue == t.NominalValue &&
            w.records.SUParameter.UpperToleranceOffset == 0 &&
            w.records.SUParameter.LowerToleranceOffset == 0) {
            // Reached only if the subject already has this exact nominal value and no tolerance
            // offsets, so the units and format of a subject that has been specified are not
            // changed. The test point moves only in this case as well.
            w.records.SUParameter.NominalValueFormat = t.NominalValueFormat;
            w.records.SUParameter.NominalUnits = t.NominalUnits;
            w.copies.measuringTestPoint = t.NominalValue;
            w.records.MTEParameter.NominalValueFormat = w.records.SUParameter.NominalValueFormat;
            w.records.MTEParameter.NominalUnits = t.NominalUnits;
        }
        w.records.MTEParameter.NominalValue = t.NominalValue;
        w.records.MTEParameter.UpperLimit = t.NominalValue + t.UpperToleranceOffset;
        w.records.MTEParameter.LowerLimit = t.NominalValue + t.LowerToleranceOffset;
        // Here the match is as coarse as the shown number: with two decimals the tolerance is
        // 0.01, so 95.004 still counts as an EOP of 0.95. The subject's side uses 1e-11 instead.
        setReferencePoint(w, w.records.MTEParameter,
                          std::pow(10.0, -ControlDecimalPlaces(in.pctInTolShown)));
        writeCommon(w, s, w.records.MTEParameter, in);
    } else {
        return {};
    }

    // The bias with the core; a failure keeps the outdated mark.
    const bool outdatedBefore = s.biasOutdated;
    w.recomputeNeeded = true;
    w.errorFlag = false;
    if (computeBias()) {
        s.biasOutdated = outdatedBefore;
    } else {
        s.biasOutdated = false;
    }

    BiasResult r;
    r.errorSource = s.isSubject() ? 0 : 1;
    ParameterRecord& p = storeOf(w.records, s);
    double u = w.biasStdUncertainty[s.side()];
    if (t.BiasDataMode) {
        w.sideDegreesOfFreedomShown[s.side()] = in.degFreedomShown;
        // An entered uncertainty of 0 makes the result 0 whatever the computation left. Only the
        // local value changes, not the stored uncertainty.
        if (t.BiasUncertainty == 0)
            u = 0;
        r.stdUncertainty = u;
    } else {
        // Equal offsets, as when both are still 0, leave no tolerance width to derive an
        // uncertainty from.
        if (p.UpperToleranceOffset == p.LowerToleranceOffset)
            u = 0;
        r.stdUncertainty = u * w.records.SUParameter.ToleranceUnitFactor;
    }
    const ShownNumber pct = ReadShownNumber(in.pctInTolShown);
    // A blank or zero percentage leaves the confidence and its format at the result's defaults.
    if (pct.value > 0) {
        r.confidence = pct.value;
        r.confidenceFormat = pct.format;
    }
    w.toleranceFlag[s.side()] = s.toleranceFlag;
    w.biasOutdated[s.side()] = s.biasOutdated;
    // A new nominal value of the subject also outdates the plot of the side being written, even if
    // no tolerance entry changed.
    w.plotOutdated[s.side()] =
        w.toleranceDataChanged || w.records.SUParameter.NominalValue != snapshot.suNominal;
    p.BiasDataOption = t.BiasDataOption;
    // These slots run the other way from the 0 and 1 used elsewhere: 2 for the subject and 1 for
    // the measuring parameter. The correction cancels the bias, so a bias of 0.5 is stored as
    // -0.5.
    const int c = s.isSubject() ? 2 : 1;
    w.samples.DataEntryCorrectionFactor[c] = -t.BiasOffset;
    w.samples.DataEntryCorrectionFactorFormat[c] = t.BiasOffsetFormat;
    r.storedDegreesOfFreedom = BiasRowDegreesOfFreedom(p);
    r.nominalUnits = p.NominalUnits;
    r.offsetUnits = p.OffsetUnits;
    return r;
}

// Hands the subject parameter to the chain as the output of module 0 and the input of module 1,
// and returns the uncertainty as text in offset units. The nominal value and uncertainty are
// written in both places and must stay equal there.
QString WriteSystemInput(ParameterRecords& records, SystemChain& system,
                         double subjectBiasStdUncertainty) {
    system[0].ModuleOutputParameter = records.MeasurementArea;
    system.SystemModuleTable.ModuleOutputValue[0] = records.SUParameter.NominalValue;
    system[0].ModuleOutputValueFormat = records.SUParameter.NominalValueFormat;
    system[0].ModuleOutputUnits = records.SUParameter.NominalUnits;
    system[0].ModuleUncertaintyUnits = records.SUParameter.OffsetUnits;
    // Corrects the record itself, not just a local value, which is why the records are not const.
    // It has to come before the factor is copied and used below.
    if (records.SUParameter.ToleranceUnitFactor == 0)
        records.SUParameter.ToleranceUnitFactor = 1;
    system[0].ModuleFactor = records.SUParameter.ToleranceUnitFactor;
    system[1].row(31).ModuleParameterNominal = records.SUParameter.NominalValue;
    system[1].row(31).ModuleParameterNominalUnits = records.SUParameter.NominalUnits;
    const double u = subjectBiasStdUncertainty;
    const QString f = SignificantDigitsFormat(u, 0.001);
    // The input's component (its coefficient times u) is the chain's to compute.
    system[1].ModuleInputUncertainty = u;
    system[1].ModuleInputUncertaintyFormat = f;
    system[1].row(31).ModuleParameterStdUncertainty = u;
    system[1].row(31).ModuleParameterStdUncertaintyFormat = f;
    system.SystemModuleTable.ModuleOutputUncertainty[0] = u;
    system[0].ModuleOutputUncertaintyFormat = f;
    // The scaled value gets a format of its own, since its digits sit elsewhere: 0.0002 with a
    // factor of 1000 is 0.2.
    const double v = u * records.SUParameter.ToleranceUnitFactor;
    return formatNumber(v, SignificantDigitsFormat(v, 0.001)) + QLatin1Char(' ') +
           records.SUParameter.OffsetUnits;
}

// Keeps the reading, range and scale percentages and the in-tolerance value, not the fixed parts.
// It overwrites the previous set, so it should be called only once the entries have been accepted.
void RememberAcceptedPercentages(BiasWorksheetState& s, const ParameterRecord& t) {
    s.lastUpperPctOfReading = t.UpperPctOfReading;
    s.lastLowerPctOfReading = t.LowerPctOfReading;
    s.lastUpperPctOfRange = t.UpperPctOfRange;
    s.lastLowerPctOfRange = t.LowerPctOfRange;
    s.lastUpperPctOfScale = t.UpperPctOfScale;
    s.lastLowerPctOfScale = t.LowerPctOfScale;
    s.lastPctInTolerance = t.PctInTolerance;
}
