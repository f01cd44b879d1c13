#include "screens/template/ParameterTemplate.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>

#include "core/Reliability.h"
#include "core/TemplateBiasData.h"
#include "core/TemplateDisplay.h"
#include "data/UnitsDatabase.h"
#include "data/ui/UnitsSelection.h"
#include "core/NotesText.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/TemplateChanges.h"
#include "model/TemplateLimits.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "screens/ScreenSwitcher.h"
#include "screens/template/ParameterTemplateStyle.h"
#include "ui/EntryHelpers.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"

using namespace templatestyle;

namespace {

QPointer<ParameterTemplate>& theTemplate() {
    static QPointer<ParameterTemplate> window;
    return window;
}

}  // namespace

ParameterTemplate* ParameterTemplate::instance() {
    return theTemplate();
}

QLabel* ParameterTemplate::fieldLabel(int index, const QString& caption) {
    auto* l = new QLabel(caption, this);
    l->setObjectName(QStringLiteral("pnl_Label(%1)").arg(index));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    l->setContentsMargins(4, 1, 4, 1);
    pnl_Label[index] = l;
    return l;
}

QLineEdit* ParameterTemplate::entry(const QString& name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setFrame(false);
    // The grid shares the width out; a box's text length must not widen the window.
    e->setMinimumWidth(36);
    e->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return e;
}

QFrame* ParameterTemplate::valuePanel(const QString& name, QWidget* content) {
    auto* f = new QFrame(this);
    f->setObjectName(name);
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Sunken);
    auto* l = new QHBoxLayout(f);
    l->setContentsMargins(3, 2, 3, 2);
    l->addWidget(content);
    // The row keeps its height while an arrangement hides the panel's box.
    f->setMinimumHeight(l->sizeHint().height());
    return f;
}

ParameterTemplate::ParameterTemplate(const MainScreenInfo& info, const StateGroups& groups,
                                     QWidget* parent)
    : MainScreenPage(info, parent),
      analysis_(groups.analysis),
      session_(groups.session),
      settings_(groups.settings) {
    theTemplate() = this;
    loadWindow();
    connectIdentificationHandlers();
    connectEntryHandlers();
    connectBiasDataHandlers();
}

void ParameterTemplate::buildProcedurePanel(QWidget* host) {
    pnl_Procedure = new QFrame(host);
    pnl_Procedure->setObjectName(QStringLiteral("pnl_Procedure"));
    // As wide as the longest step caption in the screen's font size.
    pnl_Procedure->setMinimumWidth(170);
    pnl_Procedure->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setBackground(pnl_Procedure, kProcedure);
    auto* l = new QVBoxLayout(pnl_Procedure);
    l->setContentsMargins(8, 4, 4, 4);
    l->setSpacing(2);
    pnl_Procedure_Hdr = new QLabel(QStringLiteral("Parameter Procedure"), pnl_Procedure);
    pnl_Procedure_Hdr->setObjectName(QStringLiteral("pnl_Procedure_Hdr"));
    pnl_Procedure_Hdr->setAlignment(Qt::AlignCenter);
    setTextColour(pnl_Procedure_Hdr, Qt::white);
    l->addWidget(pnl_Procedure_Hdr);
    l->addSpacing(4);
    const QString captions[kProcedureStepCount] = {
        twoLines("Identify the", "Subject Unit"),
        twoLines("Identify the", "Subject Parameter"),
        twoLines("Enter Specifications", "and Other Data"),
        twoLines("Define/Update the", "Reliability Model"),
        twoLines("Update the Bias Ref", "In-tol Probability"),
        twoLines("Update the", "Instrument Database"),
        QStringLiteral("Update Notes"),
        twoLines("Select Report", "Options"),
        twoLines("Print the Item and", "Parameter Info"),
    };
    for (int i = 0; i < kProcedureStepCount; ++i) {
        auto* step = new QFrame(pnl_Procedure);
        step->setObjectName(QStringLiteral("pnl_Step(%1)").arg(i));
        step->setMinimumHeight(40);
        step->setCursor(Qt::PointingHandCursor);
        auto* sl = new QHBoxLayout(step);
        sl->setContentsMargins(2, 2, 2, 2);
        auto* check = new QLabel(step);
        check->setObjectName(QStringLiteral("pnl_Step_Check(%1)").arg(i));
        check->setFixedSize(18, 18);
        check->setPixmap(stepMark(0));
        auto* label = new QLabel(step);
        label->setObjectName(QStringLiteral("pnl_StepLabel(%1)").arg(i));
        setCaption(label, captions[i]);
        setTextColour(label, Qt::white);
        sl->addWidget(check, 0, Qt::AlignVCenter);
        sl->addWidget(label, 1, Qt::AlignVCenter);
        for (QWidget* w : {static_cast<QWidget*>(step), static_cast<QWidget*>(check),
                           static_cast<QWidget*>(label)}) {
            w->setProperty("stepIndex", i);
            w->installEventFilter(this);
        }
        pnl_Step[i] = step;
        pnl_Step_Check[i] = check;
        pnl_StepLabel[i] = label;
        l->addWidget(step);
    }
    l->addStretch(1);
}

QGridLayout* ParameterTemplate::sectionGrid(const QString& frameName, QLabel*& header,
                                            const QString& headerName) {
    auto* frame = new QFrame(this);
    frame->setObjectName(frameName);
    auto* g = new QGridLayout(frame);
    g->setContentsMargins(2, 2, 2, 2);
    g->setHorizontalSpacing(3);
    g->setVerticalSpacing(2);
    header = new QLabel(frame);
    header->setObjectName(headerName);
    g->addWidget(header, 0, 0, 1, 8);
    return g;
}

QWidget* ParameterTemplate::buildUnitFrame() {
    QGridLayout* g =
        sectionGrid(QStringLiteral("Frame1"), pnl_Unit_Hdr, QStringLiteral("pnl_Unit_Hdr"));
    QWidget* frame = g->parentWidget();

    ManufacturerBox = entry(QStringLiteral("ManufacturerBox"));
    ModelNumberBox = entry(QStringLiteral("ModelNumberBox"));
    OptionBox = entry(QStringLiteral("OptionBox"));
    SerialNumberBox = entry(QStringLiteral("SerialNumberBox"));
    DescriptionBox = entry(QStringLiteral("DescriptionBox"));
    ClassCodeBox = entry(QStringLiteral("ClassCodeBox"));
    txt_ClassDescription = entry(QStringLiteral("txt_ClassDescription"));
    PIDNumberBox = entry(QStringLiteral("PIDNumberBox"));
    ControlNumberBox = entry(QStringLiteral("ControlNumberBox"));
    LocationBox = entry(QStringLiteral("LocationBox"));
    BuildingBox = entry(QStringLiteral("BuildingBox"));
    RoomNumberBox = entry(QStringLiteral("RoomNumberBox"));
    DepartmentBox = entry(QStringLiteral("DepartmentBox"));
    DeptNumberBox = entry(QStringLiteral("DeptNumberBox"));
    UserBox = entry(QStringLiteral("UserBox"));
    SystemIDBox = entry(QStringLiteral("SystemIDBox"));
    RecallIntervalBox = entry(QStringLiteral("RecallIntervalBox"));
    RecallIntervalUnitsBox = new QComboBox(this);
    RecallIntervalUnitsBox->setObjectName(QStringLiteral("RecallIntervalUnitsBox"));

    struct Cell {
        int label;
        const char* caption;
        QWidget* box;
        int span;
    };
    const Cell rows[][4] = {
        {{0, "Manufacturer", ManufacturerBox, 1},
         {5, "Model Number", ModelNumberBox, 1},
         {3, "Option", OptionBox, 1},
         {6, "Serial Number", SerialNumberBox, 1}},
        {{1, "Description", DescriptionBox, 3},
         {2, "Control Number", ControlNumberBox, 1},
         {-1, nullptr, nullptr, 0},
         {-1, nullptr, nullptr, 0}},
        {{7, "Class Code", ClassCodeBox, 1},
         {31, "Class Description", txt_ClassDescription, 1},
         {4, "PID Number", PIDNumberBox, 1},
         {15, "System ID", SystemIDBox, 1}},
        {{8, "Location", LocationBox, 1},
         {9, "Building", BuildingBox, 1},
         {11, "Room", RoomNumberBox, 1},
         {16, "Recall Interval", RecallIntervalBox, 1}},
        {{12, "Department", DepartmentBox, 1},
         {13, "Dept. Number", DeptNumberBox, 1},
         {14, "User", UserBox, 1},
         {-1, nullptr, nullptr, 0}},
    };
    int r = 1;
    for (const auto& row : rows) {
        int col = 0;
        for (const Cell& c : row) {
            if (c.label < 0)
                continue;
            g->addWidget(fieldLabel(c.label, QString::fromLatin1(c.caption)), r, col);
            QWidget* w = c.box;
            if (qobject_cast<QLineEdit*>(w))
                w = valuePanel(QStringLiteral("TextPanel(%1)").arg(c.label), w);
            g->addWidget(w, r, col + 1, 1, c.span == 3 ? 3 : 1);
            col += c.span == 3 ? 4 : 2;
        }
        ++r;
    }
    g->addWidget(RecallIntervalUnitsBox, r - 1, 7);
    for (int c = 1; c < 8; c += 2)
        g->setColumnStretch(c, 1);
    return frame;
}

