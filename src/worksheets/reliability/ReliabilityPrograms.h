#pragma once
// The reliability model worksheet's Run items Spreadsheet (1) and Calculator
// (2): they start the preferred programs as the other Run menus do.
#include <functional>

class QWidget;
class WorksheetNavigation;

void ShowReliabilityProgram(WorksheetNavigation& navigation, int index, QWidget* opener);

// Replaces the two commands (tests) and returns the opening it replaced; an
// empty function brings the preferred programs back.
std::function<void(int, QWidget*)> setReliabilityProgram(
    std::function<void(int, QWidget*)> program);
