// The tolerance entries of the bias worksheet: entering, typing and leaving
// the eight part boxes, the %/ppm switches, the combination option, the
// symmetry box and the choice between offsets and absolute limits.
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "model/BiasWorksheetValues.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "screens/template/TemplateEntries.h"
#include "screens/template/TemplateIdentification.h"
#include "worksheets/bias/ToleranceOffsetWorksheet.h"

namespace {

const QString kNegativeEntryText = QStringLiteral("Must be greater than or equal to zero.");

}  // namespace

bool ToleranceOffsetWorksheet::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::FocusIn:
            entryGotFocus(box);
            break;
        case QEvent::FocusOut:
            entryLostFocus(box);
            break;
        case QEvent::KeyPress:
            if (entryKey(box, static_cast<QKeyEvent*>(event)->key()))
                return true;
            break;
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void ToleranceOffsetWorksheet::entryGotFocus(QLineEdit* box) {
    box->selectAll();
    entryTextAtFocus_ = box->text();
}

bool ToleranceOffsetWorksheet::entryKey(QLineEdit* box, int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        entryLostFocus(box);
        entryTextAtFocus_ = box->text();
        return true;
    }
    if (key == Qt::Key_Escape) {
        box->setText(entryTextAtFocus_);
        return true;
    }
    UserEdited = true;
    if (box == txt_LowerFixed && !TemplateParameter.TwoSided)
        TemplateParameter.PhysicalLimitEntered = true;
    return false;
}

void ToleranceOffsetWorksheet::entryLostFocus(QLineEdit* box) {
    if (!UserEdited || fillingControls_)
        return;
    // Entries wait while a recompute or OK runs.
    if (busy_ || committing_)
        return;
    if (box == txt_PctInTol) {
        pctInToleranceLostFocus();
        return;
    }
    ParameterRecord& t = TemplateParameter;
    // A text that is no number is refused; nothing is stored.
    const TypedNumber typed = ReadTypedNumber(box->text());
    if (!typed.isNumber()) {
        MsgBox(TypedNumberRefusal(box->text()), MsgButtons::OK, MsgIcon::Exclamation,
               kTypedNumberRefusalTitle);
        box->setText(entryTextAtFocus_);
        UserEdited = false;
        return;
    }
    if (box == txt_LowerFixed && !t.TwoSided) {
        commitPhysicalLimit(box);
        return;
    }
    if (typed.value < 0) {
        MsgBox(kNegativeEntryText, MsgButtons::OK, MsgIcon::None, QStringLiteral("Velmoran"));
        box->setText(entryTextAtFocus_);
    }
    UserEdited = false;
    state_.biasOutdated = ToleranceDataChanged = AnalysisChanged = true;

    struct BoxPart {
        QLineEdit* box;
        SpecPart part;
        SpecRow row;
    };
    const BoxPart map[] = {
        {txt_UpperFixed, SpecPart::Fixed, SpecRow::Upper},
        {txt_LowerFixed, SpecPart::Fixed, SpecRow::Lower},
        {txt_UpperPctReading, SpecPart::Reading, SpecRow::Upper},
        {txt_LowerPctReading, SpecPart::Reading, SpecRow::Lower},
        {txt_UpperPctRange, SpecPart::Range, SpecRow::Upper},
        {txt_LowerPctRange, SpecPart::Range, SpecRow::Lower},
        {txt_UpperPctScale, SpecPart::Scale, SpecRow::Upper},
        {txt_LowerPctScale, SpecPart::Scale, SpecRow::Lower},
    };
    const BoxPart* bp = nullptr;
    for (const BoxPart& m : map)
        if (m.box == box)
            bp = &m;
    if (!bp)
        return;
    if (bp->part == SpecPart::Fixed || bp->row == SpecRow::Lower)
        ToleranceRecomputeNeeded = true;

    const SpecEntryResult r = CommitSpecEntry(t, bp->part, bp->row, box->text(), toleranceDisplay());
    if (bp->part == SpecPart::Fixed && t.UpperFixedOffset == 0 && bp->row == SpecRow::Upper &&
        !t.SingleSidedLower)
        t.UpperFixedOffsetFormat = QStringLiteral("#,##0");
    if (r.computeUpper)
        computeLimit(LimitSide::Upper);
    if (r.computeLower && !r.mirrorToLower)
        computeLimit(LimitSide::Lower);
    if (r.mirrorToLower) {
        QLineEdit* lower = map[(bp - map) + 1].box;
        lower->setText(box->text());
        computeLimit(LimitSide::Lower);
        if (bp->part == SpecPart::Reading)
            state_.lastLowerPctOfReading = t.LowerPctOfReading;
        else if (bp->part == SpecPart::Range)
            state_.lastLowerPctOfRange = t.LowerPctOfRange;
        else if (bp->part == SpecPart::Scale)
            state_.lastLowerPctOfScale = t.LowerPctOfScale;
    }
    if (bp->part != SpecPart::Fixed && bp->row == SpecRow::Upper) {
        const bool lower = t.SingleSidedLower;
        double* last = nullptr;
        double stored = 0;
        switch (bp->part) {
            case SpecPart::Reading:
                last = lower ? &state_.lastLowerPctOfReading : &state_.lastUpperPctOfReading;
                stored = lower ? t.LowerPctOfReading : t.UpperPctOfReading;
                break;
            case SpecPart::Range:
                last = lower ? &state_.lastLowerPctOfRange : &state_.lastUpperPctOfRange;
                stored = lower ? t.LowerPctOfRange : t.UpperPctOfRange;
                break;
            default:
                last = lower ? &state_.lastLowerPctOfScale : &state_.lastUpperPctOfScale;
                stored = lower ? t.LowerPctOfScale : t.UpperPctOfScale;
                break;
        }
        if (stored == *last)
            return;
        *last = stored;
    }
    ErrorFlag = false;
    ToleranceWorksheetChanged = true;
    RecomputeBiasUncertainty();
    ToleranceWorksheetChanged = false;
    if (box == txt_UpperPctReading)
        settingSymmetry_ = false;
}

