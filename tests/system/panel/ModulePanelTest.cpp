// The module panel's texts by each view's column map.
#include <gtest/gtest.h>

#include "../SystemFixture.h"
#include "model/Screens.h"
#include "system/panel/ModulePanel.h"

namespace {

using ModulePanelTest = SystemFixture;

TEST_F(ModulePanelTest, EachViewGetsTheRowInItsOwnColumns) {
    setRows({{"a", 1, 0.25}}, "Y = a");
    analysis().ModuleParameterDescription.at(kModule, 1) = QStringLiteral("Offset");
    analysis().ModuleParameterStdUncertaintyFormat.at(kModule, 1) = QStringLiteral("#,##0.000");
    analysis().ModuleParameterCoefficient.at(kModule, 1) = 2.0;
    analysis().ModuleParameterCoefficientFormat.at(kModule, 1) = QStringLiteral("##0.0");
    const std::vector<ParameterRowView> rows = ParameterGridView(analysis(), kModule);
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_TRUE(rows[1].name.isEmpty());
    EXPECT_TRUE(rows[1].cells.confidence.isEmpty());  // an unnamed row shows nothing

    const auto grid = ParameterRowTexts(rows[0], ModulePanelColumnsFor(Screen::SystemModules));
    EXPECT_EQ(grid[1], "Offset");
    EXPECT_EQ(grid[2], "a");
    EXPECT_EQ(grid[3], "0.250");
    EXPECT_EQ(grid[6], "2.0");
    EXPECT_EQ(grid[7], "0.500");
    const auto diagram = ParameterRowTexts(rows[0], ModulePanelColumnsFor(Screen::SystemGUI));
    EXPECT_EQ(diagram[1], "a");
    EXPECT_EQ(diagram[2], "0.250");
    EXPECT_EQ(diagram[6], "0.500");
    EXPECT_TRUE(diagram[7].isEmpty());

    EXPECT_EQ(PanelColumnKindOf(kDiagramViewColumns, 3), PanelColumnKind::Confidence);
    EXPECT_EQ(PanelColumnKindOf(kGridViewColumns, 3), PanelColumnKind::StdUncertainty);
    EXPECT_EQ(PanelColumnKindOf(kGridViewColumns, 6), PanelColumnKind::None);
    EXPECT_EQ(LastNamedRow(analysis(), kModule), 1);
    EXPECT_EQ(LastNamedRow(analysis(), 40), 0);
}

}  // namespace
