// The environment error source worksheet's entries: the specification boxes
// with their leaving rules, the units and area lists, the work-up boxes that
// recompute at every change, and the subject value sources.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "core/InfinityWords.h"
#include "core/TemplateIdentification.h"
#include "data/ui/UnitsSelection.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "ui/EntryHelpers.h"
#include "ui/SharedResources.h"
#include "worksheets/environment/AncillaryOffsetCalc.h"

using namespace environment;

namespace {

const QString kUndefinedUnitTitle = QStringLiteral("Undefined Relative Unit");
const QString kConfidenceRangeText =
    QStringLiteral("The in-tolerance probability or confidence level must lie between 0 and 100 %.");

// The "None" entry counts as no area, so callers need to test just for an empty result.
QString areaOf(const QComboBox* box) {
    const QString t = box->currentText();
    return t == QLatin1String("None") ? QString() : t;
}

// Moves a list without its change signal, so ModeUnitsBox_Change and OffsetUnitsBox_Change do not
// run for a move made by the program. The caller must therefore bring the matching Last...Index up
// to date itself.
void setListPosition(QComboBox* list, int position) {
    const QSignalBlocker block(list);
    list->setCurrentIndex(position);
}

}  // namespace

double AncillaryOffsetCalc::boxNumber(int index) const {
    return ControlNumber(txt_Workup[std::size_t(index)]->text());
}

// These boxes get their checking and formatting when they are left or Enter is pressed, unlike the
// work-up boxes, which are handled at every key.
bool AncillaryOffsetCalc::isSpecBox(const QObject* o) const {
    return o == FixedBox || o == PctReadingBox || o == PctScaleBox || o == PctRangeBox ||
           o == ModeBox || o == RangeBox || o == ScaleBox;
}

// Gives the position in txt_Workup, or -1 for any other object; eventFilter relies on the -1
// because it asks about everything it watches.
int AncillaryOffsetCalc::workupIndex(const QObject* o) const {
    for (int i = 0; i <= 10; ++i)
        if (o == txt_Workup[std::size_t(i)])
            return i;
    return -1;
}

// Keeps the text that refuseNotNumber puts back. It has to follow each accepted entry and each
// program write to an editable box, or a later refusal would bring back an outdated text.
void AncillaryOffsetCalc::remember(QLineEdit* box) {
    earlier_[box] = box->text();
}

// Returns true when the text was refused and replaced, false when it may stand. The infinity sign
// passes although it does not read as a typed number.
bool AncillaryOffsetCalc::refuseNotNumber(QLineEdit* box) {
    const QString text = box->text();
    if (ReadTypedNumber(text).isNumber() || isInfinitySignText(text))
        return false;
    // The count test avoids adding an entry to the map; a box that was never remembered goes back
    // to blank.
    const QString earlier = earlier_.count(box) ? earlier_[box] : QString();
    // The message takes the focus away from the box. The flag stops eventFilter from running the
    // leaving rule a second time, and stops RangeOrScale_Change from reacting to the text put back
    // below.
    refusing_ = true;
    // The earlier text first: whatever runs while the message is up reads it.
    box->setText(earlier);
    // The text put back is no entry of the user, so no later change or leaving rule may treat it
    // as one.
    parts_.userEdited = false;
    MsgBox(TypedNumberRefusal(text.trimmed()), MsgButtons::OK, MsgIcon::Information,
           kTypedNumberRefusalTitle);
    refusing_ = false;
    return true;
}

// ---- the limits ----

LimitEntries AncillaryOffsetCalc::limitEntries() const {
    // Takes one snapshot of the lists and boxes, as text, for computeToleranceLimits. The stored
    // reading comes from p_ and not from ModeBox, so whoever changes the reading must update p_
    // before the limits are computed.
    LimitEntries e;
    e.areaEmpty = areaOf(MeasAreaBox).isEmpty();
    e.readingUnit = ModeUnitsBox->currentText();
    e.toleranceUnit = OffsetUnitsBox->currentText();
    e.readingRatio = unitRatioAt(ModeUnitsBox, ModeUnitsBox->currentIndex());
    e.toleranceRatio = unitRatioAt(OffsetUnitsBox, OffsetUnitsBox->currentIndex());
    e.storedReading = p_.EnvParamReadingValue;
    e.reading = ModeBox->text();
    e.fixed = FixedBox->text();
    e.pctReading = PctReadingBox->text();
    e.pctScale = PctScaleBox->text();
    e.pctRange = PctRangeBox->text();
    e.fullScale = ScaleBox->text();
    e.range = RangeBox->text();
    // The limit kept from the row holds just while the fixed box still shows the text written for
    // it; once that text differs, the box itself counts again.
    if (!rowLimitFixedText_.isEmpty() && e.fixed == rowLimitFixedText_)
        e.fixedInReadingUnits = rowLimit_;
    return e;
}

