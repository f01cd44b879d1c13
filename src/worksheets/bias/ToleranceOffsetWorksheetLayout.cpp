// The layout of the bias worksheet: its menus, the procedure panel on the
// left, the panels of the tolerance and bias data in the middle with the plot
// below them, the summary data and the item and parameter grids on the right,
// each panel's changes handed to the window; and the fonts that depend on the
// screen.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "model/Screens.h"
#include "model/analysis/BiasGrowth.h"
#include "model/analysis/MainTable.h"
#include "model/analysis/ParameterRecords.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/Fonts.h"
#include "ui/SharedResources.h"
#include "ui/WorksheetMenus.h"
#include "worksheets/bias/BiasPlot.h"
#include "worksheets/bias/ToleranceOffsetWorksheet.h"

// The comparisons are strict, so a scale exactly on a limit takes the smaller size: 1.0 gives 7,
// 1.25 and 1.4 give 8, and 1.5 gives 10.
int BiasWorksheetControlFontSize(double screenScaleY) {
    return screenScaleY > 1.4 ? 10 : screenScaleY > 1.0 ? 8 : 7;
}

// The index is captured by value and goes to btn_Info_Click, which also serves the infoClicked
// signals of the panels, so window and panels share one numbering. btn_Info keeps a single button
// per index: a second call with the same index replaces the pointer while the first button stays
// connected. The index isn't checked here and must lie within btn_Info.
QToolButton* ToleranceOffsetWorksheet::addInfoButton(QWidget* parent, int index) {
    QToolButton* b = MakeBiasInfoButton(parent, index);
    connect(b, &QToolButton::clicked, this, [this, index] { btn_Info_Click(index); });
    btn_Info[index] = b;
    return b;
}

