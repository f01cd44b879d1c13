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

// Every table and value the worksheet writes, directly or through the
// windows it opens (error-source worksheet, correlations, notes).
#define USER_WORKSHEET_SNAPSHOT(X) \
    X(Analysis, RootVariableCount) \
    X(Analysis, RootSampleCapacity) \
    X(Analysis, RootVariableNames) \
    X(Analysis, RootVariableDescriptions) \
    X(Analysis, RootStdUncertainty) \
    X(Analysis, RootStdUncertaintyFormat) \
    X(Analysis, RootConfidence) \
    X(Analysis, RootConfidenceFormat) \
    X(Analysis, RootErrorLimits) \
    X(Analysis, RootErrorLimitsFormat) \
    X(Analysis, RootSensitivityCoefficient) \
    X(Analysis, RootSensitivityCoefficientFormat) \
    X(Analysis, RootCoefficientEquations) \
    X(Analysis, RootDegreesOfFreedom) \
    X(Analysis, RootIncluded) \
    X(Session, RootVariableFlags) \
    X(Analysis, RootMeasurementArea) \
    X(Analysis, RootNominalUnits) \
    X(Analysis, RootOffsetUnits) \
    X(Analysis, RootOffsetUnitFactor) \
    X(Analysis, RootUnitDigitOffset) \
    X(Analysis, RootMeasurementOption) \
    X(Analysis, RootWorksheetOption) \
    X(Analysis, RootUseMeanValue) \
    X(Analysis, RootNoSamples) \
    X(Analysis, RootSampleSize) \
    X(Analysis, RootMeanValue) \
    X(Analysis, RootMeanValueFormat) \
    X(Analysis, RootStdDeviation) \
    X(Analysis, RootStdDeviationFormat) \
    X(Analysis, RootTStatistic) \
    X(Analysis, RootTStatisticFormat) \
    X(Analysis, RootSampleConfidence) \
    X(Analysis, RootSampleConfidenceFormat) \
    X(Analysis, RootExpandedUncertainty) \
    X(Analysis, RootCorrectionFactor) \
    X(Analysis, RootCorrectionFactorFormat) \
    X(Analysis, RootFixedLimit) \
    X(Analysis, RootFixedLimitFormat) \
    X(Analysis, RootSpecCombination) \
    X(Analysis, RootPctNominalUnits) \
    X(Analysis, RootPctRef1Units) \
    X(Analysis, RootPctRef2Units) \
    X(Analysis, RootPctSampleMeanUnits) \
    X(Analysis, RootDistribution) \
    X(Analysis, RootCoverageFactor) \
    X(Analysis, RootCoverageFactorFormat) \
    X(Analysis, RootCoverageFactorEntered) \
    X(Analysis, RootLimitDegFreedom) \
    X(Analysis, RootLimitDegFreedomFormat) \
    X(Analysis, UserTypeBFlag) \
    X(Analysis, UserDofCalcDeltaConfidence) \
    X(Analysis, UserDofCalcDeltaLimits) \
    X(Analysis, UserDofCalcSampleSize) \
    X(Analysis, UserDofCalcMethod) \
    X(Analysis, UserDofCalcCountTotal) \
    X(Analysis, UserDofCalcCountWithin) \
    X(Session, UserDofCalcResult) \
    X(Analysis, RootWorksheetState1) \
    X(Analysis, RootWorksheetState2) \
    X(Analysis, RootSpareValue1) \
    X(Analysis, RootSpareValue2) \
    X(Analysis, RootSpareValue3) \
    X(Analysis, RootSpareFlag) \
    X(Analysis, RootSpareText) \
    X(Analysis, UserVariableComments) \
    X(Analysis, RootVariableComments) \
    X(Analysis, RootUseImported) \
    X(Analysis, RootScratchpadFiles) \
    X(Session, RootScratchpadTitles) \
    X(Session, RootScratchpadStates) \
    X(Analysis, RootReferenceNames) \
    X(Analysis, RootReferenceValues) \
    X(Analysis, RootReferenceFormats) \
    X(Analysis, RootPctTerms) \
    X(Analysis, RootPctTermFormats) \
    X(Analysis, RootSampleValues) \
    X(Analysis, RootSampleFlags) \
    X(Analysis, RootSampleFormats) \
    X(Analysis, RootImportedSummary) \
    X(Analysis, UserCorrelation) \
    X(Analysis, UserPairSampleCount) \
    X(Analysis, UserPairCompensating) \
    X(Analysis, UserPairCounts) \
    X(Analysis, UserPairSamplesX) \
    X(Analysis, UserPairSamplesY) \
    X(Session, CoefficientMessages) \
    X(Analysis, UserParameterEquation) \
    X(Analysis, UserComputedValue) \
    X(Analysis, UserComputedValueFormat) \
    X(Analysis, UserCombinedUncertainty) \
    X(Analysis, UserCombinedUncertaintyFormat) \
    X(Analysis, UserDegreesOfFreedom) \
    X(Analysis, UserSigmaAtNotes) \
    X(Analysis, UserSigmaAtReport) \
    X(Analysis, UserWorksheetNotes)

