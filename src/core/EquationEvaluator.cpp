/*
 * Turns equation text into a compiled chunk and runs it on a script engine, with the caller's
 * doubles bound to variable slots. The three evaluate methods differ in the cache key and in the
 * lines put ahead of the equation; they meet in run(), which tries the short form built by
 * prepareDirect and falls back to the whole program. Chunk pointers hold until compile() adds a
 * chunk or reset() rebuilds the engine. runs_ ties a Repeat to the latest run, while writes_ shows
 * whether variables and chunks are still as a held run left them. Free functions prepare the text
 * and tell which names it uses.
 */
#include "core/EquationEvaluator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

#include "core/EquationText.h"
#include "core/EquationTextDetail.h"
#include "core/ScriptObjects.h"
#include "model/analysis/Session.h"
#include "platform/TextIdentity.h"

namespace {

// Two characters long, which PrepareEquationText counts on: it looks for the carriage return and
// skips two places to reach the next line.
const QString kLineBreak = QStringLiteral("\r\n");
// Stands as the result name when nothing is left of the "=", so that "= a*b" still gives a
// statement that can be assigned. nameRefusal turns down root names that begin with it.
const QString kPlaceholderName = QStringLiteral("txfieofkop23pp");
// The same digits as the double bound to pi in run() and runDirect(), so the program shown to a
// reader and the one that runs agree. Change them together.
const QString kPiText = QStringLiteral("3.14159265358979");

using equationtext::trimSpaces;

// A flag list shorter than the names reads as excluded for the rows past its end. The index must
// lie within names.
bool isBound(const QStringList& names, const QList<bool>& included, qsizetype i) {
    return i < included.size() && included[i] && !trimSpaces(names[i]).isEmpty();
}

}  // namespace

// Splits the cleaned text at its first line break and looks for "=" in the first line alone. For
// "y = a*b + c" followed by "c = 2*a", the result name is "y", the further lines are "c = 2*a" and
// the statement is "y = a*b + c"; body() puts c's line ahead, so c has its value when y is worked
// out.
PreparedEquation PrepareEquationText(const QString& source, ResultNaming naming) {
    PreparedEquation out;
    QString text = source;
    // Comments and blank lines go in passes until nothing changes.
    for (int pass = 0; pass < 1000; ++pass) {
        const QString before = text;
        StripEquationComments(text);
        TrimEquationText(text);
        if (text == before)
            break;
    }
    // Trailing breaks go two characters at a time, the line feed with the carriage return before
    // it.
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(2);
    // With a break certain to be there, the search below cannot come back with -1, even for an
    // empty text.
    if (!text.contains(QLatin1Char('\r')))
        text += kLineBreak;
    const qsizetype cr = text.indexOf(QLatin1Char('\r'));
    const QString firstLine = text.left(cr) + kLineBreak;
    QString further = trimSpaces(text.mid(cr + 2));
    if (!further.endsWith(kLineBreak))
        further += kLineBreak;
    // Stored before the checks of the first line, because evaluateCoefficient takes these lines
    // from a parameter equation whatever its kind. A one-line equation leaves a lone line break
    // here, not an empty string.
    out.furtherLines = further;

    // The first "=" divides the line, so later ones belong to the right side. An "=" found only in
    // a further line does not help: the equation is then Blank or Improper.
    const qsizetype eq = firstLine.indexOf(QLatin1Char('='));
    if (eq < 0) {
        out.kind = trimSpaces(text.left(cr)).isEmpty() ? PreparedEquation::Kind::Blank
                                                       : PreparedEquation::Kind::Improper;
        return out;
    }
    out.kind = PreparedEquation::Kind::Ready;
    if (naming == ResultNaming::AsWritten) {
        // A name with inner blanks stays so and fails to run, as written.
        out.resultName = trimSpaces(firstLine.left(eq));
        out.statement = firstLine;
        return out;
    }
    QString name = CompactName(firstLine.left(eq));
    if (name.isEmpty())
        name = kPlaceholderName;
    out.resultName = name;
    // The text from "=" on is kept as it was, line break included. "y=a*b" becomes "y =a*b", with
    // the blank coming from here.
    out.statement = name + QLatin1Char(' ') + firstLine.mid(eq);
    return out;
}

