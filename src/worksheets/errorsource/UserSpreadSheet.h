#pragma once
// The error-source worksheet: estimates one error source, a root variable of
// the user-defined worksheet or a parameter row of a system module, from a
// sample (Type A) and containment limits (Type B). Always modal. It edits its
// own copy of the source; the tables are written on OK only.
#include <QDialog>
#include <QPointer>
#include <array>
#include <memory>
#include <optional>

#include "core/ErrorSourceComputation.h"
#include "model/analysis/StateTypes.h"
#include "platform/ui/WidgetDeclarations.h"
#include "ui/WorksheetServices.h"
#include "ui/WorksheetToolbar.h"
#include "worksheets/errorsource/ErrorSourceCommit.h"
#include "worksheets/errorsource/ErrorSourceData.h"
#include "worksheets/errorsource/ErrorSourceEditing.h"
#include "worksheets/errorsource/ErrorSourceOpening.h"
#include "worksheets/errorsource/SampleColumn.h"
#include "worksheets/errorsource/WorksheetChanges.h"

class CopySourcePanel;
class ImportedResultsPanel;
class ReferenceValuesPanel;
class SampleAnalysisPanel;
class TypeBLimitsPanel;
struct AnalysisNotes;
struct AnalysisSummaryRecord;
struct ErrorSourceWorksheetMemory;
struct PickedParameter;
struct RootVariableTables;
struct SystemChain;

// What the worksheet reports to its openers: the analysis changed, the
// Cancel of the module context, that it was loaded and changed anything, a
// root variable's rows changed, and the open-window marks.
struct ErrorSourceOpenerMarks {
    bool& analysisChanged;
    bool& userSpreadsheetExit;
    bool& userSpreadsheetLoaded;
    bool& userSpreadsheetMode;
    bool& userWorksheetRowsChanged;
    IntegerPair& userFormsOpen;
};

// What the worksheet hands the windows it opens, and what they hand back.
struct ErrorSourceHandOffs {
    bool& listItemRequest;
    const SelectedItemCells& selectedItemRow;
    // The report the preview window shows, and its parameter data lines.
    QString& reportKind;
    ReportTextTable& reportTable;
    // The working parameter's limit distribution, which the Type B tab names.
    QString& limitDistribution;
};

// What the worksheet reads and edits: the tables its source is loaded from
// and stored in (the root variables', the modules', the session's and the
// notes), the open analysis' summary its import tab reads, the screens and
// flags it shares with its openers and the windows it opens, the screen's
// scale, and the units database its lists come from.
struct ErrorSourceWorksheetParts {
    RootVariableTables& root;
    SystemChain& system;
    AnalysisNotes& notes;
    AnalysisSummaryRecord& summary;
    ErrorSourceSessionTables tables;
    ErrorSourceFlags flags;
    QString& currentScreen;
    QString& callerScreen;
    // The module slot and row the module context opens on.
    const int& currentModule;
    const qint16& currentModuleRow;
    // The file version the import tab's summary was read with.
    float& summaryFileVersion;
    ErrorSourceOpenerMarks marks;
    ErrorSourceHandOffs handOffs;
    const bool& largeFonts;
    const double& screenScaleX;
    const QString& unitsDatabasePath;
    // What it keeps between openings.
    ErrorSourceWorksheetMemory& memory;
};

class UserSpreadSheet : public QDialog {
    Q_OBJECT
public:
    // The services it uses.
    struct Services {
        ReportBuilding& reports;
        ReportViewing& viewing;
        DatabaseWindows& databases;
        ToolWindows& tools;
        BiasComputations& bias;
        WindowFitting& fitting;
        WorksheetNavigation& navigation;
        Services(const WorksheetServices& all)  // NOLINT: an opener hands all
            : reports(all.reports),
              viewing(all.viewing),
              databases(all.databases),
              tools(all.tools),
              bias(all.bias),
              fitting(all.fitting),
              navigation(all.navigation) {}
    };

