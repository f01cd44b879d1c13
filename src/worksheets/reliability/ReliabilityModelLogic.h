#pragma once
// What the reliability model worksheet computes, over plain values: the model
// list with each model's formula and inputs, the formats of its boxes, the
// plot span and points, the plot's titles and marker, the checks of its two
// computations and the % in-tolerance it commits. R(t) is ReliabilityModelValue
// for the model named in the template parameter's ReliabilityModel.
#include <QList>
#include <QPointF>
#include <QString>
#include <array>
#include <optional>

#include "platform/Refusal.h"

struct ParameterRecord;

struct ReliabilityModelEntry {
    int number;  // 1 to 8, 0 for "None"
    QString listText;
    QString caption;  // the formula
    bool takesC;      // coefficient c is an input
    bool takesBop;    // BOP is an input
    bool takesAop;    // AOP is an input
};

// The list in its order, positions 0 to 8 ("None" last).
const std::array<ReliabilityModelEntry, 9>& reliabilityModelList();
// The entry of a model number; "None" for any number outside 1..8.
const ReliabilityModelEntry& reliabilityModelEntry(int number);
// True for the models fitted to an AOP as well: 2, 3 and 8.
bool modelFitsAop(int number);

// The format of a probability box in percent from the fraction's format:
// DecimalFormat of (its decimals - 2) kept within 2 to 4.
QString percentBoxFormat(const QString& fractionFormat);
// The fraction's format from the decimals typed in percent: DecimalFormat of
// (decimals + 2) kept within lo to hi.
QString fractionFormatForTyped(int decimalsTyped, int lo, int hi);

// The end of the plot's time axis for the template's model and the
// coefficients, from the time at which R falls to 1/50 of its start; span is
// the value the computation starts from and keeps where it fails. Also sets
// the template's BOP to R(0).
double computePlotTimeSpan(ParameterRecord& templateParameter, double a, double b, double c,
                           double plotTime, double span);
// The n points of the curve from 0 in steps of span / 100.
QList<QPointF> computePlotPoints(ParameterRecord& templateParameter, double span, double a,
                                 double b, double c, int n = 100);
// The label format of an axis for its step: "##0", "##0.0" or "##0.00".
QString axisLabelFormat(double step);
QString reliabilityPlotTitle(int listPosition, const QString& listText);
QString reliabilityPlotBottomTitle(const QString& units);
// The marker at time t and reliability r: up a vertical line, across at r.
QList<QPointF> reliabilityMarker(double t, double r, double span);

// A refused input: the message (title "Missing Entry") and the control to focus.
struct MissingEntry {
    QString message;
    QString focus;
};
inline const QString kMissingEntryTitle = QStringLiteral("Missing Entry");
std::optional<MissingEntry> checkProbabilityInputs(double interval, double bopPct, double eopPct,
                                                   double aopPct, const QString& units,
                                                   bool unitsSelected, int model);
std::optional<MissingEntry> checkCoefficientInputs(double interval, double a, double b, double c,
                                                   const QString& units, bool unitsSelected,
                                                   int model);

// Coefficients with which the model leaves 0 to 100 % within the interval.
struct ReliabilityOutOfRange;
inline const QString kCoefficientOutOfRangeTitle = QStringLiteral("Coefficient Out of Range");
QString coefficientOutOfRangeText(const ReliabilityOutOfRange& outside);

// The % in-tolerance that the commit stores for the target's bias reference.
// A parameter with no reference chosen keeps the % in-tolerance it holds.
struct PctInToleranceInputs {
    QString reliabilityPoint;  // "EOP", "AOP", "User" or none
    double biasCalcTime = 0.0;
    bool biasDataMode = false;
    double confidenceLevel = 0.0;  // percent
    double heldPct = 0.0;          // the target's own % in-tolerance
    QString heldFormat;
    int eopBoxDecimals = 0;
    int aopBoxDecimals = 0;
    QString currentFormat;  // the template's % in-tolerance format
    QString eopFormat;      // the template's EOP format
    double bop = 0.0, aop = 0.0, eop = 0.0;
    double a = 0.0, b = 0.0, c = 0.0;
};
struct PctInTolerance {
    double value;
    QString format;
    std::optional<Refusal> refusal = std::nullopt;  // the model's, a failure
};
PctInTolerance pctInToleranceForCommit(const ParameterRecord& templateParameter,
                                       const PctInToleranceInputs& in);

// The interval box text: the value with "#,##0.000" read back as a plain number.
QString intervalBoxText(double interval);
