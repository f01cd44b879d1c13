#pragma once
// The diagram canvas: a QGraphicsView over the page of a DiagramScene. A
// click selects (Shift or Ctrl adds), a drag moves the selection or, from an
// empty spot, selects what its rectangle takes in; the line and connector
// tools draw by dragging, the text tool places a text and edits it in place;
// a double click edits a text. Keys and drops go to the window as signals.
#include <QGraphicsView>
#include <QPlainTextEdit>
#include <QPointer>

#include "platform/ui/DiagramScene.h"

class QGraphicsScene;
class DiagramPageItem;

// The drag format of the palettes: the text "shape:<index>" or "symbol:<key>".
inline const QString kDiagramPaletteMimeType = QStringLiteral("application/x-velmoran-palette");

class DiagramCanvas final : public QGraphicsView {
    Q_OBJECT
public:
    DiagramCanvas(int twipsPerPixelX, int twipsPerPixelY, QWidget* parent = nullptr);
    ~DiagramCanvas() override;

    DiagramScene& model() { return *model_; }
    const DiagramScene& model() const { return *model_; }

    // Zoom in percent; the page is shown at that share of its size.
    void setZoom(int percent);
    // Back to the page's top left.
    void scrollToOrigin();
    // Ends an edit in place, taking what was typed.
    void commitTextEditing();
    QPlainTextEdit* textEditor() const { return editor_; }

signals:
    // A click on the canvas, after the selection was updated.
    void objectSelected();
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    void keyUp(int key, Qt::KeyboardModifiers modifiers);
    // A palette item dropped at pos (pixels of the canvas).
    void paletteDropped(const QString& item, QPoint pos);
    void lostFocus();
    // The selection changed.
    void notify();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class DiagramPageItem;
    enum class Gesture { None, Move, Band, Line };
    QPoint scenePoint(QPoint viewPos) const;
    void startTextEditing(int handle);
    void refresh();

    DiagramScene* model_;
    QGraphicsScene* scene_;
    DiagramPageItem* page_;
    QPointer<QPlainTextEdit> editor_;
    Gesture gesture_ = Gesture::None;
    bool shown_ = false;
    QPoint from_;  // twips
    QPoint to_;
};
