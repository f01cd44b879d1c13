/*
 * Drives an ObjectView through the life of an embedded document: setting it, zooming and fitting
 * it, scrolling it, copying it and handing it to a desktop program. Setting a document gives a
 * natural size, a zoom step scales that into the container rectangle, and the scroll bars follow
 * from comparing the container with the view. Most tests use documents made in memory and a shown
 * view of 300 x 200, from which their expected numbers are worked out. Where a result arrives
 * through the event loop, such as a window resize or a changed file, the test runs events before
 * it checks.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/ui/ObjectView.h"

namespace {

// Encodes a plain picture in memory, so its pixel size is exactly the natural size the view should
// report. Different sizes also give different bytes, which lets a test tell an edited document
// from the first one.
ObjectDocument pngDocument(int w, int h, const QString& name = QStringLiteral("Loop.png")) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {bytes, QStringLiteral("image/png"), name};
}

// Receives what the desktop is asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Qt finds this slot by its name, given as the string "open" to setUrlHandler, so a rename
    // must be made in both places.
    void open(const QUrl& url) { urls << url; }
};

// Runs events until the condition holds or the time is up. A timeout is not reported, so the
// caller has to check the condition again afterwards.
void waitFor(const std::function<bool()>& done, int ms = 3000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Gives each test its own view. The size set here is part of the expected values: the fits, bar
// lengths and scroll positions below are computed from 300 x 200.
class ObjectViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        view = new ObjectView;
        view->resize(300, 200);
        view->show();
        QApplication::processEvents();
    }
    void TearDown() override { delete view; }
    ObjectView* view = nullptr;
};

}  // namespace

TEST_F(ObjectViewTest, ZoomStepsScaleTheNaturalSizeAndStopAtTheEnds) {
    view->setDocument(pngDocument(100, 40));
    struct Case {
        // The step is an index, not a percentage: 0 stands for 25 %, 3 for 100 %, 5 for 150 % and
        // 8 for 400 %. For the 100 x 40 picture, step 5 gives 150 x 60.
        int step;
        QSize size;
    } cases[] = {{0, {25, 10}}, {3, {100, 40}}, {5, {150, 60}}, {8, {400, 160}}};
    for (const Case& c : cases) {
        view->applyZoom(c.step);
        EXPECT_EQ(view->container().size(), c.size) << c.step;
        EXPECT_EQ(view->checkedZoomStep(), c.step);
    }
    // Step 8 is the last one, so zooming in stays there instead of wrapping or clearing the check.
    view->zoomIn();  // at 400 %
    EXPECT_EQ(view->checkedZoomStep(), 8);
    view->applyZoom(0);
    view->zoomOut();  // at 25 %
    EXPECT_EQ(view->checkedZoomStep(), 0);
    EXPECT_EQ(view->container().size(), QSize(25, 10));
    // With no step checked either button gives 100 %.
    for (const bool in : {true, false}) {
        view->clearZoomCheck();
        if (in)
            view->zoomIn();
        else
            view->zoomOut();
        EXPECT_EQ(view->checkedZoomStep(), 3);
        EXPECT_EQ(view->container().size(), QSize(100, 40));
    }
    // A factor must match a step: 0.6 lies between 50 % and 100 % without being one, and -1 means
    // no step.
    EXPECT_EQ(ObjectView::zoomStepOfFactor(0.6), -1);
    EXPECT_EQ(ObjectView::zoomStepOfFactor(1.25), 4);
}

TEST_F(ObjectViewTest, AutosizeJudgesTheStepAgainstTheDisplayedWidth) {
    // 100 x 50 shown at 200 %: the fit into 300 x 200 is 300 wide, 1.5 times
    // the displayed 200, so 150 % of the natural size is applied.
    view->setDocument(pngDocument(100, 50));
    view->applyZoom(6);
    ASSERT_EQ(view->container().size(), QSize(200, 100));
    ASSERT_TRUE(view->autosizeObject());
    EXPECT_EQ(view->checkedZoomStep(), 5);
    EXPECT_DOUBLE_EQ(view->zoomFactor(), 1.5);
    EXPECT_EQ(view->container().size(), QSize(150, 75));
    // A tall object is fitted by its height.
    view->setDocument(pngDocument(50, 400));
    // At 100 % the displayed and natural sizes agree. The width would allow 300 / 50 = 6 times,
    // but the height allows less, and the smaller ratio decides.
    view->applyZoom(3);
    ASSERT_TRUE(view->autosizeObject());
    EXPECT_EQ(view->checkedZoomStep(), 1);  // 200 / 400 = 0.5
}

TEST_F(ObjectViewTest, AnEmptyHolderIgnoresZoomAndFitting) {
    // A container is set without a document, so there is a rectangle but no natural size to scale.
    // The calls below must leave the rectangle and the unchecked step as they are.
    view->setContainer(QRect(0, 0, 300, 200));
    view->applyZoom(6);
    view->zoomIn();
    view->autosizeWindow();
    EXPECT_EQ(view->checkedZoomStep(), -1);
    EXPECT_EQ(view->container(), QRect(0, 0, 300, 200));
    EXPECT_FALSE(view->verticalBar()->isVisibleTo(view));
    // An empty rectangle offers no size to fit, and autosizeObject answers false.
    view->setContainer(QRect());
    EXPECT_FALSE(view->autosizeObject());
}

TEST_F(ObjectViewTest, ScrollBarsShowOnlyWhereTheObjectIsLarger) {
    view->setDocument(pngDocument(100, 100));
    struct Case {
        QSize object;
        bool vertical, horizontal;
    } cases[] = {{{250, 150}, false, false},
                 {{400, 150}, false, true},
                 {{250, 300}, true, false},
                 {{400, 300}, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object.width());
        view->setContainer(QRect(QPoint(0, 0), c.object));
        // The bars are brought up to date by this call after the container is set directly; the
        // resize further down needs no such call.
        view->updateScrollBars();
        EXPECT_EQ(view->verticalBar()->isVisibleTo(view), c.vertical);
        EXPECT_EQ(view->horizontalBar()->isVisibleTo(view), c.horizontal);
        EXPECT_EQ(view->cornerPanel()->isVisibleTo(view), c.vertical && c.horizontal);
        const int bar = view->verticalBar()->width();
        // When both bars show, each gives up one bar's thickness to the corner panel. With one bar
        // or none the full side of the view counts.
        const int vLength = c.horizontal && c.vertical ? 200 - bar : 200;
        const int hLength = c.horizontal && c.vertical ? 300 - bar : 300;
        // The range is the length of the bar's track, not the hidden part of the object. Page and
        // single steps are a tenth and a hundredth of it: 30 and 3 for a length of 300.
        EXPECT_EQ(view->verticalBar()->maximum(), vLength);
        EXPECT_EQ(view->horizontalBar()->maximum(), hLength);
        EXPECT_EQ(view->horizontalBar()->pageStep(), qRound(hLength / 10.0));
        EXPECT_EQ(view->horizontalBar()->singleStep(), qRound(hLength / 100.0));
        EXPECT_EQ(view->verticalBar()->height(), vLength);
    }
    // Widening the view until the object fits hides the bar and the corner.
    view->setContainer(QRect(0, 0, 400, 300));
    // The object is 400 wide and 300 high, so a view of 450 x 200 has room for its width but still
    // not for its height.
    view->resize(450, 200);
    EXPECT_FALSE(view->horizontalBar()->isVisibleTo(view));
    EXPECT_FALSE(view->cornerPanel()->isVisibleTo(view));
    EXPECT_TRUE(view->verticalBar()->isVisibleTo(view));
}

TEST_F(ObjectViewTest, ABarAtItsEndShowsTheObjectsFarEdge) {
    view->setDocument(pngDocument(1000, 100));
    view->applyZoom(3);
    QScrollBar* h = view->horizontalBar();
    ASSERT_TRUE(h->isVisibleTo(view));
    h->setValue(h->maximum());
    // QRect::right() is left + width - 1, hence the + 1. The object hides 1000 - 300 = 700 pixels,
    // so at the end its left edge is at -700 and its far edge meets the view's.
    EXPECT_EQ(view->container().right() + 1, 300);
    h->setValue(h->maximum() / 2);
    // The position is a share of the hidden part: 150 of 300 is half, and half of 700 is 350.
    EXPECT_EQ(view->container().left(), -350);
    h->setValue(0);
    EXPECT_EQ(view->container().left(), 0);
}

TEST(ObjectViewWindow, AutosizeWindowFitsTheWindowOrMaximizesIt) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // Without margins the view fills the window, so its size can be compared directly with the
    // object's.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new ObjectView(&window);
    layout->addWidget(view);
    window.resize(400, 300);
    window.show();
    QApplication::processEvents();
    const QRect screen = window.screen()->availableGeometry();

    view->setDocument(pngDocument(220, 160));
    view->applyZoom(3);
    view->autosizeWindow();
    QApplication::processEvents();
    EXPECT_FALSE(window.isMaximized());
    EXPECT_EQ(view->size(), QSize(220, 160));
    EXPECT_NEAR(window.frameGeometry().center().x(), screen.center().x(), 2);

    // Twice the screen in both directions cannot fit in any window, so the window is maximized
    // instead.
    view->setDocument(pngDocument(screen.width() * 2, screen.height() * 2));
    view->applyZoom(3);
    view->autosizeWindow();
    QApplication::processEvents();
    EXPECT_TRUE(window.isMaximized());
}

TEST_F(ObjectViewTest, PicturesOfEveryKindAndOtherDocumentsHaveANaturalSize) {
    const QByteArray svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='60'>"
        "<rect width='120' height='60' fill='red'/></svg>";
    EXPECT_TRUE(view->setDocument({svg, "image/svg+xml", "a.svg"}));
    EXPECT_TRUE(view->isPicture());
    EXPECT_EQ(view->naturalSize(), QSize(120, 60));
    view->applyZoom(6);
    const QImage shown = view->objectPicture();
    EXPECT_EQ(shown.size(), QSize(240, 120));
    // The picture is drawn at the displayed size, so (120, 60) is its centre at 200 % and would
    // lie outside the natural 120 x 60.
    EXPECT_EQ(shown.pixelColor(120, 60), QColor(Qt::red));

    EXPECT_TRUE(view->setDocument({"%PDF-1.4\n", "application/pdf", "loop.pdf"}));
    EXPECT_FALSE(view->isPicture());
    // A PDF is no picture, yet it needs a valid size for the zoom to work on.
    EXPECT_TRUE(view->naturalSize().isValid());

    // A picture that cannot be read is kept whole and shown by its icon.
    const ObjectDocument broken{"\x89PNG garbage", "image/png", "broken.png"};
    EXPECT_FALSE(view->setDocument(broken));
    EXPECT_EQ(view->document(), broken);
    EXPECT_FALSE(view->naturalSize().isEmpty());
}

TEST_F(ObjectViewTest, TheClipboardCarriesTheDocumentWhole) {
    const ObjectDocument doc{"E = m c^2", "text/plain", "equations.txt"};
    view->setDocument(doc);
    std::unique_ptr<QMimeData> data(view->mimeData());
    ASSERT_TRUE(view->canPaste(data.get()));
    ObjectDocument back;
    QString message;
    ASSERT_TRUE(view->documentFromClipboard(data.get(), view->pasteForms(data.get()).first(), back,
                                            message));
    EXPECT_EQ(back, doc);

    QMimeData picture;
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    picture.setImageData(image);
    // Bare image data carries no document, so a single form is offered, and taking it encodes the
    // image as a PNG document.
    ASSERT_EQ(view->pasteForms(&picture), QStringList{"Picture"});
    ASSERT_TRUE(view->documentFromClipboard(&picture, "Picture", back, message));
    EXPECT_EQ(back.mediaType, "image/png");
    EXPECT_TRUE(view->setDocument(back));
    EXPECT_EQ(view->naturalSize(), QSize(30, 20));
    QMimeData text;
    text.setText("words");
    // Plain text alone is refused, although the text/plain document above was accepted: that one
    // came as a whole document.
    EXPECT_FALSE(view->canPaste(&text));
}

TEST_F(ObjectViewTest, TheDesktopGetsOurCopyAndChangesComeBack) {
    QTemporaryDir dir;
    UrlRecorder recorder;
    // Sends file URLs to the recorder, so no real program starts during the test.
    QDesktopServices::setUrlHandler("file", &recorder, "open");
    const ObjectDocument doc = pngDocument(10, 10);
    view->setDocument(doc);
    QString reason;
    ASSERT_TRUE(view->openInApplication(dir.path(), reason)) << reason.toStdString();
    ASSERT_EQ(recorder.urls.size(), 1);
    const QString copy = recorder.urls.first().toLocalFile();
    EXPECT_EQ(copy, view->applicationCopy());
    EXPECT_TRUE(copy.startsWith(dir.path() + "/"));
    EXPECT_TRUE(copy.endsWith("/Loop.png"));
    EXPECT_FALSE(QFileInfo(copy).isExecutable());

    // The program saves the copy: the document takes it and says so.
    int updates = 0;
    QObject::connect(view, &ObjectView::updated, [&updates](int code) { updates += code == 0; });
    const ObjectDocument edited = pngDocument(20, 10);
    {
        // The inner block closes the file, so the new bytes are written out before the wait
        // begins.
        QFile f(copy);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(edited.bytes);
    }
    waitFor([&] { return updates > 0; });
    // One save may be noticed more than once, so the count has a lower bound and no exact value.
    EXPECT_GE(updates, 1);
    EXPECT_EQ(view->document().bytes, edited.bytes);
    EXPECT_EQ(view->naturalSize(), QSize(20, 10));
    view->releaseApplicationCopy();
    EXPECT_FALSE(QFileInfo::exists(copy));
    // Releasing the copy removes the folder made for it as well as the file.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(copy).path()));

    // Programs and launchers never reach the desktop.
    recorder.urls.clear();
    // The first entry gives its length because its bytes end in a zero, which a plain C string
    // would drop. Its literal is split after \x7f because the E that follows would be read as
    // another hex digit.
    const ObjectDocument programs[] = {
        {QByteArray("\x7f"
                    "ELF\x02\x01\x01\0",
                    8),
         "application/x-executable", "tool"},
        {"#!/bin/sh\necho hi\n", "application/x-shellscript", "run.sh"},
        {"[Desktop Entry]\nExec=xterm\n", "application/x-desktop", "open.desktop"},
    };
    for (const ObjectDocument& p : programs) {
        view->setDocument(p);
        // Cleared so that each refusal has to supply its own reason rather than pass on the
        // previous one.
        reason.clear();
        EXPECT_FALSE(view->openInApplication(dir.path(), reason));
        EXPECT_TRUE(reason.contains("program")) << reason.toStdString();
    }
    EXPECT_TRUE(recorder.urls.isEmpty());
    QDesktopServices::unsetUrlHandler("file");
}

#include "ObjectViewTest.moc"
