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
#include "system/ui/DiagramToolsPanel.h"
#include "system/ui/SymbolPalettePanel.h"
#include "system/ui/SystemDiagramTools.h"
#include "system/ui/SystemDiagramPanel.h"
#include "system/ui/ModuleEquationsPanel.h"
#include "system/ui/ModuleIdentityPanel.h"
#include "system/ui/SystemModelGUI.h"
#include "system/ui/SystemViewShared.h"
#include "ui/EditMenuState.h"
#include "ui/MenuTree.h"

namespace {

// Rounds by the current floating-point mode, which is half to even unless changed: 2.5 gives 2 and
// 3.5 gives 4. Converting a value outside the qint32 range is undefined, so a caller has to bound
// it first, as MetaDraw_DragDrop does.
qint32 rounded(double v) {
    return qint32(std::nearbyint(v));
}

}  // namespace

// ---- the canvas's events ----

void SystemModelGUI::MetaDraw_ObjectSelected() {
    // Brings the identity boxes, the module panel, the group buttons, the window title and the
    // menus in line with the selection. Two modes are kept: while text is being placed nothing
    // here runs, and connector drawing goes on through selections instead of falling back to
    // Select.
    DiagramScene& md = canvas();
    if (md.editMode() == DiagramEditMode::PlaceText)
        return;
    if (md.editMode() != DiagramEditMode::DrawConnector)
        md.setEditMode(DiagramEditMode::Select);
    identity_->setModuleNumberEnabled(true);
    identity_->setModuleNameEnabled(true);
    identity_->clearMeasArea();
    const int n = md.selectedCount();
    const bool objects = md.objectCount() != 0;
    if (n >= 2) {
        tools_->setGroupPictures(true, false);
    } else if (n == 1) {
        tools_->setGroupPictures(false, true);
    } else if (objects) {
        findMenuItem(MenuBar, QStringLiteral("mnu_FreeObject"))->setVisible(false);
        tools_->setGroupPictures(false, false);
        // Reached only with nothing selected on a drawing that has objects. On an empty drawing
        // none of the three branches runs, so the current row and the buttons stay as they were.
        session_.CurrentModuleRow = 0;
    }
    const auto emptyBoxes = [this](bool enabled) {
        identity_->setModuleNumber(QString());
        identity_->setModuleName(QString());
        identity_->setModuleNumberEnabled(enabled);
        identity_->setModuleNameEnabled(enabled);
    };
    // The emptied panel stands for no module: a number typed next must not
    // commit its empty grid into the module shown before.
    const auto clearPanel = [this] {
        ClearModulePanel();
        session_.CurrentModule = 0;
    };
    // Nothing selected leaves both boxes open for typing, while a selected text object, below,
    // closes them because it can carry no module.
    if (n == 0 && objects) {
        emptyBoxes(true);
        ClearModulePanel();
        setWindowTitle(session_.AnalysisFileName);
        session_.CurrentModule = 0;
    } else if (n == 1) {
        const int kind = md.kind(md.selection().front());
        if (kind == DiagramKind::TextLike) {
            emptyBoxes(false);
            clearPanel();
        } else if (kind == DiagramKind::Text) {
            // Only this kind of text has its font shown in the tools panel; the TextLike kind
            // leaves the font controls as they are.
            const DiagramStyle style = md.node(md.walkFirstSelected())->object.style;
            tools_->showTextFont(style);
            emptyBoxes(false);
            clearPanel();
        } else {
            const int h = md.walkFirstSelected();
            identity_->setModuleNumber(md.attribute(h, QStringLiteral("Number")).trimmed());
            identity_->setModuleName(md.attribute(h, QStringLiteral("Name")).trimmed());
            // From 1 up the block takes the same path as a click on that module's cell in the
            // module grid. Anything lower empties the panel, so that the grid of the module shown
            // before does not stay beside this block.
            const int m = diagramModuleNumber(identity_->moduleNumber());
            if (m >= 1) {
                ss_modules_CellClicked(1, m);
            } else {
                identity_->clearMeasArea();
                clearPanel();
            }
            // The range check guards the index into the path table. Number 0 passes it too: the
            // panel has been emptied by then, but the title is still made from entry 0. A number
            // above 13 leaves the title unchanged.
            if (m >= 0 && m <= 13) {
                const QString path = session_.ModuleFilePath[std::size_t(m)];
                setWindowTitle(path == QLatin1String("(Untitled)")
                               ? session_.AnalysisFileName
                               : session_.AnalysisFileName + QStringLiteral("  -  Module File:  ") +
                                     path);
            }
        }
    } else {
        // Two or more selected objects come here, and so does an empty drawing with none. The
        // boxes are emptied but stay enabled, and the title is not touched.
        identity_->setModuleNumber(QString());
        identity_->setModuleName(QString());
        clearPanel();
    }
    UpdateEditMenu();
    UpdateToolsMenu();
    if (n == 0)
        tab_Views_TabClicked(tab_Views->currentIndex());
}

