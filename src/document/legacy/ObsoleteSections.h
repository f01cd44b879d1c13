#pragma once
// The sections of an analysis file before version 1.1, in file order. Each
// reads from the open file into the analysis and throws ItemReadError (or
// std::out_of_range) on a damaged file.
#include <array>
#include "model/analysis/MainTable.h"
#include "model/analysis/StateGroups.h"

struct Analysis;
class ItemReader;
class SectionReader;

void readObsoleteCorrelations(SectionReader& r, Session& session, Analysis& analysis);
void readObsoleteMainTable(SectionReader& r, Analysis& analysis);
void readObsoleteSamplesAndEnvironment(SectionReader& r, Session& session, Analysis& analysis);
void readObsoleteSystemModel(SectionReader& r, Analysis& analysis);
void readObsoleteWorksheets(SectionReader& r, Session& session, Analysis& analysis);
void readObsoleteClosingSections(SectionReader& r, Session& session, Analysis& analysis);

#include <QString>

// A count, then (when it is positive) the text of that many characters; a
// count of 0 or less keeps the target.
void readObsoleteCountedText(SectionReader& r, QString& target);

// Versions before 1.09 keep the main rows in an older order: the older row of
// each current row 0 to 11, -1 for the three rows that had none (they take
// only the display columns of older row 4).
inline constexpr std::array<int, 12> kOlderRowOf = {9, 10, 8, 1, 3, 2, -1, -1, -1, 7, 6, 5};
inline constexpr int kOlderDisplayRow = 4;

// Moves one column of the main table from the older order to the current
// one; `isValue` gives the three rows without an older row 0, else the value
// of older row 4. Row 12 is not touched.
template <class T>
void moveToCurrentRows(MainTable& table, T ErrorSourceRow::*value, bool isValue) {
    const std::array<T, 13> older = table.column(value);
    for (std::size_t r = 0; r <= 11; ++r) {
        const int from = kOlderRowOf[r];
        if (from >= 0)
            table.rows[r].*value = older[std::size_t(from)];
        else
            table.rows[r].*value = isValue ? T{} : older[kOlderDisplayRow];
    }
}

// The version gates: AnalysisFileVersion compared with single-precision
// constants.
bool versionFrom(const Analysis& analysis, float v);
bool versionIs(const Analysis& analysis, float v);
