#pragma once
// The Pareto chart window: the ranked table of the error components of one
// context (CurrentScreen when it loads, and the module slot the opener gives
// for the module, computation and sampling contexts) beside a bar chart of
// their weights, with copies of the table and the chart, the Pareto report's
// print and preview, table and chart views, the chart's look, and the two
// pairs of naming buttons. A second, unshown chart is the report chart.
#include <QDialog>
#include <array>
#include <utility>

#include "model/analysis/StateGroups.h"
#include "reports/ParetoAnalysis.h"

class Chart;
class QAction;
class QMenu;
class QMenuBar;
class QRadioButton;
class SpreadGrid;
struct ParetoRanking;

class ParetoPlot final : public QDialog {
    Q_OBJECT
public:
    ParetoPlot(Analysis& analysis, Session& session, Settings& settings, int module,
               QWidget* parent = nullptr);
    ~ParetoPlot() override;
    // The window that is loaded, or nullptr.
    static ParetoPlot* instance();

    QMenuBar* menuBar = nullptr;
    SpreadGrid* ss = nullptr;
    Chart* Graph1 = nullptr;
    // The report chart of the hidden resource window, never shown.
    Chart* reportGraph = nullptr;
    std::array<QRadioButton*, 2> opt_Nomenclature{};
    std::array<QRadioButton*, 2> opt_VariableName{};
    std::array<QAction*, 7> mnu{};  // 0 OK and 6 Help are items; the others open menus
    std::array<QAction*, 5> mnu_Copy{};
    std::array<QAction*, 6> mnu_Print{};  // items 1, 2, 4 and 5
    std::array<QAction*, 5> mnu_Run{};
    std::array<QAction*, 3> mnu_View{};
    std::array<QAction*, 7> mnu_Diagram{};

    // Builds the component list, the weights and the table for CurrentScreen
    // and the window's module slot, sets the caption and lays the window out.
    void BuildParetoAnalysis(const Analysis& analysis, Session& session, Settings& settings);
    void DrawParetoCharts(const Session& session, const Settings& settings);

    void mnu_Click(Settings& settings, int index);
    void mnu_Copy_Click(const Session& session, const Settings& settings, int index);
    void mnu_Print_Click(const Analysis& analysis, Session& session, Settings& settings, int index);
    void mnu_Run_Click(int index);
    void mnu_View_Click(Session& session, const Settings& settings, int index);
    void mnu_Diagram_Click(const Session& session, Settings& settings, int index);
    void opt_Nomenclature_Click(const Session& session, Settings& settings, int index);
    void opt_VariableName_Click(const Analysis& analysis, const Session& session,
                                Settings& settings, int index);

    const ParetoAnalysis& analysis() const { return pareto_; }
    // The ranking as the window shows it, with the report chart drawn.
    ParetoRanking ranking(const Session& session, const Settings& settings);
    int loadedWidth() const { return LoadedWidth; }
    int tableWidth() const { return TableWidth; }
    int rowHeight() const;
    int headingHeight() const;
    // The window's height for k rows shown.
    int heightFor(int rows) const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void done(int result) override;

private:
    Analysis& analysis_;
    Session& session_;
    Settings& settings_;
    const int module_;
    void buildMenus(const Analysis& analysis, Session& session, Settings& settings);
    void fillGrid();
    void rewriteNames();
    void layOut(Session& session, Settings& settings);
    void applyResizeLimits(const Session& session);
    void setViewEnabled(const Session& session);
    int chromeHeight() const;  // menu bar and naming buttons
    int gridHeightFor(int rows) const;
    void placeBody(const Session& session, int gridHeight);
    // The naming pair shown, left button first.
    std::pair<QRadioButton*, QRadioButton*> shownOptions() const;
    void printReport(const Analysis& analysis, Session& session, Settings& settings, bool preview);

    ParetoAnalysis pareto_;
    QWidget* body_ = nullptr;
    QWidget* rankHeading_ = nullptr;
    bool BuildInProgress = false;
    bool SkipNextResize = false;
    bool NomenclatureSwitching = false;
    bool resizing_ = false;
    int LoadedWidth = 0;
    int ChartWidth = 0;
    int ChartLeft = 0;
    int TableWidth = 0;
    int viewWidth_ = 0;
    bool optionsShown_ = false;
};

// Opens the Pareto chart window modally for CurrentScreen and the module slot
// (the opener has set CurrentScreen and CallerScreen, which the window's close
// restores).
void ShowParetoPlot(Analysis& analysis, Session& session, Settings& settings, int module,
                    QWidget* opener);
