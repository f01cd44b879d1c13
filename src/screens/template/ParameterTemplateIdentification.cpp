// The template's handlers of the identification boxes, the measurement area
// and units combos, the nominal value, range, full scale and recall interval
// boxes, and the switch of the units the tolerance values are shown in.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include "core/TemplateDisplay.h"
#include "core/TemplateIdentification.h"
#include "data/ui/UnitsSelection.h"
#include "model/Screens.h"
#include "model/TemplateLimits.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "screens/template/ParameterTemplate.h"
#include "screens/template/ParameterTemplateStyle.h"
#include "ui/EntryHelpers.h"
#include "ui/SharedResources.h"

namespace {

// Compared with the whole text of a units entry, so only an exact match is treated as relative
// units.
const QString kPpm = QStringLiteral("ppm");

// Used to ask whether a text is empty: a box holding nothing but blanks counts as empty.
QString withoutBlanks(const QString& text) {
    QString s = text;
    s.remove(QLatin1Char(' '));
    return s;
}

// A factor of zero means none is known. It becomes 1 because ShowValuesWithUnits divides by the
// result: 5 divided by a factor of 0 stays 5.
double usableFactor(double f) {
    return f == 0.0 ? 1.0 : f;
}

// Without a format the number is written plainly, so a record that has no format yet still shows
// its value.
QString shownNumber(double value, const QString& format) {
    return format.isEmpty() ? plainNumberText(value) : formatNumber(value, format);
}

// A focus change that only opens a list or leaves the application is no
// leaving of the entry.
bool isRealFocusChange(QEvent* event) {
    // The cast holds because the callers ask only from the FocusIn and FocusOut cases, whose
    // events are focus events.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

}  // namespace

// Passes the events of the identification and units controls to the window.
class IdentificationEvents final : public QObject {
public:
    // The window is the parent, so Qt deletes the filter together with it and window_ does not
    // outlive its target.
    explicit IdentificationEvents(ParameterTemplate* window) : QObject(window), window_(window) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The answer is passed on as it is: true stops the event before the control sees it, false
        // lets it through.
        return window_->identificationEvent(watched, event);
    }

private:
    ParameterTemplate* window_;
};

void ParameterTemplate::connectIdentificationHandlers() {
    // One filter object serves all controls; identificationEvent tells them apart by pointer and
    // object name.
    auto* events = new IdentificationEvents(this);
    for (const IdentificationField& f : identificationFields()) {
        // The boxes are found by object name, so they must exist under the names in the field
        // table before this runs. A field without a box is passed over.
        auto* box = findChild<QLineEdit*>(QString::fromLatin1(f.box));
        if (!box)
            continue;
        box->installEventFilter(events);
        // textChanged also comes for text set by the program, and so a value filled in from a
        // record is stored through the same handler as a typed one.
        connect(box, &QLineEdit::textChanged, this, [this, box] { IdentificationBox_Change(box); });
        // A paste is cut to the field; a text from a file is kept whole.
        const int length = f.maxLength;
        // textEdited comes only for input of the user. Cutting with setText raises textChanged
        // again, and so the shortened text is what ends up stored: of 14 characters pasted into a
        // field of 10, the first 10 stay.
        connect(box, &QLineEdit::textEdited, this, [box, length](const QString& text) {
            if (text.size() > length)
                box->setText(text.left(length));
        });
    }
    for (QComboBox* c : {MeasurementAreaBox, NominalUnitsBox, OffsetUnitsBox, CalIntervalUnitsBox,
                         RecallIntervalUnitsBox})
        c->installEventFilter(events);
    // Each combo is connected twice. currentIndexChanged comes for changes by the program too;
    // activated comes only for a choice of the user, even of the entry already shown. The handlers
    // compare the index with a remembered one to tell whether there is something to do.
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

    // UpperScaleLimitBox gets the event filter but no textChanged connection: the full scale is
    // read on leaving the box or on Enter, not with each key.
    for (QLineEdit* box : {NominalValueBox, RangeLimitBox[0], RangeLimitBox[1], UpperScaleLimitBox,
                           RecallIntervalBox, txt_GotFocus})
        box->installEventFilter(events);
    connect(NominalValueBox, &QLineEdit::textChanged, this, [this] { NominalValueBox_Change(); });
    for (int i = 0; i < 2; ++i)
        connect(RangeLimitBox[i], &QLineEdit::textChanged, this,
                [this, i] { RangeLimitBox_Change(i); });
    connect(RecallIntervalBox, &QLineEdit::textChanged, this,
            [this] { RecallIntervalBox_Change(); });
    // clicked, unlike toggled, is not raised by setChecked, so OffsetUnitsOption_Click can check
    // the button itself without being called again.
    for (int i = 0; i < 2; ++i)
        connect(OffsetUnitsOption[i], &QRadioButton::clicked, this,
                [this, i] { OffsetUnitsOption_Click(i); });
}

