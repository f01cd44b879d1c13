/*
 * Carries out the analysis and module file commands, the hand-over from the module library and the
 * leaving of a system view. A command that loads follows one path: detectModuleChanges compares
 * the edits on the view, the document functions read or replace the data, the view is refreshed
 * from the tables, and a new reference copy is taken before the changed flag is cleared. The
 * session holds what the steps share: file names, the equation file of each module, the changed
 * flags and ScreenUpdating. Keep that order, because a copy taken before the refresh would make
 * later edits be compared with the wrong state.
 */
#include "system/panel/SystemMenuCommands.h"

#include <QStringList>
#include <algorithm>

#include "document/AnalysisDocument.h"
#include "document/RecentFiles.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "system/ModuleChain.h"
#include "system/ModuleEquations.h"
#include "system/ModuleFileCommands.h"
#include "system/ModuleSlot.h"
#include "core/ModuleTables.h"

namespace {

// Brings the view's choice into the range of the module slots, so it can index the session's
// arrays: 0 gives 1, and a number above kLastChainModule gives kLastChainModule.
int entryModule(const SystemMenuView& view) {
    return std::clamp(view.selectedModule(), 1, kLastChainModule);
}

// The analysis a command replaces; empty for an untitled one, which never
// goes on the recent-file list.
QString replacedPath(Session& session) {
    const QString name = session.AnalysisFileName.trimmed();
    if (name.isEmpty() || name == kUntitled || session.AnalysisFileFolder.isEmpty())
        return {};
    return CurrentAnalysisPath(session);
}

// Every way out of a file command gives the view back.
class BusyView {
public:
    // Works by scope: the destructor runs at the closing brace or at a return inside it, so no
    // exit needs its own setBusy(false).
    explicit BusyView(SystemMenuView& view) : view_(view) { view_.setBusy(true); }
    ~BusyView() { view_.setBusy(false); }
    // A copy would run the destructor a second time and give the view back while the command is
    // still working.
    BusyView(const BusyView&) = delete;
    BusyView& operator=(const BusyView&) = delete;

private:
    SystemMenuView& view_;
};

// Takes back the waiting state when a command ends early. The events are processed last, so the
// cursor and the view catch up before the caller gets the outcome.
void stopped(Session& session) {
    ui().setHourglass(false);
    session.ScreenUpdating = false;
    ui().processEvents();
}

}  // namespace

