#pragma once
// Draws diagram objects with QPainter in twips, on any paint device: the
// canvas on screen, a picture for the clipboard and the report, an image.
#include <QFont>
#include <vector>

#include "platform/DiagramFile.h"

class QPainter;
struct DiagramNode;

// The painter's coordinates are twips; a pixel of line width is
// twipsPerPixel twips.
void paintDiagramObject(QPainter& painter, const DiagramObject& object, int twipsPerPixel);
void paintDiagramNodes(QPainter& painter, const std::vector<DiagramNode>& nodes, int twipsPerPixel);

// The font of a text object in twips (a point is 20 twips). A family the
// system lacks falls back to the first family of the font database.
QFont diagramFont(const DiagramStyle& style);
// The family used for a name: the name when the font database has it, else
// its first family.
QString diagramFontFamily(const QString& name);
