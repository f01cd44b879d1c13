#include "platform/script/ScriptParser.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/script/ScriptFastPath.h"
#include "platform/script/ScriptObject.h"

namespace script {

int SymbolTable::global(const QString& name) {
    const QString key = name.toLower();
    auto it = globalIndex.constFind(key);
    if (it != globalIndex.constEnd())
        return it.value();
    const int slot = static_cast<int>(globalNames.size());
    globalIndex.insert(key, slot);
    globalNames.append(name);
    return slot;
}

const NamedObject* SymbolTable::object(const QString& lowerName) const {
    for (const NamedObject& o : objects) {
        if (o.name.compare(lowerName, Qt::CaseInsensitive) == 0)
            return &o;
    }
    return nullptr;
}

namespace {

// Words and operators are compared as numbers: the FNV-1a hash of the
// lower-cased word, confirmed by a text comparison when the hashes match.
constexpr quint64 wordHash(const char* w) {
    quint64 h = 1469598103934665603ull;
    for (; *w; ++w) {
        char c = *w;
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return h;
}
consteval quint64 kw(const char* w) {
    return wordHash(w);
}

quint64 wordHash(const QString& w) {
    quint64 h = 1469598103934665603ull;
    for (QChar c : w) {
        const char16_t u = c.unicode() < 128
                               ? (c >= 'A' && c <= 'Z' ? c.unicode() - 'A' + 'a' : c.unicode())
                               : c.toLower().unicode();
        h = (h ^ (u & 0xFF)) * 1099511628211ull;
        if (u > 0xFF)
            h = (h ^ (u >> 8)) * 1099511628211ull;
    }
    return h;
}

constexpr quint32 opCode(const char* op) {
    return static_cast<quint32>(static_cast<unsigned char>(op[0])) |
           (op[0] && op[1] ? static_cast<quint32>(static_cast<unsigned char>(op[1])) << 8 : 0u);
}

const char* const kReservedWords[] = {
    "and",   "byref",   "byval",    "call",  "case",    "const",  "dim",   "do",
    "each",  "else",    "elseif",   "empty", "end",     "eqv",    "exit",  "explicit",
    "false", "for",     "function", "if",    "imp",     "in",     "is",    "loop",
    "mod",   "new",     "next",     "not",   "nothing", "null",   "on",    "option",
    "or",    "private", "public",   "redim", "rem",     "select", "set",   "step",
    "sub",   "then",    "to",       "true",  "until",   "wend",   "while", "xor"};

bool isReservedWord(const QString& word, quint64 hash) {
    static const QHash<quint64, const char*> words = [] {
        QHash<quint64, const char*> h;
        for (const char* w : kReservedWords)
            h.insert(wordHash(w), w);
        return h;
    }();
    const char* w = words.value(hash);
    return w && word.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}

enum class Tok : std::uint8_t { Number, String, Ident, Op, Newline, Colon, End };

struct Token {
    Tok type = Tok::End;
    bool reserved = false;
    quint32 op = 0;    // operators: opCode() of the spelling
    quint64 hash = 0;  // identifiers: wordHash() of the word
    QString text;      // identifier or string value
    ScriptValue number;
    int line = 1;
    int column = 1;
};

struct Failure {
    int number;
    int line;
    int column;
};

class Lexer {
public:
    explicit Lexer(const QString& src) : s_(src) {}

    std::vector<Token> run() {
        std::vector<Token> out;
        bool statementStart = true;
        while (true) {
            skipBlanks();
            Token t;
            t.line = line_;
            t.column = col();
            if (i_ >= s_.size()) {
                t.type = Tok::End;
                out.push_back(t);
                return out;
            }
            const QChar c = s_[i_];
            if (c == '\r' || c == '\n') {
                if (c == '\r' && i_ + 1 < s_.size() && s_[i_ + 1] == '\n')
                    ++i_;
                ++i_;
                newLine();
                t.type = Tok::Newline;
                out.push_back(t);
                statementStart = true;
                continue;
            }
            if (c == '\'') {
                skipToLineEnd();
                continue;
            }
            if (c == ':') {
                ++i_;
                t.type = Tok::Colon;
                out.push_back(t);
                statementStart = true;
                continue;
            }
            if (c == '"') {
                lexString(t);
            } else if (c.isDigit() || (c == '.' && i_ + 1 < s_.size() && s_[i_ + 1].isDigit())) {
                lexNumber(t);
            } else if (c == '&' && i_ + 2 < s_.size() &&
                       (s_[i_ + 1] == 'H' || s_[i_ + 1] == 'h' || s_[i_ + 1] == 'O' ||
                        s_[i_ + 1] == 'o') &&
                       isRadixDigit(s_[i_ + 2], s_[i_ + 1])) {
                lexRadix(t);
            } else if (isIdentStart(c)) {
                int start = i_;
                while (i_ < s_.size() && isIdentChar(s_[i_]))
                    ++i_;
                t.type = Tok::Ident;
                t.text = s_.mid(start, i_ - start);
                t.hash = wordHash(t.text);
                t.reserved = isReservedWord(t.text, t.hash);
                if (statementStart && t.hash == kw("rem") &&
                    (i_ >= s_.size() || s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\r' ||
                     s_[i_] == '\n')) {
                    skipToLineEnd();
                    continue;
                }
            } else {
                lexOperator(t);
            }
            statementStart = false;
            out.push_back(std::move(t));
        }
    }

private:
    static bool isIdentStart(QChar c) { return c.isLetter(); }
    static bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == '_'; }
    static bool isRadixDigit(QChar c, QChar radix) {
        if (radix == 'H' || radix == 'h')
            return c.isDigit() || (c.toLower() >= 'a' && c.toLower() <= 'f');
        return c >= '0' && c <= '7';
    }
    int col() const { return i_ - lineStart_ + 1; }
    void newLine() {
        ++line_;
        lineStart_ = i_;
    }
    void skipToLineEnd() {
        while (i_ < s_.size() && s_[i_] != '\r' && s_[i_] != '\n')
            ++i_;
    }
    [[noreturn]] void fail(int number) { throw Failure{number, line_, col()}; }

    void skipBlanks() {
        while (i_ < s_.size()) {
            const QChar c = s_[i_];
            if (c == ' ' || c == '\t' || c == QChar(0xA0)) {
                ++i_;
            } else if (c == '_' && continuationFollows()) {
                ++i_;
                while (s_[i_] == ' ' || s_[i_] == '\t')
                    ++i_;
                if (s_[i_] == '\r' && i_ + 1 < s_.size() && s_[i_ + 1] == '\n')
                    ++i_;
                ++i_;
                newLine();
            } else {
                return;
            }
        }
    }
    // A "_" with only blanks before its line break continues the statement.
    bool continuationFollows() const {
        int j = i_ + 1;
        while (j < s_.size() && (s_[j] == ' ' || s_[j] == '\t'))
            ++j;
        return j < s_.size() && (s_[j] == '\r' || s_[j] == '\n');
    }

    void lexString(Token& t) {
        ++i_;
        QString value;
        while (true) {
            if (i_ >= s_.size() || s_[i_] == '\r' || s_[i_] == '\n')
                fail(ScriptErrorCode::UnterminatedString);
            if (s_[i_] == '"') {
                if (i_ + 1 < s_.size() && s_[i_ + 1] == '"') {
                    value += '"';
                    i_ += 2;
                    continue;
                }
                ++i_;
                break;
            }
            value += s_[i_++];
        }
        t.type = Tok::String;
        t.text = value;
    }

    void lexNumber(Token& t) {
        int start = i_;
        bool integral = true;
        while (i_ < s_.size() && s_[i_].isDigit())
            ++i_;
        if (i_ < s_.size() && s_[i_] == '.') {
            integral = false;
            ++i_;
            while (i_ < s_.size() && s_[i_].isDigit())
                ++i_;
        }
        if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
            int j = i_ + 1;
            if (j < s_.size() && (s_[j] == '+' || s_[j] == '-'))
                ++j;
            if (j < s_.size() && s_[j].isDigit()) {
                integral = false;
                i_ = j;
                while (i_ < s_.size() && s_[i_].isDigit())
                    ++i_;
            }
        }
        const QString text = s_.mid(start, i_ - start);
        double v = ScriptValue::decimalValue(text.toLatin1());
        if (std::isinf(v))
            fail(ScriptErrorCode::Overflow);
        // A type suffix such as # or ! changes nothing for us.
        if (i_ < s_.size() && (s_[i_] == '#' || s_[i_] == '!')) {
            integral = false;
            ++i_;
        }
        t.type = Tok::Number;
        t.text = text;
        if (integral && v <= 2147483647.0) {
            t.number = ScriptValue(static_cast<int>(v));
        } else {
            t.number = ScriptValue(v);
        }
    }

