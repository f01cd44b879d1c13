#pragma once
// The error-source worksheet: estimates one error source, a root variable of
// the user-defined worksheet or a parameter row of a system module, from a
// sample (Type A) and containment limits (Type B). Always modal. It edits its
// own copy of the source; the tables are written on OK only.
#include <QColor>
#include <QDialog>
#include <QPointer>
#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "core/ErrorSourceComputation.h"
#include "worksheets/errorsource/ErrorSourceCommit.h"
#include "worksheets/errorsource/ErrorSourceData.h"
#include "worksheets/errorsource/ErrorSourceOpening.h"
#include "worksheets/errorsource/SampleColumn.h"
#include "worksheets/errorsource/WorksheetChanges.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolBar;
class QToolButton;
class SpreadGrid;
struct PickedParameter;

class UserSpreadSheet : public QDialog {
    Q_OBJECT
public:
    // Loads the source of the context that CurrentScreen names and fills the
    // window (the window's load).
    explicit UserSpreadSheet(const StateGroups& groups, QWidget* opener = nullptr,
                             QWidget* parent = nullptr);
    ~UserSpreadSheet() override;
    // Who takes the row on OK, and who is told of a Cancel in the module
    // context.
    void setReceivers(ResultReceiver<ErrorSourceRowResult> result, CancelReceiver cancelled = {}) {
        receiver_ = std::move(result);
        cancelled_ = std::move(cancelled);
    }
    // What the opener's grid shows of the row; without it an opener's row
    // is taken as gone and OK stores nothing. The list of the other error
    // sources follows the grid's rows.
    void setOpenerGrid(const ErrorSourceGridRow& grid);

    // The working copy and the results, as the window shows them.
    const ErrorSourceData& source() const { return d; }
    bool moduleContext() const { return moduleContext_; }
    // The opener's row the worksheet stands for.
    int sourceRow() const { return SourceRow; }
    bool loaded() const { return loaded_; }
    double errorLimit() const { return ErrorLimit; }
    double standardUncertainty() const { return StandardUncertainty; }
    double degreesOfFreedom() const { return DegreesOfFreedom; }
    double typeBStdUncertainty() const { return uB_; }

    // The computations, in the order the fields start them.
    void ComputeUnitsDecimalShift();
    void ComputeErrorLimit();
    void ComputeStandardUncertainty();
    void ComputeSampleStatistics();
    void ComputeTStatistic();
    // The expanded uncertainty box: empty while there is no confidence level.
    void showExpandedUncertainty(const QString& text);
    void ComputeSampleExpandedUncertainty();
    void ComputeSampleStdDeviation();
    double ComputeCoverageFactor();
    void ComputeConfidenceLevel();

    // The exit routine: index 0 OK, 1 Cancel.
    void mnu_Exit_Click(int index);
    // Sets WorksheetChanged from the values at load.
    void DetectWorksheetChanges();
    bool worksheetChanged() const { return WorksheetChanged; }
    int firstChangedRow() const;
    bool closeCancelled() const { return CloseCancelled; }

    // The commands of the menus and the import tab.
    void mnu_File_Action_Click(int index);
    void mnu_Click();  // the Edit menu opens
    void mnu_Edit_Click(int index);
    void mnu_Edit_Undo_Click();
    void mnu_View_Scratchpad_Click();
    void mnu_CFacCalculator_Click();
    void mnu_Run_Action_Click(int index);
    void mnu_Notes_Click();
    void mnu_Help_Click();
    void mnu_Database_Click();
    void mnu_Equipment_Click();
    void mnu_Stats_NormTest_Click();
    void mnu_Stats_SampleSize_Click();
    void btnInfo_Click(int index);
    void cmd_Browse_Click();
    void chk_UseImported_Click(bool checked);
    void chk_ClearImported_Click();
    void cmd_DegFreedom_Click();
    void cmd_Form_Click();
    // The other error sources of the context in ss_ErrorSources, and the
    // copy of the one in its active row.
    void FillErrorSourceList();
    void cmd_ImportError_Click();
    // Reads the summary of the analysis named in txt_AnalysisFile; false,
    // with the previous name back, when the file is refused.
    bool ImportAnalysisResults();
    void ApplyImportedResults();

    // The error source file: New, Open, Save As and the writer and reader
    // over the working copy. The path changes only by New, a successful
    // read and Save As; false (ErrorFlag set) when a command did not finish.
    void NewErrorSource();
    bool OpenErrorSourceFile();
    bool SaveErrorSourceAs();
    bool WriteErrorSourceFile();
    bool GetErrorSource(const QString& path);
    const QString& errorSourcePath() const { return ErrorSourcePath; }
    // The notes of the source as the worksheet holds them: the ones read
    // from a file until OK, else those of the context's notes store.
    QString sourceNotes() const;

