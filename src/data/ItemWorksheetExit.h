#pragma once
// What the item update worksheet hands back when it closes, apart from its
// window. The window saves the item sort key and unloads afterwards.
#include "data/RecordSet.h"
#include "model/analysis/StateGroups.h"

struct ItemRecord;

// Return: TransferItem.ItemIndex becomes the current row's "Item Index" (-1
// without a current row) and ErrorFlag is set.
void ReturnFromItemWorksheet(Session& session, const RecordSet& items);
void ReturnFromItemWorksheet(ItemRecord& transferItem, bool& errorFlag, const RecordSet& items);

// Select: the current item into TransferItem and TemplateItem, the parameter
// chosen in the parameter update worksheet (ParameterEditFlag) or a cleared
// one into TransferParameter, both into the side of CurrentParameterKind with
// its SelectedItemIndex, and AnalysisChanged set; ErrorFlag as it was. False,
// with nothing changed, when there is no current row.
bool SelectFromItemWorksheet(Analysis& analysis, Session& session, Settings& settings,
                             const RecordSet& items);
