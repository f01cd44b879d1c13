#pragma once
// The help window "Velmoran Help": the program's HTML help pages in a
// browser with Contents, Back and Forward. There is one window; every help
// request shows its page there and brings the window to the front.
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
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
    // The keyword search: the box takes the focus with its text chosen.
    void showSearch();
    // Lists the pages that hold the words of the box; one found opens at once.
    void cmd_Search_Click();

    QTextBrowser* HelpBrowser = nullptr;
    QPushButton* cmd_Contents = nullptr;
    QPushButton* cmd_Back = nullptr;
    QPushButton* cmd_Forward = nullptr;
    QLineEdit* txt_Search = nullptr;
    QPushButton* cmd_Search = nullptr;
    QListWidget* lst_Found = nullptr;  // the pages found, the page's file as its data
    QLabel* lbl_Found = nullptr;       // how many were found, or that none was

private:
    HelpWindow();
    void showUrl(const QUrl& url);
    void followLink(const QUrl& url);
};
