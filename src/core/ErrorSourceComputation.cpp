/*
 * Turns the entries for one source of measurement error into its limit, its uncertainty and its
 * sample statistics, with the number formats they are shown in. Two scales run through the code: a
 * difference in error units is the one in nominal units times the unit factor, and the decimal
 * shift moves decimal counts between the scales. Sample texts go through ReadSampleCell,
 * SampleTermOf puts each number on both scales, and FinishSampleStatistics draws the results from
 * the lists and the exact sums. Results go back by value, except that FinishSampleStatistics fills
 * its argument and SampleCoverageFactor may store a t statistic.
 */
#include "core/ErrorSourceComputation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "core/CombinedUncertainty.h"
#include "core/DegreesOfFreedom.h"
#include "core/Distributions.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/numbers/NumberText.h"

namespace {

bool isFiniteValue(double v) {
    return std::isfinite(v);
}

// The sample size as degrees of freedom plus one: n - 1 when that is finite,
// else 0 for infinite.
double dofOfSampleSize(int n) {
    // The test takes the stored form, degrees of freedom plus one, so n goes in before 1 is taken
    // off: 10 samples give 9.
    return isInfiniteStoredDegreesOfFreedom(n) ? 0.0 : n - 1.0;
}

}  // namespace

int UnitsDecimalShift(const QString& nominalUnits, const QString& errorUnits, const QString& area,
                      double ratioNominal, double ratioError) {
    if (nominalUnits == kPpm || area.isEmpty())
        return 0;
    // One ppm is 10^-6, so six decimals are dropped on the way to error units; the ratios play no
    // part.
    if (errorUnits == kPpm)
        return 6;
    // Written as negated tests so that a NaN ratio also ends here, before the logarithm.
    if (!(ratioNominal > 0.0) || !(ratioError > 0.0))
        return 0;
    // With multipliers 1 and 0.001 this is log10(1000) = 3: a value shown as 10.020 in nominal
    // units needs no decimals in error units.
    double x = std::log10(ratioNominal / ratioError);
    // A quotient that overflows, or falls to 0, has an infinite logarithm, and the casts to int
    // below would be undefined for it.
    if (!isFiniteValue(x))
        return 0;
    // A ratio that is a power of ten gives exactly that power.
    const double whole = std::round(x);
    // Without this, a logarithm of -2.9999999999 would be cut to -2 below.
    if (std::abs(x - whole) < 1e-9)
        x = whole;
    // The fraction is dropped below zero but rounded above it: a ratio of 0.002 (-2.7) gives -2, a
    // ratio of 500 (2.7) gives 3.
    return x < 0.0 ? static_cast<int>(std::trunc(x)) : static_cast<int>(std::nearbyint(x));
}

ErrorLimitResult ComputeErrorLimit(const QString& fixedText, const std::array<LimitTerm, 4>& terms,
                                   double unitFactor, int unitsDecimalShift, int specCombination,
                                   double previousNominal) {
    ErrorLimitResult r;
    const double fixed = ControlNumber(fixedText);
    // A fixed limit of zero asks for no decimals, so "0.000" does not widen the format.
    const int dF = fixed != 0.0 ? ControlDecimalPlaces(fixedText) : 0;
    if (unitFactor == 0.0)
        unitFactor = 1.0;
    std::array<double, 4> t{};
    int decimals = std::max(dF, 0);
    for (size_t k = 0; k < terms.size(); ++k) {
        double p = ControlNumber(terms[k].percentText);
        int d = 0;
        if (p != 0.0) {
            // A product has the decimals of both its factors. For 0.05 % of 10.00 this gives 2 + 2
            // + 1 = 5; a shift of 3 leaves 2, and a unit factor of 1000 turns the term 0.005 into
            // a limit shown as 5.00.
            d = ControlDecimalPlaces(terms[k].referenceText) +
                ControlDecimalPlaces(terms[k].percentText) + 1;
            if (terms[k].ppm) {
                p *= 0.000001;
                // A ppm is 10^-4 of a percent, hence four decimals more: 50 ppm of 10.00 gives 2 +
                // 0 + 1 + 4 = 7.
                d += 4;
            } else {
                p *= 0.01;
            }
        }
        t[k] = p * ControlNumber(terms[k].referenceText);
        decimals = std::max(decimals, d - unitsDecimalShift);
    }
    // The fixed limit comes in error units and the terms in nominal units, so it is converted
    // before they are put together.
    const double f = fixed / unitFactor;
    // Signed terms can cancel: f = 0.003 with one term of -0.005 gives 0.002 here, but about
    // 0.0058 as a root sum of squares.
    if (specCombination == 0)
        r.nominal = std::abs(f + t[0] + t[1] + t[2] + t[3]);
    else if (specCombination == 1)
        r.nominal = std::sqrt(f * f + t[0] * t[0] + t[1] * t[1] + t[2] * t[2] + t[3] * t[3]);
    else
        r.nominal = previousNominal;
    // A kept previousNominal is converted with the present unit factor too, and the decimals
    // follow the texts whatever the combination.
    r.limit = r.nominal * unitFactor;
    r.decimals = decimals;
    r.format = DecimalFormat(decimals);
    r.computed = isFiniteValue(r.limit);
    return r;
}

