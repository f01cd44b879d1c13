#pragma once
// The toolbar of an instrument database window built from its button table.
#include <QList>
#include <functional>

#include "data/DatabaseToolbars.h"

class QToolBar;

// Empties the toolbar and adds the buttons in order, each named by its key
// and drawn with the picture of its key; a click calls click with the key.
void fillDatabaseToolbar(QToolBar* toolbar, const QList<DatabaseToolbarButton>& buttons,
                         const std::function<void(const QString& key)>& click);
