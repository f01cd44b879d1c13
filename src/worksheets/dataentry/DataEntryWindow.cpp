// The worksheet's frame: the parameter strip on top; sampling options,
// measurement data and corrections on the left; histogram and computed
// statistics on the right; the menus, and what the groups hand each other.
#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/TypeBDegreesOfFreedom.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/ContextHelp.h"
#include "ui/EntryHelpers.h"
#include "ui/GridEditItems.h"
#include "ui/WindowHelpers.h"
#include "worksheets/dataentry/ComputedStatisticsPanel.h"
#include "worksheets/dataentry/DataEntryControls.h"
#include "worksheets/dataentry/DataEntryTemplate.h"
#include "worksheets/dataentry/SampleCorrectionsPanel.h"
#include "worksheets/dataentry/SampleHistogramPanel.h"

namespace {

// The help page of each panel: F1 inside it opens the page about the panel.
struct PanelHelpPage {
    // The object name the panel is looked up by, so it has to match the name the panel gives
    // itself.
    const char* panel;
    int page;
};
constexpr PanelHelpPage kPanelHelpPages[] = {
    {"pnl_SamplingOptions", 628}, {"pnl_MeasurementData", 630}, {"pnl_Corrections", 632},
    {"pnl_Histogram", 629},       {"pnl_ComputedStats", 631}};

}  // namespace

// The order matters: the help pages are set by looking the panels up by name, so buildWindow comes
// first, and the focus watch comes last because its handler uses SS, which buildWindow sets.
DataEntryTemplate::DataEntryTemplate(const DataEntryWorksheetParts& parts, const Services& services,
                                     QWidget* parent)
    : QMainWindow(parent), parts_(parts), services_(services) {
    setHelpPage(this, 143);
    setObjectName(Screen::DataEntryTemplate);
    setWindowTitle(QStringLiteral("Measurement Data Entry Worksheet"));
    // Qt deletes the window once a close is accepted, so a pointer to it must not be used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    buildWindow();
    // A name that no widget bears is passed over without a message, and that panel then gets no
    // page of its own.
    for (const PanelHelpPage& p : kPanelHelpPages)
        if (auto* panel = findChild<QWidget*>(QString::fromLatin1(p.panel)))
            setHelpPage(panel, p.page);
    buildMenus();
    // The grid's focus, its cell editor included, and the Edit menu's states follow the focus.
    focusWatch_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            // focusChanged reports every focus move in the application, so this also runs for
            // widgets of other windows, and either pointer is null when the focus comes from or
            // goes to nothing.
            if (closing_)
                return;
            // An open cell editor is a descendant of the grid, so going from a cell into its
            // editor is inside to inside and runs neither handler. From the grid to a line edit is
            // inside to outside and runs SS_LostFocus. Without the ancestor test, starting to type
            // in a cell would count as leaving the grid.
            const auto inGrid = [this](const QWidget* w) {
                return w && (w == SS || SS->isAncestorOf(w));
            };
            if (inGrid(now) && !inGrid(old))
                SS_GotFocus();
            else if (inGrid(old) && !inGrid(now))
                SS_LostFocus();
            // When the focus goes to another window or to nothing, the Edit menu keeps the states
            // of the last control focused here.
            if (now && now->window() == this)
                updateEditMenu(now);
        });
}

// The panels and buttons call lambdas that read this window's members. Left to the base class they
// would be deleted after those members are gone; takeCentralWidget gives up ownership, so they can
// be deleted here first.
DataEntryTemplate::~DataEntryTemplate() {
    // The focus moves, and an open cell editor commits, while the controls
    // go: nothing may answer them then.
    closing_ = true;
    disconnect(focusWatch_);
    if (SS)
        SS->disconnect(this);
    // The groups go while the frame they answer to still stands.
    delete takeCentralWidget();
}

