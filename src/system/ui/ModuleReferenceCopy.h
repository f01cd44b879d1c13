#pragma once
// The reference copy of the module a System Model view shows: the module
// compared with it tells whether it changed since it was shown or since its
// file was read; a difference marks the analysis and the module changed.
#include "system/panel/ModulePanelSnapshot.h"

struct Analysis;
struct ModulePanelFiles;
struct Session;

class ModuleReferenceCopy {
public:
    ModuleReferenceCopy(const Analysis& analysis, Session& session, ModulePanelFiles& files);
    // The whole copy of the current module (1 to 10) and the system.
    void take();
    // The copy of module k alone, after a module file command.
    void takeOf(int k);
    // The module compared with its own copy, whichever module is current now.
    void detect();
    const ModulePanelSnapshot& snapshot() const { return snapshot_; }

private:
    const Analysis& analysis_;
    Session& session_;
    ModulePanelFiles& files_;
    ModulePanelSnapshot snapshot_;
    int module_ = 0;  // the module the copy is of
};
