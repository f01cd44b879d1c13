#include "core/UncertaintyTypes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/CombinedUncertainty.h"
#include "model/Screens.h"
#include "model/State.h"

namespace {

const QString kA = QStringLiteral("A");
const QString kB = QStringLiteral("B");
const QString kAB = QStringLiteral("A,B");

// Finite stored degrees of freedom that the user did not mark as Type B.
bool typeAByDegreesOfFreedom(double stored, int typeBFlag) {
    return stored > 1.0 && typeBFlag == 0;
}

QString biasRowType(const Analysis& analysis, int k, const ParameterRecord& p) {
    if (analysis.mainTable.rows[k].ErrorSourceStdUncertainty <= 0.0)
        return QString();
    if (!p.BiasDataMode || analysis.mainTable.rows[k].ErrorSourceDegFreedom <= 1.0 ||
        analysis.mainTable.rows[k].ErrorSourceTypeBFlag != 0)
        return kB;
    return p.AnalysisCategory;
}

QString valuedB(const Analysis& analysis, int k) {
    return analysis.mainTable.rows[k].ErrorSourceStdUncertainty > 0.0 ? kB : QString();
}

QString environmentType(const Analysis& analysis) {
    QString t;
    for (int p = 1; p <= 10; ++p) {
        if (analysis.environment.EnvParamStdUncertainty[p] <= 0.0)
            continue;
        if (typeAByDegreesOfFreedom(analysis.environment.EnvParamDegFreedom[p],
                                    analysis.environment.EnvTypeBFlag[p]))
            t = t.isEmpty() ? kA : (t == kB ? kAB : t);
        else
            t = t == kA ? kAB : (t.isEmpty() ? kB : t);
    }
    if (t.isEmpty() && analysis.mainTable.rows[9].ErrorSourceStdUncertainty > 0.0)
        t = kB;
    return t;
}

QString stressType(const Analysis& analysis) {
    QString t = valuedB(analysis, 10);
    if (analysis.mainTable.rows[10].ErrorSourceDegFreedom <= 1.0)
        return t;
    const int events = std::min<int>(analysis.stress.StressEventCount,
                                     static_cast<int>(analysis.stress.StressDegFreedom.size()) - 1);
    int product = -1;
    for (int e = 1; e <= events; ++e) {
        if (analysis.stress.StressDegFreedom[e] > 1.0)
            product *= analysis.stress.StressTypeBFlag[e];
    }
    if (product != 0)
        return kB;
    t = kA;
    for (int e = 1; e <= events; ++e) {
        if (analysis.stress.StressUncertainty[e] > 0.0 &&
            (analysis.stress.StressDegFreedom[e] <= 1.0 || analysis.stress.StressTypeBFlag[e] != 0))
            return kAB;
    }
    return t;
}

double listValue(const QList<double>& list, int i) {
    return i >= 0 && i < list.size() ? list[i] : 0.0;
}

QString userDefinedType(const Analysis& analysis) {
    QString t = valuedB(analysis, 11);
    if (!analysis.mainTable.rows[11].ErrorSourceDefined)
        return t;
    for (int v = 1; v <= analysis.root.RootVariableCount; ++v) {
        if (listValue(analysis.root.RootSampleSize, v) > 0.0) {
            t = kA;
            break;
        }
    }
    if (t != kA)
        return t;
    for (int v = 1; v <= analysis.root.RootVariableCount; ++v) {
        if (listValue(analysis.root.RootConfidence, v) <= 0.0)
            continue;
        bool termGiven = listValue(analysis.root.RootFixedLimit, v) != 0.0;
        for (int k = 0; k < 3 && !termGiven; ++k)
            termGiven = analysis.root.RootPctTerms.contains(k, v) &&
                        analysis.root.RootPctTerms.at(k, v) != 0.0;
        if (termGiven)
            return kAB;
    }
    return t;
}

struct OperatorColumns {
    double uS, uM;
};

OperatorColumns operatorColumns(const OperatorWorksheet& w) {
    return {w.OperatorSourceIncluded[1] ? w.OperatorSUUncertainty : 0.0,
            w.OperatorSourceIncluded[2] ? w.OperatorMTEUncertainty : 0.0};
}

}  // namespace

