#pragma once
// What the two distribution plot windows share: the picture that fills the
// window and keeps its drawn image, the "No Data To Plot" panel, the zoom
// and Run menus, colour choice, Copy Plot, Help, and switching the main
// window's tab strip off while a plot is open.

#include <QDialog>
#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <span>

#include "model/ParameterSide.h"
#include "reports/DistributionPlot.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;

// What both plot windows ask of the program around them: the computations
// that read the whole analysis, the plot's context, margins and painting,
// its colours and the Run menu.
class PlotWindowHost {
public:
    virtual ~PlotWindowHost();
    // The bias of side's parameter checked; true when it refused.
    virtual bool parameterBiasRefused(ParameterSide side) = 0;
    // The process statistics; false when they could not be computed.
    virtual bool processStatistics() = 0;
    // The plot range of a side's parameter and its curve; the process error
    // curve.
    virtual bool computePlotLimits(ParameterSide side) = 0;
    virtual bool computeCurve(ParameterSide side) = 0;
    virtual bool computeErrorCurve() = 0;
    virtual DistributionPlotInput plotContext(const QString& kind) = 0;
    virtual PlotMargins margins(double peak) = 0;
    virtual PlotLayout paint(QPainter& painter, const QRect& area,
                             const DistributionPlotInput& input) = 0;
    virtual void loadColors() = 0;
    virtual void saveColors() = 0;
    virtual void runMenu(int index) = 0;
};

// The picture box: shows the picture last drawn into it; a resize asks the
// owner to draw again at the new size.
class PlotCanvas final : public QWidget {
    Q_OBJECT
public:
    explicit PlotCanvas(QWidget* parent);
    QImage picture;
    std::function<void()> onResize;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
};

class PlotWindow : public QDialog {
    Q_OBJECT
public:
    PlotCanvas* pic_Plot = nullptr;
    QLabel* LBL_NoData = nullptr;
    QMenuBar* menuBar = nullptr;

    // The layout of the picture last drawn, and whether it was drawn whole.
    const PlotLayout& lastLayout() const { return layout_; }

    // The zoom multipliers of the eight zoom items, 400 % to 10 %.
    static constexpr std::array<float, 8> kZoom = {4.0f,  2.0f, 1.5f,  1.0f,
                                                   0.75f, 0.5f, 0.25f, 0.1f};

protected:
    explicit PlotWindow(QWidget* parent);

    QAction* addCommand(const QString& name, const QString& caption, std::function<void()> run);
    // The "&Zoom" menu with its eight items under the given control name.
    std::array<QAction*, 8> addZoomMenu(const QString& name, std::function<void(int)> chosen);
    // The "&Run" menu: external application, spreadsheet, calculator, options;
    // run gets the index of the item chosen.
    void addRunMenu(std::function<void(int)> run, const QString& name,
                    const QString& optionsCaption);
    // The Options menu's items from first on, named "mnu_Options_Action(i)":
    // the window's own (a "-" is a separator; those before firstPlain are
    // checkable), a separator, the back colour item and the plot, text and
    // limits colour items.
    void addOptionItems(QMenu* menu, std::span<const char* const> own, int first, int firstPlain,
                        const char* backColor, std::span<QAction*> items,
                        std::function<void(int)> chosen);
    // What follows the Options and Zoom menus: "Re&draw", the switch to the other
    // plot, "&Copy Plot", the Run menu (its items go to runMenu) and "&Help".
    struct PlotCommands {
        QAction* redraw = nullptr;
        QAction* otherPlot = nullptr;
        QAction* copy = nullptr;
        QAction* help = nullptr;
    };
    struct OtherPlot {
        QString name;
        QString caption;
        std::function<void()> open;
    };
    PlotCommands addPlotCommands(std::function<void(int)> runMenu, std::function<void()> redraw,
                                 const OtherPlot& other, const QString& copyName,
                                 std::function<void()> copy, const QString& runOptionsCaption,
                                 std::function<void()> help);
    // Draws the plot, painted by the host, into the picture at the picture's
    // size; "No Data To Plot" instead when there is no input. False when it
    // could not be drawn whole.
    bool drawPicture(PlotWindowHost& host, const std::optional<DistributionPlotInput>& input);
    // The colour dialog; the colour chosen, or nothing when cancelled.
    std::optional<int> askColor(const QString& title);
    void copyPicture();
    // Half the screen's width, 95 % of its height, at the left or right edge
    // and centred vertically, or centred on the screen.
    enum class Place { Left, Right, Centre };
    void placeOnScreen(Place where);
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    // The window's close box: true when the window may close.
    virtual bool queryUnload() = 0;
    // Set while the window closes by its own Return.
    bool returning_ = false;

private:
    PlotLayout layout_;
};

// Switches the main window's tab strip off while a plot window is open.
void setScreenTabStripOn(bool on);
