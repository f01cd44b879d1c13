#pragma once
// The types of the values that the analysis, the session and the settings
// hold, beside the records (model/Records.h) and the tables (model/Types.h).
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <vector>

#include "model/AnalysisTypes.h"
#include "model/OrdaneReportData.h"
#include "model/ParameterSide.h"
#include "model/Records.h"
#include "model/StateMacros.h"
#include "model/Types.h"

// The system modules' outputs as the shell's helpers read them; modules 0 to
// 13. Whether a module was shown is the analysis's ModuleShown, which the
// file readers set.
struct SystemModuleRecords {
    std::array<double, 14> ModuleOutputValue{};
    std::array<double, 14> ModuleOutputUncertainty{};
    std::array<QString, 14> ModuleName{};

    bool operator==(const SystemModuleRecords&) const = default;
};

// The display precision dialog's digits and precision, and the analysis
// results table that the report generator fills for the analysis report.
// Rows 0 to 25 and columns 0 to 8 until a section preparer re-dimensions it;
// row 0 and column 0 are not used.
class ReportTextTable {
public:
    ReportTextTable() { redim(25, 8); }
    // Rows 0 to lastRow and columns 0 to lastColumn, all empty.
    void redim(int lastRow, int lastColumn) {
        rows_.assign(std::size_t(std::max(0, lastRow) + 1),
                     std::vector<QString>(std::size_t(std::max(0, lastColumn) + 1)));
    }
    int lastRow() const { return int(rows_.size()) - 1; }
    int lastColumn() const { return rows_.empty() ? -1 : int(rows_.front().size()) - 1; }
    // A row outside the table throws std::out_of_range rather than read past it.
    std::vector<QString>& operator[](std::size_t row) { return rows_.at(row); }
    const std::vector<QString>& operator[](std::size_t row) const { return rows_.at(row); }
    bool operator==(const ReportTextTable&) const = default;

private:
    std::vector<std::vector<QString>> rows_;
};

// The density curve of one parameter (or of the process error) for plotting:
// the x range, points 1 to PointCount as (fraction of the range, density),
// markers 1 to 5 (0, 1, the centre and the two limit lines as fractions), the
// largest density, and the limit lines and shape the curve was drawn with, so
// that plotting leaves the parameter being edited alone.
using CurvePointTable = std::array<std::array<double, 3>, 103>;

struct DistributionCurve {
    double XMax = 0.0;
    double XMin = 0.0;
    CurvePointTable Points{};
    std::array<double, 6> Markers{};
    int PointCount = 0;
    double Peak = 0.0;
    double UpperLine = 0.0;
    double LowerLine = 0.0;
    QString Distribution;
    bool BoundBelow = false;
    bool BoundAbove = false;
    bool operator==(const DistributionCurve&) const = default;
};

using ToleranceEntryFlagArray = std::array<qint16, 3>;

// The report items grid's remembered checks: rows 0 to 30, columns 0 to 5.
using ReportItemChecks = std::array<std::array<qint16, 6>, 31>;

// The exported row of the browser: cells 1 to 24 (cell 0 unused).
using SelectedItemCells = std::array<QString, 25>;

using StatisticsTexts = std::array<QString, 12>;

// The equipment used list's chosen row: cells 1 to 25 (cell 0 unused).
using EquipmentRowCells = std::array<QString, 26>;

// What a worksheet hands the sample statistics window: the whole sample and
// the rows the user selected, read by the window while it loads and whenever
// a test runs. Means, spreads and values are in the sample's nominal units.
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
    // The opener's display format of its statistics; empty: four decimals.
    QString StatsViewFormat;
    // The sample size evaluator's four inputs.
    QString SampleSizeEvalInput1;
    QString SampleSizeEvalInput2;
    QString SampleSizeEvalInput3;
    qint32 SampleSizeEvalInput4 = 0;

    bool operator==(const StatsViewInputs&) const = default;
};
