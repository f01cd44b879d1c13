#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cmath>
#include <memory>
#include <vector>

#include "core/CombinedUncertainty.h"
#include "core/HighPrecision.h"
#include "core/MainScreenLogic.h"
#include "document/AnalysisDocument.h"
#include "document/TotalRowCells.h"
#include "model/Screens.h"
#include "model/WorksheetResults.h"
#include "screens/main/MainScreen.h"
#include "screens/main/MainScreenEdits.h"
#include "screens/main/MainScreenFixture.h"
#include "support/OwnedGroups.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WindowBindings.h"
#include "ui/SharedResources.h"

namespace {

class TotalRowShownTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
    }
    void TearDown() override {
        SharedResources::unload();
        ShellTest::TearDown();
    }
};

// The screen shows the total of the groups it was handed, not another's.
TEST_F(TotalRowShownTest, TheTotalRowShowsTheGroupsHanded) {
    ResetAnalysis(analysis, session, settings);
    OwnedGroups own;
    ResetAnalysis(own.analysis, own.session, own.settings);
    own.settings.ThousandsSeparator = settings.ThousandsSeparator = QStringLiteral(",");
    own.settings.DecimalSeparator = settings.DecimalSeparator = QStringLiteral(".");
    NumberSettingsOf numbers{own.settings};
    // 3 and 4 give 5; with infinite degrees of freedom the limits are 1.96 * 5.
    for (const auto& [row, u] : {std::pair{2, 3.0}, std::pair{3, 4.0}}) {
        own.analysis.mainTable.rows[row].IncludeInTotal = true;
        own.analysis.mainTable.rows[row].ErrorSourceStdUncertainty = u;
        own.analysis.mainTable.rows[row].ErrorSourceStdUncertaintyDigits = 3;
    }
    own.analysis.mainTable.TotalConfidence = 95.0;
    own.analysis.mainTable.rows[12].ErrorSourceLimitsFormat = QStringLiteral("#,##0.000");

    auto w = std::make_unique<Velmoran>(*mainScreenByNumber(3), own.groups(),
                                        servicesOver(own.groups()));
    w->RecomputeTotalRow();
    EXPECT_EQ(w->table().cellText(MainGrid::TotalRow, 3), QStringLiteral("5.000"));
    EXPECT_EQ(w->table().cellText(MainGrid::TotalRow, 5), QStringLiteral("9.800"));
    EXPECT_EQ(w->table().ShownTotal.stdUncertaintyText, QStringLiteral("5.000"));
    EXPECT_EQ(analysis.mainTable.rows[12].ErrorSourceLimits, 0.0);
    EXPECT_EQ(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, 0.0);
}

