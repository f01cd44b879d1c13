#pragma once
// The coverage-factor calculator: converts between a confidence level and a
// coverage factor for a chosen error distribution (and, for Student's t, its
// degrees of freedom). It hands nothing back; the user reads the result.
#include <QDialog>
#include <array>
#include "model/analysis/StateGroups.h"
#include "platform/ui/WidgetDeclarations.h"

struct WorksheetServices;

class WindowFitting;

class CovFactor final : public QDialog {
    Q_OBJECT
public:
    // errorFlag is the session's ErrorFlag, which a refusal sets; the host
    // fits the window to the screen.
    CovFactor(bool& errorFlag, WindowFitting& fitting, QWidget* parent = nullptr);

    // Sets the changed flag when the distribution or a box differs from its
    // value at load.
    void CheckChanges();
    bool changed() const { return changed_; }

    void cbo_Distribution_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool& errorFlag_;

    enum class Driver { Confidence, Factor };
    void recompute();
    // The coverage factor for the confidence; a refusal is told when asked
    // for, else the factor box is only emptied (a level still being typed).
    void coverageFactorFromConfidence(bool tellRefusal = true);
    void confidenceFromCoverageFactor();
    void setBoxText(QLineEdit* box, const QString& text);
    void setDegFreedomLook(bool enabled);
    // A number as typed under the regional separators; an empty box is one.
    bool isNumber(const QLineEdit* box) const;
    // A box left with no number in it, or the confidence box left with a
    // level no conversion takes, is told once and gets its text from when it
    // was entered back; true when it was refused.
    bool refuseTyped(QLineEdit* box);
    QString& entryText(const QLineEdit* box);

    QLabel* pnl_DistributionHeader = nullptr;
    QLabel* pnl_CFactorHeader = nullptr;
    QComboBox* cbo_Distribution = nullptr;
    QLineEdit* txt_DegFreedom = nullptr;
    QLineEdit* txt_Confidence = nullptr;
    QLineEdit* txt_CFactor = nullptr;
    QWidget* pnl_DegFreedom = nullptr;
    std::array<QPushButton*, 2> cmd_Exit{};

    std::array<QString, 4> atLoad_{};
    bool changed_ = false;
    QString studentsTDof_;
    bool dofTyped_ = false;
    Driver driver_ = Driver::Confidence;
    std::array<QString, 3> entryTexts_{};  // degrees of freedom, confidence, factor
    bool refusing_ = false;
};

// Shows the calculator modally.
void showCovFactor(bool& errorFlag, WindowFitting& fitting, QWidget* parent);
// The same for an opener that holds the three groups.
void showCovFactor(const StateGroups& groups, const WorksheetServices& services, QWidget* parent);
