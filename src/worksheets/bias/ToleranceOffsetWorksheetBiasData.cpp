// Bias data of the bias worksheet: a reference standard's standard
// uncertainty, coverage factor, confidence, sample size and expanded
// uncertainty, or a containment limit, each kept consistent with the others.
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>

#include "core/Distributions.h"
#include "core/MainScreenLogic.h"
#include "core/TemplateBiasData.h"
#include "core/TemplateDisplay.h"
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

// Begins a value shown with the sign when BiasDataOption is set. The trailing space keeps it apart
// from the digits, and numberPart takes both off again before the text is measured for decimals.
const QString kPlusMinus = QStringLiteral("\u00B1 ");
const QString kApplicationTitle = QStringLiteral("Velmoran");

// The number part of a box that may begin with "± ".
QString numberPart(const QString& text) {
    // Only a leading sign goes, and the units stay: "± 0.50 mm" becomes "0.50 mm", while a text
    // without the sign comes back just trimmed.
    QString s = text.trimmed();
    if (s.startsWith(QChar(0x00B1)))
        s = s.mid(1).trimmed();
    return s;
}

// Precision is read from the text in the box, not from the stored format, so a derived value can
// be shown with the decimals of the entry it came from.
int shownDecimals(const QLineEdit* box) {
    return ControlDecimalPlaces(numberPart(box->text()));
}

// Read this before the box is rewritten, because the format follows whatever text is in the box at
// that moment.
QString shownFormat(const QLineEdit* box) {
    return FormatLike(numberPart(box->text()));
}

// A conversion as the worksheet takes it: its failure into the flag, its
// message told; false when it failed.
bool accepted(Session& session, const DistributionValue& r) {
    // The flag is assigned either way, so a conversion that works also clears an earlier failure.
    // A refusal message is shown on its own condition, separate from the failure flag.
    session.ErrorFlag = r.failed;
    if (r.refusal)
        ShowRefusal(*r.refusal);
    return !r.failed;
}

}  // namespace

// An empty or unreadable box counts as 0. Handlers that must tell "nothing usable typed yet" from
// a real zero call BiasDataBoxNumber themselves and test the optional.
double ToleranceOffsetWorksheet::boxNumber(const QLineEdit* box) const {
    return BiasDataBoxNumber(box->text()).value_or(0.0);
}

// The two entry boxes share one unit: the offset units in the tolerance display, otherwise the
// nominal units. The record keeps its uncertainty and limits in nominal units, so each reader of a
// box converts with usableFactor().
QString ToleranceOffsetWorksheet::shownUnits() const {
    const ParameterRecord& t = session_.TemplateParameter;
    return toleranceDisplay() ? t.OffsetUnits : t.NominalUnits;
}

// A blank name keeps the present distribution, so a conversion that names none cannot wipe it. A
// subject or measuring worksheet also updates its analysis record, while other kinds change the
// template alone.
void ToleranceOffsetWorksheet::setDistributionOfData(const QString& name) {
    if (name.trimmed().isEmpty())
        return;
    session_.TemplateParameter.Distribution = name;
    if (state_.isSubject() || state_.isMeasuring())
        (state_.isMeasuring() ? analysis_.MTEParameter : analysis_.SUParameter).Distribution = name;
}

// Clears the side that was calculated and leaves the side the user entered. BiasUncertainty is
// zeroed only when it is the derived value; when it was entered, it is the input for the next
// calculation.
void ToleranceOffsetWorksheet::emptyDerivedBox() {
    if (session_.TemplateParameter.StdUncertaintyEntered) {
        txt_ExpandedUncertainty->clear();
    } else {
        txt_StdUncertainty->clear();
        session_.TemplateParameter.BiasUncertainty = 0;
    }
}

