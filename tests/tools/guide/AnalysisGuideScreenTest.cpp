// The Analysis Guide screen: its topic tree, topics read from the archive
// (and what it shows when they cannot be read), its print, Find and start-up
// commands, and the archive the program ships.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QTextCursor>
#include <QTreeWidget>

#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "platform/Profile.h"
#include "platform/Rtf.h"
#include "platform/ui/PrintPreview.h"
#include "screens/ScreenSwitcher.h"
#include "support/ContextHelpKeys.h"
#include "support/ModalWindowDriver.h"
#include "support/PdfTools.h"
#include "support/PlainScreens.h"
#include "support/Screenshots.h"
#include "support/TestEnvironment.h"
#include "support/WindowBindings.h"
#include "tools/FindReplace.h"
#include "tools/guide/AnalysisGuideScreen.h"
#include "tools/guide/GuideFixtures.h"
#include "tools/guide/GuideTopicArchive.h"
#include "tools/guide/GuideTopicPane.h"
#include "tools/guide/GuideTopicTree.h"
#include "ui/MainScreenPage.h"
#include "ui/MenuTree.h"
#include "ui/WorksheetToolbar.h"

namespace {

// Gives the archive member name of each node, without the ".rtf", in the order of the node table.
// guideTopicName turns a caption into a name, so "Why Estimate Uncertainty?" becomes "Why Estimate
// Uncertainty". The fixture archives and the check of the shipped archive both build on this list.
QStringList allTopics() {
    QStringList topics;
    for (const GuideTopicNode& n : guideTopicNodes())
        topics << guideTopicName(n.caption);
    return topics;
}

// Gives each test a home folder of its own. The screen is built by open(), not by SetUp, so a test
// can first set the session, the settings or the archive that the screen is to start with.
class AnalysisGuideScreenTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
        QDir().mkpath(settings.HomeFolder + "/Temp");
        // QFile does not create folders, so this one has to exist before a test writes an archive
        // or a key file into it.
        QDir().mkpath(settings.HomeFolder + "/Analysis Guide Files");
        settings.StartupScreenIndex = 0;
    }
    // The screen goes first, while the base fixture is still set up. The print and preview
    // handlers are then cleared because tests install lambdas that refer to their own local
    // variables, which are gone by now.
    void TearDown() override {
        screen_.reset();
        setReportPrinterHandler({});
        setPreviewHandler({});
        ShellTest::TearDown();
    }
    AnalysisGuideScreen& open() {
        // A second call builds the new screen before it destroys the old one, and any reference
        // from the earlier call is dangling from then on. Tests that open more than once take the
        // reference again.
        screen_ = std::make_unique<AnalysisGuideScreen>(*mainScreenByNumber(1), groups_);
        screen_->resize(1000, 700);
        return *screen_;
    }
    // Calls the click handler directly, with no mouse event. A failed assertion here leaves this
    // helper but not the test that called it.
    void click(const QString& key) {
        QTreeWidgetItem* node = screen_->nodeOf(key);
        ASSERT_NE(node, nullptr) << key.toStdString();
        screen_->trv_Topics_NodeClick(node);
    }
    QString header() const { return screen_->pnl_ContentsHdr->text(); }
    QString pane() const { return screen_->txt_Contents->toPlainText(); }
    // Everything a topic fetch could write into.
    QStringList listings() const {
        // Compared before and after a click to show that reading a topic leaves no file behind.
        // The archive itself lies under the home folder, so take the first listing after the
        // test's last write of its own.
        return folderListing(settings.HomeFolder, true) +
               folderListing(QCoreApplication::applicationDirPath(), false) +
               folderListing(QDir::currentPath(), false);
    }
    std::unique_ptr<AnalysisGuideScreen> screen_;
};

// ---- the tree ----

// F1 is the Help item's key: from the tree or the topic it opens the
// screen's own page.
TEST_F(AnalysisGuideScreenTest, F1OpensTheHelpItemsPage) {
    AnalysisGuideScreen& s = open();
    s.show();
    QApplication::processEvents();
    for (QWidget* focus : std::initializer_list<QWidget*>{s.trv_Topics, s.txt_Contents}) {
        SCOPED_TRACE(focus->objectName().toStdString());
        // Emptied for each widget, so that the page found below comes from this key press and not
        // from the one before.
        ui_->prompts.clear();
        EXPECT_TRUE(pressF1(focus));
        EXPECT_EQ(lastHelpPage(ui_->prompts), 67);
    }
}