void SystemModelGUI::SetSelectedObjectKey(const QString& key, const QString& text) {
    DiagramScene& md = canvas();
    if (md.selectedCount() != 1)
        return;
    // The attribute is written first and then read back, so the tests below judge what the block
    // now holds. A Number that gives no positive module, or an empty Name, stays on the block but
    // never reaches the panel.
    const int h = md.walkFirstSelected();
    md.setAttribute(h, key, text);
    if (key == QLatin1String("Number")) {
        if (diagramModuleNumber(md.attribute(h, key)) > 0) {
            session_.UserEdited = true;
            identity_->setModuleNumber(text);
            // The box is filled before this call, which is the same handler that runs when the
            // panel reports an entered number.
            txt_ModuleNumber_LostFocus();
        }
    } else if (key == QLatin1String("Name") && !md.attribute(h, key).isEmpty()) {
        session_.UserEdited = true;
        identity_->setModuleName(text);
        identity_->markModuleNameTyped();
        txt_ModuleName_LostFocus();
    }
}

void SystemModelGUI::MetaDraw_DragDrop(const QString& source, double x, double y) {
    // The drop arrives in twips and the drawing calls take pixels: at 15 twips per pixel, 3000
    // becomes 200.
    const double px = x / session_.TwipsPerPixelX;
    const double py = y / session_.TwipsPerPixelY;
    // Beside the page (the grey beyond it) nothing is drawn.
    const QSize page = canvas().pageSize();
    // Written as a negated "less than" so that NaN is turned away as well as huge or infinite
    // values. It has to come before rounded(), whose integer conversion needs a bounded number.
    if (!(std::fabs(px) < 1e6 && std::fabs(py) < 1e6))
        return;
    const qint32 X = canvas().toDrawingX(rounded(px));
    const qint32 Y = canvas().toDrawingY(rounded(py));
    // X and Y serve only this test; the drawing calls below get the pixel position. A page side of
    // zero or less sets no limit in that direction, and a drop exactly on the edge still counts as
    // on the page.
    if (X < 0 || Y < 0 || (page.width() > 0 && X > page.width()) ||
        (page.height() > 0 && Y > page.height()))
        return;
    if (source.startsWith(QLatin1String("shape:"))) {
        diagram_->DrawObject(source.mid(6).toInt(), rounded(px), rounded(py));
        canvas().setEditMode(DiagramEditMode::Select);
    } else if (source.startsWith(QLatin1String("symbol:"))) {
        const QString name = source.mid(7);
        // A bare "symbol:" names nothing, so the palette is asked which symbol is being dragged.
        diagram_->DrawSymbol(name.isEmpty() ? palettes_->dragSymbolName() : name, px, py);
        canvas().clearSelection();
        identity_->setModuleNumber(QString());
    }
}

void SystemModelGUI::MetaDraw_LostFocus() {
    findMenuItem(MenuBar, QStringLiteral("mnu_UpdateLibrary"), 0)->setEnabled(false);
    findMenuItem(MenuBar, QStringLiteral("mnu_UpdateLibrary"), 1)->setEnabled(false);
    findMenuItem(MenuBar, QStringLiteral("mnu_EditModule"), 1)->setEnabled(false);
    findMenuItem(MenuBar, QStringLiteral("mnu_EditModule"), 2)->setEnabled(false);
}

void SystemModelGUI::MetaDraw_Notify() {
    // While a diagram loads, while something is selected or while the picker is empty, the picked
    // parameter is kept.
    if (!diagram_->loading() && canvas().selectedCount() == 0 && cbo_ParamName->count() > 0) {
        equationsPanel_->forgetPickedParameter();
    }
}
