#pragma once
// The System Model GUI window (screen "System GUI"): the module chain drawn
// as a block diagram on the canvas, with a palette of instrument symbols, a
// column and a row of drawing tools, above the module panel of the current
// module (the second view of the module panel, no description column). A
// block stands for a module through its "Number" and "Name" attributes.
#include <QMap>
#include <QPicture>
#include <QPointer>
#include <QRect>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "system/panel/ModulePanelSnapshot.h"
#include "system/ui/ModuleReferenceCopy.h"
#include "system/ui/SystemViewShared.h"
#include "ui/MainScreenPage.h"

class QTableWidget;
class QTextEdit;
class QToolBar;
class QToolButton;
class QFrame;
class DiagramCanvas;
class DiagramScene;
class DiagramToolsPanel;
class SymbolPalettePanel;
class SystemDiagramPanel;
class SystemTablesPanel;
class ModuleEquationsPanel;
class ModuleIdentityPanel;
class ModuleViewsPanel;
class ParameterGridPanel;
class SystemCommandView;
struct ModuleForm;
struct ModuleRowResult;
struct GuiEditMenuInput;

class SystemModelGUI final : public SystemModelView {
    Q_OBJECT
public:
    SystemModelGUI(const MainScreenInfo&, const MainScreenGroups&, const WorksheetServices&,
                   QWidget* parent = nullptr);
    ~SystemModelGUI() override;

    void pressCommitButton() override;

    DiagramScene& canvas();
    // The picture of the diagram shown, with its extents in twips.
    QPicture diagramPicture(QRect& extents) const;

    // ---- set-up ----
    void SetVideoFormat();
    void Form_Activate();
    void UpdateNotesMenu();
    void UpdateEditMenu();
    void UpdateToolsMenu();

    // ---- canvas and blocks ----
    void MetaDraw_ObjectSelected();
    // A palette item ("shape:<index>" or "symbol:<key>") dropped at x, y
    // (twips relative to the canvas).
    void MetaDraw_DragDrop(const QString& source, double x, double y);
    void MetaDraw_LostFocus();
    void MetaDraw_Notify();
    void SetSelectedObjectKey(const QString& key, const QString& text);
    void mnu_Clear_Click();
    void mnu_Undo_Click();
    void mnu_EditOption_Click(int index);
    void mnu_StartupScreen_Click(int index);

    // ---- module panel ----
    // The panel shows no module, the status bar names none.
    void ClearModulePanel();
    // The current module in the panel, the main window's title and the
    // status bar naming it; an empty panel outside the chain.
    void RefreshModuleDisplay();
    void pnl_AddParameters_Click();
    // Index 0 Recalc Selected, 1 Recalc All.
    void mnu_Autocalc_Click(int index);
    void RecalcAllCoefficientsQuietly();
    void cmdUpdate_Click();
    // The receiver of the worksheets opened on a module row or on the
    // module input: the panel writes the row, the window shows it.
    void receiveModuleRow(const ModuleRowResult& result);
    // The system input's bias worksheet.
    void cmdSysInput_Click();
    void ss_modules_CellClicked(int column, int row);
    // Makes the module in txt_ModuleNumber current; false when the number
    // is refused.
    bool SelectModuleByNumber();
    void txt_ModuleName_LostFocus();
    void txt_ModuleNumber_LostFocus();
    // The views: the tab left is hidden, the strip's current one shown.
    void tab_Views_TabClicked(int previousTab);

    // ---- module panel: selection and report-back ----

    // ---- diagram files, hand-over, closing and the toolbar ----
    // The backup of the canvas and the system's results back to the tables;
    // false (the user told) when the backup could not be written.
    bool SaveDiagramAndResults();
    void mnu_Exit_Click();
    // 0 New, 1 Open, 2 Save, 3 Save As Analysis.
    void mnu_FileOption_Click(int index);
    // 0 Print, 1 Preview Selected Module, 2 Print, 3 Preview System
    // Analysis, 4 Report Options.
    void mnu_Print_Click(int index);
    // What leaving for screen `target` recomputes, before the unload.
    void LeaveForScreen(const QString& target);
    void leaveForScreen(const QString& next) override { LeaveForScreen(next); }
    bool validateBeforeLeaving() override;
    void BuildToolbar();
    void tb_ButtonClick(const QString& key);

    // ---- the link between blocks and modules ----
    // After a module was inserted ("Insert": from = the count before, to =
    // the new number) or deleted ("Delete": to = the deleted number), the
    // blocks take their modules' new numbers and names.
    void RenumberDiagramModules(int from, int to, const QString& mode);

    // ---- menu state ----
    void mnu_CFacCalculator_Click();
    // The focused control and the diagram as the Edit menu update reads them.
    GuiEditMenuInput editMenuInput() const;

