// The worksheets that open the object pop-ups: the computation-error
// worksheet of a module waits for each; the user-defined worksheet keeps
// working beside them and takes them along when it closes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QToolBar>

#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "support/GroupsUnderTest.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "system/ui/SystemPopUps.h"
#include "system/ui/SystemPopUpsWindow.h"
#include "ui/WorksheetToolbar.h"
#include "worksheets/computation/DataReductionWorksheet.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"

namespace {

// Opens the object pop-ups from two worksheets and checks how long they live and what they leave
// behind. The computation worksheet's toolbar call blocks until the pop-up has closed, whereas the
// user-defined worksheet's menu item returns at once and its pop-up goes when the worksheet
// closes. Tests look a pop-up up by its kind through openObjectPopUp, not through the worksheet.
// Deletion may be deferred to a posted event, so a check that a pop-up is gone comes after those
// events have been sent.
class ObjectPopUpOpenersTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
        settings.HomeFolder = scratch("home");
        // A failed assertion in SetUp also keeps the test body from running, so no test goes on
        // without the Temp folder.
        ASSERT_TRUE(QDir().mkpath(settings.HomeFolder + "/Temp"));
        ResetAnalysis(analysis, session, settings);
    }
    void TearDown() override {
        // The order matters: the pop-ups are unloaded first, then pending events run, then
        // deferred deletes are sent by name, because processEvents outside a running event loop
        // need not carry them out. The base teardown comes last, mirroring SetUp.
        UnloadObjectPopUps();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }
};

}  // namespace

TEST_F(ObjectPopUpOpenersTest, TheComputationWorksheetOfAModuleWaitsForEachPopUp) {
    session.CurrentModule = 3;
    session.CurrentErrorSource = 8;
    session.CurrentScreen = Screen::MainScreen;
    DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_), servicesOver(groups_));
    w.show();
    struct Case {
        const char* key;
        const ObjectPopUpKind* kind;
    } cases[] = {{"sysDiagram", &systemDiagramPopUpKind()},
                 {"sysEqn", &systemEquationPopUpKind()},
                 {"sysErrEqn", &errorEquationPopUpKind()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        QString shown;
        bool modal = false;
        // Armed before the button is pressed, because the press does not return while the pop-up
        // is open. The timer fires inside the pop-up's own event loop, notes the front window
        // while it still exists and then closes the pop-up; without that click the press would
        // never return.
        QTimer::singleShot(50, [&] {
            if (QWidget* front = QApplication::activeModalWidget()) {
                shown = front->objectName();
                modal = front->isModal();
            }
            if (ObjectPopUp* p = openObjectPopUp(*c.kind))
                p->mnu_Exit_Click(1);
        });
        PressWorksheetToolbarButton(w.tb, QString::fromLatin1(c.key));
        // The button returned only once the pop-up had closed.
        EXPECT_EQ(shown, QString::fromLatin1(c.kind->windowName));
        EXPECT_TRUE(modal);
        // Carries out a deletion still pending from the close, so the lookup finds nothing and the
        // next kind starts without a leftover.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(openObjectPopUp(*c.kind), nullptr);
    }
    EXPECT_TRUE(ui_->prompts.empty());
    w.mnu_Exit_Click(2);
}

TEST_F(ObjectPopUpOpenersTest, TheUserDefinedWorksheetTakesItsPopUpsAlongWithoutAQuestion) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    ASSERT_NE(w, nullptr);
    // Found by object name, so a renamed action stops the test at the assertion below.
    QAction* item = w->findChild<QAction*>(QStringLiteral("mnu_View_Item(0)"));
    ASSERT_NE(item, nullptr);
    item->trigger();  // returns at once: the pop-up stays beside the worksheet
    QApplication::processEvents();
    ObjectPopUp* popUp = openObjectPopUp(systemDiagramPopUpKind());
    ASSERT_NE(popUp, nullptr);
    EXPECT_FALSE(popUp->isModal());
    EXPECT_TRUE(session.SystemDiagramPopUpOpen);
    // A change in the pop-up is neither asked about nor kept by the unload.
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(image);
    popUp->CtrlPaste_Click();
    // Without a real change in the pop-up, the empty prompt list after the close would prove
    // nothing.
    ASSERT_TRUE(popUp->objectChanged());
    ui_->prompts.clear();

    // With the worksheet itself marked unchanged, a prompt could only concern the pop-up.
    w->WorksheetChanged = false;
    // The close and the events after it may delete the worksheet, so w is not used again.
    w->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openObjectPopUp(systemDiagramPopUpKind()), nullptr);
    EXPECT_FALSE(session.SystemDiagramPopUpOpen);
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_TRUE(session.SystemDiagramLastFile.isEmpty());
    EXPECT_FALSE(QFile::exists(settings.HomeFolder + "/Temp/tempSDOLEFile.dgm"));
    // The clipboard outlasts this test, so the picture is taken off it for whatever runs next.
    QGuiApplication::clipboard()->clear();
}
