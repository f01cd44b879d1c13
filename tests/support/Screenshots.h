#pragma once
// Window pictures for a person to look at: saved when VELMORAN_SCREENSHOT_DIR
// names a folder, otherwise dropped.
#include <QImage>
#include <QString>
#include <QtGlobal>

inline void saveScreenshot(const QImage& shot, const QString& fileName) {
    const QString folder = qEnvironmentVariable("VELMORAN_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        shot.save(folder + QLatin1Char('/') + fileName);
}
