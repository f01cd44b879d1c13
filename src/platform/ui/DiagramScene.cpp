/*
 * Holds the diagram as a tree of nodes with handles, together with the selection and the current
 * object, and carries out the edits on it. An edit opens a step, which copies the state, changes
 * the nodes in place and closes the step; the outermost close compares the nodes and, if they
 * differ, pushes one undo command and emits changed. Undo and redo put whole saved states back.
 * Positions are twips and list order is drawing order, with the last node in front. The selection
 * holds top-level handles, while lookups by handle also reach members inside groups.
 */
#include "platform/ui/DiagramScene.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/ui/DiagramPainting.h"
#include "platform/ui/PictureBounds.h"

// One undo step: the state before and after it. The first redo is the edit
// itself, already done.
class DiagramStepCommand final : public QUndoCommand {
public:
    // Both states are full copies of the nodes, selection and current object, so undo needs no
    // reverse operation for an edit. The scene is held by plain pointer and must outlive the
    // command.
    DiagramStepCommand(DiagramScene* scene, const QString& text, DiagramSceneState before,
                       DiagramSceneState after)
        : QUndoCommand(text), scene_(scene), before_(std::move(before)), after_(std::move(after)) {}
    void undo() override { scene_->restore(before_); }
    // QUndoStack::push calls redo at once. Without the flag that call would restore the state just
    // reached, end a text edit and signal the change twice.
    void redo() override {
        if (first_)
            first_ = false;
        else
            scene_->restore(after_);
    }

private:
    DiagramScene* scene_;
    DiagramSceneState before_;
    DiagramSceneState after_;
    bool first_ = true;
};

