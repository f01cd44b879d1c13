/*
 * Builds the labels, entry boxes and group frames of the data entry panels, and turns focus and
 * key events of the watched boxes into handler calls. Each builder returns a widget owned by the
 * parent it is given. EntryWatch filters a box's events once watch has been called on it. Losing
 * the focus and pressing Enter both run through leave, whose leaving_ mark keeps focus changes
 * made during the handler from counting as a new entry or a second leave.
 */
#include "worksheets/dataentry/DataEntryControls.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <utility>

#include "ui/NumberEntryBox.h"
#include "ui/WindowHelpers.h"

namespace {

const QColor kCaptionPanel(155, 150, 120);

}  // namespace

QLabel* dataEntryHeader(QWidget* parent, const QString& name, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAutoFillBackground(true);
    return l;
}

QLabel* dataEntryCaption(QWidget* parent, const QString& name, const QString& text) {
    QLabel* l = LabelPanel(parent, name, text);
    l->setFrameShadow(QFrame::Plain);
    l->setFrameShape(QFrame::NoFrame);
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    // The Window colour is painted only because autoFillBackground is on; a plain label leaves its
    // background to the parent.
    pal.setColor(QPalette::Window, kCaptionPanel);
    pal.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(pal);
    return l;
}

QLabel* dataEntryValuePanel(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QLabel* statisticPanel(QWidget* parent, const QString& name, int minimumWidth) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(minimumWidth);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setStyleSheet(QStringLiteral("QLabel { background: white; padding: 1px 4px; }"));
    return l;
}

QLineEdit* dataEntryBox(QWidget* parent, const QString& name, bool readOnly) {
    QLineEdit* e = NumberEntryBox(parent, name);
    e->setReadOnly(readOnly);
    return e;
}

void styleDataEntryGroup(QFrame* frame, const QString& name) {
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
}

EntryWatch::EntryWatch(QObject* parent, Handlers handlers)
    : QObject(parent), h_(std::move(handlers)) {}

void EntryWatch::watch(QLineEdit* box) {
    box->installEventFilter(this);
    connect(box, &QLineEdit::textEdited, this, [this, box] {
        if (h_.edited)
            h_.edited(box);
    });
}

void EntryWatch::leave(QLineEdit* box) {
    // The former value is put back instead of null, so a leave that starts inside another box's
    // leave does not end the outer one's protection. The left handler must be set: it is the one
    // handler called without a test.
    const QPointer<QLineEdit> previous = std::exchange(leaving_, box);
    h_.left(box);
    leaving_ = previous;
}

bool EntryWatch::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    // While quiet answers true, Enter and Escape too go to the box unhandled.
    if (!box || (h_.quiet && h_.quiet()))
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::FocusIn:
            // The message of a leave gives the focus back: no new entry.
            if (box == leaving_)
                break;
            focusText_ = box->text();
            if (h_.focused)
                h_.focused(box);
            box->selectAll();
            // A mouse press that gives the focus goes on to place the cursor, which would drop the
            // selection. The second selectAll runs once that event is done, and the box as context
            // cancels it if the box is deleted first.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
            break;
        case QEvent::FocusOut:
            // A message of the leave taking the focus is no second leave.
            if (box != leaving_)
                leave(box);
            break;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            const int k = key->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                leave(box);
                // The entry is taken as leaving would take it: Escape from
                // here on goes back to it, not to the text before it.
                focusText_ = box->text();
                if (h_.focused)
                    h_.focused(box);
                return true;
            }
            if (k == Qt::Key_Escape) {
                // setText does not emit textEdited, so this does not run the edited handler;
                // escaped is there to follow the change.
                box->setText(focusText_);
                if (h_.escaped)
                    h_.escaped(box);
                return true;
            }
            if (h_.key && h_.key(box, key))
                return true;
            break;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}
