/*
 * Marks the focus with a highlight-coloured frame round line edits that draw no frame of their
 * own, and round widgets placed in table cells. Each public function makes one QFocusFrame and
 * moves it with setWidget as the focus changes; a null widget hides it. The frame is also the
 * connections' context object, so they end when it is destroyed.
 */
#include "ui/FocusFrame.h"

#include <QApplication>
#include <QFocusFrame>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QTableWidget>

namespace {

QFocusFrame* highlightFrame(QWidget* parent, const QString& name) {
    auto* frame = new QFocusFrame(parent);
    frame->setObjectName(name);
    // The style draws the frame in the text colour; the highlight marks it as the focus.
    QPalette p = frame->palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::Highlight));
    frame->setPalette(p);
    frame->hide();
    return frame;
}

}  // namespace

void frameFocusedBoxes(QWidget* window) {
    QFocusFrame* frame = highlightFrame(window, QStringLiteral("FocusFrame"));
    const QPointer<QWidget> owner(window);
    QObject::connect(
        qApp, &QApplication::focusChanged, frame, [frame, owner](QWidget*, QWidget* now) {
            auto* box = qobject_cast<QLineEdit*>(now);
            // When the focus leaves the application, now is null, so box is null too and the frame
            // hides.
            const bool framed = box && !box->hasFrame() && owner && owner->isAncestorOf(box);
            frame->setWidget(framed ? box : nullptr);
        });
}

void frameCurrentCellWidget(QTableWidget* grid, int column) {
    QFocusFrame* frame = highlightFrame(grid->viewport(), grid->objectName() + "FocusFrame");
    const QPointer<QTableWidget> g(grid);
    const auto follow = [frame, g, column] {
        QWidget* covering = nullptr;
        // Needs the focus on the grid itself: with column 2 and current cell (4, 2), the widget at
        // (4, 2) is framed.
        if (g && g->hasFocus() && g->currentColumn() == column)
            covering = g->cellWidget(g->currentRow(), column);
        frame->setWidget(covering);
    };
    QObject::connect(grid, &QTableWidget::currentCellChanged, frame, follow);
    QObject::connect(qApp, &QApplication::focusChanged, frame, follow);
}
