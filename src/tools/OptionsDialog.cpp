/*
 * Opens the options windows modally and lets tests swap the openings. Both ShowOptionsDialog forms
 * go through openOptionsDialog, which picks the window from CallerScreen, while ShowOptionsPages
 * builds form_Options directly. The replacements live in function-local statics, so one that is
 * set stays in force for the whole process until it is set again.
 */
#include "tools/OptionsDialog.h"

#include <QApplication>
#include <QFileDialog>

#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "tools/OptionsDialogReport.h"
#include "tools/OptionsDialogWindow.h"
#include "ui/WindowSeam.h"

namespace {

void openOptionsDialog(const StateGroups& groups) {
    if (groups.session.CallerScreen == Screen::AncillaryErrorWorksheet) {
        EnvironmentReportOptions dialog(EnvironmentReportOptions::partsOf(groups),
                                        QApplication::activeWindow());
        dialog.exec();
        return;
    }
    form_Options dialog(form_Options::partsOf(groups.session, groups.settings),
                        QApplication::activeWindow());
    dialog.exec();
}

// A test's stand-in for both openings below.
std::function<void()>& replacement() {
    static std::function<void()> opener;
    return opener;
}

WindowSeam<QWidget*, int>& programSeam() {
    static WindowSeam<QWidget*, int> s([](QWidget* dialog, int control) {
        // The cast yields null for a null pointer or a widget of another class, and the choice is
        // then ignored.
        if (auto* options = qobject_cast<form_Options*>(dialog))
            options->choosePreferredProgram(control);
    });
    return s;
}

OptionsFolderChooser& folderChooser() {
    static OptionsFolderChooser chooser;
    return chooser;
}

}  // namespace

void ShowOptionsDialog(const StateGroups& groups) {
    if (replacement())
        replacement()();
    else
        openOptionsDialog(groups);
}

void ShowOptionsDialog(const StateGroups& groups, const QString& callerScreen, int tab) {
    const QString caller = groups.session.CallerScreen;
    // Both values must be in the session before the call, because the window is picked from
    // CallerScreen. Afterwards CallerScreen is put back, while OptionsTabIndex keeps the tab
    // passed in.
    groups.session.CallerScreen = callerScreen;
    groups.session.OptionsTabIndex = tab;
    ShowOptionsDialog(groups);
    groups.session.CallerScreen = caller;
}

void ShowOptionsPages(const Session& session, Settings& settings) {
    if (replacement()) {
        replacement()();
        return;
    }
    form_Options dialog(form_Options::partsOf(session, settings), QApplication::activeWindow());
    dialog.exec();
}

std::function<void()> setOptionsDialog(std::function<void()> dialog) {
    // Handing the returned function back to this setter later restores the earlier state.
    return std::exchange(replacement(), std::move(dialog));
}

void ShowPreferredProgramChoice(QWidget* dialog, int control) {
    programSeam().open(dialog, control);
}

std::function<void(QWidget*, int)> setPreferredProgramChoice(
    std::function<void(QWidget*, int)> choice) {
    return programSeam().replace(std::move(choice));
}

std::optional<QString> chooseOptionsFolder(const QString& title, const QString& startFolder) {
    if (folderChooser())
        return folderChooser()(title, startFolder);
    const QString folder =
        QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, startFolder);
    // Qt returns an empty string when the user cancels; it becomes nullopt, so callers needn't
    // test for an empty path.
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

OptionsFolderChooser setOptionsFolderChooser(OptionsFolderChooser chooser) {
    return std::exchange(folderChooser(), std::move(chooser));
}