// Has to run before the panels are built, because buildWindow hands mnu_DistributionList to the
// Distribution menu's constructor. The handlers capture this and the item number by value, so they
// stay valid after the local arrays of captions are gone.
void ToleranceOffsetWorksheet::buildMenus() {
    QMenuBar* bar = menuBar();
    mnu_OK = bar->addAction(QStringLiteral("&OK"));
    mnu_OK->setObjectName(QStringLiteral("mnu_OK"));
    mnu_Cancel = bar->addAction(QStringLiteral("&Cancel"));
    mnu_Cancel->setObjectName(QStringLiteral("mnu_Cancel"));
    connect(mnu_OK, &QAction::triggered, this, [this] { mnu_OK_Click(); });
    connect(mnu_Cancel, &QAction::triggered, this, [this] { mnu_Cancel_Click(); });

    QMenu* procedure = bar->addMenu(QStringLiteral("&Procedure"));
    procedure->setObjectName(QStringLiteral("mnu_Print"));
    QAction* print = procedure->addAction(QStringLiteral("&Print"));
    print->setObjectName(QStringLiteral("mnu_Print_Procedure"));
    QAction* preview = procedure->addAction(QStringLiteral("Print Pre&view"));
    preview->setObjectName(QStringLiteral("mnu_Preview"));
    connect(print, &QAction::triggered, this, [this] { mnu_Print_Procedure_Click(); });
    connect(preview, &QAction::triggered, this, [this] { mnu_Preview_Click(); });

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnu_Edit_Dropdown"));
    // Undo is kept apart from the mnu_Edit array and has its own handler, which is passed 0.
    mnu_Undo = edit->addAction(QStringLiteral("U&ndo"));
    mnu_Undo->setObjectName(QStringLiteral("mnu_Undo(0)"));
    connect(mnu_Undo, &QAction::triggered, this, [this] { mnu_Undo_Click(0); });
    edit->addSeparator();
    // The shortcut texts stand after a tab; the keys stay the controls' own.
    const char* editItems[] = {"Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V", "&Delete\tDel"};
    // Item numbers start at 1 while the caption array starts at 0: i = 1 takes editItems[0], is
    // named mnu_Edit(1) and calls mnu_Edit_Click(1).
    for (int i = 1; i <= 4; ++i) {
        mnu_Edit[i] = edit->addAction(QString::fromLatin1(editItems[i - 1]));
        mnu_Edit[i]->setObjectName(QStringLiteral("mnu_Edit(%1)").arg(i));
        connect(mnu_Edit[i], &QAction::triggered, this, [this, i] { mnu_Edit_Click(i); });
    }
    edit->addSeparator();
    // The number jumps from 4 to 6. This method fills mnu_Edit at 1 to 4 and at 6 and leaves 0 and
    // 5 as they were, so code that walks the array must allow for the gaps.
    mnu_Edit[6] = edit->addAction(QStringLiteral("Update U&nits"));
    mnu_Edit[6]->setObjectName(QStringLiteral("mnu_Edit(6)"));
    connect(mnu_Edit[6], &QAction::triggered, this, [this] { mnu_Edit_Click(6); });
    // aboutToShow comes before the menu is drawn, so what the handler changes on the items is
    // already in place when the analyst sees them.
    connect(edit, &QMenu::aboutToShow, this, [this] { mnu_Edit_Dropdown_Click(); });

    const char* commands[] = {"&Get Item", "Reliability &Model", "&Bias Reference"};
    for (int i = 1; i <= 3; ++i) {
        QAction* a = bar->addAction(QString::fromLatin1(commands[i - 1]));
        a->setObjectName(QStringLiteral("mnu(%1)").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { mnu_Click(i); });
        mnu[i] = a;
    }
    // A second pointer to the action in mnu[3], not another action: enabling or renaming it
    // through either one changes the same menu command.
    mnu_BiasReference = mnu[3];

    // No items are added here; the menu is given to distribution_ in buildWindow.
    // pctInToleranceLostFocus also pops it up at the cursor when no bias uncertainty could be
    // computed, so the pointer has to stay valid as long as the window.
    mnu_DistributionList = bar->addMenu(QStringLiteral("&Distribution"));
    mnu_DistributionList->setObjectName(QStringLiteral("mnu_DistributionList"));

    addRunMenu(bar,
               {.menu = QStringLiteral("mnu_RunList"),
                .item = QStringLiteral("mnu_Run(%1)"),
                .indices = {0, 1, 2, 6}},
               this, [this](int i) { mnu_Run_Click(i); });

    mnu_Notes = addMenuCommand(bar, QStringLiteral("mnu_Notes"), QStringLiteral("&Notes"), this,
                               [this] { mnu_Notes_Click(); });
    addMenuCommand(bar, QStringLiteral("mnu_Help"), QStringLiteral("&Help"), this,
                   [this] { mnu_Help_Click(); });
}

