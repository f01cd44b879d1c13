// The System GUI window's diagram: the canvas's keys and drops, the link of
// its blocks to the modules, and its files.
#include "system/ui/SystemDiagramPanel.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "document/AnalysisDocument.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/DiagramCanvas.h"
#include "platform/ui/DiagramPainting.h"
#include "system/DiagramHandOver.h"
#include "system/DiagramPage.h"
#include "system/DiagramSymbols.h"
#include "core/ModuleTables.h"
#include "system/ui/SystemModelGUILayout.h"

namespace {

const QString kDiagramFilter = QStringLiteral("System GUI Files (*.mdr)|*.mdr");
const QString kNumberKey = QStringLiteral("Number");
const QString kNameKey = QStringLiteral("Name");

// A blank or whitespace-only path counts as untitled, and so does the exact kUntitled text. The
// answer decides whether Save can write straight to the path or has to ask for a name first.
bool untitled(const QString& path) {
    return path.trimmed().isEmpty() || path == kUntitled;
}

// Rounds by the current floating-point mode, which by default takes halves to the even neighbour:
// 2.5 gives 2 and 3.5 gives 4.
qint32 rounded(double v) {
    return qint32(std::nearbyint(v));
}

// The screen's width in twips, as the shape sizes follow it.
int screenWidthTwips(const Session& session) {
    // Without a primary screen a width of 1024 pixels stands in, so that the shape sizes never
    // start from zero pixels. At 15 twips a pixel that makes 15360.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return (screen ? screen->geometry().width() : 1024) * session.TwipsPerPixelX;
}

int screenHeightTwips(const Session& session) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return (screen ? screen->geometry().height() : 768) * session.TwipsPerPixelY;
}

// The file dialog of the diagram files, on the open diagram unless untitled.
FileDialogRequest diagramFileRequest(const Session& session, const QString& title) {
    FileDialogRequest request;
    request.title = title;
    request.filter = kDiagramFilter;
    request.fileName =
        untitled(session.SystemDiagramOpenPath) ? QString() : session.SystemDiagramOpenPath;
    return request;
}

}  // namespace

SystemDiagramPanel::SystemDiagramPanel(Analysis& analysis, Session& session,
                                       const Settings& settings, QWidget* body,
                                       const Placer& place, QObject* parent)
    : QObject(parent), analysis_(analysis), session_(session), settings_(settings) {
    MetaDraw = new DiagramCanvas(session_.TwipsPerPixelX, session_.TwipsPerPixelY, body);
    MetaDraw->setObjectName(QStringLiteral("MetaDraw"));
    place(MetaDraw, guidesign::kCanvas);
    // The arrow keys act on the press and Delete on the release, so each has its own handler.
    connect(MetaDraw, &DiagramCanvas::keyDown, this, &SystemDiagramPanel::MetaDraw_KeyDown);
    connect(MetaDraw, &DiagramCanvas::keyUp, this, &SystemDiagramPanel::MetaDraw_KeyUp);
}

DiagramScene& SystemDiagramPanel::scene() const {
    return MetaDraw->model();
}

// Tells the user of a failure itself, so that callers only pass the false on. It touches neither
// the open path nor the saved snapshot: each caller renews what applies to it once the write has
// succeeded.
bool SystemDiagramPanel::writeDiagram(const QString& path) {
    QString message;
    if (scene().save(path, message))
        return true;
    MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("File Write Error"));
    return false;
}

