#pragma once
// What the bias worksheet reads and edits: the analysis' parameter records,
// bias data, main table, notes, correction factors and system chain, the
// record copies it edits the parameter in, the equation worksheet's working
// set, the session values it shares with the windows it opens and the
// screens that read its parameter, and the settings values it reads.
#include <QString>

#include "model/AnalysisTypes.h"
#include "model/BiasWorksheetMemory.h"
#include "model/OrdaneSets.h"
#include "model/RecordProcedures.h"
#include "model/analysis/StateTypes.h"

struct BiasGrowth;
struct MainTable;
struct ParameterRecords;
struct RandomSamples;
struct SystemChain;

struct ToleranceOffsetWorksheetParts {
    ParameterRecords& records;
    BiasGrowth& bias;
    MainTable& mainTable;
    const QString& subjectNotes;
    const QString& measuringNotes;
    // The data entry worksheet's correction factors, which OK sets to the bias.
    RandomSamples& samples;
    // The system model's input, which OK writes from the subject parameter.
    SystemChain& system;
    RecordCopies copies;
    OrdaneWorkingSet ordane;
    // Of the settings: the units database the lists read, the format dates
    // are shown in, and the plot backgrounds of each side.
    const QString& unitsDatabasePath;
    const QString& dateFormatString;
    const int& subjectPlotBackColor;
    const int& measuringPlotBackColor;
    bool& analysisChanged;
    const QString& analysisFileName;
    double& biasCalcTime;
    QString& biasCalcTimeFormat;
    QString& biasCalcTimeUnits;
    // What the worksheet keeps from one opening to the next.
    BiasWorksheetMemory& memory;
    bool& boundedDistributionUsed;
    QString& callerScreen;
    RowTexts& componentUncertaintyType;
    QString& currentScreen;
    const FlagPair& databaseParameterFound;
    bool& degreesOfFreedomShown;
    bool& errorFlag;
    QString& lastToleranceInput;
    BySide<bool>& biasOutdated;
    BySide<double>& biasStdUncertainty;
    BySide<bool>& sideDegreesOfFreedomShown;
    const BySide<DistributionCurve>& curves;
    BySide<bool>& plotOutdated;
    BySide<float>& plotZoom;
    BySide<bool>& toleranceFlag;
    IntList& mainStepDone;
    const bool& navigatorOpen;
    qint16& nominalDecimals;
    int& optionsTabIndex;
    bool& parameterPlotOpen;
    bool& parameterSpecChanged;
    bool& plotDataChanged;
    FlagPair& plotViewFlags;
    bool& reliabilityModelForMeasuring;
    bool& reliabilityModelForSubject;
    const double& reliabilityModelPercent;
    bool& subjectParameterUndefined;
    const double& screenScaleX;
    const double& screenScaleY;
    bool& shellClosing;
    bool& skipNextActivate;
    double& distributionHalfWidth;
    bool& templateUpdateInProgress;
    bool& toleranceDataChanged;
    ToleranceEntryFlagArray& entryFlags;
    bool& recomputeNeeded;
    bool& worksheetChanged;
    bool& userEdited;
    FlagPair& userResultTransfer;
    const QString& sampleSizeLimitsText;
    BySide<BiasSolverResults>& plotData;
    bool& statsFromTolerance;
    StatisticsTexts& statsSettings;
    bool& suppressDataMessages;
    const QString& testPointPhysicalLimitFormat;
    BySide<TextPair>& plotLimitFormats;
    QString& plotRange;
    const int& twipsPerPixelX;
    const int& twipsPerPixelY;
    const bool& smallFonts;
};
