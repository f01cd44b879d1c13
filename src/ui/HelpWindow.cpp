#include "ui/HelpWindow.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/UiServices.h"
#include "ui/HelpTopics.h"

namespace {

QPointer<HelpWindow>& openWindow() {
    static QPointer<HelpWindow> window;
    return window;
}

}  // namespace

HelpWindow* HelpWindow::instance() {
    return openWindow();
}

HelpWindow* HelpWindow::showInFront() {
    HelpWindow* w = openWindow();
    if (!w) {
        w = new HelpWindow();
        openWindow() = w;
    }
    // A minimized window would only change its title: it comes back as it
    // was before it was minimized.
    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

HelpWindow::HelpWindow() {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Velmoran Help"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(720, 560);
    auto* v = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    const auto button = [&](QPushButton*& b, const char* name, const char* caption) {
        b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
    };
    button(cmd_Contents, "cmd_Contents", "&Contents");
    button(cmd_Back, "cmd_Back", "&Back");
    button(cmd_Forward, "cmd_Forward", "&Forward");
    buttons->addStretch(1);
    v->addLayout(buttons);
    HelpBrowser = new QTextBrowser(this);
    HelpBrowser->setObjectName(QStringLiteral("HelpBrowser"));
    HelpBrowser->setOpenLinks(false);
    v->addWidget(HelpBrowser, 1);
    cmd_Back->setEnabled(false);
    cmd_Forward->setEnabled(false);
    connect(cmd_Contents, &QPushButton::clicked, this, [] { ShowHelpContents(); });
    connect(cmd_Back, &QPushButton::clicked, HelpBrowser, &QTextBrowser::backward);
    connect(cmd_Forward, &QPushButton::clicked, HelpBrowser, &QTextBrowser::forward);
    connect(HelpBrowser, &QTextBrowser::backwardAvailable, cmd_Back, &QPushButton::setEnabled);
    connect(HelpBrowser, &QTextBrowser::forwardAvailable, cmd_Forward, &QPushButton::setEnabled);
    connect(HelpBrowser, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
}

void HelpWindow::showPage(const QString& path) {
    showUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

void HelpWindow::showUrl(const QUrl& url) {
    HelpBrowser->setSource(url);
    const QString title = HelpBrowser->documentTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Velmoran Help")
                                   : QStringLiteral("Velmoran Help - ") + title);
}

void HelpWindow::showHtml(const QString& title, const QString& html) {
    HelpBrowser->setHtml(html);
    setWindowTitle(QStringLiteral("Velmoran Help - ") + title);
}

// Pages of the help folder open here; other addresses go to the desktop's browser.
void HelpWindow::followLink(const QUrl& link) {
    const QUrl url = HelpBrowser->source().resolved(link);
    if (!url.isLocalFile()) {
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https") ||
            url.scheme() == QLatin1String("mailto"))
            QDesktopServices::openUrl(url);
        return;
    }
    if (!QFileInfo(url.toLocalFile()).isFile()) {
        MsgBox(QStringLiteral("The help page %1 was not found.").arg(url.toLocalFile()),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Velmoran Help"));
        return;
    }
    showUrl(url);
}
