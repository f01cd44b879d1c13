#pragma once
// The process-wide state under the names that every screen uses. Each value
// has one owner: the analysis (model/analysis/Analysis.h), the running session
// (Session.h) or the settings (Settings.h). The global references below, one
// per value under its own name, are a shim for code not yet moved over to
// taking the group it reads or writes as a parameter; new code takes the
// groups.
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "platform/numbers/NumberSettings.h"

// The three groups of one process.
struct ProcessState : Analysis, Session, Settings {};

// Code that takes its groups as parameters is compiled with
// VELMORAN_NO_STATE_SHIM, so that a global use there does not compile.
#ifndef VELMORAN_NO_STATE_SHIM
inline ProcessState gProcessState;
// The groups of the process, for code that takes a group.
inline Analysis& gAnalysis = gProcessState;
inline Session& gSession = gProcessState;
inline Settings& gSettings = gProcessState;
// The three handed as one, for openers still on the shim.
inline StateGroups ProcessGroups() { return {gAnalysis, gSession, gSettings}; }

VELMORAN_ANALYSIS_LISTS(VM_STATE_ALIAS)
VELMORAN_SESSION_LISTS(VM_STATE_ALIAS)
VELMORAN_BIAS_WORKSHEET_STATE(VM_STATE_ALIAS)
VELMORAN_ERROR_SOURCE_WORKSHEET_STATE(VM_STATE_ALIAS)
VELMORAN_SAMPLING_WORKSHEET_STATE(VM_STATE_ALIAS)
inline StatsViewInputs& StatsView = gProcessState.StatsView;
inline QString& DataEntryLayout = gProcessState.DataEntryLayout;
VELMORAN_SETTINGS_LISTS(VM_STATE_ALIAS)

// How many more decimals a value needs in nominal units than in tolerance
// units. The template copy's count is this one shared value, so it is kept
// and reset with the template copy.
inline qint16& UnitDigitOffset = gProcessState.TemplateParameter.UnitDigitOffset;

// Reading and formatting numbers go by the separators and the flag of this
// state, so a reset or a restored copy of the state changes them too.
inline const bool kNumberSettingsBound = bindNumberSettings(
    gProcessState.ThousandsSeparator, gProcessState.DecimalSeparator, gProcessState.ErrorFlag);
#endif

// Puts every process-wide value back to what it is before start-up.
void resetProcessState();
