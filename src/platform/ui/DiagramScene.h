#pragma once
// The model behind the diagram canvas: the objects with their handles, the
// current object, the selection in the order it was made, the drawing tool
// and the style of the objects drawn next, the page, zoom and grid, an undo
// stack whose every step restores the whole state, and the clipboard. Tests
// drive it without a view; the canvas (DiagramCanvas) shows it.
#include <QImage>
#include <QObject>
#include <QPicture>
#include <QRect>
#include <QUndoStack>
#include <functional>
#include <vector>

#include "platform/DiagramFile.h"

// An object as the scene keeps it: its handle (above 10) and, for a group,
// its members with theirs. object.members stays empty here.
struct DiagramNode {
    int handle = 0;
    DiagramObject object;
    std::vector<DiagramNode> members;
    bool operator==(const DiagramNode&) const = default;
};

// What an undo step restores.
struct DiagramSceneState {
    std::vector<DiagramNode> nodes;
    std::vector<int> selection;
    int current = 0;
    bool operator==(const DiagramSceneState&) const = default;
};

// The commands of the arrangement tools.
enum class DiagramArrange {
    Group,
    Ungroup,
    SendToBack,
    BringToFront,
    SendBackward,
    BringForward,
    FlipAcross,
    FlipDown,
    RotateLeft,
    RotateRight,
};

// What a gesture on the canvas does.
namespace DiagramEditMode {
inline constexpr int Neutral = 0;
inline constexpr int DrawLine = 1;
inline constexpr int PlaceText = 10;
inline constexpr int Select = 11;
inline constexpr int DrawConnector = 23;
}  // namespace DiagramEditMode

// The clipboard format of diagram objects: the bytes of a diagram file.
inline const QString kDiagramMimeType = QStringLiteral("application/x-velmoran-diagram");

class DiagramScene final : public QObject {
    Q_OBJECT
public:
    explicit DiagramScene(int twipsPerPixelX = 15, int twipsPerPixelY = 15,
                          QObject* parent = nullptr);

    // ---- objects ----
    // Top-level objects, back to front.
    int objectCount() const { return int(state_.nodes.size()); }
    int selectedCount() const { return int(state_.selection.size()); }
    // The j-th top-level object (1 to objectCount), or 0.
    int handleAt(int j) const;
    bool contains(int handle) const { return find(handle) != nullptr; }
    const DiagramNode* node(int handle) const { return find(handle); }
    // The object with its members, as a file holds it.
    DiagramObject objectData(int handle) const;
    int kind(int handle) const;
    QRect bounds(int handle) const;  // x1, y1 to x2, y2, normalized
    // The top-level object that holds handle (itself when it is one).
    int topLevelOf(int handle) const;

    // The current object: 0 for none.
    int current() const { return state_.current; }
    void setCurrent(int handle);
    bool setCurrentByPosition(int j);

    // ---- selection (top-level objects, in the order selected) ----
    const std::vector<int>& selection() const { return state_.selection; }
    bool isSelected(int handle) const;
    void select(int handle, bool add = false);
    void setSelection(const std::vector<int>& handles);
    void selectAll();
    void clearSelection();
    // The first selected object, made current; 0 when nothing is selected.
    int walkFirstSelected();
    // The selected object after the current one, made current; 0 past the last.
    int walkNextSelected();
    // The j-th selected object (1 to selectedCount), or 0.
    int selectedAt(int j) const;

    // ---- edits; each is one undo step ----
    // A new top-level object with the style of the objects drawn next; it
    // becomes the current object. The handle.
    int addObject(int kind, qint32 x1, qint32 y1, qint32 x2, qint32 y2);
    int addObject(const DiagramObject& object);
    void deleteObject(int handle);
    void deleteSelection();
    void setBounds(int handle, qint32 x1, qint32 y1, qint32 x2, qint32 y2);
    void moveBy(int handle, qint32 dx, qint32 dy);
    void moveSelectionBy(qint32 dx, qint32 dy);
    QString attribute(int handle, const QString& key) const;
    void setAttribute(int handle, const QString& key, const QString& value);
    void setText(int handle, const QString& text);
    void setCorners(int handle, qint32 x, qint32 y);
    // Changes the style of the objects (their members too).
    void restyle(const std::vector<int>& handles, const std::function<void(DiagramStyle&)>& change);
    void restyleSelection(const std::function<void(DiagramStyle&)>& change) {
        restyle(state_.selection, change);
    }
    void arrange(DiagramArrange command);
    // Steps within begin and end undo as one.
    void beginStep(const QString& text);
    void endStep();

