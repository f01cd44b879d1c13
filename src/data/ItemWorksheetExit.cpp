#include "data/ItemWorksheetExit.h"

#include "data/ParameterLoading.h"
#include "model/RecordProcedures.h"
#include "model/State.h"

void ReturnFromItemWorksheet(const RecordSet& items) {
    TransferItem.ItemIndex = items.currentRow() < 0 ? -1 : items.keyAt(items.currentRow());
    ErrorFlag = true;
}

bool SelectFromItemWorksheet(const RecordSet& items) {
    if (items.currentRow() < 0)
        return false;
    const bool errorBefore = ErrorFlag;
    ShowInstrumentItem(items);
    if (ErrorFlag && !errorBefore) {
        // The row could not be read (told): nothing is taken.
        return false;
    }
    PutTemplateUnitID();
    if (!ParameterEditFlag)
        ClearParameterRecord();
    if (CurrentParameterKind == QLatin1String("SU")) {
        SUItem.ItemIndex = TransferItem.ItemIndex;
        SelectedItemIndex[0] = TransferItem.ItemIndex;
        StoreSUUnitID();
        StoreSUParameter();
    } else if (CurrentParameterKind == QLatin1String("MTE")) {
        MTEItem.ItemIndex = TransferItem.ItemIndex;
        SelectedItemIndex[1] = TransferItem.ItemIndex;
        StoreMTEUnitID();
        StoreMTEParameter();
    }
    AnalysisChanged = true;
    return true;
}
