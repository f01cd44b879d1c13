#pragma once
// The pieces of the walk that checks that nothing typed changes nothing: what
// the analysis holds and a window shows at one moment, the differences
// between two such moments, and the boxes and choices of a window.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QButtonGroup>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextEdit>

#include "document/AnalysisWriter.h"
#include "platform/ItemNotation.h"
#include "platform/ui/SpreadGrid.h"
#include "support/StateComparison.h"

namespace walk {

// Pointers that say when what they point to is gone: a check may close
// its window or rebuild its boxes.
template <class T>
QList<QPointer<T>> guarded(const QList<T*>& list) {
    QList<QPointer<T>> out;
    for (T* t : list)
        out << t;
    return out;
}

// A widget's name in its window: the object names from the window down, an
// unnamed one by its class and place among its siblings.
inline QString widgetKey(const QWidget* w, const QWidget* window) {
    QStringList parts;
    for (const QWidget* p = w; p && p != window; p = p->parentWidget()) {
        QString part = p->objectName();
        if (part.isEmpty()) {
            int index = 0;
            if (const QObject* parent = p->parent()) {
                for (const QObject* sibling : parent->children()) {
                    if (sibling == p)
                        break;
                    if (sibling->metaObject() == p->metaObject())
                        ++index;
                }
            }
            part = QStringLiteral("%1#%2").arg(QString::fromLatin1(p->metaObject()->className()))
                       .arg(index);
        }
        parts.prepend(part);
    }
    return parts.join(QLatin1Char('/'));
}

// A window's name as the walk of every window names it: its object name, or
// its class and title.
inline QString windowName(const QWidget* w) {
    if (!w->objectName().isEmpty())
        return w->objectName();
    return QStringLiteral("[%1:%2]")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle())
        .replace(QLatin1Char(' '), QLatin1Char('_'));
}

// Whether a user sees and can reach w in its window.
inline bool reachable(const QWidget* w, const QWidget* window) {
    return w->isVisibleTo(window) && w->isEnabled();
}

// The line edits a combo box or spin box keeps inside itself are entered
// through their owner.
inline bool isInnerEditor(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QAbstractItemView*>(p))
            return true;
        if (p->isWindow())
            break;
    }
    return false;
}

// What the window shows: every box's text, every choice, every label and
// every grid cell, keyed by widget.
inline QMap<QString, QString> shownTexts(QWidget* window) {
    QMap<QString, QString> shown;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        const QString key = widgetKey(w, window);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (!isInnerEditor(e))
                shown[key] = e->text();
        } else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
            shown[key] = s->text();
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            shown[key] = c->currentText();
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (b->isCheckable())
                shown[key] = b->isChecked() ? QStringLiteral("checked") : QStringLiteral("clear");
        } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
            shown[key] = t->toPlainText();
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
            shown[key] = p->toPlainText();
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            // A status bar's panels tell where the focus is; what it holds
            // back is a message, and counts.
            if (!qobject_cast<QStatusBar*>(l->parentWidget()) ||
                l->objectName() == QLatin1String("sb_HeldMessages"))
                shown[key] = l->text();
        } else if (auto* g = qobject_cast<QTableWidget*>(w)) {
            for (int r = 0; r < g->rowCount(); ++r) {
                for (int c = 0; c < g->columnCount(); ++c) {
                    if (const QTableWidgetItem* item = g->item(r, c)) {
                        if (!item->text().isEmpty() ||
                            item->data(Qt::CheckStateRole).isValid())
                            shown[key + QStringLiteral("[%1,%2]").arg(r + 1).arg(c + 1)] =
                                item->text();
                    }
                }
            }
        }
    }
    return shown;
}

// What the program writes of the analysis, written from copies so that the
// writer's own bookkeeping touches nothing.
inline QByteArray analysisBytes(const Analysis& analysis, const Session& session) {
    Analysis a = analysis;
    Session s = session;
    ItemWriter w;
    try {
        writeAnalysisSections(w, a, s);
    } catch (...) {
        return QByteArrayLiteral("<the analysis cannot be written>");
    }
    return w.bytes();
}