// A standard deviation without a sample size counts as Type B: uB = 0 and s = 0.5 give "B" for n =
// 0 but "A" for n = 10.
QString EvaluationType(double uB, double stdDeviation, int sampleSize) {
    if (uB > 0.0)
        return stdDeviation > 0.0 && sampleSize > 0 ? QStringLiteral("A,B") : QStringLiteral("B");
    if (stdDeviation > 0.0)
        return sampleSize > 0 ? QStringLiteral("A") : QStringLiteral("B");
    return {};
}

UncertaintyResult CombineUncertainty(const UncertaintyInput& in) {
    UncertaintyResult r;
    const double factor = in.unitFactor == 0.0 ? 1.0 : in.unitFactor;
    const int n = in.sampleSize;
    // Unless both are above 0, uB stays 0, which leaves the Type B part out and avoids a division
    // by zero.
    if (in.errorLimit > 0.0 && in.coverageFactor > 0.0)
        r.uB = in.errorLimit / in.coverageFactor;
    // The standard deviation comes in nominal units and uB is in error units; they must share a
    // unit before their squares are added.
    r.uA = in.stdDeviation * factor;
    // With s = 0.002, a factor of 1000 and n = 4, uA goes from 2 to 1.
    if (n > 0 && in.useMeanValue)
        r.uA /= std::sqrt(static_cast<double>(n));
    r.u = std::sqrt(std::abs(r.uA * r.uA + r.uB * r.uB));
    r.type = EvaluationType(r.uB, in.stdDeviation, n);

    double v = 0.0;
    if (r.uB != 0.0) {
        const double u[] = {r.uA, r.uB};
        const double dof[] = {n - 1.0, in.typeBSampleSize - 1.0};
        // nearbyint follows the rounding mode in force, by default half to even, so 12.5 gives 12.
        v = std::nearbyint(welchSatterthwaite(u, dof));
    } else {
        // Without a Type B part the sample decides alone. A single value says nothing of spread,
        // and its 0 reads as infinite.
        v = n >= 2 ? n - 1.0 : 0.0;
    }
    r.degreesOfFreedom = isFiniteDegreesOfFreedom(v) ? v : 0.0;

    const int dL = std::max(1, in.limitDecimals);
    const int dB = std::max(ShortestFormatDecimals(r.uB, 0.01), dL);
    r.uBFormat = DecimalFormat(dB);
    const int dS = std::max(in.stdDeviationDecimals, dL);
    // Decimals that were chosen win outright, even when they are fewer; otherwise u gets at least
    // those of the limit and of the standard deviation.
    const int du = in.resultDecimals > 0
                       ? in.resultDecimals
                       : std::max(ShortestFormatDecimals(r.u, 0.01), dS);
    r.uFormat = DecimalFormat(du);
    r.computed = isFiniteValue(r.u) && isFiniteValue(r.uA) && isFiniteValue(r.uB);
    return r;
}

QString DegreesOfFreedomCaption(double degreesOfFreedom, double u) {
    if (isFiniteDegreesOfFreedom(degreesOfFreedom))
        return QStringLiteral("  ") + formatNumber(degreesOfFreedom, QStringLiteral("#,##0"));
    return u > 0.0 ? QStringLiteral("  ") + kInfinitySign : QString();
}

