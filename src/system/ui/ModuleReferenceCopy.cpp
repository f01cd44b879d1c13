/*
 * Keeps a snapshot of one module and remembers which module it belongs to, so that detect compares
 * the right one after CurrentModule has moved on. Call take or takeOf before detect.
 */
#include "system/ui/ModuleReferenceCopy.h"

#include <algorithm>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "core/ModuleTables.h"

ModuleReferenceCopy::ModuleReferenceCopy(const Analysis& analysis, Session& session,
                                         ModulePanelFiles& files)
    : analysis_(analysis), session_(session), files_(files) {}

void ModuleReferenceCopy::take() {
    // A current module of 0 is copied as module 1.
    module_ = std::clamp(int(session_.CurrentModule), 1, kLastChainModule);
    snapshot_ = TakeModulePanelSnapshot(analysis_, module_);
}

void ModuleReferenceCopy::takeOf(int k) {
    RememberModuleData(snapshot_, files_, analysis_, session_, k);
    module_ = k;
}

void ModuleReferenceCopy::detect() {
    // The initial 0 means no copy has been taken, so nothing is compared.
    if (module_ >= 1 && module_ <= kLastChainModule)
        DetectModuleChanges(snapshot_, files_, session_, analysis_, module_);
}
