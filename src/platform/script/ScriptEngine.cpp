/*
 * Compiles script text into trees and runs them against a table of global variables. Compile
 * parses a text into a chunk, and Execute runs its leading arithmetic directly, then hands the
 * remaining statements to the tree walker in Impl. Entry points that may raise go through
 * Impl::guarded, which resets the run's state and turns a script exception into error_ and a false
 * result. Parsing can add global names, so the value table is enlarged afterwards to match the
 * slots in the trees. Runs are bounded by a step budget, a call depth and a stack limit.
 */
#include "platform/script/ScriptEngine.h"

#include <QHash>
#include <QVarLengthArray>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/script/ScriptFastPath.h"
#include "platform/script/ScriptParser.h"

using namespace script;

namespace {

constexpr int kMaxCallDepth = 200;
// The stack that a run may take for nested evaluations, statements and calls:
// the parser bounds each procedure's nesting, this bounds recursion times
// nesting, well inside the stack of any thread.
constexpr std::uintptr_t kMaxRunStack = 2 * 1024 * 1024;
// Counted in QString's 16-bit units, and checked before two texts are joined.
constexpr qsizetype kMaxStringLength = 16 * 1024 * 1024;
// Shared by two tables with different habits: the one for expressions is emptied when it has grown
// past this, the one for statements stops taking new texts.
constexpr int kMaxKeptTexts = 512;

// How a block ended. An Exit statement returns its value up through the nested blocks until the
// loop or procedure it names takes it; no exception is involved.
enum class Flow { Normal, ExitFor, ExitDo, ExitProc };

using Type = ScriptValue::Type;

inline ScriptValue finite(double v) {
    if (!std::isfinite(v))
        raiseOverflow();
    return ScriptValue(v);
}

inline bool integral(const ScriptValue& v) {
    return v.type() == Type::Long || v.type() == Type::Boolean || v.type() == Type::Empty;
}

// Long arithmetic is done in 64 bits and becomes a Double only when the result leaves the 32-bit
// range: 2147483647 + 1 gives the Double 2147483648.
inline ScriptValue longOrDouble(qint64 v) {
    if (v >= INT32_MIN && v <= INT32_MAX)
        return ScriptValue(static_cast<int>(v));
    return ScriptValue(static_cast<double>(v));
}

ScriptValue concat(const ScriptValue& a, const ScriptValue& b) {
    QString s = a.toString();
    const QString t = b.toString();
    if (s.size() + t.size() > kMaxStringLength)
        throw ScriptException{14, QStringLiteral("Out of string space")};
    s += t;
    return ScriptValue(s);
}

// -1, 0 or 1. Numbers compare as numbers and texts as texts (binary). A
// number and a numeric text compare as numbers; a number and any other text
// put the number first. Empty beside a text is the empty text.
int compareValues(const ScriptValue& a, const ScriptValue& b) {
    if (a.isNumeric() && b.isNumeric()) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.isString() && b.isString()) {
        const int c = QString::compare(a.rawString(), b.rawString(), Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // Exactly one side is a text by now. The comparison is worked out from the number's side, and
    // sign turns it round when a is the text: for "5" against 7, 7 > 5 gives 1, turned to -1, so
    // "5" is the lesser.
    const ScriptValue& num = a.isString() ? b : a;
    const ScriptValue& str = a.isString() ? a : b;
    const int sign = a.isString() ? -1 : 1;  // from a's point of view
    if (num.isEmpty()) {
        const int c = QString::compare(QString(), str.rawString());
        return sign * (c < 0 ? -1 : (c > 0 ? 1 : 0));
    }
    double v;
    if (ScriptValue::parseNumber(str.rawString(), v)) {
        const double x = num.toDouble();
        const int c = x < v ? -1 : (x > v ? 1 : 0);
        return sign * c;
    }
    return -sign;
}

// The operators work on all 32 bits, and two Booleans give a Boolean back. For Eqv and Imp this
// needs True to be -1 as a Long: were it 1, True Eqv False would be ~1, which is -2 and would
// count as true.
ScriptValue logical(Op op, const ScriptValue& a, const ScriptValue& b) {
    const bool booleans = a.type() == Type::Boolean && b.type() == Type::Boolean;
    const std::int32_t x = a.toLong(), y = b.toLong();
    std::int32_t r = 0;
    switch (op) {
        case Op::And:
            r = x & y;
            break;
        case Op::Or:
            r = x | y;
            break;
        case Op::Xor:
            r = x ^ y;
            break;
        case Op::Eqv:
            r = ~(x ^ y);
            break;
        case Op::Imp:
            r = ~x | y;
            break;
        default:
            break;
    }
    if (booleans)
        return ScriptValue(r != 0);
    return ScriptValue(static_cast<int>(r));
}

ScriptValue binaryOp(Op op, const ScriptValue& a, const ScriptValue& b) {
    // Two Doubles are the common case and skip the conversions below. Operators not listed here
    // leave the inner switch and go on to the general one.
    if (a.type() == Type::Double && b.type() == Type::Double) {
        const double x = a.rawDouble(), y = b.rawDouble();
        switch (op) {
            case Op::Add:
                return finite(x + y);
            case Op::Sub:
                return finite(x - y);
            case Op::Mul:
                return finite(x * y);
            case Op::Div:
                if (y == 0.0)
                    raiseScriptError(ScriptErrorCode::DivisionByZero);
                return finite(x / y);
            case Op::Lt:
                return ScriptValue(x < y);
            case Op::Gt:
                return ScriptValue(x > y);
            case Op::Le:
                return ScriptValue(x <= y);
            case Op::Ge:
                return ScriptValue(x >= y);
            case Op::Eq:
                return ScriptValue(x == y);
            case Op::Ne:
                return ScriptValue(x != y);
            default:
                break;
        }
    }
    switch (op) {
        case Op::Add:
        case Op::Sub:
        case Op::Mul: {
            if (op == Op::Add && (a.isString() || b.isString())) {
                if (a.isString() && b.isString())
                    return concat(a, b);
                if (a.isEmpty() || b.isEmpty())
                    return concat(a, b);
            }
            if (integral(a) && integral(b)) {
                // The product of two 32-bit values always fits in 64 bits, so nothing can wrap
                // before longOrDouble looks at it.
                const qint64 x = a.toLong(), y = b.toLong();
                return longOrDouble(op == Op::Add ? x + y : op == Op::Sub ? x - y : x * y);
            }
            const double x = a.toDouble(), y = b.toDouble();
            return finite(op == Op::Add ? x + y : op == Op::Sub ? x - y : x * y);
        }
        case Op::Div: {
            const double x = a.toDouble(), y = b.toDouble();
            // 0 / 0 too: the division by zero is why it has no value.
            if (y == 0.0)
                raiseScriptError(ScriptErrorCode::DivisionByZero);
            return finite(x / y);
        }
        case Op::IntDiv:
        case Op::Mod: {
            const qint64 x = a.toLong(), y = b.toLong();
            if (y == 0)
                raiseScriptError(ScriptErrorCode::DivisionByZero);
            // Both truncate toward zero: -7 \ 2 is -3 and -7 Mod 2 is -1.
            return longOrDouble(op == Op::IntDiv ? x / y : x % y);
        }
        case Op::Pow: {
            const double x = a.toDouble(), y = b.toDouble();
            const double r = power(x, y);
            // Three failures are told apart: a negative base with a fractional exponent has no
            // real result and is an invalid call, zero to a negative power is a division by zero,
            // and 10 ^ 400 is left for finite to report as an overflow.
            if (std::isnan(r))
                raiseScriptError(ScriptErrorCode::InvalidCall);
            if (std::isinf(r) && x == 0.0)
                raiseScriptError(ScriptErrorCode::DivisionByZero);
            return finite(r);
        }
        case Op::Concat:
            return concat(a, b);
        case Op::Eq:
            return ScriptValue(compareValues(a, b) == 0);
        case Op::Ne:
            return ScriptValue(compareValues(a, b) != 0);
        case Op::Lt:
            return ScriptValue(compareValues(a, b) < 0);
        case Op::Le:
            return ScriptValue(compareValues(a, b) <= 0);
        case Op::Gt:
            return ScriptValue(compareValues(a, b) > 0);
        case Op::Ge:
            return ScriptValue(compareValues(a, b) >= 0);
        case Op::And:
        case Op::Or:
        case Op::Xor:
        case Op::Eqv:
        case Op::Imp:
            return logical(op, a, b);
        default:
            break;
    }
    raiseScriptError(ScriptErrorCode::SyntaxError);
}

// Negation widens first, so -(-2147483648) becomes a Double. Not keeps a Boolean a Boolean, while
// a number has its bits inverted: Not 5 is -6.
ScriptValue unaryOp(Op op, const ScriptValue& a) {
    if (op == Op::Neg) {
        if (a.type() == Type::Double)
            return ScriptValue(-a.rawDouble());
        if (integral(a))
            return longOrDouble(-static_cast<qint64>(a.toLong()));
        return ScriptValue(-a.toDouble());
    }
    if (a.type() == Type::Boolean)
        return ScriptValue(a.rawLong() == 0);
    return ScriptValue(static_cast<int>(~a.toLong()));
}

}  // namespace

// The engine's whole state apart from the error, the step count and the budget, which live in the
// engine itself. Reset relies on that split: it swaps this object for a new one.
struct ScriptEngine::Impl {
    explicit Impl(ScriptEngine& owner) : q(owner) {}