// Derives the standard uncertainty from the containment limit, by the coverage factor when that
// was entered, otherwise by confidence, degrees of freedom and distribution. With a factor of 100
// between the units, a box of 0.50 is a limit of 0.005; coverage factor 2 gives 0.0025, shown as
// 0.25.
void ToleranceOffsetWorksheet::uncertaintyFromContainmentLimit() {
    ParameterRecord& t = session_.TemplateParameter;
    const double factor = usableFactor();
    const bool tol = toleranceDisplay();
    double limit = boxNumber(txt_ExpandedUncertainty);
    if (tol)
        limit /= factor;
    t.UpperToleranceOffset = limit;
    double u = 0;
    // The test for a positive factor also keeps the division away from zero; a factor of 0 falls
    // through to the confidence.
    if (t.CoverageFactorEntered && t.CoverageFactor > 0) {
        u = limit / t.CoverageFactor;
    } else {
        const DistributionValue std = StdUncertaintyFromContainmentLimit(
            limit, t.ConfidenceLevel / 100, BiasDataDegreesOfFreedom(t.SampleSize),
            t.LimitDistribution);
        // On failure the returned value is still stored, but the method ends before the boxes,
        // formats and lower limits are touched.
        const bool ok = accepted(session_, std);
        u = std.value;
        t.BiasUncertainty = u;
        if (!ok)
            return;
        setDistributionOfData(std.name);
    }
    t.BiasUncertainty = u;
    const int d = shownDecimals(txt_ExpandedUncertainty);
    // In the tolerance display the record needs a different number of decimals from the box: 2
    // shown with a digit offset of 2 gives 4 in nominal units.
    t.UpperLimitFormat = DecimalFormat(tol ? d + t.UnitDigitOffset : d);
    txt_StdUncertainty->setText(
        ValueWithUnitsText(tol ? u * factor : u, DecimalFormat(d), shownUnits()));
    t.BiasUncertaintyFormat = t.UpperLimitFormat;
    // The box above was filled from the unrounded u; the record is then rounded to its own format,
    // so 0.3333 at two decimals is held as 0.33.
    t.BiasUncertainty = RoundedToFormat(u, t.BiasUncertaintyFormat);
    t.LowerToleranceOffset = -limit;
    t.LowerLimitFormat = t.UpperLimitFormat;
    // The limits lie evenly around the nominal value: nominal 10 with a limit of 0.5 gives 10.5
    // and 9.5.
    t.UpperLimit = t.NominalValue + limit;
    t.LowerLimit = t.NominalValue - limit;
}

// The reverse of uncertaintyFromContainmentLimit: it starts from the stored BiasUncertainty,
// already in nominal units, and fills the limit box. Callers must therefore have stored the
// uncertainty first. An uncertainty of 0.25 with coverage factor 2 gives a limit of 0.5.
void ToleranceOffsetWorksheet::containmentLimitFromUncertainty() {
    ParameterRecord& t = session_.TemplateParameter;
    const double u = t.BiasUncertainty;
    double limit = 0;
    if (t.CoverageFactorEntered && t.CoverageFactor > 0) {
        limit = t.CoverageFactor * u;
    } else {
        const DistributionValue expanded = ContainmentLimitFromStdUncertainty(
            u, t.ConfidenceLevel / 100, BiasDataDegreesOfFreedom(t.SampleSize),
            t.LimitDistribution);
        const bool ok = accepted(session_, expanded);
        limit = expanded.value;
        // Stored before the failure check, so the upper offset takes the returned value even when
        // the rest of the update is skipped.
        t.UpperToleranceOffset = limit;
        if (!ok)
            return;
        setDistributionOfData(expanded.name);
    }
    t.UpperToleranceOffset = limit;
    // The limit is shown with the decimals of the uncertainty box, since that is the value it was
    // calculated from.
    const QString f = shownFormat(txt_StdUncertainty);
    const QString sign = t.BiasDataOption ? kPlusMinus : QString();
    if (!toleranceDisplay()) {
        t.UpperLimitFormat = t.BiasUncertaintyFormat;
        txt_ExpandedUncertainty->setText(sign + ValueWithUnitsText(limit, f, t.NominalUnits));
    } else {
        t.UpperLimitFormat = DecimalFormat(
            std::max(DecimalPlacesOf(t.BiasUncertaintyFormat) - t.UnitDigitOffset, 1));
        txt_ExpandedUncertainty->setText(
            sign + ValueWithUnitsText(limit * usableFactor(), f, t.OffsetUnits));
    }
    t.LowerToleranceOffset = -limit;
    t.LowerLimitFormat = t.UpperLimitFormat;
    t.UpperLimit = t.NominalValue + limit;
    t.LowerLimit = t.NominalValue - limit;
    // The error limits follow the calculated limit, so they agree with it when the user entered
    // the uncertainty and never typed a limit.
    t.ErrorLimits = limit;
    t.ErrorLimitsFormat = t.BiasUncertaintyFormat;
}

