#include "reports/ReportOptionsReturn.h"

#include <gtest/gtest.h>

#include "model/State.h"
#include "support/TestEnvironment.h"
#include "tools/NotesReturn.h"

namespace {

class ReportBackTest : public ShellTest {};

TEST_F(ReportBackTest, ReportOptionsTellTheMainScreenOnce) {
    int told = 0;
    const auto receiver = [&](const ReportOptionsResult&) { ++told; };
    reportOptionsKept(gSession, receiver, false);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(ReportOptionsVisited.value(1), 0);
    reportOptionsKept(gSession, receiver, true);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(ReportOptionsVisited.value(1), -1);
}

TEST_F(ReportBackTest, NotesOfTheMainScreenAreStoredAndReported) {
    int told = 0;
    const auto receiver = [&](const NotesResult&) { ++told; };
    NotesContextKey = QStringLiteral("Environment");
    notesEditorClosed(gAnalysis, gSession, QStringLiteral("other"), receiver);
    EXPECT_EQ(told, 0);
    EXPECT_TRUE(MainScreenNotes.isEmpty());

    NotesContextKey = kMainScreenNotesContext;
    notesEditorClosed(gAnalysis, gSession, QStringLiteral("drift checked"), receiver);
    EXPECT_EQ(MainScreenNotes, QStringLiteral("drift checked"));
    EXPECT_EQ(told, 1);
}

}  // namespace