// The order of building matters. Callbacks and signal handlers capture this and look up summary_,
// plot_ or distribution_ when they run, so they may name panels that are built further down; none
// of them may run before those panels exist. Where a panel pointer is passed directly, as to
// setPanels and the Distribution menu, the panel must already be built.
void ToleranceOffsetWorksheet::buildWindow() {
    buildMenus();
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* top = new QHBoxLayout(central);
    top->setContentsMargins(4, 4, 4, 4);
    top->setSpacing(6);

    // Off-screen focus sinks, the hidden button other windows press and the
    // label that measures a line of text.
    txt_GotFocus = new QLineEdit(central);
    txt_GotFocus->setObjectName(QStringLiteral("txt_GotFocus"));
    txt_GotFocus->setGeometry(-8000, 0, 10, 10);
    // A focus-in on this box is what makes eventFilter call firstFocusLayout. The filter compares
    // the watched object with txt_GotFocus, so the member has to be set before events arrive.
    txt_GotFocus->installEventFilter(this);
    txt_LostFocus = new QLineEdit(central);
    txt_LostFocus->setObjectName(QStringLiteral("txt_LostFocus"));
    txt_LostFocus->setGeometry(-8000, 0, 10, 10);
    Lbl_TextHeight = new QLabel(QStringLiteral("Text Height"), central);
    Lbl_TextHeight->setObjectName(QStringLiteral("Lbl_TextHeight"));
    Lbl_TextHeight->setGeometry(-8000, 0, 10, 10);
    // The hidden label still carries a font: applyControlFonts sets it and firstFocusLayout passes
    // it to the panels that finish their layout by it.
    Lbl_TextHeight->hide();

    // ---- the procedure panel ----
    pnl_Procedure = new QFrame(central);
    pnl_Procedure->setObjectName(QStringLiteral("pnl_Procedure"));
    pnl_Procedure->setFrameShape(QFrame::StyledPanel);
    auto* procedure = new QVBoxLayout(pnl_Procedure);
    procedure->setContentsMargins(4, 4, 4, 4);
    procedure->setSpacing(2);
    for (int i = 0; i < 4; ++i) {
        cmd_ProcedureType[i] = new QPushButton(pnl_Procedure);
        cmd_ProcedureType[i]->setObjectName(QStringLiteral("cmd_ProcedureType(%1)").arg(i));
        // Without a focus policy a click leaves the focus in the entry box being typed in, so
        // changing the procedure text doesn't make that box lose focus and commit its entry.
        cmd_ProcedureType[i]->setFocusPolicy(Qt::NoFocus);
        connect(cmd_ProcedureType[i], &QPushButton::clicked, this,
                [this, i] { cmd_ProcedureType_Click(i); });
        procedure->addWidget(cmd_ProcedureType[i]);
        setProcedureButtonLook(i, i == 0);
    }
    ht_Procedure = new QTextBrowser(pnl_Procedure);
    ht_Procedure->setObjectName(QStringLiteral("ht_Procedure"));
    // With link opening off the browser doesn't navigate by itself and the text stays;
    // anchorClicked is still emitted and decides what a link does.
    ht_Procedure->setOpenLinks(false);
    ht_Procedure->setOpenExternalLinks(false);
    ht_Procedure->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(ht_Procedure, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        bool ok = false;
        // The fragment of a link is an index into procedureLinks_: a link ending in #2 opens
        // procedureLinks_[2]. A missing or non-numeric fragment leaves ok false, and a negative
        // number or one past the end fails the range test, so such links do nothing.
        const int k = url.fragment().toInt(&ok);
        if (ok && k >= 0 && k < procedureLinks_.size())
            ht_Procedure_LinkClicked(procedureLinks_[k]);
    });
    procedure->addWidget(ht_Procedure, 1);
    top->addWidget(pnl_Procedure, 0);

    auto* middle = new QVBoxLayout;
    middle->setSpacing(4);
    // The procedure panel has stretch 0 and gets a fixed width in applyControlFonts. What is left
    // is shared 5 to 3 between the middle and the right column, about 500 and 300 pixels out of
    // 800 if the minimum sizes allow it.
    top->addLayout(middle, 5);
    auto* identification = new QVBoxLayout;
    identification->setSpacing(4);
    top->addLayout(identification, 3);

    // Makes a row of three radio buttons; names must hold at least three captions. The layout is
    // installed on the box, which must not have one yet, and is returned so that the caller can
    // append to it. Being children of one box, the buttons exclude each other without a button
    // group.
    auto radioRow = [this](QWidget* box, std::array<QRadioButton*, 3>& opts,
                           const char* const* names, const char* objectName) {
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(6, 2, 6, 2);
        for (int i = 0; i < 3; ++i) {
            opts[i] = new QRadioButton(QString::fromLatin1(names[i]), box);
            opts[i]->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(objectName)).arg(i));
            row->addWidget(opts[i]);
        }
        return row;
    };

    // ---- specification options and display units ----
    auto* firstRow = new QHBoxLayout;
    middle->addLayout(firstRow);
    Panel3D7 = new QGroupBox(QStringLiteral("Specification Options"), central);
    Panel3D7->setObjectName(QStringLiteral("Panel3D7"));
    const char* modeNames[] = {"&Toleranced Parameter", "Reference Standard", "Containment Limits"};
    auto* modeRow = radioRow(Panel3D7, opt_SpecOption, modeNames, "opt_SpecOption");
    modeRow->addStretch(1);
    modeRow->addWidget(addInfoButton(Panel3D7, 3));
    for (int i = 0; i < 3; ++i)
        connect(opt_SpecOption[i], &QRadioButton::clicked, this, [this, i] {
            // The clicked signal arrives after Qt has moved the mark to the new button, so the
            // option in force before the click is passed along separately. The first argument
            // numbers the group of choices: 0 here, 1 for sidedness, 2 for the limits panel's own
            // choices and 3 for the Distribution menu.
            choose(0, specOptionInForce(), i, [this, i] { opt_SpecOption_Click(i); });
        });
    firstRow->addWidget(Panel3D7, 1);
    const ToleranceOffsetPanelParts panelParts{
        .records = p_.records,
        .bias = p_.bias,
        .mainTable = p_.mainTable,
        .parameter = p_.copies.templateParameter,
        .item = p_.copies.templateItem,
        .unitsDatabasePath = p_.unitsDatabasePath,
        .dateFormatString = p_.dateFormatString,
        .subjectPlotBackColor = p_.subjectPlotBackColor,
        .measuringPlotBackColor = p_.measuringPlotBackColor,
        .userEdited = p_.userEdited,
        .errorFlag = p_.errorFlag,
        .analysisChanged = p_.analysisChanged,
        .toleranceDataChanged = p_.toleranceDataChanged,
        .worksheetChanged = p_.worksheetChanged,
        .recomputeNeeded = p_.recomputeNeeded,
        .entryFlags = p_.entryFlags,
        .biasOutdated = p_.biasOutdated,
        .biasStdUncertainty = p_.biasStdUncertainty,
        .includeBias = p_.copies.includeBias,
        .distributionHalfWidth = p_.distributionHalfWidth,
        .biasOffsetDisplayFormat = p_.memory.offsetDisplayFormat,
        .degreesOfFreedomShown = p_.degreesOfFreedomShown,
        .sampleSizeLimitsText = p_.sampleSizeLimitsText,
        .lastToleranceInput = p_.lastToleranceInput,
        .plotData = p_.plotData,
        .plotZoom = p_.plotZoom,
        .plotDataChanged = p_.plotDataChanged,
        .statsFromTolerance = p_.statsFromTolerance,
        .statsSettings = p_.statsSettings,
        .suppressDataMessages = p_.suppressDataMessages,
        .nominalDecimals = p_.nominalDecimals,
        .testPoint = p_.copies.measuringTestPoint,
        .testPointPhysicalLimitFormat = p_.testPointPhysicalLimitFormat,
        .screenScaleX = p_.screenScaleX,
        .screenScaleY = p_.screenScaleY};
    // The display panel is built first but works with the limits, standard, bias and summary
    // panels, which it gets from setPanels near the end. The recompute requests of all five panels
    // lead to the same RecomputeBiasUncertainty.
    display_ = new ToleranceOffsetDisplayUnitsPanel(panelParts, state_, editing_, central);
    connect(display_, &ToleranceOffsetDisplayUnitsPanel::recomputeNeeded, this,
            [this] { RecomputeBiasUncertainty(); });
    connect(display_, &ToleranceOffsetDisplayUnitsPanel::infoClicked, this,
            [this](int index) { btn_Info_Click(index); });
    // The display units go with the units, above the summary data.
    identification->addWidget(display_);

    // ---- tolerance data ----
    limits_ = new ToleranceOffsetLimitsPanel(
        panelParts, state_, editing_,
        {.toleranceDisplay = [this] { return display_->toleranceShown(); },
         .nominalText = [this] { return summary_->nominalText(); },
         .pctInToleranceText = [this] { return txt_PctInTol->text(); },
         .takeTailEntry = [this](
                              QLineEdit* box,
                              const std::function<void()>& commit) { takeTailEntry(box, commit); }},
        central);
    // The takeTailEntry callback above lets the panel hand over its own commit step, which the
    // window runs between saving and, if refused, restoring the worksheet. The panel alone
    // couldn't put back the bias, the % in-tolerance and the stored record.
    middle->addWidget(limits_);
    connect(limits_, &ToleranceOffsetLimitsPanel::sidednessClicked, this,
            [this](int index) {
                choose(1, sidednessInForce(), index, [this, index] { sidednessClicked(index); });
            });
    limits_->setChooser([this](int from, int to, const std::function<void()>& handler) {
        choose(2, from, to, handler);
    });
    connect(limits_, &ToleranceOffsetLimitsPanel::combinationWorksheetRequested, this,
            [this] { cmd_SpecCombo_Click(); });
    connect(limits_, &ToleranceOffsetLimitsPanel::pctInToleranceShown, this,
            [this](const QString& text) { txt_PctInTol->setText(text); });
    // Goes straight to pctInToleranceLostFocus, past the check in typedPctInToleranceLostFocus
    // that ignores an unchanged value. It still returns at once unless p_.userEdited is set, so
    // the flag must be set before this signal is emitted.
    connect(limits_, &ToleranceOffsetLimitsPanel::pctInToleranceCommitNeeded, this,
            [this] { pctInToleranceLostFocus(); });
    connect(limits_, &ToleranceOffsetLimitsPanel::biasFitNeeded, this,
            [this] { bias_->applyParameterBias(); });
    connect(limits_, &ToleranceOffsetLimitsPanel::includeBiasEnableNeeded, this,
            [this] { bias_->setIncludeEnabled(true); });
    // The bias is switched off and on again rather than just set on, and events queued by the
    // first switch are handled in between. Since processEvents can run other handlers, nothing
    // read before it should be relied on after it.
    connect(limits_, &ToleranceOffsetLimitsPanel::includeBiasRefitNeeded, this, [this] {
        bias_->setIncludeBias(false);
        ui().processEvents();
        bias_->setIncludeBias(true);
    });
    connect(limits_, &ToleranceOffsetLimitsPanel::recomputeNeeded, this,
            [this] { RecomputeBiasUncertainty(); });
    connect(limits_, &ToleranceOffsetLimitsPanel::plotDecimalsShown, this,
            [this](int decimals) { plot_->setDecimals(decimals); });
    connect(limits_, &ToleranceOffsetLimitsPanel::infoClicked, this,
            [this](int index) { btn_Info_Click(index); });

    // ---- reference standard and containment data ----
    standard_ = new ToleranceOffsetStandardDataPanel(
        panelParts, state_, editing_,
        {.toleranceDisplay = [this] { return display_->toleranceShown(); },
         .toleranceUnits = [this] { return summary_->toleranceUnitsText(); },
         .sampleSizeCalculator =
             [this](DofCalcExchange& exchange) {
                 return services_.tools.runSampleSizeCalculator(Screen::ToleranceOffsetWorksheet,
                                                                exchange);
             }},
        central);
    middle->addWidget(standard_);
    connect(standard_, &ToleranceOffsetStandardDataPanel::recomputeNeeded, this,
            [this] { RecomputeBiasUncertainty(); });
    connect(standard_, &ToleranceOffsetStandardDataPanel::distributionMenuNeeded, this,
            [this] { distribution_->enableItems(); });
    // The % in-tolerance is tested against the confidence, so a new confidence runs that test
    // again when p_.userEdited is set. In bias data mode, with 95 held and the confidence lowered
    // to 90, the analyst is told and the box takes the confidence text, because the last accepted
    // 95 is above 90 too.
    connect(standard_, &ToleranceOffsetStandardDataPanel::confidenceCommitted, this,
            [this] { pctInToleranceLostFocus(); });
    connect(standard_, &ToleranceOffsetStandardDataPanel::sampleSizeCommitted, this,
            [this](bool sample) { distribution_->markSampleSize(sample); });
    connect(standard_, &ToleranceOffsetStandardDataPanel::plotDecimalsShown, this,
            [this](int decimals) { plot_->setDecimals(decimals); });
    // Moving the focus makes an open entry box lose it, which is how its entry is taken. The
    // Distribution menu's commitOpenEntry works the same way.
    connect(standard_, &ToleranceOffsetStandardDataPanel::openEntryCommitNeeded, this,
            [this] { focusFirstControl(); });
    connect(standard_, &ToleranceOffsetStandardDataPanel::specOptionsEnabled, this,
            [this](bool on) { enableSpecOptions(on); });
    connect(standard_, &ToleranceOffsetStandardDataPanel::infoClicked, this,
            [this](int index) { btn_Info_Click(index); });

    // ---- parameter bias and bias uncertainty ----
    auto* biasRow = new QHBoxLayout;
    middle->addLayout(biasRow);
    bias_ = new ToleranceOffsetBiasPanel(
        panelParts, state_, editing_,
        {.toleranceDisplay = [this] { return display_->toleranceShown(); },
         .pctInToleranceText = [this] { return txt_PctInTol->text(); }},
        central);
    biasRow->addWidget(bias_, 2);
    connect(bias_, &ToleranceOffsetBiasPanel::biasCommitted, this,
            [this] { parameterBiasLostFocus(); });
    connect(bias_, &ToleranceOffsetBiasPanel::biasFitted, this,
            [this](double bias) { showParameterBias(bias); });
    connect(bias_, &ToleranceOffsetBiasPanel::recomputeNeeded, this,
            [this] { RecomputeBiasUncertainty(); });
    connect(bias_, &ToleranceOffsetBiasPanel::redrawNeeded, this, [this] { DrawBiasPlot(); });
    connect(bias_, &ToleranceOffsetBiasPanel::infoClicked, this,
            [this](int index) { btn_Info_Click(index); });

    pnl_BiasUncer = new QGroupBox(QStringLiteral("Bias Uncertainty"), central);
    pnl_BiasUncer->setObjectName(QStringLiteral("pnl_BiasUncer"));
    auto* bu = new QGridLayout(pnl_BiasUncer);
    bu->setContentsMargins(6, 2, 6, 2);
    bu->setVerticalSpacing(2);
    biasRow->addWidget(pnl_BiasUncer, 3);
    Lbl_PctInTol =
        new QLabel(QStringLiteral("Percent In-Tolerance at Time of Measurement"), pnl_BiasUncer);
    Lbl_PctInTol->setObjectName(QStringLiteral("Lbl_PctInTol"));
    Lbl_PctInTol->setWordWrap(true);
    bu->addWidget(Lbl_PctInTol, 0, 0);
    // The limits, standard and bias panels are already built at this point, and two of them hold
    // callbacks that read this box. They must therefore not ask for its text from their
    // constructors.
    txt_PctInTol = MakeBiasEntry(pnl_BiasUncer, QStringLiteral("txt_PctInTol"), this);
    pctInTolFrame_ = FrameBiasEntry(pnl_BiasUncer, 19, txt_PctInTol);
    bu->addWidget(pctInTolFrame_, 0, 1);
    bu->addWidget(addInfoButton(pnl_BiasUncer, 9), 0, 2);
    auto* uncertaintyLabel = new QLabel(QStringLiteral("Bias Uncertainty"), pnl_BiasUncer);
    uncertaintyLabel->setObjectName(QStringLiteral("pnl_BiasUncertaintyLabel"));
    bu->addWidget(uncertaintyLabel, 1, 0);
    pnlBiasUncertainty = new QLabel(pnl_BiasUncer);
    pnlBiasUncertainty->setObjectName(QStringLiteral("pnlBiasUncertainty"));
    pnlBiasUncertainty->setFrameShape(QFrame::Panel);
    pnlBiasUncertainty->setFrameShadow(QFrame::Sunken);
    pnlBiasUncertainty->setMinimumWidth(110);
    QFont boldCaption = pnlBiasUncertainty->font();
    // This weight survives applyControlFonts, which changes the size of the font but writes back
    // the weight it finds.
    boldCaption.setBold(true);
    pnlBiasUncertainty->setFont(boldCaption);
    bu->addWidget(pnlBiasUncertainty, 1, 1);
    bu->addWidget(addInfoButton(pnl_BiasUncer, 10), 1, 2);
    // The caption and value columns share the spare width equally; the info buttons in column 2
    // have no stretch and keep their own width.
    bu->setColumnStretch(0, 1);
    bu->setColumnStretch(1, 1);

    // ---- the plot and its zoom bar ----
    plot_ = new ToleranceOffsetPlotPanel(
        {p_.records, p_.copies.templateParameter, p_.copies.includeBias,
         p_.sideDegreesOfFreedomShown, p_.plotLimitFormats, p_.biasStdUncertainty, p_.plotRange,
         p_.errorFlag},
        services_.bias, state_, central);
    connect(plot_, &ToleranceOffsetPlotPanel::redrawNeeded, this, [this] { DrawBiasPlot(); });
    // The plot is the one item in the middle column with a stretch, so extra window height goes to
    // it and not to the entry panels.
    middle->addWidget(plot_, 1);

    // ---- summary data and the details tab: item grid and parameter grid ----
    summary_ = new ToleranceOffsetSummaryPanel(panelParts, state_, editing_, central);
    connect(summary_, &ToleranceOffsetSummaryPanel::infoClicked, this,
            [this](int index) { btn_Info_Click(index); });
    // The summary panel has no link to the limits panel; the window passes the request on and the
    // limit of the side asked for is computed there. Changes of units go to the display panel in
    // the same way.
    connect(summary_, &ToleranceOffsetSummaryPanel::limitNeeded, this,
            [this](LimitSide side) { limits_->computeLimit(side); });
    connect(summary_, &ToleranceOffsetSummaryPanel::nominalUnitsChanged, this,
            [this] { display_->showLimitsOfNominalUnits(); });
    connect(summary_, &ToleranceOffsetSummaryPanel::toleranceUnitsChanged, this,
            [this] { display_->applyToleranceUnits(); });
    connect(summary_, &ToleranceOffsetSummaryPanel::recomputeNeeded, this,
            [this] { RecomputeBiasUncertainty(); });
    identification->addWidget(summary_, 1);

    // Closes the circle between the panels: display_ was built before the other four and can't
    // take their pointers until now. A change of units handled earlier would find no panels to
    // work on.
    display_->setPanels(
        {.limits = limits_, .standard = standard_, .bias = bias_, .summary = summary_});

    // ---- the Distribution menu's items, which read and set the panels ----
    distribution_ = new ToleranceOffsetDistributionMenu(
        panelParts, state_,
        {.limits = limits_, .standard = standard_, .bias = bias_, .plot = plot_},
        {.commitOpenEntry = [this] { focusFirstControl(); },
         .recompute = [this] { RecomputeBiasUncertainty(); },
         .plotInToleranceLimits = [this] { PlotInToleranceLimits(); },
         .drawPlot = [this] { DrawBiasPlot(); },
         .setRecomputeFromEntry = [this](bool on) { recomputeFromEntry_ = on; },
         .enableSpecOptions = [this](bool on) { enableSpecOptions(on); },
         .toleranceDisplay = [this] { return display_->toleranceShown(); },
         .pctInToleranceText = [this] { return txt_PctInTol->text(); },
         .focusPctInTolerance =
             [this] {
                 // isVisible is also false while the window itself isn't shown, so a distribution
                 // set during opening doesn't move the focus to this box.
                 if (txt_PctInTol->isVisible())
                     txt_PctInTol->setFocus();
             },
         .biasUncertaintyCaption = [this] { return pnlBiasUncertainty->text(); },
         .setBiasUncertaintyCaption = [this](const QString& s) { pnlBiasUncertainty->setText(s); },
         .showStatistics =
             [this] {
                 // The distribution view reads no sample.
                 services_.bias.showDistributionStatistics(StatsViewInputs{}, this);
             }},
        mnu_DistributionList, this);
    distribution_->setChooser([this](int from, int to, const std::function<void()>& handler) {
        choose(3, from, to, handler);
    });
    // Comes last because it walks the widgets that exist at the time and uses the panels directly.
    // A control created after this call isn't given the common size here.
    applyControlFonts();
}

