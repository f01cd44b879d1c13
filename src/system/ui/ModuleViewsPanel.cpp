/*
 * Creates six help buttons and the tab strip, and ties each view to its button and help topic
 * through two index tables. The calls have an order: buildStrip must come first, then the pages
 * are added, and only then connectStrip and nameHelpPages, which use the strip and its pages. A
 * change of tab is passed on with the view that was left, from which showHelpForView can swap the
 * buttons.
 */
#include "system/ui/ModuleViewsPanel.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QTabWidget>
#include <QToolButton>

#include "system/ui/SystemModelGUILayout.h"
#include "system/ui/SystemModelGUIControls.h"
#include "ui/ContextHelp.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"

namespace {

// The help topic of each help button; the "Parameters" view has button 4
// and the "System" view button 3.
constexpr int kHelpTopics[6] = {838, 861, 862, 864, 863, 865};
// The help button of each view.
constexpr int kViewHelpButton[5] = {1, 2, 4, 3, 5};

}  // namespace

ModuleViewsPanel::ModuleViewsPanel(QWidget* body, const Placer& place, QObject* parent)
    : QObject(parent) {
    for (int i = 0; i < 6; ++i) {
        pic_Help[std::size_t(i)] = guiToolButton(body, QStringLiteral("pic_Help(%1)").arg(i),
                                              QStringLiteral("Info"), QStringLiteral("info"));
    }
    // Only the canvas button is placed here; connectStrip moves the other five into the strip's
    // corner.
    place(pic_Help[0], QRect(0, 0, guidesign::kButton, guidesign::kButton));
}

QTabWidget* ModuleViewsPanel::buildStrip(QWidget* moduleData, const Placer& place) {
    tab_Views = new QTabWidget(moduleData);
    tab_Views->setObjectName(QStringLiteral("tab_Views"));
    place(tab_Views, QRect(guidesign::kViewsLeft, 0,
                           guidesign::kCanvas.right() + 1 - guidesign::kModuleData.left() -
                               guidesign::kViewsLeft,
                           guidesign::kTabHeight));
    return tab_Views;
}

void ModuleViewsPanel::connectStrip() {
    for (std::size_t i = 0; i < pic_Help.size(); ++i) {
        pic_Help[i]->setCursor(SharedResources::instance().customPointer());
        connect(pic_Help[i], &QToolButton::clicked, this, [this, i] { pic_Help_Click(int(i)); });
    }
    // The views' buttons stand right of the tab strip, which leaves them room.
    auto* corner = new QWidget(tab_Views);
    auto* row = new QHBoxLayout(corner);
    row->setContentsMargins(2, 0, 2, 0);
    for (std::size_t i = 1; i < pic_Help.size(); ++i) {
        row->addWidget(pic_Help[i]);
        // The view buttons start hidden; showHelpForView shows the one that is needed.
        pic_Help[i]->hide();
    }
    tab_Views->setCornerWidget(corner, Qt::TopRightCorner);
    fitTabCaptionsWhenResized(tab_Views);
    // Set before the signal is connected, so the first change already reports the right view as
    // left.
    viewsTabLeft_ = tab_Views->currentIndex();
    connect(tab_Views, &QTabWidget::currentChanged, this, [this](int) {
        // The old index is saved before it is overwritten, since the signal itself carries only
        // the new one. The field is already up to date when viewChanged runs.
        const int left = viewsTabLeft_;
        viewsTabLeft_ = tab_Views->currentIndex();
        emit viewChanged(left);
    });
}

void ModuleViewsPanel::nameHelpPages(QWidget* canvas) {
    // Tab 2 uses button 4 and so topic 863. The bound of 5 keeps extra pages from reading past the
    // table.
    for (int tab = 0; tab < std::min(tab_Views->count(), 5); ++tab)
        setHelpPage(tab_Views->widget(tab), kHelpTopics[kViewHelpButton[tab]]);
    if (canvas)
        setHelpPage(canvas, kHelpTopics[0]);
}

void ModuleViewsPanel::showHelpForView(int previousTab, int tab) {
    // Qt reports index -1 for a strip without a page; such values hide and show nothing.
    if (previousTab >= 0 && previousTab < 5)
        pic_Help[std::size_t(kViewHelpButton[previousTab])]->hide();
    if (tab >= 0 && tab < 5)
        pic_Help[std::size_t(kViewHelpButton[tab])]->show();
}

void ModuleViewsPanel::placeCanvasHelp(const QRect& canvas, int scrollBar) {
    // For a canvas whose right() is 799, a 17 pixel scroll bar and a button 24 pixels wide, x is
    // 800 - 17 - 24 - 4 = 755.
    pic_Help[0]->move(canvas.right() + 1 - scrollBar - pic_Help[0]->width() - 4,
                      canvas.y() + pic_Help[0]->height() / 4);
}

void ModuleViewsPanel::raiseCanvasHelp() {
    pic_Help[0]->raise();
}

void ModuleViewsPanel::pic_Help_Click(int index) {
    if (index >= 0 && index < 6)
        ShowHelpTopic(kHelpTopics[index]);
}
