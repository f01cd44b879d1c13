#pragma once
#include <QString>

// Brings an existing instrument database up to the current table layout: the
// parameters table gains the resolution fields it lacks. Does nothing when no
// file exists at the path; every failure is passed over.
void OpenInstrumentDatabase(const QString& path);

// Field tables of the instrument database's tables, filled once at start-up.
void DefineInstrumentFields();
void DefineParameterFields();
