#pragma once
// The toolbar of an instrument database window built from its button table.
#include <QList>
#include <functional>
#include <map>

#include "data/DatabaseToolbars.h"

class QToolBar;

// Empties the toolbar and adds the buttons in order, each named by its key
// and drawn with the picture of its key; a click calls click with the key.
void fillDatabaseToolbar(QToolBar* toolbar, const QList<DatabaseToolbarButton>& buttons,
                         const std::function<void(const QString& key)>& click);

// A database window's handler of each menu that its toolbar reaches, called
// with the command's index.
using DatabaseMenuHandlers = std::map<DatabaseMenu, std::function<void(int index)>>;
// Runs the command through the handler of its menu; a key of no button, or a
// menu the window has no handler for, does nothing.
void runDatabaseToolbarCommand(const DatabaseMenuCommand& command,
                               const DatabaseMenuHandlers& handlers);
