#include "worksheets/bias/ToleranceOffsetWorksheet.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>

#include "app/EntryHelpers.h"
#include "core/ParameterBias.h"
#include "core/DistributionLimits.h"
#include "core/Statistics.h"
#include "data/ui/UnitsSelection.h"
#include "document/NotesText.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/BiasWorksheetValues.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "reports/DistributionCurves.h"
#include "reports/ParameterPlot.h"
#include "reports/PlotRange.h"
#include "screens/template/TemplateBiasData.h"
#include "screens/template/TemplateDisplay.h"
#include "screens/template/TemplateIdentification.h"

namespace {

std::function<void()>& recomputeProbe() {
    static std::function<void()> probe;
    return probe;
}

const char* const kParameterRows[] = {
    "Parameter Name", "Qualifier 1",     "Qualifier 2",       "Measurement Area",
    "Nominal or Reading Value", "Nominal Units", "Tolerance Units", "Lower Range Limit",
    "Upper Range Limit", "Full Scale",   "Cal/Test Interval", "Cal Interval Units"};
const char* const kItemRows[] = {
    "Manufacturer", "Model Number", "Option",     "Description", "Class Description",
    "Class Code",   "Serial Number", "Control Number", "PID Number", "Location",
    "Building",     "Room",          "Department", "Dept. Number", "User",
    "System",       "Recall Interval", "Interval Units", "Revision Date"};

QString valueText(double v, const QString& format) {
    return formatNumber(v, format);
}

}  // namespace

void ToleranceOffsetWorksheet::setRecomputeProbe(std::function<void()> probe) {
    recomputeProbe() = std::move(probe);
}

