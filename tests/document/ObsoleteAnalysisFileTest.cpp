#include <cmath>

#include "AnalysisFileFixture.h"
#include "document/legacy/LegacyCorrelationConversion.h"
#include "document/legacy/ObsoleteRecordForms.h"
#include "document/legacy/ObsoleteSections.h"
#include "document/sections/SectionReader.h"
#include "model/Screens.h"

namespace {

// The fixtures, one per version at which the older format changes.
const float kFixtureVersions[] = {1.0f,  1.01f, 1.02f, 1.021f, 1.022f, 1.023f,
                                  1.04f, 1.05f, 1.06f, 1.07f,  1.08f,  1.09f};

QByteArray obsoleteFixture(float v) {
    return fixture(
        ("obsolete_" + QString::number(double(v), 'g', 4) + (v == 1.0f ? ".0" : "") + ".vlm")
            .toLatin1()
            .constData());
}

class ObsoleteAnalysisFileTest : public AnalysisFileTest {
protected:
    // Reads a file of an earlier version, answering the question with Yes.
    void readObsolete(const QByteArray& bytes) {
        ui_->prompts.clear();
        ui_->answers = {MsgAnswer::Yes};
        readBytes(bytes);
    }
    void readVersion(float v) {
        readObsolete(obsoleteFixture(v));
        ASSERT_FALSE(readFailed) << v << ": " << ui_->prompts.back().text.toStdString();
        ASSERT_EQ(ui_->prompts.size(), 1u) << v;
        EXPECT_EQ(ui_->prompts[0].title, "Obsolete File Format");
    }
};

TEST_F(ObsoleteAnalysisFileTest, EveryVersionReadsTheSameParametersAndTables) {
    for (float v : kFixtureVersions) {
        SCOPED_TRACE(v);
        ResetAnalysis(analysis, session, settings);
        readVersion(v);
        EXPECT_FALSE(session.ReadingFile);
        EXPECT_FLOAT_EQ(analysis.mainTable.AnalysisFileVersion, v);
        EXPECT_EQ(analysis.mainTable.TotalDegreesOfFreedom, 12.5);
        EXPECT_EQ(analysis.mainTable.EnteredDegreesOfFreedom, 4.0f);
        // Records: the older orders of both.
        EXPECT_EQ(session.ParameterItem[ParameterSide::Subject].SerialNumber, "SN1");
        EXPECT_EQ(session.ParameterItem[ParameterSide::Subject].Description,
                  "Reference multimeter");
        EXPECT_EQ(session.ParameterItem[ParameterSide::Subject].RecallInterval, 12.0);
        EXPECT_EQ(session.ParameterItem[ParameterSide::Subject].Option, "");
        EXPECT_EQ(analysis.records.SUParameter.Qualifier1, "Range 10 V");
        EXPECT_EQ(analysis.records.MeasurementArea, "Voltage, DC");
        EXPECT_EQ(analysis.records.SUParameter.NominalValue, 10.0);
        EXPECT_EQ(analysis.records.SUParameter.RangeLimitFormat, "#,##0.0");  // the later of two
        EXPECT_EQ(analysis.records.SUParameter.LowerRangeLimit, -20.0);
        EXPECT_EQ(analysis.records.SUParameter.ReliabilityC, 0.3);
        EXPECT_EQ(analysis.records.SUParameter.NominalUnitsIndex, 3);
        EXPECT_TRUE(analysis.records.SUParameter.SpecFromDatabase);
        EXPECT_FALSE(analysis.records.MTEParameter.SpecFromDatabase);
        EXPECT_EQ(analysis.records.MTEParameter.NominalUnitsIndex, 4);
        EXPECT_EQ(analysis.records.SUParameter.SampleSizeFormat, "#,##0");
        EXPECT_TRUE(analysis.records.SUParameter.TwoSided);
        EXPECT_TRUE(analysis.records.MTEParameter.SingleSidedLower);
        EXPECT_FALSE(analysis.records.MTEParameter.TwoSided);
        EXPECT_FALSE(analysis.records.SUParameter.BiasDataMode);  // it has fixed parts
        EXPECT_TRUE(analysis.records.MTEParameter.BiasDataMode);  // a bias uncertainty alone
        // The measuring parameter's own nominal value is its test point.
        EXPECT_EQ(session.MTETestPoint, 10.5);
        EXPECT_EQ(session.MTETestPointPhysicalLimit, 12.0);
        EXPECT_EQ(analysis.records.MTEParameter.NominalValue, 10.0);
        EXPECT_DOUBLE_EQ(analysis.records.MTEParameter.PhysicalLimit, 11.5);
        // Correlations that every version holds alike.
        EXPECT_EQ(analysis.operatorWorksheet.OperatorPairData.at(2, 2), "o2m");
        EXPECT_EQ(analysis.root.UserCorrelation.at(1, 2), 0.4);
        EXPECT_EQ(analysis.root.UserPairSamplesY.at(1, 2, 1), "r2");
        EXPECT_EQ(analysis.computation.ComputationCorrelations.at(1, 1, 2), 0.6);
        EXPECT_EQ(analysis.computation.ComputationPairSamplesX[1].at(1, 2, 1), "c1x");
        EXPECT_EQ(analysis.environment.EnvCorrelationMatrix.at(4, 5), 0.45);
        EXPECT_EQ(analysis.environment.EnvironmentPairSamplesY.at(1, 2, 1), "ey");
        EXPECT_EQ(analysis.environment.EnvironmentPairSamplesX.ub2(), 1);
        EXPECT_EQ(analysis.system.ModuleCorrelations.at(1, 1, 2), 0.55);
        EXPECT_EQ(analysis.system.ModulePairSamplesY[1].at(1, 2, 1), "my");
        // Resolution: 3.5 digits give two decimals, 1.5 none.
        EXPECT_TRUE(analysis.records.SUParameter.ResolutionDefined);
        EXPECT_TRUE(analysis.records.MTEParameter.ResolutionIncrementEntered);
        EXPECT_EQ(analysis.records.SUParameter.ResolutionIncrement, 0.01);
        EXPECT_EQ(analysis.records.SUParameter.ResolutionIncrementFormat, "#,##0.00");
        EXPECT_EQ(analysis.records.MTEParameter.ResolutionIncrementFormat, "#,##0");
        EXPECT_TRUE(analysis.records.SUParameter.CoverageFactorEntered);
        EXPECT_FALSE(analysis.records.MTEParameter.CoverageFactorEntered);
        EXPECT_EQ(analysis.report.ReportOrganization, "Organization");
        EXPECT_EQ(analysis.report.ShowSignatures[0], -1);
        EXPECT_EQ(analysis.report.ShowOrganization, 1);
        EXPECT_EQ(analysis.mainTable.TotalConfidence, 95.45);
        // Samples: the subject sample is longer and keeps the other's cells.
        EXPECT_EQ(analysis.samples.DataEntryComputedCount[2], 4);
        EXPECT_EQ(analysis.samples.DataEntryMeasuredValues.at(1, 3), "3.5");
        EXPECT_EQ(analysis.samples.DataEntryMeasuredValues.at(2, 4), "4");
        EXPECT_EQ(analysis.samples.DataEntryStdDeviations.at(1, 1), "");
        EXPECT_FALSE(analysis.samples.DataEntrySampleSizeTyped[1]);
        EXPECT_EQ(analysis.samples.DataEntryValueCount[1], 0.0);  // configuration "SU"
        EXPECT_EQ(analysis.samples.DataEntryValueCount[2], 4.0);
        EXPECT_EQ(analysis.environment.EnvParamName[3], "Temperature 3");
        EXPECT_EQ(analysis.environment.EnvParamLimit[5], 0.1);
        EXPECT_EQ(analysis.records.MTEParameter.BiasCalcTimeUnits, "Weeks");
        EXPECT_EQ(analysis.bias.UGrowthTime, 18.0);
        // System model and worksheets.
        EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[1], "Module one");
        EXPECT_EQ(analysis.system.SystemModuleTable.ModuleOutputUncertainty[1], 0.15);
        EXPECT_EQ(analysis.system[1].row(1).ModuleWorksheetDistribution, "Uniform");
        EXPECT_EQ(analysis.system[1].row(1).ModuleWorksheetSamples.at(2), 2.0);
        EXPECT_EQ(analysis.system[1].row(31).ModuleParameterNominalUnits, "V");
        EXPECT_EQ(analysis.computation.ComputationTotalFormat[1], "CT");
        EXPECT_EQ(analysis.sampling[1].SignalErrorModel, 1);
        EXPECT_EQ(analysis.sampling[1].NoiseJunctionCount, 2.0);
        EXPECT_EQ(analysis.interfaces.InterfaceSignalLevelFormat.at(1, 1), "G5");
        EXPECT_EQ(analysis.stress.StressUncertaintyFormat[1], "SU");
        EXPECT_EQ(analysis.root.RootVariableNames[2], "X2");
        EXPECT_EQ(analysis.root.RootDistribution[1], "Uniform");
        EXPECT_EQ(analysis.root.RootDistribution[2], "");
        EXPECT_EQ(analysis.root.RootSampleValues.at(1, 12), 12.0);
        EXPECT_EQ(analysis.root.RootSampleValues.at(2, 7), 7.0);
        EXPECT_EQ(analysis.root.RootSampleCapacity, 12);
        EXPECT_EQ(analysis.root.RootSampleValues.ub1(), 12);
        EXPECT_EQ(analysis.root.UserDegreesOfFreedom, 20.0);
        EXPECT_TRUE(analysis.mainTable.ConfigurationChosen);
        // The input slots follow the subject parameter.
        EXPECT_EQ(analysis.system.SystemModuleTable.ModuleOutputValue[11], 10.0);
        EXPECT_EQ(analysis.system[0].ModuleOutputParameter, "Voltage, DC");
        EXPECT_EQ(analysis.system.ModuleCount, 1);
    }
}