bool ParameterTemplate::identificationEvent(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    // Null for a control that is not an identification box. The branches below use this, together
    // with combo and range, to find out which control the event is for.
    const IdentificationField* field = identificationField(widget->objectName());
    auto* combo = qobject_cast<QComboBox*>(widget);
    const int range = widget == RangeLimitBox[0] ? 0 : (widget == RangeLimitBox[1] ? 1 : -1);
    switch (event->type()) {
        case QEvent::FocusIn:
            if (widget == txt_GotFocus)
                txt_GotFocus_GotFocus();
            else if (combo)
                UnitsCombo_GotFocus(combo);
            else if (field ? field->selectOnFocus : true)
                SelectAllText(widget);
            // The starting state is taken for the numeric boxes; the conditions leave just those,
            // which makes the cast to a line edit valid. Coming back from another application or a
            // popup does not take it again, so a half-typed entry can still be put back to its
            // true start.
            if (!field && !combo && widget != txt_GotFocus && isRealFocusChange(event))
                beginEntry(static_cast<QLineEdit*>(widget));
            break;
        case QEvent::FocusOut:
            // The combos for units have no work to do on leaving; of the combos only the
            // measurement area is handled below.
            if (!isRealFocusChange(event))
                break;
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
                const QString typed = key->text();
                // Counts the length the box would have after the key. With a limit of 10, a box of
                // 10 characters and none selected gives 10 - 0 + 1 = 11, and the key is swallowed;
                // with 3 selected it gives 8, and the key goes through. Backspace and the like
                // carry no printable text and pass.
                return !typed.isEmpty() && typed.front().isPrint() &&
                       box->text().size() - box->selectedText().size() + typed.size() >
                           field->maxLength;
            }
            if (combo || widget == txt_GotFocus)
                break;
            if (widget == UpperScaleLimitBox &&
                (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
                // Enter takes the full scale as leaving the box does. Returning true keeps the key
                // from being handled any further.
                UpperScaleLimitBox_LostFocus();
                return true;
            }
            // Raised before the box handles the key, so the textChanged handler that follows can
            // tell typing from text written by the program. Without it a typed number would not be
            // stored.
            session_.UserEdited = true;
            break;
        }
        default:
            break;
    }
    return false;
}

// ---- identification boxes

void ParameterTemplate::IdentificationBox_Change(QLineEdit* box) {
    if (const IdentificationField* f = identificationField(box->objectName()))
        StoreIdentificationText(*f, box->text(), session_.TemplateItem, session_.TemplateParameter);
    session_.UserEdited = true;
}

// The procedure steps are refreshed once for the whole entry instead of with each key, and not at
// all if nothing changed.
void ParameterTemplate::IdentificationBox_LostFocus() {
    if (!session_.UserEdited)
        return;
    session_.UserEdited = false;
    RefreshProcedureSteps();
}

// ---- units combos

void ParameterTemplate::UnitsCombo_GotFocus(QComboBox* combo) {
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
    if (combo == MeasurementAreaBox)
        LastAreaIndex = index;
    else
        LastIntervalUnitsIndex = index;
}

// Option 1 shows the tolerance units, any other value the nominal units. With V nominal and mV for
// the tolerance, option 1 gives the captions "mV" and the bias caption " mV", with a blank in
// front. Callers set DisplayUnitOption first, since it is read here.
void ParameterTemplate::writeUnitCaptions() {
    const QString units = session_.TemplateParameter.DisplayUnitOption == 1
                              ? OffsetUnitsBox->currentText()
                              : NominalUnitsBox->currentText();
    pnl_OffsetUnits[0]->setText(units);
    pnl_OffsetUnits[1]->setText(units);
    pnl_BiasUnits->setText(QLatin1Char(' ') + pnl_OffsetUnits[0]->text());
}

// Yellow marks a combo with no entry chosen, or one of blanks only; white means it is filled.
void ParameterTemplate::colourByText(QComboBox* combo) {
    const QColor c =
        withoutBlanks(combo->currentText()).isEmpty() ? QColor(Qt::yellow) : QColor(Qt::white);
    QPalette p = combo->palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    combo->setPalette(p);
}

void ParameterTemplate::MeasurementAreaBox_SelectionChanged() {
    if (ScreenUpdating || MeasurementAreaBox->currentIndex() == LastAreaIndex)
        return;
    session_.UserEdited = false;
    // While a file is read only the index is remembered: the units are not cleared or refilled
    // here, as that would drop the ones being read.
    if (session_.ReadingFile) {
        LastAreaIndex = MeasurementAreaBox->currentIndex();
        return;
    }
    ui().setHourglass(true);
    ui().processEvents();
    const QString text = MeasurementAreaBox->currentText();
    analysis_.MeasurementArea = MeasurementAreaOf(text);
    // No entry in a list has the index -1, so whatever is selected after the refill counts as a
    // new choice.
    LastNominalUnitsIndex = -1;
    ParameterRecord& t = session_.TemplateParameter;
    {
        // Clearing a combo changes its index and would call the units handlers with empty units.
        const QSignalBlocker b0(NominalUnitsBox), b1(OffsetUnitsBox);
        NominalUnitsBox->clear();
        OffsetUnitsBox->clear();
    }
    // With the old units empty, ShowValuesWithUnits makes no conversion from them: its factor
    // stays 1 and its shift 0. Units of the former area have no ratio to those of the new one, so
    // the numbers are kept.
    t.NominalUnits.clear();
    t.OffsetUnits.clear();
    QString area = analysis_.MeasurementArea;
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
    // Called directly because the nominal combo was filled with its signals blocked. It comes
    // after the tolerance units are filled, since it stops early when there are none.
    ShowValuesWithUnits();
    ScreenUpdating = true;
    writeUnitCaptions();
    ScreenUpdating = false;
    RefreshProcedureSteps();
    ui().processEvents();
    ui().setHourglass(false);
}

