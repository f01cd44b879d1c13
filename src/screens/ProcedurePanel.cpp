#include "screens/ProcedurePanel.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <array>

const QPixmap& ProcedureStepMark(int state) {
    static const std::array<QPixmap, 3> marks = [] {
        std::array<QPixmap, 3> m;
        for (int i = 0; i < 3; ++i) {
            QPixmap p(14, 14);
            p.fill(Qt::transparent);
            QPainter g(&p);
            g.setRenderHint(QPainter::Antialiasing);
            g.setPen(QPen(QColor(40, 40, 40), 1));
            g.setBrush(Qt::white);
            g.drawEllipse(QRectF(1, 1, 12, 12));
            if (i == 1) {
                g.setBrush(QColor(230, 160, 0));
                g.drawPie(QRectF(1, 1, 12, 12), 90 * 16, 180 * 16);
            } else if (i == 2) {
                g.setBrush(QColor(0, 140, 40));
                g.drawEllipse(QRectF(1, 1, 12, 12));
                g.setPen(QPen(Qt::white, 2));
                g.drawPolyline(QPolygonF({QPointF(4, 7), QPointF(6, 10), QPointF(10, 4)}));
            }
            m[std::size_t(i)] = p;
        }
        return m;
    }();
    return marks[state == -1 ? 2 : state == 1 ? 1 : 0];
}

ClickWatcher::ClickWatcher(QWidget* control, std::function<void()> click,
                           std::function<void()> enter, std::function<void()> leave,
                           bool handPointer)
    : QObject(control),
      click_(std::move(click)),
      enter_(std::move(enter)),
      leave_(std::move(leave)) {
    control->installEventFilter(this);
    if (handPointer)
        control->setCursor(Qt::PointingHandCursor);
}

bool ClickWatcher::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && click_) {
                click_();
                return true;
            }
            break;
        case QEvent::Enter:
            if (enter_)
                enter_();
            break;
        case QEvent::Leave:
            if (leave_)
                leave_();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}
