#include "document/sections/ClosingSections.h"

#include <cmath>

#include "document/sections/SectionReader.h"
#include "model/RandomSample.h"
#include "model/State.h"
#include "platform/ItemNotation.h"

namespace {

template <class Io>
void dofSettings(Io& io, double& deltaConfidence, double& deltaLimits, double& sampleSize,
                 qint16& method, qint32& countTotal, qint32& countWithin) {
    io.line(deltaConfidence);
    io.line(deltaLimits);
    io.line(sampleSize);
    io.line(method);
    io.line(countTotal);
    io.line(countWithin);
}

template <class Io>
void dofRecord(Io& io, DofCalcSettings& d) {
    dofSettings(io, d.DeltaConfidence, d.DeltaLimits, d.SampleSize, d.Method, d.CountTotal,
                d.CountWithin);
}

template <class Io>
void flagsAndDegreesOfFreedom(Io& io) {
    io.line(UserSigmaAtNotes, UserSigmaAtReport);
    io.line(SmpcOptionIndex);
    io.line(SmpcUnitsIndex);
    io.flagInteger(UseEstimatedValue);
    io.line(MeasurementConfiguration);
    if (Io::reading && MeasurementConfiguration == QStringLiteral("SU"))
        ConfigurationOptionIndex = 1;
    io.line(ConfigurationChosen);
    for (int r = 0; r <= 11; ++r) {
        io.flagInteger(ErrorSourceDefined[r]);
        io.line(ErrorSourceDegFreedom[r]);
    }
    for (int e = 1; e <= 30; ++e)
        io.line(StressDegFreedom[e]);
    for (int p = 1; p <= 10; ++p)
        io.line(EnvParamDegFreedom[p]);
    io.line(OperatorSUDegFreedom);
    io.line(OperatorMTEDegFreedom);
    // The Type B flags travel as Doubles, -1 or 0.
    for (int r = 1; r <= 11; ++r)
        convertedLine<double>(io, ErrorSourceTypeBFlag[r]);
    for (int p = 1; p <= 10; ++p)
        convertedLine<double>(io, EnvTypeBFlag[p]);
    for (int e = 1; e <= 30; ++e)
        convertedLine<double>(io, StressTypeBFlag[e]);
    convertedLine<double>(io, OperatorTypeBFlag0);
    convertedLine<double>(io, OperatorTypeBFlag1);
    for (int e = 1; e <= StressEventCount; ++e) {
        dofSettings(io, StressDofCalcDeltaConfidence[e], StressDofCalcDeltaLimits[e],
                    StressDofCalcSampleSize[e], StressDofCalcMethod[e], StressDofCalcCountTotal[e],
                    StressDofCalcCountWithin[e]);
    }
    for (int p = 1; p <= 10; ++p) {
        dofSettings(io, EnvDofCalcDeltaConfidence[p], EnvDofCalcDeltaLimits[p],
                    EnvDofCalcSampleSize[p], EnvDofCalcMethod[p], EnvDofCalcCountTotal[p],
                    EnvDofCalcCountWithin[p]);
    }
    for (DofCalcSettingsPair* pair :
         {&OperatorDofCalcSettings, &DataEntryDofCalcSettings, &BiasDofCalcSettings}) {
        dofRecord(io, (*pair)[0]);
        dofRecord(io, (*pair)[1]);
    }
}

template <class Io>
void specificationSet(Io& io, qint16& digits, TextTriple& equations, QString& rtf, qint16& count,
                      TextTable2& columns) {
    io.line(digits);
    io.line(equations[1]);
    io.line(equations[2]);
    io.line(rtf);
    io.line(count);
    io.bound(count, "a specification's variable count", -32768, 32767, 4);
    if (count <= 0)
        return;
    if constexpr (Io::reading)
        columns.redim(4, count);
    else if (columns.ub0() < 4 || columns.ub1() < count)
        throw std::out_of_range("A specification's variable count is outside its table.");
    for (int v = 1; v <= count; ++v) {
        for (int c = 1; c <= 4; ++c)
            io.line(columns.at(c, v));
    }
}

QString& listText(QStringList& list, int i) {
    while (list.size() <= i)
        list.append(QString());
    return list[i];
}

template <class Io>
void notes(Io& io) {
    io.notesText(MainScreenNotes);
    io.notesText(EnvironmentNotes);
    for (int p = 1; p <= 10; ++p)
        io.notesText(EnvironmentParameterNotes[p]);
    if (ErrorSourceNotes.ub0() < 13 || ErrorSourceNotes.ub1() < 30)
        ErrorSourceNotes.resizeKeep(13, 30);
    for (int m = 1; m <= 13; ++m) {
        io.notesText(SamplingNotes[m]);
        io.notesText(ModuleNotes[m]);
        if (!fileVersionBelow(1.27f) || !Io::reading) {
            for (int s = 1; s <= 30; ++s)
                io.notesText(ErrorSourceNotes.at(m, s));
        }
    }
    io.notesText(DataEntryNotes[1]);
    io.notesText(DataEntryNotes[2]);
    io.notesText(SystemAnalysisNotes);
    io.notesText(SUToleranceNotes);
    io.notesText(MTEToleranceNotes);
    io.notesText(OperatorNotes);
    io.notesText(ResolutionNotes[0]);
    io.notesText(ResolutionNotes[1]);
    io.notesText(SmpcNotes);
    io.notesText(UserWorksheetNotes);
    io.notesText(SUTemplateNotes);
    io.notesText(MTETemplateNotes);
    io.notesText(StressNotes);
    io.notesText(ComputationNotes[0]);
    for (int m = 1; m <= ModuleCount; ++m)
        io.notesText(ComputationNotes[m]);
    for (int i = 1; i <= RootVariableCount; ++i)
        io.notesText(listText(UserVariableComments, i));
    io.notesText(OrdaneNotes[0]);
    if (Io::reading && fileVersionBelow(1.39f))
        OrdaneNotes[1] = OrdaneNotes[0];
    else
        io.notesText(OrdaneNotes[1]);
    io.notesText(AnalysisDescription);
}

template <class Io>
void closingSections(Io& io) {
    flagsAndDegreesOfFreedom(io);
    specificationSet(io, SULimitDisplayDigits, SUOrdaneLimitEquations, SUOrdaneEquationRtf,
                     SUOrdaneVariableCount, SUOrdaneVariableColumns);
    specificationSet(io, MTELimitDisplayDigits, MTEOrdaneLimitEquations, MTEOrdaneEquationRtf,
                     MTEOrdaneVariableCount, MTEOrdaneVariableColumns);
    notes(io);
}

}  // namespace

