/*
 * Lets the analyst pick a reliability model for the subject or the measuring parameter, enter
 * in-tolerance percentages or model coefficients, and see the curve. Values go from the chosen
 * parameter record into p_.templateParameter and from there into the boxes; typing takes them back
 * through boxChanged, and leaving a box checks them. The curve works on its own a_, b_, c_,
 * plotTime_ and span_, which must be brought up to date before RefreshPlotData. The boxes show
 * percentages, while the record keeps BOP, AOP and EOP as fractions. p_.userEdited separates
 * typing from texts set by the program, and loading_ holds back reactions while the window is
 * being filled.
 */
#include "worksheets/reliability/ReliabilityModelCoefficients.h"

#include "core/EntryChecks.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

#include "core/CalibrationInterval.h"
#include "core/EntryChecks.h"
#include "core/Reliability.h"
#include "core/ReliabilityFit.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/analysis/ParameterRecords.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/Chart.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ReliabilityReport.h"
#include "ui/ContextHelp.h"
#include "ui/EntryHelpers.h"
#include "ui/ExitProgram.h"
#include "ui/Fonts.h"
#include "ui/SharedResources.h"
#include "ui/WindowHelpers.h"
#include "ui/WindowTop.h"
#include "ui/WorksheetMenus.h"
#include "worksheets/reliability/ReliabilityModelDetail.h"
#include "worksheets/reliability/ReliabilityModelLogic.h"

using namespace reliability_worksheet;

namespace {

// A framed panel's grid, headed by its bold caption across span columns.
QGridLayout* headedFrame(QFrame* frame, const QString& name, const QString& headerName,
                         const QString& caption, int span) {
    // The caption takes row 0 across the given number of columns, so callers place their own
    // widgets from row 1 on.
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(frame);
    auto* header = new QLabel(caption, frame);
    header->setObjectName(headerName);
    header->setStyleSheet(QStringLiteral("font-weight: bold"));
    grid->addWidget(header, 0, 0, 1, span);
    return grid;
}

}  // namespace

ReliabilityModelCoefficients::ReliabilityModelCoefficients(const ReliabilityWorksheetParts& parts,
                                                           const Services& services,
                                                           QWidget* parent)
    : QDialog(parent), p_(parts), services_(services) {
    setHelpPage(this, 315);
    setObjectName(QStringLiteral("ReliabilityModelCoefficients"));
    setModal(true);
    setWindowTitle(QStringLiteral("Reliability Model Worksheet"));
    // The widgets must exist before Form_Load, which writes into them and reads them back for the
    // snapshot.
    buildWindow();
    Form_Load();
}

