// The three object pop-ups: loading, the missing file, the save question,
// Save, Open, New, OK and its working copy, Cancel and the close box, modal
// showing, and what the windows look like.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include "document/AnalysisDocument.h"
#include "platform/ObjectDocument.h"
#include "platform/TextFile.h"
#include "platform/ui/ObjectView.h"
#include "platform/ui/PrintPreview.h"
#include "support/ContextHelpKeys.h"
#include "support/GroupsUnderTest.h"
#include "support/Screenshots.h"
#include "support/TestEnvironment.h"
#include "system/ui/InterfaceDataForm.h"
#include "system/ui/SystemPopUps.h"
#include "system/ui/SystemPopUpsWindow.h"
#include "ui/PasteSpecial.h"
#include "support/ServicesUnderTest.h"

// The name QtTest gives the one class that may mark an event as the window
// system's own.
class QSpontaneKeyEvent {
public:
    // QEvent lets only its friends call setSpontaneous(), and this class name is one of them. The
    // class must therefore keep this exact name and stay at global scope; inside the anonymous
    // namespace below it would be another class and the call would not compile.
    static void setSpontaneous(QEvent* event) { event->setSpontaneous(); }
};

namespace {

// Gives a PNG object with a border and two diagonals over a plain ground, so that a scaled or
// cut-off picture can be told in the screenshots. PNG loses nothing, so the object keeps exactly w
// by h pixels, which the size checks rely on.
ObjectDocument picture(int w, int h, QColor colour = Qt::darkCyan) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    QPainter p(&image);
    // The pen grows with the picture so that the lines stay visible when a large one is fitted:
    // 2880 wide gives 28 pixels. Below 100 the integer division gives 0, and the maximum holds the
    // pen at 1.
    p.setPen(QPen(Qt::white, std::max(1, w / 100)));
    p.drawRect(0, 0, w - 1, h - 1);
    p.drawLine(0, 0, w, h);
    p.drawLine(0, h, w, 0);
    // The painter must let go of the image before it is encoded below.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {bytes, QStringLiteral("image/png"), QStringLiteral("Loop.png")};
}

// A file that cannot be opened reads as an empty array, the same as an empty file.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString str(const char* s) {
    return QString::fromLatin1(s);
}

// The order counts: the tests that loop by index pair each kind with captions, questions and
// titles held in arrays of the same order, equation, error models, diagram.
const ObjectPopUpKind* const kKinds[] = {&systemEquationPopUpKind(), &errorEquationPopUpKind(),
                                         &systemDiagramPopUpKind()};

// Each test starts with a freshly reset analysis, an unset change mark and a home folder of its
// own. Questions and file dialogs are answered from lists filled beforehand in ui_, which also
// records what was asked.
class ObjectPopUpTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The home folder and its Temp must stand before the reset, which is given these settings;
        // the pop-ups put their working copies in Temp.
        settings.HomeFolder = scratch("home");
        ASSERT_TRUE(QDir().mkpath(settings.HomeFolder + "/Temp"));
        ResetAnalysis(analysis, session, settings);
        // Cleared after the reset, so that a mark found set later comes from the pop-up under
        // test.
        session.AnalysisChanged = false;
    }
    void TearDown() override {
        // Pop-ups still open, such as the one a failed OK leaves behind, have to go while the
        // analysis and session they work on are still there, so this comes before the base class's
        // TearDown.
        UnloadObjectPopUps();
        flush();
        // The clipboard is shared by the whole process; a picture left on it would reach the next
        // test.
        QGuiApplication::clipboard()->clear();
        ShellTest::TearDown();
    }
    // processEvents() alone does not deliver a deleteLater() that was posted outside a running
    // event loop, so deferred deletions are sent explicitly. Without this a closed pop-up could
    // still be around when a test checks that it is gone.
    static void flush() {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Shows the pop-up beside no window and lets its first activation run.
    ObjectPopUp* show(const ObjectPopUpKind& kind) {
        showObjectPopUp(kind, nullptr, groups_);
        ObjectPopUp* w = openObjectPopUp(kind);
        // The open flag of the kind, reached through a pointer to a session member, tells that the
        // activation has run. The wait ends after five rounds at most, so a flag that never comes
        // fails a check instead of hanging the test.
        for (int i = 0; i < 5 && w && !(session.*kind.openFlag); ++i)
            QApplication::processEvents();
        return w;
    }
    // Index 0 is OK and 1 is Cancel. Take w as gone afterwards; a test that expects the window to
    // stay calls mnu_Exit_Click itself.
    static void close(ObjectPopUp* w, int index) {
        w->mnu_Exit_Click(index);
        flush();
    }
    // Writes the object under the scratch folder and returns its full path. The name may hold
    // folders, as in "home/Temp/Loop.sqn"; SetUp or the test makes those first. A failed write is
    // reported, but the test goes on with the path.
    QString objectFile(const QString& name, const ObjectDocument& doc) {
        const QString path = scratch(name);
        QString message;
        EXPECT_TRUE(writeObjectFile(path, doc, message)) << message.toStdString();
        return path;
    }
    // The size is the picture's mark: tests tell a pasted object from a loaded one by its natural
    // size.
    static void putPictureOnClipboard(int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QGuiApplication::clipboard()->setImage(image);
    }
};

}  // namespace

