/*
 * Keeps a copy of one grid column, as texts and read cells, that catches up only when asked. Model
 * signals merely mark rows or the whole column as stale; refresh then reads the marked cells and
 * passes each through store, which adjusts the counts, the version and the change list.
 * takeChanges hands that list over, so refresh has to run first for it to be current.
 */
#include "worksheets/errorsource/SampleColumn.h"

#include <QAbstractItemModel>
#include <algorithm>

#include "platform/ui/SpreadGrid.h"

SampleColumn::SampleColumn(SpreadGrid* grid, int column, QObject* parent)
    : QObject(parent), grid_(grid), column_(column) {
    QAbstractItemModel* model = grid->model();
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                // The model counts from 0, the grid from 1: column_ 2 is model column 1, and model
                // rows 0 to 2 are marked as 1 to 3.
                if (from.column() <= column_ - 1 && column_ - 1 <= to.column())
                    markRows(from.row() + 1, to.row() + 1);
            });
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model, signal, this, [this] { markAll(); });
    connect(model, &QAbstractItemModel::rowsMoved, this, [this] { markAll(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { markAll(); });
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] { markAll(); });
}

void SampleColumn::markRows(int first, int last) {
    if (allDirty_)
        return;
    // A block write (a paste, a clear) is read again as a whole.
    if (last - first > 64) {
        markAll();
        return;
    }
    for (int r = first; r <= last; ++r)
        dirtyRows_.push_back(r);
}

namespace {
// More changes than this are taken as the column read anew.
constexpr std::size_t kKeptChanges = 64;
}  // namespace

void SampleColumn::store(int row, const QString& text) {
    const std::size_t i = std::size_t(row - 1);
    // A row marked twice stops here the second time, so it yields one change and one version step.
    if (texts_[i] == text)
        return;
    const bool wasFilled = filledRows_[i] != 0;
    const bool isFilled =
        std::any_of(text.cbegin(), text.cend(), [](QChar c) { return !c.isSpace(); });
    const SampleCell before = cells_[i];
    texts_[i] = text;
    cells_[i] = ReadSampleCell(text);
    filledRows_[i] = isFilled ? 1 : 0;
    filled_ += int(isFilled) - int(wasFilled);
    numbers_ += int(cells_[i].isNumber) - int(before.isNumber);
    if (!readAnew_) {
        if (changes_.size() < kKeptChanges) {
            changes_.push_back({row, before, cells_[i]});
        } else {
            // A partial list would mislead its reader, so the 65th change drops the 64 kept.
            changes_.clear();
            readAnew_ = true;
        }
    }
    ++version_;
}

std::optional<std::span<const SampleColumn::Change>> SampleColumn::takeChanges() {
    // The two lists change places and keep their room: a typed cell
    // allocates none.
    taken_.swap(changes_);
    changes_.clear();
    if (readAnew_) {
        readAnew_ = false;
        return std::nullopt;
    }
    return std::span<const Change>(taken_);
}

void SampleColumn::refresh() {
    const int rows = grid_->rowCount();
    if (allDirty_ || texts_.size() != std::size_t(rows)) {
        texts_.assign(std::size_t(rows), QString());
        cells_.assign(std::size_t(rows), SampleCell{});
        filledRows_.assign(std::size_t(rows), 0);
        filled_ = 0;
        numbers_ = 0;
        // Set before the loop, so that store records no changes against the blanked cells.
        readAnew_ = true;
        changes_.clear();
        for (int r = 1; r <= rows; ++r)
            store(r, grid_->cellText(r, column_));
        // Blank cells return early from store, so a column that became empty would otherwise keep
        // its version.
        ++version_;
        allDirty_ = false;
        dirtyRows_.clear();
    } else {
        for (int r : dirtyRows_) {
            if (r >= 1 && r <= rows)
                store(r, grid_->cellText(r, column_));
        }
        dirtyRows_.clear();
    }
    // With rows 1 and 3 of 5 filled, this stops at 3 while filled_ is 2.
    lastFilled_ = rows;
    while (lastFilled_ > 0 && !filledRows_[std::size_t(lastFilled_ - 1)])
        --lastFilled_;
}
