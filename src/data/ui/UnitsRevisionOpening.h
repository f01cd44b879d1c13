#pragma once
// How other windows open the units database editor, without its window class.
#include <optional>

#include "ui/DatabaseWindows.h"

struct Analysis;
struct Session;
struct Settings;
class QWidget;
struct WorksheetServices;

// Shows the units editor modally for an opener, on the area and unit to
// select first: the selection it closed on when the database was changed,
// none when it was not.
std::optional<UnitsSelection> ShowUnitsRevision(Analysis& analysis, Session& session,
                                             Settings& settings,
                                             const WorksheetServices& services,
                                             const UnitsSelection& start, QWidget* opener);
