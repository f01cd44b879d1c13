#pragma once
// The correlation worksheet ("Correlation Analysis"): the correlation
// coefficients between the error sources of one context, each pair typed or
// taken from paired samples. Modal. The opener sets CorrelationContext and
// the preselected pair; a set ErrorFlag after it closes means the changes
// were not kept and the opener has nothing to recompute.
#include <QDialog>
#include <QPoint>
#include <QString>
#include <array>
#include <memory>
#include <optional>

#include "model/AnalysisTypes.h"
#include "platform/ui/WidgetDeclarations.h"
#include "reports/CorrelationReport.h"
#include "ui/WorksheetServices.h"
#include "worksheets/correlation/CorrelationContexts.h"
#include "worksheets/correlation/CorrelationOpening.h"

class QListWidget;
class QMimeData;
class SpreadGrid;

// What the worksheet reads and edits besides its context's sources and
// tables: the pair on show (the opener preselects it), the pairs list it
// writes, and the session values it shares with other windows.
struct CorrelationWorksheetParts {
    // Table indexes of the pair on show.
    IntegerPair& pairIndex;
    QString& firstSource;
    QString& secondSource;
    double& coefficient;
    TextTable2& pairsTable;
    bool& userEdited;
    bool& errorFlag;
    bool& analysisChanged;
    // The report the preview window shows.
    QString& reportKind;
};

class CorrelationWorksheet final : public QDialog {
    Q_OBJECT
public:
    // The services it uses.
    struct Services {
        ReportBuilding& reports;
        ReportViewing& viewing;
        WorksheetNavigation& navigation;
        Services(const WorksheetServices& all)  // NOLINT: an opener hands all
            : reports(all.reports), viewing(all.viewing), navigation(all.navigation) {}
    };

    static constexpr int kSampleRows = 50;
    static constexpr int kPairsRows = 25;

    CorrelationWorksheet(const CorrelationWorksheetParts& parts,
                         std::unique_ptr<CorrelationSources> sources, const Services& services,
                         QWidget* parent = nullptr);
    // The parts of the groups that the worksheet works on.
    static CorrelationWorksheetParts partsOf(const StateGroups& groups);
    // The sources of the context CorrelationContext names.
    static std::unique_ptr<CorrelationSources> sourcesOf(const StateGroups& groups);
    ~CorrelationWorksheet() override;

    // ---- commands ----
    // 0 OK, 1 Cancel.
    void mnu_Exit_Click(int index);
    // The toolbar's buttons by key; a key of no button does nothing.
    void tb_ButtonClick(const QString& key);
    // Esc: the Cancel command.
    void reject() override;
    // Writes the number in the coefficient box, with the "Compensating
    // Biases" sign, into the context's table at the pair on show, and lists
    // the pairs again.
    void mnu_Refresh_Click();
    // Enables the Edit items for the control with the focus (the menu opening).
    void mnu_Edit_Click();
    void mnu_Edit_Undo_Click();
    // 0 Cut, 1 Copy, 2 Paste, 3 Delete, 4 Select All, 6 Insert Row, 7 Delete Row.
    void mnu_Edit_Action_Click(int index);
    // 0 Print, 1 Preview, 3 Report Fonts, 4 Report Nomenclature.
    void mnu_Print_Option_Click(int index);
    // 0 external applications, 1 spreadsheet, 2 calculator, 4 run options.
    void mnu_Run_Action_Click(int index);
    void mnu_Help_Click();
    void btnInfo_Click();
    // The tab strip after a click; previous is the tab in front before it.
    void tab_Lists_Click(int previous);

    // ---- the pair ----
    // Shows another pair, by list positions from 1, as a drop of the two
    // names on Error 1 and Error 2 does.
    void choosePair(int firstPosition, int secondPosition);
    // A drop of the list entry at position (from 1) on Error 1 (box 1) or
    // Error 2 (box 2).
    void dropSource(int box, int position);
    // What a drag from the source list carries: the entry's list position.
    QMimeData* sourceDragData(int position) const;
    // A click on row r of the pairs list.
    void ss_Pairs_Click(int column, int row);
    // The position (from 0) of the list entry equal to the text; -1 for none.
    int FindSourcePosition(const QString& text) const;
    void SetPairIndexes();
    void ShowPairCoefficient();
    void FillPairList();
    void StorePairData();
    void DetectChanges();
    void RestoreTables();
    // The statistics of the sample grid into the result boxes and, when the
    // samples give one, their coefficient into the coefficient box and the table.
    void ComputeSampleCorrelation();
    // What the correlation report prints of the window.
    CorrelationReportView reportView() const;