    ScriptEngine& q;
    SymbolTable symbols;
    // A chunk's id is its index here, so chunks are only ever added. Each is held by pointer and
    // keeps its address while the list grows.
    std::vector<std::unique_ptr<Chunk>> chunks;
    // Indexed by the slots stored in the trees, in step with symbols.globalNames. Growing it may
    // move the values, so a pointer or reference into it must not be kept across a parse.
    std::vector<ScriptValue> globals;
    QHash<QString, std::shared_ptr<Expr>> keptExpressions;
    QHash<QString, int> keptStatements;
    std::vector<std::unique_ptr<Expr>> expressions;  // CompileExpression's
    // VaryingExpression's, each made once for its expression and slot.
    struct Varying {
        int slot = -1;
        VaryingDoubleProgram program;
        // The variables' count of writes when it last ran: another count
        // means another variable may hold another value.
        quint64 writes = ~quint64(0);
    };
    std::vector<Varying> varyings;
    QHash<quint64, int> varyingOf;  // expression and slot, -1 for none
    // Counts every way the variables can be written.
    quint64 writes = 0;
    // The running procedure's variables, owned by callProcedure or Run; null at the top level,
    // where trees hold no Local.
    ScriptValue* frame = nullptr;
    int depth = 0;
    // The line of the statement being run. It is read when an exception arrives, so it has to be
    // set before anything in the statement can raise.
    int line = 0;
    std::uintptr_t stackBase = 0;  // where the running entry point began

