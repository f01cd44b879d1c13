#pragma once
// The "Type B Uncertainty" tab of the error-source worksheet: the error
// containment limits with their spec combination, the error distribution,
// the confidence level or coverage factor and the degrees of freedom.
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "core/ErrorSourceComputation.h"
#include "platform/ui/WidgetDeclarations.h"
#include "worksheets/errorsource/ErrorSourceEditing.h"

class ReferenceValuesPanel;
struct DofCalcExchange;

// The texts and choices the tab shows.
struct TypeBTexts {
    QString fixed;
    // Of the nominal value and references 1 to 3.
    std::array<QString, 4> percent;
    std::array<bool, 4> ppm{};
    bool linearCombination = false;
    QString confidenceLevel, coverageFactor, standardUncertainty, degreesOfFreedom;
    QString distribution;
    QString errorLimit;
};

class TypeBLimitsPanel : public QWidget, private ErrorSourceTabState {
    Q_OBJECT
public:
    // runCalculator runs the degrees-of-freedom calculator on what the
    // exchange holds; true when it closed by OK, the exchange then holding
    // what it returned. limitDistribution is the working parameter's, which a
    // coverage factor at 100 % without a distribution names "Uniform".
    TypeBLimitsPanel(ErrorSourceEditing& editing, const ErrorSourceFlags& flags,
                     QString& limitDistribution,
                     std::function<bool(DofCalcExchange&)> runCalculator,
                     const ReferenceValuesPanel& references, QWidget* parent = nullptr);

    TypeBTexts texts() const;
    QString errorLimitText() const;
    // The limit as last computed, in the uncertainty units.
    double errorLimit() const { return ErrorLimit; }
    const QString& errorLimitFormat() const { return ErrorLimitFormat; }
    // The limits, the distribution and the confidence of the working copy.
    void showSource();
    void ComputeErrorLimit();
    double ComputeCoverageFactor();
    void ComputeConfidenceLevel();
    // The coverage factor the standard uncertainty takes: as typed, or from
    // the confidence level.
    double coverageFactorForUncertainty();
    void fillDistributionList();
    // The Type B standard uncertainty box; empty text clears it.
    void showStandardUncertainty(const QString& text);
    void setLimitUnits(const QString& units);
    // The percentages of the nominal value and references 1 and 2 in %.
    void usePercentUnits();
    void cmd_DegFreedom_Click();
    // The leave handling of a box of the tab; other boxes are left alone.
    void leaveBox(QObject* box);

signals:
    // The standard uncertainty is to be computed again.
    void uncertaintyInputsChanged();
    void infoRequested(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString& limitDistribution_;
    std::function<bool(DofCalcExchange&)> runCalculator_;
    const ReferenceValuesPanel& references_;
    QComboBox* cbo_Distribution = nullptr;
    QLineEdit *ConfidenceLevelBox = nullptr, *txt_CoverageFactor = nullptr,
              *BiasUncertaintyBox = nullptr, *txt_DegFreedom = nullptr, *FixedBox = nullptr;
    ShownText* shownUncertainty_ = nullptr;  // the Type B standard uncertainty shown
    // Of the nominal value and references 1 to 3.
    std::array<QLineEdit*, 4> pct_{};
    std::array<std::array<QRadioButton*, 2>, 4> percentOptions{};
    std::array<QRadioButton*, 2> opt_SpecCombo{};
    QPushButton* cmd_DegFreedom = nullptr;
    QLabel *ErrorLimitBox = nullptr, *lbl_LimitUnits = nullptr;
    // The signs between the terms of the limit, Lbl_SpecComboSymbol(1) to (4).
    std::array<QLabel*, 4> specComboSymbols_{};
    bool CoverageFactorTyped = false;
    double ErrorLimitNominal = 0.0;
    double ErrorLimit = 0.0;
    QString ErrorLimitFormat;
    // What the limit shown was computed from.
    struct LimitInputs {
        QString fixed;
        std::array<LimitTerm, 4> terms;
        double unitFactor = 0.0;
        int unitsDecimalShift = 0;
        int specCombination = 0;
        double previousNominal = 0.0;
        QString units;
        bool operator==(const LimitInputs&) const = default;
    };
    std::optional<LimitInputs> limitInputs_;
    // What the coverage factor shown was computed from, and what it gave.
    struct CoverageInputs {
        QString storedName, listedName;
        bool listed = false;
        QString confidenceText, shownText;
        double typeBSampleSize = 0.0;
        bool operator==(const CoverageInputs&) const = default;
    };
    struct CoverageShown {
        CoverageInputs in;
        QString name, text, format;
        double factor = 0.0;
    };
    std::optional<CoverageShown> coverageShown_;

    bool keyDown(QObject* box, int key);
    // A limit part that holds no number (an overflow among them) gets back its
    // text from before the typing, and is told once.
    void refuseLimitPart(QLineEdit* box);
    double typeBDegreesOfFreedom() const;
    QString bestDistribution();
    bool selectDistribution(const QString& name);
    void FixedBox_Change();
    void PctBox_Change(int k);
    void ConfidenceLevelBox_Change();
    void txt_CoverageFactor_Change();
    void txt_DegFreedom_Change();
    void txt_DegFreedom_LostFocus();
    void PercentOption_Click(int k, int i);
    void opt_SpecCombo_Click(int i);
    void cbo_Distribution_Click();
};
