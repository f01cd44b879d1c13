/*
 * Gives tests of the plot windows a filled analysis state and answers colour dialogs in place of a
 * user. SetUp fills both parameter records alike and installs a chooser that logs each request and
 * replies from a queue. TearDown takes the chooser out again, because it holds a pointer to the
 * fixture.
 */
#pragma once
// The analysis state that the plot windows draw from: a subject parameter
// 10 V ± 0.5 V with a normal bias of u = 0.1 V, a measuring parameter alike,
// and the process figures of the main screen.
#include <QApplication>

#include <deque>
#include <optional>

#include "model/Screens.h"
#include "platform/ui/ColorDialog.h"
#include "reports/PlotWindow.h"
#include "support/GroupsUnderTest.h"
#include "support/TestEnvironment.h"

class PlotWindowFixture : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        session.ParameterPlotKind.clear();
        installColorChooser([this](const ColorRequest& r) -> std::optional<int> {
            colorRequests.push_back(r);
            // With no answer queued the dialog counts as cancelled. Tests queue answers in the
            // order of the requests: with one colour queued, the first request gets it and the
            // second is cancelled.
            if (colorAnswers.empty())
                return std::nullopt;
            const std::optional<int> a = colorAnswers.front();
            colorAnswers.pop_front();
            return a;
        });
        for (ParameterRecord* p : {&analysis.records.SUParameter, &analysis.records.MTEParameter}) {
            p->NominalValue = 10;
            p->NominalUnits = QStringLiteral("V");
            p->OffsetUnits = QStringLiteral("V");
            p->UpperToleranceOffset = 0.5;
            p->LowerToleranceOffset = -0.5;
            // The limits have to agree with nominal value and offsets, 10 + 0.5 and 10 - 0.5; they
            // are stored apart and nothing here derives them.
            p->UpperLimit = 10.5;
            p->LowerLimit = 9.5;
            p->UpperLimitFormat = p->LowerLimitFormat = QStringLiteral("#,##0.0");
            p->TwoSided = true;
            p->PctInTolerance = 95;
            p->Distribution = QStringLiteral("Normal");
            p->ToleranceUnitFactor = 1;
        }
        session.BiasStdUncertainty[ParameterSide::Subject] =
            session.BiasStdUncertainty[ParameterSide::Measuring] = 0.1;
        session.CurrentScreen = Screen::MainScreen;
        session.ParameterSpecChanged = false;
        analysis.mainTable.rows[0].ErrorSourceStdUncertainty =
            analysis.mainTable.rows[1].ErrorSourceStdUncertainty = 0.1;
        analysis.mainTable.rows[12].ErrorSourceStdUncertainty = 0.2;
        session.ComputedMeanValue = 10;
        analysis.mainTable.TestProcessUncertainty = 0.1;
        analysis.mainTable.TestProcessUncertaintyIsTotal = true;
        analysis.mainTable.TotalConfidence = 95;
        session.ErrorPlotLimits = QStringLiteral("Error");
        session.PlotRange = QStringLiteral("Full");
    }
    void TearDown() override {
        installColorChooser({});
        // Objects given to deleteLater() wait for an event loop that a test does not run, so they
        // are deleted here, while the base fixture is still set up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }
    // Handling an event can post another, such as a repaint after a resize, hence several passes.
    static void settle() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // The colour dialogs asked for, and the answers they get (nothing: Cancel).
    std::vector<ColorRequest> colorRequests;
    std::deque<std::optional<int>> colorAnswers;
};