QWidget* ParameterTemplate::buildParameterFrame() {
    QGridLayout* g = sectionGrid(QStringLiteral("Frame2"), pnl_Parameter_Hdr,
                                 QStringLiteral("pnl_Parameter_Hdr"));
    QWidget* frame = g->parentWidget();

    ParameterNameBox = entry(QStringLiteral("ParameterNameBox"));
    Qualifier1Box = entry(QStringLiteral("Qualifier1Box"));
    Qualifier2Box = entry(QStringLiteral("Qualifier2Box"));
    NominalValueBox = entry(QStringLiteral("NominalValueBox"));
    UpperScaleLimitBox = entry(QStringLiteral("UpperScaleLimitBox"));
    CalIntervalBox = entry(QStringLiteral("CalIntervalBox"));
    RangeLimitBox[0] = entry(QStringLiteral("RangeLimitBox(0)"));
    RangeLimitBox[1] = entry(QStringLiteral("RangeLimitBox(1)"));
    auto combo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        // A long unit list scrolls inside its popup instead of running off the screen.
        c->setMaxVisibleItems(20);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(8);
        return c;
    };
    MeasurementAreaBox = combo("MeasurementAreaBox");
    NominalUnitsBox = combo("NominalUnitsBox");
    OffsetUnitsBox = combo("OffsetUnitsBox");
    CalIntervalUnitsBox = combo("CalIntervalUnitsBox");

    auto panel = [this](QLineEdit* e) { return valuePanel(e->objectName() + "Panel", e); };
    g->addWidget(fieldLabel(17, QStringLiteral("Parameter")), 1, 0);
    g->addWidget(panel(ParameterNameBox), 1, 1);
    g->addWidget(fieldLabel(18, QStringLiteral("Qualifier 1")), 1, 2);
    g->addWidget(panel(Qualifier1Box), 1, 3);
    g->addWidget(fieldLabel(19, QStringLiteral("Qualifier 2")), 1, 4);
    g->addWidget(panel(Qualifier2Box), 1, 5, 1, 3);

    g->addWidget(fieldLabel(21, QStringLiteral("Measurement Area")), 2, 0);
    g->addWidget(MeasurementAreaBox, 2, 1);
    g->addWidget(fieldLabel(23, QStringLiteral("Nominal Units")), 2, 2);
    g->addWidget(NominalUnitsBox, 2, 3);
    g->addWidget(fieldLabel(20, QStringLiteral("Tolerance Units")), 2, 4);
    g->addWidget(OffsetUnitsBox, 2, 5);
    g->addWidget(fieldLabel(22, QStringLiteral("Nominal Value")), 2, 6);
    g->addWidget(panel(NominalValueBox), 2, 7);

    g->addWidget(fieldLabel(28, QStringLiteral("Range Limits")), 3, 0);
    auto* range = new QHBoxLayout;
    range->addWidget(panel(RangeLimitBox[0]));
    range->addWidget(panel(RangeLimitBox[1]));
    g->addLayout(range, 3, 1);
    g->addWidget(fieldLabel(10, QStringLiteral("Full Scale")), 3, 2);
    g->addWidget(panel(UpperScaleLimitBox), 3, 3);
    g->addWidget(fieldLabel(24, QStringLiteral("Cal Interval")), 3, 4);
    g->addWidget(panel(CalIntervalBox), 3, 5);
    g->addWidget(CalIntervalUnitsBox, 3, 6, 1, 2);
    for (int c = 1; c < 8; c += 2)
        g->setColumnStretch(c, 1);
    return frame;
}

