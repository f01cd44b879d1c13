/*
 * The bar creates its labels on first use, finds them again by object name and afterwards only
 * changes their text, so repeated calls add no widgets.
 */
#include "system/ui/SystemModelStatusBar.h"

#include <QLabel>

SystemModelStatusBar::SystemModelStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("sb"));
    setSizeGripEnabled(false);
}

void SystemModelStatusBar::showStatus(const QString& first, const QString& second) {
    auto* one = findChild<QLabel*>(QStringLiteral("sb_Panel1"));
    auto* two = findChild<QLabel*>(QStringLiteral("sb_Panel2"));
    // The two panels are created together, so finding the first means the second exists too.
    if (!one) {
        one = new QLabel(this);
        one->setObjectName(QStringLiteral("sb_Panel1"));
        two = new QLabel(this);
        two->setObjectName(QStringLiteral("sb_Panel2"));
        addWidget(one);
        addWidget(two, 1);
    }
    one->setText(first);
    two->setText(second);
}

void SystemModelStatusBar::showHeldMessages(const QString& text) {
    auto* held = findChild<QLabel*>(QStringLiteral("sb_HeldMessages"));
    if (!held) {
        held = new QLabel(this);
        held->setObjectName(QStringLiteral("sb_HeldMessages"));
        // A permanent widget stays at the right end and is not covered by the bar's temporary
        // messages.
        addPermanentWidget(held);
    }
    held->setText(text);
}
