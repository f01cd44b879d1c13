/*
 * Runs the modal worksheet in which an item's parameters are browsed and their values edited.
 * Loading queries the item's rows into Data1; a later row change goes through Data1_Reposition and
 * ShowParameterRecord to showRowView, which fills the controls. Typing takes another path: it
 * marks the box in FieldEdited, and leaving the box, Enter or CommitFieldEdits has
 * FieldBox_LostFocus check and reformat the text. Boxes are addressed by number in FieldBox, where
 * hidden ones carry the texts of lists and options. Loading and userEdited decide when a record
 * may be shown, so the order in which they are set matters.
 */
#include "data/ui/ParameterUpdateWorksheet.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/InstrumentDatabase.h"
#include "data/InstrumentQueries.h"
#include "data/ParameterFieldEntry.h"
#include "data/ParameterSortKeys.h"
#include "data/ParameterUncertaintyFields.h"
#include "data/ui/DataControlBar.h"
#include "data/ui/DatabaseWindowSteps.h"
#include "data/ui/DatabaseCaption.h"
#include "data/ui/UnitsSelection.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/DateText.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/numbers/NumberText.h"
#include "platform/ui/DataGrid.h"
#include "ui/ContextHelp.h"
#include "ui/DialogFrame.h"
#include "ui/EntryHelpers.h"
#include "ui/Fonts.h"
#include "ui/WindowTop.h"

namespace {

// Spelled exactly as the database fields: the grid's columns are built from those field names, and
// the frozen columns are picked by these.
const QString kParameterName = QStringLiteral("Parameter Name");
const QString kQualifier1 = QStringLiteral("Qualifier 1");
const QString kQualifier2 = QStringLiteral("Qualifier 2");

// The grid's columns: every field of the rows but the serial and control
// numbers, the symmetric flag shown as Yes/No.
QList<GridColumn> parameterGridColumns() {
    QList<GridColumn> out;
    for (const QString& field : instrumentDatabaseFieldNames(QStringLiteral("Parameters"))) {
        if (field == QLatin1String("Serial Number") || field == QLatin1String("Control Number"))
            continue;
        out << GridColumn{
            field,
            {},
            field == QLatin1String("Symmetric Specs") ? QStringLiteral("Yes/No") : QString()};
    }
    return out;
}

// The variant may hold a date, a text or something else. A real date is formatted, a text passes
// through unchanged, and a zero date or any other content gives an empty text.
QString revisionDateText(const QString& dateFormat, const Variant& date) {
    if (const auto* d = std::get_if<DateValue>(&date))
        return d->isZeroDate() ? QString() : formatDate(d->date, dateFormat);
    if (const auto* s = std::get_if<QString>(&date))
        return *s;
    return QString();
}

// Makes a raised frame with a bold heading and hands its empty body back through the last
// argument; the caller gives that body its own layout. The body takes the spare height, so the
// heading stays one line high.
QFrame* panel(QWidget* parent, const QString& name, const QString& heading, QWidget** body) {
    auto* p = NamedFrame(parent, name, QFrame::Panel, QFrame::Raised);
    auto* v = new QVBoxLayout(p);
    v->setContentsMargins(2, 2, 2, 4);
    v->setSpacing(4);
    auto* h = new QLabel(heading, p);
    h->setObjectName(name == QLatin1String("pnl_ItemID")    ? QStringLiteral("pnl_ItemIDHdr")
                     : name == QLatin1String("pnl_ParamID") ? QStringLiteral("SSPanel4")
                                                            : QStringLiteral("SSPanel2"));
    h->setFrameShape(QFrame::Panel);
    h->setFrameShadow(QFrame::Sunken);
    QFont f = h->font();
    f.setBold(true);
    h->setFont(f);
    v->addWidget(h);
    *body = new QWidget(p);
    v->addWidget(*body, 1);
    return p;
}

}  // namespace

// Takes the session's own transfer records; the other overload lets the caller put a different
// item and parameter in their place.
ParameterWorksheetParts ParameterUpdateWorksheet::partsOf(const StateGroups& groups,
                                                          ParameterSide side) {
    return partsOf(groups, side, groups.session.TransferItem, groups.session.TransferParameter);
}

ParameterWorksheetParts ParameterUpdateWorksheet::partsOf(const StateGroups& groups,
                                                          ParameterSide side, ItemRecord& item,
                                                          ParameterRecord& parameter) {
    Analysis& a = groups.analysis;
    Session& s = groups.session;
    const Settings& settings = groups.settings;
    return {.db = instrumentDbStateOf(s, groups.settings),
            .records = a.records,
            .mainTable = a.mainTable,
            .templateParameter = s.TemplateParameter,
            .transferParameter = parameter,
            .templateItem = s.TemplateItem,
            .transferItem = item,
            .side = side,
            .userEdited = s.UserEdited,
            .currentScreen = s.CurrentScreen,
            .activeParameterIndex = s.ActiveParameterIndex,
            .largeFonts = s.LargeFontsFlag,
            .homeFolder = settings.HomeFolder,
            .dateFormat = settings.DateFormatString,
            .unitsDatabasePath = settings.UnitsDatabasePath};
}

ParameterUpdateWorksheet::ParameterUpdateWorksheet(const ParameterWorksheetParts& parts,
                                                   const Services& services, QWidget* parent)
    : QDialog(parent), p_(parts), services_(services) {
    // The controls must exist before Form_Load, which writes to them. Since buildWindow has
    // already connected the handlers by then, Form_Load has to hold them back itself with Loading
    // and signal blockers.
    SetUpModalWindow(this, QStringLiteral("ParameterUpdateWorksheet"),
                     QStringLiteral("Parameter Data Update Worksheet"));
    buildWindow();
    setHelpPage(this, 347);  // the Help menu's page
    Form_Load();
}

// Nothing of a window half gone may reach its handlers.
ParameterUpdateWorksheet::~ParameterUpdateWorksheet() {
    // Child widgets are deleted by the base class, after this class's own members are gone. A box
    // that loses the focus or changes its text at that point would otherwise still call
    // eventFilter or a handler here.
    for (QObject* o : findChildren<QObject*>()) {
        o->disconnect(this);
        o->removeEventFilter(this);
    }
    Data1.disconnect(this);
    // The table is a child widget too and is deleted after this body, so it lets go of Data1 here
    // and cannot read rows that no longer exist.
    ParameterTable->setModel(nullptr);
}

// ---- the window ----

namespace {

// The list must already have an entry at i, because the boxes are made in layout order and not in
// the order of their numbers. The number is also what the handlers receive, so it is the box's
// identity throughout.
QLineEdit* makeBox(QWidget* parent, QList<QLineEdit*>& boxes, int i) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QStringLiteral("FieldBox(%1)").arg(i));
    boxes[i] = b;
    return b;
}

}  // namespace

