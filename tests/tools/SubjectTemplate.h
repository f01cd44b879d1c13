#pragma once
// The subject parameter's template opened on its own, as the tools' tests
// open it to reach a window from the template.
#include <memory>

#include "model/Screens.h"
#include "model/State.h"
#include "screens/template/ParameterTemplate.h"
#include "ui/MainScreenPage.h"

inline std::unique_ptr<ParameterTemplate> openSubjectTemplate() {
    CurrentScreen = Screen::SUParameterTemplate;
    DisplayBackColor = 0xFFFFFF;
    TemplateFillInProgress = true;
    auto w = std::make_unique<ParameterTemplate>(*mainScreenByNumber(4), ProcessGroups());
    TemplateFillInProgress = false;
    w->resize(1280, 760);
    return w;
}
