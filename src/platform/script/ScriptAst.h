#pragma once
// The parsed form of a script, shared by the parser and the evaluator. Names
// are resolved when a chunk of code is parsed, so a run touches no name table.

#include <QString>
#include <memory>
#include <span>
#include <vector>

#include "platform/script/ScriptValue.h"

class ScriptObject;

namespace script {

enum class Op : std::uint8_t {
    Add,
    Sub,
    Mul,
    Div,
    IntDiv,
    Mod,
    Pow,
    Concat,
    Eq,
    Ne,
    Lt,
    Le,
    Gt,
    Ge,
    And,
    Or,
    Xor,
    Eqv,
    Imp,
    Neg,
    Not
};

using BuiltinFn = ScriptValue (*)(std::span<ScriptValue> args);

struct Builtin {
    const char* name;
    int minArgs;
    int maxArgs;
    BuiltinFn fn;
};

struct Procedure;

enum class ExprKind : std::uint8_t {
    Constant,
    Global,       // slot in the engine's globals
    Local,        // slot in the running procedure's frame
    Unary,        // op, a
    Binary,       // op, a, b
    CallBuiltin,  // builtin, args
    CallProc,     // proc, args
    CallMember,   // object, member, args
    Undefined,    // a call of a name that is nothing callable: raises 13 when run
    Name,         // before resolution: name [.memberName] [(args)]
};

struct Expr {
    Expr() = default;
    Expr(const Expr&) = delete;
    Expr& operator=(const Expr&) = delete;
    // A long sum hangs down the left operands: taken apart in a loop.
    ~Expr() {
        std::unique_ptr<Expr> n = std::move(a);
        while (n) {
            std::unique_ptr<Expr> next = std::move(n->a);
            n.reset();
            n = std::move(next);
        }
    }
    ExprKind kind = ExprKind::Constant;
    Op op = Op::Add;
    bool checkDeclared = false;  // Option Explicit: raises 500 when run
    int slot = -1;
    int member = -1;
    int line = 0;
    // The evaluator's recursion for the subtree: the chain of left operands of
    // binary operators is walked in a loop and does not count. Bounded so that
    // evaluation cannot exhaust the stack.
    int height = 1;
    ScriptValue constant;
    std::unique_ptr<Expr> a, b;
    std::vector<std::unique_ptr<Expr>> args;
    const Builtin* builtin = nullptr;
    Procedure* proc = nullptr;
    ScriptObject* object = nullptr;
    QString name;         // for messages and resolution
    QString memberName;   // Name: the member after a dot
    bool called = false;  // Name: written with an argument list or as a call statement
};

enum class StmtKind : std::uint8_t {
    Assign,  // target (Global/Local expr), value
    Call,    // expr
    If,      // conditions[i] with blocks[i]; elseBlock
    For,     // target, from, to, step, body
    Do,      // condition (may be null), preTest, until, body
    ExitFor,
    ExitDo,
    ExitProc,
    Nop,
};

struct Stmt;
using Block = std::vector<std::unique_ptr<Stmt>>;

struct Stmt {
    StmtKind kind = StmtKind::Nop;
    int line = 0;
    bool preTest = false;
    bool until = false;
    std::unique_ptr<Expr> target, value, from, to, step, condition;
    std::vector<std::unique_ptr<Expr>> conditions;
    std::vector<Block> blocks;
    Block body;
    Block elseBlock;
    bool hasElse = false;
};

struct Procedure {
    QString name;
    bool isFunction = false;
    int paramCount = 0;
    std::vector<bool> byRef;  // per parameter
    int frameSize = 0;        // parameters, then the result (functions), then locals
    int resultSlot = -1;
    Block body;
    int chunk = 0;
};

}  // namespace script
