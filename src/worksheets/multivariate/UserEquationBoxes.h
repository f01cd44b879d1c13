#pragma once
// The user-defined worksheet's two equation boxes: the parameter value
// equation and, below its header with the variable-name selector, the
// sensitivity coefficient equation of the selected root variable, with the
// files and buttons of their headers. The boxes stand in the worksheet's own
// layout, where the panels below them give way when a box is expanded.
#include <QList>
#include <QObject>
#include <QString>
#include <utility>

#include "ui/EquationHighlighter.h"

class QAction;
class QBoxLayout;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QToolBar;
class QWidget;
class EquationFileButtons;
class RichTextBox;
struct UserWorksheetState;

// What the boxes read and write: the root variables' coefficient equations
// (the selector loads them), the edit mark a change of the parameter box
// sets, and the formatting of the boxes.
struct UserEquationBoxesParts {
    const QStringList& coefficientEquations;
    bool& userEdited;
    EquationBoxFormat format;
};

// A raised header bar in the worksheet's header colour.
QFrame* UserHeaderBar(QWidget* parent, const QString& name);
// A box's text with the equations' line ends ("\r\n"); the box shows paragraphs.
QString EquationBoxText(const RichTextBox* box);

class UserEquationBoxes final : public QObject {
    Q_OBJECT
public:
    // paramInfo and coeffInfo go into the two headers; coefficientShown is
    // the menu item that shows the coefficient panels.
    UserEquationBoxes(const UserEquationBoxesParts& parts, UserWorksheetState& state,
                      QAction* coefficientShown, QToolBar* toolbar, QPushButton* paramInfo,
                      QPushButton* coeffInfo, QWidget* parent, QBoxLayout* layout);

    RichTextBox* parameterBox() const { return txt_eqn_text; }
    RichTextBox* coefficientBox() const { return txt_eqn_Coefficient; }
    QComboBox* variableNames() const { return cbo_VariableName; }
    EquationFileButtons& files() const { return *equationFiles_; }
    QFrame* coefficientPanel() const { return pnl_eqn_Coefficient; }
    QLabel* coefficientCaption() const { return pnl_CfHeaderCaption; }
    // The panels hidden while a box is expanded.
    void setPanelsBelow(QList<QWidget*> panels) { panelsBelow_ = std::move(panels); }

    // A root variable selected: its coefficient equation in the box.
    void cbo_VariableName_Click(int index);
    // The selection as it stands counts as made.
    void keepSelection();
    void mnu_CoefficientEq_Click();
    void showCoefficientPanels(bool shown);
    // The equation panels as their expand buttons and the coefficient
    // panels' visibility leave them.
    void arrangeEquationPanels();
    // The parameter panel back to its normal height.
    void collapseParameterPanel();

private:
    UserEquationBoxesParts p_;
    UserWorksheetState& state_;
    QAction* mnu_CoefficientEq;
    QToolBar* tb_User;
    QFrame* pnl_eqn_text = nullptr;
    QLabel* pnl_eqn_text_Hdr = nullptr;
    RichTextBox* txt_eqn_text = nullptr;
    QFrame* pnl_CfHeader = nullptr;
    QLabel* pnl_CfHeaderCaption = nullptr;
    QComboBox* cbo_VariableName = nullptr;
    QFrame* pnl_eqn_Coefficient = nullptr;
    RichTextBox* txt_eqn_Coefficient = nullptr;
    EquationFileButtons* equationFiles_ = nullptr;
    QList<QWidget*> panelsBelow_;
    // -1 until a selection is made, so that the first one loads its equation.
    int SelectedCoefficientIndex = -1;
    QString SelectedCoefficientVariable;
    // What UpdatingGrid was when the font dialog opened.
    bool updatingBeforeFont_ = false;
};
