/*
 * Shows one object at a zoom. setObject stores it, gives a note to the child text box or keeps a
 * picture decoded, and setZoom then fixes the widget's size to the natural size times the factor.
 * Pictures and attached files are painted here, while a note draws itself as a child that fills
 * the widget. Typing in the note flows back into the stored object and is announced by a signal.
 */
#include "tools/ScratchpadView.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

#include "platform/ui/RichTextBox.h"

namespace {

// A note's page at 100 %, and an attached file's tile.
constexpr QSize kNoteSize(560, 360);
constexpr QSize kFileSize(380, 96);

}  // namespace

ScratchpadView::ScratchpadView(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    note_ = new RichTextBox(this);
    note_->setObjectName(QStringLiteral("txt_Note"));
    note_->hide();
    connect(note_, &QTextEdit::textChanged, this, [this] {
        // Loading a note changes its text too; without this test setObject would rewrite the bytes
        // it has just taken and report them as an edit.
        if (loading_ || object_.kind != ScratchObject::Kind::Note)
            return;
        object_.data = note_->TextRTF().toUtf8();
        emit objectChanged();
    });
}

bool ScratchpadView::setObject(const ScratchObject& object, QString* problem) {
    QImage decoded;
    if (object.kind == ScratchObject::Kind::Picture) {
        // Decoding comes before any member changes, so that a failure leaves the old object,
        // picture and zoom in place.
        decoded = QImage::fromData(object.data);
        if (decoded.isNull()) {
            if (problem)
                *problem = QStringLiteral("The picture cannot be read.");
            return false;
        }
    }
    object_ = object;
    picture_ = decoded;
    loading_ = true;
    if (object_.kind == ScratchObject::Kind::Note) {
        note_->setTextRTF(QString::fromUtf8(object_.data));
        note_->show();
    } else {
        note_->clear();
        note_->hide();
    }
    loading_ = false;
    setZoom(1.0);
    update();
    return true;
}

void ScratchpadView::clear() {
    setObject(ScratchObject{});
}

QSize ScratchpadView::naturalSize() const {
    switch (object_.kind) {
        case ScratchObject::Kind::Picture:
            return picture_.size();
        case ScratchObject::Kind::Note:
            return kNoteSize;
        case ScratchObject::Kind::File:
            return kFileSize;
        case ScratchObject::Kind::None:
            break;
    }
    return {};
}

void ScratchpadView::setZoom(double factor) {
    zoom_ = factor;
    const QSize natural = naturalSize();
    if (natural.isEmpty())
        return;
    // A picture one pixel wide would round to 0 at a factor of 0.25; the lower bound keeps it
    // visible.
    setFixedSize(std::max(1, qRound(natural.width() * factor)),
                 std::max(1, qRound(natural.height() * factor)));
}

void ScratchpadView::resizeEvent(QResizeEvent*) {
    note_->setGeometry(rect());
}

void ScratchpadView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (object_.kind == ScratchObject::Kind::Picture) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom_ < 1.0);
        painter.setClipRect(event->rect());
        painter.drawImage(rect(), picture_);
    } else if (object_.kind == ScratchObject::Kind::File) {
        const int pad = qRound(12 * zoom_);
        const int iconSize = qRound(48 * zoom_);
        const QIcon icon = QFileIconProvider().icon(QFileIconProvider::File);
        icon.paint(&painter, QRect(pad, (height() - iconSize) / 2, iconSize, iconSize));
        QFont f = font();
        f.setPointSizeF(f.pointSizeF() * zoom_);
        painter.setFont(f);
        // At 100 % the pad is 12 and the icon 48, so the text starts at 72 and is 380 - 36 - 48 =
        // 296 wide.
        const QRect text(2 * pad + iconSize, pad, width() - 3 * pad - iconSize, height() - 2 * pad);
        const QString size = QLocale().formattedDataSize(object_.data.size());
        painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
                         object_.name + QLatin1Char('\n') + size);
    }
}

void ScratchpadView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}
