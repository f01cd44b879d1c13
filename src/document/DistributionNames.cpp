#include "document/DistributionNames.h"

#include <algorithm>
#include <cmath>

#include "core/DegreesOfFreedom.h"
#include "model/State.h"

namespace {

const QString kNormal = QStringLiteral("Normal");
const QString kUniform = QStringLiteral("Uniform");
const QString kStudentsT = QStringLiteral("Student's t");

std::function<double()>& userWorksheetReader() {
    static std::function<double()> reader;
    return reader;
}

// The stored degrees of freedom (one more than the degrees themselves) of
// 1 or less, or of 5000 or more, are infinite.
QString byDegreesOfFreedom(double dof) {
    return isInfiniteStoredDegreesOfFreedom(dof) ? kNormal : kStudentsT;
}

QString resolutionName(int row, const ParameterRecord& parameter) {
    return ErrorSourceConfidence[row] == 100.0 || parameter.ResolutionType == 1 ? kUniform
                                                                                : kNormal;
}

QString operatorName() {
    auto column = [](int index, double confidence, double dof) -> QString {
        if (!OperatorSourceIncluded[index])
            return {};
        return confidence >= 100.0 ? kUniform : byDegreesOfFreedom(dof);
    };
    const QString su = column(1, OperatorSUConfidence, OperatorSUDegFreedom);
    const QString mte = column(2, OperatorMTEConfidence, OperatorMTEDegFreedom);
    if (!su.isEmpty() && !mte.isEmpty())
        return byDegreesOfFreedom(ErrorSourceDegFreedom[6]);
    return su.isEmpty() ? mte : su;
}

double computationUncertainty(int row) {
    return ComputationUncertainty.contains(12, row) ? ComputationUncertainty.at(12, row) : 0.0;
}

QString computationName() {
    const int rows = ComputationRowCount[12];
    if (rows == 1)
        return computationUncertainty(1) > 0.0 ? kUniform : QString();
    if (rows < 2)
        return {};
    int k = 0;
    for (int r = 1; r <= rows; ++r)
        k += computationUncertainty(r) > 0.0 ? 1 : 0;
    if (k > 1)
        return byDegreesOfFreedom(ErrorSourceDegFreedom[8]);
    return k == 1 ? kUniform : QString();
}

QString environmentName() {
    int k = 0;
    for (int e = 1; e <= 10; ++e)
        k += std::fabs(EnvParamStdUncertainty[e]) > 1e-13 ? 1 : 0;
    if (k > 1)
        return byDegreesOfFreedom(ErrorSourceDegFreedom[9]);
    // Parameter 1 speaks for the one source, whichever carries it.
    if (k == 1)
        return EnvParamConfidence[1] == 100.0 ? kUniform : kNormal;
    return {};
}

QString stressName() {
    const int events =
        std::min<int>(StressEventCount, static_cast<int>(StressUncertainty.size()) - 1);
    int k = 0;
    for (int e = 1; e <= events; ++e)
        k += StressUncertainty[e] > 0.0 ? 1 : 0;
    if (k > 1)
        return byDegreesOfFreedom(ErrorSourceDegFreedom[10]);
    if (k == 1) {
        if (!isInfiniteStoredDegreesOfFreedom(StressDegFreedom[1]))
            return kStudentsT;
        return StressConfidence[1] == 100.0 ? kUniform : kNormal;
    }
    return {};
}

template <class T>
T cell(const Table2<T>& t, int i, int j) {
    return t.contains(i, j) ? t.at(i, j) : T{};
}

QString moduleName() {
    const int m = CurrentModule;
    if (m < 0 || m >= static_cast<int>(ModuleLastRow.size()))
        return {};
    int contributing = 0;
    QString name;
    for (int j = 1; j <= ModuleLastRow[m]; ++j) {
        if (cell(ModuleParameterCoefficient, m, j) * cell(ModuleParameterStdUncertainty, m, j) <=
            0.0)
            continue;
        ++contributing;
        const QString stored = cell(ModuleWorksheetDistribution, m, j).trimmed();
        if (!stored.isEmpty())
            name = stored;
        else if (isFiniteDegreesOfFreedom(cell(ModuleParameterDegFreedom, m, j)))
            name = kStudentsT;
        else
            name = cell(ModuleParameterConfidence, m, j) == 100.0 ? kUniform : kNormal;
    }
    if (contributing == 1)
        return name;
    if (contributing == 0)
        return {};
    // The engine keeps a module's output degrees of freedom at its own slot.
    return byDegreesOfFreedom(ModuleOutputDegFreedom[m]);
}

QString multivariateName() {
    if (UserFormsOpen[0] && userWorksheetReader())
        return byDegreesOfFreedom(userWorksheetReader()());
    return byDegreesOfFreedom(ErrorSourceDegFreedom[11]);
}

}  // namespace

QString ErrorSourceDistributionName(const QString& typeName) {
    if (typeName == QLatin1String("SU Bias"))
        return SUParameter.Distribution;
    if (typeName == QLatin1String("MTE Bias"))
        return MTEParameter.Distribution;
    if (typeName == QLatin1String("SU Random"))
        return byDegreesOfFreedom(ErrorSourceDegFreedom[2]);
    if (typeName == QLatin1String("MTE Random"))
        return byDegreesOfFreedom(ErrorSourceDegFreedom[3]);
    if (typeName == QLatin1String("SU Resolution"))
        return resolutionName(4, SUParameter);
    if (typeName == QLatin1String("MTE Resolution"))
        return resolutionName(5, MTEParameter);
    if (typeName == QLatin1String("Operator Bias"))
        return operatorName();
    if (typeName == QLatin1String("Digital Sampling"))
        return kNormal;
    if (typeName == QLatin1String("Computation"))
        return computationName();
    if (typeName == QLatin1String("Environmental"))
        return environmentName();
    if (typeName == QLatin1String("Stress Response"))
        return stressName();
    if (typeName == QLatin1String("Multivariate"))
        return multivariateName();
    if (typeName == QLatin1String("System Module"))
        return moduleName();
    return {};
}

void setUserWorksheetDegreesOfFreedomReader(std::function<double()> reader) {
    userWorksheetReader() = std::move(reader);
}
