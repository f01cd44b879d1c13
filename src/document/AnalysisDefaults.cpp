#include "document/AnalysisDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

#include "document/SettingsReaders.h"
#include "document/WorksheetDefaults.h"
#include "document/exchange/TresvikFile.h"
#include "model/EnvironmentParameters.h"
#include "model/RecordProcedures.h"
#include "model/RootVariableTables.h"
#include "model/State.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"

namespace {

const QString kIntegerFormat = QStringLiteral("#,##0");
const QString kUncertaintyFormat = QStringLiteral("#,##0.000");
const QString kConfidenceFormat = QStringLiteral("#,##0.00");
const QString kProbabilityFormat = QStringLiteral("##0.0000");
const QString kUntitled = QStringLiteral("(Untitled)");

void resetRecords(Session& session, Analysis& analysis) {
    session.LoadingForReport = false;
    ClearItemRecord(session);
    StoreParameterOf(analysis, session, true);
    StoreParameterOf(analysis, session, false);
    ClearParameterRecord(session);

    analysis.MeasurementArea.clear();
    session.TemplateParameter.CoverageFactorEntered = false;
    analysis.SUParameter.NominalUnitsIndex = -1;
    session.TemplateParameter.LowerToleranceOffset =
        session.TemplateParameter.UpperToleranceOffset = 0.0;
    session.TemplateParameter.LowerLimitFormat = session.TemplateParameter.UpperLimitFormat =
        kIntegerFormat;
    session.MTETestPoint = session.MTETestPointPhysicalLimit = 0.0;
    session.MTETestPointFormat.clear();
    session.MTETestPointPhysicalLimitFormat.clear();
    session.OperatorDegreesOfFreedom = 0.0;
    for (ParameterRecord* p : {&analysis.SUParameter, &analysis.MTEParameter}) {
        p->OffsetUnits.clear();
        p->NominalUnits.clear();
        p->NominalValue = 0.0;
    }
    analysis.MTEParameter.NominalValueFormat = QStringLiteral("##0");

    StoreParameterOf(analysis, session, false);
    StoreParameterOf(analysis, session, true);
    PutTemplateUnitID(session);
    PutTemplateParameter(analysis, session);
}

void resetOptionsAndNotes(Session& session, Analysis& analysis) {
    session.SUToleranceFlag = session.MTEToleranceFlag = session.ToleranceWorksheetFlag = true;
    analysis.MeanOption[0] = 1;
    analysis.SUParameter.SpecOption = analysis.MTEParameter.SpecOption = 0;
    session.TotalsComputed = false;
    analysis.TotalDegreesOfFreedom = 0.0;
    analysis.PlotDegreesOfFreedom = analysis.EnteredDegreesOfFreedom = 0.0f;
    analysis.TestProcessUncertaintyIsTotal = true;
    for (ParameterRecord* p :
         {&analysis.SUParameter, &analysis.MTEParameter, &session.TemplateParameter})
        p->CoverageFactorEntered = false;
    session.MessageFormResult = -1;
    for (IntList* l : {&session.ReportPrinted, &session.ReportOptionsVisited, &session.MainStepDone,
                       &session.ProcessStepDone, &session.UserStepDone, &session.SystemStepDone})
        l->fill(0);
    analysis.ConfigurationChosen = false;
    session.ModuleLibrarySelected = false;
    session.DegFreedomOption = session.SUDegFreedomOption = session.MTEDegFreedomOption =
        session.StressDegFreedomOption = session.AncillaryDegFreedomOption = true;
    session.StressCoverageFactorOption = 0;

    for (QString* s :
         {&analysis.MainScreenNotes, &analysis.EnvironmentNotes, &analysis.SystemAnalysisNotes,
          &analysis.SUToleranceNotes, &analysis.MTEToleranceNotes, &analysis.OperatorNotes,
          &analysis.UserWorksheetNotes, &analysis.SUTemplateNotes, &analysis.MTETemplateNotes,
          &analysis.StressNotes, &analysis.SmpcNotes, &session.NotesContextKey}) {
        s->clear();
    }
    analysis.EnvironmentParameterNotes.fill(QString());
    analysis.SamplingNotes.fill(QString());
    analysis.ModuleNotes.fill(QString());
    analysis.DataEntryNotes.fill(QString());
    analysis.ResolutionNotes.fill(QString());
    analysis.OrdaneNotes.fill(QString());
    analysis.ComputationNotes.fill(QString());
    analysis.ErrorSourceNotes.redim(13, 30);
    analysis.UserVariableComments.clear();
    session.PlotRange = QStringLiteral("Full");
    session.DataEntryValueFormat = analysis.DataEntryMTEFormat = analysis.DataEntrySUFormat =
        kUncertaintyFormat;
    for (QString* s :
         {&analysis.SUParameter.NominalValueFormat, &analysis.MTEParameter.NominalValueFormat,
          &analysis.SUParameter.PhysicalLimitFormat, &analysis.MTEParameter.PhysicalLimitFormat,
          &session.SUPlotUpperLimitFormat, &session.SUPlotLowerLimitFormat,
          &session.MTEPlotLimitFormats[0], &session.MTEPlotLimitFormats[1]}) {
        *s = kIntegerFormat;
    }
    analysis.SUParameter.ReliabilityPoint.clear();
    analysis.MTEParameter.ReliabilityPoint = QStringLiteral("AOP");
    analysis.SUBiasCalcValue = 0.0;
    for (ParameterRecord* p : {&analysis.SUParameter, &analysis.MTEParameter}) {
        p->BiasCalcTime = p->BiasCalcTimeShown = 0.0;
        p->BiasCalcTimeFormat.clear();
        p->BiasCalcTimeUnits.clear();
        p->EOP = p->AOP = p->BOP = 0.0;
        p->EOPFormat = p->AOPFormat = p->BOPFormat = kProbabilityFormat;
        p->ToleranceUnitFactor = 1.0;
    }
    session.ReliabilityModelForSubject = true;
    session.ReliabilityModelForMeasuring = false;
    for (ParameterRecord* p :
         {&analysis.SUParameter, &analysis.MTEParameter, &session.TemplateParameter}) {
        p->ReliabilityModel.clear();
        p->ReliabilityModelIndex = 0;
    }
    analysis.ParameterBiasSign = {1, 1};
    session.ParameterIncludeBias = {false, false};
    analysis.UGrowthTime = analysis.SUInToleranceProbability = 0.0;
    analysis.UGrowthValues[1] = 0.0;
    analysis.ParameterAdjusted = analysis.InToleranceReference = 0;
    session.SUPlotZoom = session.MTEPlotZoom = 1.0f;
    analysis.MTEParameter.SpecFromDatabase = false;
}

void resetCorrelations(Session& session, Analysis& analysis) {
    analysis.MainCorrelation.redim(12, 12);
    analysis.MainPairSamplesX.redim(12, 12, 1);
    analysis.MainPairSamplesY.redim(12, 12, 1);
    analysis.MainPairCounts.redim(12, 12);
    analysis.MainPairCompensating.redim(12, 12);
    session.LegacyCorrelation.redim(12, 12);
    session.LegacyPairSamplesX.redim(12, 12, 1);
    session.LegacyPairSamplesY.redim(12, 12, 1);
    session.LegacyPairCounts.redim(12, 12);
    session.LegacyPairCompensating.redim(12, 12);
    analysis.MainPairSampleCount = 0;
    analysis.OperatorCorrelation = 0.0;
    analysis.OperatorPairData.redim(2, 1);
    analysis.OperatorCorrelationFlags = {0, 0};
    analysis.UserPairSamplesX.erase();
    analysis.UserPairSamplesY.erase();
    analysis.UserPairCounts.erase();
    analysis.UserPairCompensating.erase();
    analysis.UserCorrelation.erase();
    analysis.EquipmentList.erase();
    analysis.UserPairSampleCount = 0;
    analysis.EquipmentListCount = {0, 0};
    analysis.UserWorksheetLabels[1] = analysis.UserWorksheetLabels[2] =
        QStringLiteral("User Defined");
    for (int s = 0; s <= 12; ++s) {
        analysis.ComputationPairSamplesX[s].redim(30, 30, 1);
        analysis.ComputationPairSamplesY[s].redim(30, 30, 1);
        analysis.ModulePairSamplesX[s].redim(30, 30, 1);
        analysis.ModulePairSamplesY[s].redim(30, 30, 1);
    }
    analysis.ComputationPairCounts.redim(13, 30, 1);
    analysis.ComputationPairCompensating.redim(13, 30, 1);
    analysis.ComputationCorrelations.redim(13, 30, 1);
    analysis.ComputationPairSampleCount = 0;
    analysis.EnvironmentPairSamplesX.redim(10, 10, 1);
    analysis.EnvironmentPairSamplesY.redim(10, 10, 1);
    analysis.EnvironmentPairCounts.redim(10, 10);
    analysis.EnvironmentPairCompensating.redim(10, 10);
    analysis.EnvCorrelationMatrix.redim(10, 10);
    session.EnvironmentPairSampleCount = 0;
    analysis.ModulePairCompensating.redim(13, 30, 1);
    analysis.ModulePairCounts.redim(13, 30, 1);
    analysis.ModuleCorrelations.redim(13, 30, 1);
    analysis.ModulePairSampleCount.fill(0);
    analysis.ModulePairSampleMax = 0;
    session.CorrelationPairIndex = {1, 2};
}

void resetSystemFiles(Session& session, Analysis& analysis) {
    // The diagram's working file keeps the name the start-up gave it.
    analysis.SystemDiagramTitle = session.SystemDiagramOpenPath = kUntitled;
    session.ModuleFilePath.fill(QString());
    for (int m = 1; m <= 13; ++m)
        session.ModuleFilePath[m] = kUntitled;
    session.ModuleFileName.fill(QString());
    session.ModuleFileFolder.fill(QString());
    session.ModuleChanged.fill(false);
    session.ModuleTitle.fill(QString());
    session.ModuleRowText.redim(13, 31);
    session.ModuleFileLoading = false;
    analysis.ModuleEditAllowed = 1;
    for (QStringList& l : analysis.ModuleLibraryData)
        l.clear();
}

void resetStoresAndSelection(Session& session, Settings& settings, Analysis& analysis) {
    session.DatabaseParameterFound = {false, false};
    session.InstrumentDbFile.clear();
    settings.ParameterSortKey = QStringLiteral("Parameter Name");
    settings.ItemSortKey = QStringLiteral("Control Number");
    for (ParameterRecord* p :
         {&session.TemplateParameter, &analysis.SUParameter, &analysis.MTEParameter}) {
        p->CoverageFactor = p->BiasUncertainty = p->SampleSize = p->ConfidenceLevel =
            p->BiasOffset = 0.0;
        p->CoverageFactorFormat = p->ConfidenceLevelFormat = kConfidenceFormat;
        p->BiasUncertaintyFormat = p->BiasOffsetFormat = kUncertaintyFormat;
        p->SampleSizeFormat = kIntegerFormat;
        p->StdUncertaintyEntered = p->BiasDataMode = p->BiasDataOption = false;
        p->LimitDistribution.clear();
        p->TolDisplay = true;
        p->TwoSided = true;
        p->SymmetricSpecs = true;
        p->DisplayUnitOption = 1;
        p->PctInTolerance = 0.0;
        p->PctInToleranceFormat = QStringLiteral("##0.00");
        p->CalIntervalFormat = kConfidenceFormat;
    }
    session.TemplateItem.ReferenceStandard = session.SUItem.ReferenceStandard =
        session.MTEItem.ReferenceStandard = false;
    analysis.SUDistributionHalfWidth = analysis.MTEDistributionHalfWidth = 0.0;
    session.TemplateUpdateInProgress = true;
    session.SuppressDataMessages = false;
    session.ErrorPlotTolDisplay = true;
    session.ErrorPlotLimits = QStringLiteral("Error");
    session.InToleranceSource = QStringLiteral("SU");
    session.OtherInTolerance = 0.0;
    analysis.DeviationUnits = QStringLiteral("Nominal");
    session.SmpcConfiguration = QStringLiteral("Indirect");
    session.SmpcConfidenceLevel = 0.95;
    analysis.MeasurementConfiguration = QStringLiteral("None");
    analysis.ConfigurationOptionIndex = 3;
    analysis.UseDefaultCombination = true;
}

void resetMainTable(Session& session, Analysis& analysis) {
    ReadMainScreenOptions(analysis);
    session.MTEBiasStdUncertainty = session.SUBiasStdUncertainty = analysis.TestProcessUncertainty =
        session.TotalErrorLimits = 0.0;
    session.ProcessInToleranceFraction = 0.95;
    analysis.TestProcessUncertaintyIsTotal = true;
    analysis.TotalConfidence = 95.0;
    analysis.TotalConfidenceFormat = kConfidenceFormat;
    analysis.UGrowthValues[0] = 95.0;
    for (int r = 0; r <= 12; ++r) {
        analysis.ErrorSourceLimits[r] = analysis.ErrorSourceStdUncertainty[r] =
            analysis.ErrorSourceDegFreedom[r] = 0.0;
        analysis.ErrorSourceLimitsFormat[r] = analysis.ErrorSourceStdUncertaintyFormat[r] =
            kUncertaintyFormat;
        analysis.ErrorSourceConfidence[r] = 95.0;
        analysis.ErrorSourceConfidenceFormat[r] = kConfidenceFormat;
        analysis.ErrorSourceUnits[r].clear();
        analysis.ErrorSourceStdUncertaintyDigits[r] = analysis.ErrorSourceLimitsDigits[r] = 3;
        analysis.ErrorSourceConfidenceDigits[r] = 2;
        analysis.ErrorSourceStdUncertaintyPrecision[r] = analysis.ErrorSourceLimitsPrecision[r] =
            analysis.ErrorSourceConfidencePrecision[r] = analysis.ErrorSourcePrecisionSet[r] = 0;
        session.RowErrorLimitsEntered[r] = true;
        session.RowStdUncertaintyEntered[r] = analysis.ErrorSourceDefined[r] = false;
    }
    for (ParameterRecord* p : {&analysis.SUParameter, &analysis.MTEParameter}) {
        p->ResolutionDigits = 0;
        p->ResolutionIncrement = 0.0;
        p->ResolutionIncrementFormat = QStringLiteral("##0");
        p->ResolutionLimit = 0.0;
        p->ResolutionType = 0;
        p->ResolutionDefined = true;
    }
}

// What the later steps of the reset give the state that the analysis file's
// first sections carry.
void resetSectionState(Session& session, Analysis& analysis) {
    analysis.RootVariableCount = 0;
    analysis.MainScratchpadFile.clear();
    analysis.ModuleCount = 1;
    analysis.ModuleShown.fill(false);
    analysis.ComputationRowCount.fill(0);
    session.ComponentUncertaintyType.fill(QString());
    for (ParameterRecord* p :
         {&analysis.SUParameter, &analysis.MTEParameter, &session.TemplateParameter})
        p->PctOfReadingUnits = p->PctOfScaleUnits = p->PctOfRangeUnits = QStringLiteral("pct");
    analysis.DataEntrySampleMean.fill(0.0);
    analysis.DataEntryCorrectionFactor.fill(0.0);
    analysis.DataEntryCorrectionOffset.fill(0.0);
    analysis.DataEntryIncludeOffset = {false, false};
    analysis.UseEstimatedValue = false;
    analysis.UserComputedValue = 0.0;
    session.ToleranceRecomputeNeeded = session.MTEBiasOutdated = session.SUBiasOutdated = true;
}

// The values of the worksheets that a new analysis starts afresh: those of the
// analysis, then those the session keeps beside them.
#define VM_WORKSHEET_DEFAULTS(X) \
    X(ModuleLastRow) \
    X(ReportSubmitterDate) \
    X(ReportApproverDate) X(ShowReportTitle) X(ShowOrganization) X(ShowFileName) X(ShowSignatures) X( \
        TestProcessLimitsFormat) X(DataEntryMode) X(DataEntrySampleCount) X(DataEntryComputedCount) \
        X(DataEntryValueCount) X(DataEntryStdUncertainty) X(DataEntryMeasurementUnits) X( \
            DataEntryDeviationUnits) X(DataEntryDataFormat) X(DataEntryTStatistic) X(DataEntryGridOption1) \
            X(DataEntryGridOption2) X(DataEntryHistogramOfDeviations) X(DataEntryUseMeanUncertainty) X( \
                DataEntryCorrectionFactorFormat) X(DataEntryCorrectionOption) X(DataEntryCorrectionOffsetFormat) \
                X(DataEntrySampleSizeTyped) X(DataEntryMeanTyped) X(DataEntryConfidenceLimitsEntered) X( \
                    DataEntryMeasuredValues) X(DataEntryDeviations) X(DataEntryStdDeviations) X(DataEntryCellCounts) \
                    X(DataEntryEffectivePopulation) X(DataEntryDistributionUncertainty) X( \
                        DataEntryTStatisticEntered) X(DataEntryColumnCount) X(MTEHistogramLabels) \
                        X(SUHistogramLabels) X(MTEHistogramValues) X(SUHistogramValues) X( \
                            DataEntryOverride) X(DataEntrySampleSize) X(DataEntryUseComputedValue) \
                            X(EnvTotalVariance) X(EnvTotalFormat) X(EnvParamName) X( \
                                EnvParamMeasurementArea) X(EnvParamReadingUnits) X(EnvParamReadingUnitsIndex) \
                                X(EnvParamUnits) X(EnvParamOffsetUnitsIndex) X(EnvParamStoredValue) X( \
                                    EnvParamConfidence) X(EnvParamConfidenceFormat) X(EnvParamCoefficient) \
                                    X(EnvParamCoefficientFormat) X(EnvEngineeringCoefficient) X( \
                                        EnvEngineeringCoefficientFormat) X(EnvCoefficientUnitsConversion) \
                                        X(EnvCoefficientUnitsConversionFormat) X(EnvDeviationFromReference) X( \
                                            EnvDeviationFromReferenceFormat) X(EnvParamStdUncertainty) \
                                            X(EnvParamStdUncertaintyFormat) X(EnvParamLimit) X( \
                                                EnvParamLimitFormat) X(EnvParamDegFreedom) X(EnvSpecFixed) \
                                                X(EnvSpecPctReading) X(EnvSpecPctScale) X( \
                                                    EnvSpecPctRange) X(EnvParamReadingValue) \
                                                    X(EnvParamReadingText) X(EnvSpecRangeText) X( \
                                                        EnvSpecFullScaleText) X(EnvSpecFixedText) \
                                                        X(EnvSpecPctReadingText) X(EnvSpecPctScaleText) X( \
                                                            EnvSpecPctRangeText) X(EnvParamRecompute) \
                                                            X(EnvWorkupText) X(EnvParamOption) X( \
                                                                EnvParamComments) X(EnvSubjectValue) \
                                                                X(EnvSubjectValueFormat) X( \
                                                                    EnvSubjectValueSource) \
                                                                    X(EnvCorrectionValues) X( \
                                                                        EnvCorrectionOption) \
                                                                        X(EnvCorrectionApplied) X( \
                                                                            EnvCorrectionDigits) \
                                                                            X(EnvCorrectionTotal) X( \
                                                                                EnvCorrectionAvailable) \
                                                                                X(EnvCorrectionTotalDigits) \
                                                                                    X(MTEBiasCalcValue)
#define VM_WORKSHEET_SESSION_DEFAULTS(X) X(EnvParamDegFreedomFormat)

// The environment worksheet, the samples of the data entry worksheet, the
// module rows and the report cover. What the defaults below do not name
// starts as in a fresh program, so that nothing of the previous analysis
// stays behind.
void resetWorksheets(Session& session, Analysis& analysis) {
    const SlotIntegers lastRows = analysis.ModuleLastRow;
    // The values of a new analysis and session, made once: every open of a
    // file starts from them.
    static const Analysis freshAnalysis;
    static const Session freshSession;
#define VM_RESET_MEMBER(name) analysis.name = freshAnalysis.name;
    VM_WORKSHEET_DEFAULTS(VM_RESET_MEMBER)
#undef VM_RESET_MEMBER
#define VM_RESET_MEMBER(name) session.name = freshSession.name;
    VM_WORKSHEET_SESSION_DEFAULTS(VM_RESET_MEMBER)
#undef VM_RESET_MEMBER
    session.Import = ImportSettingsStore{};
    // The module slots after the chain keep their rows.
    for (int m = 11; m <= 13; ++m)
        analysis.ModuleLastRow[m] = lastRows[m];

    for (int e = 1; e <= 10; ++e)
        clearEnvironmentParameter(analysis, session, e);
    analysis.EnvTotalFormat = kUncertaintyFormat;

    analysis.ModuleCount = 1;
    for (int m = 0; m <= 10; ++m)
        analysis.ModuleLastRow[m] = 0;

    analysis.TestProcessLimits = 0.0;
    analysis.TestProcessLimitsFormat = kUncertaintyFormat;
    analysis.SUHistogramValues.clear();
    analysis.MTEHistogramValues.clear();
    analysis.SUParameter.CoverageFactorEntered = analysis.MTEParameter.CoverageFactorEntered =
        false;
    for (QString* s :
         {&analysis.ReportTitle, &analysis.ReportSubmitter, &analysis.ReportSubmitterTitle,
          &analysis.ReportSubmitterOrg, &analysis.ReportApprover, &analysis.ReportApproverTitle,
          &analysis.ReportApproverOrg, &analysis.ReportOrganization, &analysis.ReportLocation,
          &analysis.SUParameter.AnalysisCategory, &analysis.MTEParameter.AnalysisCategory}) {
        s->clear();
    }
    // The report's section choices and the options dialog's remembered checks.
    session.ReportSectionSelected.fill(false);
    session.ReportItemSelection = {};
}

// The root variables of the user-defined worksheet are cleared one by one
// before their count goes; the imported summaries and the calculator counts
// go whole.
void resetRootVariables(Session& session, Analysis& analysis) {
    for (qint32 i = 1; i <= analysis.RootVariableCount; ++i)
        ClearErrorSourceTables(analysis, session, i);
    analysis.RootImportedSummary.erase();
    analysis.RootUseImported.clear();
    analysis.UserDofCalcCountTotal.clear();
    analysis.UserDofCalcCountWithin.clear();
    analysis.RootVariableCount = 0;
    // No root variable is left to hold a sample.
    analysis.RootSampleCapacity = 0;
}

}  // namespace

