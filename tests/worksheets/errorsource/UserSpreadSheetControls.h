#pragma once
// The error-source worksheet's controls, found by their object names through
// the worksheet's panels.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ui/SpreadGrid.h"

template <class T>
T* child(const QObject& window, const QString& name) {
    T* c = window.findChild<T*>(name);
    if (!c)
        ADD_FAILURE() << "no control " << name.toStdString();
    return c;
}

inline QString childName(const char* name, int k) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(k);
}

// The % (i 0) and ppm (i 1) options of the limit's percentage k: of the
// nominal value, references 1, 2 and the sample mean.
inline QRadioButton* percentOption(const QObject& window, int k, int i) {
    static const char* names[] = {"NominalOptionButton", "Ref1OptionButton", "Ref2OptionButton",
                                  "opt_SampleMean"};
    return child<QRadioButton>(window, childName(names[k], i));
}
