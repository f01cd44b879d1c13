#pragma once
// Our interpreter of the script-language subset that equations use, in place
// of the script control.
//
// The subset: numbers, strings, Empty, True/False; variables (names ignore
// case); assignment; + - * / \ ^ Mod & with the language's precedence (^ left
// to right and above a unary minus, so 2^3^2 = 64 and -2^2 = -4); comparisons
// = <> < <= > >=; Not And Or Xor Eqv Imp; If/ElseIf/Else/End If in block and
// one-line form; For/Next with Step; Do/Loop with While or Until at either
// end; While/Wend; Exit For/Do/Sub/Function; Dim, Const, Option Explicit;
// Sub and Function with ByVal/ByRef parameters; Call; comments (' and Rem);
// ":" between statements; " _" continues a line; the built-in functions that
// equations use (Abs, Atn, Cos, Exp, Fix, Int, Log, Rnd, Round, Sgn, Sin, Sqr,
// Tan, CDbl, CInt, CLng, CSng, CStr, CBool, IsNumeric, Len, Left, Mid, ...);
// and named objects with methods. There is no object creation (Set, New,
// CreateObject), no arrays, no file or process access.
//
// Code is parsed once into a resolved tree and can be run many times; its
// arithmetic on numbers is also kept as a flat list with constant parts
// computed (ScriptFastPath.h). Each
// entry point (Execute, Run, Eval, ExecuteStatement) runs under a step budget:
// a statement, a loop turn or a call is one step, and a script that exceeds
// the budget ends with error StepBudgetExceeded instead of hanging. Failures
// never throw out of the engine: the entry point returns false (or nothing)
// and Error() holds the number, description and line, as the script
// control's error object did.
//
// Typical use by an equation host:
//
//     ScriptEngine engine;
//     engine.AddObject("Output", &DisplayClassInstance(), true);
//     engine.AddObject("Math", &MathFunctionsInstance(), true);
//     int code = engine.Compile("y = a*Sin(b) + c");       // once
//     for (...) {
//         engine.ClearVariables();                          // fresh state
//         engine.SetVariable("a", 2.0); ...                 // bind by name
//         if (!engine.Execute(code)) report(engine.Error());
//         double y = engine.Variable("y").toDouble();
//     }
//
// Named objects must be added before the code that uses them is compiled.

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "platform/script/ScriptObject.h"
#include "platform/script/ScriptValue.h"

// The error object of the last failed call.
struct ScriptError {
    int Number = 0;       // 0 when the last call succeeded
    QString Description;  // "Division by zero", "Expected 'Then'"
    int Line = 0;         // line within the code chunk (from 1); 0 when unknown
    int Column = 0;       // column of a syntax error (from 1); 0 for run-time errors
    QString Source;       // "Syntax error" or "Runtime error"
    QString Text;         // the text of the line of a syntax error
    void Clear() { *this = ScriptError(); }
};

class ScriptEngine {
public:
    static constexpr qint64 kDefaultStepBudget = 10'000'000;
    // The longest code accepted. A host's program is its equation fields (at
    // most 32767 characters each) and a line per variable row; longer code,
    // as from a damaged file, is refused before it is read.
    static constexpr qsizetype kMaxCodeLength = 1024 * 1024;

    ScriptEngine();
    ~ScriptEngine();
    ScriptEngine(const ScriptEngine&) = delete;
    ScriptEngine& operator=(const ScriptEngine&) = delete;

    // Publishes an object under a name (not owned; it must outlive the
    // engine's use of it). With addMembers, scripts call its members without
    // the object's name as well ("Show a, b" as "Output.Show a, b").
    void AddObject(const QString& name, ScriptObject* object, bool addMembers = true);