// The steps build on each other: the form is scaled first, then one point size is set on all
// controls, then the frames get their bold caption font. Setting the frames before the loop would
// let their weight reach children that have none of their own yet.
void ToleranceOffsetWorksheet::applyControlFonts() {
    ScaleFormToScreen(ScreenFit{p_.screenScaleX, p_.screenScaleY, p_.twipsPerPixelX,
                                p_.twipsPerPixelY, p_.smallFonts},
                      this);
    controlFontSize_ = BiasWorksheetControlFontSize(p_.screenScaleY);
    // Every control one size; its weight made its own, so that a bold frame
    // caption does not pass its weight on.
    QList<QWidget*> controls = findChildren<QWidget*>();
    // findChildren doesn't return the window itself, so it is added at the front.
    controls.prepend(this);
    for (QWidget* w : controls) {
        QFont f = w->font();
        f.setPointSize(controlFontSize_);
        f.setBold(f.bold());
        w->setFont(f);
    }
    // font() already carries the new size here, since the window was the first in the list.
    menuBar()->setFont(font());
    QFont frameFont(QStringLiteral("Arial"), controlFontSize_);
    frameFont.setBold(true);
    // The measuring label must have the same bold font as the frame captions, because
    // firstFocusLayout passes it to the summary and limits panels.
    Lbl_TextHeight->setFont(frameFont);
    // The list type is spelled out because the frames have different classes and the compiler
    // can't deduce a common pointer type.
    for (QWidget* frame : std::initializer_list<QWidget*>{Panel3D7, display_, limits_,
                                                          bias_, standard_})
        frame->setFont(frameFont);
    for (int i = 0; i < 4; ++i)
        setProcedureButtonLook(i, i == 0);
    // Follows the font changes, so that the rows are fitted to the size now in use.
    summary_->fitGridRows();
    // The scale is held between 0.8 and 1.6 and the result is cut to whole pixels: 0.5 gives 120,
    // 1.25 gives 187 and 2.0 gives 240.
    pnl_Procedure->setFixedWidth(
        static_cast<int>(150 * std::min(std::max(p_.screenScaleX, 0.8), 1.6)));
}

