// The environment error source worksheet's window: its panels, boxes and
// menus, and the commands that a later version of the worksheet completes.
#include "worksheets/environment/AncillaryOffsetCalc.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "platform/UiServices.h"
#include "ui/ContextHelp.h"
#include "ui/NumberEntryBox.h"
#include "ui/WindowHelpers.h"
#include "ui/WorksheetMenus.h"
#include "ui/WorksheetServices.h"
#include "worksheets/environment/AncillaryErrorWorksheet.h"

namespace {

const QString kHeaderStyle = QStringLiteral(
    "background-color: rgb(225,220,190); border: 1px solid gray; font-weight: bold; padding: 2px;");
const QString kResultStyle = QStringLiteral(
    "background-color: white; border: 1px inset gray; padding: 1px 4px;");

// Builds names in the style of a control array, so indexed("PnlBox", 3) gives "PnlBox(3)". The
// first arg() fills the name and the second the number, so a name must not itself hold a marker
// such as %2.
QString indexed(const char* name, int i) {
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(name)).arg(i);
}

// An empty name leaves the label without an object name, for captions that never need to be found
// by it. Bottom alignment sets the text directly above the box in the next grid row, even where a
// neighbouring caption is taller.
QLabel* caption(QWidget* parent, const QString& name, const QString& text) {
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    return l;
}

QLabel* header(QWidget* parent, const QString& name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setStyleSheet(kHeaderStyle);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// A label rather than an entry box, so a result can be selected with the mouse and copied but not
// typed over. The minimum size keeps the panel's shape while it holds no text.
QLabel* resultPanel(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setStyleSheet(kResultStyle);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(96);
    l->setMinimumHeight(24);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QLabel* sign(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("font-weight: bold"));
    return l;
}

// The minimum width keeps room for the units while the text is still empty, so the boxes beside it
// don't shift when it is filled.
QLabel* unitsPanel(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setMinimumWidth(70);
    return l;
}

QLineEdit* makeEntry(QWidget* parent, const QString& name) {
    return NumberEntryBox(parent, name, 84);
}

}  // namespace

// The order in the body matters: buildWindow creates the widgets and sets the member pointers to
// them, and Form_Load comes last so that it starts with the complete window.
AncillaryOffsetCalc::AncillaryOffsetCalc(const AncillaryOffsetParts& parts,
                                         const Services& services, QWidget* parent)
    : QDialog(parent), parts_(parts), services_(services) {
    setHelpPage(this, 199);  // the Help menu's page
    setObjectName(QStringLiteral("AncillaryOffsetCalc"));
    setWindowTitle(QStringLiteral("Environment Error Source Worksheet"));
    setModal(true);
    buildWindow();
    Form_Load();
}

AncillaryOffsetCalc::~AncillaryOffsetCalc() = default;

