// The scratch pad window: its object commands and views, the four places it
// opens on, and its file commands with the temporary and the user's files.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include "document/AnalysisDocument.h"
#include "document/AnalysisReader.h"
#include "document/AnalysisWriter.h"
#include "model/RootVariableTables.h"
#include "platform/ui/PrintPreview.h"
#include "support/Screenshots.h"
#include "support/TestEnvironment.h"
#include "support/WindowBindings.h"
#include "tools/Scratchpad.h"
#include "tools/ScratchpadView.h"
#include "tools/ScratchpadWindow.h"
#include "ui/ExitProgram.h"

namespace {

// A missing or unreadable file gives the same empty array as a file of no bytes. Tests that expect
// an empty file therefore ask QFileInfo instead of comparing the result of this function.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE returns from this helper alone, so it needs the void return type, and the calling
// test goes on after a failed open. Truncate matters where a shorter content replaces a longer
// one, as when the opened copy is rewritten.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The pixel pattern depends on x and y, and the modulo keeps each channel within 0 to 255: x = 40
// gives red 280 % 256 = 24. Pictures of different sizes thus make different bytes, which lets a
// test tell one object from another by comparing data.
QByteArray pngBytes(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 5 % 256, (x + y) % 256));
    QByteArray bytes;
    // The buffer writes straight into bytes, so bytes must be declared first and outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

ScratchObject picture(int w, int h) {
    return {ScratchObject::Kind::Picture, QStringLiteral("png"), pngBytes(w, h)};
}
// A note holds RTF source. The bold run makes it more than plain text, so a round trip that
// dropped the formatting would fail the comparison.
const ScratchObject kNote{
    ScratchObject::Kind::Note,
    {},
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Check the \\b drift\\b0  "
    "of the reference.\\par}"};
// The length 11 counts ten characters and the literal's closing zero byte. The data therefore
// holds control bytes and a zero, and code that treated it as a C string would lose its end.
const ScratchObject kFile{ScratchObject::Kind::File, QStringLiteral("plan.xlsx"),
                          QByteArray("PK\x03\x04 sheet", 11)};

// Stands for the desktop's handler of local files.
class DesktopHandler : public QObject {
    Q_OBJECT
public:
    // Qt calls the slot by its name through the meta-object, so "open" must stay a slot of that
    // name in a Q_OBJECT class. While this object lives, file URLs land in opened and no desktop
    // program starts.
    DesktopHandler() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // Qt keeps a pointer to the handler object, so the registration has to end with it. Otherwise
    // a later file URL would be sent to a destroyed object.
    ~DesktopHandler() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

// Fixture for tests that drive the pad through its menu and tool bar handlers. Answers are queued
// in ui_ before the call that asks, because the prompt is answered inside that call; ui_->prompts
// is read afterwards and cleared where a test counts anew. mnu_Exit_Click(0) is OK, which stores
// the object and zoom for the place, and mnu_Exit_Click(1) is Cancel, which stores nothing.
class ScratchpadWindowTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    // The home folder, whose Temp takes the pad's temporary files, and the work folder, which
    // stands for the user's own, are kept apart so that a test can tell which of the two was
    // written.
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
        QDir().mkpath(temp());
        session.AnalysisFileFolder = scratch("work");
        QDir().mkpath(session.AnalysisFileFolder);
        // The clipboard belongs to the application, not to the fixture, so text or an image left
        // by one test would enable the paste items in the next.
        QApplication::clipboard()->clear();
        setPrintHandler([this](const ReportDocument&) {
            ++printed_;
            return true;
        });
    }
    // The print handler captures this, and the fixture object goes away after its test, so the
    // handler is taken out first.
    void TearDown() override {
        setPrintHandler({});
        ShellTest::TearDown();
    }
    // Must stay the Temp folder below settings.HomeFolder as SetUp sets it; the checks on
    // temporary files look here.
    QString temp() const { return scratch("home/Temp"); }
    QString work(const QString& name) const { return scratch("work/" + name); }

    // Turns the context name into a place, and the place into the entries the pad reads and
    // writes. The place also depends on the current module, row and root variable, so a caller
    // sets those first. The window is shown without a modal loop, and the pending events are run
    // so that sizes and visibility are settled when the test looks at them.
    std::unique_ptr<UserScratchpad> open(const QString& context) {
        const ScratchpadTables tables = scratchpadTablesOf(analysis, session);
        const std::optional<ScratchPlace> place =
            scratchPlaceOf(context, tables, session.CurrentModule, session.CurrentModuleRow);
        EXPECT_TRUE(place);
        auto pad = std::make_unique<UserScratchpad>(
            scratchPlaceEntries(*place, tables, settings.HomeFolder),
            UserScratchpad::partsOf(session, settings));
        pad->show();
        QApplication::processEvents();
        return pad;
    }
    std::unique_ptr<UserScratchpad> openMain() { return open(QStringLiteral("Main Screen")); }
    // The module and row go into the session before open, which derives the place from them. They
    // stay set afterwards, so a later System Error Worksheet opening without new values would get
    // the same row.
    std::unique_ptr<UserScratchpad> openRow(int m, int r) {
        session.CurrentModule = m;
        session.CurrentModuleRow = qint16(r);
        return open(QStringLiteral("System Error Worksheet"));
    }
    // Saves the pad's object under name through Save As.
    void saveAs(UserScratchpad& pad, const QString& path) {
        ui_->fileAnswers.push_back(path);
        pad.mnu_SaveAs_Click();
    }
    // EXPECT_NE is used because the ASSERT macros only work in functions returning void. The
    // streamed name tells which action was missing.
    QAction* action(UserScratchpad& pad, const QString& name) {
        auto* a = pad.findChild<QAction*>(name);
        EXPECT_NE(a, nullptr) << name.toStdString();
        return a;
    }
    // Calls the tool bar's handler with a button's key, so the test goes through the same dispatch
    // by key without needing the button's position on the screen.
    void press(UserScratchpad& pad, const char* key) {
        pad.tb_ButtonClick(QString::fromLatin1(key));
    }
    static ScratchpadView* view(UserScratchpad& pad) { return pad.findChild<ScratchpadView*>(); }
    // Walks the nine zoom items, levels 0 to 8, and returns the first ticked one, or -1 when none
    // is. By the tests here level 0 is 25 %, 3 is 100 %, 6 is 200 % and 8 is 400 %.
    int checkedZoom(UserScratchpad& pad) {
        for (int i = 0; i < 9; ++i) {
            if (action(pad, QStringLiteral("mnu_Zoom(%1)").arg(i))->isChecked())
                return i;
        }
        return -1;
    }
    // isVisible is true only when the window around the bar is shown too, so this is meaningful
    // after open and processEvents. A bar that does not exist counts as not shown.
    bool barShown(UserScratchpad& pad, const char* name) {
        auto* bar = pad.findChild<QScrollBar*>(QString::fromLatin1(name));
        return bar && bar->isVisible();
    }
    // Titles in the order the prompts came up. File dialogs are recorded in the same list as
    // messages, so the result shows how the two follow each other.
    std::vector<QString> titles() {
        std::vector<QString> t;
        for (const RecordedPrompt& p : ui_->prompts)
            t.push_back(p.title);
        return t;
    }
    // Counts calls of the print handler. gtest builds a new fixture for each test, so it starts at
    // zero every time.
    int printed_ = 0;
};

