/*
 * Builds a modal results window, runs the SMPC estimate while it is being constructed, and shows
 * the outcome in two grids and a set of panels. The numbers are held in nominal units; changing
 * the units or the display option reformats them through ShowResults, while a new confidence level
 * rescales the limits in place. Choices made in the window are written into p_ as the user works,
 * so load keeps a copy from just after the estimate, and closing without OK puts it back. OK
 * compares the controls with their state after the first ShowResults to decide whether the
 * analysis has changed. If the estimate fails, loaded_ is never set and the window is not shown.
 */
#include "worksheets/dataentry/SPCResultsForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <functional>
#include <vector>

#include "core/MathLibrary.h"
#include "core/NotesText.h"
#include "core/Smpc.h"
#include "document/MainTableComputations.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/ToolbarImages.h"
#include "reports/PrintPreviewWindow.h"
#include "reports/SmpcReport.h"
#include "ui/ComputationFlags.h"
#include "ui/ContextHelp.h"
#include "ui/EditCommands.h"
#include "ui/HelpTopics.h"
#include "ui/NumberEntryBox.h"
#include "ui/RunExternal.h"
#include "ui/WorksheetMenus.h"
#include "ui/WorksheetServices.h"
#include "worksheets/dataentry/DataEntryControls.h"

namespace {

constexpr int kHelpContext = 154;
constexpr int kInfoContext = 807;
constexpr int kSmpcSection = 17;
const QString kTitle = QStringLiteral("SMPC Analysis");
const QString kInfinity = QString(QChar(0x221E));

// Format(x, FormatSignificant(ref, base)); a reference of 0 keeps the base.
QString significant(double x, double ref, const QString& base) {
    QString format = base;
    FormatSignificant(ref, base, format);
    return formatNumber(x, format);
}
QString fs(double x, const QString& base) {
    return significant(x, x, base);
}
QString shortest(double v) {
    return formatNumber(v, ShortestFormat(v, 0.001));
}

QLabel* header(QWidget* parent, const QString& name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral(
        "QLabel { background: rgb(0, 0, 128); color: white; font-weight: bold; padding: 2px; }"));
    return l;
}

QLabel* value(QWidget* parent, const QString& name) {
    return statisticPanel(parent, name, 110);
}

// A two-sided tolerance counts as having both sides; a one-sided tolerance answers true in just
// one of this pair, and fillTolerancePanels then leaves the other limit unwritten.
bool upperSide(const ParameterRecord& p) {
    return p.TwoSided || p.SingleSidedUpper;
}
bool lowerSide(const ParameterRecord& p) {
    return p.TwoSided || p.SingleSidedLower;
}

// The order is tied to the row numbers that ShowResults writes: 1 and 5 are the bias
// uncertainties, 2 to 4 the subject sample, 6 to 8 the measuring sample, 9 the other process
// uncertainty and 10 the combined degrees of freedom. A label moved here needs its row number
// moved there as well, and the grid is built for exactly ten rows.
const char* const kSummaryLabels[10] = {
    "Subj. Param. Bias Uncertainty", "Sample Mean Value",
    "Sample Standard Uncertainty",   "Sample Degrees of Freedom",
    "Meas. Param. Bias Uncertainty", "Sample Mean Value",
    "Sample Standard Uncertainty",   "Sample Degrees of Freedom",
    "Other Process Uncertainty",     "Combined Degrees of Freedom"};

// Printing and preview both receive this one function, so the two produce the same report content.
bool smpcReportWriter(Analysis& a, Session& s, Settings& settings, ReportDocument& doc) {
    return PrintSmpcReport(a, s, settings, doc);
}

}  // namespace

// The widgets must exist before load, which writes into them. Construction can end with a window
// that must not be shown, so the caller has to ask loaded() before running it.
SPCResultsForm::SPCResultsForm(const SmpcWindowParts& parts, const Services& services,
                               QWidget* parent)
    : QDialog(parent), p_(parts), services_(services) {
    setHelpPage(this, 154);
    setObjectName(QStringLiteral("SPCResultsForm"));
    setModal(true);
    buildWindow();
    load();
}

