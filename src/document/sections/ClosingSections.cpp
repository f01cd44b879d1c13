/*
 * Carries the closing part of an analysis file, then restores the values that follow from what was
 * read. One template per section serves both directions: SectionWrite or SectionRead decides
 * whether a call puts a value out or fills it in, and Io::reading marks the steps that belong to
 * reading alone. Several loops run to counts that are not read here, such as StressEventCount and
 * ModuleCount, so these must be set before the sections are walked. The derived values come after
 * reading, because they draw on the parameter record, the configuration and the sample counts.
 */
#include "document/sections/ClosingSections.h"

#include <cmath>

#include "document/sections/SectionReader.h"
#include "model/RandomSample.h"
#include "model/State.h"
#include "platform/ItemNotation.h"
#include "core/ModuleTables.h"

namespace {

// Takes the six values singly because the stress and environment worksheets keep them in parallel
// arrays, whereas other settings lie together in a DofCalcSettings. dofRecord bridges the two, so
// the entry order is fixed in this one place.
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
    io.line(analysis.notes.UserSigmaAtNotes, analysis.root.UserSigmaAtReport);
    io.line(analysis.samples.SmpcOptionIndex);
    io.line(analysis.samples.SmpcUnitsIndex);
    io.flagInteger(analysis.mainTable.UseEstimatedValue);
    io.line(analysis.mainTable.MeasurementConfiguration);
    // Depends on the configuration text filled in by the line before. Other configurations leave
    // the index as it was.
    if (Io::reading && analysis.mainTable.MeasurementConfiguration == QStringLiteral("SU"))
        analysis.mainTable.ConfigurationOptionIndex = 1;
    io.line(analysis.mainTable.ConfigurationChosen);
    // Degrees of freedom cover rows 0 to 11, but the Type B flags further down begin at row 1; row
    // 0 has no flag in this section.
    for (int r = 0; r <= 11; ++r) {
        io.flagInteger(analysis.mainTable.rows[r].ErrorSourceDefined);
        io.line(analysis.mainTable.rows[r].ErrorSourceDegFreedom);
    }
    for (int e = 1; e <= 30; ++e)
        io.line(analysis.stress.StressDegFreedom[e]);
    for (int p = 1; p <= 10; ++p)
        io.line(analysis.environment.EnvParamDegFreedom[p]);
    io.line(analysis.operatorWorksheet.OperatorSUDegFreedom);
    io.line(analysis.operatorWorksheet.OperatorMTEDegFreedom);
    // The Type B flags travel as Doubles, -1 or 0.
    for (int r = 1; r <= 11; ++r)
        convertedLine<double>(io, analysis.mainTable.rows[r].ErrorSourceTypeBFlag);
    for (int p = 1; p <= 10; ++p)
        convertedLine<double>(io, analysis.environment.EnvTypeBFlag[p]);
    for (int e = 1; e <= 30; ++e)
        convertedLine<double>(io, analysis.stress.StressTypeBFlag[e]);
    convertedLine<double>(io, analysis.operatorWorksheet.OperatorTypeBFlag0);
    convertedLine<double>(io, analysis.operatorWorksheet.OperatorTypeBFlag1);
    // Only the events in use have settings here, unlike the thirty fixed entries above: three
    // events give 18 values. A wrong StressEventCount would put the environment settings that
    // follow out of step.
    for (int e = 1; e <= analysis.stress.StressEventCount; ++e) {
        dofSettings(
            io, analysis.stress.StressDofCalcDeltaConfidence[e],
            analysis.stress.StressDofCalcDeltaLimits[e], analysis.stress.StressDofCalcSampleSize[e],
            analysis.stress.StressDofCalcMethod[e], analysis.stress.StressDofCalcCountTotal[e],
            analysis.stress.StressDofCalcCountWithin[e]);
    }
    for (int p = 1; p <= 10; ++p) {
        dofSettings(io, analysis.environment.EnvDofCalcDeltaConfidence[p],
                    analysis.environment.EnvDofCalcDeltaLimits[p],
                    analysis.environment.EnvDofCalcSampleSize[p],
                    analysis.environment.EnvDofCalcMethod[p],
                    analysis.environment.EnvDofCalcCountTotal[p],
                    analysis.environment.EnvDofCalcCountWithin[p]);
    }
    // For each of the three owners both halves of the pair are carried, element 0 before element
    // 1.
    for (DofCalcSettingsPair* pair :
         {&analysis.operatorWorksheet.OperatorDofCalcSettings,
          &analysis.samples.DataEntryDofCalcSettings, &analysis.bias.BiasDofCalcSettings}) {
        dofRecord(io, (*pair)[0]);
        dofRecord(io, (*pair)[1]);
    }
}

