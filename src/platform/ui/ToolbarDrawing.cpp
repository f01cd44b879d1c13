/*
 * Paints the toolbar pictures as vector shapes, laid out on a square of 32 by 32 units, so that
 * their size on screen depends on the painter's transform. drawPicture() looks a key up in a table
 * that is filled on first use, and runs the function stored there. Those functions build a picture
 * from small shape helpers, and later shapes cover earlier ones, so the order of the calls decides
 * what is in front. The helpers share the painter's pen, brush and font: fill() and stroke() set
 * them, and they stay set until something else changes them. Colours come either from a Scheme,
 * for the commands that exist in several tints, or from the fixed constants.
 */
#include "platform/ui/ToolbarDrawing.h"

#include <QFont>
#include <QHash>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>
#include <cmath>

namespace toolbar {

// The paper colour of this scheme has a second use: folder() compares a scheme's paper with it to
// choose between the yellow folder and a tinted one. Another scheme with the same paper would get
// the yellow folder too.
Scheme plainScheme() {
    return {QColor(255, 255, 255), QColor(60, 60, 66), QColor(47, 111, 208)};
}
// Used for the file and edit commands whose keys end in "Blue".
Scheme blueScheme() {
    return {QColor(214, 228, 250), QColor(28, 70, 150), QColor(40, 100, 200)};
}
Scheme moduleScheme() {
    return {QColor(245, 232, 214), QColor(100, 60, 28), QColor(150, 95, 45)};
}

namespace {

// Outline colour of the parts that do not follow a Scheme. It has the same components as the
// second colour of plainScheme(), so a change to one of the two makes the fixed and the schemed
// outlines differ.
const QColor kInk(60, 60, 66);
const QColor kGreen(40, 150, 60);
const QColor kRed(205, 45, 45);
const QColor kYellow(238, 188, 60);
const QColor kFolder(232, 180, 70);
const QColor kFolderInk(150, 105, 30);
const QColor kBlue(40, 100, 200);
const QColor kLightBlue(200, 220, 245);
const QColor kGrey(150, 150, 155);
const QColor kOrange(230, 130, 30);
const QColor kPurple(130, 70, 170);

// The width is in the painter's units and scales with the picture. Round caps carry a line half
// its width past both end points: with w = 4.5, a stroke ending at x = 28 reaches 30.25, which
// matters for shapes near the edge of the square.
QPen line(const QColor& c, double w = 2.0) {
    QPen pen(c, w);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Draws nothing itself; it prepares the painter for outlines. Clearing the brush matters because a
// brush left by an earlier fill() would otherwise fill the next ellipse, rectangle or path.
void stroke(QPainter& p, const QColor& c, double w = 2.0) {
    p.setPen(line(c, w));
    p.setBrush(Qt::NoBrush);
}

// Prepares the painter for filled shapes with an outline. The outline is centred on the shape's
// edge, so half of w lies outside the given rectangle and half covers the inside.
void fill(QPainter& p, const QColor& inside, const QColor& outline, double w = 1.5) {
    p.setPen(line(outline, w));
    p.setBrush(inside);
}

// ---- shapes -----------------------------------------------------------------

void page(QPainter& p, const QRectF& r, const Scheme& s) {
    // The cut corner takes 32 percent of the width in both directions, which keeps the cut at 45
    // degrees whatever the page's height. For the page of documentPage(), 20 wide from (6, 3), f
    // is 6.4 and the cut runs from (19.6, 3) to (26, 9.4).
    const double f = r.width() * 0.32;
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - f, r.top());
    path.lineTo(r.right(), r.top() + f);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    fill(p, s.paper, s.ink);
    p.drawPath(path);
    QPainterPath fold;
    fold.moveTo(r.right() - f, r.top());
    fold.lineTo(r.right() - f, r.top() + f);
    fold.lineTo(r.right(), r.top() + f);
    // QPainter closes an open path when it fills it. With the paper brush still set, the fold's
    // triangle would paint over the inner half of the slanted outline just drawn.
    p.setBrush(Qt::NoBrush);
    p.drawPath(fold);
}

// Spreads n lines over r, the first on its top edge and the last on its bottom edge. With a height
// of 10 from y = 9 and n = 4 they lie at 9, 12.33, 15.67 and 19. The function replaces the
// painter's pen and brush.
void textLines(QPainter& p, const QRectF& r, int n, const QColor& c, double w = 1.5) {
    stroke(p, c, w);
    // A single line has no spacing to compute; the test avoids a division by zero and leaves that
    // line on r's top edge, so r may then have a height of 0.
    const double step = n > 1 ? r.height() / (n - 1) : 0;
    for (int i = 0; i < n; ++i) {
        const double y = r.top() + i * step;
        // The last line stops at 60 percent of the width, like the end of a paragraph. With n = 1
        // the one line is also the last, so a width of 7 gives a line of 4.2.
        const double right = i == n - 1 ? r.left() + r.width() * 0.6 : r.right();
        p.drawLine(QPointF(r.left(), y), QPointF(right, y));
    }
}

void documentPage(QPainter& p, const Scheme& s) {
    page(p, QRectF(6, 3, 20, 26), s);
}

void folder(QPainter& p, const Scheme& s, bool open) {
    // Exact comparison of colours: just a scheme with the plain paper gets the yellow folder.
    // Others derive the body from their accent, made lighter so that the ink outline stays visible
    // against it.
    const QColor body = s.paper == plainScheme().paper ? kFolder : s.accent.lighter(150);
    const QColor ink = s.paper == plainScheme().paper ? kFolderInk : s.ink;
    QPainterPath back;
    back.moveTo(3, 8);
    back.lineTo(11, 8);
    back.lineTo(13.5, 11);
    back.lineTo(27, 11);
    back.lineTo(27, 26);
    back.lineTo(3, 26);
    back.closeSubpath();
    // The back is a little darker than the front, so the two stay apart where the flap leaves the
    // back in view.
    fill(p, body.darker(112), ink);
    p.drawPath(back);
    QPolygonF front;
    // Both flaps start at the bottom left corner (3, 26) of the back. The open one leans right to
    // x = 30, past the back's edge at 27, and uncovers a wedge on the left; the closed one is an
    // upright rectangle that covers the back from y = 14 down.
    if (open)
        front << QPointF(3, 26) << QPointF(8, 15) << QPointF(30, 15) << QPointF(26, 26);
    else
        front << QPointF(3, 26) << QPointF(3, 14) << QPointF(27, 14) << QPointF(27, 26);
    // The flap has to come after the back, whose lower part it hides.
    fill(p, body, ink);
    p.drawPolygon(front);
}

// Mixes fixed insets with shares of r: the cut corner and the label's margins stay 4 units at any
// size, the heights scale. The text lines are inset by 6 on both sides, so r must be wider than
// 12. The callers use 22 and 24.
void floppy(QPainter& p, const QRectF& r, const Scheme& s) {
    const QColor body = s.accent;
    fill(p, body, s.ink);
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - 4, r.top());
    path.lineTo(r.right(), r.top() + 4);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.drawPath(path);
    // label and shutter
    fill(p, QColor(250, 250, 250), s.ink, 1.0);
    // The label fills the lower half and stops 1.5 above the bottom edge. For a floppy of 24 units
    // at (4, 4) it covers y = 16 to 26.5.
    p.drawRect(
        QRectF(r.left() + 4, r.top() + r.height() * 0.5, r.width() - 8, r.height() * 0.5 - 1.5));
    fill(p, QColor(225, 225, 230), s.ink, 1.0);
    p.drawRect(
        QRectF(r.left() + r.width() * 0.3, r.top() + 0.8, r.width() * 0.38, r.height() * 0.32));
    stroke(p, s.ink, 1.0);
    // The two lines are 4 units apart whatever the size of the floppy; at (4, 4) with 24 units
    // they lie at y = 18.88 and 22.88, inside the label.
    textLines(p, QRectF(r.left() + 6, r.top() + r.height() * 0.62, r.width() - 12, 4), 2,
              QColor(150, 150, 160), 1.0);
}

// Draws the pencil along the x axis with its point at the origin, and lets the transform put it in
// place. The turn of -45 degrees raises the far end to the upper right: a length of 15 from the
// tip (17, 29) ends near (27.6, 18.4).
void pencil(QPainter& p, const QPointF& tip, double length, const QColor& c) {
    // The saved state includes pen and brush as well as the transform, so after a pencil the
    // caller has the colours it had set before.
    p.save();
    p.translate(tip);
    p.rotate(-45);
    QPolygonF body;
    // The body polygon includes the pointed end, which the wood then covers, and the rear 2.5
    // units go under the eraser. The length must therefore exceed 6.5 for any of the colour c to
    // show.
    body << QPointF(0, 0) << QPointF(4, -2.2) << QPointF(length, -2.2) << QPointF(length, 2.2)
         << QPointF(4, 2.2);
    fill(p, c, kInk, 1.2);
    p.drawPolygon(body);
    fill(p, QColor(245, 215, 170), kInk, 1.0);
    QPolygonF wood;
    wood << QPointF(0, 0) << QPointF(4, -2.2) << QPointF(4, 2.2);
    p.drawPolygon(wood);
    fill(p, QColor(240, 150, 160), kInk, 1.0);
    p.drawRect(QRectF(length - 2.5, -2.2, 2.5, 4.4));
    p.restore();
}

// The handle is drawn first, so that the ring covers its joint. The glass is slightly transparent,
// which lets a page drawn beforehand show through; marks meant to be on the glass must be drawn
// after this call.
void magnifier(QPainter& p, const QPointF& c, double r, const QColor& ring = kInk) {
    stroke(p, kInk, 3.2);
    // 0.72 of the radius on both axes is about 1.02 radii along the diagonal, just outside the
    // circle. For a centre of (13, 13) and r = 9 the handle runs from 19.48 to 26.68 on both axes.
    const QPointF a = c + QPointF(r * 0.72, r * 0.72);
    p.drawLine(a, a + QPointF(r * 0.8, r * 0.8));
    fill(p, QColor(225, 238, 252, 230), ring, 2.2);
    p.drawEllipse(c, r, r);
}

void arrow(QPainter& p, const QPointF& from, const QPointF& to, const QColor& c, double w = 2.5,
           double head = 5.0) {
    stroke(p, c, w);
    p.drawLine(from, to);
    // Direction of the shaft in screen coordinates. The head uses the same coordinates, so y needs
    // no change of sign here. When both points are equal the angle is 0 and the head points right.
    const double a = std::atan2(to.y() - from.y(), to.x() - from.x());
    QPolygonF tip;
    // The two back corners lie head units behind the tip, turned by 0.5 radians (about 29 degrees)
    // to either side. For an arrow from (16, 16) to (30, 16) with head = 6 they are at x = 24.73,
    // 2.88 above and below the shaft.
    tip << to << to - QPointF(head * std::cos(a - 0.5), head * std::sin(a - 0.5))
        << to - QPointF(head * std::cos(a + 0.5), head * std::sin(a + 0.5));
    fill(p, c, c, 1.0);
    p.drawPolygon(tip);
}

// An arc around c with an arrow head at its end; angles in degrees, counter-
// clockwise from three o'clock as QPainter counts them.
void arcArrow(QPainter& p, const QPointF& c, double r, double startDeg, double spanDeg,
              const QColor& col, double w = 2.5) {
    stroke(p, col, w);
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    // QPainter counts arcs in sixteenths of a degree, hence the factor 16.
    p.drawArc(box, int(startDeg * 16), int(spanDeg * 16));
    const double end = qDegreesToRadians(startDeg + spanDeg);
    // The sine is subtracted because angles count counter-clockwise while y grows downwards on
    // screen. For a centre of (16, 18), r = 10, a start of 0 and a span of 160, the arc ends near
    // (6.6, 14.6).
    const QPointF tip(c.x() + r * std::cos(end), c.y() - r * std::sin(end));
    // tangent in screen coordinates
    const double dir = spanDeg >= 0 ? 1.0 : -1.0;
    // A vector of length 1 in the direction of travel at the arc's end; a negative span reverses
    // it. In the example with the end at 160 degrees it is about (-0.34, 0.94), so the arrow heads
    // down and slightly left.
    const QPointF t(-std::sin(end) * dir, -std::cos(end) * dir);
    const QPointF n(t.y(), -t.x());
    QPolygonF head;
    // The head's base, 7 units wide, sits on the end of the arc, and its point lies 4.5 further
    // along the tangent. The drawn arrow is thus longer than the span says, and arcs that follow
    // each other need a gap for it.
    head << tip + t * 4.5 << tip + n * 3.5 << tip - n * 3.5;
    fill(p, col, col, 1.0);
    p.drawPolygon(head);
}

// The pixel size counts in the painter's units, so text scales with the rest of the picture. It is
// rounded to a whole number and must come out above 0. Text that is larger than r is cut at r's
// edges, since no flag turns clipping off. The font stays set on the painter afterwards.
void label(QPainter& p, const QRectF& r, const QString& text, double pixels, const QColor& c,
           bool bold = true, bool italic = false, Qt::Alignment align = Qt::AlignCenter,
           const QString& family = QStringLiteral("DejaVu Sans")) {
    QFont f(family);
    f.setPixelSize(int(std::lround(pixels)));
    f.setBold(bold);
    f.setItalic(italic);
    p.setFont(f);
    p.setPen(c);
    p.setBrush(Qt::NoBrush);
    p.drawText(r, int(align), text);
}

// Formulas and variable names use this variant; it is italic and not bold unless told otherwise,
// the reverse of label().
void serif(QPainter& p, const QRectF& r, const QString& text, double pixels, const QColor& c,
           bool bold = false, bool italic = true) {
    label(p, r, text, pixels, c, bold, italic, Qt::AlignCenter, QStringLiteral("DejaVu Serif"));
}

// Small round marks in the lower right corner.
void badgeDisc(QPainter& p, const QColor& c, const QPointF& at = QPointF(24, 24), double r = 7) {
    // At the default place the disc reaches 31 units, and 31.6 with half its outline, so it just
    // fits into the square. A larger radius needs another centre.
    fill(p, c, c.darker(140), 1.2);
    p.drawEllipse(at, r, r);
}

// The arms end 3.8 from the centre, and 5.1 with their round caps, which leaves a rim of the disc
// around the sign.
void plusBadge(QPainter& p, const QPointF& at = QPointF(24, 24), const QColor& c = kGreen) {
    badgeDisc(p, c, at);
    stroke(p, Qt::white, 2.6);
    p.drawLine(at + QPointF(-3.8, 0), at + QPointF(3.8, 0));
    p.drawLine(at + QPointF(0, -3.8), at + QPointF(0, 3.8));
}

void minusBadge(QPainter& p, const QPointF& at = QPointF(24, 24), const QColor& c = kRed) {
    badgeDisc(p, c, at);
    stroke(p, Qt::white, 2.6);
    p.drawLine(at + QPointF(-3.8, 0), at + QPointF(3.8, 0));
}

void refreshBadge(QPainter& p, const QPointF& at = QPointF(24, 24)) {
    badgeDisc(p, kBlue, at);
    // The arc runs counter-clockwise from 100 to 350 degrees. With its head it reaches about 5.8
    // units from the centre, still inside the disc's radius of 7.
    arcArrow(p, at, 3.6, 100, 250, Qt::white, 1.8);
}

// The add (0), delete (1) or update (2) badge of a database command.
void commandBadge(QPainter& p, int mark) {
    // Any value other than 0 and 1 gets the refresh badge; there is no check of the range.
    if (mark == 0)
        plusBadge(p);
    else if (mark == 1)
        minusBadge(p);
    else
        refreshBadge(p);
}

void letterBadge(QPainter& p, const QString& text, const QColor& c,
                 const QRectF& r = QRectF(17, 19, 14, 12)) {
    fill(p, c, c.darker(140), 1.0);
    p.drawRoundedRect(r, 2.5, 2.5);
    // Texts of three or more letters get the smaller type: "SU" is set at 9 units, "MTE" at 7.
    label(p, r, text, text.size() > 2 ? 7 : 9, Qt::white);
}

void check(QPainter& p, const QRectF& r, const QColor& c, double w = 4.5) {
    stroke(p, c, w);
    QPolygonF v;
    // The stroke starts halfway down the left edge, touches the bottom at 38 percent of the width
    // and ends in the upper right corner. For the rectangle (4, 7, 24, 19) that gives (4, 16.5),
    // (13.12, 26) and (28, 7). The thick pen goes beyond r by half its width.
    v << QPointF(r.left(), r.center().y()) << QPointF(r.left() + r.width() * 0.38, r.bottom())
      << QPointF(r.right(), r.top());
    p.drawPolyline(v);
}

void cross(QPainter& p, const QRectF& r, const QColor& c, double w = 4.5) {
    stroke(p, c, w);
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

// Plots exp(-x*x/2) for x from -3 to 3, stretched over r. The peak touches the middle of r's top
// edge, and both ends stay about 1 percent of the height above the bottom.
void bellPath(QPainter& p, const QRectF& r, const QColor& c, double w = 2.2, bool filled = false) {
    QPainterPath path;
    const int steps = 40;
    for (int i = 0; i <= steps; ++i) {
        // The factor 6.0 keeps the division in floating point. With whole numbers x would take
        // seven different values and the curve would turn into steps.
        const double x = -3.0 + 6.0 * i / steps;
        const QPointF pt(r.left() + r.width() * i / steps,
                         r.bottom() - r.height() * std::exp(-x * x / 2.0));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    if (filled) {
        QPainterPath area = path;
        // The area is closed on a copy, so that the path itself stays open and its outline follows
        // the curve without a line along the bottom and the sides.
        area.lineTo(r.bottomRight());
        area.lineTo(r.bottomLeft());
        area.closeSubpath();
        p.setPen(Qt::NoPen);
        QColor light = c;
        light.setAlpha(70);
        p.setBrush(light);
        p.drawPath(area);
    }
    // Comes after the area so that the full-strength line lies over the tint. It also removes the
    // tinted brush, which would otherwise fill the path a second time.
    stroke(p, c, w);
    p.drawPath(path);
}

void axes(QPainter& p, const QRectF& r) {
    stroke(p, kInk, 1.6);
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.drawLine(r.bottomLeft(), r.bottomRight());
}

// Divides r evenly, so rows and cols must be at least 1. The first row is the coloured heading. A
// caller that marks a row has to work out the same row height itself.
void table(QPainter& p, const QRectF& r, int rows, int cols, const QColor& head = kLightBlue) {
    fill(p, Qt::white, kInk, 1.4);
    p.drawRect(r);
    const double h = r.height() / rows;
    const double w = r.width() / cols;
    p.setPen(Qt::NoPen);
    p.setBrush(head);
    // The inset of 0.7 is half the frame's pen width, so the heading starts where the frame ends
    // and does not paint over it.
    p.drawRect(QRectF(r.left() + 0.7, r.top() + 0.7, r.width() - 1.4, h - 0.7));
    stroke(p, kInk, 0.9);
    // Counting from 1 leaves out the outer edges, which the frame has drawn already.
    for (int i = 1; i < rows; ++i)
        p.drawLine(QPointF(r.left(), r.top() + i * h), QPointF(r.right(), r.top() + i * h));
    for (int j = 1; j < cols; ++j)
        p.drawLine(QPointF(r.left() + j * w, r.top()), QPointF(r.left() + j * w, r.bottom()));
}

void cylinder(QPainter& p, const QRectF& r, const QColor& c) {
    // Height of the ellipses that give the drum its depth. For a height of 22 it is 4.84, and the
    // straight sides begin and end half of that inside r.
    const double e = r.height() * 0.22;
    QPainterPath body;
    body.moveTo(r.left(), r.top() + e / 2);
    body.lineTo(r.left(), r.bottom() - e / 2);
    // From 180 degrees a sweep of +180 passes through 270, the lowest point, so the bottom bulges
    // downwards. A negative sweep would bend it up into the body.
    body.arcTo(QRectF(r.left(), r.bottom() - e, r.width(), e), 180, 180);
    body.lineTo(r.right(), r.top() + e / 2);
    fill(p, c, c.darker(160));
    p.drawPath(body);
    // Just the brush changes; the outline pen from fill() still applies. The lid is drawn after
    // the body, whose path has no outline at the top.
    p.setBrush(c.lighter(130));
    p.drawEllipse(QRectF(r.left(), r.top(), r.width(), e));
    stroke(p, c.darker(160), 1.2);
    for (double y : {r.top() + r.height() * 0.42, r.top() + r.height() * 0.68}) {
        QPainterPath band;
        band.moveTo(r.left(), y);
        // The ellipse is centred on y, so the arc begins exactly at the point of moveTo() and no
        // connecting line appears. It is the front half of a ring, parallel to the bottom edge.
        band.arcTo(QRectF(r.left(), y - e / 2, r.width(), e), 180, 180);
        p.drawPath(band);
    }
}

void windowFrame(QPainter& p, const QRectF& r, const QColor& title = kBlue) {
    fill(p, Qt::white, kInk, 1.4);
    p.drawRect(r);
    p.setPen(Qt::NoPen);
    p.setBrush(title);
    // Inset by half the frame's pen width, like the heading of table(). The bar is 4.5 high at any
    // window size.
    p.drawRect(QRectF(r.left() + 0.7, r.top() + 0.7, r.width() - 1.4, 4.5));
}

void ruler(QPainter& p, const QRectF& r) {
    fill(p, kYellow, kFolderInk, 1.3);
    p.drawRect(r);
    stroke(p, kFolderInk, 1.1);
    // Seven divisions give six ticks, as the two ends carry none. On a ruler 28 wide they are 4
    // units apart; the odd ones take 35 percent of the height and the even ones 60 percent.
    const int marks = 7;
    for (int i = 1; i < marks; ++i) {
        const double x = r.left() + r.width() * i / marks;
        const double len = i % 2 ? r.height() * 0.35 : r.height() * 0.6;
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.top() + len));
    }
}

void calculator(QPainter& p, const QRectF& r) {
    fill(p, QColor(90, 95, 110), kInk, 1.4);
    p.drawRoundedRect(r, 2.5, 2.5);
    fill(p, QColor(190, 225, 190), kInk, 1.0);
    p.drawRect(QRectF(r.left() + 3, r.top() + 3, r.width() - 6, 6));
    p.setPen(Qt::NoPen);
    // The keys share what is left after 3 units of margin on both sides and, in height, 11 above
    // and 2 below. A calculator of 20 by 28 gives cells of 4.67 by 5. Keys are 1.6 smaller than
    // their cell, so r must be wider than 10.8 and higher than 17.8.
    const double kw = (r.width() - 6) / 3.0;
    const double kh = (r.height() - 13) / 3.0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // The key at the lower right stands out in orange.
            p.setBrush(i == 2 && j == 2 ? kOrange : QColor(235, 235, 240));
            p.drawRect(QRectF(r.left() + 3 + j * kw + 0.6, r.top() + 11 + i * kh + 0.6, kw - 1.6,
                              kh - 1.6));
        }
}