// What each version adds or changes, read into the model.
TEST_F(ObsoleteAnalysisFileTest, EachVersionBoundaryReadsWhatItCarries) {
    for (float v : kFixtureVersions) {
        SCOPED_TRACE(v);
        ResetAnalysis(analysis, session, settings);
        // What a file that does not carry these keeps.
        const QString deviationFormat = analysis.environment.EnvDeviationFromReferenceFormat[4];
        const QString label = analysis.root.UserWorksheetLabels[2];
        readVersion(v);
        // 1.01: the main rows' degrees of freedom are in the file; before,
        // they follow from the samples and records (row 3 the measuring
        // parameter's sample, row 2 the subject's, row 1 its bias sample).
        if (v >= 1.01f) {
            EXPECT_EQ(analysis.stress.StressDegFreedom[30], 30.0);
            EXPECT_EQ(analysis.operatorWorksheet.OperatorMTEDegFreedom, 62.0);
        } else {
            EXPECT_EQ(analysis.mainTable.rows[3].ErrorSourceDegFreedom, 3.0);
            EXPECT_EQ(analysis.mainTable.rows[2].ErrorSourceDegFreedom, 4.0);
            EXPECT_EQ(analysis.mainTable.rows[1].ErrorSourceDegFreedom, 7.0);
            EXPECT_EQ(analysis.mainTable.rows[0].ErrorSourceDegFreedom, 0.0);
            EXPECT_EQ(analysis.mainTable.rows[11].ErrorSourceDegFreedom, 20.0);
            EXPECT_EQ(analysis.mainTable.rows[9].ErrorSourceDegFreedom, 0.0);
        }
        // 1.02: the main analysis's computation rows.
        EXPECT_EQ(analysis.computation.ComputationCorrelations.at(12, 1, 2),
                  v >= 1.02f ? 0.7 : 0.0);
        EXPECT_EQ(analysis.computation.ComputationPairSamplesY[12].ub2() >= 2 &&
                      analysis.computation.ComputationPairSamplesY[12].at(1, 2, 2) == "d2y",
                  v >= 1.02f);
        // 1.021: Type B flags.
        EXPECT_EQ(analysis.mainTable.rows[3].ErrorSourceTypeBFlag, v >= 1.021f ? -1 : 0);
        EXPECT_EQ(analysis.stress.StressTypeBFlag[30], v >= 1.021f ? -1 : 0);
        EXPECT_EQ(analysis.operatorWorksheet.OperatorTypeBFlag0, v >= 1.021f ? -1 : 0);
        // 1.022: notes; 1.07 the stress and computation notes as well.
        EXPECT_EQ(analysis.notes.MainScreenNotes, v >= 1.022f ? "main note" : "");
        EXPECT_EQ(analysis.notes.ModuleNotes[13], v >= 1.022f ? "module 13" : "");
        EXPECT_EQ(analysis.notes.MTETemplateNotes, v >= 1.022f ? "mte template" : "");
        EXPECT_EQ(analysis.notes.StressNotes, v >= 1.07f ? "stress" : "");
        EXPECT_EQ(analysis.notes.ComputationNotes[1], v >= 1.07f ? "computation 1" : "");
        EXPECT_EQ(analysis.notes.SmpcNotes, v >= 1.09f ? "smpc" : "");
        // 1.023: comments and the root variables file.
        EXPECT_EQ(analysis.root.RootVariableComments[2], v >= 1.023f ? "comment 2" : "");
        EXPECT_EQ(analysis.root.RootVariablesFile, v >= 1.023f ? "roots.esl" : "");
        // 1.04: seven equipment columns; 1.05 all but column 11; then all.
        EXPECT_EQ(analysis.mainTable.EquipmentListCount[0], v >= 1.04f ? 1 : 0);
        if (v >= 1.04f) {
            EXPECT_EQ(analysis.mainTable.EquipmentList.at(7, 1), "e7");
            EXPECT_EQ(analysis.mainTable.EquipmentList.at(8, 1), v >= 1.05f ? "e8" : "");
            EXPECT_EQ(analysis.mainTable.EquipmentList.at(11, 1), v >= 1.06f ? "e11" : "");
            EXPECT_EQ(analysis.mainTable.EquipmentList.at(25, 1), v >= 1.05f ? "e25" : "");
        }
        // 1.06: the stress event's entry flag and the calculator inputs.
        EXPECT_EQ(analysis.stress.StressLimitEntered[1], v >= 1.06f ? -1 : 0);
        EXPECT_EQ(analysis.environment.EnvDofCalcSampleSize[5], v >= 1.06f ? 15.0 : 0.0);
        EXPECT_EQ(analysis.bias.BiasDofCalcSettings[1].SampleSize, v >= 1.06f ? 25.0 : 0.0);
        // 1.09: histograms, environment extras, the twelve include flags,
        // limit distributions, root variable extras and the sample capacity.
        const bool current = v >= 1.09f;
        EXPECT_EQ(analysis.samples.MTEHistogramValues,
                  current ? (SingleList{0.0f, 1.5f, 2.5f}) : (SingleList{0.0f, 0.0f, 0.0f}));
        EXPECT_EQ(analysis.samples.SUHistogramLabels[2], current ? "g2" : "");
        EXPECT_EQ(analysis.environment.EnvDeviationFromReferenceFormat[4],
                  current ? "DR" : deviationFormat);
        EXPECT_EQ(analysis.environment.EnvParamRecompute[1], current);
        EXPECT_EQ(analysis.records.SUParameter.LimitDistribution, current ? "Uniform" : "");
        EXPECT_EQ(analysis.root.UserVariableComments[1], current ? "note 1" : "");
        EXPECT_EQ(analysis.root.RootLimitDegFreedom[2], current ? 8.0 : 0.0);
        EXPECT_EQ(analysis.root.UserWorksheetLabels[2], current ? "label 2" : label);
        EXPECT_EQ(analysis.system.ModuleWorksheetSampleCapacity, current ? 5 : 50);
        EXPECT_EQ(analysis.operatorWorksheet.OperatorTotalUncertaintyFormat,
                  current ? "#,##0.0000" : "#,##0.000");
    }
}