void ParameterTemplate::MeasurementAreaBox_SelectionConfirmed() {
    if (!ScreenUpdating)
        MeasurementAreaBox_SelectionChanged();
}

void ParameterTemplate::MeasurementAreaBox_LostFocus() {
    if (ScreenUpdating)
        return;
    // The change below runs waiting events and may move the focus. The control the user went to is
    // remembered first and given the focus back at the end.
    QWidget* next = QApplication::focusWidget();
    if (MeasurementAreaBox->currentIndex() == LastAreaIndex)
        return;
    MeasurementAreaBox_SelectionChanged();
    // Taken after the change, so leaving the box again without a new choice does nothing.
    LastAreaIndex = MeasurementAreaBox->currentIndex();
    if (next && next != QApplication::focusWidget())
        next->setFocus();
}

void ParameterTemplate::NominalUnitsBox_SelectionChanged() {
    if (ScreenUpdating || session_.ScreenUpdating)
        return;
    if (NominalUnitsBox->currentIndex() != LastNominalUnitsIndex)
        ShowValuesWithUnits();
}

void ParameterTemplate::NominalUnitsBox_SelectionConfirmed() {
    if (!ScreenUpdating)
        NominalUnitsBox_SelectionChanged();
}

void ParameterTemplate::OffsetUnitsBox_SelectionChanged() {
    if (ScreenUpdating || session_.ScreenUpdating)
        return;
    ParameterRecord& t = session_.TemplateParameter;
    t.OffsetUnits = OffsetUnitsBox->currentText();
    // The old factor goes into the conversion of the fixed parts below, so a zero is replaced by 1
    // before it is copied.
    if (t.ToleranceUnitFactor == 0.0)
        t.ToleranceUnitFactor = 1.0;
    // Factor and digits of the old units are kept, because both are overwritten before the fixed
    // parts are converted from old to new.
    const double oldFactor = t.ToleranceUnitFactor;
    const qint16 oldDigits = t.UnitDigitOffset;
    // The digits follow the factor of the new units, so the factor comes first.
    double factor = oldFactor;
    ApplyUnitsSelection(settings_, t.NominalValue, t.NominalUnits, t.OffsetUnits, factor,
                        analysis_.MeasurementArea);
    t.ToleranceUnitFactor = factor == 0.0 ? 1.0 : factor;
    t.UnitDigitOffset = ComputeUnitsDigits(t, analysis_.MeasurementArea);
    // Old digits less new digits: from 3 to 0 the shift is 3, from 0 to 3 it is -3. The same shift
    // is used for the held values and for the texts of the boxes, so that they agree.
    const int shift = oldDigits - t.UnitDigitOffset;
    const bool toleranceDisplay = session_.TemplateParameter.DisplayUnitOption == 1;
    // The boxes are written below with the flag up, so their change handlers do not read the
    // converted texts as new entries.
    ScreenUpdating = true;
    if (!t.BiasDataMode) {
        ConvertFixedParts(t, oldFactor, t.ToleranceUnitFactor, shift);
        // The fixed boxes have to be rewritten only when they show tolerance units. In nominal
        // units their numbers do not depend on the units changed here.
        if (toleranceDisplay) {
            const bool two = TwoSideOption->isChecked();
            if (t.UpperFixedOffset != 0.0 && (two || SingleUpperOption->isChecked()))
                UpperFixedBox->setText(
                    ShiftedFixedPartText(t.UpperFixedOffset, UpperFixedBox->text(), shift));
            // A one-sided lower limit has its parts in the upper row; the lower
            // fixed box holds its physical limit then.
            QLineEdit* lowerRow = two ? LowerFixedBox : UpperFixedBox;
            if (t.LowerFixedOffset != 0.0 && (two || SingleLowerOption->isChecked()))
                lowerRow->setText(
                    ShiftedFixedPartText(t.LowerFixedOffset, lowerRow->text(), shift));
        }
    }
    ParameterBiasBox->setText(NominalUnitValueText(t, t.BiasOffset, t.BiasOffsetFormat));
    if (t.BiasDataMode)
        ParameterSigmaBox->setText(
            NominalUnitValueText(t, t.BiasUncertainty, t.BiasUncertaintyFormat));
    ScreenUpdating = false;
    // Comes after the flag is lowered and the new factor is in place, as the limits or the
    // uncertainty are worked out from the converted values.
    recomputeTemplateValues();
    writeUnitCaptions();
    RefreshProcedureSteps();
}

