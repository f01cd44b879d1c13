#include "screens/main/MainScreenEdits.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/CombinedUncertainty.h"
#include "core/DegreesOfFreedom.h"
#include "core/Distributions.h"
#include "core/MainScreenLogic.h"
#include "core/MathLibrary.h"
#include "core/Statistics.h"
#include "core/UncertaintyTypes.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "screens/main/MainScreenView.h"
#include "screens/main/TotalRowText.h"

namespace {

constexpr int kTotal = MainGrid::TotalRow;
constexpr double kPiValue = std::numbers::pi;
// The combination sums the rows' squares and its degrees of freedom square
// that sum again: a typed value keeps the fourth power of all rows finite.
const double kLargestEntry = std::pow(std::numeric_limits<double>::max() / (13.0 * 13.0), 0.25);

bool isBiasRow(int row) {
    return row == 1 || row == 2;
}

ParameterRecord& biasParameter(int row) {
    return row == 1 ? SUParameter : MTEParameter;
}

double normalCoverage(double pct) {
    const SearchResult k = CoverageFromContainment(pct, 0.0);
    if (k.failed)
        ErrorFlag = true;
    return k.value;
}

double toleranceFactor() {
    if (SUParameter.ToleranceUnitFactor == 0.0)
        SUParameter.ToleranceUnitFactor = 1.0;
    return SUParameter.ToleranceUnitFactor;
}

// A number the cell shows, or nothing ("infinite", empty or other text).
std::optional<double> cellNumber(const MainScreenView& view, int row, int col) {
    return shownNumber(view.cellText(row, col));
}

void showU(MainScreenView& v, int row) {
    const int i = row - 1;
    v.setCellText(
        row, 3,
        rowUncertaintyText(ErrorSourceStdUncertainty[i], ErrorSourceStdUncertaintyFormat[i]));
}

void showL(MainScreenView& v, int row) {
    const int i = row - 1;
    v.setCellText(row, 5, rowUncertaintyText(ErrorSourceLimits[i], ErrorSourceLimitsFormat[i]));
}

void showP(MainScreenView& v, int row, double pct) {
    v.setCellText(row, 4, formatNumber(pct, ErrorSourceConfidenceFormat[row - 1]));
}

void assignTypes(MainScreenView& v) {
    AssignUncertaintyTypes(gAnalysis, gSession, 10, Screen::MainScreen);
    v.fillTypeColumn();
}

// The parameter behind a bias row takes the row's values as its bias data.
void biasRowUpdate(int row, double pct) {
    ParameterRecord& par = biasParameter(row);
    const int i = row - 1;
    const double f = toleranceFactor();
    (row == 1 ? SUBiasStdUncertainty : MTEBiasStdUncertainty) = ErrorSourceStdUncertainty[i] / f;
    par.UpperToleranceOffset = ErrorSourceLimits[i] / f;
    par.LowerToleranceOffset = -par.UpperToleranceOffset;
    par.UpperLimit = SUParameter.NominalValue + par.UpperToleranceOffset;
    par.LowerLimit = SUParameter.NominalValue - par.UpperToleranceOffset;
    par.PctInTolerance = pct;
}

double confidenceCellValue(const MainScreenView& v, int row) {
    return cellNumber(v, row, 4).value_or(ErrorSourceConfidence[row - 1]);
}

// A resolution uncertainty from limits doubles for the resolution type that
// the worksheet marks so.
void resolutionRule(int row) {
    const int i = row - 1;
    if (row == 5 && SUParameter.ResolutionType == 1 && SUParameter.ResolutionFlag == 1)
        ErrorSourceStdUncertainty[i] *= 2.0;
    else if (row == 6 && MTEParameter.ResolutionType == 1 && MTEParameter.ResolutionFlag == 1)
        ErrorSourceStdUncertainty[i] *= 2.0;
}

void chooseLimitsDistribution(int row) {
    TemplateParameter.Distribution =
        isBiasRow(row) ? biasParameter(row).Distribution : distribution::kNormal;
}

// The confidence that +-L holds for a bias row by its parameter's bounded
// distribution, x being L over the half-width.
double boundedRowConfidence(const QString& name, double x, double L, double u) {
    if (x >= 1.0)
        return 100.0;
    if (name == distribution::kUniform)
        return 100.0 * x;
    if (name == distribution::kCosine)
        return (x + std::sin(kPiValue * x) / kPiValue) * 100.0;
    if (name == distribution::kUShaped)
        return InverseSine(x) * 200.0 / kPiValue;
    if (name == distribution::kQuadratic)
        return x * (3.0 - x * x) * 50.0;
    if (name == distribution::kTriangular)
        return x * (2.0 - x) * 100.0;
    double p = 0.0;
    ContainmentFromCoverage(L, u, p);
    return p;
}

}  // namespace

