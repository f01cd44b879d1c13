#pragma once
// The system analysis report: the system name, one row per module of the
// chain, the results of the whole system, the system diagram scaled to the
// page and the system notes.
#include <QPicture>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>
#include "model/analysis/StateGroups.h"

class ReportDocument;

// The whole system diagram as a picture, with its extents in twips (the
// picture is drawn into a rectangle of the extents' proportions).
struct SystemDiagramPicture {
    QPicture picture;
    QRectF extents;
};

// The diagram editor gives the diagram: the one shown when the System GUI
// screen is in front, else the one in the diagram file at path. Nothing when
// it cannot; the report then tells the user and ends. An empty function
// removes it.
using SystemDiagramProvider =
    std::function<std::optional<SystemDiagramPicture>(const QString& path)>;
void setSystemDiagramProvider(SystemDiagramProvider provider);

// Writes the report. False when the title font could not be set or the
// diagram could not be had (the user has been told); the document must then
// be neither shown nor printed.
bool PrintSystemReport(const Analysis& analysis, Session& session, const Settings& settings,
                       ReportDocument& doc);