// Gives a row that has a stored limit but no specification parts a fixed part that yields this
// limit. It does nothing when the stored limit is 0 or when the boxes already give a limit other
// than 0.
void AncillaryOffsetCalc::takeRowLimitAsFixedPart() {
    const LimitEntries e = limitEntries();
    if (p_.EnvParamLimit == 0.0 || computeToleranceLimits(e).limit != 0.0)
        return;
    // The fixed part is in tolerance units: a times the limit, with the
    // decimals that show the limit in its own format again.
    const double a = toleranceDivisor(e);
    // The factor moves the decimal point, so the decimals move the other way: with a = 1000 the
    // shift is 3, and a limit of 0.0025 shown with 4 decimals becomes 2.5 with 1 decimal. With a =
    // 0.001 the shift is -3 and 4 decimals become 7. The test on a keeps log10 away from zero and
    // negative numbers.
    const int shift = a > 0.0 ? int(std::lround(std::log10(a))) : 0;
    const int decimals = std::max(0, DecimalPlacesOf(p_.EnvParamLimitFormat) - shift);
    const QString fixed = formatNumber(p_.EnvParamLimit * a, DecimalFormatQuiet(decimals));
    FixedBox->setText(fixed);
    // The text may be rounded, so the unrounded limit is kept beside it; limitEntries hands that
    // limit over as long as the box shows this very text.
    rowLimitFixedText_ = fixed;
    rowLimit_ = p_.EnvParamLimit;
    p_.EnvSpecFixed = ControlNumber(fixed);
    p_.EnvSpecFixedText = fixed;
}

// Refreshes the limits and the box that depends on them, box 4: the limits themselves in variation
// mode, otherwise reading minus box 0, so 10.2 and 10 give 0.2. It leaves the uncertainties alone;
// a caller that changes an input of theirs must run ComputeCorrectionUncertainty afterwards.
void AncillaryOffsetCalc::ComputeToleranceLimits() {
    const ToleranceLimits l = computeToleranceLimits(limitEntries());
    // Set before box 4 is written, because the deviation below is shown in this format.
    LimitFormat = l.format;
    limitValue_ = l.limit;
    pnl_AncillaryOffset->setText(l.text);
    if (VariationMode != 0)
        setWorkup(4, l.text);
    else if (!deviationTyped_)
        setWorkup(4, formatNumber(ControlNumber(ModeBox->text()) - boxNumber(0), LimitFormat));
}

// Reads the correction back from its panel, so the panel must be written first, as
// ComputeCorrectionUncertainty does.
void AncillaryOffsetCalc::ComputeAppliedCorrections() {
    const double x = ControlNumber(pnl_Correction->text());
    // Collects one check box and its add and subtract buttons; the three arguments are positions
    // in the two control arrays.
    const auto choice = [this](int chk, int add, int subtract) {
        ApplyChoice c;
        c.applied = chk_ApplyCorrection[std::size_t(chk)]->isChecked();
        c.add = opt_IncludeCorrection[std::size_t(add)]->isChecked();
        c.subtract = opt_IncludeCorrection[std::size_t(subtract)]->isChecked();
        return c;
    };
    // The positions cross over: the first check box with buttons 0 and 1 serves entry 2, the
    // second with buttons 2 and 3 serves entry 1. The present value goes in as well and is
    // replaced by the result.
    AppliedCorrection[2] = appliedCorrection(x, choice(0, 0, 1), AppliedCorrection[2]);
    AppliedCorrection[1] = appliedCorrection(x, choice(1, 2, 3), AppliedCorrection[1]);
}

