/*
 * Prepares a reset analysis with a scratch home folder before each test and builds the window only
 * when openWindow is called, so a test can still change the data first. md() reads the window's
 * canvas and therefore needs openWindow to have run.
 */
#pragma once
// The System GUI window over a fresh analysis of the test's own, shown at the
// size the main window gives its screens.
#include <QCoreApplication>
#include <QDir>
#include <memory>

#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "support/GroupsUnderTest.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "system/ui/SystemModelGUI.h"

class SystemGUIWindowTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ResetAnalysis(analysis, session, settings);
        settings.HomeFolder = scratch(QStringLiteral("home"));
        QDir().mkpath(settings.HomeFolder + QStringLiteral("/Temp"));
        session.AnalysisFileName = QStringLiteral("Bridge.vlm");
    }
    void TearDown() override {
        // The window goes first, while the environment it was opened in still stands.
        gui_.reset();
        ShellTest::TearDown();
    }
    SystemModelGUI& openWindow() {
        gui_ = std::make_unique<SystemModelGUI>(*mainScreenByName(Screen::SystemGUI), groups_,
                                                servicesOver(groups_));
        gui_->resize(1280, 760);
        gui_->show();
        // Delivers the pending show and resize events before the test looks at the window.
        QCoreApplication::processEvents();
        return *gui_;
    }
    DiagramScene& md() { return gui_->canvas(); }
    std::unique_ptr<SystemModelGUI> gui_;
};