// True means the caller may go on and replace the diagram: nothing has changed since the last
// snapshot, the user answered No, or Yes led to a completed Save. Cancel, a failed write and a
// Save As dialog that was dismissed all give false.
bool SystemDiagramPanel::askToSaveDiagram() {
    if (scene().data().objects == savedObjects_)
        return true;
    const QString name = untitled(session_.SystemDiagramOpenPath)
                             ? QStringLiteral("the diagram")
                             : QDir::toNativeSeparators(session_.SystemDiagramOpenPath);
    const MsgAnswer a =
        MsgBox(QStringLiteral("Save changes to ") + name + QStringLiteral("?"),
               MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Save Diagram?"));
    if (a == MsgAnswer::Cancel)
        return false;
    return a == MsgAnswer::No || cmd_FileGUI_Click(2);
}

// Runs New (0), Open (1), Save (2) or Save As (3) and returns true only when the command went
// through. It calls itself: New and Open can reach Save through askToSaveDiagram, and Save goes on
// to Save As for an untitled diagram.
bool SystemDiagramPanel::cmd_FileGUI_Click(int index) {
    // A text still being edited in place has to reach the scene first, or the comparison with the
    // snapshot and the file written would both miss it.
    MetaDraw->commitTextEditing();
    switch (index) {
        case 0:
            if (!askToSaveDiagram())
                return false;
            analysis_.system.SystemDiagramTitle = kUntitled;
            session_.SystemDiagramOpenPath = kUntitled;
            // The canvas is cleared by whoever handles this signal, not here. The snapshot becomes
            // empty right after it, so the scene must be empty by then for the new diagram to
            // count as unchanged.
            emit clearRequested();
            savedObjects_.clear();
            return true;
        case 1: {
            if (!askToSaveDiagram())
                return false;
            FileDialogRequest request =
                diagramFileRequest(session_, QStringLiteral("Open System GUI File"));
            request.mustExist = true;
            const std::optional<QString> chosen = ui().openFileName(request);
            ui().processEvents();
            if (!chosen || chosen->isEmpty())
                return false;
            // A file that is not a diagram leaves the canvas and the path as
            // they were: the next Save never writes over it.
            QString message;
            if (!scene().load(*chosen, message)) {
                MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation,
                       QStringLiteral("File Read Error"));
                return false;
            }
            // The path changes only after a successful load. The session's page size is then
            // applied over whatever the load has set.
            session_.SystemDiagramOpenPath = *chosen;
            scene().setPageSize(QSize(session_.DiagramPageWidth, session_.DiagramPageHeight));
            emit diagramOpened();
            ui().processEvents();
            loading_ = true;
            // Remembered so that the count change is announced only when the blocks really altered
            // it. With one module and named blocks numbered 2 and 4, the count goes from 1 to 4
            // and the signal is sent.
            const int before = analysis_.system.ModuleCount;
            if (analysis_.system.ModuleCount == 1)
                ReadModuleNamesFromDiagram();
            loading_ = false;
            emit selectToolRequested();
            // Taken after diagramOpened and selectToolRequested, so that anything their direct
            // handlers do to the objects belongs to the saved state and does not cause a question
            // later.
            savedObjects_ = scene().data().objects;
            if (analysis_.system.ModuleCount != before)
                emit moduleCountChanged();
            return true;
        }
        case 2:
            if (!untitled(session_.SystemDiagramOpenPath)) {
                if (!writeDiagram(session_.SystemDiagramOpenPath))
                    return false;
                savedObjects_ = scene().data().objects;
                return true;
            }
            // With no file name yet, Save becomes Save As, and a dismissed dialog there makes this
            // Save fail as well.
            return cmd_FileGUI_Click(3);
        case 3: {
            FileDialogRequest request =
                diagramFileRequest(session_, QStringLiteral("Save File As"));
            request.folder = QDir::currentPath();
            request.promptOverwrite = true;
            std::optional<QString> chosen = ui().saveFileName(request);
            if (!chosen || chosen->isEmpty())
                return false;
            QString path = *chosen;
            // Only a name without any suffix gets one, in the same folder: "plant" becomes
            // "plant.mdr", while "plant.txt" and "plant.v2" stay as typed.
            if (QFileInfo(path).suffix().isEmpty())
                path = QFileInfo(path).dir().filePath(
                    withFileExtension(QFileInfo(path).fileName(), QStringLiteral("mdr")));
            if (!writeDiagram(path))
                return false;
            // Path and snapshot move on only after the write, so a failed Save As leaves the
            // diagram under its former name and still marked as changed.
            session_.SystemDiagramOpenPath = path;
            savedObjects_ = scene().data().objects;
            return true;
        }
        default:
            return false;
    }
}


