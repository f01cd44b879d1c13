/*
 * Runs a modal dialog that shows one guide topic and can hand the user on to the guide screen.
 * showAnalysisGuideTopicWindow gathers the values through partsOf, builds the dialog, runs it and
 * deletes it. OK just ends that run; the other menu entry first has the caller closed, then brings
 * up the guide screen and selects the same topic there.
 */
#include "tools/guide/AnalysisGuideTopicWindow.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "screens/ScreenSwitcher.h"
#include "tools/AnalysisGuideTopic.h"
#include "tools/guide/AnalysisGuideScreen.h"
#include "tools/guide/GuideTopicPane.h"

namespace {

// To the nearest, halves to even.
int roundEven(double v) {
    // nearbyint follows the current rounding mode, by default ties to even: 2.5 gives 2 and 3.5
    // gives 4.
    return int(std::nearbyint(v));
}

}  // namespace

// A screen of 28800 by 16200 twips gives a window of 19200 by 10800 at 4800, 2700. The origin is
// relative to the screen's own corner.
QRect AnalysisGuideTopic::windowRectFor(const QSize& screenTwips) {
    const int h = roundEven(screenTwips.height() * 2.0 / 3.0);
    const int w = roundEven(screenTwips.width() * 2.0 / 3.0);
    return QRect(roundEven((screenTwips.width() - w) / 2.0),
                 roundEven((screenTwips.height() - h) / 2.0), w, h);
}

AnalysisGuideTopic::AnalysisGuideTopic(const GuideTopicWindowParts& parts, const QString& topic,
                                       const QString& caption, QWidget* caller)
    : QDialog(caller), p_(parts), topic_(topic), caller_(caller) {
    setObjectName(QStringLiteral("AnalysisGuideTopic"));
    setWindowTitle(QStringLiteral("Analysis Guide Topic"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* layout = new QVBoxLayout(this);
    // Kept at 1 or more because it is a divisor below.
    const int perPixel = std::max(1, p_.twipsPerPixelX);
    // At 15 twips per pixel the left margin is 16 pixels.
    layout->setContentsMargins(240 / perPixel, 0, 0, 0);
    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    MenuBar->setNativeMenuBar(false);
    mnuOK = MenuBar->addAction(QStringLiteral("&OK"));
    mnuOK->setObjectName(QStringLiteral("mnuOK"));
    mnu = MenuBar->addAction(QStringLiteral("&Go to Analysis Guide"));
    mnu->setObjectName(QStringLiteral("mnu"));
    connect(mnuOK, &QAction::triggered, this, &AnalysisGuideTopic::mnuOK_Click);
    connect(mnu, &QAction::triggered, this, &AnalysisGuideTopic::mnu_Click);
    layout->setMenuBar(MenuBar);
    txt_Contents = new GuideTopicPane(p_.homeFolder, this);
    layout->addWidget(txt_Contents);

    if (const QScreen* s =
            caller && caller->screen() ? caller->screen() : QGuiApplication::primaryScreen()) {
        const int perPixelY = std::max(1, p_.twipsPerPixelY);
        const QRect screen = s->availableGeometry();
        const QRect r =
            windowRectFor(QSize(screen.width() * perPixel, screen.height() * perPixelY));
        // The rectangle starts from 0, 0, so the screen's own offset is added to land on the
        // caller's monitor.
        setGeometry(screen.x() + r.x() / perPixel, screen.y() + r.y() / perPixelY,
                    r.width() / perPixel, r.height() / perPixelY);
    }
    setWindowTitle(caption);
    // The topic opens at its start, as the guide screen shows it.
    txt_Contents->LoadGuideTopic(topic, true);
    if (p_.navigatorOpen)
        mnu->setVisible(false);
}

void AnalysisGuideTopic::mnuOK_Click() {
    accept();
}

void AnalysisGuideTopic::mnu_Click() {
    // The worksheet goes as its Cancel goes; when the user keeps it, both stay.
    if (!CloseGuideCaller(caller_))
        return;
    accept();
    // The worksheet is going: this window no longer belongs to it.
    QWidget* from = caller_ ? caller_.data() : parentWidget();
    // A parent deletes its children, so detaching keeps this dialog out of the caller's
    // destruction while the handler still needs p_ and topic_. The parent has to be read before
    // this, as parentWidget() is null afterwards.
    setParent(nullptr);
    p_.showGuideScreen(from);
    if (AnalysisGuideScreen* guide = AnalysisGuideScreen::instance())
        guide->clickNode(topic_);
}

// The folder, twips and navigator flag are bound by reference, so the settings and session behind
// groups must outlive the window. The lambda holds its own copy of groups.
GuideTopicWindowParts AnalysisGuideTopic::partsOf(const StateGroups& groups) {
    const Session& s = groups.session;
    return {.homeFolder = groups.settings.HomeFolder,
            .twipsPerPixelX = s.TwipsPerPixelX,
            .twipsPerPixelY = s.TwipsPerPixelY,
            .navigatorOpen = s.NavigatorOpen,
            .showGuideScreen = [groups](QWidget* from) { selectScreenTab(groups, from, 0); }};
}

void showAnalysisGuideTopicWindow(const StateGroups& groups, const QString& topic,
                                  const QString& caption, QWidget* caller) {
    // On the heap: the worksheet below may go while the window is open.
    QPointer<AnalysisGuideTopic> window =
        new AnalysisGuideTopic(AnalysisGuideTopic::partsOf(groups), topic, caption, caller);
    window->exec();
    // If the dialog was already destroyed during exec, the QPointer is null and the delete does
    // nothing.
    delete window.data();
}
