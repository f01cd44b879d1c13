#pragma once
// The system modules.
#include <QString>
#include <QtGlobal>
#include <array>
#include <cstddef>

#include "model/analysis/StateTypes.h"

// One module slot of the chain. The member initialisers are a fresh
// analysis's values; resetValues() gives what a reset of the worksheets or
// of the module leaves.
struct ChainModule {
    QString ModuleOutputParameter{};
    QString ModuleEquationRtf{};
    QString ModuleOutputUnits{};
    QString ModuleUncertaintyUnits{};
    // The input row's coefficient equation (also ModuleInputCoefficientEquationRtf)
    QString ModuleInputText{};
    QString ModuleOutputValueFormat{};
    QString ModuleOutputUncertaintyFormat{};
    double ModuleInputUncertainty{};
    QString ModuleInputUncertaintyFormat{};
    double ModuleInputCoefficient{};
    QString ModuleInputCoefficientFormat{};
    double ModuleInputComponent{};
    QString ModuleInputComponentFormat{};
    double ModuleFactor{};
    double ModuleCoefficient{};
    QString ModuleCoefficientFormat{};
    qint16 ModuleActiveRowCount{};
    qint16 ModuleRowCount{};
    double ModuleOutputDegFreedom{};

    static ChainModule resetValues() {
        const QString f3 = QStringLiteral("#,##0.000");
        ChainModule c;
        c.ModuleOutputValueFormat = f3;
        c.ModuleOutputUncertaintyFormat = f3;
        c.ModuleInputUncertaintyFormat = f3;
        c.ModuleInputCoefficientFormat = f3;
        c.ModuleInputComponentFormat = f3;
        c.ModuleFactor = 1.0;
        c.ModuleCoefficient = 1.0;
        c.ModuleCoefficientFormat = f3;
        return c;
    }
    // A module reset keeps what its input row was given.
    static ChainModule resetKeepingInput(const ChainModule& old) {
        ChainModule c = resetValues();
        c.ModuleInputUncertainty = old.ModuleInputUncertainty;
        c.ModuleInputUncertaintyFormat = old.ModuleInputUncertaintyFormat;
        c.ModuleInputCoefficient = old.ModuleInputCoefficient;
        c.ModuleInputCoefficientFormat = old.ModuleInputCoefficientFormat;
        c.ModuleInputComponent = old.ModuleInputComponent;
        c.ModuleInputComponentFormat = old.ModuleInputComponentFormat;
        return c;
    }
    // The slot a module insertion opens: its uncertainty format still unset.
    static ChainModule insertedValues() {
        ChainModule c = resetValues();
        c.ModuleOutputUncertaintyFormat.clear();
        return c;
    }

    bool operator==(const ChainModule&) const = default;
};

