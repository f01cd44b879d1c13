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
void forEachRowTable(F&& f) {
    f(RootVariableNames, QString());
    f(RootVariableDescriptions, QString());
    f(RootStdUncertainty, 0.0);
    f(RootStdUncertaintyFormat, kNumber);
    f(RootConfidence, 0.0);
    f(RootConfidenceFormat, kPercent);
    f(RootErrorLimits, 0.0);
    f(RootErrorLimitsFormat, kNumber);
    f(RootSensitivityCoefficient, 0.0);
    f(RootSensitivityCoefficientFormat, kNumber);
    f(RootCoefficientEquations, QString());
    f(RootDegreesOfFreedom, 0.0);
    f(RootIncluded, false);
    f(RootMeasurementArea, QString());
    f(RootNominalUnits, QString());
    f(RootOffsetUnits, QString());
    f(RootOffsetUnitFactor, 1.0);
    f(RootUnitDigitOffset, qint16(0));
    f(RootMeasurementOption, qint16(0));
    f(RootWorksheetOption, qint16(0));
    f(RootUseMeanValue, qint16(0));
    f(RootNoSamples, qint16(0));
    f(RootSampleSize, 0.0);
    f(RootMeanValue, 0.0);
    f(RootMeanValueFormat, kNumber);
    f(RootStdDeviation, 0.0);
    f(RootStdDeviationFormat, kNumber);
    f(RootTStatistic, 0.0);
    f(RootTStatisticFormat, kNumber);
    f(RootSampleConfidence, 0.0);
    f(RootSampleConfidenceFormat, kPercent);
    f(RootExpandedUncertainty, 0.0);
    f(RootCorrectionFactor, 0.0);
    f(RootCorrectionFactorFormat, kNumber);
    f(RootFixedLimit, 0.0);
    f(RootFixedLimitFormat, kNumber);
    f(RootSpecCombination, qint16(0));
    f(RootPctNominalUnits, QString());
    f(RootPctRef1Units, QString());
    f(RootPctRef2Units, QString());
    f(RootPctSampleMeanUnits, QString());
    f(RootDistribution, QString());
    f(RootCoverageFactor, 0.0);
    f(RootCoverageFactorFormat, QString());
    f(RootCoverageFactorEntered, false);
    f(RootLimitDegFreedom, 0.0);
    f(RootLimitDegFreedomFormat, QStringLiteral("#,##0"));
    f(UserTypeBFlag, 0.0);
    f(UserDofCalcDeltaConfidence, 0.0);
    f(UserDofCalcDeltaLimits, 0.0);
    f(UserDofCalcSampleSize, 0.0);
    f(UserDofCalcMethod, qint16(1));
    f(UserDofCalcCountTotal, qint32(0));
    f(UserDofCalcCountWithin, qint32(0));
    f(UserDofCalcResult, 0.0);
    f(RootWorksheetState1, qint16(0));
    f(RootWorksheetState2, false);
    f(RootSpareValue1, 0.0);
    f(RootSpareValue2, 0.0);
    f(RootSpareValue3, 0.0);
    f(RootSpareFlag, qint16(0));
    f(RootSpareText, kNumber);
    f(UserVariableComments, QString());
    f(RootVariableComments, QString());
    f(RootScratchpadFiles, QString());
    f(RootScratchpadTitles, QString());
    f(RootUseImported, false);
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

void ClearErrorSourceTables(qint32 row) {
    if (row < 0)
        return;
    forEachRowTable([row](auto& list, const auto& cleared) {
        if (row < list.size())
            list[row] = cleared;
    });
    for (int k = 0; k <= 3; ++k) {
        if (RootReferenceNames.contains(k, row))
            RootReferenceNames.at(k, row).clear();
        if (RootReferenceValues.contains(k, row))
            RootReferenceValues.at(k, row) = 0.0;
        if (RootReferenceFormats.contains(k, row))
            RootReferenceFormats.at(k, row) = kNumber;
        if (RootPctTerms.contains(k, row))
            RootPctTerms.at(k, row) = 0.0;
        if (RootPctTermFormats.contains(k, row))
            RootPctTermFormats.at(k, row) = kPercent;
    }
    for (int s = 1; s <= RootSampleCapacity; ++s) {
        if (RootSampleValues.contains(row, s))
            RootSampleValues.at(row, s) = 0.0;
        if (RootSampleFlags.contains(row, s))
            RootSampleFlags.at(row, s) = 3;
        if (RootSampleFormats.contains(row, s))
            RootSampleFormats.at(row, s) = kNumber;
    }
    for (int k = 1; k <= 20; ++k) {
        if (RootImportedSummary.contains(row, k))
            RootImportedSummary.at(row, k).clear();
    }
}

void ResizeErrorSourceTables(qint32 count) {
    if (count < 0 || count > 32767)
        return;
    const qint32 rows = count + 1;
    // The scratch pad lists keep their row count + 1 too.
    QStringList files = RootScratchpadFiles;
    QStringList titles = RootScratchpadTitles;
    forEachRowTable([rows](auto& list, const auto&) { resizeList(list, rows); });
    RootScratchpadFiles = std::move(files);
    RootScratchpadTitles = std::move(titles);
    RootVariableFlags.resize(rows);
    // The scratch pad lists hold one row more.
    RootScratchpadFiles.resize(rows + 1);
    RootScratchpadTitles.resize(rows + 1);
    RootScratchpadStates.resize(rows + 1);
    resizeColumns(RootReferenceNames, 3, count);
    resizeColumns(RootReferenceValues, 3, count);
    resizeColumns(RootReferenceFormats, 3, count);
    resizeColumns(RootPctTerms, 3, count);
    resizeColumns(RootPctTermFormats, 3, count);
    const int capacity = std::max<int>(0, RootSampleCapacity);
    resizeColumns(RootSampleValues, count, capacity);
    resizeColumns(RootSampleFlags, count, capacity);
    resizeColumns(RootSampleFormats, count, capacity);
    resizeColumns(RootImportedSummary, count, 20);
}

void MoveErrorSourceEntry(qint16 from, qint16 to) {
    // Both rows exist in every table: the callers size them first, and an
    // index outside a table throws.
    forEachRowTable([from, to](auto& list, const auto&) {
        if (from < 0 || to < 0 || from >= list.size() || to >= list.size())
            throw std::out_of_range("Subscript out of range");
        list[to] = list[from];
    });
    for (int k = 0; k <= 3; ++k) {
        RootReferenceNames.at(k, to) = RootReferenceNames.at(k, from);
        RootReferenceValues.at(k, to) = RootReferenceValues.at(k, from);
        RootReferenceFormats.at(k, to) = RootReferenceFormats.at(k, from);
        RootPctTerms.at(k, to) = RootPctTerms.at(k, from);
        RootPctTermFormats.at(k, to) = RootPctTermFormats.at(k, from);
    }
    for (int s = 1; s <= RootSampleCapacity; ++s) {
        RootSampleValues.at(to, s) = RootSampleValues.at(from, s);
        RootSampleFlags.at(to, s) = RootSampleFlags.at(from, s);
        RootSampleFormats.at(to, s) = RootSampleFormats.at(from, s);
    }
    for (int k = 1; k <= 20; ++k)
        RootImportedSummary.at(to, k) = RootImportedSummary.at(from, k);
}

void EraseErrorSourceTables() {
    forEachRowTable([](auto& list, const auto&) { list.clear(); });
    RootVariableFlags.clear();
    RootScratchpadStates.clear();
    for (TextTable2* t : {&RootReferenceNames, &RootReferenceFormats, &RootPctTermFormats,
                          &RootSampleFormats, &RootImportedSummary})
        t->erase();
    RootReferenceValues.erase();
    RootPctTerms.erase();
    RootSampleValues.erase();
    RootSampleFlags.erase();
}
