#pragma once
// What the sample type shows: the grid's columns and headers, the captions
// above the two units lists and of statistics rows 4 and 5; and the font size
// of the worksheet at a screen scale.
#include <QString>
#include <array>

#include "model/RandomSample.h"

struct SampleGridLayout {
    // Columns 1 to 4 (entry 0 unused): shown, and the header text (lines
    // separated by "\n").
    std::array<bool, 5> shown{};
    std::array<QString, 5> headers;
    // Columns whose cells are right-aligned (the sample sizes and sigmas).
    std::array<bool, 5> rightAligned{};
    QString measurementLabel;
    QString deviationLabel;
    QString statsLabel4;
    QString statsLabel5;
    // Rows 4 and 5 hold the population entries ("Mixed") instead of the
    // computed sigmas or moments.
    bool populationEntries = false;
};

SampleGridLayout sampleGridLayout(SampleType type, double scaleX, double scaleY);

// 10 above a vertical scale of 1.4, 8 above 1.0, else 7.
int dataEntryFontSize(double scaleY);
