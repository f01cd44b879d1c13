#include "ui/ContextHelp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVariant>
#include <QWidget>
#include <functional>

#include "ui/HelpTopics.h"

namespace {

using PageOpener = std::function<void()>;
const char* const kPage = "helpPage";

bool isF1(const QEvent* e) {
    const auto* k = static_cast<const QKeyEvent*>(e);
    return k->key() == Qt::Key_F1 && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The nearest of w and its parents in its window that names a page.
QWidget* pageOwner(QObject* o) {
    for (QWidget* w = qobject_cast<QWidget*>(o); w; w = w->parentWidget()) {
        if (w->property(kPage).isValid())
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// Before any shortcut: where a page is named, F1 is the window's (so a menu's
// F1 for the contents does not take it) and its press opens the page.
class ContextHelpFilter final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        const bool key = e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress;
        if (!key || !isF1(e))
            return false;
        QWidget* owner = pageOwner(watched);
        if (!owner)
            return false;
        e->accept();
        if (e->type() == QEvent::KeyPress)
            owner->property(kPage).value<PageOpener>()();
        return true;
    }
};

void installFilterOnce() {
    static QObject* filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new ContextHelpFilter(qApp);
    qApp->installEventFilter(filter);
    QObject::connect(filter, &QObject::destroyed, [] { filter = nullptr; });
}

}  // namespace

void setHelpPage(QWidget* w, int contextId, const QString& topic) {
    installFilterOnce();
    w->setProperty(kPage, QVariant::fromValue(
                              PageOpener([contextId, topic] { ShowHelpTopic(contextId, topic); })));
}
