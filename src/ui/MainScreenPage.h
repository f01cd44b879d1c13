#pragma once
// A main screen shown behind the tab strip, and the host that holds it.
#include <QPointer>
#include <QWidget>
#include <functional>

#include "model/AnalysisTypes.h"
#include "model/Screens.h"
#include "model/analysis/StateGroups.h"

struct WorksheetServices;

class MainScreenPage : public QWidget {
    Q_OBJECT
public:
    MainScreenPage(const MainScreenInfo& info, QWidget* parent = nullptr);
    const MainScreenInfo& info() const { return info_; }

    // The screen's hidden commit button: commits the entry being edited.
    virtual void pressCommitButton() {}
    // Checked before the screen is left; false keeps it in front.
    virtual bool validateBeforeLeaving() { return true; }
    // Before the screen unloads for screen next (a System Model view
    // recomputes its module for it).
    virtual void leaveForScreen(const QString& next) { (void)next; }
    // A parameter template, which stays and is set up again when the other
    // template is chosen.
    virtual bool isParameterTemplate() const { return false; }
    virtual void switchToTemplate(const QString& screenName) { (void)screenName; }

private:
    const MainScreenInfo& info_;
};

// The groups a main screen reads and edits, handed to it by the switcher.
using MainScreenGroups = StateGroups;

// A screen is handed the groups and the program's services, which it hands
// on to the windows it opens.
using MainScreenFactory = std::function<MainScreenPage*(
    const MainScreenInfo&, const MainScreenGroups&, const WorksheetServices&, QWidget*)>;
// Lets a screen's own code supply its window for screen number 1 to 7.
void registerMainScreen(int number, MainScreenFactory factory);
bool isMainScreenRegistered(int number);
// nullptr when no window is registered for the screen.
MainScreenPage* createMainScreen(const MainScreenInfo& info, const MainScreenGroups& groups,
                                 const WorksheetServices& services, QWidget* parent);

// What the switcher asks of the main screen while it is loaded, wherever it
// stands: the summary its panels show, and the report-back of a parameter
// template that was left for it.
class LoadedMainScreen {
public:
    // The summary block as the screen shows it (identity, nominal value and
    // mean, the total row); analysis gives what the screen does not show.
    virtual AnalysisSummaryRecord shownSummary(const Analysis& analysis) const = 0;
    // Whether a search of the screen's load found no value (the total's
    // limits, a coverage factor): the template's report-back then builds no
    // rows on it.
    virtual bool loadFailed() const = 0;
    // Takes the template's parameter (0 subject, 1 measuring) into its bias
    // and resolution rows; loadFailed as the screen's load left it.
    virtual void receiveParameterTemplate(const StateGroups& groups, int parameter,
                                          bool loadFailed) = 0;

    // The main screen while it is loaded, or nullptr.
    static LoadedMainScreen* current();

protected:
    LoadedMainScreen();
    ~LoadedMainScreen();
};

// The area of the main window below the tab strip.
class ScreenHost final : public QWidget {
    Q_OBJECT
public:
    // The services are the program's: the host hands them to every screen.
    explicit ScreenHost(const WorksheetServices& services, QWidget* parent = nullptr);
    ~ScreenHost() override;
    const WorksheetServices& services() const { return services_; }
    MainScreenPage* currentPage() const { return page_; }
    // Shows page in place of the current one, which is deleted.
    void setPage(MainScreenPage* page);

    // The host of the main window, or nullptr before it exists.
    static ScreenHost* active();

signals:
    void screenShown(int number);

private:
    const WorksheetServices& services_;
    QPointer<MainScreenPage> page_;
};
