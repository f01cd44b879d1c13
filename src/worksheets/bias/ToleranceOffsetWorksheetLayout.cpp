// The layout of the bias worksheet: its menus, the procedure panel on the
// left, the tolerance and bias data in the middle with the plot below them, the summary
// data and the item and parameter grids on the right; and the fonts and grid
// geometry that depend on the screen.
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

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/Fonts.h"
#include "ui/SharedResources.h"
#include "ui/WorksheetMenus.h"
#include "worksheets/bias/BiasPlot.h"
#include "worksheets/bias/ToleranceOffsetWorksheet.h"

int BiasWorksheetControlFontSize(double screenScaleY) {
    return screenScaleY > 1.4 ? 10 : screenScaleY > 1.0 ? 8 : 7;
}

QToolButton* ToleranceOffsetWorksheet::addInfoButton(QWidget* parent, int index) {
    QToolButton* b = MakeBiasInfoButton(parent, index);
    connect(b, &QToolButton::clicked, this, [this, index] { btn_Info_Click(index); });
    btn_Info[index] = b;
    return b;
}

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
    mnu_Undo = edit->addAction(QStringLiteral("U&ndo"));
    mnu_Undo->setObjectName(QStringLiteral("mnu_Undo(0)"));
    connect(mnu_Undo, &QAction::triggered, this, [this] { mnu_Undo_Click(0); });
    edit->addSeparator();
    // The shortcut texts stand after a tab; the keys stay the controls' own.
    const char* editItems[] = {"Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V", "&Delete\tDel"};
    for (int i = 1; i <= 4; ++i) {
        mnu_Edit[i] = edit->addAction(QString::fromLatin1(editItems[i - 1]));
        mnu_Edit[i]->setObjectName(QStringLiteral("mnu_Edit(%1)").arg(i));
        connect(mnu_Edit[i], &QAction::triggered, this, [this, i] { mnu_Edit_Click(i); });
    }
    edit->addSeparator();
    mnu_Edit[6] = edit->addAction(QStringLiteral("Update U&nits"));
    mnu_Edit[6]->setObjectName(QStringLiteral("mnu_Edit(6)"));
    connect(mnu_Edit[6], &QAction::triggered, this, [this] { mnu_Edit_Click(6); });
    connect(edit, &QMenu::aboutToShow, this, [this] { mnu_Edit_Dropdown_Click(); });

    const char* commands[] = {"&Get Item", "Reliability &Model", "&Bias Reference"};
    for (int i = 1; i <= 3; ++i) {
        QAction* a = bar->addAction(QString::fromLatin1(commands[i - 1]));
        a->setObjectName(QStringLiteral("mnu(%1)").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { mnu_Click(i); });
        mnu[i] = a;
    }
    mnu_BiasReference = mnu[3];

    mnu_DistributionList = bar->addMenu(QStringLiteral("&Distribution"));
    mnu_DistributionList->setObjectName(QStringLiteral("mnu_DistributionList"));
    const char* distributionItems[] = {"&Normal",
                                       "&Lognormal",
                                       "&Exponential",
                                       "&Quadratic",
                                       "&Cosine",
                                       "&U-shaped",
                                       "Uni&form",
                                       "&Triangular",
                                       "&Student's t",
                                       "-",
                                       "&View Distribution",
                                       "Vie&w Statistics",
                                       "-",
                                       "&Clear Distribution"};
    for (int i = 1; i <= 14; ++i) {
        QAction* a = nullptr;
        if (i == 10 || i == 13) {
            a = mnu_DistributionList->addSeparator();
        } else {
            a = mnu_DistributionList->addAction(QString::fromUtf8(distributionItems[i - 1]));
            a->setCheckable(i <= 9);
            connect(a, &QAction::triggered, this, [this, i] { mnu_Distribution_Click(i); });
        }
        a->setObjectName(QStringLiteral("mnu_Distribution(%1)").arg(i));
        mnu_Distribution[i] = a;
    }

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