QString TypeBDegreesOfFreedomText(double typeBSampleSize, double shownLimit, double confidence) {
    if (!isInfiniteStoredDegreesOfFreedom(typeBSampleSize))
        return plainNumberText(typeBSampleSize - 1.0);
    // From here on the stored value counts as infinite. Above 1 it gets the sign by itself; at 1
    // or below it needs both a limit and a confidence, so that an unfilled entry shows nothing.
    if (typeBSampleSize > 1.0)
        return kInfinitySign;
    return shownLimit > 0.0 && confidence > 0.0 ? kInfinitySign : QString();
}

namespace {

// A cell typed as plain digits with an optional minus and decimal part
// ("-12.345"), read in one pass: such a text reads so however it is parsed,
// and the general readers take many passes and copies over it. Nothing for
// any other text (blanks, a plus, grouping, an exponent, more digits than a
// double can hold out of range), which the general readers take.
std::optional<SampleCell> plainSampleCell(const QString& text) {
    const qsizetype n = text.size();
    // The cap of 24 characters keeps every write within ascii[32], so the loops below need no
    // bounds check.
    if (n == 0 || n > 24)
        return std::nullopt;
    const QString& dec = decimalSeparatorInUse();
    const QString& thousands = thousandsSeparatorInUse();
    if (dec.size() != 1 || thousands.size() > 1 || (thousands.size() == 1 && thousands[0] == dec[0]))
        return std::nullopt;
    const char16_t point = dec[0].unicode();
    // A separator that is itself a digit or a minus could not be told from the number's own
    // characters.
    if ((point >= u'0' && point <= u'9') || point == u'-')
        return std::nullopt;
    const auto* c = reinterpret_cast<const char16_t*>(text.constData());
    char ascii[32];
    int a = 0;
    qsizetype i = 0;
    if (c[0] == u'-') {
        ascii[a++] = '-';
        ++i;
    }
    const qsizetype first = i;
    while (i < n && c[i] >= u'0' && c[i] <= u'9')
        ascii[a++] = char(c[i++]);
    // A minus alone and a text such as ".5" have no digit here and go to the general readers.
    if (i == first)
        return std::nullopt;
    int decimals = 0;
    if (i < n) {
        // Grouping and blanks stop here, and so does a point with nothing after it, as in "5.".
        if (c[i] != point || i + 1 == n)
            return std::nullopt;
        ascii[a++] = '.';
        ++i;
        for (; i < n; ++i, ++decimals) {
            if (c[i] < u'0' || c[i] > u'9')
                return std::nullopt;
            ascii[a++] = char(c[i]);
        }
    }
    double value = 0.0;
    // from_chars ignores the locale and knows only '.', hence the separator written above.
    // "-12.345" gives -12.345 with 3 decimals; a number out of range is left to the general
    // readers.
    const auto res = std::from_chars(ascii, ascii + a, value);
    if (res.ec != std::errc() || res.ptr != ascii + a)
        return std::nullopt;
    return SampleCell{true, value, decimals};
}

}  // namespace

bool IsSampleNumber(const QString& text) {
    if (plainSampleCell(text))
        return true;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    // The whole text must be the number: no letters, no second separator.
    return TrimToNumeric(t) == t;
}

SampleCell ReadSampleCell(const QString& text) {
    if (const std::optional<SampleCell> plain = plainSampleCell(text))
        return *plain;
    // The empty result has isNumber false, which makes the statistics pass over the cell.
    if (!IsSampleNumber(text))
        return {};
    // The value and its decimals; the format is not wanted here.
    const ShownNumber shown = ReadShownValue(text);
    return {true, shown.value, shown.decimals};
}

SampleStatistics ComputeSampleStatistics(const QStringList& cells, int measurementOption,
                                         double nominalValue, int nominalDecimals,
                                         double unitFactor, int unitsDecimalShift) {
    std::vector<SampleCell> read;
    read.reserve(cells.size());
    for (const QString& cell : cells)
        read.push_back(ReadSampleCell(cell));
    return ComputeSampleStatistics(read, measurementOption, nominalValue, nominalDecimals,
                                   unitFactor, unitsDecimalShift);
}

