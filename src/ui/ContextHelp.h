#pragma once
// F1 opens the help page of the box or window it is pressed in.
#include <QString>

class QWidget;

// Names w's help page: F1 pressed in w, or in a control inside it that names
// no page of its own, opens it. A control inside another window does not
// reach w's page.
void setHelpPage(QWidget* w, int contextId, const QString& topic = {});
