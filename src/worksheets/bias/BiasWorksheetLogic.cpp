#include "worksheets/bias/BiasWorksheetLogic.h"

#include <algorithm>
#include <cmath>

#include "core/CalibrationInterval.h"
#include "core/MainTableCommand.h"
#include "core/ParameterBias.h"
#include "core/TemplateEntries.h"
#include "document/MainTableComputations.h"
#include "model/RecordProcedures.h"
#include "model/State.h"
#include "model/TemplateChanges.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace {

const QString kTwoSided = QStringLiteral("Two-Sided");
const QString kLower = QStringLiteral("SingleSidedLower");
const QString kUpper = QStringLiteral("SingleSidedUpper");

ParameterRecord& storeOf(const BiasWorksheetState& s) {
    return s.isSubject() ? SUParameter : MTEParameter;
}

double usableFactor(double f) {
    return f == 0.0 ? 1.0 : f;
}

int clampDecimals(int d, int lo, int hi) {
    return std::clamp(d, lo, hi);
}

// The kept whole stores: Cancel brings back every field, also those that the
// record backups do not carry (limits, bias reference, sidedness).
struct KeptStores {
    ItemRecord suItem, mteItem;
    ParameterRecord suParameter, mteParameter;
    double mteTestPoint = 0;
    bool suOutdated = false, mteOutdated = false;
};
KeptStores& keptStores() {
    static KeptStores k;
    return k;
}

}  // namespace

QString BiasWorksheetTitle(const QString& kind, const ParameterRecordFields& t) {
    QString title = kind == QLatin1String("SU") ? QStringLiteral("Subject ")
                                                : QStringLiteral("Measuring ");
    if (t.ParameterName.trimmed().isEmpty())
        return title + QStringLiteral("Parameter Bias Uncertainty Worksheet");
    title += QStringLiteral("Parameter Bias Uncertainty Worksheet for ") + t.ParameterName;
    if (!t.Qualifier1.trimmed().isEmpty())
        title += QStringLiteral(" - ") + t.Qualifier1;
    if (!t.Qualifier2.trimmed().isEmpty())
        title += QStringLiteral(" - ") + t.Qualifier2;
    return title;
}

void SaveRecordBackups() {
    GetTemplateUnitID(gSession);
    GetTemplateParameter(gAnalysis, gSession);
    SaveItemRecord(gSession);
    CopyParameterBackup(gAnalysis, gSession);
}

void LoadWorksheetParameter(BiasWorksheetState& s) {
    KeptStores& k = keptStores();
    k = {SUItem, MTEItem, SUParameter, MTEParameter, MTETestPoint, SUBiasOutdated, MTEBiasOutdated};
    if (!s.isSubject() && !s.isMeasuring())
        return;
    const bool su = s.isSubject();
    ActiveParameterIndex = su ? 0 : 1;
    ParameterRecord& p = storeOf(s);
    TemplateParameter.DisplayUnitOption = p.DisplayUnitOption;
    if (su) {
        LoadSUUnitID(gAnalysis, gSession);
        LoadSUParameter(gAnalysis, gSession);
    } else {
        LoadMTEUnitID(gAnalysis, gSession);
        LoadMTEParameter(gAnalysis, gSession);
    }
    if (!su) {
        s.mteTestPointAtOpening = MTETestPoint;
        TransferParameter.NominalValue = SUParameter.NominalValue;
        TransferParameter.NominalValueFormat = SUParameter.NominalValueFormat;
        TransferParameter.NominalUnits = SUParameter.NominalUnits;
        if (TransferParameter.OffsetUnits.isEmpty())
            TransferParameter.OffsetUnits = SUParameter.OffsetUnits;
    }
    BiasCalcTime = p.BiasCalcTime;
    BiasCalcTimeUnits = p.BiasCalcTimeUnits;
    BiasCalcTimeFormat = p.BiasCalcTimeFormat;
    s.workReliabilityPoint = p.ReliabilityPoint;
    WorksheetToleranceFlag = su ? SUToleranceFlag : MTEToleranceFlag;
    s.biasOutdated = su ? SUBiasOutdated : MTEBiasOutdated;
    ToleranceDataChanged = su ? SUPlotOutdated : MTEPlotOutdated;
    DegFreedomOption = su ? SUDegFreedomOption : MTEDegFreedomOption;
    s.specCombination = p.SpecOption;
    s.parameterIndex = ActiveParameterIndex;
    PutTemplateUnitID(gSession);
    PutTemplateParameter(gAnalysis, gSession);
    TemplateParameter.BiasDataOption = p.BiasDataOption;
    TemplateParameter.LimitDistribution = p.LimitDistribution;
    TemplateParameter.PctOfReadingUnits = p.PctOfReadingUnits;
    TemplateParameter.PctOfScaleUnits = p.PctOfScaleUnits;
    TemplateParameter.PctOfRangeUnits = p.PctOfRangeUnits;
    TemplateParameter.TolDisplay = p.TolDisplay;
    TemplateParameter.BiasDataMode = p.BiasDataMode;
    TemplateParameter.DisplayUnitOption = p.DisplayUnitOption;
    s.lastErrorLimits = TemplateParameter.ErrorLimits;
}

