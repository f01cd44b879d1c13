#pragma once
// The worksheet's "Sample Histogram" group: the chart of the grid's counted
// values, the column count (typed or automatic) and the choice of measured
// values or deviations. It draws from the sample the worksheet hands it.
#include <QFrame>
#include <QList>
#include <array>
#include <functional>

#include "worksheets/dataentry/ConfidenceCoupling.h"
#include "worksheets/dataentry/SampleHistogram.h"

class Chart;
class QLineEdit;
class QRadioButton;
struct RandomSamples;

// What the group reads and edits: the samples' histogram options, columns
// and bars, the working parameter's nominal value, and the failure flag of
// the histogram's build.
struct SampleHistogramParts {
    RandomSamples& samples;
    const double& nominal;
    bool& errorFlag;
};

class SampleHistogramPanel final : public QFrame {
    Q_OBJECT
public:
    // What the histogram reads of the worksheet.
    struct Source {
        std::function<bool()> loading;     // the set-up runs
        std::function<bool()> suppressed;  // the program's own changes
        std::function<bool()> closing;     // the window goes
        std::function<int()> filledRows;
        std::function<QList<SampleRowText>(int last)> rows;
        // The units and format of the axis; its option is the panel's own.
        std::function<HistogramAxisUnits()> axisUnits;
        // The mean shown (or the mean deviation), whose format the bar labels take.
        std::function<QString(bool deviations)> meanText;
        // The statistics computed afresh from the grid.
        std::function<void()> recompute;
    };
    SampleHistogramPanel(const SampleHistogramParts& parts, const SampleForm& form, Source source,
                         QWidget* parent);

    // The record of the parameter (2 subject, 3 measuring) it draws for.
    void setParameter(int p) { p_ = p; }
    // The stored option and column count shown.
    void showStored();
    QString columnCountText() const;
    void clearColumnCount();

    void DrawHistogram();
    void SetHistogramAxisLabels();
    void cmd_AutoColumn_Click();
    void NumberOfColumnsBox_LostFocus();
    void opt_HistogramValues_Click(int index);
    // The chart to the clipboard.
    void copyChart() const;
    // The chart hidden while a long change of the grid runs.
    void setChartShown(bool shown);
    // The box left as the focus would, when it is the one given.
    void commitEntry(QLineEdit* focused);
    int histogramDrawings() const { return histogramDrawings_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setColumnCount(int count);

    SampleHistogramParts parts_;
    const SampleForm& form_;
    Source src_;
    int p_ = 2;
    int histogramDrawings_ = 0;
    // The record's axis code as the worksheet found it (0 measured values).
    qint16 storedAxisCode_ = 0;
    // The histogram as last built: ends in nominal and deviation units.
    QList<double> histogramHeights_;
    double histogramLowValue_ = 0.0, histogramHighValue_ = 0.0;
    double histogramLowDeviation_ = 0.0, histogramHighDeviation_ = 0.0;
    std::array<QString, 3> histogramEndLabels_;

    QLineEdit* NumberOfColumnsBox = nullptr;
    Chart* Graph1 = nullptr;
    std::array<QRadioButton*, 2> opt_HistogramValues{};
};
