#include <QApplication>
#include <QStringList>
#include <memory>

#include "app/Copyright.h"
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
    auto* startup = new Copyright({*state, *state, *state});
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
