#pragma once
#include <QString>

#include "model/analysis/StateGroups.h"

class QWidget;

// Switches the screen shown in the main window: 1 Analysis Guide, 2 analysis
// description, 3 main screen, 4 subject parameter template, 5 measuring
// parameter template, 6 System Model, 7 system diagram. Does nothing when
// that screen is already in front. Returns false when the screen being left
// refused to go: a template whose entries did not validate stays in front.
bool ShowMainScreen(const StateGroups& groups, int number);
// Copies what the main screen shows (the subject parameter's identity, its
// nominal value and mean, the total row) into AnalysisSummary; nothing when
// the main screen is not loaded.
void CaptureAnalysisSummary(const Analysis& analysis, Session& session);
// The main window's caption for the screen in front: the analysis file's
// name, then the title and measurement configuration; the screen's own
// caption is the analysis file.
void SetScreenCaption(const Analysis& analysis, const Session& session, QWidget* window,
                      const QString& title);
// Selects a tab of the main window's strip as a click on it would, or
// switches directly where there is no main window (a screen shown on its own).
void selectScreenTab(const StateGroups& groups, QWidget* from, int tab);