QString EquationProgramText(const PreparedEquation& equation, const QStringList& names,
                            const QList<double>& values, const QList<bool>& included) {
    QString program;
    const auto line = [&program](const QString& text) { program += text + kLineBreak; };
    line(QStringLiteral("pi = ") + kPiText);
    line(QStringLiteral("Sub Main()"));
    line(QStringLiteral("EvaluateFormula xDummyVariable"));
    line(QStringLiteral("ShowParameter xDummyVariable"));
    line(QStringLiteral("End Sub"));
    line(QStringLiteral("Sub EvaluateFormula(xComputed)"));
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (isBound(names, included, i))
            line(trimSpaces(names[i]) + QStringLiteral(" = ") +
                 ScriptValue(i < values.size() ? values[i] : 0.0).toString());
    }
    // The body ends in a line break already, so the empty line added next shows as a blank line
    // before the hand-back.
    program += equation.body();
    line(QString());
    line(QStringLiteral("xComputed = ") + equation.resultName);
    line(QStringLiteral("End Sub"));
    return program;
}

// Words are stored case-folded, and uses() folds what it is asked in the same way; the two must
// stay alike or names would stop matching.
EquationNameSet::EquationNameSet(const EvaluatorWords& words, const QString& equation) {
    int count = 0;
    for (const QString& word : ListEquationVariables(words, equation, count))
        used_.insert(word.toCaseFolded());
}

EquationNameSet::EquationNameSet(const Session& session, const QString& equation)
    : EquationNameSet(evaluatorWordsOf(session), equation) {}

// Blanks and tabs off, letter case ignored.
bool EquationNameSet::uses(const QString& name) const {
    // The same text held elsewhere (a literal is never shared) answers alike.
    if (const auto a = findText(asked_.begin(), asked_.end(), name,
                                [](const auto& a) -> const QString& { return a.first; });
        a != asked_.end())
        return a->second;
    // Tabs go wherever they stand, spaces only at the ends. A name that is blank after this counts
    // as not used.
    const QString wanted = trimSpaces(QString(name).remove(QLatin1Char('\t')));
    const bool answer = !wanted.isEmpty() && used_.contains(wanted.toCaseFolded());
    // Bounds the memory of past questions. Further names are still answered, but worked out from
    // used_ each time they are asked.
    constexpr std::size_t kMostAsked = 64;
    if (asked_.size() < kMostAsked)
        asked_.emplace_back(name, answer);
    return answer;
}

bool EquationUsesName(const EvaluatorWords& words, const QString& equation, const QString& name) {
    // Trimmed here as well as in uses(), so that a blank name is answered without listing the
    // equation's words. This builds a set for a single question; for many rows, keep one
    // EquationNameSet.
    const QString wanted = trimSpaces(QString(name).remove(QLatin1Char('\t')));
    return !wanted.isEmpty() && EquationNameSet(words, equation).uses(wanted);
}

bool EquationUsesName(const Session& session, const QString& equation, const QString& name) {
    return EquationUsesName(evaluatorWordsOf(session), equation, name);
}

int MarkNamesNotInEquation(const Session& session, const QString& equation,
                           const QStringList& names, const QList<bool>& included,
                           QList<bool>& marks) {
    return MarkNamesNotInEquation(evaluatorWordsOf(session), equation, names, included, marks);
}

// With names a, b, c all included and "y = a*b", a and b are found and c is marked: counted is 3,
// present is 2, and the answer is 1. An included row with a blank name is counted and marked too.
int MarkNamesNotInEquation(const EvaluatorWords& words, const QString& equation,
                           const QStringList& names, const QList<bool>& included,
                           QList<bool>& marks) {
    int counted = 0, present = 0;
    // Whatever the caller's list held is dropped, and its length becomes that of names, so marks
    // can be read by the same index.
    marks = QList<bool>(names.size(), false);
    std::optional<EquationNameSet> used;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i >= included.size() || !included[i])
            continue;
        ++counted;
        // The words are listed at the first included row, so a call with no row included does not
        // read the equation.
        if (!used)
            used.emplace(words, equation);
        if (used->uses(names[i]))
            ++present;
        else
            marks[i] = true;
    }
    // A return of 0 does not mean that marks is clear: when rows are included and none is used,
    // each of those rows is marked.
    if (counted == 0 || present == 0)
        return 0;
    return present == counted ? -1 : 1;
}

