// What the bias worksheet shows after each entry of a sequence: the u of the
// caption, the curve of the plot and the statistics window are those of one
// distribution solved from the entries as they are now, whatever came before.
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "support/Bisection.h"
#include "model/State.h"
#include "reports/DistributionCurves.h"
#include "worksheets/bias/BiasWorksheetFixture.h"

namespace {

// Limits 1.1 below and 2 above the nominal value.
constexpr double kBelow = 1.1;
constexpr double kAbove = 2.0;

double Phi(double x) {
    return 0.5 * std::erfc(-x / std::sqrt(2.0));
}

// What one distribution centred on N (its mode for the lognormal) holding p
// between N - kBelow and N + kAbove has: u, the bounded half-width a, the
// lognormal origin q and shape s, and the statistics of the window.
struct Reference {
    double u = 0;
    double a = 0;
    double q = 0;
    double s = 0;
    double mean = 0;
    double median = 0;
    double upper = 0;  // a bound; infinite where the distribution has none
    double lower = 0;
};

Reference reference(const QString& distribution, double N, double p) {
    const double pi = std::numbers::pi;
    const double inf = std::numeric_limits<double>::infinity();
    Reference r;
    r.mean = r.median = N;
    r.upper = inf;
    r.lower = -inf;
    // A bounded shape over [N - a, N + a] with cdf F(x, a) about its centre.
    const auto bounded = [&](const std::function<double(double, double)>& cdf, double k) {
        const auto F = [&](double x, double a) {
            return x <= -a ? 0.0 : x >= a ? 1.0 : cdf(x, a);
        };
        r.a = bisect(kBelow, 100.0, [&](double a) { return F(kAbove, a) - F(-kBelow, a) - p; });
        r.u = k * r.a;
        r.upper = N + r.a;
        r.lower = N - r.a;
    };
    if (distribution == "Normal") {
        // Phi(U/u) + Phi(L/u) - 1 = p.
        r.u = bisect(0.01, 100.0, [&](double u) { return Phi(kAbove / u) + Phi(kBelow / u) - 1 - p; });
    } else if (distribution == "Uniform") {
        // Only the lower limit cuts a tail while a <= U: (a - L) / 2a = 1 - p,
        // a = L / (2p - 1); u = a / sqrt 3.
        r.a = kBelow / (2 * p - 1);
        r.u = r.a / std::sqrt(3.0);
        r.upper = N + r.a;
        r.lower = N - r.a;
    } else if (distribution == "Triangular") {
        // The lower tail only: (a - L)^2 / 2a^2 = 1 - p, a = L / (1 - sqrt(2(1 - p)));
        // u = a / sqrt 6.
        r.a = kBelow / (1 - std::sqrt(2 * (1 - p)));
        r.u = r.a / std::sqrt(6.0);
        r.upper = N + r.a;
        r.lower = N - r.a;
    } else if (distribution == "Quadratic") {
        // f = 3(a^2 - x^2) / 4a^3, u = a / sqrt 5.
        bounded([](double x, double a) { return 0.5 + 3 * x / (4 * a) - x * x * x / (4 * a * a * a); },
                1 / std::sqrt(5.0));
    } else if (distribution == "Cosine") {
        // f = (1 + cos(pi x / a)) / 2a, u = a sqrt(1/3 - 2/pi^2).
        bounded([pi](double x, double a) { return 0.5 + x / (2 * a) + std::sin(pi * x / a) / (2 * pi); },
                std::sqrt(1.0 / 3 - 2 / (pi * pi)));
    } else if (distribution == "LogNormal") {
        // Origin q below the lower limit, (1 - p)/2 beyond each limit, the mode
        // on N: ln(N - L - q) = mu - z s, ln(N + U - q) = mu + z s, ln(N - q) = mu - s^2.
        const double z = bisect(0.0, 10.0, [&](double x) { return Phi(x) - (1 + p) / 2; });
        const auto s = [&](double q) {
            return (std::log(N + kAbove - q) - std::log(N - kBelow - q)) / (2 * z);
        };
        const auto mu = [&](double q) {
            return (std::log(N + kAbove - q) + std::log(N - kBelow - q)) / 2;
        };
        r.q = bisect(N - 1000.0, N - kBelow - 1e-9,
                     [&](double q) { return mu(q) - s(q) * s(q) - std::log(N - q); });
        r.s = s(r.q);
        const double s2 = r.s * r.s;
        // Mean q + e^(mu + s^2/2), median q + e^mu, u = e^(mu + s^2/2) sqrt(e^(s^2) - 1).
        r.u = std::sqrt(std::exp(s2) - 1) * std::exp(mu(r.q) + s2 / 2);
        r.mean = r.q + std::exp(mu(r.q) + s2 / 2);
        r.median = r.q + std::exp(mu(r.q));
        r.lower = r.q;
    }
    return r;
}

// The Distribution menu item of each distribution.
int menuItem(const QString& distribution) {
    const char* names[] = {"", "Normal", "LogNormal", "Exponential", "Quadratic",
                           "Cosine", "U-Shaped", "Uniform", "Triangular"};
    for (int i = 1; i <= 8; ++i)
        if (distribution == QLatin1String(names[i]))
            return i;
    return 0;
}

// Limits: the limits typed box after box on a parameter opened without any;
// Display: the display units option of that number ("0" nominal, "1" tolerance).
enum class Step { Limits, Choose, Nominal, Percent, Reopen, Display };
struct Entry {
    Step step;
    const char* text = "";  // what is typed
};

struct SequenceCase {
    const char* name;
    std::vector<Entry> entries;
};

const SequenceCase kSequences[] = {
    {"LimitsTyped", {{Step::Limits}, {Step::Choose}, {Step::Nominal, "10"}, {Step::Percent, "99"}}},
    {"NominalRetypedAndChanged",
     {{Step::Choose}, {Step::Nominal, "10"}, {Step::Nominal, "11"}, {Step::Percent, "99"}}},
    {"NominalTypedFirst",
     {{Step::Nominal, "11.5"}, {Step::Choose}, {Step::Percent, "99"}, {Step::Nominal, "10"}}},
    {"PercentTypedFirst", {{Step::Percent, "99"}, {Step::Choose}, {Step::Nominal, "10.000"}}},
    {"DisplayUnitsAndBack",
     {{Step::Choose}, {Step::Display, "1"}, {Step::Display, "0"}, {Step::Percent, "99"},
      {Step::Display, "1"}, {Step::Nominal, "11"}, {Step::Display, "0"}}},
    {"Reopened",
     {{Step::Choose}, {Step::Reopen}, {Step::Nominal, "10"}, {Step::Reopen}, {Step::Percent, "99"}}},
};

const char* const kDistributions[] = {"Normal", "LogNormal", "Quadratic",
                                      "Cosine", "Uniform",   "Triangular"};

class EntrySequenceTest
    : public ToleranceOffsetWorksheetTest,
      public ::testing::WithParamInterface<std::tuple<const char*, SequenceCase>> {
protected:
    void SetUp() override {
        ToleranceOffsetWorksheetTest::SetUp();
        ParameterRecord& s = g.analysis.records.SUParameter;
        s.OffsetUnits = "V";
        s.ToleranceUnitFactor = 1;
        s.UpperFixedOffset = kAbove;
        s.LowerFixedOffset = kBelow;
        s.UpperFixedOffsetFormat = s.LowerFixedOffsetFormat = "#,##0.0";
        s.UpperLimitFormat = s.LowerLimitFormat = "#,##0.00000000";
        s.NominalValueFormat = "#,##0.000";
    }
    void choose(int i) {
        window_->findChild<QAction*>(QStringLiteral("mnu_Distribution(%1)").arg(i))->trigger();
    }
    std::vector<QString> statistics() {
        std::vector<QString> values;
        whenModalOpens<QDialog>([&](QDialog* d) {
            for (int r = 0; r < 12; ++r)
                values.push_back(d->findChild<QLabel*>(QString("pnl_Stats_%1").arg(r))->text());
            d->reject();
        });
        choose(12);
        return values;
    }
    static int decimalsOf(const QString& text) {
        const int dot = text.indexOf(QLatin1Char('.'));
        int decimals = 0;
        if (dot >= 0)
            while (dot + 1 + decimals < text.size() && text[dot + 1 + decimals].isDigit())
                ++decimals;
        return decimals;
    }
    // A shown value is the reference to the decimals it is shown with, and
    // shows at least the decimals given.
    static void expectShown(const QString& text, double expected, int atLeast, const char* what) {
        if (std::isinf(expected)) {
            EXPECT_TRUE(text.contains(QChar(0x221E))) << what << ": " << text.toStdString();
            return;
        }
        const int decimals = decimalsOf(text);
        EXPECT_GE(decimals, atLeast) << what << ": " << text.toStdString();
        EXPECT_NEAR(ControlNumber(text), expected, 0.5 * std::pow(10.0, -decimals) + 1e-12)
            << what << ": " << text.toStdString();
    }

    void expectOneDistribution(const QString& distribution, double N, double p,
                               const std::string& after) {
        SCOPED_TRACE("after " + after);
        const Reference r = reference(distribution, N, p);
        const double u = g.session.BiasStdUncertainty[ParameterSide::Subject];
        EXPECT_NEAR(u, r.u, 1e-8 * r.u);
        expectShown(caption(), r.u, 4, "u");
        EXPECT_EQ(g.analysis.records.SUParameter.Distribution, distribution);
        // Centred on the nominal value: no entry gave it a bias.
        EXPECT_EQ(g.session.TemplateParameter.BiasOffset, 0);

        // The curve the plot draws.
        const ParameterCurveInput c = parameterCurveInput(g.analysis, g.session, ParameterSide::Subject);
        EXPECT_EQ(c.density.distribution, distribution);
        EXPECT_NEAR(c.density.sigma, r.u, 1e-8 * r.u);
        EXPECT_NEAR(c.centre, N, 1e-12);
        EXPECT_NEAR(c.upperLine, N + kAbove, 1e-9);
        EXPECT_NEAR(c.lowerLine, N - kBelow, 1e-9);
        if (distribution == "LogNormal") {
            EXPECT_NEAR(c.shapeValue, r.q, 1e-7);
            EXPECT_NEAR(c.density.lognormalShape, r.s, 1e-8);
        } else if (distribution != "Normal") {
            EXPECT_NEAR(c.density.halfWidth, r.a, 1e-8);
            // The axis of a bounded shape reaches both limits.
            EXPECT_LT(c.xMin, c.lowerLine);
            EXPECT_GT(c.xMax, c.upperLine);
        }

        // View Statistics.
        const std::vector<QString> v = statistics();
        ASSERT_EQ(v.size(), 12u);
        // A position is shown no coarser than the standard deviation beside it.
        EXPECT_EQ(v[7], caption().trimmed());
        const int sd = decimalsOf(v[7]);
        expectShown(v[2], r.mean, sd, "mean");
        expectShown(v[4], r.median, sd, "median");
        expectShown(v[5], r.upper, sd, "upper bound");
        expectShown(v[6], r.lower, sd, "lower bound");
    }
};

TEST_P(EntrySequenceTest, ShowsOneDistributionSolvedFromTheEntriesAfterEachOne) {
    const auto& [name, sequence] = GetParam();
    const QString distribution = QString::fromLatin1(name);
    if (sequence.entries.front().step == Step::Limits) {
        ParameterRecord& s = g.analysis.records.SUParameter;
        s.UpperFixedOffset = s.LowerFixedOffset = 0;
        s.UpperToleranceOffset = s.LowerToleranceOffset = 0;
        s.SymmetricSpecs = true;
    }
    open("SU");
    double N = 10;
    double p = 0.95;
    bool chosen = false;
    for (const Entry& e : sequence.entries) {
        std::string after;
        switch (e.step) {
            case Step::Limits: {
                auto* symmetry = control<QCheckBox>("chk_Symmetry");
                if (symmetry->isChecked())
                    symmetry->click();
                typeInto(box("txt_UpperFixed"), "2");
                typeInto(box("txt_LowerFixed"), "1.1");
                after = "typing the limits";
                break;
            }
            case Step::Choose:
                choose(menuItem(distribution));
                chosen = true;
                after = "choosing it";
                break;
            case Step::Nominal:
                typeInto(box("txt_Data(3)"), QString::fromLatin1(e.text));
                N = ControlNumber(QString::fromLatin1(e.text));
                after = std::string("the nominal value ") + e.text;
                break;
            case Step::Percent:
                typeInto(box("txt_PctInTol"), QString::fromLatin1(e.text));
                p = ControlNumber(QString::fromLatin1(e.text)) / 100;
                after = std::string("the percentage ") + e.text;
                break;
            case Step::Display:
                option(QStringLiteral("opt_DisplayUnits(%1)").arg(e.text))->click();
                after = std::string("display units ") + e.text;
                break;
            case Step::Reopen:
                window_->mnu_OK_Click();
                ASSERT_FALSE(isOpen());
                open("SU");
                after = "reopening";
                break;
        }
        expectOneDistribution(chosen ? distribution : QStringLiteral("Normal"), N, p, after);
        if (HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryDistribution, EntrySequenceTest,
    ::testing::Combine(::testing::ValuesIn(kDistributions), ::testing::ValuesIn(kSequences)),
    [](const auto& info) {
        std::string d = std::get<0>(info.param);
        d.erase(std::remove(d.begin(), d.end(), '-'), d.end());
        return d + "_" + std::get<1>(info.param).name;
    });

}  // namespace