void ParameterTemplate::OffsetUnitsBox_SelectionConfirmed() {
    if (ScreenUpdating)
        return;
    if (OffsetUnitsBox->currentIndex() != LastOffsetUnitsIndex) {
        // The handler may already have run through currentIndexChanged. The remembered index is
        // moved on only here, after the confirmed choice has been worked through.
        OffsetUnitsBox_SelectionChanged();
        LastOffsetUnitsIndex = OffsetUnitsBox->currentIndex();
    }
}

void ParameterTemplate::CalIntervalUnitsBox_SelectionChanged() {
    if (ScreenUpdating || session_.TemplateUpdateInProgress)
        return;
    // The units are stored only when UserEdited is up, which IntervalUnitsBox_SelectionConfirmed
    // raises for a choice of the user. An index changed by filling the list leaves the parameter's
    // interval units alone.
    if (session_.UserEdited) {
        session_.UserEdited = false;
        session_.TemplateParameter.IntervalUnits = CalIntervalUnitsBox->currentText();
    }
    RefreshProcedureSteps();
}

void ParameterTemplate::RecallIntervalUnitsBox_SelectionChanged() {
    if (ScreenUpdating)
        return;
    // The same rule as for the calibration interval, but the units belong to the item record, not
    // to the parameter. The colour is set in either case.
    if (session_.UserEdited) {
        session_.UserEdited = false;
        session_.TemplateItem.RecallIntervalUnits = RecallIntervalUnitsBox->currentText();
    }
    colourByText(RecallIntervalUnitsBox);
}

void ParameterTemplate::IntervalUnitsBox_SelectionConfirmed(QComboBox* combo) {
    if (ScreenUpdating || combo->currentIndex() == LastIntervalUnitsIndex)
        return;
    // A pick from the list first raises currentIndexChanged, where the handler finds UserEdited
    // down and stores nothing. Then activated leads here: the flag goes up and the handler is
    // called a second time, now storing the text.
    session_.UserEdited = true;
    if (combo == CalIntervalUnitsBox)
        CalIntervalUnitsBox_SelectionChanged();
    else
        RecallIntervalUnitsBox_SelectionChanged();
    LastIntervalUnitsIndex = combo->currentIndex();
}

void ParameterTemplate::cmd_DropDown_Pressed(int index) {
    // The order of this array is the numbering of the drop-down buttons: 0 for the recall interval
    // units up to 4 for the calibration interval units. An index outside it is ignored.
    QComboBox* const combos[] = {RecallIntervalUnitsBox, MeasurementAreaBox, NominalUnitsBox,
                                 OffsetUnitsBox, CalIntervalUnitsBox};
    if (index < 0 || index > 4)
        return;
    QComboBox* c = combos[index];
    // The same button closes a list that is already open.
    if (c->view()->isVisible())
        c->hidePopup();
    else
        c->showPopup();
}

// ---- numeric boxes

std::optional<double> ParameterTemplate::acceptTypedNumber(QLineEdit* box, const QString& restore) {
    const QString text = box->text();
    const TypedNumber n = ReadTypedNumber(text);
    if (n.isNumber())
        return n.value;
    // The message of an earlier refusal is still open: the entry stays refused, but no second
    // message is shown.
    if (refusingEntry_)
        return std::nullopt;
    tellRefusal(text);
    session_.UserEdited = false;
    ScreenUpdating = true;
    box->setText(restore);
    ScreenUpdating = false;
    return std::nullopt;
}

// The message takes the focus from the box: that is no second leave of it,
// so the refusal is told once.
void ParameterTemplate::tellRefusal(const QString& text) {
    refusingEntry_ = true;
    MsgBox(TypedNumberRefusal(text), MsgButtons::OK, MsgIcon::Exclamation,
           kTypedNumberRefusalTitle);
    refusingEntry_ = false;
}

// Copies the records along with the text, since the numeric boxes store values while the user
// types. Refusing the entry later means undoing those stores too, with the formats and decimals
// that went with them.
void ParameterTemplate::beginEntry(QLineEdit* box) {
    EntryStartState = {box,
                       box->text(),
                       session_.TemplateParameter,
                       session_.TemplateItem,
                       analysis_.MTEParameter.SpecFromDatabase,
                       session_.NominalDecimals};
}

// Empty when the entry now remembered began in another box.
QString ParameterTemplate::entryStartText(QLineEdit* box) const {
    return box == EntryStartState.box ? EntryStartState.text : QString();
}

