#pragma once
// The Parameter Distribution window: the probability density of the subject
// or the measuring parameter's bias, with its display style, colours, zoom,
// Copy Plot, the switch to the process error plot, and Return.

#include <array>

#include "model/analysis/StateGroups.h"
#include "reports/PlotWindow.h"

class ParameterPlot final : public PlotWindow {
    Q_OBJECT
public:
    // Set up from the opener's shared state (CurrentParameterKind,
    // CurrentScreen, ParameterSpecChanged, the bias statistics).
    ParameterPlot(Analysis& analysis, Session& session, Settings& settings, QWidget* parent);
    ~ParameterPlot() override;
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

    void CtrlReturn_Click(Analysis& analysis, Session& session, Settings& settings);
    void CtrlRefresh_Click(Analysis& analysis, Session& session, Settings& settings);
    void CtrlShowCalProcess_Click(Analysis& analysis, Session& session, Settings& settings);
    void mnu_Options_Action_Click(Analysis& analysis, Session& session, Settings& settings,
                                  int index);
    void mnu_Zoom_Multiplier_Click(Analysis& analysis, Session& session, Settings& settings,
                                   int index);
    void mnu_CopyPlot_Click();
    void mnu_Help_Click();

    // Redraws the picture from the current curve.
    void paintPlot(Analysis& analysis, Session& session, Settings& settings);
    int labelDigits() const { return LabelDigits; }

protected:
    bool queryUnload() override;
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load(Analysis& analysis, Session& session, Settings& settings);
    bool subject() const { return session_.ParameterPlotKind == QLatin1String("SU"); }
    ParameterRecord& parameter(Analysis& analysis) const;
    void recomputeCurve(const Analysis& analysis, Session& session);

    Analysis& analysis_;
    Session& session_;
    Settings& settings_;
    bool IsLoading = true;
    int LabelDigits = 0;
    double SUCentre = 0.0;
    double MTECentre = 0.0;
    QString PlotDistributionName;
    bool TolDisplayAtOpen = false;
    bool curveOk_ = false;
    bool closing_ = false;
};

// Opens the plot of CurrentParameterKind: from the main screen beside it,
// from a template, the bias worksheet or the error plot as a modal window.
void ShowParameterPlot(Analysis& analysis, Session& session, Settings& settings, QWidget* opener,
                       bool modal);
// Closes an open parameter plot as its Return would (the analyst leaves its screen).
void UnloadParameterPlot(Analysis& analysis, Session& session, Settings& settings);
