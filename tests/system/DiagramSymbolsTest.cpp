/*
 * Checks how a diagram symbol's name and the screen size in twips become a shape, a caption and a
 * full name. Each test calls diagramSymbolShape, asserts that it returned a result and then
 * compares the fields with fixed tables. A last test passes such a shape to diagramSymbolTop to
 * get its top edge. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "platform/DiagramFile.h"
#include "system/DiagramPage.h"
#include "system/DiagramSymbols.h"

namespace {

struct SizeCase {
    const char* name;
    int screenWidth, screenHeight;  // twips
    int width, height, cornerX, cornerY;
};

// Halves go to the even neighbour: 548.5 -> 548, 685.5 -> 686, 228.5 -> 228.
TEST(DiagramSymbolsTest, SizesFollowTheScreen) {
    // The cable's height is half of the rounded unit: 1097 / 2 = 548.5 -> 548, where 1097.14 / 2 =
    // 548.57 would give 549. The multiplexers follow both screen dimensions: 15360 / 16 = 960 and
    // 11520 / 5 = 2304.
    const SizeCase cases[] = {
        // 1024 x 768 pixels at 15 twips: w = 15360 / 14 = 1097.14.
        {"sensor", 15360, 11520, 1097, 1097, 0, 0},
        {"analogMUX", 15360, 11520, 960, 2304, 0, 0},
        {"digitalMUX", 15360, 11520, 960, 2304, 0, 0},
        {"Interface", 15360, 11520, 853, 1097, 0, 0},
        {"cable", 15360, 11520, 1097, 548, 183, 91},
        {"pgAmp", 15360, 11520, 1097, 1097, 0, 0},
        // 1280 x 1024 pixels: w = 19200 / 14 = 1371.43.
        {"filter", 19200, 15360, 1371, 1371, 0, 0},
        {"cable", 19200, 15360, 1371, 686, 228, 114},
        {"analogMUX", 19200, 15360, 1200, 3072, 0, 0},
    };
    for (const SizeCase& c : cases) {
        const auto s =
            diagramSymbolShape(QString::fromLatin1(c.name), c.screenWidth, c.screenHeight);
        // Stops the test here, since the lines below dereference the result.
        ASSERT_TRUE(s) << c.name;
        EXPECT_EQ(s->width, c.width) << c.name << " " << c.screenWidth;
        EXPECT_EQ(s->height, c.height) << c.name << " " << c.screenWidth;
        EXPECT_EQ(s->cornerX, c.cornerX) << c.name;
        EXPECT_EQ(s->cornerY, c.cornerY) << c.name;
    }
    EXPECT_EQ(diagramSymbolUnit(15360), 1097);
}

TEST(DiagramSymbolsTest, EveryPaletteSymbolHasItsShapeCaptionAndName) {
    struct Expect {
        const char* name;
        int kind;
        const char* caption;
        int alignment;
        const char* fullName;
    };
    // The triangles go with alignment 0 and leading blanks in the caption, the other kinds with
    // alignment 1.
    const Expect some[] = {
        {"sensor", DiagramKind::Ellipse, "Sensor", 1, "Sensor"},
        {"powerSupply", DiagramKind::Rectangle, "Power\r\nSupply", 1, "Power Supply"},
        {"transOutput", DiagramKind::Rectangle, "Trans.\r\nOutput\r\nSim.", 1,
         "Transducer Output Simulator"},
        {"preAmp", DiagramKind::Triangle, " Preamp", 0, "Preamplifier"},
        {"amplifier", DiagramKind::Triangle, "   Amp", 0, "Amplifier"},
        {"pgAmp", DiagramKind::Triangle, "   PGA", 0, "Programmable Gain Amplifier"},
        {"cable", DiagramKind::RoundedRectangle, "Cable", 1, "Cable"},
        {"Interface", DiagramKind::Rectangle, "Inter-\r\nface", 1, "Interface"},
    };
    for (const Expect& e : some) {
        const auto s = diagramSymbolShape(QString::fromLatin1(e.name), 15360, 11520);
        ASSERT_TRUE(s) << e.name;
        EXPECT_EQ(s->kind, e.kind) << e.name;
        EXPECT_EQ(s->caption, e.caption) << e.name;
        EXPECT_EQ(s->alignment, e.alignment) << e.name;
        EXPECT_EQ(s->fullName, e.fullName) << e.name;
        // Compares two truth values, so a rectangle that points right fails as well as a triangle
        // that does not.
        EXPECT_EQ(s->pointsRight, e.kind == DiagramKind::Triangle) << e.name;
    }
    // The palette's names each give a symbol, named as the palette names it.
    for (const DiagramSymbol& p : kDiagramSymbols) {
        // An entry added to kDiagramSymbols without a matching shape fails here.
        const auto s = diagramSymbolShape(QString::fromLatin1(p.key), 15360, 11520);
        ASSERT_TRUE(s) << p.key;
        EXPECT_EQ(s->fullName, QString::fromLatin1(p.displayName));
    }
    // Compared exactly, case included.
    EXPECT_FALSE(diagramSymbolShape(QStringLiteral("Sensor"), 15360, 11520));
    // The palette key is "Interface" with a capital, unlike "sensor", so neither spelling can be
    // normalised.
    EXPECT_FALSE(diagramSymbolShape(QStringLiteral("interface"), 15360, 11520));
    EXPECT_FALSE(diagramSymbolShape(QString(), 15360, 11520));
}

TEST(DiagramSymbolsTest, OnlyTheProgrammableAmplifierIsRaisedHalfAUnit) {
    const auto pga = diagramSymbolShape(QStringLiteral("pgAmp"), 15360, 11520);
    // 1000 - 548.5 = 451.5 -> 452; 1001 - 548.5 = 452.5 -> 452.
    EXPECT_EQ(diagramSymbolTop(*pga, 1000), 452);
    // The half height must stay unrounded until the subtraction: with 548 taken first, 1001 would
    // give 453.
    EXPECT_EQ(diagramSymbolTop(*pga, 1001), 452);
    const auto amp = diagramSymbolShape(QStringLiteral("amplifier"), 15360, 11520);
    // The amplifier is a triangle too, so the shift depends on the symbol and not on its kind.
    EXPECT_EQ(diagramSymbolTop(*amp, 1000), 1000);
}

}  // namespace