OpeningTailTexts SettleOpeningTails(ParameterRecord& t) {
    OpeningTailTexts out;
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
            if (!(t.PctInTail[0] != 0 && t.PctInTail[1] != 0)) {
                t.PctInTailEntered = true;
                t.PctInTail = {(100 - p) / 2, (100 - p) / 2};
                t.PctInTailFormat = {f, f};
            }
            out.lowerTail = shown(0);
            out.upperTail = shown(1);
        } else if (cat == kLower || cat == kUpper) {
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
    if (cat == kLower || cat == kUpper) {
        const int i = cat == kLower ? 0 : 1;
        t.PctInTail[i] = 0;
        t.PctInTailFormat[i] = f;
        out.upperTail = QString();
    } else if (cat == kTwoSided) {
        t.PctInTail = {0, 0};
        t.PctInTailFormat = {f, f};
        out.lowerTail = QString();
        out.upperTail = QString();
    }
    t.PctInTolerance = 0;
    out.pctInTolerance = QStringLiteral("0.0000");
    return out;
}

void ComputeToleranceDigits(ParameterRecord& t, const QString& measurementArea) {
    t.UnitDigitOffset = ComputeUnitsDigits(t, measurementArea);
    t.UnitsDigits = t.UnitDigitOffset;
}

void TestPointUnitsFormat(int& shift, QString& format) {
    const QString& su = SUParameter.NominalUnits;
    const QString& mte = MTEParameter.NominalUnits;
    const QString ppm = QStringLiteral("ppm");
    const int m = DecimalPlacesOf(MTETestPointPhysicalLimitFormat);
    if (su == mte) {
        shift = 0;
        format = MTETestPointPhysicalLimitFormat;
    } else if (su == ppm) {
        shift = 6;
        format = DecimalFormat(m + 6);
    } else if (mte == ppm) {
        shift = -6;
        format = DecimalFormat(m - 6);
    } else if (SUParameter.NominalValue != 0 && MTETestPoint != 0) {
        shift = static_cast<int>(
            std::floor(std::log10(std::fabs(MTETestPoint / SUParameter.NominalValue))));
        format = DecimalFormat(m + shift);
    } else {
        const ParameterRecord& t = TemplateParameter;
        QString out;
        FormatSignificant(t.PhysicalLimit, t.PhysicalLimitFormat, out);
        format = t.PhysicalLimit == 0 ? QString() : out;
        shift = DecimalPlacesOf(format) - DecimalPlacesOf(MTEParameter.PhysicalLimitFormat);
    }
}

