#pragma once
// The system module file (".mdl"): one module slot in the item notation of
// the analysis file, windows-1252 with CR LF lines. The first line holds the
// text "ZVKSYSMOD" and the version 0.2.
#include <QByteArray>
#include <QString>

#include "document/ModuleFileMagic.h"
#include "model/analysis/StateGroups.h"

class ItemReader;

// The file's bytes for slot m (1 to 10). Throws std::out_of_range for a slot
// whose counts no file could carry.
QByteArray ModuleFileBytes(Analysis& analysis, Session& session, int m);

// Writes slot m to path, replacing an existing file only once the new one is
// complete. A failure shows "Error writing module file" with the path; the
// old file stays as it was. Neither the slot nor AnalysisChanged change.
// False on failure or for a blank path.
bool WriteModuleFile(Analysis& analysis, Session& session, const QString& path, int m);

// Reads the file at path into slot m (1 to 10), replacing the slot's content,
// and sets the input description of slot m - 1. The whole file is read and
// checked first: a file that is no module file shows "Not a valid System
// Module Library file.", a damaged one "Error reading module file" with the
// path; both return false and leave every table as it was.
// A file that ends before its notes reads with empty notes.
bool ReadModuleFile(Analysis& analysis, Session& session, const QString& path, int m);

// One counted note: its length as a number item, then exactly that many
// characters (line breaks included) and the line end after them.
QString ReadModuleCountedText(ItemReader& in);
