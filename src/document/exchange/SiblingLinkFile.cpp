/*
 * Turns the analysis into unlabelled lines that are told apart by position, then saves them
 * encoded as windows-1252. siblingLinkFileText walks the main table, samples, records and
 * correlations in one fixed order and hands a single ItemWriter from helper to helper, so moving a
 * call shifts what the partner reads. Each line goes through line(), which keeps the line count
 * intact when a value fails. Building the text has side effects: it can change the measuring
 * parameter and mark the analysis as changed.
 */
#include "document/exchange/SiblingLinkFile.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/MathLibrary.h"
#include "model/State.h"
#include "platform/ItemNotation.h"
#include "platform/TextFile.h"
#include "platform/numbers/NumberFormatter.h"

namespace {

// A value that cannot be written leaves its line short; the lines after it follow.
void line(ItemWriter& out, const std::function<void()>& items) {
    // endLine stands outside the try, so a failed value costs the rest of its own line but never
    // the line itself; otherwise everything below would move up by one.
    try {
        items();
    } catch (const ItemWriteError&) {
    }
    out.endLine();
}

QString general(double v) {
    return formatNumber(v, QString());
}

// Row groups carry their flag as text, while other lines use -1 or 0, 1 or 0, or putBoolean, so a
// flag's form depends on its line.
QString truth(bool v) {
    return v ? QStringLiteral("True") : QStringLiteral("False");
}

// One row's limits, confidence, standard uncertainty and include flag (index i).
void rowGroup(ItemWriter& out, Analysis& analysis, int i) {
    line(out, [&] {
        out.putString(formatNumber(analysis.mainTable.rows[i].ErrorSourceLimits,
                                   analysis.mainTable.rows[i].ErrorSourceLimitsFormat))
            .putString(formatNumber(analysis.mainTable.rows[i].ErrorSourceConfidence,
                                    analysis.mainTable.rows[i].ErrorSourceConfidenceFormat))
            .putString(formatNumber(analysis.mainTable.rows[i].ErrorSourceStdUncertainty,
                                    analysis.mainTable.rows[i].ErrorSourceStdUncertaintyFormat))
            .putString(truth(analysis.mainTable.rows[i].IncludeInTotal));
    });
}

// Operator bias, digital sampling and computation as the one data acquisition
// row that Brevant keeps.
void dataAcquisitionGroup(ItemWriter& out, Analysis& analysis) {
    // Root sum square of the included rows: 0.3 and 0.4 give 0.5. With all three rows left out,
    // the line still goes out, carrying 0 and False.
    double sum = 0.0;
    bool included = false;
    for (int i = 6; i <= 8; ++i) {
        if (analysis.mainTable.rows[i].IncludeInTotal) {
            sum += analysis.mainTable.rows[i].ErrorSourceStdUncertainty *
                   analysis.mainTable.rows[i].ErrorSourceStdUncertainty;
            included = true;
        }
    }
    const double u = std::sqrt(sum);
    const double c = analysis.mainTable.TotalConfidence;
    // At 100 percent the half-width of a uniform distribution is used, because InvNorm would be
    // asked for probability 1, where the normal quantile is infinite. With u = 0.5, a confidence
    // of 95 gives InvNorm(0.975) = 1.96 and limits of 0.98, while 100 gives 0.866.
    const double limits = c == 100.0 ? u * std::sqrt(3.0)
                          : c == 0.0 ? 0.0
                                     : u * InvNorm((c / 100.0 + 1.0) / 2.0);
    // rows[12] is the total row; its formats serve here because the combined row exists only in
    // this file.
    line(out, [&] {
        out.putString(formatNumber(limits, analysis.mainTable.rows[12].ErrorSourceLimitsFormat))
            .putString(formatNumber(c, analysis.mainTable.TotalConfidenceFormat))
            .putString(formatNumber(u, analysis.mainTable.rows[12].ErrorSourceStdUncertaintyFormat))
            .putString(truth(included));
    });
}

// A position outside the table reads as blank, so the callers need no bounds check.
QString entryText(const TextTable2& t, int set, int i) {
    return t.contains(set, i) ? t.at(set, i) : QString();
}

// Entries count from 1. count must equal the number the caller wrote on the line before, or that
// number no longer matches the lines that follow it.
void sampleEntries(ItemWriter& out, Analysis& analysis, int set, int count) {
    for (int i = 1; i <= count; ++i) {
        line(out, [&] {
            out.putString(entryText(analysis.samples.DataEntryMeasuredValues, set, i))
                .putString(entryText(analysis.samples.DataEntryDeviations, set, i));
        });
    }
}

// Entries before the first blank measured value.
int filledEntries(Analysis& analysis, int set, int n) {
    // With five entries and the third blank the result is 2; the fourth and fifth are then not
    // sent, even when filled. Text of spaces counts as blank.
    for (int i = 1; i <= n; ++i) {
        if (entryText(analysis.samples.DataEntryMeasuredValues, set, i).trimmed().isEmpty())
            return i - 1;
    }
    return std::max(n, 0);
}

void samples(ItemWriter& out, Analysis& analysis) {
    // A negative upper bound counts as no entries.
    const int n = std::max(analysis.samples.DataEntryMeasuredValues.ub1(), 0);
    // Set 1 is the MTE sample and set 2 the SU sample, and set 1 comes first in all three
    // branches. With a single sample configured, it goes out at the full table size, blank entries
    // included, and the other set still gets its count of 0.
    if (analysis.mainTable.MeasurementConfiguration == QLatin1String("MTE")) {
        line(out, [&] { out.putLong(n); });
        sampleEntries(out, analysis, 1, n);
        line(out, [&] { out.putInteger(0); });
    } else if (analysis.mainTable.MeasurementConfiguration == QLatin1String("SU")) {
        line(out, [&] { out.putInteger(0); });
        line(out, [&] { out.putLong(n); });
        sampleEntries(out, analysis, 2, n);
    } else {
        // Each set ends at its own first blank, so samples of 10 and 6 values send 10 and 6
        // instead of a common n.
        for (int set = 1; set <= 2; ++set) {
            const int c = filledEntries(analysis, set, n);
            line(out, [&] { out.putLong(c); });
            sampleEntries(out, analysis, set, c);
        }
    }
}

void identification(ItemWriter& out, const ItemRecord& item, const ParameterRecord& p) {
    line(out, [&] {
        out.putString(item.Manufacturer)
            .putString(item.ModelNumber)
            .putString(item.Description)
            .putString(p.ParameterName)
            .putString(p.Qualifier1)
            .putString(p.Qualifier2);
    });
}

// Four lines per parameter: upper fixed, upper percentages, lower fixed, lower percentages. Each
// value is followed directly by its format, so the two must stay paired when an item moves.
void toleranceLines(ItemWriter& out, const ParameterRecord& p) {
    line(out, [&] {
        out.putDouble(p.UpperFixedOffset)
            .putString(p.UpperFixedOffsetFormat)
            .putDouble(p.UpperRangeLimit)
            .putString(p.RangeLimitFormat)
            .putDouble(p.FullScale)
            .putString(p.FullScaleFormat);
    });
    line(out, [&] {
        out.putDouble(p.UpperPctOfReading)
            .putString(p.UpperPctOfReadingFormat)
            .putDouble(p.UpperPctOfRange)
            .putString(p.UpperPctOfRangeFormat)
            .putDouble(p.UpperPctOfScale)
            .putString(p.UpperPctOfScaleFormat);
    });
    // The lower line carries the upper range limit again, as Brevant reads it.
    line(out, [&] {
        out.putDouble(p.LowerFixedOffset)
            .putString(p.LowerFixedOffsetFormat)
            .putDouble(p.UpperRangeLimit)
            .putString(p.RangeLimitFormat)
            .putDouble(p.FullScale)
            .putString(p.FullScaleFormat);
    });
    line(out, [&] {
        out.putDouble(p.LowerPctOfReading)
            .putString(p.LowerPctOfReadingFormat)
            .putDouble(p.LowerPctOfRange)
            .putString(p.LowerPctOfRangeFormat)
            .putDouble(p.LowerPctOfScale)
            .putString(p.LowerPctOfScaleFormat);
    });
}

// Thirteen lines of one item each, so a value that fails leaves its own line empty and its format
// still arrives on the next. The flag uses -1 for true, as classic Visual Basic does for True in
// an integer.
void biasResults(ItemWriter& out, const ParameterRecord& p) {
    line(out, [&] { out.putInteger(p.StdUncertaintyEntered ? -1 : 0); });
    line(out, [&] { out.putDouble(p.CoverageFactor); });
    line(out, [&] { out.putString(p.CoverageFactorFormat); });
    line(out, [&] { out.putDouble(p.BiasUncertainty); });
    line(out, [&] { out.putString(p.BiasUncertaintyFormat); });
    line(out, [&] { out.putDouble(p.SampleSize); });
    line(out, [&] { out.putString(p.SampleSizeFormat); });
    line(out, [&] { out.putDouble(p.ConfidenceLevel); });
    line(out, [&] { out.putString(p.ConfidenceLevelFormat); });
    line(out, [&] { out.putDouble(p.BiasOffset); });
    line(out, [&] { out.putString(p.BiasOffsetFormat); });
    line(out, [&] { out.putDouble(p.ErrorLimits); });
    line(out, [&] { out.putString(p.ErrorLimitsFormat); });
}

// Rounds to the nearest integer, ties to even in the default rounding mode, so 2.5 gives 2. The
// clamp comes before the cast because casting a double beyond the target range is undefined; 40000
// gives 32767.
qint16 int16(double v) {
    return static_cast<qint16>(std::clamp(std::nearbyint(v), -32768.0, 32767.0));
}

}  // namespace

