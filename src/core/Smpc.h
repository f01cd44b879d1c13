#pragma once
// SMPC (statistical measurement process control): the bias of each of the two
// instruments of a measurement, instrument 1 the measuring parameter and 2
// the subject parameter, estimated from their measured samples and their bias
// uncertainties, with its in-tolerance probability, its uncertainty and its
// confidence limits (the Smpc* values of the process state, indexed 1 and 2).

#include <QString>
#include "model/AnalysisTypes.h"
#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"

struct MainTable;
struct RandomSamples;

// Whether the estimate failed (the caller's failure flag is this
// failure alone) and the messages for the user, in order.
struct SmpcOutcome {
    bool failed = false;
    Refusals refusals;
};

// Validates the two parameters, refreshes their biases and runs the estimate.
// It fails when a parameter's bias uncertainty or a sample's mean is missing
// (with the message "SMPC Not Available" while SmpcShowMessages is set) or the
// measuring parameter's check fails; a failed check of the subject parameter
// ends without a failure and with the previous results in place. The biases'
// messages come with the estimate's.
[[nodiscard]] SmpcOutcome ComputeSmpc(Analysis& analysis, Session& session);

// The estimated true value of the subject parameter: its nominal value less
// its estimated bias (indicated minus true), plus the sample's bias correction when the sample of
// the instrument the configuration uses (or the subject's, with its own
// sample chosen on the main screen) applies it.
double SmpcEstimatedTrueValue(const Analysis& analysis, const Session& session);
// The same from the main table, the samples, the working parameter's nominal
// value and the estimated biases.
double SmpcEstimatedTrueValue(const MainTable& mainTable, const RandomSamples& samples,
                              double nominal, const DoubleTriple& biasEstimate);

// What the two sample commands below change: the main table's random rows,
// the samples and the data entry's counts, digits and units per instrument.
struct SmpcSampleParts {
    MainTable& mainTable;
    RandomSamples& samples;
    LongTriple& dataCount;
    IntegerTriple& dataDigits;
    IntegerTriple& measUnitsIndex;
    IntegerTriple& devUnitsIndex;
};
SmpcSampleParts smpcSamplePartsOf(Analysis& analysis, Session& session);

// After the measurement configuration changed: clears the random row and the
// sample of the instrument that the configuration no longer measures (by
// smpcConfiguration when neither is measured); a measured row's type in
// componentTypes goes too.
void ClearUnusedRandomSample(const SmpcSampleParts& parts, const QString& smpcConfiguration,
                             RowTexts& componentTypes);
void ClearUnusedRandomSample(Analysis& analysis, Session& session);
// When the data entry worksheet closes with a sample in the "SU" or "MTE"
// configuration: the other instrument takes the same sample settings, with
// every value at the subject parameter's nominal value; instrumentCount
// becomes 2.
void MirrorSampleForSmpc(const SmpcSampleParts& parts, double subjectNominal,
                         qint16& instrumentCount);
void MirrorSampleForSmpc(Analysis& analysis, Session& session);

// The names other screens use for them.
inline void ShowSmpcSummary(Analysis& analysis, Session& session) {
    ClearUnusedRandomSample(analysis, session);
}
inline void ShowSmpcResults(Analysis& analysis, Session& session) {
    MirrorSampleForSmpc(analysis, session);
}

inline const QString kSmpcNotAvailableTitle = QStringLiteral("SMPC Not Available");
inline constexpr int kSmpcHelpContext = 154;
