#include "document/WorksheetDefaults.h"

#include "model/OrdaneSets.h"
#include "model/State.h"

#include <memory>

// The single values of the worksheets that a new analysis starts afresh.
#define VM_WORKSHEET_SINGLE_VALUES(X) \
    X(OperatorSUFixedLimit) \
    X(OperatorSUFixedLimitFormat) \
    X(OperatorSUPctResolution) \
    X(OperatorSUPctResolutionFormat) \
    X(OperatorSUUncertainty) \
    X(OperatorSUUncertaintyFormat) \
    X(OperatorMTEFixedLimit) \
    X(OperatorMTEFixedLimitFormat) \
    X(OperatorMTEPctResolution) \
    X(OperatorMTEPctResolutionFormat) \
    X(OperatorMTEUncertainty) \
    X(OperatorMTEUncertaintyFormat) \
    X(OperatorSUConfidence) \
    X(OperatorSUConfidenceFormat) \
    X(OperatorMTEConfidence) \
    X(OperatorMTEConfidenceFormat) \
    X(OperatorSUUseResolution) \
    X(OperatorMTEUseResolution) \
    X(OperatorSUDegFreedom) \
    X(OperatorMTEDegFreedom) \
    X(OperatorStoredValue) \
    X(OperatorTotalLimits) \
    X(OperatorTotalLimitsFormat) \
    X(OperatorTotalConfidence) \
    X(OperatorTotalConfidenceFormat) \
    X(OperatorTotalUncertainty) \
    X(OperatorTotalUncertaintyFormat) \
    X(StressEventCount) \
    X(StressTotalUncertainty) \
    X(StressTotalFormat) \
    X(UserCombinedUncertainty) \
    X(UserCombinedUncertaintyFormat) \
    X(UserComputedValueFormat) \
    X(UserParameterEquation) \
    X(RootVariablesFile) \
    X(UserDegreesOfFreedom) \
    X(UserResultExtra) \
    X(SystemDiagramFile) \
    X(SystemEquationFile) \
    X(ErrorEquationFile) \
    X(SystemDiagramZoom) \
    X(SystemEquationZoom) \
    X(ErrorEquationZoom) \
    X(SystemName) \
    X(SystemLimitFormat) \
    X(SystemResultFormat) \
    X(SystemOutputValue) \
    X(SystemOutputFormat) \
    X(SystemUncertainty) \
    X(SystemUncertaintyFormat) \
    X(SystemConfidence) \
    X(SystemConfidenceFormat) \
    X(SystemLimitValue) \
    X(SystemResultValue) \
    X(SystemDegFreedom) \
    X(KeepModuleFormats) \
    X(OperatorTypeBFlag0) \
    X(OperatorTypeBFlag1) \
    X(AnalysisDescription)