    // Ends the run with "Out of stack space" before it could overflow the stack.
    void checkStack() const {
        // Assumes a stack that grows downward: deeper calls have lower addresses. With an address
        // above the base the test does not apply and the subtraction is not made.
        const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        if (stackBase > here && stackBase - here > kMaxRunStack)
            raiseScriptError(ScriptErrorCode::OutOfStack);
    }

    // Must follow each parse that may have added global names, successful or not; otherwise a slot
    // in a tree could lie past the end of globals. It only enlarges, so existing values and slots
    // stay.
    void syncGlobals() {
        if (globals.size() < static_cast<size_t>(symbols.globalNames.size()))
            globals.resize(symbols.globalNames.size());
    }

    // Statements, further loop passes and procedure calls each cost a step, so a loop with an
    // empty body also ends by the budget.
    void tick() {
        if (++q.steps_ > q.stepBudget_)
            raiseScriptError(ScriptErrorCode::StepBudgetExceeded);
    }
    void chargeText(qsizetype length) {
        // One step per full 64 characters: a text of 1000 costs 15, one of 63 nothing.
        q.steps_ += length / 64;
        if (q.steps_ > q.stepBudget_)
            raiseScriptError(ScriptErrorCode::StepBudgetExceeded);
    }

    void setSyntaxError(const ParseError& e) {
        q.error_.Number = e.number;
        q.error_.Description = scriptErrorDescription(e.number);
        q.error_.Line = e.line;
        q.error_.Column = e.column;
        q.error_.Source = QStringLiteral("Syntax error");
        q.error_.Text = e.lineText;
    }
    // Refuses code too long to take, before any pass over it.
    bool refuseLongCode(const QString& code) {
        if (code.size() <= kMaxCodeLength)
            return false;
        q.error_.Clear();
        q.error_.Number = ScriptErrorCode::CodeTooLong;
        q.error_.Description = scriptErrorDescription(ScriptErrorCode::CodeTooLong) +
                               QStringLiteral(" (more than %1 characters)").arg(kMaxCodeLength);
        q.error_.Source = QStringLiteral("Syntax error");
        return true;
    }
    void setRuntimeError(const ScriptException& e) {
        q.error_.Number = e.number;
        q.error_.Description = e.description;
        q.error_.Line = line;
        q.error_.Column = 0;
        q.error_.Source = QStringLiteral("Runtime error");
        q.error_.Text.clear();
    }

    // Starts an entry point; false when it failed.
    template <typename F>
    bool guarded(F&& body) {
        // The body may write any variable, so the count is raised beforehand even if nothing
        // changes; at worst a varying expression then reloads what it had.
        ++writes;
        q.error_.Clear();
        q.steps_ = 0;
        frame = nullptr;
        depth = 0;
        line = 0;
        stackBase = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        try {
            body();
            return true;
        } catch (const ScriptException& e) {
            // Runs while line still holds the failing statement's number.
            setRuntimeError(e);
        } catch (const std::bad_alloc&) {
            setRuntimeError(ScriptException{7, QStringLiteral("Out of memory")});
        }
        // invoke restores these only on a normal return. After an exception frame would point into
        // a vector already destroyed by the unwinding.
        frame = nullptr;
        depth = 0;
        return false;
    }

    // Under Option Explicit an undeclared global raises before it is written, but after the
    // right-hand side was evaluated.
    void assign(const Expr& target, ScriptValue value) {
        if (target.kind == ExprKind::Local) {
            frame[target.slot] = std::move(value);
        } else {
            if (target.checkDeclared)
                raiseScriptError(ScriptErrorCode::UndefinedVariable, target.name);
            globals[target.slot] = std::move(value);
        }
    }
    // The reference is good only until the target is next written or the globals grow; execFor
    // uses it at once.
    const ScriptValue& read(const Expr& target) const {
        return target.kind == ExprKind::Local ? frame[target.slot] : globals[target.slot];
    }

