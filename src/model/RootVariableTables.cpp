#include "model/RootVariableTables.h"

#include <algorithm>
#include <stdexcept>

#include "model/State.h"

namespace {

const QString kNumber = QStringLiteral("#,###");
const QString kPercent = QStringLiteral("###");

// Every one-dimensional table with its cleared value; `f` gets each in turn.
// The two tables that stay with the row number are not listed.
template <class F>
void forEachRowTable(const RootVariableRowTables& tables, F&& f) {
    f(tables.root.RootVariableNames, QString());
    f(tables.descriptions, QString());
    f(tables.root.RootStdUncertainty, 0.0);
    f(tables.root.RootStdUncertaintyFormat, kNumber);
    f(tables.root.RootConfidence, 0.0);
    f(tables.root.RootConfidenceFormat, kPercent);
    f(tables.root.RootErrorLimits, 0.0);
    f(tables.root.RootErrorLimitsFormat, kNumber);
    f(tables.root.RootSensitivityCoefficient, 0.0);
    f(tables.root.RootSensitivityCoefficientFormat, kNumber);
    f(tables.root.RootCoefficientEquations, QString());
    f(tables.root.RootDegreesOfFreedom, 0.0);
    f(tables.root.RootIncluded, false);
    f(tables.root.RootMeasurementArea, QString());
    f(tables.root.RootNominalUnits, QString());
    f(tables.root.RootOffsetUnits, QString());
    f(tables.root.RootOffsetUnitFactor, 1.0);
    f(tables.root.RootUnitDigitOffset, qint16(0));
    f(tables.root.RootMeasurementOption, qint16(0));
    f(tables.root.RootWorksheetOption, qint16(0));
    f(tables.root.RootUseMeanValue, qint16(0));
    f(tables.root.RootNoSamples, qint16(0));
    f(tables.root.RootSampleSize, 0.0);
    f(tables.root.RootMeanValue, 0.0);
    f(tables.root.RootMeanValueFormat, kNumber);
    f(tables.root.RootStdDeviation, 0.0);
    f(tables.root.RootStdDeviationFormat, kNumber);
    f(tables.root.RootTStatistic, 0.0);
    f(tables.root.RootTStatisticFormat, kNumber);
    f(tables.root.RootSampleConfidence, 0.0);
    f(tables.root.RootSampleConfidenceFormat, kPercent);
    f(tables.root.RootExpandedUncertainty, 0.0);
    f(tables.root.RootCorrectionFactor, 0.0);
    f(tables.root.RootCorrectionFactorFormat, kNumber);
    f(tables.root.RootFixedLimit, 0.0);
    f(tables.root.RootFixedLimitFormat, kNumber);
    f(tables.root.RootSpecCombination, qint16(0));
    f(tables.root.RootPctNominalUnits, QString());
    f(tables.root.RootPctRef1Units, QString());
    f(tables.root.RootPctRef2Units, QString());
    f(tables.root.RootPctSampleMeanUnits, QString());
    f(tables.root.RootDistribution, QString());
    f(tables.root.RootCoverageFactor, 0.0);
    f(tables.root.RootCoverageFactorFormat, QString());
    f(tables.root.RootCoverageFactorEntered, false);
    f(tables.root.RootLimitDegFreedom, 0.0);
    f(tables.root.RootLimitDegFreedomFormat, QStringLiteral("#,##0"));
    f(tables.root.UserTypeBFlag, 0.0);
    f(tables.root.UserDofCalcDeltaConfidence, 0.0);
    f(tables.root.UserDofCalcDeltaLimits, 0.0);
    f(tables.root.UserDofCalcSampleSize, 0.0);
    f(tables.root.UserDofCalcMethod, qint16(1));
    f(tables.root.UserDofCalcCountTotal, qint32(0));
    f(tables.root.UserDofCalcCountWithin, qint32(0));
    f(tables.dofCalcResults, 0.0);
    f(tables.root.RootWorksheetState1, qint16(0));
    f(tables.root.RootWorksheetState2, false);
    f(tables.root.RootSpareValue1, 0.0);
    f(tables.root.RootSpareValue2, 0.0);
    f(tables.root.RootSpareValue3, 0.0);
    f(tables.root.RootSpareFlag, qint16(0));
    f(tables.root.RootSpareText, kNumber);
    f(tables.root.UserVariableComments, QString());
    f(tables.root.RootVariableComments, QString());
    f(tables.root.RootScratchpadFiles, QString());
    f(tables.scratchpadTitles, QString());
    f(tables.root.RootUseImported, false);
}

template <class List>
void resizeList(List& list, qint32 rows) {
    list.resize(rows);
}

template <class T>
void resizeColumns(Table2<T>& t, int ub0, int ub1) {
    t.resizeKeep(ub0, ub1);
}

}  // namespace

void ClearErrorSourceTables(const RootVariableRowTables& tables, qint32 row) {
    if (row < 0)
        return;
    forEachRowTable(tables, [row](auto& list, const auto& cleared) {
        if (row < list.size())
            list[row] = cleared;
    });
    for (int k = 0; k <= 3; ++k) {
        if (tables.root.RootReferenceNames.contains(k, row))
            tables.root.RootReferenceNames.at(k, row).clear();
        if (tables.root.RootReferenceValues.contains(k, row))
            tables.root.RootReferenceValues.at(k, row) = 0.0;
        if (tables.root.RootReferenceFormats.contains(k, row))
            tables.root.RootReferenceFormats.at(k, row) = kNumber;
        if (tables.root.RootPctTerms.contains(k, row))
            tables.root.RootPctTerms.at(k, row) = 0.0;
        if (tables.root.RootPctTermFormats.contains(k, row))
            tables.root.RootPctTermFormats.at(k, row) = kPercent;
    }
    for (int s = 1; s <= tables.root.RootSampleCapacity; ++s) {
        if (tables.root.RootSampleValues.contains(row, s))
            tables.root.RootSampleValues.at(row, s) = 0.0;
        if (tables.root.RootSampleFlags.contains(row, s))
            tables.root.RootSampleFlags.at(row, s) = 3;
        if (tables.root.RootSampleFormats.contains(row, s))
            tables.root.RootSampleFormats.at(row, s) = kNumber;
    }
    for (int k = 1; k <= 20; ++k) {
        if (tables.root.RootImportedSummary.contains(row, k))
            tables.root.RootImportedSummary.at(row, k).clear();
    }
}

