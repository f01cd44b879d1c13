#pragma once
struct Session;
struct Settings;

// The report menus' Report Fonts and Preferred Labels items, which stand
// together: fonts at fontsItem opens the options dialog on its fonts tab, the
// item after it on its labels tab. False, and nothing shown, for any other item.
bool showReportFontsOrLabels(Session& session, Settings& settings, int item, int fontsItem);
