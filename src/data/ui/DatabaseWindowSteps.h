#pragma once
// Steps that the instrument database and the item and parameter update
// worksheets share.
#include <functional>

#include "platform/MessageKinds.h"

#include <QList>

class QAction;
class QDialog;
class QString;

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
