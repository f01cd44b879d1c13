/*
 * Paints the small pictures around the diagram canvas and builds the two palettes that show them.
 * The symbol palette is a table created empty and filled by a separate call, which can be repeated
 * for another size; the shape tiles are finished labels carrying one tool glyph each. Both hand
 * their mouse presses and moves to a callback of the caller, and a drag begins only when the
 * caller starts one, with a text naming the dragged item. Palette rows count from 1 for callers,
 * while the symbol table and the grid count from 0, so the conversions here have to stay in step.
 */
#include "system/ui/SystemDiagramTools.h"

#include <QApplication>
#include <QDrag>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTableWidget>
#include <algorithm>

#include "platform/ui/DiagramCanvas.h"
#include "platform/ui/DiagramPainting.h"
#include "system/DiagramPage.h"
#include "system/DiagramSymbols.h"

namespace {

// Side of the square picture a symbol is first painted in. Palette cells are capped at this plus
// 4, so pictures are only ever scaled down or kept, which avoids a blurred enlargement.
constexpr int kSymbolPixels = 79;

// The palette picture of a symbol: drawn as the canvas draws it on a screen
// of 1024 x 768 pixels, scaled into the picture with a margin.
QPixmap symbolPixmap(const QString& key) {
    // Filled before the lookup, so a key without a shape yields a plain white square and not
    // uninitialised pixels.
    QPixmap pm(kSymbolPixels, kSymbolPixels);
    pm.fill(Qt::white);
    // The page size is in twips, 15 to the pixel: 1024 * 15 = 15360 and 768 * 15 = 11520.
    const std::optional<DiagramSymbolShape> s = diagramSymbolShape(key, 15360, 11520);
    if (!s)
        return pm;
    // Leaves 4 pixels free on each side: (79 - 8) * 15 = 1065 twips. The smaller ratio wins so
    // that both sides fit; a shape 2130 high and 1065 wide gets min(0.5, 1.0) = 0.5. The lower
    // bound of 1 keeps a shape without width from dividing by zero.
    const double room = (kSymbolPixels - 8) * 15.0;
    const double scale = std::min(room / s->height, room / std::max(s->width, 1));
    const qint32 w = qint32(s->width * scale), h = qint32(s->height * scale);
    // Centres the shape in 79 * 15 = 1185 twips: a width of 1065 starts at (1185 - 1065) / 2 = 60,
    // which is 4 pixels.
    const qint32 x = (kSymbolPixels * 15 - w) / 2, y = (kSymbolPixels * 15 - h) / 2;
    DiagramObject shape = diagramObject(s->kind, x, y, x + w, y + h);
    shape.quarterTurns = s->pointsRight ? 1 : 0;
    // The corner sizes shrink by the same factor as the box, or a small picture would look rounder
    // than the symbol on the canvas.
    shape.cornerX = qint32(s->cornerX * scale);
    shape.cornerY = qint32(s->cornerY * scale);
    shape.style.lineWidth = 2;
    // The caption is an object of its own over the same box. It is white, so it has to be painted
    // after the shape to be readable.
    DiagramObject caption = diagramObject(DiagramKind::Text, x, y, x + w, y + h);
    caption.text = s->caption;
    caption.style.lineColour = kDiagramWhite;
    caption.style.fontSize = 7.0f;
    caption.style.textLayout = 2;
    caption.style.textAlignment = s->alignment;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The objects hold twips, so the painter is scaled down to let 15 of them fall on one pixel.
    p.scale(1.0 / 15, 1.0 / 15);
    paintDiagramObject(p, shape, 15);
    paintDiagramObject(p, caption, 15);
    return pm;
}

// A table that only displays and reports the mouse: without editing or selection, a press on a
// cell is free to become a drag.
class SymbolPalette final : public QTableWidget {
public:
    SymbolPalette(QWidget* parent, PaletteMouse mouse)
        : QTableWidget(parent), mouse_(std::move(mouse)) {
        setColumnCount(2);
        horizontalHeader()->hide();
        verticalHeader()->hide();
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setSelectionMode(QAbstractItemView::NoSelection);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWordWrap(true);
    }

protected:
    // The base class handles the press before the callback runs. The point is relative to the
    // viewport, as Qt delivers mouse events of a scroll area.
    void mousePressEvent(QMouseEvent* e) override {
        QTableWidget::mousePressEvent(e);
        if (mouse_)
            mouse_(true, int(e->buttons()), e->position().toPoint());
    }
    // Moves are not passed to the base class, so the table's own drag and selection handling does
    // not compete with the caller's drag.
    void mouseMoveEvent(QMouseEvent* e) override {
        if (mouse_)
            mouse_(false, int(e->buttons()), e->position().toPoint());
    }

private:
    PaletteMouse mouse_;
};

// A label that acts as a button and as a drag source: presses and moves go to the mouse callback,
// a release to the click callback. Either callback may be empty.
class ShapeTile final : public QLabel {
public:
    ShapeTile(QWidget* parent, int index, std::function<void(int)> clicked, PaletteMouse mouse)
        : QLabel(parent), index_(index), clicked_(std::move(clicked)), mouse_(std::move(mouse)) {}

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (mouse_)
            mouse_(true, int(e->buttons()), e->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (mouse_)
            mouse_(false, int(e->buttons()), e->position().toPoint());
    }
    // Qt keeps sending the mouse to the widget that was pressed, so the release can arrive with
    // the pointer elsewhere. Testing the rectangle lets the user abandon a click by moving off the
    // tile.
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (clicked_ && rect().contains(e->position().toPoint()))
            clicked_(index_);
    }

private:
    int index_;
    std::function<void(int)> clicked_;
    PaletteMouse mouse_;
};

}  // namespace

