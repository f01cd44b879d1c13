/*
 * Builds the unit and parameter sections of the template window and keeps their boxes and lists in
 * step with the working records session_.TemplateItem and session_.TemplateParameter. A key press
 * passes eventFilter, which raises session_.UserEdited for numeric boxes; the box's _Change
 * handler then stores the text, and its _LostFocus handler refuses or rewrites it. A units choice
 * runs a _SelectionChanged handler, which recomputes factor and digits and tells the rest of the
 * window by signals. Handlers that test ScreenUpdating stay quiet while the program itself fills
 * the widgets. Both build methods must run before connectHandlers.
 */
#include "screens/template/TemplateIdentificationPanel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "core/MainScreenLogic.h"
#include "core/TemplateBiasData.h"
#include "core/TemplateDisplay.h"
#include "core/TemplateIdentification.h"
#include "data/UnitsDatabase.h"
#include "data/ui/UnitsSelection.h"
#include "model/Screens.h"
#include "model/TemplateLimits.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "screens/template/TemplateEntryCheck.h"
#include "screens/template/TemplateFields.h"
#include "ui/EntryFocus.h"
#include "ui/EntryHelpers.h"
#include "ui/SharedResources.h"

using namespace templatefields;

namespace {

bool editsOrEnters(const QKeyEvent& key) {
    return IsEnterKey(key) || KeyEditsText(key);
}

// Compared for equality with the units text, so just this exact lower-case spelling switches the
// tolerance units to their relative handling.
const QString kPpm = QStringLiteral("ppm");

// Takes out spaces wherever they stand and works on a copy. A text of three spaces therefore
// counts as empty for the callers that test the result.
QString withoutBlanks(const QString& text) {
    QString s = text;
    s.remove(QLatin1Char(' '));
    return s;
}

QString shownNumber(double value, const QString& format) {
    return format.isEmpty() ? plainNumberText(value) : formatNumber(value, format);
}

// The cast is unchecked, so the event passed in has to be a FocusIn or FocusOut.
bool isRealFocusChange(QEvent* event) {
    return movesBetweenControls(*static_cast<QFocusEvent*>(event));
}

// A text that yields no number counts as 0, so an Up click on such a box arrives at 1.
double boxNumber(const QLineEdit* box) {
    return BiasEntryNumber(box->text()).value_or(0.0);
}

QToolButton* arrowButton(QWidget* parent, const QString& name, Qt::ArrowType arrow) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setArrowType(arrow);
    b->setAutoRaise(true);
    b->setFixedSize(14, 9);
    return b;
}

// An up-down pair at the right edge of an entry's panel.
void addSpin(QLineEdit* box, const QString& name, std::array<QToolButton*, 2>& buttons) {
    // The box must already sit in its valuePanel. That panel is then its parent, and the arrows
    // are appended to the panel's layout, to the right of the box.
    QWidget* panel = box->parentWidget();
    auto* spin = new QWidget(panel);
    spin->setObjectName(name);
    auto* v = new QVBoxLayout(spin);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    buttons[0] = arrowButton(spin, name + QStringLiteral("(Up)"), Qt::UpArrow);
    buttons[1] = arrowButton(spin, name + QStringLiteral("(Down)"), Qt::DownArrow);
    v->addWidget(buttons[0]);
    v->addWidget(buttons[1]);
    if (QLayout* l = panel->layout())
        l->addWidget(spin);
}

// Tab goes through the boxes in the order given: the layout's, row by row.
void chainTabs(const std::vector<QWidget*>& order) {
    // One call links one pair of neighbours: boxes A, B and C give A-B and B-C. A list with fewer
    // than two boxes links nothing.
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

}  // namespace

// The host is also the QObject parent and so deletes this panel. The panel is no widget itself:
// its boxes are created as children of the host, and none exist until the build methods have run.
TemplateIdentificationPanel::TemplateIdentificationPanel(const StateGroups& groups,
                                                         bool& screenUpdating,
                                                         TemplateEntryCheck& entries, QWidget* host)
    : QObject(host),
      analysis_(groups.analysis),
      session_(groups.session),
      settings_(groups.settings),
      ScreenUpdating(screenUpdating),
      entries_(entries),
      host_(host) {
    setObjectName(QStringLiteral("IdentificationPanel"));
}

// The boxes start as children of the host and move under their panels and the frame as the layouts
// take them. Lookups by name from the host still find them, because findChild searches the whole
// tree below it. The returned frame is left for the caller to place.
QWidget* TemplateIdentificationPanel::buildUnitFrame() {
    QWidget* const w = host_;
    QGridLayout* g =
        sectionGrid(w, QStringLiteral("Frame1"), pnl_Unit_Hdr, QStringLiteral("pnl_Unit_Hdr"));
    QWidget* frame = g->parentWidget();

    ManufacturerBox = entry(w, QStringLiteral("ManufacturerBox"));
    ModelNumberBox = entry(w, QStringLiteral("ModelNumberBox"));
    OptionBox = entry(w, QStringLiteral("OptionBox"));
    SerialNumberBox = entry(w, QStringLiteral("SerialNumberBox"));
    DescriptionBox = entry(w, QStringLiteral("DescriptionBox"));
    ClassCodeBox = entry(w, QStringLiteral("ClassCodeBox"));
    txt_ClassDescription = entry(w, QStringLiteral("txt_ClassDescription"));
    PIDNumberBox = entry(w, QStringLiteral("PIDNumberBox"));
    ControlNumberBox = entry(w, QStringLiteral("ControlNumberBox"));
    LocationBox = entry(w, QStringLiteral("LocationBox"));
    BuildingBox = entry(w, QStringLiteral("BuildingBox"));
    RoomNumberBox = entry(w, QStringLiteral("RoomNumberBox"));
    DepartmentBox = entry(w, QStringLiteral("DepartmentBox"));
    DeptNumberBox = entry(w, QStringLiteral("DeptNumberBox"));
    UserBox = entry(w, QStringLiteral("UserBox"));
    SystemIDBox = entry(w, QStringLiteral("SystemIDBox"));
    RecallIntervalBox = entry(w, QStringLiteral("RecallIntervalBox"));
    RecallIntervalUnitsBox = new QComboBox(w);
    RecallIntervalUnitsBox->setObjectName(QStringLiteral("RecallIntervalUnitsBox"));

    // One label and box pair of the grid. The label number goes into the names of the label and of
    // the box's panel; a negative one marks an unused slot. The span counts the grid columns of
    // the box, not of the pair.
    struct Cell {
        int label;
        const char* caption;
        QWidget* box;
        int span;
    };
    // The order of this table sets both the grid position and the tab order. The label numbers are
    // names and not positions, so a field that is moved has to keep its number.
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
    std::vector<QWidget*> tabs;
    for (const auto& row : rows) {
        int col = 0;
        for (const Cell& c : row) {
            // An unused slot is skipped without moving col on, so it leaves no gap before a cell
            // that follows it.
            if (c.label < 0)
                continue;
            tabs.push_back(c.box);
            g->addWidget(fieldLabel(w, c.label, QString::fromLatin1(c.caption)), r, col);
            QWidget* box = c.box;
            // Line edits get the sunken panel, which connectHandlers later needs to attach the
            // arrows; any other widget goes into the grid bare.
            if (qobject_cast<QLineEdit*>(box))
                box = valuePanel(w, QStringLiteral("TextPanel(%1)").arg(c.label), box);
            g->addWidget(box, r, col + 1, 1, c.span == 3 ? 3 : 1);
            // A pair takes one column for the label and one or three for the box. Description has
            // its label in column 0 and its box in columns 1 to 3, so col becomes 4; Control
            // Number then gets its label in 4 and its box in 5.
            col += c.span == 3 ? 4 : 2;
        }
        ++r;
    }
    // After five rows r is 6, so this is row 5, column 7: straight below the Recall Interval box
    // of row 4. The list is not in the table, which is why it joins the tab order separately.
    g->addWidget(RecallIntervalUnitsBox, r - 1, 7);
    tabs.push_back(RecallIntervalUnitsBox);
    chainTabs(tabs);
    // The odd columns hold the boxes and share the spare width; the label columns between them
    // keep the width of their captions.
    for (int c = 1; c < 8; c += 2)
        g->setColumnStretch(c, 1);
    return frame;
}

