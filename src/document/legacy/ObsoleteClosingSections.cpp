#include "document/legacy/ObsoleteSections.h"
#include "document/sections/SectionReader.h"
#include "model/State.h"
#include "platform/ItemNotation.h"

namespace {

// Files before 1.01 hold no degrees of freedom for the main rows: they come
// from the samples and the records, in the older order of rows.
void SetErrorSourceDegreesOfFreedom(Analysis& analysis) {
    analysis.ErrorSourceDegFreedom[1] = analysis.DataEntrySampleCount[1];
    analysis.ErrorSourceDegFreedom[2] = 0.0;
    analysis.ErrorSourceDegFreedom[3] = 0.0;
    analysis.ErrorSourceDegFreedom[4] = 0.0;
    analysis.ErrorSourceDegFreedom[5] = analysis.UserDegreesOfFreedom;
    analysis.ErrorSourceDegFreedom[6] = 0.0;
    analysis.ErrorSourceDegFreedom[7] = 0.0;
    analysis.ErrorSourceDegFreedom[8] = analysis.DataEntrySampleCount[2];
    analysis.ErrorSourceDegFreedom[9] =
        analysis.SUParameter.BiasDataMode ? analysis.SUParameter.SampleSize : 0.0;
    analysis.ErrorSourceDegFreedom[10] =
        analysis.MTEParameter.BiasDataMode ? analysis.MTEParameter.SampleSize : 0.0;
}

void readDegreesOfFreedom(ItemReader& in, Session& session, Analysis& analysis) {
    const bool older = !versionFrom(analysis, 1.09f);
    if (versionFrom(analysis, 1.01f)) {
        for (int r = older ? 1 : 0; r <= (older ? 10 : 11); ++r) {
            analysis.ErrorSourceDefined[r] = in.readInteger() != 0;
            analysis.ErrorSourceDegFreedom[r] = in.readDouble();
        }
        for (int e = 1; e <= 30; ++e)
            analysis.StressDegFreedom[e] = in.readDouble();
        for (int i = 1; i <= 5; ++i)
            analysis.EnvParamDegFreedom[i] = in.readDouble();
        analysis.OperatorSUDegFreedom = in.readDouble();
        analysis.OperatorMTEDegFreedom = in.readDouble();
    } else {
        SetErrorSourceDegreesOfFreedom(analysis);
    }
    if (!older)
        return;
    moveToCurrentRows(analysis.ErrorSourceDegFreedom, true);
    moveToCurrentRows(analysis.ErrorSourceDefined, false);
    analysis.ErrorSourceDegFreedom[6] = session.OperatorDegreesOfFreedom;
}

void readTypeBFlags(ItemReader& in, Analysis& analysis) {
    if (!versionFrom(analysis, 1.021f))
        return;
    for (int r = 1; r <= 11; ++r)
        analysis.ErrorSourceTypeBFlag[r] = qint16(in.readDouble() != 0.0 ? -1 : 0);
    for (int i = 1; i <= 5; ++i)
        analysis.EnvTypeBFlag[i] = qint16(in.readDouble() != 0.0 ? -1 : 0);
    for (int e = 1; e <= 30; ++e)
        analysis.StressTypeBFlag[e] = qint16(in.readDouble() != 0.0 ? -1 : 0);
    analysis.OperatorTypeBFlag0 = qint16(in.readDouble() != 0.0 ? -1 : 0);
    analysis.OperatorTypeBFlag1 = qint16(in.readDouble() != 0.0 ? -1 : 0);
}

// A note: a text item before 1.09, a counted text from 1.09 on.
void readNote(SectionReader& r, Analysis& analysis, QString& note) {
    if (!versionFrom(analysis, 1.09f)) {
        note = r.in().readString();
        return;
    }
    readObsoleteCountedText(r, note);
}

void readNotes(SectionReader& r, Analysis& analysis) {
    if (!versionFrom(analysis, 1.022f))
        return;
    const bool from109 = versionFrom(analysis, 1.09f);
    readNote(r, analysis, analysis.MainScreenNotes);
    readNote(r, analysis, analysis.EnvironmentNotes);
    if (from109) {
        for (int i = 1; i <= 5; ++i)
            readNote(r, analysis, analysis.EnvironmentParameterNotes[i]);
    }
    for (int i = 1; i <= 13; ++i) {
        readNote(r, analysis, analysis.SamplingNotes[i]);
        readNote(r, analysis, analysis.ModuleNotes[i]);
    }
    readNote(r, analysis, analysis.DataEntryNotes[1]);
    readNote(r, analysis, analysis.DataEntryNotes[2]);
    readNote(r, analysis, analysis.SystemAnalysisNotes);
    readNote(r, analysis, analysis.SUToleranceNotes);
    readNote(r, analysis, analysis.MTEToleranceNotes);
    readNote(r, analysis, analysis.OperatorNotes);
    if (from109)
        readNote(r, analysis, analysis.SmpcNotes);
    readNote(r, analysis, analysis.UserWorksheetNotes);
    readNote(r, analysis, analysis.SUTemplateNotes);
    readNote(r, analysis, analysis.MTETemplateNotes);
    if (!versionFrom(analysis, 1.07f))
        return;
    readNote(r, analysis, analysis.StressNotes);
    readNote(r, analysis, analysis.ComputationNotes[0]);
    for (int m = 1; m <= analysis.ModuleCount; ++m)
        readNote(r, analysis, analysis.ComputationNotes[m]);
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
    for (int e = 1; e <= analysis.StressEventCount; ++e) {
        readDofSettings(in, analysis.StressDofCalcDeltaConfidence[e],
                        analysis.StressDofCalcDeltaLimits[e], analysis.StressDofCalcSampleSize[e],
                        analysis.StressDofCalcMethod[e]);
    }
    for (int i = 1; i <= 5; ++i) {
        readDofSettings(in, analysis.EnvDofCalcDeltaConfidence[i],
                        analysis.EnvDofCalcDeltaLimits[i], analysis.EnvDofCalcSampleSize[i],
                        analysis.EnvDofCalcMethod[i]);
    }
    for (DofCalcSettingsPair* pair :
         {&analysis.OperatorDofCalcSettings, &analysis.DataEntryDofCalcSettings,
          &analysis.BiasDofCalcSettings}) {
        for (DofCalcSettings& d : *pair)
            readDofSettings(in, d.DeltaConfidence, d.DeltaLimits, d.SampleSize, d.Method);
    }
}

}  // namespace

void readObsoleteClosingSections(SectionReader& r, Session& session, Analysis& analysis) {
    ItemReader& in = r.in();
    analysis.SmpcOptionIndex = in.readInteger();
    analysis.SmpcUnitsIndex = in.readInteger();
    analysis.UseEstimatedValue = in.readInteger() != 0;
    analysis.MeasurementConfiguration = in.readString();
    if (versionFrom(analysis, 1.09f)) {
        analysis.ConfigurationChosen = in.readBoolean();
    } else {
        const QString& c = analysis.MeasurementConfiguration;
        analysis.ConfigurationChosen = c == QStringLiteral("MTE") || c == QStringLiteral("SU") ||
                                       c == QStringLiteral("Indirect") ||
                                       c == QStringLiteral("General");
    }
    readDegreesOfFreedom(in, session, analysis);
    readTypeBFlags(in, analysis);
    readNotes(r, analysis);
    readCalculatorInputs(in, analysis);
}
