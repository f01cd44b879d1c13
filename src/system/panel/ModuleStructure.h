#pragma once
// Inserting and deleting the parameter rows and the modules of the chain from
// either System Model view. The rows and modules move through the slot upkeep
// (system/ModuleSlot.h) with everything they hold. The views commit what
// they show into the tables first, call these and then show the module from
// the tables again.
#include <QString>
#include <optional>

#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"

struct ModulePanelFiles;

inline const QString kModuleInsertNotice =
    QStringLiteral("You may need to update parameter names/values following module insert.");
inline const QString kModuleDeleteQuestion = QStringLiteral(
    "Are you sure you want to delete this module?\r\n"
    "(You may need to update parameter names/values.)");
inline const QString kParameterDeleteTitle = QStringLiteral("Warning");

// Inserts `count` empty rows at row `first` (1 to 30) of module m: the rows from `first` on move down with everything they
// hold, the new rows take the inserted-row values, and the module is
// recomputed. A row that would be pushed past row 30 while it holds a
// parameter is never lost: the insertion is refused with a message naming
// it. False (and the message shown) when refused; the tables are then as
// they were. Sets AnalysisChanged otherwise.
bool InsertModuleParameterRows(Analysis& analysis, Session& session, int m, int first, int count);

// The question before rows `first` to `first + count - 1` of module m are
// deleted; none when none of them holds a parameter.
std::optional<QString> ParameterDeletionQuestion(const Analysis& analysis, int m, int first,
                                                 int count);

// Deletes rows `first` to `first + count - 1` of module m: the rows after
// them move up with everything they hold, the last rows are emptied, and
// the module is recomputed. Refused with a message (false, nothing changed)
// for rows outside 1 to 30 or when neither those rows nor any after them
// hold anything. Sets AnalysisChanged otherwise.
bool DeleteModuleParameterRows(Analysis& analysis, Session& session, int m, int first, int count);

// The module buttons. Each works on the tables and the equation-file tie of
// the panel; the view has committed the module it shows (its tie's path in
// ModuleTitle) and shows the module they name afterwards. A refusal leaves
// every table as it was.
//
// Insert Module: an empty module at slot m, the one to show.
std::optional<Refusal> InsertModule(Analysis& analysis, Session& session, int m,
                                    ModulePanelFiles& files);
// Delete Module: module m goes; `shown` receives the module to show (the one
// before it, or module 1).
std::optional<Refusal> DeleteModule(Analysis& analysis, Session& session, int m,
                                    ModulePanelFiles& files, int& shown);
// Add Module: an emptied slot after the last module; the view then selects
// module ModuleCount. Refused with 10 modules.
std::optional<Refusal> AddModule(Analysis& analysis, Session& session);

// The closing step of the three buttons: with the series system option set,
// modules 1 to ModuleCount - 1 weigh 0.
void ApplySeriesSystemWeights(Analysis& analysis);
