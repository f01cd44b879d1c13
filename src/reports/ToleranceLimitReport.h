#pragma once
// The tolerance-limit report of a parameter whose limits the Ordane
// worksheet defines by equations ("Ordane"): the item and parameter, their
// units, the limit equations, the specification algorithm, the variables and
// the resulting tolerance limits, and the worksheet's notes when chosen.
#include <QString>
#include "model/analysis/StateGroups.h"

class ReportDocument;

// Fills OrdaneReport and the working Ordane set from the stored set of the
// subject ("SU") or, for any other kind, the measuring parameter, for a
// report printed without the worksheet open. Leaves the parameter in the
// transfer and template copies and ActiveParameterIndex set; the analysis
// itself is left as it is.
void LoadToleranceTemplate(Analysis& analysis, Session& session, const QString& kind);

// Writes the report from OrdaneReport and the working variable table into a
// document the caller has started. False when a report font could not be set
// or the report could not be finished; the user has been told, and the
// document must be neither shown nor printed.
bool PrintToleranceLimitSheet(const Analysis& analysis, Session& session, const Settings& settings,
                              ReportDocument& doc);