    // ---- modules and equation files ----
    // An empty module slot at CurrentModule.
    void InsertSystemModule();
    // 0 Add, 1 Insert, 2 Delete Module (the menu bar's own items).
    void mnu_EditModule_Click(int index);
    // The tie of the two equation boxes to their files.
    const ModulePanelFiles& equationFiles() const { return files_; }
    // The module shown committed into the tables before a module command.
    void commitShownModule();
    // The series-system step that ends each module command.
    void endModuleCommand();
    void addModule();
    void insertModuleInBox();
    void deleteModuleInBox();

    // ---- File and Edit commands ----
    // 0 New, 1 Open, 2 Save, 3 Save As Module; 1 to 4 the recent analyses.
    void mnu_FileModule_Click(int index);
    void mnu_File_List_Click(int index);
    void OpenRecentAnalysis(int index);
    void EditFindReplace();
    void mnu_FreeObject_Click();
    void mnu_Units_Click();
    // 0 Update Module Library, 1 Select Module from Library.
    void mnu_UpdateLibrary_Click(int index);
    void mnu_UpdateSysInput_Click();
    void showOpenedAnalysis();
    // The File menu's entries of the recent analyses, from RecentFiles.
    void showRecentFiles();
    // Open Module reads the file the library named; Save Module runs Save
    // Module As (after Update Module Library).
    bool OpenLibraryModule = false;
    bool SaveModuleAsNext = false;

    // ---- Tools, View, Print, Notes and navigation menus ----
    void mnu_Tools_Click(int index);
    void mnu_Worksheet_Click(int index);
    void mnu_Correlations_Click();
    void mnu_View_Click(int index);
    void mnu_Notes_Click(int index);
    void mnu_Options_Click();
    void mnu_Run_Click(int index);
    void mnu_GoToTopic_Click(int index);
    void mnu_Help_Click(int index);
    // The hidden Worksheets pop-up of the parameter grid's row header.
    class QMenu* mnu_Worksheets = nullptr;

    // ---- controls, by the names of the form ----
    QToolBar* tb = nullptr;
    QFrame* pnl_ModuleData = nullptr;
    QTabWidget* tab_Views = nullptr;
    QPushButton* cmd_LostFocus = nullptr;
    QLabel* Lbl_TextHeight = nullptr;
    DiagramCanvas* MDraw = nullptr;
    DiagramCanvas* mdrIcon = nullptr;

    // Form variables.
    int canvasHeight = 0;
    int canvasWidth = 0;
    int DisplayedModule = 0;

private:
    // The equation box or the parameter grid that last had the focus: what
    // Find and Replace works on.
    QPointer<QObject> editTarget_;
    // The main window's title for this screen and the analysis shown.
    void showCaption();
    // The status bar names the current module.
    void showModuleStatus();
    void place(QWidget* w, const QRect& twips) const;
    void buildControls();
    void buildModulePanel();
    void connectModulePanel();
    void buildMenus();
    void Form_Load();
    // False (the user told) when the diagram could not be kept.
    bool Form_Unload();
    bool panelQuiet_ = false;
    bool unloaded_ = false;
    bool recalcRunning_ = false;
    bool showRecalcMessages_ = false;
    // Add Parameters commits the equation being typed: its messages wait.
    bool addingParameters_ = false;
    QWidget* body_ = nullptr;
    SystemDiagramPanel* diagram_ = nullptr;
    DiagramCanvas* MetaDraw = nullptr;  // the diagram's canvas
    DiagramToolsPanel* tools_ = nullptr;
    SymbolPalettePanel* palettes_ = nullptr;
    SystemTablesPanel* tables_ = nullptr;
    // The base class's equations_ is the module's equation engine.
    ModuleEquationsPanel* equationsPanel_ = nullptr;
    ModuleIdentityPanel* identity_ = nullptr;
    ParameterGridPanel* grid_ = nullptr;
    ModulePanelFiles files_;

    // The menu updates run on the focus changes of the window's controls.
    void connectMenuState();
    ModuleViewsPanel* views_ = nullptr;

    // The views of the module panel layer.
    friend class SystemModelGUIMenuView;
    friend class DiagramModulePanelView;
    friend class DiagramCommandView;
    // What the command table runs on this view.
    std::unique_ptr<SystemCommandView> commands_;

public:
    // The reference copy of the module shown.
    ModuleReferenceCopy ModuleReference{analysis_, session_, files_};
};

std::unique_ptr<SystemCommandView> MakeDiagramCommandView(SystemModelGUI& form);

// Gives screen 7 this window, and the system report its diagram.
void registerSystemModelGUIScreen(const Session& session);
