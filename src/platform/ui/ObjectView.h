#pragma once
// The view of an object pop-up: the one document the window holds, drawn in
// a container rectangle of its own, with the two scroll bars and the corner
// panel between them, nine zoom steps and the two fittings (the object to the
// view, the window to the object). Pictures (anything QImageReader reads, SVG
// included) are drawn scaled; any other document shows its icon and name.
//
// The container is logical: its rectangle may be larger than the view, which
// shows the part the scroll bars select. Sizes are pixels.
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "platform/ObjectDocument.h"

class QFileSystemWatcher;
class QMimeData;
class QScrollBar;
class QTemporaryDir;

class ObjectView final : public QWidget {
    Q_OBJECT

public:
    enum class SizeMode { Clip = 0, Stretch = 1, Natural = 2 };
    static constexpr int kZoomSteps = 9;
    static double zoomFactorOfStep(int step);    // 0.25 .. 4; 1 for a step out of range
    static QString zoomCaptionOfStep(int step);  // "25%" .. "400%"
    // The step whose factor is exactly factor; -1 when none is.
    static int zoomStepOfFactor(double factor);

    explicit ObjectView(QWidget* parent = nullptr);
    ~ObjectView() override;

    // ---- the document ----
    const ObjectDocument& document() const { return document_; }
    // Holds the document (or nothing, for an empty one); the container keeps
    // its rectangle. False when it claims to be a picture that cannot be
    // read: it is kept whole all the same and shown by its icon.
    bool setDocument(const ObjectDocument& document);
    void clear();
    bool isEmpty() const { return document_.isEmpty(); }
    bool isPicture() const { return !picture_.isNull() || svg_; }
    // The size the document has at 100 %.
    QSize naturalSize() const;

    // ---- the container ----
    QRect container() const { return container_; }
    void setContainer(const QRect& rect);
    SizeMode sizeMode() const { return sizeMode_; }
    // Natural gives the container the document's natural size.
    void setSizeMode(SizeMode mode);

    // ---- zoom ----
    double zoomFactor() const { return zoomFactor_; }
    void setZoomFactor(double factor) { zoomFactor_ = factor; }
    int checkedZoomStep() const { return checkedStep_; }
    // Clears the check mark of every step (the next Zoom In applies 100 %).
    void clearZoomCheck();
    void applyZoom(int step);
    void zoomIn();
    void zoomOut();
    // Fits the object into the view and picks the nearest step; false when
    // the container has no size (nothing is changed then).
    bool autosizeObject();
    // Fits the window to the object within the screen: the window is
    // maximized when the object is larger than the screen allows.
    void autosizeWindow();
    void resetImage();
    // After a View command: the container back at the top left, the bars
    // placed again.
    void homeContainer();

    // ---- flags of the window's loading and sizing ----
    bool sizing() const { return sizing_; }
    void setSizing(bool sizing) { sizing_ = sizing; }
    bool forceResize() const { return forceResize_; }
    void setForceResize(bool force) { forceResize_ = force; }
    // While paused a resize of the view leaves the bars as they are.
    void setResizePaused(bool paused) { resizePaused_ = paused; }

    // ---- scroll bars ----
    QScrollBar* verticalBar() const { return vScroll_; }
    QScrollBar* horizontalBar() const { return hScroll_; }
    QWidget* cornerPanel() const { return corner_; }
    void updateScrollBars();
    void hideScrollBars();

    // ---- clipboard ----
    // The forms of the clipboard's contents that can become a document.
    QStringList pasteForms(const QMimeData* data) const;
    bool canPaste(const QMimeData* data) const { return !pasteForms(data).isEmpty(); }
    // The document of one form; false with a message when it cannot be read.
    bool documentFromClipboard(const QMimeData* data, const QString& form, ObjectDocument& out,
                               QString& message) const;
    // The document as the clipboard carries it.
    QMimeData* mimeData() const;

    // ---- the document's own program ----
    // Hands the desktop a temporary copy of the document (never the user's
    // own file) and watches that copy: when the program saves it, the
    // document takes the new bytes and updated(0) is sent. False with the
    // reason when the document is a program or the copy cannot be written.
    bool openInApplication(const QString& folder, QString& reason);
    // The copy handed to the desktop; empty before.
    QString applicationCopy() const;
    // Removes the copy and its folder and stops watching it.
    void releaseApplicationCopy();

    // The picture of the object as shown, at its displayed size.
    QImage objectPicture() const;

signals:
    // The program of the document changed it (0), as a container tells.
    void updated(int code);
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void decode();
    void scrolled();
    void applicationCopyChanged();
    void paintDocument(QPainter& p, const QRect& target) const;
    QRect visibleArea() const;

    ObjectDocument document_;
    QImage picture_;  // a raster picture, decoded once
    bool svg_ = false;
    QSize svgSize_;
    QRect container_;
    SizeMode sizeMode_ = SizeMode::Stretch;
    double zoomFactor_ = 1.0;
    int checkedStep_ = -1;
    bool sizing_ = false;
    bool forceResize_ = false;
    bool resizePaused_ = false;
    QScrollBar* vScroll_ = nullptr;
    QScrollBar* hScroll_ = nullptr;
    QWidget* corner_ = nullptr;
    // The picture at the container's size, made when it is first painted.
    mutable QImage scaled_;
    std::unique_ptr<QTemporaryDir> copyFolder_;
    QString copyPath_;
    QFileSystemWatcher* watcher_ = nullptr;
};
