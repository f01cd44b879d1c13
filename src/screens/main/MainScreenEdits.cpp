/*
 * Takes what is typed into the u, limits and confidence cells of the main table and keeps the
 * three in step, so that changing one recomputes another and then the total. An edit function
 * checks the text, stores the value and derives the rest; the matching commit function writes the
 * final cell text and recombines the total. The session's UserEdited flag links the two: a source
 * row's edit stores nothing without it, and its commit clears it, so a second commit has no
 * effect. The view's ConfidenceDerived flag is shared too and tells a stated confidence from a
 * computed one. Rows 1 and 2 also write through to the bias data of their parameter.
 */
#include "screens/main/MainScreenEdits.h"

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
#include "core/TemplateIdentification.h"
#include "core/UncertaintyTypes.h"
#include "document/MainTableComputations.h"
#include "document/TotalRowCells.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "screens/main/MainScreenView.h"
#include "ui/ComputationFlags.h"

namespace {

// Grid rows count from 1 and the stored rows from 0, hence the row - 1 throughout and rows[12] for
// the total.
constexpr int kTotal = MainGrid::TotalRow;
constexpr double kPiValue = std::numbers::pi;
// The combination sums the rows' squares and its degrees of freedom square
// that sum again: a typed value keeps the fourth power of all rows finite.
const double kLargestEntry = std::pow(std::numeric_limits<double>::max() / (13.0 * 13.0), 0.25);

bool isBiasRow(int row) {
    return row == 1 || row == 2;
}

// The parameter of bias row 1 or 2.
ParameterSide biasRowSide(int row) {
    return row == 1 ? ParameterSide::Subject : ParameterSide::Measuring;
}

// Returns the live record, so writes through it stay. Callers test isBiasRow first: any row other
// than 1 would give the measuring parameter.
ParameterRecord& biasParameter(const StateGroups& groups, int row) {
    return groups.analysis.records.parameter(biasRowSide(row));
}

// Takes percent, not a fraction. A failed search raises ErrorFlag but a success does not clear it,
// and the value found is returned either way.
double normalCoverage(const StateGroups& groups, double pct) {
    const SearchResult k = CoverageFromContainment(pct, 0.0);
    if (k.failed)
        groups.session.ErrorFlag = true;
    return k.value;
}

// Replaces a stored factor of 0 by 1 before returning it, as callers divide by the result. Some
// calls below ignore the value and want just this repair.
double toleranceFactor(const StateGroups& groups) {
    if (groups.analysis.records.SUParameter.ToleranceUnitFactor == 0.0)
        groups.analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
    return groups.analysis.records.SUParameter.ToleranceUnitFactor;
}

// A number the cell shows, or nothing ("infinite", empty or other text).
std::optional<double> cellNumber(const MainScreenView& view, int row, int col) {
    return shownNumber(view.cellText(row, col));
}

// Changes the cell and not the stored confidence, which lets a derived confidence be shown while 0
// stays stored.
void showP(const StateGroups& groups, MainScreenView& v, int row, double pct) {
    v.setCellText(
        row, MainGrid::ConfidenceColumn,
        formatNumber(pct, groups.analysis.mainTable.rows[row - 1].ErrorSourceConfidenceFormat));
}

void assignTypes(const StateGroups& groups, MainScreenView& v) {
    AssignUncertaintyTypes(groups.analysis, groups.session, 10, Screen::MainScreen);
    v.fillTypeColumn();
}

// The parameter behind a bias row takes the row's values as its bias data.
void biasRowUpdate(const StateGroups& groups, int row, double pct) {
    // The table holds the parameter's values times the tolerance factor, so they are divided by it
    // here. With limits 6, factor 2 and nominal 10 the offsets become +3 and -3 and the limits 13
    // and 7. The row's u and limits must be final before this runs.
    ParameterRecord& par = biasParameter(groups, row);
    const int i = row - 1;
    const double f = toleranceFactor(groups);
    groups.session.BiasStdUncertainty[biasRowSide(row)] =
        groups.analysis.mainTable.rows[i].ErrorSourceStdUncertainty / f;
    par.UpperToleranceOffset = groups.analysis.mainTable.rows[i].ErrorSourceLimits / f;
    par.LowerToleranceOffset = -par.UpperToleranceOffset;
    // Both bias rows are centred on the subject's nominal value, the measuring parameter's row
    // included.
    par.UpperLimit = groups.analysis.records.SUParameter.NominalValue + par.UpperToleranceOffset;
    par.LowerLimit = groups.analysis.records.SUParameter.NominalValue - par.UpperToleranceOffset;
    par.PctInTolerance = pct;
}

// The cell comes before the stored value because a derived confidence stands in the cell while the
// stored one is 0. The stored value serves when the cell shows no number.
double confidenceCellValue(const StateGroups& groups, const MainScreenView& v, int row) {
    return cellNumber(v, row, MainGrid::ConfidenceColumn)
        .value_or(groups.analysis.mainTable.rows[row - 1].ErrorSourceConfidence);
}

// A resolution uncertainty from limits doubles for the resolution type that
// the worksheet marks so.
void resolutionRule(const StateGroups& groups, int row) {
    const int i = row - 1;
    // Multiplies in place, so it belongs directly after u was computed anew from the limits; a
    // second run on the same u would double it again.
    if (row == 5 && groups.analysis.records.SUParameter.ResolutionType == 1 &&
        groups.analysis.records.SUParameter.ResolutionFlag == 1)
        groups.analysis.mainTable.rows[i].ErrorSourceStdUncertainty *= 2.0;
    else if (row == 6 && groups.analysis.records.MTEParameter.ResolutionType == 1 &&
             groups.analysis.records.MTEParameter.ResolutionFlag == 1)
        groups.analysis.mainTable.rows[i].ErrorSourceStdUncertainty *= 2.0;
}

// The shape reaches uncertaintyByShape through the session, not as an argument, so this has to be
// set before that call.
void chooseLimitsDistribution(const StateGroups& groups, int row) {
    groups.session.TemplateParameter.Distribution =
        isBiasRow(row) ? biasParameter(groups, row).Distribution : distribution::kNormal;
}

// The confidence that +-L holds for a bias row by its parameter's bounded
// distribution, x being L over the half-width.
double boundedRowConfidence(const QString& name, double x, double L, double u) {
    // Beyond the half-width a bounded distribution holds everything. The formulas below are valid
    // up to x = 1 and turn back after it: the quadratic one would give -100 at x = 2.
    if (x >= 1.0)
        return 100.0;
    // Each branch is the distribution's containment within x half-widths, in percent. At x = 0.5
    // the uniform gives 50, the cosine 81.8, the U-shaped 33.3, the quadratic 68.75 and the
    // triangular 75.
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
    // A name that matches none of the shapes above is judged by L and u instead of x.
    double p = 0.0;
    ContainmentFromCoverage(L, u, p);
    return p;
}

}  // namespace

