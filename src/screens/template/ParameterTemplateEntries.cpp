// The template's entry handlers of the specification frame: the eight part
// boxes, percent or ppm, symmetry, sidedness, the analysis category, the
// % in-tolerance and the two tails.
#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/TemplateBiasData.h"
#include "core/TemplateEntries.h"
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
#include "screens/template/TemplateCommit.h"
#include "ui/EntryHelpers.h"

namespace {

// With either of these shapes the tail percentages are not typed: entryEvent stops the keys, and a
// tail commit does not go on to derive the % in-tolerance.
bool isShapedLimit(const ParameterRecord& t) {
    return t.LimitDistribution == QLatin1String("Cosine") ||
           t.LimitDistribution == QLatin1String("Quadratic");
}

// Returns a reference into the analysis, so writing through it changes the stored parameter. Kinds
// other than "MTE" fall to the SU record; a caller that must leave other kinds alone has to test
// for them first, as txt_PctInTail_LostFocus does.
ParameterRecord& storeOfKind(Analysis& analysis, const Session& session) {
    return session.CurrentParameterKind == QLatin1String("MTE") ? analysis.MTEParameter
                                                                : analysis.SUParameter;
}

}  // namespace

// The text boxes are watched through an event filter because their commits hang on focus reasons
// and raw key presses. The buttons use clicked, which setChecked does not emit, so filling the
// screen from a record does not run these handlers through the connections.
void ParameterTemplate::connectEntryHandlers() {
    for (QLineEdit* box : {UpperFixedBox, LowerFixedBox, UpperPctReadingBox, LowerPctReadingBox,
                           UpperPctScaleBox, LowerPctScaleBox, UpperPctRangeBox, LowerPctRangeBox,
                           PctInToleranceBox, txt_PctInTail[0], txt_PctInTail[1]})
        box->installEventFilter(this);
    for (int i = 0; i < 2; ++i) {
        connect(ReadingOption[i], &QRadioButton::clicked, this,
                [this, i] { ReadingOption_Click(i); });
        connect(RangeOption[i], &QRadioButton::clicked, this, [this, i] { RangeOption_Click(i); });
        connect(ScaleOption[i], &QRadioButton::clicked, this, [this, i] { ScaleOption_Click(i); });
    }
    connect(chk_Symmetry, &QCheckBox::clicked, this,
            [this](bool on) { chk_Symmetry_Click(on ? 1 : 0); });
    connect(TwoSideOption, &QRadioButton::clicked, this, [this] { TwoSideOption_Click(); });
    connect(SingleUpperOption, &QRadioButton::clicked, this, [this] { SingleUpperOption_Click(); });
    connect(SingleLowerOption, &QRadioButton::clicked, this, [this] { SingleLowerOption_Click(); });
    for (int i = 0; i < 3; ++i)
        connect(opt_TolOption[i], &QRadioButton::clicked, this,
                [this, i] { opt_TolOption_Click(i); });
    for (int i = 0; i < 3; ++i)
        connect(opt_Category[i], &QRadioButton::clicked, this,
                [this, i] { opt_Category_Click(i); });
    connect(cmd_LostFocus, &QPushButton::clicked, this, [this] { cmd_LostFocus_Click(); });
}

