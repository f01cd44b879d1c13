#pragma once
// The sample size evaluator (nEvalForm), shown modally over the inputs its
// opener hands it: from the sample's standard deviation, the
// wanted half-width of the mean's confidence interval and the confidence it
// finds the least sample size and judges the current one, or the confidence
// a typed size reaches. It hands nothing back.
#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include "platform/ui/WidgetDeclarations.h"
#include "tools/SampleSizeEvaluatorOpening.h"

class WindowFitting;
struct StatsViewInputs;

// Replaces the evaluator (tests) and returns the opening it replaced; an empty
// function brings the window back.
using SampleSizeEvaluatorOpener =
    std::function<void(const StatsViewInputs&, QWidget*, const QString&)>;
SampleSizeEvaluatorOpener setSampleSizeEvaluator(SampleSizeEvaluatorOpener evaluator);

class nEvalForm final : public QDialog {
    Q_OBJECT
public:
    // The host sets the dialog up.
    nEvalForm(const StatsViewInputs& inputs, WindowFitting& fitting, QWidget* parent = nullptr);
    ~nEvalForm() override;

    // The leave handler of row i (Enter in a box runs it too).
    void txt_LostFocus(int i);
    void cbo_Units_Click();

    static constexpr int kInsufficientColor = 200;    // RGB(200, 0, 0)
    static constexpr int kSufficientColor = 3973190;  // RGB(70, 160, 60)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double tolerance() const;
    void setVerdict(int colour, const QString& caption);
    void setVerdictColour(int colour);

    std::array<QLabel*, 5> pnl_Label{};
    std::array<QLineEdit*, 5> txt{};
    QComboBox* cbo_Units = nullptr;
    QLabel* pnl_Units1 = nullptr;
    QLabel* pnl5 = nullptr;
    std::array<QPushButton*, 2> cmd{};

    double UnitFactor = 1.0;
    int UnitsIndex = 1;
    bool Edited = false;
    QString FocusText;
};
