#pragma once
// The hidden resource window: what many windows share. The file dialogs are
// the user-interface services (platform/UiServices.h); here live the toolbar
// pictures, the custom pointer, the equation engine's named objects, the
// report chart's size, a rich-text scratch buffer, the company logo, and the
// measurement areas and units of the units database with their ratios.
// Created on first use; the exit unloads it.
#include <QComboBox>
#include <QCursor>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <optional>

#include "platform/script/ScriptEngine.h"

class RichTextBox;
struct Session;
struct Settings;
class QWidget;

class SharedResources {
public:
    // Made on first use with the session and settings bound last: the
    // shell's at start-up; a test binds its own.
    static SharedResources& instance();
    static void bind(Session& session, Settings& settings);
    // The same for a while: binds these groups (none: nothing bound) and
    // gives those bound before, to be bound again after.
    struct Binding {
        Session* session = nullptr;
        Settings* settings = nullptr;
    };
    static Binding bind(const Binding& binding);
    static bool isLoaded();
    // Drops the instance (the exit, and tests).
    static void unload();
    ~SharedResources();

    // Toolbar pictures by key ("exit", "new", "open", ...), drawn at 32 pixels;
    // toolbarImage (platform/ui/ToolbarImages.h) gives them at every size.
    QMap<QString, QPixmap> ImageList;
    // Pictures of the user-defined worksheet's size button.
    QList<QPixmap> imL_FormSize;
    // The pointer shown over clickable panels and the main window's tab strip.
    QCursor customPointer() const;
    // The script engine of the equations, with "Output" and "Math".
    ScriptEngine sc;
    QImage picLogo;
    // The report chart's size in twips.
    double graphWidth = 7200;
    double graphHeight = 4320;
    // Scratch buffer of the notes, description and report export.
    RichTextBox* rtf_Notes();

    // The hidden lists of the units database. Selecting an area (SelectComboText,
    // setCurrentIndex) refills both units lists, which hold the same units in the
    // same order; UnitRatios[i + 1] is the multiplier of the unit at position i,
    // and UnitRatios[0] is 1 for "no unit selected" (position -1).
    QComboBox* MeasurementAreaBox = nullptr;
    QComboBox* NominalUnitsBox = nullptr;
    QComboBox* OffsetUnitsBox = nullptr;
    QList<double> UnitRatios{1.0};
    // The ratio of the unit at a list position; 1 for -1 and for a position out of range.
    double unitRatio(int listPosition) const;

    // Reads the measurement areas, leading the user through finding the units
    // database when it cannot be read.
    void readAreas();
    void MeasurementAreaBox_Click();

    // False when the user chose to end the program for want of a units database.
    bool loadSucceeded() const { return continueProgram_; }

private:
    SharedResources(Session& session, Settings& settings);
    void Form_Load();
    // What to do when the database cannot be read: true to read the areas again.
    bool askForDatabase(bool fileMissing);

    Session& session_;
    Settings& settings_;
    QPointer<QWidget> form_;  // the hidden window that owns the lists and the buffer
    QPointer<RichTextBox> notes_;
    bool continueProgram_ = true;
};

// Fills the toolbar image list; the first reference loads the resource window.
void LoadToolbarImages();

// The open dialog for a units database file, starting at UnitsDatabasePath;
// nothing when cancelled. Clears ErrorFlag first.
std::optional<QString> askForUnitsDatabaseFile(Session& session, const Settings& settings,
                                               const QString& title);
// The same, starting at unitsDatabasePath and clearing errorFlag.
std::optional<QString> askForUnitsDatabaseFile(bool& errorFlag, const QString& unitsDatabasePath,
                                               const QString& title);