FileOutcome RunAnalysisFileCommand(Analysis& analysis, Session& session, Settings& settings,
                                   SystemMenuView& view, int index) {
    if (index < 1 || index > 4)
        return FileOutcome::Cancelled;
    const int m = entryModule(view);
    // Path and title are read before the command runs, because afterwards the session may already
    // name the analysis that took its place.
    const QString replaced = replacedPath(session);
    const QString replacedTitle = session.AnalysisFileName.trimmed();
    const auto rebuildRecentFiles = [&] {
        if (replaced.isEmpty())
            return;
        // The list is loaded before the view builds its items from it. After an untitled analysis
        // neither happens, as nothing was left that belongs on the list.
        LoadRecentFiles(settings);
        view.rebuildRecentFiles();
    };
    FileOutcome outcome = FileOutcome::Done;
    switch (index) {
        case 1: {
            // Has to come before NewAnalysis: the edits can be told from the copy only while the
            // old analysis is still in the tables.
            view.detectModuleChanges();
            if (!NewAnalysis(analysis, session, settings)) {
                stopped(session);
                return FileOutcome::Cancelled;
            }
            // A new analysis is a series system; the box shows it so.
            analysis.system.ModuleEditAllowed = 1;
            view.resetModuleSelection();
            ui().processEvents();
            view.refreshModuleDisplay();
            if (!replaced.isEmpty()) {
                // Uses the title and path kept from the start of the command; by now the session
                // describes the new analysis.
                SaveRecentFiles(settings, replacedTitle, replaced);
                rebuildRecentFiles();
            }
            view.clearEquationBoxes();
            ui().setHourglass(false);
            // Taken after the refresh and after the boxes are emptied, so the copy matches what is
            // on the view and an untouched new analysis does not count as edited.
            view.takeModuleSnapshot();
            session.AnalysisChanged = false;
            view.showCaption();
            view.showModuleStatus();
            break;
        }
        case 2: {
            view.detectModuleChanges();
            session.ScreenUpdating = true;
            {
                const BusyView busy(view);
                // The grid edits go into the tables while these still belong to the analysis being
                // left. Stored after OpenAnalysis, they would overwrite what was just read.
                view.storeSystemTables();
                if (const FileOutcome opened = OpenAnalysis(analysis, session, settings);
                    opened != FileOutcome::Done) {
                    // On this way out stopped() runs while the view is still busy; the end of the
                    // scope gives the view back afterwards.
                    stopped(session);
                    return opened;
                }
                view.resetModuleSelection();
                // The analysis read may have fewer modules than the one left.
                view.setShownModule(1, 1);
                // Follows resetModuleSelection, which unties the equation file; in the other order
                // the path of module 1 would be lost again.
                view.setEquationFile(session.ModuleTitle[1]);
                ui().processEvents();
                view.refreshModuleDisplay();
                rebuildRecentFiles();
                view.showModuleIdentification();
                ui().setHourglass(false);
                session.ScreenUpdating = false;
                // The series-system option stays as the file has it.
                view.takeModuleSnapshot();
                session.AnalysisChanged = false;
                ui().processEvents();
            }
            view.showCaption();
            view.showModuleStatus();
            break;
        }
        case 3: {
            {
                const BusyView busy(view);
                // Puts the equation file named on the view into slot m before the save, so that
                // the session is up to date when SaveAnalysis runs.
                session.ModuleTitle[std::size_t(m)] = view.equationFile();
                view.storeSystemTables();
                // The outcome is kept instead of returned at once: after a failure too, the
                // caption and the shown module are still brought up to date below.
                outcome = SaveAnalysis(analysis, session, settings);
                ui().processEvents();
                ui().setHourglass(false);
                // After a failed save the edits are still unsaved: the copy
                // they are told against stays the one before them.
                if (outcome == FileOutcome::Done)
                    view.takeModuleSnapshot();
                ui().processEvents();
            }
            view.showCaption();
            break;
        }
        case 4: {
            {
                const BusyView busy(view);
                session.ModuleTitle[std::size_t(m)] = view.equationFile();
                view.storeSystemTables();
                outcome = SaveAnalysisAs(analysis, session, settings);
                ui().processEvents();
            }
            if (outcome == FileOutcome::Done)
                rebuildRecentFiles();
            ui().setHourglass(false);
            view.takeModuleSnapshot();
            if (outcome == FileOutcome::Done)
                session.AnalysisChanged = false;
            view.showCaption();
            break;
        }
    }
    // The selection is read again instead of using m, as New and Open have reset the number list.
    // A New or Open that did not finish has returned above and leaves the shown module alone.
    view.setShownModule(entryModule(view));
    return outcome;
}

std::optional<FileOutcome> RunModuleFileCommand(Analysis& analysis, Session& session,
                                                SystemMenuView& view, SystemMenuFlags& flags,
                                                int index) {
    // The module is read once and passed on. The command processes events on its way, and a number
    // list that moved meanwhile must not switch it to another slot.
    return RunModuleFileCommand(analysis, session, view, flags, index, entryModule(view));
}

