// The main screen's menu bar: eleven menus whose items run the form's
// handlers with the item's index, as the toolbar and the lists do.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <functional>

#include "model/Screens.h"
#include "platform/UiServices.h"
#include "screens/main/MainScreen.h"
#include "ui/MenuTree.h"

namespace {

using Tree = MenuTree<Velmoran>;
using MenuEntry = Tree::Entry;
// Wraps the separator builder so the lists below stay short. The default index of -1 means the
// name carries no number. A separator inside a numbered family passes its own, as mnu_Edit_Action
// 5 does between items 4 and 6, so the items after it keep the numbers their handler expects.
MenuEntry sep(const char* name, int index = -1) {
    return Tree::sep(name, index);
}
// Binds a form handler to a fixed index. The entry's index and the one given here are written
// separately, so both must be changed together, or the item will run another item's command.
template <class F>
Tree::Run at(F f, int index) {
    return Tree::at(f, index);
}
// The counterpart of at() for handlers that take no index; their entries use -1 as the index.
template <class F>
Tree::Run call(F f) {
    return Tree::call(f);
}

}  // namespace

// Builds the entry lists first, then turns them into menus in a single loop. The standard keys and
// the disabled growth item come last because they refer to items by name and index, which exist
// only after that loop. MenuBar must also be set before menuItem is of use, since the lookup
// starts from it.
void Velmoran::buildMenus() {
    using V = Velmoran;
    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    // Keeps the bar inside the window on platforms that would otherwise move it to a system-wide
    // menu bar.
    MenuBar->setNativeMenuBar(false);

    // One title on the bar. An empty entries list makes the title itself a command, and a filled
    // opening handler runs each time the menu is about to show.
    struct TopMenu {
        const char* name;
        const char* caption;
        std::vector<MenuEntry> entries;
        // The empty default lets most rows leave this out; the loop at the end tests it before
        // connecting anything.
        Tree::Run opening = {};
    };
    // The recent-file items are numbered from 1 and start without a caption, which the second loop
    // fills in. The array counts from 0, so recent[0] is item 1 and gets "&1 - File 1".
    std::vector<MenuEntry> recent;
    for (int i = 1; i <= 4; ++i)
        recent.push_back({"mnu_File_List", i, nullptr, at(&V::mnu_File_List_Click, i)});
    static const char* const kRecentCaptions[] = {"&1 - File 1", "&2 - File 2", "&3 - File 3",
                                                  "&4 - File 4"};
    for (int i = 0; i < 4; ++i)
        recent[i].caption = kRecentCaptions[i];

    // The fixed upper part of the File menu; the recent files and Exit are appended afterwards.
    // Entries are filled by position, so the report options item has to spell out an empty
    // handler, false and a null key text before it can give its list of sub-items.
    std::vector<MenuEntry> file = {
        {"mnu_File_Action", 1, "&New Analysis", at(&V::mnu_File_Action_Click, 1)},
        {"mnu_File_Action", 2, "&Open Analysis...", at(&V::mnu_File_Action_Click, 2)},
        {"mnu_File_Action", 3, "&Save Analysis", at(&V::mnu_File_Action_Click, 3)},
        {"mnu_File_Action", 4, "Save Analysis &As...", at(&V::mnu_File_Action_Click, 4)},
        sep("FileSep1"),
        {"mnu_Select_SU", -1, "Select Subject Unit from &Database", call(&V::mnu_Select_SU_Click)},
        {"mnu_Select_MTE", -1, "Select Measuring Unit from Data&base",
         call(&V::mnu_Select_MTE_Click)},
        sep("FileSep4"),
        {"mnu_BRLink", 1, "&Link to Brevant", at(&V::mnu_BRLink_Click, 1)},
        {"mnu_BRLink", 2, "&Import Brevant Analysis", at(&V::mnu_BRLink_Click, 2)},
        sep("FileSep5"),
        {"mnu_Print", 1, "&Print Summary Report", at(&V::mnu_Print_Click, 1)},
        {"mnu_Print", 2, "Pre&view Summary Report", at(&V::mnu_Print_Click, 2)},
        {"mnu_Print", 3, "Print/Preview Analysis &Reports", at(&V::mnu_Print_Click, 3)},
        {"mnu_SetReptOptions",
         -1,
         "Repor&t Options",
         {},
         false,
         nullptr,
         {{"mnu_ReportOptions", 0, "Report &Elements", at(&V::mnu_ReportOptions_Click, 0)},
          {"mnu_ReportOptions", 1, "&Fonts", at(&V::mnu_ReportOptions_Click, 1)},
          {"mnu_ReportOptions", 2, "&Nomenclature", at(&V::mnu_ReportOptions_Click, 2)}}},
        sep("FileSep6"),
    };
    // The order of these three steps is the order on screen: the recent files follow FileSep6,
    // then comes their closing separator, and Exit stays last.
    file.insert(file.end(), recent.begin(), recent.end());
    file.push_back(sep("mnu_FileListSep"));
    file.push_back({"mnu_Exit", -1, "E&xit", call(&V::mnu_Exit_Click)});

    std::vector<MenuEntry> startup;
    // Seven items, 0 to 6, each taking its caption from the same position in the shared table,
    // which must therefore hold at least seven. The number passed to the handler is that position
    // too.
    for (int i = 0; i <= 6; ++i)
        startup.push_back({"mnu_Setup_Start", i, kStartupScreenMenuCaptions[i],
                           at(&V::mnu_Setup_Start_Click, i), true});

    std::vector<MenuEntry> goTo;
    // The position in this array is the index the handler receives, and separators use up a
    // number: "&System Model" is 6 although it is only the fifth command. Inserting or removing a
    // line here renumbers everything below it.
    static const char* const kGoToCaptions[] = {"&Analysis Guide",
                                                "Analysis &Description",
                                                "-",
                                                "Subject &Parameter Template",
                                                "&Measuring Parameter Template",
                                                "-",
                                                "&System Model",
                                                "System &GUI"};
    // A caption that starts with '-' gets an empty handler, as there is nothing to run for a
    // separator. Only the first character is tested, so no real caption may begin with a dash.
    for (int i = 0; i <= 7; ++i)
        goTo.push_back(
            {"mnu_Window_Action", i, kGoToCaptions[i],
             kGoToCaptions[i][0] == '-' ? Tree::Run{}
                                        : at(&V::mnu_Window_Action_Click, i)});

    std::vector<MenuEntry> help;
    // Separators take a number here as well, but this family counts from 1. The dashes are items
    // 4, 6 and 11, and "&About Velmoran..." is item 12.
    static const char* const kHelpCaptions[] = {"&Contents",
                                                "&Main Screen Functions",
                                                "&Using Help",
                                                "-",
                                                "&Examples",
                                                "-",
                                                "&Basic Analysis Procedure",
                                                "&Process Uncertainty Analysis Procedure",
                                                "&Tolerancing Analysis Procedure",
                                                "Main Screen &Functions Navigator",
                                                "-",
                                                "&About Velmoran..."};
    // The index runs from 1 while the captions are read at i - 1, so item 2 takes
    // kHelpCaptions[1], "&Main Screen Functions". The upper bound must match the number of
    // captions, or the read runs past the array.
    for (int i = 1; i <= 12; ++i)
        help.push_back({"mnu_Help_Action", i, kHelpCaptions[i - 1],
                        kHelpCaptions[i - 1][0] == '-' ? Tree::Run{}
                                                       : at(&V::mnu_Help_Action_Click, i)});

    // The order of the rows is the order on the bar. In the combined uncertainty menu, items 3 and
    // 7 have both a sub-list and a handler of their own. That handler stands after the children,
    // in the last position, while the usual handler position is left empty. Separators 4 and 6 are
    // numbered so that the handler still sees 5 and 7 for the commands around them.
    const std::vector<TopMenu> menus = {
        {"mnu_File", "&File", file},
        {"mnu_Edit",
         "&Edit",
         {{"mnu_Edit_Undo", -1, "&Undo", call(&V::mnu_Edit_Undo_Click)},
          sep("UndoSep"),
          {"mnu_Edit_Action", 1, "Cu&t", at(&V::mnu_Edit_Action_Click, 1), false, "Ctrl+X"},
          {"mnu_Edit_Action", 2, "&Copy", at(&V::mnu_Edit_Action_Click, 2), false, "Ctrl+C"},
          {"mnu_Edit_Action", 3, "&Paste", at(&V::mnu_Edit_Action_Click, 3), false, "Ctrl+V"},
          {"mnu_Edit_Action", 4, "&Delete", at(&V::mnu_Edit_Action_Click, 4), false, "Del"},
          sep("mnu_Edit_Action", 5),
          {"mnu_Edit_Action", 6, "Update U&nits", at(&V::mnu_Edit_Action_Click, 6)}},
         call(&V::mnu_Edit_Click)},
        {"mnu_Format",
         "Forma&t",
         {{"mnu_Precision", -1, "&Displayed Precision", call(&V::mnu_Precision_Click)},
          sep("mnu_FormatSep"),
          {"mnu_BoldFonts", -1, "&Bold Fonts", call(&V::mnu_BoldFonts_Click), true},
          sep("mnu_FormatSep2"),
          {"mnu_BlankZeros", -1, "Blank &Zero Entries", call(&V::mnu_BlankZeros_Click), true}}},
        {"mnu_Tools",
         "Too&ls",
         {{"mnu_Configuration", -1, "&Measurement Configuration",
           call(&V::mnu_Configuration_Click)},
          sep("mnu_Tools_Sep0"),
          {"mnu_Correlations", -1, "&Correlations", call(&V::mnu_Correlations_Click)},
          sep("mnu_Tools_Sep1"),
          {"mnu_SPC_Action", 1, "&SMPC Worksheet", at(&V::mnu_SPC_Action_Click, 1)},
          {"mnu_SPC_Action", 2, "Tres&vik", at(&V::mnu_SPC_Action_Click, 2)},
          sep("mnu_ToolsSep2"),
          {"mnu_Scratchpad", -1, "Scratch&pad", call(&V::mnu_Scratchpad_Click)},
          sep("mnu_ToolsSep3"),
          {"mnu_Reliability", -1, "&Reliability Model", call(&V::mnu_Reliability_Click)},
          sep("mnu_ToolsSep4"),
          {"mnu_Options", -1, "&Options", call(&V::mnu_Options_Click)}}},
        {"mnu_StartupScreen", "&Startup Screen", startup},
        {"mnu_View",
         "&View",
         {{"mnu_SUPlot", -1, "&Subject Parameter Distribution", call(&V::mnu_SUPlot_Click)},
          {"mnu_MTEPlot", -1, "&Measuring Parameter Distribution", call(&V::mnu_MTEPlot_Click)},
          sep("PlotSep1"),
          {"mnu_ProcessPlot", -1, "Measurement &Process Uncertainty Distribution",
           call(&V::mnu_ProcessPlot_Click)},
          {"mnu_Plot_UGrowth", -1, "&Uncertainty Growth", call(&V::mnu_Plot_UGrowth_Click)},
          sep("PlotSep2"),
          {"mnu_ParetoChart", -1, "P&areto Diagram", call(&V::mnu_ParetoChart_Click)}}},
        {"mnu_Uncertainty",
         "Co&mbined Uncertainty",
         {{"mnu_Combo_Option", 0, "Use &Default Combination", at(&V::mnu_Combo_Option_Click, 0)},
          {"mnu_Combo_Option", 1, "&Uncheck All Error Sources",
           at(&V::mnu_Combo_Option_Click, 1)},
          {"mnu_Combo_Option", 2, "&Check All Error Sources", at(&V::mnu_Combo_Option_Click, 2)},
          {"mnu_Combo_Option",
           3,
           "Check &Error Sources with Uncertainties",
           {},
           false,
           nullptr,
           {{"mnu_SUCombo_Option", 0, "&Include Subject Parameter Bias Uncertainty",
             at(&V::mnu_SUCombo_Option_Click, 0)},
            {"mnu_SUCombo_Option", 1, "&Exclude Subject Parameter Bias Uncertainty",
             at(&V::mnu_SUCombo_Option_Click, 1)}},
           at(&V::mnu_Combo_Option_Click, 3)},
          sep("mnu_Combo_Option", 4),
          {"mnu_Combo_Option", 5, "&Set As Default Combination",
           at(&V::mnu_Combo_Option_Click, 5)},
          sep("mnu_Combo_Option", 6),
          {"mnu_Combo_Option",
           7,
           "&Total Combined Uncertainty",
           {},
           false,
           nullptr,
           {{"mnu_Uncertainty_Options", 0, "&Measurement Process Uncertainty",
             at(&V::mnu_Uncertainty_Options_Click, 0), true},
            {"mnu_Uncertainty_Options", 1, "&SMPC Bias Uncertainty",
             at(&V::mnu_Uncertainty_Options_Click, 1), true}},
           at(&V::mnu_Combo_Option_Click, 7)}}},
        {"mnu_Run",
         "&Run",
         Tree::runEntries("mnu_RunAction", &V::mnu_RunAction_Click),
         call(&V::mnu_Run_Click)},
        {"mnu_Notes", "&Notes", {}},
        {"mnu_Window", "&Go To", goTo},
        {"mnu_Help", "&Help", help},
    };

    for (const TopMenu& m : menus) {
        const QString name = QString::fromLatin1(m.name);
        if (m.entries.empty()) {
            // The menu title itself is the command.
            QAction* a = MenuBar->addAction(QString::fromLatin1(m.caption));
            a->setObjectName(name);
            // Only the notes row has no entries, so the handler is fixed here. A second row with
            // an empty list would run the notes command too, unless this connection is changed to
            // use a handler from the row.
            connect(a, &QAction::triggered, this, [this] { mnu_Notes_Click(); });
            continue;
        }
        QMenu* menu = MenuBar->addMenu(QString::fromLatin1(m.caption));
        menu->setObjectName(name);
        // The menu and its title action share one name, so either can be found by it. menuNamed
        // asks for a QMenu and is not confused by the action.
        menu->menuAction()->setObjectName(name);
        // The form is passed along because the entries hold handlers that still need an object to
        // run on.
        Tree::add(*this, menu, m.entries);
        // aboutToShow comes before the menu is drawn, so the handler can still update its items.
        // The handler is copied into the lambda because m belongs to the local list, which is gone
        // once this method returns.
        if (m.opening)
            connect(menu, &QMenu::aboutToShow, this, [this, run = m.opening] { run(*this); });
    }
    // These keys are given as standard keys, so each platform supplies its own combination. The
    // Edit items carry theirs as literal text in the table above.
    giveStandardKeys(*this, MenuBar,
                     {{"mnu_File_Action", 1, QKeySequence::New},
                      {"mnu_File_Action", 2, QKeySequence::Open},
                      {"mnu_File_Action", 3, QKeySequence::Save},
                      {"mnu_File_Action", 4, QKeySequence::SaveAs},
                      {"mnu_Print", 1, QKeySequence::Print},
                      {"mnu_Exit", -1, QKeySequence::Quit},
                      // F1 opens the screen's own page, where the menu shows it.
                      {"mnu_Help_Action", 2, QKeySequence::HelpContents}});
    // The growth is shown in its panel on the screen; the item opens nothing.
    if (QAction* growth = menuItem(QStringLiteral("mnu_Plot_UGrowth"), -1))
        growth->setEnabled(false);
}

// Finds an item by the name and index given in buildMenus, with -1 for items that have no number.
// The callers test the result for null before using it, and new ones should do the same.
QAction* Velmoran::menuItem(const QString& name, int index) const {
    return findMenuItem(MenuBar, name, index);
}

// The search covers submenus as well as the top menus and gives null when no menu has that name.
// It also gives null when there is no bar, so it can be asked before the bar is built if MenuBar
// is null by then.
QMenu* Velmoran::menuNamed(const QString& name) const {
    return MenuBar ? MenuBar->findChild<QMenu*>(name) : nullptr;
}