// The lines of two writes that differ, the first few.
inline QString differingLines(const QByteArray& before, const QByteArray& after, int most = 4) {
    const QList<QByteArray> a = before.split('\n');
    const QList<QByteArray> b = after.split('\n');
    QStringList said;
    for (qsizetype i = 0; i < std::max(a.size(), b.size()) && said.size() < most; ++i) {
        const QByteArray x = i < a.size() ? a[i].trimmed() : QByteArray("<end>");
        const QByteArray y = i < b.size() ? b[i].trimmed() : QByteArray("<end>");
        if (x != y)
            said << QStringLiteral("line %1: %2 -> %3")
                        .arg(i + 1)
                        .arg(QString::fromLatin1(x.left(80)), QString::fromLatin1(y.left(80)));
    }
    return said.join(QStringLiteral("; "));
}

// One moment: what the analysis holds and the window shows.
struct Moment {
    Analysis analysis;
    QByteArray bytes;
    QMap<QString, QString> shown;
};

inline Moment momentOf(const Analysis& analysis, const Session& session, QWidget* window) {
    Moment m{analysis, analysisBytes(analysis, session), {}};
    if (window)
        m.shown = shownTexts(window);
    return m;
}

// What changed from one moment to the next, in words; empty when nothing did.
// except: a shown key that may change (the box retyped itself).
inline QStringList changes(const Moment& before, const Moment& after,
                           const QString& except = QString()) {
    QStringList said;
    const QStringList parts = differingAnalysisValues(before.analysis, after.analysis);
    if (!parts.isEmpty())
        said << QStringLiteral("the analysis changed (%1)").arg(parts.join(QStringLiteral(", ")));
    if (before.bytes != after.bytes)
        said << QStringLiteral("the file changed: %1").arg(differingLines(before.bytes, after.bytes));
    int shownChanges = 0;
    for (auto it = before.shown.cbegin(); it != before.shown.cend(); ++it) {
        if (!except.isEmpty() && it.key().startsWith(except))
            continue;
        const auto now = after.shown.constFind(it.key());
        // A widget hidden by the action is no change of what it shows.
        if (now == after.shown.cend() || *now == *it)
            continue;
        if (++shownChanges <= 3)
            said << QStringLiteral("%1 shows \"%2\" for \"%3\"")
                        .arg(it.key(), now->left(60), it->left(60));
    }
    if (shownChanges > 3)
        said << QStringLiteral("and %1 more shown changes").arg(shownChanges - 3);
    return said;
}

// The entry boxes of a window, in its tab order where it has one.
inline QList<QWidget*> entryBoxes(QWidget* window) {
    QList<QWidget*> boxes;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!reachable(w, window) || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (!isInnerEditor(e) && !e->isReadOnly())
                boxes << e;
        } else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
            if (!s->isReadOnly())
                boxes << s;
        } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
            if (!t->isReadOnly())
                boxes << t;
        }
    }
    return boxes;
}

// The grids a user types into.
inline QList<SpreadGrid*> grids(QWidget* window) {
    QList<SpreadGrid*> found;
    for (SpreadGrid* g : window->findChildren<SpreadGrid*>()) {
        if (reachable(g, window) && g->editTriggers() != QAbstractItemView::NoEditTriggers)
            found << g;
    }
    return found;
}

// The cells of a grid worth a pass: the filled rows and the first empty one,
// in the visible columns, unlocked and not check cells.
inline QList<QPoint> gridCells(SpreadGrid* g, int mostRows = 14) {
    QList<QPoint> cells;
    const int rows = std::min(g->MaxRows(), std::min(g->DataRowCnt() + 1, mostRows));
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= g->MaxCols(); ++c) {
            if (g->isColHidden(c) || g->isColumnHidden(c - 1) || g->isCellLocked(r, c) ||
                g->isCheckCell(r, c))
                continue;
            const QTableWidgetItem* item = g->item(r - 1, c - 1);
            if (item && !(item->flags() & Qt::ItemIsEditable))
                continue;
            cells << QPoint(c, r);
        }
    }
    return cells;
}