    void lexRadix(Token& t) {
        const QChar radix = s_[i_ + 1];
        const int base = (radix == 'H' || radix == 'h') ? 16 : 8;
        int start = i_;
        i_ += 2;
        quint64 v = 0;
        while (i_ < s_.size() && isRadixDigit(s_[i_], radix)) {
            v = v * base + static_cast<quint64>(QString(s_[i_]).toInt(nullptr, 16));
            if (v > 0xFFFFFFFFull)
                fail(ScriptErrorCode::Overflow);
            ++i_;
        }
        if (i_ < s_.size() && s_[i_] == '&')
            ++i_;
        t.type = Tok::Number;
        t.text = s_.mid(start, i_ - start);
        t.number = ScriptValue(static_cast<int>(static_cast<quint32>(v)));
    }

    void lexOperator(Token& t) {
        const QChar c = s_[i_];
        static const QString single = QStringLiteral("+-*/\\^&=(),.<>");
        if (!single.contains(c))
            fail(ScriptErrorCode::InvalidCharacter);
        ++i_;
        t.type = Tok::Op;
        t.op = static_cast<quint32>(c.unicode());
        if (i_ < s_.size()) {
            const QChar n = s_[i_];
            if ((c == '<' && (n == '=' || n == '>')) || (c == '>' && n == '=')) {
                t.op |= static_cast<quint32>(n.unicode()) << 8;
                ++i_;
            }
        }
    }

    const QString& s_;
    int i_ = 0;
    int line_ = 1;
    int lineStart_ = 0;
};

constexpr int kMaxNesting = 200;
constexpr int kMaxExpressionHeight = 1000;

struct ProcScope {
    Procedure* proc = nullptr;
    QHash<QString, int> locals;  // lower-case name -> frame slot
    // For Procedure::neverAssigned: the local slots given a value somewhere,
    // and the local names read, by slot, as first written.
    QSet<int> assigned;
    QList<QPair<int, QString>> reads;
};

class Parser {
public:
    Parser(std::vector<Token> tokens, SymbolTable& symbols, int chunkId)
        : t_(std::move(tokens)), symbols_(symbols), chunkId_(chunkId) {}

