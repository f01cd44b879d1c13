#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include "support/TestEnvironment.h"
#include "support/WindowBindings.h"
#include "ui/CommentWindow.h"

namespace {

class CommentWindowTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
        analysis.root.RootVariableNames = {"", "Temperature", "Pressure"};
        analysis.root.RootVariableComments = {"", "Read at the bath.", "Gauge 7"};
        analysis.environment.EnvParamComments[3] = "Humidity logged hourly.";
    }
    void open(const QString& context, int index) {
        subject_ = {context};
        if (context == "User")
            analysis.root.CurrentRootVariable = index;
        else
            subject_.environmentParameter = index;
        form_ = std::make_unique<CommentForm>(CommentForm::partsOf(subject_, analysis, session));
        form_->Form_Load();
        form_->show();
        text_ = form_->findChild<QPlainTextEdit*>("txtComment");
        ASSERT_NE(text_, nullptr);
    }
    void menu(int index) {
        QAction* item = form_->findChild<QAction*>(QString("mnu(%1)").arg(index));
        ASSERT_NE(item, nullptr);
        item->trigger();
    }
    CommentSubject subject_;
    std::unique_ptr<CommentForm> form_;
    QPlainTextEdit* text_ = nullptr;
};

TEST_F(CommentWindowTest, CaptionAndTextByContext) {
    session.CommentFormLeft = 1500;
    session.CommentFormTop = 3000;
    open("User", 2);
    EXPECT_EQ(form_->pos(), QPoint(100, 200));  // twips at 15 per pixel
    EXPECT_EQ(form_->windowTitle(), "Comment:  Pressure");
    EXPECT_EQ(text_->toPlainText(), "Gauge 7");
    open("Environment", 3);
    EXPECT_EQ(form_->windowTitle(), "Comment:  Environment Parameter 3");
    EXPECT_EQ(text_->toPlainText(), "Humidity logged hourly.");
    open("Operator", 1);
    EXPECT_EQ(form_->windowTitle(), "Comment:");
    EXPECT_TRUE(text_->toPlainText().isEmpty());
    // An index outside its table leaves the text empty.
    open("User", 9);
    EXPECT_TRUE(text_->toPlainText().isEmpty());
    open("Environment", 11);
    EXPECT_TRUE(text_->toPlainText().isEmpty());
}

TEST_F(CommentWindowTest, OkStoresTheTextAndMarksOnlyAChange) {
    open("User", 1);
    menu(0);
    EXPECT_FALSE(form_->isVisible());
    EXPECT_FALSE(session.AnalysisChanged);
    EXPECT_EQ(analysis.root.RootVariableComments[1], "Read at the bath.");

    open("Environment", 3);
    text_->setPlainText("Humidity logged every minute.");
    menu(0);
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_EQ(analysis.environment.EnvParamComments[3], "Humidity logged every minute.");

    // A root variable beyond the list gets its comment all the same.
    session.AnalysisChanged = false;
    open("User", 4);
    text_->setPlainText("New variable.");
    menu(0);
    EXPECT_TRUE(session.AnalysisChanged);
    ASSERT_EQ(analysis.root.RootVariableComments.size(), 5);
    EXPECT_EQ(analysis.root.RootVariableComments[4], "New variable.");
}

TEST_F(CommentWindowTest, CancelStoresNothingAndAsksNothing) {
    open("User", 1);
    text_->setPlainText("changed");
    menu(1);
    EXPECT_FALSE(form_->isVisible());
    EXPECT_EQ(analysis.root.RootVariableComments[1], "Read at the bath.");
    EXPECT_FALSE(session.AnalysisChanged);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(CommentWindowTest, CloseBoxAsksAboutAChangedText) {
    // Unchanged: closes at once.
    open("User", 1);
    form_->close();
    EXPECT_FALSE(form_->isVisible());
    EXPECT_TRUE(ui_->prompts.empty());

    // Cancel keeps the window with the changed text.
    open("User", 1);
    text_->setPlainText("changed");
    ui_->answers = {MsgAnswer::Cancel};
    form_->close();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text,
              "Do you want to retain the changes you have made to the comments?");
    EXPECT_EQ(ui_->prompts[0].title, "Accept Changes");
    EXPECT_EQ(ui_->prompts[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(text_->toPlainText(), "changed");

    // No: closes without storing and reports the cancel.
    ui_->answers = {MsgAnswer::No};
    form_->close();
    EXPECT_FALSE(form_->isVisible());
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(analysis.root.RootVariableComments[1], "Read at the bath.");

    // Yes: as OK. Esc asks as the close box does.
    session.ErrorFlag = false;
    open("User", 1);
    text_->setPlainText("kept");
    ui_->answers = {MsgAnswer::Yes};
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(form_.get(), &esc);
    EXPECT_FALSE(form_->isVisible());
    EXPECT_EQ(analysis.root.RootVariableComments[1], "kept");
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_FALSE(session.ErrorFlag);
}

TEST_F(CommentWindowTest, CopyPasteAndUndoWorkOnTheWholeComment) {
    open("User", 2);
    QTextCursor cursor = text_->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(3, QTextCursor::KeepAnchor);  // "Gau" selected
    text_->setTextCursor(cursor);
    menu(2);
    EXPECT_EQ(QApplication::clipboard()->text(), "Gauge 7");

    QApplication::clipboard()->setText("Gauge 9, calibrated");
    cursor.setPosition(0);
    cursor.setPosition(1, QTextCursor::KeepAnchor);
    text_->setTextCursor(cursor);
    menu(3);
    EXPECT_EQ(text_->toPlainText(), "Gauge 9, calibrated");

    menu(4);
    EXPECT_EQ(text_->toPlainText(), "Gauge 7");
}

}  // namespace
