#pragma once
// The measurement data entry worksheet: the random error of the subject
// parameter (main row 3) or of the measuring parameter (row 4) from a
// measured sample. It stands in front of the main window without blocking
// it, reads the random-sample record of DataEntryParameter when it opens and
// recomputes its counterparts and statistics on every change of the grid.
#include <QMainWindow>
#include <array>

#include "worksheets/dataentry/Counterparts.h"
#include "worksheets/dataentry/GridStatistics.h"
#include "worksheets/dataentry/SampleUnits.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class SpreadGrid;

class DataEntryTemplate final : public QMainWindow {
    Q_OBJECT
public:
    explicit DataEntryTemplate(QWidget* parent = nullptr);

    // Sets up the worksheet from the record (the load).
    void Form_Load();
    // The sample type options.
    void opt_SampleType_Click(int index);
    // Lays the grid out for the sample type.
    void SetUpGridColumns();
    // The grid's change handling of one cell.
    void SS_CellChanged(int row, int column);
    // Counterparts of every filled row.
    void RefreshAllRows();
    // Statistics from the grid, then shown.
    void ComputeGridStatistics();
    // The units lists' selection events.
    void MeasUnitsBox_Change();
    void DevUnitsBox_Change();
    // The Cancel command: puts the record back as it was at opening and closes.
    void CancelAndClose();

    const GridStatistics& statistics() const { return stats_; }
    SampleType sampleType() const { return type_; }
    int formFontSize() const { return fontSize_; }
    double measurementUnitsRatio() const { return measurementRatio_; }
    double deviationUnitsRatio() const { return deviationRatio_; }
    int measurementDecimalShift() const { return measurementShift_; }
    int displayDecimals() const { return displayDecimals_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    QWidget* buildParameterStrip();
    QWidget* buildSamplingOptions();
    QWidget* buildMeasurementData();
    QWidget* buildCorrections();
    QWidget* buildHistogram();
    QWidget* buildComputedStats();
    void buildMenus();
    void ShadeGridColumns();
    void loadParameterInformation();
    void loadUnits();
    void loadStoredSample();
    void ComputeUnitRatios();
    void ComputeAllUnitsDecimalShifts();
    bool measurementRatioFromList(bool tell);
    bool deviationRatioFromList(bool tell);
    UnitsChoice choiceOf(const QComboBox* list) const;
    CounterpartUnits counterpartUnits() const;
    void updateRow(int row, int column);
    void refreshRows(int keptColumn);
    void showRowValidity(int row, bool notANumber);
    QList<SampleRowText> gridRows(int last) const;
    void showStatistics();
    void finishCancel();
    void takeSnapshot();
    void restoreSnapshot();
    void notAvailableYet(const QString& command);

    // Flags of the set-up and of the program's own changes.
    bool loading_ = false;
    bool suppressEvents_ = false;
    bool closing_ = false;
    QString callingScreen_;
    int p_ = 2;
    int fontSize_ = 8;
    SampleType type_ = SampleType::Values;
    QString statisticsFormat_;
    int displayDecimals_ = 0;
    int nominalDecimals_ = 0;
    double measurementRatio_ = 1.0;
    double deviationRatio_ = 1.0;
    int measurementShift_ = 0;
    int deviationShift_ = 0;
    int previousMeasurementShift_ = 0;
    bool overrideSample_ = false;
    bool sampleSizeTyped_ = false;
    bool tStatisticEntered_ = false;
    double confidenceLevel_ = 0.0;
    qint32 populationSize_ = 0;
    double distributionUncertainty_ = 0.0;
    GridStatistics stats_;
    bool kurtosisWarned_ = false;

    // The record as it was at opening, for Cancel.
    struct Snapshot {
        QString measurementUnits, deviationUnits;
        qint32 filledRows = 0;
        double suNominal = 0.0, suFactor = 0.0;
        QString suUnits, suFormat;
    } snapshot_;

    // Controls, named as the user and the tests know them.
    std::array<QLabel*, 6> pnlHeader{};
    std::array<QLabel*, 4> pnl_ParameterLabel{};
    QLabel* pnl_NominalValue = nullptr;
    QLabel* pnl_FullScale = nullptr;
    std::array<QLabel*, 2> pnl_Range{};
    std::array<QRadioButton*, 4> opt_SampleType{};
    QFrame* pnl_MeasurementData = nullptr;
    std::array<QLabel*, 2> pnl_UnitsLabel{};
    QComboBox* MeasUnitsBox = nullptr;
    QComboBox* DevUnitsBox = nullptr;
    QComboBox* NominalUnitsBox = nullptr;
    QComboBox* OffsetUnitsBox = nullptr;
    SpreadGrid* SS = nullptr;
    std::array<QRadioButton*, 2> CorrectionFactorOpt{};
    QLineEdit* CorrectionFactorBox = nullptr;
    QLineEdit* txt_EnvCorrection = nullptr;
    QCheckBox* chk_IncludeOffset = nullptr;
    QCheckBox* chk_ComputedValue = nullptr;
    QLineEdit* NumberOfColumnsBox = nullptr;
    std::array<QRadioButton*, 2> opt_HistogramValues{};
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
    QPushButton* cmd_Form = nullptr;
    QPushButton* cmd_ssChange = nullptr;
    QLineEdit* txt_LoseFocus = nullptr;
    std::array<QAction*, 2> mnu_Statistics{};
    QAction* mnu_Notes = nullptr;
    QAction* mnu_IncludeNotes = nullptr;
};

// Opens the worksheet for DataEntryParameter in front of the main window, or
// brings the open one forward.
void showDataEntryTemplate();
