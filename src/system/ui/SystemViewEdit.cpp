/*
 * Carries out clipboard, search, units and module library commands on controls and session state
 * that the calling view hands in. The functions keep nothing between calls: what must survive a
 * dialog or a refill is held in locals, and the session carries the messages between a window and
 * its opener. Units run in two steps that do not call each other, one showing a module's stored
 * units and one refilling the boxes after the units database was edited. A library choice is first
 * checked against the slot's earlier file and only then opened through the view's callback.
 */
#include "system/ui/SystemViewEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <algorithm>

#include "core/ModuleTables.h"
#include "data/ui/ModuleDatabase.h"
#include "data/ui/ModuleLibraryInterface.h"
#include "data/ui/UnitsSelection.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "system/panel/SystemMenuCommands.h"
#include "system/ui/SystemViewShared.h"
#include "tools/FindReplace.h"
#include "ui/DatabaseWindows.h"
#include "ui/EditCommands.h"
#include "ui/EntryHelpers.h"

// `index` picks the same position in kCommands for a grid and in kEdits for any other control, so
// the two tables must keep one order. With a grid given, `focus` is not used and UserEdited is not
// set here.
void RunViewClipboardEdit(Session& session, int index, QWidget* focus, SpreadGrid* grid,
                          const ParameterGridEdit& parameters) {
    static const char* const kCommands[] = {"Cut", "Copy", "Paste", "Delete"};
    if (index < 0 || index > 3)
        return;
    const QString command = QString::fromLatin1(kCommands[index]);
    if (grid) {
        // The open cell editor is looked up for Delete alone. With nothing selected the next
        // character is marked first: in "0.25" with the caret after the point, the 2 goes and
        // "0.5" stays. At the end of the text there is nothing to mark and nothing is removed.
        if (QLineEdit* editor = index == 3 ? grid->activeLineEditor() : nullptr) {
            if (!editor->hasSelectedText())
                editor->cursorForward(true, 1);
            editor->del();
            return;
        }
        // A copy changes no cell; the other edits of the parameter grid are
        // taken cell by cell, so that the tables hold what the grid shows.
        if (grid != parameters.grid || index == 1)
            SpreadsheetEdit(grid, command);
        else
            EditParameterCells(
                grid, parameters.columns, [&] { SpreadsheetEdit(grid, command); },
                parameters.commit);
        return;
    }
    // A copy leaves the control as it was.
    if (index != 1)
        session.UserEdited = true;
    using Edit = void (*)(QWidget*);
    static constexpr Edit kEdits[] = {EditCut, EditCopy, EditPaste, EditDelete};
    kEdits[index](focus);
}

void RunViewFindReplace(QObject* target, Session& session, QWidget* owner,
                        SpreadGrid* parameterGrid, int nameColumn, const QString& caller) {
    if (target == parameterGrid) {
        // An active row outside the parameter rows, such as 0, is brought to the nearest one
        // before its name is read. A target that is neither this grid nor a RichTextBox leaves
        // FindSelectedText as it was.
        const int row = std::clamp(parameterGrid->ActiveRow(), 1, kLastParameterRow);
        parameterGrid->SetActiveCell(nameColumn, row);
        session.FindSelectedText = parameterGrid->cellText(row, nameColumn);
    } else if (auto* box = qobject_cast<RichTextBox*>(target)) {
        session.FindSelectedText = box->textCursor().selectedText();
    }
    // The earlier caller is put back afterwards, because the view's own value must outlast the
    // dialog.
    const QString was = session.CallerScreen;
    session.CallerScreen = caller;
    ShowFindReplace(target, session, owner);
    session.CallerScreen = was;
}

