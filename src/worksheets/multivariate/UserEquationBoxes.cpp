/*
 * Builds the boxes for the parameter value equation and for the selected root variable's
 * coefficient equation, and decides which of them can be seen. Choosing a name in the selector
 * loads that row's stored coefficient equation into the second box. What is visible follows from
 * three things: the check mark of the menu action and an "expanded" property on each of the two
 * panels. The methods change these and arrangeEquationPanels then applies them, so a change of the
 * properties alone shows nothing until it runs. Flags in the shared worksheet state keep changes
 * made by the program from counting as the user's.
 */
#include "worksheets/multivariate/UserEquationBoxes.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <utility>

#include "core/EquationText.h"
#include "platform/ui/RichTextBox.h"
#include "ui/WindowTop.h"
#include "worksheets/multivariate/EquationFileButtons.h"
#include "worksheets/multivariate/RootVariableGridPanel.h"
#include "worksheets/multivariate/UserWorksheetState.h"

namespace {

const QColor kHeaderColour(180, 200, 235);

}  // namespace

QFrame* UserHeaderBar(QWidget* parent, const QString& name) {
    auto* bar = new QFrame(parent);
    bar->setObjectName(name);
    bar->setFrameShape(QFrame::Panel);
    bar->setFrameShadow(QFrame::Raised);
    // Without this the frame would not paint the Window colour set in its palette.
    bar->setAutoFillBackground(true);
    QPalette p = bar->palette();
    p.setColor(QPalette::Window, kHeaderColour);
    bar->setPalette(p);
    return bar;
}