int LimitBoxOf(const ParameterRecord& t, LimitSide side) {
    if (side == LimitSide::Upper)
        return 0;
    if (t.TwoSided)
        return 1;
    return t.SingleSidedLower ? 0 : -1;
}

QString ComputeToleranceLimit(ParameterRecord& t, LimitSide side, int combination,
                              bool toleranceDisplay, const LimitFormatInputs& formatInputs) {
    ComputeTemplateLimitFromSpec(t, side, combination);
    const bool upper = side == LimitSide::Upper;
    if ((combination == kLinearCombination || combination == kRssCombination) && !t.BiasDataMode) {
        LimitFormatInputs in = formatInputs;
        in.shownOffset = usableFactor(t.ToleranceUnitFactor) *
                         (upper ? t.UpperToleranceOffset : t.LowerToleranceOffset);
        int nominalDecimals = NominalDecimals;
        const int n = LimitFormatDecimals(in, nominalDecimals);
        NominalDecimals = static_cast<qint16>(nominalDecimals);
        (upper ? t.UpperLimitFormat : t.LowerLimitFormat) = DecimalFormat(n);
    }
    const double offset = upper ? t.UpperToleranceOffset : t.LowerToleranceOffset;
    if (upper ? !(offset > 0) : !(offset < 0))
        return {};
    const QString& limitFormat = upper ? t.UpperLimitFormat : t.LowerLimitFormat;
    QString format = limitFormat;
    QString units = t.NominalUnits;
    double value = t.TolDisplay ? std::fabs(offset) : (upper ? t.UpperLimit : t.LowerLimit);
    if (toleranceDisplay) {
        format = DecimalFormat(DecimalPlacesOf(limitFormat) - t.UnitDigitOffset);
        units = t.OffsetUnits;
        value = std::fabs(offset) * usableFactor(t.ToleranceUnitFactor);
    }
    return formatNumber(value, format) + QLatin1Char(' ') + units;
}

bool NearlyEqual(double a, double b) {
    if (a == b)
        return true;
    return std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b));
}

bool AdjustForPhysicalLimit(ParameterRecord& t, double centre, double bias) {
    if (t.TwoSided || !t.PhysicalLimitEntered || !NearlyEqual(centre + bias, t.PhysicalLimit))
        return false;
    BoundedDistributionUsed = true;
    static const QStringList bounded{QStringLiteral("Cosine"), QStringLiteral("Quadratic"),
                                     QStringLiteral("Uniform"), QStringLiteral("Triangular")};
    if (!bounded.contains(t.LimitDistribution))
        t.LimitDistribution = QStringLiteral("Exponential");
    t.Distribution = t.LimitDistribution;
    return true;
}

void AdjustMidwayLogNormal(ParameterRecord& t, double bias) {
    if (!t.TwoSided || t.LimitDistribution != QLatin1String("LogNormal"))
        return;
    if (NearlyEqual(2 * bias, t.UpperToleranceOffset + t.LowerToleranceOffset) &&
        NearlyEqual(t.PctInTail[0], t.PctInTail[1]))
        t.LimitDistribution = QStringLiteral("Normal");
}

void AdjustForBiasData(ParameterRecord& t) {
    if (t.LimitDistribution == QLatin1String("LogNormal") ||
        t.LimitDistribution == QLatin1String("Exponential"))
        t.LimitDistribution = QStringLiteral("Normal");
}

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
    if (t.BiasDataMode || t.SpecOption == kEnteredCombination)
        return std::nullopt;
    // The stored parts too, as the template's commit checks them.
    if (auto f = FindNegativeSpecPart(t, t.TwoSided, t.SingleSidedUpper, t.SingleSidedLower)) {
        QString box = f->focusBox;
        box.chop(3);  // "...Box"
        return EntryRefusal{f->title, QStringLiteral("txt_") + box};
    }
    return std::nullopt;
}