void ToleranceOffsetWorksheet::commitPhysicalLimit(QLineEdit* box) {
    ParameterRecord& t = TemplateParameter;
    UserEdited = false;
    state_.biasOutdated = ToleranceDataChanged = AnalysisChanged = true;
    ToleranceRecomputeNeeded = true;
    const ShownNumber n = ReadShownNumber(box->text());
    t.PhysicalLimit = n.value;
    t.PhysicalLimitFormat = n.format;
    t.PhysicalLimitEntered = !box->text().trimmed().isEmpty();
    if (t.PhysicalLimitEntered && t.LimitDistribution == QLatin1String("Normal"))
        t.LimitDistribution = QStringLiteral("LogNormal");
    else if (!t.PhysicalLimitEntered && t.LimitDistribution == QLatin1String("LogNormal"))
        t.LimitDistribution = QStringLiteral("Normal");
    if (t.PhysicalLimitEntered)
        box->setText(formatNumber(t.PhysicalLimit, t.PhysicalLimitFormat) + QLatin1Char(' ') +
                     t.NominalUnits);
    ErrorFlag = false;
    ToleranceWorksheetChanged = true;
    RecomputeBiasUncertainty();
    ToleranceWorksheetChanged = false;
    if (ErrorFlag && !physicalLimitRetry_) {
        physicalLimitRetry_ = true;
        if (t.PctInTolerance > 0) {
            box->setText(entryTextAtFocus_);
            UserEdited = true;
            commitPhysicalLimit(box);
        }
    }
    physicalLimitRetry_ = false;
}

void ToleranceOffsetWorksheet::pctInToleranceLostFocus() {
    // The tails and the reliability rules of a typed % in-tolerance come with
    // their own panel; here the value is taken and the tails split from it.
    ParameterRecord& t = TemplateParameter;
    QLineEdit* box = txt_PctInTol;
    const TypedNumber typed = ReadTypedNumber(box->text());
    UserEdited = false;
    if (!typed.isNumber()) {
        MsgBox(TypedNumberRefusal(box->text()), MsgButtons::OK, MsgIcon::Exclamation,
               kTypedNumberRefusalTitle);
        box->setText(entryTextAtFocus_);
        return;
    }
    if (auto refusal = PctInToleranceRefusal(typed.value, t, t.ConfidenceLevel)) {
        MsgBox(*refusal, MsgButtons::OK, MsgIcon::Exclamation, kUnallowedInputTitle);
        box->setText(entryTextAtFocus_);
        return;
    }
    if (typed.value == state_.lastPctInTolerance)
        return;
    const ShownNumber n = ReadShownNumber(box->text());
    t.PctInTolerance = n.value;
    t.PctInToleranceFormat = n.format;
    t.PctInTailEntered = true;
    if (t.TwoSided)
        t.PctInTail = {(100 - n.value) / 2, (100 - n.value) / 2};
    else if (t.SingleSidedLower)
        t.PctInTail[0] = 100 - n.value;
    else if (t.SingleSidedUpper)
        t.PctInTail[1] = 100 - n.value;
    state_.lastPctInTolerance = n.value;
    state_.lastPctInToleranceFormat = n.format;
    state_.workReliabilityPoint = QStringLiteral("User");
    WorksheetToleranceFlag = true;
    state_.biasOutdated = ToleranceDataChanged = AnalysisChanged = ToleranceRecomputeNeeded = true;
    ErrorFlag = false;
    ToleranceWorksheetChanged = true;
    RecomputeBiasUncertainty();
    ToleranceWorksheetChanged = false;
}

