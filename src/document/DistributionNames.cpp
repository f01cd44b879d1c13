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

QString resolutionName(const Analysis& analysis, int row, const ParameterRecord& parameter) {
    return analysis.mainTable.rows[row].ErrorSourceConfidence == 100.0 ||
                   parameter.ResolutionType == 1
               ? kUniform
               : kNormal;
}

QString operatorName(const Analysis& analysis) {
    auto column = [&analysis](int index, double confidence, double dof) -> QString {
        if (!analysis.operatorWorksheet.OperatorSourceIncluded[index])
            return {};
        return confidence >= 100.0 ? kUniform : byDegreesOfFreedom(dof);
    };
    const QString su = column(1, analysis.operatorWorksheet.OperatorSUConfidence,
                              analysis.operatorWorksheet.OperatorSUDegFreedom);
    const QString mte = column(2, analysis.operatorWorksheet.OperatorMTEConfidence,
                               analysis.operatorWorksheet.OperatorMTEDegFreedom);
    if (!su.isEmpty() && !mte.isEmpty())
        return byDegreesOfFreedom(analysis.mainTable.rows[6].ErrorSourceDegFreedom);
    return su.isEmpty() ? mte : su;
}

double computationUncertainty(const Analysis& analysis, int row) {
    return analysis.computation.ComputationUncertainty.contains(12, row)
               ? analysis.computation.ComputationUncertainty.at(12, row)
               : 0.0;
}

QString computationName(const Analysis& analysis) {
    const int rows = analysis.computation.ComputationRowCount[12];
    if (rows == 1)
        return computationUncertainty(analysis, 1) > 0.0 ? kUniform : QString();
    if (rows < 2)
        return {};
    int k = 0;
    for (int r = 1; r <= rows; ++r)
        k += computationUncertainty(analysis, r) > 0.0 ? 1 : 0;
    if (k > 1)
        return byDegreesOfFreedom(analysis.mainTable.rows[8].ErrorSourceDegFreedom);
    return k == 1 ? kUniform : QString();
}

QString environmentName(const Analysis& analysis) {
    int k = 0;
    int carrier = 0;
    for (int e = 1; e <= 10; ++e) {
        if (std::fabs(analysis.environment.EnvParamStdUncertainty[e]) > 1e-13) {
            ++k;
            carrier = e;
        }
    }
    if (k > 1)
        return byDegreesOfFreedom(analysis.mainTable.rows[9].ErrorSourceDegFreedom);
    // The one source is named by the parameter that carries it, not by an
    // empty first row.
    if (k == 1)
        return analysis.environment.EnvParamConfidence[carrier] == 100.0 ? kUniform : kNormal;
    return {};
}

QString stressName(const Analysis& analysis) {
    const int events =
        std::min<int>(analysis.stress.StressEventCount,
                      static_cast<int>(analysis.stress.StressUncertainty.size()) - 1);
    int k = 0;
    for (int e = 1; e <= events; ++e)
        k += analysis.stress.StressUncertainty[e] > 0.0 ? 1 : 0;
    if (k > 1)
        return byDegreesOfFreedom(analysis.mainTable.rows[10].ErrorSourceDegFreedom);
    if (k == 1) {
        if (!isInfiniteStoredDegreesOfFreedom(analysis.stress.StressDegFreedom[1]))
            return kStudentsT;
        return analysis.stress.StressConfidence[1] == 100.0 ? kUniform : kNormal;
    }
    return {};
}

template <class T>
T cell(const Table2<T>& t, int i, int j) {
    return t.contains(i, j) ? t.at(i, j) : T{};
}

QString moduleName(const Analysis& analysis, int m) {
    if (m < 0 || m >= static_cast<int>(analysis.system.ModuleLastRow.size()))
        return {};
    int contributing = 0;
    QString name;
    for (int j = 1; j <= analysis.system.ModuleLastRow[m]; ++j) {
        if (analysis.system.rowValue(m, j, &ParameterRow::ModuleParameterCoefficient) *
                analysis.system.rowValue(m, j, &ParameterRow::ModuleParameterStdUncertainty) <=
            0.0)
            continue;
        ++contributing;
        const QString stored =
            analysis.system.rowValue(m, j, &ParameterRow::ModuleWorksheetDistribution).trimmed();
        if (!stored.isEmpty())
            name = stored;
        else if (isFiniteDegreesOfFreedom(
                     analysis.system.rowValue(m, j, &ParameterRow::ModuleParameterDegFreedom)))
            name = kStudentsT;
        else
            name = analysis.system.rowValue(m, j, &ParameterRow::ModuleParameterConfidence) == 100.0
                       ? kUniform
                       : kNormal;
    }
    if (contributing == 1)
        return name;
    if (contributing == 0)
        return {};
    // The engine keeps a module's output degrees of freedom at its own slot.
    return byDegreesOfFreedom(analysis.system[m].ModuleOutputDegFreedom);
}

QString multivariateName(const Session& session, const Analysis& analysis) {
    if (session.UserFormsOpen[0] && userWorksheetReader())
        return byDegreesOfFreedom(userWorksheetReader()());
    return byDegreesOfFreedom(analysis.mainTable.rows[11].ErrorSourceDegFreedom);
}

}  // namespace

QString ErrorSourceDistributionName(const Analysis& analysis, const Session& session,
                                    const QString& typeName) {
    if (typeName == QLatin1String("SU Bias"))
        return analysis.records.SUParameter.Distribution;
    if (typeName == QLatin1String("MTE Bias"))
        return analysis.records.MTEParameter.Distribution;
    if (typeName == QLatin1String("SU Random"))
        return byDegreesOfFreedom(analysis.mainTable.rows[2].ErrorSourceDegFreedom);
    if (typeName == QLatin1String("MTE Random"))
        return byDegreesOfFreedom(analysis.mainTable.rows[3].ErrorSourceDegFreedom);
    if (typeName == QLatin1String("SU Resolution"))
        return resolutionName(analysis, 4, analysis.records.SUParameter);
    if (typeName == QLatin1String("MTE Resolution"))
        return resolutionName(analysis, 5, analysis.records.MTEParameter);
    if (typeName == QLatin1String("Operator Bias"))
        return operatorName(analysis);
    if (typeName == QLatin1String("Digital Sampling"))
        return kNormal;
    if (typeName == QLatin1String("Computation"))
        return computationName(analysis);
    if (typeName == QLatin1String("Environmental"))
        return environmentName(analysis);
    if (typeName == QLatin1String("Stress Response"))
        return stressName(analysis);
    if (typeName == QLatin1String("Multivariate"))
        return multivariateName(session, analysis);
    return {};
}

QString ModuleDistributionName(const Analysis& analysis, int module) {
    return moduleName(analysis, module);
}

void setUserWorksheetDegreesOfFreedomReader(std::function<double()> reader) {
    userWorksheetReader() = std::move(reader);
}