void ParameterUpdateWorksheet::buildWindow() {
    // Reserves an entry for each number before the panels fill them in. No panel makes a box 44,
    // so that entry stays null, and loops over the whole list have to test for null.
    for (int i = 0; i < kParameterBoxCount; ++i)
        FieldBox << nullptr;
    QVBoxLayout* outer = ColumnLayout(this, {6, 4, 6, 4}, 4);
    buildMenus();
    tb = AddWindowToolbar(this, outer);

    auto* form = new QWidget(this);
    form->setObjectName(QStringLiteral("FormPanel"));
    auto* rows = new QVBoxLayout(form);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);
    rows->addWidget(buildItemPanel());
    auto* middle = new QHBoxLayout;
    middle->setSpacing(4);
    middle->addWidget(buildParameterPanel(), 1);
    middle->addWidget(buildToleranceCategoryPanel());
    rows->addLayout(middle);
    buildPages();
    rows->addWidget(tab_Index, 1);

    // The data control: its move buttons around the position text.
    const DataControlBar control =
        buildDataControlBar(form, Data1, QStringLiteral("Parameter:  00000 of 00000"));
    control.frame->setFrameShape(QFrame::Panel);
    control.frame->setFrameShadow(QFrame::Sunken);
    control.frame->layout()->setContentsMargins(2, 0, 2, 0);
    Data1Caption = control.caption;
    Data1Caption->setText(QStringLiteral("Record:"));
    rows->addWidget(control.frame);
    outer->addWidget(form, 1);
    // Has to come before the connections below: the carriers 11, 15, 16 and 30 are among the
    // hidden boxes, and so are others that get the event filter.
    buildHiddenBoxes();

    ParameterTable->setModel(&Data1);
    ParameterTable->setColumns(parameterGridColumns());
    ParameterTable->setFrozenFields({kParameterName, kQualifier1, kQualifier2});
    ParameterTable->setRecordSelectors(false);
    // Row changes travel both ways between Data1 and the table, but the record is displayed from
    // this side alone. A move button and a click in the list therefore end in the same display.
    // During loading the table's row still follows, without a display.
    connect(&Data1, &RecordSet::currentRowChanged, this, [this](int row) {
        ParameterTable->setCurrentRow(row);
        if (!Loading && !AddingRecord)
            Data1_Reposition();
    });
    connect(ParameterTable, &DataGrid::currentRowChanged, this,
            [this](int row) { Data1.setCurrentRow(row); });
    connect(cbo_AnalysisType, &QComboBox::currentIndexChanged, this,
            &ParameterUpdateWorksheet::cbo_AnalysisType_SelectionChanged);
    connect(cbo_ResUnits, &QComboBox::currentIndexChanged, this,
            &ParameterUpdateWorksheet::cbo_ResUnits_SelectionChanged);
    // The clicked signal comes from the user and not from setChecked. Code that fills the window
    // can set the mark freely, but must call the click handlers itself where it wants their
    // effect.
    connect(chk_Symmetric, &QCheckBox::clicked, this,
            [this](bool checked) { chk_Symmetric_Click(checked ? 1 : 0); });
    connect(tab_Index->tabBar(), &QTabBar::tabBarClicked, this,
            &ParameterUpdateWorksheet::tab_Index_Click);
    // A choice by the user runs the full update once; any change of a list's
    // text reaches its carrier.
    connect(MeasAreaBox, &QComboBox::activated, this, [this] { MeasAreaBox_Chosen(); });
    connect(NominalUnitsBox, &QComboBox::activated, this, [this] { NominalUnitsBox_Chosen(); });
    connect(OffsetUnitsBox, &QComboBox::activated, this, [this] { OffsetUnitsBox_Chosen(); });
    const std::pair<QComboBox*, int> carriers[] = {{NominalUnitsBox, 11},
                                                   {OffsetUnitsBox, 16},
                                                   {IntervalUnitsBox, 15},
                                                   {ReliabilityModelsBox, 30}};
    // These connections also fire when a list is cleared or refilled by code, so a refill
    // overwrites the carrier. Whoever refills a list and wants the old units kept must save and
    // restore the carrier's text, as MeasAreaBox_Chosen does.
    for (const auto& [list, carrier] : carriers)
        connect(list, &QComboBox::currentTextChanged, FieldBox[carrier], &QLineEdit::setText);
    for (int i = 0; i < 6; ++i)
        connect(TolOption[i], &QRadioButton::clicked, this, [this, i] { TolOption_Click(i); });
    for (int i = 0; i < 2; ++i) {
        connect(optResDisplayType[i], &QRadioButton::clicked, this,
                [this, i] { optResDisplayType_Click(i); });
        connect(optResDigitalType[i], &QRadioButton::clicked, this,
                [this, i] { optResDigitalType_Click(i); });
    }
    // Only the user's own typing recomputes: a row shown leaves its values.
    for (int i = 0; i < kParameterBoxCount; ++i) {
        if (!FieldBox[i])
            continue;
        FieldBox[i]->installEventFilter(this);
        // The textEdited signal is not sent by setText, so boxes that rewrite one another from
        // code do not mark each other as edited and cannot set off an endless round of updates.
        connect(FieldBox[i], &QLineEdit::textEdited, this, [this, i] { FieldBox_Edited(i); });
    }
}

QWidget* ParameterUpdateWorksheet::buildItemPanel() {
    QWidget* body = nullptr;
    QFrame* p =
        panel(this, QStringLiteral("pnl_ItemID"), QStringLiteral("  Item Identification"), &body);
    auto* g = new QGridLayout(body);
    g->setContentsMargins(6, 0, 6, 0);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    const int boxes[] = {1, 2, 0, 3, 5, 34};
    for (int k = 0; k < 6; ++k) {
        // Three label and box pairs go in a row. For k = 4 that is row 1, label column 2 and box
        // column 3, which holds box 5. The number needs an entry in the field specifications,
        // since its caption is read without a test.
        const int i = boxes[k];
        auto* label = new QLabel(QString::fromUtf8(parameterFieldSpec(i)->caption), body);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QLineEdit* b = makeBox(body, FieldBox, i);
        // The item is named by its opener; its boxes take no typing.
        b->setReadOnly(true);
        label->setBuddy(b);
        g->addWidget(label, k / 3, (k % 3) * 2);
        g->addWidget(b, k / 3, (k % 3) * 2 + 1);
        g->setColumnStretch((k % 3) * 2 + 1, 1);
    }
    return p;
}

QWidget* ParameterUpdateWorksheet::buildParameterPanel() {
    QWidget* body = nullptr;
    QFrame* p = panel(this, QStringLiteral("pnl_ParamID"),
                      QStringLiteral("  Parameter Identification"), &body);
    auto* g = new QGridLayout(body);
    g->setContentsMargins(6, 0, 6, 0);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    const auto label = [&](const QString& text, QWidget* buddy, int row, int column) {
        auto* l = new QLabel(text, body);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setBuddy(buddy);
        g->addWidget(l, row, column);
    };
    const auto list = [&](const QString& name) {
        auto* c = new QComboBox(body);
        c->setObjectName(name);
        c->setMinimumContentsLength(10);
        // The width follows the ten characters set above and not the longest entry, so refilling a
        // units list does not push the rest of the panel about.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        return c;
    };
    QLineEdit* name = makeBox(body, FieldBox, 6);
    name->setMinimumWidth(220);
    label(QStringLiteral("Parameter Name"), name, 0, 0);
    g->addWidget(name, 0, 1, 1, 3);
    QLineEdit* q1 = makeBox(body, FieldBox, 7);
    label(QStringLiteral("Qualifier 1"), q1, 0, 4);
    g->addWidget(q1, 0, 5);
    QLineEdit* q2 = makeBox(body, FieldBox, 8);
    label(QStringLiteral("Qualifier 2"), q2, 0, 6);
    g->addWidget(q2, 0, 7);

    MeasAreaBox = list(QStringLiteral("MeasAreaBox"));
    label(QStringLiteral("Measurement Area"), MeasAreaBox, 1, 0);
    g->addWidget(MeasAreaBox, 1, 1, 1, 3);
    NominalUnitsBox = list(QStringLiteral("NominalUnitsBox"));
    label(QStringLiteral("Nominal Units"), NominalUnitsBox, 1, 4);
    g->addWidget(NominalUnitsBox, 1, 5);
    OffsetUnitsBox = list(QStringLiteral("OffsetUnitsBox"));
    label(QStringLiteral("Tolerance Units"), OffsetUnitsBox, 1, 6);
    g->addWidget(OffsetUnitsBox, 1, 7);

    QLineEdit* nominal = makeBox(body, FieldBox, 10);
    label(QStringLiteral("Nominal Value"), nominal, 2, 0);
    g->addWidget(nominal, 2, 1, 1, 3);
    // Qt's default Tab order follows creation, so the lower limit is made first and Tab goes from
    // lower to upper, although their numbers, 38 and 12, run the other way.
    QLineEdit* lower = makeBox(body, FieldBox, 38);
    QLineEdit* upper = makeBox(body, FieldBox, 12);
    label(QStringLiteral("Range"), lower, 2, 4);
    auto* range = new QHBoxLayout;
    range->setSpacing(4);
    range->addWidget(lower, 1);
    range->addWidget(new QLabel(QStringLiteral("-"), body));
    range->addWidget(upper, 1);
    g->addLayout(range, 2, 5, 1, 3);

    QLineEdit* scale = makeBox(body, FieldBox, 13);
    label(QStringLiteral("Full Scale"), scale, 3, 0);
    g->addWidget(scale, 3, 1, 1, 3);
    QLineEdit* physical = makeBox(body, FieldBox, 26);
    label(QStringLiteral("Physical Limit"), physical, 3, 4);
    g->addWidget(physical, 3, 5);
    // The odd columns hold the fields and the even ones the labels; the spare width goes to the
    // fields.
    for (int c : {1, 5, 7})
        g->setColumnStretch(c, 1);
    return p;
}

QWidget* ParameterUpdateWorksheet::buildToleranceCategoryPanel() {
    QWidget* body = nullptr;
    QFrame* p =
        panel(this, QStringLiteral("pnl_TolCat"), QStringLiteral("  Tolerance Category"), &body);
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(8, 0, 8, 0);
    v->setSpacing(2);
    // Two groups of options: the sidedness, and inside its own panel the
    // specification option.
    auto* sidedness = new QWidget(body);
    auto* s = new QVBoxLayout(sidedness);
    s->setContentsMargins(0, 0, 0, 0);
    auto* spec = NamedFrame(body, QStringLiteral("pnl_SpecOption"), QFrame::StyledPanel);
    auto* o = new QVBoxLayout(spec);
    o->setContentsMargins(6, 2, 6, 2);
    const char* captions[] = {
        "Two-Sided", "Single-Sided Upper", "Single-Sided Lower", "Linear Combination", "RSS",
        "Other"};
    for (int i = 0; i < 6; ++i) {
        // Radio buttons exclude each other within one parent widget. The two parents let a
        // sidedness, 0 to 2, and a specification option, 3 to 5, be chosen at the same time.
        auto* r = new QRadioButton(QLatin1String(captions[i]), i < 3 ? sidedness : spec);
        r->setObjectName(QStringLiteral("TolOption(%1)").arg(i));
        (i < 3 ? s : o)->addWidget(r);
        // Appending in order makes the position in the list equal to the option's index.
        // TolOption_Click relies on it and acts on 0 to 2, while 3 to 5 pass through it without
        // effect.
        TolOption << r;
    }
    v->addWidget(sidedness);
    v->addWidget(spec);
    v->addStretch(1);
    return p;
}

