#pragma once
// The hidden resource window: what many windows share (toolbar pictures, the
// company logo, the report chart's size, the measurement areas and units of
// the units database). Created on first use.
#include <QImage>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QStringList>

class SharedResources {
public:
    static SharedResources& instance();
    static bool isLoaded();
    // Drops the instance (the exit, and tests).
    static void unload();

    // Toolbar pictures by key ("exit", "new", "open", ...).
    QMap<QString, QPixmap> ImageList;
    QImage picLogo;
    QStringList MeasurementAreaBox;
    QStringList NominalUnitsBox;
    QStringList OffsetUnitsBox;
    QList<double> UnitRatios{1.0};
    // The report chart's size in twips.
    double graphWidth = 7200;
    double graphHeight = 4320;

    // False when the user chose to end the program for want of a units database.
    bool loadSucceeded() const { return continueProgram_; }

private:
    SharedResources();
    void Form_Load();
    bool continueProgram_ = true;
};

// Fills the toolbar image list; the first reference loads the resource window.
void LoadToolbarImages();
