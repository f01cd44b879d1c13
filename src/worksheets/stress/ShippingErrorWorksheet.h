#pragma once
// The stress response worksheet of row 11: up to 30 stress events in a grid,
// each row checked and completed as it is typed, all rows combined with
// Welch-Satterthwaite degrees of freedom. OK stores the events, writes row 11
// of the main table and reports back with code 10; Cancel puts the events
// back as they were at opening. Its menus edit the grid, print and preview
// the stress report, show the Pareto chart of the events, the notes, help and
// the Analysis Guide topic. Modal.
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "model/WorksheetResults.h"
#include "platform/ui/WidgetDeclarations.h"
#include "ui/SubWorksheetDialog.h"
#include "ui/WorksheetServices.h"
#include "ui/WorksheetToolbar.h"
#include "worksheets/stress/StressEvents.h"

class ProcedureCommand;
class ProcedureStep;
class ProcedureStepColumn;
class SpreadGrid;
struct MainTable;
struct StateGroups;

// What the worksheet reads and edits: the event tables, the subject parameter
// (its units; storing the events gives it a units factor), the main table
// (the row's degrees of freedom follow the grid), what it reads of the notes,
// and the session values it shares with other windows.
struct ShippingWorksheetParts {
    StressWorksheet& events;
    ParameterRecord& subjectParameter;
    MainTable& mainTable;
    const QString& notes;
    // Column 5 as degrees of freedom, else as sample sizes.
    bool& degreesOfFreedomShown;
    // Column 3 as coverage factors (-1), else as confidence levels.
    qint16& coverageFactorOption;
    // Written with the events; kept between openings (StressWorksheetMemory).
    TextArray<31>& degreesOfFreedomFormats;
    // The report's Include Notes switch, -1 on.
    qint16& notesSelected;
    // The main table's row that opened it; OK reports to it.
    qint16& currentErrorSource;
    bool& errorFlag;
    bool& analysisChanged;
    QString& currentScreen;
    QString& callerScreen;
    // The report the preview window shows.
    QString& reportKind;
    // The screen's height over the design's.
    const double& screenScaleY;
    // Bold fonts, as the options set them at the opening.
    bool boldFonts = false;
};

class ShippingErrorWorksheet final : public SubWorksheetDialog {
    Q_OBJECT
public:
    // The services it uses.
    struct Services {
        ReportBuilding& reports;
        ReportViewing& viewing;
        ToolWindows& tools;
        BiasComputations& bias;
        WindowFitting& fitting;
        WorksheetNavigation& navigation;
        Services(const WorksheetServices& all)  // NOLINT: an opener hands all
            : reports(all.reports),
              viewing(all.viewing),
              tools(all.tools),
              bias(all.bias),
              fitting(all.fitting),
              navigation(all.navigation) {}
    };

    // repaintOpener lets the opener's table paint again when the guide closes
    // the worksheet; none without one.
    ShippingErrorWorksheet(const ShippingWorksheetParts& parts, const Services& services,
                           QWidget* parent = nullptr, std::function<void()> repaintOpener = {});
    // The parts of the groups that the worksheet works on.
    static ShippingWorksheetParts partsOf(const StateGroups& groups);
    // Row 11's opener: OK delivers the row once; a close without a result
    // tells the cancel receiver.
    void setResultReceiver(ResultReceiver<SourceRowResult> receiver) {
        receiver_ = std::move(receiver);
    }
    void setCancelReceiver(CancelReceiver receiver) { cancelReceiver_ = std::move(receiver); }
    ~ShippingErrorWorksheet() override;

    void mnu_Exit_Click(int index);  // 1 OK, any other Cancel
    void mnu_Options_Click(int index);
    void mnu_DegreesOfFreedom_Click();  // the Type B calculator for the active row
    void SS_Change(int row, int column);
    void MarkEventSteps(int row);
    void tb_ButtonClick(const QString& key);
    bool coverageFactorMode() const { return coverageMode_; }
    bool closeRefused() const { return closeRefused_; }
    QString stepMarks() const;  // "1" done, "0" not, for steps 0 to 5

    // The menus: Print 0 print, 1 preview, 2 include notes, 4 fonts, 5
    // nomenclature; Edit 0 cut, 1 copy, 2 paste, 3 delete, 4 select all, 6
    // insert row, 7 delete row; Run 0 to 2 and 4; Help 0 to 2 and 4.
    void mnu_Print_Click(int index);
    void mnu_Edit_Click(int index);
    void mnu_Run_Click(int index);
    void mnu_Help_Option_Click(int index);
    void mnu_Pareto_Click();
    void mnu_Notes_Click();
    // Sets the Edit items' availability as the Edit menu does when it opens.
    void SetEditItems();
    // A click on step i or its label.
    void pnl_Step_Click(int index);
    int currentEventRow() const { return currentRow_; }
    // The Analysis Guide's move to the guide: closes through Cancel, asking
    // when the grid changed; false when the user kept the worksheet open.
    Q_INVOKABLE bool closeForGuide();

