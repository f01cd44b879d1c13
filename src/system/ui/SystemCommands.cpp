/*
 * Keeps the commands of the system's grid and diagram views in one table and derives both views'
 * menu bars and toolbars from it. A row pairs a place in either menu with optional toolbar places,
 * a handler and functions that work out the item's state. BuildSystemMenuBar comes first, because
 * the state functions and the toolbar list look up the items it creates. The states then show,
 * hide, enable or rename those items, and SystemToolbarEntries reads the resulting visibility.
 * Menu and toolbar both end in the same handler, called with the view, the item's index and a flag
 * for the toolbar.
 */
#include "system/ui/SystemCommands.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <map>

#include "model/Screens.h"
#include "ui/MenuTree.h"
#include "ui/WorksheetMenus.h"
#include "ui/WorksheetToolbar.h"

// Works on a copy, as the other modifiers here do, so calls can be chained on a temporary. This
// text goes to the menu tree with the entry; a key given by withKey is bound after the menus are
// built, and only if the item has no shortcut by then.
SystemMenuPlace SystemMenuPlace::withShortcut(const char* s) const {
    SystemMenuPlace p = *this;
    p.shortcut = s;
    return p;
}

// Holds a standard key rather than a key text, so that the actual keys are looked up for the
// running platform when the menu bar is built.
SystemMenuPlace SystemMenuPlace::withKey(QKeySequence::StandardKey k) const {
    SystemMenuPlace p = *this;
    p.key = k;
    return p;
}

// Makes the item checkable only; it does not set the check mark.
SystemMenuPlace SystemMenuPlace::checked() const {
    SystemMenuPlace p = *this;
    p.checkable = true;
    return p;
}

// Overwrites the disabled flag as well as setting the hidden one: after disabledFirst(), a call
// with false would make the item enabled again. Both flags give just the state at building, which
// a state function may change later.
SystemMenuPlace SystemMenuPlace::hiddenFirst(bool alsoDisabled) const {
    SystemMenuPlace p = *this;
    p.hidden = true;
    p.disabled = alsoDisabled;
    return p;
}

// The item starts disabled and stays so until something enables it, such as an edit state with
// enabled set to true.
SystemMenuPlace SystemMenuPlace::disabledFirst() const {
    SystemMenuPlace p = *this;
    p.disabled = true;
    return p;
}

// Any view other than Grid gets the diagram place. A command missing from that view still returns
// a place, one with a null menu, so callers test menu before using the rest.
const SystemMenuPlace& SystemCommand::place(SystemViewKind view) const {
    return view == SystemViewKind::Grid ? grid : diagram;
}

// As with place(), a command without a button in the view returns a tool place whose key is null.
const SystemToolPlace& SystemCommand::tool(SystemViewKind view) const {
    return view == SystemViewKind::Grid ? gridTool : diagramTool;
}