TEST_F(AnalysisGuideScreenTest, TheTreeHoldsItsTopicsWithOnlyTheRootsShowing) {
    AnalysisGuideScreen& s = open();
    QTreeWidget* tree = s.trv_Topics;
    int all = 0;
    // The iterator visits closed branches too, so this counts every node and not just the seven
    // that show.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        ++all;
    EXPECT_EQ(all, 243);
    const QStringList roots = {"The Analysis Guide",          "Fundamentals",
                               "Velmoran Features",           "Using Velmoran",
                               "Analysis Descriptions",       "Analysis Reports",
                               "Nomenclature and Terminology"};
    // Nodes at any depth below each root, in the order of the roots. They add up to 236, and the 7
    // roots make it the 243 counted above.
    const int below[] = {0, 47, 29, 143, 10, 4, 3};
    ASSERT_EQ(tree->topLevelItemCount(), 7);
    // Walks on from the item in tree order and counts until it leaves the item's subtree; the item
    // counts itself, hence the n - 1. For "Fundamentals" n reaches 48, the walk stops at "Velmoran
    // Features", which has no parent, and the result is 47. The first root has nothing below it: n
    // is 1 and the result 0.
    const auto countBelow = [](QTreeWidgetItem* item) {
        int n = 0;
        for (QTreeWidgetItemIterator it(item); *it && ((*it) == item || (*it)->parent()); ++it) {
            QTreeWidgetItem* p = *it;
            // Climbs from the visited node. It ends on the item when the node lies below it, and
            // on null when the walk has passed into another branch.
            while (p && p != item)
                p = p->parent();
            if (!p)
                break;
            ++n;
        }
        return n - 1;
    };
    for (int i = 0; i < 7; ++i) {
        QTreeWidgetItem* root = tree->topLevelItem(i);
        EXPECT_EQ(root->text(0), roots[i]);
        EXPECT_EQ(countBelow(root), below[i]) << roots[i].toStdString();
        // Every branch starts closed: only the roots show.
        EXPECT_FALSE(root->isExpanded());
    }
    // Nothing chosen yet.
    EXPECT_EQ(header(), "Select a Topic for Viewing");
    EXPECT_TRUE(pane().isEmpty());

    // The deepest branch: six levels.
    const QStringList branch = {"Using Velmoran", "Analysis Formats", "Direct Measurements",
                                "Estimating User Defined Uncertainty",
                                "Using the User Defined Error Worksheet"};
    QTreeWidgetItem* worksheet = s.nodeOf(branch.back());
    ASSERT_NE(worksheet, nullptr);
    // Collected from the node upwards and prepended, so the list reads from the root down. These
    // are five levels; the node's eight children are the sixth.
    QStringList up;
    for (QTreeWidgetItem* p = worksheet; p; p = p->parent())
        up.prepend(p->text(0));
    EXPECT_EQ(up, branch);
    ASSERT_EQ(worksheet->childCount(), 8);
    EXPECT_EQ(worksheet->child(0)->text(0), "Title, Menu and Toolbar");
    EXPECT_EQ(worksheet->child(7)->text(0), "Use as Measuring System Option");

    // The worksheets' topics stand under "Direct Measurements".
    for (const char* key :
         {"Estimating Operator Bias Uncertainty", "Estimating Digital Sampling Uncertainty",
          "Estimating Computation Error Uncertainty",
          "Estimating Uncertainty due to Shipping and Handling Stress"}) {
        QTreeWidgetItem* node = s.nodeOf(QString::fromLatin1(key));
        ASSERT_NE(node, nullptr) << key;
        EXPECT_EQ(node->parent()->text(0), "Direct Measurements");
    }
    // Captions are keys exactly as written; look-alikes stay apart.
    for (const char* key : {"Describe What's Being Measured", "The Student's t Distribution",
                            "Title, Menu and Toolbar", "Bayesian (SMPC) Analysis Methodology",
                            "Example 1 - Direct Measurement Analysis"})
        EXPECT_NE(s.nodeOf(QString::fromLatin1(key)), nullptr) << key;
    // These two captions differ by one letter, yet one is a child node and the other a root, so a
    // lookup by prefix or near match would return the wrong node.
    EXPECT_EQ(s.nodeOf("Analysis Description")->parent()->text(0), "Velmoran Features");
    EXPECT_EQ(s.nodeOf("Analysis Descriptions")->parent(), nullptr);
    EXPECT_NE(s.nodeOf("Instrument Database"), s.nodeOf("The Instrument Database"));

    QStringList withQuestion;
    QSet<QString> folded;
    for (const GuideTopicNode& n : guideTopicNodes()) {
        if (n.caption.contains('?'))
            withQuestion << n.caption;
        // Captions must differ by more than upper and lower case, so even a comparison that
        // ignores case meets one node for each.
        EXPECT_FALSE(folded.contains(n.caption.toLower())) << n.caption.toStdString();
        folded.insert(n.caption.toLower());
    }
    EXPECT_EQ(withQuestion, QStringList{"Why Estimate Uncertainty?"});
}

