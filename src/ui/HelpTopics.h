#pragma once
// Opening the program's help at a topic, as every Help button and menu does.
// The help pages are HTML files in the folder of HelpFilePath, one per
// context number ("93.html"), with the contents in "contents.html".
#include <QString>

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
