#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

namespace {

constexpr auto kWide = "123,456,789,012,346,000.00";

// A box that tells where its cursor is drawn.
struct Box : QLineEdit {
    using QLineEdit::cursorRect;
};

struct Boxes {
    QWidget window;
    Box* shown = new Box;
    Box* typed = new Box;
    Boxes() {
        auto* layout = new QVBoxLayout(&window);
        for (Box* box : {shown, typed}) {
            box->setFixedWidth(90);
            box->setAlignment(Qt::AlignRight);
            layout->addWidget(box);
        }
        window.show();
        QApplication::processEvents();
    }
};

// Whether the box shows the first characters of its text: the start of the
// text, where the cursor stands at 0, lies inside the box's left quarter.
bool showsItsStart(Box& box) {
    box.grab();  // a paint, as the screen would give it
    return box.cursorPosition() == 0 && box.cursorRect().left() < box.width() / 4;
}

TEST(LineEditStartTest, ATextWiderThanItsBoxShowsItsLeadingCharacters) {
    Boxes b;
    b.typed->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(b.shown->hasFocus());
    b.shown->setText(QString::fromLatin1(kWide));
    EXPECT_TRUE(showsItsStart(*b.shown));
    // Typed and left: the box shows its start again.
    b.typed->setText(QString::fromLatin1(kWide));
    b.shown->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(showsItsStart(*b.typed));
}

TEST(LineEditStartTest, TheBoxTypedInAndASelectionKeepTheirCursor) {
    Boxes b;
    b.typed->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(b.typed->hasFocus());
    b.typed->setText(QString::fromLatin1(kWide));
    b.typed->grab();
    EXPECT_EQ(b.typed->cursorPosition(), int(qstrlen(kWide)));
    b.shown->setText(QString::fromLatin1(kWide));
    b.shown->setSelection(4, 3);
    b.shown->grab();
    EXPECT_EQ(b.shown->selectedText(), QStringLiteral("456"));
}

}  // namespace