void resetAnalysisValues(Session& session, Settings& settings, Analysis& analysis) {
    resetRootVariables(session, analysis);
    resetRecords(session, analysis);
    resetOptionsAndNotes(session, analysis);
    resetCorrelations(session, analysis);
    resetSystemFiles(session, analysis);
    resetStoresAndSelection(session, settings, analysis);
    resetMainTable(session, analysis);
    resetSectionState(session, analysis);
    resetWorksheets(session, analysis);
    resetWorksheetDefaults(session, analysis);
    session.ErrorFlag = false;
    session.AnalysisChanged = false;
}

void deleteWorkingFile(Settings& settings, const QString& path) {
    if (settings.HomeFolder.isEmpty() || path.trimmed().isEmpty())
        return;
    const QFileInfo info(path);
    // Only a file of ours, directly in our folder: never a folder, never
    // a file elsewhere that happens to be named.
    if (info.isFile() &&
        isSameFile(info.absolutePath(), settings.HomeFolder + QStringLiteral("/Temp")))
        QFile::remove(path);
}

QStringList scratchpadWorkingFiles(const Analysis& analysis, const Session& session) {
    QStringList files = {session.MainScratchpadTitle};
    files << session.RootScratchpadTitles;
    const TextTable2& rows = analysis.ModuleScratchpadName;
    for (int m = 0; m <= rows.ub0(); ++m) {
        for (int r = 0; r <= rows.ub1(); ++r)
            files << rows.at(m, r);
    }
    files << session.ScratchpadOpenedCopies;
    files.removeAll(QString());
    return files;
}

