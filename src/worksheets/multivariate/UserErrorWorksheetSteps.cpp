// The user-defined worksheet's procedure panel: the nine steps with their
// marks and what a click on a step runs.
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QVBoxLayout>

#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/ProcedureStepColumn.h"
#include "ui/WindowHelpers.h"
#include "worksheets/multivariate/UserErrorSteps.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"

namespace {

const QColor kProcedureColour(40, 64, 112);
const QColor kStepHighlight(80, 100, 160);

// Step i's caption; two lines are joined by CR LF.
const char* const kStepCaptions[kUserStepCount] = {
    "Enter the Parameter\r\nValue Equation",
    "Enter the\r\nRoot Variables",
    "Enter the Coefficient Equations (optional)",
    "Estimate the\r\nUncertainties",
    "Establish Correlations",
    "Update Notes",
    "Select Report\r\nOptions",
    "Print Results",
    "Define the\r\nSubject Parameter",
};

// A mark of -1 gives Done and 1 gives PartlyDone. Any other number, 0 included, gives NotDone, so
// no value is refused.
StepState stateOf(int mark) {
    return mark == -1 ? StepState::Done : mark == 1 ? StepState::PartlyDone : StepState::NotDone;
}

// Changes two roles in a copy of the widget's palette, so its other colours stay as they were.
// Auto-fill is needed because a plain child widget otherwise leaves its Window colour unpainted.
void paint(QWidget* w, const QColor& back, const QColor& text) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::WindowText, text);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

}  // namespace

// Must run before RefreshStepCheckMarks can do anything, since that method returns while
// stepColumn is null and otherwise writes through the pnl_Step entries stored here.
void UserErrorWorksheet::buildProcedureSteps(QVBoxLayout* panel) {
    paint(pnl_Procedure, kProcedureColour, Qt::white);
    paint(pnl_Procedure_Hdr, kProcedureColour, Qt::white);
    // The three state pictures the marks take their looks from.
    const StepState states[3] = {StepState::NotDone, StepState::PartlyDone, StepState::Done};
    for (int i = 0; i < 3; ++i) {
        auto* picture = new QLabel(pnl_Procedure);
        picture->setObjectName(QStringLiteral("picStep(%1)").arg(i));
        picture->setPixmap(stepStatePicture(states[i]));
        picture->hide();
    }
    StepColumnColours colours;
    colours.stepResting = kProcedureColour;
    colours.stepHover = kStepHighlight;
    stepColumn = new ProcedureStepColumn(pnl_Procedure, colours);
    stepColumn->setObjectName(QStringLiteral("stepColumn"));
    // The subject parameter, step 8, stands first in the column although its number is the
    // highest. Captions, the three pnl_ arrays and the cases of pnl_Step_Click all go by step
    // number, so this list can be reordered without touching them.
    for (int step : {8, 0, 1, 2, 3, 4, 5, 6, 7}) {
        ProcedureStep* s = stepColumn->addNumberedStep(step, QString::fromLatin1(kStepCaptions[step]));
        s->label()->setWordWrap(true);
        QPalette p = s->label()->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        s->label()->setPalette(p);
        s->mark()->setObjectName(QStringLiteral("pnl_Step_Check(%1)").arg(step));
        pnl_Step[std::size_t(step)] = s;
        pnl_StepLabel[std::size_t(step)] = s->label();
        pnl_Step_Check[std::size_t(step)] = s->mark();
    }
    panel->addWidget(stepColumn);
    connect(stepColumn, &ProcedureStepColumn::stepClicked, this,
            [this](int index) { pnl_Step_Click(index); });
}

