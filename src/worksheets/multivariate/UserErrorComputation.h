#pragma once
// The numbers of the user-defined error source: the combination of the
// included root variables into the combined standard uncertainty and its
// effective degrees of freedom (the coefficients come from
// core/PartialDerivative). Plain data in and out.
#include <QList>
#include <QString>
#include <functional>

#include "core/PartialDerivative.h"
#include "platform/script/ScriptEngine.h"

// One root variable as the combination reads it.
struct RootComponentInput {
    bool included = false;
    double stdUncertainty = 0.0;  // in the variable's nominal units
    double coefficient = 0.0;
    double degreesOfFreedom = 0.0;  // 0 or less: infinite
};

struct RootCombination {
    QList<double> components;  // c x u per row, with its sign; 0 for an excluded row
    double combinedUncertainty = 0.0;
    // Whole effective degrees of freedom (halves to even); 0 for infinite
    // or when no row is included. 5000 or more counts as infinite as well.
    double degreesOfFreedom = 0.0;
    int includedRows = 0;
    // The correlations give a negative variance: no combined value.
    bool negativeVariance = false;
    // The components square beyond the largest number: no combined value.
    bool overflow = false;
};

// correlation(i, j), rows from 1 and i < j: the coefficient between rows i and j.
RootCombination CombineRootVariables(const QList<RootComponentInput>& rows,
                                     const std::function<double(int i, int j)>& correlation);

// What ReCalc says of an equation that has no value: the interpreter's
// description and number, and for an error of the grammar where it lies.
QString EquationFailureText(const ScriptError& error);
