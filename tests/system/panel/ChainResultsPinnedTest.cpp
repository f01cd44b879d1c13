// The chain's numbers pinned bit for bit. The expected values below were
// recorded from the code as it was before the equations were compiled once
// and evaluated by their slots: that work must not move a single bit of any
// module's output, uncertainty, degrees of freedom or coefficient. They are
// no reference for correctness (ChainRecomputeTest checks the chain against
// closed forms); they only keep the numbers where they were.
#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>
#include <algorithm>
#include <cstdio>

#include "../SystemFixture.h"
#include "core/ModuleTables.h"
#include "document/AnalysisReader.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "support/Fixtures.h"
#include "system/ModuleFile.h"
#include "system/panel/ChainRecompute.h"

namespace {

// The text stands in for the bits: %a writes a finite double exactly, so two finite values give
// the same string only when they are the same number, and a negative zero shows as -0x0p+0.
// Comparing strings is therefore as strict as comparing bits, with no tolerance, and a failed
// comparison prints readable values. How many digits are written is left to the runtime; the
// pinned strings begin with 0x1 and drop trailing zeros.
QString hex(double v) {
    // The longest finite double, such as -0x1.fffffffffffffp+1023, takes 24 characters and the
    // terminator, so 40 leaves room to spare.
    char text[40];
    std::snprintf(text, sizeof text, "%a", v);
    // %a writes the C runtime's decimal point, a comma under German settings.
    return QString::fromLatin1(text).replace(QLatin1Char(','), QLatin1Char('.'));
}

// The helpers fall into two halves: row, module and systemInput fill in the analysis that the base
// fixture holds, and results and expectPinned recompute it and turn it into text lines. Nothing is
// kept in this class itself, so a test that builds a second chain has to call ResetAnalysis first;
// the builders overwrite what they name and leave all else as it was.
class ChainResultsPinnedTest : public SystemFixture {
protected:
    // Fills one parameter row of module m, both numbers counted from 1. The name goes into the
    // label as well, and it is the name by which the module's equation refers to the row. The
    // coefficient equation is left untouched; callers that want one set it afterwards.
    void row(int m, int r, const QString& name, double nominal, double u, double nu) {
        Analysis& a = analysis();
        a.system[m].row(r).ModuleParameterName = a.system[m].row(r).ModuleParameterLabel = name;
        a.system[m].row(r).ModuleParameterNominal = nominal;
        a.system[m].row(r).ModuleParameterStdUncertainty = u;
        a.system[m].row(r).ModuleParameterDegFreedom = nu;
        // The row count only grows, so rows may be filled in any order: setting row 1 after row 3
        // leaves the count at 3. It also means that a smaller chain built over a larger one keeps
        // the larger count unless the analysis is reset in between.
        a.system[std::size_t(m)].ModuleRowCount =
            qint16(std::max<int>(a.system[m].ModuleRowCount, r));
    }
    // The input's name goes into a row of its own, kModuleInputRow, so that the equation can use
    // it like any parameter name. No value is needed there, because the chain supplies it. As with
    // the rows, the module count is raised to m and never lowered.
    void module(int m, const QString& equation, const QString& input) {
        analysis().system[std::size_t(m)].ModuleEquationRtf = equation;
        analysis().system[m].row(kModuleInputRow).ModuleParameterName = input;
        analysis().system.ModuleCount = qint16(std::max<int>(analysis().system.ModuleCount, m));
    }
    // Describes what enters module 1: the value, its standard uncertainty and the sample size
    // behind it. The degrees of freedom follow from the sample size. In the mixed chain 31 gives
    // 30: components of 0.018675 with 30 and 0.031465 with 50 degrees of freedom combine by the
    // Welch-Satterthwaite formula to about 75.76, the value pinned for module 1.
    void systemInput(double nominal, double u, double sampleSize) {
        Analysis& a = analysis();
        a.records.SUParameter.NominalValue = nominal;
        // Modules count from 1, so place 0 of the output table is free to hold the value that
        // enters the first one. It is written together with the nominal value of the record above
        // so that the two agree.
        a.system.SystemModuleTable.ModuleOutputValue[0] = nominal;
        a.system[1].ModuleInputUncertainty = u;
        // A sample size of zero or less switches this mode off. The size itself is stored either
        // way.
        a.records.SUParameter.BiasDataMode = sampleSize > 0.0;
        a.records.SUParameter.SampleSize = sampleSize;
    }

    // The benchmark's chain: ten modules of `rows` rows, Y = x + p1 * p2 + ...,
    // rows 1 and 2 with the coefficient equations "= p2" and "= p1".
    void benchChain(int rows) {
        // The text is built once and shared by all ten modules; only the parameter values differ
        // from module to module. For two rows it reads "Y = x + p1 * p2", for thirty it has
        // fifteen products, up to p29 * p30.
        QString text = QStringLiteral("Y = x");
        // Rows are taken in pairs, so the number of rows has to be even: with three, the last
        // product would be p3 * p4 and no row would be named p4.
        for (int i = 1; i < rows; i += 2)
            text += QStringLiteral(" + p%1 * p%2").arg(i).arg(i + 1);
        // The modules are linked by position and not by name: each of them calls its output Y and
        // its input x, yet the output of one is the x of the next. With two rows, module 1 gives
        // 1.011 * 1.021 = 1.032231 and module 2 adds 1.012 * 1.022 = 1.034264, which makes the
        // pinned 2.066495.
        for (int m = 1; m <= 10; ++m) {
            // The values depend on both the row and the module, so that a value taken from the
            // wrong place shows in the results. Row 1 of module 1 is 1.011 with uncertainty 0.001
            // and 11 degrees of freedom; row 2 of module 10 is 1.03 with 0.002 and 12.
            for (int r = 1; r <= rows; ++r)
                row(m, r, QStringLiteral("p%1").arg(r), 1.0 + 0.01 * r + 0.001 * m, 0.001 * r,
                    10.0 + r);
            // The derivative of p1 * p2 by p1 is p2, so these two rows state their exact
            // coefficients, 1.021 and 1.011 in module 1. The rows from 3 on have no such equation,
            // and their pinned coefficients are off in the last digits: row 3 should be 1.041, or
            // 0x1.0a7ef9db22d0e, and is pinned as 0x1.0a7ef9db22bb2. Both ways of getting a
            // coefficient are thus covered.
            analysis().system[m].row(1).ModuleCoefficientEquationRtf = QStringLiteral("= p2");
            analysis().system[m].row(2).ModuleCoefficientEquationRtf = QStringLiteral("= p1");
            module(m, text, QStringLiteral("x"));
            // This value does not reach the results. The pinned output of module 1 with two rows
            // is p1 * p2 alone, so x was 0 there, the value entering the chain when systemInput is
            // not called, and later modules take the output before them.
            analysis().system[m].row(kModuleInputRow).ModuleParameterNominal = 1.0;
        }
    }

