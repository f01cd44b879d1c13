// The worksheet's panels: the parameter strip on top; sampling options,
// measurement data and corrections on the left; histogram and computed
// statistics on the right.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/Screens.h"
#include "platform/ui/Chart.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/WindowHelpers.h"
#include "worksheets/dataentry/DataEntryTemplate.h"

namespace {

const QColor kCaptionPanel(155, 150, 120);
const QColor kHeaderRow(220, 200, 140);
const QColor kOddRows(245, 240, 210);
const QColor kEvenRows(255, 250, 230);

QLabel* header(QWidget* parent, const QString& name, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAutoFillBackground(true);
    return l;
}

QLabel* caption(QWidget* parent, const QString& name, const QString& text) {
    QLabel* l = LabelPanel(parent, name, text);
    l->setFrameShadow(QFrame::Plain);
    l->setFrameShape(QFrame::NoFrame);
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, kCaptionPanel);
    pal.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(pal);
    return l;
}

QLabel* valuePanel(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QLineEdit* entry(QWidget* parent, const QString& name, bool readOnly = false) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignRight);
    e->setReadOnly(readOnly);
    return e;
}

QFrame* group(QWidget* parent, const QString& name) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::StyledPanel);
    f->setFrameShadow(QFrame::Raised);
    return f;
}

}  // namespace

DataEntryTemplate::DataEntryTemplate(const StateGroups& groups, QWidget* parent)
    : QMainWindow(parent),
      analysis_(groups.analysis),
      session_(groups.session),
      settings_(groups.settings) {
    setObjectName(Screen::DataEntryTemplate);
    setWindowTitle(QStringLiteral("Measurement Data Entry Worksheet"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildWindow();
    buildMenus();
    // The grid's focus, its cell editor included, and the Edit menu's states follow the focus.
    focusWatch_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            if (closing_)
                return;
            const auto inGrid = [this](const QWidget* w) {
                return w && (w == SS || SS->isAncestorOf(w));
            };
            if (inGrid(now) && !inGrid(old))
                SS_GotFocus();
            else if (inGrid(old) && !inGrid(now))
                SS_LostFocus();
            if (now && now->window() == this)
                updateEditMenu(now);
        });
}

DataEntryTemplate::~DataEntryTemplate() {
    // The focus moves, and an open cell editor commits, while the controls
    // go: nothing may answer them then.
    closing_ = true;
    disconnect(focusWatch_);
    if (SS)
        SS->disconnect(this);
}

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
    left->addWidget(buildMeasurementData(), 1);
    left->addWidget(buildCorrections());
    auto* right = new QVBoxLayout();
    right->addWidget(buildHistogram(), 1);
    right->addWidget(buildComputedStats());
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    top->addLayout(columns, 1);

    // Controls kept out of sight.
    cmd_Form = new QPushButton(QStringLiteral("Form Control"), central);
    cmd_Form->setObjectName(QStringLiteral("cmd_Form"));
    cmd_Form->hide();
    connect(cmd_Form, &QPushButton::clicked, this, [this] { mnu_Exit_Click(1); });
    cmd_ssChange = new QPushButton(QStringLiteral("ss Change Control"), central);
    cmd_ssChange->setObjectName(QStringLiteral("cmd_ssChange"));
    cmd_ssChange->hide();
    connect(cmd_ssChange, &QPushButton::clicked, this, [this] { cmd_ssChange_Click(); });
    txt_LoseFocus = new QLineEdit(central);
    txt_LoseFocus->setObjectName(QStringLiteral("txt_LoseFocus"));
    txt_LoseFocus->hide();
    NominalUnitsBox = new QComboBox(central);
    NominalUnitsBox->setObjectName(QStringLiteral("NominalUnitsBox"));
    NominalUnitsBox->hide();
    OffsetUnitsBox = new QComboBox(central);
    OffsetUnitsBox->setObjectName(QStringLiteral("OffsetUnitsBox"));
    OffsetUnitsBox->hide();
    setCentralWidget(central);
    buildInfoButtons();
}

