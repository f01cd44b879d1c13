/*
 * Shows a modal dialog in one of two forms: the statistics of a sample and its selected rows with
 * a normality test, or twelve figures of a parameter distribution. The constructor builds the
 * widgets of both forms, then one of two load methods hides what its form does not use and fills
 * the rest. Run Test gathers values from the window's own copy of the inputs, calls a test
 * function and passes the outcome to showOutcome, which writes the panels and the grid. Copy All
 * reads its text back from those widgets. ShowViewStats creates, places and runs the dialog.
 */
#include "worksheets/dataentry/ViewStats.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <span>

#include "core/DistributionStatistics.h"
#include "core/NormalityTest.h"
#include "core/SampleStatistics.h"
#include "model/Screens.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/ContextHelp.h"
#include "ui/EditCommands.h"
#include "ui/EntryHelpers.h"
#include "ui/HelpTopics.h"
#include "ui/RunExternal.h"
#include "ui/WorksheetMenus.h"
#include "ui/WorksheetServices.h"
#include "worksheets/dataentry/DataEntryControls.h"

namespace {

constexpr int kHelpContext = 30;
const QString kReady = QStringLiteral("  Ready...");
const QString kFour = QStringLiteral("#,##0.0000");
const QString kThree = QStringLiteral("#,##0.000");

// Four decimals, or as many as the opener's display precision shows when it
// shows more: the window shows the statistics as closely as the worksheet.
QString statisticFormat(const StatsViewInputs& v) {
    const int opener = v.StatsViewFormat.isEmpty() ? 0 : DecimalPlacesOf(v.StatsViewFormat);
    return DecimalFormat(std::max(4, opener));
}

// A spread keeps two significant digits, however small it is.
QString spreadText(double s, const StatsViewInputs& v) {
    return formatNumber(s, UncertaintyFormat(s, statisticFormat(v)));
}
const QString kTwo = QStringLiteral("#,##0.00");
// Indexes into frames_ and titles_. section() fills those arrays in call order, so these names
// must stand in the order in which buildWindow makes the sections; a section added in between
// shifts the later ones.
enum { kDistr, kCells, kNorm, kHistogram, kTestStats, kDistribution };

// The position is also the index of pnl_DistrStats: 0 to 5 go to the whole sample, 6 and 7 to the
// normality section, 8 to 16 to the test statistics. loadSampleView, showOutcome and copyAllText
// use these numbers directly, so a reordered list would put captions beside the wrong values.
const char* const kStatsLabels[17] = {"Sample Size",           "Sample Mean",
                                      "Mean Deviation",        "Standard Deviation",
                                      "Skewness Coefficient",  "Kurtosis Coefficient",
                                      "Confidence Level (%)",  "Normality Test Result",
                                      "Skewness LCL",          "Skewness UCL",
                                      "Skewness Test Result",  "Kurtosis LCL",
                                      "Kurtosis UCL",          "Kurtosis Test Result",
                                      "Chi-Square Test Value", "Chi-Square Critical Value",
                                      "Chi-Square Test Result"};
const char* const kCellsLabels[6] = {"Number Sampled",       "Mean",
                                     "Mean Deviation",       "Standard Deviation",
                                     "Skewness Coefficient", "Kurtosis Coefficient"};

QLabel* labelPanel(QWidget* parent, const QString& name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setStyleSheet(
        QStringLiteral("QLabel { background: rgb(226, 222, 206); padding: 1px 4px; }"));
    return l;
}

QLabel* valuePanel(QWidget* parent, const QString& name) {
    QLabel* l = statisticPanel(parent, name, 130);
    l->setAutoFillBackground(true);
    return l;
}

// Unbounded texts stand in the symbol font.
void showValue(QLabel* panel, const QString& text, bool symbol, const QString& symbolFont) {
    QFont f = panel->font();
    if (symbol && !symbolFont.isEmpty())
        f.setFamily(symbolFont);
    panel->setFont(f);
    panel->setText(text);
}

bool isInfinity(const QString& text) {
    const QString t = text.trimmed();
    return t == QString(QChar(0x221E)) || t == QStringLiteral("- ") + QChar(0x221E);
}

}  // namespace