    // Modules with names of their own, further lines with intermediate
    // quantities, built-in functions, coefficient equations that use those
    // quantities, a typed input coefficient, a row the equation does not use
    // and a module whose equation fails at its nominal values, then one more.
    void mixedChain() {
        // Unlike the benchmark chain, this one has an input with a value and an uncertainty.
        // Module 1 therefore has a pinned input component other than zero: its coefficient
        // 0.373505 times 0.05 is 0.018675.
        systemInput(150.0, 0.05, 31.0);
        // The first line is the module's equation and the lines after it define the names it uses,
        // so A and B are found although they come later and have no rows. At t = 150 the bracket
        // is 1 + 0.586245 - 0.01299375 = 1.57325125, and R is 157.325125. The lines are parted by
        // a carriage return and a line feed.
        module(1,
               QStringLiteral("R = R0 * (1 + A * t + B * t ^ 2)\r\nA = 3.9083E-3\r\nB = -5.775E-7"),
               QStringLiteral("t"));
        row(1, 1, QStringLiteral("R0"), 100.0, 0.02, 50.0);
        // The equation never mentions this name, so its coefficient stays 0 and the row is missing
        // from the pinned list of module 1, in spite of its uncertainty of 0.1.
        row(1, 2, QStringLiteral("unused"), 3.0, 0.1, 5.0);
        // Sqr is the square root here, not the square: for R = 157.325 it gives about 12.543, and
        // with 0.01 from the sine term and 0.0012 from the exponential the output is the pinned
        // 12.554.
        module(2, QStringLiteral("V = G * Sin(R / 100) + o * Exp(k) + Sqr(R)"),
               QStringLiteral("R"));
        row(2, 1, QStringLiteral("G"), 0.01, 1e-5, 20.0);
        // Zero degrees of freedom is a case of its own. The pinned figure for module 2 is still
        // about 76, close to the 75.76 its input brings along, so the zero does not act as a
        // divisor that would drag the total down to 0.
        row(2, 2, QStringLiteral("o"), 0.002, 1e-4, 0.0);
        row(2, 3, QStringLiteral("k"), -0.5, 0.01, 8.0);
        // This is the derivative of o * Exp(k) by k. It comes to 0.002 * 0.60653 = 0.001213, the
        // third coefficient pinned for module 2; G and o have no equation and get theirs
        // numerically.
        analysis().system[2].row(3).ModuleCoefficientEquationRtf = QStringLiteral("= o * Exp(k)");
        // The name h has no row, so its effect has to be credited to c, from which it is computed:
        // the two coefficients pinned for this module belong to g and c. The output is 12.554 /
        // 0.5 + 0.0625 = 25.171.
        module(3, QStringLiteral("T = V / g + h\r\nh = c * c"), QStringLiteral("V"));
        row(3, 1, QStringLiteral("g"), 0.5, 5e-4, 12.0);
        row(3, 2, QStringLiteral("c"), 0.25, 0.01, 30.0);
        analysis().system[3].row(2).ModuleCoefficientEquationRtf = QStringLiteral("= 2 * c");
        // The input's coefficient is given as text on the module, not on a parameter row. With g =
        // 0.5 it is exactly 2, pinned as 0x1p+1. Module 4 has no such text, and its input
        // coefficient, also 2 by the equation, is pinned as 0x1.fffffffffffb1p+0.
        analysis().system[3].ModuleInputText = QStringLiteral("= 1 / g");
        module(4, QStringLiteral("W = T * q"), QStringLiteral("T"));
        row(4, 1, QStringLiteral("q"), 2.0, 0.001, 40.0);
        // A coefficient equation may use the module's input as well. T is the output of module 3,
        // so the coefficient pinned for q has the same digits as that output,
        // 0x1.92bb8cd7b27eep+4.
        analysis().system[4].row(1).ModuleCoefficientEquationRtf = QStringLiteral("= T");
        // With d - d the divisor is 0 whatever the value of d, so the equation cannot be
        // evaluated. The module is pinned with zeros throughout and no coefficients, and the
        // system line counts one message while ok stays 1.
        module(5, QStringLiteral("Z = W / (d - d)"), QStringLiteral("W"));
        row(5, 1, QStringLiteral("d"), 1.0, 0.01, 9.0);
        // This shows what a module gets from a failed one before it: Z is 0 with no uncertainty.
        // What is left comes from s alone, 4 * 2 = 8 for the output, 2 * 0.03 = 0.06 for the
        // uncertainty and the 15 degrees of freedom of its row.
        module(6, QStringLiteral("U = Z + s * 2"), QStringLiteral("Z"));
        row(6, 1, QStringLiteral("s"), 4.0, 0.03, 15.0);
        analysis().system.ModuleEditAllowed = 1;
    }

    // Every module's results as text, one line a module and one for the system.
    QStringList results(const ChainComputation& chain) {
        // The module lines are read from the analysis, where the recompute leaves its results; the
        // chain passed in supplies only the system line. The text therefore describes the most
        // recent recompute, and has to be made before anything else changes the analysis.
        const Analysis& a = analysis();
        QStringList out;
        for (int m = 1; m <= a.system.ModuleCount; ++m) {
            const std::size_t s = std::size_t(m);
            // The two calls of arg fill the places in turn: the number takes %1 and the five
            // strings take %2 to %6 in one go. The input component kin is cin times the
            // uncertainty arriving from the module before. In the fixture with three modules,
            // module 2 has cin = 0x1p-1 and meets 0x1.0511de5a8265fp-1, which gives
            // 0x1.0511de5a8265fp-2.
            QString line = QStringLiteral("%1 y=%2 u=%3 nu=%4 cin=%5 kin=%6 c=")
                               .arg(m)
                               .arg(hex(a.system.SystemModuleTable.ModuleOutputValue[s]),
                                    hex(a.system.SystemModuleTable.ModuleOutputUncertainty[s]),
                                    hex(a.system[s].ModuleOutputDegFreedom),
                                    hex(a.system[s].ModuleInputCoefficient),
                                    hex(a.system[s].ModuleInputComponent));
            // The loop runs over all parameter rows and not just up to the module's row count, so
            // a coefficient left behind in a row beyond the count would show. Zeros are dropped to
            // keep the lines short, and the row number is written with each value so that a gap
            // stays visible. A NaN differs from 0.0 and is therefore listed.
            for (int r = 1; r <= kLastParameterRow; ++r)
                if (const double c = a.system[m].row(r).ModuleParameterCoefficient; c != 0.0)
                    line += QStringLiteral("%1:%2,").arg(r).arg(hex(c));
            out.append(line);
        }
        // The system's figures are pinned apart from those of the last module, because they need
        // not match to the last bit: with two rows module 10 has nu=0x1.60efcc6d90dcfp+7 and the
        // system 0x1.60efcc6d90dcep+7. The refusals are pinned by number, not by wording.
        out.append(QStringLiteral("system u=%1 nu=%2 ok=%3 messages=%4")
                       .arg(hex(chain.systemUncertainty), hex(chain.systemDegreesOfFreedom))
                       .arg(chain.ok)
                       .arg(chain.refusals.size()));
        return out;
    }

