#include "document/legacy/ObsoleteSections.h"
#include "document/sections/SectionReader.h"
#include "model/State.h"
#include "platform/ItemNotation.h"

namespace {

// Files before 1.01 hold no degrees of freedom for the main rows: they come
// from the samples and the records, in the older order of rows.
void SetErrorSourceDegreesOfFreedom() {
    ErrorSourceDegFreedom[1] = DataEntrySampleCount[1];
    ErrorSourceDegFreedom[2] = 0.0;
    ErrorSourceDegFreedom[3] = 0.0;
    ErrorSourceDegFreedom[4] = 0.0;
    ErrorSourceDegFreedom[5] = UserDegreesOfFreedom;
    ErrorSourceDegFreedom[6] = 0.0;
    ErrorSourceDegFreedom[7] = 0.0;
    ErrorSourceDegFreedom[8] = DataEntrySampleCount[2];
    ErrorSourceDegFreedom[9] = SUParameter.BiasDataMode ? SUParameter.SampleSize : 0.0;
    ErrorSourceDegFreedom[10] = MTEParameter.BiasDataMode ? MTEParameter.SampleSize : 0.0;
}

void readDegreesOfFreedom(ItemReader& in) {
    const bool older = !versionFrom(1.09f);
    if (versionFrom(1.01f)) {
        for (int r = older ? 1 : 0; r <= (older ? 10 : 11); ++r) {
            ErrorSourceDefined[r] = in.readInteger() != 0;
            ErrorSourceDegFreedom[r] = in.readDouble();
        }
        for (int e = 1; e <= 30; ++e)
            StressDegFreedom[e] = in.readDouble();
        for (int i = 1; i <= 5; ++i)
            EnvParamDegFreedom[i] = in.readDouble();
        OperatorSUDegFreedom = in.readDouble();
        OperatorMTEDegFreedom = in.readDouble();
    } else {
        SetErrorSourceDegreesOfFreedom();
    }
    if (!older)
        return;
    moveToCurrentRows(ErrorSourceDegFreedom, true);
    moveToCurrentRows(ErrorSourceDefined, false);
    ErrorSourceDegFreedom[6] = OperatorDegreesOfFreedom;
}

void readTypeBFlags(ItemReader& in) {
    if (!versionFrom(1.021f))
        return;
    for (int r = 1; r <= 11; ++r)
        ErrorSourceTypeBFlag[r] = qint16(in.readDouble() != 0.0 ? -1 : 0);
    for (int i = 1; i <= 5; ++i)
        EnvTypeBFlag[i] = qint16(in.readDouble() != 0.0 ? -1 : 0);
    for (int e = 1; e <= 30; ++e)
        StressTypeBFlag[e] = qint16(in.readDouble() != 0.0 ? -1 : 0);
    OperatorTypeBFlag0 = qint16(in.readDouble() != 0.0 ? -1 : 0);
    OperatorTypeBFlag1 = qint16(in.readDouble() != 0.0 ? -1 : 0);
}

// A note: a text item before 1.09, a counted text from 1.09 on.
void readNote(SectionReader& r, QString& note) {
    if (!versionFrom(1.09f)) {
        note = r.in().readString();
        return;
    }
    readObsoleteCountedText(r, note);
}

void readNotes(SectionReader& r) {
    if (!versionFrom(1.022f))
        return;
    const bool from109 = versionFrom(1.09f);
    readNote(r, MainScreenNotes);
    readNote(r, EnvironmentNotes);
    if (from109) {
        for (int i = 1; i <= 5; ++i)
            readNote(r, EnvironmentParameterNotes[i]);
    }
    for (int i = 1; i <= 13; ++i) {
        readNote(r, SamplingNotes[i]);
        readNote(r, ModuleNotes[i]);
    }
    readNote(r, DataEntryNotes[1]);
    readNote(r, DataEntryNotes[2]);
    readNote(r, SystemAnalysisNotes);
    readNote(r, SUToleranceNotes);
    readNote(r, MTEToleranceNotes);
    readNote(r, OperatorNotes);
    if (from109)
        readNote(r, SmpcNotes);
    readNote(r, UserWorksheetNotes);
    readNote(r, SUTemplateNotes);
    readNote(r, MTETemplateNotes);
    if (!versionFrom(1.07f))
        return;
    readNote(r, StressNotes);
    readNote(r, ComputationNotes[0]);
    for (int m = 1; m <= ModuleCount; ++m)
        readNote(r, ComputationNotes[m]);
}

void readDofSettings(ItemReader& in, double& deltaConfidence, double& deltaLimits,
                     double& sampleSize, qint16& method) {
    deltaConfidence = in.readDouble();
    deltaLimits = in.readDouble();
    sampleSize = in.readDouble();
    method = in.readInteger();
}

void readCalculatorInputs(ItemReader& in) {
    if (!fileVersionAbove(1.05f))
        return;
    for (int e = 1; e <= StressEventCount; ++e) {
        readDofSettings(in, StressDofCalcDeltaConfidence[e], StressDofCalcDeltaLimits[e],
                        StressDofCalcSampleSize[e], StressDofCalcMethod[e]);
    }
    for (int i = 1; i <= 5; ++i) {
        readDofSettings(in, EnvDofCalcDeltaConfidence[i], EnvDofCalcDeltaLimits[i],
                        EnvDofCalcSampleSize[i], EnvDofCalcMethod[i]);
    }
    for (DofCalcSettingsPair* pair :
         {&OperatorDofCalcSettings, &DataEntryDofCalcSettings, &BiasDofCalcSettings}) {
        for (DofCalcSettings& d : *pair)
            readDofSettings(in, d.DeltaConfidence, d.DeltaLimits, d.SampleSize, d.Method);
    }
}

}  // namespace

void readObsoleteClosingSections(SectionReader& r) {
    ItemReader& in = r.in();
    SmpcOptionIndex = in.readInteger();
    SmpcUnitsIndex = in.readInteger();
    UseEstimatedValue = in.readInteger() != 0;
    MeasurementConfiguration = in.readString();
    if (versionFrom(1.09f)) {
        ConfigurationChosen = in.readBoolean();
    } else {
        const QString& c = MeasurementConfiguration;
        ConfigurationChosen = c == QStringLiteral("MTE") || c == QStringLiteral("SU") ||
                              c == QStringLiteral("Indirect") || c == QStringLiteral("General");
    }
    readDegreesOfFreedom(in);
    readTypeBFlags(in);
    readNotes(r);
    readCalculatorInputs(in);
}
