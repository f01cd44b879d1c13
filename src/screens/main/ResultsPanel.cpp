/*
 * Works out what the results panel shows and stores the choice of sample source, without touching
 * a widget. RefreshResultsPanelValues reads the shared state and returns texts and enabled flags
 * for the window to apply; its one direct write is the computed mean in the session.
 * ChooseSampleSource changes the source and the estimated value flag, and a refresh afterwards
 * picks these up.
 */
#include "screens/main/ResultsPanel.h"

#include <algorithm>
#include <cmath>

#include "core/MainScreenLogic.h"
#include "core/Smpc.h"
#include "document/MainTableComputations.h"
#include "model/RandomSample.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "ui/ComputationFlags.h"

namespace {

bool isConfiguration(const StateGroups& groups, const char* name) {
    return groups.analysis.mainTable.MeasurementConfiguration == QLatin1String(name);
}

}  // namespace

// The decimals are a sum: a total row format with 3 decimals and a UnitsDigits of 2 ask for 5.
// MeanFormatDigitsTold lives in the session so that it lasts from one refresh to the next.
QString resultsMeanFormat(const StateGroups& groups) {
    return DecimalFormatTold(
        DecimalPlacesOf(groups.analysis.mainTable.rows[12].ErrorSourceStdUncertaintyFormat) +
            static_cast<int>(groups.analysis.records.SUParameter.UnitsDigits),
        groups.session.MeanFormatDigitsTold);
}

ResultsPanelView RefreshResultsPanelValues(const StateGroups& groups) {
    ResultsPanelView v;
    const bool nominal = groups.analysis.mainTable.DeviationUnits == QLatin1String("Nominal");
    v.deviationUnits = nominal ? groups.analysis.records.SUParameter.NominalUnits
                               : groups.analysis.records.SUParameter.OffsetUnits;
    const QString meanFormat = resultsMeanFormat(groups);
    const QString& toleranceFormat =
        groups.analysis.mainTable.rows[12].ErrorSourceStdUncertaintyFormat;

    const bool mte = isConfiguration(groups, "MTE");
    const bool su = isConfiguration(groups, "SU");
    // A stored SMPC source that the configuration does not offer stays the
    // analyst's choice: the panel shows it without an estimate.
    const bool smpcOffered = mte || su || isConfiguration(groups, "Indirect");
    // Index 0 is unused and stays false. "MTE" rules out the SU sample and "SU" the MTE sample;
    // the other configurations leave both open.
    v.sourceEnabled[1] = !su;
    v.sourceEnabled[2] = !mte;
    v.sourceEnabled[3] = smpcOffered;
    v.sourceEnabled[4] = groups.analysis.root.RootVariableCount != 0 &&
                         groups.analysis.root.UserCombinedUncertainty > 0.0;
    v.smpcWorksheetEnabled = smpcOffered;
    v.suRandomStepEnabled = !mte;
    v.mteRandomStepEnabled = !su;

    const ComputedMean computed = computedMeanOf(groups.analysis, groups.session);
    // The mean is stored even when it is not shown. In that case both texts stay empty, which
    // clears the boxes once the view is applied.
    groups.session.ComputedMeanValue = computed.mean;
    if (computed.shown) {
        v.meanText = formatNumber(computed.mean, meanFormat);
        // A deviation in nominal units takes the mean's decimals; one in offset units takes the
        // total row's format without the digit offset.
        v.deviationText = formatNumber(computed.deviation, nominal ? meanFormat : toleranceFormat);
    }
    v.meanLabel = groups.analysis.mainTable.UseEstimatedValue
                      ? QStringLiteral("Estimated True Value")
                      : QStringLiteral("Computed Mean Value");
    v.deviationLabel = QStringLiteral("Deviation from Nominal");
    return v;
}

bool ChooseSampleSource(const StateGroups& groups, int index) {
    groups.analysis.mainTable.MeanOption[0] = static_cast<qint16>(index);
    if (index == 3) {
        groups.session.ErrorFlag = false;
        groups.analysis.mainTable.UseEstimatedValue = true;
        // ErrorFlag is cleared before the computation and again after a refusal, so a refusal
        // leaves no raised flag behind. The return comes before the estimated value and
        // MeanOption[1] are written, with source 3 already stored.
        if (flaggedSmpc(groups.analysis, groups.session)) {
            groups.session.ErrorFlag = false;
            return false;
        }
        groups.session.SmpcEstimatedValue =
            SmpcEstimatedTrueValue(groups.analysis, groups.session);
    } else {
        groups.analysis.mainTable.UseEstimatedValue = false;
    }
    groups.analysis.mainTable.MeanOption[1] = groups.analysis.mainTable.UseEstimatedValue ? 1 : 0;
    return true;
}

// MeanOption[1] is the stored form of the estimated value flag, as ChooseSampleSource leaves it on
// success: 1 for SMPC, 0 for the other sources.
QString totalUncertaintyCaption(const StateGroups& groups) {
    return groups.analysis.mainTable.MeanOption[1] == 1 ? QStringLiteral("SMPC Bias Uncertainty")
                                                        : QStringLiteral("Combined Uncertainty");
}
