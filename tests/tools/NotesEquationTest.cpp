// Insert Equation in the notes editor and the analysis description: the
// equation box, the picture that keeps its source through the analysis file,
// the double click that opens it again, and the equation editor program of
// the options.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "document/AnalysisDefaults.h"
#include "document/AnalysisReader.h"
#include "document/AnalysisWriter.h"
#include "support/ServicesUnderTest.h"
#include "support/TestSeparators.h"
#include "tools/AnalysisDescriptionFixture.h"
#include "tools/NotesEditorFixture.h"
#include "ui/EquationBox.h"

namespace {

// Types source into the equation box once it shows, then presses OK (or
// Cancel); looks again a few times while the box is not up yet.
void typeIntoEquationBox(const QString& source, bool ok = true,
                         std::function<void(EquationBox*)> look = {}, int tries = 40) {
    // Opening the box blocks its caller, so this must be called before the click that opens it;
    // the queued step then runs in the box's own event loop. The first look comes at once and each
    // later one after 25 ms, so with 40 retries it gives up after about a second. Captures are by
    // value because this function has returned by the time the step runs.
    QTimer::singleShot(tries == 40 ? 0 : 25, [=] {
        // With no modal window up, or one of another kind, the cast gives null and the look counts
        // as too early.
        auto* box = qobject_cast<EquationBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (tries > 0)
                typeIntoEquationBox(source, ok, look, tries - 1);
            else
                ADD_FAILURE() << "the equation box did not show";
            return;
        }
        // Runs before the text is replaced, so a caller can check what the box opened with.
        if (look)
            look(box);
        box->txt_Equation->setPlainText(source);
        (ok ? box->cmd_OK : box->cmd_Cancel)->click();
    });
}

// The pictures of a text, in order.
QList<RtfEmbedded> picturesOf(const QString& rtf) {
    // Works on the parsed text, so it compares what the RTF really holds, whether it comes from an
    // editor or from the stored notes.
    RtfDocument d;
    readRtf(rtf, d);
    QList<RtfEmbedded> out;
    for (const RtfParagraph& p : d.paragraphs)
        for (const RtfRun& r : p.runs)
            if (r.embedded)
                out << *r.embedded;
    return out;
}

// A double click in the middle of the character at position.
void showOnScreen(RichTextBox* box) {
    // The events must be processed after showing, so that the layout is settled before a click
    // position is worked out from it.
    box->window()->resize(700, 400);
    box->window()->show();
    QApplication::processEvents();
}

// Sends the double click straight to the viewport. sendEvent returns after the event is handled,
// so a box that opens modally from it has been closed again by then, and its answer must be queued
// beforehand.
void doubleClickAt(RichTextBox* box, int position) {
    QTextCursor c(box->document());
    c.setPosition(position);
    const QRect line = box->cursorRect(c);
    // The cursor rectangle marks the left edge of the character, so four pixels to the right falls
    // inside it rather than on the boundary with the one before.
    const QPoint at(line.left() + 4, line.center().y());
    QMouseEvent press(QEvent::MouseButtonDblClick, at, box->viewport()->mapToGlobal(at),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box->viewport(), &press);
}

// An embedded picture takes one character in the plain text, so the index also serves as a cursor
// position. The result is -1 when there is no picture.
int firstPicturePosition(const RichTextBox* box) {
    const QString text = box->toPlainText();
    return int(text.indexOf(QChar(kRtfEmbeddedChar)));
}

class NotesEquationTest : public NotesWindowTest {
protected:
    // The base set-up has to come first; the folders are then laid out in scratch space, with the
    // Temp folder below the home folder made in advance.
    void SetUp() override {
        NotesWindowTest::SetUp();
        settings.HomeFolder = scratch("home");
        QDir().mkpath(settings.HomeFolder + "/Temp");
        session.AnalysisFileFolder = scratch("work");
        QDir().mkpath(session.AnalysisFileFolder);
    }
    // Opens the editor on the notes held in the analysis, where open() is given its text. Set
    // analysis.notes.SmpcNotes before calling it.
    std::unique_ptr<form_Notes> openSmpc() {
        return std::make_unique<form_Notes>(form_Notes::partsOf(groups_, NotesKey::SMPC),
                                            servicesOver(groups_), nullptr);
    }
};

}  // namespace

