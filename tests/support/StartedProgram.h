#pragma once
// A program started as the user starts it (the start-up window, then the main
// window) on the test's own groups, as main() hands the start-up its own, and
// every window of it taken down after the test. Widget tests only.
#include <QApplication>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "app/Copyright.h"
#include "app/LinkWindow.h"
#include "app/SingleInstance.h"
#include "app/ToolbarForm.h"
#include "support/OwnedGroups.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WindowBindings.h"
#include "ui/SharedResources.h"

class StartedProgramTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
    }
    void TearDown() override {
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->parentWidget())
                windows << w;
        }
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
        releaseSingleInstance();
        SharedResources::unload();
        LinkWindow::unload();
        ShellTest::TearDown();
    }
    // Runs the start-up and its timer; the main window it opened, or nullptr.
    ToolbarForm* start(const QString& commandLine = {}) {
        auto* startup = new Copyright(groups_, servicesOver(groups_));
        if (!startup->Form_Load(commandLine)) {
            delete startup;
            return nullptr;
        }
        ToolbarForm* form = nullptr;
        QObject::connect(startup, &Copyright::mainWindowOpened,
                         [&form](ToolbarForm* f) { form = f; });
        startup->Timer1_Timer();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return form;
    }
    // 10 V within ±0.5 mV, 95 % in tolerance, normal.
    static void subjectWithinHalfAMillivolt(Analysis& analysis, Session& session) {
        ParameterRecord& p = analysis.records.SUParameter;
        p.ParameterName = "DC Voltage";
        p.NominalValue = 10;
        p.NominalValueFormat = "#,##0.000";
        p.NominalUnits = "V";
        p.OffsetUnits = "V";
        p.ToleranceUnitFactor = 1;
        p.ToleranceCategory = "Two-Sided";
        p.TwoSided = true;
        p.SymmetricSpecs = true;
        p.UpperFixedOffset = 0.0005;
        p.UpperFixedOffsetFormat = "#,##0.0000";
        p.LowerFixedOffset = 0.0005;
        p.LowerFixedOffsetFormat = "#,##0.0000";
        p.UpperToleranceOffset = 0.0005;
        p.LowerToleranceOffset = -0.0005;
        p.UpperLimit = 10.0005;
        p.LowerLimit = 9.9995;
        p.UpperLimitFormat = p.LowerLimitFormat = "#,##0.0000";
        p.PctInTolerance = 95;
        p.PctInToleranceFormat = "##0.00";
        p.Distribution = "Normal";
        session.SUParameterUndefined = false;
    }

    // The program's groups. The start-up binds the number settings, the help
    // and the shared resources to them; the bindings of before, held here from
    // before the start-up, come back when the test ends.
    OwnedGroups own_;
    StateGroups groups_ = own_.groups();
    Analysis& analysis = groups_.analysis;
    Session& session = groups_.session;
    Settings& settings = groups_.settings;
    NumberSettingsOf numbers_{settings};
    WindowBindingsOf windows_{session, settings};
};