void uncertaintyByShape(double L, double pct, double& u) {
    const ShapeUncertainty r = UncertaintyFromLimitsByShape(gSession, L, pct, u);
    u = r.u;
    if (r.failed)
        ErrorFlag = *r.failed;
    if (r.refusal)
        ShowRefusal(*r.refusal);
}

std::optional<double> shownNumber(const QString& text) {
    if (TrimToNumeric(extractedNumberText(text)).isEmpty())
        return std::nullopt;
    return ControlNumber(text);
}

std::optional<double> typedEntry(const QString& text, EntryKind kind) {
    // Typed under the regional separators that the cells are shown with.
    QString s = text.trimmed();
    // A blank separator means none was read from the system yet.
    const auto orDefault = [](const QString& sep, const char* fallback) {
        return sep.trimmed().isEmpty() ? QString::fromLatin1(fallback) : sep;
    };
    const QString group = orDefault(ThousandsSeparator, ",");
    const QString point = orDefault(DecimalSeparator, ".");
    s.remove(group);
    s.replace(point, QStringLiteral("."));
    bool ok = false;
    const double v = QLocale::c().toDouble(s, &ok);
    if (!ok || !std::isfinite(v) || v < 0.0 || v > kLargestEntry)
        return std::nullopt;
    if (kind == EntryKind::Confidence && v >= 100.0)
        return std::nullopt;
    return v;
}

void refuseEntry(MainScreenView& view, int row, int col, const QString& typed) {
    // The old text first: whatever runs while the message is up reads it.
    view.setCellText(row, col, view.gridCellText());
    MsgBox(typed + QStringLiteral("\nis not a valid entry.\nPlease Try Again."), MsgButtons::OK,
           MsgIcon::Information, QStringLiteral("Illegal Entry"));
}

void recombineTotal(MainScreenView& view) {
    computeTotalRow(gAnalysis, gSession, gSettings);
    ErrorSourceLimits[12] = TotalErrorLimits;
    // The limits just computed used these degrees of freedom: the cell shows them.
    view.setCellText(kTotal, 6, degreesOfFreedomCell(gAnalysis, kTotal - 1).text);
    if (CombinedVarianceInvalid) {
        view.setCellText(kTotal, 3, kNotComputedText);
        view.setCellText(kTotal, 5, kNotComputedText);
        return;
    }
    view.setCellText(
        kTotal, 3,
        formatNumber(ErrorSourceStdUncertainty[12], ErrorSourceStdUncertaintyFormat[12]));
    view.setCellText(kTotal, 5, formatNumber(TotalErrorLimits, ErrorSourceLimitsFormat[12]));
}

namespace {

// A committed cell changes the total, and the growth panel projects the total.
void recombineCommittedTotal(MainScreenView& view) {
    recombineTotal(view);
    assignTypes(view);
    UserEdited = true;
    view.growthChanged();
    UserEdited = false;
}

}  // namespace

