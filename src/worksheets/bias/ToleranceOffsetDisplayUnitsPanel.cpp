/*
 * Switches the worksheet's numbers between nominal and tolerance units, and carries them over when
 * the units themselves change. A click stores the choice in the working copy, converts the texts
 * of the standard data and bias panels, lets the limits panel compute its limits again and then
 * asks for a recompute. The fixed parts are held in tolerance units, while the bias, its
 * uncertainty and the error limits are held in nominal units, so the two groups convert in
 * opposite directions. The other panels are reached through panels_, which the constructor does
 * not receive and which must be set before a choice is handled.
 */
#include "worksheets/bias/ToleranceOffsetDisplayUnitsPanel.h"

#include <QHBoxLayout>
#include <QRadioButton>
#include <QToolButton>

#include "core/DistributionLimits.h"
#include "core/TemplateDisplay.h"
#include "core/TemplateIdentification.h"
#include "data/ui/UnitsSelection.h"
#include "model/analysis/BiasGrowth.h"
#include "model/analysis/MainTable.h"
#include "model/analysis/ParameterRecords.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "worksheets/bias/BiasWorksheetLogic.h"
#include "worksheets/bias/ToleranceOffsetBiasPanel.h"
#include "worksheets/bias/ToleranceOffsetEditing.h"
#include "worksheets/bias/ToleranceOffsetLimitsPanel.h"
#include "worksheets/bias/ToleranceOffsetStandardDataPanel.h"
#include "worksheets/bias/ToleranceOffsetSummaryPanel.h"

ToleranceOffsetDisplayUnitsPanel::ToleranceOffsetDisplayUnitsPanel(
    const ToleranceOffsetPanelParts& parts, BiasWorksheetState& state, BiasSheetEditing& editing,
    QWidget* parent)
    : QGroupBox(QStringLiteral("Display Units"), parent),
      p_(parts),
      state_(state),
      editing_(editing) {
    setObjectName(QStringLiteral("Panel3D8"));
    auto* dl = new QHBoxLayout(this);
    dl->setContentsMargins(6, 2, 6, 2);
    const char* du[] = {"Nominal", " Tolerance"};
    for (int i = 0; i < 2; ++i) {
        opt_DisplayUnits[i] = new QRadioButton(QString::fromLatin1(du[i]), this);
        opt_DisplayUnits[i]->setObjectName(QStringLiteral("opt_DisplayUnits(%1)").arg(i));
        // Only a user's click arrives here, as setChecked does not send clicked. That is why
        // check() changes the button silently and select() calls the handler itself.
        connect(opt_DisplayUnits[i], &QRadioButton::clicked, this, [this, i] {
            editing_.committing = false;  // a user's click is always handled
            opt_DisplayUnits_Click(i);
        });
        dl->addWidget(opt_DisplayUnits[i]);
    }
    dl->addStretch(1);
    QToolButton* info = MakeBiasInfoButton(this, 4);
    connect(info, &QToolButton::clicked, this, [this] { emit infoClicked(4); });
    dl->addWidget(info);
}

// Gives -1 while neither button is checked, so the result needs a test before it is used as an
// index.
int ToleranceOffsetDisplayUnitsPanel::checkedIndex() const {
    return opt_DisplayUnits[0]->isChecked() ? 0 : opt_DisplayUnits[1]->isChecked() ? 1 : -1;
}

bool ToleranceOffsetDisplayUnitsPanel::toleranceShown() const {
    return opt_DisplayUnits[1]->isChecked();
}

void ToleranceOffsetDisplayUnitsPanel::check(int index) {
    opt_DisplayUnits[index]->setChecked(true);
}

// Does nothing when the button is already checked, so selecting the shown units again starts no
// recompute.
void ToleranceOffsetDisplayUnitsPanel::select(int index) {
    if (opt_DisplayUnits[index]->isChecked())
        return;
    opt_DisplayUnits[index]->setChecked(true);
    opt_DisplayUnits_Click(index);
}

void ToleranceOffsetDisplayUnitsPanel::setToleranceCaption(const QString& caption) {
    opt_DisplayUnits[1]->setText(caption);
}

