#include "platform/script/ScriptFastPath.h"

#include <QVarLengthArray>
#include <climits>
#include <cmath>
#include <cstring>

namespace script {
namespace {

// Deeper postfix lists than this are left to the tree (their operands are
// still flattened on their own).
constexpr int kFastStack = 32;

struct Number {
    double d;
    // Non-zero for a Long, held exactly in d. As wide as d: a narrow flag
    // written alone and read back with its word stalls the store forwarding.
    std::int64_t isLong;
};

using Type = ScriptValue::Type;

bool isFastBinary(Op op) {
    return op == Op::Add || op == Op::Sub || op == Op::Mul || op == Op::Div || op == Op::Pow;
}

FastOp fastBinary(Op op) {
    switch (op) {
        case Op::Add:
            return FastOp::Add;
        case Op::Sub:
            return FastOp::Sub;
        case Op::Mul:
            return FastOp::Mul;
        case Op::Div:
            return FastOp::Div;
        default:
            return FastOp::Pow;
    }
}

// The built-in's shortcut, or Constant when it has none.
FastOp fastBuiltin(const Builtin* b) {
    static const struct {
        const char* name;
        FastOp op;
    } kTable[] = {{"abs", FastOp::Abs}, {"atn", FastOp::Atn}, {"cos", FastOp::Cos},
                  {"sin", FastOp::Sin}, {"tan", FastOp::Tan}, {"exp", FastOp::Exp},
                  {"log", FastOp::Log}, {"sqr", FastOp::Sqr}, {"fix", FastOp::Fix},
                  {"int", FastOp::Int}, {"sgn", FastOp::Sgn}, {"cdbl", FastOp::CDbl}};
    if (!b)
        return FastOp::Constant;
    for (const auto& entry : kTable) {
        if (std::strcmp(entry.name, b->name) == 0)
            return entry.op;
    }
    return FastOp::Constant;
}

bool load(const ScriptValue& v, Number& n) {
    if (v.type() == Type::Double) {
        n = {v.rawDouble(), false};
        return true;
    }
    if (v.type() == Type::Long) {
        n = {static_cast<double>(v.rawLong()), true};
        return true;
    }
    return false;
}

Number longOrDouble(qint64 v) {
    return {static_cast<double>(v), v >= INT32_MIN && v <= INT32_MAX};
}

// One operator on the top of the stack, as the tree's evaluation computes it;
// false where the tree would raise an error or the result is not a number.
// Inlined with a constant op, each case of the run's loop is its own code.
[[gnu::always_inline]] inline bool apply(FastOp op, Number* stack, int& sp) {
    if (op >= FastOp::Add && op <= FastOp::Pow) {
        const Number b = stack[--sp];
        Number& a = stack[sp - 1];
        double r;
        switch (op) {
            case FastOp::Add:
            case FastOp::Sub:
            case FastOp::Mul:
                if (a.isLong && b.isLong) {
                    const auto x = static_cast<qint64>(a.d), y = static_cast<qint64>(b.d);
                    a = longOrDouble(op == FastOp::Add ? x + y : op == FastOp::Sub ? x - y : x * y);
                    return true;
                }
                r = op == FastOp::Add ? a.d + b.d : op == FastOp::Sub ? a.d - b.d : a.d * b.d;
                break;
            case FastOp::Div:
                if (b.d == 0.0)
                    return false;
                r = a.d / b.d;
                break;
            default:
                r = power(a.d, b.d);
                break;
        }
        if (!std::isfinite(r))
            return false;
        a = {r, false};
        return true;
    }
    Number& a = stack[sp - 1];
    const double x = a.d;
    switch (op) {
        case FastOp::Neg:
            a = a.isLong ? longOrDouble(-static_cast<qint64>(x)) : Number{-x, false};
            return true;
        case FastOp::Abs:
            if (a.isLong && x != INT32_MIN)
                a = {std::fabs(x), true};
            else
                a = {std::fabs(x), false};
            return true;
        case FastOp::Atn:
            a = {std::atan(x), false};
            return true;
        case FastOp::Cos:
            a = {std::cos(x), false};
            return true;
        case FastOp::Sin:
            a = {std::sin(x), false};
            return true;
        case FastOp::Tan:
        case FastOp::Exp: {
            const double r = op == FastOp::Tan ? std::tan(x) : std::exp(x);
            if (!std::isfinite(r))
                return false;
            a = {r, false};
            return true;
        }
        case FastOp::Log:
            if (!(x > 0))
                return false;
            a = {std::log(x), false};
            return true;
        case FastOp::Sqr:
            if (x < 0)
                return false;
            a = {std::sqrt(x), false};
            return true;
        case FastOp::Fix:
            if (!a.isLong)
                a = {std::trunc(x), false};
            return true;
        case FastOp::Int:
            if (!a.isLong)
                a = {std::floor(x), false};
            return true;
        case FastOp::Sgn:
            a = {x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0), true};
            return true;
        case FastOp::CDbl:
            a.isLong = false;
            return true;
        default:
            return false;
    }
}

int operandCount(FastOp op) {
    if (op <= FastOp::Local)
        return 0;
    return op <= FastOp::Pow ? 2 : 1;
}

// Marks e and everything below it; true when e is numeric.
bool markNumeric(Expr& e) {
    switch (e.kind) {
        case ExprKind::Constant: {
            const Type t = e.constant.type();
            e.numeric =
                t == Type::Long || (t == Type::Double && std::isfinite(e.constant.rawDouble()));
            return e.numeric;
        }
        case ExprKind::Global:
        case ExprKind::Local:
            e.numeric = !e.checkDeclared;
            return e.numeric;
        case ExprKind::Binary: {
            // The left operands in a loop, as the evaluator walks them.
            QVarLengthArray<Expr*, 16> chain;
            Expr* leftmost = &e;
            while (leftmost->kind == ExprKind::Binary) {
                chain.append(leftmost);
                leftmost = leftmost->a.get();
            }
            bool ok = markNumeric(*leftmost);
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                const bool right = markNumeric(*(*it)->b);
                ok = ok && right && isFastBinary((*it)->op);
                (*it)->numeric = ok;
            }
            return ok;
        }
        default:
            break;
    }
    bool ok = true;
    if (e.a)
        ok = markNumeric(*e.a) && ok;
    if (e.b)
        ok = markNumeric(*e.b) && ok;
    for (auto& arg : e.args)
        ok = markNumeric(*arg) && ok;
    if (e.kind == ExprKind::Unary)
        e.numeric = ok && e.op == Op::Neg;
    else if (e.kind == ExprKind::CallBuiltin)
        e.numeric = ok && e.args.size() == 1 && e.builtin->minArgs <= 1 &&
                    e.builtin->maxArgs >= 1 && fastBuiltin(e.builtin) != FastOp::Constant;
    else
        e.numeric = false;
    return e.numeric;
}

