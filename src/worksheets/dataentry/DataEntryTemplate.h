#pragma once
// The measurement data entry worksheet: the random error of the subject
// parameter (main row 3) or of the measuring parameter (row 4) from a
// measured sample. It stands in front of the main window without blocking
// it, reads the random-sample record of DataEntryParameter when it opens and
// recomputes its counterparts and statistics on every change of the grid.
#include <QColor>
#include <QMainWindow>
#include <array>
#include <optional>
#include <vector>

#include "model/WorksheetResults.h"
#include "model/analysis/StateGroups.h"
#include "worksheets/dataentry/ConfidenceCoupling.h"
#include "worksheets/dataentry/Counterparts.h"
#include "worksheets/dataentry/GridStatistics.h"
#include "worksheets/dataentry/SampleCommit.h"
#include "worksheets/dataentry/SampleOutliers.h"
#include "worksheets/dataentry/SampleUnits.h"

class Chart;
class QAction;
class QMenu;
class QMenuBar;
class ReportDocument;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class SpreadGrid;
struct GridPasteBlock;

class DataEntryTemplate final : public QMainWindow {
    Q_OBJECT
public:
    explicit DataEntryTemplate(const StateGroups& groups, QWidget* parent = nullptr);
    ~DataEntryTemplate() override;

    // Sets up the worksheet from the record (the load).
    void Form_Load();
    // Who takes the sample's row on OK.
    void setResultReceiver(ResultReceiver<RandomSourceResult> receiver) {
        receiver_ = std::move(receiver);
    }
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
    // The Exit menu: 0 OK stores the sample and reports it to the main
    // screen; 1 Cancel asks about changes, puts the record back and reports.
    void mnu_Exit_Click(int index);
    void CancelAndClose() { mnu_Exit_Click(1); }
    // p or t drive the limits; typed limits drive the spread.
    void UpdateConfidenceLimits();
    void UpdateFromConfidenceEntry();
    // Writes the statistics panel and the corrections from the form.
    void ShowConfidenceLimits();
    // Asks before a typed entry gives up the grid's sample; ErrorFlag set
    // when the entry is refused.
    void ConfirmSampleOverride();
    void ConfirmMeanOverride();
    void ClearSampleStatistics();
    // The Tools menu's degrees-of-freedom estimator.
    void mnu_SampleSize_Click();

    // The Edit menu: the enabled states for the focused control (set when
    // the menu opens and when the focus moves), one-level undo, and the
    // commands by index (1 Cut to 13 Update Units).
    void mnu_Edit_Click();
    void mnu_Edit_Undo_Click();
    void mnu_Edit_Action_Click(int index);
    // A cell edit the user ended: remembered for Undo, then the change chain.
    void gridCellEdited(int row, int column);
    void SS_GotFocus();
    void SS_LostFocus();
    // Pressed by the data import after it filled the grid.
    void cmd_ssChange_Click();

    // The histogram: drawn from the grid's counted values, the automatic
    // column count, a typed count, the option of values or deviations.
    void DrawHistogram();
    void SetHistogramAxisLabels();
    void cmd_AutoColumn_Click();
    void NumberOfColumnsBox_LostFocus();
    void opt_HistogramValues_Click(int index);

    // The Outliers commands 0 Remove to 5 Include, and their enabled states.
    void mnu_Outliers_Click(int index);
    void UpdateOutlierCommands();

    // The Statistics menu: 0 the sample statistics window, 1 the sample
    // size evaluator; both write StatsView first.
    void mnu_Statistics_Click(int index);
    void EnableStatisticsMenu(bool enabled);

    // The Print menu (0 Print, 1 Preview, 2 Include Notes, 4 Report Fonts,
    // 5 Report Nomenclature), Notes, Import Data, the Run and View menus,
    // Help and the information buttons of the panels.
    void mnu_Print_Click(int index);
    void mnu_Notes_Click();
    void mnu_Import_Click();
    void mnu_Run_Action_Click(int index);
    void mnu_View_Action_Click(int index);
    void mnu_Help_Click();
    void btn_Info_Click(int index);

