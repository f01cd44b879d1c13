#pragma once
// The bias worksheet's Distribution menu: choosing and clearing the
// parameter's distribution, which the limits and the bias data allow, and
// viewing the distribution or its statistics.
#include <QObject>
#include <array>
#include <functional>

#include "platform/ui/WidgetDeclarations.h"
#include "worksheets/bias/ToleranceOffsetPanel.h"

struct BiasWorksheetState;

class ToleranceOffsetDistributionMenu final : public QObject {
    Q_OBJECT
public:
    // The panels the menu reads and sets: the limits, the standard data, the
    // bias and the plot.
    using Panels = ToleranceOffsetPanels;
    // What the menu asks of the window.
    struct Window {
        std::function<void()> commitOpenEntry;
        std::function<void()> recompute;
        std::function<void()> plotInToleranceLimits;
        std::function<void()> drawPlot;
        // A recompute that follows an entry (not a view of the distribution).
        std::function<void(bool)> setRecomputeFromEntry;
        std::function<void(bool)> enableSpecOptions;
        std::function<bool()> toleranceDisplay;
        std::function<QString()> pctInToleranceText;
        // Gives the % in-tolerance box the focus when it is shown.
        std::function<void()> focusPctInTolerance;
        std::function<QString()> biasUncertaintyCaption;
        std::function<void(const QString&)> setBiasUncertaintyCaption;
        // The statistics window over the worksheet.
        std::function<void()> showStatistics;
    };
    // Fills `menu` with the items mnu_Distribution(1) .. (14).
    ToleranceOffsetDistributionMenu(const ToleranceOffsetPanelParts& parts,
                                    BiasWorksheetState& state, Panels panels, Window window,
                                    QMenu* menu, QObject* parent);

    // Runs a choice (the handler, from the item in force to item `to`)
    // through the window, which gives back what a choice and the choice back
    // changed.
    using Chooser = std::function<void(int from, int to, const std::function<void()>& handler)>;
    void setChooser(Chooser chooser) { chooser_ = std::move(chooser); }
    // 1..9 a distribution, 11 View Distribution, 12 View Statistics, 14 Clear.
    void click(int index);
    // Enables and marks the items the parameter allows.
    void enableItems();
    // Marks item `checked` alone (0: none).
    void markItem(int checked);
    // The bias data's sample size marks Student's t, else Normal.
    void markSampleSize(bool sample);

private:
    bool checkConfidenceLevel(const QString& name);
    void viewDistribution();
    void viewStatistics();
    void prepareDistributionStatistics();

    const ToleranceOffsetPanelParts p_;
    BiasWorksheetState& state_;
    Panels panels_;
    Chooser chooser_;
    Window window_;
    std::array<QAction*, 15> mnu_Distribution{};
};