QWidget* DataEntryTemplate::buildParameterStrip() {
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("ParameterStrip"));
    auto* g = new QGridLayout(strip);
    g->setContentsMargins(0, 0, 0, 2);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(2);
    pnlHeader[0] = header(strip, QStringLiteral("pnlHeader_0"),
                          QStringLiteral("  Subject Parameter Tolerance Information"));
    g->addWidget(pnlHeader[0], 0, 0, 1, 4);
    const QStringList labels{QStringLiteral("Nominal Value"), QStringLiteral("Full Scale"),
                             QStringLiteral("Lower Range Limit"),
                             QStringLiteral("Upper Range Limit")};
    for (int i = 0; i < 4; ++i) {
        pnl_ParameterLabel[i] =
            caption(strip, QStringLiteral("pnl_ParameterLabel_%1").arg(i), labels[i]);
        pnl_ParameterLabel[i]->setAlignment(Qt::AlignCenter);
        g->addWidget(pnl_ParameterLabel[i], 1, i);
    }
    pnl_NominalValue = valuePanel(strip, QStringLiteral("pnl_NominalValue"));
    pnl_FullScale = valuePanel(strip, QStringLiteral("pnl_FullScale"));
    pnl_Range[0] = valuePanel(strip, QStringLiteral("pnl_Range_0"));
    pnl_Range[1] = valuePanel(strip, QStringLiteral("pnl_Range_1"));
    g->addWidget(pnl_NominalValue, 2, 0);
    g->addWidget(pnl_FullScale, 2, 1);
    g->addWidget(pnl_Range[0], 2, 2);
    g->addWidget(pnl_Range[1], 2, 3);
    g->setColumnStretch(0, 3684);
    for (int i = 1; i < 4; ++i)
        g->setColumnStretch(i, 2676);
    return strip;
}

QWidget* DataEntryTemplate::buildSamplingOptions() {
    QFrame* panel = group(this, QStringLiteral("pnl_SamplingOptions"));
    pnl_SamplingOptions = panel;
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(2, 2, 2, 2);
    pnlHeader[5] =
        header(panel, QStringLiteral("pnlHeader_5"), QStringLiteral("  Sampling Options"));
    v->addWidget(pnlHeader[5]);
    auto* h = new QHBoxLayout();
    const QStringList names{QStringLiteral("Sampled Values"), QStringLiteral("Sampled Cells"),
                            QStringLiteral("Sampled Mean Values"), QStringLiteral("Mixed")};
    for (int i = 0; i < 4; ++i) {
        opt_SampleType[i] = new QRadioButton(names[i], panel);
        opt_SampleType[i]->setObjectName(QStringLiteral("opt_SampleType_%1").arg(i));
        h->addWidget(opt_SampleType[i]);
        connect(opt_SampleType[i], &QRadioButton::clicked, this,
                [this, i] { opt_SampleType_Click(i); });
    }
    v->addLayout(h);
    return panel;
}