// Reads all eleven work-up boxes before it writes any, so every result comes from the same state.
// The writes go through setText, which does not send textEdited, and so do not start workupEdited
// again.
void AncillaryOffsetCalc::ComputeCorrectionUncertainty() {
    WorkupEntries e;
    e.limit = pnl_AncillaryOffset->text();
    e.limitValue = limitValue_;
    for (int i = 0; i <= 10; ++i)
        e.box[std::size_t(i)] = txt_Workup[std::size_t(i)]->text();
    e.toleranceUnitFactor = parts_.subjectParameter.ToleranceUnitFactor;
    e.coverageEnteredLast = CoverageEnteredLast;
    e.degreesOfFreedomShown = DegreesOfFreedomShown;
    // The stored coefficient is passed on until an edit of boxes 1 to 3 or a new subject value
    // source clears the flag.
    if (coefficientKept_)
        e.keptCoefficient = p_.EnvParamCoefficient;
    const WorkupResults r = computeCorrectionUncertainty(e);
    // Must come before ComputeAppliedCorrections, which takes the correction from this panel.
    pnl_Correction->setText(r.correction);
    setWorkup(9, r.coefficient);
    ComputeAppliedCorrections();
    setWorkup(8, r.uncertainty);
    setWorkup(6, r.correctionUncertainty);
}

// The whole chain, for the edits that change the limits.
void AncillaryOffsetCalc::recomputeAll() {
    // While the worksheet is being set up the limits are refreshed but the uncertainties are not.
    ComputeToleranceLimits();
    if (!SettingUp)
        ComputeCorrectionUncertainty();
}

// Box 5 gives box 10. Box 7 may hold a sample size or degrees of freedom, so DegreesOfFreedomShown
// goes along to tell which one the text means.
void AncillaryOffsetCalc::CoverageFromConfidenceEntry() {
    const double dof = degreesOfFreedomOfBox(txt_Workup[7]->text(), DegreesOfFreedomShown);
    setWorkup(10, coverageFromConfidence(parts_.errorFlag, txt_Workup[5]->text(), dof));
}

// The reverse of CoverageFromConfidenceEntry: box 10 gives box 5, with the degrees of freedom read
// from box 7 in the same way.
void AncillaryOffsetCalc::ConfidenceFromCoverageEntry() {
    parts_.userEdited = false;
    const double dof = degreesOfFreedomOfBox(txt_Workup[7]->text(), DegreesOfFreedomShown);
    setWorkup(5, confidenceFromCoverage(txt_Workup[10]->text(), dof));
}

// ---- labels ----

void AncillaryOffsetCalc::applyModeLabels(bool variation) {
    // The labels follow the argument, but the limits computed at the end follow VariationMode. The
    // member must therefore be set before this runs, as the Options menu does, or box 4 would be
    // filled by the rule of the other mode.
    const ModeLabels l = modeLabels(variation, ReadingUnits, parts_.subjectParameter.NominalUnits,
                                    parts_.screenScaleX);
    Lbl[4]->setText(l.toleranceUnits);
    pnl_TolHeader->setText(l.dataHeader);
    Lbl_Deviation->setText(l.deviation);
    Lbl_ComputedOffset->setText(l.limits);
    Lbl[5]->setText(l.reading);
    Lbl[1]->setText(l.pctReading);
    Lbl[6]->setText(l.confidence);
    pnl_CorrHeader[0]->setText(l.workupHeader);
    pnl_CorrHeader[1]->setText(l.workupSubHeader);
    Lbl_CorrectionLabel->setText(l.correction);
    Lbl[8]->setText(l.coefficient);
    Lbl[9]->setText(l.correctionUncertainty);
    Lbl[10]->setText(l.uncertainty);
    pnl_Reference->setVisible(l.referenceShown);
    for (QFrame* f : pnl_IncludeCorrection)
        f->setVisible(l.referenceShown);
    // Typing in the variation limits is discarded: they are the limits.
    txt_Workup[4]->setReadOnly(variation);
    // Box 4 means something else in each mode, so it is filled again as soon as its label has
    // changed.
    ComputeToleranceLimits();
}

void AncillaryOffsetCalc::ShowToleranceLabels() {
    applyModeLabels(false);
}

void AncillaryOffsetCalc::ShowVariationLabels() {
    applyModeLabels(true);
}

