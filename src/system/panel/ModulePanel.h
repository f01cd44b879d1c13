#pragma once
// The module panel that both System Model views show, as texts: the current
// module's parameter rows, its input row, identification and uncertainty, by
// the view's own column map (the grid view has a description column in
// front, the diagram view has none). The views write these texts into their
// widgets and hand typed cells back by the same map.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "model/AnalysisTypes.h"
#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"
#include "system/ParameterRowEntry.h"
#include "system/panel/ChainRecompute.h"
#include "system/panel/StoredModuleForm.h"

class ModuleEquations;
struct ModuleForm;
struct SystemChain;

// The parameter grid's columns of a view; 0 where the view has none.
struct ModulePanelColumns {
    int description = 0;
    int name = 0;
    int stdUncertainty = 0;
    int confidence = 0;
    int limits = 0;
    int coefficient = 0;
    int component = 0;
    int count = 0;  // columns of the grid
};
inline constexpr ModulePanelColumns kGridViewColumns{1, 2, 3, 4, 5, 6, 7, 7};
inline constexpr ModulePanelColumns kDiagramViewColumns{0, 1, 2, 3, 4, 5, 6, 6};
// The map of the view of that screen name ("SystemModules" or "System GUI").
const ModulePanelColumns& ModulePanelColumnsFor(const QString& screen);

// Which quantity a typed column of the view holds; nullopt-like `None` for
// columns the view does not have.
enum class PanelColumnKind {
    None,
    Description,
    Name,
    StdUncertainty,
    Confidence,
    Limits,
    Coefficient,
    Component
};
PanelColumnKind PanelColumnKindOf(const ModulePanelColumns& columns, int column);

struct ModuleParameterRowView {
    QString description;
    QString name;
    ParameterRowCells cells;  // empty for a row without a name
};
// Rows 1 to 30 of module m (index 0 is row 1).
std::vector<ModuleParameterRowView> ParameterGridView(const Analysis& analysis, int m);
// One row's texts by column (index 0 unused), as the view's grid holds them.
std::array<QString, 8> ParameterRowTexts(const ModuleParameterRowView& row,
                                         const ModulePanelColumns& columns);

// The module input strip: row 31 of module m.
struct ModuleInputView {
    QString variable;
    QString stdUncertainty;
    QString coefficient;
    QString component;
};
// The input's uncertainty reads with its units: for module 1 the subject
// parameter's bias uncertainty in its offset units, for a later module the
// previous module's output uncertainty; "0.000 " and the units when none.
ModuleInputView ModuleInputViewOf(const Analysis& analysis, const Session& session, int m);

// The module combos' entries: one per module, or one empty entry when the
// chain has none.
QStringList ModuleNameEntries(const SystemChain& system);
QStringList ModuleNumberEntries(const SystemChain& system);

// A view's description and name columns (index 0 is row 1) into module m:
// ModuleRowCount is the last named row; rows after it lose their names and
// nominal values, row 31's nominal is the previous module's output. A text
// equal to what the row holds changes nothing (a changed name is the row's
// label too).
void StoreParameterNames(Analysis& analysis, int m, const QStringList& descriptions,
                         const QStringList& names);

// A typed cell of a view's parameter grid through its column map, as
// EnterParameterRowValue takes it; the description and name columns are
// stored with StoreParameterNames. `cells` holds the row's texts afterwards.
// A magnitude above kLargestPanelValue is refused and nothing is stored. A
// coefficient typed for a row the output equation uses becomes the row's
// coefficient equation ("= 2"), so that no recompute takes it back; an
// emptied one gives the row back to the equation.
Refusals EnterPanelCell(Analysis& analysis, Session& session, int m, int row,
                        const ModulePanelColumns& columns, int column, const QString& typed,
                        ParameterRowCells& cells);

// Values past this magnitude are refused in every number column: the
// uncertainty computation squares them.
inline constexpr double kLargestPanelValue = 1e100;
inline const QString kLargestPanelValueText = QStringLiteral(
    "The value is too large: an uncertainty, a limit or a coefficient must lie between "
    "-1E+100 and 1E+100.");

// The identification grid's value column, rows 1 to 12 (Category, Type,
// Qualifier, Manufacturer, Model Number, Option, Description, Vendor,
// Serial / Control Number, File Name, File Location, Comments): the module
// library fields of module m and its module file's name and folder, as the
// session's slots keep them.
QStringList ModuleIdentificationView(const SystemChain& system, const SlotTexts& fileNames,
                                     const SlotTexts& fileFolders, int m);
// The value column typed back into module m, untrimmed, row for row.
void StoreModuleIdentification(SystemChain& system, SlotTexts& fileNames, SlotTexts& fileFolders,
                               int m, const QStringList& texts);
// The identification rows that hold the module file's name and folder.
inline constexpr int kIdentificationFileNameRow = 10;
inline constexpr int kIdentificationFileFolderRow = 11;
// The module's total uncertainty with its units.
QString ModuleUncertaintyText(const Analysis& analysis, int m);


