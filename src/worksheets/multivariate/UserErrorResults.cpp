/*
 * Keeps copies of the worksheet's data for undoing edits, converts between confidence levels and
 * limits, and carries the combined result into the main table or the measuring parameter. One
 * macro list drives the snapshot's storage, copying and restoring, so these cannot drift apart.
 * The conversions share one rule for choosing Student's t or the normal distribution. A transfer
 * to the measuring parameter fills the record, lets the template parameter work out the limits,
 * copies them back and then updates the main table.
 */
#include "worksheets/multivariate/UserErrorResults.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "core/CombinedUncertainty.h"
#include "core/MathLibrary.h"
#include "core/Statistics.h"
#include "core/TemplateDisplay.h"
#include "document/MainTableComputations.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "ui/ComputationFlags.h"

// Every table and value the worksheet writes, directly or through the
// windows it opens (error-source worksheet, correlations, notes).
#define USER_WORKSHEET_SNAPSHOT(X) \
    X(Root, RootVariableCount) \
    X(Root, RootSampleCapacity) \
    X(Root, RootVariableNames) \
    X(Notes, RootVariableDescriptions) \
    X(Root, RootStdUncertainty) \
    X(Root, RootStdUncertaintyFormat) \
    X(Root, RootConfidence) \
    X(Root, RootConfidenceFormat) \
    X(Root, RootErrorLimits) \
    X(Root, RootErrorLimitsFormat) \
    X(Root, RootSensitivityCoefficient) \
    X(Root, RootSensitivityCoefficientFormat) \
    X(Root, RootCoefficientEquations) \
    X(Root, RootDegreesOfFreedom) \
    X(Root, RootIncluded) \
    X(Session, RootVariableFlags) \
    X(Root, RootMeasurementArea) \
    X(Root, RootNominalUnits) \
    X(Root, RootOffsetUnits) \
    X(Root, RootOffsetUnitFactor) \
    X(Root, RootUnitDigitOffset) \
    X(Root, RootMeasurementOption) \
    X(Root, RootWorksheetOption) \
    X(Root, RootUseMeanValue) \
    X(Root, RootNoSamples) \
    X(Root, RootSampleSize) \
    X(Root, RootMeanValue) \
    X(Root, RootMeanValueFormat) \
    X(Root, RootStdDeviation) \
    X(Root, RootStdDeviationFormat) \
    X(Root, RootTStatistic) \
    X(Root, RootTStatisticFormat) \
    X(Root, RootSampleConfidence) \
    X(Root, RootSampleConfidenceFormat) \
    X(Root, RootExpandedUncertainty) \
    X(Root, RootCorrectionFactor) \
    X(Root, RootCorrectionFactorFormat) \
    X(Root, RootFixedLimit) \
    X(Root, RootFixedLimitFormat) \
    X(Root, RootSpecCombination) \
    X(Root, RootPctNominalUnits) \
    X(Root, RootPctRef1Units) \
    X(Root, RootPctRef2Units) \
    X(Root, RootPctSampleMeanUnits) \
    X(Root, RootDistribution) \
    X(Root, RootCoverageFactor) \
    X(Root, RootCoverageFactorFormat) \
    X(Root, RootCoverageFactorEntered) \
    X(Root, RootLimitDegFreedom) \
    X(Root, RootLimitDegFreedomFormat) \
    X(Root, UserTypeBFlag) \
    X(Root, UserDofCalcDeltaConfidence) \
    X(Root, UserDofCalcDeltaLimits) \
    X(Root, UserDofCalcSampleSize) \
    X(Root, UserDofCalcMethod) \
    X(Root, UserDofCalcCountTotal) \
    X(Root, UserDofCalcCountWithin) \
    X(Session, UserDofCalcResult) \
    X(Root, RootWorksheetState1) \
    X(Root, RootWorksheetState2) \
    X(Root, RootSpareValue1) \
    X(Root, RootSpareValue2) \
    X(Root, RootSpareValue3) \
    X(Root, RootSpareFlag) \
    X(Root, RootSpareText) \
    X(Root, UserVariableComments) \
    X(Root, RootVariableComments) \
    X(Root, RootUseImported) \
    X(Root, RootScratchpadFiles) \
    X(Session, RootScratchpadTitles) \
    X(Session, RootScratchpadStates) \
    X(Root, RootReferenceNames) \
    X(Root, RootReferenceValues) \
    X(Root, RootReferenceFormats) \
    X(Root, RootPctTerms) \
    X(Root, RootPctTermFormats) \
    X(Root, RootSampleValues) \
    X(Root, RootSampleFlags) \
    X(Root, RootSampleFormats) \
    X(Root, RootImportedSummary) \
    X(Root, UserCorrelation) \
    X(Root, UserPairSampleCount) \
    X(Root, UserPairCompensating) \
    X(Root, UserPairCounts) \
    X(Root, UserPairSamplesX) \
    X(Root, UserPairSamplesY) \
    X(Session, CoefficientMessages) \
    X(Root, UserParameterEquation) \
    X(Root, UserComputedValue) \
    X(Root, UserComputedValueFormat) \
    X(Root, UserCombinedUncertainty) \
    X(Root, UserCombinedUncertaintyFormat) \
    X(Root, UserDegreesOfFreedom) \
    X(Notes, UserSigmaAtNotes) \
    X(Root, UserSigmaAtReport) \
    X(Notes, UserWorksheetNotes)

