/*
 * Keeps the table of screen factories by number, the pointers to the loaded main screen and the
 * active host, and swaps the page shown. A screen registers its factory first; createMainScreen
 * then builds the page and ScreenHost::setPage puts it in front.
 */
#include "ui/MainScreenPage.h"

#include <QMap>
#include <QStackedLayout>
#include <QVBoxLayout>

// info is kept by reference and must outlive the page.
MainScreenPage::MainScreenPage(const MainScreenInfo& info, QWidget* parent)
    : QWidget(parent), info_(info) {
    setObjectName(info.windowName);
    setWindowTitle(info.title);
}

namespace {
QMap<int, MainScreenFactory>& factories() {
    // Created on first use, so a screen may register during static initialization, whatever the
    // order.
    static QMap<int, MainScreenFactory> map;
    return map;
}
LoadedMainScreen*& loadedMainScreen() {
    static LoadedMainScreen* screen = nullptr;
    return screen;
}
ScreenHost*& activeHost() {
    static ScreenHost* host = nullptr;
    return host;
}
}  // namespace

// A second factory for a number replaces the first; an empty one removes the entry.
void registerMainScreen(int number, MainScreenFactory factory) {
    if (factory) {
        factories().insert(number, std::move(factory));
    } else {
        factories().remove(number);
    }
}

bool isMainScreenRegistered(int number) {
    return factories().contains(number);
}

MainScreenPage* createMainScreen(const MainScreenInfo& info, const MainScreenGroups& groups,
                                 const WorksheetServices& services, QWidget* parent) {
    const auto it = factories().constFind(info.number);
    return it != factories().constEnd() ? (*it)(info, groups, services, parent) : nullptr;
}

LoadedMainScreen::LoadedMainScreen() {
    loadedMainScreen() = this;
}

LoadedMainScreen::~LoadedMainScreen() {
    // A new screen may be built before the old one is destroyed; the old one must not clear the
    // new one's entry.
    if (loadedMainScreen() == this)
        loadedMainScreen() = nullptr;
}

LoadedMainScreen* LoadedMainScreen::current() {
    return loadedMainScreen();
}

ScreenHost::ScreenHost(const WorksheetServices& services, QWidget* parent)
    : QWidget(parent), services_(services) {
    setObjectName(QStringLiteral("ScreenHost"));
    // Stacked, so that while one page replaces another the host asks for the
    // room of the larger, never of both one above the other: the main window
    // would grow past the screen and keep that size.
    auto* layout = new QStackedLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    activeHost() = this;
}

ScreenHost::~ScreenHost() {
    if (activeHost() == this)
        activeHost() = nullptr;
}

ScreenHost* ScreenHost::active() {
    return activeHost();
}

void ScreenHost::setPage(MainScreenPage* page) {
    MainScreenPage* old = page_;
    page_ = page;
    if (page) {
        page->setParent(this);
        auto* stack = static_cast<QStackedLayout*>(layout());
        stack->addWidget(page);
        stack->setCurrentWidget(page);
    }
    // The old page goes only after the new one is in front. deleteLater lets it finish code of its
    // own that may have led here.
    if (old) {
        layout()->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    // Sent last, so listeners already find the new page in currentPage().
    if (page)
        emit screenShown(page->info().number);
}
