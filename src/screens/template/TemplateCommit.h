#pragma once
// Leaving a parameter template: the check of its specification entries and
// the commit of the template into the store of its parameter, and the
// main-table recompute that follows on the main screen.
#include <QString>
#include <functional>

// Checks the parts of the current sidedness of the template window; the first
// negative one is reported and takes the focus. Result in `ErrorFlag`.
void ValidateSpecEntries();
// The same check for the parts that the box named inBox holds (all parts when
// none is named); true when a negative one was reported. `ErrorFlag` is left.
bool ReportNegativeSpecPart(const QString& inBox = {});

// Writes the template named by `CurrentScreen` into its parameter's store, the
// measuring parameter's test point kept apart, and recomputes the bias when
// the template differs from its backup. Returns false when a specification
// entry was refused: then nothing is stored. `ErrorFlag` is also set when the
// bias computation failed (the store is written then).
bool CommitTemplateParameter();

// Asks the main table to recompute one of its rows: 0 / 1 the bias row of the
// subject / measuring parameter, 4 / 5 their resolution rows. Goes through a
// handler, so that the main screen's own command receiver can take it.
void PressMainScreenCommand(int code);
using MainScreenCommandHandler = std::function<void(int)>;
// Installs a handler and returns the previous one; an empty handler brings
// back the plain recompute of the main table.
MainScreenCommandHandler setMainScreenCommandHandler(MainScreenCommandHandler handler);
// The plain recompute: the parameter's bias and the combined uncertainty.
void RecomputeMainTableRow(int code);
