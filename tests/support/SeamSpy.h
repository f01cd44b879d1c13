#pragma once
// Stands in for a window that is opened through its seam (ui/WindowSeam.h),
// so that a test asks whether the command opened that window, not how the
// window's notice is worded; the seam's earlier opening comes back after.
//
//     SeamSpy options(setOptionsDialog);
//     ...
//     EXPECT_EQ(options.opened, 1);
//
// whenOpened, when set, runs at each opening (a window that sets what it
// would on closing). For a window that answers its opener (a seam over
// R(Args...)), whenOpened gives the answer; without it the spy answers R{}
// (false, or nothing chosen: a cancel).
#include <functional>
#include <utility>

template <typename... Args>
class SeamSpy;

template <typename R, typename... Args>
class SeamSpy<R(Args...)> {
public:
    using Opener = std::function<R(Args...)>;
    using Setter = Opener (*)(Opener);

    explicit SeamSpy(Setter set) : set_(set) {
        previous_ = set_([this](Args... args) -> R {
            ++opened;
            if (whenOpened)
                return whenOpened(args...);
            return R();
        });
    }
    ~SeamSpy() { set_(std::move(previous_)); }
    SeamSpy(const SeamSpy&) = delete;
    SeamSpy& operator=(const SeamSpy&) = delete;

    int opened = 0;
    Opener whenOpened;

private:
    Setter set_;
    Opener previous_;
};

template <typename... Args>
class SeamSpy : public SeamSpy<void(Args...)> {
public:
    using SeamSpy<void(Args...)>::SeamSpy;
};

template <typename R, typename... Args>
SeamSpy(std::function<R(Args...)> (*)(std::function<R(Args...)>)) -> SeamSpy<R(Args...)>;
