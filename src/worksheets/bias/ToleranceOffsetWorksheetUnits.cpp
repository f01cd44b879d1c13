// The tolerance units applied, the display units and the parameter bias
// entry of the bias worksheet.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

#include "core/DistributionLimits.h"
#include "core/TemplateDisplay.h"
#include "core/TemplateIdentification.h"
#include "data/ui/UnitsSelection.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/DateText.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/EntryHelpers.h"
#include "ui/MainScreenPage.h"
#include "worksheets/bias/BiasWorksheetLogic.h"
#include "worksheets/bias/ToleranceOffsetWorksheet.h"

namespace {

ParameterRecord& storeOfKind(Analysis& analysis, const BiasWorksheetState& s) {
    return s.isMeasuring() ? analysis.MTEParameter : analysis.SUParameter;
}

}  // namespace

// ---- tolerance units ----

void ToleranceOffsetWorksheet::applyToleranceUnits() {
    ParameterRecord& t = session_.TemplateParameter;
    if (!t.NominalUnits.isEmpty()) {
        const double oldFactor = UsableUnitFactor(session_.TemplateParameter);
        const int oldDigits = t.UnitDigitOffset;
        session_.ErrorFlag = false;
        int ni = summary_->nominalUnitsIndex(), ti = summary_->toleranceUnitsIndex();
        CheckRelativeUnits(session_, settings_, t.NominalUnits, t.OffsetUnits, ni, ti,
                           t.NominalValue, analysis_.MeasurementArea, t.ToleranceUnitFactor);
        const bool refused = session_.ErrorFlag;
        ComputeToleranceDigits(t, analysis_.MeasurementArea);
        ConvertFixedParts(t, oldFactor, refused ? oldFactor : UsableUnitFactor(session_.TemplateParameter),
                          oldDigits - t.UnitDigitOffset);
        if (refused) {
            // The factor stays: the parts keep their values and formats.
            t.UpperFixedOffsetFormat = DecimalFormat(DecimalPlacesOf(t.UpperFixedOffsetFormat) -
                                                     (oldDigits - t.UnitDigitOffset));
            t.LowerFixedOffsetFormat = DecimalFormat(DecimalPlacesOf(t.LowerFixedOffsetFormat) -
                                                     (oldDigits - t.UnitDigitOffset));
        }
    }
    if (!t.BiasDataMode) {
        limits_->computeLimit(LimitSide::Lower);
        limits_->computeLimit(LimitSide::Upper);
    } else if (t.StdUncertaintyEntered) {
        standard_->containmentLimitFromUncertainty();
    } else {
        standard_->uncertaintyFromContainmentLimit();
    }
    if (state_.specCombination < 2)
        showLimitsInDisplayUnits();
    session_.ToleranceWorksheetChanged = true;
    if (t.BiasDataMode)
        state_.biasOutdated = true;
    session_.ErrorFlag = false;
    RecomputeBiasUncertainty();
    session_.ToleranceWorksheetChanged = false;
}

// ---- display units ----

void ToleranceOffsetWorksheet::opt_DisplayUnits_Click(int index) {
    if (editing_.committing || editing_.refreshingItem)
        return;
    ParameterRecord& t = session_.TemplateParameter;
    const bool selected = opt_DisplayUnits[index]->isChecked();
    ui().processEvents();
    if (index == t.DisplayUnitOption && selected)
        return;
    t.DisplayUnitOption = static_cast<qint16>(index);
    const double f = UsableUnitFactor(session_.TemplateParameter);
    const int u = t.UnitDigitOffset;
    const bool toTolerance = index == 1;
    const QString units = toTolerance ? t.OffsetUnits : t.NominalUnits;
    auto withUnits = [&units](const QString& number) { return number + QLatin1Char(' ') + units; };
    if (t.BiasDataMode) {
        if (t.StdUncertaintyEntered) {
            standard_->setStdUncertaintyText(
                withUnits(ConvertShownNumber(standard_->stdUncertaintyText(), toTolerance, f, u)));
            standard_->containmentLimitFromUncertainty();
        } else {
            QString shown = standard_->expandedUncertaintyText().trimmed();
            if (shown.startsWith(QChar(0x00B1)))
                shown = shown.mid(1).trimmed();
            const ShownNumber n = ReadShownNumber(shown);
            const int d =
                toTolerance ? ControlDecimalPlaces(standard_->stdUncertaintyText()) - u : n.decimals + u;
            const double v = toTolerance ? n.value * f : n.value / f;
            standard_->setExpandedUncertaintyText(withUnits(formatNumber(v, DecimalFormat(d))));
        }
    }
    const int pi = state_.parameterIndex != 0 ? 1 : 0;
    if (!bias_->biasText().trimmed().isEmpty()) {
        const ShownNumber n = ReadShownNumber(bias_->biasText());
        const QString format = DecimalFormat(toTolerance ? n.decimals - u : n.decimals + u);
        session_.BiasOffsetDisplayFormat[pi] = format;
        bias_->setBiasText(
            withUnits(formatNumber(toTolerance ? n.value * f : n.value / f, format)));
    }
    limits_->computeLimit(LimitSide::Lower);
    limits_->computeLimit(LimitSide::Upper);
    if (toTolerance && !limits_->tolDisplayChecked(0)) {
        limits_->checkTolDisplay(0);
        limits_->tolDisplayClicked(0);
    }
    if (state_.specCombination < 2)
        showLimitsInDisplayUnits();
    if (editing_.fillingControls)
        return;
    session_.ToleranceWorksheetChanged = true;
    session_.ErrorFlag = false;
    RecomputeBiasUncertainty();
    if (!t.BiasDataMode && t.TwoSided && ReadTypedNumber(limits_->text(LimitBox::LowerTail)).isNumber() &&
        !limits_->text(LimitBox::LowerTail).trimmed().isEmpty()) {
        session_.UserEdited = true;
        limits_->pctInTailLostFocus(0);
    }
    session_.ToleranceWorksheetChanged = false;
}

