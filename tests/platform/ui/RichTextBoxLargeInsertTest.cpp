// A text of many paragraphs pasted into a box on the screen: it goes in with
// its formats, as one step for Undo, with the caret after it; the progress
// shows while it goes in and Cancel there takes it back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMimeData>
#include <QPointer>
#include <QProgressDialog>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <functional>

#include "platform/Rtf.h"
#include "platform/ui/RichTextBox.h"

namespace {

// 3,000 paragraphs of about 90 characters: every seventh bold, a run of
// bullets, a centred paragraph, an empty one and a line break inside a run.
RtfDocument manyParagraphs() {
    RtfDocument d;
    RtfCharFormat f;
    f.font = QStringLiteral("Arial");
    f.size = 10;
    for (int l = 0; l < 3000; ++l) {
        f.bold = (l % 7) == 0;
        const QString line =
            l == 1500 ? QStringLiteral("two lines\nof one paragraph\n")
            : l == 1600 ? QStringLiteral("\n")
                        : QStringLiteral("Reading %1 of the reference was taken after a warm-up "
                                         "of two hours at 23 C.\n")
                              .arg(l, 6, 10, QLatin1Char('0'));
        d.appendText(line, f);
    }
    for (int l = 100; l < 110; ++l)
        d.paragraphs[l].bullet = true;
    d.paragraphs[200].alignment = RtfAlignment::Center;
    return d;
}

struct Shown {
    QString text;
    bool bold = false;
    bool bullet = false;
    RtfAlignment alignment = RtfAlignment::Left;
    bool operator==(const Shown&) const = default;
};

std::vector<Shown> shownOf(const RtfDocument& d) {
    std::vector<Shown> out;
    for (const RtfParagraph& p : d.paragraphs) {
        Shown s;
        for (const RtfRun& r : p.runs)
            s.text += r.text;
        s.bold = !p.runs.isEmpty() && p.runs.first().format.bold;
        s.bullet = p.bullet;
        s.alignment = p.alignment;
        out.push_back(s);
    }
    return out;
}

class RichTextBoxLargeInsertTest : public ::testing::Test {
protected:
    void SetUp() override {
        box_.resize(600, 400);
        box_.show();
        box_.setPlainText(QStringLiteral("Before.\nAfter."));
        QTextCursor c(box_.document());
        c.setPosition(8);  // the start of "After."
        box_.setTextCursor(c);
        pasted_ = manyParagraphs();
    }
    // Runs whenever the progress is on the screen, while the text goes in.
    void whileInProgress(std::function<void(QProgressDialog*)> f) {
        QObject::connect(&watch_, &QTimer::timeout, [this, f] {
            // f may delete a window of the list: each is looked at only while it lives.
            QList<QPointer<QWidget>> windows;
            for (QWidget* w : QApplication::topLevelWidgets())
                windows << w;
            for (const QPointer<QWidget>& w : windows) {
                auto* p = qobject_cast<QProgressDialog*>(w.data());
                if (p && p->isVisible() && p->objectName() == QLatin1String("InsertProgress")) {
                    ++seen_;
                    f(p);
                }
            }
        });
        watch_.start(0);
    }

