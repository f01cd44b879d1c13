/*
 * Gathers stateless helpers that act on widgets handed to them, plus a guard object that disables
 * a window for the length of a scope. Routines that work on a form's fields go through
 * formControls, so an unnamed widget is passed over by them. Several helpers depend on the order
 * of Qt's focus, event and visibility changes, and their steps can't be rearranged freely.
 */
#include "ui/WindowHelpers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTextEdit>
#include <cmath>

#include "platform/UiServices.h"
#include "ui/Fonts.h"

namespace {

// A template, so that a QLabel comes back as a QLabel and the caller needs no cast.
template <class Frame>
Frame* sunken(Frame* frame, const QString& name) {
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

}  // namespace

QFrame* SunkenPanel(QWidget* parent, const QString& name) {
    return sunken(new QFrame(parent), name);
}

QLabel* SunkenLabel(QWidget* parent, const QString& name) {
    return sunken(new QLabel(parent), name);
}

QList<QWidget*> formControls(QWidget* form) {
    QList<QWidget*> out;
    if (!form)
        return out;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            out << w;
    }
    return out;
}

void CommitActiveControl(QWidget* form, QWidget* other) {
    if (!form || !other)
        return;
    QWidget* active = QApplication::focusWidget();
    // When the focus is outside the form, the form's own last focused child is taken as the field
    // being edited. isAncestorOf() is false for the form itself, hence the separate comparison.
    if (!active || (active != form && !form->isAncestorOf(active)))
        active = form->focusWidget();
    if (!active || active == other)
        return;
    // The focus returns to the field itself, not to another control that
    // happens to show the same value.
    other->setFocus(Qt::OtherFocusReason);
    // Lets work queued by the field's leave handler run before the focus returns to it.
    QApplication::processEvents();
    active->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}

// A null form changes the container alone. Qt keeps an explicitly disabled child disabled when
// only its parent is enabled again, so a container disabled here should be enabled here too.
void EnableContainer(QWidget* form, QWidget* container, bool enabled) {
    if (!container)
        return;
    for (QWidget* w : formControls(form)) {
        if (w->parentWidget() == container)
            w->setEnabled(enabled);
    }
    container->setEnabled(enabled);
}

void MoveInContainer(QWidget* form, int height) {
    for (QWidget* w : formControls(form)) {
        auto* field = qobject_cast<QLineEdit*>(w);
        QWidget* panel = w->parentWidget();
        if (!field || !panel || controlKind(panel) != ControlKind::Panel)
            continue;
        // Halves round to the even number in the default rounding mode: a panel 30 high with a
        // field of 21 gives 4.5 and so 4, while a panel of 32 gives 5.5 and so 6. A field taller
        // than its panel gets a negative top.
        const int top = static_cast<int>(std::rint((panel->height() - height) / 2.0));
        field->setGeometry(4, top, panel->width() - 8, height);
    }
}

void SetTopmost(QWidget* window, bool topmost) {
    if (!window)
        return;
    // Read before the flag changes, because afterwards the window is hidden. A window that was not
    // visible stays so.
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    // Changing a window flag hides the window; it comes back where it was.
    if (visible)
        window->show();
}

void ShowRestoredInFront(QWidget* window) {
    if (!window)
        return;
    // Shown while minimized, a window would stay an icon.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    // Comes before activateWindow(), which needs a visible window.
    window->show();
    window->raise();
    window->activateWindow();
}

void SetWindowStyle(QLineEdit* field) {
    if (!field)
        return;
    // The field owns the validator. The pattern must match the whole text, so "12a" is refused and
    // an empty field is allowed. It restricts typing, not setText() from code.
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
}

void SendControlMessage(QComboBox* combo) {
    if (!combo)
        return;
    if (combo->view() && combo->view()->isVisible())
        combo->hidePopup();
    else
        combo->showPopup();
}

QFrame* PanelWith(QWidget* parent, const QString& name, QWidget* content) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(4, 2, 4, 2);
    // From here the panel owns content, which must not be null.
    content->setParent(panel);
    layout->addWidget(content);
    return panel;
}

QLabel* LabelPanel(QWidget* parent, const QString& name, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Raised);
    label->setMargin(3);
    return label;
}

void PressHiddenButton(QWidget* window, const QString& name) {
    if (auto* button = window ? window->findChild<QAbstractButton*>(name) : nullptr)
        button->click();
}

// The window must not be null and must outlive this object. Its earlier state is not remembered:
// the destructor enables it in any case, so an inner guard on the same window ends the outer one's
// effect early.
DisabledWhileRunning::DisabledWhileRunning(QWidget* window) : window_(window) {
    window_->setEnabled(false);
}

DisabledWhileRunning::~DisabledWhileRunning() {
    ui().setHourglass(false);
    // Runs while the window is still disabled, so clicks made on it during the command are dropped
    // instead of starting another one.
    ui().processEvents();
    window_->setEnabled(true);
}

void DetachControlsBeforeDestruction(QWidget* window) {
    const QList<QObject*> objects = window->findChildren<QObject*>();
    QList<QObject*> helpers;
    // The window's direct children that are not widgets, such as event filter objects.
    for (QObject* o : window->children()) {
        if (!o->isWidgetType())
            helpers << o;
    }
    for (QObject* o : objects) {
        // Cuts only what leads to the window; connections between the controls themselves stay.
        // Removing a filter that was never installed does nothing, so no check is needed. The
        // inner loop over all objects makes the cost grow with the square of their number.
        QObject::disconnect(o, nullptr, window, nullptr);
        o->removeEventFilter(window);
        for (QObject* h : helpers)
            o->removeEventFilter(h);
        // A panel of the window watches its own controls: the focus that
        // moves while the window goes must not reach a panel that calls
        // back into the window.
        for (QObject* panel : objects)
            o->removeEventFilter(panel);
    }
}

// The widget itself is compared separately, because isAncestorOf() does not count it. That call
// also stays within one window, so focus in a separate pop-up window does not count.
bool FocusIsWithin(const QWidget* widget) {
    const QWidget* f = QApplication::focusWidget();
    return widget && f && (f == widget || widget->isAncestorOf(f));
}
