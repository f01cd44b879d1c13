#pragma once
// The views strip of the System GUI window's module panel: the tab strip of
// the five views, the help button of each view right of the strip, and the
// canvas's help button. It remembers the view left when another is chosen.
#include <QObject>
#include <QRect>
#include <array>
#include <functional>

class QTabWidget;
class QToolButton;
class QWidget;

class ModuleViewsPanel final : public QObject {
    Q_OBJECT
public:
    // Places a control at its design place (twips).
    using Placer = std::function<void(QWidget*, const QRect&)>;
    // The six help buttons, in `body`; button 0 belongs to the canvas.
    ModuleViewsPanel(QWidget* body, const Placer& place, QObject* parent);

    // The strip, in the module panel at its design place; its pages are
    // added by the panels of the views.
    QTabWidget* buildStrip(QWidget* moduleData, const Placer& place);
    // Once the pages are in: the views' help buttons right of the strip,
    // and the changes of view reported.
    void connectStrip();
    // F1 in a view's page, or in the canvas, opens the page of its help button.
    void nameHelpPages(QWidget* canvas);

    // The help button of the view left hidden, that of `tab` shown.
    void showHelpForView(int previousTab, int tab);
    // The canvas's help button in the top right corner of `canvas`, clear
    // of a scroll bar `scrollBar` pixels wide.
    void placeCanvasHelp(const QRect& canvas, int scrollBar);
    void raiseCanvasHelp();

    void pic_Help_Click(int index);

signals:
    // The user chose another view; `previousTab` is the view left.
    void viewChanged(int previousTab);

private:
    std::array<QToolButton*, 6> pic_Help{};
    QTabWidget* tab_Views = nullptr;
    // The view the strip showed before its current one.
    int viewsTabLeft_ = 0;
};
