#pragma once
// The Parameter Distribution window: the probability density of the subject
// or the measuring parameter's bias, with its display style, colours, zoom,
// Copy Plot, the switch to the process error plot, and Return.

#include <array>
#include <memory>

#include "model/AnalysisTypes.h"
#include "model/analysis/StateGroups.h"
#include "model/analysis/StateTypes.h"
#include "reports/PlotWindow.h"

struct MainTable;
struct ParameterRecord;

// What the plot reads and edits: the two parameters' records (it switches
// their tolerance display), the main table's totals, the session's plot
// state and marks, and the plot colours of the settings.
struct ParameterPlotParts {
    ParameterRecords& records;
    const IntegerPair& biasSign;
    const MainTable& mainTable;
    // "SU" or "MTE": the parameter plotted, as the opener and the plot name it.
    QString& parameterPlotKind;
    QString& plotKind;
    QString& currentScreen;
    // The parameter a template edits.
    ParameterRecord& templateParameter;
    BySide<float>& zoom;
    bool& toleranceDataChanged;
    const double& testPoint;
    // Opened from a template or the bias worksheet.
    const bool& parameterSpecChanged;
    BySide<bool>& plotOutdated;
    const BySide<DistributionCurve>& curves;
    const FlagPair& includeBias;
    const BySide<double>& biasUncertainty;
    const double& processUncertainty;
    BySide<bool>& biasOutdated;
    bool& toleranceRecomputeNeeded;
    FlagPair& plotViewFlags;
    bool& processPlotMode;
    bool& parameterPlotOpen;
    bool& analysisChanged;
    bool& errorFlag;
    // The colours of each parameter: back, curve, text, limits.
    BySide<std::array<int*, 4>> colors;
};

// What the plot asks of the program around it besides what both plot windows
// ask: the process error plot it opens.
class ParameterPlotHost : public PlotWindowHost {
public:
    ~ParameterPlotHost() override;
    // The process error plot, modal over parent; nothingToPlot runs in its
    // place when it has nothing to plot.
    virtual void showErrorPlot(QWidget* parent, const std::function<void()>& nothingToPlot) = 0;
};

class ParameterPlot final : public PlotWindow {
    Q_OBJECT
public:
    // The plot of side's parameter, set up from the opener's shared state
    // (CurrentScreen, ParameterSpecChanged, the bias statistics).
    ParameterPlot(const ParameterPlotParts& parts, std::unique_ptr<ParameterPlotHost> host,
                  ParameterSide side, QWidget* parent);
    ~ParameterPlot() override;
    // The parts of the groups that the plot works on, and its host over them.
    static ParameterPlotParts partsOf(const StateGroups& groups);
    static std::unique_ptr<ParameterPlotHost> hostOver(const StateGroups& groups);
    // The open window, or nullptr.
    static ParameterPlot* instance();

    QAction* CtrlReturn = nullptr;
    QMenu* mnu_Options = nullptr;
    std::array<QAction*, 7> mnu_Options_Action{};
    std::array<QAction*, 8> mnu_Zoom_Multiplier{};
    QAction* CtrlRefresh = nullptr;
    QAction* CtrlShowCalProcess = nullptr;
    QAction* mnu_CopyPlot = nullptr;
    QAction* mnu_Help = nullptr;

    void CtrlReturn_Click();
    void CtrlRefresh_Click();
    void CtrlShowCalProcess_Click();
    void mnu_Options_Action_Click(int index);
    void mnu_Zoom_Multiplier_Click(int index);
    void mnu_CopyPlot_Click();
    void mnu_Help_Click();

    // Redraws the picture from the current curve.
    void paintPlot();
    int labelDigits() const { return LabelDigits; }

protected:
    bool queryUnload() override;
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
    bool subject() const { return side_ == ParameterSide::Subject; }
    ParameterRecord& parameter() const;
    void recomputeCurve();

    ParameterPlotParts p_;
    std::unique_ptr<ParameterPlotHost> host_;
    const ParameterSide side_;
    bool IsLoading = true;
    int LabelDigits = 0;
    // The centre each parameter is drawn about.
    BySide<double> centre_;
    QString PlotDistributionName;
    bool TolDisplayAtOpen = false;
    bool curveOk_ = false;
    bool closing_ = false;
};

// Opens the plot of side's parameter: from the main screen beside it, from a
// template, the bias worksheet or the error plot as a modal window.
void ShowParameterPlot(Analysis& analysis, Session& session, Settings& settings,
                       ParameterSide side, QWidget* opener, bool modal);
// Closes an open parameter plot as its Return would (the analyst leaves its screen).
void UnloadParameterPlot();
