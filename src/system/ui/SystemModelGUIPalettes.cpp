// The palettes beside the System GUI's canvas: the component palette, whose
// rows are dragged onto the canvas as instrument symbols, and the shape
// tiles, dragged as plain shapes (the line tile arms the line tool).
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/ui/DiagramCanvas.h"
#include "system/DiagramPage.h"
#include "system/ui/SystemDiagramTools.h"
#include "system/ui/SystemModelGUI.h"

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

void SystemModelGUI::connectPalettes() {
    startDrag = &startPaletteDrag;
    connect(ss_Symbols, &QTableWidget::cellClicked, this,
            [this](int row, int column) { ss_Symbols_Click(column + 1, row + 1); });
    connect(ss_Symbols, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int, int) {
                if (row >= 0)
                    ss_Symbols_CellMoved(column + 1, row + 1);
            });
}

void SystemModelGUI::ss_Symbols_Click(int column, int row) {
    PaletteRow = row;
    // A caption clicked: its picture becomes the active cell.
    if (column == 1)
        ss_Symbols->setCurrentCell(row - 1, 1);
}

void SystemModelGUI::ss_Symbols_CellMoved(int, int newRow) {
    PaletteRow = newRow;
}

void SystemModelGUI::ss_Symbols_MouseDown(int, int, double x, double y) {
    PressX = x;
    PressY = int(std::nearbyint(y));
}

void SystemModelGUI::ss_Symbols_MouseMove(int button, int, double x, double y) {
    if (button != 1 || !farEnough(x, y, PressX, PressY))
        return;
    const QTableWidgetItem* caption = ss_Symbols->item(PaletteRow - 1, 0);
    if (caption) {
        const QString name = paletteSymbolName(caption->text());
        if (!name.isEmpty())
            DragSymbolName = name;
    }
    // A row that names no symbol still drags the last one, as the drop draws
    // the symbol of the last drag.
    if (DragSymbolName.isEmpty())
        return;
    QPixmap icon;
    if (const QTableWidgetItem* picture = ss_Symbols->item(PaletteRow - 1, 1)) {
        const QPixmap pm = picture->data(Qt::DecorationRole).value<QPixmap>();
        if (!pm.isNull())
            icon = pm.scaled(ss_Symbols->columnWidth(1), ss_Symbols->rowHeight(0),
                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (startDrag)
        startDrag(ss_Symbols, QStringLiteral("symbol:") + DragSymbolName, icon);
}

void SystemModelGUI::picShape_Click(int index) {
    if (index != 1)
        return;
    canvas().nextStyle().lineColour = kDiagramBlack;
    canvas().setEditMode(DiagramEditMode::DrawLine);
}

void SystemModelGUI::picShape_MouseDown(int index, int, int, double x, double y) {
    if (index == 1)
        return;
    PressX = x;
    PressY = int(std::nearbyint(y));
}

void SystemModelGUI::picShape_MouseMove(int index, int button, int, double x, double y) {
    QLabel* tile = picShape.value(index);
    if (index == 1 || !tile || button != 1 || !farEnough(x, y, PressX, PressY))
        return;
    const QSize size = shapeIconSize(index);
    QPixmap icon = tile->pixmap();
    if (!icon.isNull() && size.isValid())
        icon = icon.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (startDrag)
        startDrag(tile, QStringLiteral("shape:%1").arg(index), icon);
}

void SystemModelGUI::BuildComponentPalette() {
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