// True means the text was refused and the box rewritten, so the caller has to stop there. Texts
// that are numbers are left untouched, and formatting them is the caller's part.
bool ParameterTemplate::refuseUnlessNumber(QLineEdit* box, const QString& restore) {
    const QString text = box->text();
    if (ReadTypedNumber(text).isNumber())
        return false;
    if (refusingEntry_)
        return true;
    tellRefusal(text);
    session_.UserEdited = false;
    const bool seenToBegin = box == EntryStartState.box;
    // These boxes store every key that leaves a number.
    const bool storedWhileTyped = box == NominalValueBox || box == RangeLimitBox[0] ||
                                  box == RangeLimitBox[1] || box == RecallIntervalBox;
    // Typing 12e over 5 stores 1 and then 12 on the way, so showing the held value again would
    // give 12. The records and the text therefore go back to the start of the entry, to 5. If the
    // start was not seen in this box, the caller's restore text is used.
    const bool backToStart = seenToBegin && storedWhileTyped;
    if (backToStart) {
        session_.TemplateParameter = EntryStartState.parameter;
        session_.TemplateItem = EntryStartState.item;
        analysis_.MTEParameter.SpecFromDatabase = EntryStartState.specFromDatabase;
        session_.NominalDecimals = EntryStartState.nominalDecimals;
    }
    // With the flag up the change handler does not take the restored text for an entry.
    ScreenUpdating = true;
    box->setText(backToStart ? EntryStartState.text : restore);
    ScreenUpdating = false;
    // The limits or the uncertainty were worked out from the numbers typed on the way and must
    // follow the restored ones. The recall interval does not enter them.
    if (backToStart && box != RecallIntervalBox)
        recomputeTemplateValues();
    return true;
}

// Bias data has an uncertainty to show, specification data has limits; the two are not mixed. If
// no uncertainty text comes back, the box keeps what it shows.
void ParameterTemplate::recomputeTemplateValues() {
    ParameterRecord& t = session_.TemplateParameter;
    if (t.BiasDataMode) {
        if (const auto text = ShowTemplateUncertainty(session_, t, ParameterSigmaBox->text()))
            ExpandedUncertaintyBox->setText(*text);
    } else {
        ComputeTemplateLimits();
    }
}

void ParameterTemplate::NominalValueBox_Change() {
    if (ScreenUpdating)
        return;
    const QString text = NominalValueBox->text();
    const bool empty = withoutBlanks(text).isEmpty();
    // Emptying the box without a key, as with Cut from the context menu, does not pass through the
    // key handler, so the edit is marked here.
    if (empty)
        session_.UserEdited = true;
    // A number being typed ("-", "1e") or one that is none waits for more
    // keys or for the leaving, which refuses it.
    const TypedNumber n = ReadTypedNumber(text);
    if (session_.UserEdited && n.isNumber()) {
        session_.UserEdited = false;
        ParameterRecord& t = session_.TemplateParameter;
        t.NominalValue = n.value;
        // On the measuring template the mark follows the box: false when it is blank, true with a
        // number in it.
        if (session_.CurrentScreen == Screen::MTEParameterTemplate)
            analysis_.MTEParameter.SpecFromDatabase = !empty;
        session_.NominalDecimals = ControlDecimalPlaces(text);
        t.NominalValueFormat = DecimalFormat(session_.NominalDecimals);
        // A tolerance in ppm is relative to the nominal value, so its factor changes with every
        // new nominal value: 50 ppm is 0.0005 at 10 but 0.001 at 20. The digits are computed from
        // the new factor, and the limits after both.
        if (OffsetUnitsBox->currentText() == kPpm) {
            int nominalIndex = NominalUnitsBox->currentIndex();
            int toleranceIndex = OffsetUnitsBox->currentIndex();
            CheckRelativeUnits(session_, settings_, NominalUnitsBox->currentText(),
                               OffsetUnitsBox->currentText(), nominalIndex, toleranceIndex,
                               t.NominalValue, analysis_.MeasurementArea, t.ToleranceUnitFactor);
            t.UnitDigitOffset = ComputeUnitsDigits(t, analysis_.MeasurementArea);
        }
        recomputeTemplateValues();
    }
    RefreshProcedureSteps();
}

void ParameterTemplate::NominalValueBox_LostFocus() {
    const ParameterRecord& t = session_.TemplateParameter;
    // The restore text is built from the held value and is used if the entry was not seen to begin
    // in this box.
    if (refuseUnlessNumber(NominalValueBox, ValueWithUnitsText(t.NominalValue, t.NominalValueFormat,
                                                               t.NominalUnits)))
        return;
    // Without units there is nothing to append, and the text stays as typed.
    if (t.NominalUnits.isEmpty())
        return;
    NominalValueBox->setText(ValueWithUnitsText(ControlNumber(NominalValueBox->text()),
                                                t.NominalValueFormat, t.NominalUnits));
}

// Index 1 is the upper limit, any other the lower one. A number is stored with each key; a text
// that is no number yet waits, with UserEdited still up, for the next key or the leaving.
void ParameterTemplate::RangeLimitBox_Change(int index) {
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
        // Both limits share one format, so the one typed last decides how either is shown.
        t.RangeLimitFormat = FormatLike(text);
        // The range does not enter bias data: the limits of bias data are
        // not to be taken from specification parts there are none of.
        if (!t.BiasDataMode)
            ComputeTemplateLimits();
    }
    RefreshProcedureSteps();
}

