#include <QApplication>
#include <QStringList>

#include "app/Copyright.h"
#include "platform/ui/WidgetUiServices.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmoran"));
    QApplication::setQuitOnLastWindowClosed(false);
    installUiServices(std::make_unique<WidgetUiServices>());

    // The whole command line is the path of an analysis file.
    const QString commandLine = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
    auto* startup = new Copyright();
    if (!startup->Form_Load(commandLine)) {
        delete startup;
        return 0;
    }
    return app.exec();
}
