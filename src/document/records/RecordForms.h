#pragma once
// The forms in which the analysis file (and the other files of the program
// that share them) carries counted strings and texts and the item and
// parameter records of the transfer copy.
#include <QString>
#include "model/analysis/StateGroups.h"

struct Analysis;
class ItemReader;
class ItemWriter;
struct ItemRecord;
struct ParameterRecord;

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

// An item and a parameter record in the current form (version 1.39).
void WriteItemRecord(ItemWriter& out, const ItemRecord& item);
void WriteParameterRecord(ItemWriter& out, Analysis& analysis, const ParameterRecord& parameter);
// Into the records; an entry that the file's version (AnalysisFileVersion)
// does not carry keeps the record's value.
void ReadItemRecord(ItemReader& in, const Analysis& analysis, ItemRecord& item);
void ReadParameterRecord(ItemReader& in, Analysis& analysis, ParameterRecord& parameter);
