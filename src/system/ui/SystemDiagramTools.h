#pragma once
// The pictures and palettes around the diagram canvas: the tool buttons'
// pictures, the symbol palette (a grid whose rows are dragged onto the
// canvas), the shape tiles, and the instrument symbols as diagram objects.
#include <QIcon>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>

#include "platform/DiagramFile.h"

class QLabel;
class QPixmap;
class QTableWidget;
class QWidget;

// The 16 x 16 picture of a tool ("select", "connector", "rotateRight" ...).
QIcon diagramToolGlyph(const QString& key);

// A mouse press (true) or move over a palette: the buttons down (1 left, 2
// right, 4 middle) and the point in pixels of the control.
using PaletteMouse = std::function<void(bool press, int buttons, QPoint pixels)>;

// The symbol palette, a grid of the 19 symbols: the caption in column 1, the
// picture in column 2.
QTableWidget* createSymbolPalette(QWidget* parent, PaletteMouse mouse);
// Writes the 19 rows: the caption in column 1, the picture in column 2; the
// picture column and the pictures that many pixels (24 to 83), each row as
// high or at least rowPixels.
void fillSymbolPalette(QTableWidget* palette, int cellPixels, int rowPixels);
// The caption of palette row 1 to 19 as its cell shows it (lines split by
// line feeds); empty for another row.
QString paletteCaption(int row);
// The symbol name of the row showing that caption; empty when none does.
QString paletteSymbolName(const QString& caption);

// Drags `item` ("symbol:<name>" or "shape:<index>") from the source to the
// canvas with the icon under the pointer; returns when it is dropped.
void startPaletteDrag(QWidget* source, const QString& item, const QPixmap& icon);

// A tile of the shape palette; clicked runs with its index on a release
// over it.
QLabel* createShapeTile(QWidget* parent, int index, const QString& glyph,
                        std::function<void(int)> clicked, PaletteMouse mouse);
