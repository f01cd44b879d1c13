#pragma once
// The analysis state that the plot windows draw from: a subject parameter
// 10 V ± 0.5 V with a normal bias of u = 0.1 V, a measuring parameter alike,
// and the process figures of the main screen.
#include <QApplication>

#include <deque>
#include <optional>

#include "model/Screens.h"
#include "model/State.h"
#include "platform/ui/ColorDialog.h"
#include "reports/PlotWindow.h"
#include "support/TestEnvironment.h"

class PlotWindowFixture : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ParameterPlotKind.clear();
        installColorChooser([this](const ColorRequest& r) -> std::optional<int> {
            colorRequests.push_back(r);
            if (colorAnswers.empty())
                return std::nullopt;
            const std::optional<int> a = colorAnswers.front();
            colorAnswers.pop_front();
            return a;
        });
        for (ParameterRecord* p : {&SUParameter, &MTEParameter}) {
            p->NominalValue = 10;
            p->NominalUnits = QStringLiteral("V");
            p->OffsetUnits = QStringLiteral("V");
            p->UpperToleranceOffset = 0.5;
            p->LowerToleranceOffset = -0.5;
            p->UpperLimit = 10.5;
            p->LowerLimit = 9.5;
            p->UpperLimitFormat = p->LowerLimitFormat = QStringLiteral("#,##0.0");
            p->TwoSided = true;
            p->PctInTolerance = 95;
            p->Distribution = QStringLiteral("Normal");
            p->ToleranceUnitFactor = 1;
        }
        SUBiasStdUncertainty = MTEBiasStdUncertainty = 0.1;
        CurrentParameterKind = QStringLiteral("SU");
        CurrentScreen = Screen::MainScreen;
        ParameterSpecChanged = false;
        ErrorSourceStdUncertainty[0] = ErrorSourceStdUncertainty[1] = 0.1;
        ErrorSourceStdUncertainty[12] = 0.2;
        ComputedMeanValue = 10;
        TestProcessUncertainty = 0.1;
        TestProcessUncertaintyIsTotal = true;
        TotalConfidence = 95;
        ErrorPlotLimits = QStringLiteral("Error");
        PlotRange = QStringLiteral("Full");
    }
    void TearDown() override {
        installColorChooser({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }
    static void settle() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // The colour dialogs asked for, and the answers they get (nothing: Cancel).
    std::vector<ColorRequest> colorRequests;
    std::deque<std::optional<int>> colorAnswers;
};