void deleteScratchpadWorkingFiles(const Analysis& analysis, const Session& session,
                                  Settings& settings) {
    if (settings.HomeFolder.isEmpty())
        return;
    for (const QString& path : scratchpadWorkingFiles(analysis, session))
        deleteWorkingFile(settings, path);
    // A row deleted from the tables took its entry along, not its file.
    const QDir temp(settings.HomeFolder + QStringLiteral("/Temp"));
    const QStringList strays = temp.entryList(
        {QStringLiteral("tempMSScratch*.usr"), QStringLiteral("tempUserFileName*.usr"),
         QStringLiteral("tempSysFileName*.usr"), QStringLiteral("tempScratchOpen*")},
        QDir::Files | QDir::Hidden);
    for (const QString& name : strays)
        deleteWorkingFile(settings, temp.filePath(name));
}

namespace {

// True when the temporary file holds an object that the user file lacks.
bool holdsUnsavedObject(const QString& temporary, const QString& userFile) {
    const QFileInfo info(temporary);
    if (temporary.trimmed().isEmpty() || !info.isFile() || info.size() == 0)
        return false;
    QByteArray kept;
    QByteArray saved;
    if (!readWholeFile(temporary, kept))
        return false;
    return !QFileInfo(userFile).isFile() || !readWholeFile(userFile, saved) || saved != kept;
}

}  // namespace