bool EditStdUncertaintyCell(MainScreenView& view, int row, const QString& typed) {
    const auto v = typedEntry(typed, EntryKind::NonNegative);
    if (!v) {
        refuseEntry(view, row, 3, typed);
        return false;
    }
    if (!UserEdited)
        return true;
    if (row == kTotal) {
        // The total's u is not typed; the limits follow the combination once.
        if (TotalsComputed) {
            TotalsComputed = false;
            double k = 0.0;
            if (totalCoverageUsesStudentsT(TotalDegreesOfFreedom) && MeanOption[1] == 0)
                StudentsTQuantile(TotalConfidence / 100.0, TotalDegreesOfFreedom, k);
            else
                k = normalCoverage(TotalConfidence);
            const double u = ErrorSourceStdUncertainty[12];
            TotalErrorLimits = u > 0.0 ? k * u : 0.0;
            ErrorSourceLimits[12] = TotalErrorLimits;
            view.setCellText(kTotal, 5,
                             formatNumber(TotalErrorLimits, ErrorSourceLimitsFormat[12]));
            UserEdited = true;
            view.growthChanged();
        }
        return true;
    }
    const int i = row - 1;
    // A typed u stands alone: no worksheet, infinite degrees of freedom.
    ErrorSourceDegFreedom[i] = 0.0;
    RowErrorLimitsEntered[i] = false;
    RowStdUncertaintyEntered[i] = true;
    ErrorSourceDefined[i] = false;
    if (row == 3)
        DataEntrySampleSizeTyped[2] = false;
    if (row == 4)
        DataEntrySampleSizeTyped[1] = false;
    if (isBiasRow(row)) {
        ParameterRecord& par = biasParameter(row);
        par.BiasDataMode = false;
        par.TwoSided = true;
        par.SingleSidedUpper = false;
        par.SingleSidedLower = false;
        par.ToleranceCategory = QStringLiteral("Two-Sided");
        par.Distribution = distribution::kNormal;
        (row == 1 ? SUBiasOutdated : MTEBiasOutdated) = true;
    }
    ErrorSourceStdUncertainty[i] = *v;
    double& p = ErrorSourceConfidence[i];
    if (p == 0.0)
        view.ConfidenceDerived = true;
    if (!view.ConfidenceDerived)
        p = confidenceCellValue(view, row);
    if (p > 0.0) {
        ErrorSourceLimits[i] = normalCoverage(p) * *v;
        showL(view, row);
    } else {
        if (ErrorSourceLimits[i] <= 0.0)
            return true;
        double derived = 0.0;
        ContainmentFromCoverage(ErrorSourceLimits[i], *v, derived);
        ErrorSourceConfidenceFormat[i] =
            DecimalFormat(std::max<int>(DecimalPlacesOf(ErrorSourceConfidenceFormat[i]), 2));
        showP(view, row, derived);
        p = view.ConfidenceDerived ? 0.0 : derived;
    }
    toleranceFactor();
    if (isBiasRow(row)) {
        biasRowUpdate(row, confidenceCellValue(view, row));
        if (row == 2)
            MTEGridUpperLimit = MTEParameter.UpperToleranceOffset;
    }
    recombineTotal(view);
    assignTypes(view);
    view.fillDegreesOfFreedomColumn();
    return true;
}

void CommitStdUncertaintyCell(MainScreenView& view, int row) {
    // The total's u is never typed: whatever the cell holds goes, even after
    // the growth recomputation cleared UserEdited.
    if (row == kTotal) {
        UserEdited = false;
        view.setCellText(
            kTotal, 3,
            formatNumber(ErrorSourceStdUncertainty[12], ErrorSourceStdUncertaintyFormat[12]));
        return;
    }
    if (!UserEdited)
        return;
    UserEdited = false;
    const int i = row - 1;
    const double p = ErrorSourceConfidence[i];
    if (ErrorSourceStdUncertainty[i] <= 0.0 && ErrorSourceLimits[i] > 0.0 && p > 0.0) {
        if (isBiasRow(row))
            TemplateParameter.Distribution = biasParameter(row).Distribution;
        else
            TemplateParameter.Distribution =
                p >= 100.0 ? distribution::kUniform : distribution::kNormal;
        uncertaintyByShape(ErrorSourceLimits[i], p, ErrorSourceStdUncertainty[i]);
    }
    showU(view, row);
    recombineCommittedTotal(view);
}

