#pragma once
// The menu commands that both System Model views offer: the analysis and
// module file commands with the view's own bookkeeping around them, the
// deletion of parameter rows, and what leaving a view for another screen
// does. The view is the argument: each command calls it back for what
// touches its controls, and the commands hold the order of the steps.
#include <QString>
#include <optional>

#include "document/FileOutcome.h"
#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"

class ModuleEquations;
struct ModuleForm;

// What a command asks of the view it runs on.
class SystemMenuView {
public:
    virtual ~SystemMenuView() = default;
    // The module shown against its copy (AnalysisChanged, ModuleChanged).
    virtual void detectModuleChanges() = 0;
    // The edits of the grids back into the system tables.
    virtual void storeSystemTables() = 0;
    // No equation file tied and the number list "1".
    virtual void resetModuleSelection() = 0;
    // Shows the current module and the chain from the tables again.
    virtual void refreshModuleDisplay() = 0;
    virtual void clearEquationBoxes() = 0;
    // The copy of the analysis shown that later edits are told against.
    virtual void takeModuleSnapshot() = 0;
    // The copy of module m alone, after a module file command.
    virtual void rememberModuleData(int m) = 0;
    virtual void clearRememberedModuleData() = 0;
    virtual void showModuleIdentification() = 0;
    // The recent-file items of the view's File menu from RecentFiles.
    virtual void rebuildRecentFiles() = 0;
    // The view refuses input while a file is read or written.
    virtual void setBusy(bool busy) = 0;
    // The view's caption after a save, a new analysis or one opened.
    virtual void showCaption() = 0;
    // The status bar names the module shown (after another analysis).
    virtual void showModuleStatus() = 0;
    // The module file just opened into slot m: the focus and the first tab.
    virtual void showOpenedModule(int m) = 0;
    // The path of the output equation's file of the module shown.
    virtual QString equationFile() const = 0;
    virtual void setEquationFile(const QString& path) = 0;
    // The module the view's number list names (1 to 10).
    virtual int selectedModule() const = 0;
    // Module m (1 to 10) is the one the view shows from now on; row 0 keeps
    // the row the view is on.
    virtual void setShownModule(int m, int row = 0) = 0;
};

// The view's flags around the module library: Open Module reads the path the
// library stored; Save Module runs Save Module As.
struct SystemMenuFlags {
    bool openFromLibrary = false;
    bool saveAsPending = false;
};

// File > 1 New, 2 Open, 3 Save, 4 Save As Analysis. A cancelled question or
// dialog stops before the display changes; a failed open or save leaves the
// analysis, its path, the recent files and AnalysisChanged as they were. An
// index out of range does nothing (cancelled).
FileOutcome RunAnalysisFileCommand(Analysis& analysis, Session& session, Settings& settings,
                                   SystemMenuView& view, int index);
// File > 1 New, 2 Open, 3 Save, 4 Save As Module, for the module shown when
// the command starts: how the module file command ended, nothing when none
// ran (an index or a module out of range).
std::optional<FileOutcome> RunModuleFileCommand(Analysis& analysis, Session& session,
                                                SystemMenuView& view, SystemMenuFlags& flags,
                                                int index);
// The same for module m (1 to 10, checked by the caller). A module opened
// becomes current and the chain grows to it.
std::optional<FileOutcome> RunModuleFileCommand(Analysis& analysis, Session& session,
                                                SystemMenuView& view, SystemMenuFlags& flags,
                                                int index, int m);
// File > recent analysis k (1 to 4): false, with the view as it was, when
// nothing was opened (cancelled or unreadable); otherwise module 1 of the
// analysis read is shown and is the reference for later edits.
bool RunOpenRecentAnalysis(Analysis& analysis, Session& session, Settings& settings,
                           SystemMenuView& view, int k);

// Where a module slot's file is.
struct ModuleFileLocation {
    QString path;
    QString name;
    QString folder;
};
ModuleFileLocation ModuleFileLocationOf(const Session& session, int m);
// The module library chose a module for slot m and left its file's location
// in the slot; `before` is where the slot's own file was. A changed slot is
// first offered for saving to its own file, not to the chosen one: false,
// with the slot's location as before, when the user cancelled. Otherwise the
// flags for Open Module are set (after Update Module Library, `update`, the
// next Save Module asks for a name).
bool AcceptLibraryModule(Analysis& analysis, Session& session, SystemMenuFlags& flags, int m,
                         const ModuleFileLocation& before, bool update);

// What leaving the System Model view `leaving` ("SystemModules" or
// "System GUI") for screen `target` does before the new screen is shown.
struct SystemLeaving {
    bool recompute = false;  // the current module from the view's equation
    bool area = false;       // MeasurementArea back from slot 0
};
SystemLeaving SystemLeavingFor(const QString& leaving, const QString& target);
// Runs it for module m (the one the view shows; 0 for none) with `form`,
// what the view shows of it; with no module in the chain nothing is
// recomputed.
Refusals LeaveSystemView(ModuleEquations& equations, int m, const ModuleForm& form,
                         Analysis& analysis, const QString& leaving, const QString& target);
