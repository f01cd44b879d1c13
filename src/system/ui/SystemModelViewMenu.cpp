// The System Model window's View, Go To and Help menus, its first activation,
// the spinners of the module number and of the equation boxes, and what
// leaving the screen does.
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "system/ModuleEquations.h"
#include "core/ModuleTables.h"
#include "system/ui/SystemModelForm.h"
#include "system/ui/SystemViewShared.h"
#include "system/ui/SystemViewSharedTools.h"
#include "ui/MenuTree.h"
#include "ui/WindowHelpers.h"

namespace {

// The step of the equation boxes' spinners, in pixels.
constexpr int kSpinStep = 20;

// A small up-down control: two arrow buttons, up above down; across, down
// (pointing left) before up.
QWidget* upDown(const QString& name, QWidget* parent, const std::function<void(bool)>& click,
                bool across = false) {
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    QBoxLayout* box = across ? static_cast<QBoxLayout*>(new QHBoxLayout(w)) : new QVBoxLayout(w);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    for (const bool up : {!across, across}) {
        auto* b = new QToolButton(w);
        b->setObjectName(up ? QStringLiteral("Up") : QStringLiteral("Down"));
        b->setArrowType(across ? (up ? Qt::RightArrow : Qt::LeftArrow)
                               : (up ? Qt::UpArrow : Qt::DownArrow));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(across ? QSize(11, 16) : QSize(16, 11));
        QObject::connect(b, &QToolButton::clicked, w, [click, up] { click(up); });
        box->addWidget(b);
    }
    return w;
}

// The layout under root that holds w, with w's place in it.
QLayout* holderOf(QLayout* root, QWidget* w, int& index) {
    if (!root)
        return nullptr;
    index = root->indexOf(w);
    if (index >= 0)
        return root;
    for (int i = 0; i < root->count(); ++i)
        if (QLayout* found = holderOf(root->itemAt(i)->layout(), w, index))
            return found;
    return nullptr;
}

// Puts `beside` to the right of w, in w's place of a box layout.
void placeBeside(QWidget* w, QWidget* beside) {
    int index = -1;
    auto* box = qobject_cast<QBoxLayout*>(holderOf(w->parentWidget()->layout(), w, index));
    if (!box)
        return;
    box->removeWidget(w);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(w, 1);
    row->addWidget(beside, 0, Qt::AlignTop);
    box->insertLayout(index, row);
}

// Runs the window's activation when it is first shown or activated again.
class ActivationWatch final : public QObject {
public:
    explicit ActivationWatch(SystemModelForm* form) : QObject(form), form_(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == form_ &&
            (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate))
            form_->Form_Activate();
        return false;
    }

private:
    SystemModelForm* form_;
};

bool holds(QLayoutItem* item, const QWidget* w) {
    if (item->widget() == w)
        return true;
    if (QLayout* l = item->layout()) {
        for (int i = 0; i < l->count(); ++i)
            if (holds(l->itemAt(i), w))
                return true;
    }
    return false;
}

void visibleWidgets(QLayoutItem* item, std::vector<QPointer<QWidget>>& out) {
    if (QWidget* w = item->widget()) {
        if (!w->isHidden())
            out.emplace_back(w);
        return;
    }
    if (QLayout* l = item->layout())
        for (int i = 0; i < l->count(); ++i)
            visibleWidgets(l->itemAt(i), out);
}

// The visible widgets of the rows of `display` below the row holding w.
void collectBelow(QLayout* display, const QWidget* w, std::vector<QPointer<QWidget>>& out) {
    bool below = false;
    for (int i = 0; display && i < display->count(); ++i) {
        if (below)
            visibleWidgets(display->itemAt(i), out);
        else if (holds(display->itemAt(i), w))
            below = true;
    }
}

// The row of `display` that holds w, when it is a layout.
QLayout* topRowOf(QLayout* display, const QWidget* w) {
    for (int i = 0; display && i < display->count(); ++i)
        if (holds(display->itemAt(i), w))
            return display->itemAt(i)->layout();
    return nullptr;
}

}  // namespace