// Grid positions and tab order are two separate lists here, unlike in the unit section, so a field
// that is moved may need a change in both.
QWidget* TemplateIdentificationPanel::buildParameterFrame() {
    QWidget* const w = host_;
    QGridLayout* g = sectionGrid(w, QStringLiteral("Frame2"), pnl_Parameter_Hdr,
                                 QStringLiteral("pnl_Parameter_Hdr"));
    QWidget* frame = g->parentWidget();

    ParameterNameBox = entry(w, QStringLiteral("ParameterNameBox"));
    Qualifier1Box = entry(w, QStringLiteral("Qualifier1Box"));
    Qualifier2Box = entry(w, QStringLiteral("Qualifier2Box"));
    NominalValueBox = entry(w, QStringLiteral("NominalValueBox"));
    UpperScaleLimitBox = entry(w, QStringLiteral("UpperScaleLimitBox"));
    CalIntervalBox = entry(w, QStringLiteral("CalIntervalBox"));
    RangeLimitBox[0] = entry(w, QStringLiteral("RangeLimitBox(0)"));
    RangeLimitBox[1] = entry(w, QStringLiteral("RangeLimitBox(1)"));
    auto combo = [w](const char* name) {
        auto* c = new QComboBox(w);
        c->setObjectName(QString::fromLatin1(name));
        // A long unit list scrolls inside its popup instead of running off the screen.
        c->setMaxVisibleItems(20);
        // The width is taken from a fixed count of characters and not from the longest entry, so
        // refilling a list with the units of another area does not resize the section.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(8);
        return c;
    };
    MeasurementAreaBox = combo("MeasurementAreaBox");
    NominalUnitsBox = combo("NominalUnitsBox");
    OffsetUnitsBox = combo("OffsetUnitsBox");
    CalIntervalUnitsBox = combo("CalIntervalUnitsBox");

    auto panel = [w](QLineEdit* e) { return valuePanel(w, e->objectName() + "Panel", e); };
    g->addWidget(fieldLabel(w, 17, QStringLiteral("Parameter")), 1, 0);
    g->addWidget(panel(ParameterNameBox), 1, 1);
    g->addWidget(fieldLabel(w, 18, QStringLiteral("Qualifier 1")), 1, 2);
    g->addWidget(panel(Qualifier1Box), 1, 3);
    g->addWidget(fieldLabel(w, 19, QStringLiteral("Qualifier 2")), 1, 4);
    // This row has three pairs instead of four, so the last box runs over columns 5 to 7 to reach
    // the right edge.
    g->addWidget(panel(Qualifier2Box), 1, 5, 1, 3);

    g->addWidget(fieldLabel(w, 21, QStringLiteral("Measurement Area")), 2, 0);
    g->addWidget(MeasurementAreaBox, 2, 1);
    g->addWidget(fieldLabel(w, 23, QStringLiteral("Nominal Units")), 2, 2);
    g->addWidget(NominalUnitsBox, 2, 3);
    // setToleranceUnitsCaption finds this label by its number 20, so the number must stay the same
    // in both places.
    g->addWidget(fieldLabel(w, 20, QStringLiteral("Tolerance Units")), 2, 4);
    g->addWidget(OffsetUnitsBox, 2, 5);
    g->addWidget(fieldLabel(w, 22, QStringLiteral("Nominal Value")), 2, 6);
    g->addWidget(panel(NominalValueBox), 2, 7);

    g->addWidget(fieldLabel(w, 28, QStringLiteral("Range Limits")), 3, 0);
    // Both limits share the single grid cell beside their label, the lower one (index 0) on the
    // left and the upper one (index 1) on the right.
    auto* range = new QHBoxLayout;
    range->addWidget(panel(RangeLimitBox[0]));
    range->addWidget(panel(RangeLimitBox[1]));
    g->addLayout(range, 3, 1);
    g->addWidget(fieldLabel(w, 10, QStringLiteral("Full Scale")), 3, 2);
    g->addWidget(panel(UpperScaleLimitBox), 3, 3);
    g->addWidget(fieldLabel(w, 24, QStringLiteral("Cal Interval")), 3, 4);
    g->addWidget(panel(CalIntervalBox), 3, 5);
    g->addWidget(CalIntervalUnitsBox, 3, 6, 1, 2);
    // The measurement area comes before the units lists it fills.
    chainTabs({ParameterNameBox, Qualifier1Box, Qualifier2Box, MeasurementAreaBox, NominalUnitsBox,
               OffsetUnitsBox, NominalValueBox, RangeLimitBox[0], RangeLimitBox[1],
               UpperScaleLimitBox, CalIntervalBox, CalIntervalUnitsBox});
    for (int c = 1; c < 8; c += 2)
        g->setColumnStretch(c, 1);
    return frame;
}

// Call this once, after both build methods; a second call would connect the handlers again and run
// them twice for a change. The event filter sees a key before the box does, so UserEdited is
// already raised when the text signals that the key causes arrive.
void TemplateIdentificationPanel::connectHandlers() {
    for (const IdentificationField& f : identificationFields()) {
        // The field table refers to its boxes by object name. An entry with no line edit of that
        // name below the host is passed over, so renaming a box silently takes it out of this
        // wiring.
        auto* box = host_->findChild<QLineEdit*>(QString::fromLatin1(f.box));
        if (!box)
            continue;
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this, box] { IdentificationBox_Change(box); });
        // A paste is cut to the field; a text from a file is kept whole.
        const int length = f.maxLength;
        connect(box, &QLineEdit::textEdited, this, [box, length](const QString& text) {
            // setText emits textChanged but not textEdited, so this does not call itself again.
            // The change handler reads the box and thus stores the shortened text: with a length
            // of 10, a pasted text of 14 characters keeps its first 10.
            if (text.size() > length)
                box->setText(text.left(length));
        });
    }
    for (QComboBox* c : {MeasurementAreaBox, NominalUnitsBox, OffsetUnitsBox, CalIntervalUnitsBox,
                         RecallIntervalUnitsBox})
        c->installEventFilter(this);
    // currentIndexChanged reports program changes too, while activated reports a user's pick, even
    // one of the entry already shown. A pick that moves the index sends both, the index signal
    // first; the remembered Last indexes let the handlers tell whether there is still something to
    // do.
    connect(MeasurementAreaBox, &QComboBox::currentIndexChanged, this,
            [this] { MeasurementAreaBox_SelectionChanged(); });
    connect(MeasurementAreaBox, &QComboBox::activated, this,
            [this] { MeasurementAreaBox_SelectionConfirmed(); });
    connect(NominalUnitsBox, &QComboBox::currentIndexChanged, this,
            [this] { NominalUnitsBox_SelectionChanged(); });
    connect(NominalUnitsBox, &QComboBox::activated, this,
            [this] { NominalUnitsBox_SelectionConfirmed(); });
    connect(OffsetUnitsBox, &QComboBox::currentIndexChanged, this,
            [this] { OffsetUnitsBox_SelectionChanged(); });
    connect(OffsetUnitsBox, &QComboBox::activated, this,
            [this] { OffsetUnitsBox_SelectionConfirmed(); });
    connect(CalIntervalUnitsBox, &QComboBox::currentIndexChanged, this,
            [this] { CalIntervalUnitsBox_SelectionChanged(); });
    connect(CalIntervalUnitsBox, &QComboBox::activated, this,
            [this] { IntervalUnitsBox_SelectionConfirmed(CalIntervalUnitsBox); });
    connect(RecallIntervalUnitsBox, &QComboBox::currentIndexChanged, this,
            [this] { RecallIntervalUnitsBox_SelectionChanged(); });
    connect(RecallIntervalUnitsBox, &QComboBox::activated, this,
            [this] { IntervalUnitsBox_SelectionConfirmed(RecallIntervalUnitsBox); });

    // The full scale box gets the filter but no text handler below: its value is stored on leaving
    // or on Enter, not key by key.
    for (QLineEdit* box : {NominalValueBox, RangeLimitBox[0], RangeLimitBox[1], UpperScaleLimitBox,
                           RecallIntervalBox})
        box->installEventFilter(this);
    // These boxes store every key that leaves a number.
    for (QLineEdit* box : {NominalValueBox, RangeLimitBox[0], RangeLimitBox[1], RecallIntervalBox})
        entries_.storesWhileTyped(box);
    connect(NominalValueBox, &QLineEdit::textChanged, this, [this] { NominalValueBox_Change(); });
    for (int i = 0; i < 2; ++i)
        connect(RangeLimitBox[i], &QLineEdit::textChanged, this,
                [this, i] { RangeLimitBox_Change(i); });
    connect(RecallIntervalBox, &QLineEdit::textChanged, this,
            [this] { RecallIntervalBox_Change(); });

    CalIntervalBox->installEventFilter(this);
    // Typing commits the interval at every change; the program's own texts do not.
    connect(CalIntervalBox, &QLineEdit::textEdited, this, [this] { CalIntervalBox_Change(); });
    // The pairs are ordered up, then down, which is what the indexes 0 and 1 in the connections
    // below rely on.
    addSpin(CalIntervalBox, QStringLiteral("Spin1"), Spin1);
    addSpin(RecallIntervalBox, QStringLiteral("Spin2"), Spin2);
    connect(Spin1[0], &QToolButton::clicked, this, [this] { Spin1_UpClick(); });
    connect(Spin1[1], &QToolButton::clicked, this, [this] { Spin1_DownClick(); });
    connect(Spin2[0], &QToolButton::clicked, this, [this] { Spin2_UpClick(); });
    connect(Spin2[1], &QToolButton::clicked, this, [this] { Spin2_DownClick(); });
}