// The group each value of the snapshot is in.
#define SNAPSHOT_GROUP_Analysis analysis
#define SNAPSHOT_GROUP_Session session

struct UserWorksheetSnapshot::Tables {
#define SNAPSHOT_MEMBER(owner, name) std::remove_cvref_t<decltype(owner::name)> name{};
    USER_WORKSHEET_SNAPSHOT(SNAPSHOT_MEMBER)
#undef SNAPSHOT_MEMBER
    // Element 1 of the equipment list count: the result serves as the
    // measuring system.
    int asMeasuringSystem = 0;
};

UserWorksheetSnapshot::UserWorksheetSnapshot() : t_(std::make_unique<Tables>()) {}
UserWorksheetSnapshot::~UserWorksheetSnapshot() = default;

void UserWorksheetSnapshot::take(const Analysis& analysis, const Session& session) {
#define SNAPSHOT_TAKE(owner, name) t_->name = SNAPSHOT_GROUP_##owner.name;
    USER_WORKSHEET_SNAPSHOT(SNAPSHOT_TAKE)
#undef SNAPSHOT_TAKE
    t_->asMeasuringSystem = analysis.EquipmentListCount[1];
}

namespace {

template <typename T>
struct IsRowList : std::false_type {};
template <typename T>
struct IsRowList<QList<T>> : std::true_type {};
template <>
struct IsRowList<QStringList> : std::true_type {};

template <typename T>
void takeRowsOf(T& kept, const T& live, int first, int last) {
    if constexpr (IsRowList<T>::value) {
        kept.resize(live.size());
        for (int i = std::max(first, 0); i <= last && i < live.size(); ++i)
            kept[i] = live[i];
    } else {
        kept = live;
    }
}

}  // namespace