    void parseChunk(Chunk& out) {
        while (true) {
            skipSeparators();
            if (at(Tok::End))
                break;
            if (isWord(kw("Public")) || isWord(kw("Private"))) {
                next();
                if (!isWord(kw("Sub")) && !isWord(kw("Function")))
                    fail(ScriptErrorCode::ExpectedStatement);
            }
            if (isWord(kw("Sub")) || isWord(kw("Function"))) {
                out.procedures.push_back(parseProcedure());
                continue;
            }
            auto s = parseStatement(false);
            if (s)
                out.top.push_back(std::move(s));
            endOfStatement();
        }
        // Every name is known now: procedures may be called before they are written.
        for (auto& p : out.procedures) {
            const QString key = p->name.toLower();
            if (symbols_.procedures.contains(key) || chunkProcs_.value(key) != p.get())
                failAt(ScriptErrorCode::NameRedefined, procLines_.value(p.get()), 1);
        }
        ProcScope top;
        resolveBlock(out.top, top);
        for (auto& p : out.procedures) {
            ProcScope scope = procScopes_.take(p.get());
            // Parameters, the result and the names of Dim and Const count as set.
            for (int slot = 0; slot < static_cast<int>(scope.locals.size()); ++slot)
                scope.assigned.insert(slot);
            resolveBlock(p->body, scope);
            p->frameSize = static_cast<int>(scope.locals.size());
            QSet<int> told;
            for (const auto& [slot, name] : scope.reads) {
                if (!scope.assigned.contains(slot) && !told.contains(slot)) {
                    told.insert(slot);
                    p->neverAssigned.push_back(name);
                }
            }
        }
    }

    std::unique_ptr<Expr> parseSingleExpression() {
        skipNewlines();
        auto e = parseExpr();
        skipNewlines();
        if (!at(Tok::End))
            fail(ScriptErrorCode::ExpectedEndOfStatement);
        ProcScope top;
        resolveExpr(e, top);
        return e;
    }

    const QHash<QString, Procedure*>& chunkProcedures() const { return chunkProcs_; }

private:
    // ---- tokens ----
    const Token& cur() const { return t_[pos_]; }
    bool at(Tok type) const { return cur().type == type; }
    bool atOp(quint32 op) const { return cur().type == Tok::Op && cur().op == op; }
    bool isWord(quint64 h) const { return cur().type == Tok::Ident && cur().hash == h; }
    void next() {
        if (pos_ + 1 < t_.size())
            ++pos_;
    }
    [[noreturn]] void fail(int number) const { throw Failure{number, cur().line, cur().column}; }
    [[noreturn]] void failAt(int number, int line, int column) const {
        throw Failure{number, line, column};
    }
    void expectWord(quint64 w, int number) {
        if (!isWord(w))
            fail(number);
        next();
    }
    void expectOp(quint32 op, int number) {
        if (!atOp(op))
            fail(number);
        next();
    }
    bool atEndOfStatement() const { return at(Tok::Newline) || at(Tok::Colon) || at(Tok::End); }
    void endOfStatement() {
        if (!atEndOfStatement())
            fail(ScriptErrorCode::ExpectedEndOfStatement);
    }
    void skipSeparators() {
        while (at(Tok::Newline) || at(Tok::Colon))
            next();
    }
    void skipNewlines() {
        while (at(Tok::Newline))
            next();
    }
    QString identifier() {
        if (!at(Tok::Ident) || cur().reserved)
            fail(ScriptErrorCode::ExpectedIdentifier);
        QString name = cur().text;
        next();
        return name;
    }
    struct Depth {
        explicit Depth(Parser& p) : p_(p) {
            if (++p_.depth_ > kMaxNesting)
                p_.fail(ScriptErrorCode::OutOfStack);
        }
        ~Depth() { --p_.depth_; }
        Parser& p_;
    };

    // ---- procedures ----
    std::unique_ptr<Procedure> parseProcedure() {
        auto proc = std::make_unique<Procedure>();
        proc->isFunction = isWord(kw("Function"));
        proc->chunk = chunkId_;
        const int line = cur().line;
        next();
        proc->name = identifier();
        ProcScope scope;
        scope.proc = proc.get();
        if (atOp(opCode("("))) {
            next();
            while (!atOp(opCode(")"))) {
                bool byRef = true;
                if (isWord(kw("ByVal"))) {
                    byRef = false;
                    next();
                } else if (isWord(kw("ByRef"))) {
                    next();
                }
                const QString name = identifier();
                if (atOp(opCode("(")))
                    fail(ScriptErrorCode::Unsupported);
                if (scope.locals.contains(name.toLower()))
                    fail(ScriptErrorCode::NameRedefined);
                scope.locals.insert(name.toLower(), proc->paramCount++);
                proc->byRef.push_back(byRef);
                if (atOp(opCode(","))) {
                    next();
                    if (atOp(opCode(")")))
                        fail(ScriptErrorCode::ExpectedIdentifier);
                } else if (!atOp(opCode(")"))) {
                    fail(ScriptErrorCode::ExpectedCloseParen);
                }
            }
            next();
        }
        if (proc->isFunction) {
            proc->resultSlot = static_cast<int>(scope.locals.size());
            scope.locals.insert(proc->name.toLower(), proc->resultSlot);
        }
        endOfStatement();
        inProc_ = proc.get();
        procDeclared_ = &scope.locals;
        proc->body = parseBlock();
        inProc_ = nullptr;
        procDeclared_ = nullptr;
        if (!isWord(kw("End")))
            fail(ScriptErrorCode::ExpectedEnd);
        next();
        expectWord(
            proc->isFunction ? kw("Function") : kw("Sub"),
            proc->isFunction ? ScriptErrorCode::ExpectedFunction : ScriptErrorCode::ExpectedSub);
        endOfStatement();
        const QString key = proc->name.toLower();
        if (!chunkProcs_.contains(key))
            chunkProcs_.insert(key, proc.get());
        procLines_.insert(proc.get(), line);
        procScopes_.insert(proc.get(), std::move(scope));
        return proc;
    }

