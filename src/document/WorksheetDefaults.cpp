#include "document/WorksheetDefaults.h"

#include "model/State.h"

void resetWorksheetDefaults() {
    // Digital sampling worksheets; slots 0 and 13 keep their values.
    for (int i = 1; i <= 12; ++i) {
        SamplingTotalUncertainty[i] = 0.0;
        SamplingTotalFormat[i] = QStringLiteral("#,##0.0000");
        SamplingNoiseUncertainty[i] = 0.0;
        SignificantBits[i] = 0.0;
        SamplingSpareLevel[i] = 0.0;
        ApertureTime[i] = 0.0;
        SamplingRate[i] = 0.0;
        SignalSamplingUncertainty[i] = 0.0;
        SamplingFullScale[i] = 0.0;
        ImpulseRmsAmplitude[i] = 0.0;
        SensorErrorLimits[i] = 0.0;
        SamplingSpareFrequency[i] = 0.0;
        SamplingSpareFrequencyFormat[i] = QStringLiteral("#,##0.000");
        SamplingSpareFrequencyUnits[i] = QStringLiteral("Hz");
        SamplingRateUnits[i] = QStringLiteral("Hz");
        SignalFrequencyUnits[i] = QStringLiteral("Hz");
        SamplingSpareLevelUnits[i] = QStringLiteral("dB");
        ApertureTimeUnits[i] = QStringLiteral("uSec");
        TimeUnitFactor[i] = 1.0;
        SignalResultUnitFactor[i] = 1.0;
        SignalFrequencyUnitFactor[i] = 1.0;
        SignalUnitFactor[i] = 1.0;
        SamplingSpareText[i] = QString();
        SignalResultUnits[i] = QString();
        SamplingFullScaleUnits[i] = QString();
        SignalUnits[i] = QString();
        SignalSpareText[i] = QString();
        SignalSpareText2[i] = QString();
        SignalResultUnitsIndex[i] = 0;
        SignalUnitsIndex[i] = 0;
        SignalFrequencyUnitsIndex[i] = 0;
        SamplingRateUnitsIndex[i] = 0;
        NoiseBandwidth[i] = 0.0;
        NoiseTemperature[i] = 0.0;
        NoiseResistance[i] = 0.0;
        NoiseCurrent[i] = 0.0;
        NoiseBandwidthUnits[i] = QString();
        NoiseTemperatureUnits[i] = QString();
        NoiseResistanceUnits[i] = QString();
        NoiseCurrentUnits[i] = QString();
        NoiseBandwidthUnitFactor[i] = 1.0;
        NoiseTemperatureUnitFactor[i] = 1.0;
        NoiseResistanceUnitFactor[i] = 1.0;
        NoiseCurrentUnitFactor[i] = 1.0;
        NoiseSignalToNoiseRatio[i] = 0.0;
        ThermalNoise[i] = 0.0;
        ShotNoise[i] = 0.0;
        NoiseJunctionCount[i] = 0.0;
        NoiseTotalUncertainty[i] = 0.0;
        NoiseSpareFlag[i] = 0;
        NoiseFromThermalShot[i] = -1;
        NoiseSpareValue1[i] = 0.0;
        NoiseSpareFormat1[i] = QStringLiteral("#,##0.000");
        NoiseSpareValue2[i] = 0.0;
        NoiseSpareFormat2[i] = QStringLiteral("#,##0.000");
        ImpulseTimeBase[i] = 0.0;
        ImpulseResponseTime[i] = 0.0;
        ImpulsePlotLimit[i] = 0.0;
        ImpulseSpareValue[i] = 0.0;
        SensorFixedLimit[i] = 0.0;
        SensorFixedLimitFormat[i] = QStringLiteral("#,##0.000");
        SensorPctReading[i] = 0.0;
        SensorPctReadingFormat[i] = QStringLiteral("#,##0.000");
        SensorPctSignal[i] = 0.0;
        SensorPctSignalFormat[i] = QStringLiteral("#,##0.000");
        SensorReadingInPercent[i] = -1;
        SensorSignalInPercent[i] = -1;
        SensorOptionFlag[i] = -1;
        SignalSpareValue[i] = 0.0;
        SignalPlotEnabled[i] = 0;
        SignalSpareFlag[i] = 0;
        SignalHarmonicMode[i] = 0;
        SignalErrorModel[i] = 0;
        SignalPhaseUnits[i] = QStringLiteral("Deg");
    }
    // A nominal input typed for another analysis must not feed this one's
    // sensing row.
    ModuleInputOverrideValue.fill(0.0);
    ModuleInputOverrideFormat.fill(QString());
    ModuleInputOverridden.fill(0);
    for (int s = 1; s <= 12; ++s) {
        for (int r = 1; r <= 10; ++r) {
            SamplingRowLimits.at(s, r) = 0.0;
            SamplingRowLimitsFormat.at(s, r) = QStringLiteral("#,##0.000");
            SamplingRowUncertainty.at(s, r) = 0.0;
            SamplingRowUncertaintyFormat.at(s, r) = QStringLiteral("#,##0.000");
            SamplingRowConfidence.at(s, r) = 0.0;
            SamplingRowConfidenceFormat.at(s, r) = QStringLiteral("#,##0.00");
            SamplingRowCoefficient.at(s, r) = 1.0;
            SamplingRowCoefficientFormat.at(s, r) = QStringLiteral("#,##0.0");
        }
    }
    for (int s = 1; s <= 12; ++s) {
        for (int r = 1; r <= 4; ++r) {
            OtherNoiseName.at(s, r) = QString();
            OtherNoiseLimits.at(s, r) = 0.0;
            OtherNoiseLimitsFormat.at(s, r) = QStringLiteral("#,##0.000");
            OtherNoiseConfidence.at(s, r) = 0.0;
            OtherNoiseConfidenceFormat.at(s, r) = QStringLiteral("#,##0.000");
            OtherNoiseCoefficient.at(s, r) = 0.0;
            OtherNoiseCoefficientFormat.at(s, r) = QStringLiteral("#,##0.000");
            OtherNoiseUncertainty.at(s, r) = 0.0;
        }
    }
    for (int s = 1; s <= 12; ++s) {
        for (int r = 1; r <= 2; ++r) {
            NoiseTermIncluded.at(s, r) = 0;
        }
    }
    for (int s = 1; s <= 12; ++s) {
        for (int r = 0; r <= 11; ++r) {
            SignalComponentFrequency.at(s, r) = 0.0;
            SignalComponentAmplitude.at(s, r) = 0.0;
            SignalComponentPhase.at(s, r) = 0.0;
            SignalComponentIncluded.at(s, r) = 0;
        }
    }
    // Operator worksheet.
    OperatorSUFixedLimit = 0.0;
    OperatorSUFixedLimitFormat = QStringLiteral("#,##0.000");
    OperatorSUPctResolution = 0.0;
    OperatorSUPctResolutionFormat = QStringLiteral("#,##0.000");
    OperatorSUUncertainty = 0.0;
    OperatorSUUncertaintyFormat = QStringLiteral("#,##0.000");
    OperatorMTEFixedLimit = 0.0;
    OperatorMTEFixedLimitFormat = QStringLiteral("#,##0.000");
    OperatorMTEPctResolution = 0.0;
    OperatorMTEPctResolutionFormat = QStringLiteral("#,##0.000");
    OperatorMTEUncertainty = 0.0;
    OperatorMTEUncertaintyFormat = QStringLiteral("#,##0.000");
    OperatorSUConfidence = 0.0;
    OperatorSUConfidenceFormat = QStringLiteral("#,##0.00");
    OperatorMTEConfidence = 0.0;
    OperatorMTEConfidenceFormat = QStringLiteral("#,##0.00");
    OperatorSUUseResolution = 0;
    OperatorMTEUseResolution = 0;
    OperatorSUDegFreedom = 0.0;
    OperatorMTEDegFreedom = 0.0;
    OperatorStoredValue = 0.0;
    OperatorTotalLimits = 0.0;
    OperatorTotalLimitsFormat = QStringLiteral("#,##0.000");
    OperatorTotalConfidence = 0.95;
    OperatorTotalConfidenceFormat = QStringLiteral("#,##0.00");
    OperatorTotalUncertainty = 0.0;
    OperatorTotalUncertaintyFormat = QStringLiteral("#,##0.000");
    for (int i = 1; i <= 2; ++i) {
        OperatorSourceIncluded[i] = -1;
    }
    // Gains and losses of the module interfaces 1 to 10, rows 1 to 30.
    for (int i = 1; i <= 10; ++i) {
        InterfaceCount[i] = 0;
        InterfaceTotalLossDb[i] = 0.0;
        InterfaceTotalLossPct[i] = 0.0;
    }
    for (int s = 1; s <= 10; ++s) {
        for (int r = 1; r <= 30; ++r) {
            InterfaceDescription.at(s, r) = QString();
            InterfaceGainDb.at(s, r) = 0.0;
            InterfaceGainDbFormat.at(s, r) = QStringLiteral("#,##0.000");
            InterfaceSignalLevel.at(s, r) = 0.0;
            InterfaceSignalLevelFormat.at(s, r) = QStringLiteral("#,##0.000");
            InterfaceGainPct.at(s, r) = 0.0;
            InterfaceGainPctFormat.at(s, r) = QStringLiteral("#,##0.00");
            InterfaceMultiplier.at(s, r) = 0.0;
            InterfaceMultiplierFormat.at(s, r) = QStringLiteral("#,##0.00");
            InterfaceFixedIncrement.at(s, r) = 0.0;
            InterfaceFixedIncrementFormat.at(s, r) = QStringLiteral("#,##0.00");
        }
    }
    // Computation-error worksheet, slots by rows 1 to 30.
    for (int s = 1; s <= 12; ++s) {
        for (int r = 1; r <= 30; ++r) {
            ComputationDescription.at(s, r) = QString();
            ComputationTypicalValue.at(s, r) = 0.0;
            ComputationTypicalValueFormat.at(s, r) = QStringLiteral("#,##0.000");
            ComputationCalcCount.at(s, r) = 0.0;
            ComputationCalcCountFormat.at(s, r) = QStringLiteral("#,##0.000");
            ComputationDecimalDigits.at(s, r) = 0;
            ComputationCoefficient.at(s, r) = 0.0;
            ComputationCoefficientFormat.at(s, r) = QStringLiteral("#,##0.0000");
            ComputationUncertainty.at(s, r) = 0.0;
            ComputationUncertaintyFormat.at(s, r) = QStringLiteral("#,##0.0000");
        }
    }
    for (int i = 1; i <= 12; ++i) {
        ComputationTotalUncertainty[i] = 0.0;
        ComputationTotalFormat[i] = QStringLiteral("#,##0.0000");
    }
    // Stress-response worksheet, events 1 to 30.
    StressEventCount = 0;
    StressTotalUncertainty = 0.0;
    StressTotalFormat = QStringLiteral("#,##0.000");
    for (int i = 1; i <= 30; ++i) {
        StressEventName[i] = QString();
        StressSpareText[i] = QString();
        StressLimit[i] = 0.0;
        StressLimitFormat[i] = QStringLiteral("#,##0.000");
        StressResponseCoefficient[i] = 0.0;
        StressResponseCoefficientFormat[i] = QStringLiteral("#,##0.000");
        StressUncertainty[i] = 0.0;
        StressUncertaintyFormat[i] = QStringLiteral("#,##0.000");
        StressLimitEntered[i] = 0;
        StressConfidence[i] = 0.0;
        StressConfidenceFormat[i] = QStringLiteral("##0.00");
        StressDegFreedom[i] = 0.0;
        StressDegFreedomFormat[i] = QStringLiteral("#,##0");
    }
    // User-defined worksheet results.
    UserCombinedUncertainty = 0.0;
    UserCombinedUncertaintyFormat = QStringLiteral("#,##0.0000");
    UserComputedValueFormat = QStringLiteral("#,##0.0000");
    UserParameterEquation = QString();
    RootVariablesFile = QString();
    UserDegreesOfFreedom = 0.0;
    UserResultExtra = 0.0;
    // Pop-up files of the system model.
    SystemDiagramFile = QStringLiteral("(Untitled)");
    SystemEquationFile = QStringLiteral("(Untitled)");
    ErrorEquationFile = QStringLiteral("(Untitled)");
    SystemDiagramZoom = 1.0f;
    SystemEquationZoom = 1.0f;
    ErrorEquationZoom = 1.0f;
    // System model: slots 0 to 10; rows 1 to 30, the input row 31.
    SystemName = QString();
    SystemLimitFormat = QString();
    SystemResultFormat = QString();
    SystemOutputValue = 0.0;
    SystemOutputFormat = QStringLiteral("#,##0.###");
    SystemUncertainty = 0.0;
    SystemUncertaintyFormat = QStringLiteral("#,##0.###");
    SystemConfidence = 95.0;
    SystemConfidenceFormat = QStringLiteral("##0.00");
    SystemLimitValue = 0.0;
    SystemResultValue = 0.0;
    SystemDegFreedom = 0.0;
    CurrentModuleRow = 0;
    KeepModuleFormats = 0;
    SystemDiagramState = 0;
    for (int i = 0; i <= 10; ++i) {
        ModuleOutputParameter[i] = QString();
        ModuleEquationRtf[i] = QString();
        ModuleOutputUnits[i] = QString();
        ModuleUncertaintyUnits[i] = QString();
        ModuleInputText[i] = QString();
        ModuleOutputValueFormat[i] = QStringLiteral("#,##0.000");
        ModuleOutputUncertaintyFormat[i] = QStringLiteral("#,##0.000");
        ModuleInputUncertainty[i] = 0.0;
        ModuleInputUncertaintyFormat[i] = QStringLiteral("#,##0.000");
        ModuleInputCoefficient[i] = 0.0;
        ModuleInputCoefficientFormat[i] = QStringLiteral("#,##0.000");
        ModuleInputComponent[i] = 0.0;
        ModuleInputComponentFormat[i] = QStringLiteral("#,##0.000");
        ModuleFactor[i] = 1.0;
        ModuleCoefficient[i] = 1.0;
        ModuleCoefficientFormat[i] = QStringLiteral("#,##0.000");
        ModuleActiveRowCount[i] = 0;
        ModuleRowCount[i] = 0;
        ModuleOutputDegFreedom[i] = 0.0;
    }
    for (int s = 0; s <= 10; ++s) {
        for (int r = 1; r <= 30; ++r) {
            ModuleParameterLabel.at(s, r) = QString();
            ModuleCoefficientEquationRtf.at(s, r) = QString();
            ModuleParameterLimits.at(s, r) = 0.0;
            ModuleParameterLimitsFormat.at(s, r) = QStringLiteral("#,##0.000");
            ModuleParameterStdUncertainty.at(s, r) = 0.0;
            ModuleParameterStdUncertaintyFormat.at(s, r) = QStringLiteral("#,##0.000");
            ModuleParameterConfidence.at(s, r) = 0.0;
            ModuleParameterConfidenceFormat.at(s, r) = QStringLiteral("#,##0.00");
            ModuleParameterCoefficient.at(s, r) = 0.0;
            ModuleParameterCoefficientFormat.at(s, r) = QStringLiteral("#,##0.0");
            ModuleParameterUncertaintyEntered.at(s, r) = 0;
            ModuleParameterLimitsEntered.at(s, r) = 0;
            ModuleParameterDegFreedom.at(s, r) = 0.0;
            ModuleWorksheetSpecCombination.at(s, r) = 0;
            ModuleWorksheetUseMeanValue.at(s, r) = 0;
            ModuleWorksheetOption.at(s, r) = 0;
            ModuleWorksheetNoSamples.at(s, r) = 0;
            ModuleWorksheetMeasOption.at(s, r) = 0;
            ModuleWorksheetSampleBase.at(s, r) = 0;
            ModuleWorksheetCoverageFactorEntered.at(s, r) = 0;
            ModuleWorksheetState1.at(s, r) = 0;
            ModuleWorksheetState2.at(s, r) = 0;
            ModuleWorksheetMeasArea.at(s, r) = QString();
            ModuleWorksheetOffsetUnits.at(s, r) = QString();
            ModuleWorksheetCoverageFactorFormat.at(s, r) = QString();
            ModuleWorksheetFixedLimit.at(s, r) = 0.0;
            ModuleWorksheetFixedLimitFormat.at(s, r) = QStringLiteral("#,##0.000");
            ModuleWorksheetTStatistic.at(s, r) = 0.0;
            ModuleWorksheetTStatisticFormat.at(s, r) = QStringLiteral("#,##0.000");
            ModuleWorksheetSampleMean.at(s, r) = 0.0;
            ModuleWorksheetSampleMeanFormat.at(s, r) = QStringLiteral("#,##0.000");
            ModuleWorksheetStdDeviation.at(s, r) = 0.0;
            ModuleWorksheetStdDeviationFormat.at(s, r) = QStringLiteral("#,##0.000");
            ModuleWorksheetCorrection.at(s, r) = 0.0;
            ModuleWorksheetCorrectionFormat.at(s, r) = QStringLiteral("#,##0.000");
            ModuleWorksheetMeanSigma.at(s, r) = 0.0;
            ModuleWorksheetMeanSigmaFormat.at(s, r) = QStringLiteral("#,##0.000");
            ModuleWorksheetSampleConfidence.at(s, r) = 95.0;
            ModuleWorksheetSampleConfidenceFormat.at(s, r) = QStringLiteral("##0.00");
            ModuleWorksheetConfidence.at(s, r) = 95.0;
            ModuleWorksheetConfidenceFormat.at(s, r) = QStringLiteral("##0.00");
            ModuleWorksheetSampleSize.at(s, r) = 0.0;
            ModuleWorksheetUnitFactor.at(s, r) = 0.0;
            ModuleWorksheetCoverageFactor.at(s, r) = 0.0;
            ModuleParameterNominal.at(s, r) = 0.0;
            ModuleParameterNominalFormat.at(s, r) = QStringLiteral("#,##0");
        }
    }
    for (int s = 0; s <= 10; ++s) {
        for (int r = 1; r <= 31; ++r) {
            ModuleParameterDescription.at(s, r) = QString();
            ModuleParameterName.at(s, r) = QString();
            ModuleParameterNominalUnits.at(s, r) = QString();
        }
    }
    for (int s = 0; s <= 10; ++s) {
        for (int r = 1; r <= 30; ++r) {
            for (int k = 0; k <= 3; ++k) {
                ModuleWorksheetReferenceNames.at(s, r, k) = QString();
                ModuleWorksheetReferenceFormats.at(s, r, k) = QString();
                ModuleWorksheetReferenceValues.at(s, r, k) = 0.0;
                ModuleWorksheetPctValues.at(s, r, k) = 0.0;
                ModuleWorksheetPctFormats.at(s, r, k) = QStringLiteral("##0.00");
                ModuleWorksheetPctUnits.at(s, r, k) = QStringLiteral("pct");
            }
        }
    }
    // Type B marks and the saved inputs of the degrees-of-freedom calculator.
    for (int i = 1; i <= 11; ++i) {
        ErrorSourceTypeBFlag[i] = 0;
    }
    for (int i = 1; i <= 10; ++i) {
        EnvTypeBFlag[i] = 0;
        EnvDofCalcDeltaConfidence[i] = 0.0;
        EnvDofCalcDeltaLimits[i] = 0.0;
        EnvDofCalcSampleSize[i] = 0.0;
        EnvDofCalcMethod[i] = 1;
        EnvDofCalcCountTotal[i] = 0;
        EnvDofCalcCountWithin[i] = 0;
    }
    for (int i = 1; i <= 30; ++i) {
        StressTypeBFlag[i] = 0;
        StressDofCalcDeltaConfidence[i] = 0.0;
        StressDofCalcDeltaLimits[i] = 0.0;
        StressDofCalcSampleSize[i] = 0.0;
        StressDofCalcMethod[i] = 1;
        StressDofCalcCountTotal[i] = 0;
        StressDofCalcCountWithin[i] = 0;
    }
    for (int s = 1; s <= 13; ++s) {
        for (int r = 1; r <= 30; ++r) {
            ModuleTypeBFlag.at(s, r) = 0;
            ModuleWorksheetCoverageFactorEntered.at(s, r) = 0;
            ModuleDofCalcDeltaConfidence.at(s, r) = 0.0;
            ModuleDofCalcDeltaLimits.at(s, r) = 0.0;
            ModuleDofCalcSampleSize.at(s, r) = 0.0;
            ModuleWorksheetErrorLimit.at(s, r) = 0.0;
            ModuleDofCalcMethod.at(s, r) = 1;
            ModuleWorksheetErrorLimitFormat.at(s, r) = QStringLiteral("#,##0");
            ModuleWorksheetDistribution.at(s, r) = QString();
            ModuleDofCalcCountTotal.at(s, r) = 0;
            ModuleDofCalcCountWithin.at(s, r) = 0;
        }
    }
    DofCalcDeltaConfidence = 0.0;
    DofCalcDeltaLimits = 0.0;
    DofCalcSampleSize = 0.0;
    DofCalcCountTotal = 0;
    DofCalcCountWithin = 0;
    DofCalcMethod = 1;
    DofCalcConfidenceFormat = QString();
    OperatorTypeBFlag0 = 0;
    OperatorTypeBFlag1 = 0;
    // Description of the analysis.
    AnalysisDescription = QString();
    DescriptionFileName = QStringLiteral("(Untitled)");
    for (int m = 0; m <= 10; ++m) {
        SystemModuleTable.ModuleOutputValue[m] = SystemModuleTable.ModuleOutputUncertainty[m] = 0.0;
        SystemModuleTable.ModuleName[m].clear();
    }
    SystemModuleTable.ModuleName[12].clear();
    // The module's input row.
    for (int m = 0; m <= 10; ++m) {
        ModuleParameterNominal.at(m, 31) = 0.0;
        ModuleParameterNominalFormat.at(m, 31) = QStringLiteral("#,##0.000");
        ModuleParameterStdUncertainty.at(m, 31) = 0.0;
        ModuleParameterStdUncertaintyFormat.at(m, 31) = QStringLiteral("#,##0.000");
    }
    CurrentModule = 1;
    OperatorDofCalcSettings = DataEntryDofCalcSettings = BiasDofCalcSettings = {};
    SmpcConfidenceLevel = 0.95;
    for (int i = 1; i <= 2; ++i) {
        SmpcResultFormats[i] = QStringLiteral("#,##0.0000");
        SmpcResultTexts[i].clear();
    }
    SmpcUnitsIndex = SmpcOptionIndex = 0;
    for (int i = 0; i <= 21; ++i)
        ReportSectionSelected[i] = false;
    UserComputedValue = 0.0;
    // The module rows' samples, states and import texts go with the system
    // model; the tables stay dimensioned so that every slot can be saved.
    ModuleWorksheetSampleCapacity = 0;
    ModuleWorksheetSamples.redim(13, 30, 0);
    ModuleWorksheetSampleFlags.redim(13, 30, 0);
    ModuleWorksheetSampleTexts.redim(13, 30, 0);
    ModuleRowState.redim(13, 30);
    ModuleWorksheetImportTexts.redim(13, 30, 20);
    ModuleScratchpadFile.redim(13, 31);
    // A new analysis takes nothing of the one before into its file: the
    // operator columns used, the user-defined worksheet's sigmas and the
    // specification sets of both parameters start empty.
    OperatorColumnUsed = {false, false};
    UserSigmaAtNotes = UserSigmaAtReport = 0.0;
    SULimitDisplayDigits = MTELimitDisplayDigits = 0;
    SUOrdaneLimitEquations = MTEOrdaneLimitEquations = {};
    SUOrdaneEquationRtf.clear();
    MTEOrdaneEquationRtf.clear();
    SUOrdaneVariableCount = MTEOrdaneVariableCount = 0;
    SUOrdaneVariableColumns.erase();
    MTEOrdaneVariableColumns.erase();
}
