#pragma once
// The main window: the tab strip of the seven main screens above the screen
// in front, and the routing of a request to close the window.
#include <QMainWindow>

#include "core/GroupMembers.h"
#include "model/analysis/StateGroups.h"
#include "ui/MainWindowFrame.h"

class QTabBar;
class QMenu;
class ScreenHost;
struct WorksheetServices;
class QSessionManager;

class ToolbarForm final : public QMainWindow, public MainWindowFrame, private GroupMembers {
    Q_OBJECT
public:
    // The groups and the services over them are the program's: the window
    // hands them to each screen it shows and each window it opens.
    ToolbarForm(const StateGroups& groups, const WorksheetServices& services,
                QWidget* parent = nullptr);
    ~ToolbarForm() override;

    void Form_Load();
    // Selects a tab and runs the click handling, also when it is selected already.
    void selectTab(int index) override;
    // The tab strip's click handling for the selected tab.
    void IndexTab_Click(int index);
    // A close request: true when the window may close. fromUserCloseCommand is
    // false when the program itself unloads its windows.
    bool QueryUnload(bool fromUserCloseCommand);
    // Shows or hides the tab strip (worksheets that stand in for a screen hide it).
    void setScreenTabVisible(bool visible) override;
    QMenu* emptyMenu() const override { return mnu_bogus; }

    // Whether the desktop session may end now; asks about unsaved work when
    // it may ask, and keeps the session going when it may not.
    static bool approveSessionEnd(const StateGroups& groups, bool allowsInteraction);

    using GroupMembers::groups;

    QTabBar* IndexTab;
    QMenu* mnu_bogus;
    ScreenHost* host;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void onScreenShown(int number);
    void focusScreen();
    void commitSessionData(QSessionManager& manager);
    bool tabSignalsBlocked_ = false;
};
