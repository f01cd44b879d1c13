/*
 * Serves grid rows out of an SQLite table by their position in the view. A view is either the
 * identity, where row r is rowid r + 1, or a vector of rowids that rebuildOrder reads in filter
 * and sort order. Reading a cell turns its row into a rowid and takes the text from a cache of row
 * blocks, filled on demand. The cache is keyed by view position, so reload, setFilter and
 * sortByColumn drop it inside a model reset whenever they change the view.
 */
#include "data/ImportTableModel.h"

#include <sqlite3.h>

#include <algorithm>

#include "data/ImportScratch.h"

namespace {

// Row 300 falls in block 2, which starts at row 256, and is entry 44 there.
constexpr int kBlockRows = 128;
// The cache holds at most 64 * 128 = 8192 rows, whatever the size of the table.
constexpr int kBlocksKept = 64;

// Owns one prepared statement. A failed prepare leaves q_ null, which step() answers with false
// and the destructor accepts. Copies are barred because two owners would finalize the same
// statement.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql) {
        if (db)
            sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &q_, nullptr);
    }
    ~Statement() { sqlite3_finalize(q_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return q_ != nullptr; }
    void bind(int index, const QString& text) {
        // SQLITE_TRANSIENT: the text is copied, whatever its lifetime.
        sqlite3_bind_text16(q_, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
    }
    void bind(int index, qint64 value) { sqlite3_bind_int64(q_, index, value); }
    bool step() { return q_ && sqlite3_step(q_) == SQLITE_ROW; }
    // Needed before a new value is bound to a statement that has been stepped: SQLite refuses the
    // bind otherwise.
    void reset() { sqlite3_reset(q_); }
    qint64 integer(int column) const { return sqlite3_column_int64(q_, column); }
    // The text is fetched before its byte count, since fetching may convert it to UTF-16. Ten
    // bytes make five QChars.
    QString text(int column) const {
        const void* t = sqlite3_column_text16(q_, column);
        if (!t)
            return {};
        return QString(static_cast<const QChar*>(t), sqlite3_column_bytes16(q_, column) / 2);
    }
    int columns() const { return sqlite3_column_count(q_); }

private:
    sqlite3_stmt* q_ = nullptr;
};

}  // namespace

ImportTableModel::ImportTableModel(ImportScratch& scratch, QObject* parent)
    : HeadedTableModel(parent), scratch_(scratch) {}

void ImportTableModel::reload() {
    beginResetModel();
    const ImportTable& t = scratch_.table();
    table_ = t.name;
    headings_ = t.headings;
    // Filter and sort hold column positions of the table before, which mean nothing in the new
    // one.
    filter_.clear();
    sortColumn_ = -1;
    identity_ = true;
    order_.clear();
    count_ = table_.isEmpty() ? 0 : t.rows;
    blocks_.clear();
    blockAge_.clear();
    endResetModel();
}

// The placeholders stand in the order of filter_, so callers bind its values first, from index 1.
// Without a filter the text is empty, which findPrefix tests to choose between WHERE and AND.
QString ImportTableModel::whereClause() const {
    QString where;
    for (int i = 0; i < filter_.size(); ++i) {
        where += (i ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) +
                 ImportScratch::columnName(filter_[i].first) + QStringLiteral(" = ?");
    }
    return where;
}

QString ImportTableModel::orderClause() const {
    if (sortColumn_ < 0)
        return QStringLiteral(" ORDER BY rowid");
    const QString column = ImportScratch::columnName(sortColumn_);
    // The cast puts 9 before 10, which a comparison character by character would turn round.
    const bool numeric = scratch_.isNumericColumn(sortColumn_);
    const QString key = numeric ? QStringLiteral("CAST(") + column + QStringLiteral(" AS REAL)")
                                : column + QStringLiteral(" COLLATE ") +
                                      QLatin1String(ImportScratch::kTextCollation);
    const QString direction =
        sortOrder_ == Qt::DescendingOrder ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    // The closing rowid stays ascending even under DESC, so equal values keep the order read.
    return QStringLiteral(" ORDER BY ") + key + direction + QStringLiteral(", rowid");
}

