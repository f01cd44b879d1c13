/*
 * Drives the report options dialog through its grid, boxes and menus, and checks what reaches the
 * session, the analysis, the settings file, the preview and the printer. The fixture installs
 * handlers that record previewed and printed text, so no real printer or preview window takes
 * part. A test first prepares the analysis and session, then calls open(), because the dialog
 * offers its rows and commands from that state and from the current screen. A printer answer must
 * be in place before Print is clicked. Closing the dialog reports to the main screen's receiver,
 * which the tests read as a list of codes.
 */
#include "reports/ReportOptions.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <memory>
#include <vector>

#include "app/Startup.h"
#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "platform/TextFile.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/ReportProgress.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ReportItemsFixture.h"
#include "support/Screenshots.h"
#include "support/SeamSpy.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WindowBindings.h"
#include "tools/NotesEditor.h"
#include "ui/SharedResources.h"

namespace {

// The printer dialog answered with a number of copies; every printed copy
// is kept with the analysis report header flag it was printed with.
struct PrintedCopy {
    QString text;
    bool header;
};
class RecordingPrinter final : public ReportPrinter {
public:
    // failingCopy counts from 1, and the default 0 matches no copy, so every copy then succeeds.
    RecordingPrinter(const Session& session, int copies, std::vector<PrintedCopy>* printed,
                     int failingCopy = 0)
        : session_(session), copies_(copies), failingCopy_(failingCopy), printed_(printed) {}
    int copies() const override { return copies_; }
    bool printCopy(const ReportDocument& document) override {
        printed_->push_back({document.plainText(), session_.AnalysisReportHeader});
        // The copy is recorded before the comparison, so a failing copy is in the list too. With
        // failingCopy 2 the first call sees size 1 and returns true, the second sees size 2 and
        // returns false. The count is that of the shared list, so it runs on if one test prints
        // twice.
        return int(printed_->size()) != failingCopy_;
    }

private:
    // Held by reference so that the header flag is read at the moment each copy is printed, not
    // when the printer was made.
    const Session& session_;
    int copies_;
    int failingCopy_;
    // Not owned. The list belongs to the fixture and outlives the printer, which the caller of the
    // handler destroys.
    std::vector<PrintedCopy>* printed_;
};

class ReportOptionsTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The separators are fixed before they are put to use, so numbers in the reports do not
        // depend on the machine's locale.
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
        settings.HomeFolder = scratch("home");
        QDir().mkpath(settings.HomeFolder);
        ResetAnalysis(analysis, session, settings);
        loadReportWords(settings);
        // The handler captures the fixture, so TearDown has to clear it before the fixture is
        // gone.
        setPreviewHandler([this](const ReportDocument& d) { previewed_ << d.plainText(); });
    }
    void TearDown() override {
        // The dialog goes first, while the handlers, the shared resources and the groups it was
        // built over still exist.
        dialog_.reset();
        setPreviewHandler({});
        setReportPrinterHandler({});
        setReportInsertionReceiver({});
        SharedResources::unload();
        ShellTest::TearDown();
    }
    // Shows a new dialog as if called from the given screen. The previous dialog is destroyed on
    // assignment, so a reference from an earlier open() must not be used afterwards. Session and
    // analysis are left as they are, which lets a test open twice and see what was remembered.
    PrintOpt& open(const QString& screen = Screen::MainScreen) {
        session.CurrentScreen = screen;
        // The main screen's receiver, recording each report by its code.
        dialog_ = std::make_unique<PrintOpt>(
            PrintOpt::partsOf(groups_), PrintOpt::hostOver(groups_, servicesOver(groups_)),
            &mainScreen_, [this](const ReportOptionsResult&) {
                pressed_.push_back(FormCommand::ReportOptionsClosed);
            });
        dialog_->show();
        // Lets the pending show and layout events run, so that visibility and sizes can be checked
        // right after open().
        QApplication::processEvents();
        return *dialog_;
    }
    // Sets the answer of the printer dialog for the next prints. The numbers are captured by value
    // because the handler runs after this function has returned.
    void printWith(int copies, int failingCopy = 0) {
        setReportPrinterHandler([this, copies, failingCopy]() -> std::unique_ptr<ReportPrinter> {
            // A null printer stands for a cancelled printer dialog.
            if (copies == 0)
                return nullptr;
            return std::make_unique<RecordingPrinter>(session, copies, &printed_, failingCopy);
        });
    }
    static void click(SpreadGrid* ss, int row, int column) {
        // Turns the value over as a mouse click would and leaves the dialog to react. Clicking the
        // same cell twice therefore checks and unchecks it, and the dialog may undo the change at
        // once.
        ss->setCheckValue(row, column, !ss->checkValue(row, column));
    }
    static void key(QWidget* w, int k, const QString& text = QString()) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        // sendEvent delivers the press before it returns, so the box can be checked on the next
        // line.
        QApplication::sendEvent(w, &press);
    }
    static void type(QLineEdit* box, const QString& text) {
        // The key code comes from the upper-case letter and the text from the letter itself: 'a'
        // is sent as code 65, which is Qt::Key_A, with the text "a".
        for (const QChar ch : text)
            key(box, ch.toUpper().unicode(), QString(ch));
    }

    // Parent of the dialog. It is declared before dialog_ so that it is destroyed after it; the
    // other way round the parent would delete a dialog that the unique_ptr still owns.
    QWidget mainScreen_;
    std::vector<int>
        pressed_;  // not QList: comparing two empty QLists passes memcmp a null pointer
    QStringList previewed_;
    std::vector<PrintedCopy> printed_;
    std::unique_ptr<PrintOpt> dialog_;
};