void SPCResultsForm::buildWindow() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 0, 6, 6);
    auto* bar = new QMenuBar(this);
    outer->setMenuBar(bar);
    mnu[0] = bar->addAction(QStringLiteral("&OK"));
    mnu[1] = bar->addAction(QStringLiteral("&Copy Grid"));
    QMenu* print = bar->addMenu(QStringLiteral("&Print"));
    mnu[2] = print->menuAction();
    // The position in this list is the index mnu_Print_Click receives. The empty string becomes a
    // separator but still uses up index 3, so the fonts and nomenclature commands are 4 and 5.
    const QStringList prints{
        QStringLiteral("&Print"),         QStringLiteral("Pre&view"),
        QStringLiteral("&Include Notes"), QString(),
        QStringLiteral("Report &Fonts"),  QStringLiteral("Report &Nomenclature")};
    for (int i = 0; i < prints.size(); ++i) {
        mnu_Print[i] = prints[i].isEmpty() ? print->addSeparator() : print->addAction(prints[i]);
        mnu_Print[i]->setObjectName(QStringLiteral("mnu_Print_%1").arg(i));
        if (!prints[i].isEmpty())
            connect(mnu_Print[i], &QAction::triggered, this, [this, i] { mnu_Print_Click(i); });
    }
    mnu_Print[2]->setCheckable(true);
    mnu[3] = bar->addAction(QStringLiteral("&Notes"));
    for (int i = 0; i < 4; ++i) {
        mnu[i]->setObjectName(QStringLiteral("mnu_%1").arg(i));
        // Entry 2 is the Print menu itself. Its commands have their own handler, so it gets no
        // click connection here.
        if (i != 2)
            connect(mnu[i], &QAction::triggered, this, [this, i] { mnu_Click(i); });
    }
    addRunMenu(bar,
               {.menu = QStringLiteral("mnu_Run"),
                .item = QStringLiteral("mnu_Run_External_%1"),
                .separator = 3,
                .optionsCaption = QStringLiteral("&Run Options")},
               this, [this](int i) { mnu_Run_External_Click(i); });
    addMenuCommand(bar, QStringLiteral("mnu_Help"), QStringLiteral("&Help"), this,
                   [this] { mnu_Help_Click(); });

    buildToolbar();
    outer->addWidget(tb);

    // Pre-analysis data and the uncertainty analysis results side by side.
    auto* top = new QHBoxLayout();
    auto* left = new QVBoxLayout();
    left->setSpacing(3);
    pnlHeader[0] = header(this, QStringLiteral("pnlHeader_0"), QStringLiteral("Pre-Analysis Data"));
    left->addWidget(pnlHeader[0]);
    // Builds one parameter's group and stores the new labels and values in the members whose
    // addresses are passed in. One lambda can thus fill both the subject and the measuring set.
    // The three arrays run in parallel: upper limit, lower limit, then percentage, and load may
    // later give these captions another meaning.
    const auto parameterPanel = [&](const QString& name, const QString& title,
                                    std::array<QLabel**, 3> labels, std::array<QString, 3> names,
                                    std::array<QLabel**, 3> values,
                                    std::array<QString, 3> valueNames) {
        auto* frame = new QFrame(this);
        frame->setObjectName(name);
        frame->setFrameShape(QFrame::StyledPanel);
        auto* g = new QGridLayout(frame);
        g->setContentsMargins(4, 4, 4, 4);
        g->setSpacing(2);
        auto* t = new QLabel(title, frame);
        t->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
        g->addWidget(t, 0, 0, 1, 2);
        const QStringList captions{QStringLiteral("Upper Tolerance Limit"),
                                   QStringLiteral("Lower Tolerance Limit"),
                                   QStringLiteral("% In-Tolerance")};
        for (int i = 0; i < 3; ++i) {
            *labels[size_t(i)] = new QLabel(captions[i], frame);
            (*labels[size_t(i)])->setObjectName(names[size_t(i)]);
            *values[size_t(i)] = value(frame, valueNames[size_t(i)]);
            g->addWidget(*labels[size_t(i)], i + 1, 0);
            g->addWidget(*values[size_t(i)], i + 1, 1);
        }
        g->setColumnStretch(1, 1);
        return frame;
    };
    left->addWidget(parameterPanel(
        QStringLiteral("SSPanel1"), QStringLiteral("  Subject Parameter"),
        {&Label3, &Label7, &Label1},
        {QStringLiteral("Label3"), QStringLiteral("Label7"), QStringLiteral("Label1")},
        {&SUUpperOffsetPanel, &SULowerOffsetPanel, &pnl_SUPctInTol},
        {QStringLiteral("SUUpperOffsetPanel"), QStringLiteral("SULowerOffsetPanel"),
         QStringLiteral("pnl_SUPctInTol")}));
    left->addWidget(parameterPanel(
        QStringLiteral("SSPanel2"), QStringLiteral("  Measuring Parameter"),
        {&Label13, &Label2, &Label14},
        {QStringLiteral("Label13"), QStringLiteral("Label2"), QStringLiteral("Label14")},
        {&MTEUpperOffsetPanel, &MTELowerOffsetPanel, &pnl_MTEPctInTol},
        {QStringLiteral("MTEUpperOffsetPanel"), QStringLiteral("MTELowerOffsetPanel"),
         QStringLiteral("pnl_MTEPctInTol")}));
    left->addStretch(1);
    top->addLayout(left, 1);
    auto* right = new QVBoxLayout();
    right->setSpacing(3);
    pnlHeader[1] =
        header(this, QStringLiteral("pnlHeader_1"), QStringLiteral("Uncertainty Analysis Results"));
    right->addWidget(pnlHeader[1]);
    ss_Results = new SpreadGrid(this);
    ss_Results->setObjectName(QStringLiteral("ss_Results"));
    ss_Results->setMaxCols(2);
    ss_Results->setMaxRows(10);
    ss_Results->horizontalHeader()->hide();
    ss_Results->verticalHeader()->hide();
    ss_Results->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ss_Results->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ss_Results->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ss_Results->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    ss_Results->horizontalHeader()->setStretchLastSection(true);
    ss_Results->setColAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    for (int r = 1; r <= 10; ++r)
        ss_Results->setCellText(r, 1, QString::fromLatin1(kSummaryLabels[r - 1]));
    ss_Results->resizeRowsToContents();
    // Both scroll bars are off, so the grid has to be exactly as high as its ten rows plus the
    // frame at top and bottom; a row beyond that height could not be scrolled to. The sum is taken
    // after resizeRowsToContents because that call settles the row heights.
    int h = 2 * ss_Results->frameWidth();
    for (int r = 0; r < 10; ++r)
        h += ss_Results->rowHeight(r);
    ss_Results->setFixedHeight(h);
    ss_Results->setMinimumWidth(380);
    right->addWidget(ss_Results);
    right->addStretch(1);
    top->addLayout(right, 1);
    outer->addLayout(top);

    // The SMPC results.
    pnlHeader[2] =
        header(this, QStringLiteral("pnlHeader_2"), QStringLiteral("SMPC Analysis Results"));
    outer->addWidget(pnlHeader[2]);
    auto* trueRow = new QHBoxLayout();
    Lbl_TrueValue = new QLabel(QStringLiteral("Estimated True Value"), this);
    Lbl_TrueValue->setObjectName(QStringLiteral("Lbl_TrueValue"));
    TrueValuePanel = value(this, QStringLiteral("TrueValuePanel"));
    TrueValuePanel->setMinimumWidth(140);
    ChkUseTrueValue = new QCheckBox(QStringLiteral("Use for Parameter True Value"), this);
    ChkUseTrueValue->setObjectName(QStringLiteral("ChkUseTrueValue"));
    trueRow->addWidget(Lbl_TrueValue);
    trueRow->addWidget(TrueValuePanel);
    trueRow->addSpacing(12);
    trueRow->addWidget(ChkUseTrueValue);
    trueRow->addStretch(1);
    outer->addLayout(trueRow);

    SS = new SpreadGrid(this);
    SS->setObjectName(QStringLiteral("SS"));
    SS->setMaxCols(8);
    SS->setMaxRows(2);
    SS->verticalHeader()->hide();
    SS->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SS->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SS->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SS->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    SS->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    SS->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    for (int c = 2; c <= 8; ++c)
        SS->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    SS->setStyleSheet(QStringLiteral(
        "QHeaderView::section { background: rgb(220, 200, 140); border: 1px solid rgb(160, 150, "
        "110); }"));
    outer->addWidget(SS);

    auto* bottom = new QHBoxLayout();
    const QStringList options{QStringLiteral("Measured Values"), QStringLiteral("Deviations")};
    for (int i = 0; i < 2; ++i) {
        DisplayOptionButton[i] = new QRadioButton(options[i], this);
        DisplayOptionButton[i]->setObjectName(QStringLiteral("DisplayOptionButton_%1").arg(i));
        // A change of option toggles both buttons, one off and one on. Acting on the one that
        // turns on makes the results be written once per change.
        connect(DisplayOptionButton[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                DisplayOptionButton_Click(i);
        });
        bottom->addWidget(DisplayOptionButton[i]);
    }
    bottom->addSpacing(16);
    auto* unitsLabel = new QLabel(QStringLiteral("Units"), this);
    bottom->addWidget(unitsLabel);
    UnitsBox = new QComboBox(this);
    UnitsBox->setObjectName(QStringLiteral("UnitsBox"));
    UnitsBox->setMinimumWidth(90);
    // The activated signal comes from the user's choice and not from setCurrentIndex, so load can
    // select the stored units without running UnitsBox_Click.
    connect(UnitsBox, &QComboBox::activated, this, [this] { UnitsBox_Click(); });
    bottom->addWidget(UnitsBox);
    bottom->addSpacing(16);
    auto* confLabel = new QLabel(QStringLiteral("Confidence Level"), this);
    confLabel->setObjectName(QStringLiteral("pnl_ConfLevelLabel"));
    bottom->addWidget(confLabel);
    ConfidenceLevelBox = NumberEntryBox(this, QStringLiteral("ConfidenceLevelBox"));
    ConfidenceLevelBox->setMaximumWidth(70);
    ConfidenceLevelBox->installEventFilter(this);
    // The info button beside it explains the confidence of the limits.
    setHelpPage(ConfidenceLevelBox, kInfoContext);
    bottom->addWidget(ConfidenceLevelBox);
    auto* percent = new QLabel(QStringLiteral("%"), this);
    percent->setObjectName(QStringLiteral("Label4"));
    bottom->addWidget(percent);
    bottom->addStretch(1);
    picInfo = new QToolButton(this);
    picInfo->setObjectName(QStringLiteral("picInfo_2"));
    picInfo->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    picInfo->setAutoRaise(true);
    picInfo->setCursor(Qt::PointingHandCursor);
    picInfo->setToolTip(QStringLiteral("About SMPC"));
    connect(picInfo, &QToolButton::clicked, this, [this] { picInfo_Click(); });
    bottom->addWidget(picInfo);
    outer->addLayout(bottom);
}

