/*
 * Drives the program's main window through its tab strip, its closing and its menus, and checks
 * what the session, the recorded prompts, the profile and the disk hold afterwards. The fixture
 * builds one shown window per test, with a counter in place of the real end of the process.
 * Answers to questions are queued in ui_ before the call that asks them, and the questions asked
 * are read back from ui_->prompts. Tests about switching put RecordingScreen into the screen
 * registry, while the others work on the program's own screens. The registry, the end handler and
 * RecordingScreen's counters outlive a single test, so SetUp and TearDown put them back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QTabBar>
#include <functional>
#include <vector>

#include "app/ToolbarForm.h"
#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "platform/Profile.h"
#include "screens/main/MainScreen.h"
#include "screens/template/ParameterTemplate.h"
#include "support/Fixtures.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "system/ui/SystemModelForm.h"
#include "system/ui/SystemModelGUI.h"
#include "tools/AnalysisDescription.h"
#include "tools/guide/AnalysisGuideScreen.h"
#include "ui/ExitProgram.h"
#include "ui/MainScreenPage.h"
#include "ui/MenuTree.h"

namespace {

// A screen that counts its commits and can refuse to be left.
class RecordingScreen final : public MainScreenPage {
public:
    // The constructor only hands on the info; the base class keeps it, and the registry test reads
    // the screen number back through info().
    RecordingScreen(const MainScreenInfo& info, QWidget* parent) : MainScreenPage(info, parent) {}
    void pressCommitButton() override { ++commits; }
    bool validateBeforeLeaving() override { return !refuseToLeave; }
    // Static because the registry creates the screens and the tests hold no pointer to them:
    // commits of different screens add up in one number. SetUp sets both members back, or they
    // would carry over into the next test.
    static inline int commits = 0;
    static inline bool refuseToLeave = false;
};

// Combines the shell fixture with the window groups the form is built over. Form and groups share
// the session, settings and analysis that the tests set directly.
class ToolbarFormTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        endedCount_ = 0;
        // An approved exit calls this handler, so a test can count the exits and go on running
        // afterwards.
        setEndProcessHandler([this] { ++endedCount_; });
        RecordingScreen::commits = 0;
        RecordingScreen::refuseToLeave = false;
        // The home folder lies in the test's scratch folder and gets a Temp folder, since an exit
        // deletes working files from there.
        settings.HomeFolder = scratch("home");
        QDir().mkpath(settings.HomeFolder + "/Temp");
        // Built last, when the handler, the counters and the home folder are in place. Form_Load
        // comes before resize and show, so the size set here is the one the tests start from.
        form_ = new ToolbarForm(groups_, servicesOver(groups_));
        form_->Form_Load();
        form_->resize(1280, 800);
        form_->show();
    }
    void TearDown() override {
        // The window goes first, while the screens' registrations and the end handler still stand.
        delete form_;
        // An empty factory takes the place of what a test registered, because the registry is not
        // part of the fixture and lives on.
        for (int n = 1; n <= 7; ++n)
            registerMainScreen(n, {});
        // The handler captured this fixture, so it has to be gone before the fixture is destroyed.
        setEndProcessHandler({});
        ShellTest::TearDown();
    }
    // Puts a RecordingScreen behind the seven screen numbers. Tests call it before their first
    // selectTab, so the pages they switch between are recorders from the start.
    void recordScreens() {
        for (int n = 1; n <= 7; ++n) {
            registerMainScreen(
                n, [](const MainScreenInfo& info, const MainScreenGroups&, const WorksheetServices&,
                      QWidget* parent) { return new RecordingScreen(info, parent); });
        }
    }

    ToolbarForm* form_ = nullptr;
    // How often the end handler ran: 0 after a refused close, 1 after an approved exit.
    int endedCount_ = 0;
};

TEST_F(ToolbarFormTest, TabStripHoldsTheSevenScreensAndAHiddenEighth) {
    QTabBar* tabs = form_->findChild<QTabBar*>("IndexTab");
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 8);
    // The blanks around the captions belong to the text and are compared too.
    const char* captions[] = {" Analysis Guide ",
                              " Analysis Description ",
                              " Main Screen ",
                              " Subject Parameter Template ",
                              " Measuring Parameter Template ",
                              " System Model ",
                              " System GUI ",
                              "Tab 7"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(tabs->tabText(i), captions[i]);
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(tabs->isTabVisible(i));
    // The eighth tab exists in the strip but is hidden, so a count of tabs gives 8 while a user
    // sees 7.
    EXPECT_FALSE(tabs->isTabVisible(7));
    EXPECT_NE(form_->findChild<QMenu*>("mnu_bogus"), nullptr);
}

TEST_F(ToolbarFormTest, NarrowScreensGetTheShortCaptions) {
    // The scale and font values have to be in the session before the second form is built and
    // loaded, as the form made in SetUp was laid out without them.
    session.ScreenScaleX = 0.8;
    session.ScreenScaleY = 0.8;
    session.TwipsPerPixelY = 15;
    session.SmallFontsFlag = false;
    ToolbarForm narrow(groups_, servicesOver(groups_));
    narrow.Form_Load();
    EXPECT_EQ(narrow.IndexTab->tabText(3), "  Subj Parameter Template  ");
    EXPECT_EQ(narrow.IndexTab->tabText(4), "  Meas Parameter Template  ");
    EXPECT_EQ(narrow.IndexTab->font().pointSizeF(), 7);
    EXPECT_FALSE(narrow.IndexTab->font().bold());
    // 0.8 x 288 twips at 15 twips per pixel
    EXPECT_EQ(narrow.IndexTab->tabRect(0).height(), 15);
}

TEST_F(ToolbarFormTest, EachTabShowsItsScreenWithItsCaption) {
    // Screens are numbered from 1 and tabs from 0, hence number - 1. A screen whose number has no
    // branch below runs into the failure at the end of the loop, so adding a screen means adding
    // its check here.
    for (const MainScreenInfo& s : mainScreens()) {
        form_->selectTab(s.number - 1);
        EXPECT_EQ(session.CurrentScreen, s.screenName);
        MainScreenPage* page = form_->host->currentPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->objectName(), s.windowName);
        // A page of the right class shows that the registry gave the screen its real window;
        // further down, a child widget is looked up as well where the class alone says little
        // about the content.
        if (s.number == 3) {
            EXPECT_NE(qobject_cast<Velmoran*>(page), nullptr);
            continue;
        }
        if (s.number == 4 || s.number == 5) {
            // The parameter templates are built: their window, not a notice.
            EXPECT_NE(qobject_cast<ParameterTemplate*>(page), nullptr);
            continue;
        }
        if (s.number == 6) {
            EXPECT_NE(qobject_cast<SystemModelForm*>(page), nullptr);
            EXPECT_NE(page->findChild<QWidget*>("ss_data"), nullptr);
            continue;
        }
        if (s.number == 2) {
            // The description: its text box and notes list, not a notice.
            EXPECT_NE(qobject_cast<form_Description*>(page), nullptr);
            EXPECT_NE(page->findChild<QWidget*>("txt_Notes"), nullptr);
            // The label of the notice shown in place of a window must be absent.
            EXPECT_EQ(page->findChild<QLabel*>("Lbl_NotAvailable"), nullptr);
            continue;
        }
        if (s.number == 7) {
            EXPECT_NE(qobject_cast<SystemModelGUI*>(page), nullptr);
            EXPECT_NE(page->findChild<QWidget*>("MetaDraw"), nullptr);
            continue;
        }
        if (s.number == 1) {
            // The guide: its tree of topics, and the main window's empty menu hidden.
            EXPECT_NE(qobject_cast<AnalysisGuideScreen*>(page), nullptr);
            EXPECT_NE(page->findChild<QWidget*>("trv_Topics"), nullptr);
            EXPECT_FALSE(form_->mnu_bogus->menuAction()->isVisible());
            continue;
        }
        ADD_FAILURE() << "screen " << s.number << " has no window of its own";
    }
}

TEST_F(ToolbarFormTest, AClickCommitsTheScreenBeingLeftAndSwitches) {
    recordScreens();
    form_->selectTab(2);  // nothing in front yet: nothing to commit
    EXPECT_EQ(RecordingScreen::commits, 0);
    EXPECT_EQ(session.CurrentScreen, "Velmoran");
    // Setting the index on the tab bar itself takes the path of a user's click, through the bar's
    // change signal.
    form_->IndexTab->setCurrentIndex(3);
    EXPECT_EQ(RecordingScreen::commits, 1);
    EXPECT_EQ(session.PreviousScreen, "Velmoran");
    EXPECT_EQ(session.CurrentScreen, "SUParameterTemplate");
    // The tab in front again: its entry is committed, the screen stays.
    MainScreenPage* before = form_->host->currentPage();
    // Called directly, because a tab bar sends no change signal when its current index is set
    // again.
    form_->IndexTab_Click(3);
    EXPECT_EQ(RecordingScreen::commits, 2);
    EXPECT_EQ(form_->host->currentPage(), before);
    // The guide commits nothing when it is left.
    form_->IndexTab->setCurrentIndex(0);
    // Leaving tab 3 for the guide made the third commit. Going on from the guide to tab 6 adds
    // none, so the count stays at 3.
    form_->IndexTab->setCurrentIndex(6);
    EXPECT_EQ(RecordingScreen::commits, 3);
}

TEST_F(ToolbarFormTest, AScreenThatRefusesToGoKeepsItsTab) {
    recordScreens();
    form_->selectTab(3);
    // Set only once the template is in front, so that the refusal meets the switch under test and
    // not the way there.
    RecordingScreen::refuseToLeave = true;
    form_->IndexTab->setCurrentIndex(2);
    EXPECT_EQ(session.CurrentScreen, "SUParameterTemplate");
    // The tab bar had already moved to 2 when the refusal came, so the form has to set it back to
    // 3 to match the screen that stayed.
    EXPECT_EQ(form_->IndexTab->currentIndex(), 3);
}

TEST_F(ToolbarFormTest, CloseFromTheProgramNeedsNoQuestion) {
    session.CurrentScreen = Screen::MainScreen;
    // The argument tells whether the user closes the window. With false the close is granted at
    // once, even with the main screen in front.
    EXPECT_TRUE(form_->QueryUnload(false));
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(ToolbarFormTest, CloseIsRoutedByTheScreenInFront) {
    // The cases with asks set put the exit question, and Cancel stops the close. The two worksheet
    // names turn the close down without a question, so the result is false for both kinds and only
    // the number of prompts tells them apart.
    struct Case {
        QString screen;
        bool asks;
    } cases[] = {{Screen::MainScreen, true},           {Screen::SystemResults, true},
                 {Screen::SystemModules, true},        {Screen::SystemGUI, true},
                 {Screen::SUParameterTemplate, true},  {Screen::MTEParameterTemplate, true},
                 {Screen::AnalysisDescription, true},  {Screen::AnalysisGuide, true},
                 {"OperatorAnalysisWorksheet", false}, {"UserErrorWorksheet", false}};
    for (const auto& c : cases) {
        // Cleared for each case, as the size checked below would otherwise add up over the loop.
        ui_->prompts.clear();
        session.CurrentScreen = c.screen;
        ui_->answers = {MsgAnswer::Cancel};
        EXPECT_FALSE(form_->QueryUnload(true)) << c.screen.toStdString();
        EXPECT_EQ(ui_->prompts.size(), c.asks ? 1u : 0u) << c.screen.toStdString();
        EXPECT_FALSE(session.ExitRequested);
        EXPECT_EQ(endedCount_, 0);
    }
}

TEST_F(ToolbarFormTest, ExitWithoutChangesAsksOnceAndWritesItsSettings) {
    session.CurrentScreen = Screen::MainScreen;
    // Values set in memory only; the checks at the end read them back from the profile, which
    // shows that the exit wrote them.
    settings.BoldFontsOption = -1;
    settings.ErrorPlotColor = 255;
    ui_->answers = {MsgAnswer::OK};
    EXPECT_TRUE(form_->QueryUnload(true));
    // A second prompt would be the question about saving, which must not come while nothing has
    // changed.
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "This will end your Velmoran session.");
    EXPECT_EQ(ui_->prompts[0].title, "Exit Velmoran");
    EXPECT_EQ(ui_->prompts[0].buttons, MsgButtons::OKCancel);
    EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(endedCount_, 1);
    EXPECT_EQ(GetProfileString("FontBoldOptions", "BoldFonts", "", 60), "-1");
    EXPECT_EQ(GetProfileString("Color Scheme", "Color_ErrPlot", "", 60), "255");
    EXPECT_EQ(GetProfileString("FileNameList", "FileList1", "<none>", 255), "<none>");
}

TEST_F(ToolbarFormTest, ExitPutsATitledAnalysisOnTheRecentList) {
    session.CurrentScreen = Screen::AnalysisGuide;
    // The blanks around the name are there on purpose: the list entry is the trimmed name joined
    // to its folder by a slash, "/data/cal.vlm".
    session.AnalysisFileName = " cal.vlm ";
    session.AnalysisFileFolder = "/data";
    ui_->answers = {MsgAnswer::OK};
    EXPECT_TRUE(form_->QueryUnload(true));
    EXPECT_EQ(GetProfileString("FileNameList", "FileList1", "", 255), "/data/cal.vlm");
}

TEST_F(ToolbarFormTest, ExitWithChangesAsksToSave) {
    session.CurrentScreen = Screen::MainScreen;
    session.AnalysisChanged = true;
    session.AnalysisFileName = "cal.vlm";
    // No: the program ends without saving.
    ui_->answers = {MsgAnswer::OK, MsgAnswer::No};
    EXPECT_TRUE(form_->QueryUnload(true));
    // The order is fixed: first the question about ending the session, then the one about saving.
    // The queued answers are used up in that order, so OK belongs to the first and No to the
    // second.
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[1].text, "Save changes to cal.vlm?");
    EXPECT_EQ(ui_->prompts[1].title, "Save Changes?");
    EXPECT_EQ(ui_->prompts[1].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(endedCount_, 1);
}

TEST_F(ToolbarFormTest, AFailedOrCancelledSaveKeepsTheProgramAndTheWork) {
    session.CurrentScreen = Screen::MainScreen;
    session.AnalysisChanged = true;
    // Yes leads to a save that fails, Cancel to none; both must end alike. The second round does
    // not set AnalysisChanged again, so it also relies on the first having left the flag alone.
    for (MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::Cancel}) {
        ui_->answers = {MsgAnswer::OK, answer};
        EXPECT_FALSE(form_->QueryUnload(true));
        // The flags an exit raises have to be down again, or the session would go on as if it were
        // still ending or in error.
        EXPECT_FALSE(session.ExitRequested);
        EXPECT_FALSE(session.ErrorFlag);
        EXPECT_TRUE(session.AnalysisChanged);
        EXPECT_EQ(endedCount_, 0);
    }
}

TEST_F(ToolbarFormTest, AConfirmedExitSkipsTheFirstQuestion) {
    // The exit has been confirmed elsewhere and nothing has changed, so neither question is left
    // to ask.
    session.ExitConfirmed = true;
    session.CurrentScreen = Screen::AnalysisDescription;
    EXPECT_TRUE(form_->QueryUnload(true));
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(endedCount_, 1);
}

TEST_F(ToolbarFormTest, ExitDeletesWorkingFilesOnlyInTheTempFolder) {
    auto touch = [](const QString& path) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("x");
    };
    // Three files, of which only the first lies in the Temp folder. The name homeTemp.usr begins
    // with the home folder's path followed by "Temp" but without the slash between them, so a
    // plain comparison of path beginnings could mistake it for a working file.
    const QString inTemp = settings.HomeFolder + "/Temp/scratch.usr";
    const QString userFile = scratch("mine.usr");
    const QString sibling = scratch("homeTemp.usr");
    touch(inTemp);
    touch(userFile);
    touch(sibling);
    session.MainScratchpadTitle = inTemp;
    session.SystemEquationLastFile = userFile;
    // The first path starts inside Temp but climbs out again: home/Temp/../../mine.usr is mine.usr
    // beside the home folder. It must be resolved before it is compared, or the user's file would
    // be deleted.
    session.RootScratchpadTitles = {settings.HomeFolder + "/Temp/../../mine.usr", sibling};
    analysis.root.RootVariableCount = 1;
    session.CurrentScreen = Screen::MainScreen;
    ui_->answers = {MsgAnswer::OK};
    EXPECT_TRUE(form_->QueryUnload(true));
    EXPECT_FALSE(QFile::exists(inTemp));
    EXPECT_TRUE(QFile::exists(userFile));
    EXPECT_TRUE(QFile::exists(sibling));
}

TEST_F(ToolbarFormTest, SessionEndKeepsUnsavedWork) {
    // The second argument tells whether the user may be asked. With false, unsaved changes alone
    // refuse the end of the session, and no prompt appears.
    EXPECT_TRUE(ToolbarForm::approveSessionEnd(groups_, false));  // nothing changed
    session.AnalysisChanged = true;
    session.AnalysisFileName = "cal.vlm";
    EXPECT_FALSE(ToolbarForm::approveSessionEnd(groups_, false));
    EXPECT_TRUE(ui_->prompts.empty());
    ui_->answers = {MsgAnswer::Cancel};
    EXPECT_FALSE(ToolbarForm::approveSessionEnd(groups_, true));
    ui_->answers = {MsgAnswer::Yes};  // the save fails
    EXPECT_FALSE(ToolbarForm::approveSessionEnd(groups_, true));
    ui_->answers = {MsgAnswer::No};
    EXPECT_TRUE(ToolbarForm::approveSessionEnd(groups_, true));
    // The first prompt is already the question about saving: the silent call above recorded none,
    // and the end of a session is not itself put to the user.
    EXPECT_EQ(ui_->prompts[0].text, "Save changes to cal.vlm?");
}

TEST_F(ToolbarFormTest, KeepsTheSizeTheScreenGivesItAcrossTemplateVisits) {
    struct Case {
        int width, height;
    };
    for (const Case& c : {Case{1280, 800}, Case{1920, 1080}}) {
        SCOPED_TRACE(c.width);
        // The scales are relative to 1024 x 768: a width of 1280 gives 1.25 and one of 1920 gives
        // 1.875. They are set before the form is built, which reads them while loading.
        session.ScreenScaleX = c.width / 1024.0;
        session.ScreenScaleY = c.height / 768.0;
        ToolbarForm form(groups_, servicesOver(groups_));
        form.Form_Load();
        form.resize(c.width, c.height);
        form.show();
        // Goes to both templates and back to the main screen after each. The round ends on tab 2,
        // which the cast to Velmoran below depends on.
        for (int tab : {2, 3, 2, 4, 2}) {
            form.selectTab(tab);
            QApplication::processEvents();
            // Carries out pending deleteLater calls, which processEvents need not do by itself, so
            // the size is measured with the pages left behind really gone.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(form.size(), QSize(c.width, c.height)) << "tab " << tab;
            const QString name = QStringLiteral("%1_%2.png").arg(tab).arg(c.width);
            saveScreenshot(form.grab().toImage(), QStringLiteral("main_window_tab") + name);
        }
        // The growth panel at the bottom of the main screen is in sight.
        auto* v = qobject_cast<Velmoran*>(form.host->currentPage());
        ASSERT_NE(v, nullptr);
        // The panel's position is relative to its parent, so its corner is mapped to the form
        // first; then the whole rectangle has to lie inside the window.
        const QRect growth(v->findChild<QFrame*>(QStringLiteral("UGrowthPanel"))->mapTo(&form, QPoint(0, 0)), v->findChild<QFrame*>(QStringLiteral("UGrowthPanel"))->size());
        EXPECT_TRUE(form.rect().contains(growth));
    }
}

TEST_F(ToolbarFormTest, TheSystemModelTabsNameTheirScreenFromTheFirstVisit) {
    session.AnalysisFileName = QStringLiteral("(Untitled)");
    // The guide is shown first so that a title running one switch behind would still name it and
    // fail the check.
    form_->selectTab(0);
    form_->selectTab(5);
    EXPECT_TRUE(form_->windowTitle().startsWith("(Untitled) - System Model Screen - "))
        << form_->windowTitle().toStdString();
    form_->selectTab(6);
    // For the second System Model tab only the names of the two screens shown before are ruled
    // out, again to catch a title left behind.
    EXPECT_FALSE(form_->windowTitle().contains("Analysis Guide"))
        << form_->windowTitle().toStdString();
    EXPECT_FALSE(form_->windowTitle().contains("System Model Screen"))
        << form_->windowTitle().toStdString();
}

TEST_F(ToolbarFormTest, TheTitleNamesTheOpenAnalysis) {
    QDir().mkpath(scratch("cal"));
    // A copy in the scratch folder is opened, so the fixture file itself is not touched by the
    // saving that follows.
    ASSERT_TRUE(QFile::copy(fixturePath("/analysis_defaults.vlm"), scratch("cal/Balance.vlm")));
    ResetAnalysis(analysis, session, settings);
    session.AnalysisFileName = QStringLiteral("(Untitled)");
    form_->selectTab(2);
    auto* v = qobject_cast<Velmoran*>(form_->host->currentPage());
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(form_->windowTitle().startsWith("(Untitled) - Main Screen - "))
        << form_->windowTitle().toStdString();

    // The file dialog takes its answer from this queue, so the name has to be there before the
    // menu item is triggered. Item 2 of this menu is Open, item 4 Save As.
    ui_->fileAnswers = {scratch("cal/Balance.vlm")};
    findMenuItem(v, "mnu_File_Action", 2)->trigger();
    EXPECT_TRUE(form_->windowTitle().startsWith("Balance.vlm - Main Screen - "))
        << form_->windowTitle().toStdString();

    ui_->fileAnswers = {scratch("cal/Balance 2.vlm")};
    findMenuItem(v, "mnu_File_Action", 4)->trigger();
    ASSERT_TRUE(QFile::exists(scratch("cal/Balance 2.vlm")));
    EXPECT_TRUE(form_->windowTitle().startsWith("Balance 2.vlm - Main Screen - "))
        << form_->windowTitle().toStdString();

    // The templates show it too, and their Save As renames it.
    form_->selectTab(3);
    QWidget* t = form_->host->currentPage();
    EXPECT_TRUE(form_->windowTitle().startsWith("Balance 2.vlm - Subject Parameter Template - "))
        << form_->windowTitle().toStdString();
    ui_->fileAnswers = {scratch("cal/Balance 3.vlm")};
    // The template's file menu has another name than the main screen's, yet its Save As must
    // change the same session's file name.
    findMenuItem(t, "mnu_File", 4)->trigger();
    EXPECT_TRUE(form_->windowTitle().startsWith("Balance 3.vlm - Subject Parameter Template - "))
        << form_->windowTitle().toStdString();
    // A change of screen keeps the new file name and replaces only the screen's part of the title.
    form_->selectTab(0);
    EXPECT_TRUE(form_->windowTitle().startsWith("Balance 3.vlm - Analysis Guide - "))
        << form_->windowTitle().toStdString();
}

TEST_F(ToolbarFormTest, TheScreensMenusCarryTheDesktopsStandardKeys) {
    struct Item {
        const char* name;
        int index;
        QKeySequence::StandardKey key;
    };
    // The main screen and the templates name and number their menu items differently, Print being
    // mnu_Print 1 here and mnu_File 16 there, so each has a list of its own. Both templates share
    // the second list.
    const std::vector<Item> mainItems = {{"mnu_File_Action", 1, QKeySequence::New},
                                         {"mnu_File_Action", 2, QKeySequence::Open},
                                         {"mnu_File_Action", 3, QKeySequence::Save},
                                         {"mnu_File_Action", 4, QKeySequence::SaveAs},
                                         {"mnu_Print", 1, QKeySequence::Print},
                                         {"mnu_Exit", -1, QKeySequence::Quit},
                                         {"mnu_Help_Action", 2, QKeySequence::HelpContents}};
    const std::vector<Item> templateItems = {
        {"mnu_File", 1, QKeySequence::New},         {"mnu_File", 2, QKeySequence::Open},
        {"mnu_File", 3, QKeySequence::Save},        {"mnu_File", 4, QKeySequence::SaveAs},
        {"mnu_File", 16, QKeySequence::Print},      {"mnu_Exit", -1, QKeySequence::Quit},
        {"mnu_Help", 0, QKeySequence::HelpContents}};
    for (int tab : {2, 3, 4}) {
        SCOPED_TRACE(tab);
        form_->selectTab(tab);
        QWidget* page = form_->host->currentPage();
        for (const Item& it : tab == 2 ? mainItems : templateItems) {
            SCOPED_TRACE(menuItemName(it.name, it.index).toStdString());
            QAction* a = findMenuItem(page, it.name, it.index);
            ASSERT_NE(a, nullptr);
            // Save As has Ctrl+Shift+S also where the desktop names no key.
            if (it.key == QKeySequence::SaveAs)
                EXPECT_TRUE(a->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Shift+S"))));
            else
                EXPECT_EQ(a->shortcuts(), QKeySequence::keyBindings(it.key));
        }
        // The Parts' own Edit keys stay.
        EXPECT_EQ(findMenuItem(page, tab == 2 ? "mnu_Edit_Action" : "mnu_Edit", 2)->shortcut(),
                  QKeySequence(QStringLiteral("Ctrl+C")));

        // The key works wherever the focus is on the screen: Open asks for a file.
        ui_->prompts.clear();
        // The grid or a text box gets the focus because such widgets handle keys themselves and
        // could swallow the shortcut.
        QWidget* focus = page->findChild<QWidget*>(tab == 2 ? "SS" : "ManufacturerBox");
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(pressShortcut(focus, QKeySequence(QKeySequence::Open)));
        ASSERT_FALSE(ui_->prompts.empty());
        // The title of the last prompt shows that the key reached Open and not some other command
        // that asks for a file.
        EXPECT_EQ(ui_->prompts.back().title, "Open Analysis File");
    }
}

// Alt+G and one letter reach the same screen from every screen: each target
// has one access key wherever it is listed, and no letter serves twice in one
// Go To menu.
TEST_F(ToolbarFormTest, GoToGivesEachScreenOneLetterOnEveryScreen) {
    // Maps a caption without its ampersand to the letter it was first seen with. It lives across
    // the tabs, while inMenu starts anew for each menu, since a letter may not repeat within one
    // menu.
    QHash<QString, QChar> letterOf;
    int menus = 0;
    for (int tab = 0; tab < 7; ++tab) {
        form_->selectTab(tab);
        QWidget* page = form_->host->currentPage();
        ASSERT_NE(page, nullptr);
        for (QMenu* goTo : page->findChildren<QMenu*>()) {
            if (goTo->title() != QStringLiteral("&Go To"))
                continue;
            ++menus;
            QSet<QChar> inMenu;
            for (QAction* a : goTo->actions()) {
                const QString caption = a->text();
                const qsizetype amp = caption.indexOf(u'&');
                if (a->isSeparator() || caption.isEmpty())
                    continue;
                SCOPED_TRACE(QStringLiteral("tab %1: %2").arg(tab).arg(caption).toStdString());
                // Checked before the next line, which reads the character after the ampersand.
                ASSERT_GE(amp, 0);
                // From a caption such as "Mai&n Screen" the ampersand is at 3, and the character
                // at 4 gives the letter N. Upper case makes "&n" and "&N" the same key.
                const QChar letter = caption[amp + 1].toUpper();
                EXPECT_FALSE(inMenu.contains(letter));
                inMenu.insert(letter);
                const QString target = QString(caption).remove(u'&');
                if (letterOf.contains(target))
                    EXPECT_EQ(letterOf[target], letter);
                else
                    letterOf.insert(target, letter);
            }
        }
    }
    // Guards against an empty pass: if the menus were not found by their title, the loops above
    // would check nothing and still succeed.
    EXPECT_GE(menus, 7);
    EXPECT_EQ(letterOf.value(QStringLiteral("Main Screen")), u'N');
    EXPECT_EQ(letterOf.value(QStringLiteral("Measuring Parameter Template")), u'M');
}

TEST_F(ToolbarFormTest, Screenshot) {
    form_->selectTab(2);
    QApplication::processEvents();
    // Taken from the whole form and not from the page alone, so the tab strip is in the picture
    // too.
    const QImage shot = form_->grab().toImage();
    EXPECT_EQ(shot.width(), 1280);
    expectShowsWindow(*form_, shot);
    saveScreenshot(shot, "main-window.png");
}

}  // namespace

// The screens stand behind the one registry of screen windows: a window put
// there is what the tab strip and both Go To menus reach.
TEST_F(ToolbarFormTest, ScreensAreReachedThroughTheirRegistryFromEveryCaller) {
    // The main screen and the templates stay real, as their Go To menus are under test; the other
    // four screens become recorders that can tell their number.
    registerMainScreenVelmoran({});
    registerParameterTemplate();
    for (int n : {1, 2, 6, 7}) {
        registerMainScreen(
            n, [](const MainScreenInfo& info, const MainScreenGroups&, const WorksheetServices&,
                  QWidget* parent) { return new RecordingScreen(info, parent); });
    }
    const auto shown = [this] {
        // RecordingScreen declares no Q_OBJECT, so dynamic_cast is needed here. A page that is no
        // recorder gives 0, a number no caller expects.
        auto* page = dynamic_cast<RecordingScreen*>(form_->host->currentPage());
        return page ? page->info().number : 0;
    };
    struct Caller {
        const char* name;
        std::function<void()> go;
        int screen;
    };
    // Brings the main screen to the front first, so each call starts from the same place whatever
    // screen the caller before it reached.
    const auto fromMain = [this](int index) {
        form_->selectTab(2);
        auto* main = qobject_cast<Velmoran*>(form_->host->currentPage());
        ASSERT_NE(main, nullptr);
        main->mnu_Window_Action_Click(index);
    };
    const auto fromTemplate = [this](int index) {
        form_->selectTab(3);
        auto* t = qobject_cast<ParameterTemplate*>(form_->host->currentPage());
        ASSERT_NE(t, nullptr);
        t->mnu_GoTo_Click(index);
    };
    // The last number is the screen expected, not the menu index. The two menus count differently:
    // index 7 leads to screen 7 from the main screen but to screen 6 from a template, whose entry
    // for screen 7 is index 8.
    const std::vector<Caller> callers = {
        {"tab 1", [this] { form_->selectTab(0); }, 1},
        {"tab 2", [this] { form_->selectTab(1); }, 2},
        {"tab 6", [this] { form_->selectTab(5); }, 6},
        {"tab 7", [this] { form_->selectTab(6); }, 7},
        {"main Go To 0", [&] { fromMain(0); }, 1},
        {"main Go To 1", [&] { fromMain(1); }, 2},
        {"main Go To 6", [&] { fromMain(6); }, 6},
        {"main Go To 7", [&] { fromMain(7); }, 7},
        {"template Go To 0", [&] { fromTemplate(0); }, 1},
        {"template Go To 1", [&] { fromTemplate(1); }, 2},
        {"template Go To 7", [&] { fromTemplate(7); }, 6},
        {"template Go To 8", [&] { fromTemplate(8); }, 7},
    };
    for (const Caller& c : callers) {
        c.go();
        EXPECT_EQ(shown(), c.screen) << c.name;
    }
}