void ParameterUpdateWorksheet::buildPages() {
    tab_Index = new QTabWidget(this);
    tab_Index->setObjectName(QStringLiteral("tab_Index"));
    // Pages get their index from the order of these calls. Form_Load opens page 0 and
    // tab_Index_Click expects the parameter list at 4, so a page put in between means changing
    // those numbers.
    const auto page = [this](const QString& caption) {
        auto* w = new QWidget(tab_Index);
        tab_Index->addTab(w, caption);
        auto* g = new QGridLayout(w);
        g->setContentsMargins(10, 8, 10, 8);
        g->setHorizontalSpacing(8);
        g->setVerticalSpacing(4);
        return std::pair{w, g};
    };
    // A labelled box at a row and a pair of columns of a page's grid.
    const auto boxAt = [this](QWidget* w, QGridLayout* g, int i, int row, int column) {
        auto* l = new QLabel(QString::fromUtf8(parameterFieldSpec(i)->caption), w);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QLineEdit* b = makeBox(w, FieldBox, i);
        b->setMinimumWidth(150);
        l->setBuddy(b);
        g->addWidget(l, row, column);
        g->addWidget(b, row, column + 1);
        g->setColumnStretch(column + 1, 1);
    };
    const auto labelled = [](QWidget* w, QGridLayout* g, const QString& text, QWidget* c, int row,
                             int column) {
        auto* l = new QLabel(text, w);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setBuddy(c);
        g->addWidget(l, row, column);
        g->addWidget(c, row, column + 1);
    };

    {
        auto [w, g] = page(QStringLiteral("Tolerance Data"));
        // Puts an upper limit and its lower counterpart side by side, four numbers apart: k = 2
        // places boxes 20 and 24 in one row. ApplySymmetricLimits and the two clearing methods use
        // the same numbering.
        for (int k = 0; k < 4; ++k) {
            boxAt(w, g, 18 + k, k, 0);
            boxAt(w, g, 22 + k, k, 2);
        }
        boxAt(w, g, 27, 0, 4);
        boxAt(w, g, 28, 1, 4);
        boxAt(w, g, 29, 2, 4);
        chk_Symmetric = new QCheckBox(QStringLiteral("Symmetric Specs"), w);
        chk_Symmetric->setObjectName(QStringLiteral("chk_Symmetric"));
        g->addWidget(chk_Symmetric, 3, 5);
        g->setRowStretch(4, 1);
    }
    {
        auto [w, g] = page(QStringLiteral("Reference Data"));
        boxAt(w, g, 51, 0, 0);
        boxAt(w, g, 49, 1, 0);
        boxAt(w, g, 52, 2, 0);
        boxAt(w, g, 50, 0, 2);
        boxAt(w, g, 48, 1, 2);
        boxAt(w, g, 53, 2, 2);
        cbo_AnalysisType = new QComboBox(w);
        cbo_AnalysisType->setObjectName(QStringLiteral("cbo_AnalysisType"));
        labelled(w, g, QStringLiteral("Analysis Category"), cbo_AnalysisType, 0, 4);
        chk_RefStandard = new QCheckBox(QStringLiteral("Use as Reference Standard"), w);
        chk_RefStandard->setObjectName(QStringLiteral("chk_RefStandard"));
        g->addWidget(chk_RefStandard, 1, 5);
        g->setRowStretch(3, 1);
    }
    {
        auto [w, g] = page(QStringLiteral("Reliability Data"));
        boxAt(w, g, 14, 0, 0);
        const auto boxed = [&](int n, const QString& name) {
            auto* holder = new QFrame(w);
            holder->setObjectName(QStringLiteral("PnlBox(%1)").arg(n));
            auto* h = new QHBoxLayout(holder);
            h->setContentsMargins(0, 0, 0, 0);
            auto* c = new QComboBox(holder);
            c->setObjectName(name);
            h->addWidget(c);
            return std::pair{holder, c};
        };
        auto [units, unitsList] = boxed(1, QStringLiteral("IntervalUnitsBox"));
        IntervalUnitsBox = unitsList;
        labelled(w, g, QStringLiteral("Interval Units"), units, 1, 0);
        auto [models, modelsList] = boxed(2, QStringLiteral("ReliabilityModelsBox"));
        ReliabilityModelsBox = modelsList;
        labelled(w, g, QStringLiteral("Reliability Model"), models, 2, 0);
        boxAt(w, g, 31, 0, 2);
        boxAt(w, g, 32, 1, 2);
        boxAt(w, g, 33, 2, 2);
        boxAt(w, g, 35, 0, 4);
        boxAt(w, g, 37, 1, 4);
        boxAt(w, g, 36, 2, 4);
        g->setRowStretch(3, 1);
    }
    {
        auto [w, g] = page(QStringLiteral("Resolution Data"));
        auto* display = new QGroupBox(QStringLiteral("Display Type"), w);
        auto* d = new QHBoxLayout(display);
        // Two empty places first, because the loop fills index 1 before index 0. That shows
        // Digital to the left of Analog while the index keeps its meaning, 1 for digital and 0 for
        // analog. The error types below are built the same way.
        optResDisplayType = {nullptr, nullptr};
        for (int i : {1, 0}) {
            auto* r =
                new QRadioButton(i ? QStringLiteral("Digital") : QStringLiteral("Analog"), display);
            r->setObjectName(QStringLiteral("optResDisplayType(%1)").arg(i));
            optResDisplayType[i] = r;
            d->addWidget(r);
        }
        g->addWidget(display, 0, 0, 1, 2);
        auto* digital = new QGroupBox(QStringLiteral("Digital Error Type"), w);
        digital->setObjectName(QStringLiteral("pnl_DigitalType"));
        auto* t = new QHBoxLayout(digital);
        optResDigitalType = {nullptr, nullptr};
        for (int i : {1, 0}) {
            auto* r = new QRadioButton(
                i ? QStringLiteral("Truncation") : QStringLiteral("Round-Off"), digital);
            r->setObjectName(QStringLiteral("optResDigitalType(%1)").arg(i));
            optResDigitalType[i] = r;
            t->addWidget(r);
        }
        g->addWidget(digital, 1, 0, 1, 2);
        cbo_ResUnits = new QComboBox(w);
        cbo_ResUnits->setObjectName(QStringLiteral("cbo_ResUnits"));
        cbo_ResUnits->setMinimumContentsLength(10);
        labelled(w, g, QStringLiteral("Resolution Units"), cbo_ResUnits, 0, 2);
        boxAt(w, g, 45, 1, 2);
        chk_ResIncrEntered = new QCheckBox(QStringLiteral("Resolution Increment Entered"), w);
        chk_ResIncrEntered->setObjectName(QStringLiteral("chk_ResIncrEntered"));
        g->addWidget(chk_ResIncrEntered, 2, 3);
        boxAt(w, g, 40, 0, 4);
        boxAt(w, g, 43, 1, 4);
        g->setRowStretch(3, 1);
    }
    {
        auto [w, g] = page(QStringLiteral("Parameter List"));
        g->setContentsMargins(2, 2, 2, 2);
        ParameterTable = new DataGrid(w);
        ParameterTable->setObjectName(QStringLiteral("ParameterTable"));
        g->addWidget(ParameterTable, 0, 0);
    }
}

// The carriers of the lists and options, and the focus's parking place: kept
// out of sight.
void ParameterUpdateWorksheet::buildHiddenBoxes() {
    for (int i : {4, 9, 11, 15, 16, 17, 30, 39, 41, 42, 46, 47, 54}) {
        QLineEdit* b = makeBox(this, FieldBox, i);
        // Hidden boxes still take texts and send their signals like the others, and entryState
        // reads them too, so a changed carrier counts as a changed entry.
        b->hide();
    }
    txt_Focus = new QLineEdit(this);
    txt_Focus->setObjectName(QStringLiteral("txt_Focus"));
    txt_Focus->resize(40, 20);
    // Moved beyond the left edge and not hidden, since a hidden widget cannot take the focus.
    txt_Focus->move(-400, 0);
}

// ---- loading ----