// Appends a numeric subtree in postfix order, computing constant parts now.
// base is the stack below the subtree's value; false when the list would need
// more stack than the shortcut has.
bool flatten(const Expr& e, std::vector<FastInstr>& code, int base) {
    auto push = [&](FastInstr in) {
        const int n = operandCount(in.op);
        // Constant operands are computed now: the result is the same every run.
        if (n > 0 && static_cast<int>(code.size()) >= n) {
            bool constants = true;
            for (int k = 1; k <= n; ++k)
                constants = constants && code[code.size() - k].op == FastOp::Constant;
            if (constants) {
                Number stack[2];
                int sp = 0;
                for (int k = n; k >= 1; --k) {
                    const FastInstr& c = code[code.size() - k];
                    stack[sp++] = {c.value, c.isLong};
                }
                if (apply(in.op, stack, sp)) {
                    code.resize(code.size() - n);
                    FastInstr folded;
                    folded.value = stack[0].d;
                    folded.isLong = stack[0].isLong;
                    code.push_back(folded);
                    return;
                }
            }
        }
        if (n > 0 && code.back().op <= FastOp::Local) {
            const FastInstr last = code.back();
            code.pop_back();
            in.fused = true;
            in.operand = last.op;
            in.isLong = last.isLong;
            in.slot = last.slot;
            in.value = last.value;
        }
        code.push_back(in);
    };
    auto leaf = [&](const Expr& x) {
        FastInstr in;
        if (x.kind == ExprKind::Constant) {
            in.value =
                x.constant.type() == Type::Long ? x.constant.rawLong() : x.constant.rawDouble();
            in.isLong = x.constant.type() == Type::Long;
        } else {
            in.op = x.kind == ExprKind::Global ? FastOp::Global : FastOp::Local;
            in.slot = x.slot;
        }
        if (base + 1 > kFastStack)
            return false;
        push(in);
        return true;
    };
    switch (e.kind) {
        case ExprKind::Constant:
        case ExprKind::Global:
        case ExprKind::Local:
            return leaf(e);
        case ExprKind::Binary: {
            QVarLengthArray<const Expr*, 16> chain;
            const Expr* leftmost = gatherLeftChain(e, chain);
            if (!flatten(*leftmost, code, base))
                return false;
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                if (!flatten(*(*it)->b, code, base + 1))
                    return false;
                FastInstr in;
                in.op = fastBinary((*it)->op);
                push(in);
            }
            return true;
        }
        case ExprKind::Unary:
        case ExprKind::CallBuiltin: {
            if (!flatten(e.kind == ExprKind::Unary ? *e.a : *e.args[0], code, base))
                return false;
            FastInstr in;
            in.op = e.kind == ExprKind::Unary ? FastOp::Neg : fastBuiltin(e.builtin);
            push(in);
            return true;
        }
        default:
            return false;
    }
}