// One limit specification: its digits, two equations, formatted text and variable table. It is
// called once for the SU set and once for the MTE set, so a change of layout affects both.
template <class Io>
void specificationSet(Io& io, qint16& digits, TextTriple& equations, QString& rtf, qint16& count,
                      TextTable2& columns) {
    io.line(digits);
    io.line(equations[1]);
    io.line(equations[2]);
    io.line(rtf);
    io.line(count);
    io.bound(count, "a specification's variable count", -32768, 32767, 4);
    // Without variables the set ends here, with no table cells in the file, and columns is left as
    // it stands.
    if (count <= 0)
        return;
    // Reading sizes the table to the count just read. Writing must not resize it, so a table too
    // small for its count is refused before a cell is touched; digits, equations, text and count
    // are already out by then.
    if constexpr (Io::reading)
        columns.redim(4, count);
    else if (columns.ub0() < 4 || columns.ub1() < count)
        throw std::out_of_range("A specification's variable count is outside its table.");
    // Cells go variable by variable, four to each: with two variables, (1,1) to (4,1) come before
    // (1,2) to (4,2).
    for (int v = 1; v <= count; ++v) {
        for (int c = 1; c <= 4; ++c)
            io.line(columns.at(c, v));
    }
}

// Pads the list so that index i exists: an empty list asked for 3 grows to four entries. This
// happens on writing too, so a save may lengthen the list. Use the reference at once, since a
// later append may move the elements.
QString& listText(QStringList& list, int i) {
    while (list.size() <= i)
        list.append(QString());
    return list[i];
}

template <class Io>
void notes(Io& io, Analysis& analysis) {
    io.notesText(analysis.notes.MainScreenNotes);
    io.notesText(analysis.notes.EnvironmentNotes);
    for (int p = 1; p <= 10; ++p)
        io.notesText(analysis.environment.EnvironmentParameterNotes[p]);
    // The loop below addresses modules up to 13 and sources up to 30 in both directions, so the
    // table must reach these bounds first.
    if (analysis.notes.ErrorSourceNotes.ub0() < 13 || analysis.notes.ErrorSourceNotes.ub1() < 30)
        analysis.notes.ErrorSourceNotes.resizeKeep(13, 30);
    for (int m = 1; m <= 13; ++m) {
        io.notesText(analysis.notes.SamplingNotes[m]);
        io.notesText(analysis.notes.ModuleNotes[m]);
        // Files before 1.27 hold no source notes, and the next module's sampling notes follow
        // directly. Such a read leaves the table's notes as they were; a write puts out all thirty
        // per module.
        if (!fileVersionBelow(analysis, 1.27f) || !Io::reading) {
            for (int s = 1; s <= 30; ++s)
                io.notesText(analysis.notes.ErrorSourceNotes.at(m, s));
        }
    }
    for (QString* text : {&analysis.notes.DataEntryNotes[1], &analysis.notes.DataEntryNotes[2],
                          &analysis.notes.SystemAnalysisNotes, &analysis.notes.SUToleranceNotes,
                          &analysis.notes.MTEToleranceNotes, &analysis.notes.OperatorNotes,
                          &analysis.notes.ResolutionNotes[0], &analysis.notes.ResolutionNotes[1],
                          &analysis.notes.SmpcNotes, &analysis.notes.UserWorksheetNotes,
                          &analysis.notes.SUTemplateNotes, &analysis.notes.MTETemplateNotes,
                          &analysis.notes.StressNotes, &analysis.notes.ComputationNotes[0]})
        io.notesText(*text);
    // Element 0 was the last of the fixed list above, so this loop starts at 1. ModuleCount must
    // match the file, or the variable comments are read from the wrong place.
    for (int m = 1; m <= analysis.system.ModuleCount; ++m)
        io.notesText(analysis.notes.ComputationNotes[m]);
    for (int i = 1; i <= analysis.root.RootVariableCount; ++i)
        io.notesText(listText(analysis.root.UserVariableComments, i));
    io.notesText(analysis.notes.OrdaneNotes[0]);
    // Files before 1.39 carry a single text here, which then serves for both elements. Reading a
    // second one would take the analysis description in its place.
    if (Io::reading && fileVersionBelow(analysis, 1.39f))
        analysis.notes.OrdaneNotes[1] = analysis.notes.OrdaneNotes[0];
    else
        io.notesText(analysis.notes.OrdaneNotes[1]);
    io.notesText(analysis.notes.AnalysisDescription);
}