// After a sample that changes the total comes back from the data entry
// worksheet, the row, a second refresh and the viewer's hand-off file all show
// the new total, none the one before it; a request that gives no total to
// show leaves the row's cells as they are.
TEST_F(TotalRowShownTest, ATotalChangedByASampleIsShownAndHandedOffAsComputed) {
    ResetAnalysis(analysis, session, settings);
    settings.ThousandsSeparator = QStringLiteral(",");
    settings.DecimalSeparator = QStringLiteral(".");
    for (const auto& [row, u] : {std::pair{2, 3.0}, std::pair{3, 4.0}}) {
        analysis.mainTable.rows[row].IncludeInTotal = true;
        analysis.mainTable.rows[row].ErrorSourceStdUncertainty = u;
        analysis.mainTable.rows[row].ErrorSourceStdUncertaintyDigits = 3;
    }
    analysis.mainTable.TotalConfidence = 95.0;
    analysis.mainTable.rows[12].ErrorSourceLimitsFormat = QStringLiteral("#,##0.000");
    settings.TresvikProgramFolder = scratch("tresvik");
    QDir().mkpath(settings.TresvikProgramFolder);
    const auto handOff = [&] {
        QFile f(settings.TresvikProgramFolder + QStringLiteral("/SPCTEMP"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    };

    auto w = std::make_unique<Velmoran>(*mainScreenByNumber(3), groups_, servicesOver(groups_));
    w->RefreshErrorSourceTable();
    ASSERT_EQ(w->table().cellText(MainGrid::TotalRow, 3), QStringLiteral("5.000"));

    // Row 4's sample gives u = 12: sqrt(3^2 + 12^2) = 12.369, and with
    // infinite degrees of freedom the limits are 1.95996 times that.
    const double uc = std::sqrt(3.0 * 3.0 + 12.0 * 12.0);
    w->table().CmdFormControl_Click(RandomSourceResult{3, 12.0, 1.959963984540054, 0.0, 95.0});
    EXPECT_EQ(w->table().cellText(4, 3), QStringLiteral("12.000"));
    for (int refresh = 0; refresh < 2; ++refresh) {
        SCOPED_TRACE(refresh);
        w->RefreshErrorSourceTable();
        EXPECT_NEAR(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, uc, 1e-12);
        EXPECT_NEAR(session.TotalErrorLimits, 1.959963984540054 * uc, 1e-9);
        EXPECT_EQ(w->table().cellText(MainGrid::TotalRow, 3), QStringLiteral("12.369"));
        EXPECT_EQ(w->table().cellText(MainGrid::TotalRow, 5), QStringLiteral("24.243"));
        const QStringList lines = handOff();
        ASSERT_GT(lines.size(), 25);
        EXPECT_EQ(lines[0], QStringLiteral("\"12.369\""));
        EXPECT_EQ(lines[25], QStringLiteral("\"24.243\""));
    }

    // The Pareto plot's quiet request returns no total: the cells stay.
    session.ParetoComputing = true;
    analysis.mainTable.rows[3].ErrorSourceStdUncertainty = 0.0;
    EXPECT_FALSE(combineTotal(groups_, w->table()).written);
    EXPECT_EQ(w->table().ShownTotal.stdUncertaintyText, QStringLiteral("12.369"));
    session.ParetoComputing = false;
}

// The total row of a screen that was saved and opened again, and then had one
// row typed over: each time the cells are those of what the combination
// returned, and those values are the independent ones (the root sum of the
// rows' squares, Welch-Satterthwaite, Student's t at 50 digits).
class TotalRowFromTheCombinationTest : public MainScreenFixture {
protected:
    struct Source {
        int row;  // the grid's row
        double u;
        double dof;  // 0: infinite
    };
    // What the total must be by hand, at 95 %.
    struct Expected {
        double u, dof, k, limits;
    };
    static Expected expected(const std::vector<Source>& sources) {
        double sum = 0.0, w = 0.0;
        for (const Source& s : sources) {
            sum += s.u * s.u;
            if (s.dof > 0.0)
                w += std::pow(s.u, 4) / s.dof;
        }
        Expected e{};
        e.u = std::sqrt(sum);
        e.dof = w > 0.0 ? std::nearbyint(sum * sum / w) : 0.0;
        e.k = e.dof > 0.0 ? ref::tQuantile(e.dof, 0.975) : ref::normalQuantile(0.975);
        e.limits = e.k * e.u;
        return e;
    }
    QString cell(int col) const { return window_->table().cellText(MainGrid::TotalRow, col); }
    // The cells against what one more combination of the same analysis
    // returns, and that against the values by hand.
    void expectTotal(const Expected& e) {
        Analysis a = analysis;
        Session s = session;
        const CombinedUncertaintyResult r = ComputeCombinedUncertainty(a, s);
        ASSERT_TRUE(r.written);
        EXPECT_NEAR(r.stdUncertainty, e.u, 1e-15);
        EXPECT_EQ(r.degreesOfFreedom, e.dof);
        EXPECT_NEAR(r.coverageFactor, e.k, 1e-9);
        EXPECT_NEAR(r.errorLimits, e.limits, 1e-9);
        const TotalRowCells returned = totalRowCells(r, a, s, settings);
        EXPECT_EQ(cell(MainGrid::StdUncertaintyColumn), returned.stdUncertaintyText);
        EXPECT_EQ(cell(MainGrid::LimitsColumn), returned.errorLimitsText);
        EXPECT_EQ(cell(MainGrid::DegreesOfFreedomColumn), returned.degreesOfFreedomText);
        const ErrorSourceRow& total = analysis.mainTable.rows[12];
        EXPECT_EQ(cell(MainGrid::StdUncertaintyColumn),
                  rowUncertaintyText(e.u, total.ErrorSourceStdUncertaintyFormat));
        EXPECT_EQ(cell(MainGrid::LimitsColumn),
                  rowUncertaintyText(e.limits, total.ErrorSourceLimitsFormat));
        EXPECT_EQ(cell(MainGrid::DegreesOfFreedomColumn), QString::number(static_cast<int>(e.dof)));
        // What the reports read, and the saved summary block.
        EXPECT_NEAR(total.ErrorSourceLimits, e.limits, 1e-9);
        EXPECT_NEAR(session.TotalErrorLimits, e.limits, 1e-9);
    }
    QByteArray bytesOf(const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return f.readAll();
    }
};

TEST_F(TotalRowFromTheCombinationTest, ShownAfterAReopenAndAfterARowIsTyped) {
    QDir().mkpath(settings.HomeFolder + "/Temp");
    ResetAnalysis(analysis, session, settings);
    session.AnalysisFileName = kUntitled;
    // Both parameters 10 V +- 0.196 V; their bias rows stay out of the total.
    analysis.records.SUParameter = analysis.records.MTEParameter = tenVoltInstrument();
    analysis.records.MeasurementArea = "Electrical";
    analysis.mainTable.UseDefaultCombination = false;
    analysis.mainTable.rows[0].IncludeInTotal = analysis.mainTable.rows[1].IncludeInTotal = false;
    std::vector<Source> sources = {{6, 0.3, 9}, {7, 0.4, 14}, {8, 0.12, 0}};
    for (const Source& s : sources) {
        analysis.mainTable.rows[s.row - 1].ErrorSourceStdUncertainty = s.u;
        // Held as the degrees of freedom plus one; 0 for infinite.
        analysis.mainTable.rows[s.row - 1].ErrorSourceDegFreedom = s.dof > 0.0 ? s.dof + 1 : 0;
    }
    // As an opened analysis has them: the biases read the test process
    // uncertainty that the combination after them leaves.
    RecomputeAfterLoad(analysis, session, settings);
    RecomputeAfterLoad(analysis, session, settings);
    Velmoran& w = openScreen();
    w.RefreshErrorSourceTable();
    ASSERT_FALSE(session.ErrorFlag);
    const Expected first = expected(sources);
    ASSERT_EQ(first.dof, 26.0);  // 0.5142^4 / (0.3^4 / 9 + 0.4^4 / 14) = 25.6
    {
        SCOPED_TRACE("computed");
        expectTotal(first);
    }

    const QString path = scratch("total.vlm");
    ui_->fileAnswers = {path};
    trigger(w, "mnu_File_Action", 4);
    const QByteArray saved = bytesOf(path);
    ASSERT_FALSE(saved.isEmpty());
    reopen(w, path);
    ASSERT_FALSE(session.ErrorFlag);
    {
        SCOPED_TRACE("reopened");
        expectTotal(first);
    }
    // Saved again unchanged, the file is the one it was opened from.
    trigger(w, "mnu_File_Action", 3);
    EXPECT_EQ(bytesOf(path), saved);

    // A typed u stands alone, with infinite degrees of freedom: only row 6
    // is left to Welch-Satterthwaite.
    typeIntoCell(w, 7, MainGrid::StdUncertaintyColumn, QStringLiteral("0.6"));
    w.table().grid()->setCurrentCell(0, MainGrid::StdUncertaintyColumn - 1);
    ASSERT_EQ(analysis.mainTable.rows[6].ErrorSourceStdUncertainty, 0.6);
    sources[1] = {7, 0.6, 0};
    const Expected edited = expected(sources);
    ASSERT_EQ(edited.dof, 240.0);  // 0.6815^4 / (0.3^4 / 9) = 239.6
    {
        SCOPED_TRACE("row typed");
        expectTotal(edited);
    }
    w.RefreshErrorSourceTable();
    {
        SCOPED_TRACE("refreshed");
        expectTotal(edited);
    }
    trigger(w, "mnu_File_Action", 3);
    reopen(w, path);
    ASSERT_FALSE(session.ErrorFlag);
    {
        SCOPED_TRACE("typed, saved and reopened");
        expectTotal(edited);
    }
}

}  // namespace
