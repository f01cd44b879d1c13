#pragma once
// A topic of the Analysis Guide, shown modally by the worksheets' Help menus
// in the topic window (tools/guide/AnalysisGuideTopicWindow.h).
#include <QString>

#include "model/analysis/StateGroups.h"

class QWidget;

// Shows the topic; caller is the window that asked for it.
void ShowAnalysisGuideTopic(const StateGroups& groups, const QString& topic, const QString& caption,
                            QWidget* caller);

// ---- the topic window's stand-in and the caller's close ----
#include <functional>

// Stands in for the topic window (tests) and returns the opening it
// replaced; an empty function brings the topic window back.
std::function<void(const QString&, const QString&, QWidget*)> setAnalysisGuideTopic(
    std::function<void(const QString& topic, const QString& caption, QWidget* caller)> topic);

// "Go to Analysis Guide": closes the window that opened the topic. A
// worksheet offers closeForGuide() (its Cancel, asking when it has changed);
// any other window is asked to close. False when it stayed open.
bool CloseGuideCaller(QWidget* caller);