// Sorts the focus and key events of the watched boxes to their commit handlers. A return of true
// stops the event before the box sees it; false lets the box handle it as usual.
bool ParameterTemplate::entryEvent(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return false;
    const bool pct = box == PctInToleranceBox;
    // 0 or 1 for a tail box, -1 for the other boxes; the branches below test tail >= 0.
    const int tail = box == txt_PctInTail[0] ? 0 : (box == txt_PctInTail[1] ? 1 : -1);
    switch (event->type()) {
        case QEvent::FocusIn: {
            SelectAllText(box);
            // Coming back from a popup menu or from another window continues the entry already
            // begun, so its starting text must not be replaced by the half-typed one.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                beginEntry(box);
            break;
        }
        case QEvent::FocusOut:
            // Tab from a refused entry hands the focus to the next box, and the
            // refusal's message takes it from there with the window before the
            // box is entered: no leave of it, and the entry stays the refused box's.
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason &&
                box != EntryStartState.box)
                break;
            if (pct)
                PctInToleranceBox_LostFocus();
            else if (tail >= 0)
                txt_PctInTail_LostFocus(tail);
            else
                SpecBox_LostFocus(box);
            break;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // Return and the keypad's Enter are separate keys in Qt; both commit.
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (tail >= 0) {
                const bool shaped = isShapedLimit(session_.TemplateParameter);
                // Written on each key press in a tail box, Enter included: true for a Cosine or
                // Quadratic limit, false otherwise. Typing in the % in-tolerance box sets the same
                // flag to true.
                session_.TemplateParameter.PctInTailEntered = shaped;
                if (enter) {
                    txt_PctInTail_LostFocus(tail);
                    // Enter is used up here, so it does not travel on to the line edit or its
                    // parent widgets. The focus stays in the box.
                    return true;
                }
                // These tails follow from the shape and cannot be typed.
                if (shaped)
                    return true;
                // Raised before the box has taken the key, and for keys that change no text as
                // well, such as an arrow. The commit handlers do their work when they find this
                // flag set.
                session_.UserEdited = true;
            } else if (pct) {
                if (enter) {
                    PctInToleranceBox_LostFocus();
                    return true;
                }
                session_.UserEdited = true;
                session_.TemplateParameter.PctInTailEntered = true;
            } else {
                if (enter) {
                    SpecBox_LostFocus(box);
                    return true;
                }
                session_.UserEdited = true;
            }
            break;
        }
        default:
            break;
    }
    return false;
}

// Commits one of the eight part boxes, on leave or on Enter. The flag UserEdited makes the commit
// happen once: Enter clears it, and the leave that follows returns early unless the box is empty.
void ParameterTemplate::SpecBox_LostFocus(QLineEdit* box) {
    if (ScreenUpdating)
        return;
    // A box can be emptied without a key press, by a mouse cut for instance, so an empty box
    // counts as edited whatever the flag says.
    if (box->text().isEmpty())
        session_.UserEdited = true;
    if (!session_.UserEdited)
        return;
    // A refused text ends the handler here, before CommitSpecEntry, so this method writes nothing
    // to the template record for it.
    if (refuseUnlessNumber(box, entryStartText(box)))
        return;
    session_.UserEdited = false;
    struct BoxPart {
        QLineEdit* box;
        SpecPart part;
        SpecRow row;
        // The partner box that shows a mirrored entry. It is null for the lower rows, since the
        // copy goes from upper to lower and not back.
        QLineEdit* lower;
    };
    const BoxPart boxes[] = {
        {UpperFixedBox, SpecPart::Fixed, SpecRow::Upper, LowerFixedBox},
        {UpperPctReadingBox, SpecPart::Reading, SpecRow::Upper, LowerPctReadingBox},
        {UpperPctScaleBox, SpecPart::Scale, SpecRow::Upper, LowerPctScaleBox},
        {UpperPctRangeBox, SpecPart::Range, SpecRow::Upper, LowerPctRangeBox},
        {LowerFixedBox, SpecPart::Fixed, SpecRow::Lower, nullptr},
        {LowerPctReadingBox, SpecPart::Reading, SpecRow::Lower, nullptr},
        {LowerPctScaleBox, SpecPart::Scale, SpecRow::Lower, nullptr},
        {LowerPctRangeBox, SpecPart::Range, SpecRow::Lower, nullptr},
    };
    for (const BoxPart& b : boxes) {
        if (b.box != box)
            continue;
        // The commit reports what has to follow: whether the lower box must show the same text,
        // and whether either limit must be computed anew. With an upper entry of 0.5 and
        // mirrorToLower set, the lower box takes the text 0.5 as typed.
        const SpecEntryResult r = CommitSpecEntry(session_.TemplateParameter, b.part, b.row,
                                                  box->text(), OffsetUnitsOption[1]->isChecked());
        if (r.mirrorToLower && b.lower)
            b.lower->setText(box->text());
        if (r.computeUpper || r.computeLower)
            ComputeTemplateLimits();
        break;
    }
    RefreshProcedureSteps();
    // An Enter commits and stays: the next entry in the box starts from here.
    beginEntry(box);
    // Told on the field that holds it, while the user is still there.
    ReportNegativeSpecPart(session_, box->objectName());
}