// Without data a row has no check cell in column 1 and its name is grey. Select is visible here
// because the dialog was opened from the analysis description, but with nothing to report it stays
// disabled like Print and Preview.
TEST_F(ReportOptionsTest, ANewAnalysisOffersNoItemAndNoReportCommand) {
    session.CurrentScreen = Screen::AnalysisDescription;
    PrintOpt& d = open(Screen::AnalysisDescription);
    for (int r = 1; r <= kReportItemCount; ++r) {
        SCOPED_TRACE(r);
        EXPECT_FALSE(d.ss->isCheckCell(r, 1));
        EXPECT_EQ(d.ss->cellText(r, 2), reportItemName(r));
        EXPECT_EQ(d.ss->cellForeColor(r, 2), QColor(192, 192, 192));
    }
    EXPECT_FALSE(d.mnu_Print->isEnabled());
    EXPECT_FALSE(d.mnu_View->isEnabled());
    EXPECT_FALSE(d.mnu_Select->isEnabled());
    EXPECT_TRUE(d.mnu_Select->isVisible());
    EXPECT_EQ(d.ss->colHeaderText(5), "Include\nPareto");
}

TEST_F(ReportOptionsTest, MainItemsLeadTheirSubItemsNotesAndPareto) {
    fillEveryReportItem(analysis, session);
    // Leaves the equipment list empty, the case of a sub-item without data: row 16 must stay grey
    // even when its main item in row 12 is included.
    analysis.mainTable.EquipmentListCount[0] = 0;
    analysis.root.RootVariableCount = 3;  // a Pareto chart for the multivariate item
    session.ReportNotesSelected[3] = -1;  // the subject template includes its notes
    PrintOpt& d = open();
    SpreadGrid* ss = d.ss;
    EXPECT_FALSE(d.mnu_Select->isVisible());

    // Including a main item does two things: sub-items 13 to 15 turn from grey to black, and the
    // row itself gains cells in columns 3 to 5 for including notes, viewing notes and including
    // the Pareto chart.
    click(ss, 12, 1);
    for (int r = 13; r <= 15; ++r)
        EXPECT_EQ(ss->cellForeColor(r, 2), QColor(0, 0, 0)) << r;
    EXPECT_EQ(ss->cellForeColor(16, 2), QColor(192, 192, 192));
    EXPECT_TRUE(ss->isCheckCell(12, 3));
    EXPECT_TRUE(ss->isCheckCell(12, 4));
    EXPECT_TRUE(ss->isCheckCell(12, 5));
    EXPECT_FALSE(ss->isCheckCell(3, 3));  // not included yet
    EXPECT_TRUE(d.mnu_Print->isEnabled());
    click(ss, 16, 2);
    EXPECT_FALSE(ss->checkValue(16, 2));  // greyed: the click is undone
    click(ss, 14, 2);
    EXPECT_TRUE(ss->checkValue(14, 2));

    // Unchecking the main item must also clear the check just set in row 14. Otherwise a greyed
    // sub-item would stay selected. It was the last included item, so Print is disabled again.
    click(ss, 12, 1);
    EXPECT_FALSE(ss->checkValue(14, 2));
    EXPECT_EQ(ss->cellForeColor(14, 2), QColor(192, 192, 192));
    for (int c = 3; c <= 5; ++c)
        EXPECT_FALSE(ss->isCheckCell(12, c)) << c;
    EXPECT_FALSE(d.mnu_Print->isEnabled());

    // Module reports only under the system analysis.
    click(ss, 19, 2);
    EXPECT_FALSE(ss->checkValue(19, 2));
    click(ss, 18, 1);
    EXPECT_FALSE(ss->isCheckCell(18, 3));  // the system notes go with the module reports
    click(ss, 19, 2);
    EXPECT_TRUE(ss->checkValue(19, 2));
    EXPECT_TRUE(ss->isCheckCell(19, 3));
    EXPECT_FALSE(ss->isCheckCell(19, 4));
    EXPECT_TRUE(ss->isCheckCell(19, 5));
    click(ss, 18, 1);
    EXPECT_FALSE(ss->checkValue(19, 2));
    EXPECT_FALSE(ss->isCheckCell(19, 3));

    // The notes that the template includes come checked with the item.
    click(ss, 3, 1);
    // The -1 stored for item 3 before opening shows up as a checked notes cell as soon as the item
    // is included.
    EXPECT_TRUE(ss->checkValue(3, 3));
    EXPECT_FALSE(ss->isCheckCell(3, 5));

    // The notes view cell opens the item's notes.
    SeamSpy notes(setNotesEditor);
    QString key;
    notes.whenOpened = [&key](QWidget*, const QString& contextKey) { key = contextKey; };
    click(ss, 5, 1);
    click(ss, 5, 4);
    EXPECT_EQ(notes.opened, 1);
    EXPECT_EQ(key, "RandomErrorWorksheet");
    // Opening the notes also moves the session to the item concerned, here parameter 2 for row 5.
    // Below, row 7 likewise changes the current module from 3 to 12.
    EXPECT_EQ(session.DataEntryParameter, 2);
    // The sampling notes are the main analysis's, whatever module was shown.
    session.CurrentModule = 3;
    click(ss, 7, 1);
    click(ss, 7, 4);
    EXPECT_EQ(notes.opened, 2);
    EXPECT_EQ(key, "SamplingErrorWorksheet");
    EXPECT_EQ(session.CurrentModule, 12);
}

