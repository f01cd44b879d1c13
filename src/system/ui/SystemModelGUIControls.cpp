/*
 * Builds small tool buttons and caption labels, and fits text to the room it has by stepping the
 * font down half a point at a time. The behaviour that must last after a builder returns sits in
 * event filters, which are children of the widget they watch and so are deleted with it. Caption
 * labels measure themselves at each paint, while a tab strip is measured only when fitTabCaptions
 * is called, directly or through the resize filter. Both stop shrinking at about 6 points, so a
 * very long caption can still be too wide.
 */
#include "system/ui/SystemModelGUIControls.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "system/ui/SystemDiagramTools.h"
#include "ui/SharedResources.h"

namespace {

// The button-like panels' back colour, and under the mouse pointer.
const QColor kNormalButtonColour(240, 235, 205);
const QColor kHoverButtonColour(250, 245, 220);

// Keeps no state of its own: each enter or leave event decides the colour and the pointer afresh.
class HoverLook final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The cast holds because givePanelButtonLook, the one place that installs this filter,
        // takes a QWidget.
        auto* button = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
            const bool over = event->type() == QEvent::Enter;
            QPalette p = button->palette();
            p.setColor(QPalette::Button, over ? kHoverButtonColour : kNormalButtonColour);
            button->setPalette(p);
            if (over)
                button->setCursor(SharedResources::instance().customPointer());
            else
                button->unsetCursor();
        }
        // The base class returns false, so the button still receives the event after the look has
        // changed.
        return QObject::eventFilter(watched, event);
    }
};

class CaptionFit final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The smaller font is used for painting only. The label's own font stays, so the caption returns
// to full size once the panel is wide enough.
class CaptionPanel final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override {
        const QRect room = contentsRect().adjusted(2, 0, -2, 0);
        QFont f = font();
        // A font sized in pixels reports a point size of -1; it cannot be stepped down in points
        // and is left to QLabel.
        if (f.pointSizeF() <= 0 || QFontMetricsF(f).horizontalAdvance(text()) <= room.width()) {
            QLabel::paintEvent(event);
            return;
        }
        while (f.pointSizeF() > 6 && QFontMetricsF(f).horizontalAdvance(text()) > room.width())
            f.setPointSizeF(f.pointSizeF() - 0.5);
        QPainter p(this);
        // This path bypasses QLabel's painting, which would have drawn the sunken frame, so the
        // frame is drawn here.
        drawFrame(&p);
        p.setFont(f);
        p.setPen(palette().color(foregroundRole()));
        p.drawText(room, int(alignment()), text());
    }
};

}  // namespace

QToolButton* guiToolButton(QWidget* parent, const QString& name, const QString& tip,
                           const QString& glyph) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setIcon(diagramToolGlyph(glyph));
    b->setIconSize(QSize(16, 16));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel* guiLabelPanel(QWidget* parent, const QString& name, const QString& caption) {
    auto* l = new CaptionPanel(caption, parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

void givePanelButtonLook(QWidget* button) {
    QPalette p = button->palette();
    p.setColor(QPalette::Button, kNormalButtonColour);
    button->setPalette(p);
    button->setAutoFillBackground(true);
    button->installEventFilter(new HoverLook(button));
}

void fitTabCaptions(QTabWidget* tabs) {
    QTabBar* bar = tabs->tabBar();
    const QWidget* corner = tabs->cornerWidget(Qt::TopRightCorner);
    // A strip 300 pixels wide with a 60 pixel corner widget leaves 236 for the captions.
    const int room = tabs->width() - (corner ? corner->sizeHint().width() : 0) - 4;
    QFont f = tabs->font();
    // Starting again from the widget's own font lets the captions grow back when the strip is
    // widened; shrinking from the bar's current font could only make them smaller.
    bar->setFont(f);
    while (f.pointSizeF() > 6 && bar->sizeHint().width() > room) {
        f.setPointSizeF(f.pointSizeF() - 0.5);
        bar->setFont(f);
    }
}

bool CaptionFit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize)
        fitTabCaptions(static_cast<QTabWidget*>(watched));
    return QObject::eventFilter(watched, event);
}

void fitTabCaptionsWhenResized(QTabWidget* tabs) {
    // Each call adds another filter, so one call per strip is enough.
    tabs->installEventFilter(new CaptionFit(tabs));
}
