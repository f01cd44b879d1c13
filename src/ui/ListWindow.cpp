/*
 * Builds the common frame of a list window and tells real cell edits from those that change
 * nothing. buildFrame comes first: it creates the menu bar, toolbar and grid that the other
 * methods work on. Menus are added from within its fillMenus callback, and buildToolbar fills the
 * empty toolbar afterwards. cellEditBegins and cellChanged work as a pair through the remembered
 * cell and its text.
 */
#include "ui/ListWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <vector>

#include "ui/WorksheetToolbar.h"

ListWindow::ListWindow(QWidget* parent) : QDialog(parent) {}

QVBoxLayout* ListWindow::buildFrame(const std::function<void()>& fillMenus, const GridShape& grid,
                                    const ListGridEvents& events) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    // addMenu needs the menu bar, which exists by now; tb and SS are still null, so fillMenus must
    // not use them.
    fillMenus();
    layout->setMenuBar(menuBar);

    tb = new QToolBar(this);
    tb->setObjectName(QStringLiteral("tb"));
    tb->setIconSize(QSize(20, 20));
    layout->addWidget(tb);

    SS = new ListGrid(this);
    SS->setObjectName(QStringLiteral("SS"));
    SS->setMaxCols(grid.columns);
    SS->setMaxRows(grid.rows);
    SS->setHorizontalHeaderLabels(grid.headers);
    SS->SetOddEvenRowColor(grid.oddRow, Qt::black, grid.evenRow, Qt::black);
    SS->installEventFilter(this);
    ListGridEvents own = events;
    // The flag is read at each change, so the window can set it around its own writes. The other
    // events are passed on whatever the flag says.
    own.change = [this, change = events.change](int row, int column) {
        if (!programmatic_)
            change(row, column);
    };
    ConnectListGrid(SS, this, own);
    layout->addWidget(SS, 1);
    return layout;
}

QMenu* ListWindow::addMenu(const QString& name, const QString& caption) {
    QMenu* menu = menuBar->addMenu(caption);
    menu->setObjectName(name);
    return menu;
}

// Separators count in the numbering: in Open, separator, Close, choosing Close calls chosen with
// 2. items must be at least as long as captions.
void ListWindow::addMenuItems(QMenu* menu, std::span<const MenuItem> captions, const QString& name,
                              const std::function<void(int)>& chosen, std::span<QAction*> items) {
    for (int i = 0; i < int(captions.size()); ++i) {
        const MenuItem& item = captions[std::size_t(i)];
        QAction* a = item.caption ? menu->addAction(QString::fromLatin1(item.caption))
                                  : menu->addSeparator();
        a->setObjectName(name.arg(i));
        if (item.caption) {
            // While a cell is edited its editor takes these keys first.
            a->setShortcut(item.shortcut);
            connect(a, &QAction::triggered, this, [chosen, i] { chosen(i); });
        }
        items[std::size_t(i)] = a;
    }
}

void ListWindow::buildToolbar(std::span<const ToolbarButton> fileButtons,
                              std::span<const ToolbarButton> lastButtons,
                              const std::function<void(const QString&)>& click) {
    static constexpr ToolbarButton exits[] = {
        {"OK", "OK"}, {"cancel", "Cancel"}, {nullptr, nullptr}};
    static constexpr ToolbarButton edits[] = {
        {nullptr, nullptr},         {"cutBlue", "Cut"},      {"copyBlue", "Copy"},
        {"pasteBlue", "Paste"},     {"deleteRed", "Delete"}, {"insertRow", "Insert Row"},
        {"deleteRow", "Delete Row"}};
    std::vector<WorksheetToolbarEntry> entries;
    for (std::span<const ToolbarButton> part :
         {std::span<const ToolbarButton>(exits), fileButtons, std::span<const ToolbarButton>(edits),
          lastButtons}) {
        for (const ToolbarButton& b : part) {
            std::function<void()> run;
            // A separator keeps an empty run. The key is copied into a QString, so the button does
            // not depend on the caller's table.
            if (b.key)
                run = [click, key = QString::fromLatin1(b.key)] { click(key); };
            entries.push_back({b.key, b.tip, run});
        }
    }
    BuildWorksheetToolbar(tb, entries);
}

void ListWindow::cellEditBegins(int column, int row) {
    SS->setArrowsExitEditMode(false);
    editRow_ = row;
    editColumn_ = column;
    editText_ = SS->cellText(row, column);
}

bool ListWindow::cellChanged(int row, int column) {
    // If the edit of row 2, column 3 began with "5", ending it with "5" returns false, while "6"
    // marks the list changed. The remembered cell is then reset to 0, which matches no cell, so a
    // later change back to "5" counts too.
    if (row == editRow_ && column == editColumn_ && SS->cellText(row, column) == editText_)
        return false;
    editRow_ = editColumn_ = 0;
    SS->setChangeMade(true);
    return true;
}
