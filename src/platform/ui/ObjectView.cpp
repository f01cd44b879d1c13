/*
 * Shows one document held in memory as a scaled picture or an icon sheet, and exchanges it with
 * the clipboard and desktop applications. decode turns document_ into picture_ or svgSize_, and
 * paintDocument draws into container_, the object's rectangle in view coordinates. Zooming sizes
 * container_ and runs updateScrollBars, which ends in scrolled, where the bars give container_ its
 * place. A copy opened in an application is watched, and its changes come back into document_.
 * Whatever replaces document_ has to call decode, or the old pixels stay.
 */
#include "platform/ui/ObjectView.h"

#include <QApplication>
#include <QBuffer>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QIcon>
#include <QImageReader>
#include <QMimeData>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QUrl>
#include <array>
#include <cmath>

#include "platform/TextFile.h"

namespace {

// Ascending, since autosizeObject takes the last factor not above its ratio; index 3 is 100 %,
// which zoomIn, zoomOut and resetImage use by number.
constexpr std::array<double, ObjectView::kZoomSteps> kFactors = {0.25, 0.5, 0.75, 1.0, 1.25,
                                                                 1.5,  2.0, 3.0,  4.0};
// What a document that is no picture takes at 100 %: room for its icon and name.
constexpr QSize kDocumentSize(240, 160);
// Larger displayed pictures are drawn from the decoded one at every paint
// instead of being kept scaled.
constexpr qint64 kScaledCacheLimit = 25'000'000;
const QString kObjectMime = QStringLiteral("application/x-velmoran-object");
const QString kFormObject = QStringLiteral("Velmoran Object");
const QString kFormPicture = QStringLiteral("Picture");
const QString kFormFile = QStringLiteral("File");

int rounded(double v) {
    return static_cast<int>(std::lround(v));
}

QString firstLocalFile(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile())
            return url.toLocalFile();
    }
    return {};
}

}  // namespace

double ObjectView::zoomFactorOfStep(int step) {
    return step >= 0 && step < kZoomSteps ? kFactors[std::size_t(step)] : 1.0;
}

QString ObjectView::zoomCaptionOfStep(int step) {
    return QString::number(rounded(zoomFactorOfStep(step) * 100)) + QLatin1Char('%');
}

int ObjectView::zoomStepOfFactor(double factor) {
    for (int i = 0; i < kZoomSteps; ++i)
        if (kFactors[std::size_t(i)] == factor)
            return i;
    return -1;
}

ObjectView::ObjectView(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    vScroll_ = new QScrollBar(Qt::Vertical, this);
    vScroll_->setObjectName(QStringLiteral("vScroll"));
    hScroll_ = new QScrollBar(Qt::Horizontal, this);
    hScroll_->setObjectName(QStringLiteral("hScroll"));
    corner_ = new QWidget(this);
    corner_->setObjectName(QStringLiteral("pnl_ScrollBlank"));
    corner_->setAutoFillBackground(true);
    vScroll_->setFixedWidth(bar);
    hScroll_->setFixedHeight(bar);
    corner_->setFixedSize(bar, bar);
    hideScrollBars();
    connect(vScroll_, &QScrollBar::valueChanged, this, [this] { scrolled(); });
    connect(hScroll_, &QScrollBar::valueChanged, this, [this] { scrolled(); });
}

ObjectView::~ObjectView() = default;

// ---- the document ----

bool ObjectView::setDocument(const ObjectDocument& document) {
    // The document is kept even when its picture cannot be decoded; the result only reports that.
    // container_ is left alone, so sizing takes a separate call.
    document_ = document;
    decode();
    update();
    return isPicture() || !document_.mediaType.startsWith(QLatin1String("image/"));
}

void ObjectView::clear() {
    document_ = {};
    decode();
    update();
}

// Drops the earlier results first, so a failed or non-image document leaves none behind. scaled_
// must go too: paintDocument compares only its size, and a new picture of equal size would
// otherwise show the old pixels.
void ObjectView::decode() {
    picture_ = QImage();
    svg_ = false;
    svgSize_ = {};
    scaled_ = QImage();
    if (!document_.mediaType.startsWith(QLatin1String("image/")))
        return;
    QByteArray bytes = document_.bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    if (reader.format() == "svg" || reader.format() == "svgz") {
        // An SVG gives only its size here; paintDocument renders it at the size needed, so
        // enlarging does not blur it. One without a usable size is shown like a document that is
        // no picture.
        svgSize_ = reader.size();
        svg_ = svgSize_.isValid() && !svgSize_.isEmpty();
        return;
    }
    // Applies the orientation stored in a photo, so naturalSize gives the turned width and height.
    reader.setAutoTransform(true);
    picture_ = reader.read();
}