SampleTerm SampleTermOf(const SampleCell& cell, int measurementOption, double nominalValue,
                        double unitFactor, int unitsDecimalShift) {
    if (unitFactor == 0.0)
        unitFactor = 1.0;
    SampleTerm t{cell.value, 0.0, cell.decimals};
    if (measurementOption == 1) {
        // A typed deviation of 20.5 with a nominal value of 10, a factor of 1000 and a shift of 3
        // gives the value 10.0205 with 1 + 3 = 4 decimals.
        t.deviation = cell.value;
        t.value = t.deviation / unitFactor + nominalValue;
        t.decimals += unitsDecimalShift;
    } else {
        // A measured 10.02 about a nominal 10 gives 20 with a factor of 1000; its decimals are
        // already those of nominal units.
        t.deviation = (t.value - nominalValue) * unitFactor;
    }
    return t;
}

SampleStatistics ComputeSampleStatistics(std::span<const SampleCell> cells, int measurementOption,
                                         double nominalValue, int nominalDecimals,
                                         double unitFactor, int unitsDecimalShift) {
    SampleStatistics s;
    s.values.reserve(qsizetype(cells.size()));
    s.deviations.reserve(qsizetype(cells.size()));
    s.decimals.reserve(qsizetype(cells.size()));
    ExactSampleSums sums;
    int most = 0;
    for (const SampleCell& cell : cells) {
        if (!cell.isNumber)
            continue;
        const SampleTerm t =
            SampleTermOf(cell, measurementOption, nominalValue, unitFactor, unitsDecimalShift);
        // The three lists grow together, so one index means the same cell in each. Skipped cells
        // leave no gap, so it need not be the cell's row in the column.
        s.values << t.value;
        s.deviations << t.deviation;
        s.decimals << static_cast<qint16>(t.decimals);
        sums.add(t.deviation);
        most = std::max(most, t.decimals);
    }
    FinishSampleStatistics(s, sums, most, nominalValue, nominalDecimals, unitFactor,
                           unitsDecimalShift);
    return s;
}

// The lists must be filled first, and sums must hold just the values in s.deviations, since n is
// taken from the lists and the totals from sums. The lists are left alone and every other result
// is reset, so an s used before carries nothing over.
void FinishSampleStatistics(SampleStatistics& s, const ExactSampleSums& sums, int mostDecimals,
                            double nominalValue, int nominalDecimals, double unitFactor,
                            int unitsDecimalShift) {
    if (unitFactor == 0.0)
        unitFactor = 1.0;
    s.n = static_cast<int>(s.values.size());
    s.meanDeviation = 0.0;
    s.stdDeviation = 0.0;
    s.stdDeviationOfMean = 0.0;
    s.sampleDecimals = 0;
    s.stdDeviationFormat.clear();
    s.meanFormat.clear();
    s.errorFormat.clear();
    s.computed = true;
    // An empty sample is no failure: the mean rests at the nominal value, the formats stay empty
    // and computed stays true.
    if (s.n == 0) {
        s.mean = nominalValue;
        return;
    }
    double q = 0.0;
    if (sums.exact()) {
        s.meanDeviation = sums.sum() / s.n;
        q = sums.squaresAboutMean();
    } else {
        // Beyond the range that the sums hold exactly: the sum of squares
        // about the mean in a second pass, which keeps the digits of a
        // sample far from its nominal value.
        double sum = 0.0;
        for (double d : s.deviations)
            sum += d;
        s.meanDeviation = sum / s.n;
        for (double d : s.deviations)
            q += (d - s.meanDeviation) * (d - s.meanDeviation);
    }
    s.mean = s.meanDeviation / unitFactor + nominalValue;
    if (s.n >= 2) {
        // Deviations 1, 2 and 3 have q = 2, so the root of 2 / 2 is 1 in error units, or 0.001 in
        // nominal units with a factor of 1000. One value alone would divide by zero, hence the
        // test on n.
        s.stdDeviation = q > 0.0 ? std::sqrt(q / (s.n - 1)) / unitFactor : 0.0;
        s.stdDeviationOfMean = s.stdDeviation / std::sqrt(static_cast<double>(s.n));
    }
    s.sampleDecimals = mostDecimals + 1;
    s.stdDeviationFormat = DecimalFormat(s.sampleDecimals);
    s.meanFormat = DecimalFormat(std::max(nominalDecimals, s.sampleDecimals));
    // With 4 decimals in the sample and a shift of 3, nominal results show 5 decimals and results
    // in error units 2.
    s.errorFormat = DecimalFormat(s.sampleDecimals - unitsDecimalShift);
    s.computed = std::isfinite(s.mean) && std::isfinite(s.stdDeviation);
}