void ToleranceOffsetWorksheet::showLimitsInDisplayUnits() {
    if (state_.specCombination == 2)
        return;
    ParameterRecord& t = session_.TemplateParameter;
    const double f = UsableUnitFactor(session_.TemplateParameter);
    const int u = t.UnitDigitOffset;
    const bool tolerance = opt_DisplayUnits[1]->isChecked();
    auto partText = [&](double part, const QString& format, bool twoSided) {
        if (tolerance)
            return part > 0 ? formatNumber(part, format) : QString();
        const bool shown = twoSided ? part > 0 : part != 0;
        if (!shown)
            return QString();
        return formatNumber(part / f, DecimalFormat(std::max(DecimalPlacesOf(format) + u, 1)));
    };
    if (t.TwoSided) {
        limits_->setText(LimitBox::LowerFixed, partText(t.LowerFixedOffset, t.LowerFixedOffsetFormat, true));
        limits_->setText(LimitBox::UpperFixed, partText(t.UpperFixedOffset, t.UpperFixedOffsetFormat, true));
    } else if (t.SingleSidedLower) {
        limits_->setText(LimitBox::UpperFixed, partText(t.LowerFixedOffset, t.LowerFixedOffsetFormat, false));
    } else if (t.SingleSidedUpper) {
        limits_->setText(LimitBox::UpperFixed, partText(t.UpperFixedOffset, t.UpperFixedOffsetFormat, false));
    }
    const QString sign = t.BiasDataOption ? QStringLiteral("\u00B1 ") : QString();
    if (!tolerance) {
        standard_->setStdUncertaintyText(
            ValueWithUnitsText(t.BiasUncertainty, t.BiasUncertaintyFormat, t.NominalUnits));
        t.BiasOffsetFormat = t.BiasOffset != 0
                                 ? DecimalFormat(ControlDecimalPlaces(summary_->nominalText()))
                                 : QStringLiteral("#,##0");
        standard_->setExpandedUncertaintyText(
            sign + ValueWithUnitsText(t.ErrorLimits, t.ErrorLimitsFormat, t.NominalUnits));
    } else {
        const QString format =
            t.BiasUncertainty == 0
                ? QStringLiteral("#,##0")
                : DecimalFormat(std::max(DecimalPlacesOf(t.BiasUncertaintyFormat) - u, 1));
        standard_->setStdUncertaintyText(
            ValueWithUnitsText(t.BiasUncertainty * f, format, t.OffsetUnits));
        standard_->setExpandedUncertaintyText(
            sign + ValueWithUnitsText(t.ErrorLimits * f, format, t.OffsetUnits));
    }
}

// ---- parameter bias ----

