#include "ui/DialogFrame.h"

#include <QDialog>
#include <QToolBar>
#include <QVBoxLayout>

void SetUpModalWindow(QDialog* dialog, const QString& name, const QString& caption) {
    dialog->setObjectName(name);
    dialog->setWindowTitle(caption);
    dialog->setModal(true);
}

QVBoxLayout* ColumnLayout(QWidget* window, const QMargins& margins, int spacing) {
    auto* column = new QVBoxLayout(window);
    column->setContentsMargins(margins);
    column->setSpacing(spacing);
    return column;
}

QFrame* NamedFrame(QWidget* parent, const QString& name, QFrame::Shape shape,
                   QFrame::Shadow shadow) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(shape);
    frame->setFrameShadow(shadow);
    return frame;
}

QToolBar* AddStyleToolbar(QWidget* window, QBoxLayout* layout) {
    auto* tb = new QToolBar(window);
    tb->setObjectName(QStringLiteral("tb"));
    layout->addWidget(tb);
    return tb;
}

void RunOnFirstShow(bool& shown, const std::function<void()>& activate) {
    if (shown)
        return;
    shown = true;
    activate();
}
