#pragma once
// The System Model window's module tabs: the "System / Module Definition"
// page and the module's identification grid on "Module ID Data".
#include <QTabWidget>

#include "model/analysis/StateGroups.h"

class SpreadGrid;
class SystemModelDefinitionPanel;

class SystemModelModuleTabs final : public QTabWidget {
    Q_OBJECT
public:
    // `quiet` is the window's flag for its own updates, set meanwhile and
    // honoured by the controls' handlers.
    SystemModelModuleTabs(const StateGroups& groups, bool& quiet, QWidget* parent);

    // The identification of the module shown, as stored.
    void showIdentification();
    // The definition's two rows set the tabs' height; the identification
    // grid scrolls within it.
    void fitHeight();

private:
    Analysis& analysis_;
    Session& session_;
    SystemModelDefinitionPanel* definition_{};
    SpreadGrid* ss_ModuleIDData{};
};