void showRowUncertainty(const StateGroups& groups, MainScreenView& v, int row) {
    const int i = row - 1;
    v.setCellText(
        row, MainGrid::StdUncertaintyColumn,
        rowUncertaintyCell(groups.analysis.mainTable.rows[i]));
}

void showRowLimits(const StateGroups& groups, MainScreenView& v, int row) {
    const int i = row - 1;
    v.setCellText(row, MainGrid::LimitsColumn,
                  rowLimitsCell(groups.analysis.mainTable.rows[i]));
}

// Overwrites u with the result even when the computation reports a failure or a refusal. ErrorFlag
// is set to true or false when the result carries a verdict and otherwise keeps its value; the
// refusal is shown last, after u is stored.
void uncertaintyByShape(const StateGroups& groups, double L, double pct, double& u) {
    const ShapeUncertainty r = UncertaintyFromLimitsByShape(groups.session, L, pct, u);
    u = r.u;
    if (r.failed)
        groups.session.ErrorFlag = *r.failed;
    if (r.refusal)
        ShowRefusal(*r.refusal);
}

// An empty result differs from 0: callers can keep their stored value when the text holds no
// number, yet accept a shown zero.
std::optional<double> shownNumber(const QString& text) {
    if (TrimToNumeric(extractedNumberText(text)).isEmpty())
        return std::nullopt;
    return ControlNumber(text);
}