// Turns the stored confidence into a coverage factor and shows it. The uncertainty or limit that
// depends on the factor is not recalculated here on success; callers that need it do so
// afterwards.
void ToleranceOffsetWorksheet::showCoverageFromConfidence() {
    ParameterRecord& t = session_.TemplateParameter;
    const CoverageFromConfidenceResult r = CoverageFromConfidence(
        session_, t, boxNumber(txt_CoverageFactor), shownDecimals(PctConfidenceBox));
    if (!r.ok) {
        // Without a usable factor nothing derived from it may stay visible, so the factor and the
        // calculated box are emptied together.
        t.CoverageFactor = 0;
        txt_CoverageFactor->clear();
        emptyDerivedBox();
        return;
    }
    t.CoverageFactor = r.k;
    if (!t.LimitDistribution.trimmed().isEmpty())
        t.Distribution = t.LimitDistribution;
    t.CoverageFactorFormat = r.format;
    txt_CoverageFactor->setText(formatNumber(r.k, r.format));
}

// Turns the coverage factor into a confidence, which also needs the limit the factor reaches. When
// the factor goes past what the distribution can hold, the roles swap: the confidence is kept and
// the factor and the derived box are calculated again from it.
void ToleranceOffsetWorksheet::showConfidenceFromCoverage() {
    ParameterRecord& t = session_.TemplateParameter;
    const double factor = usableFactor();
    const bool tol = toleranceDisplay();
    // The limit is wanted in nominal units. It is the product of factor and uncertainty when the
    // uncertainty was entered, otherwise the box value converted back from the tolerance display.
    const double limit = t.StdUncertaintyEntered
                             ? t.CoverageFactor * t.BiasUncertainty
                             : boxNumber(txt_ExpandedUncertainty) / (tol ? factor : 1.0);
    // Taken before the conversion is handed the record, because the failure branch below depends
    // on the confidence as it was on entry.
    const bool fullBefore = t.ConfidenceLevel >= 100;
    const ConfidenceFromCoverageResult r = ConfidenceFromCoverage(
        session_, t, limit, shownDecimals(txt_CoverageFactor), boxNumber(PctConfidenceBox));
    // With no uncertainty there is no distribution to adopt. A failure then shows 0.00, and a
    // success goes on to the common code below.
    if (t.BiasUncertainty == 0) {
        if (r.failed) {
            PctConfidenceBox->setText(QStringLiteral("0.00"));
            t.ConfidenceLevel = 0;
            t.ConfidenceLevelFormat = QStringLiteral("##0.00");
            return;
        }
    } else if (fullBefore && r.failed) {
        t.ConfidenceLevel = 0;
        PctConfidenceBox->clear();
        emptyDerivedBox();
        return;
    } else {
        setDistributionOfData(r.distribution);
    }
    // The confidence is held as it is shown.
    t.ConfidenceLevelFormat = r.format;
    // A result of 95.4499 with two decimals is stored as 95.45, so a later calculation starts from
    // the same number the user sees.
    t.ConfidenceLevel = RoundedToFormat(r.confidence, r.format);
    PctConfidenceBox->setText(formatNumber(r.confidence, r.format));
    if (t.BiasUncertainty == 0 || !r.lowered)
        return;
    // The factor reached beyond the distribution's bound: the confidence
    // governs from here.
    t.CoverageFactorEntered = false;
    showCoverageFromConfidence();
    ui().processEvents();
    // The entered side stays and the other one is brought in line with the new factor: the limit
    // as factor times uncertainty, or the uncertainty as limit divided by factor.
    if (t.StdUncertaintyEntered) {
        const QString sign = t.BiasDataOption ? kPlusMinus : QString();
        txt_ExpandedUncertainty->setText(
            sign + ValueWithUnitsText(t.CoverageFactor * t.BiasUncertainty * (tol ? factor : 1.0),
                                      shownFormat(txt_ExpandedUncertainty), shownUnits()));
    } else {
        const double u = r.limit / t.CoverageFactor;
        t.BiasUncertainty = u;
        const QString f = shownFormat(txt_ExpandedUncertainty);
        if (tol) {
            txt_StdUncertainty->setText(ValueWithUnitsText(u * factor, f, t.OffsetUnits));
            t.BiasUncertaintyFormat = DecimalFormat(
                std::max(shownDecimals(txt_ExpandedUncertainty) - t.UnitDigitOffset, 1));
        } else {
            txt_StdUncertainty->setText(ValueWithUnitsText(u, f, t.NominalUnits));
            t.BiasUncertaintyFormat = f;
        }
    }
}

