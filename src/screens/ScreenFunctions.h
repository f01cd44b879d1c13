#pragma once
// The functions navigator "Main Screen Functions Navigator": a small window
// that stays on top of the main window and lists the main screen's tasks on
// six tabs. Choosing a task selects the matching item of the main screen's
// function lists, whose handler runs the command; the navigator holds no
// command of its own.
#include <QWidget>
#include <array>

class QLabel;
class QMenuBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;
struct Session;

class ScreenFunctions final : public QWidget {
    Q_OBJECT
public:
    explicit ScreenFunctions(Session& session, QWidget* parent = nullptr);
    ~ScreenFunctions() override;
    // The navigator while it is loaded, or nullptr.
    static ScreenFunctions* instance();

    void Form_Activate();
    void CenterLists();
    // An item n of a list was chosen.
    void List_Screen_DB_Click(int n);
    void List_Screen_EX_Click(int n);
    void List_Screen_OP_Click(int n);
    void List_Screen_PL_Click(int n);
    void List_Screen_UN_Click(int n);
    void List_Screen_Setup_Click(int n);
    void cmd_Click();
    void mnu_Click();

    QTabWidget* tab_Functions = nullptr;
    std::array<QWidget*, 6> pnl_List_Functions{};
    QTreeWidget *List_Screen_DB = nullptr, *List_Screen_PL = nullptr, *List_Screen_EX = nullptr,
                *List_Screen_OP = nullptr, *List_Screen_UN = nullptr, *List_Screen_Setup = nullptr;
    QLabel* Lbl_TextHeight = nullptr;
    QPushButton* cmd = nullptr;
    QMenuBar* menuBar = nullptr;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QTreeWidget* addList(int tab, int panel, const char* name, const QString& caption,
                         const QString& heading);
    void fillLists();
    // Set while code, not the user, closes the window.
    bool unloadingByCode_ = false;
    Session& session_;
    friend void UnloadScreenFunctions();
};

// The Help menu's entry: discards an open navigator and shows it anew.
void ShowScreenFunctions(Session& session);
// Closes the navigator by code; NavigatorOpen stays as it is.
void UnloadScreenFunctions();
