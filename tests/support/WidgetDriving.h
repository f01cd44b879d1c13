#pragma once
// Driving windows as a user would, without a display: entering a field,
// typing into it key by key, leaving it.
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <memory>

inline void enterField(QWidget* field) {
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(field, &in);
}

inline void leaveField(QWidget* field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

// Replaces the text of the field that has the focus by typing.
inline void typeKeys(QLineEdit* field, const QString& text) {
    field->selectAll();
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
        QApplication::sendEvent(field, &press);
    }
}

// Enters the field, replaces its text by typing and leaves it (unless told not to).
inline void typeInto(QLineEdit* field, const QString& text, bool leave = true) {
    enterField(field);
    typeKeys(field, text);
    if (leave)
        leaveField(field);
}

// Qt's own shortcut dispatch for a key press, as the window system delivers
// it (the key routing that QTest uses).
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods,
                                               const QString& text = QString(),
                                               bool autorep = false, ushort count = 1);

// Presses a key on the focused widget of an active window; true when a
// shortcut took it.
inline bool pressShortcut(QWidget* focus, const QKeySequence& key) {
    focus->window()->activateWindow();
    QApplication::setActiveWindow(focus->window());
    focus->setFocus();
    const QKeyCombination c = key[0];
    return qt_sendShortcutOverrideEvent(focus, 0, c.key(), c.keyboardModifiers());
}

// Runs action on the modal dialog of type T as soon as its event loop runs;
// the action must close it. For commands that open a dialog with exec(),
// also one that opens only after other windows or messages have come and gone.
template <class T>
inline void whenModalOpens(std::function<void(T*)> action) {
    // Owned by the application as well: a deletion deferred from inside a
    // nested event loop that never returns still ends with the program.
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setInterval(5);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, ticks, action] {
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        // A dialog that never opens must not wait into the next test.
        if (d || ++*ticks > 2000) {
            poll->stop();
            poll->deleteLater();
        }
        if (d)
            action(d);
    });
    poll->start();
}
