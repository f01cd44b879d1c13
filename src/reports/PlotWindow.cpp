/*
 * Supplies what the plot windows have in common: a menu bar above a canvas, helpers that fill the
 * menus, and the drawing, copying, placing and closing of the window. drawPicture has the host
 * paint into an image and hands that image to the canvas, which only shows it; the layout returned
 * by the host is kept in layout_ for later use. The menu helpers append in the order they are
 * called, so that order is the order on screen.
 */
#include "reports/PlotWindow.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <vector>

#include "platform/UiServices.h"
#include "platform/ui/ColorDialog.h"
#include "ui/FrontWindows.h"
#include "ui/MainScreenPage.h"
#include "ui/WorksheetMenus.h"

PlotWindowHost::~PlotWindowHost() = default;

PlotCanvas::PlotCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pic_Plot"));
    setMinimumSize(200, 160);
}

// Repainting copies the stored image at its own size and computes nothing, so uncovering the
// window is cheap. Until a first picture exists the canvas is white.
void PlotCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (picture.isNull())
        p.fillRect(rect(), Qt::white);
    else
        p.drawImage(0, 0, picture);
}

// The picture is not stretched to the new size, so the owner's callback has to draw it again. The
// callback may be unset.
void PlotCanvas::resizeEvent(QResizeEvent*) {
    if (onResize)
        onResize();
}

PlotWindow::PlotWindow(QWidget* parent) : QDialog(parent) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    menuBar = new QMenuBar(this);
    // Keeps the menu inside the window on platforms that would move it to a shared bar.
    menuBar->setNativeMenuBar(false);
    v->setMenuBar(menuBar);
    pic_Plot = new PlotCanvas(this);
    v->addWidget(pic_Plot, 1);
    // A child of the canvas outside any layout, so it floats over the picture and drawPicture must
    // position it.
    LBL_NoData = new QLabel(QStringLiteral("No Data To Plot"), pic_Plot);
    LBL_NoData->setObjectName(QStringLiteral("LBL_NoData"));
    LBL_NoData->setFrameShape(QFrame::Panel);
    LBL_NoData->setFrameShadow(QFrame::Sunken);
    LBL_NoData->setAlignment(Qt::AlignCenter);
    LBL_NoData->setMargin(8);
    LBL_NoData->hide();
}

QAction* PlotWindow::addCommand(const QString& name, const QString& caption,
                                std::function<void()> run) {
    return addMenuCommand(menuBar, name, caption, this, std::move(run));
}

std::array<QAction*, 8> PlotWindow::addZoomMenu(const QString& name,
                                                std::function<void(int)> chosen) {
    QMenu* zoom = menuBar->addMenu(QStringLiteral("&Zoom"));
    zoom->setObjectName(QStringLiteral("mnu_Zoom"));
    static const char* captions[] = {"400%", "200%", "150%", "100%", "75%", "50%", "25%", "10%"};
    std::array<QAction*, 8> items{};
    for (int i = 0; i < 8; ++i) {
        items[i] = zoom->addAction(QString::fromLatin1(captions[i]));
        items[i]->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(i));
        // The items form no exclusive group: a click toggles only its own check mark, and the
        // chosen callback has to settle the others.
        items[i]->setCheckable(true);
        // The lambda holds its own copies of the callback and the index, as both are gone when the
        // item is clicked. Index 0 is 400% and index 3 is 100%.
        connect(items[i], &QAction::triggered, this, [chosen, i] { chosen(i); });
    }
    return items;
}

// Item numbers are positions in the joined list, the window's own captions followed by five common
// ones, and separators count too. With four own captions the separator is 4, the background colour
// 5 and the limits colour 8. items needs room for all of them; entries below first are not
// written.
void PlotWindow::addOptionItems(QMenu* menu, std::span<const char* const> own, int first,
                                int firstPlain, const char* backColor, std::span<QAction*> items,
                                std::function<void(int)> chosen) {
    std::vector<const char*> captions(own.begin(), own.end());
    for (const char* caption : {"-", backColor, "&Plot Color", "&Text Color", "&Limits Color"})
        captions.push_back(caption);
    for (int i = first; i < int(captions.size()); ++i) {
        const QString caption = QString::fromLatin1(captions[std::size_t(i)]);
        QAction* a =
            caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
        a->setObjectName(QStringLiteral("mnu_Options_Action(%1)").arg(i));
        if (i < firstPlain)
            a->setCheckable(true);
        connect(a, &QAction::triggered, this, [chosen, i] { chosen(i); });
        items[std::size_t(i)] = a;
    }
}

