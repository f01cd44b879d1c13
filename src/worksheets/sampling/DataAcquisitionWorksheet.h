#pragma once
// The digital sampling worksheet: the uncertainty that digitising a signal
// adds, for the main analysis (error-source row 8, slot 12) or one module
// of the system analysis (slots 1 to 10), from six rows (signal sampling,
// quantization, aperture, impulse response, sampling noise, sensing) and the
// converter's full scale, combined by root sum of squares. Modal; it works
// on the slot CurrentModule of the sampling tables, whose input is the
// module table's slot before it.
#include <QDialog>
#include <QString>
#include <array>
#include <memory>

#include "core/SamplingComputation.h"
#include "core/SamplingReportTable.h"
#include "model/AnalysisTypes.h"
#include "model/WorksheetResults.h"
#include "model/analysis/StateGroups.h"
#include "platform/UiServices.h"
#include "platform/ui/WidgetDeclarations.h"
#include "reports/SamplingReport.h"
#include "ui/WorksheetServices.h"
#include "ui/WorksheetToolbar.h"

class ProcedureCommand;
class ProcedureStep;
class ProcedureStepColumn;
class ReportTextTable;
struct MainTable;
struct ParameterRecords;
struct Sampling;
struct SystemChain;

// What the worksheet reads and edits: the sampling slots (it writes the one
// it opens on), the modules (the opening copies the subject's input into
// slots 0 and 11, OK names slot 12 and counts the entries), the parameter
// records (the measurement area it sets while open, the subject's units
// factor), what it reads of the main table and of the notes, the units
// database its lists read, and the session values it shares with other
// windows.
struct DataAcquisitionWorksheetParts {
    Sampling& sampling;
    SystemChain& system;
    ParameterRecords& records;
    const MainTable& mainTable;
    const SlotTexts& notes;
    const QString& unitsDatabasePath;
    // The module it opens for; the opening puts it in range.
    int& currentModule;
    // The screen to go back to as it closes, and the Pareto chart's caller.
    QString& currentScreen;
    QString& callerScreen;
    // The main table's row that opened it; OK reports to it.
    const qint16& currentErrorSource;
    bool& userEdited;
    bool& errorFlag;
    bool& analysisChanged;
    // Set by OK.
    bool& samplingWorksheetUpdated;
    const bool& loadingForReport;
    const bool& navigatorOpen;
    std::array<double, 6>& frequencyUnitMultipliers;
    // The report's Include Notes switch, -1 on.
    qint16& notesSelected;
    // The report the preview window shows.
    QString& reportKind;
    ReportTextTable& reportTable;
};

class DataAcquisitionWorksheet final : public QDialog {
    Q_OBJECT
public:
    // The services it uses.
    struct Services {
        ReportBuilding& reports;
        ReportViewing& viewing;
        ToolWindows& tools;
        BiasComputations& bias;
        SystemModelWindows& systemModel;
        WorksheetNavigation& navigation;
        Services(const WorksheetServices& all)  // NOLINT: an opener hands all
            : reports(all.reports),
              viewing(all.viewing),
              tools(all.tools),
              bias(all.bias),
              systemModel(all.systemModel),
              navigation(all.navigation) {}
    };

    DataAcquisitionWorksheet(const DataAcquisitionWorksheetParts& parts, const Services& services,
                             QWidget* parent = nullptr);
    ~DataAcquisitionWorksheet() override;
    // The parts of the groups that the worksheet works on.
    static DataAcquisitionWorksheetParts partsOf(const StateGroups& groups);

    // Row 8's opener: OK for the main slot delivers the row once; a close
    // without a result tells the cancel receiver.
    void setResultReceiver(ResultReceiver<SourceRowResult> receiver) {
        receiver_ = std::move(receiver);
    }
    void setCancelReceiver(CancelReceiver receiver) { cancelReceiver_ = std::move(receiver); }
    // Called after the analysis guide closed the worksheet, whatever the
    // answer: the opener's table paints again.
    void setGuideCloseReceiver(std::function<void()> receiver) {
        guideCloseReceiver_ = std::move(receiver);
    }