// Returning true keeps the event from the widget. That happens for a character that a full
// identification field has no room for, and when EnterCommits returns true for the full scale box;
// everything else goes on to the widget. The calibration interval has a branch of its own, because
// it is stored as it is typed and still needs a way back.
bool TemplateIdentificationPanel::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    if (widget == CalIntervalBox) {
        // Committed while typed; a text left that is no number is refused on leaving.
        if (event->type() == QEvent::FocusIn) {
            SelectAllText(CalIntervalBox);
            // The interval, its format and the shown text are remembered together. The text tells
            // CalIntervalBox_Change that the box is back where it started; the value and format
            // are what it and commitCalInterval then put back. A focus event that is no real move
            // must not replace them in the middle of an entry.
            if (isRealFocusChange(event)) {
                CalIntervalAtEntry = session_.TemplateParameter.CalInterval;
                CalIntervalFormatAtEntry = session_.TemplateParameter.CalIntervalFormat;
                CalIntervalTextAtEntry = CalIntervalBox->text();
            }
        } else if (event->type() == QEvent::FocusOut) {
            commitCalInterval(CalIntervalBox);
            // With the text forgotten, a later change such as an arrow click is read as a new
            // entry, even if it happens to arrive at the old text.
            if (isRealFocusChange(event))
                CalIntervalTextAtEntry.reset();
        } else if (event->type() == QEvent::KeyPress &&
                   editsOrEnters(*static_cast<QKeyEvent*>(event))) {
            // Set before the box handles the key, because CalIntervalBox_Change ignores a text
            // that comes while the flag is down.
            session_.UserEdited = true;
        }
        return false;
    }
    // The watched widget falls into one of three kinds: field is set for an identification box,
    // combo for a list, and neither for a numeric box. range is 0 or 1 for the two range limits
    // and -1 for the rest.
    const IdentificationField* field = identificationField(widget->objectName());
    auto* combo = qobject_cast<QComboBox*>(widget);
    const int range = widget == RangeLimitBox[0] ? 0 : (widget == RangeLimitBox[1] ? 1 : -1);
    switch (event->type()) {
        case QEvent::FocusIn:
            if (combo)
                UnitsCombo_GotFocus(combo);
            else if (field ? field->selectOnFocus : true)
                SelectAllText(widget);
            // Numeric boxes note the start of an entry, so that leaving them can tell a typed text
            // from the rounded one they showed. The cast holds because the filter is installed on
            // line edits and lists alone, and lists are ruled out here.
            if (!field && !combo && isRealFocusChange(event))
                entries_.beginEntry(static_cast<QLineEdit*>(widget));
            break;
        case QEvent::FocusOut:
            if (!isRealFocusChange(event))
                break;
            // Of the lists, just the measurement area has something to do on leaving; the others
            // have finished when the choice is made.
            if (field)
                IdentificationBox_LostFocus();
            else if (widget == MeasurementAreaBox)
                MeasurementAreaBox_LostFocus();
            else if (widget == NominalValueBox)
                NominalValueBox_LostFocus();
            else if (range >= 0)
                RangeLimitBox_LostFocus(range);
            else if (widget == UpperScaleLimitBox)
                UpperScaleLimitBox_LostFocus();
            else if (widget == RecallIntervalBox)
                RecallIntervalBox_LostFocus();
            break;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (field) {
                // A full field takes no more characters.
                auto* box = static_cast<QLineEdit*>(widget);
                // Selected text is replaced by the key and so does not count. In a field of 20
                // that is full with 5 characters selected, one key gives 20 - 5 + 1 = 16 and
                // passes; with nothing selected it gives 21 and is dropped. Backspace and similar
                // keys carry no printable text and pass.
                const QString typed = key->text();
                return !typed.isEmpty() && typed.front().isPrint() &&
                       box->text().size() - box->selectedText().size() + typed.size() >
                           field->maxLength;
            }
            // Tab, the arrows and the like type nothing: a box left with them
            // commits nothing, and no later text the program writes into a box
            // is taken for typed.
            if (combo || !editsOrEnters(*key))
                break;
            // The full scale box stores nothing while it is typed in, so Enter has to run the same
            // commit as leaving it does.
            if (widget == UpperScaleLimitBox)
                return EnterCommits(*key, session_, [this] { UpperScaleLimitBox_LostFocus(); });
            session_.UserEdited = true;
            break;
        }
        default:
            break;
    }
    return false;
}

// The result says whether the box was this panel's calibration interval, not whether its text was
// good: a refused text also returns true. False leaves the box to the caller.
bool TemplateIdentificationPanel::commitCalInterval(QLineEdit* box) {
    if (box != CalIntervalBox)
        return false;
    ParameterRecord& t = session_.TemplateParameter;
    const QString typed = CalIntervalBox->text().trimmed();
    // Nothing has to be put back for these texts, so the record is left as the typing made it.
    if (typed == kInfinitySign || ReadTypedNumber(typed).isNumber())
        return true;
    // What the keys stored on the way ("1e30" of "1e309") is no entry: the
    // interval the box had when it was entered comes back.
    t.CalInterval = CalIntervalAtEntry;
    t.CalIntervalFormat = CalIntervalFormatAtEntry;
    entries_.acceptedNumber(CalIntervalBox, formatNumber(t.CalInterval, t.CalIntervalFormat));
    // CalIntervalBox_Change returns at once without this flag, and it is needed here to bring the
    // tolerance result and the steps back to the restored interval. The flag is lowered afterwards
    // as well, because the early returns of that method leave it up.
    session_.UserEdited = true;
    CalIntervalBox_Change();
    session_.UserEdited = false;
    return true;
}

// True means the box was an identification box of this window. The name alone is not enough: the
// host must find this very box under it, so a box of the same name in another window is turned
// down. The text has been stored by the change handler already; what remains is the refresh of the
// steps.
bool TemplateIdentificationPanel::commitTextEntry(QLineEdit* box) {
    if (!box || !identificationField(box->objectName()) ||
        host_->findChild<QLineEdit*>(box->objectName()) != box)
        return false;
    IdentificationBox_LostFocus();
    return true;
}

// ---- what the panel shows

void TemplateIdentificationPanel::showIdentification() {
    // The subject screen selects the subject's stored parameter; whatever other screen is current,
    // the measuring one is used.
    const ParameterSide side = session_.CurrentScreen == Screen::SUParameterTemplate
                                   ? ParameterSide::Subject
                                   : ParameterSide::Measuring;
    const ParameterRecord& store = analysis_.records.parameter(side);
    ParameterRecord& t = session_.TemplateParameter;
    const ItemRecord& item = session_.TemplateItem;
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

    // The nominal value, its format and its units are taken over from the analysis, while the
    // other fields show the working record. This has to come before the texts below, since the
    // range limits and the full scale are written with these units.
    t.NominalUnits = store.NominalUnits;
    t.NominalValue = store.NominalValue;
    t.NominalValueFormat = store.NominalValueFormat;
    NominalValueBox->setText(
        ValueWithUnitsText(t.NominalValue, t.NominalValueFormat, t.NominalUnits));
    RecallIntervalBox->setText(formatNumber(item.RecallInterval, item.RecallIntervalFormat));
    RangeLimitBox[0]->setText(
        ValueWithUnitsText(t.LowerRangeLimit, t.RangeLimitFormat, t.NominalUnits));
    RangeLimitBox[1]->setText(
        ValueWithUnitsText(t.UpperRangeLimit, t.RangeLimitFormat, t.NominalUnits));
    UpperScaleLimitBox->setText(ValueWithUnitsText(t.FullScale, t.FullScaleFormat, t.NominalUnits));
    CalIntervalBox->setText(formatNumber(t.CalInterval, t.CalIntervalFormat));
}

