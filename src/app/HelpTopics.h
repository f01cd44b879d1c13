#pragma once
// Opening the program's help at a topic, as every Help button and menu does.

// Removes the help index files, then opens the help file HelpFilePath at the
// topic with the given context number.
void ShowHelpTopic(int contextId);
