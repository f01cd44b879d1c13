#pragma once
// Opening the program's help at a topic, as every Help button and menu does.
// The help pages are HTML files in the folder of HelpFilePath, one per
// context number ("93.html"), with the contents in "contents.html".
#include <QString>
#include <functional>

// The folder of the help pages.
QString helpFolderPath();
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

// The equation language's help (ScriptHelpFilePath) at a context number, 0 for
// its contents. Until its pages are written a notice says so.
void ShowEquationLanguageHelp(int contextId);
// Replaces that help (tests, and its pages when they come) and returns the
// opening it replaced; an empty function brings the notice back.
std::function<void(int)> setEquationLanguageHelp(std::function<void(int)> help);
