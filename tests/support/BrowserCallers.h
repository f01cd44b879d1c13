#pragma once
// What the browser does for each screen that opens it: the side's set-up,
// the Import and Update menus, the Select menu.
#include <QString>

#include "model/Screens.h"

struct BrowserCallerCase {
    QString screen;
    bool perSide, importUpdate, select;
};

inline const BrowserCallerCase kBrowserCallerCases[] = {
    {Screen::SUParameterTemplate, true, true, true},
    {Screen::MTEParameterTemplate, true, true, true},
    {Screen::ToleranceOffsetWorksheet, true, true, true},
    {Screen::MainScreen, false, true, true},
    {Screen::SystemList, false, true, true},
    {Screen::UserErrorWorksheet, false, true, true},
    {Screen::SystemModules, false, true, true},
    {Screen::AncillaryOffsetWorksheet, false, false, false},
    {Screen::ReliabilityModelWorksheet, false, false, true},
    {Screen::SystemGUI, false, false, true},
    {QString(), false, false, true},
};
