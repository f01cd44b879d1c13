#pragma once
// Opening the program's help at a topic, as every Help button and menu does.
// The help pages are HTML files, one per context number ("93.html"), with the
// contents in "contents.html"; the equation language's pages are in the
// folder "Equations" below them.
#include <QString>
#include <functional>

#include "platform/MessageKinds.h"

struct Settings;

// From now on the help folder goes by these settings' HelpFilePath and
// HomeFolder: the owner of the program's settings binds them at start-up, as
// reading numbers is bound to its separators. Unbound, there is no help
// file of the user's and the shipped help is shown.
void bindHelpSettings(const Settings& settings);
// The same for a while: binds these settings (none: the shipped help) and
// gives those bound before, to be bound again after.
const Settings* bindHelpSettings(const Settings* settings);

// The folder of the help pages: the folder of HelpFilePath when it holds a
// contents page, else the help that ships beside the program.
QString helpFolderPath();
// The help that ships beside the program ("Help" in its folder).
QString shippedHelpFolderPath();
// The page of a context number.
QString helpPagePath(int contextId);

// Removes the help index files, then shows the page of the context number in
// the help window; a missing page is reported by the topic's name when
// given, else by its number.
void ShowHelpTopic(int contextId, const QString& topic = {});
// The contents page.
void ShowHelpContents();
// How to use the help window.
void ShowHelpOnHelp();
// The help window's keyword search, waiting for the words.
void ShowHelpSearch();
// The items every Help menu has: 1 the contents, 3 how to use help. False
// for any other item.
bool ShowSharedHelpItem(int index);

// The page of the equation language's help at a context number, 0 for its
// contents.
QString equationHelpPagePath(int contextId);
// Shows that page in the help window.
void ShowEquationLanguageHelp(int contextId);
// Replaces that opening (tests) and returns the one it replaced; an empty
// function brings the pages back.
std::function<void(int)> setEquationLanguageHelp(std::function<void(int)> help);

// The topic of the questions asked before named rows are deleted.
inline constexpr int kDeleteQuestionHelp = 800;

// A message box whose Help button shows the topic and leaves the box open.
MsgAnswer MsgBoxWithHelp(const QString& text, MsgButtons buttons, MsgIcon icon,
                         const QString& title, int helpContext);
