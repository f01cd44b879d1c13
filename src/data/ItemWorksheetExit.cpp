/*
 * Handles the two ways out of the item worksheet: returning, which only notes the current item,
 * and selecting, which loads that item and makes it the subject or measuring side of the analysis.
 * The parts passed to the selection refer to the session's own records and flags, so its results
 * land there directly.
 */
#include "data/ItemWorksheetExit.h"

#include "data/ParameterLoading.h"
#include "model/RecordProcedures.h"
#include "model/State.h"

void ReturnFromItemWorksheet(ItemRecord& transferItem, bool& errorFlag, const RecordSet& items) {
    // No current row gives -1; the flag below is raised either way.
    transferItem.ItemIndex = items.currentRow() < 0 ? -1 : items.keyAt(items.currentRow());
    errorFlag = true;
}

ItemWorksheetSelectParts itemWorksheetSelectPartsOf(Analysis& analysis, Session& session,
                                                    const Settings& settings, ParameterSide side) {
    return itemWorksheetSelectPartsOf(analysis, session, settings, side, session.TransferItem,
                                      session.TransferParameter);
}

ItemWorksheetSelectParts itemWorksheetSelectPartsOf(Analysis& analysis, Session& session,
                                                    const Settings& settings, ParameterSide side,
                                                    ItemRecord& transferItem,
                                                    ParameterRecord& transferParameter) {
    return {.records = analysis.records,
            .copies = recordCopiesOf(session, transferItem, transferParameter),
            .side = side,
            .errorFlag = session.ErrorFlag,
            .parameterEditFlag = session.ParameterEditFlag,
            .analysisChanged = session.AnalysisChanged,
            .dateFormat = settings.DateFormatString};
}

bool SelectFromItemWorksheet(const ItemWorksheetSelectParts& parts, const RecordSet& items) {
    if (items.currentRow() < 0)
        return false;
    const RecordCopies& c = parts.copies;
    // Only a flag raised during the call below means that the row failed to load; one already up
    // does not stop the selection.
    const bool errorBefore = parts.errorFlag;
    ShowInstrumentItem({.transferItem = c.transferItem,
                        .errorFlag = parts.errorFlag,
                        .templateParameter = c.templateParameter,
                        .dateFormat = parts.dateFormat},
                       items);
    if (parts.errorFlag && !errorBefore) {
        // The row could not be read (told): nothing is taken.
        return false;
    }
    PutTemplateUnitID(c);
    // While a parameter is being edited, the transfer record keeps its contents.
    if (!parts.parameterEditFlag)
        ClearParameterRecord(c.transferParameter);
    if (parts.side == ParameterSide::Subject) {
        // The item index was filled in by ShowInstrumentItem, so this must follow it. Slot 0 is
        // the subject, slot 1 the measuring side.
        c.subjectItem.ItemIndex = c.transferItem.ItemIndex;
        c.selectedItemIndex[0] = c.transferItem.ItemIndex;
        StoreParameterOf(parts.records, c, true);
    } else {
        c.measuringItem.ItemIndex = c.transferItem.ItemIndex;
        c.selectedItemIndex[1] = c.transferItem.ItemIndex;
        StoreParameterOf(parts.records, c, false);
    }
    // Reached only after a full selection; both early returns leave this flag as it was.
    parts.analysisChanged = true;
    return true;
}
