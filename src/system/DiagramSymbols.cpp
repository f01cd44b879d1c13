/*
 * Turns a palette symbol's name into the shape to draw. diagramSymbolShape finds the name in a
 * constant table, copies the fixed parts of the row and works out the measures from the screen by
 * the row's size class. The raise stays unrounded in the result; diagramSymbolTop rounds it
 * together with the drop point. Nothing is kept between calls.
 */
#include "system/DiagramSymbols.h"

#include <array>
#include <cmath>

#include "platform/DiagramFile.h"

namespace {

int rounded(double v) {
    return int(std::nearbyint(v));
}

// How a symbol is measured. The rule for each class is in the switch of diagramSymbolShape, so a
// new class needs a case there or its width and height stay 0.
enum class Size { Unit, Multiplexer, Interface, Cable };

struct SymbolRow {
    const char* name;
    const char* fullName;
    int kind;
    Size size;
    const char* caption;
    int alignment;
};

// The names and full names match the keys and display names of kDiagramSymbols, so a symbol
// changed in one table must be changed in the other. The triangles' captions are left-aligned, and
// their leading spaces move the text away from the edge.
const std::array<SymbolRow, 19> kSymbols{{
    {"sensor", "Sensor", DiagramKind::Ellipse, Size::Unit, "Sensor", 1},
    {"transducer", "Transducer", DiagramKind::Rectangle, Size::Unit, "Trans-\r\nducer", 1},
    {"powerSupply", "Power Supply", DiagramKind::Rectangle, Size::Unit, "Power\r\nSupply", 1},
    {"refStandard", "Reference Standard", DiagramKind::Rectangle, Size::Unit, "Ref\r\nStd", 1},
    {"transOutput", "Transducer Output Simulator", DiagramKind::Rectangle, Size::Unit,
     "Trans.\r\nOutput\r\nSim.", 1},
    {"analogMUX", "Analog Multiplexer", DiagramKind::Rectangle, Size::Multiplexer, "Analog\r\nMUX",
     1},
    {"digitalMUX", "Digital Multiplexer", DiagramKind::Rectangle, Size::Multiplexer,
     "Digital\r\nMUX", 1},
    {"preAmp", "Preamplifier", DiagramKind::Triangle, Size::Unit, " Preamp", 0},
    {"amplifier", "Amplifier", DiagramKind::Triangle, Size::Unit, "   Amp", 0},
    {"pgAmp", "Programmable Gain Amplifier", DiagramKind::Triangle, Size::Unit, "   PGA", 0},
    {"filter", "Filter", DiagramKind::Rectangle, Size::Unit, "Filter", 1},
    {"ADC", "A/D Converter", DiagramKind::Rectangle, Size::Unit, "A/D\r\nConverter", 1},
    {"DAC", "D/A Converter", DiagramKind::Rectangle, Size::Unit, "D/A\r\nConverter", 1},
    {"SCC", "Signal Conditioning Card", DiagramKind::Rectangle, Size::Unit, "SCC", 1},
    {"cable", "Cable", DiagramKind::RoundedRectangle, Size::Cable, "Cable", 1},
    {"DAQ", "Data Acquisition", DiagramKind::Rectangle, Size::Unit, "Data\r\nAcquisition", 1},
    {"dataProcessor", "Data Processor", DiagramKind::Rectangle, Size::Unit, "Data\r\nProcessor", 1},
    {"outputDisplay", "Output Display Device", DiagramKind::Rectangle, Size::Unit,
     "Output\r\nDisplay", 1},
    {"Interface", "Interface", DiagramKind::Rectangle, Size::Interface, "Inter-\r\nface", 1},
}};

}  // namespace

// With a raise of 685.5 and y at 3001 the top is 2315.5, rounded to 2316; rounding the raise to
// 686 first would give 2315.
int diagramSymbolTop(const DiagramSymbolShape& shape, int y) {
    return rounded(y - shape.raise);
}

int diagramSymbolUnit(int screenWidthTwips) {
    return rounded(screenWidthTwips / 14.0);
}

std::optional<DiagramSymbolShape> diagramSymbolShape(const QString& symbolName,
                                                     int screenWidthTwips, int screenHeightTwips) {
    for (const SymbolRow& row : kSymbols) {
        if (symbolName != QLatin1String(row.name))
            continue;
        const int w = diagramSymbolUnit(screenWidthTwips);
        DiagramSymbolShape s;
        s.kind = row.kind;
        s.caption = QString::fromLatin1(row.caption);
        s.alignment = row.alignment;
        s.fullName = QString::fromLatin1(row.fullName);
        switch (row.size) {
            case Size::Unit:
                s.width = s.height = w;
                break;
            case Size::Multiplexer:
                s.width = rounded(screenWidthTwips / 16.0);
                s.height = rounded(screenHeightTwips / 5.0);
                break;
            case Size::Interface:
                s.width = rounded(screenWidthTwips / 18.0);
                s.height = w;
                break;
            case Size::Cable:
                // On a screen 19200 twips wide the unit is 1371: the height is 685.5, rounded to
                // 686, and the corners are 228.5, rounded to 228, and 114.
                s.width = w;
                s.height = rounded(w / 2.0);
                s.cornerX = rounded(s.width / 6.0);
                s.cornerY = rounded(s.height / 6.0);
                break;
        }
        s.pointsRight = row.kind == DiagramKind::Triangle;
        s.raise = symbolName == QLatin1String("pgAmp") ? w / 2.0 : 0.0;
        return s;
    }
    return std::nullopt;
}
