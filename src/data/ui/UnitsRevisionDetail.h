#pragma once
// What the units editor's files share and no other window needs.
#include <QFileInfo>
#include <QListWidget>
#include <QString>

namespace units_editor {

inline QString currentText(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    return item ? item->text() : QString();
}

inline bool databaseFileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

}  // namespace units_editor