TEST_F(ReportOptionsTest, OkRemembersTheChecksUntilNewOrOpen) {
    fillEveryReportItem(analysis, session);
    PrintOpt& d = open();
    click(d.ss, 1, 1);
    // Row 2 is a sub-item of row 1, so its check sits in column 2 and can be set only after row 1
    // is included.
    click(d.ss, 2, 2);
    click(d.ss, 1, 3);
    d.chkInclude[1]->click();
    // Argument 0 is OK and 1 is Cancel.
    d.mnu_Exit_Click(0);
    EXPECT_TRUE(session.ReportSectionSelected[1]);
    EXPECT_TRUE(session.ReportSectionSelected[2]);
    // Sections are remembered as true or false, but the notes and Pareto choices as numbers, with
    // -1 for chosen.
    EXPECT_EQ(session.ReportNotesSelected[1], -1);

    PrintOpt& again = open();
    EXPECT_TRUE(again.ss->checkValue(1, 1));
    EXPECT_TRUE(again.ss->checkValue(2, 2));
    EXPECT_TRUE(again.ss->checkValue(1, 3));
    EXPECT_TRUE(again.chkInclude[1]->isChecked());
    again.mnu_Exit_Click(1);

    ResetAnalysis(analysis, session, settings);
    // The reset also empties the analysis. It is filled again so that the rows can be checked at
    // all; an unchecked row then proves that the choice was forgotten and not merely unavailable.
    fillEveryReportItem(analysis, session);
    PrintOpt& fresh = open();
    EXPECT_FALSE(fresh.ss->checkValue(1, 1));
    EXPECT_FALSE(fresh.ss->checkValue(2, 2));
    EXPECT_FALSE(fresh.chkInclude[1]->isChecked());
}

