/*
 * Shows and edits a DiagramScene in a graphics view whose single item paints the page, the objects
 * and the marks of the gesture under way. Scene coordinates are the model's twips, and the view's
 * transform turns them into pixels. A press starts a gesture, moves update its end point, and the
 * release applies it to the model; selecting by click and placing text act at the press. The
 * model's signals bring the repaint. Text is edited in a temporary child widget, committed at the
 * next left press, on Escape or when it loses the focus.
 */
#include "platform/ui/DiagramCanvas.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>
#include <cmath>

#include "platform/ui/DiagramPainting.h"

// The page: white, with the objects, the selection marks and the gesture
// under way.
class DiagramPageItem final : public QGraphicsItem {
public:
    explicit DiagramPageItem(DiagramCanvas* canvas) : canvas_(canvas) {}
    QRectF boundingRect() const override {
        // The margin leaves room for selection marks and gesture lines that reach past the
        // objects.
        return QRectF(canvas_->model().extents()).adjusted(-600, -600, 600, 600);
    }
    // Hides QGraphicsItem::update. The bounds follow the model's extents, so the scene has to be
    // told of a geometry change, not only of a repaint.
    void update() { prepareGeometryChange(); }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        const DiagramScene& m = canvas_->model();
        const int tpp = m.twipsPerPixelX();
        p->fillRect(QRect(QPoint(0, 0), m.pageSize()), Qt::white);
        if (m.snapToGrid()) {
            // Width 0 makes a cosmetic pen, one pixel wide at every zoom.
            p->setPen(QPen(QColor(190, 190, 190), 0));
            for (int x = 0; x <= m.pageSize().width(); x += m.gridX())
                for (int y = 0; y <= m.pageSize().height(); y += m.gridY())
                    p->drawPoint(x, y);
        }
        paintDiagramNodes(*p, m.state().nodes, tpp);
        // Half the side of a corner mark: at 15 twips per pixel s is 45, so the square is 90 twips
        // or 6 pixels wide at 100 percent.
        const int s = 3 * tpp;
        p->setRenderHint(QPainter::Antialiasing, false);
        for (int h : m.selection()) {
            const QRect r = m.bounds(h);
            p->setPen(QPen(QColor(0, 90, 200), 0, Qt::DotLine));
            p->setBrush(Qt::NoBrush);
            p->drawRect(r);
            p->setPen(QPen(Qt::black, 0));
            p->setBrush(QColor(0, 120, 255));
            for (QPoint c : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
                p->drawRect(QRect(c - QPoint(s, s), QSize(2 * s, 2 * s)));
        }
        p->setBrush(Qt::NoBrush);
        p->setPen(QPen(QColor(0, 90, 200), 0, Qt::DashLine));
        const QPoint d = canvas_->to_ - canvas_->from_;
        switch (canvas_->gesture_) {
            case DiagramCanvas::Gesture::Move:
                // Snaps the offset just as mouseReleaseEvent does, so the outlines show where the
                // objects will land.
                for (int h : m.selection())
                    p->drawRect(m.bounds(h).translated(m.snapped(d)));
                break;
            case DiagramCanvas::Gesture::Band:
                p->drawRect(QRect(canvas_->from_, canvas_->to_).normalized());
                break;
            case DiagramCanvas::Gesture::Line:
                p->setPen(QPen(Qt::black, tpp));
                p->drawLine(canvas_->from_, canvas_->to_);
                break;
            case DiagramCanvas::Gesture::None:
                break;
        }
    }

private:
    DiagramCanvas* canvas_;
};

DiagramCanvas::DiagramCanvas(int twipsPerPixelX, int twipsPerPixelY, QWidget* parent)
    : QGraphicsView(parent),
      model_(new DiagramScene(twipsPerPixelX, twipsPerPixelY, this)),
      scene_(new QGraphicsScene(this)),
      page_(new DiagramPageItem(this)) {
    scene_->addItem(page_);
    setScene(scene_);
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackgroundBrush(QColor(160, 160, 160));
    setDragMode(QGraphicsView::NoDrag);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    connect(model_, &DiagramScene::changed, this, &DiagramCanvas::refresh);
    connect(model_, &DiagramScene::selectionChanged, this, [this] {
        viewport()->update();
        emit notify();
    });
    // Tells the model which scene point lies at the top left corner of the viewport.
    const auto scrolled = [this] { model_->setScroll(scenePoint(QPoint(0, 0))); };
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    // Comes last, because it ends in refresh, which needs the page in its scene.
    setZoom(100);
}

DiagramCanvas::~DiagramCanvas() {
    // The editor's focus-out must not reach a half-destroyed canvas.
    if (editor_)
        editor_->removeEventFilter(this);
}

