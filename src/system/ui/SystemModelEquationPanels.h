#pragma once
// The System Model window's two equation panels beside the definition tabs:
// the module output equation and the coefficient equation of the row chosen
// in the picker, with their file and font buttons, the height and width
// spinners and the buttons that stretch, shrink and hide them.
#include <QObject>
#include <QPointer>
#include <array>
#include <vector>

#include "system/ui/SystemModelStructure.h"

class ModulePanel;
class QAbstractButton;
class QComboBox;
class QLabel;
class QLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;
class RichTextBox;
struct CoefficientCommit;
struct ModulePanelFiles;
struct RecalcOutcome;

class SystemModelEquationPanels final : public QObject {
    Q_OBJECT
public:
    // The controls go on `display`, in the column() laid out by the caller
    // beside `tabs`, which a stretched or widened panel covers. The boxes
    // commit through `panel`'s module commands; `files` holds their
    // equation-file ties; `quiet` is the window's flag for its own updates,
    // set meanwhile and honoured by the controls' handlers.
    SystemModelEquationPanels(const SystemEquationParts& parts, ModulePanel& panel,
                              ModulePanelFiles& files, bool& quiet, int spacing, QWidget* display,
                              QWidget* tabs);

    QVBoxLayout* column() const { return column_; }
    // The spinners, the stretch buttons and the panels' designed heights,
    // once the window's fonts are set; `grid` gives up its room to a box
    // grown by its spinner.
    void setUp(QWidget* grid);
    // At the first activation: bold captions and the boxes' widths as laid
    // out, the narrowest from here on.
    void arrange();

    struct Widths {
        int normal = 0;     // the narrowest width of both boxes
        int rightEdge = 0;  // where their right edges stay, in the display
        int max = 0;        // the widest width of both boxes
    };
    Widths widths() const { return {normalWidth_, rightEdge_, maxWidth_}; }

    // The coefficient panel shown or hidden: hidden, it leaves its place to
    // the output panel.
    void ExpandEquationPanel(bool show);
    // The same from the View menu: the picker and the box emptied too.
    void showCoefficientPanel(bool show);
    // The caption without a row, and the coefficient box emptied.
    void clearCoefficientEquation();
    // 0 stretches or shrinks the output panel, 1 the coefficient panel, 2
    // hides the coefficient panel.
    void cmd_Reset_Click(int index);
    // The equation boxes' file buttons: 0 Clear, 1 Open, 2 Save, 3 Save As.
    void cmdParamEq_Click(int index);
    void cmdCoeffEq_Click(int index);
    void btn_Font_Click();
    // The height spinners: down grows, up shrinks, 20 px a step within
    // their limits.
    void spn_EquationHeight_Click(RichTextBox* box, bool up);
    // The width spinners: down widens the box leftward up to the widest,
    // up narrows it back to its width at the first activation; its right
    // edge stays put.
    void spn_EquationWidth_Click(RichTextBox* box, bool up);

    // The picker's rows of the module shown, `selectRow` chosen when named.
    void FillParameterPicker(int selectRow);
    // The row whose coefficient equation the box shows: the module input's,
    // the picker's (from 1), or 0.
    int coefficientRow() const;
    // The boxes' commits, each followed by the question whether to update
    // the box's tied file: the output equation's when it was edited since
    // it was shown, the coefficient equation's for the row it shows. True
    // when the output equation was stored and every coefficient recomputed.
    bool txt_ModuleEquation_LostFocus();
    void CoefficientEquationBox_LostFocus();
    // Both boxes emptied, nothing edited.
    void clearEquations();
    // The output equation as shown is no edit.
    void forgetOutputEdit();

signals:
    // An equation read from a file, to be taken as typed.
    void outputEquationOpened();
    void coefficientEquationOpened();
    // The hide button: the View menu's Coefficient Equation item.
    void hideCoefficientRequested();
    // The output box got the focus, or left it after its commit.
    void outputEquationFocused();
    void outputEquationLeft();
    // Before the output equation's commit: the parameter names as shown
    // are to be stored.
    void outputEquationCommitting();
    // The output equation taken, with the recalculation it ran.
    void outputEquationCommitted(const RecalcOutcome& recalc);
    // A coefficient equation taken for `row`: the row's cells (or the
    // input's coefficient) and the module follow.
    void coefficientEquationCommitted(int row, const CoefficientCommit& commit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void askModuleEquationFile();
    void askCoefficientEquationFile(int row);
    void buildFileButtons(class QHBoxLayout* moduleHeader, QHBoxLayout* coefficientHeader);
    void pickerChanged(int index);
    void ShowCoefficientEquationForRow(int row);
    bool panelStretched(int panel) const;
    void stretchPanel(int panel, bool stretch, int normalHeight);
    void setEquationBoxWidth(RichTextBox* box, int width);
    int currentModule() const;

    SystemEquationParts p_;
    ModulePanel& panel_;
    ModulePanelFiles& files_;
    bool& quiet_;
    QWidget* display_;
    QWidget* tabs_;
    QWidget* grid_{};
    QVBoxLayout* column_{};
    QLabel* pnl_EqLabel{};
    QLabel* pnl_CoeffLabel{};
    QComboBox* cbo_ParamName{};
    RichTextBox* txt_ModuleEquation{};
    RichTextBox* CoefficientEquationBox{};
    std::array<QPushButton*, 4> cmdParamEq{};
    std::array<QPushButton*, 4> cmdCoeffEq{};
    QPushButton* btn_Font{};
    QWidget* spn_ModuleEqH{};
    QWidget* spn_CoeffEqH{};
    QWidget* spn_ModuleEqW{};
    QWidget* spn_CoeffEqW{};
    std::array<QAbstractButton*, 3> cmd_Reset{};
    // The output box's text at its last click, and whether it was edited.
    QString equationStartText_;
    bool equationEdited_ = false;
    bool coefficientEdited_ = false;  // the coefficient box typed into
    // The picker's position last handled.
    int pickerIndex_ = -1;
    bool coefficientShown_ = false;
    bool layoutInProgress_ = false;
    int moduleHeightWithCoefficient_ = 0;
    int moduleHeightAlone_ = 0;
    int coefficientHeight_ = 0;
    // The boxes' widths, recorded at the first activation (0 before).
    int normalWidth_ = 0;
    int rightEdge_ = 0;
    int maxWidth_ = 0;
    std::array<std::vector<QPointer<QWidget>>, 2> covered_;
};