// The steps depend on each other. buildMenus adds to menuBar, so the bar is made first.
// buildParameterPanel creates the whole txt_Workup array, and buildUncertaintyPanel then places
// part of it, so these two calls cannot be swapped.
void AncillaryOffsetCalc::buildWindow() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 0, 6, 6);
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    // A QDialog has no menu bar of its own, so the layout carries it and keeps it above the
    // contents, outside the margins.
    outer->setMenuBar(menuBar);
    buildMenus();

    auto* row = new QHBoxLayout;
    auto* data = new QVBoxLayout;
    data->setSpacing(6);
    data->addWidget(buildParameterPanel());
    data->addWidget(buildUncertaintyPanel());
    // The stretch takes up spare height below the two panels, so they stay at the top when the
    // window is taller than they need.
    data->addStretch(1);
    row->addLayout(data);

    pnl_Procedure = new QFrame(this);
    pnl_Procedure->setObjectName(QStringLiteral("pnl_Procedure"));
    pnl_Procedure->setFrameShape(QFrame::StyledPanel);
    auto* pv = new QVBoxLayout(pnl_Procedure);
    pv->setContentsMargins(4, 4, 4, 4);
    pv->addWidget(header(pnl_Procedure, QStringLiteral("pnl_ProcedureHeader"),
                         QStringLiteral("Procedure")));
    buildProcedureButtons(pnl_Procedure, pv);
    txt_Procedure = new QTextBrowser(pnl_Procedure);
    txt_Procedure->setObjectName(QStringLiteral("txt_Procedure"));
    // With links opened by the browser itself, a click would make it load the link's address as a
    // new page and lose the procedure text. Turned off, a click only emits anchorClicked.
    txt_Procedure->setOpenLinks(false);
    txt_Procedure->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The part of a link after the # is an index into procedureLinks_: "#2" selects
    // procedureLinks_[2]. A fragment that is empty or not a number leaves ok false, and a negative
    // or too large index fails the range test, so such clicks do nothing.
    connect(txt_Procedure, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        bool ok = false;
        const int k = url.fragment().toInt(&ok);
        if (ok && k >= 0 && k < procedureLinks_.size())
            txt_Procedure_LinkClick(procedureLinks_[k]);
    });
    pv->addWidget(txt_Procedure, 1);
    // With the width fixed, extra window width goes to the data panels, while the stretch factor
    // above gives the text the spare height.
    pnl_Procedure->setFixedWidth(260);
    row->addWidget(pnl_Procedure);
    outer->addLayout(row);
    // Called after both data panels are built, when all the entry boxes exist.
    connectEntries();
}

