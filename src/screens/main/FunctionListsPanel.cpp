/*
 * Builds the panel with its six lists and reports the chosen item to the screen. A click, a key or
 * selectItem changes a list's current row, that signal leads to choose, and choose emits
 * itemChosen and then clears the row except in the setup list. Since only a change of row runs an
 * item, clearing is what lets the same item run twice in a row. The constructor leaves the panel
 * hidden and without its final sizes; layOut sets fonts first and measures the lists afterwards.
 */
#include "screens/main/FunctionListsPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Sorting stays off because items are selected by index and must keep the order of
// functionListItems.
QListWidget* makeList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSortingEnabled(false);
    return list;
}

void styleFont(QWidget* w, const QString& family, int size) {
    QFont f = w->font();
    f.setFamily(family);
    // A point size must be above 0, so with 0 or less the widget keeps the size it has.
    if (size > 0)
        f.setPointSize(size);
    w->setFont(f);
}

}  // namespace

namespace {
// The QPointer turns null by itself when the panel is destroyed, so shown() then gives nullptr and
// not a dangling pointer, even if nobody called setShown(nullptr).
QPointer<FunctionListsPanel>& shownLists() {
    static QPointer<FunctionListsPanel> lists;
    return lists;
}
}  // namespace

FunctionListsPanel* FunctionListsPanel::shown() {
    return shownLists();
}

void FunctionListsPanel::setShown(FunctionListsPanel* lists) {
    shownLists() = lists;
}

FunctionListsPanel::FunctionListsPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("pnl_List_Screens"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 6);
    v->setSpacing(4);

    pnl_Functions_Header = new QLabel(
        QStringLiteral("    MAIN SCREEN FUNCTIONS - Select the Item of Interest"), this);
    pnl_Functions_Header->setObjectName(QStringLiteral("pnl_Functions_Header"));
    pnl_Functions_Header->setAutoFillBackground(true);
    QPalette hp = pnl_Functions_Header->palette();
    hp.setColor(QPalette::Window, QColor(0, 0, 128));
    hp.setColor(QPalette::WindowText, Qt::white);
    pnl_Functions_Header->setPalette(hp);
    auto* hl = new QHBoxLayout(pnl_Functions_Header);
    hl->setContentsMargins(3, 3, 3, 3);
    // The stretch takes the free width and pushes the close button to the right end of the header.
    hl->addStretch(1);
    cmd_List_Screens_Close = new QPushButton(QStringLiteral("X"), pnl_Functions_Header);
    cmd_List_Screens_Close->setObjectName(QStringLiteral("cmd_List_Screens_Close"));
    cmd_List_Screens_Close->setFixedSize(18, 16);
    hl->addWidget(cmd_List_Screens_Close);
    connect(cmd_List_Screens_Close, &QPushButton::clicked, this,
            [this] { cmd_List_Screens_Close_Click(); });
    v->addWidget(pnl_Functions_Header);

    // Titles, object names and the list pointers taken from lists[] below share one order: DB, PL,
    // EX, OP, UN. A change in one must be made in all of them.
    static const char* const kTitles[] = {"Data Base Functions", "Plots", "External Interfaces",
                                          "Options", "Process Uncertainty Components"};
    static const char* const kLists[] = {"List_Screen_DB", "List_Screen_PL", "List_Screen_EX",
                                         "List_Screen_OP", "List_Screen_UN"};
    std::array<QListWidget*, 5> lists{};
    for (int i = 0; i < 5; ++i) {
        Lbl_List_Screens[i] = new QLabel(QString::fromLatin1(kTitles[i]), this);
        Lbl_List_Screens[i]->setObjectName(QStringLiteral("Lbl_List_Screens(%1)").arg(i));
        pnl_List_Functions[i] = new QFrame(this);
        pnl_List_Functions[i]->setObjectName(QStringLiteral("pnl_List_Functions(%1)").arg(i));
        auto* pl = new QVBoxLayout(pnl_List_Functions[i]);
        pl->setContentsMargins(0, 0, 0, 0);
        lists[i] = makeList(pnl_List_Functions[i], kLists[i]);
        pl->addWidget(lists[i]);
    }
    List_Screen_DB = lists[0];
    List_Screen_PL = lists[1];
    List_Screen_EX = lists[2];
    List_Screen_OP = lists[3];
    List_Screen_UN = lists[4];
    List_Screen_Setup = makeList(this, "List_Screen_Setup");

    // Left column: data base, external interfaces, options; right: plots and
    // process uncertainty components. The last panel of each column takes
    // what the other column is longer by, so that both end together.
    auto* columns = new QHBoxLayout;
    columns->setContentsMargins(8, 0, 8, 0);
    columns->setSpacing(4);
    // The numbers index the titles above: 0, 2 and 3 are the data base, external interfaces and
    // options lists, 1 and 4 the plots and process lists.
    for (const std::initializer_list<int>& column : {std::initializer_list<int>{0, 2, 3}, {1, 4}}) {
        auto* c = new QVBoxLayout;
        c->setSpacing(0);
        int last = 0;
        for (int i : column) {
            // The gap goes above a title, so the first title of a column gets none.
            if (c->count() > 0)
                c->addSpacing(6);
            c->addWidget(Lbl_List_Screens[i]);
            c->addWidget(pnl_List_Functions[i]);
            last = i;
        }
        c->setStretchFactor(pnl_List_Functions[last], 1);
        columns->addLayout(c, 1);
    }
    v->addLayout(columns, 1);
    auto* setupRow = new QHBoxLayout;
    setupRow->setContentsMargins(8, 0, 8, 0);
    setupRow->addWidget(List_Screen_Setup);
    v->addLayout(setupRow);

    // A chosen item runs; only the setup list keeps its choice.
    for (FunctionList which : {FunctionList::DB, FunctionList::EX, FunctionList::OP,
                               FunctionList::PL, FunctionList::UN, FunctionList::Setup}) {
        // Clearing a selection also fires this signal, with row -1. The test keeps choose from
        // being entered again when it clears the row itself.
        connect(list(which), &QListWidget::currentRowChanged, this, [this, which](int row) {
            if (row >= 0)
                choose(which, which == FunctionList::Setup);
        });
    }
    hide();

    for (FunctionList which : {FunctionList::DB, FunctionList::EX, FunctionList::OP,
                               FunctionList::PL, FunctionList::UN, FunctionList::Setup}) {
        QListWidget* l = list(which);
        // With the list's signals blocked, filling it cannot run an item. It ends with no current
        // row, so the first choice of any item counts as a change.
        const QSignalBlocker block(l);
        l->addItems(functionListItems(which));
        l->setCurrentRow(-1);
    }
}

