#pragma once
// The notes editor (form_Notes), opened modally by the Notes commands for
// NotesContextKey with the opener as its owner. The opener refreshes its own
// notes marks from its store afterwards.
#include <functional>
#include "model/analysis/StateGroups.h"

struct NotesPlace;
struct WorksheetServices;

class QWidget;

void ShowNotesEditor(const StateGroups& groups, const WorksheetServices& services, QWidget* owner);
// The same for the notes of a module slot: the session shows that slot from
// then on, as the module's own windows do when they open its notes.
void ShowNotesEditor(const StateGroups& groups, const WorksheetServices& services, QWidget* owner,
                     int module);
// The same on the place of the context that the opener names.
void ShowNotesEditor(const StateGroups& groups, const WorksheetServices& services, QWidget* owner,
                     const NotesPlace& place);

// Replaces the editor (tests of the openers) and returns the opening it
// replaced; an empty function brings the editor back.
std::function<void(QWidget*)> setNotesEditor(std::function<void(QWidget*)> editor);
