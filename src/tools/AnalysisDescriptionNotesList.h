#pragma once
// The notes list of the analysis description: fifteen buttons, one for each
// block of analysis notes, each opening the notes editor on its block.
#include <QString>
#include <optional>
#include <vector>

#include "model/NotesContexts.h"

struct Analysis;
struct Session;

struct DescriptionNotesRow {
    int index;  // the button, cmd_Link(index)
    QString caption;
};

// The rows in the order the list shows them (13 and 14 follow 5).
const std::vector<DescriptionNotesRow>& descriptionNotesRows();
// Sets what the notes editor reads for the button, the selector of its row
// and CurrentModule 12, and returns the context key the button opens the
// editor on. Nothing for an index of no button.
std::optional<QString> applyDescriptionNotesRow(int index, Session& session);
// What the button names beside its context key (the parameter of its row).
NotesPlace descriptionNotesPlace(int index);
// The notes the button edits; the session is as it was afterwards. nullptr
// for an index of no button.
const QString* descriptionNotesStore(int index, Analysis& analysis, Session& session);
