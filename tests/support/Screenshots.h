#pragma once
// Window pictures for a person to look at: saved when VELMORAN_SCREENSHOT_DIR
// names a folder, otherwise dropped. expectShowsWindow checks what any such
// picture must show before it is saved.
#include <gtest/gtest.h>

#include <QHash>
#include <QImage>
#include <QRect>
#include <QString>
#include <QTableView>
#include <QWidget>
#include <QtGlobal>
#include <cstdlib>

inline void saveScreenshot(const QImage& shot, const QString& fileName) {
    const QString folder = qEnvironmentVariable("VELMORAN_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        shot.save(folder + QLatin1Char('/') + fileName);
}

// True when the picture has more than one colour in the rectangle.
inline bool showsSomething(const QImage& shot, const QRect& area) {
    const QRect r = area.intersected(shot.rect());
    if (r.isEmpty())
        return false;
    const QRgb first = shot.pixel(r.topLeft());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (shot.pixel(x, y) != first)
                return true;
        }
    }
    return false;
}

// True when the cell (row, column, from 1) shows ink: on some pixel line of
// its picture, less a border where grid lines and the focus frame lie, a pixel
// stands out from the line's commonest colour (a selection may be shaded from
// top to bottom, never across).
inline bool cellShowsText(const QTableView& grid, int row, int column) {
    const QRect cell = grid.visualRect(grid.model()->index(row - 1, column - 1));
    const QImage shot = grid.viewport()->grab(cell.adjusted(3, 3, -3, -3)).toImage();
    for (int y = 0; y < shot.height(); ++y) {
        QHash<QRgb, int> counts;
        for (int x = 0; x < shot.width(); ++x)
            ++counts[shot.pixel(x, y)];
        QRgb fill = 0;
        int most = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            if (it.value() > most) {
                most = it.value();
                fill = it.key();
            }
        }
        for (int x = 0; x < shot.width(); ++x) {
            if (std::abs(qGray(shot.pixel(x, y)) - qGray(fill)) > 60)
                return true;
        }
    }
    return false;
}

// The picture of window has its size and is not blank; every named control
// that shows has a size and, when any of it is in the window, lies wholly
// inside (nothing cut off). A control parked wholly outside, as a focus sink
// or a hidden default button is, is not seen and not checked.
inline void expectShowsWindow(const QWidget& window, const QImage& shot) {
    const qreal ratio = shot.devicePixelRatio();
    EXPECT_EQ(shot.size() / ratio, window.size()) << window.objectName().toStdString();
    EXPECT_TRUE(showsSomething(shot, shot.rect())) << "blank " << window.objectName().toStdString();
    const QRect inside = window.rect();
    for (const QWidget* c : window.findChildren<QWidget*>()) {
        if (c->objectName().isEmpty() || c->objectName().startsWith(QLatin1String("qt_")) ||
            !c->isVisibleTo(&window))
            continue;
        const QRect r(c->mapTo(&window, QPoint(0, 0)), c->size());
        EXPECT_FALSE(r.isEmpty()) << c->objectName().toStdString() << " has no size";
        if (r.intersects(inside)) {
            EXPECT_TRUE(inside.contains(r)) << c->objectName().toStdString() << " is cut off";
        }
    }
}
