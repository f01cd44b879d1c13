// The System Model window's menu bar, as the original's tree with its
// separators, the start-up screen choice, the Notes and Tools items' marks
// and the toolbar's keys.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTextEdit>
#include <algorithm>

#include "core/NotesText.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/RecentFilesMenu.h"
#include "core/ModuleTables.h"
#include "system/ui/SystemModelForm.h"
#include "system/ui/SystemModelStatusBar.h"
#include "system/ui/SystemViewSharedTools.h"
#include "ui/MenuTree.h"
#include "ui/ScreenCommands.h"

namespace {

using Tree = MenuTree<SystemModelForm>;
using Entry = Tree::Entry;

QAction* menuItem(const QObject* root, const char* name, int index) {
    return findMenuItem(root, QString::fromLatin1(name), index);
}

}  // namespace

void SystemModelForm::buildMenus() {
    using F = SystemModelForm;
    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    MenuBar->setNativeMenuBar(false);

    const auto array = [](const char* name, int first, std::initializer_list<const char*> captions,
                          void (F::*handler)(int)) {
        std::vector<Entry> entries;
        int i = first;
        for (const char* caption : captions) {
            if (QLatin1String(caption) == QLatin1String("-"))
                entries.push_back(Tree::sep(name, i));
            else
                entries.push_back({name, i, caption, Tree::at(handler, i)});
            ++i;
        }
        return entries;
    };
    const auto append = [](std::vector<Entry>& to, const std::vector<Entry>& more) {
        to.insert(to.end(), more.begin(), more.end());
    };

    std::vector<Entry> file =
        array("mnu_FileTopic", 1,
              {"&New Analysis", "&Open Analysis", "&Save Analysis", "Save Analysis &As ..."},
              &F::mnu_FileTopic_Click);
    append(file, array("mnu_File_Module", 0,
                       {"-", "New &Module", "Open Mo&dule", "Save Mod&ule", "Save Modu&le As..."},
                       &F::mnu_File_Module_Click));
    append(file, array("mnu_File_Report", 0,
                       {"-", "&Print Module Report", "Pre&view Module Report",
                        "Print System Analysis &Report", "Preview S&ystem Analysis Report"},
                       &F::mnu_File_Report_Click));
    file.push_back({"mnu_File_Report",
                    5,
                    "Repor&t Options",
                    {},
                    false,
                    nullptr,
                    array("mnu_PrintOptions", 0, {"Report &Elements", "&Fonts", "&Nomenclature"},
                          &F::mnu_PrintOptions_Click)});
    file.push_back(Tree::sep("mnu_FileListSep"));
    append(file,
           array("mnu_File_List", 1, {"&1 - File 1", "&2 - File 2", "&3 - File 3", "&4 -  File 4"},
                 &F::mnu_File_List_Click));
    file.push_back(Tree::sep("mnu_ExitSep"));
    file.push_back({"mnu_Exit", -1, "E&xit", Tree::call(&F::mnu_Exit_Click)});

    std::vector<Entry> edit = {{"mnu_Edit_Undo", -1, "&Undo", Tree::call(&F::mnu_Edit_Undo_Click)},
                               Tree::sep("UndoSep")};
    append(edit, array("mnu_EditTopic", 0,
                       {"Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V", "&Delete\tDel",
                        "Select &All", "-", "&Insert Parameter", "&Delete Parameter", "-",
                        "&Find/Replace", "-", "Update U&nits", "-", "&Update Module Library",
                        "&Select Module from Library", "&Moduile Name"},
                       &F::mnu_EditTopic_Click));
    for (Entry& e : edit)
        if (e.index == 4 && QLatin1String(e.name) == QLatin1String("mnu_EditTopic"))
            e.shortcut = "Ctrl+A";
        else if (e.index == 6)
            e.shortcut = "Shift+Ins";
        else if (e.index == 7)
            e.shortcut = "Shift+Del";

    std::vector<Entry> view;
    const char* const viewCaptions[] = {"System &Diagram", "&Module Output Equations",
                                        "Module &Error Models"};
    for (int i = 1; i <= 3; ++i)
        view.push_back(
            {"mnu_ViewTopic", i, viewCaptions[i - 1], Tree::at(&F::mnu_ViewTopic_Click, i)});
    view.push_back(Tree::sep("mnu_ViewTopic", 4));
    view.push_back({"mnu_ViewTopic", 5, "&Pareto Diagram", Tree::at(&F::mnu_ViewTopic_Click, 5)});
    view.push_back(Tree::sep("mnu_ViewTopic", 6));
    view.push_back(Tree::sep("mnu_ViewTopic", 8));
    view.push_back(
        {"mnu_ViewTopic", 9, "&Coefficient Equation", Tree::at(&F::mnu_ViewTopic_Click, 9), true});

    static const char* const kWorksheets[] = {
        "Error Source Uncertainty &Worksheet", "&Digital Sampling Error Worksheet",
        "&Computation Error Worksheet",        "&Empirical Equation Worksheet",
        "&Regression Analysis Worksheet",      "&Gains/Losses Calculator"};
    std::vector<Entry> tools;
    for (int i = 0; i < 6; ++i)
        tools.push_back({"mnu_Worksheets_Action", i, kWorksheets[i],
                         Tree::at(&F::mnu_Worksheets_Action_Click, i)});
    const std::vector<Entry> startup = StartupScreenEntries(
        Screen::SystemModules, [](int i) { return Tree::at(&F::mnu_StartupScreen_Click, i); });
    append(tools,
           {
               Tree::sep("ToolsSep1"),
               {"mnu_Correlations", -1, "Co&rrelations", Tree::call(&F::mnu_Correlations_Click)},
               Tree::sep("ToolsSep2"),
               {"mnu_Autocalc_Action", 0, "Recalc &Selected Error Source Coefficient",
                Tree::at(&F::mnu_Autocalc_Action_Click, 0)},
               {"mnu_Autocalc_Action", 1, "Recalc &All Error Source Coefficients",
                Tree::at(&F::mnu_Autocalc_Action_Click, 1)},
               {"mnu_AddParameters", -1, "Add Parameters from Output &Equation",
                Tree::call(&F::mnu_AddParameters_Click)},
               Tree::sep("ToolsSep3"),
               {"mnu_CFacCalculator", -1, "Coverage &Factor Calculator",
                Tree::call(&F::mnu_CFacCalculator_Click)},
               {"mnu_Options", -1, "&Options", Tree::call(&F::mnu_Options_Click)},
               {"mnu_Startup", -1, "&Startup Screen", {}, false, nullptr, startup},
           });
    std::vector<Entry> notes =
        array("mnu_Notes", 0,
              {"&Module Notes", "&Include in Reports", "-", "&System Notes", "Include in &Reports"},
              &F::mnu_Notes_Click);
    for (Entry& e : notes)
        e.checkable = e.run != nullptr;
    const std::vector<Entry> run =
        Tree::runEntries("mnu_RunAction", &F::mnu_RunAction_Click, "&Speadsheet");
    const std::vector<Entry> goTo =
        array("mnu_GoToTopic", 0,
              {"&Analysis Guide", "Analysis &Description", "-", "Mai&n Screen", "-",
               "Subject &Parameter Template", "&Measuring Parameter Template", "-", "System &GUI"},
              &F::mnu_GoToTopic_Click);
    const std::vector<Entry> help = array(
        "mnu_HelpTopic", 0,
        {"System &Uncertainty Analysis", "&Contents", "&Search for Help on ...", "&Using Help", "-",
         "&Examples", "-", "&Module Analysis Procedure", "System Analysis &Procedure", "-",
         "&VBScript (Equation Support)", "Math &Functions", "-", "&About Velmoran..."},
        &F::mnu_HelpTopic_Click);
    struct Top {
        const char* name;
        const char* caption;
        const std::vector<Entry>& entries;
        Tree::Run opening;
    };
    const Top tops[] = {
        {"mnu_File", "&File", file, {}},
        {"mnu_Edit", "&Edit", edit, Tree::call(&F::mnu_Edit_Click)},
        {"mnu_View", "&View", view, {}},
        {"mnu_Tools", "&Tools", tools, Tree::call(&F::UpdateToolsMenu)},
        {"mnu_NotesMenu", "&Notes", notes, {}},
        {"mnu_Run", "&Run", run, {}},
        {"mnu_GoTo", "&Go To", goTo, {}},
        {"mnu_Help", "&Help", help, {}},
    };
    for (const Top& t : tops) {
        QMenu* menu = MenuBar->addMenu(QString::fromLatin1(t.caption));
        menu->setObjectName(QString::fromLatin1(t.name));
        Tree::add(*this, menu, t.entries);
        if (t.opening)
            connect(menu, &QMenu::aboutToShow, this, [this, run = t.opening] { run(*this); });
    }
    for (int i = 0; i <= 6; ++i)
        menuItem(MenuBar, "mnu_StartupScreen", i)->setChecked(i == settings_.StartupScreenIndex);
    giveStandardKeys(*this, MenuBar,
                     {{"mnu_FileTopic", 1, QKeySequence::New},
                      {"mnu_FileTopic", 2, QKeySequence::Open},
                      {"mnu_FileTopic", 3, QKeySequence::Save},
                      {"mnu_FileTopic", 4, QKeySequence::SaveAs},
                      {"mnu_Exit", -1, QKeySequence::Quit}});
    UpdateRecentFilesMenu(settings_, this);
}

