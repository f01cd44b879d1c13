// The tolerance entries of the bias worksheet: entering, typing and leaving
// the eight part boxes, the %/ppm switches, the combination option, the
// symmetry box and the choice between offsets and absolute limits.
#include <QCheckBox>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "core/CalibrationInterval.h"
#include "core/DistributionLimits.h"
#include "core/TemplateEntries.h"
#include "core/TemplateIdentification.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "worksheets/bias/BiasEntryRules.h"
#include "worksheets/bias/ToleranceOffsetWorksheet.h"

namespace {

const QString kNegativeEntryText = QStringLiteral("Must be greater than or equal to zero.");

}  // namespace

bool ToleranceOffsetWorksheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txt_GotFocus) {
        if (event->type() == QEvent::FocusIn)
            firstFocusLayout();
        return QMainWindow::eventFilter(watched, event);
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::FocusIn:
            KeepEntryAtFocus(box, session_.TemplateParameter, editing_);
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

bool ToleranceOffsetWorksheet::entryKey(QLineEdit* box, int key) {
    ParameterRecord& t = session_.TemplateParameter;
    const bool tail = box == txt_PctInTail[0] || box == txt_PctInTail[1];
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (tail) {
            // Enter counts as an edit of a tail; leaving the box commits it.
            session_.UserEdited = true;
            t.PctInTailEntered = false;
            return true;
        }
        entryLostFocus(box);
        editing_.entryTextAtFocus = box->text();
        return true;
    }
    if (key == Qt::Key_Escape) {
        box->setText(editing_.entryTextAtFocus);
        return true;
    }
    session_.UserEdited = true;
    if (box == txt_LowerFixed && !t.TwoSided)
        t.PhysicalLimitEntered = true;
    else if (box == txt_PctInTol)
        t.PctInTailEntered = true;
    else if (tail)
        t.PctInTailEntered = false;
    return false;
}

void ToleranceOffsetWorksheet::entryLostFocus(QLineEdit* box) {
    if (!session_.UserEdited || editing_.fillingControls)
        return;
    // Entries wait while a recompute or OK runs.
    if (editing_.busy || editing_.committing)
        return;
    if (box == txt_PctInTol) {
        pctInToleranceLostFocus();
        return;
    }
    if (bias_->commitEntry(box))
        return;
    if (summary_->commitEntry(box))
        return;
    for (int i = 0; i < 2; ++i) {
        if (box == txt_PctInTail[i]) {
            pctInTailLostFocus(i);
            return;
        }
    }
    if (standard_->commitEntry(box))
        return;
    ParameterRecord& t = session_.TemplateParameter;
    // A text that is no number is refused; nothing is stored.
    const TypedNumber typed = ReadTypedNumber(box->text());
    if (!typed.isNumber()) {
        MsgBox(TypedNumberRefusal(box->text()), MsgButtons::OK, MsgIcon::Exclamation,
               kTypedNumberRefusalTitle);
        box->setText(editing_.entryTextAtFocus);
        session_.UserEdited = false;
        return;
    }
    if (box == txt_LowerFixed && !t.TwoSided) {
        commitPhysicalLimit(box);
        return;
    }
    if (typed.value < 0) {
        MsgBox(kNegativeEntryText, MsgButtons::OK, MsgIcon::None, QStringLiteral("Velmoran"));
        box->setText(editing_.entryTextAtFocus);
    }
    session_.UserEdited = false;
    state_.biasOutdated = session_.ToleranceDataChanged = session_.AnalysisChanged = true;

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
        session_.ToleranceRecomputeNeeded = true;

    const SpecEntryResult r =
        CommitSpecEntry(t, bp->part, bp->row, box->text(), toleranceDisplay());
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
    session_.ErrorFlag = false;
    session_.ToleranceWorksheetChanged = true;
    RecomputeBiasUncertainty();
    session_.ToleranceWorksheetChanged = false;
    if (box == txt_UpperPctReading)
        editing_.settingSymmetry = false;
}

void ToleranceOffsetWorksheet::commitPhysicalLimit(QLineEdit* box) {
    ParameterRecord& t = session_.TemplateParameter;
    session_.UserEdited = false;
    state_.biasOutdated = session_.ToleranceDataChanged = session_.AnalysisChanged = true;
    session_.ToleranceRecomputeNeeded = true;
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
    session_.ErrorFlag = false;
    session_.ToleranceWorksheetChanged = true;
    RecomputeBiasUncertainty();
    session_.ToleranceWorksheetChanged = false;
    if (session_.ErrorFlag && !physicalLimitRetry_) {
        physicalLimitRetry_ = true;
        if (t.PctInTolerance > 0) {
            box->setText(editing_.entryTextAtFocus);
            session_.UserEdited = true;
            commitPhysicalLimit(box);
        }
    }
    physicalLimitRetry_ = false;
}