struct SystemChain {
    // Computation rows per module slot
    qint16 ModuleCount{1};
    SlotFlags ModuleShown{};
    // System-module correlations
    // Also ModulePairSamplesX0..X12 and Y0..Y12
    SlotTextTables ModulePairSamplesX{};
    SlotTextTables ModulePairSamplesY{};
    // Also ModulePairCompensatingFlags and ModulePairCountsX
    IntegerTable3 ModulePairCompensating{};
    IntegerTable3 ModulePairCounts{};
    DoubleTable3 ModuleCorrelations{};
    SlotIntegers ModulePairSampleCount{};
    qint16 ModulePairSampleMax{0};
    // System-model files and library fields
    QString SystemDiagramTitle{};
    // The series-system option (also called SeriesSystemOption, SeriesSystem)
    qint16 ModuleEditAllowed{0};
    LibraryDataLists ModuleLibraryData{};
    // System modules: last used parameter row per slot 0 to 13
    SlotIntegers ModuleLastRow{};
    // Pop-up files of the system model
    QString SystemDiagramFile{QStringLiteral("(Untitled)")};
    QString SystemEquationFile{QStringLiteral("(Untitled)")};
    float SystemDiagramZoom{1.0f};
    float SystemEquationZoom{1.0f};
    // The system error equation pop-up's file and zoom
    QString ErrorEquationFile{QStringLiteral("(Untitled)")};
    float ErrorEquationZoom{1.0f};
    // System model
    QString SystemName{};
    QString SystemLimitFormat{};
    QString SystemResultFormat{};
    // The total system uncertainty (also called SystemOutputUncertainty)
    double SystemOutputValue{};
    QString SystemOutputFormat{QStringLiteral("#,##0.###")};
    // The system tolerance limits (also called SystemToleranceLimits)
    double SystemUncertainty{};
    QString SystemUncertaintyFormat{QStringLiteral("#,##0.###")};
    double SystemConfidence{95.0};
    QString SystemConfidenceFormat{QStringLiteral("##0.00")};
    double SystemLimitValue{};
    double SystemResultValue{};
    double SystemDegFreedom{};
    qint16 KeepModuleFormats{};
    // The module slots 0 to 13; an index outside them throws std::out_of_range.
    std::array<ChainModule, 14> modules{};
    TextTable2 ModuleParameterLabel{13, 31};
    TextTable2 ModuleCoefficientEquationRtf{13, 31};
    DoubleTable2 ModuleParameterLimits{13, 31};
    TextTable2 ModuleParameterLimitsFormat{13, 31};
    DoubleTable2 ModuleParameterStdUncertainty{13, 31};
    TextTable2 ModuleParameterStdUncertaintyFormat{13, 31};
    DoubleTable2 ModuleParameterConfidence{13, 31};
    TextTable2 ModuleParameterConfidenceFormat{13, 31};
    DoubleTable2 ModuleParameterCoefficient{13, 31};
    TextTable2 ModuleParameterCoefficientFormat{13, 31};
    IntegerTable2 ModuleParameterUncertaintyEntered{13, 31};
    IntegerTable2 ModuleParameterLimitsEntered{13, 31};
    // -1 when the row's values came back from its error-source worksheet
    IntegerTable2 ModuleParameterFromWorksheet{13, 31};
    DoubleTable2 ModuleParameterDegFreedom{13, 31};
    IntegerTable2 ModuleWorksheetSpecCombination{13, 31};
    IntegerTable2 ModuleWorksheetUseMeanValue{13, 31};
    IntegerTable2 ModuleWorksheetOption{13, 31};
    IntegerTable2 ModuleWorksheetNoSamples{13, 31};
    IntegerTable2 ModuleWorksheetMeasOption{13, 31};
    IntegerTable2 ModuleWorksheetSampleBase{13, 31};
    IntegerTable2 ModuleWorksheetCoverageFactorEntered{13, 31};
    IntegerTable2 ModuleWorksheetState1{13, 31};
    IntegerTable2 ModuleWorksheetState2{13, 31};
    TextTable2 ModuleWorksheetMeasArea{13, 31};
    TextTable2 ModuleWorksheetOffsetUnits{13, 31};
    TextTable2 ModuleWorksheetCoverageFactorFormat{13, 31};
    DoubleTable2 ModuleWorksheetFixedLimit{13, 31};
    TextTable2 ModuleWorksheetFixedLimitFormat{13, 31};
    DoubleTable2 ModuleWorksheetTStatistic{13, 31};
    TextTable2 ModuleWorksheetTStatisticFormat{13, 31};
    DoubleTable2 ModuleWorksheetSampleMean{13, 31};
    TextTable2 ModuleWorksheetSampleMeanFormat{13, 31};
    DoubleTable2 ModuleWorksheetStdDeviation{13, 31};
    TextTable2 ModuleWorksheetStdDeviationFormat{13, 31};
    DoubleTable2 ModuleWorksheetCorrection{13, 31};
    TextTable2 ModuleWorksheetCorrectionFormat{13, 31};
    DoubleTable2 ModuleWorksheetMeanSigma{13, 31};
    TextTable2 ModuleWorksheetMeanSigmaFormat{13, 31};
    DoubleTable2 ModuleWorksheetSampleConfidence{13, 31};
    TextTable2 ModuleWorksheetSampleConfidenceFormat{13, 31};
    DoubleTable2 ModuleWorksheetConfidence{13, 31};
    TextTable2 ModuleWorksheetConfidenceFormat{13, 31};
    DoubleTable2 ModuleWorksheetSampleSize{13, 31};
    DoubleTable2 ModuleWorksheetUnitFactor{13, 31};
    DoubleTable2 ModuleWorksheetCoverageFactor{13, 31};
    TextTable2 ModuleParameterName{13, 31};
    TextTable2 ModuleParameterNominalUnits{13, 31};
    DoubleTable2 ModuleParameterNominal{13, 31};
    TextTable2 ModuleParameterNominalFormat{13, 31};
    TextTable3 ModuleWorksheetReferenceNames{13, 31, 3};
    TextTable3 ModuleWorksheetReferenceFormats{13, 31, 3};
    DoubleTable3 ModuleWorksheetReferenceValues{13, 31, 3};
    DoubleTable3 ModuleWorksheetPctValues{13, 31, 3};
    TextTable3 ModuleWorksheetPctFormats{13, 31, 3};
    TextTable3 ModuleWorksheetPctUnits{13, 31, 3};
    TextTable2 ModuleWorksheetDistribution{13, 30};
    SystemModuleRecords SystemModuleTable{};
    qint16 ModuleWorksheetSampleCapacity{0};
    DoubleTable3 ModuleWorksheetSamples{13, 30, 0};
    IntegerTable3 ModuleWorksheetSampleFlags{13, 30, 0};
    TextTable3 ModuleWorksheetSampleTexts{13, 30, 0};
    TextTable3 ModuleWorksheetImportTexts{13, 30, 20};
    IntegerTable2 ModuleRowState{13, 30};  // a Boolean in the file
    TextTable2 ModuleScratchpadFile{13, 31};
    // The scratch pad's temporary file of each row and its zoom in percent
    TextTable2 ModuleScratchpadName{13, 31};
    LongTable2 ModuleScratchpadState{13, 31};

    ChainModule& operator[](std::size_t m) { return modules.at(m); }
    const ChainModule& operator[](std::size_t m) const { return modules.at(m); }
    static constexpr std::size_t size() { return 14; }

    bool operator==(const SystemChain&) const = default;
};
