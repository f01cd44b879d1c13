/*
 * Checks which edits of a template count as changes. CompareTemplateWithBackup compares the
 * session's template with its backups and raises session.AnalysisChanged, while
 * TemplateDiffersFromTransfer compares it with the transfer copy and returns the answer. The
 * fixture fills the template first and takes the backups afterwards, so both sides start equal and
 * each test then edits one of them.
 */
#include <gtest/gtest.h>
#include "support/TestEnvironment.h"

#include <functional>

#include "model/RecordProcedures.h"
#include "model/State.h"
#include "model/TemplateChanges.h"

namespace {

class TemplateChangesTest : public ::testing::Test {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings};

    void SetUp() override {
        analysis = Analysis{};
        session = Session{};
        settings = Settings{};
        // Values set here, before the backups are taken, belong to the unchanged state; a value
        // set after them counts as an edit.
        session.TemplateItem.Manufacturer = "Fluke";
        session.TemplateItem.RevisionDate = QStringLiteral("1997-05-28");
        session.TemplateParameter.NominalValue = 1.0;
        session.TemplateParameter.PctInTolerance = 95;
        session.TemplateParameter.PctInToleranceFormat = "##0";
        session.TemplateParameter.UpperFixedOffset = 0.5;
        session.TemplateParameter.PctOfReadingUnits = "pct";
        session.TemplateParameter.TwoSided = true;
        // The backups as the template's set-up takes them.
        GetTemplateUnitID(session);
        GetTemplateParameter(analysis, session);
        SaveItemRecord(session);
        CopyParameterBackup(analysis, session, ParameterSide::Subject);
    }

    // The mark is lowered first because the comparison only ever raises it; a mark left from
    // before would be reported as a change.
    bool changed() {
        session.AnalysisChanged = false;
        CompareTemplateWithBackup(analysis, session);
        return session.AnalysisChanged;
    }
};

TEST_F(TemplateChangesTest, AgainstTheBackups) {
    // Tolerances differ by field. The percentage is compared to 8 decimals: 95.000000001 still
    // matches 95, but 95.00000001 does not. The fixed offset ignores 1e-13 and notices 1e-11. The
    // nominal value has no such margin: 1e-15 added to 1.0 survives in a double and counts.
    struct Case {
        const char* name;
        // Run only after SetUp has rebuilt the session. The percentage cases edit the backup, the
        // others the template side.
        std::function<void()> edit;
        bool changed;
    } cases[] = {
        {"nothing", [this] {}, false},
        {"% in-tolerance within 8 decimals",
         [this] { session.ParameterRecordBackup.PctInTolerance = 95.000000001; }, false},
        {"% in-tolerance beyond 8 decimals",
         [this] { session.ParameterRecordBackup.PctInTolerance = 95.00000001; }, true},
        {"fixed offset by 1e-13", [this] { session.TemplateParameter.UpperFixedOffset += 1e-13; }, false},
        {"fixed offset by 1e-11", [this] { session.TemplateParameter.UpperFixedOffset += 1e-11; }, true},
        {"nominal by 1e-15", [this] { session.TemplateParameter.NominalValue += 1e-15; }, true},
        {"only the percent units", [this] { session.TemplateParameter.PctOfReadingUnits = "ppm"; }, false},
        {"only the offsets", [this] { session.TemplateParameter.UpperToleranceOffset = 3; }, false},
        {"% in-tolerance format", [this] { session.TemplateParameter.PctInToleranceFormat = "##0.0"; }, true},
        {"manufacturer letter case", [this] { session.TemplateItem.Manufacturer = "FLUKE"; }, true},
        {"sidedness",
         [this] {
             // Going from two-sided to upper single-sided changes both fields, so this case tests
             // them together.
             session.TemplateParameter.TwoSided = false;
             session.TemplateParameter.SingleSidedUpper = true;
         },
         true},
        {"include bias", [this] { session.ParameterIncludeBias[0] = true; }, true},
        {"a user field against a null", [this] { session.TemplateParameter.User1 = QStringLiteral("x"); },
         false},
        {"revision date", [this] { session.TemplateItem.RevisionDate = QStringLiteral("1997-06-28"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs matching template and backups again; otherwise the first edit that
        // counts would make the later cases report a change too.
        SetUp();
        c.edit();
        EXPECT_EQ(changed(), c.changed);
    }
}

TEST_F(TemplateChangesTest, NeverClearsTheChangeMark) {
    // Template and backups are equal here, so a comparison that wrote its result straight into the
    // mark would lower it.
    session.AnalysisChanged = true;
    CompareTemplateWithBackup(analysis, session);
    EXPECT_TRUE(session.AnalysisChanged);
    // The transfer copy now holds the template's values.
    session.TemplateParameter.NominalValue = 4;
    // The comparison also refreshes the transfer copy, so values a caller keeps in
    // TransferParameter do not survive it.
    CompareTemplateWithBackup(analysis, session);
    EXPECT_EQ(session.TransferParameter.NominalValue, 4.0);
}

TEST_F(TemplateChangesTest, TemplateAgainstTheTransferCopy) {
    session.ActiveParameterIndex = 1;
    session.TemplateItem.RecallInterval = 12.0;
    // Storing the template and reading it back brings the transfer copy into line with it. The
    // interval is a whole 12.0 so that nothing is lost on the way.
    PutTemplateParameter(analysis, session);
    GetTemplateUnitID(session);
    GetTemplateParameter(analysis, session);
    EXPECT_FALSE(TemplateDiffersFromTransfer(analysis, session, 1));

    session.TemplateParameter.PctInToleranceFormat = "##0.0";
    EXPECT_TRUE(TemplateDiffersFromTransfer(analysis, session, 1));
    // Each edit is undone before the next, so each check sees a single difference.
    session.TemplateParameter.PctInToleranceFormat = session.TransferParameter.PctInToleranceFormat;

    session.TemplateItem.RecallInterval = 12.5;  // the transfer copy holds whole numbers
    EXPECT_TRUE(TemplateDiffersFromTransfer(analysis, session, 1));
    session.TemplateItem.RecallInterval = 12.0;

    // Fields the comparison leaves out.
    session.TemplateParameter.UpperToleranceOffset = 9;
    session.TemplateParameter.PctOfScaleUnits = "ppm";
    session.TemplateParameter.BiasDataOption = true;
    // Distribution gets the same value on both sides and so adds no difference.
    session.TemplateParameter.Distribution = "Uniform";
    session.TransferParameter.Distribution = "Uniform";
    EXPECT_FALSE(TemplateDiffersFromTransfer(analysis, session, 1));

    // The measuring template's include-bias box is element 1.
    session.ParameterIncludeBias[0] = true;
    // The last argument picks the include-bias element: 1 is still unset, while 0 was just set and
    // differs.
    EXPECT_FALSE(TemplateDiffersFromTransfer(analysis, session, 1));
    EXPECT_TRUE(TemplateDiffersFromTransfer(analysis, session, 0));

    // The check with index 1 above found no difference, so the coefficient alone must cause this
    // one.
    session.TemplateParameter.ReliabilityCoefficients[2] = 0.5;
    EXPECT_TRUE(TemplateDiffersFromTransfer(analysis, session, 1));
}

}  // namespace