QWidget* ParameterTemplate::buildToleranceFrame() {
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame3"));
    auto* v = new QVBoxLayout(frame);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(3);
    pnl_Tolerances_Hdr = new QLabel(frame);
    pnl_Tolerances_Hdr->setObjectName(QStringLiteral("pnl_Tolerances_Hdr"));
    v->addWidget(pnl_Tolerances_Hdr);

    auto* body = new QHBoxLayout;
    v->addLayout(body);
    auto* left = new QVBoxLayout;
    body->addLayout(left, 1);

    // The grid of specification components: headings, upper row, lower row.
    auto* g = new QGridLayout;
    toleranceGrid_ = g;
    g->setHorizontalSpacing(3);
    g->setVerticalSpacing(2);
    left->addLayout(g);
    FixedOffsetLabel = new QLabel(QStringLiteral("Fixed"), this);
    FixedOffsetLabel->setObjectName(QStringLiteral("FixedOffsetLabel"));
    FixedOffsetLabel->setAlignment(Qt::AlignCenter);
    g->addWidget(FixedOffsetLabel, 0, 1);
    auto unitHeading = [this](const char* name, const char* caption,
                              std::array<QRadioButton*, 2>& options, const char* optName) {
        // The caption over its two units options keeps the column narrow.
        auto* f = new QFrame(this);
        f->setObjectName(QString::fromLatin1(name));
        auto* v = new QVBoxLayout(f);
        v->setContentsMargins(2, 0, 2, 0);
        v->setSpacing(0);
        auto* heading = new QLabel(QString::fromLatin1(caption), f);
        heading->setAlignment(Qt::AlignCenter);
        v->addWidget(heading);
        auto* l = new QHBoxLayout;
        l->setContentsMargins(0, 0, 0, 0);
        v->addLayout(l);
        l->addStretch(1);
        for (int i = 0; i < 2; ++i) {
            options[i] = new QRadioButton(i == 0 ? QStringLiteral("%") : QStringLiteral("ppm"), f);
            options[i]->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(optName)).arg(i));
            l->addWidget(options[i]);
        }
        l->addStretch(1);
        return f;
    };
    Panel3D1 = unitHeading("Panel3D1", "of Reading", ReadingOption, "ReadingOption");
    Panel3D2 = unitHeading("Panel3D2", "of Full Scale", ScaleOption, "ScaleOption");
    Panel3D3 = unitHeading("Panel3D3", "of Range", RangeOption, "RangeOption");
    g->addWidget(Panel3D1, 0, 2);
    g->addWidget(Panel3D2, 0, 3);
    g->addWidget(Panel3D3, 0, 4);
    pnl_Offset_Label = new QLabel(this);
    pnl_Offset_Label->setObjectName(QStringLiteral("pnl_Offset_Label"));
    pnl_Offset_Label->setAlignment(Qt::AlignCenter);
    g->addWidget(pnl_Offset_Label, 0, 5);
    pnl_Units_Label = new QLabel(QStringLiteral("Units"), this);
    pnl_Units_Label->setObjectName(QStringLiteral("pnl_Units_Label"));
    pnl_Units_Label->setAlignment(Qt::AlignCenter);
    g->addWidget(pnl_Units_Label, 0, 6);

    g->addWidget(fieldLabel(26, QStringLiteral("Upper Limit")), 1, 0);
    g->addWidget(fieldLabel(27, QStringLiteral("Lower Limit")), 2, 0);
    UpperFixedBox = entry(QStringLiteral("UpperFixedBox"));
    LowerFixedBox = entry(QStringLiteral("LowerFixedBox"));
    UpperPctReadingBox = entry(QStringLiteral("UpperPctReadingBox"));
    LowerPctReadingBox = entry(QStringLiteral("LowerPctReadingBox"));
    UpperPctScaleBox = entry(QStringLiteral("UpperPctScaleBox"));
    LowerPctScaleBox = entry(QStringLiteral("LowerPctScaleBox"));
    UpperPctRangeBox = entry(QStringLiteral("UpperPctRangeBox"));
    LowerPctRangeBox = entry(QStringLiteral("LowerPctRangeBox"));
    UpperFixedPanel = valuePanel(QStringLiteral("UpperFixedPanel"), UpperFixedBox);
    LowerFixedPanel = valuePanel(QStringLiteral("LowerFixedPanel"), LowerFixedBox);
    UpperPctReadingPanel = valuePanel(QStringLiteral("UpperPctReadingPanel"), UpperPctReadingBox);
    LowerPctReadingPanel = valuePanel(QStringLiteral("LowerPctReadingPanel"), LowerPctReadingBox);
    UpperPctScalePanel = valuePanel(QStringLiteral("UpperPctScalePanel"), UpperPctScaleBox);
    LowerPctScalePanel = valuePanel(QStringLiteral("LowerPctScalePanel"), LowerPctScaleBox);
    UpperPctRangePanel = valuePanel(QStringLiteral("UpperPctRangePanel"), UpperPctRangeBox);
    LowerPctRangePanel = valuePanel(QStringLiteral("LowerPctRangePanel"), LowerPctRangeBox);
    g->addWidget(UpperFixedPanel, 1, 1);
    g->addWidget(UpperPctReadingPanel, 1, 2);
    g->addWidget(UpperPctScalePanel, 1, 3);
    g->addWidget(UpperPctRangePanel, 1, 4);
    g->addWidget(LowerFixedPanel, 2, 1);
    g->addWidget(LowerPctReadingPanel, 2, 2);
    g->addWidget(LowerPctScalePanel, 2, 3);
    g->addWidget(LowerPctRangePanel, 2, 4);

    UpperOffsetBox = new QLabel(this);
    UpperOffsetBox->setObjectName(QStringLiteral("UpperOffsetBox"));
    UpperOffsetBox->setFrameShape(QFrame::Panel);
    UpperOffsetBox->setFrameShadow(QFrame::Sunken);
    UpperOffsetBox->setAlignment(Qt::AlignCenter);
    ExpandedUncertaintyBox = new QLineEdit(UpperOffsetBox);
    ExpandedUncertaintyBox->setObjectName(QStringLiteral("ExpandedUncertaintyBox"));
    ExpandedUncertaintyBox->setFrame(false);
    auto* eul = new QHBoxLayout(UpperOffsetBox);
    eul->setContentsMargins(3, 2, 3, 2);
    eul->addWidget(ExpandedUncertaintyBox);
    LowerOffsetBox = new QLabel(this);
    LowerOffsetBox->setObjectName(QStringLiteral("LowerOffsetBox"));
    LowerOffsetBox->setFrameShape(QFrame::Panel);
    LowerOffsetBox->setFrameShadow(QFrame::Sunken);
    // Like the entries: the offset's text length must not widen the window.
    for (QLabel* box : {UpperOffsetBox, LowerOffsetBox}) {
        box->setMinimumWidth(90);
        box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    g->addWidget(UpperOffsetBox, 1, 5);
    g->addWidget(LowerOffsetBox, 2, 5);
    for (int i = 0; i < 2; ++i) {
        pnl_OffsetUnits[i] = new QLabel(this);
        pnl_OffsetUnits[i]->setObjectName(QStringLiteral("pnl_OffsetUnits(%1)").arg(i));
        pnl_OffsetUnits[i]->setFrameShape(QFrame::Panel);
        pnl_OffsetUnits[i]->setFrameShadow(QFrame::Sunken);
        pnl_OffsetUnits[i]->setMinimumWidth(50);
        g->addWidget(pnl_OffsetUnits[i], 1 + i, 6);
    }
    for (int k : {11, 17, 21}) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("CueBtn(%1)").arg(k));
        b->setFlat(true);
        b->setFixedSize(18, 18);
        b->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
        CueBtn.insert(k, b);
    }
    g->addWidget(CueBtn[11], 2, 7);
    for (int c = 1; c <= 5; ++c)
        g->setColumnStretch(c, 1);

    // The bias data: the parameter bias in every mode, the statistics in the bias modes.
    auto* biasRow = new QHBoxLayout;
    left->addLayout(biasRow);
    pnl_RefLabel[0] = new QLabel(QStringLiteral("   Parameter Bias (Offset from Nominal)"), this);
    pnl_RefLabel[0]->setObjectName(QStringLiteral("pnl_RefLabel(0)"));
    ParameterBiasBox = entry(QStringLiteral("ParameterBiasBox"));
    pnl_BiasUnits = new QLabel(this);
    pnl_BiasUnits->setObjectName(QStringLiteral("pnl_BiasUnits"));
    chk_IncludeBias = new QCheckBox(QStringLiteral(" Include"), this);
    chk_IncludeBias->setObjectName(QStringLiteral("chk_IncludeBias"));
    opt_BiasSign[0] = new QRadioButton(QStringLiteral(" Add"), this);
    opt_BiasSign[1] = new QRadioButton(QStringLiteral(" Subtract"), this);
    for (int i = 0; i < 2; ++i)
        opt_BiasSign[i]->setObjectName(QStringLiteral("opt_BiasSign(%1)").arg(i));
    auto* signGroup = new QFrame(this);
    signGroup->setObjectName(QStringLiteral("fra_BiasSign"));
    auto* sgl = new QHBoxLayout(signGroup);
    sgl->setContentsMargins(0, 0, 0, 0);
    sgl->addWidget(opt_BiasSign[0]);
    sgl->addWidget(opt_BiasSign[1]);
    biasRow->addWidget(pnl_RefLabel[0]);
    biasRow->addWidget(valuePanel(QStringLiteral("ParameterBiasPanel"), ParameterBiasBox), 1);
    biasRow->addWidget(pnl_BiasUnits);
    biasRow->addWidget(chk_IncludeBias);
    biasRow->addWidget(signGroup);
    biasRow->addStretch(1);

    stdLabelPanel = new QFrame(this);
    stdLabelPanel->setObjectName(QStringLiteral("stdLabelPanel"));
    auto* sg = new QGridLayout(stdLabelPanel);
    sg->setContentsMargins(2, 2, 2, 2);
    ParameterSigmaBox = entry(QStringLiteral("ParameterSigmaBox"));
    CoverageFactorBox = entry(QStringLiteral("CoverageFactorBox"));
    PctConfidenceBox = entry(QStringLiteral("PctConfidenceBox"));
    SampleSizeBox = entry(QStringLiteral("SampleSizeBox"));
    const char* panels[] = {"ParameterSigmaPanel", "CoverageFactorPanel", "PctConfidencePanel"};
    QLineEdit* boxes[] = {ParameterSigmaBox, CoverageFactorBox, PctConfidenceBox};
    for (int i = 1; i <= 3; ++i) {
        pnl_RefLabel[i] = new QLabel(stdLabelPanel);
        pnl_RefLabel[i]->setObjectName(QStringLiteral("pnl_RefLabel(%1)").arg(i));
        pnl_RefLabel[i]->setAlignment(Qt::AlignCenter);
        sg->addWidget(pnl_RefLabel[i], 0, i - 1);
        sg->addWidget(valuePanel(QString::fromLatin1(panels[i - 1]), boxes[i - 1]), 1, i - 1);
    }
    optDegFreedom[0] = new QRadioButton(QStringLiteral("Sample Size"), stdLabelPanel);
    optDegFreedom[1] = new QRadioButton(QStringLiteral("Degrees of Freedom"), stdLabelPanel);
    auto* dofBox = new QFrame(stdLabelPanel);
    dofBox->setObjectName(QStringLiteral("fra_DegFreedom"));
    auto* dl = new QVBoxLayout(dofBox);
    dl->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        optDegFreedom[i]->setObjectName(QStringLiteral("optDegFreedom(%1)").arg(i));
        dl->addWidget(optDegFreedom[i]);
    }
    sg->addWidget(dofBox, 0, 3);
    sg->addWidget(valuePanel(QStringLiteral("SampleSizePanel"), SampleSizeBox), 1, 3);
    CmdSampleSize = new QPushButton(QStringLiteral("Estimate"), stdLabelPanel);
    CmdSampleSize->setObjectName(QStringLiteral("CmdSampleSize"));
    sg->addWidget(CmdSampleSize, 1, 4);
    sg->addWidget(CueBtn[17], 1, 5);
    frm_Category = new QGroupBox(QStringLiteral("Analysis Type"), stdLabelPanel);
    frm_Category->setObjectName(QStringLiteral("frm_Category"));
    auto* cl = new QHBoxLayout(frm_Category);
    const char* categories[] = {"A", "B", "AB"};
    for (int i = 0; i < 3; ++i) {
        opt_Category[i] = new QRadioButton(QString::fromLatin1(categories[i]), frm_Category);
        opt_Category[i]->setObjectName(QStringLiteral("opt_Category(%1)").arg(i));
        cl->addWidget(opt_Category[i]);
    }
    sg->addWidget(frm_Category, 0, 6, 2, 1);
    sg->addWidget(CueBtn[21], 1, 7);
    left->addWidget(stdLabelPanel);

    // % in-tolerance and the out-of-tolerance tails.
    auto* tails = new QHBoxLayout;
    left->addLayout(tails);
    PctInToleranceBox = entry(QStringLiteral("PctInToleranceBox"));
    tails->addWidget(fieldLabel(25, QStringLiteral("% In-Tolerance")));
    tails->addWidget(valuePanel(QStringLiteral("PctInTolerancePanel"), PctInToleranceBox), 1);
    for (int i : {1, 0}) {
        txt_PctInTail[i] = entry(QStringLiteral("txt_PctInTail(%1)").arg(i));
        pnl_PctInTail[i] = valuePanel(QStringLiteral("pnl_PctInTail(%1)").arg(i), txt_PctInTail[i]);
        tails->addWidget(fieldLabel(i == 1 ? 29 : 30, i == 1 ? QStringLiteral("Upper % OOT")
                                                             : QStringLiteral("Lower % OOT")));
        tails->addWidget(pnl_PctInTail[i], 1);
    }
    tails->addStretch(1);
    left->addStretch(1);

    // The options frame.
    pnl_Options = new QGroupBox(QStringLiteral("Specification Options"), this);
    pnl_Options->setObjectName(QStringLiteral("pnl_Options"));
    auto* ol = new QVBoxLayout(pnl_Options);
    const char* tolCaptions[] = {"Toleranced Parameter", "Reference Standard", "Control Limits"};
    auto* tolFrame = new QFrame(pnl_Options);
    tolFrame->setObjectName(QStringLiteral("OffsetOptionsFrame"));
    auto* tl = new QVBoxLayout(tolFrame);
    tl->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        opt_TolOption[i] = new QRadioButton(QString::fromLatin1(tolCaptions[i]), tolFrame);
        opt_TolOption[i]->setObjectName(QStringLiteral("opt_TolOption(%1)").arg(i));
        tl->addWidget(opt_TolOption[i]);
    }
    ol->addWidget(tolFrame);
    auto* specFrame = new QGroupBox(pnl_Options);
    specFrame->setObjectName(QStringLiteral("frm_SpecCombo"));
    auto* spl = new QHBoxLayout(specFrame);
    const char* specCaptions[] = {"Linear", "RSS", "Other"};
    for (int i = 0; i < 3; ++i) {
        opt_SpecCombo[i] = new QRadioButton(QString::fromLatin1(specCaptions[i]), specFrame);
        opt_SpecCombo[i]->setObjectName(QStringLiteral("opt_SpecCombo(%1)").arg(i));
        spl->addWidget(opt_SpecCombo[i]);
    }
    cmd_SpecCombo = new QPushButton(QStringLiteral("Ordane"), specFrame);
    cmd_SpecCombo->setObjectName(QStringLiteral("cmd_SpecCombo"));
    cmd_SpecCombo->installEventFilter(this);
    connect(cmd_SpecCombo, &QPushButton::clicked, this, [this] { cmd_SpecCombo_Click(); });
    spl->addWidget(cmd_SpecCombo);
    ol->addWidget(specFrame);
    auto* unitsFrame = new QFrame(pnl_Options);
    unitsFrame->setObjectName(QStringLiteral("Frame3D1"));
    auto* ul = new QVBoxLayout(unitsFrame);
    ul->setContentsMargins(0, 0, 0, 0);
    OffsetUnitsOption[0] = new QRadioButton(QStringLiteral("Nominal Units"), unitsFrame);
    OffsetUnitsOption[1] = new QRadioButton(QStringLiteral("Tolerance Units"), unitsFrame);
    for (int i = 0; i < 2; ++i) {
        OffsetUnitsOption[i]->setObjectName(QStringLiteral("OffsetUnitsOption(%1)").arg(i));
        ul->addWidget(OffsetUnitsOption[i]);
    }
    ol->addWidget(unitsFrame);
    chk_Symmetry = new QCheckBox(QStringLiteral(" Symmetric Tolerances?"), pnl_Options);
    chk_Symmetry->setObjectName(QStringLiteral("chk_Symmetry"));
    ol->addWidget(chk_Symmetry);
    auto* sideFrame = new QFrame(pnl_Options);
    sideFrame->setObjectName(QStringLiteral("fra_Sides"));
    auto* sdl = new QVBoxLayout(sideFrame);
    sdl->setContentsMargins(0, 0, 0, 0);
    TwoSideOption = new QRadioButton(QStringLiteral(" &Two-Sided"), sideFrame);
    TwoSideOption->setObjectName(QStringLiteral("TwoSideOption"));
    SingleUpperOption = new QRadioButton(QStringLiteral(" Single-Sided &Upper"), sideFrame);
    SingleUpperOption->setObjectName(QStringLiteral("SingleUpperOption"));
    SingleLowerOption = new QRadioButton(QStringLiteral(" Single-Sided &Lower"), sideFrame);
    SingleLowerOption->setObjectName(QStringLiteral("SingleLowerOption"));
    sdl->addWidget(TwoSideOption);
    sdl->addWidget(SingleUpperOption);
    sdl->addWidget(SingleLowerOption);
    ol->addWidget(sideFrame);
    ol->addStretch(1);
    body->addWidget(pnl_Options);
    return frame;
}