    ScriptValue eval(const Expr& e) {
        // The shortcut may decline at run time, for example on a value it cannot handle. The tree
        // is then evaluated from the start, which is also where the proper script error is raised.
        if (!e.fast.empty()) {
            ScriptValue v;
            if (runFastPath(e, globals.data(), frame, v))
                return v;
        }
        checkStack();
        switch (e.kind) {
            case ExprKind::Constant:
                return e.constant;
            case ExprKind::Global:
                if (e.checkDeclared)
                    raiseScriptError(ScriptErrorCode::UndefinedVariable, e.name);
                return globals[e.slot];
            case ExprKind::Local:
                if (e.checkDeclared)
                    raiseScriptError(ScriptErrorCode::UndefinedVariable, e.name);
                return frame[e.slot];
            case ExprKind::Binary: {
                // A flat sum or product hangs down the left operands: walked in
                // a loop, left to right, so its length costs no stack.
                QVarLengthArray<const Expr*, 16> chain;
                const Expr* leftmost = gatherLeftChain(e, chain);
                ScriptValue r = eval(*leftmost);
                // The chain was gathered from the top down, so it is walked backwards: for 1 + 2 +
                // 3 the leftmost is 1, then + 2 is applied, then + 3.
                for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                    // The right operand is evaluated for every operator, And and Or included:
                    // there is no short circuit, so "x <> 0 And 1 / x > 2" still divides when x is
                    // 0.
                    const ScriptValue b = eval(*(*it)->b);
                    r = binaryOp((*it)->op, r, b);
                    // Building long texts costs steps by length, so a loop that
                    // grows a text ends by the budget before it eats the memory.
                    if (r.isString())
                        chargeText(r.rawString().size());
                }
                return r;
            }
            case ExprKind::Unary:
                return unaryOp(e.op, eval(*e.a));
            case ExprKind::CallBuiltin: {
                const int n = static_cast<int>(e.args.size());
                // Checked before the call because the built-ins index their arguments without a
                // test of their own.
                if (n < e.builtin->minArgs || n > e.builtin->maxArgs)
                    raiseScriptError(ScriptErrorCode::WrongArgumentCount, e.name);
                // Three is the largest maxArgs in the table of built-ins; the count check above
                // keeps n within it.
                ScriptValue args[3];
                for (int i = 0; i < n; ++i)
                    args[i] = eval(*e.args[i]);
                return e.builtin->fn(std::span<ScriptValue>(args, n));
            }
            case ExprKind::CallProc:
                return callProcedure(*e.proc, e);
            case ExprKind::CallMember: {
                // The parser leaves a negative index for a member the object lacks. The error
                // comes before the arguments are evaluated, so their side effects do not happen.
                if (e.member < 0)
                    raiseScriptError(ScriptErrorCode::UnsupportedMember, e.name);
                QVarLengthArray<ScriptValue, 4> args;
                for (const auto& a : e.args)
                    args.append(eval(*a));
                return e.object->invoke(e.member, std::span<ScriptValue>(args.data(), args.size()));
            }
            case ExprKind::UnknownFunction:
                raiseUnknownFunction(e.name);
            case ExprKind::Undefined:
            case ExprKind::Name:
                break;
        }
        raiseScriptError(ScriptErrorCode::TypeMismatch, e.name);
    }

    ScriptValue callProcedure(const Procedure& p, const Expr& call) {
        if (static_cast<int>(call.args.size()) != p.paramCount)
            raiseScriptError(ScriptErrorCode::WrongArgumentCount, p.name);
        if (depth >= kMaxCallDepth)
            raiseScriptError(ScriptErrorCode::OutOfStack);
        tick();
        // Each call has its own vector, so nested calls never move a caller's frame. Result and
        // local slots start as default values.
        std::vector<ScriptValue> callee(static_cast<size_t>(p.frameSize));
        // The arguments are evaluated while frame still belongs to the caller; invoke switches it
        // only afterwards.
        for (int i = 0; i < p.paramCount; ++i)
            callee[i] = eval(*call.args[i]);
        const ScriptValue result = invoke(p, callee);
        // ByRef arguments that are variables get the parameter's final value.
        for (int i = 0; i < p.paramCount; ++i) {
            const Expr& arg = *call.args[i];
            // ByRef works by copying in and back out. invoke has restored the caller's frame by
            // now, so a Local here is the caller's. During the call the procedure does not see its
            // parameter's changes in the original variable, and if one variable is passed twice
            // the later parameter's value is the one that stays.
            if (p.byRef[i] && (arg.kind == ExprKind::Global || arg.kind == ExprKind::Local))
                assign(arg, callee[i]);
        }
        return result;
    }

    ScriptValue invoke(const Procedure& p, std::vector<ScriptValue>& callee) {
        ScriptValue* saved = frame;
        // Restored after the call, so that an error later in the calling statement reports the
        // caller's line and not the procedure's last one.
        const int savedLine = line;
        frame = callee.data();
        ++depth;
        // The flow is dropped on purpose: Exit Sub or Exit Function has done its work once the
        // body ends.
        exec(p.body);  // an exception leaves the state to guarded(), which resets it
        --depth;
        frame = saved;
        line = savedLine;
        return p.isFunction ? callee[p.resultSlot] : ScriptValue();
    }