TEST_F(ObjectPopUpTest, AnUntitledPopUpIsEmptyAndHasNothingToPrint) {
    // The comparison is exact, capitals included: the equation window says "(UNTITLED)" when it
    // opens with no file, but "(Untitled)" after New or after a missing file.
    const char* const captions[] = {"Module Output Equations for (UNTITLED)",
                                    "Module Error Models for (Untitled)",
                                    "System Diagram for (Untitled)"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The checks below count the prompts, so those of the kind before must not be among them.
        ui_->prompts.clear();
        ObjectPopUp* w = show(*kKinds[i]);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), str(captions[i]));
        EXPECT_EQ(w->objectName(), str(kKinds[i]->windowName));
        EXPECT_TRUE(w->view()->isEmpty());
        EXPECT_TRUE(session.*kKinds[i]->openFlag);
        w->mnu_Zoom_Click(6);
        w->mnu_View_Action_Click(0);
        // Fitting to the window is not one of the zoom steps, so no step stays checked and -1 is
        // returned, even though a step was chosen just before.
        EXPECT_EQ(w->view()->checkedZoomStep(), -1);
        w->mnu_Print_Click();
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].text, "Nothing to print.");
        EXPECT_EQ(ui_->prompts[0].title, "Print Failed");
        // Showing it again brings the same window forward.
        showObjectPopUp(*kKinds[i], nullptr, groups_);
        EXPECT_EQ(openObjectPopUp(*kKinds[i]), w);
        // The window is gone and its session flag is down only once the events that follow
        // unload() have run, hence the flush before both checks.
        w->unload();
        flush();
        EXPECT_EQ(openObjectPopUp(*kKinds[i]), nullptr);
        EXPECT_FALSE(session.*kKinds[i]->openFlag);
    }
}

// Not looking for a missing file forgets nothing: the window goes on
// untitled, and the analysis names the file until an object or New takes
// its place.
TEST_F(ObjectPopUpTest, AMissingFileNotLookedForStaysNamedUntilSomethingTakesItsPlace) {
    // The folder "gone" is not made by the test, so the file is missing in each case.
    const QString gone = scratch("gone/Loop.sqn");
    enum class Then { Nothing, Paste, New };
    struct Case {
        const char* what;
        // Given in the order of the questions. The first answers the missing-file question; the
        // paste case needs a second No for the save question that OK asks about the unsaved
        // object.
        std::vector<MsgAnswer> answers;
        bool pickNothing;
        Then then;
        // The index for mnu_Exit_Click: 0 for OK, 1 for Cancel.
        int close;
        bool kept;
    } cases[] = {{"No, then Cancel", {MsgAnswer::No}, false, Then::Nothing, 1, true},
                 {"No, then OK", {MsgAnswer::No}, false, Then::Nothing, 0, true},
                 {"Yes and a cancelled dialog, then OK", {MsgAnswer::Yes}, true, Then::Nothing, 0,
                  true},
                 {"No, a pasted object, then OK", {MsgAnswer::No, MsgAnswer::No}, false,
                  Then::Paste, 0, false},
                 {"No, New, then OK", {MsgAnswer::No}, false, Then::New, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        analysis.system.SystemEquationFile = gone;
        // The paste case leaves a working copy that a later opening would read in place of the
        // named file. Both its path in the session and the file itself are removed, so that each
        // case really looks for the missing file.
        session.SystemEquationLastFile.clear();
        QFile::remove(settings.HomeFolder + "/Temp/tempSEOLEFile.dgm");
        session.AnalysisChanged = false;
        ui_->prompts.clear();
        ui_->answers.assign(c.answers.begin(), c.answers.end());
        if (c.pickNothing)
            ui_->fileAnswers = {std::nullopt};
        ObjectPopUp* w = show(systemEquationPopUpKind());
        ASSERT_GE(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].title, "Missing file");
        EXPECT_EQ(ui_->prompts[0].text, "The file for the System Equation\r\n" + gone +
                                            "\r\ncould not be located.  Do you want to find this "
                                            "file?");
        // The window and the analysis part ways here: the window is untitled already, while the
        // analysis still names the file.
        EXPECT_EQ(analysis.system.SystemEquationFile, gone);
        EXPECT_EQ(w->windowTitle(), "Module Output Equations for (Untitled)");
        EXPECT_EQ(w->objectPath(), "(Untitled)");
        if (c.then == Then::Paste) {
            putPictureOnClipboard(25, 15);
            w->CtrlPaste_Click();
        } else if (c.then == Then::New) {
            w->mnu_File_New_Click();
        }
        close(w, c.close);
        // One flag decides both checks: as long as the name is kept, even OK is no change to the
        // analysis; once an object or New has replaced it, the name becomes "(Untitled)" and the
        // mark is set.
        EXPECT_EQ(analysis.system.SystemEquationFile, c.kept ? gone : str("(Untitled)"));
        EXPECT_EQ(session.AnalysisChanged, !c.kept);
    }
}

