#pragma once
// The parameter update worksheet, which lists and maintains the parameters
// of the item in TransferItem. Until it is built its commands say so and
// change nothing.
#include <functional>

class QWidget;

// Shows the worksheet modally for the context its opener has set
// (CurrentScreen, TransferItem, TransferParameter). On Return it leaves the
// current parameter's index in TransferParameter.ParameterIndex and its name
// and qualifiers in TemplateParameter.
void ShowParameterUpdateWorksheet(QWidget* opener);

// Replaces the worksheet (tests, and the worksheet when it comes) and returns
// the opening it replaced; an empty function brings the notice back.
std::function<void(QWidget*)> setParameterUpdateWorksheet(std::function<void(QWidget*)> worksheet);