// Accepts finite numbers from 0 up to kLargestEntry and shows no message itself; the edit
// functions pass an empty result on to refuseEntry.
std::optional<double> typedEntry(const QString& text, EntryKind kind) {
    // Read as every other box reads a typed number: the regional separators,
    // the thousands separator only between groups of three digits.
    const std::optional<double> typed = numericValue(text);
    const bool ok = typed.has_value();
    const double v = typed.value_or(0.0);
    if (!ok || !std::isfinite(v) || v < 0.0 || v > kLargestEntry)
        return std::nullopt;
    // A normal distribution has no finite coverage factor at 100 percent, so 99.99 passes and 100
    // does not.
    if (kind == EntryKind::Confidence && v >= 100.0)
        return std::nullopt;
    return v;
}

void refuseEntry(MainScreenView& view, int row, int col, const QString& typed) {
    // The old text first: whatever runs while the message is up reads it.
    view.setCellText(row, col, view.gridCellText());
    // A text that is no number is told as every number box tells it; a number
    // the column cannot take is no valid entry.
    MsgBox(numericValue(typed)
               ? typed + QStringLiteral("\nis not a valid entry.\nPlease Try Again.")
               : TypedNumberRefusal(typed),
           MsgButtons::OK, MsgIcon::Information, kTypedNumberRefusalTitle);
}

CombinedUncertaintyResult combineTotal(const StateGroups& groups, MainScreenView& view) {
    const CombinedUncertaintyResult total =
        flaggedCombinedUncertainty(groups.analysis, groups.session);
    // The shown text and the pending mark change just when the combination was written. The
    // pending mark is used up by EditStdUncertaintyCell on the total row, which then computes the
    // limits once.
    if (total.written) {
        view.ShownTotal = totalRowCells(total, groups.analysis, groups.session, groups.settings);
        view.TotalLimitsPending = true;
    }
    return total;
}

// Combines first, since the cells below are filled from its outcome. When nothing was written, the
// u and limits cells are filled again from the earlier ShownTotal.
void recombineTotal(const StateGroups& groups, MainScreenView& view) {
    combineTotal(groups, view);
    // The limits just computed used these degrees of freedom: the cell shows them.
    view.setCellText(kTotal, MainGrid::DegreesOfFreedomColumn,
                     degreesOfFreedomCell(groups.analysis, kTotal - 1).text);
    view.setCellText(kTotal, MainGrid::StdUncertaintyColumn,
                     shownTotalUncertaintyText(view.ShownTotal));
    view.setCellText(kTotal, MainGrid::LimitsColumn, shownTotalLimitsText(view.ShownTotal));
}

namespace {

// A committed cell changes the total, and the growth panel projects the total.
void recombineCommittedTotal(const StateGroups& groups, MainScreenView& view) {
    // The commit functions have cleared UserEdited before calling this. It is raised again just
    // around growthChanged and cleared after it, so a repeated commit of the same cell returns
    // early.
    recombineTotal(groups, view);
    assignTypes(groups, view);
    groups.session.UserEdited = true;
    view.growthChanged();
    groups.session.UserEdited = false;
}

}  // namespace

