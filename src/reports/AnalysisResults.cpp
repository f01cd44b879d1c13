#include "reports/AnalysisResults.h"

#include <cmath>

#include "core/Distributions.h"
#include "core/UncertaintyTypes.h"
#include "document/DistributionNames.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace {

constexpr int kTotal = 12;
const QString kStudentsT = QStringLiteral("Student's t");
const QString kNormal = QStringLiteral("Normal");

// Halves go to the even integer.
long nearest(double x) {
    return std::lrint(x);
}

const char* const kTypeNames[12] = {"SU Bias",       "MTE Bias",         "SU Random",
                                    "MTE Random",    "SU Resolution",    "MTE Resolution",
                                    "Operator Bias", "Digital Sampling", "Computation",
                                    "Environmental", "Stress Response",  "Multivariate"};

QString degreesOfFreedomText(int k) {
    if (ErrorSourceStdUncertainty[k] == 0.0)
        return QString();
    const double d = ErrorSourceDegFreedom[k];
    return d > 1.0 && d < 5000.0 ? formatNumber(d - 1.0, QStringLiteral("#,##0"))
                                 : QStringLiteral("infinite");
}

struct MeanValue {
    double value = 0;
    long n = 0;
    QString basis;
    bool defined = true;  // an SMPC result without the estimated value has none
};

// In place of a value that cannot be shown with the units' decimals.
const QString kTooManyDecimals =
    QStringLiteral("Uncertainty units are too small relative to the nominal units.");

// The value format: the total's decimals plus the units' digits; empty when
// that many decimals cannot be shown (the caller then prints its message).
QString valueFormat(bool& tooMany) {
    const int decimals =
        DecimalPlacesOf(ErrorSourceStdUncertaintyFormat[kTotal]) + SUParameter.UnitsDigits;
    tooMany = decimals >= 30;
    return tooMany ? QString() : DecimalFormat(decimals);
}

MeanValue meanValue() {
    MeanValue m;
    const int source = MeanOption[0];
    if (source == 1 || source == 2) {
        const int p = source;  // 1 the measuring, 2 the subject parameter
        m.value = DataEntrySampleMean[p];
        if (DataEntryIncludeOffset[p - 1])
            m.value += DataEntryCorrectionFactor[p];
        m.value += DataEntryCorrectionOffset[p];
        m.n = nearest(DataEntrySampleCount[p]);
        m.basis = ReportNomenclature[source == 1 ? 3 : 9] + QStringLiteral(" Sample");
    } else if (source == 3) {
        m.defined = UseEstimatedValue;
        if (UseEstimatedValue) {
            m.value = SmpcEstimatedValue;
            if (MeasurementConfiguration == QLatin1String("Indirect") ||
                MeasurementConfiguration == QLatin1String("MTE"))
                m.n = nearest(DataEntrySampleCount[1]);
            else if (MeasurementConfiguration == QLatin1String("SU"))
                m.n = nearest(DataEntrySampleCount[2]);
        }
        m.basis = ReportNomenclature[8] + QStringLiteral(" Computed");
    } else {
        m.value = UserComputedValue;
        double largest = 0;
        for (int i = 1; i <= RootVariableCount && i < RootSampleSize.size(); ++i)
            largest = std::max(largest, RootSampleSize[i]);
        m.n = nearest(largest);
        if (source == 4)
            m.basis = QStringLiteral("User Source Sample");
    }
    return m;
}

// The deviation from nominal with its confidence limits and confidence.
QString deviationText(const MeanValue& m, const QString& valueFormat, bool tooManyDecimals) {
    double d = m.value - SUParameter.NominalValue;
    QString dText;
    QString dUnits;
    if (DeviationUnits != QLatin1String("Nominal")) {
        d *= SUParameter.ToleranceUnitFactor;
        dText = formatNumber(d, ErrorSourceStdUncertaintyFormat[kTotal]);
        dUnits = SUParameter.OffsetUnits;
    } else {
        if (tooManyDecimals)
            return kTooManyDecimals;
        dText = formatNumber(d, valueFormat);
        dUnits = SUParameter.NominalUnits;
    }
    double limits = 0;
    QString confidence;
    if (UseEstimatedValue) {
        const bool t = m.n >= 2 && m.n <= 4999;
        const double k = CoverageFactorForReport(gSession, t ? std::int32_t(m.n - 1) : 0,
                                                 SmpcConfidenceLevel, t ? kStudentsT : kNormal);
        limits = SUParameter.ToleranceUnitFactor * SmpcBiasUncertainty[2] * k;
        confidence = formatNumber(SmpcConfidenceLevel * 100.0, QStringLiteral("##0.00"));
    } else {
        const bool t = TotalDegreesOfFreedom > 0.0 && TotalDegreesOfFreedom < 4999.0;
        const double k =
            CoverageFactorForReport(gSession, t ? std::int32_t(nearest(TotalDegreesOfFreedom)) : 0,
                                    TotalConfidence / 100.0, t ? kStudentsT : kNormal);
        limits = k * ErrorSourceStdUncertainty[kTotal];
        confidence = formatNumber(TotalConfidence, TotalConfidenceFormat);
    }
    const QString blank = QStringLiteral(" ");
    // A zero limit takes the three-decimal format; the flag it raises is not
    // the report's.
    const bool flag = ErrorFlag;
    const QString limitsFormat = FormatSmall(limits, 3);
    ErrorFlag = flag;
    return dText + blank + dUnits + blank + QChar(0x00B1) + blank +
           formatNumber(limits, limitsFormat) + blank + SUParameter.OffsetUnits +
           QStringLiteral(" with ") + confidence + QStringLiteral("% Confidence");
}