// The unit lists come from the shared hidden lists of the units database, so
// that every window sees the same units in the same order.
void ParameterTemplate::fillUnitLists() {
    SharedResources& r = SharedResources::instance();
    const QSignalBlocker b0(MeasurementAreaBox), b1(NominalUnitsBox), b2(OffsetUnitsBox);
    MeasurementAreaBox->clear();
    if (r.MeasurementAreaBox) {
        for (int i = 0; i < r.MeasurementAreaBox->count(); ++i)
            MeasurementAreaBox->addItem(r.MeasurementAreaBox->itemText(i));
    }
    QString area = analysis_.MeasurementArea;
    if (!area.isEmpty() && MeasurementAreaBox->findText(area) < 0)
        MeasurementAreaBox->addItem(area);
    MeasurementAreaBox->setCurrentIndex(area.isEmpty() ? -1 : MeasurementAreaBox->findText(area));

    QList<UnitEntry> units;
    if (r.MeasurementAreaBox && r.NominalUnitsBox && !area.isEmpty() &&
        r.MeasurementAreaBox->findText(area) >= 0) {
        if (r.MeasurementAreaBox->currentText() != area) {
            r.MeasurementAreaBox->setCurrentIndex(r.MeasurementAreaBox->findText(area));
            r.MeasurementAreaBox_Click();
        }
        for (int i = 0; i < r.NominalUnitsBox->count(); ++i)
            units.append({r.NominalUnitsBox->itemText(i), unitRatioAt(r.NominalUnitsBox, i)});
    }
    const QString nominal = session_.TemplateParameter.NominalUnits;
    const QString offset = session_.TemplateParameter.OffsetUnits;
    // Each list keeps its own units' ratios.
    for (QComboBox* c : {NominalUnitsBox, OffsetUnitsBox}) {
        c->clear();
        addUnitItems(c, units);
    }
    auto select = [](QComboBox* c, const QString& text) {
        if (!text.isEmpty() && c->findText(text) < 0)
            c->addItem(text);
        c->setCurrentIndex(text.isEmpty() ? -1 : c->findText(text));
    };
    select(NominalUnitsBox, nominal);
    select(OffsetUnitsBox, offset);
    session_.TemplateParameter.NominalUnits = nominal;
    session_.TemplateParameter.OffsetUnits = offset;
}

void ParameterTemplate::showPercentUnitOptions() {
    const ParameterRecord& t = session_.TemplateParameter;
    ReadingOption[t.PctOfReadingUnits == QLatin1String("pct") ? 0 : 1]->setChecked(true);
    ScaleOption[t.PctOfScaleUnits == QLatin1String("pct") ? 0 : 1]->setChecked(true);
    RangeOption[t.PctOfRangeUnits == QLatin1String("pct") ? 0 : 1]->setChecked(true);
}

void ParameterTemplate::showIntervalUnits() {
    SetListIndexByText(CalIntervalUnitsBox, session_.TemplateParameter.IntervalUnits);
    SetListIndexByText(RecallIntervalUnitsBox, session_.TemplateItem.RecallIntervalUnits);
    session_.NominalDecimals = DecimalPlacesOf(session_.TemplateParameter.NominalValueFormat);
}