// Switches one relative part between percent and ppm. The stored values are left as they are; the
// unit name and the text in the boxes change, so no limits are computed here.
void ParameterTemplate::PercentUnitsOption_Click(QLineEdit* upperBox, int index) {
    if (ScreenUpdating)
        return;
    // The texts written below come from the record. With the flag down, leaving the box afterwards
    // does not commit the displayed, possibly rounded, number back.
    session_.UserEdited = false;
    ParameterRecord& t = session_.TemplateParameter;
    // The range part is the default; the two branches below point everything at the reading or
    // scale part instead. A new part needs its own branch, or it would change the range units.
    QString* units = &t.PctOfRangeUnits;
    QLineEdit* lowerBox = LowerPctRangeBox;
    const double* upperValue = &t.UpperPctOfRange;
    const double* lowerValue = &t.LowerPctOfRange;
    const QString* upperFormat = &t.UpperPctOfRangeFormat;
    const QString* lowerFormat = &t.LowerPctOfRangeFormat;
    if (upperBox == UpperPctReadingBox) {
        units = &t.PctOfReadingUnits;
        lowerBox = LowerPctReadingBox;
        upperValue = &t.UpperPctOfReading;
        lowerValue = &t.LowerPctOfReading;
        upperFormat = &t.UpperPctOfReadingFormat;
        lowerFormat = &t.LowerPctOfReadingFormat;
    } else if (upperBox == UpperPctScaleBox) {
        units = &t.PctOfScaleUnits;
        lowerBox = LowerPctScaleBox;
        upperValue = &t.UpperPctOfScale;
        lowerValue = &t.LowerPctOfScale;
        upperFormat = &t.UpperPctOfScaleFormat;
        lowerFormat = &t.LowerPctOfScaleFormat;
    }
    const QString next = index == 0 ? QStringLiteral("pct") : QStringLiteral("ppm");
    const QString other = index == 0 ? QStringLiteral("ppm") : QStringLiteral("pct");
    // Must be read before the new unit is stored. From "pct" with index 1, next is "ppm" and other
    // is "pct", so changed is true; a second click on ppm finds "ppm" and redraws nothing. An
    // empty unit also counts as unchanged.
    const bool changed = *units == other;
    *units = next;
    if (!changed)
        return;
    // Puts a stored value into the chosen unit for display, using a copy, so repeated switching
    // does not wear down the record.
    auto shown = [&](double value, const QString& format) {
        double v = 0;
        QString f;
        FormatRelativeValue(value, format, next, v, f);
        return formatNumber(v, f);
    };
    if (TwoSideOption->isChecked()) {
        upperBox->setText(shown(*upperValue, *upperFormat));
        lowerBox->setText(shown(*lowerValue, *lowerFormat));
    } else if (SingleUpperOption->isChecked()) {
        upperBox->setText(shown(*upperValue, *upperFormat));
    } else {
        // A single lower limit is shown in the upper box too, so that box is filled from the lower
        // value. The lower box is left alone in both single-sided cases.
        upperBox->setText(shown(*lowerValue, *lowerFormat));
    }
}

void ParameterTemplate::ReadingOption_Click(int index) {
    PercentUnitsOption_Click(UpperPctReadingBox, index);
}
void ParameterTemplate::RangeOption_Click(int index) {
    PercentUnitsOption_Click(UpperPctRangeBox, index);
}
void ParameterTemplate::ScaleOption_Click(int index) {
    PercentUnitsOption_Click(UpperPctScaleBox, index);
}

void ParameterTemplate::chk_Symmetry_Click(int value) {
    // TemplateFillInProgress is raised by TwoSideOption_Click while it sets the check mark from
    // the record; a change made then is not the user's.
    if (ScreenUpdating || session_.TemplateFillInProgress)
        return;
    ui().processEvents();
    session_.TemplateParameter.SymmetricSpecs = value != 0;
    // A zero factor is replaced before ApplyLimitSymmetry goes on to compute the limits.
    if (session_.TemplateParameter.ToleranceUnitFactor == 0)
        session_.TemplateParameter.ToleranceUnitFactor = 1.0;
    ApplyLimitSymmetry();
    RefreshProcedureSteps();
}

