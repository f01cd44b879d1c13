#pragma once
// The groups a window test hands its window: the test's own, or those of a
// receiver that keeps other groups (the main screen keeps the process's).
// Reading and formatting numbers go by their separators while the test runs.
#include "model/analysis/StateGroups.h"
#include "support/OwnedGroups.h"
#include "support/TestEnvironment.h"

struct GroupsUnderTest {
    GroupsUnderTest() = default;
    explicit GroupsUnderTest(const StateGroups& groups) : groups_(groups) {}
    OwnedGroups own_;
    StateGroups groups_ = own_.groups();
    Analysis& analysis = groups_.analysis;
    Session& session = groups_.session;
    Settings& settings = groups_.settings;
    NumberSettingsOf numbers_{settings};
};
