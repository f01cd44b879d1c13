#pragma once
// What the item update worksheet shows, apart from its window: the menus per
// opener, the field of each box, the boxes of the current `Instruments` row,
// the position text of its data control, and the boxes filled from the
// parameter template's item.
#include <QString>
#include <array>
#include <optional>

#include "data/InstrumentBrowser.h"
#include "data/ItemStore.h"
#include "data/RecordSet.h"
#include "model/analysis/StateGroups.h"
#include "platform/Variant.h"

struct ItemWorksheetMenus {
    bool database = true;   // the "&Database" menu
    bool select = true;     // "Se&lect"
    bool enterData = true;  // "&Enter Data from Parameter Template" and the separator above
};
// A template opener with the browser closed gets every menu; with the
// browser open no Select and no Enter Data; the browser's own opening also
// no Database menu.
ItemWorksheetMenus itemWorksheetMenusFor(const QString& screen, bool browserOpen);

struct ItemBoxField {
    const char* label;  // the caption at the box's left
    const char* field;  // its `Instruments` field
};
// Boxes 1 to 20 at [1] to [20] ([0] unused).
const std::array<ItemBoxField, 21>& itemBoxFields();
// The characters a box takes: its field's size in `InstrumentSchemaTable`;
// 0 for no limit (numbers and the date).
int itemBoxLength(int box);

// The keys of the worksheet's Sort menu, in menu order.
const std::array<SortField, 13>& worksheetSortFields();
// The key when it is one of them, else "Control Number"; checked gets the
// menu position to mark, -1 for none (a key of no entry).
QString worksheetItemSortKey(const QString& key, int& checked);

// "Item:  n of m".
QString itemPositionText(int n, int m);

// The boxes of the set's current row: boxes 1 to 16 and 18 the text; 17 the
// number in the general form, "0" for an empty field; 19 "-1" or "0", empty
// for an empty field; 20 the date in the general date form, empty for an
// empty field. A box whose field cannot be read has no value (it keeps what
// it shows).
// dateFormat: the settings' DateFormatString.
std::array<std::optional<QString>, 21> itemBoxTexts(const QString& dateFormat,
                                                    const RecordSet& set);
// The choice of the reference-standard list for the current row: 1 "Yes" for
// a set flag, 0 "No" for a clear one, nothing for an empty field.
std::optional<int> referenceStandardChoice(const QString& dateFormat, const RecordSet& set);

// Whether a revision date of the template is to be replaced by today's:
// empty, 0, or the zero date (30 December 1899).
bool revisionDateMissing(const QString& dateFormat, const Variant& date);
bool revisionDateMissing(Settings& settings, const Variant& date);
// The template's item into the worksheet's item (transferItem) for its boxes:
// today's date first where the template has none; returns the box texts of
// Enter Data (box 19 the template parameter's bias-data mode, -1 or 0).
ItemEntries EnterTemplateItem(ItemRecord& templateItem, ItemRecord& transferItem, bool biasDataMode,
                              const QString& dateFormat);