    // Recomputed twice: a second recompute meets every equation compiled.
    void expectPinned(const char* what, const QStringList& expected) {
        // Many chains and files pass through the same checks below, so the label is what tells
        // which of them a failure belongs to.
        SCOPED_TRACE(what);
        // The recompute is the argument of results, so it has finished and written to the analysis
        // before the first module is read.
        const QStringList first = results(RecomputeChain(equations()));
        // The lists are compared whole, so a missing or additional module fails as well as a
        // changed digit. A failure here does not stop the function, and the second recompute is
        // still checked.
        EXPECT_EQ(first, expected);
        // Compared with the first run and not with the expected text, so a moved number is
        // reported once, and a failure here means that recomputing the same analysis again gave
        // something else.
        EXPECT_EQ(results(RecomputeChain(equations())), first);
    }
};

TEST_F(ChainResultsPinnedTest, TheBenchmarkChains) {
    benchChain(30);
    expectPinned("ten modules of thirty rows", {
        QStringLiteral("1 y=0x1.4281b328b6d86p+4 u=0x1.ea227c5d0b85ep-4 nu=0x1.14500cc0c3515p+9 cin=0x1.0000000000005p+0 kin=0x0p+0 c=1:0x1.05604189374bcp+0,2:0x1.02d0e56041893p+0,3:0x1.0a7ef9db22bb2p+0,4:0x1.07ef9db22cf8cp+0,5:0x1.0f9db22d0e599p+0,6:0x1.0d0e56041896fp+0,7:0x1.14bc6a7efa146p+0,8:0x1.122d0e5604515p+0,9:0x1.19db22d0e532dp+0,10:0x1.174bc6a7efcb8p+0,11:0x1.1ef9db22d0cb4p+0,12:0x1.1c6a7ef9db622p+0,13:0x1.24189374bc7efp+0,14:0x1.2189374bc6bc2p+0,15:0x1.29374bc6a7f56p+0,16:0x1.26a7ef9db232cp+0,17:0x1.2e56041893873p+0,18:0x1.2bc6a7ef9dc48p+0,19:0x1.3374bc6a7f331p+0,20:0x1.30e56041897p+0,21:0x1.389374bc6a527p+0,22:0x1.3604189374904p+0,23:0x1.3db22d0e55dffp+0,24:0x1.3b22d0e5601dap+0,25:0x1.42d0e56041865p+0,26:0x1.404189374bc3cp+0,27:0x1.47ef9db22cf5cp+0,28:0x1.4560418937336p+0,29:0x1.4d0e560418cbbp+0,30:0x1.4a7ef9db22bbep+0,"),
        QStringLiteral("2 y=0x1.42c8c154c986p+5 u=0x1.5ab7dfac9015fp-3 nu=0x1.1451efa072f95p+10 cin=0x1.0000000000054p+0 kin=0x1.ea227c5d0b8ffp-4 c=1:0x1.05a1cac083127p+0,2:0x1.03126e978d4fep+0,3:0x1.0ac083126d4a8p+0,4:0x1.083126e9778b3p+0,5:0x1.0fdf3b64596bfp+0,6:0x1.0d4fdf3b63abp+0,7:0x1.14fdf3b6465f6p+0,8:0x1.126e978d509b1p+0,9:0x1.1a1cac08313cdp+0,10:0x1.178d4fdf3b7a1p+0,11:0x1.1f3b645a1cf07p+0,12:0x1.1cac0831272d4p+0,13:0x1.245a1cac080dap+0,14:0x1.21cac083124b5p+0,15:0x1.2978d4fdf3f74p+0,16:0x1.26e978d4fe342p+0,17:0x1.2e978d4fdf4dbp+0,18:0x1.2c083126e98afp+0,19:0x1.33b645a1cb67dp+0,20:0x1.3126e978d5a3ep+0,21:0x1.38d4fdf3b64d1p+0,22:0x1.3645a1cac08a7p+0,23:0x1.3df3b645a1f35p+0,24:0x1.3b645a1cac307p+0,25:0x1.43126e978d11fp+0,26:0x1.4083126e974fep+0,27:0x1.483126e978e9cp+0,28:0x1.45a1cac083271p+0,29:0x1.4d4fdf3b64d76p+0,30:0x1.4ac083126f13ep+0,"),
        QStringLiteral("3 y=0x1.e497c6fbd273cp+5 u=0x1.a8d05065787e4p-3 nu=0x1.9e7dafd9d3145p+10 cin=0x1.000000000000cp+0 kin=0x1.5ab7dfac9016fp-3 c=1:0x1.05e353f7ced91p+0,2:0x1.0353f7ced9168p+0,3:0x1.0b020c49ba4c9p+0,4:0x1.0872b020c48a2p+0,5:0x1.1020c49ba568ep+0,6:0x1.0d916872afa77p+0,7:0x1.153f7ced9160dp+0,8:0x1.12b020c49b9e5p+0,9:0x1.1a5e353f7d716p+0,10:0x1.17ced91687adap+0,11:0x1.1f7ced916831dp+0,12:0x1.1ced9168726fdp+0,13:0x1.249ba5e354761p+0,14:0x1.220c49ba5eb25p+0,15:0x1.29ba5e353f74p+0,16:0x1.272b020c49b18p+0,17:0x1.2ed916872a917p+0,18:0x1.2c49ba5e34cfdp+0,19:0x1.33f7ced916745p+0,20:0x1.316872b020b1ep+0,21:0x1.3916872b026e1p+0,22:0x1.36872b020caabp+0,23:0x1.3e353f7ceddb5p+0,24:0x1.3ba5e353f8183p+0,25:0x1.4353f7ced8c2ep+0,26:0x1.40c49ba5e301p+0,27:0x1.4872b020c4654p+0,28:0x1.45e353f7cea31p+0,29:0x1.4d916872b01fp+0,30:0x1.4b020c49ba5c7p+0,"),
        QStringLiteral("4 y=0x1.4356fd21ff2e3p+6 u=0x1.eabb4d0613af4p-3 nu=0x1.14559d9799acdp+11 cin=0x1.fffffffffff5bp-1 kin=0x1.a8d050657875bp-3 c=1:0x1.0624dd2f1a9fcp+0,2:0x1.0395810624dd3p+0,3:0x1.0b43958105f81p+0,4:0x1.08b439581035fp+0,5:0x1.10624dd2f0165p+0,6:0x1.0dd2f1a9fa579p+0,7:0x1.15810624de026p+0,8:0x1.12f1a9fbe83dep+0,9:0x1.1a9fbe76c9d04p+0,10:0x1.1810624dd40b2p+0,11:0x1.1fbe76c8b39d3p+0,12:0x1.1d2f1a9fbddbfp+0,13:0x1.24dd2f1aa1074p+0,14:0x1.224dd2f1ab41cp+0,15:0x1.29fbe76c89be9p+0,16:0x1.276c8b4393ff6p+0,17:0x1.2f1a9fbe75fdp+0,18:0x1.2c8b4395803c2p+0,19:0x1.3439581061a8p+0,20:0x1.31a9fbe76be6dp+0,21:0x1.395810624e107p+0,22:0x1.36c8b439584d7p+0,23:0x1.3e76c8b438a4dp+0,24:0x1.3be76c8b42e3bp+0,25:0x1.4395810625387p+0,26:0x1.410624dd2f753p+0,27:0x1.48b4395810055p+0,28:0x1.4624dd2f1a438p+0,29:0x1.4dd2f1a9fcbfep+0,30:0x1.4b43958106fbap+0,"),
        QStringLiteral("5 y=0x1.9485b573eab36p+6 u=0x1.127047802ade3p-2 nu=0x1.596d42e62b32p+11 cin=0x1.fffffffffffa2p-1 kin=0x1.eabb4d0613a9ap-3 c=1:0x1.0666666666666p+0,2:0x1.03d70a3d70a3dp+0,3:0x1.0b851eb85291fp+0,4:0x1.08f5c28f5ccddp+0,5:0x1.10a3d70a3d295p+0,6:0x1.0e147ae147676p+0,7:0x1.15c28f5c28a0cp+0,8:0x1.1333333332defp+0,9:0x1.1ae147ae14ec2p+0,10:0x1.1851eb851f289p+0,11:0x1.2000000000994p+0,12:0x1.1d70a3d70ad56p+0,13:0x1.251eb851ebb09p+0,14:0x1.228f5c28f5ed9p+0,15:0x1.2a3d70a3d794p+0,16:0x1.27ae147ae1d04p+0,17:0x1.2f5c28f5c2e4dp+0,18:0x1.2ccccccccd219p+0,19:0x1.347ae147adaa5p+0,20:0x1.31eb851eb7e8bp+0,21:0x1.399999999a7dfp+0,22:0x1.370a3d70a4b98p+0,23:0x1.3eb851eb857a6p+0,24:0x1.3c28f5c28fb7p+0,25:0x1.43d70a3d6ff4dp+0,26:0x1.4147ae147a33ap+0,27:0x1.48f5c28f5c66fp+0,28:0x1.4666666666a3ep+0,29:0x1.4e147ae1484f9p+0,30:0x1.4b851eb8528bdp+0,"),
        QStringLiteral("6 y=0x1.e5d81450efdcap+6 u=0x1.2cc11a9aa14b5p-2 nu=0x1.9e85c1f306926p+11 cin=0x1.fffffffffffb1p-1 kin=0x1.127047802adb9p-2 c=1:0x1.06a7ef9db22d1p+0,2:0x1.04189374bc6a8p+0,3:0x1.0bc6a7ef9dd63p+0,4:0x1.09374bc6a8135p+0,5:0x1.10e5604188ecep+0,6:0x1.0e560418932afp+0,7:0x1.1604189374debp+0,8:0x1.1374bc6a7f1bcp+0,9:0x1.1b22d0e5619fcp+0,10:0x1.189374bc6bdap+0,11:0x1.204189374c581p+0,12:0x1.1db22d0e56943p+0,13:0x1.2560418937e37p+0,14:0x1.22d0e560421f7p+0,15:0x1.2a7ef9db2436cp+0,16:0x1.27ef9db22e712p+0,17:0x1.2f9db22d0e9f9p+0,18:0x1.2d0e560418dc7p+0,19:0x1.34bc6a7ef9d38p+0,20:0x1.322d0e560411p+0,21:0x1.39db22d0e5c87p+0,22:0x1.374bc6a7f005p+0,23:0x1.3ef9db22d1317p+0,24:0x1.3c6a7ef9db6e3p+0,25:0x1.44189374bc152p+0,26:0x1.4189374bc6534p+0,27:0x1.49374bc6a7b34p+0,28:0x1.46a7ef9db1f13p+0,29:0x1.4e56041892ce9p+0,30:0x1.4bc6a7ef9d0d5p+0,"),
        QStringLiteral("7 y=0x1.1ba710cb295eap+7 u=0x1.44fbc49375fc8p-2 nu=0x1.e39f14dd1a2e8p+11 cin=0x1.fffffffffff23p-1 kin=0x1.2cc11a9aa1433p-2 c=1:0x1.06e978d4fdf3bp+0,2:0x1.045a1cac08312p+0,3:0x1.0c083126eac98p+0,4:0x1.0978d4fdf503bp+0,5:0x1.1126e978d3622p+0,6:0x1.0e978d4fdda37p+0,7:0x1.1645a1cabfd44p+0,8:0x1.13b645a1ca135p+0,9:0x1.1b645a1cad10dp+0,10:0x1.18d4fdf3b74bep+0,11:0x1.2083126e95747p+0,12:0x1.1df3b6459fb6ap+0,13:0x1.25a1cac0843f2p+0,14:0x1.23126e978e79dp+0,15:0x1.2ac083126e4dfp+0,16:0x1.283126e9788cp+0,17:0x1.2fdf3b645bd5ep+0,18:0x1.2d4fdf3b660f9p+0,19:0x1.34fdf3b644d55p+0,20:0x1.326e978d4f146p+0,21:0x1.3a1cac0831397p+0,22:0x1.378d4fdf3b76cp+0,23:0x1.3f3b645a1bcadp+0,24:0x1.3cac0831260a2p+0,25:0x1.445a1cac071c2p+0,26:0x1.41cac083115bcp+0,27:0x1.4978d4fdf3245p+0,28:0x1.46e978d4fd62ep+0,29:0x1.4e978d4fdfdafp+0,30:0x1.4c083126ea172p+0,"),
        QStringLiteral("8 y=0x1.4473f290abb45p+7 u=0x1.5b900f6e78129p-2 nu=0x1.145c9ae3ecfd7p+12 cin=0x1.000000000004ep+0 kin=0x1.44fbc4937602bp-2 c=1:0x1.072b020c49ba6p+0,2:0x1.049ba5e353f7dp+0,3:0x1.0c49ba5e3364ep+0,4:0x1.09ba5e353da6ep+0,5:0x1.116872b022723p+0,6:0x1.0ed916872cabap+0,7:0x1.16872b020c687p+0,8:0x1.13f7ced916a5ap+0,9:0x1.1ba5e353f7402p+0,10:0x1.1916872b017edp+0,11:0x1.20c49ba5e2edp+0,12:0x1.1e353f7ced2b5p+0,13:0x1.25e353f7cf63ep+0,14:0x1.2353f7ced9a02p+0,15:0x1.2b020c49b9e77p+0,16:0x1.2872b020c425fp+0,17:0x1.3020c49ba5385p+0,18:0x1.2d916872af773p+0,19:0x1.353f7ced914c1p+0,20:0x1.32b020c49b89cp+0,21:0x1.3a5e353f7b887p+0,22:0x1.37ced91685c8cp+0,23:0x1.3f7ced91668a5p+0,24:0x1.3ced916870cbbp+0,25:0x1.449ba5e352487p+0,26:0x1.420c49ba5f003p+0,27:0x1.49ba5e353eb9ep+0,28:0x1.472b020c48f8dp+0,29:0x1.4ed916872bd66p+0,30:0x1.4c49ba5e36123p+0,"),
        QStringLiteral("9 y=0x1.6d52b367a0f8fp+7 u=0x1.70cb99265fdaep-2 nu=0x1.36ea0f6d9f19p+12 cin=0x1.fffffffffffdfp-1 kin=0x1.5b900f6e78113p-2 c=1:0x1.076c8b439581p+0,2:0x1.04dd2f1a9fbe7p+0,3:0x1.0c8b439583b3ap+0,4:0x1.09fbe76c8dea9p+0,5:0x1.11a9fbe76d3fap+0,6:0x1.0f1a9fbe777b5p+0,7:0x1.16c8b43957b4dp+0,8:0x1.1439581061f31p+0,9:0x1.1be76c8b43068p+0,10:0x1.195810624d454p+0,11:0x1.210624dd2f28fp+0,12:0x1.1e76c8b439664p+0,13:0x1.2624dd2f1952dp+0,14:0x1.2395810623931p+0,15:0x1.2b43958107028p+0,16:0x1.28b43958113ep+0,17:0x1.30624dd2f2bd3p+0,18:0x1.2dd2f1a9fcf85p+0,19:0x1.35810624dc9bep+0,20:0x1.32f1a9fbe6da9p+0,21:0x1.3a9fbe76c9d6ap+0,22:0x1.3810624dd411cp+0,23:0x1.3fbe76c8b2b2cp+0,24:0x1.3d2f1a9fbcf35p+0,25:0x1.44dd2f1a9ed7cp+0,26:0x1.424dd2f1a917p+0,27:0x1.49fbe76c8baccp+0,28:0x1.476c8b4395e96p+0,29:0x1.4f1a9fbe76c1cp+0,30:0x1.4c8b439580ff4p+0,"),
        QStringLiteral("10 y=0x1.9643573eab367p+7 u=0x1.84e6df05c61cfp-2 nu=0x1.5977e521e0f24p+12 cin=0x1.fffffffffff86p-1 kin=0x1.70cb99265fd56p-2 c=1:0x1.07ae147ae147bp+0,2:0x1.051eb851eb852p+0,3:0x1.0ccccccccca9ep+0,4:0x1.0a3d70a3d6e7ap+0,5:0x1.11eb851eb9b2bp+0,6:0x1.0f5c28f5c3ecdp+0,7:0x1.170a3d70a49edp+0,8:0x1.147ae147aeda7p+0,9:0x1.1c28f5c28d8bap+0,10:0x1.1999999997cd4p+0,11:0x1.2147ae147a292p+0,12:0x1.1eb851eb84683p+0,13:0x1.266666666787ep+0,14:0x1.23d70a3d71c2cp+0,15:0x1.2b851eb852ec3p+0,16:0x1.28f5c28f5d277p+0,17:0x1.30a3d70a3f15bp+0,18:0x1.2e147ae1494fap+0,19:0x1.35c28f5c296p+0,20:0x1.33333333339c9p+0,21:0x1.3ae147ae14726p+0,22:0x1.3851eb851eafep+0,23:0x1.4000000000432p+0,24:0x1.3d70a3d70a8p+0,25:0x1.451eb851ecc92p+0,26:0x1.428f5c28f7041p+0,27:0x1.4a3d70a3d78bp+0,28:0x1.47ae147ae1c77p+0,29:0x1.4f5c28f5c304ep+0,30:0x1.4ccccccccd417p+0,"),
        QStringLiteral("system u=0x1.84e6df05c61cfp-2 nu=0x1.5977e521e0f24p+12 ok=1 messages=0")});
    // Without the reset the rows 3 to 30 of the first chain and the row count of 30 would still be
    // there, since row never lowers the count. The chain of two rows has to start from an empty
    // analysis to give its own numbers.
    ResetAnalysis(analysis(), session(), *state_);
    benchChain(2);
    expectPinned("ten modules of two rows", {
        QStringLiteral("1 y=0x1.08404a72ead92p+0 u=0x1.28e5f92b27227p-9 nu=0x1.1a5d7871e16f2p+4 cin=0x1.fffffffffff7p-1 kin=0x0p+0 c=1:0x1.05604189374bcp+0,2:0x1.02d0e56041893p+0,"),
        QStringLiteral("2 y=0x1.0882e87d2c7b8p+1 u=0x1.a415bec393a4bp-9 nu=0x1.1a5d3547dc35cp+5 cin=0x1.fffffffffff7p-1 kin=0x1.28e5f92b271d3p-9 c=1:0x1.05a1cac083127p+0,2:0x1.03126e978d4fep+0,"),
        QStringLiteral("3 y=0x1.8d285a921ccd8p+1 u=0x1.01601a3af47cap-8 nu=0x1.a78b593b6750fp+5 cin=0x1.fffffffffff46p-1 kin=0x1.a415bec3939b2p-9 c=1:0x1.05e353f7ced91p+0,2:0x1.0353f7ced9168p+0,"),
        QStringLiteral("4 y=0x1.0908461f9f01bp+2 u=0x1.2956904b3ddc1p-8 nu=0x1.1a5c8b1a45704p+6 cin=0x1.000000000003ep+0 kin=0x1.01601a3af4808p-8 c=1:0x1.0624dd2f1a9fcp+0,2:0x1.0395810624dd3p+0,"),
        QStringLiteral("5 y=0x1.4b9dc725c3deep+2 u=0x1.4c991d71923a2p-8 nu=0x1.60f32d3346a5p+6 cin=0x1.0000000000005p+0 kin=0x1.2956904b3ddc7p-8 c=1:0x1.0666666666666p+0,2:0x1.03d70a3d70a3dp+0,"),
        QStringLiteral("6 y=0x1.8e54b8bef8cebp+2 u=0x1.6c85c9a56fd4fp-8 nu=0x1.a7898a0b7dff3p+6 cin=0x1.0000000000008p+0 kin=0x1.4c991d71923acp-8 c=1:0x1.06a7ef9db22d1p+0,2:0x1.04189374bc6a8p+0,"),
        QStringLiteral("7 y=0x1.d12d234eb9a17p+2 u=0x1.89ec692fdd1adp-8 nu=0x1.ee1f98ced273dp+6 cin=0x1.fffffffffffbfp-1 kin=0x1.6c85c9a56fd21p-8 c=1:0x1.06e978d4fdf3bp+0,2:0x1.045a1cac08312p+0,"),
        QStringLiteral("8 y=0x1.0a13879c4113cp+3 u=0x1.a5545433da20cp-8 nu=0x1.1a5aa85923f2p+7 cin=0x1.0000000000005p+0 kin=0x1.89ec692fdd1b5p-8 c=1:0x1.072b020c49ba6p+0,2:0x1.049ba5e353f7dp+0,"),
        QStringLiteral("9 y=0x1.2ba1426fe718ap+3 u=0x1.bf1b815b29634p-8 nu=0x1.3da55479fde1dp+7 cin=0x1.fffffffffffe9p-1 kin=0x1.a5545433da1f9p-8 c=1:0x1.076c8b439581p+0,2:0x1.04dd2f1a9fbe7p+0,"),
        QStringLiteral("10 y=0x1.4d3fc6540cc78p+3 u=0x1.d78651fcf7099p-8 nu=0x1.60efcc6d90dcfp+7 cin=0x1.fffffffffff74p-1 kin=0x1.bf1b815b295bap-8 c=1:0x1.07ae147ae147bp+0,2:0x1.051eb851eb852p+0,"),
        QStringLiteral("system u=0x1.d78651fcf7099p-8 nu=0x1.60efcc6d90dcep+7 ok=1 messages=0")});
}

// The chain runs through six modules, of which the fifth is refused. The system line therefore
// repeats module 6, whose figures no longer depend on modules 1 to 4; those are held in place by
// their own lines.
TEST_F(ChainResultsPinnedTest, AChainOfMixedEquations) {
    mixedChain();
    expectPinned("mixed", {
        QStringLiteral("1 y=0x1.3aa676c8b4395p+7 u=0x1.2bbe5a23040d7p-5 nu=0x1.2f0c9bba09fcdp+6 cin=0x1.7e78183f91d55p-2 kin=0x1.31f9acffa7ddep-6 c=1:0x1.92c0980b242p+0,"),
        QStringLiteral("2 y=0x1.91bb8cd7b27eep+3 u=0x1.7eb575df5e947p-10 nu=0x1.302b337a20b86p+6 cin=0x1.468e71c229288p-5 kin=0x1.7e5b2f90f2dp-10 c=1:0x1.ffff9ae3bbbp-1,2:0x1.368b2fc7389p-1,3:0x1.3dff2ac7a74c7p-10,"),
        QStringLiteral("3 y=0x1.92bb8cd7b27eep+4 u=0x1.a62bb6fd39463p-6 nu=0x1.a9a5bcf35e37cp+3 cin=0x1p+1 kin=0x1.7eb575df5e947p-9 c=1:-0x1.91bb8cd801p+5,2:0x1p-1,"),
        QStringLiteral("4 y=0x1.92bb8cd7b27eep+5 u=0x1.d5d61cbfabad3p-5 nu=0x1.406a093bd429bp+4 cin=0x1.fffffffffffb1p+0 kin=0x1.a62bb6fd39422p-5 c=1:0x1.92bb8cd7b27eep+4,"),
        QStringLiteral("5 y=0x0p+0 u=0x0p+0 nu=0x0p+0 cin=0x0p+0 kin=0x0p+0 c="),
        QStringLiteral("6 y=0x1p+3 u=0x1.eb851eb851e6p-5 nu=0x1.ep+3 cin=0x1.fffffffffffa4p-1 kin=0x0p+0 c=1:0x1.fffffffffffa4p+0,"),
        QStringLiteral("system u=0x1.eb851eb851e6p-5 nu=0x1.ep+3 ok=1 messages=1")});
}

// One fixture file and the lines that results gives for it: one for each module and then the
// system line, so the list is one longer than the number of modules. The file name is also the
// label shown with a failure, and for the analysis files it is the key by which the entry is
// found.
struct PinnedFile {
    const char* file;
    QStringList expected;
};

// Every analysis fixture that holds modules.
const PinnedFile kAnalysisFiles[] = {
        {"analysis_defaults.vlm",
         {QStringLiteral("1 y=0x0p+0 u=0x0p+0 nu=0x0p+0 cin=0x0p+0 kin=0x0p+0 c="),
          QStringLiteral("system u=0x0p+0 nu=0x0p+0 ok=1 messages=0")}},
        {"analysis_rich.vlm",
         {QStringLiteral("1 y=0x1.4p+4 u=0x0p+0 nu=0x0p+0 cin=0x1.000000000004p+1 kin=0x0p+0 c=1:0x1.3ffffffffffecp+3,"),
          QStringLiteral("2 y=0x0p+0 u=0x0p+0 nu=0x0p+0 cin=0x0p+0 kin=0x0p+0 c="),
          QStringLiteral("system u=0x0p+0 nu=0x0p+0 ok=1 messages=0")}},
        {"analysis_summary_report.vlm",
         {QStringLiteral("1 y=0x0p+0 u=0x0p+0 nu=0x0p+0 cin=0x0p+0 kin=0x0p+0 c="),
          QStringLiteral("system u=0x0p+0 nu=0x0p+0 ok=1 messages=0")}},
        {"analysis_three_modules.vlm",
         {QStringLiteral("1 y=0x0p+0 u=0x1.0511de5a8265fp-1 nu=0x1.7c4p+4 cin=0x1p+0 kin=0x1.999999999999ap-4 c=1:0x1p+0,2:0x1p+1,"),
          QStringLiteral("2 y=0x0p+0 u=0x1.0b6b3ee22a817p-1 nu=0x1.bf2c2f42b4676p+4 cin=0x1p-1 kin=0x1.0511de5a8265fp-2 c=1:0x1p+0,2:-0x1.8p+0,3:0x1p-1,"),
          QStringLiteral("3 y=0x0p+0 u=0x1.0b9d6ad543cf5p-2 nu=0x1.c07c23551e2b4p+4 cin=0x1p+0 kin=0x1.0b6b3ee22a817p-2 c=1:0x1p+0,"),
          QStringLiteral("system u=0x1.0b9d6ad543cf5p-2 nu=0x1.c07c23551e2b3p+4 ok=1 messages=0")}},
        {"analysis_v120.vlm",
         {QStringLiteral("1 y=0x0p+0 u=0x0p+0 nu=0x0p+0 cin=0x0p+0 kin=0x0p+0 c="),
          QStringLiteral("system u=0x0p+0 nu=0x0p+0 ok=1 messages=0")}},
        {"analysis_v131.vlm",
         {QStringLiteral("1 y=0x0p+0 u=0x0p+0 nu=0x0p+0 cin=0x0p+0 kin=0x0p+0 c="),
          QStringLiteral("system u=0x0p+0 nu=0x0p+0 ok=1 messages=0")}},
        {"obsolete_1.0.vlm",
         {QStringLiteral("1 y=0x0p+0 u=0x1.16d63d1a9b22ap+8 nu=0x1.fa4p+12 cin=0x0p+0 kin=0x0p+0 c=1:0x1p+0,2:0x1p+0,3:0x1p+0,4:0x1p+0,5:0x1p+0,6:0x1p+0,7:0x1p+0,8:0x1p+0,9:0x1p+0,10:0x1p+0,11:0x1p+0,12:0x1p+0,13:0x1p+0,14:0x1p+0,15:0x1p+0,16:0x1p+0,17:0x1p+0,18:0x1p+0,19:0x1p+0,20:0x1p+0,21:0x1p+0,22:0x1p+0,23:0x1p+0,24:0x1p+0,25:0x1p+0,26:0x1p+0,27:0x1p+0,28:0x1p+0,29:0x1p+0,30:0x1p+0,"),
          QStringLiteral("system u=0x1.16d63d1a9b22ap+8 nu=0x1.fa4p+12 ok=1 messages=1")}},
        {"obsolete_1.01.vlm",
         {QStringLiteral("1 y=0x0p+0 u=0x1.16d63d1a9b22ap+8 nu=0x1.fa4p+12 cin=0x0p+0 kin=0x0p+0 c=1:0x1p+0,2:0x1p+0,3:0x1p+0,4:0x1p+0,5:0x1p+0,6:0x1p+0,7:0x1p+0,8:0x1p+0,9:0x1p+0,10:0x1p+0,11:0x1p+0,12:0x1p+0,13:0x1p+0,14:0x1p+0,15:0x1p+0,16:0x1p+0,17:0x1p+0,18:0x1p+0,19:0x1p+0,20:0x1p+0,21:0x1p+0,22:0x1p+0,23:0x1p+0,24:0x1p+0,25:0x1p+0,26:0x1p+0,27:0x1p+0,28:0x1p+0,29:0x1p+0,30:0x1p+0,"),
          QStringLiteral("system u=0x1.16d63d1a9b22ap+8 nu=0x1.fa4p+12 ok=1 messages=1")}},
        {"obsolete_1.02.vlm",
         {QStringLiteral("1 y=0x0p+0 u=0x1.16d63d1a9b22ap+8 nu=0x1.fa4p+12 cin=0x0p+0 kin=0x0p+0 c=1:0x1p+0,2:0x1p+0,3:0x1p+0,4:0x1p+0,5:0x1p+0,6:0x1p+0,7:0x1p+0,8:0x1p+0,9:0x1p+0,10:0x1p+0,11:0x1p+0,12:0x1p+0,13:0x1p+0,14:0x1p+0,15:0x1p+0,16:0x1p+0,17:0x1p+0,18:0x1p+0,19:0x1p+0,20:0x1p+0,21:0x1p+0,22:0x1p+0,23:0x1p+0,24:0x1p+0,25:0x1p+0,26:0x1p+0,27:0x1p+0,28:0x1p+0,29:0x1p+0,30:0x1p+0,"),
          QStringLiteral("system u=0x1.16d63d1a9b22ap+8 nu=0x1.fa4p+12 ok=1 messages=1")}},
        {"obsolete_1.021.vlm",
         {QStringLiteral("1 y=0x0p+0 u=0x1.16d63d1a9b22ap+8 nu=0x1.fa4p+12 cin=0x0p+0 kin=0x0p+0 c=1:0x1p+0,2:0x1p+0,3:0x1p+0,4:0x1p+0,5:0x1p+0,6:0x1p+0,7:0x1p+0,8:0x1p+0,9:0x1p+0,10:0x1p+0,11:0x1p+0,12:0x1p+0,13:0x1p+0,14:0x1p+0,15:0x1p+0,16:0x1p+0,17:0x1p+0,18:0x1p+0,19:0x1p+0,20:0x1p+0,21:0x1p+0,22:0x1p+0,23:0x1p+0,24:0x1p+0,25:0x1p+0,26:0x1p+0,27:0x1p+0,28:0x1p+0,29:0x1p+0,30:0x1p+0,"),
          QStringLiteral("system u=0x1.16d63d1a9b22ap+8 nu=0x1.fa4p+12 ok=1 messages=1")}},
        {"obsolete_1.022.vlm",
         {QStringLiteral("1 y=0x0p+0 u=0x1.16d63d1a9b22ap+8 nu=0x1.fa4p+12 cin=0x0p+0 kin=0x0p+0 c=1:0x1p+0,2:0x1p+0,3:0x1p+0,4:0x1p+0,5:0x1p+0,6:0x1p+0,7:0x1p+0,8:0x1p+0,9:0x1p+0,10:0x1p+0,11:0x1p+0,12:0x1p+0,13:0x1p+0,14:0x1p+0,15:0x1p+0,16:0x1p+0,17:0x1p+0,18:0x1p+0,19:0x1p+0,20:0x1p+0,21:0x1p+0,22:0x1p+0,23:0x1p+0,24:0x1p+0,25:0x1p+0,26:0x1p+0,27:0x1p+0,28:0x1p+0,29:0x1p+0,30:0x1p+0,"),
          QStringLiteral("system u=0x1.16d63d1a9b22ap+8 nu=0x1.fa4p+12 ok=1 messages=1")}},
        {"obsolete_1.023.vlm",
         {QStringLiteral("1 y=0x0p+0 u=0x1.16d63d1a9b22ap+8 nu=0x1.fa4p+12 cin=0x0p+0 kin=0x0p+0 c=1:0x1p+0,2:0x1p+0,3:0x1p+0,4:0x1p+0,5:0x1p+0,6:0x1p+0,7:0x1p+0,8:0x1p+0,9:0x1p+0,10:0x1p+0,11:0x1p+0,12:0x1p+0,13:0x1p+0,14:0x1p+0,15:0x1p+0,16:0x1p+0,17:0x1p+0,18:0x1p+0,19:0x1p+0,20:0x1p+0,21:0x1p+0,22:0x1p+0,23:0x1p+0,24:0x1p+0,25:0x1p+0,26:0x1p+0,27:0x1p+0,28:0x1p+0,29:0x1p+0,30:0x1p+0,"),
          QStringLiteral("system u=0x1.16d63d1a9b22ap+8 nu=0x1.fa4p+12 ok=1 messages=1")}},
        {"obsolete_1.04.vlm",
         {QStringLiteral("1 y=0x0p+0 u=0x1.16d63d1a9b22ap+8 nu=0x1.fa4p+12 cin=0x0p+0 kin=0x0p+0 c=1:0x1p+0,2:0x1p+0,3:0x1p+0,4:0x1p+0,5:0x1p+0,6:0x1p+0,7:0x1p+0,8:0x1p+0,9:0x1p+0,10:0x1p+0,11:0x1p+0,12:0x1p+0,13:0x1p+0,14:0x1p+0,15:0x1p+0,16:0x1p+0,17:0x1p+0,18:0x1p+0,19:0x1p+0,20:0x1p+0,21:0x1p+0,22:0x1p+0,23:0x1p+0,24:0x1p+0,25:0x1p+0,26:0x1p+0,27:0x1p+0,28:0x1p+0,29:0x1p+0,30:0x1p+0,"),
          QStringLiteral("system u=0x1.16d63d1a9b22ap+8 nu=0x1.fa4p+12 ok=1 messages=1")}},
        {"obsolete_1.05.vlm",
         {QStringLiteral("1 y=0x0p+0 u=0x1.16d63d1a9b22ap+8 nu=0x1.fa4p+12 cin=0x0p+0 kin=0x0p+0 c=1:0x1p+0,2:0x1p+0,3:0x1p+0,4:0x1p+0,5:0x1p+0,6:0x1p+0,7:0x1p+0,8:0x1p+0,9:0x1p+0,10:0x1p+0,11:0x1p+0,12:0x1p+0,13:0x1p+0,14:0x1p+0,15:0x1p+0,16:0x1p+0,17:0x1p+0,18:0x1p+0,19:0x1p+0,20:0x1p+0,21:0x1p+0,22:0x1p+0,23:0x1p+0,24:0x1p+0,25:0x1p+0,26:0x1p+0,27:0x1p+0,28:0x1p+0,29:0x1p+0,30:0x1p+0,"),
          QStringLiteral("system u=0x1.16d63d1a9b22ap+8 nu=0x1.fa4p+12 ok=1 messages=1")}},
        {"obsolete_1.06.vlm",
         {QStringLiteral("1 y=0x0p+0 u=0x1.16d63d1a9b22ap+8 nu=0x1.fa4p+12 cin=0x0p+0 kin=0x0p+0 c=1:0x1p+0,2:0x1p+0,3:0x1p+0,4:0x1p+0,5:0x1p+0,6:0x1p+0,7:0x1p+0,8:0x1p+0,9:0x1p+0,10:0x1p+0,11:0x1p+0,12:0x1p+0,13:0x1p+0,14:0x1p+0,15:0x1p+0,16:0x1p+0,17:0x1p+0,18:0x1p+0,19:0x1p+0,20:0x1p+0,21:0x1p+0,22:0x1p+0,23:0x1p+0,24:0x1p+0,25:0x1p+0,26:0x1p+0,27:0x1p+0,28:0x1p+0,29:0x1p+0,30:0x1p+0,"),
          QStringLiteral("system u=0x1.16d63d1a9b22ap+8 nu=0x1.fa4p+12 ok=1 messages=1")}},
        {"obsolete_1.07.vlm",
         {QStringLiteral("1 y=0x0p+0 u=0x1.16d63d1a9b22ap+8 nu=0x1.fa4p+12 cin=0x0p+0 kin=0x0p+0 c=1:0x1p+0,2:0x1p+0,3:0x1p+0,4:0x1p+0,5:0x1p+0,6:0x1p+0,7:0x1p+0,8:0x1p+0,9:0x1p+0,10:0x1p+0,11:0x1p+0,12:0x1p+0,13:0x1p+0,14:0x1p+0,15:0x1p+0,16:0x1p+0,17:0x1p+0,18:0x1p+0,19:0x1p+0,20:0x1p+0,21:0x1p+0,22:0x1p+0,23:0x1p+0,24:0x1p+0,25:0x1p+0,26:0x1p+0,27:0x1p+0,28:0x1p+0,29:0x1p+0,30:0x1p+0,"),
          QStringLiteral("system u=0x1.16d63d1a9b22ap+8 nu=0x1.fa4p+12 ok=1 messages=1")}},
        {"obsolete_1.08.vlm",
         {QStringLiteral("1 y=0x0p+0 u=0x1.16d63d1a9b22ap+8 nu=0x1.fa4p+12 cin=0x0p+0 kin=0x0p+0 c=1:0x1p+0,2:0x1p+0,3:0x1p+0,4:0x1p+0,5:0x1p+0,6:0x1p+0,7:0x1p+0,8:0x1p+0,9:0x1p+0,10:0x1p+0,11:0x1p+0,12:0x1p+0,13:0x1p+0,14:0x1p+0,15:0x1p+0,16:0x1p+0,17:0x1p+0,18:0x1p+0,19:0x1p+0,20:0x1p+0,21:0x1p+0,22:0x1p+0,23:0x1p+0,24:0x1p+0,25:0x1p+0,26:0x1p+0,27:0x1p+0,28:0x1p+0,29:0x1p+0,30:0x1p+0,"),
          QStringLiteral("system u=0x1.16d63d1a9b22ap+8 nu=0x1.fa4p+12 ok=1 messages=1")}},
        {"obsolete_1.09.vlm",
         {QStringLiteral("1 y=0x0p+0 u=0x1.16d63d1a9b22ap+8 nu=0x1.fa4p+12 cin=0x0p+0 kin=0x0p+0 c=1:0x1p+0,2:0x1p+0,3:0x1p+0,4:0x1p+0,5:0x1p+0,6:0x1p+0,7:0x1p+0,8:0x1p+0,9:0x1p+0,10:0x1p+0,11:0x1p+0,12:0x1p+0,13:0x1p+0,14:0x1p+0,15:0x1p+0,16:0x1p+0,17:0x1p+0,18:0x1p+0,19:0x1p+0,20:0x1p+0,21:0x1p+0,22:0x1p+0,23:0x1p+0,24:0x1p+0,25:0x1p+0,26:0x1p+0,27:0x1p+0,28:0x1p+0,29:0x1p+0,30:0x1p+0,"),
          QStringLiteral("system u=0x1.16d63d1a9b22ap+8 nu=0x1.fa4p+12 ok=1 messages=1")}},
};

// The directory and the table are checked against each other. A readable analysis with modules
// that has no entry fails at once, and an entry whose file is gone, cannot be read or holds no
// modules makes the count at the end fall short. Adding such a fixture therefore means adding its
// pinned lines to the table.
TEST_F(ChainResultsPinnedTest, TheAnalysisFixtures) {
    const QDir dir(fixturePath(""));
    int met = 0;
    // Sorted by name, so the files come in the same order on every system. If the directory is not
    // found the list is empty, the loop does not run, and the count at the end fails.
    for (const QString& file : dir.entryList({QStringLiteral("*.vlm")}, QDir::Files, QDir::Name)) {
        // Each file starts from an empty analysis, so nothing from the file before it, or from one
        // that failed halfway through reading, can enter its numbers.
        ResetAnalysis(analysis(), session(), *state_);
        // The module count means something only after a successful read, so it is tested second.
        // Files that are skipped here raise no failure of their own.
        if (!ReadAnalysisFile(analysis(), session(), *state_, dir.filePath(file)) ||
            analysis().system.ModuleCount < 1)
            continue;
        const auto pinned = std::find_if(std::begin(kAnalysisFiles), std::end(kAnalysisFiles),
                                         [&](const PinnedFile& p) { return file == p.file; });
        // This has to be an assertion that ends the test: the lines below use the entry that was
        // found, and there is none when the search reached the end of the table.
        ASSERT_NE(pinned, std::end(kAnalysisFiles)) << file.toStdString() << " is not pinned";
        ++met;
        expectPinned(pinned->file, pinned->expected);
    }
    // File names in a directory are distinct and each finds at most one entry, so the numbers are
    // equal only if all entries were met.
    EXPECT_EQ(met, int(std::size(kAnalysisFiles)));
}

// These lines hold for the input the test below sets, a value of 10 with uncertainty 0.01 and
// sample size 11. Another input there may call for new lines here.
const PinnedFile kModuleFiles[] = {
        {"module_no_notes.mdl",
         {QStringLiteral("1 y=0x0p+0 u=0x0p+0 nu=0x0p+0 cin=0x0p+0 kin=0x0p+0 c="),
          QStringLiteral("system u=0x0p+0 nu=0x0p+0 ok=1 messages=0")}},
        {"module_pairs.mdl",
         {QStringLiteral("1 y=0x0p+0 u=0x0p+0 nu=0x0p+0 cin=0x0p+0 kin=0x0p+0 c="),
          QStringLiteral("system u=0x0p+0 nu=0x0p+0 ok=1 messages=0")}},
        {"module_plain.mdl",
         {QStringLiteral("1 y=0x0p+0 u=0x0p+0 nu=0x0p+0 cin=0x0p+0 kin=0x0p+0 c="),
          QStringLiteral("system u=0x0p+0 nu=0x0p+0 ok=1 messages=0")}},
        {"module_rich.mdl",
         {QStringLiteral("1 y=0x1p+0 u=0x0p+0 nu=0x0p+0 cin=0x0p+0 kin=0x0p+0 c="),
          QStringLiteral("system u=0x0p+0 nu=0x0p+0 ok=1 messages=1")}},
        {"module_v01.mdl",
         {QStringLiteral("1 y=0x0p+0 u=0x0p+0 nu=0x0p+0 cin=0x0p+0 kin=0x0p+0 c="),
          QStringLiteral("system u=0x0p+0 nu=0x0p+0 ok=1 messages=0")}},
};

// Here the table leads and the directory is not searched, so a new module file is covered only
// once it has an entry above.
TEST_F(ChainResultsPinnedTest, TheModuleFixturesInANewAnalysis) {
    for (const PinnedFile& pinned : kModuleFiles) {
        ResetAnalysis(analysis(), session(), *state_);
        // Set after the reset, which would otherwise clear it, and before the read. It also writes
        // to module 1, the one the file is then read into, so the pinned lines belong to this
        // order of steps.
        systemInput(10.0, 0.01, 11.0);
        // One module is all the chain has, and results prints as many module lines as this count
        // says.
        analysis().system.ModuleCount = 1;
        // A file that cannot be read ends the whole test, since the lines would otherwise be
        // compared with an analysis that the file did not fill.
        ASSERT_TRUE(ReadModuleFile(analysis(), session(), fixturePath("/") + pinned.file, 1))
            << pinned.file;
        // Set after the read, so it holds whatever value the read left there.
        analysis().system.ModuleEditAllowed = 1;
        expectPinned(pinned.file, pinned.expected);
    }
}

}  // namespace
