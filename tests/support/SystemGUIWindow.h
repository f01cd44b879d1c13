/*
 * Resets the process's groups and gives them a scratch home folder before each test, but leaves
 * building the window to openWindow, so a test can change the groups first.
 */
#pragma once
// The System GUI window over a fresh analysis, shown at the size the main
// window gives its screens.
#include <QCoreApplication>
#include <QDir>
#include <memory>

#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "model/State.h"
#include "support/TestEnvironment.h"
#include "system/ui/SystemModelGUI.h"

class SystemGUIWindowTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ResetAnalysis(gAnalysis, gSession, gSettings);
        HomeFolder = scratch(QStringLiteral("home"));
        QDir().mkpath(HomeFolder + QStringLiteral("/Temp"));
        AnalysisFileName = QStringLiteral("Bridge.vlm");
    }
    void TearDown() override {
        // The window goes before the base closes leftover windows, so that closer never meets it.
        gui_.reset();
        ShellTest::TearDown();
    }
    SystemModelGUI& openWindow() {
        // A second call builds the new window before the old one is destroyed; references from the
        // first call then dangle.
        gui_ = std::make_unique<SystemModelGUI>(*mainScreenByName(Screen::SystemGUI),
                                                MainScreenGroups{gAnalysis, gSession, gSettings});
        gui_->resize(1280, 760);
        gui_->show();
        QCoreApplication::processEvents();
        return *gui_;
    }
    DiagramScene& md() { return gui_->canvas(); }
    std::unique_ptr<SystemModelGUI> gui_;
};
