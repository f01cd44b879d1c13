// The topic window that the worksheets open from their Help menus, and its
// "Go to Analysis Guide", which closes the worksheet as its Cancel does and
// shows the topic on the guide screen.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QTreeWidget>

#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "screens/ScreenSwitcher.h"
#include "screens/main/MainScreen.h"
#include "support/ModalWindowDriver.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WindowBindings.h"
#include "support/WorksheetOnStack.h"
#include "tools/AnalysisGuideTopic.h"
#include "tools/guide/AnalysisGuideScreen.h"
#include "tools/guide/AnalysisGuideTopicWindow.h"
#include "tools/guide/GuideFixtures.h"
#include "tools/guide/GuideTopicPane.h"
#include "ui/MainScreenPage.h"
#include "worksheets/computation/DataReductionWorksheet.h"
#include "worksheets/operator/OperatorAnalysisWorksheet.h"
#include "worksheets/sampling/DataAcquisitionWorksheet.h"
#include "worksheets/stress/ShippingErrorWorksheet.h"

namespace {

const QStringList kTopics = {
    "Estimating Operator Bias Uncertainty", "Estimating Digital Sampling Uncertainty",
    "Estimating Computation Error Uncertainty",
    "Estimating Uncertainty due to Shipping and Handling Stress", "Why Estimate Uncertainty"};

class AnalysisGuideTopicTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
        QDir().mkpath(settings.HomeFolder + "/Temp");
        ResetAnalysis(analysis, session, settings);
        writeGuideTestArchive(settings, guideTestMembers(kTopics));
    }
    void TearDown() override {
        host_.reset();
        settle();
        for (int n = 1; n <= 7; ++n)
            registerMainScreen(n, {});
        ShellTest::TearDown();
    }
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // The main screen in front, as when a worksheet is opened from it.
    void loadMainScreen() {
        settings.DisplayBackColor = 0xFFFFFF;
        registerAnalysisGuideScreen();
        registerMainScreenVelmoran({});
        host_ = std::make_unique<ScreenHost>(servicesOver(groups_));
        host_->resize(1200, 760);
        session.CurrentScreen.clear();
        ASSERT_TRUE(ShowMainScreen(groups_, 3));
        session.CurrentScreen = Screen::MainScreen;
    }
    std::unique_ptr<ScreenHost> host_;
};

TEST_F(AnalysisGuideTopicTest, TwoThirdsOfTheScreenCentred) {
    EXPECT_EQ(AnalysisGuideTopic::windowRectFor(QSize(15360, 11520)),
              QRect(2560, 1920, 10240, 7680));
    // Halves go to the even neighbour.
    EXPECT_EQ(AnalysisGuideTopic::windowRectFor(QSize(1001, 10)).width(), 667);
    EXPECT_EQ(AnalysisGuideTopic::windowRectFor(QSize(15, 15)), QRect(2, 2, 10, 10));
}

