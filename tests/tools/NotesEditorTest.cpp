// The notes editor: its contexts, opening and closing, the Edit commands and
// pictures and objects in notes.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <map>
#include <memory>

#include "model/NotesContexts.h"
#include "model/Screens.h"
#include "platform/Rtf.h"
#include "platform/ui/RichTextBox.h"
#include "support/ModalWindowDriver.h"
#include "support/Screenshots.h"
#include "support/SeamSpy.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"
#include "support/WindowBindings.h"
#include "tools/FindReplace.h"
#include "tools/NotesEditor.h"
#include "tools/NotesEditorWindow.h"
#include "tools/OptionsDialog.h"
#include "tools/RichTextEditor.h"

namespace {

// Builds RTF texts and picture files in memory, opens the notes window on one store of the
// analysis, and drives it through its menus, keys and the clipboard. A key, with place_ or session
// values beside it, picks the store, so these are set before open(). Answers to message boxes and
// file dialogs are queued in ui_ before the action that asks, and the prompts recorded there show
// what was asked. Leaving through mnu_Exit[0] is OK and through mnu_Exit[1] is Cancel; the store
// and session.AnalysisChanged are then compared with what that exit should leave.
QString rtfOf(const QString& text, bool bold = false) {
    RtfDocument d;
    RtfCharFormat f;
    f.font = QStringLiteral("Arial");
    f.size = 10;
    f.bold = bold;
    d.appendText(text, f);
    return writeRtf(d);
}

// The file bytes of a picture of one colour.
QByteArray pictureBytes(int w, int h, QRgb color, const char* format) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    image.save(&b, format);
    return bytes;
}

QByteArray pngBytes(int w = 24, int h = 12) {
    return pictureBytes(w, h, 0xFF2060C0, "PNG");
}

QByteArray jpegBytes() {
    return pictureBytes(16, 16, 0xFF40A040, "JPG");
}

// The bitwise CRC-32 that PNG chunks carry: it starts from all ones, takes each byte from its low
// bit up and returns the complement. Its input here is a single chunk of 17 bytes, so no table is
// needed.
quint32 crc32(const QByteArray& data) {
    quint32 c = 0xFFFFFFFF;
    for (char ch : data) {
        c ^= static_cast<uchar>(ch);
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    }
    return ~c;
}

// The start of a PNG whose header claims width x height pixels.
QByteArray pngHeaderClaiming(quint32 width, quint32 height) {
    // PNG numbers are big-endian, so the high byte is written first: 13 becomes 00 00 00 0D.
    auto be = [](quint32 v) {
        QByteArray b(4, 0);
        for (int i = 0; i < 4; ++i)
            b[i] = char((v >> (24 - 8 * i)) & 0xFF);
        return b;
    };
    QByteArray chunk = "IHDR" + be(width) + be(height) + QByteArray::fromHex("0806000000");
    // The length field counts the data alone, 4 + 4 + 5 = 13 bytes, while the checksum covers the
    // chunk type as well. With a wrong checksum a reader could turn the header down before it
    // looks at the claimed size.
    return QByteArray::fromHex("89504e470d0a1a0a") + be(13) + chunk + be(crc32(chunk));
}

// A text with a picture of w x h pixels, shown at its size.
QString pictureRtf(const QByteArray& png, const QString& before, const QString& after, int w = 24,
                   int h = 12) {
    // The three texts go in through one arg() call, so a percent sign with a digit in one of them
    // is not replaced by another of the three. The goal size is in twips at 15 to a pixel, so the
    // default 24 x 12 pixels are shown as 360 x 180.
    return QStringLiteral(
               "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 %1"
               "{\\pict\\pngblip\\picw%4\\pich%5\\picwgoal%6\\pichgoal%7 %2}%3\\par}")
        .arg(before, QString::fromLatin1(png.toHex()), after)
        .arg(w)
        .arg(h)
        .arg(w * 15)
        .arg(h * 15);
}

// An embedded object with a picture as its result. The editor has to keep such a group word for
// word, and a later test compares the whole string.
const QString kObjectGroup = QStringLiteral(
    "{\\object\\objemb{\\*\\objclass Equation.3}{\\*\\objdata 01050000}"
    "{\\result{\\pict\\wmetafile8\\picw100\\pich50 0100090000}}}");

// Sends one key press per character with key code 0, so the text of the event is what gets
// inserted. Keys that act by their code, such as Backspace, go through pressKey instead.
void typeText(RichTextBox* box, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

// Tab carries its text because the text box inserts the text of the event; other keys act by their
// code alone. Both events go to w, even if the press has moved the focus elsewhere.
void pressKey(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier,
                    key == Qt::Key_Tab ? QStringLiteral("\t") : QString());
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// The fixture sets the module to 12 and sizes the two stores kept by module and row, so that a
// context which indexes them finds its element. place_ is cleared as well, because one test calls
// SetUp again for every case.
class NotesEditorTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
        session.CurrentModule = 12;
        place_ = {};
        // Rows run to 30 here; the test for places outside their store relies on row 31 being past
        // the end.
        analysis.notes.ErrorSourceNotes.redim(13, 30);
        analysis.notes.ModuleParameterDescription.redim(13, 31);
    }
    void TearDown() override {
        // No event loop runs after a test, so windows marked with deleteLater are deleted here,
        // ahead of the base class's own clearing up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }
    std::unique_ptr<form_Notes> open(const QString& key) {
        return std::make_unique<form_Notes>(form_Notes::partsOf(groups_, key, place_),
                                            servicesOver(groups_), nullptr);
    }
    std::vector<RecordedPrompt>& prompts() { return ui_->prompts; }
    // The place an opener names beside the key.
    NotesPlace place_;
};

// ---- contexts ----

