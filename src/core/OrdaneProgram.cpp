/*
 * Turns a worksheet's variable rows, equation section and limit equations into one script, runs it
 * and formats the limits it leaves. EvaluateOrdaneLimits drives the rest: it checks the precision,
 * takes the right sides of the equations, vets the section, prepares the engine, vets the names,
 * builds the program and runs Main. The results come back through ScriptOutputs, whose format,
 * captions and limits the evaluation itself also writes. buildOrdaneProgram and ordaneErrorPlace
 * share one line layout, so a change to the order or number of program lines must be made in both.
 * The functions near the end serve the precision box and the mirrored lower equation.
 */
#include "core/OrdaneProgram.h"

#include <QRegularExpression>
#include <cmath>

#include "core/EquationText.h"
#include "core/EquationTextDetail.h"
#include "core/ScriptObjects.h"
#include "model/analysis/Session.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kIllegalEntry = QStringLiteral("Illegal Entry");

// Removes spaces only; a leading tab stays. ordaneErrorPlace measures the length removed here to
// turn a program column back into the typed column.
QString withoutLeadingBlanks(const QString& s) {
    qsizetype b = 0;
    while (b < s.size() && s[b] == ' ')
        ++b;
    return s.mid(b);
}

// Trimmed, and every line break at the end removed.
QString trimmedEquation(const QString& text) {
    // Spaces go first, then the line breaks, so blanks standing just before a final line break are
    // kept. ordaneSectionLines and ordaneErrorPlace both start from this text, which keeps their
    // line counts comparable.
    QString t = equationtext::trimSpaces(text);
    while (t.endsWith(kCrLf))
        t.chop(2);
    return t;
}

// The text without comments and without string constants, for a look at its words.
QString codeWithoutTextsAndComments(const QString& section) {
    // A small state machine over the characters. Each quote mark becomes a blank, so that words on
    // either side of a string do not run together: x = "End Sub" ' Sub leaves just x, the equals
    // sign and blanks. A doubled quote inside a string toggles twice and so leaves the state as it
    // was.
    QString out;
    bool quoted = false;
    bool comment = false;
    for (QChar c : section) {
        if (c == '\r' || c == '\n') {
            // Strings and comments end with their line, so an unclosed quote cannot hide a
            // procedure word on the next line.
            quoted = comment = false;
            out += c;
            continue;
        }
        // Tested before the quote mark, because a quote inside a comment must not open a string.
        // The apostrophe is tested after the quoted state for the same reason: inside a string it
        // starts no comment.
        if (comment)
            continue;
        if (c == '"') {
            quoted = !quoted;
            out += ' ';
            continue;
        }
        if (quoted)
            continue;
        if (c == '\'') {
            comment = true;
            continue;
        }
        out += c;
    }
    return out;
}

}  // namespace

QString limitTypeText(OrdaneLimitType type) {
    switch (type) {
        case OrdaneLimitType::SingleSidedUpper:
            return QStringLiteral("Single-Sided Upper");
        case OrdaneLimitType::SingleSidedLower:
            return QStringLiteral("Single-Sided Lower");
        case OrdaneLimitType::TwoSided:
            break;
    }
    return QStringLiteral("Two-Sided");
}

// limitTypeOfCategory searches these spellings to read a category back, so changing one here also
// changes which stored categories are recognised.
QString toleranceCategoryText(OrdaneLimitType type) {
    switch (type) {
        case OrdaneLimitType::SingleSidedUpper:
            return QStringLiteral("SingleSidedUpper");
        case OrdaneLimitType::SingleSidedLower:
            return QStringLiteral("SingleSidedLower");
        case OrdaneLimitType::TwoSided:
            break;
    }
    return QStringLiteral("Two-Sided");
}

std::optional<OrdaneLimitType> limitTypeOfCategory(const QString& category) {
    // Compares with the very texts that toleranceCategoryText writes, so the two directions cannot
    // drift apart. The match is exact, including case.
    for (OrdaneLimitType t : {OrdaneLimitType::TwoSided, OrdaneLimitType::SingleSidedUpper,
                              OrdaneLimitType::SingleSidedLower}) {
        if (category == toleranceCategoryText(t))
            return t;
    }
    return std::nullopt;
}

