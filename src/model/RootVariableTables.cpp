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
void forEachRowTable(Analysis& analysis, Session& session, F&& f) {
    f(analysis.root.RootVariableNames, QString());
    f(analysis.notes.RootVariableDescriptions, QString());
    f(analysis.root.RootStdUncertainty, 0.0);
    f(analysis.root.RootStdUncertaintyFormat, kNumber);
    f(analysis.root.RootConfidence, 0.0);
    f(analysis.root.RootConfidenceFormat, kPercent);
    f(analysis.root.RootErrorLimits, 0.0);
    f(analysis.root.RootErrorLimitsFormat, kNumber);
    f(analysis.root.RootSensitivityCoefficient, 0.0);
    f(analysis.root.RootSensitivityCoefficientFormat, kNumber);
    f(analysis.root.RootCoefficientEquations, QString());
    f(analysis.root.RootDegreesOfFreedom, 0.0);
    f(analysis.root.RootIncluded, false);
    f(analysis.root.RootMeasurementArea, QString());
    f(analysis.root.RootNominalUnits, QString());
    f(analysis.root.RootOffsetUnits, QString());
    f(analysis.root.RootOffsetUnitFactor, 1.0);
    f(analysis.root.RootUnitDigitOffset, qint16(0));
    f(analysis.root.RootMeasurementOption, qint16(0));
    f(analysis.root.RootWorksheetOption, qint16(0));
    f(analysis.root.RootUseMeanValue, qint16(0));
    f(analysis.root.RootNoSamples, qint16(0));
    f(analysis.root.RootSampleSize, 0.0);
    f(analysis.root.RootMeanValue, 0.0);
    f(analysis.root.RootMeanValueFormat, kNumber);
    f(analysis.root.RootStdDeviation, 0.0);
    f(analysis.root.RootStdDeviationFormat, kNumber);
    f(analysis.root.RootTStatistic, 0.0);
    f(analysis.root.RootTStatisticFormat, kNumber);
    f(analysis.root.RootSampleConfidence, 0.0);
    f(analysis.root.RootSampleConfidenceFormat, kPercent);
    f(analysis.root.RootExpandedUncertainty, 0.0);
    f(analysis.root.RootCorrectionFactor, 0.0);
    f(analysis.root.RootCorrectionFactorFormat, kNumber);
    f(analysis.root.RootFixedLimit, 0.0);
    f(analysis.root.RootFixedLimitFormat, kNumber);
    f(analysis.root.RootSpecCombination, qint16(0));
    f(analysis.root.RootPctNominalUnits, QString());
    f(analysis.root.RootPctRef1Units, QString());
    f(analysis.root.RootPctRef2Units, QString());
    f(analysis.root.RootPctSampleMeanUnits, QString());
    f(analysis.root.RootDistribution, QString());
    f(analysis.root.RootCoverageFactor, 0.0);
    f(analysis.root.RootCoverageFactorFormat, QString());
    f(analysis.root.RootCoverageFactorEntered, false);
    f(analysis.root.RootLimitDegFreedom, 0.0);
    f(analysis.root.RootLimitDegFreedomFormat, QStringLiteral("#,##0"));
    f(analysis.root.UserTypeBFlag, 0.0);
    f(analysis.root.UserDofCalcDeltaConfidence, 0.0);
    f(analysis.root.UserDofCalcDeltaLimits, 0.0);
    f(analysis.root.UserDofCalcSampleSize, 0.0);
    f(analysis.root.UserDofCalcMethod, qint16(1));
    f(analysis.root.UserDofCalcCountTotal, qint32(0));
    f(analysis.root.UserDofCalcCountWithin, qint32(0));
    f(session.UserDofCalcResult, 0.0);
    f(analysis.root.RootWorksheetState1, qint16(0));
    f(analysis.root.RootWorksheetState2, false);
    f(analysis.root.RootSpareValue1, 0.0);
    f(analysis.root.RootSpareValue2, 0.0);
    f(analysis.root.RootSpareValue3, 0.0);
    f(analysis.root.RootSpareFlag, qint16(0));
    f(analysis.root.RootSpareText, kNumber);
    f(analysis.root.UserVariableComments, QString());
    f(analysis.root.RootVariableComments, QString());
    f(analysis.root.RootScratchpadFiles, QString());
    f(session.RootScratchpadTitles, QString());
    f(analysis.root.RootUseImported, false);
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

void ClearErrorSourceTables(Analysis& analysis, Session& session, qint32 row) {
    if (row < 0)
        return;
    forEachRowTable(analysis, session, [row](auto& list, const auto& cleared) {
        if (row < list.size())
            list[row] = cleared;
    });
    for (int k = 0; k <= 3; ++k) {
        if (analysis.root.RootReferenceNames.contains(k, row))
            analysis.root.RootReferenceNames.at(k, row).clear();
        if (analysis.root.RootReferenceValues.contains(k, row))
            analysis.root.RootReferenceValues.at(k, row) = 0.0;
        if (analysis.root.RootReferenceFormats.contains(k, row))
            analysis.root.RootReferenceFormats.at(k, row) = kNumber;
        if (analysis.root.RootPctTerms.contains(k, row))
            analysis.root.RootPctTerms.at(k, row) = 0.0;
        if (analysis.root.RootPctTermFormats.contains(k, row))
            analysis.root.RootPctTermFormats.at(k, row) = kPercent;
    }
    for (int s = 1; s <= analysis.root.RootSampleCapacity; ++s) {
        if (analysis.root.RootSampleValues.contains(row, s))
            analysis.root.RootSampleValues.at(row, s) = 0.0;
        if (analysis.root.RootSampleFlags.contains(row, s))
            analysis.root.RootSampleFlags.at(row, s) = 3;
        if (analysis.root.RootSampleFormats.contains(row, s))
            analysis.root.RootSampleFormats.at(row, s) = kNumber;
    }
    for (int k = 1; k <= 20; ++k) {
        if (analysis.root.RootImportedSummary.contains(row, k))
            analysis.root.RootImportedSummary.at(row, k).clear();
    }
}

void ResizeErrorSourceTables(Analysis& analysis, Session& session, qint32 count) {
    if (count < 0 || count > 32767)
        return;
    const qint32 rows = count + 1;
    // The scratch pad lists keep their row count + 1 too.
    QStringList files = analysis.root.RootScratchpadFiles;
    QStringList titles = session.RootScratchpadTitles;
    forEachRowTable(analysis, session, [rows](auto& list, const auto&) { resizeList(list, rows); });
    analysis.root.RootScratchpadFiles = std::move(files);
    session.RootScratchpadTitles = std::move(titles);
    session.RootVariableFlags.resize(rows);
    // The scratch pad lists hold one row more.
    analysis.root.RootScratchpadFiles.resize(rows + 1);
    session.RootScratchpadTitles.resize(rows + 1);
    session.RootScratchpadStates.resize(rows + 1);
    resizeColumns(analysis.root.RootReferenceNames, 3, count);
    resizeColumns(analysis.root.RootReferenceValues, 3, count);
    resizeColumns(analysis.root.RootReferenceFormats, 3, count);
    resizeColumns(analysis.root.RootPctTerms, 3, count);
    resizeColumns(analysis.root.RootPctTermFormats, 3, count);
    const int capacity = std::max<int>(0, analysis.root.RootSampleCapacity);
    resizeColumns(analysis.root.RootSampleValues, count, capacity);
    resizeColumns(analysis.root.RootSampleFlags, count, capacity);
    resizeColumns(analysis.root.RootSampleFormats, count, capacity);
    resizeColumns(analysis.root.RootImportedSummary, count, 20);
}

void MoveErrorSourceEntry(Analysis& analysis, Session& session, qint16 from, qint16 to) {
    // Both rows exist in every table: the callers size them first, and an
    // index outside a table throws.
    forEachRowTable(analysis, session, [from, to](auto& list, const auto&) {
        if (from < 0 || to < 0 || from >= list.size() || to >= list.size())
            throw std::out_of_range("Subscript out of range");
        list[to] = list[from];
    });
    for (int k = 0; k <= 3; ++k) {
        analysis.root.RootReferenceNames.at(k, to) = analysis.root.RootReferenceNames.at(k, from);
        analysis.root.RootReferenceValues.at(k, to) = analysis.root.RootReferenceValues.at(k, from);
        analysis.root.RootReferenceFormats.at(k, to) =
            analysis.root.RootReferenceFormats.at(k, from);
        analysis.root.RootPctTerms.at(k, to) = analysis.root.RootPctTerms.at(k, from);
        analysis.root.RootPctTermFormats.at(k, to) = analysis.root.RootPctTermFormats.at(k, from);
    }
    for (int s = 1; s <= analysis.root.RootSampleCapacity; ++s) {
        analysis.root.RootSampleValues.at(to, s) = analysis.root.RootSampleValues.at(from, s);
        analysis.root.RootSampleFlags.at(to, s) = analysis.root.RootSampleFlags.at(from, s);
        analysis.root.RootSampleFormats.at(to, s) = analysis.root.RootSampleFormats.at(from, s);
    }
    for (int k = 1; k <= 20; ++k)
        analysis.root.RootImportedSummary.at(to, k) = analysis.root.RootImportedSummary.at(from, k);
}

void EraseErrorSourceTables(Analysis& analysis, Session& session) {
    forEachRowTable(analysis, session, [](auto& list, const auto&) { list.clear(); });
    session.RootVariableFlags.clear();
    session.RootScratchpadStates.clear();
    for (TextTable2* t : {&analysis.root.RootReferenceNames, &analysis.root.RootReferenceFormats,
                          &analysis.root.RootPctTermFormats, &analysis.root.RootSampleFormats,
                          &analysis.root.RootImportedSummary})
        t->erase();
    analysis.root.RootReferenceValues.erase();
    analysis.root.RootPctTerms.erase();
    analysis.root.RootSampleValues.erase();
    analysis.root.RootSampleFlags.erase();
}