TEST_F(AnalysisGuideScreenTest, PicturesFollowTheNodeKind) {
    // The expected picture numbers are checked against the node table, not against the icons in
    // the tree widget. The selected number may differ from the normal one, as in 2 and 0 for
    // "Fundamentals".
    struct Case {
        const char* key;
        int picture, selected;
    };
    const Case cases[] = {{"Fundamentals", 2, 0},
                          {"Errors and Distributions", 1, 0},
                          {"General Analysis Process", 1, 0},
                          {"Error and Uncertainty", 1, 3},
                          {"Report Options", 1, 3}};
    for (const Case& c : cases) {
        const auto it = std::find_if(guideTopicNodes().begin(), guideTopicNodes().end(),
                                     [&](const GuideTopicNode& n) { return n.caption == c.key; });
        // Has to stop the test when the caption is not in the table, since the lines below
        // dereference the iterator.
        ASSERT_NE(it, guideTopicNodes().end()) << c.key;
        EXPECT_EQ(it->picture, c.picture) << c.key;
        EXPECT_EQ(it->selectedPicture, c.selected) << c.key;
    }
}

// ---- topics ----

TEST_F(AnalysisGuideScreenTest, AClickOpensOrClosesTheNodeAndShowsItsTopic) {
    // Holds a member for every node, so each click below finds its topic. The text of each is
    // "Text of " and the member's name.
    writeGuideTestArchive(settings, guideTestMembers(allTopics()));
    AnalysisGuideScreen& s = open();
    click("Fundamentals");
    EXPECT_TRUE(s.nodeOf("Fundamentals")->isExpanded());
    EXPECT_EQ(header(), "Fundamentals");
    EXPECT_EQ(pane(), "Text of Fundamentals");
    // The topic is shown from its beginning, with the cursor at the first character.
    EXPECT_EQ(s.txt_Contents->textCursor().position(), 0);
    // The second click closes the branch but still shows the topic: opening and closing a node
    // does not decide whether its text is fetched.
    click("Fundamentals");
    EXPECT_FALSE(s.nodeOf("Fundamentals")->isExpanded());
    EXPECT_EQ(pane(), "Text of Fundamentals");

    // The question mark stays in the header, not in the member's name.
    click("Why Estimate Uncertainty?");
    EXPECT_EQ(header(), "Why Estimate Uncertainty?");
    EXPECT_EQ(pane(), "Text of Why Estimate Uncertainty");
    click("Title, Menu and Toolbar");
    EXPECT_EQ(header(), "Title, Menu and Toolbar");
    EXPECT_EQ(pane(), "Text of Title, Menu and Toolbar");

    // An empty tag asks for nothing and changes nothing.
    s.txt_Contents->LoadGuideTopic(QString(), true);
    EXPECT_EQ(pane(), "Text of Title, Menu and Toolbar");
    EXPECT_EQ(header(), "Title, Menu and Toolbar");

    // The hidden button shows GuideTopic for the node selected with it.
    ASSERT_TRUE(s.clickNode("Estimating Operator Bias Uncertainty"));
    EXPECT_EQ(header(), "Estimating Operator Bias Uncertainty");
    EXPECT_EQ(pane(), "Text of Estimating Operator Bias Uncertainty");
    // "Direct Measurements" was not clicked itself. It is open because a node below it was
    // reached.
    EXPECT_TRUE(s.nodeOf("Direct Measurements")->isExpanded());
    // An unknown caption is reported through the return value, and the check after it shows that
    // no prompt was raised.
    EXPECT_FALSE(s.clickNode("No Such Topic"));
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(AnalysisGuideScreenTest, ATopicThatCannotBeReadNeverShowsTheOneBefore) {
    const QString kPassword = QStringLiteral("fixture-only-9");
    QByteArray good;
    {
        // The block closes the file at its end, before the cases begin to replace or remove the
        // archive.
        writeGuideTestArchive(settings, guideTestMembers({"Fundamentals", "Analysis Reports"}));
        QFile f(guideTestArchivePath(settings));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        good = f.readAll();
    }
    // These four bytes open an entry of the ZIP central directory, so this finds the first entry
    // there.
    const qsizetype directory = good.indexOf("PK\x01\x02");
    QByteArray flipped = good;
    // Offset 16 of a directory entry is where ZIP keeps the low byte of the CRC-32. Exclusive-or
    // with a value other than zero is certain to change the byte, 0x00 to 0x21 for example, and
    // the file keeps its length.
    flipped[directory + 16] = char(flipped[directory + 16] ^ 0x21);
    // Truncates first, so that the half-length case leaves no tail of the longer archive behind.
    // The file is closed, and so flushed, before the lambda returns.
    const auto replaceArchive = [this](const QByteArray& bytes) {
        QFile f(guideTestArchivePath(settings));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    // make spoils the archive after one topic has been shown, and topic is what is asked for next.
    // "no such member" leaves the archive whole and asks for "Report Options", which is not among
    // its two members.
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* topic;
    };
    const std::vector<Case> cases = {
        {"no archive", [&] { QFile::remove(guideTestArchivePath(settings)); }, "Analysis Reports"},
        {"no such member", [&] { replaceArchive(good); }, "Report Options"},
        {"cut at half", [&] { replaceArchive(good.left(good.size() / 2)); }, "Analysis Reports"},
        {"flipped byte", [&] { replaceArchive(flipped); }, "Analysis Reports"},
        {"no password",
         [&] {
             QFile::remove(guideTestArchivePath(settings));
             // The same two members, now under a password. The loop has deleted the settings key
             // by this time, so the screen has no password to offer.
             writeGuideTestArchive(settings, guideTestMembers({"Fundamentals", "Analysis Reports"}),
                                   kPassword);
         },
         "Analysis Reports"},
        {"wrong password",
         [&] {
             QFile::remove(guideTestArchivePath(settings));
             writeGuideTestArchive(settings, guideTestMembers({"Fundamentals", "Analysis Reports"}),
                                   kPassword);
             // Differs from the archive's password in the last character alone.
             WriteProfileString("Analysis Guide", "Archive Password", "fixture-only-8");
         },
         "Analysis Reports"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The "wrong password" case leaves its key in the settings. Each pass starts without it
        // and with a readable archive, whatever the order of the cases.
        DeleteProfileKey("Analysis Guide", "Archive Password");
        writeGuideTestArchive(settings, guideTestMembers({"Fundamentals", "Analysis Reports"}));
        AnalysisGuideScreen& s = open();
        click("Fundamentals");
        // There has to be an earlier text in the pane, or the check that it has gone would prove
        // nothing.
        ASSERT_EQ(pane(), "Text of Fundamentals");
        c.make();
        // Taken after make(), which changes the home folder itself.
        const QStringList before = listings();
        click(QString::fromLatin1(c.topic));
        EXPECT_EQ(header(), QString::fromLatin1(c.topic));
        // Compares the whole pane, so any remainder of the first topic would fail it too.
        EXPECT_EQ(pane(), QStringLiteral("The topic %1 is not available.").arg(c.topic));
        EXPECT_EQ(listings(), before);
        // The tree stays usable.
        click("Fundamentals");
        EXPECT_EQ(header(), "Fundamentals");
        // The first click of this pass opened the branch and this one closes it. Header and tree
        // follow the click whether or not the topic can be read.
        EXPECT_FALSE(s.nodeOf("Fundamentals")->isExpanded());
    }
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(AnalysisGuideScreenTest, NamesOutsideTheFolderAreNotFollowedAndNothingIsWritten) {
    QList<ZipMember> members = guideTestMembers({"Fundamentals", "Analysis Reports"});
    // Prepending puts the two odd names ahead of the plain one. A lookup that went by the last
    // part of the name would meet "/Fundamentals.rtf" first and show "Text of root" or "root", not
    // the text of the plain member.
    members.prepend({"../Fundamentals.rtf", guideTestRtf("up")});
    members.prepend({"/Fundamentals.rtf", guideTestRtf("root")});
    writeGuideTestArchive(settings, members);
    AnalysisGuideScreen& s = open();
    const QStringList before = listings();
    // "Fundamentals" comes twice, so a topic is also read again after another one has taken its
    // place.
    for (const char* key : {"Fundamentals", "Analysis Reports", "Fundamentals"}) {
        click(QString::fromLatin1(key));
        EXPECT_EQ(pane(), QStringLiteral("Text of ") + key);
        EXPECT_EQ(listings(), before);
    }
    EXPECT_EQ(s.txt_Contents->toPlainText(), "Text of Fundamentals");
}

TEST_F(AnalysisGuideScreenTest, AHugeFileThatIsNoArchiveIsRefusedAndKept) {
    {
        QFile f(guideTestArchivePath(settings));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The cast comes first so that the product is worked out in 64 bits: 2147483648 is one
        // more than a 32-bit int can hold. Resizing sets the length without the test writing that
        // much data.
        ASSERT_TRUE(f.resize(qint64(2) * 1024 * 1024 * 1024));
    }
    AnalysisGuideScreen& s = open();
    click("Fundamentals");
    EXPECT_EQ(pane(), "The topic Fundamentals is not available.");
    click("Analysis Reports");
    EXPECT_EQ(header(), "Analysis Reports");
    // The refused file keeps its full length: it is neither cut short nor replaced by another
    // archive.
    EXPECT_EQ(QFileInfo(guideTestArchivePath(settings)).size(), qint64(2) * 1024 * 1024 * 1024);
    EXPECT_TRUE(s.nodeOf("Fundamentals")->isExpanded());
}

// A message handler that keeps every log line of the test.
QStringList& capturedLog() {
    // A Qt message handler is a plain function and cannot capture a test's variables, so the lines
    // are kept here. The list lives as long as the program, which is why the test clears it before
    // use.
    static QStringList lines;
    return lines;
}
void captureLog(QtMsgType, const QMessageLogContext&, const QString& text) {
    capturedLog() << text;
}

TEST_F(AnalysisGuideScreenTest, TheConfiguredPasswordOpensTheArchiveAndIsNeverShown) {
    const QString kPassword = QStringLiteral("fixture-only-secret");
    // With neither a settings key nor a key file, the password is empty.
    EXPECT_TRUE(guideArchivePassword(guideTestArchivePath(settings)).isEmpty());
    writeGuideTestArchive(settings, guideTestMembers({"Fundamentals", "Analysis Reports"}),
                          kPassword);
    capturedLog().clear();
    // The handler applies to the whole process, so the previous one is kept and put back once the
    // clicks are done.
    const QtMessageHandler previous = qInstallMessageHandler(captureLog);
    AnalysisGuideScreen& s = open();
    // Wrong, then right, from the settings file.
    WriteProfileString("Analysis Guide", "Archive Password", "fixture-only-wrong");
    click("Fundamentals");
    EXPECT_EQ(pane(), "The topic Fundamentals is not available.");
    // The screen stays open while the password changes, so the password has to be looked up for
    // each topic and not once at the start.
    WriteProfileString("Analysis Guide", "Archive Password", kPassword);
    click("Analysis Reports");
    EXPECT_EQ(pane(), "Text of Analysis Reports");
    // A deployment file beside the archive, when the settings have none.
    DeleteProfileKey("Analysis Guide", "Archive Password");
    {
        QFile key(settings.HomeFolder + "/Analysis Guide Files/agfiles.key");
        ASSERT_TRUE(key.open(QIODevice::WriteOnly));
        // The line break at the end is not part of the password. The topic below opens only if the
        // reader drops it.
        key.write(kPassword.toUtf8() + "\n");
    }
    click("Fundamentals");
    EXPECT_EQ(pane(), "Text of Fundamentals");
    qInstallMessageHandler(previous);
    // Every password in this test begins with "fixture-only", so one search covers the wrong one
    // and the right one.
    for (const QString& line : capturedLog())
        EXPECT_FALSE(line.contains("fixture-only")) << line.toStdString();
    for (const RecordedPrompt& p : ui_->prompts)
        EXPECT_FALSE(p.text.contains("fixture-only") || p.title.contains("fixture-only"));
    EXPECT_FALSE(s.pnl_ContentsHdr->text().contains("fixture-only"));
}

TEST_F(AnalysisGuideScreenTest, TheShippedArchiveHoldsOneTopicForEachNode) {
    const QString shipped = QStringLiteral(VELMORAN_SHIPPED_GUIDE_ARCHIVE);
    ZipArchive zip;
    ASSERT_EQ(zip.open(shipped), ZipFailure::None);
    QStringList expected;
    for (const QString& t : allTopics())
        expected << t + ".rtf";
    QStringList names = zip.memberNames();
    // Both lists are sorted because the order of members does not matter. Comparing whole lists
    // still catches a surplus, an absent or a doubled member.
    names.sort();
    expected.sort();
    EXPECT_EQ(names, expected);
    for (const GuideTopicNode& n : guideTopicNodes()) {
        QByteArray bytes;
        ASSERT_EQ(zip.read(guideTopicName(n.caption) + ".rtf", bytes), ZipFailure::None);
        RtfDocument doc;
        ASSERT_TRUE(readRtf(QString::fromLatin1(bytes), doc)) << n.caption.toStdString();
        // The title, then a text of its own.
        ASSERT_GE(doc.paragraphs.size(), 2) << n.caption.toStdString();
        // The title keeps the question mark that the member's name has lost, so it is compared
        // with the caption.
        EXPECT_EQ(doc.paragraphs[0].text(), n.caption);
        EXPECT_GT(doc.paragraphs[1].text().size(), 40) << n.caption.toStdString();
    }

    // Start-up puts it in the home folder when that has none, and never over
    // an archive of the user's own.
    ASSERT_TRUE(installShippedGuideArchive(settings, shipped));
    QString rtf;
    EXPECT_EQ(fetchGuideTopic("Why Estimate Uncertainty", rtf, guideArchivePath(settings)),
              ZipFailure::None);
    EXPECT_TRUE(rtfToPlainText(rtf).startsWith("Why Estimate Uncertainty?"));
    writeGuideTestArchive(settings, guideTestMembers({"Fundamentals"}));
    // Succeeds without copying anything: the archive already in the home folder stays, as its test
    // text shows below.
    ASSERT_TRUE(installShippedGuideArchive(settings, shipped));
    EXPECT_EQ(fetchGuideTopic("Fundamentals", rtf, guideArchivePath(settings)), ZipFailure::None);
    EXPECT_EQ(rtfToPlainText(rtf).trimmed(), "Text of Fundamentals");
    // With an archive in place the install succeeds, as just seen, so it has to go before a
    // failure can be tested. The failed install must then leave no file.
    QFile::remove(guideTestArchivePath(settings));
    EXPECT_FALSE(installShippedGuideArchive(settings, scratch("missing.zip")));
    EXPECT_FALSE(QFileInfo::exists(guideTestArchivePath(settings)));
}

// ---- layout, printing and the commands ----

TEST_F(AnalysisGuideScreenTest, TheTreeStartsAtAQuarterOfTheScreenInSteps) {
    // A quarter that falls between two steps goes to the lower one here: 20490 / 4 is 5122 and
    // gives 5112, and 12 / 4 is 3 and gives 0. The quarters of 15360 and 19200 lie on a step and
    // stay as they are.
    const std::pair<int, int> cases[] = {{15360, 3840}, {20490, 5112}, {12, 0}, {19200, 4800}};
    for (const auto& [screen, width] : cases)
        EXPECT_EQ(AnalysisGuideScreen::initialTopicsWidth(screen), width) << screen;
}

// A printer that reads back each copy as pdftotext would.
class PdfTextPrinter final : public ReportPrinter {
public:
    // The list is held by reference, so it must outlive the printer. The texts can then still be
    // read when the printer has been destroyed.
    PdfTextPrinter(int copies, QStringList& texts, QString folder)
        : copies_(copies), texts_(texts), folder_(std::move(folder)) {}
    int copies() const override { return copies_; }
    bool printCopy(const ReportDocument& d) override {
        // The number of texts so far names the file and the scratch run: copy0.pdf, then
        // copy1.pdf. When a test clears the list, numbering starts again and copy0.pdf is written
        // anew.
        const RenderedPdf pdf =
            renderAndReadPdf(d, folder_ + QStringLiteral("/copy%1.pdf").arg(texts_.size()),
                             QStringLiteral("guide-print%1").arg(texts_.size()));
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns bool.
        EXPECT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
        texts_ << pdf.text;
        return true;
    }

private:
    int copies_;
    QStringList& texts_;
    QString folder_;
};

TEST_F(AnalysisGuideScreenTest, PrintingTakesTheSelectionOrTheTopicInTheCopiesChosen) {
    // Two paragraphs, so that printing a selection of the first can be told from printing the
    // whole topic.
    writeGuideTestArchive(settings, {{"Fundamentals.rtf",
                                      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 "
                                      "Alpha paragraph one\\par Beta paragraph two\\par}"}});
    AnalysisGuideScreen& s = open();
    click("Fundamentals");
    EXPECT_EQ(s.mnu_File_Print[0]->text(), "&Print Topic");
    QTextCursor c = s.txt_Contents->textCursor();
    c.setPosition(0);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    // textCursor() hands out a copy, so the selection exists in the pane only once the cursor is
    // set back. The menu text changes with it.
    s.txt_Contents->setTextCursor(c);
    EXPECT_EQ(s.mnu_File_Print[0]->text(), "&Print Selection");

    QStringList texts;
    const QString folder = scratch("pdf");
    QDir().mkpath(folder);
    setReportPrinterHandler([&] { return std::make_unique<PdfTextPrinter>(2, texts, folder); });
    s.mnu_File_Print[0]->trigger();
    // One text for each copy: the command has to call printCopy as often as copies() says.
    ASSERT_EQ(texts.size(), 2);
    for (const QString& t : texts) {
        EXPECT_TRUE(t.contains("Alpha paragraph one"));
        EXPECT_FALSE(t.contains("Beta"));
    }
    EXPECT_EQ(session.ReportKind, "Guide");
    EXPECT_EQ(settings.PageMargins, (PageMarginArray{1440, 1440, 1440, 1440}));
    EXPECT_EQ(settings.PaperSizeCode, 1);
    EXPECT_EQ(settings.PageOrientation, 0);

    // Without a selection the whole topic, once; a cancelled dialog prints nothing.
    c.clearSelection();
    s.txt_Contents->setTextCursor(c);
    EXPECT_EQ(s.mnu_File_Print[0]->text(), "&Print Topic");
    texts.clear();
    // Replaces the handler for two copies, so one text is expected, this time through the toolbar
    // button.
    setReportPrinterHandler([&] { return std::make_unique<PdfTextPrinter>(1, texts, folder); });
    PressWorksheetToolbarButton(s.tb, "print");
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains("Alpha paragraph one"));
    EXPECT_TRUE(texts[0].contains("Beta paragraph two"));
    texts.clear();
    // A null printer stands for a cancelled dialog, and the print command has to accept it.
    setReportPrinterHandler([this] { return std::unique_ptr<ReportPrinter>(); });
    s.mnu_File_Print[0]->trigger();
    EXPECT_TRUE(texts.isEmpty());

    QString previewed;
    // The preview receives the document itself, so its plain text is read without rendering a PDF.
    setPreviewHandler([&](const ReportDocument& d) { previewed = d.plainText(); });
    PressWorksheetToolbarButton(s.tb, "preview");
    EXPECT_TRUE(previewed.contains("Alpha paragraph one"));
    EXPECT_TRUE(previewed.contains("Beta paragraph two"));
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(AnalysisGuideScreenTest, StartupScreenItemsStoreTheirNameAndCheckOne) {
    settings.StartupScreenIndex = 9;  // a stored index outside the items checks none
    AnalysisGuideScreen& s = open();
    for (QAction* item : s.mnu_Setup_Start)
        EXPECT_FALSE(item->isChecked());
    // The stored name and the menu text are not the same: item 6 reads "System Model GUI" but
    // stores "System GUI". The name goes to the profile and the settings, the index to the
    // settings.
    s.mnu_Setup_Start[6]->trigger();
    EXPECT_EQ(GetProfileString("Startup Screen", "Screen Name", "", 255), "System GUI");
    EXPECT_EQ(settings.StartupScreenName, "System GUI");
    EXPECT_EQ(settings.StartupScreenIndex, 6);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(s.mnu_Setup_Start[i]->isChecked(), i == 6) << i;
    EXPECT_EQ(s.mnu_Setup_Start[6]->text(), "System Model GUI");
}

TEST_F(AnalysisGuideScreenTest, FindOnlySearchesAndCopyLeavesTheClipboardAlone) {
    writeGuideTestArchive(settings, guideTestMembers({"Fundamentals"}));
    AnalysisGuideScreen& s = open();
    s.show();
    click("Fundamentals");
    QString title;
    // Starts as true, so that false below can come only from the dialog.
    bool replaceShown = true;
    // Has to be in place before the command runs, because a modal dialog holds up the caller until
    // it is closed. The callback reads what it needs while the dialog is open and then presses a
    // button on it.
    ModalWindowDriver<FindReplaceDialog> driver([&](FindReplaceDialog* d) {
        title = d->windowTitle();
        // Asks whether the field would show within the dialog, which does not depend on the dialog
        // being on screen.
        replaceShown = d->txt_Replace->isVisibleTo(d);
        d->cmd_Click(1);
    });
    s.mnu_Find_Click();
    EXPECT_EQ(driver.seen, 1);
    EXPECT_EQ(title, "Find");
    EXPECT_FALSE(replaceShown);

    // A known text is put there first, and the whole topic is selected, so a copy that did go
    // through would replace it.
    QApplication::clipboard()->setText("the user's own text");
    s.txt_Contents->selectAll();
    // Ctrl+C and Ctrl+Insert both copy in a Qt text widget, so both are sent straight to the pane.
    for (const QKeySequence& key :
         {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)}) {
        QKeyEvent press(QEvent::KeyPress, key[0].key(), key[0].keyboardModifiers());
        QApplication::sendEvent(s.txt_Contents, &press);
    }
    EXPECT_EQ(QApplication::clipboard()->text(), "the user's own text");
}

}  // namespace

namespace {

TEST_F(AnalysisGuideScreenTest, LooksRightWithABranchOpenAndATopicShown) {
    writeGuideTestArchive(
        settings,
        {{"Estimating Uncertainty due to Shipping and Handling Stress.rtf",
          "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0{\\b\\fs28 Estimating Uncertainty due to "
          "Shipping and Handling Stress}\\par\\fs20 A long paragraph that has to wrap "
          "inside the pane rather than run off to the right, as every topic's text "
          "does when the window is narrower than the line.\\par}"}});
    AnalysisGuideScreen& s = open();
    s.resize(1280, 760);
    s.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(s.clickNode("Estimating Uncertainty due to Shipping and Handling Stress"));
    // Lets pending layout and paint events run, so that the picture and the scroll bar checks see
    // the finished window.
    QCoreApplication::processEvents();
    const QImage shot = s.grab().toImage();
    expectShowsWindow(s, shot);
    saveScreenshot(shot, "guide-screen.png");
    EXPECT_FALSE(s.trv_Topics->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(s.txt_Contents->horizontalScrollBar()->isVisible());
    // The tree takes about a quarter of the width, the topic the rest.
    EXPECT_GT(s.txt_Contents->width(), 2 * s.trv_Topics->width());
}

}  // namespace

namespace {

TEST_F(AnalysisGuideScreenTest, GoToSelectsTheScreensTabAndSeparatorsNothing) {
    registerAnalysisGuideScreen();
    PlainScreens others;
    ScreenHost host;
    host.resize(1000, 700);
    // Items 1, 3 and 6 leave the guide as the current screen; the other six each lead to a screen
    // of their own.
    const std::pair<int, QString> cases[] = {{0, Screen::AnalysisDescription},
                                             {1, Screen::AnalysisGuide},
                                             {2, Screen::MainScreen},
                                             {3, Screen::AnalysisGuide},
                                             {4, Screen::SUParameterTemplate},
                                             {5, Screen::MTEParameterTemplate},
                                             {6, Screen::AnalysisGuide},
                                             {7, Screen::SystemModules},
                                             {8, Screen::SystemGUI}};
    for (const auto& [item, screen] : cases) {
        SCOPED_TRACE(item);
        session.CurrentScreen.clear();
        ASSERT_TRUE(ShowMainScreen(groups_, 1));
        AnalysisGuideScreen* guide = AnalysisGuideScreen::instance();
        ASSERT_NE(guide, nullptr);
        // Emptied after the guide is in front, so that the name checked below was set by the jump
        // and not by opening the guide.
        session.PreviousScreen.clear();
        guide->mnu_Go_Click(item);
        EXPECT_EQ(session.CurrentScreen, screen);
        // The main screen takes its own name as the previous one once in front.
        if (screen != Screen::AnalysisGuide && screen != Screen::MainScreen) {
            EXPECT_EQ(session.PreviousScreen, Screen::AnalysisGuide);
        }
        EXPECT_FALSE(ui_->hourglass());
        // deleteLater takes effect when its event is delivered, and no event loop runs here.
        // Sending it now keeps widgets of this pass from lasting into the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The registration outlasts the test, so an empty one takes its place.
    registerMainScreen(1, {});
}

TEST_F(AnalysisGuideScreenTest, FileCommandsRunTheAnalysisDocumentCommands) {
    AnalysisGuideScreen& s = open();
    // Open, its dialog cancelled: the analysis and its flags as they were.
    session.AnalysisFileName = "kept.vlm";
    session.AnalysisChanged = false;
    // Answers are queued before the command that asks for them. An empty one means the dialog was
    // cancelled, which the command reports by setting ErrorFlag.
    ui_->fileAnswers.push_back(std::nullopt);
    s.mnu_File_Action_Click(1);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(session.AnalysisFileName, "kept.vlm");
    EXPECT_FALSE(session.ScreenUpdating);
    EXPECT_FALSE(ui_->hourglass());
    // New, the changes not kept: a fresh analysis, whose name the caption
    // shows at once.
    s.setWindowTitle("kept.vlm");
    // Unsaved changes make New ask first, and the answer No queued below lets it go on without
    // saving.
    session.AnalysisChanged = true;
    ui_->answers.push_back(MsgAnswer::No);
    s.mnu_File_Action_Click(0);
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_EQ(session.AnalysisFileName, "(Untitled)");
    EXPECT_EQ(s.windowTitle(), "(Untitled)");
    // Save As, its dialog cancelled.
    ui_->fileAnswers.push_back(std::nullopt);
    s.mnu_File_Action_Click(3);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(s.windowTitle(), "(Untitled)");
    // Save As to a file: written, and the caption names it.
    ui_->fileAnswers.push_back(scratch("guide.vlm"));
    s.mnu_File_Action_Click(3);
    EXPECT_TRUE(QFileInfo::exists(scratch("guide.vlm")));
    // The caption shows the file name without its folder.
    EXPECT_EQ(s.windowTitle(), "guide.vlm");
}

}  // namespace

namespace {

TEST_F(AnalysisGuideScreenTest, ALargerScreenSetsEveryControlToEightPoints) {
    session.ScreenScaleY = 1.0;
    {
        AnalysisGuideScreen& s = open();
        EXPECT_EQ(s.trv_Topics->font().pointSize(), QApplication::font().pointSize());
    }
    // Set before open(), since the screen takes its fonts from the scale when it is built. At 1.0
    // the tree kept the application's font size.
    session.ScreenScaleY = 1.25;
    AnalysisGuideScreen& s = open();
    for (QWidget* w :
         {static_cast<QWidget*>(s.trv_Topics), static_cast<QWidget*>(s.txt_Contents),
          static_cast<QWidget*>(s.pnl_TopicsHdr), static_cast<QWidget*>(s.pnl_ContentsHdr)})
        EXPECT_EQ(w->font().pointSize(), 8) << w->objectName().toStdString();
    // The session outlives this screen, so the scale is put back to 1.0.
    session.ScreenScaleY = 1.0;
}

}  // namespace
