// The System GUI window's diagram tools: the text tools of the tool row and
// the column of edit tools beside the canvas.
#include "system/ui/DiagramToolsPanel.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QIcon>
#include <QMap>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "model/analysis/Session.h"
#include "platform/ui/DiagramCanvas.h"
#include "platform/ui/DiagramPainting.h"
#include "system/DiagramPage.h"
#include "system/ui/SystemDiagramTools.h"
#include "system/ui/SystemModelGUIControls.h"
#include "system/ui/SystemModelGUILayout.h"

namespace {

// Under the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
qint32 rounded(double v) {
    return qint32(std::nearbyint(v));
}

bool isTextKind(int kind) {
    return kind == DiagramKind::Text || kind == DiagramKind::TextLike;
}

}  // namespace

// The row is built first: it puts button 10 into cmdEdit_ and connects it itself, which is why the
// column's connecting loop leaves 10 out. The canvas is used by reference and must outlive the
// panel's use of it. The font boxes stay empty until fillFontLists runs.
DiagramToolsPanel::DiagramToolsPanel(DiagramCanvas& canvas, const Session& session,
                                     QWidget* body, const Placer& place, QObject* parent)
    : QObject(parent), canvas_(canvas), session_(session) {
    buildToolRow(body, place);
    buildToolColumn(body, place);
}

void DiagramToolsPanel::buildToolRow(QWidget* body, const Placer& place) {
    using guidesign::kButton;
    const int top = guidesign::kToolRowTop;
    int x = guidesign::kTextToolsLeft;
    // Places a control at x and moves x past it and its gap, so the order of the calls is the
    // order in the row. The font name box, 2004 wide with a gap of 60, puts the size box 2064
    // further right.
    const auto next = [&](QWidget* w, int width = kButton, int gap = 24) {
        place(w, QRect(x, top, width, kButton));
        x += width + gap;
        return w;
    };
    cmdEdit_.insert(10, static_cast<QToolButton*>(next(
                           guiToolButton(body, QStringLiteral("cmdEdit(10)"),
                                      QStringLiteral("Unboxed Text"), QStringLiteral("text")))));
    const char* const justify[][2] = {{"Left Justify", "left"},   {"Center", "center"},
                                      {"Right Justify", "right"}, {"Boxed Text", "boxed"},
                                      {"Word Wrap", "wrap"},      {"Size to Text", "fit"}};
    // The index is what cmdFontJustify_Click switches on and is independent of the place in the
    // row: the buttons stand as 4, 5, 0, 1, 2, and 3 follows after Underline.
    std::array<QToolButton*, 6> cmdFontJustify{};
    for (int i = 0; i < 6; ++i)
        cmdFontJustify[std::size_t(i)] =
            guiToolButton(body, QStringLiteral("cmdFontJustify(%1)").arg(i),
                       QString::fromLatin1(justify[i][0]), QString::fromLatin1(justify[i][1]));
    for (int i : {4, 5, 0, 1, 2})
        next(cmdFontJustify[std::size_t(i)], kButton, 12);
    QToolButton* cmdFontBold = guiToolButton(body, QStringLiteral("cmdFontBold"), QStringLiteral("Bold"),
                             QStringLiteral("bold"));
    QToolButton* cmdFontItalic = guiToolButton(body, QStringLiteral("cmdFontItalic"), QStringLiteral("Italic"),
                               QStringLiteral("italic"));
    QToolButton* cmdFontUnderline = guiToolButton(body, QStringLiteral("cmdFontUnderline"),
                                  QStringLiteral("Underline"), QStringLiteral("underline"));
    for (QToolButton* b : {cmdFontBold, cmdFontItalic, cmdFontUnderline, cmdFontJustify[3]})
        next(b, kButton, 12);
    // Comes on top of the gap of 12 left by the last button, so 72 separates the style buttons
    // from the font boxes.
    x += 60;
    cbo_FontName = new QComboBox(body);
    cbo_FontName->setObjectName(QStringLiteral("cbo_FontName"));
    cbo_FontSize = new QComboBox(body);
    cbo_FontSize->setObjectName(QStringLiteral("cbo_FontSize"));
    next(cbo_FontName, 2004, 60);
    next(cbo_FontSize, 828, 120);
    const char* const files[][2] = {{"New Diagram", "newDiagram"},
                                    {"Open Diagram", "openDiagram"},
                                    {"Save Diagram", "saveDiagram"},
                                    {"Save Diagram As", "saveDiagramAs"}};
    for (int i = 0; i < 4; ++i) {
        QToolButton* b = guiToolButton(body, QStringLiteral("cmd_FileGUI(%1)").arg(i),
                                       QString::fromLatin1(files[i][0]),
                                       QString::fromLatin1(files[i][1]));
        next(b, kButton, 12);
        // The signal carries 0 to 3 in the order of the table above: new, open, save, save as.
        connect(b, &QToolButton::clicked, this, [this, i] { emit fileCommand(i); });
    }

    connect(cmdEdit_[10], &QToolButton::clicked, this, [this] { cmdEdit_Click(10); });
    for (int i = 0; i < 6; ++i)
        connect(cmdFontJustify[std::size_t(i)], &QToolButton::clicked, this,
                [this, i] { cmdFontJustify_Click(i); });
    connect(cmdFontBold, &QToolButton::clicked, this, &DiagramToolsPanel::cmdFontBold_Click);
    connect(cmdFontItalic, &QToolButton::clicked, this, &DiagramToolsPanel::cmdFontItalic_Click);
    connect(cmdFontUnderline, &QToolButton::clicked, this, &DiagramToolsPanel::cmdFontUnderline_Click);
    // activated is sent only when the user picks an entry, not on setCurrentIndex. showTextFont
    // can therefore set the boxes to a text's font without restyling the selection.
    connect(cbo_FontName, &QComboBox::activated, this, [this] {
        const QString name = cbo_FontName->currentText();
        canvas_.model().restyleSelection([&](DiagramStyle& s) { s.fontName = name; });
    });
    connect(cbo_FontSize, &QComboBox::activated, this, [this] {
        // toFloat gives 0 for text that is no number, so the test below also keeps an empty box
        // from changing the selection.
        const float size = cbo_FontSize->currentText().toFloat();
        if (size > 0)
            canvas_.model().restyleSelection([&](DiagramStyle& s) { s.fontSize = size; });
    });
}