QWidget* DataEntryTemplate::buildMeasurementData() {
    pnl_MeasurementData = group(this, QStringLiteral("pnl_MeasurementData"));
    auto* v = new QVBoxLayout(pnl_MeasurementData);
    v->setContentsMargins(2, 2, 2, 2);
    pnlHeader[1] = header(pnl_MeasurementData, QStringLiteral("pnlHeader_1"),
                          QStringLiteral("  Measurement Results"));
    v->addWidget(pnlHeader[1]);
    auto* labels = new QGridLayout();
    labels->setHorizontalSpacing(8);
    pnl_UnitsLabel[0] = caption(pnl_MeasurementData, QStringLiteral("pnl_UnitsLabel_0"),
                                QStringLiteral("Measured Values"));
    pnl_UnitsLabel[1] = caption(pnl_MeasurementData, QStringLiteral("pnl_UnitsLabel_1"),
                                QStringLiteral("Deviations from Nominal"));
    MeasUnitsBox = new QComboBox(pnl_MeasurementData);
    MeasUnitsBox->setObjectName(QStringLiteral("MeasUnitsBox"));
    DevUnitsBox = new QComboBox(pnl_MeasurementData);
    DevUnitsBox->setObjectName(QStringLiteral("DevUnitsBox"));
    for (int i = 0; i < 2; ++i) {
        pnl_UnitsLabel[i]->setAlignment(Qt::AlignCenter);
        labels->addWidget(pnl_UnitsLabel[i], 0, i);
    }
    labels->addWidget(PanelWith(pnl_MeasurementData, QStringLiteral("PnlBox_0"), MeasUnitsBox), 1,
                      0);
    labels->addWidget(PanelWith(pnl_MeasurementData, QStringLiteral("PnlBox_1"), DevUnitsBox), 1,
                      1);
    v->addLayout(labels);
    connect(MeasUnitsBox, &QComboBox::activated, this, [this] { MeasUnitsBox_Change(); });
    connect(DevUnitsBox, &QComboBox::activated, this, [this] { DevUnitsBox_Change(); });

    SS = new SpreadGrid(pnl_MeasurementData);
    SS->setObjectName(QStringLiteral("SS"));
    SS->setMaxCols(4);
    SS->setMaxRows(2000);
    SS->setEnterMovesDown(true);  // a column of readings is typed one below the other
    SS->setSelectionMode(QAbstractItemView::ContiguousSelection);
    SS->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    SS->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SS->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    v->addWidget(SS, 1);
    connect(SS, &SpreadGrid::cellEdited, this,
            [this](int row, int column) { gridCellEdited(row, column); });
    connect(SS, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        beforeEdit_ = {row + 1, column + 1, SS->cellText(row + 1, column + 1), true};
    });
    SS->installEventFilter(this);
    return pnl_MeasurementData;
}

QWidget* DataEntryTemplate::buildCorrections() {
    QFrame* panel = group(this, QStringLiteral("pnl_Corrections"));
    auto* g = new QGridLayout(panel);
    g->setContentsMargins(2, 2, 2, 2);
    pnlHeader[3] =
        header(panel, QStringLiteral("pnlHeader_3"), QStringLiteral("  Correction Factors"));
    g->addWidget(pnlHeader[3], 0, 0, 1, 3);
    CorrectionFactorOpt[0] = new QRadioButton(QStringLiteral("Measured Units"), panel);
    CorrectionFactorOpt[0]->setObjectName(QStringLiteral("CorrectionFactorOpt_0"));
    CorrectionFactorOpt[1] = new QRadioButton(QStringLiteral("Deviation Units"), panel);
    CorrectionFactorOpt[1]->setObjectName(QStringLiteral("CorrectionFactorOpt_1"));
    g->addWidget(CorrectionFactorOpt[0], 1, 0);
    g->addWidget(CorrectionFactorOpt[1], 1, 1);
    g->addWidget(caption(panel, QStringLiteral("pnl_CorrLabel_0"),
                         QStringLiteral("Parameter Bias Correction")),
                 2, 0);
    CorrectionFactorBox = entry(panel, QStringLiteral("CorrectionFactorBox"));
    g->addWidget(PanelWith(panel, QStringLiteral("pnl_CorrectionFactor"), CorrectionFactorBox), 2,
                 1);
    chk_IncludeOffset = new QCheckBox(QStringLiteral("Apply to Sample"), panel);
    chk_IncludeOffset->setObjectName(QStringLiteral("chk_IncludeOffset"));
    g->addWidget(chk_IncludeOffset, 2, 2);
    g->addWidget(
        caption(panel, QStringLiteral("pnl_CorrLabel_1"), QStringLiteral("Environment Correction")),
        3, 0);
    txt_EnvCorrection = entry(panel, QStringLiteral("txt_EnvCorrection"));
    g->addWidget(PanelWith(panel, QStringLiteral("pnl_EnvCorrection"), txt_EnvCorrection), 3, 1);
    chk_ComputedValue = new QCheckBox(QStringLiteral("From Worksheet"), panel);
    chk_ComputedValue->setObjectName(QStringLiteral("chk_ComputedValue"));
    g->addWidget(chk_ComputedValue, 3, 2);
    for (QRadioButton* o : CorrectionFactorOpt)
        connect(o, &QRadioButton::clicked, this, [this] { CorrectionFactorOpt_Click(); });
    connect(chk_ComputedValue, &QCheckBox::clicked, this, [this] { chk_ComputedValue_Click(); });
    connect(chk_IncludeOffset, &QCheckBox::clicked, this, [this] { chk_IncludeOffset_Click(); });
    for (QLineEdit* e : {CorrectionFactorBox, txt_EnvCorrection})
        watchEntry(e);
    return panel;
}

