#include "ui/EditCommands.h"
#include "ui/EditMenuCommand.h"

#include "platform/TextFile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QTextDocumentFragment>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStringDecoder>
#include <QTextCursor>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "model/analysis/Session.h"
#include "platform/DelimitedText.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "core/ModuleTables.h"
#include "ui/EntryHelpers.h"

namespace {

const QString kRtfMime = QStringLiteral("text/rtf");

bool hasRtf(const QMimeData* m) {
    return m->hasFormat(kRtfMime) || m->hasFormat(QStringLiteral("application/rtf")) ||
           m->hasFormat(QStringLiteral("text/richtext"));
}

void putText(const QString& text) {
    QApplication::clipboard()->setText(text);
}

void emptyClipboard() {
    QApplication::clipboard()->clear();
}

// A picture box: a label that shows a pixmap (or is meant to, with none yet).
QLabel* pictureBox(QWidget* w) {
    auto* l = qobject_cast<QLabel*>(w);
    if (!l)
        return nullptr;
    return !l->pixmap().isNull() || l->text().isEmpty() ? l : nullptr;
}

}  // namespace

void PutClipboardText(const QString& text) {
    emptyClipboard();
    putText(text);
}

QString ClipboardPlainText() {
    const QMimeData* m = QApplication::clipboard()->mimeData();
    if (!m)
        return {};
    if (m->hasText())
        return m->text();
    // A browser's copy may offer its HTML alone: its text is what it shows.
    if (m->hasHtml())
        return QTextDocumentFragment::fromHtml(m->html()).toPlainText();
    return {};
}

std::optional<int> ClipboardContentFormat() {
    const QMimeData* m = QApplication::clipboard()->mimeData();
    if (!m)
        return std::nullopt;
    if (m->hasImage())
        return kClipboardBitmap;
    if (m->hasUrls()) {
        const QList<QUrl> urls = m->urls();
        if (std::any_of(urls.begin(), urls.end(), [](const QUrl& u) { return u.isLocalFile(); }))
            return kClipboardFileList;
    }
    if (hasRtf(m))
        return kClipboardRichText;
    if (m->hasText() || m->hasHtml())
        return kClipboardText;
    return std::nullopt;
}

namespace {

// The block the grid's edit commands act on: the selected block, else the active cell.
struct EditBlock {
    int row, col, row2, col2;
};

std::optional<EditBlock> editBlock(const SpreadGrid* grid) {
    if (!grid)
        return std::nullopt;
    EditBlock b{grid->ActiveRow(), grid->ActiveCol(), grid->ActiveRow(), grid->ActiveCol()};
    if (grid->IsBlockSelected())
        b = {grid->SelBlockRow(), grid->SelBlockCol(), grid->SelBlockRow2(), grid->SelBlockCol2()};
    if (b.row < 1 || b.col < 1)
        return std::nullopt;
    return b;
}

}  // namespace

GridPasteBlock SpreadsheetPasteBlock(SpreadGrid* grid) {
    const std::optional<EditBlock> b = editBlock(grid);
    if (!b)
        return {};
    grid->SetSelection(b->col, b->row, b->col2, b->row2);
    return grid->clipboardPasteBlock();
}

void SpreadsheetEdit(SpreadGrid* grid, const QString& command) {
    const std::optional<EditBlock> b = editBlock(grid);
    if (!b)
        return;
    const auto [row, col, row2, col2] = *b;
    const int count = row2 - row + 1;
    if (command == QLatin1String("Delete")) {
        if (row == row2 && col == col2) {
            grid->setRow(row);
            grid->setCol(col);
            const int length = grid->SelLength();
            if (length > 0 && length < grid->Text().size())
                grid->removeSelectedText();
            else if (QLineEdit* e = grid->activeLineEditor())
                e->clear();
            else
                grid->setText(QString());
        } else {
            grid->ClearRange(col, row, col2, row2, true);
        }
    } else if (command == QLatin1String("Delete Row")) {
        grid->DeleteRows(row, count);
    } else if (command == QLatin1String("Insert Row")) {
        const int height = grid->RowHeight(row);
        grid->InsertRows(row, count);
        for (int r = row; r <= row2; ++r)
            grid->setRowHeight(r, height);
    } else if (command == QLatin1String("Cut")) {
        emptyClipboard();
        grid->SetSelection(col, row, col2, row2);
        grid->ClipboardCut();
    } else if (command == QLatin1String("Copy")) {
        emptyClipboard();
        grid->SetSelection(col, row, col2, row2);
        grid->ClipboardCopy();
    } else if (command == QLatin1String("Paste")) {
        grid->writePasteBlock(SpreadsheetPasteBlock(grid));
    } else if (command == QLatin1String("Copy Down")) {
        // The first row is copied into the others directly; the user's clipboard stays.
        const QString first = grid->blockText(col, row, col2, row);
        for (int r = row; r <= row2; ++r)
            grid->pasteText(col, r, first, col2, r);
        grid->SetSelection(col, row, col2, row2);
    }
}

