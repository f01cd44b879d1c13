#pragma once
// A worksheet on the stack, as the tests of other windows open it: handed the
// test's groups when it takes them, its parts of them and a host over them
// when it takes those, else built with no argument.
#include <optional>
#include <type_traits>

#include "model/analysis/StateGroups.h"
#include "support/ServicesUnderTest.h"

template <class W>
W& emplaceWorksheet(std::optional<W>& held, const StateGroups& groups) {
    if constexpr (std::is_constructible_v<W, const StateGroups&>)
        return held.emplace(groups);
    else if constexpr (requires { W::partsOf(groups); })
        return held.emplace(W::partsOf(groups), servicesOver(groups));
    else
        return held.emplace();
}
