#pragma once
// The instrument database's queries for the browser and the maintenance
// windows, and the finders that move a filled record set onto an item or a
// parameter. Every value is bound; a sort key enters a statement only as one
// of its table's field names. The queries do nothing unless InstrumentDbOpen
// is set, and bring the file up to the current layout before they read it.
#include <QString>
#include <QVariantList>

#include "data/RecordSet.h"

struct InstrumentDbState;

// One identification condition of a statement: the field (one of the
// table's own names) equals the value without regard to letter case, or, for
// an empty value, holds no text at all (Null or the empty text). The value is
// appended to the bound values.
QString identificationCondition(const QString& field, const QString& value,
                                QVariantList& values);
// The collated form "[field] COLLATE ..." of a name field.
QString collatedField(const QString& field);

// "ORDER BY" with the field that the key names, names compared without
// letter case; a key that is no field of the table gives the default key
// ("Control Number" for `Instruments`, "Parameter Name" for `Parameters`).
// Rows of equal keys stay in the order of their primary keys.
QString sortClause(const QString& table, const QString& key);

// Every item, in ItemSortKey order. ErrorFlag -1 when there is none.
void QueryInstrumentItems(const InstrumentDbState& db, RecordSet& set);
// The parameters of the item, in ParameterSortKey order (an empty key is set
// to "Parameter Name"), positioned on the first. ErrorFlag -1 when there is
// none.
void QueryParametersOfItem(const InstrumentDbState& db, RecordSet& set, qint32 itemIndex);
// The parameters that carry exactly the identification of one item. With
// neither serial nor control number: ErrorFlag -1, nothing runs and the set
// keeps its rows. Without rows: "No Parameters Found" and ErrorFlag -1.
void QueryUniqueParameters(const InstrumentDbState& db, RecordSet& set, const QString& manufacturer,
                           const QString& model, const QString& serialNumber,
                           const QString& controlNumber);
// The default parameters of a model: its manufacturer and model number, with
// neither serial nor control number. ErrorFlag -1 when there is none.
void QueryItemParameters(const InstrumentDbState& db, RecordSet& set, const QString& manufacturer,
                         const QString& model);
// The reference standards in control-number order. Without rows: "No
// Standards Found" and ErrorFlag -1.
// In these queries an empty value matches a field that is Null or holds the
// empty text, and a value matches without regard to letter case.
void QueryReferenceStandards(const InstrumentDbState& db, RecordSet& set);
// A query that cannot run (no database, a damaged or locked file) is told,
// sets ErrorFlag and leaves the set as it was.

// Moves the set of `Instruments` rows onto the item: the first row with the
// first given of control number, serial number, manufacturer and model
// number, then onto the next row with each further one that the current row
// does not show exactly. Empty values take no part; nothing is told.
void FindInstrumentItem(RecordSet& set, const QString& manufacturer, const QString& model,
                        const QString& serialNumber, const QString& controlNumber);
// Refreshes the set of `Parameters` rows and moves it onto the first row with
// the parameter name and qualifiers. "Item Not Found" when no row carries the
// item's identification, "Parameter Not Found" when no row carries the
// parameter; after either the set is back on the row current at the call
// (found again by its key). ErrorFlag -1, untold, when InstrumentDbOpen is
// clear or the set has no row.
void FindInstrumentParameter(const InstrumentDbState& db, RecordSet& set,
                             const QString& manufacturer, const QString& model,
                             const QString& serialNumber, const QString& controlNumber,
                             const QString& parameterName, const QString& qualifier1,
                             const QString& qualifier2);
