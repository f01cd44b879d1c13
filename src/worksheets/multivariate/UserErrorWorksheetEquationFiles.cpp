// The equation boxes' header buttons: their files (New, Open, Save, Save As),
// the equation font and the expand buttons.
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

#include "model/RootVariableTables.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/EquationFiles.h"
#include "ui/EquationHighlighter.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"

namespace {

const QString kSaveTitle = QStringLiteral("Save Equation");

QString questionText(bool coefficient) {
    return coefficient ? QStringLiteral(
                             "The Coefficient Equation has changed.  Do you want to "
                             "update ")
                       : QStringLiteral(
                             "The Parameter Value Equation has changed.  Do you want "
                             "to update ");
}

}  // namespace

void UserErrorWorksheet::buildEquationButtons(QWidget* paramHeader, QWidget* coeffHeader) {
    const QString tips[4] = {QStringLiteral("New Equation"), QStringLiteral("Open Equation"),
                             QStringLiteral("Save Equation"),
                             QStringLiteral("Save Equation As...")};
    auto* paramLayout = qobject_cast<QHBoxLayout*>(paramHeader->layout());
    auto* coeffLayout = qobject_cast<QHBoxLayout*>(coeffHeader->layout());
    for (int i = 0; i < 4; ++i) {
        cmdParamEq[i] = EquationHeaderButton(paramHeader, QStringLiteral("cmdParamEq(%1)").arg(i),
                                             tips[i], EquationFilePicture(i));
        paramLayout->insertWidget(1 + i, cmdParamEq[i]);
        connect(cmdParamEq[i], &QPushButton::clicked, this, [this, i] { cmdParamEq_Click(i); });
        cmdCoeffEq[i] = EquationHeaderButton(coeffHeader, QStringLiteral("cmdCoeffEq(%1)").arg(i),
                                             tips[i], EquationFilePicture(i));
        coeffLayout->insertWidget(1 + i, cmdCoeffEq[i]);
        connect(cmdCoeffEq[i], &QPushButton::clicked, this, [this, i] { cmdCoeffEq_Click(i); });
    }
    btn_Font = EquationHeaderButton(paramHeader, QStringLiteral("btn_Font"),
                                    QStringLiteral("Select Equation Font"),
                                    QStyle::SP_FileDialogDetailedView);
    btn_Font->setIcon(QIcon());
    btn_Font->setText(QStringLiteral("A"));
    paramLayout->insertWidget(5, btn_Font);
    connect(btn_Font, &QPushButton::clicked, this, [this] { btn_Font_Click(); });
    cmd_Reset[0] =
        EquationHeaderButton(paramHeader, QStringLiteral("cmd_Reset(0)"),
                             QStringLiteral("Expand Equation"), QStyle::SP_TitleBarMaxButton);
    paramLayout->insertWidget(6, cmd_Reset[0]);
    cmd_Reset[1] =
        EquationHeaderButton(coeffHeader, QStringLiteral("cmd_Reset(1)"),
                             QStringLiteral("Expand Equation"), QStyle::SP_TitleBarMaxButton);
    coeffLayout->insertWidget(5, cmd_Reset[1]);
    cmd_Reset[2] =
        EquationHeaderButton(coeffHeader, QStringLiteral("cmd_Reset(2)"),
                             QStringLiteral("Hide Equation"), QStyle::SP_TitleBarCloseButton);
    coeffLayout->addWidget(cmd_Reset[2]);
    for (int i = 0; i < 3; ++i)
        connect(cmd_Reset[i], &QPushButton::clicked, this, [this, i] { cmd_Reset_Click(i); });
}

void UserErrorWorksheet::cmdParamEq_Click(int index) {
    equationFileCommand(false, index);
}

void UserErrorWorksheet::cmdCoeffEq_Click(int index) {
    equationFileCommand(true, index);
}

