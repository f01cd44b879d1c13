// The main screen's File menu, its recent analyses, and what the window does
// when it is shown again or closed.
#include <QCloseEvent>
#include <QLineEdit>

#include "core/MainScreenLogic.h"
#include "document/AnalysisDocument.h"
#include "document/RecentFiles.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ReportOptions.h"
#include "screens/AnalysisChanges.h"
#include "screens/RecentFilesMenu.h"
#include "screens/main/MainScreen.h"
#include "ui/ExitProgram.h"
#include "ui/ReportFontsAndLabels.h"
#include "ui/RunCommands.h"
#include "ui/WindowHelpers.h"

namespace {

// The analysis that a document command replaces; empty when it is untitled
// or has no folder, and then the recent-files list stays as it is.
QString replacedAnalysisPath(const StateGroups& groups) {
    return groups.session.AnalysisFileFolder.trimmed().isEmpty()
               ? QString()
               : CurrentAnalysisPath(groups.session);
}

// While Open, Save or Save As works no other command can start; the screen
// and the pointer come back on every path out.

// Files before version 1.09 kept the operator bias, digital sampling and
// computation rows in tolerance units and their limits in a format of their own.
void convertRowsOfOldFile(const StateGroups& groups) {
    const double f = groups.analysis.records.SUParameter.ToleranceUnitFactor == 0.0
                         ? 1.0
                         : groups.analysis.records.SUParameter.ToleranceUnitFactor;
    for (int i : {6, 7, 8}) {
        groups.analysis.mainTable.rows[i].ErrorSourceLimits *= f;
        groups.analysis.mainTable.rows[i].ErrorSourceStdUncertainty *= f;
        groups.analysis.mainTable.rows[i].ErrorSourceLimitsFormat =
            groups.analysis.mainTable.rows[i].ErrorSourceStdUncertaintyFormat;
        groups.analysis.mainTable.rows[i].ErrorSourceLimitsDigits =
            DecimalPlacesOf(groups.analysis.mainTable.rows[i].ErrorSourceLimitsFormat);
    }
}

// The full refresh after another analysis was read: it is unchanged, the
// change snapshot is its own, and the remembered cell text is that of the
// given row's limits.
void showReadAnalysis(const StateGroups& groups, Velmoran& v, int cellRow) {
    v.RefreshErrorSourceTable();
    groups.session.AnalysisChanged = false;
    v.table().Snapshot = TakeErrorSourceSnapshot(groups.analysis);
    v.table().GridCellText = v.table().cellText(cellRow, MainGrid::LimitsColumn);
    ui().processEvents();
    ui().setHourglass(false);
    groups.session.ScreenUpdating = false;
}

}  // namespace

void Velmoran::mnu_File_Action_Click(int index) {
    if (index < 1 || index > 4)
        return;
    table_->commitTypedCell();
    // The grid's edits count before the analysis is saved or replaced.
    DetectAnalysisChanges(analysis_, session_, table_->Snapshot);
    const QString replaced = replacedAnalysisPath(groups());
    const QString replacedTitle = session_.AnalysisFileName.trimmed();
    const auto reloadRecentFiles = [&] {
        if (!replaced.isEmpty()) {
            LoadRecentFiles(settings_);
            UpdateRecentFilesMenu(settings_, this);
        }
    };
    // The grid's active cell goes to the first source's uncertainty.
    const auto endStep = [&] {
        table_->activateCell(MainGrid::StdUncertaintyColumn, 1);
        table_->setPainting(true);
    };

    switch (index) {
        case 1: {
            // The panel is emptied only once the old analysis is saved or
            // given up: a save that the question leads to keeps its time.
            if (!NewAnalysis(analysis_, session_, settings_)) {
                ui().setHourglass(false);
                return;
            }
            growth_->ClearGrowthInputs();
            if (!replaced.isEmpty()) {
                SaveRecentFiles(settings_, replacedTitle, replaced);
                LoadRecentFiles(settings_);
                UpdateRecentFilesMenu(settings_, this);
            }
            ui().processEvents();
            ui().setHourglass(false);
            session_.CurrentScreen = Screen::MainScreen;
            RefreshErrorSourceTable();
            table_->RefreshIncludeInTotalColumn();
            table_->Snapshot = TakeErrorSourceSnapshot(analysis_);
            table_->GridCellText = SS->cellText(1, MainGrid::LimitsColumn);
            RefreshStepCheckMarks();
            table_->ShadeAllErrorSourceRows();
            endStep();
            return;
        }
        case 2: {
            DisabledWhileRunning disabled(this);
            table_->setPainting(false);
            ui().setHourglass(true);
            session_.ScreenUpdating = true;
            if (OpenAnalysis(analysis_, session_, settings_) != FileOutcome::Done) {
                session_.ScreenUpdating = false;
                table_->setPainting(true);
                ui().processEvents();
                return;
            }
            // The time read from the file stays; only the boxes of the
            // analysis left behind are emptied.
            {
                // The time read from the file stays; only the boxes go.
                const double time = analysis_.bias.UGrowthTime;
                growth_->ClearGrowthInputs();
                analysis_.bias.UGrowthTime = time;
            }
            table_->RefreshIncludeInTotalColumn();
            table_->setScreenCaption();
            ui().processEvents();
            if (analysis_.mainTable.AnalysisFileVersion < 1.09f)
                convertRowsOfOldFile(groups());
            showReadAnalysis(groups(), *this, 1);
            table_->setPainting(true);
            reloadRecentFiles();
            table_->NotesGrowthSigma = ReportGrowthSigma = ControlNumber(growth_->sigmaText());
            RefreshStepCheckMarks();
            ui().processEvents();
            table_->ShadeAllErrorSourceRows();
            break;
        }
        case 3: {
            DisabledWhileRunning disabled(this);
            SaveAnalysis(analysis_, session_, settings_);
            ui().processEvents();
            table_->Snapshot = TakeErrorSourceSnapshot(analysis_);
            ui().setHourglass(false);
            table_->setScreenCaption();
            ui().processEvents();
            break;
        }
        case 4: {
            DisabledWhileRunning disabled(this);
            if (SaveAnalysisAs(analysis_, session_, settings_) != FileOutcome::Done)
                break;
            ui().processEvents();
            table_->Snapshot = TakeErrorSourceSnapshot(analysis_);
            ui().setHourglass(false);
            table_->setScreenCaption();
            reloadRecentFiles();
            break;
        }
    }
    endStep();
}