// "Roots.Bind" gives the root variables their values again in the middle of
// a run: the program never holds them as text.
class EquationEvaluator::Rebinder final : public ScriptObject {
public:
    // Keeps a plain reference, which holds because the evaluator owns this object. The constructor
    // does no more than store it, as the evaluator is itself still being built at that point.
    explicit Rebinder(EquationEvaluator& owner) : owner_(owner) {}
    int memberIndex(const QString& name) const override {
        return name.compare(QLatin1String("Bind"), Qt::CaseInsensitive) == 0 ? 0 : -1;
    }
    ScriptValue invoke(int member, std::span<ScriptValue> args) override {
        ScriptError error;
        // A failed bind passes its message on to the script. A wrong member or surplus arguments
        // raise the same error code with an empty description, since bindRootValues is then not
        // reached.
        if (member != 0 || !args.empty() || !owner_.bindRootValues(error))
            raiseScriptError(ScriptErrorCode::InvalidCall, error.Description);
        return ScriptValue();
    }

private:
    EquationEvaluator& owner_;
};

namespace {

// A name no equation can mean: it holds the placeholder name.
const QString kRebinderName = QStringLiteral("txfieofkop23ppRoots");

}  // namespace

EquationEvaluator::EquationEvaluator(const ScriptResults& results, RefusalReceiver tell)
    : results_(results), tell_(std::move(tell)), rebinder_(std::make_unique<Rebinder>(*this)) {
    // Must come after rebinder_ exists, since reset() registers it with the new engine. In the
    // class rebinder_ is declared before engine_, so at the end the engine goes first and does not
    // outlive the object it was given.
    reset();
}

EquationEvaluator::EquationEvaluator(Session& session, RefusalReceiver tell)
    : EquationEvaluator(scriptResultsOf(session), std::move(tell)) {}

// Defined here because Rebinder is complete in this file and only declared in the header; the
// unique_ptr needs the whole type to delete it.
EquationEvaluator::~EquationEvaluator() = default;

void EquationEvaluator::reset() {
    // A fresh engine: every program the old one held goes with it.
    engine_ = std::make_unique<ScriptEngine>();
    // Makes resume() refuse runs held before the reset, whose chunk pointers would lead into the
    // cleared hash.
    ++writes_;
    engine_->SetStepBudget(kStepBudget);
    addEquationObjects(*engine_, results_, tell_);
    engine_->AddObject(kRebinderName, rebinder_.get(), false);
    chunks_.clear();
    lastChunk_ = nullptr;
    lastDirect_ = nullptr;
    forgetAfter();
    // Both records are indexed by slot numbers of the old engine. Kept, they could make runDirect
    // skip a value the new engine has not received.
    writtenState_.clear();
    writtenBits_.clear();
    // Slots first: a name first met inside a procedure would become a local.
    piSlot_ = engine_->VariableSlot(QStringLiteral("pi"));
    slots_.clear();
    // slots_ and named_ run parallel to names_. For the names "a", "" and "2x", named_ is true,
    // false, true and unbindable_ holds 2: a blank row is passed over, while an included "2x"
    // makes the run fail.
    named_.clear();
    unbindable_.clear();
    for (const QString& raw : names_) {
        const QString name = trimSpaces(raw);
        slots_.append(ScriptEngine::IsIdentifier(name) ? engine_->VariableSlot(name) : -1);
        named_.append(!name.isEmpty());
        if (named_.back() && slots_.back() < 0)
            unbindable_.append(int(slots_.size() - 1));
    }
}

QString EquationEvaluator::nameRefusal(const QString& name) const {
    if (!ScriptEngine::IsIdentifier(name))
        return QStringLiteral("\"") + name +
               QStringLiteral(
                   "\" cannot name a root variable: a name begins with a letter, "
                   "holds only letters, digits and \"_\", and is not a word of the "
                   "equation language.");
    // pi has a test of its own because run() sets it as a variable. The prefix test covers both
    // the placeholder and the rebinder's name, which starts with it.
    if (engine_->DefinesName(name) || name.compare(QLatin1String("pi"), Qt::CaseInsensitive) == 0 ||
        name.startsWith(QLatin1String("txfieofkop23pp"), Qt::CaseInsensitive))
        return QStringLiteral("\"") + name +
               QStringLiteral(
                   "\" is already a name of the equation language (a function, a "
                   "constant or an object), so the equations could not use it as a "
                   "root variable.  Please choose another name.");
    return {};
}

void EquationEvaluator::setRootNames(const QStringList& names) {
    // Order and letter case count in this comparison. An equal list keeps the engine and its
    // compiled chunks, so callers may set the names before each calculation at no cost.
    if (names == names_)
        return;
    names_ = names;
    reset();
}