QString ReferencePointFor(double p, double eop, double aop, double tolerance) {
    if (std::fabs(p - 100 * eop) < tolerance)
        return QStringLiteral("EOP");
    if (std::fabs(p - 100 * aop) < tolerance)
        return QStringLiteral("AOP");
    return QStringLiteral("User");
}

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
    const int d = b != 0 && typed ? DecimalPlacesOf(typedFormat) - t.UnitDigitOffset : 0;
    r.format = DecimalFormat(std::max(d, 6));
    r.text = formatNumber(b * usableFactor(t.ToleranceUnitFactor), r.format) + QLatin1Char(' ') +
             t.OffsetUnits;
    return r;
}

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

BiasOpeningSnapshot SaveStateAtLoad(const BiasWorksheetState& state) {
    BiasOpeningSnapshot s;
    const int i = state.parameterIndex != 0 ? 1 : 0;
    s.analysisChanged = AnalysisChanged;
    s.templateBiasHalfWidth = TemplateDistributionHalfWidth;
    s.suHalfWidth = SUDistributionHalfWidth;
    s.mteHalfWidth = MTEDistributionHalfWidth;
    s.biasOutdated = i == 0 ? SUBiasOutdated : MTEBiasOutdated;
    s.dofSettings = BiasDofCalcSettings[i];
    // The bias rows' own Type B marks (rows 1 and 2), not the environment
    // and stress rows.
    s.typeBFlag = ErrorSourceTypeBFlag[i];
    s.mteTestPoint = state.isMeasuring() ? state.mteTestPointAtOpening : MTETestPoint;
    s.suNominal = SUParameter.NominalValue;
    s.suNominalFormat = SUParameter.NominalValueFormat;
    s.biasSign = ParameterBiasSign[i];
    s.includeBias = ParameterIncludeBias[i];
    s.entryFlag = ToleranceEntryFlags[i];
    s.offsetDisplayFormat = BiasOffsetDisplayFormat[i];
    s.suBiasU = SUBiasStdUncertainty;
    s.mteBiasU = MTEBiasStdUncertainty;
    return s;
}

void RestoreStateAtLoad(const BiasWorksheetState& state, const BiasOpeningSnapshot& s) {
    const int i = state.parameterIndex != 0 ? 1 : 0;
    AnalysisChanged = s.analysisChanged;
    TemplateDistributionHalfWidth = s.templateBiasHalfWidth;
    SUDistributionHalfWidth = s.suHalfWidth;
    MTEDistributionHalfWidth = s.mteHalfWidth;
    (i == 0 ? SUBiasOutdated : MTEBiasOutdated) = s.biasOutdated;
    BiasDofCalcSettings[i] = s.dofSettings;
    ErrorSourceTypeBFlag[i] = s.typeBFlag;
    MTETestPoint = s.mteTestPoint;
    SUParameter.NominalValue = s.suNominal;
    SUParameter.NominalValueFormat = s.suNominalFormat;
    ParameterBiasSign[i] = s.biasSign;
    ParameterIncludeBias[i] = s.includeBias;
    ToleranceEntryFlags[i] = s.entryFlag;
    BiasOffsetDisplayFormat[i] = s.offsetDisplayFormat;
    SUBiasStdUncertainty = s.suBiasU;
    MTEBiasStdUncertainty = s.mteBiasU;
}