// Include flags below 1.09: ten items in the older correlation layout (5
// counts as set), rows 6 to 8 from the system model's four flags.
TEST_F(ObsoleteAnalysisFileTest, IncludeFlagsFollowTheirVersionsLayout) {
    readVersion(1.08f);
    const bool older[12] = {false, true, false, true,  false, false,
                            true,  true, false, false, false, false};
    for (int r = 0; r < 12; ++r)
        EXPECT_EQ(analysis.mainTable.rows[r].IncludeInTotal, older[r]) << r;
    readVersion(1.09f);
    for (int r = 0; r < 12; ++r)
        EXPECT_EQ(analysis.mainTable.rows[r].IncludeInTotal, r == 1 || r == 3 || r == 9) << r;
}

// Files below 1.09 hold eleven main rows in an older order; every column of
// a row moves together, the three new rows take old row 4's display columns
// and no value, and the total row keeps its reset values.
TEST_F(ObsoleteAnalysisFileTest, OlderMainRowsMoveToTheCurrentOrder) {
    const QString totalFormat = analysis.mainTable.rows[12].ErrorSourceLimitsFormat;
    const qint16 totalDigits = analysis.mainTable.rows[12].ErrorSourceConfidenceDigits;
    readVersion(1.08f);
    EXPECT_EQ(analysis.mainTable.rows[12].ErrorSourceLimitsFormat, totalFormat);
    EXPECT_EQ(analysis.mainTable.rows[12].ErrorSourceConfidenceDigits, totalDigits);
    const int olderRow[12] = {9, 10, 8, 1, 3, 2, -1, -1, -1, 7, 6, 5};
    for (int r = 0; r < 12; ++r) {
        SCOPED_TRACE(r);
        const int o = olderRow[r] >= 0 ? olderRow[r] : 4;
        EXPECT_EQ(analysis.mainTable.rows[r].ErrorSourceStdUncertaintyDigits, o);
        EXPECT_EQ(analysis.mainTable.rows[r].ErrorSourceStdUncertaintyPrecision, o + 20);
        EXPECT_EQ(analysis.mainTable.rows[r].ErrorSourceConfidenceDigits,
                  r >= 6 && r <= 8 ? 2 : o + 80);
        EXPECT_EQ(analysis.mainTable.rows[r].ErrorSourceUnits, QString("U%1").arg(o));
        EXPECT_EQ(analysis.mainTable.rows[r].ErrorSourcePrecisionSet, o % 2 ? -1 : 0);
        if (olderRow[r] >= 0) {
            EXPECT_EQ(analysis.mainTable.rows[r].ErrorSourceLimitsPrecision, o + 60);
            EXPECT_EQ(analysis.mainTable.rows[r].ErrorSourceConfidencePrecision, o + 100);
            EXPECT_EQ(analysis.mainTable.rows[r].ErrorSourceLimitsFormat, QString("L%1").arg(o));
            EXPECT_EQ(analysis.mainTable.rows[r].ErrorSourceStdUncertaintyFormat,
                      QString("S%1").arg(o));
            EXPECT_EQ(analysis.mainTable.rows[r].ErrorSourceStdUncertainty, o + 0.25);
            EXPECT_EQ(analysis.mainTable.rows[r].ErrorSourceLimits, o + 0.5);
            // The defined flags and degrees of freedom move with the rows.
            EXPECT_EQ(analysis.mainTable.rows[r].ErrorSourceDegFreedom, o + 100.0);
            EXPECT_EQ(analysis.mainTable.rows[r].ErrorSourceDefined, o % 2 == 1);
        }
    }
    // Operator bias: the worksheet's totals; its limits and uncertainty
    // formats stay those of old row 4.
    EXPECT_EQ(analysis.mainTable.rows[6].ErrorSourceStdUncertainty, 0.125);
    EXPECT_EQ(analysis.mainTable.rows[6].ErrorSourceLimits, 0.245);
    EXPECT_EQ(analysis.mainTable.rows[6].ErrorSourceLimitsDigits, 2);
    EXPECT_EQ(analysis.mainTable.rows[6].ErrorSourceConfidence, 95.0);
    EXPECT_EQ(analysis.mainTable.rows[6].ErrorSourceConfidenceDigits, 2);
    EXPECT_EQ(analysis.mainTable.rows[6].ErrorSourceConfidenceFormat, "##0.000");
    EXPECT_EQ(analysis.mainTable.rows[6].ErrorSourceLimitsFormat, "L4");
    EXPECT_EQ(analysis.mainTable.rows[6].ErrorSourceLimitsPrecision, 0);
    EXPECT_EQ(analysis.mainTable.rows[6].ErrorSourceDefined, false);
    EXPECT_EQ(analysis.mainTable.rows[6].ErrorSourceDegFreedom, session.OperatorDegreesOfFreedom);
    EXPECT_EQ(analysis.mainTable.rows[7].ErrorSourceDegFreedom, 0.0);
    // Rows 7 and 8: the main analysis's worksheets hold nothing here.
    EXPECT_EQ(analysis.mainTable.rows[8].ErrorSourceConfidence, 95.0);
    EXPECT_EQ(analysis.mainTable.rows[7].ErrorSourceConfidenceFormat, "##0.00");
    EXPECT_EQ(analysis.mainTable.rows[8].ErrorSourceLimits, 0.0);

    readVersion(1.09f);
    for (int r = 0; r <= 12; ++r) {
        EXPECT_EQ(analysis.mainTable.rows[r].ErrorSourceStdUncertaintyDigits, r);
        EXPECT_EQ(analysis.mainTable.rows[r].ErrorSourceStdUncertainty, r + 0.25);
        EXPECT_EQ(analysis.mainTable.rows[r].ErrorSourceUnits, QString("U%1").arg(r));
    }
    EXPECT_EQ(analysis.mainTable.rows[0].ErrorSourceDegFreedom, 100.0);
    EXPECT_EQ(analysis.mainTable.rows[11].ErrorSourceDegFreedom, 111.0);
}