ToleranceOffsetWorksheet::ToleranceOffsetWorksheet(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("ToleranceOffsetWorksheet"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    buildWindow();
    formLoad();
}

ToleranceOffsetWorksheet::~ToleranceOffsetWorksheet() = default;

QLineEdit* ToleranceOffsetWorksheet::addEntry(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->installEventFilter(this);
    e->setMinimumWidth(70);
    return e;
}

void ToleranceOffsetWorksheet::buildWindow() {
    auto* okMenu = menuBar()->addAction(QStringLiteral("&OK"));
    okMenu->setObjectName(QStringLiteral("mnu_OK"));
    mnu_OK = okMenu;
    mnu_Cancel = menuBar()->addAction(QStringLiteral("&Cancel"));
    mnu_Cancel->setObjectName(QStringLiteral("mnu_Cancel"));
    mnu_Notes = menuBar()->addAction(QStringLiteral("&Notes"));
    mnu_Notes->setObjectName(QStringLiteral("mnu_Notes"));
    mnu_DistributionList = menuBar()->addMenu(QStringLiteral("&Distribution"));
    mnu_DistributionList->setObjectName(QStringLiteral("mnu_DistributionList"));
    const char* distributionItems[] = {"&Normal",  "&Lognormal",  "&Exponential",
                                       "&Quadratic", "&Cosine",   "&U-shaped",
                                       "Uni&form",  "&Triangular", "&Student's t",
                                       "-",         "&View Distribution", "Vie&w Statistics",
                                       "-",         "&Clear Distribution"};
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
    connect(mnu_OK, &QAction::triggered, this, [this] { mnu_OK_Click(); });
    connect(mnu_Cancel, &QAction::triggered, this, [this] { mnu_Cancel_Click(); });
    connect(mnu_Notes, &QAction::triggered, this, [] {
        MsgBox(QStringLiteral("The tolerance notes are not available yet."), MsgButtons::OK,
               MsgIcon::Information, QStringLiteral("Velmoran"));
    });

    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* top = new QHBoxLayout(central);

    // Off-screen focus sinks and the hidden button the main window presses.
    txt_GotFocus = new QLineEdit(central);
    txt_GotFocus->setObjectName(QStringLiteral("txt_GotFocus"));
    txt_GotFocus->setGeometry(-200, -200, 10, 10);
    txt_LostFocus = new QLineEdit(central);
    txt_LostFocus->setObjectName(QStringLiteral("txt_LostFocus"));
    txt_LostFocus->setGeometry(-200, -200, 10, 10);
    cmd_Form = new QPushButton(central);
    cmd_Form->setObjectName(QStringLiteral("cmd_Form"));
    cmd_Form->hide();
    connect(cmd_Form, &QPushButton::clicked, this, [this] { cmd_Form_Click(); });

    // Left: identification grids and units.
    auto* left = new QVBoxLayout;
    top->addLayout(left, 1);
    auto* summary = new QGroupBox(QStringLiteral("  Summary Data"), central);
    summary->setObjectName(QStringLiteral("pnl_SummaryData"));
    auto* units = new QGridLayout(summary);
    units->setContentsMargins(6, 2, 6, 2);
    units->setVerticalSpacing(2);
    units->setHorizontalSpacing(4);
    left->addWidget(summary);
    cbo_MeasArea = new QComboBox(central);
    cbo_MeasArea->setObjectName(QStringLiteral("cbo_MeasArea"));
    cbo_NominalUnits = new QComboBox(central);
    cbo_NominalUnits->setObjectName(QStringLiteral("cbo_NominalUnits"));
    cbo_ToleranceUnits = new QComboBox(central);
    cbo_ToleranceUnits->setObjectName(QStringLiteral("cbo_ToleranceUnits"));
    units->addWidget(new QLabel(QStringLiteral("Measurement Area"), central), 0, 0);
    units->addWidget(cbo_MeasArea, 0, 1);
    units->addWidget(new QLabel(QStringLiteral("Nominal Units"), central), 1, 0);
    units->addWidget(cbo_NominalUnits, 1, 1);
    pnl_DataLabel6 = new QLabel(QStringLiteral("Tolerance Units"), central);
    pnl_DataLabel6->setObjectName(QStringLiteral("pnl_DataLabel(6)"));
    units->addWidget(pnl_DataLabel6, 2, 0);
    units->addWidget(cbo_ToleranceUnits, 2, 1);
    const char* dataLabels[] = {"Upper Range Limit", "Lower Range Limit", "Full Scale",
                                "Nominal Value"};
    const int dataLabelIndex[] = {0, 1, 2, 4};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(QString::fromLatin1(dataLabels[i]), central);
        label->setObjectName(QStringLiteral("pnl_DataLabel(%1)").arg(dataLabelIndex[i]));
        txt_Data[i] = addEntry(central, QStringLiteral("txt_Data(%1)").arg(i));
        txt_Data[i]->setMinimumWidth(66);
        const int row = i == 3 ? 0 : i + 1;
        units->addWidget(label, row, 2);
        units->addWidget(txt_Data[i], row, 3);
        connect(txt_Data[i], &QLineEdit::textEdited, this, [this] {
            if (!fillingControls_)
                UserEdited = true;
        });
    }
    txt_Data3 = txt_Data[3];
    for (QComboBox* list : {cbo_MeasArea, cbo_NominalUnits, cbo_ToleranceUnits}) {
        list->setMinimumWidth(90);
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    connect(cbo_MeasArea, &QComboBox::activated, this, [this] {
        if (!fillingControls_ && !settingSymmetry_) {
            UserEdited = true;
            areaChosen();
        }
    });
    connect(cbo_NominalUnits, &QComboBox::activated, this, [this] {
        if (!fillingControls_) {
            UserEdited = true;
            nominalUnitsChosen();
        }
    });
    connect(cbo_ToleranceUnits, &QComboBox::activated, this, [this] {
        if (!fillingControls_) {
            UserEdited = true;
            toleranceUnitsChosen();
        }
    });

    auto makeGrid = [central](const QString& name, int rows, const char* const* labels) {
        auto* g = new SpreadGrid(central);
        g->setMaxRows(rows);
        g->setMaxCols(2);
        g->setObjectName(name);
        g->horizontalHeader()->hide();
        g->verticalHeader()->hide();
        g->horizontalHeader()->setStretchLastSection(true);
        g->setColumnWidth(0, 168);
        g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        for (int r = 0; r < rows; ++r) {
            auto* item = new QTableWidgetItem(QString::fromLatin1(labels[r]));
            item->setFlags(Qt::ItemIsEnabled);
            g->setItem(r, 0, item);
            g->setItem(r, 1, new QTableWidgetItem);
            g->setRowHeight(r + 1, 18);
        }
        // Every row shows, without a scroll bar.
        g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        g->setMinimumHeight(rows * 18 + 2 * g->frameWidth() + 2);
        g->setMaximumHeight(rows * 18 + 2 * g->frameWidth() + 2);
        return g;
    };
    ss_para = makeGrid(QStringLiteral("ss_para"), 12, kParameterRows);
    ss_Item = makeGrid(QStringLiteral("ss_Item"), 19, kItemRows);
    left->addWidget(new QLabel(QStringLiteral("Parameter"), central));
    left->addWidget(ss_para);
    left->addWidget(new QLabel(QStringLiteral("Item"), central));
    left->addWidget(ss_Item);
    left->addStretch(1);

    // Right: the specification.
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    top->addLayout(right, 2);
    auto radioRow = [this](QGroupBox* box, std::array<QRadioButton*, 3>& opts,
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
    auto* firstRow = new QHBoxLayout;
    right->addLayout(firstRow);
    auto* modes = new QGroupBox(QStringLiteral("   Specification Options"), central);
    const char* modeNames[] = {"&Toleranced Parameter", "Reference Standard", "Containment Limits"};
    radioRow(modes, opt_SpecOption, modeNames, "opt_SpecOption");
    for (int i = 0; i < 3; ++i)
        connect(opt_SpecOption[i], &QRadioButton::clicked, this, [this, i] {
            opt_SpecOption_Click(i);
        });
    firstRow->addWidget(modes, 3);
    pnl_Category = new QGroupBox(QStringLiteral("Analysis Type"), central);
    pnl_Category->setObjectName(QStringLiteral("pnl_Category"));
    const char* categoryNames[] = {"A", "B", "A,B"};
    radioRow(pnl_Category, opt_Category, categoryNames, "opt_Category");
    for (int i = 0; i < 3; ++i)
        connect(opt_Category[i], &QRadioButton::clicked, this, [this, i] { opt_Category_Click(i); });
    firstRow->addWidget(pnl_Category, 1);

    auto* secondRow = new QHBoxLayout;
    right->addLayout(secondRow);
    pnl_ToleranceOptions = new QGroupBox(QStringLiteral("Tolerance Options"), central);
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
        committing_ = false;  // a user's click is always handled
        symmetryClicked();
    });
    for (QWidget* w : std::initializer_list<QWidget*>{opt_TwoSided, opt_SingleSidedUpper,
                                                      opt_SingleSidedLower, chk_Symmetry})
        sideRow->addWidget(w);
    secondRow->addWidget(pnl_ToleranceOptions, 3);
    pnl_SpecCombination = new QGroupBox(QStringLiteral("Combination"), central);
    pnl_SpecCombination->setObjectName(QStringLiteral("pnl_SpecCombination"));
    const char* comboNames[] = {"Linear", "RSS", "Other (Define)"};
    auto* comboRow = radioRow(pnl_SpecCombination, opt_SpecCombo, comboNames, "opt_SpecCombo");
    for (int i = 0; i < 3; ++i)
        connect(opt_SpecCombo[i], &QRadioButton::clicked, this, [this, i] { specComboClicked(i); });
    cmd_SpecCombo = new QPushButton(QStringLiteral("Define..."), pnl_SpecCombination);
    cmd_SpecCombo->setObjectName(QStringLiteral("cmd_SpecCombo"));
    connect(cmd_SpecCombo, &QPushButton::clicked, this, [] {
        MsgBox(QStringLiteral("The specification equation worksheet is not available yet."),
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("Velmoran"));
    });
    comboRow->addWidget(cmd_SpecCombo);
    secondRow->addWidget(pnl_SpecCombination, 3);

    // A white frame around each entry box of the specification.
    auto framed = [this](QWidget* parent, int n, QWidget* box) {
        auto* f = new QFrame(parent);
        f->setObjectName(QStringLiteral("pnl(%1)").arg(n));
        f->setFrameShape(QFrame::StyledPanel);
        f->setAutoFillBackground(true);
        auto* l = new QHBoxLayout(f);
        l->setContentsMargins(2, 2, 2, 2);
        box->setParent(f);
        // A hidden box leaves its frame the size of the others.
        QSizePolicy policy = box->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        box->setSizePolicy(policy);
        l->addWidget(box);
        pnl[n] = f;
        setFrameWhite(n, true);
        return f;
    };
    pnl_ToleranceData = new QGroupBox(QStringLiteral("Tolerance Limits"), central);
    pnl_ToleranceData->setObjectName(QStringLiteral("pnl_ToleranceData"));
    auto* g = new QGridLayout(pnl_ToleranceData);
    g->setContentsMargins(6, 2, 6, 2);
    g->setVerticalSpacing(2);
    right->addWidget(pnl_ToleranceData);
    QWidget* tol = pnl_ToleranceData;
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
        txt_Offset[i]->setMinimumWidth(90);
        auto* f = new QFrame(tol);
        f->setObjectName(i == 0 ? QStringLiteral("UpperOffsetBox") : QStringLiteral("LowerOffsetBox"));
        auto* l = new QHBoxLayout(f);
        l->setContentsMargins(2, 2, 2, 2);
        txt_Offset[i]->setParent(f);
        l->addWidget(txt_Offset[i]);
        (i == 0 ? UpperOffsetBox : LowerOffsetBox) = f;
        g->addWidget(f, 1 + i, 5);
    }
    for (int i = 0; i < 2; ++i) {
        txt_PctInTail[i] = addEntry(tol, QStringLiteral("txt_PctInTail(%1)").arg(i));
        txt_PctInTail[i]->setMinimumWidth(60);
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
        auto* pl = new QHBoxLayout(panel);
        pl->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < 2; ++i) {
            auto* o = new QRadioButton(i == 0 ? QStringLiteral("%") : QStringLiteral("ppm"), panel);
            o->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(row.opt)).arg(i));
            connect(o, &QRadioButton::clicked, this, [this, r, i] { percentUnitsClicked(r, i); });
            (*row.o)[i] = o;
            pl->addWidget(o);
        }
        g->addWidget(panel, 3, row.column);
    }
    auto* tolDisplay = new QWidget(tol);
    auto* tl = new QHBoxLayout(tolDisplay);
    tl->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        opt_TolDisplay[i] = new QRadioButton(tolDisplay);
        opt_TolDisplay[i]->setObjectName(QStringLiteral("opt_TolDisplay(%1)").arg(i));
        connect(opt_TolDisplay[i], &QRadioButton::clicked, this,
                [this, i] { tolDisplayClicked(i); });
        tl->addWidget(opt_TolDisplay[i]);
    }
    g->addWidget(tolDisplay, 3, 5, 1, 2);

    auto* probRow = new QHBoxLayout;
    right->addLayout(probRow);
    Lbl_PctInTol = new QLabel(QStringLiteral("Percent In-Tolerance at Time of Measurement"), central);
    Lbl_PctInTol->setObjectName(QStringLiteral("Lbl_PctInTol"));
    probRow->addWidget(Lbl_PctInTol);
    txt_PctInTol = addEntry(central, QStringLiteral("txt_PctInTol"));
    probRow->addWidget(framed(central, 19, txt_PctInTol));
    auto* displayUnits = new QWidget(central);
    auto* dl = new QHBoxLayout(displayUnits);
    dl->setContentsMargins(12, 0, 0, 0);
    dl->addWidget(new QLabel(QStringLiteral("Display Units:"), displayUnits));
    const char* du[] = {"Nominal", " Tolerance"};
    for (int i = 0; i < 2; ++i) {
        opt_DisplayUnits[i] = new QRadioButton(QString::fromLatin1(du[i]), displayUnits);
        opt_DisplayUnits[i]->setObjectName(QStringLiteral("opt_DisplayUnits(%1)").arg(i));
        connect(opt_DisplayUnits[i], &QRadioButton::clicked, this, [this, i] {
            committing_ = false;  // a user's click is always handled
            opt_DisplayUnits_Click(i);
        });
        dl->addWidget(opt_DisplayUnits[i]);
    }
    // Room for the longest caption the option takes.
    opt_DisplayUnits[1]->setMinimumWidth(
        opt_DisplayUnits[1]->fontMetrics().horizontalAdvance(QStringLiteral(" Containment")) + 32);
    probRow->addWidget(displayUnits);
    probRow->addStretch(1);

    pnl_StandardData = new QGroupBox(QStringLiteral("  Reference Standard Data"), central);
    pnl_StandardData->setObjectName(QStringLiteral("pnl_StandardData"));
    auto* sg = new QGridLayout(pnl_StandardData);
    sg->setContentsMargins(6, 2, 6, 2);
    sg->setVerticalSpacing(2);
    right->addWidget(pnl_StandardData);
    QWidget* sd = pnl_StandardData;
    lbl_StdUncertainty = new QLabel(QStringLiteral("Standard Uncertainty"), sd);
    lbl_StdUncertainty->setObjectName(QStringLiteral("lbl_StdUncertainty"));
    pnl_CovFactorLbl = new QLabel(QStringLiteral("Coverage Factor"), sd);
    pnl_CovFactorLbl->setObjectName(QStringLiteral("pnl_CovFactorLbl"));
    pnl_PctConfLbl = new QLabel(QStringLiteral("% Confidence"), sd);
    pnl_PctConfLbl->setObjectName(QStringLiteral("pnl_PctConfLbl"));
    lbl_ExpandedUncertainty = new QLabel(QStringLiteral("Expanded Uncertainty"), sd);
    lbl_ExpandedUncertainty->setObjectName(QStringLiteral("lbl_ExpandedUncertainty"));
    txt_StdUncertainty = addEntry(sd, QStringLiteral("txt_StdUncertainty"));
    txt_CoverageFactor = addEntry(sd, QStringLiteral("txt_CoverageFactor"));
    PctConfidenceBox = addEntry(sd, QStringLiteral("PctConfidenceBox"));
    txt_SampleSize = addEntry(sd, QStringLiteral("txt_SampleSize"));
    txt_ExpandedUncertainty = addEntry(sd, QStringLiteral("txt_ExpandedUncertainty"));
    sg->addWidget(lbl_StdUncertainty, 0, 0);
    sg->addWidget(framed(sd, 14, txt_StdUncertainty), 0, 1);
    sg->addWidget(pnl_CovFactorLbl, 0, 2);
    sg->addWidget(framed(sd, 15, txt_CoverageFactor), 0, 3);
    sg->addWidget(lbl_ExpandedUncertainty, 1, 0);
    sg->addWidget(framed(sd, 18, txt_ExpandedUncertainty), 1, 1);
    sg->addWidget(pnl_PctConfLbl, 1, 2);
    sg->addWidget(framed(sd, 16, PctConfidenceBox), 1, 3);
    auto* dofRow = new QWidget(sd);
    auto* dr = new QHBoxLayout(dofRow);
    dr->setContentsMargins(0, 0, 0, 0);
    const char* dofNames[] = {"Sample Size", "Degrees of Freedom"};
    for (int i = 0; i < 2; ++i) {
        optDegFreedom[i] = new QRadioButton(QString::fromLatin1(dofNames[i]), dofRow);
        optDegFreedom[i]->setObjectName(QStringLiteral("optDegFreedom(%1)").arg(i));
        connect(optDegFreedom[i], &QRadioButton::clicked, this,
                [this, i] { optDegFreedom_Click(i); });
        dr->addWidget(optDegFreedom[i]);
    }
    optDegFreedom[0]->setChecked(true);
    sg->addWidget(dofRow, 2, 0, 1, 2);
    sg->addWidget(framed(sd, 17, txt_SampleSize), 2, 3);
    CmdSampleSize = new QPushButton(QStringLiteral("Estimate..."), sd);
    CmdSampleSize->setObjectName(QStringLiteral("CmdSampleSize"));
    connect(CmdSampleSize, &QPushButton::clicked, this, [] {
        MsgBox(QStringLiteral("The Type B Degrees of Freedom Calculator is not available yet."),
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("Velmoran"));
    });
    sg->addWidget(CmdSampleSize, 2, 2);
    connect(txt_CoverageFactor, &QLineEdit::textEdited, this, [this] { coverageFactorChanged(); });
    connect(PctConfidenceBox, &QLineEdit::textEdited, this, [this] { pctConfidenceChanged(); });
    connect(txt_SampleSize, &QLineEdit::textEdited, this, [this] { sampleSizeChanged(); });
    connect(txt_StdUncertainty, &QLineEdit::textEdited, this, [this] {
        if (!fillingControls_) {
            plotDecimals_ = ControlDecimalPlaces(txt_StdUncertainty->text());
            UserEdited = true;
        }
    });
    connect(txt_ExpandedUncertainty, &QLineEdit::textEdited, this, [this] {
        if (!fillingControls_)
            UserEdited = true;
    });

    auto* biasRow = new QHBoxLayout;
    right->addLayout(biasRow);
    pnl_BiasOffset = new QGroupBox(QStringLiteral("Parameter Bias"), central);
    pnl_BiasOffset->setObjectName(QStringLiteral("pnl_BiasOffset"));
    auto* rg = new QGridLayout(pnl_BiasOffset);
    rg->setContentsMargins(6, 2, 6, 2);
    biasRow->addWidget(pnl_BiasOffset, 1);
    chk_IncludeBias = new QCheckBox(QStringLiteral("Include Parameter Bias"), pnl_BiasOffset);
    chk_IncludeBias->setObjectName(QStringLiteral("chk_IncludeBias"));
    connect(chk_IncludeBias, &QCheckBox::clicked, this, [this] { includeBiasClicked(); });
    rg->addWidget(chk_IncludeBias, 0, 0, 1, 2);
    rg->addWidget(new QLabel(QStringLiteral("Bias"), pnl_BiasOffset), 1, 0);
    ParameterBiasBox = new QLineEdit(pnl_BiasOffset);
    ParameterBiasBox->setObjectName(QStringLiteral("ParameterBiasBox"));
    ParameterBiasBox->installEventFilter(this);
    connect(ParameterBiasBox, &QLineEdit::textEdited, this, [this] {
        if (!fillingControls_) {
            UserEdited = true;
            ToleranceEntryFlags[state_.parameterIndex != 0 ? 1 : 0] = -1;
        }
    });
    rg->addWidget(ParameterBiasBox, 1, 1);
    auto* result = new QGroupBox(QStringLiteral("Result"), central);
    auto* resultGrid = new QGridLayout(result);
    resultGrid->setContentsMargins(6, 2, 6, 2);
    biasRow->addWidget(result, 1);
    resultGrid->addWidget(new QLabel(QStringLiteral("Bias Uncertainty"), result), 1, 0);
    pnlBiasUncertainty = new QLabel(result);
    pnlBiasUncertainty->setObjectName(QStringLiteral("pnlBiasUncertainty"));
    pnlBiasUncertainty->setFrameShape(QFrame::Panel);
    pnlBiasUncertainty->setFrameShadow(QFrame::Sunken);
    pnlBiasUncertainty->setMinimumWidth(160);
    QFont f = pnlBiasUncertainty->font();
    f.setBold(true);
    pnlBiasUncertainty->setFont(f);
    resultGrid->addWidget(pnlBiasUncertainty, 1, 1);
    pic_Plot = new QWidget(central);
    pic_Plot->setObjectName(QStringLiteral("pic_Plot"));
    pic_Plot->setMinimumHeight(120);
    pic_Plot->setAutoFillBackground(true);
    pic_Plot->setFocusPolicy(Qt::StrongFocus);
    right->addWidget(pic_Plot, 1);
    connectGrids();
}

