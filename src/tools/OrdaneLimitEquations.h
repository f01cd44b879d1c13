#pragma once
// The Ordane worksheet's limit equations: the limit type options, the
// symmetric box and the upper and lower equations, each formatted when the
// user leaves it, the lower one mirrored from the upper for symmetric
// two-sided limits. The controls stand in the worksheet's own grid, so it
// lays them into the grid it is handed, beside the commands given to it.
#include <QObject>
#include <functional>

#include "core/OrdaneProgram.h"
#include "ui/EquationHighlighter.h"

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QRadioButton;
class QWidget;
class RichTextBox;

// What the equation section and the limit equations share while the user
// edits them.
struct OrdaneEquationEdits {
    bool formatting = false;  // the program itself rewrites an equation
    bool arrowKey = false;    // a caret move, which changes no text
    bool formatted = false;   // the equations stand formatted
};

class OrdaneLimitEquations final : public QObject {
    Q_OBJECT
public:
    // refresh and evaluate stand beside the upper and the lower equation.
    // format: how the equations are formatted when the user leaves them.
    OrdaneLimitEquations(const EquationBoxFormat& format, OrdaneEquationEdits& edits,
                         std::function<bool()> loading, QGridLayout* grid, QWidget* refresh,
                         QWidget* evaluate, QWidget* owner);

    void opt_Limits_Click(int index);
    void chk_Symmetric_Click();

    OrdaneLimitType limitType() const { return LimitType; }
    // The load starts from two-sided limits, whatever option shows.
    void resetLimitType() { LimitType = OrdaneLimitType::TwoSided; }
    // The option checked: 0 two-sided, 1 upper, 2 lower, -1 none.
    int limitOption() const;
    void chooseLimitOption(int index);
    bool symmetric() const;
    // The box set without its click: chk_Symmetric_Click follows by hand.
    void setSymmetricQuietly(bool symmetric);
    QString upperEquation() const;
    QString lowerEquation() const;
    void setEquation(bool upper, const QString& text);
    // Both equations and their formatting copies.
    void setEquations(const QString& upper, const QString& lower);
    // Both equations marked for the formatter, as a loaded text is.
    void markChanged();
    // The equations the limit type uses, formatted where they changed.
    void formatEquations();
    // The focused box left as the focus would; false when neither has it.
    bool commitFocused(QWidget* focused);

signals:
    // Which limits the type computes.
    void limitsUsed(bool upper, bool lower);
    // Symmetric two-sided limits: the lower is the upper's negative.
    void lowerMirrored();
    // An equation was left: the names it uses are no longer unused.
    void equationLeft();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void limitEquationChanged(bool upper);
    void limitEquationLeft(bool upper);
    void formatLimitEquation(bool upper);
    void MirrorLowerLimitEquation();
    void colourLimitEquation(QLineEdit* box);

    const EquationBoxFormat format_;
    OrdaneEquationEdits& edits_;
    std::function<bool()> loading_;
    OrdaneLimitType LimitType = OrdaneLimitType::TwoSided;
    bool SymmetricChecked = false;
    bool UpperEquationChanged = false;
    bool LowerEquationChanged = false;

    std::array<QRadioButton*, 3> opt_Limits{};
    QCheckBox* chk_Symmetric = nullptr;
    QLineEdit* txt_UpperLimitEq = nullptr;
    QLineEdit* txt_LowerLimitEq = nullptr;
    RichTextBox* rtf_UpperLimitEq = nullptr;
    RichTextBox* rtf_LowerLimitEq = nullptr;
};
