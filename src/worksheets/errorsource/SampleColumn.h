#pragma once
// The sample column of the worksheet's grid as read numbers, kept in step
// with the grid through its model's change notifications: a recompute reads
// again only the cells written since the last one, and a keystroke elsewhere
// reads none.
#include <QObject>
#include <QString>
#include <cstdint>
#include <span>
#include <vector>

#include "core/ErrorSourceComputation.h"

class SpreadGrid;

class SampleColumn : public QObject {
public:
    SampleColumn(SpreadGrid* grid, int column, QObject* parent = nullptr);

    // Reads the cells changed since the last call.
    void refresh();
    // After refresh: the last row with a non-blank text (0 for none), how many
    // rows up to it are not blank, and the read cells of rows 1 to last.
    int lastFilledRow() const { return lastFilled_; }
    int filledRows() const { return filled_; }
    const QString& text(int row) const { return texts_[std::size_t(row - 1)]; }
    std::span<const SampleCell> cells() const { return {cells_.data(), std::size_t(lastFilled_)}; }
    // Changes whenever a cell's text does.
    std::uint64_t version() const { return version_; }

private:
    void markRows(int first, int last);
    void markAll() { allDirty_ = true; }
    void store(int row, const QString& text);

    SpreadGrid* grid_;
    int column_;
    std::vector<QString> texts_;
    std::vector<SampleCell> cells_;
    std::vector<char> filledRows_;
    std::vector<int> dirtyRows_;
    bool allDirty_ = true;
    int lastFilled_ = 0;
    int filled_ = 0;
    std::uint64_t version_ = 0;
};
