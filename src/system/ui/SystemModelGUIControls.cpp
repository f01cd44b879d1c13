#include "system/ui/SystemModelGUIControls.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include "system/ui/SystemDiagramTools.h"

namespace {

class CaptionPanel final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override {
        const QRect room = contentsRect().adjusted(2, 0, -2, 0);
        QFont f = font();
        if (f.pointSizeF() <= 0 || QFontMetricsF(f).horizontalAdvance(text()) <= room.width()) {
            QLabel::paintEvent(event);
            return;
        }
        while (f.pointSizeF() > 6 && QFontMetricsF(f).horizontalAdvance(text()) > room.width())
            f.setPointSizeF(f.pointSizeF() - 0.5);
        QPainter p(this);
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