// Brings factor and confidence into agreement, with the entered one governing while it is
// positive. If it is zero and the other is not, the flag moves to the other: an entered factor of
// 0 with confidence 95 makes the confidence the entry. With both at zero nothing changes.
void ToleranceOffsetWorksheet::syncCoverageAndConfidence() {
    ParameterRecord& t = session_.TemplateParameter;
    const double k = t.CoverageFactor, p = t.ConfidenceLevel;
    if (t.CoverageFactorEntered) {
        if (k > 0) {
            showConfidenceFromCoverage();
        } else if (p > 0) {
            t.CoverageFactorEntered = false;
            showCoverageFromConfidence();
        }
    } else if (p > 0) {
        showCoverageFromConfidence();
    } else if (k > 0) {
        t.CoverageFactorEntered = true;
        showConfidenceFromCoverage();
    }
}

// Fills the confidence from the factor box without touching the limit or the uncertainty. A sample
// size is reduced by one to get degrees of freedom, so 10 becomes 9, while an entry already given
// as degrees of freedom is used as it is.
void ToleranceOffsetWorksheet::initConfidenceFromCoverage() {
    ParameterRecord& t = session_.TemplateParameter;
    const double k = boxNumber(txt_CoverageFactor);
    const double v = boxNumber(txt_SampleSize) - (optDegFreedom[0]->isChecked() ? 1.0 : 0.0);
    // Positive degrees of freedom call for Student's t; otherwise the limit distribution applies.
    // The name is a local copy, so the record keeps its own.
    QString name = v > 0 ? QStringLiteral("Student's t") : t.LimitDistribution;
    const double p = 100.0 * ConfidenceFromCoverageFactor(k, v, name);
    // The confidence gets two decimals fewer than the factor but at least two: a factor with 5
    // decimals gives 3, one with 2 still gives 2.
    const QString format = DecimalFormat(std::max(shownDecimals(txt_CoverageFactor) - 2, 2));
    PctConfidenceBox->setText(formatNumber(p, format));
    t.ConfidenceLevel = RoundedToFormat(p, format);
}

// Commits the uncertainty box: stores it in nominal units, shows it again with its units, and
// derives the limit if this box is the entered side. Number and decimals are read first, because
// the box is then rewritten.
void ToleranceOffsetWorksheet::stdUncertaintyLostFocus() {
    ParameterRecord& t = session_.TemplateParameter;
    session_.UserEdited = false;
    const double u = boxNumber(txt_StdUncertainty);
    const int d = shownDecimals(txt_StdUncertainty);
    const QString f = DecimalFormat(d);
    if (!toleranceDisplay()) {
        t.BiasUncertainty = u;
        t.BiasUncertaintyFormat = f;
    } else {
        t.BiasUncertainty = u / usableFactor();
        t.BiasUncertaintyFormat = DecimalFormat(d + t.UnitDigitOffset);
    }
    txt_StdUncertainty->setText(ValueWithUnitsText(u, f, shownUnits()));
    // When the limit is the entered side, this box holds a result, and deriving the limit from it
    // would overwrite what the user typed.
    if (t.StdUncertaintyEntered)
        containmentLimitFromUncertainty();
    state_.biasOutdated = session_.ToleranceDataChanged = session_.AnalysisChanged = true;
    // The flag is raised just for the recompute below and lowered right after it.
    session_.ToleranceWorksheetChanged = true;
    // Clears what a conversion above may have left, so the recompute starts without an old
    // failure.
    session_.ErrorFlag = false;
    RecomputeBiasUncertainty();
    session_.ToleranceWorksheetChanged = false;
    enableDistributionMenu();
}

