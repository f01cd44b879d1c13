#pragma once
// The pictures and palettes around the diagram canvas: the tool buttons'
// pictures, the symbol palette (a grid whose rows are dragged onto the
// canvas), the shape tiles, and the instrument symbols as diagram objects.
#include <QIcon>
#include <QString>
#include <functional>
#include <optional>

#include "platform/DiagramFile.h"

class QLabel;
class QTableWidget;
class QWidget;

// The 16 x 16 picture of a tool ("select", "connector", "rotateRight" ...).
QIcon diagramToolGlyph(const QString& key);

// The symbol palette; dragStarted gets the key of the row being dragged.
QTableWidget* createSymbolPalette(QWidget* parent, std::function<void(const QString&)> dragStarted);
// Writes the 19 rows: the name in column 1, the picture in column 2.
void fillSymbolPalette(QTableWidget* palette);

// A tile of the shape palette: dragged onto the canvas as "shape:<index>";
// clicked runs clicked with the index.
QLabel* createShapeTile(QWidget* parent, int index, const QString& glyph,
                        std::function<void(int)> clicked);

// The instrument symbol of that key at (x, y) in twips, `size` twips across,
// drawn from primitives grouped into one object; nothing for an unknown key.
std::optional<DiagramObject> diagramSymbolObject(const QString& key, qint32 x, qint32 y,
                                                 qint32 size);