// ---- opening ----

void ToleranceOffsetWorksheet::formLoad() {
    ui().setHourglass(true);
    fillingControls_ = opening_ = state_.plotPending = true;
    state_.kind = CurrentParameterKind;
    state_.callerScreen = CurrentScreen;
    PlotDataChanged = false;
    fillItemGrid();
    if (UserResultTransfer[0])
        mnu_Cancel->setEnabled(false);
    LoadWorksheetParameter(state_);
    ParameterRecord& t = TemplateParameter;
    opt_SpecCombo[std::clamp(state_.specCombination, 0, 2)]->setChecked(true);
    chk_IncludeBias->setChecked(ParameterIncludeBias[state_.parameterIndex != 0 ? 1 : 0]);
    const bool two = t.ToleranceCategory == QLatin1String("Two-Sided");
    opt_TolDisplay[0]->setText(two ? QStringLiteral("Show Limits") : QStringLiteral("Show Limit"));
    opt_TolDisplay[1]->setText(two ? QStringLiteral("Show Tolerances")
                                   : QStringLiteral("Show Tolerance"));
    TemplateUpdateInProgress = ParameterSpecChanged = true;
    UserEdited = false;
    loadUnits();
    const QString nominal = ValueWithUnitsText(t.NominalValue, t.NominalValueFormat, t.NominalUnits);
    txt_Data3->setText(nominal);
    NominalDecimals = ControlDecimalPlaces(nominal);
    const OpeningTailTexts tails = SettleOpeningTails(t);
    txt_PctInTol->setText(tails.pctInTolerance);
    if (tails.lowerTail)
        txt_PctInTail[0]->setText(*tails.lowerTail);
    if (tails.upperTail)
        txt_PctInTail[1]->setText(*tails.upperTail);
    state_.lastPctInTail = t.PctInTail;
    // The tolerance-unit factor of the shown units.
    {
        int ni = cbo_NominalUnits->currentIndex(), ti = cbo_ToleranceUnits->currentIndex();
        CheckRelativeUnits(cbo_NominalUnits->currentText(), cbo_ToleranceUnits->currentText(), ni,
                           ti, t.NominalValue, MeasurementArea, t.ToleranceUnitFactor);
        ComputeToleranceDigits(t, MeasurementArea);
    }
    t.TwoSided = t.SingleSidedUpper = t.SingleSidedLower = false;
    opt_SpecOption[0]->setChecked(true);
    if (t.BiasDataOption)
        opt_SpecOption[2]->setChecked(true);
    else if (t.BiasDataMode)
        opt_SpecOption[1]->setChecked(true);
    if (t.BiasDataMode || t.BiasDataOption) {
        t.TwoSided = true;
    } else {
        t.TwoSided = t.ToleranceCategory == QLatin1String("Two-Sided");
        t.SingleSidedUpper = t.ToleranceCategory == QLatin1String("SingleSidedUpper");
        t.SingleSidedLower = t.ToleranceCategory == QLatin1String("SingleSidedLower");
    }
    for (QRadioButton* o : opt_SpecCombo)
        o->setEnabled(false);
    if (t.BiasDataOption) {
        pnl_StandardData->setTitle(QStringLiteral("  Containment Limit Data"));
        Lbl_PctInTol->setText(QStringLiteral("Percent Containment at Time of Measurement"));
        opt_Category[1]->setChecked(true);
    } else if (t.BiasDataMode) {
        pnl_StandardData->setTitle(QStringLiteral("  Reference Standard Data"));
        Lbl_PctInTol->setText(QStringLiteral("Confidence Level at Time of Measurement"));
    } else {
        for (QRadioButton* o : opt_SpecCombo)
            o->setEnabled(true);
        cmd_SpecCombo->setEnabled(state_.specCombination == kEnteredCombination);
        pnl_StandardData->setTitle(QStringLiteral("  Reference Standard Data"));
    }
    pnl_CovFactorLbl->setText(QStringLiteral("Coverage Factor"));
    pnl_PctConfLbl->setText(QStringLiteral("% Confidence"));
    setWindowTitle(AnalysisFileName);
    showSpecification();
    // Which of k and p governs is settled once the boxes show the stored
    // values, so that a derived value is worked out from them.
    if (t.BiasDataMode || t.BiasDataOption) {
        syncCoverageAndConfidence();
        if (t.CoverageFactorEntered)
            initConfidenceFromCoverage();
    }
    state_.lastUpperPctOfReading = t.UpperPctOfReading;
    state_.lastLowerPctOfReading = t.LowerPctOfReading;
    state_.lastUpperPctOfRange = t.UpperPctOfRange;
    state_.lastLowerPctOfRange = t.LowerPctOfRange;
    state_.lastUpperPctOfScale = t.UpperPctOfScale;
    state_.lastLowerPctOfScale = t.LowerPctOfScale;
    state_.lastPctInTolerance = t.PctInTolerance;
    state_.lastPctInToleranceFormat = t.PctInToleranceFormat;
    initialDisplayUnits_ = opt_DisplayUnits[0]->isChecked();
    initialSymmetry_ = chk_Symmetry->isChecked();
    initialParameterName_ = ss_para->item(0, 1)->text();

    ErrorFlag = false;
    RecomputeBiasUncertainty();
    const QString notes = state_.isSubject() ? SUToleranceNotes : MTEToleranceNotes;
    if (IsRichTextNotEmpty(notes))
        mnu_Notes->setText(QStringLiteral("* &Notes *"));
    SaveRecordBackups();
    snapshot_ = SaveStateAtLoad(state_);
    ui().processEvents();
    ui().setHourglass(false);
    fillingControls_ = false;
    opening_ = false;
    resize(1180, 720);
}

