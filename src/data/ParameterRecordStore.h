#pragma once
// The parameter worksheet's writes over the instrument database: a row of
// `Parameters` added, rewritten in place or deleted, each in one
// transaction with the look-ups it rests on (the item of the identification,
// a row of the same name and qualifiers, the row itself), on a connection of
// its own. Every value is bound; names compare without letter case through
// the registered collation, an empty value matching Null or the empty text.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <array>

#include "data/DatabaseConnection.h"
#include "data/ParameterFieldMap.h"
#include "model/analysis/StateGroups.h"

// The item boxes' identification, trimmed by the store.
struct ParameterItemNames {
    QString manufacturer, model, option, serial, control;
};

// What the worksheet's controls hold for a write.
struct ParameterEntries {
    std::array<QString, kParameterBoxCount> box;  // the box texts; 44 unused
    QString measurementArea, nominalUnits, offsetUnits, toleranceCategory, reliabilityModel,
        intervalUnits;
    qint16 specOption = 0;
    bool symmetric = false;
    ResolutionCodes resolution;
    int resolutionUnitsIndex = 0;  // -1 when none is chosen: stored as 0
    bool resolutionIncrementEntered = false;
    QDate revisionDate;  // stored as ISO text
};

// The columns written and their values, in the order of the write: the box
// columns through the field map, the lists and options, the revision date.
// The update passes the resolution increment through its 15-digit text.
QList<QPair<QString, QVariant>> parameterColumnValues(const ParameterEntries& entries,
                                                      bool forUpdate);
// The first text longer than its column holds, told; empty when all fit.
QString overlongParameterText(const QList<QPair<QString, QVariant>>& values);
// The same over the columns' limits looked up once (parameterTextLimits of
// the values' columns, in their order), for many rows of the same columns.
QString overlongParameterText(const QList<QPair<QString, QVariant>>& values,
                              const QList<int>& limits);
// The characters each column's text may hold; 0 for no limit or no text.
QList<int> parameterTextLimits(const QList<QPair<QString, QVariant>>& values);

struct ParameterWrite {
    enum class Outcome {
        Stored,
        NoItem,     // no `Instruments` row carries the identification
        Duplicate,  // add: the item has a row of the name and qualifiers
        NotFound,   // update, delete: the row is not among the item's rows
        Failed,     // the file could not be opened, read or written
    };
    Outcome outcome = Outcome::Failed;
    qint32 itemIndex = -1;       // the item found
    qint32 parameterIndex = -1;  // the new row, the duplicate, or the row rewritten
    UnitsDatabaseResult result;  // why it failed, in the engine's words
    QString why;                 // a failure of this layer's own (a text too long)
};

// A new row for the first item (in ItemSortKey order) of the identification,
// unless the item has one of the same Parameter Name, Qualifier 1 and
// Qualifier 2 (boxes 6 to 8).
ParameterWrite addParameterRow(const QString& itemSortKey, const QString& path,
                               const ParameterItemNames& item, const ParameterEntries& entries);
ParameterWrite addParameterRow(Settings& settings, const QString& path,
                               const ParameterItemNames& item, const ParameterEntries& entries);
// The row of that key rewritten in place, when it is one of the item's rows;
// its key and "Item Index" stay.
ParameterWrite updateParameterRow(const QString& itemSortKey, const QString& path,
                                  const ParameterItemNames& item, qint32 parameterIndex,
                                  const ParameterEntries& entries);
ParameterWrite updateParameterRow(Settings& settings, const QString& path,
                                  const ParameterItemNames& item, qint32 parameterIndex,
                                  const ParameterEntries& entries);
// The row of that key deleted, when it is one of the item's rows.
ParameterWrite deleteParameterRow(const QString& path, qint32 itemIndex, qint32 parameterIndex);
