#pragma once
// The digital sampling worksheet opened headless for the main analysis on a
// reset analysis, with its controls read as a user reads them.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "core/SamplingComputation.h"
#include "document/AnalysisDocument.h"
#include "support/GroupsUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "worksheets/sampling/SignalCharacteristics.h"

class DataAcquisitionWorksheetTest : public ShellTest, protected GroupsUnderTest {
protected:
    DataAcquisitionWorksheetTest() = default;
    // The groups of the worksheet's receiver, where that keeps other groups
    // than the test's own.
    explicit DataAcquisitionWorksheetTest(const StateGroups& groups) : GroupsUnderTest(groups) {}

protected:
    void SetUp() override {
        ShellTest::SetUp();
        ResetAnalysis(analysis, session, settings);
        session.CurrentModule = 12;
        analysis.records.SUParameter.NominalValue = 10.0;
        analysis.records.SUParameter.NominalValueFormat = QStringLiteral("#,##0.000");
        analysis.records.SUParameter.NominalUnits = QStringLiteral("V");
        analysis.records.SUParameter.OffsetUnits = QStringLiteral("V");
    }
    static QString text(QWidget* w) {
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        return static_cast<QLineEdit*>(w)->text();
    }
    // The signal worksheet's entries of one component, then its OK.
    void defineSignal(SignalCharacteristics* s, const QString& rate) {
        typeInto(s->AmplitudeBox[0], QStringLiteral("1"));
        typeInto(s->FrequencyBox[0], QStringLiteral("100"));
        if (!sampling::componentIncluded(analysis.sampling, 12, 0))
            s->ComponentButton[0]->click();
        typeInto(s->SamplingFreqBox, rate);
        s->cmd_OK();
    }
};