    // ---- statements ----
    bool atBlockEnd() const {
        return at(Tok::End) || isWord(kw("End")) || isWord(kw("Else")) || isWord(kw("ElseIf")) ||
               isWord(kw("Loop")) || isWord(kw("Next")) || isWord(kw("Wend"));
    }

    Block parseBlock() {
        Depth depth(*this);
        Block block;
        while (true) {
            skipSeparators();
            if (atBlockEnd())
                return block;
            if (isWord(kw("Sub")) || isWord(kw("Function")))
                fail(ScriptErrorCode::SyntaxError);
            auto s = parseStatement(false);
            if (s)
                block.push_back(std::move(s));
            endOfStatement();
        }
    }

    std::unique_ptr<Stmt> make(StmtKind kind, int line) {
        auto s = std::make_unique<Stmt>();
        s->kind = kind;
        s->line = line;
        return s;
    }

    // One statement; the caller checks what ends it. Returns nullptr for a
    // declaration that does nothing when run.
    std::unique_ptr<Stmt> parseStatement(bool singleLineIf) {
        Depth depth(*this);
        const int line = cur().line;
        if (!at(Tok::Ident))
            fail(ScriptErrorCode::ExpectedStatement);
        if (isWord(kw("Dim"))) {
            next();
            while (true) {
                const QString name = identifier();
                if (atOp(opCode("(")))
                    fail(ScriptErrorCode::Unsupported);
                declare(name);
                if (!atOp(opCode(",")))
                    break;
                next();
            }
            return nullptr;
        }
        if (isWord(kw("Const"))) {
            next();
            const QString name = identifier();
            declare(name);
            expectOp(opCode("="), ScriptErrorCode::ExpectedEquals);
            auto s = make(StmtKind::Assign, line);
            s->target = nameExpr(name, line);
            s->value = parseExpr();
            return s;
        }
        if (isWord(kw("Option"))) {
            next();
            expectWord(kw("Explicit"), ScriptErrorCode::ExpectedStatement);
            explicit_ = true;
            return nullptr;
        }
        if (isWord(kw("If")))
            return parseIf(line);
        if (isWord(kw("For")))
            return parseFor(line);
        if (isWord(kw("Do")))
            return parseDo(line);
        if (isWord(kw("While")))
            return parseWhile(line);
        if (isWord(kw("Exit"))) {
            next();
            StmtKind kind;
            if (isWord(kw("For"))) {
                if (loops_.empty() || !loopHas(true))
                    fail(ScriptErrorCode::InvalidExit);
                kind = StmtKind::ExitFor;
            } else if (isWord(kw("Do"))) {
                if (loops_.empty() || !loopHas(false))
                    fail(ScriptErrorCode::InvalidExit);
                kind = StmtKind::ExitDo;
            } else if (isWord(kw("Sub")) || isWord(kw("Function"))) {
                if (!inProc_ || inProc_->isFunction != isWord(kw("Function")))
                    fail(ScriptErrorCode::InvalidExit);
                kind = StmtKind::ExitProc;
            } else {
                fail(ScriptErrorCode::InvalidExit);
            }
            next();
            return make(kind, line);
        }
        if (isWord(kw("Call"))) {
            next();
            const int nameLine = cur().line;
            auto e = parseNameReference(nameLine);
            e->called = true;
            auto s = make(StmtKind::Call, line);
            s->value = std::move(e);
            return s;
        }
        if (isWord(kw("Set")) || isWord(kw("ReDim")) || isWord(kw("Select")) || isWord(kw("On")) ||
            isWord(kw("Erase")) || isWord(kw("Class")) || isWord(kw("With")) ||
            isWord(kw("Execute")) || isWord(kw("ExecuteGlobal"))) {
            fail(ScriptErrorCode::Unsupported);
        }
        if (cur().reserved)
            fail(ScriptErrorCode::ExpectedStatement);
        (void)singleLineIf;

        // name [.member] = value  |  name [.member] [args]
        const QString name = cur().text;
        next();
        QString member;
        if (atOp(opCode("."))) {
            next();
            if (!at(Tok::Ident))
                fail(ScriptErrorCode::ExpectedIdentifier);
            member = cur().text;
            next();
        }
        if (atOp(opCode("="))) {
            if (!member.isEmpty())
                fail(ScriptErrorCode::Unsupported);
            next();
            auto s = make(StmtKind::Assign, line);
            s->target = nameExpr(name, line);
            s->value = parseExpr();
            return s;
        }
        auto call = nameExpr(name, line);
        call->memberName = member;
        call->called = true;
        if (!atEndOfStatement() && !isWord(kw("Else"))) {
            // "Show(a, b)" with nothing after the bracket is an argument list;
            // otherwise the arguments are expressions separated by commas.
            if (atOp(opCode("(")) && closingBracketEndsStatement()) {
                call->args = parseArgumentList();
                for (const auto& arg : call->args)
                    grow(*call, *arg);
            } else {
                while (true) {
                    call->args.push_back(parseExpr());
                    grow(*call, *call->args.back());
                    if (!atOp(opCode(",")))
                        break;
                    next();
                }
            }
        }
        auto s = make(StmtKind::Call, line);
        s->value = std::move(call);
        return s;
    }

