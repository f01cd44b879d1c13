#pragma once
// The System Model's side of its equation boxes' file commands: their texts,
// the parameter a coefficient command needs, and where a file's path and an
// opened equation are kept (ModuleTitle and ModuleEquationRtf for the output
// equation, ModuleRowText and ModuleCoefficientEquationRtf for a row's
// coefficient equation).
#include <QString>
#include <optional>

#include "model/AnalysisTypes.h"
#include "model/EquationFileTie.h"
#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"

// The output box's texts (row 0) or a coefficient box's, whose open dialog
// names the parameter.
EquationFileTexts ModuleEquationFileTexts(bool coefficient, const QString& parameterName = {});

// A coefficient command with the parameter picker holding `count` entries
// and `selected` chosen (-1 for none): the message when there is no
// parameter to work on. `table` is the view's name of its parameter table.
inline const QString kGridViewParameterTable = QStringLiteral("Module Parameters Table");
inline const QString kDiagramViewParameterTable = QStringLiteral("Parameters Table");
std::optional<Refusal> CoefficientFileRefusal(EquationFileCommand command, int count, int selected,
                                              const QString& table = kGridViewParameterTable);

struct SystemChain;

// What the equation boxes' file commands keep: the chain's stored
// equations, the files tied to the modules' output equations and to their
// rows' coefficient equations, and the analysis' changed mark.
struct EquationFileParts {
    SystemChain& system;
    SlotTexts& moduleTitle;
    TextTable2& moduleRowText;
    bool& analysisChanged;
};
// The parts of the analysis and the session they work on.
EquationFileParts equationFilePartsOf(Analysis& analysis, Session& session);

// After a command on module m's output box (row 0) or on row `row`'s
// coefficient box: the tie's path is kept with the module or row; an
// opened file's equation (`boxRtf`) becomes the stored one.
void KeepEquationFileResult(const EquationFileParts& parts, int m, int row,
                            EquationFileResult result, const EquationFileTie& tie,
                            const QString& boxRtf);

struct ModulePanelFiles;
// The coefficient equation of row `row` of module m chosen in the parameter
// picker: the coefficient box's tie follows the row's own equation file (in
// `rowFiles`, the session's ModuleRowText), and only an edit after the
// choice is a change against it. False, the tie as it was, for a row outside
// 1 to the last named row.
bool TieCoefficientEquationToRow(ModulePanelFiles& files, const SystemChain& system,
                                 const TextTable2& rowFiles, int m, int row);