// Picks the drawing by key on a transparent square, starting with a thin black pen and no brush.
// Branches that set a brush or pen need not restore it, since one call draws one glyph.
QIcon diagramToolGlyph(const QString& key) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.2));
    const auto text = [&](const QString& t, bool bold = false, bool italic = false,
                          bool underline = false) {
        QFont f = QApplication::font();
        f.setPixelSize(12);
        f.setBold(bold);
        f.setItalic(italic);
        f.setUnderline(underline);
        p.setFont(f);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, t);
    };
    // The head is laid out for a line running to the right: for b at (14, 8) its back corners are
    // (9, 5) and (9, 11). A line in another direction would need them turned.
    const auto arrowLine = [&](QPointF a, QPointF b, bool head) {
        p.drawLine(a, b);
        if (head) {
            p.setBrush(Qt::black);
            p.drawPolygon(QPolygonF{b, b + QPointF(-5, -3), b + QPointF(-5, 3)});
            p.setBrush(Qt::NoBrush);
        }
    };
    // Four text lines, long and short in turn. The short one, 8 wide, starts at 2 for left (0), at
    // 8 - 4 = 4 for centre (1) and at 14 - 8 = 6 for right.
    const auto lines = [&](int align) {
        for (int i = 0; i < 4; ++i) {
            const int w = i % 2 ? 8 : 12;
            const int x = align == 0 ? 2 : align == 1 ? 8 - w / 2 : 14 - w;
            p.drawLine(x, 3 + 3 * i, x + w, 3 + 3 * i);
        }
    };
    if (key == QLatin1String("select")) {
        p.setBrush(Qt::black);
        p.drawPolygon(QPolygonF{QPointF(4, 2), QPointF(4, 14), QPointF(7, 11), QPointF(10, 15),
                                QPointF(11, 14), QPointF(8, 10), QPointF(12, 10)});
    } else if (key == QLatin1String("connector") || key == QLatin1String("line")) {
        p.drawLine(2, 14, 14, 2);
    } else if (key == QLatin1String("arrow")) {
        arrowLine(QPointF(2, 8), QPointF(14, 8), true);
    } else if (key == QLatin1String("rotateRight") || key == QLatin1String("rotateLeft")) {
        const bool right = key == QLatin1String("rotateRight");
        // Qt measures arcs in sixteenths of a degree, counterclockwise from three o'clock. Right
        // sweeps clockwise from nine o'clock to six, left counterclockwise from three o'clock to
        // six.
        p.drawArc(QRectF(3, 3, 10, 10), right ? 180 * 16 : 0, right ? -270 * 16 : 270 * 16);
        text(QString(), false);
        p.setBrush(Qt::black);
        const QPointF tip = right ? QPointF(8, 3) : QPointF(8, 3);
        // The head sits at the top of the circle, where a clockwise turn moves right and a
        // counterclockwise one left.
        p.drawPolygon(
            QPolygonF{tip + QPointF(right ? 3 : -3, 0), tip + QPointF(0, -3), tip + QPointF(0, 3)});
    } else if (key == QLatin1String("flipAcross")) {
        p.drawLine(8, 1, 8, 15);
        p.drawPolygon(QPolygonF{QPointF(6, 4), QPointF(6, 12), QPointF(1, 12)});
        // Set after the first triangle, so that one stays an outline and its mirror image is
        // solid; flipDown relies on the same order.
        p.setBrush(Qt::black);
        p.drawPolygon(QPolygonF{QPointF(10, 4), QPointF(10, 12), QPointF(15, 12)});
    } else if (key == QLatin1String("flipDown")) {
        p.drawLine(1, 8, 15, 8);
        p.drawPolygon(QPolygonF{QPointF(4, 6), QPointF(12, 6), QPointF(12, 1)});
        p.setBrush(Qt::black);
        p.drawPolygon(QPolygonF{QPointF(4, 10), QPointF(12, 10), QPointF(12, 15)});
    } else if (key == QLatin1String("front") || key == QLatin1String("forward") ||
               key == QLatin1String("back") || key == QLatin1String("backward")) {
        // The second square covers a corner of the first, so painting order shows the stacking:
        // the dark square comes last for front and forward, first for back and backward.
        const bool up = key == QLatin1String("front") || key == QLatin1String("forward");
        p.setBrush(up ? Qt::white : QColor(90, 90, 90));
        p.drawRect(2, 2, 8, 8);
        p.setBrush(up ? QColor(90, 90, 90) : Qt::white);
        p.drawRect(6, 6, 8, 8);
        // The short dash tells the one-step commands from those going all the way.
        if (key == QLatin1String("forward") || key == QLatin1String("backward"))
            p.drawLine(1, 15, 5, 15);
    } else if (key == QLatin1String("alignMiddle")) {
        p.drawLine(1, 8, 15, 8);
        p.drawRect(2, 4, 4, 8);
        p.drawRect(9, 2, 5, 12);
    } else if (key == QLatin1String("alignCenter")) {
        p.drawLine(8, 1, 8, 15);
        p.drawRect(4, 2, 8, 4);
        p.drawRect(2, 9, 12, 5);
    } else if (key == QLatin1String("grid")) {
        for (int x = 2; x <= 14; x += 4)
            for (int y = 2; y <= 14; y += 4)
                p.drawPoint(x, y);
    } else if (key == QLatin1String("group") || key == QLatin1String("ungroup")) {
        // Only the frame is dotted for ungroup; the pen is set back to solid before the two
        // members are drawn.
        p.setPen(QPen(Qt::black, 1, key == QLatin1String("group") ? Qt::SolidLine : Qt::DotLine));
        p.drawRect(1, 1, 14, 14);
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(3, 3, 5, 5);
        p.drawEllipse(8, 8, 5, 5);
    } else if (key == QLatin1String("text")) {
        text(QStringLiteral("A"));
    } else if (key == QLatin1String("bold")) {
        text(QStringLiteral("B"), true);
    } else if (key == QLatin1String("italic")) {
        text(QStringLiteral("I"), false, true);
    } else if (key == QLatin1String("underline")) {
        text(QStringLiteral("U"), false, false, true);
    } else if (key == QLatin1String("left")) {
        lines(0);
    } else if (key == QLatin1String("center")) {
        lines(1);
    } else if (key == QLatin1String("right")) {
        lines(2);
    } else if (key == QLatin1String("boxed")) {
        p.drawRect(1, 2, 14, 12);
        text(QStringLiteral("a"));
    } else if (key == QLatin1String("wrap")) {
        p.drawLine(2, 4, 14, 4);
        // The right half of a circle from (11, 4) down to (11, 10), where the lower line ends.
        p.drawArc(QRectF(8, 4, 6, 6), 90 * 16, -180 * 16);
        p.drawLine(2, 10, 11, 10);
    } else if (key == QLatin1String("fit")) {
        p.drawRect(1, 4, 14, 8);
        p.drawLine(4, 8, 12, 8);
    } else if (key == QLatin1String("tall")) {
        p.drawRect(5, 1, 6, 14);
    } else if (key == QLatin1String("square")) {
        p.drawRect(2, 2, 12, 12);
    } else if (key == QLatin1String("rounded")) {
        p.drawRoundedRect(QRectF(1, 4, 14, 8), 3, 3);
    } else if (key == QLatin1String("circle")) {
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    } else if (key == QLatin1String("smallCircle")) {
        p.drawEllipse(QRectF(4.5, 4.5, 7, 7));
    } else if (key == QLatin1String("triangle")) {
        p.drawPolygon(QPolygonF{QPointF(2, 2), QPointF(14, 8), QPointF(2, 14)});
    } else if (key == QLatin1String("info")) {
        p.setBrush(QColor(40, 90, 200));
        p.setPen(Qt::NoPen);
        p.drawEllipse(1, 1, 14, 14);
        p.setPen(Qt::white);
        QFont f = QApplication::font();
        f.setPixelSize(11);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("i"));
    } else {
        // The diagram file commands.
        p.drawRect(3, 1, 10, 14);
        // Matched by prefix, so longer keys beginning with new or open work too. Any other key
        // that reached this branch, an unknown one included, gets the v.
        text(key.startsWith(QLatin1String("new"))    ? QStringLiteral("+")
             : key.startsWith(QLatin1String("open")) ? QStringLiteral("^")
                                                     : QStringLiteral("v"));
    }
    return QIcon(pm);
}

