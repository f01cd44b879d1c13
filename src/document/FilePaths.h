#pragma once
// Path texts taken apart without touching the file system; "/" separates
// the folders.
#include <QString>

// The folder part of a path: the text before the last separator of the
// trimmed path ("/" for a file in the root folder); the whole path when it
// has no separator, empty for an empty or blank path.
QString GetFolder(const QString& path);

// The file name after the last separator of the trimmed path; empty for
// "(Untitled)", for an empty path and for a path without a separator.
QString GetFileName(const QString& path);

// The extension after the last period of the path, trimmed, when it has
// exactly three characters; else empty.
QString GetFileExtension(const QString& path);

// Trims path and extension; when neither is empty, forces the extension onto
// the path (unless only its case differs) and sets fileName and folder.
void NormalizeFilePath(QString& path, QString& fileName, QString& folder, QString& extension);
