#pragma once
// The forms in which the analysis file (and the other files of the program
// that share them) carries counted strings and texts and the item and
// parameter records of the transfer copy.
#include <QString>
#include "model/analysis/StateGroups.h"

struct Analysis;
class ItemReader;
class ItemWriter;

// Trimmed length as a Long line, then, when not empty, the trimmed text as a
// text line. A line break cannot travel in this form: each one becomes a blank.
void WriteCountedString(const QString& text, ItemWriter& out);
// Length as a Long line, then, when not empty, the whole text and a line end.
void WriteCountedText(const QString& text, ItemWriter& out);
QString ReadCountedString(ItemReader& in);
// Both read a counted text by its character count; the forms of files before
// version 1.16 included.
QString ReadCountedText(ItemReader& in, const Analysis& analysis);
// The current form alone, for the files that have no earlier one: the
// analysis file opened last has no say in how they read.
QString ReadCountedTextOwnForm(ItemReader& in);
QString ReadNotesText(ItemReader& in, const Analysis& analysis);

// TransferItem and TransferParameter in the current form (version 1.39).
void WriteItemRecord(ItemWriter& out, Session& session);
void WriteParameterRecord(ItemWriter& out, Session& session, Analysis& analysis);
// Into TransferItem and TransferParameter; an entry that the file's version
// (AnalysisFileVersion) does not carry keeps the transfer copy's value.
void ReadItemRecord(ItemReader& in, Session& session, Analysis& analysis);
void ReadParameterRecord(ItemReader& in, Session& session, Analysis& analysis);
