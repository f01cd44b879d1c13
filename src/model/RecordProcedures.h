#pragma once
// The procedures over the record copies: clearing the transfer copy to its
// defaults, backing it up and restoring it around a cancelled edit, and the
// copies between the transfer copy, the template copy and the two parameter
// stores (SU: subject parameter, MTE: measuring parameter).

#include <QtGlobal>
#include "model/AnalysisTypes.h"
#include "model/ParameterDisplaySettings.h"
#include "model/ParameterSide.h"
#include "model/Records.h"
#include "model/analysis/StateGroups.h"

struct ItemRecord;
struct ParameterRecord;
struct ParameterRecordFields;
struct MainTable;
struct ParameterRecords;

// The record copies that an edit of a parameter moves between: the stores'
// item records, the transfer, template and backup copies, and the values that
// say which parameter is edited; the side edited is the caller's to name.
struct RecordCopies {
    ItemRecord& subjectItem;
    ItemRecord& measuringItem;
    ItemRecord& transferItem;
    ItemRecord& templateItem;
    ItemRecord& itemBackup;
    ParameterRecord& transferParameter;
    ParameterRecord& templateParameter;
    ParameterRecordBackupType& parameterBackup;
    // Per parameter (0 subject, 1 measuring).
    FlagPair& includeBias;
    LongPair& selectedItemIndex;
    qint16& activeParameterIndex;
    double& measuringTestPoint;
};
// The session's record copies.
RecordCopies recordCopiesOf(Session& session);
// The session's copies around the caller's transfer records.
RecordCopies recordCopiesOf(Session& session, ItemRecord& transferItem,
                            ParameterRecord& transferParameter);

// The item and parameter a chain of windows worked on, into the session's
// transfer copy, where the windows opened after find the last parameter.
void LeaveTransferRecords(Session& session, const ItemRecord& item,
                          const ParameterRecord& parameter);

void ClearItemRecord(Session& session);
// Leaves the fields that describe the units and display of the last parameter
// (SpecFromDatabase, DisplayUnitOption, TolDisplay, ToleranceUnitFactor,
// UnitsDigits, the three percent units, ResolutionIncrementEntered, the three
// multiplier formats, ReliabilityModelIndex, BiasDataOption) as they are.
void ClearParameterRecord(Session& session);
void ClearParameterRecord(ParameterRecord& transferParameter);
// Every field of parameter to its default but the settings, which it takes.
void ClearParameterRecord(ParameterRecord& parameter, const ParameterDisplaySettings& settings);
void SaveItemRecord(Session& session);
void SaveItemRecord(const RecordCopies& copies);
void RestoreItemRecord(Session& session);
void RestoreItemRecord(const RecordCopies& copies);
// The side's include-bias flag and bias sign go with the backup.
void CopyParameterBackup(Analysis& analysis, Session& session, ParameterSide side);
void CopyParameterBackup(const ParameterRecords& records, const RecordCopies& copies,
                         ParameterSide side);
void RestoreParameterRecord(Analysis& analysis, Session& session, ParameterSide side);
void RestoreParameterRecord(ParameterRecords& records, const RecordCopies& copies,
                            ParameterSide side);

// Store -> transfer copy.
void LoadSUUnitID(Analysis& analysis, Session& session);
void LoadSUParameter(Analysis& analysis, Session& session);
void LoadMTEUnitID(Analysis& analysis, Session& session);
void LoadMTEParameter(Analysis& analysis, Session& session);
// The subject's or the measuring parameter's copy into a transfer record of
// the caller's, as the two loads above make it.
void LoadParameterRecord(ParameterRecords& records, bool subject, ParameterRecord& transfer);
// The units words (pct or ppm) of the three percent parts.
void CopyPercentUnits(ParameterRecordFields& to, const ParameterRecordFields& from);
// Both of the subject parameter's loads, or the measuring parameter's.
void LoadParameterOf(Analysis& analysis, Session& session, bool subject);
void LoadParameterOf(ParameterRecords& records, const RecordCopies& copies, bool subject);
// Transfer copy -> store.
void StoreSUUnitID(Analysis& analysis, Session& session);
void StoreSUParameter(Analysis& analysis, Session& session);
void StoreSUParameter(ParameterRecords& records, const RecordCopies& copies);
void StoreMTEUnitID(Analysis& analysis, Session& session);
void StoreMTEParameter(Analysis& analysis, Session& session);
void StoreMTEParameter(ParameterRecords& records, const RecordCopies& copies);
// The subject's unit store, or the measuring parameter's.
void StoreUnitIDOf(ParameterRecords& records, const RecordCopies& copies, bool subject);
// Both of the subject parameter's stores, or the measuring parameter's.
void StoreParameterOf(Analysis& analysis, Session& session, bool subject);
// A measuring parameter without offset units takes the subject's, with its
// unit factor, and without nominal units the subject's.
void DefaultMeasuringUnits(ParameterRecords& records);
void StoreParameterOf(ParameterRecords& records, const RecordCopies& copies, bool subject);
// Transfer copy <-> template copy.
void PutTemplateUnitID(Session& session);
void PutTemplateUnitID(const RecordCopies& copies);
void PutTemplateParameter(Analysis& analysis, Session& session);
void PutTemplateParameter(ParameterRecords& records, const RecordCopies& copies);
void GetTemplateUnitID(Session& session);
// The template's item into the transfer copy, with the template parameter's
// bias data mode.
void GetTemplateUnitID(ItemRecord& templateItem, ItemRecord& transferItem, bool biasDataMode);
void GetTemplateUnitID(const RecordCopies& copies);
void GetTemplateParameter(Analysis& analysis, Session& session);
void GetTemplateParameter(const ParameterRecords& records, const RecordCopies& copies);

// Rescales what the subject parameter (subject set) or the measuring one
// holds in its units by factorFrom / factorTo and shifts its digit counts by
// digitsFrom - digitsTo: the resolution of its store and, for the subject
// parameter, the error-source rows with limits (their digit counts kept at 3
// or more). A factorTo of 0 is set to 1 first.
void SUDigits(ParameterRecords& records, MainTable& mainTable, bool subject, double& factorFrom,
              qint16 digitsFrom, double& factorTo, qint16 digitsTo);
