#pragma once
// The scratch pad's nine zoom levels and the steps between them.
#include <array>

inline constexpr std::array<int, 9> kScratchZoomPercents = {25,  50,  75,  100, 125,
                                                            150, 200, 300, 400};
inline constexpr int kScratchZoom100 = 3;

// The level of a stored zoom; 0 or any value not one of the nine gives 100 %.
constexpr int scratchZoomLevelOf(int percent) {
    for (int i = 0; i < int(kScratchZoomPercents.size()); ++i) {
        if (kScratchZoomPercents[i] == percent)
            return i;
    }
    return kScratchZoom100;
}

// The level that fits a ratio of the fitted to the present size: the first of
// 25 % to 300 % that is the ratio or more, else 400 %.
constexpr int scratchZoomLevelFitting(double ratio) {
    for (int i = 0; i < int(kScratchZoomPercents.size()) - 1; ++i) {
        if (kScratchZoomPercents[i] / 100.0 >= ratio)
            return i;
    }
    return int(kScratchZoomPercents.size()) - 1;
}

// Zoom In and Zoom Out from the checked level (-1 when none is: both give
// 100 %); the ends stay where they are.
constexpr int scratchZoomIn(int checked) {
    if (checked < 0)
        return kScratchZoom100;
    return checked < int(kScratchZoomPercents.size()) - 1 ? checked + 1 : checked;
}
constexpr int scratchZoomOut(int checked) {
    if (checked < 0)
        return kScratchZoom100;
    return checked > 0 ? checked - 1 : checked;
}