void ToleranceOffsetDisplayUnitsPanel::opt_DisplayUnits_Click(int index) {
    if (editing_.committing || editing_.refreshingItem)
        return;
    ParameterRecord& t = p_.parameter;
    const bool selected = opt_DisplayUnits[index]->isChecked();
    ui().processEvents();
    // The conversions below start from the shown texts, so handling the same choice twice would
    // apply the factor twice: at 1000, a shown 2 would become 2000 and then 2000000.
    if (index == t.DisplayUnitOption && selected)
        return;
    t.DisplayUnitOption = static_cast<qint16>(index);
    // A nominal number times f is the tolerance number, and u is the count of decimals that this
    // moves. With f 1000 and u 3, 0.0025 (4 decimals) becomes 2.5 (1 decimal), and the way back
    // divides by f and adds 3 decimals.
    const double f = UsableUnitFactor(p_.parameter);
    const int u = t.UnitDigitOffset;
    const bool toTolerance = index == 1;
    const QString units = toTolerance ? t.OffsetUnits : t.NominalUnits;
    auto withUnits = [&units](const QString& number) { return number + QLatin1Char(' ') + units; };
    if (t.BiasDataMode) {
        // Of the two uncertainty figures the entered one is converted. When that is the standard
        // uncertainty, the containment limit is then worked out from it.
        if (t.StdUncertaintyEntered) {
            panels_.standard->setStdUncertaintyText(
                withUnits(ConvertShownNumber(panels_.standard->stdUncertaintyText(), toTolerance, f, u)));
            panels_.standard->containmentLimitFromUncertainty();
        } else {
            QString shown = panels_.standard->expandedUncertaintyText().trimmed();
            // The box may show the limit with a leading plus-minus sign, which is cut off so that
            // the plain number is read.
            if (shown.startsWith(QChar(0x00B1)))
                shown = shown.mid(1).trimmed();
            const ShownNumber n = ReadShownNumber(shown);
            const int d =
                toTolerance ? ControlDecimalPlaces(panels_.standard->stdUncertaintyText()) - u : n.decimals + u;
            const double v = toTolerance ? n.value * f : n.value / f;
            panels_.standard->setExpandedUncertaintyText(withUnits(formatNumber(v, DecimalFormat(d))));
        }
    }
    const int pi = state_.parameterIndex != 0 ? 1 : 0;
    // Only the text and its display format change; BiasOffset stays in nominal units. An empty box
    // stays empty instead of turning into a zero with units.
    if (!panels_.bias->biasText().trimmed().isEmpty()) {
        const ShownNumber n = ReadShownNumber(panels_.bias->biasText());
        const QString format = DecimalFormat(toTolerance ? n.decimals - u : n.decimals + u);
        p_.biasOffsetDisplayFormat[pi] = format;
        panels_.bias->setBiasText(
            withUnits(formatNumber(toTolerance ? n.value * f : n.value / f, format)));
    }
    panels_.limits->computeLimit(LimitSide::Lower);
    panels_.limits->computeLimit(LimitSide::Upper);
    if (toTolerance && !panels_.limits->tolDisplayChecked(0)) {
        panels_.limits->checkTolDisplay(0);
        panels_.limits->tolDisplayClicked(0);
    }
    // For combinations 0 and 1 the fixed parts and both uncertainty texts are written again from
    // the record, which replaces the texts converted above.
    if (state_.specCombination < 2)
        showLimitsInDisplayUnits();
    // While the controls are being filled the texts are converted, but no recompute starts and the
    // tails are not taken again.
    if (editing_.fillingControls)
        return;
    // The flag is up just for the recompute and for taking the tails again, and is lowered at the
    // end so that the change of display does not remain marked as an edit.
    p_.worksheetChanged = true;
    p_.errorFlag = false;
    emit recomputeNeeded();
    // Tails the analyst typed (the % in-tolerance then follows from them) are
    // taken again in the new units; tails the program split from the
    // % in-tolerance are no entry, and fitting a centre to them would make a
    // display choice give the parameter a bias.
    if (!t.BiasDataMode && t.TwoSided && !t.PctInTailEntered &&
        ReadTypedNumber(panels_.limits->text(LimitBox::LowerTail)).isNumber() &&
        !panels_.limits->text(LimitBox::LowerTail).trimmed().isEmpty()) {
        // No key was pressed in the tail box, so the edited mark is set here before the handler
        // runs as if the box had been left.
        p_.userEdited = true;
        panels_.limits->pctInTailLostFocus(0);
    }
    p_.worksheetChanged = false;
}

