#pragma once
// The help folder and the shared resources window on a window test's own
// groups while it runs, as the program's start-up binds them to its own.
// Those bound before come back after, and the resources window made on the
// test's groups goes with them. The units services that the start-up installs
// over the resources window are held the same way: a test that installs them
// on its groups cannot leave them to the next. Widget tests only.
#include "data/ParameterLoading.h"
#include "document/AnalysisDocument.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "support/GroupsUnderTest.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"

class WindowBindingsOf {
public:
    WindowBindingsOf(Session& session, Settings& settings)
        : help_(bindHelpSettings(&settings)),
          resources_(SharedResources::bind({&session, &settings})),
          parameterUnits_(setParameterUnitsServices({})),
          unitsSelection_(setUnitsSelectionHandler({})) {
        SharedResources::unload();
    }
    ~WindowBindingsOf() {
        setUnitsSelectionHandler(std::move(unitsSelection_));
        setParameterUnitsServices(std::move(parameterUnits_));
        SharedResources::unload();
        SharedResources::bind(resources_);
        bindHelpSettings(help_);
    }
    WindowBindingsOf(const WindowBindingsOf&) = delete;
    WindowBindingsOf& operator=(const WindowBindingsOf&) = delete;

private:
    const Settings* help_;
    SharedResources::Binding resources_;
    ParameterUnitsServices parameterUnits_;
    UnitsSelectionHandler unitsSelection_;
};

// A window test's own groups, with the help and the shared resources on them.
struct WindowGroupsUnderTest : GroupsUnderTest {
    WindowGroupsUnderTest() = default;
    explicit WindowGroupsUnderTest(const StateGroups& groups) : GroupsUnderTest(groups) {}
    WindowBindingsOf windows_{session, settings};
};
