#include "app/SharedResources.h"

#include <QFileInfo>
#include <memory>

#include "model/State.h"
#include "platform/Profile.h"

namespace {
std::unique_ptr<SharedResources>& slot() {
    static std::unique_ptr<SharedResources> instance;
    return instance;
}
}  // namespace

SharedResources::SharedResources() = default;

SharedResources& SharedResources::instance() {
    if (!slot()) {
        slot().reset(new SharedResources());
        slot()->Form_Load();
    }
    return *slot();
}

bool SharedResources::isLoaded() {
    return slot() != nullptr;
}

void SharedResources::unload() {
    slot().reset();
}

void SharedResources::Form_Load() {
    UnitsDatabasePath = GetProfileString(QStringLiteral("Units Database"),
                                         QStringLiteral("Database Name"), UnitsDatabasePath, 255);
    MeasurementAreaBox.clear();
    NominalUnitsBox.clear();
    OffsetUnitsBox.clear();
    UnitRatios = {1.0};
    // Reading the areas and units of an existing units database arrives with
    // the database layer; a missing file leaves the lists empty without a word.
    if (!QFileInfo(UnitsDatabasePath).isFile())
        return;
}

void LoadToolbarImages() {
    SharedResources& r = SharedResources::instance();
    // The pictures themselves arrive with the toolbars that show them.
    (void)r;
}