    // Parses a chunk of code and enters its procedures; returns the chunk's
    // handle, or -1 with Error() set. Top-level statements are not run yet.
    int Compile(const QString& code);
    // Runs the top-level statements of a compiled chunk.
    bool Execute(int chunk);
    // Compile followed by Execute, as the script control's AddCode.
    bool AddCode(const QString& code);
    // Calls a Sub or Function by name; a Function's value goes to result.
    bool Run(const QString& procedure, const QList<ScriptValue>& args = {},
             ScriptValue* result = nullptr);
    // The value of an expression ("=" compares here). Parsed texts are kept,
    // so evaluating the same text again does not parse it again.
    std::optional<ScriptValue> Eval(const QString& expression);
    // Runs one or more statements given as text (kept like Eval's texts).
    bool ExecuteStatement(const QString& statements);

    // An expression compiled once for a host that evaluates it many times
    // with new values: it may read only variables the engine knows already
    // and call only built-in functions other than Rnd and Randomize, so that
    // an evaluation adds no name and does nothing besides giving its value.
    // Returns its handle, or -1 (nothing added) for any other expression or
    // one that does not parse. reads: the slots of the variables it reads.
    int CompileExpression(const QString& expression, QList<int>* reads = nullptr);
    // Its value over the variables as they are now; false with Error() set.
    bool EvaluateExpression(int expression, ScriptValue& value);
    // The same expression evaluated again and again where the variable at
    // slot alone changes between the evaluations (a derivative's steps): what
    // does not depend on it is computed again only when another variable
    // holds another value. Returns its handle, or -1 where there is none to
    // be had (it stays so: ask once).
    int VaryingExpression(int expression, int slot);
    // Sets the variable to value, as SetVariable, and gives the value
    // EvaluateExpression would give now, bit for bit. False, with nothing
    // told, where that one would not be a finite Double of the arithmetic
    // shortcut: the caller evaluates it as usual.
    bool EvaluateVarying(int varying, double value, double& result);

    const ScriptError& Error() const { return error_; }

    // The local variables of a procedure that its body reads but never gives
    // a value (a misspelt name reads as Empty, which counts as 0); empty for
    // an unknown procedure.
    QStringList NeverAssignedVariables(const QString& procedure) const;

    // Variables at the top level. A name set here counts as declared under
    // Option Explicit.
    void SetVariable(const QString& name, const ScriptValue& value);
    // The value of a variable; Empty when the engine does not know the name.
    ScriptValue Variable(const QString& name) const;
    bool HasVariable(const QString& name) const;
    // Every top-level variable the engine knows, in the order first seen.
    QStringList VariableNames() const;
    // Slot access for hosts that bind the same names many times.
    int VariableSlot(const QString& name);
    void SetVariable(int slot, const ScriptValue& value);
    const ScriptValue& Variable(int slot) const;
    // Every variable back to Empty; code, procedures and objects stay.
    void ClearVariables();
    // Drops code, procedures, variables, kept texts and objects.
    void Reset();

    void SetStepBudget(qint64 steps) { stepBudget_ = steps > 0 ? steps : 1; }
    qint64 StepBudget() const { return stepBudget_; }
    // Steps used by the last entry point.
    qint64 StepsUsed() const { return steps_; }

    // True when text can be a variable name: a letter, then letters, digits
    // or "_", at most 255 characters, and not a word of the language.
    static bool IsIdentifier(const QString& text);
    // True for the words of the language (If, Dim, Mod, To, ...), ignoring case.
    static bool IsReservedWord(const QString& word);
    // True when the engine already gives the name a meaning: a built-in
    // function (Sin, Log, ...), a named object or a global member of one
    // ("Output", "ShowParameter", "Math", "Tanh"), ignoring case. A variable
    // of that name would not be seen by the equations.
    bool DefinesName(const QString& name) const;
    // A string literal that reads back as text: quotes doubled, line breaks
    // and other control characters written with Chr().
    static QString QuoteString(const QString& text);
    // A numeric literal that reads back as the same double.
    static QString NumberLiteral(double value);

    struct Impl;

private:
    std::unique_ptr<Impl> d_;
    ScriptError error_;
    qint64 stepBudget_ = kDefaultStepBudget;
    qint64 steps_ = 0;
    friend struct Impl;
};