TEST_F(ReportOptionsTest, OkStoresTheBoxesAndReportsToItsCaller) {
    struct Case {
        const char* what;
        QString screen;
        bool typeTitle;
        // The codes expected at the main screen's receiver. 105 is the value of
        // ReportOptionsClosed, and it arrives only when the dialog was opened from the main
        // screen, even if nothing was entered.
        std::vector<int> pressed;
        int visited;  // the element of ReportOptionsVisited that is set, -1 none
        bool changed;
    };
    const Case cases[] = {
        {"main screen, nothing entered", Screen::MainScreen, false, {105}, -1, false},
        {"main screen, a title", Screen::MainScreen, true, {105}, 1, true},
        {"subject template, a title", Screen::SUParameterTemplate, true, {}, 2, true},
        {"measuring template, nothing", Screen::MTEParameterTemplate, false, {}, -1, false},
        {"system model, a title", Screen::SystemModules, true, {}, 4, true},
        {"description, a title", Screen::AnalysisDescription, true, {}, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a clean start, or the visited marks and the changed flag of the case
        // before would still be set.
        ResetAnalysis(analysis, session, settings);
        pressed_.clear();
        PrintOpt& d = open(c.screen);
        if (c.typeTitle)
            d.ReportTitleBox->setText(QStringLiteral("  Voltage  "));
        d.mnu_Exit_Click(0);
        EXPECT_FALSE(session.ErrorFlag);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(pressed_, c.pressed);
        // Checks all five elements, so a mark in the wrong place fails too. For the subject
        // template with a title, element 2 must be -1 and elements 0, 1, 3 and 4 must be 0. The
        // description changes the analysis but sets no mark.
        for (int i = 0; i <= 4; ++i)
            EXPECT_EQ(session.ReportOptionsVisited.value(i), i == c.visited ? -1 : 0) << i;
        EXPECT_EQ(session.AnalysisChanged, c.changed);
        if (c.typeTitle) {
            EXPECT_EQ(analysis.report.ReportTitle, "  Voltage  ");  // untrimmed
        }
    }
}

// Preview stores the section, Pareto and page header choices in the session, and Cancel does not
// take them back. The cover texts and the title's show flag belong to the analysis and must keep
// their old values, although the preview was made with the typed ones.
TEST_F(ReportOptionsTest, CancelAfterPreviewKeepsOnlyWhatPreviewMayKeep) {
    fillEveryReportItem(analysis, session);
    analysis.report.ReportTitle = QStringLiteral("Old title");
    analysis.report.ShowReportTitle = -1;
    PrintOpt& d = open();
    d.ReportTitleBox->setText(QStringLiteral("Typed title"));
    click(d.ss, 1, 1);
    click(d.ss, 1, 5);
    d.chkInclude[6]->setChecked(true);
    d.chkInclude[0]->click();  // title no longer printed
    // The box starts checked because ShowReportTitle is -1, so after two clicks it is checked
    // again and the preview carries the typed title.
    d.chkInclude[0]->click();
    d.mnu_View_Click();
    ASSERT_EQ(previewed_.size(), 1);
    EXPECT_TRUE(previewed_[0].contains("Typed title"));
    EXPECT_EQ(session.ReportKind, "Analysis");
    EXPECT_TRUE(d.mnu_Print->isEnabled());
    EXPECT_FALSE(session.AnalysisReportHeader);

    d.mnu_Exit_Click(1);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(analysis.report.ReportTitle, "Old title");
    EXPECT_EQ(analysis.report.ShowReportTitle, -1);
    EXPECT_TRUE(session.ReportSectionSelected[1]);
    EXPECT_EQ(session.ReportParetoSelected[1], -1);
    EXPECT_EQ(session.PrintPageHeaders, -1);
    EXPECT_FALSE(session.AnalysisChanged);
}

TEST_F(ReportOptionsTest, TheCloseBoxAsksOnlyAboutChanges) {
    // Set beforehand to show that closing an unchanged dialog leaves the flag alone, neither
    // clearing it nor setting it.
    session.ErrorFlag = true;
    PrintOpt& d = open();
    d.close();
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_TRUE(session.ErrorFlag);  // as it was

    struct Case {
        MsgAnswer answer;
        bool open;
        QString title;
    };
    // Cancel keeps the dialog open and stores nothing, No closes it without storing, and Yes
    // closes it and stores the title.
    for (const Case& c : {Case{MsgAnswer::Cancel, true, ""}, Case{MsgAnswer::No, false, ""},
                          Case{MsgAnswer::Yes, false, "New"}}) {
        analysis.report.ReportTitle.clear();
        PrintOpt& e = open();
        e.ReportTitleBox->setText(QStringLiteral("New"));
        // The answer must be queued before close(), which asks its question before it returns.
        ui_->answers = {c.answer};
        e.close();
        EXPECT_EQ(ui_->prompts.back().text,
                  "Do you want to retain the changes made to the report options?");
        EXPECT_EQ(ui_->prompts.back().title, "Changes Made");
        EXPECT_EQ(e.isVisible(), c.open);
        EXPECT_EQ(analysis.report.ReportTitle, c.title);
    }
}

TEST_F(ReportOptionsTest, TypingStopsAtEachBoxsLimitButEditingNever) {
    PrintOpt& d = open();
    for (QLineEdit* box : d.coverBoxes()) {
        const int limit = PrintOpt::typingLimit(box->objectName());
        SCOPED_TRACE(box->objectName().toStdString());
        box->clear();
        // Types five letters too many. With a limit of 12, 17 are sent and 12 stay; Backspace then
        // leaves 11.
        type(box, QString(limit + 5, QLatin1Char('a')));
        EXPECT_EQ(box->text().size(), limit);
        key(box, Qt::Key_Backspace);
        EXPECT_EQ(box->text().size(), limit - 1);
        // There is room for one letter: "b" fills the box to its limit and "c" is refused.
        type(box, QStringLiteral("bc"));
        EXPECT_EQ(box->text(), QString(limit - 1, QLatin1Char('a')) + QLatin1Char('b'));
        box->setCursorPosition(0);
        key(box, Qt::Key_Delete);
        EXPECT_EQ(box->text().size(), limit - 1);
        box->setCursorPosition(box->text().size());
        type(box, QStringLiteral("c"));
        // The box is full again, but the three selected letters are replaced, so each typed letter
        // still finds room. A check of the length alone would refuse them.
        box->setSelection(0, 3);
        type(box, QStringLiteral("xyz"));
        EXPECT_EQ(box->text().left(3), "xyz");
        EXPECT_EQ(box->text().size(), limit);
        // A paste is cut to what fits.
        box->setSelection(0, 2);
        QApplication::clipboard()->setText(QStringLiteral("123456"));
        box->paste();
        EXPECT_EQ(box->text().left(2), "12");
        EXPECT_EQ(box->text().size(), limit);
    }
    EXPECT_EQ(PrintOpt::typingLimit("ReportTitleBox"), 71);
    EXPECT_EQ(PrintOpt::typingLimit("OrganizationBox"), 41);
    EXPECT_EQ(PrintOpt::typingLimit("SubmitterBox"), 26);
    EXPECT_EQ(PrintOpt::typingLimit("txt_Location"), 31);
    EXPECT_EQ(PrintOpt::typingLimit("txt_ApproverOrg"), 19);
    EXPECT_EQ(PrintOpt::typingLimit("txt_SubmitterDate"), 12);
}

// The typing limit of the title is 71, yet a loaded text of 90 is neither cut nor refused. A
// further letter is rejected, Backspace brings it to 89, and OK stores those 89 although they are
// still over the limit.
TEST_F(ReportOptionsTest, ALongerLoadedTextStaysWholeUnlessEdited) {
    const QString longTitle(90, QLatin1Char('T'));
    analysis.report.ReportTitle = longTitle;
    PrintOpt& d = open();
    EXPECT_EQ(d.ReportTitleBox->text(), longTitle);
    d.ReportTitleBox->setCursorPosition(90);
    type(d.ReportTitleBox, QStringLiteral("x"));
    EXPECT_EQ(d.ReportTitleBox->text(), longTitle);
    key(d.ReportTitleBox, Qt::Key_Backspace);
    EXPECT_EQ(d.ReportTitleBox->text().size(), 89);
    d.mnu_Exit_Click(0);
    EXPECT_EQ(analysis.report.ReportTitle.size(), 89);
}

TEST_F(ReportOptionsTest, DefaultCoverTexts) {
    analysis.report.ReportTitle = QStringLiteral("Mine");
    analysis.report.ReportSubmitterDate = QStringLiteral("2024-05-07");
    PrintOpt& d = open();
    d.SubmitterBox->setText(QStringLiteral("Typed"));
    // The first box loads the stored defaults and the second one stores the present texts. With
    // nothing stored yet, loading leaves every text as it was, but the box stays checked.
    d.chkDefault[0]->click();  // no "ReportOptions" section
    EXPECT_EQ(d.ReportTitleBox->text(), "Mine");
    EXPECT_EQ(d.SubmitterBox->text(), "Typed");
    EXPECT_TRUE(d.chkDefault[0]->isChecked());
    EXPECT_TRUE(d.hasChanges());
    // Cancel keeps the dialog open, so the test can go on with it.
    ui_->answers = {MsgAnswer::Cancel};
    d.close();
    EXPECT_EQ(ui_->prompts.size(), 1u);

    d.OrganizationBox->setText(QStringLiteral("Lab"));
    // Storing the defaults unchecks the loading box. The texts are written to the settings file,
    // but the date is left out, since a date belongs to one report.
    d.chkDefault[1]->click();
    EXPECT_FALSE(d.chkDefault[0]->isChecked());
    const QString ini = readIni();
    EXPECT_TRUE(ini.contains("ReportOrganization=Lab"));
    EXPECT_TRUE(ini.contains("ReportSubmitter=Typed"));
    EXPECT_FALSE(ini.contains("Date"));
    EXPECT_FALSE(ini.contains("2024-05-07"));

    writeIni("[ReportOptions]\nReportTitle=From the settings\n");
    d.chkDefault[0]->click();
    EXPECT_EQ(d.ReportTitleBox->text(), "From the settings");
    // The defaults hold no date, so the one loaded from the analysis stays in its box.
    EXPECT_EQ(d.txt_SubmitterDate->text(), "2024-05-07");
}

TEST_F(ReportOptionsTest, ASettingsFileThatCannotBeWrittenLosesNothingTyped) {
    PrintOpt& d = open();
    d.ReportTitleBox->setText(QStringLiteral("Typed"));
    QDir().mkpath(iniPath());  // a folder where the file should be
    d.chkDefault[1]->click();
    // The box falls back to unchecked when writing fails, so it does not claim that defaults were
    // stored.
    EXPECT_FALSE(d.chkDefault[1]->isChecked());
    EXPECT_TRUE(
        ui_->messageTexts().back().startsWith("The default report options could not be written"));
    EXPECT_EQ(d.ReportTitleBox->text(), "Typed");
}

TEST_F(ReportOptionsTest, TheLogoChoice) {
    const QString include = QDir(settings.HomeFolder).filePath("Include");
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString png = scratch("logo.png");
    ASSERT_TRUE(picture.save(png, "PNG"));
    // The two unusable files differ: broken.jpg has a usual picture extension but no picture
    // inside, and logo.wmf is a metafile by name only. Both must be refused with the same message.
    QFile bad(scratch("broken.jpg"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    QFile wmf(scratch("logo.wmf"));
    ASSERT_TRUE(wmf.open(QIODevice::WriteOnly));
    wmf.write("metafile");
    wmf.close();

    PrintOpt& d = open();
    for (const QString& unusable : {scratch("broken.jpg"), scratch("logo.wmf")}) {
        ui_->fileAnswers = {unusable};
        // The box is disabled while there is no usable logo, and click() does nothing on a
        // disabled box. Each refusal disables it again, so it has to be enabled on every pass.
        d.chkInclude[6]->setEnabled(true);
        d.chkInclude[6]->click();
        EXPECT_EQ(ui_->prompts.back().text,
                  "The file you selected cannot be used as a logo graphic.");
        EXPECT_EQ(ui_->prompts.back().title, "Unusable File Type");
        EXPECT_FALSE(d.chkInclude[6]->isChecked());
        EXPECT_FALSE(d.chkInclude[6]->isEnabled());
        EXPECT_TRUE(settings.CompanyLogoFile.isEmpty());
    }
    EXPECT_EQ(ui_->fileRequests.back().title, "Select Company Logo Graphic");

    // A different file of the same name in Include is replaced only when asked.
    QDir().mkpath(include);
    QFile other(QDir(include).filePath("logo.png"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("someone else's");
    other.close();
    ui_->fileAnswers = {png};
    ui_->answers = {MsgAnswer::No};
    // The menu entry leads to the same logo choice as the box. Answering No leaves both the
    // existing file and the logo setting untouched.
    d.mnu_Options_Action_Click(3);
    EXPECT_TRUE(settings.CompanyLogoFile.isEmpty());
    QByteArray kept;
    ASSERT_TRUE(readWholeFile(QDir(include).filePath("logo.png"), kept));
    EXPECT_EQ(kept, "someone else's");

    ui_->fileAnswers = {png};
    ui_->answers = {MsgAnswer::Yes};
    d.mnu_Options_Action_Click(3);
    // The setting names the copy in Include, not the file that was picked, so the logo does not
    // depend on the original staying where it was.
    EXPECT_EQ(settings.CompanyLogoFile, QDir(include).filePath("logo.png"));
    EXPECT_FALSE(SharedResources::instance().picLogo.isNull());
    EXPECT_TRUE(readIni().contains("File Name=" + settings.CompanyLogoFile));
    EXPECT_TRUE(d.chkInclude[6]->isEnabled());

    // A logo already in Include is used in place.
    const auto before = ui_->messageTexts().size();
    ui_->fileAnswers = {settings.CompanyLogoFile};
    d.mnu_Options_Action_Click(3);
    EXPECT_EQ(ui_->messageTexts().size(), before);
    EXPECT_EQ(QDir(include).entryList(QDir::Files).size(), 1);
}

TEST_F(ReportOptionsTest, PrintBuildsAndPrintsEveryCopy) {
    fillEveryReportItem(analysis, session);
    PrintOpt& d = open();
    click(d.ss, 1, 1);
    d.ReportTitleBox->setText(QStringLiteral("Typed title"));
    // A new analysis does not show its title, so one click turns it on.
    d.chkInclude[0]->click();
    printWith(3);
    d.mnu_Print_Click();
    ASSERT_EQ(printed_.size(), 3u);
    for (const PrintedCopy& p : printed_) {
        EXPECT_TRUE(p.text.contains("Typed title"));
        EXPECT_TRUE(p.header);
    }
    EXPECT_EQ(session.MainStepDone.value(6), -1);
    EXPECT_EQ(pressed_, std::vector<int>{105});
    // Printing keeps the title and reports to the main screen, but unlike OK it sets no visited
    // mark and does not flag the analysis as changed. What it marks is step 6.
    EXPECT_EQ(session.ReportOptionsVisited.value(1), 0);
    EXPECT_FALSE(session.AnalysisChanged);
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(analysis.report.ReportTitle, "Typed title");  // kept
}

// The report printed from Report Options shows its progress too, and Cancel
// there prints no copy and marks no step done.
TEST_F(ReportOptionsTest, ACancelledPrintPrintsNoCopy) {
    // With no delay the progress window appears at once, even for a short report. The call returns
    // the former delay, which is put back after the print.
    const int delay = setReportProgressDelay(0);
    fillEveryReportItem(analysis, session);
    PrintOpt& d = open();
    click(d.ss, 1, 1);
    printWith(2);
    bool shown = false;
    QTimer ticks;
    // mnu_Print_Click returns only when the print is over, so Cancel has to be pressed from inside
    // it. A timer of interval 0 fires whenever events are handled during the print, and looks for
    // the visible progress window by its object name.
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<QProgressDialog*>(w);
                p && p->objectName() == "ReportProgress" && p->isVisible()) {
                shown = true;
                // Stopped before cancelling, so that no later tick cancels again.
                ticks.stop();
                p->cancel();
            }
    });
    ticks.start(0);
    d.mnu_Print_Click();
    // Needed when the progress window never appeared; the timer would otherwise keep running.
    ticks.stop();
    setReportProgressDelay(delay);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(printed_.empty());
    EXPECT_EQ(session.MainStepDone.value(6), 0);
}

TEST_F(ReportOptionsTest, PrintFromTheSystemModelMarksItsReportStep) {
    fillEveryReportItem(analysis, session);
    PrintOpt& d = open(Screen::SystemModules);
    click(d.ss, 18, 1);
    click(d.ss, 19, 2);  // a sub-item's check is in column 2
    ASSERT_TRUE(d.ss->checkValue(19, 2));
    printWith(1);
    d.mnu_Print_Click();
    ASSERT_EQ(printed_.size(), 1u);
    // The step is marked for the screen that opened the dialog: the system's step 6 becomes -1,
    // the main one stays 0, and the main screen's receiver is not called.
    EXPECT_EQ(session.SystemStepDone.value(6), -1);
    EXPECT_EQ(session.MainStepDone.value(6), 0);
    EXPECT_TRUE(pressed_.empty());

    // Without the module reports the system screen's step stays as it was.
    session.SystemStepDone.fill(0);
    PrintOpt& again = open(Screen::SystemModules);
    click(again.ss, 18, 1);
    printWith(1);
    again.mnu_Print_Click();
    EXPECT_EQ(session.SystemStepDone.value(6), 0);
}

// Print closes the dialog: its ticks stay for the next opening, and the
// toolbar's Print and Preview do only what the menu's can.
TEST_F(ReportOptionsTest, PrintRemembersTheTicksAndTheToolbarFollowsTheMenu) {
    fillEveryReportItem(analysis, session);
    PrintOpt& d = open(Screen::SystemGUI);
    click(d.ss, 18, 1);
    printWith(1);
    d.mnu_Print_Click();
    ASSERT_EQ(printed_.size(), 1u);

    PrintOpt& again = open(Screen::SystemGUI);
    EXPECT_TRUE(again.ss->checkValue(18, 1));
    EXPECT_TRUE(again.mnu_View->isEnabled());
    EXPECT_TRUE(again.mnu_Print->isEnabled());
    again.findChild<QAction*>("tb_preview")->trigger();
    ASSERT_EQ(previewed_.size(), 1);
    EXPECT_TRUE(previewed_[0].contains("System Analysis Summary:")) << previewed_[0].toStdString();

    // Unchecks the only included item, which disables Print and Preview in the menu. Triggering
    // the toolbar actions must then do nothing, so both counts stay at 1 and the dialog stays
    // open.
    click(again.ss, 18, 1);
    QApplication::processEvents();
    ASSERT_FALSE(again.mnu_View->isEnabled());
    again.findChild<QAction*>("tb_preview")->trigger();
    again.findChild<QAction*>("tb_print")->trigger();
    EXPECT_EQ(previewed_.size(), 1);
    EXPECT_EQ(printed_.size(), 1u);
    EXPECT_TRUE(again.isVisible());
}

TEST_F(ReportOptionsTest, AFailedCopyEndsThePrint) {
    fillEveryReportItem(analysis, session);
    PrintOpt& d = open();
    click(d.ss, 1, 1);
    // Of three copies the second fails: copy 1 is printed, copy 2 is recorded as tried, and copy 3
    // is never started, which gives 2 entries. The dialog closes all the same, but with the error
    // flag set, no step marked and no report to the main screen.
    printWith(3, 2);
    d.mnu_Print_Click();
    EXPECT_EQ(printed_.size(), 2u);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_TRUE(pressed_.empty());
    EXPECT_EQ(session.MainStepDone.value(6), 0);
    EXPECT_FALSE(d.isVisible());
}

// With item 3 alone the print is no full analysis report: the header flag is down, the text has no
// "Analysis Results" and the main step stays undone. The choice of item 3 is still remembered.
TEST_F(ReportOptionsTest, PrintOfOneSectionFromATemplate) {
    fillEveryReportItem(analysis, session);
    PrintOpt& d = open(Screen::SUParameterTemplate);
    click(d.ss, 3, 1);
    printWith(1);
    d.mnu_Print_Click();
    ASSERT_EQ(printed_.size(), 1u);
    EXPECT_FALSE(printed_[0].header);
    EXPECT_FALSE(printed_[0].text.contains("Analysis Results"));
    EXPECT_TRUE(session.ReportSectionSelected[3]);
    EXPECT_FALSE(session.ReportSectionSelected[1]);
    EXPECT_EQ(session.MainStepDone.value(6), 0);
    EXPECT_TRUE(pressed_.empty());
}

TEST_F(ReportOptionsTest, ACancelledPrinterDialogStoresNothing) {
    fillEveryReportItem(analysis, session);
    PrintOpt& d = open();
    click(d.ss, 1, 1);
    d.ReportTitleBox->setText(QStringLiteral("Typed"));
    // Zero copies makes the handler return null. The dialog must stay open with its typed text,
    // and neither the title nor the checks may be stored yet.
    printWith(0);
    d.mnu_Print_Click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(analysis.report.ReportTitle.isEmpty());
    EXPECT_FALSE(session.ReportSectionSelected[1]);
    EXPECT_TRUE(pressed_.empty());
}

TEST_F(ReportOptionsTest, SelectHandsTheReportToTheDescription) {
    fillEveryReportItem(analysis, session);
    QStringList inserted;
    // The receiver gets the report as RTF text, so the document can be checked without a
    // description window.
    setReportInsertionReceiver([&](const QString& rtf) { inserted << rtf; });
    PrintOpt& d = open(Screen::AnalysisDescription);
    d.ReportTitleBox->setText(QStringLiteral("For the description"));
    d.chkInclude[0]->click();
    click(d.ss, 1, 1);
    d.mnu_Select_Click();
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_TRUE(inserted[0].startsWith("{\\rtf"));
    EXPECT_TRUE(inserted[0].contains("For the description"));
    EXPECT_TRUE(previewed_.isEmpty());
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(session.ErrorFlag);  // it ends as Cancel does
    // The typed title went into the inserted report but not into the analysis, while the checked
    // items are remembered, as after a preview.
    EXPECT_TRUE(analysis.report.ReportTitle.isEmpty());
    EXPECT_TRUE(session.ReportSectionSelected[1]);
    // No working file may stay behind in the Temp folder.
    EXPECT_TRUE(QDir(QDir(settings.HomeFolder).filePath("Temp")).isEmpty());
}

TEST_F(ReportOptionsTest, ScreenshotsOfANewAndAFilledAnalysis) {
    for (const bool filled : {false, true}) {
        ResetAnalysis(analysis, session, settings);
        if (filled) {
            fillEveryReportItem(analysis, session);
            analysis.report.ReportTitle = QStringLiteral("Calibration of the 10 V reference");
            analysis.report.ReportOrganization = QStringLiteral("Standards Laboratory");
            analysis.report.ReportSubmitter = QStringLiteral("Ann Smith");
            analysis.report.ReportSubmitterDate = QStringLiteral("2024-05-07");
            session.AnalysisFileName = QStringLiteral("reference.vlm");
        }
        PrintOpt& d = open();
        if (filled) {
            click(d.ss, 1, 1);
            click(d.ss, 12, 1);
            // Row 13 is a sub-item of row 12, so it can be checked only after that row.
            click(d.ss, 13, 2);
        }
        QApplication::processEvents();
        // The dialog has to fit a screen of 1280 by 800. The height is measured with the window
        // frame, the width without it.
        EXPECT_LE(d.width(), 1280);
        EXPECT_LE(d.frameGeometry().height(), 800);
        EXPECT_FALSE(d.ss->horizontalScrollBar()->isVisible());
        int columns = 0;
        for (int c = 1; c <= 5; ++c)
            columns += d.ss->ColWidth(c);
        // The five columns must fit the visible part of the grid, with one pixel of tolerance.
        EXPECT_LE(columns, d.ss->viewport()->width() + 1);
        const QImage shot = d.grab().toImage();
        expectShowsWindow(d, shot);
        saveScreenshot(shot, filled ? "report-options-filled.png" : "report-options-new.png");
        if (filled) {
            // Replaces the fixture's recording handler, so this preview is written as a PDF, and
            // only if a screenshot folder is set in the environment.
            setPreviewHandler([](const ReportDocument& doc) {
                const QString folder = qEnvironmentVariable("VELMORAN_SCREENSHOT_DIR");
                if (!folder.isEmpty())
                    renderReportToPdf(doc, folder + "/report-options-preview.pdf");
            });
            d.mnu_View_Click();
        }
        d.mnu_Exit_Click(1);
    }
}

}  // namespace
