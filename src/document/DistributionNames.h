#pragma once
// The name of the error distribution that the reports print for an error
// source: "Normal", "Uniform", "Student's t", a distribution stored with a
// parameter or module row, or an empty text.
#include <QString>
#include <functional>
#include "model/analysis/StateGroups.h"

// typeName is one of the main table's twelve source types ("SU Bias" to
// "Multivariate") or "System Module" for the current module; any other text
// gives an empty name. Only reads the analysis.
QString ErrorSourceDistributionName(Analysis& analysis, Session& session, const QString& typeName);

// The user-defined worksheet installs, while it is loaded, the reader of the
// degrees of freedom that it shows; an empty function removes it.
void setUserWorksheetDegreesOfFreedomReader(std::function<double()> reader);