void clipboard(QPainter& p, const Scheme& s) {
    // Board, sheet and metal clip are painted in this order, because the clip holds the board's
    // upper edge and the sheet lies on the board.
    fill(p, QColor(190, 140, 80), QColor(110, 75, 35));
    p.drawRoundedRect(QRectF(5, 5, 20, 24), 2, 2);
    fill(p, s.paper, s.ink, 1.2);
    p.drawRect(QRectF(8, 9, 14, 17));
    fill(p, QColor(200, 200, 205), kInk, 1.2);
    p.drawRoundedRect(QRectF(10, 2.5, 10, 5), 1.5, 1.5);
}

void scissors(QPainter& p, const Scheme& s) {
    stroke(p, s.ink, 2.4);
    p.drawLine(QPointF(9, 4), QPointF(20, 21));
    p.drawLine(QPointF(23, 4), QPointF(12, 21));
    // The white inside of the rings hides the lower ends of the blades, so the rings must be drawn
    // after them.
    fill(p, Qt::white, s.accent, 2.6);
    p.drawEllipse(QPointF(10, 24), 4.2, 4.2);
    p.drawEllipse(QPointF(22, 24), 4.2, 4.2);
}

// Mode 0 aligns left, 1 centres and 2 aligns right; other values act like 0. The lines keep
// between x = 4 and 28. The second one, 16 wide, runs from 4 to 20, from 8 to 24, or from 12 to
// 28.
void alignLines(QPainter& p, int mode) {
    stroke(p, kInk, 2.4);
    const double widths[] = {24, 16, 24, 12, 20};
    for (int i = 0; i < 5; ++i) {
        const double w = widths[i];
        const double y = 6 + i * 5;
        double x = 4;
        if (mode == 1)
            x = 16 - w / 2;
        else if (mode == 2)
            x = 28 - w;
        p.drawLine(QPointF(x, y), QPointF(x + w, y));
    }
}

