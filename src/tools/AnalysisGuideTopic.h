#pragma once
// A topic of the Analysis Guide, shown modally by the worksheets' Help menus.
// Until the guide is built, a notice says so.
#include <QString>

class QWidget;

// Shows the topic; caller is the window that asked for it.
void ShowAnalysisGuideTopic(const QString& topic, const QString& caption, QWidget* caller);
