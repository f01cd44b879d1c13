#pragma once
// The computation error worksheet ("Computation Error Uncertainty
// Worksheet"): thirty calculated variables of one module slot in a grid,
// each row's rounding error and the slot's total. Modal; it works on slot
// CurrentModule (12 for row 9 of the main table, 1 to 10 for a module). OK
// stores the grid into the slot and hands the total to the opener; Cancel
// puts the slot back as it was at opening. Its menus print and preview the
// computation report, show the Pareto chart (main analysis), open the
// correlations of its rows, the notes, help and the Analysis Guide topic;
// the step column marks which entries of the current row are made.
#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "core/ComputationErrors.h"
#include "model/AnalysisTypes.h"
#include "model/Tables.h"
#include "model/WorksheetResults.h"
#include "platform/ui/WidgetDeclarations.h"
#include "ui/ProcedureStepColumn.h"
#include "ui/WorksheetServices.h"
#include "ui/WorksheetToolbar.h"

// The window's caption, followed by the current row ("Error Source 3").
inline const QString kDataReductionCaption =
    QStringLiteral("Computation Error Uncertainty Worksheet - ");

class SpreadGrid;
struct ComputationError;
struct MainTable;
struct ParameterRecords;
struct StateGroups;
struct SystemChain;

// What the worksheet reads and edits: the slots' tables and the rows'
// descriptions, the notes it marks, the module slots (the units shown; OK for
// the main analysis counts the modules in use), the subject parameter's units,
// the main table's row it reports to, and the session values it shares with
// other windows and hands the correlation worksheet.
struct DataReductionWorksheetParts {
    ComputationError& computation;
    TextTable2& descriptions;
    const SlotTexts& notes;
    SystemChain& system;
    ParameterRecords& records;
    const MainTable& mainTable;
    // The slot it opens on: 12 the main analysis, 1 to 10 a module.
    int currentModule = 0;
    const qint16& currentErrorSource;
    QString& currentScreen;
    QString& callerScreen;
    bool& errorFlag;
    bool& analysisChanged;
    bool& worksheetUpdated;
    // The report's Include Notes switch, -1 on.
    qint16& notesSelected;
    IntList& processStepDone;
    IntegerPair& correlationPairIndex;
    QString& correlationFirstSource;
    QString& correlationSecondSource;
    double& correlationCoefficient;
    // The report the preview window shows.
    QString& reportKind;
};

class DataReductionWorksheet final : public QDialog {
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

    // repaintOpener lets the opener's table paint again when the guide closes
    // the worksheet; none without one.
    DataReductionWorksheet(const DataReductionWorksheetParts& parts, const Services& services,
                           QWidget* parent = nullptr, std::function<void()> repaintOpener = {});
    ~DataReductionWorksheet() override;
    // The parts of the groups that the worksheet works on.
    static DataReductionWorksheetParts partsOf(const StateGroups& groups);

    // Row 9's opener: OK for the main slot delivers the row once; a close
    // without a result tells the cancel receiver.
    void setResultReceiver(ResultReceiver<SourceRowResult> receiver) {
        receiver_ = std::move(receiver);
    }
    void setCancelReceiver(CancelReceiver receiver) { cancelReceiver_ = std::move(receiver); }

    void mnu_Exit_Click(int index);  // 1 OK, 2 Cancel
    // The Edit menu's commands by index: 1 Cut, 2 Copy, 3 Paste, 4 Delete,
    // 5 Select All, 7 Insert Row, 8 Delete Row.
    void mnu_Edit_Click(int index);
    void mnu_Edit_Undo_Click();
    // The Edit menu opened: which commands apply to the focused control.
    void mnu_Edit_Opened();
    // A toolbar button by its key (exact case); a key of no button does nothing.
    void tb_ButtonClick(const QString& key);

    // Print 0 print, 1 preview, 2 include notes, 4 report fonts, 5 report
    // nomenclature.
    void mnu_Print_Click(int index);
    // The menu bar's own commands: 4 the Pareto chart, 6 correlations, 7 notes.
    void mnu_Click(int index);
    // View 1 to 3 the System Model pop-ups, 5 the Pareto chart.
    void mnu_View_Click(int index);
    // Run 0 external applications, 1 spreadsheet, 2 calculator, 4 run options.
    void mnu_Run_Click(int index);
    // Help 0 to 2 the help pages, 4 the Analysis Guide topic.
    void mnu_Help_Click(int index);
    void cmd_Notes_Click();
    void cmd_Print_Click();
    // The step marks of a row: step i done when column i + 1 holds more than blanks.
    void ShowRowSteps(int row);
    // A click on step i or its label: the cursor to column i + 1 of the current row.
    void pnl_Step_Click(int index);
    // "1" done, "0" not, steps 0 to 4.
    QString stepMarks() const;
    int currentGridRow() const { return currentGridRow_; }
    bool worksheetPrinted() const { return worksheetPrinted_; }
    bool notesOpened() const { return notesOpened_; }
    // The Analysis Guide's move to the guide: closes through Cancel, asking
    // when the grid changed; false when the worksheet stayed open. The main
    // table paints again either way.
    Q_INVOKABLE bool closeForGuide();

    // A grid cell that the user changed (the grid's own announcement).
    void SS_Change(int row, int column);
    void ComputeRowUncertainty(int row);
    void ComputeTotalUncertainty();
    void RecomputeAllRows();
    void StoreGridRows();

