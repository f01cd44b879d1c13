#pragma once
// The procedures over the record copies: clearing the transfer copy to its
// defaults, backing it up and restoring it around a cancelled edit, and the
// copies between the transfer copy, the template copy and the two parameter
// stores (SU: subject parameter, MTE: measuring parameter).

#include <QtGlobal>

void ClearItemRecord();
// Leaves the fields that describe the units and display of the last parameter
// (SpecFromDatabase, DisplayUnitOption, TolDisplay, ToleranceUnitFactor,
// UnitsDigits, the three percent units, ResolutionIncrementEntered, the three
// multiplier formats, ReliabilityModelIndex, BiasDataOption) as they are.
void ClearParameterRecord();
void SaveItemRecord();
void RestoreItemRecord();
void CopyParameterBackup();
void RestoreParameterRecord();

// Store -> transfer copy.
void LoadSUUnitID();
void LoadSUParameter();
void LoadMTEUnitID();
void LoadMTEParameter();
// Transfer copy -> store.
void StoreSUUnitID();
void StoreSUParameter();
void StoreMTEUnitID();
void StoreMTEParameter();
// Transfer copy <-> template copy.
void PutTemplateUnitID();
void PutTemplateParameter();
void GetTemplateUnitID();
void GetTemplateParameter();

// Rescales what the current parameter (`CurrentParameterKind`) holds in its
// units by factorFrom / factorTo and shifts its digit counts by digitsFrom -
// digitsTo: the resolution of its store and, for the subject parameter, the
// error-source rows with limits (their digit counts kept at 3 or more). A
// factorTo of 0 is set to 1 first.
void SUDigits(double& factorFrom, qint16 digitsFrom, double& factorTo, qint16 digitsTo);