namespace {

// With the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
qint32 rounded(double v) {
    return qint32(std::nearbyint(v));
}

// Searches depth first. The pointer points into the vectors, so it is valid only until nodes are
// added, removed or reordered.
const DiagramNode* findIn(const std::vector<DiagramNode>& nodes, int handle) {
    for (const DiagramNode& n : nodes) {
        if (n.handle == handle)
            return &n;
        if (const DiagramNode* m = findIn(n.members, handle))
            return m;
    }
    return nullptr;
}

// A point moved by one of the arrangement commands about (cx, cy).
QPointF transformed(QPointF p, DiagramArrange op, double cx, double cy) {
    const double dx = p.x() - cx;
    const double dy = p.y() - cy;
    switch (op) {
        // About (0, 0), the point (10, 0) on the right goes to (0, 10), which is below because y
        // grows downwards.
        case DiagramArrange::RotateRight:  // clockwise on the screen, y down
            return {cx - dy, cy + dx};
        case DiagramArrange::RotateLeft:
            return {cx + dy, cy - dx};
        case DiagramArrange::FlipAcross:
            return {cx - dx, p.y()};
        case DiagramArrange::FlipDown:
            return {p.x(), cy - dy};
        default:
            return p;
    }
}

void transformNode(DiagramNode& n, DiagramArrange op, double cx, double cy) {
    DiagramObject& o = n.object;
    // Members turn about the group's centre, not their own, so the group keeps its layout. The
    // group's own coordinates can stay behind because its bounds are taken from the members.
    if (o.kind == DiagramKind::Group) {
        for (DiagramNode& m : n.members)
            transformNode(m, op, cx, cy);
        return;
    }
    const QPointF a = transformed(QPointF(o.x1, o.y1), op, cx, cy);
    const QPointF b = transformed(QPointF(o.x2, o.y2), op, cx, cy);
    placeDiagramObject(o, rounded(a.x()), rounded(a.y()), rounded(b.x()), rounded(b.y()));
    // The moved end points already hold the whole change for a line; turning it again would be
    // wrong.
    if (isDiagramLine(o.kind))
        return;
    // The drawing is turn(q) after flip(f): a turn adds to q, a flip after a
    // turn reverses it.
    switch (op) {
        case DiagramArrange::RotateRight:
            o.quarterTurns = (o.quarterTurns + 1) % 4;
            break;
        case DiagramArrange::RotateLeft:
            // Three turns right equal one turn left and keep the count from going negative.
            o.quarterTurns = (o.quarterTurns + 3) % 4;
            break;
        case DiagramArrange::FlipAcross:
            // One turn becomes three and three become one; the modulo keeps 0 at 0 instead of 4.
            o.quarterTurns = (4 - o.quarterTurns) % 4;
            o.flippedAcross = !o.flippedAcross;
            break;
        case DiagramArrange::FlipDown:
            o.quarterTurns = (4 - o.quarterTurns) % 4;
            o.flippedDown = !o.flippedDown;
            break;
        default:
            break;
    }
}

void translateNode(DiagramNode& n, qint32 dx, qint32 dy) {
    n.object.x1 += dx;
    n.object.x2 += dx;
    n.object.y1 += dy;
    n.object.y2 += dy;
    for (DiagramNode& m : n.members)
        translateNode(m, dx, dy);
}

// Maps the node's coordinates from the rectangle `from` onto `to`.
void scaleNode(DiagramNode& n, const QRect& from, const QRect& to) {
    // A QRect's width is right minus left plus 1, so the span is width - 1. From 0..100 onto
    // 0..200, x = 50 gives 100. A span of zero puts every x at the left edge and avoids dividing
    // by zero.
    const auto mapX = [&](qint32 x) {
        return from.width() <= 1 ? to.left()
                                 : rounded(to.left() + double(x - from.left()) * (to.width() - 1) /
                                                           (from.width() - 1));
    };
    const auto mapY = [&](qint32 y) {
        return from.height() <= 1 ? to.top()
                                  : rounded(to.top() + double(y - from.top()) * (to.height() - 1) /
                                                           (from.height() - 1));
    };
    n.object.x1 = mapX(n.object.x1);
    n.object.x2 = mapX(n.object.x2);
    n.object.y1 = mapY(n.object.y1);
    n.object.y2 = mapY(n.object.y2);
    for (DiagramNode& m : n.members)
        scaleNode(m, from, to);
}

void restyleNode(DiagramNode& n, const std::function<void(DiagramStyle&)>& change) {
    // A group's own style is changed along with those of its members, at every depth.
    change(n.object.style);
    for (DiagramNode& m : n.members)
        restyleNode(m, change);
}

void collectByAttribute(const std::vector<DiagramNode>& nodes, const QString& key,
                        const QString& value, std::vector<int>& out) {
    for (const DiagramNode& n : nodes) {
        // An object without the key is passed over, whatever value is sought. A matching group
        // comes before its matching members in the result.
        const auto it = n.object.attributes.constFind(key);
        if (it != n.object.attributes.cend() && *it == value)
            out.push_back(n.handle);
        collectByAttribute(n.members, key, value, out);
    }
}

}  // namespace

QRect diagramNodeBounds(const DiagramNode& n) {
    // A group's bounds are worked out from its members at each call, so nothing has to be updated
    // when a member moves. A group without members falls back on its own coordinates.
    if (n.object.kind == DiagramKind::Group && !n.members.empty()) {
        QRect r = diagramNodeBounds(n.members.front());
        for (const DiagramNode& m : n.members)
            r = r.united(diagramNodeBounds(m));
        return r;
    }
    const DiagramObject& o = n.object;
    // The two-point QRect includes both corners, so right() and bottom() give back the larger
    // coordinates exactly. A level line still has height 1 and is not lost when rectangles are
    // united. The minimum and maximum are needed because a line may run in either direction.
    return QRect(QPoint(std::min(o.x1, o.x2), std::min(o.y1, o.y2)),
                 QPoint(std::max(o.x1, o.x2), std::max(o.y1, o.y2)));
}

// Turns a node back into a plain object for files, the clipboard and callers. Handles are dropped,
// and a group's coordinates are refreshed from its members first, since moving or turning members
// can leave the stored ones out of date.
DiagramObject diagramNodeObject(const DiagramNode& n) {
    DiagramObject o = n.object;
    if (o.kind == DiagramKind::Group) {
        const QRect r = diagramNodeBounds(n);
        o.x1 = r.left();
        o.y1 = r.top();
        o.x2 = r.right();
        o.y2 = r.bottom();
        o.members.clear();
        for (const DiagramNode& m : n.members)
            o.members.push_back(diagramNodeObject(m));
    }
    return o;
}

