// Leaving a parameter template by the tab strip of a program started as the
// user starts it: a commit that refuses keeps the template in front and the
// analysis as it was.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <vector>

#include "document/AnalysisDocument.h"
#include "document/AnalysisReader.h"
#include "model/Screens.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/main/MainScreen.h"
#include "screens/template/ParameterTemplate.h"
#include "support/StartedProgram.h"
#include "support/WidgetDriving.h"

namespace {

class TemplateLeaveTest : public StartedProgramTest {
protected:
    void subjectWithinHalfAMillivoltShownToTenDecimals() {
        subjectWithinHalfAMillivolt(analysis, session);
        // The analyst's display precision of row 1.
        analysis.mainTable.rows[0].ErrorSourceStdUncertaintyDigits = 10;
        analysis.mainTable.rows[0].ErrorSourcePrecisionSet = -1;
    }
    static QString row1(ToolbarForm* form) {
        auto* main = qobject_cast<Velmoran*>(form->host->currentPage());
        return main ? main->table().grid()->cellText(1, 3) : QString("(no main screen)");
    }
};

// ±0.5 mV at 95 % in tolerance, normal: u = 0.0005 / 1.959963984540054 =
// 0.000255106...; the main screen shows it with 10 decimals.
TEST_F(TemplateLeaveTest, ARefusedCommitKeepsTheTemplateAndTheAnalysis) {
    ToolbarForm* form = start();
    ASSERT_NE(form, nullptr);
    subjectWithinHalfAMillivoltShownToTenDecimals();
    form->selectTab(3);
    form->selectTab(2);
    ASSERT_EQ(session.CurrentScreen, Screen::MainScreen);
    EXPECT_EQ(row1(form), "0.0002551067");

    form->selectTab(3);
    auto* t = qobject_cast<ParameterTemplate*>(form->host->currentPage());
    ASSERT_NE(t, nullptr);
    ui_->prompts.clear();
    // Cleared with Delete, then Tab.
    enterField(t->findChild<QLineEdit*>(QStringLiteral("PctInToleranceBox")));
    t->findChild<QLineEdit*>(QStringLiteral("PctInToleranceBox"))->selectAll();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(t->findChild<QLineEdit*>(QStringLiteral("PctInToleranceBox")), &del);
    leaveField(t->findChild<QLineEdit*>(QStringLiteral("PctInToleranceBox")));
    ASSERT_EQ(ui_->messageTexts(),
              std::vector<QString>{"% In-Tolerance must be greater than zero."});
    ui_->prompts.clear();
    form->selectTab(2);
    // The switch is refused, once told: the template stays, the store keeps 95 %.
    EXPECT_EQ(ui_->messageTexts(),
              std::vector<QString>{"% In-Tolerance must be greater than zero."});
    EXPECT_EQ(session.CurrentScreen, Screen::SUParameterTemplate);
    EXPECT_EQ(form->host->currentPage(), t);
    EXPECT_EQ(form->IndexTab->currentIndex(), 3);
    EXPECT_DOUBLE_EQ(analysis.records.SUParameter.PctInTolerance, 95);
    EXPECT_DOUBLE_EQ(session.TemplateParameter.PctInTolerance, 0);

    // What a save writes now is what the main screen showed.
    const QString path = scratch("leave.vlm");
    ui_->fileAnswers.push_back(path);
    ASSERT_EQ(SaveAnalysisAs(analysis, session, settings), FileOutcome::Done);

    // Put right, the template goes and the main screen shows the same row.
    typeInto(t->findChild<QLineEdit*>(QStringLiteral("PctInToleranceBox")), "95");
    form->selectTab(2);
    ASSERT_EQ(session.CurrentScreen, Screen::MainScreen);
    EXPECT_EQ(row1(form), "0.0002551067");

    // The file saved while the template refused holds what the main screen showed.
    analysis.records.SUParameter.PctInTolerance = -1;
    ASSERT_TRUE(ReadAnalysisFile(analysis, session, settings, path));
    EXPECT_DOUBLE_EQ(analysis.records.SUParameter.PctInTolerance, 95);
    EXPECT_NEAR(analysis.mainTable.rows[0].ErrorSourceStdUncertainty, 0.0005 / 1.959963984540054,
                1e-13);
}

// A name typed into a text box of the template is text: a Help item that puts
// the focus into the box, then a click on another screen's tab, keeps it.
TEST_F(TemplateLeaveTest, ATextBoxFocusedByAHelpItemKeepsItsTextOnATabClick) {
    struct Case {
        const char* box;
        int helpItem;
        int tab;
        const char* text;
    };
    const Case cases[] = {{"ParameterNameBox", 8, 4, "PARAM-C"},
                          {"ManufacturerBox", 7, 2, "ACME-7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        ToolbarForm* form = start();
        ASSERT_NE(form, nullptr);
        form->selectTab(3);
        auto* t = qobject_cast<ParameterTemplate*>(form->host->currentPage());
        ASSERT_NE(t, nullptr);
        QApplication::setActiveWindow(form);
        auto* box = t->findChild<QLineEdit*>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        box->setFocus();
        typeInto(box, QString::fromLatin1(c.text));
        ui_->prompts.clear();
        t->findChild<QAction*>(QStringLiteral("mnu_Help(%1)").arg(c.helpItem))->trigger();
        QApplication::setActiveWindow(form);
        ASSERT_EQ(form->focusWidget(), box);
        form->selectTab(c.tab);
        for (const QString& m : ui_->messageTexts())
            EXPECT_FALSE(m.contains(QStringLiteral("is not a number"))) << m.toStdString();
        const QString path = scratch(QStringLiteral("text-%1.vlm").arg(c.box));
        ui_->fileAnswers.push_back(path);
        ASSERT_EQ(SaveAnalysisAs(analysis, session, settings), FileOutcome::Done);
        ASSERT_TRUE(ReadAnalysisFile(analysis, session, settings, path));
        const QString stored = c.helpItem == 8
                                   ? analysis.records.SUParameter.ParameterName
                                   : session.ParameterItem[ParameterSide::Subject].Manufacturer;
        EXPECT_EQ(stored.toStdString(), c.text);
        TearDown();
        SetUp();
    }
}

}  // namespace