// Brings in the diagram that belongs to the analysis, with three outcomes. Without a file the
// temporary diagram is reset; a readable file is loaded and copied to the temporary path; an
// unreadable one is remembered, so that keepDiagram can hand its path back.
void SystemDiagramPanel::loadAnalysisDiagram() {
    const QString temp = TemporaryDiagramPath(settings_);
    diagramUnread_ = false;
    unreadDiagramPath_.clear();
    scene().clear();
    if (untitled(session_.SystemDiagramTempPath) ||
        !QFileInfo(session_.SystemDiagramTempPath).isFile()) {
        ResetTemporaryDiagram(session_, settings_);
    } else {
        QString message;
        loading_ = true;
        // Kept as a copy because the session's path is pointed at the temporary file below, while
        // the file comparison and the unread path still need the source.
        const QString from = session_.SystemDiagramTempPath;
        if (scene().load(from, message)) {
            scene().setPageSize(QSize(session_.DiagramPageWidth, session_.DiagramPageHeight));
            // The blocks name a chain of one module only, as Open Diagram
            // does: a longer chain never shrinks to the blocks drawn.
            if (analysis_.system.ModuleCount <= 1)
                ReadModuleNamesFromDiagram();
            session_.SystemDiagramTempPath = temp;
            // Failing here is told at the unload, which writes it again.
            QDir().mkpath(QFileInfo(temp).absolutePath());
            QString ignored;
            // When the diagram was loaded from the temporary file itself, there is nothing to
            // copy.
            if (!isSameFile(from, temp))
                scene().save(temp, ignored);
        } else {
            // The analysis's file stays as it is: nothing is written over it.
            MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation,
                   QStringLiteral("File Read Error"));
            // The flag and the path belong together: unreadDiagramPath_ is read only while
            // diagramUnread_ is set.
            diagramUnread_ = true;
            unreadDiagramPath_ = from;
            session_.SystemDiagramTempPath = temp;
        }
        loading_ = false;
    }
    // Both snapshots start out equal but part later. savedObjects_ follows the diagram's own file
    // and decides the save question, while loadedObjects_ follows the analysis's copy and decides
    // whether the analysis has changed.
    loadedObjects_ = savedObjects_ = scene().data().objects;
}

// Empties the diagram without asking, so a caller that wants to offer a save has to do so
// beforehand. Both snapshots are emptied to match the cleared scene.
void SystemDiagramPanel::ResetDiagramCanvas() {
    scene().clear();
    ResetDiagramPage();
    ResetTemporaryDiagram(session_, settings_);
    diagramUnread_ = false;
    loadedObjects_.clear();
    savedObjects_.clear();
}

// Compares with loadedObjects_ and not savedObjects_, so saving the diagram to a file of its own
// does not hide the change from the analysis. The flag is only ever set here, never cleared.
void SystemDiagramPanel::markDiagramChange() {
    // The diagram goes with the analysis: a changed one is a changed analysis.
    if (scene().data().objects != loadedObjects_)
        session_.AnalysisChanged = true;
}

// Writes the diagram to the temporary path for the analysis to take along. False means the write
// failed and the user has been told.
bool SystemDiagramPanel::keepDiagram() {
    MetaDraw->commitTextEditing();
    // Start-up always names the home folder; without one there is no place.
    if (settings_.HomeFolder.isEmpty())
        return true;
    // Has to run before loadedObjects_ is renewed at the end; after that the two would be equal
    // and the change would go unnoticed.
    markDiagramChange();
    // An unreadable diagram of the analysis, nothing drawn since: the file
    // stays the analysis's diagram, untouched.
    if (diagramUnread_ && scene().objectCount() == 0) {
        // Gives the session back the original path, which loadAnalysisDiagram had replaced with
        // the temporary one.
        session_.SystemDiagramTempPath = unreadDiagramPath_;
        return true;
    }
    const QString temp = TemporaryDiagramPath(settings_);
    QDir().mkpath(QFileInfo(temp).absolutePath());
    session_.SystemDiagramTempPath = temp;
    if (!writeDiagram(temp))
        return false;
    diagramUnread_ = false;
    loadedObjects_ = scene().data().objects;
    return true;
}