// The order of these calls is the order in the file. It also puts the flags, with the
// configuration, ahead of the specifications and notes.
template <class Io>
void closingSections(Io& io, Analysis& analysis) {
    flagsAndDegreesOfFreedom(io, analysis);
    specificationSet(io, analysis.records.SULimitDisplayDigits,
                     analysis.records.SUOrdaneLimitEquations, analysis.records.SUOrdaneEquationRtf,
                     analysis.records.SUOrdaneVariableCount,
                     analysis.records.SUOrdaneVariableColumns);
    specificationSet(io, analysis.records.MTELimitDisplayDigits,
                     analysis.records.MTEOrdaneLimitEquations,
                     analysis.records.MTEOrdaneEquationRtf, analysis.records.MTEOrdaneVariableCount,
                     analysis.records.MTEOrdaneVariableColumns);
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

// The last step of a read, to be run once the records and samples are in place. The derived values
// go first because the repair for old files below uses the value counts they set.
void finishAnalysisRead(Session& session, Analysis& analysis) {
    setDerivedValuesAfterRead(session, analysis);
    // For files before 1.13 the computed count is taken from the value count, a double: 12.0
    // becomes 12. NaN, infinity and magnitudes of 2147483647 or more become 0, as they could not
    // be converted to qint32 reliably.
    if (fileVersionBelow(analysis, 1.13f)) {
        for (int i = 1; i <= 2; ++i) {
            const double v = std::nearbyint(analysis.samples.DataEntryValueCount[i]);
            analysis.samples.DataEntryComputedCount[i] =
                std::isfinite(v) && std::abs(v) < 2147483647.0 ? qint32(v) : 0;
        }
    }
}

int usedModuleSlots(const Analysis& analysis) {
    return CountUsedModules(analysis.system);
}

// With a count of 3, slots 4 up to kChainModules are cleared and slots 0 to 3 stay as they are. A
// count at or above kChainModules clears nothing and is just stored.
void keepModuleCount(Analysis& analysis, int count) {
    // A slot of the chain beyond the count would be counted as a module by the
    // next count of the slots in use, and each save would then add one.
    for (int m = count + 1; m <= FileBounds::kChainModules; ++m) {
        analysis.system.SystemModuleTable.ModuleOutputValue[m] = 0;
        analysis.system.SystemModuleTable.ModuleOutputUncertainty[m] = 0;
        analysis.system.ModuleShown[m] = false;
    }
    analysis.system.ModuleCount = qint16(count);
}

void setDerivedValuesAfterRead(Session& session, Analysis& analysis) {
    // The total row's choice is not in the file: an analysis saved on the
    // SMPC estimate shows its SMPC bias uncertainty again, as it did.
    analysis.mainTable.MeanOption[1] = analysis.mainTable.UseEstimatedValue ? 1 : 0;
    // Slots 0 and 11 take their output value, format, units, factor and name from the SU
    // parameter, so that record must be complete before this runs.
    for (int m : {0, 11}) {
        analysis.system.SystemModuleTable.ModuleOutputValue[m] =
            analysis.records.SUParameter.NominalValue;
        analysis.system[m].ModuleOutputValueFormat =
            analysis.records.SUParameter.NominalValueFormat;
        analysis.system[m].ModuleOutputUnits = analysis.records.SUParameter.NominalUnits;
        analysis.system[m].ModuleUncertaintyUnits = analysis.records.SUParameter.OffsetUnits;
        analysis.system[m].ModuleFactor = analysis.records.SUParameter.ToleranceUnitFactor;
        analysis.system[m].ModuleOutputParameter = analysis.records.MeasurementArea;
    }
    // Element 1 belongs to the MTE side and element 2 to the SU side. A configuration naming one
    // side zeroes the other's count; any other text keeps both. The two flags of the closing call
    // follow the same rule: MTE gives true and false, SU gives false and true, others give true
    // twice.
    if (analysis.mainTable.MeasurementConfiguration == QStringLiteral("MTE")) {
        analysis.samples.DataEntryValueCount[1] = analysis.samples.DataEntrySampleCount[1];
        analysis.samples.DataEntryValueCount[2] = 0;
    } else if (analysis.mainTable.MeasurementConfiguration == QStringLiteral("SU")) {
        analysis.samples.DataEntryValueCount[1] = 0;
        analysis.samples.DataEntryValueCount[2] = analysis.samples.DataEntrySampleCount[2];
    } else {
        analysis.samples.DataEntryValueCount[1] = analysis.samples.DataEntrySampleCount[1];
        analysis.samples.DataEntryValueCount[2] = analysis.samples.DataEntrySampleCount[2];
    }
    // Cells and means count more observations than rows: N comes from the rows.
    rebuildStoredObservationCounts(
        analysis, session, analysis.mainTable.MeasurementConfiguration != QStringLiteral("SU"),
        analysis.mainTable.MeasurementConfiguration != QStringLiteral("MTE"));
}
