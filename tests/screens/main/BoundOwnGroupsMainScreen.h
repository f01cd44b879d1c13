#pragma once
// The main screen on the test's own groups, with the help folder and the
// shared resources window bound to them while the test runs, as the program's
// start-up binds them to its own.
#include "screens/OwnGroupsMainScreen.h"
#include "support/WindowBindings.h"

class BoundOwnGroupsMainScreenTest : public OwnGroupsMainScreenTest {
protected:
    using OwnGroupsMainScreenTest::OwnGroupsMainScreenTest;
    WindowBindingsOf bindings_{session, settings};
};
