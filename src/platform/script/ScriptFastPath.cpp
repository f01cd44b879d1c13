#include "platform/script/ScriptFastPath.h"

#include <QVarLengthArray>
#include <algorithm>
#include <bit>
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

const void* const* doubleSteps();
const void* const* presetSteps();

// The program for runs on Doubles alone. With every variable a Double, each
// value that depends on a variable is a Double, so a list that reads a
// variable and has no Sgn (the one operator that makes a Long of a Double)
// ends in one.
DoubleProgram doubleProgram(const std::vector<FastInstr>& code) {
    DoubleProgram p;
    // The variables and the constants first, each once, to place the registers.
    auto find = [&](FastOp kind, const FastInstr& in) {
        if (kind == FastOp::Constant) {
            for (size_t k = 0; k < p.constants.size(); ++k) {
                if (std::memcmp(&p.constants[k], &in.value, sizeof(double)) == 0)
                    return static_cast<int>(k);
            }
            return -1;
        }
        const std::vector<int>& known = kind == FastOp::Local ? p.locals : p.globals;
        for (size_t k = 0; k < known.size(); ++k) {
            if (known[k] == in.slot)
                return static_cast<int>(k);
        }
        return -1;
    };
    for (const FastInstr& in : code) {
        if (in.op == FastOp::Sgn)
            return {};
        const FastOp kind = in.op <= FastOp::Local ? in.op : in.fused ? in.operand : FastOp::Add;
        if (kind > FastOp::Local || find(kind, in) >= 0)
            continue;
        if (kind == FastOp::Constant)
            p.constants.push_back(in.value);
        else
            (kind == FastOp::Local ? p.locals : p.globals).push_back(in.slot);
        // More than the registers hold: no program, before the searches above
        // grow with the length of a long sum.
        if (kFastStack + p.globals.size() + p.locals.size() + p.constants.size() >
            DoubleProgram::kRegisters)
            return {};
    }
    const int globals = static_cast<int>(p.globals.size());
    const int variables = globals + static_cast<int>(p.locals.size());
    if (variables == 0 ||
        kFastStack + variables + static_cast<int>(p.constants.size()) > DoubleProgram::kRegisters)
        return {};
    auto leaf = [&](FastOp kind, const FastInstr& in) {
        const int first = kind == FastOp::Constant ? variables
                          : kind == FastOp::Local  ? globals
                                                   : 0;
        return static_cast<std::uint8_t>(kFastStack + first + find(kind, in));
    };

    QVarLengthArray<std::uint8_t, kFastStack> stack;
    std::vector<int> forms;
    for (const FastInstr& in : code) {
        if (in.op <= FastOp::Local) {
            stack.append(leaf(in.op, in));
            continue;
        }
        if (in.op == FastOp::CDbl) {
            if (in.fused)
                stack.append(leaf(in.operand, in));
            continue;
        }
        DoubleInstr d;
        const bool binary = in.op <= FastOp::Pow;
        if (binary) {
            if (in.fused) {
                d.b = leaf(in.operand, in);
            } else {
                d.b = stack.back();
                stack.removeLast();
            }
        } else if (in.fused) {
            stack.append(leaf(in.operand, in));
        }
        if (stack.isEmpty() || stack.size() > kFastStack)
            return {};
        d.a = stack.back();
        // An operand that the step before has just computed is taken from it.
        int form = 0;
        if (!p.code.empty() && d.a == p.code.back().to)
            form = 1;
        else if (binary && !p.code.empty() && d.b == p.code.back().to)
            form = 2;
        // The operands to check for a value out of range (see runDoubles).
        const bool computedA = d.a < kFastStack, computedB = binary && d.b < kFastStack;
        if (in.op == FastOp::Pow || in.op == FastOp::Atn || in.op == FastOp::Exp)
            d.check |= computedA ? 1 : 0;
        if (in.op == FastOp::Pow || in.op == FastOp::Div)
            d.check |= computedB ? 2 : 0;
        d.op = static_cast<DoubleOp>(
            binary ? 6 * (static_cast<int>(in.op) - static_cast<int>(FastOp::Add))
                   : static_cast<int>(DoubleOp::Neg) +
                         4 * (static_cast<int>(in.op) - static_cast<int>(FastOp::Neg)));
        forms.push_back(form);
        // The result takes the register of its depth on the stack.
        d.to = static_cast<std::uint8_t>(stack.size() - 1);
        stack.back() = d.to;
        p.code.push_back(d);
    }
    if (stack.size() != 1)
        return {};
    p.result = stack[0];
    if (!p.code.empty() && p.result != p.code.back().to)
        return {};
    // A result that only the next step reads, from the processor's register,
    // is not written to its own.
    const int steps = static_cast<int>(p.code.size());
    for (int k = 0; k < steps; ++k) {
        const bool pass = k + 1 == steps || forms[k + 1] != 0;
        const bool binary = p.code[k].op < DoubleOp::Neg;
        p.code[k].op = static_cast<DoubleOp>(static_cast<int>(p.code[k].op) + forms[k] +
                                             (pass ? (binary ? 3 : 2) : 0));
    }
    DoubleInstr end;
    end.op = steps > 0 ? DoubleOp::EndPass : DoubleOp::End;
    p.code.push_back(end);
    // The variables and constants move down to just above the deepest
    // register the steps write, so that a run touches few lines of memory.
    int temporaries = 0;
    for (const DoubleInstr& d : p.code)
        temporaries = std::max(temporaries, d.to + 1);
    auto down = [&](std::uint8_t& r) {
        r = r >= kFastStack ? static_cast<std::uint8_t>(r - kFastStack + temporaries) : r;
    };
    for (DoubleInstr& d : p.code) {
        down(d.a);
        down(d.b);
    }
    down(p.result);
    p.temporaries = static_cast<std::uint8_t>(temporaries);
    const void* const* places = doubleSteps();
    for (DoubleInstr& d : p.code)
        d.step = places[static_cast<int>(d.op)];
    p.code.shrink_to_fit();
    // Slots become the variables' places in bytes, one step less per reading.
    for (int& slot : p.globals)
        slot *= static_cast<int>(sizeof(ScriptValue));
    for (int& slot : p.locals)
        slot *= static_cast<int>(sizeof(ScriptValue));
    p.globals.shrink_to_fit();
    p.locals.shrink_to_fit();
    p.constants.shrink_to_fit();
    return p;
}

