/*
 * Asks for a colour through the installed chooser or else Qt's dialog, converting between packed
 * numbers and QColor.
 */
#include "platform/ui/ColorDialog.h"

#include <QApplication>
#include <QColorDialog>

namespace {

ColorChooser& installed() {
    static ColorChooser chooser;
    return chooser;
}

}  // namespace

std::optional<int> chooseColor(const ColorRequest& r) {
    if (installed())
        return installed()(r);
    // The lowest byte is red: 8388863, which is 255 + 65536 * 128, unpacks to red 255, green 0,
    // blue 128.
    const QColor initial(r.initial & 0xFF, (r.initial >> 8) & 0xFF, (r.initial >> 16) & 0xFF);
    const QColor c = QColorDialog::getColor(initial, QApplication::activeWindow(), r.title);
    if (!c.isValid())
        return std::nullopt;
    return c.red() + 256 * c.green() + 65536 * c.blue();
}

ColorChooser installColorChooser(ColorChooser chooser) {
    ColorChooser previous = std::move(installed());
    installed() = std::move(chooser);
    return previous;
}