void ImportTableModel::rebuildOrder() {
    beginResetModel();
    blocks_.clear();
    blockAge_.clear();
    order_.clear();
    identity_ = filter_.isEmpty() && sortColumn_ < 0;
    if (identity_) {
        count_ = table_.isEmpty() ? 0 : scratch_.table().rows;
    } else {
        // Only the rowids are held in memory; the cells are still fetched block by block.
        Statement q(scratch_.handle(), QStringLiteral("SELECT rowid FROM ") +
                                           ImportScratch::quotedName(table_) + whereClause() +
                                           orderClause());
        for (int i = 0; i < filter_.size(); ++i)
            q.bind(i + 1, filter_[i].second);
        while (q.step())
            order_.push_back(q.integer(0));
        count_ = qint64(order_.size());
    }
    endResetModel();
}

// Replaces the filter before and keeps the sort; an empty list shows every row again.
qint64 ImportTableModel::setFilter(const QList<QPair<int, QString>>& equal) {
    if (table_.isEmpty())
        return 0;
    filter_ = equal;
    rebuildOrder();
    return count_;
}

void ImportTableModel::sortByColumn(int column, Qt::SortOrder order) {
    if (table_.isEmpty() || column < 0 || column >= headings_.size())
        return;
    sortColumn_ = column;
    sortOrder_ = order;
    rebuildOrder();
}

// SQLite looks for the first hit under the view's own filter and order, and the rowid found is
// then turned back into a view row.
int ImportTableModel::findPrefix(int column, const QString& text) const {
    if (table_.isEmpty() || count_ == 0 || column < 0 || column >= headings_.size())
        return -1;
    const QString c = ImportScratch::columnName(column);
    QString where = whereClause();
    where += (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + c +
             QStringLiteral(" IS NOT NULL AND substr(") + c +
             QStringLiteral(", 1, length(?)) = ? COLLATE ") +
             QLatin1String(ImportScratch::kTextCollation);
    Statement q(scratch_.handle(), QStringLiteral("SELECT rowid FROM ") +
                                       ImportScratch::quotedName(table_) + where + orderClause() +
                                       QStringLiteral(" LIMIT 1"));
    int bound = 0;
    for (const auto& f : filter_)
        q.bind(++bound, f.second);
    // Bound twice: once for length(?), once for the comparison. "ab" is compared with the first
    // two characters, an empty text with none, so it matches any value but Null.
    q.bind(++bound, text);
    q.bind(++bound, text);
    if (!q.step())
        return -1;
    const qint64 rowid = q.integer(0);
    // Relies on rowids running from 1 without gaps, as rowIdAt does.
    if (identity_)
        return int(rowid - 1);
    const auto at = std::find(order_.begin(), order_.end(), rowid);
    return at == order_.end() ? -1 : int(at - order_.begin());
}

qint64 ImportTableModel::rowIdAt(int row) const {
    return identity_ ? qint64(row) + 1 : order_[size_t(row)];
}

// The row must lie within the view, which text() checks. The reference points into the cache, so
// use it before another block is fetched.
const QStringList& ImportTableModel::rowAt(int row) const {
    const int block = row / kBlockRows;
    auto found = blocks_.find(block);
    if (found == blocks_.end()) {
        // The block fetched first goes first, however recently it was read.
        if (blockAge_.size() >= kBlocksKept)
            blocks_.remove(blockAge_.takeFirst());
        QList<QStringList> rows;
        const int first = block * kBlockRows;
        // The last block may be short: with 300 rows, block 2 runs from 256 to 299.
        const int last = int(std::min<qint64>(count_, qint64(first) + kBlockRows)) - 1;
        Statement q(scratch_.handle(), QStringLiteral("SELECT * FROM ") +
                                           ImportScratch::quotedName(table_) +
                                           QStringLiteral(" WHERE rowid = ?"));
        for (int r = first; r <= last; ++r) {
            q.reset();
            q.bind(1, rowIdAt(r));
            QStringList values;
            if (q.step()) {
                for (int c = 0; c < q.columns(); ++c)
                    values << q.text(c);
            }
            // A row that could not be read still adds an empty list, so the rows after it keep
            // their places.
            rows << values;
        }
        found = blocks_.insert(block, rows);
        blockAge_ << block;
    }
    static const QStringList none;
    const int within = row - block * kBlockRows;
    return within < found->size() ? (*found)[within] : none;
}

QString ImportTableModel::text(int row, int column) const {
    if (row < 0 || row >= count_ || column < 0)
        return {};
    const QStringList& values = rowAt(row);
    return column < values.size() ? values[column] : QString();
}

int ImportTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(count_);
}

int ImportTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || table_.isEmpty() ? 0 : int(headings_.size());
}

QVariant ImportTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return text(index.row(), index.column());
}
