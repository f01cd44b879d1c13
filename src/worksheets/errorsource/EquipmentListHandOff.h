#pragma once
// The equipment used list (UserSystemList) as the worksheets open it: modal;
// its Select fills SelectedEquipmentRow and sets EquipmentListAccepted. Until
// its window is built a notice says so and nothing is selected.
#include <functional>

class QWidget;

void ShowUserSystemList(QWidget* opener);
// Replaces the list (tests, and the list's window when it comes) and returns
// the opening it replaced; an empty function brings the notice back.
std::function<void(QWidget*)> setUserSystemList(std::function<void(QWidget*)> list);
