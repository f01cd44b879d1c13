// The text tools and the colouring over mutated equations: no crash, no hang,
// ranges inside the text, and the normalisation stable on its own output.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <random>

#include "core/EquationFormatting.h"
#include "core/EquationText.h"
#include "model/EvaluatorWords.h"
#include "model/Screens.h"
#include "model/State.h"

namespace {

TEST(EquationTextFuzz, MutatedEquationsAreHandled) {
    resetProcessState();
    fillEvaluatorWords();
    const char* seeds[] = {
        "y = a*Sin(b) + c ' note\r\n",
        "If a<=b Then\r\n y=1.5e-3*x\r\nelse\r\n y = \"a+b\" & c\r\nendif\r\n",
        "Output = Round(x, 2) + Math.Arccos(-1) - (q Mod 3)\r\nq = 2\r\n",
    };
    std::mt19937 rng(7);
    auto below = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const char* pieces[] = {"\"", "'",    "(", ")", "=", "<", ">",
                            " ",  "\r\n", "e", "E", "-", "+", "Mod"};
    QElapsedTimer timer;
    timer.start();
    for (int round = 0; round < 3000; ++round) {
        QString t = QString::fromLatin1(seeds[below(3)]);
        for (int k = 0, n = 1 + below(5); k < n; ++k) {
            const int at = t.isEmpty() ? 0 : below(static_cast<int>(t.size()));
            switch (below(4)) {
                case 0:
                    t.truncate(at);
                    break;
                case 1:
                    t.insert(at, QChar(static_cast<char16_t>(below(256))));
                    break;
                case 2:
                    t.insert(at, QLatin1String(pieces[below(14)]));
                    break;
                case 3:
                    t.remove(at, 1 + below(3));
                    break;
            }
        }
        int count = 0;
        ListEquationVariables(t, count);
        IsImproperAssignment(t);
        QString copy = t;
        TrimEquationText(copy);
        EquationLinesAfterFirst(t);
        const QString formatted = FormatEquationContent(t);
        for (const auto& r : equationColorRanges(formatted, {"a"}, Screen::SystemModules)) {
            ASSERT_GE(r.start, 0);
            ASSERT_LE(r.start + r.length, formatted.size());
        }
        EXPECT_EQ(FormatEquationContent(formatted), formatted) << t.toStdString();
    }
    EXPECT_LT(timer.elapsed(), 120000);
}

}  // namespace