// Renews just the labels that name the reading unit, so a change of unit leaves the other
// captions, including the work-up header, as they are.
void AncillaryOffsetCalc::showReadingUnitLabels() {
    Lbl[4]->setText(VariationMode != 0 ? QStringLiteral("Uncertainty Units")
                                       : QStringLiteral("Tolerance Units"));
    const ModeLabels l = modeLabels(VariationMode != 0, ReadingUnits,
                                    parts_.subjectParameter.NominalUnits, parts_.screenScaleX);
    Lbl_ComputedOffset->setText(l.limits);
    Lbl_Deviation->setText(l.deviation);
    // As the opening shows them.
    pnl_Units[0]->setText(QStringLiteral("  ") + ReadingUnits);
    // Without offset units the panel keeps its text. With "mV" and a reading unit of "V" it shows
    // "mV / V" after two blanks.
    if (!parts_.subjectParameter.OffsetUnits.trimmed().isEmpty())
        pnl_Units[3]->setText(QStringLiteral("  ") + parts_.subjectParameter.OffsetUnits +
                              QStringLiteral(" / ") + ReadingUnits);
}

// ---- units and area lists ----

void AncillaryOffsetCalc::RefillUnitLists() {
    // The units chosen in the area left, given back when it is chosen again.
    if (!listedArea_.isEmpty() && ModeUnitsBox->count() > 0)
        unitsOfArea_[listedArea_] = {ModeUnitsBox->currentText(), OffsetUnitsBox->currentText()};
    // Both lists are emptied with their signals held back; otherwise the clearing would run the
    // unit handlers as if a unit had been chosen.
    for (QComboBox* list : {ModeUnitsBox, OffsetUnitsBox}) {
        const QSignalBlocker block(list);
        list->clear();
    }
    // No position is valid for the emptied lists. OffsetUnitsBox_Click checks for this -1 before
    // it goes back to an earlier unit.
    LastModeUnitsIndex = LastOffsetUnitsIndex = -1;
    SharedResources& r = SharedResources::instance();
    // Makes sure that the shared list has a first entry, which is set to 1 before each refill.
    if (r.UnitRatios.isEmpty())
        r.UnitRatios = {1.0};
    r.UnitRatios[0] = 1.0;
    QString area = areaOf(MeasAreaBox);
    // Noted even when there is no area, so that the next refill does not file the units under the
    // area left before.
    listedArea_ = area;
    if (area.isEmpty())
        return;
    const UnitsFillScope scope;
    // An area chosen earlier gets back its own pair of units, the first for the reading and the
    // second for the tolerance.
    const auto kept = unitsOfArea_.find(area);
    QString units = kept != unitsOfArea_.end() ? kept->second.first : QString();
    FillUnitsCombo(parts_.unitsDatabasePath, ModeUnitsBox, area, units);
    units = kept != unitsOfArea_.end() ? kept->second.second : QString();
    FillUnitsCombo(parts_.unitsDatabasePath, OffsetUnitsBox, area, units);
}

// Checks and takes over a new reading unit. The position left is passed in because
// ModeUnitsBox_Change has already moved LastModeUnitsIndex on.
void AncillaryOffsetCalc::ModeUnitsBox_Click(int previous) {
    if (SettingUp)
        return;
    const int position = ModeUnitsBox->currentIndex();
    const QString unit = ModeUnitsBox->currentText().trimmed();
    // A unit other than ppm needs a usable ratio for the limits. A refused one is taken back
    // before the message appears, so nothing that runs meanwhile sees it.
    if (position >= 0 && unit != kPpm && !usableUnitRatio(unitRatioAt(ModeUnitsBox, position))) {
        setListPosition(ModeUnitsBox, previous);
        LastModeUnitsIndex = ModeUnitsBox->currentIndex();
        MsgBox(QStringLiteral("The units \"") + unit +
                   QStringLiteral("\" have no conversion ratio in the units database (their "
                                  "multiplier is 0).  Please select another unit."),
               MsgButtons::OK, MsgIcon::None, kUndefinedUnitTitle);
        return;
    }
    // A reading in ppm forces the tolerance into ppm too: the second list goes to the same
    // position, which fits because both are filled for the same area, and is locked until another
    // reading unit is chosen.
    if (unit == kPpm) {
        setListPosition(OffsetUnitsBox, position);
        LastOffsetUnitsIndex = position;
        // setListPosition holds the signal back, so OffsetUnitsBox_Change does not store the unit
        // and it has to be stored here.
        p_.EnvParamUnits = OffsetUnitsBox->currentText();
        OffsetUnitsBox->setEnabled(false);
    } else {
        OffsetUnitsBox->setEnabled(true);
    }
    // Must come before the labels, which print this member.
    ReadingUnits = unit;
    showReadingUnitLabels();
    recomputeAll();
}

