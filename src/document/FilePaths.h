#pragma once
// Path texts taken apart without touching the file system.
#include <QString>

// The folder part of a path: the text before the last separator of the
// trimmed path ("/" for a file in the root folder); the whole path when it
// has no separator, empty for an empty path.
QString GetFolder(const QString& path);

// The file name after the last separator; empty for "(Untitled)", for an
// empty path and for a path without a separator.
QString GetFileName(const QString& path);
