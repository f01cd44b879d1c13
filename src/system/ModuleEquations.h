#pragma once
// A system module's output equation and coefficient equations evaluated at
// the nominal values of its parameter rows, on the evaluator that the
// user-defined worksheet uses: the parameters are bound as doubles, a loop
// ends at the step budget, and messages come back as values, each once per
// command however many evaluations the command runs.
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/EquationEvaluator.h"
#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"

// What the engine reads of a system form (the grid view or the diagram
// view): the plain text of its output-equation box, the number of named rows
// in its parameter-name column and the number of rows of its parameter grid.
struct ModuleForm {
    QString equationText;
    int namedRows = 0;
    int gridRows = 0;
};

// One evaluation: the value, 0 when it could not be evaluated.
struct ModuleEquationValue {
    double value = 0.0;
    bool evaluated = false;
    ScriptError error;  // what the interpreter reported when it failed
    Refusals refusals;  // to show, each once, in the order met
};

class ModuleEquations {
public:
    ModuleEquations(Session& session, Analysis& analysis);
    ~ModuleEquations();
    ModuleEquations(const ModuleEquations&) = delete;
    ModuleEquations& operator=(const ModuleEquations&) = delete;

    // The form's output equation for module m at the rows' nominal values,
    // the input row's own nominal as the module input. Stores the form's
    // named rows into ModuleRowCount first.
    ModuleEquationValue EvaluateModuleEquation(int m, const ModuleForm& form);
    // Any equation text for module k (1 to 13), the output of slot k - 1 as
    // the module input, after the further statements of module k's stored
    // output equation; a result name left empty ("= 2 * a") becomes the
    // placeholder. Clears UserEdited when it ran.
    ModuleEquationValue EvaluateEquationText(const QString& text, int k);
    // A derivative's runs of module m's output equation: each gives what
    // EvaluateModuleEquation(m, form) would, where between the runs only row
    // r's nominal value changes (r 31: the input's). What stays is bound once.
    // The sweeps of one command over the rows of one module, one after the
    // other with nothing changed between them: each takes over from the one
    // before, whose row is back at its nominal value, and the first from the
    // module's run at its nominal values (row 0) when that was held. Other
    // equations of the module may run between as long as they bind nothing
    // anew; one that does leaves the next sweep to run in full.
    struct SweepChain {
        EquationEvaluator::Repeat repeat;
        int row = 0;
    };
    // Right after EvaluateModuleEquation(m, form) evaluated: that run, held
    // for the first sweep of chain.
    void holdModuleRun(int m, SweepChain& chain);
    class RowSweep {
    public:
        RowSweep(ModuleEquations& equations, int m, const ModuleForm& form, int r,
                 SweepChain* chain = nullptr);
        ~RowSweep();
        RowSweep(const RowSweep&) = delete;
        RowSweep& operator=(const RowSweep&) = delete;
        // x: row r's nominal value, as the analysis holds it now.
        ModuleEquationValue evaluate(double x);
        // The same where only the value is wanted, false where the repeat
        // cannot be had (evaluate then tells why).
        bool repeatAt(double x, double& y);

    private:
        qsizetype valueIndex(int r) const;
        bool takeOver(double x, ModuleEquationValue& out);

        ModuleEquations& equations_;
        const int m_;
        const ModuleForm& form_;
        const int r_;
        SweepChain* chain_;
        EquationEvaluator* evaluator_ = nullptr;  // the module's, once a run took place
        EquationEvaluator::Repeat repeat_;
    };
    // Stores the output value of module m with its display format.
    Refusals ComputeModuleOutputValue(int m, const ModuleForm& form);

    // The names equation uses, kept for module m until the equation (or the
    // language's function names) changes.
    const EquationNameSet& namesUsedBy(int m, const QString& equation);

    // Why a parameter cannot be called name: the equations could not see it.
    // Empty when it can.
    QString nameRefusal(const QString& name) const;
    // Whether name can be a variable of the equations (ScriptEngine::IsIdentifier),
    // kept for the names module m's rows hold: every recompute asks again.
    bool isVariableName(int m, const QString& name);

    Session& session() { return session_; }
    Analysis& analysis() { return analysis_; }

    // A command spans the evaluations of one user action: a loop that used
    // up the step budget is not run again within it, and each message is
    // kept once. Commands nest; the outermost one hands the messages over.
    class Command {
    public:
        // Every evaluation is a command or within one: made inline.
        explicit Command(ModuleEquations& equations) : equations_(equations) {
            if (equations_.depth_++ == 0)
                equations_.beginCommand();
        }
        ~Command() { --equations_.depth_; }
        Command(const Command&) = delete;
        Command& operator=(const Command&) = delete;
        // The messages met so far (the outermost command's, when nested).
        Refusals takeRefusals();

    private:
        ModuleEquations& equations_;
    };

    void addRefusal(const Refusal& refusal);
    // Every message met since this was made, a repeated one too: a run that
    // met none ran as written.
    long long refusalsMet() const { return refusalsMet_; }

private:
    // leadingLines: null to run the text alone.
    ModuleEquationValue evaluate(int m, const QString* leadingLines, const QString& text, int rows,
                                 double inputValue, ResultNaming naming);
    ModuleEquationValue refused(const Refusal& refusal);
    // EvaluateEquationText within its command.
    ModuleEquationValue evaluateText(const QString& text, int k);
    // Module m's evaluator (m clamped to the slots), made when first asked for.
    EquationEvaluator& evaluatorOf(int m) {
        Slot& slot = slots_[std::size_t(std::clamp(m, 0, int(slots_.size()) - 1))];
        return slot.evaluator ? *slot.evaluator : madeEvaluator(slot);
    }
    struct Slot;
    EquationEvaluator& madeEvaluator(Slot& slot);
    void beginCommand();

    Session& session_;
    Analysis& analysis_;
    // Each module slot its own evaluator, so that a chain of modules of
    // different names compiles each module's equations once, not again at
    // every module; made when first used (slot 0's at once: it also answers
    // which names the equations can see).
    struct Slot {
        std::unique_ptr<EquationEvaluator> evaluator;
        // The evaluator's root names as last set, and which rows take part.
        QStringList names;
        QList<bool> included;
        // The stored output equation and its further statements.
        QString storedEquation;
        QString leadingLines;
        bool leadingRead = false;
        // namesUsedBy's: the equation, the function names it was read with.
        QString usedEquation;
        QStringList usedFunctions;
        std::optional<EquationNameSet> used;
        // isVariableName's answers, by the texts asked about.
        std::vector<std::pair<QString, bool>> variableNames;
    };
    std::array<Slot, 14> slots_;
    QList<double> values_;  // the values of a run
    int depth_ = 0;
    Refusals refusals_;
    long long refusalsMet_ = 0;
};
