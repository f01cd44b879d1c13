#pragma once
// The random-sample record by meaning. The record's own names swap n and N
// (DataEntrySampleCount is the number of rows n, DataEntryValueCount the
// number of observations N) and its arrays use three index conventions; the
// accessors below say which is which, so callers need not remember.
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <span>
#include "model/analysis/StateGroups.h"

struct RandomSamples;

// The parameter numbers of the record.
inline constexpr int kMeasuringSample = 1;
inline constexpr int kSubjectSample = 2;

// Sample types, the index of the worksheet's sample-type option.
enum class SampleType { Values = 0, Cells = 1, MeanValues = 2, Mixed = 3 };
SampleType storedSampleType(const RandomSamples& samples, int p);

// n: counted rows (values, cells or means), or the typed size; the population
// size for a mixed sample.
double storedSampleRows(const RandomSamples& samples, int p);
// N: observations behind the statistics (the degrees of freedom plus one).
double storedSampleObservations(const RandomSamples& samples, int p);
double storedSampleObservations(const Analysis& analysis, int p);
// The stored sample has a mean: its rows give one, or the typed summary holds
// one. A summary of size and spread alone has no mean, and so no bias.
bool storedSampleHasMean(const Analysis& analysis, int p);

// The index of p in DataEntryUseComputedValue and DataEntryIncludeOffset.
inline int flagPairIndex(int p) {
    return p - 1;
}
// The entry of p in DataEntryDofCalcSettings: 0 the subject, 1 the measuring parameter.
inline int dofSettingsIndex(int p) {
    return p == kSubjectSample ? 0 : 1;
}
// The entry of p in ReportSectionSelected and ReportNotesSelected.
inline int randomReportEntry(int p) {
    return p == kSubjectSample ? 5 : 6;
}
// The main table's error-source index of p's random-error row.
inline int randomErrorSourceIndex(int p) {
    return p == kSubjectSample ? 2 : 3;
}

// One row of a sample as the grid shows it (columns 1 to 4); excluded rows
// (grey in the grid, marked "*" when stored) are left out of the statistics.
struct SampleRowText {
    QString measured;
    QString deviation;
    QString stdDeviation;
    QString count;
    bool excluded = false;
    // The numbers of the first two texts where the grid already read them,
    // so that they are not read again.
    std::optional<double> measuredValue{};
    std::optional<double> deviationValue{};
};

// The count of a row of cells or means: the number plus 0.01, rounded to the
// nearest whole number (halves to even). A cell counts at least once; a mean
// with a size of 1 or less adds nothing.
qint64 sampleRowCount(const QString& text);

// A column-1 text that holds a number (units word or " *" allowed). A text
// that is not a number is left out of the statistics.
bool isSampleNumberText(const QString& text);

// Rows n and observations N of a stored or shown sample.
struct SampleCounts {
    qint64 rows = 0;
    double observations = 0.0;
};
SampleCounts countSampleRows(SampleType type, std::span<const SampleRowText> rows);

// The stored rows of p, 1 to DataEntryComputedCount(p); a measured value with
// "*" is an excluded row.
QList<SampleRowText> storedSampleRowTexts(const Analysis& analysis, int p);

// After an analysis file is read: N of both parameters from their stored
// rows, so that a save and reopen keeps the degrees of freedom and SMPC; the
// not-saved observation count DataEntryDataCount follows N.
// Typed and overridden samples and mixed samples keep N = n as the file gives
// it; a parameter that the configuration leaves out is left alone.
void rebuildStoredObservationCounts(Analysis& analysis, Session& session, bool measuring,
                                    bool subject);
