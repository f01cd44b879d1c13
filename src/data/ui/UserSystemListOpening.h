#pragma once
// How other windows open the equipment used list, without its window class.
#include <functional>

struct WorksheetServices;

struct Analysis;
struct Session;
struct Settings;
class QWidget;

// Shows the list modally over the opener, with the memory of the program run.
void ShowUserSystemList(Analysis& analysis, Session& session, Settings& settings,
                        const WorksheetServices& services, QWidget* opener);
// Replaces the list's opening (tests) and returns the one it replaced; an
// empty function brings the window back.
std::function<void(QWidget*)> setUserSystemList(std::function<void(QWidget*)> list);