// Lends the calculator the panel's confidence format and takes it back only when the calculator is
// accepted. On false confidenceFormat is unchanged, though x may already differ.
bool DataEntryTemplate::runDofCalculator(DofCalcExchange& x, QString& confidenceFormat) {
    x.confidenceFormat = confidenceFormat;
    // The sample's settings keep the changes, not the calculator's block.
    x.clearsUncertainties = true;
    if (!services_.tools.runSampleSizeCalculator(Screen::DataEntryTemplate, x))
        return false;
    // The dereference relies on the format put into x above; the calculator may replace it but
    // must not empty it.
    confidenceFormat = *x.confidenceFormat;
    return true;
}

// The panels are joined through this window: each gets lambdas that ask the others for values when
// needed. data_ is made first because SS, which the rest of the set-up uses, belongs to it.
void DataEntryTemplate::buildWindow() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("DataEntryClient"));
    auto* top = new QVBoxLayout(central);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(2);
    top->addWidget(buildParameterStrip());
    auto* columns = new QHBoxLayout();
    columns->setSpacing(2);
    auto* left = new QVBoxLayout();
    left->addWidget(buildSamplingOptions());
    // These three read the flags at the time of the call, so a panel sees the window's present
    // state and not the one it was built in.
    const auto loading = [this] { return loading_; };
    const auto suppressed = [this] { return suppressEvents_; };
    const auto closing = [this] { return closing_; };
    data_ = new MeasurementDataPanel(
        {parts_.record.samples, parts_.records.SUParameter, parts_.records.MeasurementArea,
         parts_.templateParameter, parts_.unitsDatabasePath},
        {loading, suppressed}, this);
    SS = data_->grid();
    // The headers are fetched from the panels by object name. findChild returns null when the name
    // does not match, so renaming a header inside a panel has to be followed here.
    pnlHeader[1] = data_->findChild<QLabel*>(QStringLiteral("pnlHeader_1"));
    connect(SS, &SpreadGrid::cellEdited, this,
            [this](int row, int column) { gridCellEdited(row, column); });
    // Keeps a cell's text as the cell becomes current, before anything is typed into it. Qt counts
    // rows and columns from 0 while cellText counts from 1, so Qt's cell (0, 0) is remembered as
    // (1, 1).
    connect(SS, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        beforeEdit_ = {row + 1, column + 1, SS->cellText(row + 1, column + 1), true};
    });
    // Lets this window's eventFilter see the grid's events before the grid handles them.
    SS->installEventFilter(this);
    left->addWidget(data_, 1);
    corrections_ = new SampleCorrectionsPanel(
        {parts_.record.samples, parts_.environment, parts_.userEdited},
        {loading, suppressed, closing,
         [this](bool deviationUnits) {
             // Ratio and decimal shift must come from the same units list, deviation or
             // measurement. They are read at each call, so the corrections follow a change of
             // units without holding a copy.
             return deviationUnits
                        ? SampleCorrectionsPanel::Scale{data_->deviationUnitsRatio(),
                                                        data_->deviationDecimalShift()}
                        : SampleCorrectionsPanel::Scale{data_->measurementUnitsRatio(),
                                                        data_->measurementDecimalShift()};
         }},
        this);
    pnlHeader[3] = corrections_->findChild<QLabel*>(QStringLiteral("pnlHeader_3"));
    left->addWidget(corrections_);
    auto* right = new QVBoxLayout();
    // The axis units and the mean text go through stats_, which is still null while the histogram
    // is being made. They may be called only once buildWindow has created the statistics panel.
    SampleHistogramPanel::Source source;
    source.loading = loading;
    source.suppressed = suppressed;
    source.closing = closing;
    source.filledRows = [this] { return LastFilledRow(SS, 1); };
    source.rows = [this](int last) { return data_->gridRows(last); };
    source.axisUnits = [this] {
        HistogramAxisUnits u;
        u.measurementRatio = data_->measurementUnitsRatio();
        u.deviationRatio = data_->deviationUnitsRatio();
        u.measurementUnits = data_->measurementUnits();
        u.deviationUnits = data_->deviationUnits();
        u.statisticsFormat = stats_->statisticsFormat();
        return u;
    };
    source.meanText = [this](bool deviations) {
        return deviations ? stats_->meanDeviationText() : stats_->meanText();
    };
    source.recompute = [this] { ComputeGridStatistics(); };
    histogram_ = new SampleHistogramPanel(
        {parts_.record.samples, parts_.templateParameter.NominalValue, parts_.record.errorFlag},
        form_, std::move(source), this);
    pnlHeader[2] = histogram_->findChild<QLabel*>(QStringLiteral("pnlHeader_2"));
    right->addWidget(histogram_, 1);
    ComputedStatisticsPanel::Hooks hooks;
    hooks.loading = loading;
    hooks.suppressed = suppressed;
    hooks.closing = closing;
    hooks.gridHoldsSample = [this] { return gridHoldsSample(); };
    // The two confirmations return nothing: a refusal shows in the error flag, which the panel is
    // handed below along with these hooks.
    hooks.confirmSampleOverride = [this] { ConfirmSampleOverride(); };
    hooks.confirmMeanOverride = [this] { ConfirmMeanOverride(); };
    hooks.measurementRatio = [this] { return data_->measurementUnitsRatio(); };
    hooks.deviationRatio = [this] { return data_->deviationUnitsRatio(); };
    hooks.toFirstCell = [this] { SS->SetActiveCell(1, 1); };
    hooks.dofCalculator = [this](DofCalcExchange& x, QString& confidenceFormat) {
        return runDofCalculator(x, confidenceFormat);
    };
    stats_ = new ComputedStatisticsPanel(
        {parts_.record.samples, parts_.record.mainTable, parts_.templateParameter.NominalValue,
         parts_.userEdited, parts_.record.errorFlag},
        form_, std::move(hooks), this);
    pnlHeader[4] = stats_->findChild<QLabel*>(QStringLiteral("pnlHeader_4"));
    right->addWidget(stats_);
    // Until now the panels were children of the frame. Joining the columns to the layout of
    // central makes them children of central, which is why deleting the central widget in the
    // destructor takes them along.
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    top->addLayout(columns, 1);

    // Controls kept out of sight.
    cmd_Form = new QPushButton(QStringLiteral("Form Control"), central);
    cmd_Form->setObjectName(QStringLiteral("cmd_Form"));
    cmd_Form->hide();
    // Pressing this hidden button is the same as Exit > Cancel.
    connect(cmd_Form, &QPushButton::clicked, this, [this] { mnu_Exit_Click(1); });
    cmd_ssChange = new QPushButton(QStringLiteral("ss Change Control"), central);
    cmd_ssChange->setObjectName(QStringLiteral("cmd_ssChange"));
    cmd_ssChange->hide();
    connect(cmd_ssChange, &QPushButton::clicked, this, [this] { cmd_ssChange_Click(); });
    txt_LoseFocus = new QLineEdit(central);
    txt_LoseFocus->setObjectName(QStringLiteral("txt_LoseFocus"));
    txt_LoseFocus->hide();
    setCentralWidget(central);
    buildInfoButtons();
    // Comes after the panels are made, since it connects to data_, corrections_ and stats_; what
    // they signal during their own construction is not heard here.
    connectPanels();
}

