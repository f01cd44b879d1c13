// The module panel's change detection against its copy of the module:
// stored values and formats, not the texts they show.
#include <gtest/gtest.h>

#include <functional>

#include "../SystemFixture.h"
#include "system/panel/ModulePanelSnapshot.h"

namespace {

using ModulePanelSnapshotTest = SystemFixture;

// Each case takes a snapshot, makes one edit and compares. The function's result and the
// ModuleChanged flag must agree, while AnalysisChanged is checked on its own, because an edit
// outside the module can set it alone.
TEST_F(ModulePanelSnapshotTest, WhatCountsAsAModuleChange) {
    setRows({{"a", 1.0, 0.1}, {"b", 2.0, 0.2}}, QStringLiteral("Y = a + b"));
    Analysis& a = analysis();
    // With three decimals 1.0001 and 1.0004 both show as 1.000, so a comparison of shown texts
    // would miss the edit made further down.
    a.system[kModule].row(2).ModuleParameterLimits = 1.0001;
    a.system[kModule].row(2).ModuleParameterLimitsFormat = QStringLiteral("#,##0.000");
    struct Case {
        const char* what;
        std::function<void(Analysis&, Session&, ModulePanelFiles&)> edit;
        bool module;
        bool analysis;
    };
    // The two flags at the end of a case are the expected module and analysis changes. An edit to
    // the panel's files counts as both, even though no table value moves.
    const Case cases[] = {
        {"nothing", [](Analysis&, Session&, ModulePanelFiles&) {}, false, false},
        {"the system name only",
         [](Analysis& x, Session&, ModulePanelFiles&) {
             x.system.SystemName = QStringLiteral("S");
         },
         false, true},
        // Below the display precision: the stored value changed.
        {"limits 1.0001 to 1.0004",
         [](Analysis& x, Session&, ModulePanelFiles&) {
             x.system[kModule].row(2).ModuleParameterLimits = 1.0004;
         },
         true, true},
        {"the degrees of freedom only",
         [](Analysis& x, Session&, ModulePanelFiles&) {
             // Row 30 lies far beyond the two rows set up here, so the comparison must not stop at
             // the last named row.
             x.system[kModule].row(30).ModuleParameterDegFreedom = 12.0;
         },
         true, true},
        {"a format only",
         [](Analysis& x, Session&, ModulePanelFiles&) {
             x.system[kModule].ModuleInputCoefficientFormat = QStringLiteral("0.0");
         },
         true, true},
        {"the output units",
         [](Analysis& x, Session&, ModulePanelFiles&) {
             x.system[kModule].ModuleOutputUnits = QStringLiteral("mV");
         },
         true, true},
        {"the equation tied to another file",
         [](Analysis&, Session&, ModulePanelFiles& f) { f.moduleEquation.path = "/tmp/e.rtf"; },
         true, true},
        {"a changed coefficient box",
         [](Analysis&, Session&, ModulePanelFiles& f) { f.coefficientEquation.changed = true; },
         true, true},
        // Another module is not this module's change.
        {"another module",
         [](Analysis& x, Session&, ModulePanelFiles&) {
             x.system[kModule + 1].row(2).ModuleParameterLimits = 9.0;
         },
         false, false},
    };
    for (const Case& c : cases) {
        // The copy is taken before the edit and put back at the end of the pass, which keeps the
        // cases independent. The session is not restored; its flags are reset by hand instead.
        const Analysis kept = a;
        const ModulePanelSnapshot snapshot = TakeModulePanelSnapshot(a, kModule);
        ModulePanelFiles files;
        session().AnalysisChanged = false;
        session().ModuleChanged = {};
        c.edit(a, session(), files);
        EXPECT_EQ(DetectModuleChanges(snapshot, files, session(), a, kModule), c.module) << c.what;
        EXPECT_EQ(session().ModuleChanged[kModule], c.module) << c.what;
        EXPECT_EQ(session().AnalysisChanged, c.analysis) << c.what;
        // The flags are never cleared by a comparison.
        session().AnalysisChanged = true;
        // With both flags raised, a fresh snapshot is compared with unchanged data. The comparison
        // finds nothing, yet AnalysisChanged must stay set, since it may stand for an earlier
        // change.
        session().ModuleChanged[kModule] = true;
        DetectModuleChanges(TakeModulePanelSnapshot(a, kModule), ModulePanelFiles(), session(), a,
                            kModule);
        EXPECT_TRUE(session().AnalysisChanged);
        static_cast<Analysis&>(a) = kept;
    }
}

// Makes one edit inside the module and one outside it, then remembers the module alone. The
// equation file takes its path from the session's module title and its text from the stored
// equation.
TEST_F(ModulePanelSnapshotTest, RememberingAModuleTiesItsEquationFile) {
    setRows({{"a", 1.0, 0.1}}, QStringLiteral("Y = a"));
    ModulePanelSnapshot snapshot = TakeModulePanelSnapshot(analysis(), kModule);
    analysis().system.SystemName = QStringLiteral("Renamed");
    analysis().system[kModule].row(1).ModuleParameterStdUncertainty = 0.3;
    session().ModuleTitle[kModule] = QStringLiteral("/tmp/module.rtf");
    ModulePanelFiles files;
    RememberModuleData(snapshot, files, analysis(), session(), kModule);
    EXPECT_EQ(files.moduleEquation.path, "/tmp/module.rtf");
    EXPECT_EQ(files.moduleEquation.text, "Y = a");
    // Lowered first, so that the flag found set afterwards can come only from this comparison. The
    // new uncertainty 0.3 is part of the reference by now and is no longer a change.
    session().AnalysisChanged = false;
    // The module is the reference now; the system name is still the old one.
    EXPECT_FALSE(DetectModuleChanges(snapshot, files, session(), analysis(), kModule));
    EXPECT_TRUE(session().AnalysisChanged);
}

}  // namespace
