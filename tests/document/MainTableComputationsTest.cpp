#include "document/MainTableComputations.h"

#include <gtest/gtest.h>

#include "model/Screens.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

namespace {

class MainTableComputationsTest : public ShellTest {
protected:
    Analysis analysis;
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings};

    void SetUp() override {
        ShellTest::SetUp();
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
        analysis.correlation.MainCorrelation.redim(12, 12);
        analysis.mainTable.TotalConfidence = 95.0;
        analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
    }
    // A measuring parameter whose check fails with a message on its template.
    void failingMeasuringParameter() {
        ParameterRecord& m = analysis.records.MTEParameter;
        m.NominalValue = 10.0;
        m.UpperLimit = 11.0;
        m.LowerLimit = 9.0;
        m.TwoSided = true;
        m.UpperToleranceOffset = 1.0;
        m.LowerToleranceOffset = -1.0;
        m.PctInTolerance = 101.0;
        m.Distribution = QStringLiteral("Normal");
        session.TemplateParameter = m;
        session.CurrentScreen = Screen::MTEParameterTemplate;
        session.BiasOutdated[ParameterSide::Measuring] = session.ToleranceRecomputeNeeded = true;
    }
    // Three sources that each oppose the other two: V = 3 - 6.
    void invalidCorrelations() {
        for (int r : {2, 3, 4}) {
            analysis.mainTable.rows[r].IncludeInTotal = true;
            analysis.mainTable.rows[r].ErrorSourceStdUncertainty = 1.0;
        }
        analysis.correlation.MainCorrelation.at(2, 3) = analysis.correlation.MainCorrelation.at(
            2, 4) = analysis.correlation.MainCorrelation.at(3, 4) = -1.0;
    }
};

TEST_F(MainTableComputationsTest, TheBiasTellsItsCheckAndReturnsTheFailure) {
    failingMeasuringParameter();
    EXPECT_TRUE(runParameterBias(analysis, session, ParameterSide::Measuring));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Measuring Parameter % In-Tolerance"));
    EXPECT_EQ(ui_->prompts[0].text, QStringLiteral("Must be less than 100%.\nTry again."));
    EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Critical);

    // A sound parameter succeeds after the failure.
    analysis.records.MTEParameter.PctInTolerance = 95.0;
    session.TemplateParameter = analysis.records.MTEParameter;
    session.BiasOutdated[ParameterSide::Measuring] = session.ToleranceRecomputeNeeded = true;
    EXPECT_FALSE(runParameterBias(analysis, session, ParameterSide::Measuring));
    EXPECT_EQ(ui_->prompts.size(), 1u);
}

TEST_F(MainTableComputationsTest, NoSecondBiasStartsFromTheMessageOfTheFirst) {
    failingMeasuringParameter();
    int inner = 0;
    ui_->duringMessage = [&] {
        ++inner;
        runParameterBias(analysis, session, ParameterSide::Measuring);
    };
    const bool failed = runParameterBias(analysis, session, ParameterSide::Measuring);
    ui_->duringMessage = nullptr;
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(ui_->prompts.size(), 1u);
    EXPECT_TRUE(failed);
}

TEST_F(MainTableComputationsTest, InvalidCorrelationsAreToldOnceAndARecomputeWaitsForTheMessage) {
    invalidCorrelations();
    ui_->duringMessage = [&] {
        // Asked for while the box is up: nothing is computed inside it.
        session.CombinedVarianceInvalid = false;
        EXPECT_FALSE(runCombinedUncertainty(analysis, session).written);
        EXPECT_FALSE(session.CombinedVarianceInvalid);
    };
    const CombinedUncertaintyResult result = runCombinedUncertainty(analysis, session);
    ui_->duringMessage = nullptr;
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, kInvalidCorrelationTitle);
    EXPECT_EQ(ui_->prompts[0].text, kInvalidCorrelationText);
    EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Exclamation);
    // The computation asked for ran after the message, without a second one.
    EXPECT_TRUE(result.written);
    EXPECT_TRUE(session.CombinedVarianceInvalid);

    // The Pareto plot's request is quiet.
    session.ParetoComputing = true;
    runCombinedUncertainty(analysis, session);
    EXPECT_EQ(ui_->prompts.size(), 1u);
}

}  // namespace