void writeFlagsSpecificationsAndNotes(ItemWriter& out) {
    SectionWrite io{out};
    closingSections(io);
}

void readFlagsSpecificationsAndNotes(SectionReader& r) {
    SectionRead io{r.in()};
    closingSections(io);
}

void finishAnalysisRead() {
    setDerivedValuesAfterRead();
    if (fileVersionBelow(1.13f)) {
        for (int i = 1; i <= 2; ++i) {
            const double v = std::nearbyint(DataEntryValueCount[i]);
            DataEntryComputedCount[i] =
                std::isfinite(v) && std::abs(v) < 2147483647.0 ? qint32(v) : 0;
        }
    }
}

void setDerivedValuesAfterRead() {
    for (int m : {0, 11}) {
        SystemModuleTable.ModuleOutputValue[m] = SUParameter.NominalValue;
        ModuleOutputValueFormat[m] = SUParameter.NominalValueFormat;
        ModuleOutputUnits[m] = SUParameter.NominalUnits;
        ModuleUncertaintyUnits[m] = SUParameter.OffsetUnits;
        ModuleFactor[m] = SUParameter.ToleranceUnitFactor;
        ModuleOutputParameter[m] = MeasurementArea;
    }
    // The modules in use among slots 1 to 10.
    int used = 0;
    for (int m = 1; m <= 10; ++m) {
        if (SystemModuleTable.ModuleOutputValue[m] != 0 ||
            SystemModuleTable.ModuleOutputUncertainty[m] != 0 || ModuleShown[m] ||
            SystemModuleTable.ModuleShown[m] != 0)
            ++used;
    }
    ModuleCount = qint16(used);
    if (MeasurementConfiguration == QStringLiteral("MTE")) {
        DataEntryValueCount[1] = DataEntrySampleCount[1];
        DataEntryValueCount[2] = 0;
    } else if (MeasurementConfiguration == QStringLiteral("SU")) {
        DataEntryValueCount[1] = 0;
        DataEntryValueCount[2] = DataEntrySampleCount[2];
    } else {
        DataEntryValueCount[1] = DataEntrySampleCount[1];
        DataEntryValueCount[2] = DataEntrySampleCount[2];
    }
    // Cells and means count more observations than rows: N comes from the rows.
    rebuildStoredObservationCounts(MeasurementConfiguration != QStringLiteral("SU"),
                                   MeasurementConfiguration != QStringLiteral("MTE"));
}
