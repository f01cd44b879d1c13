#pragma once
// The bias worksheet's world (units database, a two-sided subject) on the
// test's own groups, with the help and the shared resources on them, for the
// tests of the windows that the worksheets open.
#include "support/WindowBindings.h"
#include "worksheets/bias/BiasWorksheetFixture.h"

class OwnGroupsWorksheetTest : public ToleranceOffsetWorksheetTest {
protected:
    WindowBindingsOf bindings_{g.session, g.settings};
    const StateGroups& groups_ = g;
    Analysis& analysis = g.analysis;
    Session& session = g.session;
    Settings& settings = g.settings;
    void SetUp() override {
        ToleranceOffsetWorksheetTest::SetUp();
        settings.HomeFolder = scratch("home");
    }
};