// The name typed in row `row` (1 to 30) of a view's name column `names`
// (index 0 is row 1). A blank name is accepted. A name the equations could
// not see (a blank inside, a word or a name of the equation language) or one
// that another row holds in any letter case (the language does not tell them
// apart) is refused: the view puts the cell's edit-start text back.
std::optional<Refusal> ParameterNameRefusal(const ModuleEquations& equations,
                                            const QStringList& names, int row);
// Whether the typed name is the module input variable; the view then asks
// InputVariableQuestion and, on No, puts the edit-start text back.
bool NameIsInputVariable(const QString& name, const QString& inputVariable);
QString InputVariableQuestion(int row);
inline const QString kDuplicateVariableTitle = QStringLiteral("Duplicate Variable Name");

// marks[i] is true for a non-blank name of names (index 0 is row 1) that the
// output equation does not use; one token test over the equation's names.
QList<bool> NamesNotInEquation(Session& session, const QString& equation, const QStringList& names);

// The names of rows first to last of module m (blank ones included).
QStringList RowNames(const Analysis& analysis, int m, int first, int last);

// ---- the panel's commands ----
struct ModuleRowResult;
struct ModuleReportBack;
struct ModulePanelFiles;
struct RecalcOutcome;
struct OutputEquationCommit;
struct CoefficientCommit;

// What a command of the panel asks of the view (grid or diagram) that shows
// it: the view keeps its widgets, the panel the order of the steps.
class ModulePanelView {
public:
    virtual ~ModulePanelView() = default;
    // The module the view shows (1 to 10), 0 for none.
    virtual int shownModule() const = 0;
    // Module m becomes current and shown, its rows in the view's grid; false
    // when the view refused it (the user was told).
    virtual bool showModule(int m) = 0;
    // The edits of the module shown back into its tables.
    virtual void commitShownModule() = 0;
    // A recalculation's texts, messages and module results on screen.
    virtual void showRecalc(const RecalcOutcome& outcome) = 0;
};

// The module commands that both System Model views run, each for an explicit
// module on the tables of the analysis (the view commits what it shows
// first). Every command that changes the chain ends with the chain
// recomputed from what was entered; its messages are held in lastChain()
// for the view to mark, and only Recalc and Update tell them.
class ModulePanel {
public:
    explicit ModulePanel(ModuleEquations& equations) : equations_(equations) {}
    // The whole chain computed again after an edit the view made itself (a
    // typed cell, a units box); quiet.
    ChainComputation recomputeChain();
    // The last recompute's results and held messages.
    const ChainComputation& lastChain() const { return lastChain_; }
    // Recalc Selected (row 1 to 30, or 31 the module input) or Recalc All
    // (row 0) of module m; the chain after it follows, and its messages are
    // the command's.
    RecalcOutcome recalc(int m, int row);
    // Update: each module of the chain is made current and shown before it
    // is recalculated whole, so that no module is recalculated from another
    // one's rows; then the module shown before is shown again.
    void update(ModulePanelView& view);
    // A module just opened (from its file or the library) computed from its
    // input, as Recalc All of it, with the chain.
    RecalcOutcome recalcOpened(int m);
    // What a worksheet opened on one of the panel's rows hands back.
    ModuleReportBack receiveRowResult(const ModuleRowResult& result);

    // The output equation box of module m left with `text`; the module's
    // rows are recalculated.
    OutputEquationCommit commitOutputEquation(int m, const QString& text);
    // The coefficient equation box left with `text` for row `row` (1 to 30,
    // 31 the module input, 0 none) of module m.
    CoefficientCommit commitCoefficientEquation(int m, int row, const QString& text);
    // Add Parameters from Output Equation: the names of module m's output
    // equation that neither `names` (the view's name column, index 0 is row
    // 1; written into) nor the input variable holds go into its empty rows.
    AddedParameters addParameters(int m, QStringList& names, const QString& inputVariable);
    // Rows first to first + count - 1 of module m inserted or deleted;
    // false when refused (the user told, nothing changed).
    bool insertRows(int m, int first, int count);
    bool deleteRows(int m, int first, int count);
    // After a deletion from module m: the module recalculated from its
    // output equation, and the deleted names the equation still uses told.
    // `deleted` holds the names the rows had.
    RecalcOutcome recalcAfterDeletion(int m, const QStringList& deleted);
    // The module buttons for module m; Add Module after the last module.
    // Insert Module at m (the new module is m); Delete Module m (`shown`
    // receives the module to show).
    std::optional<Refusal> insertModule(int m, ModulePanelFiles& files);
    std::optional<Refusal> deleteModule(int m, ModulePanelFiles& files, int& shown);
    std::optional<Refusal> addModule();
    // The module input's fields of module m typed.
    std::optional<Refusal> enterInputVariable(int m, const QString& typed, QString& shown);
    Refusals enterInputSigma(int m, const QString& typed);
    Refusals enterInputCoefficient(int m, const QString& typed);

private:
    // m within 1 to 10.
    static int chainModule(int m);
    ModuleEquations& equations_;
    ChainComputation lastChain_;
    // While Update runs: what each module's output-equation commit told, so
    // that the module's recalculation in the same command does not tell it again.
    std::optional<std::vector<std::pair<int, Refusals>>> toldByCommits_;
};
