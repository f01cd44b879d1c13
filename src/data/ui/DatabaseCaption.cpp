#include "data/ui/DatabaseCaption.h"

#include <QWidget>

#include "model/State.h"

void SetDatabaseCaption(const QString& databasePath, QWidget* window) {
    if (!window)
        return;
    struct Caption {
        const char* window;
        const char* caption;
    };
    const Caption captions[] = {{"InstrumentDataBase", "Instrument Database - "},
                                {"ItemUpdateWorksheet", "Item Data Update Worksheet - "},
                                {"ParameterUpdateWorksheet", "Parameter Data Update Worksheet - "}};
    for (const Caption& c : captions) {
        if (window->objectName() == QLatin1String(c.window)) {
            window->setWindowTitle(QLatin1String(c.caption) + databasePath);
            return;
        }
    }
}
