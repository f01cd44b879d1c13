#pragma once
// What a value typed into the main table does: the edit procedures run on each
// change of a cell (they validate, store and derive the row's other columns at
// once), the commits when the active cell leaves it (they re-show the row and
// recombine the total). Rows 1 to 13 as in the grid; row r is entry r - 1.
#include <QString>
#include <optional>

#include "core/CombinedUncertainty.h"
#include "model/analysis/StateGroups.h"

class MainScreenView;

enum class EntryKind { NonNegative, Confidence };
// The typed number, or nothing when the text is not a number or is out of
// range (negative; a confidence of 100 or more; above about 3.2e76, where the
// combination of the rows would overflow).
std::optional<double> typedEntry(const QString& text, EntryKind kind);
// The number a cell shows, or nothing for "infinite", empty or other text.
std::optional<double> shownNumber(const QString& text);
// "Illegal Entry": the typed text is refused and the cell shows its old text.
void refuseEntry(MainScreenView& view, int row, int col, const QString& typed);

// The edits return false when they refused the entry.
bool EditStdUncertaintyCell(const StateGroups& groups, MainScreenView& view, int row,
                            const QString& typed);
void CommitStdUncertaintyCell(const StateGroups& groups, MainScreenView& view, int row);
bool EditErrorLimitsCell(const StateGroups& groups, MainScreenView& view, int row,
                         const QString& typed);
void CommitErrorLimitsCell(const StateGroups& groups, MainScreenView& view, int row);
bool EditConfidenceCell(const StateGroups& groups, MainScreenView& view, int row,
                        const QString& typed);
void CommitConfidenceCell(const StateGroups& groups, MainScreenView& view, int row);
// IncludeInTotal[row - 1] already holds the new state.
void ApplyIncludeInTotal(const StateGroups& groups, MainScreenView& view, int row);

// u from the limits L at the confidence in percent by the working record's
// distribution into u (left for a confidence of 0); it sets the flag and tells
// the message the cosine's limit solution leaves.
void uncertaintyByShape(const StateGroups& groups, double L, double pct, double& u);

// The coverage factor of a worksheet-defined row for the confidence p in
// percent: Student's t for finite degrees of freedom, else normal, or for the
// two bias rows the parameter's distribution.
double rowCoverageFactor(const StateGroups& groups, int row, double pct);
// Shows row's standard uncertainty (column 3) or its limits (column 5).
void showRowUncertainty(const StateGroups& groups, MainScreenView& view, int row);
void showRowLimits(const StateGroups& groups, MainScreenView& view, int row);
// The total computed, and the cells of what it returned kept in the view's
// ShownTotal (a result not written leaves them); the view shows nothing yet.
CombinedUncertaintyResult combineTotal(const StateGroups& groups, MainScreenView& view);
// Recombines the total and shows its standard uncertainty, limits and degrees of freedom.
void recombineTotal(const StateGroups& groups, MainScreenView& view);
