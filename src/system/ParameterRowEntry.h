#pragma once
// A parameter row of a system module entered in a view's grid: the typed
// standard uncertainty, confidence or ± limits is checked, stored with its
// format, and the other quantity follows (Student's t or the normal
// factor, the square root of 3 at 100 %). The views pass the row's cells as
// they show them and write back the texts these functions return.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"

struct ParameterRowCells {
    QString stdUncertainty;
    QString confidence;
    QString limits;
    QString coefficient;
    QString component;
};

enum class ParameterRowColumn { StdUncertainty, Confidence, Limits, Coefficient, Component };

// The format a typed value is stored with: the one that reproduces the typed
// text up to 1e7, "Scientific" above, "#,##0.000" for 0; below 1e-6 the
// exponent form of SignificantDigitsFormat with the typed digits.
QString TypedValueFormat(double value, const QString& typed);
// The component cell of a row: |c| u in the decimals of u's format or of the
// shortest format of the component, whichever has more (SignificantDigitsFormat,
// so that a component below 1e-6 shows its digits); blank when u <= 0 or the
// coefficient is 0.
QString ComponentText(double u, const QString& uFormat, double coefficient);

// The cells of row `row` of module m from its tables.
ParameterRowCells StoredParameterRowCells(const Analysis& analysis, int m, int row);

// The row's limits and confidence cells into its standard uncertainty. A
// negative limit or a confidence outside 0 to 100 is refused: the cell gets
// the stored value back and the conversion uses it. A confidence cell that
// shows the stored confidence stands for the stored value, unrounded. The
// result shows at least two significant digits.
Refusals LimitsToStandardUncertainty(Analysis& analysis, int m, int row, ParameterRowCells& cells);
// The row's stored standard uncertainty and its confidence cell into its
// limits. An uncertainty of 0 gives limits of 0 and an empty limits cell; a
// negative one is refused and nothing is computed. The confidence and the
// limits' digits as in LimitsToStandardUncertainty.
Refusals StandardUncertaintyToLimits(Analysis& analysis, int m, int row, ParameterRowCells& cells);

// A typed cell of row `row` of module m. A refused entry (no number, an
// uncertainty, limits or component of 0 or less, a confidence outside 0 to
// 100) leaves the tables and `cells` as they were; an empty uncertainty,
// limits or component cell clears the row's values, an empty confidence
// stores 0. Otherwise the value is stored with its format, the entry flags
// are set, and the conversion runs. A typed component stores u = component /
// |c|, with a coefficient of 0 taken as 1 (and stored so).
Refusals EnterParameterRowValue(Analysis& analysis, int m, int row, ParameterRowColumn column,
                                const QString& typed, ParameterRowCells& cells);

// Names of an equation written into a view's name column (rows 1 to 30):
// each free row of the used block takes a name, the last free row first,
// then rows after it. A name already present (blanks around it or another
// letter case do not count: the equation language does not tell them apart)
// and the module input variable are left out.
struct AddedParameters {
    std::vector<int> rows;  // the rows written, in the order of the names
    QStringList notPlaced;  // names for which no row was left
};
AddedParameters AddParametersFromEquation(QStringList& names, const QStringList& variables,
                                          const QString& inputVariable);
// The message for names that found no row; empty when all were placed.
std::optional<Refusal> NotPlacedParametersRefusal(const AddedParameters& added);

inline const QString kSigmaRefusalText =
    QStringLiteral("Standard deviation must be greater than zero.");
inline const QString kSigmaRefusalTitle = QStringLiteral("Inappropriate Sigma");
inline const QString kLimitsRefusalText = QStringLiteral("Limits must be greater than zero.");
inline const QString kLimitsRefusalTitle = QStringLiteral("Inappropriate Confidence Limits");
inline const QString kConfidenceRefusalText =
    QStringLiteral("Confidence must be >= zero and <= 100.");
inline const QString kConfidenceRefusalTitle = QStringLiteral("Inappropriate Confidence Level");
inline const QString kCoefficientRefusalText = QStringLiteral("The coefficient must be a number.");
// An entry beyond the range of a number in the uncertainty, limits,
// confidence or component column.
inline const QString kRowValueOutOfRangeText =
    QStringLiteral("The entry is too large: it lies beyond the range of a number.");
inline const QString kCoefficientRefusalTitle = QStringLiteral("Invalid Coefficient");
inline const QString kComponentRefusalText =
    QStringLiteral("Uncertainty component must be greater than zero.");
inline const QString kComponentRefusalTitle = QStringLiteral("Inappropriate Component");
