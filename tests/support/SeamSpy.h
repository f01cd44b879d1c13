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
// would on closing).
#include <functional>
#include <utility>

template <typename... Args>
class SeamSpy {
public:
    using Opener = std::function<void(Args...)>;
    using Setter = Opener (*)(Opener);

    explicit SeamSpy(Setter set) : set_(set) {
        previous_ = set_([this](Args... args) {
            ++opened;
            if (whenOpened)
                whenOpened(args...);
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
SeamSpy(std::function<void(Args...)> (*)(std::function<void(Args...)>)) -> SeamSpy<Args...>;
