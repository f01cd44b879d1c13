#pragma once
// Helpers shared by the reliability model worksheet's source files.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include "app/numbers/NumberParsing.h"

namespace reliability_worksheet {
inline const QString kSubjectCaption =
    QStringLiteral("Subject Parameter Reliability Model Worksheet");
inline const QString kMeasuringCaption =
    QStringLiteral("Measuring Parameter Reliability Model Worksheet");

inline double boxNumber(const QLineEdit* box) {
    return ControlNumber(box->text());
}

// The receiver's control of that name, or nullptr.
template <typename T>
T* receiverControl(QWidget* receiver, const QString& name) {
    return receiver ? receiver->findChild<T*>(name) : nullptr;
}

inline void pressHiddenButton(QWidget* receiver, const QString& name) {
    if (auto* button = receiverControl<QAbstractButton>(receiver, name))
        button->click();
}

inline void setControlText(QWidget* control, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
}
}  // namespace reliability_worksheet