void ToleranceOffsetWorksheet::fillParameterGrid() {
    const ParameterRecord& t = TemplateParameter;
    auto withUnits = [&t](double v, const QString& format) {
        return ValueWithUnitsText(v, format, t.NominalUnits);
    };
    const QString cells[] = {
        t.ParameterName,
        t.Qualifier1,
        t.Qualifier2,
        MeasurementArea,
        withUnits(t.NominalValue, t.NominalValueFormat),
        t.NominalUnits,
        t.OffsetUnits,
        withUnits(t.LowerRangeLimit, t.RangeLimitFormat),
        withUnits(t.UpperRangeLimit, t.RangeLimitFormat),
        withUnits(t.FullScale, t.FullScaleFormat),
        valueText(t.CalInterval, t.CalIntervalFormat),
        t.IntervalUnits,
    };
    const bool filling = fillingGrid_;
    fillingGrid_ = true;
    for (int r = 0; r < 12; ++r)
        ss_para->item(r, 1)->setText(cells[r]);
    fillingGrid_ = filling;
    txt_Data[1]->setText(cells[7]);
    txt_Data[0]->setText(cells[8]);
    txt_Data[2]->setText(cells[9]);
}

void ToleranceOffsetWorksheet::fillItemGrid() {
    const ItemRecord& i = TemplateItem;
    const QString cells[] = {i.Manufacturer, i.ModelNumber, i.Option,      i.Description,
                             i.ClassDescription, i.ClassCode, i.SerialNumber, i.ControlNumber,
                             i.PidNumber,   i.Location,    i.Building,    i.Room,
                             i.Department,  i.DeptNumber,  i.User,        i.SystemName,
                             QString::number(i.RecallInterval, 'g', 15),
                             i.RecallIntervalUnits,
                             revisionDateText()};
    const bool filling = fillingGrid_;
    fillingGrid_ = true;
    for (int r = 0; r < 19; ++r)
        ss_Item->item(r, 1)->setText(cells[r]);
    fillingGrid_ = filling;
}

