#pragma once
// The name of the error distribution that the reports print for an error
// source: "Normal", "Uniform", "Student's t", a distribution stored with a
// parameter or module row, or an empty text.
#include <QString>
#include <functional>
#include "model/analysis/StateGroups.h"

// typeName is one of the main table's twelve source types ("SU Bias" to
// "Multivariate"); any other text gives an empty name. Only reads the
// analysis.
QString ErrorSourceDistributionName(const Analysis& analysis, const Session& session,
                                    const QString& typeName);

// The distribution of a system module's output (slot 0 to 13) from its
// contributing rows; empty for a slot without one or out of range.
QString ModuleDistributionName(const Analysis& analysis, int module);

// The user-defined worksheet installs, while it is loaded, the reader of the
// degrees of freedom that it shows; an empty function removes it.
void setUserWorksheetDegreesOfFreedomReader(std::function<double()> reader);
