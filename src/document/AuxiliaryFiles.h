#pragma once
// The auxiliary files that an analysis keeps beside its file: the system
// diagram ("dgm"), the system equation ("sqn"), the error equation ("erq")
// and the user scratch pad ("usr"). One open and one Save As dialog serve
// all four kinds; the returned path always carries the kind's extension.
#include <QByteArray>
#include <QString>
#include "document/FileOutcome.h"
#include "model/analysis/StateGroups.h"

// The folders the dialogs start in and refuse.
struct AuxiliaryFolders {
    const QString& analysisFolder;
    const QString& homeFolder;
};

// Asks for an existing file of the kind. Done: path holds the file.
// Cancelled (the dialog), or failed when the path with the kind's extension
// names no file (the user is told): path is unchanged.
FileOutcome OpenAuxiliaryFile(const AuxiliaryFolders& folders, QString& path, const QString& kind);
FileOutcome OpenAuxiliaryFile(Session& session, QString& path, const QString& kind);

// Asks where to save a file of the kind; path is the current file or
// "(Untitled)", which starts the dialog in the analysis's folder. Done: path
// holds the chosen file with the kind's extension. A cancel or a replacement
// the user declines (cancelled) and a refused "Temp" folder (failed) leave
// path unchanged.
FileOutcome SaveAuxiliaryFileAs(const AuxiliaryFolders& folders, QString& path,
                                const QString& kind);
FileOutcome SaveAuxiliaryFileAs(Session& session, Settings& settings, QString& path,
                                const QString& kind);

// Replaces the file at path with contents in one step; a failure is reported
// to the user, returns false and leaves the file as it was.
bool WriteAuxiliaryFile(const QString& path, const QByteArray& contents);
// The same with the contents of the file at source (which may be path itself).
bool CopyAuxiliaryFile(const QString& source, const QString& path);