PlotWindow::PlotCommands PlotWindow::addPlotCommands(
    std::function<void(int)> runMenu, std::function<void()> redraw, const OtherPlot& other,
    const QString& copyName, std::function<void()> copy, const QString& runOptionsCaption,
    std::function<void()> help) {
    PlotCommands made;
    made.redraw =
        addCommand(QStringLiteral("CtrlRefresh"), QStringLiteral("Re&draw"), std::move(redraw));
    made.otherPlot = addCommand(other.name, other.caption, other.open);
    made.copy = addCommand(copyName, QStringLiteral("&Copy Plot"), std::move(copy));
    // Standing between the copy and help commands, this call puts the Run menu between them on the
    // bar.
    addRunMenu(std::move(runMenu), QStringLiteral("mnu_Run_Options"), runOptionsCaption);
    made.help = addCommand(QStringLiteral("mnu_Help"), QStringLiteral("&Help"), std::move(help));
    return made;
}

// The leading colons in the body reach the free function of the same name; without them the call
// would find this member.
void PlotWindow::addRunMenu(std::function<void(int)> run, const QString& name,
                            const QString& optionsCaption) {
    ::addRunMenu(
        menuBar,
        {.menu = name, .item = QStringLiteral("mnu_Run(%1)"), .optionsCaption = optionsCaption},
        this, std::move(run));
}

bool PlotWindow::drawPicture(PlotWindowHost& host,
                             const std::optional<DistributionPlotInput>& input) {
    // A canvas without width or height still gets one pixel, since a painter cannot work on an
    // empty image.
    const QSize size = pic_Plot->size().expandedTo(QSize(1, 1));
    // The pixels start undefined, so either the host's paint or the white fill has to cover the
    // whole area.
    QImage image(size, QImage::Format_RGB32);
    // Cleared first, so that no layout of an earlier plot remains when there is nothing to draw.
    layout_ = PlotLayout();
    bool whole = true;
    if (input) {
        LBL_NoData->hide();
        QPainter painter(&image);
        layout_ = host.paint(painter, image.rect(), *input);
        // Only a failure reported by the host gives false; having no data counts as success. The
        // picture is shown in either case.
        whole = !layout_.failed;
    } else {
        image.fill(Qt::white);
        // The label's final width is needed for centring it. On a canvas of 600 by 300, a label
        // 120 wide goes to 240, 100.
        LBL_NoData->adjustSize();
        LBL_NoData->move((size.width() - LBL_NoData->width()) / 2, size.height() / 3);
        LBL_NoData->show();
    }
    pic_Plot->picture = image;
    pic_Plot->update();
    return whole;
}

std::optional<int> PlotWindow::askColor(const QString& title) {
    // The dialog starts from the colour last chosen in it.
    static int last = 0;
    const std::optional<int> c = chooseColor({title, last});
    if (c)
        last = *c;
    return c;
}

void PlotWindow::copyPicture() {
    QClipboard* clip = QGuiApplication::clipboard();
    clip->clear();
    clip->setImage(pic_Plot->picture);
}

// Half the available width and 95% of its height, so a Left and a Right window stand side by side.
// An area of 1920 by 1040 gives 960 by 988, with 26 above.
void PlotWindow::placeOnScreen(Place where) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    const int w = area.width() / 2;
    const int h = static_cast<int>(area.height() * 0.95);
    resize(w, h);
    const int top = area.top() + (area.height() - h) / 2;
    switch (where) {
        case Place::Left:
            move(area.left(), top);
            break;
        case Place::Right:
            move(area.left() + w, top);
            break;
        case Place::Centre:
            move(area.left() + (area.width() - w) / 2, top);
            break;
    }
}

// Once returning_ is set the window closes without asking queryUnload; otherwise a refusal there
// keeps it open. QDialog's own handler is not called, since it would call reject, which calls
// close again.
void PlotWindow::closeEvent(QCloseEvent* e) {
    if (returning_ || queryUnload())
        e->accept();
    else
        e->ignore();
}

void PlotWindow::reject() {
    // Esc acts as the close box.
    close();
}

// The sense is reversed on the way: the function called takes whether the strip is held hidden.
void setScreenTabStripOn(bool on) {
    holdScreenTabHidden(!on);
}