ViewStats::ViewStats(const ViewStatsParts& parts, const StatsViewInputs& sample,
                     const Services& services, QWidget* parent)
    : QDialog(parent), p_(parts), view_(sample), services_(services) {
    setHelpPage(this, 30);
    setObjectName(QStringLiteral("ViewStats"));
    setWindowTitle(QStringLiteral("Sample Statistics"));
    setModal(true);
    // ShowViewStats keeps the dialog on the stack, so closing it must not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    fromTolerance_ = p_.fromTolerance;
    // The widgets must exist before either load method runs, since both write to them and hide
    // whole sections.
    buildWindow();
    if (fromTolerance_)
        loadDistributionView();
    else
        loadSampleView();
}

// Makes a framed section and hands its empty content widget back through body, for the caller to
// lay out. The frame and its title bar go into the first free slot of frames_ and titles_, which
// ties the slot to the order of calls. Without a title the titles_ entry gets a null pointer, so
// copyAllText must not ask for the heading of such a section.
QFrame* ViewStats::section(const QString& name, const QString& title, QWidget*& body) {
    auto* frame = new QFrame(this);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* v = new QVBoxLayout(frame);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(3);
    QLabel* bar = nullptr;
    if (!title.isEmpty()) {
        bar = new QLabel(title, frame);
        bar->setObjectName(name + QStringLiteral("_Title"));
        bar->setStyleSheet(
            QStringLiteral("QLabel { background: rgb(0, 0, 128); color: white; font-weight: bold; "
                           "padding: 2px; }"));
        v->addWidget(bar);
    }
    body = new QWidget(frame);
    v->addWidget(body);
    for (size_t i = 0; i < frames_.size(); ++i)
        if (!frames_[i]) {
            frames_[i] = frame;
            titles_[i] = bar;
            break;
        }
    return frame;
}