bool EditErrorLimitsCell(MainScreenView& view, int row, const QString& typed) {
    const auto v = typedEntry(typed, EntryKind::NonNegative);
    if (!v) {
        refuseEntry(view, row, 5, typed);
        return false;
    }
    if (!UserEdited)
        return true;
    if (row == kTotal) {
        // The total's limits follow from its u and confidence.
        if (!PrecisionChanged) {
            UserEdited = true;
            view.growthChanged();
        }
        return true;
    }
    const int i = row - 1;
    double& u = ErrorSourceStdUncertainty[i];
    double& L = ErrorSourceLimits[i];
    double& p = ErrorSourceConfidence[i];
    if (!PrecisionChanged)
        L = *v;
    double a = 0.0;
    if (isBiasRow(row)) {
        const ParameterRecord& par = biasParameter(row);
        TemplateParameter.Distribution = par.Distribution;
        const double half = row == 1 ? SUDistributionHalfWidth : MTEDistributionHalfWidth;
        a = isBoundedDistribution(par.Distribution) && half > 0.0 ? half : par.UpperToleranceOffset;
    }
    if (p == 0.0)
        view.ConfidenceDerived = true;
    if (!view.ConfidenceDerived)
        p = confidenceCellValue(view, row);
    const bool defined = ErrorSourceDefined[i];
    if (p > 0.0 && !defined) {
        TemplateParameter.Distribution =
            p >= 100.0 ? distribution::kUniform : distribution::kNormal;
        uncertaintyByShape(L, p, u);
        showU(view, row);
    } else if (u > 0.0) {
        const double n = ErrorSourceDegFreedom[i];
        double derived = 0.0;
        if (!isInfiniteStoredDegreesOfFreedom(n) && defined)
            derived = tDistribution(L / u, n - 1.0) * 100.0;
        else if (!isBiasRow(row) || a <= 0.0)
            ContainmentFromCoverage(L, u, derived);
        else
            derived = boundedRowConfidence(TemplateParameter.Distribution,
                                           (L / toleranceFactor()) / a, L, u);
        showP(view, row, derived);
        p = view.ConfidenceDerived ? 0.0 : derived;
    }
    toleranceFactor();
    if (isBiasRow(row) && !defined) {
        biasRowUpdate(row, confidenceCellValue(view, row));
        if (row == 2 && !MTEParameter.SpecFromDatabase)
            MTEParameter.NominalValue = SUParameter.NominalValue;
    }
    recombineTotal(view);
    assignTypes(view);
    return true;
}

void CommitErrorLimitsCell(MainScreenView& view, int row) {
    if (row == kTotal) {
        UserEdited = false;
        view.setCellText(kTotal, 5, formatNumber(TotalErrorLimits, ErrorSourceLimitsFormat[12]));
        ErrorSourceLimits[12] = TotalErrorLimits;
        return;
    }
    if (!UserEdited)
        return;
    UserEdited = false;
    view.setPainting(false);
    const int i = row - 1;
    // A cell that shows no number keeps the stored limits.
    if (const auto shown = cellNumber(view, row, 5); shown && *shown >= 0.0)
        ErrorSourceLimits[i] = *shown;
    const double p = ErrorSourceConfidence[i], u = ErrorSourceStdUncertainty[i];
    if (ErrorSourceLimits[i] <= 0.0 && p > 0.0 && u > 0.0)
        ErrorSourceLimits[i] = normalCoverage(p) * u;
    showL(view, row);
    recombineCommittedTotal(view);
    view.setPainting(true);
}

