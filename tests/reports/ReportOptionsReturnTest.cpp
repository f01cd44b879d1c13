#include "reports/ReportOptionsReturn.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QWidget>

#include "model/Screens.h"
#include "model/State.h"
#include "support/TestEnvironment.h"
#include "tools/NotesReturn.h"

namespace {

// A main screen stand-in whose hidden button records the code it saw.
struct Receiver {
    Receiver() {
        auto* b = new QPushButton(&window);
        b->setObjectName(QStringLiteral("CmdFormControl"));
        QObject::connect(b, &QPushButton::clicked, [this] { seen << FormControlCommand; });
    }
    QWidget window;
    QList<int> seen;
};

class ReportBackTest : public ShellTest {};

TEST_F(ReportBackTest, ReportOptionsPressTheMainScreensButton) {
    Receiver r;
    reportOptionsKept(gSession, &r.window, false);
    EXPECT_EQ(r.seen, QList<int>{FormCommand::ReportOptionsClosed});
    EXPECT_EQ(ReportOptionsVisited.value(1), 0);
    reportOptionsKept(gSession, &r.window, true);
    EXPECT_EQ(ReportOptionsVisited.value(1), -1);
}

TEST_F(ReportBackTest, NotesOfTheMainScreenAreStoredAndReported) {
    Receiver r;
    NotesContextKey = QStringLiteral("Environment");
    notesEditorClosed(QStringLiteral("other"), &r.window);
    EXPECT_TRUE(r.seen.isEmpty());
    EXPECT_TRUE(MainScreenNotes.isEmpty());

    NotesContextKey = kMainScreenNotesContext;
    notesEditorClosed(QStringLiteral("drift checked"), &r.window);
    EXPECT_EQ(MainScreenNotes, QStringLiteral("drift checked"));
    EXPECT_EQ(r.seen, QList<int>{FormCommand::NotesEdited});
}

}  // namespace