void DiagramToolsPanel::buildToolColumn(QWidget* body, const Placer& place) {
    using guidesign::kButton;
    int y = guidesign::kCanvas.top();
    // toolColumn_ lists the visible buttons from top to bottom, and fitColumnTo divides the height
    // by their number. A hidden button must not go through here, as it would leave a gap.
    const auto add = [&](QToolButton* b) {
        place(b, QRect(guidesign::kToolColumnLeft, y, kButton, kButton));
        y += guidesign::kToolColumnStep;
        toolColumn_.push_back(b);
        return b;
    };
    const char* const edits[][3] = {
        {"11", "Edit Mode", "select"},         {"25", "Plain Connector", "connector"},
        {"26", "Arrow Connector", "arrow"},    {"100", "Rotate Right", "rotateRight"},
        {"101", "Rotate Left", "rotateLeft"},  {"102", "Flip Horizontally", "flipAcross"},
        {"103", "Flip Vertically", "flipDown"}};
    for (const auto& e : edits) {
        // These numbers are the cases of cmdEdit_Click. They are not consecutive, so the buttons
        // are kept by key and not by position.
        const int i = QString::fromLatin1(e[0]).toInt();
        cmdEdit_.insert(i, add(guiToolButton(body, QStringLiteral("cmdEdit(%1)").arg(i),
                                         QString::fromLatin1(e[1]), QString::fromLatin1(e[2]))));
    }
    const char* const orders[][2] = {{"Bring to Front", "front"},
                                     {"Send to Back", "back"},
                                     {"Bring Forward", "forward"},
                                     {"Send Backward", "backward"}};
    std::array<QToolButton*, 4> cmdOrder{};
    for (int i = 0; i < 4; ++i) {
        cmdOrder[std::size_t(i)] =
            add(guiToolButton(body, QStringLiteral("cmdOrder(%1)").arg(i),
                           QString::fromLatin1(orders[i][0]), QString::fromLatin1(orders[i][1])));
        connect(cmdOrder[std::size_t(i)], &QToolButton::clicked, this,
                [this, i] { cmdOrder_Click(i); });
    }
    const char* const aligns[][2] = {{"Align Middle", "alignMiddle"},
                                     {"Align Center", "alignCenter"}};
    std::array<QToolButton*, 5> cmdAlign{};
    for (int i = 0; i < 5; ++i) {
        // The table has two rows, so i < 2 must be tested before reading it. Buttons 2 to 4 get a
        // stand-by picture, are hidden and take no place in the column; cmdAlign_Click ignores
        // their indexes.
        cmdAlign[std::size_t(i)] =
            guiToolButton(body, QStringLiteral("cmdAlign(%1)").arg(i),
                       i < 2 ? QString::fromLatin1(aligns[i][0]) : QString(),
                       i < 2 ? QString::fromLatin1(aligns[i][1]) : QStringLiteral("alignMiddle"));
        connect(cmdAlign[std::size_t(i)], &QToolButton::clicked, this,
                [this, i] { cmdAlign_Click(i); });
        if (i < 2)
            add(cmdAlign[std::size_t(i)]);
        else
            cmdAlign[std::size_t(i)]->hide();
    }
    pnl_Grid = add(guiToolButton(body, QStringLiteral("pnl_Grid"), QStringLiteral("Snap to Grid"),
                              QStringLiteral("grid")));
    pnl_Grid->setCheckable(true);
    connect(pnl_Grid, &QToolButton::clicked, this, &DiagramToolsPanel::pnl_Grid_Click);
    const char* const groups[][2] = {{"Group", "group"}, {"Ungroup", "ungroup"}};
    for (int i = 0; i < 2; ++i) {
        cmdGroup[std::size_t(i)] =
            add(guiToolButton(body, QStringLiteral("cmdGroup(%1)").arg(i),
                           QString::fromLatin1(groups[i][0]), QString::fromLatin1(groups[i][1])));
        connect(cmdGroup[std::size_t(i)], &QToolButton::clicked, this,
                [this, i] { cmdGroup_Click(i); });
    }
    // The spare buttons of the form: no tool tip, never shown.
    for (int i : {1, 2, 3, 4, 30}) {
        auto* b = guiToolButton(body, QStringLiteral("cmdEdit(%1)").arg(i), QString(),
                             QStringLiteral("select"));
        b->hide();
        cmdEdit_.insert(i, b);
    }
    // Runs after the last insert, so the hidden buttons are connected as well. The key is captured
    // by value because the iterator has moved on by the time of a click.
    for (auto it = cmdEdit_.begin(); it != cmdEdit_.end(); ++it)
        if (it.key() != 10)
            connect(it.value(), &QToolButton::clicked, this,
                    [this, i = it.key()] { cmdEdit_Click(i); });
}

