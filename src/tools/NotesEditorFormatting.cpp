// The notes editor's formatting: the Format menu, the font combos, the
// format refresh, the two toolbars and the status line.
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTextCursor>
#include <QToolBar>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/ToolbarImages.h"
#include "tools/FormatParagraphDialog.h"
#include "tools/NotesEditorWindow.h"
#include "tools/RichTextEditor.h"

namespace {

// A refresh in progress, whichever way it ends.
struct RefreshGuard {
    explicit RefreshGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~RefreshGuard() { flag_ = false; }
    bool& flag_;
};

struct ToolbarEntry {
    const char* key;  // nullptr: a separator
    const char* tip;
};

// The formatting toolbar in its order: the refresh finds the toggle buttons by key.
const ToolbarEntry kFormatButtons[] = {
    {"OK", "OK"},
    {"cancel", "Cancel"},
    {nullptr, nullptr},
    {"undo", "Undo"},
    {"cutBlue", "Cut"},
    {"copyBlue", "Copy"},
    {"pasteBlue", "Paste"},
    {"deleteRed", "Delete"},
    {"find", "Find"},
    {nullptr, nullptr},
    {"bold", "Bold"},
    {"italic", "Italic"},
    {"underline", "Underline"},
    {"fontColor", "Font Color"},
    {nullptr, nullptr},
    {"subscript", "Subscript"},
    {"superscript", "Superscript"},
    {"eqnEd", "Insert Equation"},
    {nullptr, nullptr},
    {"left", "Align Left"},
    {"center", "Align Center"},
    {"right", "Align Right"},
    {"bullets", "Bullets"},
    {"paragraph", "Format Paragraph"},
    {"tabs", "Format Tabs"},
    {"picture", "Format Picture Size"},
    {nullptr, nullptr},
    {"help", "Show Help Menu"},
};

const ToolbarEntry kFileButtons[] = {
    {"newBlue", "New Notes File"},
    {"openBlue", "Open Notes File"},
    {"saveBlue", "Save Notes to File"},
    {"saveAsBlue", "Save Notes As"},
    {nullptr, nullptr},
    {"print", "Print Notes"},
    {"preview", "Print Preview"},
    {nullptr, nullptr},
};

const char* const kToggleKeys[] = {"bold", "italic", "underline", "subscript", "superscript",
                                   "left", "center", "right",     "bullets"};

QString sizeText(double points) {
    return QString::number(points, 'g', 6);
}

}  // namespace

// ---------------------------------------------------------------- toolbars

void form_Notes::SetUpNotesToolbar() {
    auto add = [this](QToolBar* bar, const ToolbarEntry& e, bool formatting) {
        if (!e.key) {
            bar->addSeparator();
            return;
        }
        const QString key = QString::fromLatin1(e.key);
        const QString tip = QString::fromLatin1(e.tip);
        QAction* a = bar->addAction(toolbarImage(key), tip);
        a->setObjectName(QStringLiteral("tb_") + key);
        a->setToolTip(tip);
        a->setStatusTip(tip);
        connect(a, &QAction::triggered, this, [this, key, formatting] {
            if (formatting)
                tb_ButtonClick(key);
            else
                tb_Files_ButtonClick(key);
        });
    };
    tb->clear();
    for (const ToolbarEntry& e : kFormatButtons)
        add(tb, e, true);
    for (const char* key : kToggleKeys)
        toolbarButton(QString::fromLatin1(key))->setCheckable(true);
    tb_Files->clear();
    for (const ToolbarEntry& e : kFileButtons)
        add(tb_Files, e, false);
    // The combos stand where the two placeholders stand, a separator between them.
    tb_Files->addWidget(cbo_FontName)->setObjectName(QStringLiteral("tb_cbo_FontName"));
    tb_Files->addSeparator();
    tb_Files->addWidget(cbo_FontSize)->setObjectName(QStringLiteral("tb_cbo_FontSize"));
    for (QToolBar* bar : {tb, tb_Files}) {
        bar->setMouseTracking(true);
        bar->installEventFilter(this);
    }
}

QAction* form_Notes::toolbarButton(const QString& key) const {
    return findChild<QAction*>(QStringLiteral("tb_") + key);
}

