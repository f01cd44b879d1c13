// The System Model window's procedure panel: the ten steps' marks worked out
// from the module shown, each step's command, the highlight under the
// pointer and the steps' layout.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/NotesText.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "core/ModuleTables.h"
#include "system/SystemSteps.h"
#include "system/ui/SystemModelDefinitionPanel.h"
#include "system/ui/SystemModelForm.h"
#include "system/ui/SystemModelResultsPanel.h"
#include "ui/HelpTopics.h"
#include "ui/ProcedureStepColumn.h"

namespace {

// A step under the pointer: white on dark blue.
const QColor kStepHighlight(10, 20, 110);

constexpr int kNameColumn = 2, kComponentColumn = 7;

// The marks are three-valued: -1 is done, 1 is partly done, and 0 or another value counts as not
// done.
StepState stepStateOf(qint16 mark) {
    return mark == -1 ? StepState::Done : mark == 1 ? StepState::PartlyDone : StepState::NotDone;
}

const QString kSystemInputQuestion = QStringLiteral(
    "The system input has not been defined.  This is done by entering a nominal "
    "value and estimating its bias uncertainty on the Subject Parameter "
    "Bias Uncertainty Worksheet.\r\n\r\n Do you want to do this now?");

}  // namespace

void SystemModelForm::connectStep(ProcedureStep* step) {
    // At rest a step has the panel's own background, so it stands out only while highlighted.
    step->setColours(pnl_Procedure->palette().color(QPalette::Window), kStepHighlight);
    step->setHoverTextColour(Qt::white);
    connect(step, &ProcedureStep::clicked, this, &SystemModelForm::pnl_Step_Click);
    connect(step, &ProcedureStep::hovered, this, &SystemModelForm::pnl_StepLabel_MouseEnter);
}

void SystemModelForm::RefreshStepCheckMarks() {
    const int m = std::clamp(int(session_.CurrentModule), 1, kLastChainModule);
    // The view gathers what the controls show at this moment, so the marks also follow an equation
    // or a cell that the analysis may not hold yet.
    SystemStepView v;
    v.area = definitionPanel_->area();
    v.outputUnits = definitionPanel_->outputUnits();
    v.uncertaintyUnits = definitionPanel_->uncertaintyUnits();
    v.equation = txt_ModuleEquation->toPlainText();
    // Grid rows count from 1 and the lists from 0, so row 1 becomes the first entry of each list.
    // Blank cells are appended too, which keeps both lists aligned with the rows.
    for (int r = 1; r <= kLastParameterRow; ++r) {
        v.names.append(ss_data->cellText(r, kNameColumn));
        v.components.append(ss_data->cellText(r, kComponentColumn));
    }
    v.notesStepState = notesStepState_;
    const SystemStepStates st = RefreshSystemStepDone(analysis_, session_, m, v);
    for (int i = 0; i < kSystemStepCount; ++i)
        pnl_Step[std::size_t(i)]->setState(stepStateOf(st[std::size_t(i)]));
}

