#pragma once
// The sample statistics window: the distribution statistics of a whole
// sample and of the rows the user selected, and the normality tests over
// either, from what the opener wrote into the statistics view. Opened from
// the bias worksheet it shows the parameter's distribution statistics
// instead. Always modal; it writes nothing back but a unit factor of 0 as 1.
#include <QColor>
#include <QDialog>
#include <array>
#include <memory>

#include "model/analysis/StateTypes.h"
#include "platform/ui/WidgetDeclarations.h"
#include "ui/WorksheetServices.h"
#include "worksheets/dataentry/ViewStatsOpening.h"

struct NormTestOutcome;
class SpreadGrid;

// What the window reads beside the sample its opener hands it: the
// parameter's distribution statistics when the bias worksheet opened it.
struct ViewStatsParts {
    // The distribution view's twelve figures and the parameter's limit
    // distribution, which decides how the last one is shown.
    const StatisticsTexts& distributionFigures;
    const QString& limitDistribution;
    const QString& symbolFontName;
    // Cleared when the normality test clears a failure.
    bool& errorFlag;
    // Opened by the bias worksheet, as its opener set it at the opening.
    bool fromTolerance = false;
};

class ViewStats final : public QDialog {
    Q_OBJECT
public:
    // The services it uses.
    struct Services {
        WorksheetNavigation& navigation;
        Services(const WorksheetServices& all)  // NOLINT: an opener hands all
            : navigation(all.navigation) {}
    };

    ViewStats(const ViewStatsParts& parts, const StatsViewInputs& sample, const Services& services,
              QWidget* parent = nullptr);
    // The parts of the groups that the window reads.
    static ViewStatsParts partsOf(const StateGroups& groups);

    // Menu and buttons, as the user reaches them.
    void cmd_RunTest_Click();
    void Opt_Click(int index);
    void mnu_Click(int index);  // 0 OK, 1 Copy All, 3 Help
    void mnu_Run_Click(int index);
    // The text Copy All puts on the clipboard.
    QString copyAllText() const;
    int testSelectedCells() const { return testSelectedCells_; }
    bool distributionView() const { return fromTolerance_; }
    // The sample the window shows; a unit factor of 0 is taken as 1.
    const StatsViewInputs& sample() const { return view_; }
    QString statusText() const;

    static inline const QColor AcceptColor{0, 100, 100};
    static inline const QColor RejectColor{150, 0, 0};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    QFrame* section(const QString& name, const QString& title, QWidget*& body);
    void loadDistributionView();
    void loadSampleView();
    void showOutcome(const NormTestOutcome& out);
    void setVerdict(int panel, int verdict);
    void setStatus(const QString& text);

    ViewStatsParts p_;
    StatsViewInputs view_;
    Services services_;
    bool fromTolerance_ = false;
    bool initializing_ = false;
    bool testRunning_ = false;
    int testSelectedCells_ = 0;

    std::array<QFrame*, 6> frames_{};  // DistrStats, CellStats, NormStats, TestHistogram,
                                       // TestStats, DistributionStats
    std::array<QLabel*, 6> titles_{};
    std::array<QLabel*, 17> pnl_StatsLabel{};
    std::array<QLabel*, 17> pnl_DistrStats{};
    std::array<QLabel*, 6> pnl_CellsLabel{};
    std::array<QLabel*, 6> pnl_CellStats{};
    std::array<QLabel*, 12> pnl_LblStats{};
    std::array<QLabel*, 12> pnl_Stats{};
    QLineEdit* StartBox = nullptr;
    QLineEdit* EndBox = nullptr;
    QLineEdit* txt_Confidence = nullptr;
    QPushButton* cmd_RunTest = nullptr;
    std::array<QRadioButton*, 2> Opt{};
    SpreadGrid* ss = nullptr;
    QStatusBar* sb = nullptr;
    QLabel* sbPanel_ = nullptr;
};