void SPCResultsForm::buildToolbar() {
    tb = new QToolBar(this);
    tb->setObjectName(QStringLiteral("tb"));
    tb->setIconSize(QSize(20, 20));
    struct Button {
        const char* key;
        const char* tip;
        std::function<void()> run;
    };
    // Each entry runs the same handler and index as its menu counterpart, so menu and toolbar
    // cannot drift apart. An entry with a null key is a separator; otherwise the key names both
    // the image and the action's object name.
    const std::vector<Button> buttons{
        {"OK", "OK", [this] { mnu_Click(0); }},
        {nullptr, nullptr, {}},
        {"print", "Print Results", [this] { mnu_Print_Click(0); }},
        {"preview", "Preview", [this] { mnu_Print_Click(1); }},
        {nullptr, nullptr, {}},
        {"copyBlue", "Copy Grid", [this] { mnu_Click(1); }},
        {nullptr, nullptr, {}},
        {"run", "Run External Application", [this] { mnu_Run_External_Click(0); }},
        {"spreadsheet", "Run Spreadsheet", [this] { mnu_Run_External_Click(1); }},
        {"calculator", "Run Calculator", [this] { mnu_Run_External_Click(2); }},
        {nullptr, nullptr, {}},
        {"help", "Help", [this] { mnu_Help_Click(); }}};
    for (const Button& b : buttons) {
        if (!b.key) {
            tb->addSeparator();
            continue;
        }
        const QString key = QLatin1String(b.key);
        QAction* a = tb->addAction(toolbarImage(key), QLatin1String(b.tip));
        a->setObjectName(QStringLiteral("tb_") + key);
        connect(a, &QAction::triggered, this, b.run);
    }
}