void resetWorksheetDefaults(Session& session, Analysis& analysis) {
    // Digital sampling worksheets; slots 0 and 13 keep their values, and so
    // does row 0 of each slot's rows, other noise sources and noise terms.
    for (std::size_t i = 1; i <= 12; ++i) {
        SamplingSlot& slot = analysis.sampling[i];
        SamplingSlot reset = SamplingSlot::resetValues();
        reset.rows[0] = slot.rows[0];
        reset.otherNoise[0] = slot.otherNoise[0];
        reset.NoiseTermIncluded[0] = slot.NoiseTermIncluded[0];
        slot = std::move(reset);
    }
    // A nominal input typed for another analysis must not feed this one's
    // sensing row.
    session.ModuleInputOverrideValue.fill(0.0);
    session.ModuleInputOverrideFormat.fill(QString());
    session.ModuleInputOverridden.fill(0);
    // The operator, stress, user-defined and system model worksheets' single
    // values start from the analysis's own defaults.
    {
        // Made once: every open of a file starts from them.
        static const Analysis fresh;
#define VM_RESET_MEMBER(name) analysis.name = fresh.name;
        VM_WORKSHEET_SINGLE_VALUES(VM_RESET_MEMBER)
#undef VM_RESET_MEMBER
    }
    for (int i = 1; i <= 2; ++i) {
        analysis.OperatorSourceIncluded[i] = -1;
    }
    // Gains and losses of the module interfaces 1 to 10, rows 1 to 30.
    for (int i = 1; i <= 10; ++i) {
        analysis.InterfaceCount[i] = 0;
        analysis.InterfaceTotalLossDb[i] = 0.0;
        analysis.InterfaceTotalLossPct[i] = 0.0;
    }
    for (int s = 1; s <= 10; ++s) {
        for (int r = 1; r <= 30; ++r) {
            analysis.InterfaceDescription.at(s, r) = QString();
            analysis.InterfaceGainDb.at(s, r) = 0.0;
            analysis.InterfaceGainDbFormat.at(s, r) = QStringLiteral("#,##0.000");
            analysis.InterfaceSignalLevel.at(s, r) = 0.0;
            analysis.InterfaceSignalLevelFormat.at(s, r) = QStringLiteral("#,##0.000");
            analysis.InterfaceGainPct.at(s, r) = 0.0;
            analysis.InterfaceGainPctFormat.at(s, r) = QStringLiteral("#,##0.00");
            analysis.InterfaceMultiplier.at(s, r) = 0.0;
            analysis.InterfaceMultiplierFormat.at(s, r) = QStringLiteral("#,##0.00");
            analysis.InterfaceFixedIncrement.at(s, r) = 0.0;
            analysis.InterfaceFixedIncrementFormat.at(s, r) = QStringLiteral("#,##0.00");
        }
    }
    // Computation-error worksheet, slots by rows 1 to 30.
    for (int s = 1; s <= 12; ++s) {
        for (int r = 1; r <= 30; ++r) {
            analysis.ComputationDescription.at(s, r) = QString();
            analysis.ComputationTypicalValue.at(s, r) = 0.0;
            analysis.ComputationTypicalValueFormat.at(s, r) = QStringLiteral("#,##0.000");
            analysis.ComputationCalcCount.at(s, r) = 0.0;
            analysis.ComputationCalcCountFormat.at(s, r) = QStringLiteral("#,##0.000");
            analysis.ComputationDecimalDigits.at(s, r) = 0;
            analysis.ComputationCoefficient.at(s, r) = 0.0;
            analysis.ComputationCoefficientFormat.at(s, r) = QStringLiteral("#,##0.0000");
            analysis.ComputationUncertainty.at(s, r) = 0.0;
            analysis.ComputationUncertaintyFormat.at(s, r) = QStringLiteral("#,##0.0000");
        }
    }
    for (int i = 1; i <= 12; ++i) {
        analysis.ComputationTotalUncertainty[i] = 0.0;
        analysis.ComputationTotalFormat[i] = QStringLiteral("#,##0.0000");
    }
    // Stress-response worksheet, events 1 to 30.
    for (int i = 1; i <= 30; ++i) {
        analysis.StressEventName[i] = QString();
        session.StressSpareText[i] = QString();
        analysis.StressLimit[i] = 0.0;
        analysis.StressLimitFormat[i] = QStringLiteral("#,##0.000");
        analysis.StressResponseCoefficient[i] = 0.0;
        analysis.StressResponseCoefficientFormat[i] = QStringLiteral("#,##0.000");
        analysis.StressUncertainty[i] = 0.0;
        analysis.StressUncertaintyFormat[i] = QStringLiteral("#,##0.000");
        analysis.StressLimitEntered[i] = 0;
        analysis.StressConfidence[i] = 0.0;
        analysis.StressConfidenceFormat[i] = QStringLiteral("##0.00");
        analysis.StressDegFreedom[i] = 0.0;
        session.StressDegFreedomFormat[i] = QStringLiteral("#,##0");
    }
    // System model: slots 0 to 10; rows 1 to 30, the input row 31.
    resetShownModule(session);
    session.SystemDiagramState = 0;
    for (int i = 0; i <= 10; ++i) {
        analysis.ModuleOutputParameter[i] = QString();
        analysis.ModuleEquationRtf[i] = QString();
        analysis.ModuleOutputUnits[i] = QString();
        analysis.ModuleUncertaintyUnits[i] = QString();
        analysis.ModuleInputText[i] = QString();
        analysis.ModuleOutputValueFormat[i] = QStringLiteral("#,##0.000");
        analysis.ModuleOutputUncertaintyFormat[i] = QStringLiteral("#,##0.000");
        analysis.ModuleInputUncertainty[i] = 0.0;
        analysis.ModuleInputUncertaintyFormat[i] = QStringLiteral("#,##0.000");
        analysis.ModuleInputCoefficient[i] = 0.0;
        analysis.ModuleInputCoefficientFormat[i] = QStringLiteral("#,##0.000");
        analysis.ModuleInputComponent[i] = 0.0;
        analysis.ModuleInputComponentFormat[i] = QStringLiteral("#,##0.000");
        analysis.ModuleFactor[i] = 1.0;
        analysis.ModuleCoefficient[i] = 1.0;
        analysis.ModuleCoefficientFormat[i] = QStringLiteral("#,##0.000");
        analysis.ModuleActiveRowCount[i] = 0;
        analysis.ModuleRowCount[i] = 0;
        analysis.ModuleOutputDegFreedom[i] = 0.0;
    }
    for (int s = 0; s <= 10; ++s) {
        for (int r = 1; r <= 30; ++r) {
            analysis.ModuleParameterLabel.at(s, r) = QString();
            analysis.ModuleCoefficientEquationRtf.at(s, r) = QString();
            analysis.ModuleParameterLimits.at(s, r) = 0.0;
            analysis.ModuleParameterLimitsFormat.at(s, r) = QStringLiteral("#,##0.000");
            analysis.ModuleParameterStdUncertainty.at(s, r) = 0.0;
            analysis.ModuleParameterStdUncertaintyFormat.at(s, r) = QStringLiteral("#,##0.000");
            analysis.ModuleParameterConfidence.at(s, r) = 0.0;
            analysis.ModuleParameterConfidenceFormat.at(s, r) = QStringLiteral("#,##0.00");
            analysis.ModuleParameterCoefficient.at(s, r) = 0.0;
            analysis.ModuleParameterCoefficientFormat.at(s, r) = QStringLiteral("#,##0.0");
            analysis.ModuleParameterUncertaintyEntered.at(s, r) = 0;
            analysis.ModuleParameterLimitsEntered.at(s, r) = 0;
            analysis.ModuleParameterDegFreedom.at(s, r) = 0.0;
            analysis.ModuleWorksheetSpecCombination.at(s, r) = 0;
            analysis.ModuleWorksheetUseMeanValue.at(s, r) = 0;
            analysis.ModuleWorksheetOption.at(s, r) = 0;
            analysis.ModuleWorksheetNoSamples.at(s, r) = 0;
            analysis.ModuleWorksheetMeasOption.at(s, r) = 0;
            analysis.ModuleWorksheetSampleBase.at(s, r) = 0;
            analysis.ModuleWorksheetCoverageFactorEntered.at(s, r) = 0;
            analysis.ModuleWorksheetState1.at(s, r) = 0;
            analysis.ModuleWorksheetState2.at(s, r) = 0;
            analysis.ModuleWorksheetMeasArea.at(s, r) = QString();
            analysis.ModuleWorksheetOffsetUnits.at(s, r) = QString();
            analysis.ModuleWorksheetCoverageFactorFormat.at(s, r) = QString();
            analysis.ModuleWorksheetFixedLimit.at(s, r) = 0.0;
            analysis.ModuleWorksheetFixedLimitFormat.at(s, r) = QStringLiteral("#,##0.000");
            analysis.ModuleWorksheetTStatistic.at(s, r) = 0.0;
            analysis.ModuleWorksheetTStatisticFormat.at(s, r) = QStringLiteral("#,##0.000");
            analysis.ModuleWorksheetSampleMean.at(s, r) = 0.0;
            analysis.ModuleWorksheetSampleMeanFormat.at(s, r) = QStringLiteral("#,##0.000");
            analysis.ModuleWorksheetStdDeviation.at(s, r) = 0.0;
            analysis.ModuleWorksheetStdDeviationFormat.at(s, r) = QStringLiteral("#,##0.000");
            analysis.ModuleWorksheetCorrection.at(s, r) = 0.0;
            analysis.ModuleWorksheetCorrectionFormat.at(s, r) = QStringLiteral("#,##0.000");
            analysis.ModuleWorksheetMeanSigma.at(s, r) = 0.0;
            analysis.ModuleWorksheetMeanSigmaFormat.at(s, r) = QStringLiteral("#,##0.000");
            analysis.ModuleWorksheetSampleConfidence.at(s, r) = 95.0;
            analysis.ModuleWorksheetSampleConfidenceFormat.at(s, r) = QStringLiteral("##0.00");
            analysis.ModuleWorksheetConfidence.at(s, r) = 95.0;
            analysis.ModuleWorksheetConfidenceFormat.at(s, r) = QStringLiteral("##0.00");
            analysis.ModuleWorksheetSampleSize.at(s, r) = 0.0;
            analysis.ModuleWorksheetUnitFactor.at(s, r) = 0.0;
            analysis.ModuleWorksheetCoverageFactor.at(s, r) = 0.0;
            analysis.ModuleParameterNominal.at(s, r) = 0.0;
            analysis.ModuleParameterNominalFormat.at(s, r) = QStringLiteral("#,##0");
        }
    }
    for (int s = 0; s <= 10; ++s) {
        for (int r = 1; r <= 31; ++r) {
            analysis.ModuleParameterDescription.at(s, r) = QString();
            analysis.ModuleParameterName.at(s, r) = QString();
            analysis.ModuleParameterNominalUnits.at(s, r) = QString();
        }
    }
    for (int s = 0; s <= 10; ++s) {
        for (int r = 1; r <= 30; ++r) {
            for (int k = 0; k <= 3; ++k) {
                analysis.ModuleWorksheetReferenceNames.at(s, r, k) = QString();
                analysis.ModuleWorksheetReferenceFormats.at(s, r, k) = QString();
                analysis.ModuleWorksheetReferenceValues.at(s, r, k) = 0.0;
                analysis.ModuleWorksheetPctValues.at(s, r, k) = 0.0;
                analysis.ModuleWorksheetPctFormats.at(s, r, k) = QStringLiteral("##0.00");
                analysis.ModuleWorksheetPctUnits.at(s, r, k) = QStringLiteral("pct");
            }
        }
    }
    // Type B marks and the saved inputs of the degrees-of-freedom calculator.
    for (int i = 1; i <= 11; ++i) {
        analysis.ErrorSourceTypeBFlag[i] = 0;
    }
    for (int i = 1; i <= 10; ++i) {
        analysis.EnvTypeBFlag[i] = 0;
        analysis.EnvDofCalcDeltaConfidence[i] = 0.0;
        analysis.EnvDofCalcDeltaLimits[i] = 0.0;
        analysis.EnvDofCalcSampleSize[i] = 0.0;
        analysis.EnvDofCalcMethod[i] = 1;
        analysis.EnvDofCalcCountTotal[i] = 0;
        analysis.EnvDofCalcCountWithin[i] = 0;
    }
    for (int i = 1; i <= 30; ++i) {
        analysis.StressTypeBFlag[i] = 0;
        analysis.StressDofCalcDeltaConfidence[i] = 0.0;
        analysis.StressDofCalcDeltaLimits[i] = 0.0;
        analysis.StressDofCalcSampleSize[i] = 0.0;
        analysis.StressDofCalcMethod[i] = 1;
        analysis.StressDofCalcCountTotal[i] = 0;
        analysis.StressDofCalcCountWithin[i] = 0;
    }
    for (int s = 1; s <= 13; ++s) {
        for (int r = 1; r <= 30; ++r) {
            session.ModuleTypeBFlag.at(s, r) = 0;
            analysis.ModuleWorksheetCoverageFactorEntered.at(s, r) = 0;
            session.ModuleDofCalcDeltaConfidence.at(s, r) = 0.0;
            session.ModuleDofCalcDeltaLimits.at(s, r) = 0.0;
            session.ModuleDofCalcSampleSize.at(s, r) = 0.0;
            session.ModuleWorksheetErrorLimit.at(s, r) = 0.0;
            session.ModuleDofCalcMethod.at(s, r) = 1;
            session.ModuleWorksheetErrorLimitFormat.at(s, r) = QStringLiteral("#,##0");
            analysis.ModuleWorksheetDistribution.at(s, r) = QString();
            session.ModuleDofCalcCountTotal.at(s, r) = 0;
            session.ModuleDofCalcCountWithin.at(s, r) = 0;
        }
    }
    session.DofCalcDeltaConfidence = 0.0;
    session.DofCalcDeltaLimits = 0.0;
    session.DofCalcSampleSize = 0.0;
    session.DofCalcCountTotal = 0;
    session.DofCalcCountWithin = 0;
    session.DofCalcMethod = 1;
    session.DofCalcConfidenceFormat = QString();
    // Description of the analysis.
    session.DescriptionFileName = QStringLiteral("(Untitled)");
    for (int m = 0; m <= 10; ++m) {
        analysis.SystemModuleTable.ModuleOutputValue[m] =
            analysis.SystemModuleTable.ModuleOutputUncertainty[m] = 0.0;
        analysis.SystemModuleTable.ModuleName[m].clear();
    }
    analysis.SystemModuleTable.ModuleName[12].clear();
    // The module's input row.
    for (int m = 0; m <= 10; ++m) {
        analysis.ModuleParameterNominal.at(m, 31) = 0.0;
        analysis.ModuleParameterNominalFormat.at(m, 31) = QStringLiteral("#,##0.000");
        analysis.ModuleParameterStdUncertainty.at(m, 31) = 0.0;
        analysis.ModuleParameterStdUncertaintyFormat.at(m, 31) = QStringLiteral("#,##0.000");
    }
    analysis.OperatorDofCalcSettings = analysis.DataEntryDofCalcSettings =
        analysis.BiasDofCalcSettings = {};
    session.SmpcConfidenceLevel = 0.95;
    for (int i = 1; i <= 2; ++i) {
        session.SmpcResultFormats[i] = QStringLiteral("#,##0.0000");
        session.SmpcResultTexts[i].clear();
    }
    analysis.SmpcUnitsIndex = analysis.SmpcOptionIndex = 0;
    for (int i = 0; i <= 21; ++i)
        session.ReportSectionSelected[i] = false;
    analysis.UserComputedValue = 0.0;
    // The module rows' samples, states and import texts go with the system
    // model; the tables stay dimensioned so that every slot can be saved.
    analysis.ModuleWorksheetSampleCapacity = 0;
    analysis.ModuleWorksheetSamples.redim(13, 30, 0);
    analysis.ModuleWorksheetSampleFlags.redim(13, 30, 0);
    analysis.ModuleWorksheetSampleTexts.redim(13, 30, 0);
    analysis.ModuleRowState.redim(13, 30);
    analysis.ModuleWorksheetImportTexts.redim(13, 30, 20);
    // With the samples gone from every slot, no row of any slot counts one:
    // the file's rows write as many samples as their tables hold.
    for (int s = 0; s <= analysis.ModuleWorksheetSampleSize.ub0(); ++s)
        for (int r = 0; r <= analysis.ModuleWorksheetSampleSize.ub1(); ++r)
            analysis.ModuleWorksheetSampleSize.at(s, r) = 0.0;
    analysis.ModuleScratchpadFile.redim(13, 31);
    analysis.ModuleScratchpadName.redim(13, 31);
    analysis.ModuleScratchpadState.redim(13, 31);
    // A new analysis takes nothing of the one before into its file: the
    // operator columns used, the user-defined worksheet's sigmas and the
    // specification sets of both parameters start empty.
    analysis.OperatorColumnUsed = {false, false};
    analysis.UserSigmaAtNotes = analysis.UserSigmaAtReport = 0.0;
    ClearToleranceTemplate(analysis, session);
}