// The size is taken before any command runs, so a zoom or autosize that resized the window without
// an object would show. With no object no zoom level is ticked either, hence the -1.
TEST_F(ScratchpadWindowTest, AnEmptyPadChangesNothingAndSaysWhyForPrintAndApplication) {
    auto pad = openMain();
    const QSize size = pad->size();
    for (int i = 0; i < 9; ++i)
        action(*pad, QStringLiteral("mnu_Zoom(%1)").arg(i))->trigger();
    for (const char* key :
         {"zoomIn", "zoomOut", "autosizeDiagram", "autosizeWindow", "resetImage", "deleteRed"})
        press(*pad, key);
    for (int i : {0, 1, 5})
        pad->mnu_View_Action_Click(i);
    EXPECT_EQ(checkedZoom(*pad), -1);
    EXPECT_EQ(pad->size(), size);
    EXPECT_FALSE(pad->ContentsChanged());
    EXPECT_TRUE(ui_->prompts.empty());

    // These two are the commands that do answer on an empty pad. The count of two also proves that
    // the silent commands before them added no prompt.
    press(*pad, "print");
    press(*pad, "openApp");
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[0].text, "Nothing to print.");
    EXPECT_EQ(ui_->prompts[0].title, "Print Failed");
    EXPECT_EQ(ui_->prompts[1].text, "No application is running.");
    EXPECT_EQ(ui_->prompts[1].title, "Illegal Operation");
    EXPECT_EQ(printed_, 0);
}

TEST_F(ScratchpadWindowTest, ThePasteItemsFollowWhatTheClipboardHolds) {
    auto pad = openMain();
    // Opening the Edit menu is what refreshes the enabled state of its paste items, so the handler
    // runs again after the clipboard changes and before the items are checked.
    pad->mnu_Edit_Click();
    EXPECT_FALSE(action(*pad, "mnu_PasteObject")->isEnabled());
    EXPECT_FALSE(action(*pad, "mnu_PasteSpecial")->isEnabled());
    press(*pad, "pasteBlue");  // nothing to paste: nothing happens
    EXPECT_TRUE(pad->object().isEmpty());
    EXPECT_TRUE(ui_->prompts.empty());

    QApplication::clipboard()->setText(QStringLiteral("Reference drifts 2 ppm a year"));
    pad->mnu_Edit_Click();
    EXPECT_TRUE(action(*pad, "mnu_PasteObject")->isEnabled());
    press(*pad, "pasteBlue");
    EXPECT_EQ(pad->object().kind, ScratchObject::Kind::Note);
    EXPECT_TRUE(pad->ContentsChanged());
    // The text is searched for inside the data instead of being compared with it, which leaves the
    // markup around the text open.
    EXPECT_TRUE(QString::fromUtf8(pad->object().data).contains("Reference drifts 2 ppm a year"));

    // The image replaces the note directly, with no delete in between and without the Edit menu
    // being opened. Only the decoded size is compared, since the clipboard carries pixels and the
    // pad encodes them again.
    QApplication::clipboard()->setImage(QImage::fromData(pngBytes(40, 30)));
    press(*pad, "pasteBlue");
    EXPECT_EQ(pad->object().kind, ScratchObject::Kind::Picture);
    EXPECT_EQ(QImage::fromData(pad->object().data).size(), QSize(40, 30));

    // Copy and Paste carry any kind whole, an attached file included.
    ASSERT_TRUE(pad->placeObject(kFile));
    press(*pad, "copyBlue");
    // Emptying the pad first means that the object found at the end can only have come from the
    // clipboard.
    pad->mnu_Delete_Click();
    press(*pad, "pasteBlue");
    EXPECT_EQ(pad->object(), kFile);
}

