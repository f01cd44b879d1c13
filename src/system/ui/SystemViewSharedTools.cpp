/*
 * Opens the worksheets, viewers, calculators, notes and help that the views' menus reach, and
 * brings the session back in order afterwards. A worksheet learns its module and screen from the
 * session, so the openers write those fields before the call and again after it, as the window may
 * have changed them. ModuleParameterSelected decides whether a row worksheet may open and records
 * the row. Results of a row worksheet are gathered in one record that goes to the receiver once
 * the window is done. Menu entries are told apart by their index, and those without a command do
 * nothing.
 */
#include "system/ui/SystemViewSharedTools.h"

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>
#include <algorithm>

#include "core/NotesText.h"
#include "model/ModuleCorrelationTables.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/UiServices.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ParetoPlot.h"
#include "screens/AboutBox.h"
#include "screens/ScreenSwitcher.h"
#include "system/ModuleEquations.h"
#include "core/ModuleTables.h"
#include "system/ParameterRowEntry.h"
#include "system/SensitivityCoefficients.h"
#include "system/panel/ModulePanel.h"
#include "system/ui/EmpiricalEquation.h"
#include "system/ui/InterfaceDataForm.h"
#include "system/ui/SystemPopUps.h"
#include "tools/NotesEditor.h"
#include "tools/NotesEditorWindow.h"
#include "ui/ExitProgram.h"
#include "ui/HelpTopics.h"
#include "ui/WindowHelpers.h"
#include "worksheets/computation/DataReductionWorksheet.h"
#include "worksheets/correlation/CorrelationOpening.h"
#include "worksheets/errorsource/ErrorSourceOpening.h"
#include "worksheets/sampling/DataAcquisitionWorksheet.h"

namespace {

// What a worksheet of the module reads of its opener, and what it finds
// again when it has closed.
void openedFrom(Session& session, const QString& screen, int m) {
    session.CurrentScreen = screen;
    session.CallerScreen = screen;
    session.CurrentModule = m;
}

// In the order of the `which` number, as in viewerOpen; the texts must equal the object names the
// viewer windows carry.
const char* const kViewerNames[] = {"SystemDiagramPopUp", "SystemEquationPopUp",
                                    "ErrorEquationPopUp"};

bool viewerOpen(const Session& session, int which) {
    return which == 0   ? session.SystemDiagramPopUpOpen
           : which == 1 ? session.SystemEquationPopUpOpen
                        : session.ErrorEquationPopUpOpen;
}

// Hidden windows are passed over, so null can come back even while the session's open mark is set;
// the caller has to test for it.
QWidget* viewerWindow(int which) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(kViewerNames[which]) && w->isVisible())
            return w;
    return nullptr;
}

}  // namespace

bool ModuleParameterSelected(const Analysis& analysis, Session& session, SpreadGrid* grid,
                             int nameColumn, int m) {
    const bool named = LastNamedRow(analysis.system, m) > 0;
    // The focus within the grid's own window: a menu just closed may leave the
    // window to be activated again after the command has run.
    QWidget* focus = grid->window()->focusWidget();
    // The focus may sit on the grid itself or on a child such as a cell's editor; both count as
    // being in the grid.
    const bool gridFocused = focus && (focus == grid || grid->isAncestorOf(focus));
    // The row is checked against its limits before its name is read. A name of blanks counts as
    // none.
    const int row = grid->ActiveRow();
    if (gridFocused && named && row >= 1 && row <= kLastParameterRow &&
        !grid->cellText(row, nameColumn).trimmed().isEmpty()) {
        session.CurrentModuleRow = qint16(row);
        return true;
    }
    // The text depends on two things, whether the grid has the focus and whether the module has
    // any named row. With two named rows and the cursor on an empty third, the user is asked to
    // enter a parameter; with the focus elsewhere, to click on one.
    QString text;
    QString title = QStringLiteral("Parameter Not Selected");
    if (gridFocused) {
        if (named) {
            text = QStringLiteral("You need to enter a parameter prior to opening the worksheet.");
        } else {
            text = QStringLiteral(
                "At least one parameter must be entered in the Module Parameters Table to edit a "
                "Worksheet.");
            title = QStringLiteral("Error Source Not Selected");
        }
    } else {
        text = named ? QStringLiteral(
                           "Click on a parameter in the Module Parameters Table prior "
                           "to opening the worksheet.")
                     : QStringLiteral(
                           "No parameters have been entered in the Module Parameters "
                           "Table.");
    }
    // Without named rows the current row goes back to 1; with some, a refusal leaves the row
    // recorded before.
    if (!named)
        session.CurrentModuleRow = 1;
    MsgBox(text, MsgButtons::OK, MsgIcon::Information, title);
    return false;
}