QStringList unsavedScratchpads(const Analysis& analysis, const Session& session) {
    QStringList places;
    if (holdsUnsavedObject(session.MainScratchpadTitle, analysis.MainScratchpadFile))
        places << QStringLiteral("the main screen");
    for (qsizetype i = 0; i < session.RootScratchpadTitles.size(); ++i) {
        if (!holdsUnsavedObject(session.RootScratchpadTitles[i],
                                analysis.RootScratchpadFiles.value(i)))
            continue;
        const QString name = analysis.RootVariableNames.value(i).trimmed();
        places << (i == 0 ? QStringLiteral("the user-defined worksheet")
                          : QStringLiteral("root variable ") +
                                (name.isEmpty() ? QString::number(i) : name));
    }
    const TextTable2& rows = analysis.ModuleScratchpadName;
    for (int m = 0; m <= rows.ub0(); ++m) {
        for (int r = 0; r <= rows.ub1(); ++r) {
            const QString user = analysis.ModuleScratchpadFile.contains(m, r)
                                     ? analysis.ModuleScratchpadFile.at(m, r)
                                     : QString();
            if (!holdsUnsavedObject(rows.at(m, r), user))
                continue;
            QString place = QStringLiteral("module %1, row %2").arg(m).arg(r);
            if (analysis.ModuleParameterName.contains(m, r) &&
                !analysis.ModuleParameterName.at(m, r).trimmed().isEmpty())
                place += QStringLiteral(" (") + analysis.ModuleParameterName.at(m, r).trimmed() +
                         QLatin1Char(')');
            places << place;
        }
    }
    return places;
}

