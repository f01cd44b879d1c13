#pragma once
// A bare page for each screen a test does not build itself, so that a switch
// reaches it as it reaches the screen's own window. The pages go with the
// guard; a screen registered by the test stays as it was.
#include <vector>

#include "ui/MainScreenPage.h"

class PlainScreens {
public:
    PlainScreens() {
        for (int n = 1; n <= 7; ++n) {
            if (isMainScreenRegistered(n))
                continue;
            registerMainScreen(
                n, [](const MainScreenInfo& info, const MainScreenGroups&, const WorksheetServices&,
                      QWidget* parent) { return new MainScreenPage(info, parent); });
            mine_.push_back(n);
        }
    }
    ~PlainScreens() {
        for (int n : mine_)
            registerMainScreen(n, {});
    }
    PlainScreens(const PlainScreens&) = delete;
    PlainScreens& operator=(const PlainScreens&) = delete;

private:
    std::vector<int> mine_;
};
