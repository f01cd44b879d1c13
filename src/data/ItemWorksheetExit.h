#pragma once
// What the item update worksheet hands back when it closes, apart from its
// window. The window saves the item sort key and unloads afterwards.
#include "data/RecordSet.h"
#include "model/RecordProcedures.h"
#include "model/analysis/StateGroups.h"

struct ItemRecord;
struct ParameterRecords;

// Return: TransferItem.ItemIndex becomes the current row's "Item Index" (-1
// without a current row) and ErrorFlag is set.
void ReturnFromItemWorksheet(ItemRecord& transferItem, bool& errorFlag, const RecordSet& items);

// What Select reads and changes.
struct ItemWorksheetSelectParts {
    ParameterRecords& records;
    RecordCopies copies;
    // The side the item is taken into.
    ParameterSide side;
    bool& errorFlag;
    // ParameterEditFlag: the parameter chosen stays.
    const bool& parameterEditFlag;
    bool& analysisChanged;
    // The settings' DateFormatString, for the item's revision date.
    const QString& dateFormat;
};
ItemWorksheetSelectParts itemWorksheetSelectPartsOf(Analysis& analysis, Session& session,
                                                    const Settings& settings, ParameterSide side);
// The same around the caller's transfer records.
ItemWorksheetSelectParts itemWorksheetSelectPartsOf(Analysis& analysis, Session& session,
                                                    const Settings& settings, ParameterSide side,
                                                    ItemRecord& transferItem,
                                                    ParameterRecord& transferParameter);
// Select: the current item into TransferItem and TemplateItem, the parameter
// chosen in the parameter update worksheet (ParameterEditFlag) or a cleared
// one into TransferParameter, both into the parts' side with
// its SelectedItemIndex, and AnalysisChanged set; ErrorFlag as it was. False,
// with nothing changed, when there is no current row.
bool SelectFromItemWorksheet(const ItemWorksheetSelectParts& parts, const RecordSet& items);