void ReliabilityModelCoefficients::buildWindow() {
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(5);
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MenuBar"));
    buildMenus(bar);
    outer->setMenuBar(bar);

    tb = AddWindowToolbar(this, outer);

    // The off-window box that takes the focus at the first activation.
    txt_GotFocus = new QLineEdit(QStringLiteral("Got Focus"), this);
    txt_GotFocus->setObjectName(QStringLiteral("txt_GotFocus"));
    // A hidden widget gets no focus, so showEvent calls txt_GotFocus_GotFocus itself.
    txt_GotFocus->hide();

    auto* options = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        optParameter[i] = new QRadioButton(i == 0 ? QStringLiteral("  Subject parameter")
                                                  : QStringLiteral("  Measuring parameter"),
                                           this);
        optParameter[i]->setObjectName(QStringLiteral("optParameter(%1)").arg(i));
        // clicked comes only from the user. The setChecked calls made while loading therefore do
        // not run optParameter_Click.
        connect(optParameter[i], &QRadioButton::clicked, this,
                [this, i] { optParameter_Click(i); });
        options->addWidget(optParameter[i]);
    }
    options->addStretch(1);
    outer->addLayout(options);

    auto* modelRow = new QHBoxLayout;
    cbo_RModels = new QComboBox;
    cbo_RModels->setObjectName(QStringLiteral("cbo_RModels"));
    cbo_RModels->setMinimumWidth(190);
    // activated is emitted for a choice by the user, even of the entry already shown, and not when
    // the program sets the position. cbo_RModels_Click therefore compares the model before it does
    // anything.
    connect(cbo_RModels, &QComboBox::activated, this, [this](int) { cbo_RModels_Click(); });
    CalibrationIntervalBox = new QLineEdit;
    CalibrationIntervalBox->setObjectName(QStringLiteral("CalibrationIntervalBox"));
    CalibrationIntervalBox->setAlignment(Qt::AlignRight);
    IntervalUnitsBox = new QComboBox;
    IntervalUnitsBox->setObjectName(QStringLiteral("IntervalUnitsBox"));
    IntervalUnitsBox->setMinimumWidth(90);
    connect(IntervalUnitsBox, &QComboBox::activated, this,
            [this](int) { IntervalUnitsBox_Click(); });
    modelRow->addWidget(
        LabelPanel(this, QStringLiteral("pnl_Label(0)"), QStringLiteral("Reliability Model")));
    modelRow->addWidget(PanelWith(this, QStringLiteral("pnl_RelModel"), cbo_RModels), 2);
    modelRow->addWidget(
        LabelPanel(this, QStringLiteral("pnl_Label(1)"), QStringLiteral("Cal / Test Interval")));
    modelRow->addWidget(
        PanelWith(this, QStringLiteral("CalibrationIntervalPanel"), CalibrationIntervalBox), 1);
    modelRow->addWidget(PanelWith(this, QStringLiteral("pnl_CalInterval"), IntervalUnitsBox), 1);
    outer->addLayout(modelRow);

    auto* formulaRow = new QHBoxLayout;
    ReliabilityModelCaption = new QLabel(this);
    ReliabilityModelCaption->setObjectName(QStringLiteral("ReliabilityModelCaption"));
    ReliabilityModelCaption->setFrameShape(QFrame::StyledPanel);
    ReliabilityModelCaption->setFrameShadow(QFrame::Sunken);
    ReliabilityModelCaption->setMargin(3);
    ReliabilityModelCaption->setMinimumWidth(420);
    formulaRow->addWidget(
        LabelPanel(this, QStringLiteral("pnl_Label(2)"), QStringLiteral("Reliability Function")));
    formulaRow->addWidget(ReliabilityModelCaption, 1);
    outer->addLayout(formulaRow);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;

    auto* probabilities = new QFrame(this);
    auto* pl = headedFrame(probabilities, QStringLiteral("pnl_Probabilities"),
                           QStringLiteral("pnl_ProbabilitiesHdr"),
                           QStringLiteral("  In-Tolerance Probabilities"), 3);
    // One entry per percentage line. The last two pointers say which members receive the label and
    // the box, so that the loop can build all three lines alike.
    struct ProbRow {
        const char* label;
        const char* panel;
        const char* box;
        const char* pct;
        const char* caption;
        QLabel** labelOut;
        QLineEdit** boxOut;
    };
    const ProbRow rows[] = {
        {"BOPLabel", "BOPPanel", "BOPBox", "Label5", "Beginning of Period", &BOPLabel, &BOPBox},
        {"AOPLabel", "AOPPanel", "AOPBox", "Label7", "Average over Period", &AOPLabel, &AOPBox},
        {"EOPLabel", "EOPPanel", "EOPBox", "Label6", "End of Period", &EOPLabel, &EOPBox},
    };
    // Row 0 holds the caption. The three lines fill rows 1 to 3, which leaves r at 4 for the
    // Compute button below them.
    int r = 1;
    for (const ProbRow& row : rows) {
        auto* label = new QLabel(QString::fromLatin1(row.caption), probabilities);
        label->setObjectName(QString::fromLatin1(row.label));
        auto* box = new QLineEdit;
        box->setObjectName(QString::fromLatin1(row.box));
        box->setAlignment(Qt::AlignRight);
        auto* pct = new QLabel(QStringLiteral("%"), probabilities);
        pct->setObjectName(QString::fromLatin1(row.pct));
        pl->addWidget(label, r, 0);
        pl->addWidget(PanelWith(probabilities, QString::fromLatin1(row.panel), box), r, 1);
        pl->addWidget(pct, r, 2);
        *row.labelOut = label;
        *row.boxOut = box;
        ++r;
    }
    Compute = new QPushButton(QStringLiteral("Compute Coefficients"), probabilities);
    Compute->setObjectName(QStringLiteral("Compute"));
    // Push buttons in a dialog react to Enter by default. The interval box lets its Enter key
    // travel on to the dialog, where it would otherwise press one of these buttons.
    Compute->setAutoDefault(false);
    connect(Compute, &QPushButton::clicked, this, [this] { Compute_Click(); });
    pl->addWidget(Compute, r, 0, 1, 3);
    left->addWidget(probabilities);

    auto* coefficients = new QFrame(this);
    auto* cl =
        headedFrame(coefficients, QStringLiteral("pnl_Coefficients"), QStringLiteral("SSPanel2"),
                    QStringLiteral("  Reliability Model Coefficients"), 2);
    const char* names[] = {"a =", "b =", "c ="};
    for (int i = 0; i < 3; ++i) {
        thetaLabel[i] = new QLabel(QString::fromLatin1(names[i]), coefficients);
        // The object names count from 1 and the array from 0, so thetaBox[0] is named theta1Box
        // and holds coefficient a.
        thetaLabel[i]->setObjectName(QStringLiteral("theta%1Label").arg(i + 1));
        thetaBox[i] = new QLineEdit;
        thetaBox[i]->setObjectName(QStringLiteral("theta%1Box").arg(i + 1));
        thetaBox[i]->setAlignment(Qt::AlignRight);
        cl->addWidget(thetaLabel[i], i + 1, 0);
        cl->addWidget(
            PanelWith(coefficients, QStringLiteral("theta%1Panel").arg(i + 1), thetaBox[i]), i + 1,
            1);
    }
    cmdComputePct = new QPushButton(QStringLiteral("Compute % In-Tolerance"), coefficients);
    cmdComputePct->setObjectName(QStringLiteral("cmdComputePct"));
    cmdComputePct->setAutoDefault(false);
    connect(cmdComputePct, &QPushButton::clicked, this, [this] { cmdComputePct_Click(); });
    cl->addWidget(cmdComputePct, 4, 0, 1, 2);
    left->addWidget(coefficients);
    left->addStretch(1);
    body->addLayout(left);

    auto* right = new QVBoxLayout;
    grf_RPlot = new Chart(this);
    grf_RPlot->setObjectName(QStringLiteral("grf_RPlot"));
    grf_RPlot->setMinimumSize(520, 340);
    right->addWidget(grf_RPlot, 1);
    auto* plotRow = new QHBoxLayout;
    const char* plotLabels[] = {"Interval", "Reliability", "Plot Limit"};
    for (int i = 0; i < 3; ++i) {
        plotRow->addWidget(LabelPanel(this, QStringLiteral("pnl_RPlotLabel(%1)").arg(i),
                                      QString::fromLatin1(plotLabels[i])));
        txt_RPlotData[i] = new QLineEdit;
        txt_RPlotData[i]->setObjectName(QStringLiteral("txt_RPlotData(%1)").arg(i));
        txt_RPlotData[i]->setAlignment(Qt::AlignRight);
        plotRow->addWidget(
            PanelWith(this, QStringLiteral("pnl_RPlotData(%1)").arg(i), txt_RPlotData[i]), 1);
    }
    right->addLayout(plotRow);
    body->addLayout(right, 1);
    outer->addLayout(body, 1);

    // All ten boxes share one event filter and one change handler, which tell them apart by
    // pointer. A box added to the window must also join this list, or its typing is neither stored
    // nor checked.
    for (QLineEdit* box : {CalibrationIntervalBox, BOPBox, AOPBox, EOPBox, thetaBox[0], thetaBox[1],
                           thetaBox[2], txt_RPlotData[0], txt_RPlotData[1], txt_RPlotData[2]}) {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this, box] { boxChanged(box); });
    }
    // The units list needs the filter for its loss of focus, which stores the chosen unit.
    IntervalUnitsBox->installEventFilter(this);
    cbo_RModels->installEventFilter(this);
}

