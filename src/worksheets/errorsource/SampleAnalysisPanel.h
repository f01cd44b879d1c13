#pragma once
// The "Type A Uncertainty" tab of the error-source worksheet: the sample
// grid and the sample analysis results, computed from the grid or typed.
#include <QWidget>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "core/ErrorSourceComputation.h"
#include "platform/ui/WidgetDeclarations.h"
#include "worksheets/errorsource/ErrorSourceEditing.h"
#include "worksheets/errorsource/SampleColumn.h"

class ReferenceValuesPanel;
class SpreadGrid;

// The texts the sample analysis results show.
struct SampleTexts {
    QString mean, meanOffset, sampleSize, sampleConfidence, stdDeviation, tStatistic, expanded,
        correction, meanSigma;
    bool useMeanValue = false;
    QString useMeanValueCaption;
};

class SampleAnalysisPanel : public QWidget, private ErrorSourceTabState {
    Q_OBJECT
public:
    SampleAnalysisPanel(ErrorSourceEditing& editing, const ErrorSourceFlags& flags,
                        ReferenceValuesPanel& references, QWidget* parent = nullptr);

    SampleTexts texts() const;
    QString stdDeviationText() const;
    bool gridHasValues() const;
    // The grid's cells down to its last filled row.
    QStringList sampleCells() const;
    void clearSample();
    void setSampleCells(const QStringList& cells);
    // The widget is the sample grid or inside it.
    bool holdsGrid(const QWidget* widget) const;
    // A spreadsheet edit command ("Copy", "Paste", "Insert Row"...) on the grid.
    void editGrid(const QString& command);
    // The first and last rows of the grid's selected block.
    std::pair<int, int> selectedRows() const;
    // The sample grid, for its sizing on large-font displays.
    SpreadGrid* sampleGrid() const { return ss; }

    // The sample and its results of the working copy.
    void showSource();
    void ComputeSampleStatistics();
    void ComputeTStatistic();
    void ComputeSampleExpandedUncertainty();
    void ComputeSampleStdDeviation();
    // Asks before the grid's sample is deleted; false when it stays.
    bool ConfirmSampleDataOverride();
    // The nominal value typed without a sample: it is the mean.
    void showNominalAsMean();
    // The mean, its deviation and the correction again in their units.
    void reshowValues(const QString& nominalUnits, const QString& offsetUnits);
    // The typed results again in the uncertainty units.
    void reshowOffsetUnits(const QString& units);
    void MeanValueBox_LostFocus();
    // The leave handling of a box of the tab; other boxes are left alone.
    void leaveBox(QObject* box);

signals:
    // The limit and the uncertainty are to be computed again.
    void limitInputsChanged();
    // The standard uncertainty is to be computed again.
    void uncertaintyInputsChanged();
    void infoRequested(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ReferenceValuesPanel& references_;
    SpreadGrid* ss = nullptr;
    SampleColumn* sample_ = nullptr;
    std::array<QRadioButton*, 2> MeasOption{};
    QLineEdit *MeanValueBox = nullptr, *MeanOffsetBox = nullptr, *SampleSizeBox = nullptr,
              *SampleConfidenceBox = nullptr, *StdDeviationBox = nullptr, *tStatisticBox = nullptr,
              *ExpandedUncertaintyBox = nullptr, *CorrectionFactorBox = nullptr,
              *txt_SampledMeanSigma = nullptr;
    QCheckBox* chk_UseMeanValue = nullptr;
    // The results a typed cell shows again.
    ShownText *meanShown_ = nullptr, *meanOffsetShown_ = nullptr, *sampleSizeShown_ = nullptr,
              *stdDeviationShown_ = nullptr, *meanSigmaShown_ = nullptr,
              *tStatisticShown_ = nullptr, *expandedShown_ = nullptr;
    bool TStatisticEntered = false;
    double StdDeviationOfMean = 0.0;

    // The statistics of the grid's sample, computed again only when a cell or
    // an input of them changed.
    struct StatisticsInputs {
        std::uint64_t version = 0;
        int measurementOption = 0;
        double nominalValue = 0.0;
        int nominalDecimals = 0;
        double unitFactor = 0.0;
        int unitsDecimalShift = 0;
        bool operator==(const StatisticsInputs&) const = default;
    };
    std::optional<StatisticsInputs> statisticsInputs_;
    SampleStatistics statistics_;
    QStringList statisticsFormats_;
    // Kept up to date with statistics_: the exact sums of its deviations and
    // how many values have each count of decimals.
    ExactSampleSums statisticsSums_;
    std::map<int, int> statisticsDecimals_;
    // The last t statistic and what it was taken for: a cell typed anew
    // leaves the confidence and the sample size, and the quantile, as they were.
    struct TStatisticText {
        bool valid = false;
        QString format;  // d.TStatisticFormat it was shown for
        QString text;
    };
    struct TStatisticFor {
        double confidence = 0.0;
        int sampleSize = 0;
        TStatisticResult result;
        TStatisticText shown;
    };
    std::optional<TStatisticFor> lastTStatistic_;
    // The statistics' lists follow the grid's rows one for one (every filled
    // row holds a number), so that one cell typed changes one entry.
    bool statisticsFollowRows_ = false;
    // The boxes' numbers a typed cell reads again, read once per text.
    ReadText nominalText_, correctionText_, meanText_;
    // The results as formatted last.
    struct {
        FormattedValue mean, meanReference, meanOffset, stdDeviation, meanSigma, expanded;
    } shown_;
    // For ComputeSampleStatistics, after it read the nominal value's text.
    const SampleStatistics& gridStatistics();
    void recomputeGridStatistics(const StatisticsInputs& in);
    bool updateGridStatistics(const StatisticsInputs& in,
                              std::span<const SampleColumn::Change> changes);

    void showSampleResultsFromStore();
    void showExpandedUncertainty(const QString& text);
    // The sample-mean reference: the mean plus the correction.
    void showSampleMeanReference(double value, const QString& format);
    void showSampleMeanReference(double value, const QString& format, const QString& nominalUnits);
    void recomputeSampleResults();
    bool keyDown(QObject* box, int key);
    // Enter leaves the box (false); with a sample in the grid, a refused
    // override ends the key (whether it edits); nothing when the key goes on.
    std::optional<bool> enterOrRefusedOverride(QObject* box, int key);
    bool refusedOverride(int key);
    void confidenceFromTStatistic();
    void correctionToUnits();
    void ConvertSampleToDeviations();
    void ConvertSampleToMeasurements();
    // Every filled cell of the grid rewritten by convert.
    using CellConversion = QString (*)(const QString&, double, double, int);
    void convertSample(CellConversion convert);
    void tStatisticBox_Change();
    void SampleSizeBox_LostFocus();
    void SampleConfidenceBox_Change();
    // The confidence or the t statistic was left: the results again if it was edited.
    void confidenceOrTStatisticLeft();
    void StdDeviationBox_LostFocus();
    void ExpandedUncertaintyBox_LostFocus();
    void CorrectionFactorBox_LostFocus();
    void MeasOption_Click(int i);
    void chk_UseMeanValue_Click();
    void ss_CellEdited(int row, int column);
};