void SPCResultsForm::load() {
    // Makes the first ShowResults record the controls' state as the baseline for OK. It has to be
    // set before that call, and ShowResults clears it.
    firstResultsPass_ = true;
    p_.showMessages = true;
    setWindowTitle(QStringLiteral("SMPC Analysis - ") + p_.mainTable.MeasurementConfiguration +
                   QStringLiteral(" Model"));
    const QString& c = p_.mainTable.MeasurementConfiguration;
    // Index 1 of the sample arrays belongs to the measuring parameter and index 2 to the subject.
    // The Indirect configuration reads both, MTE just the first and SU just the second.
    const bool mte = c == QLatin1String("MTE") || c == QLatin1String("Indirect");
    const bool su = c == QLatin1String("SU") || c == QLatin1String("Indirect");
    if (mte) {
        mteSampleMean_ = p_.samples.DataEntrySampleMean[1];
        mteSampleCount_ = qint32(std::nearbyint(p_.samples.DataEntrySampleCount[1]));
    }
    if (su) {
        suSampleMean_ = p_.samples.DataEntrySampleMean[2];
        suSampleCount_ = qint32(std::nearbyint(p_.samples.DataEntrySampleCount[2]));
    }
    const auto dataModeLabels = [](QLabel* a, QLabel* b, QLabel* d) {
        a->setText(QStringLiteral("± Expanded Uncertainty"));
        b->setText(QStringLiteral("Degrees of Freedom"));
        d->setText(QStringLiteral("Confidence Level"));
    };
    // In this mode the three panels of a parameter hold an expanded uncertainty, its degrees of
    // freedom and its confidence level instead of tolerance limits. The captions change here, and
    // fillTolerancePanels makes the matching change to the second value.
    if (p_.records.SUParameter.BiasDataMode)
        dataModeLabels(Label3, Label7, Label1);
    if (p_.records.MTEParameter.BiasDataMode)
        dataModeLabels(Label13, Label2, Label14);
    ChkUseTrueValue->setChecked(p_.mainTable.UseEstimatedValue);
    SS->setColHeaderText(1, QStringLiteral("\nDescription"));
    // Columns 4 to 7 of the results grid (grid columns 5 to 8).
    const QStringList heads{QStringLiteral("In-Tol\nProbability"),
                            QStringLiteral("Estimated\nBias"), QStringLiteral("Bias\nUncertainty"),
                            QStringLiteral("Confidence\nLimit")};
    for (int i = 0; i < heads.size(); ++i)
        SS->setColHeaderText(i + 5, heads[i]);
    SS->setCellText(1, 1, QStringLiteral("Measuring Parameter"));
    SS->setCellText(2, 1, QStringLiteral("Subject Parameter"));

    // Messages are enabled just for the duration of the estimate. On failure the error flag is
    // cleared again and load returns with loaded_ unset, which also keeps reject and closeEvent
    // from restoring a kept_ that was never filled.
    p_.errorFlag = false;
    const bool failed = p_.estimate();
    p_.showMessages = false;
    if (failed) {
        p_.errorFlag = false;
        return;  // explained by the estimate; never shown
    }
    // A factor of 0 would make the divisions by it, just below and in fillTolerancePanels,
    // meaningless, and would turn the values scaled for display into 0. With 1, the tolerance
    // units count as equal to the nominal units.
    if (p_.records.SUParameter.ToleranceUnitFactor == 0.0)
        p_.records.SUParameter.ToleranceUnitFactor = 1.0;
    // Taken after the estimate, so closing without OK returns to the estimate's own results and
    // not to the state before it. A further setting that the window writes into p_ needs an entry
    // here and a line in restoreAtLoad.
    kept_ = {p_.confidenceLevel,
             p_.biasLimits,
             p_.samples.SmpcUnitsIndex,
             p_.samples.SmpcOptionIndex,
             p_.mainTable.UseEstimatedValue,
             p_.mainTable.MeanOption[0],
             p_.notesSelected};
    // The combined uncertainty of rows 5 to 12, in the nominal units.
    otherProcessUncertainty_ =
        SmpcOtherProcessUncertainty(p_.mainCorrelation, p_.includedStdUncertainty) /
        p_.records.SUParameter.ToleranceUnitFactor;

    // Item 0 is the nominal units and item 1 the tolerance units. ShowResults, writeLimitColumn
    // and the stored units index all rely on that order, and the list must be filled before the
    // first ShowResults, which reads its index and texts.
    UnitsBox->addItem(p_.records.SUParameter.NominalUnits);
    UnitsBox->addItem(p_.records.SUParameter.OffsetUnits);
    // A stored index other than 1 falls back to the nominal units, so an unexpected value cannot
    // select an item that does not exist.
    const int units = p_.samples.SmpcUnitsIndex == 1 ? 1 : 0;
    UnitsBox->setCurrentIndex(units);
    unitsText_ = UnitsBox->itemText(units);

    displayOption_ = p_.samples.SmpcOptionIndex == 1 ? 1 : 0;
    // Checking the button emits toggled, which would call ShowResults from inside load and use up
    // the first pass before the headers and panels are written. The flag holds that back, and the
    // calls below do the work once and in order.
    suppressOptionClick_ = true;
    DisplayOptionButton[displayOption_]->setChecked(true);
    suppressOptionClick_ = false;
    setValueHeaders();
    fillTolerancePanels();
    ShowResults();

    if (IsRichTextNotEmpty(p_.notes)) {
        mnu[3]->setText(QStringLiteral("* &Notes *"));
        mnu_Print[2]->setEnabled(true);
        mnu_Print[2]->setChecked(p_.notesSelected != 0);
    } else {
        mnu_Print[2]->setEnabled(false);
    }
    // The results grid is as high as its header and its two rows.
    SS->resizeRowsToContents();
    SS->setFixedHeight(SS->horizontalHeader()->sizeHint().height() + SS->rowHeight(0) +
                       SS->rowHeight(1) + 2 * SS->frameWidth());
    UnitsBox->setFocus();
    // Set last, once kept_ is filled and the results are written. From here on, closing without OK
    // restores the kept values.
    loaded_ = true;
}