// Builds the widgets of both forms, whichever will be shown. The variables body and g are reused
// from section to section: a call of section() points body to a new widget, so a section's layout
// has to be made before the next call.
void ViewStats::buildWindow() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 0);
    auto* bar = new QMenuBar(this);
    outer->setMenuBar(bar);
    const QStringList captions{QStringLiteral("&OK"), QStringLiteral("&Copy All")};
    // The loop index is the number mnu_Click switches on. Number 2 is the Run menu, which has a
    // handler of its own, so Help is 3.
    for (int i = 0; i < 2; ++i) {
        QAction* a = bar->addAction(captions[i]);
        a->setObjectName(QStringLiteral("mnu_%1").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { mnu_Click(i); });
    }
    addRunMenu(
        bar,
        {.menu = QStringLiteral("mnu_2"), .item = QStringLiteral("mnu_run_%1"), .separator = 3},
        this, [this](int i) { mnu_Run_Click(i); });
    addMenuCommand(bar, QStringLiteral("mnu_3"), QStringLiteral("&Help"), this,
                   [this] { mnu_Click(3); });

    const auto pair = [](QGridLayout* g, int row, QLabel* label, QWidget* value) {
        g->addWidget(label, row, 0);
        g->addWidget(value, row, 1);
    };
    QWidget* body = nullptr;
    auto* columns = new QHBoxLayout();
    auto* left = new QVBoxLayout();
    auto* right = new QVBoxLayout();
    columns->addLayout(left, 0);
    columns->addLayout(right, 1);
    outer->addLayout(columns);

    // Whole sample.
    left->addWidget(section(QStringLiteral("frm_DistrStats"),
                            QStringLiteral("  Sample Distribution Statistics"), body));
    auto* g = new QGridLayout(body);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(2);
    // All 17 pairs are made here because three sections share them. The dialog is their first
    // parent; adding them to a section's grid moves them under that section, so they hide and show
    // with its frame.
    for (int i = 0; i < 17; ++i) {
        pnl_StatsLabel[i] = labelPanel(this, QStringLiteral("pnl_StatsLabel_%1").arg(i),
                                       QString::fromLatin1(kStatsLabels[i]));
        pnl_DistrStats[i] = valuePanel(this, QStringLiteral("pnl_DistrStats_%1").arg(i));
    }
    for (int i = 0; i <= 5; ++i)
        pair(g, i, pnl_StatsLabel[i], pnl_DistrStats[i]);

    // Selection.
    left->addWidget(section(QStringLiteral("frm_CellStats"),
                            QStringLiteral("  Statistics for Selected Cells"), body));
    g = new QGridLayout(body);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(2);
    auto* rows = new QHBoxLayout();
    rows->addWidget(new QLabel(QStringLiteral("Data sampled from Row"), body));
    StartBox = new QLineEdit(body);
    StartBox->setObjectName(QStringLiteral("StartBox"));
    EndBox = new QLineEdit(body);
    EndBox->setObjectName(QStringLiteral("EndBox"));
    for (QLineEdit* e : {StartBox, EndBox}) {
        e->setReadOnly(true);
        e->setMaximumWidth(60);
        e->setAlignment(Qt::AlignRight);
    }
    rows->addWidget(StartBox);
    rows->addWidget(new QLabel(QStringLiteral("to"), body));
    rows->addWidget(EndBox);
    rows->addStretch(1);
    g->addLayout(rows, 0, 0, 1, 2);
    for (int i = 0; i <= 5; ++i) {
        pnl_CellsLabel[i] = labelPanel(body, QStringLiteral("pnl_CellsLabel_%1").arg(i),
                                       QString::fromLatin1(kCellsLabels[i]));
        pnl_CellStats[i] = valuePanel(body, QStringLiteral("pnl_CellStats_%1").arg(i));
        pair(g, i + 1, pnl_CellsLabel[i], pnl_CellStats[i]);
    }

    // The test's choices and verdict.
    left->addWidget(
        section(QStringLiteral("frm_NormStats"), QStringLiteral("  Test for Normality"), body));
    g = new QGridLayout(body);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(2);
    cmd_RunTest = new QPushButton(QStringLiteral("Run Test"), body);
    cmd_RunTest->setObjectName(QStringLiteral("cmd_RunTest"));
    cmd_RunTest->setStyleSheet(QStringLiteral(
        "QPushButton { background: rgb(240, 235, 205); border: 1px solid rgb(150, 140, 110); "
        "padding: 3px 10px; } QPushButton:hover { background: rgb(250, 245, 220); }"));
    cmd_RunTest->setCursor(Qt::PointingHandCursor);
    connect(cmd_RunTest, &QPushButton::clicked, this, [this] { cmd_RunTest_Click(); });
    auto* options = new QVBoxLayout();
    const QStringList optionCaptions{QStringLiteral("Test Sample"),
                                     QStringLiteral("Test Selected Cells Only")};
    for (int i = 0; i < 2; ++i) {
        Opt[i] = new QRadioButton(optionCaptions[i], body);
        Opt[i]->setObjectName(QStringLiteral("Opt_%1").arg(i));
        connect(Opt[i], &QRadioButton::clicked, this, [this, i] { Opt_Click(i); });
        options->addWidget(Opt[i]);
    }
    g->addWidget(cmd_RunTest, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    g->addLayout(options, 0, 1);
    // The confidence level is typed in an edit that lies inside value panel 6. That label gets no
    // text of its own here, so the number has to be taken from txt_Confidence.
    txt_Confidence = new QLineEdit(pnl_DistrStats[6]);
    txt_Confidence->setObjectName(QStringLiteral("txt_Confidence"));
    txt_Confidence->setAlignment(Qt::AlignRight);
    txt_Confidence->setFrame(false);
    auto* inBox = new QHBoxLayout(pnl_DistrStats[6]);
    inBox->setContentsMargins(4, 1, 4, 1);
    inBox->addWidget(txt_Confidence);
    txt_Confidence->installEventFilter(this);
    pair(g, 1, pnl_StatsLabel[6], pnl_DistrStats[6]);
    pair(g, 2, pnl_StatsLabel[7], pnl_DistrStats[7]);
    left->addStretch(1);

    // The cells of the chi-square test, then the test statistics.
    right->addWidget(section(QStringLiteral("frm_TestHistogram"),
                             QStringLiteral("  Normality Test Histogram"), body));
    auto* h = new QVBoxLayout(body);
    h->setContentsMargins(0, 0, 0, 0);
    ss = new SpreadGrid(body);
    ss->setObjectName(QStringLiteral("ss"));
    ss->setMaxCols(5);
    ss->setMaxRows(10);
    // The captions on two lines, so that five columns fit beside the figures.
    const QStringList heads{QStringLiteral("Lower\nLimit"), QStringLiteral("Upper\nLimit"),
                            QStringLiteral("Number\nExpected"), QStringLiteral("Number\nObserved"),
                            QStringLiteral("Chi-Square\nVariable")};
    for (int c = 1; c <= 5; ++c) {
        ss->setColHeaderText(c, heads[c - 1]);
        ss->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    ss->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ss->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ss->horizontalHeader()->setMinimumSectionSize(60);
    ss->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ss->setWordWrap(true);
    ss->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    ss->setStyleSheet(QStringLiteral(
        "QTableWidget { background: rgb(250, 250, 250); } QHeaderView::section { background: "
        "rgb(230, 230, 230); border: 1px solid rgb(240, 240, 240); }"));
    ss->setCornerButtonEnabled(false);
    // The corner reads "Cell" over the numbered rows.
    ss->verticalHeader()->setMinimumWidth(34);
    auto* corner = new QLabel(QStringLiteral("Cell"), ss);
    corner->setObjectName(QStringLiteral("ss_Corner"));
    corner->setAlignment(Qt::AlignCenter);
    corner->setGeometry(0, 0, 34, ss->horizontalHeader()->sizeHint().height());
    ss->setMinimumHeight(200);
    // Row header of 34, five columns of 84, the scroll bar and 4 more: 458 plus the bar's width.
    // The 34 must match the header's minimum width and the corner label above.
    ss->setMinimumWidth(34 + 5 * 84 + ss->verticalScrollBar()->sizeHint().width() + 4);
    h->addWidget(ss);
    right->addWidget(
        section(QStringLiteral("frm_TestStats"), QStringLiteral("  Test Statistics"), body), 0);
    g = new QGridLayout(body);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(2);
    for (int i = 8; i <= 16; ++i)
        pair(g, i - 8, pnl_StatsLabel[i], pnl_DistrStats[i]);

    // The parameter distribution view.
    outer->addWidget(section(QStringLiteral("frm_DistributionStats"), QString(), body));
    g = new QGridLayout(body);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(2);
    const auto& labels = DistributionStatisticsLabels();
    for (int i = 0; i < 12; ++i) {
        pnl_LblStats[i] =
            labelPanel(body, QStringLiteral("pnl_LblStats_%1").arg(i), labels[size_t(i)]);
        pnl_Stats[i] = valuePanel(body, QStringLiteral("pnl_Stats_%1").arg(i));
        pnl_Stats[i]->setMinimumWidth(180);
        pair(g, i, pnl_LblStats[i], pnl_Stats[i]);
    }

    sb = new QStatusBar(this);
    sb->setObjectName(QStringLiteral("sb"));
    sb->setSizeGripEnabled(false);
    sbPanel_ = new QLabel(sb);
    sbPanel_->setObjectName(QStringLiteral("sb_Panel_1"));
    sb->addWidget(sbPanel_, 1);
    outer->addWidget(sb);
}

// Hides the five sample sections and the status bar; adjustSize then lets the window shrink to the
// section that is left. A figure that is an infinity sign is written in the symbol font, and so is
// the last figure, whatever its text, unless the limit distribution is Student's t.
void ViewStats::loadDistributionView() {
    for (int i : {kDistr, kCells, kNorm, kTestStats, kHistogram})
        frames_[size_t(i)]->hide();
    sb->hide();
    for (int i = 0; i < 12; ++i)
        showValue(pnl_Stats[i], p_.distributionFigures[size_t(i)],
                  isInfinity(p_.distributionFigures[size_t(i)]), p_.symbolFontName);
    if (p_.limitDistribution != QLatin1String("Student's t"))
        showValue(pnl_Stats[11], p_.distributionFigures[11], true, p_.symbolFontName);
    setWindowTitle(QStringLiteral("Parameter Distribution Statistics"));
    adjustSize();
}

// Fills the whole-sample panels first, then the selection, then the starting choices of the test.
// The selection is proposed for the test when it has two values or more; with fewer its option is
// disabled and the whole sample is chosen.
void ViewStats::loadSampleView() {
    frames_[kDistribution]->hide();
    initializing_ = true;
    StatsViewInputs& v = view_;
    testSelectedCells_ = v.StatsViewCount > 1 ? 1 : 0;
    // view_ is a copy, so this replacement stays inside the window. A factor of zero would turn
    // the deviations and spreads into 0.
    if (v.StatsViewUnitFactor == 0.0)
        v.StatsViewUnitFactor = 1.0;
    const double f = v.StatsViewUnitFactor;
    const int type = v.StatsViewSampleType;
    const bool byCounts = type == 1 || type == 2;
    // With the option set, StatsViewValue4 is the standard deviation of the mean; times the root
    // of the count it becomes the standard deviation that the caption names. A stored 0.5 with a
    // count of 16 shows as 2. cmd_RunTest_Click passes the stored value on unscaled and sets
    // sdOfMean instead.
    double s = v.StatsViewValue4;
    if (v.StatsViewOption)
        s *= std::sqrt(double(v.StatsViewValue1));
    const QString dev = QStringLiteral(" ") + v.StatsViewDeviationUnits;
    pnl_DistrStats[0]->setText(
        QString::number(byCounts ? v.StatsViewTotalCount : v.StatsViewValue1));
    const QString statistic = statisticFormat(v);
    pnl_DistrStats[1]->setText(formatNumber(v.StatsViewCenter, statistic) + QStringLiteral(" ") +
                               v.StatsViewNominalUnits);
    // Center and nominal share the nominal units, and the factor turns their difference into
    // deviation units: 10.002 against 10 with a factor of 1000 reads 2.0000.
    pnl_DistrStats[2]->setText(formatNumber((v.StatsViewCenter - v.StatsViewNominal) * f, statistic) +
                               dev);
    pnl_DistrStats[3]->setText(spreadText(s * f, v) + dev);
    // A sample without spread has no skewness or kurtosis.
    const auto moment = [](double m) {
        return std::isfinite(m) ? formatNumber(m, kThree) : QStringLiteral("not available");
    };
    pnl_DistrStats[4]->setText(moment(v.StatsViewValue2));
    pnl_DistrStats[5]->setText(moment(v.StatsViewKurtosis));

    // A selection without spread, such as one of equal values, leaves the row boxes and the
    // selection panels as buildWindow made them.
    if (v.StatsViewStdDev > 0.0) {
        StartBox->setText(QString::number(v.StatsViewFirstRow));
        // First row 5 and 4 values end at row 8. The sum is done in 64 bits so that large row
        // numbers do not overflow.
        EndBox->setText(QString::number(qint64(v.StatsViewFirstRow) + v.StatsViewCount - 1));
        pnl_CellStats[0]->setText(
            QString::number(byCounts ? v.StatsViewSelectionTotal : v.StatsViewCount));
        pnl_CellStats[1]->setText(formatNumber(v.StatsViewMean, statistic));
        pnl_CellStats[2]->setText(formatNumber((v.StatsViewMean - v.StatsViewNominal) * f, statistic) +
                                  dev);
        pnl_CellStats[3]->setText(spreadText(v.StatsViewStdDev * f, v) + dev);
        // The shape of the selected values, from their own deviations: it
        // depends neither on the units nor on the option that shows the
        // uncertainty of the mean.
        const qint64 n = std::min<qint64>(v.StatsViewCount, v.StatsViewData2.size() - 1);
        if (n >= 2) {
            const std::span<const double> selected(v.StatsViewData2.constData() + 1,
                                                   static_cast<std::size_t>(n));
            pnl_CellStats[4]->setText(formatNumber(MomentStatistic(selected, 3), kFour));
            pnl_CellStats[5]->setText(formatNumber(MomentStatistic(selected, 4), kFour));
        }
    }
    Opt[testSelectedCells_ ? 1 : 0]->setChecked(true);
    Opt[1]->setEnabled(v.StatsViewCount > 1);
    pnl_DistrStats[7]->setStyleSheet(QStringLiteral("QLabel { background: white; }"));
    txt_Confidence->setText(formatNumber(95.0, QStringLiteral("0.00")));
    setStatus(kReady);
    initializing_ = false;
    adjustSize();
}

void ViewStats::setStatus(const QString& text) {
    sbPanel_->setText(text);
}

QString ViewStats::statusText() const {
    return sbPanel_->text();
}

// Selects the whole level when the box gets the focus, so that typing replaces it. The call is
// queued because a mouse click places the cursor after the focus event and would undo a selection
// made at once. The event itself goes on to the base class.
bool ViewStats::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txt_Confidence && event->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(txt_Confidence, &QLineEdit::selectAll, Qt::QueuedConnection);
    return QDialog::eventFilter(watched, event);
}

