#include "document/sections/ClosingSections.h"

#include <cmath>

#include "document/sections/SectionReader.h"
#include "model/RandomSample.h"
#include "model/State.h"
#include "platform/ItemNotation.h"
#include "core/ModuleTables.h"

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
void flagsAndDegreesOfFreedom(Io& io, Analysis& analysis) {
    io.line(analysis.UserSigmaAtNotes, analysis.UserSigmaAtReport);
    io.line(analysis.SmpcOptionIndex);
    io.line(analysis.SmpcUnitsIndex);
    io.flagInteger(analysis.UseEstimatedValue);
    io.line(analysis.MeasurementConfiguration);
    if (Io::reading && analysis.MeasurementConfiguration == QStringLiteral("SU"))
        analysis.ConfigurationOptionIndex = 1;
    io.line(analysis.ConfigurationChosen);
    for (int r = 0; r <= 11; ++r) {
        io.flagInteger(analysis.ErrorSourceDefined[r]);
        io.line(analysis.ErrorSourceDegFreedom[r]);
    }
    for (int e = 1; e <= 30; ++e)
        io.line(analysis.StressDegFreedom[e]);
    for (int p = 1; p <= 10; ++p)
        io.line(analysis.EnvParamDegFreedom[p]);
    io.line(analysis.OperatorSUDegFreedom);
    io.line(analysis.OperatorMTEDegFreedom);
    // The Type B flags travel as Doubles, -1 or 0.
    for (int r = 1; r <= 11; ++r)
        convertedLine<double>(io, analysis.ErrorSourceTypeBFlag[r]);
    for (int p = 1; p <= 10; ++p)
        convertedLine<double>(io, analysis.EnvTypeBFlag[p]);
    for (int e = 1; e <= 30; ++e)
        convertedLine<double>(io, analysis.StressTypeBFlag[e]);
    convertedLine<double>(io, analysis.OperatorTypeBFlag0);
    convertedLine<double>(io, analysis.OperatorTypeBFlag1);
    for (int e = 1; e <= analysis.StressEventCount; ++e) {
        dofSettings(io, analysis.StressDofCalcDeltaConfidence[e],
                    analysis.StressDofCalcDeltaLimits[e], analysis.StressDofCalcSampleSize[e],
                    analysis.StressDofCalcMethod[e], analysis.StressDofCalcCountTotal[e],
                    analysis.StressDofCalcCountWithin[e]);
    }
    for (int p = 1; p <= 10; ++p) {
        dofSettings(io, analysis.EnvDofCalcDeltaConfidence[p], analysis.EnvDofCalcDeltaLimits[p],
                    analysis.EnvDofCalcSampleSize[p], analysis.EnvDofCalcMethod[p],
                    analysis.EnvDofCalcCountTotal[p], analysis.EnvDofCalcCountWithin[p]);
    }
    for (DofCalcSettingsPair* pair :
         {&analysis.OperatorDofCalcSettings, &analysis.DataEntryDofCalcSettings,
          &analysis.BiasDofCalcSettings}) {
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
void notes(Io& io, Analysis& analysis) {
    io.notesText(analysis.MainScreenNotes);
    io.notesText(analysis.EnvironmentNotes);
    for (int p = 1; p <= 10; ++p)
        io.notesText(analysis.EnvironmentParameterNotes[p]);
    if (analysis.ErrorSourceNotes.ub0() < 13 || analysis.ErrorSourceNotes.ub1() < 30)
        analysis.ErrorSourceNotes.resizeKeep(13, 30);
    for (int m = 1; m <= 13; ++m) {
        io.notesText(analysis.SamplingNotes[m]);
        io.notesText(analysis.ModuleNotes[m]);
        if (!fileVersionBelow(analysis, 1.27f) || !Io::reading) {
            for (int s = 1; s <= 30; ++s)
                io.notesText(analysis.ErrorSourceNotes.at(m, s));
        }
    }
    for (QString* text :
         {&analysis.DataEntryNotes[1], &analysis.DataEntryNotes[2], &analysis.SystemAnalysisNotes,
          &analysis.SUToleranceNotes, &analysis.MTEToleranceNotes, &analysis.OperatorNotes,
          &analysis.ResolutionNotes[0], &analysis.ResolutionNotes[1], &analysis.SmpcNotes,
          &analysis.UserWorksheetNotes, &analysis.SUTemplateNotes, &analysis.MTETemplateNotes,
          &analysis.StressNotes, &analysis.ComputationNotes[0]})
        io.notesText(*text);
    for (int m = 1; m <= analysis.ModuleCount; ++m)
        io.notesText(analysis.ComputationNotes[m]);
    for (int i = 1; i <= analysis.RootVariableCount; ++i)
        io.notesText(listText(analysis.UserVariableComments, i));
    io.notesText(analysis.OrdaneNotes[0]);
    if (Io::reading && fileVersionBelow(analysis, 1.39f))
        analysis.OrdaneNotes[1] = analysis.OrdaneNotes[0];
    else
        io.notesText(analysis.OrdaneNotes[1]);
    io.notesText(analysis.AnalysisDescription);
}

template <class Io>
void closingSections(Io& io, Analysis& analysis) {
    flagsAndDegreesOfFreedom(io, analysis);
    specificationSet(io, analysis.SULimitDisplayDigits, analysis.SUOrdaneLimitEquations,
                     analysis.SUOrdaneEquationRtf, analysis.SUOrdaneVariableCount,
                     analysis.SUOrdaneVariableColumns);
    specificationSet(io, analysis.MTELimitDisplayDigits, analysis.MTEOrdaneLimitEquations,
                     analysis.MTEOrdaneEquationRtf, analysis.MTEOrdaneVariableCount,
                     analysis.MTEOrdaneVariableColumns);
    notes(io, analysis);
}

}  // namespace

void writeFlagsSpecificationsAndNotes(ItemWriter& out, Analysis& analysis) {
    SectionWrite io{out};
    closingSections(io, analysis);
}

void readFlagsSpecificationsAndNotes(SectionReader& r, Analysis& analysis) {
    SectionRead io{r.in(), analysis};
    closingSections(io, analysis);
}

void finishAnalysisRead(Session& session, Analysis& analysis) {
    setDerivedValuesAfterRead(session, analysis);
    if (fileVersionBelow(analysis, 1.13f)) {
        for (int i = 1; i <= 2; ++i) {
            const double v = std::nearbyint(analysis.DataEntryValueCount[i]);
            analysis.DataEntryComputedCount[i] =
                std::isfinite(v) && std::abs(v) < 2147483647.0 ? qint32(v) : 0;
        }
    }
}

int usedModuleSlots(const Analysis& analysis) {
    return CountUsedModules(analysis);
}

void keepModuleCount(Analysis& analysis, int count) {
    // A slot of the chain beyond the count would be counted as a module by the
    // next count of the slots in use, and each save would then add one.
    for (int m = count + 1; m <= FileBounds::kChainModules; ++m) {
        analysis.SystemModuleTable.ModuleOutputValue[m] = 0;
        analysis.SystemModuleTable.ModuleOutputUncertainty[m] = 0;
        analysis.ModuleShown[m] = false;
    }
    analysis.ModuleCount = qint16(count);
}

void setDerivedValuesAfterRead(Session& session, Analysis& analysis) {
    // The total row's choice is not in the file: an analysis saved on the
    // SMPC estimate shows its SMPC bias uncertainty again, as it did.
    analysis.MeanOption[1] = analysis.UseEstimatedValue ? 1 : 0;
    for (int m : {0, 11}) {
        analysis.SystemModuleTable.ModuleOutputValue[m] = analysis.SUParameter.NominalValue;
        analysis.ModuleOutputValueFormat[m] = analysis.SUParameter.NominalValueFormat;
        analysis.ModuleOutputUnits[m] = analysis.SUParameter.NominalUnits;
        analysis.ModuleUncertaintyUnits[m] = analysis.SUParameter.OffsetUnits;
        analysis.ModuleFactor[m] = analysis.SUParameter.ToleranceUnitFactor;
        analysis.ModuleOutputParameter[m] = analysis.MeasurementArea;
    }
    if (analysis.MeasurementConfiguration == QStringLiteral("MTE")) {
        analysis.DataEntryValueCount[1] = analysis.DataEntrySampleCount[1];
        analysis.DataEntryValueCount[2] = 0;
    } else if (analysis.MeasurementConfiguration == QStringLiteral("SU")) {
        analysis.DataEntryValueCount[1] = 0;
        analysis.DataEntryValueCount[2] = analysis.DataEntrySampleCount[2];
    } else {
        analysis.DataEntryValueCount[1] = analysis.DataEntrySampleCount[1];
        analysis.DataEntryValueCount[2] = analysis.DataEntrySampleCount[2];
    }
    // Cells and means count more observations than rows: N comes from the rows.
    rebuildStoredObservationCounts(analysis, session,
                                   analysis.MeasurementConfiguration != QStringLiteral("SU"),
                                   analysis.MeasurementConfiguration != QStringLiteral("MTE"));
}