// The group each value of the snapshot is in.
#define SNAPSHOT_GROUP_Root parts.root
// The group names in the list select an object here and a type below, so a value listed under the
// wrong group does not compile unless that group has a member of the same name.
#define SNAPSHOT_GROUP_Notes parts.notes
#define SNAPSHOT_GROUP_Session parts.session
#define SNAPSHOT_TYPE_Root RootVariableTables
#define SNAPSHOT_TYPE_Notes AnalysisNotes
#define SNAPSHOT_TYPE_Session Session

// One member per list entry, with the type of the live value stripped of references and const, so
// that the snapshot owns its copies. Members carry no group name, so a name may appear in the list
// only once.
struct UserWorksheetSnapshot::Tables {
#define SNAPSHOT_MEMBER(owner, name) \
    std::remove_cvref_t<decltype(SNAPSHOT_TYPE_##owner::name)> name{};
    USER_WORKSHEET_SNAPSHOT(SNAPSHOT_MEMBER)
#undef SNAPSHOT_MEMBER
    // Element 1 of the equipment list count: the result serves as the
    // measuring system.
    int asMeasuringSystem = 0;
};

UserWorksheetSnapshot::UserWorksheetSnapshot() : t_(std::make_unique<Tables>()) {}
// Defined here, where Tables is a complete type, because the unique pointer needs that to delete
// it.
UserWorksheetSnapshot::~UserWorksheetSnapshot() = default;

// Copies every listed value, replacing whatever the snapshot held before.
void UserWorksheetSnapshot::take(const UserWorksheetSnapshotParts& parts) {
#define SNAPSHOT_TAKE(owner, name) t_->name = SNAPSHOT_GROUP_##owner.name;
    USER_WORKSHEET_SNAPSHOT(SNAPSHOT_TAKE)
#undef SNAPSHOT_TAKE
    t_->asMeasuringSystem = parts.asMeasuringSystem;
}

namespace {

// Tells lists with one element per index from everything else. Other types, such as single values
// and two-index tables, answer false and are copied whole.
template <typename T>
struct IsRowList : std::false_type {};
template <typename T>
struct IsRowList<QList<T>> : std::true_type {};
template <>
struct IsRowList<QStringList> : std::true_type {};

template <typename T>
void takeRowsOf(T& kept, const T& live, int first, int last) {
    if constexpr (IsRowList<T>::value) {
        // Matches the live length but keeps the earlier copies outside the range: with 6 live
        // elements and rows 3 to 4, only elements 3 and 4 are renewed. Elements added by the
        // resize outside the range stay empty.
        kept.resize(live.size());
        for (int i = std::max(first, 0); i <= last && i < live.size(); ++i)
            kept[i] = live[i];
    } else {
        kept = live;
    }
}

}  // namespace

// Refreshes part of an existing snapshot. A range covering all rows becomes a full take, which
// also copies element 0 and any elements beyond the last row.
void UserWorksheetSnapshot::takeRows(const UserWorksheetSnapshotParts& parts, int first, int last) {
    if (first == 1 && last >= parts.root.RootVariableCount) {
        take(parts);
        return;
    }
    // The row count is renewed even when the range starts outside the rows; with 5 rows, a first
    // row of 6 changes nothing else.
    t_->RootVariableCount = parts.root.RootVariableCount;
    if (first < 1 || first > parts.root.RootVariableCount)
        return;
#define SNAPSHOT_TAKE_ROWS(owner, name) \
    takeRowsOf(t_->name, SNAPSHOT_GROUP_##owner.name, first, last);
    USER_WORKSHEET_SNAPSHOT(SNAPSHOT_TAKE_ROWS)
#undef SNAPSHOT_TAKE_ROWS
    t_->asMeasuringSystem = parts.asMeasuringSystem;
}

// Writes every listed value back through the references in parts, the row count included. The
// snapshot itself is unchanged and can be restored again.
void UserWorksheetSnapshot::restore(const UserWorksheetSnapshotParts& parts) const {
#define SNAPSHOT_RESTORE(owner, name) SNAPSHOT_GROUP_##owner.name = t_->name;
    USER_WORKSHEET_SNAPSHOT(SNAPSHOT_RESTORE)
#undef SNAPSHOT_RESTORE
    parts.asMeasuringSystem = static_cast<qint16>(t_->asMeasuringSystem);
}

int UserWorksheetSnapshot::rowCount() const {
    return t_->RootVariableCount;
}
double UserWorksheetSnapshot::combinedUncertainty() const {
    return t_->UserCombinedUncertainty;
}
bool UserWorksheetSnapshot::asMeasuringSystem() const {
    return t_->asMeasuringSystem != 0;
}
const QString& UserWorksheetSnapshot::parameterEquation() const {
    return t_->UserParameterEquation;
}
QString UserWorksheetSnapshot::coefficientEquation(int row) const {
    return t_->RootCoefficientEquations.value(row);
}

// Zero or less stands for infinite degrees of freedom, so it goes to the normal distribution, as
// do values from 4999 up.
bool UserStudentsTApplies(double dof) {
    return dof > 0.0 && dof < 4999.0;
}

double UserCoverageFactor(double confidencePct, double dof) {
    // Written as a negated comparison so that a NaN confidence also ends here with 0.
    if (!(confidencePct > 0.0) || confidencePct > 100.0)
        return 0.0;
    // At 100 % the normal and Student's t quantiles are infinite. The factor is that of a uniform
    // distribution, whose half-width is the square root of 3, about 1.732, times its standard
    // deviation.
    if (confidencePct == 100.0)
        return std::sqrt(3.0);
    const double p = confidencePct / 100.0;
    if (UserStudentsTApplies(dof)) {
        double t = 0.0;
        StudentsTQuantile(p, dof, t);
        return t;
    }
    // The level is two-sided, so half of the remainder lies in each tail: 95 % gives p = 0.95 and
    // a quantile at 0.975, about 1.96.
    return InvNorm((p + 1.0) / 2.0);
}

// The reverse of UserCoverageFactor below 100 %: limits of 1.96 with u = 1 and infinite degrees of
// freedom give k = 1.96, Normal(k) = 0.975 and so about 95 %. Limits or an uncertainty that are
// not positive give 0.
double UserConfidenceFromLimits(double limits, double u, double dof) {
    if (!(limits > 0.0) || !(u > 0.0))
        return 0.0;
    const double k = limits / u;
    if (UserStudentsTApplies(dof))
        return 100.0 * tDistribution(k, dof);
    return 100.0 * (2.0 * Normal(k) - 1.0);
}

StoredRowChange StoreUserResultRow(MainTable& mainTable, int r, double displayedUncertainty,
                                   double dof) {
    StoredRowChange change;
    const double u = displayedUncertainty;
    mainTable.rows[r].ErrorSourceStdUncertainty = u;
    mainTable.rows[r].ErrorSourceDefined = u > 0.0;
    mainTable.rows[r].ErrorSourceDegFreedom = dof + 1.0;
    // A stated confidence takes precedence and the limits follow from it: 95 %, infinite degrees
    // of freedom and u = 2 give about 3.92. Only without one do existing limits stay and yield the
    // confidence. With neither, both fields stay as they are and no change is reported.
    if (mainTable.rows[r].ErrorSourceConfidence > 0.0) {
        mainTable.rows[r].ErrorSourceLimits =
            UserCoverageFactor(mainTable.rows[r].ErrorSourceConfidence, dof) * u;
        change.limitsChanged = true;
    } else if (mainTable.rows[r].ErrorSourceLimits > 0.0 && u > 0.0) {
        mainTable.rows[r].ErrorSourceConfidence =
            UserConfidenceFromLimits(mainTable.rows[r].ErrorSourceLimits, u, dof);
        change.confidenceChanged = true;
    }
    return change;
}

bool TransferUserResultToMeasuringParameter(Analysis& analysis, Session& session,
                                            CombinedUncertaintyResult* total) {
    const bool moved = PassUserResultToMeasuringParameter(
        {analysis.root, analysis.records.MTEParameter, analysis.records.SUParameter,
         analysis.mainTable, session.TemplateParameter, session.ComponentUncertaintyType,
         session.BiasStdUncertainty[ParameterSide::Measuring], session.CurrentScreen});
    // Must follow the transfer, which may swap the rows included in the total. It runs even when
    // the caller passes no place for the result.
    const CombinedUncertaintyResult combined = flaggedCombinedUncertainty(analysis, session);
    if (total)
        *total = combined;
    return moved;
}

bool PassUserResultToMeasuringParameter(const UserResultTransferParts& parts) {
    ParameterRecord& m = parts.measuringParameter;
    ParameterRecord& t = parts.templateParameter;
    // A parameter already in this mode keeps its own confidence or coverage factor, and gets a
    // factor of 2 only when both are 0. Otherwise the mode is switched on and the confidence comes
    // from the in-tolerance percentage, 95 when that is 0.
    if (m.BiasDataMode) {
        if (m.ConfidenceLevel == 0.0 && m.CoverageFactor == 0.0)
            m.CoverageFactor = 2.0;
    } else {
        m.BiasDataMode = true;
        if (m.PctInTolerance == 0.0)
            m.PctInTolerance = 95.0;
        m.ConfidenceLevel = m.PctInTolerance;
    }
    m.BiasUncertainty = parts.root.UserCombinedUncertainty;
    m.BiasUncertaintyFormat = parts.root.UserCombinedUncertaintyFormat;
    m.ErrorLimitsFormat = parts.root.UserCombinedUncertaintyFormat;
    // The record keeps a sample size, one more than the degrees of freedom: 24 becomes 25.
    // Infinite degrees of freedom, held as 0, stay 0 instead of turning into a sample of one.
    m.SampleSize =
        parts.root.UserDegreesOfFreedom > 0.0 ? parts.root.UserDegreesOfFreedom + 1.0 : 0.0;
    m.SampleSizeFormat = QStringLiteral("#,##0.00");
    // The template parameter serves as the working record: it needs these inputs before
    // ShowTemplateUncertainty runs, and the limits are read back from it only afterwards.
    t.ConfidenceLevel = m.ConfidenceLevel;
    t.CoverageFactor = m.CoverageFactor;
    t.BiasUncertainty = m.BiasUncertainty;
    t.BiasUncertaintyFormat = m.BiasUncertaintyFormat;
    t.ErrorLimitsFormat = m.ErrorLimitsFormat;
    t.SampleSize = m.SampleSize;
    t.NominalValue = parts.subjectParameter.NominalValue;
    t.UnitDigitOffset = static_cast<qint16>(m.UnitsDigits);
    ShowTemplateUncertainty(parts.currentScreen, t, std::nullopt);
    m.UpperToleranceOffset = t.UpperToleranceOffset;
    m.UpperLimitFormat = t.UpperLimitFormat;
    m.LowerToleranceOffset = t.LowerToleranceOffset;
    m.LowerLimitFormat = t.LowerLimitFormat;
    m.UpperLimit = t.UpperLimit;
    m.LowerLimit = t.LowerLimit;
    m.ErrorLimits = t.UpperToleranceOffset;

    // A factor of 0 counts as not set and becomes 1, as it would otherwise wipe out the
    // uncertainty and limits in the main table.
    const double f = parts.subjectParameter.ToleranceUnitFactor == 0.0
                         ? 1.0
                         : parts.subjectParameter.ToleranceUnitFactor;
    parts.mainTable.rows[1].ErrorSourceDefined = true;
    parts.componentTypes[1] = parts.componentTypes[11];
    m.AnalysisCategory = parts.componentTypes[1];
    // This value stays unscaled, while the main table row takes it times the factor: 0.002 with a
    // factor of 1000 becomes 2 there.
    parts.measuringBiasStdUncertainty = m.BiasUncertainty;
    parts.mainTable.rows[1].ErrorSourceStdUncertainty = f * m.BiasUncertainty;
    parts.mainTable.rows[1].ErrorSourceConfidence = m.PctInTolerance;
    parts.mainTable.rows[1].ErrorSourceLimits = f * m.ErrorLimits;
    bool moved = false;
    // The same uncertainty now stands in rows 1 and 11, so inclusion moves from one to the other
    // to keep it from counting twice. If row 11 was not included, row 1 keeps its own setting and
    // the result is false.
    if (parts.mainTable.rows[11].IncludeInTotal) {
        parts.mainTable.rows[11].IncludeInTotal = false;
        parts.mainTable.rows[1].IncludeInTotal = true;
        moved = true;
    }
    return moved;
}
