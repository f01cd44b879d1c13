#pragma once
// What the two System Model views (the grid and the diagram) do alike with
// their own widgets.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "core/GroupMembers.h"
#include "data/ui/ModuleLibraryOwner.h"
#include "model/AnalysisTypes.h"
#include "model/WorksheetResults.h"
#include "model/analysis/StateGroups.h"
#include "platform/ui/WidgetDeclarations.h"
#include "ui/MainScreenPage.h"

struct WorksheetServices;

class QColor;
class RichTextBox;
class SpreadGrid;
struct ModulePanelColumns;
struct ParameterRowCells;
class ModulePanel;
class ModuleEquations;
struct RecalcOutcome;
struct SystemChain;

// What either view's system and module definition reads and edits: the
// chain (the system's name, the modules' names, areas and units), the
// module shown (the diagram view's number box chooses it), the analysis'
// changed and edited marks, the module files' names, folders and paths, and
// what the units database's lists and its editor share with the other
// windows (the session's ErrorFlag and the editor's area and units, the
// settings' database).
struct SystemDefinitionParts {
    SystemChain& system;
    int& currentModule;
    bool& analysisChanged;
    bool& userEdited;
    SlotTexts& moduleFileNames;
    SlotTexts& moduleFileFolders;
    const SlotTexts& moduleFilePaths;
    Session& session;
    Settings& settings;
};
// The parts of the groups that the definition works on.
SystemDefinitionParts systemDefinitionPartsOf(const StateGroups& groups);

// Shows a stored equation, rich or plain, without the closing paragraph
// break that would grow the text by a line at every exit.
void ShowModuleEquation(RichTextBox* box, const QString& stored);
// Lays the box's equation out and colours it by the names of module m, and
// gives the rich text to store (empty for an empty box). The box itself
// drops the closing break, so the text to correct after a refusal reads as
// typed. `quiet` is set meanwhile, so that the view takes the reformatting
// for no edit.
QString TakeModuleEquation(const SystemChain& system, Session& session, Settings& settings,
                           RichTextBox* box, int m, bool& quiet);

// The module input's name box marked (bold, in `absent`) when the output
// equation does not use it.
void MarkInputVariable(QLineEdit* box, bool notUsed, const QColor& absent);

// Both equation boxes emptied with `quiet` set.
void ClearEquationBoxes(RichTextBox* output, RichTextBox* coefficient, bool& quiet);

// Opens the system input's bias worksheet of module m from the view of
// screen `screen`. It stays open: its OK, or a Cancel, reaches `receiver`
// as the system input's result of module m when it closes.
void OpenSystemInputWorksheet(const StateGroups& groups, const WorksheetServices& services,
                              const QString& screen, int m,
                              const ResultReceiver<ModuleRowResult>& receiver);

// The windows opened from a System Model view that go with it when it
// unloads: the external program's window and the bias worksheet.
void CloseSystemViewSatellites();

// Runs a clipboard edit (cut, paste, delete) of a view's parameter grid and
// takes each parameter cell it changed as if typed, through `commit` (row,
// column and the text the cell had, for a refusal to restore), so that
// nothing shows in the grid that the tables do not hold.
void EditParameterCells(SpreadGrid* grid, int columns, const std::function<void()>& edit,
                        const std::function<void(int, int, const QString&)>& commit);

// Add Parameters from Output Equation of module m through the panel: the
// names it places go into the grid's name column with `quiet` set, a
// refusal is shown; the rows placed.
std::vector<int> AddParametersToGrid(ModulePanel& panel, int m, SpreadGrid* grid, int nameColumn,
                                     const QString& inputVariable, bool& quiet);

// The cells of parameter row `row` after a coefficient equation's commit,
// by the view's columns.
void ShowCommittedRow(SpreadGrid* grid, const ModulePanelColumns& columns, int row,
                      const ParameterRowCells& cells);

// The coefficient equation's parameter picker of module m: the labels of
// its rows 1 to the last named, none chosen, filled with `quiet` set; the
// count of entries.
int FillParameterPicker(QComboBox* picker, const SystemChain& system, int m, bool& quiet);

// The module identification grid's two columns, twelve field labels
// locked, values stored by the module commands only.
void SetUpIdentificationGrid(SpreadGrid* grid);

// Writes the coefficient, uncertainty and component cells that a
// recalculation gave into a view's parameter grid, by the view's columns.
void ShowRecalculatedRows(SpreadGrid* grid, const ModulePanelColumns& columns,
                          const RecalcOutcome& out);

// An equation committed on the way to Add Parameters: its messages (the
// coefficients the rows not yet added cannot give) would take the click in
// a modal box. They are taken out of `out` and counted, for the status bar.
// A one-time notice among them stays to be told for module m.
int HoldRecalcMessages(RecalcOutcome& out, Session& session, int m);

// Add Parameters needs an output equation and a name for the module input:
// false, the user told and the equation box focused when the first is
// missing, when either is; `focusInput` also focuses the input's box.
bool AddParametersInputsGiven(RichTextBox* equation, QLineEdit* input, bool focusInput);

// What the two System Model views are made of alike: the groups they read
// and edit, and the module panel that runs their module commands.
class SystemModelView : public MainScreenPage, public ModuleLibraryOwner, protected GroupMembers {
public:
    int parameterGridRows() const override;
    // The controls both views have under one name: the module commands read
    // and write them alike.
    QMenuBar* MenuBar = nullptr;
    QTabWidget* tab_ModuleData = nullptr;
    SpreadGrid* ss_ModuleIDData = nullptr;
    RichTextBox* txt_ModuleEquation = nullptr;
    QComboBox* cbo_ParamName = nullptr;
    RichTextBox* CoefficientEquationBox = nullptr;
    QPushButton* pnl_AddParameters = nullptr;
    SpreadGrid* ss_data = nullptr;
    QLabel* ErrorSigmaBox = nullptr;
    QPushButton* cmdUpdate = nullptr;
    SpreadGrid* ss_modules = nullptr;
    SpreadGrid* ss_results = nullptr;

    // The program's services, handed on to the windows the view opens.
    const WorksheetServices& services() const { return services_; }

protected:
    SystemModelView(const MainScreenInfo& info, const MainScreenGroups& groups,
                    const WorksheetServices& services, QWidget* parent);
    ~SystemModelView() override;

    const WorksheetServices& services_;
    std::unique_ptr<ModuleEquations> equations_;
    std::unique_ptr<ModulePanel> panel_;
};