void barChart(QPainter& p, const QList<double>& heights, const QColor& c) {
    axes(p, QRectF(4, 4, 25, 24));
    // Each bar gets an equal share of 22 units and leaves 1.8 of it free. Five bars are 2.6 wide;
    // from thirteen on the width would be negative. The heights are units above the axis at y =
    // 28, so 24 reaches the top of the axes. An empty list leaves the axes alone.
    const double w = 22.0 / heights.size();
    p.setPen(line(c.darker(140), 1.0));
    p.setBrush(c);
    for (int i = 0; i < heights.size(); ++i)
        p.drawRect(QRectF(6.5 + i * w, 28 - heights[i], w - 1.8, heights[i]));
}

void pin(QPainter& p, bool pinned) {
    p.save();
    p.translate(16, 16);
    // The turn is around (16, 16). Upright, the needle ends at (16, 30); tilted by 45 degrees it
    // ends near (6.1, 25.9), at the lower left.
    p.rotate(pinned ? 0 : 45);
    stroke(p, kInk, 2.0);
    p.drawLine(QPointF(0, 4), QPointF(0, 14));
    fill(p, kRed, kRed.darker(150), 1.2);
    p.drawRect(QRectF(-4.5, -10, 9, 10));
    p.drawRoundedRect(QRectF(-8, 0, 16, 4), 1.5, 1.5);
    p.drawRoundedRect(QRectF(-6, -13, 12, 4), 1.5, 1.5);
    p.restore();
}