// Returns false just for a refused text; true does not mean that something was stored. The text is
// checked before UserEdited, so an unusable text is refused even when no edit is marked.
bool EditStdUncertaintyCell(const StateGroups& groups, MainScreenView& view, int row,
                            const QString& typed) {
    const auto v = typedEntry(typed, EntryKind::NonNegative);
    if (!v) {
        refuseEntry(view, row, 3, typed);
        return false;
    }
    if (!groups.session.UserEdited)
        return true;
    if (row == kTotal) {
        // The total's u is not typed; the limits follow the combination once.
        if (view.TotalLimitsPending) {
            // Cleared before the work, so further calls for the same combination skip the block
            // until combineTotal sets it again.
            view.TotalLimitsPending = false;
            double k = 0.0;
            // The two sources of k take different units: Student's t gets the confidence as a
            // fraction, 0.95, and normalCoverage gets it in percent, 95.
            if (totalCoverageUsesStudentsT(groups.analysis.mainTable.TotalDegreesOfFreedom) &&
                groups.analysis.mainTable.MeanOption[1] == 0)
                StudentsTQuantile(groups.analysis.mainTable.TotalConfidence / 100.0,
                                  groups.analysis.mainTable.TotalDegreesOfFreedom, k);
            else
                k = normalCoverage(groups, groups.analysis.mainTable.TotalConfidence);
            const double u = groups.analysis.mainTable.rows[12].ErrorSourceStdUncertainty;
            keepTotalErrorLimits(groups.analysis.mainTable, groups.session, u > 0.0 ? k * u : 0.0);
            view.setCellText(
                kTotal, MainGrid::LimitsColumn,
                formatNumber(groups.session.TotalErrorLimits,
                             groups.analysis.mainTable.rows[12].ErrorSourceLimitsFormat));
            groups.session.UserEdited = true;
            view.growthChanged();
        }
        return true;
    }
    const int i = row - 1;
    // A typed u stands alone: no worksheet, infinite degrees of freedom.
    groups.analysis.mainTable.rows[i].ErrorSourceDegFreedom = 0.0;
    groups.session.RowErrorLimitsEntered[i] = false;
    groups.session.RowStdUncertaintyEntered[i] = true;
    groups.analysis.mainTable.rows[i].ErrorSourceDefined = false;
    // The sample index runs against the row order, row 3 using 2 and row 4 using 1.
    // rowCoverageFactor uses the same pairing for the t statistics.
    if (row == 3)
        groups.analysis.samples.DataEntrySampleSizeTyped[2] = false;
    if (row == 4)
        groups.analysis.samples.DataEntrySampleSizeTyped[1] = false;
    // A typed u says nothing about shape or side, so the parameter goes back to a two-sided
    // normal, which matches the normal factor used for the limits below.
    if (isBiasRow(row)) {
        ParameterRecord& par = biasParameter(groups, row);
        par.BiasDataMode = false;
        par.TwoSided = true;
        par.SingleSidedUpper = false;
        par.SingleSidedLower = false;
        par.ToleranceCategory = QStringLiteral("Two-Sided");
        par.Distribution = distribution::kNormal;
        groups.session.BiasOutdated[biasRowSide(row)] = true;
    }
    groups.analysis.mainTable.rows[i].ErrorSourceStdUncertainty = *v;
    double& p = groups.analysis.mainTable.rows[i].ErrorSourceConfidence;
    // A stored confidence of 0 means that none was stated. From then on the confidence is computed
    // from u and the limits; none of the functions here takes the flag back.
    if (p == 0.0)
        view.ConfidenceDerived = true;
    if (!view.ConfidenceDerived)
        p = confidenceCellValue(groups, view, row);
    // With a stated confidence the limits follow as k times u. Without one the limits are kept and
    // the confidence follows from them.
    if (p > 0.0) {
        groups.analysis.mainTable.rows[i].ErrorSourceLimits = normalCoverage(groups, p) * *v;
        showRowLimits(groups, view, row);
    } else {
        // With neither confidence nor limits there is nothing to derive. The new u is already
        // stored, and the commit brings it into the total.
        if (groups.analysis.mainTable.rows[i].ErrorSourceLimits <= 0.0)
            return true;
        double derived = 0.0;
        ContainmentFromCoverage(groups.analysis.mainTable.rows[i].ErrorSourceLimits, *v, derived);
        // A derived confidence is shown with at least two decimals: a format with one place grows
        // to two, one with four keeps four.
        groups.analysis.mainTable.rows[i].ErrorSourceConfidenceFormat = DecimalFormat(std::max<int>(
            DecimalPlacesOf(groups.analysis.mainTable.rows[i].ErrorSourceConfidenceFormat), 2));
        showP(groups, view, row, derived);
        // The cell shows the derived number while 0 stays stored, so the next edit derives it
        // again. Storing it would make it look like a confidence the user stated, and the limits
        // would then move instead.
        p = view.ConfidenceDerived ? 0.0 : derived;
    }
    toleranceFactor(groups);
    if (isBiasRow(row)) {
        biasRowUpdate(groups, row, confidenceCellValue(groups, view, row));
        // Has to follow biasRowUpdate, which has just set the offset copied here.
        if (row == 2)
            groups.session.MTEGridUpperLimit =
                groups.analysis.records.MTEParameter.UpperToleranceOffset;
    }
    recombineTotal(groups, view);
    assignTypes(groups, view);
    // The row's degrees of freedom were reset above, so their column is filled again along with
    // the total.
    view.fillDegreesOfFreedomColumn();
    return true;
}