void DiagramToolsPanel::SelectDefaultFont() {
    // Without Arial the font that stands in for it, else the first font.
    int i = cbo_FontName->findText(QStringLiteral("Arial"));
    if (i < 0)
        i = cbo_FontName->findText(diagramFontFamily(QStringLiteral("Arial")));
    // findText gives -1 when nothing matches, and max turns that into the first entry.
    cbo_FontName->setCurrentIndex(std::max(0, i));
    // If 12 is not in the list the box has no current entry; fontSize then gives 0, and Unboxed
    // Text falls back to 12.
    cbo_FontSize->setCurrentIndex(cbo_FontSize->findText(QStringLiteral("12")));
}

// addItems and addItem append, so a second call would list each font and size twice.
void DiagramToolsPanel::fillFontLists() {
    // The fonts the system offers: Qt lists the same families for the
    // screen and the printer.
    cbo_FontName->addItems(QFontDatabase::families());
    // The sizes are written with QString::number, the same way showTextFont writes the one it
    // looks up; another format would make the search fail.
    for (int size : kDiagramFontSizes)
        cbo_FontSize->addItem(QString::number(size));
    SelectDefaultFont();
}

void DiagramToolsPanel::showTextFont(const DiagramStyle& style) {
    // The name goes through diagramFontFamily first, so the box shows the family the text is drawn
    // in. If that is not in the list, the box is left without a current entry.
    cbo_FontName->setCurrentIndex(cbo_FontName->findText(diagramFontFamily(style.fontName)));
    // The number is written without trailing zeros: 12.0 becomes "12" and is found, while 10.5
    // becomes "10.5" and empties the box unless the list has it.
    cbo_FontSize->setCurrentIndex(cbo_FontSize->findText(QString::number(double(style.fontSize))));
}