void RestoreRecordsAtLoad(const BiasWorksheetState& state, const BiasOpeningSnapshot& s) {
    RestoreItemRecord(gSession);
    RestoreParameterRecord(gAnalysis, gSession);
    PutTemplateUnitID(gSession);
    PutTemplateParameter(gAnalysis, gSession);
    SUParameter.NominalValue = s.suNominal;
    SUParameter.NominalValueFormat = s.suNominalFormat;
    if (state.isSubject()) {
        StoreSUUnitID(gAnalysis, gSession);
        StoreSUParameter(gAnalysis, gSession);
    } else if (state.isMeasuring()) {
        StoreMTEUnitID(gAnalysis, gSession);
        StoreMTEParameter(gAnalysis, gSession);
    }
    if (state.isSubject() || state.isMeasuring()) {
        // The fields outside the records (limits, sidedness, bias reference)
        // come back as well: the stores are as they were at opening.
        const KeptStores& k = keptStores();
        SUItem = k.suItem;
        MTEItem = k.mteItem;
        SUParameter = k.suParameter;
        MTEParameter = k.mteParameter;
        MTETestPoint = k.mteTestPoint;
        SUBiasOutdated = k.suOutdated;
        MTEBiasOutdated = k.mteOutdated;
    }
}

bool DetectWorksheetChanges(const BiasWorksheetState& state) {
    const bool kept = AnalysisChanged;
    AnalysisChanged = false;
    CompareTemplateWithBackup(gAnalysis, gSession);
    const bool changed = AnalysisChanged;
    if (!changed)
        AnalysisChanged = kept;
    const ParameterRecord& p = state.isMeasuring() ? MTEParameter : SUParameter;
    const int mark = state.isMeasuring() ? 2 : 1;
    while (MainStepDone.size() <= mark)
        MainStepDone.append(0);
    MainStepDone[mark] = p.NominalValue != 0 || p.UpperToleranceOffset != 0 ||
                                 p.LowerToleranceOffset != 0 || p.PctInTolerance != 0
                             ? -1
                             : 0;
    return changed;
}

namespace {

void setReferencePoint(ParameterRecord& p, double tolerance) {
    const double pct = TemplateParameter.PctInTolerance;
    p.ReliabilityPoint = ReferencePointFor(pct, p.EOP, p.AOP, tolerance);
    if (p.ReliabilityPoint == QLatin1String("User") && p.ReliabilityA != 0 &&
        p.ReliabilityB != 0 && p.ReliabilityC != 0 && ReliabilityModelPercent < 100) {
        ui().processEvents();
        const CalibrationIntervalResult interval = CalibrationInterval(
            gSession, p.BiasCalcTime, p.ReliabilityA, p.ReliabilityB, p.ReliabilityC, pct / 100);
        ShowRefusals(interval.refusals);
        if (interval.failure == IntervalFailure::None)
            p.BiasCalcTime = interval.T;
        ui().processEvents();
    }
}

void writeCommon(const BiasWorksheetState& s, ParameterRecord& p, const OkInputs& in) {
    p.LimitDistribution = TemplateParameter.LimitDistribution;
    p.SpecOption = static_cast<qint16>(s.specCombination);
    p.PctOfReadingUnits = TemplateParameter.PctOfReadingUnits;
    p.PctOfScaleUnits = TemplateParameter.PctOfScaleUnits;
    p.PctOfRangeUnits = TemplateParameter.PctOfRangeUnits;
    BiasOffsetDisplayFormat[s.isSubject() ? 0 : 1] = FormatLike(in.parameterBiasShown);
}

void writeBiasTime(ParameterRecord& p) {
    p.BiasCalcTime = BiasCalcTime;
    p.BiasCalcTimeUnits = BiasCalcTimeUnits;
    p.BiasCalcTimeFormat = BiasCalcTimeFormat;
}

}  // namespace