void ReliabilityModelCoefficients::buildMenus(QMenuBar* bar) {
    // Builds one named menu entry and ties it to its command. The entries helper below uses it by
    // reference, which holds because both are called only while the menus are being built.
    auto action = [this](QMenu* menu, const QString& name, const QString& caption,
                         std::function<void()> run) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, std::move(run));
        return a;
    };
    QMenu* exit = bar->addMenu(QStringLiteral("&File"));
    exit->setObjectName(QStringLiteral("mnu_File"));
    action(exit, QStringLiteral("mnu_Exit(0)"), QStringLiteral("&OK"), [this] { cmd_OK(); });
    action(exit, QStringLiteral("mnu_Exit(1)"), QStringLiteral("&Cancel"),
           [this] { cmd_Cancel(); });
    // A control array of entries; "-" stands for a separator.
    auto entries = [&action](QMenu* menu, const QString& name, const QStringList& captions,
                             std::function<void(int)> run) {
        // A separator uses up a number too. In the Print menu the commands are 0 and 1, the
        // separator is 2, and fonts and nomenclature are 3 and 4; tb_ButtonClick relies on these
        // numbers.
        for (int i = 0; i < captions.size(); ++i) {
            const QString entryName = QStringLiteral("%1(%2)").arg(name).arg(i);
            if (captions[i] == QLatin1String("-"))
                menu->addSeparator()->setObjectName(entryName);
            else
                action(menu, entryName, captions[i], [run, i] { run(i); });
        }
    };
    QMenu* report = bar->addMenu(QStringLiteral("Print"));
    report->setObjectName(QStringLiteral("mnu_Report"));
    entries(report, QStringLiteral("mnu_ReportOption"),
            {QStringLiteral("&Print"), QStringLiteral("Pre&view"), QStringLiteral("-"),
             QStringLiteral("Report &Fonts"), QStringLiteral("Report &Nomenclature")},
            [this](int i) { mnu_ReportOption_Click(i); });
    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnu_Edit"));
    action(edit, QStringLiteral("mnu_CopyPlot"), QStringLiteral("Copy &Plot"),
           [this] { mnu_CopyPlot_Click(); });
    action(edit, QStringLiteral("mnu_Clear"), QStringLiteral("Clear &Data"),
           [this] { mnu_Clear_Click(); });
    action(edit, QStringLiteral("mnu_Browse"), QStringLiteral("&Browse Database"),
           [this] { mnu_Browse_Click(); });
    addRunMenu(bar,
               {.menu = QStringLiteral("mnu_Run"),
                .item = QStringLiteral("mnu_RunExternal(%1)"),
                .separator = 3},
               this, [this](int i) { mnu_RunExternal_Click(i); });
    addMenuCommand(bar, QStringLiteral("mnu_Help"), QStringLiteral("&Help"), this,
                   [this] { mnu_Help_Click(); });
}

void ReliabilityModelCoefficients::BuildReliabilityToolbar() {
    // The pictures are shared between windows and loaded only when the list is still empty.
    if (SharedResources::instance().ImageList.isEmpty())
        LoadToolbarImages();
    const auto& images = SharedResources::instance().ImageList;
    // Emptied first, so that building the bar again does not double its buttons.
    tb->clear();
    // The browse button's key, and with it its picture and object name, depends on the side. Both
    // keys run the same command in tb_ButtonClick.
    const QString browseKey = p_.forSubject ? QStringLiteral("getSU") : QStringLiteral("getMTE");
    const struct {
        QString key;
        const char* tip;
    } buttons[] = {
        {QStringLiteral("OK"), "OK"},
        {QStringLiteral("cancel"), "Cancel"},
        {{}, nullptr},
        {QStringLiteral("print"), "Print Report"},
        {QStringLiteral("preview"), "Preview"},
        {QStringLiteral("font"), "Report Font"},
        {QStringLiteral("nomenclature"), "Report Nomenclature"},
        {{}, nullptr},
        {QStringLiteral("copyPlot"), "Copy Plot"},
        {QStringLiteral("clear"), "Clear Data"},
        {{}, nullptr},
        {browseKey, "Browse Database"},
        {{}, nullptr},
        {QStringLiteral("run"), "Run External Application"},
        {QStringLiteral("spreadsheet"), "Run Spreadsheet"},
        {QStringLiteral("calculator"), "Run Calculator"},
        {{}, nullptr},
        {QStringLiteral("help"), "Help"},
    };
    for (const auto& b : buttons) {
        // An entry without a tip stands for a separator, which has neither picture nor command.
        if (!b.tip) {
            tb->addSeparator();
            continue;
        }
        QAction* a = tb->addAction(QIcon(images.value(b.key)), QString::fromLatin1(b.tip));
        a->setObjectName(QStringLiteral("tb_") + b.key);
        a->setToolTip(QString::fromLatin1(b.tip));
        a->setStatusTip(QString::fromLatin1(b.tip));
        // Copied out of the table because the click comes long after this function's local array
        // is gone; the lambda then keeps its own copy.
        const QString key = b.key;
        connect(a, &QAction::triggered, this, [this, key] { tb_ButtonClick(key); });
    }
}