// Lays the panel out on an eleven-column grid. Even columns hold the boxes and odd columns the
// narrow signs between them, so each caption must use the same even column as the box below it.
// The eleven txt_Workup boxes are also created here, including those that the uncertainty panel
// shows.
QWidget* AncillaryOffsetCalc::buildParameterPanel() {
    pnl_Parameter = new QFrame(this);
    pnl_Parameter->setObjectName(QStringLiteral("pnl_Parameter"));
    pnl_Parameter->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(pnl_Parameter);
    g->setHorizontalSpacing(3);
    g->setVerticalSpacing(2);
    QWidget* P = pnl_Parameter;

    pnl_TolHeader = header(P, QStringLiteral("pnl_TolHeader(0)"), QString());
    g->addWidget(pnl_TolHeader, 0, 0, 1, 11);

    g->addWidget(caption(P, QString(), QStringLiteral("Parameter Name")), 1, 0, 1, 3);
    g->addWidget(caption(P, QString(), QStringLiteral("Measurement Area")), 1, 4, 1, 3);
    g->addWidget(caption(P, QString(), QStringLiteral("Nominal Units")), 1, 8, 1, 3);
    txt_ParameterName = new QLineEdit(P);
    txt_ParameterName->setObjectName(QStringLiteral("txt_ParameterName"));
    g->addWidget(PanelWith(P, QStringLiteral("pnl_ParameterName"), txt_ParameterName), 2, 0, 1, 3);
    MeasAreaBox = new QComboBox(P);
    MeasAreaBox->setObjectName(QStringLiteral("MeasAreaBox"));
    g->addWidget(MeasAreaBox, 2, 4, 1, 3);
    ModeUnitsBox = new QComboBox(P);
    ModeUnitsBox->setObjectName(QStringLiteral("ModeUnitsBox"));
    g->addWidget(ModeUnitsBox, 2, 8, 1, 3);

    // The reading, full scale and range.
    Lbl[5] = caption(P, QStringLiteral("Lbl(5)"), QString());
    Lbl[11] = caption(P, QStringLiteral("Lbl(11)"), QString());
    Lbl[12] = caption(P, QStringLiteral("Lbl(12)"), QString());
    g->addWidget(Lbl[5], 3, 2);
    g->addWidget(Lbl[11], 3, 4);
    g->addWidget(Lbl[12], 3, 6);
    ModeBox = makeEntry(P, QStringLiteral("ModeBox"));
    ScaleBox = makeEntry(P, QStringLiteral("ScaleBox"));
    RangeBox = makeEntry(P, QStringLiteral("RangeBox"));
    FixedBox = makeEntry(P, QStringLiteral("FixedBox"));
    PctReadingBox = makeEntry(P, QStringLiteral("PctReadingBox"));
    PctScaleBox = makeEntry(P, QStringLiteral("PctScaleBox"));
    PctRangeBox = makeEntry(P, QStringLiteral("PctRangeBox"));
    // The position in this array is the box's PnlBox index, and it differs from the order of
    // creation above: 0 is ScaleBox, 1 RangeBox, 2 ModeBox, then FixedBox and the three
    // percentages. The grid calls below pick panels by that index, so reordering the array would
    // put boxes under the wrong captions.
    QLineEdit* boxes[7] = {ScaleBox, RangeBox, ModeBox, FixedBox,
                           PctReadingBox, PctScaleBox, PctRangeBox};
    for (int i = 0; i < 7; ++i) {
        PnlBox[std::size_t(i)] = PanelWith(P, indexed("PnlBox", i), boxes[i]);
        // The dialog sees these boxes' events before the boxes do, through its own event filter.
        boxes[i]->installEventFilter(this);
    }
    // On screen the row runs PnlBox 2, 0, 1: ModeBox under Lbl(5), ScaleBox under Lbl(11) and
    // RangeBox under Lbl(12).
    g->addWidget(PnlBox[2], 4, 2);
    g->addWidget(PnlBox[0], 4, 4);
    g->addWidget(PnlBox[1], 4, 6);

    // The limits row: L = fixed + % of reading + % of scale + % of range.
    Lbl_ComputedOffset = caption(P, QStringLiteral("Lbl_ComputedOffset"), QString());
    Lbl[0] = caption(P, QStringLiteral("Lbl(0)"), QStringLiteral("Fixed"));
    Lbl[1] = caption(P, QStringLiteral("Lbl(1)"), QString());
    Lbl[2] = caption(P, QStringLiteral("Lbl(2)"), QString());
    Lbl[3] = caption(P, QStringLiteral("Lbl(3)"), QString());
    Lbl[4] = caption(P, QStringLiteral("Lbl(4)"), QString());
    g->addWidget(Lbl_ComputedOffset, 5, 0);
    g->addWidget(Lbl[0], 5, 2);
    g->addWidget(Lbl[1], 5, 4);
    g->addWidget(Lbl[2], 5, 6);
    g->addWidget(Lbl[3], 5, 8);
    g->addWidget(Lbl[4], 5, 10);
    pnl_AncillaryOffset = resultPanel(P, QStringLiteral("pnl_AncillaryOffset"));
    // The result stands left of the equals sign and the four terms follow in PnlBox order 3 to 6,
    // in columns 2, 4, 6 and 8, with the plus signs in the odd columns between them.
    g->addWidget(pnl_AncillaryOffset, 6, 0);
    g->addWidget(sign(P, QStringLiteral("=")), 6, 1);
    g->addWidget(PnlBox[3], 6, 2);
    g->addWidget(sign(P, QStringLiteral("+")), 6, 3);
    g->addWidget(PnlBox[4], 6, 4);
    g->addWidget(sign(P, QStringLiteral("+")), 6, 5);
    g->addWidget(PnlBox[5], 6, 6);
    g->addWidget(sign(P, QStringLiteral("+")), 6, 7);
    g->addWidget(PnlBox[6], 6, 8);
    OffsetUnitsBox = new QComboBox(P);
    OffsetUnitsBox->setObjectName(QStringLiteral("OffsetUnitsBox"));
    g->addWidget(OffsetUnitsBox, 6, 10);

    // Confidence, coverage factor, sample size and the standard uncertainty.
    for (int i = 0; i <= 10; ++i) {
        // All eleven boxes start as children of the dialog because two panels share them. Boxes 5,
        // 7, 8 and 10 are placed below; 0 to 4, 6 and 9 are placed by buildUncertaintyPanel. An
        // index added here also needs a place in one of the panels, or its box has no position in
        // any layout.
        txt_Workup[std::size_t(i)] = makeEntry(this, indexed("txt_Workup", i));
        txt_Workup[std::size_t(i)]->installEventFilter(this);
    }
    Lbl[6] = caption(P, QStringLiteral("Lbl(6)"), QString());
    g->addWidget(Lbl[6], 7, 0);
    g->addWidget(caption(P, QStringLiteral("Lbl_CoverageFactor"), QStringLiteral("Coverage Factor")),
                 7, 2);
    Lbl_DegFreedom = caption(P, QStringLiteral("Lbl_DegFreedom"), QString());
    g->addWidget(Lbl_DegFreedom, 7, 4);
    Lbl[10] = caption(P, QStringLiteral("Lbl(10)"), QString());
    g->addWidget(Lbl[10], 7, 8);
    g->addWidget(PanelWith(P, indexed("pnl_Workup", 5), txt_Workup[5]), 8, 0);
    g->addWidget(sign(P, QStringLiteral("%")), 8, 1);
    g->addWidget(PanelWith(P, indexed("pnl_Workup", 10), txt_Workup[10]), 8, 2);
    g->addWidget(PanelWith(P, indexed("pnl_Workup", 7), txt_Workup[7]), 8, 4);
    cmd_DegFreedom = new QPushButton(QStringLiteral("Estimate"), P);
    cmd_DegFreedom->setObjectName(QStringLiteral("cmd_DegFreedom"));
    // A push button in a QDialog is an auto-default button unless told otherwise, and pressing
    // Enter in an entry box could then click it.
    cmd_DegFreedom->setAutoDefault(false);
    cmd_DegFreedom->setCursor(Qt::PointingHandCursor);
    g->addWidget(cmd_DegFreedom, 8, 6);
    // Runs the same command as the Deg Freedom entry on the menu bar, so both routes behave alike.
    connect(cmd_DegFreedom, &QPushButton::clicked, this, [this] { mnu_External_Click(0); });
    g->addWidget(PanelWith(P, indexed("pnl_Workup", 8), txt_Workup[8]), 8, 8);
    pnl_UncertaintyUnits = unitsPanel(P, QStringLiteral("pnl_UncertaintyUnits"));
    g->addWidget(pnl_UncertaintyUnits, 8, 10);
    // Spare width is shared equally by the even columns, which leaves the sign columns as narrow
    // as their text.
    for (int c : {0, 2, 4, 6, 8, 10})
        g->setColumnStretch(c, 1);
    return pnl_Parameter;
}