// The opening lets pending messages run while it looks for the file: a
// Cancel among them ends the window, and the rest of the opening writes
// nothing after it.
TEST_F(ObjectPopUpTest, ACancelWhileTheOpeningLooksForTheFileLeavesTheAnalysisAsItWas) {
    const QString gone = scratch("gone/Plant.dgm");
    analysis.system.SystemDiagramFile = gone;
    ui_->answers = {MsgAnswer::Yes};
    ui_->fileAnswers = {std::nullopt};
    bool cancelled = false;
    // The hook runs while the missing-file question is up, but it only queues the Cancel. The zero
    // timer fires when messages are next let through, which puts the Cancel inside the rest of the
    // opening.
    ui_->duringMessage = [&cancelled] {
        QTimer::singleShot(0, [&cancelled] {
            if (ObjectPopUp* w = openObjectPopUp(systemDiagramPopUpKind())) {
                w->mnu_Exit_Click(1);
                cancelled = true;
            }
        });
    };
    bool openWhileClosed = false;
    // Called directly and not through show(), because the flag has to be looked at after each
    // round of events, not just until it is first set.
    showObjectPopUp(systemDiagramPopUpKind(), nullptr, groups_);
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        // Once the Cancel has run, the remaining steps of the opening must not raise the flag
        // again; a closed pop-up would then count as open.
        if (cancelled && session.SystemDiagramPopUpOpen)
            openWhileClosed = true;
    }
    // The hook holds a reference to a local of this test, so it is taken out before the test ends.
    ui_->duringMessage = nullptr;
    flush();
    // Comes first, since the checks below would also hold if the Cancel had never run.
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(openObjectPopUp(systemDiagramPopUpKind()), nullptr);
    EXPECT_EQ(analysis.system.SystemDiagramFile, gone);
    EXPECT_FALSE(openWhileClosed);
    EXPECT_FALSE(session.AnalysisChanged);
}

TEST_F(ObjectPopUpTest, SaveOfAnUntitledObjectAsksWhereAndAnEmptyOneHasNothingToSave) {
    putPictureOnClipboard(40, 30);
    ObjectPopUp* w = show(systemEquationPopUpKind());
    w->CtrlPaste_Click();
    ASSERT_FALSE(w->view()->isEmpty());
    EXPECT_TRUE(w->objectChanged());
    // Given without an extension: the save adds the one of its kind, so "Chain" becomes
    // "Chain.sqn" in path, caption and file name.
    const QString target = scratch("Chain");
    ui_->fileAnswers = {target};
    w->CtrlSave_Click();
    ASSERT_EQ(ui_->fileRequests.size(), 1u);
    EXPECT_EQ(ui_->fileRequests[0].title, "Save System Equation File As");
    EXPECT_EQ(w->objectPath(), target + ".sqn");
    EXPECT_EQ(w->windowTitle(), "Module Output Equations for " + target + ".sqn");
    EXPECT_FALSE(w->objectChanged());
    ObjectDocument saved;
    QString message;
    ASSERT_TRUE(readObjectFile(target + ".sqn", saved, message));
    // Reading the file back and comparing whole documents shows that what was written is what the
    // window holds.
    EXPECT_EQ(saved, w->view()->document());

    // After New there is nothing to save, and no file is written.
    w->mnu_File_New_Click();
    EXPECT_TRUE(w->view()->isEmpty());
    EXPECT_EQ(w->windowTitle(), "Module Output Equations for (Untitled)");
    ui_->prompts.clear();
    // A usable name is offered, so it is the empty holder and not a cancelled dialog that keeps
    // the file from being written and the path from changing.
    ui_->fileAnswers = {scratch("Empty")};
    w->CtrlSave_Click();
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[1].text, "Nothing to save");
    EXPECT_FALSE(QFile::exists(scratch("Empty.sqn")));
    EXPECT_EQ(w->objectPath(), "(Untitled)");
}

