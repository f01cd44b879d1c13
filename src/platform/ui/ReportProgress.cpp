/*
 * Keeps one run at a time behind a static pointer: the outermost ReportProgress makes it and its
 * destructor deletes it, while nested ones only count the depth. Each reportPageBegun looks at the
 * clock, opens the window once the delay has passed, lets events run and turns a press of Cancel
 * into a flag that stays set until the run ends.
 */
#include "platform/ui/ReportProgress.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <memory>

namespace {

struct Run {
    QString title;
    QElapsedTimer clock;
    std::unique_ptr<QProgressDialog> window;
    bool cancelled = false;
    int depth = 0;
};

Run*& current() {
    static Run* run = nullptr;
    return run;
}

int& delay() {
    static int ms = 1000;
    return ms;
}

}  // namespace

ReportProgress::ReportProgress(const QString& title) {
    // A nested object keeps outer_ false, so its destructor leaves the run to the outer one, and
    // its title is not used.
    if (current()) {
        ++current()->depth;
        return;
    }
    outer_ = true;
    auto* run = new Run;
    run->title = title;
    run->clock.start();
    current() = run;
}

ReportProgress::~ReportProgress() {
    Run* run = current();
    if (!run)
        return;
    if (!outer_) {
        --run->depth;
        return;
    }
    current() = nullptr;
    delete run;
}

bool ReportProgress::cancelled() const {
    return current() && current()->cancelled;
}

bool reportPageBegun(int page) {
    Run* run = current();
    if (!run)
        return false;
    if (run->cancelled)
        return true;
    // With a delay of 1000, pages begun at 400 and 900 ms open nothing and one at 1200 ms opens
    // the window. A program without a QApplication gets no window.
    if (!run->window && run->clock.elapsed() >= delay() &&
        qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // The count of pages is not known before they are made: the bar runs
        // without an end and the label counts them.
        run->window = std::make_unique<QProgressDialog>(
            QString(), QStringLiteral("Cancel"), 0, 0, QApplication::activeWindow());
        run->window->setObjectName(QStringLiteral("ReportProgress"));
        run->window->setWindowTitle(run->title.isEmpty() ? QStringLiteral("Printing")
                                                         : run->title);
        run->window->setWindowModality(Qt::ApplicationModal);
        run->window->setMinimumDuration(0);
        run->window->setAutoClose(false);
        run->window->setAutoReset(false);
        run->window->show();
    }
    if (run->window) {
        run->window->setLabelText(QStringLiteral("Page %1").arg(page));
        QCoreApplication::processEvents();
        // The press of Cancel arrives while events are processed, so it is read after that.
        if (run->window && run->window->wasCanceled())
            run->cancelled = true;
    }
    return run->cancelled;
}

bool reportCancelled() {
    return current() && current()->cancelled;
}

int setReportProgressDelay(int milliseconds) {
    const int was = delay();
    delay() = milliseconds;
    return was;
}
