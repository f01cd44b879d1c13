#pragma once
// The bias of a parameter, its distribution curve and plots, and the windows
// that edit what they are computed from.
#include <functional>

#include "model/ParameterSide.h"

struct BiasResult;
struct CompactPlotRequest;
struct CompactPlotResult;
struct DistributionPlotInput;
struct StatsViewInputs;
class QPainter;
class QRect;
class QWidget;

class BiasComputations {
public:
    virtual ~BiasComputations();

    // The bias of the side's parameter, computed over the open analysis;
    // ErrorFlag becomes its failure. True when it failed.
    virtual bool computeParameterBias(ParameterSide side) = 0;
    // The plot range and then the distribution curve of the side's
    // parameter, into the open analysis' plot data; a curve is computed even
    // when the range could not be.
    virtual void computeParameterCurve(ParameterSide side) = 0;
    // The compact plot that request asks for, its curve computed into the
    // plot data of the open analysis.
    virtual CompactPlotResult compactPlot(const CompactPlotRequest& request) = 0;
    // Paints a distribution plot into area; ErrorFlag stays as it was.
    virtual void paintDistributionPlot(QPainter& painter, const QRect& area,
                                       const DistributionPlotInput& plot) = 0;
    // The plot of side's parameter, modal over opener.
    virtual void showParameterPlot(ParameterSide side, QWidget* opener) = 0;
    // The statistics window over a sample (or, opened by the bias worksheet,
    // over the parameter's distribution, when it reads no sample), modal over
    // parent.
    virtual void showDistributionStatistics(const StatsViewInputs& sample, QWidget* parent) = 0;
    // The bias reference dialog, modal over parent; true when it was left
    // with its reference kept, false after Cancel.
    virtual bool editBiasReference(ParameterSide side, QWidget* parent) = 0;
    // The reliability model worksheet of the subject or the measuring
    // parameter, modal over opener; its model lands in the parameter store.
    virtual void editReliabilityModel(bool subject, QWidget* opener) = 0;
    // The Ordane worksheet, modal over parent; true when it was left with OK.
    virtual bool showOrdaneWorksheet(QWidget* parent) = 0;
    // The bias worksheet of side's parameter; its OK hands the bias to onResult.
    virtual void showBiasWorksheet(ParameterSide side,
                                   const std::function<void(const BiasResult&)>& onResult) = 0;
    // The Pareto chart of a module slot's computation rows.
    virtual void showParetoPlot(int module, QWidget* parent) = 0;
};