double OperatorDegreesOfFreedom(const OperatorWorksheet& worksheet, QString& format) {
    const auto [uS, uM] = operatorColumns(worksheet);
    const double nS = worksheet.OperatorSUDegFreedom;
    const double nM = worksheet.OperatorMTEDegFreedom;
    double stored = 0.0;
    if (uM == 0.0) {
        stored = nS;
    } else if (uS == 0.0) {
        stored = nM;
    } else {
        const double u[] = {uS, uM};
        const double dof[] = {nS - 1.0, nM - 1.0};
        const double v = welchSatterthwaite(u, dof);
        stored = v > 0.0 ? v + 1.0 : 0.0;
    }
    const double whole = std::trunc(stored);
    format = stored - whole > 0.0 ? QStringLiteral("#,##0.00") : QStringLiteral("#,##0");
    return stored;
}

void ComputeOperatorDegreesOfFreedom(const Analysis& analysis, Session& session, QString& format) {
    session.OperatorDegreesOfFreedom = OperatorDegreesOfFreedom(analysis.operatorWorksheet, format);
}

void GetOperatorUncertaintyType(const Analysis& analysis, Session& session, QString& type) {
    const auto [uS, uM] = operatorColumns(analysis.operatorWorksheet);
    if (std::sqrt(uS * uS + uM * uM) == 0.0) {
        type.clear();
        return;
    }
    type = kB;
    QString format;
    ComputeOperatorDegreesOfFreedom(analysis, session, format);
    if (session.OperatorDegreesOfFreedom < 1.0)
        return;
    const bool aS = typeAByDegreesOfFreedom(analysis.operatorWorksheet.OperatorSUDegFreedom,
                                            analysis.operatorWorksheet.OperatorTypeBFlag0);
    const bool aM = typeAByDegreesOfFreedom(analysis.operatorWorksheet.OperatorMTEDegFreedom,
                                            analysis.operatorWorksheet.OperatorTypeBFlag1);
    const bool inS = analysis.operatorWorksheet.OperatorSourceIncluded[1] != 0;
    const bool inM = analysis.operatorWorksheet.OperatorSourceIncluded[2] != 0;
    if (inS && inM)
        type = aS && aM ? kA : (aS || aM ? kAB : kB);
    else if (inS)
        type = aS ? kA : kB;
    else
        type = aM ? kA : kB;
}