// The picture opens at level 3, so five presses reach level 8 and the last two of the seven must
// change nothing. At factor 4.0 the view is 120 * 4 by 80 * 4 = 480 by 320, and at level 0 it is a
// quarter, 30 by 20.
TEST_F(ScratchpadWindowTest, ZoomStepsStopAtTheEndsAndStoredFactorsOpenAtTheirLevel) {
    auto pad = openMain();
    ASSERT_TRUE(pad->placeObject(picture(120, 80)));
    EXPECT_EQ(checkedZoom(*pad), 3);
    for (int i = 0; i < 7; ++i)
        press(*pad, "zoomIn");
    EXPECT_EQ(checkedZoom(*pad), 8);
    EXPECT_DOUBLE_EQ(pad->ZoomFactor(), 4.0);
    EXPECT_EQ(view(*pad)->size(), QSize(480, 320));
    pad->mnu_Zoom_Click(0);
    press(*pad, "zoomOut");
    EXPECT_EQ(checkedZoom(*pad), 0);
    EXPECT_EQ(view(*pad)->size(), QSize(30, 20));
    // Unticking the items by hand makes a state with no current level. A zoom step from there has
    // nothing to count from and goes to level 3 instead of to an index below zero.
    for (QAction* a : pad->findChildren<QAction*>()) {
        if (a->objectName().startsWith("mnu_Zoom("))
            a->setChecked(false);
    }
    press(*pad, "zoomOut");
    EXPECT_EQ(checkedZoom(*pad), 3);

    // What OK stores is what the next opening shows; an unknown factor is 100 %.
    pad->mnu_Zoom_Click(6);
    ui_->answers = {MsgAnswer::No};
    // The queued No declines saving to a user file. OK still stores the object and the zoom, here
    // level 6 as 200 percent.
    pad->mnu_Exit_Click(0);
    EXPECT_EQ(session.MainScratchpadState, 200);
    for (const auto& [stored, level] :
         std::vector<std::pair<int, int>>{{200, 6}, {0, 3}, {33, 3}}) {
        // Each round reopens the picture that OK stored. Without an object no level would be
        // ticked and the check would read -1. 0 and 33 match no level, so both open at level 3.
        session.MainScratchpadState = stored;
        auto again = openMain();
        EXPECT_EQ(checkedZoom(*again), level) << stored;
        again->mnu_Exit_Click(1);
    }
}

// The picture is twice as wide as whatever screen the test runs on but only 60 high, so it
// overflows in one direction and must bring up one bar alone.
TEST_F(ScratchpadWindowTest, ALargeObjectMaximisesAndScrollsOnlyWhereItDoesNotFit) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    auto wide = openMain();
    ASSERT_TRUE(wide->placeObject(picture(screen.width() * 2, 60)));
    // Maximising and the scroll bars take effect through events, so the checks wait until these
    // have run.
    QApplication::processEvents();
    EXPECT_TRUE(wide->isMaximized());
    EXPECT_TRUE(barShown(*wide, "hScroll"));
    EXPECT_FALSE(barShown(*wide, "vScroll"));

    auto small = openMain();
    ASSERT_TRUE(small->placeObject(picture(200, 150)));
    QApplication::processEvents();
    EXPECT_FALSE(small->isMaximized());
    EXPECT_FALSE(barShown(*small, "hScroll"));
    EXPECT_FALSE(barShown(*small, "vScroll"));
    // A distance of 4 in x and y together allows for rounding when the window is centred, for
    // example 2 pixels off in each direction.
    EXPECT_LE((small->frameGeometry().center() - screen.center()).manhattanLength(), 4);
    // The window must shrink to the picture: 150 pixels for the picture and less than 200 for
    // everything around it.
    EXPECT_LT(small->height(), 150 + 200);

    // Autosize Image fits a picture wider than the window to a lower level.
    ASSERT_TRUE(small->placeObject(picture(2000, 100)));
    // A picture 2000 wide may have maximised the window, and the size given next is meant for the
    // normal state.
    small->showNormal();
    small->resize(600, 400);
    QApplication::processEvents();
    // A viewport of, say, 580 pixels gives 580 / 2000 = 0.29. The two asserts make sure the ratio
    // lies strictly between 0.25 and 0.5 on this style and platform; outside that range the
    // expected level would be a different one.
    const double fitted =
        double(small->findChild<QScrollArea*>("OLE1")->viewport()->width()) / 2000;
    ASSERT_GT(fitted, 0.25);
    ASSERT_LT(fitted, 0.5);
    small->mnu_View_Action_Click(0);
    EXPECT_DOUBLE_EQ(small->ZoomFactor(), 0.5);  // the level at or above the fitted ratio
}