QWidget* DataEntryTemplate::buildHistogram() {
    QFrame* panel = group(this, QStringLiteral("pnl_Histogram"));
    auto* g = new QGridLayout(panel);
    g->setContentsMargins(2, 2, 2, 2);
    pnlHeader[2] = header(panel, QStringLiteral("pnlHeader_2"), QStringLiteral("Sample Histogram"));
    pnlHeader[2]->setAlignment(Qt::AlignCenter);
    g->addWidget(pnlHeader[2], 0, 0, 1, 3);
    auto* strip = new QVBoxLayout();
    QLabel* columnsLabel =
        caption(panel, QStringLiteral("pnl_NumColumns_Lbl"), QStringLiteral("#\nColumns"));
    columnsLabel->setAlignment(Qt::AlignCenter);
    columnsLabel->setToolTip(QStringLiteral("Number of histogram columns"));
    strip->addWidget(columnsLabel);
    NumberOfColumnsBox = entry(panel, QStringLiteral("NumberOfColumnsBox"));
    NumberOfColumnsBox->setMaximumWidth(60);
    strip->addWidget(PanelWith(panel, QStringLiteral("pnl_NumberColumns"), NumberOfColumnsBox));
    auto* autoColumn = new QPushButton(QStringLiteral("Auto"), panel);
    autoColumn->setObjectName(QStringLiteral("cmd_AutoColumn"));
    strip->addWidget(autoColumn);
    auto* draw = new QPushButton(QStringLiteral("Draw"), panel);
    draw->setObjectName(QStringLiteral("CmdDraw"));
    draw->setToolTip(QStringLiteral("Plot histogram"));
    strip->addWidget(draw);
    strip->addStretch(1);
    g->addLayout(strip, 1, 0);
    Graph1 = new Chart(panel);
    Graph1->setObjectName(QStringLiteral("Graph1"));
    Graph1->setFontFamily(QStringLiteral("Arial"));
    Graph1->setMinimumHeight(160);
    g->addWidget(Graph1, 1, 1, 1, 2);
    opt_HistogramValues[0] = new QRadioButton(QStringLiteral("Measured Values"), panel);
    opt_HistogramValues[0]->setObjectName(QStringLiteral("opt_HistogramValues_0"));
    opt_HistogramValues[0]->setToolTip(QStringLiteral("Display measured values"));
    opt_HistogramValues[1] = new QRadioButton(QStringLiteral("Deviations"), panel);
    opt_HistogramValues[1]->setObjectName(QStringLiteral("opt_HistogramValues_1"));
    opt_HistogramValues[1]->setToolTip(QStringLiteral("Display deviations from nominal"));
    g->addWidget(opt_HistogramValues[0], 2, 1);
    g->addWidget(opt_HistogramValues[1], 2, 2);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);
    g->setRowStretch(1, 1);
    autoColumn->setCursor(Qt::PointingHandCursor);
    draw->setCursor(Qt::PointingHandCursor);
    connect(autoColumn, &QPushButton::clicked, this, [this] { cmd_AutoColumn_Click(); });
    connect(draw, &QPushButton::clicked, this, [this] {
        if (!loading_ && !suppressEvents_)
            DrawHistogram();
    });
    for (int i = 0; i < 2; ++i)
        connect(opt_HistogramValues[i], &QRadioButton::clicked, this,
                [this, i] { opt_HistogramValues_Click(i); });
    NumberOfColumnsBox->installEventFilter(this);
    return panel;
}

