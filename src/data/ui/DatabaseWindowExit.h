#pragma once
// How Escape leaves the instrument database and the item and parameter
// update worksheets.
#include <functional>

class QDialog;

// Escape runs the window's Return command; once the window is closing it goes
// as any dialog does.
void rejectAsReturn(QDialog* window, bool closing, const std::function<void()>& returnCommand);
