#pragma once
// Steps that the instrument database and the item and parameter update
// worksheets share.
#include <functional>

class QDialog;
class QString;

// Escape runs the window's Return command; once the window is closing it goes
// as any dialog does.
void rejectAsReturn(QDialog* window, bool closing, const std::function<void()>& returnCommand);

// True when the database is open and holds records to work on; otherwise the
// user is told which is wanting.
bool recordsAtHand(bool open, int records, const QString& notOpen, const QString& empty);