namespace {

using Place = SystemMenuPlace;
using Tool = SystemToolPlace;
using V = SystemCommandView;
using Call = SystemCommandCall;
using Run = std::function<void(V&, const Call&)>;
using State = std::function<SystemItemState(const SystemEditState&)>;
constexpr SystemViewKind kGrid = SystemViewKind::Grid;

// For an item that shares its name with others and is told apart by index. The index also reaches
// the handler, so it has to match the numbering the handler expects.
Place at(const char* menu, int rank, const char* name, int index, const char* caption) {
    return {menu, rank, name, index, caption};
}
// For an item whose name stands alone; -1 marks that it has no index.
Place at(const char* menu, int rank, const char* name, const char* caption) {
    return {menu, rank, name, -1, caption};
}
// A separator is an ordinary place with the caption "-". It keeps a name and rank so that it can
// be sorted, found and hidden like any other item.
Place sep(const char* menu, int rank, const char* name, int index = -1) {
    return {menu, rank, name, index, "-"};
}

// An unset optional means "leave as it is", which differs from false: item({}, false) disables the
// item without touching its visibility. An empty caption likewise keeps the present text.
SystemItemState item(std::optional<bool> visible, std::optional<bool> enabled,
                     const QString& caption = {}, bool keepKeyText = false) {
    SystemItemState s;
    s.visible = visible;
    s.enabled = enabled;
    s.caption = caption;
    s.keepKeyText = keepKeyText;
    return s;
}
// Leaves the enabled state alone, so an item that was disabled before is still disabled when it is
// shown.
SystemItemState shown(bool on) {
    return {on, std::nullopt, {}, false};
}
// One flag drives both properties, so a hidden item is disabled too and comes back enabled.
SystemItemState shownEnabled(bool on, const QString& caption = {}, bool keepKeyText = false) {
    return {on, on, caption, keepKeyText};
}

// A state for one view only; the other view's item is left alone.
State diagramState(std::function<SystemItemState(const SystemEditState&)> f) {
    // For the grid view it returns an empty state, in which nothing is set, so applyStates changes
    // nothing on that item.
    return [f](const SystemEditState& s) { return s.view == kGrid ? SystemItemState{} : f(s); };
}
// Needed where the two views draw on different parts of the edit state, s.grid and s.diagram; just
// the function of the current view is called.
State bothStates(State grid, State diagram) {
    return [grid, diagram](const SystemEditState& s) {
        return s.view == kGrid ? grid(s) : diagram(s);
    };
}

// The order of the rows matters little for the menus, which are sorted by rank, but it breaks ties
// between equal ranks and decides which row a toolbar key finds first. Names, indexes and ranks
// belong to each view separately, so the two places of a row often differ in all three.
std::vector<SystemCommand> makeTable() {
    std::vector<SystemCommand> t;
    // The arguments are ordered for short calls, with the handler before the buttons, and are put
    // into the struct's own order here. The last member, toolsState, starts empty; a row that
    // needs one sets it through t.back() directly after its add, before another row is appended.
    const auto add = [&t](Place g, Place d, Run run = {}, Tool gt = {}, Tool dt = {},
                          State state = {}) {
        t.push_back({g, d, gt, dt, std::move(run), std::move(state), {}});
    };
    // Stands for "not in this view's menus": its null menu makes the builder and applyStates pass
    // over the row.
    const Place none;

    // ---- the menu bars ----
    add(at("bar", 1, "mnu_File", "&File"), at("bar", 1, "mnu_File", "&File"));
    add(at("bar", 2, "mnu_Edit", "&Edit"), at("bar", 2, "mnu_Edit", "&Edit"));
    // The diagram view puts Tools before View, so the ranks 3 and 4 are swapped between the two
    // places. Its menus also have other names, since there mnu_View and mnu_Tools are the names of
    // the items inside them.
    add(at("bar", 3, "mnu_View", "&View"), at("bar", 4, "mnu_ViewList", "&View"));
    add(at("bar", 4, "mnu_Tools", "&Tools"), at("bar", 3, "mnu_ToolsList", "&Tools"));
    add(none, at("bar", 8, "mnu_StartScreen", "&Startup Screen"));
    add(at("bar", 5, "mnu_NotesMenu", "&Notes"), at("bar", 9, "mnu_NotesList", "&Notes"));
    add(at("bar", 6, "mnu_Run", "&Run"), at("bar", 10, "mnu_RunList", "&Run"));
    add(at("bar", 7, "mnu_GoTo", "&Go To"), at("bar", 11, "mnu_GoTo", "&Go To"));
    add(at("bar", 8, "mnu_Help", "&Help"), at("bar", 12, "mnu_HelpList", "&Help"));
    // Three module commands stand on the diagram view's menu bar itself.
    const State moduleItem = diagramState(
        [](const SystemEditState& s) { return item({}, s.diagram.moduleItems); });
    add(none, at("bar", 5, "mnu_EditModule", 0, "&Add Module"),
        [](V& v, const Call&) { v.moduleCommand(0); });
    // Built disabled, then enabled or disabled again by s.diagram.moduleItems. Adding a module,
    // one row above, has no such state and stays available.
    add(none, at("bar", 6, "mnu_EditModule", 1, "&Insert Module").disabledFirst(),
        [](V& v, const Call&) { v.moduleCommand(1); }, {}, {}, moduleItem);
    add(none, at("bar", 7, "mnu_EditModule", 2, "&Delete Module").disabledFirst(),
        [](V& v, const Call&) { v.moduleCommand(2); }, {}, {}, moduleItem);

    // ---- File ----
    const char* const F = "mnu_File";
    // The handlers in this menu pass fixed numbers instead of the call's index, because the grid
    // numbers these topics from 1 and the diagram from 0. Only the grid places of the File
    // commands carry standard keys.
    add(at(F, 1, "mnu_FileTopic", 1, "&New Analysis").withKey(QKeySequence::New),
        at(F, 1, "mnu_FileOption", 0, "&New Analysis"),
        [](V& v, const Call&) { v.analysisFile(0); }, {"new", "New Analysis", 201},
        {"new", "New Analysis", 201});
    add(at(F, 2, "mnu_FileTopic", 2, "&Open Analysis").withKey(QKeySequence::Open),
        at(F, 2, "mnu_FileOption", 1, "&Open Analysis File"),
        [](V& v, const Call&) { v.analysisFile(1); }, {"open", "Open Analysis File", 202},
        {"open", "Open Analysis File", 202});
    add(at(F, 3, "mnu_FileTopic", 3, "&Save Analysis").withKey(QKeySequence::Save),
        at(F, 3, "mnu_FileOption", 2, "&Save Analysis"),
        [](V& v, const Call&) { v.analysisFile(2); }, {"save", "Save Analysis", 203},
        {"save", "Save Analysis", 203});
    add(at(F, 4, "mnu_FileTopic", 4, "Save Analysis &As ...").withKey(QKeySequence::SaveAs),
        at(F, 4, "mnu_FileOption", 3, "Save Analysis &As..."),
        [](V& v, const Call&) { v.analysisFile(3); }, {"saveAs", "Save Analysis As...", 204},
        {"saveAs", "Save Analysis As...", 204});
    add(sep(F, 5, "mnu_File_Module", 0), sep(F, 5, "FileSep2"));
    // The button belongs to the diagram view alone: the empty braces are the grid's tool place.
    // Ranks 301 to 304 form a toolbar group of their own there, while in the grid view the 300s
    // hold the edit buttons.
    add(at(F, 6, "mnu_File_Module", 1, "New &Module"), at(F, 6, "mnu_FileModule", 0, "New &Module"),
        [](V& v, const Call&) { v.moduleFile(0); }, {}, {"newModule", "New Module", 301});
    add(at(F, 7, "mnu_File_Module", 2, "Open Mo&dule"),
        at(F, 7, "mnu_FileModule", 1, "Open Module &File"),
        [](V& v, const Call&) { v.moduleFile(1); }, {}, {"openModule", "Open Module File", 302});
    add(at(F, 8, "mnu_File_Module", 3, "Save Mod&ule"),
        at(F, 8, "mnu_FileModule", 2, "Save Mo&dule File"),
        [](V& v, const Call&) { v.moduleFile(2); }, {}, {"saveModule", "Save Module", 303});
    add(at(F, 9, "mnu_File_Module", 4, "Save Modu&le As..."),
        at(F, 9, "mnu_FileModule", 3, "Save Mod&ule As..."),
        [](V& v, const Call&) { v.moduleFile(3); }, {},
        {"saveModuleAs", "Save Module As...", 304});
    add(sep(F, 10, "mnu_File_Report", 0), sep(F, 10, "mnu_FileModule", 5));
    // The first argument of report() chooses the system analysis over the module, the second the
    // preview over printing; the four rows cover the four combinations.
    add(at(F, 11, "mnu_File_Report", 1, "&Print Module Report"),
        at(F, 11, "mnu_Print", 0, "&Print Selected Module"),
        [](V& v, const Call&) { v.report(false, false); });
    add(at(F, 12, "mnu_File_Report", 2, "Pre&view Module Report"),
        at(F, 12, "mnu_Print", 1, "Preview Se&lected Module"),
        [](V& v, const Call&) { v.report(false, true); });
    add(at(F, 13, "mnu_File_Report", 3, "Print System Analysis &Report"),
        at(F, 13, "mnu_Print", 2, "Print System Anal&ysis"),
        [](V& v, const Call&) { v.report(true, false); });
    add(at(F, 14, "mnu_File_Report", 4, "Preview S&ystem Analysis Report"),
        at(F, 14, "mnu_Print", 3, "Previe&w System Analysis"),
        [](V& v, const Call&) { v.report(true, true); });
    // Has no handler because it opens a submenu in the grid view. The diagram view has no such
    // submenu and offers the options directly at the same rank, 15.
    add(at(F, 15, "mnu_File_Report", 5, "Repor&t Options"), none);
    // Must equal what menuItemName makes of mnu_File_Report and index 5, since submenus are
    // matched to their parent by this text.
    const char* const options = "mnu_File_Report(5)";
    // One command at two depths: inside the submenu in the grid view, in the File menu itself in
    // the diagram view.
    add(at(options, 1, "mnu_PrintOptions", 0, "Report &Elements"),
        at(F, 15, "mnu_Print", 4, "&Report Options"),
        [](V& v, const Call&) { v.reportOptions(0); },
        {"configuration", "Select Report Options", 207},
        {"configuration", "Select Report Options", 402});
    add(at(options, 2, "mnu_PrintOptions", 1, "&Fonts"), none,
        [](V& v, const Call&) { v.reportOptions(1); });
    add(at(options, 3, "mnu_PrintOptions", 2, "&Nomenclature"), none,
        [](V& v, const Call&) { v.reportOptions(2); });
    // The toolbar's reports: the module's in the grid view, the selected
    // block's or the system's in the diagram view.
    add(none, none, [](V& v, const Call&) { v.shownReport(false); },
        {"print", "Print Results", 205}, {"print", "Print Report", 400});
    add(none, none, [](V& v, const Call&) { v.shownReport(true); },
        {"preview", "Print Preview", 206}, {"preview", "Print Preview", 401});
    add(sep(F, 16, "mnu_FileListSep"), sep(F, 16, "mnu_FileListSep"));
    static const char* const kGridRecent[] = {"&1 - File 1", "&2 - File 2", "&3 - File 3",
                                              "&4 -  File 4"};
    static const char* const kDiagramRecent[] = {"1 - File 1", "2 - File 2", "3 - File 3",
                                                 "4 - File 4"};
    // The items take ranks 17 to 20, directly after the separator at 16, which is why the next
    // separator stands at 21. A longer list would need the later ranks moved up.
    for (int k = 1; k <= 4; ++k)
        add(at(F, 16 + k, "mnu_File_List", k, kGridRecent[k - 1]),
            at(F, 16 + k, "mnu_File_List", k, kDiagramRecent[k - 1]),
            [](V& v, const Call& c) { v.recentAnalysis(c.index); });
    add(sep(F, 21, "mnu_ExitSep"), sep(F, 21, "FileSep5"));
    add(at(F, 22, "mnu_Exit", "E&xit").withKey(QKeySequence::Quit), at(F, 22, "mnu_Exit", "E&xit"),
        [](V& v, const Call&) { v.exitProgram(); }, {"exit", "Exit Velmoran", 100},
        {"exit", "Exit Velmoran", 100});

    // ---- Edit ----
    const char* const E = "mnu_Edit";
    // The grid state sets just the enabled flag, while the diagram state also shows or hides the
    // item.
    add(at(E, 1, "mnu_Edit_Undo", "&Undo"), at(E, 1, "mnu_Undo", "&Undo").withKey(QKeySequence::Undo),
        [](V& v, const Call&) { v.undo(); }, {"undo", "Undo", 301}, {"undo", "Undo", 600},
        bothStates(
            [](const SystemEditState& s) { return item({}, s.undoEnabled); },
            [](const SystemEditState& s) {
                return item(s.diagram.undo, s.undoEnabled);
            }));
    // The diagram's separator is built visible and hidden by the first edit state applied; no
    // later state shows it again. The grid's is never touched.
    add(sep(E, 2, "UndoSep"), sep(E, 2, "mnu_Sep1"), {}, {}, {},
        diagramState([](const SystemEditState&) { return shown(false); }));
    struct Clip {
        const char* grid;
        const char* diagram;
        QKeySequence::StandardKey key;
        const char* button;
        const char* tip;
    };
    // The position in this list is the command's number everywhere: menu index, argument of
    // clipboard(), and slot in the edit state's arrays. For Paste, i = 2 gives menu rank 5,
    // toolbar rank 304 in the grid and 603 in the diagram. A null button means that the command
    // has no toolbar place.
    static const Clip kClip[] = {
        {"Cu&t\tCtrl+X", "Cu&t\tCtrl+x", QKeySequence::Cut, "cutBlue", "Cut"},
        {"&Copy\tCtrl+C", "&Copy\tCtrl+c", QKeySequence::Copy, "copyBlue", "Copy"},
        {"&Paste\tCtrl+V", "&Paste\tCtrl+v", QKeySequence::Paste, "pasteBlue", "Paste"},
        {"&Delete\tDel", "&Delete\tDel", QKeySequence::UnknownKey, "deleteRed", "Delete"},
        {"Select &All", "Select &All", QKeySequence::UnknownKey, nullptr, nullptr}};
    for (int i = 0; i <= 4; ++i) {
        const Clip& c = kClip[i];
        Place g = at(E, 3 + i, "mnu_EditTopic", i, c.grid);
        // Only the diagram place is given the standard key; in the grid caption the text after the
        // tab just displays one. Delete and Select All hold UnknownKey, which the builder skips.
        Place d = at(E, 3 + i, "mnu_EditOption", i, c.diagram).withKey(c.key);
        if (i == 4) {
            g = g.withShortcut("Ctrl+A");
            d = d.withShortcut("Ctrl+A");
        }
        // The toolbar flag is handed on, so the view can tell a button press from a menu choice;
        // the row and recalculation commands do the same.
        add(g, d, [i](V& v, const Call& call) { v.clipboard(i, call.toolbar); },
            c.button ? Tool{c.button, c.tip, 302 + i} : Tool{},
            c.button ? Tool{c.button, c.tip, 601 + i} : Tool{},
            bothStates(
                [i](const SystemEditState& s) {
                    // Grid items stay visible and are merely greyed, whereas the diagram's are
                    // shown or hidden through the option array.
                    return item(true, s.grid.enabled[std::size_t(i)]);
                },
                [i](const SystemEditState& s) {
                    return shown(s.diagram.option[std::size_t(i)]);
                }));
    }
    add(sep(E, 8, "mnu_EditTopic", 5), sep(E, 8, "mnu_EditOption", 5).hiddenFirst(), {}, {}, {},
        bothStates([](const SystemEditState& s) { return shown(s.grid.separatorShown); },
                   [](const SystemEditState& s) { return shown(s.diagram.option[5]); }));
    // The grid button follows its menu item: while that is hidden, the button appears under the
    // key insertRowDisabled. The diagram button names no such key and so drops out of the toolbar.
    add(at(E, 9, "mnu_EditTopic", 6, "&Insert Parameter").withShortcut("Shift+Ins"),
        at(E, 9, "mnu_EditOption", 6, "&Insert Row").hiddenFirst(),
        [](V& v, const Call& c) { v.parameterRows(true, c.toolbar); },
        {"insertRow", "Insert Parameter", 306, true, "insertRowDisabled"},
        {"insertRow", "Insert Row", 605, true},
        bothStates(
            [](const SystemEditState& s) {
                // The text after the tab has to be added here because this state replaces the
                // whole caption. It also means that the caption is never empty, so the item is
                // renamed each time the state is applied.
                return shownEnabled(s.grid.rowItemsShown,
                                    s.grid.insertCaption + QStringLiteral("\tShift+Ins"));
            },
            [](const SystemEditState& s) {
                // The last argument keeps whatever follows a tab in the item's present text, so
                // the caption in the edit state needs to hold the words only.
                return shownEnabled(s.diagram.option[6], s.diagram.insertCaption, true);
            }));
    add(at(E, 10, "mnu_EditTopic", 7, "&Delete Parameter").withShortcut("Shift+Del"),
        at(E, 10, "mnu_EditOption", 7, "Delete &Row").hiddenFirst(),
        [](V& v, const Call& c) { v.parameterRows(false, c.toolbar); },
        {"deleteRow", "Delete Parameter", 307, true, "deleteRowDisabled"},
        {"deleteRow", "Delete Row", 606, true},
        bothStates(
            [](const SystemEditState& s) {
                return shownEnabled(s.grid.rowItemsShown,
                                    s.grid.deleteCaption + QStringLiteral("\tShift+Del"));
            },
            [](const SystemEditState& s) {
                return shownEnabled(s.diagram.option[7], s.diagram.deleteCaption, true);
            }));
    add(sep(E, 11, "mnu_EditTopic", 8), sep(E, 11, "mnu_EditOption", 8), {}, {}, {},
        bothStates([](const SystemEditState& s) { return shownEnabled(s.grid.rowItemsShown); },
                   [](const SystemEditState& s) { return shown(s.diagram.option[8]); }));
    add(at(E, 12, "mnu_EditTopic", 9, "&Find/Replace"),
        at(E, 12, "mnu_EditOption", 9, "&Find / Replace"),
        [](V& v, const Call&) { v.findReplace(); }, {}, {},
        bothStates(
            [](const SystemEditState& s) {
                // The caption doubles as the visibility flag: an empty one hides the item and
                // leaves its old text in place.
                return item(!s.gridFind.isEmpty(), std::nullopt, s.gridFind);
            },
            [](const SystemEditState& s) {
                return item(s.diagram.option[9], std::nullopt, s.diagram.findCaption,
                                       true);
            }));
    add(sep(E, 13, "mnu_EditTopic", 10), sep(E, 13, "mnu_EditOption", 10), {}, {}, {},
        bothStates([](const SystemEditState& s) { return shown(!s.gridFind.isEmpty()); },
                   [](const SystemEditState& s) { return shown(s.diagram.option[10]); }));
    add(none, at(E, 14, "mnu_Clear", "Clear Dia&gram"), [](V& v, const Call&) { v.clearDiagram(); },
        {}, {}, diagramState([](const SystemEditState& s) { return shown(s.diagram.clear); }));
    add(none, at(E, 15, "mnu_CopyImage", "Cop&y Diagram"),
        [](V& v, const Call&) { v.copyDiagram(); }, {}, {},
        diagramState([](const SystemEditState& s) { return shown(s.diagram.copyImage); }));
    add(none, at(E, 16, "mnu_FreeObject", "Free O&bject"),
        [](V& v, const Call&) { v.freeObjects(); }, {}, {},
        diagramState([](const SystemEditState& s) {
            return item(s.diagram.freeObject, std::nullopt,
                                   s.diagram.freeObjectCaption, true);
        }));
    add(none, sep(E, 17, "mnu_EditSep1"), {}, {}, {},
        diagramState([](const SystemEditState& s) { return shown(s.diagram.editSep1); }));
    // The ranks part here, 14 against 18, because the four rows above exist in the diagram view
    // alone.
    add(at(E, 14, "mnu_EditTopic", 11, "Update U&nits"), at(E, 18, "mnu_Units", "Update &Units"),
        [](V& v, const Call&) { v.updateUnits(); });
    add(sep(E, 15, "mnu_EditTopic", 12), sep(E, 19, "mnu_EditSep3").hiddenFirst(), {}, {}, {},
        diagramState([](const SystemEditState& s) { return shown(s.diagram.editSep3); }));
    // Shared by the two library rows below, so in the diagram view both items appear and vanish
    // together. In the grid view it changes nothing.
    const State library = diagramState(
        [](const SystemEditState& s) { return shownEnabled(s.diagram.library); });
    add(at(E, 16, "mnu_EditTopic", 13, "&Update Module Library"),
        at(E, 20, "mnu_UpdateLibrary", 0, "Update &Module Library").hiddenFirst(),
        [](V& v, const Call&) { v.moduleLibrary(true); }, {"item", "Update Module Database", 402},
        {"item", "Update Module Database", 501, true}, library);
    // In the diagram view this button watches the item mnu_UpdateLibrary with index 0, the update
    // command, rather than its own item with index 1. With no substitute key it disappears while
    // that item is hidden. Its rank puts it before the update button, the reverse of the menu
    // order.
    add(at(E, 17, "mnu_EditTopic", 14, "&Select Module from Library"),
        at(E, 21, "mnu_UpdateLibrary", 1, "&Select Module from Library").hiddenFirst(),
        [](V& v, const Call&) { v.moduleLibrary(false); },
        {"getMTE", "Select Module from Database", 401},
        {"getMTE", "Select Module from Database", 500, true, nullptr, "mnu_UpdateLibrary", 0},
        library);
    add(at(E, 18, "mnu_EditTopic", 15, "&Moduile Name"), none,
        [](V& v, const Call&) { v.moduleName(); });

    // ---- View ----
    const char* const GV = "mnu_View";
    const char* const DV = "mnu_ViewList";
    // The viewers are numbered from 0 in both views, but the grid's topics start at 1, so the
    // handler passes a constant instead of c.index.
    add(at(GV, 1, "mnu_ViewTopic", 1, "System &Diagram"), at(DV, 1, "mnu_View", 0, "System &Diagram"),
        [](V& v, const Call&) { v.viewer(0); }, {"sysDiagram", "System Diagram", 701});
    add(at(GV, 2, "mnu_ViewTopic", 2, "&Module Output Equations"),
        at(DV, 2, "mnu_View", 1, "Module &Output Equations"),
        [](V& v, const Call&) { v.viewer(1); }, {"sysEqn", "System Equation", 702});
    add(at(GV, 3, "mnu_ViewTopic", 3, "Module &Error Models"),
        at(DV, 3, "mnu_View", 2, "Module &Error Models"), [](V& v, const Call&) { v.viewer(2); },
        {"sysErrEqn", "System Error Equation", 703});
    add(sep(GV, 4, "mnu_ViewTopic", 4), sep(DV, 4, "mnu_View", 3).hiddenFirst(), {}, {}, {},
        diagramState([](const SystemEditState& s) { return shown(s.diagram.viewSeparator); }));
    add(at(GV, 5, "mnu_ViewTopic", 5, "&Pareto Diagram"),
        at(DV, 5, "mnu_View", 4, "&Pareto Diagram").hiddenFirst(),
        [](V& v, const Call&) { v.pareto(); }, {"pareto", "Pareto Diagram", 704},
        {"pareto", "Pareto Diagram", 700, true},
        diagramState([](const SystemEditState& s) { return shown(s.diagram.pareto); }));
    add(sep(GV, 6, "mnu_ViewTopic", 6), sep(DV, 6, "mnu_View", 5));
    add(sep(GV, 7, "mnu_ViewTopic", 8), none);
    add(at(GV, 8, "mnu_ViewTopic", 9, "&Coefficient Equation").checked(), none,
        [](V& v, const Call&) { v.coefficientEquation(); },
        {"coeffEqn", "Coefficient Equation", 705});
    // Has no handler, since the zoom steps below make it a submenu: their menu text mnu_View(6) is
    // this item's name with its index.
    add(none, at(DV, 7, "mnu_View", 6, "&Zoom"));
    static const char* const kZoom[] = {"25%",  "50%",  "75%",  "100%", "125%",
                                        "150%", "200%", "300%", "400%"};
    // The index stands for a position in kZoom, not a percentage: choosing "100%" calls zoom(3).
    for (int i = 0; i < 9; ++i)
        add(none, at("mnu_View(6)", i + 1, "mnu_Zoom", i, kZoom[i]),
            [](V& v, const Call& c) { v.zoom(c.index); });

    // ---- Tools ----
    const char* const GT = "mnu_Tools";
    const char* const DT = "mnu_ToolsList";
    static const char* const kGridSheets[] = {
        "Error Source Uncertainty &Worksheet", "&Digital Sampling Error Worksheet",
        "&Computation Error Worksheet",        "&Empirical Equation Worksheet",
        "&Regression Analysis Worksheet",      "&Gains/Losses Calculator"};
    static const char* const kDiagramSheets[] = {
        "Error &Source Worksheet",        "&Digital Sampling Error Worksheet",
        "&Computation Error Worksheet",   "&Empirical Equation Worksheet",
        "&Regression Analysis Worksheet", "&Gains / Losses Calculator"};
    // The same number i selects the captions, the menu index and the argument of worksheet(), so
    // the two caption lists must stay in the same order.
    for (int i = 0; i < 6; ++i) {
        Place d = at(DT, i + 1, "mnu_Tools", i, kDiagramSheets[i]);
        // The diagram view has no empirical equation nor regression window here.
        if (i == 3 || i == 4)
            d = d.hiddenFirst(true);
        add(at(GT, i + 1, "mnu_Worksheets_Action", i, kGridSheets[i]), d,
            [](V& v, const Call& c) { v.worksheet(c.index); },
            i == 5 ? Tool{"gainsLosses", "Gains/Losses Calculator", 801} : Tool{});
        // The worksheets of a parameter row are offered on a row only.
        if (i <= 2)
            t.back().toolsState = [](const SystemToolsState& s) {
                // Applies to both views, as tools states are not split by view unless the function
                // itself looks at s.view.
                return shown(s.onParameterRow);
            };
        // The regression worksheet has no command: offered, never runnable.
        if (i == 4)
            t.back().toolsState = [](const SystemToolsState&) { return item({}, false); };
    }
    add(sep(GT, 7, "ToolsSep1"), sep(DT, 8, "mnu_ToolsSep1").hiddenFirst());
    add(at(GT, 8, "mnu_Correlations", "Co&rrelations"),
        at(DT, 9, "mnu_Correlations", "Correlation Analysis &Worksheet"),
        [](V& v, const Call&) { v.correlations(); }, {"correlations", "Establish Correlations", 802},
        {"correlations", "Establish Correlations", 800});
    // Two rows to correlate, in the diagram view of a selected block.
    t.back().toolsState = [](const SystemToolsState& s) {
        // Three rows with no block selected give false in the diagram view, while two rows are
        // enough in the grid view whatever is selected.
        return item({}, s.rows >= 2 && (s.view == kGrid || s.selected >= 1));
    };
    add(sep(GT, 9, "ToolsSep2"), sep(DT, 10, "mnu_CorrelationsSep"));
    add(at(GT, 10, "mnu_Autocalc_Action", 0, "Recalc &Selected Error Source Coefficient"),
        at(DT, 11, "mnu_Autocalc", 0, "Recalc Se&lected Error Source Coefficient"),
        [](V& v, const Call& c) { v.recalc(0, c.toolbar); });
    t.back().toolsState = [](const SystemToolsState& s) {
        // The grid view needs just the parameter row; the diagram view needs at least one row as
        // well.
        return item({}, s.onParameterRow && (s.view == kGrid || s.rows > 0));
    };
    add(at(GT, 11, "mnu_Autocalc_Action", 1, "Recalc &All Error Source Coefficients"),
        at(DT, 12, "mnu_Autocalc", 1, "Rec&alc All Error Source Coefficients"),
        [](V& v, const Call& c) { v.recalc(1, c.toolbar); },
        {"autocalc", "Recalc Coefficients", 803}, {"autocalc", "Recalc Coefficients", 900});
    t.back().toolsState = [](const SystemToolsState& s) {
        return item({}, s.rows >= 1);
    };
    add(at(GT, 12, "mnu_AddParameters", "Add Parameters from Output &Equation"), none,
        [](V& v, const Call&) { v.addParameters(); });
    // Has effect in the grid view alone, because applyStates skips the row where the place has no
    // menu.
    t.back().toolsState = [](const SystemToolsState& s) {
        return item({}, s.outputEquation);
    };
    add(sep(GT, 13, "ToolsSep3"), sep(DT, 13, "mnu_Autocalc", 2));
    add(none, at(DT, 14, "mnu_UpdateSysInput", "Update System &Input"),
        [](V& v, const Call&) { v.updateSystemInput(); });
    add(none, sep(DT, 15, "mnu_OptionsSep"));
    // The rank, not the place in this table, puts the diagram item seventh, right after the six
    // worksheets. It starts hidden there, yet its button is listed regardless, as the tool place
    // does not follow the item.
    add(at(GT, 14, "mnu_CFacCalculator", "Coverage &Factor Calculator"),
        at(DT, 7, "mnu_CFacCalculator", "Coverage &Factor Calculator").hiddenFirst(),
        [](V& v, const Call&) { v.coverageFactor(); },
        {"calculatorL", "Run Coverage Factor Calculator", 501},
        {"calculatorL", "Run Coverage Factor Calculator", 1000});
    add(at(GT, 15, "mnu_Options", "&Options"), at(DT, 16, "mnu_Options", "&Options"),
        [](V& v, const Call&) { v.options(); });
    add(at(GT, 16, "mnu_Startup", "&Startup Screen"), none);
    // The diagram view gives some items other access keys.
    static const char* const kDiagramStartup[] = {
        "&Analysis Guide",        "Analysis &Description", "&Main Screen",
        "&Subject Parameter Template", "Measuring &Parameter Template", "S&ystem Model",
        "System Model &GUI"};
    // The screens are identified by i, so kDiagramStartup has to keep the order of
    // kStartupScreenMenuCaptions even though the wording differs.
    for (int i = 0; i <= 6; ++i)
        add(at("mnu_Startup", i + 1, "mnu_StartupScreen", i, kStartupScreenMenuCaptions[i])
                .checked(),
            at("mnu_StartScreen", i + 1, "mnu_StartupScreen", i, kDiagramStartup[i]).checked(),
            [](V& v, const Call& c) { v.startupScreen(c.index); });

    // ---- Notes ----
    const char* const GN = "mnu_NotesMenu";
    const char* const DN = "mnu_NotesList";
    // Both views use the same note numbers, with 2 taken by the separator; that is why the system
    // notes begin at notes(3). Only the grid items are checkable.
    add(at(GN, 1, "mnu_Notes", 0, "&Module Notes").checked(),
        at(DN, 1, "mnu_Notes", 0, "&Module Notes"), [](V& v, const Call&) { v.notes(0); }, {}, {},
        diagramState([](const SystemEditState& s) {
            return item({}, s.diagram.moduleNotes);
        }));
    add(at(GN, 2, "mnu_Notes", 1, "&Include in Reports").checked(),
        at(DN, 2, "mnu_Notes", 1, "&Include Notes in Reports"),
        [](V& v, const Call&) { v.notes(1); });
    add(sep(GN, 3, "mnu_Notes", 2), sep(DN, 3, "mnu_Notes", 2));
    add(at(GN, 4, "mnu_Notes", 3, "&System Notes").checked(),
        at(DN, 4, "mnu_Notes", 3, "&System Analysis Notes"), [](V& v, const Call&) { v.notes(3); });
    add(at(GN, 5, "mnu_Notes", 4, "Include in &Reports").checked(),
        at(DN, 5, "mnu_Notes", 4, "Include &Notes in Reports"),
        [](V& v, const Call&) { v.notes(4); });

    // ---- Run ----
    const char* const GR = "mnu_Run";
    const char* const DR = "mnu_RunList";
    struct RunItem {
        const char* grid;
        const char* diagram;
        const char* button;
        const char* tip;
    };
    static const RunItem kRun[] = {
        {RunCaptions::externalApplication, RunCaptions::externalApplication, "run",
         "Run External Application"},
        {"&Speadsheet", RunCaptions::spreadsheet, "spreadsheet", "Run Spreadsheet"},
        {RunCaptions::calculator, RunCaptions::calculator, "calculator", "Run Calculator"},
        {"-", "-", nullptr, nullptr},
        {RunCaptions::runOptions, RunCaptions::runOptions, nullptr, nullptr}};
    for (int i = 0; i <= 4; ++i) {
        const RunItem& r = kRun[i];
        // The separator uses up number 3 so that the run options keep number 4 in the menu and in
        // runProgram(). The first three programs also get buttons, ranked from 601 in the grid and
        // from 1100 in the diagram.
        if (i == 3) {
            add(sep(GR, 4, "mnu_RunAction", 3), sep(DR, 4, "mnu_Run", 3));
            continue;
        }
        add(at(GR, i + 1, "mnu_RunAction", i, r.grid), at(DR, i + 1, "mnu_Run", i, r.diagram),
            [](V& v, const Call& c) { v.runProgram(c.index); },
            r.button ? Tool{r.button, r.tip, 601 + i} : Tool{},
            r.button ? Tool{r.button, r.tip, 1100 + i} : Tool{});
    }

    // ---- Go To: the same items in both views; item 8 is the other view ----
    static const char* const kGoTo[] = {"&Analysis Guide",
                                        "Analysis &Description",
                                        "-",
                                        "Mai&n Screen",
                                        "-",
                                        "Subject &Parameter Template",
                                        "&Measuring Parameter Template",
                                        "-",
                                        nullptr};
    // Separators count as items here, so goTo() receives 0, 1, 3, 5, 6 or 8. For item 8 the
    // caption comes from the conditions below and the null at the end of kGoTo is not read.
    for (int i = 0; i <= 8; ++i) {
        const char* g = i == 8 ? "System &GUI" : kGoTo[i];
        const char* d = i == 8 ? "&System Model" : kGoTo[i];
        if (QLatin1String(g) == QLatin1String("-"))
            add(sep("mnu_GoTo", i + 1, "mnu_GoToTopic", i), sep("mnu_GoTo", i + 1, "mnu_GoToTopic", i));
        else
            add(at("mnu_GoTo", i + 1, "mnu_GoToTopic", i, g),
                at("mnu_GoTo", i + 1, "mnu_GoToTopic", i, d),
                [](V& v, const Call& c) { v.goTo(c.index); });
    }

    // ---- Help: each view numbers its own items ----
    const char* const GH = "mnu_Help";
    const char* const DH = "mnu_HelpList";
    // Passes on the number of the view that made the call, so one topic can arrive under two
    // numbers: "Using Help" is 3 from the grid and 2 from the diagram. Each view has to read the
    // number by its own list.
    const auto help = [](V& v, const Call& c) { v.help(c.index); };
    // Rank follows from index, which keeps the items in numeric order and the separators, written
    // as "-", in the same numbering.
    const auto gh = [GH](int i, const char* caption) {
        return at(GH, i + 1, "mnu_HelpTopic", i, caption);
    };
    const auto dh = [DH](int i, const char* caption) {
        return at(DH, i + 1, "mnu_Help", i, caption);
    };
    add(gh(0, "System &Uncertainty Analysis"), dh(0, "&System Uncertainty Analysis"), help, {},
        {"help", "Help", 1201});
    add(gh(1, "&Contents"), dh(1, "&Contents"), help);
    add(gh(2, "&Search for Help on ..."), none, help);
    add(gh(3, "&Using Help"), dh(2, "&Using Help"), help);
    add(gh(4, "-"), dh(3, "-"));
    add(gh(5, "&Examples"), none, help);
    add(none, dh(4, "Creating a System &GUI Diagram"), help);
    add(gh(6, "-"), dh(5, "-"));
    add(gh(7, "&Module Analysis Procedure"), dh(6, "&Module Analysis Procedure"), help);
    add(gh(8, "System Analysis &Procedure"), dh(7, "System Analysis &Procedure"), help);
    add(gh(9, "-"), dh(8, "-"));
    add(gh(10, "&VBScript (Equation Support)"), dh(9, "&VBScript (Equation Support)"), help);
    add(gh(11, "Math &Functions"), dh(10, "Math &Functions"), help,
        {"functions", "Functions List", 901}, {"functions", "Functions List", 1200});
    add(gh(12, "-"), dh(11, "-"));
    add(gh(13, "&About Velmoran..."), dh(12, "&About Velmoran..."), help);
    // The grid view's help button opens the screen's own topic.
    add(none, none, [](V& v, const Call&) { v.screenHelp(); }, {"help", "Show Help Menu", 902});
    return t;
}

// The entries of menu `menu` of one view, by rank, submenus with theirs.
using Children = std::map<QString, std::vector<const SystemCommand*>>;

// Calls itself for each item that is in turn the menu of other rows, so the depth is set by the
// table. An item must not be placed, directly or through others, inside itself, or this would not
// end. A menu without rows gives an empty list.
std::vector<MenuTreeEntry> menuEntries(const Children& children, const QString& menu,
                                       SystemViewKind kind, SystemCommandView* view) {
    std::vector<MenuTreeEntry> entries;
    const auto it = children.find(menu);
    if (it == children.end())
        return entries;
    for (const SystemCommand* c : it->second) {
        const SystemMenuPlace& p = c->place(kind);
        MenuTreeEntry e{p.name, p.index, p.caption, {}};
        // Children are filed under the full name with its index, so the plain name would miss a
        // submenu such as mnu_File_Report(5).
        const QString full = menuItemName(QString::fromLatin1(p.name), p.index);
        if (children.count(full)) {
            e.submenu = menuEntries(children, full, kind, view);
        } else if (c->run) {
            // The index is copied, but the row and the view are kept as pointers. The row lives in
            // the static table; the view has to outlive the menu.
            e.run = [c, kind, index = p.index, view](QWidget&) {
                c->run(*view, {kind, index, false});
            };
        }
        e.checkable = p.checkable;
        e.shortcut = p.shortcut;
        e.hidden = p.hidden;
        entries.push_back(std::move(e));
    }
    return entries;
}

}  // namespace