void ToleranceOffsetWorksheet::pctInToleranceLostFocus() {
    if (!session_.UserEdited)
        return;
    ParameterRecord& t = session_.TemplateParameter;
    QLineEdit* box = txt_PctInTol;
    // A refused entry changes nothing: the box, the last accepted value and
    // the working parameter stay on the last accepted % in-tolerance.
    if (RefuseNonNumberEntry(box, session_, editing_))
        return;
    session_.UserEdited = false;
    session_.ErrorFlag = false;
    const double c = standard_->confidence();
    const double p = BiasBoxValue(box);
    const double lastAccepted = state_.lastPctInTolerance;
    const QString lastFormat = state_.lastPctInToleranceFormat;
    if (p > 100 || p < 0) {
        MsgBox(QStringLiteral("Percent in-tolerance must be between zero and 100."), MsgButtons::OK,
               MsgIcon::Exclamation, kUnallowedInputTitle);
        t.PctInTolerance = lastAccepted;
        t.PctInToleranceFormat = lastFormat;
        box->setText(formatNumber(lastAccepted, lastFormat));
        return;
    }
    const int pi = state_.parameterIndex != 0 ? 1 : 0;
    // A new % in-tolerance drops the parameter bias.
    session_.ToleranceEntryFlags[pi] = 0;
    bias_->clearBias();
    t.BiasOffset = 0;
    ui().processEvents();
    if (p > c && t.BiasDataMode) {
        MsgBox(t.BiasDataOption
                   ? QStringLiteral("Percent in-tolerance can't be greater than the % Containment.")
                   : QStringLiteral("Percent in-tolerance can't be greater than the % Confidence."),
               MsgButtons::OK, MsgIcon::Exclamation, kUnallowedInputTitle);
        if (lastAccepted > c)
            box->setText(standard_->confidenceText());
        else
            box->setText(formatNumber(lastAccepted, lastFormat));
    }
    t.PctInTolerance = BiasBoxValue(box);
    t.PctInToleranceFormat = FormatLike(box->text());
    state_.biasOutdated = session_.ToleranceDataChanged = true;
    if (!t.BiasDataMode && t.PctInTailEntered)
        showTailPercentages();
    enableDistributionMenu();
    session_.WorksheetToleranceFlag = true;
    state_.lastPctInTolerance = t.PctInTolerance;
    if (t.PctInTolerance == 0) {
        pnlBiasUncertainty->clear();
        txt_PctInTail[0]->clear();
        txt_PctInTail[1]->clear();
        plot_->clearPlot();
        state_.lastPctInToleranceFormat = QStringLiteral("#,##0.0000");
        box->setText(QStringLiteral("0.0000"));
        return;
    }
    state_.lastPctInToleranceFormat = t.PctInToleranceFormat;
    state_.workReliabilityPoint = QStringLiteral("User");
    if (!t.ReliabilityModel.isEmpty()) {
        const double r = t.PctInTolerance / 100;
        if (r < 1) {
            const CalibrationIntervalResult interval = CalibrationInterval(
                session_, session_.BiasCalcTime, t.ReliabilityA, t.ReliabilityB, t.ReliabilityC, r);
            ShowRefusals(interval.refusals);
            if (interval.failure == IntervalFailure::None)
                session_.BiasCalcTime = interval.T;
            session_.BiasCalcTimeUnits = t.IntervalUnits;
            session_.BiasCalcTimeFormat = t.CalIntervalFormat;
        } else {
            session_.BiasCalcTime =
                (state_.isMeasuring() ? analysis_.MTEParameter : analysis_.SUParameter)
                    .BiasCalcTime;
        }
    }
    if (t.PctInTailEntered)
        showTailPercentages();
    if (session_.ErrorFlag) {
        session_.ErrorFlag = false;
        return;
    }
    session_.ToleranceWorksheetChanged = false;
    const bool incomplete = t.SingleSidedUpper ? t.UpperToleranceOffset == 0
                            : t.SingleSidedLower
                                ? t.LowerToleranceOffset == 0
                                : t.UpperToleranceOffset == 0 || t.LowerToleranceOffset == 0;
    if (incomplete)
        return;
    session_.ErrorFlag = false;
    RecomputeBiasUncertainty();
    if (session_.ErrorFlag && !editing_.fillingControls) {
        const bool single = !t.TwoSided && !t.BiasDataMode;
        if (single && t.PctInTolerance <= 50) {
            MsgBox(QStringLiteral("Percent in-tolerance must be greater than 50% for the selected "
                                  "distribution."),
                   MsgButtons::OK, MsgIcon::Information, QStringLiteral("Illegal Entry"));
        } else if (!single) {
            MsgBox(QStringLiteral("Could not compute a bias uncertainty.  Please select an "
                                  "appropriate distribution from the list."),
                   MsgButtons::OK, MsgIcon::Information, QStringLiteral("Illegal Entry"));
            mnu_DistributionList->popup(QCursor::pos());
        }
        // The refused value goes; the last accepted one and its results come back.
        t.PctInTolerance = lastAccepted;
        t.PctInToleranceFormat = lastFormat;
        state_.lastPctInTolerance = lastAccepted;
        state_.lastPctInToleranceFormat = lastFormat;
        box->setText(formatNumber(lastAccepted, lastFormat));
        if (!t.BiasDataMode && t.PctInTailEntered)
            showTailPercentages();
        RecomputeBiasUncertainty();
        session_.ErrorFlag = true;
        return;
    }
    box->setText(formatNumber(t.PctInTolerance, t.PctInToleranceFormat));
    editing_.entryTextAtFocus = box->text();
}