void SPCResultsForm::fillTolerancePanels() {
    const double F = p_.records.SUParameter.ToleranceUnitFactor;
    const QString units = QStringLiteral(" ") + p_.records.SUParameter.OffsetUnits;
    struct Side {
        const ParameterRecord& p;
        int row;
        QLabel *upper, *lower, *pct;
        bool subject;
    };
    // Subject and measuring parameter go through the same steps. The main table has the subject in
    // row 0 and the measuring parameter in row 1, while the sample arrays and the results grid
    // have measuring as 1 and subject as 2, so the indexes cannot be carried over from one to the
    // other.
    for (const Side& s : {Side{p_.records.SUParameter, 0, SUUpperOffsetPanel, SULowerOffsetPanel,
                               pnl_SUPctInTol, true},
                          Side{p_.records.MTEParameter, 1, MTEUpperOffsetPanel, MTELowerOffsetPanel,
                               pnl_MTEPctInTol, false}}) {
        if (!p_.mainTable.rows[s.row].ErrorSourceDefined) {
            // Without a defined error source, the panels show the limits typed in the main table
            // as a symmetric pair. The division by F and the multiplication in the texts below
            // cancel out, so a limit of 0.5 reads as 0.5 and -0.5 followed by the tolerance units.
            const double upper = p_.mainTable.rows[s.row].ErrorSourceLimits / F;
            s.pct->setText(
                fs(p_.mainTable.rows[s.row].ErrorSourceConfidence, QStringLiteral("#,##0.00")));
            const auto text = [&](double v) {
                return (s.subject ? fs(v, QStringLiteral("#,##0.000")) : shortest(v)) + units;
            };
            s.upper->setText(text(upper * F));
            s.lower->setText(text(-upper * F));
            continue;
        }
        s.pct->setText(fs(s.p.PctInTolerance, QStringLiteral("#,##0.00")));
        // The stored offsets are in nominal units and are shown in tolerance units: 0.002 with a
        // factor of 1000 reads as 2. In bias data mode this same panel carries the expanded
        // uncertainty.
        if (upperSide(s.p))
            s.upper->setText(shortest(s.p.UpperToleranceOffset * F) + units);
        if (!s.p.BiasDataMode) {
            if (lowerSide(s.p))
                s.lower->setText(shortest(s.p.LowerToleranceOffset * F) + units);
        } else if (s.p.SampleSize > 1 && s.p.SampleSize < 5000) {
            // In bias data mode the lower panel holds the degrees of freedom, the sample size less
            // one: 30 gives 29. A size of 5000 or more, or of 1 or less, goes to the branch below
            // and is shown as infinity.
            s.lower->setText(QString::number(s.p.SampleSize - 1, 'g', 10));
        } else {
            QFont f = s.lower->font();
            if (!p_.symbolFontName.isEmpty())
                f.setFamily(p_.symbolFontName);
            s.lower->setFont(f);
            s.lower->setText(kInfinity);
        }
    }
}

void SPCResultsForm::setValueHeaders() {
    SS->setColHeaderText(
        2, displayOption_ == 0 ? QStringLiteral("Mean\nValue") : QStringLiteral("Mean\nDeviation"));
    SS->setColHeaderText(3, QStringLiteral("Lower\nTol Limit"));
    SS->setColHeaderText(4, QStringLiteral("Upper\nTol Limit"));
}

// Kept apart from ShowResults so that a new confidence level can rewrite this one column alone.
// The limits are stored in nominal units and scaled for display here: 0.0005 with a factor of 1000
// is shown as 0.5 when the tolerance units are chosen.
void SPCResultsForm::writeLimitColumn(int row) {
    const double f =
        UnitsBox->currentIndex() == 1 ? p_.records.SUParameter.ToleranceUnitFactor : 1.0;
    SS->setCellText(
        row, 8,
        QStringLiteral("± ") + fs(p_.biasLimits[size_t(row)] * f, QStringLiteral("#,##0.0000")));
}

