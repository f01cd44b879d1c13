#include "reports/ReportItems.h"

#include "model/Screens.h"
#include "model/State.h"

namespace {

const char* const kNames[kReportItemCount + 1] = {"",
                                                  "Summary Report",
                                                  "Uncertainty Growth Analysis",
                                                  "Subject Parameter Data",
                                                  "Measuring Parameter Data",
                                                  "Subject Parameter Random Sample",
                                                  "Measuring Parameter Random Sample",
                                                  "Digital Sampling Uncertainty",
                                                  "Computation Uncertainty",
                                                  "Operator Bias Uncertainty",
                                                  "Stress Response Uncertainty",
                                                  "Environmental Factors Uncertainty",
                                                  "Multivariate Analysis",
                                                  "Parameter Value Equation",
                                                  "Sensitivity Coefficient Equations",
                                                  "Error Source Comments",
                                                  "Equipment Used List",
                                                  "SMPC Analysis Results",
                                                  "System Analysis Results",
                                                  "Module Reports",
                                                  "Module Output Equations",
                                                  "Module Coefficient Equations",
                                                  "System Model Diagram"};

// Main-table rows (1-based) of the sources the items report; the tables are 0-based.
constexpr int kSubjectRandom = 3, kMeasuringRandom = 4, kOperator = 7, kSampling = 8,
              kComputation = 9, kEnvironment = 10, kStress = 11, kUserDefined = 12;
constexpr int kTotal = 12;  // the total row's index
constexpr int kMainSlot = 12;

bool defined(int mainRow) {
    const int k = mainRow - 1;
    return ErrorSourceStdUncertainty[k] != 0.0 && ErrorSourceDefined[k];
}

// The parameter's sample count: the values when it was entered as values (mode 3).
double sampleCount(int parameter) {
    return DataEntryMode[parameter] == 3 ? DataEntryValueCount[parameter]
                                         : DataEntrySampleCount[parameter];
}

bool equipmentListEmpty() {
    const int rows = std::min<int>(EquipmentListCount[0], EquipmentList.ub1());
    for (int r = 1; r <= rows; ++r)
        for (int f = 1; f <= std::min(25, EquipmentList.ub0()); ++f)
            if (!EquipmentList.at(f, r).trimmed().isEmpty())
                return false;
    return true;
}

int countAbove(auto&& value, int first, int last) {
    int n = 0;
    for (int i = first; i <= last; ++i)
        if (value(i) != 0.0)
            ++n;
    return n;
}

}  // namespace

QString reportItemName(int row) {
    return row >= 1 && row <= kReportItemCount ? QString::fromLatin1(kNames[row]) : QString();
}

int reportItemParent(int row) {
    if (row == 2)
        return 1;
    if (row >= 13 && row <= 16)
        return 12;
    if (row >= 19 && row <= 22)
        return 18;
    return 0;
}

std::pair<int, int> reportSubItems(int row) {
    switch (row) {
        case 1:
            return {2, 2};
        case 12:
            return {13, 16};
        case 18:
            return {19, 22};
        default:
            return {0, -1};
    }
}

ReportItemNotes reportItemNotes(int row) {
    switch (row) {
        case 1:
            return {QStringLiteral("MainScreen")};
        case 3:
            return {QStringLiteral("SUTemplate")};
        case 4:
            return {QStringLiteral("MTETemplate")};
        case 5:
            return {QStringLiteral("RandomErrorWorksheet"), 2};
        case 6:
            return {QStringLiteral("RandomErrorWorksheet"), 1};
        case 7:
            return {QStringLiteral("SamplingErrorWorksheet"), 0, kMainSlot};
        case 8:
            return {QStringLiteral("DataReduction"), 0, kMainSlot};
        case 9:
            return {QStringLiteral("OperatorAnalysis")};
        case 10:
            return {QStringLiteral("StressWorksheet")};
        case 11:
            return {QStringLiteral("EnvironmentWorksheet")};
        case 12:
            return {QStringLiteral("UserWorksheet")};
        case 17:
            return {QStringLiteral("SMPC")};
        default:
            return {};
    }
}

ReportItemRules FillReportItems(const QString& screen) {
    ReportItemRules r;
    auto& a = r.applies;
    a.fill(true);
    a[0] = false;
    const QString& config = MeasurementConfiguration;
    if (ErrorSourceStdUncertainty[kTotal] == 0.0)
        a[1] = false;
    if (SUParameter.ReliabilityCoefficients[1] == 0.0)
        a[2] = false;
    if (SUParameter.UpperToleranceOffset == 0.0 && SUParameter.LowerToleranceOffset == 0.0)
        a[3] = false;
    if (MTEParameter.UpperToleranceOffset == 0.0 && MTEParameter.LowerToleranceOffset == 0.0)
        a[4] = false;
    if (sampleCount(2) <= 1 || config == QLatin1String("MTE") || !defined(kSubjectRandom))
        a[5] = false;
    if (sampleCount(1) <= 1 || config == QLatin1String("SU") || !defined(kMeasuringRandom))
        a[6] = false;
    if (SamplingTotalUncertainty[kMainSlot] == 0.0 || !defined(kSampling))
        a[7] = false;
    if (ComputationTotalUncertainty[kMainSlot] == 0.0 || !defined(kComputation))
        a[8] = false;
    if (OperatorTotalUncertainty == 0.0 || !defined(kOperator))
        a[9] = false;
    if (!defined(kStress))
        a[10] = false;
    if (!defined(kEnvironment))
        a[11] = false;
    if (!defined(kUserDefined))
        for (int i = 12; i <= 16; ++i)
            a[i] = false;
    if (RootVariableCount <= 0)
        for (int i = 13; i <= 16; ++i)
            a[i] = false;
    if (equipmentListEmpty())
        a[16] = false;
    if (config == QLatin1String("General") || config == QLatin1String("None") ||
        (DataEntrySampleCount[1] <= 1 && DataEntrySampleCount[2] <= 1))
        a[17] = false;
    const auto& modules = SystemModuleTable;
    if (modules.ModuleName[1].trimmed().isEmpty() && modules.ModuleOutputValue[1] == 0.0 &&
        modules.ModuleOutputUncertainty[1] == 0.0)
        for (int i = 18; i <= 22; ++i)
            a[i] = false;
    if (ModuleCount <= 0)
        a[19] = a[22] = false;
    if (screen == Screen::SystemModules)
        a[22] = false;

    auto& p = r.paretoPossible;
    p[1] = countAbove([](int i) { return IncludedStdUncertainty[i]; }, 0, 11) > 1;
    p[7] = countAbove(
               [](int k) {
                   return SamplingRowUncertainty.contains(kMainSlot, k)
                              ? std::max(0.0, SamplingRowUncertainty.at(kMainSlot, k))
                              : 0.0;
               },
               1, 6) > 1;
    p[8] = ComputationRowCount[kMainSlot] > 1;
    p[10] = StressEventCount > 1;
    p[11] = countAbove([](int i) { return EnvParamStdUncertainty[i]; }, 1, 10) > 1;
    p[12] = RootVariableCount > 1;
    p[19] = ModuleCount >= 1;
    return r;
}