    void cmd_OK();
    void cmd_Cancel();
    void tb_ButtonClick(const QString& key);
    // The sub-worksheet buttons of rows 1, 4, 5 and 6.
    void cmdErrorSource_Click(int row);
    // Recomputes rows 2, 3 and 6 and the total and shows rows 1 to 6; false
    // when a row's term or the total squares beyond the largest number (the
    // stored total left as it was).
    bool ShowSamplingResults();
    void ComputeSensorLimits();
    // The report table from what the worksheet shows.
    void FillReportTable();

    // The procedure panel and the row labels.
    void RefreshStepCheckMarks();
    void pnl_Step_Click(int index);
    void LblErrorSource_Click(int row);
    void infoBtn_Click(int index);
    // The picture a step shows: "picDone", "picPartial" or "picStep".
    QString stepPicture(int index) const;

    // The menus, the toolbar and the procedure panel's two commands.
    void mnu_Print_Option_Click(int index);
    void mnu_Edit_Click();  // the Edit menu opens
    void mnu_Edit_Undo_Click();
    void mnu_Edit_Action_Click(int index);
    void mnu_Pareto_Click();
    void mnu_Notes_Click();
    void mnu_Run_Action_Click(int index);
    void mnu_HelpTopic_Click(int index);
    void cmd_Notes_Click();
    void cmd_Print_Click();
    // The Analysis Guide's "Go to Analysis Guide" closes the worksheet here:
    // the close box's question when something changed, then OK or Cancel.
    // False when the user chose to stay.
    Q_INVOKABLE bool closeForGuide();

    const sampling::SamplingContext& context() const { return context_; }
    // Set by the change check of OK and of the close box.
    bool WorksheetChanged = false;

    QLabel *SystemNameBox = nullptr, *ModuleNameBox = nullptr, *ModuleNumberBox = nullptr;
    QLabel *pnl_SystemLbl = nullptr, *pnl_ModuleLbl = nullptr, *pnl_NumberLbl = nullptr;
    QLineEdit* txt_Description = nullptr;
    QLabel *InputMeasAreaBox = nullptr, *NominalUnitsBox = nullptr, *OffsetUnitsBox = nullptr;
    QLineEdit* NominalValueBox = nullptr;
    std::array<QLineEdit*, 8> SamplingErrorBox{};  // rows 1 to 7
    std::array<QLabel*, 7> SamplingSigmaPanel{};   // rows 1 to 6
    std::array<QLineEdit*, 7> CoefficientBox{};    // rows 1 to 6
    std::array<QLabel*, 7> SamplingUnitsBox{};     // rows 4 to 6
    std::array<QPushButton*, 8> cmdErrorSource{};  // rows 1, 4, 5, 6, by row
    QComboBox *RateUnitsBox = nullptr, *ApertureUnitsBox = nullptr, *FullScaleUnitsBox = nullptr;
    QComboBox* InputUnitsBox = nullptr;
    QLabel *SamplingErrorTotalPanel = nullptr, *SamplingErrorUnitsPanel = nullptr;

