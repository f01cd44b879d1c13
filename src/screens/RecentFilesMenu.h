#pragma once
// The recent-files entries of a window's File menu.
class QWidget;
struct Settings;

// Drops repeated and trims the entries of RecentFiles, then shows the window's
// actions "mnu_File_List(1)" to "(4)" with the caption "&i - path" for every
// entry there is and hides the others; the separator "mnu_FileListSep" shows
// only with at least one entry. Actions the window lacks are passed over.
void UpdateRecentFilesMenu(Settings& settings, QWidget* window);