// Must run after buildParameterPanel, since it places txt_Workup boxes made there. Its grid has
// nine columns, again with boxes in the even ones and signs in the odd ones, and full-width rows
// span all nine.
QWidget* AncillaryOffsetCalc::buildUncertaintyPanel() {
    pnl_Uncertainty = new QFrame(this);
    pnl_Uncertainty->setObjectName(QStringLiteral("pnl_Uncertainty"));
    pnl_Uncertainty->setFrameShape(QFrame::StyledPanel);
    QWidget* U = pnl_Uncertainty;
    auto* g = new QGridLayout(U);
    g->setHorizontalSpacing(3);
    g->setVerticalSpacing(2);
    pnl_CorrHeader[0] = header(U, QStringLiteral("pnl_CorrHeader(0)"), QString());
    g->addWidget(pnl_CorrHeader[0], 0, 0, 1, 9);

    // The reference value, in correction mode only.
    pnl_Reference = new QFrame(U);
    pnl_Reference->setObjectName(QStringLiteral("pnl_Reference"));
    // The label, box and units sit in a frame of their own, so showing or hiding pnl_Reference
    // acts on all three together.
    auto* rh = new QHBoxLayout(pnl_Reference);
    rh->setContentsMargins(0, 0, 0, 0);
    Lbl[7] = new QLabel(QStringLiteral("Reference Value"), pnl_Reference);
    Lbl[7]->setObjectName(QStringLiteral("Lbl(7)"));
    rh->addWidget(Lbl[7]);
    rh->addWidget(PanelWith(pnl_Reference, indexed("pnl_Workup", 0), txt_Workup[0]));
    pnl_Units[0] = unitsPanel(pnl_Reference, indexed("pnl_Units", 0));
    rh->addWidget(pnl_Units[0]);
    rh->addStretch(1);
    g->addWidget(pnl_Reference, 1, 0, 1, 9);

    // correction = E x V x D x S
    Lbl_CorrectionLabel = caption(U, QStringLiteral("Lbl_CorrectionLabel"), QString());
    Lbl_Coefficient = caption(U, QStringLiteral("Lbl_Coefficient"), QString());
    Lbl_UnitsAdjustment = caption(U, QStringLiteral("Lbl_UnitsAdjustment"), QString());
    Lbl_Deviation = caption(U, QStringLiteral("Lbl_Deviation"), QString());
    Lbl_MeasuredValue = caption(U, QStringLiteral("Lbl_MeasuredValue"), QString());
    g->addWidget(Lbl_CorrectionLabel, 2, 0);
    g->addWidget(Lbl_Coefficient, 2, 2);
    g->addWidget(Lbl_UnitsAdjustment, 2, 4);
    g->addWidget(Lbl_Deviation, 2, 6);
    g->addWidget(Lbl_MeasuredValue, 2, 8);
    pnl_Correction = resultPanel(U, QStringLiteral("pnl_Correction"));
    g->addWidget(pnl_Correction, 3, 0);
    g->addWidget(sign(U, QStringLiteral("=")), 3, 1);
    // The factors do not follow index order: from left to right they are txt_Workup 1, 2, 4 and 3.
    // The deviation is box 4 and the measured value box 3, so putting the indexes in sequence
    // would set these two under each other's captions.
    g->addWidget(PanelWith(U, indexed("pnl_Workup", 1), txt_Workup[1]), 3, 2);
    g->addWidget(sign(U, QStringLiteral("x")), 3, 3);
    g->addWidget(PanelWith(U, indexed("pnl_Workup", 2), txt_Workup[2]), 3, 4);
    g->addWidget(sign(U, QStringLiteral("x")), 3, 5);
    g->addWidget(PanelWith(U, indexed("pnl_Workup", 4), txt_Workup[4]), 3, 6);
    g->addWidget(sign(U, QStringLiteral("x")), 3, 7);
    g->addWidget(PanelWith(U, indexed("pnl_Workup", 3), txt_Workup[3]), 3, 8);

    // Where the subject parameter value comes from.
    auto* source = new QFrame(U);
    source->setObjectName(QStringLiteral("pnl_ParamValue"));
    auto* sv = new QVBoxLayout(source);
    sv->setContentsMargins(2, 0, 2, 0);
    sv->setSpacing(0);
    // The group makes the three choices exclusive, and each button's id in it equals its index in
    // opt_ParamValue.
    auto* group = new QButtonGroup(this);
    const char* const sources[] = {"Use Nominal Value", "Use Sample Mean Value", "Other"};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(QString::fromLatin1(sources[i]), source);
        o->setObjectName(indexed("opt_ParamValue", i));
        group->addButton(o, i);
        sv->addWidget(o);
        // clicked comes from the user's click and not from setChecked, so code can select an
        // option without running the handler. It also comes when the option clicked is already
        // selected.
        connect(o, &QRadioButton::clicked, this, [this, i] { opt_ParamValue_Click(i); });
        opt_ParamValue[std::size_t(i)] = o;
    }
    g->addWidget(source, 4, 6, 1, 3, Qt::AlignRight);

    // The coefficient and the uncertainty of the correction.
    pnl_CorrHeader[1] = header(U, QStringLiteral("pnl_CorrHeader(1)"), QString());
    g->addWidget(pnl_CorrHeader[1], 5, 0, 1, 9);
    Lbl[8] = caption(U, QStringLiteral("Lbl(8)"), QString());
    Lbl[9] = caption(U, QStringLiteral("Lbl(9)"), QString());
    g->addWidget(Lbl[8], 6, 0);
    g->addWidget(Lbl[9], 6, 4);
    g->addWidget(PanelWith(U, indexed("pnl_Workup", 9), txt_Workup[9]), 7, 0);
    // The units labels are not numbered like the boxes they stand beside: pnl_Units(3) belongs to
    // txt_Workup(9), and pnl_Units(2) to txt_Workup(6).
    pnl_Units[3] = unitsPanel(U, indexed("pnl_Units", 3));
    g->addWidget(pnl_Units[3], 7, 1, 1, 3);
    g->addWidget(PanelWith(U, indexed("pnl_Workup", 6), txt_Workup[6]), 7, 4);
    pnl_Units[2] = unitsPanel(U, indexed("pnl_Units", 2));
    g->addWidget(pnl_Units[2], 7, 5, 1, 3);
    // This label is in no layout. It is hidden because it would otherwise appear in the panel's
    // top left corner, over the header. The label still exists, so pnl_Units[1] is a valid
    // pointer.
    pnl_Units[1] = unitsPanel(U, indexed("pnl_Units", 1));
    pnl_Units[1]->hide();
    // The user cannot type in these three boxes, but code can still set their text. Box 8 sits on
    // the parameter panel and can be reached here because that panel is built first.
    for (int i : {6, 8, 9})
        txt_Workup[std::size_t(i)]->setReadOnly(true);

    // The corrections to apply to the measured samples.
    auto* apply = new QHBoxLayout;
    const char* const applyCaptions[] = {"Apply Correction to Subject Parameter Sample",
                                         "Apply Correction to Meas Parameter Sample"};
    // Each pass builds one frame with a check box and its own Add and Subtract pair: 0 for the
    // subject parameter sample, 1 for the measurement parameter sample.
    for (int i = 0; i < 2; ++i) {
        auto* f = new QFrame(U);
        f->setObjectName(indexed("pnl_IncludeCorrection", i));
        f->setFrameShape(QFrame::StyledPanel);
        auto* fv = new QVBoxLayout(f);
        fv->setContentsMargins(4, 2, 4, 2);
        auto* chk = new QCheckBox(QString::fromLatin1(applyCaptions[i]), f);
        chk->setObjectName(indexed("chk_ApplyCorrection", i));
        fv->addWidget(chk);
        auto* fh = new QHBoxLayout;
        // A separate group for each frame keeps the pairs independent, so choosing Subtract for
        // one sample leaves the other sample's choice alone.
        auto* options = new QButtonGroup(this);
        for (int j = 0; j < 2; ++j) {
            // Flattens frame and button into one index: 0 and 1 are Add and Subtract for the
            // subject sample, 2 and 3 the same for the measurement sample. For example, i = 1 and
            // j = 1 give 3. An even index therefore means Add and an odd one Subtract.
            const int o = 2 * i + j;
            auto* b = new QRadioButton(j == 0 ? QStringLiteral("Add") : QStringLiteral("Subtract"), f);
            b->setObjectName(indexed("opt_IncludeCorrection", o));
            // No id is passed, so the group assigns negative ids of its own. Find a button by its
            // place in opt_IncludeCorrection, not by its group id.
            options->addButton(b);
            fh->addWidget(b);
            opt_IncludeCorrection[std::size_t(o)] = b;
        }
        fh->addStretch(1);
        fv->addLayout(fh);
        chk_ApplyCorrection[std::size_t(i)] = chk;
        pnl_IncludeCorrection[std::size_t(i)] = f;
        apply->addWidget(f);
    }
    g->addLayout(apply, 8, 0, 1, 9);
    for (int c : {0, 2, 4, 6, 8})
        g->setColumnStretch(c, 1);
    return pnl_Uncertainty;
}