double rowCoverageFactor(int row, double pct) {
    const int i = row - 1;
    const double P = pct / 100.0;
    const double n = ErrorSourceDegFreedom[i];
    if (n > 1.0) {
        const double k = tOrNormalCoverageFactor(P, n - 1.0);
        if (row == 3)
            DataEntryTStatistic[2] = k;
        if (row == 4)
            DataEntryTStatistic[1] = k;
        return k;
    }
    if (!isBiasRow(row))
        return normalCoverage(pct);

    const ParameterRecord& par = biasParameter(row);
    TemplateParameter.BiasOffset = par.BiasOffset;
    TemplateParameter.PhysicalLimit = par.PhysicalLimit;
    TemplateParameter.NominalValue = SUParameter.NominalValue;
    TemplateParameter.TwoSided = false;
    TemplateParameter.SingleSidedUpper = false;
    TemplateParameter.SingleSidedLower = false;
    if (par.SingleSidedLower)
        TemplateParameter.SingleSidedLower = true;
    else if (par.SingleSidedUpper)
        TemplateParameter.SingleSidedUpper = true;
    else
        TemplateParameter.TwoSided = true;

    const double o =
        row == 1 && ParameterIncludeBias[0] ? ParameterBiasSign[0] * SUParameter.BiasOffset : 0.0;
    const bool atNominal = !TemplateParameter.TwoSided &&
                           std::abs(TemplateParameter.NominalValue + TemplateParameter.BiasOffset -
                                    TemplateParameter.PhysicalLimit) < 1e-10;
    const bool upper = TemplateParameter.SingleSidedUpper;
    const double a = row == 1 ? SUDistributionHalfWidth : MTEDistributionHalfWidth;
    const double f = toleranceFactor();
    const double u = ErrorSourceStdUncertainty[i];
    const QString& name = par.Distribution;
    const auto fromPoint = [&](double x) { return (a * x * f + (upper ? o : -o)) / u; };
    if (name == distribution::kQuadratic) {
        const double x = boundedContainmentFraction(name, P).value;
        return atNominal ? fromPoint(x) : std::sqrt(5.0) * x;
    }
    if (name == distribution::kCosine) {
        const SearchResult inverse = boundedContainmentFraction(name, P);
        ErrorFlag = inverse.failed;
        const double x = inverse.value;
        return atNominal ? fromPoint(x) : x / std::sqrt(1.0 / 3.0 - 2.0 / (kPiValue * kPiValue));
    }
    if (name == distribution::kUShaped)
        return std::sqrt(2.0) * std::sin(P * kPiValue / 2.0);
    if (name == distribution::kUniform) {
        if (atNominal && a > 0.0)
            return std::sqrt(3.0) * (upper ? P + o / a : P - o / a);
        return std::sqrt(3.0) * P;
    }
    if (name == distribution::kTriangular)
        return std::sqrt(6.0) * (1.0 - std::sqrt(1.0 - P));
    return normalCoverage(pct);
}

bool EditConfidenceCell(MainScreenView& view, int row, const QString& typed) {
    const auto v = typedEntry(typed, EntryKind::Confidence);
    if (!v) {
        refuseEntry(view, row, 4, typed);
        return false;
    }
    if (!UserEdited)
        return true;
    if (row == kTotal) {
        TotalConfidence = *v;
        view.showTotalErrorLimits();
        return true;
    }
    const int i = row - 1;
    double& u = ErrorSourceStdUncertainty[i];
    double& L = ErrorSourceLimits[i];
    double& p = ErrorSourceConfidence[i];
    p = *v;
    toleranceFactor();
    if (p == 0.0)
        return true;
    const auto uFromLimits = [&] {
        chooseLimitsDistribution(row);
        uncertaintyByShape(L, p, u);
        resolutionRule(row);
        showU(view, row);
    };
    if (!ErrorSourceDefined[i]) {
        if (u > 0.0 && RowStdUncertaintyEntered[i]) {
            L = normalCoverage(p) * u;
            showL(view, row);
        } else if (L > 0.0 && RowErrorLimitsEntered[i]) {
            uFromLimits();
            recombineTotal(view);
        }
        if (isBiasRow(row))
            biasRowUpdate(row, p);
        return true;
    }
    if (u > 0.0) {
        L = rowCoverageFactor(row, p) * u;
        showL(view, row);
        return true;
    }
    if (L <= 0.0)
        return true;
    uFromLimits();
    if (isBiasRow(row))
        biasRowUpdate(row, p);
    recombineTotal(view);
    return true;
}

void CommitConfidenceCell(MainScreenView& view, int row) {
    if (!UserEdited)
        return;
    UserEdited = false;
    if (row == kTotal)
        view.setCellText(kTotal, 4, formatNumber(TotalConfidence, TotalConfidenceFormat));
    else
        showP(view, row, ErrorSourceConfidence[row - 1]);
    recombineCommittedTotal(view);
}

void ApplyIncludeInTotal(MainScreenView& view, int row) {
    if (view.formLoading())
        return;
    UseDefaultCombination = false;
    if (row < 1 || row >= kTotal)
        return;
    view.setPainting(false);
    view.setTypeCellGreyed(row, !IncludeInTotal[row - 1]);
    recombineTotal(view);
    if (!(ErrorSourceStdUncertainty[12] > 0.0)) {
        TotalErrorLimits = 0.0;
        ErrorSourceLimits[12] = 0.0;
        view.setCellText(kTotal, 5, formatNumber(0.0, ErrorSourceLimitsFormat[12]));
    }
    assignTypes(view);
    UserEdited = true;
    view.growthChanged();
    view.setPainting(true);
}
