#pragma once
// The procedures over the record copies: clearing the transfer copy to its
// defaults, backing it up and restoring it around a cancelled edit, and the
// copies between the transfer copy, the template copy and the two parameter
// stores (SU: subject parameter, MTE: measuring parameter).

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
