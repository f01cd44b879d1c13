#pragma once
// The toolbars of the instrument database browser and the item and parameter
// update worksheets: their buttons in order and the menu command each key runs. A
// button runs its command whether or not the menu entry is visible.
#include <QList>
#include <QString>

struct DatabaseToolbarButton {
    QString key;  // also the key of its picture; empty for a separator
    QString toolTip;
};

enum class DatabaseMenu {
    None,
    Exit,       // Return 0, Select 1
    Database,   // New 0, Open 1, Save As 2
    Edit,       // the worksheet's Edit menu by index
    SortPopup,  // the Sort menu at the pointer
    Import,
    Update,  // the browser's Update menu by index; the worksheet's Update Parameters
    Run,     // the Run menu by index
    Help,
};
struct DatabaseMenuCommand {
    DatabaseMenu menu = DatabaseMenu::None;
    int index = 0;
    bool operator==(const DatabaseMenuCommand&) const = default;
};

// The browser's twelve buttons with their separators.
QList<DatabaseToolbarButton> browserToolbarButtons();
// The worksheet's buttons; "enterCurrent" only when its menu entry is shown.
QList<DatabaseToolbarButton> worksheetToolbarButtons(bool enterDataShown);

// The command of a key (exact spelling); None for a key of no button.
DatabaseMenuCommand browserToolbarCommand(const QString& key);
DatabaseMenuCommand worksheetToolbarCommand(const QString& key);
// The parameter update worksheet's buttons and commands, likewise.
QList<DatabaseToolbarButton> parameterWorksheetToolbarButtons(bool enterDataShown);
DatabaseMenuCommand parameterWorksheetToolbarCommand(const QString& key);