void AncillaryOffsetCalc::ModeUnitsBox_Change() {
    if (SettingUp)
        return;
    const int position = ModeUnitsBox->currentIndex();
    if (position == LastModeUnitsIndex)
        return;
    // The old position is saved and the new one noted before the handler runs, so a repeated
    // signal for the same position ends at the test above.
    const int previous = LastModeUnitsIndex;
    LastModeUnitsIndex = position;
    ModeUnitsBox_Click(previous);
    // Read again because a refused unit has sent the list back to its previous position.
    LastModeUnitsIndex = ModeUnitsBox->currentIndex();
}

// Checks and takes over a new tolerance unit, then recomputes limits and uncertainties. A refusal
// leaves before that step, with list, position and stored unit all set back.
void AncillaryOffsetCalc::OffsetUnitsBox_Click(int previous) {
    if (SettingUp)
        return;
    const int position = OffsetUnitsBox->currentIndex();
    LastOffsetUnitsIndex = position;
    const QString unit = OffsetUnitsBox->currentText().trimmed();
    const bool readingPpm = ModeUnitsBox->currentText().trimmed() == kPpm;
    // List, position and stored unit have to go back together, since the stored unit was already
    // overwritten by OffsetUnitsBox_Change.
    const auto backTo = [this](int where) {
        setListPosition(OffsetUnitsBox, where);
        LastOffsetUnitsIndex = OffsetUnitsBox->currentIndex();
        p_.EnvParamUnits = OffsetUnitsBox->currentText();
    };
    if (unit == kPpm) {
        // A part per million of a zero reading is zero, so ppm is refused here unless the reading
        // is itself in ppm. The list then goes to the reading's unit rather than to the previous
        // one.
        if (p_.EnvParamReadingValue == 0.0 && !readingPpm) {
            backTo(ModeUnitsBox->currentIndex());
            MsgBox(QStringLiteral("Subject Unit units cannot be \"ppm\" when the Mode") +
                       QStringLiteral("\r\n") +
                       QStringLiteral("is zero.  Please select another unit."),
                   MsgButtons::OK, MsgIcon::None, kUndefinedUnitTitle);
            return;
        }
    } else if (position >= 0 && !usableUnitRatio(unitRatioAt(OffsetUnitsBox, position))) {
        // After a refill the previous position can be -1; the reading's unit then takes its place.
        backTo(previous >= 0 ? previous : ModeUnitsBox->currentIndex());
        MsgBox(QStringLiteral("The units \"") + unit +
                   QStringLiteral("\" have no conversion ratio in the units database (their "
                                  "multiplier is 0).  Please select another unit."),
               MsgButtons::OK, MsgIcon::None, kUndefinedUnitTitle);
        return;
    }
    pnl_UncertaintyUnits->setText(QStringLiteral(" ") + OffsetUnitsBox->currentText());
    ComputeToleranceLimits();
    ComputeCorrectionUncertainty();
}

void AncillaryOffsetCalc::OffsetUnitsBox_Change() {
    if (SettingUp)
        return;
    // Stored before the check below; a refusal in OffsetUnitsBox_Click writes the restored unit
    // over it.
    p_.EnvParamUnits = OffsetUnitsBox->currentText();
    const int position = OffsetUnitsBox->currentIndex();
    if (position != LastOffsetUnitsIndex) {
        const int previous = LastOffsetUnitsIndex;
        LastOffsetUnitsIndex = position;
        OffsetUnitsBox_Click(previous);
    }
    // Also serves the refusals, where OffsetUnitsBox_Click returns without computing the limits
    // for the unit it put back.
    ComputeToleranceLimits();
}

void AncillaryOffsetCalc::MeasAreaBox_Click() {
    if (SettingUp)
        return;
    ui().setHourglass(true);
    ui().processEvents();
    RefillUnitLists();
    ui().processEvents();
    ui().setHourglass(false);
}

void AncillaryOffsetCalc::MeasAreaBox_Change() {
    // The area is recorded even during setting up, when MeasAreaBox_Click returns without
    // refilling the unit lists.
    p_.EnvParamMeasurementArea = MeasAreaBox->currentText();
    const int index = MeasAreaBox->currentIndex();
    if (index != LastAreaIndex) {
        MeasAreaBox_Click();
        LastAreaIndex = index;
    }
}

