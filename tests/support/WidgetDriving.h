#pragma once
// Driving windows as a user would, without a display: entering a field,
// typing into it key by key, leaving it.
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <functional>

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
// the action must close it. For commands that open a dialog with exec().
template <class T>
inline void whenModalOpens(std::function<void(T*)> action) {
    QTimer::singleShot(0, [action] {
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget()))
            action(d);
    });
}
