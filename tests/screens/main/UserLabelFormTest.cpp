/*
 * Checks the dialog that renames the user-defined error source, whose label and description are
 * elements 1 and 2 of UserWorksheetLabels. The tests open the main screen on known texts and
 * follow an OK through the dialog's callback into CmdFormControl_Click, which rewrites the row's
 * button and process step. Leaving without OK must change nothing. The later tests take the user's
 * way in, by right click, menu action and F1, to see that a single non-modal dialog opens and that
 * Help shows the dialog's own page.
 */
#include "screens/main/UserLabelForm.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

#include "screens/main/ConfigurationModel.h"
#include "screens/main/MainScreenFixture.h"
#include "screens/main/MeasurementConfiguration.h"
#include "support/ContextHelpKeys.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"

namespace {

class UserLabelFormTest : public MainScreenFixture {
protected:
    // The reset comes before the two texts are planted, and the flag is cleared after them, so
    // that a test finding AnalysisChanged true later can put it down to the dialog.
    Velmoran& open() {
        ResetAnalysis(analysis, session, settings);
        analysis.root.UserWorksheetLabels[1] = QStringLiteral("Cable Loss");
        analysis.root.UserWorksheetLabels[2] = QStringLiteral("Loss in the test leads");
        session.AnalysisChanged = false;
        return openScreen();
    }
    // Button 12 and process step 9 stand for the same error source, so after OK both captions must
    // carry the same label.
    QString buttonCaption() const { return window_->table().rowButton(12)->text(); }
    QString stepCaption() const { return window_->pnl_Process_Step[9]->text(); }
};

TEST_F(UserLabelFormTest, OkStoresTheTextsAsTypedAndRenamesTheButtonAndStep) {
    struct Case {
        const char* label;
        const char* description;
        bool changed;
    };
    // The blanks around " Leads " must survive, and an empty label is taken as it is. Texts equal
    // to the planted ones must not mark the analysis as changed, even though OK was chosen.
    const Case cases[] = {{" Leads ", "Lead resistance", true},
                          {"", "Loss in the test leads", true},
                          {"Cable Loss", "Loss in the test leads", false}};
    for (const Case& c : cases) {
        Velmoran& w = open();
        // The captions are rewritten even when nothing changed.
        w.table().rowButton(12)->setText(QStringLiteral("stale"));
        w.pnl_Process_Step[9]->setText(QStringLiteral("stale"));
        // The dialog is a local with the main screen as its parent. It is destroyed at the end of
        // the pass, before the next open(), so the parent never has to delete it.
        UserLabelForm d(UserLabelForm::partsOf({analysis, session, settings}), &w,
                        [&w](const UserLabelResult& r) { w.table().CmdFormControl_Click(r); });
        EXPECT_EQ(d.txt_UserLabel[0]->text(), "Cable Loss");
        EXPECT_EQ(d.txt_UserLabel[1]->text(), "Loss in the test leads");
        d.txt_UserLabel[0]->setText(QString::fromLatin1(c.label));
        d.txt_UserLabel[1]->setText(QString::fromLatin1(c.description));
        // In this dialog mnu_Click(1) is OK and mnu_Click(2) is Cancel.
        d.mnu_Click(1);
        EXPECT_EQ(analysis.root.UserWorksheetLabels[1], c.label);
        EXPECT_EQ(analysis.root.UserWorksheetLabels[2], c.description);
        EXPECT_EQ(session.AnalysisChanged, c.changed) << c.label;
        EXPECT_EQ(buttonCaption(), c.label);
        EXPECT_EQ(stepCaption(), c.label);
    }
}

TEST_F(UserLabelFormTest, CancelAndTheCloseBoxChangeNothing) {
    Velmoran& w = open();
    const QString caption = buttonCaption();
    for (bool closeBox : {false, true}) {
        UserLabelForm d(UserLabelForm::partsOf({analysis, session, settings}), &w,
                        [&w](const UserLabelResult& r) { w.table().CmdFormControl_Click(r); });
        d.txt_UserLabel[0]->setText(QStringLiteral("Other"));
        if (closeBox)
            d.close();
        else
            d.mnu_Click(2);
        EXPECT_EQ(analysis.root.UserWorksheetLabels[1], "Cable Loss");
        EXPECT_FALSE(session.AnalysisChanged);
        EXPECT_EQ(buttonCaption(), caption);
    }
}

TEST_F(UserLabelFormTest, RightClickOnTheUserRowOpensOneDialogWithoutBlocking) {
    Velmoran& w = open();
    w.show();
    emit w.table().rowButton(12)->customContextMenuRequested(QPoint(2, 2));
    // The first request returned with its dialog still open, so this one meets it and must not add
    // a second.
    emit w.table().rowButton(12)->customContextMenuRequested(QPoint(2, 2));
    // The dialogs are found as children of the main screen. From here on the local name hides the
    // fixture's open().
    const auto open = w.findChildren<UserLabelForm*>();
    ASSERT_EQ(open.size(), 1);
    UserLabelForm* d = open.front();
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->isModal());
    EXPECT_EQ(d->windowTitle(), "User Defined Variable Description");
    EXPECT_EQ(d->pnlHeader->text(),
              "Specify a User Defined button label and analysis description.");
    EXPECT_TRUE(
        d->Lbl_Description->text().endsWith("\r\n\r\nThe description will appear in the Title Bar "
                                            "of the User Defined Error Worksheet."));
    saveScreenshot(d->grab().toImage(), QStringLiteral("user_label_form.png"));
    // Another row's button opens nothing.
    w.table().SS_RightClick(1, 11);
    EXPECT_EQ(w.findChildren<UserLabelForm*>().size(), 1);

    d->findChild<QAction*>(QStringLiteral("mnu_Help"))->trigger();
    // Help arrives as a prompt in the scripted services, so the page number can be read from its
    // text.
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_TRUE(ui_->prompts[0].text.contains("context number 258"));
    d->findChild<QAction*>(QStringLiteral("mnu(1)"))->trigger();
    // Choosing OK closes the dialog but defers its deletion, so it would still be found as a child
    // without this flush.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.findChildren<UserLabelForm*>().isEmpty());
}

// F1 in the dialogs the main screen opens opens the dialog's own Help page,
// not the main screen's.
TEST_F(UserLabelFormTest, F1OpensTheDialogsHelpPageNotTheMainScreens) {
    Velmoran& w = open();
    struct Case {
        const char* window;
        // A factory instead of a widget, so each dialog is built only when its case runs.
        std::function<std::unique_ptr<QWidget>()> open;
        const char* box;
        int page;
    };
    const Case cases[] = {
        {"user label",
         [&] {
             return std::make_unique<UserLabelForm>(UserLabelForm::partsOf(groups_), &w,
                                                    [](const UserLabelResult&) {});
         },
         "txt_UserLabel(0)", 258},
        {"measurement configuration",
         [&] {
             return std::make_unique<ConfigurationModel>(configurationPartsOf(groups_),
                                                         servicesOver(groups_), &w);
         },
         "pnl_Model(0)", 68},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // The pointer returned by open() lives to the end of this statement, so the dialog exists
        // while F1 is handled and is gone before the next case builds its own.
        EXPECT_EQ(pageOfF1In(*c.open(), c.box, *ui_), c.page);
    }
}

}  // namespace