void DataEntryTemplate::connectPanels() {
    connect(data_, &MeasurementDataPanel::measurementUnitsChosen, this,
            [this](int previousShift, int shift) {
                // The statistics panel follows the decimal shift first, then the rows are
                // refreshed, and the recomputation comes last because it takes the statistics from
                // the grid.
                stats_->followDecimalShift(previousShift, shift);
                data_->refreshRows(2);
                ComputeGridStatistics();
            });
    connect(data_, &MeasurementDataPanel::deviationUnitsChosen, this, [this] {
        data_->refreshRows(1);
        ComputeGridStatistics();
    });
    // While the grid holds no sample, a change of the units option rewrites nothing; choosing a
    // computed correction, below, always does.
    connect(corrections_, &SampleCorrectionsPanel::unitsOptionChosen, this, [this] {
        if (gridHoldsSample())
            ShowConfidenceLimits();
    });
    connect(corrections_, &SampleCorrectionsPanel::computedCorrectionChosen, this,
            [this] { ShowConfidenceLimits(); });
    connect(stats_, &ComputedStatisticsPanel::valuesChanged, this,
            [this] { ShowConfidenceLimits(); });
    // Releasing and setting the override form a pair. With a typed mean of 5 over four filled
    // rows, the release stores 5, notes 4 rows and computes from the grid; setting the override
    // again puts the 5 back. The store must come first, before the flags and statistics change.
    // During loading nothing is stored and the grid is not marked as changed.
    connect(stats_, &ComputedStatisticsPanel::overrideReleased, this, [this] {
        // The override's summary is set aside for the override checked again.
        if (!loading_)
            setAsideForOverride_ = SetAsideSummary{form_.stats, false, form_.meanTyped,
                                                   form_.sampleSizeTyped};
        parts_.record.filledRows[p_] = LastFilledRow(SS, 1);
        // With rows in the grid the sample size is counted from them. An empty grid has nothing to
        // count, so a typed size stays marked as typed.
        if (parts_.record.filledRows[p_] > 0)
            form_.sampleSizeTyped = false;
        ComputeGridStatistics();
        if (!loading_)
            gridChanged_ = true;
    });
    connect(stats_, &ComputedStatisticsPanel::overrideSet, this, [this] {
        // Nothing is stored when the override is set without an earlier release, and the form then
        // stays as it is.
        if (!setAsideForOverride_)
            return;
        // The stored choice of mean uncertainty is not put back: the release stored a plain false
        // for it.
        form_.stats = setAsideForOverride_->stats;
        form_.meanTyped = setAsideForOverride_->meanTyped;
        form_.sampleSizeTyped = setAsideForOverride_->sampleSizeTyped;
        // Each stored summary serves once; the next one comes from the next release.
        setAsideForOverride_.reset();
        ComputeGridStatistics();
    });
}