// Entries appear on the bar in the order they are added here, so moving a block moves its menu.
// menuBar must already exist.
void AncillaryOffsetCalc::buildMenus() {
    // With a null menu the action goes straight on the bar and acts as a command when clicked,
    // with no drop-down list. Otherwise it becomes an item of the given menu.
    const auto item = [this](QMenu* menu, const QString& name, const QString& text) {
        auto* a = menu ? menu->addAction(text) : menuBar->addAction(text);
        a->setObjectName(name);
        return a;
    };
    mnu_OK = item(nullptr, QStringLiteral("mnu_OK"), QStringLiteral("&OK"));
    connect(mnu_OK, &QAction::triggered, this, [this] { mnu_OK_Click(); });
    mnu_Cancel = item(nullptr, QStringLiteral("mnu_Cancel"), QStringLiteral("&Cancel"));
    connect(mnu_Cancel, &QAction::triggered, this, [this] { mnu_Cancel_Click(); });
    mnu_External[0] = item(nullptr, indexed("mnu_External", 0), QStringLiteral("Deg &Freedom"));
    mnu_External[1] = item(nullptr, indexed("mnu_External", 1), QStringLiteral("&Database"));
    // Only the first two entries are connected, because mnu_External[2] is the Run menu's own
    // action, which opens a list instead of running a command.
    for (int i = 0; i < 2; ++i)
        connect(mnu_External[std::size_t(i)], &QAction::triggered, this,
                [this, i] { mnu_External_Click(i); });
    QMenu* run = addRunMenu(
        menuBar,
        {.menu = QStringLiteral("mnu_Run"), .item = QStringLiteral("mnu_Run(%1)"), .separator = 3},
        this, [this](int i) { mnu_Run_Click(i); }, mnu_Run);
    // Storing the menu's action lets the Run menu be enabled, disabled or hidden through the
    // mnu_External array like the two plain commands. The object name set next belongs to this
    // action, not to the menu.
    mnu_External[2] = run->menuAction();
    mnu_External[2]->setObjectName(indexed("mnu_External", 2));
    mnu_Units = item(nullptr, QStringLiteral("mnu_Units"), QStringLiteral("&Units"));
    connect(mnu_Units, &QAction::triggered, this, [this] { mnu_Units_Click(); });
    auto* options = menuBar->addMenu(QStringLiteral("Op&tions"));
    options->setObjectName(QStringLiteral("mnu_Options"));
    // The "-" is never shown. It fills position 2, where the separator goes, so that the texts,
    // the mnu_Options_Action indexes and the numbers passed to the handler all agree.
    const char* const opts[] = {"Display &Sample Size", "Display &Degrees of Freedom", "-",
                                "Uncertainty due to Environmental &Correction",
                                "Uncertainty due to Environmental &Variations"};
    for (int i = 0; i < 5; ++i) {
        if (i == 2) {
            mnu_Options_Action[2] = options->addSeparator();
            mnu_Options_Action[2]->setObjectName(indexed("mnu_Options_Action", 2));
            continue;
        }
        QAction* a = item(options, indexed("mnu_Options_Action", i), QString::fromLatin1(opts[i]));
        // The items are in no action group, so Qt flips only the mark of the one clicked. A click
        // on an item already marked would clear it and leave its pair with no mark; optionsClicked
        // sets the marks again from the worksheet's state.
        a->setCheckable(true);
        // triggered is not emitted by setChecked, so optionsClicked can change the marks without
        // starting this handler again.
        connect(a, &QAction::triggered, this, [this, i] { mnu_Options_Action_Click(i); });
        mnu_Options_Action[std::size_t(i)] = a;
    }
    auto* procedure = menuBar->addMenu(QStringLiteral("&Procedure"));
    procedure->setObjectName(QStringLiteral("mnu_Procedure"));
    // The text suits the procedure panel as buildWindow leaves it, which is visible.
    mnu_ViewProcedure = item(procedure, QStringLiteral("mnu_ViewProcedure"),
                             QStringLiteral("&Hide Procedure"));
    mnu_Print = item(procedure, QStringLiteral("mnu_Print"), QStringLiteral("&Print"));
    mnu_Preview = item(procedure, QStringLiteral("mnu_Preview"), QStringLiteral("Print Pre&view"));
    connect(mnu_ViewProcedure, &QAction::triggered, this, [this] { mnu_ViewProcedure_Click(); });
    connect(mnu_Print, &QAction::triggered, this, [this] { mnu_Print_Click(); });
    connect(mnu_Preview, &QAction::triggered, this, [this] { mnu_Preview_Click(); });
    mnu_Notes = item(nullptr, QStringLiteral("mnu_Notes"), QStringLiteral("&Notes"));
    mnu_Help = item(nullptr, QStringLiteral("mnu_Help"), QStringLiteral("&Help"));
    connect(mnu_Notes, &QAction::triggered, this, [this] { mnu_Notes_Click(); });
    connect(mnu_Help, &QAction::triggered, this, [this] { mnu_Help_Click(); });
}