TEST_F(ObjectPopUpTest, APasteSpecialThatMakesNothingSaysSo) {
    // An image is the only thing on the clipboard, so "Picture" is the only form that the chooser
    // may be offered.
    putPictureOnClipboard(10, 10);
    const auto previous =
        setPasteSpecialChooser([](QWidget*, const QStringList& forms) -> std::optional<QString> {
            EXPECT_EQ(forms, QStringList{"Picture"});
            // No choice stands for a cancelled dialog: the command reports that nothing was made
            // and leaves the holder empty.
            return std::nullopt;
        });
    ObjectPopUp* w = show(errorEquationPopUpKind());
    w->CtrlPasteSpecial_Click();
    EXPECT_EQ(ui_->messageTexts(), std::vector<QString>{"Object not created."});
    EXPECT_TRUE(w->view()->isEmpty());
    setPasteSpecialChooser([](QWidget*, const QStringList&) -> std::optional<QString> {
        return QStringLiteral("Picture");
    });
    w->CtrlPasteSpecial_Click();
    EXPECT_EQ(w->view()->naturalSize(), QSize(10, 10));
    EXPECT_TRUE(w->objectChanged());
    // The chooser outlives the test, so the one that was in place at the start is put back for the
    // tests that follow.
    setPasteSpecialChooser(previous);
}

TEST_F(ObjectPopUpTest, OKKeepsAWorkingCopyThatTheNextShowingReadsUntilTheReset) {
    const ObjectDocument first = picture(50, 40);
    const QString file = objectFile("Plant.dgm", first);
    analysis.system.SystemDiagramFile = file;
    analysis.system.SystemDiagramZoom = 0.6f;  // no step: 100 %
    ObjectPopUp* w = show(systemDiagramPopUpKind());
    EXPECT_EQ(w->windowTitle(), "System Diagram for " + file);
    EXPECT_EQ(w->view()->document(), first);
    // Step 3 is 100 % and step 4 is 125 %, the value 1.25 found in the analysis after OK below.
    EXPECT_EQ(w->view()->checkedZoomStep(), 3);
    EXPECT_TRUE(w->findChild<QAction*>("mnu_Zoom(3)")->isChecked());
    // Loading the object from its file does not count as changing it.
    EXPECT_FALSE(w->objectChanged());
    // Print puts the object on the page.
    int pictures = 0;
    // The handler takes the place of real printing and counts the pictures placed on the page. It
    // refers to a local variable, so it is removed right after the command.
    setPrintHandler([&pictures](const ReportDocument& d) {
        pictures = int(d.placedPictures().size());
        return true;
    });
    w->mnu_Print_Click();
    setPrintHandler({});
    EXPECT_EQ(pictures, 1);

    putPictureOnClipboard(70, 20);
    w->CtrlPaste_Click();
    w->mnu_Zoom_Click(4);
    // No refuses only the writing of the named file. OK still keeps the pasted object, as a
    // working copy in Temp whose path goes to the session, and still stores the zoom.
    ui_->answers = {MsgAnswer::No};
    close(w, 0);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Save Diagram");
    const QString copy = settings.HomeFolder + "/Temp/tempSDOLEFile.dgm";
    EXPECT_EQ(session.SystemDiagramLastFile, copy);
    EXPECT_EQ(analysis.system.SystemDiagramFile, file);
    EXPECT_FLOAT_EQ(analysis.system.SystemDiagramZoom, 1.25f);
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_EQ(fileBytes(file), objectFileBytes(first));  // declined: the file is as it was

    w = show(systemDiagramPopUpKind());
    // 70 by 20 is the pasted picture; the named file still holds the one of 50 by 40. So the
    // working copy was read, while the caption goes on naming the user's file.
    EXPECT_EQ(w->view()->naturalSize(), QSize(70, 20));
    EXPECT_EQ(w->view()->checkedZoomStep(), 4);
    EXPECT_EQ(w->windowTitle(), "System Diagram for " + file);
    close(w, 1);

    // The working copy belongs to the analysis in hand: a reset deletes the file and forgets its
    // path, so the next analysis cannot pick up this object.
    ResetAnalysis(analysis, session, settings);
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_TRUE(session.SystemDiagramLastFile.isEmpty());
    EXPECT_EQ(analysis.system.SystemDiagramFile, "(Untitled)");
}

TEST_F(ObjectPopUpTest, ADeletedObjectDoesNotComeBackAtTheNextShowing) {
    analysis.system.SystemEquationFile = objectFile("Loop.sqn", picture(30, 30));
    ObjectPopUp* w = show(systemEquationPopUpKind());
    ASSERT_FALSE(w->view()->isEmpty());
    // Emptying the holder is a change although there is nothing to save: OK asks no question but
    // sets the mark, and the next showing must not load the picture from Loop.sqn again.
    w->CtrlDelete_Click();
    close(w, 0);
    EXPECT_TRUE(ui_->prompts.empty());  // nothing to save in an empty holder
    EXPECT_TRUE(session.AnalysisChanged);
    w = show(systemEquationPopUpKind());
    EXPECT_TRUE(w->view()->isEmpty());
}