EquationEvaluator::Chunk& EquationEvaluator::compile(const QString& key, PreparedEquation prepared,
                                                     const QString& before) {
    // A new chunk may move the others.
    ++writes_;
    lastChunk_ = nullptr;
    lastDirect_ = nullptr;
    forgetAfter();
    Chunk chunk;
    chunk.prepared = std::move(prepared);
    // A blank or improper text is cached as well, with handle left at -1; run() answers it from
    // its kind without asking the engine.
    if (chunk.prepared.kind == PreparedEquation::Kind::Ready) {
        // Each equation text gets procedures of its own name, so the chunks
        // kept side by side never replace each other's.
        const QString procedure = QStringLiteral("EvaluateFormula%1").arg(++nextProcedure_);
        // The call and the display stand first, the procedure after them. Within it come the lines
        // of before, then the further lines, the statement and the hand-over through xComputed.
        // The first text compiled gets EvaluateFormula1, the next EvaluateFormula2.
        const QString code = procedure + QStringLiteral(" xDummyVariable") + kLineBreak +
                             QStringLiteral("ShowParameter xDummyVariable") + kLineBreak +
                             QStringLiteral("Sub ") + procedure + QStringLiteral("(xComputed)") +
                             kLineBreak + before + chunk.prepared.body() + kLineBreak +
                             QStringLiteral("xComputed = ") + chunk.prepared.resultName +
                             kLineBreak + QStringLiteral("End Sub") + kLineBreak;
        chunk.handle = engine_->Compile(code);
        // The error is copied now because the engine's Error() is read again after other work;
        // later runs of this chunk report the copy.
        if (chunk.handle < 0)
            chunk.compileError = engine_->Error();
        else
            prepareDirect(chunk, before);
    }
    // The reference holds until the next insertion, so callers use it at once or keep it in the
    // pointers that compile() clears.
    return *chunks_.insert(key, chunk);
}

namespace {

bool isBlankLines(const QString& lines) {
    return lines.isEmpty() || lines == kLineBreak;
}

}  // namespace