TEST_F(AnalysisGuideTopicTest, ShowsItsTopicAndOnlyOKWhileTheNavigatorIsOpen) {
    for (bool navigator : {false, true}) {
        SCOPED_TRACE(navigator);
        session.NavigatorOpen = navigator;
        AnalysisGuideTopic w(AnalysisGuideTopic::partsOf(groups_), "Why Estimate Uncertainty?",
                             "A Caption", nullptr);
        EXPECT_EQ(w.windowTitle(), "A Caption");
        EXPECT_EQ(w.txt_Contents->toPlainText(), "Text of Why Estimate Uncertainty");
        EXPECT_TRUE(w.mnuOK->isVisible());
        EXPECT_EQ(w.mnu->isVisible(), !navigator);
        EXPECT_EQ(w.mnu->text(), "&Go to Analysis Guide");
        w.mnuOK->trigger();
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    session.NavigatorOpen = false;
    // A topic the archive lacks says so.
    AnalysisGuideTopic missing(AnalysisGuideTopic::partsOf(groups_), "Report Options",
                               "Report Options", nullptr);
    EXPECT_EQ(missing.txt_Contents->toPlainText(), "The topic Report Options is not available.");
}

// Each worksheet's Help item opens its topic; "Go to Analysis Guide" closes
// the worksheet through its Cancel and shows the topic on the guide.
struct WorksheetCaller {
    const char* name;
    QString topic;
    QString caption;
    std::function<void(std::function<void(QWidget*)>)> open;
};

template <class W>
std::function<void(std::function<void(QWidget*)>)> onStackWorksheet(const StateGroups& groups,
                                                                    void (W::*help)(int),
                                                                    int item) {
    return [groups, help, item](std::function<void(QWidget*)> during) {
        std::optional<W> held;
        W& w = emplaceWorksheet(held, groups);
        w.show();
        during(&w);
        (w.*help)(item);
    };
}

TEST_F(AnalysisGuideTopicTest, EachWorksheetsTopicGoesOnToTheGuide) {
    const std::vector<WorksheetCaller> callers = {
        {"operator", kTopics[0], kTopics[0],
         [this](std::function<void(QWidget*)> during) {
             OperatorAnalysisWorksheet* w =
                 ShowOperatorAnalysisWorksheet(groups_, servicesOver(groups_), {});
             settle();
             during(w);
             w->mnu_HelpTopic_Click(3);
             settle();
         }},
        {"digital sampling", kTopics[1], kTopics[1],
         onStackWorksheet(groups_, &DataAcquisitionWorksheet::mnu_HelpTopic_Click, 4)},
        {"computation", kTopics[2], "Computation Error Uncertainty",
         onStackWorksheet(groups_, &DataReductionWorksheet::mnu_Help_Click, 4)},
        {"stress", kTopics[3], "Stress Response Uncertainty",
         onStackWorksheet(groups_, &ShippingErrorWorksheet::mnu_Help_Option_Click, 4)},
    };
    for (const WorksheetCaller& c : callers) {
        SCOPED_TRACE(c.name);
        loadMainScreen();
        session.ErrorFlag = false;
        QPointer<QWidget> worksheet;
        QString caption, text;
        bool worksheetClosed = false, cancelled = false;
        ModalWindowDriver<AnalysisGuideTopic> driver([&](AnalysisGuideTopic* t) {
            caption = t->windowTitle();
            text = t->txt_Contents->toPlainText();
            t->mnu->trigger();
            worksheetClosed = !worksheet || !worksheet->isVisible();
            if (auto* dialog = qobject_cast<QDialog*>(worksheet.data()))
                cancelled = dialog->result() == QDialog::Rejected;
            else
                cancelled = worksheetClosed;
        });
        c.open([&](QWidget* w) { worksheet = w; });
        settle();
        EXPECT_EQ(driver.seen, 1);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(text, "Text of " + c.topic);
        EXPECT_TRUE(worksheetClosed);
        // Closed as its Cancel closes it: its opener gets no result.
        EXPECT_TRUE(cancelled);
        EXPECT_EQ(session.CurrentScreen, Screen::AnalysisGuide);
        AnalysisGuideScreen* guide = AnalysisGuideScreen::instance();
        ASSERT_NE(guide, nullptr);
        ASSERT_NE(guide->trv_Topics->currentItem(), nullptr);
        EXPECT_EQ(guide->trv_Topics->currentItem()->text(0), c.topic);
        EXPECT_EQ(guide->pnl_ContentsHdr->text(), c.topic);
        EXPECT_EQ(guide->txt_Contents->toPlainText(), "Text of " + c.topic);

        // Once more with the guide in front: harmless, the same topic.
        AnalysisGuideTopic again(AnalysisGuideTopic::partsOf(groups_), c.topic, c.caption, nullptr);
        again.mnu->trigger();
        settle();
        EXPECT_EQ(AnalysisGuideScreen::instance(), guide);
        EXPECT_EQ(guide->pnl_ContentsHdr->text(), c.topic);
        host_.reset();
        settle();
    }
}

TEST_F(AnalysisGuideTopicTest, AWorksheetKeptByItsQuestionKeepsTheTopicWindowToo) {
    loadMainScreen();
    OperatorAnalysisWorksheet* w =
        ShowOperatorAnalysisWorksheet(groups_, servicesOver(groups_), {});
    settle();
    ASSERT_NE(w, nullptr);
    w->CorrelationBox->setText("0.5");  // a change: its Cancel asks
    bool topicStayed = false, sheetStayed = false;
    ModalWindowDriver<AnalysisGuideTopic> driver([&](AnalysisGuideTopic* t) {
        ui_->answers.push_back(MsgAnswer::Cancel);
        t->mnu->trigger();
        topicStayed = t->isVisible();
        sheetStayed = w->isVisible();
        t->mnuOK->trigger();
    });
    w->mnu_HelpTopic_Click(3);
    EXPECT_EQ(driver.seen, 1);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Changes Made");
    EXPECT_TRUE(topicStayed);
    EXPECT_TRUE(sheetStayed);
    EXPECT_EQ(AnalysisGuideScreen::instance(), nullptr);
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
    ui_->answers.push_back(MsgAnswer::No);
    w->mnu_Exit_Click(2);
    settle();
}

TEST_F(AnalysisGuideTopicTest, LooksRightOverAWorksheet) {
    ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(groups_), servicesOver(groups_));
    w.resize(1000, 700);
    w.show();
    ModalWindowDriver<AnalysisGuideTopic> driver([&](AnalysisGuideTopic* t) {
        QCoreApplication::processEvents();
        const QImage shot = t->grab().toImage();
        expectShowsWindow(*t, shot);
        saveScreenshot(shot, "guide-topic-window.png");
        EXPECT_FALSE(t->txt_Contents->horizontalScrollBar()->isVisible());
        t->mnuOK->trigger();
    });
    w.mnu_Help_Option_Click(4);
    EXPECT_EQ(driver.seen, 1);
}

}  // namespace

namespace {

// As the analyst does it: the worksheet opened modally from its row of the
// main screen, its topic window over it, and on to the guide.
TEST_F(AnalysisGuideTopicTest, FromAWorksheetOpenedByTheMainScreenOnToTheGuide) {
    loadMainScreen();
    Velmoran* main = Velmoran::instance();
    ASSERT_NE(main, nullptr);
    ModalWindowDriver<DataReductionWorksheet> worksheet(
        [](DataReductionWorksheet* w) { w->mnu_Help_Click(4); });
    ModalWindowDriver<AnalysisGuideTopic> topic([](AnalysisGuideTopic* t) { t->mnu->trigger(); });
    main->table().SS_ButtonClicked(1, 9);
    settle();
    EXPECT_EQ(worksheet.seen, 1);
    EXPECT_EQ(topic.seen, 1);
    EXPECT_EQ(session.CurrentScreen, Screen::AnalysisGuide);
    AnalysisGuideScreen* guide = AnalysisGuideScreen::instance();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(host_->currentPage(), guide);
    EXPECT_EQ(guide->pnl_ContentsHdr->text(), kTopics[2]);
    EXPECT_EQ(guide->txt_Contents->toPlainText(), "Text of " + kTopics[2]);
    EXPECT_EQ(Velmoran::instance(), nullptr);
}

}  // namespace
