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

#include "platform/ui/DiagramCanvas.h"
#include "platform/ui/DiagramPainting.h"
#include "system/DiagramPage.h"

namespace {

constexpr int kSymbolPixels = 79;

DiagramObject part(int kind, qint32 x1, qint32 y1, qint32 x2, qint32 y2) {
    DiagramObject o;
    o.kind = kind;
    o.x1 = x1;
    o.y1 = y1;
    o.x2 = x2;
    o.y2 = y2;
    return o;
}

QPixmap symbolPixmap(const QString& key) {
    QPixmap pm(kSymbolPixels, kSymbolPixels);
    pm.fill(Qt::white);
    const qint32 size = (kSymbolPixels - 8) * 15;
    const qint32 centre = kSymbolPixels * 15 / 2;
    if (auto o = diagramSymbolObject(key, centre, centre, size)) {
        QPainter p(&pm);
        p.scale(1.0 / 15, 1.0 / 15);
        paintDiagramObject(p, *o, 15);
    }
    return pm;
}

void startPaletteDrag(QWidget* source, const QString& item, const QPixmap& picture) {
    auto* drag = new QDrag(source);
    auto* mime = new QMimeData;
    mime->setData(kDiagramPaletteMimeType, item.toUtf8());
    drag->setMimeData(mime);
    drag->setPixmap(picture);
    drag->setHotSpot(QPoint(picture.width() / 2, picture.height() / 2));
    drag->exec(Qt::CopyAction);
}

class SymbolPalette final : public QTableWidget {
public:
    SymbolPalette(QWidget* parent, std::function<void(const QString&)> started)
        : QTableWidget(parent), started_(std::move(started)) {
        setColumnCount(2);
        horizontalHeader()->hide();
        verticalHeader()->hide();
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setSelectionMode(QAbstractItemView::NoSelection);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWordWrap(true);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        press_ = e->position().toPoint();
        QTableWidget::mousePressEvent(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!(e->buttons() & Qt::LeftButton) ||
            (e->position().toPoint() - press_).manhattanLength() <
                QApplication::startDragDistance())
            return;
        const int row = rowAt(press_.y());
        if (row < 0 || row >= int(kDiagramSymbols.size()))
            return;
        const QString key = QString::fromLatin1(kDiagramSymbols[std::size_t(row)].key);
        if (started_)
            started_(key);
        startPaletteDrag(this, QStringLiteral("symbol:") + key, symbolPixmap(key));
    }

private:
    std::function<void(const QString&)> started_;
    QPoint press_;
};

class ShapeTile final : public QLabel {
public:
    ShapeTile(QWidget* parent, int index, std::function<void(int)> clicked)
        : QLabel(parent), index_(index), clicked_(std::move(clicked)) {}

protected:
    void mousePressEvent(QMouseEvent* e) override { press_ = e->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (index_ == 1 || !(e->buttons() & Qt::LeftButton) ||
            (e->position().toPoint() - press_).manhattanLength() <
                QApplication::startDragDistance())
            return;
        startPaletteDrag(this, QStringLiteral("shape:%1").arg(index_), pixmap());
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        if (clicked_)
            clicked_(index_);
    }

private:
    int index_;
    std::function<void(int)> clicked_;
    QPoint press_;
};

}  // namespace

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
    const auto arrowLine = [&](QPointF a, QPointF b, bool head) {
        p.drawLine(a, b);
        if (head) {
            p.setBrush(Qt::black);
            p.drawPolygon(QPolygonF{b, b + QPointF(-5, -3), b + QPointF(-5, 3)});
            p.setBrush(Qt::NoBrush);
        }
    };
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
        p.drawArc(QRectF(3, 3, 10, 10), right ? 180 * 16 : 0, right ? -270 * 16 : 270 * 16);
        text(QString(), false);
        p.setBrush(Qt::black);
        const QPointF tip = right ? QPointF(8, 3) : QPointF(8, 3);
        p.drawPolygon(
            QPolygonF{tip + QPointF(right ? 3 : -3, 0), tip + QPointF(0, -3), tip + QPointF(0, 3)});
    } else if (key == QLatin1String("flipAcross")) {
        p.drawLine(8, 1, 8, 15);
        p.drawPolygon(QPolygonF{QPointF(6, 4), QPointF(6, 12), QPointF(1, 12)});
        p.setBrush(Qt::black);
        p.drawPolygon(QPolygonF{QPointF(10, 4), QPointF(10, 12), QPointF(15, 12)});
    } else if (key == QLatin1String("flipDown")) {
        p.drawLine(1, 8, 15, 8);
        p.drawPolygon(QPolygonF{QPointF(4, 6), QPointF(12, 6), QPointF(12, 1)});
        p.setBrush(Qt::black);
        p.drawPolygon(QPolygonF{QPointF(4, 10), QPointF(12, 10), QPointF(12, 15)});
    } else if (key == QLatin1String("front") || key == QLatin1String("forward") ||
               key == QLatin1String("back") || key == QLatin1String("backward")) {
        const bool up = key == QLatin1String("front") || key == QLatin1String("forward");
        p.setBrush(up ? Qt::white : QColor(90, 90, 90));
        p.drawRect(2, 2, 8, 8);
        p.setBrush(up ? QColor(90, 90, 90) : Qt::white);
        p.drawRect(6, 6, 8, 8);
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
        p.drawArc(QRectF(8, 4, 6, 6), 90 * 16, -180 * 16);
        p.drawLine(2, 10, 11, 10);
    } else if (key == QLatin1String("fit")) {
        p.drawRect(1, 4, 14, 8);
        p.drawLine(4, 8, 12, 8);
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
        text(key.startsWith(QLatin1String("new"))    ? QStringLiteral("+")
             : key.startsWith(QLatin1String("open")) ? QStringLiteral("^")
                                                     : QStringLiteral("v"));
    }
    return QIcon(pm);
}