// The point is where the transform is centred, not a corner: before the turn the eraser reaches
// from 8 units left of it to 9 units right. The two coloured parts meet at x = 3.
void eraser(QPainter& p, const QPointF& at) {
    p.save();
    p.translate(at);
    p.rotate(-35);
    fill(p, QColor(240, 130, 150), kInk, 1.2);
    p.drawRoundedRect(QRectF(-8, -4, 11, 8), 1.5, 1.5);
    fill(p, QColor(90, 130, 210), kInk, 1.2);
    p.drawRoundedRect(QRectF(3, -4, 6, 8), 1.5, 1.5);
    p.restore();
}

void diagramBoxes(QPainter& p, const QColor& c) {
    // The boxes are drawn together before the arrows, since arrow() replaces both pen and brush.
    fill(p, c.lighter(160), c.darker(140), 1.4);
    p.drawRect(QRectF(2, 5, 10, 8));
    p.drawRect(QRectF(20, 5, 10, 8));
    p.drawRect(QRectF(11, 20, 10, 8));
    // The tips stop half a unit short of the box they point to, so that the heads do not run into
    // its outline.
    arrow(p, QPointF(12, 9), QPointF(19.5, 9), kInk, 1.6, 3.5);
    arrow(p, QPointF(25, 13), QPointF(19.5, 19.5), kInk, 1.6, 3.5);
}

void gauge(QPainter& p, const QColor& needle) {
    fill(p, Qt::white, kInk, 1.6);
    p.drawRoundedRect(QRectF(3, 6, 26, 22), 3, 3);
    stroke(p, kInk, 1.4);
    // A scale from 30 to 150 degrees, open at the bottom, given in sixteenths of a degree.
    p.drawArc(QRectF(7, 11, 18, 18), 30 * 16, 120 * 16);
    arrow(p, QPointF(16, 22), QPointF(22, 13), needle, 2.0, 3.5);
    // The hub comes last, to cover the start of the needle.
    fill(p, kInk, kInk, 1.0);
    p.drawEllipse(QPointF(16, 22), 1.8, 1.8);
}

void gridRowMark(QPainter& p, bool insert, bool enabled) {
    table(p, QRectF(3, 4, 22, 22), 4, 3);
    const QColor c = insert ? kGreen : kRed;
    p.setPen(Qt::NoPen);
    QColor band = c;
    // Partly transparent, so that the grid lines remain visible through the mark.
    band.setAlpha(90);
    p.setBrush(band);
    // Lies on the third row: four rows in a height of 22 are 5.5 each, so that row runs from 4 +
    // 11 = 15 to 20.5. Change this together with the table above it.
    p.drawRect(QRectF(3.7, 15, 20.6, 5.5));
    if (insert)
        plusBadge(p, QPointF(25, 24), c);
    else
        minusBadge(p, QPointF(25, 24), c);
    Q_UNUSED(enabled);
}

void controlChart(QPainter& p, const QRectF& r, const QColor& c) {
    axes(p, r);
    QPen dash = line(kRed, 1.2);
    dash.setStyle(Qt::DashLine);
    p.setPen(dash);
    p.drawLine(QPointF(r.left() + 1, r.top() + 4), QPointF(r.right(), r.top() + 4));
    p.drawLine(QPointF(r.left() + 1, r.bottom() - 5), QPointF(r.right(), r.bottom() - 5));
    // Also replaces the dashed pen, so the data line is solid.
    stroke(p, c, 1.8);
    QPolygonF zig;
    // Shares of r's height measured from the top, so smaller values lie higher. With r = (3, 3,
    // 26, 25) the line stays between y = 9.25 and 18.5, inside the dashed limits at 7 and 23.
    const double ys[] = {0.5, 0.3, 0.62, 0.4, 0.55, 0.25, 0.5};
    for (int i = 0; i < 7; ++i)
        zig << QPointF(r.left() + 2 + (r.width() - 3) * i / 6.0, r.top() + r.height() * ys[i]);
    p.drawPolyline(zig);
}

// ---- the pictures ------------------------------------------------------------

using Draw = std::function<void(QPainter&)>;

// The suffix is added to each key, so one function serves several tints: "save" and "saveBlue"
// differ just in the Scheme. The stored functions copy s, because they run long after the
// temporary scheme passed in has gone.
void addFileCommands(QHash<QString, Draw>& d, const QString& suffix, const Scheme& s) {
    d.insert(QStringLiteral("new") + suffix, [s](QPainter& p) {
        documentPage(p, s);
        stroke(p, kYellow.darker(110), 2.0);
        const QPointF c(23, 24);
        for (int i = 0; i < 4; ++i) {
            // Four lines through c, 45 degrees apart and 10 units long, make a star of eight rays.
            const double a = M_PI * i / 4;
            p.drawLine(c + QPointF(5 * std::cos(a), 5 * std::sin(a)),
                       c - QPointF(5 * std::cos(a), 5 * std::sin(a)));
        }
    });
    d.insert(QStringLiteral("open") + suffix, [s](QPainter& p) { folder(p, s, true); });
    d.insert(QStringLiteral("save") + suffix,
             [s](QPainter& p) { floppy(p, QRectF(4, 4, 24, 24), s); });
    d.insert(QStringLiteral("saveAs") + suffix, [s](QPainter& p) {
        // Smaller and further up than in the plain save picture, which leaves the lower right for
        // the pencil.
        floppy(p, QRectF(2, 2, 22, 22), s);
        pencil(p, QPointF(17, 29), 15, kYellow);
    });
}

void addEditCommands(QHash<QString, Draw>& d, const QString& suffix, const Scheme& s) {
    d.insert(QStringLiteral("preview") + suffix, [s](QPainter& p) {
        page(p, QRectF(3, 2, 18, 24), s);
        textLines(p, QRectF(6, 9, 11, 10), 4, QColor(150, 150, 160), 1.2);
        // Drawn last, so that the glass lies on the page and tints the text lines below it.
        magnifier(p, QPointF(19, 19), 6, s.accent);
    });
    d.insert(QStringLiteral("copy") + suffix, [s](QPainter& p) {
        page(p, QRectF(3, 2, 16, 20), s);
        // The second page is filled, so it hides the overlapped corner of the first one.
        page(p, QRectF(12, 10, 16, 20), s);
        textLines(p, QRectF(15, 18, 9, 8), 3, s.accent, 1.2);
    });
    d.insert(QStringLiteral("paste") + suffix, [s](QPainter& p) {
        clipboard(p, s);
        page(p, QRectF(14, 13, 15, 17), s);
        textLines(p, QRectF(17, 20, 8, 6), 3, s.accent, 1.2);
    });
    d.insert(QStringLiteral("cut") + suffix, [s](QPainter& p) { scissors(p, s); });
}

void addModuleCommands(QHash<QString, Draw>& d) {
    const Scheme s = moduleScheme();
    // A box with a short connection on both sides. The connections reach 3 units beyond r, which
    // the caller has to leave free. The pictures below keep a copy of this function, as the local
    // one ends with the method.
    auto module = [s](QPainter& p, const QRectF& r) {
        fill(p, s.accent.lighter(150), s.ink, 1.4);
        p.drawRect(r);
        stroke(p, s.ink, 1.4);
        p.drawLine(QPointF(r.left() - 3, r.center().y()), r.topLeft() + QPointF(0, r.height() / 2));
        p.drawLine(QPointF(r.right(), r.center().y()), QPointF(r.right() + 3, r.center().y()));
    };
    d.insert(QStringLiteral("newModule"), [s, module](QPainter& p) {
        documentPage(p, s);
        module(p, QRectF(11, 14, 10, 8));
    });
    d.insert(QStringLiteral("openModule"), [s, module](QPainter& p) {
        // The box is drawn in the space above the folder: its lower edge at y = 8 stays clear of
        // the back's upper edge at 11.
        folder(p, s, true);
        module(p, QRectF(13, 2, 8, 6));
    });
    d.insert(QStringLiteral("saveModule"),
             [s](QPainter& p) { floppy(p, QRectF(4, 4, 24, 24), s); });
    d.insert(QStringLiteral("saveModuleAs"), [s](QPainter& p) {
        floppy(p, QRectF(2, 2, 22, 22), s);
        pencil(p, QPointF(17, 29), 15, kYellow);
    });
}

