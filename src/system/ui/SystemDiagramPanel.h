#pragma once
// The diagram of the System GUI window: the canvas with its blocks, what a
// drop from the palettes draws on it, the keys that move or delete the
// selection, the blocks' module numbers and names, and the diagram files
// (opened, saved, handed over with the analysis through its temporary file).
#include <QObject>
#include <QPicture>
#include <QRect>
#include <functional>
#include <vector>

#include "platform/DiagramFile.h"

class DiagramCanvas;
class DiagramScene;
class QWidget;
struct Analysis;
struct Session;
struct Settings;

class SystemDiagramPanel final : public QObject {
    Q_OBJECT
public:
    // Places a control of the window's body at its design place (twips).
    using Placer = std::function<void(QWidget*, const QRect&)>;
    SystemDiagramPanel(Analysis& analysis, Session& session, const Settings& settings,
                       QWidget* body, const Placer& place, QObject* parent);

    DiagramCanvas& view() const { return *MetaDraw; }
    DiagramScene& scene() const;
    // True while a diagram file is being read into the canvas.
    bool loading() const { return loading_; }
    // The picture of the diagram shown, with its extents in twips.
    QPicture diagramPicture(QRect& extents) const;

    // ---- the canvas ----
    void MetaDraw_KeyDown(int key, Qt::KeyboardModifiers shift);
    void MetaDraw_KeyUp(int key, Qt::KeyboardModifiers shift);
    void ClearDiagramSelection();
    // A palette item drawn at x, y (pixels of the canvas).
    void DrawSymbol(const QString& key, double x, double y);
    void DrawObject(int index, int x, int y);
    // Selects the blocks whose attribute `key` is `value`; false when none.
    bool FindDiagramObject(const QString& key, const QString& value);
    // The blocks' names into the module table; the chain reaches the
    // highest block numbered.
    void ReadModuleNamesFromDiagram();
    void ResetDiagramPage();
    // The whole diagram as a picture on the clipboard.
    void mnu_CopyImage_Click();
    // 0 to 8: 25, 50, 75, 100, 125, 150, 200, 300, 400 per cent.
    void mnu_Zoom_Click(int index);

    // ---- the diagram files ----
    // 0 New, 1 Open, 2 Save, 3 Save As Diagram; false when the diagram was
    // not saved (cancelled or refused).
    bool cmd_FileGUI_Click(int index);
    // The analysis's diagram, kept meanwhile in the temporary file.
    void loadAnalysisDiagram();
    void ResetDiagramCanvas();
    // Writes the canvas to T (SystemDiagramTempPath); false, the user told,
    // when it cannot.
    bool keepDiagram();
    // False, the user told, when the file cannot be written.
    bool writeDiagram(const QString& path);

signals:
    // New Diagram empties the canvas as Clear Diagram does.
    void clearRequested();
    // A diagram file was read into the canvas; its blocks are read next.
    void diagramOpened();
    // The opened diagram's blocks were read: the edit tool is chosen.
    void selectToolRequested();
    // The blocks of an opened diagram changed the chain's length.
    void moduleCountChanged();
    // A symbol was drawn: its name is the module's name.
    void symbolDrawn(const QString& fullName);

private:
    // A canvas changed since its last load or save is offered for saving;
    // false when the user cancelled or the save did not happen.
    bool askToSaveDiagram();
    void markDiagramChange();

    Analysis& analysis_;
    Session& session_;
    const Settings& settings_;
    DiagramCanvas* MetaDraw = nullptr;
    bool loading_ = false;
    std::vector<DiagramObject> savedObjects_;   // at the last load or save
    std::vector<DiagramObject> loadedObjects_;  // as the analysis handed it over
    // The analysis's diagram file could not be read: kept as it is until
    // something is drawn.
    bool diagramUnread_ = false;
    QString unreadDiagramPath_;
};

// Pasted copies on a scratch canvas stand for no module: the selected
// objects lose their "Number" and "Name" attributes.
void ClearSelectedObjectKeys(DiagramScene& scene);