    bool closingBracketEndsStatement() const {
        int depth = 0;
        for (size_t k = pos_; k < t_.size(); ++k) {
            const Token& t = t_[k];
            if (t.type == Tok::Newline || t.type == Tok::Colon || t.type == Tok::End)
                return false;
            if (t.type == Tok::Op && t.op == opCode("("))
                ++depth;
            if (t.type == Tok::Op && t.op == opCode(")") && --depth == 0) {
                const Token& n = t_[k + 1 < t_.size() ? k + 1 : k];
                return n.type == Tok::Newline || n.type == Tok::Colon || n.type == Tok::End ||
                       (n.type == Tok::Ident && n.hash == kw("else"));
            }
        }
        return false;
    }

    bool loopHas(bool forLoop) const {
        for (bool l : loops_) {
            if (l == forLoop)
                return true;
        }
        return false;
    }

    void declare(const QString& name) {
        if (procDeclared_) {
            const QString key = name.toLower();
            if (!procDeclared_->contains(key))
                procDeclared_->insert(key, static_cast<int>(procDeclared_->size()));
        } else {
            symbols_.global(name);
            symbols_.declaredGlobals.insert(name.toLower());
        }
    }

    std::unique_ptr<Stmt> parseIf(int line) {
        next();
        auto s = make(StmtKind::If, line);
        s->conditions.push_back(parseExpr());
        expectWord(kw("Then"), ScriptErrorCode::ExpectedThen);
        if (!at(Tok::Newline) && !at(Tok::End)) {
            // One-line form: statements up to the line's end, an optional Else part.
            s->blocks.push_back(parseLineStatements());
            if (isWord(kw("Else"))) {
                next();
                s->hasElse = true;
                s->elseBlock = parseLineStatements();
            }
            if (!at(Tok::Newline) && !at(Tok::End))
                fail(ScriptErrorCode::ExpectedEndOfStatement);
            return s;
        }
        s->blocks.push_back(parseBlock());
        while (true) {
            if (isWord(kw("ElseIf"))) {
                next();
                s->conditions.push_back(parseExpr());
                expectWord(kw("Then"), ScriptErrorCode::ExpectedThen);
                s->blocks.push_back(parseBlock());
            } else if (isWord(kw("Else"))) {
                next();
                s->hasElse = true;
                s->elseBlock = parseBlock();
                if (!isWord(kw("End")))
                    fail(ScriptErrorCode::ExpectedEnd);
            } else if (isWord(kw("End"))) {
                next();
                expectWord(kw("If"), ScriptErrorCode::ExpectedIf);
                return s;
            } else {
                fail(ScriptErrorCode::ExpectedEnd);
            }
        }
    }

    Block parseLineStatements() {
        Block block;
        while (true) {
            if (isWord(kw("Else")) || at(Tok::Newline) || at(Tok::End))
                return block;
            if (at(Tok::Colon)) {
                next();
                continue;
            }
            if (isWord(kw("If"))) {
                auto inner = parseStatement(true);
                block.push_back(std::move(inner));
                continue;
            }
            auto st = parseStatement(true);
            if (st)
                block.push_back(std::move(st));
            if (!at(Tok::Colon) && !at(Tok::Newline) && !at(Tok::End) && !isWord(kw("Else")))
                fail(ScriptErrorCode::ExpectedEndOfStatement);
        }
    }

    std::unique_ptr<Stmt> parseFor(int line) {
        next();
        if (isWord(kw("Each")))
            fail(ScriptErrorCode::Unsupported);
        auto s = make(StmtKind::For, line);
        const QString name = identifier();
        s->target = nameExpr(name, line);
        expectOp(opCode("="), ScriptErrorCode::ExpectedEquals);
        s->from = parseExpr();
        expectWord(kw("To"), ScriptErrorCode::ExpectedTo);
        s->to = parseExpr();
        if (isWord(kw("Step"))) {
            next();
            s->step = parseExpr();
        }
        endOfStatement();
        loops_.push_back(true);
        s->body = parseBlock();
        loops_.pop_back();
        expectWord(kw("Next"), ScriptErrorCode::ExpectedNext);
        if (at(Tok::Ident) && !cur().reserved) {
            if (cur().text.compare(name, Qt::CaseInsensitive) != 0)
                fail(ScriptErrorCode::ExpectedEndOfStatement);
            next();
        }
        return s;
    }

    std::unique_ptr<Stmt> parseDo(int line) {
        next();
        auto s = make(StmtKind::Do, line);
        if (isWord(kw("While")) || isWord(kw("Until"))) {
            s->preTest = true;
            s->until = isWord(kw("Until"));
            next();
            s->condition = parseExpr();
        }
        endOfStatement();
        loops_.push_back(false);
        s->body = parseBlock();
        loops_.pop_back();
        expectWord(kw("Loop"), ScriptErrorCode::ExpectedLoop);
        if (isWord(kw("While")) || isWord(kw("Until"))) {
            if (s->preTest)
                fail(ScriptErrorCode::ExpectedEndOfStatement);
            s->until = isWord(kw("Until"));
            next();
            s->condition = parseExpr();
        }
        return s;
    }

    std::unique_ptr<Stmt> parseWhile(int line) {
        next();
        auto s = make(StmtKind::Do, line);
        s->preTest = true;
        s->condition = parseExpr();
        endOfStatement();
        loops_.push_back(false);
        s->body = parseBlock();
        loops_.pop_back();
        expectWord(kw("Wend"), ScriptErrorCode::ExpectedWend);
        return s;
    }

