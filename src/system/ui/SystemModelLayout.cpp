/*
 * Turns screen scale factors, measured text widths and row heights into the fonts, captions,
 * column widths and row counts of the window. The functions keep no state and touch no widget, so
 * each result depends on the arguments alone and the callers apply it. Grid sizes are computed in
 * twips with integer steps of 12, which is why the order of the divisions and multiplications
 * matters.
 */
#include "system/ui/SystemModelLayout.h"

#include <algorithm>
#include <iterator>

SystemModelLayoutRules SystemModelLayoutFor(double scaleX, double scaleY) {
    SystemModelLayoutRules r;
    r.toolbarShown = scaleX >= 0.85 && scaleY >= 0.85;
    r.procedureBelowToolbar = scaleY >= 0.85;
    // Both limits are exclusive: 1.5 gives 10 points, 1.4 gives 8, and exactly 1.0 still gives 7.
    r.controlFontSize = scaleY > 1.4 ? 10 : scaleY > 1.0 ? 8 : 7;
    r.stepCaptionsBold = scaleY > 0.85;
    r.headersBold = scaleX >= 1.0;
    r.fontsLoseBold = scaleY < 0.85;
    return r;
}

// The empty pairs in the table hold the places of steps 1 and 5, which return earlier, so that the
// step number stays the index. A step outside the table gives a null string.
QString SystemStepCaption(int step, double scaleX) {
    const auto two = [](const char* a, const char* b) {
        return QString::fromLatin1(a) + QStringLiteral("\r\n") + QString::fromLatin1(b);
    };
    if (step == 1)
        return scaleX > 1.1 ? two("Set the Measurement ", "Area and Units")
                            : QStringLiteral("Set the Meas. Area and Units");
    if (step == 5)
        return QStringLiteral("Update the Notes");
    // Every other caption stands on two lines.
    static const char* const kCaptions[][2] = {{"Identify the System ", "and Module"},
                                               {},
                                               {"Enter the Module ", "Output Equation"},
                                               {"Define the Module", "Parameters"},
                                               {"Establish the", "Correlations"},
                                               {},
                                               {"Select Report", "Options"},
                                               {"Print the", "Module Report"},
                                               {"Define the", "System Input"},
                                               {"Update the", "Module Library"}};
    if (step < 0 || step >= int(std::size(kCaptions)))
        return QString();
    return two(kCaptions[step][0], kCaptions[step][1]);
}

QString ComponentColumnHeader(const QString& outputUnits) {
    const QString units = outputUnits.trimmed();
    QString h = QStringLiteral("Component\nUncertainty");
    if (!units.isEmpty())
        h += QStringLiteral("\n(") + units + QLatin1Char(')');
    return h;
}

std::array<int, 8> ParameterColumnWidths(const std::array<int, 8>& samples, int room,
                                         int twipsPerPixelX) {
    std::array<int, 8> w{};
    long long sum = 0;
    for (int c = 1; c <= 7; ++c)
        sum += std::max(samples[c], 0);
    if (sum <= 0 || room <= 0)
        return w;
    int used = 0;
    for (int c = 1; c <= 7; ++c) {
        // Cutting to int before multiplying by 12 rounds down to a multiple of 12. With a sample
        // of 250, a sum of 1000 and a room of 5000, 104.17 becomes 104 and the width 1248.
        w[c] = int(double(std::max(samples[c], 0)) / double(sum) * room / 12.0) * 12;
        used += w[c];
    }
    w[7] = std::max(0, w[7] - 4 * twipsPerPixelX);
    // `used` was summed before column 7 was narrowed, so those four pixels stay free and are not
    // handed to column 1.
    w[1] += (room - used) / 12 * 12;
    return w;
}

ModuleGridRows ModuleGridRowsFor(int room, int rowHeight, int twipsPerPixelY) {
    ModuleGridRows r;
    if (rowHeight <= 0)
        return r;
    const int n = room / rowHeight;
    if (n >= 10)
        return r;
    r.scrollBar = true;
    if (n <= 0) {
        r.visible = 0;
        return r;
    }
    r.visible = n;
    // The room is shared by the rows that fit, rounded down to 12 twips, less two pixels. A room
    // of 3000 with rows of 400 gives n = 7, then 428, 420 and, at 15 twips per pixel, 390.
    r.rowHeight = room / n / 12 * 12 - 2 * twipsPerPixelY;
    return r;
}

int CompactRowHeight(int lineHeight, int iconHeight) {
    return std::max(lineHeight + 8, iconHeight + 6);
}

const std::array<const char*, 8> kParameterColumnSamples{
    "",           "********Description********", "**Parameter**", "***Uncertainty***",
    "Confidence", "***\u00b1 Error Limits***",   "*Coefficient*", "***Uncertainty***"};

// The order is the row order of the identification grid, whose texts are matched to these names by
// position.
const std::array<const char*, 12> kModuleIdFields{
    "Category",     "Type",          "Qualifier",
    "Manufacturer", "Model Number",  "Option",
    "Description",  "Vendor",        "Serial / Control Number",
    "File Name",    "File Location", "Comments"};
