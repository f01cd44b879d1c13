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

}  // namespace script
