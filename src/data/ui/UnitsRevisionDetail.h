#pragma once
// What the units editor's files share and no other window needs.
#include <QFileInfo>
#include <QListWidget>

#include "model/State.h"

namespace units_editor {

inline QString currentText(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    return item ? item->text() : QString();
}

inline bool databaseFileExists(Settings& settings) {
    return !settings.UnitsDatabasePath.isEmpty() && QFileInfo(settings.UnitsDatabasePath).isFile();
}

}  // namespace units_editor