void form_Notes::tb_ButtonClick(const QString& key) {
    if (RefreshingToolbar)
        return;
    EditorHourglass busy;
    if (key == QLatin1String("OK")) {
        mnu_Exit_Click(0);
        return;
    }
    if (key == QLatin1String("cancel")) {
        mnu_Exit_Click(1);
        return;
    }
    if (key == QLatin1String("undo"))
        mnu_Edit_Undo_Click(0);
    else if (key == QLatin1String("cutBlue"))
        mnu_Edit_Action_Click(0);
    else if (key == QLatin1String("copyBlue"))
        mnu_Edit_Action_Click(1);
    else if (key == QLatin1String("pasteBlue"))
        mnu_Edit_Action_Click(2);
    else if (key == QLatin1String("deleteRed"))
        mnu_Edit_Action_Click(3);
    else if (key == QLatin1String("find"))
        mnu_Edit_Action_Click(10);
    else if (key == QLatin1String("bold"))
        mnu_Font_Click(2);
    else if (key == QLatin1String("italic"))
        mnu_Font_Click(3);
    else if (key == QLatin1String("underline"))
        mnu_Font_Click(4);
    else if (key == QLatin1String("fontColor"))
        mnu_Font_Click(1);
    else if (key == QLatin1String("subscript"))
        editor_->toggleCharOffset(-40);
    else if (key == QLatin1String("superscript"))
        editor_->toggleCharOffset(60);
    else if (key == QLatin1String("eqnEd"))
        editor_->insertEquation(settings_.EquationEditorClass);
    else if (key == QLatin1String("left"))
        editor_->setAlignment(0);
    else if (key == QLatin1String("center"))
        editor_->setAlignment(2);
    else if (key == QLatin1String("right"))
        editor_->setAlignment(1);
    else if (key == QLatin1String("bullets"))
        editor_->toggleBullets();
    else if (key == QLatin1String("paragraph"))
        mnu_Format_Paragraph_Click();
    else if (key == QLatin1String("tabs"))
        mnu_Format_Tabs_Click();
    else if (key == QLatin1String("picture")) {
        mnu_Format_Picture->setEnabled(editor_->selectionHasPicture());
        if (mnu_Format_Picture->isEnabled())
            mnu_Format_Picture_Click();
    } else if (key == QLatin1String("help"))
        mnu_Help_Click();
    UpdateFormatToolbar();
}

// ---------------------------------------------------------------- refresh

void form_Notes::SelectFontName(const QString& name) {
    const QSignalBlocker block(cbo_FontName);
    int found = -1;
    for (int i = 0; i < cbo_FontName->count() && found < 0; ++i)
        if (cbo_FontName->itemText(i).toLower() == name)
            found = i;
    cbo_FontName->setCurrentIndex(found);
    if (found < 0)
        cbo_FontName->setEditText(QString());
}

void form_Notes::SelectFontSize(const QString& size) {
    const QSignalBlocker block(cbo_FontSize);
    const int found = cbo_FontSize->findText(size, Qt::MatchFixedString);
    cbo_FontSize->setCurrentIndex(found);
    if (found < 0)
        cbo_FontSize->setEditText(QString());
}

void form_Notes::UpdateFormatToolbar() {
    if (RefreshingToolbar || !tb)
        return;
    RefreshGuard refreshing(RefreshingToolbar);
    const QTextCursor c = txt_Notes->textCursor();
    editor_->SavedSelStart = c.selectionStart();
    editor_->SavedSelLength = c.selectionEnd() - c.selectionStart();
    const std::optional<QString> name = txt_Notes->SelFontName();
    SelectFontName(name.value_or(QString()).toLower());
    // A font the screen lacks (a text from another computer) still shows its name.
    if (name && cbo_FontName->currentIndex() < 0) {
        const QSignalBlocker block(cbo_FontName);
        cbo_FontName->setEditText(*name);
    }
    const std::optional<double> size = txt_Notes->SelFontSize();
    SelectFontSize(size ? sizeText(*size) : QString());
    const std::array<bool, 3> marks =
        editor_->markFormatButtons([this](const QString& key) { return toolbarButton(key); });
    for (int i = 0; i < 3; ++i)
        mnu_Font[i + 2]->setChecked(marks[i]);
}

// ---------------------------------------------------------------- Format menu

void form_Notes::mnu_Format_Click() {
    mnu_Font[2]->setChecked(txt_Notes->SelBold().value_or(false));
    mnu_Font[3]->setChecked(txt_Notes->SelItalic().value_or(false));
    mnu_Font[4]->setChecked(txt_Notes->SelUnderline().value_or(false));
    mnu_Format_Picture->setEnabled(editor_->selectionHasPicture());
}

void form_Notes::mnu_Font_Click(int index) {
    mnu_Format_Click();
    switch (index) {
        case 0:
            editor_->chooseFont();
            break;
        case 1:
            mnu_Edit_Action_Click(7);
            break;
        case 2:
            editor_->toggleBold();
            break;
        case 3:
            editor_->toggleItalic();
            break;
        case 4:
            editor_->toggleUnderline();
            break;
        default:
            return;
    }
    UpdateFormatToolbar();
}

