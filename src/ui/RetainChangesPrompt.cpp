/*
 * Turns the message box's answer into a RetainAnswer; anything other than Yes or No counts as
 * Stay.
 */
#include "ui/RetainChangesPrompt.h"

#include "platform/UiServices.h"

RetainAnswer AskRetainChanges(const QString& question, const QString& title) {
    const MsgAnswer a = MsgBox(question, MsgButtons::YesNoCancel, MsgIcon::Question, title);
    if (a == MsgAnswer::Yes)
        return RetainAnswer::Keep;
    return a == MsgAnswer::No ? RetainAnswer::Drop : RetainAnswer::Stay;
}