DiagramScene::DiagramScene(int twipsPerPixelX, int twipsPerPixelY, QObject* parent)
    : QObject(parent), tppX_(std::max(1, twipsPerPixelX)), tppY_(std::max(1, twipsPerPixelY)) {}

// ---- lookup ----

DiagramNode* DiagramScene::find(int handle) {
    return const_cast<DiagramNode*>(std::as_const(*this).find(handle));
}

const DiagramNode* DiagramScene::find(int handle) const {
    // Handles of 10 and below are answered with null without a search; methods built on find
    // therefore treat 0 as no object.
    return handle > 10 ? findIn(state_.nodes, handle) : nullptr;
}

// Positions count from 1 at the back of the drawing order; anything out of range gives 0.
int DiagramScene::handleAt(int j) const {
    return j >= 1 && j <= objectCount() ? state_.nodes[std::size_t(j - 1)].handle : 0;
}

DiagramObject DiagramScene::objectData(int handle) const {
    const DiagramNode* n = find(handle);
    return n ? diagramNodeObject(*n) : DiagramObject{};
}

int DiagramScene::kind(int handle) const {
    const DiagramNode* n = find(handle);
    return n ? n->object.kind : -1;
}

QRect DiagramScene::bounds(int handle) const {
    const DiagramNode* n = find(handle);
    return n ? diagramNodeBounds(*n) : QRect();
}

// For a member nested at any depth this gives the outermost group around it, and for an unknown
// handle 0.
int DiagramScene::topLevelOf(int handle) const {
    for (const DiagramNode& n : state_.nodes)
        if (n.handle == handle || findIn(n.members, handle))
            return n.handle;
    return 0;
}

void DiagramScene::setCurrent(int handle) {
    state_.current = contains(handle) ? handle : 0;
}

// A position out of range leaves the current object as it was, whereas setCurrent with an unknown
// handle resets it to 0.
bool DiagramScene::setCurrentByPosition(int j) {
    const int h = handleAt(j);
    if (h)
        state_.current = h;
    return h != 0;
}

// ---- selection ----

bool DiagramScene::isSelected(int handle) const {
    return std::find(state_.selection.begin(), state_.selection.end(), handle) !=
           state_.selection.end();
}

void DiagramScene::select(int handle, bool add) {
    // Selecting a member selects its outermost group. An unknown handle returns before the clear,
    // so the old selection survives.
    const int top = topLevelOf(handle);
    if (!top)
        return;
    if (!add)
        state_.selection.clear();
    if (!isSelected(top))
        state_.selection.push_back(top);
    state_.current = top;
    emit selectionChanged();
}

// Members are replaced by their outermost group, and two members of one group add it once. The
// list passed in must not be the stored selection itself, which is emptied before the loop reads
// it. The current object is left alone.
void DiagramScene::setSelection(const std::vector<int>& handles) {
    state_.selection.clear();
    for (int h : handles) {
        const int top = topLevelOf(h);
        if (top && !isSelected(top))
            state_.selection.push_back(top);
    }
    emit selectionChanged();
}

void DiagramScene::selectAll() {
    state_.selection.clear();
    for (const DiagramNode& n : state_.nodes)
        state_.selection.push_back(n.handle);
    emit selectionChanged();
}

void DiagramScene::clearSelection() {
    if (state_.selection.empty())
        return;
    state_.selection.clear();
    emit selectionChanged();
}

// The walk has no cursor of its own: it uses the current object. Code that changes the current
// object between calls moves the walk, or ends it if the new one is not selected. A result of 0
// means the end.
int DiagramScene::walkFirstSelected() {
    state_.current = state_.selection.empty() ? 0 : state_.selection.front();
    return state_.current;
}

int DiagramScene::walkNextSelected() {
    const auto it = std::find(state_.selection.begin(), state_.selection.end(), state_.current);
    state_.current =
        it == state_.selection.end() || it + 1 == state_.selection.end() ? 0 : *(it + 1);
    return state_.current;
}