    // Objects at any depth whose attribute under key equals value.
    std::vector<int> findByAttribute(const QString& key, const QString& value) const;
    // The topmost top-level object under the point (twips), or 0.
    int objectAt(QPoint point) const;
    // Top-level objects inside the rectangle (twips).
    std::vector<int> objectsWithin(const QRect& area) const;

    // ---- the style of the objects drawn next ----
    DiagramStyle& nextStyle() { return nextStyle_; }
    const DiagramStyle& nextStyle() const { return nextStyle_; }

    // ---- text being edited in place ----
    bool textEditing() const { return editingText_ != 0; }
    int editedText() const { return editingText_; }
    void beginTextEditing(int handle);
    // Ends the edit with the text typed; a text left empty removes its object.
    // `size` (twips), when valid, is the object's new size (a text sized to
    // its text).
    void endTextEditing(const QString& text, QSize size = {});

    // ---- tool, page, zoom, grid ----
    int editMode() const { return editMode_; }
    void setEditMode(int mode);
    QSize pageSize() const { return page_; }
    void setPageSize(QSize twips);
    int zoom() const { return zoom_; }  // percent
    void setZoom(int percent);
    QPoint scroll() const { return scroll_; }  // twips at the view's top left
    void setScroll(QPoint twips);
    // A point of the canvas in pixels to twips of the drawing.
    qint32 toDrawingX(double px) const;
    qint32 toDrawingY(double py) const;
    bool snapToGrid() const { return snap_; }
    void setSnapToGrid(bool on) { snap_ = on; }
    int gridX() const { return gridX_; }
    int gridY() const { return gridY_; }
    void setGrid(int x, int y);
    QPoint snapped(QPoint twips) const;
    int twipsPerPixelX() const { return tppX_; }
    int twipsPerPixelY() const { return tppY_; }

    // ---- undo ----
    QUndoStack& undoStack() { return undo_; }
    int stepCount() const { return undo_.count(); }
    const DiagramSceneState& state() const { return state_; }

    // ---- clipboard ----
    bool copySelection() const;
    bool cutSelection();
    // Pastes objects of the clipboard as new objects, a little offset, and
    // selects them; false when it holds none.
    bool paste();

    // ---- the whole diagram ----
    DiagramData data() const;
    // Replaces everything; the undo steps are dropped.
    void setData(const DiagramData& data);
    void clear();
    bool load(const QString& path, QString& message);
    bool save(const QString& path, QString& message) const;
    // Every object drawn with QPainter; the extents take in the page and
    // every object (twips).
    QRect extents() const;
    QPicture picture() const;
    QImage image(const std::vector<int>& handles, double scale = 1.0 / 15.0) const;

signals:
    void changed();
    void selectionChanged();

private:
    friend class DiagramStepCommand;
    DiagramNode* find(int handle);
    const DiagramNode* find(int handle) const;
    DiagramNode makeNode(const DiagramObject& object);
    void restore(const DiagramSceneState& state);
    void finishStep();
    void pruneSelection();

    DiagramSceneState state_;
    DiagramSceneState stepStart_;
    QString stepText_;
    int stepDepth_ = 0;
    int nextHandle_ = 11;
    int editingText_ = 0;
    bool editingNew_ = false;
    DiagramStyle nextStyle_;
    int editMode_ = DiagramEditMode::Select;
    QSize page_{9420, 5340};
    int zoom_ = 100;
    QPoint scroll_;
    bool snap_ = false;
    int gridX_ = 240;
    int gridY_ = 240;
    int tppX_;
    int tppY_;
    QUndoStack undo_;
};

// Helpers over a node tree, also for the painter.
QRect diagramNodeBounds(const DiagramNode& node);
DiagramObject diagramNodeObject(const DiagramNode& node);
