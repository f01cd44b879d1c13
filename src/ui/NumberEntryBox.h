#pragma once
// The entry box of a number: named, its text to the right, at least
// minimumWidth wide where one is given.
#include <QLineEdit>
#include <QString>

inline QLineEdit* NumberEntryBox(QWidget* parent, const QString& name, int minimumWidth = 0) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignRight);
    if (minimumWidth > 0)
        e->setMinimumWidth(minimumWidth);
    return e;
}