QString EquationBoxText(const RichTextBox* box) {
    // The box shows paragraphs; the equations' lines end in "\r\n".
    return box->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

UserEquationBoxes::UserEquationBoxes(const UserEquationBoxesParts& parts, UserWorksheetState& state,
                                     QAction* coefficientShown, QToolBar* toolbar,
                                     QPushButton* paramInfo, QPushButton* coeffInfo,
                                     QWidget* parent, QBoxLayout* layout)
    : QObject(parent),
      p_(parts),
      state_(state),
      mnu_CoefficientEq(coefficientShown),
      tb_User(toolbar) {
    // Parameter value equation.
    pnl_eqn_text = new QFrame(parent);
    pnl_eqn_text->setObjectName(QStringLiteral("pnl_eqn_text"));
    auto* eqLayout = new QVBoxLayout(pnl_eqn_text);
    eqLayout->setContentsMargins(1, 0, 1, 2);
    eqLayout->setSpacing(2);
    QFrame* eqHeader = UserHeaderBar(pnl_eqn_text, QStringLiteral("pnl_eqn_text_HdrBar"));
    auto* eqHeaderLayout = new QHBoxLayout(eqHeader);
    eqHeaderLayout->setContentsMargins(6, 2, 6, 2);
    pnl_eqn_text_Hdr = BoldLabel(eqHeader, QStringLiteral("pnl_eqn_text_Hdr"),
                                 QStringLiteral("Parameter Value Equation"));
    eqHeaderLayout->addWidget(pnl_eqn_text_Hdr, 1);
    eqHeaderLayout->addWidget(paramInfo);
    eqLayout->addWidget(eqHeader);
    txt_eqn_text = new RichTextBox(pnl_eqn_text);
    txt_eqn_text->setObjectName(QStringLiteral("txt_eqn_text"));
    txt_eqn_text->setMinimumHeight(70);
    // Text pasted by the user comes in without its formatting.
    txt_eqn_text->setAcceptRichText(false);
    txt_eqn_text->setMaximumLength(MaxEquationLength);
    // Text set while the form loads or the grid is updated is not an edit. Code that fills this
    // box must have one of the two flags set, or the worksheet is marked as edited.
    connect(txt_eqn_text, &QTextEdit::textChanged, this, [this] {
        if (!state_.FormLoading && !state_.UpdatingGrid)
            p_.userEdited = true;
    });
    eqLayout->addWidget(txt_eqn_text, 1);
    layout->addWidget(pnl_eqn_text, 2);

    // Coefficient equation of the selected root variable (hidden at first).
    pnl_CfHeader = UserHeaderBar(parent, QStringLiteral("pnl_CfHeader"));
    auto* cfLayout = new QHBoxLayout(pnl_CfHeader);
    cfLayout->setContentsMargins(6, 2, 6, 2);
    pnl_CfHeaderCaption = BoldLabel(pnl_CfHeader, QStringLiteral("pnl_CfHeaderCaption"),
                                    QStringLiteral("          Sensitivity Coefficient Equation"));
    cfLayout->addWidget(pnl_CfHeaderCaption, 1);
    cfLayout->addWidget(BoldLabel(pnl_CfHeader, QStringLiteral("pnl_VariableNameLbl"),
                                  QStringLiteral("Variable Name:")));
    cbo_VariableName = new QComboBox(pnl_CfHeader);
    cbo_VariableName->setObjectName(QStringLiteral("cbo_VariableName"));
    cbo_VariableName->setMinimumWidth(140);
    cfLayout->addWidget(cbo_VariableName);
    cfLayout->addWidget(coeffInfo);
    layout->addWidget(pnl_CfHeader);
    pnl_eqn_Coefficient = new QFrame(parent);
    pnl_eqn_Coefficient->setObjectName(QStringLiteral("pnl_eqn_Coefficient"));
    auto* coLayout = new QVBoxLayout(pnl_eqn_Coefficient);
    coLayout->setContentsMargins(4, 2, 0, 2);
    txt_eqn_Coefficient = new RichTextBox(pnl_eqn_Coefficient);
    txt_eqn_Coefficient->setObjectName(QStringLiteral("txt_eqn_Coefficient"));
    txt_eqn_Coefficient->setAcceptRichText(false);
    txt_eqn_Coefficient->setMaximumLength(MaxEquationLength);
    txt_eqn_Coefficient->setMinimumHeight(50);
    coLayout->addWidget(txt_eqn_Coefficient);
    layout->addWidget(pnl_eqn_Coefficient, 1);
    // Made only now because it takes both boxes and both header bars, which must exist first.
    equationFiles_ =
        new EquationFileButtons({.userEdited = p_.userEdited, .format = p_.format}, txt_eqn_text,
                                txt_eqn_Coefficient, eqHeader, pnl_CfHeader, this);
    // Applying a font also raises textChanged, which would mark the worksheet as edited, so
    // UpdatingGrid is held on while the font is chosen. The earlier value is put back rather than
    // false, so that an update already under way stays marked. The two signals must come in pairs:
    // a second opening before the close would save true.
    connect(equationFiles_, &EquationFileButtons::fontChoosing, this, [this](bool open) {
        if (open)
            updatingBeforeFont_ = std::exchange(state_.UpdatingGrid, true);
        else
            state_.UpdatingGrid = updatingBeforeFont_;
    });
    // Index 2 shows or hides the coefficient panels; 0 expands the parameter panel and 1 the
    // coefficient panel.
    connect(equationFiles_, &EquationFileButtons::resetClicked, this, [this](int index) {
        if (index == 2) {
            mnu_CoefficientEq_Click();
            state_.CurrentRow = 0;
            return;
        }
        // Expand: the panel takes the room down to the bottom of the results;
        // again: back to its normal height.
        QFrame* panel = index == 0 ? pnl_eqn_text : pnl_eqn_Coefficient;
        // A property that was never set reads as false, so the first click expands.
        panel->setProperty("expanded", !panel->property("expanded").toBool());
        arrangeEquationPanels();
        state_.CurrentRow = 0;
    });
    connect(cbo_VariableName, &QComboBox::currentIndexChanged, this,
            [this](int index) { cbo_VariableName_Click(index); });
}

// A list filled by the program also changes the index; SuppressVariableSelect keeps that from
// loading an equation. Choosing the entry already selected does nothing, so text typed into the
// box is not replaced by the stored equation.
void UserEquationBoxes::cbo_VariableName_Click(int index) {
    if (state_.SuppressVariableSelect || index == SelectedCoefficientIndex)
        return;
    txt_eqn_Coefficient->clear();
    // Another root variable's equation has no file.
    equationFiles_->forgetCoefficientFile();
    SelectedCoefficientIndex = index;
    // With an empty list the box stays cleared, and the name and caption stay as they were.
    if (cbo_VariableName->count() == 0)
        return;
    // With no entry selected (index -1) the name is empty and the caption is shown without one.
    SelectedCoefficientVariable = index < 0 ? QString() : cbo_VariableName->currentText().trimmed();
    pnl_CfHeaderCaption->setText(QString(10, QLatin1Char(' ')) +
                                 (SelectedCoefficientVariable.isEmpty()
                                      ? QString()
                                      : SelectedCoefficientVariable + QLatin1Char(' ')) +
                                 QStringLiteral("Sensitivity Coefficient Equation"));
    if (index < 0 || index + 1 > RootVariableGridPanel::kGridRows)
        return;
    // Entries count from 0 and grid rows from 1, so entry 4 loads the equation of row 5. Entry 999
    // is the last with a row.
    txt_eqn_Coefficient->setTextRTF(p_.coefficientEquations.value(index + 1));
}

// Takes over the selector's present entry without loading its equation. A later change signal for
// the same entry is then ignored, and the box keeps its text.
void UserEquationBoxes::keepSelection() {
    SelectedCoefficientIndex = cbo_VariableName->currentIndex();
}

// Only the flag is cleared; the panels change when arrangeEquationPanels next runs.
void UserEquationBoxes::collapseParameterPanel() {
    pnl_eqn_text->setProperty("expanded", false);
}

void UserEquationBoxes::showCoefficientPanels(bool shown) {
    // The check mark comes first, because arrangeEquationPanels reads it to learn whether the
    // panels are shown.
    mnu_CoefficientEq->setChecked(shown);
    // Hiding the coefficient panels gives the parameter panel its normal height.
    if (!shown)
        pnl_eqn_text->setProperty("expanded", false);
    arrangeEquationPanels();
    // The button is looked up by its object name; when the toolbar has none, only the tool tip is
    // left out.
    if (auto* button = tb_User->findChild<QAction*>(QStringLiteral("tb_coeffEqn")))
        button->setToolTip(shown ? QStringLiteral("Hide Coefficient Equation")
                                 : QStringLiteral("View Coefficient Equation"));
}

void UserEquationBoxes::mnu_CoefficientEq_Click() {
    showCoefficientPanels(!mnu_CoefficientEq->isChecked());
}

// An expanded panel hides the other one and the panels below. The parameter panel and the
// coefficient panel must not both be marked expanded, as each would then hide the other. The
// clicks keep to this, since an expanded panel hides the other's header bar.
void UserEquationBoxes::arrangeEquationPanels() {
    const bool shown = mnu_CoefficientEq->isChecked();
    // A hidden panel does not stay expanded, else it would take all the room when it is next
    // shown.
    if (!shown)
        pnl_eqn_Coefficient->setProperty("expanded", false);
    const bool param = pnl_eqn_text->property("expanded").toBool();
    const bool coeff = shown && pnl_eqn_Coefficient->property("expanded").toBool();
    pnl_eqn_text->setVisible(!coeff);
    // The coefficient header stays visible while its own panel is expanded, because the name
    // selector is in it.
    pnl_CfHeader->setVisible(shown && !param);
    pnl_eqn_Coefficient->setVisible(shown && !param);
    for (QWidget* w : panelsBelow_)
        w->setVisible(!param && !coeff);
    // The buttons are told the result last, so that they match the panels.
    equationFiles_->showExpanded(param, coeff);
}
