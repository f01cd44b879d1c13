#include <gtest/gtest.h>

#include "model/analysis/Session.h"
#include "system/DiagramPage.h"

namespace {

TEST(DiagramPageTest, OnePagePerRunScaledInMultiplesOf12) {
    Session s;
    s.ScreenScaleY = 1.25;
    s.ScreenScaleX = 1.0;
    // 5340 x 1.25 / 12 = 556.25 -> 556, times 12; 9420 / 12 = 785 exactly.
    DiagramPageChoice p = ChooseDiagramPage(s, 5340, 9420);
    EXPECT_EQ(p.height, 6672);
    EXPECT_EQ(p.width, 9420);
    EXPECT_EQ(s.DiagramPageHeight, 6672);
    // A second loading in the same run keeps it, whatever the screen says now.
    s.ScreenScaleY = 2.0;
    p = ChooseDiagramPage(s, 5340, 9420);
    EXPECT_EQ(p.height, 6672);
    // A state set by the canvas reset takes precedence.
    s.SystemDiagramState = 3000;
    s.SystemDiagramStateWidth = 4000;
    p = ChooseDiagramPage(s, 5340, 9420);
    EXPECT_EQ(p.height, 3000);
    EXPECT_EQ(p.width, 4000);

    // Halves go to the even multiple: 18 / 12 = 1.5 -> 2, 30 / 12 = 2.5 -> 2.
    Session t;
    t.ScreenScaleY = 1.5;
    t.ScreenScaleX = 2.5;
    p = ChooseDiagramPage(t, 12, 12);
    EXPECT_EQ(p.height, 24);
    EXPECT_EQ(p.width, 24);
}

TEST(DiagramPageTest, ListsSizesAndModuleNumbers) {
    EXPECT_EQ(kDiagramFontSizes.size(), 18u);
    EXPECT_EQ(kDiagramFontSizes.front(), 6);
    EXPECT_EQ(kDiagramFontSizes[7], 14);
    EXPECT_EQ(kDiagramFontSizes.back(), 72);
    EXPECT_EQ(kDiagramSymbols.size(), 19u);
    EXPECT_STREQ(diagramSymbol("pgAmp")->caption, "Programmable\r\nGain\r\nAmplifier");
    EXPECT_EQ(diagramSymbol("nothing"), nullptr);

    // A 15360-twip screen: the square 1024, the small circle 384.
    EXPECT_EQ(diagramShapeSizes(15360).side, 1024);
    EXPECT_EQ(diagramShapeSizes(15360).smallDiameter, 384);
    // 12 / 40 = 0.3 and 7.5 / 15 = 0.5 -> 0, halves to even.
    EXPECT_EQ(diagramShapeSizes(7).side, 0);
    EXPECT_EQ(diagramShapeSizes(60).smallDiameter, 2);  // 1.5 -> 2

    struct Case {
        const char* text;
        int number;
    } const cases[] = {{"3", 3},   {" 3 ", 3}, {"", 0},    {"x", 0},
                       {"2.5", 2}, {"3.5", 4}, {"-1", -1}, {"1e9", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(diagramModuleNumber(QString::fromLatin1(c.text)), c.number) << c.text;
}

}  // namespace