QSize ObjectView::naturalSize() const {
    if (isEmpty())
        return {};
    if (!picture_.isNull())
        return picture_.size();
    if (svg_)
        return svgSize_;
    return kDocumentSize;
}

// ---- the container ----

void ObjectView::setContainer(const QRect& rect) {
    container_ = rect;
    update();
}

void ObjectView::setSizeMode(SizeMode mode) {
    sizeMode_ = mode;
    // Only Natural resizes container_; the other modes change just how paintDocument fills it.
    if (mode == SizeMode::Natural && !isEmpty())
        container_.setSize(naturalSize());
    update();
}

// ---- zoom ----

void ObjectView::clearZoomCheck() {
    checkedStep_ = -1;
}

// Starts from the natural size each time, so rounding does not build up: a 200 by 100 picture
// becomes 100 by 50 at step 1, then 150 by 75 at step 2. An empty view or a step outside the table
// changes nothing.
void ObjectView::applyZoom(int step) {
    if (isEmpty() || step < 0 || step >= kZoomSteps)
        return;
    checkedStep_ = step;
    zoomFactor_ = zoomFactorOfStep(step);
    // Natural serves only to put the natural size into container_; Stretch then lets the picture
    // follow the scaled rectangle.
    setSizeMode(SizeMode::Natural);
    const QSize natural = container_.size();
    sizeMode_ = SizeMode::Stretch;
    container_ = QRect(0, 0, rounded(natural.width() * zoomFactor_),
                       rounded(natural.height() * zoomFactor_));
    // The origin set above is provisional: this call ends in scrolled, which moves container_ to
    // where the bars stand.
    updateScrollBars();
    update();
}

void ObjectView::zoomIn() {
    // With no step checked, zooming in either direction goes to 100 % first.
    if (checkedStep_ < 0)
        applyZoom(3);
    else if (checkedStep_ < kZoomSteps - 1)
        applyZoom(checkedStep_ + 1);
}

void ObjectView::zoomOut() {
    if (checkedStep_ < 0)
        applyZoom(3);
    else if (checkedStep_ > 0)
        applyZoom(checkedStep_ - 1);
}

// Fits the shown rectangle to the view's width, or to its height when that would overflow, then
// settles on a table step. A 400 by 200 container in a 300 by 300 view fits as 300 by 150, so s is
// 0.75 and step 2 is applied. False for a container without area.
bool ObjectView::autosizeObject() {
    const int w0 = container_.width();
    const int h0 = container_.height();
    if (w0 <= 0 || h0 <= 0)
        return false;
    const double r = double(h0) / w0;
    sizeMode_ = SizeMode::Stretch;
    int w = width();
    int h = rounded(w * r);
    if (h >= height()) {
        h = height();
        w = rounded(h / r);
    }
    container_.setSize(QSize(w, h));
    // The step is judged against the width shown before the fit; the largest
    // step not above it, so that the object then fits the view.
    const double s = double(w) / w0;
    // Below the smallest factor step stays 0, so 25 % is the floor. The 1e-9 lets a ratio that
    // rounding left just short of a factor still count.
    int step = 0;
    for (int i = 0; i < kZoomSteps; ++i) {
        if (kFactors[std::size_t(i)] <= s + 1e-9)
            step = i;
    }
    clearZoomCheck();
    applyZoom(step);
    return true;
}

