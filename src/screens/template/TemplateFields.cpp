/*
 * Makes the labels, entries and frames the template window's sections are laid out from, and gives
 * them object names so that a widget can be looked up again later. An entry is usually wrapped by
 * valuePanel and put with its fieldLabel into the grid that sectionGrid returns.
 */
#include "screens/template/TemplateFields.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace templatefields {

QLabel* fieldLabel(QWidget* parent, int index, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QStringLiteral("pnl_Label(%1)").arg(index));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    l->setContentsMargins(4, 1, 4, 1);
    return l;
}

QLabel* fieldLabelOf(const QWidget* window, int index) {
    return window->findChild<QLabel*>(QStringLiteral("pnl_Label(%1)").arg(index));
}

QLineEdit* entry(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setFrame(false);
    // The grid shares the width out; a box's text length must not widen the window.
    e->setMinimumWidth(36);
    e->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return e;
}

QFrame* valuePanel(QWidget* parent, const QString& name, QWidget* content) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Sunken);
    auto* l = new QHBoxLayout(f);
    l->setContentsMargins(3, 2, 3, 2);
    // Adding the box to this layout makes the frame its parent, so box->parentWidget() gives the
    // panel from here on, whatever parent the box was created with.
    l->addWidget(content);
    // The row keeps its height while an arrangement hides the panel's box.
    f->setMinimumHeight(l->sizeHint().height());
    return f;
}

QGridLayout* sectionGrid(QWidget* parent, const QString& frameName, QLabel*& header,
                         const QString& headerName) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(frameName);
    auto* g = new QGridLayout(frame);
    g->setContentsMargins(2, 2, 2, 2);
    g->setHorizontalSpacing(3);
    g->setVerticalSpacing(2);
    header = new QLabel(frame);
    header->setObjectName(headerName);
    // Row 0 belongs to the header across eight columns, so callers place their fields from row 1
    // on.
    g->addWidget(header, 0, 0, 1, 8);
    return g;
}

}  // namespace templatefields