// The program runs "result = right side", hands the result over and shows
// it as a double; so does the direct form, where the right side cannot do
// more than give a value (no procedure, object or Rnd, no variable the
// program would not bind) and the result name is a plain variable.
void EquationEvaluator::prepareDirect(Chunk& chunk, const QString& before) {
    const PreparedEquation& p = chunk.prepared;
    // A further line may set variables the right side reads, which needs the program. Coefficient
    // chunks carry the Bind line in before, so they take the program way; those of evaluateAfter
    // can be direct when the leading lines are blank.
    if (!isBlankLines(before) || !isBlankLines(p.furtherLines))
        return;
    const QString& name = p.resultName;
    if (!ScriptEngine::IsIdentifier(name) || engine_->DefinesName(name) ||
        name.compare(QLatin1String("xComputed"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("xDummyVariable"), Qt::CaseInsensitive) == 0 ||
        name.startsWith(QLatin1String("EvaluateFormula"), Qt::CaseInsensitive))
        return;
    QString rhs = p.statement.mid(p.statement.indexOf(QLatin1Char('=')) + 1);
    if (rhs.endsWith(kLineBreak))
        rhs.chop(kLineBreak.size());
    if (rhs.contains(QLatin1Char('\r')) || rhs.contains(QLatin1Char('\n')))
        return;
    QList<int> reads;
    // The engine refuses what it cannot run as a bare expression. direct then stays None and the
    // program does the work.
    const int expression = engine_->CompileExpression(rhs, &reads);
    if (expression < 0)
        return;
    QList<std::pair<int, int>> binds;
    for (const int slot : reads) {
        // Each slot read is traced back to the row that binds it. If rows 0 and 2 are both called
        // a, they share one slot; the second match finds root already set and gives up the direct
        // form. A row called pi ends the same way.
        int root = slot == piSlot_ ? kPiRoot : kUnboundRoot;
        for (qsizetype i = 0; i < slots_.size(); ++i) {
            if (slots_[i] != slot)
                continue;
            // Two rows of one name: the program binds them in turn.
            if (root != kUnboundRoot)
                return;
            root = int(i);
        }
        binds.append({slot, root});
    }
    // Nothing read means one value for good: "y = 2*3" is worked out here and kept as 6. A failure
    // or a text leaves the chunk to the program. pi counts as a read, so "y = pi" does not come
    // here.
    if (binds.isEmpty()) {
        ScriptValue v;
        if (!engine_->EvaluateExpression(expression, v) || v.isString())
            return;
        chunk.constant = v.toDouble();
        chunk.direct = Chunk::Direct::Constant;
        return;
    }
    chunk.binds = binds;
    chunk.expression = expression;
    const QString bare = trimSpaces(rhs);
    // "y = a" takes its value from the caller's list without the engine. "y = a*a" also has one
    // bind, but its right side is no bare name, so it stays an expression.
    chunk.direct = binds.size() == 1 && ScriptEngine::IsIdentifier(bare)
                       ? Chunk::Direct::Root
                       : Chunk::Direct::Expression;
}

namespace {

QString equationKey(const QString& equation, ResultNaming naming) {
    // The first letter keeps the kinds of key apart: P and W here, C for coefficients, A for
    // equations after leading lines. Naming is part of the key because it can change the result
    // name.
    return QLatin1Char(naming == ResultNaming::Compact ? 'P' : 'W') + equation;
}

}  // namespace

EquationEvaluator::Chunk& EquationEvaluator::chunkFor(const QString& key, const QString& equation,
                                                      ResultNaming naming) {
    auto it = chunks_.find(key);
    if (it != chunks_.end())
        return *it;
    return compile(key, PrepareEquationText(equation, naming), QString());
}

QString EquationEvaluator::coefficientKey(const QString& coefficientEquation,
                                          const QString& parameterFurtherLines) {
    // The length tells where the parameter's lines end, so no two pairs share a key.
    return QLatin1Char('C') + QString::number(parameterFurtherLines.size()) + QLatin1Char(':') +
           parameterFurtherLines + coefficientEquation;
}

EquationEvaluator::Chunk& EquationEvaluator::coefficientChunkFor(
    const QString& key, const QString& coefficientEquation, const QString& parameterFurtherLines) {
    auto it = chunks_.find(key);
    if (it != chunks_.end())
        return *it;
    // Bind stands between the two sets of lines. With a given as 3, a parameter line "a = 2*a"
    // leaves 6, and Bind puts 3 back before the coefficient's lines read it; intermediate
    // variables keep what they were given.
    return compile(key, PrepareEquationText(coefficientEquation),
                   parameterFurtherLines + kRebinderName + QStringLiteral(".Bind") + kLineBreak);
}

bool EquationEvaluator::bindRootValues(ScriptError& error) {
    // Both pointers are set only while run() is at work, so this may be called from run() or from
    // a program it executes, and nowhere else.
    const QList<double>& values = *runValues_;
    const QList<bool>& included = *runIncluded_;
    // Read through const lists: a run binds every name, and the lists are
    // not to be copied for it.
    const QList<int>& slotOf = slots_;
    const QList<bool>& named = named_;
    for (qsizetype i = 0; i < names_.size(); ++i) {
        // Skipped rows are not written. At the start of a run they are Empty from ClearVariables;
        // at a Bind they keep whatever the program gave them.
        if (i >= included.size() || !included[i] || !named[i])
            continue;
        if (slotOf[i] < 0) {
            // A name that is no variable of the language cannot take part.
            error.Number = ScriptErrorCode::SyntaxError;
            error.Description =
                QStringLiteral("Invalid root variable name: ") + trimSpaces(names_[i]);
            return false;
        }
        // Rows are written in order, so of two included rows with one name the later value stands.
        // A row past the end of values gets 0.
        engine_->SetVariable(slotOf[i], ScriptValue(i < values.size() ? values[i] : 0.0));
    }
    return true;
}

EquationEvaluator::Result EquationEvaluator::evaluate(const QString& equation,
                                                      const QList<double>& values,
                                                      const QList<bool>& included,
                                                      ResultNaming naming) {
    // The held-text test can settle a repeated call without comparing characters, so it goes
    // first. lastChunk_ is null after a compile or reset, which sends the call through the hash.
    if (!lastChunk_ || naming != lastNaming_ ||
        !(isSameHeldText(equation, lastEquation_) || equation == lastEquation_)) {
        Chunk& chunk = chunkFor(equationKey(equation, naming), equation, naming);
        // Set after chunkFor returns, since a compile inside it clears lastChunk_.
        lastChunk_ = &chunk;
        lastEquation_ = equation;
        lastNaming_ = naming;
    }
    return run(*lastChunk_, values, included);
}

EquationEvaluator::Result EquationEvaluator::evaluateCoefficient(const QString& coefficientEquation,
                                                                 const QString& parameterEquation,
                                                                 const QList<double>& values,
                                                                 const QList<bool>& included) {
    // Only the further lines matter here; the parameter equation's own first line may be blank or
    // lack "=".
    const QString further = PrepareEquationText(parameterEquation).furtherLines;
    const QString key = coefficientKey(coefficientEquation, further);
    return run(coefficientChunkFor(key, coefficientEquation, further), values, included);
}

EquationEvaluator::Result EquationEvaluator::evaluateAfter(const QString& leadingLines,
                                                           const QString& equation,
                                                           const QList<double>& values,
                                                           const QList<bool>& included) {
    // The texts the analysis holds answer without reading them; equal texts
    // held elsewhere find the same entry (no two entries hold equal texts).
    After* hit = nullptr;
    for (After& a : lastAfter_)
        if (a.chunk && isSameHeldText(equation, a.equation) &&
            isSameHeldText(leadingLines, a.leading)) {
            hit = &a;
            break;
        }
    if (!hit)
        for (After& a : lastAfter_)
            if (a.chunk && equation == a.equation && leadingLines == a.leading) {
                hit = &a;
                break;
            }
    if (!hit) {
        // The length tells where the leading lines end, so no two pairs share a key.
        const QString key = QLatin1Char('A') + QString::number(leadingLines.size()) +
                            QLatin1Char(':') + leadingLines + equation;
        auto it = chunks_.find(key);
        Chunk& chunk =
            it != chunks_.end() ? *it : compile(key, PrepareEquationText(equation), leadingLines);
        // Chosen after any compile, because that empties the four places and sets their use counts
        // to 0. With counts 5, 8, 6, 7 the first place gives way and its new entry gets 9.
        hit = &*std::min_element(lastAfter_.begin(), lastAfter_.end(),
                                 [](const After& a, const After& b) { return a.used < b.used; });
        *hit = After{leadingLines, equation, &chunk, 0};
    }
    hit->used = ++afterUses_;
    return run(*hit->chunk, values, included);
}

ScriptValue EquationEvaluator::boundValue(int root, const QList<double>& values,
                                          const QList<bool>& included) const {
    // Must precede the test for negative roots, as kPiRoot is -1 itself. An unbound root, -2,
    // falls through to Empty, which reads as 0.
    if (root == kPiRoot)
        return ScriptValue(3.14159265358979);
    if (root < 0 || root >= included.size() || !included[root] || !named_[root])
        return ScriptValue();
    return ScriptValue(root < values.size() ? values[root] : 0.0);
}

bool EquationEvaluator::runDirect(const Chunk& chunk, const QList<double>& values,
                                  const QList<bool>& included, double& value) {
    // A row that cannot be bound fails the run: the program tells why.
    for (const int root : std::as_const(unbindable_))
        if (root < included.size() && included[root])
            return false;
    using Direct = Chunk::Direct;
    if (chunk.direct == Direct::Constant) {
        value = chunk.constant;
        return true;
    }
    if (chunk.direct == Direct::Root) {
        value = boundValue(chunk.binds.front().second, values, included).toDouble();
        return true;
    }
    // Rows past the end of either list count as excluded, so this one limit guards both reads in
    // the loop.
    const qsizetype rows = std::min(included.size(), named_.size());
    for (const auto& [slot, root] : chunk.binds) {
        // As boundValue gives it, without making the value unless it is written.
        double v = 0.0;
        bool bound = root == kPiRoot;
        if (bound)
            v = 3.14159265358979;
        else if (root >= 0 && root < rows && included.at(root) && named_.at(root)) {
            bound = true;
            v = root < values.size() ? values.at(root) : 0.0;
        }
        const quint8 state = bound ? 1 : 2;
        // Bits are compared, not doubles: 0.0 and -0.0 then differ and are written anew, while a
        // NaN equals itself and is not written each time.
        const quint64 bits = bound ? std::bit_cast<quint64>(v) : 0;
        const std::size_t i = std::size_t(slot);
        // New entries start at 0, unknown, so the first write to a slot is not skipped.
        if (i >= writtenState_.size()) {
            writtenState_.resize(i + 1, 0);
            writtenBits_.resize(i + 1, 0);
        }
        if (writtenState_[i] == state && writtenBits_[i] == bits)
            continue;
        engine_->SetVariable(slot, bound ? ScriptValue(v) : ScriptValue());
        // Counted only when a slot really changes. Equations that read the same values can
        // therefore run between holdLast and resume without spoiling the held run.
        ++writes_;
        writtenState_[i] = state;
        writtenBits_[i] = bits;
    }
    ScriptValue v;
    // A failure or a text: the program gives its message, or its reading.
    if (!engine_->EvaluateExpression(chunk.expression, v) || v.isString())
        return false;
    value = v.toDouble();
    return true;
}

EquationEvaluator::Repeat EquationEvaluator::repeatLast(qsizetype index,
                                                        const QList<bool>& included) const {
    Repeat repeat;
    const Chunk* chunk = lastDirect_;
    // lastDirect_ is null unless the latest run succeeded directly, and constants or bare
    // variables are turned down as well. An index outside either list gives a repeat that is not
    // usable.
    if (!chunk || chunk->direct != Chunk::Direct::Expression || index < 0 ||
        index >= included.size() || index >= named_.size())
        return repeat;
    // A value that binds nothing changes nothing: the same expression again.
    const bool bound = included.at(index) && named_.at(index);
    // One bind at most for each root: a second row of one name runs the program.
    for (const auto& [slot, root] : chunk->binds)
        if (root == index) {
            // An excluded row, or one the expression does not read, leaves -1. The repeat is still
            // usable: it writes nothing and gives the same value again.
            repeat.slot_ = bound ? slot : -1;
            break;
        }
    if (repeat.slot_ >= 0) {
        std::vector<int>& varying = chunk->varying;
        if (varying.size() <= std::size_t(index))
            varying.resize(std::size_t(index) + 1, -2);
        int& handle = varying[std::size_t(index)];
        // Asked once for a root and kept in the chunk. -1 means the engine offers no such run, and
        // runAgain then binds the value and evaluates the whole expression.
        if (handle == -2)
            handle = engine_->VaryingExpression(chunk->expression, repeat.slot_);
        repeat.varying_ = handle;
    }
    repeat.chunk_ = chunk;
    repeat.run_ = runs_;
    return repeat;
}

EquationEvaluator::Repeat EquationEvaluator::holdLast() const {
    Repeat held;
    if (!lastDirect_ || lastDirect_->direct != Chunk::Direct::Expression)
        return held;
    held.chunk_ = lastDirect_;
    held.run_ = runs_;
    // resume() compares this count and not the run number, since other runs are allowed in
    // between.
    held.writes_ = writes_;
    held.held_ = true;
    return held;
}

bool EquationEvaluator::resume(const Repeat& held) {
    // Nothing bound since: the engine holds what that run bound. Nothing
    // compiled since: its chunk is where it was.
    if (!held.held_ || !held.chunk_ || held.writes_ != writes_)
        return false;
    // Read only after the writes_ test has passed: a compile or reset raises that count and can
    // leave this pointer stale.
    const Chunk* chunk = static_cast<const Chunk*>(held.chunk_);
    if (chunk->exhaustedIn == exhaustGeneration_)
        return false;
    // The held run becomes the last one for repeatLast, which stamps its repeat with the present
    // run number.
    lastDirect_ = chunk;
    return true;
}

void EquationEvaluator::forgetAfter() {
    for (After& a : lastAfter_) {
        // The texts may stay, because evaluateAfter passes over entries without a chunk, and a
        // count of 0 puts them first in line for reuse.
        a.chunk = nullptr;
        a.used = 0;
    }
}

bool EquationEvaluator::rebind(const Repeat& repeat, double value) {
    const Chunk* chunk = static_cast<const Chunk*>(repeat.chunk_);
    // The pointer is compared with lastDirect_ before it is followed; a stale one fails there,
    // since compile() and reset() clear lastDirect_. The same holds in runAgain.
    if (!chunk || repeat.run_ != runs_ || chunk != lastDirect_ ||
        chunk->exhaustedIn == exhaustGeneration_)
        return false;
    if (repeat.slot_ >= 0) {
        // As runDirect writes it, so that its record of the slots stays true.
        const std::size_t i = std::size_t(repeat.slot_);
        const quint64 bits = std::bit_cast<quint64>(value);
        // The index is within the record because the run being repeated has already written or
        // checked this slot.
        if (writtenState_[i] != 1 || writtenBits_[i] != bits) {
            engine_->SetVariable(repeat.slot_, ScriptValue(value));
            ++writes_;
            writtenState_[i] = 1;
            writtenBits_[i] = bits;
        }
    }
    // runs_ is left alone, so the repeat stays current, and a repeatLast for another index builds
    // on the value just bound.
    return true;
}

bool EquationEvaluator::runAgain(Repeat& repeat, double value, Result& result) {
    const Chunk* chunk = static_cast<const Chunk*>(repeat.chunk_);
    double y = 0.0;
    if (repeat.varying_ >= 0) {
        if (!chunk || repeat.run_ != runs_ || chunk != lastDirect_ ||
            chunk->exhaustedIn == exhaustGeneration_)
            return false;
        // The engine binds the value itself, as runDirect would have.
        const std::size_t i = std::size_t(repeat.slot_);
        // The record is set ahead of the evaluation, so it shows the new value even when the call
        // fails and the caller goes on to a full run.
        ++writes_;
        writtenState_[i] = 1;
        writtenBits_[i] = std::bit_cast<quint64>(value);
        if (!engine_->EvaluateVarying(repeat.varying_, value, y))
            return false;
    } else {
        if (!rebind(repeat, value))
            return false;
        ScriptValue v;
        if (!engine_->EvaluateExpression(chunk->expression, v) || v.isString())
            return false;
        y = v.toDouble();
    }
    // An infinite or NaN value is left to a full run, which reports it; the result and the
    // published parameter value are still untouched here.
    if (!std::isfinite(y))
        return false;
    // Both numbers advance together. From 7 they go to 8, so this repeat can go on, while another
    // taken at run 7 is refused.
    repeat.run_ = ++runs_;
    results_.parameterValue = y;
    result = Result{};
    result.outcome = Result::Outcome::Ok;
    result.value = y;
    return true;
}

EquationEvaluator::Result EquationEvaluator::run(Chunk& chunk, const QList<double>& values,
                                                 const QList<bool>& included) {
    using Outcome = Result::Outcome;
    // Counted before any early return, so a blank, improper or failed run also ends the repeats
    // taken earlier.
    ++runs_;
    lastDirect_ = nullptr;
    Result result;
    if (chunk.prepared.kind == PreparedEquation::Kind::Blank) {
        result.outcome = Outcome::Blank;
        return result;
    }
    if (chunk.prepared.kind == PreparedEquation::Kind::Improper) {
        result.outcome = Outcome::Improper;
        return result;
    }
    if (chunk.handle < 0) {
        result.error = chunk.compileError;
        return result;
    }
    // Tested before either way of running. A chunk marked in generation 3 is refused until
    // forgetExhausted makes it 4.
    if (chunk.exhaustedIn == exhaustGeneration_) {
        // Not run again, but failed for the same reason as the run that was.
        result.error.Number = ScriptErrorCode::StepBudgetExceeded;
        result.error.Description = scriptErrorDescription(result.error.Number);
        result.error.Source = QStringLiteral("Runtime error");
        return result;
    }
    // False from runDirect is no error: it hands the equation to the program below, which gives
    // the value or the message.
    if (double value = 0.0;
        chunk.direct != Chunk::Direct::None && runDirect(chunk, values, included, value)) {
        if (!std::isfinite(value)) {
            result.error.Number = ScriptErrorCode::Overflow;
            result.error.Description = kOverflowDescription;
            return result;
        }
        results_.parameterValue = value;
        result.outcome = Outcome::Ok;
        result.value = value;
        // Set on success alone, which is what makes a repeat or a held run possible after this
        // call.
        lastDirect_ = &chunk;
        return result;
    }
    // ClearVariables below empties the slots, so the record goes back to unknown and the next
    // direct run writes its values again.
    std::fill(writtenState_.begin(), writtenState_.end(), quint8(0));
    ++writes_;
    engine_->ClearVariables();
    // Clearing removes pi too, so it is bound again before each program.
    engine_->SetVariable(piSlot_, ScriptValue(3.14159265358979));
    runValues_ = &values;
    runIncluded_ = &included;
    // The program writes its answer into parameterValue, so the old number is kept and put back
    // when the run fails or the answer is not finite.
    const double before = results_.parameterValue;
    const bool bound = bindRootValues(result.error);
    const bool ran = bound && engine_->Execute(chunk.handle);
    // Steps are added for failed programs too, but not when binding failed, as nothing was
    // executed then. Direct runs add none.
    if (bound)
        stepsRun_ += engine_->StepsUsed();
    runValues_ = nullptr;
    runIncluded_ = nullptr;
    if (!bound)
        return result;
    if (!ran) {
        result.error = engine_->Error();
        // Only running out of steps marks the chunk; after other errors the next call runs it
        // again, as new values may succeed.
        if (result.error.Number == ScriptErrorCode::StepBudgetExceeded)
            chunk.exhaustedIn = exhaustGeneration_;
        results_.parameterValue = before;
        return result;
    }
    if (!std::isfinite(results_.parameterValue)) {
        result.error.Number = ScriptErrorCode::Overflow;
        result.error.Description = kOverflowDescription;
        results_.parameterValue = before;
        return result;
    }
    result.outcome = Outcome::Ok;
    result.value = results_.parameterValue;
    return result;
}
