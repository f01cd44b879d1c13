// The System Model GUI window's canvas: clicks on blocks, keys, drops from
// the palettes, and the drawing tools.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/ui/DiagramCanvas.h"
#include "platform/ui/DiagramPainting.h"
#include "platform/ui/SpreadGrid.h"
#include "system/DiagramPage.h"
#include "system/DiagramSymbols.h"
#include "system/panel/ModulePanel.h"
#include "system/ui/SystemDiagramTools.h"
#include "system/ui/SystemModelGUI.h"
#include "system/ui/SystemViewShared.h"
#include "ui/EditMenuState.h"
#include "ui/MenuTree.h"

namespace {

qint32 rounded(double v) {
    return qint32(std::nearbyint(v));
}

// The screen's width in twips, as the shape sizes follow it.
int screenWidthTwips(const Session& session) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return (screen ? screen->geometry().width() : 1024) * session.TwipsPerPixelX;
}

int screenHeightTwips(const Session& session) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return (screen ? screen->geometry().height() : 768) * session.TwipsPerPixelY;
}

bool isTextKind(int kind) {
    return kind == DiagramKind::Text || kind == DiagramKind::TextLike;
}

}  // namespace

void SystemModelGUI::setGroupPictures(bool groupUsable, bool ungroupUsable) {
    groupButtonUsable = {groupUsable, ungroupUsable};
    // The inactive look is a picture only: the buttons stay clickable, as a
    // selection made without a click (Select All) does not change the look.
    const char* const glyphs[] = {"group", "ungroup"};
    for (int i = 0; i < 2; ++i) {
        const QIcon usable = diagramToolGlyph(QString::fromLatin1(glyphs[i]));
        cmdGroup[std::size_t(i)]->setIcon(
            groupButtonUsable[std::size_t(i)] ? usable : QIcon(usable.pixmap(16, QIcon::Disabled)));
    }
}

void SystemModelGUI::setCaption(const QString& caption) {
    setWindowTitle(caption);
}

// ---- the canvas's events ----

void SystemModelGUI::MetaDraw_ObjectSelected() {
    DiagramScene& md = canvas();
    if (md.editMode() == DiagramEditMode::PlaceText)
        return;
    if (md.editMode() != DiagramEditMode::DrawConnector)
        md.setEditMode(DiagramEditMode::Select);
    txt_ModuleNumber->setEnabled(true);
    txt_ModuleName->setEnabled(true);
    if (cbo_MeasArea->count() > 0)
        cbo_MeasArea->setCurrentIndex(-1);
    const int n = md.selectedCount();
    const bool objects = md.objectCount() != 0;
    if (n >= 2) {
        setGroupPictures(true, false);
    } else if (n == 1) {
        setGroupPictures(false, true);
    } else if (objects) {
        findMenuItem(MenuBar, QStringLiteral("mnu_FreeObject"))->setVisible(false);
        setGroupPictures(false, false);
        session_.CurrentModuleRow = 0;
    }
    const auto emptyBoxes = [this](bool enabled) {
        txt_ModuleNumber->clear();
        txt_ModuleName->clear();
        txt_ModuleNumber->setEnabled(enabled);
        txt_ModuleName->setEnabled(enabled);
    };
    if (n == 0 && objects) {
        emptyBoxes(true);
        ClearModulePanel();
        setCaption(session_.AnalysisFileName);
        session_.CurrentModule = 0;
    } else if (n == 1) {
        const int kind = md.kind(md.selection().front());
        if (kind == DiagramKind::TextLike) {
            emptyBoxes(false);
            ClearModulePanel();
        } else if (kind == DiagramKind::Text) {
            const DiagramStyle style = md.node(md.walkFirstSelected())->object.style;
            cbo_FontName->setCurrentIndex(
                cbo_FontName->findText(diagramFontFamily(style.fontName)));
            cbo_FontSize->setCurrentIndex(
                cbo_FontSize->findText(QString::number(double(style.fontSize))));
            emptyBoxes(false);
            ClearModulePanel();
        } else {
            const int h = md.walkFirstSelected();
            txt_ModuleNumber->setText(md.attribute(h, QStringLiteral("Number")).trimmed());
            txt_ModuleName->setText(md.attribute(h, QStringLiteral("Name")).trimmed());
            const int m = diagramModuleNumber(txt_ModuleNumber->text());
            if (m >= 1) {
                ss_modules_CellClicked(1, m);
            } else {
                cbo_MeasArea->setCurrentIndex(-1);
                ClearModulePanel();
            }
            if (m >= 0 && m <= 13) {
                const QString path = session_.ModuleFilePath[std::size_t(m)];
                setCaption(path == QLatin1String("(Untitled)")
                               ? session_.AnalysisFileName
                               : session_.AnalysisFileName + QStringLiteral("  -  Module File:  ") +
                                     path);
            }
        }
    } else {
        txt_ModuleNumber->clear();
        txt_ModuleName->clear();
        ClearModulePanel();
    }
    UpdateEditMenu();
    UpdateToolsMenu();
    if (n == 0)
        tab_Views_TabClicked(tab_Views->currentIndex());
}