QWidget* DataEntryTemplate::buildParameterStrip() {
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("ParameterStrip"));
    auto* g = new QGridLayout(strip);
    g->setContentsMargins(0, 0, 0, 2);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(2);
    pnlHeader[0] = dataEntryHeader(strip, QStringLiteral("pnlHeader_0"),
                                   QStringLiteral("  Subject Parameter Tolerance Information"));
    g->addWidget(pnlHeader[0], 0, 0, 1, 4);
    const QStringList labels{QStringLiteral("Nominal Value"), QStringLiteral("Full Scale"),
                             QStringLiteral("Lower Range Limit"),
                             QStringLiteral("Upper Range Limit")};
    // The caption index is also the grid column, so the captions must keep the order of the value
    // panels placed in row 2 below.
    for (int i = 0; i < 4; ++i) {
        pnl_ParameterLabel[i] =
            dataEntryCaption(strip, QStringLiteral("pnl_ParameterLabel_%1").arg(i), labels[i]);
        pnl_ParameterLabel[i]->setAlignment(Qt::AlignCenter);
        g->addWidget(pnl_ParameterLabel[i], 1, i);
    }
    pnl_NominalValue = dataEntryValuePanel(strip, QStringLiteral("pnl_NominalValue"));
    pnl_FullScale = dataEntryValuePanel(strip, QStringLiteral("pnl_FullScale"));
    pnl_Range[0] = dataEntryValuePanel(strip, QStringLiteral("pnl_Range_0"));
    pnl_Range[1] = dataEntryValuePanel(strip, QStringLiteral("pnl_Range_1"));
    g->addWidget(pnl_NominalValue, 2, 0);
    g->addWidget(pnl_FullScale, 2, 1);
    g->addWidget(pnl_Range[0], 2, 2);
    g->addWidget(pnl_Range[1], 2, 3);
    // Only the proportion counts: 3684 + 3 x 2676 = 11712, so the nominal value gets about 31 % of
    // the spare width and each of the other columns about 23 %.
    g->setColumnStretch(0, 3684);
    for (int i = 1; i < 4; ++i)
        g->setColumnStretch(i, 2676);
    return strip;
}