void form_Notes::mnu_Format_Plain_Click() {
    editor_->formatAsPlainText();
    UpdateFormatToolbar();
    mnu_Edit_Undo[0]->setEnabled(false);
}

void form_Notes::openDialog(const QString& mode) {
    session_.FormatDialogMode = mode;
    session_.EditTargetControl = txt_Notes;
    ShowFormatDialog({analysis_, session_, settings_}, this);
    UpdateFormatToolbar();
}

void form_Notes::mnu_Format_Paragraph_Click() {
    openDialog(QStringLiteral("Paragraph"));
}

void form_Notes::mnu_Format_Tabs_Click() {
    openDialog(QStringLiteral("Tabs"));
}

void form_Notes::mnu_Format_Picture_Click() {
    // The panel sizes a picture of the selection; without one it has nothing to show.
    if (!editor_->selectionHasPicture())
        return;
    EditorHourglass busy;
    openDialog(QStringLiteral("PictureSize"));
}

// ---------------------------------------------------------------- combos and status line

void form_Notes::applyFontSize(const QString& text) {
    if (RefreshingToolbar || NotesEditorBusy)
        return;
    // The size the entry begins with; a typed size that selects no entry is not applied.
    if (cbo_FontSize->findText(text.trimmed(), Qt::MatchFixedString) < 0)
        return;
    bool ok = false;
    const double points = text.trimmed().toDouble(&ok);
    if (!ok || points <= 0)
        return;
    const QTextCursor c = txt_Notes->textCursor();
    editor_->SavedSelStart = c.selectionStart();
    editor_->SavedSelLength = c.selectionEnd() - c.selectionStart();
    txt_Notes->setSelFontSize(points);
    UpdateFormatToolbar();
}

void form_Notes::fontNameLeft() {
    if (!FontNameTyped)
        return;
    FontNameTyped = false;
    // A typed name is not taken: the entry chosen last from the list is applied again.
    const int index =
        FontNameIndex >= 0 && FontNameIndex < cbo_FontName->count() ? FontNameIndex : 0;
    if (cbo_FontName->count() == 0)
        return;
    {
        const QSignalBlocker block(cbo_FontName);
        cbo_FontName->setCurrentIndex(index);
    }
    editor_->applyFontName(cbo_FontName->itemText(index));
    UpdateFormatToolbar();
}

bool form_Notes::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == txt_Notes) {
        // Ctrl+B, I, U and T format; the text's own meaning of them (Ctrl+U
        // deletes the line on some desktops) never runs.
        const int command = RichTextEditor::formatKeyCommand(event);
        if (command == 5)
            mnu_Format_Plain_Click();
        else if (command > 0)
            mnu_Font_Click(command);
        if (command >= 0)
            return true;
    }
    if (watched == cbo_FontName->lineEdit() && type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            fontNameLeft();
            return true;
        }
        if (!key->text().isEmpty() || key->key() == Qt::Key_Backspace ||
            key->key() == Qt::Key_Delete)
            FontNameTyped = true;
    }
    if ((watched == cbo_FontName || watched == cbo_FontName->lineEdit()) &&
        type == QEvent::FocusOut)
        fontNameLeft();
    if ((watched == cbo_FontSize || watched == cbo_FontSize->lineEdit()) &&
        type == QEvent::FocusOut) {
        // Leaving the size combo leaves the caret at the start of the selection.
        QTextCursor c = txt_Notes->textCursor();
        c.setPosition(c.selectionStart());
        txt_Notes->setTextCursor(c);
    }
    // The status line tells what lies under the pointer.
    if (type == QEvent::Enter || type == QEvent::MouseMove) {
        if (watched == cbo_FontName || watched == cbo_FontName->lineEdit())
            showStatus(QStringLiteral("Font Name"));
        else if (watched == cbo_FontSize || watched == cbo_FontSize->lineEdit())
            showStatus(QStringLiteral("Font Size"));
        else if (watched == txt_Notes->viewport())
            showStatus(NotesFileTitle);
        else if (watched == tb || watched == tb_Files) {
            RefreshingToolbar = false;
            const int x = type == QEvent::MouseMove
                              ? static_cast<QMouseEvent*>(event)->position().toPoint().x()
                              : static_cast<QWidget*>(watched)->mapFromGlobal(QCursor::pos()).x();
            const int edge = cbo_FontSize->mapTo(tb_Files, QPoint(cbo_FontSize->width(), 0)).x();
            showStatus(x <= edge ? NotesFileTitle : QString());
        }
    } else if (type == QEvent::Leave && (watched == cbo_FontName || watched == cbo_FontSize)) {
        showStatus(NotesFileTitle);
    }
    return QDialog::eventFilter(watched, event);
}