// Built once, on the first call, and not changed afterwards. Menu actions keep pointers to its
// rows, so it must not become a table that is rebuilt or grows.
const std::vector<SystemCommand>& SystemCommands() {
    static const std::vector<SystemCommand> table = makeTable();
    return table;
}

// Works in two passes: first the menus are created from the sorted rows, then the finished items
// are looked up by name to get their disabled state and standard keys, neither of which the tree
// entries carry.
void BuildSystemMenuBar(QWidget& form, QMenuBar* bar, SystemViewKind kind, SystemCommandView& view,
                        const std::vector<SystemMenuOpening>& opening) {
    Children children;
    for (const SystemCommand& c : SystemCommands())
        if (const SystemMenuPlace& p = c.place(kind); p.menu)
            children[QString::fromLatin1(p.menu)].push_back(&c);
    // Rows are collected in table order, which need not be menu order; the sort brings each menu
    // into rank order for this view and leaves equal ranks as the table has them.
    for (auto& [menu, list] : children)
        std::stable_sort(list.begin(), list.end(),
                         [kind](const SystemCommand* a, const SystemCommand* b) {
                             return a->place(kind).rank < b->place(kind).rank;
                         });
    for (const SystemCommand* c : children[QStringLiteral("bar")]) {
        const SystemMenuPlace& p = c->place(kind);
        const QString name = menuItemName(QString::fromLatin1(p.name), p.index);
        // A bar entry with children becomes a menu, one without becomes a plain action. The second
        // kind must have a handler, since the action calls run without testing it; the module
        // commands are the present cases.
        if (!children.count(name)) {
            // A command on the menu bar itself.
            QAction* a = bar->addAction(QString::fromLatin1(p.caption));
            a->setObjectName(name);
            a->setEnabled(!p.disabled);
            QObject::connect(a, &QAction::triggered, &form, [c, kind, index = p.index, v = &view] {
                c->run(*v, {kind, index, false});
            });
            continue;
        }
        QMenu* menu = bar->addMenu(QString::fromLatin1(p.caption));
        menu->setObjectName(name);
        MenuTree<QWidget>::add(form, menu, menuEntries(children, name, kind, &view));
        // The hooks let a view refresh a menu just before it opens. They are matched against the
        // names of menus on the bar, not those of submenus.
        for (const SystemMenuOpening& o : opening)
            if (name == QLatin1String(o.menu))
                QObject::connect(menu, &QMenu::aboutToShow, &form, o.run);
    }
    auto* onKey = new MenuOpeningOnKey(&form);
    for (const SystemCommand& c : SystemCommands()) {
        const SystemMenuPlace& p = c.place(kind);
        if (!p.menu)
            continue;
        QAction* item = findMenuItem(bar, QString::fromLatin1(p.name), p.index);
        // Entries on the bar itself are left out: plain actions were already set when they were
        // created.
        if (item && p.disabled && p.menu != QLatin1String("bar"))
            item->setEnabled(false);
        // A shortcut the item already has takes precedence over the standard key.
        if (!item || p.key == QKeySequence::UnknownKey || !item->shortcuts().isEmpty())
            continue;
        // May give several keys, or none, depending on the platform; all of them are attached to
        // the item.
        QList<QKeySequence> bindings = QKeySequence::keyBindings(p.key);
        // Without a desktop's key scheme Qt knows no Save As key.
        if (bindings.isEmpty() && p.key == QKeySequence::SaveAs)
            bindings = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)};
        attachMenuShortcuts(form, item, bindings);
        item->installEventFilter(onKey);
    }
}

