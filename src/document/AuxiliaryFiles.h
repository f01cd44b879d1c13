#pragma once
// The auxiliary files that an analysis keeps beside its file: the system
// diagram ("dgm"), the system equation ("sqn"), the error equation ("erq")
// and the user scratch pad ("usr"). One open and one Save As dialog serve
// all four kinds; the returned path always carries the kind's extension.
#include <QByteArray>
#include <QString>
#include "model/analysis/StateGroups.h"

// Asks for an existing file of the kind. On success path holds the file and
// ErrorFlag is clear; when the dialog is cancelled, or the path with the
// kind's extension names no file (the user is told), path is unchanged and
// ErrorFlag is set.
void OpenAuxiliaryFile(Session& session, QString& path, const QString& kind);

// Asks where to save a file of the kind; path is the current file or
// "(Untitled)", which starts the dialog in the analysis's folder. On success
// path holds the chosen file with the kind's extension and ErrorFlag is clear;
// a cancel, a refused "Temp" folder or a replacement the user declines leave
// path unchanged and set ErrorFlag.
void SaveAuxiliaryFileAs(Session& session, Settings& settings, QString& path, const QString& kind);

// Replaces the file at path with contents in one step; a failure is reported
// to the user, sets ErrorFlag and leaves the file as it was.
bool WriteAuxiliaryFile(Session& session, const QString& path, const QByteArray& contents);
// The same with the contents of the file at source (which may be path itself).
bool CopyAuxiliaryFile(Session& session, const QString& source, const QString& path);
