#include <gtest/gtest.h>
#include "support/TestEnvironment.h"

#include "document/AnalysisDocument.h"
#include "model/OrdaneSets.h"
#include "model/State.h"

namespace {

class OrdaneSetsTest : public ::testing::Test {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings};
};

TEST_F(OrdaneSetsTest, EachParameterKeepsItsOwnSet) {
    analysis.records.MTELimitDisplayDigits = 4;
    analysis.records.MTEOrdaneLimitEquations[1] = "A * 0.01";
    analysis.records.MTEOrdaneLimitEquations[2] = "A * 0.02";
    analysis.records.MTEOrdaneEquationRtf = "{\\rtf1 eq}";
    analysis.records.MTEOrdaneVariableCount = 2;
    analysis.records.MTEOrdaneVariableColumns.redim(4, 2);
    analysis.records.MTEOrdaneVariableColumns.at(1, 2) = "A";
    analysis.records.MTEOrdaneVariableColumns.at(3, 2) = "5";
    LoadOrdaneWorksheet(analysis, session, "MTE");
    EXPECT_EQ(session.LimitDisplayDigits, 4);
    EXPECT_EQ(session.OrdaneLimitEquations[2], "A * 0.02");
    EXPECT_EQ(session.OrdaneEquationRtf, "{\\rtf1 eq}");
    EXPECT_EQ(session.OrdaneVariableCount, 2);
    EXPECT_EQ(session.OrdaneVariableColumns.at(3, 2), "5");

    // The worksheet's edit goes to the subject's set only.
    session.OrdaneVariableColumns.at(3, 2) = "7";
    StoreOrdaneWorksheet(analysis, session, "SU");
    EXPECT_EQ(analysis.records.SUOrdaneVariableColumns.at(3, 2), "7");
    EXPECT_EQ(analysis.records.SUOrdaneLimitEquations[1], "A * 0.01");
    EXPECT_EQ(analysis.records.MTEOrdaneVariableColumns.at(3, 2), "5");

    // Any other kind copies nothing.
    session.LimitDisplayDigits = 9;
    StoreOrdaneWorksheet(analysis, session, "Velmoran");
    LoadOrdaneWorksheet(analysis, session, "");
    EXPECT_EQ(session.LimitDisplayDigits, 9);
    EXPECT_EQ(analysis.records.SULimitDisplayDigits, 4);
}

TEST_F(OrdaneSetsTest, NoVariablesLeaveTheColumnsAsTheyWere) {
    session.OrdaneVariableColumns.redim(4, 1);
    session.OrdaneVariableColumns.at(1, 1) = "kept";
    analysis.records.SUOrdaneVariableCount = 0;
    LoadOrdaneWorksheet(analysis, session, "SU");
    EXPECT_EQ(session.OrdaneVariableCount, 0);
    EXPECT_EQ(session.OrdaneVariableColumns.at(1, 1), "kept");

    analysis.records.SUOrdaneVariableColumns.redim(4, 1);
    analysis.records.SUOrdaneVariableColumns.at(2, 1) = "old row";
    StoreOrdaneWorksheet(analysis, session, "SU");
    EXPECT_EQ(analysis.records.SUOrdaneVariableCount, 0);
    EXPECT_EQ(analysis.records.SUOrdaneVariableColumns.at(2, 1), "old row");

    // A count beyond the rows held gives empty cells, not a failure, and a
    // table the analysis file can write.
    session.OrdaneVariableCount = 3;
    StoreOrdaneWorksheet(analysis, session, "MTE");
    EXPECT_EQ(analysis.records.MTEOrdaneVariableColumns.ub1(), 3);
    EXPECT_EQ(analysis.records.MTEOrdaneVariableColumns.at(1, 1), "kept");
    EXPECT_TRUE(analysis.records.MTEOrdaneVariableColumns.at(1, 3).isEmpty());
}

