/*
 * Gives entry fields, lists and grids of different widget classes one set of helpers. The widget
 * helpers find the class at run time with qobject_cast and act on the branch that matches. The key
 * helpers come in two kinds: some read the Qt event itself, while IsEditingKey and IsNumericKey
 * take the integer that windowsKeyCode makes from it. The text helpers share trimBlanks, for which
 * a blank is the space character alone. Nothing is kept between calls; results go back as return
 * values, through reference parameters, or into the session's ErrorFlag and UserEdited.
 */
#include "ui/EntryHelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "model/analysis/Session.h"
#include "platform/ui/SpreadGrid.h"

void SelectAllText(QWidget* control) {
    QWidget* w = control ? control : QApplication::focusWidget();
    // focusWidget() is null while no widget of the application has the focus, so the fallback
    // needs this test too.
    if (!w)
        return;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->selectAll();
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // A combo box that is not editable has no line edit, and then there is no text to select.
        if (c->lineEdit())
            c->lineEdit()->selectAll();
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
        t->selectAll();
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        p->selectAll();
    } else if (auto* g = qobject_cast<SpreadGrid*>(w)) {
        if (QLineEdit* e = g->activeLineEditor())
            e->selectAll();
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->textInteractionFlags() & Qt::TextSelectableByMouse)
            l->setSelection(0, static_cast<int>(l->text().size()));
    }
}

void SetListIndexByText(QWidget* list, const QString& text) {
    if (text.isEmpty())
        return;
    if (auto* c = qobject_cast<QComboBox*>(list)) {
        if (c->count() == 0)
            return;
        const int i = c->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // findText gives -1 for no match, and passing that on would clear the selection, so row 0
        // stands in for it.
        c->setCurrentIndex(i >= 0 ? i : 0);
    } else if (auto* l = qobject_cast<QListWidget*>(list)) {
        if (l->count() == 0)
            return;
        // Starting at 0 makes the first row the answer when nothing matches; the break keeps the
        // first of several equal entries.
        int index = 0;
        for (int i = 0; i < l->count(); ++i) {
            if (l->item(i)->text() == text) {
                index = i;
                break;
            }
        }
        l->setCurrentRow(index);
    }
}

void SelectComboText(Session& session, QWidget* control, QString& text) {
    // ErrorFlag is passed by reference, so the other overload resets and sets it directly in the
    // session.
    SelectComboText(session.ErrorFlag, control, text);
}

void SelectComboText(bool& errorFlag, QWidget* control, QString& text) {
    // Reset before anything else, so the early returns below for an empty text and for a grid
    // report success.
    errorFlag = false;
    if (text == QLatin1String("None"))
        text.clear();
    // qobject_cast turns a null or unrelated control into three null pointers. With such a control
    // and the text "psi", found stays -1 and the flag is set.
    auto* combo = qobject_cast<QComboBox*>(control);
    auto* list = qobject_cast<QListWidget*>(control);
    auto* grid = qobject_cast<SpreadGrid*>(control);
    if (text.isEmpty()) {
        if (combo)
            combo->setCurrentIndex(-1);
        else if (list)
            list->setCurrentRow(-1);
        else if (grid)
            grid->setTypeComboBoxCurSel(-1);
        return;
    }
    // The grid takes the text into its addressed cell without a search here, so the flag stays
    // false.
    if (grid) {
        grid->setText(text);
        return;
    }
    int found = -1;
    if (combo) {
        found = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // A failed search hands -1 on, which clears the selection instead of leaving the old entry
        // shown.
        combo->setCurrentIndex(found);
    } else if (list) {
        // The found < 0 condition ends the loop at the first match, so of two equal rows the upper
        // one is selected.
        for (int i = 0; i < list->count() && found < 0; ++i) {
            if (list->item(i)->text() == text)
                found = i;
        }
        list->setCurrentRow(found);
    }
    if (found < 0)
        errorFlag = true;
}