// Every older pair's coefficient is distinct ((10 p + q) / 1000), so each
// current pair shows which older pair it came from.
TEST_F(ObsoleteAnalysisFileTest, OlderMainCorrelationsConvertToTheCurrentSources) {
    readVersion(1.08f);
    const int older[12] = {1, 2, 3, 4, 5, 6, 7, 0, 0, 9, 8, 10};
    for (int a = 0; a <= 11; ++a) {
        for (int b = a + 1; b <= 11; ++b) {
            SCOPED_TRACE(testing::Message() << a << "," << b);
            const int p = std::min(older[a], older[b]);
            const int q = std::max(older[a], older[b]);
            if (p == 0) {
                EXPECT_EQ(analysis.correlation.MainCorrelation.at(a, b), 0.0);
                EXPECT_EQ(analysis.correlation.MainPairCounts.at(a, b), 0);
                EXPECT_EQ(analysis.correlation.MainPairCompensating.at(a, b), 0);
            } else {
                EXPECT_DOUBLE_EQ(analysis.correlation.MainCorrelation.at(a, b),
                                 (p * 10 + q) / 1000.0);
            }
        }
    }
    EXPECT_EQ(analysis.correlation.MainPairCounts.at(0, 1), 3);
    EXPECT_EQ(analysis.correlation.MainPairCompensating.at(0, 1), -1);
    EXPECT_EQ(analysis.correlation.MainPairSamplesX.at(0, 1, 3), "a3");
    EXPECT_EQ(analysis.correlation.MainPairSamplesY.at(0, 1, 1), "b1");
    // Older (4, 8) is measuring random error with stress response; older
    // (8, 9) stress with environment, whose order turns around.
    EXPECT_EQ(analysis.correlation.MainPairSamplesY.at(3, 10, 2), "y2");
    EXPECT_EQ(analysis.correlation.MainPairCompensating.at(9, 10), -1);
    EXPECT_EQ(analysis.correlation.MainPairSamplesX.at(9, 10, 1), "s89");
    EXPECT_EQ(analysis.correlation.MainPairSamplesY.at(9, 10, 1), "e89");
    EXPECT_EQ(analysis.correlation.MainPairSamplesX.at(0, 1, 0), "");
    EXPECT_EQ(session.LegacyCorrelation.at(9, 10), 0.1);

    // From 1.09 on the file holds the current layout; the legacy tables stay.
    readVersion(1.09f);
    EXPECT_DOUBLE_EQ(analysis.correlation.MainCorrelation.at(10, 11), (10 * 12 + 11) / 1000.0);
    EXPECT_DOUBLE_EQ(analysis.correlation.MainCorrelation.at(7, 8), (7 * 12 + 8) / 1000.0);
    EXPECT_EQ(analysis.correlation.MainPairSamplesY.at(0, 1, 1), "n1");
    EXPECT_EQ(session.LegacyCorrelation.at(9, 10), 0.0);
}