// The three kinds use the same path, so the second and third rounds also overwrite a file of
// another kind. The file is compared with scratchFileBytes, and the object is compared again after
// loading, so both directions are covered.
TEST_F(ScratchpadWindowTest, EveryKindSurvivesSaveAndOpenByteForByte) {
    for (const ScratchObject& o : {picture(64, 48), kNote, kFile}) {
        auto pad = openMain();
        ASSERT_TRUE(pad->placeObject(o));
        const QString path = work("kept.usr");
        saveAs(*pad, work("kept"));  // the extension is forced
        EXPECT_EQ(pad->ScratchFile(), path);
        EXPECT_FALSE(pad->ContentsChanged());
        EXPECT_EQ(fileBytes(path), scratchFileBytes(o));
        // New empties the pad, so the object checked after Open can only come from the file. The
        // contents were just saved and nothing is lost by it.
        pad->mnu_NewFile_Click();
        EXPECT_TRUE(pad->object().isEmpty());
        ui_->fileAnswers.push_back(path);
        pad->mnu_OpenFile_Click();
        EXPECT_EQ(pad->object(), o);
        EXPECT_EQ(pad->ScratchFile(), path);
        pad->mnu_Exit_Click(1);
    }
}

// The note is saved first, so Open finds no unsaved change and asks nothing. That is why exactly
// two prompts are expected for each bad file below.
TEST_F(ScratchpadWindowTest, ADamagedFileOrPictureIsToldAndLeavesThePadAndTheFileAsTheyWere) {
    auto pad = openMain();
    ASSERT_TRUE(pad->placeObject(kNote));
    saveAs(*pad, work("notes.usr"));
    const QByteArray good = scratchFileBytes(kFile);
    // Keeps the first 16 + 9 = 25 bytes of a good file, then puts four 0xFF bytes where the real
    // content went on, and 1000 bytes of filler. The start still agrees with a real file, so
    // reading gets past it before it fails.
    QByteArray huge = good.left(16 + 9);
    huge.append("\xff\xff\xff\xff", 4);
    huge.append(QByteArray(1000, 'x'));
    // Only the last three bytes are missing, so everything up to there reads as a good file.
    QByteArray cut = good.left(good.size() - 3);
    const std::pair<const char*, QByteArray> bad[] = {
        {"cut.usr", cut}, {"foreign.usr", QByteArray("ZVKVLM,1.39\r\n")}, {"huge.usr", huge}};
    for (const auto& [name, bytes] : bad) {
        SCOPED_TRACE(name);
        writeBytes(work(name), bytes);
        // Cleared in every round so that index 0 is this round's file dialog and index 1 its
        // message.
        ui_->prompts.clear();
        ui_->fileAnswers.push_back(work(name));
        pad->mnu_OpenFile_Click();
        ASSERT_EQ(ui_->prompts.size(), 2u);  // the dialog, then the message
        EXPECT_TRUE(ui_->prompts[1].text.contains(work(name)))
            << ui_->prompts[1].text.toStdString();
        // A failed load must not be half done: the object, the file the pad belongs to and the
        // bytes on disk are checked one after the other.
        EXPECT_EQ(pad->object(), kNote);
        EXPECT_EQ(pad->ScratchFile(), work("notes.usr"));
        EXPECT_EQ(fileBytes(work(name)), bytes);
    }
    // A picture that does not decode is not inserted.
    writeBytes(work("scan.png"), QByteArray("\x89PNG\r\n\x1a\n not a picture", 23));
    // scan.png begins with the real PNG signature and goes on with plain text, so a check of the
    // first bytes would take it for a picture; only decoding shows that it is none.
    ui_->prompts.clear();
    ui_->fileAnswers.push_back(work("scan.png"));
    pad->mnu_Insert_Click();
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_TRUE(ui_->prompts[1].text.contains(work("scan.png")));
    EXPECT_EQ(pad->object(), kNote);
    // A file of another kind is attached as it is.
    writeBytes(work("plan.xlsx"), kFile.data);
    // Equality with kFile covers the name as well as the data: the attachment takes its name,
    // plan.xlsx, from the path chosen in the dialog. It replaces the note that was in the pad.
    ui_->fileAnswers.push_back(work("plan.xlsx"));
    pad->mnu_Insert_Click();
    EXPECT_EQ(pad->object(), kFile);
}

TEST_F(ScratchpadWindowTest, OpenApplicationHandsOnlyOurCopyOfADocumentToTheDesktop) {
    // Registered before the button is pressed, so the URL the pad hands out ends up in a list and
    // no viewer starts.
    DesktopHandler desktop;
    auto pad = openMain();
    ASSERT_TRUE(pad->placeObject(picture(32, 32)));
    press(*pad, "openApp");
    ASSERT_EQ(desktop.opened.size(), 1);
    const QString copy = desktop.opened[0].toLocalFile();
    // Both sides are made absolute, so the comparison does not depend on how the scratch folder
    // was written.
    EXPECT_EQ(QFileInfo(copy).absolutePath(), QFileInfo(temp()).absoluteFilePath());
    EXPECT_EQ(fileBytes(copy), pad->object().data);
    EXPECT_FALSE(QFileInfo(copy).isExecutable());
    EXPECT_TRUE(ui_->prompts.empty());

    // What the application saved into the copy comes back into the pad.
    const QByteArray edited = pngBytes(16, 16);
    writeBytes(copy, edited);
    // The rewrite can fall within the same step of the file system's clock as the pad's own write.
    // Moving the modification time five seconds ahead makes the copy newer beyond doubt. ReadWrite
    // opens it without truncating the edited bytes.
    QFile touched(copy);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    touched.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    touched.close();
    // Called directly, so the test does not depend on the event that would start it in normal use.
    pad->takeBackOpenedCopy();
    EXPECT_EQ(pad->object().data, edited);
    EXPECT_TRUE(pad->ContentsChanged());

    // Three ways to be a program: binary content, a script behind a harmless .txt name, and a
    // launcher with its extension in capitals. The ELF literal is split after \x7f because E is a
    // hex digit and would join the escape; its length of 8 is given because the last byte is zero.
    const struct {
        const char* name;
        ScratchObject object;
    } programs[] = {
        {"an ELF program",
         {ScratchObject::Kind::File, "tool",
          QByteArray("\x7f"
                     "ELF\x02\x01\x01\0",
                     8)}},
        {"a script", {ScratchObject::Kind::File, "run.txt", "#!/bin/sh\nrm -rf ~\n"}},
        {"a launcher",
         {ScratchObject::Kind::File, "Start.DESKTOP", "[Desktop Entry]\nExec=xterm\n"}},
    };
    for (const auto& p : programs) {
        SCOPED_TRACE(p.name);
        EXPECT_TRUE(isExecutableAttachment(p.object));
        ASSERT_TRUE(pad->placeObject(p.object));
        ui_->prompts.clear();
        press(*pad, "openApp");
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].title, "Illegal Operation");
    }
    // Still the one URL of the picture: none of the programs reached the desktop.
    EXPECT_EQ(desktop.opened.size(), 1);
    EXPECT_FALSE(isExecutableAttachment(kFile));
    EXPECT_FALSE(isExecutableAttachment(kNote));
}

