#include "data/ui/DataImport.h"

#include <QGuiApplication>
#include <QScreen>
#include <utility>

#include "data/ui/DataImportWindow.h"
#include "ui/RunCommands.h"
#include "ui/WindowSeam.h"

namespace {

void openDataImport(Analysis& analysis, Session& session, Settings& settings,
                    const ItemRecord& item, const QString& dataEntryLayout, QWidget* opener) {
    const StateGroups groups{analysis, session, settings};
    Data_Import screen(
        Data_Import::partsOf(groups, item, dataEntryLayout),
        [groups](int index) { runMenuCommand(groups, index); }, opener);
    // An import found impossible while loading has said why; the screen
    // closes at its first showing.
    if (!screen.Form_Load())
        return;
    // In the middle of the opener's screen, as the other windows open.
    screen.adjustSize();
    if (const QScreen* display = opener && opener->screen() ? opener->screen()
                                                            : QGuiApplication::primaryScreen()) {
        const QRect room = display->availableGeometry();
        screen.move(room.center() - screen.rect().center());
    }
    screen.exec();
}

WindowSeam<Analysis&, Session&, Settings&, const ItemRecord&, const QString&, QWidget*>& seam() {
    static WindowSeam<Analysis&, Session&, Settings&, const ItemRecord&, const QString&, QWidget*>
        s(openDataImport);
    return s;
}

WindowSeam<Data_Import&, DataImportCommand>& commandSeam() {
    static WindowSeam<Data_Import&, DataImportCommand> s(
        [](Data_Import& screen, DataImportCommand command) {
            static constexpr std::pair<DataImportCommand, void (Data_Import::*)()> commands[] = {
                {DataImportCommand::ImportRows, &Data_Import::ImportRows},
                {DataImportCommand::NewProfile, &Data_Import::ClearProfile},
                {DataImportCommand::OpenProfile, &Data_Import::OpenProfile},
                {DataImportCommand::SaveProfile, &Data_Import::SaveProfile},
                {DataImportCommand::SaveProfileAs, &Data_Import::SaveProfileAs}};
            for (const auto& [c, run] : commands) {
                if (c == command)
                    (screen.*run)();
            }
        });
    return s;
}

}  // namespace

void ShowDataImport(Analysis& analysis, Session& session, Settings& settings,
                    const ItemRecord& item, const QString& dataEntryLayout, QWidget* opener) {
    seam().open(analysis, session, settings, item, dataEntryLayout, opener);
}

DataImportOpener setDataImport(DataImportOpener window) {
    return seam().replace(std::move(window));
}

void RunDataImportCommand(Data_Import& screen, DataImportCommand command) {
    commandSeam().open(screen, command);
}

std::function<void(Data_Import&, DataImportCommand)> setDataImportCommand(
    std::function<void(Data_Import&, DataImportCommand)> command) {
    return commandSeam().replace(std::move(command));
}
