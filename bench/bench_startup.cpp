// The program's start-up as a user meets it. Offscreen: the start-up window's
// load, which shows the splash part way through, and the main window that its
// timer opens, the timer's tick called at once. after_splash_s is the time
// from the splash shown to the main window ready, printed beside its target;
// the timer's three seconds are left out, as they are a pause and no work: the
// splash stays for them whatever the start-up does, and what comes after is
// what makes the user wait longer.
// On an X display (the bench run under xvfb-run): the program itself, as the
// user starts it, from the command to its main window mapped, watched from
// this process as the display reports each window; beside it a minimal Qt
// Widgets program from its command to its one window mapped on the same
// display. The splash's three seconds are taken out of the program's time.
// Each start is a process of its own in folders of its own, as each start of
// the program is: a start in a process that started before would find Qt's
// fonts, styles and drivers already loaded. One start before the measured
// ones makes the reference databases, as the first start on a machine does.
// The start-up screen is the guide, as a first start leaves it, or the main
// screen, which has more to lay out.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#ifdef VELMORAN_BENCH_XCB
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>
#endif

#include "ThreadClock.h"
#include "app/Copyright.h"
#include "app/LinkWindow.h"
#include "app/ProgramServices.h"
#include "app/SingleInstance.h"
#include "app/ToolbarForm.h"
#include "model/State.h"
#include "platform/ui/WidgetUiServices.h"
#include "ui/SharedResources.h"

namespace {

const char* const kStartOnce = "--start-once";

// When the splash is shown, on both clocks.
class ShownAt final : public QObject {
public:
    explicit ShownAt(const QElapsedTimer& clock) : clock_(clock) {}
    double wall = -1.0, cpu = -1.0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && wall < 0.0) {
            wall = 1e-9 * static_cast<double>(clock_.nsecsElapsed());
            cpu = threadSeconds();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& clock_;
};

// One start as main() makes it, the timer's tick called at once as the tests
// call it. Prints "splash <wall> <cpu>" and "ready <wall> <cpu>", or what
// stopped the start on the error stream, and returns the exit code.
int startOnce(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmoran"));
    QApplication::setQuitOnLastWindowClosed(false);
    installUiServices(std::make_unique<WidgetUiServices>());
    // A message that asks the user something is no ordinary start, and
    // offscreen nobody answers it.
    QTimer asked;
    QObject::connect(&asked, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            const auto* box = qobject_cast<QMessageBox*>(modal);
            std::fprintf(stderr, "the start stopped at \"%s\": %s\n",
                         qPrintable(modal->windowTitle()), box ? qPrintable(box->text()) : "");
            std::fflush(stderr);
            std::_Exit(3);
        }
    });
    asked.start(100);

    const auto state = std::make_unique<ProcessState>();
    const StateGroups groups{*state, *state, *state};
    const auto services = std::make_unique<ProgramServices>(groups);
    QElapsedTimer clock;
    clock.start();
    ShownAt shown(clock);
    auto* startup = new Copyright(groups, services->all());
    startup->installEventFilter(&shown);
    ToolbarForm* form = nullptr;
    double readyWall = -1.0, readyCpu = -1.0;
    QObject::connect(startup, &Copyright::mainWindowOpened, [&](ToolbarForm* f) {
        readyWall = 1e-9 * static_cast<double>(clock.nsecsElapsed());
        readyCpu = threadSeconds();
        form = f;
    });
    int code = 0;
    if (!startup->Form_Load(QString())) {
        delete startup;
        std::fprintf(stderr, "the start-up ended the program\n");
        code = 2;
    } else {
        startup->Timer1_Timer();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!form || !form->isVisible() || shown.wall < 0.0) {
            std::fprintf(stderr, "no splash, or no main window after it\n");
            code = 2;
        } else {
            std::printf("splash %.6f %.6f\nready %.6f %.6f\n", shown.wall, shown.cpu, readyWall,
                        readyCpu);
        }
    }
    asked.stop();
    delete form;
    releaseSingleInstance();
    SharedResources::unload();
    LinkWindow::unload();
    return code;
}

struct Start {
    bool ok = false;
    QString error;
    double splashWall = 0, splashCpu = 0, readyWall = 0, readyCpu = 0;
};