    // ---- expressions, lowest precedence first ----
    std::unique_ptr<Expr> binary(Op op, std::unique_ptr<Expr> a, std::unique_ptr<Expr> b,
                                 int line) {
        auto e = std::make_unique<Expr>();
        e->kind = ExprKind::Binary;
        e->op = op;
        e->line = line;
        // The left operand is walked in a loop: a flat sum stays shallow.
        e->height = a->height;
        grow(*e, *b);
        e->a = std::move(a);
        e->b = std::move(b);
        return e;
    }
    // Keeps the tree shallow enough for the evaluator's recursion.
    void grow(Expr& e, const Expr& child) {
        e.height = std::max(e.height, child.height + 1);
        if (e.height > kMaxExpressionHeight)
            failAt(ScriptErrorCode::OutOfStack, e.line, 1);
    }
    std::unique_ptr<Expr> unary(Op op, std::unique_ptr<Expr> a, int line) {
        auto e = std::make_unique<Expr>();
        e->kind = ExprKind::Unary;
        e->op = op;
        e->line = line;
        grow(*e, *a);
        e->a = std::move(a);
        return e;
    }

    std::unique_ptr<Expr> parseExpr() {
        Depth depth(*this);
        auto e = parseEqv();
        while (isWord(kw("Imp"))) {
            const int line = cur().line;
            next();
            e = binary(Op::Imp, std::move(e), parseEqv(), line);
        }
        return e;
    }
    std::unique_ptr<Expr> parseEqv() {
        auto e = parseXor();
        while (isWord(kw("Eqv"))) {
            const int line = cur().line;
            next();
            e = binary(Op::Eqv, std::move(e), parseXor(), line);
        }
        return e;
    }
    std::unique_ptr<Expr> parseXor() {
        auto e = parseOr();
        while (isWord(kw("Xor"))) {
            const int line = cur().line;
            next();
            e = binary(Op::Xor, std::move(e), parseOr(), line);
        }
        return e;
    }
    std::unique_ptr<Expr> parseOr() {
        auto e = parseAnd();
        while (isWord(kw("Or"))) {
            const int line = cur().line;
            next();
            e = binary(Op::Or, std::move(e), parseAnd(), line);
        }
        return e;
    }
    std::unique_ptr<Expr> parseAnd() {
        auto e = parseNot();
        while (isWord(kw("And"))) {
            const int line = cur().line;
            next();
            e = binary(Op::And, std::move(e), parseNot(), line);
        }
        return e;
    }
    std::unique_ptr<Expr> parseNot() {
        if (isWord(kw("Not"))) {
            Depth depth(*this);
            const int line = cur().line;
            next();
            return unary(Op::Not, parseNot(), line);
        }
        return parseCompare();
    }
    std::unique_ptr<Expr> parseCompare() {
        auto e = parseConcat();
        while (true) {
            Op op;
            if (atOp(opCode("=")))
                op = Op::Eq;
            else if (atOp(opCode("<>")))
                op = Op::Ne;
            else if (atOp(opCode("<")))
                op = Op::Lt;
            else if (atOp(opCode("<=")))
                op = Op::Le;
            else if (atOp(opCode(">")))
                op = Op::Gt;
            else if (atOp(opCode(">=")))
                op = Op::Ge;
            else
                return e;
            const int line = cur().line;
            next();
            e = binary(op, std::move(e), parseConcat(), line);
        }
    }
    std::unique_ptr<Expr> parseConcat() {
        auto e = parseAdditive();
        while (atOp(opCode("&"))) {
            const int line = cur().line;
            next();
            e = binary(Op::Concat, std::move(e), parseAdditive(), line);
        }
        return e;
    }
    std::unique_ptr<Expr> parseAdditive() {
        auto e = parseMod();
        while (atOp(opCode("+")) || atOp(opCode("-"))) {
            const Op op = atOp(opCode("+")) ? Op::Add : Op::Sub;
            const int line = cur().line;
            next();
            e = binary(op, std::move(e), parseMod(), line);
        }
        return e;
    }
    std::unique_ptr<Expr> parseMod() {
        auto e = parseIntDiv();
        while (isWord(kw("Mod"))) {
            const int line = cur().line;
            next();
            e = binary(Op::Mod, std::move(e), parseIntDiv(), line);
        }
        return e;
    }
    std::unique_ptr<Expr> parseIntDiv() {
        auto e = parseMultiplicative();
        while (atOp(opCode("\\"))) {
            const int line = cur().line;
            next();
            e = binary(Op::IntDiv, std::move(e), parseMultiplicative(), line);
        }
        return e;
    }
    std::unique_ptr<Expr> parseMultiplicative() {
        auto e = parseUnary();
        while (atOp(opCode("*")) || atOp(opCode("/"))) {
            const Op op = atOp(opCode("*")) ? Op::Mul : Op::Div;
            const int line = cur().line;
            next();
            e = binary(op, std::move(e), parseUnary(), line);
        }
        return e;
    }
    // A unary minus binds less tightly than ^: -2^2 is -4.
    std::unique_ptr<Expr> parseUnary() {
        Depth depth(*this);
        if (atOp(opCode("-"))) {
            const int line = cur().line;
            next();
            return unary(Op::Neg, parseUnary(), line);
        }
        if (atOp(opCode("+"))) {
            next();
            return parseUnary();
        }
        return parsePower();
    }
    // ^ is evaluated left to right: 2^3^2 is 64. Its right operand may carry a sign (2^-1).
    std::unique_ptr<Expr> parsePower() {
        auto e = parsePrimary();
        while (atOp(opCode("^"))) {
            const int line = cur().line;
            next();
            e = binary(Op::Pow, std::move(e), parseExponent(), line);
        }
        return e;
    }
    std::unique_ptr<Expr> parseExponent() {
        Depth depth(*this);
        if (atOp(opCode("-"))) {
            const int line = cur().line;
            next();
            return unary(Op::Neg, parseExponent(), line);
        }
        if (atOp(opCode("+"))) {
            next();
            return parseExponent();
        }
        return parsePrimary();
    }

