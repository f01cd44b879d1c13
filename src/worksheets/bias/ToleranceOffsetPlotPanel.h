#pragma once
// The bias worksheet's compact distribution plot and its zoom bar: draws
// the curve of the parameter's stored limits and bias as they stand.
#include <QFrame>
#include <QString>

#include "model/AnalysisTypes.h"
#include "model/ParameterSide.h"

class BiasPlotPicture;
class QScrollBar;
class BiasComputations;
struct BiasWorksheetState;
struct CompactPlotRequest;
struct ParameterRecord;
struct ParameterRecords;

// What the plot reads: the stored parameters it draws, the working copy
// (whose tolerance display follows the store's), and the session's plot
// values of the two parameters.
struct ToleranceOffsetPlotParts {
    const ParameterRecords& records;
    ParameterRecord& parameter;
    // Each parameter's bias shifts its distribution.
    const FlagPair& includeBias;
    // Each parameter's plot tells degrees of freedom, not a sample size.
    const BySide<bool>& sideDegreesOfFreedomShown;
    // Upper and lower.
    const BySide<TextPair>& limitFormats;
    const BySide<double>& biasStdUncertainty;
    // "Full" again after each plot.
    QString& plotRange;
    bool& errorFlag;
};

class ToleranceOffsetPlotPanel final : public QFrame {
    Q_OBJECT
public:
    // The host computes the curve and paints the plot.
    ToleranceOffsetPlotPanel(const ToleranceOffsetPlotParts& parts, BiasComputations& bias,
                             const BiasWorksheetState& state, QWidget* parent);

    void clearPlot();
    // The curve drawn (computed anew when recomputeCurve); false when there
    // is none to draw, a curve that cannot be drawn told.
    bool showCompactPlot(bool recomputeCurve);
    // The zoom the bar stands at, and the bar set without a redraw.
    double zoom() const;
    void setZoomPosition(int position);
    // The decimals of the shown limits, for the plot's labels.
    void setDecimals(int decimals);
    // Windows colour value: red + 256 green + 65536 blue.
    void setBackground(int colour);
    void focusPicture();
    BiasPlotPicture* picture() const { return pic_Plot; }
    void scl_Plot_Change();

signals:
    void redrawNeeded();

private:
    CompactPlotRequest plotRequest() const;

    const ToleranceOffsetPlotParts p_;
    BiasComputations& bias_;
    const BiasWorksheetState& state_;
    int decimals_ = 0;
    bool settingZoom_ = false;
    BiasPlotPicture* pic_Plot = nullptr;
    QScrollBar* scl_Plot = nullptr;
};
