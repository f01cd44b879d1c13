/*
 * Derives the "A", "B" or "A,B" label of uncertainty rows from the stored uncertainties, degrees
 * of freedom, sample sizes and Type B flags; an empty string marks a row without a type.
 * AssignUncertaintyTypes picks the path by screen name. The main screen path fills the shared list
 * in the session and may refresh the operator's degrees of freedom there, while the worksheet
 * paths build a fresh list and leave the session alone. Worksheet lists are indexed from 1, with
 * element 0 left empty. CombinedUncertaintyType can then reduce such a list to one label for a
 * total.
 */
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
    // The comparison is strict: a stored 0 or 1 is not Type A even with the flag at 0, while 1.5
    // is. A flag other than 0 overrules the number.
    return stored > 1.0 && typeBFlag == 0;
}

// Passes on the parameter record's own AnalysisCategory, unchanged, only when three things hold:
// BiasDataMode is set, the row has more than 1 degree of freedom and its Type B flag is 0. If one
// fails, a row with an uncertainty is "B".
QString biasRowType(const MainTable& mainTable, int k, const ParameterRecord& p) {
    if (mainTable.rows[k].ErrorSourceStdUncertainty <= 0.0)
        return QString();
    if (!p.BiasDataMode || mainTable.rows[k].ErrorSourceDegFreedom <= 1.0 ||
        mainTable.rows[k].ErrorSourceTypeBFlag != 0)
        return kB;
    return p.AnalysisCategory;
}

QString valuedB(const MainTable& mainTable, int k) {
    return mainTable.rows[k].ErrorSourceStdUncertainty > 0.0 ? kB : QString();
}

// Folds the ten parameters into one label: the first with an uncertainty sets it, and a later one
// of the other kind turns it into "A,B", which then stays. Parameters evaluated as B, A, A give
// "B", "A,B", "A,B".
QString environmentType(const EnvironmentFactors& environment, const MainTable& mainTable) {
    QString t;
    for (int p = 1; p <= 10; ++p) {
        if (environment.EnvParamStdUncertainty[p] <= 0.0)
            continue;
        if (typeAByDegreesOfFreedom(environment.EnvParamDegFreedom[p], environment.EnvTypeBFlag[p]))
            t = t.isEmpty() ? kA : (t == kB ? kAB : t);
        else
            t = t == kA ? kAB : (t.isEmpty() ? kB : t);
    }
    // Reached with an empty label only when no parameter has an uncertainty of its own; a value in
    // the table row then has nothing but itself behind it and counts as "B".
    if (t.isEmpty() && mainTable.rows[9].ErrorSourceStdUncertainty > 0.0)
        t = kB;
    return t;
}

QString stressType(const StressWorksheet& stress, const MainTable& mainTable) {
    QString t = valuedB(mainTable, 10);
    if (mainTable.rows[10].ErrorSourceDegFreedom <= 1.0)
        return t;
    // Events are numbered from 1, so the last usable index is the array's size less one. The cap
    // keeps a larger stored count from reading past the end.
    const int events = std::min<int>(stress.StressEventCount,
                                     static_cast<int>(stress.StressDegFreedom.size()) - 1);
    // The product becomes 0 as soon as one event with more than 1 degree of freedom has a Type B
    // flag of 0, that is, once one event is Type A. With degrees of freedom 5 and 8 and flags 1
    // and 0 it runs -1, -1, 0. The start value must not be 0, so that no qualifying event at all
    // also ends in "B".
    int product = -1;
    for (int e = 1; e <= events; ++e) {
        if (stress.StressDegFreedom[e] > 1.0)
            product *= stress.StressTypeBFlag[e];
    }
    if (product != 0)
        return kB;
    t = kA;
    // At least one event is Type A here. Another one that has an uncertainty but fails the Type A
    // test mixes the label; events without an uncertainty cannot.
    for (int e = 1; e <= events; ++e) {
        if (stress.StressUncertainty[e] > 0.0 &&
            (stress.StressDegFreedom[e] <= 1.0 || stress.StressTypeBFlag[e] != 0))
            return kAB;
    }
    return t;
}

// An index outside the list reads as 0, which the callers take as "not given". The lists may
// therefore be shorter than the row count the loops run to.
double listValue(const QList<double>& list, int i) {
    return i >= 0 && i < list.size() ? list[i] : 0.0;
}