void attach(Expr& e);

// The list for runs on Doubles alone. With every variable a Double, each value
// that depends on a variable is a Double, so a list that reads a variable and
// has no Sgn (the one operator that makes a Long of a Double) ends in one.
std::vector<DoubleInstr> doubleList(const std::vector<FastInstr>& code) {
    std::vector<DoubleInstr> out;
    bool readsVariable = false;
    auto leaf = [&](FastOp kind, const FastInstr& in) {
        DoubleInstr d;
        d.op = kind == FastOp::Global  ? DoubleOp::Global
               : kind == FastOp::Local ? DoubleOp::Local
                                       : DoubleOp::Constant;
        d.slot = in.slot;
        d.value = in.value;
        readsVariable = readsVariable || kind != FastOp::Constant;
        return d;
    };
    for (const FastInstr& in : code) {
        if (in.op <= FastOp::Local) {
            out.push_back(leaf(in.op, in));
            continue;
        }
        if (in.op == FastOp::Sgn)
            return {};
        if (in.op <= FastOp::Pow) {
            // Add, AddConstant, AddGlobal, AddLocal, Sub, ... in that order.
            const int base = static_cast<int>(DoubleOp::Add) +
                             4 * (static_cast<int>(in.op) - static_cast<int>(FastOp::Add));
            DoubleInstr d = in.fused ? leaf(in.operand, in) : DoubleInstr{};
            d.op = static_cast<DoubleOp>(base + (in.fused ? 1 + static_cast<int>(in.operand) : 0));
            out.push_back(d);
            continue;
        }
        if (in.fused)
            out.push_back(leaf(in.operand, in));
        if (in.op == FastOp::CDbl)
            continue;
        DoubleInstr d;
        d.op = static_cast<DoubleOp>(static_cast<int>(DoubleOp::Neg) + static_cast<int>(in.op) -
                                     static_cast<int>(FastOp::Neg));
        out.push_back(d);
    }
    if (!readsVariable)
        return {};
    out.shrink_to_fit();
    return out;
}