void CommitStdUncertaintyCell(const StateGroups& groups, MainScreenView& view, int row) {
    // The total's u is never typed: whatever the cell holds goes, even after
    // the growth recomputation cleared UserEdited.
    if (row == kTotal) {
        groups.session.UserEdited = false;
        view.setCellText(kTotal, MainGrid::StdUncertaintyColumn,
                         shownTotalUncertaintyText(view.ShownTotal));
        return;
    }
    if (!groups.session.UserEdited)
        return;
    groups.session.UserEdited = false;
    const int i = row - 1;
    const double p = groups.analysis.mainTable.rows[i].ErrorSourceConfidence;
    // Limits and confidence stand but u is missing, so u is rebuilt from them before it is shown
    // and combined.
    if (groups.analysis.mainTable.rows[i].ErrorSourceStdUncertainty <= 0.0 &&
        groups.analysis.mainTable.rows[i].ErrorSourceLimits > 0.0 && p > 0.0) {
        if (isBiasRow(row))
            groups.session.TemplateParameter.Distribution = biasParameter(groups, row).Distribution;
        else
            groups.session.TemplateParameter.Distribution =
                p >= 100.0 ? distribution::kUniform : distribution::kNormal;
        uncertaintyByShape(groups, groups.analysis.mainTable.rows[i].ErrorSourceLimits, p,
                           groups.analysis.mainTable.rows[i].ErrorSourceStdUncertainty);
    }
    showRowUncertainty(groups, view, row);
    recombineCommittedTotal(groups, view);
}

bool EditErrorLimitsCell(const StateGroups& groups, MainScreenView& view, int row,
                         const QString& typed) {
    const auto v = typedEntry(typed, EntryKind::NonNegative);
    if (!v) {
        refuseEntry(view, row, 5, typed);
        return false;
    }
    if (!groups.session.UserEdited)
        return true;
    if (row == kTotal) {
        // The total's limits follow from its u and confidence.
        if (!groups.session.PrecisionChanged) {
            groups.session.UserEdited = true;
            view.growthChanged();
        }
        return true;
    }
    const int i = row - 1;
    double& u = groups.analysis.mainTable.rows[i].ErrorSourceStdUncertainty;
    double& L = groups.analysis.mainTable.rows[i].ErrorSourceLimits;
    double& p = groups.analysis.mainTable.rows[i].ErrorSourceConfidence;
    // While PrecisionChanged is set the stored limits stand, and what follows is derived from them
    // instead of the cell's text.
    if (!groups.session.PrecisionChanged)
        L = *v;
    // The distance that counts as one half-width for a bias row: the bounded distribution's own
    // when it is positive, else the tolerance offset. It stays 0 for other rows, which are judged
    // by u alone.
    double a = 0.0;
    if (isBiasRow(row)) {
        const ParameterRecord& par = biasParameter(groups, row);
        groups.session.TemplateParameter.Distribution = par.Distribution;
        const double half = groups.analysis.bias.distributionHalfWidth(biasRowSide(row));
        a = isBoundedDistribution(par.Distribution) && half > 0.0 ? half : par.UpperToleranceOffset;
    }
    if (p == 0.0)
        view.ConfidenceDerived = true;
    if (!view.ConfidenceDerived)
        p = confidenceCellValue(groups, view, row);
    const bool defined = groups.analysis.mainTable.rows[i].ErrorSourceDefined;
    // A typed row with a stated confidence gets its u from the limits. A row defined by a
    // worksheet keeps its u, and the confidence gives way instead, as it does when no confidence
    // was stated.
    if (p > 0.0 && !defined) {
        groups.session.TemplateParameter.Distribution =
            p >= 100.0 ? distribution::kUniform : distribution::kNormal;
        uncertaintyByShape(groups, L, p, u);
        showRowUncertainty(groups, view, row);
    } else if (u > 0.0) {
        const double n = groups.analysis.mainTable.rows[i].ErrorSourceDegFreedom;
        double derived = 0.0;
        // The stored number is one more than the degrees of freedom it stands for: 10 stored means
        // t with 9. The t result is a fraction and becomes percent here.
        if (!isInfiniteStoredDegreesOfFreedom(n) && defined)
            derived = tDistribution(L / u, n - 1.0) * 100.0;
        else if (!isBiasRow(row) || a <= 0.0)
            ContainmentFromCoverage(L, u, derived);
        else
            derived = boundedRowConfidence(groups.session.TemplateParameter.Distribution,
                                           (L / toleranceFactor(groups)) / a, L, u);
        showP(groups, view, row, derived);
        p = view.ConfidenceDerived ? 0.0 : derived;
    }
    toleranceFactor(groups);
    // A worksheet's row leaves its parameter's bias data alone; just a typed row replaces it.
    if (isBiasRow(row) && !defined) {
        biasRowUpdate(groups, row, confidenceCellValue(groups, view, row));
        // The measuring parameter takes over the subject's nominal value unless its specification
        // came from the database.
        if (row == 2 && !groups.analysis.records.MTEParameter.SpecFromDatabase)
            groups.analysis.records.MTEParameter.NominalValue =
                groups.analysis.records.SUParameter.NominalValue;
    }
    recombineTotal(groups, view);
    assignTypes(groups, view);
    return true;
}

