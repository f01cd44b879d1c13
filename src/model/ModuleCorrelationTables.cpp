#include "model/ModuleCorrelationTables.h"

#include <algorithm>

#include "model/State.h"

namespace {

template <class T>
void resizeKeepingPairs(Table3<T>& table, int bound) {
    Table3<T> t(13, 30, bound);
    for (int m = 1; m <= std::min(13, table.ub0()); ++m)
        for (int i = 1; i <= std::min(30, table.ub1()); ++i)
            for (int j = 1; j <= std::min(bound, table.ub2()); ++j)
                t.at(m, i, j) = table.at(m, i, j);
    table = std::move(t);
}

}  // namespace

void CopyCorrelationArrays(Analysis& analysis) {
    const int bound = std::max<int>(0, analysis.ModulePairSampleMax);
    resizeKeepingPairs(analysis.ModulePairCompensating, bound);
    resizeKeepingPairs(analysis.ModulePairCounts, bound);
    resizeKeepingPairs(analysis.ModuleCorrelations, bound);
}