void ParameterTemplate::SetupParameterTemplate() {
    session_.TemplateUpdateInProgress = false;
    session_.SuppressDataMessages = false;
    session_.ParameterSpecChanged = false;
    const int f = session_.ScreenScaleY > 1.4 ? 10 : (session_.ScreenScaleY > 1.0 ? 8 : 7);
    const bool su = session_.CurrentScreen == Screen::SUParameterTemplate;
    if (!su && session_.CurrentScreen != Screen::MTEParameterTemplate)
        return;
    ScreenUpdating = true;

    SetScreenCaption(analysis_, session_, this,
                     su ? QStringLiteral("Subject Parameter Template")
                        : QStringLiteral("Measurement Parameter Template"));
    const ParameterRecord& store = su ? analysis_.SUParameter : analysis_.MTEParameter;
    pnl_Unit_Hdr->setText(su ? QStringLiteral("  Subject Unit Identification")
                             : QStringLiteral("  Measuring Unit Identification"));
    pnl_Parameter_Hdr->setText(su ? QStringLiteral("  Subject Parameter Identification")
                                  : QStringLiteral("  Measuring Parameter Identification"));
    if (store.BiasDataMode)
        pnl_Tolerances_Hdr->setText(
            su ? QStringLiteral("  Subject Parameter Bias Uncertainty Data")
               : QStringLiteral("  Measuring Parameter Bias Uncertainty Data"));
    else
        pnl_Tolerances_Hdr->setText(
            su ? QStringLiteral("  Subject Parameter Specification Data")
               : QStringLiteral("  Measuring Parameter Specification Data"));
    mnu_GoTo5->setText(su ? QStringLiteral("&Measuring Parameter Template")
                          : QStringLiteral("Subject &Parameter Template"));
    session_.CurrentParameterKind = su ? QStringLiteral("SU") : QStringLiteral("MTE");
    session_.ActiveParameterIndex = su ? 0 : 1;
    if (su) {
        LoadSUUnitID(analysis_, session_);
        LoadSUParameter(analysis_, session_);
    } else {
        LoadMTEUnitID(analysis_, session_);
        LoadMTEParameter(analysis_, session_);
    }
    session_.TemplateParameter.PctOfReadingUnits = store.PctOfReadingUnits;
    session_.TemplateParameter.PctOfScaleUnits = store.PctOfScaleUnits;
    session_.TemplateParameter.PctOfRangeUnits = store.PctOfRangeUnits;
    session_.TemplateParameter.AnalysisCategory = store.AnalysisCategory;
    session_.DegFreedomOption = su ? session_.SUDegFreedomOption : session_.MTEDegFreedomOption;
    session_.TemplateParameter.BiasDataOption = store.BiasDataOption;
    opt_SpecCombo[qBound<int>(0, store.SpecOption, 2)]->setChecked(true);

    PutTemplateUnitID(session_);
    PutTemplateParameter(analysis_, session_);
    // The store's record is the parameter's record also where the copies leave a field out.
    session_.TemplateParameter.PctOfReadingUnits = store.PctOfReadingUnits;
    session_.TemplateParameter.PctOfScaleUnits = store.PctOfScaleUnits;
    session_.TemplateParameter.PctOfRangeUnits = store.PctOfRangeUnits;
    session_.TemplateParameter.AnalysisCategory = store.AnalysisCategory;
    session_.TemplateParameter.BiasDataOption = store.BiasDataOption;
    session_.UserEdited = false;

    fillUnitLists();
    session_.TemplateParameter.UnitDigitOffset =
        ComputeUnitsDigits(session_.TemplateParameter, analysis_.MeasurementArea);
    if (session_.TemplateParameter.ToleranceUnitFactor == 0)
        session_.TemplateParameter.ToleranceUnitFactor = 1.0;
    pnl_OffsetUnits[0]->setText(session_.TemplateParameter.OffsetUnits);
    pnl_OffsetUnits[1]->setText(session_.TemplateParameter.OffsetUnits);
    pnl_BiasUnits->setText(pnl_OffsetUnits[0]->text() + QLatin1Char(' '));

    ArrangeTolerancePanels();
    ShowTemplateSpecification();

    showIntervalUnits();

    TwoSideOption->setChecked(session_.TemplateParameter.TwoSided);
    SingleUpperOption->setChecked(session_.TemplateParameter.SingleSidedUpper);
    SingleLowerOption->setChecked(session_.TemplateParameter.SingleSidedLower);
    {
        const bool before = session_.TemplateFillInProgress;
        session_.TemplateFillInProgress = true;
        chk_Symmetry->setChecked(session_.TemplateParameter.SymmetricSpecs);
        OffsetUnitsOption[session_.TemplateParameter.DisplayUnitOption == 1 ? 1 : 0]->setChecked(
            true);
        session_.TemplateFillInProgress = before;
    }
    showPercentUnitOptions();

    if (session_.TemplateFillInProgress) {
        ParameterRecord& t = session_.TemplateParameter;
        if (!t.ReliabilityModel.isEmpty() && t.PctInTolerance == 0) {
            const Refusable<double> R = ReliabilityModelFunction(
                session_, t.ReliabilityA, t.ReliabilityB, t.ReliabilityC, t.CalInterval, 0.0);
            if (R.refusal) {
                ShowRefusal(*R.refusal);
                session_.ErrorFlag = true;
            }
            const double r = R.value;
            t.EOP = r;
            PctInToleranceBox->setText(formatNumber(r * 100, t.PctInToleranceFormat));
        }
        if (t.BiasDataMode) {
            const auto shownText = ShowTemplateUncertainty(session_, t, ParameterSigmaBox->text());
            if (shownText)
                ExpandedUncertaintyBox->setText(*shownText);
        } else {
            ComputeTemplateLimits();
        }
        session_.TemplateUpdateInProgress = false;
        session_.SuppressDataMessages = false;
    }

    // Distribution menu: which shapes the data allow.
    const ParameterRecord& t = session_.TemplateParameter;
    auto enable = [this](int i, bool on) { mnu_DistributionItem[i]->setEnabled(on); };
    const bool asymmetricSpec = !t.SymmetricSpecs && !t.BiasDataMode;
    enable(2, asymmetricSpec);
    for (int i = 4; i <= 8; ++i)
        enable(i, !asymmetricSpec);
    enable(9, true);
    if (t.PctInTolerance == 100) {
        for (int i : {1, 2, 3, 9})
            enable(i, false);
    } else {
        enable(1, true);
        enable(2, true);
        enable(3, !t.TwoSided);
        for (int i = 4; i <= 8; ++i)
            enable(i, true);
        if (t.BiasDataMode) {
            const bool sample = t.SampleSize != 0;
            enable(1, !sample);
            for (int i = 4; i <= 8; ++i)
                enable(i, !sample);
            enable(9, sample);
            enable(2, false);
        }
    }
    session_.TemplateParameter.Distribution = session_.CurrentParameterKind == QLatin1String("MTE")
                                                  ? analysis_.MTEParameter.Distribution
                                                  : analysis_.SUParameter.Distribution;
    for (int i = 1; i <= 9; ++i)
        mnu_DistributionItem[i]->setChecked(session_.TemplateParameter.Distribution ==
                                            DistributionItemNames()[i]);

    if (session_.ScreenScaleY >= 1.0) {
        for (QLabel* h : {pnl_Procedure_Hdr, pnl_Unit_Hdr, pnl_Parameter_Hdr, pnl_Tolerances_Hdr}) {
            QFont font = h->font();
            font.setPointSize(f);
            font.setBold(true);
            h->setFont(font);
        }
    }
    for (QLabel* l : pnl_StepLabel) {
        QFont font = l->font();
        font.setBold(false);
        font.setPointSize(f);
        l->setFont(font);
    }
    setCaption(pnl_StepLabel[0],
               twoLines("Identify the", session_.CurrentParameterKind == QLatin1String("SU")
                                            ? "Subject Unit"
                                            : "Measuring Unit"));
    setCaption(pnl_StepLabel[1],
               twoLines("Identify the", session_.CurrentParameterKind == QLatin1String("SU")
                                            ? "Subject Parameter"
                                            : "Measuring Parameter"));
    EnableReliabilityStep();
    SaveItemRecord(session_);
    CopyParameterBackup(analysis_, session_);
    keepStores();
    ScreenUpdating = false;
    RefreshProcedureSteps();
}

void ParameterTemplate::SetupTemplateTitle() {
    SetScreenCaption(analysis_, session_, this,
                     session_.CurrentScreen == Screen::MTEParameterTemplate
                         ? QStringLiteral("Measuring Parameter Template")
                         : QStringLiteral("Subject Parameter Template"));
    session_.UserEdited = false;
    ScreenUpdating = true;
    ArrangeTolerancePanels();
    if (!analysis_.MeasurementArea.isEmpty())
        session_.TemplateParameter.UnitDigitOffset =
            ComputeUnitsDigits(session_.TemplateParameter, analysis_.MeasurementArea);
    if (session_.TemplateParameter.ToleranceUnitFactor == 0)
        session_.TemplateParameter.ToleranceUnitFactor = 1.0;
    ShowTemplateSpecification();
    showIntervalUnits();
    if (session_.TemplateParameter.TwoSided) {
        TwoSideOption->setChecked(true);
        chk_Symmetry->setChecked(session_.TemplateParameter.SymmetricSpecs);
    } else {
        SingleUpperOption->setChecked(session_.TemplateParameter.SingleSidedUpper);
        SingleLowerOption->setChecked(session_.TemplateParameter.SingleSidedLower);
    }
    OffsetUnitsOption[session_.TemplateParameter.DisplayUnitOption == 1 ? 1 : 0]->setChecked(true);
    showPercentUnitOptions();
    opt_SpecCombo[qBound<int>(0, session_.TemplateParameter.SpecOption, 2)]->setChecked(true);
    ParameterRecord& t = session_.TemplateParameter;
    if (t.SpecOption == kEnteredCombination) {
        // After the equation worksheet itself the working set is current already.
        if (SkipOrdaneReload) {
            SkipOrdaneReload = false;
        } else {
            LoadOrdaneWorksheet();
            StoreOrdaneWorksheet();
            ShowToleranceOffsets();
        }
    } else if (!t.BiasDataMode) {
        ComputeTemplateLimits();
    }
    ScreenUpdating = false;
    EnableReliabilityStep();
    RefreshProcedureSteps();
}

void ParameterTemplate::SetShortCaptions() {
    const bool bold = settings_.BoldFontsOption != 0;
    const struct {
        int label;
        const char* longCaption;
        const char* shortCaption;
    } captions[] = {{2, "Control Number", "Control No."},
                    {5, "Model Number", "Model No."},
                    {6, "Serial Number", "Serial No."},
                    {7, "Class Code", "Class"},
                    {11, "Room", "Rm."},
                    {25, "% In-Tolerance", "% In-Tol"}};
    for (const auto& c : captions)
        pnl_Label[c.label]->setText(QString::fromLatin1(bold ? c.shortCaption : c.longCaption));
    for (QWidget* w : findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
            w->objectName().startsWith(QLatin1String("pnl_Label(")) ||
            w->objectName().startsWith(QLatin1String("pnl_RefLabel(")) ||
            w->objectName().startsWith(QLatin1String("pnl_OffsetUnits("))) {
            QFont font = w->font();
            font.setBold(bold);
            w->setFont(font);
        }
    }
}