void EditCopy(QWidget* control) {
    QWidget* w = control ? control : QApplication::focusWidget();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        emptyClipboard();
        if (e->hasSelectedText())
            putText(e->selectedText());
    } else if (qobject_cast<QComboBox*>(w) || qobject_cast<QListWidget*>(w)) {
        // nothing to copy, and the clipboard keeps what it holds
    } else if (QLabel* p = pictureBox(w)) {
        emptyClipboard();
        if (!p->pixmap().isNull())
            QApplication::clipboard()->setPixmap(p->pixmap());
    } else if (auto* g = qobject_cast<SpreadGrid*>(w)) {
        SpreadsheetEdit(g, QStringLiteral("Copy"));
    } else if (auto* r = qobject_cast<RichTextBox*>(w)) {
        emptyClipboard();
        if (r->textCursor().hasSelection())
            putText(r->SelRTF());
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
        emptyClipboard();
        if (t->textCursor().hasSelection())
            putText(t->textCursor().selectedText().replace(QChar(0x2029), QLatin1Char('\n')));
    } else if (auto* pt = qobject_cast<QPlainTextEdit*>(w)) {
        emptyClipboard();
        if (pt->textCursor().hasSelection())
            putText(pt->textCursor().selectedText().replace(QChar(0x2029), QLatin1Char('\n')));
    }
}

void EditMenuCommand(QWidget* control, int index) {
    switch (index) {
        case 0:
            EditCut(control);
            break;
        case 1:
            EditCopy(control);
            break;
        case 2:
            EditPaste(control);
            break;
        case 3:
            EditDelete(control);
            break;
        default:
            break;
    }
}

void EditCut(QWidget* control) {
    QWidget* w = control ? control : QApplication::focusWidget();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        emptyClipboard();
        if (e->hasSelectedText()) {
            putText(e->selectedText());
            if (!e->isReadOnly())
                e->del();
        }
    } else if (qobject_cast<QComboBox*>(w) || qobject_cast<QListWidget*>(w)) {
    } else if (QLabel* p = pictureBox(w)) {
        emptyClipboard();
        if (!p->pixmap().isNull()) {
            QApplication::clipboard()->setPixmap(p->pixmap());
            p->clear();
        }
    } else if (auto* g = qobject_cast<SpreadGrid*>(w)) {
        SpreadsheetEdit(g, QStringLiteral("Cut"));
    } else if (auto* r = qobject_cast<RichTextBox*>(w)) {
        emptyClipboard();
        if (r->textCursor().hasSelection()) {
            putText(r->SelRTF());
            if (!r->isReadOnly())
                r->textCursor().removeSelectedText();
        }
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
        EditCopy(t);
        if (!t->isReadOnly())
            t->textCursor().removeSelectedText();
    } else if (auto* pt = qobject_cast<QPlainTextEdit*>(w)) {
        EditCopy(pt);
        if (!pt->isReadOnly())
            pt->textCursor().removeSelectedText();
    }
}

namespace {

// Delete in a text box: the selection, else the character after the cursor.
template <class TextBox>
void deleteSelectionOrNext(TextBox* box) {
    if (box->isReadOnly())
        return;
    QTextCursor c = box->textCursor();
    if (!c.hasSelection())
        c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    c.removeSelectedText();
}

}  // namespace

void EditDelete(QWidget* control) {
    QWidget* w = control ? control : QApplication::focusWidget();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // With nothing selected the character after the caret goes.
        if (!e->isReadOnly() && !e->text().isEmpty())
            e->del();
    } else if (qobject_cast<QComboBox*>(w) || qobject_cast<QListWidget*>(w)) {
    } else if (QLabel* p = pictureBox(w)) {
        p->clear();
    } else if (auto* g = qobject_cast<SpreadGrid*>(w)) {
        SpreadsheetEdit(g, QStringLiteral("Delete"));
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
        deleteSelectionOrNext(t);
    } else if (auto* pt = qobject_cast<QPlainTextEdit*>(w)) {
        deleteSelectionOrNext(pt);
    }
}

void EditPaste(QWidget* control) {
    QWidget* w = control ? control : QApplication::focusWidget();
    QClipboard* clip = QApplication::clipboard();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (!e->isReadOnly())
            e->insert(ClipboardPlainText());
    } else if (qobject_cast<QComboBox*>(w) || qobject_cast<QListWidget*>(w)) {
    } else if (QLabel* p = pictureBox(w)) {
        const QPixmap pix = clip->pixmap();
        if (!pix.isNull())
            p->setPixmap(pix);
    } else if (auto* g = qobject_cast<SpreadGrid*>(w)) {
        SpreadsheetEdit(g, QStringLiteral("Paste"));
    } else if (auto* r = qobject_cast<RichTextBox*>(w)) {
        if (r->isReadOnly())
            return;
        const std::optional<int> format = ClipboardContentFormat();
        if (format == kClipboardRichText) {
            const QMimeData* m = clip->mimeData();
            QByteArray rtf = m->data(kRtfMime);
            if (rtf.isEmpty())
                rtf = m->data(QStringLiteral("application/rtf"));
            // RTF is 7-bit text; a stray 8-bit byte is read as windows-1252.
            QString text = QStringDecoder("windows-1252").decode(rtf);
            if (!isRtfText(text))
                text = m->text();
            r->setSelRTF(text);
        } else if (format == kClipboardText) {
            // Text that is RTF (as our rich text boxes copy it) keeps its formats.
            r->setSelRTF(ClipboardPlainText());
        }
        // Pictures, file lists and other formats are not inserted into rich text.
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
        if (!t->isReadOnly())
            t->textCursor().insertText(ClipboardPlainText());
    } else if (auto* pt = qobject_cast<QPlainTextEdit*>(w)) {
        if (!pt->isReadOnly())
            pt->textCursor().insertText(ClipboardPlainText());
    }
}

