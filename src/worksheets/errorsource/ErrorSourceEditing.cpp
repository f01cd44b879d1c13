#include "worksheets/errorsource/ErrorSourceEditing.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <utility>

#include "ui/EntryHelpers.h"

void takeFocusText(ErrorSourceEditing& e, QObject* box, bool trimmed) {
    if (auto* edit = qobject_cast<QLineEdit*>(box)) {
        e.FocusText = trimmed ? edit->text().trimmed() : edit->text();
        edit->selectAll();
    }
}

bool handleBoxEvent(ErrorSourceEditing& e, QObject* box, QEvent* event,
                    const std::function<bool(QObject*, int)>& keyDown,
                    const std::function<void(QObject*)>& leave, bool trimmedFocusText) {
    switch (event->type()) {
        case QEvent::KeyPress:
            return keyDown(box, windowsKeyCode(*static_cast<QKeyEvent*>(event)));
        case QEvent::FocusIn:
            takeFocusText(e, box, trimmedFocusText);
            break;
        case QEvent::FocusOut:
            leave(box);
            break;
        default:
            break;
    }
    return false;
}

QString indexedName(const char* name, int k) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(k);
}

QLineEdit* namedLineEdit(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

QLabel* captionLabel(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(false);
    return l;
}

QLabel* resultPanel(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(120);
    return l;
}

void acceptNumbersOnly(QLineEdit* box) {
    // Letters and a second separator are refused as they are typed.
    static const QRegularExpression number(
        QStringLiteral("[-+]?[0-9]*[.,]?[0-9]*([eE][-+]?[0-9]*)?"));
    box->setValidator(new QRegularExpressionValidator(number, box));
}

QToolButton* infoButton(QWidget* parent, int index) {
    auto* b = new QToolButton(parent);
    b->setObjectName(indexedName("btnInfo", index));
    b->setText(QStringLiteral("?"));
    b->setToolTip(QStringLiteral("Help"));
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::WhatsThisCursor);
    return b;
}

QToolButton* infoButton(QWidget* parent, int index, QObject* context,
                        std::function<void(int)> requested) {
    QToolButton* b = infoButton(parent, index);
    QObject::connect(b, &QToolButton::clicked, context,
                     [requested = std::move(requested), index] { requested(index); });
    return b;
}