    // Stops at the first statement that ends other than normally and passes its flow on to the
    // enclosing loop or procedure.
    Flow exec(const Block& block) {
        for (const auto& s : block) {
            const Flow f = execStatement(*s);
            if (f != Flow::Normal)
                return f;
        }
        return Flow::Normal;
    }

    bool condition(const Expr& e) { return eval(e).toBool(); }

    Flow execStatement(const Stmt& s) {
        checkStack();
        tick();
        // Set before the statement evaluates anything, so that its errors carry this line.
        line = s.line;
        switch (s.kind) {
            case StmtKind::Assign:
                assign(*s.target, eval(*s.value));
                return Flow::Normal;
            case StmtKind::Call:
                eval(*s.value);
                return Flow::Normal;
            case StmtKind::If:
                for (size_t i = 0; i < s.conditions.size(); ++i) {
                    if (condition(*s.conditions[i]))
                        return exec(s.blocks[i]);
                }
                if (s.hasElse)
                    return exec(s.elseBlock);
                return Flow::Normal;
            case StmtKind::For:
                return execFor(s);
            case StmtKind::Do:
                while (true) {
                    // One comparison serves both forms: While has until false and stops on a false
                    // condition, Until has it true and stops on a true one. A loop without a
                    // condition ends only by an Exit, an error or the budget.
                    if (s.preTest && s.condition && condition(*s.condition) == s.until)
                        break;
                    const Flow f = exec(s.body);
                    if (f == Flow::ExitDo)
                        break;
                    // An Exit For or a procedure exit inside a Do is not this loop's to take, so
                    // it travels outward.
                    if (f != Flow::Normal)
                        return f;
                    if (!s.preTest && s.condition && condition(*s.condition) == s.until)
                        break;
                    tick();
                    // The body has moved line on; it is set back so that an error in the condition
                    // is reported at the loop's own line.
                    line = s.line;
                }
                return Flow::Normal;
            case StmtKind::ExitFor:
                return Flow::ExitFor;
            case StmtKind::ExitDo:
                return Flow::ExitDo;
            case StmtKind::ExitProc:
                return Flow::ExitProc;
            case StmtKind::Nop:
                return Flow::Normal;
        }
        return Flow::Normal;
    }

    // Start, end and step are evaluated once, in that order, before the loop variable is written.
    // So "For i = i To i + 3" uses the old i for both bounds, and changes the body makes to a
    // bound's variables have no effect.
    Flow execFor(const Stmt& s) {
        const ScriptValue start = eval(*s.from);
        const ScriptValue end = eval(*s.to);
        const ScriptValue step = s.step ? eval(*s.step) : ScriptValue(1);
        const double last = end.toDouble();
        const double increment = step.toDouble();
        (void)start.toDouble();  // a text that is no number fails here, before the loop
        assign(*s.target, start);
        while (true) {
            // Read again on each pass, since the body may assign the loop variable and so shorten
            // or lengthen the loop.
            const double current = read(*s.target).toDouble();
            // A step of 0 counts as upward: the loop goes on until the body moves the variable
            // past the end or the budget runs out.
            if (increment >= 0 ? current > last : current < last)
                break;
            const Flow f = exec(s.body);
            if (f == Flow::ExitFor)
                break;
            if (f != Flow::Normal)
                return f;
            tick();
            line = s.line;
            // Goes through the ordinary addition, so a Long counter stays a Long. After "For i = 1
            // To 3" has run out, i is 4, the value that failed the test.
            assign(*s.target, binaryOp(Op::Add, read(*s.target), step));
        }
        return Flow::Normal;
    }

    // Called before an insert, so the table can reach 513 entries before it is emptied as a whole.
    void trimKept() {
        if (keptExpressions.size() > kMaxKeptTexts)
            keptExpressions.clear();
    }
};

ScriptEngine::ScriptEngine() : d_(std::make_unique<Impl>(*this)) {}
ScriptEngine::~ScriptEngine() = default;

// Adding a name again, in any letter case, replaces the object. The engine stores a plain pointer
// and never deletes it. Trees parsed earlier carry the previous object's pointer, so that object
// must stay alive as long as such code can run.
void ScriptEngine::AddObject(const QString& name, ScriptObject* object, bool addMembers) {
    if (!object)
        return;
    for (NamedObject& o : d_->symbols.objects) {
        if (o.name.compare(name, Qt::CaseInsensitive) == 0) {
            o.object = object;
            o.globalMembers = addMembers;
            return;
        }
    }
    d_->symbols.objects.push_back({name, object, addMembers});
}

int ScriptEngine::Compile(const QString& code) {
    if (d_->refuseLongCode(code))
        return -1;
    error_.Clear();
    auto chunk = std::make_unique<Chunk>();
    ParseError pe;
    // The id is fixed before parsing because the parser needs it, and it stays right because the
    // chunk is appended only after success. A failed parse uses up no id.
    const int id = static_cast<int>(d_->chunks.size());
    const bool ok = parseChunk(code, d_->symbols, id, *chunk, pe);
    d_->syncGlobals();
    if (!ok) {
        d_->setSyntaxError(pe);
        return -1;
    }
    d_->chunks.push_back(std::move(chunk));
    return id;
}

