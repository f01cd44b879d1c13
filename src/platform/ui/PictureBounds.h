#pragma once
// The largest picture the program draws or takes in, so that a file that
// claims a huge size never makes it allocate gigabytes.
#include <QtGlobal>
#include <algorithm>
#include <cmath>

// Pixels of the largest picture shown (40 million, 160 MB at 32 bits).
inline constexpr qint64 kMaxPicturePixels = 40'000'000;
// The longest side the raster painter takes.
inline constexpr double kMaxPictureSide = 32767.0;

// The factor (at most 1) that brings a picture of width x height pixels
// within both bounds, keeping its proportions.
inline double pictureScaleWithinBounds(double width, double height) {
    if (!(width > 0.0) || !(height > 0.0))
        return 1.0;
    double f = 1.0;
    if (width * height > double(kMaxPicturePixels))
        f = std::sqrt(double(kMaxPicturePixels) / (width * height));
    f = std::min({f, kMaxPictureSide / width, kMaxPictureSide / height});
    return std::min(f, 1.0);
}