void ParameterTemplate::ColorTemplateControls() {
    setBackground(this, kLightGrey);
    for (QPushButton* b : CueBtn) {
        setBackground(b, kLightGrey);
        b->setText(QString());
    }
    for (QLabel* h : {pnl_Unit_Hdr, pnl_Parameter_Hdr, pnl_Tolerances_Hdr}) {
        setTextColour(h, kMaroon);
        setBackground(h, kLightGrey);
    }
    for (QLabel* l : pnl_Label) {
        if (!l)
            continue;
        setTextColour(l, Qt::black);
        setBackground(l, kGrey210);
    }
    for (QWidget* w :
         {static_cast<QWidget*>(pnl_OffsetUnits[0]), static_cast<QWidget*>(UpperOffsetBox),
          static_cast<QWidget*>(LowerOffsetBox)})
        setBackground(w, Qt::white);
    setBackground(CmdSampleSize, kPaleYellow);
    setBackground(pnl_RefLabel[0], kGrey230);
    for (QWidget* w : {static_cast<QWidget*>(stdLabelPanel), static_cast<QWidget*>(pnl_BiasUnits),
                       static_cast<QWidget*>(pnl_Options), static_cast<QWidget*>(frm_Category)})
        setBackground(w, kLightGrey);
    const QColor procedure = pnl_Procedure->palette().color(QPalette::Window);
    for (int i = 0; i < kProcedureStepCount; ++i) {
        setBackground(pnl_Step[i], procedure);
        setBackground(pnl_StepLabel[i], procedure);
    }
}

void ParameterTemplate::EnableSpecOptionControls() {
    const int s = opt_SpecCombo[0]->isChecked() ? 0 : (opt_SpecCombo[1]->isChecked() ? 1 : 2);
    (session_.CurrentParameterKind == QLatin1String("MTE") ? analysis_.MTEParameter
                                                           : analysis_.SUParameter)
        .SpecOption = static_cast<qint16>(s);
    session_.TemplateParameter.SpecOption = static_cast<qint16>(s);
    cmd_SpecCombo->setEnabled(s == kEnteredCombination);
    for (QLineEdit* e : {UpperFixedBox, LowerFixedBox, UpperPctReadingBox, LowerPctReadingBox,
                         UpperPctRangeBox, LowerPctRangeBox, UpperPctScaleBox, LowerPctScaleBox})
        e->setVisible(s != kEnteredCombination);
    for (auto* options : {&ReadingOption, &RangeOption, &ScaleOption})
        for (QRadioButton* o : *options)
            o->setEnabled(s != kEnteredCombination);
}

void ParameterTemplate::ArrangeTolerancePanels() {
    const ParameterRecord& t = session_.TemplateParameter;
    const TemplateMode mode = TemplateModeOf(t);
    const bool bias =
        mode == TemplateMode::ExpandedUncertainty || mode == TemplateMode::Containment;
    const bool containment = mode == TemplateMode::Containment;
    const bool two = mode == TemplateMode::TwoSided;
    const bool single =
        mode == TemplateMode::SingleSidedUpper || mode == TemplateMode::SingleSidedLower;
    const bool toleranced = two || single;

    // Every arrangement starts from the upper row of a specification.
    for (QWidget* w :
         {static_cast<QWidget*>(UpperFixedBox), static_cast<QWidget*>(UpperFixedPanel),
          static_cast<QWidget*>(UpperPctReadingPanel), static_cast<QWidget*>(UpperPctScalePanel),
          static_cast<QWidget*>(UpperPctRangePanel), static_cast<QWidget*>(UpperOffsetBox),
          static_cast<QWidget*>(pnl_OffsetUnits[1])})
        w->setVisible(true);
    for (QWidget* w :
         {static_cast<QWidget*>(TwoSideOption), static_cast<QWidget*>(SingleUpperOption),
          static_cast<QWidget*>(SingleLowerOption), static_cast<QWidget*>(chk_Symmetry)})
        w->setEnabled(true);
    for (auto* options : {&ReadingOption, &ScaleOption, &RangeOption})
        for (QRadioButton* o : *options)
            o->setEnabled(true);
    CueBtn[17]->hide();
    ExpandedUncertaintyBox->hide();
    frm_Category->hide();
    CmdSampleSize->hide();
    CueBtn[21]->hide();
    setCaption(pnl_Offset_Label, QString(QChar(0x00B1)) + QStringLiteral(" Tolerance\r\nLimits"));

    if (bias) {
        setCaption(pnl_Offset_Label,
                   containment ? QStringLiteral("Expanded\r\nUncertainty\r\nContainment\r\nLimits")
                               : QStringLiteral("Expanded\r\nUncertainty"));
        setCaption(pnl_RefLabel[1], QStringLiteral("Standard\r\nUncertainty"));
        setCaption(pnl_RefLabel[2], QStringLiteral("Coverage\r\nFactor"));
        setCaption(pnl_RefLabel[3], QStringLiteral("% Con-\r\nfidence"));
        {
            const bool before = session_.TemplateFillInProgress;
            session_.TemplateFillInProgress = true;
            opt_TolOption[containment ? 2 : 1]->setChecked(true);
            session_.TemplateFillInProgress = before;
        }
        ParameterSigmaBox->setReadOnly(containment);
        const QString unitsCaption =
            containment ? QStringLiteral("Containment Units") : QStringLiteral("Uncertainty Units");
        OffsetUnitsOption[1]->setText(unitsCaption);
        pnl_Label[20]->setText(unitsCaption);
        CmdSampleSize->setVisible(true);
        CmdSampleSize->setEnabled(containment);
        stdLabelPanel->setVisible(true);
        for (QLineEdit* e : {ParameterSigmaBox, CoverageFactorBox, PctConfidenceBox, SampleSizeBox})
            e->setEnabled(true);
        ExpandedUncertaintyBox->setVisible(true);
        ExpandedUncertaintyBox->setEnabled(true);
        for (QWidget* w :
             {static_cast<QWidget*>(UpperFixedPanel), static_cast<QWidget*>(UpperPctReadingPanel),
              static_cast<QWidget*>(UpperPctScalePanel), static_cast<QWidget*>(UpperPctRangePanel),
              static_cast<QWidget*>(LowerFixedPanel), static_cast<QWidget*>(LowerPctReadingPanel),
              static_cast<QWidget*>(LowerPctScalePanel), static_cast<QWidget*>(LowerPctRangePanel),
              static_cast<QWidget*>(LowerOffsetBox), static_cast<QWidget*>(pnl_OffsetUnits[1]),
              static_cast<QWidget*>(pnl_Label[26]), static_cast<QWidget*>(pnl_Label[27]),
              static_cast<QWidget*>(CueBtn[11]), static_cast<QWidget*>(FixedOffsetLabel),
              static_cast<QWidget*>(Panel3D1), static_cast<QWidget*>(Panel3D2),
              static_cast<QWidget*>(Panel3D3)})
            w->setVisible(false);
        for (QWidget* w :
             {static_cast<QWidget*>(TwoSideOption), static_cast<QWidget*>(SingleUpperOption),
              static_cast<QWidget*>(SingleLowerOption), static_cast<QWidget*>(chk_Symmetry)})
            w->setEnabled(false);
        for (auto* options : {&ReadingOption, &ScaleOption, &RangeOption})
            for (QRadioButton* o : *options)
                o->setEnabled(false);
        frm_Category->setVisible(true);
        CueBtn[17]->setVisible(true);
        CueBtn[21]->setVisible(true);
    } else if (toleranced) {
        for (QWidget* w : {static_cast<QWidget*>(FixedOffsetLabel), static_cast<QWidget*>(Panel3D1),
                           static_cast<QWidget*>(Panel3D2), static_cast<QWidget*>(Panel3D3)})
            w->setVisible(true);
        opt_TolOption[0]->setChecked(true);
        OffsetUnitsOption[1]->setText(QStringLiteral("Tolerance Units"));
        pnl_Label[20]->setText(QStringLiteral("Tolerance Units"));
        stdLabelPanel->setVisible(false);
        for (QLineEdit* e : {ParameterSigmaBox, CoverageFactorBox, PctConfidenceBox, SampleSizeBox})
            e->setEnabled(false);
        ExpandedUncertaintyBox->setEnabled(true);
        LowerFixedPanel->setVisible(true);
        LowerFixedBox->setVisible(true);
        const bool lower = mode == TemplateMode::SingleSidedLower;
        toleranceGrid_->removeWidget(LowerOffsetBox);
        if (two) {
            LowerFixedBox->setEnabled(!t.SymmetricSpecs);
            for (QWidget* w : {static_cast<QWidget*>(LowerPctReadingPanel),
                               static_cast<QWidget*>(LowerPctScalePanel),
                               static_cast<QWidget*>(LowerPctRangePanel)})
                w->setVisible(true);
            LowerPctReadingBox->setVisible(true);
            for (QLineEdit* e : {LowerPctReadingBox, LowerPctScaleBox, LowerPctRangeBox})
                e->setEnabled(!t.SymmetricSpecs);
            toleranceGrid_->addWidget(LowerOffsetBox, 2, 5);
            LowerOffsetBox->setAlignment(Qt::AlignCenter);
            LowerOffsetBox->setVisible(true);
            pnl_OffsetUnits[1]->setVisible(true);
            pnl_Label[26]->setText(QStringLiteral("Upper Limit"));
            pnl_Label[27]->setText(QStringLiteral("Lower Limit"));
            pnl_Label[29]->setText(QStringLiteral("Upper % OOT"));
            pnl_Label[30]->setVisible(true);
            pnl_PctInTail[0]->setVisible(true);
            {
                const bool before = session_.TemplateFillInProgress;
                session_.TemplateFillInProgress = true;
                chk_Symmetry->setChecked(t.SymmetricSpecs);
                session_.TemplateFillInProgress = before;
            }
            CueBtn[11]->hide();
        } else {
            LowerFixedBox->setEnabled(true);
            for (QWidget* w : {static_cast<QWidget*>(LowerPctReadingPanel),
                               static_cast<QWidget*>(LowerPctScalePanel),
                               static_cast<QWidget*>(LowerPctRangePanel)})
                w->setVisible(false);
            LowerPctReadingBox->setVisible(false);
            // The second row is the physical limit: its units across two columns.
            toleranceGrid_->addWidget(LowerOffsetBox, 2, 2, 1, 2);
            LowerOffsetBox->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            LowerOffsetBox->setText(QLatin1Char(' ') + t.NominalUnits);
            LowerOffsetBox->setVisible(true);
            pnl_OffsetUnits[1]->setVisible(false);
            pnl_Label[26]->setText(lower ? QStringLiteral("Lower Limit")
                                         : QStringLiteral("Upper Limit"));
            pnl_Label[27]->setText(QStringLiteral("Physical Limit"));
            pnl_Label[29]->setText(lower ? QStringLiteral("Lower % OOT")
                                         : QStringLiteral("Upper % OOT"));
            pnl_Label[30]->setVisible(false);
            pnl_PctInTail[0]->setVisible(false);
            chk_Symmetry->setChecked(false);
            chk_Symmetry->setEnabled(false);
            toleranceGrid_->removeWidget(CueBtn[11]);
            toleranceGrid_->addWidget(CueBtn[11], 2, 4, Qt::AlignLeft);
            CueBtn[11]->setVisible(true);
        }
        pnl_Label[26]->setVisible(true);
        pnl_Label[27]->setVisible(true);
        pnl_PctInTail[1]->setVisible(true);
    }

    const bool specEnabled = !t.BiasDataOption && !t.BiasDataMode;
    for (QRadioButton* o : opt_SpecCombo)
        o->setEnabled(specEnabled);
    if (t.NominalUnits == QLatin1String("ppm")) {
        OffsetUnitsBox->setCurrentIndex(NominalUnitsBox->currentIndex());
        OffsetUnitsBox->setEnabled(false);
    } else {
        OffsetUnitsBox->setEnabled(true);
    }
    RefreshDistributionMenu();
}