QTableWidget* createSymbolPalette(QWidget* parent, PaletteMouse mouse) {
    return new SymbolPalette(parent, std::move(mouse));
}

// Blocks in the drag's own event loop. Qt disposes of the drag object, which owns the mime data,
// so nothing is deleted here. The resulting action is dropped: the caller does not learn whether
// the canvas took the item.
void startPaletteDrag(QWidget* source, const QString& item, const QPixmap& icon) {
    auto* drag = new QDrag(source);
    auto* mime = new QMimeData;
    mime->setData(kDiagramPaletteMimeType, item.toUtf8());
    drag->setMimeData(mime);
    drag->setPixmap(icon);
    drag->setHotSpot(QPoint(icon.width() / 2, icon.height() / 2));
    drag->exec(Qt::CopyAction);
}

// Row 1 reads entry 0; row 0 and a row past the last give an empty text.
QString paletteCaption(int row) {
    if (row < 1 || row > int(kDiagramSymbols.size()))
        return {};
    return QString::fromLatin1(kDiagramSymbols[std::size_t(row - 1)].caption)
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Compares with the converted captions, so the text must carry bare line feeds as the cells do.
// The first match wins.
QString paletteSymbolName(const QString& caption) {
    for (int r = 1; r <= int(kDiagramSymbols.size()); ++r)
        if (caption == paletteCaption(r))
            return QString::fromLatin1(kDiagramSymbols[std::size_t(r - 1)].key);
    return {};
}

void fillSymbolPalette(QTableWidget* palette, int cellPixels, int rowPixels) {
    // A request of 10 becomes 24 and one of 200 becomes 83, whose picture is then 79 pixels wide.
    const int cell = std::clamp(cellPixels, 24, kSymbolPixels + 4);
    palette->setRowCount(int(kDiagramSymbols.size()));
    for (int r = 0; r < int(kDiagramSymbols.size()); ++r) {
        const DiagramSymbol& s = kDiagramSymbols[std::size_t(r)];
        auto* name = new QTableWidgetItem(paletteCaption(r + 1));
        name->setTextAlignment(Qt::AlignCenter);
        // Enabled is the only flag: the cell can be neither selected, edited nor dragged by the
        // table itself.
        name->setFlags(Qt::ItemIsEnabled);
        palette->setItem(r, 0, name);
        // The pictures are drawn again only for another size.
        const QTableWidgetItem* was = palette->item(r, 1);
        // The source picture is square, so scaling with the aspect kept gives a width of exactly
        // cell - 4, and this test recognises a picture of the right size.
        if (!was || was->data(Qt::DecorationRole).value<QPixmap>().width() != cell - 4) {
            auto* picture = new QTableWidgetItem;
            picture->setData(
                Qt::DecorationRole,
                symbolPixmap(QString::fromLatin1(s.key))
                    .scaled(cell - 4, cell - 4, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            picture->setFlags(Qt::ItemIsEnabled);
            palette->setItem(r, 1, picture);
        }
        palette->setRowHeight(r, std::max(cell, rowPixels));
    }
    palette->setColumnWidth(1, cell);
    // The caption column takes the width the fixed picture column leaves.
    palette->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
}

// The index serves both as the click argument and in the object name, by which a tile can be
// looked up.
QLabel* createShapeTile(QWidget* parent, int index, const QString& glyph,
                        std::function<void(int)> clicked, PaletteMouse mouse) {
    auto* tile = new ShapeTile(parent, index, std::move(clicked), std::move(mouse));
    tile->setObjectName(QStringLiteral("picShape(%1)").arg(index));
    tile->setPixmap(diagramToolGlyph(glyph).pixmap(16, 16));
    tile->setFixedSize(22, 22);
    tile->setAlignment(Qt::AlignCenter);
    tile->setFrameShape(QFrame::Panel);
    tile->setFrameShadow(QFrame::Raised);
    return tile;
}
