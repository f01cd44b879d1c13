#include "screens/RecentFilesMenu.h"

#include <QAction>
#include <QWidget>

#include "document/RecentFiles.h"
#include "model/analysis/Settings.h"

void UpdateRecentFilesMenu(Settings& settings, QWidget* window) {
    if (!window)
        return;
    RemoveDuplicateRecentFiles(settings);
    bool any = false;
    for (int i = 1; i <= 4; ++i) {
        settings.RecentFiles[i] = settings.RecentFiles[i].trimmed();
        const bool shown = !settings.RecentFiles[i].isEmpty();
        any = any || shown;
        if (auto* a = window->findChild<QAction*>(QStringLiteral("mnu_File_List(%1)").arg(i))) {
            if (shown)
                a->setText(QStringLiteral("&%1 - %2").arg(i).arg(settings.RecentFiles[i]));
            a->setVisible(shown);
        }
    }
    if (auto* sep = window->findChild<QAction*>(QStringLiteral("mnu_FileListSep")))
        sep->setVisible(any);
}