bool ScriptEngine::Execute(int chunk) {
    if (chunk < 0 || chunk >= static_cast<int>(d_->chunks.size())) {
        error_.Clear();
        error_.Number = ScriptErrorCode::InvalidCall;
        error_.Description = scriptErrorDescription(error_.Number);
        error_.Source = QStringLiteral("Runtime error");
        return false;
    }
    // An equation's statements of arithmetic on Doubles run without the
    // machinery for errors; the first that is not, or fails, and those after
    // it run as usual, with the steps counted so far.
    const Chunk& c = *d_->chunks[chunk];
    ++d_->writes;
    if (error_.Number != 0 || !error_.Description.isNull() || !error_.Source.isNull() ||
        !error_.Text.isNull() || error_.Line != 0 || error_.Column != 0)
        error_.Clear();
    steps_ = 0;
    size_t done = 0;
    // These stand for the first statements of the chunk, one for one and in order: the count done
    // also serves as the index into top where the ordinary run goes on. A program that declines
    // has assigned nothing, so its statement can be run again from its tree.
    for (const DoubleAssignment& s : c.doubleAssignments) {
        double value;
        // With the budget used up the statement goes to the ordinary run, whose first tick then
        // raises the error.
        if (steps_ >= stepBudget_ ||
            !runDoubleProgram(*s.program, d_->globals.data(), nullptr, value))
            break;
        // As execStatement: a step, the line, the value.
        ++steps_;
        d_->line = s.line;
        d_->globals[s.slot].setDouble(value);
        ++done;
    }
    const Block& top = c.top;
    if (done == top.size())
        return true;
    // guarded sets the step count and the line to 0, so both are saved here and put back first
    // thing inside the body. The budget thus covers both halves of the chunk together.
    const qint64 steps = steps_;
    const int line = d_->line;
    return d_->guarded([&] {
        steps_ = steps;
        d_->line = done > 0 ? line : 0;
        for (size_t k = done; k < top.size(); ++k) {
            // An Exit outside any loop or procedure simply ends the chunk, which still counts as a
            // success.
            if (d_->execStatement(*top[k]) != Flow::Normal)
                break;
        }
    });
}

// The compiled chunk stays in the engine even when running it fails.
bool ScriptEngine::AddCode(const QString& code) {
    const int chunk = Compile(code);
    return chunk >= 0 && Execute(chunk);
}

// Calls a procedure by name, in any letter case. The arguments are copied into its frame and final
// values of ByRef parameters are not handed back. result is written only on success, and a Sub
// gives a default value.
bool ScriptEngine::Run(const QString& procedure, const QList<ScriptValue>& args,
                       ScriptValue* result) {
    return d_->guarded([&] {
        Procedure* p = d_->symbols.procedures.value(procedure.toLower());
        if (!p)
            raiseScriptError(ScriptErrorCode::NotDefined, procedure);
        if (args.size() != p->paramCount)
            raiseScriptError(ScriptErrorCode::WrongArgumentCount, p->name);
        std::vector<ScriptValue> callee(static_cast<size_t>(p->frameSize));
        for (int i = 0; i < p->paramCount; ++i)
            callee[i] = args[i];
        ScriptValue value = d_->invoke(*p, callee);
        if (result)
            *result = value;
    });
}

QStringList ScriptEngine::NeverAssignedVariables(const QString& procedure) const {
    const Procedure* p = d_->symbols.procedures.value(procedure.toLower());
    if (!p)
        return {};
    return QStringList(p->neverAssigned.begin(), p->neverAssigned.end());
}

std::optional<ScriptValue> ScriptEngine::Eval(const QString& expression) {
    if (d_->refuseLongCode(expression))
        return std::nullopt;
    // Keyed by the exact text, so a difference in blanks or letter case means another parse. The
    // shared pointer keeps the tree alive through the run even if the table is emptied meanwhile.
    std::shared_ptr<Expr> e = d_->keptExpressions.value(expression);
    if (!e) {
        error_.Clear();
        ParseError pe;
        std::unique_ptr<Expr> parsed = parseExpression(expression, d_->symbols, pe);
        d_->syncGlobals();
        if (!parsed) {
            d_->setSyntaxError(pe);
            return std::nullopt;
        }
        d_->trimKept();
        e = std::shared_ptr<Expr>(std::move(parsed));
        d_->keptExpressions.insert(expression, e);
    }
    ScriptValue value;
    if (!d_->guarded([&] {
            // An expression tree passes through no statement that would set the line, so it is set
            // here for error messages.
            d_->line = 1;
            value = d_->eval(*e);
        }))
        return std::nullopt;
    return value;
}

// The same text is compiled once and its chunk run again at later calls. When the table is full
// the texts in it stay, and another text is compiled at each call. Texts that fail to compile are
// not remembered.
bool ScriptEngine::ExecuteStatement(const QString& statements) {
    if (d_->refuseLongCode(statements))
        return false;
    auto it = d_->keptStatements.constFind(statements);
    int chunk = it != d_->keptStatements.constEnd() ? it.value() : -1;
    if (chunk < 0) {
        chunk = Compile(statements);
        if (chunk < 0)
            return false;
        if (d_->keptStatements.size() < kMaxKeptTexts)
            d_->keptStatements.insert(statements, chunk);
    }
    return Execute(chunk);
}

