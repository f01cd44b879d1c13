#pragma once
// How other windows open the units database editor, without its window class.
struct Analysis;
struct Session;
struct Settings;
class QWidget;
struct WorksheetServices;

// Shows the units editor modally for an opener. The opener puts the area and
// unit to select first in UnitsEditorArea and UnitsEditorUnits; on return
// ErrorFlag is clear exactly when the database was changed, and the two hold
// the selection.
void ShowUnitsRevision(Analysis& analysis, Session& session, Settings& settings,
                       const WorksheetServices& services, QWidget* opener);