TStatisticResult ComputeTStatistic(double confidencePct, int sampleSize) {
    const double p = confidencePct / 100.0;
    // The cumulative probability at the upper end of a central interval: 95 % gives 0.975. Both
    // ends are settled before any quantile is asked for, as the normal one is infinite at 1.
    const double x = (p + 1.0) / 2.0;
    if (std::abs(x - 1.0) < 1e-11)
        return {std::sqrt(3.0), false};
    if (std::abs(x - 0.5) < 1e-11)
        return {0.0, false};
    // A confidence outside 0 to 100 %, or NaN, also gives 0, but lets the box be rewritten.
    if (!(p > 0.0 && p < 1.0))
        return {0.0, true};
    return {tOrNormalCoverageFactor(p, dofOfSampleSize(sampleSize)), true};
}

double SampleCoverageFactor(double& tStatistic, double confidencePct, int sampleSize) {
    if (tStatistic > 0.0)
        return tStatistic;
    if (!(confidencePct > 0.0) || confidencePct > 100.0)
        return 0.0;
    if (confidencePct == 100.0)
        return std::sqrt(3.0);
    const double dof = dofOfSampleSize(sampleSize);
    const double k = tOrNormalCoverageFactor(confidencePct / 100.0, dof);
    // Only a factor from finite degrees of freedom is stored. Later calls return it whatever
    // confidence and sample size they bring, so the caller has to zero it when either changes.
    if (isFiniteDegreesOfFreedom(dof))
        tStatistic = k;
    return k;
}

QString TypeBConfidenceRefusal(double confidencePct, const QString& distribution) {
    if (confidencePct < 0.0)
        return QStringLiteral("The confidence level must be greater than zero.");
    if (confidencePct > 100.0)
        return QStringLiteral("The confidence level can't be greater than 100%.");
    // These four distributions have at least one endless tail, so no finite limit holds 100 % of
    // them. Any other distribution passes.
    if (confidencePct == 100.0) {
        if (distribution == distribution::kNormal)
            return QStringLiteral(
                "Confidence level for the normal distribution must be less than 100%.");
        if (distribution == distribution::kStudentsT)
            return QStringLiteral(
                "Confidence level for the t-distribution must be less than 100%.");
        if (distribution == distribution::kLogNormal)
            return QStringLiteral(
                "Confidence level for the lognormal distribution must be less than 100%.");
        if (distribution == distribution::kExponential)
            return QStringLiteral(
                "Confidence level for the exponential distribution must be less than 100%.");
    }
    return {};
}

QString DeviationCellText(const QString& measuredText, double nominalValue, double unitFactor,
                          int unitsDecimalShift) {
    if (!IsSampleNumber(measuredText))
        return measuredText;
    const double x = ControlNumber(measuredText);
    const int d = ControlDecimalPlaces(measuredText);
    // The inverse of MeasurementCellText: "10.020" about 10 with a factor of 1000 and a shift of 3
    // becomes 20 with no decimals, and "20" turns back into 10.020.
    return formatNumber((x - nominalValue) * unitFactor, DecimalFormat(d - unitsDecimalShift));
}

QString MeasurementCellText(const QString& deviationText, double nominalValue, double unitFactor,
                            int unitsDecimalShift) {
    if (!IsSampleNumber(deviationText))
        return deviationText;
    if (unitFactor == 0.0)
        unitFactor = 1.0;
    const double x = ControlNumber(deviationText);
    const int d = ControlDecimalPlaces(deviationText);
    return formatNumber(x / unitFactor + nominalValue, DecimalFormat(d + unitsDecimalShift));
}

QString WithUnits(const QString& number, const QString& units) {
    // A number and units that need no trimming are joined as they stand: a
    // typed sample cell shows many results so.
    if (!number.isEmpty() && !number.front().isSpace() && !number.back().isSpace()) {
        if (units.isEmpty())
            return number;
        if (!units.back().isSpace()) {
            QString joined;
            joined.reserve(number.size() + 1 + units.size());
            joined.append(number).append(QLatin1Char(' ')).append(units);
            return joined;
        }
    }
    // A format that shows nothing for the value leaves no units word alone.
    if (number.trimmed().isEmpty())
        return {};
    // With empty units the joining blank is trimmed off again.
    return (number + QLatin1Char(' ') + units).trimmed();
}