TEST_F(ObsoleteAnalysisFileTest, AnOldFileSavesAsTheCurrentVersionAndReadsBackTheSame) {
    for (float v : kFixtureVersions) {
        SCOPED_TRACE(v);
        ResetAnalysis(analysis, session, settings);
        readVersion(v);
        const QString model = analysisText(analysis, session);
        const QByteArray saved = writeBack();
        EXPECT_TRUE(saved.startsWith("\"ZVKVLM\",1.39\r\n"));
        ui_->prompts.clear();
        readBytes(saved);
        ASSERT_FALSE(readFailed);
        EXPECT_TRUE(ui_->prompts.empty());
        expectSameText(analysisText(analysis, session), model);
    }
}

TEST_F(ObsoleteAnalysisFileTest, AnOldFileOpensAndIsRecomputed) {
    writeBytes(scratch("work/old.vlm"), obsoleteFixture(1.06f));
    ui_->answers = {MsgAnswer::Yes};
    EXPECT_EQ(OpenRecentFile(analysis, session, settings, scratch("work/old.vlm")),
              FileOutcome::Done)
        << ui_->prompts.back().text.toStdString();
    EXPECT_EQ(session.AnalysisFileName, "old.vlm");
    EXPECT_FALSE(session.AnalysisChanged);
    // 0.5 mV on 10 V.
    EXPECT_DOUBLE_EQ(analysis.records.SUParameter.UpperLimit, 10.0005);
    EXPECT_DOUBLE_EQ(analysis.records.MTEParameter.PhysicalLimit, 11.5);
    EXPECT_EQ(analysis.records.MTEParameter.NominalValue, 10.0);
}