void ResizeErrorSourceTables(const RootVariableRowTables& tables, qint32 count) {
    if (count < 0 || count > 32767)
        return;
    const qint32 rows = count + 1;
    // The scratch pad lists keep their row count + 1 too.
    QStringList files = tables.root.RootScratchpadFiles;
    QStringList titles = tables.scratchpadTitles;
    forEachRowTable(tables, [rows](auto& list, const auto&) { resizeList(list, rows); });
    tables.root.RootScratchpadFiles = std::move(files);
    tables.scratchpadTitles = std::move(titles);
    tables.variableFlags.resize(rows);
    // The scratch pad lists hold one row more.
    tables.root.RootScratchpadFiles.resize(rows + 1);
    tables.scratchpadTitles.resize(rows + 1);
    tables.scratchpadStates.resize(rows + 1);
    resizeColumns(tables.root.RootReferenceNames, 3, count);
    resizeColumns(tables.root.RootReferenceValues, 3, count);
    resizeColumns(tables.root.RootReferenceFormats, 3, count);
    resizeColumns(tables.root.RootPctTerms, 3, count);
    resizeColumns(tables.root.RootPctTermFormats, 3, count);
    const int capacity = std::max<int>(0, tables.root.RootSampleCapacity);
    resizeColumns(tables.root.RootSampleValues, count, capacity);
    resizeColumns(tables.root.RootSampleFlags, count, capacity);
    resizeColumns(tables.root.RootSampleFormats, count, capacity);
    resizeColumns(tables.root.RootImportedSummary, count, 20);
}

void MoveErrorSourceEntry(const RootVariableRowTables& tables, qint16 from, qint16 to) {
    // Both rows exist in every table: the callers size them first, and an
    // index outside a table throws.
    forEachRowTable(tables, [from, to](auto& list, const auto&) {
        if (from < 0 || to < 0 || from >= list.size() || to >= list.size())
            throw std::out_of_range("Subscript out of range");
        list[to] = list[from];
    });
    for (int k = 0; k <= 3; ++k) {
        tables.root.RootReferenceNames.at(k, to) = tables.root.RootReferenceNames.at(k, from);
        tables.root.RootReferenceValues.at(k, to) = tables.root.RootReferenceValues.at(k, from);
        tables.root.RootReferenceFormats.at(k, to) = tables.root.RootReferenceFormats.at(k, from);
        tables.root.RootPctTerms.at(k, to) = tables.root.RootPctTerms.at(k, from);
        tables.root.RootPctTermFormats.at(k, to) = tables.root.RootPctTermFormats.at(k, from);
    }
    for (int s = 1; s <= tables.root.RootSampleCapacity; ++s) {
        tables.root.RootSampleValues.at(to, s) = tables.root.RootSampleValues.at(from, s);
        tables.root.RootSampleFlags.at(to, s) = tables.root.RootSampleFlags.at(from, s);
        tables.root.RootSampleFormats.at(to, s) = tables.root.RootSampleFormats.at(from, s);
    }
    for (int k = 1; k <= 20; ++k)
        tables.root.RootImportedSummary.at(to, k) = tables.root.RootImportedSummary.at(from, k);
}

void EraseErrorSourceTables(const RootVariableRowTables& tables) {
    forEachRowTable(tables, [](auto& list, const auto&) { list.clear(); });
    tables.variableFlags.clear();
    tables.scratchpadStates.clear();
    for (TextTable2* t : {&tables.root.RootReferenceNames, &tables.root.RootReferenceFormats,
                          &tables.root.RootPctTermFormats, &tables.root.RootSampleFormats,
                          &tables.root.RootImportedSummary})
        t->erase();
    tables.root.RootReferenceValues.erase();
    tables.root.RootPctTerms.erase();
    tables.root.RootSampleValues.erase();
    tables.root.RootSampleFlags.erase();
}

RootVariableRowTables rootVariableRowsOf(Analysis& analysis, Session& session) {
    return {.root = analysis.root,
            .descriptions = analysis.notes.RootVariableDescriptions,
            .dofCalcResults = session.UserDofCalcResult,
            .scratchpadTitles = session.RootScratchpadTitles,
            .variableFlags = session.RootVariableFlags,
            .scratchpadStates = session.RootScratchpadStates};
}

void ClearErrorSourceTables(Analysis& analysis, Session& session, qint32 row) {
    ClearErrorSourceTables(rootVariableRowsOf(analysis, session), row);
}

void ResizeErrorSourceTables(Analysis& analysis, Session& session, qint32 count) {
    ResizeErrorSourceTables(rootVariableRowsOf(analysis, session), count);
}

void MoveErrorSourceEntry(Analysis& analysis, Session& session, qint16 from, qint16 to) {
    MoveErrorSourceEntry(rootVariableRowsOf(analysis, session), from, to);
}

void EraseErrorSourceTables(Analysis& analysis, Session& session) {
    EraseErrorSourceTables(rootVariableRowsOf(analysis, session));
}