// The choices of a window: combo boxes, check boxes, option buttons and
// checkable menu commands.
inline QList<QComboBox*> comboBoxes(QWidget* window) {
    QList<QComboBox*> found;
    for (QComboBox* c : window->findChildren<QComboBox*>()) {
        if (reachable(c, window) && c->count() > 1 && !isInnerEditor(c))
            found << c;
    }
    return found;
}

inline QList<QAbstractButton*> toggles(QWidget* window) {
    QList<QAbstractButton*> found;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (reachable(b, window) && b->isCheckable() && !isInnerEditor(b))
            found << b;
    }
    return found;
}

inline QList<QAction*> checkableCommands(QWidget* window) {
    QList<QAction*> found;
    std::function<void(QMenu*)> collect = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->menu())
                collect(a->menu());
            else if (a->isCheckable() && a->isEnabled() && a->isVisible())
                found << a;
        }
    };
    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        for (QAction* a : bar->actions()) {
            if (a->menu())
                collect(a->menu());
        }
    }
    return found;
}

// The option buttons that exclude one another with b.
inline QList<QAbstractButton*> exclusiveWith(QAbstractButton* b) {
    QList<QAbstractButton*> group;
    if (QButtonGroup* g = b->group()) {
        if (g->exclusive())
            group = g->buttons();
    } else if (b->autoExclusive() && b->parentWidget()) {
        for (QAbstractButton* o : b->parentWidget()->findChildren<QAbstractButton*>(
                 Qt::FindDirectChildrenOnly)) {
            if (o->autoExclusive())
                group << o;
        }
    }
    return group;
}

// The command of a window named like OK, or like Cancel.
inline bool namesOk(const QString& name, const QString& text) {
    const QString n = name.toLower();
    const QString t = QString(text).remove(QLatin1Char('&')).trimmed().toLower();
    return t == QLatin1String("ok") || n == QLatin1String("cmd_ok") ||
           n == QLatin1String("cmdok") || n == QLatin1String("okbutton") ||
           n == QLatin1String("mnu_exitok") || n == QLatin1String("mnuexitok");
}

inline bool namesCancel(const QString& name, const QString& text) {
    const QString t = QString(text).remove(QLatin1Char('&')).trimmed().toLower();
    return t == QLatin1String("cancel") || name.toLower().contains(QLatin1String("cancel"));
}

// The first enabled button or menu command of window that pred names.
inline QObject* commandNamed(QWidget* window,
                             const std::function<bool(const QString&, const QString&)>& pred) {
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (reachable(b, window) && pred(b->objectName(), b->text()))
            return b;
    }
    std::function<QAction*(QMenu*)> find = [&](QMenu* menu) -> QAction* {
        for (QAction* a : menu->actions()) {
            if (a->menu()) {
                if (QAction* f = find(a->menu()))
                    return f;
            } else if (a->isEnabled() && a->isVisible() && pred(a->objectName(), a->text())) {
                return a;
            }
        }
        return nullptr;
    };
    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        for (QAction* a : bar->actions()) {
            if (a->menu()) {
                if (QAction* f = find(a->menu()))
                    return f;
            } else if (a->isEnabled() && a->isVisible() && pred(a->objectName(), a->text())) {
                // A command on the bar itself (a worksheet's OK and Cancel).
                return a;
            }
        }
    }
    return nullptr;
}

inline void runCommand(QObject* command) {
    if (auto* b = qobject_cast<QAbstractButton*>(command))
        b->click();
    else if (auto* a = qobject_cast<QAction*>(command))
        a->trigger();
}

}  // namespace walk
