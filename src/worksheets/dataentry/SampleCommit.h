#pragma once
// What the data entry worksheet writes into the random-sample record and the
// error-source tables, the copy of them taken at opening that Cancel puts
// back, and the two tests of whether anything changed.
#include <QList>
#include <QString>
#include <functional>
#include <span>

#include "model/AnalysisTypes.h"
#include "model/RandomSample.h"
#include "model/Records.h"
#include "model/Types.h"
#include "model/WorksheetResults.h"
#include "worksheets/dataentry/ConfidenceCoupling.h"

// The window's choices that go into the record beside the form's values.
struct SampleCommitInputs {
    QString measurementUnits;  // texts of the two units lists
    QString deviationUnits;
    bool deviationUnitsOption = false;  // corrections in deviation units
    double correctionFactor = 0.0;      // nominal units
    QString correctionFactorFormat;
    double envCorrection = 0.0;
    QString envCorrectionFormat;
    bool useComputedEnvCorrection = false;  // "From Worksheet"
    bool includeOffset = false;             // "Apply to Sample"
    QString statisticsFormat;
    int displayDecimals = 0;
    int measurementDecimalShift = 0;  // decimals of the measurement units beyond the nominal's
    qint16 lastOutlierAction = 0;
    bool operator==(const SampleCommitInputs&) const = default;
};

struct MainTable;
struct ParameterRecord;
struct RandomSamples;

// The record the worksheet writes a sample into, and the session values that
// go with the sample.
struct SampleRecordParts {
    RandomSamples& samples;
    // The samples' error-source rows and the measurement configuration.
    MainTable& mainTable;
    // The subject parameter's tolerance unit factor (0 is stored as 1).
    ParameterRecord& subject;
    LongTriple& dataCount;
    IntegerTriple& dataDigits;
    // What the worksheet keeps between openings (DataEntryWorksheetMemory).
    IntegerTriple& chartView;
    IntegerTriple& outlierAction;
    LongTriple& filledRows;
    // The report's Include Notes switches and its chosen sections.
    IntegerArray<kReportItemCount + 1>& notesSelected;
    ReportSectionFlags& reportSections;
    IntList& processStepDone;
    bool& errorFlag;
    // In the "SU" and "MTE" configurations OK gives the other instrument the
    // sample's settings; this runs that over the analysis.
    std::function<void()> mirrorForSmpc;
};

// What OK reports for the sample of p, from the form itself: the standard
// uncertainty the panel shows in tolerance units (a factor of 0 is taken as
// 1), t, and the degrees of freedom plus one as the record keeps them.
RandomSourceResult SampleResultOf(int p, const SampleForm& f, double toleranceUnitFactor);

// Writes a sample's result into its main-table row, as OK hands it back.
void ApplyRandomSourceRow(MainTable& mainTable, const RandomSourceResult& r);

// Writes the sample of p into the record: counts, mean, spread, t, flags,
// corrections, units and the grid rows (1..n, blank rows already removed).
// The stored standard uncertainty is the one the panel shows, in tolerance
// units. Also used before a report or the statistics window reads the record.
void StoreSampleResults(SampleRecordParts& record, int p, const SampleForm& f,
                        const SampleCommitInputs& in, std::span<const SampleRowText> rows);

// OK: StoreSampleResults and the rest of the record and the row of p in the
// error-source tables (confidence, defined flag, procedure marks, formats,
// the SMPC mirror, report sections).
void CommitSample(SampleRecordParts& record, int p, const SampleForm& f,
                  const SampleCommitInputs& in, std::span<const SampleRowText> rows);

// The record and the shared values the worksheet may write, as they were.
struct SampleRecordSnapshot {
    int p = 2;
    // Whole per-parameter entries and tables: the other parameter's entries
    // do not change while the worksheet is open, so restoring them is exact.
    IntegerTriple mode, histogramOfDeviations, useMeanUncertainty, correctionOption, columnCount,
        dataDigits, chartView, outlierAction;
    DoubleTriple sampleCount, valueCount, stdUncertainty, tStatistic, distributionUncertainty,
        sampleMean, correctionFactor, correctionOffset;
    LongTriple computedCount, effectivePopulation, sampleSize, dataCount, filledRows;
    TextTriple measurementUnits, deviationUnits, dataFormat, correctionFactorFormat,
        correctionOffsetFormat, mteHistogramLabels, suHistogramLabels;
    FlagTriple sampleSizeTyped, meanTyped, confidenceLimitsEntered, tStatisticEntered,
        overrideFlags;
    FlagPair useComputedValue, includeOffset;
    TextTable2 measuredValues, deviations, stdDeviations, cellCounts;
    SingleList mteHistogramValues, suHistogramValues;
    DofCalcSettingsPair dofCalcSettings;
    qint16 typeBFlag = 0;
    qint16 includeNotes = 0;
    double errorSourceConfidence = 0.0;
    bool errorSourceDefined = false;
    QString mteFormat, suFormat;
    IntList processStepDone;
    ReportSectionFlags reportSections{};
    double suToleranceUnitFactor = 0.0;
    // The window's own choices at opening.
    int displayPrecision = 0;
    bool deviationUnitsOption = false;
    QString columnCountText;
    bool overrideSample = false;
};

SampleRecordSnapshot TakeDataSnapshot(const SampleRecordParts& record, int p);
void RestoreDataSnapshot(SampleRecordParts& record, const SampleRecordSnapshot& s);

// The window's state that the two tests compare besides the record.
struct SampleWindowState {
    bool tStatisticEntered = false;
    int displayPrecision = 0;
    bool deviationUnitsOption = false;
    QString columnCountText;
    bool overrideSample = false;
    bool gridChanged = false;
    double confidence = 0.0;  // percent, as OK reports it
};

// The stored results of p against the snapshot, and the grid's change flag.
bool DetectResultChanges(const SampleRecordParts& record, const SampleRecordSnapshot& s,
                         const SampleWindowState& w);
// The worksheet's options against the snapshot.
bool DetectOptionChanges(const RandomSamples& samples, const SampleRecordSnapshot& s,
                         const SampleWindowState& w);

// Whether OK would store anything that differs from the record at opening;
// the record is left as it is.
bool WouldChangeRecord(SampleRecordParts& record, int p, const SampleForm& f,
                       const SampleCommitInputs& in, std::span<const SampleRowText> rows,
                       const SampleRecordSnapshot& atOpening, const SampleWindowState& w);
