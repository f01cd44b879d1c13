#pragma once
// The writes of the item update worksheet over the instrument database: add,
// update and delete an item of `Instruments`, the item's identification
// carried into its `Parameters` rows, the look-up of an item by its
// identification and the copy of a model item's parameters to a new
// individual instrument. Each change runs in one transaction on a connection
// of its own: it is stored whole or not at all, and a failure comes back with
// the engine's own words. Every value is bound.
#include <QDate>
#include <QString>
#include <array>
#include <optional>

#include "data/DatabaseConnection.h"
#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"

struct ItemRecord;

// The texts of the worksheet's twenty boxes, box i at index i (1 to 20):
// the fields of `InstrumentSchemaTable` rows 1 to 19, then the revision date.
struct ItemEntries {
    std::array<QString, 21> box;
    QString& operator[](int i) { return box.at(i); }
    const QString& operator[](int i) const { return box.at(i); }
    bool operator==(const ItemEntries&) const = default;
};
// The boxes of the identification: Manufacturer, Model Number, Option,
// Description, Serial Number and Control Number.
inline constexpr int kManufacturerBox = 1, kModelNumberBox = 2, kOptionBox = 3,
                     kDescriptionBox = 4, kSerialNumberBox = 7, kControlNumberBox = 8,
                     kRecallIntervalBox = 17, kIntervalUnitsBox = 18, kReferenceStandardBox = 19,
                     kRevisionDateBox = 20;

// Why the boxes cannot be stored as they stand: a recall interval that is
// not a number of 0 or more (a word, "1e309", "nan"), which the column would
// otherwise take as 0. Nothing when they can; an empty box stores 0.
std::optional<Refusal> itemEntriesRefusal(const ItemEntries& entries);

// The "Item Index" of the first `Instruments` row (in key order) whose
// Manufacturer, Model Number, Option, Serial Number and Control Number equal
// the trimmed boxes; an empty box matches a Null or empty field. -1 when no
// row matches or the file cannot be read (outcome tells which).
qint32 FindItemIndex(const QString& path, const ItemEntries& entries,
                     UnitsDatabaseResult* outcome = nullptr);

// Gives the item `target` a copy of every `Parameters` row of the model item
// of the trimmed boxes: the first `Instruments` row (in key order) with
// exactly that Manufacturer, Model Number and Option (an empty box matches
// only the empty text) and with neither a serial nor a control number. The
// copies take the item's index, identification and Description, the
// revision date `today` and the model rows' specification values; the other
// fields keep the table's defaults. Runs on db, inside the caller's
// transaction; copied gets the number of rows written.
UnitsDatabaseResult CopyModelItemParameters(DatabaseConnection& db, const ItemEntries& entries,
                                            qint32 target, const QDate& today,
                                            int* copied = nullptr);

struct ItemWriteResult {
    UnitsDatabaseResult result;
    qint32 itemIndex = -1;  // the new item's key after an add
    int parametersCopied = 0;
};

// A new `Instruments` row from the boxes, trimmed: each column named and
// converted by `InstrumentSchemaTable` (a Text column takes the text, a
// Number column its value, 0 when it is none), the revision date `today`
// whatever box 20 holds. With a serial or a control number the item gets its
// model item's parameters, in the same transaction.
ItemWriteResult AddItemRow(const QString& path, const ItemEntries& entries, const QDate& today);

// The boxes, trimmed, into the item's row (the key and "User 1" to "User 4"
// untouched; box 20 when it reads as a date, else the stored date stays), and
// the six identification fields into every `Parameters` row of the item.
// dateFormat: the settings' DateFormatString. An item no longer in the table
// writes nothing and gives noRowFound().
UnitsDatabaseResult UpdateItemRow(const QString& dateFormat, const QString& path, qint32 itemIndex,
                                  const ItemEntries& entries);
UnitsDatabaseResult UpdateItemRow(Settings& settings, const QString& path, qint32 itemIndex,
                                  const ItemEntries& entries);

// The item's `Parameters` rows and then the item; an item no longer in the
// table deletes nothing and gives noRowFound().
UnitsDatabaseResult DeleteItemRow(const QString& path, qint32 itemIndex);

// Update's first step: the entries, trimmed, into TemplateItem (the revision
// date text included, the reference standard not).
void TakeEntriesIntoTemplateItem(ItemRecord& templateItem, const QString& dateFormat,
                                 const ItemEntries& entries);