// Brings the lower row in line with SymmetricSpecs, then computes the limits. The lower values are
// overwritten and not kept: with upper 0.5 and lower 0.3, switching symmetry on makes both 0.5,
// and switching it off again unlocks the lower box with 0.5 still in it.
void ParameterTemplate::ApplyLimitSymmetry() {
    ParameterRecord& t = session_.TemplateParameter;
    QLineEdit* lowers[] = {LowerFixedBox, LowerPctReadingBox, LowerPctScaleBox, LowerPctRangeBox};
    if (!t.SymmetricSpecs) {
        for (QLineEdit* e : lowers)
            e->setEnabled(true);
    } else {
        // Text, value and format are copied together for each part; a copy of the text alone would
        // leave the record with the old lower limit.
        LowerFixedBox->setText(UpperFixedBox->text());
        t.LowerFixedOffset = t.UpperFixedOffset;
        t.LowerFixedOffsetFormat = t.UpperFixedOffsetFormat;
        LowerPctReadingBox->setText(UpperPctReadingBox->text());
        t.LowerPctOfReading = t.UpperPctOfReading;
        t.LowerPctOfReadingFormat = t.UpperPctOfReadingFormat;
        LowerPctScaleBox->setText(UpperPctScaleBox->text());
        t.LowerPctOfScale = t.UpperPctOfScale;
        t.LowerPctOfScaleFormat = t.UpperPctOfScaleFormat;
        LowerPctRangeBox->setText(UpperPctRangeBox->text());
        t.LowerPctOfRange = t.UpperPctOfRange;
        t.LowerPctOfRangeFormat = t.UpperPctOfRangeFormat;
        for (QLineEdit* e : lowers)
            e->setEnabled(false);
    }
    ComputeTemplateLimits();
}

void ParameterTemplate::TwoSideOption_Click() {
    if (ScreenUpdating)
        return;
    ParameterRecord& t = session_.TemplateParameter;
    t.TwoSided = true;
    t.SingleSidedLower = false;
    t.SingleSidedUpper = false;
    // Has to be set before the tails are committed further down, because TailSlot chooses the
    // record's slot from this category.
    t.ToleranceCategory = QStringLiteral("Two-Sided");
    t.PhysicalLimitEntered = false;
    chk_Symmetry->setEnabled(true);
    // The mode is taken again from the option buttons: false when the first is checked, true for
    // the other two, the same rule as in opt_TolOption_Click.
    t.BiasDataMode = !opt_TolOption[0]->isChecked();
    ArrangeTolerancePanels();
    ui().processEvents();
    session_.TemplateUpdateInProgress = true;
    {
        // The previous value is put back rather than false, so that a fill already under way is
        // not ended by this click.
        const bool before = session_.TemplateFillInProgress;
        session_.TemplateFillInProgress = true;
        chk_Symmetry->setChecked(t.SymmetricSpecs);
        session_.TemplateFillInProgress = before;
    }
    ApplyLimitSymmetry();
    session_.TemplateUpdateInProgress = false;
    for (int i : {0, 1}) {
        pnl_PctInTail[i]->setVisible(true);
        // Commits a typed tail percentage under the new category; the call returns at once when
        // UserEdited is down.
        txt_PctInTail_LostFocus(i);
    }
    pnl_Label[29]->setText(QStringLiteral("Upper % OOT"));
    pnl_Label[30]->setVisible(true);
    // The tails that count may have changed with the sidedness, so the % in-tolerance is derived
    // again from them.
    PctInToleranceFromTail();
    ShowTemplateSpecification();
    ui().processEvents();
    ComputeTemplateLimits();
    RefreshProcedureSteps();
}