bool IsOrdaneProgramName(const QString& name) {
    // The variable lines stand inside EvaluateFormula, so a row called xL1 would assign to that
    // procedure's own parameter, and one called pi would replace the constant. Case is ignored, so
    // PI is caught too.
    for (const char* own : {"Main", "EvaluateFormula", "Show", "xL1", "xL2", "pi"}) {
        if (name.compare(QLatin1String(own), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

std::optional<Refusal> ordaneNameRefusal(const ScriptEngine& engine, const QString& name) {
    if (!ScriptEngine::IsIdentifier(name))
        return Refusal{kIllegalEntry,
                       QStringLiteral("\"") + name +
                           QStringLiteral("\" cannot name a variable: a name begins with a "
                                          "letter, holds only letters, digits and \"_\", and is "
                                          "not a word of the equation language."),
                       MsgIcon::Exclamation};
    // DefinesName knows "Output" and "Math" only once they have been added to the engine, so the
    // caller must do that before it checks names.
    if (IsOrdaneProgramName(name) || engine.DefinesName(name))
        return Refusal{kIllegalEntry,
                       QStringLiteral("\"") + name +
                           QStringLiteral("\" is a name that the limit equations already use "
                                          "for a function, a constant or a procedure.  Please "
                                          "choose another name."),
                       MsgIcon::Exclamation};
    return std::nullopt;
}

std::optional<Refusal> ordaneSectionRefusal(const QString& section) {
    if (IsEquationTooLong(section))
        return Refusal{kIllegalEntry,
                       QStringLiteral("The equation section is too long: it may hold at most "
                                      "%1 characters.")
                           .arg(MaxEquationLength),
                       MsgIcon::Exclamation};
    // Finds whole words, so a variable such as subtotal is not taken for Sub.
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    QString previous;
    for (const QRegularExpressionMatch& m :
         word.globalMatch(codeWithoutTextsAndComments(section))) {
        const QString w = m.captured().toLower();
        const bool procedure = w == QLatin1String("sub") || w == QLatin1String("function") ||
                               w == QLatin1String("class") || w == QLatin1String("property");
        // The word before decides: "Exit Sub" passes because it merely leaves the procedure, while
        // "End Sub" and a bare "Sub" are refused.
        if (procedure && previous != QLatin1String("exit"))
            return Refusal{kIllegalEntry,
                           QStringLiteral("The equation section cannot begin or end a procedure "
                                          "(Sub, Function): its statements run inside the "
                                          "procedure that computes the limits."),
                           MsgIcon::Exclamation};
        previous = w;
    }
    return std::nullopt;
}

// The name on the left is not checked, since buildOrdaneProgram writes its own left side: "Y = a +
// b" gives "a + b". Only the first "=" splits, so a comparison further right stays in the
// expression.
LimitEquationSide takeLimitEquation(const QString& equation) {
    const QString text = trimmedEquation(equation);
    const qsizetype eq = text.indexOf('=');
    if (eq < 0)
        return {text.isEmpty() ? LimitEquationSide::Kind::Blank : LimitEquationSide::Kind::Improper,
                QString()};
    return {LimitEquationSide::Kind::Ready, equationtext::trimSpaces(text.mid(eq + 1))};
}

std::optional<QStringList> ordaneSectionLines(const QString& section) {
    // Both kinds of line break become a single "\r", the two-character one first; the other way
    // round it would turn into two breaks and add empty lines.
    QString text = trimmedEquation(section);
    text.replace(kCrLf, QStringLiteral("\r"));
    text.replace('\n', '\r');
    // A leading comment line may hold "=" (' load = 5); it is no statement.
    while (text.contains('\'') && text.indexOf('=') > text.indexOf('\'')) {
        // Drops the first line and looks again. With "' load = 5" above "F = 2" the mark is at 0
        // and the "=" at 7, so the first line goes; "F = 2" has no mark and the loop ends. A
        // comment without any "=" after it gives index -1 and is kept.
        const qsizetype end = text.indexOf('\r');
        if (end < 0)
            return std::nullopt;
        text = text.mid(end + 1);
    }
    QStringList lines;
    if (text.isEmpty())
        return lines;
    const QStringList parts = text.split('\r');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString line = withoutLeadingBlanks(parts[i]);
        // Lines are kept one for one, empty ones included, because ordaneErrorPlace counts them.
        lines << (i + 1 == parts.size() ? equationtext::trimSpaces(line) : line);
    }
    return lines;
}

QString ordaneVariableLine(const OrdaneVariable& variable) {
    // The literal's form decides how the script sees the value: "2.5" becomes a number, "abc" a
    // quoted string, and a blank value 0, so that the row still counts as assigned.
    const QString value = equationtext::trimSpaces(variable.value);
    QString literal;
    if (value.isEmpty())
        literal = QStringLiteral("0");
    else if (isNumericText(value))
        literal = ScriptEngine::NumberLiteral(TextNumber(value));
    else
        literal = ScriptEngine::QuoteString(value);
    return equationtext::trimSpaces(variable.name) + QStringLiteral(" = ") + literal;
}

QString buildOrdaneProgram(const QList<OrdaneVariable>& variables, const QStringList& sectionLines,
                           const QString& upperExpression, const QString& lowerExpression) {
    // These six lines are the ones ordaneErrorPlace skips as kHeadLines. pi is set outside the
    // procedures, so that EvaluateFormula can read it.
    QStringList lines = {QStringLiteral("pi = 3.14159265358979"),
                         QStringLiteral("Sub Main()"),
                         QStringLiteral("EvaluateFormula xL1, xL2"),
                         QStringLiteral("Show xL1, xL2"),
                         QStringLiteral("End Sub"),
                         QStringLiteral("Sub EvaluateFormula(xL1, xL2)")};
    // One line per variable, placed before the section so that its statements can use the values
    // and also overwrite them.
    for (const OrdaneVariable& v : variables)
        lines << ordaneVariableLine(v);
    lines << sectionLines;
    // The upper limit comes first; ordaneErrorPlace relies on this order to name the equation at
    // fault.
    lines << QStringLiteral("L2 = ") + upperExpression << QStringLiteral("L1 = ") + lowerExpression;
    lines << QString() << QStringLiteral("xL1 = L1") << QStringLiteral("xL2 = L2")
          << QStringLiteral("End Sub");
    return lines.join(kCrLf) + kCrLf;
}

QString ordaneUnknownVariablesText(const QStringList& names, const QStringList& belowBlankRow) {
    // The number of names steers the wording: one gives "has" and "it", several give "have" and
    // "them".
    const bool one = names.size() == 1;
    QString text = QStringLiteral("The equations use %1, which %2 no value.")
                       .arg(names.join(QStringLiteral(", ")),
                            one ? QStringLiteral("has") : QStringLiteral("have")) +
                   kCrLf;
    if (!belowBlankRow.isEmpty())
        return text + QStringLiteral(
                          "The variable table is read down to its first row without "
                          "a name; %1 below it.")
                          .arg(belowBlankRow.join(QStringLiteral(", ")) +
                               (belowBlankRow.size() == 1 ? QStringLiteral(" stands")
                                                          : QStringLiteral(" stand")));
    return text +
           QStringLiteral("Enter %1 in the variable table or assign %1 in the equation section.")
               .arg(one ? QStringLiteral("it") : QStringLiteral("them"));
}

QString ordaneErrorPlace(const ScriptError& error, const QString& section,
                         const QList<OrdaneVariable>& variables, int sectionLineCount) {
    // The program's own lines before the variables: pi, Main (four lines) and
    // the head of EvaluateFormula.
    constexpr int kHeadLines = 6;
    const int nv = int(variables.size());
    int line = error.Line - kHeadLines;
    if (line >= 1 && line <= nv)
        return QStringLiteral("In variable %1 (row %2 of the variable table)")
            .arg(variables[line - 1].name)
            .arg(line);
    line -= nv;
    if (line >= 1 && line <= sectionLineCount) {
        // Leading comment lines were left out of the program; the lines kept
        // lost their leading blanks.
        QString text = trimmedEquation(section);
        // The same normalising as in ordaneSectionLines, but with the leading comment lines left
        // in, so that the difference in line counts is the number dropped.
        text.replace(kCrLf, QStringLiteral("\r"));
        text.replace('\n', '\r');
        const QStringList typed = text.split('\r');
        // With 5 typed lines of which 3 were kept, the second line kept is shown as 5 - 3 + 2 = 4.
        const int shown = int(typed.size()) - sectionLineCount + line;
        QString place = QStringLiteral("In line %1 of the equation section").arg(shown);
        if (error.Column > 0 && shown >= 1 && shown <= typed.size()) {
            const QString& original = typed[shown - 1];
            const qsizetype blanks = original.size() - withoutLeadingBlanks(original).size();
            place += QStringLiteral(", column %1").arg(error.Column + blanks);
        }
        return place;
    }
    line -= sectionLineCount;
    const QString column =
        error.Column > 0 ? QStringLiteral(", column %1").arg(error.Column) : QString();
    if (line == 1)
        return QStringLiteral("In the upper limit equation") + column;
    if (line == 2)
        return QStringLiteral("In the lower limit equation") + column;
    // Reached for lines of the head or after the two equations, where just the raw program line
    // can be given.
    return QStringLiteral("In line %1 of the limit program").arg(error.Line) + column;
}

OrdaneLimitResult EvaluateOrdaneLimits(Session& session, ScriptEngine& engine,
                                       const OrdaneLimitInputs& inputs) {
    return EvaluateOrdaneLimits(scriptOutputsOf(session), engine, inputs);
}

OrdaneLimitResult EvaluateOrdaneLimits(const ScriptOutputs& out, ScriptEngine& engine,
                                       const OrdaneLimitInputs& inputs) {
    OrdaneLimitResult result;
    // The precision is handled first, and a refused one does not stop the evaluation: the format
    // is emptied, the flag set, and the program still runs. A caller must therefore read errorFlag
    // beside the outcome, which may yet be Shown.
    const int decimals = ordanePrecisionOf(inputs.precisionText);
    if (std::optional<Refusal> refusal = ordanePrecisionRefusal(decimals)) {
        // Told by the window, which tells it once however often it evaluates.
        result.mathRefusals.push_back(*refusal);
        out.limitFormat.clear();
        result.errorFlag = true;
    } else {
        out.limitFormat = DecimalFormat(decimals);
    }

    // A side that is not needed keeps the expression "0", so the program has both assignments for
    // each limit type. A two-sided evaluation needs both equations even when symmetric, although
    // the lower value is then replaced by the mirrored upper one.
    const bool upperNeeded = inputs.limitType != OrdaneLimitType::SingleSidedLower;
    const bool lowerNeeded = inputs.limitType != OrdaneLimitType::SingleSidedUpper;
    QString upperExpression = QStringLiteral("0"), lowerExpression = QStringLiteral("0");
    // Sets the outcome itself when it returns false, so that the caller only has to return the
    // result. A blank equation is no error: it ends the evaluation without a message.
    const auto take = [&result](const QString& equation, const QString& improper,
                                QString& expression) {
        const LimitEquationSide side = takeLimitEquation(equation);
        if (side.kind == LimitEquationSide::Kind::Blank) {
            result.outcome = OrdaneLimitResult::Outcome::Silent;
            return false;
        }
        if (side.kind == LimitEquationSide::Kind::Improper) {
            result.outcome = OrdaneLimitResult::Outcome::Refused;
            result.refusal = Refusal{kProgramTitle, improper, MsgIcon::None};
            return false;
        }
        expression = side.expression;
        return true;
    };
    // The upper equation is taken first and a failure returns at once, so two improper equations
    // give one message, about the upper.
    if (upperNeeded && !take(inputs.upperEquation, kUpperImproperText, upperExpression))
        return result;
    if (lowerNeeded && !take(inputs.lowerEquation, kLowerImproperText, lowerExpression))
        return result;

    if ((result.refusal = ordaneSectionRefusal(inputs.section))) {
        result.outcome = OrdaneLimitResult::Outcome::Refused;
        return result;
    }
    const std::optional<QStringList> sectionLines = ordaneSectionLines(inputs.section);
    // The outcome is still Silent here, its initial value.
    if (!sectionLines)
        return result;

    // Reset comes first so that nothing of an earlier program remains, then the objects are added,
    // because the name check below asks the engine what it defines. "Math" reports its refusals
    // into this result while the program runs.
    engine.Reset();
    addEquationObjects(engine, out,
                       [&result](const Refusal& r) { result.mathRefusals.push_back(r); });
    engine.SetStepBudget(kOrdaneStepBudget);

    QList<OrdaneVariable> variables;
    for (const OrdaneVariable& v : inputs.variables) {
        const QString name = equationtext::trimSpaces(v.name);
        // The first blank name ends the table. Names further down are left out of the program and
        // looked up again below if the equations use them.
        if (name.isEmpty())
            break;
        if ((result.refusal = ordaneNameRefusal(engine, name))) {
            result.outcome = OrdaneLimitResult::Outcome::Refused;
            return result;
        }
        variables.push_back({name, v.value});
    }

    result.program = buildOrdaneProgram(variables, *sectionLines, upperExpression, lowerExpression);
    // Cleared because the captions are copied into the result even when the run fails; texts from
    // an earlier evaluation would otherwise show up there.
    out.lowerCaption.clear();
    out.upperCaption.clear();
    // Used both for code the engine does not accept and for a run that stops. It passes the
    // accepted variables, not the input rows, since those are the lines in the program.
    const auto engineFailed = [&] {
        result.outcome = OrdaneLimitResult::Outcome::Failed;
        result.error = engine.Error();
        result.errorText =
            result.error.Description + kCrLf +
            ordaneErrorPlace(result.error, inputs.section, variables, int(sectionLines->size()));
        result.errorFlag = true;
        return result;
    };
    if (!engine.AddCode(result.program))
        return engineFailed();
    // A misspelt or missing name would read as 0 and give a wrong limit.
    const QStringList unknown = engine.NeverAssignedVariables(QStringLiteral("EvaluateFormula"));
    // Stops before Main runs. The search starts where the accepted variables end, at the blank
    // row: with rows a, blank, b and an equation using b, variables holds one entry and b is found
    // in the third row. Without a blank row there is nothing left to search.
    if (!unknown.isEmpty()) {
        QStringList below;
        for (qsizetype i = variables.size(); i < inputs.variables.size(); ++i) {
            const QString name = equationtext::trimSpaces(inputs.variables[i].name);
            for (const QString& u : unknown)
                if (name.compare(u, Qt::CaseInsensitive) == 0 && !below.contains(u))
                    below << u;
        }
        result.outcome = OrdaneLimitResult::Outcome::Failed;
        result.errorText = ordaneUnknownVariablesText(unknown, below);
        result.errorFlag = true;
        return result;
    }
    const bool ran = engine.Run(QStringLiteral("Main"));
    // Copied before the check of the run, so a program that stops partway still returns the
    // captions it had set.
    result.lowerDisplay = out.lowerCaption;
    result.upperDisplay = out.upperCaption;
    if (!ran)
        return engineFailed();

    const QString units = equationtext::trimSpaces(inputs.toleranceUnits);
    // The blank belongs to the suffix, so limits without units get no trailing space.
    const QString suffix = units.isEmpty() ? QString() : QLatin1Char(' ') + units;
    const auto shown = [&out, &suffix](double value) {
        return formatNumber(value, out.limitFormat) + suffix;
    };
    switch (inputs.limitType) {
        case OrdaneLimitType::TwoSided:
            // The sign of the mirrored value is settled by the next step: an upper limit of 0.5
            // gives -0.5, and one of -0.5 gives 0.5 and then -0.5 again. An entered lower limit of
            // 0.2 likewise becomes -0.2.
            if (inputs.symmetric)
                out.lowerLimit = -out.upperLimit;
            result.upperDisplay = shown(out.upperLimit);
            // A two-sided lower limit is never above the nominal value.
            out.lowerLimit = -std::fabs(out.lowerLimit);
            result.lowerDisplay = shown(out.lowerLimit);
            break;
        // A single-sided limit keeps its sign, and the display of the other side stays as the
        // program's caption left it.
        case OrdaneLimitType::SingleSidedUpper:
            result.upperDisplay = shown(out.upperLimit);
            break;
        case OrdaneLimitType::SingleSidedLower:
            result.lowerDisplay = shown(out.lowerLimit);
            break;
    }
    // Read after the switch, so that the numbers carry the same sign changes as the displays.
    result.upper = out.upperLimit;
    result.lower = out.lowerLimit;
    result.outcome = OrdaneLimitResult::Outcome::Shown;
    return result;
}

std::optional<QString> mirroredLowerLimitEquation(const QString& upperEquation) {
    const qsizetype eq = upperEquation.indexOf('=');
    if (eq < 0)
        return std::nullopt;
    // The parentheses make the minus apply to the whole expression; without them "a + b" would be
    // mirrored as -a + b.
    return equationtext::trimSpaces(upperEquation.left(eq + 1)) + QStringLiteral(" - (") +
           equationtext::trimSpaces(upperEquation.mid(eq + 1)) + QStringLiteral(")");
}

int ordaneLoadPrecision(int limitDisplayDigits, int unitDigitOffset) {
    if (limitDisplayDigits == 0)
        return 3;
    // 2 digits with an offset of -3 show 5 decimals; 4 digits with an offset of 6 would give -2
    // and show 0.
    return std::max(limitDisplayDigits - unitDigitOffset, 0);
}

int ordanePrecisionOf(const QString& text) {
    const double n = localeFreeValue(text);
    // Keeps the value within 16 bits before the cast, which is undefined for a double that does
    // not fit an int. A NaN is not below 0 and so becomes 32767, which ordanePrecisionRefusal then
    // refuses.
    if (!std::isfinite(n) || std::fabs(n) > 32767)
        return n < 0 ? -32768 : 32767;
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(n));
}

std::optional<Refusal> ordanePrecisionRefusal(int decimals) {
    // 29 is the largest precision accepted.
    if (decimals < 30)
        return std::nullopt;
    return Refusal{kProgramTitle,
                   QStringLiteral("Uncertainty units are too small relative to the nominal units."),
                   MsgIcon::None};
}

int ordaneUnitDigitOffset(const QString& area, const QString& nominalUnits,
                          const QString& toleranceUnits, double nominalRatio, double toleranceRatio,
                          double nominalValue) {
    const QString ppm = QStringLiteral("ppm");
    // Tested before the tolerance units, so ppm on both sides gives 0.
    if (nominalUnits == ppm || area == QLatin1String("None") || area.isEmpty())
        return 0;
    if (toleranceUnits == ppm) {
        // Avoids the division by zero below. Otherwise a nominal value of 10 gives log10(100000) =
        // 5, and one of 0.5 gives about 6.3, rounded to 6.
        if (nominalValue == 0)
            return 6;
        return static_cast<int>(std::nearbyint(std::log10(1e6 / std::fabs(nominalValue))));
    }
    // Stays 0 when either multiplier is zero or negative, where the logarithm could not be used.
    // Multipliers 1 and 0.001 give 3.
    double x = 0;
    if (nominalRatio > 0 && toleranceRatio > 0)
        x = std::log10(nominalRatio / toleranceRatio);
    if (!std::isfinite(x))
        return 0;
    // Multipliers stored in single precision put the logarithm of an exact
    // decade a hair off the integer: -2.9999999 is still -3, not -2.
    if (const double whole = std::nearbyint(x); std::fabs(x - whole) < 1e-6)
        x = whole;
    // The two signs round differently: 2.6 becomes 3, but -2.6 is cut to -2. That is why
    // near-integers must be snapped first.
    return x > 0 ? static_cast<int>(std::nearbyint(x)) : static_cast<int>(std::trunc(x));
}