// Catches a position that the change signal did not handle; normally both numbers agree and the
// lists are left alone.
void AncillaryOffsetCalc::MeasAreaBox_LostFocus() {
    const int index = MeasAreaBox->currentIndex();
    if (index != LastAreaIndex) {
        MeasAreaBox_Click();
        LastAreaIndex = index;
    }
}

// ---- specification boxes ----

void AncillaryOffsetCalc::FixedBox_LostFocus() {
    // Merely passing through the box changes nothing; the flag is set by typing and used up here.
    if (!parts_.userEdited)
        return;
    parts_.userEdited = false;
    if (!FixedBox->text().trimmed().isEmpty())
        FixedBox->setText(formatNumber(ControlNumber(FixedBox->text()), FormatLike(FixedBox->text())));
    ComputeToleranceLimits();
    ComputeCorrectionUncertainty();
}

// One rule for the three percentage boxes. A zero means that the part is absent, so "0.00" empties
// the box while 0 is stored; other numbers are written again in the format they were typed in.
void AncillaryOffsetCalc::PctBox_LostFocus(QLineEdit* box) {
    if (!parts_.userEdited)
        return;
    parts_.userEdited = false;
    const double v = ControlNumber(box->text());
    if (v == 0.0)
        box->clear();
    else
        box->setText(formatNumber(v, FormatLike(box->text())));
    if (box == PctReadingBox) {
        p_.EnvSpecPctReading = v;
        p_.EnvSpecPctReadingText = box->text();
    } else if (box == PctScaleBox) {
        p_.EnvSpecPctScale = v;
    } else {
        p_.EnvSpecPctRange = v;
    }
    ComputeToleranceLimits();
    ComputeCorrectionUncertainty();
}

void AncillaryOffsetCalc::ModeBox_LostFocus() {
    if (!parts_.userEdited)
        return;
    parts_.userEdited = false;
    const QString text = ModeBox->text();
    // Stored before the limits are computed, because limitEntries takes the stored reading from
    // p_.
    p_.EnvParamReadingValue = ControlNumber(text);
    p_.EnvParamReadingText = text;
    ComputeToleranceLimits();
    ReadingValue = ControlNumber(text);
    // A blank reading leaves the work-up boxes to what the limits wrote. In tolerance mode the
    // deviation is written again, now in the reading's format: 10.05 with 10 in box 0 gives 0.05.
    // In variation mode the reading itself goes into box 0.
    if (!text.trimmed().isEmpty()) {
        ModeBox->setText(formatNumber(ReadingValue, FormatLike(text)));
        if (VariationMode == 0)
            setWorkup(4, formatNumber(ReadingValue - boxNumber(0), FormatLike(ModeBox->text())));
        else
            setWorkup(0, ModeBox->text());
    }
    ComputeCorrectionUncertainty();
}

// Runs at every change of the text, including those made by the program, and so does not ask for
// the userEdited flag.
void AncillaryOffsetCalc::RangeOrScale_Change(QLineEdit* box) {
    if (refusing_)
        return;
    if (box == RangeBox)
        p_.EnvSpecRangeText = box->text();
    else
        p_.EnvSpecFullScaleText = box->text();
    recomputeAll();
}

void AncillaryOffsetCalc::specBoxLostFocus(QLineEdit* box) {
    // The text put back by the refusal was ignored by RangeOrScale_Change because refusing_ was
    // set, so for the range and scale boxes it is run here, or the limits would still rest on the
    // refused text.
    if (refuseNotNumber(box)) {
        if (box == RangeBox || box == ScaleBox)
            RangeOrScale_Change(box);
        return;
    }
    if (box == FixedBox)
        FixedBox_LostFocus();
    else if (box == PctReadingBox || box == PctScaleBox || box == PctRangeBox)
        PctBox_LostFocus(box);
    else if (box == ModeBox)
        ModeBox_LostFocus();
    else if (!box->text().trimmed().isEmpty())
        box->setText(formatNumber(ControlNumber(box->text()), FormatLike(box->text())));
    // Reached by accepted entries alone, and after the formatting, so a later refusal returns to
    // the text as shown.
    remember(box);
}

// ---- work-up boxes ----

void AncillaryOffsetCalc::setWorkup(int index, const QString& text) {
    // An equal text is not written again, since setText would move the cursor to the end and drop
    // the undo history.
    QLineEdit* box = txt_Workup[std::size_t(index)];
    if (box->text() != text)
        box->setText(text);
}

