#pragma once
// The limit program of the equation worksheet: the grid's variables, the
// equation section and the two limit equations turned into one script whose
// procedure Main hands L1 and L2 to "Output", and its evaluation into the
// two limit displays. Plain data in, plain data out; the window reads its
// controls into OrdaneLimitInputs and writes the result back.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"
#include "platform/script/ScriptEngine.h"

struct ScriptOutputs;

enum class OrdaneLimitType { TwoSided, SingleSidedUpper, SingleSidedLower };

// "Two-Sided", "Single-Sided Upper", "Single-Sided Lower" (the worksheet's
// own words), and the record's "Two-Sided", "SingleSidedUpper",
// "SingleSidedLower"; nothing for any other category.
QString limitTypeText(OrdaneLimitType type);
QString toleranceCategoryText(OrdaneLimitType type);
std::optional<OrdaneLimitType> limitTypeOfCategory(const QString& category);

// One grid row as the user typed it: column 1 and column 3.
struct OrdaneVariable {
    QString name;
    QString value;
};

struct OrdaneLimitInputs {
    // Rows 1 to the last named one, in order; a row with a blank name ends
    // the list.
    QList<OrdaneVariable> variables;
    QString section;  // plain text of the equation section, lines by "\r\n"
    QString upperEquation, lowerEquation;
    OrdaneLimitType limitType = OrdaneLimitType::TwoSided;
    bool symmetric = false;
    QString precisionText;   // the precision box's text
    QString toleranceUnits;  // shown behind the limits
};

// The messages of the limit equations.
inline const QString kUpperImproperText = QStringLiteral(
    "Upper limit equation is improperly stated.  Correct form is variable = expression.");
inline const QString kLowerImproperText = QStringLiteral(
    "Lower limit equation is improperly stated.  Correct form is variable = expression.");

// The names the limit program gives a meaning of its own.
bool IsOrdaneProgramName(const QString& name);
// Why a grid row cannot name a variable; nothing when it can. The engine
// tells the names it defines itself (functions, "Output", "Math").
std::optional<Refusal> ordaneNameRefusal(const ScriptEngine& engine, const QString& name);
// Why the equation section cannot go into the limit program; nothing when
// it can: too long, or a procedure of its own (Sub, Function, End Sub), which
// would take statements out of the procedure that computes the limits.
std::optional<Refusal> ordaneSectionRefusal(const QString& section);

// The right side of a limit equation: trimmed, line breaks at the end
// removed, the text after the first "=". Empty: no "=" in an empty text;
// nothing at all for a text without "=" (the improper case).
struct LimitEquationSide {
    enum class Kind { Blank, Improper, Ready } kind = Kind::Blank;
    QString expression;
};
LimitEquationSide takeLimitEquation(const QString& equation);

// The section's lines for the program: leading comment lines whose comment
// mark stands before their first "=" dropped; each line without its leading
// blanks (the last also without trailing ones). Nothing when the section
// comes down to one such comment line: no program runs then.
std::optional<QStringList> ordaneSectionLines(const QString& section);

// The assignment line of one variable: the name, " = " and the value (a
// number as a literal, an empty value 0, any other text a quoted string).
QString ordaneVariableLine(const OrdaneVariable& variable);

// The whole program, every line ending in "\r\n".
QString buildOrdaneProgram(const QList<OrdaneVariable>& variables, const QStringList& sectionLines,
                           const QString& upperExpression, const QString& lowerExpression);

struct OrdaneLimitResult {
    enum class Outcome {
        Shown,    // the program ran and the displays hold the limits
        Silent,   // an empty limit equation or a comment-only section: nothing shown
        Refused,  // refusal says why; nothing ran
        Failed    // the interpreter stopped; errorText says why
    };
    Outcome outcome = Outcome::Silent;
    QString upperDisplay, lowerDisplay;
    double upper = 0.0, lower = 0.0;  // the limits in tolerance units
    std::optional<Refusal> refusal;
    QString errorText;
    ScriptError error;
    QString program;        // what ran; empty when nothing did
    Refusals mathRefusals;  // told by "Math" while the program ran
    // What the window's error flag becomes: set by a precision of 30 or more
    // (its refusal is in mathRefusals) and by any Failed outcome.
    bool errorFlag = false;
};

// Where an error of the limit program stands, in the user's terms: a variable
// row, a line (and column) of the equation section as typed, or one of the
// limit equations.
QString ordaneErrorPlace(const ScriptError& error, const QString& section,
                         const QList<OrdaneVariable>& variables, int sectionLineCount);

// OK refused while the equations give no limits.
inline const QString kLimitsNotComputedTitle = QStringLiteral("Tolerance Limits Not Computed");
inline const QString kLimitsNotComputedText = QStringLiteral(
    "The equations give no tolerance limits, so none can be handed back. Correct them, or "
    "leave the worksheet with Cancel.");

// What the worksheet says when the equations read names that nothing sets;
// belowBlankRow: those of them in the grid below its first row without a name.
QString ordaneUnknownVariablesText(const QStringList& names, const QStringList& belowBlankRow);

// Steps one evaluation may take: a section that loops ends there.
constexpr qint64 kOrdaneStepBudget = 2'000'000;

// The evaluation of the COMPUTE command. The engine is reset and given
// "Output" and "Math" again, so only this program runs. The result's
// errorFlag tells what the evaluation leaves in the window's flag;
// ScriptLimitFormat, ScriptUpperLimit and
// ScriptLowerLimit are left as the program set them.
OrdaneLimitResult EvaluateOrdaneLimits(Session& session, ScriptEngine& engine,
                                       const OrdaneLimitInputs& inputs);
// The same over the script results the program writes.
OrdaneLimitResult EvaluateOrdaneLimits(const ScriptOutputs& outputs, ScriptEngine& engine,
                                       const OrdaneLimitInputs& inputs);

// The lower limit equation that mirrors the upper one: "L2 = a + b" gives
// "L2 = - (a + b)"; nothing without "=".
std::optional<QString> mirroredLowerLimitEquation(const QString& upperEquation);

// The precision shown at load: LimitDisplayDigits less the unit offset, at
// least 0, and 3 when no digits were stored.
int ordaneLoadPrecision(int limitDisplayDigits, int unitDigitOffset);
// The number at the start of the precision box's text, rounded half to even; 0 for none.
int ordanePrecisionOf(const QString& text);
// Why the limits cannot be shown with so many decimals (30 or more); nothing
// when they can.
std::optional<Refusal> ordanePrecisionRefusal(int decimals);

// The decimal-digit offset between nominal and tolerance units: 0 for nominal
// units "ppm" or no area; log10 of the ratio of the two multipliers for other
// tolerance units; for "ppm" log10(1e6 / |nominal|), 6 for a nominal of 0.
int ordaneUnitDigitOffset(const QString& area, const QString& nominalUnits,
                          const QString& toleranceUnits, double nominalRatio, double toleranceRatio,
                          double nominalValue);