// Index 0 opens the error source worksheet, 1 sampling and 2 computation; other values return
// before the session is touched. The receiver, if there is one, is called once in either outcome.
void OpenModuleRowWorksheet(const StateGroups& groups, const WorksheetServices& services,
                            QWidget* view, const QString& screen,
                            const ResultReceiver<ModuleRowResult>& receiver, int index, int m,
                            int r, const ErrorSourceGridRow& grid, QWidget* focus) {
    if (index < 0 || index > 2)
        return;
    const Analysis& analysis = groups.analysis;
    Session& session = groups.session;
    ModuleRowResult result;
    result.module = m;
    result.row = r;
    // Cancelled until a worksheet reports back, so closing a window without a result needs no
    // handling of its own. The callbacks write to this local by reference, which holds only
    // because each worksheet is finished with when its opening call returns.
    result.cancelled = true;
    session.ErrorFlag = false;
    session.UserSpreadsheetExit = false;
    openedFrom(session, screen, m);
    session.CurrentModuleRow = qint16(r);
    if (index == 0) {
        result.source = ModuleRowResult::Source::ErrorSource;
        ErrorSourceOpening o;
        o.receiver = view;
        o.screen = screen;
        o.module = m;
        o.moduleRow = r;
        o.grid = grid;
        // The worksheet wrote the row's tables itself.
        o.onResult = [&result](const ErrorSourceRowResult&) { result.cancelled = false; };
        OpenErrorSourceWorksheet(groups, services, o);
        // Reached only with a result. This branch fills in no uncertainty, as the row's tables
        // already have it.
        if (!result.cancelled) {
            session.SuppressNotices = true;
            ui().processEvents();
        }
    } else if (index == 1) {
        result.source = ModuleRowResult::Source::Sampling;
        session.SamplingWorksheetUpdated = false;
        session.WorksheetParameterRole = QStringLiteral("MTE");
        session.CurrentErrorSource = 4;
        ui().processEvents();
        // The callback delivers the total, but its display format is read from the module's
        // sampling tables at that moment.
        ShowDataAcquisitionWorksheet(
            groups, services, view, [&result, &analysis, m](const SourceRowResult& total) {
                result.cancelled = false;
                result.stdUncertainty = total.stdUncertainty;
                result.stdUncertaintyFormat = analysis.sampling[std::size_t(m)].SamplingTotalFormat;
            });
    } else {
        result.source = ModuleRowResult::Source::Computation;
        session.ComputationWorksheetUpdated = false;
        ui().processEvents();
        // Same path as sampling, with the format taken from the computation tables.
        ShowDataReductionWorksheet(
            groups, services, view, [&result, &analysis, m](const SourceRowResult& total) {
                result.cancelled = false;
                result.stdUncertainty = total.stdUncertainty;
                result.stdUncertaintyFormat =
                    analysis.computation.ComputationTotalFormat[std::size_t(m)];
            });
    }
    // Row, screen and both flags are set anew before the receiver runs, so it finds the session as
    // it was for this row even if the worksheet went elsewhere.
    openedFrom(session, screen, m);
    session.CurrentModuleRow = qint16(r);
    session.UserSpreadsheetExit = false;
    session.ErrorFlag = false;
    if (receiver)
        receiver(result);
    // Only the error source path brings the view back to the front; the focus goes to the control
    // the caller named, if it named one.
    if (index == 0 && view) {
        view->activateWindow();
        if (focus)
            focus->setFocus();
    }
}

// Takes menu positions 3 (empirical equation) and 5 (interface data) and ignores the rest.
void OpenModuleCalculator(const MainScreenGroups& groups, const WorksheetServices& services,
                          QWidget* view, const QString& screen, int index, int m) {
    if (index != 3 && index != 5)
        return;
    ui().processEvents();
    Session& session = groups.session;
    openedFrom(session, screen, m);
    if (index == 3)
        ShowEmpiricalEquation(services, view);
    else
        ShowInterfaceDataForm(groups, services, view);
    openedFrom(session, screen, m);
    ui().processEvents();
}