// Writes a box as the program does, and runs its change handling as a typed
// change would.
void AncillaryOffsetCalc::runWorkupChange(int index, const QString& text) {
    // Without the flag txt_Workup_Change would return at once.
    parts_.userEdited = true;
    txt_Workup[std::size_t(index)]->setText(text);
    txt_Workup_Change(index);
}

// Sorts each keystroke in a work-up box: unfinished numbers wait, wrong ones are put back, and the
// rest set the state flags and then go to txt_Workup_Change.
void AncillaryOffsetCalc::workupEdited(int index) {
    QLineEdit* box = txt_Workup[std::size_t(index)];
    const TypedNumber typed = ReadTypedNumber(box->text());
    // A number being typed ("-", "1e") waits for the next key or the leave.
    if (typed.state == TypedNumberState::Incomplete)
        return;
    if (typed.state == TypedNumberState::NotNumber) {
        refuseNotNumber(box);
        return;
    }
    // Both ends are allowed: 100 passes, while 101 restores the earlier text before the message is
    // shown.
    if (index == 5 && (typed.value < 0.0 || typed.value > 100.0)) {
        box->setText(earlier_[box]);
        parts_.userEdited = false;
        MsgBox(kConfidenceRangeText, MsgButtons::OK, MsgIcon::Information,
               kTypedNumberRefusalTitle);
        return;
    }
    // These boxes decide the coefficient, so an edit there ends the use of the stored one.
    if (index >= 1 && index <= 3)
        coefficientKept_ = false;
    // Notes which of confidence and coverage was typed last; a later change in box 7 keeps that
    // one and recomputes the other.
    if (index == 5)
        CoverageEnteredLast = false;
    else if (index == 10)
        CoverageEnteredLast = true;
    parts_.userEdited = true;
    txt_Workup_Change(index);
    // Follows the change handling, which may itself have rewritten the box, as it does with the
    // infinity sign in box 7.
    remember(box);
}

void AncillaryOffsetCalc::txt_Workup_Change(int index) {
    if (!parts_.userEdited)
        return;
    // Used up before any box is written, so one edit is handled once.
    parts_.userEdited = false;
    switch (index) {
        case 0:
            // The deviation takes the larger number of decimals of its two sources: 10.25 less
            // 10.1 is shown with two decimals as 0.15. In variation mode the box goes on showing
            // the limits.
            if (VariationMode != 0)
                setWorkup(4, pnl_AncillaryOffset->text());
            else
                setWorkup(4, formatNumber(ControlNumber(ModeBox->text()) - boxNumber(0),
                                          DecimalFormat(std::max(ControlDecimalPlaces(ModeBox->text()),
                                                                 ControlDecimalPlaces(txt_Workup[0]->text())))));
            break;
        case 3:
            // Kept just for the third source, so that opt_ParamValue_Click can bring the typed
            // value back after another source was chosen.
            if (opt_ParamValue[2]->isChecked())
                OtherSubjectValueText = txt_Workup[3]->text();
            break;
        case 4:
            // The deviation works backwards on the reading: 0.2 typed with 10 in box 0 makes the
            // reading 10.2.
            if (VariationMode == 0) {
                ReadingValue = boxNumber(4) + boxNumber(0);
                ModeBox->setText(formatNumber(ReadingValue, FormatLike(ModeBox->text())));
                // The reading changed: so may the limits (the deviation box keeps the typing).
                p_.EnvParamReadingValue = ReadingValue;
                p_.EnvParamReadingText = ModeBox->text();
                // Keeps ComputeToleranceLimits from rewriting the deviation box while the user is
                // typing in it; cleared again straight after the call.
                deviationTyped_ = true;
                ComputeToleranceLimits();
                deviationTyped_ = false;
            }
            break;
        case 5:
            CoverageFromConfidenceEntry();
            break;
        case 7: {
            QLineEdit* box = txt_Workup[7];
            if (!box->text().trimmed().isEmpty() && sampleSizeBoxIsInfinite(box->text()) &&
                !isInfinitySignText(box->text()))
                box->setText(infinityWord(InfinityWord::Sign));
            // The value entered last is held and its partner follows the new degrees of freedom.
            if (CoverageEnteredLast)
                ConfidenceFromCoverageEntry();
            else
                CoverageFromConfidenceEntry();
            break;
        }
        case 10:
            ConfidenceFromCoverageEntry();
            break;
        default:
            break;
    }
    ComputeCorrectionUncertainty();
}