int DiagramScene::selectedAt(int j) const {
    return j >= 1 && j <= selectedCount() ? state_.selection[std::size_t(j - 1)] : 0;
}

void DiagramScene::pruneSelection() {
    // Drops handles that no longer exist, for which topLevelOf gives 0, and those that are now
    // inside a group.
    std::erase_if(state_.selection, [this](int h) { return topLevelOf(h) != h; });
    if (!contains(state_.current))
        state_.current = 0;
}

// ---- steps ----

void DiagramScene::beginStep(const QString& text) {
    // Steps nest: only the outermost one copies the state and names the undo entry, so an edit
    // built from other edits is undone in one go.
    if (stepDepth_++ == 0) {
        stepStart_ = state_;
        stepText_ = text;
    }
}

void DiagramScene::endStep() {
    // A call without an open step is ignored, so the depth cannot go below zero.
    if (stepDepth_ == 0 || --stepDepth_ > 0)
        return;
    finishStep();
}

void DiagramScene::finishStep() {
    // Only nodes are compared. A step that changed just the selection, or moved objects by zero,
    // leaves no undo entry and emits no changed.
    if (stepStart_.nodes != state_.nodes) {
        undo_.push(new DiagramStepCommand(this, stepText_, std::move(stepStart_), state_));
        emit changed();
    }
    // Releases the copy; the next outermost beginStep takes a new one.
    stepStart_ = {};
}

void DiagramScene::restore(const DiagramSceneState& state) {
    state_ = state;
    // The object being edited may not exist in the restored state.
    editingText_ = 0;
    emit changed();
    emit selectionChanged();
}

namespace {
// Opens a step and closes it when it goes out of scope.
class Step {
public:
    // Because the destructor closes the step, the early returns in the edits below cannot leave
    // one open.
    Step(DiagramScene& s, const char* text) : s_(s) { s_.beginStep(QString::fromLatin1(text)); }
    ~Step() { s_.endStep(); }

private:
    DiagramScene& s_;
};
}  // namespace

// ---- edits ----

DiagramNode DiagramScene::makeNode(const DiagramObject& object) {
    DiagramNode n;
    // The group takes its number before its members: if the next is 20, a group of two gets 20 and
    // its members 21 and 22. The counter is not reset by undo, clear or setData, so a handle is
    // not given to a second object.
    n.handle = nextHandle_++;
    n.object = object;
    // The tree lives in the node's members alone; a second copy in the object would go stale with
    // the first edit.
    n.object.members.clear();
    for (const DiagramObject& m : object.members)
        n.members.push_back(makeNode(m));
    return n;
}

int DiagramScene::addObject(int kind, qint32 x1, qint32 y1, qint32 x2, qint32 y2) {
    DiagramObject o = diagramObject(kind, x1, y1, x2, y2);
    o.style = nextStyle_;
    // The style for new objects may carry arrow ends, which have meaning for lines and connectors
    // only.
    if (!isDiagramLine(kind))
        o.style.startEnd = o.style.finishEnd = kDiagramEndNone;
    return addObject(o);
}

int DiagramScene::addObject(const DiagramObject& object) {
    Step step(*this, "Add");
    // The end of the list is the front of the drawing. The new object becomes current but is not
    // selected.
    state_.nodes.push_back(makeNode(object));
    state_.current = state_.nodes.back().handle;
    return state_.current;
}

void DiagramScene::deleteObject(int handle) {
    Step step(*this, "Delete");
    const int top = topLevelOf(handle);
    if (top == handle) {
        std::erase_if(state_.nodes, [handle](const DiagramNode& n) { return n.handle == handle; });
    } else if (top) {
        // A member leaves its group; a group left empty goes too.
        const std::function<bool(std::vector<DiagramNode>&)> remove =
            [&](std::vector<DiagramNode>& nodes) {
                // The function returns straight after an erase because the iterator is then
                // invalid. Emptied groups go from the inside out: if A holds only B and B only C,
                // deleting C removes B and then A.
                for (auto it = nodes.begin(); it != nodes.end(); ++it) {
                    if (it->handle == handle) {
                        nodes.erase(it);
                        return true;
                    }
                    if (remove(it->members)) {
                        if (it->members.empty())
                            nodes.erase(it);
                        return true;
                    }
                }
                return false;
            };
        remove(state_.nodes);
    }
    pruneSelection();
}

