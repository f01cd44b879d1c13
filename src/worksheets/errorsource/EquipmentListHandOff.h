#pragma once
// The equipment used list (UserSystemList) as the error-source worksheet
// opens it: modal; its Select fills SelectedEquipmentRow and sets
// EquipmentListAccepted. Until its window is built a notice says so and
// nothing is selected.
#include <functional>

class QWidget;

void ShowUserSystemList(QWidget* opener);
// Replaces the list (tests, and the list's window when it comes); an empty
// function brings the notice back.
void setUserSystemList(std::function<void(QWidget*)> list);