// Gives a numeric operator its list; a bare constant or variable is read
// as fast by the tree.
void attachRoot(Expr& e) {
    if (e.kind != ExprKind::Binary && e.kind != ExprKind::Unary && e.kind != ExprKind::CallBuiltin)
        return;
    std::vector<FastInstr> code;
    if (flatten(e, code, 0)) {
        code.shrink_to_fit();
        e.fastDouble = doubleList(code);
        e.fast = std::move(code);
        return;
    }
    // Too deep for the shortcut's stack: its operands on their own.
    e.numeric = false;
    attach(e);
}

void attach(Expr& e) {
    if (e.numeric) {
        attachRoot(e);
        return;
    }
    if (e.kind == ExprKind::Binary) {
        // Down the left operands while they are not numeric; the first numeric
        // one is numeric all the way down.
        Expr* node = &e;
        while (node->kind == ExprKind::Binary && !node->numeric) {
            attach(*node->b);
            node = node->a.get();
        }
        attach(*node);
        return;
    }
    if (e.a)
        attach(*e.a);
    if (e.b)
        attach(*e.b);
    for (auto& arg : e.args)
        attach(*arg);
}

}  // namespace

void compileFastPaths(Expr& expression) {
    markNumeric(expression);
    attach(expression);
}

void compileFastPaths(Block& block) {
    for (auto& s : block) {
        for (auto* e : {&s->value, &s->from, &s->to, &s->step, &s->condition}) {
            if (*e)
                compileFastPaths(**e);
        }
        for (auto& c : s->conditions)
            compileFastPaths(*c);
        for (auto& b : s->blocks)
            compileFastPaths(b);
        compileFastPaths(s->body);
        compileFastPaths(s->elseBlock);
    }
}

namespace {

// Pushes a constant or a variable; false for a value the shortcut leaves.
[[gnu::always_inline]] inline bool pushOperand(FastOp kind, const FastInstr& in,
                                               const ScriptValue* globals, const ScriptValue* frame,
                                               Number* stack, int& sp) {
    switch (kind) {
        case FastOp::Global:
            return load(globals[in.slot], stack[sp++]);
        case FastOp::Local:
            return load(frame[in.slot], stack[sp++]);
        default:
            stack[sp++] = {in.value, in.isLong};
            return true;
    }
}

// The list on Doubles; false when a variable holds anything else or a step
// meets what the tree would refuse (checked once at the end: nothing a run
// computes after it is kept).
bool runDoubles(const std::vector<DoubleInstr>& code, const ScriptValue* globals,
                const ScriptValue* frame, double& out) {
    // The top of the stack stays in a register: a chain of operators on one
    // running value touches no memory but its operands.
    double a = 0.0;
    double below[kFastStack];
    int sp = 0;
    bool bad = false;
    auto variable = [](const ScriptValue& v, double& x) {
        x = v.rawDouble();
        return v.type() == Type::Double;
    };
    for (const DoubleInstr& in : code) {
        double b;
        switch (in.op) {
            case DoubleOp::Constant:
                below[sp++] = a;
                a = in.value;
                continue;
            case DoubleOp::Global:
                below[sp++] = a;
                if (!variable(globals[in.slot], a))
                    return false;
                continue;
            case DoubleOp::Local:
                below[sp++] = a;
                if (!variable(frame[in.slot], a))
                    return false;
                continue;
#define VELMORAN_DOUBLE_BINARY(name, result, refused) \
    case DoubleOp::name: \
        b = a; \
        a = below[--sp]; \
        goto name##Apply; \
    case DoubleOp::name##Constant: \
        b = in.value; \
        goto name##Apply; \
    case DoubleOp::name##Global: \
        if (!variable(globals[in.slot], b)) \
            return false; \
        goto name##Apply; \
    case DoubleOp::name##Local: \
        if (!variable(frame[in.slot], b)) \
            return false; \
        name##Apply : bad |= (refused); \
        a = (result); \
        bad |= !std::isfinite(a); \
        continue;
                VELMORAN_DOUBLE_BINARY(Add, a + b, false)
                VELMORAN_DOUBLE_BINARY(Sub, a - b, false)
                VELMORAN_DOUBLE_BINARY(Mul, a * b, false)
                VELMORAN_DOUBLE_BINARY(Div, a / b, b == 0.0)
                VELMORAN_DOUBLE_BINARY(Pow, power(a, b), false)
#undef VELMORAN_DOUBLE_BINARY
#define VELMORAN_DOUBLE_UNARY(name, result, refused) \
    case DoubleOp::name: \
        bad |= (refused); \
        a = (result); \
        continue;
                VELMORAN_DOUBLE_UNARY(Neg, -a, false)
                VELMORAN_DOUBLE_UNARY(Abs, std::fabs(a), false)
                VELMORAN_DOUBLE_UNARY(Atn, std::atan(a), false)
                VELMORAN_DOUBLE_UNARY(Cos, std::cos(a), false)
                VELMORAN_DOUBLE_UNARY(Sin, std::sin(a), false)
                VELMORAN_DOUBLE_UNARY(Log, std::log(a), !(a > 0))
                VELMORAN_DOUBLE_UNARY(Sqr, std::sqrt(a), a < 0)
                VELMORAN_DOUBLE_UNARY(Fix, std::trunc(a), false)
                VELMORAN_DOUBLE_UNARY(Int, std::floor(a), false)
#undef VELMORAN_DOUBLE_UNARY
            case DoubleOp::Tan:
            case DoubleOp::Exp:
                a = in.op == DoubleOp::Tan ? std::tan(a) : std::exp(a);
                bad |= !std::isfinite(a);
                continue;
        }
    }
    if (bad)
        return false;
    out = a;
    return true;
}

}  // namespace