TEST_F(ObsoleteAnalysisFileTest, UnknownVersionsAreRefusedAndLeaveTheAnalysis) {
    readBytes(fixture("analysis_rich.vlm"));
    ASSERT_FALSE(readFailed);
    session.AnalysisChanged = true;
    const QString before = analysisText(analysis, session);
    const QByteArray body = obsoleteFixture(1.08f).mid(QByteArray("\"ZVKVLM\",1.08").size());

    struct Case {
        const char* version;
        bool asked;  // the older-version question comes first
        const char* text;
    } cases[] = {
        {"1.025", true, "Invalid file structure."},
        {"1.095", true, "Invalid file structure."},
        {"0.9", true, "Invalid file structure."},
        {"1.4", false, nullptr},
        {"2", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        readObsolete("\"ZVKVLM\"," + QByteArray(c.version) + body);
        EXPECT_TRUE(readFailed);
        EXPECT_FALSE(session.ReadingFile);
        ASSERT_EQ(ui_->prompts.size(), c.asked ? 2u : 1u);
        const RecordedPrompt& p = ui_->prompts.back();
        if (c.text) {
            EXPECT_EQ(p.text, c.text);
            EXPECT_EQ(p.title, scratch("work/in.vlm"));
        } else {
            EXPECT_EQ(p.title, "File Read Error");
            EXPECT_TRUE(p.text.contains("later version of Velmoran")) << p.text.toStdString();
            EXPECT_TRUE(p.text.contains(scratch("work/in.vlm")));
        }
        EXPECT_EQ(analysisText(analysis, session), before);
        EXPECT_TRUE(session.AnalysisChanged);
        EXPECT_FLOAT_EQ(analysis.mainTable.AnalysisFileVersion, 1.39f);
    }

    // No to the question reads nothing.
    ui_->prompts.clear();
    ui_->answers = {MsgAnswer::No};
    readBytes(obsoleteFixture(1.08f));
    EXPECT_TRUE(readFailed);
    EXPECT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(analysisText(analysis, session), before);
}

TEST_F(ObsoleteAnalysisFileTest, DamagedOldFilesLeaveTheOpenAnalysisAsItWas) {
    readBytes(fixture("analysis_rich.vlm"));
    ASSERT_FALSE(readFailed);
    session.AnalysisChanged = true;
    const QString before = analysisText(analysis, session);

    for (float v : {1.0f, 1.08f, 1.09f}) {
        const QByteArray good = obsoleteFixture(v);
        QList<qsizetype> lineEnds;
        qsizetype end = good.indexOf("\r\n") + 2;  // after the version
        while ((end = good.indexOf("\r\n", end)) >= 0 && end + 2 < good.size()) {
            end += 2;
            lineEnds << end;
        }
        // After every line of the first and last records, and after and
        // inside a line at a stride between.
        const qsizetype step = std::max<qsizetype>(1, lineEnds.size() / 40);
        QList<QByteArray> damaged;
        for (qsizetype i = 0; i < lineEnds.size(); ++i) {
            if (i < 25 || i >= lineEnds.size() - 25 || i % step == 0)
                damaged << good.left(lineEnds[i]);
            if (i % step == step / 2)
                damaged << good.left(lineEnds[i] - 3);
        }
        damaged << good.left(good.size() - 3);
        // A number where a text would not do: the main sample count.
        QByteArray notANumber = good;
        notANumber.replace("\r\n3\r\n-1\r\n3\r\n", "\r\nx\r\n-1\r\n3\r\n");
        if (notANumber != good)
            damaged << notANumber;
        // A pair with more samples than the declared count.
        QByteArray tooMany = good;
        tooMany.replace("\r\n-1\r\n3\r\n0.012\r\n", "\r\n-1\r\n4\r\n0.012\r\n");
        if (tooMany != good)
            damaged << tooMany;
        for (const QByteArray& bytes : damaged) {
            SCOPED_TRACE(testing::Message() << v << " cut at " << bytes.size());
            readObsolete(bytes);
            EXPECT_TRUE(readFailed);
            EXPECT_FALSE(session.ReadingFile);
            ASSERT_EQ(ui_->prompts.size(), 2u);
            EXPECT_EQ(ui_->prompts[1].text, "Error Reading Analysis Data");
            EXPECT_EQ(ui_->prompts[1].title, scratch("work/in.vlm"));
            EXPECT_EQ(ui_->prompts[1].icon, MsgIcon::Exclamation);
            ASSERT_EQ(analysisText(analysis, session), before);
            EXPECT_TRUE(session.AnalysisChanged);
        }
    }
}

// A row of an older file holds fifty sample places, but its own count may
// not exceed them: a save writes that many, so the reader refuses it.
TEST_F(ObsoleteAnalysisFileTest, AModuleRowCountBeyondItsPlacesIsRefused) {
    readBytes(fixture("analysis_rich.vlm"));
    ASSERT_FALSE(readFailed);
    session.AnalysisChanged = true;
    const QString before = analysisText(analysis, session);
    QByteArray bytes = obsoleteFixture(1.08f);
    const QByteArray rowOne = "\"0.000\"\r\n9\r\n0\r\n2\r\n1\r\n\"M\"";
    ASSERT_EQ(bytes.count(rowOne), 1);
    for (const char* count : {"51", "60", "50"}) {
        SCOPED_TRACE(count);
        QByteArray row = rowOne;
        row.replace("\r\n2\r\n1\r\n", QByteArray("\r\n") + count + "\r\n1\r\n");
        readObsolete(QByteArray(bytes).replace(rowOne, row));
        if (QByteArray(count) == "50") {
            // Its fifty places: read, and saved again.
            ASSERT_FALSE(readFailed);
            EXPECT_NO_THROW(analysisText(analysis, session));
            continue;
        }
        EXPECT_TRUE(readFailed);
        ASSERT_EQ(ui_->prompts.size(), 2u);
        EXPECT_EQ(ui_->prompts[1].text, "Error Reading Analysis Data");
        EXPECT_EQ(analysisText(analysis, session), before);
    }
}

// Resolution digits that need thirty decimals or more: the user is told, the
// format stays empty, and the file is still read and kept.
TEST_F(ObsoleteAnalysisFileTest, TooManyResolutionDecimalsAreToldAndTheReadGoesOn) {
    QByteArray bytes = obsoleteFixture(1.08f);
    const QByteArray digits = "\r\n3.5\r\n0.005\r\n1\r\n";
    ASSERT_EQ(bytes.count(digits), 1);
    bytes.replace(digits, "\r\n31\r\n0.005\r\n1\r\n");
    readObsolete(bytes);
    EXPECT_FALSE(readFailed);
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[1].text,
              "Uncertainty units are too small relative to the nominal units.");
    EXPECT_EQ(analysis.records.SUParameter.ResolutionIncrementFormat, "");
    EXPECT_EQ(analysis.records.SUParameter.ResolutionDigits, 31);
    EXPECT_EQ(analysis.root.RootVariableNames[2], "X2");
}

