#pragma once
// The sample column of the worksheet's grid as read numbers, kept in step
// with the grid through its model's change notifications: a recompute reads
// again only the cells written since the last one, and a keystroke elsewhere
// reads none. The cells it found changed are kept for whoever keeps results
// of the column up to date one cell at a time.
#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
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
    // How many of rows 1 to last hold a number.
    int numberRows() const { return numbers_; }
    // Changes whenever a cell's text does.
    std::uint64_t version() const { return version_; }

    // One cell as the refreshes found it changed.
    struct Change {
        int row = 0;
        SampleCell before, after;
    };
    // The cells changed by the refreshes since the last call, in their order;
    // none when the column was read anew as a whole meanwhile (or many cells
    // changed), so that whoever keeps results of it takes them afresh.
    // They stay valid until the next call.
    std::optional<std::span<const Change>> takeChanges();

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
    int numbers_ = 0;
    std::vector<Change> changes_, taken_;
    bool readAnew_ = true;
    std::uint64_t version_ = 0;
};