    RichTextBox box_;
    RtfDocument pasted_;
    QTimer watch_;
    int seen_ = 0;
};

TEST_F(RichTextBoxLargeInsertTest, APasteGoesInWithItsFormatsAsOneStepWithTheCaretAfterIt) {
    whileInProgress([](QProgressDialog*) {});
    box_.setSelRTF(writeRtf(pasted_));
    watch_.stop();
    EXPECT_GT(seen_, 0);

    const QString text = pasted_.plainText();
    ASSERT_EQ(box_.toPlainText(), QStringLiteral("Before.\n") + text + QStringLiteral("After."));
    // The caret stands after the pasted text, before "After.".
    EXPECT_EQ(box_.textCursor().position(), 8 + text.size());
    EXPECT_FALSE(box_.textCursor().hasSelection());
    // What stands between "Before." and "After." is what was pasted.
    QTextCursor inserted(box_.document());
    inserted.setPosition(8);
    inserted.setPosition(8 + int(text.size()), QTextCursor::KeepAnchor);
    std::vector<Shown> got = shownOf(rtfDocumentOf(inserted));
    std::vector<Shown> want = shownOf(pasted_);
    // The last pasted paragraph ends in "After.".
    ASSERT_EQ(got.size(), want.size());
    EXPECT_TRUE(got == want);
    EXPECT_EQ(box_.document()->findBlockByNumber(101).textList(),
              box_.document()->findBlockByNumber(109).textList());
    EXPECT_NE(box_.document()->findBlockByNumber(101).textList(), nullptr);
    EXPECT_EQ(box_.document()->findBlockByNumber(111).textList(), nullptr);

    box_.document()->undo();
    EXPECT_EQ(box_.toPlainText(), QStringLiteral("Before.\nAfter."));
}

TEST_F(RichTextBoxLargeInsertTest, CancelTakesThePasteBackWhileItGoesInAndWhileItIsLaidOut) {
    // The progress counts the text going in up to 40 and its layout above.
    for (const bool laidOut : {false, true}) {
        SCOPED_TRACE(laidOut);
        bool cancelled = false;
        watch_.disconnect();
        whileInProgress([&](QProgressDialog* p) {
            if (!cancelled && (p->value() >= 40) == laidOut) {
                cancelled = true;
                p->cancel();
            }
        });
        box_.setSelRTF(writeRtf(pasted_));
        watch_.stop();
        ASSERT_TRUE(cancelled);
        EXPECT_EQ(box_.toPlainText(), QStringLiteral("Before.\nAfter."));
        EXPECT_EQ(box_.textCursor().position(), 8);
    }
}

TEST_F(RichTextBoxLargeInsertTest, ABoxGonePartWayEndsThePaste) {
    auto* gone = new RichTextBox;
    gone->show();
    QPointer<RichTextBox> kept(gone);
    whileInProgress([&](QProgressDialog*) {
        if (kept)
            delete kept.data();
    });
    gone->setSelRTF(writeRtf(pasted_));
    watch_.stop();
    EXPECT_TRUE(kept.isNull());
    EXPECT_EQ(box_.toPlainText(), QStringLiteral("Before.\nAfter."));
}

// Only our own RTF went in part by part: another program's megabytes of plain
// text (with or without an HTML form beside it) froze the window for seconds.
class PastingBox : public RichTextBox {
public:
    using RichTextBox::insertFromMimeData;
};

TEST_F(RichTextBoxLargeInsertTest, AnotherProgramsLargeTextGoesInPartByPartAndCancelTakesItBack) {
    const QString text = pasted_.plainText().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ASSERT_GT(text.size(), 200'000);
    for (const bool withHtml : {false, true}) {
        for (const bool cancel : {false, true}) {
            SCOPED_TRACE(testing::Message() << "html " << withHtml << " cancel " << cancel);
            PastingBox box;
            box.resize(600, 400);
            box.show();
            box.setPlainText(QStringLiteral("Before.\nAfter."));
            QTextCursor c(box.document());
            c.setPosition(8);
            box.setTextCursor(c);
            QMimeData mime;
            mime.setText(text);
            if (withHtml)
                mime.setHtml(QStringLiteral("<p>") + text.left(100) + QStringLiteral("</p>"));
            seen_ = 0;
            watch_.disconnect();
            whileInProgress([&](QProgressDialog* p) {
                if (cancel)
                    p->cancel();
            });
            box.insertFromMimeData(&mime);
            watch_.stop();
            EXPECT_GT(seen_, 0);
            if (cancel) {
                EXPECT_EQ(box.toPlainText(), QStringLiteral("Before.\nAfter."));
                continue;
            }
            ASSERT_EQ(box.toPlainText(), QStringLiteral("Before.\n") + text + QStringLiteral("After."));
            EXPECT_EQ(box.textCursor().position(), 8 + text.size());
            box.document()->undo();
            EXPECT_EQ(box.toPlainText(), QStringLiteral("Before.\nAfter."));
        }
    }
}

}  // namespace
