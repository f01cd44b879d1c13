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
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ParetoPlot.h"
#include "screens/AboutBox.h"
#include "screens/ScreenSwitcher.h"
#include "system/ModuleEquations.h"
#include "system/ui/SystemModelForm.h"
#include "system/ui/SystemPopUps.h"
#include "ui/ExitProgram.h"
#include "ui/HelpTopics.h"
#include "ui/MenuTree.h"
#include "ui/WindowHelpers.h"

namespace {

// The step of the equation boxes' spinners, in pixels.
constexpr int kSpinStep = 20;

// A small up-down control: two arrow buttons, up above down.
QWidget* upDown(const QString& name, QWidget* parent, const std::function<void(bool)>& click) {
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    for (const bool up : {true, false}) {
        auto* b = new QToolButton(w);
        b->setObjectName(up ? QStringLiteral("Up") : QStringLiteral("Down"));
        b->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
        b->setAutoRaise(true);
        b->setFixedSize(16, 11);
        QObject::connect(b, &QToolButton::clicked, w, [click, up] { click(up); });
        v->addWidget(b);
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

const char* const kPopUpNames[] = {"", "SystemDiagramPopUp", "SystemEquationPopUp",
                                   "ErrorEquationPopUp"};

bool popUpOpen(int item) {
    return item == 1   ? SystemDiagramPopUpOpen
           : item == 2 ? SystemEquationPopUpOpen
                       : ErrorEquationPopUpOpen;
}

QWidget* popUpWindow(int item) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(kPopUpNames[item]) && w->isVisible())
            return w;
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
    // The coefficient equation is shown from the start.
    if (QAction* item = findMenuItem(MenuBar, QStringLiteral("mnu_ViewTopic"), 9))
        item->setChecked(true);
    connect(InputSigmaBox, &QLineEdit::textChanged, this, [this] { InputSigmaBox_Change(); });
    InputSigmaBox_Change();
    installEventFilter(new ActivationWatch(this));
}

void SystemModelForm::Form_Activate() {
    if (activated_)
        return;
    activated_ = true;
    ui().processEvents();
    // The equation boxes' heights at the first activation are their normal ones.
    equationNormalHeight_ = txt_ModuleEquation->height();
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
    if (panelLayoutInProgress_ || updatingDisplay_ || !box->isVisible())
        return;
    const int step = kSpinStep;
    const int lowest = box == txt_ModuleEquation ? spn_ModuleEqH->sizeHint().height()
                                                 : spn_CoeffEqH->sizeHint().height();
    // Down grows the box towards the bottom of the results grid.
    const int bottom = ss_results->mapTo(this, QPoint(0, ss_results->height())).y();
    const int top = box->mapTo(this, QPoint(0, 0)).y();
    const int highest = std::max(lowest, bottom - top);
    const int h = box->height();
    box->setFixedHeight(up ? std::max(lowest, h - step) : std::min(highest, h + step));
}

void SystemModelForm::expandEquationPanel(bool shown) {
    panelLayoutInProgress_ = true;
    const int normal =
        equationNormalHeight_ > 0 ? equationNormalHeight_ : txt_ModuleEquation->height();
    // Hidden, the coefficient equation leaves its place to the module's.
    const int freed = CoefficientEquationBox->height() + pnl_CoeffLabel->sizeHint().height() + 6;
    for (QWidget* w : {static_cast<QWidget*>(pnl_CoeffLabel), static_cast<QWidget*>(cbo_ParamName),
                       static_cast<QWidget*>(CoefficientEquationBox)})
        w->setVisible(shown);
    txt_ModuleEquation->setFixedHeight(shown ? normal : normal + freed);
    panelLayoutInProgress_ = false;
}

void SystemModelForm::mnu_ViewTopic_Click(int index) {
    switch (index) {
        case 1:
        case 2:
        case 3: {
            // The other pop-ups that are open stay above it.
            for (int other = 1; other <= 3; ++other)
                if (other != index && popUpOpen(other))
                    if (QWidget* w = popUpWindow(other))
                        SetTopmost(w, true);
            if (index == 1)
                ShowSystemDiagramPopUp(this);
            else if (index == 2)
                ShowSystemEquationPopUp(this);
            else
                ShowErrorEquationPopUp(this);
            break;
        }
        case 5:
            pressCommitButton();
            CallerScreen = CurrentScreen;
            CurrentScreen = Screen::SystemModules;
            ShowParetoPlot(gAnalysis, gSession, gSettings, this);
            break;
        case 9: {
            QAction* item = findMenuItem(MenuBar, QStringLiteral("mnu_ViewTopic"), 9);
            const bool show = !item->isChecked();
            item->setChecked(show);
            expandEquationPanel(show);
            if (QAction* button = tb_SysModel->findChild<QAction*>(QStringLiteral("coeffEqn")))
                button->setToolTip(show ? QStringLiteral("Coefficient Equation")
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
    static const int kTabs[] = {0, 1, -1, 2, -1, 3, 4, -1, 6};
    const int tab = index >= 0 && index <= 8 ? kTabs[index] : -1;
    if (tab < 0)
        return;
    CurrentScreen = Screen::SystemModules;
    PreviousScreen = CurrentScreen;
    // The switch takes this window down later; nothing of it is used after.
    selectScreenTab(this, tab);
}

void SystemModelForm::mnu_HelpTopic_Click(int index) {
    DeleteHelpIndexFiles();
    switch (index) {
        case 0:
            ShowHelpTopic(91, QStringLiteral("System Uncertainty Analysis"));
            break;
        case 1:
        case 2:
            ShowHelpContents();
            break;
        case 3:
            ShowHelpOnHelp();
            break;
        case 5:
            ShowHelpTopic(5, QStringLiteral("Examples"));
            break;
        case 7:
            ShowHelpTopic(211, QStringLiteral("Module Analysis Procedure"));
            break;
        case 8:
            ShowHelpTopic(248, QStringLiteral("System Analysis Procedure"));
            break;
        case 10:
            ShowEquationLanguageHelp(0);
            break;
        case 11:
            ShowEquationLanguageHelp(107);
            break;
        case 13:
            ShowAboutBox(this);
            break;
        default:
            break;
    }
}

void SystemModelForm::LeaveForScreen(const QString& target) {
    pressCommitButton();
    StoreParameterNames();
    ShowRefusals(LeaveSystemView(*equations_, moduleForm(), gAnalysis, gSession,
                                 Screen::SystemModules, target));
}
