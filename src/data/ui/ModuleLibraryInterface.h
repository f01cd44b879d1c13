#pragma once
// "Module Library Update": the modal window in which the analyst keeps the
// module library in step with the current system module (CurrentModule):
// its entries, the library's module and parameter lists, the library and
// module file commands, and Return and Select Module, which hand the result
// back in ModuleDialogResult.
#include <QDialog>
#include <QSqlRecord>
#include <array>
#include <memory>
#include <optional>

#include "data/ModuleLibraryFields.h"
#include "document/FileOutcome.h"
#include "model/analysis/StateGroups.h"
#include "platform/ui/WidgetDeclarations.h"

class QPlainTextEdit;
class ModuleRecordsModel;
class QTableView;
class SpreadGrid;

// What the window reads and edits: the module slot it describes with the
// chain around it, the library, and what it hands back to the screen that
// opened it.
struct ModuleLibraryInterfaceParts {
    // The System Model screen that opened the window.
    const QString& callerScreen;
    const int& currentModule;
    ModuleSlots modules;
    QString& moduleLibraryPath;
    // "Select" or "Cancel".
    QString& moduleDialogResult;
    // Set when the library's records were changed.
    bool& moduleLibraryChanged;
    // Set when Select Module wrote the entries into the slot.
    bool& moduleLibraryApplied;
    // Set when Select Module closed the window.
    bool& moduleLibrarySelected;
    // The module list's record when the window closed.
    qint32& selectedModuleIndex;
    bool& errorFlag;
    const int& twipsPerPixelX;
};

// The module file commands on a slot. Each reads or writes the whole slot
// (its rows, equations and notes), more of the analysis than the window's
// parts; the opener runs them over the process's groups.
class ModuleFileCommands {
public:
    virtual ~ModuleFileCommands();
    virtual FileOutcome openFile(int m) = 0;
    virtual FileOutcome closeFile(int m) = 0;
    virtual FileOutcome reloadFile(int m) = 0;
    virtual FileOutcome saveFile(int m) = 0;
    virtual FileOutcome saveFileAs(int m) = 0;
    virtual bool readFile(const QString& path, int m) = 0;
    virtual bool writeFile(const QString& path, int m) = 0;
};

class ModuleLibraryInterface : public QDialog {
    Q_OBJECT
public:
    // owner: the System Model screen that opens the window ("SystemModules"
    // or "SystemModelGUI"); as a ModuleLibraryOwner it gives the row count.
    ModuleLibraryInterface(const ModuleLibraryInterfaceParts& parts,
                           std::unique_ptr<ModuleFileCommands> files, QWidget* owner);
    ~ModuleLibraryInterface() override;
    // The parts of the groups that the window works on, and the module file
    // commands over them.
    static ModuleLibraryInterfaceParts partsOf(const StateGroups& groups);
    static std::unique_ptr<ModuleFileCommands> fileCommandsOver(const StateGroups& groups);

    void Form_Load();
    void Form_Activate();

    // Menus, buttons and toolbar.
    void mnu_Exit_Click(int index);         // 1 Return, 2 Select Module
    void mnu_FileOptions_Click(int index);  // 0 Open, 1 Save, 2 Save As module
    void mnu_NewDatabase_Click();
    void mnu_OpenDatabase_Click();
    void mnu_SaveDatabaseAs_Click();
    void mnu_CloseDatabase_Click();
    void mnu_Edit_Options_Click(int index);
    void mnu_Edit_Actions_Click(int index);
    void mnu_HelpTopic_Click(int index);
    void cmd_Click(int index) { mnu_Edit_Options_Click(index); }
    void tb_ButtonClick(const QString& key);

    // The entries.
    void ShowModuleFields();
    void CaptureModuleFields();
    // What the boxes hold now (the rows from the working copy).
    ModuleFields entries() const;
    // "Enter Data from the System Model Screen" (also "... System GUI Screen").
    void EnterDataFromAnalysis();
    void EnterDataFromModuleList();
    // True when a module file was opened into the slot.
    bool ConfirmAndOpenModuleFile();

    // The library and its lists.
    void LocateModuleLibrary();
    // Re-reads the module list in its chosen order and stands on the module
    // with that index (the first when it is not listed).
    void RequeryModules(qint64 moduleIndex);
    void ss_ModuleList_Click(int column, int row);
    void ShowModuleParameters(int row);
    void opt_ShowParameters_Click(int index);
    void tabSections_Click(int tab);
    // The tab strip's pointer at (x, y) in twips from its top left corner.
    bool tabPointerIsCustom(int x, int y) const;
    void cbo_SortKey_Click(int index);
    void ShowRowStatus(int tab);
    void ShowSortStatus(int list);
    void SortModuleList();
    void SortParameterList();
    void ArrangeControls();