// Follows the factor while it is typed. It acts only on user edits while the factor is the entered
// side, so texts written by the other conversions or by filling the controls do not come back
// through here.
void ToleranceOffsetWorksheet::coverageFactorChanged() {
    ParameterRecord& t = session_.TemplateParameter;
    if (!session_.UserEdited || !t.CoverageFactorEntered || editing_.fillingControls)
        return;
    state_.biasOutdated = session_.ToleranceDataChanged = session_.AnalysisChanged = true;
    const auto typed = BiasDataBoxNumber(txt_CoverageFactor->text());
    if (!typed)
        return;  // not a number yet: its commit decides
    const double k = *typed;
    // A negative factor is refused and the last stored factor returns to the box; the record has
    // not been changed yet.
    if (k < 0) {
        MsgBox(kNegativeCoverageFactorText, MsgButtons::OK, MsgIcon::None, kApplicationTitle);
        txt_CoverageFactor->setText(formatNumber(t.CoverageFactor, t.CoverageFactorFormat));
        return;
    }
    // A zero may be the beginning of "0.5", so it is ignored for now. This also keeps the division
    // by k below away from zero.
    if (k == 0)
        return;
    t.CoverageFactor = k;
    t.CoverageFactorFormat = FormatLike(txt_CoverageFactor->text());
    t.CoverageFactorEntered = true;
    const double limit = boxNumber(txt_ExpandedUncertainty);
    double u = boxNumber(txt_StdUncertainty);
    // Decimals come from the entered side, so the calculated box is as precise as its source and
    // not as its own former text.
    const int d =
        shownDecimals(t.StdUncertaintyEntered ? txt_StdUncertainty : txt_ExpandedUncertainty);
    const bool tol = toleranceDisplay();
    t.BiasUncertaintyFormat = DecimalFormat(tol ? std::max(d + t.UnitDigitOffset, 0) : d);
    const double factor = usableFactor();
    // Factor 2 with an uncertainty of 0.25 shows a limit of 0.50; with an entered limit of 0.50 it
    // shows an uncertainty of 0.25.
    if (t.StdUncertaintyEntered) {
        txt_ExpandedUncertainty->setText(formatNumber(k * u, DecimalFormat(d)));
    } else {
        u = limit / k;
        txt_StdUncertainty->setText(formatNumber(u, DecimalFormat(d)));
    }
    // Both boxes are in displayed units, and the record wants nominal units. This must precede the
    // confidence conversion, which reads BiasUncertainty from the record.
    t.BiasUncertainty = tol ? u / factor : u;
    showConfidenceFromCoverage();
}

void ToleranceOffsetWorksheet::coverageFactorLostFocus() {
    ParameterRecord& t = session_.TemplateParameter;
    session_.UserEdited = false;
    if (!t.CoverageFactorEntered)
        return;
    // No factor was ever accepted, so the confidence becomes the entered side, starting from 0.00.
    if (t.CoverageFactor == 0) {
        t.CoverageFactorEntered = false;
        t.ConfidenceLevel = 0;
        t.ConfidenceLevelFormat = QStringLiteral("##0.00");
        PctConfidenceBox->setText(formatNumber(0, t.ConfidenceLevelFormat));
    } else if (boxNumber(txt_CoverageFactor) == 0) {
        // A factor of 0 changes nothing: the box shows the factor again.
        txt_CoverageFactor->setText(formatNumber(t.CoverageFactor, t.CoverageFactorFormat));
    }
    enableDistributionMenu();
    session_.ErrorFlag = false;
    RecomputeBiasUncertainty();
}

