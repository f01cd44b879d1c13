// The check of a typed number that the template's frames share: a refusal is
// told once, and only a box that stores while typed gives the template back
// as its entry found it.
#include "screens/template/TemplateEntryCheck.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "core/MainScreenLogic.h"
#include "support/GroupsUnderTest.h"
#include "support/TestEnvironment.h"

namespace {

class TemplateEntryCheckTest : public ShellTest, protected GroupsUnderTest {
protected:
    TemplateEntryCheckTest() {
        check.storesWhileTyped(&typedIntoStore);
        check.onBackToStart([this](QLineEdit* box) { backToStart.push_back(box); });
    }
    bool updating = false;
    TemplateEntryCheck check{analysis, session, updating};
    QLineEdit typedIntoStore, plain;
    std::vector<QLineEdit*> backToStart;
};

TEST_F(TemplateEntryCheckTest, ANumberPassesAndATextThatIsNoneShowsWhatWasAccepted) {
    plain.setText(QStringLiteral("1.5e3"));
    EXPECT_FALSE(check.refuseUnlessNumber(&plain, QStringLiteral("2")));
    EXPECT_EQ(check.acceptTypedNumber(&plain, QStringLiteral("2")), 1500.0);
    EXPECT_TRUE(ui_->prompts.empty());

    session.TemplateParameter.NominalValue = 7;
    session.UserEdited = true;
    plain.setText(QStringLiteral("abc"));
    EXPECT_TRUE(check.refuseUnlessNumber(&plain, QStringLiteral("2")));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Illegal Entry");
    EXPECT_EQ(plain.text(), "2");
    EXPECT_FALSE(session.UserEdited);
    EXPECT_FALSE(updating);
    EXPECT_EQ(session.TemplateParameter.NominalValue, 7);
    EXPECT_TRUE(backToStart.empty());

    // The sign an infinite sample size shows reads as 0, and is no refusal.
    plain.setText(kInfinitySign);
    EXPECT_EQ(check.acceptedNumber(&plain, QStringLiteral("2")), 0.0);
    EXPECT_EQ(ui_->prompts.size(), 1u);
}

TEST_F(TemplateEntryCheckTest, OnlyABoxThatStoresWhileTypedGoesBackToItsEntrysStart) {
    session.TemplateParameter.NominalValue = 10;
    session.NominalDecimals = 3;
    typedIntoStore.setText(QStringLiteral("10.000"));
    check.beginEntry(&typedIntoStore);
    EXPECT_EQ(check.entryStartText(&typedIntoStore), "10.000");
    EXPECT_EQ(check.entryStartText(&plain), "");
    // The keys on the way stored numbers; the last text is none.
    session.TemplateParameter.NominalValue = 1e30;
    session.NominalDecimals = 0;
    typedIntoStore.setText(QStringLiteral("1e309"));
    EXPECT_TRUE(check.refuseUnlessNumber(&typedIntoStore, QStringLiteral("1e30")));
    EXPECT_EQ(session.TemplateParameter.NominalValue, 10);
    EXPECT_EQ(session.NominalDecimals, 3);
    EXPECT_EQ(typedIntoStore.text(), "10.000");
    EXPECT_EQ(backToStart, std::vector<QLineEdit*>{&typedIntoStore});

    // An entry that began in another box leaves the template as it is.
    check.beginEntry(&plain);
    session.TemplateParameter.NominalValue = 5;
    typedIntoStore.setText(QStringLiteral("x"));
    EXPECT_TRUE(check.refuseUnlessNumber(&typedIntoStore, QStringLiteral("5.000")));
    EXPECT_EQ(session.TemplateParameter.NominalValue, 5);
    EXPECT_EQ(typedIntoStore.text(), "5.000");
    EXPECT_EQ(backToStart.size(), 1u);
    EXPECT_EQ(ui_->prompts.size(), 2u);
}

}  // namespace
