#include "model/Screens.h"

const std::array<MainScreenInfo, 7>& mainScreens() {
    static const std::array<MainScreenInfo, 7> screens = {{
        {1,
         Screen::AnalysisGuide,
         QStringLiteral("form_Start"),
         QStringLiteral("Analysis Guide"),
         QStringLiteral("Analysis Guide"),
         QStringLiteral(" Analysis Guide "),
         {}},
        {2,
         Screen::AnalysisDescription,
         QStringLiteral("form_Description"),
         QStringLiteral("Analysis Description"),
         QStringLiteral("Analysis Description"),
         QStringLiteral(" Analysis Description "),
         {}},
        {3,
         Screen::MainScreen,
         QStringLiteral("Velmoran"),
         QStringLiteral("Main Screen"),
         QStringLiteral("Main Screen"),
         QStringLiteral(" Main Screen "),
         {}},
        {4, Screen::SUParameterTemplate, QStringLiteral("ParameterTemplate"),
         QStringLiteral("Subject Parameter Template"), QStringLiteral("Subject Parameter Template"),
         QStringLiteral(" Subject Parameter Template "),
         QStringLiteral("  Subj Parameter Template  ")},
        {5, Screen::MTEParameterTemplate, QStringLiteral("ParameterTemplate"),
         QStringLiteral("Measuring Parameter Template"),
         QStringLiteral("Measuring Parameter Template"),
         QStringLiteral(" Measuring Parameter Template "),
         QStringLiteral("  Meas Parameter Template  ")},
        {6,
         Screen::SystemModules,
         QStringLiteral("SystemModules"),
         QStringLiteral("System Model"),
         QStringLiteral("System Model"),
         QStringLiteral(" System Model "),
         {}},
        {7,
         Screen::SystemGUI,
         QStringLiteral("SystemModelGUI"),
         QStringLiteral("System GUI"),
         QStringLiteral("System GUI"),
         QStringLiteral(" System GUI "),
         {}},
    }};
    return screens;
}

const MainScreenInfo* mainScreenByNumber(int number) {
    for (const auto& s : mainScreens()) {
        if (s.number == number)
            return &s;
    }
    return nullptr;
}

const MainScreenInfo* mainScreenByName(const QString& screenName) {
    for (const auto& s : mainScreens()) {
        if (s.screenName == screenName)
            return &s;
    }
    return nullptr;
}
