#pragma once
// The main screen fixture on groups of the test's own, with the separators
// its numbers are shown with.
#include "screens/main/MainScreenFixture.h"
#include "support/GroupsUnderTest.h"

class OwnGroupsMainScreenTest : public MainScreenFixture, protected GroupsUnderTest {
protected:
    OwnGroupsMainScreenTest() = default;
    explicit OwnGroupsMainScreenTest(const StateGroups& groups) : GroupsUnderTest(groups) {}
    void SetUp() override {
        MainScreenFixture::SetUp();
        settings.HomeFolder = scratch("home");
        settings.ThousandsSeparator = ",";
        settings.DecimalSeparator = ".";
    }
    // The analysis as it stands; call ResetAnalysis first for a new one.
    Velmoran& openScreen() {
        window_ = std::make_unique<Velmoran>(*mainScreenByNumber(3), groups_);
        window_->setLinkCommand([](const StateGroups& groups, int index) { mnu_BRLink_Click(groups, index); });
        window_->resize(1200, 760);
        return *window_;
    }
};