void ReliabilityModelCoefficients::tb_ButtonClick(const QString& key) {
    // The keys must match those given to the buttons in BuildReliabilityToolbar. A key that is not
    // in the table does nothing.
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"OK", [this] { cmd_OK(); }},
        {"cancel", [this] { cmd_Cancel(); }},
        {"print", [this] { mnu_ReportOption_Click(0); }},
        {"preview", [this] { mnu_ReportOption_Click(1); }},
        {"font", [this] { mnu_ReportOption_Click(3); }},
        {"nomenclature", [this] { mnu_ReportOption_Click(4); }},
        {"copyPlot", [this] { mnu_CopyPlot_Click(); }},
        {"clear", [this] { mnu_Clear_Click(); }},
        {"getSU", [this] { mnu_Browse_Click(); }},
        {"getMTE", [this] { mnu_Browse_Click(); }},
        {"run", [this] { mnu_RunExternal_Click(0); }},
        {"spreadsheet", [this] { mnu_RunExternal_Click(1); }},
        {"calculator", [this] { mnu_RunExternal_Click(2); }},
        {"help", [this] { mnu_Help_Click(); }},
    };
    for (const auto& [name, run] : commands) {
        if (key == QLatin1String(name)) {
            run();
            return;
        }
    }
}

// ---- loading ----

void ReliabilityModelCoefficients::setCaptionForParameter() {
    // With neither side chosen, the subject's caption is shown.
    setWindowTitle(p_.forMeasuring ? kMeasuringCaption : kSubjectCaption);
}

void ReliabilityModelCoefficients::takeParameterModel(bool measuring) {
    setCaptionForParameter();
    const ParameterSide side = measuring ? ParameterSide::Measuring : ParameterSide::Subject;
    // Only the model number is taken here. LoadReliabilityModel copies the other reliability
    // values later.
    p_.templateParameter.ReliabilityModelIndex = p_.records.parameter(side).ReliabilityModelIndex;
    saveValuesAtLoad(side);
}

void ReliabilityModelCoefficients::saveValuesAtLoad(ParameterSide side) {
    const ParameterRecord& p = p_.records.parameter(side);
    // Slot 0 belongs to the subject and slot 1 to the measuring parameter; loaded marks a slot
    // that has been filled.
    SavedParameter& s = saved_[side == ParameterSide::Subject ? 0 : 1];
    s.loaded = true;
    s.kept = p;
}