QLineEdit* ToleranceOffsetWorksheet::addEntry(QWidget* parent, const QString& name) {
    return MakeBiasEntry(parent, name, this);
}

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
    txt_GotFocus->installEventFilter(this);
    txt_LostFocus = new QLineEdit(central);
    txt_LostFocus->setObjectName(QStringLiteral("txt_LostFocus"));
    txt_LostFocus->setGeometry(-8000, 0, 10, 10);
    Lbl_TextHeight = new QLabel(QStringLiteral("Text Height"), central);
    Lbl_TextHeight->setObjectName(QStringLiteral("Lbl_TextHeight"));
    Lbl_TextHeight->setGeometry(-8000, 0, 10, 10);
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
        cmd_ProcedureType[i]->setFocusPolicy(Qt::NoFocus);
        connect(cmd_ProcedureType[i], &QPushButton::clicked, this,
                [this, i] { cmd_ProcedureType_Click(i); });
        procedure->addWidget(cmd_ProcedureType[i]);
        setProcedureButtonLook(i, i == 0);
    }
    ht_Procedure = new QTextBrowser(pnl_Procedure);
    ht_Procedure->setObjectName(QStringLiteral("ht_Procedure"));
    ht_Procedure->setOpenLinks(false);
    ht_Procedure->setOpenExternalLinks(false);
    ht_Procedure->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(ht_Procedure, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        bool ok = false;
        const int k = url.fragment().toInt(&ok);
        if (ok && k >= 0 && k < procedureLinks_.size())
            ht_Procedure_LinkClicked(procedureLinks_[k]);
    });
    procedure->addWidget(ht_Procedure, 1);
    top->addWidget(pnl_Procedure, 0);

    auto* middle = new QVBoxLayout;
    middle->setSpacing(4);
    top->addLayout(middle, 5);
    auto* identification = new QVBoxLayout;
    identification->setSpacing(4);
    top->addLayout(identification, 3);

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
        connect(opt_SpecOption[i], &QRadioButton::clicked, this,
                [this, i] { opt_SpecOption_Click(i); });
    firstRow->addWidget(Panel3D7, 1);
    Panel3D8 = new QGroupBox(QStringLiteral("Display Units"), central);
    Panel3D8->setObjectName(QStringLiteral("Panel3D8"));
    auto* dl = new QHBoxLayout(Panel3D8);
    dl->setContentsMargins(6, 2, 6, 2);
    const char* du[] = {"Nominal", " Tolerance"};
    for (int i = 0; i < 2; ++i) {
        opt_DisplayUnits[i] = new QRadioButton(QString::fromLatin1(du[i]), Panel3D8);
        opt_DisplayUnits[i]->setObjectName(QStringLiteral("opt_DisplayUnits(%1)").arg(i));
        connect(opt_DisplayUnits[i], &QRadioButton::clicked, this, [this, i] {
            editing_.committing = false;  // a user's click is always handled
            opt_DisplayUnits_Click(i);
        });
        dl->addWidget(opt_DisplayUnits[i]);
    }
    dl->addStretch(1);
    dl->addWidget(addInfoButton(Panel3D8, 4));
    // The display units go with the units, above the summary data.
    identification->addWidget(Panel3D8);

    // ---- tolerance data ----
    pnl_ToleranceData = new QGroupBox(QStringLiteral("Tolerance Limits"), central);
    pnl_ToleranceData->setObjectName(QStringLiteral("pnl_ToleranceData"));
    auto* tolColumn = new QVBoxLayout(pnl_ToleranceData);
    tolColumn->setContentsMargins(6, 2, 6, 2);
    tolColumn->setSpacing(2);
    middle->addWidget(pnl_ToleranceData);
    QWidget* tol = pnl_ToleranceData;
    auto* optionsRow = new QVBoxLayout;
    optionsRow->setSpacing(2);
    tolColumn->addLayout(optionsRow);
    pnl_ToleranceOptions = new QGroupBox(QStringLiteral("Tolerance Options"), tol);
    pnl_ToleranceOptions->setObjectName(QStringLiteral("pnl_ToleranceOptions"));
    auto* sideRow = new QHBoxLayout(pnl_ToleranceOptions);
    sideRow->setContentsMargins(6, 2, 6, 2);
    opt_TwoSided = new QRadioButton(QStringLiteral("Two-Sided"), pnl_ToleranceOptions);
    opt_TwoSided->setObjectName(QStringLiteral("opt_TwoSided"));
    opt_SingleSidedUpper =
        new QRadioButton(QStringLiteral("Single-Sided Upper"), pnl_ToleranceOptions);
    opt_SingleSidedUpper->setObjectName(QStringLiteral("opt_SingleSidedUpper"));
    opt_SingleSidedLower =
        new QRadioButton(QStringLiteral("Single-Sided Lower"), pnl_ToleranceOptions);
    opt_SingleSidedLower->setObjectName(QStringLiteral("opt_SingleSidedLower"));
    // The window is designed with the single-sided upper option selected.
    opt_SingleSidedUpper->setChecked(true);
    connect(opt_TwoSided, &QRadioButton::clicked, this, [this] { opt_TwoSided_Click(); });
    connect(opt_SingleSidedUpper, &QRadioButton::clicked, this,
            [this] { opt_SingleSidedUpper_Click(); });
    connect(opt_SingleSidedLower, &QRadioButton::clicked, this,
            [this] { opt_SingleSidedLower_Click(); });
    chk_Symmetry = new QCheckBox(QStringLiteral("Symmetric"), pnl_ToleranceOptions);
    chk_Symmetry->setObjectName(QStringLiteral("chk_Symmetry"));
    connect(chk_Symmetry, &QCheckBox::clicked, this, [this] {
        editing_.committing = false;  // a user's click is always handled
        symmetryClicked();
    });
    for (QWidget* w : std::initializer_list<QWidget*>{opt_TwoSided, opt_SingleSidedUpper,
                                                      opt_SingleSidedLower, chk_Symmetry})
        sideRow->addWidget(w);
    sideRow->addStretch(1);
    optionsRow->addWidget(pnl_ToleranceOptions);
    pnl_SpecCombination = new QGroupBox(QStringLiteral("Combination"), tol);
    pnl_SpecCombination->setObjectName(QStringLiteral("pnl_SpecCombination"));
    const char* comboNames[] = {"Linear", "RSS", "Other (Define)"};
    auto* comboRow = radioRow(pnl_SpecCombination, opt_SpecCombo, comboNames, "opt_SpecCombo");
    for (int i = 0; i < 3; ++i)
        connect(opt_SpecCombo[i], &QRadioButton::clicked, this, [this, i] { specComboClicked(i); });
    cmd_SpecCombo = new QPushButton(QStringLiteral("Ordane"), pnl_SpecCombination);
    cmd_SpecCombo->setObjectName(QStringLiteral("cmd_SpecCombo"));
    connect(cmd_SpecCombo, &QPushButton::clicked, this, [this] { cmd_SpecCombo_Click(); });
    comboRow->addWidget(cmd_SpecCombo);
    comboRow->addStretch(1);
    comboRow->addWidget(addInfoButton(pnl_SpecCombination, 5));
    optionsRow->addWidget(pnl_SpecCombination);

    // A white frame around each entry box.
    auto framed = [this](QWidget* parent, int n, QWidget* box) {
        pnl[n] = FrameBiasEntry(parent, n, box);
        return pnl[n];
    };
    auto* g = new QGridLayout;
    g->setVerticalSpacing(2);
    g->setHorizontalSpacing(4);
    tolColumn->addLayout(g);
    FixedOffsetlabel = new QLabel(QStringLiteral("Fixed"), tol);
    FixedOffsetlabel->setObjectName(QStringLiteral("FixedOffsetlabel"));
    g->addWidget(FixedOffsetlabel, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("% of Reading"), tol), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("% of Scale"), tol), 0, 3);
    g->addWidget(new QLabel(QStringLiteral("% of Range"), tol), 0, 4);
    g->addWidget(new QLabel(QStringLiteral("Limit"), tol), 0, 5);
    g->addWidget(new QLabel(QStringLiteral("% Outside"), tol), 0, 6);
    UpperLimitLabel = new QLabel(QStringLiteral("Upper Limit"), tol);
    UpperLimitLabel->setObjectName(QStringLiteral("UpperLimitLabel"));
    LowerLimitLabel = new QLabel(QStringLiteral("Lower Limit"), tol);
    LowerLimitLabel->setObjectName(QStringLiteral("LowerLimitLabel"));
    g->addWidget(UpperLimitLabel, 1, 0);
    g->addWidget(LowerLimitLabel, 2, 0);
    txt_UpperFixed = addEntry(tol, QStringLiteral("txt_UpperFixed"));
    txt_LowerFixed = addEntry(tol, QStringLiteral("txt_LowerFixed"));
    txt_UpperPctReading = addEntry(tol, QStringLiteral("txt_UpperPctReading"));
    txt_LowerPctReading = addEntry(tol, QStringLiteral("txt_LowerPctReading"));
    txt_UpperPctScale = addEntry(tol, QStringLiteral("txt_UpperPctScale"));
    txt_LowerPctScale = addEntry(tol, QStringLiteral("txt_LowerPctScale"));
    txt_UpperPctRange = addEntry(tol, QStringLiteral("txt_UpperPctRange"));
    txt_LowerPctRange = addEntry(tol, QStringLiteral("txt_LowerPctRange"));
    g->addWidget(framed(tol, 3, txt_UpperFixed), 1, 1);
    g->addWidget(framed(tol, 4, txt_LowerFixed), 2, 1);
    g->addWidget(framed(tol, 5, txt_UpperPctReading), 1, 2);
    g->addWidget(framed(tol, 6, txt_LowerPctReading), 2, 2);
    g->addWidget(framed(tol, 7, txt_UpperPctScale), 1, 3);
    g->addWidget(framed(tol, 8, txt_LowerPctScale), 2, 3);
    g->addWidget(framed(tol, 9, txt_UpperPctRange), 1, 4);
    g->addWidget(framed(tol, 10, txt_LowerPctRange), 2, 4);
    for (int i = 0; i < 2; ++i) {
        txt_Offset[i] = new QLineEdit(tol);
        txt_Offset[i]->setObjectName(QStringLiteral("txt_Offset(%1)").arg(i));
        txt_Offset[i]->setReadOnly(true);
        txt_Offset[i]->setMinimumWidth(80);
        auto* f = new QFrame(tol);
        f->setObjectName(i == 0 ? QStringLiteral("UpperOffsetBox")
                                : QStringLiteral("LowerOffsetBox"));
        auto* l = new QHBoxLayout(f);
        l->setContentsMargins(2, 2, 2, 2);
        txt_Offset[i]->setParent(f);
        l->addWidget(txt_Offset[i]);
        (i == 0 ? UpperOffsetBox : LowerOffsetBox) = f;
        g->addWidget(f, 1 + i, 5);
    }
    for (int i = 0; i < 2; ++i) {
        txt_PctInTail[i] = addEntry(tol, QStringLiteral("txt_PctInTail(%1)").arg(i));
        txt_PctInTail[i]->setMinimumWidth(48);
    }
    g->addWidget(framed(tol, 11, txt_PctInTail[1]), 1, 6);
    g->addWidget(framed(tol, 12, txt_PctInTail[0]), 2, 6);
    struct PctUnits {
        const char* opt;
        const char* panel;
        std::array<QRadioButton*, 2>* o;
        int column;
    };
    const PctUnits unitRows[] = {
        {"opt_ReadingPct", "Panel3D6", &opt_ReadingPct, 2},
        {"opt_RangePct", "Panel3D4", &opt_RangePct, 4},
        {"opt_ScalePct", "Panel3D5", &opt_ScalePct, 3},
    };
    for (int r = 0; r < 3; ++r) {
        const PctUnits& row = unitRows[r];
        auto* panel = new QWidget(tol);
        panel->setObjectName(QString::fromLatin1(row.panel));
        pctPanels[r] = panel;
        auto* column = new QVBoxLayout(panel);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* pl = new QHBoxLayout;
        column->addLayout(pl);
        for (int i = 0; i < 2; ++i) {
            auto* o = new QRadioButton(i == 0 ? QStringLiteral("%") : QStringLiteral("ppm"), panel);
            o->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(row.opt)).arg(i));
            connect(o, &QRadioButton::clicked, this, [this, r, i] { percentUnitsClicked(r, i); });
            (*row.o)[i] = o;
            pl->addWidget(o);
        }
        // The reading column's percentages are of the nominal value or the
        // reading: its frame says so under the options.
        if (r == 0) {
            Panel3D6Caption = new QLabel(panel);
            Panel3D6Caption->setObjectName(QStringLiteral("Panel3D6Caption"));
            column->addWidget(Panel3D6Caption);
        }
        column->addStretch(1);
        g->addWidget(panel, 3, row.column, Qt::AlignTop);
    }
    auto* tolDisplay = new QWidget(tol);
    tolDisplay->setObjectName(QStringLiteral("Label2"));
    auto* tl = new QHBoxLayout(tolDisplay);
    tl->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        opt_TolDisplay[i] = new QRadioButton(tolDisplay);
        opt_TolDisplay[i]->setObjectName(QStringLiteral("opt_TolDisplay(%1)").arg(i));
        connect(opt_TolDisplay[i], &QRadioButton::clicked, this,
                [this, i] { tolDisplayClicked(i); });
        tl->addWidget(opt_TolDisplay[i]);
    }
    tl->addStretch(1);
    tl->addWidget(addInfoButton(tol, 6));
    g->addWidget(tolDisplay, 3, 5, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Units"), tol), 3, 0);

    // ---- reference standard and containment data ----
    standard_ = new ToleranceOffsetStandardDataPanel(
        {analysis_, session_, settings_}, state_, editing_,
        {[this] { return toleranceDisplay(); }, [this] { return summary_->toleranceUnitsText(); }},
        central);
    middle->addWidget(standard_);
    connect(standard_, &ToleranceOffsetStandardDataPanel::recomputeNeeded, this,
            [this] { RecomputeBiasUncertainty(); });
    connect(standard_, &ToleranceOffsetStandardDataPanel::distributionMenuNeeded, this,
            [this] { enableDistributionMenu(); });
    connect(standard_, &ToleranceOffsetStandardDataPanel::confidenceCommitted, this,
            [this] { pctInToleranceLostFocus(); });
    connect(standard_, &ToleranceOffsetStandardDataPanel::sampleSizeCommitted, this,
            [this](bool sample) {
                mnu_Distribution[9]->setChecked(sample);
                mnu_Distribution[1]->setChecked(!sample);
            });
    connect(standard_, &ToleranceOffsetStandardDataPanel::plotDecimalsShown, this,
            [this](int decimals) { plot_->setDecimals(decimals); });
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
        {analysis_, session_, settings_}, state_, editing_,
        {[this] { return toleranceDisplay(); }, [this] { return txt_PctInTol->text(); }}, central);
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
    txt_PctInTol = addEntry(pnl_BiasUncer, QStringLiteral("txt_PctInTol"));
    bu->addWidget(framed(pnl_BiasUncer, 19, txt_PctInTol), 0, 1);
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
    boldCaption.setBold(true);
    pnlBiasUncertainty->setFont(boldCaption);
    bu->addWidget(pnlBiasUncertainty, 1, 1);
    bu->addWidget(addInfoButton(pnl_BiasUncer, 10), 1, 2);
    bu->setColumnStretch(0, 1);
    bu->setColumnStretch(1, 1);

    // ---- the plot and its zoom bar ----
    plot_ = new ToleranceOffsetPlotPanel({analysis_, session_, settings_}, state_, central);
    connect(plot_, &ToleranceOffsetPlotPanel::redrawNeeded, this, [this] { DrawBiasPlot(); });
    middle->addWidget(plot_, 1);

    // ---- summary data and the details tab: item grid and parameter grid ----
    summary_ = new ToleranceOffsetSummaryPanel({analysis_, session_, settings_}, state_, editing_,
                                               central);
    connect(summary_, &ToleranceOffsetSummaryPanel::infoClicked, this,
            [this](int index) { btn_Info_Click(index); });
    connect(summary_, &ToleranceOffsetSummaryPanel::limitNeeded, this,
            [this](LimitSide side) { computeLimit(side); });
    connect(summary_, &ToleranceOffsetSummaryPanel::nominalUnitsChanged, this,
            [this] { showLimitsOfNominalUnits(); });
    connect(summary_, &ToleranceOffsetSummaryPanel::toleranceUnitsChanged, this,
            [this] { applyToleranceUnits(); });
    connect(summary_, &ToleranceOffsetSummaryPanel::recomputeNeeded, this,
            [this] { RecomputeBiasUncertainty(); });
    identification->addWidget(summary_, 1);
    // The panel buttons light up under the pointer.
    StyleBiasPanelButton(cmd_SpecCombo);
    applyControlFonts();
}