// Runs one start in a process of its own with the folders given.
Start startProcess(const QString& program, const QProcessEnvironment& env) {
    Start s;
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(program, {QString::fromLatin1(kStartOnce)});
    // The limit only bounds a start that never comes.
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        s.error = QStringLiteral("the start did not end within two minutes");
        return s;
    }
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        s.error = QString::fromLocal8Bit(child.readAllStandardError()).trimmed();
        if (s.error.isEmpty())
            s.error = QStringLiteral("the start ended with code %1").arg(child.exitCode());
        return s;
    }
    int found = 0;
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QLatin1Char(' '));
        if (f.size() != 3)
            continue;
        if (f[0] == QLatin1String("splash")) {
            s.splashWall = f[1].toDouble();
            s.splashCpu = f[2].toDouble();
            ++found;
        } else if (f[0] == QLatin1String("ready")) {
            s.readyWall = f[1].toDouble();
            s.readyCpu = f[2].toDouble();
            ++found;
        }
    }
    s.ok = found == 2;
    if (!s.ok)
        s.error = QStringLiteral("the start printed no times");
    return s;
}

// A case's start-up screen: the guide the first start leaves, or the Main
// Screen set in the settings file. False (the case skipped) when it cannot be set.
bool chooseStartScreen(benchmark::State& state, const QTemporaryDir& dir) {
    if (state.range(0) != 0) {
        QFile ini(dir.filePath(QStringLiteral("config/VELMO3.INI")));
        if (!ini.open(QIODevice::Append) ||
            ini.write("\n[Startup Screen]\nScreen Name=Main Screen\n") < 0) {
            state.SkipWithError("the settings file could not be written");
            return false;
        }
    }
    state.SetLabel(state.range(0) != 0 ? "Main Screen" : "Analysis Guide");
    return true;
}

void BM_StartupAfterSplash(benchmark::State& state, const QString& program) {
    QTemporaryDir dir;
    if (!dir.isValid()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The settings file and the user's data, where the program keeps them.
    env.insert(QStringLiteral("VELMORAN_WINDOWS_DIR"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    const Start first = startProcess(program, env);
    if (!first.ok) {
        state.SkipWithError(("the first start failed: " + first.error).toStdString().c_str());
        return;
    }
    // The first start leaves no start-up screen set, which opens the guide.
    if (!chooseStartScreen(state, dir))
        return;
    double wall = 0.0, cpu = 0.0, before = 0.0;
    for (auto _ : state) {
        const Start s = startProcess(program, env);
        if (!s.ok) {
            state.SkipWithError(s.error.toStdString().c_str());
            return;
        }
        wall += s.readyWall - s.splashWall;
        cpu += s.readyCpu - s.splashCpu;
        before += s.splashWall;
    }
    const double runs = static_cast<double>(state.iterations());
    // From the start-up window made to the splash shown.
    state.counters["before_splash_s"] = before / runs;
    state.counters["after_splash_cpu_s"] = cpu / runs;
    state.counters["after_splash_s"] = wall / runs;
    state.counters["target"] = 0.2;
}

#ifdef VELMORAN_BENCH_XCB
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0.0 : n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// The top-level windows mapped on the display, by title, as the display
// reports them to this process.
class MappedWindows {
public:
    MappedWindows() {
        // A display may refuse a connection for a moment while it resets.
        for (int tries = 0; tries < 50; ++tries) {
            connection_ = xcb_connect(nullptr, nullptr);
            if (!xcb_connection_has_error(connection_))
                break;
            xcb_disconnect(connection_);
            connection_ = nullptr;
            usleep(20000);
        }
        if (!connection_)
            return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, screen->root, XCB_CW_EVENT_MASK, &mask);
        netWmName_ = atom("_NET_WM_NAME");
        utf8_ = atom("UTF8_STRING");
        xcb_flush(connection_);
        ok_ = true;
    }
    ~MappedWindows() {
        if (connection_)
            xcb_disconnect(connection_);
    }
    MappedWindows(const MappedWindows&) = delete;
    MappedWindows& operator=(const MappedWindows&) = delete;
    bool ok() const { return ok_; }

    // Forgets what the display reported so far: the windows of an earlier start.
    void forget() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
            std::free(event);
    }

    // Waits until a window titled last is mapped, at most limit seconds of
    // clock; every title mapped until then with its time on clock.
    std::map<std::string, double> until(const std::string& last, const QElapsedTimer& clock,
                                        double limit) {
        std::map<std::string, double> seen;
        const int fd = xcb_get_file_descriptor(connection_);
        while (!seen.count(last)) {
            const double left = limit - 1e-9 * double(clock.nsecsElapsed());
            if (left <= 0.0 || xcb_connection_has_error(connection_))
                break;
            xcb_generic_event_t* event = xcb_poll_for_event(connection_);
            if (!event) {
                pollfd p{fd, POLLIN, 0};
                poll(&p, 1, int(std::min(left, 1.0) * 1000.0) + 1);
                continue;
            }
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const double at = 1e-9 * double(clock.nsecsElapsed());
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                seen.emplace(title(map->window), at);
            }
            std::free(event);
        }
        return seen;
    }

private:
    xcb_atom_t atom(const char* name) {
        const auto cookie = xcb_intern_atom(connection_, 0, uint16_t(std::strlen(name)), name);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection_, cookie, nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return a;
    }
    std::string property(xcb_window_t w, xcb_atom_t name, xcb_atom_t type) {
        const auto cookie = xcb_get_property(connection_, 0, w, name, type, 0, 256);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_, cookie, nullptr);
        std::string text;
        if (reply)
            text.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                        std::size_t(xcb_get_property_value_length(reply)));
        std::free(reply);
        return text;
    }
    std::string title(xcb_window_t w) {
        const std::string name = property(w, netWmName_, utf8_);
        return name.empty() ? property(w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING) : name;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_atom_t netWmName_ = XCB_ATOM_NONE, utf8_ = XCB_ATOM_NONE;
    bool ok_ = false;
};