void ToleranceOffsetWorksheet::showTailPercentages() {
    const TailBoxTexts r =
        ShowTailPercentages(session_, session_.TemplateParameter, txt_PctInTol->text());
    if (r.box0)
        txt_PctInTail[0]->setText(*r.box0);
    txt_PctInTail[1]->setText(r.box1);
}

void ToleranceOffsetWorksheet::fitTails() {
    ParameterRecord& t = session_.TemplateParameter;
    for (double tail : t.PctInTail)
        if (!(tail >= 0 && tail < 100))
            return;
    session_.ErrorFlag = false;
    double lower = -t.LowerToleranceOffset;
    const DistributionFromTails fit = SolveDistributionFromTails(
        session_, lower, t.UpperToleranceOffset, t.PctInTail[0] / 100, t.PctInTail[1] / 100);
    session_.ErrorFlag = fit.failed;
    ShowRefusals(fit.refusals);
    if (session_.ErrorFlag)
        return;
    bias_->applyParameterBias();
}

void ToleranceOffsetWorksheet::applyTailPercentages() {
    ParameterRecord& t = session_.TemplateParameter;
    session_.UserEdited = false;
    const auto r = PctInToleranceFromTailBoxes(
        t, {txt_PctInTail[0]->text(), txt_PctInTail[1]->text()}, txt_PctInTol->text());
    if (!r)
        return;
    t.PctInTolerance = r->value;
    t.PctInToleranceFormat = r->format;
    txt_PctInTol->setText(formatNumber(r->value, r->format));
    auto commit = [this] {
        session_.UserEdited = state_.commitTailChanges;
        pctInToleranceLostFocus();
    };
    // A committed % in-tolerance drops the bias; the tail commit fits it
    // again afterwards, so the fit here serves the other callers.
    const bool fitHere = !editing_.fillingControls && !state_.commitTailChanges;
    if (t.ToleranceCategory == QLatin1String("Two-Sided")) {
        if (!r->fitBias) {
            bias_->setIncludeEnabled(true);
            commit();
            return;
        }
        if (r->waitForTails)
            return;
        if (fitHere)
            fitTails();
        commit();
        return;
    }
    if (t.ToleranceCategory == QLatin1String("SingleSidedUpper") && fitHere)
        fitTails();
    commit();
}