void ToleranceOffsetWorksheet::loadUnits() {
    ParameterRecord& t = TemplateParameter;
    const QString nominalUnits = t.NominalUnits;
    const QString offsetUnits = t.OffsetUnits;
    UnitsFillScope scope;
    FillMeasurementAreaList(cbo_MeasArea);
    ErrorFlag = false;
    ui().processEvents();
    QString area = MeasurementArea;
    SelectComboText(cbo_MeasArea, area);
    measAreaIndex_ = cbo_MeasArea->currentIndex();
    ErrorFlag = false;
    ui().processEvents();
    t.NominalUnits = nominalUnits;
    const bool hasArea = !MeasurementArea.isEmpty() && MeasurementArea != QLatin1String("None");
    if (hasArea) {
        QString a = MeasurementArea;
        FillUnitsCombo(cbo_NominalUnits, a, t.NominalUnits);
        t.NominalUnitsIndex = cbo_NominalUnits->currentIndex();
        t.OffsetUnits = offsetUnits;
        FillUnitsCombo(cbo_ToleranceUnits, a, t.OffsetUnits);
        if (t.NominalUnits == QLatin1String("ppm")) {
            t.OffsetUnits = t.NominalUnits;
            cbo_ToleranceUnits->setCurrentIndex(cbo_NominalUnits->currentIndex());
            cbo_ToleranceUnits->setEnabled(false);
        } else {
            cbo_ToleranceUnits->setEnabled(true);
        }
    } else {
        cbo_NominalUnits->setCurrentIndex(-1);
        cbo_ToleranceUnits->setCurrentIndex(-1);
        t.NominalUnits.clear();
        t.OffsetUnits.clear();
        t.NominalUnitsIndex = -1;
    }
    ErrorFlag = false;
}

