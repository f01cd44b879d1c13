#pragma once
// The Process Error Distribution window: the normal or Student's t density of
// the measurement process error about the computed mean, with the subject or
// measuring parameter's tolerances or the 2-sigma limits, the include-bias
// choice, colours, zoom, Copy Plot and the switch to the parameter plot.

#include <array>

#include "model/analysis/StateGroups.h"
#include "reports/PlotWindow.h"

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
ErrorPlotRange computeErrorPlotRange(const Analysis& analysis, double centre, double u,
                                     const QString& limits, double zoom);

class ErrorPlot final : public PlotWindow {
    Q_OBJECT
public:
    // fromParameterPlot: opened by the parameter plot's "&Error Plot", so
    // its "&ParameterPlot" is disabled.
    ErrorPlot(Analysis& analysis, Session& session, Settings& settings, QWidget* parent,
              bool fromParameterPlot);
    ~ErrorPlot() override;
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

    void CtrlReturn_Click(Analysis& analysis, Session& session, Settings& settings);
    void CtrlRefresh_Click(Analysis& analysis, Session& session, Settings& settings);
    void mnu_Limits_option_Click(Analysis& analysis, Session& session, Settings& settings,
                                 int index);
    void mnu_Options_Action_Click(Analysis& analysis, Session& session, Settings& settings,
                                  int index);
    void mnu_ZoomFactor_Click(Analysis& analysis, Session& session, Settings& settings, int index);
    void CtrlParameterPlot_Click(Analysis& analysis, Session& session, Settings& settings);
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
    void Form_Load(Analysis& analysis, Session& session, Settings& settings);
    void RecomputeErrorPlot(Analysis& analysis, Session& session, Settings& settings);
    void RedrawErrorPlot(Analysis& analysis, Session& session, Settings& settings);

    Analysis& analysis_;
    Session& session_;
    Settings& settings_;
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
