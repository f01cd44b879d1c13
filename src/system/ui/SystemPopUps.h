#pragma once
// The System Model's pop-ups over a module: the diagram (SystemDiagramPopUp),
// the system equation (SystemEquationPopUp) and the system error equation
// (ErrorEquationPopUp), opened from the View menus and buttons of the
// worksheets of a module. Until they are built a notice says so.
#include <functional>

class QWidget;

void ShowSystemDiagramPopUp(QWidget* opener);
void ShowSystemEquationPopUp(QWidget* opener);
void ShowErrorEquationPopUp(QWidget* opener);

// Each replaces its pop-up (tests, and the pop-up when it comes) and returns
// the opening it replaced; an empty function brings the notice back.
std::function<void(QWidget*)> setSystemDiagramPopUp(std::function<void(QWidget*)> popUp);
std::function<void(QWidget*)> setSystemEquationPopUp(std::function<void(QWidget*)> popUp);
std::function<void(QWidget*)> setErrorEquationPopUp(std::function<void(QWidget*)> popUp);
