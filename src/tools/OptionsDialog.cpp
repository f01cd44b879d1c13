#include "tools/OptionsDialog.h"

#include <QApplication>
#include <QFileDialog>

#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "tools/OptionsDialogReport.h"
#include "tools/OptionsDialogWindow.h"
#include "ui/WindowSeam.h"

namespace {

void openOptionsDialog() {
    if (CallerScreen == Screen::AncillaryErrorWorksheet) {
        EnvironmentReportOptions dialog(gAnalysis, gSession, gSettings,
                                        QApplication::activeWindow());
        dialog.exec();
        return;
    }
    form_Options dialog(QApplication::activeWindow());
    dialog.exec();
}

WindowSeam<>& seam() {
    static WindowSeam<> s(openOptionsDialog);
    return s;
}

WindowSeam<QWidget*, int>& programSeam() {
    static WindowSeam<QWidget*, int> s([](QWidget* dialog, int control) {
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

void ShowOptionsDialog() {
    seam().open();
}

std::function<void()> setOptionsDialog(std::function<void()> dialog) {
    return seam().replace(std::move(dialog));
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
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

OptionsFolderChooser setOptionsFolderChooser(OptionsFolderChooser chooser) {
    return std::exchange(folderChooser(), std::move(chooser));
}