bool IsEnterKey(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

bool KeyEditsText(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete)
        return true;
    // These shortcuts have to be tested before the modifier check below: Ctrl+V carries the
    // Control modifier and would otherwise be turned away as a mere command.
    for (const QKeySequence::StandardKey edit :
         {QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo,
          QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord,
          QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine})
        if (key.matches(edit))
            return true;
    if (key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const QString text = key.text();
    // Arrows carry no text, and the text of Tab or Esc is a control character that isPrint()
    // refuses; a typed letter, digit or space passes.
    return !text.isEmpty() && text.at(0).isPrint();
}

// commit must hold a callable, since an empty std::function throws when Enter calls it. On false
// the key is still the caller's to pass on.
bool EnterCommits(const QKeyEvent& key, Session& session, const std::function<void()>& commit) {
    if (IsEnterKey(key)) {
        commit();
        return true;
    }
    session.UserEdited = true;
    return false;
}

// Qt numbers digits, letters and function keys consecutively, so each range maps by its offset:
// keypad 7 gives 96 + 7 = 103, and F5 gives 112 + 4 = 116.
int windowsKeyCode(const QKeyEvent& event) {
    const int k = event.key();
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return (keypad ? 96 : 48) + (k - Qt::Key_0);
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return 65 + (k - Qt::Key_A);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return 112 + (k - Qt::Key_F1);
    switch (k) {
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
            return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Shift:
            return 16;
        case Qt::Key_Control:
            return 17;
        case Qt::Key_Alt:
            return 18;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Space:
            return 32;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        case Qt::Key_Asterisk:
            return keypad ? 106 : 0;
        case Qt::Key_Plus:
            return keypad ? 107 : 187;
        case Qt::Key_Minus:
            return keypad ? 109 : 189;
        case Qt::Key_Period:
            return keypad ? 110 : 190;
        // A keypad whose decimal key types a comma gives the same 110 as one that types a point,
        // so IsNumericKey accepts both.
        case Qt::Key_Comma:
            return keypad ? 110 : 188;
        case Qt::Key_Slash:
            return keypad ? 111 : 191;
        case Qt::Key_NumLock:
            return 144;
        default:
            // 0 stands for a key without a code in this table. IsNumericKey refuses it, whereas
            // IsEditingKey lets it through its default branch.
            return 0;
    }
}

// Expects the numbering of windowsKeyCode. A raw Qt value such as Qt::Key_Return matches no case
// and would count as editing.
bool IsEditingKey(int key) {
    switch (key) {
        case 13:
        case 17:
        case 27:
        case 35:
        case 36:
        case 67:
        case 86:
        case 144:
            return false;
        default:
            return true;
    }
}

bool IsNumericKey(int key) {
    return (key >= 48 && key <= 57) || (key >= 96 && key <= 105) || key == 109 || key == 110 ||
           key == 8;
}

namespace {

// Trims blanks only, as the original's Trim does (tabs and line breaks stay).
QString trimBlanks(const QString& text) {
    // a and b bound the kept part as a half-open range. For "  a b " they end at 2 and 5, giving
    // "a b"; for blanks alone a reaches b, the second loop does not run and the result is empty.
    qsizetype a = 0;
    qsizetype b = text.size();
    while (a < b && text[a] == QLatin1Char(' '))
        ++a;
    while (b > a && text[b - 1] == QLatin1Char(' '))
        --b;
    return text.mid(a, b - a);
}

bool isLineChar(QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t');
}

}  // namespace

void RemoveBlanks(QString& text) {
    text = trimBlanks(text);
    // Inner blanks go as well, so "1 000" becomes "1000", while tabs and line breaks stay.
    text.remove(QLatin1Char(' '));
}

QString StripLineEnd(const QString& text) {
    QString t = text;
    const qsizetype lf = t.indexOf(QLatin1Char('\n'));
    // With >= 1 a break at position 0 is left in place instead of emptying the text. "a\r\nb" is
    // cut to "a\r" here and to "a" by the carriage return step below.
    if (lf >= 1)
        t = t.left(lf);
    const qsizetype cr = t.indexOf(QLatin1Char('\r'));
    if (cr >= 1)
        t = t.left(cr);
    return t;
}

QString TrimWhitespaceLines(const QString& text) {
    QString t = trimBlanks(text);
    qsizetype a = 0;
    while (a < t.size() && isLineChar(t[a]))
        ++a;
    // Blanks are trimmed before, between and after the line characters because trimBlanks and
    // isLineChar each cover just one kind. " \r\n x \r\n" goes through "\r\n x \r\n", "x \r\n" and
    // "x " to "x".
    t = trimBlanks(t.mid(a));
    qsizetype b = t.size();
    while (b > 0 && isLineChar(t[b - 1]))
        --b;
    return trimBlanks(t.left(b));
}

QString ControlUnitsText(const QWidget* control) {
    if (!control)
        return {};
    QString text;
    if (auto* l = qobject_cast<const QLabel*>(control))
        text = l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(control))
        text = b->text();
    else if (auto* e = qobject_cast<const QLineEdit*>(control))
        text = e->text();
    else if (auto* c = qobject_cast<const QComboBox*>(control))
        text = c->currentText();
    else if (auto* lw = qobject_cast<const QListWidget*>(control))
        text = lw->currentItem() ? lw->currentItem()->text() : QString();
    else if (auto* g = qobject_cast<const SpreadGrid*>(control))
        text = g->Text();
    else if (auto* t = qobject_cast<const QTextEdit*>(control))
        text = t->toPlainText();
    // Trimmed first, so that a leading blank is not taken for the one between value and units.
    // "12.5 ft lb" then gives "ft lb", and "12.5" without a blank gives an empty text.
    text = trimBlanks(text);
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : text.mid(blank + 1);
}

bool IsVariableAbsent(const QString& equation, const QString& name) {
    if (name.isEmpty())
        return true;
    const QString blank = QStringLiteral(" ");
    // The delimiters around the name keep "x" from being found inside "max". The comparison is
    // case-sensitive.
    const QStringList patterns = {
        blank + name + blank,
        blank + name + QLatin1Char('\t'),
        blank + name + QLatin1Char('\n'),
        blank + name + QLatin1Char('\r'),
        QLatin1Char('(') + name + blank,
        blank + name + QLatin1Char(')'),
    };
    for (const QString& p : patterns) {
        if (equation.contains(p))
            return false;
    }
    // The name ending the equation after a blank, tested at its first occurrence.
    const qsizetype first = equation.indexOf(blank + name);
    // In "y = a * x" the blank before x is at 7, and 7 + 1 + 1 equals the length 9, so x counts as
    // present although nothing follows it.
    if (first >= 0 && first + 1 + name.size() == equation.size())
        return false;
    return true;
}

int LastFilledRow(SpreadGrid* grid, int column) {
    if (!grid)
        return 0;
    grid->setCol(column);
    const int last = grid->DataRowCnt();
    if (last <= 0)
        return 0;
    // Reading upward from the last data row makes the first filled cell met the last one of the
    // column. Rows count from 1, which leaves 0 free for none. trimmed() also drops tabs and line
    // breaks, so a cell holding just those counts as empty.
    for (int r = last; r >= 1; --r) {
        grid->setRow(r);
        if (!grid->Text().trimmed().isEmpty())
            return r;
    }
    return 0;
}