TEST_F(ObjectPopUpTest, OKLeavesTheAnalysisMarkAsItWasWhenNothingChanged) {
    // Both starting values are needed: with false alone, an OK that wrongly cleared a mark set
    // earlier would go unseen.
    for (bool before : {true, false}) {
        session.AnalysisChanged = before;
        ObjectPopUp* w = show(errorEquationPopUpKind());
        close(w, 0);
        EXPECT_EQ(session.AnalysisChanged, before);
    }
}

TEST_F(ObjectPopUpTest, TheSaveQuestionNamesTheFileOnlyOutsideTheWorkingFolder) {
    // Compared to the letter, spacing included: the error models' question has two blanks before
    // the file name.
    const char* const named[] = {"Do you want to save changes to Loop.sqn?",
                                 "Do you want to save changes to  Loop.erq?",
                                 "Do you want to save changes to Loop.dgm?"};
    const char* const first[] = {"The system equation contents have changed.  ",
                                 "The system error equation contents have changed.  ",
                                 "The system diagram contents have changed.  "};
    const char* const tails[] = {"equation", "equation", "diagram"};
    const char* const titles[] = {"Save Equation", "Save Equation", "Save Diagram"};
    for (int i = 0; i < 3; ++i) {
        const ObjectPopUpKind& kind = *kKinds[i];
        const QString ext = str(kind.extension);
        // SetUp makes home/Temp; this second folder also ends in "Temp" but is not the working
        // folder, so a file in it must still be named in the question.
        QDir().mkpath(scratch("MyTemp"));
        struct Where {
            const char* what;
            QString path;
            QString ask;
        } places[] = {
            {"named", objectFile("Loop." + ext, picture(20, 20)), str(named[i])},
            {"untitled", "(Untitled)", "Do you want to save changes to file?"},
            {"in the working folder", objectFile("home/Temp/Loop." + ext, picture(20, 20)),
             "Do you want to save changes to file?"},
            // Only the working folder itself, not a name that ends alike.
            {"in another temp", objectFile("MyTemp/Loop." + ext, picture(20, 20)), str(named[i])},
        };
        for (const Where& p : places) {
            SCOPED_TRACE(std::string(kind.windowName) + " " + p.what);
            analysis.system.*kind.pathGlobal = p.path;
            ui_->prompts.clear();
            ObjectPopUp* w = show(kind);
            putPictureOnClipboard(25, 15);
            w->CtrlPaste_Click();
            const QString caption = w->windowTitle();
            const ObjectDocument held = w->view()->document();
            ui_->answers = {MsgAnswer::Cancel};
            // Only the question that New asks is to be counted.
            ui_->prompts.clear();
            w->mnu_File_New_Click();
            // New asks because the paste left an unsaved object. The answer Cancel has to stop New
            // altogether, which the checks after the text confirm.
            ASSERT_EQ(ui_->prompts.size(), 1u);
            EXPECT_EQ(ui_->prompts[0].title, str(titles[i]));
            EXPECT_EQ(ui_->prompts[0].buttons, MsgButtons::YesNoCancel);
            EXPECT_EQ(ui_->prompts[0].text,
                      str(first[i]) + p.ask + "\r\n\r\nYou need to do this if you want the " +
                          tails[i] +
                          " to be associated with the current analysis file for future use.");
            // Cancel leaves object, path, mark and caption.
            EXPECT_EQ(w->view()->document(), held);
            EXPECT_EQ(w->objectPath(), p.path);
            EXPECT_TRUE(w->objectChanged());
            EXPECT_EQ(w->windowTitle(), caption);
            // Leaving by Cancel keeps no working copy, so the next place is opened from its own
            // path.
            close(w, 1);
        }
    }
}

TEST_F(ObjectPopUpTest, NoEmptiesTheObjectAndACancelledSaveAsLetsNewGoOn) {
    for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        ObjectPopUp* w = show(systemEquationPopUpKind());
        putPictureOnClipboard(25, 15);
        w->CtrlPaste_Click();
        ui_->answers = {answer};
        // Used only in the round answered Yes.
        ui_->fileAnswers = {std::nullopt};  // the save-as dialog of Yes, cancelled
        w->mnu_File_New_Click();
        EXPECT_TRUE(w->view()->isEmpty());
        EXPECT_EQ(w->objectPath(), "(Untitled)");
        // Both answers end with an empty, untitled holder, but the mark differs: No gives the
        // changes up and clears it, while a Yes whose save-as was cancelled has saved nothing and
        // leaves it set.
        EXPECT_EQ(w->objectChanged(), answer == MsgAnswer::Yes);
        close(w, 1);
    }
}

