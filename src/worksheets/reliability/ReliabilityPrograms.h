#pragma once
// The reliability model worksheet's Run items Spreadsheet (1) and Calculator
// (2). Until they start the preferred programs as the other Run menus do, a
// notice says so and nothing else happens.
#include <functional>

class QWidget;

void ShowReliabilityProgram(int index, QWidget* opener);

// Replaces the two commands (tests, and the preferred programs when they are
// wired in) and returns the opening it replaced; an empty function brings the
// notice back.
std::function<void(int, QWidget*)> setReliabilityProgram(
    std::function<void(int, QWidget*)> program);
