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

bool ToleranceOffsetWorksheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txt_GotFocus) {
        if (event->type() == QEvent::FocusIn)
            firstFocusLayout();
        return QMainWindow::eventFilter(watched, event);
    }
    // The % in-tolerance is the window's own box; the panels take theirs.
    if (watched == txt_PctInTol &&
        HandleBiasEntryEvent(
            txt_PctInTol, event, session_, editing_, [this] { pctInToleranceLostFocus(); },
            [this] { session_.TemplateParameter.PctInTailEntered = true; }))
        return true;
    return QMainWindow::eventFilter(watched, event);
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
    if (standard_->commitEntry(box))
        return;
    limits_->commitEntry(box);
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
        limits_->setText(LimitBox::LowerTail, {});
        limits_->setText(LimitBox::UpperTail, {});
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
        limits_->setText(LimitBox::LowerTail, *r.box0);
    limits_->setText(LimitBox::UpperTail, r.box1);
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
        t, {limits_->text(LimitBox::LowerTail), limits_->text(LimitBox::UpperTail)}, txt_PctInTol->text());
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
    const LimitBox box = index == 0 ? LimitBox::LowerTail : LimitBox::UpperTail;
    if (limits_->refuseNonNumber(box))
        return;
    session_.UserEdited = false;
    int slot = 0;
    bool fit = true;
    if (!t.PctInTailEntered) {
        state_.commitTailChanges = true;
        slot = WorksheetTailSlot(t, index);
        t.PctInTail[slot] = BiasDataBoxNumber(limits_->text(box)).value_or(0.0);
        t.PctInTailFormat[slot] = FormatLike(limits_->text(box));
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

