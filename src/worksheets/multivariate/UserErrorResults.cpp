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
#include "model/State.h"

// Every table and value the worksheet writes, directly or through the
// windows it opens (error-source worksheet, correlations, notes).
#define USER_WORKSHEET_SNAPSHOT(X) \
    X(RootVariableCount) \
    X(RootSampleCapacity) \
    X(RootVariableNames) \
    X(RootVariableDescriptions) \
    X(RootStdUncertainty) \
    X(RootStdUncertaintyFormat) \
    X(RootConfidence) \
    X(RootConfidenceFormat) \
    X(RootErrorLimits) \
    X(RootErrorLimitsFormat) \
    X(RootSensitivityCoefficient) \
    X(RootSensitivityCoefficientFormat) \
    X(RootCoefficientEquations) \
    X(RootDegreesOfFreedom) \
    X(RootIncluded) \
    X(RootVariableFlags) \
    X(RootMeasurementArea) \
    X(RootNominalUnits) \
    X(RootOffsetUnits) \
    X(RootOffsetUnitFactor) \
    X(RootUnitDigitOffset) \
    X(RootMeasurementOption) \
    X(RootWorksheetOption) \
    X(RootUseMeanValue) \
    X(RootNoSamples) \
    X(RootSampleSize) \
    X(RootMeanValue) \
    X(RootMeanValueFormat) \
    X(RootStdDeviation) \
    X(RootStdDeviationFormat) \
    X(RootTStatistic) \
    X(RootTStatisticFormat) \
    X(RootSampleConfidence) \
    X(RootSampleConfidenceFormat) \
    X(RootExpandedUncertainty) \
    X(RootCorrectionFactor) \
    X(RootCorrectionFactorFormat) \
    X(RootFixedLimit) \
    X(RootFixedLimitFormat) \
    X(RootSpecCombination) \
    X(RootPctNominalUnits) \
    X(RootPctRef1Units) \
    X(RootPctRef2Units) \
    X(RootPctSampleMeanUnits) \
    X(RootDistribution) \
    X(RootCoverageFactor) \
    X(RootCoverageFactorFormat) \
    X(RootCoverageFactorEntered) \
    X(RootLimitDegFreedom) \
    X(RootLimitDegFreedomFormat) \
    X(UserTypeBFlag) \
    X(UserDofCalcDeltaConfidence) \
    X(UserDofCalcDeltaLimits) \
    X(UserDofCalcSampleSize) \
    X(UserDofCalcMethod) \
    X(UserDofCalcCountTotal) \
    X(UserDofCalcCountWithin) \
    X(UserDofCalcResult) \
    X(RootWorksheetState1) \
    X(RootWorksheetState2) \
    X(RootSpareValue1) \
    X(RootSpareValue2) \
    X(RootSpareValue3) \
    X(RootSpareFlag) \
    X(RootSpareText) \
    X(UserVariableComments) \
    X(RootVariableComments) \
    X(RootUseImported) \
    X(RootScratchpadFiles) \
    X(RootScratchpadTitles) \
    X(RootScratchpadStates) \
    X(RootReferenceNames) \
    X(RootReferenceValues) \
    X(RootReferenceFormats) \
    X(RootPctTerms) \
    X(RootPctTermFormats) \
    X(RootSampleValues) \
    X(RootSampleFlags) \
    X(RootSampleFormats) \
    X(RootImportedSummary) \
    X(UserCorrelation) \
    X(UserPairSampleCount) \
    X(UserPairCompensating) \
    X(UserPairCounts) \
    X(UserPairSamplesX) \
    X(UserPairSamplesY) \
    X(CoefficientMessages) \
    X(UserParameterEquation) \
    X(UserComputedValue) \
    X(UserComputedValueFormat) \
    X(UserCombinedUncertainty) \
    X(UserCombinedUncertaintyFormat) \
    X(UserDegreesOfFreedom) \
    X(UserSigmaAtNotes) \
    X(UserSigmaAtReport) \
    X(UserWorksheetNotes)

struct UserWorksheetSnapshot::Tables {
#define SNAPSHOT_MEMBER(name) std::remove_cvref_t<decltype(::name)> name{};
    USER_WORKSHEET_SNAPSHOT(SNAPSHOT_MEMBER)
#undef SNAPSHOT_MEMBER
    // Element 1 of the equipment list count: the result serves as the
    // measuring system.
    int asMeasuringSystem = 0;
};

UserWorksheetSnapshot::UserWorksheetSnapshot() : t_(std::make_unique<Tables>()) {}
UserWorksheetSnapshot::~UserWorksheetSnapshot() = default;

