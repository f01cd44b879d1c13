#pragma once
// The main screen's subject parameter information: the item and parameter it
// belongs to, its nominal value, the computed mean and its deviation from
// nominal with the units they are shown in, and the sample source of the mean.
#include <QString>
#include <QWidget>
#include <array>

#include "model/analysis/StateGroups.h"

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

class SubjectParameterPanel final : public QWidget {
    Q_OBJECT
public:
    SubjectParameterPanel(const StateGroups& groups, QWidget* parent);

    // The item's and the parameter's names and the nominal value as the
    // analysis holds them, with the units of the deviation.
    void showSubjectParameter();
    void showNames(const QString& name, const QString& qualifier1, const QString& qualifier2);
    void setDeviationUnits(const QString& units);
    void setDeviationCaption(const QString& caption);
    void setMeanCaptions(const QString& mean, const QString& deviation);
    void showMean(const QString& mean, const QString& deviation);
    QString meanText() const;
    // The sample source options 1 to 4.
    void checkSampleSource(int index);
    bool isSampleSource(int index) const;
    void enableSampleSources(const std::array<bool, 5>& enabled);
    // 0 for the nominal units, 1 for the tolerance units.
    int deviationUnitsIndex() const { return deviationUnitsIndex_; }
    void showValueFonts(bool bold);
    void styleForActivation(int panelFontSize, bool wideScreen);
    // The sample source's info button "btnInfo(1)", placed after the screen's
    // other controls.
    void addInfoButton();

    void DevUnitsOptionButton_Click(int index);

signals:
    // An option is pressed: a value typed into the table is to be taken first.
    void entering();
    void deviationUnitsChanged();
    void sampleSourceClicked(int index);
    void infoRequested();

private:
    Analysis& analysis_;
    Session& session_;
    Settings& settings_;
    int deviationUnitsIndex_ = 0;
    QLabel *ParameterNameBox, *pnl_Manufacturer, *pnl_Model, *pnl_Option, *SUNominalBox,
        *SUNominalUnitsBox, *ComputedMeanBox, *ComputedMeanUnitsBox, *ComputedMeanDeviationBox,
        *MeanDevUnitsBox;
    std::array<QLabel*, 2> pnl_Qualifier{};
    std::array<QLabel*, 13> pnl_Lbl{};  // 0 to 3 and 8 to 12
    QFrame* pnl_UnitsOptions = nullptr;
    std::array<QRadioButton*, 2> DevUnitsOptionButton{};
    QFrame* MeanOptionsPanel = nullptr;
    std::array<QRadioButton*, 5> MeanOptionButton{};  // 1 to 4
};