void ViewStats::Opt_Click(int index) {
    if (!initializing_)
        testSelectedCells_ = index;
}

// Writes a verdict into the value panel of that index. The int is a TestVerdict; a value other
// than NotTested and Accepted shows as Rejected. Both branches replace the whole style sheet, so
// the colour of an earlier run does not remain.
void ViewStats::setVerdict(int panel, int verdict) {
    QLabel* p = pnl_DistrStats[size_t(panel)];
    const auto v = static_cast<TestVerdict>(verdict);
    if (v == TestVerdict::NotTested) {
        p->setText(QStringLiteral("Not Tested"));
        p->setStyleSheet(QStringLiteral("QLabel { background: white; padding: 1px 4px; }"));
        return;
    }
    const QColor c = v == TestVerdict::Accepted ? AcceptColor : RejectColor;
    p->setText(v == TestVerdict::Accepted ? QStringLiteral("Accepted")
                                          : QStringLiteral("Rejected"));
    p->setStyleSheet(QStringLiteral("QLabel { background: rgb(%1, %2, %3); color: white; "
                                    "font-weight: bold; padding: 1px 4px; }")
                         .arg(c.red())
                         .arg(c.green())
                         .arg(c.blue()));
}

// Collects the chosen data, runs the test that fits the sample type and shows its outcome. Events
// are processed at the start and after a status text, so that the pointer and the messages appear
// while the calculation holds the event loop. Cursor, hourglass and status text are put back at
// the end, also when no test fits the type.
void ViewStats::cmd_RunTest_Click() {
    testRunning_ = true;
    cmd_RunTest->setCursor(Qt::ArrowCursor);
    QApplication::processEvents();
    ui().setHourglass(true);
    const StatsViewInputs& v = view_;
    const int type = v.StatsViewSampleType;
    const bool selection = testSelectedCells_ != 0;
    NormTestInput in;
    std::vector<double> values;
    std::vector<std::int32_t> counts;
    const QList<double>& data = selection ? v.StatsViewData2 : v.StatsViewData;
    const QList<qint32>& rowCounts = selection ? v.StatsViewRowCounts : v.StatsViewSampleRowCounts;
    // The lists are 1-based, so a list of 5 entries holds 4 values and a count of 6 is cut to 4.
    // The inner max keeps the upper bound at 0 for an empty list, since std::clamp needs an upper
    // bound no lower than the lower one.
    const qint64 n = std::clamp<qint64>(selection ? v.StatsViewCount : v.StatsViewValue1, 0,
                                        std::max<qint64>(data.size() - 1, 0));
    for (qint64 i = 1; i <= n; ++i) {
        values.push_back(data[i]);
        // A row without a stored count weighs 1, which keeps values and counts equally long.
        counts.push_back(i < rowCounts.size() ? rowCounts[i] : 1);
    }
    in.values = values;
    in.counts = counts;
    in.totalCount = selection ? v.StatsViewSelectionTotal : v.StatsViewTotalCount;
    in.mean = selection ? v.StatsViewMean : v.StatsViewCenter;
    in.s = selection ? v.StatsViewStdDev : v.StatsViewValue4;
    in.sdOfMean = v.StatsViewOption != 0;
    // The box holds a percentage: 95.00 becomes 0.95.
    in.confidence = ControlNumber(txt_Confidence->text()) / 100.0;
    const auto status = [this](const QString& text) {
        setStatus(text);
        QApplication::processEvents();
    };
    std::optional<NormTestOutcome> outcome;
    // Types 1 and 2 are the ones loadSampleView shows by total count; 0 and 3 go to the test on
    // values. For another type outcome stays empty and the panels keep their contents.
    if (type == 1 || type == 2)
        outcome = NormTestCells(in, status);
    else if (type == 0 || type == 3)
        outcome = NormTestValues(in, status);
    if (outcome) {
        // Told with the normal pointer, not the test's hourglass.
        if (!outcome->refusals.empty()) {
            ui().setHourglass(false);
            ShowRefusals(outcome->refusals);
            ui().setHourglass(true);
        }
        if (outcome->failureCleared)
            p_.errorFlag = false;
        showOutcome(*outcome);
    }
    testRunning_ = false;
    cmd_RunTest->setCursor(Qt::PointingHandCursor);
    ui().setHourglass(false);
    setStatus(kReady);
}

