#pragma once
// The two objects that every equation host publishes to its script engine:
// `DisplayClass` as "Output", the only way a running script hands results
// back, and `MathFunctions` as "Math", the mathematical functions that the
// script language lacks. Both are added with their members global, so a
// script writes "ShowParameter x" as well as "Output.ShowParameter x".

#include <QString>
#include <functional>
#include <optional>

#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"
#include "platform/script/ScriptObject.h"

class ScriptEngine;
struct ParameterRecord;

// What "Output" writes, and what its limit captions read: the number format
// (which the limit evaluation sets) and the units of the parameter being
// edited.
struct ScriptOutputs {
    QString& limitFormat;
    const ParameterRecord& parameter;
    QString& lowerCaption;
    QString& upperCaption;
    double& lowerLimit;
    double& upperLimit;
    double& parameterValue;
    double& coefficientValue;
};
// The session's script results.
ScriptOutputs scriptOutputsOf(Session& session);

// "Output": Clear, Show, ShowParameter, ShowCoefficient. Results go to
// ScriptLowerLimit, ScriptUpperLimit, ScriptParameterValue and
// ScriptCoefficientValue; the limit captions to OrdaneLowerLimitCaption and
// OrdaneUpperLimitCaption, which the specification worksheet shows.
class DisplayClass final : public ScriptObject {
public:
    enum Member { Clear, Show, ShowParameter, ShowCoefficient, MemberCount };

    int memberIndex(const QString& name) const override;
    ScriptValue invoke(int member, std::span<ScriptValue> args) override;

    // Where the members write the script results.
    void bindOutputs(const ScriptOutputs& outputs) { outputs_.emplace(outputs); }

private:
    std::optional<ScriptOutputs> outputs_;
};

// Receives a refusal at the moment a script meets it; the script goes on.
using RefusalReceiver = std::function<void(const Refusal&)>;

// "Math": 23 one-argument functions returning a double. A refused argument
// is handed to the host's receiver and gives 0; an arithmetic failure that no
// check guards (the logarithm of a negative number, ...) ends the script with
// a run-time error.
class MathFunctions final : public ScriptObject {
public:
    enum Member {
        Arccos,
        Arcsin,
        Arccsc,
        Cot,
        Csc,
        Sec,
        Factorial,
        Sinh,
        Log10,
        Cosh,
        Arccosh,
        Arccot,
        Arccoth,
        Arccsch,
        Arcsec,
        Arcsech,
        Arcsinh,
        Atnh,
        Clg,
        Coth,
        Csch,
        Sech,
        Tanh,
        MemberCount
    };

    int memberIndex(const QString& name) const override;
    ScriptValue invoke(int member, std::span<ScriptValue> args) override;

    // The member's value for x, as a script gets it (may raise ScriptException);
    // each refusal on the way goes to tell as it is met.
    static double evaluate(int member, double x, const RefusalReceiver& tell);
    // The member names in their interface order.
    static const char* memberName(int member);

    // Where the members' refusals go.
    void bindRefusalReceiver(RefusalReceiver tell) { tell_ = std::move(tell); }

private:
    RefusalReceiver tell_;
};

DisplayClass& DisplayClassInstance();
MathFunctions& MathFunctionsInstance();

// Publishes "Output" and "Math" with their members global; Math's refusals go
// to tell.
void addEquationObjects(ScriptEngine& engine, Session& session, RefusalReceiver tell);
// The same, the results going to outputs.
void addEquationObjects(ScriptEngine& engine, const ScriptOutputs& outputs, RefusalReceiver tell);
