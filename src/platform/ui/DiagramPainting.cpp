/*
 * Draws diagram objects with a QPainter whose units are twips, so sizes meant in pixels are
 * multiplied by the twips per pixel. A call for nodes walks the scene's tree down to its objects.
 * A call for one object recurses into a group's members, draws a line with its arrow heads, or
 * draws a shape around the origin of a turned and flipped painter. Painter state changed for an
 * object is saved before and restored after it, so one object's pen or transform does not reach
 * the next.
 */
#include "platform/ui/DiagramPainting.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextOption>
#include <cmath>

#include "platform/ui/DiagramScene.h"

namespace {

// 0xFF8000 gives red 0, green 128 and blue 255; bits above the low 24 are ignored.
QColor colourOf(quint32 value) {
    // The program's colour values are 0xBBGGRR.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QPen penOf(const DiagramStyle& s, int tpp) {
    QPen pen(colourOf(s.lineColour));
    // Width 2 at 15 twips per pixel gives a pen of 30 twips. Width 0 needs the NoPen style below,
    // since Qt would draw a zero-width pen as a hairline.
    pen.setWidthF(std::max(1, s.lineWidth) * double(tpp));
    pen.setJoinStyle(Qt::MiterJoin);
    if (s.lineWidth == 0)
        pen.setStyle(Qt::NoPen);
    return pen;
}

void arrowHead(QPainter& p, QPointF tip, QPointF from, double length) {
    const double dx = tip.x() - from.x();
    const double dy = tip.y() - from.y();
    const double d = std::hypot(dx, dy);
    // Two ends in the same spot give no direction, and d is a divisor below.
    if (d <= 0)
        return;
    const double ux = dx / d;
    const double uy = dy / d;
    // With the tip at (100, 0), the line coming from (0, 0) and length 10, the base is (90, 0) and
    // the corners are (90, 5) and (90, -5).
    const QPointF base(tip.x() - ux * length, tip.y() - uy * length);
    const double half = length * 0.5;
    const QPolygonF head{tip, QPointF(base.x() - uy * half, base.y() + ux * half),
                         QPointF(base.x() + uy * half, base.y() - ux * half)};
    p.save();
    p.setBrush(p.pen().color());
    p.drawPolygon(head);
    p.restore();
}

void paintLine(QPainter& p, const DiagramObject& o, int tpp) {
    p.setPen(penOf(o.style, tpp));
    const QPointF a(o.x1, o.y1);
    const QPointF b(o.x2, o.y2);
    p.drawLine(a, b);
    const double length = 9.0 * tpp;
    if (o.style.startEnd == kDiagramEndArrow)
        arrowHead(p, a, b, length);
    if (o.style.finishEnd == kDiagramEndArrow)
        arrowHead(p, b, a, length);
}

}  // namespace

QString diagramFontFamily(const QString& name) {
    if (QFontDatabase::hasFamily(name))
        return name;
    // The family the system puts in its place (Arial's metric twin), else a
    // sans serif one.
    QFont wanted(name);
    wanted.setStyleHint(QFont::SansSerif);
    if (const QString stand = QFontInfo(wanted).family(); QFontDatabase::hasFamily(stand))
        return stand;
    // Reached when even the substitute is not in the database; with no families at all the name
    // goes back unchanged.
    const QStringList families = QFontDatabase::families();
    return families.isEmpty() ? name : families.first();
}

QFont diagramFont(const DiagramStyle& s) {
    QFont font(diagramFontFamily(s.fontName));
    // The painter works in twips, so points become a pixel size: 9.75 points give 195. Qt rejects
    // pixel sizes of 0 or less, hence the floor of 1.
    font.setPixelSize(std::max(1, int(std::nearbyint(double(s.fontSize) * 20.0))));
    font.setBold(s.bold);
    font.setItalic(s.italic);
    font.setUnderline(s.underline);
    return font;
}

void paintDiagramObject(QPainter& p, const DiagramObject& o, int tpp) {
    if (o.kind == DiagramKind::Group) {
        for (const DiagramObject& m : o.members)
            paintDiagramObject(p, m, tpp);
        return;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (o.kind == DiagramKind::Line || o.kind == DiagramKind::Connector) {
        paintLine(p, o, tpp);
        p.restore();
        return;
    }
    const QRectF r = QRectF(QPointF(o.x1, o.y1), QPointF(o.x2, o.y2)).normalized();
    // The shape is drawn upright in a box of its own, then turned and flipped
    // into its bounds.
    const bool across = o.quarterTurns % 2 == 1;
    // Bounds 400 wide and 200 high with one quarter turn need a box 200 wide and 400 high, which
    // the rotation lays back into the bounds.
    const double w = across ? r.height() : r.width();
    const double h = across ? r.width() : r.height();
    // Qt applies the last call to the points first: flip, then turn, then move to the centre.
    // transformNode in the scene counts on this order.
    p.translate(r.center());
    p.rotate(90.0 * o.quarterTurns);
    p.scale(o.flippedAcross ? -1 : 1, o.flippedDown ? -1 : 1);
    const QRectF box(-w / 2, -h / 2, w, h);
    p.setPen(penOf(o.style, tpp));
    p.setBrush(o.style.filled ? QBrush(colourOf(o.style.fillColour)) : QBrush(Qt::NoBrush));
    switch (o.kind) {
        case DiagramKind::Rectangle:
            p.drawRect(box);
            break;
        case DiagramKind::RoundedRectangle:
            p.drawRoundedRect(box, o.cornerX, o.cornerY);
            break;
        case DiagramKind::Ellipse:
            p.drawEllipse(box);
            break;
        case DiagramKind::Triangle:
            p.drawPolygon(QPolygonF{QPointF(0, box.top()), box.bottomRight(), box.bottomLeft()});
            break;
        case DiagramKind::Text:
        case DiagramKind::TextLike: {
            // The box in the outline colour: white shows no box on the canvas.
            if (o.style.lineColour != kDiagramWhite)
                p.drawRect(box);
            p.setFont(diagramFont(o.style));
            p.setPen(Qt::black);
            QTextOption option;
            const Qt::Alignment align[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
            // The clamp keeps a stray alignment value from indexing past the array.
            option.setAlignment(align[std::clamp(o.style.textAlignment, 0, 2)] | Qt::AlignVCenter);
            option.setWrapMode(o.style.textLayout == 2 ? QTextOption::WordWrap
                                                       : QTextOption::NoWrap);
            const double pad = 2.0 * tpp;
            p.drawText(box.adjusted(pad, 0, -pad, 0), o.text, option);
            break;
        }
        default:
            p.drawRect(box);
    }
    p.restore();
}

void paintDiagramNodes(QPainter& p, const std::vector<DiagramNode>& nodes, int tpp) {
    for (const DiagramNode& n : nodes) {
        // A scene node keeps its members in the node and leaves the object's own list empty, so
        // paintDiagramObject would draw nothing for it.
        if (n.object.kind == DiagramKind::Group)
            paintDiagramNodes(p, n.members, tpp);
        else
            paintDiagramObject(p, n.object, tpp);
    }
}