    // The toolbar of the worksheet, rebuilt when the sample grid gets or
    // loses the focus; a click runs the command of its key.
    void BuildToolbar();
    void tb_ButtonClick(const QString& key);
    // The vertical stacking under the toolbar (every activation) and the
    // scaling on large-font displays (at load).
    void StackPanels();
    void ArrangeControls();
    // The tab groups of tab_Controls: only the selected tab's shows.
    void tab_Controls_Change();

    QTabWidget* tab_Controls = nullptr;
    QLineEdit *ParameterNameBox = nullptr, *FixedBox = nullptr, *PctNominalBox = nullptr,
              *PctRef1Box = nullptr, *PctRef2Box = nullptr, *txt_PctSampleMean = nullptr,
              *ConfidenceLevelBox = nullptr, *txt_CoverageFactor = nullptr,
              *BiasUncertaintyBox = nullptr, *txt_DegFreedom = nullptr, *MeanValueBox = nullptr,
              *MeanOffsetBox = nullptr, *SampleSizeBox = nullptr, *SampleConfidenceBox = nullptr,
              *StdDeviationBox = nullptr, *tStatisticBox = nullptr,
              *ExpandedUncertaintyBox = nullptr, *CorrectionFactorBox = nullptr,
              *txt_SampledMeanSigma = nullptr, *txt_AnalysisFile = nullptr;
    std::array<QLineEdit*, 4> ReferenceNameBox{}, ReferenceValueBox{};
    std::array<QLabel*, 4> pnl_ReferenceName{};
    QComboBox *MeasAreaBox = nullptr, *NominalUnitsBox = nullptr, *OffsetUnitsBox = nullptr,
              *cbo_Distribution = nullptr, *cbo_SysModule = nullptr;
    std::array<std::array<QRadioButton*, 2>, 4>
        percentOptions{};  // Nominal, Ref1, Ref2, SampleMean
    std::array<QRadioButton*, 2> opt_SpecCombo{}, MeasOption{};
    QCheckBox *chk_UseMeanValue = nullptr, *chk_UseImported = nullptr, *chk_ClearImported = nullptr;
    QLabel *ErrorLimitBox = nullptr, *UncertaintyBox = nullptr, *DegreesFreedomBox = nullptr,
           *pnl_Type = nullptr, *lbl_LimitUnits = nullptr, *Lbl_SysModule = nullptr;
    std::array<QLabel*, 19> pnl_Import{};
    QFrame* pnl_SysModule = nullptr;
    SpreadGrid *ss = nullptr, *ss_ErrorSources = nullptr;
    QPushButton *cmd_DegFreedom = nullptr, *cmd_ImportError = nullptr, *cmd_Browse = nullptr;
    // The precision buttons of the standard uncertainty shown in the header.
    QToolButton *spn_ResolutionUp = nullptr, *spn_ResolutionDown = nullptr;
    QMenuBar* menuBar = nullptr;
    QLineEdit* txt_Focus = nullptr;  // hidden focus sink of the exit
    std::array<QAction*, 12> mnu_File_Action{};
    std::array<QAction*, 10> mnu_Edit{};
    QAction *mnu_Edit_Undo = nullptr, *mnu_Notes = nullptr, *mnu_Help = nullptr;
    QMenu* mnu_EditMenu = nullptr;
    QToolBar* tb = nullptr;
    QWidget *pnlHeader = nullptr, *Frame3D2 = nullptr, *Panel3D2 = nullptr;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    bool takeUserEdit();
    Analysis& analysis_;
    Session& session_;
    Settings& settings_;

    void buildLayout();
    void buildMenus();
    QToolButton* infoButton(QWidget* parent, int index);
    WorksheetValues currentValues() const;
    struct CommitSample {
        bool gridData = false;
        double sampleSize = 0.0;
        RowSamples samples;
        double typedExpanded = 0.0, typedT = 0.0;
        QString typedSdFormat, typedTFormat;
    };
    CommitSample commitSample();
    bool StoreUserErrorSource();
    bool StoreModuleErrorSource();
    void printReport(bool preview);
    void showNotesCaption();
    void showCaption();
    void commitPendingEntry();
    ErrorSourceData shownSource();
    void ss_FocusChanged(bool in);
    void restoreOwnUnits();
    // The unit boxes disabled and references 1 and 2 hidden while the import is used.
    void showImportControls(bool imported);
    void showImportedResult();
    void computeOwnStandardUncertainty();
    void ss_ErrorSources_Click(int row);
    void takeParameter(const PickedParameter& p);
    void connectHandlers();
    QWidget* buildTypeATab();
    QWidget* buildTypeBTab();
    QWidget* buildCopyTab();
    QWidget* buildImportTab();
    void Form_Load();
    void Form_Activate();
    void ShowErrorSource();
    void showImportedSummary();
    void setBox(QLineEdit* box, const QString& text);
    bool gridHasValues() const;
    // The statistics of the grid's sample, computed again only when a cell or
    // an input of them changed.
    const SampleStatistics& gridStatistics();
    void recomputeSampleResults();
    QStringList sampleCells() const;
    std::array<LimitTerm, 4> limitTerms() const;
    int typeBSelectedOption(int k) const;
    void fillDistributionList();
    QString bestDistribution();
    bool selectDistribution(const QString& name);
    double typeBDegreesOfFreedom() const;
    void showSampleResultsFromStore();
    bool ConfirmSampleDataOverride();

