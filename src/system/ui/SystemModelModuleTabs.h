#pragma once
// The System Model window's module tabs: the "System / Module Definition"
// page and the module's identification grid on "Module ID Data".
#include <QTabWidget>
#include <memory>

#include "system/ui/SystemModelDefinitionPanel.h"

class SpreadGrid;

class SystemModelModuleTabs final : public QTabWidget {
    Q_OBJECT
public:
    // `quiet` is the window's flag for its own updates, set meanwhile and
    // honoured by the controls' handlers. The definition page works on the
    // parts and owns the host.
    SystemModelModuleTabs(const SystemDefinitionParts& parts,
                          const SystemModelDefinitionPanel::Services& services, bool& quiet,
                          QWidget* parent);

    // The identification of the module shown, as stored.
    void showIdentification();
    // The definition's two rows set the tabs' height; the identification
    // grid scrolls within it.
    void fitHeight();

private:
    SystemDefinitionParts p_;
    SystemModelDefinitionPanel* definition_{};
    SpreadGrid* ss_ModuleIDData{};
};
