#pragma once
// The degrees-of-freedom texts and distribution names of the worksheet and
// system reports, each report with its own words and formats; whether a value
// is infinite is decided by core/DegreesOfFreedom alone.
#include <QString>
#include <optional>

// Operator bias summary: OperatorDegreesOfFreedom (stored plus one) less one
// in format; nothing (no line) for 1 or less; "Infinite" for 5000 or more.
std::optional<QString> OperatorDegreesOfFreedomText(double stored, const QString& format);

// Environment table cell: the stored value less one in its format; empty for
// 1 or less; "Infinite" for 5000 or more.
QString EnvironmentParameterDegreesOfFreedom(double stored, const QString& format);
// Environment summary: the stored value less one in "#,##0", or "Infinite".
QString EnvironmentTotalDegreesOfFreedom(double stored);

// Stress event cell: the stored value less one in "#,##0"; empty when infinite.
QString StressEventDegreesOfFreedom(double stored);
// The total's text when no worksheet shows it: the infinity sign or the
// stored value less one in "#,##0".
QString StressTotalDegreesOfFreedomText(double stored);

// A root variable's cell (degrees of freedom as such): "inf" for 0 or less
// or 4999 and more when it has an uncertainty, else empty; a whole value as
// it is, a fractional one rounded in "#,##0".
QString RootVariableDegreesOfFreedom(double dof, double stdUncertainty);

// The system's line: "#,##0.00" below 5000, "Infinite" from 5000; 0 or less
// "Infinite" with an output uncertainty, else empty.
QString SystemDegreesOfFreedom(double dof, double outputUncertainty);
// A module output's (and the system input's): "#,##0.00" when finite, as the
// system's degrees of freedom show on screen, else "Infinite".
QString ModuleOutputDegreesOfFreedom(double dof);
// A module row's cell: "##0" when finite, "inf" from 5000; 0 or less "inf"
// with an uncertainty, else empty.
QString ModuleRowDegreesOfFreedom(double dof, double stdUncertainty);

// The distribution cell of the worksheet reports from the stored degrees of
// freedom: "Student's t" when finite, else "Uniform" at exactly 100 %
// confidence, else "Normal".
QString StoredDistributionName(double stored, double confidence);