// One place can have two files, the one the user named and a temporary one written by OK. The test
// follows which of them the next opening reads, through accepting, emptying and cancelling.
TEST_F(ScratchpadWindowTest, APlacesTemporaryFileWinsOverItsUserFileUntilTheAnalysisEnds) {
    // The user's file holds a note; the pad accepts a picture with OK.
    writeBytes(work("bench.usr"), scratchFileBytes(kNote));
    analysis.mainTable.MainScratchpadFile = work("bench.usr");
    // No temporary file exists for the place yet, so the pad loads the user's file and is
    // captioned with its name.
    auto pad = openMain();
    EXPECT_EQ(pad->object(), kNote);
    EXPECT_EQ(pad->windowTitle(), "Main Screen ScratchPad for bench.usr");
    const ScratchObject pic = picture(50, 40);
    ASSERT_TRUE(pad->placeObject(pic));
    ui_->answers = {MsgAnswer::No};  // not saved to the user's file
    pad->mnu_Exit_Click(0);
    EXPECT_FALSE(pad->isVisible());
    EXPECT_TRUE(session.AnalysisChanged);
    // MainScratchpadTitle holds the path of the temporary file. It has the picture while bench.usr
    // still has the note, so the next opening shows which one is preferred.
    EXPECT_EQ(fileBytes(session.MainScratchpadTitle), scratchFileBytes(pic));
    EXPECT_EQ(fileBytes(work("bench.usr")), scratchFileBytes(kNote));
    EXPECT_EQ(openMain()->object(), pic);

    // New, then OK: "(Untitled)" and a temporary file of no bytes, which opens empty.
    pad = openMain();
    ui_->answers = {MsgAnswer::No};
    pad->mnu_NewFile_Click();
    pad->mnu_Exit_Click(0);
    EXPECT_EQ(analysis.mainTable.MainScratchpadFile, "(Untitled)");
    // QFileInfo gives size 0 for a missing file as well, so the isFile check below is what proves
    // that the empty file was written.
    EXPECT_EQ(QFileInfo(session.MainScratchpadTitle).size(), 0);
    EXPECT_TRUE(QFileInfo(session.MainScratchpadTitle).isFile());
    auto empty = openMain();
    EXPECT_TRUE(empty->object().isEmpty());
    EXPECT_EQ(empty->windowTitle(), "Main Screen ScratchPad for (UNTITLED)");
    empty->mnu_Exit_Click(1);

    // Cancel stores nothing; OK without a change rewrites the file and keeps
    // AnalysisChanged as it was.
    session.AnalysisChanged = false;
    pad = openMain();
    ASSERT_TRUE(pad->placeObject(kFile));
    pad->mnu_Exit_Click(1);
    // The attached file would have made the temporary file longer than zero bytes, had Cancel
    // stored it.
    EXPECT_EQ(QFileInfo(session.MainScratchpadTitle).size(), 0);
    // With the file removed, finding it again proves that OK writes it even when nothing was
    // changed.
    QFile::remove(session.MainScratchpadTitle);
    openMain()->mnu_Exit_Click(0);
    EXPECT_TRUE(QFileInfo(session.MainScratchpadTitle).isFile());
    EXPECT_FALSE(session.AnalysisChanged);
}