// Writes the boxes from the record and not from their old texts, so repeated calls do not add up
// rounding. Combination 2 keeps its boxes untouched.
void ToleranceOffsetDisplayUnitsPanel::showLimitsInDisplayUnits() {
    if (state_.specCombination == 2)
        return;
    ParameterRecord& t = p_.parameter;
    const double f = UsableUnitFactor(p_.parameter);
    const int u = t.UnitDigitOffset;
    const bool tolerance = opt_DisplayUnits[1]->isChecked();
    // The parts are stored in tolerance units and divided by f for nominal display: 2.5 with 1
    // decimal, f 1000 and u 3 gives 0.0025 with 4 decimals. At least 1 decimal is kept, and a part
    // of zero leaves the box empty.
    auto partText = [&](double part, const QString& format, bool twoSided) {
        if (tolerance)
            return part > 0 ? formatNumber(part, format) : QString();
        const bool shown = twoSided ? part > 0 : part != 0;
        if (!shown)
            return QString();
        return formatNumber(part / f, DecimalFormat(std::max(DecimalPlacesOf(format) + u, 1)));
    };
    // A single-sided parameter shows its part in the upper box whichever side it limits, because
    // the lower box then serves for the physical limit (see showLimitsOfNominalUnits).
    if (t.TwoSided) {
        panels_.limits->setText(LimitBox::LowerFixed, partText(t.LowerFixedOffset, t.LowerFixedOffsetFormat, true));
        panels_.limits->setText(LimitBox::UpperFixed, partText(t.UpperFixedOffset, t.UpperFixedOffsetFormat, true));
    } else if (t.SingleSidedLower) {
        panels_.limits->setText(LimitBox::UpperFixed, partText(t.LowerFixedOffset, t.LowerFixedOffsetFormat, false));
    } else if (t.SingleSidedUpper) {
        panels_.limits->setText(LimitBox::UpperFixed, partText(t.UpperFixedOffset, t.UpperFixedOffsetFormat, false));
    }
    const QString sign = t.BiasDataOption ? QStringLiteral("\u00B1 ") : QString();
    if (!tolerance) {
        panels_.standard->setStdUncertaintyText(
            ValueWithUnitsText(t.BiasUncertainty, t.BiasUncertaintyFormat, t.NominalUnits));
        t.BiasOffsetFormat = t.BiasOffset != 0
                                 ? DecimalFormat(ControlDecimalPlaces(panels_.summary->nominalText()))
                                 : QStringLiteral("#,##0");
        panels_.standard->setExpandedUncertaintyText(
            sign + ValueWithUnitsText(t.ErrorLimits, t.ErrorLimitsFormat, t.NominalUnits));
    } else {
        // Both texts share the format of the uncertainty, less u decimals but with at least 1: an
        // uncertainty of 0.00125 with 5 decimals and u 3 is shown as 1.25 at a factor of 1000.
        const QString format =
            t.BiasUncertainty == 0
                ? QStringLiteral("#,##0")
                : DecimalFormat(std::max(DecimalPlacesOf(t.BiasUncertaintyFormat) - u, 1));
        panels_.standard->setStdUncertaintyText(
            ValueWithUnitsText(t.BiasUncertainty * f, format, t.OffsetUnits));
        panels_.standard->setExpandedUncertaintyText(
            sign + ValueWithUnitsText(t.ErrorLimits * f, format, t.OffsetUnits));
    }
}