void ParameterUpdateWorksheet::Form_Load() {
    // The steps from here on build on one another: the database is opened before the query, the
    // query comes before the positioning, and the lists are filled before the record is shown.
    // Loading stays set until the end, so row changes on the way display nothing.
    const QString& screen = p_.currentScreen;
    const bool fromTemplate = screen == Screen::SUParameterTemplate ||
                              screen == Screen::MTEParameterTemplate ||
                              screen == Screen::ToleranceOffsetWorksheet;
    // Two more Edit commands appear when the window was opened from one of the three template
    // screens, and one menu is dropped when it was opened from the database screen itself.
    mnu_Edit[3]->setVisible(fromTemplate);
    mnu_Edit[4]->setVisible(fromTemplate);
    mnu[2]->setVisible(screen != Screen::InstrumentDataBase);
    BuildToolbar();
    for (QLineEdit* b : FieldBox) {
        if (b)
            b->clear();
    }
    {
        // Qt selects the first entry added to an empty list. Unblocked, that would run the
        // selection handler, which sets CategoryFromList and writes box 54 although nobody has
        // chosen a category.
        const QSignalBlocker quiet(cbo_AnalysisType);
        cbo_AnalysisType->addItems(parameterAnalysisCategories());
        cbo_AnalysisType->setCurrentIndex(-1);
    }
    if (p_.largeFonts)
        services_.fitting.scaleToScreen(this);
    // From here until the end a change of Data1's row moves the table but shows no record;
    // ShowParameterRecord is called once below, when the lists are ready.
    Loading = true;
    ParameterTable->setUpdatesEnabled(false);
    LayoutFileName = p_.homeFolder + QLatin1Char('/') +
                     (p_.templateParameter.BiasDataMode ? QStringLiteral("StdParamUpdate.grx")
                                                        : QStringLiteral("TolParamUpdate.grx"));
    // A damaged or locked file is told once, here, and nothing reads on.
    const QString path = GetProfileString(QStringLiteral("Instrument Database"),
                                          QStringLiteral("Database Name"), p_.db.path, 255);
    // The check runs on an existing file alone. An empty path or a missing file counts as usable
    // here and is left to the opening step.
    const bool usable =
        path.isEmpty() || !QFileInfo(path).isFile() || CheckInstrumentDatabase(path);
    if (usable)
        OpenDefaultInstrumentDatabase(p_.db.path);
    else
        p_.db.path = path;
    // The path of a file that failed the check has been kept as well, so the caption still names
    // the file concerned while db.open is not set and no rows are queried.
    SetDatabaseCaption(p_.db.path, this);
    CurrentItemIndex = p_.transferItem.ItemIndex;
    CurrentParameterIndex = p_.transferParameter.ParameterIndex;
    // Only a key of the Sort menu orders the list.
    p_.db.parameterSortKey = listedParameterSortKey(p_.db.parameterSortKey);
    // The item's rows are read once below; every row of the table is not.
    if (usable && !p_.db.path.isEmpty())
        p_.db.open = true;

    // The template item gets the identification now because positionOnParameter searches by it and
    // the item boxes are filled from it.
    ItemRecord& item = p_.templateItem;
    const ItemRecord& from = p_.transferItem;
    item.Manufacturer = from.Manufacturer;
    item.ModelNumber = from.ModelNumber;
    item.Option = from.Option;
    item.SerialNumber = from.SerialNumber;
    item.ControlNumber = from.ControlNumber;
    // Stores a text and not a date, which is why std::get<QString> further down can read it
    // without throwing.
    item.RevisionDate = revisionDateText(p_.dateFormat, from.RevisionDate);

    FillMeasurementAreaList(p_.db.errorFlag, p_.unitsDatabasePath, MeasAreaBox);
    MeasAreaBox->setCurrentIndex(-1);
    ui().processEvents();
    if (usable)
        QueryParametersOfItem(p_.db, Data1, p_.transferItem.ItemIndex);
    // Whatever the list fill or the query left in the flag is dropped, so it does not pass for a
    // failure of a later step.
    p_.db.errorFlag = false;
    ui().processEvents();
    RecordCount = Data1.recordCount();
    positionOnParameter();
    // ShowParameterRecord returns at once unless this is set, and clears it again. Without this
    // line the first record would not appear.
    p_.userEdited = true;
    // Rows count from 0 and the caption from 1: row 2 of seven reads as 3 of 7.
    Data1Caption->setText(
        QStringLiteral("Record:  %1 of %2").arg(Data1.currentRow() + 1).arg(RecordCount));

    FieldBox[1]->setText(item.Manufacturer);
    FieldBox[2]->setText(item.ModelNumber);
    FieldBox[0]->setText(item.Option);
    FieldBox[3]->setText(item.SerialNumber);
    FieldBox[5]->setText(item.ControlNumber);
    FieldBox[34]->setText(std::get<QString>(item.RevisionDate));
    {
        // Blocked, so that the entry selected by filling the list does not reach carrier box 15
        // before a record gives its own units; the models' list below is kept from box 30 in the
        // same way.
        const QSignalBlocker quiet(IntervalUnitsBox);
        IntervalUnitsBox->addItems(parameterIntervalUnits());
        IntervalUnitsBox->setCurrentIndex(-1);
    }
    {
        const QSignalBlocker quiet(ReliabilityModelsBox);
        ReliabilityModelsBox->addItems(parameterReliabilityModels());
        ReliabilityModelsBox->setCurrentIndex(-1);
    }
    // The units of an earlier parameter must not show up in the resolution list:
    // FillResolutionUnits reads the nominal and tolerance units from this record, so for now it
    // lists two empty entries.
    p_.templateParameter.NominalUnits.clear();
    p_.templateParameter.OffsetUnits.clear();
    p_.templateParameter.IntervalUnits.clear();
    FillResolutionUnits();
    ResolutionUnitsText.clear();
    for (int i = 0; i < 3; ++i)
        TolOption[i]->setEnabled(true);
    chk_Symmetric->setEnabled(false);

    ShowParameterRecord();
    // Accepts digits alone while typing, and an empty text too. A validator does not hold back
    // setText, so values written by code are not checked by it.
    FieldBox[50]->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    ParameterTable->setCurrentRow(Data1.currentRow());
    ParameterTable->setUpdatesEnabled(true);
    tab_Index->setCurrentIndex(0);
    // showRowView takes this state as well, but it does not run when the item has no parameter.
    // Taken here, the comparison in hasUnstoredEntries has a starting point in that case too.
    shownEntries_ = entryState();
    Loading = false;
    ui().setHourglass(false);
}

// Tries three ways in turn: the parameter's key if it is 1 or more, then its name and qualifiers
// if one of them is not blank, else the first row. With key 12 found in row 3, row 3 becomes
// current. A key that is not among the rows leaves the current row as it is, without a search by
// name.
void ParameterUpdateWorksheet::positionOnParameter() {
    if (Data1.recordCount() == 0)
        return;
    const ParameterRecord& p = p_.templateParameter;
    if (CurrentParameterIndex >= 1) {
        if (const int row = Data1.rowOfKey(CurrentParameterIndex); row >= 0)
            Data1.setCurrentRow(row);
    } else if (!p.ParameterName.trimmed().isEmpty() || !p.Qualifier1.trimmed().isEmpty() ||
               !p.Qualifier2.trimmed().isEmpty()) {
        // Form_Load has copied the item into the template item before this runs; the search needs
        // that identification as well as the parameter's.
        const ItemRecord& item = p_.templateItem;
        FindInstrumentParameter(p_.db, Data1, item.Manufacturer, item.ModelNumber,
                                item.SerialNumber, item.ControlNumber, p.ParameterName,
                                p.Qualifier1, p.Qualifier2);
        p_.db.errorFlag = false;
        RecordCount = Data1.recordCount();
    } else {
        Data1.moveFirst();
    }
}

void ParameterUpdateWorksheet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window can be shown more than once, for instance after being minimized. Focus and position
    // are set the first time and afterwards left as the user has them.
    if (activated_)
        return;
    activated_ = true;
    // The item boxes take no typing: the parameter's name is where work starts.
    FieldBox[6]->setFocus();
    // Centred on the screen with its size at this moment.
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        // Half the spare width goes to the left: a window 1000 wide on an area 1920 wide starts
        // 460 from its edge. The area's own origin is added because a second screen does not start
        // at 0.
        move(area.x() + (area.width() - frameGeometry().width()) / 2,
             area.y() + (area.height() - frameGeometry().height()) / 2);
    }
}

// ---- the record display ----