// Moves the selected objects by one grid step when snapping is on, otherwise by one pixel. With
// snapping off and 15 twips a pixel, Down takes a top edge from 100 to 115.
void SystemDiagramPanel::MetaDraw_KeyDown(int key, Qt::KeyboardModifiers shift) {
    if (key != Qt::Key_Left && key != Qt::Key_Up && key != Qt::Key_Right && key != Qt::Key_Down)
        return;
    // The keypad modifier is not in this mask, so arrows that Qt reports with it still move the
    // selection.
    if (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return;
    DiagramScene& md = scene();
    const int n = md.selectedCount();
    if (n == 0)
        return;
    const int dx = md.snapToGrid() ? md.gridX() : session_.TwipsPerPixelX;
    const int dy = md.snapToGrid() ? md.gridY() : session_.TwipsPerPixelY;
    // One step spans the whole loop, so the objects move together as a single "Move". The early
    // returns all stand before it, which keeps beginStep and endStep paired.
    md.beginStep(QStringLiteral("Move"));
    int h = md.walkFirstSelected();
    // The count is taken before the walk, and a zero handle ends it early should the selection run
    // out.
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

void SystemDiagramPanel::MetaDraw_KeyUp(int key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Delete)
        ClearDiagramSelection();
}

void SystemDiagramPanel::ClearDiagramSelection() {
    // A text being edited in place ends its edit first, so that the whole
    // selection goes and not only the objects before it.
    MetaDraw->commitTextEditing();
    scene().deleteSelection();
}

// Draws a symbol as a shape with a caption, groups the two and centres the group. A key without a
// shape draws nothing, but the selection is already cleared by then.
void SystemDiagramPanel::DrawSymbol(const QString& key, double x, double y) {
    DiagramScene& md = scene();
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
    // The rotation works on the selection, so the shape is selected before it and again after it,
    // ready for grouping. The caption is added later and therefore stays upright.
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
    // The box is set again after the text and the font, so that the caption ends on the intended
    // rectangle whatever those did to it.
    md.setBounds(caption, X, Y, X + s->width, Y + s->height);
    // Added to the selection rather than replacing it, because Group has to take in both the shape
    // and the caption.
    md.select(caption, true);
    md.arrange(DiagramArrange::Group);
    const int group = md.current();
    // The handle is checked before use, so that a grouping that yielded no group does not get
    // renamed or moved.
    if (md.contains(group) && md.kind(group) == DiagramKind::Group) {
        md.setText(group, s->fullName);
        const QRect r = md.bounds(group);
        // Shifts the group so that its middle lies on X and on the Y adjusted by diagramSymbolTop.
        // With edges at 1000 and 1599 and X at 1000, the middle is 1299.5 and the shift -300;
        // dividing by 2.0 keeps the half until the rounding.
        md.moveBy(group, rounded(X - (r.left() + r.right()) / 2.0),
                  rounded(Y - (r.top() + r.bottom()) / 2.0));
    }
    md.endStep();
    emit symbolDrawn(s->fullName);
    session_.UserEdited = true;
}

// Draws the plain shape that the tool index stands for, around the drop point. An index without a
// case adds nothing, though the selection is cleared all the same.
void SystemDiagramPanel::DrawObject(int index, int x, int y) {
    DiagramScene& md = scene();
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
            // Half as high as it is wide, with corners a sixth of each side: a width of 1200 gives
            // a height of 600 and corners of 200 by 100.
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
            // The triangle is centred vertically before it is turned: with w at 600 and Y at 1000
            // its box runs from 700 to 1300. Its handle does not go into `added`, so the restyling
            // and centring below pass it by.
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

// Selects every object that carries the value, not just the first. When none does, the earlier
// selection is gone and the edit mode stays as it was.
bool SystemDiagramPanel::FindDiagramObject(const QString& key, const QString& value) {
    DiagramScene& md = scene();
    md.clearSelection();
    const std::vector<int> found = md.findByAttribute(key, value);
    if (found.empty())
        return false;
    md.setSelection(found);
    md.setEditMode(DiagramEditMode::Select);
    return true;
}

// Copies the names of numbered blocks into the module table and sets the chain's length from the
// highest number. It can shorten the chain too, which is why callers check the module count first.
// Blocks 1 and 3 give a count of 3 and leave the name of module 2 alone; of two blocks with one
// number, the later one wins.
void SystemDiagramPanel::ReadModuleNamesFromDiagram() {
    DiagramScene& md = scene();
    int highest = 0;
    const int c = md.objectCount();
    for (int j = 1; j <= c; ++j) {
        const int h = md.handleAt(j);
        // A block without a name is passed over entirely, so its number does not lengthen the
        // chain either.
        const QString name = md.attribute(h, kNameKey).trimmed();
        if (name.isEmpty())
            continue;
        const int m = diagramModuleNumber(md.attribute(h, kNumberKey));
        // A number past the chain's last module names none: it would take a
        // slot the chain never reaches.
        if (m < 1 || m > kLastChainModule)
            continue;
        analysis_.system.SystemModuleTable.ModuleName[std::size_t(m)] = name;
        highest = std::max(highest, m);
    }
    // The chain reaches the highest block, so that none of them falls off.
    if (highest > 0)
        analysis_.system.ModuleCount = qint16(highest);
}

void SystemDiagramPanel::ResetDiagramPage() {
    MetaDraw->scrollToOrigin();
    scene().setPageSize(QSize(session_.DiagramPageWidth, session_.DiagramPageHeight));
    // SystemDiagramState holds the page height and SystemDiagramStateWidth the width, so the two
    // have to be set together.
    session_.SystemDiagramState = session_.DiagramPageHeight;
    session_.SystemDiagramStateWidth = session_.DiagramPageWidth;
}

QPicture SystemDiagramPanel::diagramPicture(QRect& extents) const {
    extents = MetaDraw->model().extents();
    return MetaDraw->model().picture();
}

// Copies the whole diagram, whatever is selected. If no image comes out, the clipboard keeps what
// it had.
void SystemDiagramPanel::mnu_CopyImage_Click() {
    DiagramScene& md = scene();
    std::vector<int> all;
    for (int j = 1; j <= md.objectCount(); ++j)
        all.push_back(md.handleAt(j));
    const QImage image = md.image(all);
    if (!image.isNull())
        QGuiApplication::clipboard()->setImage(image);
}

void SystemDiagramPanel::mnu_Zoom_Click(int index) {
    static constexpr int kPercent[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};
    // The bound has to match the table's length. Index 0 gives 25 percent, 3 gives 100 and 8 gives
    // 400; anything outside is ignored.
    if (index >= 0 && index < 9)
        MetaDraw->setZoom(kPercent[index]);
}

// Cuts the selected objects' link to their modules but leaves them drawn. With an empty name,
// ReadModuleNamesFromDiagram skips them from then on.
void ClearSelectedObjectKeys(DiagramScene& scene) {
    const int s = scene.selectedCount();
    if (s == 0)
        return;
    int h = scene.walkFirstSelected();
    for (int i = 0; i < s && h; ++i) {
        scene.setAttribute(h, kNumberKey, QString());
        scene.setAttribute(h, kNameKey, QString());
        h = scene.walkNextSelected();
    }
}