void SystemModelForm::buildMenuControls() {
    // The module number's spinner beside its list.
    auto* grid = qobject_cast<QGridLayout*>(cbo_ModuleNumber->parentWidget()->layout());
    spn_ModuleNumber = upDown(QStringLiteral("spn_ModuleNumber"), cbo_ModuleNumber->parentWidget(),
                              [this](bool up) { spn_ModuleNumber_Click(up); });
    if (grid) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(cbo_ModuleNumber), &row, &column, &rows, &columns);
        grid->removeWidget(cbo_ModuleNumber);
        auto* box = new QHBoxLayout;
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(1);
        box->addWidget(cbo_ModuleNumber, 1);
        box->addWidget(spn_ModuleNumber);
        grid->addLayout(box, row, column);
    }
    // The equation boxes' height spinners at their right.
    spn_ModuleEqH = upDown(QStringLiteral("spn_ModuleEqH"), DisplayPanel,
                           [this](bool up) { spn_EquationHeight_Click(txt_ModuleEquation, up); });
    placeBeside(txt_ModuleEquation, spn_ModuleEqH);
    spn_CoeffEqH = upDown(QStringLiteral("spn_CoeffEqH"), DisplayPanel, [this](bool up) {
        spn_EquationHeight_Click(CoefficientEquationBox, up);
    });
    placeBeside(CoefficientEquationBox, spn_CoeffEqH);
    // The input sigma box lies in a panel that carries its text as caption.
    int index = -1;
    if (auto* box =
            qobject_cast<QBoxLayout*>(holderOf(DisplayPanel->layout(), InputSigmaBox, index))) {
        InputSigmaPanel = new QFrame(DisplayPanel);
        InputSigmaPanel->setObjectName(QStringLiteral("InputSigmaPanel"));
        auto* inner = new QHBoxLayout(InputSigmaPanel);
        inner->setContentsMargins(0, 0, 0, 0);
        box->removeWidget(InputSigmaBox);
        inner->addWidget(InputSigmaBox);
        box->insertWidget(index, InputSigmaPanel, 2);
    }
    connect(InputSigmaBox, &QLineEdit::textChanged, this, [this] { InputSigmaBox_Change(); });
    InputSigmaBox_Change();
    installEventFilter(new ActivationWatch(this));
}

void SystemModelForm::setUpEquationPanels() {
    // The stretch buttons at the right of both headers, the hide button at
    // the left of the coefficient header.
    const auto button = [this](int i) {
        auto* b = new QToolButton(DisplayPanel);
        b->setObjectName(QStringLiteral("cmd_Reset(%1)").arg(i));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setIcon(style()->standardIcon(i == 2 ? QStyle::SP_TitleBarCloseButton
                                                : QStyle::SP_TitleBarMaxButton));
        b->setToolTip(i == 2 ? QStringLiteral("Hide Coefficient Equation")
                             : QStringLiteral("Expand Equation Container"));
        connect(b, &QToolButton::clicked, this, [this, i] { cmd_Reset_Click(i); });
        cmd_Reset[std::size_t(i)] = b;
        return b;
    };
    // The width spinners just left of the stretch buttons.
    spn_ModuleEqW = upDown(
        QStringLiteral("spn_ModuleEqW"), DisplayPanel,
        [this](bool up) { spn_EquationWidth_Click(txt_ModuleEquation, up); }, true);
    spn_CoeffEqW = upDown(
        QStringLiteral("spn_CoeffEqW"), DisplayPanel,
        [this](bool up) { spn_EquationWidth_Click(CoefficientEquationBox, up); }, true);
    int at = -1;
    if (auto* header = qobject_cast<QBoxLayout*>(holderOf(
            DisplayPanel->layout(), findChild<QLabel*>(QStringLiteral("pnl_EqLabel")), at))) {
        header->addWidget(spn_ModuleEqW);
        header->addWidget(button(0));
    }
    if (auto* header =
            qobject_cast<QBoxLayout*>(holderOf(DisplayPanel->layout(), pnl_CoeffLabel, at))) {
        header->insertWidget(0, button(2));
        header->addWidget(spn_CoeffEqW);
        header->addWidget(button(1));
    }
    // The designed heights; hidden, the coefficient panel gives its place
    // (header and box) to the output panel.
    modulePanelHeightWithCoefficient_ = txt_ModuleEquation->maximumHeight();
    coefficientPanelHeight_ = CoefficientEquationBox->maximumHeight();
    const auto* display = qobject_cast<QBoxLayout*>(DisplayPanel->layout());
    const int spacing = display ? std::max(0, display->spacing()) : 0;
    modulePanelHeightAlone_ =
        modulePanelHeightWithCoefficient_ + coefficientPanelHeight_ +
        std::max(pnl_CoeffLabel->sizeHint().height(), cbo_ParamName->sizeHint().height()) +
        2 * spacing;
    if (QAction* item = findMenuItem(MenuBar, QStringLiteral("mnu_ViewTopic"), 9))
        item->setChecked(false);
    ExpandEquationPanel(false);
}