TEST_F(ObjectPopUpTest, ABadObjectFileIsNamedAndLeavesTheHolderAsItWas) {
    const ObjectDocument held = picture(33, 22);
    const QString good = objectFile("Good.erq", held);
    const QString bad = scratch("Bad.erq");
    {
        // The block closes the file, and so writes its bytes out, before the pop-up reads it.
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray bytes = objectFileBytes(picture(10, 10));
        // Cutting off the last five bytes leaves a file that begins properly but ends too soon.
        bytes.chop(5);
        f.write(bytes);
    }
    analysis.system.ErrorEquationFile = good;
    ObjectPopUp* w = show(errorEquationPopUpKind());
    ui_->fileAnswers = {bad};
    w->CtrlOpen_Click();
    ASSERT_FALSE(ui_->messageTexts().empty());
    // The message has to give the path, and the failed Open must leave both the object and the
    // path of the good file in place.
    EXPECT_TRUE(ui_->messageTexts().back().contains(bad));
    EXPECT_EQ(w->view()->document(), held);
    EXPECT_EQ(w->objectPath(), good);
    close(w, 1);

    // Named by the analysis, the damaged file is told of at the first showing.
    analysis.system.ErrorEquationFile = bad;
    ui_->prompts.clear();
    w = show(errorEquationPopUpKind());
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_TRUE(ui_->prompts[0].text.contains("damaged"));
    // There was no earlier object to fall back on, so the window is empty. After Cancel the
    // analysis still names the damaged file.
    EXPECT_TRUE(w->view()->isEmpty());
    close(w, 1);
    EXPECT_EQ(analysis.system.ErrorEquationFile, bad);
}

TEST_F(ObjectPopUpTest, AFailedWriteIsReportedAndKeepsTheOldFileAndTheWindow) {
    const QString file = objectFile("Loop.sqn", picture(10, 10));
    const QByteArray before = fileBytes(file);
    analysis.system.SystemEquationFile = file;
    ObjectPopUp* w = show(systemEquationPopUpKind());
    putPictureOnClipboard(12, 12);
    w->CtrlPaste_Click();
    // Returning true for each path makes every save fail until the hook is taken out, both the
    // user's file and the working copy.
    setSaveFailureHook([](const QString&) { return true; });
    w->CtrlSave_Click();
    // The object still counts as changed, so the user can try to save it again, and the old file
    // is compared byte for byte.
    EXPECT_TRUE(w->objectChanged());
    EXPECT_EQ(fileBytes(file), before);
    ASSERT_FALSE(ui_->prompts.empty());
    EXPECT_EQ(ui_->prompts.back().title, "File Write Error");
    // OK cannot keep the working copy either: the window stays.
    ui_->answers = {MsgAnswer::No};
    // Called directly because this OK must not close the window: if it did, the object that could
    // be kept nowhere would be lost.
    w->mnu_Exit_Click(0);
    setSaveFailureHook({});
    flush();
    EXPECT_EQ(openObjectPopUp(systemEquationPopUpKind()), w);
    // A working copy that was not written must not be named, or the next showing would look for
    // it.
    EXPECT_TRUE(session.SystemEquationLastFile.isEmpty());
    EXPECT_EQ(ui_->prompts.back().title, "File Write Error");
}

TEST_F(ObjectPopUpTest, TheCloseBoxIsCancel) {
    const QString gone = scratch("gone/Plant.dgm");
    analysis.system.SystemDiagramFile = gone;
    // Answers the missing-file question, so the window opens untitled while the analysis goes on
    // naming the file.
    ui_->answers = {MsgAnswer::No};
    ObjectPopUp* w = show(systemDiagramPopUpKind());
    ASSERT_EQ(w->windowTitle(), "System Diagram for (Untitled)");
    // An object that OK would keep in the working copy, in the place of the file.
    putPictureOnClipboard(25, 15);
    w->CtrlPaste_Click();
    // As the window system sends it when the close box is clicked.
    QCloseEvent closeBox;
    // The mark tells a click on the close box from a close() made by the program. The event is
    // then handed over through QObject, where event() is public; QWidget has it protected.
    QSpontaneKeyEvent::setSpontaneous(&closeBox);
    // Straight to the window: sendEvent would take the mark off again.
    static_cast<QObject*>(w)->event(&closeBox);
    EXPECT_TRUE(closeBox.isAccepted());
    w->close();
    flush();
    EXPECT_EQ(openObjectPopUp(systemDiagramPopUpKind()), nullptr);
    // An OK would have replaced the name with "(Untitled)" and set the path of a working copy, so
    // these two checks tell Cancel from OK.
    EXPECT_EQ(analysis.system.SystemDiagramFile, gone);
    EXPECT_TRUE(session.SystemDiagramLastFile.isEmpty());
}

