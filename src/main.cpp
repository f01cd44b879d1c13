#include <QApplication>
#include <QStringList>
#include <memory>

#include "app/Copyright.h"
#include "app/ProgramServices.h"
#include "model/State.h"
#include "platform/ui/WidgetUiServices.h"
#include "ui/SharedResources.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmoran"));
    QApplication::setQuitOnLastWindowClosed(false);
    installUiServices(std::make_unique<WidgetUiServices>());

    // The whole command line is the path of an analysis file.
    const QString commandLine = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
    // The process's analysis, session and settings, owned here and nowhere
    // else: the start-up hands them to the main window, which hands them on
    // to every screen and window.
    const auto state = std::make_unique<ProcessState>();
    const StateGroups groups{*state, *state, *state};
    // What the windows ask of the program, over those groups, built once.
    const auto services = std::make_unique<ProgramServices>(groups);
    auto* startup = new Copyright(groups, services->all());
    if (!startup->Form_Load(commandLine)) {
        delete startup;
        SharedResources::unload();
        return 0;
    }
    const int result = app.exec();
    // The shared hidden window goes while the application object lives.
    SharedResources::unload();
    return result;
}
