#include "core/UncertaintyTypes.h"

#include <algorithm>
#include <array>
#include <cmath>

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

QString biasRowType(int k, const ParameterRecord& p) {
    if (ErrorSourceStdUncertainty[k] <= 0.0)
        return QString();
    if (!p.BiasDataMode || ErrorSourceDegFreedom[k] <= 1.0 || ErrorSourceTypeBFlag[k] != 0)
        return kB;
    return p.AnalysisCategory;
}

QString valuedB(int k) {
    return ErrorSourceStdUncertainty[k] > 0.0 ? kB : QString();
}

QString environmentType() {
    QString t;
    for (int p = 1; p <= 10; ++p) {
        if (EnvParamStdUncertainty[p] <= 0.0)
            continue;
        if (typeAByDegreesOfFreedom(EnvParamDegFreedom[p], EnvTypeBFlag[p]))
            t = t.isEmpty() ? kA : (t == kB ? kAB : t);
        else
            t = t == kA ? kAB : (t.isEmpty() ? kB : t);
    }
    if (t.isEmpty() && ErrorSourceStdUncertainty[9] > 0.0)
        t = kB;
    return t;
}

QString stressType() {
    QString t = valuedB(10);
    if (ErrorSourceDegFreedom[10] <= 1.0)
        return t;
    const int events =
        std::min<int>(StressEventCount, static_cast<int>(StressDegFreedom.size()) - 1);
    int product = -1;
    for (int e = 1; e <= events; ++e) {
        if (StressDegFreedom[e] > 1.0)
            product *= StressTypeBFlag[e];
    }
    if (product != 0)
        return kB;
    t = kA;
    for (int e = 1; e <= events; ++e) {
        if (StressUncertainty[e] > 0.0 && (StressDegFreedom[e] <= 1.0 || StressTypeBFlag[e] != 0))
            return kAB;
    }
    return t;
}

double listValue(const QList<double>& list, int i) {
    return i >= 0 && i < list.size() ? list[i] : 0.0;
}

QString userDefinedType() {
    QString t = valuedB(11);
    if (!ErrorSourceDefined[11])
        return t;
    for (int v = 1; v <= RootVariableCount; ++v) {
        if (listValue(RootSampleSize, v) > 0.0) {
            t = kA;
            break;
        }
    }
    if (t != kA)
        return t;
    for (int v = 1; v <= RootVariableCount; ++v) {
        if (listValue(RootConfidence, v) <= 0.0)
            continue;
        bool termGiven = listValue(RootFixedLimit, v) != 0.0;
        for (int k = 0; k < 3 && !termGiven; ++k)
            termGiven = RootPctTerms.contains(k, v) && RootPctTerms.at(k, v) != 0.0;
        if (termGiven)
            return kAB;
    }
    return t;
}

struct OperatorColumns {
    double uS, uM;
};

OperatorColumns operatorColumns() {
    return {OperatorSourceIncluded[1] ? OperatorSUUncertainty : 0.0,
            OperatorSourceIncluded[2] ? OperatorMTEUncertainty : 0.0};
}

}  // namespace

void ComputeOperatorDegreesOfFreedom(QString& format) {
    const auto [uS, uM] = operatorColumns();
    const double nS = OperatorSUDegFreedom;
    const double nM = OperatorMTEDegFreedom;
    if (uM == 0.0) {
        OperatorDegreesOfFreedom = nS;
    } else if (uS == 0.0) {
        OperatorDegreesOfFreedom = nM;
    } else {
        double d = 0.0;
        if (nS > 1.0)
            d += std::pow(uS, 4) / (nS - 1.0);
        if (nM > 1.0)
            d += std::pow(uM, 4) / (nM - 1.0);
        const double s = uS * uS + uM * uM;
        OperatorDegreesOfFreedom = d != 0.0 ? s * s / d + 1.0 : 0.0;
    }
    const double whole = std::trunc(OperatorDegreesOfFreedom);
    format = OperatorDegreesOfFreedom - whole > 0.0 ? QStringLiteral("#,##0.00")
                                                    : QStringLiteral("#,##0");
}

void GetOperatorUncertaintyType(QString& type) {
    const auto [uS, uM] = operatorColumns();
    if (std::sqrt(uS * uS + uM * uM) == 0.0) {
        type.clear();
        return;
    }
    type = kB;
    QString format;
    ComputeOperatorDegreesOfFreedom(format);
    if (OperatorDegreesOfFreedom < 1.0)
        return;
    const bool aS = typeAByDegreesOfFreedom(OperatorSUDegFreedom, OperatorTypeBFlag0);
    const bool aM = typeAByDegreesOfFreedom(OperatorMTEDegFreedom, OperatorTypeBFlag1);
    const bool inS = OperatorSourceIncluded[1] != 0;
    const bool inM = OperatorSourceIncluded[2] != 0;
    if (inS && inM)
        type = aS && aM ? kA : (aS || aM ? kAB : kB);
    else if (inS)
        type = aS ? kA : kB;
    else
        type = aM ? kA : kB;
}

