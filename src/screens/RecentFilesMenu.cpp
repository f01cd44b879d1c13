#include "screens/RecentFilesMenu.h"

#include <QAction>
#include <QWidget>

#include "document/RecentFiles.h"
#include "model/State.h"

void UpdateRecentFilesMenu(QWidget* window) {
    if (!window)
        return;
    RemoveDuplicateRecentFiles(gSettings);
    bool any = false;
    for (int i = 1; i <= 4; ++i) {
        RecentFiles[i] = RecentFiles[i].trimmed();
        const bool shown = !RecentFiles[i].isEmpty();
        any = any || shown;
        if (auto* a = window->findChild<QAction*>(QStringLiteral("mnu_File_List(%1)").arg(i))) {
            if (shown)
                a->setText(QStringLiteral("&%1 - %2").arg(i).arg(RecentFiles[i]));
            a->setVisible(shown);
        }
    }
    if (auto* sep = window->findChild<QAction*>(QStringLiteral("mnu_FileListSep")))
        sep->setVisible(any);
}