TEST_F(NotesEquationTest, AnInsertedEquationSurvivesSaveAndReopenAndOpensAgainForEditing) {
    settings.ThousandsSeparator = QStringLiteral(",");
    settings.DecimalSeparator = QStringLiteral(".");
    useNumberSeparatorsOf(settings);
    ResetAnalysis(analysis, session, settings);
    // The text is ten characters long, so a picture added at its end stands at position 10, which
    // is checked after reopening. The size of 10 is the one the picture height is compared with
    // below.
    analysis.notes.SmpcNotes = arialText("Combined: ", 10);
    const QString source = "u_c = Sqr(u_1 ^ 2 + u_2 ^ 2)";
    {
        auto w = openSmpc();
        w->txt_Notes->moveCursor(QTextCursor::End);
        typeIntoEquationBox(source);
        w->tb_ButtonClick("eqnEd");
        EXPECT_TRUE(prompts().empty());
        EXPECT_TRUE(w->NotesChanged());
        EXPECT_EQ(w->txt_Notes->toPlainText(), QStringLiteral("Combined: \uFFFC"));
        // Leaving the form puts its text back into the analysis, from which the stored picture is
        // read next.
        w->mnu_Exit_Click(0);
    }
    const QList<RtfEmbedded> stored = picturesOf(analysis.notes.SmpcNotes);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].equation, source);
    // Set at the size of the text it stands in.
    EXPECT_EQ(stored[0].goalHeight, int(std::lround(equationPictureOf(source, 10)->goalHeight)));

    const QString file = scratch("work/equation.vlm");
    ASSERT_TRUE(WriteAnalysisFile(analysis, session, settings, file));
    // Everything in memory is wiped, so whatever the checks find afterwards can only have come
    // from the file. The separators and the home folder go with it and are set again before
    // reading.
    analysis = Analysis{};
    session = Session{};
    settings = Settings{};
    settings.ThousandsSeparator = QStringLiteral(",");
    settings.DecimalSeparator = QStringLiteral(".");
    useNumberSeparatorsOf(settings);
    settings.HomeFolder = scratch("home");
    ASSERT_TRUE(ReadAnalysisFile(analysis, session, settings, file));
    ASSERT_EQ(picturesOf(analysis.notes.SmpcNotes), stored);

    auto w = openSmpc();
    showOnScreen(w->txt_Notes);
    const int at = firstPicturePosition(w->txt_Notes);
    ASSERT_EQ(at, 10);
    const QString edited = source + " ' with a third: + u_3 ^ 2";
    // Capturing by reference is fine here, because the double click below does not return until
    // the box is closed.
    typeIntoEquationBox(edited, true, [&](EquationBox* box) {
        EXPECT_EQ(box->windowTitle(), "Edit Equation");
        EXPECT_EQ(box->txt_Equation->toPlainText(), source);
    });
    doubleClickAt(w->txt_Notes, at);
    EXPECT_TRUE(w->NotesChanged());
    // Still one picture and the same plain text, so the edit replaced the old picture instead of
    // adding a second one beside it.
    const QList<RtfEmbedded> now = picturesOf(w->txt_Notes->TextRTF());
    ASSERT_EQ(now.size(), 1);
    EXPECT_EQ(now[0].equation, edited);
    EXPECT_EQ(w->txt_Notes->toPlainText(), QStringLiteral("Combined: \uFFFC"));
    // The edit is one step that Undo takes back.
    w->txt_Notes->document()->undo();
    EXPECT_EQ(picturesOf(w->txt_Notes->TextRTF()), stored);
}

TEST_F(NotesEquationTest, CancelInsertsNothingAndAPlainPictureDoesNotOpenTheBox) {
    auto w = open(arialText("text"));
    w->txt_Notes->moveCursor(QTextCursor::End);
    typeIntoEquationBox("y = a / b", false);
    w->tb_ButtonClick("eqnEd");
    EXPECT_EQ(w->txt_Notes->toPlainText(), "text");
    EXPECT_FALSE(w->NotesChanged());
    EXPECT_TRUE(prompts().empty());

    // A picture made from an image carries no equation source, which is what sets it apart from
    // one the box made.
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    w->txt_Notes->insertPicture(*pictureFromImage(image));
    showOnScreen(w->txt_Notes);
    bool boxShown = false;
    // If a box did open, the double click would wait in it; this queued step then notes it and
    // dismisses it, so the test fails instead of hanging.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<EquationBox*>(QApplication::activeModalWidget())) {
            boxShown = true;
            box->reject();
        }
    });
    // The four letters of "text" take positions 0 to 3, so the picture is at 4.
    doubleClickAt(w->txt_Notes, 4);
    // With no box up, the queued step is still waiting; it must run now, while boxShown exists.
    QApplication::processEvents();
    EXPECT_FALSE(boxShown);
}

TEST_F(DescriptionTest, TheDescriptionInsertsTheSameEquationPicture) {
    form_Description& d = open();
    QAction* button = d.toolbarButton("eqnEd");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), "Insert Equation");
    d.txt_Notes->setFocus();
    typeIntoEquationBox("R_x = R_s * (V_x / V_s)");
    d.tb_ButtonClick("eqnEd");
    const QList<RtfEmbedded> pictures = picturesOf(d.txt_Notes->TextRTF());
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(pictures[0].equation, "R_x = R_s * (V_x / V_s)");
    EXPECT_TRUE(ui_->fileRequests.empty());  // no picture file is asked for
}

// ---- the equation editor program of the options ----

