#pragma once
// The Pareto chart window: the ranked table of the error components of one
// context (CurrentScreen when it loads, and the module slot the opener gives
// for the module, computation and sampling contexts) beside a bar chart of
// their weights, with copies of the table and the chart, the Pareto report's
// print and preview, table and chart views, the chart's look, and the two
// pairs of naming buttons. A second, unshown chart is the report chart.
#include <QDialog>
#include <array>
#include <functional>
#include <utility>

#include "model/Types.h"
#include "model/analysis/StateGroups.h"
#include "reports/ParetoAnalysis.h"

class Chart;
class QAction;
class QMenu;
class QMenuBar;
class QRadioButton;
class ReportDocument;
class SpreadGrid;
struct ParetoRanking;

// What the window reads and edits: the session values of its context, view
// and report, and the settings of the chart's look and of the names.
struct ParetoPlotParts {
    // The context ranked (CurrentScreen); the close puts the caller back.
    QString& currentScreen;
    const QString& callerScreen;
    // 0 table and chart, 1 the table, 2 the chart.
    int& display;
    // The report the preview window shows.
    QString& reportKind;
    const int& twipsPerPixelX;
    const int& twipsPerPixelY;
    // The report chart's size, twips; 0 for the designed size.
    const double& reportGraphWidth;
    const double& reportGraphHeight;
    const int& boldFontsOption;
    // The chart's look; OK writes it to the profile.
    int& graphStyle;
    int& graphType;
    int& graphBackground;
    // The nomenclature chosen at the last OK, and the words of the reports.
    int& nomenclatureOption;
    const ReportWords& reportNomenclature;
    // The report chart's font: the fifth report font, else the report text font.
    const QString& reportChartFont;
    const QString& reportTextFont;
    // The names shown: 1 descriptions, else names.
    const int& userDefinedNamesOption;
    const int& sysNamesOption;
};

// What the window asks of the program around it.
struct ParetoPlotHost {
    // The ranking of a context and module slot, computed from the analysis.
    std::function<ParetoAnalysis(const QString& context, int module)> rank;
    // The rows' names of a root-variable or module ranking in the other form
    // (option 0 names, 1 descriptions), which becomes the option kept.
    std::function<void(ParetoAnalysis& pareto, int option)> toggleNames;
    // The Pareto report of the ranking, built whole into doc; false when it
    // could not be.
    std::function<bool(ReportDocument& doc, const ParetoRanking& ranking)> buildReport;
    // The preview window over a finished document.
    std::function<void(const ReportDocument& doc, QWidget* parent, const QString& title)> preview;
    // The Report Fonts item at fontsItem and Preferred Labels after it.
    std::function<bool(int item, int fontsItem)> showFontsOrLabels;
    // An item of the Run menu.
    std::function<void(int index)> runMenu;
    // With large fonts on, the window scaled to the screen.
    std::function<void(QWidget* window)> fitToScreen;
};

class ParetoPlot final : public QDialog {
    Q_OBJECT
public:
    ParetoPlot(const ParetoPlotParts& parts, ParetoPlotHost host, int module,
               QWidget* parent = nullptr);
    ~ParetoPlot() override;
    // The parts of the groups that the window works on, and its host over them.
    static ParetoPlotParts partsOf(const StateGroups& groups);
    static ParetoPlotHost hostOver(const StateGroups& groups);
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
    void BuildParetoAnalysis();
    void DrawParetoCharts();

    void mnu_Click(int index);
    void mnu_Copy_Click(int index);
    void mnu_Print_Click(int index);
    void mnu_Run_Click(int index);
    void mnu_View_Click(int index);
    void mnu_Diagram_Click(int index);
    void opt_Nomenclature_Click(int index);
    void opt_VariableName_Click(int index);

    const ParetoAnalysis& analysis() const { return pareto_; }
    // The ranking as the window shows it, with the report chart drawn.
    ParetoRanking ranking();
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
    ParetoPlotParts p_;
    ParetoPlotHost host_;
    const int module_;
    void buildMenus();
    void fillGrid();
    void rewriteNames();
    void layOut();
    void applyResizeLimits();
    void setViewEnabled();
    int chromeHeight() const;  // menu bar and naming buttons
    int gridHeightFor(int rows) const;
    void placeBody(int gridHeight);
    // The naming pair shown, left button first.
    std::pair<QRadioButton*, QRadioButton*> shownOptions() const;
    void printReport(bool preview);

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
