#pragma once
// A window built as an opener on the process's state builds it: handed the
// process's groups where it takes them.
#include <type_traits>

#include "model/State.h"

template <class W>
W windowOf() {
    if constexpr (std::is_constructible_v<W, const StateGroups&>)
        return W(ProcessGroups());
    else
        return W();
}