namespace {

// A program that draws its equation into the picture it is handed: it copies
// a picture of ours over it and records its argument.
QString writeDrawingProgram(const QString& folder, const QString& picture) {
    QDir().mkpath(folder);
    // The blank in the name, like the one in the folder the test passes, checks that the path is
    // not split when the program is started.
    const QString path = folder + "/eq editor";
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    // The script writes its argument count and first argument on separate lines of ran.txt, then
    // overwrites the file it was handed. Both paths are filled in by one arg() call, so a percent
    // sign in the first cannot be taken for a place marker.
    f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"%1/ran.txt\"\n"
                           "cat \"%2\" > \"$1\"\n")
                .arg(folder, picture)
                .toUtf8());
    // Closing flushes the script to disk and lets go of it before it is run.
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

}  // namespace

TEST_F(NotesEquationTest, TheChosenProgramMakesTheEquationFromTheFileItIsHanded) {
    QImage drawn(30, 12, QImage::Format_RGB32);
    drawn.fill(Qt::blue);
    const QString picture = scratch("drawn.png");
    ASSERT_TRUE(drawn.save(picture));
    const QString folder = scratch("Equation Tools");
    // A program named here takes the place of the equation box, so nothing is queued to answer
    // one.
    settings.EquationEditorClass = writeDrawingProgram(folder, picture);

    auto w = open(arialText("x"));
    w->txt_Notes->moveCursor(QTextCursor::End);
    w->tb_ButtonClick("eqnEd");
    const QList<RtfEmbedded> pictures = picturesOf(w->txt_Notes->TextRTF());
    ASSERT_EQ(pictures.size(), 1);
    // The blue pixel shows that the inserted picture is the one the program wrote, and the empty
    // source that it has no equation text to reopen.
    EXPECT_EQ(QImage::fromData(pictures[0].data).pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_TRUE(pictures[0].equation.isEmpty());
    QFile ran(folder + "/ran.txt");
    ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
    // The output "1", newline, path, newline splits into three parts, the last one empty, so
    // record[1] is the bare path.
    const QStringList record = QString::fromUtf8(ran.readAll()).split('\n');
    ASSERT_GE(record.size(), 2);
    EXPECT_EQ(record[0], "1");  // one argument, blanks and all
    EXPECT_TRUE(record[1].endsWith("/Equation.png"));
    EXPECT_FALSE(QFile::exists(record[1]));  // the working file goes with the command
    EXPECT_TRUE(prompts().empty());
}

TEST_F(NotesEquationTest, AProgramThatCannotBeStartedIsAskedAboutUntilNo) {
    settings.EquationEditorClass = scratch("no such program");
    auto w = open(arialText("x"));
    // Each Yes tries again and meets the same missing program, and No ends it: two retries after
    // the first attempt make three prompts.
    ui_->answers = {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::No};
    w->tb_ButtonClick("eqnEd");
    ASSERT_EQ(prompts().size(), 3u);
    for (const RecordedPrompt& p : prompts()) {
        EXPECT_EQ(p.text, "An Equation Editor that can link to Velmoran was not located: \"" +
                              settings.EquationEditorClass +
                              "\" does not exist.  Do you want to try again?");
        EXPECT_EQ(p.title, "Equation Editor Problem");
        EXPECT_EQ(p.buttons, MsgButtons::YesNo);
        EXPECT_EQ(p.icon, MsgIcon::Question);
    }
    EXPECT_EQ(w->txt_Notes->toPlainText(), "x");
    EXPECT_FALSE(w->NotesChanged());
}

// Each failure names the program and says what went wrong: a file that is no
// program, and a program that runs but leaves no picture behind.
TEST_F(NotesEquationTest, AnEquationEditorThatFailsIsToldWithItsReason) {
    const QString plain = scratch("tools") + "/plain.txt";
    QDir().mkpath(scratch("tools"));
    {
        QFile f(plain);
        // The file is left without execute permission, and that is what makes it no program.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a program\n");
    }
    const QString scribbler = scratch("tools") + "/scribbler";
    {
        QFile f(scribbler);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // This one starts and does write to its file, but the words in it cannot be read as a
        // picture, so the failure shows up only after the run.
        f.write("#!/bin/sh\nprintf 'no picture' > \"$1\"\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const struct {
        QString program, told;
    } cases[] = {
        {plain, "An Equation Editor that can link to Velmoran was not located: \"" + plain +
                    "\" is not an executable program.  Do you want to try again?"},
        {scribbler, "The Equation Editor \"" + scribbler +
                        "\" ran, but left no picture in the file it was handed.  Do you want to "
                        "try again?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        settings.EquationEditorClass = c.program;
        auto w = open(arialText("x"));
        // The recorded prompts carry over from one case to the next; without clearing them the
        // second case would count two.
        ui_->prompts.clear();
        ui_->answers = {MsgAnswer::No};
        w->tb_ButtonClick("eqnEd");
        ASSERT_EQ(prompts().size(), 1u);
        EXPECT_EQ(prompts()[0].text, c.told);
        EXPECT_EQ(prompts()[0].title, "Equation Editor Problem");
        EXPECT_EQ(w->txt_Notes->toPlainText(), "x");
    }
}