// Gives 0 when the box is empty or holds no positive number, so a caller can take 0 as no size
// chosen.
float DiagramToolsPanel::fontSize() const {
    bool ok = false;
    const float size = cbo_FontSize->currentText().toFloat(&ok);
    return ok && size > 0 ? size : 0.0f;
}

// Shrinks the column when its last button reaches below the canvas and otherwise changes nothing.
// `canvas` must be in the coordinates of the buttons' parent, as geometry() is. With 16 buttons
// and a height of 480 the step is 30 and each side at most 29, which leaves a pixel between them.
// Dividing by the size is possible only because an empty column has returned before.
void DiagramToolsPanel::fitColumnTo(const QRect& canvas) {
    if (toolColumn_.empty() || toolColumn_.back()->geometry().bottom() <= canvas.bottom())
        return;
    const int step = canvas.height() / int(toolColumn_.size());
    int y = canvas.y();
    for (QToolButton* b : toolColumn_) {
        const int side = std::min(b->height(), step - 1);
        b->setGeometry(b->x(), y, side, side);
        y += step;
    }
}

void DiagramToolsPanel::setGroupPictures(bool groupUsable, bool ungroupUsable) {
    groupUsable_ = {groupUsable, ungroupUsable};
    // The inactive look is a picture only: the buttons stay clickable, as a
    // selection made without a click (Select All) does not change the look.
    const char* const glyphs[] = {"group", "ungroup"};
    for (int i = 0; i < 2; ++i) {
        const QIcon usable = diagramToolGlyph(QString::fromLatin1(glyphs[i]));
        // The greyed pixmap becomes the normal picture of a new icon. The button stays enabled and
        // draws its normal state, so the disabled picture of the original icon would not appear.
        cmdGroup[std::size_t(i)]->setIcon(
            groupUsable_[std::size_t(i)] ? usable : QIcon(usable.pixmap(16, QIcon::Disabled)));
    }
}

void DiagramToolsPanel::pnl_Grid_Click() {
    // snapToGrid_ decides, not the button: a checkable button has already toggled itself before
    // clicked arrives, and setChecked then makes it agree with the member.
    snapToGrid_ = !snapToGrid_;
    pnl_Grid->setChecked(snapToGrid_);
    canvas_.model().setSnapToGrid(snapToGrid_);
    // The grid step is 16 pixels expressed in twips: at 15 twips per pixel it is 240.
    canvas_.model().setGrid(16 * session_.TwipsPerPixelX, 16 * session_.TwipsPerPixelY);
    canvas_.viewport()->update();
}