void DiagramScene::deleteSelection() {
    Step step(*this, "Delete");
    // A copy is needed, since deleteObject prunes the selection while the loop runs. The inner
    // steps join the outer one, so a single undo brings all the objects back.
    const std::vector<int> selected = state_.selection;
    for (int h : selected)
        deleteObject(h);
}

void DiagramScene::setBounds(int handle, qint32 x1, qint32 y1, qint32 x2, qint32 y2) {
    DiagramNode* n = find(handle);
    if (!n)
        return;
    Step step(*this, "Size");
    if (n->object.kind == DiagramKind::Group) {
        const QRect from = diagramNodeBounds(*n);
        const QRect to(QPoint(std::min(x1, x2), std::min(y1, y2)),
                       QPoint(std::max(x1, x2), std::max(y1, y2)));
        // With the size unchanged the members are only shifted, which avoids the rounding that
        // scaling brings.
        if (from.size() == to.size())
            translateNode(*n, to.left() - from.left(), to.top() - from.top());
        else
            scaleNode(*n, from, to);
        return;
    }
    placeDiagramObject(n->object, x1, y1, x2, y2);
}

void DiagramScene::moveBy(int handle, qint32 dx, qint32 dy) {
    if (DiagramNode* n = find(handle)) {
        Step step(*this, "Move");
        translateNode(*n, dx, dy);
    }
}

void DiagramScene::moveSelectionBy(qint32 dx, qint32 dy) {
    // One step covers all selected objects. A selected group moves as a whole because
    // translateNode carries its members along.
    Step step(*this, "Move");
    for (int h : state_.selection)
        if (DiagramNode* n = find(h))
            translateNode(*n, dx, dy);
}

QString DiagramScene::attribute(int handle, const QString& key) const {
    const DiagramNode* n = find(handle);
    return n ? n->object.attributes.value(key) : QString();
}

void DiagramScene::setAttribute(int handle, const QString& key, const QString& value) {
    if (DiagramNode* n = find(handle)) {
        Step step(*this, "Attribute");
        n->object.attributes.insert(key, value);
    }
}

void DiagramScene::setText(int handle, const QString& text) {
    if (DiagramNode* n = find(handle)) {
        Step step(*this, "Text");
        n->object.text = text;
    }
}

void DiagramScene::setCorners(int handle, qint32 x, qint32 y) {
    if (DiagramNode* n = find(handle)) {
        Step step(*this, "Corners");
        n->object.cornerX = x;
        n->object.cornerY = y;
    }
}

void DiagramScene::restyle(const std::vector<int>& handles,
                           const std::function<void(DiagramStyle&)>& change) {
    Step step(*this, "Style");
    // The loop works on its own copy, so the caller's list may change while the callback runs.
    const std::vector<int> targets = handles;
    for (int h : targets)
        if (DiagramNode* n = find(h))
            restyleNode(*n, change);
}

