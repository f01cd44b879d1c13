#pragma once
// The template window's colours and the small painting helpers that its
// source files share.
#include <QColor>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace templatestyle {

inline const QColor kLightGrey(240, 240, 240);
inline const QColor kMaroon(128, 0, 0);
inline const QColor kGrey210(210, 210, 210);
inline const QColor kGrey230(230, 230, 230);
inline const QColor kPaleYellow(240, 235, 205);
inline const QColor kDisabledStep(192, 192, 192);
inline const QColor kHover(10, 90, 90);
inline const QColor kProcedure(0, 64, 96);

inline void setBackground(QWidget* w, const QColor& c) {
    if (!w)
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

inline void setTextColour(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

// The three step marks: an empty box, a half-filled one and a tick.
inline QPixmap stepMark(qint16 state) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(2, 2, 12, 12));
    if (state == 1) {
        p.setBrush(QColor(255, 200, 0));
        p.drawRect(QRectF(2, 8, 12, 6));
    } else if (state == -1) {
        p.setPen(QPen(QColor(80, 255, 80), 2.5));
        p.drawLine(QPointF(4, 8), QPointF(7, 12));
        p.drawLine(QPointF(7, 12), QPointF(13, 3));
    }
    return pm;
}

inline QString twoLines(const char* a, const char* b) {
    return QString::fromLatin1(a) + QStringLiteral("\r\n") + QString::fromLatin1(b);
}

// Qt shows a carriage return as a blank line; the captions keep it.
inline void setCaption(QLabel* label, const QString& caption) {
    label->setProperty("caption", caption);
    QString s = caption;
    s.remove(QLatin1Char('\r'));
    label->setText(s);
}

}  // namespace templatestyle
