#pragma once
// Steps that the instrument database and the item and parameter update
// worksheets share.
#include <functional>

#include "platform/MessageKinds.h"

#include <QList>
#include <memory>

class ItemFindIndex;
class QAction;
class QDialog;
class QLabel;
class QString;
class RecordSet;

// Escape runs the window's Return command; once the window is closing it goes
// as any dialog does.
void rejectAsReturn(QDialog* window, bool closing, const std::function<void()>& returnCommand);

// True when the database is open and holds records to work on; otherwise the
// user is told which is wanting.
bool recordsAtHand(bool open, int records, const QString& notOpen, const QString& empty);

// Checks the entry at index of a menu's choices and clears the others.
void checkOnly(const QList<QAction*>& entries, int index);

// The Yes/No question before a record of the database is changed; true for Yes.
bool changeConfirmed(const QString& question, MsgIcon icon, const QString& title);

// The find box's search as the user types: the first row of items whose field
// begins with typed, -1 for none. The index is built again when the field
// changes; the notice label says when typed text finds no item, since items
// without a value in the searched field are never found and the user may
// choose another field.
// dateFormat: the settings' DateFormatString.
int findItemAsTyped(std::unique_ptr<ItemFindIndex>& index, const QString& dateFormat,
                    const RecordSet& items, const QString& field, const QString& typed,
                    QLabel* notice);
