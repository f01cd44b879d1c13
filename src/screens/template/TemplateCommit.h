#pragma once
// Leaving a parameter template: the check of its specification entries and
// the commit of the template into the store of its parameter. The main-table
// recompute that follows is in core/MainTableCommand.h.
#include <QString>

#include "core/MainTableCommand.h"
#include "model/analysis/StateGroups.h"

// Checks the parts of the current sidedness of the template window; the first
// negative one is reported and takes the focus. Result in `ErrorFlag`.
void ValidateSpecEntries(Session& session);
// The same check for the parts that the box named inBox holds (all parts when
// none is named); true when a negative one was reported. `ErrorFlag` is left.
bool ReportNegativeSpecPart(const Session& session, const QString& inBox = {});

// Writes the template named by `CurrentScreen` into its parameter's store, the
// measuring parameter's test point kept apart, and recomputes the bias when
// the template differs from its backup. Returns false when a specification
// entry was refused (then nothing is stored) or when the bias computation
// failed (then the store is written, and `ErrorFlag` is set).
bool CommitTemplateParameter(const StateGroups& groups);

// The include-bias check box edits the template; its parameter's flag takes
// it when the template is stored, so that an abandoned edit is lost.
void StoreIncludeBias(Session& session);
