// The System Model's command table: each view's menu items and toolbar
// buttons reach the command they name, under names no two items share.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include "system/ui/SystemCommands.h"
#include "ui/MenuTree.h"
#include "ui/WorksheetToolbar.h"

namespace {

// Writes down each command it is asked to run.
class RecordingView final : public SystemCommandView {
public:
    // One entry per command, in the order the calls arrive. Built::run empties the list before it
    // triggers an item, so what a test then reads comes from that trigger alone.
    QStringList calls;

    void analysisFile(int i) override { note("analysisFile", i); }
    void moduleFile(int i) override { note("moduleFile", i); }
    void recentAnalysis(int k) override { note("recentAnalysis", k); }
    // Both flags are written as words, so a swapped pair shows in the text: report(true, false)
    // gives "report system print", while report(false, true) gives "report module preview".
    void report(bool system, bool preview) override {
        calls << QStringLiteral("report %1 %2")
                     .arg(system ? "system" : "module", preview ? "preview" : "print");
    }
    void shownReport(bool preview) override {
        calls << QStringLiteral("shownReport %1").arg(preview ? "preview" : "print");
    }
    void reportOptions(int i) override { note("reportOptions", i); }
    void exitProgram() override { calls << "exitProgram"; }
    void undo() override { calls << "undo"; }
    void clipboard(int i, bool toolbar) override { note("clipboard", i, toolbar); }
    // The -1 keeps a number out of the entry, since rows have no command index: (true, true) gives
    // "insertRows toolbar", and (false, false) gives "deleteRows".
    void parameterRows(bool insert, bool toolbar) override {
        note(insert ? "insertRows" : "deleteRows", -1, toolbar);
    }
    void findReplace() override { calls << "findReplace"; }
    void updateUnits() override { calls << "updateUnits"; }
    void moduleLibrary(bool update) override { calls << (update ? "updateLibrary" : "selectLibrary"); }
    void viewer(int i) override { note("viewer", i); }
    void pareto() override { calls << "pareto"; }
    void worksheet(int i) override { note("worksheet", i); }
    void correlations() override { calls << "correlations"; }
    void recalc(int i, bool toolbar) override { note("recalc", i, toolbar); }
    void coverageFactor() override { calls << "coverageFactor"; }
    void options() override { calls << "options"; }
    void startupScreen(int i) override { note("startupScreen", i); }
    void notes(int i) override { note("notes", i); }
    void runProgram(int i) override { note("runProgram", i); }
    void goTo(int i) override { note("goTo", i); }
    void help(int i) override { note("help", i); }
    void moduleName() override { calls << "moduleName"; }
    void coefficientEquation() override { calls << "coefficientEquation"; }
    void addParameters() override { calls << "addParameters"; }
    void screenHelp() override { calls << "screenHelp"; }
    void clearDiagram() override { calls << "clearDiagram"; }
    void copyDiagram() override { calls << "copyDiagram"; }
    void freeObjects() override { calls << "freeObjects"; }
    void zoom(int i) override { note("zoom", i); }
    void updateSystemInput() override { calls << "updateSystemInput"; }
    void moduleCommand(int i) override { note("moduleCommand", i); }

private:
    // A negative index is left out, but 0 is written because it is a real index: ("clipboard", 0,
    // true) becomes "clipboard 0 toolbar". The toolbar word appears just when the flag is set, so
    // menu and toolbar calls of one command stay distinguishable.
    void note(const char* what, int i, bool toolbar = false) {
        QString s = QString::fromLatin1(what);
        if (i >= 0)
            s += QStringLiteral(" %1").arg(i);
        if (toolbar)
            s += QStringLiteral(" toolbar");
        calls << s;
    }
};

// A menu bar of one view wired to its own recorder. The order of members matters: bar is created
// with form as its parent, so form must be declared first, and form deletes the bar, so nothing
// here may delete it. The constructor body runs after view exists, which the items need when they
// are triggered.
struct Built {
    QWidget form;
    QMenuBar* bar = new QMenuBar(&form);
    RecordingView view;
    explicit Built(SystemViewKind kind) { BuildSystemMenuBar(form, bar, kind, view); }
    // Triggers the item as a menu click would and returns what reached the view. A missing item
    // gives a readable marker that matches no expected call, so the test fails with text and the
    // run goes on. Two commands from one trigger would show as "undo;undo".
    QString run(const char* name, int index) {
        view.calls.clear();
        QAction* a = findMenuItem(bar, QString::fromLatin1(name), index);
        if (!a)
            return QStringLiteral("<no item>");
        a->trigger();
        return view.calls.join(QLatin1Char(';'));
    }
};

constexpr SystemViewKind kGrid = SystemViewKind::Grid;
constexpr SystemViewKind kDiagram = SystemViewKind::Diagram;

TEST(SystemCommandsTest, EveryItemStandsOnceInItsViewWithItsCaption) {
    // The set of names starts afresh for each view: the two views may use the same name, but
    // within one view a name and index may stand only once.
    for (const SystemViewKind kind : {kGrid, kDiagram}) {
        Built b(kind);
        QSet<QString> names;
        for (const SystemCommand& c : SystemCommands()) {
            const SystemMenuPlace& p = c.place(kind);
            // A command without a menu in this view has no item there, so there is nothing to look
            // up.
            if (!p.menu)
                continue;
            const QString name = menuItemName(QString::fromLatin1(p.name), p.index);
            EXPECT_FALSE(names.contains(name)) << name.toStdString() << " twice";
            names.insert(name);
            // Only menus parented directly to the bar match here. Anything else goes on to
            // findMenuItem and is checked by its text.
            if (const auto* menu = b.bar->findChild<QMenu*>(name, Qt::FindDirectChildrenOnly)) {
                // A menu of the bar: its title is the caption.
                EXPECT_EQ(menu->title(), QString::fromLatin1(p.caption)) << name.toStdString();
                continue;
            }
            const QAction* a = findMenuItem(b.bar, QString::fromLatin1(p.name), p.index);
            // Must stop the test, because the checks below read through the pointer.
            ASSERT_NE(a, nullptr) << name.toStdString();
            // A caption of "-" marks a separator, which is checked by its kind and not by its
            // text.
            if (QLatin1String(p.caption) == QLatin1String("-"))
                EXPECT_TRUE(a->isSeparator()) << name.toStdString();
            else
                EXPECT_EQ(a->text(), QString::fromLatin1(p.caption)) << name.toStdString();
        }
    }
}

TEST(SystemCommandsTest, MenuItemsRunTheirCommandOnTheView) {
    struct Case {
        SystemViewKind view;
        const char* name;
        // Is -1 where the item has no index, as with mnu_Exit.
        int index;
        const char* call;
    };
    // An item's index and the command's argument need not agree, and the views differ:
    // analysisFile 0 is index 1 of mnu_FileTopic in the grid but index 0 of mnu_FileOption in the
    // diagram. Changing an index on either side has to be matched in this table.
    const Case cases[] = {
        {kGrid, "mnu_FileTopic", 1, "analysisFile 0"},
        {kDiagram, "mnu_FileOption", 0, "analysisFile 0"},
        {kGrid, "mnu_File_Module", 4, "moduleFile 3"},
        {kDiagram, "mnu_FileModule", 3, "moduleFile 3"},
        {kGrid, "mnu_File_Report", 3, "report system print"},
        {kDiagram, "mnu_Print", 1, "report module preview"},
        {kGrid, "mnu_PrintOptions", 2, "reportOptions 2"},
        {kDiagram, "mnu_Print", 4, "reportOptions 0"},
        {kGrid, "mnu_File_List", 4, "recentAnalysis 4"},
        {kDiagram, "mnu_Exit", -1, "exitProgram"},
        {kGrid, "mnu_EditTopic", 7, "deleteRows"},
        {kDiagram, "mnu_EditOption", 6, "insertRows"},
        {kGrid, "mnu_EditTopic", 14, "selectLibrary"},
        {kDiagram, "mnu_UpdateLibrary", 0, "updateLibrary"},
        {kGrid, "mnu_EditTopic", 15, "moduleName"},
        {kGrid, "mnu_ViewTopic", 5, "pareto"},
        {kDiagram, "mnu_View", 1, "viewer 1"},
        {kDiagram, "mnu_Zoom", 8, "zoom 8"},
        {kGrid, "mnu_Worksheets_Action", 5, "worksheet 5"},
        {kGrid, "mnu_Autocalc_Action", 0, "recalc 0"},
        {kDiagram, "mnu_UpdateSysInput", -1, "updateSystemInput"},
        {kGrid, "mnu_StartupScreen", 6, "startupScreen 6"},
        {kDiagram, "mnu_Notes", 4, "notes 4"},
        {kGrid, "mnu_RunAction", 4, "runProgram 4"},
        {kDiagram, "mnu_GoToTopic", 8, "goTo 8"},
        {kGrid, "mnu_HelpTopic", 11, "help 11"},
        {kDiagram, "mnu_Help", 10, "help 10"},
        {kDiagram, "mnu_EditModule", 0, "moduleCommand 0"},
    };
    // One menu bar per view serves all the cases, which works because run clears the recorder
    // first.
    Built grid(kGrid);
    Built diagram(kDiagram);
    for (const Case& c : cases)
        EXPECT_EQ((c.view == kGrid ? grid : diagram).run(c.name, c.index), c.call)
            << c.name << "(" << c.index << ")";
}

TEST(SystemCommandsTest, ToolbarKeysRunTheirViewsCommand) {
    struct Case {
        SystemViewKind view;
        const char* key;
        const char* call;  // empty: the key runs nothing
    };
    // The same key may mean different commands: "functions" is help 11 in the grid and help 10 in
    // the diagram, and "gainsLosses" opens worksheet 5 in the grid but does nothing in the
    // diagram. Edit and recalculation keys carry the toolbar flag, as in "recalc 1 toolbar".
    const Case cases[] = {
        {kGrid, "configuration", "reportOptions 0"},
        {kDiagram, "configuration", "reportOptions 0"},
        {kGrid, "print", "shownReport print"},
        {kDiagram, "preview", "shownReport preview"},
        {kGrid, "cutBlue", "clipboard 0 toolbar"},
        {kGrid, "insertRow", "insertRows toolbar"},
        {kGrid, "insertRowDisabled", ""},
        {kGrid, "autocalc", "recalc 1 toolbar"},
        {kGrid, "gainsLosses", "worksheet 5"},
        {kDiagram, "gainsLosses", ""},
        {kDiagram, "newModule", "moduleFile 0"},
        {kGrid, "newModule", ""},
        {kGrid, "functions", "help 11"},
        {kDiagram, "functions", "help 10"},
        {kGrid, "help", "screenHelp"},
        {kDiagram, "help", "help 0"},
        {kDiagram, "getMTE", "selectLibrary"},
    };
    for (const Case& c : cases) {
        RecordingView view;
        // The return value has to tell whether the key ran a command: true for "functions", false
        // for "insertRowDisabled". The next check sees that the calls agree with it.
        EXPECT_EQ(RunSystemToolbarKey(c.view, view, QString::fromLatin1(c.key)), *c.call != 0)
            << c.key;
        EXPECT_EQ(view.calls.join(QLatin1Char(';')), QString::fromLatin1(c.call)) << c.key;
    }
}

// The keys of a toolbar, "|" for a separator.
QStringList keys(const std::vector<WorksheetToolbarEntry>& entries) {
    QStringList out;
    // An entry with a null key is a separator. Since each one becomes a bar, an empty group would
    // show as two bars side by side.
    for (const WorksheetToolbarEntry& e : entries)
        out << (e.key ? QString::fromLatin1(e.key) : QStringLiteral("|"));
    return out;
}

TEST(SystemCommandsTest, ButtonsFollowingHiddenItemsLeaveNoEmptyGroup) {
    Built diagram(kDiagram);
    // Built hidden: no library, row or Pareto buttons, nor their separators.
    const QStringList hidden = keys(SystemToolbarEntries(diagram.bar, kDiagram, {}));
    // Compared as one string, so a changed order, a missing button and a surplus separator all
    // fail. Between deleteRed and correlations a single bar is left, although the groups that
    // stood there are gone.
    EXPECT_EQ(hidden.join(' '),
              "exit | new open save saveAs | newModule openModule saveModule saveModuleAs | "
              "print preview configuration | undo cutBlue copyBlue pasteBlue deleteRed | "
              "correlations | autocalc | calculatorL | run spreadsheet calculator | "
              "functions help");
    // The grid view shows its row buttons as the ones that do nothing.
    Built grid(kGrid);
    // Items 6 and 7 are the insert and delete row commands. Hiding them in the grid view must swap
    // the buttons for their disabled keys, where the diagram view leaves the buttons out.
    for (int i : {6, 7})
        findMenuItem(grid.bar, QStringLiteral("mnu_EditTopic"), i)->setVisible(false);
    const QStringList rows = keys(SystemToolbarEntries(grid.bar, kGrid, {}));
    EXPECT_TRUE(rows.join(' ').contains("deleteRed insertRowDisabled deleteRowDisabled |"))
        << rows.join(' ').toStdString();
}

}  // namespace
