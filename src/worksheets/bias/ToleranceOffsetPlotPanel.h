#pragma once
// The bias worksheet's compact distribution plot and its zoom bar: draws
// the curve of the parameter's stored limits and bias as they stand.
#include <QFrame>

#include "model/analysis/StateGroups.h"

class BiasPlotPicture;
class QScrollBar;
struct BiasWorksheetState;
struct CompactPlotRequest;

class ToleranceOffsetPlotPanel final : public QFrame {
    Q_OBJECT
public:
    ToleranceOffsetPlotPanel(const StateGroups& groups, const BiasWorksheetState& state,
                             QWidget* parent);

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

    Analysis& analysis_;
    Session& session_;
    Settings& settings_;
    const BiasWorksheetState& state_;
    int decimals_ = 0;
    bool settingZoom_ = false;
    BiasPlotPicture* pic_Plot = nullptr;
    QScrollBar* scl_Plot = nullptr;
};