void DiagramToolsPanel::cmdEdit_Click(int index) {
    DiagramScene& md = canvas_.model();
    DiagramStyle& next = md.nextStyle();
    // The next style lasts from one click to the next. Without this reset the white line set for
    // Unboxed Text would carry over to connectors drawn later; case 10 sets white again after it.
    next.lineColour = kDiagramBlack;
    switch (index) {
        case 11:
            md.clearSelection();
            md.setEditMode(DiagramEditMode::Select);
            break;
        case 25:
        case 26:
            md.clearSelection();
            md.setEditMode(DiagramEditMode::DrawConnector);
            // Both ends are set for either connector, as the style still holds the ends of the one
            // chosen before: a plain connector after an arrow would otherwise keep its arrowhead.
            next.startEnd = kDiagramEndNone;
            next.finishEnd = index == 26 ? kDiagramEndArrow : kDiagramEndNone;
            break;
        case 100:
            md.arrange(DiagramArrange::RotateRight);
            break;
        case 101:
            md.arrange(DiagramArrange::RotateLeft);
            break;
        case 102:
            md.arrange(DiagramArrange::FlipAcross);
            break;
        case 103:
            md.arrange(DiagramArrange::FlipDown);
            break;
        case 10:
            if (cbo_FontName->currentIndex() >= 0) {
                next.fontName = cbo_FontName->currentText();
                next.fontSize = cbo_FontSize->currentIndex() >= 0
                                    ? cbo_FontSize->currentText().toFloat()
                                    : 12.0f;
            } else {
                // A system without "Arial" draws the text in its first family.
                next.fontName = QStringLiteral("Arial");
                next.fontSize = 12.0f;
            }
            // The same layout and white line that Size to Text applies, so newly placed text
            // starts out as that tool would leave it.
            next.textLayout = 3;
            next.lineColour = kDiagramWhite;
            md.setEditMode(DiagramEditMode::PlaceText);
            break;
        default:
            // Any other number, such as those of the hidden buttons, is passed on as the edit mode
            // itself.
            md.clearSelection();
            md.setEditMode(index);
    }
}

namespace {
// The first selected object's style, or nothing.
const DiagramStyle* firstStyle(DiagramScene& md) {
    // Starts the scene's selection walk anew, so it must not be called inside a loop that uses
    // walkNextSelected. The pointer leads into the scene's own object: take what is needed from it
    // before restyling or removing objects.
    const DiagramNode* n = md.node(md.walkFirstSelected());
    return n ? &n->object.style : nullptr;
}
}  // namespace

void DiagramToolsPanel::cmdFontBold_Click() {
    if (const DiagramStyle* s = firstStyle(canvas_.model())) {
        // The new value comes from the first selected object and goes to the whole selection: with
        // the first bold and the second plain, both become plain. It is captured by value, since s
        // points at a style the call changes.
        const bool on = !s->bold;
        canvas_.model().restyleSelection([on](DiagramStyle& st) { st.bold = on; });
    }
}

void DiagramToolsPanel::cmdFontItalic_Click() {
    if (const DiagramStyle* s = firstStyle(canvas_.model())) {
        const bool on = !s->italic;
        canvas_.model().restyleSelection([on](DiagramStyle& st) { st.italic = on; });
    }
}

void DiagramToolsPanel::cmdFontUnderline_Click() {
    if (const DiagramStyle* s = firstStyle(canvas_.model())) {
        // Worked out before the restyle, as in cmdFontBold_Click; reading s inside the lambda
        // would flip the value once the first object has changed.
        const bool on = !s->underline;
        canvas_.model().restyleSelection([on](DiagramStyle& st) { st.underline = on; });
    }
}

