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
    f(analysis.RootVariableNames, QString());
    f(analysis.RootVariableDescriptions, QString());
    f(analysis.RootStdUncertainty, 0.0);
    f(analysis.RootStdUncertaintyFormat, kNumber);
    f(analysis.RootConfidence, 0.0);
    f(analysis.RootConfidenceFormat, kPercent);
    f(analysis.RootErrorLimits, 0.0);
    f(analysis.RootErrorLimitsFormat, kNumber);
    f(analysis.RootSensitivityCoefficient, 0.0);
    f(analysis.RootSensitivityCoefficientFormat, kNumber);
    f(analysis.RootCoefficientEquations, QString());
    f(analysis.RootDegreesOfFreedom, 0.0);
    f(analysis.RootIncluded, false);
    f(analysis.RootMeasurementArea, QString());
    f(analysis.RootNominalUnits, QString());
    f(analysis.RootOffsetUnits, QString());
    f(analysis.RootOffsetUnitFactor, 1.0);
    f(analysis.RootUnitDigitOffset, qint16(0));
    f(analysis.RootMeasurementOption, qint16(0));
    f(analysis.RootWorksheetOption, qint16(0));
    f(analysis.RootUseMeanValue, qint16(0));
    f(analysis.RootNoSamples, qint16(0));
    f(analysis.RootSampleSize, 0.0);
    f(analysis.RootMeanValue, 0.0);
    f(analysis.RootMeanValueFormat, kNumber);
    f(analysis.RootStdDeviation, 0.0);
    f(analysis.RootStdDeviationFormat, kNumber);
    f(analysis.RootTStatistic, 0.0);
    f(analysis.RootTStatisticFormat, kNumber);
    f(analysis.RootSampleConfidence, 0.0);
    f(analysis.RootSampleConfidenceFormat, kPercent);
    f(analysis.RootExpandedUncertainty, 0.0);
    f(analysis.RootCorrectionFactor, 0.0);
    f(analysis.RootCorrectionFactorFormat, kNumber);
    f(analysis.RootFixedLimit, 0.0);
    f(analysis.RootFixedLimitFormat, kNumber);
    f(analysis.RootSpecCombination, qint16(0));
    f(analysis.RootPctNominalUnits, QString());
    f(analysis.RootPctRef1Units, QString());
    f(analysis.RootPctRef2Units, QString());
    f(analysis.RootPctSampleMeanUnits, QString());
    f(analysis.RootDistribution, QString());
    f(analysis.RootCoverageFactor, 0.0);
    f(analysis.RootCoverageFactorFormat, QString());
    f(analysis.RootCoverageFactorEntered, false);
    f(analysis.RootLimitDegFreedom, 0.0);
    f(analysis.RootLimitDegFreedomFormat, QStringLiteral("#,##0"));
    f(analysis.UserTypeBFlag, 0.0);
    f(analysis.UserDofCalcDeltaConfidence, 0.0);
    f(analysis.UserDofCalcDeltaLimits, 0.0);
    f(analysis.UserDofCalcSampleSize, 0.0);
    f(analysis.UserDofCalcMethod, qint16(1));
    f(analysis.UserDofCalcCountTotal, qint32(0));
    f(analysis.UserDofCalcCountWithin, qint32(0));
    f(session.UserDofCalcResult, 0.0);
    f(analysis.RootWorksheetState1, qint16(0));
    f(analysis.RootWorksheetState2, false);
    f(analysis.RootSpareValue1, 0.0);
    f(analysis.RootSpareValue2, 0.0);
    f(analysis.RootSpareValue3, 0.0);
    f(analysis.RootSpareFlag, qint16(0));
    f(analysis.RootSpareText, kNumber);
    f(analysis.UserVariableComments, QString());
    f(analysis.RootVariableComments, QString());
    f(analysis.RootScratchpadFiles, QString());
    f(session.RootScratchpadTitles, QString());
    f(analysis.RootUseImported, false);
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
        if (analysis.RootReferenceNames.contains(k, row))
            analysis.RootReferenceNames.at(k, row).clear();
        if (analysis.RootReferenceValues.contains(k, row))
            analysis.RootReferenceValues.at(k, row) = 0.0;
        if (analysis.RootReferenceFormats.contains(k, row))
            analysis.RootReferenceFormats.at(k, row) = kNumber;
        if (analysis.RootPctTerms.contains(k, row))
            analysis.RootPctTerms.at(k, row) = 0.0;
        if (analysis.RootPctTermFormats.contains(k, row))
            analysis.RootPctTermFormats.at(k, row) = kPercent;
    }
    for (int s = 1; s <= analysis.RootSampleCapacity; ++s) {
        if (analysis.RootSampleValues.contains(row, s))
            analysis.RootSampleValues.at(row, s) = 0.0;
        if (analysis.RootSampleFlags.contains(row, s))
            analysis.RootSampleFlags.at(row, s) = 3;
        if (analysis.RootSampleFormats.contains(row, s))
            analysis.RootSampleFormats.at(row, s) = kNumber;
    }
    for (int k = 1; k <= 20; ++k) {
        if (analysis.RootImportedSummary.contains(row, k))
            analysis.RootImportedSummary.at(row, k).clear();
    }
}