QListWidget* FunctionListsPanel::list(FunctionList which) const {
    return pickByList(which, List_Screen_DB, List_Screen_PL, List_Screen_EX, List_Screen_OP,
                      List_Screen_UN, List_Screen_Setup);
}

// Selecting the row that is already current fires no signal and runs nothing. This matters for the
// setup list, which keeps its row until clearSetupSelection is called.
void FunctionListsPanel::selectItem(FunctionList which, int n) {
    list(which)->setCurrentRow(n);
}

void FunctionListsPanel::clearSetupSelection() {
    const QSignalBlocker block(List_Screen_Setup);
    List_Screen_Setup->setCurrentRow(-1);
}

void FunctionListsPanel::choose(FunctionList which, bool keepSelection) {
    QListWidget* l = list(which);
    // Without a current row there is no item to report, and choose ends without a signal.
    QListWidgetItem* item = l->currentRow() < 0 ? nullptr : l->currentItem();
    if (!item)
        return;
    // The item is reported while its row is still selected. Clearing first would leave the list
    // without a current item during the handler.
    emit itemChosen(which, item->text());
    if (!keepSelection)
        l->setCurrentRow(-1);
}

void FunctionListsPanel::cmd_List_Screens_Close_Click() {
    // Directly connected receivers finish before hide() runs, so the panel is still visible while
    // they work.
    emit closing();
    hide();
}

// The fonts must be set before the lists are measured, since the row heights and text widths below
// come from them. Call it again after a change of font size. The titles stay at 7 points whatever
// the panel size.
void FunctionListsPanel::layOut(int panelFontSize, int top) {
    const QString arial = QStringLiteral("Arial");
    for (QLabel* title : Lbl_List_Screens)
        styleFont(title, arial, 7);
    for (QWidget* w : {static_cast<QWidget*>(pnl_Functions_Header),
                       static_cast<QWidget*>(cmd_List_Screens_Close),
                       static_cast<QWidget*>(List_Screen_DB), static_cast<QWidget*>(List_Screen_EX),
                       static_cast<QWidget*>(List_Screen_OP), static_cast<QWidget*>(List_Screen_PL),
                       static_cast<QWidget*>(List_Screen_UN),
                       static_cast<QWidget*>(List_Screen_Setup)})
        styleFont(w, arial, panelFontSize);
    // Each list as high as its items; the last list of each column takes
    // what the other column is longer by, so that both end together.
    int width = 0;
    for (QListWidget* l : {List_Screen_DB, List_Screen_EX, List_Screen_OP, List_Screen_PL,
                           List_Screen_UN, List_Screen_Setup}) {
        // Rows times row height, plus the frame on both sides and 2 pixels to spare: 12 items of
        // 15 pixels with a frame of 1 give 180 + 2 + 2 = 184. An empty list has a row hint of -1,
        // which max raises to 1.
        const int h =
            l->count() * std::max(1, l->sizeHintForRow(0)) + 2 * l->frameWidth() + 2;
        // These two end the left and right columns. They get a minimum height and may grow, while
        // the other lists are fixed.
        const bool last = l == List_Screen_OP || l == List_Screen_UN;
        if (last) {
            l->setMinimumHeight(h);
            l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        } else {
            l->setFixedHeight(h);
        }
        // The widest text of all six lists sets one width for the five lists in the columns, which
        // makes the columns equally wide. The setup list lies below both and needs no minimum of
        // its own.
        width = std::max(width, l->sizeHintForColumn(0) + 2 * l->frameWidth() + 8);
    }
    for (QListWidget* l :
         {List_Screen_DB, List_Screen_EX, List_Screen_OP, List_Screen_PL, List_Screen_UN})
        l->setMinimumWidth(width);
    // Without this the layout could still report the minimum size from before the new heights and
    // widths.
    layout()->activate();
    const QSize size(layout()->minimumSize().width(), layout()->minimumSize().height());
    setGeometry(0, top, size.width(), size.height());
    // Brings the panel in front of its sibling widgets, which it overlaps.
    raise();
}
