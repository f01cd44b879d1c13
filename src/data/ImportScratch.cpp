#include "data/ImportScratch.h"

#include <sqlite3.h>

namespace {

const char* const kLoading = "Loading";

QString engineText(sqlite3* db) {
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("No scratch database.");
}

int compareTexts(void*, int lengthA, const void* a, int lengthB, const void* b) {
    const QStringView x(static_cast<const char16_t*>(a), lengthA / 2);
    const QStringView y(static_cast<const char16_t*>(b), lengthB / 2);
    return x.compare(y, Qt::CaseInsensitive);
}

bool readsAsNumber(QStringView text) {
    bool ok = false;
    [[maybe_unused]] const double value = text.trimmed().toDouble(&ok);
    return ok;
}

}  // namespace

ImportScratch::ImportScratch() {
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    sqlite3_create_collation_v2(db_, kTextCollation, SQLITE_UTF16_ALIGNED, nullptr, compareTexts,
                                nullptr);
}

ImportScratch::~ImportScratch() {
    sqlite3_finalize(insert_);
    sqlite3_close(db_);
}

QString ImportScratch::quotedName(const QString& name) {
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString ImportScratch::columnName(int column) {
    return QStringLiteral("c") + QString::number(column + 1);
}

bool ImportScratch::exec(const QByteArray& sql, QString* error) {
    if (!db_) {
        if (error)
            *error = engineText(db_);
        return false;
    }
    if (sqlite3_exec(db_, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    if (error)
        *error = engineText(db_);
    return false;
}

QStringList ImportScratch::tableNames() const {
    QStringList names;
    sqlite3_stmt* q = nullptr;
    if (db_ && sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master WHERE type = 'table'", -1,
                                  &q, nullptr) == SQLITE_OK) {
        while (sqlite3_step(q) == SQLITE_ROW)
            names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
    }
    sqlite3_finalize(q);
    return names;
}

bool ImportScratch::beginFill(const QStringList& headings, QString* error) {
    abandonFill();
    if (headings.isEmpty()) {
        if (error)
            *error = QStringLiteral("The source has no fields.");
        return false;
    }
    if (headings.size() > kMostColumns) {
        if (error)
            *error = QStringLiteral("The source has %1 fields; at most %2 can be read.")
                         .arg(headings.size())
                         .arg(kMostColumns);
        return false;
    }
    QString create = QStringLiteral("CREATE TABLE ") + quotedName(QLatin1String(kLoading)) + " (";
    QString insert =
        QStringLiteral("INSERT INTO ") + quotedName(QLatin1String(kLoading)) + " VALUES (";
    for (int c = 0; c < headings.size(); ++c) {
        create += (c ? QStringLiteral(", ") : QString()) + columnName(c);
        insert += c ? QStringLiteral(", ?") : QStringLiteral("?");
    }
    create += QLatin1Char(')');
    insert += QLatin1Char(')');
    if (!exec("DROP TABLE IF EXISTS \"Loading\"", error) || !exec("BEGIN", error))
        return false;
    if (!exec(create.toUtf8().constData(), error) ||
        sqlite3_prepare_v2(db_, insert.toUtf8().constData(), -1, &insert_, nullptr) != SQLITE_OK) {
        if (error && error->isEmpty())
            *error = engineText(db_);
        sqlite3_finalize(insert_);
        insert_ = nullptr;
        exec("ROLLBACK", nullptr);
        return false;
    }
    filling_ = ImportTable{};
    filling_.headings = headings;
    inFill_ = true;
    return true;
}

bool ImportScratch::bindAndStep(QString* error) {
    const int rc = sqlite3_step(insert_);
    sqlite3_reset(insert_);
    sqlite3_clear_bindings(insert_);
    if (rc != SQLITE_DONE) {
        if (error)
            *error = engineText(db_);
        return false;
    }
    ++filling_.rows;
    return true;
}

bool ImportScratch::addRow(const QStringList& values, QString* error) {
    if (!inFill_ || values.size() != filling_.headings.size()) {
        if (error)
            *error = QStringLiteral("The row does not fit the table.");
        return false;
    }
    for (int c = 0; c < values.size(); ++c) {
        const QString& v = values[c];
        if (v.isEmpty())
            continue;  // stays Null
        sqlite3_bind_text16(insert_, c + 1, v.utf16(), int(v.size() * 2), SQLITE_STATIC);
    }
    return bindAndStep(error);
}

bool ImportScratch::addRow(const QVariantList& values, QString* error) {
    if (!inFill_ || values.size() != filling_.headings.size()) {
        if (error)
            *error = QStringLiteral("The row does not fit the table.");
        return false;
    }
    QStringList texts;
    texts.reserve(values.size());
    for (int c = 0; c < values.size(); ++c) {
        const QVariant& v = values[c];
        texts << (v.isNull() ? QString() : v.toString());
        const QString& t = texts.back();
        if (t.isEmpty())
            continue;
        sqlite3_bind_text16(insert_, c + 1, t.utf16(), int(t.size() * 2), SQLITE_STATIC);
    }
    return bindAndStep(error);
}

bool ImportScratch::commitFill(const QString& name, QString* error) {
    if (!inFill_)
        return false;
    sqlite3_finalize(insert_);
    insert_ = nullptr;
    // name and the former table's name are ours (the type's link name).
    bool ok = true;
    if (!table_.name.isEmpty())
        ok = exec((QStringLiteral("DROP TABLE IF EXISTS ") + quotedName(table_.name)).toUtf8(),
                  error);
    if (ok && name != table_.name)
        ok = exec((QStringLiteral("DROP TABLE IF EXISTS ") + quotedName(name)).toUtf8(), error);
    if (ok)
        ok =
            exec((QStringLiteral("ALTER TABLE \"Loading\" RENAME TO ") + quotedName(name)).toUtf8(),
                 error);
    if (ok)
        ok = exec("COMMIT", error);
    inFill_ = false;
    if (!ok) {
        exec("ROLLBACK", nullptr);
        return false;
    }
    table_ = filling_;
    table_.name = name;
    numeric_ = QList<int>(table_.headings.size(), -1);
    filling_ = ImportTable{};
    return true;
}

void ImportScratch::abandonFill() {
    if (!inFill_)
        return;
    sqlite3_finalize(insert_);
    insert_ = nullptr;
    exec("ROLLBACK", nullptr);
    exec("DROP TABLE IF EXISTS \"Loading\"", nullptr);
    inFill_ = false;
    filling_ = ImportTable{};
}

void ImportScratch::clear() {
    abandonFill();
    if (!table_.name.isEmpty())
        exec((QStringLiteral("DROP TABLE IF EXISTS ") + quotedName(table_.name)).toUtf8(), nullptr);
    table_ = ImportTable{};
    numeric_.clear();
}

bool ImportScratch::isNumericColumn(int column) const {
    if (column < 0 || column >= numeric_.size() || table_.name.isEmpty())
        return false;
    if (numeric_[column] < 0) {
        bool numeric = true;
        sqlite3_stmt* q = nullptr;
        const QString sql = QStringLiteral("SELECT ") + columnName(column) +
                            QStringLiteral(" FROM ") + quotedName(table_.name) +
                            QStringLiteral(" WHERE ") + columnName(column) +
                            QStringLiteral(" IS NOT NULL");
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &q, nullptr) == SQLITE_OK) {
            while (numeric && sqlite3_step(q) == SQLITE_ROW) {
                const void* t = sqlite3_column_text16(q, 0);
                numeric = t && readsAsNumber(QStringView(static_cast<const char16_t*>(t),
                                                         sqlite3_column_bytes16(q, 0) / 2));
            }
        } else {
            numeric = false;
        }
        sqlite3_finalize(q);
        numeric_[column] = numeric ? 1 : 0;
    }
    return numeric_[column] == 1;
}