// Writes the outcome in the order of the test's stages: the moments, the chi-square cells, then
// the chi-square and overall verdicts. An outcome marked as ended changes nothing, so earlier
// results stay visible.
void ViewStats::showOutcome(const NormTestOutcome& out) {
    if (out.ended)
        return;
    setVerdict(10, int(out.skewness));
    setVerdict(13, int(out.kurtosis));
    if (out.momentsTested) {
        pnl_DistrStats[8]->setText(formatNumber(out.limits.skewness.lower, kSkewnessLimitFormat));
        pnl_DistrStats[9]->setText(formatNumber(out.limits.skewness.upper, kSkewnessLimitFormat));
        pnl_DistrStats[11]->setText(formatNumber(out.limits.kurtosis.lower, kKurtosisLimitFormat));
        pnl_DistrStats[12]->setText(formatNumber(out.limits.kurtosis.upper, kKurtosisLimitFormat));
    } else {
        // Limits of an earlier run must not stand beside a test that was not made.
        for (int i : {8, 9, 11, 12})
            pnl_DistrStats[size_t(i)]->clear();
    }
    // Without a chi-square test its verdict panel goes back to white, since setVerdict may have
    // coloured it before.
    if (!out.chiSquareRun) {
        pnl_DistrStats[16]->setStyleSheet(QStringLiteral("QLabel { background: white; }"));
        pnl_DistrStats[16]->clear();
        pnl_DistrStats[15]->clear();
        return;
    }
    // Repainting is held back while the cells are rewritten. It is switched on again before the
    // next return, so an outcome without a chi-square value does not leave the grid frozen.
    ss->setUpdatesEnabled(false);
    const int filled = LastFilledRow(ss, 1);
    // A new test may have fewer cells than the last one, whose extra rows would otherwise remain.
    if (filled > 0)
        ss->ClearRange(1, 1, 5, filled, true);
    // Room for at least ten rows, or for the highest gridRow when that is more, such as 14. The
    // grid is only enlarged here, not cut back.
    int rows = 10;
    for (const ChiSquareRow& r : out.rows)
        rows = std::max(rows, r.gridRow);
    if (ss->MaxRows() < rows)
        ss->setMaxRows(rows);
    // The outer cells reach to minus and plus infinity.
    const auto bound = [](double z) {
        return std::isinf(z) ? (z < 0.0 ? QStringLiteral("-") : QString()) + QChar(0x221E)
                             : formatNumber(z, kTwo);
    };
    for (const ChiSquareRow& r : out.rows) {
        ss->setCellText(r.gridRow, 1, bound(r.cell.lower));
        ss->setCellText(r.gridRow, 2, bound(r.cell.upper));
        ss->setCellText(r.gridRow, 3, formatNumber(r.cell.expected, kTwo));
        ss->setCellText(r.gridRow, 4, formatNumber(double(r.cell.observed), kTwo));
        ss->setCellText(r.gridRow, 5, formatNumber(r.term, kTwo));
    }
    // Emptied before the check below, so that a missing chi-square or critical value shows as
    // blank instead of the number of an earlier run.
    for (int i : {15, 14, 16})
        pnl_DistrStats[size_t(i)]->clear();
    ss->setUpdatesEnabled(true);
    if (!out.chiSquare)
        return;
    setVerdict(16, int(out.chiSquareVerdict));
    pnl_DistrStats[14]->setText(formatNumber(*out.chiSquare, kTwo));
    setVerdict(7, int(out.overall));
    if (out.critical)
        pnl_DistrStats[15]->setText(formatNumber(*out.critical, kTwo));
}

