// The close question: its box, and every answer the box can give mapped to
// keep, drop or stay.
#include "ui/RetainChangesPrompt.h"

#include <gtest/gtest.h>

#include "support/ScriptedUiServices.h"

namespace {

TEST(RetainChangesPromptTest, AsksYesNoCancelUnderItsTitle) {
    ScopedScriptedUi scripted;
    // One answer for each of the two questions below.
    scripted->answers = {MsgAnswer::No, MsgAnswer::No};
    AskRetainChanges(QStringLiteral("Do you want to retain changes?"));
    AskRetainChanges(QStringLiteral("Keep?"), QStringLiteral("Save Changes"));
    const auto shown = scripted->messages();
    // Fatal, because the checks below index both entries.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Do you want to retain changes?"));
    // The first call passes no title, so this is the default; the second call's title replaces it.
    EXPECT_EQ(shown[0].title, QStringLiteral("Changes Made"));
    EXPECT_EQ(shown[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(shown[0].icon, MsgIcon::Question);
    EXPECT_EQ(shown[1].title, QStringLiteral("Save Changes"));
}

TEST(RetainChangesPromptTest, MapsEachAnswer) {
    // Yes is the one answer here that keeps and No the one that drops. OK and Abort have no button
    // in this box and still map to Stay, so an unexpected answer neither keeps nor drops.
    const struct {
        MsgAnswer answer;
        RetainAnswer expected;
    } cases[] = {
        {MsgAnswer::Yes, RetainAnswer::Keep},    {MsgAnswer::No, RetainAnswer::Drop},
        {MsgAnswer::Cancel, RetainAnswer::Stay}, {MsgAnswer::OK, RetainAnswer::Stay},
        {MsgAnswer::Abort, RetainAnswer::Stay},
    };
    for (const auto& c : cases) {
        // A new script for each case, holding that case's answer alone.
        ScopedScriptedUi scripted;
        scripted->answers = {c.answer};
        EXPECT_EQ(AskRetainChanges(QStringLiteral("Q")), c.expected) << int(c.answer);
    }
}

}  // namespace
