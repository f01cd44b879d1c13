/*
 * Sends Escape to the Return command until closing, then to QDialog's own reject.
 */
#include "data/ui/DatabaseWindowExit.h"

#include <QDialog>

void rejectAsReturn(QDialog* window, bool closing, const std::function<void()>& returnCommand) {
    if (!closing) {
        returnCommand();
        return;
    }
    window->QDialog::reject();
}
