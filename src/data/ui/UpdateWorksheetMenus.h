#pragma once
// The Run and Help menus that the item and parameter update worksheets end
// their menu bars with.
#include <QMenu>
#include <QMenuBar>
#include <functional>

#include "ui/WorksheetMenus.h"

inline void AddUpdateRunAndHelpMenus(QMenuBar* bar, QObject* context,
                                     const std::function<void(int)>& run,
                                     std::function<void()> help) {
    addRunMenu(bar,
               {.item = QStringLiteral("mnu_RunOptions(%1)"),
                .separator = 3,
                .externalCaption = QStringLiteral("E&xternal Application")},
               context, run)
        ->menuAction()
        ->setObjectName(QStringLiteral("mnu_Run"));
    addMenuCommand(bar, QStringLiteral("mnu_Help"), QStringLiteral("&Help"), context,
                   std::move(help));
}
