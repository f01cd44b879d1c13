#pragma once
// What a worksheet hands the sample statistics window: the whole sample and
// the rows the user selected, read by the window while it loads and whenever
// a test runs. Means, spreads and values are in the sample's nominal units.
#include <QList>
#include <QString>
#include <QtGlobal>

struct StatsViewInputs {
    qint32 StatsViewValue1 = 0;          // whole sample: rows n
    qint32 StatsViewCount = 0;           // selection: values taken (0: no selection figures)
    qint32 StatsViewTotalCount = 0;      // whole sample: observations N
    qint32 StatsViewSelectionTotal = 0;  // selection: observations
    double StatsViewValue2 = 0.0;        // whole sample: skewness
    double StatsViewKurtosis = 0.0;      // whole sample: kurtosis (3 for a normal sample)
    QString StatsViewNominalUnits;
    QString StatsViewDeviationUnits;
    double StatsViewCenter = 0.0;  // whole sample: mean
    double StatsViewMean = 0.0;    // selection: mean
    // Whole sample: the standard deviation, or with StatsViewOption set the
    // standard deviation of the mean.
    double StatsViewValue4 = 0.0;
    double StatsViewStdDev = 0.0;  // selection; 0 or less: no selection figures
    QList<double> StatsViewData;   // whole sample: the values, entries 1..
    // Observation count of each row for cells and mean values: the
    // selection's rows after a selection of two or more values, else the
    // whole sample's; each entry belongs to the value of the same index.
    QList<qint32> StatsViewRowCounts;
    // The whole sample's counts, paired with StatsViewData, whatever the selection.
    QList<qint32> StatsViewSampleRowCounts;
    QList<double> StatsViewData2;      // selection: the values, entries 1..StatsViewCount
    double StatsViewUnitFactor = 0.0;  // deviation units per nominal unit; 0 is taken as 1
    qint16 StatsViewOption = 0;        // non-zero: StatsViewValue4 is of the mean
    double StatsViewNominal = 0.0;
    qint32 StatsViewFirstRow = 0;
    qint16 StatsViewSampleType = 0;  // 0 values, 1 cells, 2 mean values, 3 mixed
    // The sample size evaluator's four inputs.
    QString SampleSizeEvalInput1;
    QString SampleSizeEvalInput2;
    QString SampleSizeEvalInput3;
    qint32 SampleSizeEvalInput4 = 0;
};

// Written by a worksheet just before it shows the sample statistics window;
// not saved. The bias worksheet's distribution texts for the same window,
// StatsSettings and StatsFromTolerance, are in model/BiasWorksheetValues.h.
inline StatsViewInputs StatsView;
// The layout of a sample the data import puts into the data entry grid:
// "Data", "Cells", "Means" or "Mixed".
inline QString DataEntryLayout;