void SPCResultsForm::ShowResults() {
    const double F = p_.records.SUParameter.ToleranceUnitFactor;
    // F converts nominal to tolerance units whatever the user chose, while f does so just when the
    // tolerance units are selected. The results grid and the true value use f; the fixed-unit
    // summary rows use F.
    const double f = UnitsBox->currentIndex() == 1 ? F : 1.0;
    const double N = p_.records.SUParameter.NominalValue;
    const bool deviations = displayOption_ == 1;
    // Works out the estimate again from the bias estimates and stores it in nominal units, so
    // switching units or options never builds on a rounded or converted number.
    p_.estimatedValue =
        SmpcEstimatedTrueValue(p_.mainTable, p_.samples, p_.templateNominal, p_.biasEstimate);
    Lbl_TrueValue->setText(deviations ? QStringLiteral("Estimated True Deviation")
                                      : QStringLiteral("Estimated True Value"));
    ChkUseTrueValue->setText(deviations ? QStringLiteral("Use for Parameter Deviation from Nominal")
                                        : QStringLiteral("Use for Parameter True Value"));
    const double t = deviations ? p_.estimatedValue - N : p_.estimatedValue;
    // The decimals follow the deviation from nominal even when the full value is shown. With a
    // nominal of 10, an estimate of 10.002 and the tolerance units at a factor of 1000, the
    // reference is 2; the text is 2 as a deviation or 10002 as a value.
    TrueValuePanel->setText(
        significant(t * f, (p_.estimatedValue - N) * f, QStringLiteral("#,##0.000")));
    ConfidenceLevelBox->setText(formatNumber(p_.confidenceLevel * 100.0, QStringLiteral("##0.00")));

    const QString four = QStringLiteral("#,##0.0000");
    // The grid has two rows, so a higher instrument count is cut off at 2. Row number and array
    // index are the same here.
    for (int i = 1; i <= std::min<int>(p_.instrumentCount, 2); ++i) {
        // The include flags count from 0 while the other sample arrays used here count from 1,
        // hence i - 1. With the flag set, a mean of 10.010 and a correction of -0.002 give 10.008;
        // without it the mean stays 10.010.
        const double inc = p_.samples.DataEntryIncludeOffset[size_t(i - 1)] ? 1.0 : 0.0;
        const auto valueCell = [&](double v) {
            const double x = deviations ? v - N : v;
            return significant(x * f, (v - N) * f, four);
        };
        SS->setCellText(i, 2,
                        valueCell(p_.samples.DataEntrySampleMean[size_t(i)] +
                                  inc * p_.samples.DataEntryCorrectionFactor[size_t(i)]));
        // The limits are kept as text, so they are turned back into numbers before the nominal
        // value is taken off and the units applied.
        SS->setCellText(i, 3, valueCell(TextNumber(p_.lowerLimitText[size_t(i)])));
        SS->setCellText(i, 4, valueCell(TextNumber(p_.upperLimitText[size_t(i)])));
        SS->setCellText(i, 5, formatNumber(p_.inTolerance[size_t(i)], QStringLiteral("##0.0000")));
        SS->setCellText(i, 6, fs(p_.biasEstimate[size_t(i)] * f, four));
        SS->setCellText(i, 7, fs(p_.biasUncertainty[size_t(i)] * f, four));
        writeLimitColumn(i);
    }

    // The summary: rows 1, 5 and 9 always in the tolerance units.
    const QString three = QStringLiteral("#,##0.000");
    // These are the texts of fixed list items and not of the current choice, so the summary keeps
    // its units when the user selects others in the list.
    const QString T = QStringLiteral(" ") + UnitsBox->itemText(1);
    const QString U = QStringLiteral(" ") + UnitsBox->itemText(0);
    const auto put = [&](int row, const QString& text) { ss_Results->setCellText(row, 2, text); };
    put(1, fs(p_.suBiasStdUncertainty * F, three) + T);
    put(5, fs(p_.mteBiasStdUncertainty * F, three) + T);
    put(9, fs(otherProcessUncertainty_ * F, three) + T);
    // Writes the three rows of one sample starting at first, where p is its index in the sample
    // arrays. With always set, as for the subject, the uncertainty row is written even when the
    // sample count is 0, and is blanked if there are no values; otherwise a sample without a count
    // leaves its rows untouched.
    const auto sampleRows = [&](int first, int p, double mean, qint32 count, bool always) {
        if (count > 0)
            put(first, fs(mean, three) + U);
        if (always || count > 0) {
            if (p_.samples.DataEntryValueCount[size_t(p)] > 0) {
                // When the flag is set, the stored figure is multiplied by the root of the number
                // of values: 0.002 with 25 values is shown as 0.010.
                double s = p_.samples.DataEntryStdUncertainty[size_t(p)];
                if (p_.samples.DataEntryUseMeanUncertainty[size_t(p)])
                    s *= std::sqrt(p_.samples.DataEntryValueCount[size_t(p)]);
                put(first + 1, fs(s, three) + T);
            } else if (always) {
                put(first + 1, QString());
            }
        }
        if (count > 0) {
            // Degrees of freedom are the number of values less one: 25 gives 24 and a single value
            // gives 0. With no values the cell is blank rather than -1.
            const auto n = qint64(std::nearbyint(p_.samples.DataEntryValueCount[size_t(p)]));
            put(first + 2, n < 1 ? QString() : QString::number(n - 1));
        }
    };
    sampleRows(2, 2, suSampleMean_, suSampleCount_, true);
    sampleRows(6, 1, mteSampleMean_, mteSampleCount_, false);
    put(10, p_.totalRow.degreesOfFreedomText);
    if (!p_.totalRow.degreesOfFreedomFont.isEmpty()) {
        // QTableWidget's item counts from 0, while setCellText counts from 1, so (9, 1) is the
        // cell just written as row 10, column 2. The total row's text can need its own font, which
        // is applied to this cell alone.
        if (QTableWidgetItem* item = ss_Results->item(9, 1)) {
            QFont font = item->font();
            font.setFamily(p_.totalRow.degreesOfFreedomFont);
            item->setFont(font);
        }
    }
    SS->SetActiveCell(2, 1);
    ui().processEvents();
    // Records the baseline for OK from the finished controls. The confidence is recorded as the
    // text shown, since OK compares texts.
    if (firstResultsPass_) {
        useTrueValueAtLoad_ = ChkUseTrueValue->isChecked();
        measuredValuesAtLoad_ = DisplayOptionButton[0]->isChecked();
        unitsTextAtLoad_ = UnitsBox->currentText();
        confidenceTextAtLoad_ = ConfidenceLevelBox->text();
        firstResultsPass_ = false;
    }
}

// Runs on Enter, when the box loses focus, and on OK. It reads the box, checks the range, and then
// rescales the existing limits instead of running the estimate again.
void SPCResultsForm::ApplyConfidenceLevel() {
    const double previous = p_.confidenceLevel;
    const double p = ControlNumber(ConfidenceLevelBox->text()) / 100.0;
    // Written as a negated range test so that a value that is not a number is refused too. 0 and
    // 100 are refused because InvNorm would be asked for its value at 0.5, which makes the limits
    // vanish, or at 1, where it has no finite value. The box goes back to its last applied or
    // focused text and the stored level stays as it was.
    if (!(p > 0.0 && p < 1.0)) {
        MsgBox(QStringLiteral("Confidence level must be between 0 and 100 percent"), MsgButtons::OK,
               MsgIcon::Exclamation, QStringLiteral("Invalid Confidence Level"));
        ConfidenceLevelBox->setText(focusText_);
        return;
    }
    p_.confidenceLevel = p;
    // A limit is proportional to InvNorm of (level + 1) / 2, so dividing by the old value and
    // multiplying by the new one converts it. Going from 95 to 99 percent uses 0.975 and 0.995,
    // about 2.576 / 1.960, so the limits grow by about 1.314. Applying an unchanged level gives a
    // ratio of 1.
    const double ratio = InvNorm((p + 1.0) / 2.0) / InvNorm((previous + 1.0) / 2.0);
    // Starts at 0 although the grid shows entries 1 and 2, so that entry 0 stays at the same
    // confidence level as the others.
    for (int k = 0; k <= std::min<int>(p_.instrumentCount, 2); ++k)
        p_.biasLimits[size_t(k)] *= ratio;
    for (int i = 1; i <= std::min<int>(p_.instrumentCount, 2); ++i)
        writeLimitColumn(i);
    // A second run with the same text changes nothing more.
    focusText_ = ConfidenceLevelBox->text();
}