// Shared by both single-sided buttons. As in the two-sided handler, the category is written first,
// since the tail commit and the derived % in-tolerance depend on it.
void ParameterTemplate::singleSideClick(bool lower) {
    if (ScreenUpdating)
        return;
    ParameterRecord& t = session_.TemplateParameter;
    t.SingleSidedUpper = !lower;
    t.SingleSidedLower = lower;
    t.TwoSided = false;
    t.ToleranceCategory =
        lower ? QStringLiteral("SingleSidedLower") : QStringLiteral("SingleSidedUpper");
    ArrangeTolerancePanels();
    // With one side in force the lower fixed box holds the physical limit instead of a lower
    // offset.
    LowerFixedBox->setText(formatNumber(t.PhysicalLimit, t.PhysicalLimitFormat));
    // The box is locked but SymmetricSpecs keeps its value, so a return to two-sided can restore
    // the check mark from it.
    chk_Symmetry->setEnabled(false);
    pnl_Label[29]->setText(lower ? QStringLiteral("Lower % OOT") : QStringLiteral("Upper % OOT"));
    pnl_Label[30]->setVisible(false);
    // The single tail uses box 1 for either side; box 0 is hidden and the label above names the
    // side.
    pnl_PctInTail[0]->setVisible(false);
    txt_PctInTail_LostFocus(1);
    PctInToleranceFromTail();
    // Without a measurement area the limits are left uncomputed.
    if (!analysis_.MeasurementArea.isEmpty())
        ComputeTemplateLimits();
    ShowTemplateSpecification();
    RefreshProcedureSteps();
}

void ParameterTemplate::SingleUpperOption_Click() {
    singleSideClick(false);
}
void ParameterTemplate::SingleLowerOption_Click() {
    singleSideClick(true);
}

void ParameterTemplate::opt_Category_Click(int index) {
    if (ScreenUpdating)
        return;
    static const char* const categories[] = {"A", "B", "A,B"};
    // The index is used on the three-element array next, so it is checked first.
    if (index < 0 || index > 2)
        return;
    session_.TemplateParameter.AnalysisCategory = QString::fromLatin1(categories[index]);
    // The Type B mark of the parameter's own bias row, never another row's.
    const bool su = session_.CurrentParameterKind == QLatin1String("SU");
    (su ? analysis_.SUParameter : analysis_.MTEParameter).AnalysisCategory =
        session_.TemplateParameter.AnalysisCategory;
    // Only a pure "B" choice is marked, with -1; both "A" and "A,B" give 0. Slot 0 belongs to SU,
    // slot 1 to MTE.
    analysis_.ErrorSourceTypeBFlag[su ? 0 : 1] = index == 1 ? -1 : 0;
    RefreshProcedureSteps();
}

// Commits the % in-tolerance to the template and the stored parameter, then brings the
// distribution menu and the plot up to date. It is also called by PctInToleranceFromTail, with a
// derived number in the box instead of a typed one.
void ParameterTemplate::PctInToleranceBox_LostFocus() {
    if (ScreenUpdating || !session_.UserEdited)
        return;
    ParameterRecord& t = session_.TemplateParameter;
    if (refuseUnlessNumber(PctInToleranceBox,
                           formatNumber(t.PctInTolerance, t.PctInToleranceFormat))) {
        session_.ErrorFlag = true;
        return;
    }
    session_.UserEdited = false;
    ui().processEvents();
    const ShownNumber typed = ReadShownNumber(PctInToleranceBox->text());
    const double p = typed.value;
    // Raised in advance, so a refused value leaves it set on the way out; acceptance clears it
    // below.
    session_.ErrorFlag = true;
    if (const auto refusal = PctInToleranceRefusal(p, t, ControlNumber(PctConfidenceBox->text()))) {
        MsgBox(*refusal, MsgButtons::OK, MsgIcon::Exclamation, kUnallowedInputTitle);
        // The record has not been touched yet, so it still supplies the last accepted value for
        // the box.
        PctInToleranceBox->setText(formatNumber(t.PctInTolerance, t.PctInToleranceFormat));
        return;
    }
    session_.ErrorFlag = false;
    t.PctInTolerance = p;
    t.PctInToleranceFormat = typed.format;
    RefreshProcedureSteps();
    ParameterRecord& store = storeOfKind(analysis_, session_);
    store.PctInTolerance = t.PctInTolerance;
    store.PctInToleranceFormat = t.PctInToleranceFormat;
    // Without tolerance limits the new percentage is still stored, but the menu and the plot stay
    // as they were.
    if (!ToleranceLimitsPresent(t))
        return;
    CalIntervalBox->setText(formatNumber(t.CalInterval, t.CalIntervalFormat));
    const DistributionChoice choice = DistributionItemsFor(t, p);
    // Items run from 1 to 9, which leaves 0 free to mean "nothing forced" in forcedCheck.
    for (int i = 1; i <= 9; ++i) {
        mnu_DistributionItem[i]->setChecked(false);
        mnu_DistributionItem[i]->setEnabled(choice.enabled[i]);
    }
    if (choice.forcedCheck)
        mnu_DistributionItem[choice.forcedCheck]->setChecked(true);
    BuildParameterPlot();
    // ErrorFlag was cleared on acceptance, so if it is set now, it was raised since, and the
    // distribution is not taken over.
    if (session_.ErrorFlag)
        return;
    ui().processEvents();
    // The stored distribution is read after the plot is built, and the menu item with that name is
    // then checked.
    t.Distribution = store.Distribution;
    for (int i = 1; i <= 9; ++i) {
        if (t.Distribution == DistributionItemNames()[i])
            mnu_DistributionItem[i]->setChecked(true);
    }
}