void SystemModelForm::mnu_StartupScreen_Click(int index) {
    if (!chooseStartupScreen(settings_, index))
        return;
    for (int i = 0; i <= 6; ++i)
        menuItem(MenuBar, "mnu_StartupScreen", i)->setChecked(i == settings_.StartupScreenIndex);
}

void SystemModelForm::UpdateNotesMenu() {
    const int m = std::clamp(int(session_.CurrentModule), 1, kLastChainModule);
    struct Notes {
        int item;
        bool text;
        int flag;  // ReportNotesSelected element
    } const notes[] = {{0, IsRichTextNotEmpty(analysis_.notes.ModuleNotes[std::size_t(m)]), 19},
                       {3, IsRichTextNotEmpty(analysis_.notes.SystemAnalysisNotes), 18}};
    for (const Notes& n : notes) {
        QAction* shown = menuItem(MenuBar, "mnu_Notes", n.item);
        QAction* include = menuItem(MenuBar, "mnu_Notes", n.item + 1);
        shown->setCheckable(true);
        include->setCheckable(true);
        shown->setChecked(n.text);
        include->setEnabled(n.text);
        if (!n.text)
            session_.ReportNotesSelected[std::size_t(n.flag)] = 0;
        include->setChecked(n.text && session_.ReportNotesSelected[std::size_t(n.flag)] != 0);
    }
}

void SystemModelForm::UpdateToolsMenu() {
    pressCommitButton();
    refreshToolsItems();
}

void SystemModelForm::refreshToolsItems() {
    QWidget* focus = QApplication::focusWidget();
    const bool grid = focus && (focus == ss_data || ss_data->isAncestorOf(focus));
    for (int i = 0; i <= 2; ++i)
        menuItem(MenuBar, "mnu_Worksheets_Action", i)->setVisible(grid);
    const int rows = ss_data->DataRowCnt();
    menuItem(MenuBar, "mnu_Autocalc_Action", 0)->setEnabled(grid);
    menuItem(MenuBar, "mnu_Autocalc_Action", 1)->setEnabled(rows >= 1);
    menuItem(MenuBar, "mnu_Correlations", -1)->setEnabled(rows >= 2);
    menuItem(MenuBar, "mnu_AddParameters", -1)
        ->setEnabled(!txt_ModuleEquation->toPlainText().trimmed().isEmpty());
}
