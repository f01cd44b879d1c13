// The sort keys of the instrument database windows in the settings file.
#include <gtest/gtest.h>

#include "document/ProgramSettings.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

namespace {

class SortKeySettingsTest : public ShellTest {};

TEST_F(SortKeySettingsTest, StoredKeysAreCutToTheirBuffersAndMissingOnesGiveTheDefaults) {
    ItemSortKey = "Serial Number";
    ParameterSortKey = "Nominal Value";
    writeIni("[Other]\nx=1\n");
    LoadItemSortKey(gSettings);
    LoadParameterSortKey(gSettings);
    EXPECT_EQ(ItemSortKey, "Control Number");
    EXPECT_EQ(ParameterSortKey, "Parameter Name");

    writeIni("[Item Sort Key]\nSort Key=" + QString(60, 'i') +
             "\n[Parameter Sort Key]\nSort Key=" + QString(70, 'p') + "\n");
    LoadItemSortKey(gSettings);
    LoadParameterSortKey(gSettings);
    EXPECT_EQ(ItemSortKey, QString(49, 'i'));
    EXPECT_EQ(ParameterSortKey, QString(59, 'p'));

    // What the sort menus saved comes back as it was.
    ItemSortKey = "Model Number";
    ParameterSortKey = "Cal /Test Interval";
    SaveItemSortKey(gSettings);
    SaveParameterSortKey(gSettings);
    ItemSortKey.clear();
    ParameterSortKey.clear();
    LoadItemSortKey(gSettings);
    LoadParameterSortKey(gSettings);
    EXPECT_EQ(ItemSortKey, "Model Number");
    EXPECT_EQ(ParameterSortKey, "Cal /Test Interval");
}

}  // namespace
