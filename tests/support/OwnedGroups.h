#pragma once
// An analysis, a session and settings of the test's own, handed to the window
// under test as its opener would: nothing of the process's state is touched.
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"

struct OwnedGroups {
    Analysis analysis;
    Session session;
    Settings settings;
    StateGroups groups() { return {analysis, session, settings}; }
};