void Velmoran::mnu_BRLink_Click(int index) {
    if (index != 1 && index != 2)
        return;
    table_->commitTypedCell();
    if (link_)
        link_(groups(), index);
    // Import refreshes only when an analysis came over or was asked for.
    if (index == 2 && session_.LinkPartnerDirectory.isEmpty())
        return;
    table_->setPainting(false);
    RefreshErrorSourceTable();
    table_->setPainting(true);
    if (index == 2) {
        table_->RefreshIncludeInTotalColumn();
        ui().processEvents();
    }
    ui().setHourglass(false);
}

void Velmoran::mnu_Print_Click(int index) {
    table_->commitTypedCell();
    switch (index) {
        case 1:
            ReportGrowthSigma = ControlNumber(growth_->sigmaText());
            session_.ErrorFlag = false;
            PrintSummaryReport(false);
            if (session_.ErrorFlag) {
                session_.ErrorFlag = false;
                return;
            }
            if (session_.ReportPrinted.size() < 2)
                session_.ReportPrinted.resize(2);
            session_.ReportPrinted[1] = -1;
            RefreshStepCheckMarks();
            return;
        case 2:
            PrintSummaryReport(true);
            return;
        case 3:
            ReportGrowthSigma = ControlNumber(growth_->sigmaText());
            session_.CurrentScreen = Screen::MainScreen;
            if (!ShowReportOptions(analysis_, session_, settings_, services(), this,
                                   table_->reportOptionsReceiver()))
                return;
            RefreshStepCheckMarks();
            return;
        default:
            return;
    }
}

void Velmoran::mnu_ReportOptions_Click(int index) {
    if (index == 0)
        mnu_Print_Click(3);
    else
        showReportFontsOrLabels(session_, settings_, index, 1);
}

void Velmoran::mnu_File_List_Click(int index) {
    table_->commitTypedCell();
    OpenRecentAnalysis(index);
}

void Velmoran::OpenRecentAnalysis(int index) {
    if (!HasRecentFile(settings_, index))
        return;
    DetectAnalysisChanges(analysis_, session_, table_->Snapshot);
    session_.ErrorFlag = !ReadRecentFileEntry(analysis_, session_, settings_, index);
    if (session_.ErrorFlag)
        return;
    table_->setPainting(false);
    table_->setScreenCaption();
    table_->RefreshIncludeInTotalColumn();
    ui().processEvents();
    showReadAnalysis(groups(), *this, 3);
    UpdateRecentFilesMenu(settings_, this);
    table_->setPainting(true);
}

void Velmoran::mnu_Exit_Click() {
    table_->commitTypedCell();
    DetectAnalysisChanges(analysis_, session_, table_->Snapshot);
    session_.ExitRequested = true;
    ExitProgram(groups());
}

void Velmoran::pressCommitButton() {
    cmd_LostFocus_Click();
    DetectAnalysisChanges(analysis_, session_, table_->Snapshot);
}

// The hand-off file of the Tresvik viewer is written where the results
// change (the results panel), not at every paint.
void Velmoran::Form_Paint() {
    FormLoading = false;
    UpdateRecentFilesMenu(settings_, this);
    table_->showReliabilityBoxes();
    RefreshStepCheckMarks();
}

void Velmoran::Form_QueryUnload(bool& cancel, int unloadMode) {
    if (unloadMode != 0)
        return;
    mnu_Exit_Click();
    if (!session_.ExitRequested)
        cancel = true;
}

bool Velmoran::event(QEvent* e) {
    switch (e->type()) {
        case QEvent::Show:
        case QEvent::WindowActivate:
            Form_Paint();
            break;
        case QEvent::Close: {
            // Only the user's own close asks; the exit's closing of every
            // window passes.
            bool cancel = false;
            Form_QueryUnload(cancel, e->spontaneous() ? 0 : 1);
            if (cancel) {
                e->ignore();
                return true;
            }
            break;
        }
        default:
            break;
    }
    return MainScreenPage::event(e);
}