void ToleranceOffsetWorksheet::pctInTailLostFocus(int index) {
    ParameterRecord& t = session_.TemplateParameter;
    QLineEdit* box = txt_PctInTail[index];
    if (RefuseNonNumberEntry(box, session_, editing_))
        return;
    session_.UserEdited = false;
    int slot = 0;
    bool fit = true;
    if (!t.PctInTailEntered) {
        state_.commitTailChanges = true;
        slot = WorksheetTailSlot(t, index);
        t.PctInTail[slot] = BiasBoxValue(box);
        t.PctInTailFormat[slot] = FormatLike(box->text());
        session_.ToleranceEntryFlags[state_.parameterIndex != 0 ? 1 : 0] = 0;
        // Equal tails on symmetric limits leave the distribution unbiased.
        if (t.TwoSided && t.Distribution != QLatin1String("LogNormal") &&
            t.PctInTail[0] == t.PctInTail[1] &&
            NearlyEqual(-t.LowerToleranceOffset, t.UpperToleranceOffset))
            fit = false;
        applyTailPercentages();
        if (t.TwoSided) {
            if (state_.lastPctInTail != t.PctInTail)
                state_.lastPctInTail = t.PctInTail;
        } else if (state_.lastPctInTail[slot] != t.PctInTail[slot]) {
            state_.lastPctInTail[slot] = t.PctInTail[slot];
        }
    }
    if (state_.isSubject() || state_.isMeasuring()) {
        ParameterRecord& p = state_.isMeasuring() ? analysis_.MTEParameter : analysis_.SUParameter;
        p.PctInTail[slot] = t.PctInTail[slot];
        p.PctInTailFormat[slot] = t.PctInTailFormat[slot];
    }
    if (!editing_.fillingControls && fit)
        fitTails();
    if (t.Distribution == QLatin1String("LogNormal")) {
        bias_->setIncludeBias(false);
        ui().processEvents();
        bias_->setIncludeBias(true);
    }
}

void ToleranceOffsetWorksheet::percentUnitsClicked(int part, int index) {
    ParameterRecord& t = session_.TemplateParameter;
    if (editing_.committing || editing_.fillingControls || editing_.busy || t.BiasDataMode)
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
    session_.UserEdited = true;
    editing_.entryTextAtFocus = upper[part]->text();
    entryLostFocus(upper[part]);
    if (t.TwoSided) {
        if (t.SymmetricSpecs) {
            lower[part]->setText(upper[part]->text());
        } else {
            session_.UserEdited = true;
            editing_.entryTextAtFocus = lower[part]->text();
            entryLostFocus(lower[part]);
        }
    }
}

void ToleranceOffsetWorksheet::specComboClicked(int index) {
    if (editing_.committing || editing_.fillingControls || editing_.busy)
        return;
    ParameterRecord& t = session_.TemplateParameter;
    (state_.isMeasuring() ? analysis_.MTEParameter : analysis_.SUParameter).SpecOption =
        static_cast<qint16>(index);
    state_.specCombination = index;
    t.SpecOption = static_cast<qint16>(index);
    chk_Symmetry->setEnabled(false);
    session_.UserEdited = true;
    if (t.TwoSided || t.SingleSidedUpper)
        computeLimit(LimitSide::Upper);
    if (t.TwoSided || t.SingleSidedLower)
        computeLimit(LimitSide::Lower);
    arrangeSpecCombination();
    if (index != kEnteredCombination && t.TwoSided) {
        if (t.LimitDistribution == QLatin1String("U-Shaped")) {
            editing_.settingSymmetry = true;
            chk_Symmetry->setChecked(true);
            editing_.settingSymmetry = false;
        } else {
            chk_Symmetry->setEnabled(true);
        }
    }
    session_.ToleranceRecomputeNeeded = state_.biasOutdated = session_.ToleranceDataChanged = true;
    session_.ToleranceWorksheetChanged = true;
    session_.ErrorFlag = false;
    RecomputeBiasUncertainty();
    session_.ToleranceWorksheetChanged = false;
}

void ToleranceOffsetWorksheet::symmetryClicked() {
    if (editing_.committing || editing_.settingSymmetry || editing_.busy)
        return;
    ParameterRecord& t = session_.TemplateParameter;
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
    if (!editing_.fillingControls) {
        session_.ErrorFlag = false;
        RecomputeBiasUncertainty();
    }
    state_.symmetry = t.SymmetricSpecs;
    rememberedSymmetry_ = t.SymmetricSpecs;
}

void ToleranceOffsetWorksheet::tolDisplayClicked(int index) {
    if (editing_.committing || editing_.fillingControls || editing_.busy)
        return;
    ParameterRecord& t = session_.TemplateParameter;
    const bool offsets = index == 0;
    if (t.TolDisplay == offsets)
        return;
    t.TolDisplay = offsets;
    if (state_.isSubject())
        analysis_.SUParameter.TolDisplay = offsets;
    else if (state_.isMeasuring())
        analysis_.MTEParameter.TolDisplay = offsets;
    session_.ErrorFlag = false;
    RecomputeBiasUncertainty();
    session_.UserEdited = false;
}
