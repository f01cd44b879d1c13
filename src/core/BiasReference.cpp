/*
 * Turns the choice of a bias reference into an in-tolerance percentage and stores it with its
 * parameter. RecomputeBiasRow then has the bias computed anew and puts the standard uncertainty
 * into the parameter's row. DeriveBiasRowLimits reads that uncertainty from the row, so it has to
 * run after it. The incomplete-model question comes before all of this, since a reference at an
 * elapsed time needs R(t).
 */
#include "core/BiasReference.h"

#include <array>

#include "core/MathLibrary.h"
#include "core/ParameterBias.h"
#include "core/Reliability.h"
#include "model/State.h"
#include "platform/UiServices.h"

namespace {

// Indexed by the position in biasTimeUnitNames(), so the two lists must keep the same order. A
// month is a twelfth of a 365-day year, about 30.42 days, which makes twelve months exactly one
// year.
const std::array<double, 5> kUnitDays = {1.0 / 24.0, 1.0, 7.0, 365.0 / 12.0, 365.0};

}  // namespace

QStringList biasTimeUnitNames() {
    return {QStringLiteral("Hours"), QStringLiteral("Days"), QStringLiteral("Weeks"),
            QStringLiteral("Months"), QStringLiteral("Years")};
}

double biasTimeScale(const QString& timeUnit, const QString& intervalUnit) {
    const QStringList names = biasTimeUnitNames();
    const qsizetype a = names.indexOf(timeUnit);
    const qsizetype b = names.indexOf(intervalUnit);
    if (a < 0 || b < 0)
        return 1.0;
    // From "Months" to "Years" this gives 30.42 / 365 = 1/12, so 6 months become 0.5 years.
    return kUnitDays[a] / kUnitDays[b];
}

Refusable<double> biasReferenceProbability(int option, const ParameterRecord& p,
                                           double intervalTime) {
    if (option == 0)
        return {p.EOP * 100.0, std::nullopt};
    if (option == 1)
        return {p.AOP * 100.0, std::nullopt};
    Refusable<double> R;
    // All branches leave a fraction here, which is why the confidence level is divided by 100
    // before the common scaling to percent. A refusal of the model travels on in R beside the
    // scaled value.
    if (intervalTime != 0.0)
        R = ReliabilityModelFunction(p, p.ReliabilityA, p.ReliabilityB, p.ReliabilityC,
                                     intervalTime, 0.0);
    else
        R.value = p.BiasDataMode ? p.ConfidenceLevel / 100.0 : p.BOP;
    R.value *= 100.0;
    return R;
}

Refusable<double> biasReferenceProbability(const Session&, int option, const ParameterRecord& p,
                                           double intervalTime) {
    return biasReferenceProbability(option, p, intervalTime);
}

std::optional<QString> MissingReliabilityModelQuestion(const Analysis& analysis, int kind) {
    const QString P = kind == 0 ? QStringLiteral("SU") : QStringLiteral("MTE");
    if (!ReliabilityDataIncomplete(analysis, P))
        return std::nullopt;
    const QString who = kind == 0 ? QStringLiteral("Subject") : QStringLiteral("Measuring");
    return QStringLiteral(
               "You need to define the %1 Parameter Reliability Model \r\n"
               "before you can set the %1 Parameter Bias Reference.\r\n\r\n"
               "Do you want to do this now?")
        .arg(who);
}

void DeriveBiasRowLimits(Analysis& analysis, int kind) {
    DeriveBiasRowLimits(analysis.mainTable.rows[kind], analysis.records, kind);
}

void DeriveBiasRowLimits(ErrorSourceRow& row, const ParameterRecords& records, int kind) {
    const double c = row.ErrorSourceConfidence;
    const double u = row.ErrorSourceStdUncertainty;
    // Bias given as data is not derived from a multiple of u. A confidence of 0 takes both figures
    // from the parameter; any other confidence leaves the row as it is.
    if (kind == 0 && records.SUParameter.BiasDataMode) {
        if (c == 0.0) {
            row.ErrorSourceStdUncertainty = records.SUParameter.BiasUncertainty;
            row.ErrorSourceLimits = records.SUParameter.ErrorLimits;
        }
        return;
    }
    double k = 0.0;
    // A confidence of 95 gives InvNorm(0.975) = 1.96, so u = 0.5 yields limits of 0.98. At 100 or
    // more no finite multiple exists: 1e99 marks that case, and the tolerance offset serves as the
    // limit instead. A confidence of 0 leaves k and the limits at 0.
    if (c >= 100.0)
        k = 1e99;
    else if (c != 0.0)
        k = InvNorm((c / 100.0 + 1.0) / 2.0);
    if (k < 1e99) {
        row.ErrorSourceLimits = k * u;
        return;
    }
    const ParameterRecord& p =
        records.parameter(kind == 0 ? ParameterSide::Subject : ParameterSide::Measuring);
    const double f = records.SUParameter.ToleranceUnitFactor;
    row.ErrorSourceLimits =
        p.TwoSided || p.SingleSidedUpper ? f * p.UpperToleranceOffset : -p.LowerToleranceOffset * f;
}

bool StoreBiasReference(ParameterRecord& p, const BiasReferenceChoice& c) {
    p.BiasCalcTimeShown = c.elapsed;
    p.BiasCalcTimeUnits = c.timeUnits;
    p.BiasCalcTime = c.intervalTime;
    p.BiasCalcTimeFormat = c.timeFormat;
    p.ReliabilityPoint = c.reference;
    p.PctInTolerance = c.pctInTolerance;
    p.PctInToleranceFormat = c.pctInToleranceFormat;
    // With this flag the solver splits what lies outside tolerance evenly between the tails
    // instead of reading stored tail percentages. The fields are stored before the check, so they
    // stay changed when it returns false.
    p.PctInTailEntered = true;
    return CheckPositiveAndOrdered(p.PctInTolerance, p.NominalValue, p.LowerLimit, p.UpperLimit,
                                   p.TwoSided, p.SingleSidedUpper, p.SingleSidedLower);
}

BiasOutcome RecomputeBiasRow(Analysis& analysis, Session& session, int kind) {
    const double f = analysis.records.SUParameter.ToleranceUnitFactor == 0.0
                         ? 1.0
                         : analysis.records.SUParameter.ToleranceUnitFactor;
    if (kind == 0) {
        const BiasOutcome outcome = ComputeSUBias(analysis, session);
        // Filled whatever the outcome says, so a caller must look at the outcome before using the
        // row. A unit factor of 0 counts as 1 and cannot wipe out the uncertainty.
        analysis.mainTable.rows[0].ErrorSourceStdUncertainty =
            session.BiasStdUncertainty[ParameterSide::Subject] * f;
        return outcome;
    }
    const BiasOutcome outcome = ComputeMTEBias(analysis, session);
    analysis.mainTable.rows[1].ErrorSourceStdUncertainty =
        session.BiasStdUncertainty[ParameterSide::Measuring] * f;
    return outcome;
}