namespace {

double tableValue(const DoubleTable2& t, int i, int j) {
    return t.contains(i, j) ? t.at(i, j) : 0.0;
}

double tableValue(const DoubleTable3& t, int i, int j, int k) {
    return t.contains(i, j, k) ? t.at(i, j, k) : 0.0;
}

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

QStringList mainScreenTypes() {
    auto& t = ComponentUncertaintyType;
    t[0] = biasRowType(0, SUParameter);
    t[1] = biasRowType(1, MTEParameter);
    for (int k : {2, 3}) {
        t[k] = valuedB(k);
        if (typeAByDegreesOfFreedom(ErrorSourceDegFreedom[k], ErrorSourceTypeBFlag[k]))
            t[k] = kA;
    }
    for (int k : {4, 5, 7, 8})
        t[k] = valuedB(k);
    if (ErrorSourceStdUncertainty[6] > 0.0)
        GetOperatorUncertaintyType(t[6]);
    else
        t[6].clear();
    t[9] = environmentType();
    t[10] = stressType();
    t[11] = userDefinedType();
    // The user-defined result passed on as the measuring parameter's standard.
    if (EquipmentListCount[1] != 0)
        t[1] = t[11];
    QStringList types;
    for (int k = 0; k < 12; ++k)
        types << t[k];
    return types;
}

QStringList userWorksheetTypes(int count) {
    QStringList types(std::max(0, count) + 1);
    for (int l = 1; l <= count; ++l) {
        bool term = listValue(RootFixedLimit, l) != 0.0;
        for (int k = 0; k < 3 && !term; ++k)
            term = RootPctTerms.contains(k, l) && RootPctTerms.at(k, l) != 0.0;
        types[l] =
            rowType(listValue(RootStdUncertainty, l) > 0.0, listValue(RootSampleSize, l) > 0.0,
                    listValue(RootConfidence, l) > 0.0 && term);
    }
    return types;
}

QStringList systemModuleTypes(int count) {
    const int m = CurrentModule;
    QStringList types(std::max(0, count) + 1);
    for (int l = 1; l <= count - 1; ++l) {
        bool term = tableValue(ModuleWorksheetFixedLimit, m, l) != 0.0;
        for (int k = 0; k < 3 && !term; ++k)
            term = tableValue(ModuleWorksheetPctValues, m, l, k) != 0.0;
        types[l] = rowType(tableValue(ModuleParameterCoefficient, m, l) *
                                   tableValue(ModuleParameterStdUncertainty, m, l) >
                               0.0,
                           tableValue(ModuleWorksheetSampleSize, m, l) > 1.0 &&
                               tableValue(ModuleWorksheetStdDeviation, m, l) > 0.0,
                           tableValue(ModuleWorksheetConfidence, m, l) > 0.0 && term);
    }
    return types;
}

QStringList stressWorksheetTypes(int count) {
    QStringList types(std::max(0, count) + 1);
    for (int l = 1; l <= count; ++l)
        types[l] = rowType(
            arrayValue(StressUncertainty, l) > 0.0,
            typeAByDegreesOfFreedom(arrayValue(StressDegFreedom, l), arrayFlag(StressTypeBFlag, l)),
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
QStringList environmentWorksheetTypes() {
    QStringList types(11);
    for (int l = 1; l <= 10; ++l)
        types[l] = typeAByDegreesOfFreedom(EnvParamDegFreedom[l], EnvTypeBFlag[l]) ? kA : kB;
    return types;
}

}  // namespace

QStringList AssignUncertaintyTypes(int count, const QString& screenName) {
    if (screenName == Screen::MainScreen)
        return mainScreenTypes();
    if (screenName == Screen::UserErrorWorksheet)
        return userWorksheetTypes(count);
    if (screenName == Screen::SystemModules)
        return systemModuleTypes(count);
    if (screenName == Screen::ShippingErrorWorksheet)
        return stressWorksheetTypes(count);
    if (screenName == Screen::DataReductionWorksheet)
        return fixedTypes(count, kB);
    if (screenName == Screen::DataAcquisitionWorksheet)
        return fixedTypes(6, kB);
    if (screenName == Screen::AncillaryErrorWorksheet)
        return environmentWorksheetTypes();
    return {};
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
