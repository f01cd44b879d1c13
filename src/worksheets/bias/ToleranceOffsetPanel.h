#pragma once
// What the framed panels of the bias worksheet share: the groups they read
// and write, the worksheet's state and entry flags, and the window's answers
// to what a panel asks of it.
#include <QGroupBox>
#include <QString>
#include <functional>

#include "model/analysis/StateGroups.h"

class ToleranceOffsetBiasPanel;
class ToleranceOffsetLimitsPanel;
class ToleranceOffsetPlotPanel;
class ToleranceOffsetStandardDataPanel;
class ToleranceOffsetSummaryPanel;
struct BiasSheetEditing;
struct BiasWorksheetState;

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
    };

protected:
    ToleranceOffsetPanel(const QString& title, const StateGroups& groups, BiasWorksheetState& state,
                         BiasSheetEditing& editing, Queries queries, QWidget* parent);

    Analysis& analysis_;
    Session& session_;
    Settings& settings_;
    BiasWorksheetState& state_;
    BiasSheetEditing& editing_;
    Queries queries_;
};
