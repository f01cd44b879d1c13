#pragma once
// The Ordane worksheet that evaluates a parameter's limit equations.
// It edits the working equation set and the template record; OK clears
// ErrorFlag, Cancel sets it.
#include <functional>

class QWidget;

// Shows the worksheet modally for the template record.
void ShowOrdaneWorksheet(QWidget* parent);

// Replaces the worksheet (tests, and the worksheet's own window when it comes);
// an empty function restores the notice that it is not available yet.
void setOrdaneWorksheet(std::function<void(QWidget*)> worksheet);
