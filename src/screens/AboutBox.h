#pragma once
// The About box "AboutBox" (caption "About ZVK's Velmoran"): three tabs of
// tabOptions, the program's name and a legal notice, the version with its
// service update and the maker's contact headings, and the system information
// grid ss_SysInfo with the drive list Drive1.
#include <QDialog>
#include <QStringList>

#include "platform/ui/WidgetDeclarations.h"

class SpreadGrid;
class SystemInfo;
struct DriveFigures;
struct MemoryFigures;
struct Session;
struct Settings;
struct StateGroups;

// Texts of the system information rows.
QString processorText(const SystemInfo& info);
// A count of bytes in thousands (of 1000), grouped, with " KB".
QString kilobytesText(double bytes);
// Rows 3 to 6: total and available physical memory, memory utilization
// ("Unknown" when the total is not above 0) and swap utilization (empty when
// there is no swap).
QStringList memoryRowTexts(const MemoryFigures& memory);
// Rows 7 to 9: the drive's type, its size and its free space.
QStringList driveRowTexts(const DriveFigures& drive);

// What the box reads: the screen's height over the design's and its small
// fonts, and the home folder whose drive it first shows.
struct AboutBoxParts {
    double screenScaleY = 1.0;
    bool smallFonts = false;
    const QString& homeFolder;
};

class AboutBox : public QDialog {
    Q_OBJECT
public:
    // The eleven item labels of the grid.
    static const QStringList& itemNames();

    explicit AboutBox(const AboutBoxParts& parts, QWidget* parent = nullptr);
    static AboutBoxParts partsOf(const Session& session, const Settings& settings);

    void Form_Load();
    void Drive1_Change();
    // On screens of small fonts: every font, and the grid's columns and rows, 1.2 times as large.
    void AboutEnlargedLayout();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Centred across; a third of the free height down on larger screens, else centred.
    void placeOnScreen();
    QWidget* generalPage();
    QWidget* programPage();
    QWidget* systemPage();

    QTabWidget* tabOptions;
    QComboBox* Drive1;
    SpreadGrid* ss_SysInfo;
    QLabel* Lbl_Version;
    AboutBoxParts p_;
};

// Opens the About box modally; every opening reads the settings and the
// machine again.
void ShowAboutBox(const StateGroups& groups, QWidget* parent = nullptr);
