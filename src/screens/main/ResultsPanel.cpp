#include "screens/main/ResultsPanel.h"

#include <algorithm>
#include <cmath>

#include "core/Smpc.h"
#include "document/MainTableComputations.h"
#include "model/RandomSample.h"
#include "model/State.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace {

bool isConfiguration(const char* name) {
    return MeasurementConfiguration == QLatin1String(name);
}

// Sample counts are whole numbers in the file but held as doubles.
int wholeCount(double n) {
    return static_cast<int>(std::nearbyint(n));
}

}  // namespace

QString resultsMeanFormat() {
    const bool flag = ErrorFlag;
    const QString format = DecimalFormatTold(
        DecimalPlacesOf(ErrorSourceStdUncertaintyFormat[12]) +
            static_cast<int>(SUParameter.UnitsDigits),
        MeanFormatDigitsTold);
    ErrorFlag = flag;
    return format;
}

ResultsPanelView RefreshResultsPanelValues() {
    ResultsPanelView v;
    const bool nominal = DeviationUnits == QLatin1String("Nominal");
    v.deviationUnits = nominal ? SUParameter.NominalUnits : SUParameter.OffsetUnits;
    const QString meanFormat = resultsMeanFormat();
    const QString& toleranceFormat = ErrorSourceStdUncertaintyFormat[12];

    const bool mte = isConfiguration("MTE");
    const bool su = isConfiguration("SU");
    const bool smpcOffered = mte || su || isConfiguration("Indirect");
    if (!smpcOffered && MeanOption[0] == 3)
        MeanOption[0] = 1;
    v.sourceEnabled[1] = !su;
    v.sourceEnabled[2] = !mte;
    v.sourceEnabled[3] = smpcOffered;
    v.sourceEnabled[4] = RootVariableCount != 0 && UserCombinedUncertainty > 0.0;
    v.smpcWorksheetEnabled = smpcOffered;
    v.suRandomStepEnabled = !mte;
    v.mteRandomStepEnabled = !su;

    const int source = MeanOption[0];
    int n = 0;
    double m = 0.0;
    if (source == 1 || source == 2) {
        const int p = source;
        n = wholeCount(DataEntrySampleCount[p]);
        m = DataEntrySampleMean[p];
        if (DataEntryIncludeOffset[p - 1])
            m += DataEntryCorrectionFactor[p];
        if (DataEntryUseComputedValue[p - 1])
            m += DataEntryCorrectionOffset[p];
    } else if (source == 3) {
        if (UseEstimatedValue) {
            if (mte || isConfiguration("Indirect"))
                n = wholeCount(DataEntrySampleCount[1]);
            else if (su)
                n = wholeCount(DataEntrySampleCount[2]);
            m = SmpcEstimatedValue;
        }
    } else {
        for (int i = 1; i <= RootVariableCount && i < RootSampleSize.size(); ++i)
            n = std::max(n, wholeCount(RootSampleSize[i]));
        m = UserComputedValue;
    }
    ComputedMeanValue = m;

    const bool noMean = (source == 1 || source == 2) && !storedSampleHasMean(gAnalysis, source);
    const bool blank = (source == 2 && (mte || n == 0)) || (source == 1 && (su || n == 0)) ||
                       (source == 3 && n == 0) || noMean;
    if (!blank) {
        v.meanText = formatNumber(m, meanFormat);
        const double d = m - SUParameter.NominalValue;
        v.deviationText = nominal ? formatNumber(d, meanFormat)
                                  : formatNumber(d * SUParameter.ToleranceUnitFactor,
                                                 toleranceFormat);
    }
    v.meanLabel = UseEstimatedValue ? QStringLiteral("Estimated True Value")
                                    : QStringLiteral("Computed Mean Value");
    v.deviationLabel = QStringLiteral("Deviation from Nominal");
    TotalRowDisplay.computedMeanText = v.meanText;
    TotalRowDisplay.computedMeanDeviationText = v.deviationText;
    return v;
}

bool ChooseSampleSource(int index) {
    MeanOption[0] = static_cast<qint16>(index);
    if (index == 3) {
        ErrorFlag = false;
        UseEstimatedValue = true;
        runSmpc(gAnalysis, gSession);
        if (ErrorFlag) {
            ErrorFlag = false;
            return false;
        }
        const int p = ConfigurationOptionIndex == 1 ? 2 : 1;
        const double c = DataEntryIncludeOffset[p - 1] ? DataEntryCorrectionFactor[2] : 0.0;
        SmpcEstimatedValue = c + TemplateParameter.NominalValue + SmpcBiasEstimate[2];
    } else {
        UseEstimatedValue = false;
    }
    MeanOption[1] = UseEstimatedValue ? 1 : 0;
    return true;
}

QString totalUncertaintyCaption() {
    return MeanOption[1] == 1 ? QStringLiteral("SMPC Bias Uncertainty")
                              : QStringLiteral("Combined Uncertainty");
}
