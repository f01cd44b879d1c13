// The least a Qt Widgets program does before its first window is shown: the
// reference of the start-up bench on a display.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal Qt Widgets window"));
    window.resize(640, 480);
    window.show();
    return app.exec();
}