void ParameterTemplate::RangeLimitBox_LostFocus(int index) {
    const ParameterRecord& t = session_.TemplateParameter;
    QLineEdit* box = RangeLimitBox[index];
    const double held = index == 1 ? t.UpperRangeLimit : t.LowerRangeLimit;
    if (refuseUnlessNumber(box, ValueWithUnitsText(held, t.RangeLimitFormat, t.NominalUnits)))
        return;
    if (t.NominalUnits.isEmpty())
        return;
    // The units are written behind the number again, because typing over the selected text has
    // removed them.
    box->setText(
        ValueWithUnitsText(ControlNumber(box->text()), t.RangeLimitFormat, t.NominalUnits));
}

void ParameterTemplate::UpperScaleLimitBox_LostFocus() {
    if (ScreenUpdating)
        return;
    ParameterRecord& t = session_.TemplateParameter;
    // Read before the box can be rewritten, as the format of the full scale is taken from the text
    // the user typed.
    const QString text = UpperScaleLimitBox->text();
    if (text.isEmpty())
        session_.UserEdited = true;
    // Without an edit nothing is read or stored, and only the steps are refreshed. An emptied box
    // counts as edited even if no key was seen.
    if (session_.UserEdited) {
        session_.UserEdited = false;
        const auto value = acceptTypedNumber(
            UpperScaleLimitBox, ValueWithUnitsText(t.FullScale, t.FullScaleFormat, t.NominalUnits));
        if (!value)
            return;
        t.FullScale = *value;
        t.FullScaleFormat = FormatLike(text);
        // Computed after the value and its format are stored. For bias data the step is left out,
        // as for the range limits.
        if (!t.BiasDataMode)
            ComputeTemplateLimits();
        if (!t.NominalUnits.isEmpty())
            UpperScaleLimitBox->setText(
                ValueWithUnitsText(t.FullScale, t.FullScaleFormat, t.NominalUnits));
    }
    RefreshProcedureSteps();
}

void ParameterTemplate::RecallIntervalBox_Change() {
    if (ScreenUpdating || !session_.UserEdited)
        return;
    const QString text = RecallIntervalBox->text();
    const TypedNumber n = ReadTypedNumber(text);
    // Leaves UserEdited up, so the next key that completes the number is still taken as typing.
    // The last number stored stays until then or until the leaving refuses the entry.
    if (!n.isNumber())
        return;
    session_.UserEdited = false;
    session_.TemplateItem.RecallInterval = n.value;
    session_.TemplateItem.RecallIntervalFormat = FormatLike(text);
}

void ParameterTemplate::RecallIntervalBox_LostFocus() {
    const ItemRecord& item = session_.TemplateItem;
    // The result is not needed, since nothing is rewritten after an accepted entry: the interval
    // has its units in a combo of their own.
    refuseUnlessNumber(RecallIntervalBox,
                       shownNumber(item.RecallInterval, item.RecallIntervalFormat));
}

void ParameterTemplate::txt_GotFocus_GotFocus() {
    // The box does its work on the first focus only.
    if (LayoutDone)
        return;
    LayoutDone = true;
    // The layouts place the frames and the set-up gives the headers and the
    // labels their fonts; what is left of the first-focus layout is that
    // tabbing never reaches the box again.
    txt_GotFocus->setFocusPolicy(Qt::NoFocus);
}

// ---- units of display

void ParameterTemplate::OffsetUnitsOption_Click(int index) {
    ParameterRecord& t = session_.TemplateParameter;
    // Choosing the option already in force returns here. That matters because the switch converts
    // the texts of the boxes: carried out twice, it would convert them twice.
    if (ScreenUpdating || session_.TemplateFillInProgress || index < 0 || index > 1 ||
        index == t.DisplayUnitOption)
        return;
    // Set before the captions are written and the texts asked for, as the captions are chosen by
    // it.
    t.DisplayUnitOption = index;
    // The File menu calls this directly: the options show the choice too.
    OffsetUnitsOption[index == 1 ? 1 : 0]->setChecked(true);
    writeUnitCaptions();
    // All four texts are read before a box is changed. The result holds a text for the bias; for
    // each other box it may hold none, and then that box keeps what it shows.
    const DisplaySwitchTexts texts =
        DisplayUnitsSwitchTexts(t, index,
                                {ParameterBiasBox->text(), ParameterSigmaBox->text(),
                                 UpperFixedBox->text(), LowerFixedBox->text()});
    ScreenUpdating = true;
    ParameterBiasBox->setText(texts.bias);
    if (texts.sigma)
        ParameterSigmaBox->setText(*texts.sigma);
    if (texts.upperFixed)
        UpperFixedBox->setText(*texts.upperFixed);
    if (texts.lowerFixed)
        LowerFixedBox->setText(*texts.lowerFixed);
    if (texts.upperOffset)
        UpperOffsetBox->setText(*texts.upperOffset);
    if (texts.lowerOffset)
        LowerOffsetBox->setText(*texts.lowerOffset);
    ScreenUpdating = false;
    if (t.BiasDataMode) {
        // Worked out after the sigma box has its new text, which goes into the call. The limits
        // are not computed here: switching the display does not change the specification itself.
        if (const auto text = ShowTemplateUncertainty(session_, t, ParameterSigmaBox->text()))
            ExpandedUncertaintyBox->setText(*text);
    }
}