// Resizes the whole window so that the view takes container_'s size, shrunk in proportion where
// the screen lacks room. The window is maximized when shrinking was needed and centred otherwise.
void ObjectView::autosizeWindow() {
    if (isEmpty() && !forceResize_)
        return;
    QWidget* win = window();
    const QScreen* screen = win->screen() ? win->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect avail = screen->availableGeometry();
    // The outermost call owns the lock: one entered while sizing_ is set leaves the flag and the
    // updates to it. Each return after updates are switched off has to switch them on again, or
    // the window stays frozen.
    const bool lock = !sizing_;
    if (lock)
        win->setUpdatesEnabled(false);
    if (win->isMaximized() || win->isMinimized())
        win->showNormal();
    const double h = container_.height();
    const double w = container_.width();
    if (w <= 0 || h <= 0) {
        if (lock)
            win->setUpdatesEnabled(true);
        return;
    }
    // What the window can give the view on this screen.
    const int chromeW = win->frameGeometry().width() - width();
    const int chromeH = win->frameGeometry().height() - height();
    const double availH = avail.height() - chromeH;
    const double availW = avail.width() - chromeW;
    const double r = h / w;
    // e is the width that goes with the full available height. For a 1600 by 1200 object with 1000
    // by 800 available, r is 0.75 and e about 1067, wider than 1000, so the result is 1000 by 750.
    const double e = availH / r;
    double th = h;
    double tw = w;
    if (h > availH) {
        th = availH;
        tw = e;
        if (availW < e) {
            tw = availW;
            th = r * availW;
        }
    } else if (w > availW) {
        tw = availW;
        th = r * availW;
        if (availH < th) {
            th = availH;
            tw = e;
        }
    }
    // Keeps resizeEvent from laying out the scroll bars while the window changes size.
    sizing_ = true;
    // resize takes a size without the frame, so only the window's own parts around the view are
    // added, not chromeW and chromeH.
    win->resize(rounded(tw) + win->width() - width(), rounded(th) + win->height() - height());
    // Lets pending resize events arrive before the frame is measured for centring.
    QCoreApplication::processEvents();
    if (h > rounded(th) || w > rounded(tw)) {
        win->showMaximized();
    } else {
        win->showNormal();
        const QRect frame = win->frameGeometry();
        win->move(avail.left() + (avail.width() - frame.width()) / 2,
                  avail.top() + (avail.height() - frame.height()) / 2);
    }
    if (lock) {
        sizing_ = false;
        win->setUpdatesEnabled(true);
    }
}

void ObjectView::resetImage() {
    setSizeMode(SizeMode::Natural);
    applyZoom(3);
}

void ObjectView::homeContainer() {
    container_.moveTopLeft(QPoint(0, 0));
    {
        // Blocked so that scrolled does not run with only one bar reset; updateScrollBars runs it
        // once at the end.
        const QSignalBlocker bv(vScroll_);
        const QSignalBlocker bh(hScroll_);
        vScroll_->setValue(0);
        hScroll_->setValue(0);
    }
    updateScrollBars();
    update();
}

// ---- scroll bars ----

void ObjectView::hideScrollBars() {
    vScroll_->hide();
    hScroll_->hide();
    corner_->hide();
}

void ObjectView::updateScrollBars() {
    const int cw = width();
    const int ch = height();
    const int bar = vScroll_->width();
    const bool vertical = container_.height() > ch;
    const bool horizontal = container_.width() > cw;
    int vLength = ch;
    int hLength = cw;
    // With both bars shown, each is shortened so that corner_ fills the square where they would
    // meet.
    if (vertical && horizontal) {
        vLength = std::abs(ch - hScroll_->height());
        hLength = std::abs(cw - bar);
        corner_->move(std::abs(cw - corner_->width()), std::abs(ch - corner_->height()));
        corner_->show();
        corner_->raise();
    } else {
        corner_->hide();
    }
    vScroll_->setGeometry(cw - bar, 0, bar, vLength);
    hScroll_->setGeometry(0, ch - hScroll_->height(), hLength, hScroll_->height());
    vScroll_->setVisible(vertical);
    hScroll_->setVisible(horizontal);
    for (QScrollBar* b : {vScroll_, hScroll_}) {
        const int max = b == vScroll_ ? vLength : hLength;
        // setRange can clamp the value and emit valueChanged; scrolled is to run only below, once
        // both bars are ready.
        const QSignalBlocker block(b);
        // The range is the bar's length in pixels, not the hidden part of the object; scrolled
        // converts between them.
        b->setRange(0, max);
        b->setPageStep(std::max(1, rounded(max / 10.0)));
        b->setSingleStep(std::max(1, rounded(max / 100.0)));
        b->raise();
    }
    scrolled();
}

// isVisibleTo, unlike isVisible, counts the bars even while the view itself is not shown yet.
QRect ObjectView::visibleArea() const {
    const int w = width() - (vScroll_->isVisibleTo(this) ? vScroll_->width() : 0);
    const int h = height() - (hScroll_->isVisibleTo(this) ? hScroll_->height() : 0);
    return QRect(0, 0, std::max(0, w), std::max(0, h));
}

void ObjectView::scrolled() {
    // A bar at its end shows the object's far edge at the view's edge.
    const QRect visible = visibleArea();
    // The offset is the bar's share of the hidden length: for an object 1000 wide in a room of
    // 400, a bar at 200 of 400 gives -(600 * 200 / 400) = -300, and at 400 it gives -600. Without
    // a visible bar it is 0, so the object starts at the view's edge.
    const auto offset = [](int length, int room, const QScrollBar* bar) {
        if (!bar->isVisibleTo(bar->parentWidget()) || length <= room || bar->maximum() <= 0)
            return 0;
        return -rounded(double(length - room) * bar->value() / bar->maximum());
    };
    container_.moveTopLeft(QPoint(offset(container_.width(), visible.width(), hScroll_),
                                  offset(container_.height(), visible.height(), vScroll_)));
    update();
}

