#include "data/ItemWorksheetExit.h"

#include "data/ParameterLoading.h"
#include "model/RecordProcedures.h"
#include "model/State.h"

void ReturnFromItemWorksheet(Session& session, const RecordSet& items) {
    ReturnFromItemWorksheet(session.TransferItem, session.ErrorFlag, items);
}

void ReturnFromItemWorksheet(ItemRecord& transferItem, bool& errorFlag, const RecordSet& items) {
    transferItem.ItemIndex = items.currentRow() < 0 ? -1 : items.keyAt(items.currentRow());
    errorFlag = true;
}

bool SelectFromItemWorksheet(Analysis& analysis, Session& session, Settings& settings,
                             const RecordSet& items) {
    if (items.currentRow() < 0)
        return false;
    const bool errorBefore = session.ErrorFlag;
    ShowInstrumentItem(itemShowPartsOf(session, settings), items);
    if (session.ErrorFlag && !errorBefore) {
        // The row could not be read (told): nothing is taken.
        return false;
    }
    PutTemplateUnitID(session);
    if (!session.ParameterEditFlag)
        ClearParameterRecord(session);
    if (session.CurrentParameterKind == QLatin1String("SU")) {
        session.SUItem.ItemIndex = session.TransferItem.ItemIndex;
        session.SelectedItemIndex[0] = session.TransferItem.ItemIndex;
        StoreSUUnitID(analysis, session);
        StoreSUParameter(analysis, session);
    } else if (session.CurrentParameterKind == QLatin1String("MTE")) {
        session.MTEItem.ItemIndex = session.TransferItem.ItemIndex;
        session.SelectedItemIndex[1] = session.TransferItem.ItemIndex;
        StoreMTEUnitID(analysis, session);
        StoreMTEParameter(analysis, session);
    }
    session.AnalysisChanged = true;
    return true;
}