void ParameterUpdateWorksheet::ShowParameterRecord() {
    // Works like a ticket: a caller sets userEdited, this method uses it up, and a further call
    // does nothing until it is set again. Form_Load and Data1_Reposition set it right before
    // calling.
    if (!p_.userEdited)
        return;
    p_.userEdited = false;
    RecordShown = true;
    DeriveExpandedUncertainty = true;
    // Without a current row the boxes keep what they hold; nothing is cleared here.
    if (RecordCount == 0 || Data1.currentRow() < 0)
        return;
    QString why;
    const std::optional<ParameterRowView> v =
        parameterRowView(Data1, Data1.currentRow(), p_.templateParameter.SpecOption, &why);
    if (!v) {
        MsgBox(why + QStringLiteral("  The parameter is not shown; the database keeps it as it "
                                    "is."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Database Read Error"));
        // Nothing of another row stays in the boxes as if it were this one's.
        ParameterRowView blank;
        // An empty text is not the same as no value. showRowView skips a box that has no value,
        // which would leave the former row's text standing, so each shown field gets an explicit
        // empty text.
        for (const FieldSpec& f : kParameterFieldMap) {
            if (f.shown != FieldShown::NotShown)
                blank.boxes[f.box] = QString();
        }
        blank.resolutionUnits = {QString(), QString()};
        blank.specOption = p_.templateParameter.SpecOption;
        showRowView(blank);
        return;
    }
    showRowView(*v);
}

// The order decides what remains in the boxes. Units and lists come first, then the sidedness,
// whose handler clears and disables boxes, then the row's texts, and last the options that write
// boxes themselves. A step moved forward would be overwritten by the ones after it.
void ParameterUpdateWorksheet::showRowView(const ParameterRowView& v) {
    ParameterRecord& t = p_.templateParameter;
    p_.records.MeasurementArea = v.measurementArea;
    t.NominalUnits = v.nominalUnits;
    t.OffsetUnits = v.offsetUnits;
    ToleranceCategoryText = v.toleranceCategory;
    ReliabilityModelName = v.reliabilityModel;
    t.IntervalUnits = v.intervalUnits;

    {
        // Refilling would otherwise run the selection handler and write box 46 from a list that is
        // still being built.
        const QSignalBlocker quiet(cbo_ResUnits);
        cbo_ResUnits->clear();
        cbo_ResUnits->addItems(v.resolutionUnits);
        cbo_ResUnits->setCurrentIndex(v.resolutionUnitsEntry);
    }
    ResolutionUnitsText = cbo_ResUnits->currentText();
    ui().processEvents();

    SelectComboText(p_.db.errorFlag, MeasAreaBox, p_.records.MeasurementArea);
    // An area that is not in the list is no failure when a row is merely shown, so the flag does
    // not stay set.
    p_.db.errorFlag = false;
    {
        // The fills get a copy, renewed for the second one, so the record's own area stays out of
        // their reach.
        QString area = p_.records.MeasurementArea;
        FillUnitsCombo(p_.unitsDatabasePath, NominalUnitsBox, area, t.NominalUnits);
        area = p_.records.MeasurementArea;
        FillUnitsCombo(p_.unitsDatabasePath, OffsetUnitsBox, area, t.OffsetUnits);
    }

    // An option group shows no option for a value it has no option for.
    const auto choose = [](const QList<QRadioButton*>& group, int from, int to, int chosen) {
        for (int i = from; i <= to; ++i) {
            // A checked button in an exclusive group cannot be unchecked directly, so exclusivity
            // is lifted for the moment of the change. With chosen at -1 no button stays checked;
            // with 4 in the range 3 to 5 the middle one, RSS, is checked.
            group[i]->setAutoExclusive(false);
            group[i]->setChecked(i == chosen);
            group[i]->setAutoExclusive(true);
        }
    };
    choose(TolOption, 0, 2, v.sidedness);
    // setChecked sends no clicked signal, so the handler is called by hand to enable the right
    // limit boxes and write the category to box 17. It has to run before the texts are set, since
    // it empties the side that is not used.
    if (v.sidedness >= 0)
        TolOption_Click(v.sidedness);
    t.SpecOption = v.specOption;
    choose(TolOption, 3, 5, v.specOptionButton);

    // Not blocked, unlike the lists around it: the change of text is meant to reach the carriers
    // 15 and 30.
    IntervalUnitsBox->setCurrentIndex(v.intervalUnitsEntry);
    ReliabilityModelsBox->setCurrentIndex(v.reliabilityModelEntry);

    for (int i = 0; i < kParameterBoxCount; ++i) {
        // A field without a value in the view leaves its box alone; number 44 has no box at all.
        if (v.boxes[i] && FieldBox[i])
            FieldBox[i]->setText(*v.boxes[i]);
    }
    chk_Symmetric->setChecked(v.symmetric);
    chk_Symmetric->setEnabled(v.symmetricEnabled);
    // Copies the upper texts into the lower boxes when the value is 1, so the upper ones must have
    // been filled by now. A value of 0 opens the lower boxes and keeps their texts.
    if (v.lowerLimits >= 0)
        ApplySymmetricLimits(v.lowerLimits);

    // The category now comes from the row. The list is blocked below because its handler would set
    // this flag again.
    CategoryFromList = false;
    {
        const QSignalBlocker quiet(cbo_AnalysisType);
        cbo_AnalysisType->setCurrentIndex(v.analysisCategoryEntry);
    }
    // The click handlers called here write boxes of their own: 47 and 42 get the indexes, and for
    // a digital display 40 gets 100.
    choose(optResDisplayType, 0, 1, v.displayType);
    if (v.displayType >= 0)
        optResDisplayType_Click(v.displayType);
    choose(optResDigitalType, 0, 1, v.digitalType);
    if (v.digitalType >= 0)
        optResDigitalType_Click(v.digitalType);
    // The row's resolution values after the options' own (Digital shows 100).
    for (int i : {45, 43, 40}) {
        if (v.boxes[i])
            FieldBox[i]->setText(*v.boxes[i]);
    }
    // Tests whether the row has a value at all, not whether it is true. A row without one leaves
    // the mark as it was.
    if (v.resolutionIncrementEntered)
        chk_ResIncrEntered->setChecked(*v.resolutionIncrementEntered);
    // A disabled box must not stay checked, as the user could not take the mark away.
    if (!v.refStandardEnabled)
        chk_RefStandard->setChecked(false);
    chk_RefStandard->setEnabled(v.refStandardEnabled);
    // What the boxes show now is the row's, not an edit.
    FieldEdited.fill(false);
    // Must follow the last text written above: a refused uncertainty entry puts these five texts
    // back.
    takeUncertaintySnapshot();
    shownEntries_ = entryState();
}

// Flattens what the window shows into a list of texts that can be compared in one step. The
// options and check boxes become one string of thirteen 1s and 0s: six tolerance options, two
// display types, two digital types and three check boxes. A control that does not exist counts as
// empty or unmarked.
QStringList ParameterUpdateWorksheet::entryState() const {
    QStringList state;
    for (const QLineEdit* box : FieldBox)
        state << (box ? box->text() : QString());
    for (const QComboBox* list : {MeasAreaBox, NominalUnitsBox, OffsetUnitsBox, IntervalUnitsBox,
                                  ReliabilityModelsBox, cbo_AnalysisType, cbo_ResUnits})
        state << (list ? list->currentText() : QString());
    QString marks;
    for (const QList<QRadioButton*>* group : {&TolOption, &optResDisplayType, &optResDigitalType})
        for (const QRadioButton* b : *group)
            marks += b && b->isChecked() ? u'1' : u'0';
    for (const QCheckBox* b : {chk_Symmetric, chk_RefStandard, chk_ResIncrEntered})
        marks += b && b->isChecked() ? u'1' : u'0';
    state << marks;
    return state;
}

// Compares contents and not events, so a value typed over and then restored does not count as
// unstored.
bool ParameterUpdateWorksheet::hasUnstoredEntries() const {
    return entryState() != shownEntries_;
}

// ---- the entry from the analysis ----

void ParameterUpdateWorksheet::EnterParameterFromAnalysis() {
    // Writes the analysis's parameter over whatever row is shown. shownEntries_ is left as it was,
    // so values that differ from the row count as unstored entries. Box 50 gets the sample size
    // less one: a size of 5 gives 4, and a size below 1 gives 0.
    const ItemRecord& item = p_.transferItem;
    const ParameterRecord& p = p_.transferParameter;
    ParameterRecord& t = p_.templateParameter;
    const auto set = [this](int i, const QString& text) { FieldBox[i]->setText(text); };
    // Two ways to write a number: plain has no format of its own, while stored uses the format
    // kept with each tolerance limit. The units are added behind either with a space, so 10 and V
    // read as 10 V.
    const auto plain = [](double v) { return plainNumberText(v); };
    const auto stored = [](double v, const QString& format) { return formatNumber(v, format); };
    const QString nominal = QLatin1Char(' ') + p.NominalUnits;
    const QString offset = QLatin1Char(' ') + p.OffsetUnits;

    set(0, item.Option);
    set(1, item.Manufacturer);
    set(2, item.ModelNumber);
    set(3, item.SerialNumber);
    set(4, item.Description);
    set(5, item.ControlNumber);
    set(34, revisionDateText(p_.dateFormat, item.RevisionDate));

    set(6, p.ParameterName);
    set(7, p.Qualifier1);
    set(8, p.Qualifier2);
    set(10, plain(p.NominalValue) + nominal);
    set(11, p.NominalUnits);
    set(9, p.MeasurementArea);
    set(16, p.OffsetUnits);

    p_.records.MeasurementArea = p.MeasurementArea;
    SelectComboText(p_.db.errorFlag, MeasAreaBox, p_.records.MeasurementArea);
    p_.db.errorFlag = false;
    ui().processEvents();
    t.NominalUnits = p.NominalUnits;
    QString area = p_.records.MeasurementArea;
    FillUnitsCombo(p_.unitsDatabasePath, NominalUnitsBox, area, t.NominalUnits);
    t.OffsetUnits = p.OffsetUnits;
    area = p_.records.MeasurementArea;
    // This fill can rewrite carrier box 16 through the list's connection, so the box is set once
    // more right after it from the units in the template parameter.
    FillUnitsCombo(p_.unitsDatabasePath, OffsetUnitsBox, area, t.OffsetUnits);
    set(16, t.OffsetUnits);
    ui().processEvents();

    // The range carries no units; full scale and physical limit do.
    set(38, plain(p.LowerRangeLimit));
    set(12, plain(p.UpperRangeLimit));
    set(13, plain(p.FullScale) + nominal);
    set(26, plain(p.PhysicalLimit) + nominal);

    set(39, p.SymmetricSpecs ? QStringLiteral("True") : QStringLiteral("False"));
    ToleranceCategoryText = p.ToleranceCategory;
    set(17, p.ToleranceCategory);
    // Unchecked first, because a category that matches no option checks nothing below; the former
    // choice would otherwise remain and look like this parameter's.
    for (int i = 0; i < 3; ++i) {
        TolOption[i]->setAutoExclusive(false);
        TolOption[i]->setChecked(false);
        TolOption[i]->setAutoExclusive(true);
    }
    SelectSidednessOption();
    // The boxes of the sides follow the option chosen.
    if (const int side = sidednessOption(ToleranceCategoryText); side >= 0)
        TolOption_Click(side);
    chk_Symmetric->setChecked(p.SymmetricSpecs);

    set(18, stored(p.UpperFixedOffset, p.UpperFixedOffsetFormat) + offset);
    set(19, stored(p.UpperPctOfReading, p.UpperPctOfReadingFormat));
    set(21, stored(p.UpperPctOfScale, p.UpperPctOfScaleFormat));
    set(20, stored(p.UpperPctOfRange, p.UpperPctOfRangeFormat));
    set(22, stored(p.LowerFixedOffset, p.LowerFixedOffsetFormat) + offset);
    set(23, stored(p.LowerPctOfReading, p.LowerPctOfReadingFormat));
    set(25, stored(p.LowerPctOfScale, p.LowerPctOfScaleFormat));
    set(24, stored(p.LowerPctOfRange, p.LowerPctOfRangeFormat));
    // Symmetry counts for the two-sided category alone. The call comes after the eight limits are
    // written, since it replaces the four lower texts with the upper ones and locks those boxes.
    if (p.SymmetricSpecs && ToleranceCategoryText == toleranceCategoryOf(0))
        ApplySymmetricLimits(1);

    set(27, plain(p.TestMultiplier));
    set(28, plain(p.AdjMultiplier));
    set(29, plain(p.SigMultiplier));

    // The analysis's own k, p and U: written, not recomputed.
    set(52, plain(p.BiasOffset) + nominal);
    set(49, plain(p.BiasUncertainty) + nominal);
    set(51, plain(p.ConfidenceLevel));
    set(50, p.SampleSize >= 1.0 ? plain(p.SampleSize - 1.0) : QStringLiteral("0"));
    set(48, plain(p.CoverageFactor));
    set(53, plain(p.ErrorLimits) + nominal);
    set(54, p.AnalysisCategory);
    if (const QString category = p.AnalysisCategory.trimmed(); !category.isEmpty()) {
        // Box 54 already has the category. The handler stays silent so that CategoryFromList does
        // not claim a choice by the user.
        const QSignalBlocker quiet(cbo_AnalysisType);
        SetListIndexByText(cbo_AnalysisType, category);
    }

    ReliabilityModelName = p.ReliabilityModel;
    set(30, p.ReliabilityModel);
    // Reads ReliabilityModelName, which therefore has to be set before the call; the interval
    // units below depend on the template parameter in the same way.
    SelectReliabilityModel();
    set(15, p.IntervalUnits);
    set(14, plain(p.CalInterval));
    set(31, plain(p.ReliabilityA));
    set(32, plain(p.ReliabilityB));
    set(33, plain(p.ReliabilityC));
    set(37, plain(p.BOP));
    set(36, plain(p.AOP));
    set(35, plain(p.EOP));
    t.IntervalUnits = p.IntervalUnits;
    SelectIntervalUnits();

    ShowResolutionFields();
    // Runs after ShowResolutionFields, which rebuilds the list. If ResolutionUnitsText is still
    // known from the row shown before and is in the list, it takes precedence over the index
    // chosen there.
    SelectResolutionUnits();
    // Marks left from typing before this entry would make the next commit treat the new texts as
    // the user's own.
    FieldEdited.fill(false);
    takeUncertaintySnapshot();
}

void ParameterUpdateWorksheet::ShowResolutionFields() {
    FillResolutionUnits();
    // The active index decides the source: 0 reads the SUParameter with row 4 of the main table,
    // any other value the MTEParameter with row 5. The two must change together, as box 40 takes
    // its confidence from that row.
    const bool measuring = p_.activeParameterIndex != 0;
    const ParameterRecord& s = measuring ? p_.records.MTEParameter : p_.records.SUParameter;
    const int row = measuring ? 5 : 4;
    // A type or index that names no option ends the entry here.
    if (s.ResolutionType != 0 && s.ResolutionType != 1)
        return;
    // Checking the button from code does not run optResDisplayType_Click. Box 40 therefore gets
    // the confidence from the main table and not the fixed 100, and the digital options are set up
    // by hand further down.
    optResDisplayType[s.ResolutionType]->setChecked(true);
    FieldBox[45]->setText(formatNumber(s.ResolutionIncrement, s.ResolutionIncrementFormat));
    FieldBox[43]->setText(formatNumber(s.ResolutionLimit, s.ResolutionLimitFormat));
    FieldBox[40]->setText(formatNumber(p_.mainTable.rows[row].ErrorSourceConfidence,
                                       p_.mainTable.rows[row].ErrorSourceConfidenceFormat));
    // The units list has two entries, so other values cannot be selected. The increment, limit and
    // confidence written above stay, and the steps below are left out.
    if (s.ResolutionUnitsIndex != 0 && s.ResolutionUnitsIndex != 1)
        return;
    {
        const QSignalBlocker quiet(cbo_ResUnits);
        cbo_ResUnits->setCurrentIndex(s.ResolutionUnitsIndex);
    }
    chk_ResIncrEntered->setChecked(s.ResolutionIncrementEntered);
    const bool digital = s.ResolutionType == 1;
    // The flag counts only for a digital display: with an analog one the label reads as limits on
    // both sides, whatever the flag holds.
    const bool truncation = digital && s.ResolutionFlag == 1;
    for (QRadioButton* r : optResDigitalType) {
        r->setEnabled(digital);
        if (!digital) {
            r->setAutoExclusive(false);
            r->setChecked(false);
            r->setAutoExclusive(true);
        }
    }
    if (digital && (s.ResolutionFlag == 0 || s.ResolutionFlag == 1))
        optResDigitalType[s.ResolutionFlag]->setChecked(true);
    // The labels are not kept in members. The one for box 43 is found through the buddy link that
    // boxAt set when it built the page.
    for (QLabel* l : findChildren<QLabel*>()) {
        if (l->buddy() == FieldBox[43])
            l->setText(truncation ? QStringLiteral("Resolution Limit")
                                  : QStringLiteral("\u00b1 Resolution Limits"));
    }
}

void ParameterUpdateWorksheet::Data1_Reposition() {
    // Tested here as well as in the connection, so a direct call during loading is held back too.
    if (Loading || AddingRecord)
        return;
    if (!p_.db.open) {
        MsgBox(QStringLiteral("Database not opened yet."), MsgButtons::OK);
        return;
    }
    p_.userEdited = true;
    ShowParameterRecord();
    // Rows may exist while none is current; the first row's key is taken then. An item without
    // rows gives 0, which positionOnParameter treats as no key.
    CurrentParameterIndex =
        Data1.recordCount() > 0 ? Data1.keyAt(std::max(Data1.currentRow(), 0)) : 0;
    ui().processEvents();
    Data1Caption->setText(QStringLiteral("Parameter:  %1 of %2")
                              .arg(Data1.recordCount() > 0 ? Data1.currentRow() + 1 : 0)
                              .arg(RecordCount));
}

void ParameterUpdateWorksheet::SelectIntervalUnits() {
    const QString& units = p_.templateParameter.IntervalUnits;
    // The list is not blocked, so the text selected here also goes to carrier box 15.
    IntervalUnitsBox->setCurrentIndex(listedEntry(parameterIntervalUnits(), units));
}

void ParameterUpdateWorksheet::SelectReliabilityModel() {
    ReliabilityModelsBox->setCurrentIndex(
        listedEntry(parameterReliabilityModels(), ReliabilityModelName));
}

// Checks the button and nothing more. The limit boxes and box 17 follow only when TolOption_Click
// is called as well, which the caller has to do.
void ParameterUpdateWorksheet::SelectSidednessOption() {
    if (const int i = sidednessOption(ToleranceCategoryText); i >= 0)
        TolOption[i]->setChecked(true);
}

void ParameterUpdateWorksheet::FillResolutionUnits() {
    const QSignalBlocker quiet(cbo_ResUnits);
    cbo_ResUnits->clear();
    // Entry 0 is the nominal units and entry 1 the tolerance units. ResolutionUnitsIndex selects
    // by that position, so the order must stay. No entry is selected until a caller picks one.
    cbo_ResUnits->addItems({p_.templateParameter.NominalUnits, p_.templateParameter.OffsetUnits});
    cbo_ResUnits->setCurrentIndex(-1);
}

void ParameterUpdateWorksheet::SelectResolutionUnits() {
    if (ResolutionUnitsText.isEmpty())
        return;
    // The case has to match because units differ by it: mV and MV are not the same. A text that is
    // not listed leaves the selection alone.
    if (const int i =
            cbo_ResUnits->findText(ResolutionUnitsText, Qt::MatchExactly | Qt::MatchCaseSensitive);
        i >= 0)
        cbo_ResUnits->setCurrentIndex(i);
}

// With 1 the four lower limits take the texts of the upper ones and are locked: a 0.5 V in box 18
// appears in box 22. With 0 they are opened and keep what they hold. Other values are ignored. The
// pairs follow the box numbers, each lower one being its upper one plus 4.
void ParameterUpdateWorksheet::ApplySymmetricLimits(int mode) {
    if (mode != 0 && mode != 1)
        return;
    for (const auto& [lower, upper] : {std::pair{22, 18}, {23, 19}, {25, 21}, {24, 20}}) {
        FieldBox[lower]->setEnabled(mode == 0);
        if (mode == 1)
            FieldBox[lower]->setText(FieldBox[upper]->text());
    }
}

void ParameterUpdateWorksheet::ClearUnitsSelection() {
    // Clearing a list also empties its carrier, box 11 or 16, through the connection made in
    // buildWindow.
    NominalUnitsBox->clear();
    OffsetUnitsBox->clear();
}

void ParameterUpdateWorksheet::ClearLowerLimitFields() {
    // The texts go as well as the access: a limit left in a disabled box would still be read as an
    // entry of the parameter.
    for (int i = 22; i <= 25; ++i) {
        FieldBox[i]->clear();
        FieldBox[i]->setEnabled(false);
    }
}

void ParameterUpdateWorksheet::ClearUpperLimitFields() {
    for (int i = 18; i <= 21; ++i) {
        FieldBox[i]->clear();
        FieldBox[i]->setEnabled(false);
    }
}

void ParameterUpdateWorksheet::setFieldEnabled(int box, bool on) {
    FieldBox[box]->setEnabled(on);
    // The label is dimmed with its box; it is found by its buddy link, since no member holds it.
    for (QLabel* l : findChildren<QLabel*>()) {
        if (l->buddy() == FieldBox[box])
            l->setEnabled(on);
    }
}

// Two-sided opens both sets of limits, upper closes 22 to 25 and lower closes 18 to 21. The
// physical limit, box 26, is open for the single-sided choices. For index 1, boxes 18 to 21 and 26
// are enabled, while 22 to 25 are disabled and emptied.
void ParameterUpdateWorksheet::TolOption_Click(int index) {
    if (index < 0 || index > 2)
        return;
    const bool upper = index != 2;
    const bool lower = index != 1;
    for (int i = 18; i <= 21; ++i)
        setFieldEnabled(i, upper);
    for (int i = 22; i <= 25; ++i)
        setFieldEnabled(i, lower);
    setFieldEnabled(26, index != 0);
    FieldBox[17]->setText(toleranceCategoryOf(index));
    if (index == 0) {
        chk_Symmetric->setEnabled(true);
        return;
    }
    // One side alone has nothing to be symmetric with, so the mark is taken away before the box is
    // closed to the user. setChecked does not call the click handler, so the limit boxes are left
    // to the code below.
    chk_Symmetric->setChecked(false);
    chk_Symmetric->setEnabled(false);
    if (index == 1)
        ClearLowerLimitFields();
    else
        ClearUpperLimitFields();
}

void ParameterUpdateWorksheet::optResDisplayType_Click(int index) {
    // Box 47 carries the index as text, 1 for digital and 0 for analog.
    FieldBox[47]->setText(QString::number(index));
    const bool digital = index == 1;
    // A digital display fixes the confidence at 100 and locks the box. Going back to analog
    // unlocks it but leaves the 100 there until something else is entered, which is why
    // showRowView writes the row's value again afterwards.
    if (digital)
        FieldBox[40]->setText(QStringLiteral("100"));
    FieldBox[40]->setEnabled(!digital);
    for (QRadioButton* r : optResDigitalType) {
        // An analog display has no digital error type, so neither option may stay checked. Box 42
        // is not touched here and keeps its last index.
        if (!digital) {
            r->setAutoExclusive(false);
            r->setChecked(false);
            r->setAutoExclusive(true);
        }
        r->setEnabled(digital);
    }
}

void ParameterUpdateWorksheet::optResDigitalType_Click(int index) {
    FieldBox[42]->setText(QString::number(index));
    for (QLabel* l : findChildren<QLabel*>()) {
        if (l->buddy() == FieldBox[43])
            l->setText(index == 1 ? QStringLiteral("Resolution Limit")
                                  : QStringLiteral("\u00b1 Resolution Limits"));
    }
}

// Builds the list from what the units lists show now, whereas FillResolutionUnits takes the
// template parameter's units. It is meant for choices by the user and ends with the nominal units
// selected.
void ParameterUpdateWorksheet::refillResolutionUnits() {
    {
        const QSignalBlocker quiet(cbo_ResUnits);
        cbo_ResUnits->clear();
        cbo_ResUnits->addItems({NominalUnitsBox->currentText(), OffsetUnitsBox->currentText()});
    }
    cbo_ResUnits->setCurrentIndex(0);
    // Called by hand because the selection above usually sends no signal: filling the empty list
    // has already made entry 0 current while signals were blocked, so setting 0 again changes
    // nothing.
    cbo_ResUnits_SelectionChanged();
}

void ParameterUpdateWorksheet::MeasAreaBox_Chosen() {
    if (Loading)
        return;
    // The record's area is updated first, as both fills below take their area from it.
    p_.records.MeasurementArea = MeasAreaBox->currentText();
    // The carriers keep the units until new ones are chosen.
    const QString nominal = FieldBox[11]->text(), offset = FieldBox[16]->text();
    QString none;
    QString area = p_.records.MeasurementArea;
    FillUnitsCombo(p_.unitsDatabasePath, NominalUnitsBox, area, none);
    area = p_.records.MeasurementArea;
    FillUnitsCombo(p_.unitsDatabasePath, OffsetUnitsBox, area, none);
    for (QComboBox* list : {NominalUnitsBox, OffsetUnitsBox}) {
        // The fills may have selected an entry that nobody chose. Both lists go back to no
        // selection, blocked so that the empty text does not travel to the carriers.
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(-1);
    }
    // Filling the lists has already overwritten the carriers through their connections, so the
    // texts saved at the top are put back afterwards.
    FieldBox[11]->setText(nominal);
    FieldBox[16]->setText(offset);
    // Both units lists have no selection at this point, so the resolution units become two empty
    // entries and box 46 is emptied until units are chosen.
    refillResolutionUnits();
    FieldBox[9]->setText(MeasAreaBox->currentText());
}

// The numbers keep their values: only the units shown behind them change.
void ParameterUpdateWorksheet::NominalUnitsBox_Chosen() {
    const QString units = NominalUnitsBox->currentText();
    FieldBox[11]->setText(units);
    // These are the boxes whose numbers are in nominal units. A text of 10 V becomes 10 mV, not
    // 10000 mV. The fixed tolerance offsets, 18 and 22, follow the other list.
    for (int i : {10, 38, 12, 13, 26, 52, 49, 53})
        FieldBox[i]->setText(relabelledNumberText(FieldBox[i]->text(), units));
    refillResolutionUnits();
}

void ParameterUpdateWorksheet::OffsetUnitsBox_Chosen() {
    const QString units = OffsetUnitsBox->currentText();
    FieldBox[16]->setText(units);
    // Among the limits only the fixed offsets have units behind the number; the six percentage
    // boxes are left alone.
    for (int i : {18, 22})
        FieldBox[i]->setText(relabelledNumberText(FieldBox[i]->text(), units));
    refillResolutionUnits();
}

void ParameterUpdateWorksheet::cbo_AnalysisType_SelectionChanged() {
    // Runs on any change of the list, by the user or by code. Code that selects an entry for
    // display must block the signals, or the category counts as chosen here.
    CategoryFromList = true;
    FieldBox[54]->setText(cbo_AnalysisType->currentText());
}

void ParameterUpdateWorksheet::cbo_ResUnits_SelectionChanged() {
    // While the window loads, its own changes to the list must not overwrite box 46.
    if (!Loading)
        FieldBox[46]->setText(cbo_ResUnits->currentText());
}

void ParameterUpdateWorksheet::chk_Symmetric_Click(int value) {
    ApplySymmetricLimits(value);
}

namespace {

// The position counts as much as the number: the saved texts and the calculated ones are matched
// by index, as coverage factor, standard uncertainty, degrees of freedom, confidence and expanded
// uncertainty. Box 52, the bias offset, lies between them in number but does not take part.
constexpr int kUncertaintyBoxes[] = {48, 49, 50, 51, 53};

bool isUncertaintyBox(int box) {
    return std::find(std::begin(kUncertaintyBoxes), std::end(kUncertaintyBoxes), box) !=
           std::end(kUncertaintyBoxes);
}

}  // namespace

// Keeps the five texts as they were before an edit. Callers take it while no edit is open in the
// box, because the first key already moves the other four.
void ParameterUpdateWorksheet::takeUncertaintySnapshot() {
    for (int i = 0; i < 5; ++i)
        uncertaintyBefore_[i] = FieldBox[kUncertaintyBoxes[i]]->text();
}

void ParameterUpdateWorksheet::showRefusal(const Refusal& refusal) {
    MsgBox(refusal.text, MsgButtons::OK, refusal.icon, refusal.title);
}

void ParameterUpdateWorksheet::followUncertaintyBoxes(int box) {
    // A text that cannot stand moves nothing; its commit refuses it.
    if (uncertaintyEntryRefusal(box, FieldBox[box]->text()))
        return;
    UncertaintyFieldTexts t{FieldBox[48]->text(), FieldBox[49]->text(), FieldBox[50]->text(),
                            FieldBox[51]->text(), FieldBox[53]->text()};
    // Works out the related texts from the one being typed. DeriveExpandedUncertainty goes along
    // unchanged, so the same setting serves here and in the check when the box is left.
    const UncertaintyEdit e =
        followUncertaintyEdit(t, box, DeriveExpandedUncertainty, NominalUnitsBox->currentText());
    const QString* texts[] = {&e.texts.coverageFactor, &e.texts.standard, &e.texts.dof,
                              &e.texts.confidence, &e.texts.expanded};
    for (int i = 0; i < 5; ++i) {
        const int b = kUncertaintyBoxes[i];
        // The box being typed in is never rewritten, since setText would move the cursor under the
        // user's hands. The others are written only when their text differs.
        if (b != box && FieldBox[b]->text() != *texts[i])
            FieldBox[b]->setText(*texts[i]);
    }
    if (!e.refusal) {
        // A good entry clears the memory, so the same refusal is told again if a later key brings
        // it back.
        followRefusalTold_.reset();
        return;
    }
    // Set at every refused key, even when the message itself is held back below.
    p_.db.errorFlag = true;
    // The boxes follow every key stroke: what the entry cannot give is told once for it.
    if (followRefusalTold_ != e.refusal) {
        followRefusalTold_ = e.refusal;
        showRefusal(*e.refusal);
    }
}

void ParameterUpdateWorksheet::FieldBox_GotFocus(int index) {
    if (index < 0 || index >= kParameterBoxCount || !FieldBox[index])
        return;
    FocusedFieldIndex = static_cast<qint16>(index);
    followRefusalTold_.reset();
    // With an edit still open, as after returning from a menu, the texts have already moved.
    // Taking them again would lose the state to go back to.
    if (!FieldEdited[index] && isUncertaintyBox(index))
        takeUncertaintySnapshot();
    // After the click that gave the focus has placed the cursor.
    QTimer::singleShot(0, FieldBox[index], &QLineEdit::selectAll);
}

void ParameterUpdateWorksheet::FieldBox_Edited(int index) {
    // Marks the edit as open; FieldBox_LostFocus does nothing for a box without this mark.
    FieldEdited[index] = true;
    // An increment that holds no number moves no limit; its commit refuses it.
    if (index == 45 && !numberEntryRefusal(45, FieldBox[45]->text(), QString())) {
        std::optional<Refusal> refusal;
        FieldBox[43]->setText(resolutionLimitText(FieldBox[45]->text(), &refusal));
        // Told once for a count of decimals, not at every key stroke.
        const int decimals = ControlDecimalPlaces(FieldBox[45]->text()) + 1;
        // One is added to the number of decimals so that 0 can stand for nothing told yet: a text
        // with three decimals is remembered as 4. More digits at the same count stay quiet, and an
        // accepted text resets the memory.
        if (refusal && decimals != resolutionDecimalsTold_) {
            resolutionDecimalsTold_ = decimals;
            p_.db.errorFlag = true;
            showRefusal(*refusal);
        } else if (!refusal) {
            resolutionDecimalsTold_ = 0;
        }
    }
    // The other uncertainty boxes follow while the user types, not first when the box is left.
    if (isUncertaintyBox(index))
        followUncertaintyBoxes(index);
}

void ParameterUpdateWorksheet::FieldBox_LostFocus(int index) {
    if (index < 0 || index >= kParameterBoxCount || !FieldBox[index] || !FieldEdited[index])
        return;
    // Cleared before the checks, so that an event arriving during them finds no open edit. A
    // refused number sets it again, which makes the next commit try the box once more.
    FieldEdited[index] = false;
    QLineEdit* box = FieldBox[index];
    // A word where a number goes would be stored as 0: it stays to be
    // corrected, and the next commit tries it again.
    if (const FieldSpec* f = parameterFieldSpec(index)) {
        // The units behind the number depend on the field: nominal units, tolerance units, or none
        // for percentages, multipliers and texts.
        const QString units =
            f->shown == FieldShown::NumberNominalUnits  ? NominalUnitsBox->currentText()
            : f->shown == FieldShown::NumberOffsetUnits ? OffsetUnitsBox->currentText()
                                                        : QString();
        if (const std::optional<Refusal> refusal = numberEntryRefusal(index, box->text(), units)) {
            FieldEdited[index] = true;
            // CommitFieldEdits learns of the refusal through this member, as the method itself
            // returns nothing.
            entryRefused_ = true;
            showRefusal(*refusal);
            // Back into the box once the focus change that left it is over.
            QTimer::singleShot(0, box, [box] {
                // The box is also the timer's context object, so this does not run if the box is
                // deleted first.
                box->setFocus(Qt::OtherFocusReason);
                box->selectAll();
            });
            return;
        }
    }
    // The identification and the nominal value keep what was typed.
    if (index <= 11)
        return;
    if (isUncertaintyBox(index)) {
        std::optional<Refusal> refusal = uncertaintyEntryRefusal(index, box->text());
        // The text is tested by itself first. Whether it agrees with the other four makes sense
        // only when it can be read.
        if (!refusal)
            refusal = uncertaintyCouplingRefusal(
                {FieldBox[48]->text(), FieldBox[49]->text(), FieldBox[50]->text(),
                 FieldBox[51]->text(), FieldBox[53]->text()},
                index, DeriveExpandedUncertainty);
        if (refusal) {
            // All five go back, not just the edited one, because the other four have followed it
            // key by key. Unlike a refused number above, the edit is then over and the focus is
            // not pulled back.
            for (int i = 0; i < 5; ++i)
                FieldBox[kUncertaintyBoxes[i]]->setText(uncertaintyBefore_[i]);
            entryRefused_ = true;
            showRefusal(*refusal);
            return;
        }
    }
    // No result means the text stands as typed. An equal text is not written again, which leaves
    // cursor and selection alone.
    if (const std::optional<QString> shown = committedBoxText(
            index, box->text(), NominalUnitsBox->currentText(), OffsetUnitsBox->currentText());
        shown && *shown != box->text())
        box->setText(*shown);
    // Comes after the reformatting, so the lower limit receives the final text. A negative number
    // means that the box has no lower counterpart.
    if (const int lower = symmetricLowerBox(index); lower >= 0 && chk_Symmetric->isChecked())
        FieldBox[lower]->setText(box->text());
    // The accepted texts become the state that a later refusal returns to.
    if (isUncertaintyBox(index))
        takeUncertaintySnapshot();
}

// For commands that can run while the focus stays in a box, so that its edit has not been
// committed yet. Each open edit is tried, even after a refusal, and false tells the caller not to
// go on with the values.
bool ParameterUpdateWorksheet::CommitFieldEdits() {
    entryRefused_ = false;
    for (int i = 0; i < kParameterBoxCount; ++i) {
        if (FieldEdited[i])
            FieldBox_LostFocus(i);
    }
    return !entryRefused_;
}

bool ParameterUpdateWorksheet::eventFilter(QObject* watched, QEvent* event) {
    auto* line = qobject_cast<QLineEdit*>(watched);
    // The test for null is needed: looking up a null pointer would find the empty entry 44 and
    // take any other watched object for a box.
    const int index = line ? static_cast<int>(FieldBox.indexOf(line)) : -1;
    if (index < 0)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::FocusIn:
            // The event is not used up here; it goes on to the box below, so the box behaves as
            // usual.
            FieldBox_GotFocus(index);
            break;
        case QEvent::FocusOut: {
            // A menu or another window in front leaves the edit open; the
            // commands commit it themselves.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Once closing_ is set, a box losing its focus is not checked any more, so no message
            // can hold up the closing.
            if (!closing_ && reason != Qt::PopupFocusReason &&
                reason != Qt::ActiveWindowFocusReason) {
                FieldBox_LostFocus(index);
                // Reset only if this box still holds the place, so that a box which has taken it
                // meanwhile is not forgotten.
                if (FocusedFieldIndex == index)
                    FocusedFieldIndex = -1;
            }
            break;
        }
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter commits the box and stops there. Passed on, the key would reach the
                // dialog, which could press its default button.
                FieldBox_LostFocus(index);
                return true;
            }
            // The filter sees the key before the box does, so the texts are still those from
            // before the change.
            if (!FieldEdited[index] && isUncertaintyBox(index))
                takeUncertaintySnapshot();
            break;
        }
        case QEvent::ContextMenu:
        case QEvent::Drop:
            // Pasting from the context menu or dropping a text changes the box without a key
            // press, so the state is saved here as well.
            if (!FieldEdited[index] && isUncertaintyBox(index))
                takeUncertaintySnapshot();
            break;
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

void ParameterUpdateWorksheet::tab_Index_Click(int index) {
    // Index 4 is the parameter list, the last page built. The messages only inform: the page is
    // opened all the same.
    if (index != 4)
        return;
    if (!p_.db.open)
        MsgBox(QStringLiteral("Database not opened yet."), MsgButtons::OK);
    if (RecordCount == 0)
        MsgBox(QStringLiteral("No parameter record for this item."), MsgButtons::OK);
}

// ---- closing ----

void ParameterUpdateWorksheet::closeEvent(QCloseEvent* event) {
    // The title bar's close button takes the same route as the Return command, with its question
    // about unstored entries. If closing_ is already set, that command is what closes the window
    // and must not run a second time.
    if (!closing_)
        mnu_Click(1);
    // Kept open when the user keeps the entries not stored.
    if (closing_)
        event->accept();
    else
        event->ignore();
}

void ParameterUpdateWorksheet::reject() {
    // The Esc key ends in reject for a dialog. Sending it through the same command keeps it from
    // closing the window past the question about unstored entries.
    rejectAsReturn(this, closing_, [this] { mnu_Click(1); });
}