bool askToDiscardScratchpads(const Analysis& analysis, const Session& session) {
    const QStringList places = unsavedScratchpads(analysis, session);
    if (places.isEmpty())
        return true;
    return MsgBox(QStringLiteral("The scratch pad of ") + places.join(QStringLiteral(", ")) +
                      QStringLiteral(" holds contents that were never saved to a scratchpad "
                                     "file.  They are deleted now.") +
                      QStringLiteral("\r\n\r\n") +
                      QStringLiteral("Do you want to continue without them?"),
                  MsgButtons::YesNo, MsgIcon::Exclamation,
                  QStringLiteral("Scratchpad Not Saved")) == MsgAnswer::Yes;
}

void cleanWorkingFiles(Analysis& analysis, Session& session, Settings& settings) {
    if (settings.HomeFolder.isEmpty())
        return;
    const QString temp = settings.HomeFolder + QStringLiteral("/Temp");
    QStringList named = {session.SystemDiagramLastFile, session.SystemEquationLastFile,
                         session.ErrorEquationLastFile, temp + QStringLiteral("/tempFile.vlm")};
    for (const QString& path : named)
        deleteWorkingFile(settings, path);
    deleteScratchpadWorkingFiles(analysis, session, settings);
    QDir().mkpath(temp);
    session.MainScratchpadTitle.clear();
    session.MainScratchpadState = 0;
    session.ScratchpadOpenedCopies.clear();
    analysis.ModuleScratchpadName.redim(13, 31);
    analysis.ModuleScratchpadState.redim(13, 31);
    session.SystemDiagramLastFile.clear();
    session.SystemEquationLastFile.clear();
    session.ErrorEquationLastFile.clear();
    analysis.RootScratchpadFiles = QStringList(2);
    session.RootScratchpadTitles = QStringList(2);
    session.RootScratchpadStates = IntList(2);
}

void ResetAnalysis(Analysis& analysis, Session& session, Settings& settings) {
    // The working files are named by the state that the values reset clears.
    deleteSpcHandoffFile(session);
    cleanWorkingFiles(analysis, session, settings);
    resetAnalysisValues(session, settings, analysis);
    session.UseAsMeasReference = false;
}