void ToleranceOffsetWorksheet::parameterBiasLostFocus() {
    if (!session_.UserEdited)
        return;
    ParameterRecord& t = session_.TemplateParameter;
    const QString typed = bias_->biasText();
    if (!ReadTypedNumber(typed).isNumber()) {
        MsgBox(TypedNumberRefusal(typed), MsgButtons::OK, MsgIcon::Exclamation,
               kTypedNumberRefusalTitle);
        bias_->setBiasText(editing_.entryTextAtFocus);
        session_.UserEdited = false;
        return;
    }
    const double v = ControlNumber(typed);
    const double f = UsableUnitFactor(session_.TemplateParameter);
    const bool tolerance = opt_DisplayUnits[1]->isChecked();
    const int pi = state_.parameterIndex != 0 ? 1 : 0;
    session_.UserEdited = true;
    if (t.ToleranceCategory == QLatin1String("Two-Sided")) {
        auto tailCommit = [this](int i) {
            const QString tail =
                limits_->text(i == 0 ? LimitBox::LowerTail : LimitBox::UpperTail);
            if (!tail.trimmed().isEmpty() && ReadTypedNumber(tail).isNumber())
                limits_->pctInTailLostFocus(i);
        };
        if (t.PctInTail[1] == 0) {
            tailCommit(0);
        } else if (t.PctInTail[0] == 0) {
            tailCommit(1);
        } else {
            state_.commitTailChanges = false;
            if (!t.PctInTailEntered)
                limits_->applyTailPercentages();
            ui().processEvents();
            state_.commitTailChanges = true;
        }
    }
    if (t.LimitDistribution == QLatin1String("LogNormal")) {
        limits_->setBoxVisible(LimitBox::LowerFixed, true);
        if (!t.TwoSided && t.SingleSidedUpper) {
            const double b = tolerance ? v / f : v;
            const double s = t.NominalValue + b;
            const double p = ControlNumber(limits_->text(LimitBox::LowerFixed));
            const double upper = t.UpperLimit;
            QString ending;
            if (p < upper && (s < p || s > upper))
                ending =
                    QStringLiteral("between the physical limit and the upper tolerance limit.");
            else if (p > upper && (s < upper || s > p))
                ending =
                    QStringLiteral("between the upper tolerance limit and the physical limit.");
            if (!ending.isEmpty()) {
                MsgBox(QStringLiteral("For the current physical limit and upper tolerance, the sum "
                                      "of the bias offset and the nominal or reading value must "
                                      "be ") +
                           ending,
                       MsgButtons::OK, MsgIcon::Information,
                       QStringLiteral("Unrealistic Bias Entered"));
                session_.UserEdited = false;
                bias_->setBiasText(editing_.entryTextAtFocus);
                return;
            }
        }
    }
    session_.UserEdited = false;
    state_.biasOutdated = session_.ToleranceDataChanged = true;
    const bool typedBias = session_.ToleranceEntryFlags[pi] != 0;
    const int d = ControlDecimalPlaces(typed);
    const int dn = ControlDecimalPlaces(summary_->nominalText());
    t.BiasOffset = tolerance ? v / f : v;
    if (typedBias) {
        t.BiasOffsetFormat = DecimalFormat(tolerance ? t.UnitDigitOffset + d : d);
        session_.BiasOffsetDisplayFormat[pi] = FormatLike(typed);
    } else {
        t.BiasOffsetFormat = DecimalFormat(tolerance ? dn + t.UnitDigitOffset : dn);
    }
    bias_->setBiasText(ValueWithUnitsText(v, session_.BiasOffsetDisplayFormat[pi],
                                    tolerance ? t.OffsetUnits : t.NominalUnits));
    editing_.entryTextAtFocus = bias_->biasText();
    if (!session_.ParameterIncludeBias[pi])
        return;
    if (state_.isSubject() || state_.isMeasuring()) {
        storeOfKind(analysis_, state_).BiasOffset = t.BiasOffset;
        storeOfKind(analysis_, state_).BiasOffsetFormat = t.BiasOffsetFormat;
    }
    session_.ToleranceWorksheetChanged = false;
    session_.ErrorFlag = false;
    const DistributionLimitsFit fit = SolveDistributionLimits(
        session_, t.BiasOffset, 0, 0, t.PctInTolerance / 100, static_cast<std::int16_t>(pi));
    session_.ErrorFlag = fit.failed;
    ShowRefusals(fit.refusals);
    showParameterBias(tolerance ? v / f : v);
    session_.ErrorFlag = false;
    RecomputeBiasUncertainty();
    editing_.entryTextAtFocus = bias_->biasText();
}

void ToleranceOffsetWorksheet::showParameterBias(double value) {
    const ParameterRecord& t = session_.TemplateParameter;
    const bool tolerance = opt_DisplayUnits[1]->isChecked();
    const int shown = ControlDecimalPlaces(bias_->biasText());
    const int d = tolerance ? std::max(shown, 4) : std::max(shown, t.UnitDigitOffset + 4);
    bias_->setBiasText(ValueWithUnitsText(tolerance ? value * UsableUnitFactor(session_.TemplateParameter) : value,
                                                 DecimalFormat(d),
                                                 tolerance ? t.OffsetUnits : t.NominalUnits));
    const QString tail = QStringLiteral("0.0000");
    if (t.TwoSided) {
        limits_->setText(LimitBox::UpperTail, formatNumber(t.PctInTail[1], tail));
        limits_->setText(LimitBox::LowerTail, formatNumber(t.PctInTail[0], tail));
    } else if (t.SingleSidedUpper) {
        limits_->setText(LimitBox::UpperTail, formatNumber(t.PctInTail[1], tail));
    } else if (t.SingleSidedLower) {
        limits_->setText(LimitBox::UpperTail, formatNumber(t.PctInTail[0], tail));
    }
}

void ToleranceOffsetWorksheet::showLimitsOfNominalUnits() {
    ParameterRecord& t = session_.TemplateParameter;
    if (t.BiasDataMode) {
        if (t.StdUncertaintyEntered)
            standard_->containmentLimitFromUncertainty();
        else
            standard_->uncertaintyFromContainmentLimit();
        return;
    }
    limits_->computeLimit(LimitSide::Upper);
    limits_->computeLimit(LimitSide::Lower);
    if (!t.TwoSided && t.PhysicalLimitEntered) {
        QString format = t.PhysicalLimitFormat;
        if (state_.isMeasuring()) {
            int shift = 0;
            TestPointUnitsFormat(analysis_, session_, shift, format);
        }
        limits_->setText(LimitBox::LowerFixed, ValueWithUnitsText(t.PhysicalLimit, format, t.NominalUnits));
    }
}