bool runFastPath(const Expr& e, const ScriptValue* globals, const ScriptValue* frame,
                 ScriptValue& out) {
    if (!e.fastDouble.empty()) {
        double d;
        if (runDoubles(e.fastDouble, globals, frame, d)) {
            out = ScriptValue(d);
            return true;
        }
    }
    Number stack[kFastStack];
    int sp = 0;
    for (const FastInstr& in : e.fast) {
        switch (in.op) {
            case FastOp::Constant:
            case FastOp::Global:
            case FastOp::Local:
                if (!pushOperand(in.op, in, globals, frame, stack, sp))
                    return false;
                break;
#define VELMORAN_FAST_CASE(name) \
    case FastOp::name: \
        if (in.fused && !pushOperand(in.operand, in, globals, frame, stack, sp)) \
            return false; \
        if (!apply(FastOp::name, stack, sp)) \
            return false; \
        break;
                VELMORAN_FAST_CASE(Add)
                VELMORAN_FAST_CASE(Sub)
                VELMORAN_FAST_CASE(Mul)
                VELMORAN_FAST_CASE(Div)
                VELMORAN_FAST_CASE(Pow)
                VELMORAN_FAST_CASE(Neg)
                VELMORAN_FAST_CASE(Abs)
                VELMORAN_FAST_CASE(Atn)
                VELMORAN_FAST_CASE(Cos)
                VELMORAN_FAST_CASE(Sin)
                VELMORAN_FAST_CASE(Tan)
                VELMORAN_FAST_CASE(Exp)
                VELMORAN_FAST_CASE(Log)
                VELMORAN_FAST_CASE(Sqr)
                VELMORAN_FAST_CASE(Fix)
                VELMORAN_FAST_CASE(Int)
                VELMORAN_FAST_CASE(Sgn)
                VELMORAN_FAST_CASE(CDbl)
#undef VELMORAN_FAST_CASE
        }
    }
    out = stack[0].isLong ? ScriptValue(static_cast<int>(stack[0].d)) : ScriptValue(stack[0].d);
    return true;
}

}  // namespace script
