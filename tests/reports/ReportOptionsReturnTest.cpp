/*
 * Closing a child window hands its outcome back through a receiver. The tests pass counting
 * receivers, then compare the count with what was left in the session or the analysis.
 */
#include "reports/ReportOptionsReturn.h"

#include <gtest/gtest.h>

#include "support/GroupsUnderTest.h"
#include "support/TestEnvironment.h"
#include "tools/NotesReturn.h"

namespace {

class ReportBackTest : public ShellTest, protected GroupsUnderTest {};

TEST_F(ReportBackTest, ReportOptionsTellTheMainScreenOnce) {
    int told = 0;
    const auto receiver = [&](const ReportOptionsResult&) { ++told; };
    // The last argument decides the visited mark: false leaves element 1 at 0 and true sets it to
    // -1. The receiver is called both times.
    reportOptionsKept(session.ReportOptionsVisited, receiver, false);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(session.ReportOptionsVisited.value(1), 0);
    reportOptionsKept(session.ReportOptionsVisited, receiver, true);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(session.ReportOptionsVisited.value(1), -1);
}

TEST_F(ReportBackTest, NotesOfTheMainScreenAreStoredAndReported) {
    int told = 0;
    const auto receiver = [&](const NotesResult&) { ++told; };
    QString key = QStringLiteral("Environment");
    notesEditorClosed(key, notesContextFor(key, analysis, session), QStringLiteral("other"),
                      receiver);
    EXPECT_EQ(told, 0);
    EXPECT_TRUE(analysis.notes.MainScreenNotes.isEmpty());

    // The context key decides the outcome: this one stores the text and calls the receiver, while
    // "Environment" did neither.
    key = kMainScreenNotesContext;
    notesEditorClosed(key, notesContextFor(key, analysis, session), QStringLiteral("drift checked"),
                      receiver);
    EXPECT_EQ(analysis.notes.MainScreenNotes, QStringLiteral("drift checked"));
    EXPECT_EQ(told, 1);
}

}  // namespace