void ReliabilityModelCoefficients::Form_Load() {
    SetControlsBold(this, p_.boldFonts);
    BuildReliabilityToolbar();
    services_.fitting.fitToScreen(this);
    // While this is set, restoreText and txt_GotFocus_GotFocus return at once, and the AOP and EOP
    // boxes are not compared with BOP.
    loading_ = true;
    editedLast_ = PlotBox::None;

    // Both records, the template and the flags are noted before takeParameterModel and
    // LoadReliabilityModel start to overwrite the template. Moved further down, this would no
    // longer hold the state at opening.
    opening_ = {p_.records.SUParameter, p_.records.MTEParameter, p_.templateParameter,
                p_.transferParameter,   p_.forSubject,           p_.forMeasuring,
                p_.reliabilityPercent,  p_.analysisChanged};
    optParameter[0]->setChecked(p_.forSubject);
    optParameter[1]->setChecked(p_.forMeasuring);
    const bool measuring = p_.forMeasuring;
    takeParameterModel(measuring);

    {
        // Filling an empty list makes its first entry current. The right position is set further
        // down by selectListPosition, once the model is known.
        const QSignalBlocker block(cbo_RModels);
        cbo_RModels->clear();
        for (const ReliabilityModelEntry& e : reliabilityModelList())
            cbo_RModels->addItem(e.listText);
    }

    // On these screens the window serves one parameter only, so the option for the other side is
    // closed.
    if (p_.currentScreen == Screen::SUParameterOffset ||
        p_.currentScreen == Screen::SUParameterTemplate)
        optParameter[1]->setEnabled(false);
    if (p_.currentScreen == Screen::MTEParameterOffset ||
        p_.currentScreen == Screen::MTEParameterTemplate)
        optParameter[0]->setEnabled(false);

    // The order counts: loading sets selectedModel_, which the list position and
    // ApplyReliabilityModel both use.
    LoadReliabilityModel();
    // Cleared so that an error left from before does not make cbo_RModels_Click restore the
    // earlier model.
    p_.errorFlag = false;
    // Model numbers start at 1 and list positions at 0. Model 0 gives -1, which leaves the list
    // without a selection.
    selectListPosition(selectedModel_ - 1);
    ApplyReliabilityModel();

    loading_ = false;
    ShowReliabilityModelInputs();
    // Taken after the boxes have been filled, so that the program's own formatting of the values
    // does not count as a change.
    TakeReliabilitySnapshot();
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void ReliabilityModelCoefficients::selectListPosition(int position) {
    const QSignalBlocker block(cbo_RModels);
    // A position outside the list becomes -1, no selection. Signals are blocked, so a position set
    // by the program starts no other action.
    cbo_RModels->setCurrentIndex(position >= 0 && position < cbo_RModels->count() ? position : -1);
}

void ReliabilityModelCoefficients::LoadReliabilityModel() {
    // Everything shown is emptied first, so that nothing of the other parameter remains when the
    // side changes.
    p_.templateParameter.ReliabilityModel.clear();
    caption_.clear();
    selectListPosition(-1);
    ReliabilityModelCaption->clear();
    {
        const QSignalBlocker block(IntervalUnitsBox);
        IntervalUnitsBox->setCurrentIndex(-1);
    }
    for (QLineEdit* box : {CalibrationIntervalBox, BOPBox, AOPBox, EOPBox, thetaBox[0], thetaBox[1],
                           thetaBox[2], txt_RPlotData[0], txt_RPlotData[1], txt_RPlotData[2]})
        box->clear();
    // Stays null when neither side is chosen. Then nothing is copied, and apart from the cleared
    // name the template keeps the values it had.
    const ParameterRecord* store = nullptr;
    if (p_.forSubject) {
        store = &p_.records.SUParameter;
        optParameter[0]->setChecked(true);
    } else if (p_.forMeasuring) {
        store = &p_.records.MTEParameter;
        optParameter[1]->setChecked(true);
    } else {
        for (QRadioButton* o : optParameter) {
            // Radio buttons that exclude each other do not allow the checked one to be unchecked.
            // The rule is lifted for the moment, so that both can be off.
            o->setAutoExclusive(false);
            o->setChecked(false);
            o->setAutoExclusive(true);
        }
    }
    if (store) {
        // Only the fields this window works with are copied; the rest of the template stays as it
        // is.
        p_.templateParameter.ReliabilityModel = store->ReliabilityModel;
        p_.templateParameter.ReliabilityModelIndex = store->ReliabilityModelIndex;
        p_.templateParameter.CalInterval = store->CalInterval;
        p_.templateParameter.CalIntervalFormat = store->CalIntervalFormat;
        p_.templateParameter.IntervalUnits = store->IntervalUnits;
        currentUnits_ = store->IntervalUnits;
        p_.templateParameter.PctInToleranceFormat = store->PctInToleranceFormat;
        p_.templateParameter.EOP = store->EOP;
        p_.templateParameter.EOPFormat = store->EOPFormat;
        p_.templateParameter.BOP = store->BOP;
        p_.templateParameter.BOPFormat = store->BOPFormat;
        p_.templateParameter.AOP = store->AOP;
        p_.templateParameter.AOPFormat = store->AOPFormat;
        p_.templateParameter.ReliabilityA = store->ReliabilityA;
        p_.templateParameter.ReliabilityB = store->ReliabilityB;
        p_.templateParameter.ReliabilityC = store->ReliabilityC;
    }
    selectedModel_ = p_.templateParameter.ReliabilityModelIndex;
    // The plot starts at the calibration interval, and the reliability there is the end-of-period
    // value. It is kept as a percentage: an EOP of 0.95 becomes 95.
    plotTime_ = p_.templateParameter.CalInterval;
    p_.reliabilityPercent = p_.templateParameter.EOP * 100.0;
    a_ = p_.templateParameter.ReliabilityA;
    b_ = p_.templateParameter.ReliabilityB;
    c_ = p_.templateParameter.ReliabilityC;
    // Comes last, after the interval and the three coefficients of the curve have been set.
    ComputePlotTimeSpan();
}

void ReliabilityModelCoefficients::ApplyReliabilityModel() {
    for (QLineEdit* box : {BOPBox, AOPBox, EOPBox})
        box->setText(formatNumber(0.0, QStringLiteral("0.00")));
    const ReliabilityModelEntry& entry = reliabilityModelEntry(selectedModel_);
    // Only 1 to 8 are models. Any other number empties the name, and ShowReliabilityModelInputs
    // then closes the inputs.
    if (selectedModel_ >= 1 && selectedModel_ <= 8) {
        p_.templateParameter.ReliabilityModel = entry.listText;
        caption_ = entry.caption;
        if (selectedModel_ == 2)
            BOPBox->setText(formatNumber(100.0, QStringLiteral("0.00")));
    } else {
        p_.templateParameter.ReliabilityModel.clear();
        caption_.clear();
        selectListPosition(-1);
    }
    ReliabilityModelCaption->setText(caption_);
    ShowReliabilityModelInputs();
}

void ReliabilityModelCoefficients::ShowReliabilityModelInputs() {
    ReliabilityModelCaption->setText(caption_);
    CalibrationIntervalBox->setText(intervalBoxText(p_.templateParameter.CalInterval));
    FillIntervalUnitsList();

    // The template's model name, not selectedModel_, decides which inputs are open, so
    // ApplyReliabilityModel must have set it before.
    const QString& name = p_.templateParameter.ReliabilityModel;
    // All inputs start out open, and the branches close what a model does not use. The empty
    // branch is for the two models that use everything.
    bool c = true, bop = true, aop = true, any = true;
    if (name == kReliabilityModelNames[7] || name == kReliabilityModelNames[2]) {
    } else if (name == kReliabilityModelNames[1]) {
        // This model starts at 100 % and has no third coefficient, so BOP and C are closed and
        // also set to 1.0 and 0 in the template. Old values would otherwise stay there unseen.
        c = false;
        bop = false;
        p_.templateParameter.BOP = 1.0;
        BOPBox->setText(formatNumber(100.0, QStringLiteral("0.000")));
        p_.templateParameter.ReliabilityC = 0.0;
    } else if (!name.isEmpty()) {
        // The remaining models take the coefficients a and b, with BOP and EOP; c and the average
        // over the period are closed.
        c = false;
        aop = false;
    } else {
        any = c = bop = aop = false;
    }
    // Every model has a, b and EOP and can be computed in both directions, so these follow only
    // whether a model is chosen at all.
    for (QWidget* w : {static_cast<QWidget*>(thetaBox[0]), static_cast<QWidget*>(thetaLabel[0]),
                       static_cast<QWidget*>(thetaBox[1]), static_cast<QWidget*>(thetaLabel[1]),
                       static_cast<QWidget*>(EOPBox), static_cast<QWidget*>(EOPLabel),
                       static_cast<QWidget*>(Compute), static_cast<QWidget*>(cmdComputePct)})
        w->setEnabled(any);
    thetaBox[2]->setEnabled(c);
    thetaLabel[2]->setEnabled(c);
    BOPBox->setEnabled(bop);
    BOPLabel->setEnabled(bop);
    AOPBox->setEnabled(aop);
    AOPLabel->setEnabled(aop);

    showProbabilities();
    thetaBox[0]->setText(QLatin1Char(' ') + plainNumberText(p_.templateParameter.ReliabilityA));
    thetaBox[1]->setText(QLatin1Char(' ') + plainNumberText(p_.templateParameter.ReliabilityB));
    thetaBox[2]->setText(QLatin1Char(' ') + plainNumberText(p_.templateParameter.ReliabilityC));

    // A zero time or percentage means that the plot has no point of its own yet, as after
    // ClearReliabilityData, so it is started at the interval.
    if (plotTime_ == 0.0 || p_.reliabilityPercent == 0.0)
        startPlotAtInterval();
    showPlotData();

    // The flag counts for one call only: it is used up here, and the next call draws again.
    if (skipRefresh_)
        skipRefresh_ = false;
    else
        RefreshPlotData();
    ui().processEvents();
}

void ReliabilityModelCoefficients::FillIntervalUnitsList() {
    const QSignalBlocker block(IntervalUnitsBox);
    IntervalUnitsBox->clear();
    IntervalUnitsBox->addItems({QString(), QStringLiteral("Hours"), QStringLiteral("Days"),
                                QStringLiteral("Weeks"), QStringLiteral("Months"),
                                QStringLiteral("Years")});
    // A unit that is not in the list gives -1 and leaves the box without a selection, which
    // AllReliabilityInputsPresent counts as missing.
    IntervalUnitsBox->setCurrentIndex(
        IntervalUnitsBox->findText(p_.templateParameter.IntervalUnits, Qt::MatchExactly));
}

void ReliabilityModelCoefficients::ClearReliabilityData() {
    grf_RPlot->clear();
    points_.clear();
    // The percentages, the coefficients and the plot values go; the interval, its unit and the
    // model stay. The template's values are zeroed as well, since clearing a box by program does
    // not store anything.
    for (QLineEdit* box : {BOPBox, AOPBox, EOPBox, thetaBox[0], thetaBox[1], thetaBox[2],
                           txt_RPlotData[0], txt_RPlotData[1], txt_RPlotData[2]})
        box->clear();
    p_.templateParameter.AOP = p_.templateParameter.BOP = p_.templateParameter.EOP = 0.0;
    p_.templateParameter.ReliabilityA = p_.templateParameter.ReliabilityB =
        p_.templateParameter.ReliabilityC = 0.0;
    p_.reliabilityPercent = 0.0;
    span_ = 0.0;
}

ReliabilityModelCoefficients::Snapshot ReliabilityModelCoefficients::currentInputs() const {
    Snapshot now;
    // The texts are compared as shown, not the stored numbers. Typing a value and putting the old
    // text back is no change, while turning 1.0 into 1.00 is one. The three plot boxes are left
    // out.
    now.texts = {CalibrationIntervalBox->text(),
                 IntervalUnitsBox->currentText(),
                 thetaBox[0]->text(),
                 thetaBox[1]->text(),
                 thetaBox[2]->text(),
                 BOPBox->text(),
                 AOPBox->text(),
                 EOPBox->text(),
                 cbo_RModels->currentText()};
    now.subject = p_.forSubject;
    now.measuring = p_.forMeasuring;
    return now;
}

void ReliabilityModelCoefficients::TakeReliabilitySnapshot() {
    snapshot_ = currentInputs();
}

void ReliabilityModelCoefficients::DetectReliabilityChanges() {
    changed_ = !(currentInputs() == snapshot_);
}

bool ReliabilityModelCoefficients::AllReliabilityInputsPresent() const {
    if (CalibrationIntervalBox->text().trimmed().isEmpty() || BOPBox->text().trimmed().isEmpty() ||
        EOPBox->text().trimmed().isEmpty() || IntervalUnitsBox->currentIndex() < 0)
        return false;
    // The average over the period is asked for only when the model is fitted with it.
    return !modelFitsAop(selectedModel_) || !AOPBox->text().trimmed().isEmpty();
}

void ReliabilityModelCoefficients::cbo_RModels_Click() {
    const int position = cbo_RModels->currentIndex();
    // Nothing is reset when the model stays the same. An empty selection has position -1, which
    // makes 0 and so matches a selectedModel_ of 0; this lets the call at the first showing leave
    // loaded values alone.
    if (position + 1 != selectedModel_) {
        const QString text = cbo_RModels->currentText();
        // "None" has a place in the list but stands for model 0, whatever its position.
        selectedModel_ = text == QLatin1String("None") ? 0 : position + 1;
        // Applied before the clearing, because it writes starting percentages into the boxes that
        // ClearReliabilityData then empties.
        ApplyReliabilityModel();
        ClearReliabilityData();
        // The coefficients have just been set to zero, so the next ShowReliabilityModelInputs
        // leaves out the drawing.
        skipRefresh_ = true;
        if (AllReliabilityInputsPresent())
            ComputeCoefficientsFromProbabilities();
        // ApplyReliabilityModel can take the selection away, so the entry is found again by the
        // text read at the start.
        const int again = text.trimmed().isEmpty() ? -1 : cbo_RModels->findText(text.trimmed());
        selectListPosition(again);
        selectedModel_ =
            again < 0 || cbo_RModels->itemText(again) == QLatin1String("None") ? 0 : again + 1;
        ApplyReliabilityModel();
    }
    // Tested outside the block above, so an error flag still set brings the earlier model back
    // even when the choice did not change.
    if (p_.errorFlag)
        RestoreRelModel();
}

void ReliabilityModelCoefficients::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first showing prepares the window. A later one, after it was hidden, must not throw
    // away what has been entered since.
    if (!firstActivationDone_) {
        firstActivationDone_ = true;
        txt_GotFocus_GotFocus();
    }
}

