#include <gtest/gtest.h>

#include <QApplication>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <memory>

#include "model/State.h"
#include "platform/ui/LineEditStart.h"
#include "support/FakeProgram.h"
#include "support/FreshState.h"
#include "support/SanitizerPins.h"
#include "support/TestEnvironment.h"
#include "support/TestFont.h"
#include "support/TestLocale.h"
#include "tools/RunMenuTools.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"
#include "worksheets/WorksheetWindows.h"

namespace {

// A window a test opened and left open is closed at the end of the test, as
// the program's exit would close it, while the groups it works on live.
void closeLeftoverWindows() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !w->parentWidget())
            w->close();
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Outlives the application, whose end closes what tests left open.
    QTemporaryDir leftovers;
    // Qt's own settings (a file dialog's columns and history) go there too,
    // never into the user's configuration, where they would carry from one
    // run to the next.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    // A test that runs the calculator never starts the desktop's: a stand-in
    // under the first name looked for comes first on the search path.
    QTemporaryDir programs;
    writeRecordingProgram(programs.path(), QStringLiteral("gnome-calculator"));
    qputenv("PATH", programs.path().toLocal8Bit() + ':' + qgetenv("PATH"));
    pinTestLocale();
    pinLibrariesForLeakCheck();
    // Tests run headless unless a display is asked for explicitly.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The program's own watch over its text boxes (the scripted services
    // below do not install it).
    LineEditStart::install();
    keepStartingNumberFormInTheCRuntime();
    if (!pinTestFont()) {
        std::fprintf(stderr, "The window tests need the font %s (scripts/install-deps.sh).\n",
                     qPrintable(kTestFontFamily));
        return 1;
    }
    // A blinking text cursor shows in a window's picture or not by the moment
    // the picture is taken: it stays on, so that two runs give one picture.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    // What a test does not bind to groups of its own goes by the groups of
    // the test program, fresh for every test (numbers by their separators),
    // as the program's start binds its own.
    const auto owner = std::make_unique<ProcessState>();
    ProcessState& state = *owner;
    bindHelpSettings(state);
    SharedResources::bind(state, state);
    bindRunMenuTools();
    bindWorksheetWindows();
    setLeftoverWindowsCloser(&closeLeftoverWindows);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStateForEachTest(state));
    const int result = RUN_ALL_TESTS();
    // A window still open is closed here and may save its layout: into a
    // folder of its own, never into the root of the file system.
    state.HomeFolder = leftovers.path();
    QApplication::closeAllWindows();
    // Its hidden window and lists go while the application object lives.
    SharedResources::unload();
    return result;
}