QWidget* DataEntryTemplate::buildSamplingOptions() {
    auto* panel = new QFrame(this);
    styleDataEntryGroup(panel, QStringLiteral("pnl_SamplingOptions"));
    pnl_SamplingOptions = panel;
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(2, 2, 2, 2);
    pnlHeader[5] =
        dataEntryHeader(panel, QStringLiteral("pnlHeader_5"), QStringLiteral("  Sampling Options"));
    v->addWidget(pnlHeader[5]);
    auto* h = new QHBoxLayout();
    // A name's position is the index handed to opt_SampleType_Click, so reordering the names
    // changes which sample type a button chooses.
    const QStringList names{QStringLiteral("Sampled Values"), QStringLiteral("Sampled Cells"),
                            QStringLiteral("Sampled Mean Values"), QStringLiteral("Mixed")};
    for (int i = 0; i < 4; ++i) {
        opt_SampleType[i] = new QRadioButton(names[i], panel);
        opt_SampleType[i]->setObjectName(QStringLiteral("opt_SampleType_%1").arg(i));
        h->addWidget(opt_SampleType[i]);
        // clicked comes from the user or from click(), not from setChecked, so code can show a
        // sample type without running the handler. It also comes when the option already chosen is
        // clicked again. Being children of one panel, the buttons exclude each other.
        connect(opt_SampleType[i], &QRadioButton::clicked, this,
                [this, i] { opt_SampleType_Click(i); });
    }
    v->addLayout(h);
    return panel;
}

void DataEntryTemplate::buildMenus() {
    QMenuBar* bar = menuBar();
    QMenu* exitMenu = bar->addMenu(QStringLiteral("E&xit"));
    exitMenu->setObjectName(QStringLiteral("mnu_ExitMenu"));
    QAction* ok = exitMenu->addAction(QStringLiteral("&OK"));
    ok->setObjectName(QStringLiteral("mnu_Exit_0"));
    connect(ok, &QAction::triggered, this, [this] { mnu_Exit_Click(0); });
    QAction* cancel = exitMenu->addAction(QStringLiteral("&Cancel"));
    cancel->setObjectName(QStringLiteral("mnu_Exit_1"));
    connect(cancel, &QAction::triggered, this, [this] { mnu_Exit_Click(1); });
    // Called between Exit and Statistics because menus stand on the bar in the order they are
    // added.
    buildEditMenu();
    QMenu* stats = bar->addMenu(QStringLiteral("&Statistics"));
    stats->setObjectName(QStringLiteral("mnu_StatisticsMenu"));
    mnu_Statistics[0] = stats->addAction(QStringLiteral("&Sample Statistics / Normality Test"));
    mnu_Statistics[0]->setObjectName(QStringLiteral("mnu_Statistics_0"));
    mnu_Statistics[1] = stats->addAction(QStringLiteral("Sample Size &Evaluator"));
    mnu_Statistics[1]->setObjectName(QStringLiteral("mnu_Statistics_1"));
    for (int i = 0; i < 2; ++i)
        connect(mnu_Statistics[i], &QAction::triggered, this,
                [this, i] { mnu_Statistics_Click(i); });
    QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("mnu_ToolsMenu"));
    mnu_SampleSize = tools->addAction(QStringLiteral("&Degrees of Freedom Estimator"));
    mnu_SampleSize->setObjectName(QStringLiteral("mnu_SampleSize"));
    connect(mnu_SampleSize, &QAction::triggered, this, [this] { mnu_SampleSize_Click(); });
    QMenu* outliers = bar->addMenu(QStringLiteral("&Outliers"));
    outliers->setObjectName(QStringLiteral("mnu_OutlierList"));
    const QStringList outlierCaptions{
        QStringLiteral("&Remove"),         QStringLiteral("Re&store"), QStringLiteral("&Highlight"),
        QStringLiteral("&Undo Highlight"), QStringLiteral("&Exclude"), QStringLiteral("&Include")};
    for (int i = 0; i < 6; ++i) {
        mnu_Outliers[i] = outliers->addAction(outlierCaptions[i]);
        mnu_Outliers[i]->setObjectName(QStringLiteral("mnu_Outliers_%1").arg(i));
        // Qt flips the check mark before it sends triggered, so mnu_Outliers_Click finds the new
        // state. No action group ties the commands together, so ticking one does not clear
        // another.
        mnu_Outliers[i]->setCheckable(true);
        // Disabled from the start; a command can be chosen only after its enabled state has been
        // set.
        mnu_Outliers[i]->setEnabled(false);
        connect(mnu_Outliers[i], &QAction::triggered, this, [this, i] { mnu_Outliers_Click(i); });
    }
    // An action placed straight on the bar has no list to open: one click recomputes.
    QAction* recalc = bar->addAction(QStringLiteral("Reca&lc"));
    recalc->setObjectName(QStringLiteral("mnu_Recalc"));
    connect(recalc, &QAction::triggered, this, [this] { ComputeGridStatistics(); });
    buildOutputMenus(bar, tools);
}

