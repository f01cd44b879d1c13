#pragma once
// The Ordane worksheet that evaluates a parameter's limit equations.
// It edits the working equation set and the template record; OK clears
// ErrorFlag, Cancel sets it.
#include <functional>

class QWidget;

// Shows the worksheet modally for the template record. Until it is built a
// notice says so and the command ends as a cancel.
void ShowOrdaneWorksheet(QWidget* parent);

// Replaces the worksheet (tests, and the worksheet's own window when it comes)
// and returns the opening it replaced; an empty function brings the notice back.
std::function<void(QWidget*)> setOrdaneWorksheet(std::function<void(QWidget*)> worksheet);
