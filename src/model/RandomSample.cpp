/*
 * Reads a parameter's stored random sample, turns its rows into a row count n and an observation
 * count N, and restores N after a load. Row texts are fetched from the tables, marked as excluded
 * where the measured text carries an asterisk, and then counted by sample type. The rebuild chains
 * these steps for the chosen parameters and writes N to both the analysis and the session.
 */
#include "model/RandomSample.h"

#include <algorithm>
#include <cmath>

#include "model/State.h"
#include "platform/numbers/NumberParsing.h"

SampleType storedSampleType(const RandomSamples& samples, int p) {
    // A stored mode outside 0 to 3, such as 7, is read as Values, so the cast yields one of the
    // named types.
    const int mode = samples.DataEntryMode[p];
    return mode >= 0 && mode <= 3 ? static_cast<SampleType>(mode) : SampleType::Values;
}

double storedSampleRows(const RandomSamples& samples, int p) {
    return samples.DataEntrySampleCount[p];
}

double storedSampleObservations(const RandomSamples& samples, int p) {
    return samples.DataEntryValueCount[p];
}

double storedSampleObservations(const Analysis& analysis, int p) {
    return storedSampleObservations(analysis.samples, p);
}

bool storedSampleHasMean(const Analysis& analysis, int p) {
    if (analysis.samples.DataEntrySampleCount[p] == 0.0)
        return false;
    // A typed size of 10 with no override, no typed mean and a type other than Mixed gives false.
    return !analysis.samples.DataEntrySampleSizeTyped[p] || analysis.samples.DataEntryOverride[p] ||
           analysis.samples.DataEntryMeanTyped[p] ||
           storedSampleType(analysis.samples, p) == SampleType::Mixed;
}

qint64 sampleRowCount(const QString& text) {
    // A text of 2.495 becomes 2.505 and gives 3, while 2.4 becomes 2.41 and gives 2.
    const double k = std::nearbyint(TextNumber(text) + 0.01);
    // The range tests come before the cast because converting a double that qint64 cannot hold is
    // undefined. Infinity gives 0 here, not the upper cap.
    if (!std::isfinite(k) || k < -9.0e15)
        return 0;
    return k > 9.0e15 ? qint64(9.0e15) : static_cast<qint64>(k);
}

bool isSampleNumberText(const QString& text) {
    return !extractedNumberText(text).isEmpty();
}

SampleCounts countSampleRows(SampleType type, std::span<const SampleRowText> rows) {
    SampleCounts c;
    for (const SampleRowText& r : rows) {
        if (r.excluded || r.measured.trimmed().isEmpty() || !isSampleNumberText(r.measured))
            continue;
        ++c.rows;
        if (type == SampleType::Cells) {
            // Counts of 5, 0 and 3 give N = 5 + 1 + 3 = 9 as cells but 5 + 3 = 8 as means, with n
            // = 3 both ways.
            c.observations += static_cast<double>(std::max<qint64>(1, sampleRowCount(r.count)));
        } else if (type == SampleType::MeanValues) {
            const qint64 k = sampleRowCount(r.count);
            if (k > 1)
                c.observations += static_cast<double>(k);
        }
    }
    if (type == SampleType::Values || type == SampleType::Mixed)
        c.observations = static_cast<double>(c.rows);
    return c;
}

QList<SampleRowText> storedSampleRowTexts(const Analysis& analysis, int p) {
    QList<SampleRowText> rows;
    // A table shorter than the row count gives empty texts, and a row with an empty measured text
    // is later not counted.
    const auto cell = [p](const TextTable2& t, int row) {
        return t.contains(p, row) ? t.at(p, row) : QString();
    };
    for (int i = 1; i <= analysis.samples.DataEntryComputedCount[p]; ++i) {
        SampleRowText r{cell(analysis.samples.DataEntryMeasuredValues, i),
                        cell(analysis.samples.DataEntryDeviations, i),
                        cell(analysis.samples.DataEntryStdDeviations, i),
                        cell(analysis.samples.DataEntryCellCounts, i)};
        r.excluded = r.measured.contains(QLatin1Char('*'));
        rows.append(r);
    }
    return rows;
}

void rebuildStoredObservationCounts(Analysis& analysis, Session& session, bool measuring,
                                    bool subject) {
    for (int p : {kMeasuringSample, kSubjectSample}) {
        if (!(p == kMeasuringSample ? measuring : subject))
            continue;
        // N as OK stores it, so that opening and closing the worksheet on a
        // reopened sample finds nothing changed.
        session.DataEntryDataCount[p] = static_cast<qint32>(
            std::clamp(analysis.samples.DataEntryValueCount[p], 0.0, 2147483647.0));
        const SampleType type = storedSampleType(analysis.samples, p);
        if (type != SampleType::Cells && type != SampleType::MeanValues)
            continue;
        if (analysis.samples.DataEntrySampleSizeTyped[p] || analysis.samples.DataEntryOverride[p])
            continue;
        const QList<SampleRowText> rows = storedSampleRowTexts(analysis, p);
        // Without stored rows N stays as the file gave it instead of dropping to 0.
        if (rows.isEmpty())
            continue;
        const SampleCounts c = countSampleRows(type, rows);
        analysis.samples.DataEntryValueCount[p] = c.observations;
        session.DataEntryDataCount[p] = static_cast<qint32>(std::min(c.observations, 2147483647.0));
    }
}