namespace {

template <std::size_t N>
double arrayValue(const std::array<double, N>& a, int i) {
    return i >= 0 && i < int(N) ? a[i] : 0.0;
}

template <class T, std::size_t N>
int arrayFlag(const std::array<T, N>& a, int i) {
    return i >= 0 && i < int(N) ? int(a[i]) : 0;
}

// One worksheet row from its uncertainty, its sample and its limit terms:
// "B" with an uncertainty, "A" when a sample stands behind it as well, "A,B"
// when a stated limit with a confidence joins the sample.
QString rowType(bool hasUncertainty, bool hasSample, bool hasLimitTerm) {
    if (!hasUncertainty)
        return QString();
    if (!hasSample)
        return kB;
    return hasLimitTerm ? kAB : kA;
}

QStringList mainScreenTypes(const Analysis& analysis, Session& session) {
    auto& t = session.ComponentUncertaintyType;
    t[0] = biasRowType(analysis, 0, analysis.records.SUParameter);
    t[1] = biasRowType(analysis, 1, analysis.records.MTEParameter);
    for (int k : {2, 3}) {
        t[k] = valuedB(analysis, k);
        if (typeAByDegreesOfFreedom(analysis.mainTable.rows[k].ErrorSourceDegFreedom,
                                    analysis.mainTable.rows[k].ErrorSourceTypeBFlag))
            t[k] = kA;
    }
    for (int k : {4, 5, 7, 8})
        t[k] = valuedB(analysis, k);
    if (analysis.mainTable.rows[6].ErrorSourceStdUncertainty > 0.0)
        GetOperatorUncertaintyType(analysis, session, t[6]);
    else
        t[6].clear();
    t[9] = environmentType(analysis);
    t[10] = stressType(analysis);
    t[11] = userDefinedType(analysis);
    // The user-defined result passed on as the measuring parameter's standard.
    if (analysis.mainTable.EquipmentListCount[1] != 0)
        t[1] = t[11];
    QStringList types;
    for (int k = 0; k < 12; ++k)
        types << t[k];
    return types;
}

QStringList userWorksheetTypes(const Analysis& analysis, int count) {
    QStringList types(std::max(0, count) + 1);
    for (int l = 1; l <= count; ++l) {
        bool term = listValue(analysis.root.RootFixedLimit, l) != 0.0;
        for (int k = 0; k < 3 && !term; ++k)
            term = analysis.root.RootPctTerms.contains(k, l) &&
                   analysis.root.RootPctTerms.at(k, l) != 0.0;
        types[l] = rowType(listValue(analysis.root.RootStdUncertainty, l) > 0.0,
                           listValue(analysis.root.RootSampleSize, l) > 0.0,
                           listValue(analysis.root.RootConfidence, l) > 0.0 && term);
    }
    return types;
}

QStringList systemModuleTypes(const Analysis& analysis, int m, int count) {
    QStringList types(std::max(0, count) + 1);
    for (int l = 1; l <= count - 1; ++l) {
        bool term = analysis.system.rowValue(m, l, &ParameterRow::ModuleWorksheetFixedLimit) != 0.0;
        for (int k = 0; k < 3 && !term; ++k)
            term =
                analysis.system.rowEntry(m, l, k, &ParameterRow::ModuleWorksheetPctValues) != 0.0;
        // The type is how the row's u was evaluated, whatever the sign or size
        // of its coefficient (a row of the gauge's -ls als is Type B as well).
        types[l] = rowType(
            analysis.system.rowValue(m, l, &ParameterRow::ModuleParameterStdUncertainty) > 0.0,
            analysis.system.rowValue(m, l, &ParameterRow::ModuleWorksheetSampleSize) > 1.0 &&
                analysis.system.rowValue(m, l, &ParameterRow::ModuleWorksheetStdDeviation) > 0.0,
            analysis.system.rowValue(m, l, &ParameterRow::ModuleWorksheetConfidence) > 0.0 && term);
    }
    return types;
}

QStringList stressWorksheetTypes(const Analysis& analysis, int count) {
    QStringList types(std::max(0, count) + 1);
    for (int l = 1; l <= count; ++l)
        types[l] = rowType(arrayValue(analysis.stress.StressUncertainty, l) > 0.0,
                           typeAByDegreesOfFreedom(arrayValue(analysis.stress.StressDegFreedom, l),
                                                   arrayFlag(analysis.stress.StressTypeBFlag, l)),
                           false);
    return types;
}

QStringList fixedTypes(int count, const QString& type) {
    QStringList types(std::max(0, count) + 1);
    for (int l = 1; l <= count; ++l)
        types[l] = type;
    return types;
}

// The uncertainty is not looked at: a parameter's type is its data's. All
// ten parameters take the rule, so that every row of the Pareto chart has one.
QStringList environmentWorksheetTypes(const Analysis& analysis) {
    QStringList types(11);
    for (int l = 1; l <= 10; ++l)
        types[l] = typeAByDegreesOfFreedom(analysis.environment.EnvParamDegFreedom[l],
                                           analysis.environment.EnvTypeBFlag[l])
                       ? kA
                       : kB;
    return types;
}

}  // namespace

QStringList AssignUncertaintyTypes(const Analysis& analysis, Session& session, int count,
                                   const QString& screenName) {
    if (screenName == Screen::MainScreen)
        return mainScreenTypes(analysis, session);
    if (screenName == Screen::UserErrorWorksheet)
        return userWorksheetTypes(analysis, count);
    if (screenName == Screen::SystemModules)
        return systemModuleTypes(analysis, session.CurrentModule, count);
    if (screenName == Screen::ShippingErrorWorksheet)
        return stressWorksheetTypes(analysis, count);
    if (screenName == Screen::DataReductionWorksheet)
        return fixedTypes(count, kB);
    if (screenName == Screen::DataAcquisitionWorksheet)
        return fixedTypes(6, kB);
    if (screenName == Screen::AncillaryErrorWorksheet)
        return environmentWorksheetTypes(analysis);
    return {};
}

QStringList ModuleUncertaintyTypes(const Analysis& analysis, int module, int count) {
    return systemModuleTypes(analysis, module, count);
}

QString CombinedUncertaintyType(const QStringList& rowTypes) {
    QString reference;
    for (const QString& t : rowTypes) {
        if (t.isEmpty())
            continue;
        if (reference.isEmpty())
            reference = t;
        else if (t != reference)
            return kAB;
    }
    return reference;
}