void DiagramScene::arrange(DiagramArrange command) {
    Step step(*this, "Arrange");
    auto& nodes = state_.nodes;
    const auto selected = [this](const DiagramNode& n) { return isSelected(n.handle); };
    switch (command) {
        case DiagramArrange::Group: {
            if (selectedCount() < 2)
                return;
            DiagramNode group;
            group.handle = nextHandle_++;
            group.object.kind = DiagramKind::Group;
            group.object.style = nextStyle_;
            std::size_t at = 0;
            // The group takes the place of its frontmost object. With A B C D and B and D
            // selected, at is 3 and before is 1; erasing leaves A C, and the insert at 2 gives A C
            // and then the group.
            for (std::size_t i = 0; i < nodes.size(); ++i)
                if (selected(nodes[i]))
                    at = i;
            std::size_t before = 0;
            for (std::size_t i = 0; i < at; ++i)
                if (selected(nodes[i]))
                    ++before;
            // Collected in drawing order, not in the order of selection, so the picture inside the
            // group stays the same. Members keep their handles.
            for (const DiagramNode& n : nodes)
                if (selected(n))
                    group.members.push_back(n);
            std::erase_if(nodes, selected);
            nodes.insert(nodes.begin() + std::ptrdiff_t(at - before), std::move(group));
            const int h = nodes[at - before].handle;
            state_.selection = {h};
            state_.current = h;
            break;
        }
        case DiagramArrange::Ungroup: {
            std::vector<DiagramNode> out;
            std::vector<int> freed;
            for (DiagramNode& n : nodes) {
                if (selected(n) && n.object.kind == DiagramKind::Group) {
                    for (DiagramNode& m : n.members) {
                        freed.push_back(m.handle);
                        out.push_back(std::move(m));
                    }
                } else {
                    out.push_back(std::move(n));
                }
            }
            if (freed.empty())
                return;
            nodes = std::move(out);
            state_.selection = freed;
            state_.current = freed.front();
            break;
        }
        case DiagramArrange::BringToFront:
        case DiagramArrange::SendToBack: {
            std::vector<DiagramNode> chosen;
            std::vector<DiagramNode> rest;
            // Both lists keep their inner order, so the chosen objects stay stacked among
            // themselves as before.
            for (DiagramNode& n : nodes)
                (selected(n) ? chosen : rest).push_back(std::move(n));
            if (command == DiagramArrange::BringToFront) {
                rest.insert(rest.end(), chosen.begin(), chosen.end());
                nodes = std::move(rest);
            } else {
                chosen.insert(chosen.end(), rest.begin(), rest.end());
                nodes = std::move(chosen);
            }
            break;
        }
        case DiagramArrange::BringForward:
            // Running from the front down moves an object one place at most and lets neighbours
            // move together: A B C with A and B selected becomes A C B, then C A B. The other
            // direction would carry one object all the way up.
            for (std::size_t i = nodes.size(); i-- > 1;)
                if (selected(nodes[i - 1]) && !selected(nodes[i]))
                    std::swap(nodes[i - 1], nodes[i]);
            break;
        case DiagramArrange::SendBackward:
            // The mirror of the loop above, from the back up. Writing i + 1 < size keeps an empty
            // list from wrapping around.
            for (std::size_t i = 0; i + 1 < nodes.size(); ++i)
                if (selected(nodes[i + 1]) && !selected(nodes[i]))
                    std::swap(nodes[i], nodes[i + 1]);
            break;
        case DiagramArrange::FlipAcross:
        case DiagramArrange::FlipDown:
        case DiagramArrange::RotateLeft:
        case DiagramArrange::RotateRight:
            for (DiagramNode& n : nodes) {
                if (!selected(n))
                    continue;
                // Each selected object turns about its own centre. The box (0, 0) to (100, 50)
                // turned right about (50, 25) gets the corners (75, -25) and (25, 75). Dividing by
                // 2.0 keeps a half twip in the centre.
                const QRect r = diagramNodeBounds(n);
                transformNode(n, command, (r.left() + r.right()) / 2.0,
                              (r.top() + r.bottom()) / 2.0);
            }
            break;
    }
    // Sent while the step is still open, so listeners hear of the selection before changed.
    emit selectionChanged();
}

std::vector<int> DiagramScene::findByAttribute(const QString& key, const QString& value) const {
    std::vector<int> out;
    collectByAttribute(state_.nodes, key, value, out);
    return out;
}

int DiagramScene::objectAt(QPoint point) const {
    // A little slack, so that a thin line can be hit.
    const int slack = 3 * tppX_;
    // Searched from the front, so the object drawn on top wins. The test uses the bounding box of
    // top-level nodes: a click in a gap of a group, or beside a slanting line within its box,
    // still hits. At 15 twips per pixel the slack is 45 twips.
    for (auto it = state_.nodes.rbegin(); it != state_.nodes.rend(); ++it)
        if (diagramNodeBounds(*it).adjusted(-slack, -slack, slack, slack).contains(point))
            return it->handle;
    return 0;
}