void ResizeErrorSourceTables(Analysis& analysis, Session& session, qint32 count) {
    if (count < 0 || count > 32767)
        return;
    const qint32 rows = count + 1;
    // The scratch pad lists keep their row count + 1 too.
    QStringList files = analysis.RootScratchpadFiles;
    QStringList titles = session.RootScratchpadTitles;
    forEachRowTable(analysis, session, [rows](auto& list, const auto&) { resizeList(list, rows); });
    analysis.RootScratchpadFiles = std::move(files);
    session.RootScratchpadTitles = std::move(titles);
    session.RootVariableFlags.resize(rows);
    // The scratch pad lists hold one row more.
    analysis.RootScratchpadFiles.resize(rows + 1);
    session.RootScratchpadTitles.resize(rows + 1);
    session.RootScratchpadStates.resize(rows + 1);
    resizeColumns(analysis.RootReferenceNames, 3, count);
    resizeColumns(analysis.RootReferenceValues, 3, count);
    resizeColumns(analysis.RootReferenceFormats, 3, count);
    resizeColumns(analysis.RootPctTerms, 3, count);
    resizeColumns(analysis.RootPctTermFormats, 3, count);
    const int capacity = std::max<int>(0, analysis.RootSampleCapacity);
    resizeColumns(analysis.RootSampleValues, count, capacity);
    resizeColumns(analysis.RootSampleFlags, count, capacity);
    resizeColumns(analysis.RootSampleFormats, count, capacity);
    resizeColumns(analysis.RootImportedSummary, count, 20);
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
        analysis.RootReferenceNames.at(k, to) = analysis.RootReferenceNames.at(k, from);
        analysis.RootReferenceValues.at(k, to) = analysis.RootReferenceValues.at(k, from);
        analysis.RootReferenceFormats.at(k, to) = analysis.RootReferenceFormats.at(k, from);
        analysis.RootPctTerms.at(k, to) = analysis.RootPctTerms.at(k, from);
        analysis.RootPctTermFormats.at(k, to) = analysis.RootPctTermFormats.at(k, from);
    }
    for (int s = 1; s <= analysis.RootSampleCapacity; ++s) {
        analysis.RootSampleValues.at(to, s) = analysis.RootSampleValues.at(from, s);
        analysis.RootSampleFlags.at(to, s) = analysis.RootSampleFlags.at(from, s);
        analysis.RootSampleFormats.at(to, s) = analysis.RootSampleFormats.at(from, s);
    }
    for (int k = 1; k <= 20; ++k)
        analysis.RootImportedSummary.at(to, k) = analysis.RootImportedSummary.at(from, k);
}

void EraseErrorSourceTables(Analysis& analysis, Session& session) {
    forEachRowTable(analysis, session, [](auto& list, const auto&) { list.clear(); });
    session.RootVariableFlags.clear();
    session.RootScratchpadStates.clear();
    for (TextTable2* t :
         {&analysis.RootReferenceNames, &analysis.RootReferenceFormats,
          &analysis.RootPctTermFormats, &analysis.RootSampleFormats, &analysis.RootImportedSummary})
        t->erase();
    analysis.RootReferenceValues.erase();
    analysis.RootPctTerms.erase();
    analysis.RootSampleValues.erase();
    analysis.RootSampleFlags.erase();
}
