#pragma once
// A worksheet on the stack, as the tests of other windows open it: handed the
// process's groups when it takes them, else built with no argument.
#include <optional>
#include <type_traits>

#include "model/State.h"

template <class W>
W& emplaceWorksheet(std::optional<W>& held) {
    if constexpr (std::is_constructible_v<W, const StateGroups&>)
        return held.emplace(ProcessGroups());
    else
        return held.emplace();
}
