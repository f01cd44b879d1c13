#pragma once
// The program's services over a test's groups, as the shell builds them over
// the process's: a window under test is handed those it uses, an opener all.
// One set is built per groups and kept while the process runs, so that a
// window that outlives the statement that made it keeps its services; the
// services hold nothing but the groups.
#include <map>
#include <memory>
#include <tuple>

#include "app/ProgramServices.h"
#include "model/analysis/StateGroups.h"
#include "ui/WorksheetServices.h"

inline const WorksheetServices& servicesOver(const StateGroups& groups) {
    using Key = std::tuple<const void*, const void*, const void*>;
    static std::map<Key, std::unique_ptr<ProgramServices>> built;
    std::unique_ptr<ProgramServices>& services =
        built[Key{&groups.analysis, &groups.session, &groups.settings}];
    if (!services)
        services = std::make_unique<ProgramServices>(groups);
    return services->all();
}
