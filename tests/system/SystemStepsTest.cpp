// The System Model's step rules over the module tables, without the window.
#include <gtest/gtest.h>

#include "data/ModuleLibraryFields.h"
#include "document/AnalysisDocument.h"
#include "model/ModuleCorrelationTables.h"
#include "model/State.h"
#include "system/SystemSteps.h"

namespace {

class SystemStepsTest : public ::testing::Test {
protected:
    SystemStepsTest() : state_(std::make_unique<ProcessState>()) {
        ResetAnalysis(a(), s(), *state_);
    }
    Analysis& a() { return *state_; }
    Session& s() { return *state_; }
    static QStringList column(std::initializer_list<const char*> texts) {
        QStringList l;
        for (const char* t : texts)
            l << QString::fromUtf8(t);
        while (l.size() < 30)
            l << QString();
        return l;
    }
    std::unique_ptr<ProcessState> state_;
};

TEST_F(SystemStepsTest, IdentificationAreaAndEquation) {
    EXPECT_EQ(IdentifyStepState(a(), 1), 0);
    a().system.SystemModuleTable.ModuleName[1] = QStringLiteral("Bridge");
    EXPECT_EQ(IdentifyStepState(a(), 1), 1);
    // A name of blanks is a name: the lengths are not trimmed.
    a().system.SystemName = QStringLiteral(" ");
    EXPECT_EQ(IdentifyStepState(a(), 1), -1);
    EXPECT_EQ(IdentifyStepState(a(), 2), 1);
    EXPECT_EQ(IdentifyStepState(a(), 0), 0);

    struct Area {
        const char *area, *output, *uncertainty;
        int state;
    } const areas[] = {{"", "V", "mV", 0},
                       {"Voltage", "", "", 1},
                       {"Voltage", "V", " ", 1},
                       {"Voltage", "V", "mV", -1}};
    for (const Area& c : areas) {
        SystemStepView v;
        v.area = QString::fromLatin1(c.area);
        v.outputUnits = QString::fromLatin1(c.output);
        v.uncertaintyUnits = QString::fromLatin1(c.uncertainty);
        EXPECT_EQ(AreaUnitsStepState(v), c.state) << c.area << "/" << c.uncertainty;
    }

    struct Equation {
        const char* text;
        int state;
    } const equations[] = {{"", 0},       {"   ", 0},    {"\r\n", 0},      {"\n", 0},
                           {" \r\n ", 0}, {"Y = a", -1}, {"\nY = a\n", -1}};
    for (const Equation& c : equations)
        EXPECT_EQ(EquationStepState(QString::fromLatin1(c.text)), c.state) << c.text;
}

TEST_F(SystemStepsTest, ParametersByTheLastNamedRow) {
    struct Case {
        QStringList names, components;
        int state;
    } const cases[] = {
        {column({}), column({"0.1"}), 0},
        // Every named row has its component.
        {column({"a", "b"}), column({"0.1", "0.2"}), -1},
        // One named row without a component (no standard uncertainty).
        {column({"a", "b", "c"}), column({"0.1", " ", "0.3"}), 1},
        // An unnamed row above the last named one counts too.
        {column({"a", "", "c"}), column({"0.1", "", "0.3"}), 1},
        // Components below the last named row do not matter.
        {column({"a"}), column({"0.1", "", "0.3"}), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParametersStepState(c.names, c.components), c.state)
            << c.names.join(',').toStdString();
}

TEST_F(SystemStepsTest, CorrelationsWithinTheLastRowOnly) {
    a().system.ModulePairSampleMax = 30;
    CopyCorrelationArrays(a());
    a().system.ModuleLastRow[1] = 3;
    EXPECT_EQ(CorrelationStepState(a(), 1), 0);
    // Beyond the module's last row: not counted.
    a().system.ModuleCorrelations.at(1, 4, 5) = 0.5;
    a().system.ModuleCorrelations.at(1, 2, 4) = 0.5;
    EXPECT_EQ(CorrelationStepState(a(), 1), 0);
    a().system.ModuleCorrelations.at(1, 2, 3) = -0.3;
    EXPECT_EQ(CorrelationStepState(a(), 1), -1);
    // A single row has nothing to correlate.
    a().system.ModuleLastRow[1] = 1;
    EXPECT_EQ(CorrelationStepState(a(), 1), 0);
    // A table smaller than the rows: the pairs outside it are skipped.
    a().system.ModulePairSampleMax = 2;
    CopyCorrelationArrays(a());
    a().system.ModuleLastRow[1] = 5;
    EXPECT_EQ(CorrelationStepState(a(), 1), 0);
}

TEST_F(SystemStepsTest, SystemInputAndLibrary) {
    EXPECT_EQ(SystemInputStepState(a()), 0);
    a().system[0].ModuleOutputParameter = QStringLiteral("Voltage");
    EXPECT_EQ(SystemInputStepState(a()), 0);
    a().system[1].row(31).ModuleParameterNominalUnits = QStringLiteral("V");
    EXPECT_EQ(SystemInputStepState(a()), 1);
    a().system[1].ModuleInputUncertainty = 0.002;
    EXPECT_EQ(SystemInputStepState(a()), -1);
    // An uncertainty without the area is not begun.
    a().system[0].ModuleOutputParameter.clear();
    EXPECT_EQ(SystemInputStepState(a()), 0);

    a().system.ModuleLibraryData[kLibCategory] = QStringList{"", "Amplifiers"};
    a().system.ModuleLibraryData[kLibType] = QStringList{"", "DC"};
    // Filled, but no module was taken from the library.
    EXPECT_EQ(LibraryStepState(a(), s(), 1), 0);
    s().ModuleLibrarySelected = true;
    EXPECT_EQ(LibraryStepState(a(), s(), 1), -1);
    a().system.ModuleLibraryData[kLibType] = QStringList{"", "  "};
    EXPECT_EQ(LibraryStepState(a(), s(), 1), 1);
    EXPECT_EQ(LibraryStepState(a(), s(), 2), 1);
}

TEST_F(SystemStepsTest, TheTenStepsAndTheFlagsOfOtherScreens) {
    SystemStepView v;
    v.notesStepState = 1;
    s().ReportOptionsVisited = {0, 0, 0, 0, -1};
    s().ReportPrinted = {-1, -1};  // too short: step 7 not begun
    s().SystemStepDone = {-1};
    const SystemStepStates st = RefreshSystemStepDone(a(), s(), 1, v);
    EXPECT_EQ(st, (SystemStepStates{0, 0, 0, 0, 0, 1, -1, 0, 0, 0}));
    ASSERT_EQ(s().SystemStepDone.size(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(s().SystemStepDone[i], st[std::size_t(i)]) << i;
    s().ReportPrinted = {0, 0, 0, 0, -1};
    EXPECT_EQ(ComputeSystemStepStates(a(), s(), 1, v)[7], -1);
}

}  // namespace