std::vector<int> DiagramScene::objectsWithin(const QRect& area) const {
    std::vector<int> out;
    for (const DiagramNode& n : state_.nodes)
        if (area.contains(diagramNodeBounds(n)))
            out.push_back(n.handle);
    return out;
}

// ---- text editing ----

void DiagramScene::beginTextEditing(int handle) {
    const int k = kind(handle);
    // An unknown handle has kind -1 and is turned away here too.
    if (k != DiagramKind::Text && k != DiagramKind::TextLike)
        return;
    editingText_ = handle;
    state_.current = handle;
}

void DiagramScene::endTextEditing(const QString& text, QSize size) {
    const int h = editingText_;
    editingText_ = 0;
    DiagramNode* n = find(h);
    if (!n)
        return;
    Step step(*this, "Text");
    if (text.isEmpty()) {
        // Empty text removes the object. n is dangling after this call, hence the return. The
        // deletion joins the open step and is undone under the name Text.
        deleteObject(h);
        return;
    }
    n->object.text = text;
    // An invalid size keeps the old bounds. Otherwise the top left stays put and the size, in
    // twips, sets the other corner.
    if (size.isValid()) {
        n->object.x2 = n->object.x1 + size.width();
        n->object.y2 = n->object.y1 + size.height();
    }
}

// ---- tool, page, grid ----

void DiagramScene::setEditMode(int mode) {
    editMode_ = mode;
}

void DiagramScene::setPageSize(QSize twips) {
    // Page size and zoom are not part of the saved states, so undo does not bring them back.
    page_ = twips;
    emit changed();
}

void DiagramScene::setZoom(int percent) {
    // The lower limit also keeps the divisor in toDrawingX and toDrawingY above zero.
    zoom_ = std::clamp(percent, 10, 1000);
    emit changed();
}

void DiagramScene::setScroll(QPoint twips) {
    scroll_ = twips;
}

qint32 DiagramScene::toDrawingX(double px) const {
    // With scroll 300, 15 twips per pixel and zoom 200, pixel 100 gives 300 + 750 = 1050.
    return rounded(scroll_.x() + px * tppX_ * 100.0 / zoom_);
}

qint32 DiagramScene::toDrawingY(double py) const {
    return rounded(scroll_.y() + py * tppY_ * 100.0 / zoom_);
}

void DiagramScene::setGrid(int x, int y) {
    // The grid steps are divisors in snapped, so they must be at least 1.
    gridX_ = std::max(1, x);
    gridY_ = std::max(1, y);
}

QPoint DiagramScene::snapped(QPoint p) const {
    if (!snap_)
        return p;
    // With a step of 120, 200 goes to 240. Halfway points go to the even multiple, so 180 and 300
    // both give 240.
    return {rounded(double(p.x()) / gridX_) * gridX_, rounded(double(p.y()) / gridY_) * gridY_};
}

// ---- clipboard ----

bool DiagramScene::copySelection() const {
    if (state_.selection.empty())
        return false;
    DiagramData part;
    // Walking the nodes instead of the selection keeps the drawing order in the copy.
    for (const DiagramNode& n : state_.nodes)
        if (isSelected(n.handle))
            part.objects.push_back(diagramNodeObject(n));
    auto* mime = new QMimeData;
    mime->setData(kDiagramMimeType, diagramFileBytes(part));
    // A picture beside it for other programs.
    mime->setImageData(image(state_.selection));
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(mime);
    return true;
}

bool DiagramScene::cutSelection() {
    if (!copySelection())
        return false;
    deleteSelection();
    return true;
}

