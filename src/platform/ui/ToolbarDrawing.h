#pragma once
// The drawing behind the toolbar pictures: simple pictograms on a grid of
// 32 by 32 units, which the painter scales to the size asked for.
#include <QColor>
#include <QPainter>
#include <QString>
#include <functional>

namespace toolbar {

// The colours of the things a picture shows: the paper of pages, the ink of
// outlines, and the accent of disks, folders and marks. The "Blue" and the
// module pictures draw the usual pictograms in a scheme of their own.
struct Scheme {
    QColor paper;
    QColor ink;
    QColor accent;
};

Scheme plainScheme();
Scheme blueScheme();
Scheme moduleScheme();

// Draws the picture of key into the 32-unit square; false for a key that
// has no drawing.
bool drawPicture(QPainter& p, const QString& key);

}  // namespace toolbar