BiasResult WriteBackParameter(BiasWorksheetState& s, const OkInputs& in,
                              const BiasOpeningSnapshot& snapshot) {
    const ParameterRecord& t = TemplateParameter;
    if (s.isSubject()) {
        StoreSUUnitID(gAnalysis, gSession);
        StoreSUParameter(gAnalysis, gSession);
        SUParameter.BiasDataMode = t.BiasDataMode;
        SUParameter.DisplayUnitOption = t.DisplayUnitOption;
        SUParameter.UpperToleranceOffset = t.UpperToleranceOffset;
        SUParameter.LowerToleranceOffset = t.LowerToleranceOffset;
        SUParameter.UpperLimit = t.NominalValue + t.UpperToleranceOffset;
        SUParameter.LowerLimit = t.NominalValue + t.LowerToleranceOffset;
        SUParameter.PctInTolerance = t.PctInTolerance;
        SUParameter.PctInToleranceFormat = t.PctInToleranceFormat;
        writeBiasTime(SUParameter);
        SUBiasOutdated = true;
        SUParameter.NominalValue = t.NominalValue;
        if (MTEParameter.NominalValue == 0) {
            MTEParameter.NominalValue = t.NominalValue;
            MTEParameter.NominalValueFormat = SUParameter.NominalValueFormat;
        }
        if (MTEParameter.OffsetUnits.isEmpty()) {
            MTEParameter.OffsetUnits = SUParameter.OffsetUnits;
            if (SUParameter.OffsetUnits.trimmed().isEmpty())
                MTEParameter.ToleranceUnitFactor = SUParameter.ToleranceUnitFactor;
        }
        if (MTEParameter.NominalUnits.isEmpty())
            MTEParameter.NominalUnits = SUParameter.NominalUnits;
        setReferencePoint(SUParameter, 1e-11);
        writeCommon(s, SUParameter, in);
    } else if (s.isMeasuring()) {
        StoreMTEUnitID(gAnalysis, gSession);
        StoreMTEParameter(gAnalysis, gSession);
        MTEParameter.BiasDataMode = t.BiasDataMode;
        MTEParameter.DisplayUnitOption = t.DisplayUnitOption;
        MTEParameter.PctInTolerance = t.PctInTolerance;
        MTEParameter.PctInToleranceFormat = t.PctInToleranceFormat;
        writeBiasTime(MTEParameter);
        MTEParameter.UpperToleranceOffset = t.UpperToleranceOffset;
        MTEParameter.LowerToleranceOffset = t.LowerToleranceOffset;
        MTEBiasOutdated = true;
        // The analyst has agreed to the subject's nominal value before this.
        SUParameter.NominalValue = t.NominalValue;
        if (SUParameter.UpperToleranceOffset == 0 && SUParameter.LowerToleranceOffset == 0) {
            SUParameter.NominalValueFormat = t.NominalValueFormat;
            SUParameter.NominalUnits = t.NominalUnits;
            MTETestPoint = t.NominalValue;
            MTEParameter.NominalValueFormat = SUParameter.NominalValueFormat;
            MTEParameter.NominalUnits = t.NominalUnits;
        }
        MTEParameter.NominalValue = t.NominalValue;
        MTEParameter.UpperLimit = t.NominalValue + t.UpperToleranceOffset;
        MTEParameter.LowerLimit = t.NominalValue + t.LowerToleranceOffset;
        setReferencePoint(MTEParameter, std::pow(10.0, -ControlDecimalPlaces(in.pctInTolShown)));
        writeCommon(s, MTEParameter, in);
    } else {
        return {};
    }

    // The bias with the core; a failure keeps the outdated mark.
    const bool outdatedBefore = s.biasOutdated;
    ToleranceRecomputeNeeded = true;
    ErrorFlag = false;
    runParameterBias(gAnalysis, gSession);
    if (ErrorFlag) {
        ErrorFlag = false;
        s.biasOutdated = outdatedBefore;
    } else {
        s.biasOutdated = false;
    }

    BiasResult r;
    r.errorSource = s.isSubject() ? 0 : 1;
    ParameterRecord& p = storeOf(s);
    double u = s.isSubject() ? SUBiasStdUncertainty : MTEBiasStdUncertainty;
    if (t.BiasDataMode) {
        (s.isSubject() ? SUDegFreedomOption : MTEDegFreedomOption) = in.degFreedomShown;
        if (t.BiasUncertainty == 0)
            u = 0;
        r.stdUncertainty = u;
    } else {
        if (p.UpperToleranceOffset == p.LowerToleranceOffset)
            u = 0;
        r.stdUncertainty = u * SUParameter.ToleranceUnitFactor;
    }
    const ShownNumber pct = ReadShownNumber(in.pctInTolShown);
    if (pct.value > 0) {
        r.confidence = pct.value;
        r.confidenceFormat = pct.format;
    }
    (s.isSubject() ? SUToleranceFlag : MTEToleranceFlag) = WorksheetToleranceFlag;
    (s.isSubject() ? SUBiasOutdated : MTEBiasOutdated) = s.biasOutdated;
    (s.isSubject() ? SUPlotOutdated : MTEPlotOutdated) =
        ToleranceDataChanged || SUParameter.NominalValue != snapshot.suNominal;
    p.BiasDataOption = t.BiasDataOption;
    const int c = s.isSubject() ? 2 : 1;
    DataEntryCorrectionFactor[c] = -t.BiasOffset;
    DataEntryCorrectionFactorFormat[c] = t.BiasOffsetFormat;
    r.storedDegreesOfFreedom = BiasRowDegreesOfFreedom(p);
    r.nominalUnits = p.NominalUnits;
    r.offsetUnits = p.OffsetUnits;
    return r;
}

