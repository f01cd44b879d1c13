#pragma once
// The buttons in the headers of the user-defined worksheet's two equation
// boxes: each box's file (New, Open, Save, Save As), the equation font, and
// the expand and hide buttons. The buttons stand in the headers' own
// layouts; the files they tie to the boxes are kept here.
#include <QObject>
#include <QString>
#include <array>

// The files and the font of the boxes, as every window with equation boxes keeps them.
#include "ui/EquationFiles.h"
#include "ui/EquationHighlighter.h"

// What the buttons write: the edit mark a file command that changed the
// parameter box sets, and the font with which the boxes are formatted.
struct EquationFileButtonsParts {
    bool& userEdited;
    EquationBoxFormat format;
};

class EquationFileButtons final : public QObject {
    Q_OBJECT
public:
    EquationFileButtons(const EquationFileButtonsParts& parts, RichTextBox* paramBox,
                        RichTextBox* coeffBox, QWidget* paramHeader, QWidget* coeffHeader,
                        QObject* parent);

    // i 0 New, 1 Open, 2 Save, 3 Save As.
    void cmdParamEq_Click(int index);
    void cmdCoeffEq_Click(int index);
    void btn_Font_Click();
    // 0 expand the parameter box, 1 expand the coefficient box, 2 hide it.
    void cmd_Reset_Click(int index);

    const EquationFileTie& paramFile() const { return ParamEqnFile; }
    const EquationFileTie& coeffFile() const { return CoeffEqnFile; }
    // Another root variable's equation has no file.
    void forgetCoefficientFile() { CoeffEqnFile = EquationFileTie(); }
    // The update question of a box left with a changed file; current is
    // the equation the box stands for now.
    void askEquationFileUpdate(bool coefficient, const QString& current);
    // The expand buttons' pictures for the boxes' expanded states.
    void showExpanded(bool param, bool coeff);

signals:
    // The font dialog is open (true) and closed again (false).
    void fontChoosing(bool open);
    void resetClicked(int index);

private:
    void equationFileCommand(bool coefficient, int index);

    EquationFileButtonsParts p_;
    RichTextBox* paramBox_;
    RichTextBox* coeffBox_;
    std::array<QPushButton*, 4> cmdParamEq{};
    std::array<QPushButton*, 4> cmdCoeffEq{};
    QPushButton* btn_Font = nullptr;
    std::array<QPushButton*, 3> cmd_Reset{};
    EquationFileTie ParamEqnFile;
    EquationFileTie CoeffEqnFile;
    bool FileButtonFocused = false;
};