// The Options items keep showing the mode and the display the worksheet has.
void AncillaryOffsetCalc::optionsClicked() {
    // Items 0 and 1 are opposites taken from one flag, so exactly one is marked. With
    // DegreesOfFreedomShown false, Display Sample Size has the mark.
    mnu_Options_Action[0]->setChecked(!DegreesOfFreedomShown);
    mnu_Options_Action[1]->setChecked(DegreesOfFreedomShown);
    // Mode 0 marks the correction item and any other value the variations item, so this pair too
    // has exactly one mark.
    mnu_Options_Action[3]->setChecked(VariationMode == 0);
    mnu_Options_Action[4]->setChecked(VariationMode != 0);
}

// Opens the worksheet and does not return until it closes, since exec runs its own event loop. The
// window can therefore live on the stack. The value exec returns is not used: the outcome reaches
// the caller through the two receivers, which are handed over before exec because the user can
// finish or cancel as soon as it runs.
void ShowAncillaryOffsetCalc(const StateGroups& groups, const WorksheetServices& services,
                             int parameter, QWidget* parent,
                             ResultReceiver<EnvironmentParameterResult> receiver,
                             CancelReceiver cancelled) {
    AncillaryOffsetCalc w(AncillaryOffsetCalc::partsOf(groups, parameter), services, parent);
    w.setResultReceiver(std::move(receiver), std::move(cancelled));
    w.exec();
}

