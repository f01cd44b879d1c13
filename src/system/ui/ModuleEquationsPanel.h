#pragma once
// The module's equations in the System GUI window: the "Output Equation"
// page (the output equation with its file and font buttons and Add
// Parameters from Output Equation) and the "Coefficient Eqn" page (the
// parameter list and the chosen row's coefficient equation). An edit is
// committed through the module panel layer when its box loses the focus.
#include <QObject>
#include <QString>
#include <array>

#include "system/panel/CoefficientRecalc.h"
#include "system/panel/EquationCommit.h"
#include "system/ui/SystemModelStructure.h"

class ModulePanel;
class QComboBox;
class QPushButton;
class QTabWidget;
class QToolButton;
class RichTextBox;
struct ModulePanelFiles;

class ModuleEquationsPanel final : public QObject {
    Q_OBJECT
public:
    // The two pages go onto `views`; `moduleEquation`, `paramName`,
    // `coefficientBox` and `addParameters` are the names the module
    // commands know the controls by. `quiet` is set while the window writes
    // its module panel itself.
    ModuleEquationsPanel(const SystemEquationParts& parts, ModulePanel& panel,
                         ModulePanelFiles& files, bool& quiet, QTabWidget* views,
                         RichTextBox*& moduleEquation, QComboBox*& paramName,
                         RichTextBox*& coefficientBox, QPushButton*& addParameters,
                         QObject* parent);

    // The module's output equation shown, the coefficient box empty.
    void showModuleEquations(const QString& storedOutput);
    void showOutputEquation(const QString& stored);
    // The output equation as stored (rich text), names coloured.
    QString takeOutputEquation();
    void fillParameterPicker();
    // No parameter chosen in the list.
    void forgetPickedParameter();
    // Both boxes and the list empty.
    void clear();
    // The chosen row's coefficient equation moved with its row.
    void clearCoefficientEquation();
    // The box being edited committed first, then the output equation; true
    // when that was stored and every coefficient recomputed.
    bool commitEdits();
    void ShowCoefficientEquationPanel(int view);

    bool txt_ModuleEquation_LostFocus();
    void CoefficientEquationBox_LostFocus();
    void cbo_ParamName_Click(int index);
    // 0 New, 1 Open, 2 Save, 3 Save As of the output equation and of the
    // chosen row's coefficient equation; 0 and 1 the two font buttons.
    void cmdParamEq_Click(int index);
    void cmdCoeffEq_Click(int index);
    void btn_Font_Click(int index);

signals:
    // The output equation box was left (the Tools menu follows).
    void outputEquationLeft();
    // The names typed into the parameter grid are wanted in the tables.
    void parameterNamesNeeded();
    // The output equation `text` was stored and the coefficients recomputed.
    void outputEquationCommitted(const QString& text, const RecalcOutcome& recalc);
    // A coefficient equation was stored for `row` (the module input's row
    // or a parameter row).
    void coefficientCommitted(int row, const CoefficientCommit& commit);
    // The module's uncertainty, input and the system's tables follow.
    void moduleResultsChanged();
    // The Tab key leaves the identity fields out while an equation is
    // being edited.
    void tabStopsChanged(bool on);
    // Escape in the output equation: the text as it was, the grid's row
    // current again.
    void equationEditCancelled();
    void addParametersClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showEquation(RichTextBox* box, const QString& stored);
    QString takeEquation(RichTextBox* box);
    // A module of the chain is shown.
    bool moduleShown() const;

    SystemEquationParts p_;
    ModulePanel& panel_;
    ModulePanelFiles& files_;
    bool& quiet_;
    RichTextBox* txt_ModuleEquation = nullptr;
    QComboBox* cbo_ParamName = nullptr;
    RichTextBox* CoefficientEquationBox = nullptr;
    QPushButton* pnl_AddParameters = nullptr;
    QString equationStartText_;
    bool equationEdited_ = false;
    bool coefficientEdited_ = false;
    bool equationCommitRunning_ = false;
    int lastParamIndex_ = -1;
    int pickerIndex_ = -1;
};