    std::unique_ptr<Expr> constant(ScriptValue v, int line) {
        auto e = std::make_unique<Expr>();
        e->kind = ExprKind::Constant;
        e->constant = std::move(v);
        e->line = line;
        return e;
    }

    std::unique_ptr<Expr> parsePrimary() {
        Depth depth(*this);
        const int line = cur().line;
        if (at(Tok::Number)) {
            auto e = constant(cur().number, line);
            next();
            return e;
        }
        if (at(Tok::String)) {
            auto e = constant(ScriptValue(cur().text), line);
            next();
            return e;
        }
        if (atOp(opCode("("))) {
            next();
            auto e = parseExpr();
            expectOp(opCode(")"), ScriptErrorCode::ExpectedCloseParen);
            return e;
        }
        if (at(Tok::Ident)) {
            if (isWord(kw("True"))) {
                next();
                return constant(ScriptValue(true), line);
            }
            if (isWord(kw("False"))) {
                next();
                return constant(ScriptValue(false), line);
            }
            if (isWord(kw("Empty"))) {
                next();
                return constant(ScriptValue(), line);
            }
            if (isWord(kw("New")) || isWord(kw("Nothing")) || isWord(kw("Null")))
                fail(ScriptErrorCode::Unsupported);
            if (cur().reserved)
                fail(ScriptErrorCode::ExpectedExpression);
            if (auto c = namedConstant(cur().hash)) {
                next();
                return constant(*c, line);
            }
            return parseNameReference(line);
        }
        fail(ScriptErrorCode::ExpectedExpression);
    }

    static std::optional<ScriptValue> namedConstant(quint64 h) {
        if (h == kw("vbcrlf") || h == kw("vbnewline"))
            return ScriptValue(QStringLiteral("\r\n"));
        if (h == kw("vbcr"))
            return ScriptValue(QStringLiteral("\r"));
        if (h == kw("vblf"))
            return ScriptValue(QStringLiteral("\n"));
        if (h == kw("vbtab"))
            return ScriptValue(QStringLiteral("\t"));
        return std::nullopt;
    }

    std::unique_ptr<Expr> parseNameReference(int line) {
        const QString name = identifier();
        auto e = nameExpr(name, line);
        if (atOp(opCode("."))) {
            next();
            if (!at(Tok::Ident))
                fail(ScriptErrorCode::ExpectedIdentifier);
            e->memberName = cur().text;
            next();
        }
        if (atOp(opCode("("))) {
            e->called = true;
            e->args = parseArgumentList();
            for (const auto& arg : e->args)
                grow(*e, *arg);
        }
        return e;
    }

    std::vector<std::unique_ptr<Expr>> parseArgumentList() {
        expectOp(opCode("("), ScriptErrorCode::ExpectedOpenParen);
        std::vector<std::unique_ptr<Expr>> args;
        if (atOp(opCode(")"))) {
            next();
            return args;
        }
        while (true) {
            args.push_back(parseExpr());
            if (atOp(opCode(","))) {
                next();
                continue;
            }
            expectOp(opCode(")"), ScriptErrorCode::ExpectedCloseParen);
            return args;
        }
    }

    std::unique_ptr<Expr> nameExpr(const QString& name, int line) {
        auto e = std::make_unique<Expr>();
        e->kind = ExprKind::Name;
        e->name = name;
        e->line = line;
        e->checkDeclared = explicit_;
        return e;
    }

    // ---- resolution ----
    void resolveBlock(Block& block, ProcScope& scope) {
        for (auto& s : block)
            resolveStmt(*s, scope);
    }
    void resolveStmt(Stmt& s, ProcScope& scope) {
        if (s.target) {
            resolveExpr(s.target, scope);
            if (s.target->kind != ExprKind::Global && s.target->kind != ExprKind::Local)
                failAt(ScriptErrorCode::Unsupported, s.line,
                       1);  // assigning to a function or object
            if (s.target->kind == ExprKind::Local)
                scope.assigned.insert(s.target->slot);
        }
        for (auto* e : {&s.value, &s.from, &s.to, &s.step, &s.condition}) {
            if (*e)
                resolveExpr(*e, scope);
        }
        for (auto& c : s.conditions)
            resolveExpr(c, scope);
        for (auto& b : s.blocks)
            resolveBlock(b, scope);
        resolveBlock(s.body, scope);
        resolveBlock(s.elseBlock, scope);
    }

    Procedure* findProcedure(const QString& key) const {
        if (Procedure* p = chunkProcs_.value(key))
            return p;
        return symbols_.procedures.value(key);
    }

