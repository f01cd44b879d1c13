// The chain computed from what was entered: the system input through the
// last module and the series system, after every edit, by one function; the
// panel's commands work on the module they are given, whatever is shown.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <functional>

#include "../SystemFixture.h"
#include "core/ModuleTables.h"
#include "document/AnalysisReader.h"
#include "document/AnalysisWriter.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/numbers/NumberSettings.h"
#include "support/StateComparison.h"
#include "system/ModuleFile.h"
#include "system/panel/ChainRecompute.h"
#include "system/panel/EquationCommit.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModuleReportBack.h"

namespace {

// Callendar-Van Dusen below the square term, as a Pt100 reads it.
constexpr double kA = 3.9083e-3;
constexpr double kB = -5.775e-7;

double ws(std::initializer_list<std::pair<double, double>> components) {
    double sum = 0.0, fourth = 0.0;
    for (const auto& [q, nu] : components) {
        sum += q * q;
        if (nu > 0.0)
            fourth += q * q * q * q / nu;
    }
    return sum * sum / fourth;
}

class ChainRecomputeTest : public SystemFixture {
protected:
    void row(int m, int r, const char* name, double nominal, double u, double nu = 0.0) {
        Analysis& a = analysis();
        a.system[m].row(r).ModuleParameterName = a.system[m].row(r).ModuleParameterLabel =
            QString::fromUtf8(name);
        a.system[m].row(r).ModuleParameterNominal = nominal;
        a.system[m].row(r).ModuleParameterStdUncertainty = u;
        a.system[m].row(r).ModuleParameterStdUncertaintyFormat = QStringLiteral("#,##0.0000");
        a.system[m].row(r).ModuleParameterDegFreedom = nu;
        a.system[std::size_t(m)].ModuleRowCount =
            qint16(std::max<int>(a.system[m].ModuleRowCount, r));
    }
    void module(int m, const char* equation, const char* input) {
        analysis().system[std::size_t(m)].ModuleEquationRtf = QString::fromUtf8(equation);
        analysis().system[m].row(kModuleInputRow).ModuleParameterName = QString::fromUtf8(input);
        analysis().system.ModuleCount = qint16(std::max<int>(analysis().system.ModuleCount, m));
    }
    // The system input: the subject parameter's nominal, its bias
    // uncertainty and the degrees of freedom of its sample (n - 1).
    void systemInput(double nominal, double u, double sampleSize) {
        Analysis& a = analysis();
        a.records.SUParameter.NominalValue = nominal;
        a.system.SystemModuleTable.ModuleOutputValue[0] = nominal;
        a.system[1].ModuleInputUncertainty = u;
        a.records.SUParameter.BiasDataMode = sampleSize > 0.0;
        a.records.SUParameter.SampleSize = sampleSize;
    }
    // Module 1: a Pt100 at the system input's temperature.
    void sensor() {
        systemInput(150.0, 0.05, 31.0);
        module(1, "R = R0*(1 + 3.9083E-3*t - 5.775E-7*t^2)", "t");
        row(1, 1, "R0", 100.0, 0.02, 50.0);
    }
    // Modules 2 and 3: a gain with an offset, then a scale.
    void threeModules() {
        sensor();
        module(2, "V = G*R + o", "R");
        row(2, 1, "G", 0.01, 1e-5, 20.0);
        row(2, 2, "o", 0.0, 1e-4);
        module(3, "T = V/k", "V");
        row(3, 1, "k", 0.5, 5e-4, 12.0);
        analysis().system.ModuleEditAllowed = 1;
    }
    ChainComputation recompute() { return RecomputeChain(equations()); }
    double u(int m) {
        return analysis().system.SystemModuleTable.ModuleOutputUncertainty[std::size_t(m)];
    }
    double nu(int m) { return analysis().system[std::size_t(m)].ModuleOutputDegFreedom; }
};

TEST_F(ChainRecomputeTest, TheSystemInputsDegreesOfFreedomReachModuleOne) {
    sensor();
    const ChainComputation chain = recompute();
    ASSERT_TRUE(chain.ok);
    const double t = 150.0, r0 = 100.0;
    const double ct = r0 * (kA + 2.0 * kB * t);
    const double cr0 = 1.0 + kA * t + kB * t * t;
    const double qt = ct * 0.05, qr0 = cr0 * 0.02;
    Analysis& a = analysis();
    EXPECT_EQ(a.system[0].ModuleOutputDegFreedom, 30.0);
    EXPECT_NEAR(a.system[1].ModuleInputCoefficient, ct, 1e-7);
    EXPECT_NEAR(a.system[1].ModuleInputComponent, qt, 1e-8);
    EXPECT_NEAR(a.system[1].row(1).ModuleParameterCoefficient, cr0, 1e-7);
    EXPECT_NEAR(u(1), std::hypot(qt, qr0), 1e-9);
    EXPECT_NEAR(nu(1), ws({{qt, 30.0}, {qr0, 50.0}}), 1e-3);
    EXPECT_NEAR(nu(1), 75.76, 0.005);
    EXPECT_NEAR(a.system.SystemModuleTable.ModuleOutputValue[1], r0 * cr0, 1e-9);
    // The system's degrees of freedom are module 1's, so is its factor.
    EXPECT_NEAR(chain.systemDegreesOfFreedom, nu(1), 1e-6);

    // Without a sample the input's degrees of freedom are infinite again.
    systemInput(150.0, 0.05, 0.0);
    recompute();
    EXPECT_EQ(a.system[0].ModuleOutputDegFreedom, 0.0);
    EXPECT_NEAR(nu(1), ws({{qt, 0.0}, {qr0, 50.0}}), 1e-3);
}

TEST_F(ChainRecomputeTest, EachModuleTakesItsInputFromTheOneBefore) {
    threeModules();
    recompute();
    const Analysis& a = analysis();
    const double r = a.system.SystemModuleTable.ModuleOutputValue[1];
    EXPECT_EQ(a.system[2].row(kModuleInputRow).ModuleParameterNominal, r);
    EXPECT_EQ(a.system[2].ModuleInputUncertainty, u(1));
    EXPECT_NEAR(a.system[2].ModuleInputCoefficient, 0.01, 1e-9);
    const double q2[] = {r * 1e-5, 1e-4, 0.01 * u(1)};
    EXPECT_NEAR(u(2), std::sqrt(q2[0] * q2[0] + q2[1] * q2[1] + q2[2] * q2[2]), 1e-12);
    EXPECT_NEAR(nu(2), ws({{q2[0], 20.0}, {q2[1], 0.0}, {q2[2], nu(1)}}), 1e-3);
    const double v = a.system.SystemModuleTable.ModuleOutputValue[2];
    EXPECT_NEAR(v, 0.01 * r, 1e-12);
    const double q3[] = {v / (0.5 * 0.5) * 5e-4, u(2) / 0.5};
    EXPECT_NEAR(u(3), std::hypot(q3[0], q3[1]), 1e-12);
    EXPECT_NEAR(nu(3), ws({{q3[0], 12.0}, {q3[1], nu(2)}}), 1e-3);
    // A series system: the total is the last module's.
    EXPECT_EQ(a.system[1].ModuleCoefficient, 0.0);
    EXPECT_EQ(a.system[3].ModuleCoefficient, 1.0);
    EXPECT_NEAR(a.system.SystemDegFreedom, nu(3), 1e-6);
}

TEST_F(ChainRecomputeTest, ACurrentChainStaysAsItIsUnderRecomputeRecalcAndUpdate) {
    threeModules();
    recompute();
    const Analysis current = analysis();
    recompute();
    EXPECT_EQ(differingAnalysisValues(analysis(), current), QStringList());
    ModulePanel panel(equations());
    for (int m = 1; m <= 3; ++m) {
        panel.recalc(m, 0);
        EXPECT_EQ(differingAnalysisValues(analysis(), current), QStringList()) << m;
    }
}

TEST_F(ChainRecomputeTest, ASeriesSystemWeighsItsLastModuleWhateverTheModuleFilesHeld) {
    threeModules();
    // Three modules opened from files saved as the only module of a chain.
    for (int m = 1; m <= 3; ++m)
        analysis().system[std::size_t(m)].ModuleCoefficient = 1.0;
    const ChainComputation chain = recompute();
    EXPECT_EQ(analysis().system[1].ModuleCoefficient, 0.0);
    EXPECT_EQ(analysis().system[2].ModuleCoefficient, 0.0);
    EXPECT_EQ(analysis().system[3].ModuleCoefficient, 1.0);
    EXPECT_NEAR(chain.systemUncertainty, u(3), 1e-15);

    // A module saved while it was not the last, now the only one.
    analysis().system.ModuleCount = 1;
    analysis().system[1].ModuleCoefficient = 0.0;
    const ChainComputation alone = recompute();
    EXPECT_EQ(analysis().system[1].ModuleCoefficient, 1.0);
    EXPECT_NEAR(alone.systemUncertainty, u(1), 1e-15);
    EXPECT_GT(alone.systemUncertainty, 0.0);

    // Without the series option the weights are the analyst's.
    analysis().system.ModuleEditAllowed = 0;
    analysis().system.ModuleCount = 3;
    analysis().system[1].ModuleCoefficient = 1.0;
    const ChainComputation typed = recompute();
    EXPECT_EQ(analysis().system[1].ModuleCoefficient, 1.0);
    EXPECT_NEAR(typed.systemUncertainty, std::hypot(u(1), u(3)), 1e-15);
}

// A command names its module: whatever module is shown stays shown, and a
// module before the one named keeps every value it had.
TEST_F(ChainRecomputeTest, ACommandChangesOnlyTheModuleItNamesAndTheOnesAfterIt) {
    struct Case {
        const char* name;
        std::function<void(ModulePanel&, int)> run;
    };
    const Case cases[] = {
        {"Recalc All", [](ModulePanel& p, int m) { p.recalc(m, 0); }},
        {"Recalc Selected", [](ModulePanel& p, int m) { p.recalc(m, 1); }},
        {"output equation",
         [](ModulePanel& p, int m) { p.commitOutputEquation(m, QStringLiteral("V = 2*G*R + o")); }},
        {"coefficient equation",
         [](ModulePanel& p, int m) { p.commitCoefficientEquation(m, 1, QStringLiteral("= 3")); }},
        {"insert row", [](ModulePanel& p, int m) { p.insertRows(m, 1, 1); }},
        {"delete row", [](ModulePanel& p, int m) { p.deleteRows(m, 2, 1); }},
        {"input sigma", [](ModulePanel& p, int m) { p.enterInputSigma(m, QStringLiteral("0.2")); }},
        {"input coefficient",
         [](ModulePanel& p, int m) { p.enterInputCoefficient(m, QStringLiteral("2")); }},
        {"worksheet row",
         [](ModulePanel& p, int m) {
             ModuleRowResult r;
             r.source = ModuleRowResult::Source::Computation;
             r.module = m;
             r.row = 2;
             r.stdUncertainty = 0.003;
             r.stdUncertaintyFormat = QStringLiteral("#,##0.000");
             p.receiveRowResult(r);
         }},
    };
    for (const Case& c : cases) {
        for (const int shown : {1, 3}) {
            SCOPED_TRACE(QStringLiteral("%1, module 2 while %2 is shown")
                             .arg(QString::fromUtf8(c.name))
                             .arg(shown)
                             .toStdString());
            ResetAnalysis(analysis(), session(), *state_);
            threeModules();
            recompute();
            session().CurrentModule = qint16(shown);
            session().CurrentModuleRow = 1;
            const Analysis before = analysis();
            ModulePanel panel(equations());
            c.run(panel, 2);
            EXPECT_EQ(session().CurrentModule, shown);
            EXPECT_EQ(session().CurrentModuleRow, 1);
            const Analysis& a = analysis();
            // Module 1 comes before the edit: nothing of it moves.
            EXPECT_EQ(a.system.SystemModuleTable.ModuleOutputUncertainty[1],
                      before.system.SystemModuleTable.ModuleOutputUncertainty[1]);
            EXPECT_EQ(a.system[1].ModuleInputCoefficient, before.system[1].ModuleInputCoefficient);
            for (int r = 1; r <= kModuleInputRow; ++r) {
                EXPECT_EQ(a.system[1].row(r).ModuleParameterName,
                          before.system[1].row(r).ModuleParameterName);
                EXPECT_EQ(a.system[1].row(r).ModuleParameterCoefficient,
                          before.system[1].row(r).ModuleParameterCoefficient);
                // Module 3's entries are its own; its results follow module 2.
                EXPECT_EQ(a.system[3].row(r).ModuleParameterName,
                          before.system[3].row(r).ModuleParameterName);
                EXPECT_EQ(a.system[3].row(r).ModuleParameterStdUncertainty,
                          before.system[3].row(r).ModuleParameterStdUncertainty);
            }
            // Module 3 is current with module 2 as it now stands.
            const Analysis changed = analysis();
            recompute();
            EXPECT_EQ(differingAnalysisValues(analysis(), changed), QStringList());
        }
    }
}

// The GUM's end gauge (H.1) in two modules: the gauge against the standard,
// l1 = ls + d, then the thermal correction of the comparison. Saved and read
// into an analysis that no module equation has seen: every module computes
// with its own equation, its rows' names bound, as it did before the save.
TEST_F(ChainRecomputeTest, AChainReadFromAFileComputesEveryModuleWithItsOwnEquation) {
    module(1, "l1 = ls + d", "x");
    row(1, 1, "ls", 50.000623, 25e-6);
    row(1, 2, "d", 0.000215, 9.7e-6);
    module(2, "l = y - y * (da * theta + als * dt)", "y");
    row(2, 1, "da", 0.0, 0.58e-6);
    row(2, 2, "theta", -0.1, 0.41);
    row(2, 3, "als", 11.5e-6, 1.2e-6);
    row(2, 4, "dt", 0.0, 0.029);
    analysis().system.ModuleEditAllowed = 1;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gauge.vlm"));
    ASSERT_TRUE(WriteAnalysisFile(analysis(), session(), *state_, path));
    ResetAnalysis(analysis(), session(), *state_);
    ASSERT_TRUE(ReadAnalysisFile(analysis(), session(), *state_, path));
    ModuleEquations read(session(), analysis());
    ASSERT_TRUE(RecomputeChain(read).ok);

    // By hand: module 2's coefficients at the nominal values are 1 for the
    // gauge, -l1 theta for da and -l1 als for dt; theta and als enter only
    // through the products with the zero da and dt.
    const double l1 = 50.000623 + 0.000215;
    const double u1 = std::hypot(25e-6, 9.7e-6);
    const double u2 = std::sqrt(u1 * u1 + std::pow(l1 * 0.1 * 0.58e-6, 2) +
                                std::pow(l1 * 11.5e-6 * 0.029, 2));
    const Analysis& a = analysis();
    EXPECT_NEAR(a.system.SystemModuleTable.ModuleOutputValue[1], l1, 1e-12);
    EXPECT_NEAR(a.system.SystemModuleTable.ModuleOutputValue[2], l1, 1e-12);
    EXPECT_NEAR(u(1), u1, 1e-6 * u1);
    EXPECT_NEAR(u(2), u2, 1e-6 * u2);
    EXPECT_NEAR(a.system[2].ModuleInputCoefficient, 1.0, 1e-9);
    EXPECT_NEAR(a.system[2].row(1).ModuleParameterCoefficient, 0.1 * l1, 1e-6);
    EXPECT_NEAR(a.system[2].row(4).ModuleParameterCoefficient, -11.5e-6 * l1, 1e-9);
    // The GUM's combined standard uncertainty of the gauge: 32 nm.
    EXPECT_NEAR(u(2) * 1e6, 32.0, 0.5);
}

// A temperature measured through four modules, each in its own units: a
// Pt100 (degC to ohm), a half bridge (ohm to V), a 16-bit converter (V to
// counts) and the scaling back to degrees. The reference is computed here
// from the closed-form derivatives and Welch-Satterthwaite.
class FourModuleChainTest : public ChainRecomputeTest {
protected:
    static constexpr double kVs = 2.5, kRr = 100.0, kFull = 65536.0, kSlope = 0.004;
    static constexpr double kQ = 2.5 / 65536.0 / 3.4641016151377544;  // 1 LSB / sqrt(12)

