// The GUM's simultaneous measurement of resistance and reactance (JCGM
// 100:2008, H.2) through the user-defined worksheet: the five readings of
// each root typed into its row's worksheet, the correlations from the paired
// readings typed into the correlation worksheet, and the three equations.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <array>
#include <cmath>

#include "model/RootVariableTables.h"
#include "platform/Profile.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "support/FixtureDatabase.h"
#include "support/GroupsUnderTest.h"
#include "support/ModalWindowDriver.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "ui/SharedResources.h"
#include "worksheets/correlation/CorrelationWorksheet.h"
#include "worksheets/errorsource/UserSpreadSheet.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"

namespace {

// GUM Table H.2: five sets of simultaneous readings of V (volts), I (in
// amperes here; the table gives milliamperes) and phi (radians).
const std::array<const char*, 5> kV{"5.007", "4.994", "5.005", "4.990", "4.999"};
const std::array<const char*, 5> kI{"0.019663", "0.019639", "0.019640", "0.019685", "0.019678"};
const std::array<const char*, 5> kPhi{"1.0456", "1.0438", "1.0468", "1.0428", "1.0433"};
const std::array<const std::array<const char*, 5>*, 3> kReadings{&kV, &kI, &kPhi};

// The means, the covariances of the means and the correlations of the
// readings, worked out here from the table.
struct Readings {
    std::array<double, 3> mean{};
    std::array<std::array<double, 3>, 3> cov{};  // of the means: s(x, y) / n
    double r(int a, int b) const { return cov[a][b] / std::sqrt(cov[a][a] * cov[b][b]); }
};

Readings fromTable() {
    Readings out;
    std::array<std::array<double, 5>, 3> x{};
    for (int a = 0; a < 3; ++a) {
        for (int k = 0; k < 5; ++k) {
            x[a][k] = QByteArray((*kReadings[a])[k]).toDouble();
            out.mean[a] += x[a][k] / 5;
        }
    }
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
            double s = 0;
            for (int k = 0; k < 5; ++k)
                s += (x[a][k] - out.mean[a]) * (x[b][k] - out.mean[b]);
            out.cov[a][b] = s / 4 / 5;
        }
    return out;
}

// u of a result from its partial derivatives by V, I and phi.
double propagated(const Readings& m, const std::array<double, 3>& c) {
    double v = 0;
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
            v += c[a] * m.cov[a][b] * c[b];
    return std::sqrt(v);
}

class UserWorksheetImpedanceTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
        ASSERT_TRUE(makeUnitsFixture(
            scratch("units.mdb"), {"units_lookups.sql"},
            {"INSERT INTO [Areas] ([Area Index], [Measurement Area]) VALUES (99, 'None')"}));
        WriteProfileString("Units Database", "Database Name", scratch("units.mdb"));
        settings.UnitsDatabasePath = scratch("units.mdb");
        SharedResources::instance();
        // Three roots named and included, nothing measured yet.
        analysis.root.RootVariableCount = 3;
        ResizeErrorSourceTables(analysis, session, 3);
        const char* names[] = {"V", "I", "phi"};
        for (int i = 1; i <= 3; ++i) {
            analysis.root.RootVariableNames[i] = names[i - 1];
            analysis.root.RootIncluded[i] = true;
            analysis.root.RootOffsetUnitFactor[i] = 1;
        }
        analysis.root.UserParameterEquation = "R = V/I*Cos(phi)";
        analysis.root.UserComputedValueFormat = "#,##0.000";
        analysis.root.UserCombinedUncertaintyFormat = "#,##0.0000";
        analysis.records.SUParameter.ToleranceUnitFactor = 1;
        analysis.records.SUParameter.NominalUnits = "ohm";
        settings.ShowUserWorksheetMessage = false;
    }
    void TearDown() override {
        CloseUserErrorWorksheet();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SharedResources::unload();
        ShellTest::TearDown();
    }
    // The readings of root `row` typed into its worksheet's sample grid, OK.
    void typeReadings(UserErrorWorksheet* w, int row) {
        ModalWindowDriver<UserSpreadSheet> driver([row](UserSpreadSheet* s) {
            auto* ss = s->findChild<SpreadGrid*>("ss");
            ASSERT_NE(ss, nullptr);
            // The root is the mean of its readings.
            auto* mean = s->findChild<QCheckBox*>("chk_UseMeanValue");
            ASSERT_NE(mean, nullptr);
            if (!mean->isChecked())
                mean->click();
            for (int k = 0; k < 5; ++k) {
                ss->setCellText(k + 1, 1, QString::fromLatin1((*kReadings[row - 1])[k]));
                emit ss->cellEdited(k + 1, 1);
            }
            s->mnu_Exit_Click(0);
        });
        w->rootGrid().grid()->setFocus();
        w->rootGrid().grid()->SetActiveCell(1, row);
        w->state.CurrentRow = row;
        w->state.CurrentColumn = 1;
        w->mnu_Worksheet_Click();
        EXPECT_EQ(driver.seen, 1) << row;
    }
    // The paired readings of roots a and b typed into the correlation
    // worksheet's sample grid, OK.
    void typePairs(UserErrorWorksheet* w, int a, int b) {
        session.CorrelationPairIndex = {a, b};
        ModalWindowDriver<CorrelationWorksheet> driver([a, b](CorrelationWorksheet* c) {
            for (int k = 0; k < 5; ++k) {
                c->SS->setCellText(k + 1, 1, QString::fromLatin1((*kReadings[a - 1])[k]));
                c->SS->setCellText(k + 1, 2, QString::fromLatin1((*kReadings[b - 1])[k]));
            }
            // The row change stores the pairs.
            c->SS->setCurrentCell(0, 0);
            c->SS->setCurrentCell(1, 0);
            EXPECT_EQ(c->SampleSizeBox->text(), "5");
            c->mnu_Exit_Click(0);
        });
        w->mnu_Correlations_Click();
        EXPECT_EQ(driver.seen, 1) << a << "," << b;
    }
};