void ToleranceOffsetWorksheet::percentUnitsClicked(int part, int index) {
    ParameterRecord& t = TemplateParameter;
    if (committing_ || fillingControls_ || busy_ || t.BiasDataMode)
        return;
    QString* units[] = {&t.PctOfReadingUnits, &t.PctOfRangeUnits, &t.PctOfScaleUnits};
    const QString newUnits = index == 1 ? QStringLiteral("ppm") : QStringLiteral("pct");
    if (*units[part] == newUnits || (index == 0 && units[part]->isEmpty()))
        return;
    *units[part] = newUnits;
    QLineEdit* upper[] = {txt_UpperPctReading, txt_UpperPctRange, txt_UpperPctScale};
    QLineEdit* lower[] = {txt_LowerPctReading, txt_LowerPctRange, txt_LowerPctScale};
    auto convert = [&](QLineEdit* box) {
        const ShownNumber n = ReadShownNumber(box->text());
        const double v = index == 1 ? n.value * 10000 : n.value / 10000;
        const QString f = DecimalFormat(index == 1 ? n.decimals - 4 : n.decimals + 4);
        if (part == 0 && !(v > 0))
            box->clear();
        else
            box->setText(formatNumber(v, f));
    };
    convert(upper[part]);
    if (t.TwoSided)
        convert(lower[part]);
    UserEdited = true;
    entryTextAtFocus_ = upper[part]->text();
    entryLostFocus(upper[part]);
    if (t.TwoSided) {
        if (t.SymmetricSpecs) {
            lower[part]->setText(upper[part]->text());
        } else {
            UserEdited = true;
            entryTextAtFocus_ = lower[part]->text();
            entryLostFocus(lower[part]);
        }
    }
}

void ToleranceOffsetWorksheet::specComboClicked(int index) {
    if (committing_ || fillingControls_ || busy_)
        return;
    ParameterRecord& t = TemplateParameter;
    (state_.isMeasuring() ? MTEParameter : SUParameter).SpecOption = static_cast<qint16>(index);
    state_.specCombination = index;
    t.SpecOption = static_cast<qint16>(index);
    chk_Symmetry->setEnabled(false);
    UserEdited = true;
    if (t.TwoSided || t.SingleSidedUpper)
        computeLimit(LimitSide::Upper);
    if (t.TwoSided || t.SingleSidedLower)
        computeLimit(LimitSide::Lower);
    arrangeSpecCombination();
    if (index != kEnteredCombination && t.TwoSided) {
        if (t.LimitDistribution == QLatin1String("U-Shaped")) {
            settingSymmetry_ = true;
            chk_Symmetry->setChecked(true);
            settingSymmetry_ = false;
        } else {
            chk_Symmetry->setEnabled(true);
        }
    }
    ToleranceRecomputeNeeded = state_.biasOutdated = ToleranceDataChanged = true;
    ToleranceWorksheetChanged = true;
    ErrorFlag = false;
    RecomputeBiasUncertainty();
    ToleranceWorksheetChanged = false;
}

void ToleranceOffsetWorksheet::symmetryClicked() {
    if (committing_ || settingSymmetry_ || busy_)
        return;
    ParameterRecord& t = TemplateParameter;
    t.SymmetricSpecs = chk_Symmetry->isChecked();
    state_.biasOutdated = true;
    QLineEdit* upper[] = {txt_UpperFixed, txt_UpperPctReading, txt_UpperPctRange,
                          txt_UpperPctScale};
    QLineEdit* lower[] = {txt_LowerFixed, txt_LowerPctReading, txt_LowerPctRange,
                          txt_LowerPctScale};
    if (!t.BiasDataMode && !t.BiasDataOption)
        for (QLineEdit* e : lower)
            e->setEnabled(true);
    if (t.SymmetricSpecs) {
        for (int i = 0; i < 4; ++i) {
            lower[i]->setText(upper[i]->text());
            lower[i]->setEnabled(false);
        }
        t.LowerFixedOffset = t.UpperFixedOffset;
        t.LowerFixedOffsetFormat = t.UpperFixedOffsetFormat;
        t.LowerPctOfReading = t.UpperPctOfReading;
        t.LowerPctOfReadingFormat = t.UpperPctOfReadingFormat;
        t.LowerPctOfRange = t.UpperPctOfRange;
        t.LowerPctOfRangeFormat = t.UpperPctOfRangeFormat;
        t.LowerPctOfScale = t.UpperPctOfScale;
        t.LowerPctOfScaleFormat = t.UpperPctOfScaleFormat;
    }
    computeLimit(LimitSide::Upper);
    computeLimit(LimitSide::Lower);
    if (!fillingControls_) {
        ErrorFlag = false;
        RecomputeBiasUncertainty();
    }
    state_.symmetry = t.SymmetricSpecs;
}

void ToleranceOffsetWorksheet::tolDisplayClicked(int index) {
    if (committing_ || fillingControls_ || busy_)
        return;
    ParameterRecord& t = TemplateParameter;
    const bool offsets = index == 0;
    if (t.TolDisplay == offsets)
        return;
    t.TolDisplay = offsets;
    if (state_.isSubject())
        SUParameter.TolDisplay = offsets;
    else if (state_.isMeasuring())
        MTEParameter.TolDisplay = offsets;
    ErrorFlag = false;
    RecomputeBiasUncertainty();
    UserEdited = false;
}
