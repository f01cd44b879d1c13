// The template's item and parameter taken from the instrument database.
#include <gtest/gtest.h>

#include "data/ui/InstrumentDataBase.h"
#include "screens/template/ParameterTemplateFixture.h"
#include "support/BrowserDatabases.h"
#include "support/ModalWindowDriver.h"

namespace {

class ParameterTemplateDatabaseTest : public ParameterTemplateTest {
protected:
    void SetUp() override {
        ParameterTemplateTest::SetUp();
        ThousandsSeparator = ",";
        DecimalSeparator = ".";
        ASSERT_TRUE(makeBrowserDatabases(dir_.path()));
        CurrentParameterKind = "SU";
        SelectedItemIndex = {1, 0};
        SelectedParameterIndex = {11, -1};
    }
};

TEST_F(ParameterTemplateDatabaseTest, SelectFillsTheItemParameterAndUnitLists) {
    ParameterTemplate& w = open(4);
    ModalWindowDriver<InstrumentDataBase> browser([](InstrumentDataBase* b) { b->mnu_Click(1); });
    w.mnu_File_Click(6);
    EXPECT_EQ(browser.seen, 1);
    EXPECT_FALSE(ErrorFlag);
    EXPECT_EQ(text("ManufacturerBox"), "Fluke");
    EXPECT_EQ(text("ModelNumberBox"), "5720A");
    EXPECT_EQ(text("SerialNumberBox"), "S1");
    EXPECT_EQ(text("ParameterNameBox"), "DC Voltage");
    EXPECT_EQ(text("Qualifier1Box"), "10 V");
    EXPECT_EQ(control<QComboBox>("MeasurementAreaBox")->currentText(), "Electrical");
    EXPECT_EQ(control<QComboBox>("NominalUnitsBox")->currentText(), "V");
    EXPECT_EQ(control<QComboBox>("OffsetUnitsBox")->currentText(), "V");
    EXPECT_EQ(SelectedItemIndex[0], 1);
    EXPECT_EQ(SUItem.Manufacturer, "Fluke");
    EXPECT_EQ(SUParameter.ParameterName, "DC Voltage");
    EXPECT_EQ(CurrentScreen, Screen::SUParameterTemplate);
    EXPECT_TRUE(w.ItemDatabaseVisited);
}

TEST_F(ParameterTemplateDatabaseTest, ReturnLeavesTheTemplateAsItWas) {
    SUItem.Manufacturer = "Acme";
    SUParameter.ParameterName = "Mine";
    ParameterTemplate& w = open(4);
    const QString manufacturer = text("ManufacturerBox");
    const QString parameter = text("ParameterNameBox");
    ModalWindowDriver<InstrumentDataBase> browser([](InstrumentDataBase* b) { b->mnu_Click(0); });
    w.mnu_File_Click(6);
    EXPECT_EQ(browser.seen, 1);
    EXPECT_FALSE(ErrorFlag);
    EXPECT_EQ(text("ManufacturerBox"), manufacturer);
    EXPECT_EQ(text("ParameterNameBox"), parameter);
    EXPECT_EQ(SUItem.Manufacturer, "Acme");
    EXPECT_EQ(SUParameter.ParameterName, "Mine");
    EXPECT_EQ(TemplateParameter.ParameterName, "Mine");
    EXPECT_EQ(SelectedItemIndex[0], 1);
    EXPECT_EQ(CurrentScreen, Screen::SUParameterTemplate);
}

}  // namespace