TEST_F(UserWorksheetImpedanceTest, ResistanceReactanceAndImpedanceOfTheGumExample) {
    const Readings m = fromTable();
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    ASSERT_NE(w, nullptr);
    for (int row = 1; row <= 3; ++row)
        typeReadings(w, row);
    // Each root: the mean of its readings, u the standard deviation of that mean.
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        const double s = std::sqrt(m.cov[row - 1][row - 1]);
        EXPECT_NEAR(analysis.root.RootMeanValue[row], m.mean[row - 1], 1e-12 * m.mean[row - 1]);
        EXPECT_NEAR(analysis.root.RootStdUncertainty[row], s, 1e-9 * s);
    }
    // GUM H.2.3: the correlations of the readings.
    typePairs(w, 1, 2);
    typePairs(w, 1, 3);
    typePairs(w, 2, 3);
    EXPECT_NEAR(analysis.root.UserCorrelation.at(1, 2), m.r(0, 1), 1e-9);
    EXPECT_NEAR(analysis.root.UserCorrelation.at(1, 3), m.r(0, 2), 1e-9);
    EXPECT_NEAR(analysis.root.UserCorrelation.at(2, 3), m.r(1, 2), 1e-9);
    EXPECT_NEAR(m.r(0, 1), -0.36, 0.005);
    EXPECT_NEAR(m.r(0, 2), 0.86, 0.005);
    EXPECT_NEAR(m.r(1, 2), -0.65, 0.005);

    const double v = m.mean[0], i = m.mean[1], p = m.mean[2];
    struct Result {
        const char* equation;
        double value;
        std::array<double, 3> coefficients;
        double gumU;  // GUM H.2.4, ohm
    };
    const Result results[] = {
        {"R = V/I*Cos(phi)",
         v / i * std::cos(p),
         {std::cos(p) / i, -v * std::cos(p) / (i * i), -v * std::sin(p) / i},
         0.0711},
        {"X = V/I*Sin(phi)",
         v / i * std::sin(p),
         {std::sin(p) / i, -v * std::sin(p) / (i * i), v * std::cos(p) / i},
         0.2956},
        {"Z = V/I", v / i, {1 / i, -v / (i * i), 0.0}, 0.2363},
    };
    for (const Result& r : results) {
        SCOPED_TRACE(r.equation);
        w->txt_eqn_text->setPlainText(QString::fromLatin1(r.equation));
        w->mnu_Autocalc_Click();
        EXPECT_NEAR(analysis.root.UserComputedValue, r.value, 1e-9 * r.value);
        for (int row = 1; row <= 3; ++row)
            EXPECT_NEAR(analysis.root.RootSensitivityCoefficient[row], r.coefficients[row - 1],
                        1e-6 * std::fabs(r.value / m.mean[row - 1]) + 1e-12)
                << row;
        const double u = propagated(m, r.coefficients);
        EXPECT_NEAR(analysis.root.UserCombinedUncertainty, u, 1e-6 * u);
        EXPECT_NEAR(analysis.root.UserCombinedUncertainty, r.gumU, 0.00005);
    }
}

}  // namespace
