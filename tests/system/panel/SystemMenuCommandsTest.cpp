// The menu commands both System Model views share: deleting parameter rows
// and what leaving a view does for each screen that follows.
#include <gtest/gtest.h>

#include <cmath>

#include "../SystemFixture.h"
#include "model/ModuleCorrelationTables.h"
#include "model/Screens.h"
#include "system/panel/SystemMenuCommands.h"

namespace {

// The tests compare the results stored in the module table with sums small enough to work out by
// hand. Three modules are put in the chain so that the one under test is part of it, which the
// recomputation on leaving a view depends on.
class SystemMenuCommandsTest : public SystemFixture {
protected:
    static constexpr int m = kModule;
    SystemMenuCommandsTest() {
        analysis().system.ModuleCount = 3;
        analysis().system.ModulePairSampleMax = 30;
        CopyCorrelationArrays(analysis());
    }
    // Rows 1 to n named p1.. with coefficient 1 and uncertainty u[i].
    void setRows(std::initializer_list<double> u) {
        // With coefficients of 1 the uncertainties combine as the root of the sum of their
        // squares, so 0.3 and 0.4 give 0.5. Rows after the last value given are left alone.
        int r = 0;
        for (double value : u) {
            ++r;
            analysis().system[m].row(r).ModuleParameterName = QStringLiteral("p%1").arg(r);
            analysis().system[m].row(r).ModuleParameterLabel = QStringLiteral("p%1").arg(r);
            analysis().system[m].row(r).ModuleParameterCoefficient = 1.0;
            analysis().system[m].row(r).ModuleParameterStdUncertainty = value;
        }
        analysis().system[m].ModuleRowCount = qint16(r);
    }
    // Reads the stored result and computes nothing, so an old value seen here shows that leaving
    // the view did not recompute.
    double output() const {
        return state_->system.SystemModuleTable.ModuleOutputUncertainty[std::size_t(m)];
    }
};

TEST_F(SystemMenuCommandsTest, LeavingTableByViewAndTarget) {
    namespace S = Screen;
    // The two answers are independent: whether the current module is recomputed, and whether the
    // measurement area is brought back. The two views differ for the MTE template, where the table
    // view recomputes and the diagram view does not. Staying in the table view, or leaving a
    // screen that is no system view, asks for neither.
    struct Case {
        QString leaving, target;
        bool recompute, area;
    } const cases[] = {
        {S::SystemModules, S::AnalysisGuide, true, false},
        {S::SystemModules, S::AnalysisDescription, false, true},
        {S::SystemModules, S::MainScreen, true, true},
        {S::SystemModules, S::SUParameterTemplate, true, true},
        {S::SystemModules, S::MTEParameterTemplate, true, true},
        {S::SystemModules, S::SystemGUI, false, true},
        {S::SystemModules, S::SystemModules, false, false},
        {S::SystemGUI, S::AnalysisGuide, true, false},
        {S::SystemGUI, S::MainScreen, true, true},
        {S::SystemGUI, S::SUParameterTemplate, true, true},
        {S::SystemGUI, S::MTEParameterTemplate, false, true},
        {S::SystemGUI, S::SystemModules, false, true},
        {S::MainScreen, S::AnalysisGuide, false, false},
    };
    for (const Case& c : cases) {
        const SystemLeaving l = SystemLeavingFor(c.leaving, c.target);
        EXPECT_EQ(l.recompute, c.recompute)
            << c.leaving.toStdString() << " > " << c.target.toStdString();
        EXPECT_EQ(l.area, c.area) << c.leaving.toStdString() << " > " << c.target.toStdString();
    }
}

TEST_F(SystemMenuCommandsTest, LeavingRecomputesTheCurrentModuleOnly) {
    setRows({0.3, 0.4});
    const ModuleForm form{QStringLiteral("Y = p1 + p2"), 2, 30};
    analysis().system[m].row(1).ModuleParameterNominal = 2.0;
    analysis().system[m].row(2).ModuleParameterNominal = 5.0;
    // Slot 0 holds the area to be restored. The records get a different one, so a restored area
    // can be told from one left alone.
    analysis().system[0].ModuleOutputParameter = QStringLiteral("DC Voltage");
    analysis().records.MeasurementArea = QStringLiteral("Length");

    // For the guide: recomputed, the area left as it was.
    EXPECT_TRUE(LeaveSystemView(equations(), session().CurrentModule, form, analysis(), Screen::SystemModules,
                                Screen::AnalysisGuide)
                    .empty());
    // The root of 0.09 + 0.16 is 0.5, and the value below is 2 + 5 = 7 from the equation in the
    // form.
    EXPECT_NEAR(output(), 0.5, 1e-15);
    EXPECT_DOUBLE_EQ(state_->system.SystemModuleTable.ModuleOutputValue[std::size_t(m)], 7.0);
    EXPECT_EQ(analysis().records.MeasurementArea, "Length");

    // For the main screen the area comes back from slot 0.
    analysis().system[m].row(2).ModuleParameterStdUncertainty = 1.2;
    LeaveSystemView(equations(), session().CurrentModule, form, analysis(), Screen::SystemModules,
                    Screen::MainScreen);
    EXPECT_NEAR(output(), std::hypot(0.3, 1.2), 1e-15);
    EXPECT_EQ(analysis().records.MeasurementArea, "DC Voltage");

    // No module in the chain: nothing is computed.
    analysis().system.ModuleCount = 0;
    // Recomputing with 4.0 would give about 4.01, so the earlier result of about 1.24 still being
    // there shows that nothing was computed.
    analysis().system[m].row(2).ModuleParameterStdUncertainty = 4.0;
    LeaveSystemView(equations(), session().CurrentModule, form, analysis(), Screen::SystemModules,
                    Screen::MainScreen);
    EXPECT_NEAR(output(), std::hypot(0.3, 1.2), 1e-15);

    // The diagram view's panel emptied (no current module): nothing is
    // computed and nothing refused.
    analysis().system.ModuleCount = 3;
    // The chain has its three modules again, so the missing current module is the one thing left
    // to prevent the recomputation that this pair of screens otherwise asks for.
    session().CurrentModule = 0;
    EXPECT_TRUE(LeaveSystemView(equations(), session().CurrentModule, form, analysis(), Screen::SystemGUI,
                                Screen::MainScreen)
                    .empty());
    EXPECT_NEAR(output(), std::hypot(0.3, 1.2), 1e-15);
}

}  // namespace