void CommitErrorLimitsCell(const StateGroups& groups, MainScreenView& view, int row) {
    // Handled before the UserEdited test, so a text typed over the total's limits is replaced
    // whether or not an edit is marked.
    if (row == kTotal) {
        groups.session.UserEdited = false;
        view.setCellText(kTotal, MainGrid::LimitsColumn,
                         formatNumber(groups.session.TotalErrorLimits,
                                      groups.analysis.mainTable.rows[12].ErrorSourceLimitsFormat));
        groups.analysis.mainTable.rows[12].ErrorSourceLimits = groups.session.TotalErrorLimits;
        return;
    }
    if (!groups.session.UserEdited)
        return;
    groups.session.UserEdited = false;
    // Painting is switched on again at the end, so a return added in between must restore it as
    // well.
    view.setPainting(false);
    const int i = row - 1;
    // A cell that shows no number keeps the stored limits.
    if (const auto shown = cellNumber(view, row, MainGrid::LimitsColumn); shown && *shown >= 0.0)
        groups.analysis.mainTable.rows[i].ErrorSourceLimits = *shown;
    const double p = groups.analysis.mainTable.rows[i].ErrorSourceConfidence,
                 u = groups.analysis.mainTable.rows[i].ErrorSourceStdUncertainty;
    // Limits of zero beside a confidence and a u are rebuilt as k times u, so the row does not end
    // with empty limits.
    if (groups.analysis.mainTable.rows[i].ErrorSourceLimits <= 0.0 && p > 0.0 && u > 0.0)
        groups.analysis.mainTable.rows[i].ErrorSourceLimits = normalCoverage(groups, p) * u;
    showRowLimits(groups, view, row);
    recombineCommittedTotal(groups, view);
    view.setPainting(true);
}