void SPCResultsForm::UnitsBox_Click() {
    // Picking the units already shown emits the signal as well; returning here avoids rewriting
    // both grids for nothing.
    if (UnitsBox->currentText() == unitsText_)
        return;
    unitsText_ = UnitsBox->currentText();
    p_.samples.SmpcUnitsIndex = qint16(UnitsBox->currentIndex());
    ShowResults();
}

void SPCResultsForm::DisplayOptionButton_Click(int index) {
    if (suppressOptionClick_)
        return;
    displayOption_ = index;
    setValueHeaders();
    ShowResults();
}

// Called before every print command so that the report is built from what the window shows at that
// moment. A mean option of 3 goes with using the estimated value: unchecking turns 3 back into 1
// and leaves another option alone. Closing without OK undoes these writes.
void SPCResultsForm::storeChoices() {
    if (ChkUseTrueValue->isChecked()) {
        p_.mainTable.UseEstimatedValue = true;
        p_.mainTable.MeanOption[0] = 3;
    } else {
        p_.mainTable.UseEstimatedValue = false;
        if (p_.mainTable.MeanOption[0] == 3)
            p_.mainTable.MeanOption[0] = 1;
    }
    p_.samples.SmpcOptionIndex = qint16(displayOption_);
}

void SPCResultsForm::mnu_Click(int index) {
    switch (index) {
        case 0: {
            // The box may still hold an entry that was not applied, since a menu or toolbar click
            // need not take the focus from it. Applying it first puts the level and the limits in
            // step before the comparison below.
            ApplyConfidenceLevel();
            if (ChkUseTrueValue->isChecked()) {
                p_.mainTable.UseEstimatedValue = true;
                p_.mainTable.MeanOption[0] = 3;
            } else {
                p_.mainTable.UseEstimatedValue = false;
            }
            // The analysis is marked as changed when a control differs from its baseline, and the
            // flag is never cleared here, so a change noted elsewhere survives. The comparison is
            // by text: the same units or confidence text as at the start does not count as a
            // change.
            if (ChkUseTrueValue->isChecked() != useTrueValueAtLoad_ ||
                DisplayOptionButton[0]->isChecked() != measuredValuesAtLoad_ ||
                UnitsBox->currentText() != unitsTextAtLoad_ ||
                ConfidenceLevelBox->text() != confidenceTextAtLoad_)
                p_.analysisChanged = true;
            p_.samples.SmpcOptionIndex = qint16(displayOption_);
            p_.samples.SmpcUnitsIndex = qint16(UnitsBox->currentIndex());
            // Must be set before the window closes, as reject and closeEvent restore the kept
            // values while it is false.
            accepted_ = true;
            accept();
            break;
        }
        case 1:
            PutClipboardText(copyGridText());
            break;
        case 3:
            services_.tools.editNotes(QStringLiteral("SMPC"), this);
            if (IsRichTextNotEmpty(p_.notes)) {
                mnu[3]->setText(QStringLiteral("* &Notes *"));
                mnu_Print[2]->setEnabled(true);
            } else {
                mnu[3]->setText(QStringLiteral("&Notes"));
                mnu_Print[2]->setEnabled(false);
                p_.notesSelected = 0;
            }
            break;
        default:
            break;
    }
}

void SPCResultsForm::mnu_Print_Click(int index) {
    storeChoices();
    switch (index) {
        case 0:
            services_.viewing.printReportCopies(this, kTitle, smpcReportWriter);
            break;
        case 1: {
            p_.reportKind = QStringLiteral("SMPC");
            ReportDocument doc;
            // If the report cannot be built, the command ends before the section is selected. The
            // selection is on just while the preview runs and is switched off afterwards.
            if (!services_.reports.buildReport(doc, smpcReportWriter))
                return;
            p_.sectionSelected = true;
            services_.viewing.previewDocument(doc, this, kTitle);
            p_.sectionSelected = false;
            break;
        }
        case 2:
            // The selection is stored as -1 for on and 0 for off; load treats any value other than
            // 0 as on.
            p_.notesSelected = mnu_Print[2]->isChecked() ? -1 : 0;
            break;
        default:
            // Reached by the fonts and nomenclature commands, indexes 4 and 5; the 4 passed along
            // is the index of the first of the two.
            services_.viewing.showReportFontsOrLabels(index, 4);
            break;
    }
}

void SPCResultsForm::mnu_Run_External_Click(int index) {
    services_.navigation.runMenuCommand(index);
}

void SPCResultsForm::mnu_Help_Click() {
    ShowHelpTopic(kHelpContext);
}

void SPCResultsForm::picInfo_Click() {
    ShowHelpTopic(kInfoContext);
}

// Columns here count one lower than in the grid: column 4, the in-tolerance probability, is grid
// column 5.
QString SPCResultsForm::resultText(int row, int column) const {
    return SS->cellText(row, column + 1);
}

