/*
 * Keeps a single help window and shows pages, given HTML and search results in it. Callers get the
 * window from showInFront and then call showPage, showHtml or showSearch on it. Paths, local links
 * and search hits all end in showUrl, which loads the page and takes the window title from it.
 * Closing the window deletes it, and the next request builds a new one.
 */
#include "ui/HelpWindow.h"

#include <QSignalBlocker>

#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/UiServices.h"
#include "ui/HelpSearch.h"
#include "ui/HelpTopics.h"
#include "ui/WindowHelpers.h"

namespace {

// A QPointer becomes null when the closed window is deleted, so instance() and showInFront() never
// hand out a dead window.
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
    // A minimized window would only change its title.
    ShowRestoredInFront(w);
    return w;
}

HelpWindow::HelpWindow() {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Velmoran Help"));
    // The window has no parent that would delete it, so closing it must.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(720, 560);
    auto* v = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    // Takes the member by reference: the call creates the button and sets the pointer that the
    // connections below use. The buttons stand in the order of the calls.
    const auto button = [&](QPushButton*& b, const char* name, const char* caption) {
        b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
    };
    button(cmd_Contents, "cmd_Contents", "&Contents");
    button(cmd_Back, "cmd_Back", "&Back");
    button(cmd_Forward, "cmd_Forward", "&Forward");
    buttons->addStretch(1);
    auto* searchCaption = new QLabel(QStringLiteral("Search &for:"), this);
    buttons->addWidget(searchCaption);
    txt_Search = new QLineEdit(this);
    txt_Search->setObjectName(QStringLiteral("txt_Search"));
    txt_Search->setClearButtonEnabled(true);
    searchCaption->setBuddy(txt_Search);
    buttons->addWidget(txt_Search, 1);
    button(cmd_Search, "cmd_Search", "&Search");
    v->addLayout(buttons);
    auto* split = new QSplitter(Qt::Horizontal, this);
    auto* found = new QWidget(split);
    auto* foundLayout = new QVBoxLayout(found);
    foundLayout->setContentsMargins(0, 0, 0, 0);
    lbl_Found = new QLabel(found);
    lbl_Found->setObjectName(QStringLiteral("lbl_Found"));
    lbl_Found->setWordWrap(true);
    foundLayout->addWidget(lbl_Found);
    lst_Found = new QListWidget(found);
    lst_Found->setObjectName(QStringLiteral("lst_Found"));
    // A long title ends in "..." (its tooltip shows it whole) rather than
    // giving the narrow list a horizontal scroll bar.
    lst_Found->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lst_Found->setTextElideMode(Qt::ElideRight);
    foundLayout->addWidget(lst_Found, 1);
    // The results pane stays hidden until cmd_Search_Click first shows it.
    found->setVisible(false);
    HelpBrowser = new QTextBrowser(split);
    HelpBrowser->setObjectName(QStringLiteral("HelpBrowser"));
    // The browser then only reports a clicked link. If it opened links itself, followLink could
    // not check the file, hand web addresses to the desktop or set the title.
    HelpBrowser->setOpenLinks(false);
    split->addWidget(found);
    split->addWidget(HelpBrowser);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({220, 500});
    v->addWidget(split, 1);
    connect(cmd_Search, &QPushButton::clicked, this, &HelpWindow::cmd_Search_Click);
    connect(txt_Search, &QLineEdit::returnPressed, this, &HelpWindow::cmd_Search_Click);
    // Activating the entry already selected changes no selection, so this is what reopens its page
    // after links have led elsewhere. For another entry the blocker keeps currentItemChanged from
    // opening the page a second time.
    connect(lst_Found, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        {
            const QSignalBlocker quiet(lst_Found);
            lst_Found->setCurrentItem(item);
        }
        showPage(item->data(Qt::UserRole).toString());
    });
    // The page shown is always the result selected: a click or an arrow key
    // opens it.
    connect(lst_Found, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // Clearing the list for a new search reports a null item; the page shown then stays.
        if (item)
            showPage(item->data(Qt::UserRole).toString());
    });
    cmd_Back->setEnabled(false);
    cmd_Forward->setEnabled(false);
    connect(cmd_Contents, &QPushButton::clicked, this, [] { ShowHelpContents(); });
    connect(cmd_Back, &QPushButton::clicked, HelpBrowser, &QTextBrowser::backward);
    connect(cmd_Forward, &QPushButton::clicked, HelpBrowser, &QTextBrowser::forward);
    connect(HelpBrowser, &QTextBrowser::backwardAvailable, cmd_Back, &QPushButton::setEnabled);
    connect(HelpBrowser, &QTextBrowser::forwardAvailable, cmd_Forward, &QPushButton::setEnabled);
    connect(HelpBrowser, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
    // A window of its own closes from the keyboard as well.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }
}

// The path is made absolute because followLink resolves a page's relative links against this
// address.
void HelpWindow::showPage(const QString& path) {
    showUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

void HelpWindow::showUrl(const QUrl& url) {
    // The title belongs to the loaded document, so the source is set before it is read. A page
    // titled "Units" gives "Velmoran Help - Units".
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
    // A relative link is read from the page shown: on /help/contents.html, "93.html#top" becomes
    // /help/93.html#top. The file check below ignores "#top", but showUrl passes it on, so the
    // browser scrolls there.
    const QUrl url = HelpBrowser->source().resolved(link);
    if (!url.isLocalFile()) {
        // Links of other schemes do nothing.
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

void HelpWindow::showSearch() {
    txt_Search->setFocus(Qt::OtherFocusReason);
    txt_Search->selectAll();
}

void HelpWindow::cmd_Search_Click() {
    const QString typed = txt_Search->text().trimmed();
    // Shown before the outcome is known, since the pane's label also carries the messages of a
    // search without result.
    lbl_Found->parentWidget()->setVisible(true);
    lst_Found->clear();
    if (helpSearchWords(typed).isEmpty()) {
        lbl_Found->setText(QStringLiteral("Type a word to search the help for."));
        txt_Search->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QList<HelpSearchHit> hits = searchHelpPages(helpFolderPath(), typed);
    if (hits.isEmpty()) {
        lbl_Found->setText(QStringLiteral("No help page holds \"%1\".").arg(typed));
        txt_Search->setFocus(Qt::OtherFocusReason);
        txt_Search->selectAll();
        return;
    }
    lbl_Found->setText(hits.size() == 1 ? QStringLiteral("1 page found:")
                                        : QStringLiteral("%1 pages found:").arg(hits.size()));
    for (const HelpSearchHit& hit : hits) {
        auto* item = new QListWidgetItem(hit.title, lst_Found);
        item->setData(Qt::UserRole, hit.path);
        item->setToolTip(hit.title);
    }
    {
        // Selecting row 0 would open the page through currentItemChanged; with that blocked, the
        // call below opens it just once.
        const QSignalBlocker quiet(lst_Found);
        lst_Found->setCurrentRow(0);
    }
    showPage(hits.front().path);
}