    void resolveExpr(std::unique_ptr<Expr>& e, ProcScope& scope) {
        // Down the left operands of binary operators in a loop, then left to
        // right as they are evaluated.
        if (e->kind == ExprKind::Binary) {
            std::vector<Expr*> chain;
            std::unique_ptr<Expr>* leftmost = &e;
            while ((*leftmost)->kind == ExprKind::Binary) {
                chain.push_back(leftmost->get());
                leftmost = &(*leftmost)->a;
            }
            resolveExpr(*leftmost, scope);
            for (auto it = chain.rbegin(); it != chain.rend(); ++it)
                resolveExpr((*it)->b, scope);
            return;
        }
        if (e->a)
            resolveExpr(e->a, scope);
        if (e->b)
            resolveExpr(e->b, scope);
        for (auto& arg : e->args)
            resolveExpr(arg, scope);
        if (e->kind != ExprKind::Name)
            return;
        const QString key = e->name.toLower();
        if (!e->memberName.isEmpty()) {
            const NamedObject* o = symbols_.object(key);
            e->kind = o ? ExprKind::CallMember : ExprKind::Undefined;
            if (o) {
                e->object = o->object;
                e->member = o->object->memberIndex(e->memberName);
            }
            e->name += QLatin1Char('.') + e->memberName;
            return;
        }
        if (scope.proc) {
            auto it = scope.locals.constFind(key);
            if (it != scope.locals.constEnd()) {
                // A function's own name without arguments is its result.
                const bool recursiveCall = scope.proc->isFunction &&
                                           it.value() == scope.proc->resultSlot && !e->args.empty();
                if (!recursiveCall) {
                    e->kind = e->args.empty() ? ExprKind::Local : ExprKind::Undefined;
                    e->slot = it.value();
                    e->checkDeclared = false;
                    if (e->kind == ExprKind::Local)
                        scope.reads.push_back({e->slot, e->name});
                    return;
                }
            }
        }
        if (Procedure* p = findProcedure(key)) {
            e->kind = ExprKind::CallProc;
            e->proc = p;
            // A variable passed ByRef may get its value from the procedure.
            for (size_t i = 0; i < e->args.size() && i < p->byRef.size(); ++i) {
                if (p->byRef[i] && e->args[i]->kind == ExprKind::Local)
                    scope.assigned.insert(e->args[i]->slot);
            }
            return;
        }
        if (const Builtin* b = findBuiltin(key)) {
            e->kind = ExprKind::CallBuiltin;
            e->builtin = b;
            return;
        }
        for (const NamedObject& o : symbols_.objects) {
            if (!o.globalMembers)
                continue;
            const int m = o.object->memberIndex(e->name);
            if (m >= 0) {
                e->kind = ExprKind::CallMember;
                e->object = o.object;
                e->member = m;
                return;
            }
        }
        if (e->called && (!e->args.empty() || symbols_.object(key))) {
            // A variable or an object with arguments is no function; any
            // other name with arguments is a function that nothing defines.
            e->kind = symbols_.object(key) || symbols_.globalIndex.contains(key)
                          ? ExprKind::Undefined
                          : ExprKind::UnknownFunction;
            return;
        }
        if (symbols_.object(key)) {
            e->kind = ExprKind::Undefined;
            return;
        }
        const bool knownGlobal = symbols_.globalIndex.contains(key);
        // "Foo" as a statement, or "Foo()": a procedure that nothing defines.
        if (e->called && !knownGlobal) {
            e->kind = ExprKind::UnknownFunction;
            return;
        }
        // A variable: inside a procedure a name that no global has yet is local.
        if (scope.proc && !knownGlobal) {
            const int slot = static_cast<int>(scope.locals.size());
            scope.locals.insert(key, slot);
            e->kind = ExprKind::Local;
            e->slot = slot;
            scope.reads.push_back({slot, e->name});
            return;
        }
        e->kind = ExprKind::Global;
        e->slot = symbols_.global(e->name);
        if (e->checkDeclared && symbols_.declaredGlobals.contains(key))
            e->checkDeclared = false;
        if (e->called) {
            // A global variable's name alone as a statement: nothing callable.
            e->kind = ExprKind::Undefined;
        }
    }

    std::vector<Token> t_;
    size_t pos_ = 0;
    SymbolTable& symbols_;
    int chunkId_;
    int depth_ = 0;
    bool explicit_ = false;
    Procedure* inProc_ = nullptr;
    QHash<QString, int>* procDeclared_ = nullptr;
    std::vector<bool> loops_;  // true for For, false for Do
    QHash<QString, Procedure*> chunkProcs_;
    QHash<Procedure*, int> procLines_;
    QHash<Procedure*, ProcScope> procScopes_;
};

QString lineOf(const QString& code, int line) {
    const QStringList lines = code.split(QLatin1Char('\n'));
    if (line < 1 || line > lines.size())
        return QString();
    QString t = lines[line - 1];
    if (t.endsWith(QLatin1Char('\r')))
        t.chop(1);
    return t;
}

}  // namespace

bool isReservedWord(const QString& word) {
    return isReservedWord(word, wordHash(word));
}

bool parseChunk(const QString& code, SymbolTable& symbols, int chunkId, Chunk& out,
                ParseError& error) {
    try {
        Lexer lexer(code);
        Parser parser(lexer.run(), symbols, chunkId);
        parser.parseChunk(out);
        compileFastPaths(out.top);
        out.doubleAssignments = doubleAssignments(out.top);
        for (auto& p : out.procedures) {
            compileFastPaths(p->body);
            symbols.procedures.insert(p->name.toLower(), p.get());
        }
        return true;
    } catch (const Failure& f) {
        error.number = f.number;
        error.line = f.line;
        error.column = f.column;
        error.lineText = lineOf(code, f.line);
        out = Chunk();
        return false;
    }
}

std::unique_ptr<Expr> parseExpression(const QString& text, SymbolTable& symbols,
                                      ParseError& error) {
    try {
        Lexer lexer(text);
        Parser parser(lexer.run(), symbols, -1);
        std::unique_ptr<Expr> e = parser.parseSingleExpression();
        compileFastPaths(*e);
        return e;
    } catch (const Failure& f) {
        error.number = f.number;
        error.line = f.line;
        error.column = f.column;
        error.lineText = lineOf(text, f.line);
        return nullptr;
    }
}

}  // namespace script