void SystemModelGUI::MetaDraw_KeyDown(int key, Qt::KeyboardModifiers shift) {
    if (key != Qt::Key_Left && key != Qt::Key_Up && key != Qt::Key_Right && key != Qt::Key_Down)
        return;
    if (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return;
    DiagramScene& md = canvas();
    const int n = md.selectedCount();
    if (n == 0)
        return;
    const int dx = md.snapToGrid() ? md.gridX() : session_.TwipsPerPixelX;
    const int dy = md.snapToGrid() ? md.gridY() : session_.TwipsPerPixelY;
    md.beginStep(QStringLiteral("Move"));
    int h = md.walkFirstSelected();
    for (int i = 0; i < n && h; ++i) {
        QRect r = md.bounds(h);
        switch (key) {
            case Qt::Key_Down:
                r.translate(0, dy);
                break;
            case Qt::Key_Up:
                r.translate(0, -dy);
                break;
            case Qt::Key_Right:
                r.translate(dx, 0);
                break;
            default:
                r.translate(-dx, 0);
        }
        md.setBounds(h, r.left(), r.top(), r.right(), r.bottom());
        h = md.walkNextSelected();
    }
    md.endStep();
}

void SystemModelGUI::MetaDraw_KeyUp(int key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Delete)
        ClearDiagramSelection();
}

void SystemModelGUI::ClearDiagramSelection() {
    // A text being edited in place ends its edit first, so that the whole
    // selection goes and not only the objects before it.
    MetaDraw->commitTextEditing();
    canvas().deleteSelection();
}

void SystemModelGUI::SetSelectedObjectKey(const QString& key, const QString& text) {
    DiagramScene& md = canvas();
    if (md.selectedCount() != 1)
        return;
    const int h = md.walkFirstSelected();
    md.setAttribute(h, key, text);
    if (key == QLatin1String("Number")) {
        if (diagramModuleNumber(md.attribute(h, key)) > 0) {
            session_.UserEdited = true;
            txt_ModuleNumber->setText(text);
            txt_ModuleNumber_LostFocus();
        }
    } else if (key == QLatin1String("Name") && !md.attribute(h, key).isEmpty()) {
        session_.UserEdited = true;
        txt_ModuleName->setText(text);
        txt_ModuleName_LostFocus();
    }
}

void SystemModelGUI::MetaDraw_DragDrop(const QString& source, double x, double y) {
    const double px = x / session_.TwipsPerPixelX;
    const double py = y / session_.TwipsPerPixelY;
    // Beside the page (the grey beyond it) nothing is drawn.
    const QSize page = canvas().pageSize();
    if (!(std::fabs(px) < 1e6 && std::fabs(py) < 1e6))
        return;
    const qint32 X = canvas().toDrawingX(rounded(px));
    const qint32 Y = canvas().toDrawingY(rounded(py));
    if (X < 0 || Y < 0 || (page.width() > 0 && X > page.width()) ||
        (page.height() > 0 && Y > page.height()))
        return;
    if (source.startsWith(QLatin1String("shape:"))) {
        DrawObject(source.mid(6).toInt(), rounded(px), rounded(py));
        canvas().setEditMode(DiagramEditMode::Select);
    } else if (source.startsWith(QLatin1String("symbol:"))) {
        const QString name = source.mid(7);
        DrawSymbol(name.isEmpty() ? DragSymbolName : name, px, py);
        canvas().clearSelection();
        txt_ModuleNumber->clear();
    }
}

