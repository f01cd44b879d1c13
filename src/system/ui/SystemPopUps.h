#pragma once
// The System Model's object pop-ups: the diagram (SystemDiagramPopUp), the
// modules' output equations (SystemEquationPopUp) and their error models
// (ErrorEquationPopUp), opened from the View menus of the System Model
// screens and of the worksheets of a module. A pop-up opened from a modal
// window is modal too and returns when it closes; from any other window it
// stays open beside its opener. Showing an open pop-up brings it forward.
#include <functional>

#include "ui/MainScreenPage.h"

class QWidget;

void ShowSystemDiagramPopUp(QWidget* opener, const MainScreenGroups& groups);
void ShowSystemEquationPopUp(QWidget* opener, const MainScreenGroups& groups);
void ShowErrorEquationPopUp(QWidget* opener, const MainScreenGroups& groups);

// Closes the open pop-ups without a question; nothing is written.
void UnloadObjectPopUps();

// Each replaces its pop-up's opening (tests) and returns the opening it
// replaced; an empty function brings the pop-up itself back.
using PopUpOpening = std::function<void(QWidget*, const MainScreenGroups&)>;
PopUpOpening setSystemDiagramPopUp(PopUpOpening popUp);
PopUpOpening setSystemEquationPopUp(PopUpOpening popUp);
PopUpOpening setErrorEquationPopUp(PopUpOpening popUp);