void DiagramToolsPanel::cmdFontJustify_Click(int index) {
    DiagramScene& md = canvas_.model();
    const DiagramStyle* first = firstStyle(md);
    if (!first)
        return;
    switch (index) {
        case 0:
        case 1:
        case 2:
            // The button index is stored directly as the alignment, so 0, 1 and 2 must stay left,
            // center and right.
            md.restyleSelection([index](DiagramStyle& s) { s.textAlignment = index; });
            break;
        case 3: {
            // Switches the box by its line colour: white becomes black, and any other colour
            // becomes white. The first object decides for all, and the colour is fixed before the
            // restyle changes that object.
            const quint32 colour =
                first->lineColour == kDiagramWhite ? kDiagramBlack : kDiagramWhite;
            md.restyleSelection([colour](DiagramStyle& s) { s.lineColour = colour; });
            break;
        }
        case 4:
            md.restyleSelection([](DiagramStyle& s) {
                s.textLayout = 2;
                s.lineColour = kDiagramWhite;
            });
            break;
        case 5: {
            // One step spans the restyle and all the resizing. The loop passes over objects with
            // continue and never returns, so endStep is always reached.
            md.beginStep(QStringLiteral("Size to Text"));
            md.restyleSelection([](DiagramStyle& s) {
                s.textLayout = 3;
                s.lineColour = kDiagramWhite;
            });
            // Each text takes the size of what it says.
            for (int h : md.selection()) {
                const DiagramNode* n = md.node(h);
                if (!n || !isTextKind(n->object.kind) || n->object.text.isEmpty())
                    continue;
                const QFontMetrics fm(diagramFont(n->object.style));
                // The very large rectangle and the missing word-wrap flag let each line run to its
                // full length; only line breaks in the text begin a new one.
                const QRect t =
                    fm.boundingRect(QRect(0, 0, 1 << 24, 1 << 24), Qt::AlignLeft, n->object.text);
                const QRect r = md.bounds(h);
                // The top left corner stays and the other two edges move. A text 600 wide at left
                // 300, with 15 twips per pixel, ends at 300 + 600 + 60 = 960.
                md.setBounds(h, r.left(), r.top(),
                             r.left() + t.width() + 4 * session_.TwipsPerPixelX,
                             r.top() + t.height());
            }
            md.endStep();
            break;
        }
        default:
            break;
    }
}

void DiagramToolsPanel::cmdAlign_Click(int index) {
    if (index != 0 && index != 1)
        return;
    DiagramScene& md = canvas_.model();
    const int n = md.selectedCount();
    // A single object is its own average, so there is nothing to align.
    if (n < 2)
        return;
    const bool middle = index == 0;
    float sum = 0.0f;
    // A handle of 0 ends the walk, and the count limits it as well. The average must be complete
    // before the first object moves, hence two walks.
    for (int h = md.walkFirstSelected(), i = 0; h && i < n; h = md.walkNextSelected(), ++i) {
        const QRect r = md.bounds(h);
        sum += middle ? float((r.top() + r.bottom()) / 2.0) : float((r.left() + r.right()) / 2.0);
    }
    const double c = double(sum / float(n));
    md.beginStep(QStringLiteral("Align"));
    for (int h = md.walkFirstSelected(), i = 0; h && i < n; h = md.walkNextSelected(), ++i) {
        const QRect r = md.bounds(h);
        if (middle) {
            // Top minus bottom, so the value is negative for a rectangle whose top is the smaller
            // number. Objects from 100 to 300 and from 200 to 600 have centres 200 and 400, so c
            // is 300. The first gets height -200, y1 = 300 - 100 = 200 and bottom 200 + 200 = 400.
            const qint32 height = r.top() - r.bottom();
            const qint32 y1 = rounded(c + height / 2.0);
            md.setBounds(h, r.left(), y1, r.right(), y1 - height);
        } else {
            const qint32 width = r.right() - r.left();
            // Here the size is positive, so half of it is subtracted. Only the left edge is
            // rounded and the right one is derived from it, which keeps the width exact.
            const qint32 x1 = rounded(c - width / 2.0);
            md.setBounds(h, x1, r.top(), x1 + width, r.bottom());
        }
    }
    md.endStep();
}

void DiagramToolsPanel::cmdGroup_Click(int index) {
    if (index == 0) {
        canvas_.model().arrange(DiagramArrange::Group);
    } else if (index == 1) {
        canvas_.model().arrange(DiagramArrange::Ungroup);
        // Clears the selection and returns to select mode after ungrouping; it also sets the next
        // line colour back to black.
        cmdEdit_Click(11);
    }
}

void DiagramToolsPanel::cmdOrder_Click(int index) {
    // The order must match the buttons made in buildToolColumn, as the button index picks the
    // entry; the range test keeps other numbers out of the table.
    static constexpr DiagramArrange kOrder[] = {
        DiagramArrange::BringToFront, DiagramArrange::SendToBack, DiagramArrange::BringForward,
        DiagramArrange::SendBackward};
    if (index >= 0 && index < 4)
        canvas_.model().arrange(kOrder[index]);
}