void UserErrorWorksheet::equationFileCommand(bool coefficient, int index) {
    RichTextBox* box = coefficient ? txt_eqn_Coefficient : txt_eqn_text;
    EquationFile& file = coefficient ? CoeffEqnFile : ParamEqnFile;
    FileButtonFocused = false;
    EquationFileTexts texts;
    texts.question = questionText(coefficient);
    texts.openTitle = coefficient ? QStringLiteral("Open Coefficient Equation File")
                                  : QStringLiteral("Open Parameter Equation File");
    texts.saveAsTitle = coefficient ? QStringLiteral("Save Coefficient Equation File As...")
                                    : QStringLiteral("Save Parameter Equation File As...");
    const EquationFileResult result =
        RunEquationFileCommand(box, file, EquationFileCommand(index), texts);
    // The parameter box commits what New or Open put there when it is left.
    if (!coefficient &&
        (result == EquationFileResult::Cleared || result == EquationFileResult::Opened))
        session_.UserEdited = true;
}

void UserErrorWorksheet::askEquationFileUpdate(bool coefficient) {
    RichTextBox* box = coefficient ? txt_eqn_Coefficient : txt_eqn_text;
    EquationFile& file = coefficient ? CoeffEqnFile : ParamEqnFile;
    if (FileButtonFocused) {
        FileButtonFocused = false;
        return;
    }
    const QString current =
        coefficient ? analysis_.RootCoefficientEquations.value(cbo_VariableName->currentIndex() + 1)
                    : analysis_.UserParameterEquation;
    // Formatting alone is no change of the equation.
    if (file.path.isEmpty() || !EquationTextDiffers(file.text, current)) {
        file.changed = false;
        return;
    }
    const MsgAnswer answer = MsgBox(questionText(coefficient) + EquationTieTitle(file) + "?",
                                    MsgButtons::YesNo, MsgIcon::Question, kSaveTitle);
    if (answer == MsgAnswer::Yes) {
        if (WriteEquationBox(box, file.path))
            file.text = current;
        if (coefficient)
            file = EquationFile();
    } else {
        file = EquationFile();
    }
    file.changed = false;
}

void UserErrorWorksheet::btn_Font_Click() {
    const bool updating = UpdatingGrid;
    UpdatingGrid = true;
    ChooseEquationFontFor(session_, settings_, {txt_eqn_text, txt_eqn_Coefficient});
    UpdatingGrid = updating;
}

void UserErrorWorksheet::cmd_Reset_Click(int index) {
    if (index == 2) {
        mnu_CoefficientEq_Click();
        CurrentRow = 0;
        return;
    }
    // Expand: the panel takes the room down to the bottom of the results;
    // again: back to its normal height.
    QFrame* panel = index == 0 ? pnl_eqn_text : pnl_eqn_Coefficient;
    panel->setProperty("expanded", !panel->property("expanded").toBool());
    arrangeEquationPanels();
    CurrentRow = 0;
}

void UserErrorWorksheet::arrangeEquationPanels() {
    const bool shown = mnu_CoefficientEq->isChecked();
    if (!shown)
        pnl_eqn_Coefficient->setProperty("expanded", false);
    const bool param = pnl_eqn_text->property("expanded").toBool();
    const bool coeff = shown && pnl_eqn_Coefficient->property("expanded").toBool();
    pnl_eqn_text->setVisible(!coeff);
    pnl_CfHeader->setVisible(shown && !param);
    pnl_eqn_Coefficient->setVisible(shown && !param);
    for (QWidget* w : {static_cast<QWidget*>(pnl_Header), static_cast<QWidget*>(SS),
                       static_cast<QWidget*>(pnl_Results)})
        w->setVisible(!param && !coeff);
    cmd_Reset[0]->setIcon(style()->standardIcon(param ? QStyle::SP_TitleBarNormalButton
                                                      : QStyle::SP_TitleBarMaxButton));
    cmd_Reset[1]->setIcon(style()->standardIcon(coeff ? QStyle::SP_TitleBarNormalButton
                                                      : QStyle::SP_TitleBarMaxButton));
}
