#pragma once
// The window tests lay out with one application font, whatever the machine
// has: DejaVu Sans (fonts-dejavu-core, installed by scripts/install-deps.sh),
// the widest of the usual desktop defaults, at the 9 points of Qt's own
// default. A layout that fits only a narrower font fails on every machine.
#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QString>

inline const QString kTestFontFamily = QStringLiteral("DejaVu Sans");

// After the application object exists. False when the font is not installed,
// so that the tests do not run with a stand-in.
inline bool pinTestFont() {
    QFont font(kTestFontFamily, 9);
    if (QFontInfo(font).family() != kTestFontFamily)
        return false;
    QApplication::setFont(font);
    return true;
}