    SpreadGrid* SS = nullptr;
    QLabel *ErrorSigmaBox = nullptr, *SampleSizeBox = nullptr;
    ProcedureStepColumn* stepColumn = nullptr;
    QLabel* pnl_Procedure_Hdr = nullptr;
    std::array<ProcedureStep*, 6> pnl_Step{};
    std::array<QLabel*, 6> pnl_StepLabel{};
    std::array<QAction*, 6> mnu_Options{};
    std::array<QAction*, 6> mnu_Print{};
    std::array<QAction*, 8> mnu_Edit{};
    std::array<QAction*, 5> mnu_Help_Option{};
    QAction* mnu5 = nullptr;
    QAction* mnu6 = nullptr;  // "Pareto &Diagram"
    QAction* mnu8 = nullptr;  // "&Notes"
    QMenu* editMenu = nullptr;
    ProcedureCommand *cmd_Notes = nullptr, *cmd_Print = nullptr;
    QFrame *shp_Notes = nullptr, *shp_Print = nullptr;
    QToolBar* tb = nullptr;

protected:
    void cancelCommand() override { cmdCancel(); }
    bool closingItself() const override { return closing_; }
    bool keptOpen() const override { return closeRefused_; }
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ToolbarCommands toolbarCommands_;
    ShippingWorksheetParts p_;
    Services services_;
    std::function<void()> repaintOpener_;
    void buildWindow();
    QWidget* buildStepColumn();
    void Form_Load();
    void BuildToolbar();
    void writeHeaders();
    stress::EventRow gridRow(int row) const;
    void putRow(int row, const stress::EventRow& r);
    std::vector<stress::EventRow> gridRows() const;
    void putRows(const std::vector<stress::EventRow>& rows, int count);
    // False when the row refused an entry (the user was told).
    bool ComputeEventRow(int row);
    void ComputeTotal();
    stress::Modes modes() const;
    void cmdOK();
    void cmdCancel();
    void closeWindow(int result);
    void buildMenus(class QMenuBar* bar);
    void Form_Activate();
    void gridFocusChanged(bool in);
    bool gridHasFocus() const;
    void recountAndRecompute(int row);
    // What an entry in the column says of the row: which of limit and
    // uncertainty is given, and whether the degrees of freedom are Type B.
    void columnEntered(int row, int column);
    bool printReport(bool preview);
    // Writes the grid's rows into the event tables with the total.
    // The events, the total and the row's degrees of freedom as the opening
    // found them.
    void putBackAsFound();
    void storeEvents(const std::vector<stress::EventRow>& rows);
    void storeForReport();
    void notesShown();
    void AlignEventRows(int first, int last);
    void insertRows();
    void deleteRows();
    void editDelete();
    bool pasteRefused() const;
    void recomputeBlock(int row, int row2);
    void moveEventFlags(int row, int count, bool insert);

    bool insertRowEnabled_ = false;
    bool toolbarBuilt_ = false, toolbarRows_ = false;
    bool gridFocused_ = false;

    bool coverageMode_ = false;
    // Column 3 of each row as the last switch of the display found it and as
    // it showed it: a switch back gives the text found where the shown one
    // stands unedited, not the shown one converted again (a 100 % uniform
    // event's factor of 1.73 would read back as 92 % normal).
    struct SwitchedText {
        QString found, shown;
    };
    std::vector<SwitchedText> switched_;
    void switchConfidenceColumn(std::vector<stress::EventRow>& rows, bool toCoverage);
    bool fillGuard_ = false;
    bool closing_ = false;
    bool closeRefused_ = false;
    int currentRow_ = 0;
    QString focusText_;
    std::array<double, 31> lastU_{}, lastR_{};
    // Each row's EventRow::responseDecimals, -1 until the row is computed.
    std::array<int, 31> lastDecimals_ = [] {
        std::array<int, 31> a;
        a.fill(-1);
        return a;
    }();
    stress::Total total_;
    struct Snapshot {
        int count = 0;
        std::array<QString, 31> name, limitFormat, confidenceFormat, coefficientFormat,
            uncertaintyFormat;
        std::array<double, 31> limit{}, confidence{}, coefficient{}, uncertainty{}, dof{},
            deltaConfidence{}, deltaLimits{}, sampleSize{};
        std::array<qint16, 31> limitEntered{}, typeB{}, method{};
        std::array<qint32, 31> countTotal{}, countWithin{};
        double total = 0.0;
        QString totalFormat, totalDofText;
        double sourceDof = 0.0;
        bool dofOption = true;
        qint16 coverageOption = 0;
        // Each of the event tables with its kept rows, to f(table, kept).
        template <class Tables, class Kept, class F>
        static void forEachTable(Tables& a, Kept& s, F f) {
            f(a.StressEventName, s.name);
            f(a.StressLimit, s.limit);
            f(a.StressLimitFormat, s.limitFormat);
            f(a.StressLimitEntered, s.limitEntered);
            f(a.StressConfidence, s.confidence);
            f(a.StressConfidenceFormat, s.confidenceFormat);
            f(a.StressResponseCoefficient, s.coefficient);
            f(a.StressResponseCoefficientFormat, s.coefficientFormat);
            f(a.StressUncertainty, s.uncertainty);
            f(a.StressUncertaintyFormat, s.uncertaintyFormat);
            f(a.StressDegFreedom, s.dof);
            f(a.StressTypeBFlag, s.typeB);
            f(a.StressDofCalcDeltaConfidence, s.deltaConfidence);
            f(a.StressDofCalcDeltaLimits, s.deltaLimits);
            f(a.StressDofCalcMethod, s.method);
            f(a.StressDofCalcCountTotal, s.countTotal);
            f(a.StressDofCalcCountWithin, s.countWithin);
            f(a.StressDofCalcSampleSize, s.sampleSize);
        }
    } snap_;
    ResultReceiver<SourceRowResult> receiver_;
    CancelReceiver cancelReceiver_;
};

// Shows the worksheet modally for row 11 (CurrentErrorSource 10), with the
// receivers of its result and of a Cancel.
void ShowShippingErrorWorksheet(const StateGroups& groups, const WorksheetServices& services,
                                QWidget* parent, ResultReceiver<SourceRowResult> onResult = {},
                                CancelReceiver onCancel = {},
                                std::function<void()> repaintOpener = {});
