#pragma once
// The subject parameter's template opened on its own, as the tools' tests
// open it to reach a window from the template.
#include <memory>

#include "model/Screens.h"
#include "model/analysis/StateGroups.h"
#include "screens/template/ParameterTemplate.h"
#include "support/ServicesUnderTest.h"
#include "ui/MainScreenPage.h"

inline std::unique_ptr<ParameterTemplate> openSubjectTemplate(const StateGroups& groups) {
    groups.session.CurrentScreen = Screen::SUParameterTemplate;
    groups.settings.DisplayBackColor = 0xFFFFFF;
    groups.session.TemplateFillInProgress = true;
    auto w =
        std::make_unique<ParameterTemplate>(*mainScreenByNumber(4), groups, servicesOver(groups));
    groups.session.TemplateFillInProgress = false;
    w->resize(1280, 760);
    return w;
}