// Does its work once, whether reached through the focus-in of txt_GotFocus or from finishOpening.
// layoutDone_ is set after the layout steps, so none of those may give txt_GotFocus the focus, or
// this would be entered again. applyControlFonts must have run, as the font of Lbl_TextHeight is
// used.
void ToleranceOffsetWorksheet::firstFocusLayout() {
    if (layoutDone_)
        return;
    // Entries are held back while this flag is set; from here on a box that loses the focus can
    // commit what was typed.
    editing_.fillingControls = false;
    ShowProcedureText();
    summary_->finishLayout(Lbl_TextHeight->font(), p_.screenScaleY);
    limits_->finishLayout(Lbl_TextHeight->font());
    layoutDone_ = true;
    opening_ = false;
    // Takes the off-screen box out of the tab order, so the Tab key can't lead the analyst to a
    // control that isn't seen. setFocus from code still works.
    txt_GotFocus->setFocusPolicy(Qt::ClickFocus);
    // Moves the focus last, so that handlers set off by the change already find layoutDone_ and
    // opening_ in their final state.
    summary_->focusControl(0);
}

// In an active window setFocus can deliver the focus-in at once, and eventFilter then runs the
// layout; the direct call below finds layoutDone_ set and returns.
void ToleranceOffsetWorksheet::finishOpening() {
    txt_GotFocus->setFocus();
    // Without a window system to give the focus the layout is finished here.
    firstFocusLayout();
    // Taken after the layout, so that the state kept includes whatever opening the window changed.
    entriesAfterOpening_ = KeepEntriesState(p_);
}