    QFrame* pnl_Procedure = nullptr;
    ProcedureStepColumn* stepColumn = nullptr;
    QLabel* pnl_Procedure_Hdr = nullptr;
    std::array<ProcedureStep*, 7> pnl_Step{};
    std::array<QLabel*, 7> pnl_StepLabel{};
    QFrame *shp_Notes = nullptr, *shp_Print = nullptr;
    ProcedureCommand *cmd_Notes = nullptr, *cmd_Print = nullptr;
    std::array<QFrame*, 8> LblErrorSource{};  // rows 1 to 7
    std::array<QToolButton*, 8> infoBtn{};    // 0 has no topic
    QToolBar* tb = nullptr;
    QMenuBar* menuBar = nullptr;
    std::array<QAction*, 6> mnu_Print_Option{};
    QMenu* mnu_Edit = nullptr;
    QAction* mnu_Edit_Undo = nullptr;
    std::array<QAction*, 4> mnu_Edit_Action{};
    QAction *mnu_Pareto = nullptr, *mnu_Notes = nullptr;
    std::array<QAction*, 5> mnu_Run_Action{};
    std::array<QAction*, 5> mnu_HelpTopic{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    struct Accepted {
        double value = 0.0;
        QString format;
    };

    void buildWindow();
    void buildToolbar();
    ToolbarCommands toolbarCommands_;
    void buildMenus();
    QWidget* buildProcedurePanel();
    QFrame* buildRowLabel(int row);
    void ArrangeControls();
    void clearHighlights();
    void plainProcedure();
    void highlightRowLabel(int row, bool on);
    void ShowNotesCaption();
    // Stores the field being edited, as leaving it would, and keeps the window open.
    void commitEditing();
    void openSubWorksheet(int row);
    SamplingReportView reportView() const;
    void printReport(bool preview);
    void Form_Load();
    void showHeader();
    void showStoredValues();
    void takeSnapshot();
    // True when a field, a coefficient, a units list or the input value
    // shows other than at opening.
    bool shownDiffers() const;
    void DetectWorksheetChanges();
    void RestoreOpeningValues();
    void commitFocused();
    void closeWindow(int result);
    void nominalChanged();
    void nominalLeft();

    // Entry commits: rows 1, 2, 3, 6, 7 and the coefficients.
    // The number typed in box, where the user edited it; false where nothing
    // was edited or the text was refused.
    bool editedNumber(QLineEdit* box, double& value);
    void commitRow(int row);
    void commitCoefficient(int row);
    // What an entry or a sub-worksheet may change: the slot, the values kept
    // beside it, the boxes and the rate's units.
    struct EntryState;
    EntryState entryState() const;
    // After an entry whose results square beyond the largest number: the
    // worksheet goes back to `before` and the refusal names `named`.
    void refuseOverflow(const EntryState& before, QLineEdit* box, const QString& named);
    // The uncertainty of the row with the largest term, to name where no box
    // was typed in.
    QString largestTermText() const;
    bool refuseEntry(QLineEdit* box, const QString& message, const QString& title = {},
                     MsgIcon icon = MsgIcon::Information);
    // Tells, once while the worksheet is open, that its units do not convert.
    void tellUnitFactorRefused();
    void restoreAccepted(int row);
    double apertureShown() const;
    // The three units lists: a unit picked.
    void RateUnitsBox_Click();
    void ApertureUnitsBox_Click();
    void FullScaleUnitsBox_Click();
    double rateShown() const;
    // The value a units list's pick back to the unit it was entered in gives
    // again: the one entered (in hertz, seconds or nominal units), not the
    // number shown read anew.
    struct EnteredInUnits {
        QString units;
        double value = 0.0;
        double factor = 0.0;
    };
    EnteredInUnits rateKept_, apertureKept_, fullScaleKept_;
    void keepRate();
    void keepAperture();
    void keepFullScale();

    DataAcquisitionWorksheetParts p_;
    Services services_;
    int m_ = 12;
    bool loading_ = false;
    bool closing_ = false;
    sampling::SamplingContext context_;
    double fullScaleUnitFactor_ = 1.0;
    double inputUnitRatio_ = 1.0;
    QString areaAtOpening_;
    Accepted rate_, aperture_;
    QString rateUnits_, apertureUnits_, fullScaleUnits_;
    QString enteredText_;
    bool unitFactorTold_ = false;
    // Set by the last ShowSamplingResults.
    bool totalOverflowed_ = false;
    QLineEdit* txt_GotFocus = nullptr;
    QString restoreName_;
    struct NominalAtFocus {
        QString text;
        qint16 overridden = 0;
        double value = 0.0;
        QString format;
        double nominal = 0.0;
    } nominalAtFocus_;
    struct Snapshot;
    Snapshot* snapshot_ = nullptr;
    ResultReceiver<SourceRowResult> receiver_;
    CancelReceiver cancelReceiver_;
    std::function<void()> guideCloseReceiver_;
};

// The units lists of the opening steps, as the worksheet selects in them, for
// the report of a slot that does not open the window.
sampling::UnitsListServices samplingUnitsLists(const QString& measurementArea,
                                               const QString& unitsDatabasePath);

// Opens the worksheet modally for CurrentModule, as row 8 of the main table
// does for slot 12, with the receivers of its result and of a Cancel.
void ShowDataAcquisitionWorksheet(const StateGroups& groups, const WorksheetServices& services,
                                  QWidget* parent, ResultReceiver<SourceRowResult> onResult = {},
                                  CancelReceiver onCancel = {},
                                  std::function<void()> onGuideClose = {});
