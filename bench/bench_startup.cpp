// The program's start-up as a user meets it, offscreen: the start-up window's
// load, which shows the splash part way through, and the main window that its
// timer opens. after_splash_s is the time from the splash shown to the main
// window ready, printed beside its target; the timer's three seconds are left
// out, as they are a pause and no work: the splash stays for them whatever the
// start-up does, and what comes after is what makes the user wait longer.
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
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "ThreadClock.h"
#include "app/Copyright.h"
#include "app/LinkWindow.h"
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
    QElapsedTimer clock;
    clock.start();
    ShownAt shown(clock);
    auto* startup = new Copyright({*state, *state, *state});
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
    if (state.range(0) != 0) {
        QFile ini(dir.filePath(QStringLiteral("config/VELMO3.INI")));
        if (!ini.open(QIODevice::Append) ||
            ini.write("\n[Startup Screen]\nScreen Name=Main Screen\n") < 0) {
            state.SkipWithError("the settings file could not be written");
            return;
        }
    }
    state.SetLabel(state.range(0) != 0 ? "Main Screen" : "Analysis Guide");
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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
