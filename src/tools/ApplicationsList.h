#pragma once
// The user's list of external applications: entries of a name, the program's
// path and the extension of its documents, kept in "Include/Selected
// Apps.ss3" under the home folder. The rules that add, update and remove
// entries answer the user as the external applications window shows them;
// every comparison is exact and case-sensitive on the whole text.
#include <QList>
#include <QString>

struct ApplicationEntry {
    QString name;
    QString path;
    QString extension;
    bool operator==(const ApplicationEntry&) const = default;
};

class ApplicationsList {
public:
    // Rows from 1 in stored order.
    int rowCount() const { return int(rows_.size()); }
    const ApplicationEntry& row(int r) const { return rows_[r - 1]; }
    const QList<ApplicationEntry>& rows() const { return rows_; }
    void setRows(QList<ApplicationEntry> rows) { rows_ = std::move(rows); }

    // The first row whose column (1 name, 2 path, 3 extension) equals text,
    // when that row has a path; 0 otherwise.
    int FindAppRow(const QString& text, int column) const;
    // The extension of the entry with that name; empty when there is none.
    QString AppExtension(const QString& name) const;
    // The stored path of the entry with that name; empty when there is none.
    QString AppPath(const QString& name) const;
    // The names in the order the list shows them.
    QStringList sortedNames() const;

    // The edits: each shows its refusal, asks its question, and tells whether
    // the entries changed. name, path and ext as the boxes hold them.
    bool add(const QString& name, const QString& path, const QString& ext);
    // variant 0 the name (the entry found by its path), 1 the path, 2 the
    // extension (both found by the name).
    bool update(int variant, const QString& name, const QString& path, const QString& ext);
    // Removes the first entry with that name, after the user's Yes.
    bool remove(const QString& name);

    // The list file's path.
    static QString filePath(const QString& homeFolder);
    enum class Load { Read, Missing, Damaged };
    // Reads the list file; a missing or damaged file leaves an empty list.
    Load load(const QString& path);
    // Writes the whole list in one step; false, with the reason, on failure.
    bool save(const QString& path, QString* reason = nullptr) const;

private:
    bool updateName(const QString& name, const QString& path, const QString& ext);
    bool updatePath(const QString& name, const QString& path, const QString& ext);
    bool updateExtension(const QString& name, const QString& path, const QString& ext);

    QList<ApplicationEntry> rows_;
};

// The program file the desktop opens a document of this kind with: the
// first default application of the document's type in the desktop's
// "mimeapps.list" files whose command names a program file that can be run.
// Empty when the desktop names none.
QString associatedProgram(const QString& document);