QTableWidget* createSymbolPalette(QWidget* parent,
                                  std::function<void(const QString&)> dragStarted) {
    return new SymbolPalette(parent, std::move(dragStarted));
}

void fillSymbolPalette(QTableWidget* palette) {
    palette->setRowCount(int(kDiagramSymbols.size()));
    for (int r = 0; r < int(kDiagramSymbols.size()); ++r) {
        const DiagramSymbol& s = kDiagramSymbols[std::size_t(r)];
        auto* name = new QTableWidgetItem(
            QString::fromLatin1(s.caption).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        name->setTextAlignment(Qt::AlignCenter);
        name->setFlags(Qt::ItemIsEnabled);
        palette->setItem(r, 0, name);
        auto* picture = new QTableWidgetItem;
        picture->setData(Qt::DecorationRole, symbolPixmap(QString::fromLatin1(s.key)));
        picture->setFlags(Qt::ItemIsEnabled);
        palette->setItem(r, 1, picture);
        palette->setRowHeight(r, kSymbolPixels + 4);
    }
    palette->setColumnWidth(1, kSymbolPixels + 4);
    palette->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    palette->setMinimumWidth(2 * kSymbolPixels + 24);
}

QLabel* createShapeTile(QWidget* parent, int index, const QString& glyph,
                        std::function<void(int)> clicked) {
    auto* tile = new ShapeTile(parent, index, std::move(clicked));
    tile->setObjectName(QStringLiteral("picShape(%1)").arg(index));
    tile->setPixmap(diagramToolGlyph(glyph).pixmap(16, 16));
    tile->setFixedSize(22, 22);
    tile->setAlignment(Qt::AlignCenter);
    tile->setFrameShape(QFrame::Panel);
    tile->setFrameShadow(QFrame::Raised);
    return tile;
}

std::optional<DiagramObject> diagramSymbolObject(const QString& key, qint32 x, qint32 y,
                                                 qint32 size) {
    const DiagramSymbol* s = diagramSymbol(key);
    if (!s)
        return std::nullopt;
    const qint32 w = size;
    const qint32 h = size * 3 / 4;
    const qint32 l = x - w / 2;
    const qint32 t = y - h / 2;
    DiagramObject group = part(DiagramKind::Group, l, t, l + w, t + h);
    std::vector<DiagramObject>& m = group.members;
    const QString k = key;
    // Each kind of instrument its outline; the name inside it.
    if (k == QLatin1String("preAmp") || k == QLatin1String("amplifier") ||
        k == QLatin1String("pgAmp")) {
        DiagramObject tri = part(DiagramKind::Triangle, l + w / 8, t, l + w / 8 + h, t + h);
        tri.quarterTurns = 1;
        tri.x1 = l + (w - h) / 2;
        tri.x2 = tri.x1 + h;
        m.push_back(tri);
    } else if (k == QLatin1String("sensor") || k == QLatin1String("transducer")) {
        m.push_back(part(DiagramKind::Ellipse, l, t, l + w, t + h));
    } else if (k == QLatin1String("cable")) {
        m.push_back(part(DiagramKind::Line, l, y, l + w, y));
        m.push_back(part(DiagramKind::Ellipse, l, y - h / 8, l + h / 4, y + h / 8));
        m.push_back(part(DiagramKind::Ellipse, l + w - h / 4, y - h / 8, l + w, y + h / 8));
    } else {
        DiagramObject box = part(DiagramKind::RoundedRectangle, l, t, l + w, t + h);
        box.cornerX = w / 8;
        box.cornerY = h / 8;
        m.push_back(box);
        if (k == QLatin1String("analogMUX") || k == QLatin1String("digitalMUX")) {
            for (int i = 1; i <= 3; ++i)
                m.push_back(part(DiagramKind::Line, l - w / 8, t + i * h / 4, l, t + i * h / 4));
        } else if (k == QLatin1String("filter")) {
            m.push_back(part(DiagramKind::Line, l + w / 4, t + h / 5, l + w * 3 / 4, t + h / 5));
        }
    }
    DiagramObject name = part(DiagramKind::TextLike, l, t + h / 4, l + w, t + h * 3 / 4);
    name.text = QString::fromLatin1(s->displayName);
    name.style.lineColour = kDiagramWhite;
    name.style.fontSize = 7.0f;
    name.style.textLayout = 2;
    name.style.textAlignment = 1;
    m.push_back(name);
    return group;
}
