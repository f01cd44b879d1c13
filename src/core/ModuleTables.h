#pragma once
// The bounds and the counting rule of the system module tables: every slot
// and row index a command takes is checked here before it reaches a table.
#include <QString>
#include <optional>

#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"

struct SystemChain;

// Slots 0 to 13: 1 to 10 the chain, 0 the system input, 12 the main analysis.
inline constexpr int kLastModuleSlot = 13;
inline constexpr int kLastChainModule = 10;
// Parameter rows 1 to 30; row 31 is the module's input row.
inline constexpr int kLastParameterRow = 30;
inline constexpr int kModuleInputRow = 31;

// The plain text of a stored equation (rich text or plain), its lines ending
// in "\r\n" as the equation procedures read them.
QString StoredEquationText(const QString& rtf);

// The refusal of a slot (lowest to 13) or row (1 to 31) outside the tables;
// none for one inside.
// Checked where called: every evaluation of a recompute asks.
Refusal ModuleSlotRefusalOf(int slot);
Refusal ModuleRowRefusalOf(int row);
Refusal ModuleRowCountRefusalOf(int rows);
inline std::optional<Refusal> ModuleSlotRefusal(int slot, int lowest = 0) {
    if (slot >= lowest && slot <= kLastModuleSlot)
        return std::nullopt;
    return ModuleSlotRefusalOf(slot);
}
inline std::optional<Refusal> ModuleRowRefusal(int row) {
    if (row >= 1 && row <= kModuleInputRow)
        return std::nullopt;
    return ModuleRowRefusalOf(row);
}
// The refusal of a stored count of parameter rows outside 0 to 30.
inline std::optional<Refusal> ModuleRowCountRefusal(int rows) {
    if (rows >= 0 && rows <= kLastParameterRow)
        return std::nullopt;
    return ModuleRowCountRefusalOf(rows);
}

// The number of modules of the chain: slots 1 to 10 that were shown or
// whose output value or uncertainty is not 0 (unused slots between them are
// simply not counted).
int CountUsedModules(const SystemChain& system);
// Sets ModuleCount by that rule.
void CountUsedEntries(SystemChain& system);