void SystemModelGUI::MetaDraw_LostFocus() {
    findMenuItem(MenuBar, QStringLiteral("mnu_UpdateLibrary"), 0)->setEnabled(false);
    findMenuItem(MenuBar, QStringLiteral("mnu_UpdateLibrary"), 1)->setEnabled(false);
    findMenuItem(MenuBar, QStringLiteral("mnu_EditModule"), 1)->setEnabled(false);
    findMenuItem(MenuBar, QStringLiteral("mnu_EditModule"), 2)->setEnabled(false);
}

void SystemModelGUI::MetaDraw_Notify() {
    if (!DiagramLoading && canvas().selectedCount() == 0 && cbo_ParamName->count() > 0) {
        PickerIndex = -1;
        cbo_ParamName->setCurrentIndex(-1);
    }
}

void SystemModelGUI::DrawSymbol(const QString& key, double x, double y) {
    DiagramScene& md = canvas();
    const qint32 X = md.toDrawingX(rounded(x));
    qint32 Y = md.toDrawingY(rounded(y));
    md.clearSelection();
    const std::optional<DiagramSymbolShape> s =
        diagramSymbolShape(key, screenWidthTwips(session_), screenHeightTwips(session_));
    if (!s)
        return;
    Y = diagramSymbolTop(*s, Y);
    md.beginStep(QStringLiteral("Symbol"));
    const int shape = md.addObject(s->kind, X, Y, X + s->width, Y + s->height);
    md.select(shape);
    if (s->kind == DiagramKind::RoundedRectangle)
        md.setCorners(shape, s->cornerX, s->cornerY);
    if (s->pointsRight) {
        md.arrange(DiagramArrange::RotateRight);
        md.select(shape);
    }
    const int caption = md.addObject(DiagramKind::Text, X, Y, X + s->width, Y + s->height);
    md.setText(caption, s->caption);
    // The caption shows no box of its own over the shape's outline.
    md.restyle({caption}, [&](DiagramStyle& st) {
        st.textLayout = 2;
        st.textAlignment = s->alignment;
        st.fontSize = 7.0f;
        st.lineColour = kDiagramWhite;
    });
    md.setBounds(caption, X, Y, X + s->width, Y + s->height);
    md.select(caption, true);
    md.arrange(DiagramArrange::Group);
    const int group = md.current();
    if (md.contains(group) && md.kind(group) == DiagramKind::Group) {
        md.setText(group, s->fullName);
        const QRect r = md.bounds(group);
        md.moveBy(group, rounded(X - (r.left() + r.right()) / 2.0),
                  rounded(Y - (r.top() + r.bottom()) / 2.0));
    }
    md.endStep();
    txt_ModuleName->setText(s->fullName);
    session_.UserEdited = true;
}

void SystemModelGUI::DrawObject(int index, int x, int y) {
    DiagramScene& md = canvas();
    const qint32 X = md.toDrawingX(x);
    const qint32 Y = md.toDrawingY(y);
    md.clearSelection();
    const DiagramShapeSizes sizes = diagramShapeSizes(screenWidthTwips(session_));
    const qint32 w = sizes.side;
    md.beginStep(QStringLiteral("Shape"));
    int added = 0;
    switch (index) {
        case 2:
            added = md.addObject(DiagramKind::Rectangle, X, Y, X + w, Y + w);
            break;
        case 3: {
            const qint32 h = rounded(w / 2.0);
            added = md.addObject(DiagramKind::RoundedRectangle, X, Y, X + w, Y + h);
            md.setCorners(added, rounded(w / 6.0), rounded(h / 6.0));
            break;
        }
        case 0:
            added = md.addObject(DiagramKind::Ellipse, X, Y, X + w, Y + w);
            break;
        case 201: {
            const qint32 d = sizes.smallDiameter;
            added = md.addObject(DiagramKind::Ellipse, X, Y, X + d, Y + d);
            break;
        }
        case 100: {
            const qint32 top = Y - rounded(w / 2.0);
            const int t = md.addObject(DiagramKind::Triangle, X, top, X + w, top + w);
            md.select(t);
            md.arrange(DiagramArrange::RotateRight);
            break;
        }
        default:
            break;
    }
    if (added) {
        md.restyle({added}, [](DiagramStyle& s) { s.lineWidth = 1; });
        const QRect r = md.bounds(added);
        md.moveBy(added, rounded(X - (r.left() + r.right()) / 2.0),
                  rounded(Y - (r.top() + r.bottom()) / 2.0));
    }
    md.endStep();
}

