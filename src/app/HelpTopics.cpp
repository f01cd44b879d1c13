#include "app/HelpTopics.h"

#include "app/ExitProgram.h"
#include "platform/UiServices.h"

void ShowHelpTopic(int contextId) {
    Q_UNUSED(contextId);
    DeleteHelpIndexFiles();
    // The help pages come with the help window of a later version.
    MsgBox(QStringLiteral("The help pages are not available yet."), MsgButtons::OK,
           MsgIcon::Information);
}