// Gathers the equation, the grid rows and the shown sigma into one view, lets RefreshUserStepDone
// work from it, then turns each p_.userStepDone entry into a mark on the column.
void UserErrorWorksheet::RefreshStepCheckMarks() {
    // Moving the active cell below can commit an edit, which refreshes again.
    if (refreshingSteps_ || !stepColumn)
        return;
    refreshingSteps_ = true;
    // Read before the calls below, so the cursor move at the end depends on the flag as it stood
    // when the refresh began.
    const bool errorOnEntry = p_.errorFlag;
    UserStepView view;
    view.equation = EquationBoxText(txt_eqn_text);
    // The old value is put back after the loop instead of plain false, so a caller that is itself
    // writing to the grid stays marked as doing so.
    const bool updating = state.UpdatingGrid;
    state.UpdatingGrid = true;
    const int n = grid_->lastNamedRow();
    view.names.reserve(n);
    view.included.reserve(n);
    view.uncertainty.reserve(n);
    // Grid rows count from 1 but the view's lists from 0: row 3 lands at index 2 in all three
    // lists, which must stay in step.
    for (int r = 1; r <= n; ++r) {
        view.names.append(SS->cellText(r, ColName).remove(QLatin1Char('\t')).trimmed());
        view.included.append(grid_->isIncluded(r));
        view.uncertainty.append(grid_->cellNumber(r, ColStdUncertainty));
    }
    state.UpdatingGrid = updating;
    view.shownSigma = ControlNumber(ErrorSigmaBox->text());
    // The names the equation does not use are marked in the grid.
    const QString t = StepEquationText(view.equation);
    if (n > 0 && !t.isEmpty())
        gridEditor_->MarkVariablesNotInEquation(t);
    RefreshUserStepDone(stepParts(), view);
    for (int k = 0; k < kUserStepCount; ++k)
        pnl_Step[std::size_t(k)]->setState(stateOf(p_.userStepDone[k]));
    // Skipped while a cell is being edited, because moving the active cell would end that edit.
    if (errorOnEntry && !state.GridEditInProgress) {
        // After a failure the first empty name cell is where to go on.
        const int r = n + 1;
        // With 4 named rows the cursor goes to row 5. When the names reach the end of the grid
        // there is no such row and the cursor stays put.
        if (r >= 1 && r < kGridRows)
            SS->SetActiveCell(ColName, r);
    }
    refreshingSteps_ = false;
}

void UserErrorWorksheet::pnl_Step_Click(int index) {
    // Runs a menu entry by its object name, so a click does the same as the menu. If no action has
    // that name, nothing happens.
    const auto runItem = [this](const QString& name) {
        if (auto* a = menuBar->findChild<QAction*>(name))
            a->trigger();
    };
    switch (index) {
        case 0:
            txt_eqn_text->setFocus();
            break;
        case 1: {
            // With no active row the grid reports 0 or less, and row 1 is used instead.
            const int r = SS->ActiveRow() <= 0 ? 1 : SS->ActiveRow();
            SS->setRow(r);
            SS->setCol(ColName);
            SS->SetActiveCell(ColName, r);
            // Called directly because moving the cell from code is not a mouse click, yet the
            // editor's click handling is wanted here too.
            gridEditor_->SS_CellClicked(ColName, r);
            SS->setFocus();
            break;
        }
        case 2:
            if (pnl_eqn_Coefficient->isVisibleTo(this)) {
                txt_eqn_Coefficient->setFocus();
            } else {
                // As View > Coefficient Equation shows the panels.
                equations_->collapseParameterPanel();
                equations_->showCoefficientPanels(true);
            }
            break;
        case 3:
            mnu_Worksheet->trigger();
            break;
        case 4:
            mnu_Correlations->trigger();
            break;
        case 5:
            mnu_Notes->trigger();
            break;
        case 6:
            runItem(QStringLiteral("mnu_ReportOptions_Item(0)"));
            break;
        case 7:
            runItem(QStringLiteral("mnu_File_Item(13)"));
            break;
        case 8:
            ui().setHourglass(true);
            // These flags and the current screen are set before the bias worksheet is shown, so
            // they already hold when its code starts.
            p_.templateUpdateInProgress = true;
            p_.suppressDataMessages = true;
            // The worksheet keeps the screen it goes back to on closing
            // (SavedScreen); the bias worksheet returns to this one.
            p_.currentScreen = Screen::UserErrorWorksheet;
            // The result comes through a callback, and this worksheet may have been destroyed by
            // then. QPointer turns null in that case and the result is dropped, where a captured
            // this would dangle.
            services_.bias.showBiasWorksheet(
                ParameterSide::Subject,
                [sheet = QPointer<UserErrorWorksheet>(this)](const BiasResult& bias) {
                    if (sheet)
                        sheet->cmdFormCaption_Click(bias);
                });
            ui().setHourglass(false);
            return;
        default:
            return;
    }
    stepColumn->clearHighlights();
}

