// The entries of the bias worksheet: the box being left handed to the panel
// that holds it, and the % in-tolerance, which moves the bias, the tails and
// the recompute of the whole window.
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
#include "model/analysis/BiasGrowth.h"
#include "model/analysis/MainTable.h"
#include "model/analysis/ParameterRecords.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "worksheets/bias/BiasEntryRules.h"
#include "worksheets/bias/ToleranceOffsetWorksheet.h"

bool ToleranceOffsetWorksheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txt_GotFocus) {
        if (event->type() == QEvent::FocusIn)
            firstFocusLayout();
        return QMainWindow::eventFilter(watched, event);
    }
    // The % in-tolerance is the window's own box; the panels take theirs.
    if (watched == txt_PctInTol &&
        HandleBiasEntryEvent(
            txt_PctInTol, event, p_.copies.templateParameter, p_.userEdited, editing_,
            [this] { typedPctInToleranceLostFocus(); },
            [this] { p_.copies.templateParameter.PctInTailEntered = true; }))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void ToleranceOffsetWorksheet::entryLostFocus(QLineEdit* box) {
    // Entries wait while the controls are filled, a recompute, OK or another
    // entry runs; a box whose text was not typed over has nothing to take.
    TakeTypedEntry(box, p_.copies.templateParameter, p_.userEdited, editing_, [this, box] {
        if (box == txt_PctInTol) {
            typedPctInToleranceLostFocus();
            return;
        }
        if (bias_->commitEntry(box))
            return;
        if (summary_->commitEntry(box))
            return;
        if (standard_->commitEntry(box))
            return;
        limits_->commitEntry(box);
    }, [this, box] { bias_->dropEntry(box); });
}

// A typed tail that no distribution holds is refused and never stored: the
// worksheet, its boxes and the store go back to what they were before it.
void ToleranceOffsetWorksheet::takeTailEntry(QLineEdit* box, const std::function<void()>& commit) {
    ParameterRecord& t = p_.copies.templateParameter;
    ParameterRecord& stored = p_.records.parameter(state_.side());
    const int pi = state_.parameterIndex != 0 ? 1 : 0;
    const ParameterRecord workingBefore = t;
    const ParameterRecord storedBefore = stored;
    const BiasWorksheetState stateBefore = state_;
    const qint16 entryFlagBefore = p_.entryFlags[pi];
    const bool includedBefore = p_.copies.includeBias[pi];
    const QString textBefore = editing_.entryTextAtFocus;
    const QString tailTexts[2] = {limits_->text(LimitBox::LowerTail),
                                  limits_->text(LimitBox::UpperTail)};
    const QString pctText = txt_PctInTol->text();
    const QString biasText = bias_->biasText();
    const bool included = bias_->includeBias();
    p_.errorFlag = false;
    state_.computationRefused = false;
    takingTail_ = true;
    commit();
    takingTail_ = false;
    if (!(p_.errorFlag || state_.computationRefused) || editing_.fillingControls)
        return;
    t = workingBefore;
    // Typing into the box marked the tail entered; the mark at focus comes back.
    t.PctInTailEntered = editing_.tailEnteredAtFocus;
    if (state_.isSubject() || state_.isMeasuring())
        stored = storedBefore;
    state_ = stateBefore;
    // The refused try left its own (empty) results; those before come back.
    state_.biasOutdated = true;
    p_.entryFlags[pi] = entryFlagBefore;
    p_.copies.includeBias[pi] = includedBefore;
    limits_->setText(LimitBox::LowerTail, tailTexts[0]);
    limits_->setText(LimitBox::UpperTail, tailTexts[1]);
    box->setText(textBefore);
    txt_PctInTol->setText(pctText);
    bias_->setBiasText(biasText);
    bias_->setIncludeChecked(included);
    RecomputeBiasUncertainty();
    p_.errorFlag = true;
}

