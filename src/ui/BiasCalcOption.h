#pragma once
// The modal dialog "Bias Uncertainty Reference": the in-tolerance probability
// at which a parameter's bias uncertainty is evaluated, at the end of the
// calibration interval, averaged over it, or after a time since calibration.
// It works on the subject or the measuring parameter, as its opener says;
// ErrorFlag is -1 when it was left without OK, and its opening returns
// whether it was left with its reference kept.
#include <QDialog>
#include <array>
#include <functional>

#include "core/ParameterBias.h"
#include "model/ParameterSide.h"
#include "model/Records.h"
#include "platform/ui/WidgetDeclarations.h"

struct StateGroups;

// What the dialog reads and edits: the two parameters' reliability data and
// bias reference, which of them it is on, and the session flags it shares
// with its opener.
struct BiasCalcOptionParts {
    ParameterRecord& subjectParameter;
    ParameterRecord& measuringParameter;
    bool& userEdited;
    bool& errorFlag;
    bool& analysisChanged;
};

// What the dialog asks of the program around it.
struct BiasCalcOptionHost {
    // The program's fonts, a fit to the screen and a place in its middle.
    std::function<void(QWidget*)> setUpDialog;
    // The bias uncertainty of kind (0 subject, 1 measuring) computed again
    // into its row once the reference is stored.
    std::function<BiasOutcome(int kind)> recomputeBiasRow;
};

class BiasCalcOption final : public QDialog {
    Q_OBJECT
public:
    // The dialog on side's parameter.
    BiasCalcOption(const BiasCalcOptionParts& parts, BiasCalcOptionHost host, ParameterSide side,
                   QWidget* parent = nullptr);
    // The parts of the groups that the dialog works on, and a host over them.
    static BiasCalcOptionParts partsOf(const StateGroups& groups);
    static BiasCalcOptionHost hostOver(const StateGroups& groups);

    void Form_Load();
    void BiasOption_Click(int index);
    void TimeBox_Change();
    void mnu_Click(int index);  // 1 OK, 2 Cancel, 3 Help

    // The probability shown, in percent.
    double probability() const { return probability_; }
    // The elapsed time in the calibration interval's units.
    double intervalTime() const;
    // False once left by Cancel or with a refusal standing (the ErrorFlag it
    // leaves, as its own).
    bool kept() const { return !cancelled_; }

    QLabel* pnlHeader = nullptr;
    std::array<QRadioButton*, 3> BiasOption{};
    QLineEdit* TimeBox = nullptr;
    QComboBox* TimeUnitsBox = nullptr;
    QLabel* InTolPanel = nullptr;
    QLabel* IntervalPanel = nullptr;
    QComboBox* IntervalUnitsBox = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool isSubject() const;
    bool changed() const;
    // True when the time is not a number: told, and the box given back.
    bool refusedTime();
    // False when a refusal keeps the dialog open.
    bool okPath();
    bool cancelPath();
    QString referenceOfOptions() const;
    // ErrorFlag and the dialog's own mark together.
    void markCancelled(bool cancelled);

    // The parameter's reliability data while the dialog is open; the
    // template's working record is left alone.
    BiasCalcOptionParts p_;
    BiasCalcOptionHost host_;
    const ParameterSide side_;
    ParameterRecord copy_;
    int selected_ = -1;
    bool loading_ = false;
    bool suppress_ = false;
    bool untouched_ = true;
    bool closing_ = false;
    bool cancelled_ = false;
    double probability_ = 0;
    QString probabilityFormat_;
    QString lastUnits_;
    // At load, for the change test and for Cancel.
    double elapsedAtLoad_ = 0;
    QString timeFormatAtLoad_;
    QString referenceAtLoad_;
    double intervalTimeAtLoad_ = 0;
    QString intervalUnitsAtLoad_;
    double pctAtLoad_ = 0;
    QString pctFormatAtLoad_;
};

// Shows the dialog modally over parent on side's parameter; returns when it
// has closed, true when the reference was kept.
bool ShowBiasCalcOption(const StateGroups& groups, ParameterSide side, QWidget* parent);
