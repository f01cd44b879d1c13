#pragma once
// What the framed panels of the bias worksheet share: the parts of the state
// they read and write, the worksheet's state and entry flags, and the
// window's answers to what a panel asks of it.
#include <QGroupBox>
#include <QString>
#include <functional>

class ToleranceOffsetBiasPanel;
class ToleranceOffsetLimitsPanel;
class ToleranceOffsetPlotPanel;
class ToleranceOffsetStandardDataPanel;
class ToleranceOffsetSummaryPanel;
struct BiasGrowth;
struct BiasSheetEditing;
struct DofCalcExchange;
struct BiasWorksheetState;
struct MainTable;
struct ParameterRecords;
struct Session;
struct Settings;

// What the panels read and edit: the analysis' parameter records, its bias
// data and the main table's rows (the bias rows' Type B marks), and the
// session and settings that the entries and the units lists work on.
struct ToleranceOffsetPanelParts {
    ParameterRecords& records;
    BiasGrowth& bias;
    MainTable& mainTable;
    Session& session;
    Settings& settings;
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

    ParameterRecords& records_;
    BiasGrowth& bias_;
    MainTable& mainTable_;
    Session& session_;
    Settings& settings_;
    BiasWorksheetState& state_;
    BiasSheetEditing& editing_;
    Queries queries_;
};