std::optional<FileOutcome> RunModuleFileCommand(Analysis& analysis, Session& session,
                                                SystemMenuView& view, SystemMenuFlags& flags,
                                                int index, int m) {
    // Checked before m indexes the session's arrays. The empty result tells the caller that no
    // command ran, which is not the same as Cancelled.
    if (m < 1 || m > kLastChainModule)
        return std::nullopt;
    const std::size_t s = std::size_t(m);
    switch (index) {
        case 1: {
            view.detectModuleChanges();
            if (const FileOutcome closed = CloseModuleFile(analysis, session, m);
                closed != FileOutcome::Done) {
                stopped(session);
                return closed;
            }
            // The old copy is dropped before events are processed and the module is shown again;
            // the new one is taken below, once the boxes are empty.
            view.clearRememberedModuleData();
            ui().processEvents();
            view.refreshModuleDisplay();
            view.clearEquationBoxes();
            ui().setHourglass(false);
            view.rememberModuleData(m);
            session.ModuleChanged[s] = false;
            return FileOutcome::Done;
        }
        case 2: {
            ui().setHourglass(true);
            // A module applied from the library skips the comparison once, and the flag is used up
            // here so that the next Open compares again. Comparing now could set ModuleChanged
            // again after AcceptLibraryModule has cleared it.
            if (session.ModuleLibraryApplied)
                session.ModuleLibraryApplied = false;
            else
                view.detectModuleChanges();
            session.ScreenUpdating = true;
            {
                const BusyView busy(view);
                const FileOutcome opened = flags.openFromLibrary
                                               ? ReloadModuleFile(analysis, session, m)
                                               : OpenModuleFile(analysis, session, m);
                if (opened != FileOutcome::Done) {
                    stopped(session);
                    return opened;
                }
                // A refusal is shown but does not end the command: the module is already in slot
                // m, so the display still has to follow it.
                if (const auto refusal = SetModuleInputUncertainty(analysis, session, m))
                    ShowRefusals({*refusal});
            }
            view.setEquationFile(session.ModuleTitle[s]);
            ui().processEvents();
            // With 3 modules in the chain, opening into slot 5 makes the count 5, and slot 4
            // belongs to the chain too; opening into slot 2 leaves it at 3. This precedes the
            // refresh, which shows the chain.
            if (analysis.system.ModuleCount < m)
                analysis.system.ModuleCount = qint16(m);
            view.setShownModule(m);
            view.refreshModuleDisplay();
            ui().setHourglass(false);
            session.ScreenUpdating = false;
            view.rememberModuleData(m);
            view.showOpenedModule(m);
            view.showModuleIdentification();
            session.ModuleChanged[s] = false;
            return FileOutcome::Done;
        }
        case 3: {
            // The flag stays set until Save As has ended with Done, so a cancelled name dialog
            // makes the next Save ask again.
            if (flags.saveAsPending)
                return RunModuleFileCommand(analysis, session, view, flags, 4, m);
            FileOutcome saved = FileOutcome::Failed;
            {
                const BusyView busy(view);
                session.ModuleTitle[s] = view.equationFile();
                saved = SaveModuleFile(analysis, session, m);
                ui().processEvents();
                ui().setHourglass(false);
                view.rememberModuleData(m);
                ui().processEvents();
            }
            return saved;
        }
        case 4: {
            FileOutcome saved = FileOutcome::Failed;
            {
                const BusyView busy(view);
                session.ModuleTitle[s] = view.equationFile();
                saved = SaveModuleFileAs(analysis, session, m);
                ui().processEvents();
            }
            ui().setHourglass(false);
            // Returns before the bookkeeping: without a written file the remembered copy and
            // ModuleChanged stay as they were, and the edits still count as unsaved.
            if (saved != FileOutcome::Done)
                return saved;
            view.showModuleIdentification();
            flags.saveAsPending = false;
            view.rememberModuleData(m);
            session.ModuleChanged[s] = false;
            return FileOutcome::Done;
        }
        default:
            return std::nullopt;
    }
}