namespace {

// Whether e reads only globals and calls only built-ins without a state of
// their own; the slots it reads go to reads.
bool plainExpression(const Expr& root, QList<int>& reads) {
    // An explicit list instead of recursion, so a sum of thousands of terms costs no stack.
    std::vector<const Expr*> pending{&root};
    while (!pending.empty()) {
        const Expr* e = pending.back();
        pending.pop_back();
        switch (e->kind) {
            case ExprKind::Constant:
                break;
            case ExprKind::Global:
                if (e->checkDeclared)
                    return false;
                if (!reads.contains(e->slot))
                    reads.append(e->slot);
                break;
            case ExprKind::Unary:
            case ExprKind::Binary:
                break;
            case ExprKind::CallBuiltin:
                if (std::strcmp(e->builtin->name, "rnd") == 0 ||
                    std::strcmp(e->builtin->name, "randomize") == 0)
                    return false;
                break;
            // Locals, procedure calls, members of objects and unresolved names are all refused,
            // since their value could depend on more than the slots reported in reads.
            default:
                return false;
        }
        if (e->a)
            pending.push_back(e->a.get());
        if (e->b)
            pending.push_back(e->b.get());
        for (const auto& arg : e->args)
            pending.push_back(arg.get());
    }
    return true;
}

}  // namespace

// Gives a handle for EvaluateExpression, or -1. A syntax error also fills in error_; an unknown
// name or an expression that is not plain leaves it cleared, so a caller can tell the two apart.
// reads is written only on success.
int ScriptEngine::CompileExpression(const QString& expression, QList<int>* reads) {
    if (d_->refuseLongCode(expression))
        return -1;
    error_.Clear();
    SymbolTable& symbols = d_->symbols;
    // New names are added at the end, so all from this index on came from this expression.
    const qsizetype known = symbols.globalNames.size();
    ParseError pe;
    std::unique_ptr<Expr> e = parseExpression(expression, symbols, pe);
    if (symbols.globalNames.size() > known) {
        // A name the engine did not know: taken back, so that later code
        // sees the engine as it was.
        for (qsizetype i = known; i < symbols.globalNames.size(); ++i)
            symbols.globalIndex.remove(symbols.globalNames[i].toLower());
        symbols.globalNames.resize(known);
        return -1;
    }
    if (!e) {
        d_->setSyntaxError(pe);
        return -1;
    }
    QList<int> read;
    if (!plainExpression(*e, read))
        return -1;
    if (reads)
        *reads = read;
    d_->expressions.push_back(std::move(e));
    // Handles are indexes into a list that only grows, so they hold until Reset.
    return static_cast<int>(d_->expressions.size()) - 1;
}

bool ScriptEngine::EvaluateExpression(int expression, ScriptValue& value) {
    if (expression < 0 || expression >= static_cast<int>(d_->expressions.size())) {
        error_.Clear();
        error_.Number = ScriptErrorCode::InvalidCall;
        error_.Description = scriptErrorDescription(error_.Number);
        error_.Source = QStringLiteral("Runtime error");
        return false;
    }
    const Expr& e = *d_->expressions[std::size_t(expression)];
    // Plain arithmetic needs no guard: the shortcut raises nothing.
    if (!e.fast.empty() && runFastPath(e, d_->globals.data(), nullptr, value)) {
        // The shortcut counts no steps; zeroing them keeps an earlier run's count from being taken
        // for this one's.
        steps_ = 0;
        return true;
    }
    return d_->guarded([&] {
        d_->line = 1;
        value = d_->eval(e);
    });
}

int ScriptEngine::VaryingExpression(int expression, int slot) {
    if (expression < 0 || expression >= static_cast<int>(d_->expressions.size()) || slot < 0 ||
        slot >= static_cast<int>(d_->globals.size()))
        return -1;
    // Expression in the upper half, slot in the lower: expression 2 with slot 5 gives
    // 0x0000000200000005. Both were checked to be non-negative, so no two pairs share a key.
    const quint64 key = (quint64(quint32(expression)) << 32) | quint32(slot);
    if (const auto it = d_->varyingOf.constFind(key); it != d_->varyingOf.constEnd())
        return it.value();
    VaryingDoubleProgram program(d_->expressions[std::size_t(expression)]->fastDouble, slot);
    int handle = -1;
    if (program.usable()) {
        handle = static_cast<int>(d_->varyings.size());
        d_->varyings.push_back(Impl::Varying{slot, std::move(program)});
    }
    // A refusal is remembered as -1 too, so asking again does not build the program a second time.
    d_->varyingOf.insert(key, handle);
    return handle;
}

