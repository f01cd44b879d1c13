#include "tools/RunMenuTools.h"

#include <QApplication>
#include <QPointer>

#include "tools/OptionsDialog.h"
#include "tools/PreferredPrograms.h"
#include "tools/RunExternalWindow.h"
#include "ui/OpenWindowOf.h"
#include "ui/RunCommands.h"

namespace {

constexpr auto& openWindow = OpenWindowOf<form_RunExternal>;

void openRunExternal(const StateGroups& groups) {
    form_RunExternal window(form_RunExternal::partsOf(groups.session, groups.settings),
                            QApplication::activeWindow());
    openWindow() = &window;
    window.exec();
    openWindow() = nullptr;
}

void closeRunExternal() {
    if (form_RunExternal* window = openWindow())
        window->close();
}

}  // namespace

void bindRunMenuTools() {
    bindRunMenuWindows({openRunExternal, closeRunExternal,
                        [](const StateGroups& groups) { OpenPreferredSpreadsheet(groups); },
                        [](const StateGroups& groups) { OpenPreferredCalculator(groups); },
                        ShowOptionsPages});
}