void UserWorksheetSnapshot::takeRows(const Analysis& analysis, const Session& session, int first,
                                     int last) {
    if (first == 1 && last >= analysis.RootVariableCount) {
        take(analysis, session);
        return;
    }
    t_->RootVariableCount = analysis.RootVariableCount;
    if (first < 1 || first > analysis.RootVariableCount)
        return;
#define SNAPSHOT_TAKE_ROWS(owner, name) \
    takeRowsOf(t_->name, SNAPSHOT_GROUP_##owner.name, first, last);
    USER_WORKSHEET_SNAPSHOT(SNAPSHOT_TAKE_ROWS)
#undef SNAPSHOT_TAKE_ROWS
    t_->asMeasuringSystem = analysis.EquipmentListCount[1];
}

void UserWorksheetSnapshot::restore(Analysis& analysis, Session& session) const {
#define SNAPSHOT_RESTORE(owner, name) SNAPSHOT_GROUP_##owner.name = t_->name;
    USER_WORKSHEET_SNAPSHOT(SNAPSHOT_RESTORE)
#undef SNAPSHOT_RESTORE
    analysis.EquipmentListCount[1] = static_cast<qint16>(t_->asMeasuringSystem);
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

bool UserStudentsTApplies(double dof) {
    return dof > 0.0 && dof < 4999.0;
}

double UserCoverageFactor(double confidencePct, double dof) {
    if (!(confidencePct > 0.0) || confidencePct > 100.0)
        return 0.0;
    if (confidencePct == 100.0)
        return std::sqrt(3.0);
    const double p = confidencePct / 100.0;
    if (UserStudentsTApplies(dof)) {
        double t = 0.0;
        StudentsTQuantile(p, dof, t);
        return t;
    }
    return InvNorm((p + 1.0) / 2.0);
}

double UserConfidenceFromLimits(double limits, double u, double dof) {
    if (!(limits > 0.0) || !(u > 0.0))
        return 0.0;
    const double k = limits / u;
    if (UserStudentsTApplies(dof))
        return 100.0 * tDistribution(k, dof);
    return 100.0 * (2.0 * Normal(k) - 1.0);
}

StoredRowChange StoreUserResultRow(Analysis& analysis, int r, double displayedUncertainty,
                                   double dof) {
    StoredRowChange change;
    const double u = displayedUncertainty;
    analysis.ErrorSourceStdUncertainty[r] = u;
    analysis.ErrorSourceDefined[r] = u > 0.0;
    analysis.ErrorSourceDegFreedom[r] = dof + 1.0;
    if (analysis.ErrorSourceConfidence[r] > 0.0) {
        analysis.ErrorSourceLimits[r] =
            UserCoverageFactor(analysis.ErrorSourceConfidence[r], dof) * u;
        change.limitsChanged = true;
    } else if (analysis.ErrorSourceLimits[r] > 0.0 && u > 0.0) {
        analysis.ErrorSourceConfidence[r] =
            UserConfidenceFromLimits(analysis.ErrorSourceLimits[r], u, dof);
        change.confidenceChanged = true;
    }
    return change;
}

bool TransferUserResultToMeasuringParameter(Analysis& analysis, Session& session,
                                            const Settings& settings) {
    ParameterRecord& m = analysis.MTEParameter;
    ParameterRecord& t = session.TemplateParameter;
    if (m.BiasDataMode) {
        if (m.ConfidenceLevel == 0.0 && m.CoverageFactor == 0.0)
            m.CoverageFactor = 2.0;
    } else {
        m.BiasDataMode = true;
        if (m.PctInTolerance == 0.0)
            m.PctInTolerance = 95.0;
        m.ConfidenceLevel = m.PctInTolerance;
    }
    m.BiasUncertainty = analysis.UserCombinedUncertainty;
    m.BiasUncertaintyFormat = analysis.UserCombinedUncertaintyFormat;
    m.ErrorLimitsFormat = analysis.UserCombinedUncertaintyFormat;
    m.SampleSize = analysis.UserDegreesOfFreedom > 0.0 ? analysis.UserDegreesOfFreedom + 1.0 : 0.0;
    m.SampleSizeFormat = QStringLiteral("#,##0.00");
    t.ConfidenceLevel = m.ConfidenceLevel;
    t.CoverageFactor = m.CoverageFactor;
    t.BiasUncertainty = m.BiasUncertainty;
    t.BiasUncertaintyFormat = m.BiasUncertaintyFormat;
    t.ErrorLimitsFormat = m.ErrorLimitsFormat;
    t.SampleSize = m.SampleSize;
    t.NominalValue = analysis.SUParameter.NominalValue;
    t.UnitDigitOffset = static_cast<qint16>(m.UnitsDigits);
    ShowTemplateUncertainty(session, t, std::nullopt);
    m.UpperToleranceOffset = t.UpperToleranceOffset;
    m.UpperLimitFormat = t.UpperLimitFormat;
    m.LowerToleranceOffset = t.LowerToleranceOffset;
    m.LowerLimitFormat = t.LowerLimitFormat;
    m.UpperLimit = t.UpperLimit;
    m.LowerLimit = t.LowerLimit;
    m.ErrorLimits = t.UpperToleranceOffset;

    const double f = analysis.SUParameter.ToleranceUnitFactor == 0.0
                         ? 1.0
                         : analysis.SUParameter.ToleranceUnitFactor;
    analysis.ErrorSourceDefined[1] = true;
    session.ComponentUncertaintyType[1] = session.ComponentUncertaintyType[11];
    m.AnalysisCategory = session.ComponentUncertaintyType[1];
    session.MTEBiasStdUncertainty = m.BiasUncertainty;
    analysis.ErrorSourceStdUncertainty[1] = f * m.BiasUncertainty;
    analysis.ErrorSourceConfidence[1] = m.PctInTolerance;
    analysis.ErrorSourceLimits[1] = f * m.ErrorLimits;
    bool moved = false;
    if (analysis.IncludeInTotal[11]) {
        analysis.IncludeInTotal[11] = false;
        analysis.IncludeInTotal[1] = true;
        moved = true;
    }
    runCombinedUncertainty(analysis, session, settings);
    return moved;
}
