/*
 * Combines the uncertainty components of one module into its output uncertainty and passes the
 * result along a chain of modules. ComputeModuleUncertainty counts the rows, sums variances and
 * correlation terms, and stores results only once they are known to be finite. It reads the
 * degrees of freedom left by slot m - 1 and writes the input uncertainty of module m + 1, so
 * modules are to be computed in ascending order. SetModuleInputUncertainty derives the same input
 * from stored results when a module is opened, with module 1 starting from the session's bias
 * uncertainty.
 */
#include "system/ModuleChain.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "core/CombinedUncertainty.h"
#include "model/ModuleCorrelationTables.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberParsing.h"
#include "core/ModuleTables.h"

namespace {

constexpr double kOutputFormatTolerance = 0.001;
constexpr int kLeastInputDecimals = 4;

// The ignored second parameter fits the function type that derive takes; other formats receive the
// separators' id there.
QString outputFormat(double value, int) {
    return SignificantDigitsFormat(value, kOutputFormatTolerance);
}

// Covers the parameter rows only, not the module input row. With labels in rows 1, 2 and 5 and
// uncertainties above 0 in rows 1 and 5, the active count is 2 and the last row 5.
void countRows(Analysis& analysis, int m) {
    qint16 active = 0;
    ChainModule& module = analysis.system[std::size_t(m)];
    for (int r = 1; r <= kLastParameterRow; ++r) {
        const ParameterRow& row = module.rows[std::size_t(r)];
        if (row.ModuleParameterStdUncertainty > 0.0)
            ++active;
        if (!row.ModuleParameterLabel.isEmpty())
            analysis.system.ModuleLastRow[std::size_t(m)] = qint16(r);
    }
    module.ModuleActiveRowCount = active;
}

}  // namespace

QString InvalidModuleCorrelationText(const Analysis& analysis, int m) {
    const QString& name = analysis.system.SystemModuleTable.ModuleName[std::size_t(m)];
    // The name is filled in last, so a name that itself contains %1 is not taken for a place
    // marker. m must already be a valid slot, since it indexes the table unchecked.
    const QString module = name.isEmpty() ? QStringLiteral("module %1").arg(m)
                                          : QStringLiteral("module %1 (%2)").arg(m).arg(name);
    return QStringLiteral(
               "The correlation coefficients of the parameters of %1 are not consistent: "
               "together they give a negative combined variance.\n\n"
               "The module's uncertainty stands for the magnitude of that variance until "
               "the correlations are corrected.")
        .arg(module);
}

QString TooLargeModuleUncertaintyText(int m) {
    return QStringLiteral(
               "The uncertainty of module %1 is too large to be computed: its components "
               "exceed the range of a number.\n\nThe module keeps its previous results.")
        .arg(m);
}