// Evaluates the expression for one new value of its variable. The variable really is set, so later
// code sees the value.
bool ScriptEngine::EvaluateVarying(int varying, double value, double& result) {
    if (varying < 0 || varying >= static_cast<int>(d_->varyings.size()))
        return false;
    Impl::Varying& v = d_->varyings[std::size_t(varying)];
    // Its own variable's writes leave what it computed once as it is.
    const bool others = v.writes != d_->writes;
    d_->globals[std::size_t(v.slot)].setDouble(value);
    // Storing the new count here marks this program as up to date, while every other one finds a
    // different count and reloads its variables.
    v.writes = ++d_->writes;
    steps_ = 0;
    return v.program.run(d_->globals.data(), others, value, result);
}

// Creates the variable if the name is new. The slot is fetched first because that call may enlarge
// the globals.
void ScriptEngine::SetVariable(const QString& name, const ScriptValue& value) {
    const int slot = VariableSlot(name);
    ++d_->writes;
    d_->globals[slot] = value;
}

// A lookup only: an unknown name gives an empty value and is not created.
ScriptValue ScriptEngine::Variable(const QString& name) const {
    auto it = d_->symbols.globalIndex.constFind(name.toLower());
    if (it == d_->symbols.globalIndex.constEnd())
        return ScriptValue();
    return d_->globals[it.value()];
}

bool ScriptEngine::HasVariable(const QString& name) const {
    return d_->symbols.globalIndex.contains(name.toLower());
}

QStringList ScriptEngine::VariableNames() const {
    return d_->symbols.globalNames;
}

// Finds or creates the global and marks it as declared, so that code under Option Explicit parsed
// afterwards accepts it. The slot stays valid until Reset; ClearVariables does not change it.
int ScriptEngine::VariableSlot(const QString& name) {
    const int slot = d_->symbols.global(name);
    d_->symbols.declaredGlobals.insert(name.toLower());
    d_->syncGlobals();
    return slot;
}

// A slot out of range is ignored without an error.
void ScriptEngine::SetVariable(int slot, const ScriptValue& value) {
    if (slot < 0 || slot >= static_cast<int>(d_->globals.size()))
        return;
    ++d_->writes;
    // A number, as a host binds its equations' inputs, without touching texts.
    if (value.type() == ScriptValue::Type::Double)
        d_->globals[slot].setDouble(value.rawDouble());
    else
        d_->globals[slot] = value;
}

// Returns a reference into the globals, or to a shared empty value for a bad slot. A caller that
// goes on to compile code or add variables should copy it first, as the table may move.
const ScriptValue& ScriptEngine::Variable(int slot) const {
    static const ScriptValue empty;
    if (slot < 0 || slot >= static_cast<int>(d_->globals.size()))
        return empty;
    return d_->globals[slot];
}

// Only the values go: names, slots, procedures and compiled code stay usable.
void ScriptEngine::ClearVariables() {
    ++d_->writes;
    for (ScriptValue& v : d_->globals)
        v = ScriptValue();
}

// Every chunk id, slot and expression handle given out before is void afterwards, and objects must
// be added again. The step budget is kept. Must not be called while a script is running, since it
// destroys the trees being walked.
void ScriptEngine::Reset() {
    d_ = std::make_unique<Impl>(*this);
    error_.Clear();
    steps_ = 0;
}

bool ScriptEngine::IsIdentifier(const QString& text) {
    if (text.isEmpty() || text.size() > 255 || !text[0].isLetter())
        return false;
    for (QChar c : text) {
        if (!c.isLetterOrNumber() && c != '_')
            return false;
    }
    return !isReservedWord(text);
}

// Covers built-ins, added objects and the members of objects added with addMembers. Variables and
// procedures are not looked at.
bool ScriptEngine::DefinesName(const QString& name) const {
    if (findBuiltin(name.toLower()))
        return true;
    for (const NamedObject& o : d_->symbols.objects) {
        if (o.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
        if (o.globalMembers && o.object && o.object->memberIndex(name) >= 0)
            return true;
    }
    return false;
}

bool ScriptEngine::IsReservedWord(const QString& word) {
    return isReservedWord(word);
}

// Writes a text as a script expression that yields it again. Control characters cannot stand
// inside the quotes and become Chr calls: a, line feed, b gives "a" & Chr(10) & "b". A quote
// inside is doubled.
QString ScriptEngine::QuoteString(const QString& text) {
    QStringList parts;
    QString run;
    auto quoted = [](const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); };
    for (QChar c : text) {
        if (c.unicode() < 32 || c.unicode() == 127) {
            if (!run.isEmpty())
                parts << quoted(run);
            run.clear();
            parts << QStringLiteral("Chr(%1)").arg(c.unicode());
            continue;
        }
        run += c;
        if (c == '"')
            run += c;
    }
    // An empty text has no parts at all and still needs its pair of quotes.
    if (!run.isEmpty() || parts.isEmpty())
        parts << quoted(run);
    return parts.join(QStringLiteral(" & "));
}

QString ScriptEngine::NumberLiteral(double value) {
    if (!std::isfinite(value))
        return QStringLiteral("0");
    const QString text = ScriptValue::decimalText(value, 17);
    // The parentheses keep a negative number a single operand wherever it is inserted, for example
    // after a minus sign or before ^.
    return value < 0 ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}
