#pragma once
// Helpers of every screen's entry fields, lists and grids.
#include <QString>
#include <functional>

class QKeyEvent;
class QWidget;
class SpreadGrid;
struct Session;

// Selects the whole text of a field (the focused widget when none is given):
// text fields, combo boxes, the grid's cell being edited, selectable labels.
void SelectAllText(QWidget* control = nullptr);
// Selects the first entry equal to text (case-sensitive), else the first entry;
// an empty text changes nothing. For list and combo boxes.
void SetListIndexByText(QWidget* list, const QString& text);
// Selects the entry equal to text, or clears the selection; "None" counts as
// the empty text and empties the caller's text. ErrorFlag is set when a text
// is not in the list. For list and combo boxes and the grid's addressed cell.
void SelectComboText(Session& session, QWidget* control, QString& text);
// The same, for a window handed the error flag in place of the session.
void SelectComboText(bool& errorFlag, QWidget* control, QString& text);

// Return or the keypad's Enter.
bool IsEnterKey(const QKeyEvent& key);
// A key that can change the text of an entry box: a character, Backspace,
// Delete, Cut, Paste, Undo or Redo. Tab, the arrows, Home, End and the
// modifiers alone only move through the window or the text.
bool KeyEditsText(const QKeyEvent& key);
// A key typed in an entry box: Enter commits the entry and is taken (true);
// any other key marks the entry as edited.
bool EnterCommits(const QKeyEvent& key, Session& session, const std::function<void()>& commit);

// Key codes are Windows virtual-key codes; windowsKeyCode gives the code of a Qt key event.
int windowsKeyCode(const QKeyEvent& event);
// False for the keys that do not edit an entry: Enter, Ctrl, Esc, End, Home, C, V, NumLock.
bool IsEditingKey(int key);
// True for the keys that type a number: digits, keypad digits, keypad minus and point, Backspace.
bool IsNumericKey(int key);

// The trimmed text without any blank.
void RemoveBlanks(QString& text);
// The text up to its first line feed, then up to its first carriage return (not at the start).
QString StripLineEnd(const QString& text);
// The text without leading and trailing blanks, line breaks and tabs.
QString TrimWhitespaceLines(const QString& text);
// The units word of a shown value: the trimmed text after its first blank.
QString ControlUnitsText(const QWidget* control);
// True when name does not occur in the equation as a word between blanks or parentheses.
bool IsVariableAbsent(const QString& equation, const QString& name);
// The last row of the column whose trimmed text is not empty; 0 when none.
// The grid's addressed cell is left in the column, on the last row examined.
int LastFilledRow(SpreadGrid* grid, int column);