void UserWorksheetSnapshot::take() {
#define SNAPSHOT_TAKE(name) t_->name = ::name;
    USER_WORKSHEET_SNAPSHOT(SNAPSHOT_TAKE)
#undef SNAPSHOT_TAKE
    t_->asMeasuringSystem = EquipmentListCount[1];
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

void UserWorksheetSnapshot::takeRows(int first, int last) {
    if (first == 1 && last >= ::RootVariableCount) {
        take();
        return;
    }
    t_->RootVariableCount = ::RootVariableCount;
    if (first < 1 || first > ::RootVariableCount)
        return;
#define SNAPSHOT_TAKE_ROWS(name) takeRowsOf(t_->name, ::name, first, last);
    USER_WORKSHEET_SNAPSHOT(SNAPSHOT_TAKE_ROWS)
#undef SNAPSHOT_TAKE_ROWS
    t_->asMeasuringSystem = EquipmentListCount[1];
}

void UserWorksheetSnapshot::restore() const {
#define SNAPSHOT_RESTORE(name) ::name = t_->name;
    USER_WORKSHEET_SNAPSHOT(SNAPSHOT_RESTORE)
#undef SNAPSHOT_RESTORE
    EquipmentListCount[1] = static_cast<qint16>(t_->asMeasuringSystem);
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

StoredRowChange StoreUserResultRow(int r, double displayedUncertainty, double dof) {
    StoredRowChange change;
    const double u = displayedUncertainty;
    ErrorSourceStdUncertainty[r] = u;
    ErrorSourceDefined[r] = u > 0.0;
    ErrorSourceDegFreedom[r] = dof + 1.0;
    if (ErrorSourceConfidence[r] > 0.0) {
        ErrorSourceLimits[r] = UserCoverageFactor(ErrorSourceConfidence[r], dof) * u;
        change.limitsChanged = true;
    } else if (ErrorSourceLimits[r] > 0.0 && u > 0.0) {
        ErrorSourceConfidence[r] = UserConfidenceFromLimits(ErrorSourceLimits[r], u, dof);
        change.confidenceChanged = true;
    }
    return change;
}

bool TransferUserResultToMeasuringParameter() {
    ParameterRecord& m = MTEParameter;
    ParameterRecord& t = TemplateParameter;
    if (m.BiasDataMode) {
        if (m.ConfidenceLevel == 0.0 && m.CoverageFactor == 0.0)
            m.CoverageFactor = 2.0;
    } else {
        m.BiasDataMode = true;
        if (m.PctInTolerance == 0.0)
            m.PctInTolerance = 95.0;
        m.ConfidenceLevel = m.PctInTolerance;
    }
    m.BiasUncertainty = UserCombinedUncertainty;
    m.BiasUncertaintyFormat = UserCombinedUncertaintyFormat;
    m.ErrorLimitsFormat = UserCombinedUncertaintyFormat;
    m.SampleSize = UserDegreesOfFreedom > 0.0 ? UserDegreesOfFreedom + 1.0 : 0.0;
    m.SampleSizeFormat = QStringLiteral("#,##0.00");
    t.ConfidenceLevel = m.ConfidenceLevel;
    t.CoverageFactor = m.CoverageFactor;
    t.BiasUncertainty = m.BiasUncertainty;
    t.BiasUncertaintyFormat = m.BiasUncertaintyFormat;
    t.ErrorLimitsFormat = m.ErrorLimitsFormat;
    t.SampleSize = m.SampleSize;
    t.NominalValue = SUParameter.NominalValue;
    t.UnitDigitOffset = static_cast<qint16>(m.UnitsDigits);
    ShowTemplateUncertainty(gSession, t, std::nullopt);
    m.UpperToleranceOffset = t.UpperToleranceOffset;
    m.UpperLimitFormat = t.UpperLimitFormat;
    m.LowerToleranceOffset = t.LowerToleranceOffset;
    m.LowerLimitFormat = t.LowerLimitFormat;
    m.UpperLimit = t.UpperLimit;
    m.LowerLimit = t.LowerLimit;
    m.ErrorLimits = t.UpperToleranceOffset;

    const double f = SUParameter.ToleranceUnitFactor == 0.0 ? 1.0 : SUParameter.ToleranceUnitFactor;
    ErrorSourceDefined[1] = true;
    ComponentUncertaintyType[1] = ComponentUncertaintyType[11];
    m.AnalysisCategory = ComponentUncertaintyType[1];
    MTEBiasStdUncertainty = m.BiasUncertainty;
    ErrorSourceStdUncertainty[1] = f * m.BiasUncertainty;
    ErrorSourceConfidence[1] = m.PctInTolerance;
    ErrorSourceLimits[1] = f * m.ErrorLimits;
    bool moved = false;
    if (IncludeInTotal[11]) {
        IncludeInTotal[11] = false;
        IncludeInTotal[1] = true;
        moved = true;
    }
    runCombinedUncertainty(gAnalysis, gSession);
    return moved;
}