void ParameterTemplate::ShowTemplateSpecification() {
    const bool su = session_.CurrentScreen == Screen::SUParameterTemplate;
    const ParameterRecord& store = su ? analysis_.SUParameter : analysis_.MTEParameter;
    const int k = su ? 0 : 1;
    ParameterRecord& t = session_.TemplateParameter;
    const ItemRecord& item = session_.TemplateItem;
    const QSignalBlocker block(this);
    ManufacturerBox->setText(item.Manufacturer);
    ModelNumberBox->setText(item.ModelNumber);
    OptionBox->setText(item.Option);
    DescriptionBox->setText(item.Description);
    ParameterNameBox->setText(t.ParameterName);
    Qualifier1Box->setText(t.Qualifier1);
    Qualifier2Box->setText(t.Qualifier2);
    SerialNumberBox->setText(item.SerialNumber);
    ClassCodeBox->setText(item.ClassCode);
    txt_ClassDescription->setText(item.ClassDescription);
    PIDNumberBox->setText(item.PidNumber);
    ControlNumberBox->setText(item.ControlNumber);
    LocationBox->setText(item.Location);
    BuildingBox->setText(item.Building);
    RoomNumberBox->setText(item.Room);
    DepartmentBox->setText(item.Department);
    DeptNumberBox->setText(item.DeptNumber);
    UserBox->setText(item.User);
    SystemIDBox->setText(item.SystemName);

    t.NominalUnits = store.NominalUnits;
    t.NominalValue = store.NominalValue;
    t.NominalValueFormat = store.NominalValueFormat;
    NominalValueBox->setText(
        ValueWithUnitsText(t.NominalValue, t.NominalValueFormat, t.NominalUnits));
    PctInToleranceBox->setText(formatNumber(t.PctInTolerance, t.PctInToleranceFormat));
    RecallIntervalBox->setText(formatNumber(item.RecallInterval, item.RecallIntervalFormat));
    RangeLimitBox[0]->setText(
        ValueWithUnitsText(t.LowerRangeLimit, t.RangeLimitFormat, t.NominalUnits));
    RangeLimitBox[1]->setText(
        ValueWithUnitsText(t.UpperRangeLimit, t.RangeLimitFormat, t.NominalUnits));
    UpperScaleLimitBox->setText(ValueWithUnitsText(t.FullScale, t.FullScaleFormat, t.NominalUnits));
    CalIntervalBox->setText(formatNumber(t.CalInterval, t.CalIntervalFormat));
    t.ToleranceUnitFactor = store.ToleranceUnitFactor == 0 ? 1.0 : store.ToleranceUnitFactor;

    chk_IncludeBias->setChecked(t.IncludeBias);
    opt_BiasSign[BiasSignOptionIndex(analysis_.ParameterBiasSign[k])]->setChecked(true);
    ParameterBiasBox->setText(NominalUnitValueText(t, t.BiasOffset, t.BiasOffsetFormat));

    const TemplateMode mode = TemplateModeOf(t);
    auto showUpper = [&](bool lowerFields) {
        UpperFixedBox->setText(
            FixedPartText(t, lowerFields ? t.LowerFixedOffset : t.UpperFixedOffset,
                          lowerFields ? t.LowerFixedOffsetFormat : t.UpperFixedOffsetFormat));
        UpperPctReadingBox->setText(
            PercentPartText(lowerFields ? t.LowerPctOfReading : t.UpperPctOfReading,
                            lowerFields ? t.LowerPctOfReadingFormat : t.UpperPctOfReadingFormat,
                            t.PctOfReadingUnits));
        UpperPctScaleBox->setText(PercentPartText(
            lowerFields ? t.LowerPctOfScale : t.UpperPctOfScale,
            lowerFields ? t.LowerPctOfScaleFormat : t.UpperPctOfScaleFormat, t.PctOfScaleUnits));
        UpperPctRangeBox->setText(PercentPartText(
            lowerFields ? t.LowerPctOfRange : t.UpperPctOfRange,
            lowerFields ? t.LowerPctOfRangeFormat : t.UpperPctOfRangeFormat, t.PctOfRangeUnits));
    };
    switch (mode) {
        case TemplateMode::ExpandedUncertainty:
        case TemplateMode::Containment: {
            optDegFreedom[session_.DegFreedomOption ? 1 : 0]->setChecked(true);
            SampleSizeBox->setText(SampleSizeText(t, session_.DegFreedomOption));
            PctConfidenceBox->setText(t.ConfidenceLevel > 0
                                          ? formatNumber(t.ConfidenceLevel, t.ConfidenceLevelFormat)
                                          : QString());
            CoverageFactorBox->setText(t.CoverageFactor > 0
                                           ? formatNumber(t.CoverageFactor, t.CoverageFactorFormat)
                                           : QString());
            ParameterSigmaBox->setText(
                NominalUnitValueText(t, t.BiasUncertainty, t.BiasUncertaintyFormat, 1));
            ExpandedUncertaintyBox->setText(
                NominalUnitValueText(t, t.ErrorLimits, t.BiasUncertaintyFormat, 1));
            t.AnalysisCategory = session_.CurrentParameterKind == QLatin1String("SU")
                                     ? analysis_.SUParameter.AnalysisCategory
                                     : analysis_.MTEParameter.AnalysisCategory;
            const int c = AnalysisCategoryOptionIndex(t.AnalysisCategory);
            for (QRadioButton* o : opt_Category)
                o->setAutoExclusive(false);
            for (int i = 0; i < 3; ++i)
                opt_Category[i]->setChecked(i == c);
            for (QRadioButton* o : opt_Category)
                o->setAutoExclusive(true);
            break;
        }
        case TemplateMode::TwoSided: {
            for (QLineEdit* e :
                 {UpperFixedBox, LowerFixedBox, UpperPctReadingBox, LowerPctReadingBox,
                  UpperPctScaleBox, LowerPctScaleBox, UpperPctRangeBox, LowerPctRangeBox})
                e->setVisible(true);
            showUpper(false);
            for (QLineEdit* e :
                 {LowerFixedBox, LowerPctReadingBox, LowerPctScaleBox, LowerPctRangeBox})
                e->setEnabled(!t.SymmetricSpecs);
            {
                const bool before = session_.TemplateFillInProgress;
                session_.TemplateFillInProgress = true;
                chk_Symmetry->setChecked(t.SymmetricSpecs);
                session_.TemplateFillInProgress = before;
            }
            LowerFixedBox->setText(FixedPartText(t, t.LowerFixedOffset, t.LowerFixedOffsetFormat));
            LowerPctReadingBox->setText(PercentPartText(
                t.LowerPctOfReading, t.LowerPctOfReadingFormat, t.PctOfReadingUnits));
            LowerPctScaleBox->setText(
                PercentPartText(t.LowerPctOfScale, t.LowerPctOfScaleFormat, t.PctOfScaleUnits));
            LowerPctRangeBox->setText(
                PercentPartText(t.LowerPctOfRange, t.LowerPctOfRangeFormat, t.PctOfRangeUnits));
            break;
        }
        case TemplateMode::SingleSidedUpper:
        case TemplateMode::SingleSidedLower: {
            const bool lower = mode == TemplateMode::SingleSidedLower;
            showUpper(lower);
            LowerFixedBox->setEnabled(true);
            LowerFixedBox->setText(formatNumber(t.PhysicalLimit, t.PhysicalLimitFormat));
            LowerOffsetBox->setText(lower ? t.NominalUnits : QLatin1Char(' ') + t.NominalUnits);
            break;
        }
        case TemplateMode::None:
            break;
    }

    const TailTexts tails = SettleTemplateTails(t);
    if (tails.lowerTail)
        txt_PctInTail[0]->setText(*tails.lowerTail);
    if (tails.upperTail)
        txt_PctInTail[1]->setText(*tails.upperTail);
    if (tails.pctInTolerance)
        PctInToleranceBox->setText(*tails.pctInTolerance);

    cmd_FormControl->click();

    const QString& notes = su ? analysis_.SUToleranceNotes : analysis_.MTEToleranceNotes;
    mnu_Notes->setText(IsRichTextNotEmpty(notes) ? QStringLiteral("* &Notes *")
                                                 : QStringLiteral("&Notes"));
    EnableSpecOptionControls();
}