void SystemModelForm::Form_Activate() {
    if (activated_)
        return;
    activated_ = true;
    ui().processEvents();
    ArrangeEquationPanels();
}

void SystemModelForm::InputSigmaBox_Change() {
    if (InputSigmaPanel)
        InputSigmaPanel->setAccessibleName(InputSigmaBox->text() + QLatin1Char(' '));
}

void SystemModelForm::spn_ModuleNumber_Click(bool up) {
    const int i = cbo_ModuleNumber->currentIndex();
    // The list's own selection handling makes the module current.
    if (up && i < cbo_ModuleNumber->count() - 1)
        cbo_ModuleNumber->setCurrentIndex(i + 1);
    else if (!up && i > 0)
        cbo_ModuleNumber->setCurrentIndex(i - 1);
}

void SystemModelForm::spn_EquationHeight_Click(RichTextBox* box, bool up) {
    // A stretched panel already reaches the bottom of the results grid.
    if (panelLayoutInProgress_ || updatingDisplay_ || !box->isVisible() ||
        panelStretched(box == txt_ModuleEquation ? 0 : 1))
        return;
    const int step = kSpinStep;
    const int lowest = box == txt_ModuleEquation ? spn_ModuleEqH->sizeHint().height()
                                                 : spn_CoeffEqH->sizeHint().height();
    // Down grows the box by the room the parameter grid can give up: the
    // rows below it stay in the window, above the results grid's bottom.
    const int h = box->height();
    const int room = std::max(0, ss_data->height() - ss_data->minimumSizeHint().height());
    const int highest = std::max(lowest, h + room);
    box->setFixedHeight(up ? std::max(lowest, h - step) : std::min(highest, h + step));
}

void SystemModelForm::spn_EquationWidth_Click(RichTextBox* box, bool up) {
    // A stretched panel already spans the display.
    if (panelLayoutInProgress_ || updatingDisplay_ || !box->isVisible() ||
        panelStretched(box == txt_ModuleEquation ? 0 : 1) || EquationPanelNormalWidth <= 0)
        return;
    const int w = box->width();
    setEquationBoxWidth(box, up ? std::max(EquationPanelNormalWidth, w - kSpinStep)
                                : std::min(EquationPanelMaxWidth, w + kSpinStep));
}