TEST_F(ObjectPopUpTest, FromAModalWindowThePopUpIsModalAndTheOpenerWaits) {
    QDialog opener;
    opener.setModal(true);
    opener.show();
    for (const ObjectPopUpKind* kind : kKinds) {
        SCOPED_TRACE(kind->windowName);
        bool seen = false;
        // Queued before the showing, because that call does not return while the pop-up is open;
        // the timer fires in the event loop within it. A failed ASSERT in here leaves only the
        // lambda, and the check of seen then fails as well.
        QTimer::singleShot(50, [&] {
            ObjectPopUp* w = openObjectPopUp(*kind);
            ASSERT_NE(w, nullptr);
            seen = true;
            EXPECT_TRUE(w->isModal());
            EXPECT_TRUE(session.*kind->openFlag);
            // This also ends the waiting call below; without it the test would hang.
            w->mnu_Exit_Click(0);
        });
        showObjectPopUp(*kind, &opener, groups_);
        EXPECT_TRUE(seen);  // it returned only after the pop-up closed
        flush();
        EXPECT_EQ(openObjectPopUp(*kind), nullptr);
        EXPECT_FALSE(session.*kind->openFlag);
    }
}

TEST_F(ObjectPopUpTest, ErrorModelsAndDiagramAreCentredAtTheirFirstShowing) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The equation window is left out, as the rule is tested for these two kinds only.
    for (const ObjectPopUpKind* kind : {&errorEquationPopUpKind(), &systemDiagramPopUpKind()}) {
        ObjectPopUp* w = show(*kind);
        // The frame counts, not just the client area; two pixels are allowed for rounding and
        // uneven borders.
        EXPECT_NEAR(w->frameGeometry().center().x(), screen.center().x(), 2);
        EXPECT_NEAR(w->frameGeometry().center().y(), screen.center().y(), 2);
        w->unload();
        flush();
    }
}

