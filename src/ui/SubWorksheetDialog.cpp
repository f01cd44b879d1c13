/*
 * Routes Esc and the close box through one handler, where the window's own Cancel decides whether
 * the close goes through.
 */
#include "ui/SubWorksheetDialog.h"

#include <QCloseEvent>

void SubWorksheetDialog::reject() {
    // Esc asks as the close box does.
    QCloseEvent e;
    closeEvent(&e);
}

void SubWorksheetDialog::closeEvent(QCloseEvent* event) {
    if (closingItself()) {
        event->accept();
        return;
    }
    cancelCommand();
    if (keptOpen())
        event->ignore();
    else
        event->accept();
}