// The random row of the parameter that the configuration leaves out.
bool notApplicable(int k) {
    return (MeasurementConfiguration == QLatin1String("MTE") && k == 2) ||
           (MeasurementConfiguration == QLatin1String("SU") && k == 3);
}

QString distributionOf(int k) {
    QString name =
        ErrorSourceDistributionName(gAnalysis, gSession, QString::fromLatin1(kTypeNames[k]));
    if (k <= 1 && name == QLatin1String("LogNormal"))
        name = QStringLiteral("Lognormal");
    return name;
}

}  // namespace

QString GetComponentNames(const QString& text) {
    const QString& measuring = ReportNomenclature[3];
    const QString& subject = ReportNomenclature[9];
    const QString t = text.toLower();
    if (t == QLatin1String("subject parameter bias"))
        return subject + QStringLiteral(" Bias");
    if (t == QLatin1String("measuring parameter bias"))
        return measuring + QStringLiteral(" Bias");
    if (t == QLatin1String("subject parameter random"))
        return subject + QLatin1Char(' ') + ReportNomenclature[7];
    if (t == QLatin1String("measuring parameter random"))
        return measuring + QLatin1Char(' ') + ReportNomenclature[7];
    if (t == QLatin1String("subject parameter resolution"))
        return subject + QStringLiteral(" Resolution");
    if (t == QLatin1String("measuring parameter resolution"))
        return measuring + QStringLiteral(" Resolution");
    if (t == QLatin1String("operator bias"))
        return ReportNomenclature[6];
    return text;
}