// Gives the k for which k times u holds pct percent of the row's distribution. Finite degrees of
// freedom decide first and lead to Student's t, whatever the shape; then rows without a parameter
// take the normal factor; what remains are bias rows, where the parameter's distribution decides.
double rowCoverageFactor(const StateGroups& groups, int row, double pct) {
    const int i = row - 1;
    const double P = pct / 100.0;
    const double n = groups.analysis.mainTable.rows[i].ErrorSourceDegFreedom;
    if (n > 1.0) {
        const double k = tOrNormalCoverageFactor(P, n - 1.0);
        if (row == 3)
            groups.analysis.samples.DataEntryTStatistic[2] = k;
        if (row == 4)
            groups.analysis.samples.DataEntryTStatistic[1] = k;
        return k;
    }
    if (!isBiasRow(row))
        return normalCoverage(groups, pct);

    const ParameterRecord& par = biasParameter(groups, row);
    groups.session.TemplateParameter.BiasOffset = par.BiasOffset;
    groups.session.TemplateParameter.PhysicalLimit = par.PhysicalLimit;
    groups.session.TemplateParameter.NominalValue =
        groups.analysis.records.SUParameter.NominalValue;
    groups.session.TemplateParameter.TwoSided = false;
    groups.session.TemplateParameter.SingleSidedUpper = false;
    groups.session.TemplateParameter.SingleSidedLower = false;
    // Leaves exactly one of the three side flags set. The lower side wins if the record has both
    // single sides marked, and two-sided is the remainder.
    if (par.SingleSidedLower)
        groups.session.TemplateParameter.SingleSidedLower = true;
    else if (par.SingleSidedUpper)
        groups.session.TemplateParameter.SingleSidedUpper = true;
    else
        groups.session.TemplateParameter.TwoSided = true;

    // The signed bias offset counts for the subject's row alone, and just when the session
    // includes it; the measuring parameter's row uses 0.
    const double o = row == 1 && groups.session.ParameterIncludeBias[0]
                         ? groups.analysis.records.ParameterBiasSign[0] *
                               groups.analysis.records.SUParameter.BiasOffset
                         : 0.0;
    // True for a single-sided parameter whose nominal value plus bias offset falls on the physical
    // limit. The tolerance of 1e-10 absorbs rounding in the sum.
    const bool atNominal = !groups.session.TemplateParameter.TwoSided &&
                           std::abs(groups.session.TemplateParameter.NominalValue +
                                    groups.session.TemplateParameter.BiasOffset -
                                    groups.session.TemplateParameter.PhysicalLimit) < 1e-10;
    const bool upper = groups.session.TemplateParameter.SingleSidedUpper;
    const double a = groups.analysis.bias.distributionHalfWidth(biasRowSide(row));
    const double f = toleranceFactor(groups);
    const double u = groups.analysis.mainTable.rows[i].ErrorSourceStdUncertainty;
    const QString& name = par.Distribution;
    // Turns a point at x half-widths into a multiple of u, shifted by the bias offset towards or
    // against the side. With a = 4, x = 0.5, f = 2, o = 1 and u = 2 the upper side gives 2.5 and
    // the lower 1.5. It divides by u, so u must be positive, as EditConfidenceCell checks before
    // calling.
    const auto fromPoint = [&](double x) { return (a * x * f + (upper ? o : -o)) / u; };
    if (name == distribution::kQuadratic) {
        const double x = boundedContainmentFraction(name, P).value;
        // A quadratic distribution's standard deviation is its half-width over the root of 5, so x
        // half-widths are x times that root in units of u. The shapes below use their own ratio
        // the same way.
        return atNominal ? fromPoint(x) : std::sqrt(5.0) * x;
    }
    if (name == distribution::kCosine) {
        const SearchResult inverse = boundedContainmentFraction(name, P);
        // Assigned in both cases, so a successful inverse also clears an earlier ErrorFlag, unlike
        // normalCoverage.
        groups.session.ErrorFlag = inverse.failed;
        const double x = inverse.value;
        return atNominal ? fromPoint(x) : x / std::sqrt(1.0 / 3.0 - 2.0 / (kPiValue * kPiValue));
    }
    // Undoes the arcsine formula of boundedRowConfidence: P = 0.5 gives x = 0.707 and a factor of
    // 1.
    if (name == distribution::kUShaped)
        return std::sqrt(2.0) * std::sin(P * kPiValue / 2.0);
    if (name == distribution::kUniform) {
        // The offset is taken as a share of the half-width, which has to be positive to divide by.
        if (atNominal && a > 0.0)
            return std::sqrt(3.0) * (upper ? P + o / a : P - o / a);
        return std::sqrt(3.0) * P;
    }
    // Solves x(2 - x) = P for x: P = 0.75 gives x = 0.5 and a factor of about 1.22.
    if (name == distribution::kTriangular)
        return std::sqrt(6.0) * (1.0 - std::sqrt(1.0 - P));
    return normalCoverage(groups, pct);
}