// False means either too few sources or a worksheet whose result was not kept. The row counts of
// the module are brought up to date before the first of these tests, so they change even then.
bool OpenModuleCorrelations(const StateGroups& groups, const WorksheetServices& services,
                            QWidget* view, const QString& screen, int m) {
    Analysis& analysis = groups.analysis;
    Session& session = groups.session;
    // The worksheet starts on the pair of rows 1 and 2, and the descriptions and coefficient below
    // are fetched for that same pair.
    session.CorrelationPairIndex = {1, 2};
    session.CorrelationFirstSource = analysis.notes.ModuleParameterDescription.at(m, 1);
    session.CorrelationSecondSource = analysis.notes.ModuleParameterDescription.at(m, 2);
    // Two separate measures: rows with an uncertainty above zero are counted, while the last
    // labelled row is a position. With labels in rows 1, 2 and 4 and uncertainties in 1 and 4,
    // active is 2 and last is 4.
    int active = 0;
    int last = 0;
    for (int r = 1; r <= kLastParameterRow; ++r) {
        if (analysis.system[m].row(r).ModuleParameterStdUncertainty > 0.0)
            ++active;
        if (!analysis.system[m].row(r).ModuleParameterLabel.trimmed().isEmpty())
            last = r;
    }
    analysis.system[std::size_t(m)].ModuleActiveRowCount = qint16(active);
    // With no label at all the stored last row stays, and the test below uses that.
    if (last > 0)
        analysis.system.ModuleLastRow[std::size_t(m)] = qint16(last);
    if (!EnoughSourcesToCorrelate(analysis.system.ModuleLastRow[std::size_t(m)]))
        return false;
    // This maximum covers the whole chain and only grows here: at 5, a module ending in row 4
    // leaves it at 5.
    analysis.system.ModulePairSampleMax = qint16(std::max<int>(
        analysis.system.ModulePairSampleMax, analysis.system.ModuleLastRow[std::size_t(m)]));
    CopyCorrelationArrays(analysis);
    // A pair that was never stored has no entry to read, so it is looked for first and counts as
    // 0.
    session.CorrelationCoefficient = analysis.system.ModuleCorrelations.contains(m, 1, 2)
                                         ? analysis.system.ModuleCorrelations.at(m, 1, 2)
                                         : 0.0;
    session.ErrorFlag = false;
    openedFrom(session, screen, m);
    const bool kept = ShowCorrelationWorksheet(groups, services, view, QStringLiteral("System"));
    openedFrom(session, screen, m);
    ui().processEvents();
    // ErrorFlag is cleared only here; when the result was kept it stays as the worksheet left it.
    if (!kept) {
        session.ErrorFlag = false;
        return false;
    }
    return true;
}

void ShowSystemViewer(const MainScreenGroups& groups, QWidget* view, int which) {
    if (which < 0 || which > 2)
        return;
    // Viewers already open are set topmost before the chosen one is shown. The session's mark is
    // tested first, and the window itself must be found as well.
    for (int other = 0; other <= 2; ++other)
        if (other != which && viewerOpen(groups.session, other))
            if (QWidget* w = viewerWindow(other))
                SetTopmost(w, true);
    if (which == 0)
        ShowSystemDiagramPopUp(view, groups);
    else if (which == 1)
        ShowSystemEquationPopUp(view, groups);
    else
        ShowErrorEquationPopUp(view, groups);
}

void ShowModulePareto(const MainScreenGroups& groups, QWidget* view, const QString& screen) {
    Session& session = groups.session;
    // The old screen has to be saved as the caller before it is overwritten on the next line. The
    // plot takes the module from the session, so CurrentModule must be right beforehand.
    session.CallerScreen = session.CurrentScreen;
    session.CurrentScreen = screen;
    ShowParetoPlot(groups.analysis, session, groups.settings, session.CurrentModule, view);
}

// Items 0 and 3 open the editor on the module or the results notes; 1 and 4 switch whether those
// notes are selected for the report; other items do nothing.
void RunNotesItem(const StateGroups& groups, const WorksheetServices& services, QWidget* view,
                  int index, int m) {
    const Analysis& analysis = groups.analysis;
    Session& session = groups.session;
    m = std::clamp(m, 1, kLastChainModule);
    if (index == 0 || index == 3) {
        ShowNotesEditor(groups, services, view,
                        index == 0 ? Screen::SystemModules : Screen::SystemResults);
    } else if (index == 1 || index == 4) {
        const std::size_t entry = index == 1 ? 19 : 18;
        const QString& notes = index == 1 ? analysis.notes.ModuleNotes[std::size_t(m)]
                                          : analysis.notes.SystemAnalysisNotes;
        qint16& flag = session.ReportNotesSelected[entry];
        // Selected is stored as -1, not 1. A 0 with notes present becomes -1 and a -1 becomes 0;
        // empty notes give 0 in either case, so they cannot be selected.
        flag = IsRichTextNotEmpty(notes) && flag == 0 ? -1 : 0;
    }
}