// ---- painting ----

void ObjectView::paintDocument(QPainter& p, const QRect& target) const {
    if (target.isEmpty())
        return;
    if (!picture_.isNull() || svg_) {
        // Clip draws at natural size and lets the clip rectangle cut off the rest; the other modes
        // fill the target without keeping proportions.
        const QSize size = sizeMode_ == SizeMode::Clip ? naturalSize() : target.size();
        const QRect at(target.topLeft(), size);
        if (qint64(size.width()) * size.height() > kScaledCacheLimit) {
            if (!picture_.isNull()) {
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                p.drawImage(QRectF(at), picture_);
            }
            return;
        }
        // Scaled again only when the size differs, so scrolling reuses the kept image.
        if (scaled_.size() != size) {
            if (svg_) {
                QByteArray bytes = document_.bytes;
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::ReadOnly);
                QImageReader reader(&buffer);
                reader.setScaledSize(size);
                scaled_ = reader.read();
            } else {
                scaled_ = picture_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            }
        }
        p.save();
        p.setClipRect(target);
        p.drawImage(at.topLeft(), scaled_);
        p.restore();
        return;
    }
    // Any other document: its icon and name on a sheet.
    p.save();
    p.setClipRect(target);
    p.fillRect(target, Qt::white);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(target.adjusted(0, 0, -1, -1));
    const QMimeType type = QMimeDatabase().mimeTypeForName(document_.mediaType);
    const QIcon icon = QIcon::fromTheme(
        type.iconName(),
        QIcon::fromTheme(type.genericIconName(), style()->standardIcon(QStyle::SP_FileIcon)));
    // The sheet's contents grow with its width: 480 wide is scale 2 and a 96 pixel icon. The lower
    // limits keep icon and text from vanishing at small sizes.
    const double scale = double(target.width()) / kDocumentSize.width();
    const int iconSize = std::max(8, rounded(48 * scale));
    const QRect iconRect(target.left() + (target.width() - iconSize) / 2,
                         target.top() + rounded(24 * scale), iconSize, iconSize);
    icon.paint(&p, iconRect);
    QFont f = font();
    f.setPointSizeF(std::max(4.0, f.pointSizeF() * scale));
    p.setFont(f);
    p.setPen(Qt::black);
    const QRect text(target.left() + 4, iconRect.bottom() + rounded(8 * scale), target.width() - 8,
                     target.bottom() - iconRect.bottom());
    p.drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               document_.fileName + QLatin1Char('\n') + type.comment());
    p.restore();
}

void ObjectView::paintEvent(QPaintEvent*) {
    if (isEmpty())
        return;
    QPainter p(this);
    p.setClipRect(visibleArea());
    paintDocument(p, container_);
}

void ObjectView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!isEmpty() && !sizing_ && !resizePaused_)
        updateScrollBars();
}

void ObjectView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (container_.contains(event->position().toPoint()))
        emit doubleClicked();
}

// Renders the object at its container size on white, without the scroll offset. Above 25 million
// pixels the size is reduced in proportion to fit 5000 by 5000: 10000 by 4000 becomes 5000 by
// 2000.
QImage ObjectView::objectPicture() const {
    if (isEmpty() || container_.isEmpty())
        return {};
    QSize size = container_.size();
    if (qint64(size.width()) * size.height() > kScaledCacheLimit)
        size.scale(5000, 5000, Qt::KeepAspectRatio);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    paintDocument(p, QRect(QPoint(0, 0), size));
    return image;
}

// ---- clipboard ----

QStringList ObjectView::pasteForms(const QMimeData* data) const {
    // The names returned here are what documentFromClipboard compares its form with, so both must
    // use the same constants.
    QStringList forms;
    if (!data)
        return forms;
    if (data->hasFormat(kObjectMime))
        forms << kFormObject;
    if (data->hasImage())
        forms << kFormPicture;
    if (!firstLocalFile(data).isEmpty())
        forms << kFormFile;
    return forms;
}