void TemplateIdentificationPanel::showHeaders(bool subject) {
    pnl_Unit_Hdr->setText(subject ? QStringLiteral("  Subject Unit Identification")
                                  : QStringLiteral("  Measuring Unit Identification"));
    pnl_Parameter_Hdr->setText(subject ? QStringLiteral("  Subject Parameter Identification")
                                       : QStringLiteral("  Measuring Parameter Identification"));
}

// Adding entries to an emptied list selects the first one, so both lists stand on Hours until
// showIntervalUnits or its single-list counterparts select the units of the records.
void TemplateIdentificationPanel::fillIntervalUnitLists() {
    for (QComboBox* c : {RecallIntervalUnitsBox, CalIntervalUnitsBox}) {
        c->clear();
        c->addItems({QStringLiteral("Hours"), QStringLiteral("Days"), QStringLiteral("Weeks"),
                     QStringLiteral("Months"), QStringLiteral("Years")});
    }
}

// The unit lists come from the shared hidden lists of the units database, so
// that every window sees the same units in the same order.
void TemplateIdentificationPanel::fillUnitLists() {
    SharedResources& r = SharedResources::instance();
    // The selection handlers must not run while the lists are rebuilt: the one of the area would
    // clear the very units that are to be shown.
    const QSignalBlocker b0(MeasurementAreaBox), b1(NominalUnitsBox), b2(OffsetUnitsBox);
    MeasurementAreaBox->clear();
    if (r.MeasurementAreaBox) {
        for (int i = 0; i < r.MeasurementAreaBox->count(); ++i)
            MeasurementAreaBox->addItem(r.MeasurementAreaBox->itemText(i));
    }
    QString area = analysis_.records.MeasurementArea;
    // An area the shared list lacks is added at the end, so that the analysis can still show it.
    // An empty area selects nothing.
    if (!area.isEmpty() && MeasurementAreaBox->findText(area) < 0)
        MeasurementAreaBox->addItem(area);
    MeasurementAreaBox->setCurrentIndex(area.isEmpty() ? -1 : MeasurementAreaBox->findText(area));

    QList<UnitEntry> units;
    if (r.MeasurementAreaBox && r.NominalUnitsBox && !area.isEmpty() &&
        r.MeasurementAreaBox->findText(area) >= 0) {
        // The shared units list holds the units of one area at a time. If it stands on another
        // area, it is switched first, and its click handler is called so that the units read below
        // belong to this one.
        if (r.MeasurementAreaBox->currentText() != area) {
            r.MeasurementAreaBox->setCurrentIndex(r.MeasurementAreaBox->findText(area));
            r.MeasurementAreaBox_Click();
        }
        for (int i = 0; i < r.NominalUnitsBox->count(); ++i)
            units.append({r.NominalUnitsBox->itemText(i), unitRatioAt(r.NominalUnitsBox, i)});
    }
    // Taken before the lists change and written back at the end, so that the working record keeps
    // its units whatever the filling does.
    const QString nominal = session_.TemplateParameter.NominalUnits;
    const QString offset = session_.TemplateParameter.OffsetUnits;
    // Each list keeps its own units' ratios.
    for (QComboBox* c : {NominalUnitsBox, OffsetUnitsBox}) {
        c->clear();
        addUnitItems(c, units);
    }
    // Units that the list lacks are added as plain text and then selected, so the record's units
    // stay visible. Empty units leave the list without a selection, which is index -1.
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

void TemplateIdentificationPanel::showIntervalUnits() {
    SetListIndexByText(CalIntervalUnitsBox, session_.TemplateParameter.IntervalUnits);
    SetListIndexByText(RecallIntervalUnitsBox, session_.TemplateItem.RecallIntervalUnits);
    // The decimals come from the stored format here; once a nominal value is typed,
    // NominalValueBox_Change takes them from the typed text instead.
    session_.NominalDecimals = DecimalPlacesOf(session_.TemplateParameter.NominalValueFormat);
}

void TemplateIdentificationPanel::showCalInterval() {
    const ParameterRecord& t = session_.TemplateParameter;
    CalIntervalBox->setText(formatNumber(t.CalInterval, t.CalIntervalFormat));
}

void TemplateIdentificationPanel::showCalIntervalUnits() {
    SetListIndexByText(CalIntervalUnitsBox, session_.TemplateParameter.IntervalUnits);
}

void TemplateIdentificationPanel::showRecallIntervalUnits() {
    SetListIndexByText(RecallIntervalUnitsBox, session_.TemplateItem.RecallIntervalUnits);
}

// The area and both units lists of the parameter just taken.
void TemplateIdentificationPanel::refillTakenUnits(bool emptyOffsetUnits) {
    const ParameterRecord& t = session_.TemplateParameter;
    // Without the flag, selecting the area would run MeasurementAreaBox_SelectionChanged, which
    // clears the units just taken and starts the area afresh.
    ScreenUpdating = true;
    QString area = analysis_.records.MeasurementArea;
    SelectComboText(session_, MeasurementAreaBox, area);
    ui().processEvents();
    // Brought up to date so that leaving the area list later is not mistaken for a new choice.
    LastAreaIndex = MeasurementAreaBox->currentIndex();
    {
        const UnitsFillScope fills;
        QString nominal = t.NominalUnits, offset = t.OffsetUnits;
        // The area is read afresh before each fill, so nothing a call may write into the variable
        // reaches the next one.
        area = analysis_.records.MeasurementArea;
        FillUnitsCombo(settings_, NominalUnitsBox, area, nominal);
        if (emptyOffsetUnits)
            OffsetUnitsBox->clear();
        area = analysis_.records.MeasurementArea;
        FillUnitsCombo(settings_, OffsetUnitsBox, area, offset);
    }
    // The flag ends up false whatever it was on entry, whereas refillUnitLists puts the earlier
    // value back.
    ScreenUpdating = false;
}

void TemplateIdentificationPanel::refillUnitLists(const QString& nominal,
                                                  const QString& tolerance) {
    // The earlier value is put back at the end, so this can be called from within a larger update
    // without ending that update's quiet.
    const bool updating = ScreenUpdating;
    ScreenUpdating = true;
    const QSignalBlocker b0(MeasurementAreaBox), b1(NominalUnitsBox), b2(OffsetUnitsBox);
    MeasurementAreaBox->clear();
    NominalUnitsBox->clear();
    OffsetUnitsBox->clear();
    FillMeasurementAreaList(session_, settings_, MeasurementAreaBox);
    QString area = analysis_.records.MeasurementArea;
    SelectComboText(session_, MeasurementAreaBox, area);
    // When the area selection has raised the error flag, both units lists stay empty and the
    // working record keeps its units. The flag is used up here so that a later step does not take
    // it for its own.
    if (session_.ErrorFlag) {
        session_.ErrorFlag = false;
    } else {
        const UnitsFillScope fills;
        QString a = analysis_.records.MeasurementArea;
        // The record gets the units as given, while the fill works on a separate copy, so a change
        // made to that copy does not reach the record through it.
        session_.TemplateParameter.NominalUnits = nominal;
        QString units = nominal;
        FillUnitsCombo(settings_, NominalUnitsBox, a, units);
        session_.TemplateParameter.OffsetUnits = tolerance;
        units = tolerance;
        FillUnitsCombo(settings_, OffsetUnitsBox, a, units);
    }
    // Noted after the fills, so that the selections made here count as dealt with and a later
    // confirmation or focus change does not start a conversion.
    LastAreaIndex = MeasurementAreaBox->currentIndex();
    LastNominalUnitsIndex = NominalUnitsBox->currentIndex();
    LastOffsetUnitsIndex = OffsetUnitsBox->currentIndex();
    ScreenUpdating = updating;
}

// The entries stay and just the selection goes. Signals are not blocked, so a caller that wants no
// reaction has ScreenUpdating raised beforehand. With the remembered indexes at -1, picking any
// entry afterwards counts as a change.
void TemplateIdentificationPanel::clearUnitSelections() {
    for (QComboBox* box : {MeasurementAreaBox, NominalUnitsBox, OffsetUnitsBox})
        if (box->count() > 0)
            box->setCurrentIndex(-1);
    LastAreaIndex = LastNominalUnitsIndex = LastOffsetUnitsIndex = -1;
}

// The areas stay available for a new choice, but the units go altogether, because they belong to
// the area that is no longer selected.
void TemplateIdentificationPanel::forgetUnits() {
    if (MeasurementAreaBox->count() > 0)
        MeasurementAreaBox->setCurrentIndex(-1);
    NominalUnitsBox->clear();
    OffsetUnitsBox->clear();
}

// Nominal units of ppm fix the tolerance units to the same. The position is copied and not the
// text, which relies on both lists having their units in the same order. Unlocking leaves the
// selection where it was.
void TemplateIdentificationPanel::lockToleranceUnits(bool ppm) {
    if (ppm) {
        OffsetUnitsBox->setCurrentIndex(NominalUnitsBox->currentIndex());
        OffsetUnitsBox->setEnabled(false);
    } else {
        OffsetUnitsBox->setEnabled(true);
    }
}

void TemplateIdentificationPanel::setToleranceUnitsCaption(const QString& caption) {
    // Label 20 is made by buildParameterFrame, which must have run before; until then the lookup
    // yields nullptr.
    fieldLabelOf(host_, 20)->setText(caption);
}

QString TemplateIdentificationPanel::description() const {
    return DescriptionBox->text();
}

QString TemplateIdentificationPanel::measurementAreaText() const {
    return MeasurementAreaBox->currentText();
}

QString TemplateIdentificationPanel::nominalUnitsText() const {
    return NominalUnitsBox->currentText();
}

QString TemplateIdentificationPanel::toleranceUnitsText() const {
    return OffsetUnitsBox->currentText();
}

// The stored ratio is the old one that ShowValuesWithUnits compares with at the next units change.
// It has to be taken again when the program has selected other nominal units itself, or the
// decimal shift would be worked out from the wrong unit.
void TemplateIdentificationPanel::takeNominalUnitRatio() {
    NominalUnitRatio = unitRatioAt(NominalUnitsBox, NominalUnitsBox->currentIndex());
}

void TemplateIdentificationPanel::focusItem() {
    ManufacturerBox->setFocus();
}

void TemplateIdentificationPanel::focusParameter() {
    ParameterNameBox->setFocus();
}

// ---- calibration and recall intervals

void TemplateIdentificationPanel::CalIntervalBox_Change() {
    if (ScreenUpdating || !session_.UserEdited)
        return;
    // A text on its way to a number ("-", "1e") is not stored until it is one.
    const auto v = numericValue(CalIntervalBox->text().trimmed());
    // An emptied box goes on even without a number, and value_or below then stores it as 0.
    if (!v && !CalIntervalBox->text().trimmed().isEmpty())
        return;
    // Lowered before the signals go out, so that texts written in response are not taken for
    // typing.
    session_.UserEdited = false;
    ParameterRecord& t = session_.TemplateParameter;
    if (CalIntervalTextAtEntry && CalIntervalBox->text() == *CalIntervalTextAtEntry) {
        // What the box showed is no entry: a large interval shown written out
        // would otherwise come back in exponent form, a rounded one rounded.
        t.CalInterval = CalIntervalAtEntry;
        t.CalIntervalFormat = CalIntervalFormatAtEntry;
    } else {
        t.CalInterval = v.value_or(0.0);
        t.CalIntervalFormat = FormatLike(CalIntervalBox->text());
    }
    // A refusal and a result to show are checked apart from each other. A refusal is reported and
    // raises the error flag, but the interval stays stored and the steps are still refreshed.
    const IntervalInTolerance r = InToleranceAtInterval(session_, t);
    if (r.refusal) {
        ShowRefusal(*r.refusal);
        session_.ErrorFlag = true;
    }
    if (r.shown)
        emit pctInToleranceShown(*r.shown);
    emit stepsChanged();
}

// One step for both interval boxes. The flag stands in for the key press that an arrow click
// lacks; without it the change handlers would ignore the new text.
void TemplateIdentificationPanel::spinInterval(QLineEdit* box, int step) {
    session_.UserEdited = true;
    const double v = boxNumber(box) + step;
    // Down stops at zero: 0.5 less 1 is -0.5, which becomes 0. Up has no such limit here.
    const double next = step < 0 ? std::max(v, 0.0) : v;
    if (box == CalIntervalBox) {
        // setText does not emit textEdited, the signal this box stores on, so the handler is
        // called directly.
        box->setText(plainNumberText(next));
        CalIntervalBox_Change();
        return;
    }
    // A value outside the permitted range changes neither the record nor the box, so the arrow
    // simply stops there.
    if (!recallIntervalFits(next))
        return;
    // Stored before the text is written. A changed text then runs RecallIntervalBox_Change, which
    // reads the box back while the flag is up and lowers it again.
    session_.TemplateItem.RecallInterval = next;
    box->setText(formatNumber(next, session_.TemplateItem.RecallIntervalFormat));
    box->update();
}

void TemplateIdentificationPanel::Spin1_UpClick() {
    // A click can be delivered by processEvents in the middle of a refill, when the flag is
    // raised; it is dropped then.
    if (!ScreenUpdating)
        spinInterval(CalIntervalBox, 1);
}
void TemplateIdentificationPanel::Spin1_DownClick() {
    if (!ScreenUpdating)
        spinInterval(CalIntervalBox, -1);
}
void TemplateIdentificationPanel::Spin2_UpClick() {
    if (!ScreenUpdating)
        spinInterval(RecallIntervalBox, 1);
}
void TemplateIdentificationPanel::Spin2_DownClick() {
    if (!ScreenUpdating)
        spinInterval(RecallIntervalBox, -1);
}

// ---- identification boxes

void TemplateIdentificationPanel::IdentificationBox_Change(QLineEdit* box) {
    // This listens to textChanged, so it also runs when showIdentification writes a text, and
    // stores that text again. The length limit is not applied here; cutting is left to the
    // textEdited connection.
    if (const IdentificationField* f = identificationField(box->objectName()))
        StoreIdentificationText(*f, box->text(), session_.TemplateItem, session_.TemplateParameter);
    session_.UserEdited = true;
}

void TemplateIdentificationPanel::IdentificationBox_LostFocus() {
    // The text itself is stored at every change, so leaving has one thing left to do: announce the
    // edit once. A visit that changed nothing sends no signal if the flag was down.
    if (!session_.UserEdited)
        return;
    session_.UserEdited = false;
    emit stepsChanged();
}

// ---- units combos

void TemplateIdentificationPanel::UnitsCombo_GotFocus(QComboBox* combo) {
    // The index on entry is the mark a later confirmation is compared with. During a program
    // update the mark is left alone; the nominal units list still has its text selected then, the
    // others do not.
    const int index = combo->currentIndex();
    if (combo == NominalUnitsBox) {
        SelectAllText(combo);
        if (!ScreenUpdating)
            LastNominalUnitsIndex = index;
        return;
    }
    if (ScreenUpdating)
        return;
    if (combo == OffsetUnitsBox) {
        LastOffsetUnitsIndex = index;
        return;
    }
    SelectAllText(combo);
    // The calibration and recall lists share one remembered index. That works because just one of
    // them has the focus at a time, and it is set anew on entry.
    if (combo == MeasurementAreaBox)
        LastAreaIndex = index;
    else
        LastIntervalUnitsIndex = index;
}

QString TemplateIdentificationPanel::shownUnits() const {
    // Option 1 shows values in the tolerance units; every other option shows them in the nominal
    // units.
    return session_.TemplateParameter.DisplayUnitOption == 1 ? OffsetUnitsBox->currentText()
                                                             : NominalUnitsBox->currentText();
}

void TemplateIdentificationPanel::colourByText(QComboBox* combo) {
    // Yellow marks a list whose choice is still missing; a text of spaces counts as missing too.
    const QColor c =
        withoutBlanks(combo->currentText()).isEmpty() ? QColor(Qt::yellow) : QColor(Qt::white);
    QPalette p = combo->palette();
    // Both roles are set, because styles differ in which of them they paint a list box with.
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    combo->setPalette(p);
}

void TemplateIdentificationPanel::MeasurementAreaBox_SelectionChanged() {
    // The index signal, the confirmation and the leaving of the list all end up here. Comparing
    // with LastAreaIndex lets the first of them do the work and makes the later ones return.
    if (ScreenUpdating || MeasurementAreaBox->currentIndex() == LastAreaIndex)
        return;
    session_.UserEdited = false;
    // While a file is read, just the index is noted: the area and units of the records are not
    // replaced by a selection.
    if (session_.ReadingFile) {
        LastAreaIndex = MeasurementAreaBox->currentIndex();
        return;
    }
    ui().setHourglass(true);
    ui().processEvents();
    const int from = LastAreaIndex, to = MeasurementAreaBox->currentIndex();
    // Taken before anything below changes, since it serves both as the state to return to and as
    // the test whether something was edited since the last area choice.
    const AreaHeld held = areaHeld();
    // True when this choice undoes the last one and nothing was edited between. After a change
    // from index 2 to 5, choosing 2 gives from 5 and to 2, the reverse of what was noted; if the
    // records also equal the state noted after that change, they can be given back unconverted.
    const bool back = lastAreaChoice_ && lastAreaChoice_->from == to &&
                      lastAreaChoice_->to == from && lastAreaChoice_->after == held;
    const QString text = MeasurementAreaBox->currentText();
    analysis_.records.MeasurementArea = MeasurementAreaOf(text);
    // The area is the other parameter's as well: its units stay units of it,
    // so that its template shows what the analysis holds.
    KeepUnitsOfArea(settings_.UnitsDatabasePath, analysis_.records.MeasurementArea,
                    session_.CurrentScreen == Screen::SUParameterTemplate
                        ? analysis_.records.MTEParameter
                        : analysis_.records.SUParameter);
    // The old index points into a list that is about to be emptied, so no nominal units count as
    // chosen yet.
    LastNominalUnitsIndex = -1;
    ParameterRecord& t = session_.TemplateParameter;
    {
        // Unblocked, emptying the lists would run the units handlers with no selection in the
        // middle of the change.
        const QSignalBlocker b0(NominalUnitsBox), b1(OffsetUnitsBox);
        NominalUnitsBox->clear();
        OffsetUnitsBox->clear();
    }
    // With no old nominal units, ShowValuesWithUnits below finds nothing to convert from: its
    // factor stays 1.0 and its shift 0, and the numbers are simply read in the new area's units.
    t.NominalUnits.clear();
    t.OffsetUnits.clear();
    QString area = analysis_.records.MeasurementArea;
    QString nominal, tolerance;
    const UnitsFillScope fills;
    {
        // The nominal units are applied once, below, as the first choice after
        // a new area; the tolerance units' handler stores them as it runs.
        const QSignalBlocker block(NominalUnitsBox);
        FillUnitsCombo(settings_, NominalUnitsBox, area, nominal);
    }
    FillUnitsCombo(settings_, OffsetUnitsBox, area, tolerance);
    ui().processEvents();
    ShowValuesWithUnits();
    // The captions are refreshed with the flag raised, so that a list changed in response does not
    // start another units change.
    ScreenUpdating = true;
    emit unitCaptionsChanged();
    ScreenUpdating = false;
    LastAreaIndex = to;
    if (back) {
        // The area chosen back: its units and what they converted are as they were.
        const AreaHeld before = lastAreaChoice_->before;
        // The state was copied out first, because the reset destroys it. With no choice noted, the
        // next area change is an ordinary one and not another way back.
        lastAreaChoice_.reset();
        // The other parameter is put back as well, since KeepUnitsOfArea may have altered it for
        // the area now being left.
        analysis_.records.MeasurementArea = before.area;
        analysis_.records.SUParameter = before.subject;
        analysis_.records.MTEParameter = before.measuring;
        t = before.working;
        // Filled as the opening fills them: an area or units the database
        // lacks are listed as the analysis holds them.
        {
            const bool updating = ScreenUpdating;
            ScreenUpdating = true;
            fillUnitLists();
            ScreenUpdating = updating;
        }
        // Read from the lists again instead of reusing the index chosen, because the refill has
        // rebuilt them and may have added entries.
        LastAreaIndex = MeasurementAreaBox->currentIndex();
        LastNominalUnitsIndex = NominalUnitsBox->currentIndex();
        LastOffsetUnitsIndex = OffsetUnitsBox->currentIndex();
        // The next units change is worked out against this ratio, so it must be that of the units
        // given back and not of those shown for a moment above.
        NominalUnitRatio = unitRatioAt(NominalUnitsBox, NominalUnitsBox->currentIndex());
        NominalValueBox->setText(
            ValueWithUnitsText(t.NominalValue, t.NominalValueFormat, t.NominalUnits));
        RangeLimitBox[0]->setText(
            ValueWithUnitsText(t.LowerRangeLimit, t.RangeLimitFormat, t.NominalUnits));
        RangeLimitBox[1]->setText(
            ValueWithUnitsText(t.UpperRangeLimit, t.RangeLimitFormat, t.NominalUnits));
        UpperScaleLimitBox->setText(
            ValueWithUnitsText(t.FullScale, t.FullScaleFormat, t.NominalUnits));
        OffsetUnitsBox->setEnabled(t.NominalUnits != kPpm);
        colourByText(NominalUnitsBox);
        ScreenUpdating = true;
        emit specificationGivenBack();
        ScreenUpdating = false;
        // Assigned a second time, in case the text handlers or a receiver of
        // specificationGivenBack wrote to the working record in the meantime.
        t = before.working;
    } else {
        // The state after the change is taken last, when everything has run through. Anything that
        // differs from it later is an edit: if other nominal units are picked first, for example,
        // going back to the old area is treated as a new choice.
        lastAreaChoice_ = AreaChoice{from, to, held, areaHeld()};
    }
    emit stepsChanged();
    ui().processEvents();
    ui().setHourglass(false);
}

TemplateIdentificationPanel::AreaHeld TemplateIdentificationPanel::areaHeld() const {
    // The area, the subject and measuring parameters and the working parameter are what an area
    // change can alter here. Something further that it alters has to be added, or choosing back
    // would leave it converted.
    return {analysis_.records.MeasurementArea, analysis_.records.SUParameter,
            analysis_.records.MTEParameter, session_.TemplateParameter};
}

void TemplateIdentificationPanel::MeasurementAreaBox_SelectionConfirmed() {
    if (!ScreenUpdating)
        MeasurementAreaBox_SelectionChanged();
}

void TemplateIdentificationPanel::MeasurementAreaBox_LostFocus() {
    if (ScreenUpdating)
        return;
    // The change below processes events and rebuilds lists, which can move the focus. The widget
    // the user was going to is remembered, so that it gets the focus back.
    QWidget* next = QApplication::focusWidget();
    if (MeasurementAreaBox->currentIndex() == LastAreaIndex)
        return;
    MeasurementAreaBox_SelectionChanged();
    LastAreaIndex = MeasurementAreaBox->currentIndex();
    if (next && next != QApplication::focusWidget())
        next->setFocus();
}

void TemplateIdentificationPanel::NominalUnitsBox_SelectionChanged() {
    if (ScreenUpdating || session_.ScreenUpdating)
        return;
    // ShowValuesWithUnits moves LastNominalUnitsIndex on at its start, so the confirmation that
    // follows the index signal finds them equal and does not convert a second time.
    if (NominalUnitsBox->currentIndex() != LastNominalUnitsIndex)
        ShowValuesWithUnits();
}

void TemplateIdentificationPanel::NominalUnitsBox_SelectionConfirmed() {
    if (!ScreenUpdating)
        NominalUnitsBox_SelectionChanged();
}

void TemplateIdentificationPanel::OffsetUnitsBox_SelectionChanged() {
    if (ScreenUpdating || session_.ScreenUpdating)
        return;
    ParameterRecord& t = session_.TemplateParameter;
    t.OffsetUnits = OffsetUnitsBox->currentText();
    // A factor of 0 stands for none yet. It becomes 1, because the old factor is handed to the
    // receivers below, and the new one gets the same treatment.
    if (t.ToleranceUnitFactor == 0.0)
        t.ToleranceUnitFactor = 1.0;
    const double oldFactor = t.ToleranceUnitFactor;
    const qint16 oldDigits = t.UnitDigitOffset;
    // The digits follow the factor of the new units, so the factor comes first.
    double factor = oldFactor;
    ApplyUnitsSelection(settings_, t.NominalValue, t.NominalUnits, t.OffsetUnits, factor,
                        analysis_.records.MeasurementArea);
    t.ToleranceUnitFactor = factor == 0.0 ? 1.0 : factor;
    t.UnitDigitOffset = ComputeUnitsDigits(t, analysis_.records.MeasurementArea);
    // Old digits less new ones: from 3 to 1 the shift is 2, from 1 to 3 it is -2. The signal
    // carries the old factor and this shift while the record already holds the new factor, so a
    // receiver has both sides of the conversion.
    const int shift = oldDigits - t.UnitDigitOffset;
    emit toleranceUnitsChanged(oldFactor, shift);
    emit valuesChanged();
    emit unitCaptionsChanged();
    emit stepsChanged();
}

void TemplateIdentificationPanel::OffsetUnitsBox_SelectionConfirmed() {
    if (ScreenUpdating)
        return;
    // The changed handler leaves LastOffsetUnitsIndex alone, so it is moved on here; confirming
    // the same units again then does nothing.
    if (OffsetUnitsBox->currentIndex() != LastOffsetUnitsIndex) {
        OffsetUnitsBox_SelectionChanged();
        LastOffsetUnitsIndex = OffsetUnitsBox->currentIndex();
    }
}

void TemplateIdentificationPanel::CalIntervalUnitsBox_SelectionChanged() {
    if (ScreenUpdating || session_.TemplateUpdateInProgress)
        return;
    // A pick first arrives through the index signal, where the flag is normally down and just the
    // steps are refreshed. The confirmation then raises the flag and calls this again, and the
    // units are stored. A selection made by the program thus does not overwrite the record.
    if (session_.UserEdited) {
        session_.UserEdited = false;
        session_.TemplateParameter.IntervalUnits = CalIntervalUnitsBox->currentText();
    }
    emit stepsChanged();
}

void TemplateIdentificationPanel::RecallIntervalUnitsBox_SelectionChanged() {
    if (ScreenUpdating)
        return;
    if (session_.UserEdited) {
        session_.UserEdited = false;
        session_.TemplateItem.RecallIntervalUnits = RecallIntervalUnitsBox->currentText();
    }
    // Done whether or not the units were stored, so the colour also follows a selection made by
    // the program.
    colourByText(RecallIntervalUnitsBox);
}

void TemplateIdentificationPanel::IntervalUnitsBox_SelectionConfirmed(QComboBox* combo) {
    if (ScreenUpdating || combo->currentIndex() == LastIntervalUnitsIndex)
        return;
    // Keys in a list do not raise the flag in eventFilter, so the confirmed pick raises it here to
    // have the units stored.
    session_.UserEdited = true;
    if (combo == CalIntervalUnitsBox)
        CalIntervalUnitsBox_SelectionChanged();
    else
        RecallIntervalUnitsBox_SelectionChanged();
    LastIntervalUnitsIndex = combo->currentIndex();
}

void TemplateIdentificationPanel::cmd_DropDown_Pressed(int index) {
    // The index is the position in this array, from 0 for the recall interval units to 4 for the
    // calibration interval units, and a caller depends on that order. Other numbers are ignored. A
    // second press closes an open list.
    QComboBox* const combos[] = {RecallIntervalUnitsBox, MeasurementAreaBox, NominalUnitsBox,
                                 OffsetUnitsBox, CalIntervalUnitsBox};
    if (index < 0 || index > 4)
        return;
    QComboBox* c = combos[index];
    if (c->view()->isVisible())
        c->hidePopup();
    else
        c->showPopup();
}

// ---- numeric boxes

bool TemplateIdentificationPanel::refuseUnlessNumber(QLineEdit* box, const QString& restore) {
    // True means the text was refused. The callers then stop, so that they do not write over what
    // the refusal left in the box.
    return entries_.refuseUnlessNumber(box, restore);
}

void TemplateIdentificationPanel::NominalValueBox_Change() {
    if (ScreenUpdating)
        return;
    const QString text = NominalValueBox->text();
    const bool empty = withoutBlanks(text).isEmpty();
    // An emptied box counts as edited even if no key did it, as after a cut from the context menu.
    // A box left with spaces is treated alike.
    if (empty)
        session_.UserEdited = true;
    // A number being typed ("-", "1e") or one that is none waits for more
    // keys or for the leaving, which refuses it.
    const TypedNumber n = ReadTypedNumber(text);
    if (session_.UserEdited && n.isNumber()) {
        session_.UserEdited = false;
        ParameterRecord& t = session_.TemplateParameter;
        t.NominalValue = n.value;
        // On the measuring screen a blank nominal value also takes SpecFromDatabase off, and a
        // number puts it on. The subject's parameter is not touched.
        if (session_.CurrentScreen == Screen::MTEParameterTemplate)
            analysis_.records.MTEParameter.SpecFromDatabase = !empty;
        // The format follows the decimals of the typed text, so that the box is rewritten on
        // leaving with the precision it was typed with.
        session_.NominalDecimals = ControlDecimalPlaces(text);
        t.NominalValueFormat = DecimalFormat(session_.NominalDecimals);
        if (OffsetUnitsBox->currentText() == kPpm) {
            // A tolerance in ppm is a part of the nominal value, so its factor has to be worked
            // out again when that value changes. The indexes are local copies, and the lists do
            // not move here. The digits depend on the factor and come after it.
            int nominalIndex = NominalUnitsBox->currentIndex();
            int toleranceIndex = OffsetUnitsBox->currentIndex();
            CheckRelativeUnits(session_, settings_, NominalUnitsBox->currentText(),
                               OffsetUnitsBox->currentText(), nominalIndex, toleranceIndex,
                               t.NominalValue, analysis_.records.MeasurementArea,
                               t.ToleranceUnitFactor);
            t.UnitDigitOffset = ComputeUnitsDigits(t, analysis_.records.MeasurementArea);
        }
        emit valuesChanged();
    }
    // Sent even when nothing was stored, so the steps also follow a text that is no number yet.
    emit stepsChanged();
}

void TemplateIdentificationPanel::NominalValueBox_LostFocus() {
    const bool asBegun = entries_.leftAsBegun(NominalValueBox);
    const ParameterRecord& t = session_.TemplateParameter;
    if (!asBegun &&
        refuseUnlessNumber(NominalValueBox, ValueWithUnitsText(t.NominalValue, t.NominalValueFormat,
                                                               t.NominalUnits)))
        return;
    // Without nominal units there is nothing to append, and the text stays as it was typed.
    if (t.NominalUnits.isEmpty())
        return;
    // An untouched box is rewritten from the record and not from its own text, so a rounded
    // display is not used as the value.
    const double shown = asBegun ? t.NominalValue : ControlNumber(NominalValueBox->text());
    NominalValueBox->setText(ValueWithUnitsText(shown, t.NominalValueFormat, t.NominalUnits));
}

void TemplateIdentificationPanel::RangeLimitBox_Change(int index) {
    if (ScreenUpdating)
        return;
    QLineEdit* box = RangeLimitBox[index];
    const QString text = box->text();
    if (text.isEmpty())
        session_.UserEdited = true;
    const TypedNumber n = ReadTypedNumber(text);
    if (session_.UserEdited && n.isNumber()) {
        session_.UserEdited = false;
        ParameterRecord& t = session_.TemplateParameter;
        (index == 1 ? t.UpperRangeLimit : t.LowerRangeLimit) = n.value;
        t.RangeLimitFormat = FormatLike(text);
        // The range does not enter bias data: the limits of bias data are
        // not to be taken from specification parts there are none of.
        if (!t.BiasDataMode)
            emit limitsChanged();
    }
    emit stepsChanged();
}

void TemplateIdentificationPanel::RangeLimitBox_LostFocus(int index) {
    const ParameterRecord& t = session_.TemplateParameter;
    QLineEdit* box = RangeLimitBox[index];
    const bool asBegun = entries_.leftAsBegun(box);
    // The value from the record, which RangeLimitBox_Change updates as long as the text is a
    // number. It serves as the text to restore after a refusal and as the value to show when
    // nothing was typed.
    const double held = index == 1 ? t.UpperRangeLimit : t.LowerRangeLimit;
    if (!asBegun &&
        refuseUnlessNumber(box, ValueWithUnitsText(held, t.RangeLimitFormat, t.NominalUnits)))
        return;
    if (t.NominalUnits.isEmpty())
        return;
    // Both limits show the format typed last.
    const double shown = asBegun ? held : ControlNumber(box->text());
    box->setText(ValueWithUnitsText(shown, t.RangeLimitFormat, t.NominalUnits));
}

void TemplateIdentificationPanel::UpperScaleLimitBox_LostFocus() {
    if (ScreenUpdating)
        return;
    ParameterRecord& t = session_.TemplateParameter;
    const QString text = UpperScaleLimitBox->text();
    // The shown scale limit (rounded to its format) is no entry: only a text
    // typed over it is read.
    if (!entries_.entryTyped(UpperScaleLimitBox)) {
        entries_.dropEntry();
        emit stepsChanged();
        return;
    }
    if (text.isEmpty())
        session_.UserEdited = true;
    if (session_.UserEdited) {
        session_.UserEdited = false;
        // No value means the text was refused: the stored limit stays, and this method sends no
        // signal.
        const auto value = entries_.acceptTypedNumber(
            UpperScaleLimitBox, ValueWithUnitsText(t.FullScale, t.FullScaleFormat, t.NominalUnits));
        if (!value)
            return;
        t.FullScale = *value;
        // Uses the text read at the start, before accepting the number could alter the box.
        t.FullScaleFormat = FormatLike(text);
        if (!t.BiasDataMode)
            emit limitsChanged();
        if (!t.NominalUnits.isEmpty())
            UpperScaleLimitBox->setText(
                ValueWithUnitsText(t.FullScale, t.FullScaleFormat, t.NominalUnits));
        // An Enter commits and stays: the next entry starts from what the box now shows.
        entries_.beginEntry(UpperScaleLimitBox);
    }
    emit stepsChanged();
}

void TemplateIdentificationPanel::RecallIntervalBox_Change() {
    if (ScreenUpdating || !session_.UserEdited)
        return;
    const QString text = RecallIntervalBox->text();
    const TypedNumber n = ReadTypedNumber(text);
    // One the file cannot hold waits for the leaving, which refuses it.
    if (!n.isNumber() || !recallIntervalFits(n.value))
        return;
    // The flag is lowered just when a value is stored; a text that has to wait leaves it up, so
    // the next key that completes the number is still taken as an edit.
    session_.UserEdited = false;
    session_.TemplateItem.RecallInterval = n.value;
    session_.TemplateItem.RecallIntervalFormat = FormatLike(text);
}

void TemplateIdentificationPanel::RecallIntervalBox_LostFocus() {
    if (entries_.leftAsBegun(RecallIntervalBox))
        return;
    const ItemRecord& item = session_.TemplateItem;
    const QString restore = shownNumber(item.RecallInterval, item.RecallIntervalFormat);
    // The two checks are chained: the range is tested after the text has passed as a number, so
    // one text brings one refusal at most. Both restore the interval the record holds.
    if (!refuseUnlessNumber(RecallIntervalBox, restore))
        entries_.refuseNumberBeyond(RecallIntervalBox, restore, recallIntervalFits,
                                    QLatin1String(kRecallIntervalOutOfRange));
}

void TemplateIdentificationPanel::ShowValuesWithUnits() {
    ParameterRecord& t = session_.TemplateParameter;
    // Moved on before anything else, so that a second signal for the same choice is recognised as
    // dealt with.
    LastNominalUnitsIndex = NominalUnitsBox->currentIndex();
    const QString u = NominalUnitsBox->currentText().trimmed();
    // The numbers stay; they are now read in the new units.
    for (QLineEdit* box :
         {NominalValueBox, RangeLimitBox[0], RangeLimitBox[1], UpperScaleLimitBox}) {
        // The number and its format are read back from the text and written with the new units. A
        // box with 5.00 in V shows 5.00 in mV afterwards, not 5000.
        const ShownNumber shown = ReadShownNumber(box->text());
        box->setText(ValueWithUnitsText(shown.value, shown.format, u));
    }
    if (NominalUnitsBox->currentText() == kPpm) {
        // Moving the index runs OffsetUnitsBox_SelectionChanged, which stores the new tolerance
        // units, so they are in the record before the factor is worked out below.
        OffsetUnitsBox->setCurrentIndex(NominalUnitsBox->currentIndex());
        OffsetUnitsBox->setEnabled(false);
    } else {
        OffsetUnitsBox->setEnabled(true);
    }
    // Kept for the conversion further down, since the next line overwrites the record's units.
    const QString old = t.NominalUnits;
    t.NominalUnits = NominalUnitsBox->currentText();
    ScreenUpdating = true;
    emit unitCaptionsChanged();
    ScreenUpdating = false;
    // Without tolerance units there is no factor to work out, so the method ends with the colour
    // and sends no conversion.
    if (OffsetUnitsBox->currentText().isEmpty()) {
        colourByText(NominalUnitsBox);
        return;
    }

    double factor = t.ToleranceUnitFactor;
    ApplyUnitsSelection(settings_, t.NominalValue, t.NominalUnits, t.OffsetUnits, factor,
                        analysis_.records.MeasurementArea);
    t.ToleranceUnitFactor = factor == 0.0 ? 1.0 : factor;
    t.UnitDigitOffset = ComputeUnitsDigits(t, analysis_.records.MeasurementArea);

    double c = 1.0;
    int shift = 0;
    // The neutral factor 1.0 and shift 0 stand when no units were set before, as after a new area.
    // Otherwise the same call that relates nominal to tolerance units is given the old and the new
    // nominal units, and c receives the factor between them.
    if (!old.isEmpty()) {
        ApplyUnitsSelection(settings_, t.NominalValue, old, t.NominalUnits, c,
                            analysis_.records.MeasurementArea);
        shift = NominalUnitsDecimalShift(
            analysis_.records.MeasurementArea, t.NominalUnits,
            unitRatioAt(NominalUnitsBox, NominalUnitsBox->currentIndex()), NominalUnitRatio);
    }
    emit nominalUnitsChanged(old, c, shift);
    // Replaced after the shift has been worked out and sent. Taken earlier, the old and new ratios
    // would be the same, and the change of unit would be lost.
    NominalUnitRatio = unitRatioAt(NominalUnitsBox, NominalUnitsBox->currentIndex());
    colourByText(NominalUnitsBox);
    emit stepsChanged();
}

// The arguments bring the area and units shown before and are compared with the records; the two
// units come back updated, while area is just read. A different area refills both lists, different
// nominal units refill their list and, if needed, the tolerance list, and different tolerance
// units refill theirs alone. ScreenUpdating is raised here and still up on return, so the handlers
// stay quiet until it is lowered outside.
void TemplateIdentificationPanel::RestoreUnitsSelection(QString& area, QString& nominalUnits,
                                                        QString& toleranceUnits) {
    ScreenUpdating = true;
    ParameterRecord& t = session_.TemplateParameter;
    bool refilled = true;
    const UnitsFillScope fills;
    if (analysis_.records.MeasurementArea != area) {
        nominalUnits = t.NominalUnits;
        toleranceUnits = t.OffsetUnits;
        QString shownArea = analysis_.records.MeasurementArea;
        SelectComboText(session_, MeasurementAreaBox, shownArea);
        ui().processEvents();
        QString a = analysis_.records.MeasurementArea;
        FillUnitsCombo(settings_, NominalUnitsBox, a, nominalUnits);
        FillUnitsCombo(settings_, OffsetUnitsBox, a, toleranceUnits);
    } else if (t.NominalUnits != nominalUnits) {
        nominalUnits = t.NominalUnits;
        QString a = analysis_.records.MeasurementArea;
        FillUnitsCombo(settings_, NominalUnitsBox, a, nominalUnits);
        if (t.OffsetUnits != toleranceUnits) {
            toleranceUnits = t.OffsetUnits;
            FillUnitsCombo(settings_, OffsetUnitsBox, a, toleranceUnits);
        }
    } else if (t.OffsetUnits != toleranceUnits) {
        nominalUnits = t.NominalUnits;
        toleranceUnits = t.OffsetUnits;
        QString a = analysis_.records.MeasurementArea;
        FillUnitsCombo(settings_, OffsetUnitsBox, a, toleranceUnits);
    } else {
        refilled = false;
    }
    // Nothing differed, so the lists, the factor and the captions already fit the records.
    if (!refilled)
        return;
    // The worksheet's values are in its units: they keep their numbers, and
    // the factor and the captions follow the units now selected.
    LastAreaIndex = MeasurementAreaBox->currentIndex();
    // The remembered indexes follow the refilled lists, so that the next focus change or
    // confirmation does not see a new choice.
    LastNominalUnitsIndex = NominalUnitsBox->currentIndex();
    LastOffsetUnitsIndex = OffsetUnitsBox->currentIndex();
    double factor = t.ToleranceUnitFactor;
    ApplyUnitsSelection(settings_, t.NominalValue, t.NominalUnits, t.OffsetUnits, factor,
                        analysis_.records.MeasurementArea);
    t.ToleranceUnitFactor = factor == 0.0 ? 1.0 : factor;
    t.UnitDigitOffset = ComputeUnitsDigits(t, analysis_.records.MeasurementArea);
    // Taken after the refill, so that the next units change is worked out from the units now
    // selected.
    NominalUnitRatio = unitRatioAt(NominalUnitsBox, NominalUnitsBox->currentIndex());
    for (QLineEdit* box :
         {NominalValueBox, RangeLimitBox[0], RangeLimitBox[1], UpperScaleLimitBox}) {
        // The flag is up here, so the change handlers ignore these texts and the record keeps its
        // unrounded values.
        const ShownNumber shown = ReadShownNumber(box->text());
        box->setText(ValueWithUnitsText(shown.value, shown.format, t.NominalUnits));
    }
    OffsetUnitsBox->setEnabled(t.NominalUnits != kPpm);
    emit unitCaptionsChanged();
    colourByText(NominalUnitsBox);
}
