// The main screen's File menu, its recent analyses, and what the window does
// when it is shown again or closed.
#include <QCloseEvent>
#include <QLineEdit>

#include "app/BrevantLink.h"
#include "document/AnalysisDocument.h"
#include "document/RecentFiles.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ReportOptions.h"
#include "screens/AnalysisChanges.h"
#include "screens/RecentFilesMenu.h"
#include "screens/main/MainScreen.h"
#include "tools/RunCommands.h"
#include "ui/ExitProgram.h"
#include "ui/WindowHelpers.h"

namespace {

// The analysis that a document command replaces; empty when it is untitled
// or has no folder, and then the recent-files list stays as it is.
QString replacedAnalysisPath() {
    return AnalysisFileFolder.trimmed().isEmpty() ? QString() : CurrentAnalysisPath(gSession);
}

// While Open, Save or Save As works no other command can start; the screen
// and the pointer come back on every path out.

// Files before version 1.09 kept the operator bias, digital sampling and
// computation rows in tolerance units and their limits in a format of their own.
void convertRowsOfOldFile() {
    const double f = SUParameter.ToleranceUnitFactor == 0.0 ? 1.0 : SUParameter.ToleranceUnitFactor;
    for (int i : {6, 7, 8}) {
        ErrorSourceLimits[i] *= f;
        ErrorSourceStdUncertainty[i] *= f;
        ErrorSourceLimitsFormat[i] = ErrorSourceStdUncertaintyFormat[i];
        ErrorSourceLimitsDigits[i] = DecimalPlacesOf(ErrorSourceLimitsFormat[i]);
    }
}

// The full refresh after another analysis was read: it is unchanged, the
// change snapshot is its own, and the remembered cell text is that of the
// given row's limits.
void showReadAnalysis(Velmoran& v, int cellRow) {
    v.RefreshErrorSourceTable();
    AnalysisChanged = false;
    v.Snapshot = TakeErrorSourceSnapshot();
    v.GridCellText = v.SS->cellText(cellRow, 5);
    ui().processEvents();
    ui().setHourglass(false);
    ScreenUpdating = false;
}


}  // namespace

void Velmoran::mnu_File_Action_Click(int index) {
    if (index < 1 || index > 4)
        return;
    commitTypedCell();
    // The grid's edits count before the analysis is saved or replaced.
    DetectAnalysisChanges(Snapshot);
    const QString replaced = replacedAnalysisPath();
    const QString replacedTitle = AnalysisFileName.trimmed();
    const auto reloadRecentFiles = [&] {
        if (!replaced.isEmpty()) {
            LoadRecentFiles(gSettings);
            UpdateRecentFilesMenu(this);
        }
    };
    // The grid's active cell goes to the first source's uncertainty.
    const auto endStep = [&] {
        activateCell(3, 1);
        setPainting(true);
    };

    switch (index) {
        case 1: {
            ErrorFlag = false;
            // The panel is emptied only once the old analysis is saved or
            // given up: a save that the question leads to keeps its time.
            if (!NewAnalysis(gAnalysis, gSession, gSettings)) {
                ui().setHourglass(false);
                return;
            }
            ClearGrowthInputs();
            if (!replaced.isEmpty()) {
                SaveRecentFiles(gSettings, replacedTitle, replaced);
                LoadRecentFiles(gSettings);
                UpdateRecentFilesMenu(this);
            }
            ui().processEvents();
            ui().setHourglass(false);
            CurrentScreen = Screen::MainScreen;
            RefreshErrorSourceTable();
            RefreshIncludeInTotalColumn();
            Snapshot = TakeErrorSourceSnapshot();
            GridCellText = SS->cellText(1, 5);
            refreshStepMarks();
            ShadeAllErrorSourceRows();
            endStep();
            return;
        }
        case 2: {
            DisabledWhileRunning disabled(this);
            setPainting(false);
            ui().setHourglass(true);
            ScreenUpdating = true;
            ErrorFlag = false;
            OpenAnalysis(gAnalysis, gSession, gSettings);
            if (ErrorFlag) {
                ScreenUpdating = false;
                setPainting(true);
                ui().processEvents();
                return;
            }
            // The time read from the file stays; only the boxes of the
            // analysis left behind are emptied.
            {
                // The time read from the file stays; only the boxes go.
                const double time = UGrowthTime;
                ClearGrowthInputs();
                UGrowthTime = time;
            }
            RefreshIncludeInTotalColumn();
            setScreenCaption();
            ui().processEvents();
            if (AnalysisFileVersion < 1.09f)
                convertRowsOfOldFile();
            showReadAnalysis(*this, 1);
            setPainting(true);
            reloadRecentFiles();
            NotesGrowthSigma = ReportGrowthSigma = ControlNumber(UGrowthSigmaBox->text());
            refreshStepMarks();
            ui().processEvents();
            ShadeAllErrorSourceRows();
            break;
        }
        case 3: {
            DisabledWhileRunning disabled(this);
            SaveAnalysis(gAnalysis, gSession, gSettings);
            ui().processEvents();
            Snapshot = TakeErrorSourceSnapshot();
            ui().setHourglass(false);
            setScreenCaption();
            ui().processEvents();
            break;
        }
        case 4: {
            DisabledWhileRunning disabled(this);
            SaveAnalysisAs(gAnalysis, gSession, gSettings);
            if (ErrorFlag) {
                ErrorFlag = false;
                break;
            }
            ui().processEvents();
            Snapshot = TakeErrorSourceSnapshot();
            ui().setHourglass(false);
            setScreenCaption();
            reloadRecentFiles();
            break;
        }
    }
    endStep();
}