const std::string kSplashTitle = "Starting Velmoran...";
const std::string kMainTitle = "Velmoran";
const std::string kMinimalTitle = "Minimal Qt Widgets window";

// One start of program on the display until the window titled last is
// mapped; the titles mapped until then with their times from the command.
// The process is ended then: it is the mapping that was waited for.
std::map<std::string, double> startOnDisplay(MappedWindows& windows, const QString& program,
                                             const QProcessEnvironment& env,
                                             const std::string& last, QString& error) {
    windows.forget();
    QProcess child;
    child.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    child.start(program, {});
    // The limit only bounds a start that never comes.
    std::map<std::string, double> seen = windows.until(last, clock, 60.0);
    if (!seen.count(last))
        error = child.state() == QProcess::NotRunning
                    ? QStringLiteral("the program ended before its window was shown")
                    : QString::fromStdString("no window \"" + last + "\" within a minute");
    child.kill();
    child.waitForFinished();
    return seen;
}

void BM_StartupOnDisplay(benchmark::State& state, const QString& program, const QString& minimal) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("no X display: run the bench under xvfb-run");
        return;
    }
    QTemporaryDir dir;
    if (!dir.isValid()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("VELMORAN_WINDOWS_DIR"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    // One connection for the whole run: a display whose last client leaves
    // resets itself, and would refuse the next start for a moment.
    MappedWindows windows;
    if (!windows.ok()) {
        state.SkipWithError("the display cannot be watched");
        return;
    }
    QString error;
    startOnDisplay(windows, program, env, kMainTitle, error);
    if (!error.isEmpty()) {
        state.SkipWithError(("the first start failed: " + error).toStdString().c_str());
        return;
    }
    if (!chooseStartScreen(state, dir))
        return;
    // The splash's timer: a pause the user sits through, no work.
    constexpr double kSplashPause = 3.0;
    std::vector<double> toMain, afterSplash, minimalShown;
    for (auto _ : state) {
        const auto seen = startOnDisplay(windows, program, env, kMainTitle, error);
        if (!error.isEmpty() || !seen.count(kSplashTitle)) {
            state.SkipWithError(error.isEmpty() ? "no splash before the main window"
                                                : error.toStdString().c_str());
            return;
        }
        const auto reference = startOnDisplay(windows, minimal, env, kMinimalTitle, error);
        if (!error.isEmpty()) {
            state.SkipWithError(("the minimal window: " + error).toStdString().c_str());
            return;
        }
        toMain.push_back(seen.at(kMainTitle) - kSplashPause);
        afterSplash.push_back(seen.at(kMainTitle) - seen.at(kSplashTitle) - kSplashPause);
        minimalShown.push_back(reference.at(kMinimalTitle));
    }
    // Medians: one start slowed by a shared machine moves neither side.
    // to_main_s is what the user waits besides the splash's pause, the figure
    // beside the target; after_splash_s the part of it after the splash shows.
    state.counters["to_main_s"] = median(toMain);
    state.counters["minimal_window_s"] = median(minimalShown);
    state.counters["ratio"] = median(toMain) / median(minimalShown);
    state.counters["after_splash_s"] = median(afterSplash);
    state.counters["target"] = 0.2;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], kStartOnce) == 0)
            return startOnce(argc, argv);
    }
    // This same program makes each start, whatever folder it was run from.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    benchmark::RegisterBenchmark("BM_StartupAfterSplash", BM_StartupAfterSplash, program)
        ->DenseRange(0, 1)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
#ifdef VELMORAN_BENCH_XCB
    benchmark::RegisterBenchmark("BM_StartupOnDisplay", BM_StartupOnDisplay,
                                 QStringLiteral(VELMORAN_PROGRAM),
                                 QStringLiteral(VELMORAN_MINIMAL_WINDOW))
        ->DenseRange(0, 1)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