// The % in-tolerance held typed again, in whatever format, is no new entry:
// the parameter bias and the tails it would drop stay.
void ToleranceOffsetWorksheet::typedPctInToleranceLostFocus() {
    ParameterRecord& t = p_.copies.templateParameter;
    const std::optional<double> typed = BiasDataBoxNumber(txt_PctInTol->text());
    if (typed && *typed == t.PctInTolerance) {
        p_.userEdited = false;
        t.PctInTailEntered = editing_.tailEnteredAtFocus;
        txt_PctInTol->setText(editing_.entryTextAtFocus);
        return;
    }
    pctInToleranceLostFocus();
}

void ToleranceOffsetWorksheet::pctInToleranceLostFocus() {
    if (!p_.userEdited)
        return;
    ParameterRecord& t = p_.copies.templateParameter;
    QLineEdit* box = txt_PctInTol;
    // A refused entry changes nothing: the box, the last accepted value and
    // the working parameter stay on the last accepted % in-tolerance.
    if (RefuseNonNumberEntry(box, p_.copies.templateParameter, p_.userEdited, editing_))
        return;
    p_.userEdited = false;
    p_.errorFlag = false;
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
    // A new % in-tolerance drops a bias the program fitted to the old one; a
    // bias the analyst typed is the parameter's and stays.
    if (p_.entryFlags[pi] == 0) {
        bias_->clearBias();
        t.BiasOffset = 0;
    }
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
    state_.biasOutdated = p_.toleranceDataChanged = true;
    if (!t.BiasDataMode && t.PctInTailEntered)
        limits_->showTailPercentages();
    distribution_->enableItems();
    state_.toleranceFlag = true;
    state_.lastPctInTolerance = t.PctInTolerance;
    if (t.PctInTolerance == 0) {
        pnlBiasUncertainty->clear();
        limits_->setText(LimitBox::LowerTail, {});
        limits_->setText(LimitBox::UpperTail, {});
        plot_->clearPlot();
        state_.lastPctInToleranceFormat = QStringLiteral("#,##0.0000");
        box->setText(formatNumber(0.0, QStringLiteral("0.0000")));
        return;
    }
    state_.lastPctInToleranceFormat = t.PctInToleranceFormat;
    state_.workReliabilityPoint = QStringLiteral("User");
    if (!t.ReliabilityModel.isEmpty()) {
        const double r = t.PctInTolerance / 100;
        if (r < 1) {
            const CalibrationIntervalResult interval = CalibrationInterval(
                t, p_.biasCalcTime, t.ReliabilityA, t.ReliabilityB, t.ReliabilityC, r);
            ShowRefusals(interval.refusals);
            if (interval.failure == IntervalFailure::None)
                p_.biasCalcTime = interval.T;
            p_.biasCalcTimeUnits = t.IntervalUnits;
            p_.biasCalcTimeFormat = t.CalIntervalFormat;
        } else {
            p_.biasCalcTime = p_.records.parameter(state_.side()).BiasCalcTime;
        }
    }
    if (t.PctInTailEntered)
        limits_->showTailPercentages();
    if (p_.errorFlag) {
        p_.errorFlag = false;
        return;
    }
    p_.worksheetChanged = false;
    const bool incomplete = t.SingleSidedUpper ? t.UpperToleranceOffset == 0
                            : t.SingleSidedLower
                                ? t.LowerToleranceOffset == 0
                                : t.UpperToleranceOffset == 0 || t.LowerToleranceOffset == 0;
    if (incomplete)
        return;
    p_.errorFlag = false;
    RecomputeBiasUncertainty();
    // From a typed tail the computation has told why; the tail's own commit
    // puts everything back.
    if (p_.errorFlag && takingTail_)
        return;
    if (p_.errorFlag && !editing_.fillingControls) {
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
            limits_->showTailPercentages();
        RecomputeBiasUncertainty();
        p_.errorFlag = true;
        return;
    }
    box->setText(formatNumber(t.PctInTolerance, t.PctInToleranceFormat));
    editing_.entryTextAtFocus = box->text();
}