void DeleteSpreadsheetRow(SpreadGrid* grid, int column) {
    if (!grid)
        return;
    const int start = grid->DataRowCnt() >= 3 ? grid->DataRowCnt() : LastFilledRow(grid, column);
    for (int r = start; r >= 1; --r) {
        if (grid->cellText(r, column).trimmed().isEmpty())
            grid->DeleteRows(r, 1);
    }
}

void SizeSpreadsheet(const Session& session, SpreadGrid* grid) {
    SizeSpreadsheet(session.ScreenScaleX, session.ScreenScaleY, grid);
}

void SizeSpreadsheet(double scaleX, double scaleY, SpreadGrid* grid) {
    if (!grid)
        return;
    for (int c = 0; c <= grid->MaxCols(); ++c)
        grid->setColWidth(c, static_cast<int>(std::lround(grid->ColWidth(c) * scaleX)));
    for (int r = 0; r <= grid->MaxRows(); ++r)
        grid->setRowHeight(r, static_cast<int>(std::lround(grid->RowHeight(r) * scaleY)));
}

bool ForceFileExtension(QString& path, const QString& extension) {
    path = path.trimmed();
    if (path == QLatin1String("\\") || path == QLatin1String("/"))
        path.clear();
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return false;
    // Only the file name's point counts; a point in a folder name is not an extension.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    path = path.left(slash + 1) + withFileExtension(path.mid(slash + 1), extension);
    return true;
}

bool ImportTextIntoGrid(const QString& path, SpreadGrid* grid, const QString& delimiter) {
    QFile file(path);
    if (!grid || !file.open(QIODevice::ReadOnly))
        return false;
    QString text = QStringDecoder("windows-1252").decode(file.readAll());
    if (delimiter == QLatin1String("tab")) {
        grid->SetActiveCell(1, 1);
        grid->pasteText(1, 1, text);
        return true;
    }
    // A quoted cell may hold commas, quotes and line breaks, as spreadsheet
    // programs write it; each row goes into the next row of the grid.
    const QList<QStringList> rows = parseDelimitedText(text, QLatin1Char(','));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        grid->SetActiveCell(1, row);
        grid->pasteText(1, row, toTabSeparated({rows[i]}));
    }
    return true;
}

void ClearOrdaneWorksheet(QWidget* ordane) {
    if (!ordane)
        return;
    auto find = [ordane](const QString& name) { return ordane->findChild<QWidget*>(name); };
    auto clearText = [](QWidget* w) {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->clear();
        else if (auto* t = qobject_cast<QTextEdit*>(w))
            t->clear();
        else if (auto* l = qobject_cast<QLabel*>(w))
            l->clear();
        else if (auto* c = qobject_cast<QComboBox*>(w)) {
            c->clear();
            c->setEditText(QString());
        }
    };
    for (int i = 0; i <= 3; ++i)
        clearText(find(QStringLiteral("txt_ItemText_%1").arg(i)));
    for (int i = 0; i <= 2; ++i)
        clearText(find(QStringLiteral("txt_ParamText_%1").arg(i)));
    auto* grid = qobject_cast<SpreadGrid*>(find(QStringLiteral("SS")));
    int last = 0;
    if (grid) {
        for (int c = 1; c <= 4; ++c)
            last = std::max(last, LastFilledRow(grid, c));
    }
    for (const char* name : {"cbo_NomUnits", "cbo_TolUnits", "txt_eqn", "txt_Precision"})
        clearText(find(QString::fromLatin1(name)));
    if (grid) {
        if (last > 0)
            grid->ClearRange(1, 1, 4, last, true);
        grid->setChangeMade(false);
    }
    for (const char* name : {"pnl_LowerLimit", "pnl_UpperLimit", "txt_UpperLimitEq",
                             "txt_LowerLimitEq", "rtf_UpperLimitEq", "rtf_LowerLimitEq"})
        clearText(find(QString::fromLatin1(name)));
    if (auto* o = qobject_cast<QAbstractButton*>(find(QStringLiteral("opt_Limits_0"))))
        o->setChecked(true);
    if (auto* s = qobject_cast<QAbstractButton*>(find(QStringLiteral("chk_Symmetric"))))
        s->setChecked(false);
}
