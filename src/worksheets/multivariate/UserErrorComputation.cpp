/*
 * Works on plain values only. The component of each included row is its uncertainty times its
 * coefficient; their squares and pairwise correlation terms give a variance whose root is the
 * combined value, and the same components with their degrees of freedom go to the
 * Welch-Satterthwaite formula. A separate function words a script error for the user.
 */
#include "worksheets/multivariate/UserErrorComputation.h"

#include <cmath>
#include <vector>

#include "core/CombinedUncertainty.h"

RootCombination CombineRootVariables(const QList<RootComponentInput>& rows,
                                     const std::function<double(int i, int j)>& correlation) {
    RootCombination out;
    const qsizetype n = rows.size();
    out.components = QList<double>(n, 0.0);
    std::vector<double> components, dof;
    for (qsizetype i = 0; i < n; ++i) {
        if (!rows[i].included)
            continue;
        out.components[i] = rows[i].stdUncertainty * rows[i].coefficient;
        components.push_back(out.components[i]);
        dof.push_back(rows[i].degreesOfFreedom);
        ++out.includedRows;
    }
    // Each pair enters once, doubled. Components 3 and 4 with correlation 0.5 give 9 + 16 + 2 x
    // 0.5 x 12 = 37, so about 6.08. Without a correlation function only the squares count.
    double variance = 0.0;
    for (qsizetype i = 0; i < n; ++i) {
        if (!rows[i].included)
            continue;
        const double x = out.components[i];
        variance += x * x;
        for (qsizetype j = i + 1; j < n; ++j) {
            if (rows[j].included && correlation)
                variance += 2.0 * correlation(int(i + 1), int(j + 1)) * x * out.components[j];
        }
    }
    // Correlations that give a negative variance are no consistent set: no value.
    out.negativeVariance = variance < 0.0;
    // Components whose squares sum beyond the largest number: no value either.
    out.overflow = !std::isfinite(variance);
    out.combinedUncertainty =
        out.negativeVariance || out.overflow ? 0.0 : std::sqrt(variance);
    // Components without finite degrees of freedom leave the sum infinite.
    const double v = out.includedRows < 1 ? 0.0 : welchSatterthwaite(components, dof);
    out.degreesOfFreedom = std::nearbyint(v);
    return out;
}

QString EquationFailureText(const ScriptError& error) {
    QString where;
    if (error.Source == QLatin1String("Syntax error") && error.Column > 0) {
        QString line = error.Text;
        // Only trailing space goes: leading space stays in the quoted line so that the column
        // still points at the right character.
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        where = line.trimmed().isEmpty()
                    ? QStringLiteral(" at character %1").arg(error.Column)
                    : QStringLiteral(" at character %1 of \"%2\"").arg(error.Column).arg(line);
    }
    return QStringLiteral("The equation could not be evaluated: %1 (error %2)%3.")
        .arg(error.Description)
        .arg(error.Number)
        .arg(where);
}
