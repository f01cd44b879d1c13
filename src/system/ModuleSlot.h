#pragma once
// Upkeep of the module slots: emptying a slot, removing a parameter row and
// removing a module from the chain. A module's own values and rows move
// whole (ChainModule, ParameterRow); every other field that belongs to a slot
// or to one of its rows stands in one table (ModuleSlot.cpp), so that a row or
// a module takes all of its data with it when it moves (its correlations,
// notes, file, digital sampling, interface and computation tables) and an
// insertion can run the same table the other way.
#include <optional>

#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"

// Returns slot s (0 to 13) to its empty state. ModuleFilePath and the
// module input's uncertainty, coefficient and component are left to the
// caller, as are the other slots.
void ResetSystemModule(Analysis& analysis, Session& session, int s);

// Removes row r (1 to 30) of module m: the rows below move up with
// everything they hold and row 30 is emptied. A row or module outside the
// tables is refused and nothing changes.
std::optional<Refusal> DeleteModuleParameterRow(Analysis& analysis, Session& session, int m,
                                                int r);

// Opens an empty row at row r (1 to 30) of module m: that row and the ones
// below move down one with everything they hold, what row 30 held is lost
// (callers refuse that for a parameter), and the row opened takes the
// inserted-row values and no correlations.
std::optional<Refusal> InsertModuleParameterRow(Analysis& analysis, Session& session, int m,
                                                int r);

// Opens an empty module at slot k (1 to ModuleCount): it and the later
// modules move up one slot with everything they hold and ModuleCount grows
// by one; the new module is k. Refused with 10 modules; all or nothing like
// the deletion.
std::optional<Refusal> InsertSystemModule(Analysis& analysis, Session& session, int k);

// Removes module k (1 to ModuleCount) from the chain: the later modules move
// down one slot with everything they hold, the last slot is emptied and
// ModuleCount drops by one (never below 1); the module before (or module 1)
// is the one to show. All or nothing: a refused or failed deletion leaves
// every table as it was. The caller rebuilds its module list.
std::optional<Refusal> DeleteSystemModule(Analysis& analysis, Session& session, int k);

// The hourglass pointer while a module command works.
class ModuleBusyPointer {
public:
    ModuleBusyPointer();
    ~ModuleBusyPointer();
    ModuleBusyPointer(const ModuleBusyPointer&) = delete;
    ModuleBusyPointer& operator=(const ModuleBusyPointer&) = delete;
};