void ParameterTemplate::ShowValuesWithUnits() {
    ParameterRecord& t = session_.TemplateParameter;
    LastNominalUnitsIndex = NominalUnitsBox->currentIndex();
    const QString u = NominalUnitsBox->currentText().trimmed();
    // The numbers stay; they are now read in the new units.
    for (QLineEdit* box :
         {NominalValueBox, RangeLimitBox[0], RangeLimitBox[1], UpperScaleLimitBox}) {
        // No conversion is meant here: 10 V with mV chosen becomes 10 mV, not 10 000 mV. The bias
        // and the fixed parts are treated differently further down.
        const ShownNumber shown = ReadShownNumber(box->text());
        box->setText(ValueWithUnitsText(shown.value, shown.format, u));
    }
    // A nominal value in ppm leaves no other choice for the tolerance, so its combo is set to the
    // same entry and locked. The same index serves because both lists are filled for the same
    // measurement area.
    if (NominalUnitsBox->currentText() == kPpm) {
        OffsetUnitsBox->setCurrentIndex(NominalUnitsBox->currentIndex());
        OffsetUnitsBox->setEnabled(false);
    } else {
        OffsetUnitsBox->setEnabled(true);
    }
    // Kept before it is overwritten; the conversion of the bias below needs the units being left.
    const QString old = t.NominalUnits;
    t.NominalUnits = NominalUnitsBox->currentText();
    ScreenUpdating = true;
    writeUnitCaptions();
    ScreenUpdating = false;
    // With no tolerance units there is no factor to find, so the method ends with the captions and
    // the colour.
    if (OffsetUnitsBox->currentText().isEmpty()) {
        colourByText(NominalUnitsBox);
        return;
    }

    double factor = t.ToleranceUnitFactor;
    ApplyUnitsSelection(settings_, t.NominalValue, t.NominalUnits, t.OffsetUnits, factor,
                        analysis_.MeasurementArea);
    t.ToleranceUnitFactor = factor == 0.0 ? 1.0 : factor;
    t.UnitDigitOffset = ComputeUnitsDigits(t, analysis_.MeasurementArea);

    // The factor from the old nominal units to the new ones, found by passing the new ones in the
    // place of the tolerance units. From V to mV it is 1000. With no old units it stays 1 and the
    // shift 0.
    double c = 1.0;
    int shift = 0;
    if (!old.isEmpty()) {
        ApplyUnitsSelection(settings_, t.NominalValue, old, t.NominalUnits, c,
                            analysis_.MeasurementArea);
        // NominalUnitRatio still belongs to the units being left here. It is replaced near the end
        // of the method, and moving that up would make the shift compare the new units with
        // themselves.
        shift = NominalUnitsDecimalShift(
            analysis_.MeasurementArea, t.NominalUnits,
            unitRatioAt(NominalUnitsBox, NominalUnitsBox->currentIndex()), NominalUnitRatio);
    }
    const bool toleranceDisplay = session_.TemplateParameter.DisplayUnitOption == 1;
    // A bias value in nominal units follows the units; shown in tolerance
    // units it stays and the value held follows the new factor.
    auto convert = [&](QLineEdit* box, double& value, QString& format) {
        const QString shown = box->text();
        if (withoutBlanks(shown).isEmpty())
            return;
        const ShownNumber typed = ReadShownNumber(shown);
        if (toleranceDisplay) {
            // The text stays and the held value is worked out from it: 500 mV shown with a factor
            // of 1000 is held as 0.5 V.
            value = typed.value / usableFactor(t.ToleranceUnitFactor);
        } else if (!old.isEmpty()) {
            // Here text and value both change: 0.5 V becomes 0.5 * 1000 = 500 in mV. The decimals
            // typed are moved by the shift, so the number keeps its precision in the new units.
            value = typed.value * c;
            format = DecimalFormat(typed.decimals + shift);
            box->setText(shownNumber(value, format));
        }
    };
    ScreenUpdating = true;
    convert(ParameterBiasBox, t.BiasOffset, t.BiasOffsetFormat);
    if (t.BiasDataMode)
        convert(ParameterSigmaBox, t.BiasUncertainty, t.BiasUncertaintyFormat);
    ScreenUpdating = false;
    if (t.BiasDataMode) {
        recomputeTemplateValues();
    } else {
        // In tolerance units the fixed boxes need no new text, since those units did not change.
        // In nominal units they are written again from the held parts with the new factor and
        // digits.
        if (!toleranceDisplay) {
            ScreenUpdating = true;
            if (TwoSideOption->isChecked()) {
                UpperFixedBox->setText(
                    FixedPartText(t, t.UpperFixedOffset, t.UpperFixedOffsetFormat));
                LowerFixedBox->setText(
                    FixedPartText(t, t.LowerFixedOffset, t.LowerFixedOffsetFormat));
            } else if (SingleUpperOption->isChecked()) {
                UpperFixedBox->setText(
                    FixedPartText(t, t.UpperFixedOffset, t.UpperFixedOffsetFormat));
            } else {
                // A one-sided lower limit has its fixed part in the upper row, so the lower value
                // goes into the upper box.
                UpperFixedBox->setText(
                    FixedPartText(t, t.LowerFixedOffset, t.LowerFixedOffsetFormat));
            }
            ScreenUpdating = false;
        }
        ComputeTemplateLimits();
    }
    // From here on the ratio is that of the units now selected, ready for the next change.
    NominalUnitRatio = unitRatioAt(NominalUnitsBox, NominalUnitsBox->currentIndex());
    // With one limit only, this box does not hold an offset but the units, with a blank in front,
    // so it has to follow the new ones.
    if (!t.TwoSided)
        LowerOffsetBox->setText(QLatin1Char(' ') + t.NominalUnits);
    colourByText(NominalUnitsBox);
    RefreshProcedureSteps();
}

