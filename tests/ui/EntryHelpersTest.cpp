/*
 * Checks small helpers for entry fields: which key codes edit or are numeric, how text and units
 * are taken from controls, whether an equation uses a variable, and how a list entry is selected
 * by its text. The helpers are called directly on controls that are not shown. The selection by
 * SelectComboText also needs a session, whose error flag reports a text that was not found.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "model/analysis/Session.h"
#include "ui/EntryHelpers.h"

TEST(EntryHelpersTest, KeyClasses) {
    for (int k : {13, 17, 27, 35, 36, 67, 86, 144})
        EXPECT_FALSE(IsEditingKey(k)) << k;
    for (int k : {8, 46, 48, 65, 68, 189})
        EXPECT_TRUE(IsEditingKey(k)) << k;
    for (int k : {48, 57, 96, 105, 109, 110, 8})
        EXPECT_TRUE(IsNumericKey(k)) << k;
    // 47 and 58 lie just outside the digits 48 to 57, and 95 and 106 just outside 96 to 105. The
    // minus of the main keys, 189, is not numeric although the keypad's 109 is.
    for (int k : {47, 58, 95, 106, 189, 190, 46})
        EXPECT_FALSE(IsNumericKey(k)) << k;
    // Qt gives both minus keys the same key value, so only the keypad modifier tells them apart.
    const QKeyEvent keypadMinus(QEvent::KeyPress, Qt::Key_Minus, Qt::KeypadModifier);
    const QKeyEvent mainMinus(QEvent::KeyPress, Qt::Key_Minus, Qt::NoModifier);
    EXPECT_EQ(windowsKeyCode(keypadMinus), 109);
    EXPECT_EQ(windowsKeyCode(mainMinus), 189);
}

TEST(EntryHelpersTest, TextCleaning) {
    QString t = "  1 0 \t0  ";
    RemoveBlanks(t);
    EXPECT_EQ(t, "10\t0");
    EXPECT_EQ(StripLineEnd("ab\r\ncd"), "ab");
    // A line feed at the very start cuts nothing; the text ends at the later carriage return.
    EXPECT_EQ(StripLineEnd("\nab\rcd"), "\nab");
    EXPECT_EQ(StripLineEnd("\nabcd"), "\nabcd");
    EXPECT_EQ(TrimWhitespaceLines(" \r\n\tx y\t\r\n "), "x y");
    // A blank between two line breaks stops the trimming.
    EXPECT_EQ(TrimWhitespaceLines("\n \nx"), "\nx");
}

TEST(EntryHelpersTest, UnitsWordAndVariables) {
    QLineEdit field("12.5 mV");
    QLabel label(" 3 V ");
    QLineEdit bare("12.5");
    QLineEdit two("1  k ohm");
    EXPECT_EQ(ControlUnitsText(&field), "mV");
    EXPECT_EQ(ControlUnitsText(&label), "V");
    EXPECT_EQ(ControlUnitsText(&bare), "");
    // The units begin right after the first blank, so the second one stays in front of "k ohm".
    EXPECT_EQ(ControlUnitsText(&two), " k ohm");
    EXPECT_EQ(ControlUnitsText(nullptr), "");

    // True means that the variable was not found. The B inside AB, a lower-case b and a B left of
    // the equals sign do not count, while a line break after the name does not hide it.
    EXPECT_FALSE(IsVariableAbsent("Y = A + B", "B"));
    EXPECT_TRUE(IsVariableAbsent("Y = AB + C", "B"));
    EXPECT_TRUE(IsVariableAbsent("Y = sin(B) + 1", "B"));
    EXPECT_FALSE(IsVariableAbsent("Y = sin(B ) + 1", "B"));
    EXPECT_FALSE(IsVariableAbsent("Y = A + B\r\n", "B"));
    EXPECT_TRUE(IsVariableAbsent("B = 1", "B"));
    EXPECT_TRUE(IsVariableAbsent("Y = a + b", "B"));
}

TEST(EntryHelpersTest, ListSelectionByText) {
    Session session;
    QComboBox combo;
    combo.addItems({"Normal", "Uniform", "U-Shaped"});
    combo.setCurrentIndex(2);
    SetListIndexByText(&combo, "");
    EXPECT_EQ(combo.currentIndex(), 2);
    SetListIndexByText(&combo, "uniform");
    EXPECT_EQ(combo.currentIndex(), 0) << "no exact entry: the first one";
    SetListIndexByText(&combo, "Uniform");
    EXPECT_EQ(combo.currentIndex(), 1);

    QListWidget list;
    list.addItems({"a", "b"});
    QString text = "b";
    SelectComboText(session, &list, text);
    EXPECT_EQ(list.currentRow(), 1);
    text = "B";
    SelectComboText(session, &list, text);
    EXPECT_EQ(list.currentRow(), -1);
    EXPECT_TRUE(session.ErrorFlag);
    // "None" is a valid choice of nothing: the text, passed by reference, comes back empty, and
    // the flag raised by the failed search before is down again.
    text = "None";
    SelectComboText(session, &combo, text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_FALSE(session.ErrorFlag);
}
