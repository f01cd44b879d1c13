#pragma once
// A main screen shown behind the tab strip, and the host that holds it.
#include <QPointer>
#include <QWidget>
#include <functional>

#include "model/Screens.h"
#include "model/analysis/StateGroups.h"

class MainScreenPage : public QWidget {
    Q_OBJECT
public:
    MainScreenPage(const MainScreenInfo& info, QWidget* parent = nullptr);
    const MainScreenInfo& info() const { return info_; }

    // The screen's hidden commit button: commits the entry being edited.
    virtual void pressCommitButton() {}
    // Checked before the screen is left; false keeps it in front.
    virtual bool validateBeforeLeaving() { return true; }

private:
    const MainScreenInfo& info_;
};

// The groups a main screen reads and edits, handed to it by the switcher.
using MainScreenGroups = StateGroups;

using MainScreenFactory =
    std::function<MainScreenPage*(const MainScreenInfo&, const MainScreenGroups&, QWidget*)>;
// Lets a screen's own code supply its window for screen number 1 to 7.
void registerMainScreen(int number, MainScreenFactory factory);
bool isMainScreenRegistered(int number);
// nullptr when no window is registered for the screen.
MainScreenPage* createMainScreen(const MainScreenInfo& info, const MainScreenGroups& groups,
                                 QWidget* parent);

// The area of the main window below the tab strip.
class ScreenHost final : public QWidget {
    Q_OBJECT
public:
    explicit ScreenHost(QWidget* parent = nullptr);
    ~ScreenHost() override;
    MainScreenPage* currentPage() const { return page_; }
    // Shows page in place of the current one, which is deleted.
    void setPage(MainScreenPage* page);

    // The host of the main window, or nullptr before it exists.
    static ScreenHost* active();

signals:
    void screenShown(int number);

private:
    QPointer<MainScreenPage> page_;
};
