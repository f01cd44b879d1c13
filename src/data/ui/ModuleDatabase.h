#pragma once
// "Module Library Access": the modal window in which the analyst browses the
// module library, sorts its module and parameter lists, opens another
// library, keeps it up to date through the update window, selects a module's
// file for the slot CurrentModule (ModuleDialogResult "Select"; Return gives
// "Cancel") and manages where the module files lie.
#include <QDialog>
#include <QSqlRecord>
#include <array>
#include <functional>
#include <optional>

#include "model/AnalysisTypes.h"
#include "model/analysis/StateGroups.h"
#include "platform/ui/WidgetDeclarations.h"

struct WorksheetServices;
class ModuleRecordsModel;
class QTableView;
class SpreadGrid;
struct ModuleFileStep;

// What the window reads and edits: the slot it selects a file for and the
// slots' files, the library's path, the result it hands back, what the update
// window reports, and the folder the folder picker starts from and returns.
struct ModuleDatabaseParts {
    const int& currentModule;
    SlotTexts& moduleFilePath;
    SlotTexts& moduleFileName;
    SlotTexts& moduleFileFolder;
    QString& moduleLibraryPath;
    // "Select" or "Cancel".
    QString& moduleDialogResult;
    // Cleared before the update window opens, set there when the library changed.
    bool& moduleLibraryChanged;
    // The module the update window stood on when it closed.
    const qint32& selectedModuleIndex;
    QString& folderPickerFolder;
    QString& folderPickerDrive;
    bool& errorFlag;
};

// The windows it opens, each modal over the widget it is given: the module
// library update window, and the folder picker on folderPickerFolder (which
// sets errorFlag when cancelled).
struct ModuleDatabaseOpeners {
    std::function<void(QWidget*)> updateLibrary;
    std::function<void(QWidget*)> chooseFolder;
};

class ModuleDatabase : public QDialog {
    Q_OBJECT
public:
    ModuleDatabase(const ModuleDatabaseParts& parts, ModuleDatabaseOpeners openers, QWidget* owner);
    ~ModuleDatabase() override;
    // The parts of the groups that the window works on, and the windows it
    // opens over them.
    static ModuleDatabaseParts partsOf(const StateGroups& groups);
    static ModuleDatabaseOpeners openersOver(const StateGroups& groups,
                                             const WorksheetServices& services);

    void Form_Load();
    void Form_Activate();
    void LocateModuleLibrary();

    // The lists.
    void ss_Modules_CellClicked(int column, int row);
    void SortModuleList();
    void SortParameterList();

    // Menus and toolbar.
    void mnu_Exit_Click(int index);  // 0 Return, 1 Select
    void mnu_OpenDatabase_Click();
    void mnu_UpdateLibrary_Click();
    void mnu_Help_Click();
    void tb_ButtonClick(const QString& key);

    // Module File Location Management.
    void cmdLocation_Click(int index);
    void ChangeModuleFileLocation();
    void MoveModuleFile(const QString& source, const QString& target);
    void CopyModuleFileToDefault(const QString& source, const QString& target);
    void MoveAllModuleFiles();
    void SetAllModuleLocations();
    void CopyAllModuleFiles();

    // The library the lists show ("" when none is connected).
    const QString& connectedLibrary() const { return library_; }
    int moduleCount() const { return int(modules_.size()); }
    // The module list's active row (1 for the first record).
    int activeModuleRow() const;
    std::optional<QSqlRecord> currentModuleRecord() const;
    QString statusText(int panel) const;  // 1 modules, 2 parameters

    // Controls by their names.
    QToolBar* tb = nullptr;
    QFrame* pic_Header = nullptr;
    std::array<QFrame*, 2> pnl_SubHeader{};
    std::array<QComboBox*, 3> cbo_SortKey{};
    QTableView* ss_Modules = nullptr;
    SpreadGrid* ss_Parameters = nullptr;
    QFrame* pnl_FileSpecs = nullptr;
    std::array<QLabel*, 3> pnl_FileData{};
    std::array<QPushButton*, 8> cmdLocation{};
    QStatusBar* sb = nullptr;
    std::array<QLabel*, 2> sbPanel{};

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildControls();
    QFrame* buildFileSpecs();
    void BuildToolbar();
    void showStatus();
    void showFilePanels();
    void showModules(const QList<QSqlRecord>& rows);
    // Makes the module with that index the current record (the first when
    // it is not listed), without loading its parameters.
    void standOnModule(qint64 moduleIndex);
    void selectRow(int row);
    qint64 currentModuleIndex() const;
    void closeWith(const QString& result);
    // Re-reads the module list in the order of the sort boxes (the default
    // order when one is empty) and stands on the module.
    void requeryModules(qint64 moduleIndex);
    // The file step of the current module from source to target, its record
    // then naming the target; and running one, the list read again after it.
    ModuleFileStep fileStep(const QString& source, const QString& target) const;
    void runFileStep(const ModuleFileStep& step);
    // The folder picker from start; nothing when cancelled.
    std::optional<QString> chooseFolder(const QString& start);
    void storeDefaultLocation(const QString& folder);
    QString panelText(int i) const;
    // The prompt of the commands on all modules without a default; then
    // New Default.
    void askForDefault();
    void setButtonColour(int index, bool highlighted);

    ModuleDatabaseParts p_;
    ModuleDatabaseOpeners openers_;
    QWidget* owner_;
    int m_ = 0;
    bool activated_ = false;
    bool closing_ = false;
    QString library_;
    QList<QSqlRecord> modules_;
    ModuleRecordsModel* moduleModel_ = nullptr;
};

// Opens the window modally for CurrentModule from owner, as the System Model
// screens do after they emptied ModuleDialogResult.
void ShowModuleDatabase(Analysis& analysis, Session& session, Settings& settings,
                        const WorksheetServices& services, QWidget* owner);