    // How often the statistics were computed and the histogram drawn.
    int statisticsRuns() const { return statisticsRuns_; }
    int histogramDrawings() const { return histogramDrawings_; }

    const GridStatistics& statistics() const { return form_.stats; }
    const SampleForm& form() const { return form_; }
    double correctionFactor() const { return correctionFactor_; }
    double envCorrection() const { return envCorrection_; }
    QString envCorrectionFormat() const { return envCorrectionFormat_; }
    QString correctionFactorFormat() const { return correctionFactorFormat_; }
    SampleType sampleType() const { return form_.type; }
    int formFontSize() const { return fontSize_; }
    double measurementUnitsRatio() const { return measurementRatio_; }
    double deviationUnitsRatio() const { return deviationRatio_; }
    int measurementDecimalShift() const { return measurementShift_; }
    int displayDecimals() const { return displayDecimals_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    QWidget* buildParameterStrip();
    QWidget* buildSamplingOptions();
    QWidget* buildMeasurementData();
    QWidget* buildCorrections();
    QWidget* buildHistogram();
    QWidget* buildComputedStats();
    void buildMenus();
    void buildEditMenu();
    void buildOutputMenus(QMenuBar* bar, QMenu* tools);
    void buildInfoButtons();
    void showNotesState();
    bool buildSampleReport(ReportDocument& doc);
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
    // The row's texts of columns 1 and 2 as they then stand.
    RowPair updateRow(int row, int column, const CounterpartUnits& units);
    void writeCounterparts(int row, int column, const RowPair& typed, const RowCounterpart& r);
    void refreshRows(int keptColumn);
    // The rows of the grid as a paste wrote them, for the statistics and the
    // outlier commands, so that neither reads the grid again.
    struct KnownRows {
        QList<SampleRowText> rows;
        QList<OutlierRowState> outliers;
    };
    // The pasted block written with the counterparts of its rows, each cell
    // once, and the other rows refreshed as after any paste.
    // Gives the grid's rows as written, where no blank row is to be removed
    // from among them.
    std::optional<KnownRows> pasteRows(const GridPasteBlock& block, int keptColumn);
    void showRowValidity(int row, bool notANumber);
    QList<SampleRowText> gridRows(int last) const;
    // fore: the text colour of the row's column 1.
    SampleRowText sampleRow(int row, const QString& measured, const QString& deviation,
                            const QString& stdDeviation, const QString& count,
                            const QColor& fore) const;
    void computeGridStatistics(std::optional<QList<SampleRowText>> known);
    void refreshSelectedRows();
    void recomputeAfterEdit(std::optional<KnownRows> known = std::nullopt);
    // Whether a checked command ran again.
    bool reapplyOutlierCommand();
    void runOutlierCommand(int index, bool reapplying);
    bool gridHasFocus() const;
    void updateEditMenu(QWidget* focused);
    void setColumnCount(int count);
    double measuredOf(double nominalUnitsValue) const;
    double measuredSpread(double nominalUnitsSpread) const;
    QList<OutlierRowState> outlierRows(int last) const;
    OutlierRowState outlierState(int row, const QString& measured, const QColor& fore) const;
    void showOutlierCommands(const QList<OutlierRowState>& rows);
    void finishCancel();
    void takeSnapshot();
    void restoreSnapshot();
    // Entry boxes: focus, keys, edits and leaving.
    void watchEntry(QLineEdit* box);
    void entryGotFocus(QLineEdit* box);
    bool entryKey(QLineEdit* box, QKeyEvent* key);
    void entryEdited(QLineEdit* box);
    void entryLeft(QLineEdit* box);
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
    void CorrectionFactorOpt_Click();
    void chk_ComputedValue_Click();
    void chk_IncludeOffset_Click();
    void refuseEntry(QLineEdit* box, const QString& text, const QString& title);
    bool gridHoldsSample();
    void afterCoupling(bool computed);
    void syncForm();
    double correctionRatio() const;
    int correctionShift() const;
    SampleCommitInputs commitInputs() const;
    SampleWindowState windowState() const;
    QList<SampleRowText> committedRows();
    void commitPendingEntry();
    void reportBack(bool accepted);
    RandomSourceResult result() const;
    Analysis& analysis_;
    Session& session_;
    Settings& settings_;
    ResultReceiver<RandomSourceResult> receiver_;
    // The main window's caption, which the worksheet borrows while it is open.
    std::optional<QString> ownerCaption_;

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
    SampleForm form_;
    bool kurtosisWarned_ = false;
    // The caption of a statistic of the sample that is not finite; empty when none is.
    QString nonFiniteStatistic_;
    int nonFiniteTold_ = 0;
    void tellNonFiniteStatistic();
    bool gridChanged_ = false;
    // A change since the grid took the focus: leaving it drops typed limits.
    bool gridChangedSinceFocus_ = false;
    bool closeRefused_ = false;
    bool precisionKeyed_ = false;
    qint16 lastOutlierAction_ = 0;
    bool gridEditInProgress_ = false;
    QMetaObject::Connection focusWatch_;
    int statisticsRuns_ = 0;
    int histogramDrawings_ = 0;
    // The last cell edit, for one level of Undo, and the cell's text before it.
    struct CellText {
        int row = 0, column = 0;
        QString text;
        bool valid = false;
    };
    CellText beforeEdit_;
    CellText lastEdit_;
    // The grid before the last Remove (texts and text colours of columns 1
    // to 4), and the row count it was last sized to by the change chain.
    struct MarkedCell {
        QString text;
        QColor color;
    };
    QList<std::array<MarkedCell, 4>> outlierMarks_;
    int outlierMarkRows_ = 0;
    // The histogram as last built: ends in nominal and deviation units.
    QList<double> histogramHeights_;
    double histogramLowValue_ = 0.0, histogramHighValue_ = 0.0;
    double histogramLowDeviation_ = 0.0, histogramHighDeviation_ = 0.0;
    std::array<QString, 3> histogramEndLabels_;
    QString focusText_;
    double correctionFactor_ = 0.0;
    QString correctionFactorFormat_;
    double envCorrection_ = 0.0;
    QString envCorrectionFormat_;
    double worksheetEnvCorrection_ = 0.0;

    // The record as it was at opening (Cancel puts it back) and after the
    // load's own defaults (what the change tests compare with).
    // The numbers of the texts the worksheet last wrote into each row (entry
    // 0 unused); a cell whose text has changed since is read again.
    struct WrittenRow {
        QString measured, deviation;
        std::optional<double> measuredValue, deviationValue;
    };
    std::vector<WrittenRow> written_;
    std::optional<double> writtenMeasured(int row, const QString& text) const;
    SampleRecordSnapshot atOpening_;
    SampleRecordSnapshot afterLoad_;
    struct SubjectNominal {
        double nominal = 0.0, factor = 0.0;
        QString units, format;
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
    Chart* Graph1 = nullptr;
    QMenu* mnu_Edit = nullptr;
    QAction* mnu_Edit_Undo = nullptr;
    std::array<QAction*, 14> mnu_Edit_Action{};
    std::array<QAction*, 6> mnu_Outliers{};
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
    std::array<QToolButton*, 2> Spin1{};
    QFrame* pnl_SamplingOptions = nullptr;
    QPushButton* cmd_Form = nullptr;
    QPushButton* cmd_ssChange = nullptr;
    QLineEdit* txt_LoseFocus = nullptr;
    std::array<QAction*, 2> mnu_Statistics{};
    QAction* mnu_Notes = nullptr;
    QAction* mnu_IncludeNotes = nullptr;
    QAction* mnu_SampleSize = nullptr;
    std::array<QAction*, 6> mnu_Print{};
    QAction* mnu_Import = nullptr;
    std::array<QAction*, 7> mnu_Run_Action{};
    std::array<QAction*, 2> mnu_View_Action{};
    QAction* mnu_Help = nullptr;
    std::array<QToolButton*, 5> btn_Info{};
};

// Opens the worksheet for DataEntryParameter in front of the main window, or
// brings the open one forward.
void showDataEntryTemplate(const StateGroups& groups, ResultReceiver<RandomSourceResult> receiver);
