/*
 * Builds the small shared widgets of the System Model panels with plain Qt calls and finds which
 * nested layout holds a widget. The functions keep no state between calls; what they create
 * belongs to the parent passed in.
 */
#include "system/ui/SystemModelControls.h"

#include <QBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

QWidget* SystemModelUpDown(const QString& name, QWidget* parent,
                           const std::function<void(bool)>& click, bool across) {
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    QBoxLayout* box = across ? static_cast<QBoxLayout*>(new QHBoxLayout(w)) : new QVBoxLayout(w);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    // With across false the pair is {true, false}, so Up is added first; with across true it is
    // {false, true}, so Down comes first, at the left.
    for (const bool up : {!across, across}) {
        auto* b = new QToolButton(w);
        b->setObjectName(up ? QStringLiteral("Up") : QStringLiteral("Down"));
        b->setArrowType(across ? (up ? Qt::RightArrow : Qt::LeftArrow)
                               : (up ? Qt::UpArrow : Qt::DownArrow));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(across ? QSize(11, 16) : QSize(16, 11));
        QObject::connect(b, &QToolButton::clicked, w, [click, up] { click(up); });
        box->addWidget(b);
    }
    return w;
}

QLayout* LayoutHolding(QLayout* root, QWidget* w, int& index) {
    if (!root)
        return nullptr;
    // The search overwrites index at each level, so after a failed search it is -1. Items without
    // a layout end at the null test above.
    index = root->indexOf(w);
    if (index >= 0)
        return root;
    for (int i = 0; i < root->count(); ++i)
        if (QLayout* found = LayoutHolding(root->itemAt(i)->layout(), w, index))
            return found;
    return nullptr;
}

void LightUpPanelButton(QWidget* panel, bool on) {
    QPalette p = panel->palette();
    p.setColor(QPalette::Button, on ? QColor(240, 240, 220) : QColor(235, 230, 200));
    panel->setPalette(p);
}

QLabel* SystemModelCaption(const QString& text, const QString& name, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}