void AncillaryOffsetCalc::opt_ParamValue_Click(int index) {
    if (SettingUp)
        return;
    // A new subject value makes the stored coefficient outdated, so it is computed from the boxes
    // from here on.
    coefficientKept_ = false;
    SubjectValueSource = index;
    if (index == 0)
        setWorkup(3, formatNumber(parts_.subjectParameter.NominalValue,
                                  parts_.subjectParameter.NominalValueFormat));
    else if (index == 1)
        setWorkup(3, sampleSubjectValueText(parts_.subjectValue));
    else
        setWorkup(3, OtherSubjectValueText);
    // The box was filled by the program, so its text is noted as the one a refused entry returns
    // to.
    remember(txt_Workup[3]);
    ComputeCorrectionUncertainty();
}

// ---- events ----

void AncillaryOffsetCalc::connectEntries() {
    // textEdited is sent for typing but not for setText, so the program's own writes do not raise
    // the flag.
    for (QLineEdit* box : {FixedBox, PctReadingBox, PctScaleBox, PctRangeBox, ModeBox})
        connect(box, &QLineEdit::textEdited, this, [this] {
            if (!SettingUp)
                parts_.userEdited = true;
        });
    // textChanged is sent for setText as well, so the limits also follow range and scale values
    // written by the program.
    for (QLineEdit* box : {RangeBox, ScaleBox})
        connect(box, &QLineEdit::textChanged, this, [this, box] { RangeOrScale_Change(box); });
    for (int i = 0; i <= 10; ++i)
        connect(txt_Workup[std::size_t(i)], &QLineEdit::textEdited, this,
                [this, i] { workupEdited(i); });
    connect(ModeUnitsBox, &QComboBox::currentIndexChanged, this, [this] { ModeUnitsBox_Change(); });
    connect(OffsetUnitsBox, &QComboBox::currentIndexChanged, this,
            [this] { OffsetUnitsBox_Change(); });
    connect(MeasAreaBox, &QComboBox::currentIndexChanged, this, [this] { MeasAreaBox_Change(); });
    for (QComboBox* list : {ModeUnitsBox, OffsetUnitsBox, MeasAreaBox})
        list->installEventFilter(this);
}

bool AncillaryOffsetCalc::eventFilter(QObject* watched, QEvent* event) {
    // Null for the three lists, so each use of the box below is tested first.
    auto* box = qobject_cast<QLineEdit*>(watched);
    const int w = workupIndex(watched);
    switch (event->type()) {
        case QEvent::FocusIn:
            if (watched == MeasAreaBox)
                LastAreaIndex = MeasAreaBox->currentIndex();
            else if (watched == ModeUnitsBox)
                LastModeUnitsIndex = ModeUnitsBox->currentIndex();
            else if (watched == OffsetUnitsBox)
                LastOffsetUnitsIndex = OffsetUnitsBox->currentIndex();
            else if (box && (isSpecBox(box) || w >= 0)) {
                // Entering a box notes its text as the one to return to, before the user can
                // change it.
                focusBox_ = box;
                remember(box);
                SelectAllText(box);
                if (isSpecBox(box))
                    box->parentWidget()->setStyleSheet(QStringLiteral("background: white"));
            }
            break;
        case QEvent::FocusOut:
            if (watched == focusBox_)
                focusBox_ = nullptr;
            if (watched == MeasAreaBox)
                MeasAreaBox_LostFocus();
            else if (watched == OffsetUnitsBox)
                p_.EnvParamUnits = OffsetUnitsBox->currentText();
            else if (box && isSpecBox(box) && !refusing_)
                specBoxLostFocus(box);
            else if (box && w >= 0 && !refusing_ &&
                     ReadTypedNumber(box->text()).state == TypedNumberState::Incomplete)
                refuseNotNumber(box);
            break;
        case QEvent::KeyPress: {
            const auto* k = static_cast<QKeyEvent*>(event);
            // The event ends here, so Enter does not reach the dialog and press its default
            // button.
            if (box && isSpecBox(box) && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
                // Enter runs the leaving rule; the focus stays in the box.
                specBoxLostFocus(box);
                SelectAllText(box);
                return true;
            }
            // A work-up box has already been computed at each key, so Enter is just kept from the
            // dialog.
            if (w >= 0 && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter))
                return true;
            break;
        }
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}