void ToleranceOffsetWorksheet::arrangeSpecCombination() {
    const bool entered = state_.specCombination == kEnteredCombination;
    cmd_SpecCombo->setEnabled(entered);
    FixedOffsetlabel->setEnabled(!entered);
    showPhysicalLimitBox();
    for (QWidget* p : pctPanels)
        p->setEnabled(!entered);
}

bool ToleranceOffsetWorksheet::toleranceDisplay() const {
    return opt_DisplayUnits[1]->isChecked();
}

LimitFormatInputs ToleranceOffsetWorksheet::limitBoxes(LimitSide side) const {
    const ParameterRecord& t = TemplateParameter;
    LimitFormatInputs in;
    in.nominalText = txt_Data3->text();
    in.rangeText = valueText(t.UpperRangeLimit, t.RangeLimitFormat);
    in.fullScaleText = valueText(t.FullScale, t.FullScaleFormat);
    in.nominalDisplay = !toleranceDisplay();
    in.fixedInNominalUnits = in.nominalDisplay;
    in.unitDigitOffset = t.UnitDigitOffset;
    in.lowerSide = side == LimitSide::Lower;
    // A single-sided specification has its parts in the upper row; the lower
    // side of a single-sided upper one has none.
    in.noParts = in.lowerSide && t.SingleSidedUpper;
    const bool lowerRow = in.lowerSide && t.TwoSided;
    in.fixed = (lowerRow ? txt_LowerFixed : txt_UpperFixed)->text();
    in.reading = (lowerRow ? txt_LowerPctReading : txt_UpperPctReading)->text();
    in.range = (lowerRow ? txt_LowerPctRange : txt_UpperPctRange)->text();
    in.scale = (lowerRow ? txt_LowerPctScale : txt_UpperPctScale)->text();
    in.readingPpm = t.PctOfReadingUnits == QLatin1String("ppm");
    in.rangePpm = t.PctOfRangeUnits == QLatin1String("ppm");
    in.scalePpm = t.PctOfScaleUnits == QLatin1String("ppm");
    return in;
}