void SystemModelForm::pnl_Step_Click(int index) {
    // The index is the position in pnl_Step, counted from 0, so the case numbers are one lower
    // than a count from 1 would give.
    if (index < 0 || index >= kSystemStepCount)
        return;
    tab_ModuleData->setCurrentIndex(0);
    switch (index) {
        case 0:
            // The question comes only while module 1 has no positive input uncertainty and the
            // nominal value is exactly 0. Written as a negated comparison, the first test also
            // holds for a NaN. Answering No goes on to the name box, as when the input is defined.
            if (!(analysis_.system[1].ModuleInputUncertainty > 0.0) &&
                analysis_.records.SUParameter.NominalValue == 0.0 &&
                MsgBox(kSystemInputQuestion, MsgButtons::YesNo, MsgIcon::Question,
                       QStringLiteral("System Input")) == MsgAnswer::Yes) {
                cmd_SUWorksheet_Click();
                break;
            }
            definitionPanel_->focusName(session_.CurrentModule == 1);
            break;
        case 1:
            definitionPanel_->focusArea();
            break;
        case 2:
            txt_ModuleEquation->setFocus();
            break;
        case 3:
            ShowHelpTopic(642);
            break;
        case 4:
            mnu_Correlations_Click();
            break;
        case 5:
            mnu_Notes_Click(3);
            // Read after the notes command, so the mark follows the notes as they stand when it
            // returns. It is kept in a member because RefreshStepCheckMarks hands it on at each
            // later refresh.
            notesStepState_ = IsRichTextNotEmpty(analysis_.notes.SystemAnalysisNotes) ? -1 : 0;
            break;
        case 6:
            mnu_PrintOptions_Click(0);
            break;
        case 7:
            mnu_File_Report_Click(1);
            break;
        case 8:
            session_.SamplingWorksheetUpdated = false;
            // The worksheet is opened for the session's current module, so module 1 is selected
            // first. When it is current already, the switch with its commit and refresh is left
            // out.
            if (definitionPanel_->hasModuleNumbers() && session_.CurrentModule != 1)
                SelectModuleNumber(1);
            resultsPanel_->SelectModuleRow(1);
            cmd_SUWorksheet_Click();
            break;
        case 9:
            mnu_EditTopic_Click(14);
            break;
        default:
            break;
    }
    // Done after the command, which may have changed the data or even the module shown.
    RefreshStepCheckMarks();
    // The pointer may have left the step while a command's window was open, so the highlight is
    // taken off here too.
    for (ProcedureStep* s : pnl_Step)
        s->setHighlighted(false);
}

void SystemModelForm::pnl_StepLabel_MouseEnter(int index) {
    // One pass lights the step under the pointer and clears the others, so moving between steps
    // needs no separate leave handling.
    for (ProcedureStep* s : pnl_Step)
        s->setHighlighted(s->index() == index);
}

void SystemModelForm::ArrangeProcedureSteps() {
    // g = 2 px: step 8 on top 4 g below the header, the others g apart in
    // their screen order, step 9 last.
    constexpr int g = 2;
    // Without a vertical layout, or without a spacer as its second item, the spacing is left alone
    // and only the fonts below are set.
    auto* steps = qobject_cast<QVBoxLayout*>(pnl_Procedure->layout());
    QLayoutItem* gap = steps ? steps->itemAt(1) : nullptr;
    if (gap && gap->spacerItem()) {
        steps->setSpacing(g);
        // The layout is applied now, because the next lines measure real positions that would
        // otherwise still be the old ones.
        steps->activate();
        // The spacer after the header makes up what the layout leaves.
        const int now = pnl_Step[8]->y() - pnl_Procedure_Hdr->geometry().bottom() - 1;
        // The wanted gap is 4 * 2 = 8 px. With the header's last pixel at 19 and the step at 30,
        // now is 30 - 19 - 1 = 10; a spacer of 6 then becomes 6 + 8 - 10 = 4, which takes off the
        // 2 px too many. The lower bound of 0 holds when the layout's own spacing already exceeds
        // the gap.
        const int size = std::max(0, gap->spacerItem()->sizeHint().height() + 4 * g - now);
        gap->spacerItem()->changeSize(1, size, QSizePolicy::Fixed, QSizePolicy::Fixed);
        // A spacer's new size takes effect only once its layout is invalidated.
        steps->invalidate();
        steps->activate();
    }
    for (ProcedureStep* s : pnl_Step) {
        QFont f = s->label()->font();
        // The rules' font size is used, but never below 7 points.
        f.setPointSize(std::max(rules_.controlFontSize, 7));
        f.setBold(false);
        s->label()->setFont(f);
    }
    QFont bold = pnl_Procedure_Hdr->font();
    bold.setBold(true);
    pnl_Procedure_Hdr->setFont(bold);
    for (int i = 0; i <= 5; ++i)
        if (auto* l = findChild<QLabel*>(QStringLiteral("pnl_Label(%1)").arg(i))) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
}