// Picks out of the program's state the parts this worksheet works with, before any window exists.
// groups is const, yet its analysis and session can be bound to non-const references here, so the
// state behind them is open to change.
AncillaryOffsetParts AncillaryOffsetCalc::partsOf(const StateGroups& groups, int parameter) {
    Analysis& a = groups.analysis;
    Session& s = groups.session;
    // Designated initializers must follow the order in which AncillaryOffsetParts declares its
    // fields, so a new entry has to go in at the matching place.
    return {.environment = a.environment,
            .sessionSlots = environment::sessionSlotsOf(s),
            .subjectParameter = a.records.SUParameter,
            .mainTable = a.mainTable,
            .subjectValue = environment::subjectValueSourcesOf(a, s),
            .measurementArea = a.records.MeasurementArea,
            .unitsDatabasePath = groups.settings.UnitsDatabasePath,
            .parameter = parameter,
            .worksheetOpen = s.EnvWorksheetOpen,
            .degreesOfFreedomShown = s.AncillaryDegFreedomOption,
            .analysisChanged = s.AnalysisChanged,
            .userEdited = s.UserEdited,
            .errorFlag = s.ErrorFlag,
            .templateUpdateInProgress = s.TemplateUpdateInProgress,
            .currentScreen = s.CurrentScreen,
            .callerScreen = s.CallerScreen,
            .calculatorDeltaConfidence = s.DofCalcDeltaConfidence,
            .calculatorDeltaLimits = s.DofCalcDeltaLimits,
            .screenScaleX = s.ScreenScaleX};
}
