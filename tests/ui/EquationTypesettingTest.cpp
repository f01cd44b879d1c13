// Equations of the program's syntax set as formulas: what each construct
// becomes, the refusals, the picture, and the equation box around them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "support/Screenshots.h"
#include "ui/EquationBox.h"
#include "ui/EquationTypesetting.h"

namespace {

// The structure is a text form of the formula, so grouping can be checked without looking at
// pixels. Parentheses vanish where the layout already groups: (a + b) / (c - d) loses both pairs
// to the fraction bar and x ^ (n + 1) loses its pair to the raised position, while (a + b) ^ 2
// keeps its pair because the base stands on the line.
TEST(EquationTypesettingTest, EachConstructIsSetAsInPrint) {
    struct Case {
        const char* source;
        const char* structure;
    };
    // Italic names stand plain, upright words in \mathrm; the minus sign is U+2212.
    const Case cases[] = {
        {"y = a / b", "y = \\frac{a}{b}"},
        {"y = (a + b) / (c - d)", "y = \\frac{a + b}{c \u2212 d}"},
        {"x ^ 2", "x^{2}"},
        {"x ^ (n + 1)", "x^{n + 1}"},
        {"(a + b) ^ 2", "(a + b)^{2}"},
        // Powers are taken from the left, as the interpreter takes them.
        {"2 ^ 3 ^ 2", "(2^{3})^{2}"},
        {"-x ^ 2", "\u2212x^{2}"},
        {"x ^ -1", "x^{\u22121}"},
        {"u_c", "u_{c}"},
        {"R_ref_2", "R_{ref_{2}}"},
        {"x_1 ^ 2", "x_{1}^{2}"},
        {"sigma * Delta_T", "\u03c3 \u00b7 \\mathrm{\u0394}_{T}"},
        {"2 * Pi * r", "2 \u00b7 \u03c0 \u00b7 r"},
        {"u = Sqr(u_1 ^ 2 + u_2 ^ 2)", "u = \\sqrt{u_{1}^{2} + u_{2}^{2}}"},
        {"Abs(x - m)", "|x \u2212 m|"},
        {"Exp(-t / tau)", "\\mathrm{e}^{\\frac{\u2212t}{\u03c4}}"},
        {"Log(x) + Sin(w * t)", "\\mathrm{ln}(x) + \\mathrm{sin}(w \u00b7 t)"},
        {"k(i, j)", "k(i, j)"},
        {"1.5E-03 * x", "1.5 \u00d7 10^{\u22123} \u00b7 x"},
        {"a <> b", "a \u2260 b"},
        {"a >= b And c <= d", "a \u2265 b \\mathrm{And} c \u2264 d"},
        {"n Mod 2", "n \\mathrm{mod} 2"},
        {"If x > 0 Then y = 1 Else y = 2",
         "\\mathrm{If} x > 0 \\mathrm{Then} y = 1 \\mathrm{Else} y = 2"},
        {"y = a _\n  + b", "y = a + b"},
        {"y = a ' the gain\n' a comment line\nz = 2", "y = a \\\\ z = 2"},
        {"s = \"volts\" & v", "s = \\mathrm{\u201cvolts\u201d} & v"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // The expected texts hold characters beyond ASCII, such as the minus sign, so the strings
        // are read as UTF-8.
        const TypesetEquation set = typesetEquation(QString::fromUtf8(c.source));
        EXPECT_TRUE(set.ok()) << set.error.toStdString();
        EXPECT_EQ(set.structure, QString::fromUtf8(c.structure));
    }
}

TEST(EquationTypesettingTest, WhatCannotBeSetIsNamedWithItsPlace) {
    struct Case {
        const char* source;
        const char* error;
    };
    // Columns count from 1 and start again on each line. In "y = (a + b" the parenthesis is the
    // fifth character; "y = a +" has seven characters, so what is missing after the plus is placed
    // at column 8. An error on the second line names that line as well.
    const Case cases[] = {
        {"", "There is no equation to set."},
        {"   \n ", "There is no equation to set."},
        {"' only a comment", "The text holds only comments: there is no equation to set."},
        {"y = (a + b", "The parenthesis at column 5 is not closed."},
        {"y = a + b)", "The parenthesis at column 10 closes none that was opened."},
        {"y = a +", "Something is missing after \"+\" at column 8."},
        {"y = a b", "An operator is missing before column 7."},
        {"y = ()", "The parentheses at column 5 hold nothing."},
        {"y = a # b", "The character \"#\" at column 7 is no part of an equation."},
        {"s = \"open", "The text in quotation marks at column 5 is not closed."},
        {"y = 2x", "The number at column 5 runs into a name."},
        {"y = 1\nz = * 2", "Line 2: Something is missing after \"=\" at column 5."},
        {"* 2", "\"*\" at column 1 cannot stand there."},
    };
    // A text that is refused must give a null picture, not a drawing of the part that could be
    // read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const TypesetEquation set = typesetEquation(QString::fromUtf8(c.source));
        EXPECT_EQ(set.error, QString::fromUtf8(c.error));
        EXPECT_TRUE(equationPicture(QString::fromUtf8(c.source), equationPictureFont(12)).isNull());
    }
    // Nesting and length have bounds, so that neither the stack nor the
    // picture can grow without end.
    const QString deep = QString(200, '(') + "x" + QString(200, ')');
    EXPECT_EQ(typesetEquation(deep).error, "The equation is nested too deeply to be set.");
    // Signs nest without any parenthesis: each minus applies to all that follows it, so 200 of
    // them reach the bound as well.
    EXPECT_EQ(typesetEquation(QString(200, '-') + "x").error,
              "The equation is nested too deeply to be set.");
    // A run of fractions or powers is set one inside the other, so it nests as deep.
    QString fractions = "y = x", powers = "y = x";
    // Both operators group from the left, so each round puts the whole expression so far inside a
    // new fraction or makes it the base of a new power. After 100 rounds the first x lies 100
    // levels down.
    for (int i = 0; i < 100; ++i) {
        fractions += " / x";
        powers += " ^ 2";
    }
    EXPECT_EQ(typesetEquation(fractions).error, "The equation is nested too deeply to be set.");
    EXPECT_EQ(typesetEquation(powers).error, "The equation is nested too deeply to be set.");
    // A short chain of the same operators stays well inside the bound.
    EXPECT_TRUE(typesetEquation("y = a / b / c * d ^ 2 ^ 3").ok());
    // Each round adds four characters as long as they fit, so the sum ends less than four short of
    // the limit, and one more term goes past it.
    QString sum = "y = x";
    while (sum.size() + 4 <= kMaxTypesetEquationLength)
        sum += " + x";
    // The terms of a sum stand side by side and do not nest, so even the longest sum is not
    // refused for its depth.
    EXPECT_TRUE(typesetEquation(sum).ok());
    EXPECT_FALSE(typesetEquation(sum + " + x").ok());
    // A thousand terms on one line make no picture wider than a note can hold.
    EXPECT_TRUE(equationPicture(sum, equationPictureFont(12)).isNull());
}

// Sizes are compared as ratios between pictures, since exact pixel counts depend on the fonts of
// the machine.
TEST(EquationTypesettingTest, ThePictureGrowsWithWhatItShows) {
    const QFont font = equationPictureFont(12);
    const QImage flat = equationPicture("y = a * b", font);
    const QImage fraction = equationPicture("y = a / b", font);
    // Each fraction is the denominator of the one before, so three bars are stacked.
    const QImage nested = equationPicture("y = a / (b / (c / d))", font);
    const QImage twoLines = equationPicture("y = a * b\nz = a * b", font);
    ASSERT_FALSE(flat.isNull());
    // width() and height() count pixels, two for each unit of the size at which the picture is
    // shown.
    EXPECT_DOUBLE_EQ(flat.devicePixelRatio(), 2.0);
    EXPECT_GT(fraction.height(), flat.height() * 1.4);
    EXPECT_GT(nested.height(), fraction.height());
    EXPECT_GT(twoLines.height(), flat.height() * 1.8);
    // A larger text size sets a larger picture.
    EXPECT_GT(equationPicture("y = a * b", equationPictureFont(24)).width(), flat.width() * 1.6);
    // A fraction bar is a dark row across the middle of the picture.
    int darkRows = 0;
    for (int y = 0; y < fraction.height(); ++y) {
        int dark = 0;
        for (int x = 0; x < fraction.width(); ++x)
            dark += qGray(fraction.pixel(x, y)) < 128;
        // A row counts when more than an eighth of its pixels are darker than mid grey: in a
        // picture 80 pixels wide it takes 11. The share is small because the bar spans the
        // fraction, not the "y =" before it.
        darkRows += dark > fraction.width() / 8;
    }
    EXPECT_GE(darkRows, 1);
    // The ground is white, and something is drawn on it.
    EXPECT_EQ(flat.pixel(0, 0), qRgb(255, 255, 255));
    int ink = 0;
    for (int y = 0; y < flat.height(); ++y)
        for (int x = 0; x < flat.width(); ++x)
            ink += qGray(flat.pixel(x, y)) < 128;
    EXPECT_GT(ink, 50);

    // For a person to look at: one picture of each kind.
    const QStringList samples = {
        "y = (a + b) / (c - d)", "u_c = Sqr(u_1 ^ 2 + (c_2 * u_2) ^ 2)",
        "k = Exp(-t / tau) * Abs(x_i - x_0) ^ 2", "(a / b) ^ 2 + 1.5E-03 * sigma",
        "If x >= 0 Then\n  y = Log(x) / (1 + x ^ (n + 1))\nEnd If", "R_x = R_s * (V_x / V_s)"};
    QImage sheet(900, 800, QImage::Format_RGB32);
    // At this ratio the 900 by 800 pixels make a sheet of 450 by 400 units, and the painter places
    // the pictures in those units.
    sheet.setDevicePixelRatio(2.0);
    sheet.fill(Qt::lightGray);
    {
        // The painter ends with this block, so it has finished with the sheet before the sheet is
        // saved.
        QPainter p(&sheet);
        int y = 4;
        for (const QString& sample : samples) {
            const QImage picture = equationPicture(sample, font);
            ASSERT_FALSE(picture.isNull()) << sample.toStdString();
            p.drawImage(QPoint(4, y), picture);
            // The height is in pixels but y is in units: a picture 60 pixels high at a ratio of 2
            // moves y by 30, plus 6 for the gap.
            y += int(picture.height() / picture.devicePixelRatio()) + 6;
        }
    }
    saveScreenshot(sheet, "equation_samples.png");
}

// Runs action on the equation box once its event loop runs.
void whenBoxShown(std::function<void(EquationBox*)> action) {
    // The action is only queued here and runs inside the modal loop that EditEquation starts. So
    // this has to be called before EditEquation; otherwise nobody would press a button and the
    // test would wait for ever. The lambda holds a copy of the action, which outlives this call.
    QTimer::singleShot(0, [action] {
        auto* box = qobject_cast<EquationBox*>(QApplication::activeModalWidget());
        // If the box is not the active modal window, the assertion leaves the lambda before the
        // null pointer is used.
        ASSERT_NE(box, nullptr);
        action(box);
    });
}

TEST(EquationBoxTest, TypingSetsThePictureAndOkGivesItWithItsSource) {
    std::optional<RtfEmbedded> picture;
    whenBoxShown([](EquationBox* box) {
        EXPECT_EQ(box->windowTitle(), "Insert Equation");
        EXPECT_FALSE(box->cmd_OK->isEnabled());
        // typesetEquation has a message for an empty text, but the box does not show it before
        // anything is typed.
        EXPECT_TRUE(box->lbl_Message->text().isEmpty());
        // An unfinished text locks OK, names the place of the error and shows no picture.
        // Completing it below has to undo all three.
        box->txt_Equation->setPlainText("u = Sqr(u_1 ^ 2");
        EXPECT_FALSE(box->cmd_OK->isEnabled());
        EXPECT_EQ(box->lbl_Message->text(), "The parenthesis at column 8 is not closed.");
        EXPECT_TRUE(box->pic_Equation->pixmap().isNull());
        box->txt_Equation->setPlainText("u = Sqr(u_1 ^ 2 + u_2 ^ 2)");
        EXPECT_TRUE(box->cmd_OK->isEnabled());
        EXPECT_TRUE(box->lbl_Message->text().isEmpty());
        EXPECT_FALSE(box->pic_Equation->pixmap().isNull());
        box->resize(box->sizeHint());
        saveScreenshot(box->grab().toImage(), "equation_box.png");
        box->cmd_OK->click();
    });
    // An empty source opens the box for a new equation, while the call further down passes one and
    // gets the title for editing. The last argument is the text size.
    picture = EditEquation(nullptr, QString(), 10);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->equation, "u = Sqr(u_1 ^ 2 + u_2 ^ 2)");
    EXPECT_EQ(picture->format, "png");
    // Its pixels are twice as fine as the text it stands in.
    EXPECT_NEAR(picture->goalWidth, picture->width * 7.5, 1.0);
    // Drawing the returned source again at size 10 must give the same width, which shows that the
    // box used the size it was given.
    const QImage shown = equationPicture(picture->equation, equationPictureFont(10));
    EXPECT_EQ(picture->width, shown.width());

    whenBoxShown([](EquationBox* box) {
        EXPECT_EQ(box->windowTitle(), "Edit Equation");
        EXPECT_EQ(box->txt_Equation->toPlainText(), "y = a / b");
        box->txt_Equation->setPlainText("y = a / c");
        box->cmd_Cancel->click();
    });
    // Cancel gives an empty optional even though the text in the box had been changed to another
    // valid equation.
    EXPECT_FALSE(EditEquation(nullptr, "y = a / b", 10));
}

}  // namespace