// Builds the text mostly as lines of caption, tab and value, read from the widgets. The
// distribution form returns early, as its section has no title bar and no test. In the sample form
// the chosen option decides whether the selection or the whole sample leads; the histogram follows
// once a test has filled the grid, then the test statistics and the verdict with its confidence
// level.
QString ViewStats::copyAllText() const {
    QString t;
    const auto line = [&t](const QString& a, const QString& b) {
        t += a + QLatin1Char('\t') + b + QLatin1Char('\n');
    };
    if (fromTolerance_) {
        t += QLatin1Char('\n');
        for (int i = 0; i < 12; ++i)
            line(pnl_LblStats[i]->text(), pnl_Stats[i]->text());
        return t;
    }
    // The blocks are headed by their sections' titles.
    const auto heading = [&](int section) {
        t += titles_[size_t(section)]->text().trimmed() + QStringLiteral(":\n");
    };
    if (testSelectedCells_) {
        heading(kCells);
        t += QStringLiteral("Data sampled from row ") + StartBox->text() + QStringLiteral(" to ") +
             EndBox->text() + QLatin1Char('\n');
        for (int i = 0; i <= 5; ++i)
            line(pnl_CellsLabel[i]->text(), pnl_CellStats[i]->text());
    } else {
        heading(kDistr);
        for (int i = 0; i <= 5; ++i)
            line(pnl_StatsLabel[i]->text(), pnl_DistrStats[i]->text());
    }
    const int a = LastFilledRow(ss, 2);
    if (a > 0) {
        t += QLatin1Char('\n');
        heading(kHistogram);
        for (int r = 1; r <= a; ++r) {
            QStringList cells;
            for (int c = 1; c <= 5; ++c)
                cells << ss->cellText(r, c);
            t += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
        }
    }
    t += QLatin1Char('\n');
    heading(kTestStats);
    for (int i = 8; i <= 16; ++i)
        line(pnl_StatsLabel[i]->text(), pnl_DistrStats[i]->text());
    t += QStringLiteral("\nNormality Test Results:\n");
    line(pnl_StatsLabel[7]->text(), pnl_DistrStats[7]->text());
    line(pnl_StatsLabel[6]->text(), txt_Confidence->text());
    return t;
}

