/*
 * Settles the size of the system diagram's page and answers lookups and conversions for the
 * diagram editor. The page choice is the part with memory: its first computed result goes into the
 * session, and later calls return that one instead of computing again. The other functions depend
 * on their arguments and a constant table alone.
 */
#include "system/DiagramPage.h"

#include <cmath>

#include "model/analysis/Session.h"

namespace {
// 6010 twips are 500.83 steps of 12, so the result is 501 steps, 6012 twips.
int multipleOf12(double twips) {
    return 12 * int(std::nearbyint(twips / 12.0));
}
}  // namespace

DiagramPageChoice ChooseDiagramPage(Session& session, int designHeight, int designWidth) {
    // Both override sizes must be set; a height alone is passed over.
    if (session.SystemDiagramState != 0 && session.SystemDiagramStateWidth != 0)
        return {session.SystemDiagramState, session.SystemDiagramStateWidth};
    // Once a page is kept, the design size passed in no longer matters.
    if (session.DiagramExtentHeight != 0 && session.DiagramPageHeight != 0)
        return {session.DiagramPageHeight, session.DiagramPageWidth};
    const DiagramPageChoice page{multipleOf12(designHeight * session.ScreenScaleY),
                                 multipleOf12(designWidth * session.ScreenScaleX)};
    // Our canvas takes the drawing area it is given.
    session.DiagramExtentHeight = page.height;
    session.DiagramPageHeight = page.height;
    session.DiagramPageWidth = page.width;
    return page;
}

const std::array<DiagramSymbol, 19> kDiagramSymbols{{
    {"sensor", "Sensor", "Sensor"},
    {"transducer", "Transducer", "Transducer"},
    {"powerSupply", "Power\r\nSupply", "Power Supply"},
    {"refStandard", "Reference\r\nStandard", "Reference Standard"},
    {"transOutput", "Transducer\r\nOutput\r\nSimulator", "Transducer Output Simulator"},
    {"analogMUX", "Analog\r\nMultiplexer", "Analog Multiplexer"},
    {"digitalMUX", "Digital\r\nMultiplexer", "Digital Multiplexer"},
    {"preAmp", "Preamplifier", "Preamplifier"},
    {"amplifier", "Amplifier", "Amplifier"},
    {"pgAmp", "Programmable\r\nGain\r\nAmplifier", "Programmable Gain Amplifier"},
    {"filter", "Filter", "Filter"},
    {"ADC", "A/D Converter", "A/D Converter"},
    {"DAC", "D/A Converter", "D/A Converter"},
    {"SCC", "Signal\r\nConditioning\r\nCard", "Signal Conditioning Card"},
    {"cable", "Cable", "Cable"},
    {"DAQ", "Data\r\nAcquisition", "Data Acquisition"},
    {"dataProcessor", "Data\r\nProcessor", "Data Processor"},
    {"outputDisplay", "Output\r\nDisplay\r\nDevice", "Output Display Device"},
    {"Interface", "Interface", "Interface"},
}};

const DiagramSymbol* diagramSymbol(const QString& key) {
    for (const DiagramSymbol& s : kDiagramSymbols)
        if (key == QLatin1String(s.key))
            return &s;
    return nullptr;
}

// A screen 19200 twips wide gives a side of 1280 and a small circle of 480.
DiagramShapeSizes diagramShapeSizes(int screenWidthTwips) {
    return {int(std::nearbyint(screenWidthTwips / 15.0)),
            int(std::nearbyint(screenWidthTwips / 40.0))};
}

int diagramModuleNumber(const QString& numberAttribute) {
    const QString t = numberAttribute.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    // The bound is tested before the cast, since converting a double outside int's range is
    // undefined; "nan" and "40000" both give 0.
    if (!ok || !std::isfinite(v) || std::fabs(v) > 32767)
        return 0;
    // "2.5" gives 2 and "3.5" gives 4; a negative number stays negative.
    return int(std::nearbyint(v));
}
