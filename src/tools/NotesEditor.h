#pragma once
// The notes editor (form_Notes), opened modally by the Notes commands on the
// notes context their opener names, with the opener as its owner. The opener
// refreshes its own notes marks from its store afterwards.
#include <QString>
#include <functional>
#include "model/analysis/StateGroups.h"

struct NotesPlace;
struct WorksheetServices;

class QWidget;

void ShowNotesEditor(const StateGroups& groups, const WorksheetServices& services, QWidget* owner,
                     const QString& contextKey);
// The same for the notes of a module slot: the session shows that slot from
// then on, as the module's own windows do when they open its notes.
void ShowNotesEditor(const StateGroups& groups, const WorksheetServices& services, QWidget* owner,
                     const QString& contextKey, int module);
// The same on the place of the context that the opener names.
void ShowNotesEditor(const StateGroups& groups, const WorksheetServices& services, QWidget* owner,
                     const QString& contextKey, const NotesPlace& place);

// Replaces the editor (tests of the openers) and returns the opening it
// replaced; an empty function brings the editor back. The stand-in is told
// the owner and the context key.
using NotesEditorOpening = std::function<void(QWidget* owner, const QString& contextKey)>;
NotesEditorOpening setNotesEditor(NotesEditorOpening editor);