// Takes newly chosen tolerance units into the working copy: checks them against the nominal units,
// converts the fixed parts, then derives and shows the limits. Without nominal units there is no
// factor to work out, and the parts stay as they are.
void ToleranceOffsetDisplayUnitsPanel::applyToleranceUnits() {
    ParameterRecord& t = p_.parameter;
    if (!t.NominalUnits.isEmpty()) {
        // The old factor and digits are read first, since the calls below overwrite both in the
        // working copy. The error flag is cleared so that an earlier error is not taken for a
        // refusal of these units.
        const double oldFactor = UsableUnitFactor(p_.parameter);
        const int oldDigits = t.UnitDigitOffset;
        p_.errorFlag = false;
        int ni = panels_.summary->nominalUnitsIndex(), ti = panels_.summary->toleranceUnitsIndex();
        CheckRelativeUnits(p_.errorFlag, p_.unitsDatabasePath, t.NominalUnits, t.OffsetUnits, ni,
                           ti, t.NominalValue, p_.records.MeasurementArea, t.ToleranceUnitFactor);
        const bool refused = p_.errorFlag;
        ComputeToleranceDigits(t, p_.records.MeasurementArea);
        // Going from a factor of 1000 with 3 digits to a factor of 1 with 0 digits turns 2.5 into
        // 0.0025 and passes a shift of 3 decimals. After a refusal the same factor is passed
        // twice, which leaves the values alone, and the shift is taken out of the formats below.
        ConvertFixedParts(t, oldFactor, refused ? oldFactor : UsableUnitFactor(p_.parameter),
                          oldDigits - t.UnitDigitOffset);
        if (refused) {
            // The factor stays: the parts keep their values and formats.
            t.UpperFixedOffsetFormat = DecimalFormat(DecimalPlacesOf(t.UpperFixedOffsetFormat) -
                                                     (oldDigits - t.UnitDigitOffset));
            t.LowerFixedOffsetFormat = DecimalFormat(DecimalPlacesOf(t.LowerFixedOffsetFormat) -
                                                     (oldDigits - t.UnitDigitOffset));
        }
    }
    // Limits follow from the converted parts. Bias data has one entered figure, and the other is
    // derived from it, so the entered one is never overwritten by its own result.
    if (!t.BiasDataMode) {
        panels_.limits->computeLimit(LimitSide::Lower);
        panels_.limits->computeLimit(LimitSide::Upper);
    } else if (t.StdUncertaintyEntered) {
        panels_.standard->containmentLimitFromUncertainty();
    } else {
        panels_.standard->uncertaintyFromContainmentLimit();
    }
    if (state_.specCombination < 2)
        showLimitsInDisplayUnits();
    p_.worksheetChanged = true;
    if (t.BiasDataMode)
        state_.biasOutdated = true;
    // A refusal has been dealt with by now, so its flag is cleared before the recompute is asked
    // for.
    p_.errorFlag = false;
    emit recomputeNeeded();
    p_.worksheetChanged = false;
}

// Derives and shows the limits again in the nominal units of the working copy. Bias data has no
// limit boxes to fill, so it ends after deriving the second uncertainty figure.
void ToleranceOffsetDisplayUnitsPanel::showLimitsOfNominalUnits() {
    ParameterRecord& t = p_.parameter;
    if (t.BiasDataMode) {
        if (t.StdUncertaintyEntered)
            panels_.standard->containmentLimitFromUncertainty();
        else
            panels_.standard->uncertaintyFromContainmentLimit();
        return;
    }
    panels_.limits->computeLimit(LimitSide::Upper);
    panels_.limits->computeLimit(LimitSide::Lower);
    if (!t.TwoSided && t.PhysicalLimitEntered) {
        QString format = t.PhysicalLimitFormat;
        // The measuring parameter is shown in the subject's nominal units, so the decimals of its
        // own format may not fit; the format is worked out from the stores and the test point
        // instead. The subject's physical limit uses its own format unchanged.
        if (state_.isMeasuring()) {
            int shift = 0;
            TestPointUnitsFormat(p_.records, p_.parameter, p_.testPoint,
                                 p_.testPointPhysicalLimitFormat, shift, format);
        }
        panels_.limits->setText(LimitBox::LowerFixed, ValueWithUnitsText(t.PhysicalLimit, format, t.NominalUnits));
    }
}
