#pragma once
// The summary of another analysis as the error-source worksheet imports it:
// its sixteen items as texts, and the check that its numbers read back here.
#include <QString>
#include <array>

#include "model/AnalysisTypes.h"

// Items 1 to 16 in their stored order (index 0 is item 1): the
// identification, the area and units, the nominal and estimated values,
// the total row's type, standard uncertainty, confidence, limits and
// degrees of freedom (the symbol font's infinity sign becomes ours), and
// the error distribution "Normal".
std::array<QString, 16> SummaryImportTexts(const AnalysisSummaryRecord& summary);

// A number as the program shows it under the separators in use: digits in
// groups of three between thousands separators, at most one decimal
// separator, an optional sign and exponent. The empty text passes; "1,25"
// does not while "," groups thousands.
bool isShownNumberText(const QString& text);

// The summary's numbers (nominal and estimated value, standard uncertainty,
// confidence level from 0 to 100, error limits, degrees of freedom or the
// infinity sign) all read as numbers here. False for a summary written under
// other separators, whose texts would read as other values.
bool SummaryNumbersReadHere(const AnalysisSummaryRecord& summary);