void GoToScreenTab(const StateGroups& groups, QWidget* view, const QString& screen, int tab) {
    // Both screen fields are written before the switch, so that whatever it runs already finds the
    // screen being left.
    groups.session.CurrentScreen = screen;
    groups.session.PreviousScreen = screen;
    // The switch takes the view down later; nothing of it is used after.
    selectScreenTab(groups, view, tab);
    if (form_Notes* notes = NotesEditorWindow())
        notes->close();
}

void RunGoToItem(const StateGroups& groups, QWidget* view, const QString& screen,
                 int otherViewTab, int index) {
    // Menu position to tab number, with -1 where a position leads nowhere: index 5 gives tab 3,
    // index 4 nothing and index 8 the other view.
    const int tabs[] = {0, 1, -1, 2, -1, 3, 4, -1, otherViewTab};
    // The size is cast to int so that a negative index is compared as a signed number.
    const int tab = index >= 0 && index < int(std::size(tabs)) ? tabs[std::size_t(index)] : -1;
    if (tab >= 0)
        GoToScreenTab(groups, view, screen, tab);
}

void RunSystemHelpItem(const StateGroups& groups, QWidget* view, const QString& screen,
                       int index) {
    // Each view's own items come first; both menus end alike.
    static constexpr HelpItem kGrid[] = {
        {0, HelpPage::Topic, 91, "System Uncertainty Analysis"},
        {1, HelpPage::Contents, 0, ""},
        {2, HelpPage::Search, 0, ""},
        {3, HelpPage::UsingHelp, 0, ""},
        {5, HelpPage::Topic, 5, "Examples"},
    };
    static constexpr HelpItem kDiagram[] = {
        {0, HelpPage::Topic, 837, "System Uncertainty Analysis"},
        {1, HelpPage::Contents, 0, ""},
        {2, HelpPage::UsingHelp, 0, ""},
        {4, HelpPage::Topic, 829, "Creating a System GUI Diagram"},
    };
    static constexpr HelpItem kShared[] = {
        {0, HelpPage::Topic, 211, "Module Analysis Procedure"},
        {1, HelpPage::Topic, 248, "System Analysis Procedure"},
        {3, HelpPage::Script, 0, ""},
        {4, HelpPage::Script, 107, ""},
        {6, HelpPage::About, 0, ""},
    };
    const bool diagram = screen == Screen::SystemGUI;
    // Number of menu positions before the shared entries, gaps included. Grid index 8 becomes
    // shared index 1, and diagram index 12 becomes 6, the About box. A new entry in a view's own
    // part of the menu moves this number.
    const int procedures = diagram ? 6 : 7;
    if (index >= procedures)
        RunHelpItem(groups, view, kShared, index - procedures);
    else if (diagram)
        RunHelpItem(groups, view, kDiagram, index);
    else
        RunHelpItem(groups, view, kGrid, index);
}

void RunHelpItem(const StateGroups& groups, QWidget* view, std::span<const HelpItem> items,
                 int index) {
    // Entries are matched by their `index` field and not by their place in the table, so gaps in
    // the numbering, such as 4 in kGrid, find nothing and return.
    const auto it = std::find_if(items.begin(), items.end(),
                                 [index](const HelpItem& h) { return h.index == index; });
    if (it == items.end())
        return;
    // Runs for every matched entry, before any help is shown, and not for an index without one.
    DeleteHelpIndexFiles();
    switch (it->page) {
        case HelpPage::Topic:
            ShowHelpTopic(it->topic, QString::fromLatin1(it->name));
            break;
        case HelpPage::Contents:
            ShowHelpContents();
            break;
        case HelpPage::Search:
            ShowHelpSearch();
            break;
        case HelpPage::UsingHelp:
            ShowHelpOnHelp();
            break;
        case HelpPage::Script:
            ShowEquationLanguageHelp(it->topic);
            break;
        case HelpPage::About:
            ShowAboutBox(groups, view);
            break;
    }
}