void ReliabilityModelCoefficients::txt_GotFocus_GotFocus() {
    if (loading_)
        return;
    cbo_RModels_Click();
    // The preparation above may have changed box texts, so the comparison state is taken anew.
    TakeReliabilitySnapshot();
    ui().processEvents();
    // The EOP box already holds a percentage, so unlike in LoadReliabilityModel there is no factor
    // of 100.
    p_.reliabilityPercent = boxNumber(EOPBox);
    p_.userEdited = false;
    // lastPlotTime_ is the time that plotBoxLeft falls back on when a negative one is typed, so it
    // needs a valid start value.
    plotTime_ = lastPlotTime_ = p_.templateParameter.CalInterval;
    a_ = p_.templateParameter.ReliabilityA;
    b_ = p_.templateParameter.ReliabilityB;
    c_ = p_.templateParameter.ReliabilityC;
    ComputePlotTimeSpan();
    ShowReliabilityModelInputs();
    cbo_RModels->setFocus();
}

// ---- entry fields ----

bool ReliabilityModelCoefficients::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (watched == IntervalUnitsBox && event->type() == QEvent::FocusOut) {
        IntervalUnitsBox_LostFocus();
        return false;
    }
    if (!box)
        return QDialog::eventFilter(watched, event);
    // A box that is not one of the three plot boxes gives 3, the distance to the end. The tests
    // for plotIndex < 3 below rest on this.
    const int plotIndex =
        int(std::find(txt_RPlotData.begin(), txt_RPlotData.end(), box) - txt_RPlotData.begin());
    switch (event->type()) {
        case QEvent::FocusIn: {
            // boxChanged stores while the user types, so the old state is noted on entering the
            // box. restoreText needs the values and formats as well as the text to undo a refused
            // entry.
            focusText_ = box->text();
            const ParameterRecord& t = p_.templateParameter;
            focusEntries_ = {t.BOP,
                             t.AOP,
                             t.EOP,
                             t.CalInterval,
                             t.ReliabilityA,
                             t.ReliabilityB,
                             t.ReliabilityC,
                             t.BOPFormat,
                             t.AOPFormat,
                             t.EOPFormat,
                             t.PctInToleranceFormat,
                             t.CalIntervalFormat};
            if (plotIndex < 3) {
                // plotBoxLeft compares with these texts to see whether a plot value was really
                // changed.
                for (int i = 0; i < 3; ++i)
                    plotFocusTexts_[i] = txt_RPlotData[i]->text();
            }
            SelectAllText(box);
            break;
        }
        case QEvent::FocusOut:
            if (plotIndex < 3)
                plotBoxLeft(plotIndex);
            else
                boxLeft(box);
            break;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Enter checks the entry as if the box were left, although the focus stays. It ends
            // here for all boxes but the interval box, which passes the key on to the dialog.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                if (box == CalibrationIntervalBox) {
                    boxLeft(box);
                    return false;
                }
                if (plotIndex < 3)
                    plotBoxLeft(plotIndex);
                else
                    boxLeft(box);
                return true;
            }
            // Keys without a text, such as the arrow keys, do not count as typing. Backspace and
            // Delete are named because they change the entry whatever text their events carry.
            if (!key->text().isEmpty() || key->key() == Qt::Key_Backspace ||
                key->key() == Qt::Key_Delete)
                p_.userEdited = true;
            break;
        }
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