void Velmoran::mnu_BRLink_Click(int index) {
    if (index != 1 && index != 2)
        return;
    commitTypedCell();
    ::mnu_BRLink_Click(ProcessGroups(), index);
    // Import refreshes only when an analysis came over or was asked for.
    if (index == 2 && LinkPartnerDirectory.isEmpty())
        return;
    setPainting(false);
    RefreshErrorSourceTable();
    setPainting(true);
    if (index == 2) {
        RefreshIncludeInTotalColumn();
        ui().processEvents();
    }
    ui().setHourglass(false);
}

void Velmoran::mnu_Print_Click(int index) {
    commitTypedCell();
    switch (index) {
        case 1:
            ReportGrowthSigma = ControlNumber(UGrowthSigmaBox->text());
            ErrorFlag = false;
            PrintSummaryReport(false);
            if (ErrorFlag) {
                ErrorFlag = false;
                return;
            }
            if (ReportPrinted.size() < 2)
                ReportPrinted.resize(2);
            ReportPrinted[1] = -1;
            refreshStepMarks();
            return;
        case 2:
            PrintSummaryReport(true);
            return;
        case 3:
            ReportGrowthSigma = ControlNumber(UGrowthSigmaBox->text());
            CurrentScreen = Screen::MainScreen;
            ShowReportOptions(gAnalysis, gSession, gSettings, this, reportOptionsReceiver());
            if (ErrorFlag)
                return;
            refreshStepMarks();
            return;
        default:
            return;
    }
}

void Velmoran::mnu_ReportOptions_Click(int index) {
    if (index == 0)
        mnu_Print_Click(3);
    else if (index == 1)
        showOptionsTab(2);
    else if (index == 2)
        showOptionsTab(4);
}

void Velmoran::mnu_File_List_Click(int index) {
    commitTypedCell();
    OpenRecentAnalysis(index);
}

void Velmoran::OpenRecentAnalysis(int index) {
    if (index < 1 || index > 4 || RecentFiles[index].trimmed().isEmpty())
        return;
    DetectAnalysisChanges(Snapshot);
    ui().setHourglass(true);
    ScreenUpdating = true;
    ErrorFlag = false;
    OpenRecentFile(gAnalysis, gSession, gSettings, RecentFiles[index].trimmed());
    if (ErrorFlag) {
        ui().setHourglass(false);
        ScreenUpdating = false;
        return;
    }
    setPainting(false);
    setScreenCaption();
    RefreshIncludeInTotalColumn();
    ui().processEvents();
    showReadAnalysis(*this, 3);
    UpdateRecentFilesMenu(this);
    setPainting(true);
}

void Velmoran::mnu_Exit_Click() {
    commitTypedCell();
    DetectAnalysisChanges(Snapshot);
    ExitRequested = true;
    ExitProgram(ProcessGroups());
}

void Velmoran::pressCommitButton() {
    cmd_LostFocus_Click();
    DetectAnalysisChanges(Snapshot);
}

// The hand-off file of the Tresvik viewer is written where the results
// change (the results panel), not at every paint.
void Velmoran::Form_Paint() {
    FormLoading = false;
    UpdateRecentFilesMenu(this);
    showReliabilityBoxes();
    refreshStepMarks();
}

void Velmoran::Form_QueryUnload(bool& cancel, int unloadMode) {
    if (unloadMode != 0)
        return;
    mnu_Exit_Click();
    if (!ExitRequested)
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