void PrintAnalysisResults() {
    ReportTable = {};
    auto& T = ReportTable;

    bool tooManyDecimals = false;
    const QString fv = valueFormat(tooManyDecimals);
    const MeanValue m = meanValue();
    T[1][1] = QStringLiteral("Parameter Name");
    T[1][2] = QStringLiteral("  ") + SUParameter.ParameterName;
    T[2][1] = QStringLiteral("Nominal Value");
    T[2][2] = formatNumber(SUParameter.NominalValue, SUParameter.NominalValueFormat);
    T[2][3] = SUParameter.NominalUnits;
    T[3][1] = UseEstimatedValue ? QStringLiteral("Estimated True Value")
                                : QStringLiteral("Computed Mean Value");
    T[3][4] = m.basis;
    T[4][1] = UseEstimatedValue ? QStringLiteral("Estimated Parameter Bias")
                                : QStringLiteral("Computed Mean Deviation");
    // Without a value the mean and its deviation stay empty, never minus the
    // nominal value.
    if (m.defined) {
        T[3][2] = tooManyDecimals ? kTooManyDecimals : formatNumber(m.value, fv);
        T[3][3] = tooManyDecimals ? QString() : SUParameter.NominalUnits;
        T[4][2] = deviationText(m, fv, tooManyDecimals);
    }

    // The user-defined source goes by the label the analyst gave its button.
    const QString names[12] = {QStringLiteral("subject parameter bias"),
                               QStringLiteral("measuring parameter bias"),
                               QStringLiteral("subject parameter random"),
                               QStringLiteral("measuring parameter random"),
                               QStringLiteral("subject parameter resolution"),
                               QStringLiteral("measuring parameter resolution"),
                               QStringLiteral("operator bias"),
                               QStringLiteral("Digital Sampling"),
                               QStringLiteral("Computation"),
                               QStringLiteral("Environmental Factors"),
                               QStringLiteral("Stress Response"),
                               UserWorksheetLabels[1]};
    int r = 4;
    int count = 0;
    QString lastDistribution;
    for (int k = 0; k < 12; ++k) {
        if (!IncludeInTotal[k])
            continue;
        ++r;
        ++count;
        T[r][1] = GetComponentNames(names[k]);
        T[r][2] = formatNumber(ErrorSourceStdUncertainty[k], ErrorSourceStdUncertaintyFormat[k]);
        T[r][3] = formatNumber(ErrorSourceConfidence[k], ErrorSourceConfidenceFormat[k]);
        T[r][4] = notApplicable(k) ? QString() : degreesOfFreedomText(k);
        T[r][5] = formatNumber(ErrorSourceLimits[k], ErrorSourceLimitsFormat[k]);
        T[r][7] = QStringLiteral("Yes");
        T[r][8] = lastDistribution = distributionOf(k);
    }
    const int total = r + 1;
    T[total][1] = MeanOption[1] != 0 ? QStringLiteral("Bias Uncertainty")
                                     : QStringLiteral("Combined Uncertainty");
    T[total][2] =
        formatNumber(ErrorSourceStdUncertainty[kTotal], ErrorSourceStdUncertaintyFormat[kTotal]);
    T[total][3] = formatNumber(TotalConfidence, TotalConfidenceFormat);
    T[total][4] = degreesOfFreedomText(kTotal);
    T[total][5] = formatNumber(TotalErrorLimits, ErrorSourceLimitsFormat[kTotal]);
    if (count >= 2) {
        const double d = ErrorSourceDegFreedom[kTotal];
        T[total][8] = d > 1.0 && d < 5000.0 ? kStudentsT : kNormal;
    } else if (count == 1) {
        T[total][8] = lastDistribution;
    }

    const int time = r + 2;
    // A projected uncertainty not computed yet is shown as it would be; the
    // analysis keeps its own value.
    double projected = UGrowthValues[1];
    if (projected == 0.0)
        projected = MeanOption[1] == 1 && UseEstimatedValue
                        ? SUParameter.ToleranceUnitFactor * SmpcBiasUncertainty[2]
                        : ErrorSourceStdUncertainty[kTotal];
    T[time][1] = QStringLiteral("Time From Measurement");
    T[time][2] = plainNumberText(UGrowthTime);
    T[time][3] = formatNumber(projected, ErrorSourceStdUncertaintyFormat[kTotal]);
    ReportTableLastRow = static_cast<qint16>(time);

    const QStringList types = AssignUncertaintyTypes(gAnalysis, gSession, 10, Screen::MainScreen);
    int row = 5;
    QStringList printed;
    for (int k = 0; k < 12; ++k) {
        if (!IncludeInTotal[k])
            continue;
        T[row][6] = types[k];
        printed << types[k];
        ++row;
    }
    // The rule of the main screen's type column: a row without a type
    // neither sets nor mixes the total's.
    T[total][6] = CombinedUncertaintyType(printed);
}

QString ApplyReportNomenclature(const QString& label) {
    const QString& measuring = ReportNomenclature[3];
    const QString& operatorBias = ReportNomenclature[6];
    const QString& random = ReportNomenclature[7];
    const QString& subject = ReportNomenclature[9];
    const QString kBias = QStringLiteral("Bias");
    const QString kRandom = QStringLiteral("Random");
    const QString kResolution = QStringLiteral("Resolution");
    QString t = label;
    const auto parameterWords = [&](const QString& pattern, const QString& word) {
        const int at = t.indexOf(pattern);
        if (at < 0)
            return;
        if (t.contains(kBias))
            t = word + QLatin1Char(' ') + kBias;
        else if (t.contains(kRandom))
            t = word + QLatin1Char(' ') + random;
        else if (t.contains(kResolution))
            t = word + QLatin1Char(' ') + kResolution;
        else
            t.replace(at, pattern.size() - 1, word);
    };
    parameterWords(QStringLiteral("SU "), subject);
    parameterWords(QStringLiteral("MTE "), measuring);
    const int at = t.indexOf(kRandom);
    if (at >= 0) {
        QString before = t.left(at);
        if (t.contains(QLatin1String("MTE")))
            before = measuring;
        else if (t.contains(QLatin1String("SU")))
            before = subject;
        t = before + random + t.mid(at + kRandom.size());
    }
    const QString kOperator = QStringLiteral("Operator Bias");
    const int op = t.indexOf(kOperator);
    if (op >= 0)
        t.replace(op, kOperator.size(), operatorBias);
    return t;
}