TEST_F(ObsoleteAnalysisFileTest, TheMeasuringTemplateInFrontKeepsItsOwnNominalValue) {
    session.CurrentScreen = Screen::MTEParameterTemplate;
    readVersion(1.05f);
    EXPECT_EQ(session.MTETestPoint, 10.5);
    EXPECT_EQ(analysis.records.MTEParameter.NominalValue, 10.5);
    EXPECT_EQ(analysis.records.MTEParameter.PhysicalLimit, 12.0);
}

// The oldest files take rows 7 and 8 from the worksheets' totals, labelled
// 95 %: their limits are the two-sided 95 % limits of the normal
// distribution, u times 1.959964 (tables of the normal distribution).
TEST_F(ObsoleteAnalysisFileTest, RowsFromWorksheetTotalsHaveTwoSided95PercentLimits) {
    analysis.computation.ComputationTotalUncertainty[12] = 0.5;
    analysis.computation.ComputationTotalFormat[12] = "#,##0.0000";
    analysis.sampling[12].SamplingTotalUncertainty = 2.0;
    analysis.sampling[12].SamplingTotalFormat = "#,##0.0";
    analysis.mainTable.AnalysisFileVersion = 1.08f;
    // The system results without modules, the four include flags.
    ItemReader in("\"\",\"\",\"\",\"\",0,0,\"\",0,0,\"\",0,\"\",0,\"\",0,\"\"\r\n0,-1,0,0\r\n");
    SectionReader r(in);
    readObsoleteSystemModel(r, analysis);
    EXPECT_TRUE(in.atEnd());
    EXPECT_NEAR(analysis.mainTable.rows[8].ErrorSourceLimits, 0.5 * 1.959963985, 1e-9);
    EXPECT_NEAR(analysis.mainTable.rows[7].ErrorSourceLimits, 2.0 * 1.959963985, 1e-9);
    EXPECT_EQ(analysis.mainTable.rows[8].ErrorSourceStdUncertainty, 0.5);
    EXPECT_EQ(analysis.mainTable.rows[8].ErrorSourceLimitsFormat, "#,##0.0000");
    EXPECT_EQ(analysis.mainTable.rows[8].ErrorSourceLimitsDigits, 4);
    EXPECT_EQ(analysis.mainTable.rows[7].ErrorSourceLimitsDigits, 1);
    EXPECT_EQ(analysis.mainTable.rows[7].ErrorSourceConfidence, 95.0);
    EXPECT_FALSE(analysis.mainTable.rows[7].IncludeInTotal);
    EXPECT_TRUE(analysis.mainTable.rows[8].IncludeInTotal);
}

TEST_F(ObsoleteAnalysisFileTest, AParameterGivenByItsBiasAloneIsBiasData) {
    struct Case {
        double lowerRange, upperRange, pctOfRange, bias;
        bool biasData;
    } cases[] = {
        {5, 5, 0.1, 0.5, true},    // a %-of-range part over no span is none
        {0, 10, 0.1, 0.5, false},  // over a span of 10 it is in effect
        {0, 0, 0.0, 0.0, false},   // no bias uncertainty either
    };
    for (const Case& c : cases) {
        session.TemplateParameter = ParameterRecord{};
        session.TemplateParameter.LowerRangeLimit = c.lowerRange;
        session.TemplateParameter.UpperRangeLimit = c.upperRange;
        session.TemplateParameter.UpperPctOfRange = c.pctOfRange;
        session.TemplateParameter.BiasUncertainty = c.bias;
        SetObsoleteLimitFlag(session);
        EXPECT_EQ(session.TemplateParameter.BiasDataMode, c.biasData) << c.upperRange;
    }
}

}  // namespace
