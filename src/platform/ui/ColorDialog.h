#pragma once
// The colour dialog, as the plot windows ask for a colour. A test installs a
// chooser that answers in its place.
#include <QString>
#include <functional>
#include <optional>

struct ColorRequest {
    QString title;
    int initial = 0;  // Windows colour number: red + 256 green + 65536 blue
};
using ColorChooser = std::function<std::optional<int>(const ColorRequest&)>;

// The chosen colour as a Windows colour number, or nothing when cancelled.
std::optional<int> chooseColor(const ColorRequest& request);
// Installs a chooser in place of the dialog (an empty one restores the
// dialog) and returns the previous one.
ColorChooser installColorChooser(ColorChooser chooser);
