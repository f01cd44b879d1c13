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
#include <algorithm>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/ui/RichTextBox.h"
#include "tools/FormatParagraphDialog.h"
#include "tools/NotesEditorWindow.h"
#include "tools/RichTextEditor.h"
#include "tools/RichTextFormatCommands.h"

namespace {

// A refresh in progress, whichever way it ends.
struct RefreshGuard {
    explicit RefreshGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~RefreshGuard() { flag_ = false; }
    bool& flag_;
};

// The formatting toolbar's own first and last buttons.
const RichTextToolbarEntry kFirstButtons[] = {
    {"OK", "OK"},
    {"cancel", "Cancel"},
    {nullptr, nullptr},
};
const RichTextToolbarEntry kLastButtons[] = {
    {nullptr, nullptr},
    {"help", "Show Help Menu"},
};

const RichTextToolbarEntry kFileButtons[] = {
    {"newBlue", "New Notes File"},
    {"openBlue", "Open Notes File"},
    {"saveBlue", "Save Notes to File"},
    {"saveAsBlue", "Save Notes As"},
    {nullptr, nullptr},
    {"print", "Print Notes"},
    {"preview", "Print Preview"},
    {nullptr, nullptr},
};

}  // namespace

// ---------------------------------------------------------------- toolbars

void form_Notes::SetUpNotesToolbar() {
    format_->buildToolbars(
        tb, kFirstButtons, kLastButtons, [this](const QString& key) { tb_ButtonClick(key); },
        tb_Files, kFileButtons, [this](const QString& key) { tb_Files_ButtonClick(key); });
    for (QToolBar* bar : {tb, tb_Files}) {
        bar->setMouseTracking(true);
        bar->installEventFilter(this);
    }
}

QAction* form_Notes::toolbarButton(const QString& key) const {
    return format_->toolbarButton(key);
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
    // The Edit buttons and their Edit codes.
    static const std::pair<const char*, int> edits[] = {
        {"cutBlue", 0}, {"copyBlue", 1}, {"pasteBlue", 2}, {"deleteRed", 3}, {"find", 10}};
    const auto edit = std::find_if(std::begin(edits), std::end(edits),
                                   [&key](const auto& e) { return key == QLatin1String(e.first); });
    if (edit != std::end(edits))
        mnu_Edit_Action_Click(edit->second);
    else if (key == QLatin1String("undo"))
        mnu_Edit_Undo_Click(0);
    else if (key == QLatin1String("picture")) {
        mnu_Format_Picture->setEnabled(editor_->selectionHasPicture());
        if (mnu_Format_Picture->isEnabled())
            mnu_Format_Picture_Click();
    } else if (key == QLatin1String("help")) {
        mnu_Help_Click();
    } else {
        format_->runFormatButton(key);
    }
    UpdateFormatToolbar();
}

// ---------------------------------------------------------------- refresh

void form_Notes::SelectFontName(const QString& name) {
    format_->selectFontName(name);
}

void form_Notes::SelectFontSize(const QString& size) {
    format_->selectFontSize(size);
}

void form_Notes::UpdateFormatToolbar() {
    if (RefreshingToolbar || !tb || !format_)
        return;
    RefreshGuard refreshing(RefreshingToolbar);
    const QTextCursor c = txt_Notes->textCursor();
    editor_->SavedSelStart = c.selectionStart();
    editor_->SavedSelLength = c.selectionEnd() - c.selectionStart();
    format_->showSelectionFormat();
}

// ---------------------------------------------------------------- Format menu

void form_Notes::mnu_Format_Click() {
    format_->updateFormatMenu();
}

void form_Notes::mnu_Font_Click(int index) {
    format_->runFontItem(index);
}

void form_Notes::mnu_Format_Plain_Click() {
    format_->formatAsPlainText();
}

void form_Notes::mnu_Format_Paragraph_Click() {
    format_->formatDialog(QStringLiteral("Paragraph"));
}

void form_Notes::mnu_Format_Tabs_Click() {
    format_->formatDialog(QStringLiteral("Tabs"));
}

void form_Notes::mnu_Format_Picture_Click() {
    // The panel sizes a picture of the selection; without one it has nothing to show.
    if (!editor_->selectionHasPicture())
        return;
    EditorHourglass busy;
    format_->formatDialog(QStringLiteral("PictureSize"));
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
    // Ctrl+B, I, U and T format; the text's own meaning of them (Ctrl+U
    // deletes the line on some desktops) never runs.
    if (format_->filterEvent(watched, event, FontNameTyped, [this] { fontNameLeft(); }))
        return true;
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