bool DiagramScene::paste() {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime || !mime->hasFormat(kDiagramMimeType))
        return false;
    DiagramData part;
    QString problem;
    // Checked before the step opens, so unusable clipboard data leaves the diagram untouched. The
    // check for no objects also makes pasted.front() below valid.
    if (!parseDiagramFile(mime->data(kDiagramMimeType), part, problem) || part.objects.empty())
        return false;
    Step step(*this, "Paste");
    std::vector<int> pasted;
    const qint32 dx = 8 * tppX_;
    const qint32 dy = 8 * tppY_;
    for (const DiagramObject& o : part.objects) {
        // Pasted objects get new handles, so they can stand beside their originals. The shift is 8
        // pixels, 120 twips at 15 per pixel, so that they do not hide them.
        DiagramNode n = makeNode(o);
        translateNode(n, dx, dy);
        pasted.push_back(n.handle);
        state_.nodes.push_back(std::move(n));
    }
    state_.selection = pasted;
    state_.current = pasted.front();
    emit selectionChanged();
    return true;
}

// ---- the whole diagram ----

DiagramData DiagramScene::data() const {
    DiagramData d;
    d.pageWidth = page_.width();
    d.pageHeight = page_.height();
    for (const DiagramNode& n : state_.nodes)
        d.objects.push_back(diagramNodeObject(n));
    return d;
}

void DiagramScene::setData(const DiagramData& data) {
    state_ = {};
    editingText_ = 0;
    for (const DiagramObject& o : data.objects)
        state_.nodes.push_back(makeNode(o));
    // A diagram without a positive page size keeps the page already set.
    if (data.pageWidth > 0 && data.pageHeight > 0)
        page_ = QSize(data.pageWidth, data.pageHeight);
    // The old commands hold states of the previous diagram, and an undo would bring it back.
    undo_.clear();
    emit changed();
    emit selectionChanged();
}

void DiagramScene::clear() {
    state_ = {};
    editingText_ = 0;
    undo_.clear();
    emit changed();
    emit selectionChanged();
}

bool DiagramScene::load(const QString& path, QString& message) {
    DiagramData d;
    // Read into a local first, so a failed read leaves the open diagram and its undo history as
    // they were.
    if (!readDiagramFile(path, d, message))
        return false;
    setData(d);
    return true;
}

bool DiagramScene::save(const QString& path, QString& message) const {
    return writeDiagramFile(path, data(), message);
}

QRect DiagramScene::extents() const {
    QRect r(QPoint(0, 0), page_);
    // Objects beyond the page, even at negative coordinates, widen the result; it is never smaller
    // than the page.
    for (const DiagramNode& n : state_.nodes)
        r = r.united(diagramNodeBounds(n));
    return r;
}

QPicture DiagramScene::picture() const {
    QPicture picture;
    QPainter p(&picture);
    paintDiagramNodes(p, state_.nodes, tppX_);
    // The recording must be ended before the picture is used.
    p.end();
    return picture;
}

QImage DiagramScene::image(const std::vector<int>& handles, double scale) const {
    QRect r;
    std::vector<DiagramNode> chosen;
    for (const DiagramNode& n : state_.nodes) {
        if (std::find(handles.begin(), handles.end(), n.handle) == handles.end())
            continue;
        r = r.isNull() ? diagramNodeBounds(n) : r.united(diagramNodeBounds(n));
        chosen.push_back(n);
    }
    if (chosen.empty())
        return {};
    const int pad = 4 * tppX_;
    // A margin of 4 pixels, in twips, gives room to wide pens and arrow heads, which reach beyond
    // the bounds.
    r.adjust(-pad, -pad, pad, pad);
    // A huge diagram comes out smaller, never as gigabytes of pixels.
    scale *= pictureScaleWithinBounds(double(r.width()) * scale, double(r.height()) * scale);
    // The scale is pixels per twip: 3000 twips at 1/15 give 200 pixels. The floor of 1 is needed
    // because an image with a zero side is null.
    QImage img(std::max(1, int(r.width() * scale)), std::max(1, int(r.height() * scale)),
               QImage::Format_RGB32);
    if (img.isNull())
        return {};
    img.fill(Qt::white);
    QPainter p(&img);
    // Points are shifted first and scaled second, so the top left of the padded area lands on
    // pixel (0, 0).
    p.scale(scale, scale);
    p.translate(-r.topLeft());
    paintDiagramNodes(p, chosen, tppX_);
    return img;
}
