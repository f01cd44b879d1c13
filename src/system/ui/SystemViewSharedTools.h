#pragma once
// The Tools, View, Notes and Go To commands that the two System Model views
// (the grid and the diagram) run alike: each opens a window of another
// subsystem for a module or one of its rows, sets what that window reads
// and puts the view's own screen name back when it has closed. The view
// refreshes its own widgets afterwards.
#include <QString>
#include <functional>
#include <span>
#include <vector>

#include "model/WorksheetResults.h"
#include "model/analysis/StateGroups.h"
#include "ui/MainScreenPage.h"
#include "ui/MenuTree.h"
#include "worksheets/errorsource/ErrorSourceOpening.h"

struct WorksheetServices;
class QWidget;
class ModuleEquations;
class SpreadGrid;

// True when the grid's active row, with the grid focused, has a parameter
// name in `nameColumn` (CurrentModuleRow becomes that row); otherwise the
// user is told why no worksheet opens and false.
bool ModuleParameterSelected(const Analysis& analysis, Session& session, SpreadGrid* grid,
                             int nameColumn, int m);

// The error-source worksheet (0), the digital sampling worksheet (1) or
// the computation error worksheet (2) of row r of module m, opened from
// `view` (screen `screen`). Its OK, and a Cancel, reach `receiver` as the
// row's typed result once, before this returns. After the error-source
// worksheet the view is active again with `focus` focused. `grid` is what
// the view's parameter grid shows of the row.
void OpenModuleRowWorksheet(const StateGroups& groups, const WorksheetServices& services,
                            QWidget* view, const QString& screen,
                            const ResultReceiver<ModuleRowResult>& receiver, int index, int m,
                            int r, const ErrorSourceGridRow& grid, QWidget* focus = nullptr);

// The empirical equation worksheet (3) or the gains and losses calculator
// (5) of module m; nothing is read back.
void OpenModuleCalculator(const MainScreenGroups& groups, const WorksheetServices& services,
                          QWidget* view, const QString& screen, int index, int m);

// The correlation worksheet of module m's rows, preset with rows 1 and 2:
// true when it closed with its changes kept. With fewer than two named
// rows, "Nothing to correlate" and false.
bool OpenModuleCorrelations(const StateGroups& groups, const WorksheetServices& services,
                            QWidget* view, const QString& screen, int m);

// View: 0 the system diagram, 1 the module output equations, 2 the module
// error models, without blocking; the other viewers that are open stay on
// top of it.
void ShowSystemViewer(const MainScreenGroups& groups, QWidget* view, int which);
// The Pareto chart of the current module's rows, with `screen` as the
// current screen while it is open.
void ShowModulePareto(const MainScreenGroups& groups, QWidget* view, const QString& screen);

// Notes items 0 "Module Notes" (of module m) and 3 "System Analysis Notes"
// open the notes editor from `view`; 1 and 4 "Include Notes in Reports"
// toggle ReportNotesSelected entry 19 or 18, and notes without text are
// never included. The view updates its Notes menu afterwards.
void RunNotesItem(const StateGroups& groups, const WorksheetServices& services, QWidget* view,
                  int index, int m);

// Go To: the main window's tab `tab` from the view of `screen`; a notes
// editor still open is closed.
void GoToScreenTab(const StateGroups& groups, QWidget* view, const QString& screen, int tab);
// Go To item `index` of a System Model view: the tab it names, the last
// item the other view's tab (there is no item for the view's own); the
// separators (2, 4 and 7) and an index past the menu do nothing.
void RunGoToItem(const StateGroups& groups, QWidget* view, const QString& screen,
                 int otherViewTab, int index);

// A Help menu item of a view: a topic of the program's help, its contents,
// how to use help, a topic of the equation language's help (0 its
// contents) or the About window.
enum class HelpPage { Topic, Contents, Search, UsingHelp, Script, About };
struct HelpItem {
    int index;
    HelpPage page;
    int topic;
    const char* name;
};
// Runs the item of `items` with that index; other indexes do nothing.
void RunHelpItem(const StateGroups& groups, QWidget* view, std::span<const HelpItem> items,
                 int index);
// Help item `index` of the System Model view of screen `screen`.
void RunSystemHelpItem(const StateGroups& groups, QWidget* view, const QString& screen,
                       int index);
