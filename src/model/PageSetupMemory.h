#pragma once
// What the page set-up keeps while the program runs besides the page settings
// of the settings file; each opening of the set-up starts from it.
#include <QString>

struct PageSetupMemory {
    // The margin unit last chosen: 0 inches, 1 centimetres.
    int marginUnits = 0;
    // The custom paper size as last typed.
    QString customWidth;
    QString customLength;

    bool operator==(const PageSetupMemory&) const = default;
};
