#pragma once
#include "model/analysis/StateGroups.h"

struct ParameterRecords;
struct RecordCopies;
// Whether the parameter in the template differs from a reference: from the
// backups taken when the template, the bias worksheet or the database window
// was set up (floating-point fields within a tolerance of their own), and
// from the transfer copy as last exchanged with the store (exactly).

// Copies the template into the transfer copy and sets `AnalysisChanged` when
// any compared field differs from `ItemRecordBackup` / `ParameterRecordBackup`;
// never clears it.
void CompareTemplateWithBackup(Analysis& analysis, Session& session);
void CompareTemplateWithBackup(const ParameterRecords& records, const RecordCopies& copies,
                               bool& analysisChanged);

// True when the template copy differs from the transfer copy; kindIndex (0
// subject, 1 measuring) chooses the include-bias flag. Writes nothing.
bool TemplateDiffersFromTransfer(Analysis& analysis, Session& session, int kindIndex);