void DataEntryTemplate::buildEditMenu() {
    mnu_Edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    mnu_Edit->setObjectName(QStringLiteral("mnu_Edit"));
    mnu_Edit_Undo = mnu_Edit->addAction(QStringLiteral("&Undo"));
    mnu_Edit_Undo->setObjectName(QStringLiteral("mnu_Edit_Undo"));
    connect(mnu_Edit_Undo, &QAction::triggered, this, [this] { mnu_Edit_Undo_Click(); });
    mnu_Edit->addSeparator()->setObjectName(QStringLiteral("UndoSep"));
    // The separators are named and kept with the items.
    std::vector<MenuItem> items = GridEditItems();
    // The five entries added here take the numbers 9 to 13, so GridEditItems has to supply exactly
    // eight. With fewer, the loop below would read past the end; with more, the last ones would be
    // left out and the command numbers would move.
    items.insert(items.end(), {{"Copy Do&wn", QKeySequence(Qt::CTRL | Qt::Key_D)},
                               {},
                               {"Copy &Histogram"},
                               {},
                               {"Update U&nits"}});
    // Commands count from 1 and the list from 0, so command 13 is items[12]. Slot 0 of
    // mnu_Edit_Action stays null, and a loop over the array has to start at 1.
    for (int i = 1; i <= 13; ++i) {
        const MenuItem& it = items[static_cast<size_t>(i - 1)];
        // An entry without a caption becomes a separator and still uses up a number, so the
        // commands after it keep theirs.
        QAction* a = !it.caption ? mnu_Edit->addSeparator()
                                 : mnu_Edit->addAction(QString::fromLatin1(it.caption));
        a->setObjectName(QStringLiteral("mnu_Edit_Action_%1").arg(i));
        if (!it.keys.isEmpty())
            a->setShortcut(it.keys);
        if (!a->isSeparator())
            connect(a, &QAction::triggered, this, [this, i] { mnu_Edit_Action_Click(i); });
        mnu_Edit_Action[static_cast<size_t>(i)] = a;
    }
    // "Select All" shows only while the grid has the focus.
    mnu_Edit_Action[5]->setVisible(false);
    // Opening the menu refreshes its states, but a shortcut such as Ctrl+D works without opening
    // it. That is why the focus watch in the constructor updates them as well.
    connect(mnu_Edit, &QMenu::aboutToShow, this, [this] { mnu_Edit_Click(); });
}

// The grid must be filled before this is called. click() also works on a hidden button and runs
// cmd_ssChange_Click before it returns, but it does nothing on a disabled one, so cmd_ssChange has
// to stay enabled.
void DataEntryTemplate::sampledValuesChanged() {
    cmd_ssChange->click();
}
