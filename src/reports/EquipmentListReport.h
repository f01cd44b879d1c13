#pragma once
// The equipment used list of the user-defined worksheet: a report of its own
// ("Measuring System Components" or "User Defined Error Sources") and a
// section of the multivariate worksheet report. Both show the first seven
// entries of every row.
#include <QList>
#include <QStringList>
#include "model/analysis/StateGroups.h"

class ReportDocument;

// Rows 1 to EquipmentListCount element 0 of EquipmentList (kept by entry,
// then row), entries 1 to 7 each; a row or entry the table does not hold is
// empty.
QList<QStringList> EquipmentListRows(const Analysis& analysis);

// The report of its own ("MeasSystem"), of the rows given: those of the open
// equipment list window's grid, or EquipmentListRows(). tablePage is the page
// of the last table heading. False when the title font could not be set.
bool PrintMeasuringSystemReport(const Analysis& analysis, Session& session,
                                const Settings& settings, ReportDocument& doc,
                                const QList<QStringList>& rows, int tablePage);

// The "Equipment Used Listing:" section of the stored list; tablePage is the
// page of the last heading and is updated by the continuation headings.
// False when the subheading font could not be set.
bool PrintEquipmentList(const Analysis& analysis, Session& session, const Settings& settings,
                        ReportDocument& doc, int& tablePage);
