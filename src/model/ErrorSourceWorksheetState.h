#pragma once
// The process-wide values of the error-source worksheet: the module rows'
// worksheet items that no other window keeps, the degrees-of-freedom
// calculator's result per root variable, the worksheet's flags for its
// openers, and its two screen keys. resetProcessState() resets them with the
// rest of the state.
#include <array>

#include "model/State.h"

// The equipment used list's chosen row: cells 1 to 25 (cell 0 unused).
using EquipmentRowCells = std::array<QString, 26>;

#define VELMORAN_ERROR_SOURCE_WORKSHEET_STATE(X) \
    X(DoubleTable2, ModuleWorksheetExpandedUncertainty, 13, 31) \
    /* Type B degrees of freedom plus 1; 0 for infinite */ \
    X(DoubleTable2, ModuleLimitDegFreedom, 13, 31) \
    X(TextTable2, ModuleLimitDegFreedomFormat, 13, 31) \
    X(IntegerTable2, ModuleWorksheetUnitDigitOffset, 13, 31) \
    X(IntegerTable2, ModuleWorksheetUseImported, 13, 31) \
    X(DoubleTable2, ModuleDofCalcResult, 13, 31) \
    X(DoubleList, UserDofCalcResult) \
    /* set by the worksheet's Cancel in the module context; the opener clears it */ \
    X(bool, UserSpreadsheetExit, false) \
    X(bool, UserSpreadsheetLoaded, false) \
    /* the error-source report includes the notes of the source */ \
    X(bool, PrintVariableComments, false) \
    /* the closing worksheet's change mark, and set by OK in the user context: */ \
    /* the user-defined worksheet can no longer be cancelled */ \
    X(bool, UserSpreadsheetMode, false) \
    X(bool, UserWorksheetRowsChanged, false) \
    /* the equipment used list's hand-off: set by its Select, columns 1 to 25 */ \
    X(bool, EquipmentListAccepted, false) \
    X(EquipmentRowCells, SelectedEquipmentRow)

struct ErrorSourceWorksheetState {
    VELMORAN_ERROR_SOURCE_WORKSHEET_STATE(VM_STATE_MEMBER)
};

inline ErrorSourceWorksheetState gErrorSourceWorksheetState;

#define VM_ERROR_SOURCE_ALIAS(type, name, ...) inline type& name = gErrorSourceWorksheetState.name;
VELMORAN_ERROR_SOURCE_WORKSHEET_STATE(VM_ERROR_SOURCE_ALIAS)
#undef VM_ERROR_SOURCE_ALIAS

namespace Screen {
// The error-source worksheet, and the key that the degrees-of-freedom
// calculator is opened under from it: the two are spelt differently and
// compared exactly.
inline const QString UserSpreadSheet = QStringLiteral("UserSpreadSheet");
inline const QString UserSpreadsheetCalculator = QStringLiteral("UserSpreadsheet");
}  // namespace Screen
