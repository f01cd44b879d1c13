#pragma once
// The three groups of one process: the analysis (model/analysis/Analysis.h),
// the running session (Session.h) and the settings (Settings.h). The
// program's start owns one and hands its groups to the windows; code takes the
// groups it reads or writes as parameters.
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"

struct ProcessState : Analysis, Session, Settings {};