// Commits one tail percentage. The box index is not the record index: TailSlot maps it by
// category, and the same slot must be used for value, format and store.
void ParameterTemplate::txt_PctInTail_LostFocus(int index) {
    if (!session_.UserEdited || index < 0 || index > 1)
        return;
    ParameterRecord& t = session_.TemplateParameter;
    const int s = TailSlot(t.ToleranceCategory, index);
    if (refuseUnlessNumber(txt_PctInTail[index],
                           formatNumber(t.PctInTail[s], t.PctInTailFormat[s])))
        return;
    session_.UserEdited = false;
    const ShownNumber typed = ReadShownNumber(txt_PctInTail[index]->text());
    t.PctInTail[s] = typed.value;
    t.PctInTailFormat[s] = typed.format;
    // storeOfKind would answer any other kind with the SU record, so the kind is tested before
    // anything is written through it.
    if (session_.CurrentParameterKind == QLatin1String("SU") ||
        session_.CurrentParameterKind == QLatin1String("MTE")) {
        ParameterRecord& store = storeOfKind(analysis_, session_);
        store.PctInTail[s] = t.PctInTail[s];
        store.PctInTailFormat[s] = t.PctInTailFormat[s];
    }
    if (!isShapedLimit(t))
        PctInToleranceFromTail();
}

// Derives the % in-tolerance from the tails and passes it through the box's own commit. The flag
// decides how far it goes: when the result is marked edited, the handler checks and stores it;
// otherwise it returns at once and the number is merely displayed.
void ParameterTemplate::PctInToleranceFromTail() {
    session_.UserEdited = false;
    const auto p = PctInToleranceFromTails(session_.TemplateParameter);
    if (!p)
        return;
    if (p->edited)
        session_.UserEdited = true;
    PctInToleranceBox->setText(formatNumber(p->value, p->format));
    PctInToleranceBox_LostFocus();
}

void ParameterTemplate::opt_TolOption_Click(int index) {
    if (index < 0 || index > 2)
        return;
    ParameterRecord& t = session_.TemplateParameter;
    // The three choices give BiasDataOption and BiasDataMode as follows: index 0 false and false,
    // index 1 false and true, index 2 true and true.
    t.BiasDataOption = index == 2;
    t.BiasDataMode = index != 0;
    for (QRadioButton* o : opt_SpecCombo)
        o->setEnabled(index == 0);
    QWidget* colourFrom = index == 0 ? findChild<QWidget*>(QStringLiteral("Frame3"))
                                     : static_cast<QWidget*>(pnl_RefLabel[0]);
    // findChild returns null when no child has that name; the label then keeps its background.
    if (colourFrom)
        templatestyle::setBackground(pnl_Offset_Label,
                                     colourFrom->palette().color(QPalette::Window));
    ParameterSigmaBox->setReadOnly(false);
    templatestyle::setTextColour(pnl_Offset_Label, Qt::black);
    // The record and the heading follow the open screen here, not CurrentParameterKind as in the
    // other handlers.
    const bool su = session_.CurrentScreen == Screen::SUParameterTemplate;
    ParameterRecord& store = su ? analysis_.SUParameter : analysis_.MTEParameter;
    store.BiasDataOption = t.BiasDataOption;
    store.BiasDataMode = t.BiasDataMode;
    const QString who = su ? QStringLiteral("  Subject") : QStringLiteral("  Measuring");
    pnl_Tolerances_Hdr->setText(who + (t.BiasDataMode
                                           ? QStringLiteral(" Parameter Bias Uncertainty Data")
                                           : QStringLiteral(" Parameter Specification Data")));
    ArrangeTolerancePanels();
    ShowTemplateSpecification();
    RefreshProcedureSteps();
}

