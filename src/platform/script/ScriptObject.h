#pragma once
// A named object that a host publishes to its scripts ("Output", "Math").
// Members are found by name once, when code is parsed, and then called by
// index.

#include <QString>
#include <span>

#include "platform/script/ScriptValue.h"

class ScriptObject {
public:
    virtual ~ScriptObject() = default;
    // The index of the member with this name, ignoring case; -1 when there is none.
    virtual int memberIndex(const QString& name) const = 0;
    // Calls a member. The arguments are the script's values (a member may
    // change them; the caller's variables do not see it). A member ends the
    // script with a run-time error by throwing ScriptException
    // (raiseScriptError).
    virtual ScriptValue invoke(int member, std::span<ScriptValue> args) = 0;
};
