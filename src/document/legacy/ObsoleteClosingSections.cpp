/*
 * Reads the last stretch of an older analysis file: sampling options and measurement
 * configuration, then degrees of freedom, type B flags, notes and calculator settings.
 * readObsoleteClosingSections calls the helpers in the order the items stand in the file, and all
 * of them draw on one ItemReader, so an item read too many or too few shifts everything after it.
 * The version decides which items exist; absent ones are either derived or left as they were.
 * Samples, parameter records, the module count and the stress event count must already be loaded.
 */
#include "document/legacy/ObsoleteSections.h"
#include "document/sections/SectionReader.h"
#include "model/State.h"
#include "platform/ItemNotation.h"

namespace {

// Files before 1.01 hold no degrees of freedom for the main rows: they come
// from the samples and the records, in the older order of rows.
void SetErrorSourceDegreesOfFreedom(Analysis& analysis) {
    // Row numbers here are those of the older order; readDegreesOfFreedom moves them afterwards.
    // Sample 1 supplies row 1 and sample 2 supplies row 8.
    analysis.mainTable.rows[1].ErrorSourceDegFreedom = analysis.samples.DataEntrySampleCount[1];
    analysis.mainTable.rows[2].ErrorSourceDegFreedom = 0.0;
    analysis.mainTable.rows[3].ErrorSourceDegFreedom = 0.0;
    analysis.mainTable.rows[4].ErrorSourceDegFreedom = 0.0;
    analysis.mainTable.rows[5].ErrorSourceDegFreedom = analysis.root.UserDegreesOfFreedom;
    analysis.mainTable.rows[6].ErrorSourceDegFreedom = 0.0;
    analysis.mainTable.rows[7].ErrorSourceDegFreedom = 0.0;
    analysis.mainTable.rows[8].ErrorSourceDegFreedom = analysis.samples.DataEntrySampleCount[2];
    // The sample size counts only while the record is in BiasDataMode: with a size of 10 and the
    // mode off, the row gets 0.
    analysis.mainTable.rows[9].ErrorSourceDegFreedom =
        analysis.records.SUParameter.BiasDataMode ? analysis.records.SUParameter.SampleSize : 0.0;
    analysis.mainTable.rows[10].ErrorSourceDegFreedom =
        analysis.records.MTEParameter.BiasDataMode ? analysis.records.MTEParameter.SampleSize : 0.0;
}

// Three cases: before 1.01 the numbers are derived, from 1.01 up to 1.09 they are read in the
// older row order, and from 1.09 on they are read straight into the current rows. The first two
// end with the move at the bottom.
void readDegreesOfFreedom(ItemReader& in, Session& session, Analysis& analysis) {
    const bool older = !versionFrom(analysis, 1.09f);
    if (versionFrom(analysis, 1.01f)) {
        // An older file holds ten flag and number pairs, for rows 1 to 10; from 1.09 on there are
        // twelve, for rows 0 to 11.
        for (int r = older ? 1 : 0; r <= (older ? 10 : 11); ++r) {
            analysis.mainTable.rows[r].ErrorSourceDefined = in.readInteger() != 0;
            analysis.mainTable.rows[r].ErrorSourceDegFreedom = in.readDouble();
        }
        for (int e = 1; e <= 30; ++e)
            analysis.stress.StressDegFreedom[e] = in.readDouble();
        for (int i = 1; i <= 5; ++i)
            analysis.environment.EnvParamDegFreedom[i] = in.readDouble();
        analysis.operatorWorksheet.OperatorSUDegFreedom = in.readDouble();
        analysis.operatorWorksheet.OperatorMTEDegFreedom = in.readDouble();
    } else {
        SetErrorSourceDegreesOfFreedom(analysis);
    }
    if (!older)
        return;
    moveToCurrentRows(analysis.mainTable, &ErrorSourceRow::ErrorSourceDegFreedom, true);
    moveToCurrentRows(analysis.mainTable, &ErrorSourceRow::ErrorSourceDefined, false);
    // Assigned after the move because row 6 is counted in the current order here; the number comes
    // from the session, not from the row items of the file.
    analysis.mainTable.rows[6].ErrorSourceDegFreedom = session.OperatorDegreesOfFreedom;
}

// The file stores these flags as doubles, while the analysis keeps -1 for set and 0 for clear, so
// an item of 1.0 becomes -1. The environment items come before the stress items, the reverse of
// readDegreesOfFreedom.
void readTypeBFlags(ItemReader& in, Analysis& analysis) {
    if (!versionFrom(analysis, 1.021f))
        return;
    for (int r = 1; r <= 11; ++r)
        analysis.mainTable.rows[r].ErrorSourceTypeBFlag = qint16(in.readDouble() != 0.0 ? -1 : 0);
    for (int i = 1; i <= 5; ++i)
        analysis.environment.EnvTypeBFlag[i] = qint16(in.readDouble() != 0.0 ? -1 : 0);
    for (int e = 1; e <= 30; ++e)
        analysis.stress.StressTypeBFlag[e] = qint16(in.readDouble() != 0.0 ? -1 : 0);
    analysis.operatorWorksheet.OperatorTypeBFlag0 = qint16(in.readDouble() != 0.0 ? -1 : 0);
    analysis.operatorWorksheet.OperatorTypeBFlag1 = qint16(in.readDouble() != 0.0 ? -1 : 0);
}

// A note: a text item before 1.09, a counted text from 1.09 on.
void readNote(SectionReader& r, Analysis& analysis, QString& note) {
    if (!versionFrom(analysis, 1.09f)) {
        note = r.in().readString();
        return;
    }
    readObsoleteCountedText(r, note);
}

// The set of notes grows with the version: none before 1.022, the common notes from there, the
// stress and computation notes from 1.07, and the environment parameter and Smpc notes from 1.09.
// Each added note sits in the middle or at the end of the sequence, so the calls cannot be
// regrouped.
void readNotes(SectionReader& r, Analysis& analysis) {
    if (!versionFrom(analysis, 1.022f))
        return;
    const bool from109 = versionFrom(analysis, 1.09f);
    readNote(r, analysis, analysis.notes.MainScreenNotes);
    readNote(r, analysis, analysis.notes.EnvironmentNotes);
    if (from109) {
        for (int i = 1; i <= 5; ++i)
            readNote(r, analysis, analysis.environment.EnvironmentParameterNotes[i]);
    }
    // Sampling and module notes alternate in the file, one of each per index, so they cannot be
    // read as two separate loops.
    for (int i = 1; i <= 13; ++i) {
        readNote(r, analysis, analysis.notes.SamplingNotes[i]);
        readNote(r, analysis, analysis.notes.ModuleNotes[i]);
    }
    readNote(r, analysis, analysis.notes.DataEntryNotes[1]);
    readNote(r, analysis, analysis.notes.DataEntryNotes[2]);
    readNote(r, analysis, analysis.notes.SystemAnalysisNotes);
    readNote(r, analysis, analysis.notes.SUToleranceNotes);
    readNote(r, analysis, analysis.notes.MTEToleranceNotes);
    readNote(r, analysis, analysis.notes.OperatorNotes);
    if (from109)
        readNote(r, analysis, analysis.notes.SmpcNotes);
    readNote(r, analysis, analysis.notes.UserWorksheetNotes);
    readNote(r, analysis, analysis.notes.SUTemplateNotes);
    readNote(r, analysis, analysis.notes.MTETemplateNotes);
    if (!versionFrom(analysis, 1.07f))
        return;
    readNote(r, analysis, analysis.notes.StressNotes);
    readNote(r, analysis, analysis.notes.ComputationNotes[0]);
    // One note per module of this analysis, after the note at index 0; with three modules, indexes
    // 1 to 3 are read.
    for (int m = 1; m <= analysis.system.ModuleCount; ++m)
        readNote(r, analysis, analysis.notes.ComputationNotes[m]);
}

void readDofSettings(ItemReader& in, double& deltaConfidence, double& deltaLimits,
                     double& sampleSize, qint16& method) {
    deltaConfidence = in.readDouble();
    deltaLimits = in.readDouble();
    sampleSize = in.readDouble();
    method = in.readInteger();
}

void readCalculatorInputs(ItemReader& in, Analysis& analysis) {
    if (!fileVersionAbove(analysis, 1.05f))
        return;
    // Only the events in use have settings here, unlike the degrees of freedom and type B flags,
    // which take all thirty slots.
    for (int e = 1; e <= analysis.stress.StressEventCount; ++e) {
        readDofSettings(in, analysis.stress.StressDofCalcDeltaConfidence[e],
                        analysis.stress.StressDofCalcDeltaLimits[e],
                        analysis.stress.StressDofCalcSampleSize[e],
                        analysis.stress.StressDofCalcMethod[e]);
    }
    for (int i = 1; i <= 5; ++i) {
        readDofSettings(in, analysis.environment.EnvDofCalcDeltaConfidence[i],
                        analysis.environment.EnvDofCalcDeltaLimits[i],
                        analysis.environment.EnvDofCalcSampleSize[i],
                        analysis.environment.EnvDofCalcMethod[i]);
    }
    // The order of this list is the order in the file: operator, samples, bias.
    for (DofCalcSettingsPair* pair :
         {&analysis.operatorWorksheet.OperatorDofCalcSettings,
          &analysis.samples.DataEntryDofCalcSettings, &analysis.bias.BiasDofCalcSettings}) {
        for (DofCalcSettings& d : *pair)
            readDofSettings(in, d.DeltaConfidence, d.DeltaLimits, d.SampleSize, d.Method);
    }
}

}  // namespace

void readObsoleteClosingSections(SectionReader& r, Session& session, Analysis& analysis) {
    ItemReader& in = r.in();
    analysis.samples.SmpcOptionIndex = in.readInteger();
    analysis.samples.SmpcUnitsIndex = in.readInteger();
    analysis.mainTable.UseEstimatedValue = in.readInteger() != 0;
    analysis.mainTable.MeasurementConfiguration = in.readString();
    if (versionFrom(analysis, 1.09f)) {
        analysis.mainTable.ConfigurationChosen = in.readBoolean();
    } else {
        const QString& c = analysis.mainTable.MeasurementConfiguration;
        // Before 1.09 the file has no such flag, so it follows from the text: one of these four
        // names, matched exactly, counts as a choice, while an empty text or "su" does not.
        analysis.mainTable.ConfigurationChosen =
            c == QStringLiteral("MTE") || c == QStringLiteral("SU") ||
            c == QStringLiteral("Indirect") || c == QStringLiteral("General");
    }
    readDegreesOfFreedom(in, session, analysis);
    readTypeBFlags(in, analysis);
    readNotes(r, analysis);
    readCalculatorInputs(in, analysis);
}