bool ObjectView::documentFromClipboard(const QMimeData* data, const QString& form,
                                       ObjectDocument& out, QString& message) const {
    if (!data)
        return false;
    if (form == kFormObject)
        return parseObjectFile(data->data(kObjectMime), QStringLiteral("on the clipboard"), out,
                               message);
    if (form == kFormPicture) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The clipboard gives pixels without a file, so they are stored as PNG, which loses
        // nothing, under a fixed name.
        if (image.isNull() || !image.save(&buffer, "PNG")) {
            message = QStringLiteral("The picture on the clipboard could not be read.");
            return false;
        }
        out = {bytes, QStringLiteral("image/png"), QStringLiteral("Picture.png")};
        return true;
    }
    if (form == kFormFile)
        return documentFromFile(firstLocalFile(data), out, message);
    return false;
}

// The caller owns the result, which has no formats for an empty view. Besides the own format it
// offers a picture and the raw bytes under their media type, for other programs. An SVG is
// rendered first, as image data has to be pixels.
QMimeData* ObjectView::mimeData() const {
    auto* data = new QMimeData;
    if (isEmpty())
        return data;
    data->setData(kObjectMime, objectFileBytes(document_));
    if (!picture_.isNull())
        data->setImageData(picture_);
    else if (svg_)
        data->setImageData(objectPicture());
    if (!document_.mediaType.isEmpty())
        data->setData(document_.mediaType, document_.bytes);
    return data;
}

// ---- the document's own program ----

QString ObjectView::applicationCopy() const {
    return copyPath_;
}

void ObjectView::releaseApplicationCopy() {
    // The watcher goes first, so that removing the folder is not reported as a change.
    // QTemporaryDir deletes the folder and the copy in it when destroyed.
    delete watcher_;
    watcher_ = nullptr;
    copyFolder_.reset();
    copyPath_.clear();
}

// Writes document_ to a copy in a temporary folder and asks the desktop to open it; what is saved
// there comes back through applicationCopyChanged. On failure reason holds the cause, except for
// an empty view, where it is left untouched.
bool ObjectView::openInApplication(const QString& folder, QString& reason) {
    if (isEmpty())
        return false;
    if (isProgramDocument(document_)) {
        reason = QStringLiteral("The object \"") + document_.fileName +
                 QStringLiteral(
                     "\" is a program or a launcher.\r\n\r\nVelmoran opens documents "
                     "in their application, but never starts a program kept in an "
                     "object.");
        return false;
    }
    // The folder is used again for later openings until releaseApplicationCopy drops it.
    if (!copyFolder_ || !copyFolder_->isValid()) {
        copyFolder_ = std::make_unique<QTemporaryDir>(folder + QStringLiteral("/object-XXXXXX"));
        if (!copyFolder_->isValid()) {
            reason = QStringLiteral("The working folder ") + folder +
                     QStringLiteral(" cannot take a copy of the object: ") +
                     copyFolder_->errorString();
            copyFolder_.reset();
            return false;
        }
    }
    const QString path = copyFolder_->filePath(safeDocumentFileName(document_));
    // The old watcher stops before the file is rewritten, so the view's own write is not taken for
    // a save by the application.
    delete watcher_;
    watcher_ = nullptr;
    FileFailure failure;
    if (!saveFileAtomically(path, document_.bytes, &failure)) {
        reason = QStringLiteral(
                     "The copy of the object for its application could not be "
                     "written.\r\n\r\n") +
                 failure.description;
        return false;
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    copyPath_ = path;
    watcher_ = new QFileSystemWatcher(this);
    watcher_->addPath(path);
    // The folder is watched too, because a save that replaces the file ends the watch on the file
    // itself.
    watcher_->addPath(copyFolder_->path());
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this] { applicationCopyChanged(); });
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this,
            [this] { applicationCopyChanged(); });
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        reason = QStringLiteral("No application of the desktop opens the object \"") +
                 document_.fileName + QStringLiteral("\" (") +
                 QMimeDatabase().mimeTypeForName(document_.mediaType).comment() +
                 QStringLiteral(").");
        return false;
    }
    return true;
}

void ObjectView::applicationCopyChanged() {
    // Programs that save by renaming a new file over the old one drop the
    // watch on the file: it is taken up again.
    if (copyPath_.isEmpty() || !QFileInfo(copyPath_).isFile())
        return;
    if (watcher_ && !watcher_->files().contains(copyPath_))
        watcher_->addPath(copyPath_);
    QByteArray bytes;
    // One save can raise several signals from file and folder; equal bytes end the later calls, so
    // updated is emitted only when the content differs.
    if (!readWholeFile(copyPath_, bytes) || bytes == document_.bytes)
        return;
    document_.bytes = bytes;
    decode();
    update();
    emit updated(0);
}
