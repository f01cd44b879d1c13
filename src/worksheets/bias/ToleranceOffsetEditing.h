#pragma once
// What the bias worksheet and its panels share while an entry is handled:
// the guards that keep a handler from acting while the window fills its
// controls, recomputes or runs OK, and what a box showed when it got the
// focus (a refused entry puts it back), with the pieces every panel builds
// and handles its boxes with.
#include <QString>
#include <functional>

#include "platform/ui/WidgetDeclarations.h"

class QEvent;
class QObject;
struct ParameterRecord;

struct BiasSheetEditing {
    bool fillingControls = true;
    bool settingSymmetry = false;
    bool busy = false;
    bool committing = false;
    // Set while the worksheet is refilled after an item was taken.
    bool refreshingItem = false;
    // Set while a box's entry is taken: the focus that its message box takes
    // and gives back neither leaves a box nor enters one.
    bool takingEntry = false;
    QString entryTextAtFocus;
    // The entry flags as they were when the box got the focus: a refused
    // entry puts them back with its text.
    bool stdEnteredAtFocus = false, coverageEnteredAtFocus = false, tailEnteredAtFocus = false,
         physicalLimitEnteredAtFocus = false;
};

// The help button of a frame: btn_Info(index).
QToolButton* MakeBiasInfoButton(QWidget* parent, int index);
// An entry box whose events the filter takes.
QLineEdit* MakeBiasEntry(QWidget* parent, const QString& name, QObject* filter);
// The white frame pnl(n) around an entry box.
QFrame* FrameBiasEntry(QWidget* parent, int n, QWidget* box);
// White where an entry is expected, grey where not.
void SetBiasFrameWhite(QFrame* frame, bool white);
// The yellow of a box (and its frame) that a message is about.
void MarkBiasEntry(QLineEdit* box, QFrame* frame, bool on);

// A box got the focus: its text selected and kept, with the entry flags.
void KeepEntryAtFocus(QLineEdit* box, const ParameterRecord& t, BiasSheetEditing& editing,
                      bool trimmed = false);
// The number of a box that may begin with "± " (0 when it holds none).
double BiasBoxValue(const QLineEdit* box);
// The tolerance-unit factor of the working copy, 1 where none is set.
double UsableUnitFactor(ParameterRecord& t);
// The look of a frame's command button, lighting up under the pointer.
void StyleBiasPanelButton(QPushButton* button);

// A bias data box that holds no number: told, its text and the working
// copy's entry flags put back, the edit dropped; false when it holds one.
bool RefuseNonNumberEntry(QLineEdit* box, ParameterRecord& t, bool& userEdited,
                          const BiasSheetEditing& editing);
// An edit is taken when the box is left, unless the window fills its
// controls, recomputes, runs OK or takes another entry.
bool EntryCommitAllowed(bool userEdited, const BiasSheetEditing& editing);
// Whether the box holds another text than it showed when it got the focus
// (or when Enter last took it): what it shows is never read back as an entry.
bool EntryTextChanged(const QLineEdit* box, const BiasSheetEditing& editing);
// The edit of a box being left or entered with Enter: taken by commit when
// the user typed a text other than the one shown; otherwise dropped, the
// marks that typing set put back as they were at the focus (and dropped run).
// False when no edit was there to take or drop.
bool TakeTypedEntry(QLineEdit* box, ParameterRecord& t, bool& userEdited,
                    BiasSheetEditing& editing, const std::function<void()>& commit,
                    const std::function<void()>& dropped = {});
// Runs commit with takingEntry set.
void TakeBiasEntry(BiasSheetEditing& editing, const std::function<void()>& commit);
// A FocusIn of the window coming back from the message box of an entry
// being taken: it enters no box, so a refusal still puts back the text the
// refused box had.
bool FocusBackFromEntryMessage(const QEvent* event, const BiasSheetEditing& editing);
// The focus, Enter, Escape and typing of a panel's box over the working
// copy t: commit takes the edit (when allowed and typed), typed follows a
// key that edits, dropped follows an edit that left the text as it was.
// True when the event is used up.
bool HandleBiasEntryEvent(QLineEdit* box, QEvent* event, ParameterRecord& t, bool& userEdited,
                          BiasSheetEditing& editing, const std::function<void()>& commit,
                          const std::function<void()>& typed = {}, bool trimmedAtFocus = false,
                          const std::function<void()>& dropped = {});