// Lists the buttons for the bar as it stands now. Visibility is read once, so the list has to be
// made again after an edit state shows or hides an item that a button follows.
std::vector<WorksheetToolbarEntry> SystemToolbarEntries(
    const QMenuBar* bar, SystemViewKind kind, const std::function<void(const QString&)>& press) {
    std::vector<const SystemCommand*> buttons;
    for (const SystemCommand& c : SystemCommands())
        if (c.tool(kind).key)
            buttons.push_back(&c);
    std::stable_sort(buttons.begin(), buttons.end(),
                     [kind](const SystemCommand* a, const SystemCommand* b) {
                         return a->tool(kind).rank < b->tool(kind).rank;
                     });
    std::vector<WorksheetToolbarEntry> entries;
    // Starts at -1 so that no separator comes before the first button.
    int group = -1;
    for (const SystemCommand* c : buttons) {
        const SystemToolPlace& t = c->tool(kind);
        const char* key = t.key;
        // A button can follow its own menu item or, when shownWith is set, another one. If that
        // item is hidden or not on the bar, the substitute key takes over, and a null one drops
        // the button.
        if (t.followsItem) {
            const SystemMenuPlace& p = c->place(kind);
            const QAction* item =
                t.shownWith ? findMenuItem(bar, QString::fromLatin1(t.shownWith), t.shownIndex)
                            : findMenuItem(bar, QString::fromLatin1(p.name), p.index);
            if (!item || !item->isVisible())
                key = t.absentKey;
        }
        if (!key)
            continue;
        // The hundreds of the rank form the group: 207 and 301 are parted by a separator, 301 and
        // 302 are not. As dropped buttons never get this far, a group with none left adds no
        // separator: with 500 and 501 gone, 402 and 600 still have just one between them.
        if (group >= 0 && t.rank / 100 != group)
            entries.push_back({nullptr, nullptr, {}});
        group = t.rank / 100;
        // The callback reports the key actually shown. A substitute such as insertRowDisabled is
        // no command's own key, so RunSystemToolbarKey returns false for it.
        entries.push_back({key, t.tip, [press, key] { press(QString::fromLatin1(key)); }});
    }
    return entries;
}

