#pragma once
// The measurement data entry worksheet: the random error of the subject
// parameter (main row 3) or of the measuring parameter (row 4) from a
// measured sample. It stands in front of the main window without blocking
// it, reads the random-sample record of DataEntryParameter when it opens and
// recomputes its counterparts and statistics on every change of the grid.
#include <QColor>
#include <QMainWindow>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "data/ui/DataImport.h"
#include "model/WorksheetResults.h"
#include "model/analysis/ParameterRecords.h"
#include "platform/ui/WidgetDeclarations.h"
#include "ui/WorksheetServices.h"
#include "worksheets/dataentry/ConfidenceCoupling.h"
#include "worksheets/dataentry/GridStatistics.h"
#include "worksheets/dataentry/MeasurementDataPanel.h"
#include "worksheets/dataentry/SampleCommit.h"
#include "worksheets/dataentry/SampleOutliers.h"

class ComputedStatisticsPanel;
struct DofCalcExchange;
struct EnvironmentFactors;
struct ItemRecord;
struct ParameterRecords;
class ReportDocument;
class SampleCorrectionsPanel;
class SampleHistogramPanel;
class SpreadGrid;
struct StateGroups;
struct StatsViewInputs;

// What the worksheet reads and edits: the sample's record, the two parameters
// (a subject without nominal value and tolerances borrows the measuring
// parameter's while it is open), the environment corrections, the notes, the
// units database its units lists are read from, and the session values it
// shares with other windows.
struct DataEntryWorksheetParts {
    SampleRecordParts record;
    ParameterRecords& records;
    EnvironmentFactors& environment;
    const TextTriple& notes;
    const QString& unitsDatabasePath;
    // The parameter whose sample it opens on (2 subject, else measuring).
    const qint16& parameter;
    // The instruments of the two parameters, and the one it works on.
    const BySide<ItemRecord>& items;
    ItemRecord& templateItem;
    // The working parameter: its units and nominal value.
    ParameterRecord& templateParameter;
    const double& screenScaleX;
    const double& screenScaleY;
    const QString& analysisFileName;
    QString& currentScreen;
    bool& userEdited;
    bool& analysisChanged;
    // Set as it gives the screen back, so that the main window does not
    // reload on the activation that follows.
    bool& skipNextActivate;
    // What the units database editor opens on.
    // The report the preview window shows.
    QString& reportKind;
};

// A frame of the worksheet's groups: the parameter strip and the sampling
// options of its own, the measurement data with the grid, the corrections,
// the histogram and the computed statistics. It keeps the menus, the change
// chain of the grid and the hand-over of values between the groups.
class DataEntryTemplate final : public QMainWindow, public SampledValuesTarget {
    Q_OBJECT
public:
    // The services it uses.
    struct Services {
        ReportBuilding& reports;
        ReportViewing& viewing;
        DatabaseWindows& databases;
        ToolWindows& tools;
        BiasComputations& bias;
        WorksheetNavigation& navigation;
        Services(const WorksheetServices& all)  // NOLINT: an opener hands all
            : reports(all.reports),
              viewing(all.viewing),
              databases(all.databases),
              tools(all.tools),
              bias(all.bias),
              navigation(all.navigation) {}
    };

    DataEntryTemplate(const DataEntryWorksheetParts& parts, const Services& services,
                      QWidget* parent = nullptr);
    ~DataEntryTemplate() override;
    // The parts of the groups that the worksheet works on.
    static DataEntryWorksheetParts partsOf(const StateGroups& groups);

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
    // Statistics from the grid, then shown.
    void ComputeGridStatistics();
    // The Exit menu: 0 OK stores the sample and reports it to the main
    // screen; 1 Cancel asks about changes, puts the record back and reports.
    void mnu_Exit_Click(int index);
    void CancelAndClose() { mnu_Exit_Click(1); }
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
    // The data import fills the grid, then presses the change button.
    SpreadGrid* sampledValuesGrid() const override { return SS; }
    void sampledValuesChanged() override;

    // The Outliers commands 0 Remove to 5 Include, and their enabled states.
    void mnu_Outliers_Click(int index);
    void UpdateOutlierCommands();

    // The Statistics menu: 0 the sample statistics window, 1 the sample
    // size evaluator, each handed the sample.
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

