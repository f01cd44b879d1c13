// The System Model GUI window's toolbar: one button for each of a set of
// menu commands, shown when the menu item it follows is visible.
#include <QAction>
#include <QMenuBar>
#include <QToolBar>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/ui/DiagramCanvas.h"
#include "system/DiagramPage.h"
#include "system/ui/SystemModelGUI.h"
#include "ui/MenuTree.h"
#include "ui/WorksheetToolbar.h"

namespace {

struct GuiButton {
    const char* key;  // nullptr for a separator
    const char* tip;
    const char* menu;  // the menu item the click runs, by name and index
    int index;
    const char* shownWith;  // the menu item whose visibility keeps the row
    int shownIndex;
};

// The buttons in their order; print and preview look at the canvas first.
const GuiButton kButtons[] = {
    {"exit", "Exit Velmoran", "mnu_Exit", -1, nullptr, 0},
    {nullptr, nullptr, nullptr, 0, nullptr, 0},
    {"new", "New Analysis", "mnu_FileOption", 0, nullptr, 0},
    {"open", "Open Analysis File", "mnu_FileOption", 1, nullptr, 0},
    {"save", "Save Analysis", "mnu_FileOption", 2, nullptr, 0},
    {"saveAs", "Save Analysis As...", "mnu_FileOption", 3, nullptr, 0},
    {nullptr, nullptr, nullptr, 0, nullptr, 0},
    {"newModule", "New Module", "mnu_FileModule", 0, nullptr, 0},
    {"openModule", "Open Module File", "mnu_FileModule", 1, nullptr, 0},
    {"saveModule", "Save Module", "mnu_FileModule", 2, nullptr, 0},
    {"saveModuleAs", "Save Module As...", "mnu_FileModule", 3, nullptr, 0},
    {nullptr, nullptr, nullptr, 0, nullptr, 0},
    {"print", "Print Report", nullptr, 0, nullptr, 0},
    {"preview", "Print Preview", nullptr, 0, nullptr, 0},
    {"configuration", "Select Report Options", "mnu_Print", 4, nullptr, 0},
    {nullptr, nullptr, nullptr, 0, "mnu_UpdateLibrary", 0},
    {"getMTE", "Select Module from Database", "mnu_UpdateLibrary", 1, "mnu_UpdateLibrary", 0},
    {"item", "Update Module Database", "mnu_UpdateLibrary", 0, "mnu_UpdateLibrary", 0},
    {nullptr, nullptr, nullptr, 0, nullptr, 0},
    {"undo", "Undo", "mnu_Undo", -1, nullptr, 0},
    {"cutBlue", "Cut", "mnu_EditOption", 0, nullptr, 0},
    {"copyBlue", "Copy", "mnu_EditOption", 1, nullptr, 0},
    {"pasteBlue", "Paste", "mnu_EditOption", 2, nullptr, 0},
    {"deleteRed", "Delete", "mnu_EditOption", 3, nullptr, 0},
    {"insertRow", "Insert Row", "mnu_EditOption", 6, "mnu_EditOption", 6},
    {"deleteRow", "Delete Row", "mnu_EditOption", 7, "mnu_EditOption", 7},
    {nullptr, nullptr, nullptr, 0, "mnu_View", 4},
    {"pareto", "Pareto Diagram", "mnu_View", 4, "mnu_View", 4},
    {nullptr, nullptr, nullptr, 0, nullptr, 0},
    {"correlations", "Establish Correlations", "mnu_Correlations", -1, nullptr, 0},
    {nullptr, nullptr, nullptr, 0, nullptr, 0},
    {"autocalc", "Recalc Coefficients", "mnu_Autocalc", 1, nullptr, 0},
    {nullptr, nullptr, nullptr, 0, nullptr, 0},
    {"calculatorL", "Run Coverage Factor Calculator", "mnu_CFacCalculator", -1, nullptr, 0},
    {nullptr, nullptr, nullptr, 0, nullptr, 0},
    {"run", "Run External Application", "mnu_Run", 0, nullptr, 0},
    {"spreadsheet", "Run Spreadsheet", "mnu_Run", 1, nullptr, 0},
    {"calculator", "Run Calculator", "mnu_Run", 2, nullptr, 0},
    {nullptr, nullptr, nullptr, 0, nullptr, 0},
    {"functions", "Functions List", "mnu_Help", 10, nullptr, 0},
    {"help", "Help", "mnu_Help", 0, nullptr, 0},
};

}  // namespace

void SystemModelGUI::BuildToolbar() {
    std::vector<WorksheetToolbarEntry> entries;
    for (const GuiButton& b : kButtons) {
        if (b.shownWith) {
            const QAction* shown =
                findMenuItem(MenuBar, QString::fromLatin1(b.shownWith), b.shownIndex);
            if (!shown || !shown->isVisible())
                continue;
        }
        std::function<void()> run;
        if (b.key)
            run = [this, key = QString::fromLatin1(b.key)] { tb_ButtonClick(key); };
        entries.push_back({b.key, b.tip, std::move(run)});
    }
    ClearWorksheetToolbar(tb);
    BuildWorksheetToolbar(tb, entries);
}

void SystemModelGUI::tb_ButtonClick(const QString& key) {
    if (key == QLatin1String("print") || key == QLatin1String("preview")) {
        const int item = key == QLatin1String("print") ? 0 : 1;
        DiagramScene& md = canvas();
        if (md.selectedCount() == 1) {
            // A block of a module prints that module; any other object nothing.
            const int h = md.walkFirstSelected();
            if (diagramModuleNumber(md.attribute(h, QStringLiteral("Number"))) > 0)
                mnu_Print_Click(item);
        } else if (md.selectedCount() == 0) {
            mnu_Print_Click(item + 2);
        }
        return;
    }
    for (const GuiButton& b : kButtons)
        if (b.key && key == QLatin1String(b.key) && b.menu) {
            // The command runs whatever the item's state: a hidden item is
            // disabled, and a command that cannot run says so itself.
            if (QAction* a = findMenuItem(MenuBar, QString::fromLatin1(b.menu), b.index))
                emit a->triggered(a->isChecked());
            return;
        }
}
