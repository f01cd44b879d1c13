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
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>

#include "app/EntryHelpers.h"
#include "core/ParameterBias.h"
#include "core/Statistics.h"
#include "data/ui/UnitsSelection.h"
#include "document/NotesText.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/BiasWorksheetValues.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "reports/DistributionCurves.h"
#include "reports/PlotRange.h"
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
    "Upper Range Limit", "Full Scale",   "Calibration Interval", "Interval Units"};
const char* const kItemRows[] = {
    "Manufacturer", "Model Number", "Option",     "Description", "Class Description",
    "Class Code",   "Serial Number", "Control Number", "PID Number", "Location",
    "Building",     "Room",          "Department", "Dept Number", "User",
    "System Name",  "Recall Interval", "Recall Interval Units", "Revision Date"};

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
    e->setMinimumWidth(90);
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
    top->addLayout(left, 2);
    auto* units = new QGridLayout;
    left->addLayout(units);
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
    units->addWidget(new QLabel(QStringLiteral("Tolerance Units"), central), 2, 0);
    units->addWidget(cbo_ToleranceUnits, 2, 1);

    auto makeGrid = [central](const QString& name, int rows, const char* const* labels) {
        auto* g = new QTableWidget(rows, 2, central);
        g->setObjectName(name);
        g->horizontalHeader()->hide();
        g->verticalHeader()->hide();
        g->horizontalHeader()->setStretchLastSection(true);
        g->setColumnWidth(0, 180);
        g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        for (int r = 0; r < rows; ++r) {
            auto* item = new QTableWidgetItem(QString::fromLatin1(labels[r]));
            item->setFlags(Qt::ItemIsEnabled);
            g->setItem(r, 0, item);
            g->setItem(r, 1, new QTableWidgetItem);
            g->setRowHeight(r, 20);
        }
        return g;
    };
    ss_para = makeGrid(QStringLiteral("ss_para"), 12, kParameterRows);
    ss_Item = makeGrid(QStringLiteral("ss_Item"), 19, kItemRows);
    left->addWidget(new QLabel(QStringLiteral("Parameter"), central));
    left->addWidget(ss_para, 3);
    left->addWidget(new QLabel(QStringLiteral("Item"), central));
    left->addWidget(ss_Item, 4);

    // Right: the specification.
    auto* right = new QVBoxLayout;
    top->addLayout(right, 3);
    auto* modes = new QGroupBox(QStringLiteral("Specification"), central);
    auto* modeRow = new QHBoxLayout(modes);
    const char* modeNames[] = {"&Toleranced Parameter", "Reference Standard", "Containment Limits"};
    for (int i = 0; i < 3; ++i) {
        opt_SpecOption[i] = new QRadioButton(QString::fromLatin1(modeNames[i]), modes);
        opt_SpecOption[i]->setObjectName(QStringLiteral("opt_SpecOption(%1)").arg(i));
        opt_SpecOption[i]->setEnabled(false);  // the other modes come with their panels
        modeRow->addWidget(opt_SpecOption[i]);
    }
    right->addWidget(modes);

    auto* tol = new QGroupBox(QStringLiteral("Tolerance Limits"), central);
    auto* g = new QGridLayout(tol);
    right->addWidget(tol);
    const char* comboNames[] = {"Linear", "RSS", "Other (Define)"};
    auto* comboRow = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        opt_SpecCombo[i] = new QRadioButton(QString::fromLatin1(comboNames[i]), tol);
        opt_SpecCombo[i]->setObjectName(QStringLiteral("opt_SpecCombo(%1)").arg(i));
        connect(opt_SpecCombo[i], &QRadioButton::clicked, this, [this, i] { specComboClicked(i); });
        comboRow->addWidget(opt_SpecCombo[i]);
    }
    cmd_SpecCombo = new QPushButton(QStringLiteral("Define..."), tol);
    cmd_SpecCombo->setObjectName(QStringLiteral("cmd_SpecCombo"));
    connect(cmd_SpecCombo, &QPushButton::clicked, this, [] {
        MsgBox(QStringLiteral("The specification equation worksheet is not available yet."),
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("Velmoran"));
    });
    comboRow->addWidget(cmd_SpecCombo);
    chk_Symmetry = new QCheckBox(QStringLiteral("Symmetric Limits"), tol);
    chk_Symmetry->setObjectName(QStringLiteral("chk_Symmetry"));
    connect(chk_Symmetry, &QCheckBox::clicked, this, [this] {
        committing_ = false;  // a user's click is always handled
        symmetryClicked();
    });
    comboRow->addWidget(chk_Symmetry);
    g->addLayout(comboRow, 0, 0, 1, 4);

    g->addWidget(new QLabel(QStringLiteral("Upper"), tol), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Lower"), tol), 1, 2);
    FixedOffsetlabel = new QLabel(QStringLiteral("Fixed"), tol);
    FixedOffsetlabel->setObjectName(QStringLiteral("FixedOffsetlabel"));
    g->addWidget(FixedOffsetlabel, 2, 0);
    txt_UpperFixed = addEntry(tol, QStringLiteral("txt_UpperFixed"));
    txt_LowerFixed = addEntry(tol, QStringLiteral("txt_LowerFixed"));
    g->addWidget(txt_UpperFixed, 2, 1);
    g->addWidget(txt_LowerFixed, 2, 2);
    struct PctRow {
        const char* label;
        const char* upper;
        const char* lower;
        const char* opt;
        const char* panel;
        QLineEdit** u;
        QLineEdit** l;
        std::array<QRadioButton*, 2>* o;
    };
    const PctRow rows[] = {
        {"% of Reading", "txt_UpperPctReading", "txt_LowerPctReading", "opt_ReadingPct", "Panel3D6",
         &txt_UpperPctReading, &txt_LowerPctReading, &opt_ReadingPct},
        {"% of Range", "txt_UpperPctRange", "txt_LowerPctRange", "opt_RangePct", "Panel3D4",
         &txt_UpperPctRange, &txt_LowerPctRange, &opt_RangePct},
        {"% of Scale", "txt_UpperPctScale", "txt_LowerPctScale", "opt_ScalePct", "Panel3D5",
         &txt_UpperPctScale, &txt_LowerPctScale, &opt_ScalePct},
    };
    for (int r = 0; r < 3; ++r) {
        const PctRow& row = rows[r];
        g->addWidget(new QLabel(QString::fromLatin1(row.label), tol), 3 + r, 0);
        *row.u = addEntry(tol, QString::fromLatin1(row.upper));
        *row.l = addEntry(tol, QString::fromLatin1(row.lower));
        g->addWidget(*row.u, 3 + r, 1);
        g->addWidget(*row.l, 3 + r, 2);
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
        g->addWidget(panel, 3 + r, 3);
    }
    g->addWidget(new QLabel(QStringLiteral("Limits"), tol), 6, 0);
    for (int i = 0; i < 2; ++i) {
        txt_Offset[i] = new QLineEdit(tol);
        txt_Offset[i]->setObjectName(QStringLiteral("txt_Offset(%1)").arg(i));
        txt_Offset[i]->setReadOnly(true);
        g->addWidget(txt_Offset[i], 6, 1 + i);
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
    g->addWidget(tolDisplay, 7, 1, 1, 3);
    auto* displayUnits = new QWidget(tol);
    auto* dl = new QHBoxLayout(displayUnits);
    dl->setContentsMargins(0, 0, 0, 0);
    dl->addWidget(new QLabel(QStringLiteral("Display Units:"), displayUnits));
    const char* du[] = {"Nominal", " Tolerance"};
    for (int i = 0; i < 2; ++i) {
        opt_DisplayUnits[i] = new QRadioButton(QString::fromLatin1(du[i]), displayUnits);
        opt_DisplayUnits[i]->setObjectName(QStringLiteral("opt_DisplayUnits(%1)").arg(i));
        opt_DisplayUnits[i]->setEnabled(false);  // the display-unit switch comes later
        dl->addWidget(opt_DisplayUnits[i]);
    }
    g->addWidget(displayUnits, 8, 0, 1, 4);

    auto* prob = new QGroupBox(QStringLiteral("In-Tolerance Probability"), central);
    auto* pg = new QGridLayout(prob);
    right->addWidget(prob);
    pg->addWidget(new QLabel(QStringLiteral("% In-Tolerance"), prob), 0, 0);
    txt_PctInTol = addEntry(prob, QStringLiteral("txt_PctInTol"));
    pg->addWidget(txt_PctInTol, 0, 1);
    pg->addWidget(new QLabel(QStringLiteral("% Lower / Upper Tail"), prob), 1, 0);
    for (int i = 0; i < 2; ++i) {
        txt_PctInTail[i] = new QLineEdit(prob);
        txt_PctInTail[i]->setObjectName(QStringLiteral("txt_PctInTail(%1)").arg(i));
        txt_PctInTail[i]->setReadOnly(true);  // tails are typed from a later panel
        pg->addWidget(txt_PctInTail[i], 1, 1 + i);
    }

    auto* result = new QGroupBox(QStringLiteral("Bias"), central);
    auto* rg = new QGridLayout(result);
    right->addWidget(result);
    chk_IncludeBias = new QCheckBox(QStringLiteral("Include Parameter Bias"), result);
    chk_IncludeBias->setObjectName(QStringLiteral("chk_IncludeBias"));
    chk_IncludeBias->setEnabled(false);
    rg->addWidget(chk_IncludeBias, 0, 0, 1, 2);
    rg->addWidget(new QLabel(QStringLiteral("Parameter Bias"), result), 1, 0);
    ParameterBiasBox = new QLineEdit(result);
    ParameterBiasBox->setObjectName(QStringLiteral("ParameterBiasBox"));
    ParameterBiasBox->setReadOnly(true);
    rg->addWidget(ParameterBiasBox, 1, 1);
    rg->addWidget(new QLabel(QStringLiteral("Nominal"), result), 2, 0);
    txt_Data3 = new QLineEdit(result);
    txt_Data3->setObjectName(QStringLiteral("txt_Data(3)"));
    txt_Data3->setReadOnly(true);
    rg->addWidget(txt_Data3, 2, 1);
    rg->addWidget(new QLabel(QStringLiteral("Bias Uncertainty"), result), 3, 0);
    pnlBiasUncertainty = new QLabel(result);
    pnlBiasUncertainty->setObjectName(QStringLiteral("pnlBiasUncertainty"));
    pnlBiasUncertainty->setFrameShape(QFrame::Panel);
    pnlBiasUncertainty->setFrameShadow(QFrame::Sunken);
    pnlBiasUncertainty->setMinimumWidth(160);
    QFont f = pnlBiasUncertainty->font();
    f.setBold(true);
    pnlBiasUncertainty->setFont(f);
    rg->addWidget(pnlBiasUncertainty, 3, 1);
    pic_Plot = new QWidget(central);
    pic_Plot->setObjectName(QStringLiteral("pic_Plot"));
    pic_Plot->setMinimumHeight(120);
    pic_Plot->setAutoFillBackground(true);
    right->addWidget(pic_Plot, 1);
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
    setWindowTitle(AnalysisFileName);
    showSpecification();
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
    const QString cells[] = {
        t.ParameterName,
        t.Qualifier1,
        t.Qualifier2,
        MeasurementArea,
        valueText(t.NominalValue, t.NominalValueFormat),
        t.NominalUnits,
        t.OffsetUnits,
        valueText(t.LowerRangeLimit, t.RangeLimitFormat),
        valueText(t.UpperRangeLimit, t.RangeLimitFormat),
        valueText(t.FullScale, t.FullScaleFormat),
        valueText(t.CalInterval, t.CalIntervalFormat),
        t.IntervalUnits,
    };
    for (int r = 0; r < 12; ++r)
        ss_para->item(r, 1)->setText(cells[r]);
}

void ToleranceOffsetWorksheet::fillItemGrid() {
    const ItemRecord& i = TemplateItem;
    const QString cells[] = {i.Manufacturer, i.ModelNumber, i.Option,      i.Description,
                             i.ClassDescription, i.ClassCode, i.SerialNumber, i.ControlNumber,
                             i.PidNumber,   i.Location,    i.Building,    i.Room,
                             i.Department,  i.DeptNumber,  i.User,        i.SystemName,
                             i.RecallInterval != 0
                                 ? valueText(i.RecallInterval, i.RecallIntervalFormat)
                                 : QString(),
                             i.RecallIntervalUnits,
                             std::holds_alternative<QString>(i.RevisionDate)
                                 ? std::get<QString>(i.RevisionDate)
                                 : QString()};
    for (int r = 0; r < 19; ++r)
        ss_Item->item(r, 1)->setText(cells[r]);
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

void ToleranceOffsetWorksheet::showSpecification() {
    ParameterRecord& t = TemplateParameter;
    fillParameterGrid();
    fillItemGrid();
    txt_UpperFixed->setText(FixedPartText(t, t.SingleSidedLower ? t.LowerFixedOffset
                                                                : t.UpperFixedOffset,
                                          t.SingleSidedLower ? t.LowerFixedOffsetFormat
                                                             : t.UpperFixedOffsetFormat));
    if (t.TwoSided)
        txt_LowerFixed->setText(FixedPartText(t, t.LowerFixedOffset, t.LowerFixedOffsetFormat));
    else
        txt_LowerFixed->setText(
            t.PhysicalLimitEntered
                ? ValueWithUnitsText(t.PhysicalLimit, t.PhysicalLimitFormat, t.NominalUnits)
                : QString());
    struct Part {
        QLineEdit* u;
        QLineEdit* l;
        double ParameterRecordFields::*uv;
        QString ParameterRecordFields::*uf;
        double ParameterRecordFields::*lv;
        QString ParameterRecordFields::*lf;
        QString ParameterRecordFields::*units;
        std::array<QRadioButton*, 2>* opt;
        bool blankWhenZero;
    };
    const Part parts[] = {
        {txt_UpperPctReading, txt_LowerPctReading, &ParameterRecordFields::UpperPctOfReading,
         &ParameterRecordFields::UpperPctOfReadingFormat, &ParameterRecordFields::LowerPctOfReading,
         &ParameterRecordFields::LowerPctOfReadingFormat, &ParameterRecordFields::PctOfReadingUnits,
         &opt_ReadingPct, true},
        {txt_UpperPctRange, txt_LowerPctRange, &ParameterRecordFields::UpperPctOfRange,
         &ParameterRecordFields::UpperPctOfRangeFormat, &ParameterRecordFields::LowerPctOfRange,
         &ParameterRecordFields::LowerPctOfRangeFormat, &ParameterRecordFields::PctOfRangeUnits,
         &opt_RangePct, false},
        {txt_UpperPctScale, txt_LowerPctScale, &ParameterRecordFields::UpperPctOfScale,
         &ParameterRecordFields::UpperPctOfScaleFormat, &ParameterRecordFields::LowerPctOfScale,
         &ParameterRecordFields::LowerPctOfScaleFormat, &ParameterRecordFields::PctOfScaleUnits,
         &opt_ScalePct, false},
    };
    for (const Part& p : parts) {
        const QString& units = t.*p.units;
        (*p.opt)[units == QLatin1String("ppm") ? 1 : 0]->setChecked(true);
        const bool lowerRow = t.SingleSidedLower;
        const double uv = lowerRow ? t.*p.lv : t.*p.uv;
        const QString& uf = lowerRow ? t.*p.lf : t.*p.uf;
        p.u->setText(p.blankWhenZero && uv == 0 ? QString() : PercentPartText(uv, uf, units));
        p.l->setText(p.blankWhenZero && t.*p.lv == 0
                         ? QString()
                         : PercentPartText(t.*p.lv, t.*p.lf, units));
        p.l->setVisible(t.TwoSided);
    }
    txt_LowerFixed->setVisible(t.TwoSided || t.LimitDistribution == QLatin1String("LogNormal") ||
                               t.SingleSidedUpper || t.SingleSidedLower);
    settingSymmetry_ = true;
    chk_Symmetry->setChecked(t.SymmetricSpecs);
    chk_Symmetry->setEnabled(t.TwoSided && t.LimitDistribution != QLatin1String("U-Shaped") &&
                             state_.specCombination != kEnteredCombination);
    settingSymmetry_ = false;
    opt_TolDisplay[t.TolDisplay ? 0 : 1]->setChecked(true);
    opt_DisplayUnits[t.DisplayUnitOption == 1 ? 1 : 0]->setChecked(true);
    arrangeSpecCombination();
    const bool biasData = t.BiasDataMode || t.BiasDataOption;
    for (QRadioButton* o : opt_SpecCombo)
        o->setEnabled(!biasData);
    if (!biasData)
        fillingControls_ = false;
}

void ToleranceOffsetWorksheet::arrangeSpecCombination() {
    const bool entered = state_.specCombination == kEnteredCombination;
    const ParameterRecord& t = TemplateParameter;
    cmd_SpecCombo->setEnabled(entered);
    FixedOffsetlabel->setEnabled(!entered);
    for (QLineEdit* e : {txt_UpperFixed, txt_UpperPctReading, txt_UpperPctRange, txt_UpperPctScale})
        e->setVisible(!entered);
    for (QLineEdit* e : {txt_LowerPctReading, txt_LowerPctRange, txt_LowerPctScale})
        e->setVisible(!entered && t.TwoSided);
    txt_LowerFixed->setVisible(!entered && (t.TwoSided || t.SingleSidedUpper ||
                                            t.SingleSidedLower ||
                                            t.LimitDistribution == QLatin1String("LogNormal")));
    for (QWidget* p : pctPanels)
        p->setEnabled(!entered);
}

bool ToleranceOffsetWorksheet::toleranceDisplay() const {
    return opt_DisplayUnits[1]->isChecked();
}

LimitEntryBoxes ToleranceOffsetWorksheet::limitBoxes(LimitSide side) const {
    const ParameterRecord& t = TemplateParameter;
    // A single-sided specification has its parts in the upper row.
    const bool lowerRow = side == LimitSide::Lower && t.TwoSided;
    auto text = [](QLineEdit* e) -> std::optional<QString> {
        return e->text().trimmed().isEmpty() ? std::nullopt : std::optional<QString>(e->text());
    };
    LimitEntryBoxes b;
    b.fixed = text(lowerRow ? txt_LowerFixed : txt_UpperFixed);
    b.reading = text(lowerRow ? txt_LowerPctReading : txt_UpperPctReading);
    b.range = text(lowerRow ? txt_LowerPctRange : txt_UpperPctRange);
    b.scale = text(lowerRow ? txt_LowerPctScale : txt_UpperPctScale);
    b.readingPpm = t.PctOfReadingUnits == QLatin1String("ppm");
    b.rangePpm = t.PctOfRangeUnits == QLatin1String("ppm");
    b.scalePpm = t.PctOfScaleUnits == QLatin1String("ppm");
    return b;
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
    if (hasStore) {
        store.BiasOffset = t.BiasOffset;
        store.SampleSize = t.SampleSize;
        t.Distribution = store.Distribution;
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
        // The bias data panel comes later: the record's own values stand in
        // for its boxes.
        if (t.StdUncertaintyEntered)
            ShowTemplateUncertainty(t, formatNumber(t.BiasUncertainty, t.BiasUncertaintyFormat));
        else
            ShowTemplateContainment(t, formatNumber(t.ErrorLimits, t.ErrorLimitsFormat));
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
    if (hasStore)
        t.Distribution = store.Distribution;
    pnlBiasUncertainty->setText(BiasUncertaintyCaption(u, t, p, cbo_ToleranceUnits->currentText()));
    ParameterPlotOpen = false;
    endRecompute(biasData, true);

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