void ParameterTemplate::RestoreUnitsSelection(QString& area, QString& nominalUnits,
                                              QString& toleranceUnits) {
    // Keeps the handlers from converting while the combos are refilled. The flag is still up when
    // the method returns, on both ways out.
    ScreenUpdating = true;
    ParameterRecord& t = session_.TemplateParameter;
    chk_Symmetry->setChecked(t.SymmetricSpecs);
    bool refilled = true;
    const UnitsFillScope fills;
    // The arguments tell what the combos showed before, the records what they must show now.
    // Another area refills both units lists, other nominal units refill the nominal list and the
    // tolerance list if that differs too, and other tolerance units refill just their own list.
    // The units arguments are brought up to date on the way.
    if (analysis_.MeasurementArea != area) {
        nominalUnits = t.NominalUnits;
        toleranceUnits = t.OffsetUnits;
        QString shownArea = analysis_.MeasurementArea;
        SelectComboText(session_, MeasurementAreaBox, shownArea);
        ui().processEvents();
        QString a = analysis_.MeasurementArea;
        FillUnitsCombo(settings_, NominalUnitsBox, a, nominalUnits);
        FillUnitsCombo(settings_, OffsetUnitsBox, a, toleranceUnits);
    } else if (t.NominalUnits != nominalUnits) {
        nominalUnits = t.NominalUnits;
        QString a = analysis_.MeasurementArea;
        FillUnitsCombo(settings_, NominalUnitsBox, a, nominalUnits);
        if (t.OffsetUnits != toleranceUnits) {
            toleranceUnits = t.OffsetUnits;
            FillUnitsCombo(settings_, OffsetUnitsBox, a, toleranceUnits);
        }
    } else if (t.OffsetUnits != toleranceUnits) {
        nominalUnits = t.NominalUnits;
        toleranceUnits = t.OffsetUnits;
        QString a = analysis_.MeasurementArea;
        FillUnitsCombo(settings_, OffsetUnitsBox, a, toleranceUnits);
    } else {
        refilled = false;
    }
    // With area and units all as before, the factor, ratio and texts still hold and are left
    // alone.
    if (!refilled)
        return;
    // The worksheet's values are in its units: they keep their numbers, and
    // the factor and the captions follow the units now selected.
    LastAreaIndex = MeasurementAreaBox->currentIndex();
    LastNominalUnitsIndex = NominalUnitsBox->currentIndex();
    LastOffsetUnitsIndex = OffsetUnitsBox->currentIndex();
    double factor = t.ToleranceUnitFactor;
    ApplyUnitsSelection(settings_, t.NominalValue, t.NominalUnits, t.OffsetUnits, factor,
                        analysis_.MeasurementArea);
    t.ToleranceUnitFactor = factor == 0.0 ? 1.0 : factor;
    t.UnitDigitOffset = ComputeUnitsDigits(t, analysis_.MeasurementArea);
    // The next change of nominal units takes its decimal shift from this ratio, so it has to match
    // the units now shown.
    NominalUnitRatio = unitRatioAt(NominalUnitsBox, NominalUnitsBox->currentIndex());
    for (QLineEdit* box :
         {NominalValueBox, RangeLimitBox[0], RangeLimitBox[1], UpperScaleLimitBox}) {
        const ShownNumber shown = ReadShownNumber(box->text());
        box->setText(ValueWithUnitsText(shown.value, shown.format, t.NominalUnits));
    }
    // The same lock as in ShowValuesWithUnits, which is not called on this way: ppm as nominal
    // units leaves the tolerance units no choice.
    OffsetUnitsBox->setEnabled(t.NominalUnits != kPpm);
    writeUnitCaptions();
    colourByText(NominalUnitsBox);
}