// The counterpart of coverageFactorChanged for the confidence: it acts only while the confidence
// is the entered side. It refreshes the factor during typing and leaves the limit or uncertainty
// to pctConfidenceLostFocus.
void ToleranceOffsetWorksheet::pctConfidenceChanged() {
    ParameterRecord& t = session_.TemplateParameter;
    if (!session_.UserEdited || t.CoverageFactorEntered || editing_.fillingControls)
        return;
    state_.biasOutdated = session_.ToleranceDataChanged = true;
    const auto typed = BiasDataBoxNumber(PctConfidenceBox->text());
    if (!typed)
        return;
    double c = *typed;
    if (c > 100 || c < 0) {
        MsgBox(kConfidenceRangeText, MsgButtons::OK, MsgIcon::None, kApplicationTitle);
        PctConfidenceBox->setText(formatNumber(t.ConfidenceLevel, t.ConfidenceLevelFormat));
        return;
    }
    // Full confidence needs a distribution with a bound. With none chosen yet the uniform one is
    // taken; a chosen one is accepted unless hundredPercentRefusalText returns a message for it.
    if (c == 100) {
        const QString refusal = t.Distribution.trimmed().isEmpty()
                                    ? QString()
                                    : hundredPercentRefusalText(t.Distribution);
        if (t.Distribution.trimmed().isEmpty()) {
            t.LimitDistribution = QStringLiteral("Uniform");
        } else if (!refusal.isEmpty()) {
            MarkBiasEntry(PctConfidenceBox, pnl[16], true);
            MsgBox(refusal, MsgButtons::OK, MsgIcon::Information, kIllegalConfidenceTitle);
            MarkBiasEntry(PctConfidenceBox, pnl[16], false);
            const double atFocus = BiasDataBoxNumber(editing_.entryTextAtFocus).value_or(0.0);
            // The box returns to its text at focus, unless that was itself 100, which would bring
            // back the value just refused.
            PctConfidenceBox->setText(atFocus >= 100 ? QString() : editing_.entryTextAtFocus);
            emptyDerivedBox();
            t.ConfidenceLevel = atFocus;
            // Neither value gives a confidence to calculate with. Any other goes on as the entry:
            // after 95, a refused 100 leads to the factor for 95 again.
            if (atFocus == 0 || atFocus == 100)
                return;
            c = atFocus;
        }
    }
    t.ConfidenceLevel = c;
    t.ConfidenceLevelFormat = FormatLike(PctConfidenceBox->text());
    t.CoverageFactorEntered = false;
    showCoverageFromConfidence();
}

// Finishes a confidence entry. The factor is already up to date from typing, so what remains is
// the calculated box, the recompute and the check of the % in-tolerance.
void ToleranceOffsetWorksheet::pctConfidenceLostFocus() {
    ParameterRecord& t = session_.TemplateParameter;
    session_.UserEdited = false;
    if (t.CoverageFactorEntered)
        return;
    if (t.StdUncertaintyEntered)
        containmentLimitFromUncertainty();
    else
        uncertaintyFromContainmentLimit();
    enableDistributionMenu();
    session_.ToleranceWorksheetChanged = true;
    session_.ErrorFlag = false;
    RecomputeBiasUncertainty();
    session_.ToleranceWorksheetChanged = false;
    // The % in-tolerance may not exceed the new confidence.
    session_.UserEdited = true;
    // Called directly because the focus is not leaving that box. UserEdited was cleared at the
    // start of this method, so it is set again for this call.
    pctInToleranceLostFocus();
}

void ToleranceOffsetWorksheet::sampleSizeChanged() {
    const QString text = txt_SampleSize->text();
    // Text equal to what the box held at focus is no edit, even if it was changed and typed back.
    if (text.trimmed() == editing_.entryTextAtFocus) {
        session_.UserEdited = false;
        return;
    }
    session_.UserEdited = true;
    const auto n = BiasDataBoxNumber(text);
    if (!n)
        return;
    if (SampleSizeShowsInfinity(*n)) {
        // The comparison avoids writing the sign over itself, which would only repeat the change.
        if (text != kInfinitySign)
            txt_SampleSize->setText(kInfinitySign);
    } else {
        // A finite size puts the category option back to the record's analysis category; a
        // negative index means there is no option for it.
        const int i = AnalysisCategoryOptionIndex(session_.TemplateParameter.AnalysisCategory);
        if (i >= 0)
            opt_Category[i]->setChecked(true);
    }
}

