#pragma once
// The parsed form of a script, shared by the parser and the evaluator. Names
// are resolved when a chunk of code is parsed, so a run touches no name table.

#include <QString>
#include <cmath>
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

// x ^ y. A square is the product, rounded once, as compiled code has it.
inline double power(double x, double y) {
    return y == 2.0 ? x * x : std::pow(x, y);
}

using BuiltinFn = ScriptValue (*)(std::span<ScriptValue> args);

struct Builtin {
    const char* name;
    int minArgs;
    int maxArgs;
    BuiltinFn fn;
};

struct Procedure;

// The one-operand functions, in the same order in both lists below: the
// list for doubles takes them from the other by their offset from Neg.
#define SCRIPT_FAST_FUNCTIONS Neg, Abs, Atn, Cos, Sin, Tan, Exp, Log, Sqr, Fix, Int

// The numeric shortcut: a subtree of arithmetic on numbers, flattened into
// postfix order and run without building values (see ScriptFastPath.h).
enum class FastOp : std::uint8_t {
    Constant,
    Global,
    Local,
    Add,
    Sub,
    Mul,
    Div,
    Pow,
    SCRIPT_FAST_FUNCTIONS,
    Sgn,
    CDbl
};

struct FastInstr {
    FastOp op = FastOp::Constant;
    // An operator whose last operand is a constant or a variable carries it
    // (kind Constant, Global or Local in operand) instead of a step of its own.
    bool fused = false;
    FastOp operand = FastOp::Constant;
    bool isLong = false;  // a constant that is a Long
    int slot = -1;        // Global, Local
    double value = 0.0;   // Constant
};

// The same list for runs where every variable holds a Double, as a program
// on registers of plain doubles: each variable it reads is loaded once before
// the first step, each constant has a register of its own, and each operator
// reads its operands' registers and writes its result to a register of the
// stack's depth, so a step moves no values about.
// Each operator also comes in forms that take an operand from the step just
// before it (its left operand: AccA, its right one: AccB, a function's: Acc),
// which the run keeps in a register of the processor.
// A form that ends in Pass keeps its result in that register alone, for the
// step after it.
#define SCRIPT_DOUBLE_BINARY(name) \
    name, name##AccA, name##AccB, name##Pass, name##AccAPass, name##AccBPass
#define SCRIPT_DOUBLE_UNARY(name) name, name##Acc, name##Pass, name##AccPass
enum class DoubleOp : std::uint8_t {
    SCRIPT_DOUBLE_BINARY(Add),
    SCRIPT_DOUBLE_BINARY(Sub),
    SCRIPT_DOUBLE_BINARY(Mul),
    SCRIPT_DOUBLE_BINARY(Div),
    SCRIPT_DOUBLE_BINARY(Pow),
    SCRIPT_DOUBLE_UNARY(Neg),
    SCRIPT_DOUBLE_UNARY(Abs),
    SCRIPT_DOUBLE_UNARY(Atn),
    SCRIPT_DOUBLE_UNARY(Cos),
    SCRIPT_DOUBLE_UNARY(Sin),
    SCRIPT_DOUBLE_UNARY(Tan),
    SCRIPT_DOUBLE_UNARY(Exp),
    SCRIPT_DOUBLE_UNARY(Log),
    SCRIPT_DOUBLE_UNARY(Sqr),
    SCRIPT_DOUBLE_UNARY(Fix),
    SCRIPT_DOUBLE_UNARY(Int),
    End,
    EndPass  // the result of the last step
};
#undef SCRIPT_DOUBLE_UNARY
#undef SCRIPT_DOUBLE_BINARY

struct DoubleInstr {
    const void* step = nullptr;  // where the run's code for op begins
    DoubleOp op = DoubleOp::End;
    std::uint8_t to = 0, a = 0, b = 0;
    std::uint8_t check = 0;  // 1, 2: test the left, the right operand for a value out of range
};

struct DoubleProgram {
    // Registers: the stack's depths first, then the variables (the top
    // level's, then the frame's), then the constants.
    static constexpr int kRegisters = 256;
    std::uint8_t temporaries = 0;  // the stack's depths
    // The variables read: their places in the top level's and the frame's
    // values, in bytes.
    std::vector<int> globals, locals;
    std::vector<double> constants;
    std::vector<DoubleInstr> code;  // ends with End; empty when there is no program
    std::uint8_t result = 0;
    bool empty() const { return code.empty(); }
};

// A statement "name = arithmetic" at the top level, run from its program.
struct DoubleAssignment {
    int slot = -1;
    int line = 0;
    const DoubleProgram* program = nullptr;
};

enum class ExprKind : std::uint8_t {
    Constant,
    Global,       // slot in the engine's globals
    Local,        // slot in the running procedure's frame
    Unary,        // op, a
    Binary,       // op, a, b
    CallBuiltin,  // builtin, args
    CallProc,     // proc, args
    CallMember,   // object, member, args
    Undefined,    // a call of a variable or an object: raises 13 when run
    UnknownFunction,  // a call of a name that nothing defines: raises 35 naming it when run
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
    bool numeric = false;  // the subtree is arithmetic that the shortcut can run
    // Set on the outermost numeric operator of a subtree; a run that meets a
    // value outside the shortcut's reach evaluates the tree instead.
    std::vector<FastInstr> fast;
    DoubleProgram fastDouble;  // empty when the list gives a Long
};

// The left operands a flat sum or product hangs down, top first, gathered so
// that a walk over them costs no stack; gives the leftmost operand.
template <typename Chain>
const Expr* gatherLeftChain(const Expr& e, Chain& chain) {
    const Expr* leftmost = &e;
    while (leftmost->kind == ExprKind::Binary) {
        chain.append(leftmost);
        leftmost = leftmost->a.get();
    }
    return leftmost;
}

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
    // Local variables the body reads but gives a value nowhere (no
    // assignment, For, Dim, Const or ByRef argument): Empty whenever read.
    std::vector<QString> neverAssigned;
};

}  // namespace script
