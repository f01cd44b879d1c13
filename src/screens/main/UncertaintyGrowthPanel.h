#pragma once
// The main screen's "Subject Parameter Uncertainty Growth" panel: the time
// from measurement and the projected uncertainty, confidence and limits under
// the grid's columns, the reliability model, the in-tolerance probability and
// its reference, and the calibration interval. What it works out is in
// core/GrowthProjection.h; the panel reads its boxes, calls it and shows the result.
#include <QFrame>
#include <QString>
#include <array>
#include <functional>

#include "model/analysis/StateGroups.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct GrowthBoxes;
struct GrowthView;
struct MainGridColumns;

// What the panel reads of the screen around it.
struct UncertaintyGrowthScreen {
    std::function<bool()> loading;              // the screen is being filled
    std::function<bool()> updating;             // the screen's controls are written by code
};

class UncertaintyGrowthPanel final : public QFrame {
    Q_OBJECT
public:
    UncertaintyGrowthPanel(const StateGroups& groups, QWidget* parent,
                           UncertaintyGrowthScreen screen);

    // The projected standard uncertainty as the box shows it.
    QString sigmaText() const;
    // What the full refresh shows: the time and its units, the confidence,
    // and the in-tolerance reference, the adjustment, the reliability model
    // and the calibration interval.
    void showTime();
    void showConfidence();
    void showReference();
    // The reliability model, the calibration interval and the time's units.
    void showReliabilityBoxes();
    // The second in-tolerance reference carries the total row's caption.
    void setTotalCaption(const QString& caption);
    // The time and its units end where grid column 2 ends; the uncertainty,
    // confidence and limit stand under columns 3 to 5.
    void alignToColumns(const MainGridColumns& columns, int gridFrameWidth);
    // Values in bold or not; a bold small screen takes the short time caption.
    void showValueFonts(bool bold, bool smallScreen);
    // Fonts and colours at activation.
    void styleForActivation(int panelFontSize);
    void hideAverageUncertainty();

    void TimeBox_Change();
    void txt_SU_InTolProb_Change();
    void UGrowthConfBox_LostFocus();
    void opt_InTolReference_Click(int index);
    void cmdRelModel_Click();
    void pnl_Lbl_Click(int index);
    // Empties the boxes before a new or opened analysis replaces this one.
    void ClearGrowthInputs();

signals:
    // A box is entered or an option pressed: a value typed into the table
    // is to be taken first.
    void entering();
    void sigmaChanged();
    // The reliability model button and caption.
    void reliabilityModelRequested();
    void subjectReliabilityModelRequested();
    // The panel's info button.
    void infoRequested();
    // The in-tolerance box is entered showing this text.
    void inTolEntered(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GrowthBoxes boxes() const;
    void show(const GrowthView& v);
    // A time or confidence left that is no number is told once and the box
    // and the projection go back to the entry's start; true when refused.
    bool refuseTyped(QLineEdit* box);

    Analysis& analysis_;
    Session& session_;
    Settings& settings_;
    UncertaintyGrowthScreen screen_;
    QString sigmaOnEntry_;
    QString timeOnEntry_, confidenceOnEntry_;
    bool refusing_ = false;
    QGridLayout* grid_ = nullptr;
    QLabel* pnl_UGrowthLbl = nullptr;
    std::array<QLabel*, 6> captions_{};  // pnl_Lbl 4, 5, 6, 7, 13, 14
    QLineEdit *TimeBox, *UGrowthSigmaBox, *UGrowthConfBox, *UGrowthLimitBox, *txt_RelModel,
        *txt_CalInterval, *txt_SU_InTolProb, *txtAverageUncertainty;
    QLabel* TimeUnitsBox = nullptr;
    QFrame *pnl_TimeBox, *UGrowthLimitsPanel, *UGrowthConfPanel, *UGrowthSigmaPanel, *pnl_RelModel,
        *pnl_CalInterval, *pnl_InTolProbability, *pnl_AverageUncertainty;
    QPushButton* cmdRelModel = nullptr;
    std::array<QRadioButton*, 2> opt_InTolReference{};
    QCheckBox* chk_ParameterAdjusted = nullptr;
};