    // The handlers of the boxes.
    bool keyDown(QObject* box, int key);
    void gotFocus(QObject* box);
    void lostFocus(QObject* box);
    void FixedBox_Change();
    void PctBox_Change(int k);
    void ConfidenceLevelBox_Change();
    void txt_CoverageFactor_Change();
    void txt_DegFreedom_Change();
    void txt_DegFreedom_LostFocus();
    void tStatisticBox_Change();
    void spn_Resolution_Click(bool up);
    void ReferenceValueBox_Change(int k);
    void ReferenceValueBox_LostFocus(int k);
    void MeanValueBox_LostFocus();
    void SampleSizeBox_LostFocus();
    void SampleConfidenceBox_Change();
    void sampleResultBox_LostFocus();
    void StdDeviationBox_LostFocus();
    void ExpandedUncertaintyBox_LostFocus();
    void CorrectionFactorBox_LostFocus();
    void MeasAreaBox_LostFocus();
    void NominalUnitsBox_LostFocus();
    void OffsetUnitsBox_LostFocus();
    void PercentOption_Click(int k, int i);
    void opt_SpecCombo_Click(int i);
    void MeasOption_Click(int i);
    void chk_UseMeanValue_Click();
    void cbo_Distribution_Click();
    void ss_CellEdited(int row, int column);
    void showNominalValuesInUnits();
    void ConvertSampleToDeviations();
    void ConvertSampleToMeasurements();
    void correctionToUnits();
    void confidenceFromTStatistic();
    bool refusedOverride(int key);

    ErrorSourceData d;
    SampleColumn* sample_ = nullptr;
    // The signs between the terms of the limit, Lbl_SpecComboSymbol(1) to (4).
    std::array<QLabel*, 4> specComboSymbols_{};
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
    // The statistics' lists follow the grid's rows one for one (every filled
    // row holds a number), so that one cell typed changes one entry.
    bool statisticsFollowRows_ = false;
    void recomputeGridStatistics(const StatisticsInputs& in);
    bool updateGridStatistics(const StatisticsInputs& in,
                              const std::vector<SampleColumn::Change>& changes);
    QPointer<QWidget> opener_;
    ErrorSourceGridRow openerGrid_;
    ResultReceiver<ErrorSourceRowResult> receiver_;
    CancelReceiver cancelled_;
    // What the commit computed for the opener's row, handed over once.
    std::optional<ErrorSourceRowResult> committedRow_;
    QString ErrorSourcePath;
    // Notes read from a file (or emptied by New), kept until OK.
    std::optional<QString> pendingNotes_;
    // The store's notes before pending ones were handed to the notes
    // editor; put back on Cancel.
    std::optional<QString> notesBeforeEditor_;
    bool gridHasFocus_ = false;
    // The own area and units while imported results are shown.
    struct OwnUnits {
        QString area, nominalUnits, offsetUnits;
        double unitFactor = 1.0;
        qint16 decimalShift = 0;
    };
    std::optional<OwnUnits> ownUnits_;
    int SelectedListRow = 0;
    QColor SelectedListRowColour;
    bool moduleContext_ = false;
    bool loaded_ = false;
    int SourceModule = 0;
    int SourceRow = 0;
    bool Loading = false;
    bool SuppressEvents = false;
    bool CoverageFactorTyped = false;
    bool ExpandedUncertaintyEntered = false;
    bool TStatisticEntered = false;
    bool closing_ = false;
    bool WorksheetChanged = false;
    bool CloseCancelled = false;
    WorksheetValues LoadSnapshot;
    QString PreviousAnalysisFile;
    QString FocusText;
    int AreaListPosition = -1;
    int NominalUnitsListPosition = -1;
    int OffsetUnitsListPosition = -1;
    QString SampleUnitsLabel;
    double NominalValue = 0.0;
    double ErrorLimitNominal = 0.0;
    double ErrorLimit = 0.0;
    QString ErrorLimitFormat;
    double StandardUncertainty = 0.0;
    QString StandardUncertaintyFormat;
    double DegreesOfFreedom = 0.0;
    double uB_ = 0.0;
    double StdDeviationOfMean = 0.0;
};