ModuleUncertaintyResult ComputeModuleUncertainty(Analysis& analysis, int m,
                                                 CorrelationBounds bounds) {
    ModuleUncertaintyResult out;
    // Module m's input comes from slot m - 1: slot 0 is no module.
    if (const auto refusal = ModuleSlotRefusal(m, 1)) {
        out.refusals.push_back(*refusal);
        return out;
    }
    countRows(analysis, m);
    if (bounds == CorrelationBounds::Take)
        CopyCorrelationArrays(analysis);

    // An unlabelled row above the last labelled one still takes part. The clamp keeps the row
    // index and the two arrays, which have one extra place for the module input, within bounds.
    const int last =
        std::clamp<int>(analysis.system.ModuleLastRow[std::size_t(m)], 0, kLastParameterRow);
    // The rows and the input.
    std::array<double, kLastParameterRow + 1> components;
    // Runs parallel to components. Neither array is initialised, so only the first count entries
    // may be read.
    std::array<double, kLastParameterRow + 1> dof;
    std::size_t count = 0;
    double V = 0.0;
    const ChainModule& module = analysis.system[std::size_t(m)];
    for (int i = 1; i <= last; ++i) {
        const ParameterRow& row = module.rows[std::size_t(i)];
        const double ci = row.ModuleParameterCoefficient;
        const double ui = row.ModuleParameterStdUncertainty;
        const double qi = ci * ui;
        V += qi * qi;
        components[count] = qi;
        dof[count++] = row.ModuleParameterDegFreedom;
        // Each pair is met once, with j above i, hence the factor 2. Components 0.6 and 0.8 with
        // correlation -1 give 0.36 + 0.64 - 0.96 = 0.04, an uncertainty of 0.2.
        for (int j = i + 1; j <= last; ++j) {
            // A pair beyond the table's bound counts as uncorrelated.
            if (!analysis.system.ModuleCorrelations.contains(m, i, j))
                break;
            V += 2.0 * qi * module.rows[std::size_t(j)].ModuleParameterCoefficient *
                 module.rows[std::size_t(j)].ModuleParameterStdUncertainty *
                 analysis.system.ModuleCorrelations.at(m, i, j);
        }
    }
    // The input enters as a component already multiplied by its coefficient, and uncorrelated with
    // the rows.
    const double w = analysis.system[m].ModuleInputComponent;
    V += w * w;
    components[count] = w;
    dof[count++] = analysis.system[m - 1].ModuleOutputDegFreedom;

    // The variance without the correlation terms, against which V is judged below.
    double sumSquares = 0.0;
    for (std::size_t i = 0; i < count; ++i)
        sumSquares += components[i] * components[i];
    // Held locally until the results are accepted, so a refused module keeps its stored factor.
    double factor = analysis.system[m].ModuleFactor;
    if (factor == 0.0)
        factor = 1.0;
    // Components beyond the range of a number would leave results that no
    // analysis file can hold: the module keeps its previous ones.
    if (!std::isfinite(V) || !std::isfinite(sumSquares) ||
        !std::isfinite(factor * std::sqrt(std::fabs(V)))) {
        // The row counts are already updated here, but the degrees of freedom, factor, output
        // uncertainty and next module's input are still untouched.
        out.refusals.push_back({QString(), TooLargeModuleUncertaintyText(m), MsgIcon::Exclamation});
        return out;
    }
    analysis.system[m].ModuleOutputDegFreedom =
        welchSatterthwaite(std::span<const double>(components.data(), count),
                           std::span<const double>(dof.data(), count));

    // A negative V is a set of correlations no process can have; the stored
    // value stays the square root of its magnitude, as stored analyses and
    // the next modules were computed with it.
    if (!validCombinedVariance(V, sumSquares)) {
        // This does not stop the computation: computed is still set and the message travels with
        // the results. Three components of 1 with pairwise correlations of -0.9 give V = 3 - 5.4 =
        // -2.4, stored as about 1.549.
        out.invalidCorrelations = true;
        out.refusals.push_back({kInvalidCorrelationTitle, InvalidModuleCorrelationText(analysis, m),
                                MsgIcon::Exclamation});
    }
    const double u = std::sqrt(std::fabs(V));

    // The next module's input is in this module's output units: before the factor.
    if (m < kLastChainModule && m < analysis.system.ModuleCount) {
        analysis.system[m + 1].ModuleInputUncertainty = u;
        // Must precede the derive call below, which replaces this module's format.
        analysis.system[m + 1].ModuleInputUncertaintyFormat =
            analysis.system[m].ModuleOutputUncertaintyFormat;
    }
    analysis.system[m].ModuleFactor = factor;
    double& output = analysis.system.SystemModuleTable.ModuleOutputUncertainty[std::size_t(m)];
    // With u = 0.2 and a factor of 1000 the table holds 200, while the next module has received
    // 0.2.
    output = factor * u;
    analysis.system[m].ModuleOutputUncertaintyFormat.derive(&outputFormat, output);
    out.computed = true;
    return out;
}

std::optional<Refusal> SetModuleInputUncertainty(Analysis& analysis, Session& session, int k) {
    if (const auto refusal = ModuleSlotRefusal(k, 1))
        return refusal;
    if (k != 1) {
        // The stored output is in the previous module's uncertainty units;
        // this module's input is in its output units, as the chain hands it.
        const double factor = analysis.system[k - 1].ModuleFactor;
        const double shown =
            analysis.system.SystemModuleTable.ModuleOutputUncertainty[std::size_t(k - 1)];
        // A factor of 0 counts as 1, which also avoids dividing by it. The value is then
        // unchanged, so its display format can be reused.
        if (factor == 0.0 || factor == 1.0) {
            analysis.system[k].ModuleInputUncertainty = shown;
            analysis.system[k].ModuleInputUncertaintyFormat =
                analysis.system[k - 1].ModuleOutputUncertaintyFormat;
        } else {
            // Undoes the factor: 200 over 1000 gives 0.2 again. The rescaled value needs a format
            // of its own.
            const double u = shown / factor;
            analysis.system[k].ModuleInputUncertainty = u;
            analysis.system[k].ModuleInputUncertaintyFormat.derive(&outputFormat, u);
        }
        return std::nullopt;
    }
    const double u = session.BiasStdUncertainty[ParameterSide::Subject];
    // An upper-limit format with 2 decimals gives 4 here, one with 6 gives 6.
    const int d = std::max<int>(DecimalPlacesOf(analysis.records.SUParameter.UpperLimitFormat),
                                kLeastInputDecimals);
    // Quiet: the engine shows no message; 29 decimals are the most a format holds.
    const QString format =
        SignificantDigitsFormat(u, kOutputFormatTolerance, DecimalFormatQuiet(d));
    analysis.system[1].ModuleInputUncertainty = u;
    analysis.system[1].ModuleInputUncertaintyFormat = format;
    // Module 1 also carries the value in its input row; later modules returned above without
    // touching theirs.
    analysis.system[1].row(kModuleInputRow).ModuleParameterStdUncertainty = u;
    analysis.system[1].row(kModuleInputRow).ModuleParameterStdUncertaintyFormat = format;
    return std::nullopt;
}