void SystemModelForm::setEquationBoxWidth(RichTextBox* box, int width) {
    // Before the first activation the boxes share the room with the tabs.
    if (EquationPanelNormalWidth <= 0)
        return;
    // The box is the last of its row but for its height spinner, after a
    // stretch that takes what it leaves: its right edge stays put. Width 0
    // lets it fill the row.
    if (width > 0) {
        box->setFixedWidth(width);
    } else {
        box->setMinimumWidth(0);
        box->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    int index = -1;
    if (auto* row = qobject_cast<QBoxLayout*>(holderOf(DisplayPanel->layout(), box, index));
        row && index > 0) {
        row->setStretch(0, width > 0 ? 1 : 0);
        row->setStretch(index, width > 0 ? 0 : 1);
    }
}

bool SystemModelForm::panelStretched(int panel) const {
    return !covered_[std::size_t(panel)].empty();
}

void SystemModelForm::stretchPanel(int panel, bool stretch, int normalHeight) {
    RichTextBox* box = panel == 0 ? txt_ModuleEquation : CoefficientEquationBox;
    auto& covered = covered_[std::size_t(panel)];
    QAbstractButton* button = cmd_Reset[std::size_t(panel)];
    if (stretch && covered.empty()) {
        // Down to the bottom of the results grid across the display: what
        // lies below the panel and the tabs beside it are covered by it.
        collectBelow(equationColumn_, box, covered);
        collectBelow(DisplayPanel->layout(), box, covered);
        if (!tab_ModuleData->isHidden())
            covered.emplace_back(tab_ModuleData);
        for (const QPointer<QWidget>& w : covered)
            w->hide();
        box->setMinimumHeight(0);
        box->setMaximumHeight(QWIDGETSIZE_MAX);
        setEquationBoxWidth(box, 0);
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        for (QLayout* rows : {DisplayPanel->layout(), static_cast<QLayout*>(equationColumn_)})
            if (QLayout* holder = topRowOf(rows, box))
                if (auto* column = qobject_cast<QBoxLayout*>(rows))
                    column->setStretchFactor(holder, 100);
    } else if (!stretch && !covered.empty()) {
        // The normal size first, so that the rows shown again fit.
        box->setFixedHeight(normalHeight);
        setEquationBoxWidth(box, EquationPanelNormalWidth);
        for (const QPointer<QWidget>& w : covered)
            if (w)
                w->show();
        covered.clear();
        for (QLayout* rows : {DisplayPanel->layout(), static_cast<QLayout*>(equationColumn_)})
            if (QLayout* holder = topRowOf(rows, box))
                if (auto* column = qobject_cast<QBoxLayout*>(rows))
                    column->setStretchFactor(holder, 0);
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    if (button) {
        button->setIcon(style()->standardIcon(stretch ? QStyle::SP_TitleBarNormalButton
                                                      : QStyle::SP_TitleBarMaxButton));
        button->setToolTip(stretch ? QStringLiteral("Shrink Equation Container")
                                   : QStringLiteral("Expand Equation Container"));
    }
}

void SystemModelForm::ExpandEquationPanel(bool show) {
    panelLayoutInProgress_ = true;
    const int moduleHeight = show ? modulePanelHeightWithCoefficient_ : modulePanelHeightAlone_;
    stretchPanel(0, false, moduleHeight);
    stretchPanel(1, false, coefficientPanelHeight_);
    // Hidden, the coefficient panel leaves its place to the output panel;
    // what makes room goes first, so the window never grows on the way.
    const QWidget* const parts[] = {pnl_CoeffLabel, cbo_ParamName, CoefficientEquationBox,
                                    spn_CoeffEqH,   spn_CoeffEqW,  tempBtn[6],
                                    cmd_Reset[1],   cmd_Reset[2]};
    const auto showParts = [&] {
        for (const QWidget* part : parts)
            if (QWidget* w = const_cast<QWidget*>(part))
                w->setVisible(show);
        for (QPushButton* b : cmdCoeffEq)
            if (b)
                b->setVisible(show);
    };
    if (!show)
        showParts();
    txt_ModuleEquation->setFixedHeight(moduleHeight);
    CoefficientEquationBox->setFixedHeight(coefficientPanelHeight_);
    // Shown, both panels take their normal width again; hidden, the output
    // panel keeps its width.
    if (show) {
        setEquationBoxWidth(txt_ModuleEquation, EquationPanelNormalWidth);
        setEquationBoxWidth(CoefficientEquationBox, EquationPanelNormalWidth);
    }
    if (show)
        showParts();
    panelLayoutInProgress_ = false;
    // The coefficient box shows the input's or the chosen row's equation.
    const int m = std::clamp(int(session_.CurrentModule), 1, kLastChainModule);
    const bool was = updatingDisplay_;
    updatingDisplay_ = true;
    if (session_.CurrentModuleRow == kModuleInputRow)
        ShowModuleEquation(CoefficientEquationBox, analysis_.ModuleInputText[std::size_t(m)]);
    else if (session_.CurrentModuleRow < 1 || cbo_ParamName->currentIndex() < 0)
        CoefficientEquationBox->clear();
    else
        ShowModuleEquation(CoefficientEquationBox, analysis_.ModuleCoefficientEquationRtf.at(
                                                       m, cbo_ParamName->currentIndex() + 1));
    updatingDisplay_ = was;
}

void SystemModelForm::cmd_Reset_Click(int index) {
    if (index == 2) {
        mnu_ViewTopic_Click(9);
        return;
    }
    if (index != 0 && index != 1)
        return;
    if (index == 1 && !CoefficientEquationBox->isVisible())
        return;
    panelLayoutInProgress_ = true;
    if (panelStretched(index)) {
        const bool withCoefficient =
            findMenuItem(MenuBar, QStringLiteral("mnu_ViewTopic"), 9)->isChecked();
        stretchPanel(index, false,
                     index == 1        ? coefficientPanelHeight_
                     : withCoefficient ? modulePanelHeightWithCoefficient_
                                       : modulePanelHeightAlone_);
    } else {
        stretchPanel(index, true, 0);
    }
    panelLayoutInProgress_ = false;
    RichTextBox* box = index == 0 ? txt_ModuleEquation : CoefficientEquationBox;
    QTextCursor c = box->textCursor();
    c.setPosition(std::min(1, box->document()->characterCount() - 1));
    box->setTextCursor(c);
}

void SystemModelForm::ArrangeEquationPanels() {
    ArrangeProcedureSteps();
    QFont f = pnl_AddParameters->font();
    f.setBold(false);
    pnl_AddParameters->setFont(f);
    for (QLabel* l : {findChild<QLabel*>(QStringLiteral("pnl_EqLabel")), pnl_CoeffLabel}) {
        if (!l)
            continue;
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
    }
    // The boxes' widths as laid out: from here on each keeps its right edge
    // and narrows no further than this, and widens over the tabs.
    EquationPanelNormalWidth = txt_ModuleEquation->width();
    EquationPanelRightEdge = txt_ModuleEquation->x() + EquationPanelNormalWidth;
    const int spacing = equationColumn_ ? std::max(0, equationColumn_->spacing()) : 0;
    EquationPanelMaxWidth =
        std::max(EquationPanelNormalWidth, EquationPanelRightEdge - tab_ModuleData->x() - spacing);
    for (RichTextBox* box : {txt_ModuleEquation, CoefficientEquationBox}) {
        int index = -1;
        if (auto* row = qobject_cast<QBoxLayout*>(holderOf(DisplayPanel->layout(), box, index)))
            row->insertStretch(0, 1);
        setEquationBoxWidth(box, EquationPanelNormalWidth);
    }
    // Room for the longer caption that a chosen parameter gives.
    pnl_CoeffLabel->setMinimumWidth(
        QFontMetrics(pnl_CoeffLabel->font())
            .horizontalAdvance(QStringLiteral("Coefficient Equation For")) +
        4);
    // The output equation is shown laid out already (ShowModuleEquation).
    refreshToolsItems();
    SystemNameBox->setFocus();
}

void SystemModelForm::mnu_ViewTopic_Click(int index) {
    switch (index) {
        case 1:
        case 2:
        case 3:
            ShowSystemViewer({analysis_, session_, settings_}, this, index - 1);
            break;
        case 5:
            pressCommitButton();
            ShowModulePareto({analysis_, session_, settings_}, this, Screen::SystemModules);
            break;
        case 9: {
            QAction* item = findMenuItem(MenuBar, QStringLiteral("mnu_ViewTopic"), 9);
            const bool show = !item->isChecked();
            item->setChecked(show);
            ExpandEquationPanel(show);
            if (QAction* button = tb_SysModel->findChild<QAction*>(QStringLiteral("tb_coeffEqn")))
                button->setToolTip(show ? QStringLiteral("Hide Coefficient Equation")
                                        : QStringLiteral("View Coefficient Equation"));
            spn_CoeffEqH->setVisible(show);
            if (cbo_ParamName->count() > 0)
                cbo_ParamName->setCurrentIndex(-1);
            pnl_CoeffLabel->setText(QStringLiteral("Coefficient Equation"));
            CoefficientEquationBox->clear();
            break;
        }
        default:
            break;
    }
}

void SystemModelForm::mnu_GoToTopic_Click(int index) {
    RunGoToItem({analysis_, session_, settings_}, this, Screen::SystemModules, 6, index);
}

void SystemModelForm::mnu_HelpTopic_Click(int index) {
    RunSystemHelpItem({analysis_, session_, settings_}, this, Screen::SystemModules, index);
}

void SystemModelForm::LeaveForScreen(const QString& target) {
    pressCommitButton();
    StoreParameterNames();
    ShowRefusals(LeaveSystemView(*equations_, moduleForm(), analysis_, session_,
                                 Screen::SystemModules, target));
}