QString userDefinedType(const RootVariableTables& root, const MainTable& mainTable) {
    QString t = valuedB(mainTable, 11);
    if (!mainTable.rows[11].ErrorSourceDefined)
        return t;
    for (int v = 1; v <= root.RootVariableCount; ++v) {
        if (listValue(root.RootSampleSize, v) > 0.0) {
            t = kA;
            break;
        }
    }
    if (t != kA)
        return t;
    for (int v = 1; v <= root.RootVariableCount; ++v) {
        if (listValue(root.RootConfidence, v) <= 0.0)
            continue;
        bool termGiven = listValue(root.RootFixedLimit, v) != 0.0;
        for (int k = 0; k < 3 && !termGiven; ++k)
            termGiven = root.RootPctTerms.contains(k, v) && root.RootPctTerms.at(k, v) != 0.0;
        if (termGiven)
            return kAB;
    }
    return t;
}

struct OperatorColumns {
    double uS, uM;
};

// A column that is not included counts as an uncertainty of 0, so the callers need no separate
// test for it when they combine the two.
OperatorColumns operatorColumns(const OperatorWorksheet& w) {
    return {w.OperatorSourceIncluded[1] ? w.OperatorSUUncertainty : 0.0,
            w.OperatorSourceIncluded[2] ? w.OperatorMTEUncertainty : 0.0};
}

}  // namespace

// With one column at 0 the other's stored number is returned as it stands; only two contributing
// columns are combined. With both at 0 the first test wins and the subject column's number is
// returned.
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
        // The worksheet stores degrees of freedom plus one, so one is taken off before the
        // Welch-Satterthwaite formula and put back after it. Equal uncertainties with 10 stored in
        // each column give 9 and 9, a combined 18 and a stored 19. A result of 0 or less is stored
        // as 0, without the one.
        const double u[] = {uS, uM};
        const double dof[] = {nS - 1.0, nM - 1.0};
        const double v = welchSatterthwaite(u, dof);
        stored = v > 0.0 ? v + 1.0 : 0.0;
    }
    const double whole = std::trunc(stored);
    // Decided by the fraction alone: 19 takes the whole-number format, 18.5 the one with two
    // decimals.
    format = stored - whole > 0.0 ? QStringLiteral("#,##0.00") : QStringLiteral("#,##0");
    return stored;
}

void ComputeOperatorDegreesOfFreedom(const Analysis& analysis, Session& session, QString& format) {
    session.OperatorDegreesOfFreedom = OperatorDegreesOfFreedom(analysis.operatorWorksheet, format);
}

void GetOperatorUncertaintyType(const OperatorWorksheet& worksheet,
                                double& operatorDegreesOfFreedom, QString& type) {
    const auto [uS, uM] = operatorColumns(worksheet);
    // Without a contribution from either column the type is emptied and operatorDegreesOfFreedom
    // keeps its earlier value. The main table relies on the empty type to recognise a value typed
    // in by hand.
    if (std::sqrt(uS * uS + uM * uM) == 0.0) {
        type.clear();
        return;
    }
    type = kB;
    // Needed only because the call demands it; the display format is dropped here.
    QString format;
    operatorDegreesOfFreedom = OperatorDegreesOfFreedom(worksheet, format);
    if (operatorDegreesOfFreedom < 1.0)
        return;
    const bool aS =
        typeAByDegreesOfFreedom(worksheet.OperatorSUDegFreedom, worksheet.OperatorTypeBFlag0);
    const bool aM =
        typeAByDegreesOfFreedom(worksheet.OperatorMTEDegFreedom, worksheet.OperatorTypeBFlag1);
    const bool inS = worksheet.OperatorSourceIncluded[1] != 0;
    const bool inM = worksheet.OperatorSourceIncluded[2] != 0;
    // Two included columns must both be Type A for "A", and one of them alone gives "A,B". The
    // last branch can only mean the second column, since a total above 0 needs at least one
    // included.
    if (inS && inM)
        type = aS && aM ? kA : (aS || aM ? kAB : kB);
    else if (inS)
        type = aS ? kA : kB;
    else
        type = aM ? kA : kB;
}

void GetOperatorUncertaintyType(const Analysis& analysis, Session& session, QString& type) {
    GetOperatorUncertaintyType(analysis.operatorWorksheet, session.OperatorDegreesOfFreedom, type);
}

namespace {

template <std::size_t N>
double arrayValue(const std::array<double, N>& a, int i) {
    return i >= 0 && i < int(N) ? a[i] : 0.0;
}

// Converts each element to int, so that flag arrays of different element types can go through the
// same Type A test. An index outside the array reads as an unset flag.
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
    // A limit term matters only once there is a sample: an uncertainty with a limit and a
    // confidence but no sample stays "B".
    if (!hasSample)
        return kB;
    return hasLimitTerm ? kAB : kA;
}