// Gives the grid as tab-separated lines ending in CR LF. The captions are written out here because
// the grid's own headers contain line breaks, which would split the heading line when pasted. The
// cells are copied as displayed, in the chosen units and option, so a column added to the grid
// needs its caption here too.
QString SPCResultsForm::copyGridText() const {
    QString t = QStringLiteral(
        "Parameter\tMean Value\tLower Tol Limit\tUpper Tol Limit\tIn-Tol Probability\t"
        "Estimated Bias\tBias Uncertainty\tConfidence Limit\r\n");
    for (int r = 1; r <= 2; ++r) {
        t += SS->cellText(r, 1);
        for (int c = 2; c <= SS->MaxCols(); ++c)
            t += QLatin1Char('\t') + SS->cellText(r, c);
        t += QStringLiteral("\r\n");
    }
    return t;
}

bool SPCResultsForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ConfidenceLevelBox) {
        if (event->type() == QEvent::FocusIn) {
            // Keeps the text to return to if the entry turns out to be out of range.
            focusText_ = ConfidenceLevelBox->text();
            // Queued because a mouse click gives the focus first and then places the cursor, which
            // would clear a selection made at once. The queued call runs after the click has been
            // handled.
            QMetaObject::invokeMethod(ConfidenceLevelBox, &QLineEdit::selectAll,
                                      Qt::QueuedConnection);
        } else if (event->type() == QEvent::FocusOut) {
            ApplyConfidenceLevel();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                ApplyConfidenceLevel();
                // Enter applies the level and goes no further, so the key does not reach the
                // dialog behind the box.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Puts back what load kept. It assigns fixed values and does not undo step by step, so running it
// twice does no harm; that matters because QDialog's close handling can call reject after
// closeEvent has already restored.
void SPCResultsForm::restoreAtLoad() {
    p_.confidenceLevel = kept_.confidenceLevel;
    p_.biasLimits = kept_.biasLimits;
    p_.samples.SmpcUnitsIndex = kept_.unitsIndex;
    p_.samples.SmpcOptionIndex = kept_.optionIndex;
    p_.mainTable.UseEstimatedValue = kept_.useEstimatedValue;
    p_.mainTable.MeanOption[0] = kept_.meanOption;
    p_.notesSelected = qint16(kept_.notesSelected);
    // Comes last because it is worked out from the main table, whose settings have just been put
    // back.
    p_.estimatedValue =
        SmpcEstimatedTrueValue(p_.mainTable, p_.samples, p_.templateNominal, p_.biasEstimate);
}

void SPCResultsForm::reject() {
    // The close box (and Escape): nothing the window changed is kept.
    if (loaded_ && !accepted_)
        restoreAtLoad();
    QDialog::reject();
}

void SPCResultsForm::closeEvent(QCloseEvent* event) {
    if (loaded_ && !accepted_)
        restoreAtLoad();
    QDialog::closeEvent(event);
}

// Gathers the pieces of the analysis and the session the window works on. The estimate holds
// references to both, so they must outlive the window. The initializers have to stay in the order
// of the struct's members, as C++ requires.
SmpcWindowParts SPCResultsForm::partsOf(const StateGroups& groups, const TotalRowCells& totalRow) {
    Analysis& a = groups.analysis;
    Session& s = groups.session;
    return {.mainTable = a.mainTable,
            .samples = a.samples,
            .records = a.records,
            .notes = a.notes.SmpcNotes,
            .mainCorrelation = a.correlation.MainCorrelation,
            .includedStdUncertainty = s.IncludedStdUncertainty,
            .suBiasStdUncertainty = s.BiasStdUncertainty[ParameterSide::Subject],
            .mteBiasStdUncertainty = s.BiasStdUncertainty[ParameterSide::Measuring],
            .totalRow = totalRow,
            .templateNominal = s.TemplateParameter.NominalValue,
            .instrumentCount = s.SmpcInstrumentCount,
            .confidenceLevel = s.SmpcConfidenceLevel,
            .biasLimits = s.SmpcBiasLimits,
            .estimatedValue = s.SmpcEstimatedValue,
            .lowerLimitText = s.SmpcLowerLimitText,
            .upperLimitText = s.SmpcUpperLimitText,
            .inTolerance = s.SmpcInTolerance,
            .biasEstimate = s.SmpcBiasEstimate,
            .biasUncertainty = s.SmpcBiasUncertainty,
            .showMessages = s.SmpcShowMessages,
            .errorFlag = s.ErrorFlag,
            .analysisChanged = s.AnalysisChanged,
            .notesSelected = s.ReportNotesSelected[kSmpcSection],
            .sectionSelected = s.ReportSectionSelected[kSmpcSection],
            .reportKind = s.ReportKind,
            .symbolFontName = groups.settings.SymbolFontName,
            .estimate = [&a, &s] { return flaggedSmpc(a, s); }};
}

SmpcWindowEnd ShowSPCResultsForm(const StateGroups& groups, const TotalRowCells& totalRow,
                                 const WorksheetServices& services, QWidget* parent) {
    SPCResultsForm w(SPCResultsForm::partsOf(groups, totalRow), services, parent);
    // The estimate has already run in the constructor. If it failed, the window is dropped without
    // being shown and the caller learns that from the result.
    if (!w.loaded())
        return SmpcWindowEnd::NotShown;
    const QRect screen =
        (parent ? parent->screen() : QApplication::primaryScreen())->availableGeometry();
    // The size must be settled before the move, which uses it to centre the window. On a screen
    // centred at (960, 520), a window of 800 by 600 goes to (560, 220).
    w.adjustSize();
    w.move(screen.center() - QPoint(w.width() / 2, w.height() / 2));
    const int result = w.exec();
    // Runs once the modal loop has ended, whether the window was accepted or closed.
    UnloadRunExternal();
    return result == QDialog::Accepted ? SmpcWindowEnd::Accepted : SmpcWindowEnd::Closed;
}
