#include "ui/MainScreenPage.h"

#include <QLabel>
#include <QMap>
#include <QStackedLayout>
#include <QVBoxLayout>

MainScreenPage::MainScreenPage(const MainScreenInfo& info, QWidget* parent)
    : QWidget(parent), info_(info) {
    setObjectName(info.windowName);
    setWindowTitle(info.title);
}

PlaceholderScreen::PlaceholderScreen(const MainScreenInfo& info, QWidget* parent)
    : MainScreenPage(info, parent) {
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(info.title, this);
    title->setObjectName(QStringLiteral("Lbl_Title"));
    QFont f = title->font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    title->setFont(f);
    auto* notice = new QLabel(QStringLiteral("The %1 is not available yet.").arg(info.title), this);
    notice->setObjectName(QStringLiteral("Lbl_NotAvailable"));
    layout->addStretch(1);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(notice, 0, Qt::AlignHCenter);
    layout->addStretch(2);
}

namespace {
QMap<int, MainScreenFactory>& factories() {
    static QMap<int, MainScreenFactory> map;
    return map;
}
ScreenHost*& activeHost() {
    static ScreenHost* host = nullptr;
    return host;
}
}  // namespace

void registerMainScreen(int number, MainScreenFactory factory) {
    if (factory) {
        factories().insert(number, std::move(factory));
    } else {
        factories().remove(number);
    }
}

MainScreenPage* createMainScreen(const MainScreenInfo& info, QWidget* parent) {
    const auto it = factories().constFind(info.number);
    if (it != factories().constEnd()) {
        if (MainScreenPage* page = (*it)(info, parent))
            return page;
    }
    return new PlaceholderScreen(info, parent);
}

ScreenHost::ScreenHost(QWidget* parent) : QWidget(parent) {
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
    if (old) {
        layout()->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    if (page)
        emit screenShown(page->info().number);
}
