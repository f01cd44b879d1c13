#pragma once
// The options dialog, where the user sets preferences and file locations.
#include <QString>
#include <functional>
#include <optional>

#include "model/analysis/StateGroups.h"

class QWidget;

// Shows the options dialog modally on the tab OptionsTabIndex (when below 10)
// for the caller named in CallerScreen; for the environmental factors
// worksheet (CallerScreen "AncillaryErrorWorksheet") the report options
// panel of that worksheet's report instead.
void ShowOptionsDialog(const StateGroups& groups);
// The same on a tab for callerScreen; CallerScreen is restored afterwards.
void ShowOptionsDialog(const StateGroups& groups, const QString& callerScreen, int tab);
// The options dialog itself, whatever CallerScreen says: it reads the session
// and edits the settings.
void ShowOptionsPages(const Session& session, Settings& settings);

// Replaces the dialog (tests) and returns the opening it replaced; an empty
// function brings the dialog back.
std::function<void()> setOptionsDialog(std::function<void()> dialog);

// The Applications page's program choices (control: 0 the spreadsheet's
// Browse, 1 the calculator's Browse, 2 the equation editor's Browse, 3 the
// desktop calculator check box) on the dialog. Tests replace it; an empty
// function brings the dialog's own choice back.
void ShowPreferredProgramChoice(QWidget* dialog, int control);
std::function<void(QWidget*, int)> setPreferredProgramChoice(
    std::function<void(QWidget*, int)> choice);

// The folder dialog of the Files page: the chosen folder, or nothing when
// cancelled. Tests replace it; an empty function brings the platform's back.
using OptionsFolderChooser =
    std::function<std::optional<QString>(const QString& title, const QString& startFolder)>;
std::optional<QString> chooseOptionsFolder(const QString& title, const QString& startFolder);
OptionsFolderChooser setOptionsFolderChooser(OptionsFolderChooser chooser);