// Registers the pictures that exist in one tint. Local functions such as getFrom, plot and trash
// return a drawing function for given colours or letters, so related commands share one shape;
// insert() stores it under its key, and inserting a key again would replace the earlier picture.
void addGeneralCommands(QHash<QString, Draw>& d) {
    const Scheme s = plainScheme();
    d.insert(QStringLiteral("exit"), [](QPainter& p) {
        fill(p, QColor(170, 120, 70), QColor(100, 65, 30));
        p.drawRect(QRectF(4, 3, 15, 26));
        fill(p, QColor(120, 80, 40), QColor(100, 65, 30));
        QPolygonF door;
        // The open door leaf: hinged along the frame's left side, its free edge lower than the
        // hinge side to suggest depth.
        door << QPointF(4, 3) << QPointF(13, 6) << QPointF(13, 30) << QPointF(4, 29);
        p.drawPolygon(door);
        arrow(p, QPointF(16, 16), QPointF(30, 16), kRed, 3.0, 6);
    });
    auto getFrom = [](const QString& letter, const QColor& c) {
        // Both values are captured by copy. The parameters refer to temporaries that end with the
        // insert() statement, whereas the picture is drawn later.
        return [letter, c](QPainter& p) {
            cylinder(p, QRectF(3, 3, 16, 22), QColor(170, 175, 190));
            arrow(p, QPointF(20, 6), QPointF(20, 17), kGreen, 2.6, 5);
            // Wider than the default badge, so that three letters fit.
            letterBadge(p, letter, c, QRectF(13, 18, 18, 13));
        };
    };
    d.insert(QStringLiteral("getSU"), getFrom(QStringLiteral("SU"), kGreen.darker(110)));
    d.insert(QStringLiteral("getMTE"), getFrom(QStringLiteral("MTE"), kBlue));
    d.insert(QStringLiteral("print"), [](QPainter& p) {
        // The blank sheet goes behind the printer's body, which covers its lower edge; the printed
        // one is drawn after the body and comes out in front.
        fill(p, Qt::white, kInk, 1.4);
        p.drawRect(QRectF(9, 3, 14, 10));
        fill(p, QColor(200, 200, 208), kInk, 1.5);
        p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
        fill(p, Qt::white, kInk, 1.4);
        p.drawRect(QRectF(9, 20, 14, 9));
        textLines(p, QRectF(11, 23, 10, 4), 2, QColor(120, 120, 130), 1.0);
        fill(p, kGreen, kGreen, 1.0);
        p.drawEllipse(QPointF(25, 16), 1.3, 1.3);
    });
    d.insert(QStringLiteral("run"), [](QPainter& p) {
        windowFrame(p, QRectF(3, 4, 26, 22));
        QPolygonF play;
        play << QPointF(12, 12) << QPointF(22, 17.5) << QPointF(12, 23);
        fill(p, kGreen, kGreen.darker(130), 1.2);
        p.drawPolygon(play);
    });
    d.insert(QStringLiteral("spreadsheet"),
             [](QPainter& p) { table(p, QRectF(3, 4, 26, 24), 5, 4, QColor(190, 225, 190)); });
    d.insert(QStringLiteral("calculator"),
             [](QPainter& p) { calculator(p, QRectF(6, 2, 20, 28)); });
    d.insert(QStringLiteral("calculatorL"), [](QPainter& p) {
        calculator(p, QRectF(3, 2, 20, 28));
        letterBadge(p, QStringLiteral("L"), kPurple, QRectF(19, 19, 12, 12));
    });
    d.insert(QStringLiteral("import"), [](QPainter& p) {
        fill(p, QColor(230, 230, 235), kInk, 1.5);
        QPolygonF tray;
        tray << QPointF(3, 18) << QPointF(3, 28) << QPointF(29, 28) << QPointF(29, 18)
             << QPointF(23, 18) << QPointF(21, 22) << QPointF(11, 22) << QPointF(9, 18);
        p.drawPolygon(tray);
        arrow(p, QPointF(16, 2), QPointF(16, 17), kBlue, 3.2, 7);
    });
    auto trash = [](const QColor& body, const QColor& ink) {
        return [body, ink](QPainter& p) {
            fill(p, body, ink, 1.5);
            QPolygonF bin;
            bin << QPointF(7, 9) << QPointF(25, 9) << QPointF(23, 29) << QPointF(9, 29);
            p.drawPolygon(bin);
            p.drawRoundedRect(QRectF(5, 5, 22, 4), 1.5, 1.5);
            p.drawRect(QRectF(13, 2.5, 6, 2.5));
            stroke(p, ink, 1.3);
            for (double x : {12.5, 16.0, 19.5})
                p.drawLine(QPointF(x, 12), QPointF(x, 26));
        };
    };
    d.insert(QStringLiteral("delete"), trash(QColor(200, 205, 215), kInk));
    d.insert(QStringLiteral("deleteRed"), trash(QColor(235, 90, 80), kRed.darker(150)));
    d.insert(QStringLiteral("units"), [](QPainter& p) { ruler(p, QRectF(2, 11, 28, 10)); });
    d.insert(QStringLiteral("notes"), [s](QPainter& p) {
        fill(p, QColor(255, 248, 190), kInk, 1.5);
        p.drawRect(QRectF(5, 4, 22, 25));
        textLines(p, QRectF(8, 11, 16, 14), 5, QColor(120, 140, 190), 1.2);
        stroke(p, kInk, 1.6);
        for (double x : {9.0, 14.0, 19.0, 24.0})
            p.drawLine(QPointF(x, 2), QPointF(x, 6));
        Q_UNUSED(s);
    });
    d.insert(QStringLiteral("configuration"), [s](QPainter& p) {
        documentPage(p, s);
        for (int i = 0; i < 3; ++i) {
            const double y = 10 + i * 6;
            fill(p, Qt::white, kInk, 1.1);
            p.drawRect(QRectF(9, y, 4, 4));
            // The middle box stays empty, so the list shows both states of an option.
            if (i != 1)
                check(p, QRectF(9.5, y + 0.3, 3.5, 3), kGreen, 1.6);
            // One line in a rectangle without height: it lies at y + 2, the middle of the box
            // beside it.
            textLines(p, QRectF(15, y + 2, 7, 0), 1, QColor(120, 120, 130), 1.2);
        }
    });
    d.insert(QStringLiteral("view"), [](QPainter& p) {
        QPainterPath eye;
        eye.moveTo(2, 16);
        // A quadratic curve gets halfway to its control point. With the ends at y = 16 and the
        // control points at 2 and 30 the lids reach 9 and 23, which leaves room for the iris of
        // radius 5.5.
        eye.quadTo(16, 2, 30, 16);
        eye.quadTo(16, 30, 2, 16);
        fill(p, Qt::white, kInk, 1.8);
        p.drawPath(eye);
        fill(p, kBlue, kBlue.darker(140), 1.2);
        p.drawEllipse(QPointF(16, 16), 5.5, 5.5);
        fill(p, kInk, kInk, 1.0);
        p.drawEllipse(QPointF(16, 16), 2.2, 2.2);
    });
    d.insert(QStringLiteral("precision"), [](QPainter& p) {
        fill(p, QColor(240, 240, 245), kInk, 1.3);
        p.drawRoundedRect(QRectF(1.5, 7, 29, 18), 2, 2);
        label(p, QRectF(1, 7, 30, 18), QStringLiteral(".00"), 14, kBlue);
        arrow(p, QPointF(6, 29), QPointF(26, 29), kGreen, 1.6, 3.5);
    });
    d.insert(QStringLiteral("reliability"), [](QPainter& p) {
        axes(p, QRectF(4, 3, 25, 25));
        stroke(p, kBlue, 2.4);
        QPainterPath curve;
        // This is the curve's value at i = 0, so the loop starts at 1. The line then falls from y
        // = 6 towards 26 and reaches about 24.2 at the last step.
        curve.moveTo(5, 6);
        for (int i = 1; i <= 24; ++i)
            curve.lineTo(5 + i, 6 + 20 * (1 - std::exp(-i / 10.0)));
        p.drawPath(curve);
    });
    d.insert(QStringLiteral("biasRef"), [](QPainter& p) {
        for (int i = 0; i < 3; ++i) {
            // The discs are painted from the largest to the smallest, with radii 13, 8.5 and 4, so
            // that the red and white rings remain visible.
            fill(p, i % 2 ? Qt::white : kRed, kRed.darker(130), 1.2);
            p.drawEllipse(QPointF(16, 16), 13 - i * 4.5, 13 - i * 4.5);
        }
        arrow(p, QPointF(30, 2), QPointF(17.5, 14.5), kInk, 2.0, 5);
    });
    auto plot = [](const QColor& c, const QString& letter) {
        return [c, letter](QPainter& p) {
            axes(p, QRectF(3, 3, 26, 24));
            bellPath(p, QRectF(5, 6, 23, 21), c, 2.2, true);
            letterBadge(p, letter, c.darker(110), QRectF(18, 1, 13, 11));
        };
    };
    d.insert(QStringLiteral("plotSU"), plot(kGreen, QStringLiteral("S")));
    d.insert(QStringLiteral("plotMTE"), plot(kBlue, QStringLiteral("M")));
    d.insert(QStringLiteral("plotError"), [](QPainter& p) {
        axes(p, QRectF(3, 3, 26, 25));
        stroke(p, kRed, 1.8);
        const double ys[] = {17, 12, 15, 9};
        for (int i = 0; i < 4; ++i) {
            const double x = 8 + i * 6;
            p.drawLine(QPointF(x, ys[i] - 5), QPointF(x, ys[i] + 5));
            p.drawLine(QPointF(x - 2, ys[i] - 5), QPointF(x + 2, ys[i] - 5));
            p.drawLine(QPointF(x - 2, ys[i] + 5), QPointF(x + 2, ys[i] + 5));
        }
        fill(p, kInk, kInk, 1.0);
        // A second loop, because the points need a filled brush and have to lie on top of their
        // error bars.
        for (int i = 0; i < 4; ++i)
            p.drawEllipse(QPointF(8 + i * 6, ys[i]), 1.8, 1.8);
    });
    d.insert(QStringLiteral("correlations"), [](QPainter& p) {
        axes(p, QRectF(3, 3, 26, 25));
        fill(p, kBlue, kBlue, 1.0);
        const QPointF pts[] = {{8, 23},  {11, 20}, {13, 21}, {16, 16},
                               {19, 15}, {21, 11}, {24, 10}, {26, 6}};
        for (const QPointF& pt : pts)
            p.drawEllipse(pt, 1.6, 1.6);
        stroke(p, kRed, 1.6);
        p.drawLine(QPointF(6, 25), QPointF(28, 5));
    });
    d.insert(QStringLiteral("pareto"), [](QPainter& p) {
        barChart(p, {20, 14, 9, 6, 3}, kOrange);
        stroke(p, kBlue, 1.8);
        QPolygonF cum;
        // Fixed points, not sums of the bar heights above; new heights need new points here.
        cum << QPointF(8, 10) << QPointF(12.5, 6.5) << QPointF(17, 5) << QPointF(21.5, 4.2)
            << QPointF(26, 4);
        p.drawPolyline(cum);
    });
    d.insert(QStringLiteral("smpc"),
             [](QPainter& p) { controlChart(p, QRectF(3, 3, 26, 25), kBlue); });
    d.insert(QStringLiteral("tresvik"), [](QPainter& p) {
        fill(p, QColor(40, 45, 60), kInk, 1.4);
        p.drawRoundedRect(QRectF(2, 3, 28, 20), 2, 2);
        fill(p, QColor(200, 200, 205), kInk, 1.2);
        p.drawRect(QRectF(11, 23, 10, 3));
        p.drawRoundedRect(QRectF(7, 26, 18, 3), 1.5, 1.5);
        stroke(p, QColor(120, 230, 120), 1.8);
        QPolygonF zig;
        zig << QPointF(5, 15) << QPointF(9, 10) << QPointF(13, 16) << QPointF(17, 8)
            << QPointF(21, 14) << QPointF(24, 11) << QPointF(27, 13);
        p.drawPolyline(zig);
    });
    d.insert(QStringLiteral("help"), [](QPainter& p) {
        fill(p, kBlue, kBlue.darker(140), 1.4);
        p.drawEllipse(QPointF(16, 16), 13, 13);
        label(p, QRectF(3, 3, 26, 26), QStringLiteral("?"), 21, Qt::white);
    });
    d.insert(QStringLiteral("blankZeros"), [](QPainter& p) {
        label(p, QRectF(2, 2, 28, 28), QStringLiteral("0"), 26, kInk);
        stroke(p, kRed, 3.0);
        p.drawLine(QPointF(5, 27), QPointF(27, 5));
    });
    d.insert(QStringLiteral("return"), [](QPainter& p) {
        stroke(p, kBlue, 3.0);
        QPainterPath path;
        path.moveTo(27, 5);
        path.lineTo(27, 17);
        path.quadTo(27, 21, 23, 21);
        path.lineTo(9, 21);
        p.drawPath(path);
        // Starts one unit inside the end of the path, so that no gap shows between the two
        // strokes.
        arrow(p, QPointF(10, 21), QPointF(4, 21), kBlue, 3.0, 7);
    });
    d.insert(QStringLiteral("find"), [](QPainter& p) { magnifier(p, QPointF(13, 13), 9); });
    d.insert(QStringLiteral("bold"),
             [](QPainter& p) { label(p, QRectF(2, 2, 28, 28), QStringLiteral("B"), 24, kInk); });
    d.insert(QStringLiteral("italic"), [](QPainter& p) {
        serif(p, QRectF(2, 2, 28, 28), QStringLiteral("I"), 26, kInk, true, true);
    });
    d.insert(QStringLiteral("underline"), [](QPainter& p) {
        label(p, QRectF(2, 0, 28, 26), QStringLiteral("U"), 22, kInk);
        stroke(p, kInk, 2.4);
        p.drawLine(QPointF(7, 28), QPointF(25, 28));
    });
    d.insert(QStringLiteral("fontColor"), [](QPainter& p) {
        label(p, QRectF(2, 0, 28, 24), QStringLiteral("A"), 22, kInk);
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawRect(QRectF(4, 24, 24, 6));
    });
    d.insert(QStringLiteral("subscript"), [](QPainter& p) {
        serif(p, QRectF(1, 1, 20, 24), QStringLiteral("x"), 22, kInk);
        label(p, QRectF(17, 16, 14, 15), QStringLiteral("2"), 12, kBlue);
    });
    d.insert(QStringLiteral("superscript"), [](QPainter& p) {
        serif(p, QRectF(1, 7, 20, 24), QStringLiteral("x"), 22, kInk);
        label(p, QRectF(17, 1, 14, 15), QStringLiteral("2"), 12, kBlue);
    });
    d.insert(QStringLiteral("eqnEd"), [](QPainter& p) {
        stroke(p, kInk, 2.2);
        QPolygonF root;
        root << QPointF(2, 18) << QPointF(6, 16) << QPointF(10, 27) << QPointF(15, 5)
             << QPointF(30, 5);
        p.drawPolyline(root);
        serif(p, QRectF(14, 7, 16, 20), QStringLiteral("x"), 18, kBlue);
    });
    d.insert(QStringLiteral("left"), [](QPainter& p) { alignLines(p, 0); });
    d.insert(QStringLiteral("center"), [](QPainter& p) { alignLines(p, 1); });
    d.insert(QStringLiteral("right"), [](QPainter& p) { alignLines(p, 2); });
    d.insert(QStringLiteral("bullets"), [](QPainter& p) {
        for (int i = 0; i < 3; ++i) {
            const double y = 7 + i * 9;
            fill(p, kBlue, kBlue, 1.0);
            p.drawEllipse(QPointF(6, y), 2.6, 2.6);
            stroke(p, kInk, 2.4);
            p.drawLine(QPointF(12, y), QPointF(29, y));
        }
    });
    // The paragraph sign is given by its code point, which keeps the source independent of the
    // file's encoding; the Greek letters and the partial sign below are written the same way.
    d.insert(QStringLiteral("paragraph"),
             [](QPainter& p) { label(p, QRectF(2, 2, 28, 28), QString(QChar(0x00B6)), 26, kInk); });
    d.insert(QStringLiteral("tabs"), [](QPainter& p) {
        arrow(p, QPointF(3, 16), QPointF(24, 16), kBlue, 3.0, 7);
        stroke(p, kInk, 3.0);
        p.drawLine(QPointF(27, 7), QPointF(27, 25));
    });
    d.insert(QStringLiteral("picture"), [](QPainter& p) {
        fill(p, QColor(200, 228, 250), kInk, 1.5);
        p.drawRect(QRectF(2, 5, 28, 22));
        fill(p, kYellow, kYellow.darker(130), 1.0);
        p.drawEllipse(QPointF(23, 11), 3, 3);
        QPolygonF hills;
        // The outer corners are 0.8 inside the picture's edge, just beyond the inner half of its
        // 1.5 wide frame.
        hills << QPointF(2.8, 26.2) << QPointF(11, 14) << QPointF(17, 21) << QPointF(21, 17)
              << QPointF(29.2, 26.2);
        fill(p, kGreen, kGreen.darker(130), 1.2);
        p.drawPolygon(hills);
    });
    d.insert(QStringLiteral("item"), [](QPainter& p) {
        fill(p, QColor(215, 215, 222), kInk, 1.6);
        p.drawRoundedRect(QRectF(2, 6, 28, 21), 2, 2);
        fill(p, QColor(190, 225, 190), kInk, 1.1);
        p.drawRect(QRectF(5, 9, 14, 8));
        label(p, QRectF(5, 9, 14, 8), QStringLiteral("1.00"), 6, kInk, true);
        fill(p, kInk, kInk, 1.0);
        p.drawEllipse(QPointF(24, 13), 2.8, 2.8);
        fill(p, kRed, kRed.darker(140), 1.0);
        p.drawEllipse(QPointF(8, 23), 1.8, 1.8);
        fill(p, Qt::black, Qt::black, 1.0);
        p.drawEllipse(QPointF(14, 23), 1.8, 1.8);
    });
    d.insert(QStringLiteral("parameter"), [](QPainter& p) { gauge(p, kRed); });
    d.insert(QStringLiteral("menu"), [](QPainter& p) {
        fill(p, Qt::white, kInk, 1.4);
        p.drawRect(QRectF(5, 3, 22, 26));
        p.setPen(Qt::NoPen);
        p.setBrush(kLightBlue);
        p.drawRect(QRectF(5.7, 11, 20.6, 6));
        textLines(p, QRectF(9, 7, 14, 17), 4, kInk, 1.8);
    });
    // One drawing stored under two keys.
    auto fx = [](QPainter& p) {
        serif(p, QRectF(0, 1, 32, 30), QStringLiteral("fx"), 21, kBlue, true, true);
    };
    d.insert(QStringLiteral("function"), fx);
    d.insert(QStringLiteral("functions"), fx);
    d.insert(QStringLiteral("insertRow"), [](QPainter& p) { gridRowMark(p, true, true); });
    d.insert(QStringLiteral("deleteRow"), [](QPainter& p) { gridRowMark(p, false, true); });
    d.insert(QStringLiteral("gainsLosses"), [](QPainter& p) {
        QPolygonF amp;
        amp << QPointF(6, 5) << QPointF(26, 16) << QPointF(6, 27);
        fill(p, QColor(255, 235, 200), kInk, 1.8);
        p.drawPolygon(amp);
        stroke(p, kInk, 1.8);
        p.drawLine(QPointF(1, 16), QPointF(6, 16));
        p.drawLine(QPointF(26, 16), QPointF(31, 16));
        label(p, QRectF(6, 10, 14, 12), QStringLiteral("dB"), 8, kRed);
    });
    d.insert(QStringLiteral("digital"), [](QPainter& p) {
        stroke(p, kBlue, 2.4);
        QPolygonF wave;
        wave << QPointF(2, 22) << QPointF(7, 22) << QPointF(7, 10) << QPointF(13, 10)
             << QPointF(13, 22) << QPointF(19, 22) << QPointF(19, 10) << QPointF(25, 10)
             << QPointF(25, 22) << QPointF(30, 22);
        p.drawPolyline(wave);
        label(p, QRectF(2, 22, 28, 10), QStringLiteral("0 1 0 1"), 7, kInk);
    });
    d.insert(QStringLiteral("compute"), [](QPainter& p) {
        fill(p, QColor(225, 230, 240), kInk, 1.4);
        p.drawRoundedRect(QRectF(2, 4, 28, 24), 3, 3);
        label(p, QRectF(2, 4, 28, 24), QStringLiteral("="), 24, kGreen.darker(110));
    });
    d.insert(QStringLiteral("worksheet"), [s](QPainter& p) {
        documentPage(p, s);
        table(p, QRectF(9, 10, 14, 13), 4, 2);
        pencil(p, QPointF(19, 30), 13, kYellow);
    });
    d.insert(QStringLiteral("autocalc"), [](QPainter& p) {
        // Two arcs of 150 degrees that start half a turn apart. The 30 degrees left between them
        // take the arrow heads, which cover about 21 degrees at this radius.
        arcArrow(p, QPointF(16, 16), 12, 90, 150, kGreen, 2.6);
        arcArrow(p, QPointF(16, 16), 12, 270, 150, kGreen, 2.6);
        label(p, QRectF(6, 6, 20, 20), QStringLiteral("="), 16, kInk);
    });
    d.insert(QStringLiteral("coeffEqn"), [](QPainter& p) {
        serif(p, QRectF(0, 0, 32, 32), QString(QChar(0x2202)), 26, kBlue, false, true);
    });
    d.insert(QStringLiteral("sysDiagram"), [](QPainter& p) { diagramBoxes(p, kBlue); });
    d.insert(QStringLiteral("sysEqn"), [](QPainter& p) {
        fill(p, Qt::white, kInk, 1.3);
        p.drawRect(QRectF(2, 5, 28, 22));
        serif(p, QRectF(2, 5, 28, 22), QStringLiteral("y="), 16, kBlue, true, true);
    });
    d.insert(QStringLiteral("sysErrEqn"), [](QPainter& p) {
        fill(p, Qt::white, kInk, 1.3);
        p.drawRect(QRectF(2, 5, 28, 22));
        serif(p, QRectF(2, 5, 28, 22), QString(QChar(0x03B5)) + QLatin1Char('='), 16, kRed, true,
              true);
    });
    d.insert(QStringLiteral("OK"), [](QPainter& p) { check(p, QRectF(4, 7, 24, 19), kGreen); });
    d.insert(QStringLiteral("cancel"),
             [](QPainter& p) { cross(p, QRectF(7, 7, 18, 18), kRed, 4.5); });
    d.insert(QStringLiteral("undo"),
             [](QPainter& p) { arcArrow(p, QPointF(16, 18), 10, 0, 160, kBlue, 3.0); });
    d.insert(QStringLiteral("sourceSigma"), [](QPainter& p) {
        serif(p, QRectF(0, 0, 32, 30), QString(QChar(0x03C3)), 28, kBlue, false, true);
    });
    d.insert(QStringLiteral("openApp"), [](QPainter& p) {
        windowFrame(p, QRectF(2, 8, 21, 21), kPurple);
        arrow(p, QPointF(14, 19), QPointF(28, 4), kGreen, 2.8, 6);
    });
    // Four arrows from the middle towards the corners, shared by the two autosize pictures, which
    // draw them last.
    auto expand = [](QPainter& p) {
        arrow(p, QPointF(10, 10), QPointF(3, 3), kGreen.darker(110), 2.0, 4);
        arrow(p, QPointF(22, 10), QPointF(29, 3), kGreen.darker(110), 2.0, 4);
        arrow(p, QPointF(10, 22), QPointF(3, 29), kGreen.darker(110), 2.0, 4);
        arrow(p, QPointF(22, 22), QPointF(29, 29), kGreen.darker(110), 2.0, 4);
    };
    d.insert(QStringLiteral("autosizeDiagram"), [expand](QPainter& p) {
        fill(p, kLightBlue, kBlue.darker(130), 1.3);
        p.drawRect(QRectF(9, 9, 6, 5));
        p.drawRect(QRectF(17, 18, 6, 5));
        stroke(p, kInk, 1.2);
        // An elbow from the right edge of the first box to the middle of the second one's top;
        // moving a box means moving these points as well.
        p.drawLine(QPointF(15, 11.5), QPointF(20, 11.5));
        p.drawLine(QPointF(20, 11.5), QPointF(20, 18));
        expand(p);
    });
    d.insert(QStringLiteral("autosizeWindow"), [expand](QPainter& p) {
        windowFrame(p, QRectF(8, 8, 16, 16));
        expand(p);
    });
    d.insert(QStringLiteral("zoomIn"), [](QPainter& p) {
        magnifier(p, QPointF(13, 13), 9.5);
        // The sign has to follow the magnifier, whose glass would otherwise cover it.
        stroke(p, kGreen.darker(110), 2.6);
        p.drawLine(QPointF(8.5, 13), QPointF(17.5, 13));
        p.drawLine(QPointF(13, 8.5), QPointF(13, 17.5));
    });
    d.insert(QStringLiteral("zoomOut"), [](QPainter& p) {
        magnifier(p, QPointF(13, 13), 9.5);
        stroke(p, kRed, 2.6);
        p.drawLine(QPointF(8.5, 13), QPointF(17.5, 13));
    });
    d.insert(QStringLiteral("resetImage"), [](QPainter& p) {
        magnifier(p, QPointF(13, 13), 9.5);
        label(p, QRectF(3.5, 3.5, 19, 19), QStringLiteral("1:1"), 8, kInk);
    });
    d.insert(QStringLiteral("onTop"), [](QPainter& p) { pin(p, true); });
    d.insert(QStringLiteral("notOnTop"), [](QPainter& p) {
        pin(p, false);
        stroke(p, kGrey, 2.0);
        p.drawLine(QPointF(4, 28), QPointF(28, 28));
    });
    d.insert(QStringLiteral("degreesFreedom"), [](QPainter& p) {
        serif(p, QRectF(0, 0, 32, 32), QString(QChar(0x03BD)), 28, kPurple, false, true);
    });
    d.insert(QStringLiteral("sampleSize"), [](QPainter& p) {
        calculator(p, QRectF(2, 2, 18, 28));
        serif(p, QRectF(16, 12, 16, 20), QStringLiteral("n"), 18, kBlue, true, true);
    });
    d.insert(QStringLiteral("nSize"), [](QPainter& p) {
        fill(p, kBlue, kBlue, 1.0);
        const QPointF pts[] = {{5, 6}, {11, 4}, {8, 12}, {15, 9}, {4, 17}, {12, 18}, {19, 4}};
        for (const QPointF& pt : pts)
            p.drawEllipse(pt, 2, 2);
        serif(p, QRectF(14, 10, 18, 22), QStringLiteral("n"), 22, kInk, true, true);
    });
    d.insert(QStringLiteral("normal"),
             [](QPainter& p) { bellPath(p, QRectF(2, 5, 28, 23), kBlue, 2.6, true); });
    d.insert(QStringLiteral("histogram"), [](QPainter& p) {
        barChart(p, {4, 10, 18, 21, 14, 7, 3}, kLightBlue.darker(115));
    });
    d.insert(QStringLiteral("clearRow"), [](QPainter& p) {
        table(p, QRectF(2, 3, 24, 20), 4, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 240, 150));
        // Covers the third row, which starts at 3 + 2 * 5 = 13. The colour is opaque, so the
        // column lines vanish there and the row looks wiped; the height of 4.5 spares the line
        // below at y = 18.
        p.drawRect(QRectF(2.7, 13, 22.6, 4.5));
        eraser(p, QPointF(22, 24));
    });
    d.insert(QStringLiteral("scratchPad"), [](QPainter& p) {
        fill(p, QColor(255, 248, 190), kInk, 1.5);
        p.drawRect(QRectF(3, 3, 20, 26));
        stroke(p, QColor(200, 80, 80), 1.2);
        p.drawLine(QPointF(7, 3), QPointF(7, 29));
        textLines(p, QRectF(9, 9, 11, 14), 5, QColor(120, 140, 190), 1.2);
        pencil(p, QPointF(16, 29), 16, kOrange);
    });
    d.insert(QStringLiteral("addVariables"), [](QPainter& p) {
        for (int i = 0; i < 3; ++i) {
            serif(p, QRectF(1, 1 + i * 8, 10, 9), QStringLiteral("x"), 10, kBlue);
            stroke(p, kInk, 2.0);
            p.drawLine(QPointF(11, 6 + i * 8), QPointF(20, 6 + i * 8));
        }
        // Last, as its disc overlaps the end of the lowest line.
        plusBadge(p);
    });
    d.insert(QStringLiteral("font"), [](QPainter& p) {
        serif(p, QRectF(0, 1, 20, 30), QStringLiteral("A"), 24, kInk, true, false);
        serif(p, QRectF(14, 9, 18, 22), QStringLiteral("a"), 16, kBlue, false, false);
    });
    d.insert(QStringLiteral("logo"), [](QPainter& p) {
        // The gradient runs in the same units as the shapes, from the upper left to the lower
        // right corner of the square.
        QLinearGradient g(0, 0, 32, 32);
        g.setColorAt(0, QColor(40, 90, 180));
        g.setColorAt(1, QColor(20, 50, 110));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
        bellPath(p, QRectF(3, 6, 26, 20), QColor(255, 210, 90), 2.2, false);
        label(p, QRectF(1, 10, 30, 22), QStringLiteral("V"), 17, Qt::white);
    });
    d.insert(QStringLiteral("add"), [](QPainter& p) { plusBadge(p, QPointF(16, 16)); });
    d.insert(QStringLiteral("clear"), [](QPainter& p) {
        fill(p, Qt::white, kInk, 1.3);
        p.drawRect(QRectF(2, 4, 22, 18));
        textLines(p, QRectF(5, 9, 15, 8), 3, QColor(180, 180, 190), 1.4);
        eraser(p, QPointF(20, 23));
    });
    d.insert(QStringLiteral("update"), [](QPainter& p) {
        // As in the autocalc picture, two arcs half a turn apart, here with gaps of 40 degrees for
        // the heads.
        arcArrow(p, QPointF(16, 16), 11, 110, 140, kBlue, 3.0);
        arcArrow(p, QPointF(16, 16), 11, 290, 140, kBlue, 3.0);
    });
    d.insert(QStringLiteral("sort"), [](QPainter& p) {
        label(p, QRectF(1, 0, 16, 16), QStringLiteral("A"), 13, kInk);
        label(p, QRectF(1, 15, 16, 16), QStringLiteral("Z"), 13, kInk);
        arrow(p, QPointF(24, 3), QPointF(24, 28), kBlue, 2.6, 6);
    });
    d.insert(QStringLiteral("enterCurrent"), [](QPainter& p) {
        fill(p, QColor(230, 230, 235), kInk, 1.4);
        p.drawRoundedRect(QRectF(2, 4, 28, 24), 3, 3);
        stroke(p, kInk, 2.4);
        p.drawLine(QPointF(24, 9), QPointF(24, 19));
        arrow(p, QPointF(24, 19), QPointF(8, 19), kInk, 2.4, 6);
    });
    d.insert(QStringLiteral("select"), [](QPainter& p) {
        QPolygonF cursor;
        cursor << QPointF(8, 3) << QPointF(8, 25) << QPointF(13, 20) << QPointF(17, 29)
               << QPointF(20.5, 27.5) << QPointF(16.5, 18.5) << QPointF(23, 18.5);
        fill(p, Qt::white, kInk, 1.8);
        p.drawPolygon(cursor);
    });
    d.insert(QStringLiteral("copyPlot"), [](QPainter& p) {
        fill(p, Qt::white, kInk, 1.3);
        p.drawRect(QRectF(2, 2, 18, 16));
        bellPath(p, QRectF(4, 5, 14, 11), kBlue, 1.6);
        // The second sheet is filled white again, because bellPath() has cleared the brush;
        // without this the first plot would show through.
        fill(p, Qt::white, kInk, 1.3);
        p.drawRect(QRectF(12, 13, 18, 16));
        bellPath(p, QRectF(14, 16, 14, 11), kBlue, 1.6);
    });
    d.insert(QStringLiteral("nomenclature"), [](QPainter& p) {
        fill(p, QColor(150, 50, 50), QColor(90, 25, 25), 1.4);
        p.drawRoundedRect(QRectF(5, 3, 22, 26), 2, 2);
        fill(p, QColor(250, 245, 230), QColor(90, 25, 25), 1.0);
        p.drawRect(QRectF(8, 3, 19, 23));
        label(p, QRectF(8, 6, 19, 10), QStringLiteral("Aa"), 9, kInk);
        textLines(p, QRectF(11, 18, 13, 4), 2, QColor(120, 120, 130), 1.2);
    });
    // Returns the picture for one command on a unit; mark is the badge number of commandBadge().
    // The ruler ends at y = 15 to keep the lower right corner for the badge.
    auto unitCommand = [](int mark) {
        return [mark](QPainter& p) {
            ruler(p, QRectF(1, 6, 24, 9));
            commandBadge(p, mark);
        };
    };
    d.insert(QStringLiteral("addUnit"), unitCommand(0));
    d.insert(QStringLiteral("deleteUnit"), unitCommand(1));
    d.insert(QStringLiteral("updateUnit"), unitCommand(2));
    auto areaCommand = [](int mark) {
        return [mark](QPainter& p) {
            // A measurement area: a tag that groups its units.
            QPolygonF tag;
            tag << QPointF(2, 5) << QPointF(16, 5) << QPointF(23, 12) << QPointF(16, 19)
                << QPointF(2, 19);
            fill(p, QColor(150, 200, 240), kBlue.darker(130), 1.5);
            p.drawPolygon(tag);
            fill(p, Qt::white, kBlue.darker(130), 1.2);
            p.drawEllipse(QPointF(6.5, 12), 2, 2);
            commandBadge(p, mark);
        };
    };
    d.insert(QStringLiteral("addMeasArea"), areaCommand(0));
    d.insert(QStringLiteral("deleteMeasArea"), areaCommand(1));
    d.insert(QStringLiteral("updateMeasArea"), areaCommand(2));
}

// Gives the table by reference; it is not changed after it has been built.
const QHash<QString, Draw>& drawings() {
    // A local static is built once, on the first call, and the language makes that step safe when
    // several threads arrive together. Later calls just return the finished table.
    static const QHash<QString, Draw> table = [] {
        QHash<QString, Draw> d;
        addFileCommands(d, QString(), plainScheme());
        addFileCommands(d, QStringLiteral("Blue"), blueScheme());
        addEditCommands(d, QString(), plainScheme());
        addEditCommands(d, QStringLiteral("Blue"), blueScheme());
        addModuleCommands(d);
        // Runs last, so a key that repeats one from the groups above would take its place.
        addGeneralCommands(d);
        return d;
    }();
    return table;
}

}  // namespace

// Returns false for an unknown key and leaves the painter as it was; the case of the letters
// counts, as in "OK". After a picture has been drawn, pen, brush and font are usually different,
// so a caller that goes on painting must set or restore them.
bool drawPicture(QPainter& p, const QString& key) {
    const auto it = drawings().constFind(key);
    if (it == drawings().constEnd())
        return false;
    (*it)(p);
    return true;
}

}  // namespace toolbar
