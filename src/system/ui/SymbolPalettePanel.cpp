// The palettes beside the System GUI's canvas: the component palette, whose
// rows are dragged onto the canvas as instrument symbols, and the shape
// tiles, dragged as plain shapes (the line tile arms the line tool).
#include "system/ui/SymbolPalettePanel.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

#include "model/analysis/Session.h"
#include "system/DiagramPage.h"
#include "system/ui/SystemDiagramTools.h"
#include "system/ui/SystemModelGUILayout.h"

namespace {

// A move this far from the press (twips, across or down) starts a drag.
constexpr double kDragDistance = 100.0;

bool farEnough(double x, double y, double pressX, int pressY) {
    return std::fabs(x - pressX) >= kDragDistance || std::fabs(y - pressY) >= kDragDistance;
}

// The drag icon of a shape tile, in pixels; none for the line.
QSize shapeIconSize(int index) {
    switch (index) {
        case 0:
        case 2:
        case 100:
            return {32, 32};
        case 3:
            return {32, 24};
        case 200:
            return {24, 40};
        case 201:
            return {10, 10};
        default:
            return {};
    }
}

}  // namespace

SymbolPalettePanel::SymbolPalettePanel(const Session& session, QWidget* body,
                                       const Placer& place, QObject* parent)
    : QObject(parent), session_(session), startDrag_(&startPaletteDrag) {
    pnl_SymbolHdr = new QLabel(QStringLiteral("Drag an Object to the Diagram"), body);
    pnl_SymbolHdr->setObjectName(QStringLiteral("pnl_SymbolHdr"));
    pnl_SymbolHdr->setAlignment(Qt::AlignCenter);
    pnl_SymbolHdr->setFrameShape(QFrame::Panel);
    pnl_SymbolHdr->setFrameShadow(QFrame::Raised);
    place(pnl_SymbolHdr, guidesign::kSymbolHeader);
    buildShapeTiles(body, place);
    ss_Symbols = createSymbolPalette(body, [this](bool press, int buttons, QPoint p) {
        const double x = p.x() * double(session_.TwipsPerPixelX),
                     y = p.y() * double(session_.TwipsPerPixelY);
        press ? ss_Symbols_MouseDown(buttons, 0, x, y) : ss_Symbols_MouseMove(buttons, 0, x, y);
    });
    connect(ss_Symbols, &QTableWidget::cellClicked, this,
            [this](int row, int column) { ss_Symbols_Click(column + 1, row + 1); });
    connect(ss_Symbols, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int, int) {
                if (row >= 0)
                    ss_Symbols_CellMoved(column + 1, row + 1);
            });
    ss_Symbols->setObjectName(QStringLiteral("ss_Symbols"));
    place(ss_Symbols, guidesign::kSymbols);
    ss_Symbols->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
}

void SymbolPalettePanel::buildShapeTiles(QWidget* body, const Placer& place) {
    using guidesign::kButton;
    int x = guidesign::kShapeTilesLeft;
    // The shape palette: dragged onto the canvas; the line is clicked.
    struct Tile {
        int index;
        const char* glyph;
    } const tiles[] = {{2, "square"}, {3, "rounded"},    {201, "smallCircle"},
                       {0, "circle"}, {100, "triangle"}, {1, "line"}};
    static_assert(std::size(tiles) == guidesign::kShapeTiles);
    const auto tile = [this, body](int index, const QString& glyph) {
        return createShapeTile(
            body, index, glyph, [this](int i) { picShape_Click(i); },
            [this, index](bool press, int buttons, QPoint p) {
                const double x = p.x() * double(session_.TwipsPerPixelX);
                const double y = p.y() * double(session_.TwipsPerPixelY);
                press ? picShape_MouseDown(index, buttons, 0, x, y)
                      : picShape_MouseMove(index, buttons, 0, x, y);
            });
    };
    for (const Tile& t : tiles) {
        picShape.insert(t.index, tile(t.index, QString::fromLatin1(t.glyph)));
        place(picShape[t.index], QRect(x, guidesign::kToolRowTop, kButton, kButton));
        x += guidesign::kShapeTileStep;
    }
    picShape.insert(200, tile(200, QStringLiteral("tall")));
    picShape[200]->hide();
}