void ReliabilityModelCoefficients::boxChanged(QLineEdit* box) {
    // Texts set by the program arrive here too. Without this test the rounded number in a box
    // would replace the more exact one in the template.
    if (!p_.userEdited)
        return;
    const double value = boxNumber(box);
    const int typed = ControlDecimalPlaces(box->text());
    if (box == BOPBox) {
        // A BOP above 100 % is not stored. When 100 is typed on to 1005, the template keeps the
        // 1.0 it got from 100.
        if (value / 100.0 > 1.0)
            return;
        const QString format = fractionFormatForTyped(typed, 4, 6);
        p_.templateParameter.BOPFormat = format;
        // The fraction is rounded through its format and read back, so the stored number is just
        // what the format shows: 95.5 typed is kept as 0.955.
        p_.templateParameter.BOP = TextNumber(formatNumber(value / 100.0, format));
    } else if (box == AOPBox) {
        const QString format = fractionFormatForTyped(typed, 4, 6);
        p_.templateParameter.AOPFormat = format;
        p_.templateParameter.AOP = TextNumber(formatNumber(value / 100.0, format));
    } else if (box == EOPBox) {
        // EOP also sets the format of the percentages, taken from the way it was typed, and gives
        // AOP the same fraction format as its own.
        p_.templateParameter.PctInToleranceFormat = FormatLike(box->text());
        const QString format = fractionFormatForTyped(typed, 2, 6);
        p_.templateParameter.EOPFormat = format;
        p_.templateParameter.AOPFormat = format;
        p_.templateParameter.EOP = TextNumber(formatNumber(value / 100.0, format));
    } else if (box == CalibrationIntervalBox) {
        p_.templateParameter.CalInterval = value;
        p_.templateParameter.CalIntervalFormat = FormatLike(box->text());
        // Taken back after each change and set again by the next key. On leaving the interval box
        // the flag says nothing, so boxLeft compares the text instead.
        p_.userEdited = false;
    } else if (box == thetaBox[0] || box == thetaBox[1] || box == thetaBox[2]) {
        // All three are read again whichever box changed, so the template matches the boxes as a
        // set.
        p_.templateParameter.ReliabilityA = boxNumber(thetaBox[0]);
        p_.templateParameter.ReliabilityB = boxNumber(thetaBox[1]);
        p_.templateParameter.ReliabilityC = boxNumber(thetaBox[2]);
    }
}

bool ReliabilityModelCoefficients::refusedEntry(QLineEdit* box, const QString& kept,
                                                bool negativeAllowed) {
    const auto problem = numberEntryProblem(box->text(), negativeAllowed);
    if (!problem)
        return false;
    // Cleared before the message, whose window can take the focus. Leaving a box that tests this
    // flag would otherwise start the same check a second time.
    p_.userEdited = false;
    warn(*problem, QStringLiteral("Invalid Entry"));
    restoreText(box, kept);
    return true;
}

void ReliabilityModelCoefficients::restoreText(QLineEdit* box, const QString& kept) {
    if (loading_)
        return;
    // Must come before setText, or boxChanged would take the restored text for typing and store
    // it.
    p_.userEdited = false;
    box->setText(kept);
    ParameterRecord& t = p_.templateParameter;
    const StoredEntries& e = focusEntries_;
    // The numbers come from those noted on entry, not from the text. A fraction of 0.95449 shown
    // as 95.45 thus returns as 0.95449 and not as 0.9545.
    t.BOP = e.BOP;
    t.AOP = e.AOP;
    t.EOP = e.EOP;
    t.CalInterval = e.CalInterval;
    t.ReliabilityA = e.ReliabilityA;
    t.ReliabilityB = e.ReliabilityB;
    t.ReliabilityC = e.ReliabilityC;
    t.BOPFormat = e.BOPFormat;
    t.AOPFormat = e.AOPFormat;
    t.EOPFormat = e.EOPFormat;
    t.PctInToleranceFormat = e.PctInToleranceFormat;
    t.CalIntervalFormat = e.CalIntervalFormat;
    // Comes last: taking the focus again notes the text and the template anew, and by now both
    // hold the restored state.
    box->setFocus();
}

