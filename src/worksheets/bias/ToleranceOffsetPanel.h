#pragma once
// What the framed panels of the bias worksheet share: the parts of the state
// they read and write, the worksheet's state and entry flags, and the
// window's answers to what a panel asks of it.
#include <QGroupBox>
#include <QString>
#include <functional>

#include "model/AnalysisTypes.h"
#include "model/analysis/StateTypes.h"

class QLineEdit;
class ToleranceOffsetBiasPanel;
class ToleranceOffsetLimitsPanel;
class ToleranceOffsetPlotPanel;
class ToleranceOffsetStandardDataPanel;
class ToleranceOffsetSummaryPanel;
struct BiasGrowth;
struct BiasSheetEditing;
struct BiasSolverResults;
struct BiasWorksheetState;
struct DofCalcExchange;
struct ItemRecord;
struct MainTable;
struct ParameterRecord;
struct ParameterRecords;

// What the panels read and edit: the analysis' parameter records, its bias
// data and the main table's rows (the bias rows' Type B marks), the working
// copies of the parameter and its item, the session values they share with
// the worksheet and other windows, and the settings values their units lists,
// dates and plot colours read.
struct ToleranceOffsetPanelParts {
    ParameterRecords& records;
    BiasGrowth& bias;
    MainTable& mainTable;
    // The parameter and the item the worksheet edits; OK writes them back.
    ParameterRecord& parameter;
    ItemRecord& item;
    // Of the settings: the units database the lists read, the format dates
    // are shown in, and the plot backgrounds of each side.
    const QString& unitsDatabasePath;
    const QString& dateFormatString;
    const int& subjectPlotBackColor;
    const int& measuringPlotBackColor;
    bool& userEdited;
    bool& errorFlag;
    bool& analysisChanged;
    bool& toleranceDataChanged;
    bool& worksheetChanged;
    bool& recomputeNeeded;
    // Per parameter: -1 when its bias was typed last, 0 after the % in-tolerance or a tail.
    ToleranceEntryFlagArray& entryFlags;
    BySide<bool>& biasOutdated;
    BySide<double>& biasStdUncertainty;
    // Each parameter's bias shifts its distribution.
    FlagPair& includeBias;
    double& distributionHalfWidth;
    TextPair& biasOffsetDisplayFormat;
    // The sample-size box shows degrees of freedom.
    bool& degreesOfFreedomShown;
    // What the Type B calculator is handed of the limits.
    const QString& sampleSizeLimitsText;
    // "PctInTol", "UpperLimit", "LowerLimit" or "PhysicalLimit".
    QString& lastToleranceInput;
    BySide<BiasSolverResults>& plotData;
    BySide<float>& plotZoom;
    // Set while plot data are recomputed: the bias solver keeps quiet.
    bool& plotDataChanged;
    // Set while the statistics window shows the worksheet's distribution.
    bool& statsFromTolerance;
    StatisticsTexts& statsSettings;
    bool& suppressDataMessages;
    qint16& nominalDecimals;
    // The measuring parameter's test point, for the units of its physical limit.
    const double& testPoint;
    const QString& testPointPhysicalLimitFormat;
    const double& screenScaleX;
    const double& screenScaleY;
};

// The worksheet's panels, for the parts that read and set them: each part
// is handed the ones it uses.
struct ToleranceOffsetPanels {
    ToleranceOffsetLimitsPanel* limits = nullptr;
    ToleranceOffsetStandardDataPanel* standard = nullptr;
    ToleranceOffsetBiasPanel* bias = nullptr;
    ToleranceOffsetSummaryPanel* summary = nullptr;
    ToleranceOffsetPlotPanel* plot = nullptr;
};

class ToleranceOffsetPanel : public QGroupBox {
public:
    // What a panel asks of the window: are values shown in tolerance units,
    // which units those are, the nominal value and the % in-tolerance shown.
    // A panel asks only what it needs. A typed tail is committed through
    // takeTailEntry, which puts the whole window back when it is refused.
    struct Queries {
        std::function<bool()> toleranceDisplay;
        std::function<QString()> toleranceUnits;
        std::function<QString()> nominalText;
        std::function<QString()> pctInToleranceText;
        std::function<void(QLineEdit*, const std::function<void()>&)> takeTailEntry;
        // The Type B degrees-of-freedom calculator on what the exchange
        // holds; true when it closed with OK, and the exchange then holds
        // what it returned.
        std::function<bool(DofCalcExchange&)> sampleSizeCalculator;
    };

protected:
    ToleranceOffsetPanel(const QString& title, const ToleranceOffsetPanelParts& parts,
                         BiasWorksheetState& state, BiasSheetEditing& editing, Queries queries,
                         QWidget* parent);

    const ToleranceOffsetPanelParts p_;
    BiasWorksheetState& state_;
    BiasSheetEditing& editing_;
    Queries queries_;
};