TEST_F(ObjectPopUpTest, AProgramKeptAsTheObjectIsNeverStarted) {
    const QString program = scratch("tool");
    {
        QFile f(program);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho started > /dev/null\n");
        // With the right to execute, the script is something the system could really start, though
        // its name has no extension to tell it by.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    ObjectPopUp* w = show(systemEquationPopUpKind());
    ui_->fileAnswers = {program};
    // Insert takes its file from the dialog answer above. Keeping a program as the object is
    // allowed; only opening it is refused.
    w->CtrlInsertEq_Click();
    ASSERT_FALSE(w->view()->isEmpty());
    ui_->prompts.clear();
    w->mnu_Open_Click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Open Application");
    EXPECT_TRUE(ui_->prompts[0].text.contains("program"));
    // The refusal comes before a copy is handed out for another application, so no path of one is
    // held.
    EXPECT_TRUE(w->view()->applicationCopy().isEmpty());
}

// ---- what the windows look like ----

TEST_F(ObjectPopUpTest, EachWindowShowsItsObjectWholeOrWithTheBarsItNeeds) {
    // Sizes follow the screen so that the test holds on any display: at 1920 by 1080 the large
    // picture is 2880 by 1620 and fits in neither direction, so both bars and the corner between
    // them are needed.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const ObjectDocument large =
        picture(screen.width() * 3 / 2, screen.height() * 3 / 2, Qt::darkBlue);
    // A document that is no picture; its few bytes are just the head of a PDF, and it has to fit
    // in a window of ordinary size.
    const ObjectDocument sheet{"%PDF-1.4\n", "application/pdf", "Loop budget.pdf"};
    for (const ObjectPopUpKind* kind : kKinds) {
        const QString name = str(kind->windowName);
        analysis.system.*kind->pathGlobal = objectFile(name + "." + kind->extension, large);
        ObjectPopUp* w = show(*kind);
        flush();
        EXPECT_TRUE(w->isMaximized());  // larger than the screen
        ObjectView* v = w->view();
        EXPECT_TRUE(v->verticalBar()->isVisible());
        EXPECT_TRUE(v->horizontalBar()->isVisible());
        EXPECT_TRUE(v->cornerPanel()->isVisible());
        QImage shot = w->grab().toImage();
        expectShowsWindow(*w, shot);
        saveScreenshot(shot, name + "-large.png");

        w->mnu_View_Action_Click(0);  // fitted
        flush();
        // Once fitted, the object lies within the view both ways, so neither bar may remain.
        EXPECT_LE(v->container().width(), v->width());
        EXPECT_LE(v->container().height(), v->height());
        EXPECT_FALSE(v->horizontalBar()->isVisible());
        EXPECT_FALSE(v->verticalBar()->isVisible());
        shot = w->grab().toImage();
        expectShowsWindow(*w, shot);
        saveScreenshot(shot, name + "-fitted.png");
        // Cancel keeps neither zoom nor working copy, so the sheet below starts afresh from its
        // own file.
        close(w, 1);

        analysis.system.*kind->pathGlobal = objectFile(name + "-sheet." + kind->extension, sheet);
        w = show(*kind);
        flush();
        EXPECT_FALSE(w->isMaximized());
        EXPECT_FALSE(w->view()->horizontalBar()->isVisible());
        shot = w->grab().toImage();
        expectShowsWindow(*w, shot);
        saveScreenshot(shot, name + "-document.png");
        close(w, 1);
    }
}

TEST_F(ObjectPopUpTest, EachToolbarRunsItsCommandsByTheKeysOfItsWindow) {
    // The names of the buttons in their order on the bar, with "|" for a separator.
    const QStringList blue = {
        "OK",         "cancel", "newBlue",         "openBlue",       "saveBlue",  "saveAsBlue",
        "print",      "|",      "cutBlue",         "copyBlue",       "pasteBlue", "deleteRed",
        "openApp",    "|",      "autosizeDiagram", "autosizeWindow", "zoomIn",    "zoomOut",
        "resetImage", "|",      "onTop",           "notOnTop"};
    // The plain window differs in four keys only: "newBlue" becomes "new", and likewise for open,
    // save and saveAs. Cut, copy and paste stay blue in both.
    QStringList plain = blue;
    for (const char* k : {"new", "open", "save", "saveAs"})
        plain.replaceInStrings(QString::fromLatin1(k) + "Blue", QString::fromLatin1(k));
    for (const ObjectPopUpKind* kind : kKinds) {
        SCOPED_TRACE(kind->windowName);
        analysis.system.*kind->pathGlobal =
            objectFile(str(kind->windowName) + "." + kind->extension, picture(40, 20));
        ObjectPopUp* w = show(*kind);
        // The first three characters of an action's object name are a prefix in front of the key,
        // so they are dropped before comparing.
        QStringList keys;
        for (const QAction* a : w->toolbar()->actions())
            keys << (a->isSeparator() ? QStringLiteral("|") : a->objectName().mid(3));
        EXPECT_EQ(keys, kind->plainImages ? plain : blue);
        ASSERT_EQ(w->view()->checkedZoomStep(), 3);
        w->tb_ButtonClick("zoomIn");
        EXPECT_EQ(w->view()->checkedZoomStep(), 4);
        EXPECT_TRUE(w->findChild<QAction*>("mnu_Zoom(4)")->isChecked());
        w->tb_ButtonClick("zoomOut");
        w->tb_ButtonClick("zoomOut");
        // One step in and two out lead from step 3 to step 2, which is 75 %: the picture of 40 by
        // 20 is shown at 30 by 15.
        EXPECT_EQ(w->view()->container().size(), QSize(30, 15));
        w->tb_ButtonClick("onTop");
        EXPECT_TRUE(w->isOnTop());
        // Asks the native window as well, since the form's own state could change without the
        // window staying on top.
        EXPECT_TRUE(w->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        w->tb_ButtonClick("notOnTop");
        EXPECT_FALSE(w->isOnTop());
        // A blue key in the plain window (and the reverse) is no button of it.
        w->tb_ButtonClick(kind->plainImages ? "newBlue" : "new");
        EXPECT_FALSE(w->view()->isEmpty());
        // The window's own key does empty the holder, which shows that the foreign key above was
        // really ignored and that New was free to run.
        w->tb_ButtonClick(kind->plainImages ? "new" : "newBlue");
        EXPECT_TRUE(w->view()->isEmpty());
        close(w, 1);
    }
}

// F1 in each system pop-up and in the interface data window opens the page
// of its Help menu.
TEST_F(ObjectPopUpTest, F1OpensTheHelpMenusPageInEachPopUpAndTheInterfaceWindow) {
    for (const ObjectPopUpKind* kind : kKinds) {
        SCOPED_TRACE(kind->windowName);
        ObjectPopUp* w = show(*kind);
        ASSERT_NE(w, nullptr);
        // F1 goes to the view inside the window, where the user's focus would be, and the three
        // kinds share one page.
        EXPECT_EQ(pageOfF1(w->view(), *ui_), 671);
        close(w, 0);
    }
    // The module is chosen and named before the interface window is built from the same groups.
    session.CurrentModule = 1;
    analysis.system.SystemModuleTable.ModuleName[1] = QStringLiteral("Amplifier");
    InterfaceDataForm w(InterfaceDataForm::partsOf(groups_), servicesOver(groups_));
    // The window must be shown and its events handled before a key is sent to its grid.
    w.show();
    QApplication::processEvents();
    auto* grid = w.findChild<QWidget*>(QStringLiteral("SS"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(pageOfF1(grid, *ui_), 282);
}