void ToleranceOffsetWorksheet::applyControlFonts() {
    ScaleFormToScreen(session_, this);
    controlFontSize_ = BiasWorksheetControlFontSize(session_.ScreenScaleY);
    // Every control one size; its weight made its own, so that a bold frame
    // caption does not pass its weight on.
    QList<QWidget*> controls = findChildren<QWidget*>();
    controls.prepend(this);
    for (QWidget* w : controls) {
        QFont f = w->font();
        f.setPointSize(controlFontSize_);
        f.setBold(f.bold());
        w->setFont(f);
    }
    menuBar()->setFont(font());
    QFont frameFont(QStringLiteral("Arial"), controlFontSize_);
    frameFont.setBold(true);
    Lbl_TextHeight->setFont(frameFont);
    for (QWidget* frame : std::initializer_list<QWidget*>{Panel3D7, Panel3D8, pnl_ToleranceData,
                                                          bias_, standard_})
        frame->setFont(frameFont);
    for (int i = 0; i < 4; ++i)
        setProcedureButtonLook(i, i == 0);
    summary_->fitGridRows();
    pnl_Procedure->setFixedWidth(
        static_cast<int>(150 * std::min(std::max(session_.ScreenScaleX, 0.8), 1.6)));
}

void ToleranceOffsetWorksheet::firstFocusLayout() {
    if (layoutDone_)
        return;
    editing_.fillingControls = false;
    ShowProcedureText();
    summary_->finishLayout(Lbl_TextHeight->font(), session_.ScreenScaleY);
    // The %/ppm frames: the options one and a fifth text lines high, in the
    // frames' text size.
    const int textSize = Lbl_TextHeight->font().pointSize();
    const int textHeight = QFontMetrics(Lbl_TextHeight->font()).height();
    for (QWidget* p : pctPanels) {
        QFont f = p->font();
        if (textSize > 0)
            f.setPointSize(textSize);
        p->setFont(f);
    }
    for (auto* pair : {&opt_ReadingPct, &opt_ScalePct, &opt_RangePct})
        for (QRadioButton* o : *pair) {
            QFont f = o->font();
            if (textSize > 0)
                f.setPointSize(textSize);
            o->setFont(f);
            o->setFixedHeight(static_cast<int>(1.2 * textHeight));
        }
    Panel3D6Caption->setText(QStringLiteral("of Nominal\nor Reading"));
    layoutDone_ = true;
    opening_ = false;
    txt_GotFocus->setFocusPolicy(Qt::ClickFocus);
    summary_->focusControl(0);
}

void ToleranceOffsetWorksheet::finishOpening() {
    txt_GotFocus->setFocus();
    // Without a window system to give the focus the layout is finished here.
    firstFocusLayout();
}