    // The parameter grid's filled rows 1 to its last row with data.
    QList<LibraryParameterRow> parameterRows() const;
    // The parameter rows of the module the window describes, which Add and
    // Update store: the grid while it shows the current analysis's rows
    // (edited there or not), else the analysis's rows as the window copied
    // them; the grid then shows a library module's rows, not this module's.
    QList<LibraryParameterRow> moduleParameterRows() const;
    // What the module takes back into its own rows: the grid's rows while it
    // shows the analysis's, else none (a library module's rows are never
    // written into this module).
    QList<LibraryParameterRow> analysisGridRows() const;
    // The module list's current record; nothing when the list is empty.
    std::optional<QSqlRecord> currentModuleRecord() const;
    int moduleListCount() const { return int(modules_.size()); }
    // The module list's active row (1 for the first record, 0 for none).
    int moduleListActiveRow() const;

    // Members that the Parts name.
    qint32 LibraryModuleIndex = 0;
    int FocusedList = 0;
    std::array<int, 2> ModuleSortKeyIndex{-1, -1};
    int ParameterSortKeyIndex = -1;
    bool ShowAnalysisParameters = false;
    bool RestoreAvailable = false;
    bool OpeningModuleFile = false;
    int ModuleListRow = 0;
    ModuleFields WorkingCopy;
    ModuleSnapshot EntrySnapshot;
    std::array<LibraryParameterRow, kLibraryRows + 1> AnalysisParameterCopy;

    // Controls by their names.
    QToolBar* tb = nullptr;
    QTabWidget* tabSections = nullptr;
    std::array<QLineEdit*, 14> txt_GeneralData{};
    std::array<QLabel*, 14> pnl_GeneralData{};
    std::array<QLineEdit*, 10> txt_Data{};
    QPlainTextEdit* txt_Comments = nullptr;  // txt_Data(8)
    std::array<QPushButton*, 6> cmd{};
    QTableView* ss_ModuleList = nullptr;
    SpreadGrid* ss_Parameters = nullptr;
    std::array<QRadioButton*, 2> opt_ShowParameters{};
    std::array<QLabel*, 3> pnl_StatusLabel{};
    std::array<QComboBox*, 2> cbo_SortKey{};
    QLabel* pnl_RowIndex = nullptr;
    std::array<QAction*, 3> mnu_FileOptions{};
    QAction* SepFile1 = nullptr;
    std::array<QAction*, 9> mnu_Edit_Options{};
    QMenu* mnu_Edit = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildControls();
    void BuildToolbar();
    QWidget* buildGeneralTab();
    QWidget* buildTechnicalTab();
    QWidget* buildModuleListTab();
    void fillModuleList();
    void selectModuleRow(int row);
    void clearParameterGrid();
    // The [Module Index] of a module list row; empty past the last record.
    QString moduleIndexOfRow(int row) const;
    void listParametersOfRow(int row);
    // Rows 1 to n of the module's labels and descriptions into
    // AnalysisParameterCopy, and (show) into the grid.
    void copyAnalysisRows(int n);
    void showAnalysisRows(int n);
    void showParameterRecords(const QList<QSqlRecord>& rows);
    QString dataText(int k) const;
    void setDataText(int k, const QString& text);
    void closeWith(const QString& result);
    bool isGuiOwner() const;
    QString ownerScreenText() const;  // "System GUI Screen" or "System Model Screen"
    int ownerGridRows() const;
    void saveModule();
    void takeSavedFile();
    bool checkRequiredEntries();

    ModuleLibraryInterfaceParts p_;
    std::unique_ptr<ModuleFileCommands> files_;
    QWidget* owner_;
    QString callerScreen_;
    int m_ = 0;
    bool activated_ = false;
    bool closing_ = false;
    QList<QSqlRecord> modules_;
    ModuleRecordsModel* moduleModel_ = nullptr;
};

// Opens the window modally for CurrentModule from owner, as the System Model
// screens do after they emptied ModuleDialogResult.
void ShowModuleLibraryInterface(Analysis& analysis, Session& session, Settings& settings,
                                QWidget* owner);