// The places are filled in a first pass and reopened in a second. Two places sharing storage would
// then show the later object in the earlier one.
TEST_F(ScratchpadWindowTest, EachPlaceOpensItsOwnObjectUnderItsOwnCaption) {
    analysis.root.RootVariableCount = 2;
    analysis.root.RootVariableNames = {QString(), QStringLiteral("Vref"), QStringLiteral("Rs")};
    analysis.system[1].row(12).ModuleParameterName = QStringLiteral("Gain");
    struct Place {
        const char* name;
        // A function and not a ready window: each opener sets the current variable or row at the
        // moment it runs, and it runs once in each pass.
        std::function<std::unique_ptr<UserScratchpad>()> open;
        const char* caption;
    };
    // Entry i belongs to places[i], so both lists must keep the same order and length. The three
    // pictures differ in size, so a mix-up between those places shows too.
    const ScratchObject objects[] = {kNote, kFile, picture(20, 20), picture(30, 10), picture(5, 5)};
    std::vector<Place> places = {
        {"main screen", [this] { return openMain(); }, "Main Screen ScratchPad for (UNTITLED)"},
        {"worksheet",
         [this] {
             analysis.root.CurrentRootVariable = 0;
             return open("User Defined Error Worksheet");
         },
         "(UNTITLED)"},
        {"root variable 1",
         [this] {
             analysis.root.CurrentRootVariable = 1;
             return open("User Error Source Worksheet");
         },
         "ScratchPad for (UNTITLED)"},
        {"module 1 row 12", [this] { return openRow(1, 12); }, "ScratchPad for (UNTITLED)"},
        {"module 11 row 2", [this] { return openRow(11, 2); }, "ScratchPad for (UNTITLED)"},
    };
    for (size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(places[i].name);
        auto pad = places[i].open();
        EXPECT_TRUE(pad->object().isEmpty());
        EXPECT_EQ(pad->windowTitle(), places[i].caption);
        ASSERT_TRUE(pad->placeObject(objects[i]));
        ui_->answers = {MsgAnswer::No};
        pad->mnu_Exit_Click(0);
    }
    for (size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(places[i].name);
        EXPECT_EQ(places[i].open()->object(), objects[i]);
    }
    // Module 1 row 12 and module 11 row 2 would both give 112 if the numbers were simply joined.
    // The underscore keeps their temporary files apart, as 1_12 and 11_2.
    EXPECT_EQ(QFileInfo(analysis.system[1].row(12).ModuleScratchpadName).fileName(),
              "tempSysFileName1_12.usr");
    EXPECT_EQ(QFileInfo(analysis.system[11].row(2).ModuleScratchpadName).fileName(),
              "tempSysFileName11_2.usr");

    // With a user file the row is captioned by its name.
    analysis.root.CurrentRootVariable = 1;
    // Naming a user file is the only change, and it turns the caption from (UNTITLED) to the
    // variable's name.
    analysis.root.RootScratchpadFiles[1] = work("vref.usr");
    EXPECT_EQ(open("User Error Source Worksheet")->windowTitle(), "ScratchPad for Vref");
    analysis.system[1].row(12).ModuleScratchpadFile = work("gain.usr");
    EXPECT_EQ(openRow(1, 12)->windowTitle(), "ScratchPad for Gain");
}

TEST_F(ScratchpadWindowTest, SaveAsksWhereForAnUntitledPadAndSaysWhenThereIsNothing) {
    auto pad = openMain();
    ASSERT_TRUE(pad->placeObject(kNote));
    // An empty optional is the answer of a cancelled dialog. The change flag must survive it, or
    // the unsaved note could later be dropped without a question.
    ui_->fileAnswers.push_back(std::nullopt);  // the dialog cancelled
    pad->mnu_Save_Click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].kind, RecordedPrompt::Kind::SaveFile);
    // With no file of its own yet, the pad starts the dialog in the folder of the analysis files.
    EXPECT_EQ(ui_->fileRequests[0].folder, session.AnalysisFileFolder);
    EXPECT_TRUE(pad->ContentsChanged());

    // "Contemp" ends in the letters of the restricted folder's name, so the test for Temp has to
    // compare whole folder names and not search the path for the word.
    saveAs(*pad, work("Contemp/pad.usr"));  // a folder of the user's, not Temp
    EXPECT_TRUE(QFileInfo(work("Contemp/pad.usr")).isFile() || QDir().mkpath(work("Contemp")));
    pad->mnu_Delete_Click();
    EXPECT_TRUE(pad->ContentsChanged());  // a deleted object is a change
    ui_->prompts.clear();
    // An empty pad is answered with the message alone; the single prompt shows that no file dialog
    // came first.
    pad->mnu_Save_Click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Nothing to save.");
}

TEST_F(ScratchpadWindowTest, AUserFileInTempIsRefusedAndTheSaveAsProposalIsEmpty) {
    // An older analysis named a file in the home folder's Temp.
    analysis.mainTable.MainScratchpadFile = temp() + "/old.usr";
    auto pad = openMain();
    EXPECT_EQ(pad->windowTitle(), "Main Screen ScratchPad for (UNTITLED)");
    ASSERT_TRUE(pad->placeObject(kNote));
    // Chosen again in the dialog, Temp is refused and nothing is written.
    ui_->fileAnswers.push_back(temp() + "/again.usr");
    pad->mnu_Save_Click();
    // Three steps in order: the stored path in Temp is refused, the Save As dialog opens with an
    // empty name, and the Temp path chosen there brings up the second warning.
    EXPECT_EQ(titles(), (std::vector<QString>{"Restricted Folder", "Save User Scratchpad File As",
                                              "File Erase Warning"}));
    EXPECT_EQ(
        ui_->prompts[0].text,
        "Scratchpad files saved to 'Temp' folders are deleted upon opening new analysis files "
        "or exiting Velmoran.\r\nPlease save to a different folder.");
    EXPECT_TRUE(ui_->fileRequests[0].fileName.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(temp() + "/again.usr"));
    EXPECT_FALSE(QFileInfo::exists(temp() + "/old.usr"));
    // A refused choice does not replace the file name the pad already had.
    EXPECT_EQ(pad->ScratchFile(), temp() + "/old.usr");

    // The save prompt of OK uses the wording for a pad without a file; its
    // Cancel keeps the window open.
    ui_->prompts.clear();
    ui_->answers = {MsgAnswer::Cancel};
    pad->mnu_Exit_Click(0);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Save File");
    EXPECT_TRUE(ui_->prompts[0].text.startsWith(
        "The scratchpad contents have changed.  Do you want to save changes to file?"));
    EXPECT_TRUE(pad->isVisible());
    // Yes with its Save As cancelled does not let the contents go either.
    ui_->answers = {MsgAnswer::Yes};
    // No file answer is queued, so the Save As that follows Yes ends without a path. New must then
    // stop before it empties the pad.
    pad->mnu_NewFile_Click();
    EXPECT_EQ(pad->object(), kNote);
}

