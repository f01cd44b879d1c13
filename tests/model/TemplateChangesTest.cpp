#include <gtest/gtest.h>

#include <functional>

#include "model/RecordProcedures.h"
#include "model/State.h"
#include "model/TemplateChanges.h"

namespace {

class TemplateChangesTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetProcessState();
        CurrentParameterKind = "SU";
        TemplateItem.Manufacturer = "Fluke";
        TemplateItem.RevisionDate = QStringLiteral("1997-05-28");
        TemplateParameter.NominalValue = 1.0;
        TemplateParameter.PctInTolerance = 95;
        TemplateParameter.PctInToleranceFormat = "##0";
        TemplateParameter.UpperFixedOffset = 0.5;
        TemplateParameter.PctOfReadingUnits = "pct";
        TemplateParameter.TwoSided = true;
        // The backups as the template's set-up takes them.
        GetTemplateUnitID(gSession);
        GetTemplateParameter(gAnalysis, gSession);
        SaveItemRecord(gSession);
        CopyParameterBackup(gAnalysis, gSession);
    }
    void TearDown() override { resetProcessState(); }

    static bool changed() {
        AnalysisChanged = false;
        CompareTemplateWithBackup(gAnalysis, gSession);
        return AnalysisChanged;
    }
};

TEST_F(TemplateChangesTest, AgainstTheBackups) {
    struct Case {
        const char* name;
        std::function<void()> edit;
        bool changed;
    } cases[] = {
        {"nothing", [] {}, false},
        {"% in-tolerance within 8 decimals",
         [] { ParameterRecordBackup.PctInTolerance = 95.000000001; }, false},
        {"% in-tolerance beyond 8 decimals",
         [] { ParameterRecordBackup.PctInTolerance = 95.00000001; }, true},
        {"fixed offset by 1e-13", [] { TemplateParameter.UpperFixedOffset += 1e-13; }, false},
        {"fixed offset by 1e-11", [] { TemplateParameter.UpperFixedOffset += 1e-11; }, true},
        {"nominal by 1e-15", [] { TemplateParameter.NominalValue += 1e-15; }, true},
        {"only the percent units", [] { TemplateParameter.PctOfReadingUnits = "ppm"; }, false},
        {"only the offsets", [] { TemplateParameter.UpperToleranceOffset = 3; }, false},
        {"% in-tolerance format", [] { TemplateParameter.PctInToleranceFormat = "##0.0"; }, true},
        {"manufacturer letter case", [] { TemplateItem.Manufacturer = "FLUKE"; }, true},
        {"sidedness",
         [] {
             TemplateParameter.TwoSided = false;
             TemplateParameter.SingleSidedUpper = true;
         },
         true},
        {"include bias", [] { ParameterIncludeBias[0] = true; }, true},
        {"a user field against a null", [] { TemplateParameter.User1 = QStringLiteral("x"); },
         false},
        {"revision date", [] { TemplateItem.RevisionDate = QStringLiteral("1997-06-28"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.edit();
        EXPECT_EQ(changed(), c.changed);
    }
}

TEST_F(TemplateChangesTest, NeverClearsTheChangeMark) {
    AnalysisChanged = true;
    CompareTemplateWithBackup(gAnalysis, gSession);
    EXPECT_TRUE(AnalysisChanged);
    // The transfer copy now holds the template's values.
    TemplateParameter.NominalValue = 4;
    CompareTemplateWithBackup(gAnalysis, gSession);
    EXPECT_EQ(TransferParameter.NominalValue, 4.0);
}

TEST_F(TemplateChangesTest, TemplateAgainstTheTransferCopy) {
    ActiveParameterIndex = 1;
    TemplateItem.RecallInterval = 12.0;
    PutTemplateParameter(gAnalysis, gSession);
    GetTemplateUnitID(gSession);
    GetTemplateParameter(gAnalysis, gSession);
    EXPECT_FALSE(TemplateDiffersFromTransfer(gAnalysis, gSession, 1));

    TemplateParameter.PctInToleranceFormat = "##0.0";
    EXPECT_TRUE(TemplateDiffersFromTransfer(gAnalysis, gSession, 1));
    TemplateParameter.PctInToleranceFormat = TransferParameter.PctInToleranceFormat;

    TemplateItem.RecallInterval = 12.5;  // the transfer copy holds whole numbers
    EXPECT_TRUE(TemplateDiffersFromTransfer(gAnalysis, gSession, 1));
    TemplateItem.RecallInterval = 12.0;

    // Fields the comparison leaves out.
    TemplateParameter.UpperToleranceOffset = 9;
    TemplateParameter.PctOfScaleUnits = "ppm";
    TemplateParameter.BiasDataOption = true;
    TemplateParameter.Distribution = "Uniform";
    TransferParameter.Distribution = "Uniform";
    EXPECT_FALSE(TemplateDiffersFromTransfer(gAnalysis, gSession, 1));

    // The measuring template's include-bias box is element 1.
    ParameterIncludeBias[0] = true;
    EXPECT_FALSE(TemplateDiffersFromTransfer(gAnalysis, gSession, 1));
    EXPECT_TRUE(TemplateDiffersFromTransfer(gAnalysis, gSession, 0));

    TemplateParameter.ReliabilityCoefficients[2] = 0.5;
    EXPECT_TRUE(TemplateDiffersFromTransfer(gAnalysis, gSession, 1));
}

}  // namespace
