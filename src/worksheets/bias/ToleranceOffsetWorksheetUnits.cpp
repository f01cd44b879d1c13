// The parameter bias entry of the bias worksheet.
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
#include "model/analysis/BiasGrowth.h"
#include "model/analysis/MainTable.h"
#include "model/analysis/ParameterRecords.h"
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

ParameterRecord& storeOfKind(ParameterRecords& records, const BiasWorksheetState& s) {
    return records.parameter(s.side());
}

}  // namespace

// ---- parameter bias ----

void ToleranceOffsetWorksheet::parameterBiasLostFocus() {
    // Only an entry the user changed is committed. A text that is no number is refused and the
    // text from when the box got focus returns, with the record untouched.
    if (!p_.userEdited)
        return;
    ParameterRecord& t = p_.copies.templateParameter;
    const QString typed = bias_->biasText();
    if (!ReadTypedNumber(typed).isNumber()) {
        MsgBox(TypedNumberRefusal(typed), MsgButtons::OK, MsgIcon::Exclamation,
               kTypedNumberRefusalTitle);
        bias_->setBiasText(editing_.entryTextAtFocus);
        p_.userEdited = false;
        return;
    }
    const double v = ControlNumber(typed);
    // The typed value is in the unit shown; the record keeps nominal units. With the tolerance
    // display and a factor of 1000, a typed 2.5 is stored as 0.0025; without that display 2.5 is
    // stored as typed.
    const double f = UsableUnitFactor(p_.copies.templateParameter);
    const bool tolerance = display_->toleranceShown();
    const int pi = state_.parameterIndex != 0 ? 1 : 0;
    p_.userEdited = true;
    if (t.ToleranceCategory == QLatin1String("Two-Sided")) {
        auto tailCommit = [this](int i) {
            const QString tail =
                limits_->text(i == 0 ? LimitBox::LowerTail : LimitBox::UpperTail);
            if (!tail.trimmed().isEmpty() && ReadTypedNumber(tail).isNumber())
                limits_->pctInTailLostFocus(i);
        };
        // When one tail is zero, the other tail's text is committed, provided it is a number. With
        // neither zero, commitTailChanges is off while percentages are applied, and pending events
        // are run before it goes back on.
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
        // The nominal value plus the bias must lie between the physical and the upper limit,
        // whichever is larger; the ends are allowed. Nominal 10, bias 3, physical limit 8 and
        // upper limit 12 give 13, beyond 12, and the entry is refused before the bias reaches the
        // record.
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
                p_.userEdited = false;
                bias_->setBiasText(editing_.entryTextAtFocus);
                return;
            }
        }
    }
    p_.userEdited = false;
    state_.biasOutdated = p_.toleranceDataChanged = true;
    const bool typedBias = p_.entryFlags[pi] != 0;
    const int d = ControlDecimalPlaces(typed);
    const int dn = ControlDecimalPlaces(summary_->nominalText());
    t.BiasOffset = tolerance ? v / f : v;
    // An entered bias takes its decimals from the text, any other from the nominal value. In
    // tolerance display the unit's digits are added: 2.5 has one decimal, and with a digit offset
    // of 3 the stored 0.0025 gets four.
    if (typedBias) {
        t.BiasOffsetFormat = DecimalFormat(tolerance ? t.UnitDigitOffset + d : d);
        p_.memory.offsetDisplayFormat[pi] = FormatLike(typed);
    } else {
        t.BiasOffsetFormat = DecimalFormat(tolerance ? dn + t.UnitDigitOffset : dn);
    }
    bias_->setBiasText(ValueWithUnitsText(v, p_.memory.offsetDisplayFormat[pi],
                                          tolerance ? t.OffsetUnits : t.NominalUnits));
    editing_.entryTextAtFocus = bias_->biasText();
    // A bias that is not included stays in the working copy: no parameter record is written and
    // nothing is recomputed.
    if (!p_.copies.includeBias[pi])
        return;
    if (state_.isSubject() || state_.isMeasuring()) {
        storeOfKind(p_.records, state_).BiasOffset = t.BiasOffset;
        storeOfKind(p_.records, state_).BiasOffsetFormat = t.BiasOffsetFormat;
    }
    p_.worksheetChanged = false;
    p_.errorFlag = false;
    // PctInTolerance goes in as a fraction, 95 becoming 0.95. A failed fit raises errorFlag only
    // until the values have been shown; it is dropped before the recomputation.
    const DistributionLimitsFit fit =
        SolveDistributionLimits(t, p_.entryFlags, t.BiasOffset, 0, 0, t.PctInTolerance / 100,
                                static_cast<std::int16_t>(pi));
    p_.errorFlag = fit.failed;
    ShowRefusals(fit.refusals);
    showParameterBias(tolerance ? v / f : v);
    p_.errorFlag = false;
    RecomputeBiasUncertainty();
    editing_.entryTextAtFocus = bias_->biasText();
}

// Takes the bias in nominal units and multiplies it by the factor for the tolerance display, the
// reverse of the division on entry.
void ToleranceOffsetWorksheet::showParameterBias(double value) {
    const ParameterRecord& t = p_.copies.templateParameter;
    const bool tolerance = display_->toleranceShown();
    const int shown = ControlDecimalPlaces(bias_->biasText());
    // Outside the tolerance display, a text with 2 decimals and a digit offset of 3 gives max(2,
    // 7), so 7 decimals; within it the same text gets 4.
    const int d = tolerance ? std::max(shown, 4) : std::max(shown, t.UnitDigitOffset + 4);
    bias_->setBiasText(ValueWithUnitsText(
        tolerance ? value * UsableUnitFactor(p_.copies.templateParameter) : value, DecimalFormat(d),
        tolerance ? t.OffsetUnits : t.NominalUnits));
    const QString tail = QStringLiteral("0.0000");
    // PctInTail holds the lower tail at 0 and the upper at 1. The lower side shows entry 0 in the
    // UpperTail box, the one tail box a single side uses.
    if (t.TwoSided) {
        limits_->setText(LimitBox::UpperTail, formatNumber(t.PctInTail[1], tail));
        limits_->setText(LimitBox::LowerTail, formatNumber(t.PctInTail[0], tail));
    } else if (t.SingleSidedUpper) {
        limits_->setText(LimitBox::UpperTail, formatNumber(t.PctInTail[1], tail));
    } else if (t.SingleSidedLower) {
        limits_->setText(LimitBox::UpperTail, formatNumber(t.PctInTail[0], tail));
    }
}