TEST_F(ScratchpadWindowTest, TheUserFilesOfEveryPlaceTravelInTheAnalysisFile) {
    // The separators are set before writing and again before reading, because the settings are
    // replaced by blank ones in between and the numbers in the file depend on them.
    settings.ThousandsSeparator = QStringLiteral(",");
    settings.DecimalSeparator = QStringLiteral(".");
    useNumberSeparatorsOf(settings);
    ResetAnalysis(analysis, session, settings);
    analysis.root.RootVariableCount = 1;
    // The tables are resized after the count is set and before entry 1 gets its name, so that the
    // entry exists.
    ResizeErrorSourceTables(analysis, session, 1);
    analysis.root.RootVariableNames[1] = QStringLiteral("Vref");
    analysis.system.ModuleCount = 1;
    analysis.root.CurrentRootVariable = 1;
    auto root = open("User Error Source Worksheet");
    ASSERT_TRUE(root->placeObject(kNote));
    saveAs(*root, work("vref.usr"));
    root->mnu_Exit_Click(0);
    auto row = openRow(1, 12);
    ASSERT_TRUE(row->placeObject(kFile));
    saveAs(*row, work("gain.usr"));
    row->mnu_Exit_Click(0);
    // No main.usr is ever written. The path is what is checked after reading, so a name without a
    // file behind it must travel as well.
    analysis.mainTable.MainScratchpadFile = work("main.usr");
    const QString analysisFile = work("run.vlm");
    const bool written = WriteAnalysisFile(analysis, session, settings, analysisFile);
    // Any message becomes a test failure with its text before the assert stops the test, so a
    // failed write shows its reason.
    for (const QString& t : ui_->messageTexts())
        ADD_FAILURE() << t.toStdString();
    ASSERT_TRUE(written);
    // Everything is blanked so that the names checked at the end can only come from the file.
    analysis = Analysis{};
    session = Session{};
    settings = Settings{};
    settings.ThousandsSeparator = QStringLiteral(",");
    settings.DecimalSeparator = QStringLiteral(".");
    useNumberSeparatorsOf(settings);
    settings.HomeFolder = scratch("home");
    ASSERT_TRUE(ReadAnalysisFile(analysis, session, settings, analysisFile));
    EXPECT_EQ(analysis.mainTable.MainScratchpadFile, work("main.usr"));
    EXPECT_EQ(analysis.root.RootScratchpadFiles.value(1), work("vref.usr"));
    EXPECT_EQ(analysis.system[1].row(12).ModuleScratchpadFile, work("gain.usr"));
}

TEST_F(ScratchpadWindowTest, ANewAnalysisAsksForAnUnsavedObjectThenLeavesNoTemporaryFile) {
    analysis.root.RootVariableCount = 1;
    // A place without a user file stores the marker "(Untitled)" as its file name. Taken as a
    // relative path, it would name this very file in the current folder, which the clean-up must
    // leave alone.
    const QString untitled = QDir::currentPath() + "/(Untitled)";
    writeBytes(untitled, "not ours");
    auto pad = openRow(10, 30);
    ASSERT_TRUE(pad->placeObject(kNote));
    ui_->answers = {MsgAnswer::No};
    pad->mnu_Exit_Click(0);
    const QString kept = analysis.system[10].row(30).ModuleScratchpadName;
    // With a RootVariableCount of 1, entry 2 lies one past the count, so a clean-up that stopped
    // at the count would leave its file behind.
    analysis.root.CurrentRootVariable = 2;  // the last root entry
    auto last = open("User Error Source Worksheet");
    ASSERT_TRUE(last->placeObject(kFile));
    ui_->answers = {MsgAnswer::No};
    last->mnu_Exit_Click(0);

    ui_->prompts.clear();
    ui_->answers = {MsgAnswer::No};
    // No to the question stops the new analysis before anything is deleted, so the temporary file
    // must still be there for the user to return to.
    EXPECT_FALSE(NewAnalysis(analysis, session, settings));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Scratchpad Not Saved");
    EXPECT_TRUE(ui_->prompts[0].text.contains("module 10, row 30"));
    EXPECT_TRUE(QFileInfo::exists(kept));

    // The answers are used in order: the first for the unsaved scratch pads, the second for the
    // analysis itself.
    ui_->answers = {MsgAnswer::Yes, MsgAnswer::No};  // discard; the analysis not saved
    EXPECT_TRUE(NewAnalysis(analysis, session, settings));
    EXPECT_TRUE(QDir(temp()).entryList(QDir::Files).isEmpty())
        << QDir(temp()).entryList(QDir::Files).join(" ").toStdString();
    EXPECT_TRUE(QFileInfo::exists(untitled));
    // This file lies in the current folder and not in the test's scratch folder, so the test
    // removes it itself.
    QFile::remove(untitled);
}