void SystemModelGUI::pnl_Grid_Click() {
    SnapToGrid = !SnapToGrid;
    pnl_Grid->setChecked(SnapToGrid);
    canvas().setSnapToGrid(SnapToGrid);
    canvas().setGrid(16 * session_.TwipsPerPixelX, 16 * session_.TwipsPerPixelY);
    MetaDraw->viewport()->update();
}

// ---- drawing tools ----

void SystemModelGUI::cmdEdit_Click(int index) {
    DiagramScene& md = canvas();
    DiagramStyle& next = md.nextStyle();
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
            next.textLayout = 3;
            next.lineColour = kDiagramWhite;
            md.setEditMode(DiagramEditMode::PlaceText);
            break;
        default:
            md.clearSelection();
            md.setEditMode(index);
    }
}

namespace {
// The first selected object's style, or nothing.
const DiagramStyle* firstStyle(DiagramScene& md) {
    const DiagramNode* n = md.node(md.walkFirstSelected());
    return n ? &n->object.style : nullptr;
}
}  // namespace

void SystemModelGUI::cmdFontBold_Click() {
    if (const DiagramStyle* s = firstStyle(canvas())) {
        const bool on = !s->bold;
        canvas().restyleSelection([on](DiagramStyle& st) { st.bold = on; });
    }
}

void SystemModelGUI::cmdFontItalic_Click() {
    if (const DiagramStyle* s = firstStyle(canvas())) {
        const bool on = !s->italic;
        canvas().restyleSelection([on](DiagramStyle& st) { st.italic = on; });
    }
}

void SystemModelGUI::cmdFontUnderline_Click() {
    if (const DiagramStyle* s = firstStyle(canvas())) {
        const bool on = !s->underline;
        canvas().restyleSelection([on](DiagramStyle& st) { st.underline = on; });
    }
}

void SystemModelGUI::cmdFontJustify_Click(int index) {
    DiagramScene& md = canvas();
    const DiagramStyle* first = firstStyle(md);
    if (!first)
        return;
    switch (index) {
        case 0:
        case 1:
        case 2:
            md.restyleSelection([index](DiagramStyle& s) { s.textAlignment = index; });
            break;
        case 3: {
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
                const QRect t =
                    fm.boundingRect(QRect(0, 0, 1 << 24, 1 << 24), Qt::AlignLeft, n->object.text);
                const QRect r = md.bounds(h);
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

void SystemModelGUI::cmdAlign_Click(int index) {
    if (index != 0 && index != 1)
        return;
    DiagramScene& md = canvas();
    const int n = md.selectedCount();
    if (n < 2)
        return;
    const bool middle = index == 0;
    float sum = 0.0f;
    for (int h = md.walkFirstSelected(), i = 0; h && i < n; h = md.walkNextSelected(), ++i) {
        const QRect r = md.bounds(h);
        sum += middle ? float((r.top() + r.bottom()) / 2.0) : float((r.left() + r.right()) / 2.0);
    }
    const double c = double(sum / float(n));
    md.beginStep(QStringLiteral("Align"));
    for (int h = md.walkFirstSelected(), i = 0; h && i < n; h = md.walkNextSelected(), ++i) {
        const QRect r = md.bounds(h);
        if (middle) {
            const qint32 height = r.top() - r.bottom();
            const qint32 y1 = rounded(c + height / 2.0);
            md.setBounds(h, r.left(), y1, r.right(), y1 - height);
        } else {
            const qint32 width = r.right() - r.left();
            const qint32 x1 = rounded(c - width / 2.0);
            md.setBounds(h, x1, r.top(), x1 + width, r.bottom());
        }
    }
    md.endStep();
}

void SystemModelGUI::cmdGroup_Click(int index) {
    if (index == 0) {
        canvas().arrange(DiagramArrange::Group);
    } else if (index == 1) {
        canvas().arrange(DiagramArrange::Ungroup);
        cmdEdit_Click(11);
    }
}

void SystemModelGUI::cmdOrder_Click(int index) {
    static constexpr DiagramArrange kOrder[] = {
        DiagramArrange::BringToFront, DiagramArrange::SendToBack, DiagramArrange::BringForward,
        DiagramArrange::SendBackward};
    if (index >= 0 && index < 4)
        canvas().arrange(kOrder[index]);
}
