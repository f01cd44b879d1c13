#pragma once
// How other windows open the correlation worksheet, without its window class.
#include <QString>

#include "model/analysis/StateGroups.h"

struct WorksheetServices;
class QWidget;

// Opens the worksheet modally in the context given (CorrelationContext
// becomes it), after the opener has set the preselected pair; true when it
// closed with its changes kept. A cancel still leaves ErrorFlag set, which an
// opener clears.
bool ShowCorrelationWorksheet(const StateGroups& groups, const WorksheetServices& services,
                              QWidget* parent, const QString& context);

// The operator bias worksheet's Correlation command up to its own display:
// the operator pair preselected, the worksheet shown; true when the changes
// were kept, and then CorrelationCoefficient holds OperatorCorrelation.
// ErrorFlag is clear afterwards either way.
bool OpenOperatorCorrelation(const StateGroups& groups, const WorksheetServices& services,
                             QWidget* parent);

// The openers' check of their sources: with fewer than two, "At least two
// error sources are needed to establish a correlation." and false.
bool EnoughSourcesToCorrelate(int sourceCount);