void ReliabilityModelCoefficients::boxLeft(QLineEdit* box) {
    // The interval box stores as it changes and has no leave rule of its own:
    // only a text that is no number is refused.
    if (box == CalibrationIntervalBox) {
        if (box->text() != focusText_)
            refusedEntry(box, focusText_, false);
        return;
    }
    if (!p_.userEdited)
        return;
    // Coefficients may be negative, percentages may not.
    const bool coefficient = box == thetaBox[0] || box == thetaBox[1] || box == thetaBox[2];
    if (refusedEntry(box, focusText_, coefficient))
        return;
    p_.userEdited = false;
    const double value = boxNumber(box);
    auto refuse = [&](const QString& text, const QString& title) {
        warn(text, title);
        restoreText(box, focusText_);
    };
    if (box == BOPBox) {
        // Compared only from above 0 up to 100 %, so a BOP of 0 passes. With EOP at 95, a BOP of
        // 90 is refused and 95 is accepted.
        if (value / 100.0 > 0.0 && value / 100.0 <= 1.0 && value < boxNumber(EOPBox))
            refuse(QStringLiteral("The beginning of period % in-tolerance must be "
                                  "greater than or equal to the end of period % in-tolerance."),
                   QStringLiteral("Illegal BOP"));
    } else if (box == AOPBox) {
        if (!loading_ && value > boxNumber(BOPBox))
            refuse(QStringLiteral("The average over period % in-tolerance must be "
                                  "less than or equal to the beginning of period % in-tolerance."),
                   QStringLiteral("Illegal AOP"));
    } else if (box == EOPBox) {
        // Equal values pass, as for the average. With BOP at 95, an EOP of 97 is refused and the
        // value from before the entry comes back.
        if (!loading_ && value > boxNumber(BOPBox))
            refuse(QStringLiteral("The end of period % in-tolerance must be "
                                  "less than or equal to the beginning of period % in-tolerance."),
                   QStringLiteral("Illegal EOP"));
    } else {
        // The plot shows the typed coefficients' model only where it stays
        // within 0 to 100 %; Compute names the coefficient that does not.
        ParameterRecord& t = p_.templateParameter;
        // On return the template keeps the typed coefficients, but a_, b_ and c_ keep the old
        // ones, so the plot goes on showing the last curve that fitted.
        if (ReliabilityLeavesUnitRange(t, t.ReliabilityA, t.ReliabilityB, t.ReliabilityC,
                                       t.CalInterval))
            return;
        a_ = t.ReliabilityA;
        b_ = t.ReliabilityB;
        c_ = t.ReliabilityC;
        RefreshPlotData();
    }
}

void ReliabilityModelCoefficients::IntervalUnitsBox_Click() {
    // Picking the same unit again also arrives here and is no edit.
    if (IntervalUnitsBox->currentText() != currentUnits_) {
        p_.userEdited = true;
        IntervalUnitsBox_LostFocus();
    }
}

void ReliabilityModelCoefficients::IntervalUnitsBox_LostFocus() {
    p_.templateParameter.IntervalUnits = IntervalUnitsBox->currentText().trimmed();
    // An empty choice is stored in the template, while currentUnits_ keeps the last real unit.
    if (!p_.templateParameter.IntervalUnits.isEmpty())
        currentUnits_ = IntervalUnitsBox->currentText();
    p_.userEdited = false;
}

void ReliabilityModelCoefficients::plotBoxLeft(int index) {
    if (!p_.userEdited)
        return;
    // A negative plot time has its own answer below.
    if (refusedEntry(txt_RPlotData[index], plotFocusTexts_[index], true))
        return;
    p_.userEdited = false;
    // The curve takes the template's coefficients first, so that the time or percentage below is
    // worked out with what the coefficient boxes last stored.
    a_ = p_.templateParameter.ReliabilityA;
    b_ = p_.templateParameter.ReliabilityB;
    c_ = p_.templateParameter.ReliabilityC;
    QLineEdit* box = txt_RPlotData[index];
    const double value = boxNumber(box);
    // Judged before a negative time is replaced in the box, so it tells whether the user's own
    // text differs from the one found on entering.
    const bool unchanged = box->text() == plotFocusTexts_[index];
    switch (index) {
        case 0:
            editedLast_ = PlotBox::Interval;
            plotTime_ = value;
            // A negative time is answered without a message: the last valid time goes back into
            // the box and is used from here on.
            if (value < 0.0) {
                plotTime_ = lastPlotTime_;
                box->setText(plainNumberText(plotTime_));
            }
            if (unchanged)
                return;
            // From time to reliability. The next case goes the other way and finds the time for a
            // typed percentage.
            p_.reliabilityPercent = R(plotTime_) * 100.0;
            lastPlotTime_ = plotTime_;
            break;
        case 1: {
            editedLast_ = PlotBox::Reliability;
            if (unchanged)
                return;
            p_.reliabilityPercent = value;
            ui().processEvents();
            // The typed percentage goes in as a fraction, 90 as 0.9. The refusals are shown before
            // the resulting time is taken over.
            const CalibrationIntervalResult interval =
                CalibrationInterval(p_.templateParameter, plotTime_, a_, b_, c_, value / 100.0);
            ShowRefusals(interval.refusals);
            ui().processEvents();
            // The time found also becomes the fallback for a negative time typed later.
            plotTime_ = lastPlotTime_ = interval.T;
            break;
        }
        default:
            editedLast_ = PlotBox::PlotLimit;
            // The limit is taken over even when its text is unchanged; only the drawing is left
            // out then.
            span_ = value;
            if (unchanged)
                return;
            break;
    }
    // Reached only after a real change, since each case returns early when the text is the same.
    RefreshPlotData();
}