bool EditConfidenceCell(const StateGroups& groups, MainScreenView& view, int row,
                        const QString& typed) {
    const auto v = typedEntry(typed, EntryKind::Confidence);
    if (!v) {
        refuseEntry(view, row, 4, typed);
        return false;
    }
    if (!groups.session.UserEdited)
        return true;
    // Only the limits depend on the total's confidence, so the view shows them anew and the rows
    // are not combined here.
    if (row == kTotal) {
        groups.analysis.mainTable.TotalConfidence = *v;
        view.showTotalErrorLimits();
        return true;
    }
    const int i = row - 1;
    double& u = groups.analysis.mainTable.rows[i].ErrorSourceStdUncertainty;
    double& L = groups.analysis.mainTable.rows[i].ErrorSourceLimits;
    double& p = groups.analysis.mainTable.rows[i].ErrorSourceConfidence;
    p = *v;
    toleranceFactor(groups);
    // A zero withdraws the stated confidence and leaves u and the limits as they are.
    if (p == 0.0)
        return true;
    // The order matters: the shape is chosen before u is computed, and the resolution rule changes
    // u before the cell shows it.
    const auto uFromLimits = [&] {
        chooseLimitsDistribution(groups, row);
        uncertaintyByShape(groups, L, p, u);
        resolutionRule(groups, row);
        showRowUncertainty(groups, view, row);
    };
    if (!groups.analysis.mainTable.rows[i].ErrorSourceDefined) {
        // What the user entered stays and the other value follows: an entered u gives new limits,
        // entered limits give a new u. Just the second case changes u, so just that one recombines
        // the total.
        if (u > 0.0 && groups.session.RowStdUncertaintyEntered[i]) {
            L = normalCoverage(groups, p) * u;
            showRowLimits(groups, view, row);
        } else if (L > 0.0 && groups.session.RowErrorLimitsEntered[i]) {
            uFromLimits();
            recombineTotal(groups, view);
        }
        if (isBiasRow(row))
            biasRowUpdate(groups, row, p);
        return true;
    }
    // A worksheet's u stands and the limits follow, here with the factor for the row's own degrees
    // of freedom and shape instead of the plain normal one.
    if (u > 0.0) {
        L = rowCoverageFactor(groups, row, p) * u;
        showRowLimits(groups, view, row);
        return true;
    }
    if (L <= 0.0)
        return true;
    uFromLimits();
    if (isBiasRow(row))
        biasRowUpdate(groups, row, p);
    recombineTotal(groups, view);
    return true;
}

void CommitConfidenceCell(const StateGroups& groups, MainScreenView& view, int row) {
    if (!groups.session.UserEdited)
        return;
    groups.session.UserEdited = false;
    // The total keeps its confidence and format outside the rows, so it cannot go through showP.
    if (row == kTotal)
        view.setCellText(kTotal, MainGrid::ConfidenceColumn,
                         formatNumber(groups.analysis.mainTable.TotalConfidence,
                                      groups.analysis.mainTable.TotalConfidenceFormat));
    else
        showP(groups, view, row, groups.analysis.mainTable.rows[row - 1].ErrorSourceConfidence);
    recombineCommittedTotal(groups, view);
}

void ApplyIncludeInTotal(const StateGroups& groups, MainScreenView& view, int row) {
    if (view.formLoading())
        return;
    // Set before the row is checked, so a call for the total or a row out of range still ends the
    // default combination.
    groups.analysis.mainTable.UseDefaultCombination = false;
    if (row < 1 || row >= kTotal)
        return;
    view.setPainting(false);
    view.setTypeCellGreyed(row, !groups.analysis.mainTable.rows[row - 1].IncludeInTotal);
    recombineTotal(groups, view);
    // Written as a negated comparison so that a u that is not a number also gives limits of 0. It
    // has to follow recombineTotal, which computes this u and fills the same limits cell.
    if (!(groups.analysis.mainTable.rows[12].ErrorSourceStdUncertainty > 0.0)) {
        keepTotalErrorLimits(groups.analysis.mainTable, groups.session, 0.0);
        view.setCellText(
            kTotal, MainGrid::LimitsColumn,
            formatNumber(0.0, groups.analysis.mainTable.rows[12].ErrorSourceLimitsFormat));
    }
    assignTypes(groups, view);
    groups.session.UserEdited = true;
    view.growthChanged();
    view.setPainting(true);
}
