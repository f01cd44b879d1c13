#pragma once
// The Process Error Distribution window: the normal or Student's t density of
// the measurement process error about the computed mean, with the subject or
// measuring parameter's tolerances or the 2-sigma limits, the include-bias
// choice, colours, zoom, Copy Plot and the switch to the parameter plot.

#include <array>
#include <functional>
#include <memory>

#include "model/AnalysisTypes.h"
#include "model/analysis/StateGroups.h"
#include "model/analysis/StateTypes.h"
#include "reports/PlotWindow.h"

struct MainTable;
struct ParameterRecord;

// The process error plot's centre, limit lines and range.
struct ErrorPlotRange {
    double centre = 0.0;
    double upperLine = 0.0;
    double lowerLine = 0.0;
    double halfWidth = 0.0;
    double lower = 0.0;  // the range at the zoom
    double upper = 0.0;
};
// limits: "SU" or "MTE" (that parameter's tolerance offsets and sides), any
// other value the 2-sigma limits. The line of a single-sided tolerance's
// missing side lies outside the range.
ErrorPlotRange computeErrorPlotRange(const ParameterRecords& records, double centre, double u,
                                     const QString& limits, double zoom);

// What the plot reads and edits: the main table (its bias switch), the two
// parameters' records and the degrees of freedom it reads, the session's
// plot state and marks, and the plot colours of the settings.
struct ErrorPlotParts {
    MainTable& mainTable;
    const ParameterRecords& records;
    const float& degreesOfFreedom;
    QString& plotKind;
    bool& tolDisplay;
    const double& measuringBiasUncertainty;
    FlagPair& plotViewFlags;
    bool& toleranceDataChanged;
    BySide<bool>& biasOutdated;
    ParameterRecord& templateParameter;
    bool& errorFlag;
    // "SU", "MTE" or the 2-sigma limits.
    QString& limits;
    QString& currentScreen;
    const bool& combinedVarianceInvalid;
    bool& toleranceRecomputeNeeded;
    const double& meanValue;
    const double& processUncertainty;
    // The range drawn, for the reports.
    double& upperLine;
    double& lowerLine;
    double& upperLimit;
    double& lowerLimit;
    double& width;
    const DistributionCurve& curve;
    const QString& parameterPlotKind;
    bool& parameterPlotOpen;
    bool& analysisChanged;
    // Back, plot, text and limits.
    std::array<int*, 4> colors;
};

// What the plot asks of the program around it besides what both plot windows
// ask: the checks of the two parameters, and the parameter plot it opens.
class ErrorPlotHost : public PlotWindowHost {
public:
    ~ErrorPlotHost() override;
    // The subject's or measuring parameter's bias checked; true when it refused.
    virtual bool subjectBiasRefused() = 0;
    virtual bool measuringBiasRefused() = 0;
    // The tolerances of the subject (0) or measuring parameter (1) checked,
    // what they found flagged; true when they failed.
    virtual bool limitsFailed(int parameter) = 0;
    // The plot of side's parameter, modal over parent, its process plot item
    // off.
    virtual void showParameterPlot(ParameterSide side, QWidget* parent) = 0;
};

class ErrorPlot final : public PlotWindow {
    Q_OBJECT
public:
    // fromParameterPlot: opened by the parameter plot's "&Error Plot", so
    // its "&ParameterPlot" is disabled.
    ErrorPlot(const ErrorPlotParts& parts, std::unique_ptr<ErrorPlotHost> host, QWidget* parent,
              bool fromParameterPlot);
    ~ErrorPlot() override;
    // The parts of the groups that the plot works on, and its host over them.
    static ErrorPlotParts partsOf(const StateGroups& groups);
    static std::unique_ptr<ErrorPlotHost> hostOver(const StateGroups& groups);
    static ErrorPlot* instance();

    QAction* CtrlReturn = nullptr;
    QMenu* mnu_Options = nullptr;
    QMenu* mnu_ErrorLimits = nullptr;
    std::array<QAction*, 3> mnu_Limits_option{};
    std::array<QAction*, 8> mnu_Options_Action{};
    std::array<QAction*, 8> mnu_ZoomFactor{};
    QAction* CtrlRefresh = nullptr;
    QAction* CtrlParameterPlot = nullptr;
    QAction* mnu_copy = nullptr;
    QAction* mnu_Help = nullptr;

    void CtrlReturn_Click();
    void CtrlRefresh_Click();
    void mnu_Limits_option_Click(int index);
    void mnu_Options_Action_Click(int index);
    void mnu_ZoomFactor_Click(int index);
    void CtrlParameterPlot_Click();
    void mnu_Copy_Click();
    void mnu_Help_Click();

    // False when loading stopped: nothing to plot; the window is not shown.
    bool loaded() const { return loaded_; }
    const ErrorPlotRange& range() const { return range_; }
    float zoom() const { return ErrorPlotZoom; }

protected:
    bool queryUnload() override;
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
    void RecomputeErrorPlot();
    void RedrawErrorPlot();

    ErrorPlotParts p_;
    std::unique_ptr<ErrorPlotHost> host_;
    bool PlotLoading = true;
    QString LimitsAtLoad;
    bool ProcessTotalAtLoad = false;
    int ErrorPlotDigits = 0;
    float ErrorPlotZoom = 1.0f;
    bool PlotRedrawPending = false;
    bool loaded_ = true;
    bool closing_ = false;
    bool activated_ = false;
    QString openerScreen_;
    ErrorPlotRange range_;
};

// Shows the process error plot modally; refused (with the message) when it
// has nothing to plot.
void ShowErrorPlot(Analysis& analysis, Session& session, Settings& settings, QWidget* opener);