TEST_F(NotesEditorTest, EveryContextOpensWithItsCaptionAndStoresIntoItsStores) {
    struct Case {
        QString key;
        std::function<void()> setUp;
        QString caption;
        // Returns the store by reference, so one lambda serves both to write the text before the
        // window opens and to read it after OK.
        std::function<QString&()> store;
        // The twin of the store, for the tolerance and template notes of one side: OK has to write
        // both. It is empty for contexts with a single store.
        std::function<QString&()> also;
    };
    // A key comes more than once where session or place values change its caption or store.
    // DataReduction is one: module 12 uses element 0 and the plain caption, while module 3 uses
    // element 3 and is named in the caption.
    const std::vector<Case> cases = {
        {"MainScreen",
         {},
         "Main Screen Notes",
         [this]() -> QString& { return analysis.notes.MainScreenNotes; },
         {}},
        {"EnvironmentWorksheet",
         {},
         "Environment Uncertainty Notes",
         [this]() -> QString& { return analysis.notes.EnvironmentNotes; },
         {}},
        {"EnvironmentParameter",
         [this] {
             // The stored name is trimmed for the caption. The next case leaves parameter 4
             // unnamed, and its number is shown instead.
             place_.environmentParameter = 3;
             analysis.environment.EnvParamName[3] = "  Temperature ";
         },
         "Temperature - Environment Parameter Notes",
         [this]() -> QString& { return analysis.environment.EnvironmentParameterNotes[3]; },
         {}},
        {"EnvironmentParameter",
         [this] { place_.environmentParameter = 4; },
         "Notes for Environment Parameter 4",
         [this]() -> QString& { return analysis.environment.EnvironmentParameterNotes[4]; },
         {}},
        {"SamplingErrorWorksheet",
         [this] { session.CurrentModule = 5; },
         "Digital Sampling Uncertainty Notes",
         [this]() -> QString& { return analysis.notes.SamplingNotes[5]; },
         {}},
        {"RandomErrorWorksheet",
         [this] { session.DataEntryParameter = 1; },
         "Measuring Parameter Data Entry Notes",
         [this]() -> QString& { return analysis.notes.DataEntryNotes[1]; },
         {}},
        {"RandomErrorWorksheet",
         [this] { session.DataEntryParameter = 2; },
         "Subject Parameter Data Entry Notes",
         [this]() -> QString& { return analysis.notes.DataEntryNotes[2]; },
         {}},
        {"SystemModules",
         [this] { session.CurrentModule = 7; },
         "Module 7 Notes",
         [this]() -> QString& { return analysis.notes.ModuleNotes[7]; },
         {}},
        {"SystemResults",
         {},
         "System Analysis Notes",
         [this]() -> QString& { return analysis.notes.SystemAnalysisNotes; },
         {}},
        {"ToleranceWorksheet", [this] { place_.side = ParameterSide::Measuring; },
         "Measuring Parameter Notes",
         [this]() -> QString& { return analysis.notes.MTEToleranceNotes; },
         [this]() -> QString& { return analysis.notes.MTETemplateNotes; }},
        {"ToleranceWorksheet", [this] { place_.side = ParameterSide::Subject; },
         "Subject Parameter Notes",
         [this]() -> QString& { return analysis.notes.SUToleranceNotes; },
         [this]() -> QString& { return analysis.notes.SUTemplateNotes; }},
        {"OperatorAnalysis",
         {},
         "Operator Bias Uncertainty Notes",
         [this]() -> QString& { return analysis.notes.OperatorNotes; },
         {}},
        {"ResolutionError",
         [this] { session.WorksheetParameterRole = "SU"; },
         "Subject Parameter Resolution Uncertainty Notes",
         [this]() -> QString& { return analysis.notes.ResolutionNotes[0]; },
         {}},
        {"ResolutionError",
         [this] { session.WorksheetParameterRole = "MTE"; },
         "Measuring Parameter Resolution Uncertainty Notes",
         [this]() -> QString& { return analysis.notes.ResolutionNotes[1]; },
         {}},
        {"UserWorksheet",
         {},
         "User Defined Error Notes",
         [this]() -> QString& { return analysis.notes.UserWorksheetNotes; },
         {}},
        {"SUTemplate",
         {},
         "Subject Parameter Notes",
         [this]() -> QString& { return analysis.notes.SUTemplateNotes; },
         [this]() -> QString& { return analysis.notes.SUToleranceNotes; }},
        {"MTETemplate",
         {},
         "Measuring Parameter Notes",
         [this]() -> QString& { return analysis.notes.MTETemplateNotes; },
         [this]() -> QString& { return analysis.notes.MTEToleranceNotes; }},
        {"StressWorksheet",
         {},
         "Stress Response Uncertainty Notes",
         [this]() -> QString& { return analysis.notes.StressNotes; },
         {}},
        {"DataReduction",
         [this] { session.CurrentModule = 12; },
         "Computation Error Notes",
         [this]() -> QString& { return analysis.notes.ComputationNotes[0]; },
         {}},
        {"DataReduction",
         [this] { session.CurrentModule = 3; },
         "Computation Error Notes for Module 3",
         [this]() -> QString& { return analysis.notes.ComputationNotes[3]; },
         {}},
        {"UserErrorSourceWorksheet",
         [this] {
             // The description of variable 2 is blank, so the caption falls back to its trimmed
             // name, Vref. Element 0 of each list is a filler, since the variables used here count
             // from 1.
             analysis.root.CurrentRootVariable = 2;
             analysis.root.RootVariableNames = QStringList{"", "a", " Vref "};
             analysis.notes.RootVariableDescriptions = QStringList{"", "", "  "};
             analysis.root.UserVariableComments = QStringList{"", "", ""};
         },
         "Vref Uncertainty Analysis Notes",
         [this]() -> QString& { return analysis.root.UserVariableComments[2]; },
         {}},
        {"UserErrorSourceWorksheet",
         [this] {
             // A description that is not blank is preferred to the name, so the caption reads Gain
             // drift and not a.
             analysis.root.CurrentRootVariable = 1;
             analysis.root.RootVariableNames = QStringList{"", "a"};
             analysis.notes.RootVariableDescriptions = QStringList{"", "Gain drift"};
             analysis.root.UserVariableComments = QStringList{"", ""};
         },
         "Gain drift Uncertainty Analysis Notes",
         [this]() -> QString& { return analysis.root.UserVariableComments[1]; },
         {}},
        {"SysErrorSourceWorksheet",
         [this] {
             session.CurrentModule = 2;
             session.CurrentModuleRow = 4;
         },
         "Error Source Notes",
         [this]() -> QString& { return analysis.notes.ErrorSourceNotes.at(2, 4); },
         {}},
        {"SysErrorSourceWorksheet",
         [this] {
             // A row with a parameter name shows it in the caption; row 4 in the case before has
             // none and gets the general wording.
             session.CurrentModule = 2;
             session.CurrentModuleRow = 5;
             analysis.system[2].row(5).ModuleParameterName = "R1";
         },
         "R1 Uncertainty Analysis Notes",
         [this]() -> QString& { return analysis.notes.ErrorSourceNotes.at(2, 5); },
         {}},
        {"SMPC",
         {},
         "SMPC Analysis Notes",
         [this]() -> QString& { return analysis.notes.SmpcNotes; },
         {}},
        {"Description",
         {},
         "Analysis Description",
         [this]() -> QString& { return analysis.notes.AnalysisDescription; },
         {}},
        {"Ordane",
         [this] { session.ActiveParameterIndex = 1; },
         "Ordane Notes",
         [this]() -> QString& { return analysis.notes.OrdaneNotes[1]; },
         {}},
    };
    QStringList seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString() + " / " + c.caption.toStdString());
        // SetUp and TearDown are run by hand for each case, so the indices and names that one case
        // sets do not reach the next.
        SetUp();
        if (c.setUp)
            c.setUp();
        c.store() = rtfOf("Stored text");
        if (c.also) {
            // The twin gets a different text first. Equality after OK then shows that it was
            // overwritten and had not matched from the start.
            c.also() = rtfOf("Other half");
        }
        auto w = open(c.key);
        EXPECT_EQ(w->windowTitle(), c.caption);
        EXPECT_EQ(w->txt_Notes->toPlainText(), "Stored text");
        w->txt_Notes->moveCursor(QTextCursor::End);
        typeText(w->txt_Notes, " and more");
        w->mnu_Exit[0]->trigger();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(rtfToPlainText(c.store()), "Stored text and more");
        if (c.also) {
            EXPECT_EQ(c.also(), c.store());
        }
        EXPECT_TRUE(session.AnalysisChanged);
        EXPECT_TRUE(prompts().empty());
        seen << c.key;
        // The window holds parts of the fixture's state, so it is destroyed before TearDown.
        w.reset();
        TearDown();
    }
    // Repeated keys fold to their first occurrence, and the rest must equal the key list in the
    // same order. A context added to that list without a case here fails the test.
    seen.removeDuplicates();
    EXPECT_EQ(seen, notesContextKeys());
}