// Every set filled: the working set, both parameters', the script's limits
// and the report's record.
void fillEverySet(Analysis& analysis, Session& session) {
    for (TextTriple* eq : {&session.OrdaneLimitEquations, &analysis.records.SUOrdaneLimitEquations,
                           &analysis.records.MTEOrdaneLimitEquations})
        *eq = {QStringLiteral("kept"), QStringLiteral("A * 2"), QStringLiteral("-A * 2")};
    for (QString* rtf : {&session.OrdaneEquationRtf, &analysis.records.SUOrdaneEquationRtf,
                         &analysis.records.MTEOrdaneEquationRtf})
        *rtf = QStringLiteral("{\\rtf1 L2 = A * 2}");
    for (TextTable2* columns :
         {&session.OrdaneVariableColumns, &analysis.records.SUOrdaneVariableColumns,
          &analysis.records.MTEOrdaneVariableColumns}) {
        columns->redim(4, 3);
        columns->at(3, 3) = QStringLiteral("5");
    }
    for (qint16* n :
         {&session.OrdaneVariableCount, &analysis.records.SUOrdaneVariableCount,
          &analysis.records.MTEOrdaneVariableCount, &session.LimitDisplayDigits,
          &analysis.records.SULimitDisplayDigits, &analysis.records.MTELimitDisplayDigits})
        *n = 3;
    session.ScriptUpperLimit = 2.5;
    session.ScriptLowerLimit = -2.5;
    OrdaneReportData& r = session.OrdaneReport;
    r.Manufacturer = r.ModelNumber = r.Option = r.Description = QStringLiteral("x");
    r.ParameterName = r.Qualifier1 = r.Qualifier2 = r.MeasurementArea = QStringLiteral("x");
    r.NominalUnits = r.ToleranceUnits = r.UpperLimitEquation = QStringLiteral("x");
    r.LowerLimitEquation = r.EquationRtf = r.UpperLimitFormat = QStringLiteral("x");
    r.LowerLimitFormat = QStringLiteral("0.00");
    r.UpperLimit = 1.0;
    r.LowerLimit = -1.0;
    r.HasVariables = -1;
    r.ToleranceCategory = QStringLiteral("Two-Sided");
    r.ParameterKind = QStringLiteral("SU");
}

void expectEverySetEmpty(const Analysis& analysis, const Session& session) {
    for (const TextTriple* eq :
         {&session.OrdaneLimitEquations, &analysis.records.SUOrdaneLimitEquations,
          &analysis.records.MTEOrdaneLimitEquations}) {
        EXPECT_TRUE((*eq)[1].isEmpty());
        EXPECT_TRUE((*eq)[2].isEmpty());
    }
    for (const QString* rtf : {&session.OrdaneEquationRtf, &analysis.records.SUOrdaneEquationRtf,
                               &analysis.records.MTEOrdaneEquationRtf})
        EXPECT_TRUE(rtf->isEmpty());
    for (const TextTable2* columns :
         {&session.OrdaneVariableColumns, &analysis.records.SUOrdaneVariableColumns,
          &analysis.records.MTEOrdaneVariableColumns}) {
        EXPECT_FALSE(columns->contains(0, 0));
        EXPECT_FALSE(columns->contains(3, 3));
    }
    for (const qint16* n :
         {&session.OrdaneVariableCount, &analysis.records.SUOrdaneVariableCount,
          &analysis.records.MTEOrdaneVariableCount, &session.LimitDisplayDigits,
          &analysis.records.SULimitDisplayDigits, &analysis.records.MTELimitDisplayDigits})
        EXPECT_EQ(*n, 0);
    EXPECT_EQ(session.ScriptUpperLimit, 0.0);
    EXPECT_EQ(session.ScriptLowerLimit, 0.0);
    EXPECT_EQ(session.OrdaneReport, OrdaneReportData());
}

TEST_F(OrdaneSetsTest, ClearingEmptiesEverySetAndTwiceIsOnce) {
    fillEverySet(analysis, session);
    ClearToleranceTemplate(analysis, session);
    expectEverySetEmpty(analysis, session);
    // Element 0 is no equation and stays.
    EXPECT_EQ(analysis.records.SUOrdaneLimitEquations[0], "kept");
    EXPECT_EQ(session.OrdaneLimitEquations[0], "kept");

    const Analysis once = analysis;
    const Session onceSession = session;
    ClearToleranceTemplate(analysis, session);
    expectEverySetEmpty(analysis, session);
    EXPECT_EQ(analysis.records.SUOrdaneLimitEquations, once.records.SUOrdaneLimitEquations);
    EXPECT_EQ(session.OrdaneReport, onceSession.OrdaneReport);
}

TEST_F(OrdaneSetsTest, ANewAnalysisClearsTheSets) {
    fillEverySet(analysis, session);
    ResetAnalysis(analysis, session, settings);
    expectEverySetEmpty(analysis, session);
}

}  // namespace
