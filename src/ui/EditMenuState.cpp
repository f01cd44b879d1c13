#include "ui/EditMenuState.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextEdit>

#include "platform/ui/DiagramCanvas.h"
#include "platform/ui/DiagramScene.h"
#include "platform/ui/SpreadGrid.h"

namespace {

const QComboBox* comboOf(const QWidget* w) {
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c;
    return w ? qobject_cast<const QComboBox*>(w->parentWidget()) : nullptr;
}

bool clipboardHasText() {
    const QMimeData* m = QApplication::clipboard()->mimeData();
    return m && (m->hasText() || m->hasHtml());
}

bool clipboardHasImage() {
    const QMimeData* m = QApplication::clipboard()->mimeData();
    return m && m->hasImage();
}

}  // namespace

EditControlKind editControlKind(const QWidget* w) {
    if (!w)
        return EditControlKind::None;
    if (const QComboBox* c = comboOf(w))
        return c->isEditable() ? EditControlKind::EditableCombo : EditControlKind::None;
    if (qobject_cast<const QLineEdit*>(w))
        return EditControlKind::TextBox;
    if (qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w))
        return EditControlKind::RichText;
    // The viewport of a text edit or grid takes the focus for its owner.
    if (w->parentWidget() && (qobject_cast<const QTextEdit*>(w->parentWidget()) ||
                              qobject_cast<const QPlainTextEdit*>(w->parentWidget())))
        return EditControlKind::RichText;
    if (qobject_cast<const SpreadGrid*>(w))
        return EditControlKind::Grid;
    if (qobject_cast<const DiagramCanvas*>(w) ||
        (w->parentWidget() && qobject_cast<const DiagramCanvas*>(w->parentWidget())))
        return EditControlKind::Canvas;
    if (auto* v = qobject_cast<const QAbstractItemView*>(w);
        v && v->editTriggers() == QAbstractItemView::NoEditTriggers &&
        v->selectionMode() == QAbstractItemView::NoSelection)
        return EditControlKind::PaletteGrid;
    return EditControlKind::None;
}

EditMenuState editMenuStateFor(const QWidget* control) {
    const QWidget* w = control ? control : QApplication::focusWidget();
    EditMenuState s;
    switch (editControlKind(w)) {
        case EditControlKind::TextBox: {
            const auto* e = qobject_cast<const QLineEdit*>(w);
            s.undo = e->isUndoAvailable();
            s.cut = s.copy = s.del = true;
            s.paste = clipboardHasText();
            break;
        }
        case EditControlKind::EditableCombo:
            if (const QLineEdit* e = comboOf(w)->lineEdit())
                s.undo = e->isUndoAvailable();
            s.cut = s.copy = true;
            s.paste = clipboardHasText();
            break;
        case EditControlKind::RichText: {
            const QWidget* owner = w;
            if (!qobject_cast<const QTextEdit*>(w) && !qobject_cast<const QPlainTextEdit*>(w))
                owner = w->parentWidget();
            if (auto* t = qobject_cast<const QTextEdit*>(owner))
                s.undo = t->document()->isUndoAvailable();
            else if (auto* p = qobject_cast<const QPlainTextEdit*>(owner))
                s.undo = p->document()->isUndoAvailable();
            s.cut = s.copy = s.del = true;
            s.paste = clipboardHasText() || clipboardHasImage();
            break;
        }
        case EditControlKind::Grid:
            s.cut = s.copy = s.del = true;
            s.paste = clipboardHasText();
            break;
        case EditControlKind::Canvas: {
            const auto* c = qobject_cast<const DiagramCanvas*>(w);
            if (!c)
                c = qobject_cast<const DiagramCanvas*>(w->parentWidget());
            // Reading the undo stack changes nothing; the scene offers it non-const only.
            s.undo = const_cast<DiagramCanvas*>(c)->model().undoStack().canUndo();
            s.cut = s.copy = s.paste = s.del = true;
            break;
        }
        case EditControlKind::PaletteGrid:
        case EditControlKind::None:
            break;
    }
    return s;
}

void undoLastEdit(QWidget* control) {
    QWidget* w = control ? control : QApplication::focusWidget();
    if (auto* c = qobject_cast<QComboBox*>(w))
        w = c->lineEdit();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (!e->isUndoAvailable())
            return;
        e->undo();
        QCoreApplication::processEvents();
        // Setting the text anew empties the undo history; the undone text
        // has already been reported to the owner.
        const int pos = e->cursorPosition();
        const QSignalBlocker block(e);
        e->setText(e->text());
        e->setCursorPosition(pos);
        return;
    }
    QTextDocument* doc = nullptr;
    if (auto* t = qobject_cast<QTextEdit*>(w))
        doc = t->document();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        doc = p->document();
    if (!doc || !doc->isUndoAvailable())
        return;
    doc->undo();
    QCoreApplication::processEvents();
    doc->clearUndoRedoStacks();
}