bool RunOpenRecentAnalysis(Analysis& analysis, Session& session, Settings& settings,
                           SystemMenuView& view, int k) {
    // The range is tested first, so k is known to be valid when it indexes RecentFiles; a blank
    // entry counts as no file.
    if (k < 1 || k > 4 || settings.RecentFiles[std::size_t(k)].trimmed().isEmpty())
        return false;
    view.detectModuleChanges();
    ui().setHourglass(true);
    session.ScreenUpdating = true;
    // trimmed() gives a string of its own, so the path stays intact even if the list is rearranged
    // during the call.
    if (OpenRecentFile(analysis, session, settings,
                       settings.RecentFiles[std::size_t(k)].trimmed()) != FileOutcome::Done) {
        // Nothing was read (or the save question was cancelled): the open
        // analysis keeps its module and the equation files its boxes are
        // tied to, whose edits would otherwise go unasked.
        ui().setHourglass(false);
        session.ScreenUpdating = false;
        return false;
    }
    view.resetModuleSelection();
    // The analysis read may have fewer modules than the one shown before.
    view.setShownModule(1, 1);
    view.showCaption();
    ui().processEvents();
    view.refreshModuleDisplay();
    view.showModuleStatus();
    view.takeModuleSnapshot();
    session.AnalysisChanged = false;
    session.ScreenUpdating = false;
    ui().setHourglass(false);
    // The list is not loaded from the settings store here, unlike after File > Open: the items
    // come from RecentFiles as it stands after the call.
    view.rebuildRecentFiles();
    return true;
}

// Returns copies of the three strings, so a location taken before the library writes to the slot
// can later be passed as `before`. The caller must give a valid m.
ModuleFileLocation ModuleFileLocationOf(const Session& session, int m) {
    const std::size_t s = std::size_t(m);
    return {session.ModuleFilePath[s], session.ModuleFileName[s], session.ModuleFileFolder[s]};
}

bool AcceptLibraryModule(Analysis& analysis, Session& session, SystemMenuFlags& flags, int m,
                         const ModuleFileLocation& before, bool update) {
    const std::size_t s = std::size_t(m);
    const auto place = [&](const ModuleFileLocation& at) {
        session.ModuleFilePath[s] = at.path;
        session.ModuleFileName[s] = at.name;
        session.ModuleFileFolder[s] = at.folder;
    };
    if (session.ModuleChanged[s]) {
        // With own file A and chosen file B, the slot holds B on entry. It goes back to A for the
        // question, so that a save writes to A; a cancel leaves A there, any other answer restores
        // B.
        const ModuleFileLocation chosen = ModuleFileLocationOf(session, m);
        place(before);
        if (!OfferToSaveModuleFile(analysis, session, m))
            return false;
        place(chosen);
    }
    // The question is answered: opening the chosen file asks nothing more.
    session.ModuleChanged[s] = false;
    flags.openFromLibrary = true;
    // Only ever sets the flag: a choice without `update` leaves an earlier pending Save As
    // pending.
    if (update)
        flags.saveAsPending = true;
    return true;
}

// The results are pairs of recompute and area. From the grid view to MainScreen both are true;
// from the diagram view to MTEParameterTemplate only area is. Changing between the two system
// views falls to the last line and gives area alone. A `leaving` that is neither view, or equal to
// the target, gives neither.
SystemLeaving SystemLeavingFor(const QString& leaving, const QString& target) {
    const bool grid = leaving == Screen::SystemModules;
    if ((!grid && leaving != Screen::SystemGUI) || target == leaving)
        return {};
    if (target == Screen::AnalysisGuide)
        return {true, false};
    if (target == Screen::MainScreen || target == Screen::SUParameterTemplate)
        return {true, true};
    // The diagram view leaves its module as it is for the measuring parameter.
    if (target == Screen::MTEParameterTemplate)
        return {grid, true};
    return {false, true};
}

Refusals LeaveSystemView(ModuleEquations& equations, int m, const ModuleForm& form,
                         Analysis& analysis, const QString& leaving, const QString& target) {
    const SystemLeaving what = SystemLeavingFor(leaving, target);
    Refusals refusals;
    // With the panel emptied (no current module) there is nothing to recompute.
    if (what.recompute && analysis.system.ModuleCount >= 1 && m >= 1 &&
        m <= analysis.system.ModuleCount) {
        // The output value is computed before its uncertainty. A refusal of the first does not
        // stop the second, and both lists are returned in that order.
        refusals = equations.ComputeModuleOutputValue(m, form);
        const ModuleUncertaintyResult r = ComputeModuleUncertainty(analysis, m);
        refusals.insert(refusals.end(), r.refusals.begin(), r.refusals.end());
    }
    if (what.area)
        analysis.records.MeasurementArea = analysis.system[0].ModuleOutputParameter;
    return refusals;
}