QString siblingLinkFileText(Analysis& analysis, Session& session) {
    const ParameterRecord& su = analysis.records.SUParameter;
    // Not const, unlike su: its nominal value and units are replaced further down.
    ParameterRecord& mte = analysis.records.MTEParameter;
    const int biasIndicator = mte.BiasDataMode ? 1 : mte.BiasDataOption ? 1 : 0;
    // A sample size of 10 gives 9; sizes up to 1 or above 5000 give 0.
    const double mteDof =
        mte.SampleSize > 1.0 && mte.SampleSize <= 5000.0 ? mte.SampleSize - 1.0 : 0.0;

    ItemWriter out;
    line(out, [&] { out.putBoolean(true).putSingle(1.39f); });
    line(out, [&] { out.putBoolean(su.SymmetricSpecs); });
    // The eight groups have the same order as the staged rows 1 to 8 in SiblingRows.cpp. Here they
    // are named by index, there by row number, so index 3 is row 4.
    rowGroup(out, analysis, 3);
    rowGroup(out, analysis, 5);
    dataAcquisitionGroup(out, analysis);
    rowGroup(out, analysis, 10);
    rowGroup(out, analysis, 9);
    rowGroup(out, analysis, 11);
    rowGroup(out, analysis, 2);
    rowGroup(out, analysis, 4);
    samples(out, analysis);
    line(out, [&] { out.putString(analysis.records.MeasurementArea); });
    // Written for both sets whatever the configuration, so the number of lines stays fixed.
    for (int set = 1; set <= 2; ++set) {
        line(out, [&] {
            out.putDouble(analysis.samples.DataEntrySampleMean[set])
                .putDouble(analysis.samples.DataEntryStdUncertainty[set])
                .putDouble(analysis.samples.DataEntryTStatistic[set]);
        });
    }
    line(out, [&] {
        out.putDouble(su.NominalValue)
            .putString(su.NominalValueFormat)
            .putString(su.NominalUnits)
            .putString(mte.OffsetUnits)
            .putDouble(mte.ToleranceUnitFactor)
            .putString(su.OffsetUnits)
            .putDouble(su.ToleranceUnitFactor);
    });
    identification(out, session.ParameterItem[ParameterSide::Subject], su);
    identification(out, session.ParameterItem[ParameterSide::Measuring], mte);

    // Brevant takes the measuring parameter at the subject's nominal value
    // unless its specification came from the database; the analysis keeps it.
    const double nominalBefore = mte.NominalValue;
    // Both old values are kept before either branch overwrites them, so only a real difference
    // marks the analysis; asking again with unchanged parameters does not.
    const QString unitsBefore = mte.NominalUnits;
    if (mte.SpecFromDatabase) {
        // Only the value is replaced in this branch; the units stay those of the measuring
        // parameter.
        mte.NominalValue = session.MTETestPoint;
    } else {
        mte.NominalValue = su.NominalValue;
        mte.NominalUnits = su.NominalUnits;
    }
    if (mte.NominalValue != nominalBefore || mte.NominalUnits != unitsBefore)
        session.AnalysisChanged = true;

    // Must follow the replacement above, because the measuring nominal value sent here is the new
    // one.
    line(out, [&] {
        out.putString(formatNumber(su.PhysicalLimit, su.PhysicalLimitFormat))
            .putString(general(su.UpperLimit))
            .putString(general(su.LowerLimit))
            .putString(formatNumber(su.PctInTolerance, su.PctInToleranceFormat))
            .putDouble(mte.NominalValue)
            .putString(general(mte.UpperLimit))
            .putString(general(mte.LowerLimit))
            .putString(formatNumber(mte.PctInTolerance, mte.PctInToleranceFormat));
    });
    line(out, [&] {
        out.putInteger(su.TwoSided ? -1 : 0)
            .putInteger(su.SingleSidedLower ? -1 : 0)
            .putInteger(su.SingleSidedUpper ? -1 : 0)
            .putInteger(su.LinkSpecFlag)
            .putInteger(su.PhysicalLimitEntered ? -1 : 0);
    });
    line(out, [&] { out.putInteger(int16(su.UnitsDigits)); });
    toleranceLines(out, su);
    toleranceLines(out, mte);
    biasResults(out, su);
    biasResults(out, mte);
    // The two mode flags use 1 for true, not the -1 of biasResults.
    line(out, [&] { out.putInteger(su.BiasDataMode ? 1 : 0); });
    line(out, [&] { out.putInteger(mte.BiasDataMode ? 1 : 0); });
    line(out, [&] { out.putInteger(static_cast<qint16>(biasIndicator)); });
    line(out, [&] { out.putDouble(mteDof); });
    line(out, [&] { out.putBoolean(mte.CoverageFactorEntered); });
    line(out, [&] { out.putInteger(mte.StdUncertaintyEntered ? -1 : 0); });
    // A stored 8 goes out as 7. Anything below 1, such as 0, becomes 0 instead of turning
    // negative.
    for (int i : {1, 2, 4, 6, 7, 5, 8, 3}) {
        const double d = analysis.mainTable.rows[i].ErrorSourceDegFreedom;
        line(out, [&] { out.putString(d < 1.0 ? QStringLiteral("0") : general(d - 1.0)); });
    }
    // The upper triangle without the diagonal, row by row: 9 + 8 + ... + 1 = 45 lines. A pair
    // outside the table sends 0 rather than shortening the list.
    for (int i = 1; i <= 9; ++i) {
        for (int j = i + 1; j <= 10; ++j) {
            const double r = analysis.correlation.MainCorrelation.contains(i, j)
                                 ? analysis.correlation.MainCorrelation.at(i, j)
                                 : 0.0;
            line(out, [&] { out.putDouble(r); });
        }
    }
    // Covers the twelve error sources; the total row at index 12 is left out.
    for (int i = 0; i < 12; ++i)
        line(out, [&] { out.putBoolean(analysis.mainTable.rows[i].IncludeInTotal); });
    return out.text();
}

bool WriteSiblingLinkFile(Analysis& analysis, Session& session, Settings& settings) {
    // Built before the folder test, so a change to the measuring parameter takes effect even when
    // the result is false.
    const QString text = siblingLinkFileText(analysis, session);
    // With an empty setting the path would point to the root of the file system.
    if (settings.HomeFolder.isEmpty())
        return false;
    return saveFileAtomically(settings.HomeFolder + QStringLiteral("/VLMTEMP"),
                              encodeWindows1252(text));
}
