#pragma once
// The System Model's commands, one table for both views (the grid and the
// diagram): where each stands in each view's menus and toolbar, its caption
// there, its state after an Edit menu update and what it runs. Both views
// build their menu bars and toolbars from it and run its commands through
// SystemCommandView, so that a command is written once.
#include <QKeySequence>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "system/ui/SystemModelGUIMenuState.h"
#include "system/ui/SystemModelMenuState.h"

class QMenuBar;
class QWidget;
struct WorksheetToolbarEntry;

enum class SystemViewKind { Grid, Diagram };

// What a command asks of the view it runs on. An item index is the view's
// own where the views number an item family apart (Edit, Go To, Help).
class SystemCommandView {
public:
    virtual ~SystemCommandView() = default;
    // File: 0 New, 1 Open, 2 Save, 3 Save As, of the analysis or of the
    // module shown; recent analysis k (1 to 4).
    virtual void analysisFile(int item) = 0;
    virtual void moduleFile(int item) = 0;
    virtual void recentAnalysis(int k) = 0;
    // The module's or the system's report printed or previewed.
    virtual void report(bool system, bool preview) = 0;
    // The toolbar's Print and Preview: the report of what the view shows.
    virtual void shownReport(bool preview) = 0;
    // Report options: 0 elements, 1 fonts, 2 nomenclature.
    virtual void reportOptions(int item) = 0;
    virtual void exitProgram() = 0;
    virtual void undo() = 0;
    // 0 Cut, 1 Copy, 2 Paste, 3 Delete, 4 Select All on the focused control.
    virtual void clipboard(int item, bool toolbar) = 0;
    // Insert or Delete Row on the parameter grid's selected rows.
    virtual void parameterRows(bool insert, bool toolbar) = 0;
    virtual void findReplace() = 0;
    virtual void updateUnits() = 0;
    // Update Module Library (true) or Select Module from Library.
    virtual void moduleLibrary(bool update) = 0;
    // View: 0 the system diagram, 1 the output equations, 2 the error models.
    virtual void viewer(int item) = 0;
    virtual void pareto() = 0;
    // Tools: worksheet 0 to 5 on the module or its selected row.
    virtual void worksheet(int item) = 0;
    virtual void correlations() = 0;
    // 0 Recalc Selected, 1 Recalc All.
    virtual void recalc(int item, bool toolbar) = 0;
    virtual void coverageFactor() = 0;
    virtual void options() = 0;
    virtual void startupScreen(int item) = 0;
    // Notes: 0 module notes, 1 include them, 3 system notes, 4 include them.
    virtual void notes(int item) = 0;
    virtual void runProgram(int item) = 0;
    virtual void goTo(int item) = 0;
    virtual void help(int item) = 0;
    // The commands only one view has.
    virtual void moduleName() {}
    virtual void coefficientEquation() {}
    virtual void addParameters() {}
    virtual void screenHelp() {}
    virtual void clearDiagram() {}
    virtual void copyDiagram() {}
    virtual void freeObjects() {}
    virtual void zoom(int) {}
    virtual void updateSystemInput() {}
    // 0 Add, 1 Insert, 2 Delete Module.
    virtual void moduleCommand(int) {}
};

// Where an item stands in one view's menus: the menu holding it (an object
// name; "bar" the menu bar itself), its rank there, its object name and
// index, its caption ("-" a separator; an item others name as their menu is
// a submenu).
struct SystemMenuPlace {
    const char* menu = nullptr;  // none: the view has no such item
    int rank = 0;
    const char* name = nullptr;
    int index = -1;
    const char* caption = nullptr;
    const char* shortcut = nullptr;
    bool checkable = false;
    // Hidden or disabled until the menu state says otherwise.
    bool hidden = false;
    bool disabled = false;
    // The key every program gives the command, where the caption gives none.
    QKeySequence::StandardKey key = QKeySequence::UnknownKey;

    SystemMenuPlace withShortcut(const char* s) const;
    SystemMenuPlace withKey(QKeySequence::StandardKey k) const;
    SystemMenuPlace checked() const;
    SystemMenuPlace hiddenFirst(bool alsoDisabled = false) const;
    SystemMenuPlace disabledFirst() const;
};

// Where a command's button stands in one view's toolbar: rank / 100 is its
// group, a separator stands before each group that shows a button.
struct SystemToolPlace {
    const char* key = nullptr;  // none: no button in this view
    const char* tip = nullptr;
    int rank = 0;
    // The button follows the command's menu item: shown only while the item
    // is, or else shown as `absentKey` (a button that does nothing).
    bool followsItem = false;
    const char* absentKey = nullptr;
    // The item followed where it is another command's.
    const char* shownWith = nullptr;
    int shownIndex = -1;
};

// What an Edit menu update has found, for the items' states.
struct SystemEditState {
    SystemViewKind view = SystemViewKind::Grid;
    SystemEditMenuItems grid;
    GuiEditMenu diagram;
    // Find/Replace's caption in the grid view, empty where it is hidden.
    QString gridFind;
    bool undoEnabled = false;
};

// What a Tools menu update has found, for the items' states.
struct SystemToolsState {
    SystemViewKind view = SystemViewKind::Grid;
    // The focus is in the parameter grid (the diagram view: on one of its cells).
    bool onParameterRow = false;
    // The parameter rows the grid holds.
    int rows = 0;
    // The diagram's objects selected.
    int selected = 0;
    bool outputEquation = false;
};

// An item's state after a menu update; what is left unset stays.
struct SystemItemState {
    std::optional<bool> visible, enabled;
    QString caption;  // empty: kept
    // The new caption keeps the key text after the tab ("\tShift+Ins").
    bool keepKeyText = false;
};

struct SystemCommandCall {
    SystemViewKind view;
    int index;  // the item's index in that view, -1 for a single item
    bool toolbar;
};

struct SystemCommand {
    SystemMenuPlace grid, diagram;
    SystemToolPlace gridTool, diagramTool;
    // Empty for separators, submenus and menus.
    std::function<void(SystemCommandView&, const SystemCommandCall&)> run;
    // Empty where the Edit or the Tools menu update leaves the item alone.
    std::function<SystemItemState(const SystemEditState&)> editState;
    std::function<SystemItemState(const SystemToolsState&)> toolsState;

    const SystemMenuPlace& place(SystemViewKind view) const;
    const SystemToolPlace& tool(SystemViewKind view) const;
};

// Every command, separator and menu of both views.
const std::vector<SystemCommand>& SystemCommands();

// The menu bar of a view from the table; its items run on `view`, and a top
// menu named in `opening` runs that when it opens.
struct SystemMenuOpening {
    const char* menu;
    std::function<void()> run;
};
void BuildSystemMenuBar(QWidget& form, QMenuBar* bar, SystemViewKind kind,
                        SystemCommandView& view, const std::vector<SystemMenuOpening>& opening = {});
// The toolbar's buttons of a view from the table, by the menu items the bar
// shows now; a button runs its command through `press` with its key.
std::vector<WorksheetToolbarEntry> SystemToolbarEntries(
    const QMenuBar* bar, SystemViewKind kind, const std::function<void(const QString&)>& press);
// The command of toolbar key `key` run on `view`; false when the key runs
// nothing.
bool RunSystemToolbarKey(SystemViewKind kind, SystemCommandView& view, const QString& key);
// The states an Edit or a Tools menu update gives the items of the view's
// menu bar.
void ApplySystemEditState(QMenuBar* bar, const SystemEditState& state);
void ApplySystemToolsState(QMenuBar* bar, const SystemToolsState& state);
