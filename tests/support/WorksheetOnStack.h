#pragma once
// A worksheet on the stack, as the tests of other windows open it: handed the
// test's groups when it takes them, else built with no argument.
#include <optional>
#include <type_traits>

#include "model/analysis/StateGroups.h"

template <class W>
W& emplaceWorksheet(std::optional<W>& held, const StateGroups& groups) {
    if constexpr (std::is_constructible_v<W, const StateGroups&>)
        return held.emplace(groups);
    else
        return held.emplace();
}
