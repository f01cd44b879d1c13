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
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "ui/ComputationFlags.h"

namespace {

const QString kTwoSided = QStringLiteral("Two-Sided");
const QString kLower = QStringLiteral("SingleSidedLower");
const QString kUpper = QStringLiteral("SingleSidedUpper");

ParameterRecord& storeOf(Analysis& analysis, const BiasWorksheetState& s) {
    return s.isSubject() ? analysis.records.SUParameter : analysis.records.MTEParameter;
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

void SaveRecordBackups(Analysis& analysis, Session& session) {
    GetTemplateUnitID(session);
    GetTemplateParameter(analysis, session);
    SaveItemRecord(session);
    CopyParameterBackup(analysis, session);
}

void LoadWorksheetParameter(Analysis& analysis, Session& session, BiasWorksheetState& s) {
    KeptStores& k = keptStores();
    k = {session.SUItem,
         session.MTEItem,
         analysis.records.SUParameter,
         analysis.records.MTEParameter,
         session.MTETestPoint,
         session.SUBiasOutdated,
         session.MTEBiasOutdated};
    if (!s.isSubject() && !s.isMeasuring())
        return;
    const bool su = s.isSubject();
    session.ActiveParameterIndex = su ? 0 : 1;
    ParameterRecord& p = storeOf(analysis, s);
    session.TemplateParameter.DisplayUnitOption = p.DisplayUnitOption;
    LoadParameterOf(analysis, session, su);
    if (!su) {
        s.mteTestPointAtOpening = session.MTETestPoint;
        session.TransferParameter.NominalValue = analysis.records.SUParameter.NominalValue;
        session.TransferParameter.NominalValueFormat =
            analysis.records.SUParameter.NominalValueFormat;
        session.TransferParameter.NominalUnits = analysis.records.SUParameter.NominalUnits;
        if (session.TransferParameter.OffsetUnits.isEmpty())
            session.TransferParameter.OffsetUnits = analysis.records.SUParameter.OffsetUnits;
    }
    session.BiasCalcTime = p.BiasCalcTime;
    session.BiasCalcTimeUnits = p.BiasCalcTimeUnits;
    session.BiasCalcTimeFormat = p.BiasCalcTimeFormat;
    s.workReliabilityPoint = p.ReliabilityPoint;
    s.toleranceFlag = su ? session.SUToleranceFlag : session.MTEToleranceFlag;
    s.biasOutdated = su ? session.SUBiasOutdated : session.MTEBiasOutdated;
    session.ToleranceDataChanged = su ? session.SUPlotOutdated : session.MTEPlotOutdated;
    session.DegFreedomOption = su ? session.SUDegFreedomOption : session.MTEDegFreedomOption;
    s.specCombination = p.SpecOption;
    s.parameterIndex = session.ActiveParameterIndex;
    PutTemplateUnitID(session);
    PutTemplateParameter(analysis, session);
    session.TemplateParameter.BiasDataOption = p.BiasDataOption;
    session.TemplateParameter.LimitDistribution = p.LimitDistribution;
    session.TemplateParameter.PctOfReadingUnits = p.PctOfReadingUnits;
    session.TemplateParameter.PctOfScaleUnits = p.PctOfScaleUnits;
    session.TemplateParameter.PctOfRangeUnits = p.PctOfRangeUnits;
    session.TemplateParameter.TolDisplay = p.TolDisplay;
    session.TemplateParameter.BiasDataMode = p.BiasDataMode;
    session.TemplateParameter.DisplayUnitOption = p.DisplayUnitOption;
    s.lastErrorLimits = session.TemplateParameter.ErrorLimits;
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
        shift = static_cast<int>(
            std::floor(std::log10(std::fabs(testPoint / records.SUParameter.NominalValue))));
        format = DecimalFormat(m + shift);
    } else {
        QString out;
        FormatSignificant(t.PhysicalLimit, t.PhysicalLimitFormat, out);
        format = t.PhysicalLimit == 0 ? QString() : out;
        shift = DecimalPlacesOf(format) - DecimalPlacesOf(records.MTEParameter.PhysicalLimitFormat);
    }
}

int LimitBoxOf(const ParameterRecord& t, LimitSide side) {
    if (side == LimitSide::Upper)
        return 0;
    if (t.TwoSided)
        return 1;
    return t.SingleSidedLower ? 0 : -1;
}

QString ComputeToleranceLimit(qint16& nominalDecimals, ParameterRecord& t, LimitSide side,
                              int combination, bool toleranceDisplay,
                              const LimitFormatInputs& formatInputs) {
    ComputeTemplateLimitFromSpec(t, side, combination);
    const bool upper = side == LimitSide::Upper;
    if ((combination == kLinearCombination || combination == kRssCombination) && !t.BiasDataMode) {
        LimitFormatInputs in = formatInputs;
        in.shownOffset = usableFactor(t.ToleranceUnitFactor) *
                         (upper ? t.UpperToleranceOffset : t.LowerToleranceOffset);
        int decimals = nominalDecimals;
        const int n = LimitFormatDecimals(in, decimals);
        nominalDecimals = static_cast<qint16>(decimals);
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

bool AdjustForPhysicalLimit(Session& session, ParameterRecord& t, double centre, double bias) {
    if (t.TwoSided || !t.PhysicalLimitEntered || !NearlyEqual(centre + bias, t.PhysicalLimit))
        return false;
    session.BoundedDistributionUsed = true;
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

BiasOpeningSnapshot SaveStateAtLoad(Analysis& analysis, Session& session,
                                    const BiasWorksheetState& state) {
    BiasOpeningSnapshot s;
    const int i = state.parameterIndex != 0 ? 1 : 0;
    s.analysisChanged = session.AnalysisChanged;
    s.templateBiasHalfWidth = session.TemplateDistributionHalfWidth;
    s.suHalfWidth = analysis.bias.SUDistributionHalfWidth;
    s.mteHalfWidth = analysis.bias.MTEDistributionHalfWidth;
    s.biasOutdated = i == 0 ? session.SUBiasOutdated : session.MTEBiasOutdated;
    s.dofSettings = analysis.bias.BiasDofCalcSettings[i];
    // The bias rows' own Type B marks (rows 1 and 2), not the environment
    // and stress rows.
    s.typeBFlag = analysis.mainTable.rows[i].ErrorSourceTypeBFlag;
    s.mteTestPoint = state.isMeasuring() ? state.mteTestPointAtOpening : session.MTETestPoint;
    s.suNominal = analysis.records.SUParameter.NominalValue;
    s.suNominalFormat = analysis.records.SUParameter.NominalValueFormat;
    s.biasSign = analysis.records.ParameterBiasSign[i];
    s.includeBias = session.ParameterIncludeBias[i];
    s.entryFlag = session.ToleranceEntryFlags[i];
    s.offsetDisplayFormat = session.BiasOffsetDisplayFormat[i];
    s.suBiasU = session.SUBiasStdUncertainty;
    s.mteBiasU = session.MTEBiasStdUncertainty;
    return s;
}

void RestoreStateAtLoad(Analysis& analysis, Session& session, const BiasWorksheetState& state,
                        const BiasOpeningSnapshot& s) {
    const int i = state.parameterIndex != 0 ? 1 : 0;
    session.AnalysisChanged = s.analysisChanged;
    session.TemplateDistributionHalfWidth = s.templateBiasHalfWidth;
    analysis.bias.SUDistributionHalfWidth = s.suHalfWidth;
    analysis.bias.MTEDistributionHalfWidth = s.mteHalfWidth;
    (i == 0 ? session.SUBiasOutdated : session.MTEBiasOutdated) = s.biasOutdated;
    analysis.bias.BiasDofCalcSettings[i] = s.dofSettings;
    analysis.mainTable.rows[i].ErrorSourceTypeBFlag = s.typeBFlag;
    session.MTETestPoint = s.mteTestPoint;
    analysis.records.SUParameter.NominalValue = s.suNominal;
    analysis.records.SUParameter.NominalValueFormat = s.suNominalFormat;
    analysis.records.ParameterBiasSign[i] = s.biasSign;
    session.ParameterIncludeBias[i] = s.includeBias;
    session.ToleranceEntryFlags[i] = s.entryFlag;
    session.BiasOffsetDisplayFormat[i] = s.offsetDisplayFormat;
    session.SUBiasStdUncertainty = s.suBiasU;
    session.MTEBiasStdUncertainty = s.mteBiasU;
}

void RestoreRecordsAtLoad(Analysis& analysis, Session& session, const BiasWorksheetState& state,
                          const BiasOpeningSnapshot& s) {
    RestoreItemRecord(session);
    RestoreParameterRecord(analysis, session);
    PutTemplateUnitID(session);
    PutTemplateParameter(analysis, session);
    analysis.records.SUParameter.NominalValue = s.suNominal;
    analysis.records.SUParameter.NominalValueFormat = s.suNominalFormat;
    if (state.isSubject() || state.isMeasuring())
        StoreParameterOf(analysis, session, state.isSubject());
    if (state.isSubject() || state.isMeasuring()) {
        // The fields outside the records (limits, sidedness, bias reference)
        // come back as well: the stores are as they were at opening.
        const KeptStores& k = keptStores();
        session.SUItem = k.suItem;
        session.MTEItem = k.mteItem;
        analysis.records.SUParameter = k.suParameter;
        analysis.records.MTEParameter = k.mteParameter;
        session.MTETestPoint = k.mteTestPoint;
        session.SUBiasOutdated = k.suOutdated;
        session.MTEBiasOutdated = k.mteOutdated;
    }
}

bool DetectWorksheetChanges(Analysis& analysis, Session& session, const BiasWorksheetState& state) {
    const bool kept = session.AnalysisChanged;
    session.AnalysisChanged = false;
    CompareTemplateWithBackup(analysis, session);
    const bool changed = session.AnalysisChanged;
    if (!changed)
        session.AnalysisChanged = kept;
    const ParameterRecord& p =
        state.isMeasuring() ? analysis.records.MTEParameter : analysis.records.SUParameter;
    const int mark = state.isMeasuring() ? 2 : 1;
    while (session.MainStepDone.size() <= mark)
        session.MainStepDone.append(0);
    session.MainStepDone[mark] = p.NominalValue != 0 || p.UpperToleranceOffset != 0 ||
                                         p.LowerToleranceOffset != 0 || p.PctInTolerance != 0
                                     ? -1
                                     : 0;
    return changed;
}

namespace {

void setReferencePoint(Session& session, ParameterRecord& p, double tolerance) {
    const double pct = session.TemplateParameter.PctInTolerance;
    p.ReliabilityPoint = ReferencePointFor(pct, p.EOP, p.AOP, tolerance);
    if (p.ReliabilityPoint == QLatin1String("User") && p.ReliabilityA != 0 && p.ReliabilityB != 0 &&
        p.ReliabilityC != 0 && session.ReliabilityModelPercent < 100) {
        ui().processEvents();
        const CalibrationIntervalResult interval = CalibrationInterval(
            session, p.BiasCalcTime, p.ReliabilityA, p.ReliabilityB, p.ReliabilityC, pct / 100);
        ShowRefusals(interval.refusals);
        if (interval.failure == IntervalFailure::None)
            p.BiasCalcTime = interval.T;
        ui().processEvents();
    }
}

void writeCommon(Session& session, const BiasWorksheetState& s, ParameterRecord& p,
                 const OkInputs& in) {
    p.LimitDistribution = session.TemplateParameter.LimitDistribution;
    p.SpecOption = static_cast<qint16>(s.specCombination);
    p.PctOfReadingUnits = session.TemplateParameter.PctOfReadingUnits;
    p.PctOfScaleUnits = session.TemplateParameter.PctOfScaleUnits;
    p.PctOfRangeUnits = session.TemplateParameter.PctOfRangeUnits;
    session.BiasOffsetDisplayFormat[s.isSubject() ? 0 : 1] = FormatLike(in.parameterBiasShown);
}

void writeBiasTime(Session& session, ParameterRecord& p) {
    p.BiasCalcTime = session.BiasCalcTime;
    p.BiasCalcTimeUnits = session.BiasCalcTimeUnits;
    p.BiasCalcTimeFormat = session.BiasCalcTimeFormat;
}

}  // namespace

BiasResult WriteBackParameter(Analysis& analysis, Session& session, BiasWorksheetState& s,
                              const OkInputs& in, const BiasOpeningSnapshot& snapshot) {
    const ParameterRecord& t = session.TemplateParameter;
    if (s.isSubject()) {
        StoreParameterOf(analysis, session, true);
        analysis.records.SUParameter.BiasDataMode = t.BiasDataMode;
        analysis.records.SUParameter.DisplayUnitOption = t.DisplayUnitOption;
        analysis.records.SUParameter.UpperToleranceOffset = t.UpperToleranceOffset;
        analysis.records.SUParameter.LowerToleranceOffset = t.LowerToleranceOffset;
        analysis.records.SUParameter.UpperLimit = t.NominalValue + t.UpperToleranceOffset;
        analysis.records.SUParameter.LowerLimit = t.NominalValue + t.LowerToleranceOffset;
        analysis.records.SUParameter.PctInTolerance = t.PctInTolerance;
        analysis.records.SUParameter.PctInToleranceFormat = t.PctInToleranceFormat;
        writeBiasTime(session, analysis.records.SUParameter);
        session.SUBiasOutdated = true;
        analysis.records.SUParameter.NominalValue = t.NominalValue;
        if (analysis.records.MTEParameter.NominalValue == 0) {
            analysis.records.MTEParameter.NominalValue = t.NominalValue;
            analysis.records.MTEParameter.NominalValueFormat =
                analysis.records.SUParameter.NominalValueFormat;
        }
        if (analysis.records.MTEParameter.OffsetUnits.isEmpty()) {
            analysis.records.MTEParameter.OffsetUnits = analysis.records.SUParameter.OffsetUnits;
            if (analysis.records.SUParameter.OffsetUnits.trimmed().isEmpty())
                analysis.records.MTEParameter.ToleranceUnitFactor =
                    analysis.records.SUParameter.ToleranceUnitFactor;
        }
        if (analysis.records.MTEParameter.NominalUnits.isEmpty())
            analysis.records.MTEParameter.NominalUnits = analysis.records.SUParameter.NominalUnits;
        setReferencePoint(session, analysis.records.SUParameter, 1e-11);
        writeCommon(session, s, analysis.records.SUParameter, in);
    } else if (s.isMeasuring()) {
        StoreParameterOf(analysis, session, false);
        analysis.records.MTEParameter.BiasDataMode = t.BiasDataMode;
        analysis.records.MTEParameter.DisplayUnitOption = t.DisplayUnitOption;
        analysis.records.MTEParameter.PctInTolerance = t.PctInTolerance;
        analysis.records.MTEParameter.PctInToleranceFormat = t.PctInToleranceFormat;
        writeBiasTime(session, analysis.records.MTEParameter);
        analysis.records.MTEParameter.UpperToleranceOffset = t.UpperToleranceOffset;
        analysis.records.MTEParameter.LowerToleranceOffset = t.LowerToleranceOffset;
        session.MTEBiasOutdated = true;
        // The subject's nominal value is the analyst's: OK replaced it before
        // this only on Yes, and a No keeps it.
        if (analysis.records.SUParameter.NominalValue == t.NominalValue &&
            analysis.records.SUParameter.UpperToleranceOffset == 0 &&
            analysis.records.SUParameter.LowerToleranceOffset == 0) {
            analysis.records.SUParameter.NominalValueFormat = t.NominalValueFormat;
            analysis.records.SUParameter.NominalUnits = t.NominalUnits;
            session.MTETestPoint = t.NominalValue;
            analysis.records.MTEParameter.NominalValueFormat =
                analysis.records.SUParameter.NominalValueFormat;
            analysis.records.MTEParameter.NominalUnits = t.NominalUnits;
        }
        analysis.records.MTEParameter.NominalValue = t.NominalValue;
        analysis.records.MTEParameter.UpperLimit = t.NominalValue + t.UpperToleranceOffset;
        analysis.records.MTEParameter.LowerLimit = t.NominalValue + t.LowerToleranceOffset;
        setReferencePoint(session, analysis.records.MTEParameter,
                          std::pow(10.0, -ControlDecimalPlaces(in.pctInTolShown)));
        writeCommon(session, s, analysis.records.MTEParameter, in);
    } else {
        return {};
    }

    // The bias with the core; a failure keeps the outdated mark.
    const bool outdatedBefore = s.biasOutdated;
    session.ToleranceRecomputeNeeded = true;
    session.ErrorFlag = false;
    if (flaggedParameterBias(analysis, session)) {
        s.biasOutdated = outdatedBefore;
    } else {
        s.biasOutdated = false;
    }

    BiasResult r;
    r.errorSource = s.isSubject() ? 0 : 1;
    ParameterRecord& p = storeOf(analysis, s);
    double u = s.isSubject() ? session.SUBiasStdUncertainty : session.MTEBiasStdUncertainty;
    if (t.BiasDataMode) {
        (s.isSubject() ? session.SUDegFreedomOption : session.MTEDegFreedomOption) =
            in.degFreedomShown;
        if (t.BiasUncertainty == 0)
            u = 0;
        r.stdUncertainty = u;
    } else {
        if (p.UpperToleranceOffset == p.LowerToleranceOffset)
            u = 0;
        r.stdUncertainty = u * analysis.records.SUParameter.ToleranceUnitFactor;
    }
    const ShownNumber pct = ReadShownNumber(in.pctInTolShown);
    if (pct.value > 0) {
        r.confidence = pct.value;
        r.confidenceFormat = pct.format;
    }
    (s.isSubject() ? session.SUToleranceFlag : session.MTEToleranceFlag) = s.toleranceFlag;
    (s.isSubject() ? session.SUBiasOutdated : session.MTEBiasOutdated) = s.biasOutdated;
    (s.isSubject() ? session.SUPlotOutdated : session.MTEPlotOutdated) =
        session.ToleranceDataChanged ||
        analysis.records.SUParameter.NominalValue != snapshot.suNominal;
    p.BiasDataOption = t.BiasDataOption;
    const int c = s.isSubject() ? 2 : 1;
    analysis.samples.DataEntryCorrectionFactor[c] = -t.BiasOffset;
    analysis.samples.DataEntryCorrectionFactorFormat[c] = t.BiasOffsetFormat;
    r.storedDegreesOfFreedom = BiasRowDegreesOfFreedom(p);
    r.nominalUnits = p.NominalUnits;
    r.offsetUnits = p.OffsetUnits;
    return r;
}

QString WriteSystemInput(Analysis& analysis, Session& session) {
    analysis.system[0].ModuleOutputParameter = analysis.records.MeasurementArea;
    analysis.system.SystemModuleTable.ModuleOutputValue[0] =
        analysis.records.SUParameter.NominalValue;
    analysis.system[0].ModuleOutputValueFormat = analysis.records.SUParameter.NominalValueFormat;
    analysis.system[0].ModuleOutputUnits = analysis.records.SUParameter.NominalUnits;
    analysis.system[0].ModuleUncertaintyUnits = analysis.records.SUParameter.OffsetUnits;
    if (analysis.records.SUParameter.ToleranceUnitFactor == 0)
        analysis.records.SUParameter.ToleranceUnitFactor = 1;
    analysis.system[0].ModuleFactor = analysis.records.SUParameter.ToleranceUnitFactor;
    analysis.system[1].row(31).ModuleParameterNominal = analysis.records.SUParameter.NominalValue;
    analysis.system[1].row(31).ModuleParameterNominalUnits =
        analysis.records.SUParameter.NominalUnits;
    const double u = session.SUBiasStdUncertainty;
    const QString f = SignificantDigitsFormat(u, 0.001);
    // The input's component (its coefficient times u) is the chain's to compute.
    analysis.system[1].ModuleInputUncertainty = u;
    analysis.system[1].ModuleInputUncertaintyFormat = f;
    analysis.system[1].row(31).ModuleParameterStdUncertainty = u;
    analysis.system[1].row(31).ModuleParameterStdUncertaintyFormat = f;
    analysis.system.SystemModuleTable.ModuleOutputUncertainty[0] = u;
    analysis.system[0].ModuleOutputUncertaintyFormat = f;
    const double v = u * analysis.records.SUParameter.ToleranceUnitFactor;
    return formatNumber(v, SignificantDigitsFormat(v, 0.001)) + QLatin1Char(' ') +
           analysis.records.SUParameter.OffsetUnits;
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
