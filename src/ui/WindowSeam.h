#pragma once
// The one place through which a window that is not built yet is opened. Until
// the window lands its seam shows a notice that says so; the window's own code
// then replaces one function. A test swaps the opening the same way:
//
//     const auto previous = setNotesEditor([](QWidget*, const QString&) { ... });
//     ...
//     setNotesEditor(previous);  // or an empty function: the notice again
//
// Every seam offers that pair, Show<Window>(...) and set<Window>(opener).
#include <functional>
#include <utility>

template <typename... Args>
class WindowSeam {
public:
    using Opener = std::function<void(Args...)>;

    explicit WindowSeam(Opener notice) : notice_(std::move(notice)) {}

    void open(Args... args) const {
        if (opener_)
            opener_(args...);
        else
            notice_(args...);
    }
    // Returns the opening it replaced; an empty one brings the notice back.
    Opener replace(Opener opener) { return std::exchange(opener_, std::move(opener)); }

private:
    Opener notice_;
    Opener opener_;
};
