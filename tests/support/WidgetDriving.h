#pragma once
// Driving windows as a user would, without a display: entering a field,
// typing into it key by key, leaving it.
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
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

// Enters the field, replaces its text by typing and leaves it (unless told not to).
inline void typeInto(QLineEdit* field, const QString& text, bool leave = true) {
    enterField(field);
    field->selectAll();
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
        QApplication::sendEvent(field, &press);
    }
    if (leave)
        leaveField(field);
}

// Runs action on the modal dialog of type T as soon as its event loop runs;
// the action must close it. For commands that open a dialog with exec(),
// also one that opens only after other windows or messages have come and gone.
template <class T>
inline void whenModalOpens(std::function<void(T*)> action) {
    auto* poll = new QTimer;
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