void SymbolPalettePanel::fitHeader(bool bold) {
    QFont f = pnl_SymbolHdr->font();
    f.setBold(bold);
    // The caption in one line within the header.
    const int room = pnl_SymbolHdr->width() - 6;
    while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(pnl_SymbolHdr->text()) > room)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    pnl_SymbolHdr->setFont(f);
}

void SymbolPalettePanel::fitBeside(const QRect& canvas) {
    ss_Symbols->setGeometry(ss_Symbols->x(), canvas.y(), ss_Symbols->width(), canvas.height());
}

void SymbolPalettePanel::ss_Symbols_Click(int column, int row) {
    paletteRow_ = row;
    // A caption clicked: its picture becomes the active cell.
    if (column == 1)
        ss_Symbols->setCurrentCell(row - 1, 1);
}

void SymbolPalettePanel::ss_Symbols_CellMoved(int, int newRow) {
    paletteRow_ = newRow;
}

void SymbolPalettePanel::ss_Symbols_MouseDown(int, int, double x, double y) {
    pressX_ = x;
    pressY_ = int(std::nearbyint(y));
}

void SymbolPalettePanel::ss_Symbols_MouseMove(int button, int, double x, double y) {
    if (button != 1 || !farEnough(x, y, pressX_, pressY_))
        return;
    const QTableWidgetItem* caption = ss_Symbols->item(paletteRow_ - 1, 0);
    if (caption) {
        const QString name = paletteSymbolName(caption->text());
        if (!name.isEmpty())
            dragSymbolName_ = name;
    }
    // A row that names no symbol still drags the last one, as the drop draws
    // the symbol of the last drag.
    if (dragSymbolName_.isEmpty())
        return;
    QPixmap icon;
    if (const QTableWidgetItem* picture = ss_Symbols->item(paletteRow_ - 1, 1)) {
        const QPixmap pm = picture->data(Qt::DecorationRole).value<QPixmap>();
        if (!pm.isNull())
            icon = pm.scaled(ss_Symbols->columnWidth(1), ss_Symbols->rowHeight(0),
                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (startDrag_)
        startDrag_(ss_Symbols, QStringLiteral("symbol:") + dragSymbolName_, icon);
}

void SymbolPalettePanel::picShape_Click(int index) {
    if (index == 1)
        emit lineToolChosen();
}

void SymbolPalettePanel::picShape_MouseDown(int index, int, int, double x, double y) {
    if (index == 1)
        return;
    pressX_ = x;
    pressY_ = int(std::nearbyint(y));
}

void SymbolPalettePanel::picShape_MouseMove(int index, int button, int, double x, double y) {
    QLabel* tile = picShape.value(index);
    if (index == 1 || !tile || button != 1 || !farEnough(x, y, pressX_, pressY_))
        return;
    const QSize size = shapeIconSize(index);
    QPixmap icon = tile->pixmap();
    if (!icon.isNull() && size.isValid())
        icon = icon.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (startDrag_)
        startDrag_(tile, QStringLiteral("shape:%1").arg(index), icon);
}

void SymbolPalettePanel::BuildComponentPalette() {
    // The captions keep the width of their longest line; the pictures take
    // what is left beside them, so that neither is cut off.
    const QFontMetrics fm(ss_Symbols->font());
    int captions = 0;
    for (int r = 1; r <= int(kDiagramSymbols.size()); ++r)
        for (const QString& line : paletteCaption(r).split(QLatin1Char('\n')))
            captions = std::max(captions, fm.horizontalAdvance(line) + 6);
    const int room = ss_Symbols->width() - 2 * ss_Symbols->frameWidth() -
                     ss_Symbols->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 1;
    // Three caption lines fit in a row.
    fillSymbolPalette(ss_Symbols, room > 0 ? room - captions : 83, 3 * fm.lineSpacing() + 6);
}
