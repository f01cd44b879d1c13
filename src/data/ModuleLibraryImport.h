#pragma once
// A module library of the original program (a Jet database) is imported
// once into a library of ours beside it, read through the Access reader
// (the MDB Tools ODBC driver), and that library is opened in its place.
#include <QString>
#include <QStringList>
#include <optional>

struct LibraryImportResult {
    bool ok = false;
    QString why;          // when not ok: what stopped the import
    QStringList notRead;  // what of the original could not be taken over
};

// The library of ours made from the original at source: its name with
// " (imported).mdb" in place of its extension, in its folder.
QString importedLibraryPath(const QString& source);

// Reads the four tables of the original into a new library at target, the
// indexes kept so that the modules keep their parameters. Made under
// another name and put in place whole: a failure leaves no library at target.
LibraryImportResult importOriginalModuleLibrary(const QString& source, const QString& target);

// The library to open for a chosen file: the file itself when it is a
// library of ours; for an original one, the library imported from it (made
// now, or found from an earlier import), with a message naming it and what
// could not be read; nothing, after its message, for any other file.
std::optional<QString> moduleLibraryToOpen(const QString& chosen);
