#pragma once
// The modal dialog "Bias Uncertainty Reference": the in-tolerance probability
// at which a parameter's bias uncertainty is evaluated, at the end of the
// calibration interval, averaged over it, or after a time since calibration.
// It works on the subject parameter when CurrentParameterKind is "SU", on the
// measuring parameter otherwise; ErrorFlag is -1 when it was left without OK.
#include <QDialog>
#include <array>

#include "model/Records.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "platform/ui/WidgetDeclarations.h"

class BiasCalcOption final : public QDialog {
    Q_OBJECT
public:
    explicit BiasCalcOption(const StateGroups& groups, QWidget* parent = nullptr);

    void Form_Load();
    void BiasOption_Click(int index);
    void TimeBox_Change();
    void mnu_Click(int index);  // 1 OK, 2 Cancel, 3 Help

    // The probability shown, in percent.
    double probability() const { return probability_; }
    // The elapsed time in the calibration interval's units.
    double intervalTime() const;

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
    void okPath();
    bool cancelPath();
    QString referenceOfOptions() const;

    // The parameter's reliability data while the dialog is open; the
    // template's working record is left alone.
    Analysis& analysis_;
    Session& session_;
    Settings& settings_;
    ParameterRecord copy_;
    int selected_ = -1;
    bool loading_ = false;
    bool suppress_ = false;
    bool untouched_ = true;
    bool closing_ = false;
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