// Saves the SU sidedness, then makes the stored parameter two-sided until StoreSUSidedness puts it
// back. A second load before that would save the two-sided flags over the real ones.
void ParameterTemplate::LoadSUSidedness() {
    SavedTwoSided = analysis_.SUParameter.TwoSided;
    SavedSingleSidedUpper = analysis_.SUParameter.SingleSidedUpper;
    SavedSingleSidedLower = analysis_.SUParameter.SingleSidedLower;
    analysis_.SUParameter.TwoSided = true;
    analysis_.SUParameter.SingleSidedUpper = false;
    analysis_.SUParameter.SingleSidedLower = false;
    // The stored sidedness has just been changed, so bias results and plot are marked as no longer
    // matching it.
    session_.SUBiasOutdated = true;
    session_.SUPlotOutdated = true;
    SavedToleranceCategory = analysis_.SUParameter.ToleranceCategory;
    session_.TemplateParameter.CoverageFactorEntered = analysis_.SUParameter.CoverageFactorEntered;
    session_.TemplateParameter.AnalysisCategory = analysis_.SUParameter.AnalysisCategory;
}

// The MTE counterpart. It saves the sidedness from the template record, not from the stored
// parameter, while the coverage factor mark and the category still come from the store.
void ParameterTemplate::LoadMTESidedness() {
    const ParameterRecord& t = session_.TemplateParameter;
    SavedTwoSided = t.TwoSided;
    SavedSingleSidedUpper = t.SingleSidedUpper;
    SavedSingleSidedLower = t.SingleSidedLower;
    SavedToleranceCategory = t.ToleranceCategory;
    session_.TemplateParameter.CoverageFactorEntered = analysis_.MTEParameter.CoverageFactorEntered;
    session_.TemplateParameter.AnalysisCategory = analysis_.MTEParameter.AnalysisCategory;
    analysis_.MTEParameter.TwoSided = true;
    analysis_.MTEParameter.SingleSidedUpper = false;
    analysis_.MTEParameter.SingleSidedLower = false;
    session_.MTEBiasOutdated = true;
    session_.MTEPlotOutdated = true;
}

namespace {
// Writes the saved sidedness into both the stored parameter and the template, so the two agree
// again. The window has one set of saved fields for SU and MTE, so the load of the same kind must
// have come last before this.
void putSidednessBack(Session& session, ParameterRecord& store, const ParameterTemplate& w) {
    for (ParameterRecord* r : {&store, &session.TemplateParameter}) {
        r->TwoSided = w.SavedTwoSided;
        r->SingleSidedUpper = w.SavedSingleSidedUpper;
        r->SingleSidedLower = w.SavedSingleSidedLower;
        r->ToleranceCategory = w.SavedToleranceCategory;
        // The coverage factor mark goes the other way, from the template to the store, which
        // reverses the copy made on loading.
        if (r == &store)
            store.CoverageFactorEntered = session.TemplateParameter.CoverageFactorEntered;
    }
}
}  // namespace

void ParameterTemplate::StoreSUSidedness() {
    putSidednessBack(session_, analysis_.SUParameter, *this);
}
void ParameterTemplate::StoreMTESidedness() {
    putSidednessBack(session_, analysis_.MTEParameter, *this);
}