void DiagramCanvas::refresh() {
    page_->update();
    // The scroll ranges follow the scene rectangle, so they grow and shrink with the extents.
    scene_->setSceneRect(QRectF(model_->extents()));
    viewport()->update();
}

void DiagramCanvas::setZoom(int percent) {
    model_->setZoom(percent);
    // The zoom is read back, so that the transform uses the value the model holds. At 200 percent
    // and 15 twips per pixel the scale is 2/15, and 1500 twips take 200 pixels.
    const double z = model_->zoom() / 100.0;
    setTransform(QTransform::fromScale(z / model_->twipsPerPixelX(), z / model_->twipsPerPixelY()));
    refresh();
}

void DiagramCanvas::scrollToOrigin() {
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    // Set outright, because bars already at their minimum emit no valueChanged and so report
    // nothing.
    model_->setScroll(QPoint(0, 0));
}

QPoint DiagramCanvas::scenePoint(QPoint viewPos) const {
    return mapToScene(viewPos).toPoint();
}

void DiagramCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QGraphicsView::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // Before the hit test, since ending the edit hands the model a new text and perhaps a new
    // size.
    commitTextEditing();
    const QPoint p = scenePoint(event->position().toPoint());
    from_ = to_ = p;
    switch (model_->editMode()) {
        case DiagramEditMode::DrawLine:
        case DiagramEditMode::DrawConnector:
            from_ = to_ = model_->snapped(p);
            gesture_ = Gesture::Line;
            return;
        case DiagramEditMode::PlaceText: {
            // The new text is 24 average characters wide and one line high. With metrics of 110
            // and 240, a text at (1440, 720) reaches to (4080, 960).
            const QPoint at = model_->snapped(p);
            const QFontMetrics fm(diagramFont(model_->nextStyle()));
            const int h =
                model_->addObject(DiagramKind::Text, at.x(), at.y(),
                                  at.x() + 24 * fm.averageCharWidth(), at.y() + fm.height());
            model_->select(h);
            startTextEditing(h);
            return;
        }
        default:
            break;
    }
    const int hit = model_->objectAt(p);
    const bool add = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    // Handle 0 means that nothing was hit. With Shift or Ctrl a click adds the object or takes it
    // out again. A plain click on a selected object keeps the whole selection, so that a group can
    // be dragged by any member.
    if (hit) {
        if (add && model_->isSelected(hit)) {
            std::vector<int> rest = model_->selection();
            std::erase(rest, hit);
            model_->setSelection(rest);
        } else if (add || !model_->isSelected(hit)) {
            model_->select(hit, add);
        } else {
            model_->setCurrent(hit);
        }
        gesture_ = Gesture::Move;
    } else {
        // With Shift or Ctrl the selection stays, and the band adds to it at the release.
        if (!add)
            model_->clearSelection();
        gesture_ = Gesture::Band;
    }
}

void DiagramCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (gesture_ == Gesture::None) {
        QGraphicsView::mouseMoveEvent(event);
        return;
    }
    const QPoint p = scenePoint(event->position().toPoint());
    // Line ends are snapped one by one; a move is snapped later as a single offset, which keeps
    // the objects' places relative to each other.
    to_ = gesture_ == Gesture::Line ? model_->snapped(p) : p;
    viewport()->update();
}

void DiagramCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QGraphicsView::mouseReleaseEvent(event);
        return;
    }
    // The gesture ends before the model changes, so whatever the model's signals set off finds
    // none under way.
    const Gesture g = std::exchange(gesture_, Gesture::None);
    const QPoint d = to_ - from_;
    switch (g) {
        case Gesture::Move: {
            const QPoint step = model_->snapped(d);
            if (step != QPoint(0, 0))
                model_->moveSelectionBy(step.x(), step.y());
            break;
        }
        case Gesture::Band:
            // Small jitters count as a click: at 15 twips per pixel the distance must exceed 30,
            // so a drag by (10, 15) selects nothing.
            if (d.manhattanLength() > 2 * model_->twipsPerPixelX()) {
                std::vector<int> chosen = model_->selection();
                for (int h : model_->objectsWithin(QRect(from_, to_).normalized()))
                    if (!model_->isSelected(h))
                        chosen.push_back(h);
                model_->setSelection(chosen);
            }
            break;
        case Gesture::Line:
            if (d.manhattanLength() > 2 * model_->twipsPerPixelX()) {
                const int kind = model_->editMode() == DiagramEditMode::DrawConnector
                                     ? DiagramKind::Connector
                                     : DiagramKind::Line;
                model_->select(model_->addObject(kind, from_.x(), from_.y(), to_.x(), to_.y()));
            }
            break;
        case Gesture::None:
            break;
    }
    viewport()->update();
    // Emitted at each left release, even when the selection is the same as before.
    emit objectSelected();
}

void DiagramCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    const int hit = model_->objectAt(scenePoint(event->position().toPoint()));
    const int k = model_->kind(hit);
    if (k == DiagramKind::Text || k == DiagramKind::TextLike) {
        model_->select(hit);
        startTextEditing(hit);
        return;
    }
    QGraphicsView::mouseDoubleClickEvent(event);
}

void DiagramCanvas::startTextEditing(int handle) {
    commitTextEditing();
    model_->beginTextEditing(handle);
    // The model decides whether the text can be edited; without its consent no editor opens.
    if (!model_->textEditing())
        return;
    const DiagramObject o = model_->objectData(handle);
    editor_ = new QPlainTextEdit(viewport());
    editor_->setObjectName(QStringLiteral("DiagramTextEditor"));
    editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont f = diagramFont(o.style);
    // The editor shows the text at the zoom of the page.
    f.setPixelSize(std::max(
        6, int(std::lround(f.pixelSize() * model_->zoom() / 100.0 / model_->twipsPerPixelY()))));
    editor_->setFont(f);
    editor_->setPlainText(o.text);
    const QRect r = mapFromScene(QRectF(model_->bounds(handle))).boundingRect();
    editor_->setGeometry(r.adjusted(0, 0, 40, 8));
    editor_->installEventFilter(this);
    editor_->show();
    editor_->setFocus();
}

void DiagramCanvas::commitTextEditing() {
    if (!editor_)
        return;
    QPlainTextEdit* e = editor_;
    // Cleared, and the filter removed, before the editor is hidden: hiding it moves the focus, and
    // the focus-out would commit a second time.
    editor_ = nullptr;
    e->removeEventFilter(this);
    const QString text = e->toPlainText();
    const int h = model_->editedText();
    QSize size;
    if (const DiagramNode* n = model_->node(h); n && n->object.style.textLayout == 3) {
        // A text sized to its text: the font is in twips, and so are its metrics.
        const QFontMetrics fm(diagramFont(n->object.style));
        // The huge rectangle keeps lines from wrapping. A text measuring 1200 by 240 at 15 twips
        // per pixel gives a size of 1261 by 241. Other layouts pass on an invalid QSize.
        const QRect r = fm.boundingRect(QRect(0, 0, 1 << 24, 1 << 24), Qt::AlignLeft, text);
        size = QSize(r.width() + 4 * model_->twipsPerPixelX() + 1, r.height() + 1);
    }
    model_->endTextEditing(text, size);
    e->hide();
    // Deleted later, because this call may come from the editor's own event by way of eventFilter.
    e->deleteLater();
    setFocus();
}

bool DiagramCanvas::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_) {
        if (event->type() == QEvent::FocusOut) {
            commitTextEditing();
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Escape keeps the typed text too; returning true stops the key from reaching the
            // editor.
            if (key->key() == Qt::Key_Escape) {
                commitTextEditing();
                return true;
            }
        }
    }
    return QGraphicsView::eventFilter(watched, event);
}

// The base class is not called, so arrow keys do not scroll the view; whoever listens to keyDown
// decides what a key does. A held key repeats keyDown, while keyUp comes once.
void DiagramCanvas::keyPressEvent(QKeyEvent* event) {
    emit keyDown(event->key(), event->modifiers());
    event->accept();
}

void DiagramCanvas::keyReleaseEvent(QKeyEvent* event) {
    if (!event->isAutoRepeat())
        emit keyUp(event->key(), event->modifiers());
    event->accept();
}

void DiagramCanvas::focusOutEvent(QFocusEvent* event) {
    QGraphicsView::focusOutEvent(event);
    // Also emitted when the focus passes from the canvas to its own text editor.
    emit lostFocus();
}

void DiagramCanvas::showEvent(QShowEvent* event) {
    QGraphicsView::showEvent(event);
    // The page opens at its top left, once its scroll ranges are known.
    if (!std::exchange(shown_, true))
        scrollToOrigin();
}

void DiagramCanvas::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasFormat(kDiagramPaletteMimeType))
        event->acceptProposedAction();
    else
        event->ignore();
}

// Needed besides dragEnterEvent: the base class would ask the scene, where no item accepts drops,
// and the drag would be refused.
void DiagramCanvas::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasFormat(kDiagramPaletteMimeType))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DiagramCanvas::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasFormat(kDiagramPaletteMimeType)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The position is in view pixels, unlike the mouse handlers' points, so the receiver has to
    // convert it with scenePoint to get twips.
    emit paletteDropped(QString::fromUtf8(event->mimeData()->data(kDiagramPaletteMimeType)),
                        event->position().toPoint());
}