// A new sample size changes the degrees of freedom, so both halves are redone in order: first
// factor and confidence, then limit or uncertainty, which use the results of the first.
void ToleranceOffsetWorksheet::sampleSizeLostFocus() {
    ParameterRecord& t = session_.TemplateParameter;
    session_.UserEdited = false;
    state_.biasOutdated = session_.ToleranceDataChanged = session_.AnalysisChanged = true;
    const double v = boxNumber(txt_SampleSize);
    t.SampleSize = SampleSizeFromEntry(v, optDegFreedom[1]->isChecked());
    t.SampleSizeFormat = QStringLiteral("#,##0");
    // Both values are taken again from the boxes, so the conversion starts from what is shown,
    // rounding included.
    t.ConfidenceLevel = boxNumber(PctConfidenceBox);
    t.CoverageFactor = boxNumber(txt_CoverageFactor);
    if (t.CoverageFactorEntered)
        showConfidenceFromCoverage();
    else
        showCoverageFromConfidence();
    if (t.StdUncertaintyEntered)
        containmentLimitFromUncertainty();
    else
        uncertaintyFromContainmentLimit();
    enableDistributionMenu();
    const bool sample = t.SampleSize > 0;
    // The two menu entries are set as opposites: a positive sample size checks the first and
    // unchecks the second.
    mnu_Distribution[9]->setChecked(sample);
    mnu_Distribution[1]->setChecked(!sample);
    session_.ToleranceWorksheetChanged = true;
    session_.ErrorFlag = false;
    RecomputeBiasUncertainty();
    session_.ToleranceWorksheetChanged = false;
}

void ToleranceOffsetWorksheet::optDegFreedom_Click(int index) {
    // The isChecked test drops the call for the button being switched off, so one change of choice
    // is handled once.
    if (editing_.committing || editing_.refreshingItem || editing_.fillingControls || !optDegFreedom[index]->isChecked())
        return;
    ui().processEvents();
    focusFirstControl();
    const ParameterRecord& t = session_.TemplateParameter;
    const double v = boxNumber(txt_SampleSize);
    const QString format =
        t.SampleSizeFormat.isEmpty() ? QStringLiteral("#,##0") : t.SampleSizeFormat;
    // Just the text and the option change here; the record's SampleSize is left to
    // sampleSizeLostFocus.
    txt_SampleSize->setText(SwitchedSampleSizeText(v, index == 1, format));
    session_.DegFreedomOption = index == 1;
}

// Commits the limit box. A positive limit is also kept as the error limits in nominal units; then
// the box is shown again with sign and units, and the uncertainty follows if the limit is the
// entered side.
void ToleranceOffsetWorksheet::expandedUncertaintyLostFocus() {
    ParameterRecord& t = session_.TemplateParameter;
    session_.UserEdited = false;
    const double limit = boxNumber(txt_ExpandedUncertainty);
    const int shown = shownDecimals(txt_ExpandedUncertainty);
    // An empty, zero or negative limit leaves the former error limits and their format as they
    // were.
    if (limit > 0) {
        int d = shown;
        if (toleranceDisplay()) {
            state_.lastErrorLimits = limit / usableFactor();
            d += t.UnitDigitOffset;
        } else {
            state_.lastErrorLimits = limit;
        }
        t.ErrorLimits = state_.lastErrorLimits;
        // The digit offset can bring the count below zero, so it is held at 0 or more.
        t.ErrorLimitsFormat = DecimalFormat(std::max(d, 0));
    }
    plotDecimals_ = shown;
    txt_ExpandedUncertainty->setText(
        (t.BiasDataOption ? kPlusMinus : QString()) +
        ValueWithUnitsText(limit, shownFormat(txt_ExpandedUncertainty), shownUnits()));
    if (!t.StdUncertaintyEntered)
        uncertaintyFromContainmentLimit();
    state_.biasOutdated = session_.ToleranceDataChanged = session_.AnalysisChanged = true;
    session_.ErrorFlag = false;
    RecomputeBiasUncertainty();
    enableDistributionMenu();
}
