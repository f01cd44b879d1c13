#pragma once
// Equations over named variables (the root variables of the user-defined
// error model, the parameter rows of a system module): the text turned into
// a program, run on an engine of the evaluator's own with the variables bound
// as doubles (never pasted into the program as text), and which names an
// equation uses. The worksheets and the system engine share this one path.
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "core/ScriptObjects.h"
#include "model/EvaluatorWords.h"
#include "platform/script/ScriptEngine.h"

// An equation split as the worksheet runs it: the further lines first (they
// define what the first line uses), then the first line as a statement.
struct PreparedEquation {
    enum class Kind {
        Blank,     // no first line: a failure without a message
        Improper,  // first line without "=": the improperly-stated message
        Ready
    };
    Kind kind = Kind::Blank;
    QString resultName;  // left of the first "=", blanks removed, or the placeholder
    QString statement;   // result name, a blank, the first line from its "="
    // The lines after the first, ending in a line break; also kept for a
    // blank or improper first line, as a coefficient equation runs them.
    QString furtherLines;
    QString body() const { return furtherLines + statement; }
};

// How the first line names the result: blanks removed and an empty name the
// placeholder (the statement rebuilt as that name, a blank, the line from its
// "="), or as written (trimmed; the line kept unchanged), as a system
// module's output equation names it.
enum class ResultNaming { Compact, AsWritten };

PreparedEquation PrepareEquationText(const QString& text,
                                     ResultNaming naming = ResultNaming::Compact);

// A first line without "=": the user-defined worksheet's message, and the
// system modules' one.
inline const QString kImproperEquationText =
    QStringLiteral("Equation is improperly stated.  Correct form is variable = expression.");
inline const QString kImproperModuleEquationText =
    QStringLiteral("Equation is improperly stated.  Correct form is [variable] = [expression].");

// The program as the equation's reader sees it: the constant pi, Main,
// one assignment line per included named root variable, the body and the
// hand-back of the result. What runs binds the values instead of writing
// them; this text is for reading and for reports.
QString EquationProgramText(const PreparedEquation& equation, const QStringList& names,
                            const QList<double>& values, const QList<bool>& included);

// Whether name is one of the names an equation uses (letter case ignored, as
// in the equation language): "A" occurs in y = a*b, "a" does not in tan(b).
bool EquationUsesName(const EvaluatorWords& words, const QString& equation, const QString& name);
bool EquationUsesName(const Session& session, const QString& equation, const QString& name);

// The names one equation uses, listed once for the many rows asked about;
// uses() answers as EquationUsesName does.
class EquationNameSet {
public:
    EquationNameSet(const EvaluatorWords& words, const QString& equation);
    EquationNameSet(const Session& session, const QString& equation);
    bool uses(const QString& name) const;

private:
    QSet<QString> used_;
    // The names asked about, each text held so that a name sharing it is the
    // same text: a recompute asks for the same rows' names again.
    mutable std::vector<std::pair<QString, bool>> asked_;
};

// Included rows whose names the equation does not use: marks[i] is true for
// such a row. Returns 0 when no row is included or no included name is
// used, -1 when every included name is used, 1 when some are.
int MarkNamesNotInEquation(const EvaluatorWords& words, const QString& equation,
                           const QStringList& names, const QList<bool>& included,
                           QList<bool>& marks);
int MarkNamesNotInEquation(const Session& session, const QString& equation,
                           const QStringList& names, const QList<bool>& included,
                           QList<bool>& marks);

// Runs equations over the named variables ("root" names: the variables that
// take values from the caller). Each equation text is compiled once and kept
// until the set of names changes; every run starts from cleared variables, so
// nothing of an earlier run survives. The result comes back through the
// results' parameter value (the session's ScriptParameterValue); the "Math"
// object's refusals go to tell.
class EquationEvaluator {
public:
    // Steps one evaluation may take; an equation that loops ends there.
    static constexpr qint64 kStepBudget = 2'000'000;

    EquationEvaluator(const ScriptResults& results, RefusalReceiver tell);
    EquationEvaluator(Session& session, RefusalReceiver tell);
    ~EquationEvaluator();
    EquationEvaluator(const EquationEvaluator&) = delete;
    EquationEvaluator& operator=(const EquationEvaluator&) = delete;

    // The root-variable names in row order (row i is names[i - 1]); a new
    // set drops every compiled equation.
    void setRootNames(const QStringList& names);
    const QStringList& rootNames() const { return names_; }

    struct Result {
        enum class Outcome { Ok, Blank, Improper, Failed };
        Outcome outcome = Outcome::Failed;
        double value = 0.0;
        ScriptError error;  // for Failed: what the interpreter reported
        bool ok() const { return outcome == Outcome::Ok; }
    };

    // The value of equation with row i's value values[i - 1] for every named
    // row whose included flag is set; an excluded row is Empty and counts as 0.
    Result evaluate(const QString& equation, const QList<double>& values,
                    const QList<bool>& included, ResultNaming naming = ResultNaming::Compact);

    // The value of a coefficient equation with the further lines of the
    // parameter equation run first, so that their intermediate quantities
    // are there; the root variables take their values again before the
    // coefficient equation's own lines run.
    Result evaluateCoefficient(const QString& coefficientEquation, const QString& parameterEquation,
                               const QList<double>& values, const QList<bool>& included);

    // The value of equation with leadingLines (statements ending in line
    // breaks) run first, after the variables took their values: a system
    // module's coefficient equation after its output equation's further lines.
    Result evaluateAfter(const QString& leadingLines, const QString& equation,
                         const QList<double>& values, const QList<bool>& included);