QWidget* DataEntryTemplate::buildComputedStats() {
    QFrame* panel = group(this, QStringLiteral("pnl_ComputedStats"));
    auto* g = new QGridLayout(panel);
    g->setContentsMargins(2, 2, 2, 2);
    g->setVerticalSpacing(2);
    pnlHeader[4] =
        header(panel, QStringLiteral("pnlHeader_4"), QStringLiteral("Computed Statistics"));
    pnlHeader[4]->setAlignment(Qt::AlignCenter);
    g->addWidget(pnlHeader[4], 0, 0, 1, 3);
    const QStringList captions{QStringLiteral("Sample Size"),
                               QStringLiteral("Sample Mean"),
                               QStringLiteral("Mean Deviation from Nominal"),
                               QStringLiteral("Sample Standard Deviation"),
                               QStringLiteral("Within Sample Sigma"),
                               QStringLiteral("Between Sample Sigma"),
                               QStringLiteral("Confidence Level (%)"),
                               QStringLiteral("Coverage Factor"),
                               QStringLiteral("Confidence Limits"),
                               QStringLiteral("Standard Deviation of the Mean")};
    SampleSizeBox = entry(panel, QStringLiteral("SampleSizeBox"));
    MeanBox = entry(panel, QStringLiteral("MeanBox"));
    MeanDeviationBox = entry(panel, QStringLiteral("MeanDeviationBox"), true);
    StandardDeviationBox = entry(panel, QStringLiteral("StandardDeviationBox"));
    txt_WithinSample = entry(panel, QStringLiteral("txt_WithinSample"), true);
    txt_PopulationSigma = entry(panel, QStringLiteral("txt_PopulationSigma"));
    txt_BetweenSample = entry(panel, QStringLiteral("txt_BetweenSample"), true);
    txt_PopulationSize = entry(panel, QStringLiteral("txt_PopulationSize"));
    ConfidenceLevelBox = entry(panel, QStringLiteral("ConfidenceLevelBox"));
    StudentsTBox = entry(panel, QStringLiteral("StudentsTBox"));
    ConfidenceLimitsBox = entry(panel, QStringLiteral("ConfidenceLimitsBox"));
    txt_MeanSigma = entry(panel, QStringLiteral("txt_MeanSigma"), true);
    const std::array<std::array<QLineEdit*, 2>, 10> boxes{{{SampleSizeBox, nullptr},
                                                           {MeanBox, nullptr},
                                                           {MeanDeviationBox, nullptr},
                                                           {StandardDeviationBox, nullptr},
                                                           {txt_WithinSample, txt_PopulationSigma},
                                                           {txt_BetweenSample, txt_PopulationSize},
                                                           {ConfidenceLevelBox, nullptr},
                                                           {StudentsTBox, nullptr},
                                                           {ConfidenceLimitsBox, nullptr},
                                                           {txt_MeanSigma, nullptr}}};
    for (int i = 0; i < 10; ++i) {
        pnl_StatsLabel[i] = caption(panel, QStringLiteral("pnl_StatsLabel_%1").arg(i), captions[i]);
        g->addWidget(pnl_StatsLabel[i], i + 1, 0);
        auto* holder = new QFrame(panel);
        holder->setObjectName(QStringLiteral("pnl_StatsText_%1").arg(i));
        auto* h = new QHBoxLayout(holder);
        h->setContentsMargins(2, 0, 2, 0);
        for (QLineEdit* b : boxes[i]) {
            if (!b)
                continue;
            b->setParent(holder);
            h->addWidget(b);
        }
        g->addWidget(holder, i + 1, 1, 1, 2);
    }
    txt_PopulationSigma->hide();
    txt_PopulationSize->hide();
    auto* precisionRow = new QHBoxLayout();
    precisionRow->addWidget(
        caption(panel, QStringLiteral("pnl_PrecisionLabel"), QStringLiteral("Display Precision")));
    txt_DispPrecision = entry(panel, QStringLiteral("txt_DispPrecision"));
    txt_DispPrecision->setMaximumWidth(50);
    precisionRow->addWidget(PanelWith(panel, QStringLiteral("Pnl_0"), txt_DispPrecision));
    auto* spin = new QWidget(panel);
    spin->setObjectName(QStringLiteral("Spin1"));
    auto* spinLayout = new QVBoxLayout(spin);
    spinLayout->setContentsMargins(0, 0, 0, 0);
    spinLayout->setSpacing(0);
    for (int i : {1, 0}) {
        Spin1[i] = new QToolButton(spin);
        Spin1[i]->setObjectName(QStringLiteral("Spin1_%1").arg(i));
        Spin1[i]->setArrowType(i == 1 ? Qt::UpArrow : Qt::DownArrow);
        Spin1[i]->setToolTip(i == 1 ? QStringLiteral("More decimals")
                                    : QStringLiteral("Fewer decimals"));
        Spin1[i]->setFixedSize(16, 10);
        spinLayout->addWidget(Spin1[i]);
        connect(Spin1[i], &QToolButton::clicked, this, [this, i] { Spin1_Click(i == 1); });
    }
    precisionRow->addWidget(spin);
    precisionRow->addStretch(1);
    connect(txt_DispPrecision, &QLineEdit::textChanged, this,
            [this] { txt_DispPrecision_Change(); });
    g->addLayout(precisionRow, 11, 0);
    SamplingDistrChkBox = new QCheckBox(QStringLiteral("Use Uncertainty in the Mean"), panel);
    SamplingDistrChkBox->setObjectName(QStringLiteral("SamplingDistrChkBox"));
    g->addWidget(SamplingDistrChkBox, 11, 1, 1, 2);
    chk_Override = new QCheckBox(QStringLiteral("Override Sample Size and Uncertainty"), panel);
    chk_Override->setObjectName(QStringLiteral("chk_Override"));
    g->addWidget(chk_Override, 12, 1, 1, 2);
    connect(SamplingDistrChkBox, &QCheckBox::clicked, this,
            [this] { SamplingDistrChkBox_Click(); });
    connect(chk_Override, &QCheckBox::clicked, this, [this] { chk_Override_Click(); });
    for (QLineEdit* e :
         {SampleSizeBox, MeanBox, MeanDeviationBox, StandardDeviationBox, txt_WithinSample,
          txt_BetweenSample, txt_PopulationSigma, txt_PopulationSize, ConfidenceLevelBox,
          StudentsTBox, ConfidenceLimitsBox, txt_MeanSigma, txt_DispPrecision})
        watchEntry(e);
    g->setColumnStretch(0, 2556);
    g->setColumnStretch(1, 2796);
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
        mnu_Outliers[i]->setCheckable(true);
        mnu_Outliers[i]->setEnabled(false);
        connect(mnu_Outliers[i], &QAction::triggered, this, [this, i] { mnu_Outliers_Click(i); });
    }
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
    struct Item {
        const char* caption;
        QKeySequence keys;
    };
    const std::array<Item, 13> items{{{"Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X)},
                                      {"&Copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
                                      {"&Paste", QKeySequence(Qt::CTRL | Qt::Key_V)},
                                      {"&Delete", QKeySequence(Qt::Key_Delete)},
                                      {"Select &All", QKeySequence(Qt::CTRL | Qt::Key_A)},
                                      {"-", {}},
                                      {"&Insert Row", QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
                                      {"Delete &Row", QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
                                      {"Copy Do&wn", QKeySequence(Qt::CTRL | Qt::Key_D)},
                                      {"-", {}},
                                      {"Copy &Histogram", {}},
                                      {"-", {}},
                                      {"Update U&nits", {}}}};
    for (int i = 1; i <= 13; ++i) {
        const Item& it = items[static_cast<size_t>(i - 1)];
        QAction* a = QLatin1String(it.caption) == QLatin1String("-")
                         ? mnu_Edit->addSeparator()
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
    connect(mnu_Edit, &QMenu::aboutToShow, this, [this] { mnu_Edit_Click(); });
}

void DataEntryTemplate::ShadeGridColumns() {
    SS->SetOddEvenRowColor(kOddRows, Qt::black, kEvenRows, Qt::black);
    SS->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(%1, %2, %3); "
                       "border: 1px solid rgb(160, 150, 110); }")
            .arg(kHeaderRow.red())
            .arg(kHeaderRow.green())
            .arg(kHeaderRow.blue()));
    SS->verticalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(%1, %2, %3); }")
            .arg(kHeaderRow.red())
            .arg(kHeaderRow.green())
            .arg(kHeaderRow.blue()));
}
