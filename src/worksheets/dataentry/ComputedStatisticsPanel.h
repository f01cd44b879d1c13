#pragma once
// The worksheet's "Computed Statistics" group: the sample size, mean, spread,
// confidence level, coverage factor and limits, each shown from the sample
// and open to a typed summary, the display precision, the use of the
// uncertainty in the mean and the override of the grid's sample. It edits
// the worksheet's form; the worksheet shows the form again on valuesChanged.
#include <QFrame>
#include <array>
#include <functional>

#include "platform/ui/WidgetDeclarations.h"
#include "worksheets/dataentry/ConfidenceCoupling.h"
#include "worksheets/dataentry/SampleGridLayout.h"
#include "worksheets/dataentry/StatisticsPanel.h"

class EntryWatch;
class QKeyEvent;
struct DofCalcExchange;
struct MainTable;
struct RandomSamples;

// What the group reads and edits: the samples' units, mean-uncertainty
// choices and calculator settings, the main table (whose random rows it marks
// as Type B when the calculator sets their degrees of freedom), the working
// parameter's nominal value, and the flags it shares with the worksheet.
struct ComputedStatisticsParts {
    RandomSamples& samples;
    MainTable& mainTable;
    const double& nominal;
    bool& userEdited;
    bool& errorFlag;
};

class ComputedStatisticsPanel final : public QFrame {
    Q_OBJECT
public:
    struct Hooks {
        std::function<bool()> loading;
        std::function<bool()> suppressed;
        std::function<bool()> closing;
        std::function<bool()> gridHoldsSample;
        // The questions before a typed entry gives up the grid's sample; they
        // set ErrorFlag when the entry is refused.
        std::function<void()> confirmSampleOverride;
        std::function<void()> confirmMeanOverride;
        std::function<double()> measurementRatio;
        std::function<double()> deviationRatio;
        // More decimals put the grid's cursor on its first cell.
        std::function<void()> toFirstCell;
        // The Type B degrees-of-freedom calculator opened with what exchange
        // holds and the confidence level's format; false when it was
        // cancelled, else both hold what it returned.
        std::function<bool(DofCalcExchange& exchange, QString& confidenceFormat)> dofCalculator;
    };
    ComputedStatisticsPanel(const ComputedStatisticsParts& parts, SampleForm& form, Hooks hooks,
                            QWidget* parent);

    void setParameter(int p) { p_ = p; }
    // The form takes the nominal value and the "Use Uncertainty in the Mean" box.
    void syncForm();
    // p or t drive the limits; typed limits drive the spread.
    void UpdateConfidenceLimits();
    void UpdateFromConfidenceEntry();
    void showTexts(const StatisticsPanelTexts& t, bool mixed);
    void layOut(const SampleGridLayout& layout, bool overrideSample);
    void showSampleSize(qint64 n);
    void showOverride();
    // The override checked as by the user.
    void checkOverride();

    // The display precision: the decimals shown and the statistics' format.
    int displayDecimals() const { return displayDecimals_; }
    QString statisticsFormat() const { return statisticsFormat_; }
    void setStatisticsFormat(const QString& format);
    // The decimals written into the precision box in the given format.
    void showDisplayDecimals(const QString& format);
    // The measured values' units moved by some decimals: the precision follows.
    void followDecimalShift(int previousShift, int shift);
    // The number the precision box holds.
    int typedDisplayPrecision() const;

    bool useMeanUncertainty() const;
    void setUseMeanUncertainty(bool use);
    QString meanText() const;
    QString meanDeviationText() const;
    QString sampleSizeText() const;

    // The degrees-of-freedom estimator, after any question about the grid's
    // sample; the sample's mean and the statistics' format before it stay.
    struct KeptSummary {
        double mean = 0.0, meanDeviation = 0.0;
        bool hasMean = false;
        QString format;
    };
    KeptSummary keptSummary() const;
    void estimateDegreesOfFreedom(const KeptSummary& kept);

    // The box left as the focus would, when it is one of the panel's.
    void commitEntry(QLineEdit* focused);

    void SampleSizeBox_LostFocus();
    void MeanBox_LostFocus();
    void StandardDeviationBox_LostFocus();
    void txt_PopulationSigma_LostFocus();
    void txt_PopulationSize_LostFocus();
    void ConfidenceLevelBox_LostFocus();
    void StudentsTBox_LostFocus();
    void ConfidenceLimitsBox_LostFocus();
    void txt_DispPrecision_Change();
    void Spin1_Click(bool up);
    void SamplingDistrChkBox_Click();
    void chk_Override_Click();

signals:
    // The form changed: the statistics and corrections are to be shown again.
    void valuesChanged();
    // The override was unchecked: the grid's sample stands again.
    void overrideReleased();
    // The override was checked again.
    void overrideSet();

private:
    bool entryKey(QLineEdit* box, QKeyEvent* key);
    void entryEdited(QLineEdit* box);
    void entryLeft(QLineEdit* box);
    void refuseEntry(QLineEdit* box, const QString& text, const QString& title);
    PanelUnits panelUnits() const;

    ComputedStatisticsParts parts_;
    SampleForm& form_;
    Hooks hooks_;
    int p_ = 2;
    QString statisticsFormat_;
    int displayDecimals_ = 0;
    bool precisionKeyed_ = false;
    // Whether t was the entered statistic when the focused box took the focus.
    bool tStatisticEnteredAtFocus_ = false;

    EntryWatch* watch_ = nullptr;
    std::array<QLabel*, 10> pnl_StatsLabel{};
    QLineEdit* SampleSizeBox = nullptr;
    QLineEdit* MeanBox = nullptr;
    QLineEdit* MeanDeviationBox = nullptr;
    QLineEdit* StandardDeviationBox = nullptr;
    QLineEdit* txt_WithinSample = nullptr;
    QLineEdit* txt_PopulationSigma = nullptr;
    QLineEdit* txt_BetweenSample = nullptr;
    QLineEdit* txt_PopulationSize = nullptr;
    QLineEdit* ConfidenceLevelBox = nullptr;
    QLineEdit* StudentsTBox = nullptr;
    QLineEdit* ConfidenceLimitsBox = nullptr;
    QLineEdit* txt_MeanSigma = nullptr;
    QLineEdit* txt_DispPrecision = nullptr;
    QCheckBox* SamplingDistrChkBox = nullptr;
    QCheckBox* chk_Override = nullptr;
    std::array<QToolButton*, 2> Spin1{};
};