// A limit term is a fixed limit or one of three percentage terms that is not 0, whatever its sign,
// and it counts only with a confidence above 0. A count of 0 or less gives a list with just the
// empty element 0.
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

// The list has count + 1 elements but the loop stops one row early, so the last element stays
// empty for the module's input. Unlike the user worksheet, a sample here needs more than one
// reading and a standard deviation above 0.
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

// No limit term is passed, so a single event is never "A,B"; the mixed label arises only in
// stressType, across events.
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

QStringList AssignMainTableUncertaintyTypes(const MainTableTypeSources& sources,
                                            RowTexts& componentTypes,
                                            double& operatorDegreesOfFreedom) {
    // t is a reference to the caller's list, so each assignment below changes it at once.
    const MainTable& mainTable = sources.mainTable;
    auto& t = componentTypes;
    t[0] = biasRowType(mainTable, 0, sources.subjectParameter);
    t[1] = biasRowType(mainTable, 1, sources.measuringParameter);
    for (int k : {2, 3}) {
        t[k] = valuedB(mainTable, k);
        if (typeAByDegreesOfFreedom(mainTable.rows[k].ErrorSourceDegFreedom,
                                    mainTable.rows[k].ErrorSourceTypeBFlag))
            t[k] = kA;
    }
    for (int k : {4, 5, 7, 8})
        t[k] = valuedB(mainTable, k);
    if (mainTable.rows[6].ErrorSourceStdUncertainty > 0.0) {
        GetOperatorUncertaintyType(sources.operatorWorksheet, operatorDegreesOfFreedom, t[6]);
        // A u typed into the row, with no worksheet behind it, is Type B.
        if (t[6].isEmpty())
            t[6] = kB;
    } else {
        // An operator row without an uncertainty is cleared without a look at the worksheet, and
        // the operator's degrees of freedom are not recomputed.
        t[6].clear();
    }
    t[9] = environmentType(sources.environment, mainTable);
    t[10] = stressType(sources.stress, mainTable);
    // Has to be set before the equipment list test below, which may copy this label over the one
    // already given to row 1.
    t[11] = userDefinedType(sources.root, mainTable);
    // The user-defined result passed on as the measuring parameter's standard.
    if (mainTable.EquipmentListCount[1] != 0)
        t[1] = t[11];
    QStringList types;
    for (int k = 0; k < 12; ++k)
        types << t[k];
    return types;
}

// The result holds references into analysis and copies nothing, so it must not outlive it.
MainTableTypeSources mainTableTypeSourcesOf(const Analysis& analysis) {
    return {.mainTable = analysis.mainTable,
            .subjectParameter = analysis.records.SUParameter,
            .measuringParameter = analysis.records.MTEParameter,
            .operatorWorksheet = analysis.operatorWorksheet,
            .environment = analysis.environment,
            .stress = analysis.stress,
            .root = analysis.root};
}

QStringList AssignUncertaintyTypes(const Analysis& analysis, Session& session, int count,
                                   const QString& screenName) {
    // The only branch that hands session members over for writing; the module branch merely reads
    // CurrentModule.
    if (screenName == Screen::MainScreen)
        return AssignMainTableUncertaintyTypes(mainTableTypeSourcesOf(analysis),
                                               session.ComponentUncertaintyType,
                                               session.OperatorDegreesOfFreedom);
    if (screenName == Screen::UserErrorWorksheet)
        return userWorksheetTypes(analysis, count);
    if (screenName == Screen::SystemModules)
        return systemModuleTypes(analysis, session.CurrentModule, count);
    if (screenName == Screen::ShippingErrorWorksheet)
        return stressWorksheetTypes(analysis, count);
    if (screenName == Screen::DataReductionWorksheet)
        return fixedTypes(count, kB);
    // This worksheet has six fixed rows, so count is ignored, as it is for the environment
    // worksheet.
    if (screenName == Screen::DataAcquisitionWorksheet)
        return fixedTypes(6, kB);
    if (screenName == Screen::AncillaryErrorWorksheet)
        return environmentWorksheetTypes(analysis);
    return {};
}

QStringList ModuleUncertaintyTypes(const Analysis& analysis, int module, int count) {
    return systemModuleTypes(analysis, module, count);
}

// For "", "B", "A" the empty row is skipped, "B" becomes the reference and "A" differs, which
// gives "A,B". A list without a single type returns an empty string.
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
