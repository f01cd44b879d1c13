#pragma once
// The interpreter's shortcut for arithmetic on numbers: a subtree made only
// of Double and Long operands, + - * / ^, unary minus and the numeric
// built-ins runs from a flat postfix list on a stack of plain numbers, with
// constant parts computed once when the code is compiled.
//
// The shortcut never raises an error and never decides anything the tree
// would decide differently: any value or result it does not handle exactly
// as the tree does (a text, Empty, a Boolean, a division by zero, an
// overflow) makes it give up, and the tree is evaluated as before. Only
// subtrees without calls of procedures or objects (or Rnd) are flattened,
// so giving up repeats no side effect.
// Internal to the script engine.

#include <vector>

#include "platform/script/ScriptAst.h"

namespace script {

// Marks the numeric subtrees of every expression in the block and gives each
// outermost one its postfix list.
void compileFastPaths(Block& block);
void compileFastPaths(Expr& expression);

// Runs e.fast; false when the shortcut gives up (out is then untouched).
bool runFastPath(const Expr& e, const ScriptValue* globals, const ScriptValue* frame,
                 ScriptValue& out);
// The leading statements of a block that give a top-level variable
// arithmetic with a program on Doubles.
std::vector<DoubleAssignment> doubleAssignments(const Block& top);
// Runs a program on Doubles; false when it gives up (out is then untouched).
bool runDoubleProgram(const DoubleProgram& program, const ScriptValue* globals,
                      const ScriptValue* frame, double& out);

// A program on Doubles run again and again where one variable alone changes
// between the runs, as a derivative's halvings change one: the steps that
// read it, directly or through other steps, run each time; the others are
// computed once from the other variables, and again when one of them holds
// another value. Each step that runs is the program's own on the same
// operands, so the result is the program's, bit for bit, and it gives up
// where the program would.
class VaryingDoubleProgram {
public:
    VaryingDoubleProgram() = default;
    // Not usable for a program that reads a procedure's variables, is too
    // long to keep each step's result, or does not read the global at slot.
    VaryingDoubleProgram(const DoubleProgram& program, int slot);
    bool usable() const { return varying_ >= 0; }
    // The program's value with the variable at value and the others as
    // globals holds them; others: whether those may have changed since the
    // last run. False when the program would give up (out is then untouched).
    bool run(const ScriptValue* globals, bool others, double value, double& out);

private:
    bool takeOthers(const ScriptValue* globals);

    int varying_ = -1;  // its register
    // The other variables: register and place in bytes.
    std::vector<std::pair<int, int>> others_;
    DoubleProgram fixed_;    // the steps that do not read it, each result kept
    DoubleProgram varies_;   // the steps that do
    std::vector<int> fixedResults_;  // the registers fixed_ writes
    std::vector<double> registers_;
    bool known_ = false;  // the other variables were read
    bool fixedOk_ = false;
};

}  // namespace script