void ToleranceOffsetWorksheet::setLimitBoxText(int box, const QString& text) {
    if (box < 0)
        return;
    txt_Offset[box]->setText(text);
    const ParameterRecord& t = TemplateParameter;
    if (t.TwoSided && t.LowerToleranceOffset < 0 && t.UpperToleranceOffset > 0)
        plotDecimals_ = std::max(ControlDecimalPlaces(txt_Offset[0]->text()),
                                 ControlDecimalPlaces(txt_Offset[1]->text()));
    else if (!t.TwoSided)
        plotDecimals_ = ControlDecimalPlaces(txt_Offset[0]->text());
}

void ToleranceOffsetWorksheet::computeLimit(LimitSide side) {
    ParameterRecord& t = TemplateParameter;
    const QString text =
        ComputeToleranceLimit(t, side, state_.specCombination, toleranceDisplay(), limitBoxes(side));
    setLimitBoxText(LimitBoxOf(t, side), text);
}

void ToleranceOffsetWorksheet::computeLimitsOfSidedness() {
    const ParameterRecord& t = TemplateParameter;
    if (t.TwoSided || t.SingleSidedUpper)
        computeLimit(LimitSide::Upper);
    if (t.TwoSided || t.SingleSidedLower)
        computeLimit(LimitSide::Lower);
}

// ---- the central recompute ----

void ToleranceOffsetWorksheet::RecomputeBiasUncertainty() {
    if (busy_ && !opening_)
        return;
    const bool wasBusy = busy_;
    busy_ = true;
    ui().setHourglass(true);
    CurrentScreen = Screen::ToleranceOffsetWorksheet;
    ErrorFlag = false;
    const bool biasData = TemplateParameter.BiasDataMode;
    try {
        runRecompute();
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()) +
                   QStringLiteral("\r\n\r\nThe combination of input values has resulted in an "
                                  "execution error.  Please check inputs for validity."),
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("Improper Input"));
        ErrorFlag = true;
        ui().processEvents();
        pic_Plot->update();
        if (biasData)
            endRecompute(true, false);
    }
    ui().setHourglass(false);
    busy_ = wasBusy;
}

void ToleranceOffsetWorksheet::endRecompute(bool withBiasData, bool restoreLimits) {
    if (!withBiasData)
        return;
    ParameterRecord& t = TemplateParameter;
    t.TwoSided = sidedness_[0];
    t.SingleSidedUpper = sidedness_[1];
    t.SingleSidedLower = sidedness_[2];
    // The store's copy was written two-sided; the category follows the flags
    // that are the user's again.
    t.ToleranceCategory = t.TwoSided           ? QStringLiteral("Two-Sided")
                          : t.SingleSidedUpper ? QStringLiteral("SingleSidedUpper")
                          : t.SingleSidedLower ? QStringLiteral("SingleSidedLower")
                                               : t.ToleranceCategory;
    if (restoreLimits) {
        ParameterRecord& p = state_.isMeasuring() ? MTEParameter : SUParameter;
        p.UpperLimit = t.UpperLimit = savedUpperLimit_;
        p.LowerLimit = t.LowerLimit = savedLowerLimit_;
    }
}