    void fourModules() {
        sensor();
        const char* units[][2] = {{"ohm", "ohm"}, {"V", "V"}, {"counts", "counts"}, {"degC", "degC"}};
        module(2, "V = Vs*(R/(R + Rr) - 0.5)", "R");
        row(2, 1, "Vs", kVs, 0.001, 20.0);
        row(2, 2, "Rr", kRr, 0.01, 40.0);
        module(3, "N = (V + eQ)*65536/2.5", "V");
        row(3, 1, "eQ", 0.0, kQ);
        module(4, "T = N*k + T0", "N");
        row(4, 1, "k", kSlope, 2e-6, 8.0);
        row(4, 2, "T0", -100.0, 0.01);
        for (int m = 1; m <= 4; ++m) {
            analysis().system[std::size_t(m)].ModuleOutputUnits =
                QString::fromLatin1(units[m - 1][0]);
            analysis().system[std::size_t(m)].ModuleUncertaintyUnits =
                QString::fromLatin1(units[m - 1][1]);
        }
        analysis().system.ModuleEditAllowed = 1;
    }
    struct Reference {
        double value[5], u[5], nu[5];
    };
    static Reference reference() {
        Reference ref{};
        const double t = 150.0;
        const auto pair = [](double q1, double n1, double q2, double n2, double q3 = 0.0,
                             double n3 = 0.0) {
            const double v = q1 * q1 + q2 * q2 + q3 * q3;
            double w = 0.0;
            for (const auto& [q, n] : {std::pair{q1, n1}, std::pair{q2, n2}, std::pair{q3, n3}})
                if (n > 0.0)
                    w += q * q * q * q / n;
            return std::pair{std::sqrt(v), v * v / w};
        };
        // Module 1.
        const double r = 100.0 * (1 + kA * t + kB * t * t);
        const double c1t = 100.0 * (kA + 2 * kB * t), c1r = r / 100.0;
        std::tie(ref.u[1], ref.nu[1]) = pair(c1t * 0.05, 30.0, c1r * 0.02, 50.0);
        ref.value[1] = r;
        // Module 2: V = Vs (R/(R + Rr) - 1/2).
        const double s = r + kRr;
        const double v = kVs * (r / s - 0.5);
        std::tie(ref.u[2], ref.nu[2]) =
            pair((r / s - 0.5) * 0.001, 20.0, -kVs * r / (s * s) * 0.01, 40.0,
                 kVs * kRr / (s * s) * ref.u[1], ref.nu[1]);
        ref.value[2] = v;
        // Module 3: N = (V + eQ) 65536 / 2.5.
        const double g = kFull / 2.5;
        std::tie(ref.u[3], ref.nu[3]) = pair(g * kQ, 0.0, g * ref.u[2], ref.nu[2]);
        ref.value[3] = v * g;
        // Module 4: T = N k + T0.
        const double n = ref.value[3];
        std::tie(ref.u[4], ref.nu[4]) =
            pair(n * 2e-6, 8.0, 0.01, 0.0, kSlope * ref.u[3], ref.nu[3]);
        ref.value[4] = n * kSlope - 100.0;
        return ref;
    }
    void expectReference(const char* after) {
        SCOPED_TRACE(after);
        const Reference ref = reference();
        const Analysis& a = analysis();
        for (int m = 1; m <= 4; ++m) {
            SCOPED_TRACE(m);
            EXPECT_NEAR(a.system.SystemModuleTable.ModuleOutputValue[std::size_t(m)], ref.value[m],
                        1e-9 * std::max(1.0, std::fabs(ref.value[m])));
            EXPECT_NEAR(u(m), ref.u[m], 1e-7 * ref.u[m]);
            EXPECT_NEAR(nu(m), ref.nu[m], 1e-4 * ref.nu[m]);
        }
        // A series system: the system's results are the last module's.
        EXPECT_NEAR(a.system.SystemDegFreedom, ref.nu[4], 1e-4 * ref.nu[4]);
    }
};

TEST_F(FourModuleChainTest, EveryModuleMatchesTheReferenceAfterEditsUpdateFilesAndModuleFiles) {
    fourModules();
    recompute();
    expectReference("the first recompute");
    EXPECT_GT(nu(4), 30.0);

    // An edit anywhere and its undoing: the chain follows both at once.
    ModulePanel panel(equations());
    ParameterRowCells cells = StoredParameterRowCells(analysis(), 1, 1);
    ASSERT_TRUE(EnterPanelCell(analysis(), session(), 1, 1, kGridViewColumns, 3, "0.03", cells)
                    .empty());
    panel.recomputeChain();
    EXPECT_GT(u(4), reference().u[4]);
    cells = StoredParameterRowCells(analysis(), 1, 1);
    ASSERT_TRUE(EnterPanelCell(analysis(), session(), 1, 1, kGridViewColumns, 3, "0.02", cells)
                    .empty());
    panel.recomputeChain();
    expectReference("an edit undone");

    // Update from any module changes nothing.
    for (int shown = 1; shown <= 4; ++shown) {
        session().CurrentModule = qint16(shown);
        for (int m = 1; m <= 4; ++m)
            panel.recalc(m, 0);
    }
    expectReference("Update");

    // Saved and read back.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chain.vlm"));
    ASSERT_TRUE(WriteAnalysisFile(analysis(), session(), *state_, path));
    ResetAnalysis(analysis(), session(), *state_);
    ASSERT_TRUE(ReadAnalysisFile(analysis(), session(), *state_, path));
    expectReference("reopened, as read");
    recompute();
    expectReference("reopened and recomputed");

    // Each module saved as a module file and opened into a new analysis.
    for (int m = 1; m <= 4; ++m)
        ASSERT_TRUE(WriteModuleFile(analysis(), session(), dir.filePath(QStringLiteral("m%1.mdl").arg(m)), m));
    const double nominal = analysis().records.SUParameter.NominalValue;
    ResetAnalysis(analysis(), session(), *state_);
    systemInput(nominal, 0.05, 31.0);
    for (int m = 1; m <= 4; ++m) {
        analysis().system.ModuleCount = qint16(m);
        ASSERT_TRUE(ReadModuleFile(analysis(), session(), dir.filePath(QStringLiteral("m%1.mdl").arg(m)), m));
    }
    analysis().system.ModuleEditAllowed = 1;
    recompute();
    expectReference("module files in a new analysis");
}

// Every format the chain derives from its values, as a reader sees them.
QStringList derivedFormats(const Analysis& a) {
    QStringList f;
    for (int m = 0; m <= 4; ++m) {
        const ChainModule& c = a.system[std::size_t(m)];
        f << c.ModuleOutputValueFormat << c.ModuleOutputUncertaintyFormat
          << c.ModuleInputUncertaintyFormat << c.ModuleInputCoefficientFormat
          << c.ModuleInputComponentFormat;
        for (int r = 1; r <= kModuleInputRow; ++r)
            f << c.row(r).ModuleParameterCoefficientFormat
              << c.row(r).ModuleParameterStdUncertaintyFormat
              << c.row(r).ModuleParameterNominalFormat;
    }
    return f;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Values of every size: an uncertainty below 1e-6 shows in exponent form, one
// of many decimals keeps the decimals typed for it, outputs near and beyond 1e6.
// The uncertainty formats follow from the ones before, recompute by recompute.
class FormatsOfEverySizeTest : public ChainRecomputeTest {
protected:
    void chain() {
        systemInput(2.5, 3e-7, 11.0);
        module(1, "y = k * x + c", "x");
        row(1, 1, "k", 4.0e5, 2.5e-9, 9.0);
        row(1, 2, "c", 0.125, 0.0123456789, 14.0);
        analysis().system[1].row(2).ModuleParameterStdUncertaintyFormat =
            QStringLiteral("#,##0.0000000");
        module(2, "z = y / d", "y");
        row(2, 1, "d", 7.0e-3, 4.4e-10, 30.0);
        module(3, "w = z * 1E-9 + e + g", "z");
        row(3, 1, "e", 0.0, 1.5e-4, 8.0);
        // Ten decimals typed for 3E-7: three mantissa decimals at first, none after.
        row(3, 2, "g", 1.0, 3e-7, 5.0);
        analysis().system[3].row(2).ModuleParameterStdUncertaintyFormat =
            QStringLiteral("#,##0.0000000000");
        analysis().system.ModuleEditAllowed = 1;
    }
    // The first module's slope as an analyst types it anew.
    void edit(int n) {
        analysis().system[1].row(1).ModuleParameterNominal = 4.0e5 + 0.37 * n;
        analysis().system[2].row(1).ModuleParameterNominal = 7.0e-3 * (1.0 + 1e-3 * n);
    }
};

// A recompute leaves the formats it derives to be made when read: read after
// every recompute or only after the last, under the separators of the
// recompute or others since, they are the same texts, and so is the file.
TEST_F(FormatsOfEverySizeTest, FormatsReadLaterAreTheOnesReadAtOnce) {
    chain();
    const Analysis start = analysis();
    QStringList readEachTime;
    for (int n = 1; n <= 4; ++n) {
        edit(n);
        ASSERT_TRUE(recompute().ok);
        readEachTime = derivedFormats(analysis());
    }
    const Analysis readAtOnce = analysis();
    // The uncertainty formats, each its decimals of the time before and as many
    // as its significant digits need, computed here at every recompute.
    for (int m = 1; m <= 3; ++m) {
        for (int r = 1; r <= 2; ++r) {
            const ParameterRow& row = start.system[m].row(r);
            if (row.ModuleParameterName.isEmpty())
                continue;
            QString format = row.ModuleParameterStdUncertaintyFormat;
            for (int n = 1; n <= 4; ++n)
                format = SignificantDigitsFormat(row.ModuleParameterStdUncertainty, 0.001,
                                                 int(DecimalPlacesOf(format)));
            EXPECT_EQ(readAtOnce.system[m].row(r).ModuleParameterStdUncertaintyFormat.text(),
                      format)
                << "module " << m << " row " << r;
        }
    }

    analysis() = start;
    equations_ = std::make_unique<ModuleEquations>(session(), analysis());
    for (int n = 1; n <= 4; ++n) {
        edit(n);
        ASSERT_TRUE(recompute().ok);
    }
    const Analysis readLater = analysis();
    {
        const ScopedNumberSeparators other({QStringLiteral("'"), QStringLiteral(",")});
        EXPECT_EQ(derivedFormats(readLater), readEachTime);
    }
    EXPECT_EQ(derivedFormats(analysis()), readEachTime);
    EXPECT_EQ(readEachTime.filter(QStringLiteral("E+")).size() > 0, true)
        << "no value showed in exponent form";

    // Saved under the same name (the file holds it).
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chain.vlm"));
    analysis() = readAtOnce;
    ASSERT_TRUE(WriteAnalysisFile(analysis(), session(), *state_, path));
    const QByteArray once = fileBytes(path);
    analysis() = readLater;
    ASSERT_TRUE(WriteAnalysisFile(analysis(), session(), *state_, path));
    EXPECT_FALSE(once.isEmpty());
    EXPECT_EQ(fileBytes(path), once);
}

// y = a^2 + b at a = 2, b = 5: the coefficients 2a and 1, the module's
// uncertainty their root sum of squares with u(a) = 0.1 and u(b) = 0.2.
class RenamedRowsTest : public ChainRecomputeTest {
protected:
    void squareAndSum() {
        systemInput(1.0, 0.0, 0.0);
        module(1, "y = a^2 + b + k", "x");
        row(1, 1, "a", 2.0, 0.1);
        row(1, 2, "b", 5.0, 0.2);
        analysis().system.ModuleEditAllowed = 1;
    }
    // The output, the rows' coefficients and the uncertainty the closed form gives.
    void expectModule(double y, double c1, double c2, const char* when) {
        const Analysis& a = analysis();
        EXPECT_NEAR(a.system.SystemModuleTable.ModuleOutputValue[1], y, 1e-12) << when;
        EXPECT_NEAR(a.system[1].row(1).ModuleParameterCoefficient, c1, 1e-7) << when;
        EXPECT_NEAR(a.system[1].row(2).ModuleParameterCoefficient, c2, 1e-7) << when;
        EXPECT_NEAR(u(1), std::hypot(c1 * 0.1, c2 * 0.2), 1e-8) << when;
    }
};

// The rows' names are bound anew whenever one changes between two recomputes:
// two names swapped, a row added that the equation names, a row's name
// cleared, and a file read with other names.
TEST_F(RenamedRowsTest, ANameChangedBetweenTwoRecomputesIsBoundAnew) {
    squareAndSum();
    ASSERT_TRUE(recompute().ok);
    expectModule(9.0, 4.0, 1.0, "as entered");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("named.vlm"));
    ASSERT_TRUE(WriteAnalysisFile(analysis(), session(), *state_, path));

    Analysis& a = analysis();
    a.system[1].row(1).ModuleParameterName = QStringLiteral("b");
    a.system[1].row(2).ModuleParameterName = QStringLiteral("a");
    ASSERT_TRUE(recompute().ok);
    // a = 5, b = 2: y = 27, the coefficient of row 1 (b) is 1, of row 2 (a) 10.
    expectModule(27.0, 1.0, 10.0, "names swapped");

    row(1, 3, "k", 7.0, 0.0);
    ASSERT_TRUE(recompute().ok);
    expectModule(34.0, 1.0, 10.0, "a row added");

    a.system[1].row(3).ModuleParameterName.clear();
    ASSERT_TRUE(recompute().ok);
    expectModule(27.0, 1.0, 10.0, "a row's name cleared");

    ResetAnalysis(analysis(), session(), *state_);
    ASSERT_TRUE(ReadAnalysisFile(analysis(), session(), *state_, path));
    ASSERT_TRUE(recompute().ok);
    expectModule(9.0, 4.0, 1.0, "the file read");
}

}  // namespace