    // Loads the source of the context that CurrentScreen names and fills the
    // window (the window's load).
    UserSpreadSheet(const ErrorSourceWorksheetParts& parts, const Services& services,
                    QWidget* opener = nullptr, QWidget* parent = nullptr);
    ~UserSpreadSheet() override;
    // The parts of the groups that the worksheet works on.
    static ErrorSourceWorksheetParts partsOf(const StateGroups& groups);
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
    double errorLimit() const;
    double standardUncertainty() const { return StandardUncertainty; }
    double degreesOfFreedom() const { return DegreesOfFreedom; }
    double typeBStdUncertainty() const { return uB_; }

    // The combined standard uncertainty from the Type A and Type B results,
    // or the imported one while the source uses it.
    void ComputeStandardUncertainty();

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
    void cmd_Form_Click();
    // The imported results shown as the source's.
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
    QLineEdit* ParameterNameBox = nullptr;
    QLabel *UncertaintyBox = nullptr, *DegreesFreedomBox = nullptr, *pnl_Type = nullptr;
    // The precision buttons of the standard uncertainty shown in the header.
    QToolButton *spn_ResolutionUp = nullptr, *spn_ResolutionDown = nullptr;
    QMenuBar* menuBar = nullptr;
    QLineEdit* txt_Focus = nullptr;  // hidden focus sink of the exit
    std::array<QAction*, 12> mnu_File_Action{};
    std::array<QAction*, 10> mnu_Edit{};
    QAction *mnu_Edit_Undo = nullptr, *mnu_Notes = nullptr, *mnu_Help = nullptr;
    QMenu* mnu_EditMenu = nullptr;
    QToolBar* tb = nullptr;
    QWidget *pnlHeader = nullptr, *Panel3D2 = nullptr;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    ErrorSourceWorksheetParts p_;
    // Runs the notes editor, the Run menu, the report's printing and
    // preview, and the windows the worksheet opens.
    Services services_;
    ErrorSourceEditing editing_;
    ErrorSourceData& d;
    bool& Loading;
    bool& SuppressEvents;
    ReferenceValuesPanel* references_ = nullptr;
    SampleAnalysisPanel* typeA_ = nullptr;
    TypeBLimitsPanel* typeB_ = nullptr;
    CopySourcePanel* copy_ = nullptr;
    ImportedResultsPanel* import_ = nullptr;

    void buildLayout();
    void buildMenus();
    void connectPanels();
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
    // The leave handling of the box with the focus, before a command takes the values.
    void commitPendingEntry();
    void leaveBox(QObject* box);
    ErrorSourceData shownSource();
    void ss_FocusChanged(bool in);
    void showImportedResult();
    // The own results back in place of the imported ones.
    void showOwnResults();
    void computeOwnStandardUncertainty();
    void takeParameter(const PickedParameter& p);
    void copyErrorSource(int module, int index);
    void Form_Load();
    void Form_Activate();
    void ShowErrorSource();
    void spn_Resolution_Click(bool up);
    // A limit input changed: the limit and the uncertainty again.
    void limitInputsChanged();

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
    ToolbarCommands toolbarCommands_;
    bool toolbarTableBuilt_ = false;
    bool moduleContext_ = false;
    bool loaded_ = false;
    int SourceModule = 0;
    int SourceRow = 0;
    bool closing_ = false;
    bool WorksheetChanged = false;
    bool CloseCancelled = false;
    WorksheetValues LoadSnapshot;
    double StandardUncertainty = 0.0;
    QString StandardUncertaintyFormat;
    double DegreesOfFreedom = 0.0;
    double uB_ = 0.0;
    // The shown limit and standard deviation the uncertainty takes its
    // decimals from, read once per text.
    ReadText limitText_, stdDeviationText_;
    FormattedValue shownU_, shownUB_, shownDof_;
    JoinedText shownUBText_{WithUnits};
    JoinedText uncertaintyCaption_{[](const QString& u, const QString& units) {
        return QStringLiteral("  ") + u + QLatin1Char(' ') + units;
    }};
    // DegreesOfFreedomCaption of a finite number: two blanks and its digits.
    JoinedText dofCaption_{[](const QString& digits, const QString&) {
        return QStringLiteral("  ") + digits;
    }};
    // DegreesOfFreedomCaption of an infinite number, by the sign that u > 0 shows.
    JoinedText infiniteDofCaption_{[](const QString& sign, const QString&) {
        return sign.isEmpty() ? QString() : QStringLiteral("  ") + sign;
    }};
};