    // How often the statistics were computed.
    int statisticsRuns() const { return statisticsRuns_; }
    const GridStatistics& statistics() const { return form_.stats; }
    const SampleForm& form() const { return form_; }
    int formFontSize() const { return fontSize_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape that no box or cell took cancels, as Exit > Cancel does.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void connectPanels();
    // Empties rows 1 to last of the grid and the statistics, the edit flag kept.
    void clearSampleRows(int last);
    QWidget* buildParameterStrip();
    QWidget* buildSamplingOptions();
    void buildMenus();
    void buildEditMenu();
    void buildOutputMenus(QMenuBar* bar, QMenu* tools);
    void buildInfoButtons();
    void showNotesState();
    // Writes the sample's report as the worksheet shows it.
    ReportBuilding::ReportWriter sampleReportWriter();
    void loadParameterInformation();
    void computeGridStatistics(std::optional<QList<SampleRowText>> known);
    void recomputeAfterEdit(std::optional<MeasurementDataPanel::KnownRows> known = std::nullopt);
    // Whether a checked command ran again.
    bool reapplyOutlierCommand();
    void runOutlierCommand(int index, bool reapplying);
    void showOutlierCommands(const QList<OutlierRowState>& rows);
    bool gridHasFocus() const;
    void updateEditMenu(QWidget* focused);
    bool gridHoldsSample();
    void takeSnapshot();
    void restoreSnapshot();
    SampleCommitInputs commitInputs() const;
    // Whether the sample, an entry or a choice differs from what the opening
    // showed: OK stores the sample only then.
    bool anythingEntered(const QList<SampleRowText>& rows) const;
    SampleWindowState windowState() const;
    QList<SampleRowText> committedRows();
    void commitPendingEntry();
    void tellNonFiniteStatistic();
    void reportBack(bool accepted);
    RandomSourceResult result() const;
    // The degrees-of-freedom calculator as the computed statistics open it.
    bool runDofCalculator(DofCalcExchange& x, QString& confidenceFormat);

    DataEntryWorksheetParts parts_;
    Services services_;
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
    SampleForm form_;
    // The statistics, the mean-uncertainty choice and whether a typed summary
    // holds a mean, set aside while the sample is of mixed type.
    struct SetAsideSummary {
        GridStatistics stats;
        bool useMeanUncertainty = false;
        bool meanTyped = false;
        bool sampleSizeTyped = false;
    };
    std::optional<SetAsideSummary> setAsideForMixed_;
    // The override's summary while the override is released.
    std::optional<SetAsideSummary> setAsideForOverride_;
    bool kurtosisWarned_ = false;
    // The caption of a statistic of the sample that is not finite; empty when none is.
    QString nonFiniteStatistic_;
    int nonFiniteTold_ = 0;
    bool gridChanged_ = false;
    // A change since the grid took the focus: leaving it drops typed limits.
    bool gridChangedSinceFocus_ = false;
    bool closeRefused_ = false;
    qint16 lastOutlierAction_ = 0;
    bool gridEditInProgress_ = false;
    QMetaObject::Connection focusWatch_;
    int statisticsRuns_ = 0;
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

    // The record as it was at opening (Cancel puts it back) and after the
    // load's own defaults (what the change tests compare with).
    SampleRecordSnapshot atOpening_;
    SampleRecordSnapshot afterLoad_;
    // What the opening showed: the form, the window's choices and the rows.
    SampleForm loadedForm_;
    SampleCommitInputs loadedInputs_;
    SampleWindowState loadedWindow_;
    QList<SampleRowText> loadedRows_;
    struct SubjectNominal {
        double nominal = 0.0, factor = 0.0;
        QString units, format;
    } snapshot_;
    // The parameter records before the opening wrote into them (the borrowed
    // nominal, the units lists' indexes): what Cancel puts back.
    ParameterRecords recordsAtOpening_;

    // The groups, and the controls of the frame's own, named as the user
    // and the tests know them.
    MeasurementDataPanel* data_ = nullptr;
    SampleCorrectionsPanel* corrections_ = nullptr;
    SampleHistogramPanel* histogram_ = nullptr;
    ComputedStatisticsPanel* stats_ = nullptr;
    SpreadGrid* SS = nullptr;
    std::array<QLabel*, 6> pnlHeader{};
    std::array<QLabel*, 4> pnl_ParameterLabel{};
    QLabel* pnl_NominalValue = nullptr;
    QLabel* pnl_FullScale = nullptr;
    std::array<QLabel*, 2> pnl_Range{};
    std::array<QRadioButton*, 4> opt_SampleType{};
    QFrame* pnl_SamplingOptions = nullptr;
    QPushButton* cmd_Form = nullptr;
    QPushButton* cmd_ssChange = nullptr;
    QLineEdit* txt_LoseFocus = nullptr;
    QMenu* mnu_Edit = nullptr;
    QAction* mnu_Edit_Undo = nullptr;
    std::array<QAction*, 14> mnu_Edit_Action{};
    std::array<QAction*, 6> mnu_Outliers{};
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
void showDataEntryTemplate(const StateGroups& groups, const WorksheetServices& services,
                           ResultReceiver<RandomSourceResult> receiver);