void ViewStats::mnu_Click(int index) {
    switch (index) {
        case 0:
            accept();
            break;
        case 1:
            PutClipboardText(copyAllText());
            break;
        case 3:
            ShowHelpTopic(kHelpContext);
            break;
        default:
            break;
    }
}

void ViewStats::mnu_Run_Click(int index) {
    services_.navigation.runMenuCommand(index);
}

// Designated initializers must follow the order in which ViewStatsParts declares its members, or
// the code does not compile.
ViewStatsParts ViewStats::partsOf(const StateGroups& groups) {
    Session& s = groups.session;
    return {.distributionFigures = s.StatsSettings,
            .limitDistribution = s.TemplateParameter.LimitDistribution,
            .symbolFontName = groups.settings.SymbolFontName,
            .errorFlag = s.ErrorFlag,
            .fromTolerance = s.StatsFromTolerance};
}

// Runs the window and returns when it is closed. The constructor has already sized it with
// adjustSize, which the centring needs. The sample form starts a sixth of the way down the
// available screen, 200 below the top for a height of 1200, and the distribution form is centred.
// Without a parent the primary screen is used.
void ShowViewStats(const StateGroups& groups, const WorksheetServices& services,
                   const StatsViewInputs& sample, QWidget* parent) {
    ViewStats w(ViewStats::partsOf(groups), sample, services, parent);
    const QRect screen =
        (parent ? parent->screen() : QApplication::primaryScreen())->availableGeometry();
    w.move(screen.center().x() - w.width() / 2, w.distributionView()
                                                    ? screen.center().y() - w.height() / 2
                                                    : screen.top() + screen.height() / 6);
    w.exec();
    UnloadRunExternal();
}
