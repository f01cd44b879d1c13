#pragma once
// The help window "Velmoran Help": the program's HTML help pages in a
// browser with Contents, Back and Forward. There is one window; every help
// request shows its page there and brings the window to the front.
#include <QWidget>

class QPushButton;
class QTextBrowser;
class QUrl;

class HelpWindow final : public QWidget {
    Q_OBJECT
public:
    // The open help window, or nullptr.
    static HelpWindow* instance();
    // The help window, created when none is open, shown in front.
    static HelpWindow* showInFront();

    void showPage(const QString& path);
    void showHtml(const QString& title, const QString& html);

    QTextBrowser* HelpBrowser = nullptr;
    QPushButton* cmd_Contents = nullptr;
    QPushButton* cmd_Back = nullptr;
    QPushButton* cmd_Forward = nullptr;

private:
    HelpWindow();
    void showUrl(const QUrl& url);
    void followLink(const QUrl& url);
};
