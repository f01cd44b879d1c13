#pragma once
// The probability density plot of a parameter's bias or of the process error:
// axes, vertical scale, centre and limit lines with their labels, title and
// information block. The layout is worked out in the plot's own coordinates
// (x 0 to 1 over the plot range, y up from the axis to the height H) as lists
// of lines and texts, so that it can be checked without a painter; the
// painter only draws what the layout lists, on any paint device.

#include <QColor>
#include <QPointF>
#include <QPolygonF>
#include <QString>
#include <functional>
#include <vector>

#include "document/ProgramSettings.h"
#include "model/State.h"

class QPainter;

// Splits a value into mantissa (1 to below 10) and decade (a power of ten); 0
// gives 1 and 1. A negative value is told ("No Plot Scale"), sets errorFlag
// and leaves both as they were.
void ComputePlotScale(bool& errorFlag, double value, double& mantissa, double& decade);
void ComputePlotScale(Session& session, double value, double& mantissa, double& decade);

struct PlotMargins {
    double PlotHeight = 0.0;       // H: the peak plus 1 %, rounded up
    double VerticalDivisor = 1.0;  // densities are drawn divided by it
    double LeftEdge = -0.2;
    double RightEdge = 1.1;
};
// The vertical extent of a plot from its curve's peak.
PlotMargins GetPlotMargins(bool& errorFlag, double peak);
PlotMargins GetPlotMargins(Session& session, double peak);

// 4, 5, 3, 2 or 1: the first that divides n rounded half to even.
int TickDivisions(double n);

// What a plot is drawn from: the curve, its range and limits, and the
// parameter's display settings, already chosen for the plotted parameter.
struct DistributionPlotInput {
    // "SU", "MTE" or "Error"
    QString PlotKind = QStringLiteral("SU");
    bool Embedded = false;  // the compact plot of the bias worksheet
    bool FullRange = true;  // the parameter plots' title only then
    QString ErrorPlotLimits;

    // The curve: points 1 to PointCount as (fraction, density).
    CurvePointTable Points{};
    int PointCount = 0;
    std::array<double, 6> Markers{};
    double PlotHeight = 0.0;
    double VerticalDivisor = 1.0;
    double XMin = 0.0;
    double XMax = 0.0;
    double Centre = 0.0;
    double LowerLimit = 0.0;
    double UpperLimit = 0.0;
    QString Distribution;
    double StdUncertainty = 0.0;
    double BiasOffset = 0.0;
    int Digits = 0;
    double DegreesOfFreedom = 0.0;

    // The parameter's display settings.
    QString CentreWord = QStringLiteral("Mode");
    bool TwoSided = true;
    bool SingleSidedUpper = false;
    bool SingleSidedLower = false;
    bool TolDisplay = false;
    double ToleranceUnitFactor = 1.0;
    QString NominalUnits;
    QString OffsetUnits;
    double PhysicalLimit = 0.0;
    double HalfWidth = 0.0;
    double PctInTolerance = 0.0;
    bool BiasDataMode = false;
    QString BiasUncertaintyFormat;
    QString LowerLimitFormat;
    QString UpperLimitFormat;
    int UnitDigitOffset = 0;
    bool IncludeBias = false;              // of the plotted parameter: the centre's decimals
    bool ProcessUncertaintyTotal = false;  // the error plot's subtitle
    bool Bold = false;                     // curve pen width 2

    QColor CurveColor;
    QColor TextColor;
    QColor LimitColor;
    QColor BackColor;
};

// The sidedness of a parameter's tolerance: its flags, or its category when
// no flag is set.
struct ToleranceSides {
    bool twoSided = false;
    bool upper = false;
    bool lower = false;
};
ToleranceSides parameterSides(const ParameterRecord& p);

// The context of a plot from the shared state: the display settings of the
// parameter that plotKind names ("SU", "MTE", or "Error" with the error
// plot's limit choice), its colours and the centre word. The curve fields are
// the caller's.
DistributionPlotInput distributionPlotContext(const Analysis& analysis, const Session& session,
                                              const Settings& settings, const QString& plotKind);

// The width of a text and the height of one text line, in plot units.
struct PlotTextMetrics {
    std::function<double(const QString&)> width;
    double lineHeight = 0.0;
};

struct PlotLayout {
    enum class Pen { Text, Limit };
    struct Line {
        QPointF from;
        QPointF to;
        Pen pen = Pen::Text;
    };
    enum class Anchor {
        TopCentre,    // centred on x, top edge at y
        MiddleRight,  // ends at x, centred vertically on y
        TopLeft,      // starts at x, top edge at y
    };
    struct Text {
        QString text;
        QPointF at;
        Anchor anchor = Anchor::TopCentre;
        bool bold = false;
    };
    std::vector<Line> lines;
    std::vector<Text> texts;
    QPolygonF curve;
    int curveWidth = 1;
    // Set when the plot cannot be drawn whole; the reason is shown in its
    // area (and was told to the user where the routine tells it).
    bool failed = false;
    QString failure;

    bool hasText(const QString& t) const;
    const Text* textStarting(const QString& start) const;
};

// The plot's lines and texts. A failure is told as the routine tells it (an
// unknown distribution of a parameter plot, decimals beyond 30) and sets
// errorFlag.
PlotLayout layoutDistributionPlot(bool& errorFlag, const DistributionPlotInput& in,
                                  const PlotTextMetrics& metrics);
PlotLayout layoutDistributionPlot(Session& session, const DistributionPlotInput& in,
                                  const PlotTextMetrics& metrics);

// Fills the area in the background colour and draws the plot over it, the
// plot's coordinates mapped onto the area (y up); the layout drawn, failed
// (errorFlag set) when it could not be drawn whole, with the reason written
// in the plot area.
PlotLayout DrawDistributionPlot(bool& errorFlag, QPainter& painter, const QRect& area,
                                const DistributionPlotInput& in);
PlotLayout DrawDistributionPlot(Session& session, QPainter& painter, const QRect& area,
                                const DistributionPlotInput& in);

// A Windows colour number (red + 256 green + 65536 blue) as a colour; a value
// outside 0 to 0xFFFFFF (a system colour) gives the role's design colour.
QColor plotColor(int value, PlotColorRole role);