void ParameterTemplate::ComputeTemplateLimits() {
    ParameterRecord& t = session_.TemplateParameter;
    std::optional<QString> shownOffsets[2];
    for (const LimitSide side : {LimitSide::Lower, LimitSide::Upper}) {
        const bool upper = side == LimitSide::Upper;
        // Only the sides there are: the single row of a one-sided limit is its
        // own side and shows no offset of the other.
        if (!t.TwoSided && !(upper ? t.SingleSidedUpper : t.SingleSidedLower))
            continue;
        ComputeTemplateLimitFromSpec(t, side, t.SpecOption);
        t.UnitDigitOffset = ComputeUnitsDigits(t, analysis_.MeasurementArea);
        const bool upperRow = upper || !t.TwoSided;
        LimitEntryBoxes boxes;
        boxes.fixed = (upperRow ? UpperFixedBox : LowerFixedBox)->text();
        boxes.reading = (upperRow ? UpperPctReadingBox : LowerPctReadingBox)->text();
        boxes.scale = (upperRow ? UpperPctScaleBox : LowerPctScaleBox)->text();
        boxes.range = (upperRow ? UpperPctRangeBox : LowerPctRangeBox)->text();
        boxes.readingPpm = ReadingOption[1]->isChecked();
        boxes.scalePpm = ScaleOption[1]->isChecked();
        boxes.rangePpm = RangeOption[1]->isChecked();
        SetTemplateLimitFormat(session_, t, side, boxes);
        shownOffsets[upperRow ? 0 : 1] = TemplateOffsetText(t, side);
    }
    // The sidedness, the units captions and the limits; then the offsets with
    // the precision of their parts.
    ShowToleranceOffsets();
    if (shownOffsets[0])
        UpperOffsetBox->setText(*shownOffsets[0]);
    if (shownOffsets[1])
        LowerOffsetBox->setText(*shownOffsets[1]);
}

void ParameterTemplate::ShowToleranceOffsets() {
    const ToleranceOffsetTexts texts = ::ShowToleranceOffsets(session_, session_.TemplateParameter);
    if (texts.upperBox)
        UpperOffsetBox->setText(*texts.upperBox);
    if (texts.lowerBox)
        LowerOffsetBox->setText(*texts.lowerBox);
    if (texts.units0)
        pnl_OffsetUnits[0]->setText(*texts.units0);
    if (texts.units1)
        pnl_OffsetUnits[1]->setText(*texts.units1);
    const ParameterRecord& t = session_.TemplateParameter;
    if (t.TwoSided)
        TwoSideOption->setChecked(true);
    else if (t.SingleSidedUpper)
        SingleUpperOption->setChecked(true);
    else if (t.SingleSidedLower)
        SingleLowerOption->setChecked(true);
}

void ParameterTemplate::RefreshProcedureSteps() {
    StepContext c;
    c.templateChanged = TemplateDiffersFromTransfer(analysis_, session_, KindIndex);
    c.itemDatabaseVisited = ItemDatabaseVisited;
    c.parameterDatabaseVisited = ParameterDatabaseVisited;
    c.notesVisited = NotesVisited;
    const QString& notes = session_.CurrentParameterKind == QLatin1String("SU")
                               ? analysis_.SUToleranceNotes
                               : analysis_.MTEToleranceNotes;
    c.notesEmpty = !IsRichTextNotEmpty(notes);
    const int screen = session_.CurrentParameterKind == QLatin1String("SU") ? 2 : 3;
    c.reportOptionsVisited = session_.ReportOptionsVisited.value(screen) != 0;
    c.reportPrinted = session_.ReportPrinted.value(screen) != 0;
    StepStates = ComputeStepStates(session_.TemplateItem, DescriptionBox->text(),
                                   session_.TemplateParameter, analysis_.MeasurementArea, c);
    for (int i = 0; i < kProcedureStepCount; ++i) {
        pnl_Step_Check[i]->setPixmap(stepMark(StepStates[i]));
        pnl_Step_Check[i]->setProperty("stepState", StepStates[i]);
    }
}

void ParameterTemplate::EnableReliabilityStep() {
    const ParameterRecord& t = session_.TemplateParameter;
    const bool none = t.ReliabilityA == 0 && t.ReliabilityB == 0 && t.ReliabilityC == 0;
    mnu_BiasReference->setEnabled(!none);
    pnl_Step[4]->setEnabled(!none);
    setTextColour(pnl_StepLabel[4],
                  none ? kDisabledStep : pnl_StepLabel[3]->palette().color(QPalette::WindowText));
}

void ParameterTemplate::pnl_Step_Click(int index) {
    switch (index) {
        case 0:
            mnu_Help_Click(7);
            ManufacturerBox->setFocus();
            break;
        case 1:
            mnu_Help_Click(8);
            ParameterNameBox->setFocus();
            break;
        case 2:
            mnu_Help_Click(9);
            break;
        case 3:
            mnu_Click(7);
            break;
        case 4:
            mnu_Click(8);
            break;
        case 5:
            mnu_Help_Click(11);
            break;
        case 6:
            mnu_Click(11);
            break;
        case 7:
            mnu_File_Click(18);
            break;
        case 8:
            mnu_File_Click(16);
            break;
        default:
            break;
    }
    RefreshProcedureSteps();
    clearStepHover();
}

void ParameterTemplate::clearStepHover() {
    const QColor procedure = pnl_Procedure->palette().color(QPalette::Window);
    for (int i = 0; i < kProcedureStepCount; ++i) {
        setBackground(pnl_Step[i], procedure);
        setBackground(pnl_StepLabel[i], procedure);
    }
}

void ParameterTemplate::setStepHover(int index) {
    setBackground(pnl_Step[index], kHover);
    setBackground(pnl_StepLabel[index], kHover);
}

bool ParameterTemplate::eventFilter(QObject* watched, QEvent* event) {
    if (entryEvent(watched, event) || specComboEvent(watched, event))
        return true;
    const QVariant index = watched->property("stepIndex");
    if (index.isValid()) {
        const int i = index.toInt();
        switch (event->type()) {
            case QEvent::Enter:
                clearStepHover();
                setStepHover(i);
                break;
            case QEvent::Leave:
                if (watched == pnl_Step[i])
                    clearStepHover();
                break;
            case QEvent::MouseButtonRelease:
                if (pnl_Step[i]->isEnabled())
                    pnl_Step_Click(i);
                return true;
            default:
                break;
        }
    }
    return MainScreenPage::eventFilter(watched, event);
}