void ShowModuleUnits(SystemChain& system, Settings& settings, std::size_t s, QComboBox* output,
                     QComboBox* uncertainty, bool takeFactor) {
    ChainModule& module = system[s];
    QString area = module.ModuleOutputParameter;
    QString units = module.ModuleOutputUnits;
    FillUnitsCombo(settings, output, area, units);
    // Both texts are read from the module again, so the second fill starts from the stored area
    // whatever the first did with its copy.
    area = module.ModuleOutputParameter;
    units = module.ModuleUncertaintyUnits;
    FillUnitsCombo(settings, uncertainty, area, units);
    // The module's units factor: uncertainty units per output unit.
    if (takeFactor && !module.ModuleOutputUnits.trimmed().isEmpty() &&
        !module.ModuleUncertaintyUnits.trimmed().isEmpty())
        ApplyUnitsSelection(settings, system.SystemModuleTable.ModuleOutputValue[s],
                            module.ModuleOutputUnits, module.ModuleUncertaintyUnits,
                            module.ModuleFactor, module.ModuleOutputParameter);
}

bool RunUpdateUnits(Session& session, Settings& settings, DatabaseWindows& databases,
                    QWidget* opener, QComboBox* area, QComboBox* output, QComboBox* uncertainty) {
    ui().setHourglass(true);
    // The three texts are taken before the editor opens, since the refill below empties the boxes
    // they come from.
    const QString areaText = area->currentText();
    const QString outputText = output->currentText();
    const QString uncertaintyText = uncertainty->currentText();
    if (!databases.editUnitsDatabase(areaText, uncertaintyText, opener)) {
        ui().setHourglass(false);
        return false;
    }
    {
        // Without the blockers, clearing and filling the boxes would reach the slots connected to
        // them as if the user had chosen something. They end with this block, on every way out of
        // it.
        const QSignalBlocker a(area), b(output), c(uncertainty);
        UnitsFillScope scope;
        FillMeasurementAreaList(session, settings, area);
        ui().processEvents();
        QString chosen = areaText;
        SelectComboText(session, area, chosen);
        ui().processEvents();
        if (!areaText.isEmpty()) {
            // With an empty area this loop is skipped and both units boxes keep their entries.
            // Otherwise each box gets its own copy of the area and its former text.
            for (auto [box, text] :
                 {std::pair{output, outputText}, {uncertainty, uncertaintyText}}) {
                QString at = areaText;
                box->clear();
                FillUnitsCombo(settings, box, at, text);
            }
        }
    }
    session.ErrorFlag = false;
    ui().setHourglass(false);
    return true;
}

void RunModuleLibraryCommand(const MainScreenGroups& groups, const WorksheetServices& services,
                             QWidget* owner, int m, bool update, SystemMenuFlags& flags,
                             const std::function<void()>& openModule) {
    auto& [analysis, session, settings] = groups;
    session.CurrentModule = qint16(m);
    // Noted before the window opens, because a choice there can give the slot another file;
    // AcceptLibraryModule needs the earlier location to compare with.
    const ModuleFileLocation before = ModuleFileLocationOf(session, m);
    // A "Select" left from an earlier use would otherwise pass the test below as a new choice.
    session.ModuleDialogResult.clear();
    flags.openFromLibrary = false;
    if (update)
        ShowModuleLibraryInterface(analysis, session, settings, owner);
    else
        ShowModuleDatabase(analysis, session, settings, services, owner);
    // A Select that leaves the slot without a file (an empty library, no
    // module chosen) has nothing to open.
    const QString path = session.ModuleFilePath[std::size_t(m)].trimmed();
    // The order matters: AcceptLibraryModule comes last, so it is not asked when nothing was
    // chosen or the slot has no real file. Its refusal ends the command with the slot unopened.
    if (session.ModuleDialogResult != QLatin1String("Select") || path.isEmpty() ||
        path == QLatin1String("(Untitled)") ||
        !AcceptLibraryModule(analysis, session, flags, m, before, update))
        return;
    // The slot's changes were just offered for its own file: Open Module
    // must not find them again and offer them for the chosen file.
    session.ModuleLibraryApplied = true;
    // The callback has to finish the opening before it returns, since the mark that spares a
    // second offer is dropped straight after.
    openModule();
    session.ModuleLibraryApplied = false;
    ui().processEvents();
    flags.openFromLibrary = false;
}