    // The equation run last, run again with values[index] changed to value
    // and every other value and flag as in that run: a derivative's many runs
    // bind the rest once. Taken right after a run; it stays usable while
    // nothing else runs on the evaluator.
    class Repeat {
    public:
        bool usable() const { return chunk_ != nullptr; }

    private:
        friend class EquationEvaluator;
        const void* chunk_ = nullptr;
        int slot_ = -1;   // the variable the changed value binds, -1 for none
        int varying_ = -1;  // the engine's runs of the expression where that one alone changes
        quint64 run_ = 0;  // the run it follows
        // A held run (holdLast): the engine's writes when it was held.
        quint64 writes_ = 0;
        bool held_ = false;
    };
    // Not usable when the last run did not succeed the short way (a program
    // run, a failure) or the value at index binds no variable on its own.
    Repeat repeatLast(qsizetype index, const QList<bool>& included) const;
    // False when the repeat cannot be had (something else ran, the run would
    // fail or give no finite value): the caller runs the equation in full,
    // which tells why. result is then untouched.
    bool runAgain(Repeat& repeat, double value, Result& result);
    // The changed value bound without a run, for the runs after (a repeat of
    // another index taken then). False when the repeat cannot be had.
    bool rebind(const Repeat& repeat, double value);
    // The last run held for later, while equations that only read the
    // values it bound run on the evaluator: resume makes it the last run
    // again (for repeatLast) as long as nothing was bound or compiled since.
    // Not usable when the last run did not succeed the short way.
    Repeat holdLast() const;
    bool resume(const Repeat& held);

    // An equation that ran out of steps is not run again until this is
    // called, so that a recalculation of many evaluations ends at once.
    void forgetExhausted() { ++exhaustGeneration_; }

    // Why a root variable cannot be called name: the equations could not
    // see it. Empty when it can.
    QString nameRefusal(const QString& name) const;

    // Compiled chunks (one per distinct equation text since the last reset).
    int compiledCount() const { return static_cast<int>(chunks_.size()); }
    // Interpreter steps of every run so far: the work a recalculation did.
    qint64 stepsRun() const { return stepsRun_; }

private:
    struct Chunk {
        int handle = -1;
        PreparedEquation prepared;
        ScriptError compileError;
        // A one-line equation whose right side reads only root variables and
        // pi and calls only built-in functions runs without the program
        // around it, to the same value: read from its one variable, kept as
        // its constant, or its expression on the slots it reads.
        enum class Direct { None, Root, Constant, Expression };
        Direct direct = Direct::None;
        int expression = -1;
        double constant = 0.0;
        // The slots the right side reads and the root index bound to each
        // (kPiRoot, kUnboundRoot for a variable no root binds).
        QList<std::pair<int, int>> binds;
        // The forgetExhausted generation in which it ran out of steps.
        int exhaustedIn = -1;
        // The engine's runs of the expression where one root alone changes,
        // by root (-1 none, -2 not asked yet).
        mutable std::vector<int> varying;
    };
    static constexpr int kPiRoot = -1;
    static constexpr int kUnboundRoot = -2;
    class Rebinder;
    Chunk& chunkFor(const QString& key, const QString& equation, ResultNaming naming);
    static QString coefficientKey(const QString& coefficientEquation,
                                  const QString& parameterFurtherLines);
    Chunk& coefficientChunkFor(const QString& key, const QString& coefficientEquation,
                               const QString& parameterFurtherLines);
    Chunk& compile(const QString& key, PreparedEquation prepared, const QString& before);
    void prepareDirect(Chunk& chunk, const QString& before);
    Result run(Chunk& chunk, const QList<double>& values, const QList<bool>& included);
    bool runDirect(const Chunk& chunk, const QList<double>& values, const QList<bool>& included,
                   double& value);
    ScriptValue boundValue(int root, const QList<double>& values,
                           const QList<bool>& included) const;
    bool bindRootValues(ScriptError& error);
    void reset();

    ScriptResults results_;
    RefusalReceiver tell_;
    std::unique_ptr<Rebinder> rebinder_;
    std::unique_ptr<ScriptEngine> engine_;
    qint64 stepsRun_ = 0;
    const QList<double>* runValues_ = nullptr;
    const QList<bool>* runIncluded_ = nullptr;
    QStringList names_;
    QList<int> slots_;   // -1 for a name that cannot be bound
    QList<bool> named_;  // false for a blank name, which binds nothing
    // Named rows whose names no variable can have: a run that binds one fails.
    QList<int> unbindable_;
    int piSlot_ = -1;
    QHash<QString, Chunk> chunks_;
    int exhaustGeneration_ = 0;
    // Counts every run; the last one's chunk when it ran the short way.
    quint64 runs_ = 0;
    // Counts every change of the engine's variables or of the chunks: a held
    // run is the engine's state while this stays.
    quint64 writes_ = 0;
    const Chunk* lastDirect_ = nullptr;
    int nextProcedure_ = 0;
    // A derivative runs one equation many times: its chunk is kept until
    // another equation runs or a chunk is added; so is the last equation
    // run after leading lines.
    QString lastEquation_;
    ResultNaming lastNaming_ = ResultNaming::Compact;
    Chunk* lastChunk_ = nullptr;
    // What direct runs wrote to each global slot since the last program run
    // (which clears them): a derivative changes one value a run, and only
    // that one is written again. 0 unknown, 1 the double of writtenBits_, 2 Empty.
    std::vector<quint8> writtenState_;
    std::vector<quint64> writtenBits_;
    // The equations last run after leading lines: a module's coefficient
    // equations and its output equation take turns. Each keeps its place;
    // the one used longest ago gives way.
    struct After {
        QString leading;
        QString equation;
        Chunk* chunk = nullptr;
        quint64 used = 0;
    };
    std::array<After, 4> lastAfter_;
    quint64 afterUses_ = 0;
    void forgetAfter();
};