// Searches the given view's keys only, because one key may belong to different commands: "help"
// opens the first help topic in the diagram view and the screen's own topic in the grid view. The
// first match with a handler runs, so a key should occur once per view.
bool RunSystemToolbarKey(SystemViewKind kind, SystemCommandView& view, const QString& key) {
    for (const SystemCommand& c : SystemCommands())
        if (c.tool(kind).key && key == QLatin1String(c.tool(kind).key) && c.run) {
            // The index is that of the menu place, so a handler reading c.index gets the same
            // number from the button as from the menu; the flag true tells them apart.
            c.run(view, {kind, c.place(kind).index, true});
            return true;
        }
    return false;
}

namespace {

// Serves both kinds of state: the member pointer picks the function in each row, and S needs a
// view member to choose the place. Rows without that function, without a menu in this view or
// without an item on the bar are passed over.
template <class S>
void applyStates(QMenuBar* bar, const S& state,
                 std::function<SystemItemState(const S&)> SystemCommand::*of) {
    for (const SystemCommand& c : SystemCommands()) {
        const SystemMenuPlace& p = c.place(state.view);
        if (!(c.*of) || !p.menu)
            continue;
        QAction* a = findMenuItem(bar, QString::fromLatin1(p.name), p.index);
        if (!a)
            continue;
        const SystemItemState s = (c.*of)(state);
        // Tests whether a value is present, not whether it is true; an unset one leaves the action
        // as it was.
        if (s.visible)
            a->setVisible(*s.visible);
        if (s.enabled)
            a->setEnabled(*s.enabled);
        if (s.caption.isEmpty())
            continue;
        if (!s.keepKeyText) {
            a->setText(s.caption);
        } else {
            // Splits at the first tab: with the text "Old\tDel" and the new caption "New", the
            // item becomes "New\tDel". Without a tab the caption is used alone.
            const QString text = a->text();
            const qsizetype tab = text.indexOf(QLatin1Char('\t'));
            a->setText(tab < 0 ? s.caption : s.caption + text.mid(tab));
        }
    }
}

}  // namespace

// The items that toolbar buttons follow get their visibility from these states, so this has to run
// before SystemToolbarEntries for the buttons to match the menu.
void ApplySystemEditState(QMenuBar* bar, const SystemEditState& state) {
    applyStates(bar, state, &SystemCommand::editState);
}

// Touches only the rows given a toolsState, all of them in the Tools menus; their visibility or
// enabled state depends on the rows and selection passed in.
void ApplySystemToolsState(QMenuBar* bar, const SystemToolsState& state) {
    applyStates(bar, state, &SystemCommand::toolsState);
}
