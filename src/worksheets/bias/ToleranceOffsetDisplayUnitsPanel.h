#pragma once
// The bias worksheet's Display Units box: the limits, the bias and the
// reference data shown in nominal or in tolerance units, and what a change
// of the nominal or the tolerance units does to what is shown.
#include <QGroupBox>
#include <array>
#include <functional>

#include "worksheets/bias/ToleranceOffsetPanel.h"

class QRadioButton;
struct BiasSheetEditing;
struct BiasWorksheetState;

class ToleranceOffsetDisplayUnitsPanel final : public QGroupBox {
    Q_OBJECT
public:
    // The panels whose values are shown in the display units: the limits,
    // the standard data, the bias and the summary.
    using Panels = ToleranceOffsetPanels;
    ToleranceOffsetDisplayUnitsPanel(const ToleranceOffsetPanelParts& parts,
                                     BiasWorksheetState& state, BiasSheetEditing& editing,
                                     QWidget* parent);
    // The other panels exist after this one; the units reach them from then on.
    void setPanels(Panels panels) { panels_ = panels; }

    // 0 nominal, 1 tolerance.
    void opt_DisplayUnits_Click(int index);
    // -1 when neither is checked.
    int checkedIndex() const;
    bool toleranceShown() const;
    void check(int index);
    // Checks and handles `index` as a click would, unless it is checked.
    void select(int index);
    // "Tolerance", "Uncertainty" or "Containment", after the specification option.
    void setToleranceCaption(const QString& caption);

    // The tolerance units applied to the fixed parts, after they changed.
    void applyToleranceUnits();
    // The limits after the nominal units changed.
    void showLimitsOfNominalUnits();

signals:
    void recomputeNeeded();
    void infoClicked(int index);

private:
    void showLimitsInDisplayUnits();

    const ToleranceOffsetPanelParts p_;
    BiasWorksheetState& state_;
    BiasSheetEditing& editing_;
    Panels panels_{};
    std::array<QRadioButton*, 2> opt_DisplayUnits{};
};
