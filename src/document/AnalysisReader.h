#pragma once
#include <QString>

// Reads an analysis file into the freshly reset analysis. On failure it tells
// the user why and sets ErrorFlag; it never clears ErrorFlag.
void ReadAnalysisFile(const QString& path);