// Gives a numeric operator its list; a bare constant or variable is read
// as fast by the tree.
void attachRoot(Expr& e) {
    if (e.kind != ExprKind::Binary && e.kind != ExprKind::Unary && e.kind != ExprKind::CallBuiltin)
        return;
    std::vector<FastInstr> code;
    if (flatten(e, code, 0)) {
        code.shrink_to_fit();
        e.fastDouble = doubleProgram(code);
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

// The program on Doubles; false when a variable holds anything else or a step
// meets what the tree would refuse (checked once at the end: nothing a run
// computes after it is kept).
//
// The tree refuses every step whose result is out of range (an infinity or
// no number). The program does not test each step: a value out of range
// stays out of range through every step but a division by it, a power of or
// to it, Atn and Exp (1 / Inf is 0, Atn(Inf) is Pi / 2), so it shows in the
// result unless one of those takes it in; those test such an operand when a
// step computed it (a variable that holds an infinity is taken as it is, as
// the tree takes it). A result out of range that the tree would keep (Sin of
// an infinite variable) gives the program up too, and the lists below give it.
//
// Called without a program, it gives the places of its steps' code instead
// (the labels are known only inside). Left unmerged: the compiler would join
// the steps' equal ends into one shared jump again (and make a call of memcpy
// of the few constants).
//
// Preset: the registers are the caller's (preset, variables and constants in
// place), kept after the run with every result a step keeps; otherwise they
// are loaded here, on the stack. Two copies, each with the places of its own
// steps, so that an equation's statements run code that neither tests for the
// caller's registers nor reaches them through a pointer.
//
// Each step starts a 32-byte block, so that it is fetched in one piece
// wherever the function lands: a step split across two blocks (as code added
// before it can leave one) made every run of its program slower.
template <bool Preset>
#if defined(__GNUC__) && !defined(__clang__)
[[gnu::optimize("no-crossjumping", "no-tree-loop-distribute-patterns", "align-labels=32")]]
#endif
bool runDoubles(const DoubleProgram* p, const ScriptValue* globals, const ScriptValue* frame,
                double& out, const void* const** steps, double* preset = nullptr) {
    // Each step jumps to the next from its own code, so that the jumps of a
    // program run again and again are each foreseen by the processor.
#define VELMORAN_BINARY(name) \
    &&name, &&name##AccA, &&name##AccB, &&name##Pass, &&name##AccAPass, &&name##AccBPass
#define VELMORAN_UNARY(name) &&name, &&name##Acc, &&name##Pass, &&name##AccPass
    static const void* const kSteps[] = {VELMORAN_BINARY(Add),
                                         VELMORAN_BINARY(Sub),
                                         VELMORAN_BINARY(Mul),
                                         VELMORAN_BINARY(Div),
                                         VELMORAN_BINARY(Pow),
                                         VELMORAN_UNARY(Neg),
                                         VELMORAN_UNARY(Abs),
                                         VELMORAN_UNARY(Atn),
                                         VELMORAN_UNARY(Cos),
                                         VELMORAN_UNARY(Sin),
                                         VELMORAN_UNARY(Tan),
                                         VELMORAN_UNARY(Exp),
                                         VELMORAN_UNARY(Log),
                                         VELMORAN_UNARY(Sqr),
                                         VELMORAN_UNARY(Fix),
                                         VELMORAN_UNARY(Int),
                                         &&End,
                                         &&EndPass};
#undef VELMORAN_UNARY
#undef VELMORAN_BINARY
    static_assert(sizeof(kSteps) / sizeof(kSteps[0]) == static_cast<int>(DoubleOp::EndPass) + 1);
    if (!p) {
        *steps = kSteps;
        return false;
    }
    double own[Preset ? 1 : DoubleProgram::kRegisters];
    double* const r = Preset ? preset : own;
    double* variables = r + p->temporaries;
    bool bad = false;
    const auto load = [&](const ScriptValue* values, const std::vector<int>& places) {
        const char* bytes = reinterpret_cast<const char*>(values);
#pragma GCC unroll 4
        for (const int place : places) {
            const ScriptValue& v = *reinterpret_cast<const ScriptValue*>(bytes + place);
            if (v.type() != Type::Double)
                return false;
            *variables++ = v.rawDouble();
        }
        return true;
    };
    if constexpr (!Preset) {
        if (!load(globals, p->globals) || !load(frame, p->locals))
            return false;
        for (const double c : p->constants)
            *variables++ = c;
    }
    const DoubleInstr* in = p->code.data();
    // The last step's result, also in its register.
    double acc = 0.0;
#define VELMORAN_NEXT goto*(++in)->step
#define VELMORAN_BINARY_FORM(label, left, right, result, refused, keep) \
    label : { \
        const double a = (left), b = (right); \
        bad |= (refused); \
        acc = (result); \
        keep; \
        VELMORAN_NEXT; \
    }
#define VELMORAN_BINARY(name, result, refused) \
    VELMORAN_BINARY_FORM(name, r[in->a], r[in->b], result, refused, r[in->to] = acc) \
    VELMORAN_BINARY_FORM(name##AccA, acc, r[in->b], result, refused, r[in->to] = acc) \
    VELMORAN_BINARY_FORM(name##AccB, r[in->a], acc, result, refused, r[in->to] = acc) \
    VELMORAN_BINARY_FORM(name##Pass, r[in->a], r[in->b], result, refused, (void)0) \
    VELMORAN_BINARY_FORM(name##AccAPass, acc, r[in->b], result, refused, (void)0) \
    VELMORAN_BINARY_FORM(name##AccBPass, r[in->a], acc, result, refused, (void)0)
#define VELMORAN_UNARY_FORM(label, operand, result, refused, keep) \
    label : { \
        const double a = (operand); \
        bad |= (refused); \
        acc = (result); \
        keep; \
        VELMORAN_NEXT; \
    }
#define VELMORAN_UNARY(name, result, refused) \
    VELMORAN_UNARY_FORM(name, r[in->a], result, refused, r[in->to] = acc) \
    VELMORAN_UNARY_FORM(name##Acc, acc, result, refused, r[in->to] = acc) \
    VELMORAN_UNARY_FORM(name##Pass, r[in->a], result, refused, (void)0) \
    VELMORAN_UNARY_FORM(name##AccPass, acc, result, refused, (void)0)
    // A computed operand out of range that a step could bring back.
    const auto lost = [&](double v, int operand) {
        return (in->check & operand) != 0 && !std::isfinite(v);
    };
    goto * in->step;
    VELMORAN_BINARY(Add, a + b, false)
    VELMORAN_BINARY(Sub, a - b, false)
    VELMORAN_BINARY(Mul, a * b, false)
    VELMORAN_BINARY(Div, a / b, (b == 0.0) | lost(b, 2))
    VELMORAN_BINARY(Pow, power(a, b), lost(a, 1) | lost(b, 2))
    VELMORAN_UNARY(Neg, -a, false)
    VELMORAN_UNARY(Abs, std::fabs(a), false)
    VELMORAN_UNARY(Atn, std::atan(a), lost(a, 1))
    VELMORAN_UNARY(Cos, std::cos(a), false)
    VELMORAN_UNARY(Sin, std::sin(a), false)
    VELMORAN_UNARY(Tan, std::tan(a), false)
    VELMORAN_UNARY(Exp, std::exp(a), lost(a, 1))
    VELMORAN_UNARY(Log, std::log(a), !(a > 0))
    VELMORAN_UNARY(Sqr, std::sqrt(a), a < 0)
    VELMORAN_UNARY(Fix, std::trunc(a), false)
    VELMORAN_UNARY(Int, std::floor(a), false)
#undef VELMORAN_UNARY
#undef VELMORAN_UNARY_FORM
#undef VELMORAN_BINARY
#undef VELMORAN_BINARY_FORM
#undef VELMORAN_NEXT
End:
    acc = r[p->result];
EndPass:
    bad |= !std::isfinite(acc);
    if (bad)
        return false;
    out = acc;
    return true;
}

const void* const* doubleSteps() {
    const void* const* steps = nullptr;
    double unused;
    runDoubles<false>(nullptr, nullptr, nullptr, unused, &steps);
    return steps;
}

const void* const* presetSteps() {
    const void* const* steps = nullptr;
    double unused;
    runDoubles<true>(nullptr, nullptr, nullptr, unused, &steps);
    return steps;
}

}  // namespace

std::vector<DoubleAssignment> doubleAssignments(const Block& top) {
    std::vector<DoubleAssignment> out;
    for (const auto& s : top) {
        if (s->kind != StmtKind::Assign || s->target->kind != ExprKind::Global ||
            s->target->checkDeclared || s->value->fastDouble.empty())
            break;
        out.push_back({s->target->slot, s->line, &s->value->fastDouble});
    }
    return out;
}

bool runDoubleProgram(const DoubleProgram& program, const ScriptValue* globals,
                      const ScriptValue* frame, double& out) {
    return runDoubles<false>(&program, globals, frame, out, nullptr);
}

namespace {

// A step of a program on Doubles with its operands named by what computes
// them: the variables and constants first, then each step's result.
struct ValueStep {
    int base = 0;  // the operator: 0 to 4 binary (Add to Pow), 5 on unary (Neg on)
    bool binary = true;
    int a = -1, b = -1;
    std::uint8_t check = 0;
};

constexpr int kBinaryForms = 6;
constexpr int kUnaryForms = 4;

DoubleOp doubleOp(const ValueStep& s, int form, bool pass) {
    const int neg = static_cast<int>(DoubleOp::Neg);
    return static_cast<DoubleOp>(s.binary ? kBinaryForms * s.base + form + (pass ? 3 : 0)
                                          : neg + kUnaryForms * (s.base - 5) + form +
                                                (pass ? 2 : 0));
}

}  // namespace

VaryingDoubleProgram::VaryingDoubleProgram(const DoubleProgram& p, int slot) {
    if (p.empty() || !p.locals.empty())
        return;
    const int neg = static_cast<int>(DoubleOp::Neg);
    const int end = static_cast<int>(DoubleOp::End);
    const int place = slot * static_cast<int>(sizeof(ScriptValue));
    const int variables = static_cast<int>(p.globals.size());
    const int constants = static_cast<int>(p.constants.size());
    const int first = variables + constants;  // the first step's register
    const int steps = static_cast<int>(p.code.size()) - 1;
    if (steps < 0 || first + steps > DoubleProgram::kRegisters)
        return;
    // What each register holds as the program runs, and the last step's result.
    const auto value = [&](int reg, const std::vector<int>& temporaries) {
        return reg < p.temporaries ? temporaries[std::size_t(reg)] : reg - p.temporaries;
    };
    std::vector<int> temporaries(p.temporaries, -1);
    std::vector<ValueStep> code;
    for (int k = 0; k < steps; ++k) {
        const DoubleInstr& in = p.code[std::size_t(k)];
        const int op = static_cast<int>(in.op);
        if (op >= end)
            return;
        ValueStep s;
        s.binary = op < neg;
        const int form = s.binary ? op % kBinaryForms : (op - neg) % kUnaryForms;
        s.base = s.binary ? op / kBinaryForms : 5 + (op - neg) / kUnaryForms;
        const bool pass = s.binary ? form >= 3 : form >= 2;
        const int reads = s.binary ? form % 3 : form % 2;  // 1: a the last result, 2: b
        const int last = first + k - 1;
        s.a = reads == 1 ? last : value(in.a, temporaries);
        if (s.binary)
            s.b = reads == 2 ? last : value(in.b, temporaries);
        if (s.a < 0 || (s.binary && s.b < 0))
            return;
        s.check = in.check;
        if (!pass) {
            if (in.to >= p.temporaries)
                return;
            temporaries[in.to] = first + k;
        }
        code.push_back(s);
    }
    const bool endsPass = p.code.back().op == DoubleOp::EndPass;
    const int result = endsPass ? first + steps - 1 : value(p.result, temporaries);
    if (result < 0 || (endsPass && steps == 0))
        return;
    int varying = -1;
    for (int i = 0; i < variables; ++i) {
        if (p.globals[std::size_t(i)] == place)
            varying = i;
        else
            others_.push_back({i, p.globals[std::size_t(i)]});
    }
    if (varying < 0) {
        others_.clear();
        return;
    }
    std::vector<bool> depends(std::size_t(first + steps), false);
    depends[std::size_t(varying)] = true;
    for (int k = 0; k < steps; ++k) {
        const ValueStep& s = code[std::size_t(k)];
        depends[std::size_t(first + k)] =
            depends[std::size_t(s.a)] || (s.binary && depends[std::size_t(s.b)]);
    }
    const void* const* places = presetSteps();
    const auto instr = [&](const ValueStep& s, int k, int form, bool pass) {
        DoubleInstr d;
        d.op = doubleOp(s, form, pass);
        d.step = places[static_cast<int>(d.op)];
        d.a = static_cast<std::uint8_t>(s.a);
        d.b = static_cast<std::uint8_t>(s.binary ? s.b : 0);
        d.to = static_cast<std::uint8_t>(first + k);
        d.check = s.check;
        return d;
    };
    // The fixed steps keep every result in its register, where the steps
    // that vary read it.
    for (int k = 0; k < steps; ++k) {
        if (depends[std::size_t(first + k)])
            continue;
        fixed_.code.push_back(instr(code[std::size_t(k)], k, 0, false));
        fixedResults_.push_back(first + k);
    }
    if (!fixed_.code.empty()) {
        DoubleInstr done;
        done.op = DoubleOp::End;
        done.step = places[end];
        fixed_.code.push_back(done);
        fixed_.result = static_cast<std::uint8_t>(fixedResults_.back());
    }
    // The varying steps take the result of the one before from the
    // processor's register, and keep in their own only what a later one reads.
    std::vector<int> order;
    for (int k = 0; k < steps; ++k)
        if (depends[std::size_t(first + k)])
            order.push_back(k);
    for (std::size_t j = 0; j < order.size(); ++j) {
        const ValueStep& s = code[std::size_t(order[j])];
        const int before = j > 0 ? first + order[j - 1] : -1;
        const int form = s.a == before ? 1 : s.binary && s.b == before ? 2 : 0;
        const ValueStep* next = j + 1 < order.size() ? &code[std::size_t(order[j + 1])] : nullptr;
        const int self = first + order[j];
        // Each result is read once: by the next step from the register, or later from its own.
        const bool pass = !next || next->a == self || (next->binary && next->b == self);
        varies_.code.push_back(instr(s, order[j], form, pass));
    }
    DoubleInstr done;
    const bool last = !order.empty() && first + order.back() == result;
    if (!order.empty() && !last)
        return;
    done.op = last ? DoubleOp::EndPass : DoubleOp::End;
    done.step = places[static_cast<int>(done.op)];
    varies_.code.push_back(done);
    varies_.result = static_cast<std::uint8_t>(result);
    registers_.assign(std::size_t(first + steps), 0.0);
    for (int c = 0; c < constants; ++c)
        registers_[std::size_t(variables + c)] = p.constants[std::size_t(c)];
    varying_ = varying;
}

bool VaryingDoubleProgram::takeOthers(const ScriptValue* globals) {
    const char* bytes = reinterpret_cast<const char*>(globals);
    bool changed = !known_;
    for (const auto& [reg, place] : others_) {
        const ScriptValue& v = *reinterpret_cast<const ScriptValue*>(bytes + place);
        if (v.type() != Type::Double) {
            // The program gives up on it; read again the next time.
            known_ = false;
            return false;
        }
        double& kept = registers_[std::size_t(reg)];
        if (std::bit_cast<std::uint64_t>(kept) != std::bit_cast<std::uint64_t>(v.rawDouble())) {
            kept = v.rawDouble();
            changed = true;
        }
    }
    known_ = true;
    if (changed) {
        // A fixed step the program would give up on gives every run up.
        double unused;
        fixedOk_ = fixed_.empty() ||
                   runDoubles<true>(&fixed_, nullptr, nullptr, unused, nullptr, registers_.data());
        for (const int reg : fixedResults_)
            fixedOk_ = fixedOk_ && std::isfinite(registers_[std::size_t(reg)]);
    }
    return fixedOk_;
}

bool VaryingDoubleProgram::run(const ScriptValue* globals, bool others, double value,
                               double& out) {
    if (varying_ < 0)
        return false;
    if (others || !known_) {
        if (!takeOthers(globals))
            return false;
    } else if (!fixedOk_) {
        return false;
    }
    registers_[std::size_t(varying_)] = value;
    return runDoubles<true>(&varies_, nullptr, nullptr, out, nullptr, registers_.data());
}

bool runFastPath(const Expr& e, const ScriptValue* globals, const ScriptValue* frame,
                 ScriptValue& out) {
    if (!e.fastDouble.empty()) {
        double d;
        if (runDoubles<false>(&e.fastDouble, globals, frame, d, nullptr)) {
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
