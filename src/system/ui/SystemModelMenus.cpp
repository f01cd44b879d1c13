// The System Model window's menu bar. The Tools commands and the start-up
// screen choice run here; the other commands go through their seam until
// their code is built.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTextEdit>
#include <algorithm>

#include "document/NotesText.h"
#include "model/State.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "system/ModuleTables.h"
#include "system/ui/SystemModelForm.h"
#include "system/ui/SystemModelSeams.h"
#include "ui/MenuTree.h"
#include "ui/ScreenCommands.h"

namespace {

using Tree = MenuTree<SystemModelForm>;
using Entry = Tree::Entry;
using G = SystemModelCommandGroup;

Tree::Run later(G group, const char* caption) {
    return [group, caption](QWidget& form) {
        ShowSystemModelCommand(group, &form, QString::fromLatin1(caption));
    };
}

Entry item(const char* name, int index, const char* caption, G group) {
    return {name, index, caption, later(group, caption)};
}

QAction* menuItem(const QObject* root, const char* name, int index) {
    return findMenuItem(root, QString::fromLatin1(name), index);
}

}  // namespace

void SystemModelForm::buildMenus() {
    using F = SystemModelForm;
    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    MenuBar->setNativeMenuBar(false);

    std::vector<Entry> file = {
        item("mnu_FileTopic", 1, "&New Analysis", G::Menus),
        item("mnu_FileTopic", 2, "&Open Analysis", G::Menus),
        item("mnu_FileTopic", 3, "&Save Analysis", G::Menus),
        item("mnu_FileTopic", 4, "Save Analysis &As ...", G::Menus),
        Tree::sep("mnu_File_Module", 0),
        item("mnu_File_Module", 1, "New &Module", G::ModuleFile),
        item("mnu_File_Module", 2, "Open Mo&dule", G::ModuleFile),
        item("mnu_File_Module", 3, "Save Mod&ule", G::ModuleFile),
        item("mnu_File_Module", 4, "Save Modu&le As...", G::ModuleFile),
        Tree::sep("mnu_File_Report", 0),
        item("mnu_File_Report", 1, "&Print Module Report", G::Menus),
        item("mnu_File_Report", 2, "Pre&view Module Report", G::Menus),
        item("mnu_File_Report", 3, "Print System Analysis &Report", G::Menus),
        item("mnu_File_Report", 4, "Preview S&ystem Analysis Report", G::Menus),
        {"mnu_File_Report",
         5,
         "Repor&t Options",
         {},
         false,
         nullptr,
         {item("mnu_PrintOptions", 0, "Report &Elements", G::Menus),
          item("mnu_PrintOptions", 1, "&Fonts", G::Menus),
          item("mnu_PrintOptions", 2, "&Nomenclature", G::Menus)}},
        Tree::sep("mnu_ExitSep"),
        item("mnu_Exit", -1, "E&xit", G::Menus),
    };
    const std::vector<Entry> edit = {
        item("mnu_Edit_Undo", -1, "&Undo", G::Menus),
        Tree::sep("UndoSep"),
        item("mnu_EditTopic", 0, "Cu&t\tCtrl+X", G::Menus),
        item("mnu_EditTopic", 1, "&Copy\tCtrl+C", G::Menus),
        item("mnu_EditTopic", 2, "&Paste\tCtrl+V", G::Menus),
        item("mnu_EditTopic", 3, "&Delete\tDel", G::Menus),
    };
    static const char* const kWorksheets[] = {
        "Error Source Uncertainty &Worksheet", "&Digital Sampling Error Worksheet",
        "&Computation Error Worksheet",        "&Empirical Equation Worksheet",
        "&Regression Analysis Worksheet",      "&Gains/Losses Calculator"};
    std::vector<Entry> tools;
    for (int i = 0; i < 6; ++i)
        tools.push_back({"mnu_Worksheets_Action", i, kWorksheets[i],
                         Tree::at(&F::mnu_Worksheets_Action_Click, i)});
    static const char* const kStartup[] = {"Analysis &Guide",
                                           "Analysis &Description",
                                           "&Main Screen",
                                           "&Subject Parameter Template",
                                           "Measuring Parameter &Template",
                                           "S&ystem Model",
                                           "System Model GUI"};
    std::vector<Entry> startup;
    for (int i = 0; i <= 6; ++i)
        startup.push_back(
            {"mnu_StartupScreen", i, kStartup[i], Tree::at(&F::mnu_StartupScreen_Click, i), true});
    const std::vector<Entry> more = {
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
        item("mnu_CFacCalculator", -1, "Coverage &Factor Calculator", G::Menus),
        item("mnu_Options", -1, "&Options", G::Menus),
        {"mnu_Startup", -1, "&Startup Screen", {}, false, nullptr, startup},
    };
    tools.insert(tools.end(), more.begin(), more.end());
    const std::vector<Entry> notes = {
        item("mnu_Notes", 0, "&Module Notes", G::Menus),
        item("mnu_Notes", 1, "&Include in Reports", G::Menus),
        Tree::sep("mnu_Notes", 2),
        item("mnu_Notes", 3, "&System Notes", G::Menus),
        item("mnu_Notes", 4, "Include in &Reports", G::Menus),
    };
    const std::vector<Entry> run = {
        item("mnu_RunAction", 0, "&External Application", G::Menus),
        item("mnu_RunAction", 1, "&Speadsheet", G::Menus),
        item("mnu_RunAction", 2, "&Calculator", G::Menus),
        Tree::sep("mnu_RunAction", 3),
        item("mnu_RunAction", 4, "Run &Options", G::Menus),
    };
    const std::vector<Entry> goTo = {
        item("mnu_GoToTopic", 0, "&Analysis Guide", G::Menus),
        item("mnu_GoToTopic", 1, "Analysis &Description", G::Menus),
        Tree::sep("mnu_GoToTopic", 2),
        item("mnu_GoToTopic", 3, "Mai&n Screen", G::Menus),
    };
    const std::vector<Entry> help = {
        item("mnu_HelpTopic", 0, "&Contents", G::Menus),
    };
    struct Top {
        const char* name;
        const char* caption;
        const std::vector<Entry>& entries;
        Tree::Run opening;
    };
    const Top tops[] = {
        {"mnu_File", "&File", file, {}},
        {"mnu_Edit", "&Edit", edit, {}},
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
        menuItem(MenuBar, "mnu_StartupScreen", i)->setChecked(i == StartupScreenIndex);
}

void SystemModelForm::mnu_StartupScreen_Click(int index) {
    if (!chooseStartupScreen(index))
        return;
    for (int i = 0; i <= 6; ++i)
        menuItem(MenuBar, "mnu_StartupScreen", i)->setChecked(i == StartupScreenIndex);
}

void SystemModelForm::UpdateNotesMenu() {
    const int m = std::clamp(int(CurrentModule), 1, kLastChainModule);
    struct Notes {
        int item;
        bool text;
        int flag;  // ReportNotesSelected element
    } const notes[] = {{0, IsRichTextNotEmpty(ModuleNotes[std::size_t(m)]), 19},
                       {3, IsRichTextNotEmpty(SystemAnalysisNotes), 18}};
    for (const Notes& n : notes) {
        QAction* shown = menuItem(MenuBar, "mnu_Notes", n.item);
        QAction* include = menuItem(MenuBar, "mnu_Notes", n.item + 1);
        shown->setCheckable(true);
        include->setCheckable(true);
        shown->setChecked(n.text);
        include->setEnabled(n.text);
        if (!n.text)
            ReportNotesSelected[std::size_t(n.flag)] = 0;
        include->setChecked(n.text && ReportNotesSelected[std::size_t(n.flag)] != 0);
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

void SystemModelForm::ss_data_GotFocus() {
    refreshToolsItems();
    EditTargetControl = ss_data;
}

void SystemModelForm::ss_data_LostFocus() {
    if (files_.busy)
        return;
    refreshToolsItems();
    showStatus(QString(), QString());
}