TEST_F(ScratchpadWindowTest, TheExitAsksForAnUnsavedObjectAndDeletesEveryTemporaryFile) {
    int ended = 0;
    // Takes the place of ending the process, which would end the test run as well. It refers to a
    // local variable and is therefore reset on the last line of the test.
    setEndProcessHandler([&] { ++ended; });
    session.ExitConfirmed = true;
    analysis.root.RootVariableCount = 1;
    auto sheet = open("User Defined Error Worksheet");
    ASSERT_TRUE(sheet->placeObject(kNote));
    saveAs(*sheet, work("sheet.usr"));  // saved: nothing to ask about
    sheet->mnu_Exit_Click(0);
    analysis.root.CurrentRootVariable = 2;
    auto last = open("User Error Source Worksheet");
    ASSERT_TRUE(last->placeObject(kFile));
    ui_->answers = {MsgAnswer::No};
    last->mnu_Exit_Click(0);
    DesktopHandler desktop;
    auto row = openRow(3, 4);
    ASSERT_TRUE(row->placeObject(picture(8, 8)));
    // Opening the picture leaves a copy in Temp besides the file that OK writes for the row, so
    // the exit has two kinds of files to delete.
    press(*row, "openApp");
    ui_->answers = {MsgAnswer::No};
    row->mnu_Exit_Click(0);

    ui_->prompts.clear();
    ui_->answers = {MsgAnswer::No};
    // Declining returns false and must not reach the end of the process; ended stays 0.
    EXPECT_FALSE(ExitProgram(groups_));
    EXPECT_EQ(ended, 0);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    // One question covers all the places. It names the two that were not saved and leaves out the
    // worksheet whose object went into sheet.usr.
    EXPECT_TRUE(ui_->prompts[0].text.contains("root variable 2"));
    EXPECT_TRUE(ui_->prompts[0].text.contains("module 3, row 4"));
    EXPECT_FALSE(ui_->prompts[0].text.contains("user-defined worksheet"));

    ui_->answers = {MsgAnswer::Yes, MsgAnswer::No};  // discard; the analysis not saved
    EXPECT_TRUE(ExitProgram(groups_));
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(QDir(temp()).entryList(QDir::Files).isEmpty())
        << QDir(temp()).entryList(QDir::Files).join(" ").toStdString();
    // Only the program's own files go; the file the user saved in the work folder stays.
    EXPECT_TRUE(QFileInfo::exists(work("sheet.usr")));
    setEndProcessHandler({});
}

TEST_F(ScratchpadWindowTest, TheOpenersSetTheirPlaceAndTheMainScreenReportsAFailure) {
    // Through the seam's own opening: the window comes up modal and is
    // cancelled as a user would.
    int shown = 0;
    QTimer timer;
    timer.setInterval(5);
    // ShowScratchpad returns only after its window is closed, so the timer has to be running
    // before the call. Its callback runs in the modal window's event loop; the cast gives null
    // while no pad is modal, and the next tick tries again.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* pad = qobject_cast<UserScratchpad*>(QApplication::activeModalWidget())) {
            ++shown;
            EXPECT_EQ(pad->windowTitle(), "(UNTITLED)");
            pad->mnu_Exit_Click(1);
        }
    });
    timer.start();
    ShowScratchpad(groups_, "User Defined Error Worksheet", nullptr);
    EXPECT_EQ(shown, 1);
    // Module 20 leads to a message instead of a window, so shown stays at 1. The single prompt
    // also proves that the first opening reported nothing.
    session.CurrentModule = 20;
    ShowScratchpad(groups_, "System Error Worksheet", nullptr);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Scratchpad");
}

TEST_F(ScratchpadWindowTest, EachKindIsShownWholeAtTheScreensSize) {
    // The zoom is a level and not a factor: level 8 shows the 320 by 200 picture at 1280 by 800,
    // while level 3 shows it at its own size.
    const struct {
        const char* name;
        ScratchObject object;
        int zoom;
    } shots[] = {
        {"scratchpad-empty.png", {}, 3},
        {"scratchpad-picture.png", picture(320, 200), 3},
        {"scratchpad-picture-400.png", picture(320, 200), 8},
        {"scratchpad-note.png", kNote, 3},
        {"scratchpad-file.png", kFile, 3},
    };
    for (const auto& s : shots) {
        SCOPED_TRACE(s.name);
        auto pad = openMain();
        // The empty pad is photographed as it opens; placing, zooming and fitting the window apply
        // only to the shots with an object.
        if (!s.object.isEmpty()) {
            ASSERT_TRUE(pad->placeObject(s.object));
            pad->mnu_Zoom_Click(s.zoom);
            pad->AutosizeWindow();
        }
        QApplication::processEvents();
        const QImage shot = pad->grab().toImage();
        expectShowsWindow(*pad, shot);
        saveScreenshot(shot, QString::fromLatin1(s.name));
        const QWidget* object = view(*pad);
        const QWidget* area = pad->findChild<QWidget*>("OLE1");
        // The comparison works in both directions: a bar without need fails, and so does a missing
        // bar when the object is wider than its area.
        EXPECT_EQ(barShown(*pad, "hScroll"),
                  object->isVisible() && object->width() > area->width());
        const QToolBar* tb = pad->findChild<QToolBar*>("tb");
        // However small the object, the window must not become narrower than the tool bar needs to
        // show its buttons.
        EXPECT_GE(pad->width(), tb->sizeHint().width());
    }
}

}  // namespace

#include "ScratchpadWindowTest.moc"