// Opening goes through ShowNotesEditor and not the fixture's open(), since a bad key or index is
// turned away there with a message before any window exists.
TEST_F(NotesEditorTest, AnUnknownKeyOrAPlaceOutsideItsStoreOpensNoEditor) {
    struct Case {
        QString key;
        std::function<void()> setUp;
    };
    const std::vector<Case> cases = {
        {"mainscreen", {}},  // keys compare exactly
        {"", {}},
        {"EnvironmentParameter", [this] { place_.environmentParameter = 11; }},
        {"SysErrorSourceWorksheet", [this] { session.CurrentModuleRow = 31; }},
        {"UserErrorSourceWorksheet", [this] { analysis.root.CurrentRootVariable = 3; }},
        {"DataReduction", [this] { session.CurrentModule = -1; }},
    };
    int opened = 0;
    // If a window did open, the driver would count it and cancel it, so a failure shows as a count
    // instead of a modal window that blocks the run.
    ModalWindowDriver<form_Notes> driver([&](form_Notes* w) {
        ++opened;
        w->mnu_Exit[1]->trigger();
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        prompts().clear();
        if (c.setUp)
            c.setUp();
        ShowNotesEditor(groups_, servicesOver(groups_), nullptr, c.key, place_);
        EXPECT_EQ(opened, 0);
        ASSERT_EQ(prompts().size(), 1u);
        EXPECT_EQ(prompts()[0].title, "Notes");
        // The message quotes the key as given, so the empty key appears as a bare pair of
        // quotation marks.
        EXPECT_TRUE(prompts()[0].text.contains("\"" + c.key + "\""));
        EXPECT_FALSE(session.AnalysisChanged);
    }
}

// ---- OK ----

TEST_F(NotesEditorTest, OkStoresOnlyAChangedText) {
    // Written by another program: not the form our writer gives.
    const QString foreign = QStringLiteral(
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 Kept {\\b as} it was.\\par}");
    // Long enough that the editor writes it back out only when OK needs it.
    QString longForeign =
        QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 ");
    for (int i = 0; i < 10000; ++i)
        longForeign += QStringLiteral("Line %1 kept {\\b as} it was.\\par ").arg(i);
    longForeign += QLatin1Char('}');
    struct Case {
        const char* name;
        QString stored;
        std::function<void(form_Notes&)> edit;
        // The value AnalysisChanged must have after OK. The flag is set to false before each case,
        // so a true can come from that case alone.
        bool changed;
        std::function<void(const QString&)> check;
    };
    const std::vector<Case> cases = {
        {"nothing typed, empty", "", [](form_Notes&) {}, false,
         [](const QString& s) { EXPECT_EQ(s, ""); }},
        {"nothing typed", foreign, [](form_Notes&) {}, false,
         [&](const QString& s) { EXPECT_EQ(s, foreign); }},
        {"typed and deleted", foreign,
         [](form_Notes& w) {
             // Two characters are typed and two deleted, which leaves the text as loaded. OK must
             // then keep the stored string itself, not a rewritten form of it that reads the same.
             w.txt_Notes->moveCursor(QTextCursor::End);
             typeText(w.txt_Notes, "xy");
             pressKey(w.txt_Notes, Qt::Key_Backspace);
             pressKey(w.txt_Notes, Qt::Key_Backspace);
         },
         false, [&](const QString& s) { EXPECT_EQ(s, foreign); }},
        {"typed and deleted in a long text", longForeign,
         [](form_Notes& w) {
             w.txt_Notes->moveCursor(QTextCursor::End);
             typeText(w.txt_Notes, "xy");
             pressKey(w.txt_Notes, Qt::Key_Backspace);
             pressKey(w.txt_Notes, Qt::Key_Backspace);
         },
         false, [&](const QString& s) { EXPECT_EQ(s, longForeign); }},
        {"typed in a long text", longForeign,
         [](form_Notes& w) {
             w.txt_Notes->moveCursor(QTextCursor::End);
             typeText(w.txt_Notes, "xy");
         },
         true,
         [](const QString& s) {
             // This time the text is written anew, so its plain content is checked at both ends
             // instead of the exact string.
             EXPECT_TRUE(rtfToPlainText(s).endsWith(QStringLiteral("xy")));
             EXPECT_TRUE(rtfToPlainText(s).startsWith(QStringLiteral("Line 0 kept as it was.")));
         }},
        {"all deleted after formatting", foreign,
         [](form_Notes& w) {
             // Formatting first makes the document differ from a fresh one in more than its text.
             // Once all text is gone the store still gets an empty string, without any RTF around
             // it.
             QTextCursor c(w.txt_Notes->document());
             c.select(QTextCursor::Document);
             QTextCharFormat bold;
             bold.setFontWeight(QFont::Bold);
             c.mergeCharFormat(bold);
             c.removeSelectedText();
         },
         true, [](const QString& s) { EXPECT_EQ(s, ""); }},
        {"blanks", "", [](form_Notes& w) { typeText(w.txt_Notes, "   "); }, true,
         [](const QString& s) {
             // Blanks count as content: three spaces are stored as RTF and read back as three.
             EXPECT_TRUE(isRtfText(s));
             EXPECT_EQ(rtfToPlainText(s), "   ");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.AnalysisChanged = false;
        analysis.notes.OperatorNotes = c.stored;
        auto w = open(NotesKey::OperatorAnalysis);
        c.edit(*w);
        w->mnu_Exit[0]->trigger();
        EXPECT_FALSE(w->isVisible());
        c.check(analysis.notes.OperatorNotes);
        EXPECT_EQ(session.AnalysisChanged, c.changed);
        EXPECT_TRUE(prompts().empty());
    }
}

TEST_F(NotesEditorTest, TypedNotesShowAgainAsTheyWereTyped) {
    // Measures the first paragraph as laid out. A different height after reloading would show that
    // typed text is stored with another font or spacing than the one it was typed in.
    auto lineHeight = [](form_Notes& w) {
        return w.txt_Notes->document()
            ->documentLayout()
            ->blockBoundingRect(w.txt_Notes->document()->begin())
            .height();
    };
    auto w = open(NotesKey::OperatorAnalysis);
    w->show();
    typeText(w->txt_Notes, "Typed in an empty editor");
    const double typed = lineHeight(*w);
    w->mnu_Exit[0]->trigger();
    auto again = open(NotesKey::OperatorAnalysis);
    again->show();
    EXPECT_EQ(again->txt_Notes->toPlainText(), "Typed in an empty editor");
    EXPECT_DOUBLE_EQ(lineHeight(*again), typed);
}

TEST_F(NotesEditorTest, ADamagedStoredTextShowsAsFarAsItReadsAndStaysUntilOk) {
    // The text breaks off inside the bold group, with no closing brace, after an escape that lacks
    // its two hex digits. The reader keeps what it has, and the z of that escape comes through as
    // a letter, giving partz.
    const QString damaged =
        QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 Readable {\\b part\\'z");
    analysis.notes.StressNotes = damaged;
    auto w = open(NotesKey::StressWorksheet);
    EXPECT_EQ(w->txt_Notes->toPlainText(), "Readable partz");
    EXPECT_EQ(analysis.notes.StressNotes, damaged);
    // Showing a partial reading is not an edit: Cancel asks nothing, and the damaged string stays
    // exactly as stored.
    w->mnu_Exit[1]->trigger();
    EXPECT_EQ(analysis.notes.StressNotes, damaged);
    EXPECT_TRUE(prompts().empty());
}

TEST_F(NotesEditorTest, MainScreenNotesFromAnotherOwnerSetTheCodeAndPressNoButton) {
    QWidget printOptions;
    session.FormControlCommand = 0;
    // Built here without open(), which passes no owner. With another window as owner, OK has to
    // leave NotesEdited in FormControlCommand besides storing the text.
    form_Notes w(form_Notes::partsOf(groups_, NotesKey::MainScreen), servicesOver(groups_),
                 &printOptions);
    typeText(w.txt_Notes, "Main");
    w.mnu_Exit[0]->trigger();
    EXPECT_EQ(session.FormControlCommand, FormCommand::NotesEdited);
    EXPECT_EQ(rtfToPlainText(analysis.notes.MainScreenNotes), "Main");
    EXPECT_TRUE(session.AnalysisChanged);
}

// ---- Cancel and the close box ----

TEST_F(NotesEditorTest, CancelAndTheCloseBoxAskBeforeAChangeIsLost) {
    struct Case {
        const char* name;
        bool closeBox;
        MsgAnswer answer;
        bool staysOpen;
        QString stored;
    };
    const QString before = rtfOf("Before");
    const std::vector<Case> cases = {
        {"Cancel, answered Cancel", false, MsgAnswer::Cancel, true, "Before"},
        {"Cancel, answered No", false, MsgAnswer::No, false, "Before"},
        {"Cancel, answered Yes", false, MsgAnswer::Yes, false, "Before!"},
        {"close box, answered Cancel", true, MsgAnswer::Cancel, true, "Before"},
        {"close box, answered No", true, MsgAnswer::No, false, "Before"},
        {"close box, answered Yes", true, MsgAnswer::Yes, false, "Before!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts().clear();
        session.AnalysisChanged = false;
        analysis.notes.UserWorksheetNotes = before;
        auto w = open(NotesKey::UserWorksheet);
        w->show();
        w->txt_Notes->moveCursor(QTextCursor::End);
        typeText(w->txt_Notes, "!");
        // The answer has to be queued before the exit, since the question is asked and answered
        // within the close or trigger call.
        ui_->answers.push_back(c.answer);
        if (c.closeBox)
            w->close();
        else
            w->mnu_Exit[1]->trigger();
        ASSERT_EQ(prompts().size(), 1u);
        EXPECT_EQ(prompts()[0].text, "The notes have changed.  Do you want to retain changes?");
        EXPECT_EQ(prompts()[0].title, "Notes Change");
        EXPECT_EQ(prompts()[0].buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(w->isVisible(), c.staysOpen);
        EXPECT_EQ(rtfToPlainText(analysis.notes.UserWorksheetNotes), c.stored);
        // The flag follows the store: Cancel and No leave both alone, and Yes changes both.
        EXPECT_EQ(session.AnalysisChanged, c.stored != "Before");
        if (c.staysOpen) {
            // A cancelled exit leaves the window and its text usable, and CancelClose tells that
            // the exit was called off.
            EXPECT_TRUE(w->CancelClose);
            EXPECT_EQ(w->txt_Notes->toPlainText(), "Before!");
            // A later OK stores the text.
            w->mnu_Exit[0]->trigger();
            EXPECT_EQ(rtfToPlainText(analysis.notes.UserWorksheetNotes), "Before!");
            EXPECT_TRUE(session.AnalysisChanged);
        }
    }
    // Without a change nothing is asked.
    prompts().clear();
    // The store still holds the text of the last case, so this window opens on existing notes and
    // not on an empty page.
    auto w = open(NotesKey::UserWorksheet);
    w->show();
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(prompts().empty());
}

TEST_F(NotesEditorTest, ANotesFileQuestionCancelledKeepsTheStoreAndMarksTheAnalysis) {
    auto w = open(NotesKey::SMPC);
    w->show();
    // With a file path set, OK has two places to write: the analysis store first, then the file
    // after a question. Cancelling that question keeps the window open but does not take the store
    // back.
    w->NotesFilePath = scratch("notes.rtf");
    w->NotesFileTitle = "notes.rtf";
    typeText(w->txt_Notes, "Kept");
    ui_->answers.push_back(MsgAnswer::Cancel);
    w->mnu_Exit[0]->trigger();
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0].text, "Save changes to notes.rtf?");
    EXPECT_EQ(prompts()[0].title, "Save Notes to File");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(rtfToPlainText(analysis.notes.SmpcNotes), "Kept");
    // The store holds the text: an exit must not take the analysis as unchanged.
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_FALSE(QFile::exists(scratch("notes.rtf")));

    // Asked again and answered Yes, the file holds the notes.
    ui_->answers.push_back(MsgAnswer::Yes);
    // A further character gives the second OK something new to store, and both the file and the
    // analysis must end with the longer text.
    typeText(w->txt_Notes, "!");
    w->mnu_Exit[0]->trigger();
    EXPECT_FALSE(w->isVisible());
    QFile f(scratch("notes.rtf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(rtfToPlainText(QString::fromLatin1(f.readAll())), "Kept!");
    EXPECT_EQ(rtfToPlainText(analysis.notes.SmpcNotes), "Kept!");
}

// ---- Edit commands ----

TEST_F(NotesEditorTest, UndoIsOffAfterUndoUntilTheNextEdit) {
    auto w = open(NotesKey::SMPC);
    w->show();
    ASSERT_TRUE(activate(w.get()));
    w->txt_Notes->setFocus();
    // The state of the Undo item is brought up to date by the Edit menu's click handler, so this
    // call comes before each look at isEnabled.
    w->mnu_Edit_Click();
    EXPECT_FALSE(w->mnu_Edit_Undo[0]->isEnabled());  // the loaded text is no step
    typeText(w->txt_Notes, "ab");
    w->mnu_Edit_Click();
    EXPECT_TRUE(w->mnu_Edit_Undo[0]->isEnabled());
    // One Undo takes back both characters, because the document joins consecutive typing into one
    // step.
    w->mnu_Edit_Undo_Click(0);
    EXPECT_EQ(w->txt_Notes->toPlainText(), "");
    w->mnu_Edit_Click();
    EXPECT_FALSE(w->mnu_Edit_Undo[0]->isEnabled());
    w->mnu_Edit_Undo_Click(0);  // a second Undo brings nothing back
    EXPECT_EQ(w->txt_Notes->toPlainText(), "");
    typeText(w->txt_Notes, "c");
    w->mnu_Edit_Click();
    EXPECT_TRUE(w->mnu_Edit_Undo[0]->isEnabled());
}

TEST_F(NotesEditorTest, SelectAllThenAFontNameChangesTheWholeText) {
    analysis.notes.EnvironmentNotes = rtfOf("one\ntwo three");
    auto w = open(NotesKey::EnvironmentWorksheet);
    w->txt_Notes->moveCursor(QTextCursor::End);
    // Command 5 selects the whole text, although the caret was placed at the end; without that
    // selection the font would not reach the first paragraph.
    w->mnu_Edit_Action_Click(5);
    ASSERT_GT(w->cbo_FontName->count(), 0);
    const QString font = w->cbo_FontName->itemText(w->cbo_FontName->count() - 1);
    w->cbo_FontName->setCurrentIndex(w->cbo_FontName->count() - 1);
    // setCurrentIndex does not emit textActivated, which Qt keeps for a choice by the user, so the
    // signal is sent by hand.
    emit w->cbo_FontName->textActivated(font);
    RtfDocument d;
    ASSERT_TRUE(readRtf(w->txt_Notes->TextRTF(), d));
    for (const RtfParagraph& p : d.paragraphs)
        for (const RtfRun& r : p.runs)
            EXPECT_EQ(r.format.font, font) << r.text.toStdString();
    EXPECT_TRUE(w->NotesChanged());
}

TEST_F(NotesEditorTest, TabTypesATabInTheTextAndMovesOnFromACombo) {
    auto w = open(NotesKey::SMPC);
    w->show();
    ASSERT_TRUE(activate(w.get()));
    w->txt_Notes->setFocus();
    pressKey(w->txt_Notes, Qt::Key_Tab);
    EXPECT_EQ(w->txt_Notes->toPlainText(), "\t");
    EXPECT_TRUE(w->txt_Notes->hasFocus());
    w->cbo_FontSize->setFocus();
    ASSERT_TRUE(w->cbo_FontSize->hasFocus());
    // An editable combo box gives the focus to its line edit, so the key goes to the widget that
    // really holds the focus.
    pressKey(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_FALSE(w->cbo_FontSize->hasFocus());
    EXPECT_EQ(w->txt_Notes->toPlainText(), "\t");
}

TEST_F(NotesEditorTest, ClearAllEmptiesTheTextAndMarksItChanged) {
    // Clearing counts as a change even when the text was empty already, unlike an OK with nothing
    // typed. Answering No on Cancel must leave the store as it was, empty or not.
    for (const QString& stored : {QString(), rtfOf("Some notes", true)}) {
        SCOPED_TRACE(stored.toStdString());
        analysis.notes.SmpcNotes = stored;
        auto w = open(NotesKey::SMPC);
        w->mnu_Edit_Action_Click(6);
        EXPECT_EQ(w->txt_Notes->toPlainText(), "");
        EXPECT_TRUE(w->NotesChanged());
        ui_->answers.push_back(MsgAnswer::No);
        w->mnu_Exit[1]->trigger();
        ASSERT_EQ(prompts().size(), 1u);
        EXPECT_EQ(prompts()[0].title, "Notes Change");
        EXPECT_EQ(analysis.notes.SmpcNotes, stored);
        prompts().clear();
    }
}

TEST_F(NotesEditorTest, RefreshGivesEveryParagraphTheStandardIndentsAndOkKeepsThem) {
    analysis.notes.SmpcNotes = rtfOf("one\ntwo");
    auto w = open(NotesKey::SMPC);
    w->txt_Notes->moveCursor(QTextCursor::End);
    // Command 8 puts 500 twips on the left and right of both paragraphs and 0 on their first
    // lines, and moves the caret from the end to the start.
    w->mnu_Edit_Action_Click(8);
    EXPECT_EQ(w->txt_Notes->textCursor().position(), 0);
    w->mnu_Exit[0]->trigger();
    RtfDocument d;
    ASSERT_TRUE(readRtf(analysis.notes.SmpcNotes, d));
    ASSERT_EQ(d.paragraphs.size(), 2);
    for (const RtfParagraph& p : d.paragraphs) {
        EXPECT_EQ(p.leftIndent, 500);
        EXPECT_EQ(p.rightIndent, 500);
        EXPECT_EQ(p.firstIndent, 0);
    }
    EXPECT_TRUE(session.AnalysisChanged);
}

TEST_F(NotesEditorTest, FindWithoutASelectionSearchesTheNotesText) {
    analysis.notes.SmpcNotes = rtfOf("alpha beta gamma beta");
    auto w = open(NotesKey::SMPC);
    w->show();
    // Starts with a value the dialog would not propose, so an empty proposal can be told from a
    // driver that did not run.
    QString proposed = "unset";
    QObject* target = nullptr;
    int selectedAt = -1;
    // The driver acts while the dialog is open, so it has to exist before command 10, which does
    // not return until the dialog closes.
    ModalWindowDriver<FindReplaceDialog> driver([&](FindReplaceDialog* d) {
        proposed = d->txt_What->text();
        target = d->target();
        d->txt_What->setText("beta");
        d->cmd[0]->click();
        selectedAt = w->txt_Notes->textCursor().selectionStart();
        d->cmd[1]->click();
    });
    w->mnu_Edit_Action_Click(10);
    EXPECT_EQ(driver.seen, 1);
    EXPECT_EQ(proposed, "");
    EXPECT_EQ(target, w->txt_Notes);
    // The word alpha and the space after it take positions 0 to 5, so the first beta starts at 6.
    // The selection must still be there after the dialog has closed.
    EXPECT_EQ(selectedAt, 6);
    EXPECT_EQ(w->txt_Notes->textCursor().selectedText(), "beta");
}

TEST_F(NotesEditorTest, RunOptionsNamesTheNotesAsCallerAndRestoresIt) {
    session.CallerScreen = Screen::MainScreen;
    QString during;
    // The spy takes the place of the options dialog, and its callback reads the caller while the
    // dialog counts as open. After the command the earlier caller must be back.
    SeamSpy options(setOptionsDialog);
    options.whenOpened = [&] { during = session.CallerScreen; };
    auto w = open(NotesKey::SMPC);
    w->mnu_Run_Action[4]->trigger();
    EXPECT_EQ(options.opened, 1);
    EXPECT_EQ(during, Screen::Notes);
    EXPECT_EQ(session.OptionsTabIndex, 1);
    EXPECT_EQ(session.CallerScreen, Screen::MainScreen);
}

// ---- Paste ----

// The clipboard's formats and their bytes.
std::map<QString, QByteArray> clipboardContent() {
    // Copies the formats into a sorted map, so two readings compare equal whatever order the
    // clipboard lists them in. mimeData() may be null, which gives an empty map.
    std::map<QString, QByteArray> out;
    if (const QMimeData* m = QApplication::clipboard()->mimeData())
        for (const QString& f : m->formats())
            out[f] = m->data(f);
    return out;
}

TEST_F(NotesEditorTest, PasteInsertsTextAndPicturesAndLeavesTheClipboardAsItWas) {
    const QByteArray bmp = pictureBytes(10, 6, 0xFFFF0000, "BMP");
    struct Case {
        const char* name;
        // A factory and not a finished object, because the clipboard takes ownership of the
        // QMimeData it is given.
        std::function<QMimeData*()> content;
        QString text;
        int pictures;
    };
    const std::vector<Case> cases = {
        {"text",
         [] {
             auto* m = new QMimeData;
             m->setText("pasted");
             return m;
         },
         "[pasted]", 0},
        // A browser's copy that offers its HTML alone: its text.
        {"html only",
         [] {
             // With no plain text offered, the editor has to take the text out of the HTML: the
             // tags go, the entity becomes an ampersand and the UTF-8 letter is kept.
             auto* m = new QMimeData;
             m->setHtml("<p>Lindqvist &amp; <b>S\xC3\xB6hne</b></p>");
             return m;
         },
         QStringLiteral("[Lindqvist & S\u00F6hne]"), 0},
        {"png",
         [] {
             auto* m = new QMimeData;
             m->setData("image/png", pngBytes());
             return m;
         },
         "[\uFFFC]", 1},
        {"bmp",
         [&] {
             auto* m = new QMimeData;
             m->setData("image/bmp", bmp);
             return m;
         },
         "[\uFFFC]", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QApplication::clipboard()->setMimeData(c.content());
        // Read before pasting, since taking text from HTML or converting a picture must not leave
        // other data on the clipboard.
        const auto before = clipboardContent();
        analysis.notes.SmpcNotes = rtfOf("[]");
        auto w = open(NotesKey::SMPC);
        w->show();
        ASSERT_TRUE(activate(w.get()));
        w->txt_Notes->setFocus();
        QTextCursor at(w->txt_Notes->document());
        // The caret stands between the two brackets, so the expected text shows both what was
        // pasted and where.
        at.setPosition(1);
        w->txt_Notes->setTextCursor(at);
        w->mnu_Edit_Click();
        EXPECT_TRUE(w->mnu_Edit_Action[2]->isEnabled());
        w->mnu_Edit_Action_Click(2);
        EXPECT_EQ(w->txt_Notes->toPlainText(), c.text);
        EXPECT_EQ(clipboardContent(), before);
        RtfDocument d;
        ASSERT_TRUE(readRtf(w->txt_Notes->TextRTF(), d));
        int pictures = 0;
        // A picture and an object look alike in plain text, one placeholder character each, so the
        // runs are counted by kind as well.
        for (const RtfRun& r : d.paragraphs.value(0).runs)
            pictures += r.embedded && r.embedded->kind == RtfEmbedded::Kind::Picture;
        EXPECT_EQ(pictures, c.pictures);
        // Paste is off while a combo has the focus.
        w->cbo_FontName->setFocus();
        w->mnu_Edit_Click();
        EXPECT_FALSE(w->mnu_Edit_Action[2]->isEnabled());
    }
}

TEST_F(NotesEditorTest, PastingALinkedObjectAsksFirst) {
    auto* m = new QMimeData;
    m->setText("linked");
    // With this metafile format beside the text, Paste asks before it goes on. The clipboard keeps
    // the data, so both answers are tried on the same content.
    m->setData("image/x-emf", QByteArray("\x01\x00\x00\x00", 4));
    QApplication::clipboard()->setMimeData(m);
    for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        prompts().clear();
        auto w = open(NotesKey::SMPC);
        ui_->answers.push_back(answer);
        w->mnu_Edit_Action_Click(2);
        ASSERT_EQ(prompts().size(), 1u);
        EXPECT_EQ(prompts()[0].title, "Continue Operation?");
        EXPECT_TRUE(
            prompts()[0].text.endsWith("exiting Velmoran and closing the Notes form.\r\n\r\n"
                                       "Do you want to complete the paste operation?"));
        EXPECT_EQ(w->txt_Notes->toPlainText(), answer == MsgAnswer::Yes ? "linked" : "");
    }
}

// ---- pictures and objects ----

TEST_F(NotesEditorTest, StoredPicturesAndObjectsComeBackUnchangedAndSurviveAnEdit) {
    const QByteArray png = pngBytes();
    // The object group follows the picture in the text, so the document holds two embedded items
    // of different kinds.
    const QString stored = pictureRtf(png, "Before ", " after " + kObjectGroup + " end");
    analysis.notes.ResolutionNotes[0] = stored;
    session.WorksheetParameterRole = "SU";
    {
        auto w = open(NotesKey::ResolutionError);
        EXPECT_EQ(w->txt_Notes->toPlainText(), "Before \uFFFC after \uFFFC end");
        // Without an edit the store keeps the very same string, so neither item has passed through
        // the RTF writer.
        w->mnu_Exit[0]->trigger();
        EXPECT_EQ(analysis.notes.ResolutionNotes[0], stored);
    }
    auto w = open(NotesKey::ResolutionError);
    w->txt_Notes->moveCursor(QTextCursor::End);
    // One typed full stop forces the whole text to be written anew, and now both items must
    // survive the writer.
    typeText(w->txt_Notes, ".");
    w->mnu_Exit[0]->trigger();
    RtfDocument d;
    ASSERT_TRUE(readRtf(analysis.notes.ResolutionNotes[0], d));
    ASSERT_EQ(d.paragraphs.size(), 1);
    std::vector<RtfEmbedded> embedded;
    for (const RtfRun& r : d.paragraphs[0].runs)
        if (r.embedded)
            embedded.push_back(*r.embedded);
    ASSERT_EQ(embedded.size(), 2u);
    EXPECT_EQ(embedded[0].kind, RtfEmbedded::Kind::Picture);
    EXPECT_EQ(embedded[0].data, png);
    // The picture is 24 pixels wide at 15 twips each, which gives 360.
    EXPECT_EQ(embedded[0].goalWidth, 360);
    EXPECT_EQ(embedded[1].kind, RtfEmbedded::Kind::Object);
    // An object comes back as its whole source group, so data that the editor does not interpret
    // is not lost.
    EXPECT_EQ(embedded[1].group, kObjectGroup);
    EXPECT_EQ(d.plainText(), "Before \uFFFC after \uFFFC end.");
}

TEST_F(NotesEditorTest, InsertPictureFromFilePutsAPngOrJpegAtTheCaret) {
    struct Case {
        const char* file;
        QByteArray bytes;
        QString format;
        int width;
    };
    const std::vector<Case> cases = {{"plot.png", pngBytes(), "png", 24},
                                     {"photo.jpg", jpegBytes(), "jpeg", 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QFile f(scratch(c.file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        // Closing writes out what is buffered, so the editor reads a complete file.
        f.close();
        analysis.notes.SmpcNotes = rtfOf("ab");
        auto w = open(NotesKey::SMPC);
        QTextCursor at(w->txt_Notes->document());
        at.setPosition(1);
        w->txt_Notes->setTextCursor(at);
        // The file dialog takes its path from this queue. It is recorded among the prompts too, so
        // the check below objects to a message box and not to any prompt at all.
        ui_->fileAnswers.push_back(scratch(c.file));
        w->mnu_Edit_Action_Click(11);
        EXPECT_TRUE(prompts().empty() || prompts().back().kind != RecordedPrompt::Kind::Message);
        EXPECT_EQ(w->txt_Notes->toPlainText(), "a\uFFFCb");
        EXPECT_TRUE(w->NotesChanged());
        w->mnu_Exit[0]->trigger();
        RtfDocument d;
        ASSERT_TRUE(readRtf(analysis.notes.SmpcNotes, d));
        // The picture splits the text into three runs, a, picture and b. Its data must equal the
        // file's own bytes, so a JPEG is not encoded again on its way into the notes.
        ASSERT_EQ(d.paragraphs[0].runs.size(), 3);
        ASSERT_TRUE(d.paragraphs[0].runs[1].embedded);
        EXPECT_EQ(d.paragraphs[0].runs[1].embedded->data, c.bytes);
        EXPECT_EQ(d.paragraphs[0].runs[1].embedded->format, c.format);
        EXPECT_EQ(d.paragraphs[0].runs[1].embedded->width, c.width);
        prompts().clear();
    }
}

TEST_F(NotesEditorTest, AFileThatIsNoPictureIsToldByNameAndNothingIsInserted) {
    QFile text(scratch("readme.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture at all");
    text.close();
    QFile huge(scratch("huge.png"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // The file ends after a header that claims 60000 x 60000 = 3.6 billion pixels. It has to be
    // refused without memory being set aside for such an image.
    huge.write(pngHeaderClaiming(60000, 60000));
    huge.close();
    // The name missing.png has no file behind it, which covers a path that cannot be opened.
    for (const QString name : {"readme.png", "missing.png", "huge.png"}) {
        SCOPED_TRACE(name.toStdString());
        prompts().clear();
        analysis.notes.SmpcNotes = rtfOf("ab");
        auto w = open(NotesKey::SMPC);
        // Called directly, so no file dialog is recorded and the one prompt is the message itself.
        w->editor().insertPictureFromFile(scratch(name));
        ASSERT_EQ(prompts().size(), 1u);
        EXPECT_TRUE(prompts()[0].text.contains("\"" + name + "\""));
        EXPECT_EQ(w->txt_Notes->toPlainText(), "ab");
        EXPECT_FALSE(w->NotesChanged());
    }
}

TEST_F(NotesEditorTest, AStoredPictureThatClaimsAHugeSizeIsNeverDecoded) {
    // A 10 kB text whose picture claims 65535 x 65535 pixels, 16 GB decoded.
    const QByteArray header = pngHeaderClaiming(65535, 65535) + QByteArray(5000, '\0');
    const QString stored = pictureRtf(header, "x", "y");
    // Hex doubles the bytes: 33 of header and 5000 zeros make 10066 characters, so the text stays
    // small whatever size the picture claims.
    ASSERT_LT(stored.size(), 11000);
    analysis.notes.SmpcNotes = stored;
    auto w = open(NotesKey::SMPC);
    // The picture still takes its one character in the text although its image is not decoded, so
    // positions after it stay right.
    EXPECT_EQ(w->txt_Notes->toPlainText(), "x\uFFFCy");
    w->txt_Notes->moveCursor(QTextCursor::End);
    typeText(w->txt_Notes, "!");
    w->mnu_Exit[0]->trigger();
    RtfDocument d;
    ASSERT_TRUE(readRtf(analysis.notes.SmpcNotes, d));
    ASSERT_TRUE(d.paragraphs[0].runs.value(1).embedded);
    EXPECT_EQ(d.paragraphs[0].runs[1].embedded->data, header);  // kept, though not shown
}

// ---- the window ----

TEST_F(NotesEditorTest, TheEditorWithAPictureAndFindOverItShowWhole) {
    analysis.notes.MainScreenNotes = pictureRtf(pngBytes(160, 80), "Calibration of the reference: ",
                                                " the drift stays within the limits. ", 160, 80);
    auto w = open(NotesKey::MainScreen);
    w->show();
    QApplication::processEvents();
    const QImage shot = w->grab().toImage();
    expectShowsWindow(*w, shot);
    saveScreenshot(shot, "notes_editor.png");
    // Find runs modally over the editor, so its screenshot is taken inside the driver, which then
    // closes it with button 1.
    ModalWindowDriver<FindReplaceDialog> driver([&](FindReplaceDialog* d) {
        QApplication::processEvents();
        const QImage find = d->grab().toImage();
        expectShowsWindow(*d, find);
        saveScreenshot(find, "notes_find.png");
        d->cmd[1]->click();
    });
    w->mnu_Edit_Action_Click(10);
    EXPECT_EQ(driver.seen, 1);
    // Nothing was edited, so Cancel closes the editor without a question and no answer has to be
    // queued.
    w->mnu_Exit[1]->trigger();
}

}  // namespace