    bool correlationsChanged() const { return CorrelationsChanged; }
    const CorrelationSources& sources() const { return *sources_; }

    QToolBar* tb = nullptr;
    QMenu *mnu_Print = nullptr, *mnu_Edit = nullptr, *mnu_Run = nullptr;
    QAction *mnu_Edit_Undo = nullptr, *mnu_Refresh = nullptr, *mnu_Help = nullptr;
    std::array<QAction*, 5> mnu_Print_Option{};
    std::array<QAction*, 8> mnu_Edit_Action{};
    std::array<QAction*, 5> mnu_Run_Action{};
    QTabWidget* tab_Lists = nullptr;
    QLabel *pnl_VariablesHdr = nullptr, *Panel3D2 = nullptr;
    QWidget* pnl_VariablesList = nullptr;
    QListWidget* VariableList = nullptr;
    SpreadGrid* ss_Pairs = nullptr;
    QWidget* pnl_CorrelatedPairs = nullptr;
    QTextBrowser* CoefficientList = nullptr;
    QLabel *Variable1Box = nullptr, *Variable2Box = nullptr;
    QLabel *Index1Box = nullptr, *Index2Box = nullptr;
    QLabel* Lbl_Drag = nullptr;
    std::array<QLabel*, 2> pnlHeader{};
    std::array<QLabel*, 2> pnl_Select{};
    SpreadGrid* SS = nullptr;
    QWidget* pnl_Controls = nullptr;
    QPushButton* btnInfo = nullptr;
    QCheckBox* chk = nullptr;
    QLabel *Label5 = nullptr, *Label6 = nullptr;
    std::array<QLineEdit*, 3> MeanValueBox{};     // 1 and 2
    std::array<QLineEdit*, 3> StdDeviationBox{};  // 1 and 2
    QLineEdit* SampleSizeBox = nullptr;
    QLineEdit* CoefficientBox = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildWindow();
    void BuildToolbar();
    void buildMenus();
    void connectControls();
    void Form_Load();
    void Form_Activate();
    void LoadPairSamples();
    // The pair on show as the window holds it, for the store.
    PairEntry shownEntry();
    bool coefficientAccepted();
    void closeWorksheet();

    // The coefficient box: its change rule, and the number it stands for
    // (the unrounded sample coefficient while it shows that).
    void CoefficientBox_Change();
    void CoefficientBox_Leave();
    double boxCoefficient() const;
    void setCoefficientText(const QString& text, std::optional<double> value = std::nullopt);
    // Both sources of the pair on show are chosen (list positions shown in
    // the index boxes); the pair's entries are open, and stored, only then.
    bool pairChosen() const;
    void enableEntries();

    // The sample grid.
    void SS_LeaveCell(int row, int newRow);
    void SS_CellEdited(int row, int column);
    bool refusePaste();
    bool gridHasFocus() const;

    // Dragging a source.
    void startSourceDrag();
    void followDrag(const QPoint& inWindow);
    void endDrag();
    // The list position a drag carries; 0 for data of another kind.
    static int draggedPosition(const QMimeData* data);

    void printReport(bool preview);

    CorrelationWorksheetParts p_;
    std::unique_ptr<CorrelationSources> sources_;
    Services services_;
    bool CorrelationsChanged = false;
    bool ExitCancelled = false;
    bool SavedAnalysisChanged = false;
    bool SuppressCoefficientChange = false;
    int DraggedItemNumber = 0;
    bool activated_ = false;
    bool closing_ = false;
    bool storing_ = false;
    // The box text the program wrote for an unrounded value, and the value.
    QString valueText_;
    double value_ = 0.0;
    // The text the box had before its last change, for a refusal.
    QString lastBoxText_;
    // The text the box had when it got the focus, for the refusal of a
    // number out of range ("1e309" goes back here, not to its own "1").
    QString entryText_;
    // The text of the grid cell when it became current.
    QString cellTextOnEntry_;
    // The samples as the pair was loaded or its coefficient last computed:
    // a row change with the samples as they were computes nothing again.
    QStringList samplesComputed_;
    QStringList sampleTexts() const;
    // What the hypertext list of the pairs was last built from, and its
    // rewrite when only lines of pairs changed (false: build it whole).
    QString coefficientListMarkup_;
    bool patchCoefficientList(const QString& markup);
    // The Edit menu's watch of the focus, ended before the controls go.
    QMetaObject::Connection focusWatch_;
    QPoint pressAt_;
    bool pressed_ = false;
};