QString WriteSystemInput() {
    ModuleOutputParameter[0] = MeasurementArea;
    SystemModuleTable.ModuleOutputValue[0] = SUParameter.NominalValue;
    ModuleOutputValueFormat[0] = SUParameter.NominalValueFormat;
    ModuleOutputUnits[0] = SUParameter.NominalUnits;
    ModuleUncertaintyUnits[0] = SUParameter.OffsetUnits;
    if (SUParameter.ToleranceUnitFactor == 0)
        SUParameter.ToleranceUnitFactor = 1;
    ModuleFactor[0] = SUParameter.ToleranceUnitFactor;
    if (ModuleParameterNominal.empty())
        ModuleParameterNominal.redim(13, 31);
    if (ModuleParameterNominalUnits.empty())
        ModuleParameterNominalUnits.redim(13, 31);
    if (ModuleParameterStdUncertainty.empty())
        ModuleParameterStdUncertainty.redim(13, 31);
    if (ModuleParameterStdUncertaintyFormat.empty())
        ModuleParameterStdUncertaintyFormat.redim(13, 31);
    ModuleParameterNominal.at(1, 31) = SUParameter.NominalValue;
    ModuleParameterNominalUnits.at(1, 31) = SUParameter.NominalUnits;
    const double u = SUBiasStdUncertainty;
    const QString f = ShortestFormat(u, 0.001);
    ModuleInputUncertainty[1] = u;
    ModuleParameterStdUncertainty.at(1, 31) = u;
    ModuleInputComponent[1] = u;
    ModuleParameterStdUncertaintyFormat.at(1, 31) = f;
    ModuleInputComponentFormat[1] = f;
    SystemModuleTable.ModuleOutputUncertainty[0] = ModuleInputComponent[1];
    ModuleOutputUncertaintyFormat[0] = f;
    const double v = u * SUParameter.ToleranceUnitFactor;
    return formatNumber(v, ShortestFormat(v, 0.001)) + QLatin1Char(' ') + SUParameter.OffsetUnits;
}

void RememberAcceptedPercentages(BiasWorksheetState& s, const ParameterRecord& t) {
    s.lastUpperPctOfReading = t.UpperPctOfReading;
    s.lastLowerPctOfReading = t.LowerPctOfReading;
    s.lastUpperPctOfRange = t.UpperPctOfRange;
    s.lastLowerPctOfRange = t.LowerPctOfRange;
    s.lastUpperPctOfScale = t.UpperPctOfScale;
    s.lastLowerPctOfScale = t.LowerPctOfScale;
    s.lastPctInTolerance = t.PctInTolerance;
}
