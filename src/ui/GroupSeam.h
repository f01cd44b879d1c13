#pragma once
// The opening of a tool window that a test may replace (see WindowSeam.h).
// The window itself is handed the groups its opener holds; a replacement sees
// only what the caller asked for, so a test's stand-in needs no state.
#include <functional>
#include <utility>

#include "model/analysis/StateGroups.h"

template <typename... Args>
class GroupSeam {
public:
    using Window = std::function<void(const StateGroups&, Args...)>;
    using Opener = std::function<void(Args...)>;

    explicit GroupSeam(Window window) : window_(std::move(window)) {}

    void open(const StateGroups& groups, Args... args) const {
        if (opener_)
            opener_(args...);
        else
            window_(groups, args...);
    }
    // Returns the opening it replaced; an empty one brings the window back.
    Opener replace(Opener opener) { return std::exchange(opener_, std::move(opener)); }

private:
    Window window_;
    Opener opener_;
};

struct WorksheetServices;

// The same for a tool window that asks the program's services as well: the
// opener hands them on with the groups. GroupServicesSeam<R(Args...)> is the
// form of a window that answers its opener (a stand-in answers in its place);
// GroupServicesSeam<Args...> is the one of a window that answers nothing.
template <typename... Args>
class GroupServicesSeam;

template <typename R, typename... Args>
class GroupServicesSeam<R(Args...)> {
public:
    using Window = std::function<R(const StateGroups&, const WorksheetServices&, Args...)>;
    using Opener = std::function<R(Args...)>;

    explicit GroupServicesSeam(Window window) : window_(std::move(window)) {}

    R open(const StateGroups& groups, const WorksheetServices& services, Args... args) const {
        if (opener_)
            return opener_(args...);
        return window_(groups, services, args...);
    }
    // Returns the opening it replaced; an empty one brings the window back.
    Opener replace(Opener opener) { return std::exchange(opener_, std::move(opener)); }

private:
    Window window_;
    Opener opener_;
};

template <typename... Args>
class GroupServicesSeam : public GroupServicesSeam<void(Args...)> {
public:
    using GroupServicesSeam<void(Args...)>::GroupServicesSeam;
};
