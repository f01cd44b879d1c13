#pragma once
// The Edit menu commands that the two System Model views (the grid and the
// diagram) run alike on their panel's controls: the clipboard on a grid or
// the focused box, Update Units and the two entries of the module library.
#include <cstddef>
#include <functional>

#include "ui/MainScreenPage.h"

struct WorksheetServices;
class QComboBox;
class QString;
class QWidget;
class SpreadGrid;
class DatabaseWindows;
struct SystemChain;
struct SystemMenuFlags;

// The view's parameter grid, whose cells a clipboard edit commits as typed
// (row, column and the text the cell had, for a refusal to restore).
struct ParameterGridEdit {
    SpreadGrid* grid = nullptr;
    int columns = 0;
    std::function<void(int, int, const QString&)> commit;
};

// 0 Cut, 1 Copy, 2 Paste, 3 Delete on `grid` (the view's grid that has the
// focus, or null) or else on the focused control `focus`: a text box, an
// editable combo or an equation box (UserEdited set when it changes).
// Delete in a cell being edited removes the selection, or the one character
// after the caret.
void RunViewClipboardEdit(Session& session, int index, QWidget* focus, SpreadGrid* grid,
                          const ParameterGridEdit& parameters);

// Find / Replace from `owner` on `target`: the parameter grid
// proposes the name in `nameColumn` of its active row, which becomes the
// active cell; an equation box proposes its selected text. CallerScreen is
// `caller` while the dialog is open.
void RunViewFindReplace(QObject* target, Session& session, QWidget* owner,
                        SpreadGrid* parameterGrid, int nameColumn, const QString& caller);

// Update Units from `opener`: the host's units editor opens on the area and
// the uncertainty units the combos show; when it changed something, the
// area combo is filled anew and, with an area, both units combos, each
// keeping its text where it is still listed. False, the combos as they
// were, when the editor changed nothing.
bool RunUpdateUnits(Session& session, Settings& settings, DatabaseWindows& databases,
                    QWidget* opener, QComboBox* area, QComboBox* output, QComboBox* uncertainty);

// Fills the output and uncertainty units combos of slot s from its tables;
// with `takeFactor`, and both units given, the slot takes the units factor
// they give (ApplyUnitsSelection).
void ShowModuleUnits(SystemChain& system, Settings& settings, std::size_t s, QComboBox* output,
                     QComboBox* uncertainty, bool takeFactor);

// Update Module Library (`update`) or Select Module from Library for module
// m of `owner`: when the library window chose a module and the slot's own
// changes were saved or let go, `openModule` reads the chosen file into the
// slot (the view's Open Module, with the flags set for it).
void RunModuleLibraryCommand(const MainScreenGroups& groups, const WorksheetServices& services,
                             QWidget* owner, int m, bool update, SystemMenuFlags& flags,
                             const std::function<void()>& openModule);
