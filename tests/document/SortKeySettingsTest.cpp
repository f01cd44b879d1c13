// The sort keys of the instrument database windows in the settings file.
#include <gtest/gtest.h>

#include "document/ProgramSettings.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

namespace {

class SortKeySettingsTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings};
};

TEST_F(SortKeySettingsTest, StoredKeysAreCutToTheirBuffersAndMissingOnesGiveTheDefaults) {
    settings.ItemSortKey = "Serial Number";
    settings.ParameterSortKey = "Nominal Value";
    writeIni("[Other]\nx=1\n");
    LoadItemSortKey(settings);
    LoadParameterSortKey(settings);
    EXPECT_EQ(settings.ItemSortKey, "Control Number");
    EXPECT_EQ(settings.ParameterSortKey, "Parameter Name");

    writeIni("[Item Sort Key]\nSort Key=" + QString(60, 'i') +
             "\n[Parameter Sort Key]\nSort Key=" + QString(70, 'p') + "\n");
    LoadItemSortKey(settings);
    LoadParameterSortKey(settings);
    EXPECT_EQ(settings.ItemSortKey, QString(49, 'i'));
    EXPECT_EQ(settings.ParameterSortKey, QString(59, 'p'));

    // What the sort menus saved comes back as it was.
    settings.ItemSortKey = "Model Number";
    settings.ParameterSortKey = "Cal /Test Interval";
    SaveItemSortKey(settings);
    SaveParameterSortKey(settings);
    settings.ItemSortKey.clear();
    settings.ParameterSortKey.clear();
    LoadItemSortKey(settings);
    LoadParameterSortKey(settings);
    EXPECT_EQ(settings.ItemSortKey, "Model Number");
    EXPECT_EQ(settings.ParameterSortKey, "Cal /Test Interval");
}

}  // namespace