void ToleranceOffsetWorksheet::runRecompute() {
    ParameterRecord& t = TemplateParameter;
    const bool su = state_.isSubject();
    const bool hasStore = su || state_.isMeasuring();
    ParameterRecord& store = su ? SUParameter : MTEParameter;
    const int pi = state_.parameterIndex != 0 ? 1 : 0;
    PlotDataChanged = true;
    if (recomputeProbe())
        recomputeProbe()();

    // The entries first; a refusal is silent here.
    const auto refusal =
        ToleranceEntryRefusal(t, ControlNumber(txt_UpperFixed->text()),
                              ControlNumber(txt_LowerFixed->text()),
                              ControlNumber(txt_UpperPctReading->text()),
                              ControlNumber(txt_LowerPctReading->text()));
    if (refusal) {
        ErrorFlag = true;
        ui().processEvents();
        pic_Plot->update();
        return;
    }
    TemplateUpdateInProgress = ParameterSpecChanged = ParameterPlotOpen = true;
    PlotViewFlags[0] = false;
    if (!recomputeFromEntry_)
        state_.biasOutdated = true;
    if (hasStore) {
        store.BiasOffset = t.BiasOffset;
        store.SampleSize = t.SampleSize;
        t.Distribution = store.Distribution;
        // A cleared distribution is the stored one again, for the limits too
        // (bias data picks its own by the sample size).
        if (!t.BiasDataMode && t.LimitDistribution.trimmed().isEmpty())
            t.LimitDistribution = t.Distribution;
        ToleranceDataChanged = su ? SUPlotOutdated : MTEPlotOutdated;
    }
    const double c = su ? SUParameter.NominalValue : t.NominalValue;
    double b = ParameterIncludeBias[pi] ? ParameterBiasSign[pi] * t.BiasOffset : 0.0;
    AdjustForPhysicalLimit(t, c, b);

    const bool biasData = t.BiasDataMode;
    if (biasData) {
        AdjustForBiasData(t);
        sidedness_ = {t.TwoSided, t.SingleSidedUpper, t.SingleSidedLower};
        t.TwoSided = true;
        t.SingleSidedUpper = t.SingleSidedLower = false;
        if (t.StdUncertaintyEntered)
            containmentLimitFromUncertainty();
        else
            uncertaintyFromContainmentLimit();
        if (!(t.BiasUncertainty > 0 && t.ConfidenceLevel > 0)) {
            endRecompute(true, false);
            pnlBiasUncertainty->clear();
            return;
        }
        if (hasStore) {
            store.BiasDataMode = true;
            store.UpperLimit = t.UpperLimit;
            store.LowerLimit = t.LowerLimit;
        }
        savedUpperLimit_ = t.UpperLimit;
        savedLowerLimit_ = t.LowerLimit;
    } else {
        bool none = false;
        if (t.TwoSided) {
            computeLimit(LimitSide::Upper);
            computeLimit(LimitSide::Lower);
            none = t.UpperToleranceOffset == 0 && t.LowerToleranceOffset == 0;
        } else if (t.SingleSidedLower) {
            computeLimit(LimitSide::Lower);
            none = t.LowerToleranceOffset == 0;
        } else if (t.SingleSidedUpper) {
            computeLimit(LimitSide::Upper);
            none = t.UpperToleranceOffset == 0;
        }
        if (none)
            pnlBiasUncertainty->clear();
        if (t.TwoSided) {
            if (t.LimitDistribution == QLatin1String("LogNormal")) {
                AdjustMidwayLogNormal(t, b);
            } else if (t.PctInTail[0] == 0 && t.PctInTail[1] == 0) {
                t.PctInTail = {ControlNumber(txt_PctInTail[0]->text()),
                               ControlNumber(txt_PctInTail[1]->text())};
            }
        }
    }

    ToleranceRecomputeNeeded = true;
    GetTemplateUnitID();
    ui().processEvents();
    GetTemplateParameter();
    ui().processEvents();
    ToleranceDataChanged = true;
    if (su) {
        SUBiasOutdated = state_.biasOutdated;
        SUPlotOutdated = true;
        t.SpecOption = static_cast<qint16>(state_.specCombination);
        StoreSUUnitID();
        StoreSUParameter();
        ComputeStoredLimitsFromSpec(QStringLiteral("SU"));
    } else if (state_.isMeasuring()) {
        MTEBiasOutdated = state_.biasOutdated;
        MTEPlotOutdated = true;
        t.SpecOption = static_cast<qint16>(state_.specCombination);
        StoreMTEUnitID();
        StoreMTEParameter();
        ComputeStoredLimitsFromSpec(QStringLiteral("MTE"));
    }
    if (!t.LimitDistribution.trimmed().isEmpty())
        t.Distribution = t.LimitDistribution;
    if (hasStore)
        store.Distribution = t.Distribution;
    ui().processEvents();

    LastToleranceInput.clear();
    ErrorFlag = false;
    const double b0 = t.BiasOffset;
    // The distribution window needs an in-tolerance probability.
    if (!recomputeFromEntry_ && !(t.PctInTolerance > 0)) {
        markEntry(txt_PctInTol, pnl[19], true);
        MsgBox(QStringLiteral("Must be greater than zero."), MsgButtons::OK, MsgIcon::Information,
               QStringLiteral("Percent In-Tolerance"));
        markEntry(txt_PctInTol, pnl[19], false);
        endRecompute(biasData, false);
        return;
    }
    if (hasStore)
        store.PctInTolerance = t.PctInTolerance;
    ErrorFlag = false;
    ComputeParameterBias();
    if (ErrorFlag) {
        endRecompute(biasData, false);
        pic_Plot->update();
        return;
    }
    state_.commitTailChanges = true;
    b = t.BiasOffset;
    if (std::fabs(t.BiasOffset - b0) > 1e-10) {
        const BiasBoxText box = BiasOffsetBoxText(t, toleranceDisplay(), ToleranceEntryFlags[pi] != 0,
                                                  BiasOffsetDisplayFormat[pi]);
        if (ErrorFlag) {
            ui().processEvents();
            endRecompute(biasData, true);
            pnlBiasUncertainty->clear();
            pic_Plot->update();
            return;
        }
        t.BiasOffsetFormat = box.format;
        ParameterBiasBox->setText(box.text);
    }
    state_.biasOutdated = false;
    ParameterPlotOpen = true;
    PlotParameter = CurrentParameterKind;
    const double p = ControlNumber(txt_PctInTol->text());
    const double u = su ? SUBiasStdUncertainty : MTEBiasStdUncertainty;
    if (recomputeFromEntry_) {
        if (hasStore)
            t.Distribution = store.Distribution;
        pnlBiasUncertainty->setText(
            BiasUncertaintyCaption(u, t, p, cbo_ToleranceUnits->currentText()));
        ParameterPlotOpen = false;
    } else if (hasStore) {
        if (t.TwoSided || t.SingleSidedUpper)
            store.UpperLimitFormat = t.UpperLimitFormat;
        if (t.TwoSided || t.SingleSidedLower)
            store.LowerLimitFormat = t.LowerLimitFormat;
        enableSpecOptions(false);
        ShowParameterPlot(this, true);
        CurrentScreen = Screen::ToleranceOffsetWorksheet;
        enableSpecOptions(true);
        t.TolDisplay = store.TolDisplay;
        opt_TolDisplay[t.TolDisplay ? 0 : 1]->setChecked(true);
    }
    endRecompute(biasData, true);
    // The menu marks the distribution the computation left.
    {
        const int item = DistributionItemOf(t.Distribution);
        for (int i = 1; i <= 9; ++i)
            mnu_Distribution[i]->setChecked(i == item);
    }

    if (ToleranceDataChanged) {
        ToleranceDataChanged = false;
        if (hasStore) {
            ComputePlotLimits();
            ui().processEvents();
            ComputeDistributionCurves();
        }
    }
    if (t.Distribution == QLatin1String("U-Shaped") || t.PctInTailEntered) {
        QString f = FormatLike(txt_PctInTol->text());
        if (t.TwoSided) {
            const double pct = ControlNumber(txt_PctInTol->text());
            int n = ControlDecimalPlaces(txt_PctInTol->text());
            if (IsNotEvenNumber(pct))
                ++n;
            f = DecimalFormat(n);
            txt_PctInTail[0]->setText(formatNumber(t.PctInTail[0], f));
            txt_PctInTail[1]->setText(formatNumber(t.PctInTail[1], f));
        } else if (t.SingleSidedLower) {
            txt_PctInTail[1]->setText(formatNumber(t.PctInTail[0], f));
        } else if (t.SingleSidedUpper) {
            txt_PctInTail[1]->setText(formatNumber(t.PctInTail[1], f));
        }
    }
    if (su)
        SUPlotOutdated = ToleranceDataChanged;
    else if (state_.isMeasuring())
        MTEPlotOutdated = ToleranceDataChanged;
    PlotParameter = CurrentParameterKind;
    ui().processEvents();
    // The compact plot is drawn by a later issue; it stays empty.
    state_.plotPending = false;
}
