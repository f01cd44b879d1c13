// A stored chain of three modules, read, recomputed module by module in
// chain order and written again: the engine writes only what it computes,
// so an analysis whose results are the computed ones stays as it was.
#include <QTemporaryDir>
#include <cmath>
#include <tuple>

#include "document/AnalysisFileFixture.h"
#include "support/Fixtures.h"
#include "support/StateComparison.h"
#include "system/ModuleChain.h"
#include "system/SystemFixture.h"

namespace {

class ModuleChainFileTest : public SystemFixture {
protected:
    ProcessState& state() { return *state_; }

    void read(const QString& path) {
        ResetAnalysis(state(), state(), state());
        ASSERT_TRUE(ReadAnalysisFile(state(), state(), state(), path));
    }
    QString written() { return analysisText(state(), state()); }
    // The module and pair tables.
    auto tables() {
        const Analysis& a = analysis();
        return std::tuple(
            a.system.SystemModuleTable,
            eachModule(a.system, &ChainModule::ModuleOutputUncertaintyFormat),
            eachModule(a.system, &ChainModule::ModuleOutputDegFreedom),
            eachModule(a.system, &ChainModule::ModuleActiveRowCount), a.system.ModuleLastRow,
            eachModule(a.system, &ChainModule::ModuleInputUncertainty),
            eachModule(a.system, &ChainModule::ModuleInputUncertaintyFormat),
            eachModule(a.system, &ChainModule::ModuleInputCoefficient),
            eachModule(a.system, &ChainModule::ModuleInputComponent),
            eachModule(a.system, &ChainModule::ModuleFactor),
            eachRow(a.system, &ParameterRow::ModuleParameterCoefficient),
            eachRow(a.system, &ParameterRow::ModuleParameterStdUncertainty),
            eachRow(a.system, &ParameterRow::ModuleParameterDegFreedom),
            a.system.ModuleCorrelations, a.system.ModulePairCounts, a.system.ModulePairCompensating,
            a.system.ModulePairSamplesX, a.system.ModulePairSamplesY,
            a.system.ModulePairSampleCount, a.system.ModulePairSampleMax);
    }
};

TEST_F(ModuleChainFileTest, AChainReadRecomputedAndWrittenIsUnchanged) {
    read(fixturePath("/analysis_three_modules.vlm"));
    Analysis& a = analysis();
    ASSERT_EQ(a.system.ModuleCount, 3);
    // Module 1 by hand: sqrt(0.3^2 + 0.4^2 + 0.1^2), and 0.26^2 / (0.4^4 / 9).
    EXPECT_DOUBLE_EQ(a.system.SystemModuleTable.ModuleOutputUncertainty[1], std::sqrt(0.26));
    EXPECT_DOUBLE_EQ(a.system[1].ModuleOutputDegFreedom, 23.765625);
    EXPECT_EQ(a.system.ModuleCorrelations.at(2, 1, 2), 0.4);
    EXPECT_EQ(a.system.ModulePairSamplesY[2].at(1, 2, 2), "2.25");
    const QString before = written();
    const auto stored = tables();

    // Nothing of the stored results survives but what the engine computes again.
    for (int m = 1; m <= 3; ++m) {
        a.system.SystemModuleTable.ModuleOutputUncertainty[m] = 0.0;
        a.system[m].ModuleOutputDegFreedom = 0.0;
        a.system[m].ModuleActiveRowCount = 0;
        a.system.ModuleLastRow[m] = 0;
        a.system[m].ModuleInputUncertainty = m == 1 ? a.system[m].ModuleInputUncertainty : 0.0;
    }
    a.system.ModulePairSampleMax = 30;
    for (int m = 1; m <= 3; ++m) {
        session().CurrentModule = qint16(m);
        const ModuleUncertaintyResult r = ComputeModuleUncertainty(a, m);
        EXPECT_TRUE(r.computed);
        EXPECT_TRUE(r.refusals.empty());
    }
    // The bound as the writer sets it: the largest last row.
    EXPECT_EQ(a.system.ModuleLastRow[2], 3);
    expectSameText(written(), before);
    a.system.ModulePairSampleMax = 3;
    EXPECT_TRUE(tables() == stored);

    QTemporaryDir dir;
    state().HomeFolder = dir.filePath(QStringLiteral("home"));
    QDir().mkpath(state().HomeFolder + QStringLiteral("/Temp"));
    const QString path = dir.filePath(QStringLiteral("chain.vlm"));
    ASSERT_TRUE(WriteAnalysisFile(state(), state(), state(), path));
    read(path);
    EXPECT_TRUE(tables() == stored);
    expectSameText(written(), before);
}

}  // namespace
