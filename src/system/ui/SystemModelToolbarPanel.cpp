#include "system/ui/SystemModelToolbarPanel.h"

#include <QApplication>
#include <QEvent>
#include <QToolButton>

#include "ui/WorksheetToolbar.h"

SystemModelToolbarPanel::SystemModelToolbarPanel(QWidget* parent) : QToolBar(parent) {
    setObjectName(QStringLiteral("tb_SysModel"));
}

void SystemModelToolbarPanel::BuildToolbar(const std::vector<WorksheetToolbarEntry>& buttons) {
    ClearWorksheetToolbar(this);
    BuildWorksheetToolbar(this, buttons);
    // The buttons leave the focus on the control being edited, which the
    // clipboard and row buttons act on.
    for (QToolButton* b : findChildren<QToolButton*>())
        b->setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(20, 20));
    QApplication::sendPostedEvents(this, QEvent::LayoutRequest);
}