    int slot() const { return m_; }
    double RowUnitUncertainty(int row) const;
    bool worksheetChanged() const { return worksheetChanged_; }
    bool exitCancelled() const { return exitCancelled_; }
    const computation::TotalUncertainty& total() const { return total_; }

    SpreadGrid* SS = nullptr;
    QLabel *DataReductionSigmaPanel = nullptr, *DataReductionUnitsPanel = nullptr;
    QLabel* pnl_UncertaintyLabel = nullptr;
    ProcedureStepColumn* pnl_Procedure = nullptr;
    QLabel* pnl_Procedure_Hdr = nullptr;
    std::array<ProcedureStep*, 5> pnl_Step{};
    std::array<QLabel*, 5> pnl_StepLabel{};
    ProcedureCommand *cmd_Notes = nullptr, *cmd_Print = nullptr;
    QFrame *shp_Notes = nullptr, *shp_Print = nullptr;
    QToolBar* tb = nullptr;
    std::array<QAction*, 9> mnu_Edit{};  // 1 to 8, 6 the separator
    QAction* mnu_Edit_Undo = nullptr;
    QMenu* mnuEdit = nullptr;
    std::array<QAction*, 6> mnu_Print{};      // 3 the separator
    std::array<QAction*, 6> mnu_View_Item{};  // 1 to 5, 4 the separator
    std::array<QAction*, 5> mnu_Run{};        // 3 the separator
    std::array<QAction*, 5> mnu_Help{};       // 3 the separator
    // "&View" (a menu), "Pareto &Diagram", "Correl&ations" and "&Notes".
    QAction *mnu_View = nullptr, *mnu_Pareto = nullptr;
    QAction *mnu_Correlations = nullptr, *mnu_Notes = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool event(QEvent* event) override;

private:
    ToolbarCommands toolbarCommands_;
    DataReductionWorksheetParts p_;
    Services services_;
    // What the program last wrote into a numeric cell: while the cell still
    // shows that text, the value stands as computed, not as rounded.
    struct Shown {
        QString text;
        double value = 0.0;
        QString format;
    };
    // The slot as it was at opening, for Cancel.
    struct Snapshot {
        qint16 rowCount = 0;
        std::array<QString, 31> description, typicalFormat, calcFormat, coefficientFormat,
            uncertaintyFormat;
        std::array<double, 31> typical{}, calcs{}, coefficient{}, uncertainty{};
        std::array<qint16, 31> digits{};
        double total = 0.0;
        QString totalFormat;
        // The main analysis's units, which the opening sets.
        QString units;
        qint32 notesSelected = 0;
        Table3<double> correlations;
        Table3<qint16> counts, compensating;
        Table3<QString> samplesX, samplesY;
    };

    void buildWindow();
    QWidget* buildStepColumn();
    void buildMenus();
    void BuildToolbar();
    void Form_Activate();
    void printReport(bool preview);
    void includeNotesChosen();
    void showNotesState();
    void showParetoChart();
    void openCorrelations();
    void Form_Load();
    // Row r of the grid from the tables given.
    void showRow(const ComputationError& tables, int r);
    // The last row with any cell filled: the rows the tables keep.
    int enteredRowCount() const;
    void putValue(int r, int c, double value, const QString& format);
    double cellValue(int r, int c) const;
    QString cellFormat(int r, int c) const;
    bool gridFocused() const;
    void cellLeft(int newRow);
    void deriveCoefficient(int r);
    // Whether v typed into column col of row `row` gives the row an
    // uncertainty, or the rows a sum of squares, beyond the largest number.
    bool termOverflowsWith(int row, int col, double v) const;
    void gridEdited();
    void moveRowState(int at, int count);
    bool pasteRefused(const std::array<std::array<QString, 7>, 31>& before);
    std::array<std::array<QString, 7>, 31> gridTexts() const;
    void putGridTexts(const std::array<std::array<QString, 7>, 31>& texts);
    void cmdOK();
    void cmdCancel();
    void restoreSlot();
    void closeWindow(int result);

    int m_ = computation::kMainSlot;
    bool loading_ = false;
    bool closing_ = false;
    bool worksheetChanged_ = false;
    bool gridEdited_ = false;
    bool exitCancelled_ = false;
    bool notesOpened_ = false;
    bool worksheetPrinted_ = false;
    int currentGridRow_ = 1;
    QString openerScreen_;
    QString focusCellText_;
    std::array<std::array<Shown, 7>, 31> shown_{};
    std::array<double, 31> rowUnit_{};
    // A typed uncertainty on a row without a number of calculations, which
    // the row formula cannot give: it stands until the row gets one.
    std::array<bool, 31> typedU_{};
    computation::TotalUncertainty total_;
    Snapshot snap_;
    ResultReceiver<SourceRowResult> receiver_;
    CancelReceiver cancelReceiver_;
    std::function<void()> repaintOpener_;
};

// Opens the worksheet modally for CurrentModule, as row 9 of the main table
// does for slot 12, with the receivers of its result and of a Cancel.
void ShowDataReductionWorksheet(const StateGroups& groups, const WorksheetServices& services,
                                QWidget* parent, ResultReceiver<SourceRowResult> onResult = {},
                                CancelReceiver onCancel = {},
                                std::function<void()> repaintOpener = {});
